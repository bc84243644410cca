// Seibu's Dynamite Duke board, Raiden's relative: two V30s with a common RAM, a background of five
// bits a pixel whose upper sixteen pens stand in front of the first two ranks of sprites, a 16x16
// foreground, an 8x8 text layer, 512 sprites in four ranks, and the Seibu sound board with its
// Z80 as the third CPU. The background's tiles and its colours come in two banks each, and each
// layer can be switched off.
#include "cpu/nec/nec.h"
#include "drivers/seibu/raiden.h"
#include "drivers/seibu/seibu_sound.h"
#include "drivers/seibu/seibu_tiles.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 16'000'000;
constexpr u32 background_view = 2048;  // where the background's 32-colour view of the palette lies

MappedRam<u8> dynduke_common_ram;
MappedRam<u8> dynduke_back_ram;
MappedRam<u8> dynduke_front_ram;
MappedRam<u8> dynduke_scroll_ram;
MappedRam<u8> dynduke_palette_ram;

Tilemap* back_layer = nullptr;
Tilemap* front_layer = nullptr;
Tilemap* text_layer = nullptr;

// Each layer is off until the program first writes the control byte.
struct {
    u32 dynduke_back_bank = 0;  // the tile number's offset, 0 or 0x1000
    u32 dynduke_front_bank = 0;
    u32 dynduke_back_palbank = 0;  // the background's colour code offset, 0 or 16
    int dynduke_back_enable = 0;
    int dynduke_front_enable = 0;
    int dynduke_sprite_enable = 0;
    int dynduke_flipscreen = 0;
} video;

template <MappedRam<u8>& Ram>
u16 layer_word(u32 index) {
    return u16(Ram[2 * index] | Ram[2 * index + 1] << 8);
}

void back_tile(u32 index) {
    const u16 word = layer_word<dynduke_back_ram>(index);
    tile_info_set(1, (word & 0xfffu) + video.dynduke_back_bank,
                  (word >> 12) + video.dynduke_back_palbank);
}

void front_tile(u32 index) {
    const u16 word = layer_word<dynduke_front_ram>(index);
    tile_info_set(2, (word & 0xfffu) + video.dynduke_front_bank, word >> 12);
}

// A colour of the first 512 also shows twice in each 32-colour code of the background's view.
void dynduke_palette_w(u32 offset, u8 data) {
    dynduke_palette_ram[offset] = data;
    const u32 color = offset >> 1;
    const u16 word = u16(dynduke_palette_ram[2 * color] | dynduke_palette_ram[2 * color + 1] << 8);
    // Four bits a gun, widened by repeating them: the palette RAM drives no resistor network.
    const Rgb rgb{expand_gun(word, 4), expand_gun(word >> 4, 4), expand_gun(word >> 8, 4)};
    palette_set_color(color, rgb);
    if (offset > 0x3ff) return;
    const u32 at = background_view + 32 * (color >> 4) + (color & 15);
    palette_set_color(at, rgb);
    palette_set_color(at + 16, rgb);
}

void dynduke_tilebank_w(u32, u8 data) {
    const u32 back = bit(data, 0) ? 0x1000 : 0, front = bit(data, 4) ? 0x1000 : 0;
    if (back != video.dynduke_back_bank) tilemap_dirty_all(back_layer);
    if (front != video.dynduke_front_bank) tilemap_dirty_all(front_layer);
    video.dynduke_back_bank = back;
    video.dynduke_front_bank = front;
}

void dynduke_control_w(u32 offset, u8 data) {
    if (offset != 6) return;
    video.dynduke_back_enable = !bit(data, 0);
    const u32 palbank = bit(data, 1) ? 16 : 0;
    if (palbank != video.dynduke_back_palbank) tilemap_dirty_all(back_layer);
    video.dynduke_back_palbank = palbank;
    video.dynduke_front_enable = !bit(data, 2);
    video.dynduke_sprite_enable = !bit(data, 3);
    video.dynduke_flipscreen = data & 0x40;
}

// A loaded state may hold any bank: each is one of two.
void dynduke_after_load() {
    video.dynduke_back_bank &= 0x1000;
    video.dynduke_front_bank &= 0x1000;
    video.dynduke_back_palbank &= 16;
    tilemap_dirty_all(ALL_TILEMAPS);
}

