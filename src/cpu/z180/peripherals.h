// What the Z180 has on its chip beside the CPU: 64 I/O registers, the MMU and two DMA channels.
// The serial ports, timers, refresh and wait states are registers only, with nothing behind them.
#pragma once

#include <array>

#include "base/bits.h"
#include "cpu/z180/z180.h"

namespace vesk::z80 {

// The addresses of the registers that have an effect or a mask.
// clang-format off
enum IoAddress : u8 {
    CNTLA0 = 0x00, CNTLA1, CNTLB0, CNTLB1, STAT0, STAT1,
    CNTR = 0x0a,
    TMDR0L = 0x0c, TMDR0H, RLDR0L, RLDR0H, TCR,
    TMDR1L = 0x14, TMDR1H,
    CMR = 0x1e,
    SAR0L = 0x20, SAR0H, SAR0B, DAR0L, DAR0H, DAR0B, BCR0L, BCR0H,
    MAR1L, MAR1H, MAR1B, IAR1L, IAR1H, IAR1B, BCR1L, BCR1H,
    DSTAT, DMODE, DCNTL, IL, ITC,
    RCR = 0x36,
    CBR = 0x38, BBR, CBAR,
    IOCR = 0x3f,
    IO_REGISTER_COUNT
};
// clang-format on

// The bits that come in pairs are those of channel 0; channel 1 has the next higher one.
inline constexpr u8 DSTAT_DME = 0x01;       // master enable
inline constexpr u8 DSTAT_DIE0 = 0x04;      // interrupt at the end of a transfer
inline constexpr u8 DSTAT_NOT_DWE0 = 0x10;  // a write with this bit set leaves DE alone
inline constexpr u8 DSTAT_DE0 = 0x40;       // enable
inline constexpr u8 DMODE_BURST = 0x02;

struct Z180Peripherals {
    std::array<u8, IO_REGISTER_COUNT> io{};
    std::array<u32, 16> mmu{};  // the physical address of each 4 KB logical page
    u8 tmdr_latch[2]{};
    u8 tmdr_latched = 0;  // bit n: timer n's latch is waiting to be read
    u32 pin_states = 0;

    void reset();
    void rebuild_mmu();
    void write_pin_states(u32 value);

    u32 translate(u16 logical) const { return mmu[logical >> 12] | (logical & 0x0fff); }

    // The board sees the accesses to internal registers too.
    u8 read_port(u32 port);
    void write_port(u32 port, u8 value);

    bool dma_enabled() const { return io[DSTAT] & DSTAT_DME; }
    bool dma_bursts() const { return (io[DSTAT] & DSTAT_DE0) && (io[DMODE] & DMODE_BURST); }

    // One turn of a channel, paid from `icount`. True if it ended a transfer with an interrupt.
    [[nodiscard]] bool run_dma_channel0(int& icount);
    [[nodiscard]] bool run_dma_channel1(int& icount);
};

}  // namespace vesk::z80
