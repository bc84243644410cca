// The Battle Toads board against the values its description gives: the four mixing modes, the
// planes' scrolls in pairs and rows, the display and draw buffers that the control's bit 15 swaps,
// the shift-register transfers of each window, the sprite row renderer's steps, flip and
// transparency, the renderer's target after a state load, the mailboxes and their flags, the
// sound interrupt and its arming, the ports, and the BSMT2000's registers heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/rare/btoads_map.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

using namespace btoads;

constexpr int sound_cpu = 1;

// One pair of pixels: F the foreground byte (both pixels), b0 and b1 the planes' low bytes.
TEST(BtoadsProbe, EachModeStacksTheForegroundAndPlanesItsWay) {
    struct Case {
        u8 mode, f, b0, b1, shown;
    } const cases[] = {
        {0, 0x85, 0x03, 0x90, 0x85}, {0, 0x00, 0x03, 0x90, 0x90}, {0, 0x00, 0x03, 0x00, 0x03},
        {2, 0x85, 0x03, 0x90, 0x85}, {2, 0x00, 0x03, 0x10, 0x10}, {2, 0x00, 0x03, 0x00, 0x03},
        {1, 0x05, 0x03, 0x90, 0x05}, {1, 0x85, 0x03, 0x90, 0x03}, {1, 0x85, 0x00, 0x90, 0x90},
        {1, 0x85, 0x00, 0x10, 0x85}, {1, 0x00, 0x00, 0x10, 0x10}, {3, 0x85, 0x03, 0x90, 0x90},
        {3, 0x85, 0x03, 0x10, 0x85}, {3, 0x05, 0x03, 0x10, 0x10}, {3, 0x05, 0x03, 0x00, 0x05},
        {3, 0x00, 0x03, 0x00, 0x03},
    };
    BoardRig board("btoads");
    for (const Case& c : cases) {
        board.write<u16>(display_control, u16(c.mode << 8));
        board.write<u16>(display_fg + fg_pixel(4, 20), c.f);
        board.write<u16>(bg0 + bg_pair(4, 20), u16(c.b0 << 8 | c.b0));
        board.write<u16>(bg1 + bg_pair(4, 20), u16(c.b1 << 8 | c.b1));
        board.draw();
        EXPECT_EQ(board.color_at(8, 20), c.shown) << "mode " << int(c.mode) << " f " << int(c.f)
                                                  << " b0 " << int(c.b0) << " b1 " << int(c.b1);
        EXPECT_EQ(board.color_at(9, 20), c.shown);
    }
}

// x scroll in pairs from the low byte, y in rows from the high byte (bytes held low first): the
// pair at word 10 of row 30 shows at pair 10 - x, line 30 - y; a write of one byte leaves the other
// scroll.
TEST(BtoadsProbe, EachPlaneScrollsByPairsAndRows) {
    for (const u32 plane : {0u, 1u}) {
        SCOPED_TRACE(plane);
        BoardRig board("btoads");
        board.write<u16>((plane ? bg1 : bg0) + bg_pair(10, 30), 0x0201);
        const u32 scroll = plane ? scroll1 : scroll0;
        board.write<u16>(scroll, 0x0503);
        board.draw();
        EXPECT_EQ(board.color_at(2 * 7, 25), 0x01u);
        EXPECT_EQ(board.color_at(2 * 7 + 1, 25), 0x02u);
        board.write<u8>(scroll + 1, 0x00);  // the high byte alone: y 0
        board.draw();
        EXPECT_EQ(board.color_at(2 * 7, 30), 0x01u);
        board.write<u8>(scroll, 0x00);  // the low byte alone: x 0
        board.draw();
        EXPECT_EQ(board.color_at(2 * 10, 30), 0x01u);
    }
}

// A scroll written in the middle of a frame moves only the lines the beam has not reached: the
// lines above it are drawn with the scroll they had. A timer stands in for the program's write,
// half a frame in, as the beam passes line 128.
void scroll_by_two_pairs(int) {
    const CpuContextScope scope(0);
    mem_write<u16>(scroll0, 0x0002);
}

