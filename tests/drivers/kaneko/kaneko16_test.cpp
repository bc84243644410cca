// Kaneko's 68000 boards: sprites and tiles of the 16-bit video, the gtmr microcontroller's
// commands, and Sand Scorpion's calculation chip and interrupt causes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/input_port.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

// Every sprite pixel is pen 1, every tile pixel pen 2.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x11);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x22);
}

// Shogun Warriors: one tile chip, sprites of format 0.
constexpr u32 sprites = 0x580000, tiles_a = 0x600000, chip_regs = 0x800000;

void sprite(BoardRig& board, u32 n, u16 attr, u16 code, int x, int y) {
    const u32 at = sprites + 8 * n;
    board.write<u16>(at, attr);
    board.write<u16>(at + 2, code);
    board.write<u16>(at + 4, u16(x * 64));
    board.write<u16>(at + 6, u16(y * 64));
}

constexpr u32 sprite_pen(u32 color) { return 16 * color + 1; }

TEST(Kaneko16Video, SpritesLandAtTheirPixelAndChainFromThePrevious) {
    BoardRig board("shogwarr", solid_graphics);
    sprite(board, 0, 3 << 2, 0, 100, 50);
    sprite(board, 1, 0x2000 | 4 << 2, 0, 16, 8);           // relative to sprite 0
    sprite(board, 2, 0x2000 | 0x4000 | 5 << 2, 0, 16, 0);  // relative again, sprite 1's colour
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen(3)), (Rectangle{100, 115, 50, 65}));
    EXPECT_EQ(board.extent_of(sprite_pen(4)), (Rectangle{116, 147, 58, 73}));
    EXPECT_LE(board.extent_of(sprite_pen(5)).width(), 0);
}

// Where two sprites overlap, the later entry is drawn first and keeps the pixel.
TEST(Kaneko16Video, TheLaterEntryLiesInFront) {
    BoardRig board("shogwarr", solid_graphics);
    sprite(board, 0, 3 << 2 | 0x300, 0, 100, 50);
    sprite(board, 1, 4 << 2 | 0x300, 0, 108, 50);
    board.draw();
    EXPECT_EQ(board.color_at(110, 55), sprite_pen(4));
    EXPECT_EQ(board.color_at(104, 55), sprite_pen(3));
}

// A tile of category 1 is drawn in the second pass, which hides sprites of priority 0 only. (The
// empty entries of the list all lie at 0, 0, so the test keeps away from there.)
TEST(Kaneko16Video, TilesLandAndHideLowSprites) {
    BoardRig board("shogwarr", solid_graphics);
    const u32 entry = 4 * (2 + 32 * 2);                  // column 2, row 2
    board.write<u16>(tiles_a + entry, 1 << 8 | 2 << 2);  // category 1, colour 2
    board.write<u16>(tiles_a + entry + 2, 1);
    board.write<u16>(chip_regs, u16((512 - 53) * 64));  // layer A's pixel 0 at the screen's left
    board.draw();
    const u32 tile_pen = 0x400 + 16 * 2 + 2;
    EXPECT_EQ(board.extent_of(tile_pen), (Rectangle{32, 47, 32, 47}));
    sprite(board, 0, 3 << 2, 0, 32, 40);          // priority 0: behind the tile, over the others
    sprite(board, 1, 4 << 2 | 0x300, 0, 40, 32);  // priority 3: in front of all
    board.draw();
    EXPECT_EQ(board.color_at(36, 36), tile_pen);
    EXPECT_EQ(board.extent_of(sprite_pen(4)), (Rectangle{40, 55, 32, 47}));
    EXPECT_EQ(board.color_at(36, 44), tile_pen);
    EXPECT_EQ(board.extent_of(sprite_pen(3)), (Rectangle{32, 47, 48, 55}));
}

// The chips' registers and the sprite control words read back as they were written, over rows
// that the program reads as RAM; a register written takes effect.
TEST(Kaneko16Video, RegistersReadBackAsWritten) {
    struct Case {
        const char* game;
        u32 address;
    };
    const Case cases[] = {{"shogwarr", chip_regs + 8}, {"shogwarr", 0x900000 + 0x12},
                          {"mgcrystl", 0x800000 + 2},  {"mgcrystl", 0xb00000 + 6},
                          {"berlwall", 0xd00000 + 4},  {"berlwall", 0x600000 + 0x3e}};
    for (const Case& c : cases) {
        BoardRig board(c.game);
        board.write<u16>(c.address, 0x1234);
        EXPECT_EQ(board.read<u16>(c.address), 0x1234) << c.game << " " << std::hex << c.address;
    }
    BoardRig board("shogwarr", solid_graphics);
    board.write<u16>(tiles_a + 4 * (2 + 32 * 2), 2 << 2);  // column 2, row 2: colour 2
    board.write<u16>(chip_regs, u16((512 - 53) * 64));
    board.draw();
    const u32 tile_pen = 0x400 + 16 * 2 + 2;
    EXPECT_GT(board.extent_of(tile_pen).width(), 0);
    board.write<u16>(chip_regs + 8, 1 << 4);  // layer A off
    board.draw();
    EXPECT_LE(board.extent_of(tile_pen).width(), 0);
}

