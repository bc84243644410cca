// Taito's I/O chips, the TC0220IOC, TC0510NIO and TC0640FIO: one register model under three
// names. Registers 0-3 and 7 read input ports 0-4; writing register 0 kicks the watchdog, and
// register 4 holds the coin lockouts and counters.
//
//     {0x400000, 0x40000f, tc0220ioc_reg16_r, tc0220ioc_reg16_w},
//     {0x300000, 0x300001, tc0220ioc_select16_r, tc0220ioc_select16_w},  // or the two-address form
//     {0x300002, 0x300003, tc0220ioc_data16_r, tc0220ioc_data16_w},
#pragma once

#include "base/types.h"

namespace vesk {

u8 tc0220ioc_reg_r(u32 offset);
void tc0220ioc_reg_w(u32 offset, u8 data);
u8 tc0220ioc_select_r(u32 offset);
void tc0220ioc_select_w(u32 offset, u8 data);
u8 tc0220ioc_data_r(u32 offset);
void tc0220ioc_data_w(u32 offset, u8 data);
u8 tc0510nio_reg_r(u32 offset);
void tc0510nio_reg_w(u32 offset, u8 data);
u8 tc0640fio_reg_r(u32 offset);
void tc0640fio_reg_w(u32 offset, u8 data);

u16 tc0220ioc_reg16_r(u32 offset, u16 mem_mask);
void tc0220ioc_reg16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0220ioc_reg16_msb_r(u32 offset, u16 mem_mask);
void tc0220ioc_reg16_msb_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0220ioc_select16_r(u32 offset, u16 mem_mask);
void tc0220ioc_select16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0220ioc_select16_msb_r(u32 offset, u16 mem_mask);
void tc0220ioc_select16_msb_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0220ioc_data16_r(u32 offset, u16 mem_mask);
void tc0220ioc_data16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0220ioc_data16_msb_r(u32 offset, u16 mem_mask);
void tc0220ioc_data16_msb_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0510nio_reg16_r(u32 offset, u16 mem_mask);
void tc0510nio_reg16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0510nio_swapped16_r(u32 offset, u16 mem_mask);
void tc0510nio_swapped16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0640fio_reg16_r(u32 offset, u16 mem_mask);
void tc0640fio_reg16_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0640fio_reg16_msb_r(u32 offset, u16 mem_mask);
void tc0640fio_reg16_msb_w(u32 offset, u16 data, u16 mem_mask);

// Clears the three chips and puts their registers into saved states; from the machine start of a
// board that has one.
void taito_io_start();

}  // namespace vesk
