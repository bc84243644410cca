// The Pac-Land board: a 6809 and an HD63701 that share 1 KB of RAM. The MCU runs the eight-voice
// wave-table chip and reads the controls. Two playfields scroll sideways between fixed bands of
// rows, and the sprites' special pens cut through the front one or light up over everything.
#include "audio/psg/namco.h"
#include "cpu/m6800/m6800.h"
#include "drivers/namco/pacland_video.h"

namespace vesk {
namespace {

// The MCU's CPU number. CPUs count from 0 in the order construct_pacland adds them, main and then
// mcu, so swapping those two calls would send the reset line to the wrong CPU.
constexpr int mcu = 1;

// The RAM through which the two CPUs talk. The array is indexed by the place in the whole 1 KB, so
// both CPUs' handlers reach the same byte by adding where their own row starts.
struct {
    std::array<u8, 0x400> shared{};  // from 0x100 on; below lies the wave data
} board;

// The offset counts from the row's start at 0x6900, which is why 0x100 is added: 0x6950 gives
// offset 0x50 and byte 0x150. The mask keeps any offset inside the array.
u8 pacland_sharedram_r(u32 offset) { return board.shared[(0x100 + offset) & 0x3ff]; }
void pacland_sharedram_w(u32 offset, u8 data) { board.shared[(0x100 + offset) & 0x3ff] = data; }

// The MCU's row starts past the wave chip's registers.
u8 mcu_sharedram_r(u32 offset) { return board.shared[(0x140 + offset) & 0x3ff]; }
// The MCU sees the RAM at 0x1000, so its row at 0x1140 starts on byte 0x140. Its 0x1150 has offset
// 0x10 and lands on byte 0x150, the one the main CPU has at 0x6950.
void mcu_sharedram_w(u32 offset, u8 data) { board.shared[(0x140 + offset) & 0x3ff] = data; }

// A write at 0x8000 lets the MCU run; one anywhere else up to 0x8800 holds it in reset.
void pacland_halt_mcu_w(u32 offset, u8) {
    // The address alone decides and the data is ignored. Offset 0 is 0x8000; offsets 1 to 0x800
    // assert the line.
    cpu_drive_reset_line(mcu, offset == 0 ? LINE_CLEAR : LINE_ASSERT);
}

// The switches are defined on when high, and reach the MCU as two inverted bytes of nibbles.
u8 pacland_dsw0_r(u32) { return u8(~((input_port_read(0) & 0xf0) | (input_port_read(1) >> 4))); }
// The low nibbles of both switch ports, as pacland_dsw0_r gives the high ones. With port 0 at 0x04
// and port 1 at 0x02 the nibbles join as 0x42 and are read as 0xbd. The cast drops what the shift
// and the inversion leave above bit 7.
u8 pacland_dsw1_r(u32) { return u8(~((input_port_read(0) << 4) | (input_port_read(1) & 0x0f))); }
// No input is wired to this port, so it reads all ones; writes to it go to the LEDs.
u8 pacland_port2_r(u32) { return 0xff; }

// The counters' bits are active low and the lockout's is not: 0x04 drives counter 0 and leaves
// counter 1 off, with the lockout bit clear.
void pacland_coin_w(u32, u8 data) {
    coin_lockout_set_all(bit(data, 0));
    coin_counter_update(0, !bit(data, 1));
    coin_counter_update(1, !bit(data, 2));
}

void pacland_led_w(u32, u8 data) {
    board_led_set(0, bit(data, 3));
    board_led_set(1, bit(data, 4));
}

// The state's name must differ from the one the video registers, which is pacland_video.
void machine_start_pacland() { start_state("pacland", board, board.shared); }

// The MCU waits in reset after each machine reset until the main program writes to 0x8000, so the
// main CPU can set up the shared RAM first.
void machine_init_pacland() { cpu_drive_reset_line(mcu, LINE_ASSERT); }

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,         {pacland_videoram_w, &pacland_videoram}},
    {0x2000, 0x26ff, HANDLER_RAM,         HANDLER_RAM},
    {0x2700, 0x27ff, HANDLER_RAM,         {HANDLER_RAM, &pacland_spriteram[0]}},
    {0x2800, 0x2eff, HANDLER_RAM,         HANDLER_RAM},
    {0x2f00, 0x2fff, HANDLER_RAM,         {HANDLER_RAM, &pacland_spriteram[1]}},
    {0x3000, 0x36ff, HANDLER_RAM,         HANDLER_RAM},
    {0x3700, 0x37ff, HANDLER_RAM,         {HANDLER_RAM, &pacland_spriteram[2]}},
    {0x3800, 0x3801, {},                  pacland_scroll_w<0>},
    {0x3a00, 0x3a01, {},                  pacland_scroll_w<1>},
    {0x3c00, 0x3c00, {},                  pacland_bankswitch_w},
    {0x4000, 0x5fff, HANDLER_BANK1,       HANDLER_ROM},
    {0x6800, 0x68ff, namco_wavedata_r,    {namco_wavedata_w, &namco_wave_memory}},
    {0x6900, 0x6bff, pacland_sharedram_r, pacland_sharedram_w},
    {0x7000, 0x7000, {},                  HANDLER_NOP},
    {0x7800, 0x7800, HANDLER_NOP,         HANDLER_NOP},
    {0x8000, 0x8800, HANDLER_ROM,         pacland_halt_mcu_w},
    {0x9800, 0x9800, HANDLER_ROM,         HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// The wave data at 0x1000 and the shared RAM from 0x1140 are the main CPU's 0x6800 and 0x6940. The
// switches and controls are mapped here and on the ports only, so the main program learns of them
// through the shared RAM.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x001f, m6801_io_register_r, m6801_io_register_w},
    {0x0080, 0x00ff, HANDLER_RAM,         HANDLER_RAM},
    {0x1000, 0x10ff, namco_wavedata_r,    namco_wavedata_w},
    {0x1100, 0x113f, HANDLER_RAM,         {namcos1_sound_w, &namco_sound_registers}},
    {0x1140, 0x13ff, mcu_sharedram_r,     mcu_sharedram_w},
    {0x2000, 0x2000, {},                  HANDLER_NOP},
    {0x4000, 0x4000, {},                  HANDLER_NOP},
    {0x6000, 0x6000, {},                  HANDLER_NOP},
    {0x8000, 0x9fff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xc800, 0xc800, HANDLER_RAM,         {}},
    {0xd000, 0xd000, pacland_dsw0_r,      {}},
    {0xd001, 0xd001, pacland_dsw1_r,      {}},
    {0xd002, 0xd002, in_port_r<2>,        {}},
    {0xd003, 0xd003, in_port_r<3>,        {}},
    {0xf000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Each port has separate meanings for reading and writing: port 1 reads input port 4 but writes
// the coin lockout and counters.
constexpr MapRow<u8> mcu_ports[] = {
    {M6801_PORT1, M6801_PORT1, in_port_r<4>,    pacland_coin_w},
    {M6801_PORT2, M6801_PORT2, pacland_port2_r, pacland_led_w},
};
// clang-format on

constexpr NamcoInterface pacland_namco{
    .samplerate = 24'000, .voices = 8, .volume = 100, .region = NAMCO_WAVE_RAM};

void construct_pacland(MachineDescription& md) {
    // Both CPUs take an interrupt at every vertical blank, the MCU once it is out of reset.
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "mcu", CPU_HD63701, 1'538'461)
        ->memory(mcu_map)
        .ports(mcu_ports)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60.606060f, 2500);
    // The CPUs pass data through shared RAM, so they must run closely interleaved. At 1,500,000 Hz
    // and 60.606060 frames a second the main CPU has about 24,750 cycles a frame, or some 248 a
    // slice.
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_pacland;
    md.machine_reset_fn = machine_init_pacland;

    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    // The visible part is 288 x 224 dots of the 336 x 256 bitmap. The video's work bitmap takes
    // the full size, so the same coordinates serve for both.
    mdesc_set_screen(md, 336, 256, {24, 311, 16, 239});
    md.gfx_decode_list = pacland_graphics;
    // The colour table holds 1024 entries for each playfield and three runs of 1024 for the sprite
    // passes, 5120 in all; palette_init_pacland fills nothing if it is given fewer. The 256
    // colours themselves are loaded when the program picks a palette bank.
    mdesc_set_palette(md, 256, 5120, palette_init_pacland);
    mdesc_set_video(md, video_start_pacland, video_update_pacland);
    // Both CPUs can write the wave data, but only the MCU's map reaches the sound registers.
    mdesc_add_sound(md, "namco", pacland_namco);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto pacland_ports = join(
    port(unknown_settings<0x03>("Coin B", 0), on_when_high(0x04, "Demo Sounds"),
         unknown_settings<0x18>("Coin A", 0), unknown_settings<0x60>("Lives", 0),
         on_when_high(0x80, "Test Mode")),
    port(on_when_high(0x01, "Start Level Select"), on_when_high(0x02, "Freeze"),
         with_flags(on_when_high(0x04, "Round Select"), IPF_CHEAT_ONLY),
         unknown_settings<0x18>("Difficulty", 0), unknown_settings<0xe0>("Bonus Life", 0)),
    port(active_low(0x01, IPT_STICK_DOWN | ipf_player(1)),
         active_low(0x02, IPT_STICK_UP | ipf_player(1)),
         active_low(0x04, IPT_STICK_DOWN | ipf_player(2)),
         active_low(0x08, IPT_STICK_UP | ipf_player(2)), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_START2), service_mode(0x40), cabinet(0x80, 0x80)),
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_STICK_RIGHT | ipf_player(2)),
         active_low(0x20, IPT_SERVICE1), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x07, IPT_UNUSED), active_low(0x08, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x10, IPT_STICK_LEFT | ipf_player(1)),
         active_low(0x20, IPT_STICK_RIGHT | ipf_player(1)),
         active_low(0x40, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x80, IPT_STICK_LEFT | ipf_player(2))));

