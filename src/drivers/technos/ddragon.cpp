// Technos's Double Dragon boards: an HD6309 with a banked program, a sub CPU that draws on the
// sprites' behalf from the 4 KB it shares with the main CPU and answers each command it is woken
// for, and a sound CPU with a YM2151 and either two MSM5205 voices (Double Dragon) or an
// OKIM6295 (Double Dragon II).
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/m6800/m6800.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "drivers/technos/ddragon_video.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Describes two generations of one board, which share the main CPU's registers, the video rows and
// the handshake with the sub CPU. Through 0x3808 the main CPU picks a program page and, by moving
// bit 4, clears a flag and then pulses the sub CPU's NMI. The sub CPU works in the shared RAM and
// sets the flag again by writing its first byte, which the main CPU sees at 0x3802. The games
// differ in their low memory, palette address, sub and sound CPUs and sample chip. CPU numbers
// must follow the order of the mdesc_add_cpu calls.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// The value doubles as the port bit, so it can be ORed straight into the byte read. By the code it
// is present after a reset and after the sub CPU's write to offset 0, and absent from the main
// CPU's request until that write.
constexpr u8 sub_busy = 0x10;  // bit 4 of 0x3802 while the sub CPU has not answered

// Set up through the main CPU's map alone. The sub CPU's maps name just the handlers, which reach
// the same bytes through this object.
MappedRam<u8> shared_ram;

struct {
    // Holds either sub_busy or 0. Zero means a request is open, and only then can the main CPU
    // raise the NMI.
    u8 subcpu_busy = sub_busy;
} board;

// The sprites are the second half of the shared RAM.
void ddragon_machine_start() {
    // The sprite view is made from shared_ram's base and size, so the memory map has to be in
    // place before this runs. With 0x1000 bytes shared, the sprites occupy offsets 0x800-0xfff,
    // which the main CPU sees at 0x2800. Both games use this start routine, Double Dragon II
    // included.
    start_state("ddragon", board, board.subcpu_busy);
    ddragon_sprite_ram = {shared_ram.base + 0x800, shared_ram.size - 0x800};
    ddragon_adpcm_start();
}

void ddragon_machine_reset() {
    // Begins with no request open; otherwise the first register write with bit 4 clear would
    // interrupt the sub CPU before the main program had asked for anything.
    board.subcpu_busy = sub_busy;
    ddragon_adpcm_reset();
}

// Kept apart from the other reset because this board has no MSM5205 voices to put back.
void ddragon2_machine_reset() { board.subcpu_busy = sub_busy; }

// --- The main CPU's registers --------------------------------------------------------------------

// The region holds pages 0-5 past its fixed program; the program's 3 bits reach 8, and the last
// two fold back onto the pages that are there.
void ddragon_bankswitch_w(u32, u8 data) {
    // One byte carries five things: scroll bits, flip, the handshake and the page. The program
    // therefore has to repeat all the settings it wants kept whenever it changes one of them.
    ddragon_video.scroll_y_hi = bit(data, 1) ? 0x100 : 0;
    ddragon_video.scroll_x_hi = bit(data, 0) ? 0x100 : 0;
    screen_flip_set(!bit(data, 2));
    // A request takes two writes: 0x10 clears the flag and 0x00 then pulses the NMI. With the flag
    // still set, a write with bit 4 clear does nothing to the sub CPU, so plain page switches are
    // harmless between requests. While the answer is outstanding, each such write pulses again.
    if (bit(data, 4)) {
        board.subcpu_busy = 0;
    } else if (board.subcpu_busy == 0) {
        cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
    }
    const u32 pages = u32((region_bytes(REGION_TYPE_CPU1).size() - 0x10000) / 0x4000);
    // The page sits in bits 5-7. For 0xe0 it is 7, and 7 % 6 = 1 selects offset 0x14000; for 0xa0
    // it is 5, which is the last real page at 0x24000.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + ((data >> 5) & 7) % pages * 0x4000);
}

