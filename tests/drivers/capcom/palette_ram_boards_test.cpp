// Capcom's 8-bit boards with palette RAM: program banks, split backgrounds in front of sprites,
// empty sprite slots and Black Tiger's two layouts of one background RAM.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Programs whose every byte tells where it lies; graphics of one pen each; the rest patterned.
struct Fill {
    u8 characters = 0xff;  // pen 3, the clear one
    u8 tiles = 0xff;
    u8 sprites = 0x00;
};

RomFiller filled(Fill fill) {
    return [fill](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        switch (file.region->region) {
        case REGION_TYPE_CPU1:
        case REGION_TYPE_USER1:
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 7 + (i >> 12));
            break;
        case REGION_TYPE_GFX1: std::ranges::fill(bytes, fill.characters); break;
        case REGION_TYPE_GFX2: std::ranges::fill(bytes, fill.tiles); break;
        case REGION_TYPE_GFX3: std::ranges::fill(bytes, fill.sprites); break;
        default: break;
        }
    };
}

TEST(Gng, TheBankRegisterPicksAPageOfTheProgram) {
    BoardRig board("gng", filled({}));
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const auto& [value, offset] : {std::pair{4u, 0x4000u}, {5u, 0x12000u}, {3u, 0x16000u}}) {
        board.write(0x3e00, u8(value));
        for (const u32 at : {0x0000u, 0x0123u, 0x1fffu}) {
            EXPECT_EQ(board.read(0x4000 + at), program[offset + at]) << value;
        }
    }
}

// Pens 1 to 5 and 7 of the background's second group lie in front of the sprites.
TEST(Gng, TheSecondGroupOfTheBackgroundCoversTheSprites) {
    for (const bool second_group : {false, true}) {
        BoardRig board("gng", filled({.tiles = 0xff, .sprites = 0x00}));  // pens 7 and 0
        board.write(0x3d00, 1);                                           // upright
        for (u32 tile = 0; tile < 0x400; ++tile) {
            board.write(0x2c00 + tile, second_group ? 0x08 : 0x00);
        }
        board.write_bytes(0x1e00, {0x00, 0x00, 32, 32});
        spriteram_buffer_eof();  // as the board does at the end of a frame
        board.draw();
        const u32 pen = board.color_at(40, 40);
        EXPECT_EQ(pen >= Machine->pens[0x00] && pen < Machine->pens[0x40], second_group);
        EXPECT_EQ(pen >= Machine->pens[0x40] && pen < Machine->pens[0x80], !second_group);
    }
}

// Speed Rumbler's 512 colours are shared out as a diagnostic for the real board writes them: the
// background from colour 0x80 (palette RAM + 0x100), the sprites from 0x100 (+ 0x200), the text
// from 0x1c0 (its pen 2 of colour 0 at + 0x384).
TEST(Srumbler, EachLayerTakesItsOwnPartOfThePalette) {
    for (const char* game : {"srumbler", "rushcrsh"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, filled({.characters = 0xff, .tiles = 0xff, .sprites = 0x00}));
        fill_element(0, 0x15, 2);
        fill_element(2, 0x21, 5);
        board.write(0x4009, 0);  // upright
        // Column 12, row 4 of the text: attribute 0 (colour 0), code 0x15.
        board.write_bytes(0x5000 + 2 * (12 * 32 + 4), {0x00, 0x15});
        board.write_bytes(0x1e00, {0x21, 0x00, 64, 100});  // sprite 0x21, colour 0, at (100, 64)
        spriteram_buffer_eof();
        board.draw();
        struct Row {
            const char* what;
            int x, y;
            u32 colour;
        };
        const Row rows[] = {
            {"text colour 0, pen 2", 96 + 3, 32 + 3, 0x1c0 + 2},
            {"background colour 0, pen 15", 300, 160, 0x080 + 15},
            {"sprite colour 0, pen 5", 100 + 4, 64 + 4, 0x100 + 5},
        };
        for (const Row& r : rows)
            EXPECT_EQ(board.color_at(r.x, r.y), Machine->pens[r.colour]) << r.what;
    }
}

