#include "standins/host/areas/area_tools.h"

#include "controls/frames/frames.h"
#include "platform/user/user.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/user_error.h"

namespace qv::host {
namespace {

constexpr int kDialogMargin = 24;
constexpr const char* kUnusableShape = "The area has no pixel inside the image, or is too intricate.";

AreaToolEntry* entryOf(AreaShape tool)
{
    if (tool != ARZSHAPE_ELLIPSE && tool != ARZSHAPE_POLYGON)
        return nullptr;
    return app().extensions.entry<AreaToolEntry>(kAreaExtension,
                                                 tool == ARZSHAPE_ELLIPSE ? "ARZELLIPSE" : "ARZIRREGULAR");
}

/// Tells the extensions of a change, in the words in which a tool would have told the host.
void announce(const Document& document)
{
    const RECT shape = document.selection().shape == ARZSHAPE_POLYGON ? RECT{} : document.selection().bounds;
    app().clients.serviceRequested(SVC_AREACHANGED, toParam(&shape));
}

/// A click, or a slip of the hand, is not meant as a shape.
bool isMereClick(const Document& document, const RECT& shape)
{
    return document.view.windowLength(std::max(widthOf(shape), heightOf(shape))) < kLeastDrag;
}

/// The outline tool opens its dialog in the main window's corner, where it would hide the menus.
void moveDialogOffMenus()
{
    const RECT frame = windowRect(app().frame);
    const RECT room = inflated(windowRect(app().workspace.client), -kDialogMargin, -kDialogMargin);
    for (const HWND window : childrenOf(GetDesktopWindow())) {
        const RECT rect = windowRect(window);
        if (GetWindow(window, GW_OWNER) == app().frame && rect.left == std::max<int>(frame.left, 0) &&
            rect.top == std::max<int>(frame.top, 0)) {
            SetWindowPos(window, {}, room.left, room.bottom - heightOf(rect), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

} // namespace

void AreaTools::select(AreaShape tool)
{
    AreaToolEntry* entry = entryOf(tool);
    Document* document = app().workspace.active();
    if (document) {
        synchronise(*document);
        leave(*document);
    }
    current_ = tool;
    entry_ = entry;
    app().status.refresh();
    if (!document || tool == ARZSHAPE_NONE)
        return;

    // An outline is whatever the image's point list holds, which an extension may have emptied.
    if (tool == ARZSHAPE_POLYGON)
        change(*document, Selection::polygon(document->outline()));
    else
        change(*document, document->selection().shape == tool ? document->selection() : Selection{});

    const int16_t closed = 1;
    callTool(ARZTOOL_POLYGONMODE, &closed);
    enter(*document);
}

void AreaTools::enter(Document& document)
{
    if (!entry_)
        return;
    // The outline tool shows as closed whatever points were left on the image, so they must be its area.
    if (current_ == ARZSHAPE_POLYGON && !document.outline().empty())
        change(document, Selection::polygon(document.outline()));
    toolWindow_ = document.window;
    callTool(ARZTOOL_SELECT);
    app().clients.notifyTools(HOSTN_TOOLWINDOW, toolWindow_);
    if (current_ == ARZSHAPE_ELLIPSE && document.selection().shape == current_)
        callTool(ARZTOOL_REINITIALISE, &document.selection().bounds);
    document.repaint();
}

void AreaTools::leave(const Document& document)
{
    changing_ = false;
    if (!toolWindow_)
        return;
    app().clients.notifyTools(HOSTN_UNREGISTERED, toolWindow_);
    app().clients.notifyTools(HOSTN_TOOLEND, toolWindow_);
    callTool(ARZTOOL_RELEASE);
    toolWindow_ = {};
    document.repaint();
}

bool AreaTools::shows(const Document& document) const
{
    return toolWindow_ == document.window && document.selection().shape == current_;
}

void AreaTools::mark(Document& document, Selection selection)
{
    const Selection before = document.selection();
    if (!change(document, std::move(selection)))
        throw UserError(kUnusableShape);
    if (document.selection() == before)
        app().recorder.add(before.statements());
    restartTool(document);
    marked_ = true;
}

void AreaTools::announceMarked()
{
    const Document* document = app().workspace.active();
    if (!std::exchange(marked_, false) || !document)
        return;
    // In this order, since the ellipse tool takes any rectangle that is announced for its own.
    announce(*document);
    restartTool(*document);
}

void AreaTools::areaChanged(Document& document, const RECT* shape)
{
    const bool wasDragged = std::exchange(changing_, !shape) && current_ == ARZSHAPE_ELLIPSE;
    if (!shape)
        return;

    const bool isEllipse = current_ == ARZSHAPE_ELLIPSE || document.selection().shape == ARZSHAPE_ELLIPSE;
    Selection changed = *shape == RECT{}
                            ? Selection::polygon(document.outline())
                            : Selection::within(isEllipse ? ARZSHAPE_ELLIPSE : ARZSHAPE_BOX, *shape);
    if (wasDragged && isMereClick(document, *shape))
        changed = document.selection();
    if (!change(document, std::move(changed)))
        app().status.showMessage(kUnusableShape);
    restartTool(document);
}

void AreaTools::setArea(Document& document, Selection selection)
{
    if (!document.select(std::move(selection)))
        throw UserError(kUnusableShape);
    BoxTool::follow(document);
    restartTool(document);
    app().status.refresh();
}

void AreaTools::dropArea(Document& document)
{
    change(document, {});
    restartTool(document);
}

void AreaTools::synchronise(Document& document)
{
    if (current_ == ARZSHAPE_POLYGON && !changing_ && document.outline().size() >= 3) {
        change(document, Selection::polygon(document.outline()));
        restartTool(document);
    }
    document.attachArea();
}

bool AreaTools::handlePointer(const Document& document, const MSG& message)
{
    if (current_ == ARZSHAPE_BOX)
        return box_.handlePointer(document, message);
    if (current_ != ARZSHAPE_ELLIPSE || message.message != WM_LBUTTONDOWN || toolWindow_ != document.window)
        return false;

    // The tool has left a press beside its ellipse. As with the box, that begins a new one.
    callTool(ARZTOOL_APPLY);
    return app().clients.forwardToTools(message);
}

void AreaTools::toolChanged()
{
    moveDialogOffMenus();
    app().status.refresh();
}

bool AreaTools::handleFrameMessage(Document& document, uint16_t message)
{
    if (message == FRM_CREATEBEGIN) {
        app().clients.serviceRequested(SVC_AREACHANGED, 0);
    } else if (message == FRM_DRAGGING) {
        app().status.showDrag(BoxTool::extent(document));
    } else if (message == FRM_DRAGEND) {
        change(document, Selection::within(ARZSHAPE_BOX, BoxTool::extent(document)));
        announce(document);
    }
    return message == FRM_CREATEBEGIN || message == FRM_DRAGGING || message == FRM_DRAGEND;
}

/// A shape without a usable area leaves the selection as it was.
bool AreaTools::change(Document& document, Selection selection)
{
    const bool differs = selection != document.selection();
    const bool usable = document.select(std::move(selection));
    if (!usable)
        document.select(document.selection());
    else if (differs)
        app().recorder.add(document.selection().statements());
    changing_ = false;
    if (usable && differs) {
        attempt([&] { app().panels.measurements.marked(document); });
        app().panels.repaintLive();
    }
    BoxTool::follow(document);
    app().status.refresh();
    return usable;
}

/// Makes an extension's tool show the document's selection, or start afresh if it has another shape.
void AreaTools::restartTool(const Document& document)
{
    if (toolWindow_ != document.window)
        return;
    if (!shows(document))
        callTool(ARZTOOL_APPLY);
    else
        callTool(ARZTOOL_REINITIALISE, current_ == ARZSHAPE_ELLIPSE ? &document.selection().bounds : nullptr);
}

void AreaTools::callTool(AreaToolRequest request, const void* params) const
{
    if (entry_)
        entry_(app().frame, {}, request, params);
}

} // namespace qv::host
