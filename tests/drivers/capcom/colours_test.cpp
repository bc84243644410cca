// The colours of Capcom's boards: each PROM's resistor weights and lookup tables, and each palette
// RAM's layout, written as the program would, against the colours worked out by hand.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Patterned ROMs, but with these bytes of the colour PROMs.
RomFiller proms_with(std::map<u32, u8> bytes) {
    return [bytes](const RomFile& file, std::span<u8> rom) {
        patterned_rom(file, rom);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (const auto& [offset, value] : bytes) {
            if (offset >= file.entry->offset && offset - file.entry->offset < rom.size())
                rom[offset - file.entry->offset] = value;
        }
    };
}

// A 4-bit value through the weights 0x0e, 0x1f, 0x43 and 0x8f: 1 gives 14, 2 gives 31 and 12
// gives 0x43 + 0x8f = 210.
TEST(CapcomColours, EachPromColourTakesItsResistorWeights) {
    struct Case {
        const char* game;
        std::map<u32, u8> proms;
        u32 colour;
        Rgb expected;
    };
    const Case cases[] = {
        // Red, green and blue in three stretches of 256.
        {"gunsmoke", {{5, 0x01}, {256 + 5, 0x02}, {512 + 5, 0x0c}}, 5, {14, 31, 210}},
        {"commando", {{7, 0x0f}, {256 + 7, 0x00}, {512 + 7, 0x08}}, 7, {255, 0, 0x8f}},
        // Son Son: red in the low nibble of byte 32 + i, green and blue in byte i.
        {"sonson", {{5, 0x2c}, {32 + 5, 0x01}}, 5, {14, 31, 210}},
        // Higemaru: one byte, red bits 0-2 and green 3-5 weighted 0x21, 0x47, 0x97, blue bits 6-7
        // weighted 0x47, 0x97.
        {"higemaru", {{5, 0x99}}, 5, {0x21, 0x21 + 0x47, 0x97}},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game, proms_with(test.proms));
        EXPECT_EQ(palette_get_color(test.colour), test.expected) << test.game;
    }
}

// Gun.Smoke's lookups: characters byte 768 + i plus 0x40; the background byte 1024 + i plus 16
// times (byte 1280 + i) & 3; sprites byte 1536 + i plus 16 times (byte 1792 + i) & 7, plus 0x80.
// 1943's: the same for its characters and sprites (from 2048), but entry 0 of every background 1
// colour code is colour 0.
TEST(CapcomColours, EachLookupPromPicksItsColour) {
    struct Case {
        const char* game;
        std::map<u32, u8> proms;
        int set;
        u32 entry;  // in the set's colour table
        u32 colour;
    };
    const Case cases[] = {
        {"gunsmoke", {{768 + 9, 0x07}}, 0, 9, 0x47},
        {"gunsmoke", {{1024 + 0x31, 0x09}, {1280 + 0x31, 0x06}}, 1, 0x31, 0x29},
        {"gunsmoke", {{1536 + 0x25, 0x03}, {1792 + 0x25, 0x0d}}, 2, 0x25, 0x80 + 0x50 + 3},
        {"1943", {{768 + 9, 0x07}}, 0, 9, 0x47},
        {"1943", {{1024 + 0x31, 0x09}, {1280 + 0x31, 0x02}}, 1, 0x31, 0x29},
        {"1943", {{1024 + 0x30, 0x09}, {1280 + 0x30, 0x02}}, 1, 0x30, 0x00},
        {"1943", {{1536 + 0x31, 0x09}, {1792 + 0x31, 0x01}}, 2, 0x31, 0x19},
        {"1943", {{2048 + 0x25, 0x03}, {2304 + 0x25, 0x05}}, 3, 0x25, 0x80 + 0x50 + 3},
        // Vulgus: characters 768 + i plus 32, sprites 1024 + i plus 16, the background 1280 + i.
        {"vulgus", {{768 + 9, 0x07}}, 0, 9, 32 + 7},
        {"vulgus", {{1024 + 0x25, 0x03}}, 2, 0x25, 16 + 3},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game, proms_with(test.proms));
        const GraphicsElement& gfx = *Machine->gfx[test.set];
        EXPECT_EQ(gfx.colortable[test.entry], Machine->pens[test.colour])
            << test.game << " set " << test.set << " entry " << test.entry;
    }
}

