// Rally X, Loco-Motion, Gee Bee, Warp & Warp and Tank Battalion against the values their
// descriptions give: where each layer lands and faces with the screen flipped and not, the
// colours from the PROMs, and every port where its handler reads it.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/prom_colors.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 b(u32 value, int n) { return (value >> n) & 1; }

// --- Rally X and Loco-Motion --------------------------------------------------------------------

// Tile (5, 5) of the playfield; with scroll x 3 and y 240 unflipped (sx0 = 3 - 3, sy0 = -(240 +
// 16)), or x 225 and y 16 flipped (sx0 = 225 + 31, sy0 = 16 - 16), and on Loco-Motion x 0 and
// 224 (sx0 = -0, 224 + 32), it lands where the bitmap has it: (40, 40), or flipped (8 * 26, 8 * 26)
// facing the other way on both axes. On Rally X an attribute with bit 6 clear faces left and bit 7
// faces up; on Loco-Motion bit 7 flips both.
TEST(RallyXProbe, PlayfieldTilesLandAndFaceAsTheScreenFlips) {
    struct Case {
        const char* game;
        u8 attribute;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {
        {"rallyx", 0x41, false, pixel(40, 40)},
        {"rallyx", 0x01, false, pixel(47, 40)},
        {"rallyx", 0xc1, false, pixel(40, 47)},
        {"rallyx", 0x41, true, pixel(208 + 7, 208 + 7)},
        {"rallyx", 0x01, true, pixel(208, 208 + 7)},
        {"locomotn", 0x01, false, pixel(40, 40)},
        {"locomotn", 0x81, false, pixel(47, 47)},
        {"locomotn", 0x01, true, pixel(208 + 7, 208 + 7)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        board.write(0xa183, c.flipped);
        const bool rallyx = std::string_view(c.game) == "rallyx";
        board.write(0xa130, u8((c.flipped ? 224 : 0) + (rallyx ? c.flipped ? 1 : 3 : 0)));
        board.write(0xa140, c.flipped ? 16 : 240);
        constexpr u32 tile = 5 * 32 + 5;
        board.write(0x8400 + tile, 0x42);
        board.write(0x8c00 + tile, c.attribute);
        EXPECT_EQ(corner_of({0, 0x42, 1}), c.corner)
            << c.game << " attribute " << +c.attribute << " flipped " << c.flipped;
    }
}

// Radar tile n = 5 * 32 + 4: column (4 ^ 4) = 0, row 5 - 2 = 3 of the strip at x 224; flipped,
// column 7 and row 24 of the strip at x 0, facing the other way.
TEST(RallyXProbe, TheRadarStripLandsBesideThePlayfield) {
    for (const bool flipped : {false, true}) {
        BoardRig board("rallyx", graphics_of(0));
        board.write(0xa183, flipped);
        board.write(0x8000 + 5 * 32 + 4, 0x42);
        board.write(0x8800 + 5 * 32 + 4, 0x41);
        EXPECT_EQ(corner_of({0, 0x42, 1}), flipped ? pixel(56 + 7, 192 + 7) : pixel(224, 24))
            << "flipped " << flipped;
    }
}

// Sprite 0: x = byte + 2 * (bit 7 of its colour byte's 0x80) - 1, y = 224 - its y byte; the flip
// flag does not move it. Loco-Motion: x = byte - 1 (flipped + 31), the sprite faced both ways on
// an unflipped screen.
TEST(RallyXProbe, SpritesLandWhereTheirBytesSay) {
    struct Case {
        const char* game;
        u32 sprites;  // its first sprite's two bytes in video RAM, and at +0x800 the other two
        u8 code_byte;
        bool flipped;
        u32 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {"rallyx", 0x8014, 0x07 << 2, false, 7, pixel(100, 60)},
        {"rallyx", 0x8014, 0x07 << 2 | 1, false, 7, pixel(115, 60)},
        {"rallyx", 0x8014, 0x07 << 2 | 2, true, 7, pixel(100, 75)},
        // ((s & 0x7c) >> 2) + 32 * (s & 1) + ((s & 0x80) >> 1): 0x85 is 1 + 32 + 64.
        {"locomotn", 0x8000, 0x85, false, 97, pixel(115, 75)},
        {"locomotn", 0x8000, 0x85, true, 97, pixel(132, 60)},
        // Jungler: x = byte, y = 225 - byte.
        {"jungler", 0x8014, 0x07 << 2, false, 7, pixel(101, 61)},
        {"jungler", 0x8014, 0x07 << 2 | 1, true, 7, pixel(116, 61)},
        // Commando: only with bit 0; ((s >> 2) & 0x1f) + 32 + ((s & 0x80) >> 1); flip x the
        // screen's, flip y bit 1 when flipped and its inverse when not.
        {"commsega", 0x8000, 0x85, false, 97, pixel(100, 75)},
        {"commsega", 0x8000, 0x87, false, 97, pixel(100, 60)},
        {"commsega", 0x8000, 0x85, true, 97, pixel(132 + 15, 60)},
        {"commsega", 0x8000, 0x84, false, 33 + 32, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        board.write(0xa183, c.flipped);
        board.write_bytes(c.sprites, {c.code_byte, 101});
        board.write_bytes(c.sprites + 0x800, {224 - 60, 1});
        EXPECT_EQ(corner_of({1, c.code, 1}), c.corner) << c.game << " " << +c.code_byte;
    }
}

// Bit 7 of the colour byte is x bit 8: the car goes 256 pixels right, into the strip, which only
// the flipped screen's sprite clip (64-287) shows.
TEST(RallyXProbe, ASpritesNinthXBitPutsItInTheStrip) {
    for (const bool flipped : {false, true}) {
        BoardRig board("rallyx", graphics_of(0));
        board.write(0xa183, flipped);
        board.write_bytes(0x8014, {0x07 << 2, 21});
        board.write_bytes(0x8814, {224 - 60, 0x81});
        EXPECT_EQ(corner_of({1, 7, 1}), flipped ? pixel(20 + 256, 60) : nowhere)
            << "flipped " << flipped;
    }
}

// Rally X's dot 0 with attribute 0x0f: code ((0x0f & 0x0e) >> 1) ^ 7 = 0, x = byte - 2 (flipped
// - 3), y = 235 - byte (flipped 237 - byte, and the dot faces the other way).
TEST(RallyXProbe, RadarDotsLandWhereTheirBytesSay) {
    for (const bool flipped : {false, true}) {
        BoardRig board("rallyx", graphics_of(0));
        board.write(0xa183, flipped);
        board.write(0xa004, 0x0f);
        board.write(0x8034, 100);
        board.write(0x8834, 100);
        EXPECT_EQ(corner_of({2, 0, 0}), flipped ? pixel(97 + 3, 137 + 3) : pixel(98, 135))
            << "flipped " << flipped;
    }
}

// Jungler's dot 0 with attribute 0x0f: code (0x0f & 7) ^ 7 = 0, x = byte + 256 * (1 - bit 3),
// y = 237 - byte; flipped the same place, facing the other way.
TEST(RallyXProbe, JunglersDotsLandWhereTheirBytesSay) {
    for (const bool flipped : {false, true}) {
        BoardRig board("jungler", graphics_of(0));
        board.write(0xa183, flipped);
        board.write(0xa034, 0x0f);
        board.write(0x8034, 100);
        board.write(0x8834, 100);
        EXPECT_EQ(corner_of({2, 0, 0}), flipped ? pixel(103, 140) : pixel(100, 137))
            << "flipped " << flipped;
    }
}

// Red 0x21 b0 + 0x47 b1 + 0x97 b2, green the same of b3-b5, blue 0x47 b6 + 0x97 b7 (Loco-Motion
// 0x50 and 0xab); the look-up table PROM[32 + i] & 0x0f, and the dots colours 16 to 19.
TEST(RallyXProbe, ThePaletteAndLookUpComeFromThePromsFromTheStart) {
    for (const bool loco : {false, true}) {
        BoardRig board(loco ? "locomotn" : "rallyx");
        const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
        for (u32 i = 0; i < 32; ++i) {
            const Rgb expected = loco ? bbgggrrr(proms[i], {0x50, 0xab}) : bbgggrrr(proms[i]);
            EXPECT_EQ(palette_get_color(i), expected) << "colour " << i;
        }
        const std::span<const u16> table = Machine->lookup_colortable;
        for (u32 i = 0; i < 256; ++i) EXPECT_EQ(table[i], proms[32 + i] & 0x0f) << "entry " << i;
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(table[256 + i], 16 + i);
    }
}

// Rally X reads ports 0-2 at a000, a080 and a100; Loco-Motion's family ports 0-3 at a000, a080,
// a100 and a180.
TEST(RallyXProbe, PortsReadWhereTheirHandlersSay) {
    for (const auto& [game, ports] : {std::pair{"rallyx", 3}, {"locomotn", 4}, {"jungler", 4}}) {
        BoardRig board(game);
        for (int p = 0; p < ports; ++p) set_switches(p, u16(0x5a ^ (p * 0x33)));
        for (int p = 0; p < ports; ++p) {
            EXPECT_EQ(board.read(0xa000 + 0x80 * u32(p)), u8(input_port_read(p)))
                << game << " port " << p;
        }
        // Each port's switches as set, so that a port read in another's place shows.
        const u32 dips = u8(input_port_read(2));
        EXPECT_NE(dips, u8(input_port_read(1))) << game;
    }
}

// --- Gee Bee and Warp & Warp --------------------------------------------------------------------

// Row 0 of the RAM is the column at x 264, row 1 the one at x 0, the rest at x 8(c + 1), y 8r;
// with Gee Bee's inverse bit each lands at (264 - x, 248 - y) turned half round.
TEST(GeeBeeProbe, TheSideColumnsAndTheGridLandAsTheDescriptionSays) {
    struct Case {
        const char* game;
        u32 cell;
        bool inverse;
        Rectangle corner;
    };
    const Case cases[] = {
        {"geebee", 0 * 32 + 3, false, pixel(264, 24)},
        {"geebee", 1 * 32 + 3, false, pixel(0, 24)},
        {"geebee", 10 * 32 + 3, false, pixel(32, 80)},
        {"geebee", 10 * 32 + 3, true, pixel(264 - 32 + 7, 248 - 80 + 7)},
        {"warpwarp", 0 * 32 + 3, false, pixel(264, 24)},
        {"warpwarp", 10 * 32 + 3, false, pixel(32, 80)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        const bool geebee = std::string_view(c.game) == "geebee";
        board.write(0x2000 + (geebee ? 0 : 0x2000) + c.cell, 0x05);
        if (!geebee) board.write(0x4400 + c.cell, 0x31);
        if (c.inverse) board.write(0x7007, 1);
        EXPECT_EQ(corner_of({0, 0x05, geebee ? 0u : 0x31u}), c.corner)
            << c.game << " cell " << c.cell << " inverse " << c.inverse;
    }
}

// Gee Bee's inverse latch (7007) turns the characters half round and leaves the ball where its
// bytes put it: columns ball h + 5 to + 8 and lines ball v - 2 to + 1, the characters' turn taking
// column p to 271 - p and line q to 255 - q. A program that turns its picture writes the ball at
// h' = 258 - h and v' = 256 - v, and then the whole flipped screen is the upright one turned.
TEST(GeeBeeProbe, TheInverseLatchWithTheProgramsMirroredBallTurnsThePictureWhole) {
    BoardRig board("geebee", patterned_rom);
    for (u32 i = 0; i < 0x400; ++i) board.write(0x2000 + i, u8(i * 37 + (i >> 5)));
    board.write(0x7006, 1);  // the ball on
    Picture pictures[2];
    for (const bool inverse : {false, true}) {
        const int h = inverse ? 258 - 100 : 100, v = inverse ? 256 - 50 : 50;
        board.write(0x6000, u8(0xff - h));  // kept inverted
        board.write(0x6001, u8(0xff - v));
        board.write(0x7007, inverse);
        pictures[inverse] = picture_of(board);
    }
    expect_half_turn(pictures[0], pictures[1], "geebee");
}

// Gee Bee's bgw latch (7005) turns every character into inverse video: colour code 2, {1, 0};
// Navalone's code 2 is {0, 1}, as code 0.
TEST(GeeBeeProbe, TheBgwLatchChoosesTheColourCode) {
    for (const auto& [game, code] :
         {std::pair{"geebee", 0x05u}, {"geebee", 0x85u}, {"navalone", 0x05u}}) {
        BoardRig board(game, graphics_of(0));
        board.write(0x2000 + 10 * 32 + 3, u8(code));
        board.write(0x7005, 1);
        const u32 color = 2 | code >> 7;
        // Gee Bee has 128 characters: code 0x85 shows the sixth.
        const u32 element = code % Machine->gfx[0]->element_count;
        EXPECT_EQ(corner_of({0, element, color}), pixel(32, 80)) << game << " " << code;
        board.draw();
        const u32 background = Machine->lookup_colortable[2 * color];
        EXPECT_EQ(board.color_at(33, 81), background) << game << " " << code;
    }
}

// Gee Bee's 7000-7007, by offset: lamps 0-2, coin counter 0, the coin lock (locked while bit 0
// is 0), in bit 0.
TEST(GeeBeeProbe, TheOutputLatchesFollowBitZero) {
    BoardRig board("geebee");
    board.write(0x7004, 0x00);
    EXPECT_TRUE(coin_lockouts[0]);
    board.write(0x7004, 0x01);
    EXPECT_FALSE(coin_lockouts[0]);
    board.write(0x700c, 0x02);  // offset & 7 = 4, bit 0 clear
    EXPECT_TRUE(coin_lockouts[0]);
}

// Gee Bee's colour code is (bgw << 1) | code bit 7 through {0, 1, 0, 2, 1, 0, 2, 0}; Warp & Warp's
// colour i is red 0x1f i0 + 0x3c i1 + 0xa4 i2, green the same of i3-i5, blue 0x3c i6 + 0xa4 i7.
TEST(GeeBeeProbe, ColoursFollowTheTables) {
    {
        BoardRig board("geebee");
        EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
        EXPECT_EQ(palette_get_color(1), (Rgb{0xff, 0xff, 0xff}));
        EXPECT_EQ(palette_get_color(2), (Rgb{0x7f, 0x7f, 0x7f}));
        const std::span<const u16> table = Machine->lookup_colortable;
        constexpr u16 expected[8] = {0, 1, 0, 2, 1, 0, 2, 0};
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(table[i], expected[i]) << "entry " << i;
    }
    BoardRig board("warpwarp");
    for (u32 i = 0; i < 256; ++i) {
        const Rgb expected{weighted(i, 0, {0x1f, 0x3c, 0xa4}), weighted(i, 3, {0x1f, 0x3c, 0xa4}),
                           weighted(i, 6, {0x3c, 0xa4})};
        EXPECT_EQ(palette_get_color(i), expected) << "colour " << i;
    }
}

// Gee Bee reads port p at 5000 + p and at port 50 + p; port 2 is OR-ed with port 5 when its bit 1
// is set, else with port 4. Navalone's port 3 is 0x10 with port 4's bit 1, else 0xa0 with its bit
// 0, else itself.
TEST(GeeBeeProbe, PortsReadWhereTheirHandlersSay) {
    {
        BoardRig board("geebee");
        set_switches(4, 0x04);
        set_switches(5, 0x08);
        set_switches(2, 0x00);
        EXPECT_EQ(board.read(0x5002) & 0x0e, 0x04);
        EXPECT_EQ(board.in(0x52) & 0x0e, 0x04);
        set_switches(2, 0x02);
        EXPECT_EQ(board.read(0x5002) & 0x0e, 0x0a);
        EXPECT_EQ(board.read(0x5006) & 0x0e, 0x0a) << "offset & 3";
    }
    BoardRig board("navalone");
    const u8 dial = board.read(0x5003);
    set_switches(4, 0x01);
    EXPECT_EQ(board.read(0x5003), 0xa0);
    set_switches(4, 0x03);
    EXPECT_EQ(board.read(0x5003), 0x10);
    set_switches(4, 0x00);
    EXPECT_EQ(board.read(0x5003), dial);
}

// Warp & Warp: bit n of port 0 at c000 + n and of port 1 at c020 + n, in bit 0; Bomb Bee at 6000.
TEST(GeeBeeProbe, WarpAndWarpReadsEachSwitchAlone) {
    for (const auto& [game, io] : {std::pair{"warpwarp", 0xc000u}, {"bombbee", 0x6000u}}) {
        BoardRig board(game);
        set_switches(0, 0xa5);
        set_switches(1, 0x3c);
        for (u32 n = 0; n < 8; ++n) {
            EXPECT_EQ(board.read(io + n), b(0xa5, int(n))) << game << " port 0 bit " << n;
            EXPECT_EQ(board.read(io + 0x20 + n), b(0x3c, int(n))) << game << " port 1 bit " << n;
        }
    }
}

// --- Tank Battalion -----------------------------------------------------------------------------

// Each switch of ports 0, 1 and the switch bank reads alone in bit 7 at its own address, 0x0c00,
// 0x0c08 and 0x0c18 on, to each window's last byte; the program's last 2 KB answer again at
// 0xf800-0xffff.
TEST(TankBattalionProbe, EachSwitchReadsAloneAtItsAddress) {
    BoardRig board("tankbatt");
    const std::vector<u16> p = ports_of_their_own(3);
    ASSERT_NE(u8(p[0]), u8(p[1]));
    ASSERT_NE(u8(p[1]), u8(p[2]));
    for (u32 n = 0; n < 8; ++n) {
        EXPECT_EQ(board.read(0x0c00 + n), b(p[0], int(n)) << 7) << "port 0 bit " << n;
        EXPECT_EQ(board.read(0x0c08 + n), b(p[1], int(n)) << 7) << "port 1 bit " << n;
        EXPECT_EQ(board.read(0x0c18 + n), b(p[2], int(n)) << 7) << "switches bit " << n;
    }
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const u32 at : {0xf800u, 0xfffcu, 0xffffu}) {
        EXPECT_EQ(board.read(at), program[at - 0xf800 + 0x7800]) << std::hex << at;
    }
    EXPECT_EQ(board.read(0x7800), program[0x7800]);
}

// Character n at (8 (n mod 32), 8 (n / 32)) in colour code >> 2; bullet k, a solid 3 x 3 of
// colour 63's second pen (colour 64), at x = byte 1, y = 253 - byte 0.
TEST(TankBattalionProbe, CharactersAndBulletsLandWhereTheirBytesSay) {
    BoardRig board("tankbatt", graphics_of(0x08));  // each row's fifth pixel, and bit 68 set
    board.write(0x0800 + 10 * 32 + 4, 0x2d);
    EXPECT_EQ(corner_of({0, 0x2d, 0x2d >> 2}), pixel(32, 80));
    board.write_bytes(0x0006, {100, 60});
    board.draw();
    EXPECT_EQ(board.extent_of(64), (Rectangle{60, 62, 153, 155}));
}

// The characters are kept drawn in a bitmap and redrawn where written; a loaded state shows its
// own characters, not those drawn since.
TEST(TankBattalionProbe, ALoadedStateShowsItsOwnCharacters) {
    BoardRig board("tankbatt", graphics_of(0x08));
    const auto shown = [&] {
        board.draw();
        return board.color_at(32 + 4, 80);  // the character's lit pixel: colour code + 1
    };
    board.write(0x0800 + 10 * 32 + 4, 0x2d);
    EXPECT_EQ(shown(), (0x2d >> 2) + 1u);
    const std::vector<u8> state = state_image_save();
    board.write(0x0800 + 10 * 32 + 4, 0x11);
    EXPECT_EQ(shown(), (0x11 >> 2) + 1u);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(shown(), (0x2d >> 2) + 1u);
}

// Colour i (1-64) from PROM byte 4i - 3: bit 0 the intensity, bits 1-3 red, green and blue at
// 0xc0 + 0x3f * intensity; colour 0 black; colour code c is (0, c + 1).
TEST(TankBattalionProbe, ThePaletteTakesEveryFourthPromByte) {
    BoardRig board("tankbatt");
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
    for (u32 i = 1; i <= 64; ++i) {
        const u32 prom = region_bytes(REGION_TYPE_PROMS)[4 * i - 3];
        const u8 level = u8(0xc0 + 0x3f * b(prom, 0));
        const Rgb expected{u8(b(prom, 1) ? level : 0), u8(b(prom, 2) ? level : 0),
                           u8(b(prom, 3) ? level : 0)};
        EXPECT_EQ(palette_get_color(i), expected) << "colour " << i;
    }
    const std::span<const u16> table = Machine->lookup_colortable;
    for (u32 c = 0; c < 64; ++c) {
        EXPECT_EQ(table[2 * c], 0);
        EXPECT_EQ(table[2 * c + 1], c + 1);
    }
}

// Bit n of port 0, 1 or 2 at 0c00 + n, 0c08 + n and 0c18 + n, in bit 7 alone.
TEST(TankBattalionProbe, EachSwitchReadsAloneInBitSeven) {
    BoardRig board("tankbatt");
    set_switches(2, 0x5a);
    const u8 port2 = u8(input_port_read(2));
    for (u32 n = 0; n < 8; ++n) {
        EXPECT_EQ(board.read(0x0c18 + n), b(port2, int(n)) << 7) << "bit " << n;
        EXPECT_EQ(board.read(0x0c00 + n) & 0x7f, 0) << "bit " << n;
        EXPECT_EQ(board.read(0x0c08 + n), b(input_port_read(1), int(n)) << 7) << "bit " << n;
    }
    EXPECT_EQ(port2 & 0x3f, 0x1a) << "the switches of bits 0-5 as set";
    // The defaults: upright, 1 coin 1 credit, 20000, 3 lives, both unknown switches off.
    set_switches(2, 0xcf);
    EXPECT_EQ(board.read(0x0c1b), 0x80);
    EXPECT_EQ(board.read(0x0c1c), 0x00);
}

// A 6502 program that counts the interrupts it takes: NMIs in 0x20, IRQs in 0x21.
void interrupt_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    const auto put = [&](u32 at, std::initializer_list<u8> code) {
        for (const u8 byte : code) bytes[at++ - file.entry->offset] = byte;
    };
    put(0x6000, {0x58, 0x4c, 0x01, 0x60});  // CLI; JMP *
    put(0x6010, {0xe6, 0x20, 0x40});        // INC $20; RTI
    put(0x6020, {0xe6, 0x21, 0x40});        // INC $21; RTI
    put(0x7ffa, {0x10, 0x60, 0x00, 0x60, 0x20, 0x60});
}

void hold_coin(bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_COIN1) entry.default_value = held ? 0 : entry.mask;
    }
}

