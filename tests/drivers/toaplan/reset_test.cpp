// A machine reset in the middle of a run, on each Toaplan board with a reset of its own: the
// latches that its reset sets go back, and what no reset touches stays.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

void reset(BoardRig& board) {
    request_machine_reset();
    board.run_frames(2);
}

// The first generation unlocks every coin slot and clears Rally Bike's counter enable, which only
// 0x0f sets.
TEST(ToaplanReset, TheFirstGenerationUnlocksTheCoinsAndStopsRallyBikesCounters) {
    constexpr int sound_cpu = 1;
    {
        BoardRig truxton("truxton");
        truxton.out(0x30, 0x00, sound_cpu);  // every slot locked
        reset(truxton);
        for (int slot = 0; slot < COIN_SLOTS; ++slot) EXPECT_FALSE(coin_lockouts[slot]) << slot;
    }
    BoardRig board("rallybik");
    board.out(0x30, 0x0f, sound_cpu);  // the counters on, slots 1 and 3 unlocked
    board.out(0x30, 0x0c, sound_cpu);  // slots 0 and 2 locked
    ASSERT_TRUE(coin_lockouts[0]);
    reset(board);
    for (int slot = 0; slot < COIN_SLOTS; ++slot) EXPECT_FALSE(coin_lockouts[slot]) << slot;
    const u32 before = coin_counts[0];
    board.out(0x30, 0x08, sound_cpu);
    EXPECT_EQ(coin_counts[0], before) << "counting needs 0x0f again";
    board.out(0x30, 0x0f, sound_cpu);
    board.out(0x30, 0x08, sound_cpu);
    EXPECT_EQ(coin_counts[0], before + 1);
}

// Twin Cobra's reset turns the display off, Wardner's on.
TEST(ToaplanReset, TwinCobraStartsDarkAndWardnerLit) {
    for (const char* game : {"twincobr", "wardner"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0x00));
        const bool wardner = std::string_view(game) == "wardner";
        const auto text_tile = [&] {
            if (wardner) {
                for (const auto& [port, value] : {std::pair{0x10, 0xc9},
                                                  {0x11, 0x01},
                                                  {0x12, 0xe2},
                                                  {0x13, 0x00},
                                                  {0x14, 64 * 3 + 5},
                                                  {0x15, 0},
                                                  {0x60, 0x23},
                                                  {0x61, 0x19}}) {
                    board.out(u32(port), u8(value));
                }
            } else {
                board.write<u16>(0x07800c, 15);
                board.write<u16>(0x070000, 0x1c9);
                board.write<u16>(0x070002, 0xe2);
                board.write<u16>(0x070004, 64 * 3 + 5);
                board.write<u16>(0x07e000, 3 << 11 | 0x123);
            }
        };
        text_tile();
        ASSERT_EQ(corner_of({.set = 0, .code = 0x123, .color = 3}), pixel(40, 24));
        reset(board);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 3}),
                  wardner ? pixel(40, 24) : nowhere);
    }
}

// The early Z80 boards hold the sound CPU in reset until the main CPU lets it go through port 1.
TEST(ToaplanReset, TheSoundCpuWaitsForPort1) {
    BoardRig board("tigerh");
    constexpr int sound_cpu = 1;
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
    board.out(1, 0);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
    reset(board);
    EXPECT_TRUE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
}

// The second generation has no reset of its own: the controller's registers and RAM stay.
TEST(ToaplanReset, TheSecondGenerationsControllerKeepsItsRegisters) {
    BoardRig board("tekipaki", graphics_of(0x00));
    const auto set_register = [&](u16 reg, u16 value) {
        board.write<u16>(0x140008, reg);
        board.write<u16>(0x14000c, value);
    };
    set_register(0x00, 0x1d6 + 3);
    set_register(0x01, 0x1ef + 2);
    board.write<u16>(0x140000, 2 * (32 * 5 + 15));
    board.write<u16>(0x140004, 0x0305);
    board.write<u16>(0x140004, 0x0012);
    reset(board);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x12, .color = 5}), pixel(237, 78));
}

}  // namespace
}  // namespace vesk
