// Atari Games' Gauntlet board: a 68010 and a 6502 with a YM2151, a POKEY and a TMS5220; a 64 x 64
// playfield of 8 x 8 tiles, motion objects linked from a SLIP RAM, and a text layer. Under pen 1
// of an object the playfield is drawn again in its shadow colours. The 6502's interrupt comes from
// the beam. A window of the program ROM is banked by a device that is not described; it shows the
// ROM as loaded.
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_treads.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Describes a two-processor board to the framework and supplies the handlers its memory maps call.
// A game record ties together a ROM list, an input list, the one machine function and an init
// function, which rearranges the loaded ROMs and sets the variant flag. That flag has to be set
// before video start, which derives the playfield's colour base from it, and before the player
// ports are read. The two processors talk through the atarisvc latches, whose state shows up as
// status bits on both sides. Scroll writes pass on the current scanline, so a change in mid-frame
// takes effect from the beam's position.
constexpr int main_clock = 7'159'090;
constexpr int sound_clock = 1'789'772;
constexpr int sound_cpu = 1;

// The first five fields change while the game runs and are registered with the saved state in
// gauntlet_start. The last two come from the init function and are left out of the state, because
// running the same game again sets them again.
struct {
    u32 last_speed_check = 0;  // in the 68010's cycles, which wrap
    // Holds the speech byte between the write at 0x1820 and the strobe at offset 1 of the control
    // register, which hands it to the TMS5220.
    u8 speech_latch = 0;
    // Starts with bit 7 high, so a first write that also has bit 7 high is no rising edge and
    // sends no speech byte.
    u8 last_speech_write = 0x80;
    // Bit 0 set means the 6502 is running. It starts at 1, so a first write of 1 finds no change
    // and does not reset the sound side.
    u16 sound_reset_latch = 1;
    // Either 0 or 0x40000, chosen at video start and joined to the tile bank at each change of the
    // vertical scroll word.
    int playfield_color_base = 0;
    // Set by the init function for the run.
    bool vindicators = false;
    // Points at the RAM word behind 0x904002, so that the two handlers placed over it can still
    // read and store its contents. It is set by install_speedup, which Vindicators does not call.
    u16* speed_check = nullptr;
} board;

// Bound by the map to the single word at 0x905f6e. That word lies inside the text RAM's range
// 0x905000-0x905f7f, so its own narrower row is listed ahead of the wide one.
MappedRam<u16> yscroll_register;

// Brings up the shared services first, then registers the fields that a saved state must carry.
void gauntlet_start() {
    atarisvc_start();
    start_state("gauntlet", board, board.last_speed_check, board.speech_latch,
                board.last_speech_write, board.sound_reset_latch, board.playfield_color_base);
}

// --- Controls -----------------------------------------------------------------------------------

// "Player 1 Plays" puts the chosen character's controls and the first player's in each other's
// place.
int chosen_player() { return input_port_read(6) & 3; }

// Serves the four player words at 0x803000-0x803007, with the port number fixed at compile time so
// that one body fits four map rows.
template <int Player>
u16 gauntlet_player_r(u32, u16) {
    // This test has to come first: port 6 is the character switch on Gauntlet but the first
    // player's stick on Vindicators. There, players 0 and 1 combine their own port with stick port
    // 6 or 7, while ports 2 and 3 pass through unchanged.
    if (board.vindicators) {
        const u16 value = u16(input_port_read(Player));
        return Player < 2 ? treads_from_stick(value, input_port_read(6 + Player)) : value;
    }
    if (Player == 0) return u16(input_port_read(chosen_player()));
    // With character 2 chosen, player word 0 reads port 2, word 2 reads port 0, and words 1 and 3
    // keep their own ports. With character 0 chosen nothing moves.
    return u16(input_port_read(chosen_player() == Player ? 0 : Player));
}