TEST(BtoadsProbe, AScrollWrittenMidFrameMovesOnlyTheLinesBelowTheBeam) {
    BoardRig board("btoads");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    for (int y = 0; y < 224; ++y) board.write<u16>(bg0 + bg_pair(10, y), 0x0101);
    board.run_frames(1);
    timer_fire_once(0.5 / 60, 0, scroll_by_two_pairs);
    board.run_frames(1);
    EXPECT_EQ(board.color_at(20, 10), 0x01u) << "above the beam, unscrolled";
    EXPECT_EQ(board.color_at(16, 10), 0x00u);
    EXPECT_EQ(board.color_at(16, 200), 0x01u) << "below it, two pairs to the left";
    EXPECT_EQ(board.color_at(20, 200), 0x00u);
}

// At the start the display is the second buffer and the first is drawn into; bit 15 of the
// control's high byte swaps them, a write of its low byte alone changes nothing.
TEST(BtoadsProbe, TheControlsBit15ChoosesTheBufferShown) {
    BoardRig board("btoads");
    board.write<u16>(draw_fg + fg_pixel(6, 40), 0x44);
    board.write<u16>(display_fg + fg_pixel(6, 40), 0x55);
    board.draw();
    EXPECT_EQ(board.color_at(12, 40), 0x55u);
    board.write<u8>(display_control, 0xff);  // the low byte alone
    board.draw();
    EXPECT_EQ(board.color_at(12, 40), 0x55u);
    board.write<u16>(display_control, 0x8000);
    board.draw();
    EXPECT_EQ(board.color_at(12, 40), 0x44u);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(6, 40)), 0x55);
}

// A display row round the shift register: from row 3 at (address & 0x3fffff) / 16, back to the
// start of row 7 (bit 30 not counted); a row of sprite data from (address & 0x7fc000) / 8 and back.
TEST(BtoadsProbe, EachWindowMovesItsRowThroughTheShiftRegister) {
    BoardRig board("btoads");
    std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
    board.write<u16>(display_fg + fg_pixel(10, 3), 0x66);
    board.write<u16>(display_fg + fg_pixel(511, 3), 0x77);
    cpu_config().to_shiftreg(0xa0000000 | 3 << 14, shiftreg);
    cpu_config().from_shiftreg(0xe0000000 | 7 << 14 | 0x100, shiftreg);
    EXPECT_EQ(board.read<u16>(display_fg + fg_pixel(10, 7)), 0x66);
    EXPECT_EQ(board.read<u16>(display_fg + fg_pixel(511, 7)), 0x77);
    EXPECT_EQ(board.read<u16>(display_fg + fg_pixel(512, 7)), 0) << "512 bytes, no more";

    // Sprite data row 5 (2,048 bytes a row) out, and back as row 9.
    board.write<u16>(sprite_data + 5 * 2048 + 2 * 100, 0x1234);
    cpu_config().to_shiftreg(0xa8000000 | 5 << 14, shiftreg);
    EXPECT_EQ(shiftreg[100], 0x1234);
    cpu_config().from_shiftreg(0xa8000000 | 9 << 14, shiftreg);
    EXPECT_EQ(board.read<u16>(sprite_data + 9 * 2048 + 2 * 100), 0x1234);
}

// Draws one row: the draw buffer's row 12 from column `to`, source words from the start of a row of
// sprite data; gives the 24 bytes from column `to`.
std::vector<u8> render(BoardRig& board, u16 control, u16 source_scale, u16 dest_scale,
                       std::vector<u16> words, int to = 30) {
    board.write<u16>(sprite_scale, source_scale);
    board.write<u16>(sprite_scale + 16, dest_scale);
    board.write<u16>(sprite_control, control);
    for (u32 i = 0; i < words.size(); ++i) board.write<u16>(sprite_data + 2 * i, words[i]);
    std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
    cpu_config().to_shiftreg(0xa4000000 | 12 << 14 | u32(to), shiftreg);
    cpu_config().to_shiftreg(0xa8000000, shiftreg);
    cpu_config().from_shiftreg(0xac000000, shiftreg);
    std::vector<u8> row;
    for (int x = to; x < to + 24; ++x)
        row.push_back(u8(board.read<u16>(draw_fg + fg_pixel(x, 12))));
    return row;
}

