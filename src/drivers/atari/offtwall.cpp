// Atari Games' Off the Wall board: the Shuuz board's video (the video controller replayed every
// frame from work RAM, a latched playfield, linked motion objects) with a JSA III sound board that
// has no ADPCM, three players with sticks or dials, and a window of program ROM banked by a device
// that is not described; it shows the ROM as loaded. The program keeps a list of the objects it
// shows, which a read of its count fills out as the board's timing would have it.
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// CPUs are numbered in the order they are added: offtwall_machine adds the 68000 first, as 0, and
// the JSA board's processor after it.
constexpr int sound_cpu = 1;

MappedRam<u16> replay_ram;
MappedRam<u16> work_ram;  // 0x3fd800 on

constexpr u32 work_ram_start = 0x3fd800;
// Byte addresses become word indexes into work_ram: 0x642 / 2 = 0x321 for the count and 0x442 / 2
// = 0x221 for the list. The 0x100 words from the list's start to the count have room for 64
// entries.
constexpr u32 cache_count_word = (0x3fde42 - work_ram_start) / 2;
constexpr u32 cache_entries = (0x3fdc42 - work_ram_start) / 2;  // four words each

// The order of the tests sets the priority: with both sources pending the later assignment wins,
// and the 68000 sees level 6. With neither pending, level 0 takes the request away.
void offtwall_update_interrupts() {
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
}

// Bit 5 belongs to the unused active-low switches and rests at 1, so the exclusive-or turns it
// into a low-active flag: it reads 0 while atarisvc_cpu_to_sound_ready() is true.
u16 offtwall_special_port3_r(u32, u16) {
    u16 value = u16(input_port_read(3));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0020;
    return value;
}

// Bit 4 lets the sound board run.
void offtwall_io_latch_w(u32, u16 data, u16 mem_mask) {
    // A write to the high byte alone must not touch the sound board, since bit 4 would then not
    // come from the program's data.
    if (accessing_low_byte(mem_mask)) {
        cpu_drive_reset_line(sound_cpu, bit(data, 4) ? LINE_CLEAR : LINE_ASSERT);
        // Holding the processor in reset does not clear the rest of the sound board's state, so
        // that is reset separately, on each low-byte write with bit 4 clear.
        if (!bit(data, 4)) atarijsa_reset();
    }
    error_log_printf("sound control = %04X\n", data);
}

// At two places the program reads how many objects its list holds, and waits while their rows
// total fewer than 39; the list is filled out with empty objects of 8 rows.
u16 offtwall_spritecache_count_r(u32, u16) {
    // This handler stands in front of the RAM at this address, so it has to fetch the word itself.
    // Until the RAM is mapped there is nothing to fetch, and it answers with all bits set.
    if (!work_ram.base) return 0xffff;
    // A reference, so that the new count stored below goes into work RAM and later reads find it.
    u16& word = work_ram[cache_count_word];
    // The list is filled out just for the instructions at these two addresses. A read from
    // anywhere else gets the count as it stands and changes nothing.
    const u32 pc = activecpu_get_reg(REG_PREVIOUSPC);
    if (pc != 0x0099f8 && pc != 0x009992) return word;

    // The count is the high byte. The low byte is something else and has to survive the update.
    const u16 original = word;
    u32 count = original >> 8;
    u32 sum = 0;
    for (u32 entry = 0; entry < count; ++entry) {
        // Bits 4 to 6 of an entry's second word hold its rows less one. The filler's 0x7870 has 7
        // there, which makes 8 rows, the same amount the loop below adds to the sum.
        sum += bits(work_ram[cache_entries + entry * 4 + 1], 4, 3) + 1;
    }
    if (sum >= 39) return word;
    // With 5 objects of 20 rows in all, the sum goes 28, 36, 44: three entries are added and the
    // count becomes 8. Even an empty list needs no more than five. The next read then finds at
    // least 39 rows and adds none. The fourth word of an added entry is left as it was.
    for (; sum < 39; sum += 8, ++count) {
        work_ram[cache_entries + count * 4] = 0xa800;
        work_ram[cache_entries + count * 4 + 1] = 0x7870;
        work_ram[cache_entries + count * 4 + 2] = 0;
    }
    word = u16(count << 8 | (original & 0xff));
    return word;
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc offtwall_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 64,
                                                .ymult = 1,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .latch_mask = 0xff00,
                                                .tile_mask = 0x7fff,
                                                .color_mask = 0xf0000,
                                                .hflip_mask = 0x8000};

// An object is four words, and the 8-bit link can name 256 of them, which is exactly what the
// 0x800 bytes of object RAM hold. The 64 words of SLIP RAM, at 8 lines a word, span 512 lines, the
// height of the playfield's 64 rows.
constexpr AtariMotionObjectDesc offtwall_motion_objects{.gfx_index = 0,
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
                                                        .hflip = mo_word(1, 0x8000)};

