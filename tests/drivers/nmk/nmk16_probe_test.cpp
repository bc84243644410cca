// The NMK 68000 boards against the values their video and board descriptions give: where a
// character, a background tile and a sprite land with the screen flipped and not, every pixel of
// the packed 8 x 8 and 16 x 16 layouts, which of two sprites is in front and how the layers
// stack, the scroll bytes and the tile bank, both palette writers, where each switch bank is read,
// what a reset keeps and the OKI windows after a loaded state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/sound_latch.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/ram_windows.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Patterned ROMs, with character 0 clear so that an empty text layer shows what lies behind it,
// and sample ROMs whose every 64 KB bank and every byte differ.
void nmk_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) std::fill_n(bytes.begin(), 32, 0xff);
    if (region == REGION_TYPE_SOUND1 || region == REGION_TYPE_SOUND2) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            const size_t at = i + file.entry->offset;
            bytes[i] = u8(at * 7 + (at >> 16) * 13 + region);
        }
    }
}

void end_frames(int count) {
    for (int i = 0; i < count; ++i) Machine->mdesc->video_eof_fn();
}

void write_sprite(BoardRig& board, u32 base, int entry, u16 size, u16 code, u16 x, u16 y,
                  u16 color) {
    const u32 at = base + 16 * u32(entry);
    for (const auto& [index, word] :
         {std::pair{0, u16(1)}, {1, size}, {3, code}, {4, x}, {6, y}, {7, color}}) {
        board.write<u16>(at + 2 * index, word);
    }
}

