// Which Taito chips a board counts as present: exactly those whose 16-bit write handlers its maps
// name, the road chip's in any of the first three CPUs' maps and the others' in the first CPU's.
#include <gtest/gtest.h>

#include "drivers/taito/tc0100scn.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0150rod.h"
#include "drivers/taito/tc0280grd.h"
#include "drivers/taito/tc0480scp.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(TaitoChips, APresentChipIsOneWhoseWriteHandlerTheMapsName) {
    struct Case {
        const char* game;
        int tilemap_chips;
        bool palette_chips[3];
        bool priority;
        bool rotation;
        bool rotation_alt;
        bool scp;
        bool road;
    };
    for (const Case& c : {
             Case{"cadash", 1, {true, false, false}, false, false, false, false, false},
             Case{"finalb", 1, {true, false, false}, false, false, false, false, false},
             Case{"thundfox", 2, {false, false, false}, true, false, false, false, false},
             Case{"ninjaw", 3, {true, true, true}, false, false, false, false, false},
             Case{"dondokod", 1, {false, false, false}, true, true, false, false, false},
             Case{"pulirula", 1, {false, false, false}, true, false, true, false, false},
             Case{"footchmp", 0, {false, false, false}, true, false, false, true, false},
             // Only the 32-bit handlers in the first CPU's map, or the 16-bit one in another's.
             Case{"gunbustr", 0, {false, false, false}, false, false, false, false, false},
             Case{"superchs", 0, {false, false, false}, false, false, false, false, false},
             Case{"contcirc", 1, {true, false, false}, false, false, false, false, true},
             Case{"chasehq", 1, {true, false, false}, false, false, false, false, true},
         }) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        EXPECT_EQ(tc0100scn_chip_count(), c.tilemap_chips);
        EXPECT_EQ(tc0110pcr_present(), c.palette_chips[0]);
        EXPECT_EQ(tc0110pcr_1_present(), c.palette_chips[1]);
        EXPECT_EQ(tc0110pcr_2_present(), c.palette_chips[2]);
        EXPECT_EQ(tc0360pri_present(), c.priority);
        EXPECT_EQ(tc0280grd_present(), c.rotation);
        EXPECT_EQ(tc0280grd_alt_present(), c.rotation_alt);
        EXPECT_EQ(tc0480scp_present(), c.scp);
        EXPECT_EQ(tc0150rod_present(), c.road);
    }
}

}  // namespace
}  // namespace vesk
