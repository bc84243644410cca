// Seta's 68000 boards with a 65C02 beside it. On Thundercade the 65C02 reads the controls and
// plays a YM2203 and a YM3812; on Twin Eagle, DownTown, Arbalester and Meta Fox it reads the
// controls and shares 2 KB of RAM with the 68000, which has the X1-010; on Caliber 50 and U.S.
// Classic the X1-010 is the 65C02's, and the 68000 hands it commands through a latch and an NMI.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/x1010.h"
#include "drivers/seta/seta.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 1;

struct {
    u16 sub_control = 0;
} board;

void seta_sub_start() {
    start_state("seta_sub", board, board.sub_control);
    seta_set_coin_lockout_wired(true);
}

// --- The link between the CPUs ------------------------------------------------------------------

// 2 KB on the 65C02's bus; the 68000 sees each byte in the low half of a word.
MappedRam<u8> shared_ram;

u16 seta_shared_ram_r(u32 offset, u16) { return shared_ram[offset]; }

void seta_shared_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) shared_ram[offset] = u8(data);
}

// Word 0 restarts the 65C02 on a rising bit 0; words 2 and 3 are the two latches.
void seta_sub_control_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    switch (offset) {
    case 0:
        if (!bit(board.sub_control, 0) && bit(data, 0)) cpu_drive_reset_line(sub_cpu, LINE_PULSE);
        board.sub_control = data;
        break;
    case 2: sound_latch_w(0, u8(data)); break;
    case 3: sound_latch2_w(0, u8(data)); break;
    default: break;
    }
}

// The command is taken at the NMI; the 68000 waits a little so that the 65C02 can answer.
constexpr double answer_time = 0.00005;

void seta_sub_command_w(u32 offset, u16 data, u16 mem_mask) {
    sound_latch_word_w(offset, data, mem_mask);
    cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
    cpu_spin_for_time(answer_time);
}

void seta_sub_reply_w(u32, u8 data) {
    sound_latch2_w(0, data);
    cpu_spin_for_time(answer_time);
}

// Coin outputs on bits 0-3; bits 4-7 choose the 16 KB of the program shown at 0x8000.
void seta_sub_bank_w(u32, u8 data) {
    seta_coin_outputs(data);
    bank_select(1, REGION_TYPE_CPU2, 0xc000 + bits(data, 4, 4) * 0x4000);
}

// --- Controls -----------------------------------------------------------------------------------

u16 unexpected_input(u32 offset) {
    error_log_printf("PC %06X - Read input %02X !\n", activecpu_get_pc_byte(), offset);
    return 0;
}

u16 calibr50_inputs_r(u32 offset, u16) {
    switch (offset) {
    case 0: return input_port_read(0);
    case 1: return input_port_read(1);
    case 4: return input_port_read(2);
    case 8: return u16(bits(input_port_read(4), 0, 8));
    case 9: return u16(bits(input_port_read(4), 8, 4));
    case 10: return u16(bits(input_port_read(5), 0, 8));
    case 11: return u16(bits(input_port_read(5), 8, 4));
    case 12: return 0xffff;
    default: return unexpected_input(offset);
    }
}

// Each knob reads as one of twelve positions, a single active-low bit of twelve.
u32 knob_code(int port) { return (0x800u >> rotary_position(input_port_read(port), 12)) ^ 0xfff; }

u8 seta_rotary_inputs_r(u32 offset) {
    switch (offset & 7) {
    case 0: return u8((input_port_read(2) & 0xf0) | knob_code(4) >> 8);
    case 1: return u8(knob_code(4));
    case 2: return u8(input_port_read(0));
    case 4: return u8(knob_code(5) >> 8);
    case 5: return u8(knob_code(5));
    case 6: return u8(input_port_read(1));
    default: return 0xff;
    }
}

template <int Port>
u16 usclssic_trackball_r(u32 offset, u16) {
    const u32 axis = input_port_read(Port);
    return offset == 0 ? u16(bits(axis, 0, 8)) : offset == 1 ? u16(bits(axis, 8, 8)) : 0;
}

