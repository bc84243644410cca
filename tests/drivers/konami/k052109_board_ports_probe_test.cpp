// The Konami boards of 1987-1992 with the K052109, K051960 and K051316 chips and their racing
// relatives: every port of each game's list, set to a value of its own, read at the address where
// the board's handler returns it.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "drivers/namco/layout_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

TEST(K052109BoardPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    // Ajax's decoder: slot 4 (0x100) port 5; slot 6 (0x180) ports 3 and 4 by the low bit, and with
    // bit 1 set ports 0 and 1; slot 7 (0x1c0) port 2.
    expect_port_reads("ajax",
                      {{0x100, 5}, {0x180, 3}, {0x181, 4}, {0x182, 0}, {0x183, 1}, {0x1c0, 2}});
    for (const char* game : {"scontra", "thunderx"}) {
        expect_port_reads(
            game, {{0x1f90, 0}, {0x1f91, 1}, {0x1f92, 2}, {0x1f93, 5}, {0x1f94, 3}, {0x1f95, 4}});
    }
    expect_port_reads("mainevt", {{0x1f94, 0},
                                  {0x1f95, 1},
                                  {0x1f96, 2},
                                  {0x1f97, 5},
                                  {0x1f98, 7},
                                  {0x1f99, 3},
                                  {0x1f9a, 4},
                                  {0x1f9b, 6}});
    expect_port_reads(
        "devstors", {{0x1f94, 0}, {0x1f95, 1}, {0x1f96, 2}, {0x1f97, 5}, {0x1f98, 7}, {0x1f9b, 6}});
    // 0x5f95 is the cheat's read of port 1.
    expect_port_reads("88games", {{0x5f94, 0}, {0x5f96, 2}, {0x5f97, 3}, {0x5f9b, 4}});
    expect_port_reads("bottom9", {{0x1fd0, 4}, {0x1fd1, 0}, {0x1fd2, 1}, {0x1fd3, 2}, {0x1fe0, 3}});
    expect_port_reads(
        "gbusters", {{0x1f90, 3}, {0x1f91, 4}, {0x1f92, 5}, {0x1f93, 2}, {0x1f94, 0}, {0x1f95, 1}});
    expect_port_reads("crimfght", {{0x3f80, 7},
                                   {0x3f81, 3},
                                   {0x3f82, 4},
                                   {0x3f83, 1},
                                   {0x3f84, 2},
                                   {0x3f85, 5},
                                   {0x3f86, 6},
                                   {0x3f87, 0}});
    expect_port_reads("spy", {{0x3fd0, 4}, {0x3fd1, 0}, {0x3fd2, 1}, {0x3fd3, 2}, {0x3fe0, 3}});
    expect_port_reads("blockhl", {{0x1f94, 4}, {0x1f95, 0}, {0x1f96, 1}, {0x1f97, 2}, {0x1f98, 3}});
    expect_port_reads("aliens", {{0x5f80, 2}, {0x5f81, 3}, {0x5f82, 4}, {0x5f83, 1}, {0x5f84, 0}});
    expect_port_reads("chqflag", {{0x3100, 0}, {0x3200, 3}, {0x3201, 2}, {0x3203, 1}, {0x3701, 4}});
    expect_port_reads(
        "hexion", {{0xf400, 0}, {0xf401, 1}, {0xf402, 3}, {0xf403, 4}, {0xf440, 2}, {0xf441, 5}});
    // The 68000 boards, a port a word. The gear read is port 0 with the gear in bit 5, which the
    // port leaves unnamed.
    for (const char* game : {"wecleman", "hotchase"}) {
        expect_port_reads(game, {{0x140010, 0}, {0x140012, 1}, {0x140014, 2}, {0x140016, 3}}, 16);
    }
    expect_port_reads("overdriv", {{0x0c0002, 1}, {0x180000, 2}}, 16);
    expect_port_reads(
        "gradius3",
        {{0x0c8000, 0}, {0x0c8002, 1}, {0x0c8004, 2}, {0x0c8006, 5}, {0x0d0000, 3}, {0x0d0002, 4}},
        16);
    expect_port_reads("ultraman",
                      {{0x1c0000, 0}, {0x1c0002, 1}, {0x1c0004, 2}, {0x1c0006, 3}, {0x1c0008, 4}},
                      16);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The tile ROM read through each board's way of opening it. The K052109 with its RMRD line
// asserted (by each board's own latch or bank line) reads, at offset 0x23, byte 3 of the tile
// that code 1 gives through the board's callback: with colour and banks 0 at the start, code 1
// itself, ROM byte 0x23. The K051316 reads ROM byte offset + (register 0x0c << 11), halved at four
// bits a pixel: with register 0x0c = 1, offset 3 reads byte 0x803, or 0x401.
TEST(K052109BoardPorts, EachChipsRomReadsWhereTheBoardOpensIt) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> open;
        u32 address;
        int cpu;
        int region;
        u32 rom_byte;
    };
    const auto write = [](u32 at, u8 v, int cpu = 0) {
        return [=](BoardRig& b) { b.write(at, v, cpu); };
    };
    const auto lines = [](int v) { return [=](BoardRig&) { konami_line_control_callback(v); }; };
    const auto zoom = [](u32 registers, std::function<void(BoardRig&)> then, int cpu = 0) {
        return [=](BoardRig& b) {
            b.write(registers + 0x0c, 0x01, cpu);
            then(b);
        };
    };
    constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3;
    const Case cases[] = {
        {"ajax", write(0x1800, 0x40, 1), 0x4023, 1, gfx1, 0x23},
        {"scontra", write(0x1f98, 0x01), 0x0023, 0, gfx1, 0x23},
        {"thunderx", write(0x1f98, 0x01), 0x0023, 0, gfx1, 0x23},
        {"mainevt", write(0x1f80, 0x40), 0x0023, 0, gfx1, 0x23},
        {"88games", lines(0x20), 0x4023, 0, gfx1, 0x23},
        {"bottom9", write(0x1f90, 0x24), 0x0023, 0, gfx1, 0x23},  // and the select bit
        {"gbusters", write(0x1f98, 0x01), 0x0023, 0, gfx1, 0x23},
        {"crimfght", lines(0x40), 0x2023, 0, gfx1, 0x23},
        {"spy", write(0x3f90, 0x04), 0x2023, 0, gfx1, 0x23},
        {"blockhl", lines(0x40), 0x0023, 0, gfx1, 0x23},
        {"aliens", write(0x5f88, 0x40), 0x4023, 0, gfx1, 0x23},
        {"ajax", zoom(0x0800, write(0x1800, 0x00, 1), 1), 0x1003, 1, gfx3, 0x803},
        {"88games", zoom(0x5fc0, write(0x5f84, 0x04)), 0x3803, 0, gfx3, 0x401},
        {"bottom9", zoom(0x1ff0, write(0x1f90, 0x10)), 0x0003, 0, gfx3, 0x401},
        // Chequered Flag: 3003 bit 4 reads back both chips, chip 1 at once, chip 0 from the next
        // 3002 write that lays it over 1000-17ff.
        {"chqflag",
         zoom(0x3500,
              [](BoardRig& b) {
                  b.write(0x3003, 0x10);
                  b.write(0x3002, 0x20);
              }),
         0x1003, 0, gfx2, 0x401},
        {"chqflag", zoom(0x3600, write(0x3003, 0x10)), 0x2803, 0, gfx3, 0x803},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, scrambled_graphics());
        c.open(board);
        EXPECT_EQ(board.read(c.address, c.cpu), region_bytes(c.region)[c.rom_byte])
            << std::hex << c.address;
    }
    // Over Drive's chip 0, the byte in the word's high half.
    BoardRig board("overdriv", scrambled_graphics());
    board.write<u16>(0x1c0000 + 2 * 0x0c, 0x0100);
    EXPECT_EQ(board.read<u16>(0x220000 + 2 * 3), region_bytes(REGION_TYPE_GFX2)[0x401] << 8);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The K051960's sprite ROM read back while the K051937's register 0 has bit 5: a read at offset
