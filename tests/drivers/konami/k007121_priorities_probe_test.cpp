// The order in which the boards with the K007121 lay their layers and sprites, at one pixel where
// a tile of each layer and sprites overlap: Combat School's two passes of each circuit's layer by
// category into the priority map, against which each circuit's sprites hide by their own mask;
// and the fixed orders of the other boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// The colour that a pen-1 pixel of a set's colour code shows.
u32 shown(int set, u32 color) {
    const GraphicsElement& gfx = *Machine->gfx[set];
    return gfx.colortable[color * u32(gfx.pens_per_color) + 1];
}

// --- Combat School ------------------------------------------------------------------------------

constexpr u32 bank_select = 0x0410;
constexpr u32 combasc_cell = 12 * 32 + 15;  // under (120, 100)

enum class Tile { clear, category_0, category_1 };

// A tile of circuit c's layer at the cell, pen 1 throughout unless clear, in colour 17 (circuit
// 1's 17 + 64).
void combasc_tile(BoardRig& board, int circuit, Tile tile) {
    board.write(bank_select, u8(circuit << 6));
    const u32 code = tile == Tile::clear ? 0x20 : 0x10;
    board.write(0x2000 + combasc_cell, tile == Tile::category_1 ? 0x41 : 0x01);
    board.write(0x2000 + 0x400 + combasc_cell, u8(code));
}

// A 1 x 1 sprite of tile 0x44 at (120, 100) in the circuit's list, buffered by its register 3:
// colour 2 for circuit 0, 64 + 3 for circuit 1.
void combasc_sprite(BoardRig& board, int circuit, u32 entry = 0, u8 code_byte = 0x11) {
    board.write(bank_select, u8(circuit << 6));
    const u8 color = circuit ? 0x30 : 0x20;
    board.write_bytes(0x3000 + 5 * entry, {code_byte, color, 100, 120, 0x06});
    board.write(0x0003, 0x08);
}

