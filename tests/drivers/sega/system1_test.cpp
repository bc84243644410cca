// Sega System 1: sprites drawn from the sprite ROM with their collisions, the colours, the video
// mode byte, Choplifter's row scroll, the banked program windows and the bootleg's counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0xd000;
constexpr u32 sprite_collisions = 0xf800;
constexpr u32 background_collisions = 0xf000;

// Tiles that show nothing, and a sprite ROM that `sprite_rom` fills.
template <auto SpriteRom>
void sprite_graphics(const RomFile& file, std::span<u8> bytes) {
    switch (file.region->region) {
    case REGION_TYPE_GFX1: std::ranges::fill(bytes, 0); return;
    case REGION_TYPE_GFX2:
        std::ranges::fill(bytes, 0);
        SpriteRom(bytes);
        return;
    default: return patterned_rom(file, bytes);
    }
}

// A line of pixels 1 to 4 at 0x100, ended by 15; a line of 1 to 4 read backwards from 0x8201;
// and from 0x4000 on, lines with no 15 at all.
void lines(std::span<u8> rom) {
    const u8 forward[] = {0x12, 0x34, 0xf0};
    std::ranges::copy(forward, rom.begin() + 0x100);
    const u8 backward[] = {0x0f, 0x43, 0x21};
    std::ranges::copy(backward, rom.begin() + 0x1ff);
    std::fill(rom.begin() + 0x4000, rom.begin() + 0x8000, 0x11);
}

// Rows `top` + 1 to `bottom`, starting half-pixel x, each row read from `address`.
void put_sprite(BoardRig& board, u32 number, u8 top, u8 bottom, u16 x, u16 address) {
    board.write_bytes(sprites + 16 * number,
                      {top, bottom, u8(x), u8(x >> 8), 0, 0, u8(address), u8(address >> 8)});
}

void clear_collisions(BoardRig& board) {
    for (u32 i = 0; i < 0x400; ++i) board.write(sprite_collisions + i, 0);
    for (u32 i = 0; i < 0x400; ++i) board.write(background_collisions + i, 0);
}

TEST(System1, SpritesDrawLinesUntilPen15AndMarkWhichOverlap) {
    BoardRig board("flicky", sprite_graphics<lines>);
    clear_collisions(board);
    EXPECT_EQ(board.read(sprite_collisions), 0x7e) << "a write of anything clears the byte";
    put_sprite(board, 0, 100, 102, 99, 0x100);  // x = 99 + 1 half pixels: pixel 50
    put_sprite(board, 1, 100, 101, 103, 0x100);
    board.draw();
    // Sprite 1 covers sprite 0 where they overlap, in its own colours.
    for (const auto& [x, y, color] : {std::tuple{50, 101, 1u},
                                      {51, 101, 2u},
                                      {52, 101, 17u},
                                      {55, 101, 20u},
                                      {52, 102, 3u},
                                      {53, 102, 4u}}) {
        EXPECT_EQ(board.color_at(x, y), color) << x << ", " << y;
    }
    EXPECT_EQ(board.extent_of(4), (Rectangle{53, 53, 102, 102}));
    EXPECT_EQ(board.read(sprite_collisions + 1 * 32 + 0), 0xff);
    EXPECT_EQ(board.read(sprite_collisions + 0 * 32 + 1), 0x7e);
    EXPECT_EQ(board.read(sprite_collisions + 2 * 32 + 0), 0x7e);
}

TEST(System1, AnAddressWithBit15SetIsReadBackwardsLowPixelFirst) {
    BoardRig board("flicky", sprite_graphics<lines>);
    put_sprite(board, 0, 100, 101, 99, 0x8201);
    board.draw();
    for (int x = 50; x < 54; ++x) EXPECT_EQ(board.color_at(x, 101), u32(x - 49)) << x;
    // Turned over, the line runs to the left from the mirrored start, at the mirrored line.
    board.out(0x15, 0x80);
    board.draw();
    for (int x = 205; x > 201; --x) EXPECT_EQ(board.color_at(x, 156), u32(206 - x)) << x;
}

// A line whose ROM holds no 15 ends at the screen's edge instead of reading on without end.
TEST(System1, ALineWithoutAnEndStopsAtTheRightEdge) {
    BoardRig board("flicky", sprite_graphics<lines>);
    put_sprite(board, 0, 100, 110, 2 * 200 - 1, 0x4000);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{200, 255, 101, 110}));
}

