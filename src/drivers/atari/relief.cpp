// Atari Games' Relief Pitcher board: one 68000 with the video controller of the later boards, two
// latched playfields and linked motion objects whose pixels take a fifth bit from a plane of
// their own; no text layer and no sound CPU. The 68000 plays an OKI M6295, whose 1 MB of samples
// lie in eight banks of 256 KB, and a YM2413, through volume registers of the board's own.
#include <algorithm>

#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The 68000's two sound registers write this state and apply_volumes and the OKI bank calls read
// it. It must be kept because a register write may carry only one volume or one part of the bank,
// while the result depends on the others. relief_start lists the fields for the state and
// relief_machine_reset returns them to the values given here.
struct {
    int ym2413_volume = 15;    // 0-15
    int overall_volume = 127;  // 0-127
    u32 oki_bank = 0;          // a multiple of 256 KB, banks 0-7
} board;

// Bound to 0xff8f00-0xff8f7f by the memory map. The CPU uses it as plain RAM, and
// relief_machine_reset hands its address to the video controller code.
MappedRam<u16> replay_ram;

// Installed at reset as the interrupt callback. It derives the level from the current scanline
// state instead of latching it, so the 68000's line drops back to 0 as soon as that state clears.
void relief_update_interrupts() { atarisvc_main_irq_level(atarisvc_scanline_int_state() ? 4 : 0); }

// Bit 0 is the blanking signal: low in the vertical and in the horizontal blank.
u16 relief_special_port2_r(u32, u16) {
    // Bit 7 of the port is the active-low vertical blank and bit 0 an unused input that rests
    // high, so the exclusive-or turns bit 0 low. The two blanks share one condition: with two
    // separate toggles, a horizontal blank inside the vertical one would flip the bit back to 1.
    u16 value = u16(input_port_read(2));
    if (!bit(value, 7) || atarisvc_get_hblank()) value ^= 0x0001;
    return value;
}

// --- Sound --------------------------------------------------------------------------------------

void apply_volumes() {
    // The YM2413 is scaled by both volumes and the OKI by the overall one alone, each to a
    // percentage. The products are formed before the division, so rounding happens once: with
    // volumes 8 and 64 the YM2413 gets 51200 / 1905 = 26 and the OKI 6400 / 127 = 50. Full volumes
    // give exactly 100.
    atarisvc_set_ym2413_vol(board.ym2413_volume * board.overall_volume * 100 / (15 * 127));
    atarisvc_set_oki6295_vol(board.overall_volume * 100 / 127);
}

// Bits set in mem_mask mark the bits a write leaves alone, so a write that misses the low byte is
// dropped here. The even word selects a YM2413 register and the odd word carries the data for it,
// so the select must come first.
void relief_ym2413_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0x00ff) return;
    if (offset & 1) {
        YM2413_data_0_w(0, u8(data));
    } else {
        YM2413_select_0_w(0, u8(data));
    }
}

// The status sits in the low byte, and the high byte reads as ones.
u16 relief_adpcm_r(u32, u16) { return u16(0xff00 | OKIM6295_status_0_r(0)); }

// The chip hangs on the low byte only. A byte write to the upper half must not reach it, or it
// would be taken for a command.
void relief_adpcm_w(u32, u16 data, u16 mem_mask) {
    if (!(mem_mask & 0x00ff)) OKIM6295_data_0_w(0, u8(data));
}

// The overall volume enters both chips' levels, so both are worked out again. Bit 7 of the data is
// ignored, which keeps the value within 0-127.
void relief_audio_volume_w(u32, u16 data, u16 mem_mask) {
    if (mem_mask & 0x00ff) return;
    board.overall_volume = data & 0x7f;
    apply_volumes();
}

// The low byte holds the YM2413's volume and bank bits 18-19, the high byte bank bit 20.
void relief_audio_control_w(u32, u16 data, u16 mem_mask) {
    // The two halves are handled apart because the 68000 can write a single byte. A full write of
    // 0x01de sets volume 15 from bits 1-4, and bits 6-7 (3) and bit 8 (1) make the bank 0xc0000 +
    // 0x100000 = 0x1c0000, which is bank 7.
    if (!(mem_mask & 0x00ff)) {
        board.ym2413_volume = bits(data, 1, 4);
        apply_volumes();
        // Bit 20 belongs to the high byte and is carried over, so a low-byte write moves only
        // within the current group of four banks.
        board.oki_bank = (board.oki_bank & 0x100000) | bits(data, 6, 2) << 18;
    }
    // The reverse case: bits 18-19 are kept while bit 20 changes.
    if (!(mem_mask & 0xff00)) board.oki_bank = (board.oki_bank & 0x0c0000) | bit(data, 8) << 20;
    // This runs after both halves have been merged, so a word write switches the chip once,
    // straight to the final bank.
    OKIM6295_set_rom_bank(0, board.oki_bank);
}

