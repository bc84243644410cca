// The M92, M90, Sichuan II and M107 video against the values their descriptions give: each layout
// pixel by pixel, the playfields as they stand before the program writes their registers, a sprite
// where it lands with the screen flipped and not, two sprites' order and a sprite against the
// front halves; and every board's switch banks where its handlers read them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 scrambled(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

RomFiller scrambled_graphics() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX2) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = scrambled(file.entry->offset + i);
    };
}

std::vector<u32> run(u32 from, u32 count, u32 step = 1) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(from + i * step);
    return v;
}
std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A layout as its description gives it, in bit offsets: plane 0 the pen's top bit; bit b of the
// region is bit 7 - b mod 8 of byte b / 8. `quarters` puts the planes at the region's quarters,
// highest first.
struct Words {
    std::vector<u32> planes;
    std::vector<u32> xs;
    std::vector<u32> ys;
    u32 increment;
};

Words in_quarters(int region, std::vector<u32> xs, std::vector<u32> ys, u32 increment) {
    const u32 quarter = u32(region_length(region)) * 2;
    return {{3 * quarter, 2 * quarter, quarter, 0}, std::move(xs), std::move(ys), increment};
}

u32 pen_by_hand(const Words& w, u32 code, int x, int y) {
    u32 pen = 0;
    for (const u32 plane : w.planes) {
        const u32 at = code * w.increment + plane + w.ys[y] + w.xs[x];
        pen = pen << 1 | (scrambled(at / 8) >> (7 - at % 8) & 1);
    }
    return pen;
}

