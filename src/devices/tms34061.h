// Texas Instruments TMS34061 video system controller: the owner of a board's video RAM, of a
// parallel latch RAM that takes the latch register's value on every write, of a row-sized shift
// register, of a register file with XY addressing and of a vertical-interrupt timer. One serves the
// machine. The board decodes a column, a row and a function code from the CPU's address.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

struct Tms34061Interface {
    u32 row_shift = 8;        // address bits of one row: (row << row_shift) | column
    u32 vram_size = 0x10000;  // a power of two
    u32 dirty_chunk = 0x100;  // bytes under one dirty flag, a power of two
    void (*interrupt)(int state) = nullptr;
};

inline constexpr int TMS34061_REGISTERS = 18;

enum Tms34061Register : u8 {
    TMS34061_HORENDSYNC,
    TMS34061_HORENDBLNK,
    TMS34061_HORSTARTBLNK,
    TMS34061_HORTOTAL,
    TMS34061_VERENDSYNC,
    TMS34061_VERENDBLNK,
    TMS34061_VERSTARTBLNK,
    TMS34061_VERTOTAL,
    TMS34061_DISPUPDATE,
    TMS34061_DISPSTART,
    TMS34061_VERINT,
    TMS34061_CONTROL1,
    TMS34061_CONTROL2,
    TMS34061_STATUS,
    TMS34061_XYOFFSET,
    TMS34061_XYADDRESS,
    TMS34061_DISPADDRESS,
    TMS34061_VERCOUNTER,
};

// What the video update reads. The RAM spans are the usable VRAM and latch RAM, each VRAM size
// long.
struct Tms34061Display {
    bool blanked = false;  // control 2 bit 13 clear
    std::span<u8> vram;
    std::span<u8> latchram;
    std::span<u8> dirty;
    const u16* regs = nullptr;
    u32 dispstart = 0;
};

// Clears the chip, allocates its RAMs for the run and puts them and the registers into saved
// states; 1 when an allocation fails, else 0.
int tms34061_init(const Tms34061Interface& interface);

void tms34061_host_w(int col, int row, int func, u8 data);
u8 tms34061_host_r(int col, int row, int func);

u8 tms34061_latch_value_r(u32 offset = 0);
void tms34061_latch_value_w(u32 offset, u8 data);

void tms34061_read_display_state(Tms34061Display& state);

// For a blitter on the board that writes the RAMs itself: marks the row under `address` dirty.
void tms34061_mark_dirty(u32 address);

}  // namespace vesk