// Control 0xc1f9: run length ~0x1f9 + 2 = 8 source pixels, colour nibble ~0xc = 3 in bits 4-7. The
// steps are 256 - the scale words, in 256ths of a pixel.
TEST(BtoadsProbe, TheRowRendererStepsThroughItsSourceAndDestination) {
    using Row = std::vector<u8>;
    struct Case {
        const char* what;
        u16 control, source_scale, dest_scale;
        Row row;
    } const cases[] = {
        {"steps of 1", 0xc1f9, 0, 0, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0, 0, 0, 0,
                                      0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0}},
        {"the source at half steps", 0xc1f9, 128, 0, {0x31, 0x31, 0x32, 0x32, 0x33, 0x33,
                                                      0x34, 0x34, 0x35, 0x35, 0x36, 0x36,
                                                      0x37, 0x37, 0x38, 0x38, 0,    0,
                                                      0,    0,    0,    0,    0,    0}},
        {"the destination at half steps", 0xc1f9, 0, 128, {0x32, 0x34, 0x36, 0x38, 0, 0, 0, 0,
                                                           0,    0,    0,    0,    0, 0, 0, 0,
                                                           0,    0,    0,    0,    0, 0, 0, 0}},
        {"bit 10 turns each word", 0xc5f9, 0, 0, {0x34, 0x33, 0x32, 0x31, 0x38, 0x37, 0x36, 0x35,
                                                  0,    0,    0,    0,    0,    0,    0,    0,
                                                  0,    0,    0,    0,    0,    0,    0,    0}},
        {"a run of 0 still draws two", 0xc1ff, 0, 0, {0x31, 0x32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("btoads");
        EXPECT_EQ(render(board, c.control, c.source_scale, c.dest_scale, {0x4321, 0x8765}), c.row);
    }
}

// Only scale word 0 (the source step), word 8 (0x04000010, the destination step) and control word 0
// drive the renderer: the other words of both blocks, at their first and last, change no row.
TEST(BtoadsProbe, OnlyTheFirstWordsOfEachBlockDriveTheRenderer) {
    BoardRig board("btoads");
    const std::vector<u8> plain = render(board, 0xc1f9, 0, 0, {0x4321, 0x8765}, 60);
    ASSERT_EQ(plain[0], 0x31);
    for (const u32 word : {sprite_scale + 2, sprite_scale + 14, sprite_scale + 18,
                           sprite_scale + 30, sprite_control + 2, sprite_control + 14}) {
        board.write<u16>(word, 0x8080);
    }
    EXPECT_EQ(render(board, 0xc1f9, 0, 0, {0x4321, 0x8765}), plain);
}

// Zero pixels and zero words leave the buffer as it was; with bit 4 of the misc control a pixel
// drawn is the colour nibble alone. The next row goes on from where the last one's source ended.
TEST(BtoadsProbe, TheRendererLeavesClearPixelsAndDrawsShadows) {
    BoardRig board("btoads");
    for (int x = 30; x < 38; ++x) board.write<u16>(draw_fg + fg_pixel(x, 12), 0x99);
    EXPECT_EQ(render(board, 0xc1f9, 0, 0, {0x0301, 0x0000}),
              (std::vector<u8>{0x31, 0x99, 0x33, 0x99, 0x99, 0x99, 0x99, 0x99, 0, 0, 0, 0,
                               0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0}));
    board.write<u16>(misc_control, 0x0010);
    EXPECT_EQ(render(board, 0xc1f9, 0, 0, {0x0301, 0x0000}, 40),
              (std::vector<u8>{0x30, 0, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,    0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Without a new source transfer the source offset has moved on by the run's 8 pixels.
    board.write<u16>(misc_control, 0);
    for (u32 i = 0; i < 4; ++i) board.write<u16>(sprite_data + 2 * i, u16(0x1111 * (i + 1)));
    std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
    cpu_config().to_shiftreg(0xa8000000, shiftreg);
    board.write<u16>(sprite_control, 0xc1fd);  // 4 pixels
    cpu_config().to_shiftreg(0xa4000000 | 14 << 14 | 50, shiftreg);
    cpu_config().from_shiftreg(0xac000000, shiftreg);
    cpu_config().from_shiftreg(0xac000000, shiftreg);
    // The first row took pixels 0-3 (0x31) to columns 50-53; the second pixels 4-7 (0x32) from 54.
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(53, 14)), 0x31);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(54, 14)), 0x32);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(57, 14)), 0x32);
}

