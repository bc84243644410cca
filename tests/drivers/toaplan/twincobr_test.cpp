// Twin Cobra: the DSP link between the 68000 and the TMS32010, and the video's layers.
#include <gtest/gtest.h>

#include <vector>

#include "core/bus.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/state_entries.h"
#include "video/generic.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int dsp_cpu = 2;

// The DSP's ports: 0 sets the address and segment, 1 moves a word, 3 drives BIO.
void dsp_out(u32 port, u16 data) {
    const CpuContextScope scope(dsp_cpu);
    port_write<u16>(2 * port, data);
}

u16 dsp_in(u32 port) {
    const CpuContextScope scope(dsp_cpu);
    return port_read<u16>(2 * port);
}

TEST(TwinCobr, DspReachesTheSpritesAndColoursButNothingBeyondThem) {
    BoardRig board("twincobr");
    dsp_out(0, 0x8000 | 5);  // sprite RAM, word 5
    dsp_out(1, 0x1234);
    EXPECT_EQ(board.read<u16>(0x04000a), 0x1234);
    EXPECT_EQ(dsp_in(1), 0x1234);

    // Past the 0x800 words of sprites and the 0x700 of colours there is nothing to reach.
    const std::vector<u16> sprites(spriteram16, spriteram16 + 0x800);
    const std::vector<u16> colours(paletteram16, paletteram16 + 0x700);
    for (const u16 place : {0x8000 | 0x800, 0x8000 | 0x1fff, 0xa000 | 0x700, 0xa000 | 0x1fff}) {
        dsp_out(0, place);
        dsp_out(1, 0xbeef);
        EXPECT_EQ(dsp_in(1), 0) << std::hex << place;
    }
    EXPECT_EQ(std::vector<u16>(spriteram16, spriteram16 + 0x800), sprites);
    EXPECT_EQ(std::vector<u16>(paletteram16, paletteram16 + 0x700), colours);

    dsp_out(0, 0xa000 | 0x6ff);
    dsp_out(1, 0x7fff);
    EXPECT_EQ(board.read<u16>(0x050dfe), 0x7fff);
}

TEST(TwinCobr, TheDspHandsTheBusBackOnceItsReturnIsArmed) {
    BoardRig board("twincobr");
    board.write<u16>(0x07800c, 12);  // asks for the DSP while the display is off: nothing
    EXPECT_FALSE(cpu_is_suspended(main_cpu, SUSPEND_REASON_HALT));

    board.write<u16>(0x07800a, 0);  // DSP on, 68000 off
    EXPECT_TRUE(cpu_is_suspended(main_cpu, SUSPEND_REASON_HALT));
    EXPECT_FALSE(cpu_is_suspended(dsp_cpu, SUSPEND_REASON_HALT));

    dsp_out(3, 0);  // not armed yet
    EXPECT_TRUE(cpu_is_suspended(main_cpu, SUSPEND_REASON_HALT));
    dsp_out(0, 0x6000 | 1);  // the shared RAM, word 1
    dsp_out(1, 0);
    EXPECT_EQ(board.read<u16>(0x030002), 0);
    dsp_out(3, 0);
    EXPECT_FALSE(cpu_is_suspended(main_cpu, SUSPEND_REASON_HALT));
}

TEST(TwinCobr, BackgroundAndTextTilesLandThroughTheirPointers) {
    BoardRig board("twincobr", graphics_of(0x00));
    board.write<u16>(0x07800c, 15);     // display on
    board.write<u16>(0x072000, 0x1c9);  // no background scroll
    board.write<u16>(0x072002, 0x1000 - 0x1e);
    board.write<u16>(0x072004, 64 * 2 + 3);
    board.write<u16>(0x07e002, 0x3000 | 7);
    EXPECT_EQ(corner_of({.set = 2, .code = 7, .color = 3}), pixel(24, 16));

    // The pointer stays inside the text RAM, whatever the program writes.
    board.write<u16>(0x070004, 0xffff);
    board.write<u16>(0x07e000, 0x0805);
    EXPECT_EQ(board.read<u16>(0x07e000), 0x0805);
    board.write<u16>(0x070004, 0x07ff);
    EXPECT_EQ(board.read<u16>(0x07e000), 0x0805);
}

// Wardner's DSP has eleven address lines into the sprite RAM, whatever address a loaded state
// holds.
TEST(TwinCobr, WardnersDspKeepsALoadedAddressInsideTheSprites) {
    BoardRig board("wardner");
    std::vector<u8> image = state_image_save();
    set_state_entry<u16>(image, "twincobr 0 1", 0xffff);
    set_state_entry<u32>(image, "twincobr 0 2", 0x8000);  // the sprite RAM
    ASSERT_TRUE(state_image_load(image));
    dsp_out(1, 0xbeef);
    EXPECT_EQ(board.read(0x8ffe), 0xef) << "the last sprite word, low byte";
    EXPECT_EQ(board.read(0x8fff), 0xbe);
    EXPECT_EQ(dsp_in(1), 0xbeef);
}

// The coin and DSP register acts on the values of its table alone.
TEST(TwinCobr, CoinAndDspValuesOutsideTheTableDoNothing) {
    BoardRig board("twincobr");
    for (const u16 value : {0x10, 0xf0}) {
        board.write<u16>(0x07800a, value);
        EXPECT_FALSE(cpu_is_suspended(main_cpu, SUSPEND_REASON_HALT)) << value;
    }
}

// At rest no stick, button or coin reads as held.
TEST(TwinCobr, ThePlayersPortsReadNothingAtRest) {
    {
        BoardRig board("twincobr");
        EXPECT_EQ(board.read<u16>(0x078004) & 0xff, 0);
        EXPECT_EQ(board.read<u16>(0x078006) & 0xff, 0);
        EXPECT_EQ(board.in(0x10, 1), 0);
    }
    BoardRig board("wardner");
    EXPECT_EQ(board.in(0x54), 0);
    EXPECT_EQ(board.in(0x56), 0);
    EXPECT_EQ(board.in(0x58) & 0x7f, 0);
}

}  // namespace
}  // namespace vesk
