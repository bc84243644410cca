// A machine without screen, inputs or platform, for trying one CPU, chip or device: describe it,
// start it, let time pass. There can be one at a time.
//
//     TestMachine machine;
//     machine.add_cpu(CPU_Z80, 4000000).memory(map);
//     machine.add_region(REGION_TYPE_CPU1, program);
//     machine.start();
//     machine.run_for(0.001);
#pragma once

#include <span>

#include "core/machine.h"

namespace vesk {

class TestMachine {
public:
    TestMachine();
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    CpuSlot& add_cpu(u32 type, int clock = 1000000);

    // The spans last until `start`, which may move CPU and user regions.
    std::span<u8> add_region(int type, u32 length);
    std::span<u8> add_region(int type, std::span<const u8> bytes);

    // Builds the timers, CPUs and memory, and resets the CPUs. A failure ends the program.
    void start();
    [[nodiscard]] bool try_start();

    // Runs CPUs and timers. No frame is drawn and no VBLANK or timed interrupt is generated.
    void run_for(double seconds);

    // 60 frames a second and 256 x 256 pixels, until a test says otherwise before `start`.
    MachineDescription md;
    GameRecord game{.name = "test"};
};

}  // namespace vesk