// Mixes the latch handshake into the system port. Bits 4 and 5 are declared active low with no
// input behind them, so they rest at 1 and the exclusive-or turns them to 0 while the matching
// latch is flagged.
u16 gauntlet_port4_r(u32, u16) {
    u16 value = u16(input_port_read(4));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x20;
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x10;
    return value;
}

// --- Interrupts and the sound board -------------------------------------------------------------

void gauntlet_update_interrupts() {
    // The later test wins, so sound at level 6 hides video at level 4. When both are set and the
    // sound state clears, working the level out again gives 4, and the video request is not lost.
    // With neither set the level drops to 0.
    int level = 0;
    if (atarisvc_video_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
}

void gauntlet_scanline_update(int scanline) {
    if (bit(scanline, 5)) {
        atarisvc_6502_irq_raise();
    } else {
        atarisvc_6502_irq_ack_r(0);
    }
}

// Bit 0 lets the 6502 run.
void gauntlet_sound_reset_w(u32, u16 data, u16 mem_mask) {
    // The run bit sits in the low byte, so a write to the high byte alone cannot touch it.
    if (!accessing_low_byte(mem_mask)) return;
    const u16 previous = board.sound_reset_latch;
    combine_data(board.sound_reset_latch, data, mem_mask);
    // Acts on a change of bit 0 only. Going from 1 to 0 asserts the reset line, going from 0 to 1
    // releases it, and writing the same value again leaves a running 6502 undisturbed. The sound
    // services are reset on both edges.
    if (bit(previous ^ board.sound_reset_latch, 0)) {
        cpu_drive_reset_line(sound_cpu, bit(board.sound_reset_latch, 0) ? LINE_CLEAR : LINE_ASSERT);
        atarisvc_sound_reset();
    }
}

// Bits 4 and 5 start high and are pulled low, while bits 6 and 7 start low and are raised. With
// just the 68010's latch flagged the result is 0x30 | 0x80 = 0xb0. Bit 4 follows the service
// switch, which is bit 3 of port 4 and reads 0 when on.
u8 gauntlet_sound_status_r(u32) {
    u8 status = 0x30;
    if (atarisvc_cpu_to_sound_ready()) status |= 0x80;
    if (atarisvc_sound_to_cpu_ready()) status |= 0x40;
    if (tms5220_ready_r()) status &= ~0x20;
    if (!bit(input_port_read(4), 3)) status &= ~0x10;
    return status;
}

// Stores the byte without passing it on; the speech chip gets it from the rising strobe in
// gauntlet_sound_ctl_w.
void gauntlet_tms5220_w(u32, u8 data) { board.speech_latch = data; }

// The address selects the action and the data's bit 7 is the strobe. An edge is judged against
// last_speech_write, which just offset 1 updates, so holding bit 7 high sends one byte and not one
// for each write.
void gauntlet_sound_ctl_w(u32 offset, u8 data) {
    const bool rising = bit(data ^ board.last_speech_write, 7) && bit(data, 7);
    switch (offset & 7) {
    case 1:
        if (rising) tms5220_data_w(0, board.speech_latch);
        board.last_speech_write = data;
        break;
    case 2:
        if (rising) tms5220_reset();
        break;
    // ORing with 5 leaves two possible results: 5 with data bit 7 clear and 7 with it set. The
    // divisor is then 11 or 9, giving 650,826 Hz or 795,454 Hz. Data bit 6 has no effect, since 5
    // already holds that bit.
    case 3: tms5220_set_frequency(main_clock / (16 - ((data >> 6) | 5))); break;
    default: break;
    }
}

// Splits the byte into three volumes and scales them to percent with integer division. For 0x4d
// the fields are 5, 1 and 2, which give 71 for the YM2151, 33 for the POKEY and 28 for the
// TMS5220. Full fields give exactly 100.
void gauntlet_mixer_w(u32, u8 data) {
    atarisvc_set_ym2151_vol(bits(data, 0, 3) * 100 / 7);
    atarisvc_set_pokey_vol(bits(data, 3, 2) * 100 / 3);
    atarisvc_set_tms5220_vol(bits(data, 5, 3) * 100 / 7);
}

// --- The 68010's idle loop ----------------------------------------------------------------------

u16 gauntlet_speedup_r(u32, u16) {
    // Detects the idle loop by how closely the reads follow one another. Two reads within 100
    // cycles that find zero mean the program is just waiting, so the 68010 gives up its timeslice.
    // The unsigned subtraction stays right when the cycle counter wraps.
    const u16 value = board.speed_check ? *board.speed_check : 0;
    const u32 now = cpu_gettotalcycles();
    const u32 delta = now - board.last_speed_check;
    board.last_speed_check = now;
    if (delta <= 100 && value == 0) cpu_spin_until_timeslice();
    return value;
}

void gauntlet_speedup_w(u32, u16 data, u16 mem_mask) {
    // Moves the last check back so that the next read cannot look like idling. After a read at
    // 5000 and a write, a read at 5040 sees 1040 cycles and not 40. Going below zero wraps
    // harmlessly, since the read subtracts in the same unsigned arithmetic.
    board.last_speed_check -= 1000;
    if (board.speed_check) combine_data(*board.speed_check, data, mem_mask);
}

// Puts the edge detectors back in their power-on state, so that a first write is judged as at
// start. It also hands the services the two callbacks: the one that works out the interrupt level,
// and the one that gets a scanline every 32 lines.
void gauntlet_machine_reset() {
    board.last_speed_check = 0;
    board.last_speech_write = 0x80;
    board.sound_reset_latch = 1;
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(gauntlet_update_interrupts);
    atarisvc_scanline_timer_reset(gauntlet_scanline_update, 32);
    atarisvc_sound_io_reset(sound_cpu);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc gauntlet_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 64,
                                                .ymult = 1,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .reserved = 8,
                                                .tile_mask = 0x30fff,
                                                .color_mask = 0x47000,
                                                .hflip_mask = 0x8000};

// Word 0 holds the code, word 1 colour and x, word 2 y, size and flip, and word 3 the link. The
// ten link bits address 1024 objects. There is one SLIP entry for 8 lines, so the 64 words at
// 0x905f80 cover 512 lines, the playfield's full height.
constexpr AtariMotionObjectDesc gauntlet_motion_objects{.gfx_index = 0,
                                                        .banks = 1,
                                                        .linked = 1,
                                                        .split = 1,
                                                        .slip_height = 8,
                                                        .update_interval = 1,
                                                        .palette_base = 0x100,
                                                        .max_colors = 0x100,
                                                        .link = mo_word(3, 0x03ff),
                                                        .code = mo_word(0, 0x7fff),
                                                        .color = mo_word(1, 0x000f),
                                                        .x = mo_word(1, 0xff80),
                                                        .y = mo_word(2, 0xff80),
                                                        .width = mo_word(2, 0x0038),
                                                        .height = mo_word(2, 0x0007),
                                                        .hflip = mo_word(2, 0x0040)};

// A text word holds the tile in bits 0-9, the colour in bits 10-14 and the opaque flag in bit 15.
// For example 0x8441 is tile 0x41 in colour 1, drawn opaque.
constexpr AtariAlphaDesc gauntlet_alpha{.gfx_index = 1,
                                        .cols = 64,
                                        .rows = 32,
                                        .palette_base = 0,
                                        .max_colors = 0x100,
                                        .color_spread_mask = 0x000f,
                                        .tile_mask = 0x03ff,
                                        .color_mask = 0x7c00,
                                        .opaque_mask = 0x8000};

// Sets up the three layers in turn and stops at the first that fails, in which case the lookup
// tables below are left alone.
bool gauntlet_video_start() {
    if (!ataripf_init(0, gauntlet_playfield) || !atarimo_init(0, gauntlet_motion_objects) ||
        !atarian_init(0, gauntlet_alpha)) {
        return false;
    }
    // Flips bit 11 in both lookup tables, for the playfield and the objects alike, since both draw
    // from graphics set 0. An object code that led to tile 0x123 now leads to 0x923. It has to
    // follow the init calls above, which prepare the tables.
    for (u32& entry : ataripf_get_lookup(0)) entry ^= 0x800;
    for (u16& code : atarimo_get_code_lookup(0)) code ^= 0x800;
    // 0x40000 is bit 18, the highest bit in the playfield's colour mask 0x47000. Gauntlet's normal
    // tiles have it set and Vindicators' have it clear.
    board.playfield_color_base = board.vindicators ? 0 : 0x40000;
    // Sets the bank once here because gauntlet_yscroll_w sets it only when the scroll word
    // changes; until then the colour base would be missing.
    ataripf_set_bank(0, board.playfield_color_base, 0);
    return true;
}

// Under pen 1 of an object the playfield shows in its shadow colours.
int gauntlet_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Stage 0 decides whether an object needs the playfield redrawn at all. An object whose pens
    // do not include pen 1 returns 0 at once. The priority mask has all bits set but the one for
    // pen 1.
    if (stage == 0) {
        if (!bit(data.mo_pens_used, 1)) return 0;
        data.draw_mode = DRAW_OPAQUE;
        data.transparent = 0;
        data.priority_mask = ~0x02;
        // The condition groups as (colour not 0, or Vindicators) ? 1 : 2, so the answer 2 is left
        // for objects of colour 0 on the Gauntlet games.
        return data.mo_color != 0 || board.vindicators ? 1 : 2;
    }
    if (stage != 1) return 0;
    // Flips the fourth colour bit, so colour 9 is redrawn as colour 1 and colour 1 as colour 9.
    // This works with either colour base.
    data.pf_color ^= 8;
    return 1;
}

