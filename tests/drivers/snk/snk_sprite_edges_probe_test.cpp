// SNK's TNK III and Gladiator 1984 sprites whose 9-bit places lie in the last 16 of their round:
// partly off the top they show their part there, as the places (y taken & 0x1ff) reach round to
// -16..-1. A sprite of pen 1 throughout at y -4 shows lines 8-11 of the screen, which starts at
// line 8: 4 of its 16. (At the left edge the opaque side columns hide whatever lies there.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Case {
    const char* what;
    const char* game;
    int set;
    u32 sprite;  // the entry's address: y, code, x, attributes
    std::vector<u8> entry;
    std::vector<u8> away;                       // the other entries, below the screen
    std::vector<std::pair<u32, u8>> registers;  // scrolls at 0
    int pixels;                                 // of the sprite's colour on the screen
};

// TNK III: y = (Y + 256 x attr bit 4 - (0xc900's byte + 8)) & 0x1ff, x = (256 - (X + 256 x
// attr bit 7 - (0xca00's byte + 30))) & 0x1ff; Gladiator 1984 the same from 0xd400 and 0xd500.
// Y 4 puts the sprite at 0x1fc, lines -4 to 11; X 120 at x 166, all 16 columns shown. The other
// entries lie at y 248, below the screen.
const Case cases[] = {
    {"TNK III",
     "tnk3",
     2,
     0xd000,
     {4, 0x05, 120, 0x00},
     {0, 0, 0, 0x10},
     {{0xc800, 0}, {0xc900, 0}, {0xca00, 0}},
     16 * 4},
    {"Gladiator 1984",
     "sgladiat",
     2,
     0xd800,
     {4, 0x05, 120, 0x00},
     {0, 0, 0, 0x10},
     {{0xd300, 0}, {0xd400, 0}, {0xd500, 0}},
     16 * 4},
};

TEST(SnkSpriteEdges, ASpritePartlyOffTheLeftOrTheTopShowsItsPart) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0xff));  // every layer clear
        fill_element(c.set, 0x05, 1);
        for (const auto& [address, value] : c.registers) board.write(address, value);
        for (u32 i = 0; i < 0x100; ++i) board.write(c.sprite + i, c.away[i % 4]);
        for (u32 i = 0; i < c.entry.size(); ++i) board.write(c.sprite + i, c.entry[i]);
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        const u32 color = gfx.colortable[(c.entry[3] & 0x0f) * gfx.pens_per_color + 1];
        const Rectangle shown = board.extent_of(color);
        EXPECT_EQ(shown.empty() ? 0 : shown.width() * shown.height(), c.pixels);
    }
}

// The TNK III sprite drawing's sprites partly off the top and the bottom of the shown lines
// (8-223), on each board that wires it, the registers at 0: y = (Y + 256 x attr bit 4 - SY) &
// 0x1ff, the places above 0x1f0 standing above the top, with SY 8 (TNK III, Gladiator 1984) or 9
// (ASO, HAL21), and x = (256 - (X + 256 x attr bit 7 - 30)) & 0x1ff, X 186 for x 100. Code 5 takes
// attr bit 5 set on ASO and HAL21, whose code adds 0x200 while it is clear. The sprites have no
// flips of their own, and the boards no screen flip. (The side edges lie under the opaque side
// columns.)
TEST(SnkSpriteEdges, ATnk3SpritePartlyOffTheTopOrTheBottomShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"top, the place below 0", 100, -4, 0, 12, 0, 11, 100, 8},
        {"top", 100, 2, 0, 6, 0, 5, 100, 8},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    struct Board {
        const char* game;
        u32 sprites, entries;
        std::vector<u32> registers;
        int sy;
        u8 code_bits;
    } const boards[] = {
        {"tnk3", 0xd000, 50, {0xc800, 0xc900, 0xca00}, 8, 0x00},
        {"sgladiat", 0xd800, 50, {0xd300, 0xd400, 0xd500}, 8, 0x00},
        {"aso", 0xe000, 60, {0xc800, 0xc900, 0xca00}, 9, 0x20},
        {"hal21", 0xe000, 60, {0xd300, 0xd400, 0xd500}, 9, 0x20},
    };
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, edges, {.set = 2, .code = 5, .color = 0}, no_own_flips,
            [&](BoardRig& b, const SpriteEdge& e, bool, bool) {
                for (const u32 address : board.registers) b.write(address, u8(0));
                for (u32 i = 0; i < 4 * board.entries; i += 4) {
                    b.write_bytes(board.sprites + i, {0, 0, 0, 0x10});
                }
                const u32 y = u32(e.y + board.sy) & 0x1ff;
                b.write_bytes(board.sprites,
                              {u8(y), 0x05, 186, u8(board.code_bits | (y >> 8) << 4)});
            },
            graphics_of(0xff));
    }
}

