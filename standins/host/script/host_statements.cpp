/*
 * Finds the host's own statement for a command code and runs it. `runHostStatement` takes the row
 * from `hostStatement`, which searches the table here and then those of the other statement
 * groups, hands the row the active document if it needs one, and repaints the live panels once it
 * has worked. The rows here mainly unpack cells and pass them to functions such as `saveImage` or
 * `undoChange`, which report failure by throwing and record themselves, usually as their last
 * step, so that a failure leaves no line in the script.
 */
#include "standins/host/script/host_statements.h"

#include "imaging/tovenh/tovenh.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/script/calibration_statements.h"
#include "standins/host/script/clipboard_statements.h"
#include "standins/host/script/display_table_statements.h"
#include "standins/host/script/file_statements.h"
#include "standins/host/script/geometry_statements.h"
#include "standins/host/script/image_statements.h"
#include "standins/host/script/object_statements.h"
#include "standins/host/script/panel_statements.h"
#include "standins/host/script/print_statements.h"
#include "standins/host/script/view_statements.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

// Answers a reference, so callers need no test of their own: an unknown number has already thrown.
const Document& numbered(int number)
{
    const Document* document = app().workspace.numbered(number);
    return document ? *document : throw UserError(formatText("There is no image number %d.", number));
}

void selectImage(int number)
{
    // Looked up before recording, so that a number without an image never reaches the script.
    const Document& document = numbered(number);
    // Recorded first, as is closing: the window that becomes active may record its outline.
    app().recorder.add(formatText("QvAppSelectDoc(%d)", number));
    app().workspace.activate(document);
}

Selection polygonOf(const POINT* vertices, uint16_t count)
{
    // The count comes straight from the caller's cell and is tested before any vertex is read.
    if (count < 3 || count > kMaxOutlinePoints)
        throw UserError(formatText("An outline has 3 to %zu points.", kMaxOutlinePoints));
    return Selection::polygon({vertices, count});
}

const RECT& rectIn(const MacroArgBlock& arguments)
{
    // The cell holds the address of the caller's `RECT`, so the reference is good only as long as
    // that rectangle is.
    return *pointerFrom<const RECT>(arguments.cells[0]);
}

using Cells = const MacroArgBlock&;

/// Three cells from `first` on.
Rgb colorIn(Cells cells, size_t first)
{
    const auto level = [&](size_t index) {
        // Tested as a signed number before narrowing; cast first, 256 would turn into 0 and pass.
        const int16_t value = cells.integer(index);
        return value >= 0 && value <= 255 ? static_cast<uint8_t>(value)
                                          : throw UserError("A colour's levels are 0 to 255.");
    };
    return {level(first), level(first + 1), level(first + 2)};
}