bool dynduke_video_start() {
    start_state("dynduke", video, video.dynduke_back_bank, video.dynduke_front_bank,
                video.dynduke_back_palbank, video.dynduke_back_enable, video.dynduke_front_enable,
                video.dynduke_sprite_enable, video.dynduke_flipscreen);
    ss_register_postload_func(dynduke_after_load);
    back_layer = tilemap_new(back_tile, tilemap_map_cols, TILEMAP_TYPE_SPLIT, 16, 16, 32, 32);
    front_layer = tilemap_new(front_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    text_layer = tilemap_new(raiden_text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!back_layer || !front_layer || !text_layer) return false;
    // Pens 0 to 15 are the back half, 16 to 31 the front.
    tilemap_set_split_masks(back_layer, 0, 0x0000ffff, 0xffff0000);
    tilemap_set_clear_pen(front_layer, 15);
    tilemap_set_clear_pen(text_layer, 15);
    return true;
}

void dynduke_draw_sprites(Bitmap* bitmap, const Rectangle* clip, int rank) {
    if (!video.dynduke_sprite_enable) return;
    raiden_draw_sprites(bitmap, clip, {0x60, u8(rank << 5), video.dynduke_flipscreen != 0});
}

void dynduke_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS,
                           video.dynduke_flipscreen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (const auto& [layer, x, y] :
         {std::tuple{back_layer, 0x12u, 0x02u}, std::tuple{front_layer, 0x32u, 0x22u}}) {
        tilemap_set_row_xscroll(layer, 0, raiden_scroll_value(dynduke_scroll_ram, x));
        tilemap_set_col_yscroll(layer, 0, raiden_scroll_value(dynduke_scroll_ram, y));
    }
    tilemap_enable(back_layer, video.dynduke_back_enable);
    tilemap_enable(front_layer, video.dynduke_front_enable);

    if (video.dynduke_back_enable) {
        tilemap_render(bitmap, clip, back_layer, TILEMAP_BACK);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    dynduke_draw_sprites(bitmap, clip, 0);
    dynduke_draw_sprites(bitmap, clip, 1);
    tilemap_render(bitmap, clip, back_layer, TILEMAP_FRONT);
    dynduke_draw_sprites(bitmap, clip, 2);
    tilemap_render(bitmap, clip, front_layer);
    dynduke_draw_sprites(bitmap, clip, 3);
    tilemap_render(bitmap, clip, text_layer);
}

constexpr auto& dynduke_char_layer_w = tile_ram_w<raiden_text_ram, text_layer, 1>;
constexpr auto& dynduke_back_layer_w = tile_ram_w<dynduke_back_ram, back_layer, 1>;
constexpr auto& dynduke_front_layer_w = tile_ram_w<dynduke_front_ram, front_layer, 1>;
constexpr auto& dynduke_common_ram_r = shared_ram_r<dynduke_common_ram>;
constexpr auto& dynduke_common_ram_w = shared_ram_w<dynduke_common_ram>;

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x00000, 0x06fff, HANDLER_RAM,       HANDLER_RAM},
    {0x07000, 0x07fff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x08000, 0x080ff, {},                {HANDLER_RAM, &dynduke_scroll_ram}},
    {0x0a000, 0x0afff, HANDLER_RAM,       {HANDLER_RAM, &dynduke_common_ram}},
    {0x0b000, 0x0b000, in_port_1_r,       {}},
    {0x0b001, 0x0b001, in_port_2_r,       {}},
    {0x0b002, 0x0b002, in_port_3_r,       {}},
    {0x0b003, 0x0b003, in_port_4_r,       {}},
    {0x0b000, 0x0b007, {},                dynduke_control_w},
    {0x0c000, 0x0c7ff, {},                {dynduke_char_layer_w, &raiden_text_ram}},
    {0x0d000, 0x0d00d, seibu_main_byte_r, seibu_main_byte_w},
    {0xa0000, 0xfffff, HANDLER_ROM,       HANDLER_ROM},
};

