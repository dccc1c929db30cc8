#include "standins/host/protocol/services.h"

#include "common/palettes.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/main_window.h"

namespace qv::host {
namespace {

constexpr Rgb kForeground{255, 255, 255};
constexpr Rgb kBackground{0, 0, 0};

Document* documentIn(HWND window)
{
    return window ? app().workspace.inWindow(window) : app().workspace.active();
}

LRESULT answerText(LPARAM buffer, size_t size, std::string_view text)
{
    return static_cast<LRESULT>(copyText({pointerFrom<char>(buffer), buffer ? size : 0}, text));
}

LRESULT imageOf(const Document* document)
{
    return document ? document->image().id().value : -1;
}

LRESULT windowOf(const Document* document)
{
    return document ? document->window.value : 0;
}

LRESULT windowNumbered(int number)
{
    const Document* document = app().workspace.numbered(number);
    if (!document && app().player.isPlaying())
        noteHiddenFailure(formatText("There is no image number %d.", number));
    return windowOf(document);
}

/// Runs a service on the record that its argument points to.
template <class Record>
LRESULT withRecord(LPARAM argument, LRESULT (*service)(Record&))
{
    return argument ? service(*pointerFrom<Record>(argument)) : 0;
}

LRESULT registerClient(const ClientRegistration& registration)
{
    return app().clients.add(registration);
}

LRESULT menuCommand(const MenuCommandQuery& query)
{
    return commandCalling(textOrEmpty(query.module), query.subCommand);
}

LRESULT beginUndo(const UndoBlock& block)
{
    if (Document* document = documentIn(block.window)) {
        const DisplayLut table = document->image().displayLut();
        document->undo.remember(document->image(), block.rect, textOrEmpty(block.title), &table);
        app().recorder.expectStatementFor(*document);
    }
    app().status.refresh();
    return 0;
}

LRESULT listImages(ImageListBlock& list)
{
    list = {};
    for (const Document& document : app().workspace.documents()) {
        list.images[list.count] = document.image().id();
        list.windows[list.count++] = document.window;
    }
    return list.count;
}

LRESULT showImage(const NewWindowBlock& block)
{
    if (!Image(block.image).exists())
        return 0;
    const Document& document =
        app().workspace.open(OwnedImage(block.image), std::string(textOrEmpty(block.title)));
    document.image().setModified(true);
    return document.window.value;
}

template <const Rgb& colour>
LRESULT describeColour(ColorBlock& block)
{
    const Document* document = app().workspace.active();
    const Palette768 palette = document ? document->image().palette() : kGrayPalette;
    block = {colour.red,     colour.green,       colour.blue, nearestIndex(palette, colour),
             grayOf(colour), grayOf(colour) != 0};
    return 0;
}

LRESULT clipBounds(RECT& rect)
{
    rect.left = rect.top = 0;
    return 0;
}

LRESULT selectedRect(DisplayRectBlock& block)
{
    const Document* document = documentIn(block.window);
    if (document)
        block.rect = document->selectedRect();
    return document ? 1 : 0;
}

template <bool toWindow>
LRESULT mapPoints(const PointMapBlock& block)
{
    const Document* document = documentIn(block.window);
    if (!document || !block.imagePoints || !block.windowPoints)
        return 0;
    for (size_t i = 0; i < block.count; ++i) {
        if (toWindow)
            block.windowPoints[i] = document->view.toWindow(block.imagePoints[i]);
        else
            block.imagePoints[i] = document->view.toImage(block.windowPoints[i]);
    }
    return 1;
}

LRESULT getArea(ArzAreaDef& area)
{
    area = {};
    if (const Document* document = app().workspace.active()) {
        const Selection& selection = document->selection();
        area = {0, selection.shape, selection.bounds,
                selection.vertices.empty() ? nullptr : selection.vertices.data(),
                static_cast<uint16_t>(selection.vertices.size())};
    }
    return area.shape;
}

Selection selectionOf(const ArzAreaDef& area)
{
    if (area.shape == ARZSHAPE_POLYGON)
        return Selection::polygon({area.vertices, area.vertices ? area.vertexCount : size_t{0}});
    return area.shape == ARZSHAPE_BOX || area.shape == ARZSHAPE_ELLIPSE
               ? Selection::within(area.shape, area.bounds)
               : Selection{};
}

void selectShape(AreaShape shape, int stage)
{
    Document* document = app().workspace.active();
    if (shape == ARZSHAPE_CLEAR && document)
        app().tools.dropArea(*document);
    else if (stage == 1 && shape >= ARZSHAPE_BOX && shape <= ARZSHAPE_POLYGON) {
        app().tools.select(shape);
        showToolInstructions();
    }
}

void actOnActiveImage(Document& document, HostService service, LPARAM argument)
{
    switch (service) {
    case SVC_LUTCHANGED:
    case SVC_LUTUPDATE:
        return document.repaint();
    case SVC_AREACHANGED:
        return app().tools.areaChanged(document, pointerFrom<const RECT>(argument));
    case SVC_SYNCAREA:
        // Every operation asks for this first, so it is the moment to look out for its failure.
        PostMessage(app().frame, WM_OPERATIONDONE);
        return app().tools.synchronise(document);
    case SVC_AREADRAGINFO:
        if (argument && app().tools.current() == ARZSHAPE_ELLIPSE)
            app().status.showDrag(*pointerFrom<const RECT>(argument));
        return;
    case SVC_SETAREA:
        if (argument)
            app().tools.setArea(document, selectionOf(*pointerFrom<const ArzAreaDef>(argument)));
        return;
    default:
        return;
    }
}

void act(HostService service, LPARAM argument)
{
    switch (service) {
    case SVC_UNDOEND:
        if (Document* document = documentIn(handleFrom<HWND>(argument))) {
            document->undo.finish(document->image());
            document->changed();
        }
        return;
    case SVC_UNREGISTERCLIENT:
        return app().clients.remove(static_cast<int16_t>(argument));
    case SVC_SETDIALOG:
        app().activeDialog = handleFrom<HWND>(argument);
        return;
    case SVC_TOOLCHANGED:
        return AreaTools::toolChanged();
    case SVC_SELECTAREASHAPE:
        return selectShape(static_cast<AreaShape>(LOWORD(argument)), HIWORD(argument));
    default:
        if (Document* document = app().workspace.active())
            actOnActiveImage(*document, service, argument);
    }
}

LRESULT answer(HostService service, LPARAM argument)
{
    Workspace& workspace = app().workspace;
    switch (service) {
    case SVC_GETINIPATH:
        return answerText(argument, kMaxPath, app().settings.profilePath);
    case SVC_GETAPPDIR:
        return answerText(argument, kMaxPath, app().settings.programDirectory + '\\');
    case SVC_GETAPPTITLE:
        return answerText(argument, kAppTitleSize, kTitle);
    case SVC_GETACTIVEIMAGE:
        return imageOf(workspace.active());
    case SVC_GETACTIVEWINDOW:
        return windowOf(workspace.active());
    case SVC_WINDOWIMAGE:
        return imageOf(workspace.inWindow(handleFrom<HWND>(argument)));
    case SVC_NUMBERWINDOW:
        return windowNumbered(static_cast<int32_t>(argument));
    case SVC_WINDOWNUMBER: {
        const Document* document = documentIn(handleFrom<HWND>(argument));
        return document ? document->number() : -1;
    }
    case SVC_ISINTERACTIVE:
        return app().player.isInteractive() ? 1 : 0;
    case SVC_REGISTERCLIENT:
        return withRecord(argument, registerClient);
    case SVC_GETMENUCOMMAND:
        return withRecord(argument, menuCommand);
    case SVC_UNDOBEGIN:
        return withRecord(argument, beginUndo);
    case SVC_GETIMAGELIST:
        return withRecord(argument, listImages);
    case SVC_NEWIMAGEWINDOW:
        return withRecord(argument, showImage);
    case SVC_GETFGCOLOR:
        return withRecord(argument, describeColour<kForeground>);
    case SVC_GETBGCOLOR:
        return withRecord(argument, describeColour<kBackground>);
    case SVC_CLIPBOUNDS:
        return withRecord(argument, clipBounds);
    case SVC_GETDISPLAYRECT:
        return withRecord(argument, selectedRect);
    case SVC_IMAGETOWINDOW:
        return withRecord(argument, mapPoints<true>);
    case SVC_WINDOWTOIMAGE:
        return withRecord(argument, mapPoints<false>);
    case SVC_GETAREA:
        return withRecord(argument, getArea);
    default:
        act(service, argument);
        return 0;
    }
}

} // namespace

LRESULT serve(HostService service, LPARAM argument)
{
    LRESULT result = 0;
    const auto work = [&] { result = answer(service, argument); };
    // By reference nothing is allocated, so a service that takes something over is always reached.
    if (attempt(std::cref(work)))
        app().clients.serviceRequested(service, argument);
    return result;
}

} // namespace qv::host
