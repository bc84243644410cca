// Unico's 16-bit board: a 68000 with three scrolling layers of 16 x 16 tiles of 8 bits a pixel,
// sprites one tile high and up to 16 across that hide behind the layers by priority, 8192 colours
// of two words each, and a YM3812 and an OKI M6295 on the 68000's own bus. Zero Point adds two
// light guns and player 1's crosshair.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "core/byte_lanes.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sample_banks.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

MappedRam<u16> layer_ram[3];
MappedRam<u16> scroll_words;  // 0x80010c-0x800121
Tilemap* layers[3];

struct {
    bool gun = false;  // Zero Point's crosshair
    // Which block Zero Point's sample window holds, -1 while it holds what the ROMs put there:
    // the window is the sound region's own memory, which no state holds.
    i8 window_block = -1;
} board;
BankedWindow zeropnt_window;

// --- Video --------------------------------------------------------------------------------------

// Where each layer's scroll words lie among the registers from 0x80010c, and its x offset.
struct LayerWiring {
    u32 x_word, y_word;
    int x_offset;
    u32 priority;
};
constexpr LayerWiring layer_wiring[3] = {
    {0x00, 0x01, -49, 1}, {0x05, 0x0a, -47, 2}, {0x04, 0x02, -45, 4}};

// The attribute word shifted down by five gives the flips, bit 5 across and bit 6 down.
template <int Layer>
void unico16_tile_info(u32 index) {
    const u16 attributes = layer_ram[Layer][2 * index + 1];
    tile_info_set(1, layer_ram[Layer][2 * index], attributes & 0x1fu, attributes >> 5u);
}

template <int Layer>
void unico16_layer_ram_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 before = layer_ram[Layer][offset];
    combine_data(layer_ram[Layer][offset], data, mem_mask);
    if (layer_ram[Layer][offset] != before) tilemap_dirty_tile(layers[Layer], offset / 2);
}

constexpr tile_info_callback tile_infos[3] = {unico16_tile_info<0>, unico16_tile_info<1>,
                                              unico16_tile_info<2>};

// Each gun is the high six bits of a byte: red and green in the first word, blue in the second.
void unico16_palette_pair_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    const u32 color = offset / 2;
    const u16 first = paletteram16[2 * color];
    const u16 second = paletteram16[2 * color + 1];
    palette_set_color(color, u8(first >> 8 & 0xfc), u8(first & 0xfc), u8(second >> 8 & 0xfc));
}

