// Kaneko's 16-bit video against the values its description gives, on a board of each wiring: where
// each layer's tiles land and face with the chip's flips and scrolls, the tiles' and sprites'
// pixels from their ROM bytes, the four sprite list formats with the screen flipped and not, and
// the sprites against the layers at each priority; and each chip's tile maps and line scrolls at
// their first and last entries, and the sprite chip's four offset pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Layers -------------------------------------------------------------------------------------

struct Wiring {
    const char* game;
    u32 window[2];  // each chip's window
    u32 regs[2];    // each chip's registers
    int width, height;
    int dx, dy;        // the offsets the video start works out from the screen
    int y_offsets[2];  // where the board sets its own, unflipped and flipped; else 0, 0
};

// dx: 91 for a screen 256 wide, 51 for 320; dy: -8 for 224 visible lines, +8 for 232, else 0.
const Wiring berlwall{"berlwall", {0xc00000}, {0xd00000}, 256, 256, 91, -8, {}};
const Wiring mgcrystl{"mgcrystl", {0x600000, 0x680000}, {0x800000, 0xb00000}, 256, 256, 91, -8, {}};
const Wiring gtmr{"gtmr", {0x500000, 0x580000}, {0x600000, 0x680000}, 320, 240, 51, 0, {}};
const Wiring blazeon{"blazeon", {0x600000}, {0x800000}, 320, 240, 51, 8, {}};
const Wiring sandscrp{"sandscrp", {0x400000}, {0x300000}, 256, 256, 91, -8, {0, 255}};

struct LayerCase {
    const Wiring* board;
    int chip;
    int layer;               // 0 A, 1 B
    u16 control;             // the chip's register 4: bit 8 flip y, bit 9 flip x
    u16 attr_flips;          // the tile's own: bit 0 y, bit 1 x
    int scroll_x, scroll_y;  // in pixels
};

int wrapped_into(int value, int first) { return first + ((value - first) % 512 + 512) % 512; }

// The tilemap engine's rule: unflipped the layer's pixel p shows at p + offset - scroll; flipped,
// the layer is mirrored and p shows at width - 1 - flipped offset + scroll - p.
Rectangle expected_corner(const LayerCase& c) {
    const Wiring& w = *c.board;
    const int extra = c.layer == 0 ? 2 : 0;  // layer A's two pixels more
    const int x_offset = -w.dx - extra, x_flipped = w.dx + w.width - 1 + extra;
    const bool own_y = w.y_offsets[0] || w.y_offsets[1];
    const int y_offset = own_y ? w.y_offsets[0] : -w.dy;
    const int y_flipped = own_y ? w.y_offsets[1] : w.dy + w.height - 1;
    const int px = 128 + (bit(c.attr_flips, 1) ? 15 : 0);
    const int py = 128 + (bit(c.attr_flips, 0) ? 15 : 0);
    const int x =
        bit(c.control, 9) ? w.width - 1 - x_flipped + c.scroll_x - px : px + x_offset - c.scroll_x;
    const int y =
        bit(c.control, 8) ? w.height - 1 - y_flipped + c.scroll_y - py : py + y_offset - c.scroll_y;
    return pixel(wrapped_into(x, 0), wrapped_into(y, 0));
}

// clang-format off
const LayerCase layer_cases[] = {
    {&berlwall, 0, 1, 0,     0, 0,   0},
    {&berlwall, 0, 0, 0,     0, 0,   0},
    {&berlwall, 0, 1, 0,     2, 0,   0},
    {&berlwall, 0, 1, 0,     1, 0,   0},
    {&berlwall, 0, 0, 0,     0, 10,  20},
    {&berlwall, 0, 1, 0x200, 0, 319, 0},
    {&berlwall, 0, 0, 0x200, 0, 321, 0},
    {&berlwall, 0, 1, 0x100, 0, 0,   220},
    {&berlwall, 0, 0, 0x300, 3, 321, 220},
    {&mgcrystl, 1, 1, 0,     0, 0,   0},
    {&mgcrystl, 1, 0, 0x300, 0, 321, 220},
    {&gtmr,     0, 1, 0,     0, 0,   0},
    {&gtmr,     0, 0, 0x200, 2, 281, 0},
    {&gtmr,     1, 1, 0x100, 0, 0,   228},
    {&gtmr,     1, 0, 0,     1, 5,   5},
    {&blazeon,  0, 1, 0,     0, 0,   0},
    {&blazeon,  0, 0, 0x100, 0, 0,   228},
    {&sandscrp, 0, 1, 0,     0, 0,   0},
    {&sandscrp, 0, 0, 0x100, 0, 0,   228},
};
// clang-format on