// Compares an element drawn unflipped with its top left at (left, top); pen 0 is clear.
void expect_drawn(const BoardRig& board, int set, u32 code, u32 color, int left, int top,
                  const Words& w) {
    const GraphicsElement* gfx = Machine->gfx[set];
    int wrong = 0;
    for (int y = 0; y < int(w.ys.size()); ++y) {
        for (int x = 0; x < int(w.xs.size()); ++x) {
            const u32 pen = pen_by_hand(w, code, x, y);
            if (pen == 0) continue;
            const u32 expected = gfx->colortable[color * gfx->pens_per_color + pen];
            const u32 seen = board.color_at(left + x, top + y);
            if (seen != expected && wrong++ < 4) {
                ADD_FAILURE() << "set " << set << " pixel (" << x << ", " << y << "): pen " << pen
                              << " should show " << expected << ", shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "set " << set << " code " << code;
}

// --- M92 ----------------------------------------------------------------------------------------

constexpr u32 m92_vram = 0xd0000;
constexpr u32 m92_sprites = 0xf8000;

void m92_sprite(BoardRig& board, u32 entry, u16 code, u8 attributes, u8 flips, int screen_x,
                int screen_y) {
    // A one-tile sprite's corner is at (x - 16, 496 - y).
    const int x = screen_x + 16;
    const int y = 496 - screen_y;
    board.write_bytes(m92_sprites + 8 * entry, {u8(y), u8(y >> 8), u8(code), u8(code >> 8),
                                                attributes, flips, u8(x), u8(x >> 8)});
}

void m92_dma(BoardRig& board) {
    board.write(0xf9004, 0);  // the whole list
    board.write(0xf9008, 0);
}

// Every playfield shows page 0 from the start: playfield 1's cell (10, 17) at the picture's top
// left, over playfields 2 and 3 (the same tile, 2 and 4 pixels to the right).
TEST(M92Probe, EveryLayoutPixelByPixel) {
    BoardRig board("bmaster", scrambled_graphics());
    board.write_bytes(m92_vram + 4 * (17 * 64 + 10), {0x45, 0x01, 0x03, 0x00});
    m92_sprite(board, 0, 0x21, 0x87, 0, 120, 160);
    m92_dma(board);
    board.draw();
    expect_drawn(board, 0, 0x145, 3, 80, 136,
                 in_quarters(REGION_TYPE_GFX1, run(0, 8), run(0, 8, 8), 64));
    expect_drawn(board, 1, 0x21, 7, 120, 160,
                 in_quarters(REGION_TYPE_GFX2, run(0, 8) + run(128, 8), run(0, 16, 8), 256));
}

// Bit 0 of port 5 clear flips the screen: the tile goes to (496 - x', 496 - y') facing the other
// way, the half turn of the 512 x 512 screen.
TEST(M92Probe, ASpriteLandsWithTheScreenFlippedAndNot) {
    struct Case {
        const char* what;
        bool flipped;
        u8 flips;
        Rectangle corner;
    };
    const Case cases[] = {
        {"upright", false, 0x00, pixel(100, 150)},
        {"upright, both flips", false, 0x03, pixel(115, 165)},
        {"screen flipped", true, 0x00, pixel(511 - 100, 511 - 150)},
        {"screen flipped, both flips", true, 0x03, pixel(511 - 115, 511 - 165)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("bmaster", graphics_of(0));
        set_switches(5, c.flipped ? 0xfe : 0xff);
        board.run_frames(1);  // the flip is taken once a frame
        m92_sprite(board, 0, 0x30, 0x86, c.flips, 100, 150);
        m92_dma(board);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x30, .color = 6}), c.corner);
    }
}

// The list is drawn from its start against the priority map, where a sprite hides behind those
// drawn before it: the earlier of two sprites lies over the later, whatever their colours. A sprite
// without byte 4 bit 7 goes under a front-half pixel of a playfield and over a back-half one.
TEST(M92Probe, SpriteOrderAndPriority) {
    for (const auto& [swapped, over] :
         {std::pair{false, 0x80}, {true, 0x80}, {false, 0}, {true, 0}}) {
        SCOPED_TRACE(testing::Message() << (swapped ? "swapped" : "in order") << " bit 7 " << over);
        BoardRig board("bmaster", graphics_of(0));
        fill_element(1, 0x40, 1);
        fill_element(1, 0x41, 1);
        const u8 colors[2] = {u8(swapped ? 9 : 4), u8(swapped ? 4 : 9)};
        const u16 codes[2] = {u16(swapped ? 0x41 : 0x40), u16(swapped ? 0x40 : 0x41)};
        m92_sprite(board, 0, codes[0], u8(over | colors[0]), 0, 100, 150);
        m92_sprite(board, 1, codes[1], u8(over | colors[1]), 0, 108, 150);
        m92_dma(board);
        board.draw();
        EXPECT_EQ(board.color_at(104, 155), Machine->gfx[1]->colortable[16 * colors[0] + 1]);
        EXPECT_EQ(board.color_at(112, 155), Machine->gfx[1]->colortable[16 * colors[0] + 1]);
        EXPECT_EQ(board.color_at(120, 155), Machine->gfx[1]->colortable[16 * colors[1] + 1]);
    }
    struct Case {
        u8 group;  // byte 2 bit 7 (group 1) with byte 3 bit 0 (group 2)
        u8 tile_pen;
        bool over_front;  // byte 4 bit 7
        bool tile_shows;
    };
    const Case cases[] = {
        {0, 9, false, false}, {1, 9, false, true}, {1, 9, true, false},
        {1, 3, false, false}, {2, 3, false, true}, {2, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << int(c.group) << " pen " << int(c.tile_pen)
                                        << (c.over_front ? " over" : " under"));
        BoardRig board("bmaster", graphics_of(0));
        board.out(0x9a, 0x10);  // playfields 2 and 3 off: playfield 1 alone
        board.out(0x9c, 0x10);
        fill_element(0, 0x50, c.tile_pen);
        fill_element(1, 0x40, 5);
        board.write_bytes(m92_vram + 4 * (20 * 64 + 12),
                          {0x50, 0x00, u8(c.group == 1 ? 0x82 : 0x02), u8(c.group == 2)});
        m92_sprite(board, 0, 0x40, u8((c.over_front ? 0x80 : 0) | 6), 0, 96, 160);
        m92_dma(board);
        board.draw();
        const u32 tile = Machine->gfx[0]->colortable[16 * 2 + c.tile_pen];
        const u32 sprite = Machine->gfx[1]->colortable[16 * 6 + 5];
        EXPECT_EQ(board.color_at(98, 162), c.tile_shows ? tile : sprite);
    }
}

// --- M90 ----------------------------------------------------------------------------------------

// Both sets decode one region. Playfield 1's x is its register + 2, so its cell (11, 17) shows at
// (86, 136) over playfield 2's (the same page, 4 pixels to the right). A sprite's corner is at
// (x - 16, 512 - y - 16 x height).
TEST(M90Probe, EveryLayoutPixelByPixel) {
    BoardRig board("bombrman", scrambled_graphics());
    board.write_bytes(0xd0000 + 4 * (17 * 64 + 11), {0x45, 0x01, 0x03, 0x00});
    const int x = 120 + 16;
    const int y = 512 - 160 - 16;
    board.write_bytes(0xdee00,
                      {u8(y), u8((y >> 8) | 7 << 1 | 0x10), 0x21, 0x00, u8(x), u8(x >> 8)});
    board.draw();
    expect_drawn(board, 0, 0x145, 3, 88 - 2, 136,
                 in_quarters(REGION_TYPE_GFX1, run(0, 8), run(0, 8, 8), 64));
    expect_drawn(board, 1, 0x21, 0x0f, 120, 160,
                 in_quarters(REGION_TYPE_GFX1, run(0, 8) + run(128, 8), run(0, 16, 8), 256));
}

// The list is drawn from its last entry against the priority map, so the later of two sprites
// lies over the earlier.
TEST(M90Probe, TheLaterOfTwoSpritesLiesOnTop) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "in order");
        BoardRig board("bombrman", graphics_of(0));
        fill_element(1, 0x40, 1);
        fill_element(1, 0x41, 1);
        const u8 colors[2] = {u8(swapped ? 9 : 4), u8(swapped ? 4 : 9)};
        const u16 codes[2] = {u16(swapped ? 0x41 : 0x40), u16(swapped ? 0x40 : 0x41)};
        for (int i = 0; i < 2; ++i) {
            const int x = 100 + 8 * i + 16;
            const int y = 512 - 150 - 16;
            board.write_bytes(0xdee00 + 6 * u32(i), {u8(y), u8((y >> 8) | colors[i] << 1),
                                                     u8(codes[i]), 0x00, u8(x), u8(x >> 8)});
        }
        board.draw();
        EXPECT_EQ(board.color_at(104, 155), Machine->gfx[1]->colortable[16 * colors[0] + 1]);
        EXPECT_EQ(board.color_at(112, 155), Machine->gfx[1]->colortable[16 * colors[1] + 1]);
    }
}

