#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"
#include "ui/ui.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Solid sprites of pen 3, which the lookup PROM gives colour 140 in colour code 0: no tile of the
// background has that colour.
RomFiller solid_sprites() {
    return patterned_rom_with({{"gfx2.bin", std::vector<u8>(0x2000, 0xff)}});
}

struct Placement {
    u8 y;
    u8 x;
    Rectangle shown;
};

TEST(Gsword, SmallSpritesArePlacedFromTheirBytesAndHiddenByY0xf1) {
    for (const Placement& placement : {
             Placement{100, 56, {0, 15, 141, 156}},
             Placement{100, 55, {0, 255, 141, 156}},  // column 0 at 255, the rest at 0-14
             Placement{0xf1, 56, {256, -1, 240, -1}},
         }) {
        BoardRig board("gsword", solid_sprites());
        for (u32 o = 0; o < 0x80; o += 2) board.write(0xa780 + o, 0xf1);
        board.write(0xa780, placement.y);
        board.write(0xa781, placement.x);
        board.draw();
        EXPECT_EQ(board.extent_of(140), placement.shown);
    }
}

constexpr u8 sprite_lookup[16] = {0, 2, 5, 140, 73, 221, 183, 6, 213, 122, 133, 141, 39, 26, 3, 15};

// Great Swordsman: red 33, 71, 151 from the high PROM's bits 0-2; green 33 from its bit 3, then
// 71 and 151 from the low PROM's bits 0-1; blue 71 and 151 from its bits 2-3. Joshi Volleyball:
// a PROM a gun, weighted 14, 31, 67, 143. Tiles' entries are the identity; sprite entry i picks
// from the 16 colours of the lookup by the lookup PROM's byte.
TEST(GswordProbe, ColoursAndLookupsComeFromThePromsFromTheStart) {
    for (const char* game : {"gsword", "josvolly"}) {
        BoardRig board(game);
        const bool josvolly = std::string_view(game) == "josvolly";
        const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
        const auto nibble = [](u8 v) {
            return u8(14 * bit(v, 0) + 31 * bit(v, 1) + 67 * bit(v, 2) + 143 * bit(v, 3));
        };
        for (u32 i : {0u, 1u, 0x5au, 0xa7u, 255u}) {
            const u8 low = prom[i], high = prom[256 + i];
            const Rgb expected =
                josvolly ? Rgb{nibble(prom[i]), nibble(prom[256 + i]), nibble(prom[512 + i])}
                         : Rgb{u8(33 * bit(high, 0) + 71 * bit(high, 1) + 151 * bit(high, 2)),
                               u8(33 * bit(high, 3) + 71 * bit(low, 0) + 151 * bit(low, 1)),
                               u8(71 * bit(low, 2) + 151 * bit(low, 3))};
            EXPECT_EQ(palette_get_color(i), expected) << game << " " << i;
        }
        const std::span<const u16> table = Machine->lookup_colortable;
        const u32 lookup = josvolly ? 768 : 512;
        for (u32 i : {0u, 3u, 100u, 255u}) {
            EXPECT_EQ(table[i], i) << game << " tile entry " << i;
            EXPECT_EQ(table[256 + i], sprite_lookup[prom[lookup + i] & 15])
                << game << " sprite entry " << i;
        }
    }
}

struct TileCase {
    u8 videoctrl;
    u8 scroll;
    u32 color;
    Rectangle corner;
};

// Tile 32 x 5 + 3 at (24, 40) less the scroll; code 0x200 | 0x45 from bank 2, colour the palette
// bank x 16 + code bits 6-9; the flip turns it over both ways where it stands.
TEST(GswordProbe, TilesTakeTheBanksScrollAndFlip) {
    for (const TileCase& c : {
             TileCase{0x00, 0, 0x09, pixel(24, 40)},
             TileCase{0x20, 16, 0x19, pixel(24, 24)},
             TileCase{0x70, 0, 0x39, pixel(31, 47)},
         }) {
        BoardRig board("gsword", graphics_of(0));
        board.write(0xa980, 2);
        board.write(0xaa80, c.videoctrl);
        board.write(0xab00, c.scroll);
        board.write(0xb000 + 32 * 5 + 3, 0x45);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x245, .color = c.color}), c.corner)
            << "videoctrl " << int(c.videoctrl) << " scroll " << int(c.scroll);
    }
}

// Blank graphics, and lookup PROM bytes that differ between the colour codes 16 apart that a
// colour cut to four bits would take for one another.
RomFiller blank_graphics_and_lookups() {
    return [](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0)(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            const u32 offset = file.entry->offset + i;
            if (offset >= 512) bytes[i] = u8(offset ^ offset >> 5);
        }
    };
}

struct SpriteCase {
    u8 tile;
    u8 attr;
    bool flipped;
    Rectangle corner;
    u8 colour = 0x03;
};

// x byte 100 puts a sprite at 44; y byte 100 at 141 (16 x 16) or 125 (32 x 32). Attribute bit 1
// flips x and bit 0 y, each the other way on a flipped screen, which does not move the sprite. The
// colour is byte 1's bits 0-5.
TEST(GswordProbe, SpritesFlipByTheirAttributeAndTheScreen) {
    for (const SpriteCase& c : {
             SpriteCase{0x05, 0x01, false, pixel(44, 156)},
             SpriteCase{0x05, 0x01, true, pixel(59, 141)},
             SpriteCase{0x85, 0x02, false, pixel(75, 125)},
             SpriteCase{0x85, 0x02, true, pixel(44, 156)},
             SpriteCase{0x05, 0x00, false, pixel(44, 141), 0x2b},
             SpriteCase{0x85, 0x00, false, pixel(44, 125), 0x3d},
         }) {
        BoardRig board("gsword", blank_graphics_and_lookups());
        for (u32 o = 0; o < 0x80; o += 2) board.write(0xa780 + o, 0xf1);
        board.write(0xaa80, c.flipped ? 0x10 : 0x00);
        board.write_bytes(0xa380, {c.tile, c.colour});
        board.write_bytes(0xa780, {100, 100});
        board.write(0xab80, c.attr);
        EXPECT_EQ(
            corner_of({.set = c.tile < 128 ? 1 : 2, .code = c.tile & 0x7fu, .color = c.colour}),
            c.corner)
            << int(c.tile) << " flipped " << c.flipped;
    }
}

// Bits other than the bank and the flip (0x8f) pop up the value.
TEST(GswordProbe, VideoControlBitsOutsideTheBankAndFlipPopUp) {
    BoardRig board("gsword");
    const std::string before(ui_last_popup());
    board.write(0xaa80, 0x70);
    EXPECT_EQ(ui_last_popup(), before);
    board.write(0xaa80, 0x01);
    EXPECT_EQ(ui_last_popup(), "videoctrl 01");
}

// The sub CPU reads an AY-8910's address port as the last address written there plus one.
TEST(GswordProbe, AddressPortsReadBackTheAddressPlusOne) {
    BoardRig board("gsword");
    for (const auto& [port, written, read] :
         {std::tuple{0x60u, u8(0x0e), u8(0x0f)}, std::tuple{0x80u, u8(0xff), u8(0x00)}}) {
        board.out(port, written, 1);
        EXPECT_EQ(board.in(port, 1), read) << port;
    }
}

}  // namespace
}  // namespace vesk
