// Taito's Land Sea Air Squad board: a Z80 with banked ROM, a Z80 for two YM2203 that answers
// through a pair of mailboxes, and a 68705 on the main CPU's link. There is no tilemap chip: each
// of three layers is 32 strips eight pixels wide, and each strip shows whichever column of tile RAM
// its descriptor names. Sprites come between the second layer and the third.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_68705.h"
#include "drivers/taito/taito_sound_nmi.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr int mcu_cpu = 2;

MappedRam<u8> tile_ram;  // 128 columns of 32 tiles: code, then colour and the code's top bits
MappedRam<u8> lsasquad_scrollram;  // three layer descriptors of 32 strips of 4 bytes

struct {
    u8 sound_result = 0;
    u8 sound_pending = 0;  // bit 0: a command for the sound CPU; bit 1: a result for the main CPU
    bool flip = false;
} board;

u8 lsasquad_invertcoin = 0;  // what the cabinet's wiring inverts in the status byte

void lsasquad_machine_start() {
    start_state("lsasquad", board, board.sound_result, board.sound_pending, board.flip);
    taito_sound_nmi_start(sound_cpu);
    taito_68705_start(mcu_cpu);
}

// --- The board ----------------------------------------------------------------------------------

void lsasquad_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7) * 0x2000);
    board.flip = bit(data, 4);
}

// The coins, with the link's two flags in bits 0 and 1; the 68705 reads it too.
u8 lsasquad_mcu_status_r(u32) {
    const u8 flags = u8((taito_68705_main_sent() ? 0 : 1) | (taito_68705_mcu_sent() ? 0 : 2));
    return u8(((input_port_read(3) & ~3) | flags) ^ lsasquad_invertcoin);
}

void lsasquad_sound_command_w(u32 offset, u8 data) {
    board.sound_pending |= 1;
    taito_sound_command_w(offset, data);
}

u8 lsasquad_sh_sound_command_r(u32) {
    board.sound_pending &= ~1;
    return u8(sound_latch_read(1));
}

void lsasquad_sh_result_w(u32, u8 data) {
    board.sound_pending |= 2;
    board.sound_result = data;
}

u8 lsasquad_sound_result_r(u32) {
    board.sound_pending &= ~2;
    return board.sound_result;
}

u8 lsasquad_sound_status_r(u32) { return board.sound_pending; }

void lsasquad_irqhandler(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- Video --------------------------------------------------------------------------------------

// Each layer is kept as a tilemap of its 32 strips. A strip shows a column of tile RAM that its
// descriptor may change at any time: the rows of each column written since the last frame are
// noted, and every strip that shows such a row, or shows another column than before, is redrawn.
constexpr u32 layer_descriptors[3] = {0x000, 0x080, 0x100};

Tilemap* layers[3]{};
u32 rows_written[128]{};   // for each column of tile RAM, a bit for each row written
u8 shown_column[3][32]{};  // the column each strip showed when last drawn

template <int Layer>
void layer_tile(u32 index) {
    const u32 strip = index % 32;
    const u32 row = index / 32;
    const u32 column = lsasquad_scrollram[layer_descriptors[Layer] + 4 * strip + 1];
    const u8 code = tile_ram[64 * column + 2 * row];
    const u8 attributes = tile_ram[64 * column + 2 * row + 1];
    tile_info_set(0, u32(bits(attributes, 0, 4)) << 8 | code, attributes >> 4);
}

void lsasquad_videoram_w(u32 offset, u8 data) {
    if (tile_ram[offset] == data) return;
    tile_ram[offset] = data;
    rows_written[(offset / 64) % 128] |= 1u << ((offset % 64) / 2);
}

bool lsasquad_vh_start() {
    layers[0] = tilemap_new(layer_tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    layers[1] = tilemap_new(layer_tile<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    layers[2] = tilemap_new(layer_tile<2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    for (Tilemap* const layer : layers) {
        if (!layer) return false;
        tilemap_set_clear_pen(layer, 15);
        tilemap_set_scroll_row_count(layer, 1);
        tilemap_set_scroll_col_count(layer, 1);
    }
    return true;
}

void refresh_layers() {
    const bool all = vh_attribute_changed();  // after a state is loaded
    for (int layer = 0; layer < 3; ++layer) {
        const u32 descriptor = layer_descriptors[layer];
        for (u32 strip = 0; strip < 32; ++strip) {
            const u8 column = lsasquad_scrollram[descriptor + 4 * strip + 1];
            u32 rows = rows_written[column % 128];
            if (all || column != shown_column[layer][strip]) rows = ~0u;
            shown_column[layer][strip] = column;
            for (u32 row = 0; rows != 0; ++row, rows >>= 1) {
                if (rows & 1) tilemap_dirty_tile(layers[layer], row * 32 + strip);
            }
        }
    }
    std::ranges::fill(rows_written, 0);
}

// Strip i of a layer stands 8i pixels right of the x in byte 3 of its first strip, and the layer
// is scrolled up by byte 0.
void draw_layer(Bitmap* bitmap, int layer) {
    const u32 descriptor = layer_descriptors[layer];
    tilemap_set_flip_flags(layers[layer], board.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(layers[layer], 0, -lsasquad_scrollram[descriptor + 3]);
    tilemap_set_col_yscroll(layers[layer], 0, lsasquad_scrollram[descriptor]);
    tilemap_render(bitmap, &Machine->visible_area, layers[layer]);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u32 code = sprite[2] + u32(sprite[1] & 0x30) * 16;
                        bool flip_x = bit(sprite[1], 6);
                        bool flip_y = bit(sprite[1], 7);
                        int x = sprite[3];
                        int y = sprite[0];
                        if (board.flip) {
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                            x = 240 - x;
                        } else {
                            y = 240 - y;
                        }
                        // What runs off one side shows at the other: upright the copy lies
                        // 256 to the left, on the turned screen 256 to the right.
                        for (const int at : {x, board.flip ? x + 256 : x - 256}) {
                            drawgfx(bitmap, Machine->gfx[1], code, sprite[1] & 15, flip_x, flip_y,
                                    at, y, clip, DRAW_PEN, 15);
                        }
                    },
                    {.backwards = true});
}

void lsasquad_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[511], &Machine->visible_area);
    refresh_layers();
    draw_layer(bitmap, 0);
    draw_layer(bitmap, 1);
    draw_sprites(bitmap, clip);
    draw_layer(bitmap, 2);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> lsasquad_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                 HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1,               HANDLER_ROM},
    {0xa000, 0xbfff, HANDLER_RAM,                 HANDLER_RAM},
    {0xc000, 0xdfff, HANDLER_RAM,                 {lsasquad_videoram_w, &tile_ram}},
    {0xe000, 0xe3ff, HANDLER_RAM,                 {HANDLER_RAM, &lsasquad_scrollram}},
    {0xe400, 0xe5ff, HANDLER_RAM,                 {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe800, 0xe800, in_port_0_r,                 {}},
    {0xe801, 0xe801, in_port_1_r,                 {}},
    {0xe802, 0xe802, in_port_2_r,                 {}},
    {0xe803, 0xe803, lsasquad_mcu_status_r,       {}},
    {0xe804, 0xe804, in_port_4_r,                 {}},
    {0xe805, 0xe805, in_port_5_r,                 {}},
    {0xe806, 0xe806, in_port_6_r,                 {}},
    {0xe807, 0xe807, in_port_7_r,                 {}},
    {0xea00, 0xea00, {},                          lsasquad_bankswitch_w},
    {0xec00, 0xec00, lsasquad_sound_result_r,     lsasquad_sound_command_w},
    {0xec01, 0xec01, lsasquad_sound_status_r,     {}},
    {0xee00, 0xee00, buggychl_mcu_r,              buggychl_mcu_w},
};

constexpr MapRow<u8> lsasquad_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                 HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,                 HANDLER_RAM},
    {0xa000, 0xa000, YM2203_status_0_r,           YM2203_select_0_w},
    {0xa001, 0xa001, YM2203_data_0_r,             YM2203_data_0_w},
    {0xc000, 0xc000, {},                          YM2203_select_0_w},
    {0xc001, 0xc001, {},                          YM2203_data_0_w},
    {0xd000, 0xd000, lsasquad_sh_sound_command_r, lsasquad_sh_result_w},
    {0xd400, 0xd400, {},                          taito_sound_nmi_disable_w},
    {0xd800, 0xd800, lsasquad_sound_status_r,     taito_sound_nmi_enable_w},
    {0xe000, 0xefff, HANDLER_ROM,                 HANDLER_ROM},
};