// Red 1, green 2 and blue 3 in colour 5, and red 14, green 13 and blue 11 in colour 6 (every bit
// of each gun), each 4-bit value times 17, written in each board's layout.
TEST(CapcomColours, EachPaletteRamHoldsItsColoursInItsOwnLayout) {
    struct Write {
        u32 address;
        u16 data;
        bool word = false;
        bool port = false;
    };
    struct Case {
        const char* game;
        std::vector<Write> writes;
        u32 colour;
        Rgb expected;
    };
    constexpr Rgb low{17, 34, 51};
    constexpr Rgb high{238, 221, 187};
    const Case cases[] = {
        // Split: red and green in the high half, blue in the low half's high nibble.
        {"gng", {{0x3800 + 5, 0x12}, {0x3900 + 5, 0x30}}, 5, low},
        {"gng", {{0x3800 + 6, 0xed}, {0x3900 + 6, 0xb0}}, 6, high},
        {"lwings", {{0xf000 + 5, 0x12}, {0xf400 + 5, 0x30}}, 5, low},
        {"lwings", {{0xf000 + 6, 0xed}, {0xf400 + 6, 0xb0}}, 6, high},
        // Big-endian pairs of the same.
        {"srumbler", {{0x7000 + 10, 0x12}, {0x7000 + 11, 0x30}}, 5, low},
        {"srumbler", {{0x7000 + 12, 0xed}, {0x7000 + 13, 0xb0}}, 6, high},
        // Split xxxxBBBBRRRRGGGG: red and green in the low half, blue in the high.
        {"sidearms", {{0xc000 + 5, 0x12}, {0xc400 + 5, 0x03}}, 5, low},
        {"sidearms", {{0xc000 + 6, 0xed}, {0xc400 + 6, 0x0b}}, 6, high},
        {"blktiger", {{0xd800 + 5, 0x12}, {0xdc00 + 5, 0x03}}, 5, low},
        {"blktiger", {{0xd800 + 6, 0xed}, {0xdc00 + 6, 0x0b}}, 6, high},
        // Words xxxxRRRRGGGGBBBB.
        {"tigeroad", {{0xff8200 + 10, 0x0123, true}}, 5, low},
        {"tigeroad", {{0xff8200 + 12, 0x0edb, true}}, 6, high},
        {"sf1", {{0xb00000 + 10, 0x0123, true}}, 5, low},
        {"sf1", {{0xb00000 + 12, 0x0edb, true}}, 6, high},
        // Little-endian pairs: Mitchell's green and blue in the even byte, red in the odd;
        // Capcom Baseball's red and green in the even byte, blue in the odd (window bank 1).
        {"pang", {{0xc000 + 10, 0x23}, {0xc000 + 11, 0x01}}, 5, low},
        {"pang", {{0xc000 + 12, 0xdb}, {0xc000 + 13, 0x0e}}, 6, high},
        {"cbasebal", {{0x00, 0x40, false, true}, {0xc000 + 10, 0x12}, {0xc000 + 11, 0x03}}, 5, low},
        {"cbasebal",
         {{0x00, 0x40, false, true}, {0xc000 + 12, 0xed}, {0xc000 + 13, 0x0b}},
         6,
         high},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game);
        for (const Write& write : test.writes) {
            if (write.port) {
                board.out(write.address, u8(write.data));
            } else if (write.word) {
                board.write<u16>(write.address, write.data);
            } else {
                board.write(write.address, u8(write.data));
            }
        }
        EXPECT_EQ(palette_get_color(test.colour), test.expected)
            << test.game << ", colour " << test.colour;
    }
}

}  // namespace
}  // namespace vesk
