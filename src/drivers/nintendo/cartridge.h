// The console cartridges of the PlayChoice-10 and VS. System game boards: the program ROM seen
// through four 8 KB banks at 0x8000-0xffff, and the two bank controllers that both boards carry,
// the five-write serial register and the command register with its scanline counter. A board
// maps banks 1-4 over 0x8000-0xffff of its game CPU, and says how its controllers differ:
//
//     {0x8000, 0x9fff, HANDLER_BANK1, {}}, ... {0xe000, 0xffff, HANDLER_BANK4, {}},
//     cart_start({.region = REGION_TYPE_CPU2, .cpu = 1});
//     install_mem_write_handler(1, 0x8000, 0xffff, pc10_serial_mapper_w);  // which calls
//     serial_mapper_write(pc10_serial, offset, data);
//
// Every bank that the program chooses wraps round the cartridge's own program ROM, which lies from
// 0x10000 of the region to its end.
#pragma once

#include "base/types.h"

namespace vesk {

struct CartridgeWiring {
    int region = 0;  // of the game CPU
    int cpu = 0;
};

// From the board's machine start: the controllers' registers go into saved states.
void cart_start(CartridgeWiring wiring);

// The program's size in the region, 0 for a program that is not banked.
u32 cart_program_size();

// Banks of the program ROM, counted from its start, shown at 0x8000 + slot x 8 KB.
void cart_map_8k(int slot, u32 bank);
void cart_map_16k(int slot, u32 bank);  // slot 0 or 2
void cart_map_32k(u32 bank);
// Counted back from the ROM's end: 1 is the last 8 KB bank.
void cart_map_8k_from_end(int slot, u32 from_end);

// --- The five-write serial register -------------------------------------------------------------

struct SerialMapperTraits {
    // Register 1 maps 8 KB pattern banks by the whole shift value, or 4 KB ones in 4 KB mode;
    // else 4 KB banks always, by the low five bits.
    bool pattern_banks_by_mode = false;
    bool clear_shift_when_loaded = false;
};

// `program_bank_mask` picks register 3's 16 KB bank.
void serial_mapper_reset(u8 program_bank_mask);
void serial_mapper_write(const SerialMapperTraits& traits, u32 offset, u8 data);

// --- The command register and its scanline counter ----------------------------------------------

struct IrqMapperTraits {
    u8 program_bank_mask = 0x1f;
    // A change of program mode maps the fixed bank at 0x8000 and 0xc000 alike; 0xe000 only stops
    // the counter; the counter fires once it has counted down to 0 rather than from it.
    bool fixed_in_both = false;
};

void irq_mapper_reset(const IrqMapperTraits& traits);

// The command register's pattern banks, 1 KB and 2 KB: commands 0 and 1 map two slots, 2 to 5
// one, all of them in the other half of the table when command bit 7 is set.
void cart_pattern_banks(u8 command, u8 data);
void irq_mapper_write(const IrqMapperTraits& traits, u32 offset, u8 data);

}  // namespace vesk
