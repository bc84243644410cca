// The video of Capcom's CPS-1 and CPS-2 boards: 192 KB of graphics RAM holding three tile maps
// (8x8, 16x16 and 32x32 tiles), an object list, a row-scroll table and 4,096 colours, and a file
// of registers that says where each lies, how the layers scroll and how they are stacked. Which
// register offsets carry the layer control and the tile-group masks differs from game to game, so
// the video finds the game's row in a table of board configurations.
#pragma once

#include <array>

#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

// Changes to the tile codes that some games' boards make in their address logic.
enum class CodeFixup : u8 {
    none,
    ghouls,    // objects above 0xfff from the second half of the graphics
    wonders3,  // scroll 3 below 0xe00 and objects above 0x29ff moved up
    knights,   // scroll 1's code 0xf020 is the blank tile
    mercs,     // scroll 2 is blank over 0x1e00-0x53ff
    pang3,     // the register at 0x7a is the EEPROM port
    forgottn,  // every object from the second half of the graphics
    xmcota,    // scroll 3 above 0x57ff moved down
    ssf2t,     // scroll 3 below 0x5600 moved up
};

// One board configuration. Offsets are byte offsets into the register file; 0 is no register.
struct CpsGameConfig {
    const char* names;  // the games that have it, separated by spaces
    int board_id_register = 0;
    int board_id_value = 0;
    int mult_factor1_register = 0;
    int mult_factor2_register = 0;
    int mult_result_lo_register = 0;
    int mult_result_hi_register = 0;
    int layer_control_register = 0;
    std::array<int, 4> priority_mask_registers{};  // of tile groups 0 to 3
    std::array<int, 5> layer_enable_masks{};       // scroll 1, 2 and 3, star fields A and B
    int scroll1_bank = 0;
    int scroll2_bank = 0;
    int scroll3_bank = 0;
    int scroll2_first = 0;
    int scroll2_last = 0xffff;
    int scroll3_first = 0;
    int scroll3_last = 0xffff;
    CodeFixup code_fixup = CodeFixup::none;
};

// The row of a game by its short name, or else the one named "cps2"; null without either.
const CpsGameConfig* cps_config_select(const char* game_name);

// The graphics RAM, published by the main CPU's map.
extern MappedRam<u16> cps_video_ram;

u16 cps_register_r(u32 offset, u16 mem_mask);
void cps_register_w(u32 offset, u16 data, u16 mem_mask);
void cps_video_ram_w(u32 offset, u16 data, u16 mem_mask);

// The serial EEPROM as the QSound boards and pang3 wire it: data out in bit 0; data in bit 0,
// clock bit 6 and chip select (low) bit 7 of the low byte.
u16 cps_eeprom_r(u32 offset, u16 mem_mask);
void cps_eeprom_w(u32 offset, u16 data, u16 mem_mask);

// The CPS-2 object RAMs: A is the one that the bank bit names, B the other.
void cps2_object_bank_w(u32 offset, u16 data, u16 mem_mask);
u16 cps2_object_ram_a_r(u32 offset, u16 mem_mask);
void cps2_object_ram_a_w(u32 offset, u16 data, u16 mem_mask);
u16 cps2_object_ram_b_r(u32 offset, u16 mem_mask);
void cps2_object_ram_b_w(u32 offset, u16 data, u16 mem_mask);

// The CPS-2 object registers: priority control, object x and y offsets.
extern MappedRam<u16> cps2_object_registers;

// From the graphics ROMs' bit planes to packed pixels; CPS-2 first puts its banks in order.
void cps_gfx_convert();
void cps2_gfx_convert();

bool cps1_video_start();
bool cps2_video_start();
void cps_video_end_of_frame();
void cps_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
