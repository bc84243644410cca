// Yun Sung's two-Z80 board: the main Z80 sees two 8 KB video RAMs through one window, each RAM
// holding half of the palette and one layer of 8 x 8 tiles (an 8-bit background behind a 4-bit
// foreground); no sprites. The sound Z80 has a banked ROM, a YM3812 and an MSM5205 fed a byte,
// two samples, at a time.
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 vram_size = 0x2000;
constexpr u32 palette_part = 0x800;  // a RAM's colours, then its attributes and its codes
constexpr u32 codes_start = 0x1000;

// RAM A holds colours 0x400-0x7ff and the background, RAM B colours 0-0x3ff and the foreground.
struct {
    std::array<u8, vram_size> ram_a{};
    std::array<u8, vram_size> ram_b{};
    u8 video_bank = 0;
    u8 layers_disabled = 0;  // bit 4 the background, bit 5 the foreground
    u8 adpcm = 0;
    bool adpcm_toggle = false;
    bool flipped = false;
} board;

Tilemap* background;
Tilemap* foreground;

// --- Video --------------------------------------------------------------------------------------

void yunsung8_bg_tile_info(u32 index) {
    const u16 code =
        u16(board.ram_a[codes_start + 2 * index] | board.ram_a[codes_start + 2 * index + 1] << 8);
    tile_info_set(0, code, board.ram_a[palette_part + index] & 7u);
}

void yunsung8_fg_tile_info(u32 index) {
    const u16 code =
        u16(board.ram_b[codes_start + 2 * index] | board.ram_b[codes_start + 2 * index + 1] << 8);
    tile_info_set(1, code, board.ram_b[palette_part + index] & 0x3fu);
}

