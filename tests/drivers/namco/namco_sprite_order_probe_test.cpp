// Which of two overlapping sprites lies on top on the Namco Z80 and 6809 boards, System 86,
// Pac-Land, Sky Kid and Baraduke: each walks its list from the first entry, so the later entry
// is drawn over the earlier, whatever their codes and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

using Put = std::function<void(BoardRig&, u32 entry, u8 code, u8 color)>;

// A sprite of three byte-pair arrays: code and colour, then y and x.
Put pairs(u32 codes, u32 places, u8 y = 150, u8 x = 100) {
    return [=](BoardRig& board, u32 n, u8 code, u8 color) {
        board.write_bytes(codes + 2 * n, {code, color});
        board.write_bytes(places + 2 * n, {y, x});
    };
}

// A 16-byte entry of the System 86 list (Baraduke's with its priority bit).
Put entries(u32 list, u8 flags) {
    return [=](BoardRig& board, u32 n, u8 code, u8 color) {
        board.write_bytes(list + 16 * n + 4, {flags, code, u8(color << 1), 200});
        board.write(list + 16 * n + 9, 125);
    };
}

struct Order {
    const char* game;
    std::vector<std::pair<u32, u8>> proms;  // so that nothing else covers the sprites
    Put put;
    int set;
    u8 codes[2];      // as written
    u32 elements[2];  // as drawn
    int x;
    int y;
    bool text_of_ones = false;  // Baraduke's text clear (pen 3) over the sprites
};

const Order orders[] = {
    {"galaga", {{0x20, 15}}, pairs(0x8b80, 0x9380), 1, {0x12, 0x13}, {0x12, 0x13}, 66, 80},
    {"bosco",
     {{0x20, 15}},
     [](BoardRig& board, u32 n, u8 code, u8 color) {
         board.write_bytes(0x83d4 + 2 * n, {u8(code << 2), 101});
         board.write_bytes(0x8bd4 + 2 * n, {150, color});
     },
     1,
     {0x12, 0x13},
     {0x12, 0x13},
     106,
     80},
    {"digdug", {}, pairs(0x8b80, 0x9380), 1, {0x12, 0x13}, {0x12, 0x13}, 66, 80},
    {"xevious",
     {{0x900 + 6 * 8 + 1, 0x08}, {0x900 + 7 * 8 + 1, 0x08}},
     pairs(0xa780, 0x8780),
     2,
     {0x12, 0x13},
     {0x12, 0x13},
     66,
     80},
    {"superpac", {}, pairs(0x0f80, 0x1780), 1, {0x12, 0x13}, {0x12, 0x13}, 66, 80},
    {"phozon", {}, pairs(0x0f80, 0x1780), 2, {0x12, 0x13}, {0x12, 0x13}, 36, 70},
    {"mappy",
     {{0x20 + 256 + 7 * 16 + 1, 5}},
     pairs(0x1780, 0x1f80),
     1,
     {0x12, 0x13},
     {0x12, 0x13},
     66,
     80},
    {"grobda", {}, pairs(0x0f80, 0x1780), 1, {0x12, 0x13}, {0x12, 0x13}, 66, 80},
    {"gaplus", {}, pairs(0x0f80, 0x1780), 2, {0x12, 0x13}, {0x12, 0x13}, 36, 70},
    {"toypop", {}, pairs(0x0f80, 0x1780), 1, {0x12, 0x13}, {0x12, 0x13}, 36, 70},
    {"pacland",
     {{0x800 + 7 * 16 + 1, 5}},
     pairs(0x2700, 0x2f00),
     2,
     {0x12, 0x13},
     {0x12, 0x13},
     58,
     88},
    {"skykid", {}, pairs(0x4f80, 0x5780), 2, {0x12, 0x13}, {0x12, 0x13}, 34, 70},
    {"hopmappy", {{0xc00 + 7 * 16 + 1, 5}}, entries(0x5800, 0), 2, {3, 4}, {12, 16}, 140, 105},
    {"baraduke", {}, entries(0x1800, 1), 5, {3, 4}, {12, 16}, 135, 106, true},
};

RomFiller with_proms(std::vector<std::pair<u32, u8>> proms, bool text_of_ones) {
    return [proms, text_of_ones](const RomFile& file, std::span<u8> bytes) {
        graphics_of(0x00)(file, bytes);
        if (text_of_ones && file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
        if (file.region->region != REGION_TYPE_PROMS) return;
        for (const auto& [at, value] : proms) {
            if (at >= file.entry->offset && at - file.entry->offset < bytes.size()) {
                bytes[at - file.entry->offset] = value;
            }
        }
    };
}

TEST(NamcoSpriteOrderProbe, TheLaterEntryLiesOnTopWhateverItsCodeAndColour) {
    for (const Order& row : orders) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game, with_proms(row.proms, row.text_of_ones));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        const GraphicsElement* gfx = Machine->gfx[row.set];
        fill_element(row.set, row.elements[0], 1);
        fill_element(row.set, row.elements[1], 1);
        const auto shows = [&](u8 color) {
            return gfx->colortable[color * gfx->pens_per_color + 1];
        };
        // (first entry's code, colour), (second entry's): the second's colour shows.
        const struct {
            int first_code;
            u8 first_color;
            int second_code;
            u8 second_color;
        } cases[] = {{0, 6, 1, 7}, {1, 7, 0, 6}, {0, 7, 1, 6}, {1, 6, 0, 7}};
        ASSERT_NE(shows(6), shows(7));
        for (const auto& c : cases) {
            row.put(board, 0, row.codes[c.first_code], c.first_color);
            row.put(board, 1, row.codes[c.second_code], c.second_color);
            board.draw();
            EXPECT_EQ(board.color_at(row.x, row.y), shows(c.second_color))
                << "entry 0: code " << int(row.codes[c.first_code]) << " colour "
                << int(c.first_color);
        }
    }
}

}  // namespace
}  // namespace vesk
