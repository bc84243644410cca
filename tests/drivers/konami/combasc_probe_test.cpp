// Combat School's own video logic: the tile banks before the program first writes the video bank
// register, the row scrolls, the text rows that the scroll RAM enables, the edge columns that
// register 3 blanks, the second circuit's sprite colours; and the bootleg's layers, scrolls and
// sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/redraw_probe.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u8>>;

Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr u32 bank_select = 0x0410;
constexpr u32 cell = 4 * 32 + 2;  // column 2, row 4: (16, 32)

// A tile of the selected circuit's layer: its attribute, and its code 0x400 on.
Writes tile(u8 attribute, u8 code = 0x33, u32 at = cell) {
    return {{0x2000 + at, attribute}, {0x2400 + at, code}};
}

struct Case {
    const char* game;
    const char* what;
    Writes writes;
    int set;
    u32 code, color;
    Rectangle corner;
};

void expect_corners(std::span<const Case> cases, u8 graphics) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.what);
        BoardRig board(c.game, graphics_of(graphics));
        for (const auto& [address, data] : c.writes) board.write(address, data);
        EXPECT_EQ(corner_of({.set = c.set, .code = c.code, .color = c.color}), c.corner);
    }
}

TEST(CombatSchoolProbe, TheCircuitsLayersTextAndSpritesLandWhereTheirRegistersSay) {
    const Writes text_on = {{0x0001, 0x08}, {0x0020 + 0x20 + 4, 1}};
    const Writes text_tile = {{0x2800 + cell, 0x05}, {0x2c00 + cell, 0x33}};
    const Case cases[] = {
        // The video bank register is -1 until written: nibble 15 gives attributes with bit 7, 4
        // or 5 bank 4 (15 - 1), and bit 7 adds 1.
        {"combasc", "circuit 0 before the video bank is written", tile(0x81), 0, 0x3933, 17,
         pixel(16, 32)},
        {"combasc", "circuit 1 before it is written", Writes{{bank_select, 0x40}} + tile(0x91), 1,
         0x3b33, 17 + 64, pixel(16, 32)},
        {"combasc", "an attribute without bits 7, 4 and 5 in bank 0", tile(0x41), 0, 0x33, 17,
         pixel(16, 32)},
        // Register 1: bit 0 is bit 8 of the x scroll; with bit 1 each row takes its scroll RAM
        // byte instead.
        {"combasc", "scrolled 8, bit 8 round the 256-pixel map",
         Writes{{0x0000, 0x08}, {0x0001, 0x01}} + tile(0x01, 0x33, 4 * 32 + 1), 0, 0x33, 17,
         pixel(0, 32)},
        {"combasc", "its row scrolled",
         Writes{{0x0000, 0x40}, {0x0001, 0x02}, {0x0020 + 4, 8}} + tile(0x01), 0, 0x33, 17,
         pixel(8, 32)},
        {"combasc", "text", text_on + text_tile, 0, 0x33, 21, pixel(16, 32)},
        {"combasc", "text in a row not enabled", Writes{{0x0001, 0x08}} + text_tile, 0, 0x33, 21,
         nowhere},
        {"combasc", "text without register 1's bit 3", Writes{{0x0020 + 0x20 + 4, 1}} + text_tile,
         0, 0x33, 21, nowhere},
        // Register 3's bit 6 blanks the 8 columns at each edge.
        {"combasc", "a tile under the left edge", Writes{{0x0003, 0x40}} + tile(0x01, 0x33, 4 * 32),
         0, 0x33, 17, nowhere},
        {"combasc", "a tile beside it", Writes{{0x0003, 0x40}} + tile(0x01, 0x33, 4 * 32 + 1), 0,
         0x33, 17, pixel(8, 32)},
        // Circuit 1's sprites take colours 96 on with its register 6's bit 4.
        {"combasc", "circuit 1's sprite in its upper colours",
         Writes{{bank_select, 0x40},
                {0x0006, 0x10},
                {0x3000, 0x11},
                {0x3001, 0x20},
                {0x3002, 100},
                {0x3003, 120},
                {0x3004, 0x06},
                {0x0003, 0x08}},
         1, 0x44, 96 + 2, pixel(120, 100)},
    };
    expect_corners(cases, 0x00);
}

