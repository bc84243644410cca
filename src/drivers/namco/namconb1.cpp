// Namco NB-1: a 68EC020 at 12.5 MHz with six tile layers of the System 2 kind (a byte a pixel,
// opacity from a one-bit shape ROM), zoomed sprites built of 16 x 16 tiles through a layout
// table and a tile table, and 8,192 colours. Its I/O and sound microcontroller is not run: the
// board copies the controls and a coin count into the shared RAM once a drawn frame, and plays
// no sound. The gun games draw the players' sights.
#include <array>

#include "core/input_code.h"
#include "core/run_options.h"
#include "drivers/namco/namcos2.h"

namespace vesk {
namespace {

MappedRam<u32> shared_ram;
MappedRam<u32> sprite_layouts;  // two longs an entry
MappedRam<u32> sprite_tiles;    // a word a tile
MappedRam<u32> sprite_records;  // eight words a record
MappedRam<u32> sprite_list;
MappedRam<u32> sprite_offsets;
MappedRam<u32> videoram;
MappedRam<u32> layer_ctrl;
MappedRam<u32> sprite_banks;
MappedRam<u32> palette_ram;

constexpr int tile_layers = 6;
constexpr int scrolling_layers = 4;
constexpr u32 fixed_layer_base[2] = {0x4008, 0x4408};

constexpr u32 gametype_gun = 1;  // Point Blank and Gun Bullet

struct {
    u16 coin_count = 0;
    u8 coin_bits = 0;
} board;

u32 gametype = 0;

Tilemap* layers[tile_layers] = {};
int layer_bank[tile_layers] = {};  // the palette bank each layer's tiles were drawn in

// The palette RAM as the colours were last set from it, once they have been set at all.
std::array<u32, 0x2000> shown_palette = {};
bool palette_known = false;

// The n-th 16-bit word of a block of long words, in the CPU's order.
u16 word_of(const MappedRam<u32>& ram, u32 n) {
    const u32 both = ram[n >> 1];
    return n & 1 ? u16(both) : u16(both >> 16);
}

// --- The CPU's side -----------------------------------------------------------------------------

// The guns' positions, a byte in the top lane of each long: player 2's y first.
u32 gunpos_r(u32 offset, u32) { return u32(input_port_read(7 - int(offset / 2))) << 24; }

void namconb1_interrupt() { cpu_set_irq_line(0, gametype == gametype_gun ? 5 : 2, LINE_HOLD); }

// A long holds two tiles; each of its words that lies in a map marks its tile.
void namconb1_videoram_w(u32 offset, u32 data, u32 mem_mask) {
    const u32 before = videoram[offset];
    combine_data(videoram[offset], data, mem_mask);
    if (videoram[offset] == before) return;
    const u32 word = offset * 2;
    if (offset < 0x2000) {
        Tilemap* layer = layers[offset >> 11];
        tilemap_dirty_tile(layer, word & 0xfff);
        tilemap_dirty_tile(layer, (word & 0xfff) + 1);
        return;
    }
    for (int fixed = 0; fixed < 2; ++fixed) {
        const u32 tile = word - fixed_layer_base[fixed];
        if (tile >= 36 * 28) continue;
        tilemap_dirty_tile(layers[4 + fixed], tile);
        tilemap_dirty_tile(layers[4 + fixed], tile + 1);
    }
}

// --- Layers -------------------------------------------------------------------------------------

std::span<const u8> shape_of(u32 code) {
    const std::span<const u8> shapes = region_bytes(REGION_TYPE_GFX3);
    const size_t at = size_t{code} * 8;
    return at + 8 <= shapes.size() ? shapes.subspan(at, 8) : std::span<const u8>{};
}

template <int Layer>
void layer_tile(u32 index) {
    const u32 base = Layer < scrolling_layers ? u32(Layer) * 0x1000 : fixed_layer_base[Layer - 4];
    const GraphicsElement* gfx = Machine->gfx[1];
    const u32 count = gfx && gfx->element_count ? gfx->element_count : 1;
    const u32 code = word_of(videoram, base + index) % count;
    tile_info_set(gfx, code, u32(layer_bank[Layer]));
    tile_info.mask_data = shape_of(code);
}

constexpr tile_info_callback layer_tiles[tile_layers] = {
    layer_tile<0>, layer_tile<1>, layer_tile<2>, layer_tile<3>, layer_tile<4>, layer_tile<5>};

bool video_start_namconb1() {
    start_state("namconb1", board, board.coin_count, board.coin_bits);
    std::ranges::fill(layer_bank, -1);
    palette_known = false;
    for (int layer = 0; layer < tile_layers; ++layer) {
        const bool scrolls = layer < scrolling_layers;
        layers[layer] = tilemap_new(layer_tiles[layer], tilemap_map_rows, TILEMAP_TYPE_BITMASK, 8,
                                    8, scrolls ? 64 : 36, scrolls ? 64 : 28);
        if (!layers[layer]) return false;
    }
    // A screen turned a quarter round lays each tile's rows down its columns: the shapes follow.
    if (Machine->orientation & ORIENT_SWAP_XY) namco_turn_shapes(region_bytes(REGION_TYPE_GFX3));
    return true;
}

// Each layer a few pixels further on; a scroll that reads negative flips the layer.
constexpr int layer_x_offset[scrolling_layers] = {0x30, 0x2e, 0x2d, 0x2c};

void place_layers() {
    for (int n = 0; n < tile_layers; ++n) {
        const int bank = word_of(layer_ctrl, 24 + u32(n)) & 7;
        if (bank != layer_bank[n]) {
            tilemap_dirty_all(layers[n]);
            layer_bank[n] = bank;
        }
        if (n >= scrolling_layers) continue;
        u32 x = layer_ctrl[2 * u32(n)] + u32(layer_x_offset[n]);
        u32 y = layer_ctrl[2 * u32(n) + 1] + 0x18;
        u32 flips = 0;
        if (i16(x) < 0) {
            flips |= TILEMAP_FLIPX;
            x -= 0xe0;
        }
        if (i16(y) < 0) {
            flips |= TILEMAP_FLIPY;
            y = layer_ctrl[2 * u32(n) + 1] + 0xf8;
        }
        tilemap_set_flip_flags(layers[n], flips);
        tilemap_set_row_xscroll(layers[n], 0, int(x));
        tilemap_set_col_yscroll(layers[n], 0, int(y));
    }
}

// The colours of block b: red, green and blue of four colours a long, 0x200 longs apart. Most
// frames change few of them, so the palette RAM is kept as its colours were last set: a long whose
// green and blue partners are unchanged too leaves its four colours as they stand.
void refresh_palette() {
    for (u32 block = 0; block < 4; ++block) {
        for (u32 n = 0; n < 0x200; ++n) {
            const u32 at = block * 0x800 + n;
            const u32 red = palette_ram[at], green = palette_ram[at + 0x200],
                      blue = palette_ram[at + 0x400];
            if (palette_known && shown_palette[at] == red && shown_palette[at + 0x200] == green &&
                shown_palette[at + 0x400] == blue) {
                continue;
            }
            shown_palette[at] = red;
            shown_palette[at + 0x200] = green;
            shown_palette[at + 0x400] = blue;
            for (u32 k = 0; k < 4; ++k) {
                const int shift = 24 - 8 * int(k);
                palette_set_color(block * 0x800 + n * 4 + k, u8(red >> shift), u8(green >> shift),
                                  u8(blue >> shift));
            }
        }
    }
    palette_known = true;
}

// The MCU is not run; its mailbox gets the controls and the coins it would have counted.
void mcu_inputs() {
    const u8 coins = input_port_read(3) & 3;
    if (coins && !board.coin_bits) ++board.coin_count;
    board.coin_bits = coins;
    u32& controls = shared_ram[0x6000 / 4];
    controls = (controls & 0xff0000ff) | u32(input_port_read(0) & 0xff) << 16 |
               u32(input_port_read(1) & 0xff) << 8;
    u32& player2 = shared_ram[0x6004 / 4];
    player2 = (player2 & 0x00ffffff) | u32(input_port_read(2) & 0xff) << 24;
    u32& counted = shared_ram[0x601c / 4];
    counted = (counted & 0xffff0000) | board.coin_count;
}

// --- Sprites ------------------------------------------------------------------------------------

struct Axis {
    int start;
    int step;
    int scale;
    int limit;  // the last dot or line of the screen
};

// A tile's place is nine bits: past the screen's last dot or line it counts from the left or top.
// Taken tile by tile, so that a turned sprite, whose tiles run leftwards or up from its first,
// still shows the tiles that lie on the screen when its first lies past the right or bottom edge.
int tile_place(const Axis& axis, u32 tile) {
    const int place = (axis.start + int(tile) * axis.step) & 0x1ff;
    return place > axis.limit ? place - 0x200 : place;
}

// One axis of a sprite: its place, the step from tile to tile, and the zoom.
Axis sprite_axis(int position, u16 size, u32 tiles, u32 origin, bool flipped, int limit) {
    const int scale = int(((u32(size) & 0x1ff) << 16) / (tiles * 16));
    int step = (scale * 16 + 0x8000) >> 16;
    const int shift = int((i64(origin) * scale + 0x8000) >> 16);
    const int start = flipped ? position + shift - step : position - shift;
    if (flipped) step = -step;
    return {start, step, scale, limit};
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, u32 record, const u32 (&masks)[8]) {
    const auto word = [record](u32 n) { return word_of(sprite_records, record * 8 + n); };
    if ((word(4) & 0x1ff) == 0 || (word(5) & 0x1ff) == 0) return;
    // 2,048 layout entries and 16,384 tile words: the indexes wrap round their tables.
    const u32 entry = word(0) & 0x7ff;
    const u32 shape = sprite_layouts[entry * 2], origins = sprite_layouts[entry * 2 + 1];
    const u32 cols = bits(shape, 4, 4) ? bits(shape, 4, 4) : 16;
    const u32 rows = bits(shape, 0, 4) ? bits(shape, 0, 4) : 16;
    const bool flip_x = bit(word(4), 15), flip_y = bit(word(5), 15);
    const int x = int(word(2)) - int(word_of(sprite_offsets, 1)) - 0x26;
    const int y = int(word(3)) - int(word_of(sprite_offsets, 0)) - 0x19;
    const Axis across = sprite_axis(x, word(4), cols, origins >> 16, flip_x, 0x11f);
    const Axis down = sprite_axis(y, word(5), rows, origins & 0xffff, flip_y, 0xdf);
    const u32 color = word(6) & 15;
    const u32 mask = masks[bits(word(6), 4, 3)];

    u32 tile = shape >> 16;
    for (u32 row = 0; row < rows; ++row) {
        for (u32 col = 0; col < cols; ++col, ++tile) {
            const u16 tile_word = word_of(sprite_tiles, tile & 0x3fff);
            if (bit(tile_word, 15)) continue;
            // Bits 11-14 name one of 16 banks, of which the board holds 8: they wrap round.
            const u32 bank = word_of(sprite_banks, bits(tile_word, 11, 3));
            pdrawgfxzoom(bitmap, Machine->gfx[0], bank * 0x800 + (tile_word & 0x7ff), color, flip_x,
                         flip_y, tile_place(across, col), tile_place(down, row), clip, DRAW_PEN,
                         0xff, across.scale, down.scale, mask);
        }
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, const u32 (&masks)[8]) {
    u32 count = 0;
    while (count < 256 && !bit(word_of(sprite_list, count++), 8)) {
    }
    for (u32 n = count; n-- > 0;) {
        draw_sprite(bitmap, clip, word_of(sprite_list, n) & 0xff, masks);
    }
}

// --- The frame ----------------------------------------------------------------------------------

void video_update_namconb1(Bitmap* bitmap, const Rectangle* clip) {
    mcu_inputs();
    refresh_palette();
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, 0, clip);
    place_layers();

    constexpr u32 hidden_by[5] = {0xfffe, 0xfffc, 0xfff0, 0xff00, 0x0000};
    u32 masks[8] = {};
    u32 drawn = 0;
    for (u32 level = 0; level < 8; ++level) {
        bool any = false;
        for (u32 n = 0; n < tile_layers; ++n) {
            if (word_of(layer_ctrl, 16 + n) != level) continue;
            tilemap_render(bitmap, clip, layers[n], 0, 1u << drawn);
            any = true;
        }
        if (any && drawn < 4) ++drawn;
        masks[level] = hidden_by[drawn];
    }
    // H hides the sprites, for a developer looking at the layers.
    if (!(run_options.debug && input_code_pressed(KEY_H))) draw_sprites(bitmap, clip, masks);

    if (gametype != gametype_gun) return;
    for (const int player : {0, 1}) {
        const int x = (input_port_read(4 + 2 * player) * 320) >> 8;
        bitmap_draw_crosshair(bitmap, x, input_port_read(5 + 2 * player), clip);
    }
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u32> namconb1_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10001f, gunpos_r,    {}},
    {0x1c0000, 0x1cffff, HANDLER_RAM, HANDLER_RAM},
    {0x1e4000, 0x1e4003, HANDLER_NOP, {}},
    {0x200000, 0x23ffff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0x400000, 0x40001f, HANDLER_RAM, HANDLER_RAM},
    {0x580000, 0x5807ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram32_base, &generic_nvram_length}},
    {0x600000, 0x603fff, HANDLER_RAM, HANDLER_RAM},
    {0x604000, 0x607fff, HANDLER_RAM, {HANDLER_RAM, &sprite_layouts}},
    {0x608000, 0x60ffff, HANDLER_RAM, {HANDLER_RAM, &sprite_tiles}},
    {0x610000, 0x610fff, HANDLER_RAM, {HANDLER_RAM, &sprite_records}},
    {0x614000, 0x6141ff, HANDLER_RAM, {HANDLER_RAM, &sprite_list}},
    {0x618000, 0x618003, {},          HANDLER_NOP},
    {0x620000, 0x620007, HANDLER_RAM, {HANDLER_RAM, &sprite_offsets}},
    {0x640000, 0x64ffff, HANDLER_RAM, {namconb1_videoram_w, &videoram}},
    {0x660000, 0x66003f, HANDLER_RAM, {HANDLER_RAM, &layer_ctrl}},
    {0x680000, 0x68000f, HANDLER_RAM, {HANDLER_RAM, &sprite_banks}},
    {0x6e0000, 0x6e001f, {},          HANDLER_NOP},
    {0x700000, 0x707fff, HANDLER_RAM, {HANDLER_RAM, &palette_ram}},
};
// clang-format on

