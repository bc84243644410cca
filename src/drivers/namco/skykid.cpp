// Namco's Sky Kid and Baraduke boards, built like Pac-Land's: a 6809 and an HD63701 that share
// 1 KB of RAM. The MCU runs the eight-voice wave-table chip and reads the switches and controls
// through a multiplexer that it steps with its first port.
#include "audio/psg/namco.h"
#include "cpu/m6800/m6800.h"
#include "drivers/namco/skykid_video.h"

namespace vesk {
namespace {

// Two machines are described here, and a third that differs in its drawing, around a main CPU and
// an MCU that meet in one shared RAM array. The main CPU switches interrupts, banks and the MCU
// itself by the address it writes, not the data. The MCU writes a selection to its first port,
// then reads the same port to get the chosen inputs. construct_baraduke and construct_metrocrs
// start from the machine before them and replace what differs, so a change in construct_skykid can
// reach every game in the table.
constexpr int main_cpu = 0;
constexpr int mcu = 1;

struct {
    std::array<u8, 0x400> shared{};  // from 0x100 on; below lies the wave data
    bool interrupts_disabled = true;
    u8 input_select = 0;
    u32 counter = 0;
} board;

// The main CPU's row starts at the shared RAM's 0x100, the MCU's past the wave chip's registers.
template <u32 From>
u8 shared_r(u32 offset) {
    // Main CPU address 0x6940 and MCU address 0x1140 both come to index 0x140. The two From values
    // have to keep matching their map rows, or the CPUs would stop meeting at the same bytes.
    return board.shared[(From + offset) & 0x3ff];
}

template <u32 From>
void shared_w(u32 offset, u8 data) {
    board.shared[(From + offset) & 0x3ff] = data;
}

// The address carries the meaning: a write at 0x7000 allows interrupts, and one from 0x7001 to
// 0x7800 stops them, whatever the data.
void skykid_irq_ctrl_w(u32 offset, u8) { board.interrupts_disabled = offset != 0; }

void skykid_interrupt() {
    if (!board.interrupts_disabled) cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
}

// A write at 0x8000 restarts the MCU; one anywhere else up to 0x8800 halts it.
void skykid_halt_mcu_w(u32 offset, u8) {
    if (offset == 0) {
        // The reset comes before the halt is lifted, so the MCU starts from its reset vector
        // instead of going on where it stopped.
        cpu_drive_reset_line(mcu, LINE_PULSE);
        cpu_drive_halt_line(mcu, LINE_CLEAR);
    } else {
        cpu_drive_halt_line(mcu, LINE_ASSERT);
    }
}

void skykid_bankswitch_w(u32 offset, u8) {
    // The program region holds two 8 KB banks from 0x10000 on; a write at 0x9000 shows the second,
    // one above it the first.
    bank_select(1, REGION_TYPE_CPU1, offset == 0 ? 0x12000 : 0x10000);
}

void port1_w(u32, u8 data) {
    // The top three bits say what the rest means: 0x65 selects input 5, 0xc0 locks the coin slots
    // and clears both counter lines, and values with other top bits change nothing.
    switch (data & 0xe0) {
    case 0x60: board.input_select = data & 7; break;
    case 0xc0:
        coin_lockout_set_all(!bit(data, 0));
        coin_counter_update(0, bit(data, 1));
        coin_counter_update(1, bit(data, 2));
        break;
    }
}

void led_w(u32, u8 data) {
    board_led_set(0, bit(data, 3));
    board_led_set(1, bit(data, 4));
}

// The two banks of switches and the third port follow one another, five bits a selection, each
// five read from the last down.
template <int X, int Y>
u8 inputs_r(u32) {
    const u32 select = board.input_select;
    if (select < 4) {
        // Selection 1 covers bits 5 to 9, so it takes the last three switches of port X and the
        // first two of port Y. Selections 0 to 3 use 20 bits, the top four from port 2.
        const u32 stream = input_port_read(X) | input_port_read(Y) << 8 | input_port_read(2) << 16;
        u32 reversed = 0;
        for (u32 n = 0; n < 5; ++n) reversed |= bit(stream, 5 * select + n) << (4 - n);
        // With the first switch of port X alone on, selection 0 gives reversed = 0x10 and returns
        // 0xef; the unused top three bits read as 1.
        return u8(~reversed);
    }
    // Selections 4, 5 and 6 read the coins and starts, player 2 and player 1. Selection 7 has no
    // entry, so it has to be caught before the array is indexed.
    constexpr int ports[3] = {3, 5, 4};
    return select == 7 ? 0xff : u8(~input_port_read(ports[select - 4]));
}

u8 skykid_port2_r(u32) { return 0xff; }

// The value goes up by one every 16 reads and comes round to 0 after 4096.
u8 baraduke_counter_r(u32) { return u8(board.counter++ >> 4); }

// inputs_r indexes a three-entry array by input_select - 4, so a loaded value above 7 would read
// past its end.
void after_load() { board.input_select &= 7; }

void machine_start_skykid() {
    start_state("skykid", board, board.shared, board.interrupts_disabled, board.input_select,
                board.counter);
    ss_register_postload_func(after_load);
}

void init_metrocrs() {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX2);
    // The size test keeps begin() + 0x8000 inside the region. With the 0xc000 bytes of
    // baraduke_roms, the last 0x4000 are overwritten with 0xff.
    if (tiles.size() > 0x8000) std::fill(tiles.begin() + 0x8000, tiles.end(), 0xff);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> skykid_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK1,    HANDLER_ROM},
    {0x2000, 0x2fff, HANDLER_RAM,      {skykid_videoram_w, &skykid_videoram}},
    {0x4000, 0x47ff, HANDLER_RAM,      {HANDLER_RAM, &skykid_textram}},
    {0x4800, 0x4f7f, HANDLER_RAM,      HANDLER_RAM},
    {0x4f80, 0x4fff, HANDLER_RAM,      {HANDLER_RAM, &skykid_spriteram[0]}},
    {0x5000, 0x577f, HANDLER_RAM,      HANDLER_RAM},
    {0x5780, 0x57ff, HANDLER_RAM,      {HANDLER_RAM, &skykid_spriteram[1]}},
    {0x5800, 0x5f7f, HANDLER_RAM,      HANDLER_RAM},
    {0x5f80, 0x5fff, HANDLER_RAM,      {HANDLER_RAM, &skykid_spriteram[2]}},
    {0x6000, 0x60ff, {},               skykid_scroll_y_w},
    {0x6200, 0x63ff, {},               skykid_scroll_x_w},
    {0x6800, 0x68ff, namco_wavedata_r, {namco_wavedata_w, &namco_wave_memory}},
    {0x6900, 0x6bff, shared_r<0x100>,  shared_w<0x100>},
    {0x7000, 0x7800, {},               skykid_irq_ctrl_w},
    {0x7800, 0x7800, watchdog_kick_r,  {}},
    {0x8000, 0x8800, HANDLER_ROM,      skykid_halt_mcu_w},
    {0x9000, 0x9800, HANDLER_ROM,      skykid_bankswitch_w},
    {0xa000, 0xa001, HANDLER_ROM,      skykid_flipscreen_priority_w},
    {0x8000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

// Single addresses such as the watchdog at 0x8000 stand ahead of the ROM row that also covers
// them, and have to stay there to be found first.
constexpr MapRow<u8> baraduke_map[] = {
    {0x0000, 0x17ff, HANDLER_RAM,      HANDLER_RAM},
    {0x1800, 0x1fff, HANDLER_RAM,      {HANDLER_RAM, &baraduke_spriteram}},
    {0x2000, 0x3fff, HANDLER_RAM,      {baraduke_videoram_w, &skykid_videoram}},
    {0x4000, 0x40ff, namco_wavedata_r, {namco_wavedata_w, &namco_wave_memory}},
    {0x4100, 0x43ff, shared_r<0x100>,  shared_w<0x100>},
    {0x4800, 0x4fff, HANDLER_RAM,      {HANDLER_RAM, &skykid_textram}},
    {0x8000, 0x8000, HANDLER_ROM,      watchdog_kick_w},
    {0xb000, 0xb002, HANDLER_ROM,      baraduke_scroll_w<0>},
    {0xb004, 0xb006, HANDLER_ROM,      baraduke_scroll_w<1>},
    {0x6000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

constexpr MapRow<u8> mcu_rows[] = {
    {0x0000, 0x001f, m6801_io_register_r, m6801_io_register_w},
    {0x0080, 0x00ff, HANDLER_RAM,         HANDLER_RAM},
    {0x1000, 0x10ff, namco_wavedata_r,    namco_wavedata_w},
    {0x1100, 0x113f, HANDLER_RAM,         {namcos1_sound_w, &namco_sound_registers}},
    {0x1140, 0x13ff, shared_r<0x140>,     shared_w<0x140>},
    {0x8000, 0xbfff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xc800, 0xc800, HANDLER_RAM,         {}},
    {0xf000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

constexpr MapRow<u8> skykid_mcu_rows[] = {
    {0x2000, 0x2000, {}, HANDLER_NOP},
    {0x4000, 0x4000, {}, HANDLER_NOP},
    {0x6000, 0x6000, {}, HANDLER_NOP},
};

// The address lies inside the sound chip's row in mcu_rows, whose plain RAM read would otherwise
// answer, so these rows are joined ahead of the common ones.
constexpr MapRow<u8> baraduke_mcu_rows[] = {
    {0x1105, 0x1105, baraduke_counter_r, {}},
};

constexpr auto skykid_mcu_map = join_maps(skykid_mcu_rows, mcu_rows);
constexpr auto baraduke_mcu_map = join_maps(baraduke_mcu_rows, mcu_rows);

constexpr MapRow<u8> skykid_mcu_ports[] = {
    {M6801_PORT1, M6801_PORT1, inputs_r<1, 0>, port1_w},
    {M6801_PORT2, M6801_PORT2, skykid_port2_r, led_w},
};

// The switch banks come in the opposite order to Sky Kid's: here port 0 supplies the first eight
// bits of the stream.
constexpr MapRow<u8> baraduke_mcu_ports[] = {
    {M6801_PORT1, M6801_PORT1, inputs_r<0, 1>, port1_w},
    {M6801_PORT2, M6801_PORT2, {},             led_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr NamcoInterface skykid_namco{
    .samplerate = 24'000, .voices = 8, .volume = 100, .region = NAMCO_WAVE_RAM};

void construct_skykid(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'536'000)
        ->memory(skykid_map)
        .vblank_irq(skykid_interrupt);
    mdesc_add_cpu(md, "mcu", CPU_HD63701, 1'536'000)
        ->memory(skykid_mcu_map)
        .ports(skykid_mcu_ports)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60.606060f, 2500);
    // The CPUs pass data through shared RAM, so they take short turns: 1536000 / 60.606 / 100 is
    // about 253 cycles a turn for each.
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_skykid;

    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = skykid_graphics;
    mdesc_set_palette(md, 256, 1280, palette_init_skykid);
    mdesc_set_video(md, video_start_skykid, video_update_skykid);
    mdesc_add_sound(md, "namco", skykid_namco);
}

void construct_baraduke(MachineDescription& md) {
    // This has to come first, since the lines below look up the CPUs it adds and overwrite its
    // maps, graphics and video. The clocks, timing, sound and machine start stay. The main CPU's
    // interrupt no longer goes through skykid_interrupt, so board.interrupts_disabled has no
    // effect here.
    construct_skykid(md);
    mdesc_find_cpu(md, "main")->memory(baraduke_map).vblank_irq(gen_irq0_hold);
    mdesc_find_cpu(md, "mcu")->memory(baraduke_mcu_map).ports(baraduke_mcu_ports);
    md.gfx_decode_list = baraduke_graphics;
    mdesc_set_palette(md, 2048, 8192, palette_init_baraduke);
    mdesc_set_video(md, video_start_baraduke, video_update_baraduke);
}

void construct_metrocrs(MachineDescription& md) {
    construct_baraduke(md);
    md.video_update_fn = video_update_metrocrs;
}

// --- Inputs -------------------------------------------------------------------------------------

// The multiplexer inverts every port: all are on when high.
constexpr auto player(int n) {
    return port(
        joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}, Active::high),
        active_high(0x10, IPT_BUTTON1 | ipf_player(n)));
}

// The order is fixed by inputs_r: after the two switch ports these become ports 2 to 5, which it
// reads by number.
constexpr auto controls =
    join(port(active_high(0x01, IPT_BUTTON2 | ipf_player(1)),
              active_high(0x02, IPT_BUTTON2 | ipf_player(2)), unknown_switches<0x0c>(Active::high)),
         port(active_high(0x01, IPT_SERVICE1), active_high(0x02, IPT_COIN1),
              active_high(0x04, IPT_COIN2), active_high(0x08, IPT_START1),
              active_high(0x10, IPT_START2)),
         player(1), player(2));

constexpr auto skykid_ports =
    join(port(service_mode(0x01, Active::high), unknown_settings<0x06>("Coin A", 0),
              on_when_high(0x08, "Demo Sounds"),
              with_flags(on_when_high(0x10, "Round Skip"), IPF_CHEAT_ONLY),
              on_when_high(0x20, "Freeze screen"), unknown_settings<0xc0>("Coin B", 0)),
         port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "2"}, {0x02, "1"}, {0x03, "5"}}),
              dip(0x0c, "Bonus Life",
                  {{0x00, "30k, 90k", is_default},
                   {0x04, "20k, 80k"},
                   {0x08, "30k every 90k"},
                   {0x0c, "20k every 80k"}}),
              unknown_switches<0x70>(Active::high), cabinet(0x80, 0x00)),
         controls);

constexpr auto unknown_switch_ports = join(port(unknown_switches<0xff>(Active::high)),
                                           port(unknown_switches<0xff>(Active::high)), controls);

// --- ROMs ---------------------------------------------------------------------------------------

// The file names are not known: the main CPU's program, and on Sky Kid its two banks; the MCU's
// program and its own 4 KB; the text, the tiles and the sprites; the colour and look-up PROMs.
constexpr auto mcu_roms = join(rom_region(REGION_TYPE_CPU2, 0x10000),
                               rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0x8000, 0x4000),
                               rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0xf000, 0x1000));

