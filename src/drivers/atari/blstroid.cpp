// Atari Games' Blasteroids board: a 68000 with a JSA I sound board, a screen of 640 tall pixels
// across, a 64 x 32 playfield of 16 x 8 tiles and 16 x 8 motion objects. A playfield word of each
// 8-line band can ask for a scanline interrupt, and a priority RAM decides for each pair of
// colours whether playfield or objects show.
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Wires a 68000, its memory map, the video layers and the shared Atari service routines into a
// playable machine, and supplies the callbacks special to this board. The start function creates
// the pulse timer, then the reset function hooks up the interrupt and scanline callbacks that rely
// on it. During a frame the scanline callback reads playfield RAM to raise interrupts, and the
// video update draws from that same RAM. The priority RAM written by the CPU is consulted only
// while objects are being drawn.
constexpr int main_clock = 7'159'090;

// The map gives the CPU write access only; blstroid_overrender_cb reads it, and a zero entry there
// lets the tile cover the object.
MappedRam<u16> priority_ram;  // two tables of 128 words

// Later tests overwrite earlier ones, so the highest pending level wins: with scanline and sound
// both pending the result is 4. Keep the tests in ascending order, or a lower source would hide a
// higher one.
void blstroid_update_interrupts() {
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 1;
    if (atarisvc_video_int_state()) level = 2;
    if (atarisvc_sound_int_state()) level = 4;
    atarisvc_main_irq_level(level);
}

// Ends the pulse through the same handler that the CPU reaches by writing 0xff8200, so a program
// that acknowledges early and the timer share one path.
void end_scanline_pulse(int) { atarisvc_scanline_int_ack_w(0, 0, 0); }

// The pulse lasts a scanline: a state saved during it holds its end.
Timer* pulse_end_timer = nullptr;

void blstroid_start() {
    // The timer must exist before blstroid_scanline_update first arms it.
    atarisvc_start();
    pulse_end_timer = board_timer("blstroid", "pulse end", end_scanline_pulse);
}

// Bit 15 of the playfield word in column 40 of a band's row pulses the interrupt for a line.
void blstroid_scanline_update(int scanline) {
    // There are 64 words to a row, so scanline 16 is in row 2 and reads word 2 * 64 + 40 = 168.
    // Columns 0 to 39 already fill the 640 pixels, which puts column 40 just past the right edge;
    // bit 15, elsewhere the top colour bit of a tile, can act there as a flag.
    const u32 index = u32(scanline / 8) * 64 + 40;
    if (index >= 0x1000 || !ataripf_0_base.base || !bit(ataripf_0_base[index], 15)) return;
    atarisvc_scanline_int_raise();
    atarisvc_update_interrupts();
    // One scanline is shorter than the 8 lines between calls, so a pulse has ended before the next
    // band is examined.
    timer_arm(pulse_end_timer, cpu_scanline_period());
}

u16 blstroid_port2_r(u32, u16) {
    // Bits 0x40 and 0x10 are declared active low and unused, so they idle at 1 and the XORs below
    // pull them to 0 while their condition holds.
    u16 value = u16(input_port_read(2));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x40;
    if (atarisvc_get_hblank()) value ^= 0x10;
    return value;
}

void blstroid_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(blstroid_update_interrupts);
    // The step of 8 must agree with the division by 8 in blstroid_scanline_update, so that each
    // band is looked at once.
    atarisvc_scanline_timer_reset(blstroid_scanline_update, 8);
    atarijsa_reset();
}

void init_blstroid() {
    atarisvc_eeprom_default = {};
    // The 4 and 2 are positions in blstroid_ports, the coin port and the port with the service
    // switch, and 0x80 is that switch's bit. Reordering the ports means changing these too.
    atarijsa_init(1, 4, 2, 0x80);
    atarisvc_init_6502_speedup(1, 0x4157, 0x416f);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc blstroid_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 32,
                                                .xmult = 1,
                                                .ymult = 64,
                                                .palette_base = 0x100,
                                                .max_colors = 0x80,
                                                .tile_mask = 0x1fff,
                                                .color_mask = 0xe000};

