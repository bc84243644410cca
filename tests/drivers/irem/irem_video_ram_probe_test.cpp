// Which cell a video RAM write redraws on the Irem 8-bit boards: the RAM full of noise and drawn,
// then one byte changed at the first and the last cell that shows of each half of it (codes and
// colours), against a board that took the same RAM before it drew anything.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/noise.h"
#include "support/drawn_once.h"

namespace vesk {
namespace {

std::function<void(BoardRig&)> noise_from(u32 from, u32 to) {
    return [=](BoardRig& b) {
        Noise noise(9);
        for (u32 a = from; a <= to; ++a) b.write(a, u8(noise.next()));
    };
}

std::function<void(BoardRig&)> changed(u32 address) {
    return [=](BoardRig& b) { b.write(address, u8(b.read(address) ^ 0x5a)); };
}

// Moon Patrol: codes at 0x8000, colours at 0x8400; cells (1, 1) and (30, 31) are the first and
// the last in sight. Kung-Fu Master: codes at 0xd000, attributes at 0xd800, 64 cells a row; rows
// 0-5 stand still, the rest scroll (here by 0); dots 128-383 show: cells (16, 0), (47, 5), (16, 6)
// and (47, 31).
AfterWrite cell(const char* what, const char* game, u32 from, u32 to, u32 at,
                std::vector<std::pair<u32, u8>> registers = {}) {
    const auto fill = noise_from(from, to);
    return {what, game,
            [=](BoardRig& b) {
                fill(b);
                for (const auto& [address, value] : registers) b.write(address, value);
            },
            changed(at), numbered_graphics()};
}

// 10-Yard Fight: a field 64 cells wide, its left half the first 1024 cells of the RAM (two bytes
// each from 0x8000) and its right half the next; rows 1-30 in sight, and one half at a time, the
// right one scrolled 256 dots (x high byte 0xa200); the radar covers the columns past 24.
const std::vector<std::pair<u32, u8>> right_half{{0xa000, 0}, {0xa200, 1}};

// Tropical Angel: 32 x 32 cells of two bytes from 0x8000, dots 8-247 and lines 8-247 in sight:
// cells (1, 1) and (30, 30). Traverse USA: 64 cells a row, rows 0-23 scrolled by 0x9000 (low) and
// 0xa000 (high), rows 24-31 fixed: cells (1, 0) and (30, 31) unscrolled, and with the scroll at 256
// the right half's (33, 0) and (62, 23).
const std::vector<std::pair<u32, u8>> travrusa_right{{0x9000, 0}, {0xa000, 1}};

const AfterWrite writes[] = {
    cell("troangel first code", "troangel", 0x8000, 0x87ff, 0x8043),
    cell("troangel first attribute", "troangel", 0x8000, 0x87ff, 0x8042),
    cell("troangel last code", "troangel", 0x8000, 0x87ff, 0x87bd),
    cell("troangel last attribute", "troangel", 0x8000, 0x87ff, 0x87bc),
    cell("travrusa first cell", "travrusa", 0x8000, 0x8fff, 0x8002),
    cell("travrusa last fixed cell", "travrusa", 0x8000, 0x8fff, 0x8fbd),
    cell("travrusa right half, first", "travrusa", 0x8000, 0x8fff, 0x8042, travrusa_right),
    cell("travrusa right half, last scrolled", "travrusa", 0x8000, 0x8fff, 0x8bfd, travrusa_right),
    cell("mpatrol codes, first", "mpatrol", 0x8000, 0x87ff, 0x8021),
    cell("mpatrol codes, last", "mpatrol", 0x8000, 0x87ff, 0x83fe),
    cell("mpatrol colours, first", "mpatrol", 0x8000, 0x87ff, 0x8421),
    cell("mpatrol colours, last", "mpatrol", 0x8000, 0x87ff, 0x87fe),
    cell("kungfum codes, fixed rows", "kungfum", 0xd000, 0xdfff, 0xd010),
    cell("kungfum codes, last fixed", "kungfum", 0xd000, 0xdfff, 0xd16f),
    cell("kungfum codes, first scrolled", "kungfum", 0xd000, 0xdfff, 0xd190),
    cell("kungfum codes, last", "kungfum", 0xd000, 0xdfff, 0xd7ef),
    cell("kungfum attributes, first", "kungfum", 0xd000, 0xdfff, 0xd810),
    cell("kungfum attributes, last", "kungfum", 0xd000, 0xdfff, 0xdfef),
    cell("yard left half, first code", "yard", 0x8000, 0x8fff, 0x8040),
    cell("yard left half, last attribute", "yard", 0x8000, 0x8fff, 0x87b1),
    cell("yard right half, first code", "yard", 0x8000, 0x8fff, 0x8840, right_half),
    cell("yard right half, last attribute", "yard", 0x8000, 0x8fff, 0x8fb1, right_half),
};

TEST(Irem8BitVideoRamProbe, AWriteRedrawsTheCellItsAddressNames) { expect_drawn_as_once(writes); }

}  // namespace
}  // namespace vesk
