// The TMS34010 boards' ports, handshakes and resets against their descriptions: each DIP bank read
// where its handler reads it, the T-unit's sound status, the Wolf-unit's CMOS lock and I/O map
// (WWF: Wrestlemania's switched one, and what a reset leaves), Revolution X's sound port, the
// Y-unit's auto-erase, and Exterminator's dials and picture.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "audio/mixer.h"
#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/tms34010/tms34010.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 io_registers = 0x18000000;
constexpr u32 display_start = io_registers + 2 * tms34010::DPYSTART;

// The bits of a port that its DIP switches take.
u32 switch_bits(int port) {
    u32 bits = 0;
    int number = -1;
    for (const InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) ++number;
        if (number == port && input_type(row->type) == IPT_DIP_NAME) bits |= row->mask;
    }
    return bits;
}

struct SwitchRow {
    const char* game;
    int port;  // in the game's list, counted from 0
    u32 address;
    int shift = 0;  // where the bank's bit 0 shows in the word read
};

// clang-format off
const SwitchRow switch_rows[] = {
    {"narc",     1, 0x380002},
    {"trog",     1, 0x380002}, {"trog",     3, 0x380006},
    {"strkforc", 3, 0x380006}, {"smashtv",  1, 0x380002},
    {"hiimpact", 3, 0x380006}, {"mkla1",    3, 0x380006},
    {"term2",    3, 0x380006}, {"totcarn",  1, 0x380002},
    {"mk",       3, 0x2c0006}, {"mk2",      3, 0x2c0006}, {"nbajam",   3, 0x2c0006},
    {"mk3",      2, 0x300004}, {"mk3",      2, 0x300014}, {"mk3",      3, 0x300006},
    {"openice",  2, 0x300004}, {"nbahangt", 2, 0x300004}, {"rmpgwt",   2, 0x300004},
    {"wwfmania", 2, 0x300004},
    {"revx",     3, 0x0c18000c}, {"revx",     3, 0x0c18000e},
    {"exterm",   4, 0x290000}, {"exterm",   1, 0x280000, 8},
};
// clang-format on

TEST(UnitPortsProbe, EachSwitchBankIsReadWhereTheHandlerReadsIt) {
    for (const SwitchRow& row : switch_rows) {
        SCOPED_TRACE(std::string(row.game) + " port " + std::to_string(row.port));
        BoardRig board(row.game);
        const u32 bits = switch_bits(row.port);
        ASSERT_NE(bits, 0u) << "holds no switches";
        set_switches(row.port, 0);
        const u32 off = board.read<u16>(row.address);
        set_switches(row.port, 0xffff);
        const u32 on = board.read<u16>(row.address);
        EXPECT_EQ((off ^ on) & 0xffff, (bits << row.shift) & 0xffff);
    }
}

// After each whole-word command the next 128 status reads report busy (0) and the 129th ready;
// a command at the port's first word is not one.
TEST(UnitPortsProbe, TheTunitSoundStatusIsBusyFor128ReadsAfterACommand) {
    BoardRig board("mk");
    EXPECT_EQ(board.read<u16>(0x3a0000), 0xffff);
    board.write<u16>(0x3a0204, 0x1ff);
    EXPECT_EQ(board.read<u16>(0x3a0000), 0xffff);
    board.write<u16>(0x3a0206, 0x1ff);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(board.read<u16>(0x3a0000), 0) << i;
    EXPECT_EQ(board.read<u16>(0x3a0000), 0xffff);
    EXPECT_EQ(board.read<u16>(0x3a0204), 0xffff);  // no DCS board to reply
}

// One CMOS write for each unlock; a write without one is refused.
TEST(UnitPortsProbe, TheWolfUnitCmosTakesOneWriteForEachUnlock) {
    BoardRig board("mk3");
    board.write<u16>(0x280010, 0x1111);
    EXPECT_EQ(board.read<u16>(0x280010), 0);
    board.write<u16>(0x290000, 0);
    board.write<u16>(0x280010, 0x1234);
    board.write<u16>(0x280012, 0x5678);
    EXPECT_EQ(board.read<u16>(0x280010), 0x1234);
    EXPECT_EQ(board.read<u16>(0x280012), 0);
}

