// Yamato: Crazy Climber's video with richer colours, and a second Z80 that polls two latches and
// drives two AY-3-8910.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/cclimber_video.h"

namespace vesk {
namespace {

// Both Z80s run at this rate, and the two AY-3-8910 take half of it, 1,536,000 Hz. Changing it
// therefore moves the program speed and the pitch of the music together.
constexpr int yamato_clock = 3'072'000;

// The only path between the two CPUs in this driver. There is no flag for a fresh byte, so a
// second write before the audio CPU polls replaces the first, and an unchanged byte reads the same
// again.
struct {
    u8 latches[2]{};
} board;

void yamato_start() { start_state("yamato", board, board.latches); }

// The index is wrapped to the two latches, so main CPU port 0 fills the byte read at audio port
// 0x04 and port 1 the one read at 0x08.
void yamato_latch_w(u32 offset, u8 data) { wrapped(board.latches, offset) = data; }
u8 yamato_p0_r(u32) { return board.latches[0]; }
u8 yamato_p1_r(u32) { return board.latches[1]; }

// clang-format off
constexpr auto yamato_map = amend_map(cclimber_video_map, {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x67ff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xa000, 0xa000, in_port_0_r, interrupt_enable_w},
    {0xa800, 0xa800, in_port_1_r, {}},
    {0xb000, 0xb000, in_port_2_r, {}},
    {0xb800, 0xb800, in_port_3_r, {}},
    {0xba00, 0xba00, in_port_4_r, {}},
});

constexpr MapRow<u8> yamato_io[] = {
    {0x00, 0x01, {}, yamato_latch_w},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
    {0x5000, 0x53ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> audio_io[] = {
    {0x00, 0x00, {},          AY8910_select_0_w},
    {0x01, 0x01, {},          AY8910_data_0_w},
    {0x02, 0x02, {},          AY8910_select_1_w},
    {0x03, 0x03, {},          AY8910_data_1_w},
    {0x04, 0x04, yamato_p0_r, {}},
    {0x08, 0x08, yamato_p1_r, {}},
};
// clang-format on

constexpr AY8910Interface yamato_ay8910{
    .num = 2, .baseclock = yamato_clock / 2, .mixing_level = {25, 25}};

// The main CPU gets an NMI at each vertical blank. The audio CPU is given no interrupt here, so
// its program has to poll the latches to notice a command.
void construct_yamato(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, yamato_clock)
        ->memory(yamato_map)
        .ports(yamato_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, yamato_clock)
        ->memory(audio_map)
        .ports(audio_io);
    md.machine_start_fn = yamato_start;

    add_yamato_video(md);

    mdesc_add_sound(md, "", yamato_ay8910);
}

// The wiring is not known. It follows Crazy Climber's, with buttons for the second stick.
// clang-format off
constexpr auto yamato_player(int player) {
    return port(joystick_8way(player, {0x01, 0x02, 0x04, 0x08}, Active::high),
                buttons(player, {0x10, 0x20, 0x40, 0x80}, Active::high));
}

// The order fixes the port numbers: the first is read at 0xa000, then 0xa800, 0xb000, 0xb800 and
// 0xba00. A port inserted in the middle would shift those after it.
constexpr auto yamato_ports = join(
    yamato_player(1),
    yamato_player(2),
    port(unknown_switches<0xff>(Active::high)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), unknown_switches<0xf0>(Active::high)),
    port(unknown_switches<0xff>(Active::high)));

// Each CPU1 image is 0x7000 bytes, split to leave 0x6000-0x6fff free, since the map has RAM at
// 0x6000. The second image repeats that layout 0x10000 higher, so a byte and its counterpart lie
// exactly 64 KB apart.
constexpr auto yamato_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_load("cpu1-plain.bin",   0x00000, 0x6000), rom_continue(0x07000, 0x1000),
    rom_load("cpu1-opcodes.bin", 0x10000, 0x6000), rom_continue(0x17000, 0x1000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("cpu2.bin", 0x0000, 0x0800),
    unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0xa0));

constexpr GameRecord yamato{"yamato", "", "1983", "Yamato (set 1)", "Sega",
    construct_yamato, yamato_ports, yamato_roms, ORIENT_ROT90, init_plain_opcodes};

constexpr GameRecord games[] = {
    yamato,
    clone_of(yamato, "yamato2", "Yamato (set 2)"),
};
// clang-format on

}  // namespace

extern const GameTable yamato_games{games};

}  // namespace vesk