// Hacha Mecha Fighter, a 256-pixel board: text RAM by columns of 32, the background in pages of
// 16 rows. Text (3, 5) is at (24, 40), background (2, 3) at (32, 48). A screen flip turns each
// layer round the 256 x 256 screen, and a sprite at X 200, Y 50 with them to 240 - 200 and
// 240 - 50, drawn turned round itself.
TEST(Nmk16Probe, EachLayerLandsWhereItsWordsPutIt) {
    struct Case {
        bool flipped;
        ElementUse use;
        Rectangle corner;
    };
    const Case cases[] = {
        {false, {.set = 0, .code = 5, .color = 2}, pixel(24, 40)},
        {true, {.set = 0, .code = 5, .color = 2}, pixel(255 - 24, 255 - 40)},
        {false, {.set = 1, .code = 7, .color = 4}, pixel(32, 48)},
        {true, {.set = 1, .code = 7, .color = 4}, pixel(255 - 32, 255 - 48)},
        {false, {.set = 2, .code = 9, .color = 3}, pixel(200, 50)},
        {true, {.set = 2, .code = 9, .color = 3}, pixel(40 + 15, 190 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.use.set << " flipped " << c.flipped);
        BoardRig board("hachamf", nmk_roms);
        board.write<u16>(0x080014, c.flipped);
        switch (c.use.set) {
        case 0: board.write<u16>(0x09c000 + 2 * (5 + 3 * 32), 0x2005); break;
        case 1: board.write<u16>(0x090000 + 2 * (3 + (2 << 4)), 0x4007); break;
        default:
            write_sprite(board, 0x0f8000, 0, 0, 9, 200, 50, 3);
            end_frames(2);
            break;
        }
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

// A sprite of 2 x 2 tiles on the flipped 256-pixel screen steps left and up from 240 - X,
// 240 - Y; its tiles are numbered across each row.
TEST(Nmk16Probe, AFlippedSpritesTilesStepLeftAndUp) {
    BoardRig board("hachamf", nmk_roms);
    board.write<u16>(0x080014, 1);
    write_sprite(board, 0x0f8000, 0, 0x11, 20, 200, 50, 3);
    end_frames(2);
    const struct {
        u32 code;
        int x, y;
    } tiles[] = {{20, 40, 190}, {21, 24, 190}, {22, 40, 174}, {23, 24, 174}};
    for (const auto& t : tiles) {
        EXPECT_EQ(corner_of({.set = 2, .code = t.code, .color = 3}), pixel(t.x + 15, t.y + 15))
            << t.code;
    }
}

// Four bits a pixel, the planes bits 0-3 of each nibble, the left pixel in the high one; a 16 x 16
// tile is its left 8 x 16 half and then its right. Character 1 is text (3, 5) in colour 2, tile 1
// background (2, 3) in colour 4, and sprite tile 1 at (100, 100) in colour 3; pen 15 of a sprite
// shows the background's pen 0 behind it.
TEST(Nmk16Probe, EveryPixelOfEachLayoutHasItsOwnPen) {
    const std::vector<u8> left = {0x12, 0x34, 0x56, 0x78}, right = {0x9a, 0xbc, 0xde, 0xf0};
    BoardRig board("hachamf", graphics_with({
                                  {REGION_TYPE_GFX1, 0, std::vector<u8>(32, 0xff)},
                                  {REGION_TYPE_GFX1, 32, left},
                                  {REGION_TYPE_GFX1, 32 + 28, {0x9a, 0xbc, 0xde, 0x10}},
                                  {REGION_TYPE_GFX2, 128, left},
                                  {REGION_TYPE_GFX2, 128 + 64, right},
                                  {REGION_TYPE_GFX2, 128 + 60, {0x21}},
                                  {REGION_TYPE_GFX2, 128 + 124, {0, 0, 0, 0x43}},
                                  // Loaded as swapped words.
                                  {REGION_TYPE_GFX3, 128, {0x34, 0x12, 0x78, 0x56}},
                                  {REGION_TYPE_GFX3, 128 + 64, {0xbc, 0x9a, 0xf0, 0xde}},
                              }));
    board.write<u16>(0x09c000 + 2 * (5 + 3 * 32), 0x2001);
    board.write<u16>(0x090000 + 2 * (3 + (2 << 4)), 0x4001);
    write_sprite(board, 0x0f8000, 0, 0, 1, 100, 100, 3);
    end_frames(2);
    board.draw();
    const std::vector<u32> row0 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(board.color_at(24 + x, 40), 512 + 32 + row0[x]) << "text x " << x;
    }
    const std::vector<u32> text_row7 = {9, 10, 11, 12, 13, 14, 1, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(board.color_at(24 + x, 47), 512 + 32 + text_row7[x]) << "text row 7 x " << x;
    }
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(board.color_at(32 + x, 48), 64 + row0[x]) << "tile x " << x;
        const u32 sprite = x == 14 ? 0 : 256 + 48 + row0[x];
        EXPECT_EQ(board.color_at(100 + x, 100), sprite) << "sprite x " << x;
    }
    for (const auto& [x, pen] : {std::pair{0, 2u}, {1, 1u}, {14, 4u}, {15, 3u}}) {
        EXPECT_EQ(board.color_at(32 + x, 48 + 15), 64 + pen) << "tile row 15 x " << x;
    }
}

// Entries 0 and 1 at one place, their colours swapped: entry 1, drawn later, is in front. A
// sprite lies over the background and under the text.
TEST(Nmk16Probe, LaterSpritesAndTheTextLieInFront) {
    for (const auto& [color0, color1] : {std::pair{u16(1), u16(2)}, {u16(2), u16(1)}}) {
        BoardRig board("hachamf",
                       graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(32, 0xff)},
                                      {REGION_TYPE_GFX1, 32, std::vector<u8>(32, 0x11)},
                                      {REGION_TYPE_GFX2, 0, std::vector<u8>(128, 0x11)},
                                      {REGION_TYPE_GFX3, 0, std::vector<u8>(128, 0x11)}}));
        write_sprite(board, 0x0f8000, 0, 0, 0, 24, 40, color0);
        write_sprite(board, 0x0f8000, 1, 0, 0, 24, 40, color1);
        board.write<u16>(0x090000 + 2 * (2 + (1 << 4)), 0x5000);  // under the sprite
        end_frames(2);
        board.draw();
        EXPECT_EQ(board.color_at(30, 45), 256 + 16 * color1 + 1u) << color1;
        board.write<u16>(0x09c000 + 2 * (5 + 3 * 32), 0x6001);
        board.draw();
        EXPECT_EQ(board.color_at(30, 45), 512 + 6 * 16 + 1u) << color1;
    }
}

