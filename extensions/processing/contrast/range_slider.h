// The range sliders of both dialogs, and the ranges that they keep in the profile.
#pragma once

#include "extensions/kit/profile_section.h"
#include "extensions/processing/contrast/tables.h"
#include "platform/dialogs/dialogs.h"

namespace qv::contrast {

/// The place of a slider, with the names of its thumbs.
struct SliderFrame : ui::Row {
    explicit SliderFrame(int id);
};

enum class Crossing { Forbidden, Allowed };

/// Puts a slider into its frame.
void createSlider(HWND dialog, int frameId, int sliderId, LevelRange range, Crossing crossing);

/// Takes over the value that a slider's WM_COMMAND carries, if any; false when that changes nothing.
bool followSlider(LevelRange& range, LPARAM notification);

/// Levels beyond the scale become its ends, where the slider would show them.
LevelRange readRange(const kit::ProfileSection& profile, const char* startKey, const char* endKey,
                     LevelRange fallback = {});

} // namespace qv::contrast
