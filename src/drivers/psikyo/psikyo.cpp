// Psikyo's first boards: a 68EC020 with the tile and sprite video of psikyo_video.cpp, and a Z80
// that plays a YM2610 from a banked window into its ROM. The 68EC020 hands over one-byte commands
// and sees a busy bit in its inputs until the Z80 acknowledges. The boards differ in where the Z80
// finds its ports and in how the 68EC020's inputs are laid out.
#include "audio/fm/ym2610.h"
#include "drivers/psikyo/psikyo_video.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

struct {
    bool busy = false;  // a command waits for the Z80
} board;

MappedRam<u32> palette_ram;

void machine_start_psikyo() { start_state("psikyo", board, board.busy); }

bool sound_enabled() { return Machine->audio_sample_rate != 0; }

// --- The 68EC020's side -------------------------------------------------------------------------

// Port 1 with the busy bit in place of one of its own.
u32 port_1_with_busy(int busy_bit) {
    const u32 busy = sound_enabled() && board.busy;
    return (input_port_read(1) & ~(1u << busy_bit)) | busy << busy_bit;
}

u32 unknown_input(u32 offset) {
    error_log_printf("PC %06X - Read input %02X !\n", activecpu_get_pc_byte(), offset * 4);
    return 0;
}

u32 sngkace_inputs_r(u32 offset, u32) {
    switch (offset) {
    case 0: return input_port_read(0) << 16 | 0xffff;
    case 1: return input_port_read(2) << 16 | 0xffff;
    case 2: return port_1_with_busy(7) << 16 | input_port_read(3);
    default: return unknown_input(offset);
    }
}

u32 gunbird_inputs_r(u32 offset, u32) {
    switch (offset) {
    case 0: return input_port_read(0) << 16 | port_1_with_busy(7);
    case 1: return input_port_read(2) << 16 | input_port_read(3);
    default: return unknown_input(offset);
    }
}

u32 s1945_inputs_r(u32 offset, u32) {
    switch (offset) {
    case 0: return input_port_read(0) << 16 | port_1_with_busy(2);
    case 1: return input_port_read(2) << 16 | input_port_read(3);
    default: return unknown_input(offset);
    }
}

// The Z80 takes the command by its NMI; the 68EC020 waits a little, so that it can.
void psikyo_soundcmd_w(u32, u32 data, u32 mem_mask) {
    if (!accessing_low_byte(mem_mask) || !sound_enabled()) return;
    board.busy = true;
    sound_latch_w(0, u8(data));
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    cpu_spin_for_time(50e-6);
}

// Two colours a long, each set only when its half is written whole.
void psikyo_palette_w(u32 offset, u32 data, u32 mem_mask) {
    u32& both = palette_ram[offset];
    if ((mem_mask & 0xffff0000u) == 0) {
        both = (both & 0x0000ffffu) | (data & 0xffff0000u);
        palette_set_packed(2 * offset, both >> 16, "xRRRRRGGGGGBBBBB");
    }
    if ((mem_mask & 0x0000ffffu) == 0) {
        both = (both & 0xffff0000u) | (data & 0x0000ffffu);
        palette_set_packed(2 * offset + 1, both & 0xffff, "xRRRRRGGGGGBBBBB");
    }
}

// clang-format off
constexpr MapRow<u32> psikyo_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x400000, 0x4017ff, HANDLER_RAM,      {HANDLER_RAM, &psikyo_sprite_attr}},
    {0x401800, 0x401fff, HANDLER_RAM,      {HANDLER_RAM, &psikyo_sprite_list}},
    {0x600000, 0x601fff, HANDLER_RAM,      {psikyo_palette_w, &palette_ram}},
    {0x800000, 0x801fff, HANDLER_RAM,      {psikyo_tiles_0_w, &psikyo_tile_ram[0]}},
    {0x802000, 0x803fff, HANDLER_RAM,      {psikyo_tiles_1_w, &psikyo_tile_ram[1]}},
    {0x804000, 0x807fff, HANDLER_RAM,      {HANDLER_RAM, &psikyo_vregs}},
    {0xc00000, 0xc0000b, sngkace_inputs_r, {}},
    {0xc00010, 0xc00013, {},               psikyo_soundcmd_w},
    {0xfe0000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

void install_inputs(ReadFunction<u32> reader) {
    install_mem_read32_handler(main_cpu, 0xc00000, 0xc0000b, reader);
}

// --- The Z80's side -----------------------------------------------------------------------------

void psikyo_ack_w(u32, u8) { board.busy = false; }

void psikyo_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// The window at 0x8200 shows the ROM's second copy from 0x10200 on, in steps of 32 KB.
void gunbird_z80_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU2, 0x10200 + bits(data, 4, 2) * 0x8000);
}

