// Asterix's control latch at 0x380100 (its low byte kept, bit 5 the K054157's high tile bank; the
// high byte alone and the word past it change nothing) and the sound CPU's NMI, which a write of
// 0xfc00 arms, five microseconds on, and the addresses either side of it do not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(AsterixLatches, TheControlLatchKeepsItsLowByteAndBanksTilesByBit5) {
    struct Case {
        u32 address;
        u16 data;
        u8 kept;
        int bank;
    };
    // Each after 0x380100 = 0x0005 (the bank low), so that a write that is not the latch's
    // leaves 0x05 and bank 0.
    const Case cases[] = {
        {0x380100, 0x0020, 0x20, 1}, {0x380100, 0x00df, 0xdf, 0}, {0x380100, 0xff3a, 0x3a, 1},
        {0x380100, 0x0000, 0x00, 0}, {0x380102, 0x0024, 0x05, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + " = " + std::to_string(c.data));
        BoardRig board("asterix");
        board.write<u16>(0x380100, 0x0005);
        board.write<u16>(c.address, c.data);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<u8>(image, "asterix 0 0"), c.kept);
        EXPECT_EQ(state_entry<int>(image, "K054157 0 high bank"), c.bank);
    }
    // The high byte alone is no write of the latch.
    BoardRig board("asterix");
    board.write<u16>(0x380100, 0x0005);
    board.write(0x380100, 0x20);
    const std::vector<u8> image = state_image_save();
    EXPECT_EQ(state_entry<u8>(image, "asterix 0 0"), 0x05);
    EXPECT_EQ(state_entry<int>(image, "K054157 0 high bank"), 0);
}

TEST(AsterixLatches, AWriteOf0xfc00ArmsTheSoundCpusNmi) {
    for (const auto& [address, armed] :
         {std::pair{0xfc00u, true}, {0xfbffu, false}, {0xfc01u, false}}) {
        SCOPED_TRACE(address);
        BoardRig board("asterix");
        board.write(address, 0x00, sound_cpu);
        board.run_frames(1);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(image.at(state_entry_offset(image, "cpu 0 nmi state") + sound_cpu) != 0, armed);
    }
}

// The NMI comes five microseconds after the write: a write clears the line at once (the NMI of
// an earlier write already taken) and asserts it again only once five microseconds have passed; a
// second write before then starts the five microseconds anew. The line is looked at as the
// scheduler stands after running to each time, counted from the write; the sound CPU waits with
// its interrupts off.
TEST(AsterixLatches, TheNmiComesFiveMicrosecondsAfterTheWrite) {
    struct Case {
        const char* what;
        std::vector<double> writes;  // microseconds after the first write
        std::vector<std::pair<double, bool>> looks;
    };
    const Case cases[] = {
        {"one write", {0}, {{1, false}, {4.5, false}, {5.5, true}, {20, true}}},
        {"a second write 3 on", {0, 3}, {{5.5, false}, {7.5, false}, {8.5, true}}},
    };
    const auto run_to = [](double seconds) {
        static bool done;
        done = false;
        timer_fire_once(seconds - timer_current_time(), 0, [](int) { done = true; });
        while (!done) scheduler_run_slice();
    };
    const auto nmi = [] {
        const std::vector<u8> image = state_image_save();
        return image.at(state_entry_offset(image, "cpu 0 nmi state") + sound_cpu) != 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("asterix", z80_idle_program());
        board.write(0xfc00, 0x00, sound_cpu);
        board.run_frames(1);
        ASSERT_TRUE(nmi()) << "the line before";
        const double start = timer_current_time();
        size_t next_write = 0;
        for (const auto& [at, asserted] : c.looks) {
            while (next_write < c.writes.size() && c.writes[next_write] < at) {
                run_to(start + c.writes[next_write] * 1e-6);
                board.write(0xfc00, 0x00, sound_cpu);
                ++next_write;
            }
            run_to(start + at * 1e-6);
            EXPECT_EQ(nmi(), asserted) << at << " microseconds on";
        }
    }
}

}  // namespace
}  // namespace vesk