// The scroll bytes: X = byte 0 x 256 + byte 1, Y = byte 2 x 256 + byte 3. With X 16 and Y 256,
// background (2, 20) (word 0x1000 + 0x20 + 4 of its pages) is at (16, 64). Macross II's bank
// register adds 0x1000 to the tile, and on its 384-pixel screen the layer sits 64 pixels on; the
// bank and the scrolls stay through a reset.
TEST(Nmk16Probe, ScrollBytesAndTheTileBankMoveTheBackground) {
    {
        BoardRig board("hachamf", nmk_roms);
        for (const auto& [offset, byte] : {std::pair{0, 0}, {1, 0x10}, {2, 1}, {3, 0}}) {
            board.write<u16>(0x08c000 + 2 * offset, u16(byte));
        }
        board.write<u16>(0x090000 + 2 * (0x1000 + (2 << 4) + 4), 0x4007);
        EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 4}), pixel(16, 64));
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 4}), pixel(16, 64)) << "after a reset";
    }
    BoardRig board("macross2", nmk_roms);
    board.write<u16>(0x100018, 1);
    board.write<u16>(0x140000 + 2 * (3 + (2 << 4)), 0x4007);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x1007, .color = 4}), pixel(64 + 32, 48));
    EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 4}), nowhere);
}

