/*
 * Checks the macro command table against figures written out here: code blocks, command counts,
 * argument widths and named constants. The tests walk `macroCommands()` and find its rows again
 * through `findCommand()`, by code and by name, so the lookups must lead back to the very rows of
 * the table. The block counts take in just the automated rows, while the checks for unique codes
 * and paired arguments run over the whole table.
 */
#include "common/command_table.h"
#include "platform/kernel/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qv::test {
namespace {

// Both ends of a block are inclusive, and gaps are allowed. Blb has none: 4000 to 4250 in tens
// makes 26 codes, and five codes off that step bring it to 31.
struct Area {
    const char* word;
    int first;
    int last;
    int commands;
};

// The blocks of codes and their sizes as outside programs know them.
constexpr Area kAreas[] = {
    {"Escape", 999, 999, 1},    {"Acq", 1000, 1020, 3},
    {"Arz", 2000, 2070, 7},     {"Blb", 4000, 4250, 31},
    {"Cal", 5010, 5260, 26},    {"Cap", 6000, 6030, 4},
    {"Cm", 7000, 7020, 3},      {"Fft", 9000, 9080, 9},
    {"Flt", 10000, 10170, 18},  {"Gal", 11000, 11160, 15},
    {"Hst", 12000, 12160, 14},  {"Lut", 13000, 13120, 9},
    {"Meas", 14000, 14130, 13}, {"Op", 15000, 15060, 7},
    {"Pal", 17000, 17040, 5},   {"Prof", 18000, 18160, 13},
    {"Prt", 19000, 19040, 4},   {"Pc", 20500, 20550, 6},
    {"Scan", 21000, 21000, 1},  {"Seg", 22500, 22570, 8},
    {"Ws", 23000, 23370, 38},   {"TemplateMode", 24000, 24000, 1},
};

// Hands out pointers into the table, not copies, so they are good only as long as the storage
// behind `macroCommands()`.
std::vector<const MacroCommand*> automated()
{
    std::vector<const MacroCommand*> rows;
    for (const MacroCommand& row : macroCommands()) {
        if (row.automated)
            rows.push_back(&row);
    }
    return rows;
}

TEST(CommandTable, HoldsEveryBlockOfCodesWithItsCommands)
{
    // Keyed by the address of the word, not by its text; this works because both loops take the
    // pointer from the same `kAreas` entry.
    std::map<const char*, int> counts;
    for (const MacroCommand* row : automated()) {
        const auto area = std::ranges::find_if(
            kAreas, [&](const Area& area) { return row->code >= area.first && row->code <= area.last; });
        // Has to end the test on a miss, because `area` is dereferenced right after.
        ASSERT_NE(area, std::end(kAreas)) << row->name;
        EXPECT_TRUE(std::string_view(row->name).starts_with(std::string("Qv") + area->word) ||
                    (area->first == 5010 && (std::string_view(row->name).starts_with("QvIcal") ||
                                             std::string_view(row->name).starts_with("QvScal"))))
            << row->name;
        ++counts[area->word];
    }
    for (const Area& area : kAreas)
        EXPECT_EQ(counts[area.word], area.commands) << area.word;

    const auto byHost = std::ranges::count_if(automated(), [](const auto* row) { return !row->module; });
    // 236 is the sum of the counts in `kAreas`; with 144 rows that name no module, 92 are left
    // that do.
    EXPECT_EQ(automated().size(), 236U);
    EXPECT_EQ(byHost, 144);
}

TEST(CommandTable, CodesStepByTenBut)
{
    const std::set<int> offStep{4001, 4005, 4105, 4232, 4233, 11005, 22535, 23145, 23271};
    std::set<int> codes;
    std::set<std::string> functions;
    for (const MacroCommand& row : macroCommands()) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        // Folded to upper case first, so two names that differ only in case count as duplicates.
        EXPECT_TRUE(functions.insert(upperCase(row.name)).second) << row.name;
        // Compares two truth values and so fails either way: 4105 leaves 5 and must be listed,
        // 4100 leaves 0 and must not be.
        EXPECT_EQ(row.code % 10 != 0 && row.code != 999, offStep.contains(row.code)) << row.name;
        EXPECT_EQ(findCommand(upperCase(row.name)), &row);
        EXPECT_EQ(findCommand(row.code), &row);
    }
}

TEST(CommandTable, ArgumentsKeepTheirWidths)
{
    const std::vector<std::pair<MacroCode, std::vector<int>>> cases{
        {MC_ESCAPE, {32, 16, 16, 32}},
        {MC_ACQ_TIMED, {32, 32, 16, 16, 32}},
        {MC_BLB_COUNT, {}},
        {MC_WS_CONVERTFILE, {32, 32, 32, 32, 16, 16, 16, 16, 16}},
        {MC_WS_TESTSTRIPS2, {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16}},
        {MC_WS_TESTSTRIPSHALFTONE, {16, 16, 32, 32, 16, 16}},
        {MC_PRT_SIZE, {16, 16, 32, 32, 32, 32, 16}},
        {MC_TEMPLATEMODE, {16}},
    };
    for (const auto& [code, widths] : cases) {
        std::vector<int> found;
        for (const ArgumentType type : findCommand(code)->arguments())
            found.push_back(argumentWidth(type));
        EXPECT_EQ(found, widths) << code;
    }
    for (const MacroCommand& row : macroCommands()) {
        const std::span<const ArgumentType> types = row.arguments();
        for (size_t i = 0; i < types.size(); ++i) {
            // Such an argument needs an Integer straight after it; the bounds test comes first, so
            // one in last place fails without a read past the end.
            if (types[i] == ArgumentType::Points || types[i] == ArgumentType::TextResult) {
                EXPECT_TRUE(i + 1 < types.size() && types[i + 1] == ArgumentType::Integer) << row.name;
            }
        }
    }
}

TEST(CommandTable, ConstantsReadBackByGroup)
{
    EXPECT_EQ(constantValue("acq_new"), -1);
    EXPECT_EQ(constantValue("ACQ_CURRENT"), -2);
    EXPECT_EQ(constantValue("CM_YIQ"), 3);
    EXPECT_EQ(constantValue("LUT_GAMMA"), 2);
    EXPECT_EQ(constantValue("IFFCOMP_CCITTG4"), 5);
    EXPECT_EQ(constantValue("IFFCL_RGBAPLANAR"), 6);
    // The value 1 has a name in both groups, so a value can be turned into a name only together
    // with its group.
    EXPECT_STREQ(constantName(ConstantGroup::Compression, 1), "IFFCOMP_DEFAULT");
    EXPECT_STREQ(constantName(ConstantGroup::ColorClass, 1), "IFFCL_GRAY");
    EXPECT_STREQ(constantName(ConstantGroup::ColorModel, 4, "?"), "?");
    EXPECT_FALSE(constantValue("IFFCOMP_"));
}

} // namespace
} // namespace qv::test
