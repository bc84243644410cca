// Asterix's graphics banks: the sprite bank word at 0x380400 gives each value of a sprite code's
// bits 12-13 a bank of its own (bits 0-2, 3-5, 6-8 and 9-11 of the word, moved to code bits
// 12-14), and the K054157's lookup register 0x1c gives each value of a tile code's bits 10-11 a
// bank of its own (field i of four bits, times 0x400). Each element drawn where its code lands,
// the other banks' elements nowhere.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

#include "core/regions.h"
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

namespace vesk {
namespace {

// Asterix's two doors to the K053244: register pairs by word at 0x200000 (register 2n above, 2n +
// 1 below) and single registers in the low bytes at 0x300000. With registers 8, 9 and 11 at 0x5a,
// 0x3c and 0x06, register 5's bit 4 set and the bank word's bits 0-2 at 2, registers 0x0c-0x0f
// read ROM byte (2 << 19) | (6 << 18) | (0x5a << 10) | (0x3c << 2) | ((register AND 3) XOR 1):
// in the low bytes at 0x300018-0x30001e, and as two pairs at 0x20000c and 0x20000e.
TEST(KonamiGraphicsBanks, AsterixsK053244DoorsReachEachRegister) {
    for (const bool by_words : {true, false}) {
        SCOPED_TRACE(by_words ? "registers written by word" : "registers written by low byte");
        BoardRig board("asterix");
        board.write<u16>(0x380400, 0x0002);
        if (by_words) {
            board.write<u16>(0x200008, 0x5a3c);  // registers 8 and 9
            board.write<u16>(0x20000a, 0x0006);  // 10 and 11
            board.write<u16>(0x200004, 0x0010);  // 4 and 5
        } else {
            for (const auto& [reg, value] :
                 {std::pair{8u, 0x5a}, {9u, 0x3c}, {11u, 0x06}, {5u, 0x10}})
                board.write<u16>(0x300000 + 2 * reg, u16(value));
        }
        const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
        const auto byte = [&](u32 reg) {
            const u32 at = (2u << 19 | 6u << 18 | 0x5au << 10 | 0x3cu << 2 | ((reg & 3) ^ 1));
            return rom[at & u32(rom.size() - 1)];
        };
        for (u32 reg = 0x0c; reg < 0x10; ++reg) {
            EXPECT_EQ(board.read<u16>(0x300000 + 2 * reg) & 0xff, byte(reg)) << "register " << reg;
        }
        EXPECT_EQ(board.read<u16>(0x20000c), u16(byte(0x0c) << 8 | byte(0x0d)));
        EXPECT_EQ(board.read<u16>(0x20000e), u16(byte(0x0e) << 8 | byte(0x0f)));
        EXPECT_NE(byte(0x0c), byte(0x0d)) << "the ROM's bytes tell the registers apart";
    }
}

}  // namespace
}  // namespace vesk