// The later triple-Z80 boards' sprites partly off each edge of the area they are drawn in, with
// every offset register at 0. Ikari Warriors and Victory Road (x 16-271 of the 288 columns, lines
// 8-223): x = ((44 - X + 256 x (attr bit 7 clear)) AND 0x1ff) - 16 and y = ((Y + 7 + 256 x attr
// bit 4) AND 0x1ff) - 16 for the 16 x 16 sprites, from 28 and -9 for the 32 x 32 ones. The
// Guerrilla War family: x = X - 8 + 256 x attr bit 7 and y = Y - 15 (16 x 16) or Y - 31 (32 x
// 32) + 256 x attr bit 4, each taken AND 0x1ff and standing negative past 0x1f0 (16 x 16) or
// 0x1e0 (32 x 32); TouchDown Fever's 32 x 32 sprites x = -135 - X - 256 x attr bit 7 and y = Y -
// 65 + 256 x attr bit 4 (Fighting Soccer -40 and 31), past 0x1e0 negative. Each entry is one that
// the board draws after every other of its kind; the text characters are clear (pen 15).
TEST(SnkSpriteEdges, ALaterBoardsSpritePartlyOffEachEdgeShowsItsPartThere) {
    using Place = std::function<int(u8 byte, bool high)>;
    const auto nine_bits = [](int v, int threshold) {
        v &= 0x1ff;
        return v > threshold ? v - 512 : v;
    };
    const Place ikari16_x = [](u8 b, bool h) { return ((44 - b + (h ? 0 : 256)) & 0x1ff) - 16; };
    const Place ikari16_y = [](u8 b, bool h) { return ((b + 7 + (h ? 256 : 0)) & 0x1ff) - 16; };
    const Place ikari32_x = [](u8 b, bool h) { return ((28 - b + (h ? 0 : 256)) & 0x1ff) - 16; };
    const Place ikari32_y = [](u8 b, bool h) { return ((b - 9 + (h ? 256 : 0)) & 0x1ff) - 16; };
    const auto from = [&](int offset, int sign, int threshold) -> Place {
        return
            [=](u8 b, bool h) { return nine_bits(offset + sign * (b + (h ? 256 : 0)), threshold); };
    };
    struct Sprites {
        const char* game;
        int set;
        u32 entry;
        u8 code_bits;  // the attribute bits of code 0x123, with colour 5
        int size;
        Place x, y;
        Rectangle shown;
    };
    const Rectangle ikari_shown{16, 271, 8, 223}, gwar_shown{16, 383, 0, 223},
        wide_shown{0, 383, 0, 223};
    const Sprites boards[] = {
        {"ikari", 2, 0xe800 + 49 * 4, 0x20, 16, ikari16_x, ikari16_y, ikari_shown},
        {"ikari", 3, 0xe000 + 24 * 4, 0x40, 32, ikari32_x, ikari32_y, ikari_shown},
        {"victroad", 2, 0xe800 + 49 * 4, 0x20, 16, ikari16_x, ikari16_y, ikari_shown},
        {"gwar", 2, 0xe800 + 63 * 4, 0x08, 16, from(-8, 1, 0x1f0), from(-15, 1, 0x1f0), gwar_shown},
        {"gwar", 3, 0xe000 + 31 * 4, 0x20, 32, from(-8, 1, 0x1e0), from(-31, 1, 0x1e0), gwar_shown},
        {"psychos", 2, 0xe800 + 63 * 4, 0x08, 16, from(-8, 1, 0x1f0), from(-15, 1, 0x1f0),
         wide_shown},
        {"tdfever", 2, 0xe000 + 31 * 4, 0x20, 32, from(-135, -1, 0x1e0), from(-65, 1, 0x1e0),
         wide_shown},
        {"ftsoccer", 2, 0xe000 + 31 * 4, 0x20, 32, from(-40, -1, 0x1e0), from(-31, 1, 0x1e0),
         wide_shown},
    };
    // The byte and the ninth bit that put a sprite at a place.
    const auto written = [](const Place& place, int at) {
        for (int high = 0; high < 2; ++high) {
            for (int byte = 0; byte < 256; ++byte) {
                if (place(u8(byte), high) == at) return std::pair{u8(byte), high != 0};
            }
        }
        ADD_FAILURE() << "no byte puts a sprite at " << at;
        return std::pair{u8(0), false};
    };
    for (const Sprites& board : boards) {
        const Rectangle& r = board.shown;
        const int across = (r.min_x + r.max_x) / 2, down = (r.min_y + r.max_y) / 2;
        const SpriteEdge edges[] = {
            {"left", r.min_x - 4, down, 4, 0, 3, 0, r.min_x, down},
            {"right", r.max_x - 3, down, 3, 0, 4, 0, r.max_x, down},
            {"top", across, r.min_y - 4, 0, 4, 0, 3, across, r.min_y},
            {"bottom", across, r.max_y - 3, 0, 3, 0, 4, across, r.max_y},
        };
        SCOPED_TRACE(testing::Message() << board.size << " x " << board.size);
        expect_sprite_edges(
            board.game, edges, {.set = board.set, .code = 0x123, .color = 5}, no_own_flips,
            [&](BoardRig& b, const SpriteEdge& e, bool, bool) {
                const auto [x, x_high] = written(board.x, e.x);
                const auto [y, y_high] = written(board.y, e.y);
                b.write_bytes(board.entry,
                              {y, 0x23, x, u8(board.code_bits | 0x05 | x_high << 7 | y_high << 4)});
            },
            graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x10000, 0xff)}}));
    }
}