// The order is the layering. The objects need the playfield beneath them, as the callback redraws
// parts of it, and the text goes on last to cover both.
void gauntlet_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, gauntlet_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// No RAM lies behind this register, so the current value is fetched from the playfield to let a
// byte write keep the other half. With 0x123 in force, a low-byte write of 0x45 gives 0x145. Nine
// bits remain, enough for the 512-pixel width, and objects scroll along with the playfield.
void gauntlet_xscroll_w(u32, u16 data, u16 mem_mask) {
    u16 xscroll = u16(ataripf_get_xscroll(0));
    combine_data(xscroll, data, mem_mask);
    xscroll &= 0x1ff;
    const int scanline = cpu_current_scanline();
    ataripf_set_xscroll(0, xscroll, scanline);
    atarimo_set_xscroll(0, xscroll, scanline);
}

// One word carries the scroll in bits 7-15 and the tile bank in bits 0-1. For 0x0a82 the scroll is
// 21 and the bank is 2, which becomes 0x20000 before the colour base is added. These are bits
// 16-17 of the playfield's tile mask.
void gauntlet_yscroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (!yscroll_register.base) return;
    u16& word = yscroll_register[offset];
    const u16 previous = word;
    combine_data(word, data, mem_mask);
    // An unchanged word would set the same scroll and bank again, so it ends here.
    if (word == previous) return;
    const int scanline = cpu_current_scanline();
    ataripf_set_yscroll(0, word >> 7, scanline);
    atarimo_set_yscroll(0, word >> 7, scanline);
    ataripf_set_bank(0, int(bits(word, 0, 2)) << 16 | board.playfield_color_base, scanline);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> gauntlet_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x800000, 0x801fff, HANDLER_RAM,            HANDLER_RAM},
    {0x802000, 0x802fff, atarisvc_eeprom_r,      {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x803000, 0x803001, gauntlet_player_r<0>,   {}},
    {0x803002, 0x803003, gauntlet_player_r<1>,   {}},
    {0x803004, 0x803005, gauntlet_player_r<2>,   {}},
    {0x803006, 0x803007, gauntlet_player_r<3>,   {}},
    {0x803008, 0x803009, gauntlet_port4_r,       {}},
    {0x80300e, 0x80300f, atarisvc_sound_r,       {}},
    {0x803100, 0x803101, {},                     watchdog_kick16_w},
    {0x80312e, 0x80312f, {},                     gauntlet_sound_reset_w},
    {0x803140, 0x803141, {},                     atarisvc_video_int_ack_w},
    {0x803150, 0x803151, {},                     atarisvc_eeprom_enable_w},
    {0x803170, 0x803171, {},                     atarisvc_sound_w},
    {0x900000, 0x901fff, HANDLER_RAM,            {ataripf_0_simple_w, &ataripf_0_base}},
    {0x902000, 0x903fff, HANDLER_RAM,            {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x904000, 0x904fff, HANDLER_RAM,            HANDLER_RAM},
    {0x905f6e, 0x905f6f, HANDLER_RAM,            {gauntlet_yscroll_w, &yscroll_register}},
    {0x905000, 0x905f7f, HANDLER_RAM,            {atarian_0_vram_w, &atarian_0_base}},
    {0x905f80, 0x905fff, HANDLER_RAM,            {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x910000, 0x9107ff, HANDLER_RAM,            {paletteram16_IIIIRRRRGGGGBBBB_w, &paletteram16}},
    {0x930000, 0x930001, {},                     gauntlet_xscroll_w},
};

// Several devices answer over 16 addresses and leave the decoding to their handler: 0x1031 and
// 0x1039 both reach case 1 of gauntlet_sound_ctl_w through its mask of 7. The address 0x1020 reads
// the coins but writes the mixer.
constexpr MapRow<u8> gauntlet_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x100f, {},                      atarisvc_6502_sound_w},
    {0x1010, 0x101f, atarisvc_6502_sound_r,   {}},
    {0x1020, 0x102f, in_port_5_r,             gauntlet_mixer_w},
    {0x1030, 0x103f, gauntlet_sound_status_r, gauntlet_sound_ctl_w},
    {0x1800, 0x180f, POKEY_0_r,               POKEY_0_w},
    {0x1810, 0x1810, {},                      YM2151_select_0_w},
    {0x1811, 0x1811, YM2151_status_0_r,       YM2151_data_0_w},
    {0x1820, 0x182f, {},                      gauntlet_tms5220_w},
    {0x1830, 0x183f, atarisvc_6502_irq_ack_r, atarisvc_6502_irq_ack_w},
    {0x4000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout gauntlet_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(1, 2), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Packs four pixels in a byte, with one plane in each nibble, so a row takes 2 bytes and a tile
// 16. The 0x4000-byte region therefore holds 1024 tiles, which is what the text layer's tile mask
// 0x03ff can reach.
constexpr GraphicsLayout gauntlet_alpha_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 2,
                                               .plane_offset = {0, 4},
                                               .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                               .y_offset = steps(0, 8, 16),
                                               .element_increment = 128};

// The order gives the gfx_index used by the layer descriptions: tiles are 0, text is 1. The tiles'
// 32 colours of 16 pens cover entries 256-767, which take in the objects' base 0x100 and the
// playfield's 0x200. The text's 64 colours of 4 pens fill 0-255.
constexpr GraphicsDecodeEntry gauntlet_graphics[] = {
    {REGION_TYPE_GFX2, 0, &gauntlet_tile_layout, 256, 32},
    {REGION_TYPE_GFX1, 0, &gauntlet_alpha_layout, 0, 64},
};

// The clock is half the 68010's.
constexpr YM2151Interface gauntlet_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(48, 48)}};
constexpr POKEYInterface gauntlet_pokey{.num = 1, .baseclock = sound_clock, .mixing_level = {32}};
// Matches main_clock / 11, the rate that gauntlet_sound_ctl_w selects when data bit 7 is clear.
constexpr TMS5220Interface gauntlet_tms5220{.baseclock = 650'826, .mixing_level = 80};

// The 68010 is added first and the 6502 second, which makes them processors 0 and 1. The constant
// sound_cpu and the handler installs on processor 0 depend on this order. The 1024 colours match
// the 0x800 bytes of palette RAM at 0x910000.
void gauntlet_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68010, main_clock)
        ->memory(gauntlet_map)
        .vblank_irq(atarisvc_video_int_raise);
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)->memory(gauntlet_sound_map);
    md.machine_start_fn = gauntlet_start;
    md.machine_reset_fn = gauntlet_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = gauntlet_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, gauntlet_video_start, gauntlet_video_update);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", gauntlet_ym2151);
    mdesc_add_sound(md, "pokey", gauntlet_pokey);
    mdesc_add_sound(md, "tms", gauntlet_tms5220);
}