// Each page from 0x5000 up takes its upper bits from one PROM and its lower from the other.
TEST(Srumbler, TwoPromsMapEachPageOfTheProgram) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        filled({})(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = i < 0x100 ? u8(i >> 4) : u8(i + (i >> 4));
        }
    };
    BoardRig board("srumbler", fill);
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    for (const u8 value : {0x00, 0x13, 0x2e}) {
        board.write(0x4008, value);
        for (u32 page = 5; page < 16; ++page) {
            const u32 high = (value >> 4) & 3;
            const u32 low = (page + (value & 0x0f) + 0x10) & 0x0f;
            EXPECT_EQ(board.read(page * 0x1000 + 0x42), program[(high << 4 | low) * 0x1000 + 0x42])
                << int(value) << " " << page;
        }
    }
}

// A machine reset runs the bank select with value 0, whatever the program chose before it. The
// program is one of NOPs (0x12), so that the run after the reset writes nothing.
TEST(Srumbler, AResetPutsThePagesOfBank0Back) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        filled({})(file, bytes);
        if (file.region->region == REGION_TYPE_PROMS) {
            for (size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = i < 0x100 ? u8(i >> 4) : u8(i + (i >> 4));
            }
        }
    };
    BoardRig board("srumbler", fill);
    const std::span<u8> program = region_bytes(REGION_TYPE_USER1);
    std::vector<u8> marks(16);
    for (u32 page = 0; page < 16 && page * 0x1000 + 0x42 < program.size(); ++page) {
        marks[page] = program[page * 0x1000 + 0x42];
    }
    const auto pages = [&] {
        std::vector<u8> seen;
        for (u32 page = 5; page < 16; ++page) seen.push_back(board.read(page * 0x1000 + 0x42));
        return seen;
    };
    const std::vector<u8> at_start = pages();
    board.write(0x4008, 0x2e);
    ASSERT_NE(pages(), at_start);
    std::ranges::fill(program, 0x12);
    for (u32 page = 0; page < 16 && page * 0x1000 + 0x42 < program.size(); ++page) {
        program[page * 0x1000 + 0x42] = marks[page];
    }
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(pages(), at_start);
}

int sprite_pixels(BoardRig& board, int x, int y) {
    int count = 0;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            const u32 pen = board.color_at(x + dx, y + dy);
            count += pen >= Machine->pens[0x180] && pen < Machine->pens[0x200];
        }
    }
    return count;
}

TEST(Lwings, ASpriteAtZeroInEitherDirectionIsAnEmptySlot) {
    BoardRig board("lwings", filled({}));
    board.write(0xf80e, 0x01);                         // upright
    board.write_bytes(0xde00, {0x01, 0x00, 100, 0});   // x = 0
    board.write_bytes(0xde04, {0x01, 0x01, 0, 48});    // y = 0
    board.write_bytes(0xde08, {0x01, 0x00, 100, 48});  // drawn
    board.write_bytes(0xde0c, {0x01, 0x01, 160, 0});   // x = -256: drawn, off the screen
    spriteram_buffer_eof();
    board.draw();
    EXPECT_EQ(sprite_pixels(board, 0, 100), 0);
    EXPECT_EQ(sprite_pixels(board, 48, 8), 0);
    EXPECT_EQ(sprite_pixels(board, 48, 100), 256);
}

// Tile 0x410 lies in column 64 of the wide layout and in row 17 of the tall one.
TEST(Blktiger, TheLayoutRegisterSwapsTheMapsOfOneRam) {
    BoardRig board("blktiger", filled({.tiles = 0x00}));
    board.out(0x0c, 0x00);  // background on, sprites on
    board.out(0x0d, 0x00);  // page 0
    board.out(0x08, 0x00);
    board.out(0x09, 0x04);                        // scrolled 1024 across
    board.write(0xc000 + 2 * 0x410 + 1, 1 << 3);  // colour 1
    auto colour_at_top_left = [&] {
        board.draw();
        return board.color_at(4, 20) / 16;
    };
    board.out(0x0e, 1);
    EXPECT_EQ(colour_at_top_left(), 1u);
    board.out(0x0e, 0);
    EXPECT_EQ(colour_at_top_left(), 0u);
    board.out(0x0e, 1);
    EXPECT_EQ(colour_at_top_left(), 1u);
}

// --- Which stretch of the palette each layer reads -----------------------------------------------

struct ColourBase {
    const char* game;
    const char* layer;
    std::vector<std::pair<u32, u8>> writes;  // the element's RAM entry
    std::vector<std::pair<u32, u8>> map;     // bytes of the picture map ROM
    int set;
    u32 code;
    u8 pen;
    int x, y;   // a pixel of the element
    u32 entry;  // the palette entry it shows
};

