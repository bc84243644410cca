/*
 * Checks that registered variables turn into one byte image and back, and that a refused image
 * leaves them alone. The fixture registers three of its own members and a post-load function that
 * counts loads. Tests save an image, edit bytes at fixed offsets and load it, so those edits rest
 * on the layout that the first test pins down.
 */
#include "core/save_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/state_image.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

class SaveState : public testing::Test {
protected:
    SaveState() {
        state_save_add("video", 0, "scroll", scroll);
        state_save_add("chip", 1, "busy", busy);
        state_save_add_int("chip", 0, "count", &count);
        // Static, because a lambda without captures counts in it, so it must be reset for each
        // test.
        loads = 0;
        ss_register_postload_func([] { ++loads; });
    }

    TestMachine machine;
    u16 scroll[2] = {0x1122, 0x3344};
    bool busy = true;
    int count = 0x01020304;
    static inline int loads;
};

TEST_F(SaveState, TheImageIsOrderedByModuleInstanceAndName) {
    const std::vector<u8> image = state_image_save();
    EXPECT_EQ(std::string(image.begin(), image.begin() + 20),
              std::string("VESKSAVE\1\0test\0\0\0\0\0\0", 20));
    // From byte 24: count at 24, busy at 28, scroll at 29, low bytes first.
    EXPECT_THAT(std::vector(image.begin() + 24, image.end()),
                testing::ElementsAre(4, 3, 2, 1, 1, 0x22, 0x11, 0x44, 0x33));
}

TEST_F(SaveState, ABigEndianImageIsTurnedRoundExceptForItsInts) {
    std::vector<u8> image = state_image_save();
    image[9] |= 0x02;
    // Any nonzero byte must load as a true that converts to 1, not 0x80.
    image[28] = 0x80;
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(scroll[1], 0x4433);
    EXPECT_EQ(count, 0x01020304);
    EXPECT_EQ(int(busy), 1);
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveState, AShortLongOrForeignImageChangesNothing) {
    const std::vector<u8> good = state_image_save();
    // Differs from the saved value, so even a partial load would show.
    count = 7;

    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(state_image_load(std::span(good).first(length))) << length;
    }
    for (const size_t extra : {1, 4, 1000}) {
        std::vector<u8> longer = good;
        longer.resize(good.size() + extra);
        EXPECT_FALSE(state_image_load(longer)) << extra;
    }
    for (const size_t magic_version_game_signature : {0, 8, 10, 20}) {
        std::vector<u8> image = good;
        image[magic_version_game_signature] ^= 1;
        EXPECT_FALSE(state_image_load(image));
    }
    // An empty entry adds no data, so the length still fits and only the changed registration can
    // refuse the image.
    state_save_add_u8("chip", 0, "added", nullptr, 0);
    EXPECT_FALSE(state_image_load(good));

    EXPECT_EQ(count, 7);
    EXPECT_EQ(loads, 0);
}

// Post-load functions run in the reverse order of registration, except those registered to run
// early: they come first, in their own order.
TEST_F(SaveState, EarlyPostLoadFunctionsRunFirstInTheirOrder) {
    static std::string order;
    order.clear();
    ss_register_early_postload_func([] { order += 'a'; });
    ss_register_postload_func([] { order += 'x'; });
    ss_register_early_postload_func([] { order += 'b'; });
    ss_register_postload_func([] { order += 'y'; });
    ASSERT_TRUE(state_image_load(state_image_save()));
    EXPECT_EQ(order, "abyx");
}

}  // namespace
}  // namespace vesk