// The I/O chip's sixteen offsets read ports 0-3 at m AND 7 below 4, the sound status at 4 and 12,
// and 0xffff elsewhere, repeating through the window; Wrestlemania's switch moves five items, and a
// reset puts them back. Port 2 (the switches) is told apart by a value of its own, port 3 by its
// service switch.
TEST(UnitPortsProbe, TheWolfUnitIoMapAndWrestlemaniasSwitch) {
    BoardRig board("wwfmania");
    set_switches(2, 0x1234 & switch_bits(2));
    set_switches(3, 0);
    const u32 port2 = input_port_read(2);
    const u32 port3 = input_port_read(3);
    const u32 port0 = input_port_read(0);
    const u32 port1 = input_port_read(1);
    ASSERT_NE(port2, port3);
    ASSERT_NE(port3, port0);
    const auto at = [&](int offset) { return u32(board.read<u16>(0x300000 + 2 * u32(offset))); };
    const u32 status = at(4);
    const u32 identity[16] = {port0, port1, port2, port3, status, 0xffff, 0xffff, 0xffff,
                              port0, port1, port2, port3, status, 0xffff, 0xffff, 0xffff};
    for (int m = 0; m < 16; ++m) EXPECT_EQ(at(m), identity[m]) << m;
    EXPECT_EQ(at(12), status);
    // The sixteen offsets repeat through the whole window, to its last word.
    EXPECT_EQ(at(16 + 2), port2);
    EXPECT_EQ(at(0x7ff3), port3);
    EXPECT_EQ(at(0x7fff), 0xffffu);

    board.write<u16>(0x300000, 3);
    u32 switched[16];
    std::copy(std::begin(identity), std::end(identity), switched);
    switched[1] = port0, switched[8] = port1, switched[2] = port2, switched[10] = port3;
    switched[5] = status;
    for (int m = 0; m < 16; ++m) EXPECT_EQ(at(m), switched[m]) << "switched " << m;

    request_machine_reset();
    board.run_frames(1);
    for (int m = 0; m < 16; ++m)
        if (m % 8 != 4) {
            EXPECT_EQ(at(m), identity[m]) << "after reset " << m;
        }
}

// Revolution X's sound port: register 0 reads 0x13; with register 1 at 0x66 the port keeps to
// itself, reading 5 at registers 1 and 5 and holding what is written at register 3.
TEST(UnitPortsProbe, RevolutionXsSoundPortKeepsToItselfInMode0x66) {
    BoardRig board("revx");
    const auto reg = [](u32 n) { return 0x10180000 + 4 * n; };
    EXPECT_EQ(board.read<u16>(reg(0)), 0x13);
    EXPECT_EQ(board.read<u16>(reg(0) + 2), 0);  // odd word offsets
    board.write<u16>(reg(1), 0x66);
    EXPECT_EQ(board.read<u16>(reg(1)), 5);
    EXPECT_EQ(board.read<u16>(reg(5)), 5);
    board.write<u16>(reg(3), 0x1a7);
    EXPECT_EQ(board.read<u16>(reg(3)), 0xa7);
    board.write<u16>(reg(7), 0x2c);
    EXPECT_EQ(board.read<u16>(reg(7)), 0x2c);
}

// The NBA Jam sets' sample banks, spread by the init's thirteen copies of 128 KB in their order
// from the one 1 MB ROM: chunk i of the region (0x20000 bytes) ends up holding the ROM's chunk
// final[i], each copy taking what the copies before it left.
TEST(UnitPortsProbe, NbaJamsSampleBanksAreSpreadInTheirOrder) {
    BoardRig board("nbajam", [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_SOUND1) return patterned_rom(file, bytes);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(0x10 + i / 0x20000);
    });
    int chunk[14] = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1};
    const std::pair<int, int> copies[] = {{3, 13}, {4, 12}, {5, 10}, {6, 8},   {7, 6},
                                          {0, 4},  {2, 0},  {1, 2},  {13, 11}, {13, 9},
                                          {13, 7}, {13, 5}, {13, 1}};
    for (const auto& [from, to] : copies) chunk[to] = chunk[from];
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    ASSERT_EQ(samples.size(), 0x1c0000u);
    for (int i = 0; i < 14; ++i) {
        ASSERT_GE(chunk[i], 0) << i;
        EXPECT_EQ(samples[u32(i) * 0x20000 + 0x777], 0x10 + chunk[i]) << i;
    }
}