// RRRRGGGGBBBBRGBx: each gun its nibble and then its low bit; RRRRGGGGBBBBxxxx: the nibbles alone.
// The word 0x8a4a at colour 5.
TEST(Nmk16Probe, EachPaletteWriterMakesItsGuns) {
    struct Case {
        const char* game;
        u32 palette;
        Rgb rgb;
    };
    const Case cases[] = {
        {"hachamf", 0x088000, {expand_gun(0x11, 5), expand_gun(0x14, 5), expand_gun(0x09, 5)}},
        {"strahl", 0x08c000, {0x88, 0xaa, 0x44}},
        {"acrobatm", 0x0c4000, {0x88, 0xaa, 0x44}},
        {"macross2", 0x120000, {expand_gun(0x11, 5), expand_gun(0x14, 5), expand_gun(0x09, 5)}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        board.write<u16>(c.palette + 10, 0x8a4a);
        EXPECT_EQ(palette_get_color(5), c.rgb) << c.game;
    }
}

// The two switch banks are the game's ports 2 and 3, read at the addresses of their maps.
TEST(Nmk16Probe, EachSwitchBankIsReadWhereItsMapSays) {
    struct Case {
        const char* game;
        int port;
        u32 address;
    };
    const Case cases[] = {
        {"vandyke", 2, 0x080008},  {"vandyke", 3, 0x08000a},  {"bioship", 2, 0x080008},
        {"bioship", 3, 0x08000a},  {"acrobatm", 2, 0x0c0008}, {"acrobatm", 3, 0x0c000a},
        {"strahl", 2, 0x080008},   {"strahl", 3, 0x08000a},   {"tdragon", 2, 0x0c0008},
        {"tdragon", 3, 0x0c000a},  {"hachamf", 2, 0x080008},  {"hachamf", 3, 0x08000a},
        {"macross", 2, 0x080008},  {"macross", 3, 0x08000a},  {"gunnail", 3, 0x08000a},
        {"macross2", 2, 0x100008}, {"tdragon2", 3, 0x10000a}, {"bjtwin", 2, 0x080008},
        {"bjtwin", 3, 0x08000a},   {"nouryoku", 2, 0x080008}, {"nouryoku", 3, 0x08000a},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        for (const u16 value : {u16(0x00a5), u16(0x005a)}) {
            set_switches(c.port, value);
            EXPECT_EQ(board.read<u16>(c.address) & 0xff, value)
                << c.game << " port " << c.port << " " << std::hex << value;
        }
    }
}

// The Bombjack Twin board's one layer: 64 columns by 32 rows, column by column, 64 pixels on.
// Bit 11 picks the character set, and the bank adds 0x800 to the second set's characters only.
// Its 384-pixel screen puts a sprite 64 pixels on; flipped, the screen shows the last 384 of the
// bitmap's 512 pixels turned round, and the sprite at 496 - (X + 64) in the bitmap.
TEST(Nmk16Probe, BombjackTwinsLayerAndSprites) {
    struct Case {
        u16 word;
        ElementUse use;
    };
    for (const Case& c : {Case{0x2009, {.set = 0, .code = 9, .color = 2}},
                          {0x2809, {.set = 1, .code = 0x809, .color = 2}}}) {
        BoardRig board("bjtwin", nmk_roms);
        board.write<u16>(0x094000, 1);
        board.write<u16>(0x09c000 + 2 * (5 + 3 * 32), c.word);
        EXPECT_EQ(corner_of(c.use), pixel(64 + 24, 40)) << c.word;
    }
    for (const auto& [flipped, corner] :
         {std::pair{false, pixel(164, 60)}, {true, pixel(332 + 15, 180 + 15)}}) {
        BoardRig board("bjtwin", nmk_roms);
        board.write<u16>(0x080014, flipped);
        write_sprite(board, 0x0f8000, 0, 0, 9, 100, 60, 3);
        end_frames(2);
        EXPECT_EQ(corner_of({.set = 2, .code = 9, .color = 3}), corner) << flipped;
    }
}

// GunNail's lines: line Y + i takes word 0 plus word i, less 64. With word 48 = 16, the first line
// of background (2, 3) is 48 pixels on, the lines below it 64.
TEST(Nmk16Probe, GunNailsLinesEachTakeTheirOwnScroll) {
    BoardRig board("gunnail", nmk_roms);
    board.write<u16>(0x08c000 + 2 * 48, 16);
    board.write<u16>(0x090000 + 2 * (3 + (2 << 4)), 0x4007);
    EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 4}), pixel(32 + 48, 48));
    board.write<u16>(0x08c000 + 2 * 48, 0);
    board.write<u16>(0x08c200, 8);  // the Y scroll: line 8 + i takes word i
    board.write<u16>(0x08c000 + 2 * 40, 16);
    EXPECT_EQ(corner_of({.set = 1, .code = 7, .color = 4}), pixel(32 + 48, 40));
}

// Strahl's foreground: the background's pages and word, element 3, its own scroll bytes.
TEST(Nmk16Probe, StrahlsForegroundLayer) {
    BoardRig board("strahl", nmk_roms);
    for (const auto& [offset, byte] : {std::pair{0, 0}, {1, 0x10}, {2, 0}, {3, 8}}) {
        board.write<u16>(0x088000 + 2 * offset, u16(byte));
    }
    board.write<u16>(0x094000 + 2 * (3 + (2 << 4)), 0x4007);
    EXPECT_EQ(corner_of({.set = 3, .code = 7, .color = 4}), pixel(32 - 16, 48 - 8));
}

// A loaded state brings back the OKI's whole window as the saved run left it: slot 1's bank, then
// slot 0's over the phrase table, on both chips.
TEST(Nmk16Probe, ALoadedStateBringsBackTheSampleWindows) {
    BoardRig board("bjtwin", nmk_roms);
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    const auto window = [](int region) {
        const std::span<const u8> rom = region_bytes(region);
        return std::vector<u8>(rom.begin(), rom.begin() + 0x40000);
    };
    for (const auto& [offset, bank] : {std::pair{1, 2}, {0, 5}, {6, 9}, {4, 1}}) {
        board.write<u16>(0x084020 + 2 * offset, u16(bank));
    }
    const std::vector<u8> saved1 = window(REGION_TYPE_SOUND1), saved2 = window(REGION_TYPE_SOUND2);
    const std::vector<u8> image = state_image_save();
    for (const auto& [offset, bank] : {std::pair{0, 7}, {1, 3}, {5, 4}, {4, 11}}) {
        board.write<u16>(0x084020 + 2 * offset, u16(bank));
    }
    ASSERT_NE(window(REGION_TYPE_SOUND1), saved1);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(window(REGION_TYPE_SOUND1), saved1);
    EXPECT_EQ(window(REGION_TYPE_SOUND2), saved2);
}

