/*
 * Translates radio button ids into channels, and models and channels into the words for window
 * titles and statements. The names come from tables indexed by model number without a check, so a
 * number from outside must pass isModel first.
 */
#include "extensions/colour/chanmix/channels.h"

#include "common/command_table.h"

#include <algorithm>

namespace qv::chanmix {
namespace {

struct ChannelButton {
    int id;
    Channel channel;
};

// Hue and saturation have one button each, which stands for the HSI channel; of HSV only the value
// can be chosen here.
constexpr ChannelButton kChannelButtons[] = {
    {412, {CM_RGB, 0}}, {413, {CM_RGB, 1}}, {414, {CM_RGB, 2}}, {204, {CM_HSI, 0}}, {205, {CM_HSI, 1}},
    {206, {CM_HSI, 2}}, {207, {CM_HSV, 2}}, {208, {CM_YIQ, 0}}, {209, {CM_YIQ, 1}}, {210, {CM_YIQ, 2}},
};

constexpr const char* kModelNames[kModels] = {"RGB", "HSI", "HSV", "YIQ"};

constexpr const char* kChannelNames[kModels][kChannelsPerModel] = {
    {"Red", "Green", "Blue"}, {"Hue", "Sat", "Int"}, {"Hue", "Sat", "Val"}, {"Lum", "Phase", "Quad"}};

} // namespace

std::optional<Channel> channelOfButton(int id)
{
    const auto* found = std::ranges::find(kChannelButtons, id, &ChannelButton::id);
    return found == std::end(kChannelButtons) ? std::nullopt : std::optional(found->channel);
}

bool isModel(int model)
{
    return model >= 0 && model < kModels;
}

const char* modelName(int model)
{
    return kModelNames[model];
}

const char* channelName(Channel channel)
{
    return kChannelNames[channel.model][channel.index];
}

const char* modelConstant(int model)
{
    return constantName(ConstantGroup::ColorModel, static_cast<int16_t>(model));
}

} // namespace qv::chanmix
