// The TMS34010 and TMS34020 graphics processors, as boards see them. Their programs count addresses
// in bits; memory maps take those divided by 8.
#pragma once

#include <span>

#include "core/cpu_type.h"

namespace vesk {

enum Tms34010RegisterNumber : int {
    TMS34010_REG_PC = 1,
    TMS34010_REG_SP,
    TMS34010_REG_ST,
    TMS34010_REG_A0,                         // An is TMS34010_REG_A0 + n, up to A14
    TMS34010_REG_B0 = TMS34010_REG_A0 + 15,  // and Bn likewise
};

inline constexpr size_t TMS34010_SHIFTREG_WORDS = 4096;

// The reset parameter of both chips. Every routine is optional.
struct Tms34010Config {
    bool halt_on_reset = false;               // until the host clears the halt bit
    void (*output_int)(int state) = nullptr;  // the interrupt to the host

    // Copy the row of video memory at a bit address into the shift register, and back.
    void (*to_shiftreg)(u32 address, std::span<u16> shiftreg) = nullptr;
    void (*from_shiftreg)(u32 address, std::span<u16> shiftreg) = nullptr;

    void (*display_addr_changed)(u32 address, int row_step, int scanline) = nullptr;
    void (*display_int)(int scanline) = nullptr;
};

// The cycles left in the running slice. A board that skips an idle loop charges them here.
inline int tms34010_icount = 0;
inline constexpr int& tms34010_cycles_left = tms34010_icount;

// --- I/O registers, at byte address 0x18000000: 32 on the TMS34010, 64 on the TMS34020 ----------

namespace tms34010 {

// Those that have the same number on both chips.
enum IoRegister : u32 {
    DPYCTL = 8,
    DPYSTART,
    DPYINT,
    CONTROL,
    HSTDATA,
    HSTADRL,
    HSTADRH,
    HSTCTLL,
    HSTCTLH,
    INTENB,
    INTPEND,
    CONVSP,
    CONVDP,
    PSIZE,
    PMASK,
    DPYTAP = 27,
    DPYADR = 30,
};

}  // namespace tms34010

// These act on the active CPU. A write stores all 16 bits, whatever the mask.
u16 tms34010_io_register_r(u32 offset, u16 mem_mask);
void tms34010_io_register_w(u32 offset, u16 data, u16 mem_mask);
u16 tms34020_io_register_r(u32 offset, u16 mem_mask);
void tms34020_io_register_w(u32 offset, u16 data, u16 mem_mask);

// --- The display of a CPU, by its number --------------------------------------------------------

bool tms34010_io_display_blanked(int cpunum);
inline constexpr auto& tms34020_io_display_blanked = tms34010_io_display_blanked;
u16 tms34010_get_display_start(int cpunum);
u32 tms34020_get_display_start(int cpunum);

// --- The host interface of either chip ----------------------------------------------------------

enum Tms34010HostPort : int {
    TMS34010_HOST_ADDRESS_L,
    TMS34010_HOST_ADDRESS_H,
    TMS34010_HOST_DATA,
    TMS34010_HOST_CONTROL,
};

u16 tms34010_host_control_r(int cpunum, int reg);
void tms34010_host_control_w(int cpunum, int reg, u16 data);

// --- External interrupts 1 and 2 of the active CPU, as lines 0 and 1. They act at once. ---------

void tms34010_set_irq_line(int line, int state);
void tms34010_set_irq_callback(IrqAckCallback callback);
inline constexpr auto& tms34020_set_irq_line = tms34010_set_irq_line;
inline constexpr auto& tms34020_set_irq_callback = tms34010_set_irq_callback;

}  // namespace vesk