constexpr MapRow<u8> sub_map[] = {
    {0x00000, 0x05fff, HANDLER_RAM,              HANDLER_RAM},
    {0x06000, 0x067ff, HANDLER_RAM,              {dynduke_back_layer_w, &dynduke_back_ram}},
    {0x06800, 0x06fff, HANDLER_RAM,              {dynduke_front_layer_w, &dynduke_front_ram}},
    {0x07000, 0x07fff, HANDLER_RAM,              {dynduke_palette_w, &dynduke_palette_ram}},
    {0x08000, 0x08fff, dynduke_common_ram_r, dynduke_common_ram_w},
    {0x0a000, 0x0a001, {},                       dynduke_tilebank_w},
    {0x0c000, 0x0c001, {},                       HANDLER_NOP},
    {0xc0000, 0xfffff, HANDLER_ROM,              HANDLER_ROM},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr auto tile_columns = steps(0, 4) + steps(8, 4) + steps(256, 4) + steps(264, 4);

constexpr GraphicsLayout back_layout{.width = 16,
                                     .height = 16,
                                     .total = 8192,
                                     .planes = 5,
                                     .plane_offset = {0x800004, 0x400004, 0x400000, 4, 0},
                                     .x_offset = tile_columns,
                                     .y_offset = steps(0, 16, 16),
                                     .element_increment = 512};

constexpr GraphicsLayout front_layout{.width = 16,
                                      .height = 16,
                                      .total = 8192,
                                      .planes = 4,
                                      .plane_offset = {0x400004, 0x400000, 4, 0},
                                      .x_offset = tile_columns,
                                      .y_offset = steps(0, 16, 16),
                                      .element_increment = 512};

constexpr GraphicsDecodeEntry dynduke_graphics[] = {
    {REGION_TYPE_GFX1, 0, &raiden_text_layout<1024, 0x80000>, 1280, 16},
    {REGION_TYPE_GFX2, 0, &back_layout, background_view, 32},
    {REGION_TYPE_GFX3, 0, &front_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &raiden_tile_layout<16384>, 768, 32},
};

// --- The machine --------------------------------------------------------------------------------

void construct_dynduke(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_V30, cpu_clock)->memory(main_map).vblank_irq(raiden_vblank_irq);
    mdesc_add_cpu(md, "sub", CPU_V30, cpu_clock)->memory(sub_map).vblank_irq(raiden_vblank_irq);
    seibu_sound_add(md);
    md.machine_start_fn = seibu_sound_start;
    md.machine_reset_fn = seibu_sound_init_cpu2;

    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 60;
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = dynduke_graphics;
    mdesc_set_palette(md, 3072);
    mdesc_set_video(md, dynduke_video_start, dynduke_video_update);
    md.video_eof_fn = raiden_video_eof;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto dynduke_player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}), active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// The switches' names are known, but not their bits or values: "Coin A", "Coin B", "Starting
// Coin", "Unused" and "Flip Screen" in the first bank; four single "Unknown" switches,
// "Difficulty?", "Continue?" and "Demo Sounds" in the second.
constexpr auto dynduke_ports = join(
    seibu_coins,
    dynduke_player(1), dynduke_player(2),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each V30's program is a pair of chips, the even bytes and the odd.
constexpr auto dynduke_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x100000), unnamed_byte_pair(REGION_TYPE_CPU1, 0xa0000, 0x60000),
    rom_region(REGION_TYPE_CPU2, 0x100000), unnamed_byte_pair(REGION_TYPE_CPU2, 0xe0000, 0x20000),
    seibu_sound_roms(REGION_TYPE_CPU3),
    unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x180000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x200000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_SOUND1, 0x10000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord dynduke{"dynduke",
                             "",
                             "1989",
                             "Dynamite Duke",
                             "Seibu Kaihatsu (Fabtek license)",
                             construct_dynduke,
                             dynduke_ports,
                             dynduke_roms,
                             ORIENT_ROT0};

constexpr GameRecord games[] = {
    dynduke,
    clone_of(dynduke, "dbldyn", "The Double Dynamites"),
};

}  // namespace

extern const GameTable dynduke_games{games};

}  // namespace vesk
