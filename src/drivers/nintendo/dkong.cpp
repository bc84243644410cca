// The Donkey Kong boards: a Z80 drawing one 32x32 layer of 8x8 characters and up to 96 16x16
// sprites on a vertical monitor, and an 8035 that plays a DAC. What the real board makes with
// analogue circuits (Donkey Kong's walk and jump, all of Donkey Kong Jr.'s effects) is played from
// recorded samples. Donkey Kong 3 has two N2A03s with their own sound in place of the 8035, and
// the Hunchback and Herbie conversions run an S2650 on the same video and sound.
#include <cmath>

#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "audio/psg/nes_apu.h"
#include "cpu/i8039/i8039.h"
#include "cpu/s2650/s2650.h"
#include "drivers/common/s2650_pages.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 main_clock = 3'072'000;
constexpr u32 sound_clock = 400'000;

// Radar Scope's two colours beyond the PROMs': its red noise and its blue grid.
constexpr u32 noise_color = 256;
constexpr u32 grid_color = 257;

struct {
    u8 gfx_bank = 0;      // characters 0-255 or 256-511
    u8 palette_bank = 0;  // two bits, each written on its own
    u8 grid_enable = 0;
} video;

// The 256 colour codes of the third PROM, one for each column and band of four rows.
std::span<const u8> color_codes;

// What the 8035 sees of the main board, and what it shows it.
struct {
    u8 page = 0;  // bits 0-2 a 256-byte tune bank, bit 6 the command latch at address 0x20
    u8 p1 = 0xff;
    u8 p2 = 0xff;
    u8 t0 = 1;
    u8 t1 = 1;
    u8 status = 0;  // bit 6 of the main CPU's 0x7d00
    u8 decay = 0;
    u32 decay_writes = 0;  // since the decay began: each one scales the DAC by a further e^-0.001
    u8 last_trigger[8] = {};
    u8 walk = 0;  // Donkey Kong Jr.'s: which sample a climb starts
} sound;

void machine_start_dkong() {
    start_state("dkong_sound", sound, sound.page, sound.p1, sound.p2, sound.t0, sound.t1,
                sound.status, sound.decay, sound.decay_writes, sound.last_trigger, sound.walk);
}

bool video_start_dkong() {
    start_state("dkong_video", video, video.gfx_bank, video.palette_bank, video.grid_enable);
    return video_start_generic();
}

// --- Colours ------------------------------------------------------------------------------------

void palette_init_dkong(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    if (prom.size() < 0x300) return;
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = prom[i];
        const u8 b = prom[256 + i];
        const u8 red = u8(255 - (0x21 * bit(b, 1) + 0x47 * bit(b, 2) + 0x97 * bit(b, 3)));
        const u8 green = u8(255 - (0x21 * bit(a, 2) + 0x47 * bit(a, 3) + 0x97 * bit(b, 0)));
        const u8 blue = u8(255 - (0x55 * bit(a, 0) + 0xaa * bit(a, 1)));
        palette_set_color(i, red, green, blue);
    }
    color_codes = prom.subspan(512, 256);
}

constexpr u8 dkong3_gun(u8 value) {
    return u8(255 - (0x0e * bit(value, 0) + 0x1f * bit(value, 1) + 0x43 * bit(value, 2) +
                     0x8f * bit(value, 3)));
}

void palette_init_dkong3(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    if (prom.size() < 0x300) return;
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = prom[i];
        const u8 b = prom[256 + i];
        palette_set_color(i, dkong3_gun(a >> 4), dkong3_gun(a & 15), dkong3_gun(b & 15));
    }
    color_codes = prom.subspan(512, 256);
}

// --- Video --------------------------------------------------------------------------------------

void dkong_palettebank_w(u32 offset, u8 data) {
    const int n = int(offset & 1);
    const u8 bank = u8((video.palette_bank & ~(1 << n)) | bit(data, 0) << n);
    vh_set_attribute(&video.palette_bank, bank);
}

void dkongjr_gfxbank_w(u32, u8 data) { vh_set_attribute(&video.gfx_bank, u8(bit(data, 0))); }
void dkong3_gfxbank_w(u32, u8 data) { vh_set_attribute(&video.gfx_bank, u8(!bit(data, 0))); }
void dkong_flipscreen_w(u32, u8 data) { screen_flip_set(!bit(data, 0)); }
void radarscp_grid_enable_w(u32, u8 data) { video.grid_enable = u8(bit(data, 0)); }
void radarscp_grid_color_w(u32, u8) { palette_set_color(grid_color, 0x00, 0x00, 0xff); }

