// A probe of the Deniam boards against their words: the tile layout plane by plane, each layer's
// tile where its page, quadrant and scroll put it, the sprites' rows of nibbles between their marks
// upright and mirrored, a sprite against each layer for each of its priority masks, and the order
// of two sprites; the palette word, the ports, the sound command and the sample bank.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/pcm/okim6295.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/state_entries.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x400000, textram = 0x410000, spriteram = 0x440000;

// Tiles 1 and 0x45: the three planes a third of the region apart, the last third giving the pen's
// top bit; rows alternate 0xf0 / 0xcc / 0xaa (top plane first), pens 7 to 0 from the left, and
// 0x0f / 0x33 / 0x55, pens 0 to 7. The sprite ROM holds nibbles f 1 2 3 4 f at 0x1000 and
// f 7 f at 0x21000.
void deniam_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1) {
        std::ranges::fill(bytes, 0);
        const size_t third = bytes.size() / 3;
        const u8 even[] = {0xf0, 0xcc, 0xaa}, odd[] = {0x0f, 0x33, 0x55};
        for (const size_t tile : {0x01, 0x45}) {
            for (size_t row = 0; row < 8; ++row) {
                for (size_t plane = 0; plane < 3; ++plane) {
                    // plane 0 is the top bit, in the last third
                    bytes[(2 - plane) * third + 8 * tile + row] =
                        row % 2 ? odd[plane] : even[plane];
                }
            }
        }
    } else if (region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes, 0);
        const u8 first[] = {0xf1, 0x23, 0x4f}, second[] = {0xf7, 0xf0};
        std::ranges::copy(first, bytes.begin() + 0x1000);
        std::ranges::copy(second, bytes.begin() + 0x21000);
    }
}

u32 tile_pen(int x, int y) { return y % 2 ? u32(x) : u32(7 - x); }

struct Deniam {
    BoardRig board;
    explicit Deniam(const char* game = "logicpro") : board(game, deniam_roms) {
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write<u16>(0xc40002, 0x20);  // the display on
    }
    void text(u32 word, u16 value) { board.write<u16>(textram + 2 * word, value); }
    void tile(u32 page, u32 index, u16 value) {
        board.write<u16>(videoram + 2 * (page * 2048 + index), value);
    }
    void sprite(u32 entry, std::array<u16, 5> words) {
        for (u32 n = 0; n < 5; ++n) board.write<u16>(spriteram + 16 * entry + 2 * n, words[n]);
    }
};

// Where a layer's tile shows, its pens in colour code 1 (8 pens a code); pen 0 of the foreground
// and the text shows the background's colour 0 behind.
void expect_tile(BoardRig& board, int x0, int y0, bool opaque) {
    board.draw();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const u32 pen = tile_pen(x, y);
            ASSERT_EQ(board.color_at(x0 + x, y0 + y), pen || opaque ? 8 + pen : 0)
                << "pixel " << x << ", " << y;
        }
    }
}