// The sprite offset registers of the triple-Z80 boards, each at its own address and with its own
// ninth bit: a sprite's corner lands where the board's formula (below) puts it with each register
// holding a value of its own (and, in the second row of each, the ninth bits set), so
// that a register read from its neighbour's address, or a ninth bit from the wrong bit, moves it.
// Every other entry is put below the screen (lines 230-470) with the same registers.
TEST(SnkSpriteEdges, EachSpriteOffsetRegisterMovesTheSpritesItsListSays) {
    using Registers = std::map<u32, u8>;
    using Place = std::function<std::pair<int, int>(const Registers&, u8 y, u8 x, u8 attr)>;
    const auto r = [](const Registers& regs, u32 address) {
        const auto at = regs.find(address);
        return at == regs.end() ? 0 : int(at->second);
    };
    const auto b = [](int value, int n) { return (value >> n & 1) * 256; };
    const auto wrap = [](int v, int threshold) {
        v &= 0x1ff;
        return v > threshold ? v - 512 : v;
    };
    const Place tnk3 = [&](const Registers& g, u8 y, u8 x, u8 a) {
        const int sx = r(g, 0xca00) + 30 + b(r(g, 0xc800), 0);
        const int sy = r(g, 0xc900) + 8 + b(r(g, 0xc800), 3);
        return std::pair{wrap(256 - (x + b(a, 7) - sx), 0x1f0), wrap(y + b(a, 4) - sy, 0x1f0)};
    };
    const auto ikari = [&](u32 sx_at, int sx_add, int sx_bit, u32 sy_at, int sy_add,
                           int sy_bit) -> Place {
        return [=](const Registers& g, u8 y, u8 x, u8 a) {
            const int high = r(g, 0xcd00);
            const int sx = r(g, sx_at) + sx_add + b(high, sx_bit);
            const int sy = r(g, sy_at) + sy_add + b(high, sy_bit);
            return std::pair{((sx - x + (a & 0x80 ? 0 : 256)) & 0x1ff) - 16,
                             ((y - sy + b(a, 4)) & 0x1ff) - 16};
        };
    };
    // The Guerrilla War family: the ninth bits from 0xca80 (group 0) or the background's
    // attribute register (0xc880, or 0xf880 for group 2) from bit 4.
    const auto gwar = [&](int group, bool big) -> Place {
        return [=](const Registers& g, u8 y, u8 x, u8 a) {
            const int high = group == 0 ? r(g, 0xca80) : r(g, group == 2 ? 0xf880 : 0xc880);
            const int first = group == 0 ? 2 : 4;
            const int sy =
                big ? r(g, 0xc980) + 31 + b(high, first + 1) : r(g, 0xc900) + 15 + b(high, first);
            const int sx =
                big ? r(g, 0xc9c0) + 8 + b(high, first + 3) : r(g, 0xc940) + 8 + b(high, first + 2);
            const int threshold = big ? 0x1e0 : 0x1f0;
            return std::pair{wrap(x - sx + b(a, 7), threshold), wrap(y - sy + b(a, 4), threshold)};
        };
    };
    const auto fever = [&](int sx_add, int sy_add) -> Place {
        return [=](const Registers& g, u8 y, u8 x, u8 a) {
            const int s = r(g, 0xc900);
            const int sy = r(g, 0xc980) + sy_add + b(s, 7);
            const int sx = r(g, 0xc9c0) + sx_add + b(s, 6);
            return std::pair{wrap(sx - x - b(a, 7), 0x1e0), wrap(y - sy + b(a, 4), 0x1e0)};
        };
    };
    struct Kind {
        const char* game;
        int set;
        u32 code;
        u8 code_bits;
        u32 first, entries, ours;  // the list, and our entry: the last of its kind drawn
        Place place;
        std::vector<Registers> rows;
    };
    const Registers ikari_low{{0xca00, 3}, {0xca80, 5}, {0xcb00, 7}, {0xcb80, 11}};
    const Registers gwar_low{{0xc900, 3}, {0xc940, 5}, {0xc980, 7}, {0xc9c0, 11}};
    const auto with = [](Registers regs, u32 address, u8 value) {
        regs[address] = value;
        return regs;
    };
    const Kind kinds[] = {
        {"tnk3",
         2,
         5,
         0x00,
         0xd000,
         50,
         0xd000,
         tnk3,
         {{{0xc900, 3}, {0xca00, 5}}, {{0xc800, 0x09}, {0xc900, 3}, {0xca00, 5}}}},
        {"ikari",
         2,
         0x123,
         0x20,
         0xe800,
         50,
         0xe800 + 49 * 4,
         ikari(0xca80, 44, 4, 0xca00, -7, 2),
         {ikari_low, with(ikari_low, 0xcd00, 0x14)}},
        {"ikari",
         3,
         0x123,
         0x40,
         0xe000,
         25,
         0xe000 + 24 * 4,
         ikari(0xcb80, 28, 5, 0xcb00, 9, 3),
         {ikari_low, with(ikari_low, 0xcd00, 0x28)}},
        {"psychos",
         2,
         0x123,
         0x08,
         0xe800,
         64,
         0xe800 + 63 * 4,
         gwar(0, false),
         {gwar_low, with(gwar_low, 0xca80, 0x14)}},
        {"psychos",
         3,
         0x123,
         0x20,
         0xe000,
         32,
         0xe000 + 31 * 4,
         gwar(0, true),
         {gwar_low, with(gwar_low, 0xca80, 0x28)}},
        {"gwar",
         2,
         0x123,
         0x08,
         0xe800,
         64,
         0xe800 + 63 * 4,
         gwar(1, false),
         {gwar_low, with(gwar_low, 0xc880, 0x50)}},
        {"gwar",
         3,
         0x123,
         0x20,
         0xe000,
         32,
         0xe000 + 31 * 4,
         gwar(1, true),
         {gwar_low, with(gwar_low, 0xc880, 0xa0)}},
        {"gwara",
         2,
         0x123,
         0x08,
         0xe800,
         64,
         0xe800 + 63 * 4,
         gwar(2, false),
         {gwar_low, with(gwar_low, 0xf880, 0x50)}},
        {"gwara",
         3,
         0x123,
         0x20,
         0xe000,
         32,
         0xe000 + 31 * 4,
         gwar(2, true),
         {gwar_low, with(gwar_low, 0xf880, 0xa0)}},
        {"tdfever",
         2,
         0x123,
         0x20,
         0xe000,
         32,
         0xe000 + 31 * 4,
         fever(-135, 65),
         {{{0xc980, 7}, {0xc9c0, 11}}, {{0xc900, 0xc0}, {0xc980, 7}, {0xc9c0, 11}}}},
        {"ftsoccer",
         2,
         0x123,
         0x20,
         0xe000,
         32,
         0xe000 + 31 * 4,
         fever(-40, 31),
         {{{0xc980, 7}, {0xc9c0, 11}}, {{0xc900, 0xc0}, {0xc980, 7}, {0xc9c0, 11}}}},
    };
    // The bytes and ninth bits of an entry that the formula puts within [low, high] down (and,
    // with `both`, across).
    struct Entry {
        u8 y, x, attr;
    };
    const auto entry_for = [](const Place& place, const Registers& regs, u8 code_bits, int low,
                              int high, bool both) {
        for (const u8 ninth : {0x00, 0x10, 0x80, 0x90}) {
            const u8 attr = code_bits | ninth;
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const auto [px, py] = place(regs, u8(y), u8(x), attr);
                    if (py >= low && py <= high && (!both || (px >= low && px <= high))) {
                        return Entry{u8(y), u8(x), attr};
                    }
                }
            }
        }
        ADD_FAILURE() << "no bytes put a sprite there";
        return Entry{0, 0, 0};
    };
    for (const Kind& k : kinds) {
        for (const Registers& regs : k.rows) {
            SCOPED_TRACE(testing::Message()
                         << k.game << ", set " << k.set << ", row " << (&regs - k.rows.data()));
            BoardRig board(k.game,
                           graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x10000, 0xff)}}));
            for (const auto& [address, value] : regs) board.write(address, value);
            const Entry away = entry_for(k.place, regs, k.code_bits, 230, 470, false);
            for (u32 i = 0; i < k.entries; ++i) {
                board.write_bytes(k.first + 4 * i, {away.y, 0, away.x, away.attr});
            }
            const Entry e = entry_for(k.place, regs, k.code_bits, 40, 180, true);
            board.write_bytes(k.ours, {e.y, u8(k.code), e.x, e.attr});
            const auto [px, py] = k.place(regs, e.y, e.x, e.attr);
            EXPECT_EQ(corner_of({.set = k.set, .code = k.code, .color = 0}), pixel(px, py));
        }
    }
}

