// The error diffusion by which colour is brought down to a few levels a channel.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace qv {

struct Quantised {
    int level;
    int error;
};

/// Brings a sum to one of a few levels.
class Quantiser {
public:
    struct Level {
        uint8_t lowestSum;
        uint8_t value;
    };

    /// The levels ascend from the sum 0.
    constexpr Quantiser(std::initializer_list<Level> levels)
    {
        uint8_t number = 0;
        for (const Level level : levels) {
            std::fill(numbers_.begin() + level.lowestSum, numbers_.end(), number++);
            std::fill(values_.begin() + level.lowestSum, values_.end(), level.value);
        }
    }

    /// A sum above 255 has an error that counts from 256.
    constexpr Quantised operator()(int sum) const
    {
        const int inRange = std::clamp(sum, 0, 255);
        return {numbers_[inRange], sum - (sum > 255 ? 256 : values_[inRange])};
    }

private:
    std::array<uint8_t, 256> numbers_{};
    std::array<uint8_t, 256> values_{};
};

/// One channel's walk along one line. A pixel takes a quarter of the errors of its left neighbour and of
/// the three pixels above it.
class ChannelDiffusion {
public:
    /// The size of the row that carries a channel's errors from line to line. It starts zeroed.
    static constexpr size_t rowBytes(size_t width) { return (width + 2) * sizeof(int16_t); }

    /// The row need not be aligned.
    explicit ChannelDiffusion(uint8_t* errorRow) : errors_(errorRow) {}

    /// The level of the next pixel.
    template <class Quantise>
    int next(int value, const Quantise& quantise)
    {
        const int around = errorAt(0) + errorAt(1) + errorAt(2) + carry_;
        std::memcpy(errors_, &carry_, sizeof(carry_));
        errors_ += sizeof(carry_);

        const Quantised result = quantise((around >> 2) + value);
        carry_ = static_cast<int16_t>(result.error);
        return result.level;
    }

private:
    int errorAt(size_t ahead) const
    {
        int16_t error = 0;
        std::memcpy(&error, errors_ + ahead * sizeof(error), sizeof(error));
        return error;
    }

    uint8_t* errors_;
    int16_t carry_ = 0;
};

} // namespace qv