// The main CPU raises its own IRQ by writing 0x380f, whatever the value. The line is held until
// the interrupt is taken.
void ddragon_main_irq_w(u32, u8) { cpu_set_irq_line(main_cpu, 0, LINE_HOLD); }

// Input port 4 declares bit 4 as an unused active-high input, which reads 0, so the bit the
// program sees comes from the handshake alone.
u8 ddragon_port4_r(u32) { return u8(input_port_read(4) | board.subcpu_busy); }

// Offsets count from the start of each CPU's window, so the main CPU's 0x2000 and the sub CPU's
// 0x8000 or 0xc000 are the same byte.
u8 ddragon_shared_r(u32 offset) { return shared_ram[offset]; }

// The sub CPU's first write into the shared RAM is its answer.
void ddragon_shared_w(u32 offset, u8 data) {
    // The handler serves both CPUs, so it has to ask who is writing: the main CPU also fills
    // offset 0 when it prepares a command, and that must not count as an answer. Writes by the sub
    // CPU to other offsets leave the flag alone, so it can work on the sprites before it reports.
    shared_ram[offset] = data;
    if (active_cpu == sub_cpu && offset == 0) board.subcpu_busy = sub_busy;
}

void ddragon_interrupt() {
    // FIRQ is held because the program may have it masked at vblank; NMI cannot be masked, so a
    // pulse is enough.
    cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, LINE_HOLD);
    cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
}