TEST(Kaneko16Probe, EachLayerLandsAndFacesAsItsChipFlipsAndScrolls) {
    for (const LayerCase& c : layer_cases) {
        BoardRig board(c.board->game, graphics_of(0));
        const u32 window = c.board->window[c.chip];
        const u32 regs = c.board->regs[c.chip];
        const u32 entry = window + 0x1000 * u32(c.layer) + 4 * (8 + 32 * 8);  // column 8, row 8
        board.write<u16>(entry, u16(5 << 2 | c.attr_flips));
        board.write<u16>(entry + 2, 0x42);
        // The fraction of a pixel is dropped.
        board.write<u16>(regs + 4 * u32(c.layer), u16(c.scroll_x * 64 + 63));
        board.write<u16>(regs + 4 * u32(c.layer) + 2, u16(c.scroll_y * 64 + 17));
        board.write<u16>(regs + 8, c.control);
        EXPECT_EQ(corner_of({c.chip + 1, 0x42, 5}), expected_corner(c))
            << c.board->game << " chip " << c.chip << " layer " << c.layer << " control "
            << c.control << " flips " << c.attr_flips;
    }
}

// --- Layouts ------------------------------------------------------------------------------------

// Byte i of the first element is i * 0x25 + 0x13, so that no two pixels agree.
u8 pattern_byte(u32 i) { return u8(i * 0x25 + 0x13); }

RomFiller patterned_element(int region) {
    return [region](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != region) return;
        std::ranges::fill(bytes, 0);
        for (u32 i = 0; i < 256 && i < bytes.size(); ++i) bytes[i] = pattern_byte(i);
    };
}

// The pixel (x, y) of a 16x16 element in quadrants of 8x8 (top left, top right, bottom left,
// bottom right) of `row_bytes` a row, as the description packs them.
u32 quadrant_byte(int x, int y, int pixels_a_byte, int row_bytes) {
    const int quadrant = (y / 8) * 2 + x / 8;
    return u32(quadrant * 8 * row_bytes + (y % 8) * row_bytes + (x % 8) / pixels_a_byte);
}

struct LayoutCase {
    const Wiring* board;
    int region;
    int set;               // 0 the sprites, 1 and 2 the chips' tiles
    bool swapped_nibbles;  // the init exchanges the nibbles of the tiles' ROM
    enum { four_bit, sandscrp_order, eight_bit } kind;
    u32 sprites;  // where the first sprite entry lies, for the sprites
};

u8 expected_pixel(const LayoutCase& c, int x, int y) {
    if (c.kind == LayoutCase::eight_bit) return pattern_byte(quadrant_byte(x, y, 1, 8));
    if (c.kind == LayoutCase::sandscrp_order) {
        // Of each 16-bit group: the second byte's low nibble, its high, the first's low, its high.
        const u32 group = quadrant_byte(x - x % 4, y, 2, 4);
        const int n = x % 4;
        const u8 byte = pattern_byte(group + (n < 2 ? 1 : 0));
        return n % 2 ? byte >> 4 : byte & 0x0f;
    }
    u8 byte = pattern_byte(quadrant_byte(x, y, 2, 4));
    if (c.swapped_nibbles) byte = u8(byte << 4 | byte >> 4);
    return x % 2 ? byte & 0x0f : byte >> 4;  // the left pixel in the high nibble
}

const Wiring shogwarr{"shogwarr", {0x600000}, {0x800000}, 320, 240, 51, 0, {}};
const Wiring bakubrkr{"bakubrkr", {0x500000, 0x580000}, {0xb00000, 0x800000}, 256, 256, 91, -8, {}};

// Element 0 of each set drawn unflipped, as a sprite at (100, 50) or as the tile at column 8,
// row 8 of layer A: each pixel's pen, taken from its colour, against the ROM's bytes.
TEST(Kaneko16Probe, ElementsArePackedAsTheDescriptionSays) {
    const LayoutCase cases[] = {
        {&berlwall, REGION_TYPE_GFX2, 1, true, LayoutCase::four_bit, 0},
        {&berlwall, REGION_TYPE_GFX1, 0, false, LayoutCase::four_bit, 0x30e008},
        {&shogwarr, REGION_TYPE_GFX2, 1, true, LayoutCase::four_bit, 0},
        {&bakubrkr, REGION_TYPE_GFX2, 1, false, LayoutCase::four_bit, 0},
        {&bakubrkr, REGION_TYPE_GFX3, 2, false, LayoutCase::four_bit, 0},
        {&mgcrystl, REGION_TYPE_GFX3, 2, true, LayoutCase::four_bit, 0},
        {&sandscrp, REGION_TYPE_GFX2, 1, false, LayoutCase::sandscrp_order, 0},
        {&gtmr, REGION_TYPE_GFX1, 0, false, LayoutCase::eight_bit, 0x400000},
        {&gtmr, REGION_TYPE_GFX3, 2, true, LayoutCase::four_bit, 0},
    };
    for (const LayoutCase& c : cases) {
        BoardRig board(c.board->game, patterned_element(c.region));
        constexpr u32 color = 5;
        Rectangle corner;
        if (c.set == 0) {
            const bool format_1 = c.board == &gtmr;
            board.write<u16>(c.sprites, u16(format_1 ? color | 3 << 6 : color << 2 | 3 << 8));
            board.write<u16>(c.sprites + 2, 0);
            board.write<u16>(c.sprites + 4, 100 * 64);
            board.write<u16>(c.sprites + 6, u16((50 - Machine->visible_area.min_y) * 64));
            corner = pixel(100, 50);
        } else {
            const int chip = c.set - 1;
            const u32 entry = c.board->window[chip] + 4 * (8 + 32 * 8);
            board.write<u16>(entry, color << 2 | 3 << 8);
            if (chip == 1) board.write<u16>(c.board->regs[0] + 8, 0x1010);  // the first chip off
            corner = expected_corner({c.board, chip, 0, 0, 0, 0, 0});
        }
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        const u32 first = gfx.colortable[color * u32(gfx.pens_per_color)];
        int wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const u32 shown = board.color_at(corner.min_x + x, corner.min_y + y);
                const u32 pen = shown >= first && shown < first + u32(gfx.pens_per_color)
                                    ? shown - first
                                    : 0;  // a clear pixel shows what lies below
                if (pen != expected_pixel(c, x, y) && wrong++ < 3) {
                    ADD_FAILURE() << c.board->game << " set " << c.set << " pixel " << x << "," << y
                                  << " is " << pen << ", not " << +expected_pixel(c, x, y);
                }
            }
        }
    }
}

