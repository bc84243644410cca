// The WEC Le Mans 24 and Hot Chase handlers that choose by bits of their data or offset: the
// selected input (by bits 5-6 of the select byte, taken from the low byte only), the gear that the
// shifter's two positions set and the others keep, the shared RAM's first and last words as each
// CPU reaches them, the sound CPU's multiplier at its two bytes, the control byte's hold on the sub
// CPU, and Hot Chase's K007232 registers at their offsets XOR 1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int buttons_port = 4, wheel_port = 5;

// Bits 5-6 of the select byte: 0 the accelerator (port 4 bit 0) in bit 7, 2 the wheel, 1 and 3
// all ones; bit 7 and bits 0-4 choose nothing.
TEST(KonamiRacingHandlers, TheSelectByteGivesTheInputItsBits5And6Name) {
    struct Case {
        u32 address;  // 0x140003 the low byte, 0x140002 the high byte alone
        u8 select;
        u16 buttons;
        u16 read;
    };
    const Case cases[] = {
        {0x140003, 0x00, 0x0001, 0x0080},
        {0x140003, 0x1f, 0x0001, 0x0080},
        {0x140003, 0x00, 0x000e, 0x0000},
        {0x140003, 0x20, 0x0001, 0xffff},
        {0x140003, 0x3f, 0x0001, 0xffff},
        {0x140003, 0x40, 0x0001, 0x005a},
        {0x140003, 0x5f, 0x0001, 0x005a},
        {0x140003, 0x60, 0x0001, 0xffff},
        {0x140003, 0x7f, 0x0001, 0xffff},
        {0x140003, 0x80, 0x0001, 0x0080},
        {0x140003, 0xc0, 0x0001, 0x005a},
        // A write of the high byte alone leaves the select at 0x40 from before.
        {0x140002, 0x00, 0x0001, 0x005a},
    };
    for (const char* game : {"wecleman", "hotchase"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game) + " select " + std::to_string(c.select) + " at " +
                         std::to_string(c.address));
            BoardRig board(game);
            set_port(buttons_port, c.buttons);
            set_port(wheel_port, 0x5a);
            board.write(0x140003, 0x40);
            board.write(c.address, c.select);
            EXPECT_EQ(board.read<u16>(0x140020), c.read);
        }
    }
}

