// The Irem M72 and M92 boards' flipped screen, whole: one tile of each layer and a sprite
// overlapping, in colours of their own, drawn upright and then flipped, once for each way the
// boards draw their layers. The flip turns the whole 512x512 screen, its visible area with it, so
// that what showed at (x, y) shows at (511 - x, 511 - y) facing the other way.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "support/half_turn.h"
#include "support/place_probe.h"

namespace vesk {
namespace {

Place turned(const char* what, ElementUse element, int x, int y) {
    return {what, element, pixel(x, y), pixel(511 - x, 511 - y)};
}

// An M72 sprite entry: on the upright screen its first tile's corner lies at (x - 256,
// 512 - y - 16 x height).
std::vector<u8> m72_sprite(u16 code, u8 color, u8 size, int left, int top, int height = 1) {
    const int x = left + 256;
    const int y = 512 - top - 16 * height;
    return {u8(y), u8(y >> 8), u8(code), u8(code >> 8), color, size, u8(x), u8(x >> 8)};
}

// Cell (20, 20) of each layer, at (160, 160) with the scrolls at 0 and the board's x adjustment
// (the wide background's at `bg_index`), and a sprite over both from (164, 164); then what the
// board adds, and its sprite DMA.
struct M72Board {
    const char* game;
    u32 fg, bg, bg_index;
    int bg_set, x;
    u8 port02;  // upright; bit 2 flips
    std::function<void(BoardRig&)> more;
    std::vector<Place> more_places;
};

TEST(M72FlipProbe, EveryLayerAndASpriteTurnTogether) {
    const auto out = [](u32 port, u8 data) { return [=](BoardRig& b) { b.out(port, data); }; };
    const M72Board boards[] = {
        // Format A, the background from the third set; the sprite DMA at port 0x04. A 2 x 2 sprite
        // takes its tiles in column order: its first tile ends at the far corner.
        {"rtype",
         0xd0000,
         0xd8000,
         20 * 64 + 20,
         2,
         160,
         0x10,
         writes({writes_at(0xc0008, m72_sprite(0x40, 7, 0x50, 200, 150, 2)), out(0x04, 0)}),
         {turned("2 x 2 sprite", {0, 0x40, 7}, 200, 150)}},
        // Format B, both layers from the second set, 4 pixels right; the DMA in memory.
        {"rtype2", 0xd0000, 0xd4000, 20 * 64 + 20, 1, 164, 0x00, writes_at(0xbc000, {0}), {}},
        // Format A with both layers from the second set, 4 pixels right.
        {"hharry", 0xd0000, 0xd8000, 20 * 64 + 20, 1, 164, 0x00, out(0x04, 0), {}},
        // The wide background drawn whole, one scroll for the screen: column c shows at
        // 8c - 256 + 4, so column 52 at 164. Both sprite lists, the second from the third set.
        {"majtitle",
         0xac000,
         0xb0000,
         20 * 256 + 52,
         1,
         164,
         0x00,
         writes({writes_at(0xc8000, m72_sprite(0x31, 7, 0x00, 170, 166)), writes_at(0xec000, {0})}),
         {turned("second list's sprite", {2, 0x31, 7}, 170, 166)}},
    };
    for (const M72Board& m : boards) {
        std::vector<Place> places = {turned("foreground", {1, 0x123, 3}, m.x, 160),
                                     turned("background", {m.bg_set, 0x045, 5}, m.x, 160),
                                     turned("sprite", {0, 0x30, 6}, 164, 164)};
        places.insert(places.end(), m.more_places.begin(), m.more_places.end());
        const u8 upright = m.port02;
        expect_places({m.game,
                       writes({writes_at(m.fg + 4 * (20 * 64 + 20), {0x23, 0x01, 0x03}),
                               writes_at(m.bg + 4 * m.bg_index, {0x45, 0x00, 0x05}),
                               writes_at(0xc0000, m72_sprite(0x30, 6, 0x00, 164, 164)), m.more}),
                       [upright](BoardRig& b, bool on) { b.out(0x02, upright | (on ? 0x04 : 0)); },
                       places});
    }
}

// Major Title's wide background with a scroll for each line: lines 160-167 scrolled 8 to the
// left carry the tile to 156; flipped, those lines are 344-351 and the tile comes to 355.
TEST(M72FlipProbe, MajorTitlesScrolledLinesTurnWithTheScreen) {
    std::vector<u8> rowscroll(0x400, 0);
    for (int line = 160; line < 168; ++line) rowscroll[2 * line] = 8;
    expect_places({"majtitle",
                   writes({writes_at(0xa0000, rowscroll),
                           writes_at(0xb0000 + 4 * (20 * 256 + 52), {0x45, 0x00, 0x05}),
                           writes_at(0xac000 + 4 * (20 * 64 + 20), {0x23, 0x01, 0x03}),
                           [](BoardRig& b) { b.out(0x8f, 1); }}),
                   [](BoardRig& b, bool on) { b.out(0x02, on ? 0x04 : 0x00); },
                   {turned("scrolled wide background", {1, 0x045, 5}, 156, 160),
                    turned("foreground", {1, 0x123, 3}, 164, 160)}});
}

// The M92's playfields are flipped with x adjustments of their own (-25, -27, -29 where upright
// they are 0, 2, 4), which the program meets with its scroll registers: with playfield n's x
// register at its flipped adjustment less its upright one (-25, -29, -33) the three playfields
// and the sprites, mirrored across the screen, lie together as upright. Cell (20, 20) of each
// playfield's page lands at 160 + its upright adjustment; the M92's flip is its switch, taken
// once a frame.
TEST(M92FlipProbe, ThePlayfieldsAndASpriteTurnTogetherWithTheProgramsScrolls) {
    const auto draw = [](BoardRig& b, bool on) {
        set_switches(5, on ? 0xfe : 0xff);
        b.run_frames(1);
        b.out(0x98, 0x00);  // playfield 1 from page 0x0000, 2 from 0x4000, 3 from 0x8000
        b.out(0x9a, 0x01);
        b.out(0x9c, 0x02);
        for (const auto& [port, scroll] : {std::pair{0x84u, -25}, {0x8cu, -29}, {0x94u, -33}}) {
            b.out(port, on ? u8(scroll) : 0);
            b.out(port + 1, on ? u8(scroll >> 8) : 0);
        }
        for (const auto& [page, code, color] :
             {std::tuple{0x0000u, 0x23u, 3}, {0x4000u, 0x24u, 4}, {0x8000u, 0x25u, 5}}) {
            b.write_bytes(0xd0000 + page + 4 * (20 * 64 + 20), {u8(code), 0x01, u8(color), 0x00});
        }
        // A one-tile sprite's corner lies at (x - 16, 496 - y).
        b.write_bytes(0xf8000,
                      {(496 - 166) & 0xff, (496 - 166) >> 8, 0x30, 0x00, 0x86, 0x00, 166 + 16, 0});
        b.write(0xf9004, 0);
        b.write(0xf9008, 0);
    };
    expect_places({"bmaster",
                   [](BoardRig&) {},
                   draw,
                   {turned("playfield 1", {0, 0x123, 3}, 160, 160),
                    turned("playfield 2", {0, 0x124, 4}, 162, 160),
                    turned("playfield 3", {0, 0x125, 5}, 164, 160),
                    turned("sprite", {1, 0x30, 6}, 166, 166)}});
}

// Playfield 1 with a scroll for each of its rows (register 0x98 bit 6, the table at 0xf400):
// rows 160-167 scrolled 8 to the left carry cell (20, 20) to 152; flipped, with every word 25
// less as the flipped adjustment asks, those rows show at 344-351 and the tile at 359.
TEST(M92FlipProbe, ScrolledRowsTurnWithTheScreen) {
    const auto draw = [](BoardRig& b, bool on) {
        set_switches(5, on ? 0xfe : 0xff);
        b.run_frames(1);
        b.out(0x98, 0x40);
        b.out(0x9a, 0x10);
        b.out(0x9c, 0x10);
        for (int row = 0; row < 512; ++row) {
            const int scroll = (row >= 160 && row < 168 ? 8 : 0) - (on ? 25 : 0);
            b.write_bytes(0xdf400 + 2 * u32(row), {u8(scroll), u8(scroll >> 8)});
        }
        b.write_bytes(0xd0000 + 4 * (20 * 64 + 20), {0x23, 0x01, 0x03, 0x00});
    };
    expect_places({"bmaster",
                   [](BoardRig&) {},
                   draw,
                   {turned("scrolled playfield 1", {0, 0x123, 3}, 152, 160)}});
}

// The same boards with every layer and the sprite list in noise, split halves, priority groups,
// wide sprites and all, each alone and then together, against the upright picture turned half
// round; Major Title's wide background scrolled line by line from noise, with its second list.
TEST(M72FlipProbe, NoiseInEveryLayerTurnsHalfRound) {
    struct Board {
        const char* game;
        u32 fg, bg, bg_bytes;
        u8 port02;  // upright; bit 2 flips
        std::function<void(BoardRig&)> dma;
        std::vector<std::pair<const char*, std::function<void(BoardRig&)>>> more;
    };
    const auto out = [](u32 port, u8 data) { return [=](BoardRig& b) { b.out(port, data); }; };
    const Board boards[] = {
        {"rtype", 0xd0000, 0xd8000, 0x4000, 0x10, out(0x04, 0), {}},
        {"rtype2", 0xd0000, 0xd4000, 0x4000, 0x00, [](BoardRig& b) { b.write(0xbc000, 0); }, {}},
        {"majtitle",
         0xac000,
         0xb0000,
         0x10000,
         0x00,
         [](BoardRig& b) { b.write(0xec000, 0); },
         {{"second sprite list", [](BoardRig& b) { write_noise(b, 0xc8000, 0x400, 4); }},
          {"scrolled lines",
           [](BoardRig& b) {
               write_noise(b, 0xa0000, 0x400, 5);
               b.out(0x8f, 1);
           }}}},
    };
    for (const Board& m : boards) {
        FlippedBoard board{
            m.game,
            {{"foreground", [m](BoardRig& b) { write_noise(b, m.fg, 0x4000, 1); }},
             {"background", [m](BoardRig& b) { write_noise(b, m.bg, m.bg_bytes, 2); }},
             {"sprites",
              [m](BoardRig& b) {
                  write_noise(b, 0xc0000, 0x400, 3);
                  m.dma(b);
              }}},
            [m](BoardRig& b, bool on) { b.out(0x02, u8(m.port02 | (on ? 0x04 : 0))); }};
        board.layers.insert(board.layers.end(), m.more.begin(), m.more.end());
        board.same_frame = true;
        expect_half_turns(board);
    }
}

// The M92's three playfields and its sprite list in noise, with the program's flipped scrolls as
// above, each alone and then together, against the upright picture turned half round.
TEST(M92FlipProbe, NoiseInEveryPlayfieldTurnsHalfRound) {
    const auto playfield = [](u32 page, u64 seed) {
        return [=](BoardRig& b) { write_noise(b, 0xd0000 + page, 0x4000, seed); };
    };
    expect_half_turns({"bmaster",
                       {{"playfield 1", playfield(0x0000, 1)},
                        {"playfield 2", playfield(0x4000, 2)},
                        {"playfield 3", playfield(0x8000, 3)},
                        {"sprites",
                         [](BoardRig& b) {
                             write_noise(b, 0xf8000, 0x800, 4);
                             b.write(0xf9004, 0);
                             b.write(0xf9008, 0);
                         }}},
                       [](BoardRig& b, bool on) {
                           set_switches(5, on ? 0xfe : 0xff);
                           b.run_frames(1);
                           b.out(0x98, 0x00);
                           b.out(0x9a, 0x01);
                           b.out(0x9c, 0x02);
                           for (const auto& [port, scroll] :
                                {std::pair{0x84u, -25}, {0x8cu, -29}, {0x94u, -33}}) {
                               b.out(port, on ? u8(scroll) : 0);
                               b.out(port + 1, on ? u8(scroll >> 8) : 0);
                           }
                       }});
}

// The M92's other paths through the renderer: playfields 1 and 3 as wide pairs of pages (1024
// pixels across, with playfield 2 between them), whose flipped adjustments the program meets as
// the narrow ones', and R-Type Leo's playfield 1 at page 0xc000, a layer of its own that takes
// the x register with no adjustment either way up, so that the program writes it unchanged.
TEST(M92FlipProbe, TheWidePlayfieldsAndRTypeLeosLastPageTurnHalfRound) {
    struct Board {
        const char* game;
        u8 controls[3];  // playfields 1, 2 and 3; 0x10 is off, 0x04 wide
        std::vector<std::pair<const char*, u32>> pages;  // noise from each address, 16 KB
        int flipped_x[3];                                // the x registers on the flipped screen
    };
    const Board boards[] = {
        {"bmaster",
         {0x04, 0x01, 0x06},
         {{"playfield 1's pair", 0x0000},
          {"playfield 1's pair and playfield 2", 0x4000},
          {"playfield 3's pair", 0x8000},
          {"playfield 3's pair, its second page", 0xc000}},
         {-25, -29, -33}},
        {"rtypeleo", {0x03, 0x10, 0x10}, {{"playfield 1 at page 0xc000", 0xc000}}, {0, 0, 0}},
    };
    for (const Board& m : boards) {
        FlippedBoard board{m.game, {}, [m](BoardRig& b, bool on) {
                               set_switches(5, on ? 0xfe : 0xff);
                               b.run_frames(1);
                               for (int pf = 0; pf < 3; ++pf) {
                                   b.out(0x98 + 2 * u32(pf), m.controls[pf]);
                                   const int x = on ? m.flipped_x[pf] : 0;
                                   b.out(0x84 + 8 * u32(pf), u8(x));
                                   b.out(0x85 + 8 * u32(pf), u8(x >> 8));
                               }
                           }};
        u64 seed = 1;
        for (const auto& [what, page] : m.pages) {
            board.layers.push_back({what, [page, seed](BoardRig& b) {
                                        write_noise(b, 0xd0000 + page, 0x4000, seed);
                                    }});
            ++seed;
        }
        board.layers.push_back({"sprites", [](BoardRig& b) {
                                    write_noise(b, 0xf8000, 0x800, 9);
                                    b.write(0xf9004, 0);
                                    b.write(0xf9008, 0);
                                }});
        expect_half_turns(board);
    }
}

}  // namespace
}  // namespace vesk
