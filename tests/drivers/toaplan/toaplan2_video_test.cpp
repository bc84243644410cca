// The second video controller's text layer, probed on each board that has one: its characters
// pixel by pixel, from the character RAM of Truxton II and FixEight (a row in four words, a pixel a
// nibble of each word's low byte, the left one in the high nibble), from Batrider's buffer (a row
// in two words, the low byte's nibbles and then the high byte's) and from the ROM of Mahou
// Daisakusen (a row in four bytes); each drawn upright and with the text turned by its line select.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/rom_loader.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

enum class Font { ram, batrider, rom };

struct TextWiring {
    const char* game;
    Font font;
    u32 text;         // the text RAM: 64 columns of 32 rows, a word a tile
    u32 line_select;  // word 0's bit 15 turns the text upright
    u32 line_scroll;  // a word a line
    u32 characters;   // the character RAM, or Batrider's window into its buffer
    u32 code;         // the character that the window's first row begins
};
constexpr TextWiring text_wirings[] = {
    {"truxton2", Font::ram, 0x400000, 0x402000, 0x403000, 0x500000, 1},
    {"fixeight", Font::ram, 0x500000, 0x502000, 0x503000, 0x600000, 1},
    // The window at 0x203400 lands 0x3400 bytes into the buffer: character 0x1a0.
    {"batrider", Font::batrider, 0x200000, 0x203000, 0x203200, 0x203400, 0x1a0},
    {"mahoudai", Font::rom, 0x500000, 0x502000, 0x503000, 0, 1},
};

// The eight pens of a row, and that row as each font holds it.
struct TextRow {
    std::array<u8, 8> pens;
    std::array<u16, 4> ram;       // four words, each pixel pair in a low byte
    std::array<u16, 2> batrider;  // two words, low byte first
    std::array<u8, 4> rom;        // four bytes
};
constexpr TextRow text_rows[] = {
    {{15, 15, 15, 15, 15, 15, 15, 15},
     {0x00ff, 0x00ff, 0x00ff, 0x00ff},
     {0xffff, 0xffff},
     {0xff, 0xff, 0xff, 0xff}},  // the marker row at the top
    {{1, 2, 3, 4, 5, 6, 7, 8},
     {0x0012, 0x0034, 0x0056, 0x0078},
     {0x3412, 0x7856},
     {0x12, 0x34, 0x56, 0x78}},
    {{9, 10, 11, 12, 13, 14, 0, 1},
     {0xff9a, 0xffbc, 0xffde, 0xff01},
     {0xbc9a, 0x01de},
     {0x9a, 0xbc, 0xde, 0x01}},
    {{8, 0, 0, 0, 0, 0, 0, 0},
     {0x0080, 0x0000, 0x0000, 0x0000},
     {0x0080, 0x0000},
     {0x80, 0x00, 0x00, 0x00}},
    {{0, 0, 0, 0, 0, 0, 0, 1},
     {0x0000, 0x0000, 0x0000, 0x0001},
     {0x0000, 0x0100},
     {0x00, 0x00, 0x00, 0x01}},
    {{0, 0, 4, 0, 0, 0, 0, 0},
     {0x0000, 0x0040, 0x0000, 0x0000},
     {0x4000, 0x0000},
     {0x00, 0x40, 0x00, 0x00}},
};
constexpr u32 text_colour = 2;  // of the text's own 64, which start at colour 64
constexpr u32 text_column = 30;
constexpr u32 text_row = 6;

RomFiller rom_font(u32 code) {
    return [code](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX2) return;
        std::ranges::fill(bytes, 0);
        for (u32 r = 0; r < std::size(text_rows); ++r) {
            for (u32 i = 0; i < 4; ++i) bytes[32 * code + 4 * r + i] = text_rows[r].rom[i];
        }
    };
}

void write_font(BoardRig& board, const TextWiring& wiring) {
    for (u32 r = 0; r < std::size(text_rows); ++r) {
        if (wiring.font == Font::ram) {
            for (u32 i = 0; i < 4; ++i) {
                board.write<u16>(wiring.characters + 64 * wiring.code + 8 * r + 2 * i,
                                 text_rows[r].ram[i]);
            }
        } else if (wiring.font == Font::batrider) {
            for (u32 i = 0; i < 2; ++i)
                board.write<u16>(wiring.characters + 4 * r + 2 * i, text_rows[r].batrider[i]);
        }
    }
}

// Upright, with every line scroll at the unflipped offset 468, a character lands at 8 times its
// column and row. Turned, the layer is mirrored in both axes across its 512 x 256 pixels and moved
// by the column scroll of -16, the lines at the flipped offset 42: on the 512 x 512 screen the
// layer's origin goes to 512 - 512 - 0 across and 512 - 256 - 16 down, so pixel (px, py) of column
// c and row r lands at 511 - 8c - px and (240 + 255 - 8r - py) mod 256 = 239 - 8r - py.
TEST(Toaplan2Video, EveryTextRowDrawsThePensItsFontGives) {
    for (const TextWiring& wiring : text_wirings) {
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(std::string(wiring.game) + (turned ? ", turned" : ", upright"));
            BoardRig board(wiring.game,
                           wiring.font == Font::rom ? rom_font(wiring.code) : graphics_of(0x00));
            // Bit 15 set and then clear: a write that changes nothing does nothing.
            board.write<u16>(wiring.line_select, 0x8000);
            if (turned) board.write<u16>(wiring.line_select, 0x0000);
            for (u32 line = 0; line < 0x100; ++line)
                board.write<u16>(wiring.line_scroll + 2 * line, turned ? 42 : 468);
            write_font(board, wiring);
            board.write<u16>(wiring.text + 2 * (64 * text_row + text_column),
                             u16(text_colour << 10 | wiring.code));
            if (wiring.font == Font::batrider) board.write<u16>(0x500080, 0);
            board.draw();

            const u32 base = (64 + text_colour) * 16;
            const int left = turned ? 511 - 8 * int(text_column) - 7 : 8 * int(text_column);
            const int top = turned ? 239 - 8 * int(text_row) - 7 : 8 * int(text_row);
            const Rectangle marker = board.extent_of(base + 15);
            EXPECT_EQ(marker,
                      (Rectangle{left, left + 7, turned ? top + 7 : top, turned ? top + 7 : top}));
            for (int r = 0; r < int(std::size(text_rows)); ++r) {
                const int y = turned ? top + 7 - r : top + r;
                for (int x = 0; x < 8; ++x) {
                    const u8 pen = text_rows[r].pens[size_t(x)];
                    const u32 drawn = board.color_at(turned ? left + 7 - x : left + x, y);
                    if (pen) {
                        EXPECT_EQ(drawn, base + pen) << "row " << r << ", pixel " << x;
                    } else {
                        EXPECT_FALSE(drawn > base && drawn < base + 16)
                            << "row " << r << ", pixel " << x;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
