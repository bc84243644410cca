// The SNK triple-Z80 video against its description: the packed characters and the planar
// sprites decoded pixel by pixel (patterns that tell the planes and the pixels apart), each layer
// where it lands, and the text layer's banks and colours, on a board of each wiring.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/blit.h"

namespace vesk {
namespace {

struct Pen {
    int x, y;
    u32 color;  // the palette's number
};

void expect_pens(BoardRig& board, std::initializer_list<Pen> pens) {
    board.draw();
    for (const Pen& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
}

// Zeros but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

// A character set whose character 0 is clear (pen 15), character `code` beginning 0x21, 0x43:
// pixels 0-3 in pens 1, 2, 3, 4 (each byte two pixels, the first in its low nibble).
std::vector<u8> characters(size_t length, u32 code) {
    std::vector<u8> rom(length, 0);
    std::fill_n(rom.begin(), 32, 0xff);
    rom.at(code * 32) = 0x21;
    rom.at(code * 32 + 1) = 0x43;
    return rom;
}

// TNK III: the text's characters from GFX1 at colour base 384, 16 pens a colour, the colour its
// code's top three bits, at ((i >> 5) x 8 + 16, (i & 31) x 8 + 8). The sprites' three planes lie
// 0x10000 and 0x8000 bytes above the lowest: plane 0x10000 the pen's bit 2; each row's first
// byte pixels 0-7 from its bit 0 up. A sprite at ((256 - (X - 30)) & 0x1ff, (Y - 8) & 0x1ff).
TEST(SnkVideoProbe, TnkIIITextAndSpritesPixelByPixel) {
    const std::vector<u8> text = characters(0x2000, 0x41);
    std::vector<u8> low = bytes_at(0x4000, {{32, 0x04}, {33, 0x01}});
    std::vector<u8> middle = bytes_at(0x4000, {{32, 0x02}});
    std::vector<u8> high = bytes_at(0x4000, {{32, 0x01}});
    BoardRig board("tnk3", patterned_rom_with({{"tnk3-p14.bin", text},
                                               {"tnk3-p7.bin", low},
                                               {"tnk3-p8.bin", middle},
                                               {"tnk3-p9.bin", high}}));
    for (u32 at = 0xd000; at < 0xd0c8; ++at) board.write(at, 0);
    for (u32 at = 0xf800; at < 0x10000; ++at) board.write(at, 0);
    board.write(0xf800 + 33, 0x41);  // colour 2
    expect_pens(board, {{24, 16, 384 + 32 + 1},
                        {25, 16, 384 + 32 + 2},
                        {26, 16, 384 + 32 + 3},
                        {27, 16, 384 + 32 + 4}});

    board.write_bytes(0xd000, {58, 0x01, 100, 0x02});  // colour 2
    expect_pens(board, {{186, 50, 16 + 4},
                        {187, 50, 16 + 2},
                        {188, 50, 16 + 1},
                        {194, 50, 16 + 1},
                        {189, 50, 16 + 0}});

    // Bit 6 of 0xc800 banks the text; bits 0 and 3 add 256 to the sprites' x and y offsets.
    board.write(0xc800, 0x49);
    board.write(0xf800 + 33, 0x21);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x121, .color = 1}), pixel(24, 16));
    board.write_bytes(0xd000, {58, 0x01, 100, 0x92});  // the entry's own bits 7 and 4 undo them
    expect_pens(board, {{186, 50, 16 + 4}, {194, 50, 16 + 1}});
}

