// What the program's writes fill on the B, Z, H, World Grand Prix, Slap Shot, multi-monitor and
// 68EC020 boards, after a state load: the blocks and layers the control words choose, the
// sprite half, the chips' scrolls and flips, and the colours the palette words make.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/noise.h"
#include "support/board_rig.h"
#include "support/state_pictures.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

std::function<void()> words(BoardRig& b, std::vector<std::pair<u32, u16>> writes) {
    return [&b, writes] {
        for (const auto& [address, value] : writes) b.write<u16>(address, value);
    };
}

std::function<void()> dwords(BoardRig& b, std::vector<std::pair<u32, u32>> writes) {
    return [&b, writes] {
        for (const auto& [address, value] : writes) b.write<u32>(address, value);
    };
}

// `count` words from `address` on, each of its own: tiles whose colours make the picture differ
// wherever a layer is moved or switched. (Each patterned tile marks its first pixels only, which a
// text layer's marks hide unless the layer lies off the 8-pixel grid.)
std::function<void()> distinct(BoardRig& b, u32 address, u32 count, std::function<void()> then) {
    return [&b, address, count, then] {
        for (u32 n = 0; n < count; ++n) b.write<u16>(address + 2 * n, u16(0x101 + 37 * n));
        then();
    };
}

// The first colours, as the palette holds them.
std::vector<u32> colours() {
    std::vector<u32> seen;
    for (u32 n = 0; n < 64; ++n) {
        const Rgb c = palette_get_color(n);
        seen.push_back(u32(c.red) << 16 | u32(c.green) << 8 | c.blue);
    }
    return seen;
}

struct LoadCase {
    const char* game;
    std::function<std::function<void()>(BoardRig&)> saved, after;
    bool palette = false;  // what is seen: the colours, or else the picture
};

const LoadCase load_cases[] = {
    // The B system: the fg layer's blocks from control word 0.
    {"nastar",
     [](BoardRig& b) {
         return distinct(b, 0x400000 + 2 * 0x2000, 0x2000,
                         words(b, {{0x418000 + 2 * 7, 0x2000}, {0x418000, 0x3200}, {0x413800, 3}}));
     },
     [](BoardRig& b) {
         return words(b, {{0x418000, 0x5400}});
     }},
    // S.C.I.: the sprite half from the frame register.
    {"sci",
     [](BoardRig& b) {
         return words(b, {{0xc00000, 63 << 9 | 60},
                          {0xc00002, 3 << 7 | 63},
                          {0xc00004, 100},
                          {0xc00006, 1},
                          {0xc08000, 0x0100}});
     },
     [](BoardRig& b) {
         return words(b, {{0xc08000, 0x0000}});
     }},
    // Syvalion: the TC0080VCO's flip.
    {"syvalion",
     [](BoardRig& b) {
         return words(b, {{0x400000 + 2 * 0x10400, 0x0c00}});
     },
     [](BoardRig& b) {
         return words(b, {{0x400000 + 2 * 0x10400, 0x0000}});
     }},
    // World Grand Prix: a PIV layer's y scroll and line step.
    {"wgp",
     [](BoardRig& b) {
         return distinct(b, 0x502000 + 2 * 0x8000, 0x1000,
                         words(b, {{0x520000 + 2 * 3, 0x0043}, {0x520000 + 2 * 8, 0x7f}}));
     },
     [](BoardRig& b) {
         return words(b, {{0x520000 + 2 * 3, 0x0000}, {0x520000 + 2 * 8, 0}});
     }},
    // The Ninja Warriors: the second chip's x scroll.
    {"ninjaw",
     [](BoardRig& b) {
         return words(b, {{0x2e0000, 0x0013}});
     },
     [](BoardRig& b) {
         return words(b, {{0x2e0000, 0x0105}});
     }},
    // The palettes of word pairs and of dwords.
    {"slapshot",
     [](BoardRig& b) {
         return words(b, {{0x900000 + 4 * 5, 0x0012}, {0x900000 + 4 * 5 + 2, 0x3456}});
     },
     [](BoardRig& b) {
         return words(b, {{0x900000 + 4 * 5, 0x0098}, {0x900000 + 4 * 5 + 2, 0x7654}});
     },
     true},
    {"gunbustr",
     [](BoardRig& b) {
         return dwords(b, {{0x900000 + 4 * 3, 0x7c1f0421}});
     },
     [](BoardRig& b) {
         return dwords(b, {{0x900000 + 4 * 3, 0x03e07fff}});
     },
     true},
    {"superchs",
     [](BoardRig& b) {
         return dwords(b, {{0x280000 + 4 * 7, 0x00123456}});
     },
     [](BoardRig& b) {
         return dwords(b, {{0x280000 + 4 * 7, 0x00654321}});
     },
     true},
};

TEST(TaitoStateProbe, ALoadShowsWhatTheSavedWritesFilled) {
    for (const LoadCase& c : load_cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        expect_a_load_to_show_the_saved_writes(board, c.saved(board), c.after(board),
                                               c.palette ? colours : draw_picture);
    }
}

// A machine reset in the middle of a run: the tilemap chips' RAM full of noise (their tiles and
// the fonts they decode from it), the boards' resets keeping it as it is, so the picture after the
// reset is the one before: no decoded character, dirty mark or layer the reset leaves behind.
TEST(TaitoStateProbe, AResetKeepsWhatTheChipsDrewFromTheirRam) {
    const struct {
        const char* game;
        std::vector<std::pair<u32, u32>> ranges;  // filled with noise, from and past the end
    } boards[] = {
        {"liquidk", {{0x800000, 0x808000}}},   // TC0100SCN: bg0, text and font
        {"deadconx", {{0x400000, 0x410000}}},  // TC0480SCP: four backgrounds, text and font
        {"syvalion", {{0x400000, 0x402000}}},  // TC0080VCO: chain RAM 0 (font) and text
        {"nastar", {{0x400000, 0x410000}}},    // B system: its layers
        {"rastan", {{0xc00000, 0xc10000}}},    // PC080SN
    };
    for (const auto& board : boards) {
        expect_reset_keeps_the_picture({board.game,
                                        [&](BoardRig& b) {
                                            Noise noise(0x5e7);
                                            for (const auto& [from, to] : board.ranges) {
                                                for (u32 at = from; at < to; at += 2)
                                                    b.write<u16>(at, u16(noise.next()));
                                            }
                                        },
                                        [](BoardRig&) {}});
    }
}

}  // namespace
}  // namespace vesk
