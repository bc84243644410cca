// The video of Video System's 68000 boards, from Power Spikes to Aero Fighters: one or two 8x8
// tile layers with banked codes, and sprites of up to 8 x 8 shrinkable 16x16 tiles whose codes
// come from one or two lookup RAMs. The sprite list takes two forms: a table for each sprite chip
// (most boards), or one linked list (Aero Fighters).
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Placed by the boards' maps.
extern MappedRam<u16> aerofgt_layer_a_ram;
extern MappedRam<u16> aerofgt_layer_b_ram;
extern MappedRam<u16> aerofgt_raster_ram;
extern MappedRam<u16> aerofgt_sprite_table;
extern MappedRam<u16> aerofgt_sprite_lookup[2];

bool pspikes_vstart();
bool karatblz_vstart();
bool spinlbrk_vstart();
bool turbofrc_vstart();

void pspikes_vupdate(Bitmap* bitmap, const Rectangle* clip);
void karatblz_vupdate(Bitmap* bitmap, const Rectangle* clip);
void spinlbrk_vupdate(Bitmap* bitmap, const Rectangle* clip);
void turbofrc_vupdate(Bitmap* bitmap, const Rectangle* clip);
void aerofgt_vupdate(Bitmap* bitmap, const Rectangle* clip);

void aerofgt_layer_a_w(u32 offset, u16 data, u16 mem_mask);
void aerofgt_layer_b_w(u32 offset, u16 data, u16 mem_mask);

// The scroll registers: layer A x and y, layer B x and y.
template <int Register>
void aerofgt_scroll_w(u32 offset, u16 data, u16 mem_mask);
extern template void aerofgt_scroll_w<0>(u32, u16, u16);
extern template void aerofgt_scroll_w<1>(u32, u16, u16);
extern template void aerofgt_scroll_w<2>(u32, u16, u16);
extern template void aerofgt_scroll_w<3>(u32, u16, u16);
inline constexpr auto& aerofgt_scroll_ax_w = aerofgt_scroll_w<0>;
inline constexpr auto& aerofgt_scroll_ay_w = aerofgt_scroll_w<1>;
inline constexpr auto& aerofgt_scroll_bx_w = aerofgt_scroll_w<2>;
inline constexpr auto& aerofgt_scroll_by_w = aerofgt_scroll_w<3>;

void pspikes_tilebank_w(u32 offset, u16 data, u16 mem_mask);
void pspikes_colorbank_w(u32 offset, u16 data, u16 mem_mask);
void karatblz_tilebank_w(u32 offset, u16 data, u16 mem_mask);
void spinlbrk_tilebank_w(u32 offset, u16 data, u16 mem_mask);
void turbofrc_tilebank_w(u32 offset, u16 data, u16 mem_mask);
void aerofgt_tilebank_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
