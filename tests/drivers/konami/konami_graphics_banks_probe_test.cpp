// Asterix's graphics banks: the sprite bank word at 0x380400 gives each value of a sprite code's
// bits 12-13 a bank of its own (bits 0-2, 3-5, 6-8 and 9-11 of the word, moved to code bits
// 12-14), and the K054157's lookup register 0x1c gives each value of a tile code's bits 10-11 a
// bank of its own (field i of four bits, times 0x400). Each element drawn where its code lands,
// the other banks' elements nowhere.
#include <gtest/gtest.h>

#include <string>

#include "drivers/konami/k053245.h"
#include "drivers/konami/k054157.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Word 0x0e53: fields 3, 2, 1 and 7, so code bits 12-13 = 0, 1, 2, 3 take 0x3000, 0x2000,
// 0x1000 and 0x7000.
TEST(KonamiGraphicsBanks, AsterixsSpriteBankWordGivesEachCodeItsBank) {
    constexpr u32 banks[4] = {0x3000, 0x2000, 0x1000, 0x7000};
    for (u32 field = 0; field < 4; ++field) {
        SCOPED_TRACE("code bits 12-13 = " + std::to_string(field));
        BoardRig board("asterix", graphics_of(0x00));
        board.write<u16>(0x380400, 0x0e53);
        // A 16 x 16 sprite centred at (200, 100): x + 0x5d = 200, -(y + 7) = 100.
        const u16 words[8] = {0x8000, u16(field << 12 | 0x100), u16(-107), 107, 0x40, 0x40, 0x01,
                              0};
        for (u32 w = 0; w < 8; ++w) K053245_word_w(w, words[w], 0);
        K053244_w(6, 0);  // into the buffer the chip draws from
        for (u32 other = 0; other < 4; ++other) {
            const Rectangle at = corner_of({.set = 1, .code = banks[other] | 0x100, .color = 1});
            EXPECT_EQ(at, other == field ? pixel(192, 92) : nowhere) << std::hex << banks[other];
        }
    }
}

// Register 0x1c = 0x4321: fields 1, 2, 3 and 4, so tile code bits 10-11 = 0, 1, 2, 3 take codes
// 0x400, 0x800, 0xc00 and 0x1000 above the code's low ten bits.
TEST(KonamiGraphicsBanks, AsterixsTileLookupGivesEachCodeItsBank) {
    constexpr u32 banks[4] = {0x400, 0x800, 0xc00, 0x1000};
    for (u32 field = 0; field < 4; ++field) {
        SCOPED_TRACE("code bits 10-11 = " + std::to_string(field));
        BoardRig board("asterix", graphics_of(0x00));
        K054157_reg_word_w(0x1c, 0x4321, 0);
        K054157_reg_word_w(0x19, 0x08, 0);  // the CPU page of layer 2, the one drawn on top
        const u32 tile = 10 * 64 + 20;
        K054157_ram_word_w(2 * tile + 1, u16(field << 10 | 0x123), 0);
        for (u32 other = 0; other < 4; ++other) {
            const Rectangle at = corner_of({.set = 0, .code = banks[other] | 0x123, .color = 0});
            EXPECT_EQ(at.empty(), other != field) << std::hex << banks[other];
        }
    }
}

}  // namespace
}  // namespace vesk