// With its line scroll on, each of a layer's pixel rows adds its own entry of the layer's table
// to the layer's x scroll.
TEST(Kaneko16Video, EachLineAddsItsOwnScroll) {
    struct Case {
        u32 tiles;    // the layer's tile map
        u32 lines;    // its line-scroll table
        u32 scroll;   // its x scroll register
        int offset;   // where its pixel 0 lies with no scroll
        u16 control;  // its line scroll on, the layer over it off
    };
    const Case cases[] = {{tiles_a, 0x602000, chip_regs, 53, 1 << 3},
                          {0x601000, 0x603000, chip_regs + 4, 51, 1 << 11 | 1 << 4}};
    for (const Case& c : cases) {
        BoardRig board("shogwarr", solid_graphics);
        board.write<u16>(c.tiles + 4 * (2 + 32 * 2), 2 << 2);  // column 2, row 2: colour 2
        board.write<u16>(c.scroll, u16((512 - c.offset) * 64));
        board.write<u16>(c.lines + 2 * 34, 16 * 64);
        board.write<u16>(chip_regs + 8, c.control);
        board.draw();
        const u32 tile_pen = 0x400 + 16 * 2 + 2;
        EXPECT_EQ(board.color_at(32, 33), tile_pen) << std::hex << c.tiles;
        EXPECT_EQ(board.color_at(16, 34), tile_pen) << std::hex << c.tiles;
        EXPECT_NE(board.color_at(40, 34), tile_pen) << std::hex << c.tiles;
        EXPECT_EQ(board.color_at(47, 35), tile_pen) << std::hex << c.tiles;
    }
}

// Sprite 0's left half is pen 1, its right half pen 2.
void halved_sprite(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0);
    for (u32 quadrant = 0; quadrant < 4; ++quadrant)
        std::fill_n(bytes.begin() + 32 * quadrant, 32, quadrant % 2 ? 0x22 : 0x11);
}

// With the screen flipped, a sprite that repeats the one before takes its flips as the list gave
// them, and is turned over like it.
TEST(Kaneko16Video, ARepeatedSpriteIsFlippedWithTheScreen) {
    BoardRig board("shogwarr", halved_sprite);
    board.write<u16>(0x900000, 0x0002);  // the screen flipped in x
    sprite(board, 0, 3 << 2, 0, 300, 50);
    sprite(board, 1, 0x4000 | 5 << 2, 0, 250, 50);
    board.draw();
    // Flipped, x becomes 496 - x.
    EXPECT_EQ(board.color_at(196, 55), 16 * 3 + 2);
    EXPECT_EQ(board.color_at(211, 55), 16 * 3 + 1);
    EXPECT_EQ(board.color_at(246, 55), 16 * 3 + 2);
    EXPECT_EQ(board.color_at(261, 55), 16 * 3 + 1);
}

// --- The gtmr microcontroller -------------------------------------------------------------------

constexpr u32 command_ram = 0x200000;
constexpr u32 triggers[] = {0x2a0000, 0x2b0000, 0x2c0000, 0x2d0000};

void command(BoardRig& board, u16 code, u16 offset) {
    board.write<u16>(command_ram + 0x10, u16(code << 8));
    board.write<u16>(command_ram + 0x12, offset);
}

std::filesystem::path nvram_file() { return "nvram/gtmr.nv"; }

// Three triggers run nothing; the fourth runs the command and clears all four.
TEST(GtmrMcu, TheFourthTriggerRunsTheCommand) {
    BoardRig board("gtmr");
    command(board, 3, 0x100);
    board.write<u16>(command_ram + 0x100, 0x1234);
    for (int i = 0; i < 3; ++i) board.write<u16>(triggers[i], 0xffff);
    EXPECT_EQ(board.read<u16>(command_ram + 0x100), 0x1234);
    board.write<u16>(triggers[3], 0xffff);
    EXPECT_EQ(board.read<u16>(command_ram + 0x100), input_port_read(4));
    board.write<u16>(command_ram + 0x100, 0x1234);
    for (int i = 1; i < 4; ++i) board.write<u16>(triggers[i], 0xffff);
    EXPECT_EQ(board.read<u16>(command_ram + 0x100), 0x1234) << "the latches were cleared";
}