// Every element is of the clear pen but the one drawn, which is filled with one pen.
void check(const ColourBase& row) {
    BoardRig board(row.game, filled({.characters = 0xff, .tiles = 0xff, .sprites = 0xff}));
    board.write(0xf80e, 0x01);  // upright
    for (const auto& [address, data] : row.writes) board.write(address, data);
    for (const auto& [offset, data] : row.map) region_bytes(REGION_TYPE_GFX5)[offset] = data;
    spriteram_buffer_eof();
    fill_element(1, 0, 0);  // the background's tile 0, clear in its back half
    fill_element(row.set, row.code, row.pen);
    board.draw();
    EXPECT_EQ(board.color_at(row.x, row.y), Machine->pens[row.entry])
        << row.game << " " << row.layer;
}

// Legendary Wings shares out its 1024 colours as background 0x000, sprites 0x180 and text 0x200;
// the Trojan board (Trojan and Avengers) as picture 0x000, background 0x100, sprites 0x280 and
// text 0x300. Text cell 130 lies at (16, 32), background tile 132 at (64, 64), picture tile (4, 4)
// at map bytes (4 << 11) + 2 x 4, a sprite at (100, 64).
TEST(PaletteRamBoards, EachLayerTakesItsColoursFromItsOwnStretchOfThePalette) {
    // clang-format off
    const ColourBase rows[] = {
        {"lwings", "text", {{0xe000 + 130, 0x15}, {0xe400 + 130, 0x02}}, {},
         0, 0x15, 1, 18, 34, 0x200 + 4 * 2 + 1},
        {"lwings", "background", {{0xe800 + 132, 0x2a}, {0xec00 + 132, 0x03}}, {},
         1, 0x2a, 5, 66, 66, 0x000 + 16 * 3 + 5},
        {"lwings", "sprite", {{0xde00, 0x21}, {0xde01, 0x20}, {0xde02, 64}, {0xde03, 100}}, {},
         2, 0x21, 7, 102, 66, 0x180 + 16 * 4 + 7},
        {"trojan", "text", {{0xe000 + 130, 0x15}, {0xe400 + 130, 0x02}}, {},
         0, 0x15, 1, 18, 34, 0x300 + 4 * 2 + 1},
        {"trojan", "background", {{0xe800 + 132, 0x2a}, {0xec00 + 132, 0x03}}, {},
         1, 0x2a, 5, 66, 66, 0x100 + 16 * 3 + 5},
        {"trojan", "sprite", {{0xde00, 0x21}, {0xde01, 0x08}, {0xde02, 64}, {0xde03, 100}}, {},
         2, 0x21, 7, 102, 66, 0x280 + 16 * 4 + 7},
        {"trojan", "picture", {}, {{0x2008, 0x2b}, {0x2009, 0x02}},
         3, 0x2b, 6, 66, 66, 0x000 + 16 * 2 + 6},
        // Picture 1, scrolled 16 across: its tile (4, 4) at map bytes 32 + (4 << 11) + 2 x 4.
        {"trojan", "picture 1, scrolled", {{0xf804, 16}, {0xf805, 1}},
         {{32 + 0x2008, 0x2b}, {32 + 0x2009, 0x02}},
         3, 0x2b, 6, 50, 66, 0x000 + 16 * 2 + 6},
        {"avengers", "text", {{0xe000 + 130, 0x15}, {0xe400 + 130, 0x02}}, {},
         0, 0x15, 1, 18, 34, 0x300 + 4 * 2 + 1},
        // Avengers' background colour lines are crossed: 3 reads colour 5.
        {"avengers", "background", {{0xe800 + 132, 0x2a}, {0xec00 + 132, 0x03}}, {},
         1, 0x2a, 5, 66, 66, 0x100 + 16 * 5 + 5},
        {"avengers", "sprite", {{0xde00, 0x21}, {0xde01, 0x08}, {0xde02, 64}, {0xde03, 100}}, {},
         2, 0x21, 7, 102, 66, 0x280 + 16 * 4 + 7},
        {"avengers", "picture", {}, {{0x2008, 0x2b}, {0x2009, 0x02}},
         3, 0x2b, 6, 66, 66, 0x000 + 16 * 2 + 6},
    };
    // clang-format on
    for (const ColourBase& row : rows) check(row);
}

}  // namespace
}  // namespace vesk