// The bootleg: the I/O page behind bank 31 holds the scrolls (rows from 0x40 and 0x60, plus 5 and
// 3; y at 0x00 and 0x20); the tiles take palette 1 (circuit 1's 5) in bank 0, or past bank 27, or
// with attribute bit 6, else palette 3 (7); the text is its code byte alone in set 1. Its sprites
// are 8-byte entries from the top of the page's sprites down: the code's bits 1 and 2 exchanged,
// y 242 - byte 1, x byte 2 (bit 8 in byte 3's bit 0) - 71, pen 15 clear. Its graphics are
// inverted as it starts: ROMs of all ones give tiles of pen 0.
TEST(CombatSchoolProbe, TheBootlegsLayersAndSpritesLandWhereItsWordsSay) {
    const Writes io_page = {{0x0500, 0x1f}};
    // Code 0x603 (bits 8-9 from byte 4, bit 10 from byte 3's bit 6), colour 3, at x 0x110 - 71.
    const Writes sprite = {
        {0x33f8, 0x05}, {0x33f9, 142}, {0x33fa, 0x10}, {0x33fb, 0x41}, {0x33fc, 0x32}};
    const Case cases[] = {
        {"combascb", "circuit 0, bank 0", tile(0x01), 0, 0x33, 16, pixel(11, 32)},
        // The video bank register at 0xc00 of the page: nibble 2 is bank 4, and bit 7 adds 1.
        {"combascb", "circuit 0, bank 5, palette 3",
         io_page + Writes{{0x4c00, 0x22}, {0x0500, 0x00}} + tile(0x80), 0, 0x533, 48,
         pixel(11, 32)},
        {"combascb", "circuit 1, scrolled",
         io_page + Writes{{0x4060 + 4, 8}, {0x4020, 8}, {0x0500, 0x40}} + tile(0x01), 1, 0x33, 80,
         pixel(5, 24)},
        {"combascb", "the text", Writes{{0x2800 + cell, 0x05}, {0x2c00 + cell, 0x33}}, 1, 0x33, 16,
         pixel(16, 32)},
        {"combascb", "a sprite", sprite, 2, 0x603, 3, pixel(0x110 - 71, 100)},
        {"combascb", "a sprite flipped", sprite + Writes{{0x33fb, 0x51}}, 2, 0x603, 3,
         pixel(0x110 - 71 + 15, 100)},
        {"combascb", "circuit 1's sprite", Writes{{0x0500, 0x40}} + sprite, 3, 0x603, 3,
         pixel(0x110 - 71, 100)},
    };
    expect_corners(cases, 0xff);
}

// The reset clears both circuits' pages and the I/O RAM: where a tile showed, the cleared page's
// tile 0 shows after it, on each layer, though the program has written nothing since. The text
// rows are enabled again after the reset, which cleared their enables with the rest of the I/O RAM.
TEST(CombatSchoolProbe, AResetClearsEveryLayerItsPagesHeld) {
    const auto writes = [](Writes list) {
        return [list = std::move(list)](BoardRig& board) {
            for (const auto& [address, data] : list) board.write(address, data);
        };
    };
    const auto reset_then = [](Writes list) {
        return [list = std::move(list)](BoardRig& board) {
            request_machine_reset();
            board.run_frames(1);
            for (const auto& [address, data] : list) board.write(address, data);
        };
    };
    const Writes text_on = {{0x0001, 0x08}, {0x0020 + 0x20 + 4, 1}};
    const Writes text_tile = {{0x2800 + cell, 0x05}, {0x2c00 + cell, 0x33}};
    // The bootleg inverts its graphics: ROMs of all ones leave every other element clear.
    const Redraw redraws[] = {
        {"circuit 0's layer",
         "combasc",
         0,
         writes(tile(0x41)),
         reset_then({}),
         {.code = 0x33, .color = 17},
         {.code = 0, .color = 16},
         {16, 32},
         {16, 32}},
        {"circuit 1's layer",
         "combasc",
         1,
         writes(Writes{{bank_select, 0x40}} + tile(0x91)),
         reset_then({}),
         {.code = 0x3b33, .color = 17 + 64},
         {.code = 0, .color = 16 + 64},
         {16, 32},
         {16, 32}},
        {"the text",
         "combasc",
         0,
         writes(text_on + text_tile),
         reset_then(text_on),
         {.code = 0x33, .color = 21},
         {.code = 0, .color = 16},
         {16, 32},
         {16, 32}},
        {"the bootleg's circuit 0",
         "combascb",
         0,
         writes(tile(0x01)),
         reset_then({}),
         {.code = 0x33, .color = 16},
         {.code = 0, .color = 16},
         {11, 32},
         {11, 32},
         true,
         graphics_of(0xff)},
        {"the bootleg's text",
         "combascb",
         1,
         writes(text_tile),
         reset_then({}),
         {.code = 0x33, .color = 16},
         {.code = 0, .color = 16},
         {16, 32},
         {16, 32},
         true,
         graphics_of(0xff)},
    };
    expect_redraws(redraws);
}

}  // namespace
}  // namespace vesk