u16 usclssic_dsw_nibble_r(u32 offset, u16) {
    constexpr int shifts[] = {8, 12, 0, 4};
    return offset < 4 ? u16(bits(input_port_read(3), shifts[offset], 4)) : 0;
}

// Bit 4 shows the upper half of the tile ROM; bits 0-3 are the coin outputs.
void usclssic_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    seta_set_tiles_offset(bit(data, 4) ? 0x4000 : 0);
    seta_coin_outputs(u8(data));
}

u8 tndrcade_dsw_high_r(u32) { return u8(input_port_read(3) >> 8); }
u8 tndrcade_dsw_low_r(u32) { return u8(input_port_read(3)); }

// --- Interrupts ---------------------------------------------------------------------------------

void seta_irq_lines_4_2() { cpu_set_irq_line(0, cpu_getiloops() == 4 ? 2 : 4, LINE_HOLD); }

void seta_sub_irq_nmi_irq() {
    if (cpu_getiloops() == 0) {
        cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(sub_cpu, 0, LINE_HOLD);
    }
}

// The same, with sixteen IRQs to a frame.
constexpr auto& tndrcade_sub_irq = seta_sub_irq_nmi_irq;

// --- 68000 maps ---------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> twineagl_map[] = {
    {0x000000, 0x09ffff, HANDLER_ROM,           HANDLER_ROM},
    {0xf00000, 0xffffff, HANDLER_RAM,           HANDLER_RAM},
    {0xc00000, 0xc00001, HANDLER_RAM,           HANDLER_RAM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>,    lsb_w<x1010_reg_w>},
    {0x100100, 0x103fff, HANDLER_RAM,           HANDLER_RAM},
    {0x500000, 0x500001, {},                    HANDLER_NOP},
    {0x600000, 0x600003, seta_dip_switch_r,     {}},
    {0x700000, 0x7003ff, HANDLER_RAM,           {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x800000, 0x800005, HANDLER_RAM,           {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x900000, 0x903fff, HANDLER_RAM,           {seta_vram_a_w, &seta_vram_a}},
    {0xa00000, 0xa00007, {},                    seta_sub_control_w},
    {0xb00000, 0xb00fff, seta_shared_ram_r,     seta_shared_ram_w},
    {0xd00000, 0xd00607, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_code}},
};

constexpr MapRow<u16> tndrcade_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x400000, 0x400001, HANDLER_RAM,           HANDLER_RAM},
    {0xe00000, 0xe03fff, HANDLER_RAM,           {HANDLER_RAM, &seta_mirrored_ram}},
    {0xffc000, 0xffffff, seta_ram_mirror_r,     seta_ram_mirror_w},
    {0x380000, 0x3803ff, HANDLER_RAM,           {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x600000, 0x600607, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_ram}},
    {0xc00000, 0xc03fff, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_code}},
    {0x800000, 0x800007, {},                    seta_sub_control_w},
    {0xa00000, 0xa00fff, seta_shared_ram_r,     seta_shared_ram_w},
    {0x200000, 0x200001, {},                    HANDLER_NOP},
    {0x280000, 0x280001, {},                    HANDLER_NOP},
    {0x300000, 0x300001, {},                    HANDLER_NOP},
};

