// Namco boards' flipped screens against their upright ones: every layer and a sprite overlapping,
// each in pens of its own, with sprites part off the edges, and the whole picture turned half
// round. Where the board's sprite or layer offsets are the program's own, the flipped row writes
// the offsets that put them at their mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "drivers/namco/layout_probe.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Turn {
    const char* game;
    std::function<void(BoardRig&)> scene;
    std::function<void(BoardRig&, bool flipped)> flip;
    // Pens, from and below, of which the upright picture must show one: a layer or a sprite each.
    std::vector<std::pair<u32, u32>> shown;
    RomFiller roms = scrambled_graphics();
};

void expect_turns(const Turn& turn) {
    SCOPED_TRACE(turn.game);
    BoardRig board(turn.game, turn.roms);
    turn.scene(board);
    turn.flip(board, false);
    const Picture upright = picture_of(board);
    for (const auto& [from, below] : turn.shown) {
        EXPECT_TRUE(
            std::ranges::any_of(upright.pens, [&](u32 pen) { return pen >= from && pen < below; }))
            << "pens " << from << "-" << below - 1 << " show upright";
    }
    turn.flip(board, true);
    expect_half_turn(upright, picture_of(board), turn.game);
}

// --- System 86 ---------------------------------------------------------------------------------

// Layer L's tiles in colour 20 + L, its tile at column 8, row 8 in colour 10 + L, the layers at
// priorities 0-3 so that each shows through the others' clear pen (the tile of the last on top); a
// 16 x 16 sprite between them at (40, 40) and a 32 x 32 one half off the screen's left edge.
// Upright the sprites scroll by (0, 10); flipped they land at 429 - x and 257 - y across, so the
// program scrolls them by (90, 8) there.
void system86_scene(BoardRig& b) {
    for (u32 layer = 0; layer < 4; ++layer) {
        const u32 base = (layer >= 2 ? 0x2000 : 0) + (layer & 1) * 0x1000;
        for (u32 i = 1; i < 0x1000; i += 2) b.write(base + i, u8(20 + layer));
        const u32 at = base + 2 * (64 * 8 + 8);
        b.write(at, u8(0x21 + layer));
        b.write(at + 1, u8(10 + layer));
        const u32 scroll = layer < 2 ? 0x9000 + 4 * layer : 0x9400 + 4 * (layer - 2);
        b.write(scroll, u8(2 * layer));  // priority L
        b.write(scroll + 1, u8(3 * layer));
        b.write(scroll + 2, u8(5 * layer));
    }
    // Entry: byte 4 size, flip x and bank; 5 code; 6 colour and x bit 8; 7 x; 8 priority, height
    // and flip y; 9 y.
    b.write_bytes(0x5804, {0x01, 0x12, 0x0a << 1, 67 + 40, 2 << 5, 225 - 10 - 40});
    b.write_bytes(0x5814, {0x82, 0x34, 0x0c << 1, 67 - 16, 2 << 5 | 4, 209 - 10 - 100});
}

void system86_flip(BoardRig& b, bool flipped) {
    b.write_bytes(0x5ff4, {0x00, u8(flipped ? 90 : 0), u8(flipped), u8(flipped ? 8 : 10)});
}

// Look-up PROMs, tiles' at `tiles` and sprites' at `sprites`, each entry i giving colour i: tile
// colour c's pen p colour (pens a colour) x c + p, and the same for the sprites.
std::vector<std::pair<u32, u8>> counting_lookups(u32 tiles, u32 sprites, u32 count) {
    std::vector<std::pair<u32, u8>> proms;
    for (u32 i = 0; i < count; ++i) {
        proms.emplace_back(tiles + i, u8(i));
        proms.emplace_back(sprites + i, u8(i));
    }
    return proms;
}

// --- Sky Kid and Baraduke ----------------------------------------------------------------------

