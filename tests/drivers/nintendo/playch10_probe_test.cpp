// The BIOS board's hold on the game CPU: ports 4 and 5 drive its reset and halt lines, and the
// game CPU waits from every machine reset until the BIOS lets it go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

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

}  // namespace
}  // namespace vesk