// --- Sprites ------------------------------------------------------------------------------------

struct SpriteCase {
    const char* game;
    u32 sprites;     // the sprite RAM
    u32 entry_word;  // where the first entry's first word lies: format 2 skips four
    int format;
    u16 attr;     // formats 0-2; format 3 takes the attribute byte
    u16 code;     // format 3: with its flips in bits 14 and 15
    int x, y;     // in pixels; format 3 in whole pixels and signed by the attribute
    u32 flip_at;  // where the screen flip is written, 0 for none
    u16 flip;     // its value
    int set_color;
    Rectangle corner;
};

// clang-format off
const SpriteCase sprite_cases[] = {
    // Format 0, 320 wide: W = 0x8000, flipped x = 0x8000 - x - 1024 and the sprite turned.
    {"shogwarr", 0x580000, 0, 0, 3 << 2,          0x10, 100, 50,  0,        0, 3, pixel(100, 50)},
    {"shogwarr", 0x580000, 0, 0, 3 << 2 | 2,      0x10, 100, 50,  0,        0, 3, pixel(115, 50)},
    {"shogwarr", 0x580000, 0, 0, 3 << 2 | 1,      0x10, 100, 50,  0,        0, 3, pixel(100, 65)},
    {"shogwarr", 0x580000, 0, 0, 3 << 2,          0x10, 300, 50,  0x900000, 2, 3, pixel(496 - 300 + 15, 50)},
    {"shogwarr", 0x580000, 0, 0, 3 << 2,          0x10, 100, 300, 0x900000, 1, 3, pixel(100, 496 - 300 + 15)},
    // Blaze On adds 0xf980 to every x: 26 pixels to the left.
    {"blazeon",  0x700000, 0, 0, 3 << 2,          0x10, 100, 50,  0,        0, 3, pixel(74, 50)},
    // Format 1: colour bits 0-5, priority 6-7, flip y bit 8, flip x bit 9.
    {"gtmr",     0x400000, 0, 1, 7 | 3 << 6,      0x10, 100, 50,  0,        0, 7, pixel(100, 50)},
    {"gtmr",     0x400000, 0, 1, 7 | 1 << 9,      0x10, 100, 50,  0,        0, 7, pixel(115, 50)},
    {"gtmr",     0x400000, 0, 1, 7 | 1 << 8,      0x10, 100, 50,  0,        0, 7, pixel(100, 65)},
    // Format 2, 256 wide and the visible area from line 16: y + 16, and W = 0x4000 flipped, with
    // y = 0x4000 - (y - 64 x 16) - 1024.
    {"berlwall", 0x30e000, 4, 2, 3 << 2,          0x10, 100, 50,  0,        0, 3, pixel(100, 66)},
    {"berlwall", 0x30e000, 4, 2, 3 << 2,          0x10, 100, 50,  0x600000, 2, 3, pixel(240 - 100 + 15, 66)},
    {"berlwall", 0x30e000, 4, 2, 3 << 2,          0x10, 100, 50,  0x600000, 1, 3, pixel(100, 256 - 50 + 15)},
    // Format 3: the low bytes of words 3-7, no offsets; the code's bits 14 and 15 flip y and x,
    // and attribute bits 0 and 1 take 256 from x and y.
    {"sandscrp", 0x500000, 0, 3, 6 << 4,          0x0010, 100, 50, 0,       0, 6, pixel(100, 50)},
    {"sandscrp", 0x500000, 0, 3, 6 << 4,          0x8010, 100, 50, 0,       0, 6, pixel(115, 50)},
    {"sandscrp", 0x500000, 0, 3, 6 << 4,          0x4010, 100, 50, 0,       0, 6, pixel(100, 65)},
    {"sandscrp", 0x500000, 0, 3, 6 << 4 | 1,      0x8010, 0xf8, 50, 0,      0, 6, pixel(-8 + 15, 50)},
    {"sandscrp", 0x500000, 0, 3, 6 << 4,          0x0010, 100, 50, 0x100000, 1, 6, pixel(240 - 100 + 15, 240 - 50 + 15)},
    // The list runs to the end of sprite RAM: each format's last entry is drawn.
    {"shogwarr", 0x580000, 4092, 0, 3 << 2,         0x10, 100, 50,  0,        0, 3, pixel(100, 50)},
    {"gtmr",     0x400000, 4092, 1, 7 | 3 << 6,     0x10, 100, 50,  0,        0, 7, pixel(100, 50)},
    {"berlwall", 0x30e000, 4092, 2, 3 << 2,         0x10, 100, 50,  0,        0, 3, pixel(100, 66)},
    {"sandscrp", 0x500000, 4088, 3, 6 << 4,         0x0010, 100, 50, 0,       0, 6, pixel(100, 50)},
};
// clang-format on

