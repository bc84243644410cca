// Video System's boards against the values their descriptions give: which byte of a colour pair
// is the high one on each board, which page the Pipe Dream bank register opens, where a layer's
// tile lands, which of two overlapping chip sprites is in front, and how the Tail to Nose road's
// character RAM words become pixels.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "audio/mixer.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/rom_module.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/orientation.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 gun5(u32 v) { return u8(v << 3 | v >> 2); }

// xRRRRRGGGGGBBBBB with red 1, green 2, blue 3 is the word 0x0443, put at colour 5's pair.
TEST(VsystemProbe, EachBoardsColourPairPutsItsHighByteWhereItsMapSays) {
    struct Case {
        const char* game;
        int cpu;
        u8 control;  // written to the video CPU's control port first, 0xff for none
        u32 address;
        std::array<u8, 2> pair;  // at the even address, then the odd
        u32 color;
    };
    const Case cases[] = {
        // The 8x4-tile video: the low byte at the even address, a page of 0x400 colours.
        {"fromance", 1, 0xff, 0xc800 + 10, {0x43, 0x04}, 5},
        {"fromance", 1, 0x40, 0xc800 + 10, {0x43, 0x04}, 0x400 + 5},
        {"nekkyoku", 1, 0xff, 0xf800 + 10, {0x43, 0x04}, 5},
        // Pipe Dream's palette RAM: low byte first.
        {"pipedrm", 0, 0xff, 0xc000 + 10, {0x43, 0x04}, 5},
        // Ojanko: the even byte is the high one.
        {"ojankohs", 0, 0xff, 0xb800 + 10, {0x04, 0x43}, 5},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        if (c.control != 0xff) board.out(0x21, c.control, c.cpu);
        board.write(c.address, c.pair[0], c.cpu);
        board.write(c.address + 1, c.pair[1], c.cpu);
        EXPECT_EQ(palette_get_color(c.color), (Rgb{gun5(1), gun5(2), gun5(3)}))
            << c.game << " " << std::hex << c.address;
    }
}

// Pipe Dream's bank register: data bit 3 set opens layer B's page at 0xd000, clear layer A's.
// A tile's three planes lie 0x1000 apart: colour, code high byte, code low byte. Cell (20, 10) of
// 8x4 tiles is at (160, 40) with the scrolls at 0.
TEST(VsystemProbe, PipeDreamsBankBit3OpensLayerBsPage) {
    struct Case {
        u8 bank;
        int set;
    };
    for (const Case c : {Case{0x08, 1}, Case{0x00, 0}}) {
        BoardRig board("pipedrm", graphics_of(0xff));
        board.out(0x21, c.bank);
        constexpr u32 cell = 10 * 64 + 20;
        board.write(0xd000 + cell, u8(3));
        board.write(0xe000 + cell, u8(0));
        board.write(0xf000 + cell, u8(5));
        EXPECT_EQ(corner_of({.set = c.set, .code = 5, .color = 3}), pixel(160, 40))
            << "bank " << int(c.bank);
        EXPECT_EQ(corner_of({.set = 1 - c.set, .code = 5, .color = 3}), nowhere)
            << "bank " << int(c.bank);
    }
}

// Power Spikes' chip: entries 126 and 125 at one place. Entry 126 is drawn first and stays in
// front, whichever colour each has.
TEST(VsystemProbe, AHigherNumberedChipSpriteIsInFront) {
    struct Case {
        u16 color_126, color_125;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}}) {
        BoardRig board("pspikes", graphics_of(0xff));
        constexpr u32 table = 0xffc000, lookup = 0x200000;
        board.write<u16>(lookup, 0x100);
        board.write<u16>(table + 2 * 0x1fe, 125);
        for (const auto& [entry, color] : {std::pair{126u, c.color_126}, {125u, c.color_125}}) {
            const u32 at = table + 2 * 4 * entry;
            board.write<u16>(at, 16);
            board.write<u16>(at + 2, 32);
            board.write<u16>(at + 4, u16(0x80 | color));
            board.write<u16>(at + 6, 0);
        }
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = c.color_126}), pixel(32, 16))
            << c.color_126;
        EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = c.color_125}), nowhere)
            << c.color_125;
    }
}

// The road's characters: 16 x 16, four bits a pixel, a row 64 bits, the bit offsets 8, 12, 0, 4,
// 24, 28, 16, 20 ... as they stand over the words held low byte first. So the first row's words
// 0x1234 and 0x5678 give pens 1, 2, 3, 4, 5, 6, 7, 8; the row's third and fourth words the
// pixels 8-15.
TEST(VsystemProbe, TailToNosesCharacterWordsGiveTheirPixelsInOrder) {
    BoardRig board("tail2nos");
    const std::array<u16, 4> row{0x1234, 0x5678, 0x9abc, 0xdef0};
    for (u32 i = 0; i < row.size(); ++i) board.write<u16>(0x400000 + 2 * i, row[i]);
    board.draw();
    const GraphicsElement* const gfx = Machine->gfx[2];
    ASSERT_NE(gfx, nullptr);
    const std::span<u8> pixels = gfx->pixels_of(0);
    ASSERT_GE(pixels.size(), 16u);
    std::vector<int> drawn, expected;
    for (int x = 0; x < 16; ++x) {
        // The screen is turned a quarter: each element is kept with its rows and columns swapped.
        const bool swapped = Machine->orientation & ORIENT_SWAP_XY;
        drawn.push_back(pixels[swapped ? size_t(x) * size_t(gfx->row_stride) : size_t(x)]);
        expected.push_back((x + 1) & 15);
    }
    EXPECT_EQ(drawn, expected);
}

