// What the probes of the Atari Games video managers share: graphics ROMs built from a board's
// layout, a pen of its own for every pixel of a row, and a check of an element's place, facing
// and pens on the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/rom_module.h"
#include "support/board_rig.h"

namespace vesk::atari_layers {

// A graphics layout as a board gives it: bit offsets of the planes, of the columns and of the
// rows, and the bits of one element. Plane 0 is the pen's most significant bit; bit offset b is
// bit 7 - b % 8 of byte b / 8.
struct Layout {
    std::vector<u32> planes;
    std::vector<u32> x;
    std::vector<u32> y;
    u32 increment;
};

inline std::vector<u32> steps_of(u32 start, u32 count, u32 step) {
    std::vector<u32> list;
    for (u32 i = 0; i < count; ++i) list.push_back(start + i * step);
    return list;
}

inline void put_pen(std::vector<u8>& image, const Layout& layout, u32 element, u32 x, u32 y,
                    u32 pen) {
    const size_t planes = layout.planes.size();
    for (size_t p = 0; p < planes; ++p) {
        const u64 b =
            u64(element) * layout.increment + layout.planes[p] + layout.y[y] + layout.x[x];
        const u8 mask = u8(0x80 >> (b % 8));
        if ((pen >> (planes - 1 - p)) & 1) {
            image[b / 8] |= mask;
        } else {
            image[b / 8] &= u8(~mask);
        }
    }
}

using Pattern = std::function<u32(u32 x, u32 y)>;

// An element of a size drawn with the pattern.
inline void put_element(std::vector<u8>& image, const Layout& layout, u32 element,
                        const Pattern& pen) {
    for (u32 y = 0; y < layout.y.size(); ++y) {
        for (u32 x = 0; x < layout.x.size(); ++x) put_pen(image, layout, element, x, y, pen(x, y));
    }
}

// A region's image as the decoder is to find it, handed to its files by their places; a region
// the board stores inverted is written inverted.
struct RegionImage {
    std::vector<u8> bytes;
    bool inverted = false;
};

inline RomFiller images_of(std::map<int, RegionImage> regions) {
    return [regions = std::move(regions)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const auto found = regions.find(file.region->region);
        if (found == regions.end()) return;
        const RegionImage& image = found->second;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const size_t at = file.entry->offset + i;
            const u8 byte = at < image.bytes.size() ? image.bytes[at] : 0;
            bytes[i] = image.inverted ? u8(~byte) : byte;
        }
    };
}

// Pens 2-15, each pixel of a row its own: pen 1 (a shadow on Gauntlet) and pen 0 left out.
inline u32 sixteen_pens(u32 x, u32 y) { return (x + 3 * y) % 14 + 2; }
// Pens 0-3 for two planes, every neighbour another.
inline u32 four_pens(u32 x, u32 y) { return (x + y) % 4; }

// What the screen shows over an element's place: `first` plus the pen of each pixel, the element
// facing as the flips say.
struct Expected {
    int left, top, width, height;
    bool hflip;
    u32 first;
    Pattern pen;
    bool vflip = false;
};

inline void expect_element(BoardRig& board, const Expected& e, const char* what) {
    int wrong = 0;
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            const u32 sx = u32(e.hflip ? e.width - 1 - x : x);
            const u32 sy = u32(e.vflip ? e.height - 1 - y : y);
            const u32 want = e.first + e.pen(sx, sy);
            const u32 got = board.color_at(e.left + x, e.top + y);
            if (got != want && wrong++ < 4) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " at " << e.left + x << ","
                              << e.top + y << " is " << got << ", not " << want;
            }
        }
    }
}

}  // namespace vesk::atari_layers