void write_sprite(BoardRig& board, const SpriteCase& c) {
    const u32 at = c.sprites + 2 * c.entry_word;
    if (c.format == 3) {
        board.write<u16>(at + 6, c.attr);
        board.write<u16>(at + 8, u16(c.x & 0xff));
        board.write<u16>(at + 10, u16(c.y & 0xff));
        board.write<u16>(at + 12, c.code & 0xff);
        board.write<u16>(at + 14, c.code >> 8);
        return;
    }
    board.write<u16>(at, c.attr);
    board.write<u16>(at + 2, c.code);
    board.write<u16>(at + 4, u16(c.x * 64));
    board.write<u16>(at + 6, u16(c.y * 64));
}

TEST(Kaneko16Probe, SpritesOfEachFormatLandAndFaceWithTheScreenFlippedAndNot) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board(c.game, graphics_of(0));
        if (c.flip_at) board.write<u16>(c.flip_at, c.flip);
        write_sprite(board, c);
        // Format 3's flips stay in its code.
        EXPECT_EQ(corner_of({0, c.code % Machine->gfx[0]->element_count, u32(c.set_color)}),
                  c.corner)
            << c.game << " attr " << c.attr << " code " << c.code << " flip " << c.flip;
    }
}

// Writing only the high byte of the sprite control word 0 leaves the screen as it was.
TEST(Kaneko16Probe, TheSpriteFlipIsTakenOnlyWithTheLowByte) {
    BoardRig board("shogwarr", graphics_of(0));
    write_sprite(board, sprite_cases[0]);
    board.write<u8>(0x900000, 0xff);  // the high byte alone
    EXPECT_EQ(corner_of({0, 0x10, 3}), pixel(100, 50));
    board.write<u8>(0x900001, 0x02);
    EXPECT_EQ(corner_of({0, 0x10, 3}), nowhere) << "off the right of the screen once flipped";
}

// A sprite with the next-code bit after one of code 0x1fff takes 0x2000, taken modulo the set.
TEST(Kaneko16Probe, TheNextCodeDoesNotWrapAt13Bits) {
    BoardRig board("shogwarr", graphics_of(0));
    const u32 count = Machine->gfx[0]->element_count;
    ASSERT_GT(count, 0u);
    const SpriteCase first{"shogwarr", 0x580000, 0, 0, 3 << 2, 0x1fff, 100, 50, 0, 0, 3, {}};
    write_sprite(board, first);
    SpriteCase next = first;
    next.entry_word = 4;
    next.attr = 0x8000 | 4 << 2;
    next.code = 0;
    next.x = 150;
    write_sprite(board, next);
    EXPECT_EQ(corner_of({0, 0x2000 % count, 4}), pixel(150, 50));
}

// --- The chips' blocks, address by address -----------------------------------------------------

const Wiring* const every_wiring[] = {&berlwall, &bakubrkr, &mgcrystl, &blazeon,
                                      &gtmr,     &sandscrp, &shogwarr};

// The scroll, in 1/64 pixels, that puts the layer's pixel p at the screen's `to`: unflipped the
// screen shows the layer's p at p + offset - scroll, round the 512 pixels of the layer.
u16 scroll_to(int p, int offset, int to) {
    return u16((((p + offset - to) % 512 + 512) % 512) * 64);
}

// Scrolls a chip's layer so that its pixel (x, y) lands at the screen's (64, 64).
void scroll_pixel_to_64(BoardRig& board, const Wiring& w, int chip, int layer, int x, int y) {
    const int x_offset = -w.dx - (layer == 0 ? 2 : 0);
    const int y_offset = w.y_offsets[0] || w.y_offsets[1] ? w.y_offsets[0] : -w.dy;
    const u32 regs = w.regs[chip] + 4 * u32(layer);
    board.write<u16>(regs, scroll_to(x, x_offset, 64));
    board.write<u16>(regs + 2, scroll_to(y, y_offset, 64));
}