void sngkace_z80_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + bits(data, 0, 2) * 0x8000);
}

// clang-format off
constexpr MapRow<u8> gunbird_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x81ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8200, 0xffff, HANDLER_BANK1, HANDLER_ROM},
};

constexpr MapRow<u8> sngkace_sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_ROM},
};

constexpr MapRow<u8> gunbird_sound_io[] = {
    {0x00, 0x00, {},                  gunbird_z80_bank_w},
    {0x04, 0x04, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x05, 0x05, {},                  YM2610_data_a_0_w},
    {0x06, 0x06, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x07, 0x07, {},                  YM2610_data_b_0_w},
    {0x08, 0x08, sound_latch_r,       {}},
    {0x0c, 0x0c, {},                  psikyo_ack_w},
};

constexpr MapRow<u8> sngkace_sound_io[] = {
    {0x00, 0x00, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x01, 0x01, {},                  YM2610_data_a_0_w},
    {0x02, 0x02, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x03, 0x03, {},                  YM2610_data_b_0_w},
    {0x04, 0x04, {},                  sngkace_z80_bank_w},
    {0x08, 0x08, sound_latch_r,       {}},
    {0x0c, 0x0c, {},                  psikyo_ack_w},
};

constexpr MapRow<u8> s1945_sound_io[] = {
    {0x00, 0x00, {},                  gunbird_z80_bank_w},
    {0x08, 0x08, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x09, 0x09, {},                  YM2610_data_a_0_w},
    {0x0a, 0x0a, {},                  YM2610_select_b_0_w},
    {0x0b, 0x0b, {},                  YM2610_data_b_0_w},
    {0x10, 0x10, sound_latch_r,       {}},
    {0x18, 0x18, {},                  psikyo_ack_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

// Sixteen pixels of four bits in eight bytes, their nibbles' pairs exchanged.
constexpr GraphicsLayout psikyo_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 1),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

constexpr GraphicsDecodeEntry psikyo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &psikyo_tile_layout, 0, 32},    // sprites
    {REGION_TYPE_GFX2, 0, &psikyo_tile_layout, 2048, 8},  // layer 0
    {REGION_TYPE_GFX3, 0, &psikyo_tile_layout, 3072, 8},  // layer 1
};

template <int AdpcmRegion>
constexpr YM2610Interface psikyo_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {mixer_level(30, MIXER_PAN_BOTH, 2)},
    .irq_handler = {psikyo_ym_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {AdpcmRegion},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

template <const auto& SoundMap, const auto& SoundPorts, int AdpcmRegion>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68EC020, 16'000'000)
        ->memory(psikyo_map)
        .vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(SoundMap)
        .ports(SoundPorts);
    md.machine_start_fn = machine_start_psikyo;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 320, 256, {0, 319, 0, 223});
    md.gfx_decode_list = psikyo_graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, psikyo_vstart, psikyo_vupdate);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", psikyo_ym2610<AdpcmRegion>);
}

constexpr auto construct_gunbird =
    construct<gunbird_sound_map, gunbird_sound_io, REGION_TYPE_SOUND2>;
constexpr auto construct_sngkace =
    construct<sngkace_sound_map, sngkace_sound_io, REGION_TYPE_SOUND1>;
constexpr auto construct_s1945 = construct<gunbird_sound_map, s1945_sound_io, REGION_TYPE_SOUND1>;

// --- The games' inits ---------------------------------------------------------------------------

// Sengoku Ace's sample ROM has data lines 6 and 7 crossed.
void init_sngkace() {
    for (u8& b : region_bytes(REGION_TYPE_SOUND1)) {
        b = u8((b & 0x3f) | bit(b, 7) << 6 | bit(b, 6) << 7);
    }
}

void init_gunbird() { install_inputs(gunbird_inputs_r); }
void init_s1945() { install_inputs(s1945_inputs_r); }

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// A player's start, three buttons and joystick, from the low bit up, in a byte of port 0.
constexpr auto player(int n, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(active_low(at(0x01), n == 1 ? IPT_START1 : IPT_START2),
                buttons(n, {at(0x08), at(0x04), at(0x02)}),
                joystick_8way(n, {.up = at(0x80), .down = at(0x40), .left = at(0x10),
                                  .right = at(0x20)}));
}

constexpr auto system_bits = join(
    active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
    active_low(0x0010, IPT_SERVICE1), service_mode(0x0020), active_low(0x0040, IPT_TILT));

