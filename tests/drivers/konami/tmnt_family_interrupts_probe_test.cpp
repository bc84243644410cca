// The interrupt levels that the main 68000s of Konami's TMNT family, X-Men, Xexex, Asterix and GI
// Joe boards take from their frame's generator, in their order, under each enable: a program that
// logs each level it is given stands in for each board's own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

TEST(TmntFamilyInterrupts, EachBoardTakesItsLevelsUnderItsEnables) {
    struct Case {
        const char* game;
        const char* what;
        InterruptLog log;
        std::vector<std::pair<u32, u16>> enables;  // words written before the frames
        std::vector<u16> levels;                   // the first taken
    };
    // The K052109's interrupt enable, bit 2 of its offset 0x1d00, in the high byte of the 68000's
    // word 0x3500 of the window.
    const auto k052109_irq = [](u32 window) {
        return std::pair<u32, u16>{window + 0x6a00, 0x0400};
    };
    const Case cases[] = {
        {"mia",
         "level 5 a frame with bit 5 of 0a0000",
         {0x064000, 0x060000},
         {{0x0a0000, 0x20}},
         {5, 5}},
        {"mia", "none without it", {0x064000, 0x060000}, {{0x0a0000, 0x00}}, {}},
        {"tmnt",
         "level 5 a frame with bit 5 of 0a0000",
         {0x064000, 0x060000},
         {{0x0a0000, 0x20}},
         {5, 5}},
        {"punkshot", "none without the K052109's enable", {0x084000, 0x080000}, {}, {}},
        {"punkshot",
         "level 4 a frame with it",
         {0x084000, 0x080000},
         {k052109_irq(0x100000)},
         {4, 4}},
        {"lgtnfght", "none without the K052109's enable", {0x094000, 0x090000}, {}, {}},
        {"lgtnfght",
         "level 5 a frame with it",
         {0x094000, 0x090000},
         {k052109_irq(0x100000)},
         {5, 5}},
        {"thndrx2",
         "level 4 a frame with it",
         {0x104000, 0x100000},
         {k052109_irq(0x600000)},
         {4, 4}},
        // Level 3 in the picture, level 5 at the vertical blank, while bit 2 of 18fa00 is set.
        {"xmen",
         "3 in the picture, 5 at the blank",
         {0x114000, 0x110000},
         {{0x18fa00, 0x04}},
         {3, 5, 3, 5}},
        {"xmen", "none without bit 2 of 18fa00", {0x114000, 0x110000}, {{0x18fa00, 0x00}}, {}},
        // Levels 6, 4 and 5 by the frame's three interrupts, under the K053246's enable (bit 4 of
        // its register 5) and, for 6 and 5, control 2's bits 5 and 6.
        {"xexex",
         "none without the K053246's enable",
         {0x090000, 0x080000},
         {{0x0de000, 0x0260}},
         {}},
        {"xexex",
         "4 alone without control 2's bits",
         {0x090000, 0x080000},
         {{0x0de000, 0x0200}, {0x0c2004, 0x0010}},
         {4, 4}},
        {"xexex",
         "6, 4 and 5 with them",
         {0x090000, 0x080000},
         {{0x0de000, 0x0260}, {0x0c2004, 0x0010}},
         {6, 4, 5, 6, 4, 5}},
        // Level 5 while the K054157's register 3 bit 0 is set.
        {"asterix", "none without the K054157's enable", {0x108000, 0x100000}, {}, {}},
        {"asterix", "level 5 a frame with it", {0x108000, 0x100000}, {{0x440006, 0x0001}}, {5, 5}},
        // Level 6 at both interrupts of a frame with control 2's bit 5, then 5 at the blank.
        {"gijoe",
         "level 5 at the blank with the K054157's enable",
         {0x190000, 0x180000},
         {{0x1b0006, 0x0001}},
         {5, 5}},
        {"gijoe",
         "and 6 at both with control 2's bit 5",
         {0x190000, 0x180000},
         {{0x1b0006, 0x0001}, {0x1e8000, 0x0020}},
         {6, 6, 5, 6, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, c.log.split_program());
        for (const auto& [address, data] : c.enables) board.write<u16>(address, data);
        board.run_frames(3);
        // The first levels taken; with none, the log's first word stays clear.
        const std::vector<u16> expected = c.levels.empty() ? std::vector<u16>{0} : c.levels;
        EXPECT_EQ(c.log.taken(board, expected.size()), expected);
    }
}

}  // namespace
}  // namespace vesk
