// Konami's Over Drive board, 1990: two 68000s and a 6809. The first runs the game, reads the wheel
// and the EEPROM, owns the two K051316 rotate/zoom layers (the road below, the scenery above) and
// the K053251 that colours them, and holds the second in reset until it lets it go; the second
// drives the K053246/K053247 sprites. They share 16 KB. The 6809 plays a YM2151 and two K053260s.
// Two more graphics chips of the board are not drawn: their ranges are ignored and their ROMs only
// decoded.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k053260.h"
#include "cpu/m68000/m68000.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Builds the machine from tables and handlers: construct_overdriv joins three address maps, the
// interrupt hooks, the video callbacks and the sound chips, and the game record at the end points
// to it. The main CPU hands work to the sprite CPU through shared RAM and two interrupt triggers,
// and to the sound CPU through the K053260 ports and a third trigger. A frame starts by fetching
// colour bases from the K053251, which the tile and sprite callbacks then add to their colours, so
// the fetch has to come before the drawing.
constexpr int sprite_cpu = 1;
constexpr int sound_cpu = 2;

// Backed by the main CPU's map row at 0x200000; the sprite CPU reaches the same words through
// handlers at the same addresses.
MappedRam<u16> shared_ram;

struct {
    // Last word the sprite CPU wrote to 0x128000, kept so that it can read it back. Of this struct
    // it alone goes into saved states; the colour bases are fetched anew at each video update.
    u16 cpuB_ctrl = 0;

    int sprite_colorbase = 0;
    std::array<int, 2> zoom_colorbase{};
} board;

void machine_start_overdriv() {
    start_state("overdriv", board, board.cpuB_ctrl);
    tmnt_board_start(sound_cpu);
}

// The sprite CPU waits until the main CPU releases it.
void machine_init_overdriv() { cpu_drive_reset_line(sprite_cpu, LINE_ASSERT); }

// --- Video --------------------------------------------------------------------------------------

// Sprites with any of colour bits 5-15 stay behind the scenery layer's pixels; the rest cover it.
void overdriv_sprite_callback(KonamiSprite& sprite) {
    // Value 2 has bit 1 set, which stands for the priority value 1 that the scenery layer is drawn
    // with. This must come before the next line, which overwrites the colour word. With 0x0025 the
    // test finds 0x20, so the sprite goes behind the scenery, and its colour is the base plus 5.
    sprite.priority = sprite.color & 0xffe0 ? 2 : 0;
    sprite.color = u32(board.sprite_colorbase) + (sprite.color & 0x1f);
}

// Splits a tile's attribute: bits 0-1 become code bits 8-9, bits 2-5 the colour, bit 6 the
// horizontal flip. With 0x4b the tile is flipped, its code gains 0x300 and its colour is the base
// plus 2. The template argument chooses the chip's base, so one body serves both layers; color is
// overwritten last because the lines above still read it.
template <int Chip>
void overdriv_zoom_callback(u32& code, u32& color, u32& flags) {
    flags = bit(color, 6) ? TILEINFO_FLIP_X : 0;
    code |= (color & 3) << 8;
    color = u32(board.zoom_colorbase[Chip]) + ((color >> 2) & 0x0f);
}

bool video_start_overdriv() {
    K053251_vh_start();
    // The road is opaque and the scenery has a transparent pen, so the road shows through it. The
    // first chip that fails ends the chain, and the settings below are made only once all three
    // have started.
    if (!K051316_vh_start_chip0(REGION_TYPE_GFX2, 4, TILEMAP_TYPE_OPAQUE, 0,
                                overdriv_zoom_callback<0>) ||
        !K051316_vh_start_chip1(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_PEN, 0,
                                overdriv_zoom_callback<1>) ||
        !K053247_vh_start(REGION_TYPE_GFX1, 77, 22, 0, 1, 2, 3, overdriv_sprite_callback)) {
        return false;
    }
    K051316_set_wrap(0, true);
    K051316_set_xy_offset(0, 14, -1);
    K051316_set_xy_offset(1, 15, 0);
    return true;
}

void video_update_overdriv(Bitmap* bitmap, const Rectangle* clip) {
    board.sprite_colorbase = K053251_get_palette_index(K053251_CI0);
    board.zoom_colorbase = {K053251_get_palette_index(K053251_CI4),
                            K053251_get_palette_index(K053251_CI3)};
    // Sprites test this map, so marks left from the frame before would hide them in the wrong
    // places. The bitmap itself isn't cleared, since the opaque, wrapping road is drawn over it
    // first.
    bitmap_fill(priority_map, 0, clip);
    K051316_draw_chip0(bitmap, clip, 0, 0);
    K051316_draw_chip1(bitmap, clip, 0, 1);
    K053247_sprites_draw(bitmap, clip);
}

// --- The main CPU's ports -----------------------------------------------------------------------

u16 overdriv_eeprom_r(u32, u16) { return u16(input_port_read(0) | eeprom_read_bit() << 6); }