// The row the renderer draws into, set by a transfer, is part of a state: after a load the next row
// lands where the saved run would put it.
TEST(BtoadsProbe, ALoadedStateKeepsTheRenderersTarget) {
    BoardRig board("btoads");
    board.write<u16>(sprite_data, 0x1111);
    board.write<u16>(sprite_control, 0xc1fd);
    std::vector<u16> shiftreg(TMS34010_SHIFTREG_WORDS);
    cpu_config().to_shiftreg(0xa8000000, shiftreg);
    cpu_config().to_shiftreg(0xa4000000 | 20 << 14 | 8, shiftreg);
    const std::vector<u8> image = state_image_save();
    cpu_config().to_shiftreg(0xa4000000 | 90 << 14 | 100, shiftreg);
    board.write<u16>(display_control, 0x8000);  // the other buffer is drawn into now
    ASSERT_TRUE(state_image_load(image));
    cpu_config().to_shiftreg(0xa8000000, shiftreg);
    cpu_config().from_shiftreg(0xac000000, shiftreg);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(8, 20)), 0x31);
    EXPECT_EQ(board.read<u16>(draw_fg + fg_pixel(100, 90)), 0);
}

// A byte each way, with the flags: bit 7 of port 4 and the sound CPU's 0x8004 for the main CPU's
// byte, bit 0 and 0x8005 for the sound CPU's; each read clears its flag. A high byte alone is no
// byte.
TEST(BtoadsProbe, TheMailboxesCarryAByteEachWayWithTheirFlags) {
    BoardRig board("btoads");
    cpu_suspend_for_reason(sound_cpu, true, SUSPEND_REASON_DISABLE);
    board.write<u8>(main_sound + 1, 0x12);  // the high byte alone
    board.run_frames(1);
    EXPECT_EQ(board.in(0x8004, sound_cpu), 0x80);
    board.write<u16>(main_sound, 0x3456);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x81, 0x80);
    EXPECT_EQ(board.in(0x8004, sound_cpu), 0x00);
    EXPECT_EQ(board.in(0x8000, sound_cpu), 0x56);
    EXPECT_EQ(board.in(0x8004, sound_cpu), 0x80);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x81, 0x00);

    EXPECT_EQ(board.in(0x8005, sound_cpu), 0x80);
    board.out(0x8000, 0x9a, sound_cpu);
    EXPECT_EQ(board.in(0x8005, sound_cpu), 0x00);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x81, 0x01);
    EXPECT_EQ(board.read<u16>(main_sound) & 0xff, 0x9a);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x81, 0x00);
    EXPECT_EQ(board.in(0x8005, sound_cpu), 0x80);
    EXPECT_EQ(board.in(0x8006, sound_cpu), 0x80);
}

// A sound program that arms the interrupt (bit 7 at port 0x8002) and counts each at 0x9000, arming
// it again in the handler.
RomFiller sound_program(bool arm) {
    const std::vector<u8> arm_it = {0x01, 0x02, 0x80, 0x3e, 0x80, 0xed, 0x79};  // out (0x8002),0x80
    std::vector<u8> start = {0x31, 0x00, 0xff, 0x21, 0x00, 0x90};
    if (arm) start.insert(start.end(), arm_it.begin(), arm_it.end());
    start.insert(start.end(), {0xed, 0x56, 0xfb, 0x76, 0x18, 0xfd});
    std::vector<u8> handler = {0x34};
    handler.insert(handler.end(), arm_it.begin(), arm_it.end());
    handler.insert(handler.end(), {0xfb, 0xed, 0x4d});
    return region_with(REGION_TYPE_CPU2, {{0x0000, start}, {0x0038, handler}});
}

// 183 a second once armed, none unarmed; the sound CPU runs only while bit 3 of the misc control
// is set.
TEST(BtoadsProbe, TheSoundInterruptComes183TimesASecondOnceArmed) {
    for (const bool arm : {true, false}) {
        BoardRig board("btoads", sound_program(arm));
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        board.write<u16>(misc_control, 0x0008);
        board.run_frames(60);
        EXPECT_NEAR(board.read(0x9000, sound_cpu), arm ? 183 : 0, 3) << "armed " << arm;
        board.write<u16>(misc_control, 0x0000);
        board.run_frames(1);
        const u8 held = board.read(0x9000, sound_cpu);
        board.run_frames(30);
        EXPECT_EQ(board.read(0x9000, sound_cpu), held) << "held in reset";
    }
}