// --- Init functions -----------------------------------------------------------------------------

// The program's ROMs hold their two halves the other way round.
void exchange_halves(u32 offset) {
    // Swaps the two 0x8000-byte halves of one 0x10000 block: for offset 0x040000, bytes
    // 0x40000-0x47fff change places with 0x48000-0x4ffff. A second call on the same block would
    // undo the first, so each init names a block once. A block reaching past the region is left
    // alone.
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    if (offset + 0x10000 > rom.size()) return;
    atarisvc_swap_mem(rom.subspan(offset, 0x8000), rom.subspan(offset + 0x8000, 0x8000));
}

// Does what all the games need: picks the variant, passes the 6502's two loop addresses to the
// services and swaps the two program blocks common to the ROM sets.
void init_common(u16 loop_1, u16 loop_2, bool vindicators) {
    atarisvc_eeprom_default = {};
    board.vindicators = vindicators;
    atarisvc_init_6502_speedup(sound_cpu, loop_1, loop_2);
    exchange_halves(0x000000);
    exchange_halves(0x040000);
}

// Installing the write handler yields the pointer to the RAM word, which the read handler then
// uses. Without it reads would return 0 and writes would be dropped.
void install_speedup() {
    board.speed_check = install_mem_write16_handler(0, 0x904002, 0x904003, gauntlet_speedup_w);
    install_mem_read16_handler(0, 0x904002, 0x904003, gauntlet_speedup_r);
}