bool yunsung8_video_open() {
    background =
        tilemap_new(yunsung8_bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    foreground =
        tilemap_new(yunsung8_fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0);
    return true;
}

void yunsung8_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    if (!bit(board.layers_disabled, 4)) {
        tilemap_render(bitmap, clip, background);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    if (!bit(board.layers_disabled, 5)) tilemap_render(bitmap, clip, foreground);
}

// --- The window onto the video RAMs -------------------------------------------------------------

// Bank bit 1 picks the RAM of the colours, bit 0 that of the tiles; a set bit picks RAM A.
bool window_reaches_a(u32 offset) { return bit(board.video_bank, offset < palette_part ? 1 : 0); }

u8 yunsung8_window_r(u32 offset) {
    offset %= vram_size;
    return (window_reaches_a(offset) ? board.ram_a : board.ram_b)[offset];
}

void yunsung8_window_w(u32 offset, u8 data) {
    offset %= vram_size;
    const bool a = window_reaches_a(offset);
    auto& ram = a ? board.ram_a : board.ram_b;
    ram[offset] = data;
    if (offset < palette_part) {
        const u32 pair = offset & ~1u;
        const u16 word = u16(ram[pair] | ram[pair + 1] << 8);
        const auto widen = [](u32 v) { return u8(v << 3 | v >> 2); };
        palette_set_color(offset / 2 + (a ? 0x400 : 0), widen(bits(word, 0, 5)),
                          widen(bits(word, 5, 5)), widen(bits(word, 10, 5)));
        return;
    }
    const u32 tile = offset < codes_start ? offset - palette_part : (offset - codes_start) / 2;
    tilemap_dirty_tile(a ? background : foreground, tile);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_yunsung8() {
    start_state("yunsung8", board, board.ram_a, board.ram_b, board.video_bank,
                board.layers_disabled, board.adpcm, board.adpcm_toggle, board.flipped);
}

void yunsung8_reset() { board.video_bank = 0; }

void yunsung8_video_bank_w(u32, u8 data) { board.video_bank = data; }

// Banks of 16 KB from the region's start, passing over the hole at 0xc000-0xffff.
u32 bank_offset(u8 data) {
    const u32 n = data & 7u;
    return (n < 3 ? n : n + 1) * 0x4000;
}

void yunsung8_main_bank_w(u32, u8 data) {
    board.layers_disabled = data & 0x30;
    if (data & 0xc8) {
        error_log_printf("CPU #0 - PC %04X: Bank %02X\n", activecpu_get_pc_byte(), data);
    }
    bank_select(1, REGION_TYPE_CPU1, bank_offset(data));
}

void yunsung8_sound_bank_w(u32, u8 data) {
    if (data & ~0x27u) {
        error_log_printf("CPU #1 - PC %04X: Bank %02X\n", activecpu_get_pc_byte(), data);
    }
    bank_select(2, REGION_TYPE_CPU2, bank_offset(data));
    MSM5205_reset_w(0, bit(data, 5));
}

// Both axes of every layer.
void yunsung8_flip_w(u32, u8 data) { board.flipped = bit(data, 0); }

// The low nibble of the byte plays first.
void yunsung8_adpcm_w(u32, u8 data) { board.adpcm = u8(data << 4 | data >> 4); }

// Each clock plays a nibble; every other one, from the first, asks the sound CPU for the next byte.
void yunsung8_adpcm_vck(int) {
    MSM5205_nibble_w(0, board.adpcm >> 4);
    board.adpcm = u8(board.adpcm << 4);
    board.adpcm_toggle = !board.adpcm_toggle;
    if (board.adpcm_toggle) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0001, 0x0001, {},                yunsung8_main_bank_w},
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x0000, 0xbfff, {},                HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,     {}},
    {0xc000, 0xdfff, yunsung8_window_r, yunsung8_window_w},
    {0xe000, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, in_port_0_r, yunsung8_video_bank_w},
    {0x01, 0x01, in_port_1_r, yunsung8_main_bank_w},
    {0x02, 0x02, in_port_2_r, sound_latch_w},
    {0x03, 0x03, in_port_3_r, {}},
    {0x04, 0x04, in_port_4_r, {}},
    {0x06, 0x06, {},          yunsung8_flip_w},
    {0x07, 0x07, {},          HANDLER_NOP},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2, HANDLER_NOP},
    {0xe000, 0xe000, {},            yunsung8_sound_bank_w},
    {0xe400, 0xe400, {},            yunsung8_adpcm_w},
    {0xec00, 0xec00, {},            YM3812_select_0_w},
    {0xec01, 0xec01, {},            YM3812_data_0_w},
    {0xf000, 0xf7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r, {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// A byte a pixel; of each row's eight, the quarters of the region hold two apiece.
constexpr u32 quarter = REGION_FRACTION(1, 4);
constexpr GraphicsLayout background_layout{
    .width = 8,
    .height = 8,
    .total = quarter,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = {0, quarter, REGION_FRACTION(2, 4), REGION_FRACTION(3, 4), 8, quarter + 8,
                 REGION_FRACTION(2, 4) + 8, REGION_FRACTION(3, 4) + 8},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr u32 half = REGION_FRACTION(1, 2);
constexpr GraphicsLayout foreground_layout{
    .width = 8,
    .height = 8,
    .total = half,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {half + 4, half + 0, 4, 0, half + 12, half + 8, 12, 8},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsDecodeEntry yunsung8_graphics[] = {
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &foreground_layout, 0, 64},
};

constexpr YM3812Interface yunsung8_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {50}};

constexpr MSM5205Interface yunsung8_msm5205{.num = 1,
                                            .baseclock = 384'000,
                                            .vclk_callback = {yunsung8_adpcm_vck},
                                            .select = {MSM5205_SELECT_96_4BIT},
                                            .mixing_level = {80}};

void construct_yunsung8_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 8'000'000)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_yunsung8;
    md.machine_reset_fn = yunsung8_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {64, 447, 8, 247});
    md.gfx_decode_list = yunsung8_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, yunsung8_video_open, yunsung8_screen_draw);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", yunsung8_ym3812);
    mdesc_add_sound(md, "", yunsung8_msm5205);
}

