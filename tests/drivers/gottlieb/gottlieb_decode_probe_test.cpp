// The Gottlieb board's memory windows from their first address to their last, and the first
// address past each: sprite RAM, the video RAM with its write mirror, the character RAM and the
// palette, at their own addresses and at the mirrors 0xe3800-0xe5803 (which the Three Stooges'
// map has not), and Reactor's windows in its own map; then the laserdisc games' write map. Each
// case writes a value of its own and looks for it where the window keeps it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 packed(const Rgb& c) { return u32(c.red) << 16 | u32(c.green) << 8 | c.blue; }

// The resistor weights of a gun's four bits.
u32 weighted(u8 v) {
    return 0x10u * (v & 1) + 0x21u * (v >> 1 & 1) + 0x46u * (v >> 2 & 1) + 0x88u * (v >> 3 & 1);
}

// A colour's two bytes: red in the odd byte's low nibble, green and blue in the even byte's.
u32 color_of(u8 even, u8 odd) {
    return weighted(odd & 15) << 16 | weighted(even >> 4) << 8 | weighted(even & 15);
}

// Where a case looks for its value: a byte the CPU reads back, a byte of sprite RAM, a colour.
enum class Seen { ram, sprite, color };

struct Case {
    const char* what;
    std::vector<std::pair<u32, u8>> writes;
    Seen seen;
    u32 at;  // the address, the sprite byte or the colour
    u32 expected;
};

u32 seen(BoardRig& board, const Case& c) {
    switch (c.seen) {
    case Seen::ram: return board.read(c.at);
    case Seen::sprite: return spriteram[c.at];
    default: return packed(palette_get_color(c.at));
    }
}

TEST(GottliebDecodeProbe, EachWindowFromItsFirstAddressToItsLast) {
    using enum Seen;
    struct Board {
        const char* game;
        std::vector<Case> cases;
    };
    const Board boards[] = {
        {"qbert",
         {
             {"sprite RAM, first byte", {{0x3000, 0x21}}, sprite, 0, 0x21},
             {"sprite RAM, last byte", {{0x30ff, 0x22}}, sprite, 0xff, 0x22},
             {"past sprite RAM", {{0x3100, 0x23}}, sprite, 0, 0x21},
             {"video RAM, first cell", {{0x3800, 0x31}}, ram, 0x3800, 0x31},
             {"video RAM, last cell", {{0x3bff, 0x32}}, ram, 0x3bff, 0x32},
             {"video RAM's write mirror, first cell", {{0x3c00, 0x33}}, ram, 0x3800, 0x33},
             {"video RAM's write mirror, last cell", {{0x3fff, 0x34}}, ram, 0x3bff, 0x34},
             {"high mirror of the video RAM, first cell", {{0xe3800, 0x35}}, ram, 0x3800, 0x35},
             {"high mirror of the write mirror, last cell", {{0xe3fff, 0x36}}, ram, 0x3bff, 0x36},
             {"character RAM, first byte", {{0x4000, 0x41}}, ram, 0x4000, 0x41},
             {"character RAM, last byte", {{0x4fff, 0x42}}, ram, 0x4fff, 0x42},
             {"high mirror of the character RAM, first byte", {{0xe4000, 0x43}}, ram, 0x4000, 0x43},
             {"high mirror of the character RAM, last byte", {{0xe4fff, 0x44}}, ram, 0x4fff, 0x44},
             {"palette, colour 0",
              {{0x5000, 0x5a}, {0x5001, 0x03}},
              color,
              0,
              color_of(0x5a, 0x03)},
             {"palette, colour 15",
              {{0x501e, 0xa5}, {0x501f, 0x0c}},
              color,
              15,
              color_of(0xa5, 0x0c)},
             {"past the palette", {{0x5020, 0x00}, {0x5021, 0x00}}, color, 0, color_of(0x5a, 0x03)},
             {"high mirror of the palette, colour 0",
              {{0xe5000, 0x18}, {0xe5001, 0x06}},
              color,
              0,
              color_of(0x18, 0x06)},
             {"high mirror of the palette, colour 15",
              {{0xe501e, 0x81}, {0xe501f, 0x09}},
              color,
              15,
              color_of(0x81, 0x09)},
             {"past the high mirror of the palette",
              {{0xe5020, 0x00}, {0xe5021, 0x00}},
              color,
              0,
              color_of(0x18, 0x06)},
         }},
        // The Three Stooges' map has none of the high mirrors.
        {"3stooges",
         {
             {"video RAM, first cell", {{0x3800, 0x31}}, ram, 0x3800, 0x31},
             {"no high mirror of the video RAM", {{0xe3800, 0x35}}, ram, 0x3800, 0x31},
             {"character RAM, first byte", {{0x4000, 0x41}}, ram, 0x4000, 0x41},
             {"no high mirror of the character RAM", {{0xe4000, 0x43}}, ram, 0x4000, 0x41},
             {"palette, colour 0",
              {{0x5000, 0x5a}, {0x5001, 0x03}},
              color,
              0,
              color_of(0x5a, 0x03)},
             {"no high mirror of the palette",
              {{0xe5000, 0x18}, {0xe5001, 0x06}},
              color,
              0,
              color_of(0x5a, 0x03)},
         }},
        // Reactor's own map: sprite RAM at 0x2000, the video RAM at 0x3000 with its write mirror
        // at 0x3400, the palette at 0x6000.
        {"reactor",
         {
             {"sprite RAM, first byte", {{0x2000, 0x21}}, sprite, 0, 0x21},
             {"sprite RAM, last byte", {{0x20ff, 0x22}}, sprite, 0xff, 0x22},
             {"video RAM, first cell", {{0x3000, 0x31}}, ram, 0x3000, 0x31},
             {"video RAM, last cell", {{0x33ff, 0x32}}, ram, 0x33ff, 0x32},
             {"video RAM's write mirror, first cell", {{0x3400, 0x33}}, ram, 0x3000, 0x33},
             {"video RAM's write mirror, last cell", {{0x37ff, 0x34}}, ram, 0x33ff, 0x34},
             {"palette, colour 0",
              {{0x6000, 0x5a}, {0x6001, 0x03}},
              color,
              0,
              color_of(0x5a, 0x03)},
             {"palette, colour 15",
              {{0x601e, 0xa5}, {0x601f, 0x0c}},
              color,
              15,
              color_of(0xa5, 0x0c)},
             {"past the palette", {{0x6020, 0x00}, {0x6021, 0x00}}, color, 0, color_of(0x5a, 0x03)},
         }},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Case& c : b.cases) {
            for (const auto& [address, value] : c.writes) board.write(address, value);
            EXPECT_EQ(seen(board, c), c.expected) << c.what;
        }
    }
}

