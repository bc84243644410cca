// The Cisco Heat family: a road line that wraps round its row, the zoomed sprites' tile order, the
// input selector of Big Run and the road data that Cisco Heat's sub CPUs read through a window.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int road0_cpu = 1;
constexpr u32 road_ram = 0x080000;  // in the road CPUs' maps
constexpr u32 sprites = 0x0f8000;
constexpr int road0_set = 4, sprite_set = 3;

TEST(CischeatVideo, ARoadLineWrapsRoundItsSixteenElements) {
    BoardRig board("cischeat", graphics_of(0xff));
    const u32 line = road_ram + 8 * 20;
    board.write<u16>(line + 0, 2, road0_cpu);      // elements 32 to 47
    board.write<u16>(line + 2, 0x3c0, road0_cpu);  // scrolled to the last of them
    board.write<u16>(line + 4, 0x503, road0_cpu);  // class 5, colour 3
    EXPECT_EQ(corner_of({.set = road0_set, .code = 47, .color = 3}), pixel(0, 20));
    EXPECT_EQ(corner_of({.set = road0_set, .code = 32, .color = 3}), pixel(64, 20));
}

// At the largest zoom each of a line's elements covers 128 pixels, and a little more.
TEST(CischeatVideo, AZoomedRoadLineSpreadsItsElementsByItsZoom) {
    BoardRig board("f1gpstar", graphics_of(0xff));
    const u32 line = 0x100000 + 8 * 20;
    board.write<u16>(line + 0, 0x0000, road0_cpu);  // class 0, at x 0 once the zoom is taken off
    board.write<u16>(line + 2, 0x03ff, road0_cpu);
    board.write<u16>(line + 4, 0x0300, road0_cpu);  // colour 3
    board.write<u16>(line + 6, 2, road0_cpu);       // elements 32 to 47
    const Rectangle first = corner_of({.set = road0_set, .code = 32, .color = 3});
    const Rectangle second = corner_of({.set = road0_set, .code = 33, .color = 3});
    EXPECT_EQ(first.min_x, 0);
    EXPECT_EQ(second.min_x, 128);
    EXPECT_EQ(second.width(), first.width());
}

// An element is as wide as a zoomed drawing of it: at zoom 99 each steps 12.5 pixels and is drawn
// 13.5 wide, rounded to 14.
TEST(CischeatVideo, AZoomedRoadElementIsAsWideAsAZoomedDrawingOfIt) {
    BoardRig board("f1gpstar", graphics_of(0xff));
    fill_element(road0_set, 47, 1);
    const u32 line = 0x100000 + 8 * 20;
    board.write<u16>(line + 0, 1024 - 100, road0_cpu);  // the first element at x 0
    board.write<u16>(line + 2, 99, road0_cpu);
    board.write<u16>(line + 4, 0x0300, road0_cpu);
    board.write<u16>(line + 6, 2, road0_cpu);  // the last, 47, at 15 x 12.5
    board.draw();
    constexpr u32 pen = 768 + 3 * 16 + 1;
    EXPECT_NE(board.color_at(186, 20), pen);
    EXPECT_EQ(board.color_at(187, 20), pen);
    EXPECT_EQ(board.color_at(200, 20), pen);
    EXPECT_NE(board.color_at(201, 20), pen);
}

void put_sprite(BoardRig& board, std::array<u16, 8> words) {
    for (u32 i = 0; i < words.size(); ++i) board.write<u16>(sprites + 2 * i, words[i]);
}

TEST(CischeatVideo, ASpritesTilesCountAlongItsRowsFromTheFlippedEnd) {
    BoardRig board("cischeat", graphics_of(0xff));
    // Two tiles across at full size (128 eighths), its bottom edge at 60, of class 3.
    put_sprite(board, {0x0001, 128, 128, 40, 60, 0, 0x10, 0x0305});
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x10, .color = 5}), pixel(40, 44));
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x11, .color = 5}), pixel(56, 44));
    put_sprite(board, {0x0001, 0x1000 | 128, 128, 40, 60, 0, 0x10, 0x0305});
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x10, .color = 5}), pixel(71, 44));
    // Seven eighths is no whole pixel: the sprite is not drawn.
    put_sprite(board, {0x0001, 7, 128, 40, 60, 0, 0x10, 0x0305});
    EXPECT_EQ(corner_of({.set = sprite_set, .code = 0x11, .color = 5}), nowhere);
}