// Every row of input port n held at that value's bits, and the bits the port's rows cover.
void set_port(int n, u16 value) {
    int number = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++number;
        } else if (number == n) {
            row->default_value = value & row->mask;
        }
    }
    input_port_vblank_start();
}

u16 port_mask(int n) {
    int number = -1;
    u16 mask = 0;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++number;
        } else if (number == n) {
            mask = u16(mask | row->mask);
        }
    }
    return mask;
}

u16 port_value(int n) { return u16((n + 1) * 0x0123 ^ 0xa5c3); }

// Each port of each board set to a value of its own, read where the board's map reads it: the
// 68000 boards a word at an address, the Z80 boards a byte at an address or a port. Rabbit Punch
// reads each player's port ORed with the coins'.
TEST(VsystemProbe, EachPortIsReadWhereItsMapSays) {
    enum Access { word, byte, io };
    struct Case {
        const char* game;
        Access access;
        u32 address;
        std::vector<int> ports;
    };
    const Case cases[] = {
        {"pspikes", word, 0xfff000, {0}},  {"pspikes", word, 0xfff002, {1}},
        {"pspikes", word, 0xfff004, {2}},  {"karatblz", word, 0xff000, {0}},
        {"karatblz", word, 0xff002, {1}},  {"karatblz", word, 0xff004, {2}},
        {"karatblz", word, 0xff006, {3}},  {"karatblz", word, 0xff008, {4}},
        {"spinlbrk", word, 0xfff000, {0}}, {"spinlbrk", word, 0xfff002, {1}},
        {"spinlbrk", word, 0xfff004, {2}}, {"turbofrc", word, 0xff000, {0}},
        {"turbofrc", word, 0xff002, {1}},  {"turbofrc", word, 0xff004, {2}},
        {"turbofrc", word, 0xff008, {3}},  {"aerofgtb", word, 0x0fe000, {0}},
        {"aerofgtb", word, 0x0fe002, {1}}, {"aerofgtb", word, 0x0fe004, {2}},
        {"aerofgtb", word, 0x0fe008, {3}}, {"aerofgt", word, 0xffffa0, {0}},
        {"aerofgt", word, 0xffffa2, {1}},  {"aerofgt", word, 0xffffa4, {2}},
        {"aerofgt", word, 0xffffa6, {3}},  {"aerofgt", word, 0xffffa8, {4}},
        {"aerofgt", word, 0xffffae, {5}},  {"fromance", byte, 0xe000, {0}},
        {"fromance", byte, 0xe002, {1}},   {"fromance", byte, 0xe004, {3}},
        {"fromance", byte, 0xe005, {2}},   {"nekkyoku", byte, 0xf000, {0}},
        {"nekkyoku", byte, 0xf004, {3}},   {"nekkyoku", byte, 0xf005, {2}},
        {"pipedrm", io, 0x20, {0}},        {"pipedrm", io, 0x21, {1}},
        {"pipedrm", io, 0x22, {2}},        {"pipedrm", io, 0x23, {3}},
        {"pipedrm", io, 0x24, {4}},        {"hatris", io, 0x20, {0}},
        {"hatris", io, 0x24, {4}},         {"rpunch", word, 0xc0018, {0, 2}},
        {"rpunch", word, 0xc001a, {1, 2}}, {"rpunch", word, 0xc001c, {3}},
        {"svolley", word, 0xc001c, {3}},   {"tail2nos", word, 0xfff000, {0}},
        {"tail2nos", word, 0xfff004, {1}}, {"welltris", word, 0xfff000, {1}},
        {"welltris", word, 0xfff002, {2}}, {"welltris", word, 0xfff008, {0}},
        {"welltris", word, 0xfff00a, {5}}, {"welltris", word, 0xfff00c, {6}},
        {"welltris", word, 0xfff00e, {7}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        u16 mask = 0, expected = 0;
        for (const int n : c.ports) {
            set_port(n, port_value(n));
            mask = u16(mask | port_mask(n));
            expected = u16(expected | (port_value(n) & port_mask(n)));
        }
        const u16 read = c.access == word   ? board.read<u16>(c.address)
                         : c.access == byte ? board.read(c.address)
                                            : board.in(c.address);
        if (c.access != word) mask &= 0xff, expected &= 0xff;
        EXPECT_NE(mask, 0) << c.game << " " << std::hex << c.address;
        EXPECT_EQ(read & mask, expected) << c.game << " " << std::hex << c.address;
    }
}

// Rabbit Punch's sprite: x = (word 2 & 0x1ff) + 8, y = 513 - (word 0 & 0x1ff), colour 768 / 16 +
// bits 13-15, + 8 with flag bit 6; bit 12 flips it across, bit 11 upside down; codes 0 and
// 0x600 up are not drawn, nor sprites from the count on.
TEST(VsystemProbe, RabbitPunchsSpritesLandAndFaceAsTheirWordsSay) {
    struct Case {
        u16 attributes;
        u16 flags;
        u16 count;
        u32 code, color;
        Rectangle corner;
    };
    const Case cases[] = {
        {0x2005, 0, 1, 5, 48 + 1, pixel(108, 113)},
        {0x3005, 0, 1, 5, 48 + 1, pixel(108 + 15, 113)},
        {0x2805, 0, 1, 5, 48 + 1, pixel(108, 113 + 31)},
        {0x2005, 0x40, 1, 5, 48 + 9, pixel(108, 113)},
        {0x2005, 0, 0, 5, 48 + 1, nowhere},
        {0x2600, 0, 1, 0x600, 48 + 1, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("rpunch", graphics_of(0xff));
        board.write<u16>(0x60000, 400);
        board.write<u16>(0x60002, c.attributes);
        board.write<u16>(0x60004, 100);
        board.write<u16>(0xc000c, c.flags);
        board.write<u16>(0xc0010, c.count);
        board.write<u16>(0xc0012, c.count);
        EXPECT_EQ(corner_of({.set = 2, .code = c.code, .color = c.color}), c.corner)
            << std::hex << c.attributes << " " << c.flags;
    }
}

// Rabbit Punch's bitmap: words 1-76 of each 128-word row, the high nibble leftmost, pens from
// 512 + 16 x flag bits 0-3, pen 15 clear. Welltris' pixel RAM: the word at row (y + 8) & 0xff,
// column (x / 2 + 8) & 0xff gives pixel x its high byte and x + 1 its low, from colour 0x500.
TEST(VsystemProbe, TheBitmapsPixelsComeInTheOrderTheirWordsHoldThem) {
    {
        BoardRig board("rpunch", graphics_of(0xff));
        board.write<u16>(0xc000c, 2);
        board.write<u16>(0x40000 + 2 * (10 * 128 + 1), 0x12f3);
        board.draw();
        EXPECT_EQ(board.color_at(0, 10), 512u + 32 + 1);
        EXPECT_EQ(board.color_at(1, 10), 512u + 32 + 2);
        EXPECT_NE(board.color_at(2, 10), 512u + 32 + 15);
        EXPECT_EQ(board.color_at(3, 10), 512u + 32 + 3);
    }
    BoardRig board("welltris", graphics_of(0xff));
    board.write<u16>(0x800000 + 2 * (18 * 256 + 28), 0x1234);
    board.draw();
    EXPECT_EQ(board.color_at(40, 10), 0x512u);
    EXPECT_EQ(board.color_at(41, 10), 0x534u);
}

// Welltris' sprite: sx = x - 8, sy = y - 8; two tiles wide, flipped across, the first code on
// the right, turned.
TEST(VsystemProbe, WelltrisSpritesLandAndFaceAsTheirWordsSay) {
    struct Case {
        u16 size;
        u32 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {0x0080, 0x20, pixel(92, 42)},      {0x0880, 0x20, pixel(92 + 15, 42)},
        {0x8080, 0x20, pixel(92, 42 + 15)}, {0x0980, 0x20, pixel(92 + 16 + 15, 42)},
        {0x0980, 0x21, pixel(92 + 15, 42)}, {0x0000, 0x20, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("welltris", graphics_of(0xff));
        const std::array<u16, 4> entry{50, 100, u16(c.size | 3), 0x20};
        for (u32 i = 0; i < 4; ++i) board.write<u16>(0xffc000 + 2 * i, entry[i]);
        EXPECT_EQ(corner_of({.set = 1, .code = c.code, .color = 3}), c.corner)
            << std::hex << c.size << " " << c.code;
    }
}

// The 8x4-tile layers, 512 x 256 on a screen bitmap of that width: flipped, the layer's pixel
// (x, y) shows at (511 - x, 255 - y) before its scroll, and the tile is turned half round. On the
// Final Romance board the scroll registers give 0 with the ninth bits set and the data at the
// subtrahends (0x1f7, 0xfa upright; 0x159, 0x10 flipped), so cell (20, 10) shows at (160, 40)
// or (351, 215). Ojanko's screen is 512 high and its scroll, flipped, x -224 and y -32: cell
// (5, 3) shows at (40, 12) or (511 - 40 - 224, (255 - 12 + 224) mod 256) = (247, 211).
TEST(VsystemProbe, EachEightByFourLayerLandsAndFacesAsTheFlipSays) {
    struct Case {
        const char* game;
        u8 control;  // Final Romance: the control byte; Ojanko: the flip port's
        std::array<u8, 2> scroll;
        u8 attributes;  // Ojanko's
        int set;
        Rectangle corner;
    };
    const Case cases[] = {
        {"fromance", 0x22, {0xf7, 0xfa}, 0, 0, pixel(160, 40)},
        {"fromance", 0x23, {0x59, 0x10}, 0, 0, pixel(351, 215)},
        {"fromance", 0x08, {0xf7, 0xfa}, 0, 1, pixel(160, 40)},
        {"fromance", 0x09, {0x59, 0x10}, 0, 1, pixel(351, 215)},
        {"ojankohs", 0, {}, 0x60, 0, pixel(40, 12)},
        {"ojankohs", 1, {}, 0x60, 0, pixel(247, 211)},
        {"ojankoy", 0, {}, 0x03, 0, pixel(40, 12)},
        {"ojankoy", 0, {}, 0x43, 0, pixel(47, 12)},
        {"ojankoy", 0, {}, 0x83, 0, pixel(40, 15)},
        {"ojankoy", 1, {}, 0x43, 0, pixel(240, 211)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0xff));
        const std::string_view game = c.game;
        if (game == "fromance") {
            constexpr int video_cpu = 1;
            board.out(0x21, c.control, video_cpu);
            const u32 x_port = c.set == 0 ? 0x24 : 0x22;
            board.out(x_port, c.scroll[0], video_cpu);
            board.out(x_port + 1, c.scroll[1], video_cpu);
            constexpr u32 cell = 10 * 64 + 20;
            board.write(0xd000 + cell, u8(3), video_cpu);
            board.write(0xe000 + cell, u8(0), video_cpu);
            board.write(0xf000 + cell, u8(0x42), video_cpu);
        } else {
            board.out(0x04, c.control);
            constexpr u32 cell = 3 * 64 + 5;
            board.write(0x8000 + cell, u8(0x42));
            if (game == "ojankoy") {
                board.write(0x9000 + cell, u8(0));
                board.write(0xa000 + cell, c.attributes);
            } else {
                board.write(0x9000 + cell, c.attributes);
            }
        }
        EXPECT_EQ(corner_of({.set = c.set, .code = 0x42, .color = 3}), c.corner)
            << c.game << " " << int(c.control) << " " << int(c.attributes);
    }
}

// Final Romance 2, R and 4: palette word n of side s is colour (n & 0xff) + 256 s + 512 (n >> 8),
// in each board's own word format; red 1, green 2, blue 3. A byte write merges into the word.
TEST(VsystemProbe, EachVersusBoardsPaletteWordLandsInItsSidesColour) {
    struct Case {
        const char* game;
        u32 side_1;
        u16 word;
        u8 low_byte;  // written after the word, to the odd address
        Rgb expected;
    };
    const Case cases[] = {
        {"fromanc2", 0xa80000, 0x1046, 0x46, {gun5(1), gun5(2), gun5(3)}},
        {"fromanc2", 0xa80000, 0x1046, 0x4a, {gun5(1), gun5(2), gun5(5)}},
        {"fromancr", 0xa80000, 0x0823, 0x23, {gun5(1), gun5(2), gun5(3)}},
        {"fromanc4", 0xdc0000, 0x0443, 0x45, {gun5(1), gun5(2), gun5(5)}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        constexpr u32 n = 0x105;
        board.write<u16>(c.side_1 + 2 * n, c.word);
        board.write(c.side_1 + 2 * n + 1, c.low_byte);
        EXPECT_EQ(palette_get_color(0x05 + 256 + 512), c.expected) << c.game;
    }
}

// What a loaded state brings back that a write had made: the road's decoded characters, and the
// flip that the tilemaps were told.
TEST(VsystemProbe, ALoadedStateBringsBackTheCharactersAndTheFlip) {
    {
        BoardRig board("tail2nos");
        board.write<u16>(0x400000, 0x1234);
        board.draw();
        const std::vector<u8> saved = state_image_save();
        board.write<u16>(0x400000, 0x5678);
        board.draw();
        const GraphicsElement* const gfx = Machine->gfx[2];
        EXPECT_EQ(gfx->pixels_of(0)[0], 5);
        ASSERT_TRUE(state_image_load(saved));
        board.draw();
        EXPECT_EQ(gfx->pixels_of(0)[0], 1);
    }
    struct Case {
        const char* game;
        int cpu;
        u8 upright, flipped;
        Rectangle corner;  // upright, as the saved run had it
    };
    const Case cases[] = {
        {"fromance", 1, 0x02, 0x03, pixel(151, 34)},
        {"ojankohs", 0, 0, 1, pixel(40, 12)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0xff));
        const bool fromance = std::string_view(c.game) == "fromance";
        const u32 port = fromance ? 0x21 : 0x04;
        board.out(port, c.upright, c.cpu);
        if (fromance) {
            // Cell (20, 10) with the scrolls written 0 upright: 0 - 0x1f7 across and 0 - 0xfa
            // down, which move the layer 0x1f7 right and 0xfa down: (160 + 0x1f7) mod 512 = 151,
            // (40 + 0xfa) mod 256 = 34.
            for (const u32 scroll : {0x24u, 0x25u}) board.out(scroll, 0, c.cpu);
            constexpr u32 cell = 10 * 64 + 20;
            board.write(0xd000 + cell, u8(3), c.cpu);
            board.write(0xe000 + cell, u8(0), c.cpu);
            board.write(0xf000 + cell, u8(0x42), c.cpu);
        } else {
            board.write(0x8000 + 3 * 64 + 5, u8(0x42));
            board.write(0x9000 + 3 * 64 + 5, u8(0x60));
        }
        const std::vector<u8> saved = state_image_save();
        board.out(port, c.flipped, c.cpu);
        ASSERT_NE(corner_of({.set = 0, .code = 0x42, .color = 3}), c.corner) << c.game;
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(corner_of({.set = 0, .code = 0x42, .color = 3}), c.corner) << c.game;
    }
}

// The mahjong key matrices, each row set to a value of its own: Final Romance's select bits 0-4
// AND rows 4-8, none giving 0xff; Ojanko's select names one row, 0x3f all, 0x20 and any other
// value none; the versus boards' select 1, 2, 4, 8 rows 1-4 as words, any other 0xffff.
TEST(VsystemProbe, EachKeyMatrixReadsTheRowsItsSelectNames) {
    enum Access { byte, io, word };
    struct Case {
        const char* game;
        Access access;
        u32 select, keys;
        u8 value;
        std::vector<int> rows;  // none: all ones
    };
    const Case cases[] = {
        {"fromance", byte, 0xe000, 0xe001, 0x01, {4}},
        {"fromance", byte, 0xe000, 0xe001, 0x08, {7}},
        {"fromance", byte, 0xe000, 0xe001, 0x11, {4, 8}},
        {"fromance", byte, 0xe000, 0xe001, 0x00, {}},
        {"nekkyoku", byte, 0xf000, 0xf001, 0x04, {6}},
        {"ojankohs", io, 0x00, 0x01, 0x02, {5}},
        {"ojankohs", io, 0x00, 0x01, 0x10, {8}},
        {"ojankohs", io, 0x00, 0x01, 0x3f, {4, 5, 6, 7, 8}},
        {"ojankohs", io, 0x00, 0x01, 0x20, {}},
        {"ojankohs", io, 0x00, 0x01, 0x03, {}},
        {"ojankoy", io, 0x00, 0x01, 0x08, {7}},
        {"fromanc2", word, 0xd01a00, 0xd01800, 0x01, {1}},
        {"fromanc2", word, 0xd01a00, 0xd01800, 0x08, {4}},
        {"fromanc2", word, 0xd01a00, 0xd01800, 0x03, {}},
        {"fromanc4", word, 0xd00000, 0xd10000, 0x04, {3}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        const int first = c.access == word ? 1 : 4, last = c.access == word ? 4 : 8;
        for (int n = first; n <= last; ++n) set_port(n, port_value(n));
        u16 expected = c.access == word ? 0xffff : 0xff;
        for (const int n : c.rows) expected &= u16(port_value(n) | ~port_mask(n));
        u16 read = 0;
        if (c.access == word) {
            board.write<u16>(c.select, c.value);
            read = board.read<u16>(c.keys);
        } else if (c.access == io) {
            board.out(c.select, c.value);
            read = board.in(c.keys);
        } else {
            board.write(c.select, c.value);
            read = board.read(c.keys);
        }
        EXPECT_EQ(read, expected) << c.game << " " << int(c.value);
    }
}

// A reset in the middle of a run: Final Romance's command latch and key select, Ojanko's key
// select, cleared; Pipe Dream's program bank back to the first; Rabbit Punch's sample window
// back to bank 0, so that bank 1 copies again.
TEST(VsystemProbe, EachResetLeavesWhatItsBoardsDescriptionSays) {
    {
        BoardRig board("fromance");
        set_port(4, 0x00);
        board.write(0xe000, u8(0x01));
        board.write(0xe003, u8(0x42));
        board.run_frames(1);
        ASSERT_EQ(board.read(0xe003), 0xff);
        ASSERT_EQ(board.read(0xe001), 0x00);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.in(0x21, 1), 0x00) << "nothing pending";
        EXPECT_EQ(board.read(0xe001), 0xff) << "no key row selected";
    }
    {
        BoardRig board("ojankohs");
        set_port(4, 0x00);
        board.out(0x00, 0x01);
        ASSERT_EQ(board.in(0x01), 0x00);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.in(0x01), 0xff);
    }
    {
        BoardRig board("pipedrm");
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        board.out(0x21, 0x05);
        ASSERT_EQ(board.read(0xa123), rom[0x10000 + 5 * 0x2000 + 0x123]);
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0xa123), rom[0x10000 + 0x123]);
    }
    {
        BoardRig board("rpunch");
        const auto window = [] { return region_bytes(REGION_TYPE_SOUND1)[0x123]; };
        const auto bank = [](u32 n) {
            return region_bytes(REGION_TYPE_SOUND1)[0x20000 + n * 0x20000 + 0x123];
        };
        constexpr int sound = 1;
        board.write(0xf400, u8(1), sound);
        ASSERT_EQ(window(), bank(1));
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(window(), bank(0));
        board.write(0xf400, u8(1), sound);
        EXPECT_EQ(window(), bank(1));
    }
}

