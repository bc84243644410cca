// The WEC Le Mans 24 and Hot Chase handlers that choose by bits of their data or offset: the
// selected input (by bits 5-6 of the select byte, taken from the low byte only), the gear that the
// shifter's two positions set and the others keep, the shared RAM's first and last words as each
// CPU reaches them, the sound CPU's multiplier at its two bytes, the control byte's hold on the sub
// CPU and its falling bit 0's interrupt, Hot Chase's K007232 registers at their offsets XOR 1 and
// its sound control's volume registers.
#include <gtest/gtest.h>

#include <array>
#include <optional>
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

// A sub CPU program that logs each interrupt it takes: its level, a word at a time, from 0x060000
// of its RAM, which both boards have.
std::vector<u8> sub_program() {
    std::vector<u8> bytes(0x600, 0);
    const auto put = [&](size_t at, std::initializer_list<u16> words) {
        for (const u16 word : words) {
            bytes[at++] = u8(word >> 8);
            bytes[at++] = u8(word);
        }
    };
    put(0x000, {0x0006, 0x1000, 0x0000, 0x0400});
    // lea $060000,a0; move #$2000,sr; bra *
    put(0x400, {0x41f9, 0x0006, 0x0000, 0x46fc, 0x2000, 0x60fe});
    for (u16 level = 1; level < 8; ++level) {
        put(0x60 + 4 * level, {0x0000, u16(0x500 + 0x10 * level)});
        put(0x500 + 0x10 * level, {0x30fc, level, 0x4e73});  // move.w #level,(a0)+; rte
    }
    return bytes;
}

// Bit 0 of the control byte at 0x140005 going from set to clear gives the sub CPU IRQ 4, and
// nothing else does: a rising bit 0, a byte that keeps it set, a write of the high byte alone at
// 0x140004, a write at 0x140007 past the port. A sub CPU held in reset takes none: its reset,
// when bit 1 lets it go, starts it with no interrupt pending.
TEST(KonamiRacingHandlers, TheControlBytesFallingBit0InterruptsTheSubCpu) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;  // after 0x02 has let the sub CPU run
        std::vector<u16> taken;
    };
    const Case cases[] = {
        {"falling", {{0x140005, 0x03}, {0x140005, 0x02}}, {4}},
        {"falling with bit 6 rising", {{0x140005, 0x03}, {0x140005, 0x42}}, {4}},
        {"falling twice",
         {{0x140005, 0x03}, {0x140005, 0x02}, {0x140005, 0x07}, {0x140005, 0x06}},
         {4, 4}},
        {"rising", {{0x140005, 0x03}}, {}},
        {"kept set", {{0x140005, 0x03}, {0x140005, 0x07}}, {}},
        {"high byte alone", {{0x140005, 0x03}, {0x140004, 0x02}}, {}},
        {"past the port", {{0x140005, 0x03}, {0x140007, 0x02}}, {}},
        // A falling bit 0 in the write that puts the sub CPU in reset, or while it is held there:
        // the sub CPU, released, starts afresh from its reset with no interrupt left over.
        {"falling with bit 1", {{0x140005, 0x03}, {0x140005, 0x00}, {0x140005, 0x02}}, {}},
        {"falling in reset", {{0x140005, 0x01}, {0x140005, 0x00}, {0x140005, 0x02}}, {}},
    };
    for (const char* game : {"wecleman", "hotchase"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game) + " " + c.what);
            BoardRig board(game, region_with(REGION_TYPE_CPU2, {{0, sub_program()}}));
            board.write(0x140005, 0x02);
            board.run_frames(1);
            for (const auto& [address, data] : c.writes) {
                board.write(address, data);
                board.run_frames(1);
            }
            std::vector<u16> taken;
            for (u32 at = 0x060000; at < 0x060010; at += 2) {
                const u16 level = board.read<u16>(at, 1);
                if (level != 0) taken.push_back(level);
            }
            EXPECT_EQ(taken, c.taken);
        }
    }
}

// Hot Chase's sound control at 0x4000-0x4007: registers 0-5 are channels A and B of chips 0, 1
// and 2 in turn, each nibble of the byte a volume times 0x11 (the high nibble the first); 6 and 7
// bank the samples and leave every volume as it was, as does 0x4008 past the registers.
TEST(KonamiRacingHandlers, HotChasesSoundControlSetsEachChannelsVolumesFromItsRegister) {
    struct Case {
        u32 address;
        u8 data;
        std::optional<std::pair<int, char>> channel;  // the chip and channel it sets
        std::array<u8, 2> volume;
    };
    const Case cases[] = {
        {0x4000, 0x3c, {{0, 'A'}}, {0x33, 0xcc}},
        {0x4001, 0x5a, {{0, 'B'}}, {0x55, 0xaa}},
        {0x4002, 0x1e, {{1, 'A'}}, {0x11, 0xee}},
        {0x4003, 0x87, {{1, 'B'}}, {0x88, 0x77}},
        {0x4004, 0x2d, {{2, 'A'}}, {0x22, 0xdd}},
        {0x4005, 0xf0, {{2, 'B'}}, {0xff, 0x00}},
        {0x4006, 0x1e, {}, {}},
        {0x4007, 0x05, {}, {}},
        {0x4008, 0x69, {}, {}},
    };
    const auto entry = [](int chip, char channel) {
        return "K007232 " + std::to_string(chip) + " " + channel + ".volume";
    };
    const auto volumes = [&]() {
        const std::vector<u8> image = state_image_save();
        std::vector<std::array<u8, 2>> all;
        for (const int chip : {0, 1, 2}) {
            for (const char channel : {'A', 'B'}) {
                all.push_back(state_entry<std::array<u8, 2>>(image, entry(chip, channel)));
            }
        }
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + " = " + std::to_string(c.data));
        BoardRig board("hotchase");
        std::vector<std::array<u8, 2>> expected = volumes();
        if (c.channel)
            expected[size_t(2 * c.channel->first + (c.channel->second - 'A'))] = c.volume;
        board.write(c.address, c.data, 2);
        EXPECT_EQ(volumes(), expected);
    }
}

}  // namespace
}  // namespace vesk