// The link field has 9 bits, so it names objects 0 to 511; at four words each they fill the 0x1000
// bytes of sprite RAM exactly. The 14-bit code likewise spans the 0x4000 tiles decoded from the
// object ROMs.
constexpr AtariMotionObjectDesc blstroid_motion_objects{.gfx_index = 1,
                                                        .banks = 1,
                                                        .linked = 1,
                                                        .update_interval = 256,
                                                        .palette_base = 0,
                                                        .max_colors = 0x100,
                                                        .link = mo_word(2, 0x0ff8),
                                                        .code = mo_word(1, 0x3fff),
                                                        .color = mo_word(3, 0x000f),
                                                        .x = mo_word(3, 0xffc0),
                                                        .y = mo_word(0, 0xff80),
                                                        .height = mo_word(0, 0x000f),
                                                        .hflip = mo_word(1, 0x8000),
                                                        .vflip = mo_word(1, 0x4000)};

bool blstroid_video_start() {
    return ataripf_init(0, blstroid_playfield) && atarimo_init(0, blstroid_motion_objects);
}

// The two tables say, for an object colour and a playfield colour, whether the tile's pens 8-15,
// 0-7 or all of them cover the object.
int blstroid_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Stage 0 only chooses how tiles are redrawn over objects; the colours are not looked at until
    // stage 1.
    if (stage == 0) {
        data.draw_mode = DRAW_PENS;
        data.priority_mask = 1;
        return 1;
    }
    if (stage != 1 || !priority_ram.base) return 0;
    // Object colour is the low four bits and playfield colour the next three, so the index stays
    // within 0 to 127. Object colour 5 on playfield colour 3 gives 0x35, word 53 of the first
    // table and word 181 of the RAM.
    const u32 index = u32(data.mo_color & 15) | u32(data.pf_color & 7) << 4;
    // A set bit makes that pen transparent. The first table clears bits 0-7 and the second flips
    // bits 8-15, so two zero entries give 0x0000 and the whole tile covers the object, while two
    // nonzero ones leave 0xffff and nothing to redraw.
    data.transparent = 0xffff;
    if (priority_ram[index] == 0) data.transparent = 0xff00;
    if (priority_ram[128 + index] == 0) data.transparent ^= 0xff00;
    return data.transparent != 0xffff;
}