// The tile under each drawn pixel, found through the background's scroll, marks the sprite when
// its bit 12 is set.
TEST(System1, SpritesOverABackgroundTileWithBit12MarkTheirCollisionByte) {
    struct Case {
        const char* game;
        u8 scroll_x;  // the register's bits 1-7 hold the scroll
        u32 tile;     // under the sprite, with bit 12 set
        u8 expected;
    };
    // The sprite covers pixels 50-53 of line 101: tile row 12, and column ((50 - 14) & 0xff) / 8
    // at rest; with the register at 2 x 24 the scroll is 38 and the column ((50 - 38) & 0xff) / 8.
    for (const Case c :
         {Case{"flicky", 0, 12 * 32 + 4, 0xff}, Case{"flicky", 48, 12 * 32 + 1, 0xff},
          Case{"flicky", 48, 12 * 32 + 4, 0x7e}}) {
        BoardRig board(c.game, sprite_graphics<lines>);
        clear_collisions(board);
        board.write(0xeffc, c.scroll_x);
        board.write_bytes(0xe000 + 2 * c.tile, {0x00, 0x10});
        put_sprite(board, 3, 100, 101, 99, 0x100);
        board.draw();
        EXPECT_EQ(board.read(background_collisions + 0x20 + 3), c.expected)
            << c.game << " " << int(c.scroll_x) << " " << c.tile;
        EXPECT_EQ(board.read(background_collisions + 0x20 + 2), 0x7e);
    }
}

TEST(System1, ColoursWithoutAPromAreBBGGGRRR) {
    BoardRig board("flicky");
    board.write(0xd800, 0xff);
    board.write(0xd801, 0x40);
    board.write(0xd802, 0x05);
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0, 0, 0x6d}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0xb6, 0, 0}));
}

TEST(System1, VideoModeBit4BlanksTheScreen) {
    BoardRig board("flicky", sprite_graphics<lines>);
    put_sprite(board, 0, 100, 102, 99, 0x100);
    board.out(0x19, 0x10);
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    EXPECT_EQ(board.in(0x15), 0x10);
}

// Tiles of pen 7 throughout, but for tile 0, which shows nothing.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0xff);
        for (size_t plane = 0; plane < 3; ++plane) {
            std::fill_n(bytes.begin() + plane * bytes.size() / 3, 8, 0);
        }
        return;
    }
    if (file.region->region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        return;
    }
    patterned_rom(file, bytes);
}

TEST(System1, ChoplifterRowScrollIsOffWhileItsRamStartsE5FF) {
    BoardRig board("chplft", solid_tiles);
    // Background tile 3 of row 2 in colour code 1 (colours 1024 + 8 + 7), the rest in code 0.
    board.write_bytes(0xe800 + 2 * (2 * 32 + 3), {0x20, 0x00});
    // Row 2 scrolls by 8 pixels: bits 1-7 of the first byte, bit 0 of the second.
    board.write_bytes(0xe7c0 + 2 * 2, {16, 0});
    board.draw();
    EXPECT_EQ(board.extent_of(1024 + 15), (Rectangle{32, 39, 16, 23}));
    board.write_bytes(0xe7c0, {0xe5, 0xff});
    board.draw();
    EXPECT_EQ(board.extent_of(1024 + 15), (Rectangle{24, 31, 16, 23}));
}

// The bytes at the start of each window of the program.
std::vector<u8> windows(size_t length) {
    std::vector<u8> program(length);
    for (u8 window = 0; window < 4; ++window) program[0x10000 + window * 0x4000] = 0xa0 + window;
    return program;
}

TEST(System1, BrainsBanksFollowBits2And6OfTheVideoModeByte) {
    BoardRig brain("brain", patterned_rom_with({{"cpu1.bin", windows(0x20000)}}));
    EXPECT_EQ(brain.read(0x8000), 0xa0) << "the first window stands there from the reset";
    brain.out(0x19, 0x44);
    EXPECT_EQ(brain.read(0x8000), 0xa3);
    EXPECT_EQ(brain.in(0x19), 0x44);
    brain.out(0x19, 0x40);
    EXPECT_EQ(brain.read(0x8000), 0xa2);
}

TEST(System1, ChoplifterBanksFollowBits2And3) {
    BoardRig chplft("chplft", patterned_rom_with({{"cpu1.bin", windows(0x20000)}}));
    chplft.out(0x15, 0x04);
    EXPECT_EQ(chplft.read(0x8000), 0xa1);
    chplft.out(0x15, 0x0c);
    EXPECT_EQ(chplft.read(0x8000), 0xa3);
}

TEST(System1, TheBootlegsCounterCountsItsReads) {
    BoardRig board("noboranb");
    for (int n = 0; n < 258; ++n) ASSERT_EQ(board.in(0x23), u8(n)) << n;
}

TEST(System1, TheSoundRamIsSeenTwice) {
    BoardRig board("flicky");
    board.write(0x8805, 0x5a, 1);
    EXPECT_EQ(board.read(0x8005, 1), 0x5a);
}

TEST(System1, ThePagedBoardReadsTheBankThatItsLatchNames) {
    BoardRig board("wbmljb");
    board.out(0x16, 2 << 1);
    board.write(0xe123, 0x77);
    EXPECT_EQ(board.in(0x16), 2 << 1);
    board.out(0x16, 0);
    EXPECT_NE(board.read(0xe123), 0x77);
    board.out(0x16, 2 << 1);
    EXPECT_EQ(board.read(0xe123), 0x77);
}

}  // namespace
}  // namespace vesk