TEST(K007121Priorities, CombatSchoolsSpritesHideByTheirMasksBehindEachPass) {
    enum Top { layer_0, layer_1, sprite_0, sprite_1 };
    struct Case {
        const char* what;
        bool flag;  // bank select bit 5
        Tile tile_0, tile_1;
        bool with_sprite_0, with_sprite_1;
        Top top;
    };
    // Flag clear: circuit 1's layer opaque at 4 (category 0) or 8, circuit 0's over it adding 1
    // or 2. Flag set: circuit 0's opaque at 1 or 2, circuit 1's over it adding 8 for category 0
    // and 4 for category 1 (the other way round). Circuit
    // 1's sprites hide behind 8 to 11, circuit 0's behind 2, 6, 10 and 14; circuit 1's are drawn
    // first, and the later sprites draw nowhere that an earlier one did.
    const Case cases[] = {
        {"4", false, Tile::clear, Tile::category_0, false, true, sprite_1},
        {"8", false, Tile::clear, Tile::category_1, false, true, layer_1},
        {"9", false, Tile::category_0, Tile::category_1, false, true, layer_0},
        {"5", false, Tile::category_0, Tile::category_0, false, true, sprite_1},
        {"6", false, Tile::category_1, Tile::category_0, true, false, layer_0},
        {"5, circuit 0's", false, Tile::category_0, Tile::category_0, true, false, sprite_0},
        {"8, circuit 0's", false, Tile::clear, Tile::category_1, true, false, sprite_0},
        {"10, circuit 0's", false, Tile::category_1, Tile::category_1, true, false, layer_0},
        {"both sprites", false, Tile::clear, Tile::category_0, true, true, sprite_1},
        {"set: 5", true, Tile::category_0, Tile::category_1, false, true, sprite_1},
        {"set: 10", true, Tile::category_1, Tile::category_0, true, false, layer_1},
        {"set: 2", true, Tile::category_1, Tile::clear, true, false, layer_0},
        {"set: 1", true, Tile::category_0, Tile::clear, true, false, sprite_0},
        {"set: 9", true, Tile::category_0, Tile::category_0, false, true, layer_1},
        {"set: 6, circuit 1's", true, Tile::category_1, Tile::category_1, false, true, sprite_1},
        {"set: 6, circuit 0's", true, Tile::category_1, Tile::category_1, true, false, layer_1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("combasc", graphics_of(0x00));
        for (const int set : {0, 1}) {
            fill_element(set, 0x10, 1);
            fill_element(set, 0x44, 1);
        }
        combasc_tile(board, 0, c.tile_0);
        combasc_tile(board, 1, c.tile_1);
        if (c.with_sprite_0) combasc_sprite(board, 0);
        if (c.with_sprite_1) combasc_sprite(board, 1);
        board.write(bank_select, c.flag ? 0x20 : 0x00);
        board.draw();
        const u32 colors[] = {shown(0, 17), shown(1, 17 + 64), shown(0, 2), shown(1, 64 + 3)};
        EXPECT_EQ(board.color_at(120, 100), colors[c.top]);
    }
}

// Walked from its last entry with the mask, a circuit's list puts the later of two sprites at one
// place on top, whichever tile each shows.
TEST(K007121Priorities, CombatSchoolsLaterSpriteLiesOnTop) {
    for (const bool swapped : {false, true}) {
        BoardRig board("combasc", graphics_of(0x00));
        fill_element(0, 0x44, 1);
        fill_element(0, 0x48, 2);
        combasc_sprite(board, 0, 0, swapped ? 0x12 : 0x11);
        combasc_sprite(board, 0, 1, swapped ? 0x11 : 0x12);
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[0];
        EXPECT_EQ(board.color_at(120, 100), gfx.colortable[2 * 16 + (swapped ? 1 : 2)]) << swapped;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// --- The fixed orders ---------------------------------------------------------------------------

// What the program writes, and the element that shows on top at the probed pixel.
struct Stack {
    const char* game;
    const char* what;
    std::vector<std::pair<u32, u8>> writes;
    int set;
    u32 color;
    int x = 120, y = 100;
};

// A tile at a cell of a layer: its attribute (colour 17, or with `code` 0x20 clear), and its code
// 0x400 bytes on.
std::vector<std::pair<u32, u8>> tile_at(u32 layer, u32 cell, u8 code = 0x10) {
    return {{layer + cell, 0x01}, {layer + 0x400 + cell, code}};
}

// A 1 x 1 sprite of tile 0x44 in colour `color`, at y 100 and x `x` (with bit 8 from `x_high`).
std::vector<std::pair<u32, u8>> sprite_at(u32 list, u8 color, u8 x, bool x_high = false) {
    return {{list, 0x11},
            {list + 1, u8(color << 4)},
            {list + 2, 100},
            {list + 3, x},
            {list + 4, u8(0x06 | x_high)}};
}

std::vector<std::pair<u32, u8>> operator+(std::vector<std::pair<u32, u8>> a,
                                          const std::vector<std::pair<u32, u8>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(K007121Priorities, EachBoardLaysItsLayersAndSpritesInItsOrder) {
    // Contra: the playfields from x 40, scrolled 40 to the right; column 10, row 12 lies under
    // (120, 100). Register 3 of each chip buffers its list.
    const auto contra_fg = tile_at(0x2000, 394), contra_bg = tile_at(0x4000, 394);
    const auto contra_sprite_0 =
        sprite_at(0x3000, 2, 80) + std::vector<std::pair<u32, u8>>{{0x0003, 0x08}};
    const auto contra_sprite_1 =
        sprite_at(0x5000, 3, 80) + std::vector<std::pair<u32, u8>>{{0x0063, 0x08}};
    // Haunted Castle: column 15, row 12; graphics bank bit 2 puts playfield 1 under the sprites.
    const auto hcastle_pf1 = tile_at(0x2000, 399), hcastle_pf2 = tile_at(0x4000, 399);
    const auto hcastle_sprite_0 =
        sprite_at(0x3000, 2, 120) + std::vector<std::pair<u32, u8>>{{0x0003, 0x08}};
    const auto hcastle_sprite_1 =
        sprite_at(0x5000, 3, 120) + std::vector<std::pair<u32, u8>>{{0x0203, 0x08}};
    const std::vector<std::pair<u32, u8>> bank_4 = {{0x0418, 0x04}};
    const Stack stacks[] = {
        {"contra", "chip 1's sprites over chip 0's",
         contra_bg + contra_fg + contra_sprite_0 + contra_sprite_1, 1, 3},
        {"contra", "the sprites over the foreground", contra_bg + contra_fg + contra_sprite_0, 0,
         2},
        {"contra", "the foreground over the background", contra_bg + contra_fg, 0, 17},
        {"contra", "the background", contra_bg + tile_at(0x2000, 394, 0x20), 1, 17},
        // A sprite 24 pixels left of the playfield, under the text strip.
        {"contra", "the text over the sprites",
         tile_at(0x2800, 12 * 32 + 2) + sprite_at(0x3000, 2, 0xe8, true) +
             std::vector<std::pair<u32, u8>>{{0x0003, 0x08}},
         0, 17, 16},
        {"hcastle", "playfield 1 over the sprites", hcastle_pf2 + hcastle_pf1 + hcastle_sprite_0, 0,
         17},
        {"hcastle", "the sprites over playfield 1",
         hcastle_pf2 + hcastle_pf1 + hcastle_sprite_0 + bank_4, 0, 2},
        {"hcastle", "chip 1's sprites over chip 0's",
         hcastle_pf2 + hcastle_pf1 + hcastle_sprite_0 + hcastle_sprite_1 + bank_4, 1, 3},
        {"hcastle", "the sprites over playfield 2",
         hcastle_pf2 + tile_at(0x2000, 399, 0x20) + hcastle_sprite_0, 0, 2},
        {"hcastle", "playfield 2", hcastle_pf2 + tile_at(0x2000, 399, 0x20), 1, 17},
        // The single-chip boards: the sprites over the playfield, the strip over the sprites.
        {"mx5000", "the sprites over the playfield",
         tile_at(0x2000, 394) + sprite_at(0x3000, 2, 80), 0, 2},
        {"mx5000", "the strip over the sprites",
         tile_at(0x2800, 12 * 32 + 2) + sprite_at(0x3000, 2, 0xe8, true), 0, 17, 16},
        {"labyrunr", "the sprites over the playfield",
         tile_at(0x3000, 394) + sprite_at(0x2000, 2, 80), 0, 2},
        {"labyrunr", "the strip over the sprites",
         tile_at(0x3800, 12 * 32 + 2) + sprite_at(0x2000, 2, 0xe8, true), 0, 17, 16},
    };
    for (const Stack& s : stacks) {
        SCOPED_TRACE(std::string(s.game) + ": " + s.what);
        BoardRig board(s.game, graphics_of(0x00));
        for (int set = 0; set < 2 && Machine->gfx[set]; ++set) {
            fill_element(set, 0x10, 1);
            fill_element(set, 0x44, 1);
        }
        for (const auto& [address, data] : s.writes) board.write(address, data);
        board.draw();
        ASSERT_NE(shown(s.set, s.color), 0u);
        EXPECT_EQ(board.color_at(s.x, s.y), shown(s.set, s.color));
    }
}

}  // namespace
}  // namespace vesk