// --- Sichuan II ---------------------------------------------------------------------------------

// Planes at bits 0 and 4 of the first half of the region and of the second; a row's eight pixels
// are bits 0-3 and then 64-67; cells drawn opaque at (8 x column, 8 x row).
TEST(ShisenProbe, TheCharacterLayoutPixelByPixel) {
    BoardRig board("sichuan2", scrambled_graphics());
    const u32 half = u32(region_length(REGION_TYPE_GFX1)) * 8 / 2;
    const Words w{{0, 4, half, half + 4}, run(0, 4) + run(64, 4), run(0, 8, 8), 128};
    board.write_bytes(0xd000 + 2 * (3 * 64 + 5), {0x45, 0x31});
    board.draw();
    const GraphicsElement* gfx = Machine->gfx[0];
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const u32 expected = gfx->colortable[3 * 16 + pen_by_hand(w, 0x145, x, y)];
            if (board.color_at(40 + x, 24 + y) != expected) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Three planes of 256 bytes, red, green and blue; five bits each, widened as (v << 3) | (v >> 2).
TEST(ShisenProbe, ThePalettesThreePlanes) {
    BoardRig board("sichuan2");
    board.write(0xc805, 0x1f);
    board.write(0xc905, 0x10);
    board.write(0xca05, 0xe1);  // the top three bits are not part of the colour
    EXPECT_EQ(palette_get_color(5), (Rgb{0xff, 0x84, 0x08}));
}

// --- M107 ---------------------------------------------------------------------------------------

// Every playfield is on at base 0 from the start, with x scroll register + 3, + 1, - 1, - 3:
// playfield 1's cell (11, 17) shows at (85, 136) over the others. A tile's four planes lie at bits
// 8, 0, 24 and 16 of each 32-bit row; the sprites are layout A (Fire Barrel) or B.
TEST(M107Probe, EveryLayoutPixelByPixel) {
    const Words tiles{{8, 0, 24, 16}, run(0, 8), run(0, 8, 32), 256};
    struct Case {
        const char* game;
        bool direct_sprites;  // Fire Barrel's come through its table ROM
        std::vector<u32> sprite_xs;
        u32 sprite_y_step;
    };
    const Case cases[] = {{"firebarr", false, run(8, 8) + run(0, 8), 16},
                          {"dsoccr94", true, run(0, 8) + run(128, 8), 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, scrambled_graphics());
        board.write_bytes(0xd0000 + 4 * (17 * 64 + 11), {0x45, 0x01, 0x03, 0x00});
        board.draw();
        expect_drawn(board, 0, 0x145, 3, 88 - 3, 136, tiles);
        if (c.direct_sprites) {
            // Direct mode: a sprite's corner is at (x - 16, 496 - y).
            const int x = 120 + 16;
            const int y = 496 - 160;
            board.write_bytes(0xf8000, {u8(y), u8(y >> 8), 0x21, 0x00, 0x87, 0, u8(x), u8(x >> 8)});
            board.out(0xb0, 0);
            board.draw();
            expect_drawn(
                board, 1, 0x21, 7, 120, 160,
                in_quarters(REGION_TYPE_GFX2, c.sprite_xs, run(0, 16, c.sprite_y_step), 256));
        }
    }
}

// Fire Barrel's sprites are lists of pieces in its table ROM: a piece at ((x - 16) + its x offset,
// (496 - y) - its y offset), its flips XORed with the sprite's, the x offset negated when the
// sprite is flipped across; the list ends after the piece with bit 7 of its flags.
TEST(M107Probe, FireBarrelsSpritesAreListsOfPieces) {
    struct Case {
        const char* what;
        u8 sprite_flips;
        Rectangle first, second;
    };
    const Case cases[] = {
        {"upright", 0x00, pixel(208, 160), pixel(240, 160)},
        {"flipped across", 0x01, pixel(192 + 15, 160), pixel(160 + 15, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("firebarr", graphics_of(0));
        const std::span<u8> table = region_bytes(REGION_TYPE_USER1);
        ASSERT_GE(table.size(), 0x100u);
        const auto piece = [&](u32 index, u8 flags, u16 code, int x_offset) {
            const u16 x = u16(x_offset);
            const u8 bytes[8] = {0, flags, 20, 0, u8(code), u8(code >> 8), u8(x), u8(x >> 8)};
            std::ranges::copy(bytes, table.begin() + 8 * index);
        };
        piece(0x10, 0x00, 0x123, 8);
        piece(0x11, 0x80, 0x124, 40);
        piece(0x12, 0x80, 0x125, 72);  // after the last
        const int x = 200 + 16;
        const int y = 496 - 180;
        board.write_bytes(0xf8000,
                          {u8(y), u8(y >> 8), 0x10, 0x00, 3, c.sprite_flips, u8(x), u8(x >> 8)});
        board.out(0xb0, 0);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), c.first);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x124, .color = 3}), c.second);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x125, .color = 3}), nowhere);
    }
}