void dkong_draw_tiles(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    redraw_dirty_characters([&](u32 offset) {
        int sx = int(offset % 32);
        int sy = int(offset / 32);
        const u32 code = u32(video.gfx_bank) * 256 + videoram[offset];
        const u8 codes = color_codes.empty() ? 0 : color_codes[size_t(sx + 32 * (sy / 4)) & 0xff];
        const u32 color = u32(video.palette_bank) * 16 + (codes & 0x0f);
        if (flipped) {
            sx = 31 - sx;
            sy = 31 - sy;
        }
        drawgfx(generic_bitmap, Machine->gfx[0], code, color, flipped, flipped, 8 * sx, 8 * sy,
                &Machine->visible_area, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, clip);
}

// Each sprite is drawn twice, 256 pixels apart, so that it wraps across the left edge.
void dkong_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        if (sprite[0] == 0) return;
        const u32 code = (sprite[1] & 0x7fu) + 2u * (sprite[2] & 0x40u);
        const u32 color = u32(video.palette_bank) * 16 + (sprite[2] & 0x0f);
        bool flip_x = bit(sprite[2], 7);
        bool flip_y = bit(sprite[1], 7);
        int x = sprite[3] - 8;
        int y = 247 - sprite[0];
        int wrap = 256;
        if (flipped) {
            x = 248 - sprite[3];
            y = sprite[0] - 7;
            flip_x = !flip_x;
            flip_y = !flip_y;
            wrap = -256;
        }
        for (const int sx : {x, x + wrap}) {
            drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, sx, y, clip, DRAW_PEN, 0);
        }
    });
}

void video_update_dkong(Bitmap* bitmap, const Rectangle* clip) {
    dkong_draw_tiles(bitmap, clip);
    dkong_draw_sprites(bitmap, clip);
}

// The grid PROM holds, for each line, the columns of its dots from left to right: a line ends
// where the next entry does not lie further right. Bit 7 marks a dot of the noise, which flickers.
void radarscp_draw_grid(Bitmap* bitmap) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_GFX3);
    if (prom.empty()) return;
    const Rectangle& area = Machine->visible_area;
    const u32 noise_pen = Machine->pens[noise_color];
    const u32 grid_pen = Machine->pens[grid_color];
    u32 offset = screen_flipped_x ? 0 : 0x400;
    for (int y = area.min_y; y <= area.max_y;) {
        const u8 entry = wrapped(prom, offset);
        const int x = (entry & 0x7f) * 4;
        if (x >= area.min_x && x <= area.max_x) {
            if (bit(entry, 7)) {
                if (machine_noise.next() & 1) bitmap->put_pixel(x, y, noise_pen);
            } else if (video.grid_enable) {
                bitmap->put_pixel(x, y, grid_pen);
            }
        }
        ++offset;
        if ((wrapped(prom, offset) & 0x7f) * 4 <= x) ++y;
    }
}

void video_update_radarscp(Bitmap* bitmap, const Rectangle* clip) {
    palette_set_color(noise_color, 0xff, 0x00, 0x00);
    dkong_draw_tiles(bitmap, clip);
    radarscp_draw_grid(bitmap);
    dkong_draw_sprites(bitmap, clip);
}

// --- The main CPU's side of the sound -----------------------------------------------------------

u8 dkong_in2_r(u32) { return u8(input_port_read(2) | sound.status << 6); }

void dkong_sound_latch_w(u32, u8 data) { sound_latch_write(1, data ^ 0x0f); }
void dkong_sound_irq_w(u32, u8 data) { cpu_set_irq_line(1, 0, data ? LINE_ASSERT : LINE_CLEAR); }
void dkong_sound_t0_w(u32, u8 data) { sound.t0 = u8(!bit(data, 0)); }
void dkong_sound_t1_w(u32, u8 data) { sound.t1 = u8(!bit(data, 0)); }

template <int Bit>
void sound_p2_bit_w(u32, u8 data) {
    sound.p2 = u8((sound.p2 & ~(1 << Bit)) | !bit(data, 0) << Bit);
}
inline constexpr auto& dkong_sound_p2_bit5_w = sound_p2_bit_w<5>;
inline constexpr auto& dkongjr_sound_p2_bit6_w = sound_p2_bit_w<6>;

