// What the Namco boards of the Galaga and Mappy classes, System 86, Pac-Land, Sky Kid and
// Baraduke keep drawn between frames (character bitmaps, playfields, tilemaps), after a state
// load: the picture is the saved run's, and stays so when the program writes the same value again.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/namco/layout_probe.h"

namespace vesk {
namespace {

struct Cached {
    const char* game;
    u32 address;  // a cell's code, on the main CPU
};

TEST(NamcoStatesProbe, ALoadedStateShowsTheSavedRunsCells) {
    for (const Cached& row :
         {Cached{"galaga", 0x8000 + 170}, Cached{"digdug", 0x8000 + 170},
          Cached{"bosco", 0x8400 + 330}, Cached{"bosco", 0x8000 + 321},
          Cached{"xevious", 0xc000 + 670}, Cached{"xevious", 0xc800 + 670},
          Cached{"superpac", 0x0000 + 170}, Cached{"phozon", 0x0000 + 170},
          Cached{"mappy", 0x0000 + 170}, Cached{"grobda", 0x0000 + 170},
          Cached{"gaplus", 0x0000 + 170}, Cached{"toypop", 0x0000 + 170},
          Cached{"hopmappy", 0x0000 + 1340}, Cached{"pacland", 0x0000 + 1300},
          Cached{"skykid", 0x2000 + 670}, Cached{"skykid", 0x4000 + 170},
          Cached{"baraduke", 0x2000 + 1340}, Cached{"baraduke", 0x4800 + 170}}) {
        SCOPED_TRACE(testing::Message() << row.game << " " << std::hex << row.address);
        BoardRig board(row.game, scrambled_graphics());
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write(row.address, 0x41);
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> image = state_image_save();
        board.write(row.address, 0x42);
        if (draw_picture() == saved) {
            ADD_FAILURE() << "the two codes draw alike";
            continue;
        }
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(draw_picture(), saved) << "after the load";
        board.write(row.address, 0x41);
        EXPECT_EQ(draw_picture(), saved) << "after the same value is written again";
    }
}

}  // namespace
}  // namespace vesk