// Turns a set's element into another's, as a ROM that holds the turned characters beside the
// upright ones would have it.
void turn_element(int set, u32 from, u32 to) {
    GraphicsElement* const gfx = Machine->gfx[set];
    const int w = gfx->width, h = gfx->height;
    std::vector<u8> turned(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            turned[size_t(y * w + x)] = u8(decoded_pen(set, from, w - 1 - x, h - 1 - y));
    }
    const std::span<u8> pixels = gfx->pixels_of(to);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            pixels[size_t(y * gfx->row_stride + x)] = turned[size_t(y * w + x)];
    }
    gfx_compute_pens_used(gfx, to);
}

// The text blank but for one character in colour 30, whose flipped twin 256 codes on is it turned
// round; the tiles in colour 5 with one in colour 6; a sprite at (40, 40) and a wide tall one
// half off the right edge, both drawn under the text. The flipped screen leaves the sprites where
// the program puts them, so the program writes them mirrored; the scroll, given by the address,
// is one to the side for an odd address when flipped, so the program writes its neighbour.
void skykid_scene(BoardRig& b) {
    fill_element(0, 0x10, 0);
    fill_element(0, 0x110, 0);
    turn_element(0, 0x21, 0x121);
    for (u32 i = 0; i < 0x400; ++i) b.write(0x4000 + i, 0x10);
    b.write(0x4000 + 5 * 32 + 6, 0x21);
    b.write(0x4400 + 5 * 32 + 6, 30);
    for (u32 i = 0; i < 0x800; ++i) b.write(0x2800 + i, 5 << 1);
    b.write(0x2000 + 11 * 64 + 20, 0x33);  // scrolled to (56, 42), beside the sprite
    b.write(0x2800 + 11 * 64 + 20, 6 << 1);
}

void skykid_flip(BoardRig& b, bool flipped) {
    b.write(flipped ? 0xa001 : 0xa000, 0);
    b.write(0x6200 + (flipped ? 0x45 ^ 1 : 0x45), 0);
    b.write(0x6000 + 0x13, 0);
    // Sprite n: code and colour; y and x; attributes (bits 2-3 wide and tall) and x bit 8.
    const auto sprite = [&](u32 n, u8 code, u8 color, int x, int y, u8 size) {
        const u32 place = u32(x + 72), top = u32((size & 8 ? 199 : 215) - y);
        b.write_bytes(0x4f80 + 2 * n, {code, color});
        b.write_bytes(0x5780 + 2 * n, {u8(top), u8(place)});
        b.write_bytes(0x5f80 + 2 * n, {size, u8(place >> 8)});
    };
    const int wide = 32;
    sprite(0, 0x12, 10, flipped ? 288 - 16 - 40 : 40, flipped ? 224 - 16 - 40 : 40, 0);
    sprite(1, 0x44, 12, flipped ? 288 - wide - 272 : 272, flipped ? 224 - wide - 100 : 100, 0x0c);
}

// The text in colour 10 throughout, layer 1 (drawn opaque) in colour 50, layer 0 in colour 40
// with one tile in colour 41; a sprite over layer 0 at (40, 40) and a wide tall one under it half
// off the left edge. Flipped, both layers take the scroll three to the left and the sprites 86 to
// the left and 2 up, so the program writes its offsets that much further.
void baraduke_scene(BoardRig& b) {
    for (u32 i = 0; i < 0x400; ++i) b.write(0x4c00 + i, 10);
    for (u32 i = 0; i < 0x800; ++i) {
        b.write(0x2001 + 2 * i, 40);
        b.write(0x3001 + 2 * i, 50);
    }
    b.write_bytes(0x2000 + 2 * (12 * 64 + 11), {0x33, 41});  // scrolled to (43, 37)
    b.write_bytes(0x1804, {0x01, 0x12, 30 << 1, 71 + 40, 0x00, 225 - 10 - 40});
    b.write_bytes(0x1814, {0x80, 0x34, 31 << 1, 71 - 16, 0x04, 209 - 10 - 100});
}

void baraduke_flip(BoardRig& b, bool flipped) {
    const u8 nudge = flipped ? 3 : 0;
    b.write_bytes(0xb000, {0x00, u8(0x13 + nudge), 0x22});
    b.write_bytes(0xb004, {0x00, u8(0x31 + nudge), 0x05});
    b.write_bytes(0x1ff4, {0x00, u8(flipped ? 86 : 0), u8(flipped), u8(flipped ? 8 : 10)});
}

