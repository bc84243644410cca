// Konami's boards on the Rally X video design: Loco-Motion, Jungler and Sega's Commando. The
// main Z80 takes an NMI each frame; the Time Pilot sound board plays their sound.
#include "drivers/konami/timeplt_audio.h"
#include "drivers/namco/pacman.h"
#include "drivers/namco/rallyx_video.h"

namespace vesk {
namespace {

// Makes three machines from one template whose arguments are the address of the radar attributes,
// the start function and the video update. The start function starts the sound board and picks the
// layout that the shared Rally X video code works with. While the game runs, the main Z80 writes
// video RAM, scroll and radar attributes through the memory map, and passes sound commands on with
// a latch at 0xa100 and an interrupt trigger at 0xa180. The clones reuse their parents' records.
void machine_start_locomotn() {
    timeplt_sound_start();
    rallyx_set_layout(locomotn_layout);
}

// Only Jungler takes the Rally X layout. Commando starts as Loco-Motion does, though it has an
// update function of its own.
void machine_start_jungler() {
    timeplt_sound_start();
    rallyx_set_layout(rallyx_layout);
}

// Each counter has its own address, 0xa184 or 0xa186, so the offset is ignored. Only bit 0 counts:
// 0xff is on and 0xfe is off.
void locomotn_coin_count0_w(u32, u8 data) { coin_counter_update(0, bit(data, 0)); }
void locomotn_coin_count1_w(u32, u8 data) { coin_counter_update(1, bit(data, 0)); }

// Jungler's radar attributes lie where its dots' positions do in the video RAM.
template <u32 RadarAttributes>
constexpr MapRow<u8> locomotn_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &rallyx_video_ram}},
    {0x9800, 0x9fff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa000, in_port_0_r, {}},
    {0xa080, 0xa080, in_port_1_r, {}},
    {0xa100, 0xa100, in_port_2_r, {}},
    {0xa180, 0xa180, in_port_3_r, {}},
    {RadarAttributes, RadarAttributes + 0x0f, {}, {HANDLER_RAM, &rallyx_radar_attr}},
    {0xa100, 0xa100, {}, timeplt_sound_latch_w},
    {0xa130, 0xa130, {}, {HANDLER_RAM, &rallyx_scroll_x}},
    {0xa140, 0xa140, {}, {HANDLER_RAM, &rallyx_scroll_y}},
    {0xa170, 0xa170, {}, HANDLER_NOP},
    {0xa180, 0xa180, {}, konami_sound_irq_trigger_w},
    {0xa181, 0xa181, {}, interrupt_enable_w},
    {0xa183, 0xa183, {}, rallyx_flip_w},
    {0xa184, 0xa184, {}, locomotn_coin_count0_w},
    {0xa186, 0xa186, {}, locomotn_coin_count1_w},
};

// Characters and sprites are two ways of cutting up the same region. Each has 64 sets of four pens
// over entries 0 to 255, and the radar dots take the four from 256, which makes the 260 entries of
// the palette call.
constexpr GraphicsDecodeEntry locomotn_graphics[] = {
    {REGION_TYPE_GFX1, 0, &rallyx_character_layout<4, 512>, 0, 64},
    {REGION_TYPE_GFX1, 0, &rallyx_sprite_layout<4, 128>, 0, 64},
    {REGION_TYPE_GFX2, 0, &namco_radar_dot_layout, 256, 1},
};

// The differences are template arguments because a game record takes a plain function of the
// machine description; each set of arguments yields one.
template <u32 RadarAttributes, auto MachineStart, auto VideoUpdate>
void construct(MachineDescription& md) {
    // The Z80 cannot mask an NMI with its DI instruction, so the program cannot put off the frame
    // interrupt in that way.
    mdesc_add_cpu(md, "main", CPU_Z80, PACMAN_CLOCK)
        ->memory(locomotn_map<RadarAttributes>)
        .vblank_irq(gen_nmi_pulse);
    // This adds the sound board to the description, and timeplt_sound_start starts it. A new start
    // function passed as MachineStart must make that call too.
    timeplt_sound_add(md);
    md.machine_start_fn = MachineStart;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = locomotn_graphics;
    mdesc_set_palette(md, 32, 260, palette_init_locomotn);
    mdesc_set_video(md, video_start_rallyx, VideoUpdate);
}

constexpr auto construct_locomotn =
    construct<0xa000, machine_start_locomotn, video_update_locomotn>;
// The attributes take sixteen bytes, here 0xa034 to 0xa043. On the other two boards they are at
// 0xa000 to 0xa00f, where writes share addresses with the read of port 0.
constexpr auto construct_jungler = construct<0xa034, machine_start_jungler, video_update_jungler>;
// Only the video update differs from Loco-Motion.
constexpr auto construct_commsega =
    construct<0xa000, machine_start_locomotn, video_update_commsega>;

// The boards' four ports: which bit is which control is not known, and with no coin nor stick
// among them the games cannot be played.
constexpr auto locomotn_ports =
    join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// clang-format off
constexpr auto locomotn_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x2000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0x0000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x100, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x160),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x040)));

constexpr GameRecord locomotn{"locomotn", "", "1982", "Loco-Motion", "Konami (Centuri license)",
    construct_locomotn, locomotn_ports, locomotn_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};
// Jungler shares Loco-Motion's ports and ROM layout; its own wiring comes entirely from
// construct_jungler.
constexpr GameRecord jungler{"jungler", "", "1981", "Jungler", "Konami",
    construct_jungler, locomotn_ports, locomotn_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};

constexpr GameRecord games[] = {
    locomotn,
    clone_of(locomotn, "gutangtn", "Guttang Gottong", {.manufacturer = "Konami (Sega license)"}),
    clone_of(locomotn, "cottong", "Cotocoto Cottong", {.manufacturer = "bootleg"}),
    jungler,
    clone_of(jungler, "junglers", "Jungler (Stern)", {.manufacturer = "[Konami] (Stern license)"}),
    {"commsega", "", "1983", "Commando (Sega)", "Sega",
     construct_commsega, locomotn_ports, locomotn_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING},
};
// clang-format on

}  // namespace

extern const GameTable locomotn_games{games};

}  // namespace vesk
