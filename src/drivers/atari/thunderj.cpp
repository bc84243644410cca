// Atari Games' ThunderJaws board: two 68000s sharing 64 KB of RAM, the second held in reset by a
// latch of the first; the video controller of the later boards with two latched playfields,
// linked motion objects and a text layer with a switchable character bank; and a JSA II sound
// board. Objects of a special form mark the two ends of a horizontal span on their line, which
// the board fills with one tile.
#include "drivers/atari/thunderj.h"

#include <array>

#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_clock = 7'159'090;
constexpr u32 span_unset = 0xffff;

struct {
    // Per line: the span's start in bits 16-31, its end in bits 0-15.
    std::array<u32, 512> spans{};
} video;

MappedRam<u16> replay_ram;
MappedRam<u16> rts_word;

void thunderj_update_interrupts() {
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
    if (atarisvc_scanline_int_state()) {
        cpu_set_irq_line(1, 4, LINE_ASSERT);
    } else {
        cpu_set_irq_line(1, 7, LINE_CLEAR);
    }
}

u16 thunderj_special_port2_r(u32, u16) {
    u16 value = u16(input_port_read(2));
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x0004;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0008;
    return u16(value ^ 0x0010);
}

void thunderj_latch_w(u32, u16 data, u16 mem_mask) {
    if (mem_mask & 0x00ff) return;
    cpu_drive_reset_line(1, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
    atarian_set_bank(0, int(bits(data, 2, 3)) << 16);
}

// The palette bank moves the second playfield and the objects into the upper colours, from the
// top of the next frame.
void thunderj_scanline_update(int scanline) {
    const int bank = atarisvc_video_control_state().palette_bank & 1;
    ataripf_set_bank(1, bank << 22, scanline);
    atarimo_set_palettebase(0, bank * 1024 + 256);
}

// --- Video --------------------------------------------------------------------------------------

// Code 2 marks a span's left end and code 4 its right; once both are known the span is filled
// with tile 2 and the line's ends are forgotten.
int thunderj_mo_special_cb(Bitmap* bitmap, const Rectangle* clip, int code, int color, int x,
                           int y) {
    u32& entry = video.spans[u32(y) & 0x1ff];
    int start = int(entry >> 16);
    int end = int(entry & 0xffff);
    if (code == 2) start = x & 0x1ff;
    if (code == 4) end = x & 0x1ff;
    entry = u32(start) << 16 | u32(end);
    if (start == int(span_unset) || end == int(span_unset)) return 0;

    if (start >= Machine->visible_area.max_x) start -= 512;
    if (end < start) end += 512;
    Rectangle span_clip = *clip;
    span_clip.min_x = std::max(span_clip.min_x, start);
    span_clip.max_x = std::min(span_clip.max_x, end);
    // The y handed over is the object's negated position field; the line it names lies in the
    // 9-bit space of the objects' places, as the span table's index does, and wraps above the
    // screen past its bottom as their places do. Drawn at the raw negative value, no span showed.
    int line = y & 0x1ff;
    if (line > Machine->visible_area.max_y) line -= 512;
    // The objects' colours follow their palette base within the element set.
    const u32 palette = u32(atarimo_get_palettebase(0) - 256) / 16;
    for (int sx = start; sx < end; sx += 8) {
        drawgfx(bitmap, Machine->gfx[1], 2, u32(color) + palette, false, false, sx, line,
                &span_clip, DRAW_PEN, 0);
    }
    entry = 0xffffffff;
    return 0;
}

constexpr AtariMotionObjectDesc thunderj_motion_objects_with_spans = [] {
    AtariMotionObjectDesc desc = thunderj_motion_objects;
    desc.special = mo_word(2, 0x0040);
    desc.special_value = 1;
    desc.special_callback = thunderj_mo_special_cb;
    return desc;
}();

constexpr AtariAlphaDesc thunderj_alpha{.gfx_index = 2,
                                        .cols = 64,
                                        .rows = 32,
                                        .palette_base = 0,
                                        .max_colors = 0x100,
                                        .color_spread_mask = 0x0f,
                                        .tile_mask = 0x703ff,
                                        .color_mask = 0x7c00,
                                        .opaque_mask = 0x8000};

bool thunderj_video_start() {
    // No line has an end yet.
    video.spans.fill(0xffffffff);
    if (!ataripf_init(0, thunderj_playfield_0) || !ataripf_init(1, thunderj_playfield_1) ||
        !atarimo_init(0, thunderj_motion_objects_with_spans) || !atarian_init(0, thunderj_alpha)) {
        return false;
    }
    thunderj_rewire_playfield_colors();
    // A character with bit 9 set takes the bank as its code's bits 9-11.
    thunderj_rewire_alpha_codes([](u32 i) { return bit(i, 0) ? (i >> 7) << 9 : 0u; });
    return true;
}

constexpr u16 thunderj_pen_masks[4] = {0xffff, 0x00ff, 0x00ff, 0x00ff};

void thunderj_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    ataripf_render(1, bitmap, clip);
    atarimo_render(0, bitmap, clip, thunderj_overrender<thunderj_pen_masks, false>,
                   thunderj_overrender<thunderj_pen_masks, true>);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void thunderj_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_video_control_reset(&replay_ram);
    atarisvc_interrupt_reset(thunderj_update_interrupts);
    atarisvc_scanline_timer_reset(thunderj_scanline_update, 1024);
    atarijsa_reset();
}