// A chip sprite against layer B: with word 2 bit 4 clear it lies behind the layer's opaque
// pixels where the board draws the layer at priority 1 (Turbo Force), and in front where it draws
// it at 0 (Karate Blazers); with the bit set it is in front on both. Every tile here is opaque.
TEST(VsystemProbe, AChipSpriteLiesBehindLayerBOnlyWhereTheBoardSays) {
    struct Case {
        const char* game;
        u16 in_front;
        bool shown;
    };
    const Case cases[] = {
        {"turbofrc", 0x00, false},
        {"turbofrc", 0x10, true},
        {"karatblz", 0x00, true},
        {"karatblz", 0x10, true},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0x00));
        const bool turbofrc = std::string_view(c.game) == "turbofrc";
        const u32 lookup = turbofrc ? 0xe0000 : 0xa0000, table = 0xfc000;
        board.write<u16>(lookup, 0x100);
        board.write<u16>(table + 2 * 0x1fe, 126);
        const u32 entry = table + 2 * 0x1f8;
        board.write<u16>(entry, 16);
        board.write<u16>(entry + 2, 32);
        board.write<u16>(entry + 4, u16(0x80 | c.in_front | 5));
        board.write<u16>(entry + 6, 0);
        EXPECT_EQ(corner_of({.set = 2, .code = 0x100, .color = 5}),
                  c.shown ? pixel(32, 16) : nowhere)
            << c.game << " " << c.in_front;
    }
}