constexpr MapRow<u16> calibr50_map[] = {
    {0x000000, 0x09ffff, HANDLER_ROM,           HANDLER_ROM},
    {0xff0000, 0xffffff, HANDLER_RAM,           HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,           HANDLER_RAM},
    {0x904000, 0x904fff, HANDLER_RAM,           HANDLER_RAM},
    {0xc00000, 0xc00001, HANDLER_RAM,           HANDLER_RAM},
    {0xa00000, 0xa00019, calibr50_inputs_r,     {}},
    {0x600000, 0x600003, seta_dip_switch_r,     {}},
    {0x700000, 0x7003ff, HANDLER_RAM,           {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xd00000, 0xd00607, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_code}},
    {0x900000, 0x903fff, HANDLER_RAM,           {seta_vram_a_w, &seta_vram_a}},
    {0x800000, 0x800005, HANDLER_RAM,           {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0xb00000, 0xb00001, sound_latch2_word_r,   seta_sub_command_w},
    {0x100000, 0x100007, HANDLER_NOP,           {}},
    {0x300000, 0x300001, HANDLER_NOP,           HANDLER_NOP},
    {0x400000, 0x400001, watchdog_kick16_r,     {}},
    {0x500000, 0x500001, {},                    HANDLER_NOP},
};

constexpr MapRow<u16> usclssic_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,                HANDLER_ROM},
    {0xff0000, 0xffffff, HANDLER_RAM,                HANDLER_RAM},
    {0x900000, 0x900001, HANDLER_RAM,                HANDLER_RAM},
    {0xd04000, 0xd04fff, HANDLER_RAM,                HANDLER_RAM},
    {0xe00000, 0xe00fff, HANDLER_RAM,                HANDLER_RAM},
    {0xb40000, 0xb40001, {},                         usclssic_control_w},
    {0xb40000, 0xb40003, usclssic_trackball_r<0>,    {}},
    {0xb40004, 0xb40007, usclssic_trackball_r<1>,    {}},
    {0xb4000a, 0xb4000b, {},                         HANDLER_NOP},
    {0xb40010, 0xb40011, in_port_2_word_r,           seta_sub_command_w},
    {0xb40018, 0xb4001f, usclssic_dsw_nibble_r,      {}},
    {0xb40018, 0xb40019, {},                         watchdog_kick16_w},
    {0xb80000, 0xb80001, HANDLER_NOP,                {}},
    {0xb00000, 0xb003ff, HANDLER_RAM,                {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x800000, 0x800607, HANDLER_RAM,                {HANDLER_RAM, &seta_sprite_ram}},
    {0xc00000, 0xc03fff, HANDLER_RAM,                {HANDLER_RAM, &seta_sprite_code}},
    {0xd00000, 0xd03fff, HANDLER_RAM,                {seta_vram_a_w, &seta_vram_a}},
    {0xa00000, 0xa00005, HANDLER_RAM,                {HANDLER_RAM, &seta_layer_ctrl_a}},
};

// --- 65C02 maps ---------------------------------------------------------------------------------

constexpr MapRow<u8> calibr50_sub_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,    HANDLER_RAM},
    {0x1000, 0x107f, x1010_reg_r,    x1010_reg_w},
    {0x1080, 0x1fff, HANDLER_RAM,    HANDLER_RAM},
    {0x4000, 0x4000, sound_latch_r,  seta_sub_bank_w},
    {0x8000, 0xbfff, HANDLER_BANK1,  HANDLER_NOP},
    {0xc000, 0xc000, {},             seta_sub_reply_w},
    {0xc000, 0xffff, HANDLER_ROM,    HANDLER_ROM},
};

// What the boards that share RAM have alike: the bank and the shared RAM; all but Thundercade's
// also read the two latches.
constexpr MapRow<u8> shared_sub_rows[] = {
    {0x0000, 0x01ff, HANDLER_RAM,    HANDLER_RAM},
    {0x1000, 0x1000, {},             seta_sub_bank_w},
    {0x5000, 0x57ff, HANDLER_RAM,    {HANDLER_RAM, &shared_ram}},
    {0x7000, 0x7fff, HANDLER_ROM,    HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,  HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_ROM,    HANDLER_ROM},
};

constexpr MapRow<u8> sub_latches[] = {
    {0x0800, 0x0800, sound_latch_r,  {}},
    {0x0801, 0x0801, sound_latch2_r, {}},
};

constexpr MapRow<u8> downtown_controls[] = {
    {0x1000, 0x1007, seta_rotary_inputs_r, {}},
};

constexpr MapRow<u8> arbalest_controls[] = {
    {0x1000, 0x1000, in_port_2_r, {}},
    {0x1002, 0x1002, in_port_0_r, {}},
    {0x1006, 0x1006, in_port_1_r, {}},
};

