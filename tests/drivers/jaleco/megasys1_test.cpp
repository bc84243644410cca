// Mega System 1: the tiles of each layer mode, sprites and the object blocks that list them, the
// draw order worked out from the priority PROM, the input microcontroller, Peek-a-Boo!'s
// sample banks, and the controls that each board type's program reads.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The MS1-A map.
constexpr u32 control = 0x084000, objects = 0x08e000, layer0 = 0x090000, layer2 = 0x098000;
constexpr u32 sprite_table = 0x0f8000;
constexpr u32 active_layers = control + 0x000, layer0_mode = control + 0x204;
constexpr u32 layer2_mode = control + 0x00c;
constexpr int sprite_set = 3;

// Everything clear (pen 15) but what a test fills.
const RomFiller clear_graphics = graphics_of(0xff);

void put_sprite(BoardRig& board, u32 number, u16 attributes, u16 x, u16 y, u16 code) {
    const u32 at = sprite_table + 16 * number;
    board.write<u16>(at + 8, attributes);
    board.write<u16>(at + 10, x);
    board.write<u16>(at + 12, y);
    board.write<u16>(at + 14, code);
}

void list_sprite(BoardRig& board, u32 block, u32 entry, u16 number) {
    board.write<u16>(objects + block * 0x800 + entry * 8, number);
}

TEST(Megasys1Video, SixteenPixelTilesAreFourElementsDownThenAcross) {
    BoardRig board("tshingen", clear_graphics);  // its draw order puts layer 0 at the back
    board.write<u16>(active_layers, 0x000f);
    board.write<u16>(layer0_mode, 0x0000);
    board.write<u16>(layer0 + 2 * 1, 0x3005);  // the tile below the top left one: y 16
    EXPECT_EQ(corner_of({.set = 0, .code = 5 * 4 + 0, .color = 3}), pixel(0, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 5 * 4 + 1, .color = 3}), pixel(0, 24));
    EXPECT_EQ(corner_of({.set = 0, .code = 5 * 4 + 2, .color = 3}), pixel(8, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 5 * 4 + 3, .color = 3}), pixel(8, 24));
}

TEST(Megasys1Video, EightPixelTilesRunDownEachColumnOfAPage) {
    BoardRig board("tshingen", clear_graphics);
    board.write<u16>(active_layers, 0x000f);
    board.write<u16>(layer0_mode, 0x0010);
    board.write<u16>(layer0 + 2 * (32 + 2), 0x2007);  // column 1, row 2
    EXPECT_EQ(corner_of({.set = 0, .code = 7, .color = 2}), pixel(8, 16));
    // The next page lies to the right: scrolled by 256, its first column shows at x 0.
    board.write<u16>(layer0 + 2 * (1024 + 3), 0x2009);
    board.write<u16>(control + 0x200, 256);
    EXPECT_EQ(corner_of({.set = 0, .code = 9, .color = 2}), pixel(0, 24));
}

TEST(Megasys1Video, ASpriteShowsOnlyFromTheObjectBlockItsFlipsName) {
    BoardRig board("tshingen", clear_graphics);
    board.write<u16>(active_layers, 0x000f);
    // Flipped in x, so block 1; x 0x1f8 is -8, and the flipped corner lands at 7.
    put_sprite(board, 5, 0x0040 | 2, 0x1f8, 0x40, 0x123);
    list_sprite(board, 0, 0, 5);
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x123, .color = 2}), nowhere);
    list_sprite(board, 1, 0, 5);
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x123, .color = 2}), pixel(7, 0x40));
    // The object entry's offsets add to the sprite's place and code.
    board.write<u16>(objects + 0x800 + 2, 0x20);
    board.write<u16>(objects + 0x800 + 6, 1);
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x124, .color = 2}), pixel(7 + 0x20, 0x40));
}

// A PROM in which the sprites are in front of everything, then layers 2, 1 and 0.
void sprites_in_front(const RomFile& file, std::span<u8> bytes) {
    clear_graphics(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 opaque = (i / 2) % 16;
        bytes[i] = opaque & 8 ? 3 : opaque & 4 ? 2 : opaque & 2 ? 1 : 0;
    }
}

