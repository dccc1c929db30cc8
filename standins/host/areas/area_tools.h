#pragma once

#include "common/extension.h"
#include "standins/host/areas/box_tool.h"

namespace qv::host {

/// Which area tool is in the user's hand, and every change of a selection. The ellipse and the outline
/// tool are the extension Arz's; they work on the active window only.
class AreaTools {
public:
    AreaShape current() const { return current_; }

    /// Takes up a tool. The active image keeps its selection only if it has that tool's shape.
    void select(AreaShape tool);

    /// The active window changes.
    void enter(Document& document);
    void leave(const Document& document);

    /// Whether an extension's tool is drawing the document's selection.
    bool shows(const Document& document) const;

    /// Gives the document a selection, records that, and tells the tool.
    /// Throws `UserError` for a shape without a usable area.
    void mark(Document& document, Selection selection);
    /// Tells the extensions of what was marked. A macro does so only at its end, since an open dialog may
    /// answer by moving the area that the next statement is to work on.
    void announceMarked();

    /// The services through which extensions change the active image's selection.
    void areaChanged(Document& document, const RECT* shape);
    void setArea(Document& document, Selection selection);
    void dropArea(Document& document);
    static void toolChanged();
    /// Adopts an outline that was put on the image without a word.
    void synchronise(Document& document);

    /// True when the message is dealt with.
    bool handlePointer(const Document& document, const MSG& message);
    bool handleFrameMessage(Document& document, uint16_t message);

private:
    bool change(Document& document, Selection selection);
    void restartTool(const Document& document);
    void callTool(AreaToolRequest request, const void* params = nullptr) const;

    AreaShape current_ = ARZSHAPE_BOX;
    AreaToolEntry* entry_ = nullptr;
    HWND toolWindow_;
    bool changing_ = false;
    bool marked_ = false;
    BoxTool box_;
};

} // namespace qv::host
