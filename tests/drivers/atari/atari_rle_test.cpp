// The run-length motion objects on a small machine of their own: one object of 8 x 4 pixels of
// pen 1, drawn from sprite RAM of 64 entries, by order, place, scale and the sign of its x.
#include "drivers/atari/atari_rle.h"

#include <gtest/gtest.h>

#include "drivers/driver.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 spriteram = 0xa00000;

// clang-format off
constexpr MapRow<u16> main_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM, HANDLER_ROM},
    {0xa00000, 0xa003ff, HANDLER_RAM, {atarirle_0_spriteram_w, &atarirle_0_spriteram}},
};
// clang-format on

constexpr AtariRleDesc desc{.region = REGION_TYPE_GFX1,
                            .entries = 64,
                            .palette_base = 0,
                            .max_colors = 0x100,
                            .code = rle_word(0, 0x0fff),
                            .color = rle_word(1, 0x00ff),
                            .x = rle_word(2, 0x03ff),
                            .y = rle_word(3, 0x01ff),
                            .scale = rle_word(4, 0xffff),
                            .hflip = rle_word(5, 0x0001),
                            .order = rle_word(6, 0x00ff)};

bool video_start() { return atarirle_init(0, desc); }

void video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, 0, clip);
    atarirle_render(0, bitmap, clip);
}

void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'159'090)->memory(main_map);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 64, 64, {0, 63, 0, 63});
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start, video_update);
}

constexpr auto roms = join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x10000),
                           rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x100));

// Two headers, then four rows of two runs of four pixels of pen 1 (format 0); the first row's
// count is stored complemented.
void fill(const RomFile& file, std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    if (file.entry->name != std::string_view("gfx1.bin")) return;
    const auto word = [&](u32 index, u16 value) {
        bytes[2 * index] = u8(value);
        bytes[2 * index + 1] = u8(value >> 8);
    };
    word(3, 8);
    word(7, 8);
    for (u32 row = 0; row < 4; ++row) {
        word(8 + row * 2, row == 0 ? 0xfffe : 1);
        word(9 + row * 2, 0x3131);
    }
}

constexpr GameRecord game{.name = "rletest", .construct_fn = construct, .rom_list = roms};

void place(BoardRig& board, u32 entry, u16 color, u16 x, u16 y, u16 scale, u16 order) {
    const u16 words[8] = {0, color, x, y, scale, 0, order, 0};
    for (u32 w = 0; w < 8; ++w) board.write<u16>(spriteram + entry * 16 + w * 2, words[w]);
}

TEST(RunLengthObjects, AreDrawnByOrderPlaceAndScale) {
    BoardRig board(game, fill);
    place(board, 3, 1, 10, 20, 0x1000, 5);
    place(board, 1, 2, 10, 20, 0x1000, 5);  // the same order: the lower entry on top
    place(board, 2, 3, 40, 40, 0x1000, 0);  // order 0 is never drawn
    place(board, 4, 4, 0x3ff, 40, 0x1000, 6);
    place(board, 5, 5, 30, 50, 0x0800, 6);
    place(board, 63, 6, 50, 10, 0x1000, 1);  // the last entry there is
    board.draw();

    const Rectangle top = board.extent_of(2 * 16 + 1);
    EXPECT_EQ(top.min_x, 10);
    EXPECT_EQ(top.min_y, 20);
    EXPECT_EQ(top.width(), 8);
    EXPECT_EQ(top.height(), 4);
    EXPECT_TRUE(board.extent_of(1 * 16 + 1).empty());
    EXPECT_TRUE(board.extent_of(3 * 16 + 1).empty());

    const Rectangle left = board.extent_of(4 * 16 + 1);
    EXPECT_EQ(left.min_x, 0) << "x 0x3ff is -1";
    EXPECT_EQ(left.width(), 7);

    const Rectangle half = board.extent_of(5 * 16 + 1);
    EXPECT_EQ(half.width(), 4);
    EXPECT_EQ(half.height(), 2);
    EXPECT_FALSE(board.extent_of(6 * 16 + 1).empty());
}

}  // namespace
}  // namespace vesk
