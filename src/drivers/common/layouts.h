// Graphics layouts from runs of bit offsets.
//
//     constexpr GraphicsLayout sprite_layout{
//         .width = 16, .height = 16, .total = REGION_FRACTION(1, 2), .planes = 2,
//         .plane_offset = {0, REGION_FRACTION(1, 2)},
//         .x_offset = steps(0, 8) + steps(64, 8),
//         .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
//         .element_increment = 256};
#pragma once

#include <algorithm>
#include <initializer_list>

#include "core/graphics_layout.h"

namespace vesk {

inline constexpr u32 WHOLE_REGION = REGION_FRACTION(1, 1);

class BitOffsets {
public:
    constexpr BitOffsets(std::initializer_list<u32> offsets) {
        for (const u32 offset : offsets) values_[count_++] = offset;
    }

    // These offsets and then the others.
    constexpr BitOffsets operator+(const BitOffsets& others) const {
        BitOffsets both = *this;
        for (size_t i = 0; i < others.count_; ++i) both.values_[both.count_++] = others.values_[i];
        return both;
    }

    // The whole run so many times, each `step` further on than the one before.
    constexpr BitOffsets repeated(int times, int step) const {
        BitOffsets all{};
        for (int time = 0; time < times; ++time) {
            for (size_t i = 0; i < count_; ++i) {
                all.values_[all.count_++] = values_[i] + time * step;
            }
        }
        return all;
    }

    constexpr operator std::array<u32, MAX_GFX_SIZE>() const { return values_; }

private:
    std::array<u32, MAX_GFX_SIZE> values_{};
    size_t count_ = 0;
};

// `count` offsets from `first` on. The step may be negative.
constexpr BitOffsets steps(u32 first, int count, int step = 1) {
    return BitOffsets{first}.repeated(count, step);
}

// Which end of a region holds the plane of the pens' most significant bit.
enum class TopPlane { first, last };

// Each plane is an equal share of the region. An element is 8 x 8 with a byte for each row, or
// 16 x 16 and made of four such cells: top left, top right, bottom left, bottom right.
constexpr GraphicsLayout planar_layout(u16 size, u16 planes, TopPlane top = TopPlane::first) {
    GraphicsLayout layout{.width = size,
                          .height = size,
                          .total = REGION_FRACTION(1, planes),
                          .planes = planes,
                          .x_offset = steps(0, 8).repeated(size / 8, 64),
                          .y_offset = steps(0, 8, 8).repeated(size / 8, 128),
                          .element_increment = u16(size * size)};
    for (u32 plane = 0; plane < planes; ++plane) {
        const u32 share = top == TopPlane::first ? plane : planes - 1 - plane;
        layout.plane_offset[plane] = REGION_FRACTION(share, planes);
    }
    return layout;
}

// The same layout with the pixels of each row in the other order, for ROMs that store them right
// to left.
constexpr GraphicsLayout mirrored(GraphicsLayout layout) {
    std::reverse(layout.x_offset.begin(), layout.x_offset.begin() + layout.width);
    return layout;
}

// Which half of a byte is the left one of its two pixels.
enum class LeftNibble { high, low };

// Four bits a pixel, row after row, through the whole region.
constexpr GraphicsLayout nibble_layout(u16 width, u16 height, LeftNibble left) {
    const BitOffsets pair = left == LeftNibble::high ? BitOffsets{0, 4} : BitOffsets{4, 0};
    return {.width = width,
            .height = height,
            .total = WHOLE_REGION,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = pair.repeated(width / 2, 8),
            .y_offset = steps(0, height, width * 4),
            .element_increment = u16(width * height * 4)};
}

// Four bits a pixel, the left pixel of each byte in its high half, through the whole region: a
// 16 x 16 element is its left 8 x 16 half and then its right, and a 32 x 32 one four such: top
// left, bottom left, top right, bottom right.
constexpr GraphicsLayout halves_nibble_layout(u16 size) {
    BitOffsets x = steps(0, 8, 4) + steps(512, 8, 4);
    BitOffsets y = steps(0, 16, 32);
    u32 quarter_bits = 1024;
    for (u16 side = 16; side < size; side *= 2) {
        x = x.repeated(2, int(2 * quarter_bits));
        y = y.repeated(2, int(quarter_bits));
        quarter_bits *= 4;
    }
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = x,
            .y_offset = y,
            .element_increment = u16(quarter_bits)};
}

// The same elements, in another number or another share of the region.
constexpr GraphicsLayout with_total(GraphicsLayout layout, u32 total) {
    layout.total = total;
    return layout;
}

}  // namespace vesk
