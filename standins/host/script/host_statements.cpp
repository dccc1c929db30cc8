#include "standins/host/script/host_statements.h"

#include "imaging/tovenh/tovenh.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

void selectImage(int number)
{
    const Document* document = app().workspace.numbered(number);
    if (!document)
        throw UserError(formatText("There is no image number %d.", number));
    // Recorded first, as is closing: the window that becomes active may record its outline.
    app().recorder.add(formatText("QvAppSelectDoc(%d)", number));
    app().workspace.activate(*document);
}

Selection polygonOf(const POINT* vertices, uint16_t count)
{
    if (count < 3 || count > kMaxOutlinePoints)
        throw UserError(formatText("An outline has 3 to %zu points.", kMaxOutlinePoints));
    return Selection::polygon({vertices, count});
}

void runOnActiveImage(Document& document, MacroCode code, const MacroArgBlock& arguments)
{
    AreaTools& tools = app().tools;
    switch (code) {
    case MC_ARZ_CREATEBOX:
        return tools.mark(document,
                          Selection::within(ARZSHAPE_BOX, *pointerFrom<const RECT>(arguments.cells[0])));
    case MC_ARZ_CREATEELLIPSE:
        return tools.mark(document,
                          Selection::within(ARZSHAPE_ELLIPSE, *pointerFrom<const RECT>(arguments.cells[0])));
    case MC_ARZ_CREATEIRREGULAR:
        return tools.mark(
            document, polygonOf(pointerFrom<const POINT>(arguments.cells[0]), LOWORD(arguments.cells[1])));
    case MC_ARZ_SHOW:
        // An area is always shown, so only hiding it has an effect.
        if (arguments.integer(0) == 0)
            tools.mark(document, {});
        return;
    case MC_WS_SAVEAS:
        return saveImage(document, arguments.text(0), arguments.text(1));
    case MC_WS_UNDO:
        return undoChange(document);
    case MC_LUT_APPLY:
        return applyDisplayTable(document);
    case MC_DOC_CLOSE:
        return closeImage(document);
    default:
        throw UserError(formatText("The host has no statement of code %d.", code));
    }
}

} // namespace

void loadImage(const std::string& path, const std::string& format)
{
    const ProgressBlock progress{showProgress, toParam("Opening")};
    LoadedImage loaded = readImageFile(path, format, &progress);
    Document& document = app().workspace.open(std::move(loaded.image), std::string(fileNameOf(path)));
    document.format = loaded.format;
    app().recorder.add(formatText(R"(QvWsLoad("%s", "%s"))", path.c_str(), format.c_str()));
}

void saveImage(Document& document, const std::string& path, const std::string& format)
{
    const ProgressBlock progress{showProgress, toParam("Saving")};
    document.format = writeImageFile(document.image(), path, format, &progress);
    document.image().setPath(fullPath(path));
    document.image().setModified(false);
    SetWindowText(document.window, fileNameOf(path));
    app().recorder.add(formatText(R"(QvWsSaveAs("%s", "%s"))", path.c_str(), format.c_str()));
}

void closeImage(Document& document)
{
    app().recorder.add("QvDocClose()");
    app().workspace.close(document);
}

void undoChange(Document& document)
{
    if (document.undo.empty())
        throw UserError("There is nothing to undo.");
    const bool recorded = document.undo.latestIsRecorded();
    check(document.undo.undo(document.image()));
    document.changed();
    app().status.refresh();
    if (recorded)
        app().recorder.add("QvWsUndo(0)");
}

void applyDisplayTable(Document& document)
{
    const Image image = document.image();
    const OpenInstance whole(image.id(), IMA_READWRITE);
    if (whole.type() == IMT_BILEVEL)
        check(whole ? IMGERR_BADTYPE : IMGERR_NOMEMORY);

    const DisplayLut table = image.displayLut();
    document.undo.remember(image, image.rect(), "Apply Display Table", &table);
    const ProgressBlock progress{showProgress, toParam("Applying the Display Table")};
    const Status status = TOVLUTAPPLY(whole.id(), &progress);
    // The table leaves floats between 0 and 255, whatever their range was.
    if (whole.type() == IMT_FLOAT)
        image.setRange({});
    document.changed();
    check(status);
    app().recorder.add("QvLutApply()");
}

void runHostStatement(MacroCode code, const MacroArgBlock& arguments)
{
    if (code == MC_WS_LOAD)
        loadImage(arguments.text(0), arguments.text(1));
    else if (code == MC_APP_SELECTDOC)
        selectImage(arguments.integer(0));
    else
        runOnActiveImage(app().workspace.requireActive(), code, arguments);
}

} // namespace qv::host