void init_gauntlet() {
    init_common(0x410f, 0x4127, false);
    install_speedup();
}

// Gauntlet II has one more ROM pair, at 0x050000, whose halves need exchanging too.
void init_gaunt2() {
    init_common(0x410f, 0x4127, false);
    exchange_halves(0x050000);
    install_speedup();
}

// Vindicators Part II's last motion-object ROM has its address lines in another order.
void init_vindctr2() {
    // The 6502's loop lies at other addresses in this program, and the word at 0x904002 stays
    // plain RAM because the 68010's idle check is not installed.
    init_common(0x40ff, 0x4117, true);
    for (u32 k = 1; k < 4; ++k) exchange_halves(0x040000 + k * 0x10000);
    const std::span<u8> gfx = region_bytes(REGION_TYPE_GFX2);
    if (gfx.size() < 0x90000) return;
    // The bytes are picked from a copy, since moving them within the region would overwrite some
    // before they were read.
    const std::vector<u8> scratch(gfx.begin() + 0x88000, gfx.begin() + 0x90000);
    for (u32 i = 0; i < 0x8000; ++i) {
        // Index bits 0-2 become address bits 11-13, bits 3-13 move down to 0-10, and bit 14 stays.
        // Index 0x000a takes byte 0x1000 | 0x0001 = 0x1001. The mapping is one to one, so no byte
        // is lost or used twice.
        gfx[0x88000 + i] = scratch[(i & 0x4000) | ((i & 7) << 11) | ((i >> 3) & 0x7ff)];
    }
}

