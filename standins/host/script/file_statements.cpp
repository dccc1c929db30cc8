/*
 * Runs the statements that alter an image's file data or read and write its file, and records each
 * one after it has worked. `setLoadResolution` leaves a resolution in the application that
 * `applyLoadResolution` later gives to images as they are loaded, here by `loadPart`. Saving as
 * the image's own file updates the document's format, path, modified mark and title together;
 * saving a copy touches none of them.
 */
#include "standins/host/script/file_statements.h"

#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/script/geometry_statements.h"
#include "standins/host/window/progress_display.h"

#include <array>

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

constexpr int kLargestDpi = 32767;

int32_t dotsPerMetre(int dotsPerInch)
{
    // An inch is 254 / 10000 of a metre, and the 127 makes the division round to nearest: 72 gives
    // 720127 / 254 = 2835, where plain division would give 2834.
    return static_cast<int32_t>((dotsPerInch * 10000LL + 127) / 254);
}

/// `QvWsChangeDescription(index, text)`: one of the four texts that the information dialog shows.
void changeDescription(Document* document, Cells cells)
{
    const int index = cells.integer(0);
    if (index < 0 || index >= kDescriptionCount)
        throw UserError("An image has the descriptions 0 to 3.");
    const Image image = document->image();
    image.setDescription(index, cells.text(1));
    // Nothing is remembered for undo here; the modified mark alone tells that the image differs
    // from its file.
    image.setModified(true);
    app().recorder.add(formatText(R"(QvWsChangeDescription(%d, "%s"))", index, cells.text(1)));
}

/// `QvWsChangeInfo(across, down)`: the resolution in dots per inch.
void changeResolution(Document* document, Cells cells)
{
    const int across = cells.integer(0);
    const int down = cells.integer(1);
    if (across < 1 || down < 1)
        throw UserError(formatText("A resolution is 1 to %d dots per inch.", kLargestDpi));
    const Image image = document->image();
    image.setResolution({dotsPerMetre(across), dotsPerMetre(down)});
    image.setModified(true);
    app().recorder.add(formatText("QvWsChangeInfo(%d, %d)", across, down));
}

/// `QvWsSaveEx(path, format, compression, copy flag)`: a copy leaves the image's own file as it was.
void saveWithCompression(Document* document, Cells cells)
{
    const std::string path = cells.text(0);
    const auto compression = static_cast<Compression>(cells.integer(2));
    const bool copy = cells.integer(3) != 0;
    const ProgressBlock progress{showProgress, toParam("Saving")};
    const Image image = document->image();
    // Written first: if this throws, the document still has its former format, path, mark and
    // title.
    const std::string format = writeImageFile(image, path, cells.text(1), &progress, compression);
    if (!copy) {
        document->format = format;
        // The full path keeps `reload` reading the same file after the current directory changes.
        image.setPath(fullPath(path));
        image.setModified(false);
        SetWindowText(document->window, fileNameOf(path));
    }
    // The text from `to_string` lives until this whole call ends, so the pointer to it is still
    // good while the line is formatted.
    app().recorder.add(
        formatText(R"(QvWsSaveEx("%s", "%s", %s, %d))", cells.text(0), cells.text(1),
                   constantName(ConstantGroup::Compression, compression, std::to_string(compression).c_str()),
                   copy ? 1 : 0));
}

void setLoadResolution(Document*, Cells cells)
{
    const int dpi = cells.integer(0);
    if (dpi < 0)
        throw UserError(formatText("A resolution is 1 to %d dots per inch, or 0 for none.", kLargestDpi));
    // With 0, `applyLoadResolution` leaves an image the resolution that its file gave.
    app().loadResolution = dpi;
    app().recorder.add(formatText("QvWsLoadSetRes(%d)", dpi));
}

/// `QvWsLoadPreview(path, format, left, top, right, bottom)`: that part of the file's image, all of whose
/// edges belong to it.
void loadPart(Document*, Cells cells)
{
    const std::string path = cells.text(0);
    const ProgressBlock progress{showProgress, toParam("Opening")};
    const LoadedImage loaded = readImageFile(path, cells.text(1), &progress);
    const Image whole(loaded.image.get());
    const RECT part{cells.integer(2), cells.integer(3), cells.integer(4), cells.integer(5)};
    // Edges are inclusive: in an image of 640 x 480 the whole is 0, 0, 639, 479, and a right edge
    // of 640 is refused. Equal left and right edges give a part one pixel wide.
    if (part.left > part.right || part.top > part.bottom || inclusiveOverlap(part, whole.rect()) != part)
        throw UserError(
            formatText("The part lies inside the image of %d x %d pixels.", whole.width(), whole.height()));
    OwnedImage copy = copyOf(whole, part);
    const Image made(copy.get());
    // `copyOf` does not carry the resolution over, so the file's is set here.
    // `applyLoadResolution` has to follow, or the file's would overwrite the chosen one.
    made.setResolution(whole.resolution());
    applyLoadResolution(made);
    Document& document = app().workspace.open(std::move(copy), std::string(fileNameOf(path)));
    document.format = loaded.format;
    app().recorder.add(formatText(R"(QvWsLoadPreview("%s", "%s", %d, %d, %d, %d))", cells.text(0),
                                  cells.text(1), part.left, part.top, part.right, part.bottom));
}

constexpr HostStatement kStatements[] = {
    {MC_WS_CHANGEDESCRIPTION, true, changeDescription},
    {MC_WS_CHANGEINFO, true, changeResolution},
    {MC_WS_SAVEEX, true, saveWithCompression},
    {MC_WS_LOADSETRES, false, setLoadResolution},
    {MC_WS_LOADPREVIEW, false, loadPart},
};

} // namespace

std::span<const HostStatement> fileStatements()
{
    return kStatements;
}

void applyLoadResolution(const Image& image)
{
    const int dpi = app().loadResolution;
    if (dpi > 0)
        image.setResolution({dotsPerMetre(dpi), dotsPerMetre(dpi)});
}

} // namespace qv::host
