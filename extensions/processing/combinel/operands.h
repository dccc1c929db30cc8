// Opens the two images so that their areas pair up.
#pragma once

#include "analysis/vexarz/area.h"
#include "extensions/processing/combinel/record.h"

namespace qv::combinel {

using OwnedInstance = Owned<InstanceId, ARZIMCLOSE>;

/// The pixels that an operation changes.
struct Target {
    OwnedImage copy;        ///< of the area's bounds, when the result is to be a new image
    OwnedInstance instance; ///< on the copy, or else on the source
    RECT rect;              ///< in the source
};

/// A source without an area of its own goes by the second image's.
std::optional<Target> openTarget(const OpsRecord& record);

/// A second image without an area of its own goes by the source's rectangle. Empty on failure.
OwnedInstance openSecond(const OpsRecord& record, const RECT& sourceRect);

} // namespace qv::combinel
