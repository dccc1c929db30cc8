// The texts that the batch conversion shows.
#pragma once

namespace qv::filemill {

inline constexpr const char* kConverting = "Converting ";
inline constexpr const char* kTo = " to ";
// The only text here with a placeholder: it has to be formatted with exactly one string, whereas
// the others can be shown as they stand.
inline constexpr const char* kReplaceExisting = "Replace existing %s?";
inline constexpr const char* kUserCancel = "User cancel. Continue with next file?";
inline constexpr const char* kCannotOpenSource = "Could not open source file.";
inline constexpr const char* kCannotOpenDestination = "Could not open desination file.";
inline constexpr const char* kNoMemory = "Not enough memory for conversion";
inline constexpr const char* kUnknownError = "Unknown error in conversion";
inline constexpr const char* kCannotConvertClass = "Cannot convert RGBA nor RGB Planar files.";
// The test that converts a file onto itself expects this wording letter for letter, so both change
// together.
inline constexpr const char* kSameDirectories = "Source and destination directories cannot be the same.";

} // namespace qv::filemill