// A trigger acts when what is written changes to something other than zero: a sample starts
// again only after a zero has been written in between.
bool trigger_changed_on(u32 trigger, u8 data) {
    u8& last = wrapped(sound.last_trigger, trigger);
    const bool changed = last != data;
    last = data;
    return changed && data != 0;
}

void dkong_sample_w(u32 offset, u8 data) {
    if (trigger_changed_on(offset, data)) sample_start(int(offset), int(offset), false);
}

// Donkey Kong Jr.'s samples, and the channels that they take from each other.
enum JrSample : int { jump, land, roar, climb, death, drop, walk, snapjaw };

template <u32 Trigger, int Channel, JrSample Sample, int Stops = -1>
void dkongjr_sample_w(u32, u8 data) {
    if (!trigger_changed_on(Trigger, data)) return;
    if constexpr (Stops >= 0) sample_stop(Stops);
    sample_start(Channel, Sample, false);
}

inline constexpr auto& dkongjr_jump_w = dkongjr_sample_w<1, 6, jump>;
inline constexpr auto& dkongjr_land_w = dkongjr_sample_w<2, 4, land, 7>;
inline constexpr auto& dkongjr_roar_w = dkongjr_sample_w<3, 7, roar>;
inline constexpr auto& dkongjr_snapjaw_w = dkongjr_sample_w<6, 4, snapjaw, 7>;
inline constexpr auto& dkongjr_death_w = dkongjr_sample_w<4, 6, death, 7>;
inline constexpr auto& dkongjr_drop_w = dkongjr_sample_w<5, 7, drop>;

// The walk state picks what the climb trigger plays: the climb, the walk, or nothing.
void dkongjr_climb_w(u32, u8 data) {
    if (!trigger_changed_on(0, data)) return;
    if (sound.walk == 0) sample_start(3, climb, false);
    if (sound.walk == 1) sample_start(3, walk, false);
}

void dkongjr_walk_w(u32, u8 data) {
    trigger_changed_on(7, data);
    sound.walk = data;
}

// Donkey Kong 3's sound CPUs run only while bit 0 is set.
void dkong3_sound_reset_w(u32, u8 data) {
    const int state = bit(data, 0) ? LINE_CLEAR : LINE_ASSERT;
    cpu_drive_reset_line(1, state);
    cpu_drive_reset_line(2, state);
}

// --- The 8035 -----------------------------------------------------------------------------------

// Eight banks of tunes above the program, with the command latch in place of one byte once the
// program has asked for it.
u8 dkong_sound_tune_r(u32 offset) {
    offset &= 0xff;
    if (bit(sound.page, 6) && offset == 0x20) return u8(sound_latch_read(1));
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    return rom.empty() ? 0xff : wrapped(rom, 0x800 + (sound.page & 7u) * 256 + offset);
}

// While the decay is on, each sample written is scaled by a falling exponential.
void dkong_sound_dac_w(u32, u8 data) {
    const double envelope = std::exp(-0.001 * sound.decay_writes);
    DAC_level_w(0, int(data * envelope));
    sound.decay_writes = sound.decay ? sound.decay_writes + 1 : 0;
}

void dkong_sound_control_w(u32, u8 data) {
    sound.decay = u8(!bit(data, 7));
    sound.page = data & 0x47;
    sound.status = u8(!bit(data, 4));
}