// --- Inputs -------------------------------------------------------------------------------------

// Button 1 is the highest of the three bits, button 3 the lowest.
constexpr auto stick(int n) {
    return joystick_8way(n, {.up = 0x80, .down = 0x40, .left = 0x20, .right = 0x10});
}

constexpr auto three_buttons(int n) {
    return port(active_low(0x01, IPT_UNKNOWN), buttons(n, {0x08, 0x04, 0x02}), stick(n));
}

constexpr auto two_buttons(int n) {
    return port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_UNKNOWN),
                buttons(n, {0x08, 0x04}), stick(n));
}

constexpr auto system_port = port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_START2),
                                  active_low(0x04, IPT_UNKNOWN), active_low(0x08, IPT_START1),
                                  active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_SERVICE1),
                                  active_low(0x40, IPT_UNKNOWN), active_low(0x80, IPT_COIN1));

constexpr auto first_bank =
    port(service_mode(0x01),
         dip(0x06, "Difficulty",
             {{0x00, "Easy"}, {0x06, "Normal", is_default}, {0x04, "Hard"}, {0x02, "Hardest"}}),
         on_when_low(0x08, "Flip Screen"),
         dip(0x10, "Demo Sounds", {{0x10, "Off"}, {0x00, "On", is_default}}),
         dip(0xe0, "Coinage",
             {{0x00, "4 Coins/1 Credit"},
              {0x20, "3 Coins/1 Credit"},
              {0x60, "2 Coins/1 Credit"},
              {0xe0, "1 Coin/1 Credit", is_default},
              {0x40, "2 Coins/3 Credits"},
              {0xc0, "1 Coin/2 Credits"},
              {0xa0, "1 Coin/3 Credits"},
              {0x80, "1 Coin/4 Credits"}}));

constexpr auto second_bank_from_bit_1 =
    join(on_when_low(0x02, "Unknown 2-1"), on_when_low(0x04, "Unknown 2-2"),
         on_when_low(0x08, "Unknown 2-3"), on_when_low(0x10, "Unknown 2-4"),
         on_when_low(0x20, "Unknown 2-5"), on_when_low(0x40, "Unknown 2-6"),
         on_when_low(0x80, "Unknown 2-7"));

constexpr auto cannball_ports =
    join(system_port, three_buttons(1), three_buttons(2), first_bank,
         port(on_when_low(0x01, "Unknown 2-0"), second_bank_from_bit_1));

constexpr auto magix_ports =
    join(system_port, two_buttons(1), two_buttons(2), first_bank,
         port(dip(0x01, "Title", {{0x01, "Magix", is_default}, {0x00, "Rock"}}),
              second_bank_from_bit_1));

// --- ROMs and games -----------------------------------------------------------------------------

// Each CPU's program fills its first 48 KB and goes on above the region's hole at 0xc000-0xffff,
// where the banks past the third lie.
constexpr auto board_roms(u32 background_size) {
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("", 0, 0xc000),
        rom_continue(0x10000, 0x14000), rom_region(REGION_TYPE_CPU2, 0x24000),
        rom_load("", 0, 0xc000), rom_continue(0x10000, 0x14000),
        rom_region_series(REGION_TYPE_GFX1, background_size, {"", "", "", ""}, REGIONFLAG_DISPOSE),
        rom_region_series(REGION_TYPE_GFX2, 0x40000, {"", ""}, REGIONFLAG_DISPOSE)));
}

constexpr auto cannball_roms = board_roms(0x100000);
constexpr auto magix_roms = board_roms(0x200000);

constexpr GameRecord games[] = {
    {"cannball", "", "1995", "Cannon Ball", "Yun Sung / Soft Vision", construct_yunsung8_board,
     cannball_ports, cannball_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
    {"magix", "", "1995", "Magix / Rock", "Yun Sung", construct_yunsung8_board, magix_ports,
     magix_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
};

}  // namespace

extern const GameTable yunsung8_games{games};

}  // namespace vesk
