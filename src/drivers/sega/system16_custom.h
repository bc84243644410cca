// The parts of the System 16 board that single games add or lay out their own way.
#pragma once

#include "drivers/sega/system16.h"

namespace vesk::system16 {

// A small RAM of a game's own that holds its tile banks or page registers, and a bootleg's
// scroll RAM.
extern MappedRam<u16> bank_ram;
extern MappedRam<u16> scroll_ram;

// Where a game's program keeps its tile banks, read every frame.
struct TileBanks {
    enum Kind : u8 { none, one_word, two_words } kind = none;
    bool from_work_ram = false;
    u32 offset = 0;  // a byte offset into work RAM, or a word of the bank RAM
};

void set_tile_banks(TileBanks banks);

// The page and scroll registers of each layout.
void update_16b_registers();
void update_16a_registers(bool exchanged);
void update_quartet();
void update_passshot(u32 base);
void update_eswat();
void update_tetris();
void update_wb3bl();
void update_tturfbl();
void update_dduxbl();

template <TileBanks Banks = TileBanks{}>
void update_16b() {
    update_16b_registers();
    set_tile_banks(Banks);
}

inline void update_16a() { update_16a_registers(false); }
inline void update_bodyslam() { update_16a_registers(true); }
template <u32 Base>
void update_passshot() {
    update_passshot(Base);
}

u16 mjleague_input_r(u32 offset, u16 mem_mask);
u16 passht4b_input_r(u32 offset, u16 mem_mask);
u16 hwchamp_analog_r(u32 offset, u16 mem_mask);
void hwchamp_analog_w(u32 offset, u16 data, u16 mem_mask);
void hwchamp_control_w(u32 offset, u16 data, u16 mem_mask);
u16 goldnaxe_players_r(u32 offset, u16 mem_mask);
u16 goldnaxe_system_r(u32 offset, u16 mem_mask);
void goldnaxe_sound_w(u32 offset, u16 data, u16 mem_mask);
u16 multiplier_r(u32 offset, u16 mem_mask);
void multiplier_w(u32 offset, u16 data, u16 mem_mask);
u16 comparator_r(u32 offset, u16 mem_mask);
void comparator_w(u32 offset, u16 data, u16 mem_mask);
void atomicp_ym2413_w(u32 offset, u16 data, u16 mem_mask);
void atomicp_interrupt();
void bodyslam_timer();

}  // namespace vesk::system16
