// After a machine reset in the middle of a run, with every register, list and video RAM of the
// Sega boards full of noise (the G80 raster and vector boards, Zaxxon, Turbo, the small 8-bit
// boards, Deniam, System 1, System E, C2, the System 16 family and System 18), each board draws
// what its memory holds: no dirty mark, decoded element, line cache or bank pointer kept from
// before the reset disagrees with it. System E and C2 build their picture a line at a time as each
// frame runs, from what their memory holds then, so a board started afresh with the state loaded
// runs a frame before it is compared.
#include <gtest/gtest.h>

#include <vector>

#include "base/noise.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

const ResetSweep resets[] = {
    {"aburner2", 1}, {"aburner", 1},  {"loffire", 1},  {"thndrbdj", 1}, {"angelkds", 1},
    {"appoooh", 1},  {"bankp", 1},    {"logicpro", 1}, {"karianx", 1},  {"logicpr2", 1},
    {"dotrikun", 1}, {"spacfury", 1}, {"zektor", 1},   {"tacscan", 1},  {"elim2", 1},
    {"elim4", 1},    {"startrek", 1}, {"hangon", 1},   {"sharrier", 1}, {"enduror", 1},
    {"endurob2", 1}, {"shangon", 1},  {"shangonb", 1}, {"outrun", 1},   {"outruna", 1},
    {"outrunb", 1},  {"astrob", 1},   {"005", 1},      {"monsterb", 1}, {"spaceod", 1},
    {"pignewt", 1},  {"sindbadm", 1}, {"subroc3d", 1}, {"buckrog", 1},  {"suprloco", 1},
    {"starjack", 1}, {"regulus", 1},  {"regulusu", 1}, {"hvymetal", 1}, {"shtngmst", 1},
    {"brain", 1},    {"gardia", 1},   {"noboranb", 1}, {"tokisens", 1}, {"wbml", 1},
    {"mjleague", 1}, {"bodyslam", 1}, {"quartet", 1},  {"quartet2", 1}, {"afighter", 1},
    {"alexkidd", 1}, {"fantzone", 1}, {"fantzono", 1}, {"shinobi", 1},  {"shinobia", 1},
    {"sdi", 1},      {"tetris", 1},   {"atomicp", 1},  {"aliensyn", 1}, {"altbeast", 1},
    {"altbeas2", 1}, {"aurail", 1},   {"bayroute", 1}, {"bayrtbl1", 1}, {"dduxbl", 1},
    {"eswat", 1},    {"fpoint", 1},   {"fpointbl", 1}, {"goldnaxe", 1}, {"goldnabl", 1},
    {"goldnaxa", 1}, {"hwchamp", 1},  {"passsht", 1},  {"passht4b", 1}, {"riotcity", 1},
    {"timscanr", 1}, {"toryumon", 1}, {"tturf", 1},    {"tturfu", 1},   {"tturfbl", 1},
    {"wb3", 1},      {"wb3bl", 1},    {"wrestwar", 1}, {"astorm", 1},   {"moonwalk", 1},
    {"shdancer", 1}, {"shdancbl", 1}, {"shdancrj", 1}, {"turbo", 1},    {"zaxxon", 1},
    {"futspy", 1},   {"razmataz", 1}, {"ixion", 1},    {"congo", 1}};

TEST(SegaResetCachesProbe, AResetLeavesEveryCacheAgreeingWithTheMemory) {
    for (const ResetSweep& sweep : resets) expect_reset_keeps_caches(sweep);
}

// The line-drawn boards: the frame after the reset's, run from the same state on the reset board
// and on a fresh one, draws the same picture.
TEST(SegaResetCachesProbe, ALineDrawnBoardsResetLeavesItsRegistersAgreeingWithItsMemory) {
    for (const char* game : {"bloxeedc", "columns", "borench", "tfrceacb", "stkclmns", "hangonjr",
                             "transfrm", "astrofl", "ridleofp", "fantzn2"}) {
        SCOPED_TRACE(game);
        std::vector<u8> image;
        std::vector<u32> cached;
        {
            BoardRig board(game);
            Noise noise(1);
            stir_buses(noise);
            draw_picture();
            request_machine_reset();
            board.run_frames(1);
            image = state_image_save();
            board.run_frames(1);
            cached = draw_picture();
        }
        BoardRig fresh(game);
        ASSERT_TRUE(state_image_load(image));
        fresh.run_frames(1);
        EXPECT_EQ(draw_picture(), cached);
    }
}

}  // namespace
}  // namespace vesk
