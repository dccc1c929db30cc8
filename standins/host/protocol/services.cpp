/*
 * Answers the service requests that extensions send to the host, each a service code with one
 * argument that is a number, a handle or a pointer to a record. A request enters at serve and is
 * sorted in up to three steps: services with an answer, then actions that need no image, then
 * actions on the active image. The small functions in between each carry out one service on the
 * application's shared state. Afterwards the other clients are told of a request that succeeded.
 */
#include "standins/host/protocol/services.h"

#include "common/palettes.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/file_formats.h"
#include "standins/host/protocol/file_services.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/main_window.h"

namespace qv::host {
namespace {

constexpr Rgb kForeground{255, 255, 255};
constexpr Rgb kBackground{0, 0, 0};

// A null window stands for the active document, which may be missing too, so callers must check
// the result.
Document* documentIn(HWND window)
{
    return window ? app().workspace.inWindow(window) : app().workspace.active();
}

// A null buffer is passed on with size 0, whatever size was named, so nothing is written through
// it.
LRESULT answerText(LPARAM buffer, size_t size, std::string_view text)
{
    return static_cast<LRESULT>(copyText({pointerFrom<char>(buffer), buffer ? size : 0}, text));
}

// No image is -1 here, while windowOf answers 0 for no window.
LRESULT imageOf(const Document* document)
{
    return document ? document->image().id().value : -1;
}

LRESULT windowOf(const Document* document)
{
    return document ? document->window.value : 0;
}

// A missing number is noted as a failure only while a macro plays; otherwise the caller just gets
// 0.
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
    // A null argument answers 0 and the service is never called, so the services themselves can
    // take a reference.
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

// Opens the undo step that SVC_UNDOEND finishes, so it has to come before the extension changes
// any pixels. The display table is remembered along with the rectangle. Without a document only
// the status is refreshed, and the answer is 0 either way.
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
    // Clears what the caller left in the record, so the count starts from 0 and the unused entries
    // are blank.
    list = {};
    for (const Document& document : app().workspace.documents()) {
        list.images[list.count] = document.image().id();
        // The count goes up only here, after both arrays have used it, so an image and its window
        // share one index.
        list.windows[list.count++] = document.window;
    }
    return list.count;
}

/// Flag 1 shows an image as loaded from its file: named after it, and unchanged.
LRESULT showImage(const NewWindowBlock& block)
{
    const Image image(block.image);
    const std::string path = image.exists() ? image.path() : "";
    // The flag alone is not enough: an image without a path is shown as a new one.
    const bool fromFile = block.flag != 0 && !path.empty();
    std::string title(textOrEmpty(block.title));
    // A title that the caller gives wins over the file's name.
    if (fromFile && title.empty())
        title = fileNameOf(path);
    Document* document = app().workspace.adopt(block.image, title);
    if (!document)
        return 0;
    if (fromFile) {
        document->image().setModified(false);
        // When no format matches the path, the document keeps the one it has.
        if (const FileFormat* format = formatOfPath(path))
            document->format = format->name;
    }
    return document->window.value;
}

/// The colour as the active image would take it, until an extension sets a colour of its own.
ColorBlock defaultColour(Rgb colour)
{
    const Document* document = app().workspace.active();
    const Palette768 palette = document ? document->image().palette() : kGrayPalette;
    // The index is the nearest in the active image's palette, so the same colour can give another
    // index once another image is active. The last value is false only for a gray level of 0.
    return {colour.red,     colour.green,       colour.blue, nearestIndex(palette, colour),
            grayOf(colour), grayOf(colour) != 0};
}

template <bool foreground>
LRESULT describeColour(ColorBlock& block)
{
    const std::optional<ColorBlock>& chosen = foreground ? app().foreground : app().background;
    // A chosen colour is answered exactly as it was set and no longer follows the active image.
    block = chosen ? *chosen : defaultColour(foreground ? kForeground : kBackground);
    return 0;
}

/// Every client hears of the change, its sender too, which tells its own changes by a mark of its own.
template <bool foreground>
LRESULT setColour(ColorBlock& block)
{
    (foreground ? app().foreground : app().background) = block;
    const Document* active = app().workspace.active();
    // The clients get a pointer to the sender's own record, good only during this call. The frame
    // stands in when no image is open. Services that they request in answer are not announced,
    // since this counts as a notification.
    app().clients.notify(WM_HOSTSERVICE, active ? active->window : app().frame,
                         foreground ? SVC_SETFGCOLOR : SVC_SETBGCOLOR, toParam(&block));
    return 0;
}

LRESULT areaBounds(RECT& rect)
{
    const Document* document = app().workspace.active();
    // Without a document the caller's rectangle keeps its old contents, and only the answer 0
    // tells so.
    if (document)
        rect = document->selectedRect();
    return document ? 1 : 0;
}

LRESULT adopt(ImageId image)
{
    const Document* document = app().workspace.adopt(image);
    return document ? document->window.value : 0;
}

void imageChanged(Document& document)
{
    // The document is brought up to date first, so that clients hearing of the palette already
    // find the new state.
    document.changed();
    if (document.image().type() == IMT_PALETTE)
        app().clients.notify(HOSTN_PALETTECHANGED, document.window);
}

LRESULT placeObject(const PlaceObjectBlock& block)
{
    return app().floating.place(block) ? 1 : 0;
}

LRESULT saved(ImageId image)
{
    // A failure leaves by exception, and serve then answers -1; 0 means that the file was written.
    saveToItsFile(image);
    return 0;
}

LRESULT copied(ImageId image)
{
    // Here success is 1, since serve answers 0 for a failure.
    copyToClipboard(image);
    return 1;
}

/// Overlays keep off the rulers of the active image's window.
LRESULT clipBounds(RECT& rect)
{
    const Document* document = app().workspace.active();
    // Only the left and top edges are written; right and bottom stay as the caller set them.
    rect.left = rect.top = static_cast<int16_t>(document ? document->view.inset : 0);
    return 0;
}

LRESULT selectedRect(DisplayRectBlock& block)
{
    const Document* document = documentIn(block.window);
    if (document)
        block.rect = document->selectedRect();
    return document ? 1 : 0;
}

// One body serves both directions: each point is read from one array and written to the same place
// in the other. Both arrays belong to the caller and must hold at least count points.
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
        // The vertices are lent, not copied: the pointer leads into the selection's own list, so
        // the caller must not free it or keep it past a change of the selection. A shape without
        // vertices gives null and a count of 0.
        area = {0, selection.shape, selection.bounds,
                selection.vertices.empty() ? nullptr : selection.vertices.data(),
                static_cast<uint16_t>(selection.vertices.size())};
    }
    // Without a document this is the shape of the cleared record.
    return area.shape;
}

