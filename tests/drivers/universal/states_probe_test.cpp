// What the Donkey Kong, Mario Bros., Popeye, Punch-Out!!, 8080 bitmap and Universal boards keep
// drawn between frames (frame bitmaps, character and big-sprite bitmaps, tilemaps), after a state
// load: the picture is the saved run's, and stays so when the program writes the same value again.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/namco/layout_probe.h"

namespace vesk {
namespace {

struct Cached {
    const char* game;
    u32 address;  // a byte that the board draws from, on the main CPU
    u8 first, second;
};

TEST(BoardStatesProbe, ALoadedStateShowsTheSavedRunsPicture) {
    const Cached rows[] = {
        {"dkong", 0x7400 + 170, 0x41, 0x42},        {"dkongjr", 0x7400 + 170, 0x41, 0x42},
        {"mario", 0x7400 + 330, 0x41, 0x42},        {"popeye", 0xc000 + 650, 0x05, 0x0a},
        {"popeye", 0xa000 + 330, 0x41, 0x42},       {"punchout", 0xd800 + 2 * 170, 0x41, 0x42},
        {"punchout", 0xf000 + 2 * 340, 0x41, 0x42}, {"punchout", 0xe800 + 4 * 74, 0x41, 0x42},
        {"armwrest", 0xf000 + 2 * 170, 0x41, 0x42}, {"invaders", 0x2400 + 1605, 0x5a, 0xa5},
        {"invadpt2", 0x2400 + 1605, 0x5a, 0xa5},    {"schaser", 0xc400 + 5, 0x01, 0x02},
        {"helifire", 0xc200 + 1605, 0x01, 0x02},    {"polaris", 0x2400 + 1605, 0x5a, 0xa5},
        {"m79amb", 0x4400 + 1605, 0x5a, 0xa5},      {"astinvad", 0x2400 + 1605, 0x5a, 0xa5},
        {"panic", 0x4000 + 3205, 0x5a, 0xa5},       {"cosmicg", 0x2000 + 3205, 0x5a, 0xa5},
        {"redclash", 0x4000 + 330, 0x41, 0x42},     {"ladybug", 0xd000 + 330, 0x41, 0x42},
        {"cheekyms", 0x3800 + 330, 0x41, 0x42},     {"mrdo", 0x8400 + 330, 0x41, 0x42},
        {"mrdo", 0x8c00 + 330, 0x41, 0x42},         {"docastle", 0xb000 + 330, 0x41, 0x42},
    };
    for (const Cached& row : rows) {
        SCOPED_TRACE(testing::Message() << row.game << " " << std::hex << row.address);
        // The colour maps of the Cosmic boards lie in their user region.
        BoardRig board(row.game, [](const RomFile& file, std::span<u8> bytes) {
            scrambled_graphics()(file, bytes);
            if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 0x33);
        });
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        if (std::string_view(row.game) == "schaser") {
            for (u32 line = 0; line < 8; ++line) board.write(0x2400 + 5 + 32 * line, 0xff);
        }
        if (std::string_view(row.game) == "helifire") board.write(0x4200 + 1605, 0xff);
        if (std::string_view(row.game) == "popeye") board.write(0x8c00, 199);
        board.write(row.address, row.first);
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> image = state_image_save();
        board.write(row.address, row.second);
        if (draw_picture() == saved) {
            ADD_FAILURE() << "the two values draw alike";
            continue;
        }
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(draw_picture(), saved) << "after the load";
        board.write(row.address, row.first);
        EXPECT_EQ(draw_picture(), saved) << "after the same value is written again";
    }
}

}  // namespace
}  // namespace vesk
