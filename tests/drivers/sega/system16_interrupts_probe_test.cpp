// Which interrupt levels the main 68000 of each board of the System 16 family takes, and in what
// order within a frame: a program that opens every level logs each one it takes.
#include <gtest/gtest.h>

#include <vector>

#include "support/interrupt_log.h"

namespace vesk {
namespace {

// The log's program, for boards that keep the 68000's program in two files of even and odd bytes.
RomFiller split_program(const InterruptLog& log) {
    return [log](const RomFile& file, std::span<u8> bytes) {
        const RomModule& entry = *file.entry;
        if (file.region->region != REGION_TYPE_CPU1 || entry.layout.skip == 0)
            return log.program()(file, bytes);
        patterned_rom(file, bytes);
        std::vector<u8> image(0x1000);
        RomModule whole = entry;
        whole.offset = 0;
        whole.layout = {};
        log.program()({&whole, file.region, {}, u32(image.size())}, image);
        const u32 step = entry.layout.group + entry.layout.skip;
        for (u32 i = 0; i * step + entry.offset < image.size() && i < bytes.size(); ++i)
            bytes[i] = image[i * step + entry.offset];
    };
}

// System 16, System 18 and Hang-On: level 4 once a frame. Out Run and Atomic Point: 4, then 2.
// After Burner: 4, then 2 six times.
TEST(System16Interrupts, EachBoardsMainCpuTakesItsLevelsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"shinobi", {0xfffff0, 0xffc000}, {4, 4}},
        {"bodyslam", {0xfffff0, 0xffc000}, {4, 4}},
        {"atomicp", {0xfffff0, 0xffc000}, {4, 2, 4, 2}},
        {"shdancer", {0xfffff0, 0xffc000}, {4, 4}},
        {"hangon", {0x20fff0, 0x20c000}, {4, 4}},
        {"sharrier", {0x043ff0, 0x040000}, {4, 4}},
        {"outrun", {0x067ff0, 0x060000}, {4, 2, 4, 2}},
        {"aburner2", {0xfffff0, 0xff8000}, {4, 2, 2, 2, 2, 2, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, split_program(c.log));
        board.run_frames(3);
        std::vector<u16> taken;
        for (u32 n = 0; n < c.levels.size(); ++n) taken.push_back(c.log.entry(board, n));
        EXPECT_EQ(taken, c.levels);
    }
}

}  // namespace
}  // namespace vesk