// --- Each playfield's place ---------------------------------------------------------------------

// Each playfield alone, its scroll registers at 0: its cell in row 17 lands at the x its
// adjustment gives. M92: the register minus 0, 2, 4 (wide layers 256 further on); M90: + 2 and
// - 2 (wide 258 and 254); M107: + 3, + 1, - 1, - 3.
TEST(IremPlayfieldsProbe, EachPlayfieldLandsAtItsAdjustment) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> controls;
        u32 vram;
        u32 index;  // of the cell
        int x;
    };
    const Case cases[] = {
        {"bmaster", {{0x9a, 0x10}, {0x9c, 0x10}}, 0xd0000, 17 * 64 + 11, 88},
        {"bmaster", {{0x98, 0x10}, {0x9c, 0x10}}, 0xd0000, 17 * 64 + 11, 90},
        {"bmaster", {{0x98, 0x10}, {0x9a, 0x10}}, 0xd0000, 17 * 64 + 11, 92},
        {"bmaster", {{0x98, 0x04}, {0x9a, 0x10}, {0x9c, 0x10}}, 0xd0000, 17 * 128 + 43, 88},
        {"bmaster", {{0x98, 0x10}, {0x9a, 0x10}, {0x9c, 0x04}}, 0xd0000, 17 * 128 + 43, 92},
        {"bombrman", {{0x8c, 0x10}}, 0xd0000, 17 * 64 + 11, 86},
        {"bombrman", {{0x8a, 0x10}}, 0xd0000, 17 * 64 + 11, 90},
        {"bombrman", {{0x8a, 0x04}, {0x8c, 0x10}}, 0xd0000, 17 * 128 + 43, 86},
        {"bombrman", {{0x8a, 0x10}, {0x8c, 0x04}}, 0xd0000, 17 * 128 + 43, 90},
        {"dsoccr94", {{0x92, 0x80}, {0x94, 0x80}, {0x96, 0x80}}, 0xd0000, 17 * 64 + 11, 85},
        {"dsoccr94", {{0x90, 0x80}, {0x94, 0x80}, {0x96, 0x80}}, 0xd0000, 17 * 64 + 11, 87},
        {"dsoccr94", {{0x90, 0x80}, {0x92, 0x80}, {0x96, 0x80}}, 0xd0000, 17 * 64 + 11, 89},
        {"dsoccr94", {{0x90, 0x80}, {0x92, 0x80}, {0x94, 0x80}}, 0xd0000, 17 * 64 + 11, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " x " << c.x << " index " << c.index);
        BoardRig board(c.game, graphics_of(0));
        for (const auto& [port, value] : c.controls) board.out(port, value);
        board.write_bytes(c.vram + 4 * c.index, {0x23, 0x01, 0x03, 0x00});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 3}), pixel(c.x, 136));
    }
}