constexpr SoundCommand ddragon_command{.cpu = sound_cpu, .line = 0, .state = LINE_HOLD};
constexpr SoundCommand ddragon2_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// The line is a template argument because the chip's callback receives nothing but its state. The
// line is released when the chip's flag is cleared, not when the interrupt is taken.
template <int Line>
void ddragon_ym2151_irq(int state) {
    cpu_set_irq_line(sound_cpu, Line, line_state(state != 0));
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <SoundCommand Command>
constexpr MapRow<u8> registers[] = {
    {0x3800, 0x3800, in_port_0_r,  {}},
    {0x3801, 0x3801, in_port_1_r,  {}},
    {0x3802, 0x3802, ddragon_port4_r, {}},
    {0x3803, 0x3803, in_port_2_r,  {}},
    {0x3804, 0x3804, in_port_3_r,  {}},
    {0x3808, 0x3808, {},              ddragon_bankswitch_w},
    {0x3809, 0x3809, {},              ddragon_scroll_x_lo_w},
    {0x380a, 0x380a, {},              ddragon_scroll_y_lo_w},
    {0x380b, 0x380d, {},              HANDLER_RAM},
    {0x380e, 0x380e, {},              command_w<Command>},
    {0x380f, 0x380f, {},              ddragon_main_irq_w},
};

// Common to both games. The shared RAM row reads and writes through handlers, because a write
// there may complete the handshake.
constexpr MapRow<u8> video_rows[] = {
    {0x1800, 0x1fff, HANDLER_RAM,      {ddragon_fg_ram_w, &ddragon_fg_ram}},
    {0x2000, 0x2fff, ddragon_shared_r, {ddragon_shared_w, &shared_ram}},
    {0x3000, 0x37ff, HANDLER_RAM,      {ddragon_bg_ram_w, &ddragon_bg_ram}},
};

// Bank 1 has to be set by a write to 0x3808 before code at 0x4000 is used; the upper half is fixed
// and holds the 6309's vectors at its end.
constexpr MapRow<u8> program_rows[] = {
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The palette cuts the low RAM in two here. It is kept in two halves, with red and green in the
// first and blue in the second, so a full colour takes one write to each.
constexpr MapRow<u8> ddragon_low_rows[] = {
    {0x0000, 0x0fff, HANDLER_RAM,    HANDLER_RAM},
    {0x1000, 0x11ff, paletteram_r,   {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x1200, 0x13ff, paletteram_2_r, {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x1400, 0x17ff, HANDLER_RAM,    HANDLER_RAM},
};

// The work RAM runs unbroken because this board's palette has moved up to 0x3c00.
constexpr MapRow<u8> ddragon2_low_rows[] = {
    {0x0000, 0x17ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> ddragon2_palette_rows[] = {
    {0x3c00, 0x3dff, paletteram_r,   {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x3e00, 0x3fff, paletteram_2_r, {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
};

constexpr auto ddragon_main_map =
    join_maps(ddragon_low_rows, video_rows, registers<ddragon_command>, program_rows);
constexpr auto ddragon2_main_map = join_maps(ddragon2_low_rows, video_rows,
                                             registers<ddragon2_command>, ddragon2_palette_rows,
                                             program_rows);

// The sub CPU has its own RAM below and its program at the top, where the 6309's vectors have to
// be. It has no path to the video RAM: sprites reach the screen through the shared window at
// 0x8000.
constexpr MapRow<u8> ddragon_sub_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,      HANDLER_RAM},
    {0x8000, 0x8fff, ddragon_shared_r, ddragon_shared_w},
    {0xc000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

// A Z80 starts at address 0, so on this board the program is at the bottom and the private RAM at
// the top.
constexpr MapRow<u8> ddragon2_sub_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,      HANDLER_ROM},
    {0xc000, 0xcfff, ddragon_shared_r, ddragon_shared_w},
    {0xd000, 0xffff, HANDLER_RAM,      HANDLER_RAM},
};

// The sound program reads the command at 0x1000, polls the two sample voices at 0x1800 and drives
// them through 0x3800-0x3807. The YM2151's status is readable at both of its addresses.
constexpr MapRow<u8> ddragon_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,            HANDLER_RAM},
    {0x1000, 0x1000, sound_latch_r,          {}},
    {0x1800, 0x1800, ddragon_adpcm_status_r, {}},
    {0x2800, 0x2800, YM2151_status_0_r,      YM2151_select_0_w},
    {0x2801, 0x2801, YM2151_status_0_r,      YM2151_data_0_w},
    {0x3800, 0x3807, {},                     ddragon_adpcm_w},
    {0x8000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};

// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

template <int Line>
constexpr YM2151Interface ddragon_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(60, 60)},
    .irq_handler = {ddragon_ym2151_irq<Line>},
};

constexpr OKIM6295Interface ddragon2_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {15}};

// The games differ here just in their video start routine, which is passed in. At 60 frames and
// 100 slices a 3,579,545 Hz CPU runs about 597 cycles before the others get a turn, which keeps
// the wait for the sub CPU's answer short.
void construct_screen(MachineDescription& md, bool (*start)()) {
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = ddragon_graphics;
    mdesc_set_palette(md, 384, 0);
    mdesc_set_video(md, start, ddragon_video_update);
    md.machine_start_fn = ddragon_machine_start;
}

// The calls must stay in the order main, sub, sound, to match the constants and the ROM regions
// CPU1 to CPU3.
void construct_ddragon(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'579'545)
        ->memory(ddragon_main_map)
        .vblank_irq(ddragon_interrupt);
    mdesc_add_cpu(md, "sub", CPU_HD63701, 2'000'000)->memory(ddragon_sub_map);
    mdesc_add_cpu(md, "sound", CPU_HD6309 | CPU_FLAG_AUDIO, 3'579'545)->memory(ddragon_sound_map);
    md.machine_reset_fn = ddragon_machine_reset;
    construct_screen(md, ddragon_video_start);
    mdesc_add_sound(md, "ym", ddragon_ym2151<M6809_FIRQ_LINE>);
    mdesc_add_sound(md, "adpcm", ddragon_msm5205);
}

// Starts from the finished Double Dragon machine and alters one slot in place. The memory map
// stays, since both kinds of sub CPU see the same addresses, and so does the NMI the main CPU
// sends.
void construct_ddragonb(MachineDescription& md) {
    construct_ddragon(md);
    CpuSlot* sub = mdesc_find_cpu(md, "sub");
    sub->cpu_type = CPU_HD6309;
    sub->clock = 4'000'000;
}

void construct_ddragon2(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'579'545)
        ->memory(ddragon2_main_map)
        .vblank_irq(ddragon_interrupt);
    mdesc_add_cpu(md, "sub", CPU_Z80, 4'000'000)->memory(ddragon2_sub_map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(technos_sound_map);
    md.machine_reset_fn = ddragon2_machine_reset;
    construct_screen(md, ddragon2_video_start);
    mdesc_add_sound(md, "ym", ddragon_ym2151<0>);
    mdesc_add_sound(md, "oki", ddragon2_okim6295);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // Uses bits 0-5, leaving 6 and 7 for the start buttons in the first port and the coins in the
    // second. The third button does not fit and is found in extra_buttons.
    return join(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

constexpr auto coin_switches = port(
    unknown_settings<0x07>("Coin A", 0x07), unknown_settings<0x38>("Coin B", 0x38),
    cabinet(0x40, 0x40), on_when_low(0x80, "Flip Screen"));

// Must remain the fifth port, because ddragon_port4_r reads it by number. Bit 4 has to stay active
// high and unused, or it would hide the handshake flag.
constexpr auto extra_buttons = port(
    active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_BUTTON3 | ipf_player(1)),
    active_low(0x04, IPT_BUTTON3 | ipf_player(2)), active_high(0x08, IPT_VBLANK),
    active_high(0x10, IPT_UNUSED), active_low(0xe0, IPT_UNKNOWN));

constexpr auto controls = join(
    port(player(1), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(player(2), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)));

// Ports 2 and 3 are the switch banks, read at 0x3803 and 0x3804; the address between the players'
// ports and these belongs to port 4. The last argument of the Lives setting marks 0x00, the
// infinite one, as the cheat.
constexpr auto ddragon_ports = join(
    controls, coin_switches,
    port(unknown_settings<0x03>("Difficulty", 0x03), on_when_low(0x04, "Demo Sounds", is_default),
         off_on(Active::low, 0x08, "Unused"),
         dip(0x30, "Bonus Life", {{0x10, "20k"}, {0x00, "40k"},
                                  {0x30, "30k and every 60k", is_default},
                                  {0x20, "40k and every 80k"}}),
         with_cheat_setting(dip(0xc0, "Lives", {{0xc0, "2", is_default}, {0x80, "Unknown"},
                                                 {0x40, "Unknown"}, {0x00, "Infinite"}}),
                            0x00)),
    extra_buttons);

constexpr auto ddragon2_ports = join(
    controls, coin_switches,
    port(unknown_settings<0x03>("Difficulty", 0x03), on_when_low(0x04, "Demo Sounds", is_default),
         unknown_settings<0x08>("Hurricane Kick", 0x08), unknown_settings<0x30>("Timer", 0x30),
         unknown_settings<0xc0>("Lives", 0xc0)),
    extra_buttons);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

template <size_t N>
constexpr auto disposable(int region, u32 length, const char* const (&names)[N]) {
    return join(rom_region(region, length, REGIONFLAG_DISPOSE), rom_series(0, length / N, names));
}

// Loading from 0x8000 puts the first file on the fixed program and the other three end to end from
// 0x10000. Those 0x18000 bytes are the six pages ddragon_bankswitch_w can choose.
constexpr auto ddragon_main_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x28000),
         rom_series(0x8000, 0x8000, {"21j-1-5", "21j-2-3", "21j-3", "21j-4-1"}));

// The sound program goes to 0x8000, where ddragon_sound_map has its ROM. Everything here serves
// the bootleg as well, which replaces the sub CPU's program alone.
constexpr auto ddragon_rest =
    join(rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("21j-0-1", 0x8000, 0x8000),
         disposable(REGION_TYPE_GFX1, 0x8000, {"21j-5"}),
         disposable(REGION_TYPE_GFX2, 0x80000,
                    {"21j-a", "21j-b", "21j-c", "21j-d", "21j-e", "21j-f", "21j-g", "21j-h"}),
         disposable(REGION_TYPE_GFX3, 0x40000, {"21j-8", "21j-9", "21j-i", "21j-j"}),
         rom_region(REGION_TYPE_SOUND1, 0x20000), rom_series(0, 0x10000, {"21j-6", "21j-7"}),
         rom_region(REGION_TYPE_PROMS, 0x300), rom_load("21j-k-0", 0, 0x100),
         rom_load("21j-l-0", 0x100, 0x200));

// The 0x4000 bytes go to 0xc000 to meet the ROM row of ddragon_sub_map.
template <size_t N>
constexpr auto sub_roms(const char* const (&name)[N]) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(name[0], 0xc000, 0x4000));
}