void init_thunderj() {
    atarisvc_eeprom_default = {};
    atarijsa_init(2, 3, 2, 0x0002);
    atarisvc_init_6502_speedup(2, 0x4159, 0x4171);
    // Calls to this word return at once.
    if (rts_word.base) rts_word[0] = 0x4e75;
    // The second CPU's upper program is the first's.
    const std::span<u8> main = region_bytes(REGION_TYPE_CPU1);
    const std::span<u8> second = region_bytes(REGION_TYPE_CPU2);
    if (main.size() >= 0x80000 && second.size() >= 0x80000) {
        std::copy_n(main.begin() + 0x60000, 0x20000, second.begin() + 0x60000);
    }
}

// clang-format off
constexpr MapRow<u16> thunderj_map[] = {
    {0x000000, 0x09ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x0e0000, 0x0e0fff, atarisvc_eeprom_r,         {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x160000, 0x16ffff, HANDLER_BANK1,             HANDLER_BANK1},
    {0x1f0000, 0x1fffff, {},                        atarisvc_eeprom_enable_w},
    {0x260000, 0x26000f, in_port_0_word_r,          {}},
    {0x260010, 0x260011, in_port_1_word_r,          {}},
    {0x260012, 0x260013, thunderj_special_port2_r,  {}},
    {0x260030, 0x260031, atarisvc_sound_r,          {}},
    {0x2e0000, 0x2e0001, {},                        watchdog_kick16_w},
    {0x360010, 0x360011, {},                        thunderj_latch_w},
    {0x360020, 0x360021, {},                        atarisvc_sound_reset_w},
    {0x360030, 0x360031, {},                        atarisvc_sound_w},
    {0x3e0000, 0x3e0fff, HANDLER_RAM,               {atarisvc_666_paletteram_w, &paletteram16}},
    {0x3effc0, 0x3effff, vc_r,                      atarisvc_video_control_w},
    {0x3f0000, 0x3f1fff, HANDLER_RAM,               {ataripf_1_latched_w, &ataripf_1_base}},
    {0x3f2000, 0x3f3fff, HANDLER_RAM,               {ataripf_0_latched_w, &ataripf_0_base}},
    {0x3f4000, 0x3f5fff, HANDLER_RAM,               {ataripf_01_upper_lsb_msb_w, &ataripf_0_upper}},
    {0x3f6000, 0x3f7fff, HANDLER_RAM,               {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3f8000, 0x3f8eff, HANDLER_RAM,               {atarian_0_vram_w, &atarian_0_base}},
    {0x3f8f00, 0x3f8f7f, HANDLER_RAM,               {HANDLER_RAM, &replay_ram}},
    {0x3f8f80, 0x3f8fff, HANDLER_RAM,               {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f9000, 0x3fffff, HANDLER_RAM,               HANDLER_RAM},
    {0x800000, 0x800001, HANDLER_RAM,               {HANDLER_RAM, &rts_word}},
};

constexpr MapRow<u16> thunderj_extra_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x060000, 0x07ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x160000, 0x16ffff, HANDLER_BANK1,             HANDLER_BANK1},
    {0x260000, 0x26000f, in_port_0_word_r,          {}},
    {0x260010, 0x260011, in_port_1_word_r,          {}},
    {0x260012, 0x260013, thunderj_special_port2_r,  {}},
    {0x260030, 0x260031, atarisvc_sound_r,          {}},
    {0x360000, 0x360001, {},                        atarisvc_video_int_ack_w},
    {0x360010, 0x360011, {},                        thunderj_latch_w},
    {0x360020, 0x360021, {},                        atarisvc_sound_reset_w},
    {0x360030, 0x360031, {},                        atarisvc_sound_w},
};
// clang-format on

constexpr GraphicsLayout thunderj_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(1, 2), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsLayout thunderj_alpha_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 2,
                                               .plane_offset = {0, 4},
                                               .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                               .y_offset = steps(0, 8, 16),
                                               .element_increment = 128};

