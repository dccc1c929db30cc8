// Every statement of the colour, gallery, frame-capture and scan extensions, played with extreme arguments on
// a 1 x 1 image of each pixel type and with no image at all. A statement may refuse; it must not crash, hang,
// leave anything behind or break the next one.

#include "common/command_table.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/driver/dialog_driver.h"
#include "testing/images.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <string_view>

namespace qv::test {
namespace {

constexpr std::array<std::string_view, 10> kModules = {
    "CHANMIX.DLL",  "CONVERT.DLL", "FLODWASH.DLL", "SWATCHEL.DLL", "TINTARA.DLL",
    "TILEGRID.DLL", "GALLERY.DLL", "FILEMILL.DLL", "GRABDESK.DLL", "SHOTBOX.DLL",
};

/// The statements of the same round that the host, the scan extension or an older module carries out.
constexpr std::array<std::string_view, 6> kStatements = {
    "QvScanShow",       "QvPalSetPaletteColor", "QvPalSetGrayBrush",
    "QvPalSetRGBBrush", "QvPalSetPaletteBrush", "QvFltMedian",
};

/// The variables that rectangles, point lists and arrays name, filled with the extremes of their cells.
constexpr std::string_view kVariables = "qvRect.left=-32768\nqvRect.top=32767\nqvRect.right=-1\n"
                                        "qvRect.bottom=32767\n"
                                        "points(0)=-32768\npoints(1)=32767\npoints(2)=0\npoints(3)=-1\n"
                                        "levels(0)=32767\nlevels(1)=-32768\nlevels(2)=-1\nlevels(3)=0\n";

constexpr int kRows = 4;

/// Row r of the extreme arguments of each type; `missing` is a file in a folder that does not exist.
std::string argument(ArgumentType type, int row, const std::string& missing)
{
    static const std::string kLongText = '"' + std::string(300, 'x') + '"';
    switch (type) {
    case ArgumentType::Integer:
        return std::array{"-32768", "32767", "0", "-1"}[row];
    case ArgumentType::Long:
        return std::array{"-2147483648", "2147483647", "0", "-1"}[row];
    case ArgumentType::Real:
        return std::array{"-1.e30", "1.e30", "0", "-.5"}[row];
    case ArgumentType::Text:
        return std::array<std::string, kRows>{"0", "\"\"", kLongText, '"' + missing + '"'}[row];
    case ArgumentType::Rect:
        return "qvRect";
    case ArgumentType::Points:
        return "points";
    case ArgumentType::Array:
        return "levels(0)";
    case ArgumentType::Result:
    case ArgumentType::TextResult:
        return row % 2 ? "answer(0)" : "0";
    case ArgumentType::None:
        break;
    }
    return "0";
}

std::string statement(const MacroCommand& command, int row, const std::string& missing)
{
    std::string text = std::string(command.name) + '(';
    for (const ArgumentType type : command.arguments())
        text += (text.back() == '(' ? "" : ", ") + argument(type, row, missing);
    return text + ")\n";
}

std::vector<const MacroCommand*> abusedCommands()
{
    std::vector<const MacroCommand*> commands;
    for (const MacroCommand& command : macroCommands())
        if ((command.module &&
             std::ranges::find(kModules, std::string_view(command.module)) != kModules.end()) ||
            std::ranges::find(kStatements, std::string_view(command.name)) != kStatements.end())
            commands.push_back(&command);
    return commands;
}

/// Whatever the statements write with a relative name lands in the scratch directory.
class ExtremeArguments : public ::testing::TestWithParam<std::optional<PixelType>>, protected RunningApp {
protected:
    ExtremeArguments() { changeDirectory(scratch.path()); }
    ~ExtremeArguments() override { changeDirectory(previous_); }

    void closeEveryImage()
    {
        for (size_t tries = imageCount(); tries > 0 && imageCount() > 0; --tries)
            play("QvDocClose()");
        ASSERT_EQ(imageCount(), 0U);
    }

    void openTheImage()
    {
        if (GetParam())
            open(randomImage(*GetParam(), 1, 1));
    }

    const std::string previous_ = currentDirectory();
    const std::string missing_ = scratch.path() + "/nowhere/none.tif";
    /// Whatever a statement has to say is noted and answered cautiously.
    MessageLog messages;
};

TEST_P(ExtremeArguments, NoStatementCrashesOrBreaksTheNext)
{
    const std::vector<const MacroCommand*> commands = abusedCommands();
    ASSERT_GT(commands.size(), 30U);
    for (const MacroCommand* command : commands) {
        for (int row = 0; row < kRows; ++row) {
            closeEveryImage();
            openTheImage();
            const std::string script = std::string(kVariables) + statement(*command, row, missing_);
            SCOPED_TRACE(script);
            play(script);
        }
    }
    closeEveryImage();
    if (GetParam()) {
        openTheImage();
        EXPECT_EQ(play("QvWsDuplicate()"), "");
        EXPECT_EQ(imageCount(), 2U);
    }
}

std::string typeName(const ::testing::TestParamInfo<std::optional<PixelType>>& info)
{
    constexpr std::array kNames = {"Bilevel", "Gray", "Palette", "Rgb", "Gray12", "Float"};
    return info.param ? kNames[*info.param] : "NoImage";
}

INSTANTIATE_TEST_SUITE_P(OnEachPixelType, ExtremeArguments,
                         ::testing::Values(std::nullopt, std::optional(IMT_BILEVEL), std::optional(IMT_GRAY),
                                           std::optional(IMT_PALETTE), std::optional(IMT_RGB),
                                           std::optional(IMT_GRAY12), std::optional(IMT_FLOAT)),
                         typeName);

} // namespace
} // namespace qv::test