void overdriv_eeprom_w(u32, u16 data, u16 mem_mask) {
    // A write to the high byte alone carries no line states. Bits 0, 2 and 1 are passed in that
    // order, not the ascending one.
    if (accessing_low_byte(mem_mask)) eeprom_lines(bit(data, 0), bit(data, 2), bit(data, 1));
}

void overdriv_cpuA_ctrl_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Bit 0 set lets the sprite CPU run and bit 0 clear puts it back in reset, where
    // machine_init_overdriv left it. For example 0x09 releases it and lights LED 0, with both coin
    // counters off.
    cpu_drive_reset_line(sprite_cpu, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
    board_led_set(0, bit(data, 3));
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
}

template <int Chip>
u16 overdriv_sound_r(u32 offset, u16) {
    // The map gives this handler two words, so offset is 0 or 1 and registers 2 and 3 of the chip
    // are read.
    return K053260_read(Chip, offset + 2);
}

void overdriv_soundirq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, M6809_IRQ_LINE, LINE_HOLD); }

template <int Level>
void overdriv_cpuB_irq_w(u32, u16, u16) {
    cpu_set_irq_line(sprite_cpu, Level, LINE_HOLD);
}

// IRQ 5 three times in the picture, IRQ 4 at the vertical blank.
void overdriv_cpuA_interrupt() { generate_interrupt(cpu_getiloops() == 0 ? 4 : 5, LINE_HOLD); }

// --- The sprite CPU's ports ---------------------------------------------------------------------

void overdriv_cpuB_ctrl_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.cpuB_ctrl, data, mem_mask);
    // The line follows bit 0 when the low byte is part of the write; a high-byte write changes the
    // stored word and leaves the line alone.
    if (accessing_low_byte(mem_mask)) K053246_set_OBJCHA_line(data & 1);
}

u16 overdriv_cpuB_ctrl_r(u32, u16) { return board.cpuB_ctrl; }

void overdriv_cpuB_interrupt() {
    // The sprite chip gates this interrupt: while it is disabled there, the frame passes without
    // one.
    if (K053246_is_IRQ_enabled()) generate_interrupt(4, LINE_HOLD);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> overdriv_master_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                  HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,                  HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,                  {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x0c0000, 0x0c0001, overdriv_eeprom_r,            {}},
    {0x0c0002, 0x0c0003, in_port_1_word_r,             {}},
    {0x0e0000, 0x0e0001, {},                           HANDLER_NOP},
    {0x100000, 0x10001f, {},                           HANDLER_NOP},
    {0x140000, 0x140001, {},                           watchdog_kick16_w},
    {0x180000, 0x180001, in_port_2_word_r,             {}},
    {0x1c0000, 0x1c001f, {},                           msb_w<K051316_reg_0_w>},
    {0x1c8000, 0x1c801f, {},                           msb_w<K051316_reg_1_w>},
    {0x1d0000, 0x1d001f, {},                           msb_w<K053251_w>},
    {0x1d8000, 0x1d8003, overdriv_sound_r<0>,          K053260_0_lsb_w},
    {0x1e0000, 0x1e0003, overdriv_sound_r<1>,          K053260_1_lsb_w},
    {0x1e8000, 0x1e8001, {},                           overdriv_soundirq_w},
    {0x1f0000, 0x1f0001, {},                           overdriv_cpuA_ctrl_w},
    {0x1f8000, 0x1f8001, {},                           overdriv_eeprom_w},
    {0x200000, 0x203fff, HANDLER_RAM,                  {HANDLER_RAM, &shared_ram}},
    {0x210000, 0x210fff, msb_r<K051316_ram_0_r>,       msb_w<K051316_ram_0_w>},
    {0x218000, 0x218fff, msb_r<K051316_ram_1_r>,       msb_w<K051316_ram_1_w>},
    {0x220000, 0x220fff, msb_r<K051316_rom_0_r>,       {}},
    {0x228000, 0x228fff, msb_r<K051316_rom_1_r>,       {}},
    {0x230000, 0x230001, {},                           overdriv_cpuB_irq_w<6>},
    {0x238000, 0x238001, {},                           overdriv_cpuB_irq_w<5>},
};

constexpr MapRow<u16> overdriv_slave_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                      HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM,                      HANDLER_RAM},
    {0x0c0000, 0x0c1fff, HANDLER_RAM,                      HANDLER_RAM},
    {0x100000, 0x10000f, HANDLER_NOP,                      HANDLER_NOP},
    {0x108000, 0x10800f, HANDLER_NOP,                      HANDLER_NOP},
    {0x118000, 0x118fff, K053247_word_r,                   K053247_word_w},
    {0x120000, 0x120001, K053246_word_r,                   {}},
    {0x128000, 0x128001, overdriv_cpuB_ctrl_r,             overdriv_cpuB_ctrl_w},
    {0x130000, 0x130007, {},                               K053246_word_w},
    {0x200000, 0x203fff, shared_wide_ram_r<shared_ram>,    shared_wide_ram_w<shared_ram>},
    {0x208000, 0x20bfff, HANDLER_RAM,                      HANDLER_RAM},
    {0x218000, 0x219fff, HANDLER_NOP,                      {}},
    {0x220000, 0x221fff, HANDLER_NOP,                      {}},
};