// --- System 2 ----------------------------------------------------------------------------------

// Every layer at priority 0-5 by its number, each full of tile 0 through its shape; a 32 x 32
// sprite at (40, 40) and another half off the bottom edge. The sprites do not follow the screen's
// flip: the program writes them mirrored and flipped itself, and writes every scroll word again
// after the flip, as only layer 0's x follows the flip bit.
void system2_scene(BoardRig& b) {
    for (u32 layer = 0; layer < 6; ++layer) b.write<u16>(0x420000 + 2 * (16 + layer), u16(layer));
    b.write<u16>(0x400000 + 2 * (12 * 64 + 15), 0x1234);  // scrolled to (53, 39)
    b.write<u16>(0x400000 + 2 * (0x4008 + 3 * 36 + 4), 0x0567);
}

void system2_flip(BoardRig& b, bool flipped) {
    const auto control = [&](u32 n, u16 v) { b.write<u16>(0x420000 + 2 * n, v); };
    control(1, u16((flipped ? 0x8000 : 0) | 0x013));
    control(3, 0x021);
    control(5, 0x105);
    control(7, 0x1f0);
    control(9, 0x033);
    control(11, 0x044);
    control(13, 0x0a7);
    control(15, 0x012);
    // w0: height code and size bit, y = 433 - bits 0-8; w1: flips and code; w2: x + 73; w3: width
    // code, colour and priority.
    const auto sprite = [&](u32 n, u32 code, u32 color, int x, int y) {
        if (flipped) x = 288 - 32 - x, y = 224 - 32 - y;
        const u16 words[4] = {u16(31 << 10 | 0x200 | (433 - y)),
                              u16((flipped ? 0xc000 : 0) | code << 2), u16(x + 73),
                              u16(32 << 10 | color << 4 | 3)};
        for (u32 i = 0; i < 4; ++i) b.write<u16>(0xc00000 + 8 * n + 2 * i, words[i]);
    };
    sprite(0, 0x123, 3, 40, 40);
    sprite(1, 0x245, 5, 150, 208);
}

// --- Xevious ------------------------------------------------------------------------------------

// Both layers full of tiles in colours of their own, a sprite at (40, 40) and a double-width one
// half off the right edge. The flipped layers turn within their own 512 dots, the background's x
// scroll then 332 further on and the foreground's offsets -160 and 8, so the program's scroll
// writes take them to the mirror; the sprites stay where the program puts them, and a
// double-width one flipped in y is drawn 16 lines up, which the program's y allows for.
void xevious_scene(BoardRig& b) {
    for (u32 i = 0; i < 0x800; ++i) {
        b.write(0xb800 + i, 1 << 2);
        b.write(0xb000 + i, 2 << 2);
        b.write(0xc000 + i, u8(0x40 + i % 5));
    }
}

void xevious_flip(BoardRig& b, bool flipped) {
    const auto latch = [&](u32 reg, int value) {
        b.write(0xd000 + 16 * reg + u32(value >> 8 & 1), u8(value));
    };
    latch(7, flipped);
    latch(0, flipped ? 0x10 - 180 + 512 : 0x10);
    latch(1, flipped ? 0x22 - 160 + 512 : 0x22);
    latch(2, 0x05);
    latch(3, flipped ? 0x07 + 8 : 0x07);
    // Sprite pair n: code and colour; y and x; size and x bit 8.
    const auto sprite = [&](u32 n, u8 code, u8 color, int x, int y, u8 size) {
        b.write_bytes(0xa780 + 2 * n, {code, color});
        b.write_bytes(0x8780 + 2 * n, {u8(223 - y), u8(x + 40)});
        b.write_bytes(0x9780 + 2 * n, {size, u8((x + 40) >> 8)});
    };
    sprite(0, 0x12, 6, flipped ? 288 - 16 - 40 : 40, flipped ? 224 - 16 - 40 : 40, 0);
    sprite(1, 0x24, 9, flipped ? 288 - 32 - 272 : 272, flipped ? 224 - 100 : 100, 1);
}

// --- NB-1 -------------------------------------------------------------------------------------

