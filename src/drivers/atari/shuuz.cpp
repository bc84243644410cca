// Atari Games' Shuuz board: a 68000 with the video controller of the later boards, which programs
// the scanline interrupt and the scrolls and is replayed every frame from a block of work RAM; a
// 64 x 64 playfield whose tile words take their upper half from a colour latch; linked motion
// objects from a SLIP RAM; and an OKI M6295 that the 68000 plays itself. The trackball is read as
// the sum and the difference of its two axes.
#include "audio/pcm/okim6295.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The sum and difference of the last trackball sample. shuuz_leta_r writes both on an even read
// and returns the stored difference on an odd one, so the two words the program gets belong to the
// same moment.
struct {
    int sum = 0;
    int difference = 0;
} board;

// Takes its RAM from the map row at 0x3f5f00, which is 0x80 bytes or 64 words long, and is passed
// to the video controller at reset.
MappedRam<u16> replay_ram;

// The shared Atari services start first; the board's two values are then handed over by reference
// under the name "shuuz".
void shuuz_start() {
    atarisvc_start();
    start_state("shuuz", board, board.sum, board.difference);
}

// The scanline interrupt is the one source on this board, so the level is 4 while it is pending
// and 0, which is no request on a 68000, once it is acknowledged.
void shuuz_update_interrupts() { atarisvc_main_irq_level(atarisvc_scanline_int_state() ? 4 : 0); }

// The even word samples both axes; the odd word gives the difference of that sample.
u16 shuuz_leta_r(u32 offset, u16) {
    // This path takes no new sample. A program that reads the odd word first gets the difference
    // of the previous even read.
    if (offset & 1) return u16(board.difference);
    // Ports 2 and 3 are the two ports of shuuz_trackball. The cast to i8 makes each low byte
    // signed before the arithmetic: readings of 0x05 and 0xfd are 5 and -3, which give a sum of 2
    // and a difference of 8. Negative results go back as two's complement words, so -1 reads as
    // 0xffff.
    const int x = i8(input_port_read(2));
    const int y = i8(input_port_read(3));
    board.sum = x + y;
    board.difference = x - y;
    return u16(board.sum);
}

// Bit 11 is the blanking signal: low in the vertical and in the horizontal blank.
u16 shuuz_special_port0_r(u32, u16) {
    // Bit 11 comes from the port as the active-low vertical blank. The next line only ever clears
    // it, so a horizontal blank adds to the vertical one and cannot cancel it.
    u16 value = u16(input_port_read(0));
    if (bit(value, 11) && atarisvc_get_hblank()) value &= ~0x0800;
    return value;
}

// Writes to 0x105000 are accepted and dropped; the address shares its map row with the special
// port, which is read there.
void shuuz_latch_w(u32, u16, u16) {}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc shuuz_playfield{.gfx_index = 0,
                                             .cols = 64,
                                             .rows = 64,
                                             .xmult = 64,
                                             .ymult = 1,
                                             .palette_base = 0x100,
                                             .max_colors = 0x100,
                                             .latch_mask = 0xff00,
                                             .tile_mask = 0x3fff,
                                             .color_mask = 0xf0000,
                                             .hflip_mask = 0x8000};

// Several fields share a word, so the masks of one word must not overlap. Word 3 holds y in bits
// 7-15, width in bits 4-6 and height in bits 0-2: 0x5012 has 160, 1 and 2 in those fields. Word 1
// splits into a 15-bit code and the flip bit.
constexpr AtariMotionObjectDesc shuuz_motion_objects{.gfx_index = 1,
                                                     .banks = 1,
                                                     .linked = 1,
                                                     .slip_height = 8,
                                                     .update_interval = 8,
                                                     .palette_base = 0,
                                                     .max_colors = 0x100,
                                                     .link = mo_word(0, 0x00ff),
                                                     .code = mo_word(1, 0x7fff),
                                                     .color = mo_word(2, 0x000f),
                                                     .x = mo_word(2, 0xff80),
                                                     .y = mo_word(3, 0xff80),
                                                     .width = mo_word(3, 0x0070),
                                                     .height = mo_word(3, 0x0007),
                                                     .hflip = mo_word(1, 0x8000)};

// The motion objects are set up only if the playfield was, and a failure of either is returned to
// the caller.
bool shuuz_video_start() {
    return ataripf_init(0, shuuz_playfield) && atarimo_init(0, shuuz_motion_objects);
}