// The graphics ROMs zero, save for these bytes at the start of the set's region and at the start
// of its second half.
RomFiller layout_bytes(int region, std::vector<u8> first, std::vector<u8> second_half) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region < REGION_TYPE_GFX1 || file.region->region > REGION_TYPE_GFX8)
            return;
        std::ranges::fill(bytes, 0);
        if (file.region->region != region) return;
        // A file of interleaved bytes holds `group` of every `group + skip` of the region.
        const RomLayout& layout = file.entry->layout;
        const u64 stride = u64{layout.group} + layout.skip;
        const auto put = [&](const std::vector<u8>& fill, u64 offset) {
            for (size_t i = 0; i < fill.size(); ++i) {
                const u64 place = offset + i;
                if (place < file.entry->offset) continue;
                const u64 in_file = place - file.entry->offset;
                if (in_file % stride >= layout.group) continue;
                const u64 at = in_file / stride * layout.group + in_file % stride;
                if (at < bytes.size()) bytes[at] = fill[i];
            }
        };
        put(first, 0);
        put(second_half, file.region->length / 2);
    };
}

// Each layout's first row of element 0, pixel by pixel, from bytes that give every pixel a pen of
// its own: the bit offsets as they stand, bit offset b being bit 7 - b % 8 of byte b / 8 and
// plane 0 the pen's high bit.
TEST(VsystemProbe, EachLayoutTakesItsPixelsFromTheBitsItsOffsetsName) {
    struct Case {
        const char* game;
        int set;
        int region;
        std::vector<u8> first, second_half;
        std::vector<int> row;
    };
    const std::vector<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> sixteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    const std::vector<u8> nibbles_low_first{0x21, 0x43, 0x65, 0x87};
    const std::vector<u8> halves_first{0x21, 0x43, 0xa9, 0xcb},
        halves_second{0x65, 0x87, 0xed, 0x0f};
    const Case cases[] = {
        // 4, 0, 12, 8, ...: each byte's low nibble first.
        {"pspikes", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"turbofrc", 1, REGION_TYPE_GFX2, nibbles_low_first, {}, eight},
        {"fromance", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"ojankohs", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"rpunch", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"tail2nos", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"welltris", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        {"fromanc2", 0, REGION_TYPE_GFX1, nibbles_low_first, {}, eight},
        // 8, 12, 0, 4, ...: the second byte of each pair first, high nibble first.
        {"aerofgt", 0, REGION_TYPE_GFX1, {0x34, 0x12, 0x78, 0x56}, {}, eight},
        {"aerofgt",
         2,
         REGION_TYPE_GFX2,
         {0x34, 0x12, 0x78, 0x56, 0xbc, 0x9a, 0xf0, 0xde},
         {},
         sixteen},
        // 4, 0, 12, 8, H + 4, H, H + 12, H + 8, 20, 16, ...
        {"pspikes", 1, REGION_TYPE_GFX2, halves_first, halves_second, sixteen},
        {"karatblz", 3, REGION_TYPE_GFX4, halves_first, halves_second, sixteen},
        {"tail2nos", 1, REGION_TYPE_GFX2, halves_first, halves_second, sixteen},
        {"welltris", 1, REGION_TYPE_GFX2, halves_first, halves_second, sixteen},
        // 12, 8, 4, 0, H + 12, ...
        {"aerofgtb",
         2,
         REGION_TYPE_GFX3,
         {0x43, 0x21, 0xcb, 0xa9},
         {0x87, 0x65, 0x0f, 0xed},
         sixteen},
        // 12, 8, 28, 24, 4, 0, 20, 16, 44, 40, 60, 56, 36, 32, 52, 48
        {"pipedrm",
         2,
         REGION_TYPE_GFX3,
         {0x65, 0x21, 0x87, 0x43, 0xed, 0xa9, 0x0f, 0xcb},
         {},
         sixteen},
        // 12, 8, 4, 0, 28, 24, 20, 16, ...
        {"rpunch",
         2,
         REGION_TYPE_GFX3,
         {0x43, 0x21, 0x87, 0x65, 0xcb, 0xa9, 0x0f, 0xed},
         {},
         sixteen},
        // Eight planes, 8, 0, 24, 16, ...: a byte a pixel, the second of each pair first.
        {"fromancr",
         0,
         REGION_TYPE_GFX1,
         {0x12, 0x81, 0x40, 0x03, 0xfe, 0x7f, 0x10, 0x08},
         {},
         {0x81, 0x12, 0x03, 0x40, 0x7f, 0xfe, 0x08, 0x10}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, layout_bytes(c.region, c.first, c.second_half));
        const GraphicsElement* const gfx = Machine->gfx[c.set];
        ASSERT_NE(gfx, nullptr) << c.game;
        const std::span<u8> pixels = gfx->pixels_of(0);
        ASSERT_FALSE(pixels.empty()) << c.game;
        // A turned screen keeps each element with its rows and columns swapped.
        const bool swapped = Machine->orientation & ORIENT_SWAP_XY;
        std::vector<int> row;
        for (size_t x = 0; x < c.row.size(); ++x)
            row.push_back(pixels[swapped ? x * size_t(gfx->row_stride) : x]);
        EXPECT_EQ(row, c.row) << c.game << " set " << c.set;
    }
}

// Each chip's mixing level as its board gives it: the SSG channels first, then the FM's left
// and right; Rabbit Punch the YM2151's two sides, then the uPD7759; the mahjong boards the FM
// or the AY-8910's three channels, then the MSM5205.
TEST(VsystemProbe, TheChipsMixAtTheirBoardsLevels) {
    struct Case {
        const char* game;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"pspikes", {25, 25, 25, 100, 100}},
        {"aerofgt", {25, 25, 25, 100, 100}},
        {"welltris", {25, 25, 25, 100, 100}},
        {"fromanc2", {50, 50, 50, 75, 75}},
        {"pipedrm", {50, 50, 50, 100, 100}},
        {"hatris", {50, 50, 50, 50, 50}},
        {"tail2nos", {25, 25, 25, 50, 50}},
        {"rpunch", {50, 50, 50}},
        {"fromance", {100, 20}},
        {"nekkyoku", {15, 15, 15, 80}},
        {"ojankohs", {15, 15, 15, 65}},
        {"ojankoy", {15, 15, 15, 65}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        std::vector<int> levels;
        for (int channel = 0; channel < 16; ++channel) {
            if (mixer_get_channel_name(channel))
                levels.push_back(mixer_get_default_channel_level(channel));
        }
        EXPECT_EQ(levels, c.levels) << c.game;
    }
}

// Pipe Dream's sprite: sx = x - 13, or x - 525 past the visible area's right edge; sy = y - 6,
// or y - 518 past its bottom; tiles row by row, code + 1 each, the entry's flips; a zoom step of
// 2 puts the second column 15 pixels on.
TEST(VsystemProbe, PipeDreamsSpritesLandWhereTheirWordsSay) {
    struct Case {
        u16 y, x, size;
        u32 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {50, 100, 0x0080, 0x20, pixel(87, 44)},
        {50, 100, 0x0880, 0x20, pixel(87 + 15, 44)},
        {50, 100, 0x0180, 0x21, pixel(87 + 16, 44)},
        {50, 100, 0x0980, 0x21, pixel(87 + 15, 44)},
        {50, 100 | 2 << 12, 0x0180, 0x21, pixel(87 + 15, 44)},
        {0x1f0, 100, 0x2080, 0x22, pixel(87, 0x1f0 - 518 + 32)},
        {50, 0x1f0, 0x0280, 0x22, pixel(0x1f0 - 525 + 32, 44)},
        {50, 100, 0x0000, 0x20, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("pipedrm", graphics_of(0xff));
        const std::array<u16, 4> words{c.y, c.x, u16(c.size | 3), 0x20};
        for (u32 i = 0; i < 4; ++i) {
            board.write(0xcc00 + 2 * i, u8(words[i]));
            board.write(0xcc00 + 2 * i + 1, u8(words[i] >> 8));
        }
        EXPECT_EQ(corner_of({.set = 2, .code = c.code, .color = 3}), c.corner)
            << std::hex << c.y << " " << c.x << " " << c.size << " " << c.code;
    }
}

// Aero Fighters' list: priorities 0 and 1 are drawn before layer B, 2 and 3 after it; an index
// from 0x2000 on takes its code from the second lookup RAM and the second sprite set. Every tile
// here is opaque.
TEST(VsystemProbe, AeroFightersListSpritesLieAroundLayerBByPriority) {
    struct Case {
        u16 priority;
        u16 index;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, false}, {1, 0, false}, {2, 0, true}, {3, 0, true}, {3, 0x2000, true},
    };
    for (const Case& c : cases) {
        BoardRig board("aerofgt", graphics_of(0x00));
        constexpr u32 table = 0x1d0000;
        board.write<u16>(0x1c0000, 0x123);
        board.write<u16>(0x1c4000, 0x234);
        board.write<u16>(table + 8, 100);
        board.write<u16>(table + 10, 100);
        board.write<u16>(table + 12, u16(c.priority << 12 | 5 << 8));
        board.write<u16>(table + 14, c.index);
        board.write<u16>(table, 1);
        board.write<u16>(table + 2, 0x8000);
        const bool upper = c.index >= 0x2000;
        const Rectangle corner =
            corner_of({.set = 2 + upper, .code = upper ? 0x234u : 0x123u, .color = 5});
        EXPECT_EQ(corner != nowhere, c.shown) << c.priority << " " << c.index;
    }
}

// The 8x8 layers' places: tile (1, 1) at (8, 8) moved by each board's fixed scroll, Karate
// Blazers' layer B by B x - 4, Spinal Breakers' layer A by its line's raster word - 8.
TEST(VsystemProbe, EachTileLayerLandsWhereItsScrollsSay) {
    struct Case {
        const char* game;
        int set;
        u32 tile_word;
        std::vector<std::pair<u32, u16>> registers;
        Rectangle corner;
    };
    const Case cases[] = {
        {"karatblz", 1, 0x82000, {}, pixel(12, 8)},
        {"karatblz", 1, 0x82000, {{0xff00c, 4}}, pixel(8, 8)},
        {"karatblz", 0, 0x80000, {{0xff008, 2}}, pixel(14, 8)},
        {"spinlbrk", 0, 0x80000, {}, pixel(16, 8)},
        {"spinlbrk", 0, 0x80000, {{0xffd000 + 2 * 8, 3}}, pixel(13, 8)},
        {"spinlbrk", 1, 0x82000, {{0xfff002, 2}}, pixel(10, 8)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0xff));
        board.write<u16>(c.tile_word + 2 * 65, 5);
        for (const auto& [address, value] : c.registers) board.write<u16>(address, value);
        EXPECT_EQ(corner_of({.set = c.set, .code = 5, .color = 0}), c.corner)
            << c.game << " " << c.set;
    }
}