// A row is a code, whether the statement needs an open image, and what to run. `runHostStatement`
// passes a null document to rows that say false, so a row that uses `document` must say true.
constexpr HostStatement kStatements[] = {
    {MC_WS_LOAD, false, [](Document*, Cells cells) { loadImage(cells.text(0), cells.text(1)); }},
    {MC_APP_SELECTDOC, false, [](Document*, Cells cells) { selectImage(cells.integer(0)); }},
    {MC_WS_CREATE, false,
     [](Document*, Cells cells) {
         createBlankImage(cells.integer(0), cells.integer(1), cells.integer(2), cells.integer(3) != 0);
     }},
    {MC_WS_GETID, false, [](Document*, Cells cells) { findNumber(cells); }},
    {MC_WS_GETNAME, false, [](Document*, Cells cells) { copyName(cells); }},
    {MC_GAL_GETACTIVE, false, [](Document*, Cells cells) { findActiveGallery(cells); }},
    {MC_WS_COPY, false, [](Document*, Cells cells) { copyImage(numbered(cells.integer(0))); }},
    {MC_WS_CREATEFROMCLIPBOARD, false, [](Document*, Cells) { createFromClipboard(); }},
    // Scanning records it for whoever reads the script; there is nothing to repeat.
    {MC_SCAN_SHOW, false, [](Document*, Cells) {}},

    {MC_ARZ_CREATEBOX, true,
     [](Document* document, Cells cells) {
         app().tools.mark(*document, Selection::within(ARZSHAPE_BOX, rectIn(cells)));
     }},
    {MC_ARZ_CREATEELLIPSE, true,
     [](Document* document, Cells cells) {
         app().tools.mark(*document, Selection::within(ARZSHAPE_ELLIPSE, rectIn(cells)));
     }},
    {MC_ARZ_CREATEIRREGULAR, true,
     [](Document* document, Cells cells) {
         // Cell 0 holds the address of the points and the low word of cell 1 their number. That
         // word is unsigned, so 65535 reaches `polygonOf` as 65535 and not as -1.
         app().tools.mark(*document,
                          polygonOf(pointerFrom<const POINT>(cells.cells[0]), LOWORD(cells.cells[1])));
     }},
    // An area is always shown, so only hiding it has an effect.
    {MC_ARZ_SHOW, true,
     [](Document* document, Cells cells) {
         if (cells.integer(0) == 0)
             app().tools.mark(*document, {});
     }},
    {MC_ARZ_MOVE, true,
     [](Document* document, Cells cells) { moveArea(*document, cells.integer(0), cells.integer(1)); }},
    {MC_WS_SAVEAS, true,
     [](Document* document, Cells cells) { saveImage(*document, cells.text(0), cells.text(1)); }},
    {MC_WS_UNDO, true, [](Document* document, Cells) { undoChange(*document); }},
    {MC_WS_REDO, true, [](Document* document, Cells) { redoChange(*document); }},
    {MC_LUT_APPLY, true, [](Document* document, Cells) { applyDisplayTable(*document); }},
    {MC_DOC_CLOSE, true, [](Document* document, Cells) { closeImage(*document); }},
    {MC_PAL_SETPALETTECOLOR, true,
     [](Document* document, Cells cells) {
         setPaletteColor(*document, cells.integer(0), colorIn(cells, 1));
     }},
    {MC_PAL_SETGRAYBRUSH, false,
     [](Document*, Cells cells) { setGrayBrush(cells.integer(0) != 0, cells.integer(1)); }},
    {MC_PAL_SETPALETTEBRUSH, false,
     [](Document*, Cells cells) { setPaletteBrush(cells.integer(0) != 0, cells.integer(1)); }},
    {MC_PAL_SETRGBBRUSH, false,
     [](Document*, Cells cells) { setRgbBrush(cells.integer(0) != 0, colorIn(cells, 1)); }},
    {MC_LUT_RESET, true,
     [](Document* document, Cells cells) {
         resetDisplayTable(*document, cells.integer(0), cells.integer(1));
     }},
    {MC_WS_ORIENT, true, [](Document* document, Cells cells) { orient(*document, cells.integer(0)); }},
    {MC_WS_ROTATE, true,
     [](Document* document, Cells cells) { rotate(*document, cells.integer(0), cells.integer(1) != 0); }},
    {MC_WS_SCALE, true,
     [](Document* document, Cells cells) {
         scale(*document, cells.integer(0), cells.integer(1), cells.integer(2) != 0);
     }},
    {MC_WS_RELOAD, true, [](Document* document, Cells) { reload(*document); }},
    {MC_WS_PASTE, true,
     [](Document* document, Cells cells) {
         pasteFromClipboard(*document, makePoint(cells.integer(0), cells.integer(1)));
     }},
    {MC_WS_ZOOM, true, [](Document* document, Cells cells) { zoomTo(*document, cells.integer(0)); }},
    {MC_WS_RULERSHOW, true,
     [](Document* document, Cells cells) { showRulers(*document, cells.integer(0) != 0); }},
    {MC_WS_RULERTYPE, true,
     [](Document* document, Cells cells) { setRulerUnit(*document, cells.integer(0)); }},
    {MC_WS_PAN, true,
     [](Document* document, Cells cells) {
         panTo(*document, makePoint(cells.integer(0), cells.integer(1)));
     }},
    {MC_WS_MOVE, true,
     [](Document* document, Cells cells) {
         moveTo(*document, makePoint(cells.integer(0), cells.integer(1)));
     }},
};

} // namespace