// Objects of colour 15 are drawn under every tile whose colour has bit 3 set and is at least
// theirs, but for pen 15; other objects under such tiles alone.
int shuuz_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Stage 0 fills in how tiles are drawn over the object, and stage 1 answers for one tile
    // colour. Any other stage gets 0.
    if (stage == 0) {
        data.draw_mode = DRAW_OPAQUE;
        data.transparent = 0;
        if (data.mo_color == 15) {
            // One bit for each pen: all are set but bit 15, which leaves out pen 15.
            data.priority_mask = int(0xffff7fffu);
            return 2;
        }
        data.priority_mask = 0;
        return 1;
    }
    // For an object of colour 9 this holds for tile colours 9 to 15; colour 8 has bit 3 set but is
    // too low. For an object of colour 3 it holds for 8 to 15, since bit 3 then decides alone.
    return stage == 1 && bit(data.pf_color, 3) && data.pf_color >= data.mo_color;
}

// The playfield must be drawn first, as the objects go on top of it. The callback then picks the
// tiles that are put back in front of them.
void shuuz_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, shuuz_overrender_cb, nullptr);
}

// --- The machine --------------------------------------------------------------------------------

void shuuz_machine_reset() {
    // The controller is given the address of replay_ram, so it works on the same words that the
    // program writes through the map. The last call installs the function that turns pending
    // interrupts into a CPU level.
    atarisvc_eeprom_reset();
    atarisvc_video_control_reset(&replay_ram);
    atarisvc_interrupt_reset(shuuz_update_interrupts);
}

// The default contents belong to the shared Atari services, so they are set to empty here and not
// left as they were.
void init_shuuz() { atarisvc_eeprom_default = {}; }

// The playfield's last 128 words lie under the replay and SLIP RAM, which the program writes as
// plain RAM.
// clang-format off
constexpr MapRow<u16> shuuz_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                      HANDLER_ROM},
    {0x100000, 0x100fff, atarisvc_eeprom_r,                {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x101000, 0x101fff, {},                               atarisvc_eeprom_enable_w},
    {0x102000, 0x102001, {},                               watchdog_kick16_w},
    {0x103000, 0x103003, shuuz_leta_r,                     {}},
    {0x105000, 0x105001, shuuz_special_port0_r,            shuuz_latch_w},
    {0x105002, 0x105003, in_port_1_word_r,                 {}},
    {0x106000, 0x106001, lsb_r<OKIM6295_status_0_r, 0xff>, OKIM6295_data_0_lsb_w},
    {0x107000, 0x107007, HANDLER_NOP,                      HANDLER_NOP},
    {0x3e0000, 0x3e087f, HANDLER_RAM,                      {atarisvc_666_paletteram_w, &paletteram16}},
    {0x3effc0, 0x3effff, vc_r,                             atarisvc_video_control_w},
    {0x3f5f00, 0x3f5f7f, HANDLER_RAM,                      {HANDLER_RAM, &replay_ram}},
    {0x3f5f80, 0x3f5fff, HANDLER_RAM,                      {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f4000, 0x3f5fff, HANDLER_RAM,                      {ataripf_0_latched_w, &ataripf_0_base}},
    {0x3f6000, 0x3f7fff, HANDLER_RAM,                      {ataripf_0_upper_msb_w, &ataripf_0_upper}},
    {0x3f8000, 0x3fcfff, HANDLER_RAM,                      HANDLER_RAM},
    {0x3fd000, 0x3fd3ff, HANDLER_RAM,                      {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3fd400, 0x3fffff, HANDLER_RAM,                      HANDLER_RAM},
};
// clang-format on

constexpr u32 half = REGION_FRACTION(1, 2);
// Each half of the region supplies two of the four planes. In a half, a byte holds 4 pixels, with
// one plane in each nibble, so a row takes 2 bytes and a tile 16. The 0x80000 bytes of GFX1 thus
// give 0x40000 / 16 = 0x4000 tiles, just what the playfield's tile mask 0x3fff can reach; GFX2
// gives 0x8000 for the objects' mask 0x7fff.
constexpr GraphicsLayout shuuz_layout{.width = 8,
                                      .height = 8,
                                      .total = half,
                                      .planes = 4,
                                      .plane_offset = {0, 4, half + 0, half + 4},
                                      .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                      .y_offset = steps(0, 8, 16),
                                      .element_increment = 128};

// The order here is what gfx_index refers to: 0 for the playfield, 1 for the objects. The first
// colours, 256 and 0, have to agree with the palette_base of the two descriptors.
constexpr GraphicsDecodeEntry shuuz_graphics[] = {
    {REGION_TYPE_GFX1, 0, &shuuz_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &shuuz_layout, 0, 16},
};

// The SOUND1 region is 0x40000 bytes, the whole address range of an M6295, so the samples need no
// banking.
constexpr OKIM6295Interface shuuz_oki{
    .num = 1, .frequency = {6'779}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

// No vertical blank interrupt is attached to the CPU; the program's interrupts come from the
// scanline interrupt alone. The limits of the visible area are inclusive, so 0 to 335 is 336
// pixels.
void shuuz_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'159'090)->memory(shuuz_map);
    md.machine_start_fn = shuuz_start;
    md.machine_reset_fn = shuuz_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = shuuz_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, shuuz_video_start, shuuz_video_update);
    mdesc_add_sound(md, "", shuuz_oki);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto shuuz_trackball =
    join(port(analog(0x00ff, IPT_TRACK_X | ipf_player(1), {.sensitivity = 50, .key_delta = 30})),
         port(analog(0x00ff, IPT_TRACK_Y | IPF_REVERSE | ipf_player(1),
                     {.sensitivity = 50, .key_delta = 30})));

// clang-format off
constexpr auto shuuz_ports = join(
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x07fc, IPT_UNUSED), active_low(0x0800, IPT_VBLANK),
         active_low(0xf000, IPT_UNUSED)),
    port(buttons(1, {0x0001, 0x0002}), active_low(0x07fc, IPT_UNUSED), service_mode(0x0800),
         active_low(0xf000, IPT_UNUSED)),
    shuuz_trackball);