// Power Spikes' banks: the tile code bank[bit 12] x 4096 + bits 0-11, bank 0 from bits 4-7 of
// the bank register and bank 1 from bits 0-3; the colour 8 x the colour register's bits 2-4 +
// bits 13-15; the sprites' colour + 16 x its bits 0-1. Tile (1, 1) lies at (8, 8).
TEST(VsystemProbe, PowerSpikesBanksTheCodesAndColoursAsItsRegistersSay) {
    struct Case {
        u16 tile, tile_bank, color_bank;
        u32 code, color;
    };
    const Case cases[] = {
        {0x0005, 0x0000, 0x00, 0x0005, 0}, {0x0005, 0x0020, 0x00, 0x2005, 0},
        {0x1005, 0x0020, 0x00, 0x0005, 0}, {0x1005, 0x0003, 0x00, 0x3005, 0},
        {0xa005, 0x0000, 0x00, 0x0005, 5}, {0xa005, 0x0000, 0x0c, 0x0005, 29},
    };
    for (const Case& c : cases) {
        BoardRig board("pspikes", graphics_of(0xff));
        board.write<u16>(0xff8000 + 2 * 65, c.tile);
        board.write<u16>(0xfff002, c.tile_bank);
        board.write<u16>(0xfff000, c.color_bank);
        const u32 code = c.code % Machine->gfx[0]->element_count;
        EXPECT_EQ(corner_of({.set = 0, .code = code, .color = c.color}), pixel(8, 8))
            << std::hex << c.tile << " " << c.tile_bank << " " << c.color_bank;
    }
    BoardRig board("pspikes", graphics_of(0xff));
    board.write<u16>(0xfff000, 0x02);
    constexpr u32 table = 0xffc000;
    board.write<u16>(0x200000, 0x100);
    board.write<u16>(table + 2 * 0x1fe, 126);
    const std::array<u16, 4> entry{16, 32, 0x81, 0};
    for (u32 i = 0; i < 4; ++i) board.write<u16>(table + 2 * (0x1f8 + i), entry[i]);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x100, .color = 33}), pixel(32, 16));
}