// --- Inputs -------------------------------------------------------------------------------------

// Button 2 shares bit 0 with the player's start.
constexpr auto gauntlet_player(int player) {
    // All bits are active low, so an idle port reads 0xffff and either start or button 2 alone
    // gives 0xfffe.
    return port(active_low(0x01, IPT_START1 + u32(player - 1)), buttons(player, {0x02, 0x01}),
                active_low(0x0c, IPT_UNUSED),
                joystick_8way(player, {.up = 0x80, .down = 0x40, .left = 0x20, .right = 0x10}),
                active_low(0xff00, IPT_UNUSED));
}

// These are ports 4 and 5 on both kinds of game. Bits 4 and 5 of the first must rest at 1 for the
// handshake in gauntlet_port4_r. The coins run backwards, with coin 4 on bit 0, and are read by
// the 6502.
constexpr auto gauntlet_system_ports =
    join(port(active_low(0x07, IPT_UNUSED), service_mode(0x08), active_low(0x30, IPT_UNUSED),
              active_low(0x40, IPT_VBLANK), active_low(0xff80, IPT_UNUSED)),
         port(active_low(0x01, IPT_COIN4), active_low(0x02, IPT_COIN3), active_low(0x04, IPT_COIN2),
              active_low(0x08, IPT_COIN1), active_low(0xf0, IPT_UNUSED)));

