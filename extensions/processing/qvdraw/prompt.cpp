/*
 * Opening a prompt hides the palette, takes the pointer turn and readies the chosen tool;
 * destroying it undoes this, whichever way it was closed. The shape itself lives in `lineEditor`,
 * the outline tool or the host's area selection until OK or the right button burns it. The dialog
 * procedure drives these steps, so `tool` has to be set before the dialog is created.
 */
#include "extensions/processing/qvdraw/prompt.h"

#include "extensions/kit/pointer_turn.h"
#include "extensions/kit/wait_cursor.h"
#include "extensions/processing/qvdraw/burn.h"
#include "extensions/processing/qvdraw/outline.h"
#include "extensions/processing/qvdraw/palette.h"
#include "extensions/processing/qvdraw/qvdraw.h"

namespace qv::qvdraw {
namespace {

using namespace ui;

constexpr int kArrow = 1001;

// clang-format off
const Dialog linePrompt{151, "Line Drawing", Column{
    Column{Label{"Please use the mouse to move the line,"}, Label{"and press OK or the right button to end."}, Gap{2}},
    Check{kArrow, "Draw &Arrow"},
    Buttons{Button{IDOK, "&OK", Default}, Button{IDCANCEL, "&Cancel"}}}};

const Dialog polygonPrompt{600, "Polygon Drawing", Column{
    Column{Label{"Please use the mouse to draw polygon,"}, Label{"press OK or the right button to end."}, Gap{2}},
    Buttons{Button{IDOK, "&OK", Default}, Button{IDCANCEL, "&Cancel"}}}};

const Dialog areaPrompt{800, "Drawing", Column{
    Column{Label{"Please press OK or the right button"}, Label{"to draw on the image."}, Gap{2}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

Tool tool = Tool::Line;
// Engaged while the polygon's prompt is open. Its reset in `onDestroy` ends the loan, and the
// outline that was there before is back.
std::optional<BorrowedOutlineTool> outlineTool;

const Dialog& declarationFor(Tool chosen)
{
    if (chosen == Tool::Line)
        return linePrompt;
    return chosen == Tool::Polygon ? polygonPrompt : areaPrompt;
}

void takeUpTool()
{
    if (tool == Tool::Line) {
        lineEditor.emplace();
    } else if (tool == Tool::Polygon) {
        outlineTool.emplace();
    } else {
        for (const int stage : {0, 1})
            kit::selectAreaShape(tool == Tool::Box ? ARZSHAPE_BOX : ARZSHAPE_ELLIPSE, stage);
    }
}

bool hasArrow()
{
    return IsDlgButtonChecked(prompt.window(), kArrow);
}

// Thick and fill are read from the palette, whose window is hidden but still exists; the arrow
// comes from the prompt, so both must outlive this call.
void burn()
{
    const DrawOptions options{.thick = IsDlgButtonChecked(palette.window(), kThickLines) != 0,
                              .fill = IsDlgButtonChecked(palette.window(), kFill) != 0,
                              .arrow = hasArrow()};
    if (lineEditor)
        burnLine(lineEditor->line(), options);
    else if (tool == Tool::Polygon)
        burnPolygon(options);
    else
        burnArea(options);
}

void onCommand(int id)
{
    if (id == IDOK) {
        confirmPrompt();
    } else if (id == IDCANCEL) {
        // Must come before `destroy`: that runs `onDestroy`, which brings back the user's earlier
        // outline, and a later clear would wipe it out.
        kit::selectAreaShape(ARZSHAPE_CLEAR);
        prompt.destroy();
    } else if (id == kArrow && lineEditor) {
        lineEditor->showArrow(hasArrow());
    }
}

void onInitDialog(HWND window)
{
    prompt.onInitDialog(window);
    kit::beginPointerTurn(window);
    kit::placeAtRightEdge(window, kCaptionsDown);
    palette.stepAside();
    takeUpTool();
}

void onDestroy()
{
    kit::endPointerTurn();
    prompt.onDestroy();
    lineEditor.reset();
    outlineTool.reset();
    palette.comeBack();
}

} // namespace

kit::ModelessDialog prompt;
std::optional<LineEditor> lineEditor;

void openPrompt(Tool chosen)
{
    if (prompt.isOpen())
        return;
    // `WM_INITDIALOG` arrives while `open` runs, and `takeUpTool` reads this there. An open prompt
    // has returned above, so the tool can't change under a half-placed shape.
    tool = chosen;
    prompt.open(declarationFor(tool), DRAWINTERDLGPROC);
}

void confirmPrompt()
{
    if (!prompt.isOpen())
        return;
    // Declared before the wait cursor and so run after it is gone, also when `burn` throws. The
    // prompt can't go earlier, because its destruction resets `lineEditor` and takes the arrow's
    // check box away.
    const AtScopeEnd finish([] {
        kit::redisplay(kit::activeWindow());
        prompt.destroy();
    });
    const kit::WaitCursor waiting;
    burn();
}

} // namespace qv::qvdraw

using namespace qv::qvdraw;

LRESULT DRAWINTERDLGPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(window);
        return 1;
    case WM_ACTIVATE:
        prompt.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        onCommand(wParam);
        return 1;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return 0;
    }
}