// A chip's window holds layer A's 32 x 32 entries of two words at +0x0000-0x0fff and layer B's at
// +0x1000-0x1fff. Each layer's first and last entry (its block's first and last words), written
// after the layers were drawn, shows at once at its own cell of its own layer: the tile writer
// marks entry (word >> 1) of the layer it serves, and the other layer, scrolled elsewhere, does
// not show it.
TEST(Kaneko16Probe, EachTileMapsFirstAndLastEntryShowsInItsOwnLayer) {
    for (const Wiring* w : every_wiring) {
        BoardRig board(w->game, graphics_of(0));
        for (int chip = 0; chip < 2 && w->window[chip]; ++chip) {
            for (int layer = 0; layer < 2; ++layer) {
                for (const u32 entry : {0u, 1023u}) {
                    const int column = int(entry % 32), row = int(entry / 32);
                    scroll_pixel_to_64(board, *w, chip, layer, 16 * column, 16 * row);
                    draw_picture();
                    const u32 at = w->window[chip] + 0x1000 * u32(layer) + 4 * entry;
                    board.write<u16>(at, 5 << 2);
                    board.write<u16>(at + 2, 0x42);
                    EXPECT_EQ(corner_of({chip + 1, 0x42, 5}), pixel(64, 64))
                        << w->game << " chip " << chip << " layer " << layer << " entry " << entry;
                    // Each case leaves the board as it found it.
                    board.write<u16>(at, 0);
                    board.write<u16>(at + 2, 0);
                    board.write<u16>(w->regs[chip] + 4 * u32(layer), 0);
                    board.write<u16>(w->regs[chip] + 4 * u32(layer) + 2, 0);
                }
            }
        }
    }
}

// The last entry against the dirty marks: a picture drawn before its code word is written
// and again after shows what a fresh board shows that takes the same writes and draws once (the
// other layers off, bits 4 and 12 of their chips' control words). Each chip's two writers are
// shared by every board, so a board of each screen serves: The Berlin Wall, Great 1000 Miles
// Rally's two chips, Sand Scorpion.
TEST(Kaneko16Probe, TheLastEntryOfEachTileMapIsRedrawnWhenWritten) {
    std::vector<AfterWrite> cases;
    for (const Wiring* w : {&berlwall, &gtmr, &sandscrp}) {
        for (int chip = 0; chip < 2 && w->window[chip]; ++chip) {
            for (int layer = 0; layer < 2; ++layer) {
                for (const u32 entry : {1023u}) {
                    const int column = int(entry % 32), row = int(entry / 32);
                    const u32 at = w->window[chip] + 0x1000 * u32(layer) + 4 * entry;
                    cases.push_back(
                        {"the last entry", w->game,
                         [=](BoardRig& b) {
                             scroll_pixel_to_64(b, *w, chip, layer, 16 * column, 16 * row);
                             // Every other layer off, so that none covers this one.
                             for (int other = 0; other < 2 && w->window[other]; ++other) {
                                 const u16 off = other != chip ? 0x1010
                                                 : layer == 0  ? 0x1000
                                                               : 0x0010;
                                 b.write<u16>(w->regs[other] + 8, off);
                             }
                         },
                         [=](BoardRig& b) { b.write<u16>(at + 2, 0x42); }, numbered_graphics()});
                }
            }
        }
    }
    expect_drawn_as_once(cases);
}

// The window's +0x2000 and +0x3000 hold the line scrolls of layers A and B: word i is added to
// the x scroll of the layer's pixel row i, rows 0-511, while control bit 3 (A) or 11 (B) is set.
// The first and the last row each move their own row of the tile 16 pixels and not the row
// beside it.
TEST(Kaneko16Probe, EachLineScrollsFirstAndLastRowMovesItsOwnRow) {
    for (const Wiring* w : every_wiring) {
        BoardRig board(w->game, graphics_of(0));
        for (int chip = 0; chip < 2 && w->window[chip]; ++chip) {
            for (int layer = 0; layer < 2; ++layer) {
                for (const int row : {0, 511}) {
                    SCOPED_TRACE(testing::Message() << w->game << " chip " << chip << " layer "
                                                    << layer << " row " << row);
                    const int tile_top = row / 16 * 16;
                    scroll_pixel_to_64(board, *w, chip, layer, 16 * 4, tile_top);
                    const u32 at =
                        w->window[chip] + 0x1000 * u32(layer) + 4 * u32(4 + 32 * (row / 16));
                    board.write<u16>(at, 5 << 2);
                    board.write<u16>(at + 2, 0x42);
                    board.write<u16>(w->regs[chip] + 8, layer == 0 ? 1 << 3 : 1 << 11);
                    board.write<u16>(w->window[chip] + 0x2000 + 0x1000 * u32(layer) + 2 * u32(row),
                                     16 * 64);
                    const int beside = row == 0 ? 1 : 510;
                    const ElementUse use{chip + 1, 0x42, 5};
                    EXPECT_EQ(own_pixel_of(use, 0, row - tile_top), pixel(48, 64 + row - tile_top));
                    EXPECT_EQ(own_pixel_of(use, 0, beside - tile_top),
                              pixel(64, 64 + beside - tile_top));
                    // Each case leaves the board as it found it.
                    board.write<u16>(at, 0);
                    board.write<u16>(at + 2, 0);
                    board.write<u16>(w->regs[chip] + 8, 0);
                    board.write<u16>(w->window[chip] + 0x2000 + 0x1000 * u32(layer) + 2 * u32(row),
                                     0);
                    board.write<u16>(w->regs[chip] + 4 * u32(layer), 0);
                    board.write<u16>(w->regs[chip] + 4 * u32(layer) + 2, 0);
                }
            }
        }
    }
}

