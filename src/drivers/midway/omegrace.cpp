// Midway's Omega Race: a Z80 that writes display lists for a digital vector generator and reads a
// spinner through an encoder, and a second Z80 that plays the commands it is sent on two AY-8910s.
// Battery-backed RAM keeps the settings and the scores.
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "drivers/atari/atari_vector.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The spinner's encoder: a 6-bit Gray code in bits 2-7, one bit changing at each step.
constexpr u8 spinner_table[64] = {
    0x00, 0x04, 0x14, 0x10, 0x18, 0x1c, 0x5c, 0x58, 0x50, 0x54, 0x44, 0x40, 0x48, 0x4c, 0x6c, 0x68,
    0x60, 0x64, 0x74, 0x70, 0x78, 0x7c, 0xfc, 0xf8, 0xf0, 0xf4, 0xe4, 0xe0, 0xe8, 0xec, 0xcc, 0xc8,
    0xc0, 0xc4, 0xd4, 0xd0, 0xd8, 0xdc, 0x9c, 0x98, 0x90, 0x94, 0x84, 0x80, 0x88, 0x8c, 0xac, 0xa8,
    0xa0, 0xa4, 0xb4, 0xb0, 0xb8, 0xbc, 0x3c, 0x38, 0x30, 0x34, 0x24, 0x20, 0x28, 0x2c, 0x0c, 0x08};

// A read starts the generator, which ignores a start while it is busy.
u8 omegrace_vg_go_r(u32) {
    vg_go_w(0, 0);
    return 0;
}

// A read kicks the watchdog; the program sees 0.
u8 omegrace_watchdog_r(u32 offset) {
    watchdog_kick_r(offset);
    return 0;
}

u8 omegrace_vg_status_r(u32) { return vg_done_r() ? 0x00 : 0x80; }

u8 omegrace_spinner1_r(u32) { return spinner_table[input_port_read(4) & 0x3f]; }

// The lamps are lit while their bits are low.
void omegrace_leds_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    for (int lamp = 0; lamp < 4; ++lamp) board_led_set(lamp, !bit(data, 2 + lamp));
}

void omegrace_machine_reset() { vg_reset_w(0, 0); }

constexpr SoundCommand omegrace_command{.cpu = 1};

// clang-format off
constexpr MapRow<u8> omegrace_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x4bff, HANDLER_RAM, HANDLER_RAM},
    {0x5c00, 0x5cff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x8000, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x9000, 0x9fff, HANDLER_ROM, HANDLER_NOP},
};

constexpr MapRow<u8> omegrace_io[] = {
    {0x08, 0x08, omegrace_vg_go_r,     {}},
    {0x09, 0x09, omegrace_watchdog_r,  {}},
    {0x0a, 0x0a, {},                   vg_reset_w},
    {0x0b, 0x0b, omegrace_vg_status_r, {}},
    {0x10, 0x10, in_port_0_r,          {}},
    {0x11, 0x11, in_port_2_r,          {}},
    {0x12, 0x12, in_port_3_r,          {}},
    {0x13, 0x13, {},                   omegrace_leds_w},
    {0x14, 0x14, {},                   command_w<omegrace_command>},
    {0x15, 0x15, omegrace_spinner1_r,  {}},
    {0x16, 0x16, in_port_5_r,          {}},
    {0x17, 0x17, in_port_1_r,          {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
    {0x1000, 0x13ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, sound_latch_r, AY8910_select_0_w},
    {0x01, 0x01, {},            AY8910_data_0_w},
    {0x02, 0x02, {},            AY8910_select_1_w},
    {0x03, 0x03, {},            AY8910_data_1_w},
};
// clang-format on

constexpr AY8910Interface omegrace_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {25, 25}};

void construct_omegrace(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)
        ->memory(omegrace_map)
        .ports(omegrace_io)
        .timed_irq(gen_irq0_hold, 250);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'500'000)
        ->memory(sound_map)
        .ports(sound_io)
        .timed_irq(gen_nmi_pulse, 250);
    md.machine_reset_fn = omegrace_machine_reset;
    md.nvram_fn = generic_nvram_handler_00;

    mdesc_set_timing(md, 40, 0);
    mdesc_set_vector_screen(md, {0, 1020, -10, 1010}, vg_palette_white, dvg_video_start);
    mdesc_add_sound(md, "", omegrace_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// The first bank's switches are "1st Bonus Life" ("40k", "50k", "70k" or "100k"), "2nd & 3rd
// Bonus Life", "Credit(s)/Ships" and two unknown; the second's "Coin A" and "Coin B" of three bits
// each, "Free Play" and "Cabinet". On which bits they lie is not known.
constexpr auto omegrace_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_UNUSED),
         active_low(0x08, IPT_UNUSED), active_low(0x10, IPT_TILT), buttons(1, {0x40, 0x20}),
         service_mode(0x80)),
    port(buttons(2, {0x02, 0x01}), active_low(0x04, IPT_START3), active_low(0x08, IPT_START4),
         active_low(0x30, IPT_UNUSED), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(analog(0x3f, IPT_DIAL | ipf_player(1), {})),
    port(analog(0x3f, IPT_DIAL | ipf_player(2), {})));

// The program's ROM, then the display lists' subroutines after the vector RAM.
constexpr auto omegrace_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x4000),
         rom_continue(0x9000, 0x0800), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("cpu2.bin", 0x0000, 0x0800));

constexpr GameRecord games[] = {
    {"omegrace", "", "1981", "Omega Race", "Midway", construct_omegrace, omegrace_ports,
     omegrace_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable omegrace_games{games};

}  // namespace vesk
