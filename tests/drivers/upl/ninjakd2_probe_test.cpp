// Ninja Kid II's sample player against the values its description gives: the ROM's bytes are
// unsigned, made signed by their top bit, and heard at the sample channel's volume of 25; and its
// sprites at the edges of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

double mean_heard(BoardRig& board, int frames) { return heard(board, frames).mean(); }

// Sample 0 (from 0x0000) all 0xc0, sample 1 (from 0x0a00) all 0x40, sample 2 (from 0x2700) all
// 0x80: 0x40, -0x40 and 0 as signed bytes, so 16384, -16384 and 0 at 25%.
void level_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = i + file.entry->offset;
        bytes[i] = at < 0x0a00 ? 0xc0 : at < 0x2700 ? 0x40 : 0x80;
    }
}

TEST(Ninjakd2Probe, TheSampleBytesAreUnsignedAroundTheMiddle) {
    for (const char* game : {"ninjak2a", "rdaction"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, level_roms);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const auto& [start, level] : {std::pair{0x00, 16384}, {0x0a, -16384}, {0x27, 0}}) {
            board.write(0xf000, u8(start), 1);
            mean_heard(board, 1);
            const double expected = level * 25 / 100.0;
            EXPECT_NEAR(mean_heard(board, 2), expected, 60 + 0.02 * std::abs(expected)) << start;
        }
        board.write(0xf000, 0xf0, 1);
        mean_heard(board, 1);
        EXPECT_NEAR(mean_heard(board, 2), 0, 60) << "stopped";
        fake_host.keep_samples = false;
    }
}

// A sprite partly off each edge of the shown area (lines 32-223), in each of its own flips (byte
// 2 bits 4 and 5): X = byte 1, less 256 with byte 2 bit 0, so that one partly off the left is
// written whole; Y = byte 0. The sprite list from 11 bytes into sprite RAM; Mutant Night's too.
TEST(Ninjakd2Probe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 252, 100, 3, 0, 4, 0, 255, 100},
        {"top", 100, 26, 0, 6, 0, 5, 100, 32},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    for (const auto& [game, sprites] : {std::pair{"ninjakd2", 0xfa00u}, {"mnight", 0xda00u}}) {
        expect_sprite_edges(
            game, edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write_bytes(
                    sprites + 11,
                    {u8(e.y), u8(e.x), u8(0x40 | flip_y << 5 | flip_x << 4 | 0x02 | (e.x < 0)),
                     0x23, 0x05});
            });
    }
}

// The background's 9-bit scrolls: X from 0xc208 and bit 0 of 0xc209, Y from 0xc20a and bit 0 of
// 0xc20b (Mutant Night's from 0xfa08), the other bits of the high bytes picking nothing; the
// 512 x 512 bitmap's tile (column, row) at 16 x column - X, 16 x row - Y, round the bitmap. Code 9
// in colour 3 (byte 1 0x03), all pen 7, its 16 x 16 square from the corner on and nothing before.
TEST(Ninjakd2Probe, TheBackgroundScrollsTakeNineBitsEach) {
    struct Scroll {
        u8 x_low, x_high, y_low, y_high;
        int column, row;
        int x, y;
    } const scrolls[] = {
        {0x00, 0x00, 0x00, 0x00, 5, 3, 80, 48},
        {0x10, 0xfe, 0x08, 0xfe, 5, 3, 64, 40},
        {0x40, 0x01, 0x00, 0x01, 25, 20, 80, 64},
        {0xf0, 0x01, 0xf0, 0xff, 2, 4, 48, 80},
    };
    for (const auto& [game, registers, background] :
         {std::tuple{"ninjakd2", 0xc208u, 0xd800u}, {"mnight", 0xfa08u, 0xe000u}}) {
        for (const Scroll& c : scrolls) {
            SCOPED_TRACE(testing::Message() << game << ", tile " << c.column << ", " << c.row);
            BoardRig board(game, graphics_of(0x00));
            fill_element(0, 9, 7);
            board.write_bytes(registers, {c.x_low, c.x_high, c.y_low, c.y_high});
            const u32 tile = u32(c.column + 32 * c.row);
            board.write_bytes(background + 2 * tile, {0x09, 0x03});
            board.draw();
            constexpr u32 pen = 3 * 16 + 7;
            EXPECT_EQ(board.color_at(c.x, c.y), pen);
            EXPECT_EQ(board.color_at(c.x + 15, c.y + 15), pen);
            EXPECT_NE(board.color_at(c.x - 1, c.y), pen);
            EXPECT_NE(board.color_at(c.x, c.y - 1), pen);
            EXPECT_NE(board.color_at(c.x + 16, c.y + 15), pen);
            EXPECT_NE(board.color_at(c.x + 15, c.y + 16), pen);
        }
    }
}