// Munch Mobile's 32 x 32 sprites partly off each edge of the area its status columns leave (x
// 16-303; the columns at x 0-15 and 304-319 are drawn opaque over them) and the bottom of the 240
// lines: x = -144 + 2 x ((-32 - ((xpos >> 1) | (tile bit 7))) AND 0xff) with the scroll at 0, y =
// 32 x (entry / 64) + attribute bits 2-6, so no sprite stands partly off the top. Code (NOT
// tile) AND 0x7f = 0x23, colour 3 - (attribute AND 3) = 3; no own flips, no screen flip.
TEST(SnkSpriteEdges, AMunchMobileSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 12, 100, 4, 0, 3, 0, 16, 100},
        {"right", 300, 100, 3, 0, 4, 0, 303, 100},
        {"bottom", 100, 236, 0, 3, 0, 4, 100, 239},
    };
    expect_sprite_edges(
        "joyfulr", edges, {.set = 2, .code = 0x23, .color = 3}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            const u32 entry = 64 * u32(e.y / 32);
            const u32 w = u32(224 - (e.x + 144) / 2) & 0xff;  // (xpos >> 1) | (tile bit 7)
            b.write(0xa000 + entry, u8((w & 0x7f) << 1));
            b.write(0xa800 + entry, u8(0x5c | (w & 0x80)));
            b.write(0xb000 + entry, u8(0x80 | (e.y % 32) << 2));
        },
        graphics_of(0x00));
}

