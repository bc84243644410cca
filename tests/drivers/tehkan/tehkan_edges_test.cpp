// The Tecmo 68000 board and Senjyo at the edges their descriptions name: the sound command's byte
// lanes, the stripes and the radar turned with the screen, and the ten frames without an
// interrupt after every reset.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/place_probe.h"
#include "support/state_entries.h"
#include "support/state_pictures.h"

namespace vesk {
namespace {

// Either byte of the command word carries the command; a whole word leaves its high byte. The
// latch takes what is written once the sound CPU has caught up.
TEST(TehkanEdges, GaidensCommandTakesTheByteWritten) {
    BoardRig board("gaiden");
    constexpr int sound_cpu = 1;
    const auto command_after = [&](auto write) {
        write();
        board.run_frames(1);
        return board.read(0xfc20, sound_cpu);
    };
    EXPECT_EQ(command_after([&] { board.write<u16>(0x07a802, 0x1234); }), 0x12);
    EXPECT_EQ(command_after([&] { board.write<u8>(0x07a802, 0x56); }), 0x56);
    EXPECT_EQ(command_after([&] { board.write<u8>(0x07a803, 0x78); }), 0x78);
}

// Flipped, the stripes' width has its low byte inverted (32 gives 223: a colour every 14
// columns) and run from the right; the radar's dots land at 255 - x and 159 - row. Offset 0's
// bit 0 is red (400) at (192, 96), offset 0x201's bit 3 yellow (401) at (203, 96).
TEST(TehkanEdges, SenjyosStripesAndRadarTurnWithTheScreen) {
    BoardRig board("starforc", graphics_of(0));
    board.write(0x9e27, 32);
    board.write(0xb800, 0x01);
    board.write(0xba01, 0x08);
    struct Dot {
        int x, y;
        u32 pen;
    };
    board.draw();
    for (const Dot& dot : {Dot{192, 96, 400}, {203, 96, 401}, {193, 96, 384 + 0}}) {
        EXPECT_EQ(board.color_at(dot.x, dot.y), dot.pen) << dot.x << ", " << dot.y;
    }
    board.write(0xd000, 1);
    board.draw();
    for (const Dot& dot : {Dot{63, 159, 400},
                           {52, 159, 401},
                           {255, 100, 384},
                           {242, 100, 384},
                           {241, 100, 385},
                           {228, 100, 385},
                           {227, 100, 386}}) {
        EXPECT_EQ(board.color_at(dot.x, dot.y), dot.pen) << "flipped " << dot.x << ", " << dot.y;
    }
}

// The stripes and the radar at the ends of their masks. Stripes: a width of 0 stands for 256 (16
// columns a colour); 1 steps the colour every column, round from 15 to 0; 0xfe's bands drift to
// 15 columns from the eighth on and wrap to colour 0 at column 254; 0xff draws none (pen 0).
// Flipped, the width's low byte is inverted (0 gives 511: 32 columns a colour; 1 gives 254; 0xfe
// gives 1) and the columns run from the right. Radar (stripes off): bytes 0-0x1ff in red (400),
// 0x200-0x3ff over the same 64 x 64 dots in yellow (401), byte offs bit b at x 192 + 8 (offs mod 8)
// + b and y 96 + ((offs >> 3) & 0x3f); flipped at 255 - x and 159 - ((offs >> 3) & 0x3f).
TEST(TehkanEdges, SenjyosStripesAndRadarAtTheEndsOfTheirMasks) {
    struct Dot {
        int x, y;
        u32 pen;
    };
    const struct {
        u8 width;
        bool flipped;
        std::vector<Dot> dots;
    } stripes[] = {
        {0x00, false, {{0, 100, 384}, {15, 100, 384}, {16, 100, 385}, {255, 100, 399}}},
        {0x01,
         false,
         {{0, 100, 384}, {1, 100, 385}, {15, 100, 399}, {16, 100, 384}, {255, 100, 399}}},
        {0xfe,
         false,
         {{111, 100, 390},
          {112, 100, 391},
          {126, 100, 391},
          {127, 100, 392},
          {253, 100, 399},
          {254, 100, 384},
          {255, 100, 384}}},
        {0xff, false, {{0, 100, 0}, {255, 100, 0}}},
        {0x00, true, {{255, 100, 384}, {224, 100, 384}, {223, 100, 385}, {0, 100, 391}}},
        {0x01,
         true,
         {{255, 100, 384},
          {240, 100, 384},
          {239, 100, 385},
          {2, 100, 399},
          {1, 100, 384},
          {0, 100, 384}}},
        {0xfe,
         true,
         {{255, 100, 384}, {254, 100, 385}, {240, 100, 399}, {239, 100, 384}, {0, 100, 399}}},
        {0xff, true, {{0, 100, 0}, {255, 100, 0}}},
    };
    for (const auto& row : stripes) {
        SCOPED_TRACE(testing::Message()
                     << "width " << int(row.width) << (row.flipped ? ", flipped" : ""));
        BoardRig board("starforc", graphics_of(0));
        board.write(0x9e27, row.width);
        if (row.flipped) board.write(0xd000, 1);
        board.draw();
        for (const Dot& dot : row.dots) EXPECT_EQ(board.color_at(dot.x, dot.y), dot.pen) << dot.x;
    }
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "radar, flipped" : "radar");
        BoardRig board("starforc", graphics_of(0));
        board.write(0x9e27, 0xff);
        for (const auto& [offs, bits] : {std::pair{0x000u, u8(0x01)},
                                         {0x007u, u8(0x80)},
                                         {0x1f8u, u8(0x01)},
                                         {0x1ffu, u8(0x80)},
                                         {0x200u, u8(0x80)},
                                         {0x3ffu, u8(0x01)},
                                         {0x001u, u8(0x01)},
                                         {0x201u, u8(0x01)}}) {
            board.write(0xb800 + offs, bits);
        }
        if (flipped) board.write(0xd000, 1);
        board.draw();
        const Dot upright[] = {
            {192, 96, 400}, {255, 96, 400},  {192, 159, 400}, {255, 159, 400},
            {199, 96, 401}, {248, 159, 401}, {200, 96, 401},  // the yellow half drawn over the red
            {191, 96, 0},   {192, 95, 0},    {192, 160, 0},   {193, 96, 0},
        };
        for (const Dot& dot : upright) {
            const int x = flipped ? 255 - dot.x : dot.x;
            const int y = flipped ? 159 - (dot.y - 96) : dot.y;
            EXPECT_EQ(board.color_at(x, y), dot.pen) << dot.x << ", " << dot.y;
        }
    }
}