bool unico16_video_open() {
    for (int n = 0; n < 3; ++n) {
        layers[n] = tilemap_new(tile_infos[n], tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
        if (!layers[n]) return false;
        tilemap_set_xscroll_offset(layers[n], layer_wiring[n].x_offset, 0);
        tilemap_set_yscroll_offset(layers[n], -16, 0);
        tilemap_set_clear_pen(layers[n], 0);
    }
    return true;
}

// Priority 0 hides behind all three layers, 1 behind layer 2 only, 2 behind layers 1 and 2.
constexpr u32 sprite_masks[4] = {0xfe, 0xf0, 0xfc, 0};
constexpr int sprite_x_offset = -64;
constexpr int sprite_y_offset = -15;

void unico16_sprite_pass(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(std::span(spriteram16, spriteram_size / 2),
                    [&](auto sprite) {
                        const int sx = sign_extend(u32(sprite[0] + sprite_x_offset) & 0x3ffu, 10);
                        const int sy = sign_extend(u32(sprite[1] + sprite_y_offset) & 0x3ffu, 10);
                        const u16 attributes = sprite[3];
                        const bool flip_x = bit(attributes, 5);
                        const int across = int(bits(attributes, 8, 4)) + 1;
                        const u32 mask = sprite_masks[bits(attributes, 12, 2)];
                        for (int n = 0; n < across; ++n) {
                            const int column = flip_x ? across - 1 - n : n;
                            pdrawgfx(bitmap, Machine->gfx[0], u32(sprite[2] + n),
                                     attributes & 0x1fu, flip_x, bit(attributes, 6),
                                     sx + 16 * column, sy, clip, DRAW_PEN, 0, mask);
                        }
                    },
                    {.backwards = true});
}

// Player 1's gun reading to the crosshair's place on the screen.
constexpr u16 gun_x_table[256] = {
    352, 354, 356, 357, 359, 361, 362, 364, 366, 367, 369, 370, 372, 374, 375, 377, 379, 380, 382,
    383, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   1,   3,   4,   6,   8,   9,   11,  13,  14,  16,  17,  19,  21,  22,  24,  26,
    27,  29,  31,  32,  34,  35,  37,  39,  40,  42,  44,  45,  47,  49,  50,  52,  53,  55,  57,
    58,  60,  62,  63,  65,  66,  68,  70,  71,  73,  75,  76,  78,  80,  81,  83,  84,  86,  88,
    89,  91,  93,  94,  96,  98,  99,  101, 102, 104, 106, 107, 109, 111, 112, 114, 116, 117, 119,
    120, 122, 124, 125, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 148, 150,
    151, 153, 155, 156, 158, 160, 161, 163, 165, 166, 168, 169, 171, 173, 174, 176, 178, 179, 181,
    183, 184, 186, 187, 189, 191, 192, 194, 196, 197, 199, 200, 202, 204, 205, 207, 209, 210, 212,
    214, 215, 217, 218, 220, 222, 223, 225, 227, 228, 230, 232, 233, 235, 236, 238, 240, 241, 243,
    245, 246, 248, 250, 251, 253, 254, 256, 258, 259, 261, 263, 264, 266, 267, 269, 271, 272, 274,
    276, 277, 279, 281, 282, 284, 285, 287, 289, 290, 292, 294, 295, 297, 299, 300, 302, 303, 305,
    307, 308, 310, 312, 313, 315, 317, 318, 320, 321, 323, 325, 326, 328, 330, 331, 333, 334, 336,
    338, 339, 341, 343, 344, 346, 348, 349, 351};

void unico16_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    for (int n = 0; n < 3; ++n) {
        tilemap_set_row_xscroll(layers[n], 0, scroll_words[layer_wiring[n].x_word]);
        tilemap_set_col_yscroll(layers[n], 0, scroll_words[layer_wiring[n].y_word]);
    }
    bitmap_fill(bitmap, Machine->pens[0x1f00], clip);
    bitmap_fill(priority_map, 0, clip);
    for (int n = 0; n < 3; ++n) {
        tilemap_render(bitmap, clip, layers[n], 0, layer_wiring[n].priority);
    }
    unico16_sprite_pass(bitmap, clip);
    if (board.gun) {
        bitmap_draw_crosshair(bitmap, gun_x_table[input_port_read(6) & 0xff] - 11,
                              int(input_port_read(5)) - 26, clip);
    }
}

// --- The board ----------------------------------------------------------------------------------

void refill_sample_window() { zeropnt_window.fill(board.window_block); }

void machine_start_unico16() {
    start_state("unico16", board, board.window_block);
    zeropnt_window.start(REGION_TYPE_SOUND1, 0xa0000, 0x20000, 0x20000);
    ss_register_postload_func(refill_sample_window);
}
void unico16_reset_nogun() { board.gun = false; }
void unico16_reset_gun() { board.gun = true; }

// The sound chips sit on the high byte.
u16 unico16_ym_status_r(u32, u16) { return u16(YM3812_status_0_r(0) << 8); }
void unico16_ym_select_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) YM3812_select_0_w(0, u8(data >> 8));
}
void unico16_ym_data_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) YM3812_data_0_w(0, u8(data >> 8));
}

void unico16_oki_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) OKIM6295_set_rom_bank(0, bit(data, 8) * 0x40000u);
}

// Zero Point copies one of two 128 KB blocks of its samples into the chip's window at 0x20000.
void unico16_zeropnt_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    const i8 block = i8(bit(data, 8));
    if (zeropnt_window.fill(block)) board.window_block = block;
    coin_counter_update(0, bit(data, 12));
    board_led_set(0, bit(data, 11));
    board_led_set(1, bit(data, 10));
}

// The reading moves in bit 8 every other frame, as a gun's sensor does while it is held still.
template <int Port>
u16 unico16_gun_r(u32, u16) {
    return u16(((input_port_read(Port) & 0xffu) ^ u32(cpu_frame_number() & 1)) << 8);
}

