// Centipede: the first ten interrupts after a reset are swallowed, at the start and in mid-run, and
// the character colours wait for the next interrupt while the sprite colours change at once.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The last program ROM also answers at 0xf800: the program enables interrupts and waits, and the
// interrupt counts itself in zero page.
std::vector<u8> counting_interrupts() {
    std::vector<u8> rom(0x800, 0xea);
    const u8 program[] = {0x58, 0x4c, 0x01, 0xf8};  // CLI; JMP 0xf801
    const u8 interrupt[] = {0xe6, 0x00, 0x40};      // INC 0x00; RTI
    std::ranges::copy(program, rom.begin());
    std::ranges::copy(interrupt, rom.begin() + 0x10);
    const u8 vectors[] = {0x00, 0xf8, 0x10, 0xf8};  // reset 0xf800, interrupt 0xf810
    std::ranges::copy(vectors, rom.begin() + 0x7fc);
    return rom;
}

TEST(Centipede, TheFirstTenInterruptsAreSwallowed) {
    BoardRig board("centiped", patterned_rom_with({{"centiped.310", counting_interrupts()}}));
    board.run_frames(2);  // eight interrupts, all swallowed
    EXPECT_EQ(board.read(0x0000), 0);
    // Four more, of which two are raised; the one at the frame's end is taken in the next.
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000), 1);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000), 5);

    // A reset in mid-run swallows the next ten again.
    request_machine_reset();
    board.run_frames(1);
    const u8 counted = board.read(0x0000);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0000), counted);
    board.run_frames(2);
    EXPECT_GT(board.read(0x0000), counted);
}

TEST(Centipede, CharacterColoursWaitForTheInterrupt) {
    BoardRig board("centiped");
    board.run_frames(1);
    const Rgb before = palette_get_color(0);
    board.write(0x1404, 0x00);  // all bits count when 0: white at half intensity, blue at 0xc0
    EXPECT_EQ(palette_get_color(0), before);
    board.write(0x140c, 0x0e);  // a sprite colour, red alone, at once
    EXPECT_EQ(palette_get_color(16), (Rgb{255, 0, 0}));
    board.run_frames(1);
    for (u32 quarter = 0; quarter < 4; ++quarter) {
        EXPECT_EQ(palette_get_color(quarter * 4), (Rgb{255, 255, 0xc0})) << quarter;
    }
}

}  // namespace
}  // namespace vesk
