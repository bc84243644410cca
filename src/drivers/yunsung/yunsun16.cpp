// Yun Sung's 16-bit board: a 68000 with two layers of 16 x 16 tiles of 8 bits a pixel kept in pages
// of 16 x 16 tiles, sprites of 4 bits a pixel whose place against the layers one register sets for
// all, and an OKI M6295 whose upper 128 KB of samples is a bank filled by copying. Magic Bubble
// adds a Z80 with a YM3812 that takes the sound commands; Shocking plays the OKI from the 68000.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

MappedRam<u16> layer0_ram;
MappedRam<u16> layer1_ram;
MappedRam<u16> layer1_scroll;  // x, y
MappedRam<u16> layer0_scroll;
MappedRam<u16> sprite_priority;
Tilemap* layer0;
Tilemap* layer1;

// --- Video --------------------------------------------------------------------------------------

// Four by four pages, row by row; the tiles of a page column by column.
u32 yunsun16_page_mapper(u32 col, u32 row, u32, u32) {
    return ((row >> 4) << 10) + ((col >> 4) << 8) + ((col & 15) << 4) + (row & 15);
}

// Two words a tile: the code, then the colour.
template <auto& Ram>
void yunsun16_layer_tile_info(u32 index) {
    tile_info_set(0, Ram[2 * index], Ram[2 * index + 1] & 0xfu);
}

constexpr auto& yunsun16_layer0_w = wide_tile_ram_w<layer0_ram, layer0, 1>;
constexpr auto& yunsun16_layer1_w = wide_tile_ram_w<layer1_ram, layer1, 1>;

bool yunsun16_video_open() {
    layer0 = tilemap_new(yunsun16_layer_tile_info<layer0_ram>, yunsun16_page_mapper,
                         TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    layer1 = tilemap_new(yunsun16_layer_tile_info<layer1_ram>, yunsun16_page_mapper,
                         TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    if (!layer0 || !layer1) return false;
    tilemap_set_xscroll_offset(layer0, -0x34, 0);
    tilemap_set_xscroll_offset(layer1, -0x38, 0);
    for (Tilemap* layer : {layer0, layer1}) {
        tilemap_set_yscroll_offset(layer, -0x10, 0);
        tilemap_set_clear_pen(layer, 0xff);
    }
    return true;
}

// Priority 5 puts the sprites behind both layers, 6 behind layer 1 only.
u32 sprite_mask() {
    switch (sprite_priority[0] & 7) {
    case 5: return 0x0e;
    case 6: return 0x0c;
    default: return 0;
    }
}

void yunsun16_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& area = Machine->visible_area;
    const bool flip = screen_flipped_x != 0;
    const u32 mask = sprite_mask();
    walk_sprites<4>(std::span(spriteram16, spriteram_size / 2),
                    [&](auto sprite) {
                        int x = int(sprite[0]) - 0x40;
                        int y = int(sprite[1]) - 0x0f;
                        bool flip_x = bit(sprite[3], 5);
                        bool flip_y = bit(sprite[3], 6);
                        if (flip) {
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                            x = area.max_x + 1 - x - 16;
                            y = area.max_y + 1 - y - 16;
                        }
                        pdrawgfx(bitmap, Machine->gfx[1], sprite[2], sprite[3], flip_x, flip_y, x,
                                 y, clip, DRAW_PEN, 15, mask);
                    },
                    {.backwards = true});
}

void yunsun16_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(layer0, 0, layer0_scroll[0]);
    tilemap_set_col_yscroll(layer0, 0, layer0_scroll[1]);
    tilemap_set_row_xscroll(layer1, 0, layer1_scroll[0]);
    tilemap_set_col_yscroll(layer1, 0, layer1_scroll[1]);
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, layer0, TILEMAP_IGNORE_TRANSPARENCY, 0);
    tilemap_render(bitmap, clip, layer0, 0, 1);
    tilemap_render(bitmap, clip, layer1, 0, 2);
    yunsun16_sprites(bitmap, clip);
}

