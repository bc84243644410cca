// The TC0080VCO's font, pixel by pixel: a row of a character is a word of each chain RAM, the
// pen's high bit in the low byte of the second chain RAM's word, its middle bit in the high byte
// of the first's and its low bit in that word's low byte, the leftmost pixel in each byte's top
// bit. Text tiles show the two codes of a word, the high byte first, the other way round on a
// flipped screen.
#include <gtest/gtest.h>

#include <array>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 vco = 0x400000;  // Syvalion's map
constexpr u32 chain_1 = 0x8000;
constexpr u32 text_codes = 0x0800;
constexpr u32 text_colour = 64;  // of eight pens each

TEST(Tc0080vco, EveryFontRowDrawsThePensItsPlanesGive) {
    struct Row {
        u16 first;   // chain RAM 0
        u16 second;  // chain RAM 1
        std::array<u8, 8> pens;
    };
    constexpr Row rows[] = {
        {0xff00, 0x0000, {2, 2, 2, 2, 2, 2, 2, 2}}, {0x00ff, 0x0000, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0x0000, 0x00ff, {4, 4, 4, 4, 4, 4, 4, 4}}, {0x0000, 0xff00, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0x8001, 0x0040, {2, 4, 0, 0, 0, 0, 0, 1}}, {0x0180, 0x0003, {1, 0, 0, 0, 0, 0, 4, 6}},
    };
    constexpr u32 marker = text_colour * 8 + 7;
    struct Facing {
        const char* name;
        bool screen_flipped;
    };
    for (const auto& [name, screen_flipped] : {Facing{"upright", false}, Facing{"flipped", true}}) {
        SCOPED_TRACE(name);
        BoardRig board("syvalion", graphics_of(0x00));
        const auto word = [&](u32 index, u16 value) { board.write<u16>(vco + 2 * index, value); };
        // Character 0x21: a row of pen 7 that shows where it landed, then the table's rows.
        word(8 * 0x21, 0xffff);
        word(chain_1 + 8 * 0x21, 0x00ff);
        for (u32 r = 0; r < std::size(rows); ++r) {
            word(8 * 0x21 + 1 + r, rows[r].first);
            word(chain_1 + 8 * 0x21 + 1 + r, rows[r].second);
        }
        if (screen_flipped) word(0x10400, 0x0c00);
        // Text tile 2n shows the high byte of word n upright, and the low byte flipped; the
        // other byte holds a character that draws nothing.
        Rectangle found = nowhere;
        for (const u32 tile : {64u * 12 + 8, 64u * 20 + 8, 64u * 40 + 40, 64u * 50 + 50}) {
            word(text_codes + tile / 2, screen_flipped ? 0x0021 : 0x2100);
            board.draw();
            found = board.extent_of(marker);
            if (!found.empty()) break;
            word(text_codes + tile / 2, 0);
        }
        ASSERT_EQ(found.max_x - found.min_x, 7) << "the marker row is one row of 8 pixels";
        ASSERT_EQ(found.max_y, found.min_y);
        for (int r = 0; r < int(std::size(rows)); ++r) {
            const int y = screen_flipped ? found.min_y - 1 - r : found.min_y + 1 + r;
            for (int x = 0; x < 8; ++x) {
                const u8 pen = rows[r].pens[size_t(x)];
                const u32 drawn = board.color_at(found.min_x + (screen_flipped ? 7 - x : x), y);
                if (pen) {
                    EXPECT_EQ(drawn, text_colour * 8 + pen) << "row " << r << ", pixel " << x;
                } else {
                    EXPECT_FALSE(drawn / 8 == text_colour && drawn % 8 != 0)
                        << "row " << r << ", pixel " << x;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
