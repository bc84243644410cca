// Where red, green and blue lie in a host pixel.
#pragma once

#include <bit>

#include "host/window.h"

namespace vesk {

class PixelLayout {
public:
    constexpr PixelLayout(const HostPixelFormat& format = HOST_RGB888)
        : red_(format.red_mask), green_(format.green_mask), blue_(format.blue_mask) {}

    // Each component has 8 bits, and loses those that its field has no room for.
    constexpr u32 pack(u8 red, u8 green, u8 blue) const {
        return red_.place(red) | green_.place(green) | blue_.place(blue);
    }

    constexpr bool operator==(const PixelLayout&) const = default;

private:
    struct Field {
        constexpr explicit Field(u32 mask)
            : right_shift(8 - std::popcount(mask)), left_shift(std::countr_zero(mask)) {}

        constexpr u32 place(u32 component) const { return component >> right_shift << left_shift; }
        constexpr bool operator==(const Field&) const = default;

        int right_shift;
        int left_shift;
    };

    Field red_;
    Field green_;
    Field blue_;
};

}  // namespace vesk
