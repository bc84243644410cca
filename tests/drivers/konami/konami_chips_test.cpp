// The K051733's arithmetic, and the shuffle that interleaves the halves of a ROM region.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "drivers/konami/k051733.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

TEST(KonamiRoms, TheHalvesInterleaveWordByWord) {
    std::vector<u8> words(16);
    std::iota(words.begin(), words.end(), u8(0));  // words a..h, two bytes each
    ASSERT_TRUE(konami_shuffle(words, 2));
    const std::vector<u8> expected{0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15};
    EXPECT_EQ(words, expected);
}

TEST(KonamiRoms, ACountThatDoesNotHalveDownToTwoIsRefusedUntouched) {
    for (const size_t count : {0u, 1u, 3u, 6u, 12u, 24u}) {
        std::vector<u8> bytes(count);
        std::iota(bytes.begin(), bytes.end(), u8(1));
        const std::vector<u8> before = bytes;
        EXPECT_FALSE(konami_shuffle(bytes, 1)) << count;
        EXPECT_EQ(bytes, before) << count;
    }
    std::vector<u8> two{1, 2};
    EXPECT_TRUE(konami_shuffle(two, 1));
}

void write_word(u32 high, u16 value) {
    K051733_w(high, u8(value >> 8));
    K051733_w(high + 1, u8(value));
}

TEST(K051733, DividesTakesRootsAndTellsPointsApart) {
    write_word(0, 1000);
    write_word(2, 7);
    EXPECT_EQ(K051733_r(1), 142);
    EXPECT_EQ(K051733_r(3), 6);
    write_word(2, 0);
    for (u32 offset = 0; offset < 4; ++offset) EXPECT_EQ(K051733_r(offset), 0xff) << offset;

    write_word(4, 4);  // the root of 4 << 16 is 0x200
    EXPECT_EQ(K051733_r(4), 0x02);
    EXPECT_EQ(K051733_r(5), 0x00);

    write_word(6, 10);    // the radius
    write_word(8, 100);   // y1
    write_word(10, 100);  // x1
    write_word(12, 115);  // y2: within twice the radius
    write_word(14, 100);  // x2
    EXPECT_EQ(K051733_r(7), 0x00);
    write_word(14, 121);  // x2 past twice the radius
    EXPECT_EQ(K051733_r(7), 0x80);
    EXPECT_EQ(K051733_r(14), 0);  // the other registers read back
    EXPECT_EQ(K051733_r(15), 121);
}

}  // namespace
}  // namespace vesk
