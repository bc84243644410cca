// The windows through which the second CPU of UPL's Ninjakun, Raiders5 and XX Mission boards sees
// the first one's memory, from their first address to their last: each byte written through one
// CPU with a value of its own and read back through the other at the place the map gives, the
// halves that Ninjakun's and XX Mission's windows swap among them, and the first address past
// each window reaching nothing of it. The one-CPU boards' memories side by side, each from its
// first byte to its last, the first byte of the next reaching nothing of it.
#include <gtest/gtest.h>

#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/ram_windows.h"

namespace vesk {
namespace {

const CpuWindowCase cases[] = {
    // Ninjakun: the sub CPU's 0xe000-0xe7ff is the main CPU's work RAM at offset XOR 0x400, and
    // its 0xd000-0xd7ff the sprite RAM.
    {"ninjakun",
     {{1, 0xe000, 0x11},
      {1, 0xe3ff, 0x12},
      {1, 0xe400, 0x13},
      {1, 0xe7ff, 0x14},
      {1, 0xd000, 0x15},
      {1, 0xd7ff, 0x16},
      {1, 0xe800, 0x17}},
     {{0, 0xe400, 0x11},
      {0, 0xe7ff, 0x12},
      {0, 0xe000, 0x13},
      {0, 0xe3ff, 0x14},
      {0, 0xd000, 0x15},
      {0, 0xd7ff, 0x16},
      {1, 0xe000, 0x11}}},
    // Raiders5: the sub CPU's 0xa000-0xa7ff is the main CPU's 0xe000-0xe7ff at the same offset.
    {"raiders5",
     {{1, 0xa000, 0x21}, {1, 0xa7ff, 0x22}, {0, 0xe001, 0x23}, {1, 0xa800, 0x24}},
     {{0, 0xe000, 0x21}, {0, 0xe7ff, 0x22}, {1, 0xa001, 0x23}, {1, 0xa000, 0x21}}},
    // XX Mission: the sub CPU's 0xe000-0xffff is the main CPU's at offset XOR 0x1000, and its
    // 0xd000-0xd7ff the sprite RAM.
    {"xxmissio",
     {{1, 0xe000, 0x31},
      {1, 0xefff, 0x32},
      {1, 0xf000, 0x33},
      {1, 0xffff, 0x34},
      {1, 0xd000, 0x35},
      {1, 0xd7ff, 0x36}},
     {{0, 0xf000, 0x31},
      {0, 0xffff, 0x32},
      {0, 0xe000, 0x33},
      {0, 0xefff, 0x34},
      {0, 0xd000, 0x35},
      {0, 0xd7ff, 0x36}}},
};

TEST(UplWindowsProbe, EachWindowReachesItsMemoryFromItsFirstAddressToItsLast) {
    expect_cpu_windows(cases);
}

// Each memory's first and last byte with a value of its own, written in order and read back after
// all of them: a window that reached into the next would read that one's value.
TEST(UplWindowsProbe, TheOneCpuBoardsMemoriesLieSideBySide) {
    struct Board {
        const char* game;
        std::vector<u32> edges;  // first and last byte of each memory, in address order
    } const boards[] = {
        // Foreground codes and colours, background codes and colours, sprites, work RAM.
        {"nova2001",
         {0xa000, 0xa3ff, 0xa400, 0xa7ff, 0xa800, 0xabff, 0xac00, 0xafff, 0xb000, 0xb7ff, 0xe000,
          0xe7ff}},
        // Sprites, background codes and colour bytes, work RAM.
        {"pkunwar", {0x8000, 0x87ff, 0x8800, 0x8bff, 0x8c00, 0x8fff, 0xc000, 0xc7ff}},
        // Work RAM, sprites, background, foreground; the RAM past the palette.
        {"mnight",
         {0xc000, 0xd9ff, 0xda00, 0xdfff, 0xe000, 0xe7ff, 0xe800, 0xefff, 0xf600, 0xf7ff}},
        {"arkarea", {0xc000, 0xd9ff, 0xda00, 0xdfff, 0xe000, 0xe7ff, 0xe800, 0xefff}},
        // Foreground, background, work RAM, sprites.
        {"ninjakd2", {0xd000, 0xd7ff, 0xd800, 0xdfff, 0xe000, 0xf9ff, 0xfa00, 0xffff}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto value = [](size_t i) { return u8(0x41 + 3 * i); };
        for (size_t i = 0; i < b.edges.size(); ++i) board.write(b.edges[i], value(i));
        for (size_t i = 0; i < b.edges.size(); ++i) {
            EXPECT_EQ(board.read(b.edges[i]), value(i)) << std::hex << "at 0x" << b.edges[i];
        }
    }
}

// Ninjakun's sub CPU reads the main CPU's program at 0x2000-0x7fff, its own below: each byte of
// the two program regions numbered apart.
TEST(UplWindowsProbe, NinjakunsSubCpuReadsTheMainProgramAbove0x2000) {
    const auto main_byte = [](u32 at) { return u8(at * 7 + 1); };
    const auto sub_byte = [](u32 at) { return u8(at * 5 + 3); };
    BoardRig board("ninjakun", [&](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + i;
            bytes[i] = region == REGION_TYPE_CPU1 ? main_byte(at) : sub_byte(at);
        }
    });
    for (const u32 address : {0x2000u, 0x2001u, 0x7ffeu, 0x7fffu}) {
        EXPECT_EQ(board.read(address, 1), main_byte(address)) << std::hex << address;
    }
    for (const u32 address : {0x0000u, 0x1fffu}) {
        EXPECT_EQ(board.read(address, 1), sub_byte(address)) << std::hex << address;
    }
}

}  // namespace
}  // namespace vesk