constexpr MapRow<u8> overdriv_sound_map[] = {
    {0x0200, 0x0200, {},                YM2151_select_0_w},
    {0x0201, 0x0201, YM2151_status_0_r, YM2151_data_0_w},
    {0x0400, 0x042f, K053260_0_r,       K053260_0_w},
    {0x0600, 0x062f, K053260_1_r,       K053260_1_w},
    {0x0800, 0x0fff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// The factory image is not known: without a file the chip starts blank.
constexpr EepromInterface overdriv_eeprom{
    6, 16, "011000", "010100", "", "010000000000", "010011000000"};

constexpr YM2151Interface overdriv_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(100, 100)}};

constexpr K053260Interface overdriv_k053260{
    .num = 2,
    .clock = {3'579'545, 3'579'545},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND1},
    .mixing_level = {{mixer_level(70, MIXER_PAN_LEFT), mixer_level(70, MIXER_PAN_RIGHT)},
                     {mixer_level(70, MIXER_PAN_LEFT), mixer_level(70, MIXER_PAN_RIGHT)}}};

constexpr GraphicsLayout overdriv_char_layout = nibble_layout(8, 8, LeftNibble::high);

// The ROMs of the two chips that are not drawn.
constexpr GraphicsDecodeEntry overdriv_graphics[] = {
    {REGION_TYPE_GFX4, 0, &overdriv_char_layout, 0, 128},
    {REGION_TYPE_GFX5, 0, &overdriv_char_layout, 0, 128},
};

void construct_overdriv(MachineDescription& md) {
    // The order of these calls numbers the CPUs 0, 1 and 2, which sprite_cpu and sound_cpu rely
    // on. The interrupt function runs four times a frame: the call with loop count 0 raises level
    // 4, the other three level 5.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(overdriv_master_map)
        .vblank_irq(overdriv_cpuA_interrupt, 4);
    mdesc_add_cpu(md, "sprites", CPU_M68000, 12'000'000)
        ->memory(overdriv_slave_map)
        .vblank_irq(overdriv_cpuB_interrupt);
    // No frame interrupt here: the 6809's IRQ comes from the main CPU's write to 0x1e8000.
    mdesc_add_cpu(md, "sound", CPU_M6809, 1'789'772)->memory(overdriv_sound_map);
    md.machine_start_fn = machine_start_overdriv;
    md.machine_reset_fn = machine_init_overdriv;
    md.nvram_fn = tmnt_eeprom_nvram_handler<overdriv_eeprom, 0>;

    mdesc_set_timing(md, 59, 0);
    // Switches between the CPUs often, as they share RAM and triggers: 59 x 200 is 11,800 slices a
    // second, about 1,017 cycles of a 68000 each.
    md.slices_per_frame = 200;
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {104, 407, 0, 255});
    md.gfx_decode_list = overdriv_graphics;
    // One colour for each word of the 0x1000 bytes of palette RAM.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_overdriv, video_update_overdriv);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", overdriv_ym2151);
    mdesc_add_sound(md, "k053260", overdriv_k053260);
}

// Rearranges the sprite ROM that video_start_overdriv gives the K053247; the ROMs of the two zoom
// layers are used as loaded.
void init_overdriv() { konami_rom_deinterleave_4(REGION_TYPE_GFX1); }

// --- Inputs -------------------------------------------------------------------------------------

// Bit 6 of the first port carries the EEPROM's data.
constexpr auto overdriv_ports = join(
    port(active_low(0x01, IPT_BUTTON3 | ipf_player(1) | IPF_TOGGLE), buttons(1, {0x02, 0x04}),
         active_low(0x08, IPT_UNKNOWN), active_low(0x10, IPT_START1), active_low(0x20, IPT_UNKNOWN),
         active_high(0x40, IPT_UNUSED), active_low(0x80, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_SERVICE1), service_switch(0x10), active_low(0x60, IPT_UNKNOWN),
         active_low(0x80, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL | IPF_SELF_CENTER,
                {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 100, .key_delta = 50})));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto overdriv_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0x40000), rom_image(REGION_TYPE_CPU2, "", 0x40000),
         rom_image(REGION_TYPE_CPU3, "", 0x10000), rom_image(REGION_TYPE_GFX1, "", 0x400000),
         rom_image(REGION_TYPE_GFX2, "", 0x20000), rom_image(REGION_TYPE_GFX3, "", 0x20000),
         rom_image(REGION_TYPE_GFX4, "", 0xc0000), rom_image(REGION_TYPE_GFX5, "", 0x80000),
         rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"overdriv", "", "1990", "Over Drive", "Konami", construct_overdriv, overdriv_ports,
     overdriv_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_VIDEO, init_overdriv},
};

}  // namespace

// A const object would be private to this file without extern; the table is what makes the records
// above reachable from outside.
extern const GameTable overdriv_games{games};

}  // namespace vesk