// The switches "Demo Sounds", "?Difficulty?", "Lives", "Bonus Life", "Service Mode",
// "Credits/Coinage", "Coin A", "Coin B" and "Force 1C 1C" are known by name, not by their bits.
constexpr auto switches = join(on_when_low(0x0001, "Flip Screen"), unknown_switches<0xfffe>());

template <u16 Vblank>
constexpr auto psikyo_ports = join(
    port(player(2, 0), player(1, 8)),
    port(system_bits),
    port(switches),
    port(active_low(Vblank, IPT_VBLANK)));

// Battle K-Road has six buttons a player, and a third bank of switches.
constexpr auto bank_3_switches = join(
    on_when_low(0x0100, "Unknown 3-0"), on_when_low(0x0200, "Unknown 3-1"),
    on_when_low(0x0400, "Unknown 3-2"), on_when_low(0x0800, "Unknown 3-3"),
    on_when_low(0x1000, "Unknown 3-4"), on_when_low(0x2000, "Unknown 3-5"),
    on_when_low(0x4000, "Unknown 3-6"), on_when_low(0x8000, "Unknown 3-7"));

// A player's buttons 4, 5 and 6, from the low bit up.
constexpr auto buttons_4_to_6(int n, u16 first) {
    return join(active_low(first, IPT_BUTTON4 | ipf_player(n)),
                active_low(u16(first << 1), IPT_BUTTON5 | ipf_player(n)),
                active_low(u16(first << 2), IPT_BUTTON6 | ipf_player(n)));
}

// "Difficulty", "Unknown 2-4", "Unknown 2-5" and "Use DSW 3 (Debug)" are among its second bank's
// switches, whose bits are not known either.
constexpr auto btlkrodj_ports = join(
    port(player(2, 0), player(1, 8)),
    port(system_bits, buttons_4_to_6(2, 0x0200), buttons_4_to_6(1, 0x2000)),
    port(switches),
    port(unknown_settings<0x000f>("Copyright (Country)"), active_low(0x0080, IPT_VBLANK),
         bank_3_switches));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_and_sound = join(
    rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}, 2),
    rom_region(REGION_TYPE_CPU2, 0x30000), rom_load("", 0, 0x20000), rom_reload(0x10000, 0x20000));

constexpr auto sprite_roms = join(rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
                                  rom_image(REGION_TYPE_USER1, "", 0x40000));

// Sengoku Ace: a ROM for each layer, and one sample ROM for both sample players.
constexpr auto sngkace_roms = unnamed(join(
    program_and_sound, sprite_roms, rom_image(REGION_TYPE_GFX2, "", 0x100000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x100000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

// The later boards: the layers share a ROM, of which layer 1 uses the second half.
constexpr auto shared_layer_roms = join(
    program_and_sound, sprite_roms, rom_image(REGION_TYPE_GFX2, "", 0x200000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
    rom_copy(REGION_TYPE_GFX2, 0x100000, 0, 0x100000));

constexpr auto gunbird_roms =
    unnamed(join(shared_layer_roms, rom_image(REGION_TYPE_SOUND1, "", 0x80000),
                 rom_image(REGION_TYPE_SOUND2, "", 0x100000)));

constexpr auto s1945_roms =
    unnamed(join(shared_layer_roms, rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord gunbird{"gunbird",
                             "",
                             "1994",
                             "Gun Bird (Korea)",
                             "Psikyo",
                             construct_gunbird,
                             psikyo_ports<0x0080>,
                             gunbird_roms,
                             ORIENT_ROT270,
                             init_gunbird};

// clang-format off
constexpr GameRecord games[] = {
    {"sngkace", "", "1993", "Sengoku Ace (Japan)", "Psikyo",
     construct_sngkace, psikyo_ports<0x0001>, sngkace_roms, ORIENT_ROT270, init_sngkace},
    gunbird,
    clone_of(gunbird, "gunbirdj", "Gun Bird (Japan)"),
    {"btlkrodj", "", "1994", "Battle K-Road (Japan)", "Psikyo",
     construct_gunbird, btlkrodj_ports, gunbird_roms, ORIENT_ROT0, init_gunbird},
    {"s1945", "", "1995", "Strikers 1945 (Japan)", "Psikyo",
     construct_s1945, psikyo_ports<0x0080>, s1945_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING,
     init_s1945},
    {"sngkblad", "", "1996", "Sengoku Blade (Japan)", "Psikyo",
     construct_s1945, psikyo_ports<0x0080>, s1945_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     init_s1945},
};
// clang-format on

}  // namespace

extern const GameTable psikyo_games{games};

}  // namespace vesk
