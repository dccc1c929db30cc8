/*
 * Owns the open documents and drives the opening, activation and closing of their windows. A
 * closing document moves to a second list, where `inWindow` still finds it while its window is
 * destroyed but `documents` no longer shows it. `switching_` is set while the program itself
 * changes windows, so that `windowActivated` records only what the user did.
 */
#include "standins/host/documents/workspace.h"

#include "platform/kernel/text.h"
#include "platform/user/mdi.h"
#include "platform/user/user.h"
#include "standins/host/application.h"
#include "standins/host/documents/image_window.h"
#include "standins/host/user_error.h"

namespace qv::host {
namespace {

template <class Predicate>
Document* findIn(std::list<Document>& documents, Predicate matches)
{
    const auto found = std::ranges::find_if(documents, matches);
    return found == documents.end() ? nullptr : &*found;
}

} // namespace

Document& Workspace::open(OwnedImage image, std::string title)
{
    if (documents_.size() == kMaxOpenImages)
        throw UserError(formatText("No more than %zu images can be open. Close one first.", kMaxOpenImages));
    if (title.empty())
        title = formatText("Untitled%d", ++untitled_);

    const ScopedValue switching(switching_, true);
    Document& document = documents_.emplace_back(std::move(image), opened_);
    // The document is in the list before its window exists, because the window is created for it.
    // A failure removes it only if no window came into being; otherwise the window keeps its
    // document.
    if (!guarded(false, [&] { return createImageWindow(client, document, title); }) &&
        !IsWindow(document.window)) {
        documents_.pop_back();
        throw std::bad_alloc();
    }
    // Counted only on success, so a failed opening uses up no number. It never goes down, so the
    // number of a closed document is not given out again.
    ++opened_;
    return document;
}

Document* Workspace::adopt(ImageId image, std::string title)
{
    const bool held = std::ranges::any_of(
        documents_, [image](const Document& document) { return document.image().id() == image; });
    if (held || !Image(image).exists())
        return nullptr;
    Document& document = open(OwnedImage(image), std::move(title));
    document.image().setModified(true);
    return &document;
}

void Workspace::close(Document& document)
{
    const ScopedValue switching(switching_, true);
    activate(document);
    app().tools.leave(document);
    // A drag is abandoned: finishing it would record an area for an image that is gone.
    if (GetCapture() == document.window) {
        ReleaseCapture();
        ClipCursor(nullptr);
    }

    const auto position =
        std::ranges::find_if(documents_, [&](const Document& other) { return &other == &document; });
    // Splicing moves the list node itself, so `document` and `position` stay valid and `position`
    // can be erased from `closing_` below.
    closing_.splice(closing_.end(), documents_, position);
    app().floating.documentClosing(document);
    app().clients.notify(HOSTN_IMAGESCHANGED, document.window);
    SendMessage(client, WM_MDIDESTROY, document.window.value);

    // Destroying the window may have activated another one, and `active_` then already points
    // there. It is cleared only if it would be left pointing at the document erased next.
    if (active_ == &document)
        active_ = nullptr;
    // The document ends here; the reference must not be used after this.
    closing_.erase(position);
    app().status.refresh();
}

void Workspace::activate(const Document& document, bool forUser)
{
    const ScopedValue switching(switching_, !forUser);
    SendMessage(client, WM_MDIACTIVATE, document.window.value);
}

Document& Workspace::requireActive() const
{
    return active_ ? *active_ : throw UserError("No image is open.");
}

Document* Workspace::inWindow(HWND window)
{
    const auto shownThere = [window](const Document& document) {
        // A null handle is turned away first, or it would match a document whose own window is
        // null.
        return window && document.window == window;
    };
    Document* open = findIn(documents_, shownThere);
    return open ? open : findIn(closing_, shownThere);
}

Document* Workspace::numbered(intptr_t number)
{
    return findIn(documents_, [number](const Document& document) { return document.number() == number; });
}

void Workspace::windowActivated(Document& document)
{
    // The exchange stands first so that `active_` is updated even while `switching_` suppresses
    // the recording. Activating the same document again records nothing.
    if (std::exchange(active_, &document) != &document && !switching_)
        app().recorder.add(formatText("QvAppSelectDoc(%d)", document.number()));
    app().status.refresh();
    app().panels.repaintLive();
}

} // namespace qv::host
