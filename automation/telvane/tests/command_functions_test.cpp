// The command functions as an outside program of the host's own task calls them.
#include "automation/telvane/telvane.h"
#include "automation/telvane/tests/listener.h"
#include "common/command_table.h"
#include "common/host.h"
#include "platform/kernel/module.h"
#include "platform/user/queue.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

/// The cells that the statement with the same code would carry: one known value per argument.
std::vector<intptr_t> sampleCells(const MacroCommand& command)
{
    std::vector<intptr_t> cells;
    for (const ArgumentType type : command.arguments()) {
        const auto index = static_cast<intptr_t>(cells.size());
        switch (type) {
        case ArgumentType::Integer:
            cells.push_back(index % 2 ? -1 - index : index + 1); // negative ones too, sign-extended
            break;
        case ArgumentType::Long:
            cells.push_back(-70000 - index);
            break;
        case ArgumentType::Real:
            cells.push_back(realCell(-2.5F * static_cast<float>(index + 1)));
            break;
        default:
            cells.push_back(toParam(&command) + index); // a pointer, which travels whole
            break;
        }
    }
    return cells;
}

/// Calls the export as an outside program that knows only its name and its argument kinds. On x86-64 the
/// integers and pointers go in their registers and then on the stack in order, and the reals in registers
/// of their own in order, so that one signature per kind of list serves every row of the table.
int32_t callExport(HINSTANCE module, const MacroCommand& command, const std::vector<intptr_t>& cells)
{
    std::string name = command.name;
    for (char& each : name)
        each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
    void* const address = GetProcAddress(module, name);
    if (!address)
        return INT32_MIN;
    std::array<intptr_t, kMaxMacroArguments> whole{};
    std::array<float, 8> reals{};
    size_t wholeCount = 0;
    size_t realCount = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (command.arguments()[i] == ArgumentType::Real)
            reals.at(realCount++) = std::bit_cast<float>(static_cast<uint32_t>(cells[i]));
        else
            whole.at(wholeCount++) = cells[i];
    }
    const auto& w = whole;
    const auto& r = reals;
    if (realCount == 0) {
        using Whole = int32_t(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
        return reinterpret_cast<Whole*>(address)(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9],
                                                 w[10], w[11], w[12], w[13], w[14], w[15]);
    }
    EXPECT_LE(wholeCount, 6U) << command.name;
    using Mixed = int32_t(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, float, float, float,
                          float, float, float, float, float);
    return reinterpret_cast<Mixed*>(address)(w[0], w[1], w[2], w[3], w[4], w[5], r[0], r[1], r[2], r[3], r[4],
                                             r[5], r[6], r[7]);
}

class CommandFunctions : public testing::Test {
protected:
    test::RunningApp app;
    Library telvane{LoadLibrary("TELVANE.DLL")};
};

TEST_F(CommandFunctions, EachSendsItsCodeAndTheCellsOfItsStatement)
{
    const test::Listener listener;
    CLOSETELVANE();
    ASSERT_EQ(INITTELVANE(listener.get(), 0), 1);

    size_t functions = 0;
    for (const MacroCommand& command : macroCommands()) {
        if (!command.automated)
            continue;
        ++functions;
        test::Listener::arrivals.clear();
        const std::vector<intptr_t> cells = sampleCells(command);
        EXPECT_EQ(callExport(telvane.get(), command, cells), test::Listener::kCommandAnswer) << command.name;
        ASSERT_EQ(test::Listener::arrivals.size(), 1U) << command.name;
        EXPECT_EQ(test::Listener::arrivals[0].wParam, command.code) << command.name;
        EXPECT_EQ(test::Listener::arrivals[0].cells, cells) << command.name;
    }
    EXPECT_EQ(functions, 236U);

    CLOSETELVANE();
    INITTELVANE(app.frame(), 0);
}

TEST_F(CommandFunctions, AnswerMinusOneAndSendNothingWhileNoHostIsRegistered)
{
    const test::Listener listener;
    CLOSETELVANE();
    EXPECT_EQ(QVFLTMEDIAN(3, 1), -1);
    EXPECT_EQ(QVBLBCOUNT(), -1);

    ASSERT_EQ(INITTELVANE(listener.get(), 0), 1);
    EXPECT_EQ(INITTELVANE(app.frame(), 0), 0) << "a second registration";
    EXPECT_EQ(QVBLBCOUNT(), test::Listener::kCommandAnswer) << "the first one stays";
    ASSERT_EQ(test::Listener::arrivals.size(), 1U);
    EXPECT_TRUE(test::Listener::arrivals[0].cells.empty());

    CLOSETELVANE();
    EXPECT_EQ(QVBLBCOUNT(), -1);
    EXPECT_EQ(test::Listener::arrivals.size(), 1U);
    EXPECT_EQ(INITTELVANE(app.frame(), 0), 1) << "a new registration after closing";
}

TEST_F(CommandFunctions, RunInTheHostAsTheirStatementsRun)
{
    const OwnedImage original = test::randomImage(IMT_GRAY, 40, 30);
    app.open(test::randomImage(IMT_GRAY, 40, 30), "by statement");
    app.run("QvFltMedian(5, 2)");
    const test::ImageState byStatement = app.activeState();

    app.open(test::randomImage(IMT_GRAY, 40, 30), "by command");
    EXPECT_EQ(QVFLTMEDIAN(5, 2), MACRO_OK);
    EXPECT_EQ(app.activeState(), byStatement);
    EXPECT_NE(app.activeState(), test::ImageState(original.get()));
}

} // namespace
} // namespace qv