void run(BoardRig& board, u16 code, u16 offset) {
    command(board, code, offset);
    for (const u32 trigger : triggers) board.write<u16>(trigger, 0xffff);
}

// At the last word of the command RAM the 128 bytes go on from its start, not past its end.
TEST(GtmrMcu, SavingAndLoadingWrapRoundTheCommandRam) {
    BoardRig board("gtmr");
    board.write<u16>(command_ram + 0xfffe, 0xa1b2);
    for (u32 i = 0; i < 63; ++i) board.write<u16>(command_ram + 2 * i, u16(0x100 + i));
    board.write<u16>(command_ram + 0x12, 0xffff);  // bit 0 of the offset is ignored
    run(board, 0x42, 0xffff);
    std::ifstream file(nvram_file(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(u8(bytes[0]), 0xb2) << "low byte first";
    EXPECT_EQ(u8(bytes[1]), 0xa1);
    EXPECT_EQ(u8(bytes[2]), 0x00);
    EXPECT_EQ(u8(bytes[3]), 0x01);

    run(board, 2, 0x400);
    EXPECT_EQ(board.read<u16>(command_ram + 0x400), 0xa1b2);
    EXPECT_EQ(board.read<u16>(command_ram + 0x402), 0x100);
    EXPECT_EQ(board.read<u16>(command_ram + 0x47e), 0x13e);
}

// A file of another length is neither loaded nor written over.
TEST(GtmrMcu, LoadingWithoutAFileChangesNothing) {
    BoardRig board("gtmr");
    for (const size_t length : {0, 127, 129}) {
        std::filesystem::remove(nvram_file());
        const std::vector<u8> kept(length, 0x77);
        if (length) write_file(nvram_file(), kept);
        board.write<u16>(command_ram + 0x400, 0x5555);
        run(board, 2, 0x400);
        EXPECT_EQ(board.read<u16>(command_ram + 0x400), 0x5555) << length;
        if (!length) continue;
        run(board, 0x42, 0x400);
        EXPECT_EQ(read_file(nvram_file()), kept) << length;
    }
}

// --- Sand Scorpion ------------------------------------------------------------------------------

constexpr u32 calc = 0x200000, irq_cause = 0x800000, irq_ack = 0x100000;

TEST(SandscrpCalc, BoxesOverlapWhenTheirEdgesTouch) {
    BoardRig board("sandscrp");
    struct Case {
        i16 box1[4];  // x, width, y, height
        i16 box2[4];
        u16 overlap;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, {20, 5, 12, 3}, 1},  // touching on x
        {{10, 10, 10, 10}, {21, 5, 12, 3}, 0},
        {{10, 10, 10, 10}, {12, 3, 20, 5}, 1},  // touching on y
        {{10, 10, 10, 10}, {12, 3, 21, 5}, 0},
        {{-20, 15, -5, 10}, {-6, 4, 0, 1}, 1},  // signed
        {{-20, 15, -5, 10}, {-4, 4, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        for (u32 i = 0; i < 4; ++i) {
            board.write<u16>(calc + 2 * i, u16(c.box1[i]));
            board.write<u16>(calc + 8 + 2 * i, u16(c.box2[i]));
        }
        EXPECT_EQ(board.read<u16>(calc + 4), c.overlap) << c.box2[0] << "," << c.box2[2];
    }
    board.write<u16>(calc + 16, 0xffff);
    board.write<u16>(calc + 18, 0x1234);
    EXPECT_EQ(board.read<u16>(calc + 16), 0x1233);
    EXPECT_EQ(board.read<u16>(calc + 18), u16(0xffffu * 0x1234u));
}

TEST(SandscrpBoard, EachInterruptCauseIsAcknowledgedApart) {
    BoardRig board("sandscrp");
    EXPECT_EQ(board.read<u16>(irq_cause), 0);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(irq_cause) & 0x28, 0x28);
    board.write<u16>(irq_ack, 0x08);
    EXPECT_EQ(board.read<u16>(irq_cause) & 0x28, 0x20);
    board.write<u16>(irq_ack, 0x20);
    EXPECT_EQ(board.read<u16>(irq_cause), 0);
}

}  // namespace
}  // namespace vesk
