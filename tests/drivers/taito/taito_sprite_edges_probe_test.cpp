// A sprite partly off each edge of the screen shows its part at that edge, in each of its own
// flips: not at the far edge, and not nothing. The positions are the boards' signed fields: the F2
// sprites' 12 bits (less the hide offset 3 and the 96 of the fixed offsets), the PC090OJ's 9 bits
// (values above 320 less 512), the H system's 10 bits (plus 1 across and 2 down), the F3's 12 bits,
// the B system's 10 and the Z system's 9 (values above 320 less 512, drawn chunk by chunk); and an
// eight-bit place, which runs on at the other edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/taito/taito_f3_rig.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/place_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Puts a 16 x 16 sprite of the board's with its top left pixel at (x, y), with its own flips.
using Place = std::function<void(BoardRig&, int x, int y, bool flip_x, bool flip_y)>;

void f2_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 entry, u32 word, u16 v) {
        b.write<u16>(0x900000 + 16 * entry + 2 * word, v);
    };
    w(0, 3, 0x8000);  // a control entry: the list shown
    w(1, 0, 0x0433);
    w(1, 2, u16((x + 99) & 0xfff));
    w(1, 3, u16(y & 0xfff));
    w(1, 4, u16(4 | flip_x << 8 | flip_y << 9));
    for (int i = 0; i < 2; ++i) Machine->mdesc->video_eof_fn();
}

void pc090oj_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0xd00000 + 2 * word, v); };
    w(0xdff, 1);  // upright
    w(0, u16(4 | flip_x << 14 | flip_y << 15));
    w(1, u16(y & 0x1ff));
    w(2, 0x0433);
    w(3, u16(x & 0x1ff));
    Machine->mdesc->video_eof_fn();
}

void taito_h_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0x400000 + 2 * word, v); };
    w(0x10200, u16((y - 2) & 0x3ff));  // one row of four chain tiles
    w(0x10201, u16((x - 1) & 0x3ff));
    w(0x10202, 63 << 8);  // unzoomed: 16 pixels a tile
    w(0x10203, 0x400);    // the chain from tile 0x1000
    w(0x1000, 0x0433);
    w(0x8000 + 0x1000, u16(3 | flip_x << 6 | flip_y << 7));
}

// F3: entry 0 at its signed 12-bit place, unzoomed; the playfield's priority word on every line
// keeps the rows from being blanked.
void f3_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    show_first_playfield(b);
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0x600000 + 2 * word, v); };
    w(0, 0x0433);
    w(2, u16(x & 0xfff));
    w(3, u16(y & 0xfff));
    w(4, u16(4 | flip_x << 8 | flip_y << 9));
    Machine->mdesc->video_eof_fn();
}

// B system: the last entry at its signed 10-bit place, unzoomed, drawn into the framebuffer page
// at the end of the frame; the display on (control register 7, high byte bit 5).
void taito_b_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    constexpr u32 video = 0x400000;
    b.write<u16>(video + 0x18000 + 2 * 7, 0x2000);
    const auto w = [&](u32 word, u16 v) {
        b.write<u16>(video + 0x10000 + 2 * (407 * 8 + word), v);
    };
    w(0, 0x0433);
    w(1, u16(4 | flip_x << 14 | flip_y << 15));
    w(2, u16(x & 0x3ff));
    w(3, u16(y & 0x3ff));
    Machine->mdesc->video_eof_fn();
}

// Z system: sprite 1 of the map, unzoomed (each zoom stored as 15: 16 pixels), its 4 x 8 chunks
// of 16 x 8 squeezed into it; every word of the sprite map here is chunk 0x101. Aqua Jack's y is
// the entry's, 3 lines down; Battle Shark's is its foot, less the height, 8 + 64 lines down. The
// 9-bit fields take values above 320 as 512 less. Space Gun takes Aqua Jack's entries at
// 0x500000, 4 lines down (its list's last entry is not drawn, its first is), and Double Axle
// Battle Shark's, 7 + 64 lines down.
template <u32 Ram, int Down>
void aquajack_format(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(Ram + 2 * word, v); };
    w(0, u16(15 << 9 | ((y - Down) & 0x1ff)));
    w(1, u16(flip_x << 14 | (x & 0x1ff)));
    w(2, u16(4 << 8 | 15));
    w(3, u16(flip_y << 15 | 1));
}

