// The colour models and their channels, as the dialogs offer them and the statements name them.
#pragma once

#include "common/pixel.h"

#include <optional>

namespace qv::chanmix {

inline constexpr int kChannelsPerModel = 3;
inline constexpr int kModels = 4;

struct Channel {
    ColorModel model;
    int16_t index;
};

/// The radio buttons of the models, in the order of their numbers.
inline constexpr int kFirstSourceButton = 200;
inline constexpr int kFirstDestinationButton = 401;

/// The channel that a radio button chooses, if it is one of theirs.
std::optional<Channel> channelOfButton(int id);

bool isModel(int model);
/// "RGB", "HSI", "HSV" or "YIQ".
const char* modelName(int model);
/// What the statements call a channel, as "Sat" or "Lum".
const char* channelName(Channel channel);
/// Its statement constant, `CM_RGB` and so on.
const char* modelConstant(int model);

} // namespace qv::chanmix
