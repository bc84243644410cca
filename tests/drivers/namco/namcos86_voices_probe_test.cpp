// Rolling Thunder's voices against what their description gives: each bank's count in its first
// word, each sample where its word in the bank's table points, run-length coded, played at 6 kHz;
// a selection byte's bank and index, in the mode of the six-bank ROM.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// A square of `half` samples at +64 and `half` at -64, told as one value and a repeat of the
// rest, `periods` times, then the end.
std::vector<u8> square(u8 half, int periods) {
    std::vector<u8> data;
    for (int i = 0; i < periods; ++i) {
        data.insert(data.end(), {0xc0, 0x00, u8(half - 2), 0x40, 0x00, u8(half - 2)});
    }
    data.push_back(0xff);
    return data;
}

void put(std::span<u8> rom, u32 at, const std::vector<u8>& bytes) {
    std::ranges::copy(bytes, rom.begin() + at);
}

// Bank 0 holds two samples (its first word 4: the count times 2, and sample 0 just after the
// table), squares of 8 and 4 samples; bank 1 one, a square of 16.
RomFiller voices() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        std::ranges::fill(bytes, 0);
        put(bytes, 0x00000, {0x00, 0x04, 0x40, 0x00});
        put(bytes, 0x00004, square(4, 400));
        put(bytes, 0x04000, square(2, 800));
        put(bytes, 0x10000, {0x00, 0x02});
        put(bytes, 0x10002, square(8, 200));
    };
}

TEST(NamcoSystem86VoicesProbe, ASelectionPlaysItsBanksSampleAt6kHz) {
    BoardRig board("rthunder", voices());
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    // Six banks: bank = data >> 5, index = data & 0x1f, sample = the banks before + index - 1.
    const struct {
        u8 select;
        double pitch;
    } cases[] = {{0x01, 750}, {0x02, 1500}, {0x21, 375}};
    for (const auto& c : cases) {
        board.write(0x6200, c.select);
        board.write(0x6000, 0);
        EXPECT_NEAR(heard(board, 15).between(0.02, 0.2).pitch(), c.pitch, c.pitch / 50)
            << "selection " << int(c.select);
    }
    board.write(0x6200, 0);  // stops the channel
    heard(board, 2);
    EXPECT_LT(heard(board, 10).between(0.02, 0.2).swing(), 100);
}

}  // namespace
}  // namespace vesk