void loadImage(const std::string& path, const std::string& format)
{
    const ProgressBlock progress{showProgress, toParam("Opening")};
    LoadedImage loaded = readImageFile(path, format, &progress);
    // Done while `loaded` still owns the image, as the next line gives it to the workspace.
    applyLoadResolution(Image(loaded.image.get()));
    Document& document = app().workspace.open(std::move(loaded.image), std::string(fileNameOf(path)));
    // The format that the reading answered, which `reload` will use; the script gets the one that
    // was asked for.
    document.format = loaded.format;
    app().recorder.add(formatText(R"(QvWsLoad("%s", "%s"))", path.c_str(), format.c_str()));
}

void saveImage(Document& document, const std::string& path, const std::string& format)
{
    const ProgressBlock progress{showProgress, toParam("Saving")};
    // Everything after this line depends on the file having been written: a throw here leaves the
    // path, mark and title as they were.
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
    // Asked before the undo, because afterwards this step is no longer the latest one.
    const bool recorded = document.undo.latestIsRecorded();
    check(document.undo.undo(document.image()));
    document.changed();
    app().status.refresh();
    // Only the undoing of a recorded change is recorded; a replayed script would otherwise undo
    // one step too many.
    if (recorded)
        app().recorder.add("QvWsUndo(0)");
}

void redoChange(Document& document)
{
    if (!document.undo.canRedo())
        throw UserError("There is nothing to redo.");
    // Read before the redo for the same reason as in `undoChange`: the step then stops being the
    // latest undone one.
    const bool recorded = document.undo.latestUndoneIsRecorded();
    check(document.undo.redo(document.image()));
    document.changed();
    app().status.refresh();
    if (recorded)
        app().recorder.add("QvWsRedo(0)");
}

void applyDisplayTable(Document& document)
{
    const Image image = document.image();
    const OpenInstance whole(image.id(), IMA_READWRITE);
    if (whole.type() == IMT_BILEVEL)
        check(whole ? IMGERR_BADTYPE : IMGERR_NOMEMORY);

    const DisplayLut table = image.displayLut();
    // Keeps the pixels as well as the table, unlike loading a table, since here the pixels
    // themselves are rewritten.
    document.undo.remember(image, image.rect(), "Apply Display Table", &table);
    const ProgressBlock progress{showProgress, toParam("Applying the Display Table")};
    // The status is held back until the image has been brought up to date, since a run that stops
    // part way may have changed some pixels. `check` then throws before the statement is recorded,
    // and the undo step is already there.
    const Status status = TOVLUTAPPLY(whole.id(), &progress);
    // The table leaves floats between 0 and 255, whatever their range was.
    if (whole.type() == IMT_FLOAT)
        image.setRange({});
    document.changed();
    check(status);
    app().recorder.add("QvLutApply()");
}

namespace {

const HostStatement* hostStatement(MacroCode code)
{
    // Tables are searched in order and the first row with the code wins. A new table of statements
    // has to be listed here, or its rows are neither run nor reported by `hostExecutes`.
    for (const std::span<const HostStatement> table :
         {std::span<const HostStatement>(kStatements), calibrationStatements(), panelStatements(),
          fileStatements(), displayTableStatements(), objectStatements(), printStatements()}) {
        if (const auto row = std::ranges::find(table, code, &HostStatement::code); row != table.end())
            return &*row;
    }
    return nullptr;
}

} // namespace

bool hostExecutes(MacroCode code)
{
    return hostStatement(code) != nullptr;
}

void runHostStatement(MacroCode code, const MacroArgBlock& arguments)
{
    const HostStatement* row = hostStatement(code);
    // `execute` sends every command without a module here, including those that have no row.
    if (!row)
        throw UserError(std::string(findCommand(code)->name) + " is not available in this program.");
    // `requireActive` answers a reference, so a row that asks for an image never gets a null
    // document.
    row->run(row->needsImage ? &app().workspace.requireActive() : nullptr, arguments);
    // Skipped when the row throws.
    app().panels.repaintLive();
}

} // namespace qv::host
