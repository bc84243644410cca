// The Poly-Play board against the values its description gives: the ROM's characters bit by bit,
// the RAM's three-plane characters as the program writes them (pens 2-9), drawn again when a byte
// changes and after a state load; the two tone channels' pitches from their control words and
// time constants, and their silence; the 40 Hz and the coin interrupts with their vectors; the
// random port; a reset silencing the tones.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

TEST(PolyplayProbe, TheRomCharactersDecodeFromTheirBitOffsets) {
    BoardRig board("polyplay");
    Layout rom = byte_rows(0, REGION_TYPE_CPU1, 0x10000, 128, {0}, 8, 0, 1);
    rom.start = 0xe800;
    expect_layout(rom);
}

// Character 5 of the RAM, row 0 in its three planes 1 KB apart (the first the pen's top bit):
// pixel x has pen 2 + (7 - x) for plane bytes 0xf0, 0xcc and 0xaa. Cell 70 stands at (48, 8).
void write_character_5(BoardRig& board, u8 first, u8 second, u8 third) {
    board.write(0xec00 + 5 * 8, first);
    board.write(0xf000 + 5 * 8, second);
    board.write(0xf400 + 5 * 8, third);
}

std::vector<u32> row_of_cell_70(BoardRig& board) {
    board.draw();
    std::vector<u32> pens;
    for (int x = 0; x < 8; ++x) pens.push_back(board.color_at(48 + x, 8));
    return pens;
}

TEST(PolyplayProbe, TheRamCharactersShowWhatTheProgramWrites) {
    BoardRig board("polyplay");
    board.write(0xf800 + 70, 0x85);
    write_character_5(board, 0xf0, 0xcc, 0xaa);
    EXPECT_EQ(row_of_cell_70(board), (std::vector<u32>{9, 8, 7, 6, 5, 4, 3, 2}));

    // A byte of character 5 changes: the cell is drawn again in the next frame.
    write_character_5(board, 0x0f, 0xcc, 0xaa);
    EXPECT_EQ(row_of_cell_70(board), (std::vector<u32>{5, 4, 3, 2, 9, 8, 7, 6}));

    // A loaded state shows the character as it was saved.
    const std::vector<u8> image = state_image_save();
    write_character_5(board, 0x00, 0x00, 0x00);
    EXPECT_EQ(row_of_cell_70(board), (std::vector<u32>(8, 2)));
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(row_of_cell_70(board), (std::vector<u32>{5, 4, 3, 2, 9, 8, 7, 6}));
}

// Channel n at port 0x80 + n (0x80 and 0x81 only): a control word with bit 2, then a time constant;
// the frequency value is 153600 / (constant x prescale) / 8 and the 32-sample wave plays at 64
// times it, so the tone is twice that value in Hz.
TEST(PolyplayProbe, EachChannelPlaysThePitchOfItsTimeConstant) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        double pitch;  // 0 for silence
    } const cases[] = {
        {"0x07 then 100 on channel 1", {{0x80, 0x07}, {0x80, 100}}, 384},
        {"0x07 then 100 on channel 2", {{0x81, 0x07}, {0x81, 100}}, 384},
        {"prescale 16", {{0x80, 0x27}, {0x80, 10}}, 2 * (153600 / 160 / 8)},
        {"0x45 silences both", {{0x80, 0x07}, {0x80, 100}, {0x81, 0x45}}, 0},
        {"0x41 silences both", {{0x81, 0x07}, {0x81, 100}, {0x80, 0x41}}, 0},
        {"a constant below 2 turns the channel off", {{0x80, 0x07}, {0x80, 1}}, 0},
        {"after 0x45 the next byte is a constant",
         {{0x80, 0x45}, {0x80, 0x07}, {0x80, 0x07}, {0x80, 100}},
         384},
        {"port 0x7f, before the channels, plays nothing", {{0x7f, 0x07}, {0x7f, 100}}, 0},
        {"port 0x82, past them, plays nothing", {{0x82, 0x07}, {0x82, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("polyplay");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const auto& [port, data] : c.writes) board.out(port, data);
        const Waveform wave = heard(board, 6);
        if (c.pitch == 0) {
            EXPECT_LT(wave.swing(), 100);
        } else {
            EXPECT_NEAR(wave.pitch(), c.pitch, c.pitch / 50);
        }
    }
    fake_host.keep_samples = false;
}

// A program in interrupt mode 2 with its table at 0x0800 that counts each vector's interrupts:
// 0x4c at 0x0c00, 0x4e at 0x0c01 and 0x50 at 0x0c02.
RomFiller counting_program() {
    const auto handler = [](u8 counter) {
        return std::vector<u8>{0x21, counter, 0x0c, 0x34, 0xfb, 0xed, 0x4d};
    };
    return region_with(
        REGION_TYPE_CPU1,
        {{0x0000, {0x31, 0x00, 0x10, 0x3e, 0x08, 0xed, 0x47, 0xed, 0x5e, 0xfb, 0x76, 0x18, 0xfd}},
         {0x084c, {0x00, 0x09, 0x10, 0x09, 0x20, 0x09}},
         {0x0900, handler(0)},
         {0x0910, handler(1)},
         {0x0920, handler(2)}});
}

// 0xb5 at port 0x82 starts the 40 Hz interrupt, 3 stops it; reading a coin at port 0x84 raises
// vector 0x50.
TEST(PolyplayProbe, TheTimerAndTheCoinInterruptWithTheirVectors) {
    BoardRig board("polyplay", counting_program());
    board.run_frames(5);
    EXPECT_EQ(board.read(0x0c00), 0) << "no interrupt before the program starts the timer";
    board.out(0x82, 0xb5);
    board.run_frames(50);  // a second
    EXPECT_NEAR(board.read(0x0c00), 40, 1);
    board.out(0x82, 0x03);
    board.run_frames(1);
    const u8 stopped = board.read(0x0c00);
    board.run_frames(25);
    EXPECT_EQ(board.read(0x0c00), stopped);
    board.out(0x82, 0x12);  // nothing
    board.run_frames(25);
    EXPECT_EQ(board.read(0x0c00), stopped);

    set_port(0, 0x7f);  // the coin, active low
    EXPECT_EQ(board.in(0x84), 0x7f);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0c02), 1);
    EXPECT_EQ(board.read(0x0c01), 0);
}

TEST(PolyplayProbe, TheRandomPortNeverReads255) {
    BoardRig board("polyplay");
    for (int i = 0; i < 2000; ++i) ASSERT_NE(board.in(0x83), 255);
}

// A reset silences the tones and clears the channels: a time constant is then a control word.
TEST(PolyplayProbe, AResetSilencesTheTones) {
    BoardRig board("polyplay");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    board.out(0x80, 0x07);
    board.out(0x80, 100);
    ASSERT_NEAR(heard(board, 6).pitch(), 384, 8);
    board.out(0x81, 0x07);  // channel 2 waits for its constant
    request_machine_reset();
    board.run_frames(2);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    EXPECT_LT(heard(board, 6).swing(), 100);
    board.out(0x81, 0x27);  // a control word again: no tone
    EXPECT_LT(heard(board, 6).swing(), 100);
    fake_host.keep_samples = false;
}

}  // namespace
}  // namespace vesk