// Rabbit Punch's layers, column by column: cell (2, 1) is word 2 x 64 + 1, at (16, 8). The
// scroll registers take whole words only, nine bits: 0 and 2 the layers' y, 1 and 3 their x.
// Flag bits 10 and 11 put the codes at 0x2000 + bits 0-11, bits 4 and 5 add 8 to the colour.
TEST(VsystemProbe, RabbitPunchsLayersLandWhereTheirWordsAndScrollsSay) {
    struct Case {
        int layer;
        u16 tile;
        u16 flags;
        std::vector<std::pair<u32, u16>> scrolls;  // word offset, value
        bool byte_write;
        u32 code, color;
        Rectangle corner;
    };
    const Case cases[] = {
        {0, 0x2005, 0, {}, false, 5, 1, pixel(16, 8)},
        {0, 0x2005, 0, {{1, 3}}, false, 5, 1, pixel(13, 8)},
        {0, 0x2005, 0, {{1, 0x203}}, false, 5, 1, pixel(13, 8)},
        {0, 0x2005, 0, {{1, 3}}, true, 5, 1, pixel(16, 8)},
        {1, 0x2005, 0, {{2, 2}}, false, 5, 1, pixel(16, 6)},
        {1, 0x2005, 0, {{0, 2}}, false, 5, 1, pixel(16, 8)},
        {0, 0x3005, 0x0410, {}, false, 0x2005, 9, pixel(16, 8)},
        {1, 0x3005, 0x0820, {}, false, 0x2005, 9, pixel(16, 8)},
    };
    for (const Case& c : cases) {
        BoardRig board("rpunch", graphics_of(0xff));
        board.write<u16>(0x80000 + 0x2000 * u32(c.layer) + 2 * (2 * 64 + 1), c.tile);
        board.write<u16>(0xc000c, c.flags);
        for (const auto& [offset, value] : c.scrolls) {
            if (c.byte_write) {
                board.write(0xc0000 + 2 * offset + 1, u8(value));
            } else {
                board.write<u16>(0xc0000 + 2 * offset, value);
            }
        }
        const u32 code = c.code % Machine->gfx[c.layer]->element_count;
        EXPECT_EQ(corner_of({.set = c.layer, .code = code, .color = c.color}), c.corner)
            << c.layer << " " << std::hex << c.tile << " " << c.flags;
    }
}

