// The main CPU's interrupt on the Namco 6809 boards against what their description gives: which
// board takes it from the start, which waits for its enable latch (the address, not the data, says
// on or off), and what a machine reset leaves. A program of its own counts the interrupts.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// At 0xe000: lds #stack / andcc #$ef / bra * ; the interrupt: inc counter / rti.
RomFiller irq_counter(u16 stack, u16 counter) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        const auto put = [&](u32 at, std::initializer_list<u8> code) {
            for (const u8 byte : code) {
                if (at >= file.entry->offset && at - file.entry->offset < bytes.size()) {
                    bytes[at - file.entry->offset] = byte;
                }
                ++at;
            }
        };
        put(0xe000, {0x10, 0xce, u8(stack >> 8), u8(stack), 0x1c, 0xef, 0x20, 0xfe, 0x7c,
                     u8(counter >> 8), u8(counter), 0x3b});
        put(0xfff8, {0xe0, 0x08});
        put(0xfffe, {0xe0, 0x00});
    };
}

constexpr u32 machine_reset = ~0u;
constexpr u32 nothing = ~1u;

struct Step {
    u32 write;   // on the main CPU, or a machine reset, or nothing
    bool taken;  // whether the next frames bring interrupts
};

struct Irqs {
    const char* game;
    std::vector<Step> steps;
    u16 stack = 0x1700, counter = 0x1000;  // in the board's RAM
};

const Irqs boards[] = {
    // Mappy's reset clears the enable; 0x5003 sets it, 0x5002 clears it.
    {"mappy",
     {{nothing, false}, {0x5003, true}, {0x5002, false}, {0x5003, true}, {machine_reset, false}}},
    {"superpac", {{nothing, false}, {0x5003, true}, {0x5002, false}}},
    // Grobda's reset sets the enable.
    {"grobda", {{nothing, true}, {0x5002, false}, {machine_reset, true}}},
    // Phozon's and Gaplus's main CPUs take theirs always.
    {"phozon", {{nothing, true}}},
    {"gaplus", {{nothing, true}}},
    // Toypop: 0x7000 enables, 0x7800 disables; the reset clears.
    {"toypop",
     {{nothing, false}, {0x7000, true}, {0x7800, false}, {0x7000, true}, {machine_reset, false}}},
    // Sky Kid: the interrupt is off from the start; 0x7000 enables it, 0x7001-0x7800 disable it,
    // and 0x7801 is no latch. The board has no reset step, so a machine reset keeps the latch (the
    // 6809 itself masks the interrupt from its reset until the program clears the mask).
    {"skykid",
     {{nothing, false},
      {0x7000, true},
      {0x7001, false},
      {0x7000, true},
      {0x7800, false},
      {0x7000, true},
      {0x7801, true},
      {machine_reset, true}},
     0x4f00,
     0x4800},
};

TEST(NamcoInterruptsProbe, TheMainCpuTakesItsInterruptAsItsLatchSays) {
    for (const Irqs& row : boards) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game, irq_counter(row.stack, row.counter));
        for (int cpu = 1; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.run_frames(1);
        for (const Step& step : row.steps) {
            if (step.write == machine_reset) {
                request_machine_reset();
                board.run_frames(1);
                for (int cpu = 1; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
            } else if (step.write != nothing) {
                board.write(step.write, 0x5a);
            }
            board.run_frames(1);  // an interrupt already held is taken in this one
            const u8 before = board.read(row.counter);
            board.run_frames(4);
            const u8 taken = u8(board.read(row.counter) - before);
            if (step.taken) {
                EXPECT_GE(taken, 3) << std::hex << "after " << step.write;
            } else {
                EXPECT_EQ(taken, 0) << std::hex << "after " << step.write;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