// If the playfield cannot be set up, the objects are not tried, and the start as a whole reports
// failure.
bool offtwall_video_start() {
    return ataripf_init(0, offtwall_playfield) && atarimo_init(0, offtwall_motion_objects);
}

// The playfield goes first because it fills the background; the objects are then laid over it.
void offtwall_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, nullptr, nullptr);
}

// --- The machine --------------------------------------------------------------------------------

void offtwall_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_video_control_reset(&replay_ram);
    // The shared interrupt code is given this board's own function for turning pending sources
    // into a 68000 level, so resetting it without that argument would leave the priorities above
    // out of play.
    atarisvc_interrupt_reset(offtwall_update_interrupts);
    atarijsa_reset();
}

void init_offtwall() {
    atarisvc_eeprom_default = {};
    // The 2 and 3 are input ports: port 2 has the coins, tilt and service switch, and 0x0040 is
    // the service mode switch in port 3. Moving either port in offtwall_ports means changing this
    // call.
    atarijsa_init(sound_cpu, 2, 3, 0x0040);
    atarisvc_init_6502_speedup(sound_cpu, 0x41dd, 0x41f5);
    // This covers the one word of work RAM that cache_count_word points at, and the two must stay
    // in step. It takes over reads alone; writes still go to the RAM as mapped.
    install_mem_read16_handler(0, 0x3fde42, 0x3fde43, offtwall_spritecache_count_r);
}

// The playfield's last 128 words lie under the replay and SLIP RAM, which the program writes as
// plain RAM.
// clang-format off
constexpr MapRow<u16> offtwall_map[] = {
    {0x000000, 0x037fff, HANDLER_ROM,              HANDLER_ROM},
    {0x038000, 0x03ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x120000, 0x120fff, atarisvc_eeprom_r,        {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x260000, 0x260001, in_port_0_word_r,         {}},
    {0x260002, 0x260003, in_port_1_word_r,         {}},
    {0x260010, 0x260011, offtwall_special_port3_r, {}},
    {0x260012, 0x260013, in_port_4_word_r,         {}},
    {0x260020, 0x260021, in_port_5_word_r,         {}},
    {0x260022, 0x260023, in_port_6_word_r,         {}},
    {0x260024, 0x260025, in_port_7_word_r,         {}},
    {0x260030, 0x260031, atarisvc_sound_r,         {}},
    {0x260040, 0x260041, {},                       atarisvc_sound_w},
    {0x260050, 0x260051, {},                       offtwall_io_latch_w},
    {0x260060, 0x260061, {},                       atarisvc_eeprom_enable_w},
    {0x2a0000, 0x2a0001, {},                       watchdog_kick16_w},
    {0x3e0000, 0x3e0fff, HANDLER_RAM,              {atarisvc_666_paletteram_w, &paletteram16}},
    {0x3effc0, 0x3effff, vc_r,                     atarisvc_video_control_w},
    {0x3f5f00, 0x3f5f7f, HANDLER_RAM,              {HANDLER_RAM, &replay_ram}},
    {0x3f5f80, 0x3f5fff, HANDLER_RAM,              {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f4000, 0x3f5fff, HANDLER_RAM,              {ataripf_0_latched_w, &ataripf_0_base}},
    {0x3f6000, 0x3f7fff, HANDLER_RAM,              {ataripf_0_upper_msb_w, &ataripf_0_upper}},
    {0x3f8000, 0x3fcfff, HANDLER_RAM,              HANDLER_RAM},
    {0x3fd000, 0x3fd7ff, HANDLER_RAM,              {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3fd800, 0x3fffff, HANDLER_RAM,              {HANDLER_RAM, &work_ram}},
};
// clang-format on

constexpr u32 half = REGION_FRACTION(1, 2);
// Two planes come from each half of the region. A row of a tile is two bytes in each half, and
// each byte carries four pixels of two planes, one in each nibble. That is why the pixel offsets
// jump from 3 to 8, and a tile takes 16 bytes from each half.
constexpr GraphicsLayout offtwall_layout{.width = 8,
                                         .height = 8,
                                         .total = half,
                                         .planes = 4,
                                         .plane_offset = {half + 0, half + 4, 0, 4},
                                         .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                         .y_offset = steps(0, 8, 16),
                                         .element_increment = 128};

// 32 colours of 16 pens from 256 on cover 0x100 to 0x2ff: the objects' palette at 0x100 and the
// playfield's at 0x200.
constexpr GraphicsDecodeEntry offtwall_graphics[] = {
    {REGION_TYPE_GFX1, 0, &offtwall_layout, 256, 32},
};

// The 68000 must be added before jsa_iii_noadpcm_config is called, or sound_cpu would name the
// wrong processor. The 2048 colours match the palette RAM, 0x1000 bytes at one word a colour.
void offtwall_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'159'090)->memory(offtwall_map);
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = offtwall_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = offtwall_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, offtwall_video_start, offtwall_video_update);
    jsa_iii_noadpcm_config(md);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// One player in a byte: start doubles as the first button.
constexpr auto offtwall_player(int player, int shift) {
    // Two players share a 16-bit port, and the shift of 0 or 8 picks the byte: player 1's up is
    // 0x80 << 8 = 0x8000. The casts are there because shifting yields an int.
    const u32 start = player == 1 ? IPT_START1 : player == 2 ? IPT_START2 : IPT_START3;
    return join(active_low(u16(0x01 << shift), IPT_BUTTON4 | ipf_player(player)),
                active_low(u16(0x02 << shift), start),
                active_low(u16(0x02 << shift), IPT_BUTTON1 | ipf_player(player)),
                active_low(u16(0x04 << shift), IPT_BUTTON2 | ipf_player(player)),
                active_low(u16(0x08 << shift), IPT_BUTTON3 | ipf_player(player)),
                joystick_8way(player, {.up = u16(0x80 << shift),
                                       .down = u16(0x40 << shift),
                                       .left = u16(0x20 << shift),
                                       .right = u16(0x10 << shift)}));
}

// The dial's position fills the low byte; the high byte is unconnected and reads as ones.
constexpr auto dial(int player, u32 type) {
    return port(analog(0x00ff, type | ipf_player(player), {.sensitivity = 50, .key_delta = 10}),
                active_low(0xff00, IPT_UNUSED));
}

// clang-format off
constexpr auto offtwall_ports = join(
    port(offtwall_player(2, 0), offtwall_player(1, 8)),
    port(active_low(0x00ff, IPT_UNUSED), offtwall_player(3, 8)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1), active_high(0x04, IPT_TILT),
         service_switch(0x08, Active::high), active_low(0xf0, IPT_UNUSED)),
    port(active_low(0x0001, IPT_UNUSED),
         dip(0x0002, "Controls", {{0x0000, "Whirly-gigs", is_default}, {0x0002, "Joysticks"}}),
         active_low(0x003c, IPT_UNUSED), service_mode(0x0040), active_low(0x0080, IPT_VBLANK),
         active_low(0xff00, IPT_UNUSED)),
    port(active_low(0xffff, IPT_UNUSED)),
    dial(1, IPT_DIAL_V),
    dial(2, IPT_DIAL),
    dial(3, IPT_DIAL_V | IPF_REVERSE));

