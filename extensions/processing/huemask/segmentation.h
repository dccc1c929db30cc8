// What the dialog and the statements do. All of it acts on the active image.
#pragma once

#include "extensions/kit/file_choice.h"
#include "extensions/processing/huemask/mask.h"

namespace qv::huemask {

/// Outlives the dialog, until the host closes.
struct SegState {
    ColorModel fileModel = CM_RGB;
    MaskMode maskMode = MaskMode::BilevelNew;
    int sensitivity = 4;
    SelectMode selectMode = SelectMode::New;
    std::optional<ColourTable> table;
    kit::FileChoice file{.name = "color"};
};

extern SegState state;

/// These four record their statements.
void selectColours();
void showPreview();
void endPreview();
void reset();

void makeMask();
/// Removes the mask, and with it the preview.
void dropMask();

/// Before a rectangle of a window is painted: makes its preview, if it shows one, fit the pixels there.
void updatePreview(HWND window, const RECT& painted);

enum class Loading { Replace, Merge };

/// False, changing nothing, when the file cannot be read or is no range file.
bool loadRanges(const std::string& path, Loading loading);
/// Does nothing without a table, and tells the user of a failure.
void saveRanges(const std::string& path);

/// The same with a file that the user chooses; they record their statements unless the user cancels.
void askAndLoadRanges(Loading loading);
void askAndSaveRanges();

} // namespace qv::huemask