// The position in the list is the port number the handlers use: 0-3 are the players, 4 and 5 the
// system, 6 the character switch.
constexpr auto gauntlet_ports = join(gauntlet_player(1), gauntlet_player(2), gauntlet_player(3),
                                     gauntlet_player(4), gauntlet_system_ports,
                                     port(dip(0x03, "Player 1 Plays",
                                              {{0x00, "Red/Warrior", is_default},
                                               {0x01, "Blue/Valkyrie"},
                                               {0x02, "Yellow/Wizard"},
                                               {0x03, "Green/Elf"}})));

constexpr auto vindctr2_player(int player) {
    return port(buttons(player, {0x01, 0x04, 0x02, 0x08}),
                left_joystick(player, {.up = 0x10, .down = 0x40}),
                right_joystick(player, {.up = 0x20, .down = 0x80}), active_low(0xff00, IPT_UNUSED));
}

// Port 3 is a filler that keeps the system ports at 4 and 5. The two stick ports then land on 6
// and 7, where gauntlet_player_r looks for them.
constexpr auto vindctr2_ports =
    join(vindctr2_player(1), vindctr2_player(2),
         port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
              active_low(0xfffc, IPT_UNUSED)),
         port(active_low(0xffff, IPT_UNUSED)), gauntlet_system_ports, treads_stick_port(1),
         treads_stick_port(2));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(const char* const (&names)[6]) {
    // Two interleaved files cover twice the length given, so the first and last pairs each fill a
    // whole 0x10000 block, the unit exchange_halves works on. The middle pair takes up
    // 0x38000-0x3ffff.
    return join(rom_region(REGION_TYPE_CPU1, 0x80000),
                rom_interleaved(0x00000, 0x8000, {names[0], names[1]}),
                rom_interleaved(0x38000, 0x4000, {names[2], names[3]}),
                rom_interleaved(0x40000, 0x8000, {names[4], names[5]}));
}

// The two sound files fill 0x4000-0xffff, the ROM range of the 6502's map. The eight graphics
// files are 0x8000 bytes each, so two of them make up each quarter of the region, which is one
// plane of the tile layout.
constexpr auto gauntlet_sound_and_graphics =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("gauntlt1.16r", 0x4000, 0x4000),
         rom_load("gauntlt1.16s", 0x8000, 0x8000),
         rom_image(REGION_TYPE_GFX1, "gauntlt1.6p", 0x4000, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x40000,
                           {"gauntlt1.1a", "gauntlt1.1b", "gauntlt1.1l", "gauntlt1.1mn",
                            "gauntlt1.2a", "gauntlt1.2b", "gauntlt1.2l", "gauntlt1.2mn"},
                           REGIONFLAG_INVERT | REGIONFLAG_DISPOSE));