TEST(CischeatBoard, BigRunsSecondSelectRegisterStoresOneMore) {
    BoardRig board("bigrun");
    constexpr u32 control = 0x080000;
    board.write<u16>(control + 0x12, 0x1234);  // 0x1235: its low bits choose all ones
    EXPECT_EQ(board.read<u16>(control + 0x10), 0xffff);
    board.write<u16>(control + 0x10, 0x1234);  // 0: the wheel
    EXPECT_EQ(board.read<u16>(control + 0x10), u16(input_port_read(6)));
    // The gear starts high, and reads as 2 over its port.
    EXPECT_EQ(board.read<u16>(control + 0x02), u16(input_port_read(2) + 2));
}

u8 program_byte(size_t at) { return u8(at >> 8 ^ at); }

void numbered_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_CPU2 && region != REGION_TYPE_CPU3) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = program_byte(i);
}

TEST(CischeatBoard, TheRoadCpusReadTheUpperHalvesOfTheirRomsThroughAWindow) {
    BoardRig board("cischeat", numbered_programs);
    const u16 expected = u16(program_byte(0x40002) << 8 | program_byte(0x40003));
    EXPECT_EQ(board.read<u16>(0x200002, 1), expected);
    EXPECT_EQ(board.read<u16>(0x200002, 2), expected);
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    EXPECT_TRUE(std::all_of(program.begin() + 0x40000, program.end(), [](u8 b) { return b == 0; }));
}

// What each board's program reads of its controls: the words of the control block (the wheel
// through the select register's first choice, Big Run's pedal through its last) but the gear, which
// keeps what the shift buttons last chose; or Scud Hammer's three ports.
std::vector<u16> control_reads(BoardRig& board, std::string_view game) {
    if (game == "scudhamm") {
        return {board.read<u16>(0x100008), board.read<u16>(0x100040), board.read<u16>(0x10005c)};
    }
    constexpr u32 control = 0x080000;
    std::vector<u16> values;
    for (const u32 at : {0x00, 0x04, 0x06, 0x2200}) values.push_back(board.read<u16>(control + at));
    for (const u16 select : {0, 3}) {
        board.write<u16>(control + 0x10, select);
        values.push_back(board.read<u16>(control + 0x10));
    }
    return values;
}

std::string button(u32 n, u32 mask) {
    return "type " + std::to_string(IPT_BUTTON1 + n - 1) + " player 1 mask " + std::to_string(mask);
}

// Coins, starts and the wheel reach the program. Of the pedals and shift buttons, the handlers
// read only the shift (below) and Big Run's first pedal.
TEST(CischeatBoard, EveryControlButSomePedalsReachesTheProgram) {
    const std::vector<std::string> shift_and_more = {button(2, 2), button(3, 4), button(4, 8),
                                                     button(5, 16)};
    std::vector<std::string> all_pedals = shift_and_more;
    all_pedals.insert(all_pedals.begin(), button(1, 1));
    for (const auto& [game, unread] :
         {std::pair{"bigrun", shift_and_more}, {"cischeat", all_pedals}, {"scudhamm", {}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_reach<u16>(board, [&] { return control_reads(board, game); }),
                  unread);
    }
}

// Shift up alone selects the high gear, down alone the low one, and both together change nothing.
TEST(CischeatBoard, TheShiftButtonsSetTheGearAsItIsRead) {
    BoardRig board("cischeat");
    const auto gear_word = [&](u16 buttons) {
        for (InputPort& entry : input_port_entries()) {
            const u32 t = input_type(entry.type);
            if (t == IPT_BUTTON3 || t == IPT_BUTTON4)
                entry.default_value = bit(buttons, t - IPT_BUTTON3) ? entry.mask : 0;
        }
        board.run_frames(1);
        return u16(board.read<u16>(0x080002) - input_port_read(2));
    };
    EXPECT_EQ(gear_word(0), 2);  // high from the start
    EXPECT_EQ(gear_word(2), 0);  // down
    EXPECT_EQ(gear_word(3), 0);  // both
    EXPECT_EQ(gear_word(0), 0);
    EXPECT_EQ(gear_word(1), 2);  // up
    EXPECT_EQ(gear_word(3), 2);
}

// F1 Grand Prix Star's port 1 is switches: no coin or start of it is known.
TEST(CischeatBoard, F1GrandPrixStarTakesNoCoinAndIsMarkedNotWorking) {
    const GameRecord* game = find_game_record("f1gpstar");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(ports_take_coin_and_start(*game));
    EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING);
}

}  // namespace
}  // namespace vesk