// The versus boards' status word: port 0's bits 0-3 and 8-9 on Final Romance 2 and R, bits 0-4
// on Final Romance 4, among the flags.
TEST(VsystemProbe, TheVersusBoardsStatusCarriesPortZerosBits) {
    struct Case {
        const char* game;
        u32 address;
        u16 bits;
    };
    for (const Case c : {Case{"fromanc2", 0xd01100, 0x030f}, Case{"fromancr", 0xd01100, 0x030f},
                         Case{"fromanc4", 0xd20000, 0x001f}}) {
        for (const u16 value : {u16(0x0000), u16(0xffff), u16(0x0205), u16(0x010a), u16(0x0013)}) {
            BoardRig board(c.game);
            set_port(0, value);
            const u16 mask = c.bits & port_mask(0);
            EXPECT_EQ(mask, c.bits) << c.game;
            EXPECT_EQ(board.read<u16>(c.address) & mask, value & mask)
                << c.game << " " << std::hex << value;
        }
    }
}

// Tail to Nose's sprite, with the picture on (control bit 4): x = word 1 + 3, y = 1 - word 0
// (0xff50 is y 177), colour 40 + bits 13-15, bit 12 flipping it across and bit 11 upside down;
// with the picture off nothing shows.
TEST(VsystemProbe, TailToNosesSpritesLandAndFaceAsTheirWordsSay) {
    struct Case {
        u16 control, attributes;
        Rectangle corner;
    };
    const Case cases[] = {
        {0x10, 0x2005, pixel(103, 177)},
        {0x10, 0x3005, pixel(103 + 15, 177)},
        {0x10, 0x2805, pixel(103, 177 + 31)},
        {0x00, 0x2005, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("tail2nos", graphics_of(0xff));
        board.write<u16>(0xfff000, c.control);
        const std::array<u16, 3> words{0xff50, 100, c.attributes};
        for (u32 i = 0; i < 3; ++i) board.write<u16>(0xffc000 + 2 * i, words[i]);
        EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 41}), c.corner)
            << std::hex << c.control << " " << c.attributes;
    }
}

}  // namespace
}  // namespace vesk