constexpr auto gauntlet_roms = join(program({"gauntlt1.9a", "gauntlt1.9b", "gauntlt1.10a",
                                             "gauntlt1.10b", "gauntlt1.7a", "gauntlt1.7b"}),
                                    gauntlet_sound_and_graphics);

constexpr auto gauntir1_roms = join(program({"gaun1ir1.9a", "gaun1ir1.9b", "gaun1ir1.10a",
                                             "gaun1ir1.10b", "gaun1ir1.7a", "gaun1ir1.7b"}),
                                    gauntlet_sound_and_graphics);

// Differs from the first intermediate release in the last pair alone, the one loaded at 0x40000.
constexpr auto gauntir2_roms = join(program({"gaun1ir1.9a", "gaun1ir1.9b", "gaun1ir1.10a",
                                             "gaun1ir1.10b", "gaun1ir2.7a", "gaun1ir2.7b"}),
                                    gauntlet_sound_and_graphics);

constexpr auto gaunt2p_roms = join(program({"gaunt2p.9a", "gaunt2p.9b", "gauntlt1.10a",
                                            "gauntlt1.10b", "gaunt2p.7a", "gaunt2p.7b"}),
                                   gauntlet_sound_and_graphics);

// Where Gauntlet II's graphics files lie within their region is not known: one image.
constexpr auto gaunt2_roms = join(
    unnamed(program({"", "", "", "", "", ""})),
    rom_interleaved(0x50000, 0x8000, {"gauntlt2.6a", "gauntlt2.6b"}),
    unnamed(join(
        rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x4000, 0x4000),
        rom_load("", 0x8000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
        rom_image(REGION_TYPE_GFX2, "", 0x60000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE))));

// The four pairs from 0x40000 upwards each fill one 0x10000 block, and init_vindctr2 exchanges the
// halves of all four. The 24 graphics files of 0x8000 bytes fill the 0xc0000 region exactly.
constexpr auto vindctr2_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0x00000, 0x8000, {"", ""}),
         rom_interleaved(0x38000, 0x4000, {"", ""}), rom_interleaved(0x40000, 0x8000, {"", ""}),
         rom_interleaved(0x50000, 0x8000, {"", ""}), rom_interleaved(0x60000, 0x8000, {"", ""}),
         rom_interleaved(0x70000, 0x8000, {"", ""}), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x4000, 0x4000), rom_load("", 0x8000, 0x8000),
         rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0xc0000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
         rom_series(0x00000, 0x8000, {"", "", "", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", "", "", "", "", ""})));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION;

constexpr GameRecord gauntlet{
    "gauntlet",    "",    "1985",       "Gauntlet", "Atari Games", gauntlet_machine, gauntlet_ports,
    gauntlet_roms, flags, init_gauntlet};

// A clone takes over the parent's record apart from the fields named, so the three Gauntlet
// variants share its ports, machine and init function and change only their ROMs.
constexpr GameRecord games[] = {
    gauntlet,
    clone_of(gauntlet, "gauntir1", "Gauntlet (Intermediate Release 1)",
             {.rom_list = gauntir1_roms}),
    clone_of(gauntlet, "gauntir2", "Gauntlet (Intermediate Release 2)",
             {.rom_list = gauntir2_roms}),
    clone_of(gauntlet, "gaunt2p", "Gauntlet (2 Players)", {.rom_list = gaunt2p_roms}),
    {"gaunt2", "", "1986", "Gauntlet II", "Atari Games", gauntlet_machine, gauntlet_ports,
     gaunt2_roms, flags, init_gaunt2},
    {"vindctr2", "", "1988", "Vindicators Part II", "Atari Games", gauntlet_machine, vindctr2_ports,
     vindctr2_roms, flags, init_vindctr2},
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, which is
// what lets the table be seen from outside.
extern const GameTable gauntlet_games{games};

}  // namespace vesk