// The laserdisc games' write map, window by window: as the board's, but 0x05803 takes only the
// background priority (bit 0) and the sprite bank (bit 1), 0x05805 the player's commands and
// 0x05806 the read select, each at its 0xe5800 mirror too; 0x05804 and 0x05807 take nothing. Each
// row starts afresh and reads the status at 0x05807 (or its mirror): frame 1, not ready, the
// audio-data flag set reads 0x18; after a play command (0x34, written twice: digit 5) 0x38; with
// the select at 0 the audio data, 0xff with no disc. The frame's BCD digits read at 0x05805 and
// 0x05806 and their mirrors.
TEST(GottliebDecodeProbe, TheLaserdiscGamesWriteMapWindowByWindow) {
    struct Outputs {
        u8 priority, flip_x, flip_y, sprite_bank;
    };
    struct Row {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        u32 read;  // the status or frame address read after the writes
        u8 expected;
        std::optional<Outputs> outputs = {};
    };
    const Row rows[] = {
        {"the start", {}, 0x5807, 0x18},
        {"a command at 0x05805", {{0x5805, 0x34}, {0x5805, 0x34}}, 0x5807, 0x38},
        {"a command at its mirror", {{0xe5805, 0x34}, {0xe5805, 0x34}}, 0x5807, 0x38},
        {"no command at 0x05804", {{0x5804, 0x34}, {0x5804, 0x34}}, 0x5807, 0x18},
        {"no command at 0xe5804", {{0xe5804, 0x34}, {0xe5804, 0x34}}, 0x5807, 0x18},
        {"no command or select at 0x05807", {{0x5807, 0x34}, {0x5807, 0x34}}, 0x5807, 0x18},
        {"no command or select at 0xe5807", {{0xe5807, 0x34}, {0xe5807, 0x34}}, 0x5807, 0x18},
        {"the select at 0x05806", {{0x5806, 0x00}}, 0x5807, 0xff},
        {"the select at its mirror", {{0xe5806, 0x00}}, 0x5807, 0xff},
        {"the select back to the status", {{0x5806, 0x00}, {0x5806, 0x01}}, 0x5807, 0x18},
        {"the status at the mirror", {{0x5805, 0x34}, {0x5805, 0x34}}, 0xe5807, 0x38},
        {"the frame's low digits", {}, 0x5805, 0x01},
        {"the frame's low digits at the mirror", {}, 0xe5805, 0x01},
        {"the frame's high digits", {}, 0x5806, 0x00},
        {"the outputs: the sprite bank", {{0x5803, 0x02}}, 0x5807, 0x18, Outputs{0, 0, 0, 1}},
        {"the outputs: no flip", {{0x5803, 0x06}}, 0x5807, 0x18, Outputs{0, 0, 0, 1}},
        {"the outputs: the priority", {{0x5803, 0x01}}, 0x5807, 0x18, Outputs{1, 0, 0, 0}},
        {"the outputs at the mirror", {{0xe5803, 0x03}}, 0x5807, 0x18, Outputs{1, 0, 0, 1}},
    };
    for (const char* game : {"mach3", "usvsthem"}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << game << ": " << r.what);
            BoardRig board(game);
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            }
            for (const auto& [address, value] : r.writes) board.write(address, value);
            EXPECT_EQ(board.read(r.read), r.expected);
            if (r.outputs) {
                const std::vector<u8> image = state_image_save();
                const auto entry = [&](int n) {
                    return state_entry<u8>(image, "gottlieb 0 " + std::to_string(n));
                };
                EXPECT_EQ(entry(1), r.outputs->priority) << "the background priority";
                EXPECT_EQ(entry(2), r.outputs->flip_x) << "flip x";
                EXPECT_EQ(entry(3), r.outputs->flip_y) << "flip y";
                EXPECT_EQ(entry(4), r.outputs->sprite_bank) << "the sprite bank";
            }
        }
    }
}

}  // namespace
}  // namespace vesk
