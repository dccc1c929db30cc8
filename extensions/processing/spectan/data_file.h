// FFT data files: the spectrum's width and height in elements as two little-endian words, then its rows as
// they are stored. The length of a row tells the form and the type of the elements.
#pragma once

#include "common/image.h"

namespace qv::spectan {

/// Why something did not work, as a phrase for the user; nothing when it did.
using Complaint = std::optional<std::string>;

/// After a failure any file of that name is as it was.
Complaint writeDataFile(ImageId spectrum, std::string_view path);

struct LoadedSpectrum {
    OwnedImage image;
    Complaint complaint;
};

/// The image has the file's type of element, whichever build of the FFT library is installed.
LoadedSpectrum readDataFile(std::string_view path);

} // namespace qv::spectan