// Each game's init narrows the visible area, which the first screen update applies.
TEST(UnitPortsProbe, TheYunitsFirstUpdateNarrowsTheVisibleArea) {
    struct Case {
        const char* game;
        Rectangle area;
    };
    const Case cases[] = {{"narc", {0, 511, 27, 426}},     {"trog", {0, 394, 20, 274}},
                          {"strkforc", {0, 399, 20, 274}}, {"mkla1", {0, 398, 27, 281}},
                          {"term2", {0, 398, 27, 281}},    {"totcarn", {0, 394, 27, 281}}};
    for (const Case& c : cases) {
        BoardRig board(c.game);
        board.draw();
        const Rectangle& v = Machine->visible_area;
        EXPECT_EQ((std::array{v.min_x, v.max_x, v.min_y, v.max_y}),
                  (std::array{c.area.min_x, c.area.max_x, c.area.min_y, c.area.max_y}))
            << c.game;
    }
}

// A loaded state brings back what the control registers chose: the Y-unit's CMOS page, the
// Wolf-unit's graphics bank and the pixel plane, each as the saved run had it.
TEST(UnitPortsProbe, ALoadedStateBringsBackWhatTheControlRegistersChose) {
    {
        BoardRig board("smashtv");
        board.write<u16>(0x3e0000, 0x70);  // page 1, the plane, no erase
        board.write<u16>(0x280000, 0x1111);
        board.write<u16>(0x3e0000, 0x30);
        board.write<u16>(0x280000, 0x2222);
        board.write<u16>(0x3e0000, 0x70);
        const std::vector<u8> saved = state_image_save();
        board.write<u16>(0x3e0000, 0x10);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(board.read<u16>(0x280000), 0x1111);
    }
    {
        BoardRig board("mk3", [](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
            std::fill(bytes.begin(), bytes.end(), u8(file.entry->offset >> 20));  // its number
        });
        board.write<u16>(0x360000, 0x0300);
        const u16 bank3 = board.read<u16>(0x400000);
        board.write<u16>(0x360000, 0x0000);
        const u16 bank0 = board.read<u16>(0x400000);
        board.write<u16>(0x360000, 0x0300);
        const std::vector<u8> saved = state_image_save();
        board.write<u16>(0x360000, 0x0000);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(board.read<u16>(0x400000), bank3);
        EXPECT_EQ(bank3, 24 | 25 << 8);  // the first two ROMs of the seventh block, interleaved
        EXPECT_EQ(bank0, 0 | 1 << 8);
    }
}

// Terminator 2's sound command chooses by its bits 12-13 which gun axis the third port word reads
// (0 the first gun's X in port 2, 1-3 ports 6-8); Revolution X's selector reads the port 4 below
// the value written, 8-13 for the three guns' X and Y in ports 4-9.
TEST(UnitPortsProbe, TheGunAxesAreReadWhereTheirSelectorsSay) {
    {
        BoardRig board("term2");
        const std::pair<int, u16> axes[] = {{2, 0x21}, {6, 0x36}, {7, 0x47}, {8, 0x58}};
        for (const auto& [port, value] : axes) set_analog(port, value);
        ASSERT_EQ(input_port_read(6) & 0xff, 0x36u) << "the rig sets the axis";
        const u16 seen[] = {0x21, 0x36, 0x47, 0x58};
        for (u16 select = 0; select < 4; ++select) {
            board.write<u16>(0x3c0000, u16(select << 12));
            EXPECT_EQ(board.read<u16>(0x380004) & 0xff, seen[select]) << select;
            EXPECT_EQ(board.read<u16>(0x380006), input_port_read(3)) << select;
        }
    }
    {
        BoardRig board("revx");
        for (int port = 4; port <= 9; ++port) set_analog(port, u16(0x10 * port + 3));
        for (u16 select = 8; select <= 13; ++select) {
            board.write<u16>(0x10100000, select);
            EXPECT_EQ(board.read<u16>(0x10100000) & 0xff, 0x10 * (select - 4) + 3) << select;
        }
    }
}

// --- Exterminator -------------------------------------------------------------------------------

