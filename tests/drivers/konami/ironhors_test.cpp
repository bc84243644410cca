// Finalizer's pulses on the 8039's T1, and Iron Horse's vblank interrupt, which is a FIRQ.
#include <gtest/gtest.h>

#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Finalizer, TheSampleCpuSeesFourPulsesInFifteenReads) {
    BoardRig board("finalizr");
    constexpr int sample_cpu = 1;
    std::string reads;
    for (int read = 0; read < 30; ++read) {
        reads += char('0' + board.in(MCS48_PORT_T1, sample_cpu));
    }
    EXPECT_EQ(reads, "001001001001000001001001001000");
}

// The 6809 opens both of its interrupts and waits; the FIRQ counts at 2000, the IRQ at 2001.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + (address - 0x4000));
    };
    put(0x8000, {0x10, 0xce, 0x30, 0x00, 0x1c, 0xaf, 0x20, 0xfe});  // lds #$3000; andcc; bra *
    put(0x8100, {0x7c, 0x20, 0x00, 0x3b});                          // inc $2000; rti
    put(0x8200, {0x7c, 0x20, 0x01, 0x3b});                          // inc $2001; rti
    put(0xfff6, {0x81, 0x00, 0x82, 0x00});                          // FIRQ, IRQ
    put(0xfffe, {0x80, 0x00});                                      // reset
}

TEST(IronHorse, TheVblankInterruptIsAFirq) {
    BoardRig board("ironhors", counting_program);
    constexpr u32 enable = 0x0004;
    board.write(enable, 0x04);
    board.run_frames(1);
    board.write_bytes(0x2000, {0, 0});
    board.run_frames(3);
    EXPECT_EQ(board.read(0x2000), 3);
    EXPECT_EQ(board.read(0x2001), 0);
}

}  // namespace
}  // namespace vesk