constexpr auto ddragon_roms = join(ddragon_main_roms, sub_roms({"63701.bin"}), ddragon_rest);
constexpr auto ddragonb_roms = join(ddragon_main_roms, sub_roms({"ic38"}), ddragon_rest);

// The main program is laid out as in Double Dragon. The sub CPU's file fills 64 KB, but its map
// shows it just the part below 0xc000, as the shared RAM starts there.
constexpr auto ddragon2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x28000),
    rom_series(0x8000, 0x8000, {"26a9-04.bin", "26aa-03.bin", "26ab-0.bin", "26ac-0e.63"}),
    rom_image(REGION_TYPE_CPU2, "26ae-0.bin", 0x10000), rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("26ad-0.bin", 0, 0x8000),
    rom_image(REGION_TYPE_GFX1, "26a8-0e.19", 0x10000, REGIONFLAG_DISPOSE),
    disposable(
        REGION_TYPE_GFX2, 0xc0000,
        {"26j0-0.bin", "26j1-0.bin", "26af-0.bin", "26j2-0.bin", "26j3-0.bin", "26a10-0.bin"}),
    disposable(REGION_TYPE_GFX3, 0x40000, {"26j4-0.bin", "26j5-0.bin"}),
    rom_region(REGION_TYPE_SOUND1, 0x40000), rom_series(0, 0x20000, {"26j6-0.bin", "26j7-0.bin"}),
    rom_image(REGION_TYPE_PROMS, "prom.16", 0x200));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* technos = "Technos";