u8 dkong_sound_p1_r(u32) { return sound.p1; }
u8 dkong_sound_p2_r(u32) { return sound.p2; }
u8 dkong_sound_t0_r(u32) { return sound.t0; }
u8 dkong_sound_t1_r(u32) { return sound.t1; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> dkong_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x68ff, HANDLER_RAM, HANDLER_RAM},
    {0x6900, 0x6a7f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x6a80, 0x6fff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x73ff, {},          HANDLER_RAM},
    {0x7400, 0x77ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x7800, 0x7803, {},          HANDLER_RAM},
    {0x7808, 0x7808, {},          HANDLER_RAM},
    {0x7c00, 0x7c00, in_port_0_r, dkong_sound_latch_w},
    {0x7c80, 0x7c80, in_port_1_r, {}},
    {0x7d00, 0x7d00, dkong_in2_r, {}},
    {0x7d00, 0x7d02, {},          dkong_sample_w},
    {0x7d03, 0x7d03, {},          dkong_sound_p2_bit5_w},
    {0x7d04, 0x7d04, {},          dkong_sound_t1_w},
    {0x7d05, 0x7d05, {},          dkong_sound_t0_w},
    {0x7d80, 0x7d80, in_port_3_r, dkong_sound_irq_w},
    {0x7d81, 0x7d81, {},          HANDLER_RAM},
    {0x7d82, 0x7d82, {},          dkong_flipscreen_w},
    {0x7d83, 0x7d83, {},          HANDLER_RAM},
    {0x7d84, 0x7d84, {},          interrupt_enable_w},
    {0x7d85, 0x7d85, {},          HANDLER_RAM},
    {0x7d86, 0x7d87, {},          dkong_palettebank_w},
    {0x8000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr auto radarscp_map = amend_map(dkong_map, {
    {0x7c80, 0x7c80, in_port_1_r, radarscp_grid_color_w},
    {0x7d81, 0x7d81, {},          radarscp_grid_enable_w},
});

constexpr auto dkongjr_map = amend_map(dkong_map, {
    {0x7000, 0x73ff, {},          HANDLER_UNMAPPED},
    {0x7c00, 0x7c00, in_port_0_r, numbered_latch_w<1>},
    {0x7c80, 0x7c80, in_port_1_r, dkongjr_gfxbank_w},
    {0x7c81, 0x7c81, {},          dkongjr_sound_p2_bit6_w},
    {0x7d00, 0x7d00, {},          dkongjr_climb_w},
    {0x7d01, 0x7d01, {},          dkongjr_jump_w},
    {0x7d02, 0x7d02, {},          dkongjr_land_w},
    {0x7d03, 0x7d03, {},          dkongjr_roar_w},
    {0x7d06, 0x7d06, {},          dkongjr_snapjaw_w},
    {0x7d07, 0x7d07, {},          dkongjr_walk_w},
    {0x7d80, 0x7d80, in_port_3_r, dkongjr_death_w},
    {0x7d81, 0x7d81, {},          dkongjr_drop_w},
    {0x7d83, 0x7d83, {},          HANDLER_UNMAPPED},
    {0x7d85, 0x7d85, {},          HANDLER_UNMAPPED},
});

constexpr MapRow<u8> dkong3_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x68ff, HANDLER_RAM, HANDLER_RAM},
    {0x6900, 0x6a7f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x6a80, 0x6fff, HANDLER_RAM, HANDLER_RAM},
    {0x7400, 0x77ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x7c00, 0x7c00, in_port_0_r, numbered_latch_w<1>},
    {0x7c80, 0x7c80, in_port_1_r, numbered_latch_w<2>},
    {0x7d00, 0x7d00, in_port_2_r, numbered_latch_w<3>},
    {0x7d80, 0x7d80, in_port_3_r, dkong3_sound_reset_w},
    {0x7e81, 0x7e81, {},          dkong3_gfxbank_w},
    {0x7e82, 0x7e82, {},          dkong_flipscreen_w},
    {0x7e84, 0x7e84, {},          interrupt_enable_w},
    {0x7e85, 0x7e85, {},          HANDLER_NOP},
    {0x7e86, 0x7e87, {},          dkong_palettebank_w},
    {0x8000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> dkong3_io[] = {
    {0x00, 0x00, {}, HANDLER_NOP},
};

constexpr MapRow<u8> dkong3_sound1_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4016, 0x4016, numbered_latch_r<1>, {}},
    {0x4017, 0x4017, numbered_latch_r<2>, {}},
    {0x4000, 0x4017, NESAPU_0_r,          NESAPU_0_w},
    {0xe000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

constexpr MapRow<u8> dkong3_sound2_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4016, 0x4016, numbered_latch_r<3>, {}},
    {0x4000, 0x4017, NESAPU_1_r,          NESAPU_1_w},
    {0xe000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// The S2650 boards decode their RAM and I/O in page 1, and see it again above every ROM page.
constexpr MapRow<u8> s2650_page_rows[] = {
    {0x0000, 0x0fff, HANDLER_ROM,          HANDLER_ROM},
    {0x1400, 0x1400, in_port_0_r,          dkong_sound_latch_w},
    {0x1480, 0x1480, in_port_1_r,          dkongjr_gfxbank_w},
    {0x1500, 0x1500, in_port_2_r,          {}},
    {0x1580, 0x1580, in_port_3_r,          dkong_sound_irq_w},
    {0x1582, 0x1582, {},                   dkong_flipscreen_w},
    {0x1584, 0x1585, {},                   HANDLER_RAM},
    {0x1586, 0x1587, {},                   dkong_palettebank_w},
    {0x1600, 0x17ff, HANDLER_RAM,          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1800, 0x1bff, HANDLER_RAM,          {generic_videoram_w, &videoram, &videoram_size}},
    {0x1c00, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
};

constexpr auto s2650_map = join_maps(s2650_page_rows, s2650_upper_pages);

constexpr MapRow<u8> s2650_io[] = {
    {S2650_IO_SENSE, S2650_IO_SENSE, in_port_4_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> s2650_sound_io[] = {
    {MCS48_PORT_P1,  MCS48_PORT_P1,  dkong_sound_p1_r,    dkong_sound_dac_w},
    {MCS48_PORT_P2,  MCS48_PORT_P2,  dkong_sound_p2_r,    dkong_sound_control_w},
    {MCS48_PORT_T0,  MCS48_PORT_T0,  dkong_sound_t0_r,    {}},
    {MCS48_PORT_T1,  MCS48_PORT_T1,  dkong_sound_t1_r,    {}},
    {MCS48_PORT_BUS, MCS48_PORT_BUS, numbered_latch_r<1>, {}},
};

constexpr auto sound_io = amend_map(s2650_sound_io, {
    {0x00,           0xff,           dkong_sound_tune_r, {}},
    {MCS48_PORT_BUS, MCS48_PORT_BUS, HANDLER_UNMAPPED,   {}},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// The two planes are the two halves of each region; a sprite's right half lies a quarter of the
// region further on than its left.
constexpr GraphicsLayout character_layout(u32 count) {
    return {.width = 8,
            .height = 8,
            .total = count,
            .planes = 2,
            .plane_offset = {count * 64, 0},
            .x_offset = steps(0, 8),
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

constexpr GraphicsLayout sprite_layout(u32 count) {
    return {.width = 16,
            .height = 16,
            .total = count,
            .planes = 2,
            .plane_offset = {count * 256, 0},
            .x_offset = steps(0, 8) + steps(count * 128, 8),
            .y_offset = steps(0, 16, 8),
            .element_increment = 128};
}

constexpr GraphicsLayout characters_256 = character_layout(256);
constexpr GraphicsLayout characters_512 = character_layout(512);
constexpr GraphicsLayout sprites_128 = sprite_layout(128);
constexpr GraphicsLayout sprites_256 = sprite_layout(256);

constexpr GraphicsDecodeEntry dkong_graphics[] = {
    {REGION_TYPE_GFX1, 0, &characters_256, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprites_128, 0, 64},
};

constexpr GraphicsDecodeEntry dkongjr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &characters_512, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprites_128, 0, 64},
};

constexpr GraphicsDecodeEntry dkong3_graphics[] = {
    {REGION_TYPE_GFX1, 0, &characters_512, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprites_256, 0, 64},
};

constexpr const char* dkong_sample_names[] = {"*dkong", "effect00.wav", "effect01.wav",
                                              "effect02.wav"};
constexpr const char* dkongjr_sample_names[] = {"*dkongjr", "jump.wav",  "land.wav",
                                                "roar.wav", "climb.wav", "death.wav",
                                                "drop.wav", "walk.wav",  "snapjaw.wav"};

constexpr DACInterface dkong_dac{.num = 1, .mixing_level = {55}};
constexpr SamplesInterface dkong_samples{8, 25, dkong_sample_names};
constexpr SamplesInterface dkongjr_samples{8, 25, dkongjr_sample_names};
constexpr NESInterface dkong3_apu{
    .num = 2, .region = {REGION_TYPE_CPU2, REGION_TYPE_CPU3}, .volume = {50, 50}};

// What every board but Donkey Kong 3's has: the main CPU, the picture, and the 8035 with its DAC.
template <u32 MainCpu>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", MainCpu, main_clock);
    mdesc_add_cpu(md, "audio", CPU_I8035 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(s2650_sound_io);
    md.machine_start_fn = machine_start_dkong;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = dkong_graphics;
    mdesc_set_palette(md, 256, 256, palette_init_dkong);
    mdesc_set_video(md, video_start_dkong, video_update_dkong);

    mdesc_add_sound(md, "dac", dkong_dac);
}

// The Z80 boards: the 8035 reads its tunes and the command on its external data bus.
void construct_dkong(MachineDescription& md) {
    construct_board<CPU_Z80>(md);
    mdesc_find_cpu(md, "main")->memory(dkong_map).vblank_irq(gen_nmi_pulse);
    mdesc_find_cpu(md, "audio")->ports(sound_io);
    mdesc_add_sound(md, "samples", dkong_samples);
}

void construct_radarscp(MachineDescription& md) {
    construct_dkong(md);
    mdesc_find_cpu(md, "main")->memory(radarscp_map);
    mdesc_set_palette(md, 258, 256, palette_init_dkong);
    md.video_update_fn = video_update_radarscp;
}

void construct_dkongjr(MachineDescription& md) {
    construct_dkong(md);
    mdesc_find_cpu(md, "main")->memory(dkongjr_map);
    md.gfx_decode_list = dkongjr_graphics;
    mdesc_replace_sound(md, "samples", dkongjr_samples);
}

void construct_dkong3(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(dkong3_map)
        .ports(dkong3_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "apu1", CPU_N2A03 | CPU_FLAG_AUDIO, 1'789'772)
        ->memory(dkong3_sound1_map)
        .vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "apu2", CPU_N2A03 | CPU_FLAG_AUDIO, 1'789'772)
        ->memory(dkong3_sound2_map)
        .vblank_irq(gen_nmi_pulse);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = dkong3_graphics;
    mdesc_set_palette(md, 256, 256, palette_init_dkong3);
    mdesc_set_video(md, video_start_dkong, video_update_dkong);

    mdesc_add_sound(md, "nes", dkong3_apu);
}

void hunchbkd_interrupt() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 3); }

// Herbie at the Olympics waits on the vertical blank in the sense input, and has no interrupt.
void construct_herbiedk(MachineDescription& md) {
    construct_board<CPU_S2650>(md);
    mdesc_find_cpu(md, "main")->memory(s2650_map).ports(s2650_io);
    mdesc_set_timing(md, 60, 1000);
}

void construct_hunchbkd(MachineDescription& md) {
    construct_herbiedk(md);
    mdesc_find_cpu(md, "main")->vblank_irq(hunchbkd_interrupt);
    mdesc_set_timing(md, 60, 2500);
}

// The program's check of its own ROM, which the board passes, is skipped.
void init_radarscp() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    program[0x1e9c] = 0xc3;
    program[0x1e9d] = 0xbd;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits dkong_stick{.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01};

// clang-format off
constexpr auto player_port(int player) {
    return port(joystick_4way(player, dkong_stick, Active::high),
                buttons(player, {0x10}, Active::high));
}

constexpr auto dkong_switches = port(
    dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
    dip(0x0c, "Bonus Life", {{0x00, "7000", is_default}, {0x04, "10000"}, {0x08, "15000"},
                             {0x0c, "20000"}}),
    dip(0x70, "Coinage", {{0x70, "5 Coins/1 Credit"}, {0x50, "4 Coins/1 Credit"},
                          {0x30, "3 Coins/1 Credit"}, {0x10, "2 Coins/1 Credit"},
                          {0x00, "1 Coin/1 Credit", is_default}, {0x20, "1 Coin/2 Credits"},
                          {0x40, "1 Coin/3 Credits"}, {0x60, "1 Coin/4 Credits"}}),
    cabinet(0x80, 0x80));

constexpr auto dkong_ports = join(
    player_port(1), player_port(2),
    port(service_mode(0x01, Active::high), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), active_high(0x80, IPT_COIN1)),
    dkong_switches);

// Donkey Kong 3's switches are its own, and which bit does what is not known.
constexpr auto dkong3_ports = join(
    port(joystick_8way(1, dkong_stick, Active::high), buttons(1, {0x10}, Active::high),
         active_high(0x20, IPT_START1), active_high(0x40, IPT_START2),
         service_mode(0x80, Active::high)),
    port(joystick_8way(2, dkong_stick, Active::high), buttons(2, {0x10}, Active::high),
         active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2)),
    port(unknown_settings<0x07>("Coinage", 0), unknown_switches<0xf8>(Active::high)),
    port(unknown_settings<0x03>("Lives", 0), unknown_settings<0x0c>("Bonus Life", 0),
         unknown_settings<0x30>("Additional Bonus", 0), unknown_settings<0xc0>("Difficulty", 0)));

constexpr auto s2650_ports = join(
    dkong_ports,
    port(active_high(0x80, IPT_VBLANK), active_low(0x7f, IPT_UNKNOWN)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The names and places of the chips are not known: one file for each region's ROM.
constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, length));
}