// Misc control bit 3 is the sound CPU's reset line: the latch starts at 0, so the sound CPU stands
// in reset until the program sets the bit, and again through a machine reset while it is clear.
TEST(BtoadsProbe, TheSoundCpuStartsHeldUntilBit3IsSet) {
    BoardRig board("btoads", sound_program(true));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.run_frames(30);
    EXPECT_EQ(board.read(0x9000, sound_cpu), 0) << "held from the start";
    board.write<u16>(misc_control, 0x0008);
    board.run_frames(30);
    EXPECT_GT(board.read(0x9000, sound_cpu), 80) << "let go";
    board.write<u16>(misc_control, 0x0000);
    request_machine_reset();
    board.run_frames(2);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.write(0x9000, 0, sound_cpu);
    board.run_frames(30);
    EXPECT_EQ(board.read(0x9000, sound_cpu), 0) << "held through a reset";
}

// The 32 KB at 0x0c000000 are kept between runs, and start as 0xff without a saved file.
TEST(BtoadsProbe, TheNvramKeepsItsWordsBetweenRuns) {
    BoardRig board("btoads");
    EXPECT_EQ(board.read<u16>(0x0c000000), 0xffff);
    board.write<u16>(0x0c000000, 0x1234);
    board.write<u16>(0x0c007ffe, 0xabcd);
    board.restart();
    EXPECT_EQ(board.read<u16>(0x0c000000), 0x1234);
    EXPECT_EQ(board.read<u16>(0x0c007ffe), 0xabcd);
}

// Players 1-3, port 3, the switches and port 6 at their words; port 4's service switch at bit 1.
TEST(BtoadsProbe, EachPortIsReadAtItsWord) {
    expect_port_reads("btoads",
                      {{0x04000000, 0},
                       {0x04000010, 1},
                       {0x04000020, 2},
                       {0x04000030, 3},
                       {0x04000050, 5},
                       {0x04000060, 6}},
                      16);
    BoardRig board("btoads");
    set_port(4, 0x0000);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x0002, 0);
    set_port(4, 0x0002);
    EXPECT_EQ(board.read<u16>(0x04000040) & 0x0002, 2);
}

// The sound CPU writes a BSMT2000 register through a port: register (port >> 8), the value's high
// byte the port's low byte and its low byte the data. The register of group g for voice v is
// 12 g + v. A voice is aimed at bank 1 (group 5), which holds a square of 16 bytes at +0x40 and 16
// at -0x40, with its loop end (group 3) at byte 256 and its rate (group 2, 16 parts in 2^16 of a
// byte a chip sample, times 32) at 0x800, a byte every chip sample: 24,000,000 / 1,024 / 32 =
// 732.4 Hz, each side at 64 x 0x7fff >> 9 = 4095 at level 100. Bank 0 is silent, so the other
// voices are.
TEST(BtoadsProbe, EachPortWriteReachesItsBsmt2000Register) {
    std::vector<u8> square(256);
    for (size_t i = 0; i < square.size(); ++i) square[i] = i % 32 < 16 ? 0x40 : 0xc0;
    const RomFiller fill = region_with(REGION_TYPE_SOUND1, {{0x10000, square}});
    const struct {
        const char* what;
        u32 voice;
        u16 rate;
        u16 right, left;  // groups 6 and 7
        double pitch;
        int right_swing, left_swing;
    } rows[] = {
        {"voice 0 a byte a sample", 0, 0x800, 0x7fff, 0x7fff, 732.4, 8190, 8190},
        {"voice 0 half a byte a sample", 0, 0x400, 0x7fff, 0x7fff, 366.2, 8190, 8190},
        {"voice 11", 11, 0x800, 0x7fff, 0x7fff, 732.4, 8190, 8190},
        {"the right volume at 0", 3, 0x800, 0, 0x7fff, 732.4, 0, 8190},
        {"the left volume at half", 3, 0x800, 0x7fff, 0x4000, 732.4, 8190, 4096},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("btoads", fill);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        const auto set = [&](u32 group, u16 value) {
            board.out((12 * group + row.voice) << 8 | value >> 8, u8(value), sound_cpu);
        };
        set(5, 1);
        set(3, 0x0100);
        set(4, 0);
        set(6, row.right);
        set(7, row.left);
        set(2, row.rate);
        fake_host.keep_samples = true;
        sides_heard(board, 1);
        const Recording heard = sides_heard(board, 4);
        fake_host.keep_samples = false;
        const Waveform& loud = row.left_swing ? heard.left : heard.right;
        EXPECT_NEAR(loud.pitch(), row.pitch, row.pitch / 50);
        EXPECT_NEAR(heard.left.swing(), row.left_swing, 60);
        EXPECT_NEAR(heard.right.swing(), row.right_swing, 60);
    }
}

}  // namespace
}  // namespace vesk