// Control words 8-15 are four pairs of offsets, x then y, and attribute bits 11-12 choose the pair
// a sprite takes; control word 1 is taken from every y. Each pair here holds offsets of its own.
TEST(Kaneko16Probe, ASpriteTakesTheOffsetPairItsAttributeNames) {
    struct Chip {
        const char* game;
        u32 sprites, entry_word, control;
        u16 attr;
        int color, top;  // the visible area's top, added to y
    } const chips[] = {
        {"shogwarr", 0x580000, 0, 0x900000, 3 << 2, 3, 0},
        {"gtmr", 0x400000, 0, 0x700000, 7 | 3 << 6, 7, 0},
        {"berlwall", 0x30e000, 4, 0x600000, 3 << 2, 3, 16},
    };
    for (const Chip& c : chips) {
        for (u32 pair = 0; pair < 4; ++pair) {
            BoardRig board(c.game, graphics_of(0));
            for (u32 p = 0; p < 4; ++p) {
                board.write<u16>(c.control + 16 + 4 * p, u16(64 * 10 * (p + 1)));
                board.write<u16>(c.control + 18 + 4 * p, u16(64 * 7 * (p + 1)));
            }
            board.write<u16>(c.control + 2, 64 * 3);
            const SpriteCase sprite{c.game,  c.sprites, c.entry_word, 0, u16(c.attr | pair << 11),
                                    0x10,    100,       50,           0, 0,
                                    c.color, {}};
            write_sprite(board, sprite);
            EXPECT_EQ(corner_of({0, 0x10, u32(c.color)}),
                      pixel(100 + 10 * int(pair + 1), 50 + 7 * int(pair + 1) - 3 + c.top))
                << c.game << " pair " << pair;
        }
    }
}

// --- Priorities ---------------------------------------------------------------------------------

// Every sprite pixel pen 1, every tile pixel pen 2.
void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0x11);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x22);
}

struct PriorityCase {
    const Wiring* board;
    u32 sprites;
    u32 entry_word;
    int category;  // of the tile under the sprite
    int priority;  // of the sprite
    bool in_front;
};

// The pass that draws category k is i with layer_order[i] = k, marking the priority map with
// 1 << i; a sprite pixel of priority p is skipped where bit (map value) of p's mask is set. The
// Berlin Wall: order 0 1 2 3, masks fffc fff0 ff00 0, so priority p lies before categories 0 to
// p. Magical Crystals: order 2 0 3 1 (marks 2, 8, 1, 4 for categories 0-3), masks fffe fffc 0 0.
// Blaze On: order 0 1 2 3, masks fffc fff0 0 0. Layer B is off, so that its tiles mark nothing.
// clang-format off
const PriorityCase priority_cases[] = {
    {&berlwall, 0x30e000, 4, 0, 0, true},  {&berlwall, 0x30e000, 4, 1, 0, false},
    {&berlwall, 0x30e000, 4, 2, 0, false}, {&berlwall, 0x30e000, 4, 1, 1, true},
    {&berlwall, 0x30e000, 4, 2, 1, false}, {&berlwall, 0x30e000, 4, 3, 2, false},
    {&berlwall, 0x30e000, 4, 2, 2, true},  {&berlwall, 0x30e000, 4, 3, 3, true},
    {&mgcrystl, 0x700000, 0, 2, 0, false}, {&mgcrystl, 0x700000, 0, 0, 0, false},
    {&mgcrystl, 0x700000, 0, 2, 1, true},  {&mgcrystl, 0x700000, 0, 0, 1, false},
    {&mgcrystl, 0x700000, 0, 3, 1, false}, {&mgcrystl, 0x700000, 0, 1, 1, false},
    {&mgcrystl, 0x700000, 0, 1, 2, true},
    {&blazeon,  0x700000, 0, 3, 2, true},  {&blazeon,  0x700000, 0, 2, 1, false},
    {&blazeon,  0x700000, 0, 1, 1, true},
};
// clang-format on

TEST(Kaneko16Probe, ASpriteLiesBeforeOrBehindEachCategoryAsItsPriorityMaskSays) {
    for (const PriorityCase& c : priority_cases) {
        BoardRig board(c.board->game, solid_graphics);
        const u32 entry = c.board->window[0] + 4 * (8 + 32 * 8);  // layer A, column 8, row 8
        board.write<u16>(entry, u16(c.category << 8 | 2 << 2));
        board.write<u16>(entry + 2, 1);
        board.write<u16>(c.board->regs[0] + 8, 0x1000);  // layer B off
        const Rectangle tile = expected_corner({c.board, 0, 0, 0, 0, 0, 0});
        const u16 attr = u16(c.priority << 8 | 3 << 2);
        const int sprite_y = tile.min_y + 4 - Machine->visible_area.min_y;
        // Blaze On's sprites move 26 pixels left.
        const int sprite_x = tile.min_x + 4 + (c.board == &blazeon ? 26 : 0);
        write_sprite(
            board,
            {c.board->game, c.sprites, c.entry_word, 0, attr, 0, sprite_x, sprite_y, 0, 0, 3, {}});
        board.draw();
        const u32 tile_pen = 0x400 + 16 * 2 + 2;
        const u32 sprite_pen = 16 * 3 + 1;
        EXPECT_EQ(board.color_at(tile.min_x + 8, tile.min_y + 8),
                  c.in_front ? sprite_pen : tile_pen)
            << c.board->game << " category " << c.category << " priority " << c.priority;
    }
}