// A program that counts its interrupts in 8000: IM 1, EI and a loop; at 0x38 it adds one.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
    std::ranges::fill(bytes, 0);
    const u8 start[] = {0x31, 0x00, 0x88, 0xed, 0x56, 0xfb, 0x18, 0xfe};
    const u8 handler[] = {0xf5, 0x3a, 0x00, 0x80, 0x3c, 0x32, 0x00, 0x80, 0xf1, 0xfb, 0xed, 0x4d};
    std::ranges::copy(start, bytes.begin());
    std::ranges::copy(handler, bytes.begin() + 0x38);
}

// The first ten frames after the start, and after a reset in the middle of a run, bring no
// interrupt; each frame after them brings one.
TEST(TehkanEdges, SenjyosFirstTenFramesAfterAResetBringNoInterrupt) {
    BoardRig board("starforc", counting_program);
    board.run_frames(10);
    EXPECT_EQ(board.read(0x8000), 0);
    board.run_frames(10);
    EXPECT_GE(board.read(0x8000), 9);

    request_machine_reset();
    board.run_frames(1);
    board.write(0x8000, 0);
    board.run_frames(9);
    EXPECT_EQ(board.read(0x8000), 0) << "after the reset";
    board.run_frames(10);
    EXPECT_GE(board.read(0x8000), 9) << "after the reset";
}

// Rygar's samples: a start of page p plays from p x 256 to the end register's (e + 1) x 256 or
// the sample ROM's end, whichever comes first, two nibbles a byte at 8,000 a second; then the
// MSM5205 is held in reset. Page 0x3f to 0x3f of the 16 KB ROM is 512 nibbles, 64 ms: playing
// after three frames, over after five; so is 0x3f to 0xff, which the ROM's end cuts to the same.
TEST(TehkanEdges, RygarsSampleEndsAtItsEndOrTheRomsWhicheverIsFirst) {
    const auto held_in_reset = [] {
        return state_entry<bool>(state_image_save(), "MSM5205 0 reset");
    };
    for (const u8 end : {0x3f, 0xff}) {
        BoardRig board("rygar");
        constexpr int sound_cpu = 1;
        board.write(0xd000, end, sound_cpu);
        board.write(0xc000, 0x3f, sound_cpu);
        board.run_frames(3);
        EXPECT_FALSE(held_in_reset()) << "end " << int(end);
        board.run_frames(2);
        EXPECT_TRUE(held_in_reset()) << "end " << int(end);
    }
}

// Bomb Jack's characters kept drawn over the picture, Senjyo's stripes, the Tecmo boards' scroll
// registers: a loaded state shows the picture it was saved with, a layer's tile made solid, and a
// machine reset keeps it (Senjyo's reset sets only its interrupt delay).
TEST(TehkanEdges, ALoadedStateShowsTheSavedPictureAndAResetKeepsIt) {
    // Tile 5 of a layer's set made solid, then the writes.
    const auto solid = [](int set, std::function<void(BoardRig&)> then) {
        return [=](BoardRig& b) {
            fill_element(set, 5, 1);
            then(b);
        };
    };
    const StatePicture cases[] = {
        {"bombjack", writes_at(0x9400 + 300, {0x03}), writes_at(0x9400 + 300, {0x05})},
        {"bombjack", writes_at(0x9400 + 300, {0x03}), writes_at(0xb004, {0x01})},
        {"starforc", writes_at(0x9e27, {0x20}), writes_at(0x9e27, {0x40})},
        {"starforc", writes_at(0x9e27, {0x20}), writes_at(0xd000, {0x01})},
        {"rygar", solid(1, writes_at(0xd800 + 70, {0x05})), writes_at(0xf800, {0x20, 0x00, 0x04})},
        {"gaiden", solid(1, writes_at(0x075000 + 266, {0x00, 0x05})),
         writes_at(0x07a30c, {0x00, 0x20})},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        expect_reset_keeps_the_picture(c);
    }
}

