// What a loaded state shows on the Astrocade, Lazer Command, CVS and Gottlieb character-RAM boards,
// and what a machine reset leaves: none of them has a reset of its own for its picture, so the
// picture stays as the program left it.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "cpu/s2650/s2650.h"
#include "support/state_pictures.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u8>>;

// Writes on the main CPU's bus; on the CVS with its FLAG output as given.
std::function<void(BoardRig&)> writes(Writes list, int flag = -1) {
    return [=](BoardRig& board) {
        if (flag >= 0) {
            const CpuContextScope scope(0);
            activecpu_set_reg(S2650_REG_FO, flag);
        }
        for (const auto& [address, data] : list) board.write(address, data);
    };
}

TEST(CharacterAndBitmapStatesProbe, ALoadedStateShowsTheSavedPictureAndAResetKeepsIt) {
    const StatePicture cases[] = {
        {"spacezap",
         [](BoardRig& board) {
             board.out(0x0a, 204);  // no border on the shown lines
             for (u32 n = 0; n < 4; ++n) board.out(n, u8(0x10 * n + 1));
             board.write(0x4000, 0x1b);  // on line 0, where the beam stands
         },
         [](BoardRig& board) {
             board.out(0x01, 0x77);
             board.write(0x4000, 0xe4);
         }},
        {"lazercmd", writes({{0x1f02, 0x10}, {0x1f01, 0x08}}), writes({{0x1f01, 0x18}})},
        {"lazercmd", writes({{0x1c20 + 5, 0x00}}), writes({{0x1c20 + 5, 0x40}})},
        {"cosmos", writes({{0x1800 + 100, 0x01}}, 0), writes({{0x1800 + 100, 0x02}}, 0)},
        {"cosmos", writes({{0x1400 + 50, 100}}, 0), writes({{0x1400 + 50, 120}}, 0)},
        {"krull", writes({{0x3800, 2}, {0x4040, 0x12}}), writes({{0x4040, 0x34}})},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        expect_reset_keeps_the_picture(c);
    }
}

}  // namespace
}  // namespace vesk
