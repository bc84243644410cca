// What the TMS34010 holds beside the CPU: the I/O registers, and the display timing and host
// interface behind them.
#pragma once

#include "cpu/tms34010/state.h"

namespace vesk::tms34010 {

// The TMS34020's own registers, as far as they do more than hold a value.
inline constexpr u32 PMASKH = 23;
inline constexpr u32 CONVMP = 24;
inline constexpr u32 CONTROL2 = 25;
inline constexpr u32 DPYSTL = 32;
inline constexpr u32 DPYSTH = 33;

// The two chips number these differently.
struct TimingRegisters {
    u32 heblnk, htotal, hcount;
    u32 veblnk, vsblnk, vtotal, vcount;
};

inline constexpr TimingRegisters timing_34010 = {
    .heblnk = 1, .htotal = 3, .hcount = 28, .veblnk = 5, .vsblnk = 6, .vtotal = 7, .vcount = 29};
inline constexpr TimingRegisters timing_34020 = {
    .heblnk = 3, .htotal = 7, .hcount = 29, .veblnk = 2, .vsblnk = 4, .vtotal = 6, .vcount = 28};

inline constexpr u16 DPYCTL_DUDATE = 0x03fc;  // the display address's step for each row
inline constexpr u16 DPYCTL_ORG = 0x0400;
inline constexpr u16 DPYCTL_SRT = 0x0800;  // pixel accesses become shift-register transfers
inline constexpr u16 DPYCTL_ENV = 0x8000;
inline constexpr u16 DPYTAP_MASK = 0x3fff;

inline constexpr u16 HSTCTLH_NMI = 0x0100;
inline constexpr u16 HSTCTLH_NMI_MODE = 0x0200;  // an NMI pushes nothing
inline constexpr u16 HSTCTLH_INCW = 0x0800;
inline constexpr u16 HSTCTLH_INCR = 0x1000;
inline constexpr u16 HSTCTLH_HALT = 0x8000;

// The registers of a CPU that may or may not be the live one.
Tms34010Context& context_of(int cpunum);

// Raises one of the active CPU's own interrupts once the present instruction or callback is over.
void raise_internal_interrupt(u16 source);

// --- The display of the active CPU ---

void display_init();
void display_reset();
void display_exit();
void display_after_load();

int current_vcount();
u16 current_hcount();
void tms34010_update_timers();
void tms34010_update_display_address(int vcount);

u32 tms34010_read_pixel_shiftreg(u32 address);
void tms34010_write_pixel_shiftreg(u32 address, u32 ignored);
u16 tms34010_shiftreg_dummy_r();

// --- The host interface: what follows a write of its control registers, from either side ---

void host_control_low_written(u16 old);
void host_control_high_written();

}  // namespace vesk::tms34010