// A byte a pixel; the columns of each 16-bit pair come odd byte first.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = {8, 24, 0, 16, 40, 56, 32, 48, 72, 88, 64, 80, 104, 120, 96, 112},
    .y_offset = steps(0, 16, 128),
    .element_increment = 2048,
};

constexpr GraphicsDecodeEntry namconb1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0x0000, 16},
    {REGION_TYPE_GFX2, 0, &namco_byte_tile_layout, 0x1000, 16},
};

void construct_namconb1(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68EC020, 12'500'000)
        ->memory(namconb1_map)
        .vblank_irq(namconb1_interrupt);
    mdesc_set_timing(md, 60, 2500);
    md.nvram_fn = generic_nvram32_handler_00;
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = namconb1_graphics;
    mdesc_set_palette(md, 0x2000);
    mdesc_set_video(md, video_start_namconb1, video_update_namconb1);
    md.sound_flags = SOUNDFLAG_STEREO;
}

template <u32 Type>
void init_game() {
    gametype = Type;
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto coins_port =
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0xfc, IPT_UNUSED));

constexpr auto player_port(int n) {
    return port(
        joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high),
        buttons(n, {0x10, 0x20, 0x40}, Active::high), active_high(0x80, IPT_START1 + u32(n - 1)));
}

constexpr auto test_switches =
    join(on_when_high(0x01, "DSW2 (Unused)"), on_when_high(0x02, "DSW1 (Test)"),
         active_high(0x08, IPT_SERVICE1));