// The side columns of TNK III: the bytes from 0xffc0 at ((i >> 5) x 8, (i & 31) x 8 + 8), those
// from 0xfc00 272 pixels to the right, each in its own colour; Ikari Warriors' at y - 4 in
// colour 8, its text in colour 8 at ((i >> 5) x 8 + 16, (i & 31) x 8 + 8).
TEST(SnkVideoProbe, TextAndSideColumnsLand) {
    struct Case {
        const char* game;
        u32 address;
        u8 code;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"tnk3", 0xffc0 + 33, 0x65, {0, 0x65, 3}, pixel(8, 16)},
        {"tnk3", 0xfc00 + 2, 0x46, {0, 0x46, 2}, pixel(272, 24)},
        {"tnk3", 0xf800 + 70, 0x27, {0, 0x27, 1}, pixel(32, 56)},
        {"ikari", 0xf800 + 70, 0x27, {0, 0x27, 8}, pixel(32, 56)},
        {"ikari", 0xffc0 + 33, 0x65, {0, 0x65, 8}, pixel(8, 12)},
        {"ikari", 0xfc00 + 2, 0x46, {0, 0x46, 8}, pixel(272, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + std::string(" ") + std::to_string(c.address));
        BoardRig board(c.game);
        fill_element(0, 0, 15);
        for (u32 at = 0xf800; at < 0x10000; ++at) board.write(at, 0);
        board.write(c.address, c.code);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Guerrilla War: 16 x 16 sprites of four planes 0x10000 bytes apart (the highest the pen's
// bit 3), each row's second byte pixels 0-7 from its top bit; at ((X - 8) & 0x1ff, (Y - 15) &
// 0x1ff), colour attr & 7 at base 256; the text in the bank and colour of 0xc8c0, at
// ((i >> 5) x 8, (i & 31) x 8), 0x20 left out.
TEST(SnkVideoProbe, GuerrillaWarSpritesAndText) {
    BoardRig board("gwar", patterned_rom_with({{"g05", characters(0x8000, 0x101)},
                                               {"g13", bytes_at(0x10000, {{33, 0x80}, {32, 0x80}})},
                                               {"g12", bytes_at(0x10000, {{33, 0x40}})},
                                               {"g11", bytes_at(0x10000, {{33, 0x20}})},
                                               {"g10", bytes_at(0x10000, {{33, 0x10}})}}));
    for (u32 at = 0xf800; at < 0x10000; ++at) board.write(at, 0x20);
    for (u32 at = 0xe000; at < 0xe900; ++at) board.write(at, 0);
    board.write_bytes(0xe800, {65, 0x01, 108, 0x03});
    expect_pens(board, {{100, 50, 256 + 48 + 8},
                        {101, 50, 256 + 48 + 4},
                        {102, 50, 256 + 48 + 2},
                        {103, 50, 256 + 48 + 1},
                        {108, 50, 256 + 48 + 8}});

    board.write(0xc8c0, 0x12);
    board.write(0xf800 + 67, 0x01);
    expect_pens(board, {{16, 24, 32 + 1}, {17, 24, 32 + 2}, {19, 24, 32 + 4}});
}

// Ikari Warriors: 32 x 32 sprites of three planes 0x10000 bytes apart (the highest the pen's bit
// 2), each row's bytes pixels from bit 0 up, at (((28 - X + 256) & 0x1ff) - 16, ((Y - 9) & 0x1ff)
// - 16) in colour attr & 15 at base 128; 16 x 16 ones at base 0, at (((44 - X + 256) & 0x1ff) -
// 16, ((Y + 7) & 0x1ff) - 16). The 16 x 16 entries 0-24 lie under the large ones, 25-49 over them.
TEST(SnkVideoProbe, IkariWarriorsSpritesAndTheirOrder) {
    BoardRig board("ikari", patterned_rom_with({{"7.rom", characters(0x4000, 1)},
                                                {"13.rom", bytes_at(0x8000, {{128, 0x01}})},
                                                {"12.rom", bytes_at(0x8000, {{128, 0x02}})},
                                                {"11.rom", bytes_at(0x8000, {{128, 0x04}})},
                                                {"10.rom", bytes_at(0x8000, {{64, 0x01}})},
                                                {"9.rom", bytes_at(0x8000, {})},
                                                {"8.rom", bytes_at(0x8000, {})}}));
    for (u32 at = 0xe000; at < 0xe8c8; ++at) board.write(at, 0);
    for (u32 at = 0xf800; at < 0x10000; ++at) board.write(at, 0);
    board.write_bytes(0xe000, {75, 0x01, 168, 0x03});
    expect_pens(board, {{100, 50, 128 + 24 + 4}, {101, 50, 128 + 24 + 2}, {102, 50, 128 + 24 + 1}});
    board.write_bytes(0xe800, {59, 0x02, 184, 0x05});
    expect_pens(board, {{100, 50, 128 + 24 + 4}});
    board.write_bytes(0xe800, {0, 0, 0, 0});
    board.write_bytes(0xe800 + 30 * 4, {59, 0x02, 184, 0x05});
    expect_pens(board, {{100, 50, 40 + 4}, {101, 50, 40 + 0}});  // pen 0 is drawn
}

// TouchDown Fever: 32 x 32 sprites of four planes 0x20000 bytes apart, the lowest the pen's
// bit 3 (the other order from Guerrilla War's), each row's bytes pixels from bit 0 up; at ((-135
// - X - 256 x attr bit 7) & 0x1ff, (Y - 65 + 256 x attr bit 4) & 0x1ff), colour attr & 15 at base
// 256.
TEST(SnkVideoProbe, TouchDownFeversSpritesTellTheirPlanesApart) {
    BoardRig board("tdfever", patterned_rom_with(
                                  {{"td14ver3.4n", characters(0x8000, 1)},
                                   {"up01_k2.rom", bytes_at(0x10000, {{128, 0x01}, {131, 0x01}})},
                                   {"up01_n2.rom", bytes_at(0x10000, {{128, 0x02}})},
                                   {"up01_r2.rom", bytes_at(0x10000, {{128, 0x04}})},
                                   {"up01_t2.rom", bytes_at(0x10000, {{128, 0x08}})}}));
    for (u32 at = 0xe000; at < 0xe080; ++at) board.write(at, 0);
    for (u32 at = 0xf800; at < 0x10000; ++at) board.write(at, 0x20);
    board.write_bytes(0xe000, {115, 0x01, 21, 0x83});
    expect_pens(board, {{100, 50, 256 + 48 + 8},
                        {101, 50, 256 + 48 + 4},
                        {102, 50, 256 + 48 + 2},
                        {103, 50, 256 + 48 + 1},
                        {124, 50, 256 + 48 + 8}});
}

// Every graphics region but the background's clear, so that the background shows, and its tiles
// of `byte` throughout but for these bytes, at offsets of the region.
RomFiller background_only(u8 byte, std::initializer_list<std::pair<u32, u8>> set) {
    const std::vector<std::pair<u32, u8>> bytes(set);
    return [=](const RomFile& file, std::span<u8> out) {
        patterned_rom(file, out);
        if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(out, 0xff);
        if (file.region->region != REGION_TYPE_GFX2) return;
        std::ranges::fill(out, byte);
        for (const auto& [at, value] : bytes) {
            if (at >= file.entry->offset && at - file.entry->offset < out.size())
                out[at - file.entry->offset] = value;
        }
    };
}

// The backgrounds, tile t of two bytes in column order, each variant with its own code, colour
// and scroll: TNK III's 8 x 8 tiles 64 to a column from 0xd800, code byte 0 + 256 x bits 4-5 of
// byte 1, colour (byte 1 & 15) XOR 8 at 128, at -(0xcc00 - 16 + 256 x bit 1 of 0xc800) and
// -(0xcb00 - 8 + 256 x bit 4); Ikari Warriors' 16 x 16 tiles 32 to a column, code byte 0 + 256 x
// (byte 1 & 3), colour byte 1 >> 4 at 256, at 13 - 0xc880 - 256 x bit 1 of 0xc900 and 8 - 0xc800
// - 256 x bit 0; Guerrilla War's code byte 0 + 256 x (byte 1 & 15) at 768, at 16 - 0xc840 - 256 x
// bit 1 of 0xc880 and -0xc800 - 256 x bit 0 (its other set's registers 0x3000 higher);
// TouchDown Fever's at 512, at 141 - x and -y - 30, Fighting Soccer's at 16 - x and -y. The tile's
// first byte 0xf5: pixel 0 in pen 5, pixel 1 in pen 15.
TEST(SnkVideoProbe, EachBackgroundsTileLandsWithItsScroll) {
    struct Case {
        const char* game;
        u32 at;  // the tile's first byte in the background's region
        std::vector<std::pair<u32, u8>> writes;
        u32 color;  // of pen 0
        int x, y;
    } const cases[] = {
        {"tnk3", 0x4240, {{0xd800 + 266, 0x12}, {0xd800 + 267, 0x23}}, 128 + 16 * 11, 32, 48},
        {"tnk3",
         0x4240,
         {{0xc800, 0x12}, {0xcc00, 0x10}, {0xcb00, 8}, {0xd800 + 204, 0x12}, {0xd800 + 205, 0x23}},
         128 + 16 * 11,
         264,
         48},
        {"ikari", 0x8280, {{0xd800 + 134, 0x05}, {0xd800 + 135, 0x21}}, 256 + 16 * 2, 45, 56},
        {"ikari",
         0x8280,
         {{0xc880, 0x20}, {0xc900, 0x03}, {0xc800, 8}, {0xd800 + 164, 0x05}, {0xd800 + 165, 0x21}},
         256 + 16 * 2,
         269,
         32},
        {"gwar", 0x8280, {{0xd800 + 134, 0x05}, {0xd800 + 135, 0x21}}, 768 + 16 * 2, 48, 48},
        {"gwar",
         0x8280,
         {{0xc880, 0x03},
          {0xc840, 0x10},
          {0xc800, 0x10},
          {0xd800 + 104, 0x05},
          {0xd800 + 105, 0x21}},
         768 + 16 * 2,
         272,
         48},
        {"gwara",
         0x8280,
         {{0xf840, 0x10}, {0xd800 + 134, 0x05}, {0xd800 + 135, 0x21}},
         768 + 16 * 2,
         32,
         48},
        // Guerrilla War version 1 keeps the y, x and attribute registers at 0xf800, 0xf840 and
        // 0xf880; Psycho Soldier (group 0) at 0xc800, 0xc840 and 0xc880 as Guerrilla War.
        {"gwara",
         0x8280,
         {{0xf880, 0x03},
          {0xf840, 0x10},
          {0xf800, 0x10},
          {0xd800 + 1192, 0x05},
          {0xd800 + 1193, 0x21}},
         768 + 16 * 2,
         32,
         48},
        {"psychos",
         0x8280,
         {{0xc880, 0x01},
          {0xc840, 0x08},
          {0xc800, 0x10},
          {0xd800 + 168, 0x05},
          {0xd800 + 169, 0x21}},
         768 + 16 * 2,
         40,
         48},
        {"tdfever", 0x8280, {{0xd800 + 134, 0x05}, {0xd800 + 135, 0x21}}, 512 + 16 * 2, 173, 18},
        {"ftsoccer", 0x8280, {{0xd800 + 134, 0x05}, {0xd800 + 135, 0x21}}, 512 + 16 * 2, 48, 48},
        {"tdfever",
         0x8280,
         {{0xc880, 0x03},
          {0xc840, 0x20},
          {0xc800, 0x10},
          {0xd800 + 812, 0x05},
          {0xd800 + 813, 0x21}},
         512 + 16 * 2,
         45,
         50},
        {"ftsoccer",
         0x8280,
         {{0xc880, 0x03},
          {0xc840, 0x20},
          {0xc800, 0x10},
          {0xd800 + 1320, 0x05},
          {0xd800 + 1321, 0x21}},
         512 + 16 * 2,
         48,
         48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " at " << c.x << ", " << c.y);
        BoardRig board(c.game, background_only(0x00, {{c.at, 0xf5}}));
        fill_element(0, 0, 15);
        for (u32 at = 0xd800; at < 0xf800; ++at) board.write(at, 0);
        for (const auto& [address, data] : c.writes) board.write(address, data);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.color + 5);
        EXPECT_EQ(board.color_at(c.x + 1, c.y), c.color + 15);
    }
}

// Ikari Warriors' sprites: pen 6 darkens what lies beneath and pen 7 leaves it; TouchDown Fever's
// pens 14 and 15 do so. The background all pen 5 of colour 0.
TEST(SnkVideoProbe, TheShadowPensDarkenWhatIsBeneath) {
    struct Case {
        const char* game;
        std::map<std::string, std::vector<u8>> sprites;
        std::vector<u8> entry;
        u32 entry_at;
        int x, y;
        u32 sprite_color;  // of pen 0
        u32 backdrop;
    } const cases[] = {
        {"ikari",
         {{"10.rom", bytes_at(0x8000, {{160, 0x07}})},
          {"9.rom", bytes_at(0x8000, {{160, 0x03}})},
          {"8.rom", bytes_at(0x8000, {{160, 0x06}})}},
         {69, 5, 184, 0x03},
         0xe800,
         100,
         60,
         3 * 8,
         256 + 5},
        {"tdfever",
         {{"up01_k2.rom", bytes_at(0x10000, {{128, 0x03}})},
          {"up01_n2.rom", bytes_at(0x10000, {{128, 0x07}})},
          {"up01_r2.rom", bytes_at(0x10000, {{128, 0x03}})},
          {"up01_t2.rom", bytes_at(0x10000, {{128, 0x06}})}},
         {115, 0x01, 21, 0x83},
         0xe000,
         100,
         50,
         256 + 48,
         512 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const RomFiller sprites = patterned_rom_with(c.sprites);
        const RomFiller plain = background_only(0x55, {});
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            plain(file, bytes);
            if (c.sprites.contains(file.entry->name)) sprites(file, bytes);
        });
        fill_element(0, 0, 15);
        for (u32 at = 0xd800; at < 0x10000; ++at) board.write(at, 0);
        board.write_bytes(c.entry_at, {c.entry[0], c.entry[1], c.entry[2], c.entry[3]});
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), shadow_of(c.backdrop)) << "the shadow";
        EXPECT_EQ(board.color_at(c.x + 1, c.y), c.backdrop) << "the clear pen";
        EXPECT_EQ(board.color_at(c.x + 2, c.y), c.sprite_color + 5);
    }
}

