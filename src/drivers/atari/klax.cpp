// Atari Games' Klax board: a 68000 that plays its own ADPCM on an OKI M6295, a 64 x 32 playfield
// of tiles with colour words, and linked motion objects started from a SLIP RAM, with no text
// layer. Playfield tiles of colour 15 are drawn again over the objects.
#include "audio/pcm/okim6295.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs the Klax board mostly by describing it to the shared Atari playfield, motion object and
// interrupt code. The vertical blank and a scanline timer each raise an interrupt, both at the
// same level, and one write by the program acknowledges the two. For each frame the playfield is
// drawn first and the objects over it, and a callback then chooses the tiles that are to cover the
// objects. The clone sets differ from the main record in their ROM list.
constexpr int main_clock = 7'159'090;

// --- Interrupts ---------------------------------------------------------------------------------

void klax_update_interrupts() {
    // Both sources share level 4, so the line stays up while either one is pending and drops to 0
    // when both are acknowledged.
    atarisvc_main_irq_level(atarisvc_video_int_state() || atarisvc_scanline_int_state() ? 4 : 0);
}

// Every 64 lines the board interrupts, unless the beam is in the vertical blank.
void klax_scanline_update(int scanline) {
    // The timer calls this every 32 lines, and a clear bit 5 keeps every other call: 0, 64, 128
    // and 192 pass, while 32 and 96 do not. Bit 11 of port 0 is the vertical blank input, which is
    // high during the blank.
    if (!bit(scanline, 5) && !bit(input_port_read(0), 11)) atarisvc_scanline_int_raise();
}

// Acknowledges both sources whichever one was pending, since the board has a single address for
// it.
void klax_interrupt_ack_w(u32 offset, u16 data, u16 mem_mask) {
    atarisvc_scanline_int_ack_w(offset, data, mem_mask);
    atarisvc_video_int_ack_w(offset, data, mem_mask);
}

// Hands klax_update_interrupts to the shared code, which calls it to work out the CPU's level when
// an interrupt state changes. The 32 is the spacing of the scanline calls, and
// klax_scanline_update depends on it.
void klax_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(klax_update_interrupts);
    atarisvc_scanline_timer_reset(klax_scanline_update, 32);
}

// --- The ADPCM chip, on the low byte ------------------------------------------------------------

u16 klax_adpcm_r(u32, u16) { return u16(0xff00 | OKIM6295_status_r(0)); }

// A write that touches just the high byte does not reach the chip.
void klax_adpcm_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) OKIM6295_data_w(0, low_byte(data));
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc klax_playfield{.gfx_index = 0,
                                            .cols = 64,
                                            .rows = 32,
                                            .xmult = 32,
                                            .ymult = 1,
                                            .palette_base = 0x100,
                                            .max_colors = 0x100,
                                            .tile_mask = 0x1fff,
                                            .color_mask = 0xf0000,
                                            .hflip_mask = 0x8000};

// An object is four words, so the 0x800 bytes of sprite RAM hold 256 of them, which is what the
// 8-bit link can address. Positions are the top nine bits of their words, giving 0 to 511. The
// SLIP RAM's 64 words, at one for every eight lines, cover the same 512 lines.
constexpr AtariMotionObjectDesc klax_motion_objects{.gfx_index = 1,
                                                    .banks = 1,
                                                    .linked = 1,
                                                    .slip_height = 8,
                                                    .update_interval = 8,
                                                    .palette_base = 0,
                                                    .max_colors = 0x100,
                                                    .link = mo_word(0, 0x00ff),
                                                    .code = mo_word(1, 0x0fff),
                                                    .color = mo_word(2, 0x000f),
                                                    .x = mo_word(2, 0xff80),
                                                    .y = mo_word(3, 0xff80),
                                                    .width = mo_word(3, 0x0070),
                                                    .height = mo_word(3, 0x0007),
                                                    .hflip = mo_word(3, 0x0008)};

// If the playfield fails to start, the motion objects are not tried and the whole start fails.
bool klax_video_start() {
    return ataripf_init(0, klax_playfield) && atarimo_init(0, klax_motion_objects);
}

// Stage 0 sets how the tiles are to be redrawn and returns 1 to go on. Stage 1 answers for a tile
// by its colour: 15 is drawn again, 14 is not. The redraw is opaque, so such a tile hides an
// object even where its own pixels are 0.
int klax_overrender_cb(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        data.draw_mode = DRAW_OPAQUE;
        data.transparent = 0;
        data.priority_mask = 1;
        return 1;
    }
    return stage == 1 && data.pf_color == 15;
}

// The playfield has to come first: the objects are drawn on top of it, and the callback then
// brings the tiles of colour 15 back over them.
void klax_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, klax_overrender_cb, nullptr);
}

