// The Shanghai board: a V30 whose whole picture is drawn by an HD63484, and a YM2203 for the
// music and the DIP switches.
#include "audio/fm/ym2203.h"
#include "devices/hd63484.h"
#include "drivers/driver.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 8'000'000;

void shanghai_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

void shanghai_vblank_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0x80); }

// Shanghai's colours are fixed: BBGGGRRR, each gun through its resistors.
void shanghai_rgb_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 i = 0; i < 256; ++i) {
        const u8 red = u8(0x21 * bit(i, 2) + 0x47 * bit(i, 3) + 0x97 * bit(i, 4));
        const u8 green = u8(0x21 * bit(i, 5) + 0x47 * bit(i, 6) + 0x97 * bit(i, 7));
        const u8 blue = u8(0x47 * bit(i, 0) + 0x97 * bit(i, 1));
        palette_set_color(i, red, green, blue);
    }
}

// clang-format off
constexpr MapRow<u8> shanghai_map[] = {
    {0x00000, 0x03fff, HANDLER_RAM, HANDLER_RAM},
    {0x80000, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> shangha2_map[] = {
    {0x00000, 0x03fff, HANDLER_RAM, HANDLER_RAM},
    {0x04000, 0x041ff, {},          {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0x80000, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> shanghai_ports[] = {
    {0x00, 0x01, hd63484_stat_r,  hd63484_addr_w},
    {0x02, 0x03, hd63484_word_r,  hd63484_word_w},
    {0x20, 0x20, YM2203_status_0_r, YM2203_select_0_w},
    {0x22, 0x22, YM2203_data_0_r, YM2203_data_0_w},
    {0x40, 0x40, in_port_0_r,     {}},
    {0x44, 0x44, in_port_1_r,     {}},
    {0x48, 0x48, in_port_2_r,     {}},
    {0x4c, 0x4c, {},              shanghai_coin_counter_w},
};

constexpr MapRow<u8> shangha2_ports[] = {
    {0x00, 0x00, in_port_0_r,     {}},
    {0x10, 0x10, in_port_1_r,     {}},
    {0x20, 0x20, in_port_2_r,     {}},
    {0x30, 0x31, hd63484_stat_r,  hd63484_addr_w},
    {0x32, 0x33, hd63484_word_r,  hd63484_word_w},
    {0x40, 0x40, YM2203_status_0_r, YM2203_select_0_w},
    {0x42, 0x42, YM2203_data_0_r, YM2203_data_0_w},
    {0x50, 0x50, {},              shanghai_coin_counter_w},
};
// clang-format on

constexpr YM2203Interface shanghai_ym2203{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(mixer_level(15), mixer_level(80))},
    .portAread = {in_port_3_r},
    .portBread = {in_port_4_r},
};

void construct_board(MachineDescription& md, std::span<const MapRow<u8>> memory,
                     std::span<const MapRow<u8>> ports) {
    mdesc_add_cpu(md, "main", CPU_V30, cpu_clock)
        ->memory(memory)
        .ports(ports)
        .vblank_irq(shanghai_vblank_irq);

    mdesc_set_timing(md, 30, 0);
    mdesc_set_screen(md, HD63484_SCREEN_WIDTH, HD63484_SCREEN_HEIGHT,
                     {0, HD63484_SCREEN_WIDTH - 1, 0, HD63484_SCREEN_HEIGHT - 1});
    mdesc_set_video(md, hd63484_vram_start, hd63484_screen_update);

    mdesc_add_sound(md, "", shanghai_ym2203);
}

void construct_shanghai(MachineDescription& md) {
    construct_board(md, shanghai_map, shanghai_ports);
    mdesc_set_palette(md, 256, 0, shanghai_rgb_palette_init);
}

void construct_shangha2(MachineDescription& md) {
    construct_board(md, shangha2_map, shangha2_ports);
    mdesc_set_palette(md, 256);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40}));
}

constexpr auto coin_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2));

// Which bits of the banks hold the other switches is not known: "Allow Continue", "Coin B" and
// "Coin A" in the first, "Confirmation", "Help", "2 Players Move Time", "Bonus Time for Making
// Pair" and "Start Time" in the second.
constexpr auto shanghai_ports_list =
    join(player_port(1), player_port(2), coin_port,
         port(service_mode(0x01), unknown_switches<0xfe>()), port(unknown_switches<0xff>()));

// The same for Shanghai II: "Difficulty", "2 Players Move Time", "Bonus Time for Making Pair" and
// "Start Time" in the first bank, "Mystery Tiles", "Coin B" and "Coin A" in the second.
constexpr auto shangha2_ports_list = shanghai_ports_list;

// --- ROMs ---------------------------------------------------------------------------------------

// Byte pairs: even bytes from one ROM, odd bytes from its partner.
constexpr auto shanghai_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x100000),
         rom_interleaved(
             0xa0000, 0x10000,
             {unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2)}),
         rom_interleaved(
             0xc0000, 0x10000,
             {unknown_file_name(REGION_TYPE_CPU1, 3), unknown_file_name(REGION_TYPE_CPU1, 4)}),
         rom_interleaved(
             0xe0000, 0x10000,
             {unknown_file_name(REGION_TYPE_CPU1, 5), unknown_file_name(REGION_TYPE_CPU1, 6)}));

constexpr auto shangha2_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x100000),
         rom_interleaved(
             0x80000, 0x20000,
             {unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2)}),
         rom_interleaved(
             0xc0000, 0x20000,
             {unknown_file_name(REGION_TYPE_CPU1, 3), unknown_file_name(REGION_TYPE_CPU1, 4)}));

constexpr GameRecord games[] = {
    {"shanghai", "", "1988", "Shanghai (Japan)", "Sunsoft", construct_shanghai, shanghai_ports_list,
     shanghai_roms, ORIENT_ROT0},
    {"shangha2", "", "1989", "Shanghai II (Japan)", "Sunsoft", construct_shangha2,
     shangha2_ports_list, shangha2_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable shanghai_games{games};

}  // namespace vesk
