// The run-length objects as the G1 board wires them (Hydra, and Pit Fighter with its clip from 40):
// an object's hot spot at its place, its runs' pens, facing, half size, and which of two entries of
// one order lies on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The region's first words: two headers (x offset 2, y offset 3, format 0, data at word 8), then
// three rows of four runs of two pixels, pens 1-4 on the first row, 5-8 on the second, 9-12 on the
// third. The region is 16-bit big-endian: the pair's first file holds each word's high byte.
std::vector<u16> object_words() {
    std::vector<u16> words = {2, 3, 0, 8, 2, 3, 0, 8};
    for (u16 row = 0; row < 3; ++row) {
        const u16 pen = u16(4 * row + 1);
        words.push_back(0xfffd);  // 2, stored complemented
        words.push_back(u16((0x10 | (pen + 1)) << 8 | (0x10 | pen)));
        words.push_back(u16((0x10 | (pen + 3)) << 8 | (0x10 | (pen + 2))));
    }
    words.push_back(0);
    return words;
}

RomFiller with_object(const char* high_file, const char* low_file) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const std::string name = file.entry->name ? file.entry->name : "";
        if (name != high_file && name != low_file) return;
        std::ranges::fill(bytes, 0);
        const std::vector<u16> words = object_words();
        for (size_t i = 0; i < words.size() && i < bytes.size(); ++i) {
            bytes[i] = u8(name == high_file ? words[i] >> 8 : words[i]);
        }
    };
}

u32 pen_at(int column, int row) { return u32(4 * row + column / 2 + 1); }

struct Entry {
    u16 code, color, x, y, scale, order;
    bool hflip;
};

void place(BoardRig& board, u32 entry, const Entry& e, int order_word) {
    u16 words[8] = {u16(e.code | (e.hflip ? 0x8000 : 0)),
                    u16(e.color << 4),
                    u16(e.x << 6),
                    u16(e.y << 6),
                    e.scale,
                    0,
                    0,
                    0};
    words[order_word] = e.order;
    for (u32 w = 0; w < 8; ++w) board.write<u16>(0xff0000 + entry * 16 + w * 2, words[w]);
}

struct Board {
    const char* game;
    const char* high_file;
    const char* low_file;
    int left_clip;
    int order_word;
};

const Board boards[] = {
    {"hydra", "hydr1002.bin", "hydr1001.bin", 0, 5},
    {"pitfight", "1002", "1001", 40, 6},
};

TEST(AtariRleProbe, AnObjectShowsItsRunsAroundItsHotSpot) {
    for (const Board& b : boards) {
        for (const bool hflip : {false, true}) {
            SCOPED_TRACE(std::string(b.game) + (hflip ? " flipped" : ""));
            BoardRig board(b.game, with_object(b.high_file, b.low_file));
            place(board, 0, {0, 3, 100, 60, 0x1000, 1, hflip}, b.order_word);
            board.run_frames(1);
            board.draw();
            // The hot spot (2, 3) at (100 + the clip's left, 60); flipped, it is 2 from the right.
            const int left = 100 + b.left_clip - (hflip ? 8 - 2 : 2);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int x = left + (hflip ? 7 - column : column);
                    EXPECT_EQ(board.color_at(x, 57 + row), 0x200 + 3 * 16 + pen_at(column, row))
                        << "column " << column << ", row " << row;
                }
            }
        }
    }
}

// The 8 x 3 object half off each side of the manager's clip (x 0-255 on Hydra, 40-295 on Pit
// Fighter), facing each way: its left edge is its place less the hot spot's 2 (6 flipped), a place
// of 10 bits with the top bit set counting below 0. The four columns inside the clip show there,
// each in its own pen; nothing of the object shows past the clip's far side.
TEST(AtariRleProbe, AnObjectHalfOffASideShowsItsHalfAtThatSide) {
    struct Case {
        const char* what;
        u16 x;
        bool hflip;
        int left;  // the object's left edge, from the clip's left
    };
    const Case cases[] = {
        {"off the left", 0x3fe, false, -4},      // x -2
        {"off the left, flipped", 2, true, -4},  // 2 - 6
        {"off the right", 254, false, 252},
        {"off the right, flipped", 258, true, 252},
    };
    for (const Board& b : boards) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(b.game) + " " + c.what);
            BoardRig board(b.game, with_object(b.high_file, b.low_file));
            place(board, 0, {0, 3, c.x, 60, 0x1000, 1, c.hflip}, b.order_word);
            board.run_frames(1);
            board.draw();
            const int clip_left = b.left_clip, clip_right = b.left_clip + 255;
            int shown = 0;
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int x = clip_left + c.left + (c.hflip ? 7 - column : column);
                    const u32 pen = 0x200 + 3 * 16 + pen_at(column, row);
                    if (x >= clip_left && x <= clip_right) {
                        EXPECT_EQ(board.color_at(x, 57 + row), pen) << column << "," << row;
                        ++shown;
                    }
                }
                // Past the clip's far side, up to the screen's edge, nothing of it.
                const int far_from = c.left < 0 ? clip_right + 1 : 0;
                const int far_to = c.left < 0 ? 335 : clip_left - 1;
                for (int x = far_from; x <= far_to; ++x) {
                    const u32 color = board.color_at(x, 57 + row);
                    EXPECT_FALSE(color > 0x200 + 3 * 16 && color <= 0x200 + 3 * 16 + 12)
                        << "at " << x << ", row " << row;
                }
            }
            EXPECT_EQ(shown, 12);
        }
    }
}

// At half size the 8 x 3 object is 4 x 1: (8 x 0x8000 + 0x7fff) >> 16 and (3 x 0x8000 + 0x7fff)
// >> 16. Its one row samples source row 1.5 (row 1), its pixels source columns 1, 3, 5 and 7;
// its hot spot (1, 1). Of two entries of order 5 the lower-numbered lies on top; order 0 is never
// drawn.
TEST(AtariRleProbe, HalfSizeAndTheOrderOfEntries) {
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, with_object(b.high_file, b.low_file));
        place(board, 3, {0, 2, 100, 60, 0x0800, 5, false}, b.order_word);
        place(board, 4, {1, 6, 101, 60, 0x0800, 5, false}, b.order_word);
        place(board, 5, {0, 9, 130, 60, 0x1000, 0, false}, b.order_word);
        board.run_frames(1);
        board.draw();
        const int left = 100 + b.left_clip - 1;
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(board.color_at(left + column, 59), 0x200 + 2 * 16 + pen_at(2 * column + 1, 1))
                << "entry 3 on top, column " << column;
        }
        EXPECT_EQ(board.color_at(left + 4, 59), 0x200 + 6 * 16 + pen_at(7, 1)) << "entry 4 beside";
        EXPECT_NE(board.color_at(left, 60), 0x200 + 2 * 16 + pen_at(1, 2)) << "one row";
        EXPECT_TRUE(board.extent_of(0x200 + 9 * 16 + 1).empty()) << "order 0";
    }
}

}  // namespace
}  // namespace vesk