constexpr auto board_roms(u32 characters, u32 sprites) {
    return join(unnamed_image(REGION_TYPE_CPU2, 0x1000),
                unnamed_image(REGION_TYPE_GFX1, characters, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, sprites, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_PROMS, 0x300));
}

constexpr auto dkong_roms = join(program(0x4000), board_roms(0x1000, 0x2000));
constexpr auto radarscp_roms = join(dkong_roms, unnamed_image(REGION_TYPE_GFX3, 0x800));
constexpr auto dkongjr_roms = join(program(0x6000), board_roms(0x2000, 0x2000));

// Program below 0x6000 and at 0x8000; each N2A03's at the top of its space.
constexpr auto dkong3_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x0000, 0x6000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x8000, 0x2000),
                                  rom_region(REGION_TYPE_CPU2, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xe000, 0x2000),
                                  rom_region(REGION_TYPE_CPU3, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU3), 0xe000, 0x2000),
                                  unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_PROMS, 0x300));

// A 4 KB block at the start of each of the S2650's ROM pages.
constexpr auto s2650_page(int n) {
    return rom_load(unknown_file_name(REGION_TYPE_CPU1, n + 1), u32(n) * 0x2000, 0x1000);
}

constexpr auto s2650_roms = join(rom_region(REGION_TYPE_CPU1, 0x8000), s2650_page(0), s2650_page(1),
                                 s2650_page(2), s2650_page(3), board_roms(0x1000, 0x2000));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 rot90 = ORIENT_ROT90;
