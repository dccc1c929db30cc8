// The conversions to another pixel type, and the statements that record them.
#pragma once

#include "extensions/colour/convert/options.h"

namespace qv::convert {

enum class Target { Bilevel, Gray, Palette, Rgb, Duplicate, Gray12, Float };

/// The new image, or a negative status.
ImageId converted(Target target, const Instance& source, const ConversionOptions& options,
                  const ProgressBlock* progress);

/// With the options that `convert` was given.
std::string statementOf(Target target, const ConversionOptions& options);

} // namespace qv::convert