// Version 7.1 still has the switches of its development board.
constexpr auto shuuz2_ports = join(
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x00fc, IPT_UNUSED), active_low(0x0100, IPT_BUTTON3, "Step Debug SW"),
         active_low(0x0600, IPT_UNUSED), active_low(0x0800, IPT_VBLANK),
         active_low(0x1000, IPT_BUTTON4, "Playfield Debug SW"),
         active_low(0x2000, IPT_BUTTON5, "Reset Debug SW"),
         active_low(0x4000, IPT_BUTTON6, "Crosshair Debug SW"),
         active_low(0x8000, IPT_BUTTON7, "Freeze Debug SW")),
    port(buttons(1, {0x0001, 0x0002}), active_low(0x00fc, IPT_UNUSED),
         active_low(0x0100, IPT_BUTTON8, "Replay Debug SW"), active_low(0x0600, IPT_UNUSED),
         service_mode(0x0800),
         joystick_8way(1, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000})),
    shuuz_trackball);

// Used by both sets. The order of the files matters: the first half of each graphics region holds
// planes 0 and 1 of shuuz_layout and the second half planes 2 and 3. The sound region has no
// dispose flag because the OKI chip plays from it while the game runs.
constexpr auto shuuz_graphics_roms = join(
    rom_region_series(REGION_TYPE_GFX1, 0x80000,
                      {"2030.43x", "2032.20x", "2031.87x", "2033.65x"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x100000,
                      {"1020.43u", "1022.20u", "1024.43m", "1026.20m", "1021.87u", "1023.65u",
                       "1025.87m", "1027.65m"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"1040.75b", "1041.65b"}));

// The two files of 0x20000 bytes are interleaved byte by byte into 16-bit words, which fills the
// 0x40000 bytes that the map shows as ROM.
constexpr auto shuuz_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x20000, {"4010.23p", "4011.13p"}),
    shuuz_graphics_roms);

// Only the program differs from the other set.
constexpr auto shuuz2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x20000, {"23p.rom", "13p.rom"}),
    shuuz_graphics_roms);
// clang-format on

constexpr GameRecord shuuz{
    "shuuz",       "",          "1990",     "Shuuz (version 8.0)", "Atari Games",
    shuuz_machine, shuuz_ports, shuuz_roms, ORIENT_ROT0,           init_shuuz};

// The clone replaces the inputs and the ROM list and takes the rest, such as the machine and the
// init function, from its parent.
constexpr GameRecord games[] = {
    shuuz,
    clone_of(shuuz, "shuuz2", "Shuuz (version 7.1)",
             {.input_port_list = shuuz2_ports, .rom_list = shuuz2_roms}),
};

}  // namespace

// A const at namespace scope is private to its file by default; extern, and its place outside the
// unnamed namespace, let other files link to it.
extern const GameTable shuuz_games{games};

}  // namespace vesk
