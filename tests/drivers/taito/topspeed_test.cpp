// Top Speed's sprites from the sprite map in RAM, and Darius's second 68000 held in reset.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0xd00000, sprite_map = 0xe00000;

TEST(Topspeed, ASpriteIsEightBySixteenChunksOfItsMap) {
    BoardRig board("topspeed", graphics_of(0x00));
    board.write<u16>(sprite_map + 2 * 0x80, 0x21);    // map 1: its first chunk
    board.write<u16>(sprite_map + 2 * 0x81, 0x8022);  // the next one is invalid
    board.write<u16>(sprites + 0, 0x3f << 9 | 0x40);  // 64 lines: y = 0x40 + 0x83 - 64
    board.write<u16>(sprites + 2, 0x3f);              // 64 pixels wide
    board.write<u16>(sprites + 4, 100);
    board.write<u16>(sprites + 6, 2 << 8 | 1);  // colour 2, map 1
    EXPECT_EQ(corner_of({.code = 0x21, .color = 2}), pixel(100, 131));
    EXPECT_EQ(corner_of({.code = 0x22, .color = 2}), nowhere);

    board.write<u16>(sprites + 0, 0x3f << 9 | 0x180);  // an empty entry
    EXPECT_EQ(corner_of({.code = 0x21, .color = 2}), nowhere);
}

// A value whose high byte alone is set counts as that byte.
TEST(Darius, TheControlWordReleasesTheSecond68000) {
    BoardRig board("darius", graphics_of(0x00));
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(2));
    board.write<u16>(0x0a0000, 0x0100);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_running(2));
    board.write<u16>(0x0a0000, 0x0200);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_running(2));
}

// A text tile of Darius: row 0 of tile 1 with pens 2, 1, 3, 0, 3, 1, 2, 0, the pen's top plane in
// the even byte of each row (the first ROM of the pair), the low one in the odd, the leftmost pixel
// in each byte's top bit. Tile 10 of row 10 lands at (80, 80 + 8), the layer scrolled 8 lines down,
// in any of the 256 colours of four pens that the attribute's low byte gives.
TEST(Darius, ATextTilesPlanesPixelsPlaceAndColour) {
    constexpr int pens[8] = {2, 1, 3, 0, 3, 1, 2, 0};
    constexpr u32 text = 0xe08000, tile = 10 * 128 + 10;
    for (const u16 colour : {0x05, 0x85}) {
        BoardRig board("darius", paired_graphics_with({{REGION_TYPE_GFX3, 16, {0xaa, 0x6c}}}));
        board.write<u16>(text + 2 * tile, colour);
        board.write<u16>(text + 2 * (0x2000 + tile), 1);
        board.draw();
        for (int i = 0; i < 8; ++i) {
            if (pens[i] == 0) continue;  // clear
            EXPECT_EQ(board.color_at(80 + i, 88), colour * 4u + u32(pens[i]))
                << "colour " << colour << " pixel " << i;
        }
    }
}

// A Darius sprite: row 0 of sprite 1 with pens 8, 4, 2, 1, 3, 12, 0, 14 and then the same the
// other way round. Each row is a 32-bit word of four planes, the pen's top plane at bit 24, then 8,
// 16 and 0, one ROM for each byte; the right half 256 bits on. At x word 1, y -8 + (256 - word 0),
// mirrored by word 2's bit 14; pen 0 is clear.
TEST(Darius, ASpritesPlanesPixelsAndPlace) {
    constexpr int pens[16] = {8, 4, 2, 1, 3, 12, 0, 14, 14, 0, 12, 3, 1, 2, 4, 8};
    for (const bool mirrored : {false, true}) {
        BoardRig board("darius", interleaved_graphics_with(
                                     4, {{REGION_TYPE_GFX2, 128, {0x18, 0x45, 0x29, 0x85}},
                                         {REGION_TYPE_GFX2, 160, {0x18, 0xa2, 0x94, 0xa1}}}));
        board.write<u16>(0xe00100, 256 - 100);
        board.write<u16>(0xe00102, 200);
        board.write<u16>(0xe00104, u16((mirrored ? 0x4000 : 0) | 1));
        board.write<u16>(0xe00106, 3);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            if (pens[i] == 0) continue;
            EXPECT_EQ(board.color_at(mirrored ? 215 - i : 200 + i, 92), 48u + u32(pens[i]))
                << (mirrored ? "mirrored " : "") << "pixel " << i;
        }
    }
}

