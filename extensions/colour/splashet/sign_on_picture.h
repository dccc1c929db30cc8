// The picture that the host shows while it starts.
#pragma once

#include <cstdint>
#include <string>

namespace qv::splashet {

inline constexpr int kSignOnWidth = 469;
inline constexpr int kSignOnHeight = 148;

/// The picture as a packed DIB: header, 256 colours, then its rows coded in 8-bit runs.
std::string packedSignOn();

} // namespace qv::splashet
