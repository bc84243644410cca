// The BIOS board's hold on the game CPU: ports 4 and 5 drive its reset and halt lines, and the
// game CPU waits from every machine reset until the BIOS lets it go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/dac_steps.h"
#include "support/state_entries.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

constexpr int bios_cpu = 0;
constexpr int game_cpu = 1;

// The BIOS Z80 waits in a loop of its own at its reset address, so only the probe writes ports.
RomFiller idle_bios() { return region_with(REGION_TYPE_CPU1, {{0x0000, {0x18, 0xfe}}}); }

struct HoldCase {
    const char* what;
    int reset_port;  // the byte written at port 4, or -1 for none
    int halt_port;   // at port 5
    bool machine_reset;
    bool stopped;
};

const HoldCase hold_cases[] = {
    {"from power-on", -1, -1, false, true},
    {"reset released, halt still held", 1, -1, false, true},
    {"halt released, reset still held", -1, 1, false, true},
    {"both released", 1, 1, false, false},
    {"both released, then a machine reset", 1, 1, true, true},
    {"both released, then reset held again", 0, 1, false, true},
};

TEST(PlayChoice10Probe, TheGameCpuWaitsForTheBiosToReleaseIt) {
    for (const HoldCase& c : hold_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("pc_mtoid", idle_bios());
        board.run_frames(1);
        if (c.reset_port == 0) {
            board.out(4, 1, bios_cpu);
            board.out(5, 1, bios_cpu);
            board.run_frames(1);
        }
        if (c.reset_port >= 0) board.out(4, u8(c.reset_port), bios_cpu);
        if (c.halt_port >= 0) board.out(5, u8(c.halt_port), bios_cpu);
        board.run_frames(1);
        if (c.machine_reset) {
            request_machine_reset();
            board.run_frames(1);
        }
        EXPECT_EQ(cpu_is_suspended(game_cpu, SUSPEND_REASON_RESET | SUSPEND_REASON_HALT),
                  c.stopped);
    }
}

// --- The cartridges' bank controllers, by the address bits each decodes -------------------------

// Each 8 KB bank of the game's program starts with its own number and ends with its number + 0x80.
const RomFiller numbered_program = [](const RomFile& file, std::span<u8> bytes) {
    idle_bios()(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        if (at < 0x10000) continue;
        const u32 bank = (at - 0x10000) >> 13;
        bytes[i] = u8((at & 0x1fff) == 0 ? bank : (at & 0x1fff) == 0x1fff ? bank + 0x80 : 0x55);
    }
};

struct MapperStep {
    u32 address;
    int data;  // the byte written, or -1 to read: `bank` is the 8 KB bank the window then shows
    int bank = 0;
};

struct MapperCase {
    const char* game;
    const char* what;
    std::vector<MapperStep> steps;
};

const MapperCase mapper_cases[] = {
    {"pc_miket",
     "the latch controller's 0xa000-0xafff takes the program bank, 0x9fff and 0xb000 do not",
     {{0x9fff, 3},
      {0x8000, -1, 12},
      {0xa000, 3},
      {0x8000, -1, 3},
      {0x9fff, -1, 3},
      {0xafff, 0x17},
      {0x8000, -1, 7},
      {0xb000, 2},
      {0x8000, -1, 7},
      {0xa000, -1, 13}}},
    {"pc_smb3",
     "the interrupt controller's registers by address bits 0 and 12-14, within the window",
     {{0x8000, -1, 30},
      {0xe000, -1, 31},
      {0x8000, 0x06},
      {0x8001, 0x05},
      {0x8000, -1, 5},
      {0x9fff, -1, 5},
      {0xa000, -1, 31},
      {0xc000, -1, 30},
      {0x9ffe, 0x07},  // offset 0x1ffe: bit
                       // 12 set, no register
      {0x9fff, 0x0b},
      {0xa000, -1, 31},
      {0x8ffe, 0x07},
      {0x8fff, 0x09},
      {0xa000, -1, 9},
      {0xbfff, -1, 9},
      {0x8000, 0x46},
      {0x8000, -1, 30},
      {0xc000, -1, 5},
      {0x8001, 0x2c},
      {0xc000, -1, 12},
      {0xa001, 0x03},
      {0xa000, -1, 9},
      {0xe000, -1, 31}}},
    {"pc_mtoid",
     "the serial controller's register by address bits 13-14, the fifth write loading it",
     {{0x8000, 0x80},
      {0xdfff, 1},
      {0xdfff, 1},
      {0xdfff, 0},
      {0xdfff, 0},
      {0xdfff, 0},
      {0xe000, 1},
      {0xe000, 1},
      {0xe000, 0},
      {0xe000, 0},
      {0x8000, -1, 12},
      {0xffff, 0},
      {0x8000, -1, 6},
      {0xbfff, -1, 7}}},
};