constexpr auto default_ports =
    join(port(test_switches, on_when_high(0x04, "Unknown"), on_when_high(0x10, "Unknown"),
              on_when_high(0x20, "Unknown"), on_when_high(0x40, "Unknown"),
              active_high(0x80, IPT_UNUSED)),
         player_port(1), player_port(2), coins_port);

constexpr auto gun_player_port(int n) {
    return port(active_high(0x10, IPT_BUTTON1 | ipf_player(n)),
                active_high(0x80, IPT_START1 + u32(n - 1)), active_high(0x6f, IPT_UNUSED));
}

constexpr auto gun_axis(u32 type, int player, u16 rest, u16 max) {
    return port(analog(0xff, type | ipf_player(player),
                       {.rest = rest, .min = 0, .max = max, .sensitivity = 50, .key_delta = 4}));
}

constexpr auto gun_ports = join(
    port(test_switches, active_high(0xf4, IPT_UNUSED)), gun_player_port(1), gun_player_port(2),
    coins_port, gun_axis(IPT_AD_STICK_X, 1, 0x1e, 0xe6), gun_axis(IPT_AD_STICK_Y, 1, 0x80, 0xff),
    gun_axis(IPT_AD_STICK_X, 2, 0xc8, 0xe6), gun_axis(IPT_AD_STICK_Y, 2, 0x80, 0xff));