constexpr GameRecord ddragon{
    "ddragon",     "",           "1987",     "Double Dragon (Japan)", technos, construct_ddragon,
    ddragon_ports, ddragon_roms, ORIENT_ROT0};

constexpr GameRecord ddragon2{"ddragon2",     "",
                              "1988",         "Double Dragon II - The Revenge (World)",
                              technos,        construct_ddragon2,
                              ddragon2_ports, ddragon2_roms,
                              ORIENT_ROT0};

// The US set of each game changes no more than its name or maker and uses its parent's ROMs; the
// bootleg also has its own sub CPU and program.
constexpr GameRecord games[] = {
    ddragon,
    clone_of(ddragon, "ddragonu", "Double Dragon (US)",
             {.manufacturer = "[Technos] (Taito America license)"}),
    clone_of(
        ddragon, "ddragonb", "Double Dragon (bootleg)",
        {.manufacturer = "bootleg", .construct_fn = construct_ddragonb, .rom_list = ddragonb_roms}),
    ddragon2,
    clone_of(ddragon2, "ddragn2u", "Double Dragon II - The Revenge (US)"),
};

}  // namespace

// Defined outside the unnamed namespace and marked extern, since a const object would otherwise be
// invisible to other files.
extern const GameTable ddragon_games{games};

}  // namespace vesk
