// What Atari's vector boards share: the one screen they all describe, and the slow clock that
// their programs time themselves by.
#pragma once

#include "audio/psg/pokey.h"
#include "drivers/driver.h"
#include "video/vector.h"
#include "video/vector_generator.h"

namespace vesk {

// Bit 8 of the CPU's cycle count: a square wave of some 3 kHz at 1.5 MHz.
inline bool atari_vector_clock() { return bit(cpu_gettotalcycles(), 8); }

// The vector monitor, in the generator's coordinates, and its colours.
inline void mdesc_set_vector_screen(MachineDescription& md, Rectangle visible,
                                    decltype(MachineDescription::palette_init_fn) colors,
                                    bool (*start)()) {
    md.video_flags = VIDEO_VECTOR | VIDEO_MARKS_DIRTY | VIDEO_RGB_DIRECT;
    mdesc_set_screen(md, 400, 300, visible);
    mdesc_set_palette(md, 32768, 0, colors);
    mdesc_set_video(md, start, vector_video_update);
}

// Two POKEYs whose eight paddle inputs each read switches, one callback for each chip.
constexpr POKEYInterface pokeys_read_by_pots(int clock, ReadFunction<u8> first,
                                             ReadFunction<u8> second) {
    return {.num = 2,
            .baseclock = clock,
            .mixing_level = {50, 50},
            .pot0_r = {first, second},
            .pot1_r = {first, second},
            .pot2_r = {first, second},
            .pot3_r = {first, second},
            .pot4_r = {first, second},
            .pot5_r = {first, second},
            .pot6_r = {first, second},
            .pot7_r = {first, second}};
}

}  // namespace vesk
