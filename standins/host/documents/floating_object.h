// An extension's picture that floats over an image until the user drops it somewhere or discards it.
#pragma once

#include "common/host.h"
#include "standins/host/documents/document.h"

#include <optional>
#include <vector>

namespace qv::host {

class FloatingObject {
public:
    /// Shows the mask over the active image, in place of any object before it. False without an image.
    bool place(const PlaceObjectBlock& block);
    /// Takes the object away at its owner's request, without calling the owner back.
    void cancel();
    /// The user does not want it, or its image is going: its owner is told. False when there was none.
    bool discard();

    /// Draws it over its window's image.
    void paint(HDC dc, const Document& document) const;
    /// A press grabs the object, a move drags it and the release drops it. True for the messages it took.
    bool handlePointer(const Document& document, const MSG& message);
    /// Discards an object of the document's window.
    void documentClosing(const Document& document);

private:
    struct Placed {
        HWND window;
        SIZE size;
        std::vector<uint8_t> bits; ///< rows from the top, padded to 16 bits, the high bit leftmost, 1 set
        bool transparent;
        ApplyObjectProc apply;
        POINT origin;              ///< in image coordinates
        std::optional<POINT> grip; ///< where the pointer holds it, from the origin
    };

    RECT imageRect() const;
    RECT windowRect(const Document& document) const;
    void invalidate() const;

    std::optional<Placed> placed_;
};

} // namespace qv::host