// 0x85 latches position 0x21 (code 1, line 1 with the banks at 0) and returns its byte 1, ROM byte
// 1 << 7 | 1 << 2 | 1, through the board's callback with colour 0. Gradius III's second 68000 also
// reads the sprite ROM as words at 400000, the odd byte above.
TEST(K052109BoardPorts, TheSpriteRomReadsBackOnEachWiring) {
    struct Case {
        const char* game;
        u32 control, ram;
        int cpu;
        bool words;  // the chips' bytes in the low halves of 68000 words
    };
    const Case cases[] = {
        {"crimfght", 0x5800, 0x5c00, 0, false},    {"ajax", 0x0800, 0x0c00, 0, false},
        {"chqflag", 0x2000, 0x2400, 0, false},     {"gradius3", 0x2c0000, 0x2c0800, 1, true},
        {"ultraman", 0x304000, 0x304800, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, scrambled_graphics());
        const int sprites =
            c.game == std::string_view("chqflag") || c.game == std::string_view("ultraman")
                ? REGION_TYPE_GFX1
                : REGION_TYPE_GFX2;
        const u8 expected = region_bytes(sprites)[0x85];
        if (c.words) {
            board.write<u16>(c.control, 0x20, c.cpu);
            EXPECT_EQ(board.read<u16>(c.ram + 2 * 0x85, c.cpu) & 0xff, expected);
        } else {
            board.write(c.control, 0x20, c.cpu);
            EXPECT_EQ(board.read(c.ram + 0x85, c.cpu), expected);
        }
    }
    BoardRig board("gradius3", scrambled_graphics());
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    EXPECT_EQ(board.read<u16>(0x400000 + 2 * 0x123, 1), rom[0x247] << 8 | rom[0x246]);
}

}  // namespace
}  // namespace vesk
