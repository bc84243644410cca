// What the Incredible Technologies boards show after a state load: the video RAM the saved run had
// written, the rows' own colours of the bowling boards, the 32-bit boards' planes, and the program
// bank of the 8-bit boards.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Each block sets up a board, then gives the helper two writers that differ in their values and a
// reader of what the board shows. Since both writers hit the same place, a picture, palette or
// bank left over from the other write gives a different reading.
TEST(ItechStates, ALoadedStateShowsWhatTheSavedRunShowed) {
    {
        SCOPED_TRACE("the 8-bit boards: a pixel, and the bank at 0x4000");
        // Different bytes at the two ROM offsets let one read at 0x4000 tell which bank is in.
        BoardRig board("wfortune",
                       region_with(REGION_TYPE_CPU1, {{0x4000, {0xa1}}, {0x10000, {0xb2}}}));
        board.write(0x1000 + 4 * 12, 0x26);
        const auto pixel = [&](u8 value, u8 bank) {
            board.write(0x1000 + 4 * 15 + 2, 0x20);
            board.write(0x1000 + 0x200, value);
            // This is blitter register 7 (0x01c0 + 2 * 7). Neither 0x00 nor 0x20 sets bit 6, so
            // the picture stays in 8-bit mode.
            board.write(0x01ce, bank);
        };
        expect_a_load_to_show_the_saved_writes(
            board, [&] { pixel(0x42, 0x00); }, [&] { pixel(0x43, 0x20); },
            [&] {
                board.draw();
                return std::vector<u32>{board.color_at(0x20, 0), board.read(0x4000)};
            });
    }
    {
        SCOPED_TRACE("the bowling boards: a row's colours");
        BoardRig board("capbowl");
        board.write(0x5800 + 4 * 12, 0x26);
        board.write(0x4000, 3);
        board.write(0x5b00 + 32, 0x10);
        // Two bytes a colour: offset 2 is pen 1, which row 3 keeps at palette entry 3 * 16 + 1 =
        // 49.
        const auto colour = [&](u8 red) { board.write(0x5b00 + 2, red); };
        expect_a_load_to_show_the_saved_writes(
            board, [&] { colour(0x05); }, [&] { colour(0x0a); },
            [&] {
                board.draw();
                return std::vector<u32>{board.color_at(0, 3), palette_get_color(3 * 16 + 1).red};
            });
    }
    {
        SCOPED_TRACE("the 32-bit boards: a pixel of the transfer port");
        BoardRig board("timekill");
        board.write<u16>(0x060000, 0x83);
        const auto pixel = [&](u8 value) {
            // Set again on every call, so both values land at column 10, row 20.
            for (const auto& [reg, data] : {std::pair{7, 1}, {6, 1}, {9, 10}, {10, 20}, {4, 3}})
                board.write<u16>(0x080000 + 2 * u32(reg), u16(data));
            board.write<u16>(0x080000 + 2 * 2, value);
        };
        expect_a_load_to_show_the_saved_writes(
            board, [&] { pixel(0x42); }, [&] { pixel(0x43); },
            [&] {
                board.draw();
                return std::vector<u32>{board.color_at(10, 20)};
            });
    }
}

}  // namespace
}  // namespace vesk
