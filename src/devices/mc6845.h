// Motorola MC6845 CRT controller: only its register file. The boards that carry one need no beam
// or sync from it; their programs write the screen's geometry and the start address of video
// memory, a few read some of it back, and their video reads what was programmed. One controller
// serves the machine; its registers last from one run to the next and are not in save states,
// unless a board starts them (`mc6845_start`).
#pragma once

#include "base/types.h"

namespace vesk {

struct Mc6845Registers {
    u8 selected = 0;  // the address register, 5 bits
    u8 horizontal_total = 0;
    u8 horizontal_displayed = 0;
    u8 horizontal_sync_position = 0;
    u8 sync_width = 0;
    u8 vertical_total = 0;          // 7 bits
    u8 vertical_total_adjust = 0;   // 5 bits
    u8 vertical_displayed = 0;      // 7 bits
    u8 vertical_sync_position = 0;  // 7 bits
    u8 interlace_and_skew = 0;
    u8 max_scan_line = 0;       // 5 bits
    u8 cursor_start = 0;        // 7 bits
    u8 cursor_end = 0;          // 5 bits
    u16 start_address = 0;      // 14 bits, R12 high and R13 low
    u16 cursor_address = 0;     // 14 bits, R14 and R15
    u16 light_pen_address = 0;  // 14 bits, R16 and R17
    // Bit 6 of the last R12 write, 0 or 0x40: not a register of the chip, but some boards wire
    // that line of the start address to a choice of video page.
    u8 page_flag = 0;
};

extern Mc6845Registers mc6845;

// For a board whose picture is read through the registers: at machine start, gives them their
// power-on zeros and puts them into saved states, so that neither an earlier run nor a loaded
// state leaves the picture drawn from other values.
void mc6845_start();

// Memory-map handlers; the offset is ignored, so a board may map them anywhere.
void mc6845_select_w(u32 offset, u8 data);
void mc6845_data_w(u32 offset, u8 data);
u8 mc6845_data_r(u32 offset);

}  // namespace vesk
