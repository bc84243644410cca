#include "drivers/sega/turbo.h"

#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/bitmap.h"
#include "video/generic.h"

namespace vesk {
namespace {

using sega::turbo_leds;
using sega::turbo_sprites;

TEST(Turbo, TheLedControllerFillsDigitPairsAndClearsThem) {
    BoardRig board("turbo");
    board.write(0xfc01, 0x93);  // digit pair 3, stepping on
    board.write(0xfc00, 0x21);
    board.write(0xfc00, 0x43);
    EXPECT_EQ(turbo_leds.digits[6], 1);
    EXPECT_EQ(turbo_leds.digits[7], 2);
    EXPECT_EQ(turbo_leds.digits[8], 3);
    EXPECT_EQ(turbo_leds.digits[9], 4);
    board.write(0xfc01, 0x85);  // pair 5, staying there
    board.write(0xfc00, 0x65);
    board.write(0xfc00, 0x87);
    EXPECT_EQ(turbo_leds.digits[10], 7);
    EXPECT_EQ(turbo_leds.digits[11], 8);
    board.write(0xfc01, 0xc5);
    EXPECT_EQ(std::ranges::count(turbo_leds.digits, 0), 32);
}

// Every digit of the panel set to one value, and the lit dots counted: a seven-segment digit has
// four dots to a bar across and three to a bar down.
TEST(Turbo, ThePanelDrawsEachDigitAsItsSegments) {
    BoardRig board("turbo");
    const auto lit_for = [&](u8 digit) {
        board.write(0xfc01, 0x90);
        for (int pair = 0; pair < 16; ++pair) board.write(0xfc00, u8(digit << 4 | digit));
        board.draw();
        const Bitmap& screen = *Machine->screen_bitmap;
        int lit = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x)
                lit += screen.get_pixel(x, y) == Machine->pens[513];
        }
        return lit;
    };
    constexpr int digits_shown = 30;
    EXPECT_EQ(lit_for(8), digits_shown * (3 * 4 + 4 * 3));
    EXPECT_EQ(lit_for(1), digits_shown * 2 * 3);
    EXPECT_EQ(lit_for(7), digits_shown * (4 + 2 * 3));
    EXPECT_EQ(lit_for(0x0a), 0);
}

std::array<u8, 512> position_ram(BoardRig& board, u32 base) {
    std::array<u8, 512> ram{};
    for (u32 j = 0; j < ram.size(); ++j) ram[j] = board.read(base + j);
    return ram;
}

// Sprite 0 on lines 10 to 19 at full size, every row the same four pens of 1 and an end.
TEST(Turbo, ASpriteTakesThePlaceOfItsLastPositionByteAndEndsAtItsMark) {
    BoardRig board("turbo", patterned_rom_with({{"gfx1.bin", {0x11, 0x11, 0x55}}}));
    board.write_bytes(0xa000, {10, 20, 0, 0, 0, 0, 0, 0});
    board.write(0xb000 + 50, 0x01);
    board.write(0xb000 + 80, 0x01);  // the later byte wins
    turbo_sprites.prepare(std::span(spriteram, spriteram_size), position_ram(board, 0xb000));
    sega::LineBuffer line;
    turbo_sprites.draw_line(line, 12, 0x01, 0);
    for (int x = 80; x < 84; ++x) EXPECT_EQ(line.pixels[x], 1u) << x;
    EXPECT_EQ(line.pixels[84], 0u);
    EXPECT_EQ(line.pixels[50], 0u);
    sega::LineBuffer outside;
    turbo_sprites.draw_line(outside, 20, 0xff, 0);
    EXPECT_EQ(std::ranges::count(outside.pixels, 0u), 256);
}

// The rows above the first character row read the end of video RAM: only lines 4 to 7 of the
// playfield see it.
TEST(Turbo, TheTopLinesReadTheEndOfVideoRam) {
    // PROMs of scattered values, so that a character's code shows in its pens.
    BoardRig board("turbo", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 151 + (i >> 8) * 17);
    });
    const auto picture = [&] {
        board.draw();
        std::vector<u32> pens;
        for (int y = 0; y < 280; ++y) {
            for (int x = 8; x < 256; ++x) pens.push_back(board.color_at(x, y));
        }
        return pens;
    };
    const std::vector<u32> before = picture();
    for (u32 offset = 0x7e0; offset < 0x800; ++offset) board.write(0xe000 + offset, 0xfc);
    const std::vector<u32> after = picture();
    bool changed = false;
    for (size_t i = 0; i < before.size(); ++i) {
        const int y = int(i / 248);
        if (y >= 68 && y < 72) {
            changed |= before[i] != after[i];
        } else {
            EXPECT_EQ(before[i], after[i]) << "line " << y;
        }
    }
    EXPECT_TRUE(changed);
}

// Subroc-3D's sprites shrink below full size; a mark among the source pixels that a step passes
// over still ends the row.
TEST(Subroc3d, AStepOverTheEndMarkStillEndsTheRow) {
    BoardRig board("subroc3d", patterned_rom_with({{"gfx1.bin", {0x11, 0x11, 0x13, 0x11}}}));
    board.write_bytes(0xa400, {u8(~10), u8(~21), 0, 0, 0, 0, 0, 0});
    board.write(0xa000 + 100, 0x01);  // even: the first bank, at 50
    turbo_sprites.prepare(std::span(spriteram, spriteram_size), position_ram(board, 0xa000));
    sega::LineBuffer line;
    turbo_sprites.draw_line(line, 12, 0x01, 0);
    for (int x = 50; x < 54; ++x) EXPECT_EQ(line.pixels[x], 1u) << x;
    EXPECT_EQ(line.pixels[54], 0u);
}

// A command clears bit 7 of the status until the second CPU reads it.
TEST(BuckRogers, TheCommandLatchAndItsStatus) {
    BoardRig board("buckrogn");
    EXPECT_EQ(board.in(0x00, 1), 0x00);
    board.write(0xc803, 0x89);  // ports A and B out, C in
    board.in(0x00, 1);          // setting the mode wrote the ports
    EXPECT_EQ(board.read(0xc802) & 0x80, 0x80);
    board.write(0xc800, 0x42);
    EXPECT_EQ(board.read(0xc802) & 0x80, 0x00);
    EXPECT_EQ(board.in(0x00, 1), 0x42);
    EXPECT_EQ(board.read(0xc802) & 0x80, 0x80);
}

// Four bits of each switch bank in each port: the defaults are 0xc0 and 0x12.
TEST(BuckRogers, TheSwitchBanksAreInterleaved) {
    BoardRig board("buckrogn");
    EXPECT_EQ(board.read(0xe802), 0x48);
    EXPECT_EQ(board.read(0xe803), 0x18);
}

}  // namespace
}  // namespace vesk