// A Top Speed chunk, 0x101, with row 0 pens 8, 4, 2, 1, 3, 12, 0, 14 and then the same the other
// way round, one ROM for each of a row's eight bytes (the left pixels in the second word). At full
// size (zooms 0x7f) map 1's first chunk lies at (w2's x, w0's y + 0x83 - 128); mirrored by w2's
// bit 14 the sprite's eighth column takes it, 112 pixels right, turned; pen 0 is clear.
TEST(Topspeed, ASpriteChunksPlanesPixelsAndPlace) {
    constexpr int pens[16] = {8, 4, 2, 1, 3, 12, 0, 14, 14, 0, 12, 3, 1, 2, 4, 8};
    for (const bool mirrored : {false, true}) {
        BoardRig board(
            "topspeed",
            interleaved_graphics_with(
                8, {{REGION_TYPE_GFX2, 0x4040, {0xa1, 0xa2, 0x94, 0x18, 0x85, 0x45, 0x29, 0x18}}}));
        board.write<u16>(sprite_map + 2 * 0x80, 0x101);
        board.write<u16>(sprites + 0, 0x7f << 9 | 100);
        board.write<u16>(sprites + 2, 0x7f);
        board.write<u16>(sprites + 4, u16((mirrored ? 0x4000 : 0) | 100));
        board.write<u16>(sprites + 6, 2 << 8 | 1);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            if (pens[i] == 0) continue;
            EXPECT_EQ(board.color_at(mirrored ? 227 - i : 100 + i, 103), 32u + u32(pens[i]))
                << (mirrored ? "mirrored " : "") << "pixel " << i;
        }
    }
}

// Darius's sound CPU runs from a 32 KB bank: the program's first 16 KB and then one of its four
// 16 KB parts. Before the first bank write it sees the program as it lies, which is bank 1's
// contents; bank n shows part n at 0x4000.
TEST(Darius, EachSoundBankIsTheFirstPartAndOneOther) {
    constexpr int sound_cpu = 1;
    BoardRig board("darius");
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
    for (const u32 at : {0x0000u, 0x1234u, 0x4000u, 0x7fffu}) {
        EXPECT_EQ(board.read(at, sound_cpu), rom[at]) << "at the start, at " << at;
    }
    for (const u32 n : {2u, 3u, 0u}) {
        board.write(0xdc00, u8(n), sound_cpu);
        for (const u32 at : {0x0000u, 0x1234u}) {
            EXPECT_EQ(board.read(at, sound_cpu), rom[at]) << "bank " << n << " at " << at;
        }
        for (const u32 at : {0x0000u, 0x2345u, 0x3fffu}) {
            EXPECT_EQ(board.read(0x4000 + at, sound_cpu), rom[n * 0x4000 + at])
                << "bank " << n << " at " << 0x4000 + at;
        }
    }
}

// Top Speed's steering as the second 68000 reads it through the I/O chip's registers 0x0c and 0x0d:
// the wheel's value, or with the digital steering switch on and port 6's bit 2 clear, 0xff40 for
// bit 3, 0x7f for bit 1 and 0xff80 for bit 0, the last of them set winning.
TEST(Topspeed, DigitalSteeringGivesTheValueOfTheLastBitHeld) {
    constexpr int cpu_b = 2;
    struct Case {
        u8 held;  // port 6's bits 0-3, active high
        u16 steering;
    };
    for (const Case c : {Case{0x00, 0x0000}, Case{0x08, 0xff40}, Case{0x02, 0x007f},
                         Case{0x09, 0xff80}, Case{0x0a, 0x007f}, Case{0x05, 0x0000}}) {
        BoardRig board("topspeed");
        int port = -1;
        for (InputPort& entry : input_port_entries()) {
            if (entry.type == PORT_START) ++port;
            if (port == 6 && entry.type != PORT_START && (entry.mask & 0x0f) != 0) {
                entry.default_value = u16(c.held & entry.mask);
            }
        }
        set_switches(6, 0x10);  // digital steering on
        board.write<u16>(0x880002, 0x0c, cpu_b);
        const u16 low = board.read<u16>(0x880000, cpu_b) & 0xff;
        board.write<u16>(0x880002, 0x0d, cpu_b);
        const u16 high = board.read<u16>(0x880000, cpu_b) & 0xff;
        EXPECT_EQ(u16(high << 8 | low), c.steering) << "held " << int(c.held);
    }
}

}  // namespace
}  // namespace vesk