// The first 16 KB of the file go to 0x10000, beyond the 64 KB a 6502 can address, and the
// remaining 48 KB fill 0x4000 to 0xffff.
constexpr auto sound_program = join(
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("otw1020.bin", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000));

// The order of the graphics ROMs matters: the first three fill the lower half of the region and
// the last three the upper half, and offtwall_layout takes two planes from each.
constexpr auto offtwall_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x20000, {"otw2012.bin", "otw2013.bin"}),
    sound_program,
    rom_region_series(REGION_TYPE_GFX1, 0xc0000,
                      {"otw1014.bin", "otw1016.bin", "otw1018.bin", "otw1015.bin", "otw1017.bin",
                       "otw1019.bin"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE));

// The cocktail set has its own main program and graphics ROMs but shares the sound program.
constexpr auto offtwalc_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x20000, {"090-2612.rom", "090-2613.rom"}),
    sound_program,
    rom_region_series(REGION_TYPE_GFX1, 0xc0000,
                      {"090-1614.rom", "090-1616.rom", "090-1618.rom", "090-1615.rom",
                       "090-1617.rom", "090-1619.rom"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE));
// clang-format on

constexpr GameRecord offtwall{"offtwall",
                              "",
                              "1991",
                              "Off the Wall (2/3-player upright)",
                              "Atari Games",
                              offtwall_machine,
                              offtwall_ports,
                              offtwall_roms,
                              ORIENT_ROT0 | GAMEFLAG_PROTECTION,
                              init_offtwall};

// The clone names nothing but its ROM list as different.
constexpr GameRecord games[] = {
    offtwall,
    clone_of(offtwall, "offtwalc", "Off the Wall (2-player cocktail)", {.rom_list = offtwalc_roms}),
};

}  // namespace

// The one name this driver offers outside the file; extern is needed because a const object would
// otherwise be local to it.
extern const GameTable offtwall_games{games};

}  // namespace vesk