// Bomb Jack's latch takes the last of two commands written before the sound CPU looks, and a
// read empties it. The sound CPU runs a loop of our own, its NMI returning at once.
TEST(TehkanEdges, BombJacksLatchKeepsTheLaterCommandAndEmptiesWhenRead) {
    BoardRig board("bombjack", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU2) return;
        std::ranges::fill(bytes, 0);
        bytes[0] = 0x18;  // jr $
        bytes[1] = 0xfe;
        bytes[0x66] = 0xed;  // retn
        bytes[0x67] = 0x45;
    });
    constexpr int sound_cpu = 1;
    board.write(0xb800, 0x05);
    board.write(0xb800, 0x07);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x6000, sound_cpu), 0x07);
    EXPECT_EQ(board.read(0x6000, sound_cpu), 0x00);
}

// Senjyo's tone: a square wave of 16 samples played at one sample for each period of CTC channel
// 2, so 1 / (16 x period) Hz. The channel as a timer through the prescaler of 16 with a constant of
// 50 at the sound CPU's 2 MHz: a period of 400 us, 156.25 Hz; a constant of 100, 78.125 Hz. At
// volume 15; the sound CPU's own program is halted.
TEST(TehkanEdges, SenjyosToneSoundsAtItsCtcChannelsPeriod) {
    constexpr int sound_cpu = 1;
    for (const auto& [constant, pitch] : {std::pair<u8, double>{50, 156.25}, {100, 78.125}}) {
        BoardRig board("starforc");
        cpu_suspend_for_reason(sound_cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        board.write(0xd000, 0x0f, sound_cpu);
        board.out(0x0a, 0x07, sound_cpu);  // timer, prescaler 16, a constant follows
        board.out(0x0a, constant, sound_cpu);
        heard(board, 2);
        EXPECT_NEAR(heard(board, 20).pitch(), pitch, pitch / 50) << int(constant);
        fake_host.keep_samples = false;
    }
}

// Senjyo's sound CPU takes the PIO's interrupt before the CTC's when both wait: the chain gives
// the PIO the highest priority. The PIO's port A in input mode with its interrupt on, a command at
// d004, and CTC channel 0 timing out every 8 us, while the sound CPU's program (IM 2, I = 0x10)
// keeps its interrupts off for a while; each handler marks 4000 if it comes first.
TEST(TehkanEdges, SenjyosPioComesBeforeItsCtc) {
    constexpr int sound_cpu = 1;
    const auto handler = [](u8 mark) {
        return std::vector<u8>{0xf5, 0x3a, 0x00, 0x40, 0xb7, 0x20, 0x05, 0x3e,
                               mark, 0x32, 0x00, 0x40, 0xf1, 0xfb, 0xed, 0x4d};
    };
    const RomFiller program =
        region_with(REGION_TYPE_CPU2, {{0x0000,
                                        {0x31, 0x00, 0x44, 0x3e, 0x10, 0xed, 0x47, 0xed, 0x5e, 0x06,
                                         0x00, 0x10, 0xfe, 0xfb, 0x18, 0xfe}},
                                       {0x0100, handler(0xaa)},
                                       {0x0200, handler(0xcc)},
                                       {0x1000, {0x00, 0x01}},
                                       {0x1010, {0x00, 0x02}}});
    // Without a command the CTC's comes alone.
    for (const auto& [command, first] : {std::pair{true, 0xaa}, {false, 0xcc}}) {
        BoardRig board("starforc", program);
        for (const u8 control : {0x00, 0x4f, 0x87}) board.out(0x01, control, sound_cpu);
        board.in(0x00, sound_cpu);  // a read of port A readies it for the next byte
        for (const u8 control : {0x10, 0x85, 0x01}) board.out(0x08, control, sound_cpu);
        if (command) board.write(0xd004, 0x55);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x4000, sound_cpu), first) << (command ? "a command" : "none");
    }
}

// The Tecmo 8-bit boards' command at f806 reaches the latch at the sound CPU's c000; Senjyo's at
// d004 reaches the PIO's port A, in input mode, as the sound CPU reads it.
TEST(TehkanEdges, EachCommandReachesItsSoundCpu) {
    constexpr int sound_cpu = 1;
    for (const char* game : {"rygar", "gemini", "silkworm"}) {
        BoardRig board(game);
        board.write(0xf806, 0x5a);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xc000, sound_cpu), 0x5a) << game;
    }
    BoardRig board("starforc");
    board.out(0x01, 0x4f, sound_cpu);
    board.write(0xd004, 0x5a);
    EXPECT_EQ(board.in(0x00, sound_cpu), 0x5a) << "starforc";
}

}  // namespace
}  // namespace vesk