// The windows seen twice in a map: Macross II's and GunNail's text RAM at 0x171000 and 0x09d000,
// Bombjack Twin's tile RAM at 0x09d000. A word written through the second window is the first
// window's word at the same distance from its start, from the first word to the last, and a cell
// written so lands where the same word written through the first window lands; the word past the
// second window reaches neither.
TEST(Nmk16Probe, AWindowSeenTwiceHoldsTheSameWords) {
    struct Case {
        const char* game;
        u32 first, second, size;
        u16 word;
        ElementUse use;
    } const cases[] = {
        {"macross2", 0x170000, 0x171000, 0x1000, 0x3041, {.set = 0, .code = 0x041, .color = 3}},
        {"gunnail", 0x09c000, 0x09d000, 0x1000, 0x5123, {.set = 0, .code = 0x123, .color = 5}},
        {"bjtwin", 0x09c000, 0x09d000, 0x1000, 0x2009, {.set = 0, .code = 9, .color = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        {
            BoardRig board(c.game, nmk_roms);
            if (std::string_view(c.game) == "bjtwin") board.write<u16>(0x094000, 1);
            board.write<u16>(c.second, 0x1201);
            board.write<u16>(c.second + c.size - 2, 0x1202);
            board.write<u16>(c.second + c.size, 0x1203);
            EXPECT_EQ(board.read<u16>(c.first), 0x1201);
            EXPECT_EQ(board.read<u16>(c.first + c.size - 2), 0x1202);
            EXPECT_EQ(board.read<u16>(c.second), 0x1201);
            EXPECT_EQ(board.read<u16>(c.second + c.size - 2), 0x1202);
            board.write<u16>(c.first + 2, 0x1204);
            EXPECT_EQ(board.read<u16>(c.second + 2), 0x1204);
        }
        for (const u32 cell : {5u + 3u * 32u, 4u + 7u * 32u}) {
            Rectangle through[2];
            for (const int window : {0, 1}) {
                BoardRig board(c.game, nmk_roms);
                if (std::string_view(c.game) == "bjtwin") board.write<u16>(0x094000, 1);
                board.write<u16>((window ? c.second : c.first) + 2 * cell, c.word);
                through[window] = corner_of(c.use);
            }
            EXPECT_NE(through[0], nowhere) << cell;
            EXPECT_EQ(through[1], through[0]) << cell;
        }
    }
}

// A one-tile sprite on Hacha Mecha Fighter's 256-pixel screen (lines 16-239 shown) partly off
// each edge, upright and flipped (0x080014): x = ((X + 16) & 0x1ff) - 16 over word 4's 9 bits,
// y word 6's. The sprites have no flips of their own; the list shows two frames on.
TEST(Nmk16Probe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 252, 100, 3, 0, 4, 0, 255, 100},
        {"top", 100, 12, 0, 4, 0, 3, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "hachamf", edges, {.set = 2, .code = 0x123, .color = 5}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            write_sprite(b, 0x0f8000, 0, 0, 0x123, u16(e.x & 0x1ff), u16(e.y & 0x1ff), 5);
            end_frames(2);
        },
        graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(32, 0xff)}}),
        [](BoardRig& b) { b.write<u16>(0x080014, 1); });
}

