// Two Z80 boards that copied the 8080 bitmap boards' frame buffer and colour PROM
// (bw8080_video.cpp): Stern's Astro Invader, with its sampled sound, and Shoei's Space Intruder,
// whose frame buffer stands on end.
#include "audio/pcm/samples.h"
#include "drivers/driver.h"
#include "drivers/midway/bw8080_video.h"

namespace vesk {
namespace {

// Turns writes to two output ports into sound and video effects by comparing each byte with the
// last one written to the same port, so a bit acts when it changes and not while it is held. This
// state holds those two bytes and the sound switch, which port 4 sets and both handlers consult
// before starting a sample. Drawing is left to the shared 8080 code, reached through the frame
// buffer's write handler and the red and flip calls. The second machine is built by the first
// one's construct function and then replaces what differs.
struct {
    u8 last_port4 = 0;
    u8 last_port5 = 0;
    bool sound_enabled = false;
} sound;

void machine_start_astinvad() {
    start_state("z80bw", sound, sound.last_port4, sound.last_port5, sound.sound_enabled);
}

// True only for a step from 0 to 1: with 0x20 before and 0x21 now, bit 0 rises and bit 5, already
// set, does not.
bool rose(u8 before, u8 now, int n) { return !bit(before, n) && bit(now, n); }
bool fell(u8 before, u8 now, int n) { return bit(before, n) && !bit(now, n); }

// Bit 5 switches the sound on; samples already playing go on when it is switched off.
void astinvad_sh_port_4_w(u32, u8 data) {
    const u8 before = sound.last_port4;
    sound.last_port4 = data;
    // The switch is settled before the sample bits are looked at: 0x21 after 0x00 turns the sound
    // on and starts sample 0 in the same write.
    if (rose(before, data, 5)) sound.sound_enabled = true;
    if (fell(before, data, 5)) sound.sound_enabled = false;

    const bool on = sound.sound_enabled;
    if (on && rose(before, data, 0)) sample_start(0, 0, true);
    // Stops do not depend on the switch, so a sample started before the sound went off can still
    // be ended by its bit.
    if (fell(before, data, 0)) sample_stop(0);
    for (const int n : {1, 3}) {
        if (on && rose(before, data, n)) sample_start(n, n, false);
        if (fell(before, data, n)) sample_stop(n);
    }
    // Bit 2 stands apart from the loop because it also tints the screen, and the tint follows the
    // bit even with the sound off.
    if (rose(before, data, 2)) {
        if (on) sample_start(2, 2, false);
        bw8080_screen_red_w(1);
    }
    if (fell(before, data, 2)) {
        sample_stop(2);
        bw8080_screen_red_w(0);
    }
    if ((before ^ data) & 0xd0) error_log_printf("Snd Port 4 = %02X\n", data & 0xd0);
}

void astinvad_sh_port_5_w(u32, u8 data) {
    const u8 before = sound.last_port5;
    sound.last_port5 = data;
    // Bits 0 to 4 start samples 4 to 8, each on the channel of its own number; bit 2 starts sample
    // 6. Only bit 4 also stops its sample when it falls.
    for (int n = 0; n <= 4; ++n) {
        if (sound.sound_enabled && rose(before, data, n)) sample_start(4 + n, 4 + n, false);
    }
    if (fell(before, data, 4)) sample_stop(8);
    if ((before ^ data) & 0x20) bw8080_flip_screen_w(data & 0x20);
    if ((before ^ data) & 0xc0) error_log_printf("Snd Port 5 = %02X\n", data & 0xc0);
}

// A coin asks for the NMI.
void spaceint_interrupt() {
    // A frame gives one interrupt or the other, not both. The I/O map has no row for port 2, so
    // the NMI is how the program learns of a coin.
    if (bit(input_port_read(2), 0)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
}

// clang-format off
constexpr MapRow<u8> astinvad_map[] = {
    {0x0000, 0x1bff, HANDLER_ROM, HANDLER_ROM},
    {0x1c00, 0x23ff, HANDLER_RAM, HANDLER_RAM},
    {0x2400, 0x3fff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> astinvad_io[] = {
    {0x04, 0x04, {},          astinvad_sh_port_4_w},
    {0x05, 0x05, {},          astinvad_sh_port_5_w},
    {0x08, 0x08, in_port_0_r, {}},
    {0x09, 0x09, in_port_1_r, {}},
    {0x0a, 0x0a, in_port_2_r, {}},
};

constexpr MapRow<u8> spaceint_map[] = {
    {0x0000, 0x17ff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM, HANDLER_RAM},
    {0x4000, 0x40ff, HANDLER_RAM, HANDLER_RAM},
    {0x4100, 0x5fff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
};

// There are no output rows, so the two sound port handlers are never reached from this board.
constexpr MapRow<u8> spaceint_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
};
// clang-format on

constexpr const char* astinvad_sample_names[] = {"*invaders", "0.wav", "1.wav", "2.wav", "3.wav",
                                                 "4.wav",     "5.wav", "6.wav", "7.wav", "8.wav"};

constexpr SamplesInterface astinvad_samples{9, 25, astinvad_sample_names};

void construct_astinvad(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 2'000'000)
        ->memory(astinvad_map)
        .ports(astinvad_io)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_astinvad;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    mdesc_set_palette(md, 8, 0, palette_init_invadpt2);
    mdesc_set_video(md, video_start_8080bw, video_update_8080bw);
    mdesc_add_sound(md, "samples", astinvad_samples);
}

// Its samples are set up, but nothing plays them.
void construct_spaceint(MachineDescription& md) {
    // This must come first, since the calls below replace the maps, the interrupt and the visible
    // area it sets; the clock, palette and video functions stay.
    construct_astinvad(md);
    mdesc_find_cpu(md, "main")
        ->memory(spaceint_map)
        .ports(spaceint_io)
        .vblank_irq(spaceint_interrupt);
    md.initial_visible_area = {0, 255, 0, 255};
}

// What most bits are for is not known; the flip reads the cabinet from port 3. Without the bits of
// the coins, the starts and the controls neither board can be played.
constexpr auto unknown_port = port(active_low(0xff, IPT_UNKNOWN));
constexpr auto astinvad_ports = join(unknown_port, unknown_port, unknown_port,
                                     port(cabinet(0x01, 0x00), active_low(0xfe, IPT_UNKNOWN)));
// The coin has to stay at bit 0 of the third port, active high, because spaceint_interrupt tests
// that bit.
constexpr auto spaceint_ports = join(
    unknown_port, unknown_port, port(active_high(0x01, IPT_COIN1), active_low(0xfe, IPT_UNKNOWN)));

constexpr auto astinvad_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x1c00),
                                    unnamed_image(REGION_TYPE_PROMS, 0x400));

constexpr auto spaceint_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x1800),
                                    unnamed_image(REGION_TYPE_PROMS, 0x100));

constexpr GameRecord astinvad{"astinvad",
                              "",
                              "1980",
                              "Astro Invader",
                              "Stern",
                              construct_astinvad,
                              astinvad_ports,
                              astinvad_roms,
                              ORIENT_ROT270 | GAMEFLAG_NOT_WORKING,
                              init_astinvad};

constexpr GameRecord games[] = {
    astinvad,
    clone_of(astinvad, "kamikaze", "Kamikaze",
             {.year = "1979", .manufacturer = "Leijac Corporation"}),
    {"spaceint", "", "1980", "Space Intruder", "Shoei", construct_spaceint, spaceint_ports,
     spaceint_roms,
     ORIENT_ROT0 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND |
         GAMEFLAG_NOT_WORKING,
     init_spaceint},
};

}  // namespace

// A const at namespace scope is private to its source file by default; extern lets other files
// refer to the table.
extern const GameTable z80bw_games{games};

}  // namespace vesk