template <int Down>
void bshark_format(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0xc00000 + 2 * word, v); };
    w(0, u16(15 << 9 | ((y - Down - 64 + 16) & 0x1ff)));
    w(1, u16(4 << 7 | 15));
    w(2, u16(flip_y << 15 | flip_x << 14 | (x & 0x1ff)));
    w(3, 1);
}

constexpr auto aquajack_sprite = aquajack_format<0xc40000, 3>;
constexpr auto spacegun_sprite = aquajack_format<0x500000, 4>;
constexpr auto bshark_sprite = bshark_format<8>;
constexpr auto dblaxle_sprite = bshark_format<7>;

// Continental Circus: an 8 x 16 grid of 16 x 8 chunks, its y the foot, less the height, 5 + 128
// lines down. Chase H.Q.: an x zoom with bits 5 and 6 clear takes the 2 x 8 grid of 16 x 16
// chunks from the second chunk set, its y 7 + 128 lines down less the height.
void contcirc_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0x400000 + 2 * word, v); };
    w(0, u16(15 << 9 | ((y - 5 - 128 + 16) & 0x1ff)));
    w(1, 1);
    w(2, u16(flip_x << 14 | flip_y << 13 | (x & 0x1ff)));
    w(3, u16(4 << 8 | 15));
}

// With x zoom bit 6 set, 8 x 8 chunks of 16 x 16 from the first chunk set, and with bit 5 alone
// 4 x 8 from the second: 80 and 40 pixels wide here, 10 pixels a chunk.
template <u16 ZoomX>
void chasehq_sprite_of(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(0xd00000 + 2 * word, v); };
    w(0, u16(15 << 9 | ((y - 7 - 128 + 16) & 0x1ff)));
    w(1, u16(4 << 7 | ZoomX));
    w(2, u16(flip_y << 15 | flip_x << 14 | (x & 0x1ff)));
    w(3, 1);
}
constexpr auto chasehq_sprite = chasehq_sprite_of<15>;

void sprite_map_of_chunk_0x101(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0x00)(file, bytes);
    if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 0x01);
}

struct Board {
    const char* game;
    Place place;
    int set;
    u32 code, pen;
    RomFiller roms = graphics_of(0x00);
    int width = 16;
};

TEST(TaitoSpriteEdgesProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const Board boards[] = {
        {"liquidk", f2_sprite, 0, 0x433, 4 * 16 + 1},
        {"rastan", pc090oj_sprite, 0, 0x433, 4 * 16 + 1},
        {"syvalion", taito_h_sprite, 0, 0x433, 3 * 16 + 1},
        {"ringrage", f3_sprite, 1, 0x433, 4096 + 4 * 16 + 1},
        {"nastar", taito_b_sprite, 1, 0x433, 0x400 + 4 * 16 + 1},
        {"aquajack", aquajack_sprite, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
        {"bshark", bshark_sprite, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
        {"contcirc", contcirc_sprite, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
        {"chasehq", chasehq_sprite, 2, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
        {"chasehq", chasehq_sprite_of<79>, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101, 80},
        {"chasehq", chasehq_sprite_of<39>, 2, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101, 40},
        {"spacegun", spacegun_sprite, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
        {"dblaxle", dblaxle_sprite, 0, 0x101, 4 * 16 + 1, sprite_map_of_chunk_0x101},
    };
    for (const Board& board : boards) {
        for (const bool flip_x : {false, true}) {
            for (const bool flip_y : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << board.game << " " << board.width << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : ""));
                BoardRig b(board.game, board.roms);
                fill_element(board.set, board.code, 1);
                const Rectangle& shown = Machine->visible_area;
                const int middle_x = (shown.min_x + shown.max_x) / 2;
                const int middle_y = (shown.min_y + shown.max_y) / 2;
                const struct {
                    const char* edge;
                    int x, y;
                } places[] = {{"left", shown.min_x - board.width / 2, middle_y},
                              {"right", shown.max_x + 1 - board.width / 2, middle_y},
                              {"top", middle_x, shown.min_y - 8},
                              {"bottom", middle_x, shown.max_y - 7}};
                for (const auto& p : places) {
                    SCOPED_TRACE(p.edge);
                    board.place(b, p.x, p.y, flip_x, flip_y);
                    b.draw();
                    const Rectangle expected{
                        std::max(p.x, shown.min_x), std::min(p.x + board.width - 1, shown.max_x),
                        std::max(p.y, shown.min_y), std::min(p.y + 15, shown.max_y)};
                    EXPECT_EQ(b.extent_of(board.pen), expected);
                }
            }
        }
    }
}

// Legend of Kage places a sprite at its x byte less 23, or 234 less it on the screen flipped in x,
// with an eight-bit counter: a sprite across the right edge runs on at the left. Byte 17 puts it
// at 250: its own column 0 there and column 15 at 250 + 15 - 256 = 9, the other way round when
// it is mirrored (byte 2 bit 0). Its y byte 0x60 puts its top at 256 - 0x60 - 16 - 1 = 143. On the
// screen flipped both ways (byte 2 of the video registers 0xf0), byte 244 puts it at 234 - 244 =
// -10, mirrored and turned in y: column 0 at 5, column 15 at 246, its first row at 0x60 - 1 + 15.
TEST(TaitoSpriteEdgesProbe, AnEightBitPlaceRunsOnAtTheOtherEdge) {
    const struct {
        const char* what;
        u8 flips, x, attributes;
        Rectangle first_column, last_column;
    } cases[] = {
        {"upright", 0xf3, 17, 0x00, pixel(250, 143), pixel(9, 143)},
        {"mirrored", 0xf3, 17, 0x01, pixel(9, 143), pixel(250, 143)},
        {"on the flipped screen", 0xf0, 244, 0x00, pixel(5, 0x60 - 1 + 15),
         pixel(246, 0x60 - 1 + 15)},
    };
    const ElementUse sprite{.set = 1, .code = 1, .color = 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig b("lkage", graphics_of(0x00));
        b.write(0xf002, c.flips);
        b.write_bytes(0xf100, {c.x, 0x60, c.attributes, 1});
        EXPECT_EQ(own_pixel_of(sprite, 0, 0), c.first_column);
        EXPECT_EQ(own_pixel_of(sprite, 15, 0), c.last_column);
    }
}

// Boards whose sprites take an eight-bit x, drawn within the 256 columns shown: a sprite across
// the side edges must show its columns at both, its counter running on past column 255 to column
// 0. Arkanoid (8 x 16 of two characters, the lower at x = byte 0, y = 248 - byte 1; on the screen
// flipped both ways by 0xd008 = 3, x = 248 - byte 0 and y = byte 1, turned): byte 0 of 252 puts
// the lower character's column 0 at 252 and its column 7 at 259 - 256 = 3; flipped, 250 puts it
// at -2, column 0 at 5 and column 7 at 254, its first row at 100 + 7. Super Qix (16 x 16 at x =
// byte 1, y = byte 2; its own flip x is byte 3 bit 2): 250 puts column 15 at 9. Great Swordsman
// (16 x 16 at x = byte - 56, or byte + 200 below 56; y = 241 - byte): byte 55 puts column 0 at
// 255 and column 15 at 14. Forty-Love (16 x 16 at 128 + byte 3, y = 242 - (byte 0 + 1); on the
// screen flipped by 0x880c bit 0, at 128 + 240 - byte 3 and byte 0 + 1, turned): byte 3 of 250
// puts column 0 at 378 and column 15 at 393 - 256 = 137, past the 256 columns shown from 128;
// flipped, at 118, column 0 at 133 and column 15 at 118 + 256 = 374, its first row at 101 + 15.
// The object boards draw each column of 8 x 8 tiles at (x + 8 x column) & 0xff: Kick and Run's
// short object at x byte 252 (entry 0x10, 0, 252, 0 at 0xd500) puts its first tile, from video
// RAM 0x0c, at 252, its column 7 at 3, its first row at (0 - 0x10 - 16) & 0xff = 224; Exzisus's
// (entry 0x20, 0, 252, 0 at 0xc000, its first tile at 0xc600) at 252 and 3, its first row at
// (256 - 16 - 0x20) & 0xff = 208. Crazy Balloon's 32 x 32 balloon at the x byte, y = byte - 32:
// byte 250 puts its column 0 at 250 and column 31 at 25. Birdie King 2 keeps each position as
// the written byte negated: ball 1 at that x (a write of 6: 250), its column 7 at 1; the crow
// (16 x 32) at 256 less it (a write of 250: 250), its column 15 at 9, or, turned both ways while
// port 0x0a bit 0 is clear, at it less 16 (-10): column 0 at 5, column 15 at 246, row 0 at y + 31.
// Grand Champion's enemy cars (16 x 16 at byte 3, y = 240 - byte 0): byte 3 of 250 puts column 15
// at 9.
TEST(TaitoSpriteEdgesProbe, AnEightBitXRunsOnAtTheOtherEdge) {
    // A short object at x byte 252, its first tile 0x21 in colour 0.
    const auto object = [](u32 tile, u32 entry, u8 y) {
        return [=](BoardRig& b) {
            b.write_bytes(tile, {0x21, 0});
            b.write_bytes(entry, {y, 0, 252, 0});
        };
    };
    // Bytes written to ports, one after another.
    const auto outs = [](std::vector<std::pair<u32, u8>> writes) {
        return [=](BoardRig& b) {
            for (const auto& [port, value] : writes) b.out(port, value);
        };
    };
    const auto fortyl = [](u8 flip) {
        return [=](BoardRig& b) {
            b.write(0x880c, flip);
            b.write_bytes(0x9840, {100, 0x21, 3, 250});
        };
    };
    const auto arkanoid = [](u8 flips, u8 x) {
        return [=](BoardRig& b) {
            b.write(0xd008, flips);
            b.write_bytes(0xe800, {x, 100, 3 << 3, 0x21});
        };
    };
    const auto superqix = [](u8 attributes) {
        return [=](BoardRig& b) { b.write_bytes(0xe000, {0x21, 250, 100, attributes}); };
    };
    const struct {
        const char* what;
        const char* game;
        ElementUse sprite;
        std::function<void(BoardRig&)> write;
        Rectangle first_column, last_column;
    } cases[] = {
        {"Arkanoid", "arkanoid", {0, 0x43, 3}, arkanoid(0, 252), pixel(252, 148), pixel(3, 148)},
        {"Arkanoid flipped",
         "arkanoid",
         {0, 0x43, 3},
         arkanoid(3, 250),
         pixel(5, 107),
         pixel(254, 107)},
        {"Super Qix", "superqix", {5, 0x21, 3}, superqix(0x30), pixel(250, 100), pixel(9, 100)},
        {"Super Qix mirrored",
         "superqix",
         {5, 0x21, 3},
         superqix(0x34),
         pixel(9, 100),
         pixel(250, 100)},
        {"Great Swordsman",
         "gsword",
         {1, 0x21, 3},
         [](BoardRig& b) {
             b.write_bytes(0xa380, {0x21, 3});
             b.write_bytes(0xa780, {141, 55});
         },
         pixel(255, 100),
         pixel(14, 100)},
        {"Kick and Run",
         "kicknrun",
         {0, 0x21, 0},
         object(0xc00c, 0xd500, 0x10),
         pixel(252, 224),
         pixel(3, 224)},
        {"Exzisus",
         "exzisus",
         {0, 0x21, 0},
         object(0xc600, 0xc000, 0x20),
         pixel(252, 208),
         pixel(3, 208)},
        {"Crazy Balloon",
         "crbaloon",
         {1, 3, 5},
         outs({{0x02, 0x53}, {0x03, 250}, {0x04, 150}}),
         pixel(250, 118),
         pixel(25, 118)},
        {"Birdie King 2's ball",
         "bking2",
         {2, 0, 0},
         outs({{0x00, 6}, {0x01, 156}}),
         pixel(250, 100),
         pixel(1, 100)},
        {"Birdie King 2's crow",
         "bking2",
         {1, 0, 0},
         outs({{0x0a, 1}, {0x04, 250}, {0x05, 100}}),
         pixel(250, 100),
         pixel(9, 100)},
        {"Birdie King 2's crow, turned",
         "bking2",
         {1, 0, 0},
         outs({{0x0a, 0}, {0x04, 250}, {0x05, 140}}),
         pixel(5, 131),
         pixel(246, 131)},
        {"Grand Champion's enemy car",
         "grchamp",
         {3, 0x21, 3},
         writes_at(0x5840, {140, 0x21, 3, 250}),
         pixel(250, 100),
         pixel(9, 100)},
        {"Forty-Love", "40love", {1, 0x21, 11}, fortyl(0), pixel(378, 141), pixel(137, 141)},
        {"Forty-Love flipped",
         "40love",
         {1, 0x21, 11},
         fortyl(1),
         pixel(133, 116),
         pixel(374, 116)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig b(c.game, graphics_of(0x00));
        c.write(b);
        EXPECT_EQ(own_pixel_of(c.sprite, 0, 0), c.first_column);
        // The element's last column as the game sees it; a set may be stored turned.
        const GraphicsElement& gfx = *Machine->gfx[c.sprite.set];
        const bool turned = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
        const int last = (turned ? gfx.height : gfx.width) - 1;
        EXPECT_EQ(own_pixel_of(c.sprite, last, 0), c.last_column);
    }
}

// Boards whose sprites take their places from bytes, at each edge of the visible area, a pixel of
// the element that lands on the edge and its neighbour past it. Samurai Nihon-ichi (32 x 32 at x =
// byte 3 - 16, y = 240 - byte 0, flip y by byte 1 bit 7; lines 8-247 shown): byte 3 of 1 puts
// column 15 at 0, 255 puts column 16 at 255, byte 0 of 247 puts row 15 at line 8 (upside down the
// element's row 16), 9 puts row 16 at 247. Fighting Roller (32 x 32 at x = byte 3 - 16, y = byte
// 0 - 16, drawn upright while byte 1 bit 7 is set; lines 16-239): byte 3 of 1 and 255, byte 0 of
// 17 and 239 put columns 15 and 16 and rows 15 and 16 on the edges. Bubble Bobble (each row of an
// object two 8 x 8 tiles at x = byte 2, less 256 by the attribute's bit 6, and y = (8 row - byte
// 0) & 0xff; the PROM here draws the first two rows alone; lines 16-239; flipped by 0xfb40 bit 7,
// at 248 - x and 248 - y, turned): x -4 puts column 4 at 0, 252 column 3 at 255, y 12 and 236 rows
// 4 and 3 on the top and bottom lines; flipped, x 252 and y 148 put the element's column 3, row 7
// at (0, 100). Taito X (16 x 16 at x = (word + 16) & 0x1ff, y = (-6 - byte) & 0xff, flips by the
// code's bits 15 and 14; x 16-399, lines 16-255 shown): x 8 and 392, y 8 and 248 put columns 8
// and 7 and rows 8 and 7 on the edges. On the flipped screens, each sprite turned both ways:
// Samurai's latch 0xfc00 puts it at 240 - byte 3 and byte 0 - 16, so byte 3 of 255 puts the
// element's column 16 at 0; Fighting Roller's two latches (0xfc00 across, 0xf803 down) at 224
// less each place, so bytes 3 of 255 and 0 of 17 put column 16 at 0 and row 15 on line 239; Taito
// X's flip word (bit 6 of 0xd00600) at y = byte + 10, so byte 254 puts row 7 on line 16. The
// NewZealand Story (16 x 16 at x = byte, less 256 by
// the colour byte's bit 0, y = 240 - byte + 2, flips by the attribute's bits 7 and 6; flipped by
// 0xf300 bit 6, y = byte + 2, both flips turned; lines 16-239): x -8 and 248, y 8 and 232 put
// columns 8 and 7 and rows 8 and 7 on the edges; flipped, y byte 6 puts the element's row 7 on
// line 16. Return of the Invaders (16 x 16 at x = 311 - bit 7 of the second block's byte 1 - 2 x
// byte, y = twice the byte, on a screen 288 wide, lines 16-239, whose text columns 0-15 and
// 272-287 are opaque over the sprites): x bytes 151 and 23 (with the bit) put it at 8 and 264,
// across the edges of those columns, y bytes 4 and 116 at 8 and 232; on the screen flipped by
// 0xb800 the sprite keeps its place and is turned both ways, its column 7 at 16. Gladiator (16 x 16
// of four 8 x 8 tiles, base = byte x 4 and the next three, left to right then down, at the nine-bit
// x less 264 and y = 240 - byte; mirrored by flag bit 2, which takes the right tile's columns
// first): x 260 and 508 put it at -4 and 244, y bytes 228 and 4 at 12 and 236; mirrored at -4 the
// right tile's column 3 lands at 0.
TEST(TaitoSpriteEdgesProbe, ABytePlacedSpriteShowsItsPartAtEachEdge) {
    const auto tsamurai = [](u8 y, u8 flip_y, u8 x, u8 screen_flip = 0) {
        return [=](BoardRig& b) {
            b.write(0xfc00, screen_flip);
            b.write_bytes(0xf000, {y, u8(flip_y << 7 | 1), 3, x});
        };
    };
    const auto rollrace = [](u8 y, u8 x, u8 screen_flip = 0) {
        return [=](BoardRig& b) {
            b.write(0xfc00, screen_flip);
            b.write(0xf803, screen_flip);
            b.write_bytes(0xf000, {y, 0x81, 3, x});
        };
    };
    const auto bublbobl = [](u8 control, u8 y, u8 x, u8 attribute) {
        return [=](BoardRig& b) {
            const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
            for (u32 row = 0; row < 16; ++row) prom[0x80 + row] = row == 0 ? 0 : 0x08;
            b.write(0xfb40, control);
            b.write_bytes(0xc000, {0x21, 0});
            b.write_bytes(0xdd00, {y, 0, x, attribute});
        };
    };
    const auto taito_x = [](int x, int y, u16 flips, bool screen_flip = false) {
        return [=](BoardRig& b) {
            b.write<u16>(0xd00000 + 2 * 0x300, screen_flip ? 0x40 : 0);
            b.write<u16>(0xe00000, u16(flips | 1));
            b.write<u16>(0xe00000 + 2 * 0x200, u16(3 << 11 | ((x - 16) & 0x1ff)));
            b.write<u16>(0xd00000, u16((screen_flip ? y - 10 : -6 - y) & 0xff));
        };
    };
    const auto tnzs = [](u8 x, u8 colour, u8 attribute, u8 y, u8 flip) {
        return [=](BoardRig& b) {
            b.write(0xf300, flip);
            b.write(0xc000, 0x21);
            b.write(0xc200, x);
            b.write(0xd000, attribute);
            b.write(0xd200, colour);
            b.write(0xf000, y);
        };
    };
    const auto retofinv = [](u8 x, u8 x_bit, u8 y, u8 flip = 0) {
        return [=](BoardRig& b) {
            b.write(0xb800, flip);
            b.write_bytes(0x8f00, {0x21, 3});
            b.write_bytes(0x9700, {0, u8(x_bit << 7)});
            b.write_bytes(0x9f00, {y, x});
        };
    };
    const auto gladiatr = [](u8 flags, u16 x, u8 y) {
        return [=](BoardRig& b) {
            b.write(0xcc80, 0x20);  // the display on
            b.write_bytes(0xc000, {0x10, 3});
            b.write_bytes(0xc400, {y, u8(x)});
            b.write_bytes(0xc800, {flags, u8(x >> 8)});
        };
    };
    struct Edge {
        const char* what;
        std::function<void(BoardRig&)> write;
        int column, row, x, y;  // the element's pixel, and where it lands
        int past_column, past_row;
    };
    const struct {
        const char* game;
        ElementUse sprite;
        std::vector<Edge> edges;
    } boards[] = {
        {"tsamurai",
         {2, 1, 3},
         {{"left", tsamurai(140, 0, 1), 15, 0, 0, 100, 14, 0},
          {"right", tsamurai(140, 0, 255), 16, 0, 255, 100, 17, 0},
          {"top", tsamurai(247, 0, 116), 0, 15, 100, 8, 0, 14},
          {"top, upside down", tsamurai(247, 1, 116), 0, 16, 100, 8, 0, 17},
          {"bottom", tsamurai(9, 0, 116), 0, 16, 100, 247, 0, 17},
          {"flipped, left", tsamurai(116, 0, 255, 1), 16, 31, 0, 100, 17, 31}}},
        {"fightrol",
         {5, 1, 3},
         {{"left", rollrace(116, 1), 15, 0, 0, 100, 14, 0},
          {"right", rollrace(116, 255), 16, 0, 255, 100, 17, 0},
          {"top", rollrace(17, 116), 0, 15, 100, 16, 0, 14},
          {"bottom", rollrace(239, 116), 0, 16, 100, 239, 0, 17},
          {"flipped, left", rollrace(140, 255, 1), 16, 31, 0, 100, 17, 31},
          {"flipped, bottom", rollrace(17, 140, 1), 31, 15, 100, 239, 31, 14}}},
        {"bublbobl",
         {0, 0x21, 0},
         {{"left", bublbobl(0x40, 156, 252, 0x40), 4, 0, 0, 100, 3, 0},
          {"right", bublbobl(0x40, 156, 252, 0), 3, 0, 255, 100, 4, 0},
          {"top", bublbobl(0x40, 244, 100, 0), 0, 4, 100, 16, 0, 3},
          {"bottom", bublbobl(0x40, 20, 100, 0), 0, 3, 100, 239, 0, 4},
          {"flipped, left", bublbobl(0xc0, 108, 252, 0), 3, 7, 0, 100, 4, 7}}},
        {"tnzs",
         {0, 0x21, 3},
         {{"left", tnzs(248, 0x19, 0, 142, 0), 8, 0, 0, 100, 7, 0},
          {"left, mirrored", tnzs(248, 0x19, 0x80, 142, 0), 7, 0, 0, 100, 8, 0},
          {"right", tnzs(248, 0x18, 0, 142, 0), 7, 0, 255, 100, 8, 0},
          {"top", tnzs(100, 0x18, 0, 234, 0), 0, 8, 100, 16, 0, 7},
          {"bottom", tnzs(100, 0x18, 0, 10, 0), 0, 7, 100, 239, 0, 8},
          {"flipped, top", tnzs(100, 0x18, 0, 6, 0x40), 15, 7, 100, 16, 15, 8}}},
        {"retofinv",
         {2, 0x21, 3},
         {{"left", retofinv(151, 1, 50), 8, 0, 16, 100, 7, 0},
          {"right", retofinv(23, 1, 50), 7, 0, 271, 100, 8, 0},
          {"top", retofinv(105, 1, 4), 0, 8, 100, 16, 0, 7},
          {"bottom", retofinv(105, 1, 116), 0, 7, 100, 239, 0, 8},
          {"flipped, left", retofinv(151, 1, 50, 1), 7, 15, 16, 100, 8, 15}}},
        {"gladiatr",
         {9, 0x40, 0x23},
         {{"left", gladiatr(0, 260, 140), 4, 0, 0, 100, 3, 0},
          {"top", gladiatr(0, 364, 228), 0, 4, 100, 16, 0, 3},
          {"bottom", gladiatr(0, 364, 4), 0, 3, 100, 239, 0, 4}}},
        {"gladiatr",
         {9, 0x41, 0x23},
         {{"right", gladiatr(0, 508, 140), 3, 0, 255, 100, 4, 0},
          {"left, mirrored", gladiatr(4, 260, 140), 3, 0, 0, 100, 4, 0}}},
        {"superman",
         {0, 1, 3},
         {{"left", taito_x(8, 100, 0), 8, 0, 16, 100, 7, 0},
          {"left, mirrored", taito_x(8, 100, 0x8000), 7, 0, 16, 100, 8, 0},
          {"right", taito_x(392, 100, 0), 7, 0, 399, 100, 8, 0},
          {"top", taito_x(100, 8, 0), 0, 8, 100, 16, 0, 7},
          {"top, upside down", taito_x(100, 8, 0x4000), 0, 7, 100, 16, 0, 8},
          {"bottom", taito_x(100, 248, 0), 0, 7, 100, 255, 0, 8},
          {"flipped, top", taito_x(100, 8, 0, true), 15, 7, 100, 16, 15, 8}}},
    };
    for (const auto& board : boards) {
        for (const Edge& e : board.edges) {
            SCOPED_TRACE(testing::Message() << board.game << ", " << e.what);
            BoardRig b(board.game, graphics_of(0x00));
            e.write(b);
            EXPECT_EQ(own_pixel_of(board.sprite, e.column, e.row), pixel(e.x, e.y));
            EXPECT_EQ(own_pixel_of(board.sprite, e.past_column, e.past_row), nowhere);
        }
    }
}

// Buggy Challenge's sprites, 64 x 64 here: the zoom table steps every pixel (its step bytes all
// set) and picks row j for line j, and shape 0's lookup entries give each of its 8 x 4 blocks a
// block of 8 lines of its own, 1 + k + 4 r for block column k and row r, so that the pixel at
// column 16 k + l of line j is pixel l of line (1 + k + 4 (j >> 3)) x 8 + (j & 7). Its x is byte
// 3, less 256 by byte 2 bit 7, and its top is 192 (448 by byte 1 bit 7) less byte 0; lines 16-239
// are shown. The list's other entries lie below the screen. Flipped both ways (0xd100 bits 0 and
// 1), pixel c of line j lands at x 255 - c - byte 3 and line 255 - j - top: byte 3 of 247 puts
// column 8 at 0, and a top of 155 puts line 0 on line 100.
TEST(TaitoSpriteEdgesProbe, ABuggyChallengeSpriteShowsItsPartAtEachEdge) {
    const struct {
        const char* edge;
        u8 y, y_bit, x, x_bit;
        u32 line, column;  // the element (a line of 16 pixels) and its pixel at the edge
        Rectangle at;
        u32 past_line, past_column;
        u8 control = 0;  // bits 0 and 1 flip the screen
    } cases[] = {
        {"left", 92, 0, 248, 1, 8, 8, pixel(0, 100), 8, 7},
        {"right", 92, 0, 248, 0, 8, 7, pixel(255, 100), 8, 8},
        {"top", 184, 0, 100, 0, 40, 0, pixel(100, 16), 15, 0},
        {"bottom", 216, 1, 100, 0, 15, 0, pixel(100, 239), 40, 0},
        {"flipped, left", 37, 0, 247, 0, 8, 8, pixel(0, 100), 8, 9, 0x03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        BoardRig b("buggychl", graphics_of(0x00));
        const std::span<u8> zoom = region_bytes(REGION_TYPE_GFX2);
        for (u32 j = 0; j < 64; ++j) zoom[j] = u8(j);
        for (u32 i = 0; i < 8; ++i) zoom[0x2000 + i] = 0xff;
        for (u32 r = 0; r < 8; ++r) {
            for (u32 k = 0; k < 4; ++k)
                b.write_bytes(0x9000 + r * 8 + 2 * k, {u8(1 + k + 4 * r), 0});
        }
        b.write(0xd100, c.control);
        for (u32 n = 1; n < 32; ++n) b.write_bytes(0xd500 + 4 * n, {0, 0x80, 0, 0});
        b.write_bytes(0xd500, {c.y, u8(c.y_bit << 7), u8(c.x_bit << 7), c.x});
        EXPECT_EQ(own_pixel_of({1, c.line, 3}, int(c.column), 0), c.at);
        EXPECT_EQ(own_pixel_of({1, c.past_line, 3}, int(c.past_column), 0), nowhere);
    }
}

}  // namespace
}  // namespace vesk