// The eight 128 KB blocks loaded at 1 MB become eight banks: bank k holds block k in its lower
// half (bank 1 repeats block 0) and block 1 in its upper half. Each block is read before it is
// overwritten.
void lay_out_samples() {
    // The work is done in place in the 2 MB region: the images fill its upper half and the banks
    // end up covering the whole of it. A smaller region is left untouched, since the copies would
    // run past its end.
    const std::span<u8> sound = region_bytes(REGION_TYPE_SOUND1);
    if (sound.size() < 0x200000) return;
    constexpr u32 block = 0x20000;
    const auto copy = [&](u32 from_block, u32 to) {
        // Block 1 already lies where the upper half of bank 4 belongs, at 0x120000. std::copy_n
        // must not be given a destination that starts inside its source, so that copy is skipped.
        if (0x100000 + from_block * block == to) return;
        std::copy_n(sound.begin() + 0x100000 + from_block * block, block, sound.begin() + to);
    };
    // The lower halves must be filled first and in rising order. Bank 4 overwrites block 0 at
    // 0x100000 after banks 0 and 1 have taken it, and bank 5 overwrites block 2 at 0x140000 after
    // bank 2 has. Block 1 survives this loop because the lower halves start at multiples of
    // 0x40000. The second loop then replaces blocks 3, 5 and 7, which have been copied by that
    // time.
    constexpr u32 lower[8] = {0, 0, 2, 3, 4, 5, 6, 7};
    for (u32 bank = 0; bank < 8; ++bank) copy(lower[bank], bank * 0x40000);
    for (u32 bank = 0; bank < 8; ++bank) copy(1, bank * 0x40000 + block);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc relief_playfield_0{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 64,
                                                .ymult = 1,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .latch_mask = 0x003f,
                                                .tile_mask = 0x7fff,
                                                .color_mask = 0x4f0000,
                                                .hflip_mask = 0x8000,
                                                .priority_mask = 0x300000};

// Both playfields take their upper tile bits from the same RAM at 0xff4000, this one from the high
// byte and the first from the low byte, hence the different latch masks. Pen 0 is transparent here
// because this playfield is drawn over the first.
constexpr AtariPlayfieldDesc relief_playfield_1 = [] {
    AtariPlayfieldDesc desc = relief_playfield_0;
    desc.palette_base = 0;
    desc.latch_mask = 0x3f00;
    desc.transparent_pen_mask = 0x0001;
    return desc;
}();

// An object is four words, the first of which links to the next object by an 8-bit index, so a
// chain stays within 256 entries. Bit 3 of word 2 is read twice: it is the priority and also the
// top bit of the colour, so objects of colours 8-15 are the ones with the priority bit set.
constexpr AtariMotionObjectDesc relief_motion_objects{.gfx_index = 1,
                                                      .banks = 1,
                                                      .linked = 1,
                                                      .slip_height = 8,
                                                      .update_interval = 8,
                                                      .palette_base = 0x100,
                                                      .max_colors = 0x100,
                                                      .link = mo_word(0, 0x00ff),
                                                      .code = mo_word(1, 0x7fff),
                                                      .color = mo_word(2, 0x000f),
                                                      .x = mo_word(2, 0xff80),
                                                      .y = mo_word(3, 0xff80),
                                                      .width = mo_word(3, 0x0070),
                                                      .height = mo_word(3, 0x0007),
                                                      .hflip = mo_word(1, 0x8000),
                                                      .priority = mo_word(2, 0x0008)};

// The blend joins the low four bits of graphics set 1 with bit 4 of set 2, giving the objects pens
// 0-31. It comes before atarimo_init, which is told to use set 1. The initialisers stop at the
// first failure, and the result is then false.
bool relief_video_start() {
    ataripf_blend_gfx(1, 2, 0x0f, 0x10);
    return ataripf_init(0, relief_playfield_0) && ataripf_init(1, relief_playfield_1) &&
           atarimo_init(0, relief_motion_objects);
}

// The second playfield's tiles cover objects of a lower priority than their colour.
int relief_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Stage 0 sets up the drawing: tiles put back over an object leave out pen 0, so the object
    // still shows through their gaps.
    if (stage == 0) {
        data.draw_mode = DRAW_PEN;
        data.transparent = 0;
        data.priority_mask = 1;
        return 1;
    }
    // Stage 1 decides for one tile. An equal value also covers: colour 1 against priority 1 gives
    // 1, colour 0 against priority 1 gives 0 and the object stays in front. Other stages return 0.
    return stage == 1 && u32(data.pf_color) >= u32(data.mo_priority);
}

