// Tilegrid lays out test strips of the active image, for the statements that replay them.

#include "common/command_table.h"
#include "common/extension.h"
#include "extensions/colour/tilegrid/composer.h"
#include "extensions/colour/tilegrid/lettering.h"
#include "extensions/colour/tilegrid/strip_statement.h"
#include "extensions/kit/services.h"
#include "platform/kernel/module.h"

#include <array>

using namespace qv;
using namespace qv::tilegrid;

QV_EXPORT int16_t LIBMAIN(HINSTANCE instance);
QV_EXPORT int16_t WEP(int16_t reason);

namespace qv::tilegrid {

std::string titleOf(StripKind kind)
{
    constexpr std::array<const char*, 7> kTitles{
        "Gamma Test Strips",          "Brightness Test Strips",
        "Contrast Test Strips",       "Gamma/Brightness Test Strips",
        "Gamma/Contrast Test Strips", "Brightness/Contrast Test Strips",
        "Halftone Test Strips"};
    return kTitles[static_cast<size_t>(kind)];
}

} // namespace qv::tilegrid

namespace {

/// The copiers move 8-bit gray, palette and RGB pictures; bilevel sources give white tiles.
bool composable(PixelType type)
{
    return type == IMT_GRAY || type == IMT_PALETTE || type == IMT_RGB || type == IMT_BILEVEL;
}

bool isStripCode(uint16_t code)
{
    return code == MC_WS_TESTSTRIPS || code == MC_WS_TESTSTRIPS2 || code == MC_WS_TESTSTRIPSHALFTONE;
}

MacroResult playStrip(uint16_t code, const MacroArgBlock& cells, const MacroExecBlock* exec)
{
    const Image image(kit::activeImage());
    if (!image.id())
        return MACRO_NOIMAGE;
    RECT bounds{};
    kit::request(SVC_GETAREARECT, toParam(&bounds));
    const OpenInstance source(image.id(), IMA_READWRITE, bounds);
    if (!source || !composable(source.type()))
        return MACRO_FAILED;
    const std::optional<StripParams> params = playedStrip(code, cells, source.type());
    if (!params)
        return MACRO_FAILED;
    const ProgressBlock progress{exec ? exec->procedure : nullptr, 0};
    OwnedImage strip = composeTestStrips(source, *params, &progress);
    if (!strip)
        return MACRO_FAILED;
    kit::request(SVC_ADOPTIMAGE, strip.take().value);
    return MACRO_OK;
}

} // namespace

int16_t LIBMAIN(HINSTANCE /*instance*/)
{
    makeLabelFont();
    return 1;
}

int16_t WEP(int16_t /*reason*/)
{
    deleteLabelFont();
    return 1;
}

MacroResult MACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                              MacroExecBlock* exec)
{
    kit::connect(mainWindow, exec);
    return guarded(MACRO_FAILED, [=] {
        if (!isStripCode(functionCode))
            return MACRO_BADCODE;
        return args ? playStrip(functionCode, *args, exec) : MACRO_FAILED;
    });
}