// clang-format off
constexpr MapRow<u16> board_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,             HANDLER_ROM},
    {0x800030, 0x800031, {},                      HANDLER_NOP},
    {0x80010c, 0x800121, HANDLER_RAM,             {HANDLER_RAM, &scroll_words}},
    {0x800188, 0x800189, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0x80018a, 0x80018b, {},                      unico16_ym_data_w},
    {0x80018c, 0x80018d, unico16_ym_status_r,     unico16_ym_select_w},
    {0x8001e0, 0x8001e1, {},                      HANDLER_RAM},
    {0x904000, 0x907fff, HANDLER_RAM,             {unico16_layer_ram_w<1>, &layer_ram[1]}},
    {0x908000, 0x90bfff, HANDLER_RAM,             {unico16_layer_ram_w<2>, &layer_ram[2]}},
    {0x90c000, 0x90ffff, HANDLER_RAM,             {unico16_layer_ram_w<0>, &layer_ram[0]}},
    {0x920000, 0x923fff, HANDLER_RAM,             HANDLER_RAM},
    {0x930000, 0x9307ff, HANDLER_RAM,             {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x940000, 0x947fff, HANDLER_RAM,             {unico16_palette_pair_w, &paletteram16}},
};

constexpr MapRow<u16> burglarx_rows[] = {
    {0x800000, 0x800001, in_port_0_word_r,        {}},
    {0x800018, 0x800019, in_port_1_word_r,        {}},
    {0x80001a, 0x80001b, in_port_2_word_r,        {}},
    {0x80001c, 0x80001d, in_port_3_word_r,        {}},
    {0x80018e, 0x80018f, {},                      unico16_oki_bank_w},
    {0xff0000, 0xffffff, HANDLER_RAM,             HANDLER_RAM},
};

constexpr MapRow<u16> zeropnt_rows[] = {
    {0x800018, 0x800019, in_port_0_word_r,        {}},
    {0x80001a, 0x80001b, in_port_1_word_r,        {}},
    {0x80001c, 0x80001d, in_port_2_word_r,        {}},
    {0x800170, 0x800171, unico16_gun_r<3>,        {}},
    {0x800174, 0x800175, unico16_gun_r<4>,        {}},
    {0x800178, 0x800179, unico16_gun_r<5>,        {}},
    {0x80017c, 0x80017d, unico16_gun_r<6>,        {}},
    {0x80018e, 0x80018f, {},                      unico16_zeropnt_bank_w},
    {0xef0000, 0xefffff, HANDLER_RAM,             HANDLER_RAM},
};
// clang-format on

constexpr auto burglarx_map = join_maps(board_map, burglarx_rows);
constexpr auto zeropnt_map = join_maps(board_map, zeropnt_rows);

// --- The machines -------------------------------------------------------------------------------

constexpr u32 quarter = REGION_FRACTION(1, 4);

// Eight planes, each pair of them a quarter of the region, the first plane the most significant.
constexpr GraphicsLayout unico16_layout{
    .width = 16,
    .height = 16,
    .total = quarter,
    .planes = 8,
    .plane_offset = {REGION_FRACTION(3, 4) + 8, REGION_FRACTION(3, 4), REGION_FRACTION(2, 4) + 8,
                     REGION_FRACTION(2, 4), quarter + 8, quarter, 8, 0},
    .x_offset = steps(0, 8) + steps(16, 8),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

constexpr GraphicsDecodeEntry unico16_graphics[] = {
    {REGION_TYPE_GFX1, 0, &unico16_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &unico16_layout, 0, 32},
};

constexpr YM3812Interface unico16_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {20}};

constexpr OKIM6295Interface unico16_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {80}};

template <const auto& Map, void (*Reset)()>
void construct_unico16(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(Map).vblank_irq(gen_irq2_hold);
    md.machine_start_fn = machine_start_unico16;
    md.machine_reset_fn = Reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 384, 224, {0, 383, 0, 223});
    md.gfx_decode_list = unico16_graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, unico16_video_open, unico16_screen_draw);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", unico16_ym3812);
    mdesc_add_sound(md, "", unico16_okim6295);
}