constexpr auto skykid_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x08000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x4000), mcu_roms,
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0xa000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x700), unnamed_series<3>(REGION_TYPE_PROMS, 0x000, 0x100),
         unnamed_series<2>(REGION_TYPE_PROMS, 0x300, 0x200, 4));

// The program fills 0x6000 to 0xffff, the ROM row of baraduke_map, so no bank is needed.
constexpr auto baraduke_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x6000, 0xa000), mcu_roms,
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x1000), unnamed_series<2>(REGION_TYPE_PROMS, 0x000, 0x800));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord skykid{
    "skykid",         "",           "1985",     "Sky Kid (New Ver.)", "Namco",
    construct_skykid, skykid_ports, skykid_roms};

// Dragon Buster runs on Sky Kid's machine and ROM layout, and Metro-Cross on Baraduke's with its
// own picture update and init_metrocrs, but neither is a clone, so each names its parts in full.
constexpr GameRecord games[] = {
    skykid,
    clone_of(skykid, "skykido", "Sky Kid (Old Ver.)"),
    clone_of(skykid, "skykidd", "Sky Kid (60A1 Ver.)", {.flags = GAMEFLAG_NOT_WORKING}),
    {"drgnbstr", "", "1984", "Dragon Buster", "Namco", construct_skykid, unknown_switch_ports,
     skykid_roms},
    {"baraduke", "", "1985", "Baraduke", "Namco", construct_baraduke, unknown_switch_ports,
     baraduke_roms},
    {"metrocrs", "", "1985", "Metro-Cross", "Namco", construct_metrocrs, unknown_switch_ports,
     baraduke_roms, 0, init_metrocrs},
};

}  // namespace

extern const GameTable skykid_games{games};

}  // namespace vesk
