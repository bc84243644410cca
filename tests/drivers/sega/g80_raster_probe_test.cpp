// A probe of the G80 raster video against its words: the RAM characters pixel by pixel and plane by
// plane, upright and turned over, in the colours the board starts with and in those the program
// writes; the ROM backgrounds of Monster Bash, Pig Newton and Sindbad Mystery, each tile read
// from where its scene puts it in the map; Space Odyssey's picture and its scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0xe000, plane1 = 0xe800, plane2 = 0xf800;

// Even rows 0xaa in the first plane and 0xcc in the second, odd rows 0x55 and 0x33: pens 3 2 1 0
// from the left on even rows and 0 1 2 3 on odd ones, if the second plane gives the top bit.
u32 pen(int x, int y) { return y % 2 ? u32(x % 4) : u32(3 - x % 4); }

void put_character(BoardRig& board, u8 code) {
    for (u32 row = 0; row < 8; ++row) {
        board.write(plane1 + 8 * code + row, row % 2 ? 0x55 : 0xaa);
        board.write(plane2 + 8 * code + row, row % 2 ? 0x33 : 0xcc);
    }
}

constexpr u32 cell_5_3 = 5 * 32 + 3;  // column 3 of row 5: (24, 40), turned over (224, 176)

// Where pixel (x, y) of the cell's element shows.
struct Place {
    int x0, y0;
    bool turned;
    int x(int px) const { return turned ? x0 + 7 - px : x0 + px; }
    int y(int py) const { return turned ? y0 + 7 - py : y0 + py; }
};

constexpr Place upright{24, 40, false}, turned{224, 176, true};

// Character 0x21 (colour code 2) at the cell; `colour(p)` the colour its pen p shows.
void expect_character(BoardRig& board, const Place& place, const std::function<u32(u32)>& colour) {
    board.draw();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(board.color_at(place.x(x), place.y(y)), colour(pen(x, y)))
                << "pixel " << x << ", " << y;
        }
    }
}

// Until the program writes the colour RAM, the character set's colour table is the identity: code
// c's pen p shows colour 1 + 4c + p, of the ramp the palette starts with. A colour written while
// the video port enables writes moves its pen to that entry, and one of 0 to pen 0.
TEST(G80RasterProbe, ACharacterDrawsPixelByPixelInTheColoursItsCodeGives) {
    for (const char* game : {"astrob", "005", "monsterb", "pignewt", "sindbadm"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const bool sindbad = std::string_view(game) == "sindbadm";
        const u32 video_port = sindbad ? 0x43 : 0xbf;
        const u32 colours = sindbad ? 0xf040 : 0xf000;  // its two colour RAMs trade places
        put_character(board, 0x21);
        board.write(videoram + cell_5_3, 0x21);
        expect_character(board, upright, [](u32 p) { return 9 + p; });
        board.out(video_port, 0x01);
        expect_character(board, turned, [](u32 p) { return 9 + p; });

        // Colour 10 (code 2, pen 1) written 0x3f, colour 11 written 0; writes disabled, colour 12
        // keeps its entry.
        board.out(video_port, 0x03);
        board.write(colours + 9, 0x3f);
        board.write(colours + 10, 0x00);
        board.out(video_port, 0x01);
        board.write(colours + 11, 0x00);
        expect_character(board, turned, [](u32 p) { return p == 2 ? 0 : 9 + p; });
    }
}

// The character RAM's two planes from their first byte (code 0's first row, 0xe800 and 0xf800) to
// their last (code 255's last row, 0xefff and 0xffff), and the video RAM from its first cell to the
// last one the screen shows (column 31 of row 27): each code draws from its own rows, in the
// colours of its own code (255: colour code 15, colours 61 + p).
TEST(G80RasterProbe, TheCharacterRamsFirstAndLastCodesDrawFromTheirOwnRows) {
    for (const char* game : {"astrob", "monsterb"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        put_character(board, 0x00);
        put_character(board, 0xff);
        board.write(videoram, 0x00);
        board.write(videoram + 27 * 32 + 31, 0xff);
        expect_character(board, {0, 0, false}, [](u32 p) { return 1 + p; });
        expect_character(board, {248, 216, false}, [](u32 p) { return 61 + p; });
    }
}

// The background colours reach the palette on the boards that have them: 3 bits of red and
// green, 2 of blue.
TEST(G80RasterProbe, EachColourRamSetsItsPaletteEntry) {
    struct Case {
        const char* game;
        u32 address;
        u32 colour;  // the palette entry it sets, 0 for none
    };
    for (const Case c :
         {Case{"005", 0xf005, 6}, Case{"spaceod", 0xf045, 0}, Case{"monsterb", 0xf045, 70},
          Case{"sindbadm", 0xf045, 6}, Case{"sindbadm", 0xf005, 70}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        board.out(std::string_view(c.game) == "sindbadm" ? 0x43 : 0xbf, 0x02);
        const Rgb before = palette_get_color(c.colour ? c.colour : 70);
        board.write(c.address, 0x9d);  // red 5, green 3, blue 2
        const Rgb after = palette_get_color(c.colour ? c.colour : 70);
        if (c.colour == 0) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after, (Rgb{182, 109, 170}));
    }
}

// Each colour RAM from its first byte to its last: the characters' colour n sets palette entry
// n + 1, the background's n + 65 (on Sindbad Mystery the two trade places), each byte a colour of
// its own; the byte past them is plain RAM and no colour. 3 bits of red, 3 of green, 2 of blue.
TEST(G80RasterProbe, EachColourRamReachesItsEntriesFromItsFirstByteToItsLast) {
    struct Write {
        u32 address;
        u8 data;
        u32 entry;
        Rgb colour;
    };
    for (const char* game : {"monsterb", "sindbadm"}) {
        SCOPED_TRACE(game);
        const bool sindbad = std::string_view(game) == "sindbadm";
        const u32 characters = sindbad ? 0xf040 : 0xf000, background = sindbad ? 0xf000 : 0xf040;
        const Write writes[] = {
            {characters, 0x01, 1, {36, 0, 0}},
            {characters + 0x3f, 0x08, 64, {0, 36, 0}},
            {background, 0x40, 65, {0, 0, 85}},
            {background + 0x3f, 0x9d, 128, {182, 109, 170}},
        };
        BoardRig board(game);
        board.out(sindbad ? 0x43 : 0xbf, 0x02);
        for (const Write& w : writes) board.write(w.address, w.data);
        board.write(0xf080, 0xff);
        for (const Write& w : writes) {
            EXPECT_EQ(palette_get_color(w.entry), w.colour) << "entry " << w.entry;
        }
        EXPECT_EQ(board.read(0xf080), 0xff);
    }
}

// The map ROM holds code 0x35 where the scene puts cell (3, 5), and 0 elsewhere; the first set of
// background tiles is blank and the others hold planes 0xaa / 0xcc (top plane 0x2000 on).
struct Background {
    const char* game;
    u32 port;
    u8 data;
    u32 map_offset;
};

RomFiller background_roms(u32 map_offset) {
    return [map_offset](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region == REGION_TYPE_USER1) {
            std::ranges::fill(bytes, 0);
            bytes[map_offset] = 0x35;
        } else if (region == REGION_TYPE_GFX1) {
            std::ranges::fill(bytes, 0);
            for (u32 set = 1; set < 4; ++set) {
                for (u32 row = 0; row < 8; ++row) {
                    bytes[0x800 * set + 8 * 0x35 + row] = row % 2 ? 0x55 : 0xaa;
                    bytes[0x2000 + 0x800 * set + 8 * 0x35 + row] = row % 2 ? 0x33 : 0xcc;
                }
            }
        }
    };
}

// The tile's pens in colour code 3 of the background's colours from 65; the blank character over
// it is clear by its pen 0.
TEST(G80RasterProbe, EachBackgroundTileComesFromWhereItsSceneLiesInTheMap) {
    const Background cases[] = {
        // Scene 5 x 0x400, set 2: map[cell + 0x1400].
        {"monsterb", 0xbc, 0xd2, 0x1400 + cell_5_3},
        // Scene 0x0e (0xb9 gives bits 0-1, 0xbb bits 2-3), set 2: rows of 128 codes, four screens
        // side by side: (cell & 0x3e0) x 4 + 3 + 2 x 0x20 + 0x0c x 0x400.
        {"pignewt", 0xb9, 0x82, 0x3000 + 0x280 + 3 + 0x40},
        // Scene 0x16 from bits 2-6, set 1.
        {"sindbadm", 0x41, 0xd9, 0x5000 + 0x280 + 3 + 0x40},
    };
    for (const Background& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, background_roms(c.map_offset));
        if (std::string_view(c.game) == "pignewt") {
            board.out(0xbb, 0x03);
            board.out(0xbc, 0x02);
        }
        board.out(c.port, c.data);
        expect_character(board, upright, [](u32 p) { return 65 + 12 + p; });
        board.out(std::string_view(c.game) == "sindbadm" ? 0x43 : 0xbf, 0x01);
        expect_character(board, turned, [](u32 p) { return 65 + 12 + p; });
    }
}

