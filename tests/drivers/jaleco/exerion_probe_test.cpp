// The Exerion board against the values its description gives: the three layouts pixel by pixel;
// the colours from the PROM's weights and the colour table through the lookup PROMs' wiring; a
// character and a sprite of each size where their bytes put them, upright and flipped, with the
// control latch's banks and palettes; a line of the background generator pixel by pixel, four
// layers windowed, mixed by the PROM and counted up or, flipped, down, against the counters worked
// through from the latched registers; the ports where their handlers read them.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/machine.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(ExerionProbe, TheThreeLayoutsPixelByPixel) {
    BoardRig board("exerion");
    const std::vector<u32> x16 = {3, 2, 1, 0, 11, 10, 9, 8, 19, 18, 17, 16, 27, 26, 25, 24};
    const std::vector<u32> x8(x16.begin(), x16.begin() + 8);
    std::vector<u32> x32, y32;
    for (int i = 0; i < 32; ++i) {
        x32.push_back(x16[size_t(i / 2)]);
        y32.push_back(u32(i / 2) * 32);
    }
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x2000, 0, 0x2000 / 16, {0, 4}, x8, run(0, 8, 16), 128, 0, 64});
    expect_layout(
        {1, REGION_TYPE_GFX2, 0x4000, 0, 0x4000 / 64, {0, 4}, x16, run(0, 16, 32), 512, 256, 64});
    expect_layout({2, REGION_TYPE_GFX2, 0x4000, 0, 0x4000 / 64, {0, 4}, x32, y32, 512, 256, 64});
}

// The PROMs: colour bytes of their own, lookups that never give 0, a mixing PROM of every winner.
u8 prom_byte(u32 at) {
    if (at < 0x20) return u8(at * 37 + 11);
    if (at < 0x220) return u8((at * 5 + at / 7) % 15 + 1);
    if (at < 0x320) return u8(at * 3 + 7);
    return u8((at * 7 + (at >> 3)) & 3);
}

// The background's strips, and everything else as patterned.
u8 strip_byte(u32 at) { return u8(at * 73 + (at >> 5) * 29 + 5); }

RomFiller exerion_roms(u8 graphics) {
    return [graphics](const RomFile& file, std::span<u8> bytes) {
        graphics_of(graphics)(file, bytes);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const u32 at = u32(file.entry->offset + i);
            if (file.region->region == REGION_TYPE_PROMS) bytes[i] = prom_byte(at);
            if (file.region->region == REGION_TYPE_GFX3) bytes[i] = strip_byte(at);
        }
    };
}

TEST(ExerionProbe, TheColoursAndTheColourTable) {
    BoardRig board("exerion", exerion_roms(0));
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(palette_get_color(i), bbgggrrr(prom_byte(i))) << i;
    const auto remap = [](u32 i) { return (i & 0xc0) | ((i & 3) << 4) | ((i >> 2) & 0x0f); };
    for (const u32 i : {0u, 1u, 5u, 0x37u, 0xc4u, 0xffu}) {
        EXPECT_EQ(Machine->colortable_pens[i], 0x10u | (prom_byte(0x020 + remap(i)) & 0x0f)) << i;
        EXPECT_EQ(Machine->colortable_pens[256 + i], 0x10u | (prom_byte(0x120 + remap(i)) & 0x0f))
            << i;
        EXPECT_EQ(Machine->colortable_pens[512 + i], prom_byte(0x220 + i) & 0x0fu) << i;
    }
}

