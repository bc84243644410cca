// The JSA sound boards: what a loaded state may not change.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int jsa = 1;
constexpr u32 overall_volume = 0x2800;

// A state may hold any volume; the registers set each chip's from 0 to 100, and the overall
// volume's register applies them all.
TEST(JsaSound, ALoadedStateKeepsEachChipsVolumeInRange) {
    BoardRig board("batman");  // JSA III
    std::vector<u8> image = state_image_save();
    for (const int item : {4, 5, 6, 7}) {
        set_state_entry<int>(image, "atarijsa 0 " + std::to_string(item),
                             item % 2 ? INT_MIN : INT_MAX);
    }
    ASSERT_TRUE(state_image_load(image));
    board.write(overall_volume, 0x40, jsa);
    const std::vector<u8> loaded = state_image_save();
    for (const int item : {4, 5, 6, 7}) {
        const int volume = state_entry<int>(loaded, "atarijsa 0 " + std::to_string(item));
        EXPECT_GE(volume, 0) << item;
        EXPECT_LE(volume, 100) << item;
    }
}

}  // namespace
}  // namespace vesk
