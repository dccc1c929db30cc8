#pragma once

#include "extensions/kit/modeless_dialog.h"

namespace qv::huemask {

/// "Color Segmentation", and "Select Color", which takes its place while the user marks an area.
extern kit::ModelessDialog dialog;
extern kit::ModelessDialog selectDialog;

/// Opens the first, or activates whichever is showing; false when it cannot be created.
bool showDialog();

/// Shows the state anew, if the dialog is open.
void refreshDialog();

/// Has an open "Select Color" take the marked area, once the area tools have seen the click too.
void finishPick();

} // namespace qv::huemask