// Layer 0 alone, from noise, the other layers hidden (level 8) and no sprite. The board flips a
// layer when the program writes its scroll negative, and takes 0xe0 from a flipped x and starts a
// flipped y 0xe0 further on: written so, the layer turns about the screen's middle.
void nb1_scene(BoardRig& b) {
    Noise noise(5);
    for (u32 i = 0; i < 0x10000; i += 4) b.write<u32>(0x640000 + i, noise.next());
    for (u32 i = 0; i < 0x8000; i += 4) b.write<u32>(0x700000 + i, noise.next());
    for (u32 n = 0; n < 6; ++n) b.write<u16>(0x660000 + 2 * (16 + n), n == 0 ? 0 : 8);
}

void nb1_flip(BoardRig& b, bool flipped) {
    const u32 x = 0x35, y = 0x4c;
    b.write<u32>(0x660000, flipped ? (x + 0xe0) | 0x8000 : x);
    b.write<u32>(0x660004, flipped ? (y - 0xe0) | 0x8000 : y);
}

const Turn turns[] = {
    {"rthunder",
     system86_scene,
     system86_flip,
     {{104, 112},
      {160, 168},
      {168, 176},
      {176, 184},
      {184, 192},
      {256 + 160, 256 + 176},
      {256 + 192, 256 + 208}},
     scrambled_graphics(~0u, counting_lookups(0x400, 0xc00, 0x800))},
    {"skykid",
     skykid_scene,
     skykid_flip,
     {{20, 24}, {24, 28}, {80, 88}, {96, 104}, {120, 124}},
     scrambled_graphics(~0u, counting_lookups(0x300, 0x500, 0x200))},
    {"mirninja",
     system2_scene,
     system2_flip,
     {{0x1600, 0x1700}, {0x1800, 0x1900}, {0x1a00, 0x1b00}, {0x300, 0x400}, {0x500, 0x600}}},
    {"xevious", xevious_scene, xevious_flip},
    {"nebulray", nb1_scene, nb1_flip},
    {"baraduke",
     baraduke_scene,
     baraduke_flip,
     {{160, 164}, {320, 328}, {328, 336}, {400, 408}, {480, 496}, {496, 512}}},
};

TEST(NamcoHalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Turn& turn : turns) expect_turns(turn);
}

// --- Every register, list and video RAM full of noise ---------------------------------------

// The Galaxian boards flip each axis by a latch of its own, at `x` and `x + 1`: both together
// turn the screen half round.
std::function<void(BoardRig&, bool)> galaxian_flips(u32 x, u8 on = 1) {
    return [=](BoardRig& b, bool flipped) {
        b.write(x, flipped ? on : u8(on ^ 1));
        b.write(x + 1, flipped ? on : u8(on ^ 1));
    };
}

// The first three sprites keep the board's one-line delay on a flipped screen, and the bullets
// are placed by the program, mirrored itself: the three are put below the screen either way up,
// the bullets cleared, which leaves them off it.
std::function<void(BoardRig&)> galaxian_settle(u32 objects) {
    return [=](BoardRig& b) {
        for (u32 n = 0; n < 3; ++n) b.write(objects + 0x40 + 4 * n, 250);
        for (u32 i = 0x60; i < 0x80; ++i) b.write(objects + i, 0);
    };
}

// The Galaga- and Mappy-class sprites stay where the program puts them (their own flips turned by
// the screen's): all 64 disabled by bit 1 of their flag byte's second half; Galaga's stars, which
// do not turn, switched off.
std::function<void(BoardRig&)> sprites_off(u32 flags, u32 stars = 0) {
    return [=](BoardRig& b) {
        for (u32 n = 0; n < 64; ++n) b.write(flags + 2 * n + 1, 0x02);
        if (stars) b.write(stars, 0);
    };
}

// Rally X and its kin leave the sprites and radar dots where the program puts them: each moved
// below the screen by its y byte, 0x800 past its other bytes in the radar tiles.
std::function<void(BoardRig&)> rallyx_objects_off(u32 sprites, u32 sprite_count, u32 dots,
                                                  u32 dot_count) {
    return [=](BoardRig& b) {
        for (u32 n = 0; n < sprite_count; ++n) b.write(0x8800 + sprites + 2 * n, 0);
        for (u32 n = 0; n < dot_count; ++n) b.write(0x8800 + dots + n, 0);
    };
}