// Guerrilla War: the 32 x 32 sprites are drawn first while bit 5 of 0xcac0 is clear, so that the
// 16 x 16 ones lie over them, and last while it is set. A 32 x 32 sprite at ((X - (0xc9c0 + 8)) &
// 0x1ff, (Y - (0xc980 + 31)) & 0x1ff), a 16 x 16 one at ((X - (0xc940 + 8)) & 0x1ff, (Y - (0xc900
// + 15)) & 0x1ff).
TEST(SnkVideoProbe, GuerrillaWarsOrderRegister) {
    for (const u8 order : {u8(0x00), u8(0x20)}) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "order " << int(order) << (swapped ? " colours swapped" : ""));
            BoardRig board("gwar", graphics_of(0xff));
            for (u32 at = 0xe000; at < 0xe900; ++at) board.write(at, 0xff);
            board.write(0xcac0, order);
            const u8 large = swapped ? 2 : 5, small = swapped ? 5 : 2;
            board.write_bytes(0xe000, {91, 7, 108, large});
            board.write_bytes(0xe800, {75, 9, 108, small});
            fill_element(3, 7, 3);
            fill_element(2, 9, 6);
            const ElementUse large_use{3, 7, large}, small_use{2, 9, small};
            EXPECT_EQ(corner_of(order ? large_use : small_use), pixel(100, 60));
            EXPECT_EQ(corner_of(order ? small_use : large_use), nowhere);
        }
    }
}

}  // namespace
}  // namespace vesk