void blstroid_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The playfield has to be drawn first: objects go over it, and the callback then puts back the
    // tile pens that outrank them.
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, blstroid_overrender_cb, nullptr);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> blstroid_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,       HANDLER_ROM},
    {0xff8000, 0xff8001, {},                watchdog_kick16_w},
    {0xff8200, 0xff8201, {},                atarisvc_scanline_int_ack_w},
    {0xff8400, 0xff8401, {},                atarisvc_video_int_ack_w},
    {0xff8600, 0xff8601, {},                atarisvc_eeprom_enable_w},
    {0xff8800, 0xff89ff, {},                {HANDLER_RAM, &priority_ram}},
    {0xff8a00, 0xff8a01, {},                atarisvc_sound_w},
    {0xff8c00, 0xff8c01, {},                atarisvc_sound_reset_w},
    {0xff8e00, 0xff8e01, {},                atarisvc_halt_until_hblank_0_w},
    {0xff9400, 0xff9401, atarisvc_sound_r,  {}},
    {0xff9800, 0xff9801, in_port_0_word_r,  {}},
    {0xff9804, 0xff9805, in_port_1_word_r,  {}},
    {0xff9c00, 0xff9c01, blstroid_port2_r,  {}},
    {0xff9c02, 0xff9c03, in_port_3_word_r,  {}},
    {0xffa000, 0xffa3ff, HANDLER_RAM,       {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xffb000, 0xffb3ff, atarisvc_eeprom_r, {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xffc000, 0xffcfff, HANDLER_RAM,       {ataripf_0_simple_w, &ataripf_0_base}},
    {0xffd000, 0xffdfff, HANDLER_RAM,       {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xffe000, 0xffffff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

// Each pixel of a playfield tile is two on the screen.
constexpr GraphicsLayout blstroid_playfield_layout{
    .width = 16,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {0, 0, 4, 4, 8, 8, 12, 12, 16, 16, 20, 20, 24, 24, 28, 28},
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

constexpr u32 half = REGION_FRACTION(1, 2);
// Pixels come in pairs, alternately from the second and first half of the region: byte 0 of the
// second half holds pixels 0 and 1, byte 0 of the first half pixels 2 and 3. A tile takes 32 bytes
// from each half, so 0x80000 bytes a half give 0x4000 tiles.
constexpr GraphicsLayout blstroid_object_layout{
    .width = 16,
    .height = 8,
    .total = half,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {half + 0, half + 4, 0, 4, half + 8, half + 12, 8, 12, half + 16, half + 20, 16, 20,
                 half + 24, half + 28, 24, 28},
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

// The order matters, as gfx_index 0 and 1 in the layer descriptions refer to these entries.
// Playfield colours start at 256, matching its palette_base of 0x100.
constexpr GraphicsDecodeEntry blstroid_graphics[] = {
    {REGION_TYPE_GFX1, 0, &blstroid_playfield_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &blstroid_object_layout, 0, 16},
};

void blstroid_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(blstroid_map)
        .vblank_irq(atarisvc_video_int_raise);
    // Comes after the main CPU is added, so that the sound CPU is number 1, as init_blstroid
    // expects.
    jsa_i_config(md);
    md.machine_start_fn = blstroid_start;
    md.machine_reset_fn = blstroid_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    // With pixels twice as tall as wide, 640 by 240 is shown in the proportions of 640 by 480.
    md.video_flags |= VIDEO_PIXEL_SHAPE_1_2;
    mdesc_set_screen(md, 640, 240, {0, 639, 0, 239});
    md.gfx_decode_list = blstroid_graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, blstroid_video_start, blstroid_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto dial(int player) {
    return port(
        analog(0x00ff, IPT_DIAL | ipf_player(player), {.sensitivity = 60, .key_delta = 10}));
}

// clang-format off
constexpr auto blstroid_ports = join(
    dial(1),
    dial(2),
    port(buttons(1, {0x01, 0x02, 0x04, 0x08}), active_low(0x0010, IPT_UNUSED),
         active_high(0x0020, IPT_VBLANK), active_low(0x0040, IPT_UNUSED), service_mode(0x0080),
         active_low(0xff00, IPT_UNUSED)),
    port(buttons(2, {0x01, 0x02, 0x04, 0x08}), active_low(0xfff0, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// The order of the object ROMs is significant: the first eight fill the lower half of the region
// and the last eight the upper, which blstroid_object_layout reads together.
constexpr auto blstroid_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"057-4123", "057-4121"}),
    rom_interleaved(0x20000, 0x10000, {"057-4124", "057-4122"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("blstroid.snd", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0x40000,
                      {"blstroid.1l", "blstroid.1m", "blstroid.3l", "blstroid.3m"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x100000,
                      {"blstroid.5m", "blstroid.6m", "blstroid.8m", "blstroid.10m",
                       "blstroid.11m", "blstroid.13m", "blstroid.14m", "blstroid.16m",
                       "blstroid.5n", "blstroid.6n", "blstroid.8n", "blstroid.10n",
                       "blstroid.11n", "blstroid.13n", "blstroid.14n", "blstroid.16n"},
                      REGIONFLAG_DISPOSE));
// clang-format on

constexpr auto blstroid_set_roms = unnamed(blstroid_roms);

constexpr GameRecord blstroid{"blstroid",     "",
                              "1987",         "Blasteroids (version 4)",
                              "Atari Games",  blstroid_machine,
                              blstroid_ports, blstroid_roms,
                              ORIENT_ROT0,    init_blstroid};

constexpr GameRecord games[] = {
    blstroid,
    clone_of(blstroid, "blstroi2", "Blasteroids (version 2)", {.rom_list = blstroid_set_roms}),
    clone_of(blstroid, "blsthead", "Blasteroids (with heads)", {.rom_list = blstroid_set_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other source files.
extern const GameTable blstroid_games{games};

}  // namespace vesk