constexpr MapRow<u8> twineagl_controls[] = {
    {0x1000, 0x1000, in_port_0_r, {}},
    {0x1001, 0x1001, in_port_1_r, {}},
    {0x1002, 0x1002, in_port_2_r, {}},
};

constexpr MapRow<u8> tndrcade_sub_rows[] = {
    {0x0800, 0x0800, constant_r<0xff>, {}},
    {0x1000, 0x1000, in_port_0_r,      {}},
    {0x1001, 0x1001, in_port_1_r,      {}},
    {0x1002, 0x1002, in_port_2_r,      {}},
    {0x2000, 0x2000, {},               YM2203_select_0_w},
    {0x2001, 0x2001, YM2203_data_0_r,  YM2203_data_0_w},
    {0x3000, 0x3000, {},               YM3812_select_0_w},
    {0x3001, 0x3001, {},               YM3812_data_0_w},
    {0x6000, 0x6fff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

constexpr auto latched_sub_rows = join_maps(sub_latches, shared_sub_rows);
constexpr auto downtown_sub_map = join_maps(downtown_controls, latched_sub_rows);
constexpr auto arbalest_sub_map = join_maps(arbalest_controls, latched_sub_rows);
constexpr auto twineagl_sub_map = join_maps(twineagl_controls, latched_sub_rows);
constexpr auto tndrcade_sub_map = join_maps(tndrcade_sub_rows, shared_sub_rows);

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2203Interface tndrcade_ym2203{.num = 1,
                                          .baseclock = 2'000'000,
                                          .mixing_level = {level_pair(50, 50)},
                                          .portAread = {tndrcade_dsw_high_r},
                                          .portBread = {tndrcade_dsw_low_r}};

constexpr YM3812Interface tndrcade_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {80}};

constexpr GraphicsDecodeEntry usclssic_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0x100, 16},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_thirds, 0x200, 32},
};

void add_sub_cpu(MachineDescription& md, int clock, const AddressMap& map, void (*irq)(),
                 int per_frame) {
    mdesc_add_cpu(md, "sub", CPU_M65C02, clock)->memory(map).vblank_irq(irq, per_frame);
    md.machine_start_fn = seta_sub_start;
}

// The boards with one layer and the X1-010.
template <const auto& Map, void (*Irq)(), int PerFrame, const auto& SubMap, int SubClock,
          void (*SubIrq)(), int SubPerFrame, const auto& Sound = seta_x1010_16mhz>
void construct_one_layer(MachineDescription& md) {
    construct_seta_board(md, Map, 8'000'000, Irq, PerFrame);
    add_sub_cpu(md, SubClock, SubMap, SubIrq, SubPerFrame);
    md.gfx_decode_list = seta_one_layer_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_one_layer, seta_video_update_layers);
    mdesc_add_sound(md, "x1010", Sound);
}

constexpr auto construct_twineagl =
    construct_one_layer<twineagl_map, gen_irq3_hold, 1, twineagl_sub_map, 1'000'000,
                        seta_sub_irq_nmi_irq, 2>;
constexpr auto construct_downtown =
    construct_one_layer<twineagl_map, seta_irq_lines_1_2, 2, downtown_sub_map, 1'000'000,
                        seta_sub_irq_nmi_irq, 2, seta_x1010_8mhz>;

void construct_arbalest(MachineDescription& md) {
    construct_one_layer<twineagl_map, gen_irq3_hold, 1, arbalest_sub_map, 1'000'000,
                        seta_sub_irq_nmi_irq, 2>(md);
    mdesc_set_screen(md, 400, 232, {16, 399, 0, 225});
}

void construct_calibr50(MachineDescription& md) {
    construct_one_layer<calibr50_map, seta_irq_lines_4_2, 5, calibr50_sub_map, 2'000'000,
                        gen_irq0_hold, 4>(md);
    md.video_start_fn = seta_video_start_one_layer_shifted;
}

