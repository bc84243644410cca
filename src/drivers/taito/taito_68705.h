// The link by which several of Taito's mid-1980s Z80 boards talk to a 68705 running its own
// program: a byte each way through a pair of latches, each with a flag that says it holds a byte
// the other side has not taken. The main CPU sees a data address and a status address; the 68705
// sees the latches on its port A, strobes them with port B's bits 1 (take) and 2 (send), and reads
// the two flags on port C.
//
//     taito_68705_start(2);                              // the machine start: the 68705's CPU
//     {0xd400, 0xd400, buggychl_mcu_r, buggychl_mcu_w},  // the main CPU's map
//     {0xd401, 0xd401, buggychl_mcu_status_r, {}},
//     mdesc_add_cpu(md, "mcu", CPU_M68705, clock)->memory(taito_68705_map);
//
// Boards that show the flags in other bits of their status byte read them with
// `taito_68705_main_sent` and `taito_68705_mcu_sent`.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Once a run, at machine start: clears the latches and puts them into saved states.
void taito_68705_start(int mcu_cpu);

// The main CPU's side. A write raises the 68705's interrupt until it takes the byte.
void buggychl_mcu_w(u32, u8 data);
u8 buggychl_mcu_r(u32);
// Bit 0 set while the 68705 has taken the last byte sent to it, bit 1 while it has sent one.
u8 buggychl_mcu_status_r(u32);

bool taito_68705_main_sent();  // a byte from the main CPU waits for the 68705
bool taito_68705_mcu_sent();   // a byte from the 68705 waits for the main CPU

// The 68705's side.
u8 buggychl_68705_portA_r(u32);
void buggychl_68705_portA_w(u32, u8 data);
u8 buggychl_68705_portB_r(u32);
void buggychl_68705_portB_w(u32, u8 data);
u8 buggychl_68705_portC_r(u32);
void buggychl_68705_portC_w(u32, u8 data);
void buggychl_68705_ddrA_w(u32, u8 data);
void buggychl_68705_ddrB_w(u32, u8 data);
void buggychl_68705_ddrC_w(u32, u8 data);

// clang-format off
inline constexpr MapRow<u8> taito_68705_map[] = {
    {0x000, 0x000, buggychl_68705_portA_r, buggychl_68705_portA_w},
    {0x001, 0x001, buggychl_68705_portB_r, buggychl_68705_portB_w},
    {0x002, 0x002, buggychl_68705_portC_r, buggychl_68705_portC_w},
    {0x004, 0x004, {},                     buggychl_68705_ddrA_w},
    {0x005, 0x005, {},                     buggychl_68705_ddrB_w},
    {0x006, 0x006, {},                     buggychl_68705_ddrC_w},
    {0x010, 0x07f, HANDLER_RAM,            HANDLER_RAM},
    {0x080, 0x7ff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

}  // namespace vesk
