// The tags under which modules keep values on an image or an instance. A pointer stored under one
// points to memory of its writer, taken from `IMALLOC` wherever another module reads it.
#pragma once

#include <cstdint>

inline constexpr int16_t PROP_ARZ = -1000;          ///< the area of interest
inline constexpr int16_t PROP_SCAL = -950;          ///< the image's spatial calibration
inline constexpr int16_t PROP_SCALINST = -949;      ///< an instance's own spatial calibration
inline constexpr int16_t PROP_ICAL = -948;          ///< the image's intensity calibration
inline constexpr int16_t PROP_ICALINST = -947;      ///< an instance's own intensity calibration
inline constexpr int16_t PROP_ARZPOINTS = -930;     ///< the vertices of the outline being drawn
inline constexpr int16_t PROP_ARZPOINTCOUNT = -929; ///< how many of them there are
inline constexpr int16_t PROP_DISPLAYLUT = -926;    ///< a `DisplayLut*` that shows a gray image in colour
inline constexpr int16_t PROP_VRIMARK = -925;       ///< marks an image made for an outside program
inline constexpr int16_t PROP_MASKOVERLAY = -923;   ///< how the segmentation mask is shown
inline constexpr int16_t PROP_MASKIMAGE = -922;     ///< the segmentation mask
inline constexpr int16_t PROP_FFTDISPLAY = -920;    ///< the record of a spectrum's display image
inline constexpr int16_t PROP_DRAWOBJECTS = -915;   ///< the objects drawn over the image
