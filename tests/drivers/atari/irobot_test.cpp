// I, Robot: the math box running a microprogram of its own PROMs, and the video generator filling
// a polygon from the command buffer.
#include "drivers/atari/irobot.h"

#include <gtest/gtest.h>

#include "core/state_image.h"
#include "drivers/atari/irobot_microcode.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr u32 control = 0x1140;
constexpr u32 out_register = 0x1180;
constexpr u32 status = 0x1080;
constexpr u32 window = 0x2000;
constexpr u8 window_commands = 0x10;  // out register bits 3-4: 2
constexpr u8 window_mathbox_ram = 0x18;

// Source (bits 0-2), function (3-5) and destination (6-8) of the word as it acts.
constexpr u16 d_plus_0_to_b = stored(7 | 0 << 3 | 3 << 6);
constexpr u16 d_plus_a_to_b = stored(5 | 0 << 3 | 3 << 6);
constexpr u16 a_out = stored(4 | 3 << 3 | 1 << 6);

void write_word(BoardRig& board, u32 word, u16 value) {
    board.write(window + word * 2, u8(value >> 8));
    board.write(window + word * 2 + 1, u8(value));
}

u16 read_word(BoardRig& board, u32 word) {
    return u16(board.read(window + word * 2) << 8 | board.read(window + word * 2 + 1));
}

TEST(IRobotMathBox, AMicroprogramAddsTwoWordsOfItsRamAndStoresTheSum) {
    // R1 = RAM[0x10]; R1 = RAM[0x11] + R1; RAM[0x12] = R1, and the program ends. The carry in
    // follows the carry out, which starts at 0.
    BoardRig board("irobot",
                   patterned_rom_with(microcode({
                       {.breg = 1,
                        .func = d_plus_0_to_b,
                        .flags = read_ram | hold_latch | carry_chain,
                        .direct = 0x10},
                       {.areg = 1,
                        .breg = 1,
                        .func = d_plus_a_to_b,
                        .flags = read_ram | hold_latch | carry_chain,
                        .direct = 0x11},
                       {.areg = 1, .func = a_out, .flags = last_word | hold_latch, .direct = 0x12},
                   })));
    board.write(out_register, window_mathbox_ram);
    write_word(board, 0x10, 0x1234);
    write_word(board, 0x11, 0x0ff0);
    EXPECT_EQ(board.read(status) & 0x20, 0x20) << "idle";

    board.write(control, 0x10);
    EXPECT_EQ(read_word(board, 0x12), 0x2224);
    EXPECT_EQ(board.read(status) & 0x20, 0) << "running until the done interrupt";

    // Only a rising edge of the start bit runs it again.
    write_word(board, 0x12, 0);
    board.write(control, 0x10);
    EXPECT_EQ(read_word(board, 0x12), 0);
    board.write(control, 0x00);
    board.write(control, 0x10);
    EXPECT_EQ(read_word(board, 0x12), 0x2224);
}

// A loaded state may choose the command buffers with any byte: only its low bit counts, and the
// math box writes the buffer that the 6809 does not see.
TEST(IRobotMathBox, ALoadedBufferChoiceCountsOnlyItsLowBit) {
    constexpr u16 all_ones_out = stored(4 | 7 << 3 | 1 << 6);  // NOT (0 XOR A), A being 0
    BoardRig board("irobot", patterned_rom_with(microcode({
                                 {.func = all_ones_out, .flags = hold_latch | no_ram, .ramsel = 3},
                                 {.func = a_out, .flags = last_word | hold_latch | no_ram},
                             })));
    std::vector<u8> image = state_image_save();
    set_state_entry<u8>(image, "irobot 0 buffers", 3);
    ASSERT_TRUE(state_image_load(image));

    irmb_run();
    EXPECT_EQ(irobot_word(irobot.command_ram[0], 0), 0xffff);
    EXPECT_EQ(irobot_word(irobot.command_ram[1], 0), 0);
    board.write(out_register, window_commands);
    EXPECT_EQ(read_word(board, 0), 0) << "the 6809 sees the other buffer";
}

// Each start decodes every word afresh: a word that an earlier start's PROMs made direct (ramsel 0,
// at direct address 0x12) and these make indirect stores nowhere while the latch's bits 13 and 14
// send it to the ROM. Word 0 sets the latch to all ones; word 1 stores all ones.
TEST(IRobotMathBox, AStartAgainDecodesEveryWordAfresh) {
    constexpr u16 all_ones_out = stored(4 | 7 << 3 | 1 << 6);  // NOT (0 XOR A), A being 0
    const auto program = [&](u8 ramsel) {
        return patterned_rom_with(microcode({
            {.func = all_ones_out, .flags = no_ram},
            {.func = all_ones_out,
             .flags = last_word | hold_latch,
             .ramsel = ramsel,
             .direct = 0x12},
        }));
    };
    for (const u8 ramsel : {1, 2, 3}) {
        SCOPED_TRACE(int(ramsel));
        { BoardRig earlier("irobot", program(0)); }
        BoardRig board("irobot", program(ramsel));
        irobot.mathbox_ram.fill(0);
        irmb_run();
        u32 stored_words = 0;
        for (u32 word = 0; word < 0x1000; ++word)
            stored_words += irobot_word(irobot.mathbox_ram, word) != 0;
        EXPECT_EQ(stored_words, 0u);
    }
}

u16 coordinate(int v) { return u16((v + 128) << 7); }

TEST(IRobotVideo, APolygonFillsEachRowRightOfItsLeftEdge) {
    BoardRig board("irobot");
    board.write(out_register, window_commands);
    write_word(board, 0, 0x4000 | 0x10);
    write_word(board, 1, 0xffff);
    // Right list at 0x20; edges at x 10 and 20 from row 5, colour 7, both ending after row 7.
    const u16 polygon[] = {0x20, coordinate(10), coordinate(20), u16(coordinate(5) | 7),
                           0,    coordinate(7),  0xffff,         0xffff};
    for (u32 i = 0; i < 8; ++i) write_word(board, 0x10 + i, polygon[i]);
    write_word(board, 0x20, 0);
    write_word(board, 0x21, coordinate(7));

    board.write(control, 0x04);  // draws into the first buffer
    board.write(control, 0x02);  // and shows it
    board.draw();
    const Rectangle drawn = board.extent_of(7);
    EXPECT_EQ(drawn.min_x, 11);
    EXPECT_EQ(drawn.max_x, 20);
    EXPECT_EQ(drawn.min_y, 5);
    EXPECT_EQ(drawn.max_y, 7);
}

}  // namespace
}  // namespace vesk