// Each case puts one tile and the registers that place it. The background's tile word 0x45 is
// code 0x45 in colour 1 (bits 6-12); the text's 0x0201 code 1 in colour 1 (bits 9-11). The
// screen's left edge is x 192; a scroll of s shows map pixel s at x 0.
TEST(DeniamProbe, EachLayersTileLiesWhereItsPageQuadrantAndScrollPutIt) {
    struct Case {
        const char* name;
        const char* game;
        std::function<void(Deniam&)> program;
        int x0, y0;
    };
    const Case cases[] = {
        {"text at column 30, row 5", "logicpro", [](Deniam& d) { d.text(5 * 64 + 30, 0x0201); },
         240, 40},
        {"background page 3 in quadrant 0, unscrolled", "logicpro",
         [](Deniam& d) {
             d.text(0x56, 0x0003);
             d.text(0x52, 13);
             d.tile(3, 5 * 64 + 30, 0x45);
         },
         240, 40},
        {"background scrolled 16 across and 8 down", "logicpro",
         [](Deniam& d) {
             d.text(0x56, 0x0003);
             d.text(0x52, 13 + 16);
             d.text(0x54, 0xff08);  // only the low byte counts
             d.tile(3, 5 * 64 + 30, 0x45);
         },
         224, 32},
        {"background page 9 in quadrant 1 (columns 64 on)", "logicpro",
         [](Deniam& d) {
             d.text(0x56, 0x0090);
             d.text(0x52, 13 + 256);
             d.tile(9, 5 * 64 + 2, 0x45);
         },
         (64 + 2) * 8 - 256, 40},
        {"background page 6 in quadrant 2 (rows 32 on)", "logicpro",
         [](Deniam& d) {
             d.text(0x56, 0x0600);
             d.text(0x52, 13);
             d.text(0x54, 0xc8);  // 200
             d.tile(6, 3 * 64 + 30, 0x45);
         },
         240, (32 + 3) * 8 - 200},
        {"foreground page 5 in quadrant 3", "logicpro",
         [](Deniam& d) {
             d.text(0x55, 0x5000);
             d.text(0x51, 9 + 256);
             d.text(0x53, 200);
             d.tile(5, 3 * 64 + 2, 0x45);
         },
         (64 + 2) * 8 - 256, (32 + 3) * 8 - 200},
        {"background with Karian Cross's offsets", "karianx",
         [](Deniam& d) {
             d.text(0x56, 0x0003);
             d.text(0x52, 269);
             d.text(0x54, 128);
             d.tile(3, 5 * 64 + 30, 0x45);
         },
         240, 40},
        {"Karian Cross's foreground", "karianx",
         [](Deniam& d) {
             d.text(0x55, 0x0004);
             d.text(0x51, 265 + 16);
             d.text(0x53, 128 + 8);
             d.tile(4, 5 * 64 + 30, 0x45);
         },
         224, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deniam deniam(c.game);
        c.program(deniam);
        expect_tile(deniam.board, c.x0, c.y0, std::string_view(c.name).starts_with("back"));
    }
}

// A row of word 0's span from byte 0x1000 (word 3 a word before it, the step 1): the first mark
// passed over, then 1 2 3 4 from x, the second mark ending it. The next row starts a step on, at
// the 4. Mirrored (word 2 bit 8), the row runs backwards from its byte, low nibble first, one
// pixel further right. Word 4's bits 8-12 are the address's bits 16-20. A sprite's pens are
// (colour + 64) x 16 + nibble; priority 3 (0xc0) puts it over every layer.
TEST(DeniamProbe, ASpriteRowRunsBetweenItsMarksUprightAndMirrored) {
    struct Case {
        const char* name;
        std::array<u16, 5> words;
        int y;
        std::vector<std::pair<int, u32>> pixels;  // x, nibble; 0 where nothing shows
    };
    const Case cases[] = {
        {"upright",
         {0x3231, 173, 0x0001, 0x07ff, 0x00c5},
         50,
         {{299, 0}, {300, 1}, {301, 2}, {302, 3}, {303, 4}, {304, 0}}},
        {"the row below", {0x3331, 173, 0x0001, 0x07ff, 0x00c5}, 51, {{300, 4}, {301, 0}}},
        {"rows only from word 0's low byte + 1",
         {0x3232, 173, 0x0001, 0x07ff, 0x00c5},
         50,
         {{300, 0}}},
        {"mirrored",
         {0x3231, 173, 0x0101, 0x0800, 0x00c5},
         50,
         {{300, 0}, {301, 4}, {302, 3}, {303, 2}, {304, 1}, {305, 0}}},
        {"the address's high bits from word 4",
         {0x3231, 173, 0x0001, 0x07ff, 0x01c5},
         50,
         {{300, 7}, {301, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deniam deniam;
        deniam.sprite(0, c.words);
        deniam.board.draw();
        for (const auto& [x, nibble] : c.pixels) {
            const u32 colour = deniam.board.color_at(x, c.y);
            EXPECT_EQ(colour, nibble ? (5 + 64) * 16 + nibble : 0) << "x " << x;
        }
    }
}

// A sprite whose first pixel lies at (300, 50) over pen 3 of each layer: the background's colour
// 0 tile, a foreground tile or a text tile, both of colour code 1, at column 37 of row 6. Bits 6-7
// of word 4 give the layers that hide it: all (the background is opaque, so it never shows),
// all but the background, the text alone, none.
TEST(DeniamProbe, EachPriorityMaskHidesTheSpriteBehindItsLayers) {
    enum Over { background, foreground, text };
    for (const Over over : {background, foreground, text}) {
        for (u16 priority = 0; priority < 4; ++priority) {
            SCOPED_TRACE(testing::Message() << "over " << over << ", priority " << priority);
            Deniam deniam;
            if (over == foreground) {
                deniam.text(0x51, 9);
                deniam.tile(0, 6 * 64 + 37, 0x45);
            }
            if (over == text) deniam.text(6 * 64 + 37, 0x0201);
            deniam.sprite(0, {0x3231, 173, 0x0001, 0x07ff, u16(5 | priority << 6)});
            deniam.board.draw();
            const bool shown = priority > u16(over);
            const u32 layer = over == background ? 0 : 8 + 3;
            EXPECT_EQ(deniam.board.color_at(300, 50), shown ? (5 + 64) * 16 + 1 : layer);
        }
    }
}

// Drawn from the end of sprite RAM, each sprite's pixels marking the priority map whether drawn or
// not: of two at one place, the later entry lies on top, whatever their colours, and one hidden
// behind the layers still hides an earlier one.
TEST(DeniamProbe, TheLaterOfTwoSpritesLiesOnTopAndAHiddenOneStillCovers) {
    struct Case {
        u16 first_word4, second_word4;
        u32 shown;
    };
    for (const Case c : {Case{0xc5, 0xc9, (9 + 64) * 16 + 1}, Case{0xc9, 0xc5, (5 + 64) * 16 + 1},
                         Case{0xc5, 0x09, 0}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first_word4 << " " << c.second_word4);
        Deniam deniam;
        deniam.sprite(0, {0x3231, 173, 0x0001, 0x07ff, c.first_word4});
        deniam.sprite(1, {0x3231, 173, 0x0001, 0x07ff, c.second_word4});
        deniam.board.draw();
        EXPECT_EQ(deniam.board.color_at(300, 50), c.shown);
    }
}

// A video RAM write after the layers have drawn, at the first or last word of a page that a
// quadrant shows, shows at the next frame in that quadrant, and in every quadrant that shows the
// same page; a page word that changes one quadrant's page redraws that quadrant. Pages 3, 9, 10
// and 6 stand in quadrants 0-3 (0x6a93). Map pixel (x, y) of a cell lies at (x - scroll x,
// y - scroll y), scroll x from 0 to 511, scroll y from 0 to 255.
TEST(DeniamProbe, AVideoRamWriteRedrawsEveryQuadrantThatShowsItsPage) {
    struct Case {
        const char* name;
        bool foreground;
        u16 pages;
        u32 page, index;  // the word written
        u32 scroll_x, scroll_y;
        int x0, y0;     // where its tile shows
        u16 new_pages;  // the page word changed to before the write, when nonzero
    };
    const Case cases[] = {
        // quadrant 0, column 63 row 31: map (504, 248)
        {"the last word of quadrant 0's page", false, 0x6a93, 3, 0x7ff, 0, 32, 504, 216, 0},
        // quadrant 1, column 64 row 0: map (512, 0)
        {"the first word of quadrant 1's page", false, 0x6a93, 9, 0, 320, 0, 192, 0, 0},
        // quadrant 2, column 32 row 32: map (256, 256)
        {"quadrant 2's page", false, 0x6a93, 10, 32, 0, 200, 256, 56, 0},
        // quadrant 3, column 104 row 55: map (832, 440)
        {"quadrant 3's page", false, 0x6a93, 6, 23 * 64 + 40, 511, 255, 321, 185, 0},
        // page 3 in quadrants 0 and 2: the write shows in quadrant 2, column 32 row 32
        {"a page shown twice, in its second quadrant", false, 0x6393, 3, 32, 0, 200, 256, 56, 0},
        {"the foreground's quadrant 1", true, 0x00c0, 12, 5 * 64 + 2, 320, 0, 208, 40, 0},
        // quadrant 0 turned from page 3 to page 7 after the first frame, then page 7 written
        {"quadrant 0's page changed, then written", false, 0x6a93, 7, 0x7ff, 0, 32, 504, 216,
         0x6a97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deniam d;
        const u32 page_reg = c.foreground ? 0x55 : 0x56;
        d.text(page_reg, c.pages);
        d.text(c.foreground ? 0x51 : 0x52, u16((c.foreground ? 9 : 13) + c.scroll_x));
        d.text(c.foreground ? 0x53 : 0x54, u16(c.scroll_y));
        d.board.draw();
        if (c.new_pages) {
            d.text(page_reg, c.new_pages);
            d.board.draw();
        }
        // the pages beside it, shown nowhere, hold the same tile
        if (c.page > 0) d.tile(c.page - 1, c.index, 0x45);
        if (c.page < 15) d.tile(c.page + 1, c.index, 0x45);
        d.tile(c.page, c.index, 0x45);
        expect_tile(d.board, c.x0, c.y0, !c.foreground);
    }
}

// Five bits a gun, the lowest of each in bits 12-14: 0x5a5b is red 23, green 10, blue 21, each
// widened as (v << 3) | (v >> 2).
TEST(DeniamProbe, APaletteWordGivesItsThreeGuns) {
    Deniam deniam;
    deniam.board.write<u16>(0x840000 + 2 * 7, 0x5a5b);
    EXPECT_EQ(palette_get_color(7), (Rgb{189, 82, 173}));
    deniam.board.write<u8>(0x840000 + 2 * 7, 0x00);  // the high byte alone
    EXPECT_EQ(palette_get_color(7), (Rgb{181, 82, 0}));
}

TEST(DeniamProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"logicpro", "karianx", "logicpr2"}) {
        SCOPED_TRACE(game);
        Deniam deniam(game);
        const u32 addresses[] = {0xc44000, 0xc44002, 0xc44004, 0xc4400a};
        for (int port = 0; port < 4; ++port) set_port(port, u16(0x11 * (port + 3)));
        for (int port = 0; port < 4; ++port) {
            EXPECT_EQ(deniam.board.read<u16>(addresses[port]), 0x11 * (port + 3))
                << "port " << port;
        }
    }
}

i32 sample_bank() { return state_entry<i32>(state_image_save(), "OKIM6295 0 base_voice_0"); }

// The first board's command from the high byte, read at the Z80's port 1; its bank from port 7's
// bit 6. The second board's bank from bit 0 of the low byte at 0xc40006. A reset starts at bank 0.
TEST(DeniamProbe, TheSoundCommandAndTheSampleBankReachTheirChips) {
    {
        Deniam first;
        first.board.write<u16>(0xc40000, 0x5a00);
        first.board.write<u8>(0xc40001, 0x33);  // the low byte alone does nothing
        first.board.run_frames(1);
        EXPECT_EQ(first.board.in(0x01, 1), 0x5a);
        first.board.out(0x07, 0x40, 1);
        EXPECT_EQ(sample_bank(), 0x40000);
        first.board.out(0x07, 0xbf, 1);
        EXPECT_EQ(sample_bank(), 0);
    }
    Deniam second("logicpr2");
    second.board.write<u8>(0xc40006, 0x01);  // the high byte: nothing
    EXPECT_EQ(sample_bank(), 0);
    second.board.write<u16>(0xc40006, 0x0001);
    EXPECT_EQ(sample_bank(), 0x40000);
    request_machine_reset();
    second.board.run_frames(1);
    EXPECT_EQ(sample_bank(), 0);
}

}  // namespace
}  // namespace vesk
