/*
 * Asks the user which file to open, where to save and what to do with unsaved changes, and leaves
 * the work itself to `loadImage`, `saveImage` and `closeImage`. The dialogs share one remembered
 * folder. Closing and leaving ask through `offerToSave`, which may go on to `saveToOwnFile` and
 * `saveAsking`. A cancel in the last dialog comes back as false through all of them, so the image
 * stays open.
 */
#include "standins/host/window/file_commands.h"

#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/files/file_formats.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/window/macro_commands.h"
#include "standins/host/window/recent_files.h"

namespace qv::host {
namespace {

/// Where the latest file dialog of the session was answered, so that a file that failed to open is
/// near at hand.
std::string& lastBrowsed()
{
    // Empty until a dialog is answered, which `startDirectory` takes as nothing browsed yet.
    static std::string directory;
    return directory;
}

} // namespace

std::string startDirectory()
{
    if (!lastBrowsed().empty())
        return lastBrowsed();
    std::string path = app().workspace.active() ? app().workspace.active()->image().path() : "";
    // Keeps the first path that is not empty, so the active image's own path wins if it has one.
    for (const Document& document : app().workspace.documents())
        path = path.empty() ? document.image().path() : path;
    return std::string(directoryOf(path));
}

void rememberBrowsed(const std::string& directory)
{
    lastBrowsed() = directory;
}

namespace {

FileType fileTypeOf(const FileFormat& format)
{
    return {formatText("%s (%s)", format.description, format.patterns), format.patterns};
}

/// False when the user wants to keep the image open.
bool offerToSave(Document& document)
{
    if (!document.image().modified())
        return true;
    const std::string question = "Save the changes to " + GetWindowText(document.window) + "?";
    const int answer = MessageBox(app().frame, question, kTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    // No lets the image go unsaved. Yes counts only if the save went through, so cancelling the
    // save dialog keeps the image open, as Cancel does here.
    return answer == IDNO || (answer == IDYES && saveToOwnFile(document));
}

} // namespace

FileRequest openImageRequest(std::string title)
{
    FileRequest request{.owner = app().frame,
                        .title = std::move(title),
                        .directory = startDirectory(),
                        .types = {{"All images", ""}, {"All files", "*"}}};
    for (const FileFormat& format : fileFormats()) {
        if (format.readable) {
            // Fetched anew for each format, because the `push_back` below can move the entries and
            // leave an older reference dangling.
            std::string& all = request.types.front().patterns;
            // Patterns of "*.bmp" and "*.tif" join to "*.bmp;*.tif".
            all.append(all.empty() ? "" : ";").append(format.patterns);
            request.types.push_back(fileTypeOf(format));
        }
    }
    return request;
}

void openAsking()
{
    FileRequest request = openImageRequest();
    if (!GetOpenFileName(request))
        return;
    // Stored before loading, which may throw. The file joins the recent ones only after it has
    // loaded.
    lastBrowsed() = request.directory;
    loadImage(request.path, "");
    rememberRecentFile(request.path);
}

bool saveAsking(Document& document)
{
    FileRequest request{.owner = app().frame, .directory = startDirectory()};
    std::vector<const FileFormat*> offered;
    for (const FileFormat& format : fileFormats()) {
        if (!format.holds(document.image().type()))
            continue;
        // The index counts the offered formats, not all formats, and is taken before the
        // `push_back`. If the first format cannot hold the image and the third is its own, the
        // index is 1.
        if (format.name == document.format)
            request.typeIndex = static_cast<int>(offered.size());
        offered.push_back(&format);
        request.types.push_back(fileTypeOf(format));
    }
    const std::string title = GetWindowText(document.window);
    request.fileName = std::string(withoutExtension(title)).append(offered[request.typeIndex]->extension());
    if (!GetSaveFileName(request))
        return false;
    lastBrowsed() = request.directory;

    // An extension that the user typed says more than the list of types does.
    const FileFormat* named = formatOfPath(request.path);
    // `offered` and `request.types` grow in step, so the index of the chosen type also finds its
    // format.
    saveImage(document, request.path, (named ? named : offered[request.typeIndex])->name);
    return true;
}

bool saveToOwnFile(Document& document)
{
    const FileFormat* format = formatNamed(document.format);
    // An unknown format, or one that cannot hold the present pixel type, leads to the dialog.
    if (!format || !format->holds(document.image().type()))
        return saveAsking(document);
    saveImage(document, document.image().path(), format->name);
    return true;
}

void closeAsking(Document& document)
{
    // Brings the image to the front first, so that the user sees which one the question is about.
    app().workspace.activate(document, true);
    if (!offerToSave(document))
        return;
    closeImage(document);

    // Which image comes to the front depends on what the user did before the recording began.
    if (app().workspace.documents().size() > 1)
        app().recorder.add(formatText("QvAppSelectDoc(%d)", app().workspace.requireActive().number()));
}

void exitAsking()
{
    // The posted message is handled later, once this call has returned, and starts the exit again
    // with the player stopped.
    if (app().player.isPlaying()) {
        app().player.stop();
        PostMessage(app().frame, WM_CLOSE);
        return;
    }
    if (!offerToSaveRecording())
        return;
    // Nothing is closed in this loop, so a cancel at a later image leaves all of them open, though
    // earlier ones may have been saved.
    for (Document& document : app().workspace.documents()) {
        if (document.image().modified())
            app().workspace.activate(document, true);
        if (!offerToSave(document))
            return;
    }
    app().closeRequested = true;
}

} // namespace qv::host