Selection selectionOf(const ArzAreaDef& area)
{
    // A null vertex pointer counts as no points, whatever the count says. Shapes other than the
    // three named here give an empty selection.
    if (area.shape == ARZSHAPE_POLYGON)
        return Selection::polygon({area.vertices, area.vertices ? area.vertexCount : size_t{0}});
    return area.shape == ARZSHAPE_BOX || area.shape == ARZSHAPE_ELLIPSE
               ? Selection::within(area.shape, area.bounds)
               : Selection{};
}

// Clearing drops the area at any stage, while a shape is chosen as the tool only at stage 1; other
// stages change nothing.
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
        // Only the display table is different here, so the window is repainted without reporting
        // the image as changed.
        document.repaint();
        return app().clients.notify(HOSTN_DISPLAYCHANGED, document.window);
    case SVC_IMAGECHANGED:
        return imageChanged(document);
    case SVC_AREACHANGED:
        return app().tools.areaChanged(document, pointerFrom<const RECT>(argument));
    case SVC_SYNCAREA:
        // Every operation asks for this first, so it is the moment to look out for its failure.
        PostMessage(app().frame, WM_OPERATIONDONE);
        return app().tools.synchronise(document);
    case SVC_AREADRAGINFO:
        // The drag is shown only while the ellipse is the current tool, and a null rectangle is
        // ignored.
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