// The 68705 reads the status byte as its port C, and drives no port C of its own.
constexpr auto lsasquad_mcu_map = amend_map(taito_68705_map, {
    {0x002, 0x002, lsasquad_mcu_status_r, HANDLER_NOP},
    {0x006, 0x006, {},                    HANDLER_NOP},
});
// clang-format on

// Two planes in each half of the region, each row a 16-bit word of both.
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(128 + 3, 4, -1) + steps(128 + 11, 4, -1),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

constexpr GraphicsDecodeEntry lsasquad_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 16},
};

constexpr YM2203Interface lsasquad_ym2203{.num = 2,
                                          .baseclock = 3'000'000,
                                          .mixing_level = {level_pair(20, 100), level_pair(20, 0)},
                                          .irq_handler = {lsasquad_irqhandler}};

void construct_lsasquad(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(lsasquad_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(lsasquad_sound_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 2'000'000)->memory(lsasquad_mcu_map);
    md.machine_start_fn = lsasquad_machine_start;
    md.slices_per_frame = 500;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = lsasquad_graphics;
    mdesc_set_palette(md, 512, 0, palette_init_rgb_proms);
    mdesc_set_video(md, lsasquad_vh_start, lsasquad_vh_update);

    mdesc_add_sound(md, "ym2203", lsasquad_ym2203);
}

// The first bank shows at 0x8000 before the program picks one.
template <u8 InvertCoin>
void init_board() {
    lsasquad_invertcoin = InvertCoin;
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    std::copy_n(rom.begin() + 0x10000, 0x2000, rom.begin() + 0x8000);
}

inline constexpr auto& init_lsasquad = init_board<0x00>;
inline constexpr auto& init_storming = init_board<0x0c>;

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto lsasquad_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x03, IPT_UNUSED), active_low(0x04, IPT_COIN1), active_low(0x08, IPT_COIN2),
         active_low(0xf0, IPT_UNUSED)),
    player(1), player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0xfc, IPT_UNUSED)),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_TILT), active_low(0xfc, IPT_UNUSED)));

constexpr auto lsasquad_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x10000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_CPU3, 0x800),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x600), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x200));

constexpr GameRecord lsasquad{"lsasquad",
                              "",
                              "198?",
                              "Land Sea Air Squad",
                              "Taito Corporation",
                              construct_lsasquad,
                              lsasquad_ports,
                              lsasquad_roms,
                              ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO,
                              init_lsasquad};

constexpr GameRecord games[] = {
    lsasquad,
    clone_of(lsasquad, "storming", "Storming Party", {.init_fn = init_storming}),
};

}  // namespace

extern const GameTable lsasquad_games{games};

}  // namespace vesk