// Rally X's flipped playfield lies two dots right of its mirror (scroll x + 31 where its kin take
// + 32 against 3 - x upright), which the program's scroll covers: x 0x40 upright, 0x3e flipped.
void rallyx_flip(BoardRig& b, bool flipped) {
    b.write(0xa183, flipped);
    b.write(0xa130, flipped ? 0x3e : 0x40);
}

// Bosconian's sprites and radar dots are the program's to place too: each moved off the screen by
// its y byte; the stars switched off.
void bosco_settle(BoardRig& b) {
    for (u32 n = 0; n < 6; ++n) b.write(0x8bd4 + 2 * n, 0);
    for (u32 n = 0; n < 12; ++n) b.write(0x8bf4 + n, 0);
    b.write(0x9840, 1);
}

// Libble Rabble and Toypop: the 68000 flips the screen by the address it writes, 0x18fffe on and
// 0x18fffc off; a sprite whose y byte is 0xe9 is not drawn.
void toypop_sprites_off(BoardRig& b) {
    for (u32 n = 0; n < 64; ++n) b.write(0x1780 + 2 * n, 0xe9);
}

void toypop_flip(BoardRig& b, bool flipped) { b.write<u16>(flipped ? 0x18fffe : 0x18fffc, 0, 2); }

const FlipSweep sweeps[] = {
    {"galaxian", "galaxian", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"pisces", "pisces", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"warofbug", "warofbug", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"azurian", "azurian", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"streakng", "streakng", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"pacmanbl", "pacmanbl", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"devilfsg", "devilfsg", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"gteikob2", "gteikob2", 1, galaxian_settle(0x5800), galaxian_flips(0x7006, 0)},
    {"batman2", "batman2", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"orbitron", "orbitron", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"checkmaj", "checkmaj", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"scramblb", "scramblb", 1, galaxian_settle(0x5000), galaxian_flips(0x7006)},
    {"jumpbug", "jumpbug", 1, galaxian_settle(0x5000), galaxian_flips(0x7006)},
    {"zigzag", "zigzag", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"mooncrst", "mooncrst", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"mooncrgx", "mooncrgx", 1, galaxian_settle(0x5800), galaxian_flips(0x7006)},
    {"moonqsr", "moonqsr", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"moonal2", "moonal2", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"skybase", "skybase", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"kingball", "kingball", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"checkman", "checkman", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"scorpng", "scorpng", 1, galaxian_settle(0x9800), galaxian_flips(0xb006)},
    {"galaga", "galaga", 1, sprites_off(0x9b80, 0xa005), flip_byte(0xa007, 0x01)},
    {"digdug", "digdug", 1, sprites_off(0x9b80), flip_byte(0xa007, 0x01)},
    {"mappy", "mappy", 1, sprites_off(0x2780), flip_byte(0x5004, 0x01)},
    {"superpac", "superpac", 1, sprites_off(0x1f80), flip_byte(0x2000, 0x01)},
    {"grobda", "grobda", 1, sprites_off(0x1f80), flip_byte(0x2000, 0x01)},
    {"gaplus", "gaplus", 1, sprites_off(0x1f80, 0xa000), flip_byte(0x102c, 0x01)},
    {"rallyx", "rallyx", 1, rallyx_objects_off(0x14, 6, 0x34, 12), rallyx_flip},
    {"bosco", "bosco", 1, bosco_settle, flip_byte(0x9870, 0x01, 0, false)},
    {"toypop", "toypop", 1, toypop_sprites_off, toypop_flip},
    {"liblrabl", "liblrabl", 1, toypop_sprites_off, toypop_flip},
    {"locomotn", "locomotn", 1, rallyx_objects_off(0x00, 16, 0x20, 32), flip_byte(0xa183, 0x01)},
};

TEST(NamcoHalfTurnProbe, AFlippedScreenShowsANoisyPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

}  // namespace
}  // namespace vesk