// --- The machine --------------------------------------------------------------------------------

void klax_latch_w(u32, u16, u16) {}

// clang-format off
constexpr MapRow<u16> klax_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x0e0000, 0x0e0fff, atarisvc_eeprom_r, {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x1f0000, 0x1fffff, {},               atarisvc_eeprom_enable_w},
    {0x260000, 0x260001, in_port_0_word_r, klax_latch_w},
    {0x260002, 0x260003, in_port_1_word_r, {}},
    {0x270000, 0x270001, klax_adpcm_r,     klax_adpcm_w},
    {0x2e0000, 0x2e0001, {},               watchdog_kick16_w},
    {0x360000, 0x360001, {},               klax_interrupt_ack_w},
    {0x3e0000, 0x3e07ff, HANDLER_RAM,      {atarisvc_expanded_666_paletteram_w, &paletteram16}},
    {0x3f0000, 0x3f0f7f, HANDLER_RAM,      {ataripf_0_simple_w, &ataripf_0_base}},
    {0x3f0f80, 0x3f0fff, HANDLER_RAM,      {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f1000, 0x3f1fff, HANDLER_RAM,      {ataripf_0_upper_msb_w, &ataripf_0_upper}},
    {0x3f2000, 0x3f27ff, HANDLER_RAM,      {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3f2800, 0x3f3fff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

// 8 x 8, each pixel pair from one byte of each half.
constexpr u32 half = REGION_FRACTION(1, 2);
// The four planes are neighbouring bits, so a pixel is one nibble. Pixels 0-1 come from the first
// half's byte, 2-3 from the same byte of the second half, 4-5 and 6-7 from the next byte of each.
// A row thus takes two bytes from each half, and a tile 16.
constexpr GraphicsLayout klax_layout{
    .width = 8,
    .height = 8,
    .total = half,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {0, 4, half + 0, half + 4, 8, 12, half + 8, half + 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Sixteen colours of sixteen pens fill 256 entries for each layer: the objects use 0 to 255 and
// the playfield 256 to 511. These bases must agree with the palette_base values in the two
// descriptions above.
constexpr GraphicsDecodeEntry klax_graphics[] = {
    {REGION_TYPE_GFX1, 0, &klax_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &klax_layout, 0, 16},
};

constexpr OKIM6295Interface klax_oki{
    .num = 1, .frequency = {6'779}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void klax_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(klax_map)
        .vblank_irq(atarisvc_video_int_raise);
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = klax_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = klax_graphics;
    // The palette RAM's 0x800 bytes give four bytes to each of the 512 colours.
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, klax_video_start, klax_video_update);
    mdesc_add_sound(md, "", klax_oki);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto klax_ports = join(
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x00fc, IPT_UNUSED), buttons(1, {0x0100}), active_low(0x0600, IPT_UNUSED),
         active_high(0x0800, IPT_VBLANK),
         joystick_8way(1, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000})),
    port(active_low(0x00ff, IPT_UNUSED), buttons(2, {0x0100}), active_low(0x0600, IPT_UNUSED),
         service_mode(0x0800),
         joystick_8way(2, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000})));

// The order of the graphics ROMs matters, because klax_layout takes half of each pixel row from
// each half of the region: the first two playfield ROMs form one half and the last two the other.
// The sound region is not marked for disposal, as the ADPCM chip plays from it while the game
// runs.
constexpr auto klax_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"136075-6.006", "136075-6.005"}),
    rom_interleaved(0x20000, 0x10000, {"136075-6.008", "136075-6.007"}),
    rom_region_series(REGION_TYPE_GFX1, 0x40000,
                      {"136075-2.010", "136075-2.012", "136075-2.009", "136075-2.011"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x20000, {"136075-2.014", "136075-2.013"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x20000, {"136075-1.015", "136075-1.016"}));
// clang-format on

constexpr auto klax_set_roms = unnamed(klax_roms);

// Kept apart from the table because the clones below are derived from it; a change to its machine
// or ports reaches them as well.
constexpr GameRecord klax{"klax",       "",         "1989",    "Klax (set 1)", "Atari Games",
                          klax_machine, klax_ports, klax_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    klax,
    clone_of(klax, "klax2", "Klax (set 2)", {.rom_list = klax_set_roms}),
    clone_of(klax, "klax3", "Klax (set 3)", {.rom_list = klax_set_roms}),
    clone_of(klax, "klaxj", "Klax (Japan)", {.rom_list = klax_set_roms}),
    clone_of(klax, "klaxd", "Klax (Germany)", {.rom_list = klax_set_roms}),
};

}  // namespace

// A const object at namespace scope is private to its source file by default, so extern is what
// lets other files refer to the table.
extern const GameTable klax_games{games};

}  // namespace vesk
