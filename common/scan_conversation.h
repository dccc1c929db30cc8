// The conversation in which the scan extension hands the TWAIN program the settings of one acquisition and
// receives the image: its names and its three blocks, read and written field by field, little-endian.
#pragma once

#include "common/twain.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace qv::scan {

inline constexpr const char* kApplicationName = "VLX TWAIN Scan App";
inline constexpr const char* kTopicName = "VLX TWAIN Scanning";
inline constexpr const char* kRequestItem = "VLX TWAIN Information";
inline constexpr const char* kImageItem = "VLX TWAIN Image";
inline constexpr const char* kRequestFormat = "VLX Info Format";
inline constexpr const char* kImageFormat = "VLX Image Format";

inline constexpr size_t kRequestBytes = 574;
inline constexpr size_t kImageBytes = 6;
inline constexpr size_t kAdviseBytes = 4;
inline constexpr size_t kPathField = 128;

/// The settings of one acquisition, poked by the client.
struct ScanRequest {
    uint16_t flags = 0;
    uint16_t format = 0;
    TW_IDENTITY application;
    TW_IDENTITY source; ///< an empty product name stands for the default source
    int16_t useCalibration = 0;
    std::string programDirectory; ///< ends with a backslash
    std::string profilePath;
};

/// False, writing nothing, when a path does not fit its field with its terminating zero.
bool encodeRequest(const ScanRequest& request, std::span<std::byte, kRequestBytes> block);
/// Empty for a block that is short or whose texts do not end within their fields.
std::optional<ScanRequest> decodeRequest(std::span<const std::byte> block);

/// The image handed back: -1 when there is none.
struct ScanImage {
    uint16_t flags = 0;
    uint16_t format = 0;
    int16_t image = -1;
};

void encodeImage(const ScanImage& image, std::span<std::byte, kImageBytes> block);
std::optional<ScanImage> decodeImage(std::span<const std::byte> block);

/// The advise options: flags, then the format.
void encodeAdvise(uint16_t flags, uint16_t format, std::span<std::byte, kAdviseBytes> block);

void encodeIdentity(const TW_IDENTITY& identity, std::span<std::byte, sizeof(TW_IDENTITY)> block);
TW_IDENTITY decodeIdentity(std::span<const std::byte, sizeof(TW_IDENTITY)> block);

} // namespace qv::scan
