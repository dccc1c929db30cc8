#pragma once

#include "standins/host/documents/document.h"

#include <list>

namespace qv::host {

/// The open images and their windows.
class Workspace {
public:
    /// Shows the image in a new, active window. An empty title becomes "Untitled" and a number.
    /// Throws `UserError` when too many are open.
    Document& open(OwnedImage image, std::string title);
    /// Shows an image that an extension made and hands over, as changed. Null for an id that is no image or
    /// that the host holds already: taking that over would destroy it twice.
    Document* adopt(ImageId image, std::string title = {});
    /// Tells the extensions and closes without asking.
    void close(Document& document);
    /// On the user's behalf, the change is recorded.
    void activate(const Document& document, bool forUser = false);

    /// In the order of opening, without one that is closing.
    std::list<Document>& documents() { return documents_; }
    Document* active() const { return active_; }
    /// Throws `UserError` when there is none.
    Document& requireActive() const;
    Document* inWindow(HWND window);
    Document* numbered(intptr_t number);

    /// From the image windows. An activation that the user made is recorded.
    void windowActivated(Document& document);

    HWND client;

private:
    std::list<Document> documents_;
    std::list<Document> closing_;
    Document* active_ = nullptr;
    bool switching_ = false;
    int opened_ = 0;
    int untitled_ = 0;
};

} // namespace qv::host