void construct_usclssic(MachineDescription& md) {
    construct_one_layer<usclssic_map, seta_irq_lines_4_2, 5, calibr50_sub_map, 1'000'000,
                        gen_irq0_hold, 1>(md);
    md.gfx_decode_list = usclssic_graphics;
    mdesc_set_palette(md, 0x200, 0xa00, seta_palette_init_usclssic);
}

void construct_tndrcade(MachineDescription& md) {
    construct_seta_board(md, tndrcade_map, 8'000'000, gen_irq2_hold, 1);
    add_sub_cpu(md, 2'000'000, tndrcade_sub_map, tndrcade_sub_irq, 17);
    mdesc_set_screen(md, 400, 232, {16, 399, 8, 231});
    md.gfx_decode_list = seta_sprites_only_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_no_layers, seta_video_update_sprites_only);
    mdesc_add_sound(md, "ym2203", tndrcade_ym2203);
    mdesc_add_sound(md, "ym3812", tndrcade_ym3812);
}

// Two blocks at the top of each megabyte of the tile ROM are laid where the program looks for
// them.
void seta_init_twineagl() {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX2);
    if (tiles.size() < 0x200000) return;
    for (const u32 megabyte : {0u, 0x100000u}) {
        std::copy_n(tiles.begin() + megabyte + 0xdc000, 0x4000, tiles.begin() + megabyte + 0xf8000);
        std::copy_n(tiles.begin() + megabyte + 0xbc000, 0x4000, tiles.begin() + megabyte + 0xfc000);
    }
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// The switches are known by name for each game, but not on which bits they lie:
//   tndrcade  Difficulty?, Bonus Life, Lives, Allow Continue, Licensed To, Title, Flip Screen,
//             Service Mode, Demo Sounds, Coin A, Coin B (tndrcadj: Free Play and
//             Invulnerability in place of Licensed To and Title)
//   twineagl  Flip Screen, Service Mode, Cabinet, Coin A, Coin B, Difficulty, Bonus Life, Lives,
//             ?Continue Mode?, Coinage Type
//   calibr50  Licensed To, Flip Screen, Service Mode, Demo Sounds, Coin A, Coin B, Difficulty,
//             Score Digits, Lives, Display Score, Erase Backup Ram
//   downtown  Sales, Flip Screen, Service Mode, Demo Sounds, Coin A, Coin B, Bonus Life, Lives,
//             World License, Coinage Type
//   usclssic  Credits For 9-Hole, Game Type, Lives, Coin A, Coin B, Cabinet, Flip Screen,
//             Service Mode, Flight Distance, Licensed To
//   arbalest  Licensed To, Flip Screen, Service Mode, Coin A, Coin B, Difficulty, Bonus Life,
//             Lives, Coinage Type (metafox: Demo Sounds in place of Bonus Life)
constexpr auto sub_ports = join(seta_player(1), seta_player(2), seta_coins, seta_switches);
constexpr auto udlr_ports = join(seta_player(1, seta_stick_udlr), seta_player(2, seta_stick_udlr),
                                 seta_coins, seta_switches);

constexpr auto knob(int n, u16 mask) {
    return port(analog(mask, IPT_DIAL | ipf_player(n), {.sensitivity = 50, .key_delta = 10}));
}
// The 65C02 reads only the upper half of the coins' port, beside the first knob's upper bits.
constexpr auto downtown_coins =
    port(active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2), active_low(0x40, IPT_SERVICE1),
         active_low(0x80, IPT_TILT), active_low(0x0f, IPT_UNKNOWN));
constexpr auto downtown_ports =
    join(seta_player(1, seta_stick_udlr), seta_player(2, seta_stick_udlr), downtown_coins,
         seta_switches, knob(1, 0xff), knob(2, 0xff));
constexpr auto calibr50_ports = join(udlr_ports, knob(1, 0x0fff), knob(2, 0x0fff));