// The shifter (port 4 bits 2-3) at 1 or 2 sets the gear in bit 5 of 0x140010; at 0 or 3 the gear
// stays. WEC Le Mans 24 takes 1 as low (0) and 2 as high (0x20), Hot Chase the other way.
TEST(KonamiRacingHandlers, TheShifterSetsTheGearAndItsOtherPlacesKeepIt) {
    const std::vector<u16> shifter = {1, 0, 2, 0, 3, 1, 3, 2};
    const std::vector<u16> wecleman = {0x00, 0x00, 0x20, 0x20, 0x20, 0x00, 0x00, 0x20};
    const std::vector<u16> hotchase = {0x20, 0x20, 0x00, 0x00, 0x00, 0x20, 0x20, 0x00};
    for (const auto& [game, gears] : {std::pair{"wecleman", wecleman}, {"hotchase", hotchase}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        std::vector<u16> read;
        for (const u16 place : shifter) {
            set_port(buttons_port, u16(place << 2));
            read.push_back(board.read<u16>(0x140010) & 0x20);
        }
        EXPECT_EQ(read, gears);
    }
}

// The shared 16 KB: the main CPU's first and last word are the sub CPU's, both ways, each with a
// value of its own; the words just outside the main CPU's window reach neither.
TEST(KonamiRacingHandlers, TheSharedRamsFirstAndLastWordsAreBothCpus) {
    struct Case {
        const char* game;
        u32 main, sub;  // the windows' first bytes
    };
    for (const Case& c :
         {Case{"wecleman", 0x124000, 0x070000}, Case{"hotchase", 0x120000, 0x040000}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.main, 0x1357);
        board.write<u16>(c.main + 0x3ffe, 0x2468);
        board.write<u16>(c.sub + 2, 0x9abc, 1);
        board.write<u16>(c.sub + 0x3ffc, 0xdef0, 1);
        board.write<u16>(c.main - 2, 0x5555);
        board.write<u16>(c.main + 0x4000, 0xaaaa);
        EXPECT_EQ(board.read<u16>(c.sub, 1), 0x1357);
        EXPECT_EQ(board.read<u16>(c.sub + 0x3ffe, 1), 0x2468);
        EXPECT_EQ(board.read<u16>(c.main + 2), 0x9abc);
        EXPECT_EQ(board.read<u16>(c.main + 0x3ffc), 0xdef0);
    }
}

// The multiplier's two bytes at 0x9000 and 0x9001; 0x9002 is not one of them. The product's low
// byte reads back at 0x9000.
TEST(KonamiRacingHandlers, TheMultiplierTakesItsTwoBytesAndGivesTheProductsLowByte) {
    BoardRig board("wecleman");
    board.write(0x9000, 0x13, 2);
    board.write(0x9001, 0x2d, 2);
    board.write(0x9002, 0x01, 2);
    EXPECT_EQ(board.read(0x9000, 2), 0x57);  // 0x13 x 0x2d = 0x357
    board.write(0x9001, 0xff, 2);
    EXPECT_EQ(board.read(0x9000, 2), 0xed);  // 0x13 x 0xff = 0x12ed
}

// The control byte at 0x140005: bit 1 clear holds the sub CPU in reset and set lets it run; the
// byte is kept (bit 6 the picture's enable); a write of the high byte alone changes nothing.
TEST(KonamiRacingHandlers, TheControlBytesBit1HoldsTheSubCpuAndTheByteIsKept) {
    struct Case {
        u32 address;
        u8 data;
        bool released;
        u16 kept;
    };
    const Case cases[] = {{0x140005, 0x02, true, 0x02},
                          {0x140005, 0xfd, false, 0xfd},
                          {0x140005, 0x42, true, 0x42},
                          {0x140004, 0x02, false, 0x00}};
    for (const char* game : {"wecleman", "hotchase"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game) + " " + std::to_string(c.address) + " = " +
                         std::to_string(c.data));
            BoardRig board(game);
            board.write(c.address, c.data);
            board.run_frames(1);
            EXPECT_EQ(!cpu_is_suspended(1, SUSPEND_REASON_RESET), c.released);
            EXPECT_EQ(state_entry<u16>(state_image_save(), "wecleman 0 irqctrl"), c.kept);
        }
    }
}

// Hot Chase's three K007232s at 0x1000, 0x2000 and 0x3000 on the sound CPU, each register at its
// offset XOR 1: offsets 0 and 1 channel A's pitch high and low, 2, 3 and 5 its start's middle,
// low and high bytes, 6 and 7 channel B's pitch low and high, 0x0c the loop bits.
TEST(KonamiRacingHandlers, HotChasesK007232sTakeEachRegisterAtItsOffsetXor1) {
    for (const u32 chip : {0u, 1u, 2u}) {
        SCOPED_TRACE(chip);
        BoardRig board("hotchase");
        const u32 base = 0x1000 * (chip + 1);
        const std::pair<u32, u8> writes[] = {{0x0, 0x35}, {0x1, 0x12}, {0x2, 0xab}, {0x3, 0xcd},
                                             {0x5, 0x01}, {0x6, 0x01}, {0x7, 0x9e}, {0xc, 0x02}};
        for (const auto& [offset, data] : writes) board.write(base + offset, data, 2);
        const std::vector<u8> image = state_image_save();
        const std::string k007232 = "K007232 " + std::to_string(chip) + " ";
        EXPECT_EQ(state_entry<u32>(image, k007232 + "A.pitch"), 0x112u);
        EXPECT_EQ(state_entry<u32>(image, k007232 + "A.start"), 0x1abcdu);
        EXPECT_EQ(state_entry<u32>(image, k007232 + "B.pitch"), 0x19eu);
        EXPECT_FALSE(state_entry<bool>(image, k007232 + "A.loops"));
        EXPECT_TRUE(state_entry<bool>(image, k007232 + "B.loops"));
    }
}

}  // namespace
}  // namespace vesk