// Back to front: playfield 0 has no transparent pen and so lays the ground, playfield 1 goes over
// it, and the objects come last. The callback then brings playfield tiles back over an object,
// which needs the playfields to be rendered already.
void relief_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    ataripf_render(1, bitmap, clip);
    atarimo_render(0, bitmap, clip, nullptr, relief_overrender_cb);
}

// --- The machine --------------------------------------------------------------------------------

void relief_start() {
    // The shared Atari services start before the board's own state is set up. The state is passed
    // field by field, so a new member of board has to be added to this list as well.
    atarisvc_start();
    start_state("relief", board, board.ym2413_volume, board.overall_volume, board.oki_bank);
}

// The chip's bank and board.oki_bank are cleared together. They must agree, because a later byte
// write to the control register builds the new bank from the stored one.
void relief_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_video_control_reset(&replay_ram);
    atarisvc_interrupt_reset(relief_update_interrupts);
    OKIM6295_set_rom_bank(0, 0);
    board.ym2413_volume = 15;
    board.overall_volume = 127;
    board.oki_bank = 0;
}

void init_relief() {
    // The factory contents are not known: the chip starts erased.
    atarisvc_eeprom_default = {};
    // This may run only once per load, so it belongs to the game's init and not to reset. A second
    // pass would take block 2 from 0x140000, where block 5 lies by then.
    lay_out_samples();
}

