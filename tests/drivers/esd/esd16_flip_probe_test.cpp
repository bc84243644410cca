// ESD's flipped screen, whole: both layers, their scrolls and the sprite list in noise, drawn
// upright and then with bit 7 of the flip port's low byte set; and the sprite RAM's alias.
#include <gtest/gtest.h>

#include <utility>

#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// Flipped, the board moves layer 0 two pixels right of its mirror and layer 1 two left (x scroll
// offsets -0x5e and -0x60 upright, -0x60 and -0x5e flipped) and the 16-pixel sprite strips two
// right (width - x - 14): the program meets them with the layers' x scrolls, 2 fewer and 2 more,
// and each strip's 9-bit x, 2 more.
void add_to(BoardRig& b, u32 address, int delta, u16 mask = 0xffff) {
    const u16 word = b.read<u16>(address);
    b.write<u16>(address, u16((word & ~mask) | ((word + delta) & mask)));
}

void flip_port(BoardRig& b, bool flipped) {
    if (flipped) {
        add_to(b, 0x500000, -2);
        add_to(b, 0x500004, 2);
        for (u32 entry = 0x300000; entry < 0x300800; entry += 8) add_to(b, entry + 4, 2, 0x1ff);
    }
    b.write<u16>(0x600008, flipped ? 0x80 : 0);
}

TEST(Esd16FlipProbe, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    for (const u64 seed : {1, 2, 3}) {
        expect_flip_sweep({"Multi Champ", "multchmp", seed, {}, flip_port});
    }
}

TEST(Esd16FlipProbe, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"multchmp", 1});
}

// Writes to 0x300800-0x300807 land in the first four words of the sprite RAM: the alias's first
// and last word reach words 0 and 3, and the sprite RAM's own last word (0x3007fe) is its word
// 0x3ff, which the alias leaves alone.
TEST(Esd16FlipProbe, TheSpriteAliasReachesTheFirstEntrysWords) {
    BoardRig board("multchmp");
    const std::pair<u32, u16> writes[] = {
        {0x3007fe, 0x7777}, {0x300002, 0x2222}, {0x300800, 0x1111}, {0x300806, 0x4444}};
    for (const auto& [address, word] : writes) board.write<u16>(address, word);
    // What each sprite word then holds: the alias's words in the first entry, the rest as written.
    const std::pair<u32, u16> held[] = {
        {0x300000, 0x1111}, {0x300002, 0x2222}, {0x300006, 0x4444}, {0x3007fe, 0x7777}};
    for (const auto& [address, word] : held) EXPECT_EQ(board.read<u16>(address), word) << address;
}

}  // namespace
}  // namespace vesk