// The trackball's 12-bit axes, with button 1 and start above the second.
constexpr auto usclssic_ports = join(
    port(analog(0x0fff, IPT_TRACK_X | ipf_player(1), {.sensitivity = 70, .key_delta = 30}),
         active_low(0xf000, IPT_UNKNOWN)),
    port(analog(0x0fff, IPT_TRACK_Y | ipf_player(1), {.sensitivity = 70, .key_delta = 30}),
         active_low(0x2000, IPT_BUTTON1 | ipf_player(1)), active_low(0x4000, IPT_START1),
         active_low(0x9000, IPT_UNKNOWN)),
    seta_coins, seta_switches);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The 68000's program: two pairs, the second from 0x80000.
constexpr auto long_program =
    join(rom_region(REGION_TYPE_CPU1, 0xa0000), rom_interleaved(0, 0x40000, {"", ""}),
         rom_interleaved(0x80000, 0x10000, {"", ""}));

// The 65C02's program at `at`, and again from 0xc000, so that bank 0 shows its start.
constexpr auto sub_program(u32 at) {
    return join(rom_region(REGION_TYPE_CPU2, 0x1c000), rom_load("", at, 0x10000),
                rom_reload(0xc000, 0x10000));
}

constexpr auto one_layer_roms(u32 sprites, u32 tiles) {
    return join(seta_graphics(REGION_TYPE_GFX1, sprites), seta_graphics(REGION_TYPE_GFX2, tiles),
                seta_samples);
}

constexpr auto downtown_roms =
    unnamed(join(long_program, sub_program(0x4000), one_layer_roms(0x200000, 0x200000)));

constexpr auto calibr50_roms = downtown_roms;

// An 8 KB program at 0x6000, 0x8000 and 0xa000, and in the top 16 KB twice.
constexpr auto twineagl_roms =
    unnamed(join(long_program, rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x6000, 0x2000),
                 rom_reload(0x8000, 0x2000), rom_reload(0xa000, 0x2000), rom_reload(0xc000, 0x2000),
                 rom_reload(0xe000, 0x2000), one_layer_roms(0x200000, 0x200000)));

// Its tiles come in two halves that a control bit picks between.
constexpr auto usclssic_roms =
    unnamed(join(seta_program(0x80000), sub_program(0x4000), one_layer_roms(0x200000, 0x600000)));

constexpr auto tndrcade_roms = unnamed(
    join(seta_program(0x80000), sub_program(0x6000), seta_graphics(REGION_TYPE_GFX1, 0x400000)));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT270 | GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord tndrcade{"tndrcade",
                              "",
                              "1987",
                              "Thundercade / Twin Formation",
                              "[Seta] (Taito license)",
                              construct_tndrcade,
                              sub_ports,
                              tndrcade_roms,
                              flags};

// clang-format off
constexpr GameRecord games[] = {
    tndrcade,
    clone_of(tndrcade, "tndrcadj", "Tokusyu Butai UAG (Japan)"),
    {"twineagl", "", "1988", "Twin Eagle - Revenge Joe's Brother (Japan)", "Seta (Taito license)",
     construct_twineagl, sub_ports, twineagl_roms, flags, seta_init_twineagl},
    {"calibr50", "", "1989", "Caliber 50", "Athena / Seta",
     construct_calibr50, calibr50_ports, calibr50_roms, flags},
    {"downtown", "", "1989", "DownTown", "Seta",
     construct_downtown, downtown_ports, downtown_roms, flags},
    {"usclssic", "", "1989", "U.S. Classic", "Seta",
     construct_usclssic, usclssic_ports, usclssic_roms, flags | GAMEFLAG_WRONG_COLORS},
    {"arbalest", "", "1989", "Arbalester", "Seta",
     construct_arbalest, udlr_ports, downtown_roms, flags},
    {"metafox", "", "1989", "Meta Fox", "Seta",
     construct_arbalest, udlr_ports, downtown_roms, flags},
};
// clang-format on

}  // namespace

extern const GameTable seta_sub_games{games};

}  // namespace vesk