// One that names layer 0 in front once it has been placed: an order it cannot give.
void names_a_placed_layer(const RomFile& file, std::span<u8> bytes) {
    clear_graphics(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = ((i / 2) % 16) & 1 ? 0 : 4;
}

void sprite_over_layer2(BoardRig& board) {
    board.write<u16>(active_layers, 0x000f);
    board.write<u16>(layer2_mode, 0x0010);
    fill_element(2, 4, 1);
    board.write<u16>(layer2 + 2 * 2, 0x1004);  // column 0, row 2: (0, 16)
    fill_element(sprite_set, 0x10, 6);
    put_sprite(board, 0, 0x0000, 0, 16, 0x10);
    list_sprite(board, 0, 0, 0);
    board.draw();
}

TEST(Megasys1Video, TheDrawOrderComesFromThePriorityProm) {
    constexpr u32 sprite_pen = 768 + 6, layer2_pen = 512 + 16 + 1;
    {
        BoardRig board("p47", sprites_in_front);
        sprite_over_layer2(board);
        EXPECT_EQ(board.color_at(2, 18), sprite_pen);
    }
    // Without a usable PROM the order is layer 0, sprites, layer 1, sprites, layer 2.
    BoardRig fallback("p47", names_a_placed_layer);
    sprite_over_layer2(fallback);
    EXPECT_EQ(fallback.color_at(2, 18), layer2_pen);
}

TEST(Megasys1Board, TheMicrocontrollerAnswersItsFiveCommands) {
    BoardRig board("edf");
    constexpr u32 select = 0x0e0000;
    board.write<u16>(select, 0x21);
    EXPECT_EQ(board.read<u16>(select), u16(input_port_read(1)));
    board.write<u16>(select, 0x22);
    EXPECT_EQ(board.read<u16>(select), u16(input_port_read(2) << 8 | (input_port_read(3) & 0xff)));
    board.write<u16>(select, 0x99);
    EXPECT_EQ(board.read<u16>(select), 0x0006);
}

// Soldam's window on the sprite table holds only its first 1024 words.
TEST(Megasys1Board, SoldamsSpriteTableWindowTakesItsFirstHalfOnly) {
    BoardRig board("soldamj");
    constexpr u32 window = 0x08c000;
    board.write<u16>(window + 2 * 5, 0x1234);
    EXPECT_EQ(board.read<u16>(sprite_table + 2 * 5), 0x1234);
    board.write<u16>(sprite_table + 2 * 1024, 0x5555);
    board.write<u16>(window + 2 * 1024, 0x1234);
    EXPECT_EQ(board.read<u16>(window + 2 * 1024), 0x5555);
}

TEST(Megasys1Board, PeekabooCopiesASampleBankIntoItsWindow) {
    BoardRig board("peekaboo");
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    samples[0x40000] = 0x10;                // bank 0
    samples[0x40000 + 3 * 0x20000] = 0x13;  // bank 3
    samples[0x20000] = 0x55;
    constexpr u32 mcu = 0x100000;
    board.write<u16>(mcu, 0x90);  // bank 0, already in the window: nothing is copied
    EXPECT_EQ(samples[0x20000], 0x55);
    board.write<u16>(mcu, 0x93);
    EXPECT_EQ(samples[0x20000], 0x13);
    board.write<u16>(mcu, 0x97);  // there is no bank 7: it is bank 0
    EXPECT_EQ(samples[0x20000], 0x10);
    board.write<u16>(mcu, 0x51);
    EXPECT_EQ(board.read<u16>(mcu), u16(input_port_read(1)));
}

// The main CPU's map decodes 20 address lines (21 on type C), and repeats above them: on types A
// and C the short absolute addresses from 0x8000 on, which the CPU extends to 0xff8000 on, reach
// the work RAM at the top of the map.
TEST(Megasys1Board, TheMainMapDecodesTwentyAddressLines) {
    for (const auto& [game, mirror, work_ram] : {std::tuple{"p47", 0xff8000u, 0x0f8000u},
                                                 {"lomakai", 0xff8000u, 0x0f8000u},
                                                 {"edf", 0xf78000u, 0x078000u},
                                                 {"64street", 0xff8000u, 0x1f8000u}}) {
        BoardRig board(game);
        board.write<u16>(mirror, 0x1234);
        EXPECT_EQ(board.read<u16>(work_ram), 0x1234) << game;
    }
}

// What the program reads of its controls: the four words of the type A map (types Z and A), the
// five answers of the microcontroller to their commands (types B and C), or type D's system word
// and its microcontroller's two answers.
struct ControlReads {
    const char* game;
    u32 select;                  // the microcontroller's port, or 0
    std::array<u16, 5> codes{};  // the commands that choose each word
};

std::vector<u16> control_reads(BoardRig& board, const ControlReads& wiring) {
    std::vector<u16> values;
    if (wiring.select == 0) {
        for (u32 at = 0x080000; at <= 0x080006; at += 2) values.push_back(board.read<u16>(at));
    } else if (wiring.select == 0x100000) {
        values.push_back(board.read<u16>(0x0f0000));
        for (const u16 code : {0x51, 0x52}) {
            board.write<u16>(wiring.select, code);
            values.push_back(board.read<u16>(wiring.select));
        }
    } else {
        for (const u16 code : wiring.codes) {
            board.write<u16>(wiring.select, code);
            values.push_back(board.read<u16>(wiring.select));
        }
    }
    return values;
}

// Every coin, start, stick and button of each board type changes what its program reads.
TEST(Megasys1Board, EveryControlReachesTheProgram) {
    for (const ControlReads& wiring : {
             ControlReads{"lomakai", 0},
             ControlReads{"p47", 0},
             ControlReads{"edf", 0x0e0000, {0x20, 0x21, 0x22, 0x23, 0x24}},
             ControlReads{"avspirit", 0x0e0000, {0x37, 0x35, 0x36, 0x33, 0x34}},
             ControlReads{"64street", 0x0d8000, {0x57, 0x53, 0x54, 0x55, 0x56}},
             ControlReads{"bigstrik", 0x0d8000, {0x58, 0x54, 0x55, 0x56, 0x57}},
             ControlReads{"chimerab", 0x0d8000, {0x56, 0x52, 0x53, 0x54, 0x55}},
             ControlReads{"peekaboo", 0x100000},
         }) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_reach<u16>(board, [&] { return control_reads(board, wiring); }),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