// A dial turned right counts up at each read, wrapping from 63 to 0, turned left down, in the high
// byte of its own port (the first beside the service switch); the output latch's bit 0 clears the
// first dial's count as it rises, and only then, bit 1 the second's. The latch's bits 15 and 14
// drive coin counters 0 and 1.
TEST(ExtermProbe, TheDialsCountAtEachReadAndTheLatchClearsThemOnARise) {
    struct Case {
        int player;
        u32 port;
        u16 clear, other;
    };
    for (const Case& c : {Case{1, 0x280000, 1, 2}, Case{2, 0x288000, 2, 1}}) {
        SCOPED_TRACE(c.player);
        BoardRig board("exterm");
        const auto count = [&] { return (board.read<u16>(c.port) >> 8) & 0x3f; };
        const auto other_count = [&] {
            return (board.read<u16>(c.port == 0x280000 ? 0x288000 : 0x280000) >> 8) & 0x3f;
        };
        hold_active_low(IPT_BUTTON4, c.player, true);  // "Aim Right"
        board.run_frames(1);
        const u32 other_before = other_count();
        const u32 first = count();
        for (u32 i = 1; i <= 64; ++i) EXPECT_EQ(count(), (first + i) & 0x3f) << i;
        EXPECT_EQ(other_count(), other_before);  // the other dial stood still
        board.write<u16>(0x2a0000, c.other);     // the other dial's bit leaves this count
        EXPECT_EQ(count(), (first + 65) & 0x3f);
        board.write<u16>(0x2a0000, 0);
        board.write<u16>(0x2a0000, c.clear);
        EXPECT_EQ(count(), 1u);
        board.write<u16>(0x2a0000, c.clear);  // no rise
        EXPECT_EQ(count(), 2u);
        board.write<u16>(0x2a0000, 0);
        board.write<u16>(0x2a0000, c.clear);
        EXPECT_EQ(count(), 1u);
        hold_active_low(IPT_BUTTON4, c.player, false);
        hold_active_low(IPT_BUTTON3, c.player, true);  // "Aim Left"
        board.run_frames(1);
        const u32 left = count();
        EXPECT_EQ(count(), (left - 1) & 0x3f);
        EXPECT_EQ(count(), (left - 2) & 0x3f);
        hold_active_low(IPT_BUTTON3, c.player, false);
    }
    BoardRig board("exterm");
    for (const auto& [value, counter] : {std::pair<u16, int>{0x8000, 0}, {0x4000, 1}}) {
        const u32 counted = coin_counts[counter], other = coin_counts[1 - counter];
        board.write<u16>(0x2a0000, value);
        board.write<u16>(0x2a0000, 0);
        EXPECT_EQ(coin_counts[counter], counted + 1) << value;
        EXPECT_EQ(coin_counts[1 - counter], other) << value;
    }
}

// A master pixel with bit 15 set is palette entry (pixel AND 0xfff), else pen 0x1000 + pixel; over
// lines 40-238 a slave pixel other than 0 from the buffer that bit 11 of the slave's display start
// picks (set: buffer 0, clear: buffer 1) lies on top.
TEST(ExtermProbe, TheMasterAndSlavePixelsMakeThePens) {
    struct Case {
        int x, y;
        u16 master;
        u8 slave0, slave1;
        bool start_bit11;
        u32 pen;
    };
    const Case cases[] = {
        {10, 20, 0x8005, 0, 0, false, 0x005},        {11, 20, 0x0005, 0, 0, false, 0x1005},
        {12, 20, 0x7fff, 0, 0, false, 0x8fff},       {13, 20, 0x9abc, 0, 0, false, 0xabc},
        {14, 50, 0x8005, 0x21, 0x37, false, 0x37},   {15, 50, 0x8005, 0x21, 0x37, true, 0x21},
        {16, 50, 0x0123, 0x21, 0, false, 0x1123},    {17, 30, 0x0123, 0x21, 0x37, false, 0x1123},
        {18, 39, 0x0123, 0x21, 0x37, false, 0x1123}, {19, 238, 0x0123, 0x21, 0x37, false, 0x37},
        {255, 40, 0x8009, 0x21, 0x37, true, 0x21},   {0, 100, 0x8009, 0x21, 0x37, false, 0x37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        BoardRig board("exterm");
        board.write<u16>(io_registers + 2 * tms34010::DPYCTL, 0x8000);  // the display on
        board.write<u16>(display_start, c.start_bit11 ? 0x0800 : 0, 1);
        board.write<u16>(2 * u32(c.y * 256 + c.x), c.master);
        for (int b = 0; b < 2; ++b) {
            const u8 s = b == 0 ? c.slave0 : c.slave1;
            const u32 byte = u32((c.y + 256 * b) * 256 + c.x);
            board.write<u16>(byte & ~1u, u16(c.x & 1 ? s << 8 : s), 1);
        }
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.pen);
        // With the master's video off the whole screen is pen 0.
        board.write<u16>(io_registers + 2 * tms34010::DPYCTL, 0);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), 0u);
    }
}