// clang-format off
constexpr MapRow<u16> relief_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x140000, 0x140003, {},                       relief_ym2413_w},
    {0x140010, 0x140011, relief_adpcm_r,           relief_adpcm_w},
    {0x140020, 0x140021, {},                       relief_audio_volume_w},
    {0x140030, 0x140031, {},                       relief_audio_control_w},
    {0x180000, 0x180fff, atarisvc_eeprom_upper_r,  {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x1c0030, 0x1c0031, {},                       atarisvc_eeprom_enable_w},
    {0x260000, 0x260001, in_port_0_word_r,         {}},
    {0x260002, 0x260003, in_port_1_word_r,         {}},
    {0x260010, 0x260011, relief_special_port2_r,   {}},
    {0x260012, 0x260013, in_port_3_word_r,         {}},
    {0x2a0000, 0x2a0001, {},                       watchdog_kick16_w},
    {0x3effc0, 0x3effff, vc_r,                     atarisvc_video_control_w},
    {0xfe0000, 0xfe0fff, HANDLER_RAM,              {atarisvc_666_paletteram_w, &paletteram16}},
    {0xfeffc0, 0xfeffff, vc_r,                     atarisvc_video_control_w},
    {0xff0000, 0xff1fff, HANDLER_RAM,              {ataripf_1_latched_w, &ataripf_1_base}},
    {0xff2000, 0xff3fff, HANDLER_RAM,              {ataripf_0_latched_w, &ataripf_0_base}},
    {0xff4000, 0xff5fff, HANDLER_RAM,              {ataripf_01_upper_lsb_msb_w, &ataripf_0_upper}},
    {0xff6000, 0xff67ff, HANDLER_RAM,              {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xff6800, 0xff8eff, HANDLER_RAM,              HANDLER_RAM},
    {0xff8f00, 0xff8f7f, HANDLER_RAM,              {HANDLER_RAM, &replay_ram}},
    {0xff8f80, 0xff8fff, HANDLER_RAM,              {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0xff9000, 0xffffff, HANDLER_RAM,              HANDLER_RAM},
};
// clang-format on

constexpr u32 quarter = REGION_FRACTION(1, 4);

// Each row is a byte of the playfield's tile and a byte of the object's, side by side.
constexpr GraphicsLayout relief_tile_layout{
    .width = 8,
    .height = 8,
    .total = quarter,
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(1, 2), quarter, 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// The fifth bit of the objects' pixels: one plane, seen as all five so that a blend keeps bit 4.
constexpr GraphicsLayout relief_plane_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 5,
                                             .plane_offset = {0, 0, 0, 0, 0},
                                             .x_offset = steps(0, 8),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

// The order of the rows is fixed by the indexes used elsewhere: 0 for the playfields, 1 for the
// objects, 2 for the plane blended into them. Sets 1 and 2 have the same number of elements,
// 0x80000 / 16 = 0x40000 / 8 = 32768, so they pair up one to one and match the 15-bit object code.
constexpr GraphicsDecodeEntry relief_graphics[] = {
    {REGION_TYPE_GFX1, 0, &relief_tile_layout, 0, 64},
    {REGION_TYPE_GFX1, 1, &relief_tile_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &relief_plane_layout, 256, 16},
};

constexpr OKIM6295Interface relief_oki{
    .num = 1, .frequency = {7'231}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {75}};

// The clock is half the 68000's 7,159,090 Hz.
constexpr YM2413Interface relief_ym2413{.num = 1, .baseclock = 3'579'545, .mixing_level = {75}};

void relief_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'159'090)->memory(relief_map);
    md.machine_start_fn = relief_start;
    md.machine_reset_fn = relief_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    // The palette RAM is in 6-6-6 format, so six bits per gun are needed to keep its shades apart.
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = relief_graphics;
    // One colour for each word of the palette RAM at 0xfe0000-0xfe0fff.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, relief_video_start, relief_video_update);
    mdesc_add_sound(md, "", relief_oki);
    mdesc_add_sound(md, "", relief_ym2413);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// Start doubles as the fourth button.
constexpr auto relief_player(int player) {
    return port(
        active_low(0x00ff, IPT_UNUSED), active_low(0x0100, player == 1 ? IPT_START1 : IPT_START2),
        buttons(player, {0x0200, 0x0400, 0x0800, 0x0100}),
        joystick_8way(player, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000}));
}

// clang-format off
constexpr auto relief_ports = join(
    relief_player(1),
    relief_player(2),
    port(active_low(0x0001, IPT_UNUSED), active_low(0x003e, IPT_UNUSED), service_mode(0x0040),
         active_low(0x0080, IPT_VBLANK), active_low(0xff00, IPT_UNUSED)),
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x001c, IPT_UNUSED), active_low(0x0020, IPT_SERVICE1),
         active_low(0xffc0, IPT_UNUSED)));

// The four graphics images are 512 KB each, one per plane, which is why the tile layout takes its
// planes a quarter of the region apart. The sample images load at 1 MB and leave the lower half of
// their region for lay_out_samples to fill. Its size check expects the full 0x200000.
constexpr auto relief_common_roms = join(
    rom_region_series(REGION_TYPE_GFX1, 0x200000,
                      {"093-0025.14s", "093-0026.8d", "093-0027.18s", "093-0028.10d"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "093-0029.4d", 0x40000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_SOUND1, 0x200000),
    rom_series(0x100000, 0x80000, {"093-0030.9b", "093-0031.10b"}));

// Each pair supplies alternate bytes of the 68000's words, so two 128 KB images fill 256 KB.
constexpr auto relief_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x20000, {"0011d.19e", "0012d.19j"}),
    rom_interleaved(0x40000, 0x20000, {"093-0013.17e", "093-0014.17j"}),
    relief_common_roms);

// Only the pair at 0x00000 differs from the first set.
constexpr auto relief2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x20000, {"093-0011.19e", "093-0012.19j"}),
    rom_interleaved(0x40000, 0x20000, {"093-0013.17e", "093-0014.17j"}),
    relief_common_roms);
// clang-format on

constexpr GameRecord relief{"relief",      "",
                            "1992",        "Relief Pitcher (set 1)",
                            "Atari Games", relief_machine,
                            relief_ports,  relief_roms,
                            ORIENT_ROT0,   init_relief};

// The second set replaces the ROM list and takes the rest from its parent, including the init that
// lays out the samples.
constexpr GameRecord games[] = {
    relief,
    clone_of(relief, "relief2", "Relief Pitcher (set 2)", {.rom_list = relief2_roms}),
};

}  // namespace

// A const object is local to its source file by default. The extern, and its place outside the
// unnamed namespace, make the table visible to the rest of the program.
extern const GameTable relief_games{games};

}  // namespace vesk