// A character at column 20, row 10 and a sprite at x byte 40 (152), y byte 155 (100). Flipped,
// the picture turns about the 512 x 256 screen. The control latch: flip, character palette 1,
// bank 1, sprite palette 2.
TEST(ExerionProbe, CharactersAndSpritesLandWhereTheirBytesPutThem) {
    const auto character = writes_at(0x8000 + 10 * 64 + 20, {0x35});
    const auto sprite = [](u8 flags) { return writes_at(0x8800, {flags, 155, 0xa9, 40}); };
    const auto control = [](u8 other) {
        return [other](BoardRig& b, bool flipped) { b.write(0xc000, u8(other | flipped)); };
    };
    // Sprite colour: (flags >> 1) & 3, code bit 7 as bit 2 and code bit 3 as bit 3, the palette.
    const u32 sprite_color = 2 | 4 | 8 | 2 << 4;
    const PlacedBoard boards[] = {
        {"exerion",
         writes({character, writes_at(0x8000 + 10 * 64 + 5, {0x36}),
                 writes_at(0x8000 + 1 * 64 + 20, {0x37}), writes_at(0x8000 + 30 * 64 + 20, {0x38}),
                 writes_at(0x8000 + 10 * 64 + 52, {0x39}),
                 writes_at(0x8000 + 29 * 64 + 51, {0x3a})}),
         control(0x0a),
         {{"character", {0, 0x135, 3 + 16}, pixel(160, 80), pixel(351, 175)},
          {"column 5, not shown", {0, 0x136, 3 + 16}, nowhere, nowhere},
          {"row 1, not shown", {0, 0x137, 3 + 16}, nowhere, nowhere},
          {"row 30, not shown", {0, 0x138, 3 + 16}, nowhere, nowhere},
          {"column 52, not shown", {0, 0x139, 3 + 16}, nowhere, nowhere},
          {"row 29, column 51", {0, 0x13a, 3 + 16}, pixel(408, 232), pixel(103, 23)}},
         exerion_roms(0)},
        // The latch's bits 1-2 as palette 2, bit 3 the bank.
        {"exerion",
         character,
         control(0x0c),
         {{"character, palette 2", {0, 0x135, 3 + 32}, pixel(160, 80), pixel(351, 175)}},
         exerion_roms(0)},
        // Bits 6-7 as sprite palette 1.
        {"exerion",
         sprite(0x04),
         control(0x40),
         {{"sprite, palette 1",
           {1, 0xa9, sprite_color - (1 << 4)},
           pixel(152, 100),
           pixel(359, 155)}},
         exerion_roms(0)},
        {"exerion",
         sprite(0x04),
         control(0x80),
         {{"sprite", {1, 0xa9, sprite_color}, pixel(152, 100), pixel(359, 155)}},
         exerion_roms(0)},
        {"exerion",
         sprite(0x0c),
         control(0x80),
         {{"upper half", {1, 0xa9, sprite_color}, pixel(152, 100), pixel(359, 155)},
          {"lower half", {1, 0xb9, sprite_color}, pixel(152, 116), pixel(359, 139)}},
         exerion_roms(0)},
        {"exerion",
         writes({sprite(0x14), writes_at(0x8804, {0x04, 100, 0x22, 80})}),
         control(0x80),
         {{"large", {2, 0xa9, sprite_color}, pixel(152, 100), pixel(359, 155)},
          {"the entry it takes", {1, 0x22, 2 | 2 << 4}, nowhere, nowhere}},
         exerion_roms(0)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// The sprite RAM is 0x8800-0x887f, 32 entries of four bytes: an entry at its first place and at
// its last (0x887c) lands at (152, 100), the same bytes at 0x8880, the RAM past it, nowhere. Sprite
// palette 2 (control 0x80).
TEST(ExerionProbe, TheSpriteRamEndsAtItsLastEntry) {
    const u32 sprite_color = 2 | 4 | 8 | 2 << 4;
    for (const auto& [at, shown] :
         {std::pair{0x8800u, pixel(152, 100)}, {0x887cu, pixel(152, 100)}, {0x8880u, nowhere}}) {
        SCOPED_TRACE(testing::Message() << std::hex << at);
        BoardRig board("exerion", exerion_roms(0));
        board.write(0xc000, 0x80);
        board.write_bytes(at, {0x04, 155, 0xa9, 40});
        EXPECT_EQ(corner_of({1, 0xa9, sprite_color}), shown);
    }
}

// The registers of the four layers: position, strip and window, then the mixing bank 5 and
// colour bank 3.
constexpr u8 registers[13] = {0x10, 3, 0x7e, 200, 5, 77, 0x9f, 12, 0x0f, 0x3c, 0xe1, 0x70, 0x35};

// A line as the generator makes it: the counters as latched at x 32, a step a pixel.
std::vector<u32> expected_line(bool flipped, int first_x, int last_x) {
    struct Counter {
        int position;
        u32 start, stop;
    } layers[4];
    for (u32 l = 0; l < 4; ++l) {
        layers[l] = {registers[2 * l], registers[8 + l] & 0x0fu, u32(registers[8 + l] >> 4)};
    }
    const auto step = [flipped](Counter& c) {
        if (flipped) {
            if ((c.position & 0x1f) == 0) ++c.start, ++c.stop;
            --c.position;
        } else {
            ++c.position;
            if ((c.position & 0x1f) == 0) ++c.start, ++c.stop;
        }
    };
    for (int x = 32; x < first_x; ++x) {
        for (Counter& c : layers) step(c);
    }
    std::vector<u32> line;
    for (int x = first_x; x <= last_x; ++x) {
        u32 word = 0;
        for (u32 l = 0; l < 4; ++l) {
            if (!bit(layers[l].start ^ layers[l].stop, 4)) continue;
            const u32 p = u32(layers[l].position) & 0xff;
            if (p >= 128) continue;
            const u8 b = strip_byte(l * 0x2000 + registers[2 * l + 1] * 32u + p / 4);
            const u32 d = bit(b, int(p % 4) + 4) * 2u + bit(b, int(p % 4));
            if (d) word |= d << (2 * l) | 1u << (8 + l);
        }
        const u32 winner = prom_byte(0x320 + (registers[12] & 0x0fu) * 16 + (word >> 8)) & 3u;
        const u32 pixel = winner * 4 + ((word >> (2 * winner)) & 3);
        line.push_back(prom_byte(0x220 + (registers[12] >> 4) * 16u + pixel) & 0x0fu);
        for (Counter& c : layers) step(c);
    }
    return line;
}

TEST(ExerionProbe, ABackgroundLineIsItsFourWindowedLayersMixedByThePromPixelByPixel) {
    BoardRig board("exerion", exerion_roms(0));
    for (u32 i = 0; i < 13; ++i) board.write(0x8000 + i, registers[i], 1);
    board.run_frames(2);  // every line latches the registers
    const Rectangle& area = Machine->visible_area;
    for (const bool flipped : {false, true}) {
        board.write(0xc000, flipped);
        board.draw();
        const std::vector<u32> expected = expected_line(flipped, area.min_x, area.max_x);
        for (const int y : {area.min_y, 100, area.max_y}) {
            for (int x = area.min_x; x <= area.max_x; ++x) {
                ASSERT_EQ(board.color_at(x, y), expected[size_t(x - area.min_x)])
                    << "x " << x << " y " << y << (flipped ? " flipped" : "");
            }
        }
    }
}

// The background CPU, by a program of the probe's own, waits for the blank on the beam port (2
// from line 240) and its end, writes the colour bank 0 on line 0, then, some 21,800 cycles on (at
// 217 a line, the middle of line 100), bank 1: lines 1 to 100 keep bank 0, 101 on take bank 1.
TEST(ExerionProbe, ARegisterWrittenOnALineShowsFromTheNextLineOn) {
    const std::vector<u8> program = {
        0x31, 0x00, 0x48,              // ld sp,0x4800
        0x3a, 0x00, 0xa0, 0xfe, 0x02,  // 0003: ld a,(0xa000); cp 2
        0x20, 0xf9,                    // jr nz,0003
        0x3a, 0x00, 0xa0, 0xfe, 0x02,  // 000a: ld a,(0xa000); cp 2
        0x28, 0xf9,                    // jr z,000a
        0xaf, 0x32, 0x0c, 0x80,        // xor a; ld (0x800c),a
        0x01, 0xd5, 0x02,              // ld bc,725
        0x0b, 0x78, 0xb1, 0x00,        // 0018: dec bc; ld a,b; or c; nop
        0x20, 0xfa,                    // jr nz,0018
        0x3e, 0x10, 0x32, 0x0c, 0x80,  // ld a,0x10; ld (0x800c),a
        0x18, 0xde,                    // jr 0003
    };
    // Colour bank 0's pens are all colour 1, bank 1's colour 2.
    BoardRig board("exerion", [&](const RomFile& file, std::span<u8> bytes) {
        region_with(REGION_TYPE_CPU2, {{0, program}})(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const u32 at = u32(file.entry->offset + i);
            if (at >= 0x220 && at < 0x320) bytes[i] = at < 0x230 ? 1 : 2;
        }
    });
    board.run_frames(4);
    const Rectangle& area = Machine->visible_area;
    int first_of_bank_1 = -1;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u32 color = board.color_at(200, y);
        if (first_of_bank_1 < 0 && color == 2) first_of_bank_1 = y;
        EXPECT_EQ(color, first_of_bank_1 < 0 ? 1u : 2u) << "line " << y;
    }
    EXPECT_EQ(first_of_bank_1, 101);
}

// The player's port by the flip; the switches; the status port with its vertical blank.
TEST(ExerionProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("exerion", {{0xa000, 0}, {0xa800, 2}, {0xb000, 3}});
    expect_port_reads("exerion", {{0xa000, 1}}, 8, [](BoardRig& b) { b.write(0xc000, 1); });
}

}  // namespace
}  // namespace vesk