// The frame's NMI only while it is enabled (0c0f, or 0c0a written 0); while a coin holds both
// coin bits low, an IRQ each frame and no NMI. A frame's interrupt is taken in the next frame, so
// each count follows two frames of settling.
TEST(TankBattalionProbe, TheFrameGivesAnNmiOrWithACoinAnIrq) {
    BoardRig board("tankbatt", interrupt_counter);
    const auto taken = [&] {
        board.run_frames(2);
        board.write(0x20, 0);
        board.write(0x21, 0);
        board.run_frames(4);
        return std::pair{int(board.read(0x20)), int(board.read(0x21))};
    };
    EXPECT_EQ(taken(), std::pair(0, 0)) << "no NMI until the program enables it";
    board.write(0x0c0f, 1);
    EXPECT_EQ(taken(), std::pair(4, 0));
    hold_coin(true);
    EXPECT_EQ(taken(), std::pair(0, 4));
    hold_coin(false);
    board.write(0x0c0a, 1);
    EXPECT_EQ(taken(), std::pair(0, 0)) << "0c0a with 1 disables the NMI";
    board.write(0x0c0a, 0);
    EXPECT_EQ(taken(), std::pair(4, 0));
    board.write(0x0c0f, 0);
    EXPECT_EQ(taken(), std::pair(0, 0));
}

}  // namespace
}  // namespace vesk