constexpr auto construct_burglarx = construct_unico16<burglarx_map, unico16_reset_nogun>;
constexpr auto construct_zeropnt = construct_unico16<zeropnt_map, unico16_reset_gun>;

// --- Inputs -------------------------------------------------------------------------------------

// Where their bits lie is not known:
//   Burglar X    Service Mode, Free Play, Unknown 1-2, Demo Sounds, Unknown 1-4, Coinage;
//                Bonus Life, Unknown 2-2, Energy, Difficulty, Lives
//   Zero Point   Unknown 1-0, Free Play, Unknown 1-2, Demo Sounds, Unknown 1-4, Coinage;
//                Unknown 2-0 ... Unknown 2-3, Difficulty, Lives
constexpr auto switch_bank = port(unknown_switches<0xff00>());

constexpr auto burglarx_player(int n, u16 shift) {
    return join(joystick_8way(n, {.up = u16(0x08 << shift),
                                  .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift),
                                  .right = u16(0x01 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}));
}

constexpr auto burglarx_ports =
    join(port(burglarx_player(1, 0), burglarx_player(2, 8)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_SERVICE1), active_low(0x0008, IPT_SERVICE2),
              active_low(0x0010, IPT_START1), active_low(0x0020, IPT_START2)),
         switch_bank, switch_bank);

constexpr AnalogRange gun_y{
    .rest = 0x88, .min = 0x18, .max = 0xf8, .sensitivity = 35, .key_delta = 15};
constexpr AnalogRange gun_x{
    .rest = 0xa4, .min = 0x30, .max = 0x118, .sensitivity = 35, .key_delta = 15};

constexpr auto gun(int player) {
    return join(port(analog(0x00ff, IPT_AD_STICK_Y | ipf_player(player), gun_y)),
                port(analog(0x01ff, IPT_AD_STICK_X | ipf_player(player), gun_x)));
}

constexpr auto zeropnt_ports =
    join(port(active_high(0x0001, IPT_COIN1), active_high(0x0002, IPT_COIN2),
              service_switch(0x0004, Active::high), active_high(0x0010, IPT_START1),
              active_high(0x0020, IPT_START2), active_high(0x0040, IPT_SERVICE1),
              buttons(1, {0x0100}), buttons(2, {0x0200})),
         switch_bank, switch_bank, gun(2), gun(1));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto program =
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}));

constexpr auto burglarx_gfx(int region) {
    return join(
        rom_region(region, 0x400000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
        rom_interleaved(0x000000, 0x80000, {"", ""}), rom_interleaved(0x100000, 0x80000, {"", ""}),
        rom_interleaved(0x200000, 0x80000, {"", ""}), rom_interleaved(0x300000, 0x80000, {"", ""}));
}

constexpr auto zeropnt_gfx(int region) {
    return join(rom_region(region, 0x800000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
                rom_series(0, 0x200000, {"", "", "", ""}));
}

constexpr auto burglarx_roms =
    unnamed(join(program, burglarx_gfx(REGION_TYPE_GFX1), burglarx_gfx(REGION_TYPE_GFX2),
                 rom_region(REGION_TYPE_SOUND1, 0x80000), rom_load("", 0, 0x80000)));

// Its one sample ROM lies twice in the region, and blocks of the second copy are moved down.
constexpr auto zeropnt_roms =
    unnamed(join(program, zeropnt_gfx(REGION_TYPE_GFX1), zeropnt_gfx(REGION_TYPE_GFX2),
                 rom_region(REGION_TYPE_SOUND1, 0x100000), rom_load("", 0, 0x80000),
                 rom_reload(0x80000, 0x80000)));

constexpr GameRecord games[] = {
    {"burglarx", "", "1997", "Burglar X", "Unico Electronics", construct_burglarx, burglarx_ports,
     burglarx_roms, ORIENT_ROT0},
    {"zeropnt", "", "1998", "Zero Point", "Unico Electronics", construct_zeropnt, zeropnt_ports,
     zeropnt_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable unico16_games{games};

}  // namespace vesk