// The fixed pens: 0x1000 + c has red, green and blue from bits 10-14, 5-9 and 0-4 of c; the
// palette RAM's words make pens 0-0x7ff the same way.
TEST(ExtermProbe, TheFixedPensAndThePaletteWords) {
    BoardRig board("exterm");
    const auto gun = [](u32 v) { return u8((v & 31) << 3 | (v & 31) >> 2); };
    for (const u32 c : {0x0005u, 0x7c00u, 0x03e0u, 0x1234u, 0x7fffu})
        EXPECT_EQ(palette_get_color(0x1000 + c), (Rgb{gun(c >> 10), gun(c >> 5), gun(c)})) << c;
    board.write<u16>(0x300000 + 2 * 0x7ff, 3 << 10 | 9 << 5 | 17);
    EXPECT_EQ(palette_get_color(0x7ff), (Rgb{gun(3), gun(9), gun(17)}));
}

// The DAC's two channels at level 50 in the middle, the YM2151's first output at 50 on the left
// and its second at 50 on the right (the mixer names the side).
TEST(ExtermProbe, TheChipsMixAtTheirLevels) {
    BoardRig board("exterm");
    std::vector<std::pair<std::string, int>> channels;
    for (int channel = 0; channel < 16; ++channel) {
        const char* name = mixer_get_channel_name(channel);
        if (name != nullptr && *name != 0)
            channels.emplace_back(name, mixer_get_default_channel_level(channel));
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"DAC #0", 50}, {"DAC #1", 50}, {"YM2151 #0 Ch1 (Lt)", 50}, {"YM2151 #0 Ch2 (Rt)", 50}};
    EXPECT_EQ(channels, expected);
}

// --- The Y-unit's auto-erase --------------------------------------------------------------------

void yunit_fill(BoardRig& board, int x, int y, u16 width, u16 bank, u16 colour) {
    const u16 regs[] = {0, 0, 0, 0, u16(x), u16(y), width, 1, bank, colour};
    for (u32 reg = 1; reg < std::size(regs); ++reg) board.write<u16>(0x350000 + 2 * reg, regs[reg]);
    board.write<u16>(0x350000, 0x800c);
}

// With auto-erase on (control bit 4 clear) the frame's end copies row 510 over every displayed
// line; off, nothing is erased. Narc turns it off at each frame's end.
TEST(YunitProbe, AutoEraseCopiesRow510OverTheDisplayedLines) {
    struct Case {
        const char* game;
        u16 control;
        bool erased_first, erased_second;
    };
    const Case cases[] = {
        {"smashtv", 0x20, true, true},
        {"smashtv", 0x30, false, false},
        {"narc", 0x20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.control));
        BoardRig board(c.game);
        board.write<u16>(display_start, u16(~0u));  // row 0 first
        yunit_fill(board, 0, 510, 394, 0x03, 0x33);
        board.write<u16>(0x3e0000, 0x30);
        board.draw();
        yunit_fill(board, 0, 5, 11, 0x01, 0x11);
        board.write<u16>(0x3e0000, c.control);
        board.run_frames(1);
        // The plane stays selected: the values of pixels 4 and 5 of row 5.
        const auto row5 = [&] { return board.read<u16>(5 * 512 + 4); };
        EXPECT_EQ(row5(), c.erased_first ? 0x3333 : 0x1111);
        yunit_fill(board, 0, 5, 11, 0x01, 0x11);
        board.run_frames(1);
        EXPECT_EQ(row5(), c.erased_second ? 0x3333 : 0x1111);
    }
}

}  // namespace
}  // namespace vesk