// Space Odyssey's picture: 4096 cells of its six-plane tiles in colour 0 (pens 65 on), cell i at
// (i % 32 x 8, i / 32 x 8) of the tall picture, or (i / 1024 x 256 + i % 32 x 8, (i / 32 % 32) x 8)
// of the wide one; the tall one scrolled up by the shift, the wide one left by it and up by 32.
// The characters over it are clear where the program has written their colours 0.
TEST(G80RasterProbe, SpaceOdysseysPictureLiesWhereItsSceneAndShiftPutIt) {
    struct Case {
        u8 scene_port;  // bits 6-7 the scene, bit 2 the tile set
        u32 map_offset;
        int shifts;
        int x0, y0;  // where the tile's pixel (0, 0) shows
    };
    const Case cases[] = {
        {0x04, cell_5_3, 0, 24, 40},
        {0x04, cell_5_3, 16, 24, 24},
        {0xc4, 3 * 4096 + 1024 + cell_5_3, 256, 24, 40 - 32},
        {0xc4, 3 * 4096 + cell_5_3, 10, 24 - 10, 40 - 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scene " << int(c.scene_port >> 6) << " shift " << c.shifts);
        BoardRig board("spaceod", [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_USER1) {
                std::ranges::fill(bytes, 0);
                bytes[c.map_offset] = 0x35;
            } else if (file.region->region == REGION_TYPE_GFX1) {
                // Set 1 (0x800 on): the first plane, the pen's top bit, alone in tile 0x35.
                std::ranges::fill(bytes, 0);
                for (u32 row = 0; row < 8; ++row) bytes[0x800 + 8 * 0x35 + row] = 0x80 >> row;
            }
        });
        board.out(0xbf, 0x02);
        for (u32 colour = 0; colour < 64; ++colour) board.write(0xf000 + colour, 0);
        board.out(0x08, c.scene_port);
        for (int step = 0; step < c.shifts; ++step) board.out(0x0a, 0);
        board.draw();
        for (int row = 0; row < 8; ++row) {
            const int x = c.x0 + row, y = c.y0 + row;
            if (x < 0 || x > 255 || y < 0 || y > 223) continue;
            EXPECT_EQ(board.color_at(x, y), 65u + 32) << "row " << row;
            EXPECT_EQ(board.color_at(x + 1 > 255 ? x - 1 : x + 1, y), 65u) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace vesk