// --- Sound --------------------------------------------------------------------------------------

// The window is the sound region's own memory, which no state holds: the state keeps which block
// it holds, -1 while it holds what the ROMs put there.
struct {
    i8 window_block = -1;
} board;
BankedWindow window;

// One of four 128 KB blocks from 0x80000 on is copied into the upper half of the OKI's space. A
// block that the sample ROM does not hold (all of them on Magic Bubble) is not copied.
void yunsun16_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const i8 block = i8(data & 3u);
    if (window.fill(block)) board.window_block = block;
}

void refill_sample_window() { window.fill(board.window_block); }

void yunsun16_start() {
    start_state("yunsun16", board, board.window_block);
    window.start(REGION_TYPE_SOUND1, 0x80000, 0x20000, 0x20000);
    ss_register_postload_func(refill_sample_window);
}

// The value 0x3a never reaches the sound CPU.
void yunsun16_magicbub_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask) || (data & 0xff) == 0x3a) return;
    sound_latch_w(0, u8(data));
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

void yunsun16_opl_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

void yunsun16_magicbub_init() {
    install_mem_write16_handler(main_cpu, 0x800188, 0x800189, yunsun16_magicbub_cmd_w);
}

// clang-format off
constexpr MapRow<u16> yunsun16_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x800000, 0x800001, in_port_0_word_r,        {}},
    {0x800018, 0x800019, in_port_1_word_r,        {}},
    {0x80001a, 0x80001b, in_port_2_word_r,        {}},
    {0x80001c, 0x80001d, in_port_3_word_r,        {}},
    {0x800030, 0x800031, {},                      HANDLER_NOP},
    {0x800100, 0x800105, {},                      HANDLER_NOP},
    {0x80010a, 0x80010b, {},                      HANDLER_NOP},
    {0x80010c, 0x80010f, {},                      {HANDLER_RAM, &layer1_scroll}},
    {0x800114, 0x800117, {},                      {HANDLER_RAM, &layer0_scroll}},
    {0x800154, 0x800155, {},                      {HANDLER_RAM, &sprite_priority}},
    {0x800180, 0x800181, {},                      yunsun16_sample_bank_w},
    {0x800188, 0x800189, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0x8001fe, 0x8001ff, {},                      HANDLER_NOP},
    {0x900000, 0x903fff, HANDLER_RAM,             {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x908000, 0x90bfff, HANDLER_RAM,             {yunsun16_layer1_w, &layer1_ram}},
    {0x90c000, 0x90ffff, HANDLER_RAM,             {yunsun16_layer0_w, &layer0_ram}},
    {0x910000, 0x910fff, HANDLER_RAM,             {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xff0000, 0xffffff, HANDLER_RAM,             HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x10, 0x10, YM3812_status_0_r,   YM3812_select_0_w},
    {0x11, 0x11, {},                  YM3812_data_0_w},
    {0x18, 0x18, sound_latch_r,       {}},
    {0x1c, 0x1c, OKIM6295_status_0_r, OKIM6295_data_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

// Eight planes, a pixel's bits spread over a group of eight bytes.
constexpr GraphicsLayout layer_layout{.width = 16,
                                      .height = 16,
                                      .total = WHOLE_REGION,
                                      .planes = 8,
                                      .plane_offset = {48, 32, 16, 0, 56, 40, 24, 8},
                                      .x_offset = steps(0, 8) + steps(64, 8),
                                      .y_offset = steps(0, 16, 128),
                                      .element_increment = 2048};

constexpr u32 quarter = REGION_FRACTION(1, 4);
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = quarter,
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), quarter, REGION_FRACTION(2, 4), 0},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

constexpr GraphicsDecodeEntry yunsun16_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layer_layout, 0x1000, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 32},
};

constexpr YM3812Interface magicbub_ym3812{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {20}, .irq_handler = {yunsun16_opl_irq}};

template <int Level>
constexpr OKIM6295Interface yunsun16_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {Level}};