constexpr GraphicsDecodeEntry thunderj_graphics[] = {
    {REGION_TYPE_GFX1, 0, &thunderj_tile_layout, 512, 96},
    {REGION_TYPE_GFX2, 0, &thunderj_tile_layout, 256, 112},
    {REGION_TYPE_GFX3, 0, &thunderj_alpha_layout, 0, 512},
};

void thunderj_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)->memory(thunderj_map);
    mdesc_add_cpu(md, "extra", CPU_M68000, main_clock)->memory(thunderj_extra_map);
    md.slices_per_frame = 100;
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = thunderj_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = thunderj_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, thunderj_video_start, thunderj_video_update);
    jsa_ii_config(md);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// Start doubles as the first button.
constexpr auto controls(int player) {
    return join(
        active_low(0x0100, player == 1 ? IPT_START1 : IPT_START2),
        buttons(player, {0x0100, 0x0200}), active_low(0x0c00, IPT_UNUSED),
        joystick_8way(player, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000}));
}

// clang-format off
constexpr auto thunderj_ports = join(
    port(active_low(0xffff, IPT_UNUSED)),
    port(active_low(0x00ff, IPT_UNUSED), controls(1)),
    port(active_low(0x0001, IPT_VBLANK), service_mode(0x0002), active_low(0x00fc, IPT_UNUSED),
         controls(2)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

constexpr auto thunderj_roms = join(
    rom_region(REGION_TYPE_CPU1, 0xa0000),
    rom_interleaved(0x00000, 0x10000, {"2001.14e", "2002.14c"}),
    rom_interleaved(0x20000, 0x10000, {"2003.15e", "2004.15c"}),
    rom_interleaved(0x40000, 0x10000, {"2005.16e", "2006.16c"}),
    rom_interleaved(0x60000, 0x10000, {"1005.15h", "1010.16h"}),
    rom_interleaved(0x80000, 0x10000, {"1007.17e", "1008.17c"}),
    rom_region(REGION_TYPE_CPU2, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"1011.17l", "1012.17n"}),
    rom_region(REGION_TYPE_CPU3, 0x14000),
    rom_load("tjw65snd.bin", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0x100000,
                      {"1021.5s", "1025.5r", "1029.3p", "1033.6p", "1022.9s", "1026.9r",
                       "1030.10s", "1034.10r", "1023.13s", "1027.13r", "1031.14s", "1035.14r",
                       "1024.17s", "1028.17r", "1032.14p", "1036.16p"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x100000,
                      {"1037.2s", "1041.2r", "1045.34s", "1049.34r", "1038.6s", "1042.6r",
                       "1046.7s", "1050.7r", "1039.11s", "1043.11r", "1047.12s", "1051.12r",
                       "1040.15s", "1044.15r", "1048.16s", "1052.16r"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "1020.4m", 0x10000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000,
                      {"tj1016.bin", "tj1017.bin", "tj1018.bin", "tj1019.bin"}));
// clang-format on

constexpr GameRecord games[] = {
    {"thunderj", "", "1990", "ThunderJaws", "Atari Games", thunderj_machine, thunderj_ports,
     thunderj_roms, ORIENT_ROT0, init_thunderj},
};

}  // namespace

extern const GameTable thunderj_games{games};

}  // namespace vesk
