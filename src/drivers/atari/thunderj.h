// What ThunderJaws and its single-CPU relative Batman share: the video controller's two latched
// 64 x 64 playfields, linked objects of four words, and the way the text layer and the
// playfields' colour bytes are rewired from their lookups, and the object-priority callbacks.
#pragma once

#include "base/bits.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/common/guest.h"
#include "video/drawgfx.h"

namespace vesk {

inline constexpr AtariPlayfieldDesc thunderj_playfield_0{.gfx_index = 0,
                                                         .cols = 64,
                                                         .rows = 64,
                                                         .xmult = 64,
                                                         .ymult = 1,
                                                         .palette_base = 0x300,
                                                         .max_colors = 0x500,
                                                         .latch_mask = 0x003f,
                                                         .tile_mask = 0x7fff,
                                                         .color_mask = 0x4f0000,
                                                         .hflip_mask = 0x8000,
                                                         .priority_mask = 0x300000};

inline constexpr AtariPlayfieldDesc thunderj_playfield_1 = [] {
    AtariPlayfieldDesc desc = thunderj_playfield_0;
    desc.palette_base = 0x200;
    desc.latch_mask = 0x3f00;
    desc.transparent_pen_mask = 0x0001;
    return desc;
}();

inline constexpr AtariMotionObjectDesc thunderj_motion_objects{.gfx_index = 1,
                                                               .banks = 1,
                                                               .linked = 1,
                                                               .reverse = 1,
                                                               .slip_height = 8,
                                                               .update_interval = 8,
                                                               .palette_base = 0x100,
                                                               .max_colors = 0x500,
                                                               .link = mo_word(0, 0x03ff),
                                                               .code = mo_word(1, 0x7fff),
                                                               .color = mo_word(2, 0x000f),
                                                               .x = mo_word(2, 0xff80),
                                                               .y = mo_word(3, 0xff80),
                                                               .width = mo_word(3, 0x0070),
                                                               .height = mo_word(3, 0x0007),
                                                               .hflip = mo_word(1, 0x8000),
                                                               .priority = mo_word(2, 0x0030)};

// Colour bit 4 of a tile (upper-word bit 22) is wired to the palette's bit 6.
inline void thunderj_rewire_playfield_colors() {
    for (int map = 0; map < 2; ++map) {
        for (u32& entry : ataripf_get_lookup(map)) {
            if (bit(entry, 20)) entry ^= 0x50u << 16;
        }
    }
}

// Replaces code bits 9-15 of each text lookup entry; `high_code` takes the entry's index, the
// character word's bits 9 and up with the bank in bits 16-18 (index bits 7-9).
template <typename HighCode>
void thunderj_rewire_alpha_codes(HighCode high_code) {
    const std::span<u32> lookup = atarian_get_lookup(0);
    for (u32 i = 0; i < lookup.size(); ++i) {
        lookup[i] = (lookup[i] & ~0xfe00u) | (high_code(i) & 0xfe00u);
    }
}

// The playfield's pens that cover an object, by the playfield's priority; 0xffff covers nothing.
// Objects of priority 3 lie over everything; those of priority 0 and colour 0 shadow every tile.
template <const u16 (&PenMasks)[4], bool SecondPlayfield>
int thunderj_overrender(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        if (data.mo_priority == 3) return 0;
        if (data.mo_priority == 0 && (data.mo_color & 0x0f) == 0) {
            data.draw_mode = DRAW_OPAQUE;
            data.transparent = 0;
            data.priority_mask = int(SecondPlayfield ? 0x7ffffffdu : 0xfffffffdu);
            return 2;
        }
        data.draw_mode = DRAW_PENS;
        data.priority_mask = 1;
        return 1;
    }
    if (stage != 1 || data.mo_priority >= data.pf_priority) return 0;
    data.transparent = PenMasks[data.pf_priority & 3] | (SecondPlayfield ? 1 : 0);
    return data.transparent != 0xffff;
}

}  // namespace vesk