void construct_yunsun16_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(yunsun16_map)
        .vblank_irq(gen_irq2_hold);
    md.machine_start_fn = yunsun16_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 384, 224, {0, 379, 0, 223});
    md.gfx_decode_list = yunsun16_graphics;
    mdesc_set_palette(md, 0x2000);
    mdesc_set_video(md, yunsun16_video_open, yunsun16_screen_draw);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_yunsun16_board_shocking(MachineDescription& md) {
    construct_yunsun16_board(md);
    mdesc_add_sound(md, "", yunsun16_okim6295<100>);
}

void construct_yunsun16_board_magicbub(MachineDescription& md) {
    construct_yunsun16_board(md);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.initial_visible_area = {32, 351, 0, 223};
    mdesc_add_sound(md, "", magicbub_ym3812);
    mdesc_add_sound(md, "", yunsun16_okim6295<80>);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x08 << shift),
                                  .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift),
                                  .right = u16(0x01 << shift)}),
                buttons(n, {u16(0x10 << shift)}));
}

constexpr auto controls =
    join(port(player(1, 0), player(2, 8), active_low(0xe0e0, IPT_UNKNOWN)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0010, IPT_START1),
              active_low(0x0020, IPT_START2), active_low(0xffce, IPT_UNKNOWN)));

// Where the settings' values are not given, the switches say only their names. Of Coin A only
// the free play is known, at 0.
constexpr auto coin_a = dip(0x07, "Coin A",
                            {{0x00, "Free Play"},
                             {0x01, "Unknown"},
                             {0x02, "Unknown"},
                             {0x03, "Unknown"},
                             {0x04, "Unknown"},
                             {0x05, "Unknown"},
                             {0x06, "Unknown"},
                             {0x07, "Unknown", is_default}});

constexpr auto magicbub_ports =
    join(controls,
         port(coin_a, unknown_settings<0x18>("Unknown 1-4&5"), on_when_low(0x20, "Unknown 1-5"),
              on_when_low(0x40, "Demo Sounds"), service_mode(0x80)),
         port(on_when_low(0x01, "Unknown 2-0"), on_when_low(0x02, "Unknown 2-1"),
              unknown_settings<0x0c>("Lives (Vs Mode)"), on_when_low(0x10, "Unknown 2-4"),
              on_when_low(0x20, "Unknown 2-5"), on_when_low(0x40, "Unknown 2-6"),
              on_when_low(0x80, "Unknown 2-7")));

constexpr auto shocking_ports = join(
    controls,
    port(coin_a, on_when_low(0x08, "Unknown 1-3"), on_when_low(0x10, "Unknown 1-4"),
         on_when_low(0x20, "Unknown 1-5"), on_when_low(0x40, "Unknown 1-6"),
         on_when_low(0x80, "Unknown 1-7")),
    port(unknown_settings<0x07>("Unknown 2-0&1&2"), on_when_low(0x08, "Unknown 2-3"),
         unknown_settings<0x30>("Lives"), on_when_low(0x40, "Demo Sounds"), service_mode(0x80)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto program =
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}));

// Each of the four ROMs gives two bytes of every eight.
constexpr auto layer_roms = join(rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
                                 rom_interleaved(0, 0x80000, {"", "", "", ""}, 2));

constexpr auto magicbub_roms =
    unnamed(join(program, rom_image(REGION_TYPE_CPU2, "", 0x10000), layer_roms,
                 rom_region_series(REGION_TYPE_GFX2, 0x80000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

constexpr auto shocking_roms = unnamed(
    join(program, layer_roms,
         rom_region_series(REGION_TYPE_GFX2, 0x100000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

constexpr GameRecord games[] = {
    {"magicbub", "", "19??", "Magic Bubble", "Yun Sung", construct_yunsun16_board_magicbub,
     magicbub_ports, magicbub_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL, yunsun16_magicbub_init},
    {"shocking", "", "1997", "Shocking", "Yun Sung", construct_yunsun16_board_shocking,
     shocking_ports, shocking_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

extern const GameTable yunsun16_games{games};

}  // namespace vesk