// The sample bank registers pick the chip by offset bit 2 and the slot by bits 0-1: Bombjack
// Twin's words 0x084020-0x08402f and Macross II's sound ports 0x90-0x97. A bank written to a slot
// of one chip fills that slot of its own region from 0x40000 + ((data << 16) & (length -
// 0x40001)), and leaves the other chip's region as it was.
TEST(Nmk16Probe, EachSampleBankRegisterFillsItsOwnChipsSlot) {
    struct Case {
        const char* game;
        u32 offset, data;
    } const cases[] = {
        {"bjtwin", 0, 1},   {"bjtwin", 3, 2},   {"bjtwin", 5, 1},   {"bjtwin", 7, 3},
        {"macross2", 1, 2}, {"macross2", 2, 1}, {"macross2", 4, 3}, {"macross2", 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " offset " << c.offset);
        BoardRig board(c.game, nmk_roms);
        const int chip = c.offset & 4 ? 1 : 0;
        const std::span<u8> own = region_bytes(REGION_TYPE_SOUND1 + chip);
        const std::span<u8> other = region_bytes(REGION_TYPE_SOUND1 + 1 - chip);
        const std::vector<u8> other_before(other.begin(), other.end());
        if (std::string_view(c.game) == "bjtwin") {
            board.write<u16>(0x084020 + 2 * c.offset, u16(c.data));
        } else {
            board.out(0x90 + c.offset, u8(c.data), 1);
        }
        const u32 slot = c.offset & 3;
        const size_t source = 0x40000 + ((c.data << 16) & (own.size() - 0x40001));
        EXPECT_TRUE(std::equal(&own[slot * 0x10000 + 0x400], &own[slot * 0x10000 + 0x10000],
                               &own[source + 0x400]));
        EXPECT_TRUE(std::equal(&own[slot * 0x100], &own[slot * 0x100 + 0x100],
                               &own[source + slot * 0x100]));
        EXPECT_TRUE(std::ranges::equal(other, other_before));
    }
}

// Each RAM window of the boards' maps holds a word of its own at its first and its last address,
// and a word written at the first address past it does not fold onto its first: the palette, the
// background, foreground and text RAMs, and the work RAM with the sprite RAM inside it, each
// written through its write row and read back through its read row. (The windows seen twice have
// their own test above.)
TEST(Nmk16Probe, EachWindowHoldsItsWordsFromItsFirstAddressToItsLast) {
    const std::vector<RamWindow> ram_at_f0000{
        {0x0f0000, 0x0f7ffe}, {0x0f8000, 0x0f8ffe}, {0x0f9000, 0x0ffffe}};
    const auto with = [](std::vector<RamWindow> windows, const std::vector<RamWindow>& more) {
        windows.insert(windows.end(), more.begin(), more.end());
        return windows;
    };
    const RamWindowCase cases[] = {
        {"urashima", with({{0x09e000, 0x09e7fe}}, ram_at_f0000)},
        {"vandyke",
         with({{0x088000, 0x0887fe}, {0x090000, 0x093ffe}, {0x09d000, 0x09d7fe}}, ram_at_f0000)},
        {"tharrier",
         with({{0x088000, 0x0883fe}, {0x090000, 0x093ffe}, {0x09d000, 0x09d7fe}}, ram_at_f0000)},
        {"mustang",
         with({{0x088000, 0x0887fe}, {0x090000, 0x093ffe}, {0x09c000, 0x09c7fe}}, ram_at_f0000)},
        {"acrobatm",
         {{0x080000, 0x087ffe},
          {0x088000, 0x088ffe},
          {0x089000, 0x08fffe},
          {0x0c4000, 0x0c45fe},
          {0x0cc000, 0x0cfffe},
          {0x0d4000, 0x0d47fe}}},
        {"bioship",
         with({{0x088000, 0x0887fe}, {0x090000, 0x093ffe}, {0x09c000, 0x09c7fe}}, ram_at_f0000)},
        {"tdragon",
         {{0x0b0000, 0x0b7ffe},
          {0x0b8000, 0x0b8ffe},
          {0x0b9000, 0x0bfffe},
          {0x0c8000, 0x0c87fe},
          {0x0cc000, 0x0cfffe},
          {0x0d0000, 0x0d07fe}}},
        {"strahl",
         {{0x08c000, 0x08c7fe},
          {0x090000, 0x093ffe},
          {0x094000, 0x097ffe},
          {0x09c000, 0x09c7fe},
          {0x0f0000, 0x0feffe},
          {0x0ff000, 0x0ffffe}}},
        // 0x0fe000-0x0fe00b reads the board device.
        {"hachamf",
         {{0x088000, 0x0887fe},
          {0x090000, 0x093ffe},
          {0x09c000, 0x09c7fe},
          {0x0f0000, 0x0f7ffe},
          {0x0f8000, 0x0f8ffe},
          {0x0f9000, 0x0fdffe},
          {0x0fe00c, 0x0ffffe}}},
        {"macross",
         with({{0x088000, 0x0887fe}, {0x090000, 0x093ffe}, {0x09c000, 0x09c7fe}}, ram_at_f0000)},
        {"gunnail", with({{0x088000, 0x0887fe}, {0x090000, 0x093ffe}}, ram_at_f0000)},
        {"macross2",
         {{0x120000, 0x1207fe},
          {0x140000, 0x14fffe},
          {0x1f0000, 0x1f7ffe},
          {0x1f8000, 0x1f8ffe},
          {0x1f9000, 0x1ffffe}}},
        {"bjtwin", with({{0x088000, 0x0887fe}}, ram_at_f0000)},
    };
    expect_ram_windows(cases);
}

