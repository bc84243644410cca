// Graphics layouts probed pixel by pixel: an element drawn on the screen against the pens its
// layout's bit offsets give, worked out by hand from the same ROM bytes.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {

// A byte for each place of a region that repeats in no short period, so that every plane, row
// and pixel reads bits of its own.
inline u8 scrambled(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

// Graphics regions (and `cpu_from` on of the program's) scrambled; the PROMs as the rig has them,
// but with `proms` written over them.
inline RomFiller scrambled_graphics(u32 cpu_from = ~0u,
                                    std::vector<std::pair<u32, u8>> proms = {}) {
    return [cpu_from, proms](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            if ((region >= REGION_TYPE_GFX1 && region <= REGION_TYPE_GFX8) ||
                (region == REGION_TYPE_CPU1 && at >= cpu_from)) {
                bytes[i] = scrambled(at);
            }
            if (region != REGION_TYPE_PROMS) continue;
            for (const auto& [place, value] : proms) {
                if (place == at) bytes[i] = value;
            }
        }
    };
}

// A stretch of a region's bytes, from its start.
struct Stretch {
    int region;
    u32 from, count;
};

// As `scrambled_graphics`, but with these stretches cleared: the elements that would otherwise lie
// over the one probed, drawn where it is.
inline RomFiller scrambled_graphics_clearing(std::vector<Stretch> cleared) {
    return [cleared = std::move(cleared)](const RomFile& file, std::span<u8> bytes) {
        scrambled_graphics()(file, bytes);
        for (const Stretch& s : cleared) {
            if (s.region != file.region->region) continue;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 at = file.entry->offset + i;
                if (at >= s.from && at < s.from + s.count) bytes[i] = 0;
            }
        }
    };
}

// A layout as its description gives it: bit offsets from the element's start, plane 0 the pen's
// highest bit, and bit b of the data bit 7 - b mod 8 of byte b / 8.
struct Words {
    std::vector<u32> planes;
    std::vector<u32> xs;
    std::vector<u32> ys;
    u32 increment;
    u32 region_from = 0;                    // where the element data starts
    u8 (*region_byte)(u32 at) = scrambled;  // what the region holds there once loaded
};

inline u32 pen_by_hand(const Words& w, u32 code, int x, int y) {
    u32 pen = 0;
    for (const u32 plane : w.planes) {
        const u32 at = code * w.increment + plane + w.ys[y] + w.xs[x];
        pen = pen << 1 | (w.region_byte(w.region_from + at / 8) >> (7 - at % 8) & 1);
    }
    return pen;
}

inline std::vector<u32> run(u32 from, u32 count, u32 step = 1) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(from + i * step);
    return v;
}
inline std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Compares the element drawn with its top left at (left, top), unflipped, against the layout.
// Pixels whose colour is transparent (`transparent` is a pen, or with `by_color` a colour, which
// with a palette is its pen) show what lies beneath and are not compared.
inline void expect_drawn(const BoardRig& board, int set, u32 code, u32 color, int left, int top,
                         const Words& w, int transparent = -1, bool by_color = false) {
    const GraphicsElement* gfx = Machine->gfx[set];
    int wrong = 0;
    for (int y = 0; y < int(w.ys.size()); ++y) {
        for (int x = 0; x < int(w.xs.size()); ++x) {
            const u32 pen = pen_by_hand(w, code, x, y);
            const u32 expected = gfx->colortable[color * gfx->pens_per_color + pen];
            if (transparent >= 0 && (by_color ? expected : pen) == u32(transparent)) continue;
            const u32 seen = board.color_at(left + x, top + y);
            if (seen != expected && wrong++ < 4) {
                ADD_FAILURE() << "set " << set << " code " << code << " pixel (" << x << ", " << y
                              << "): pen " << pen << " should show " << expected << ", shows "
                              << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "set " << set << " code " << code;
}

}  // namespace vesk