// --- ROMs ---------------------------------------------------------------------------------------

// The file names are not known: six 16 KB program ROMs, of which the last four are the banks, the
// MCU's program and its own 4 KB, the two playfields' and the sprites' graphics, and five PROMs.
constexpr auto pacland_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), unnamed_series<2>(REGION_TYPE_CPU1, 0x08000, 0x4000),
    unnamed_series<4>(REGION_TYPE_CPU1, 0x10000, 0x4000, 3), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0x8000, 0x2000),
    rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0xf000, 0x1000),
    unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x8000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x1400), unnamed_series<5>(REGION_TYPE_PROMS, 0x0000, 0x400));

// The cabinet switch is among the inputs, but video_update_pacland never turns the picture over,
// hence the no-cocktail flag.
constexpr GameRecord pacland{"pacland",          "",           "1984",
                             "Pac-Land (set 1)", "Namco",      construct_pacland,
                             pacland_ports,      pacland_roms, GAMEFLAG_NO_COCKTAIL};

// The clones name only what differs from pacland, so its record must be defined first.
constexpr GameRecord games[] = {
    pacland,
    clone_of(pacland, "pacland2", "Pac-Land (set 2)"),
    clone_of(pacland, "pacland3", "Pac-Land (set 3)"),
    clone_of(pacland, "paclandm", "Pac-Land (Midway)",
             {.manufacturer = "[Namco] (Bally Midway license)"}),
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so
// without the word other files could not link to the table.
extern const GameTable pacland_games{games};

}  // namespace vesk