// The same on the 384-pixel boards (x 0-383 of the 512-pixel bitmap, lines 16-239): x = X + 64
// round the 9-bit place, so x -4 is written as X 444 and x 380 as 316. A flipped screen (bit 0 of
// 0x080014, Macross II's 0x100014) turns the bitmap across its whole width and shows its last 384
// pixels, so the sprite's part lands at the mirror across the whole raster.
TEST(Nmk16Probe, ASpritePartlyOffEachEdgeOfTheWideScreenShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 380, 100, 3, 0, 4, 0, 383, 100},
        {"top", 100, 12, 0, 4, 0, 3, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    struct Board {
        const char* game;
        u32 sprites, flip;
    } const boards[] = {{"gunnail", 0x0f8000, 0x080014},
                        {"macross2", 0x1f8000, 0x100014},
                        {"bjtwin", 0x0f8000, 0x080014}};
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, edges, {.set = 2, .code = 0x123, .color = 5}, no_own_flips,
            [&](BoardRig& b, const SpriteEdge& e, bool, bool) {
                write_sprite(b, board.sprites, 0, 0, 0x123, u16((e.x - 64) & 0x1ff),
                             u16(e.y & 0x1ff), 5);
                end_frames(2);
            },
            graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(32, 0xff)}}),
            [&](BoardRig& b) {
                b.write<u16>(board.flip, 1);
                end_frames(2);
            });
    }
}

// US AAF Mustang's sound Z80 takes the 16-bit command a byte at a time, low at 0x4010 and high at
// 0x4011, and puts its 16-bit reply together the same way at 0x4018 and 0x4019, each write
// leaving the other byte as it was.
TEST(Nmk16Probe, MustangsSoundCpuTakesAndGivesWordsAByteAtATime) {
    BoardRig board("mustang");
    for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    sound_latch_write_word(1, 0x1234, 0);
    board.run_frames(1);  // a latch write lands at the next point the CPUs meet
    EXPECT_EQ(board.read(0x4010, 1), 0x34);
    EXPECT_EQ(board.read(0x4011, 1), 0x12);
    board.write(0x4018, 0x56, 1);
    board.write(0x4019, 0x78, 1);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(2), 0x7856);
    board.write(0x4018, 0x9a, 1);
    board.run_frames(1);
    EXPECT_EQ(sound_latch_read(2), 0x789a);
}

}  // namespace
}  // namespace vesk