// The Marvin's Maze, Mad Crasher and Vanguard II sprites partly off each edge of the area the side
// columns leave (x 16-271 of the 288 x 224 screen; the columns at 0-15 and 272-287 are drawn
// opaque over them), in their own flip (attribute bit 5), upright and on the flipped screen. Entry
// Y, code, X, attributes; y = (Y - (sprite y scroll + 16)) AND 0xff, above 240 less 256; x = X -
// (sprite x scroll + 30) + 256 x attribute bit 7, drawn at (256 - x) AND 0x1ff; Mad Crasher's and
// Vanguard II's y takes 17 and x 29. Flipped (0x8600 bit 7): flip x on, flip y turned, x = 0x1b7
// (0x1b6) - x and y = 246 - y, the program taking the sprite scrolls 199 (198) and 38 back, so
// that each sprite lands at the mirror of its upright place. Colour attribute bits 0-3, pen 7
// clear.
TEST(SnkSpriteEdges, AMarvinsMazeBoardsSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", 12, 100, 4, 0, 3, 0, 16, 100},
        {"right", 260, 100, 11, 0, 12, 0, 271, 100},
        {"top", 100, -4, 0, 4, 0, 3, 100, 0},
        {"bottom", 100, 220, 0, 3, 0, 4, 100, 223},
    };
    struct Board {
        const char* game;
        u32 offset;  // the later boards' registers are so far on
        u32 sprite_y, sprite_x, msb;
        int nudge, x_step;
    };
    const Board boards[] = {
        {"marvins", 0, 0xf800, 0xf900, 0xff00, 0, 199},
        {"madcrash", 0, 0xfc00, 0xfd00, 0xfb00, 1, 198},
        {"vangrd2", 0xf1, 0xfc00, 0xfd00, 0xfb00, 1, 198},
    };
    constexpr int scroll_x = 0x30, scroll_y = 0x20;
    for (const Board& board : boards) {
        const auto scrolls = [&](BoardRig& b, int x, int y) {
            b.write(board.sprite_y + board.offset, u8(y));
            b.write(board.sprite_x + board.offset, u8(x));
            b.write(board.msb + board.offset, u8((x >> 8) & 1));
        };
        expect_sprite_edges(
            board.game, edges, {.set = 3, .code = 0x23, .color = 5, .clear_pen = 7}, own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool, bool flip_y) {
                for (u32 i = 0; i < 100; ++i) b.write(0xc000 + i, 0);
                if (board.offset == 0) b.write(0xfe00, 0);  // Marvin's Maze: no split
                scrolls(b, scroll_x, scroll_y);
                // X + 256 x bit 7 = 256 - place + scroll + 30 (29), round 512.
                const int xv = (256 - e.x + scroll_x + 30 - board.nudge) & 0x1ff;
                const int yv = (e.y + scroll_y + 16 + board.nudge) & 0xff;
                b.write_bytes(0xc000, {u8(yv), 0x23, u8(xv), u8((xv >> 8) << 7 | flip_y << 5 | 5)});
            },
            graphics_of(0xff),
            [&](BoardRig& b) {
                scrolls(b, (scroll_x - board.x_step) & 0x1ff, (scroll_y - 38) & 0xff);
                b.write(0x8600 + board.offset, 0x80);
            });
    }
}

}  // namespace
}  // namespace vesk