// Of two overlapping sprites the later entry is in front, whichever colour each has; and where the
// later is hidden behind a tile, the earlier does not show there either.
TEST(Kaneko16Probe, TheLaterEntryKeepsThePixelEvenWhereItIsHidden) {
    for (const bool swapped : {false, true}) {
        BoardRig board("shogwarr", solid_graphics);
        const u32 a = swapped ? 4 : 3, b = swapped ? 3 : 4;
        write_sprite(board,
                     {"shogwarr", 0x580000, 0, 0, u16(3 << 8 | a << 2), 0, 100, 50, 0, 0, 0, {}});
        write_sprite(board,
                     {"shogwarr", 0x580000, 4, 0, u16(3 << 8 | b << 2), 0, 108, 50, 0, 0, 0, {}});
        board.draw();
        EXPECT_EQ(board.color_at(110, 55), 16 * b + 1) << "swapped " << swapped;
        EXPECT_EQ(board.color_at(104, 55), 16 * a + 1) << "swapped " << swapped;
    }
    BoardRig board("shogwarr", solid_graphics);
    const Rectangle tile = expected_corner({&shogwarr, 0, 0, 0, 0, 0, 0});
    const u32 entry = 0x600000 + 4 * (8 + 32 * 8);
    board.write<u16>(entry, u16(3 << 8 | 2 << 2));  // category 3: the last pass
    board.write<u16>(entry + 2, 1);
    write_sprite(
        board,
        {"shogwarr", 0x580000, 0, 0, u16(3 << 8 | 3 << 2), 0, tile.min_x, tile.min_y, 0, 0, 0, {}});
    write_sprite(board, {"shogwarr",
                         0x580000,
                         4,
                         0,
                         u16(0 << 8 | 4 << 2),
                         0,
                         tile.min_x + 8,
                         tile.min_y,
                         0,
                         0,
                         0,
                         {}});
    board.draw();
    const u32 tile_pen = 0x400 + 16 * 2 + 2;
    EXPECT_EQ(board.color_at(tile.min_x + 10, tile.min_y + 4), tile_pen);
    EXPECT_EQ(board.color_at(tile.min_x + 4, tile.min_y + 4), 16 * 3 + 1);
}

// With its line scroll on, row i of the layer takes entry i of the table, whichever way the chip
// flips the layer: flipped in y, the Berlin Wall's layer A row q shows at line 8 + scroll - q.
TEST(Kaneko16Probe, ALineScrollFollowsTheLayersRowThroughAFlip) {
    BoardRig board("berlwall", graphics_of(0));
    fill_element(1, 0x42, 1);
    const u32 entry = 0xc00000 + 4 * (8 + 32 * 8);  // layer A, column 8, row 8: rows 128-143
    board.write<u16>(entry, 5 << 2);
    board.write<u16>(entry + 2, 0x42);
    board.write<u16>(0xd00002, 220 * 64);                   // y scroll
    board.write<u16>(0xc02000 + 2 * 130, 16 * 64);          // row 130: 16 more to the left
    board.write<u16>(0xd00008, 1 << 8 | 1 << 3 | 1 << 12);  // flip y, line scroll, layer B off
    board.draw();
    const u32 pen = Machine->gfx[1]->colortable[5 * 16 + 1];
    // Unscrolled the tile's pixel 0 lies at 128 - 93 = 35; row 130 at 35 - 16.
    EXPECT_EQ(board.color_at(19, 8 + 220 - 130), pen);
    EXPECT_EQ(board.color_at(34, 8 + 220 - 130), pen);
    EXPECT_NE(board.color_at(35, 8 + 220 - 130), pen);
    EXPECT_EQ(board.color_at(35, 8 + 220 - 131), pen);
    EXPECT_NE(board.color_at(19, 8 + 220 - 131), pen);
}

// Flipped in x, a line-scrolled row lies at width - 1 - flipped offset + its own scroll - p, and
// faces left: the Berlin Wall's layer A, row 130 scrolled 16 more. Unflipped, a tile that
// crosses the layer's right edge comes back at the screen's left.
TEST(Kaneko16Probe, AFlippedLineScrollAndALayersWrapLandAsTheRuleSays) {
    {
        BoardRig board("berlwall", graphics_of(0));
        fill_element(1, 0x42, 1);
        const u32 entry = 0xc00000 + 4 * (8 + 32 * 8);
        board.write<u16>(entry, 5 << 2);
        board.write<u16>(entry + 2, 0x42);
        board.write<u16>(0xd00000, 321 * 64);
        board.write<u16>(0xc02000 + 2 * 130, 16 * 64);
        board.write<u16>(0xd00008, 1 << 9 | 1 << 3 | 1 << 12);  // flip x, line scroll, B off
        board.draw();
        const u32 pen = Machine->gfx[1]->colortable[5 * 16 + 1];
        // 255 - 348 + 337 - 128 = 116 for row 130 (line 138), 100 for the others.
        EXPECT_EQ(board.color_at(116, 138), pen);
        EXPECT_EQ(board.color_at(101, 138), pen);
        EXPECT_NE(board.color_at(100, 138), pen);
        EXPECT_EQ(board.color_at(100, 139), pen);
        EXPECT_EQ(board.color_at(85, 139), pen);
        EXPECT_NE(board.color_at(116, 139), pen);
    }
    BoardRig board("berlwall", graphics_of(0));
    fill_element(1, 0x42, 1);
    const u32 entry = 0xc01000 + 4 * (0 + 32 * 8);  // layer B, column 0, row 8
    board.write<u16>(entry, 5 << 2);
    board.write<u16>(entry + 2, 0x42);
    board.write<u16>(0xd00004, 429 * 64);  // pixel 0 at 0 - 91 - 429 = -520, that is 504
    board.draw();
    const u32 pen = Machine->gfx[1]->colortable[5 * 16 + 1];
    EXPECT_EQ(board.color_at(0, 136), pen);
    EXPECT_EQ(board.color_at(7, 136), pen);
    EXPECT_NE(board.color_at(8, 136), pen);
}

