// The extension's settings, and the copy of them that ties a display image to its spectrum.
#pragma once

#include "common/tovimmgr.h"
#include "extensions/kit/file_choice.h"

namespace qv::spectan {

enum DisplayKind : int16_t { kNoDisplay = 0, kPhase = 1, kMagnitude = 2 };

/// The values are the ids of the dialog's buttons.
enum Filter : int16_t { kLoPass = 304, kHiPass = 305, kSpikeCut = 306, kSpikeBoost = 307 };

inline constexpr int16_t kWidestTransition = 50;

/// Other modules read the first and the fifth word of a display's copy. Operations take the fields from
/// `preserveData` on from the settings, never from a copy.
struct FftDisplayRecord {
    DisplayKind displayMode = kNoDisplay;
    DisplayKind displayKind = kMagnitude;
    HWND source;
    HWND destination; ///< of the inverse; none for a new image
    ImageId spectrum;
    int16_t half = 1;
    int16_t preserveData = 1;
    Filter filter = kLoPass;
    uint16_t crossSection = 0; ///< or `FFTF_HANNING`
    uint16_t reserved = 0;
    int16_t transition = kWidestTransition; ///< in percent
    int16_t symmetrical = 1;
    int16_t boost = 0;
    int16_t readoutShown = 0;
    int16_t preserveNilFrequency = 0;

    bool filtersAboutCentre() const { return filter == kLoPass || filter == kHiPass; }
    void chooseFilter(Filter chosen);
    /// Any kind but the phase is the magnitude.
    void chooseDisplay(int kind) { displayKind = kind == kPhase ? kPhase : kMagnitude; }
    /// Keeps it in range, since it shares a word with the filters' flags.
    void chooseTransition(int percent);
};

static_assert(sizeof(FftDisplayRecord) == 30 && offsetof(FftDisplayRecord, spectrum) == 8);

extern FftDisplayRecord settings;
extern kit::FileChoice dataFile;

void readProfile();
void writeProfile();

/// Null unless the image is the display of a spectrum.
FftDisplayRecord* recordOf(ImageId image);
FftDisplayRecord* activeRecord();

/// Destroys the spectrum behind a display, which is an ordinary image from then on.
void dropSpectrum(ImageId display);

} // namespace qv::spectan