TEST(PlayChoice10Probe, EachBankControllerDecodesItsRegistersByAddress) {
    for (const MapperCase& c : mapper_cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, numbered_program);
        for (const MapperStep& step : c.steps) {
            if (step.data >= 0) {
                board.write(step.address, u8(step.data), game_cpu);
                continue;
            }
            const bool last = (step.address & 0x1fff) == 0x1fff;
            EXPECT_EQ(board.read(step.address, game_cpu), u8(step.bank + (last ? 0x80 : 0)))
                << std::hex << step.address;
        }
    }
}

// The BIOS RAM at 0x8800-0x8fff: its second kilobyte is the first again until port 0x0f turns
// the upper RAM on. Its neighbours keep values of their own: 0x87ff the plain RAM below, 0x9000
// the BIOS video RAM above (written while the screen is blanked, port 0 bit 0 = 0).
TEST(PlayChoice10Probe, TheBiosRamsUpperKilobyteMirrorsTheFirstUntilItIsOn) {
    BoardRig board("pc_tenis", idle_bios());
    board.out(0x00, 0);
    board.write(0x87ff, 0x5a);
    board.write(0x9000, 0xc3);
    board.write(0x8800, 0x11);
    board.write(0x8fff, 0x22);
    EXPECT_EQ(board.read(0x8c00), 0x11);
    EXPECT_EQ(board.read(0x8bff), 0x22);
    board.out(0x0f, 1);
    board.write(0x8c00, 0x33);
    board.write(0x8fff, 0x44);
    EXPECT_EQ(board.read(0x8800), 0x11);
    EXPECT_EQ(board.read(0x8bff), 0x22);
    EXPECT_EQ(board.read(0x8c00), 0x33);
    EXPECT_EQ(board.read(0x8fff), 0x44);
    EXPECT_EQ(board.read(0x87ff), 0x5a);
    EXPECT_EQ(board.read(0x9000), 0xc3);
}

// The game board's 2 KB of work RAM is seen four times below 0x2000, and the sprite DMA takes the
// page that the written byte's low three bits pick.
TEST(PlayChoice10Probe, TheGameRamAndItsMirrorsAreOneRam) {
    BoardRig board("pc_tenis", idle_bios());
    struct Step {
        u32 written;  // the address the byte goes to
        u8 value;
        std::vector<u32> seen;  // every address that reads it back
    };
    const Step steps[] = {
        {0x0000, 0x21, {0x0000, 0x0800, 0x1000, 0x1800}},
        {0x07ff, 0x32, {0x07ff, 0x0fff, 0x17ff, 0x1fff}},
        {0x0800, 0x43, {0x0000, 0x0800, 0x1800}},
        {0x1fff, 0x54, {0x07ff, 0x0fff, 0x1fff}},
        {0x1400, 0x65, {0x0400, 0x0c00, 0x1400, 0x1c00}},
        {0x03ff, 0x76, {0x03ff, 0x0bff, 0x13ff, 0x1bff}},
    };
    for (const Step& step : steps) {
        board.write(step.written, step.value, game_cpu);
        for (const u32 at : step.seen) {
            EXPECT_EQ(board.read(at, game_cpu), step.value)
                << std::hex << step.written << " read at " << at;
        }
    }
    // A page of its own in each of pages 0 and 7: byte i of page p holds p x 16 + i.
    for (const u32 page : {0u, 7u}) {
        for (u32 i = 0; i < 0x100; ++i) board.write(page * 0x100 + i, u8(page * 16 + i), game_cpu);
    }
    struct Dma {
        u8 data;
        u32 page;
    };
    for (const Dma& dma : {Dma{0x07, 7}, Dma{0x08, 0}, Dma{0xff, 7}, Dma{0x00, 0}}) {
        board.write(0x4014, dma.data, game_cpu);
        for (const u32 i : {0x00u, 0x01u, 0x80u, 0xffu}) {
            board.write(0x2003, u8(i), game_cpu);
            EXPECT_EQ(board.read(0x2004, game_cpu), u8(dma.page * 16 + i))
                << "dma " << int(dma.data) << " byte " << i;
        }
    }
}

// --- The BIOS's ports 3 and 6-0x0e --------------------------------------------------------------