// Takes the services that have nothing to answer. What it does not know goes on to the active
// image, and is dropped without a word if there is none.
void act(HostService service, LPARAM argument)
{
    switch (service) {
    case SVC_UNDOEND:
        // The argument is the window itself, not a record, and 0 means the active document. The
        // undo step is finished before the document reports its change.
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
    case SVC_CANCELOBJECT:
        return app().floating.cancel();
    case SVC_SHOWSTATUS:
        return app().status.showMessage(textOrEmpty(pointerFrom<const char>(argument)));
    case SVC_SELECTAREASHAPE:
        // Both values travel in one argument: 0x00010002 is shape 2 at stage 1.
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
        // The size is the host's own assumption, so the caller's buffer must hold kMaxPath
        // characters.
        return answerText(argument, kMaxPath, app().settings.profilePath);
    case SVC_GETAPPDIR:
        // Ends in a backslash, so that callers can add a file name directly.
        return answerText(argument, kMaxPath, app().settings.programDirectory + '\\');
    case SVC_GETAPPTITLE:
        return answerText(argument, kAppTitleSize, kTitle);
    case SVC_GETACTIVEIMAGE:
        return imageOf(workspace.active());
    case SVC_GETACTIVEWINDOW:
        return windowOf(workspace.active());
    case SVC_WINDOWIMAGE:
        // Looked up as given: unlike SVC_WINDOWNUMBER below, a null window does not stand for the
        // active image here.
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
        // The template takes the record's type from the function named, so nothing checks that the
        // argument really points to such a record; the service code is the only promise of it.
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
        return withRecord(argument, describeColour<true>);
    case SVC_GETBGCOLOR:
        return withRecord(argument, describeColour<false>);
    case SVC_SETFGCOLOR:
        return withRecord(argument, setColour<true>);
    case SVC_SETBGCOLOR:
        return withRecord(argument, setColour<false>);
    case SVC_GETAREARECT:
        return withRecord(argument, areaBounds);
    case SVC_ADOPTIMAGE:
        // The argument is the image's id itself, not a pointer, so withRecord does not apply.
        return adopt(handleFrom<ImageId>(argument));
    case SVC_OPENIMAGEDLG:
        return chooseAndLoadForCaller();
    case SVC_LOADIMAGE:
    case SVC_READIMAGE:
        // A null path answers the code for a missing file, as 0 could be taken for something other
        // than a failure.
        return argument ? loadForCaller(pointerFrom<const char>(argument)) : LRESULT{LOAD_NOFILE};
    case SVC_SELECTFILES:
        return selectFiles();
    case SVC_SAVEIMAGE:
        return saved(handleFrom<ImageId>(argument));
    case SVC_COPYIMAGE:
        return copied(handleFrom<ImageId>(argument));
    case SVC_RUNMACRO:
        return withRecord(argument, runMacros);
    case SVC_PLACEOBJECT:
        return withRecord(argument, placeObject);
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
        // Everything without an answer of its own gives 0, a service that nobody knows included.
        act(service, argument);
        return 0;
    }
}

} // namespace

LRESULT serve(HostService service, LPARAM argument)
{
    // What fails without an answer of its own says so by -1.
    LRESULT result = service == SVC_SAVEIMAGE ? -1 : 0;
    // The result is written only when answer returns, so a service that throws leaves the failure
    // value set above. Clients are told only after work that went through, and not at all when the
    // request came from inside a notification.
    const auto work = [&] { result = answer(service, argument); };
    // By reference nothing is allocated, so a service that takes something over is always reached.
    if (attempt(std::cref(work)))
        app().clients.serviceRequested(service, argument);
    return result;
}

} // namespace qv::host