// With the screen flipped a layer is mirrored in place, its x register minus -25, -27 or -29:
// logical column x of playfield n shows at 511 - x + 25 (27, 29), row y at 511 - y. Cell (14, 17)
// of playfield 1 so faces the other way with its corner at (536 - 112, 375).
TEST(IremPlayfieldsProbe, TheM92PlayfieldsWithTheScreenFlipped) {
    struct Case {
        std::vector<std::pair<u32, u8>> controls;
        int x;
    };
    const Case cases[] = {
        {{{0x9a, 0x10}, {0x9c, 0x10}}, 536 - 112},
        {{{0x98, 0x10}, {0x9c, 0x10}}, 538 - 112},
        {{{0x98, 0x10}, {0x9a, 0x10}}, 540 - 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        BoardRig board("bmaster", graphics_of(0));
        set_switches(5, 0xfe);
        board.run_frames(1);
        for (const auto& [port, value] : c.controls) board.out(port, value);
        board.write_bytes(0xd0000 + 4 * (17 * 64 + 14), {0x23, 0x01, 0x03, 0x00});
        EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 3}), pixel(c.x, 375));
    }
}

// --- Switch banks ------------------------------------------------------------------------------

// Each bank of switches, all turned on (0), changes the byte at its own port and at no other.
TEST(IremPortsProbe, EachSwitchBankReadsAtItsPort) {
    struct Case {
        const char* game;
        int port;     // input port
        u32 address;  // where the main CPU reads it
        u8 bits;      // of that byte which the bank gives
    };
    const Case cases[] = {
        {"rtype", 4, 0x04, 0xff},    {"rtype", 5, 0x05, 0xff},    {"bombrman", 3, 0x04, 0xff},
        {"bombrman", 4, 0x05, 0xff}, {"gunforce", 5, 0x05, 0xff}, {"gunforce", 6, 0x04, 0xff},
        {"dsoccr94", 5, 0x05, 0xff}, {"dsoccr94", 6, 0x04, 0xff}, {"sichuan2", 3, 0x00, 0x0f},
        {"sichuan2", 4, 0x01, 0xff}, {"sichuan2", 5, 0x00, 0xf0},
    };
    const u32 addresses[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " port " << c.port);
        BoardRig board(c.game);
        std::vector<u8> before;
        for (const u32 a : addresses) before.push_back(board.in(a));
        set_switches(c.port, 0x00);
        for (const u32 a : addresses) {
            const u8 now = board.in(a);
            if (a == c.address) {
                EXPECT_NE(now & c.bits, before[a] & c.bits) << "at " << a;
            } else if (std::string(c.game) != "sichuan2" || a != 0) {
                EXPECT_EQ(now, before[a]) << "at " << a;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