// Once a frame the BIOS Z80 takes an NMI while port 8's bit 0 is set; while it is clear, a reset,
// unless port 9's bit 0 is set. Ports 6 and 7, 0x0a (the PPU's reset) and 0x0b-0x0e (the
// cartridge select) touch neither. The program counts its NMIs and its starts.
TEST(PlayChoice10Probe, EachBiosPortFromSixOnTakesOnlyItsOwnFlag) {
    struct Case {
        const char* what;
        std::vector<std::pair<u8, u8>> writes;  // port, byte
        u32 nmis, starts;                       // over three frames
    };
    const Case cases[] = {
        {"nothing written: the watchdog resets it each frame", {}, 0, 3},
        {"port 8 bit 0", {{0x08, 0x01}}, 3, 0},
        {"port 8 without bit 0", {{0x08, 0xfe}}, 0, 3},
        {"port 9 bit 0", {{0x09, 0x01}}, 0, 0},
        {"port 9 without bit 0", {{0x09, 0xfe}}, 0, 3},
        {"ports 8 and 9", {{0x08, 0x01}, {0x09, 0x01}}, 3, 0},
        {"ports 6 and 7", {{0x06, 0xff}, {0x07, 0xff}}, 0, 3},
        {"port 0x0a", {{0x0a, 0xff}}, 0, 3},
        {"ports 0x0b-0x0e", {{0x0b, 0xff}, {0x0c, 0xff}, {0x0d, 0xff}, {0x0e, 0xff}}, 0, 3},
    };
    // ld hl,0x8002; inc (hl): one more start.
    const Z80Counters counters{.stack = 0x8800,
                               .nmi = 0x8000,
                               .irq = 0x8001,
                               .ei = false,
                               .setup = {0x21, 0x02, 0x80, 0x34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("pc_mtoid", counters.program(REGION_TYPE_CPU1));
        board.run_frames(1);
        for (const auto& [port, data] : c.writes) board.out(port, data, bios_cpu);
        board.run_frames(1);
        const Z80Taken before = counters.taken(board, bios_cpu);
        const u8 starts = board.read(0x8002, bios_cpu);
        board.run_frames(3);
        EXPECT_EQ(counters.since(before, board, bios_cpu).nmis, c.nmis);
        EXPECT_EQ(u8(board.read(0x8002, bios_cpu) - starts), c.starts);
    }
}

// Port 3's read clears the game-NMI flag (port 0 bit 3 low) and gives 0; a write there leaves it.
// Port 0x0a's bit 0 resets the picture chip, whose NMI then stays off; without bit 0 it does not.
TEST(PlayChoice10Probe, PortThreeClearsTheGamesNmiAndPortTenResetsThePpu) {
    BoardRig board("pc_rnatk");
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const auto game_nmi_seen = [&] { return (board.in(0x00, bios_cpu) & 0x08) == 0; };
    board.write(0x2000, 0x80, game_cpu);  // the chip's NMI on
    board.run_frames(3);
    EXPECT_TRUE(game_nmi_seen());
    board.out(0x03, 0xff, bios_cpu);
    EXPECT_TRUE(game_nmi_seen()) << "a write to port 3";
    EXPECT_EQ(board.in(0x03, bios_cpu), 0);
    EXPECT_FALSE(game_nmi_seen()) << "after port 3 is read";

    board.out(0x0a, 0xfe, bios_cpu);
    board.run_frames(3);
    EXPECT_TRUE(game_nmi_seen()) << "port 0x0a without bit 0";
    board.in(0x03, bios_cpu);
    board.out(0x0a, 0x01, bios_cpu);
    board.run_frames(3);
    EXPECT_FALSE(game_nmi_seen()) << "the chip reset by port 0x0a";
}

// --- The DAC over the APU's row -----------------------------------------------------------------

// On the console board 0x4011 is the DAC's alone: the APU's row 0x4000-0x4015 does not take it,
// so its register 0x11 reads back as it was, and its neighbours 0x4010 and 0x4012 are the APU's
// and leave the DAC. Each CPU of the dual VS. board reaches its own DAC and APU.
TEST(ConsoleBoardProbe, TheDacTakes0x4011OverTheApuRow) {
    struct Case {
        const char* game;
        int cpu, dac, other_dac;  // other_dac -1: a board with one
    };
    for (const Case& c : {Case{"pc_rnatk", 1, 0, -1}, Case{"suprmrio", 0, 0, -1},
                          Case{"vstennis", 0, 0, 1}, Case{"vstennis", 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.game << " CPU " << c.cpu);
        BoardRig board(c.game, idle_bios());
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        const auto output = [](int dac) {
            return state_entry<i16>(state_image_save(), "DAC " + std::to_string(dac) + " output");
        };
        const i16 own_before = output(c.dac);
        const i16 other_before = c.other_dac >= 0 ? output(c.other_dac) : 0;
        board.write(0x4010, 0x0a, c.cpu);
        board.write(0x4012, 0x5a, c.cpu);
        EXPECT_EQ(output(c.dac), own_before) << "0x4010 and 0x4012 leave the DAC";
        board.write(0x4011, 0xa5, c.cpu);
        EXPECT_NE(output(c.dac), own_before) << "0x4011 moves the DAC";
        if (c.other_dac >= 0) {
            EXPECT_EQ(output(c.other_dac), other_before) << "the other board's DAC";
        }
        EXPECT_EQ(board.read(0x4010, c.cpu), 0x0a);
        EXPECT_EQ(board.read(0x4011, c.cpu), 0x00) << "the APU's register 0x11 untouched";
        EXPECT_EQ(board.read(0x4012, c.cpu), 0x5a);
    }
    // What 0x4011 plays: an unsigned DAC, whose steps rise from 0x00 through 0x80 to 0xff (the
    // APU's direct load, seven bits, would give 0x00 and 0x80 one level).
    BoardRig board("pc_rnatk", idle_bios());
    const std::array<double, 3> steps =
        dac_steps(board, [&](u8 data) { board.write(0x4011, data, game_cpu); });
    EXPECT_LT(steps[0], steps[1]);
    EXPECT_LT(steps[1], steps[2]);
}

}  // namespace
}  // namespace vesk