template <u32 SpriteBytes>
constexpr auto board_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}, 2),
         rom_image(REGION_TYPE_CPU2, "", 0x20000), rom_image(REGION_TYPE_SOUND1, "", 0x200000),
         rom_region(REGION_TYPE_GFX1, SpriteBytes, REGIONFLAG_DISPOSE),
         rom_interleaved(0, SpriteBytes / 2, {"", ""}),
         rom_image(REGION_TYPE_GFX2, "", 0x400000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX3, "", 0x80000)));

constexpr auto nebulray_roms =
    join(board_roms<0x1000000>, unnamed(rom_image(REGION_TYPE_PROMS, "", 0x20)));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;

constexpr GameRecord ptblank{"ptblank", "",
                             "1994",    "Point Blank",
                             "Namco",   construct_namconb1,
                             gun_ports, board_roms<0x800000>,
                             no_sound,  init_game<gametype_gun>};

constexpr GameRecord games[] = {
    {"nebulray", "", "1994", "Nebulas Ray (Japan)", "Namco", construct_namconb1, default_ports,
     nebulray_roms, ORIENT_ROT90 | no_sound, init_game<0>},
    ptblank,
    clone_of(ptblank, "gunbulet", "Gun Bullet (Japan)"),
    {"gslgr94u", "", "1994", "Great Sluggers '94", "Namco", construct_namconb1, default_ports,
     board_roms<0x800000>, no_sound, init_game<2>},
    {"sws96", "", "1996", "Super World Stadium '96 (Japan)", "Namco", construct_namconb1,
     default_ports, board_roms<0x800000>, no_sound, init_game<3>},
    {"sws97", "", "1997", "Super World Stadium '97 (Japan)", "Namco", construct_namconb1,
     default_ports, board_roms<0x800000>, no_sound, init_game<4>},
};

}  // namespace

extern const GameTable namconb1_games{games};

}  // namespace vesk