// The layers' order: the background under the sprites, the foreground over them with its pen 15
// clear. Every background tile all pen 3 in colour 0 (palette 3); the foreground's cell (10, 8)
// at (80, 64), code 9 in colour 2 all pen 5 (base 512: palette 549); a sprite of code 5 in colour
// 4 at (76, 60), all pen 7 (base 256: palette 327). Mutant Night's foreground is set 3, at 0xe800.
TEST(Ninjakd2Probe, TheForegroundLiesOverTheSpritesAndTheBackgroundUnder) {
    struct Board {
        const char* game;
        u32 foreground, sprites;
        int foreground_set;
    } const boards[] = {{"ninjakd2", 0xd000, 0xfa00, 2}, {"mnight", 0xe800, 0xda00, 3}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, graphics_of(0xff));
        fill_element(0, 0, 3);
        fill_element(b.foreground_set, 9, 5);
        fill_element(1, 5, 7);
        const u32 cell = 8 * 32 + 10;
        board.write_bytes(b.foreground + 2 * cell, {0x09, 0x02});
        board.write_bytes(b.sprites + 11, {60, 76, 0x02, 0x05, 0x04});
        board.draw();
        EXPECT_EQ(board.color_at(80, 64), 549u);
        EXPECT_EQ(board.color_at(87, 71), 549u);
        EXPECT_EQ(board.color_at(76, 60), 327u);
        EXPECT_EQ(board.color_at(88, 64), 327u);
        EXPECT_EQ(board.color_at(75, 60), 3u);
        EXPECT_EQ(board.color_at(92, 76), 3u);
    }
}

// The program bank at 0x8000-0xbfff: bank n is the 16K from 0x10000 + (data AND 7) x 0x4000 of
// the program region, from the window's first byte to its last, the other bits of the register
// picking nothing, and the register reads back the byte written. Ninja Kid II's latch holds 0
// from the start, so a first write of 0 changes nothing and must find page 0 there already.
// Mutant Night's and Ark Area's register sits at 0xfa02. Each byte of the region names its page and
// low bits.
TEST(Ninjakd2Probe, TheBankRegisterPicksItsPageFromItsFirstByteToItsLast) {
    const auto numbered = [](u32 at) { return u8((at >> 14) << 4 | (at & 0x0f)); };
    for (const auto& [game, latch] :
         {std::pair{"ninjakd2", 0xc202u}, {"mnight", 0xfa02u}, {"arkarea", 0xfa02u}}) {
        BoardRig board(game, [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1) return;
            for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = numbered(file.entry->offset + i);
        });
        for (const u8 data : {0x00, 0x07, 0xfa, 0x03}) {
            SCOPED_TRACE(testing::Message() << game << ", bank byte " << int(data));
            board.write(latch, data);
            EXPECT_EQ(board.read(latch), data);
            const u32 page = 0x10000 + (data & 7u) * 0x4000;
            for (const u32 step : {0x0000u, 0x0001u, 0x3ffeu, 0x3fffu}) {
                EXPECT_EQ(board.read(0x8000 + step), numbered(page + step)) << std::hex << step;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