// The second chip's layers mark no priority, so a sprite of any priority lies before them.
TEST(Kaneko16Probe, ASpriteLiesBeforeTheSecondChipsLayers) {
    for (const int priority : {0, 1}) {
        BoardRig board("mgcrystl", graphics_of(0x11));
        board.write<u16>(0x800008, 0x1010);  // the first chip's layers off
        write_sprite(board, {"mgcrystl",
                             0x700000,
                             0,
                             0,
                             u16(priority << 8 | 3 << 2),
                             0,
                             100,
                             50 - 16,
                             0,
                             0,
                             3,
                             {}});
        board.draw();
        EXPECT_EQ(board.color_at(104, 54), 16u * 3 + 1) << "priority " << priority;
    }
}

// --- The Berlin Wall's background ---------------------------------------------------------------

// The background's ROM word of one page, row 20, column 30 is 0xffff, every other 0: the pages lie
// one after another, 256 rows of 256 words, the first byte of a word high.
RomFiller one_lit_word(u32 page) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX3) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 at = file.entry->offset + 2 * i;  // the even and the odd bytes of a pair
            const u32 word = at >> 1;
            bytes[i] = word == (page << 16 | 20u << 8 | 30u) ? 0xff : 0x00;
        }
    };
}

// Worked through the description's steps: 0x0000 gives G 15, R 9, B 21; 0xffff gives G 29, R 22,
// B 30; the pen is 0x800 + G << 10 | R << 5 | B. With bit 5 of the page register the page is
// 31 - p, and the bitmap is drawn turned half round, so page p's pixel (x, y) shows at (255 - x,
// 255 - y).
TEST(Kaneko16Probe, TheBerlinWallsBackgroundShowsThePageTheRegisterNames) {
    BoardRig board("berlwall", one_lit_word(1));
    board.write<u16>(0xd00008, 0x1010);  // both layers off
    constexpr u32 dark = 0x800 + (15 << 10 | 9 << 5 | 21), lit = 0x800 + (29 << 10 | 22 << 5 | 30);
    board.draw();
    EXPECT_EQ(board.color_at(30, 20), dark) << "page 0";
    board.write<u16>(0x580000, 1);
    EXPECT_EQ(board.read<u16>(0x580000), 1);
    board.draw();
    EXPECT_EQ(board.color_at(30, 20), lit);
    EXPECT_EQ(board.color_at(31, 20), dark);
    board.write<u16>(0x580000, 0x21);
    board.draw();
    EXPECT_EQ(board.color_at(225, 235), lit);
    EXPECT_EQ(board.color_at(30, 20), dark);
    board.write<u16>(0x500000, 0xabcd);
    EXPECT_EQ(board.read<u16>(0x500000), 0xabcd) << "the other word is kept and read back";
    // The cube: colour 0x800 + i has green bits 10-14, red 5-9 and blue 0-4 of i, each v as
    // v << 3 | v >> 2.
    const Rgb expected{u8(22 << 3 | 22 >> 2), u8(29 << 3 | 29 >> 2), u8(30 << 3 | 30 >> 2)};
    EXPECT_EQ(palette_get_color(lit), expected);
}

// The page register's fields at their ends, page 31's word lit: bits 0-4 the page (0x1f the last),
// bit 5 the turned bitmap's page 31 - p (0x20 shows page 0 turned, 0x3f page 31 turned), and the
// bits above them unused.
TEST(Kaneko16Probe, TheBerlinWallsPageRegisterAtItsEnds) {
    constexpr u32 dark = 0x800 + (15 << 10 | 9 << 5 | 21), lit = 0x800 + (29 << 10 | 22 << 5 | 30);
    const struct {
        u16 page;
        u32 upright, turned;  // at (30, 20) and (225, 235)
    } cases[] = {{0x1f, lit, dark}, {0x20, dark, dark}, {0x3f, dark, lit}, {0xffdf, lit, dark}};
    for (const auto& c : cases) {
        BoardRig board("berlwall", one_lit_word(31));
        board.write<u16>(0xd00008, 0x1010);  // both layers off
        board.write<u16>(0x580000, c.page);
        board.draw();
        EXPECT_EQ(board.color_at(30, 20), c.upright) << c.page;
        EXPECT_EQ(board.color_at(225, 235), c.turned) << c.page;
    }
}

}  // namespace
}  // namespace vesk