constexpr const char* nintendo = "Nintendo";
constexpr const char* nintendo_of_america = "Nintendo of America";

constexpr GameRecord dkong{
    "dkong",     "",         "1981", "Donkey Kong (US)", nintendo_of_america, construct_dkong,
    dkong_ports, dkong_roms, rot90};
constexpr GameRecord dkongjr{"dkongjr",
                             "",
                             "1982",
                             "Donkey Kong Junior (US)",
                             nintendo_of_america,
                             construct_dkongjr,
                             dkong_ports,
                             dkongjr_roms,
                             rot90};
constexpr GameRecord dkong3{
    "dkong3",     "",          "1983", "Donkey Kong 3 (US)", nintendo_of_america, construct_dkong3,
    dkong3_ports, dkong3_roms, rot90};

constexpr GameRecord games[] = {
    {"radarscp", "", "1980", "Radar Scope", nintendo, construct_radarscp, dkong_ports,
     radarscp_roms, rot90 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_IMPERFECT_SOUND, init_radarscp},
    dkong,
    clone_of(dkong, "dkongjp", "Donkey Kong (Japan set 1)", {.manufacturer = nintendo}),
    clone_of(dkong, "dkongjo", "Donkey Kong (Japan set 2)", {.manufacturer = nintendo}),
    clone_of(dkong, "dkongjo1", "Donkey Kong (Japan set 3) (bad dump?)",
             {.manufacturer = nintendo}),
    dkongjr,
    clone_of(dkongjr, "dkongjrj", "Donkey Kong Jr. (Japan)", {.manufacturer = nintendo}),
    clone_of(dkongjr, "dkngjnrj", "Donkey Kong Junior (Japan?)", {.manufacturer = nintendo}),
    clone_of(dkongjr, "dkongjrb", "Donkey Kong Jr. (bootleg)", {.manufacturer = "bootleg"}),
    clone_of(dkongjr, "dkngjnrb", "Donkey Kong Junior (bootleg?)"),
    dkong3,
    clone_of(dkong3, "dkong3j", "Donkey Kong 3 (Japan)", {.manufacturer = nintendo}),
    {"herbiedk", "huncholy", "1984", "Herbie at the Olympics (DK conversion)", "Seatongrove Ltd",
     construct_herbiedk, s2650_ports, s2650_roms, rot90},
    {"hunchbkd", "hunchbak", "1983", "Hunchback (DK conversion)", "Century Electronics",
     construct_hunchbkd, s2650_ports, s2650_roms, rot90 | GAMEFLAG_WRONG_COLORS},
    {"herocast", "", "1984", "herocast", "Seatongrove Ltd (Crown license)", construct_dkong,
     dkong_ports, dkong_roms, rot90 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

extern const GameTable dkong_games{games};

}  // namespace vesk
