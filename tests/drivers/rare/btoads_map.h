// Where the Battle Toads board's registers and memories lie for its TMS34020 (byte addresses), and
// its shift-register transfers as the processor makes them, by bit address.
#pragma once

#include "base/types.h"
#include "core/machine.h"
#include "cpu/tms34010/tms34010.h"

namespace vesk::btoads {

inline constexpr u32 sprite_scale = 0x04000000;
inline constexpr u32 sprite_control = 0x04000020;
inline constexpr u32 display_control = 0x04000030;
inline constexpr u32 scroll0 = 0x04000040;
inline constexpr u32 scroll1 = 0x04000050;
inline constexpr u32 palette_port = 0x04000060;
inline constexpr u32 main_sound = 0x04000070;
inline constexpr u32 misc_control = 0x04000080;
inline constexpr u32 display_fg = 0x14000000;
inline constexpr u32 draw_fg = 0x14800000;
inline constexpr u32 sprite_data = 0x15000000;
inline constexpr u32 bg0 = 0x16000000;
inline constexpr u32 bg1 = 0x16800000;

// A foreground pixel (a word each) and a plane's pair of pixels, from the window's start.
inline u32 fg_pixel(int x, int y) { return u32(2 * (y * 1024 + x)); }
inline u32 bg_pair(int pair, int y) { return u32(2 * (y * 1024 + pair)); }

inline const Tms34010Config& cpu_config() {
    return *static_cast<const Tms34010Config*>(Machine->mdesc->cpus[0].reset_arg);
}

}  // namespace vesk::btoads
