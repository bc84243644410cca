// Deniam's 16-bit boards: a 68000 with two background layers of 128 x 64 tiles, each put
// together from four pages of 64 x 32 that registers in the text RAM choose among sixteen, a text
// layer, and sprites drawn a row at a time straight from the sprite ROM: 4-bit pixels between two
// marks of 0xf. Each sprite hides behind the layers that its priority names, through the priority
// map. The first board has a Z80 that plays a YM3812 and an OKIM6295; the second lets the 68000
// play them itself.
#include <algorithm>

#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 page_tiles = 2048;

MappedRam<u16> deniam_videoram;
MappedRam<u16> deniam_textram;
Tilemap* deniam_bg_tilemap;
Tilemap* deniam_fg_tilemap;
Tilemap* deniam_tx_tilemap;

// Where each game keeps its layers' registers in the text RAM, and how far its scrolls are off.
struct LayerRegisters {
    u32 scrollx_reg = 0;
    u32 scrolly_reg = 0;
    u32 page_reg = 0;
    int scrollx_offs = 0;
    int scrolly_offs = 0;
};

struct {
    LayerRegisters bg;
    LayerRegisters fg;
} wiring;

struct {
    u16 coinctrl = 0;
} board;

// Which page each quadrant of the two layers shows, as last read from the text RAM. Not saved: a
// loaded state has everything drawn again.
enum Layer { background, foreground };
u8 layer_pages[2][4];

bool display_enabled() { return bit(board.coinctrl, 5); }

// --- Layers --------------------------------------------------------------------------------------

// Four pages of 64 x 32 tiles: the left and right halves of the top, then of the bottom.
u32 deniam_scan(u32 col, u32 row, u32, u32) {
    return (col & 63) + 64 * (row & 31) + page_tiles * (col >> 6 & 1) +
           2 * page_tiles * (row >> 5 & 1);
}

template <Layer L>
void paged_tile(u32 index) {
    const u32 page = layer_pages[L][index >> 11 & 3] & 15u;
    const u16 word = deniam_videoram[page * page_tiles + (index & 0x7ff)];
    tile_info_set(0, word, word >> 6 & 0x7f);
}

void tx_tile(u32 index) {
    const u16 word = deniam_textram[index];
    tile_info_set(0, word & 0xf1ff, word >> 9 & 7);
}

void deniam_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 before = deniam_videoram[offset];
    combine_data(deniam_videoram[offset], data, mem_mask);
    if (deniam_videoram[offset] == before) return;
    const u32 page = offset >> 11 & 15;
    for (u32 quadrant = 0; quadrant < 4; ++quadrant) {
        const u32 tile = (offset & 0x7ff) + page_tiles * quadrant;
        if (page == layer_pages[background][quadrant]) tilemap_dirty_tile(deniam_bg_tilemap, tile);
        if (page == layer_pages[foreground][quadrant]) tilemap_dirty_tile(deniam_fg_tilemap, tile);
    }
}

constexpr auto& deniam_textram_w = wide_tile_ram_w<deniam_textram, deniam_tx_tilemap>;

// A loaded state brings pages that the layers have not drawn.
void deniam_postload() { tilemap_dirty_all(ALL_TILEMAPS); }

bool video_start_deniam() {
    start_state("deniam", board, board.coinctrl);
    for (u8(&pages)[4] : layer_pages) std::ranges::fill(pages, 0);
    ss_register_postload_func(deniam_postload);
    deniam_bg_tilemap =
        tilemap_new(paged_tile<background>, deniam_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 128, 64);
    deniam_fg_tilemap =
        tilemap_new(paged_tile<foreground>, deniam_scan, TILEMAP_TYPE_PEN, 8, 8, 128, 64);
    deniam_tx_tilemap = tilemap_new(tx_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!deniam_bg_tilemap || !deniam_fg_tilemap || !deniam_tx_tilemap) return false;
    tilemap_set_clear_pen(deniam_fg_tilemap, 0);
    tilemap_set_clear_pen(deniam_tx_tilemap, 0);
    return true;
}

// The page word holds a page for each quadrant, a nibble each; a quadrant whose page changes is
// drawn again.
void set_layer(Tilemap* layer, u8 (&pages)[4], const LayerRegisters& regs) {
    const u16 page_word = deniam_textram[regs.page_reg];
    for (u32 quadrant = 0; quadrant < 4; ++quadrant) {
        const u8 page = u8(page_word >> (4 * quadrant) & 15);
        if (pages[quadrant] == page) continue;
        pages[quadrant] = page;
        for (u32 tile = 0; tile < page_tiles; ++tile) {
            tilemap_dirty_tile(layer, quadrant * page_tiles + tile);
        }
    }
    tilemap_set_row_xscroll(layer, 0,
                            (deniam_textram[regs.scrollx_reg] - regs.scrollx_offs) & 0x1ff);
    tilemap_set_col_yscroll(layer, 0,
                            ((deniam_textram[regs.scrolly_reg] & 0xff) - regs.scrolly_offs) & 0xff);
}

// --- Sprites -------------------------------------------------------------------------------------

// Which layers hide a sprite, by bits 6-7 of its fifth word: all, all but the background, the
// text alone, none.
constexpr u8 sprite_masks[4] = {15, 14, 12, 8};
constexpr u32 sprite_priority = 8;
constexpr u32 row_bytes = 512;

struct SpriteRow {
    int x;
    int y;
    u32 pen_base;
    u32 mask;
};

// A row runs from one mark of 0xf to the next: a nibble at a time, the high one first, or
// backwards from the same byte when the sprite is flipped.
void draw_sprite_row(Bitmap* bitmap, const Rectangle& clip, std::span<const u8> rom, u32 start,
                     bool flip, SpriteRow row) {
    int marks = 0;
    int x = row.x;
    for (u32 n = 0; n < 2 * row_bytes; ++n) {
        const u32 byte = flip ? start - n / 2 : start + n / 2;
        const u8 data = wrapped(rom, byte);
        const bool low = flip ? n % 2 == 0 : n % 2 == 1;
        const u32 pixel = low ? data & 15u : data >> 4u;
        if (pixel == 15) {
            if (++marks == 2) return;
            continue;
        }
        const int at = x++;
        if (pixel == 0 || !clip.contains(at, row.y)) continue;
        const u32 below = priority_map->get_pixel(at, row.y);
        if ((row.mask & below) == 0)
            bitmap->put_pixel(at, row.y, Machine->pens[row.pen_base + pixel]);
        priority_map->put_pixel(at, row.y, sprite_priority);
    }
}

// Eight words: the rows, x, the step and flip, and the source address with colour and priority.
void draw_sprite(Bitmap* bitmap, const Rectangle& clip, std::span<const u16, 8> entry,
                 std::span<const u8> rom) {
    const int first = (entry[0] & 0xff) + 1;
    const int last = entry[0] >> 8;
    int x = (entry[1] & 0x1ff) + 127;
    if (x > 511) x = (entry[1] & 0x1ff) - 385;
    const u32 step = entry[2] & 0x7f;
    const bool flip = bit(entry[2], 8);
    u32 source = entry[3] + (entry[4] & 0x1f00u) * 256;
    const SpriteRow row{flip ? x + 1 : x, 0, ((entry[4] & 0x3fu) + 64) * 16,
                        sprite_masks[entry[4] >> 6 & 3]};
    for (int y = first; y <= last; ++y) {
        source += step;
        draw_sprite_row(bitmap, clip, rom, 2 * source, flip, {row.x, y, row.pen_base, row.mask});
    }
}

// From the end of the sprite RAM to the start, so that the earlier entries lie on top.
void deniam_draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    if (rom.empty()) return;
    walk_sprites<8>(std::span<const u16>(spriteram16, spriteram_size / 2),
                    [&](std::span<const u16, 8> entry) { draw_sprite(bitmap, clip, entry, rom); },
                    {.backwards = true});
}

void video_update_deniam(Bitmap* bitmap, const Rectangle* clip) {
    if (!display_enabled()) return;
    set_layer(deniam_bg_tilemap, layer_pages[background], wiring.bg);
    set_layer(deniam_fg_tilemap, layer_pages[foreground], wiring.fg);
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, deniam_bg_tilemap, 0, 1);
    tilemap_render(bitmap, clip, deniam_fg_tilemap, 0, 2);
    tilemap_render(bitmap, clip, deniam_tx_tilemap, 0, 4);
    deniam_draw_sprites(bitmap, *clip);
}

// Five bits a gun, the lowest of each in the top nibble.
void deniam_palette_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 c = paletteram16[offset];
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    palette_set_color(offset, gun((c << 1 & 0x1e) | (c >> 12 & 1)),
                      gun((c >> 3 & 0x1e) | (c >> 13 & 1)), gun((c >> 7 & 0x1e) | (c >> 14 & 1)));
}

// --- The board -----------------------------------------------------------------------------------

// Bit 0 counts coins, bit 5 turns the display on.
void deniam_coinctrl_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.coinctrl, data, mem_mask);
    coin_counter_update(0, bit(board.coinctrl, 0));
}

u16 deniam_coinctrl_r(u32, u16) { return board.coinctrl; }

constexpr SoundCommand deniam_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void deniam_sound_command_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) command_w<deniam_command>(offset, u8(data >> 8));
}

void deniam_sound_oki_bank_w(u32, u8 data) { OKIM6295_set_rom_bank(0, bit(data, 6) * 0x40000u); }

void deniam16c_oki_rom_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) OKIM6295_set_rom_bank(0, (data & 1u) * 0x40000);
}

void deniam16c_YM3812_control_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) YM3812_write(0, 0, u8(data >> 8));
}

void deniam16c_YM3812_write_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) YM3812_write(0, 1, u8(data >> 8));
}

// On the first board the chip interrupts the Z80; on the second nothing listens.
void deniam_irqhandler(int state) {
    if (cpu_count > sound_cpu) cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

void machine_init_deniam() { OKIM6295_set_rom_bank(0, 0); }

// clang-format off
constexpr MapRow<u16> video_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x400000, 0x40ffff, HANDLER_RAM, {deniam_videoram_w, &deniam_videoram}},
    {0x410000, 0x410fff, HANDLER_RAM, {deniam_textram_w, &deniam_textram}},
    {0x440000, 0x4407ff, {},          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x840000, 0x840fff, {},          {deniam_palette_w, &paletteram16}},
};

constexpr MapRow<u16> control_map[] = {
    {0xc40002, 0xc40003, deniam_coinctrl_r, deniam_coinctrl_w},
    {0xc40004, 0xc40005, {},                HANDLER_NOP},
    {0xc44000, 0xc44001, in_port_0_word_r,  {}},
    {0xc44002, 0xc44003, in_port_1_word_r,  {}},
    {0xc44004, 0xc44005, in_port_2_word_r,  {}},
    {0xc44006, 0xc44007, HANDLER_NOP,       {}},
    {0xc4400a, 0xc4400b, in_port_3_word_r,  {}},
    {0xff0000, 0xffffff, HANDLER_RAM,       HANDLER_RAM},
};

constexpr MapRow<u16> deniam16b_sound[] = {
    {0xc40000, 0xc40001, {}, deniam_sound_command_w},
};

constexpr MapRow<u16> deniam16c_sound[] = {
    {0xc40000, 0xc40001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xc40006, 0xc40007, {},                      deniam16c_oki_rom_bank_w},
    {0xc40008, 0xc40009, {},                      deniam16c_YM3812_control_w},
    {0xc4000a, 0xc4000b, {},                      deniam16c_YM3812_write_w},
};

constexpr auto deniam16b_map = join_maps(video_map, deniam16b_sound, control_map);
constexpr auto deniam16c_map = join_maps(video_map, deniam16c_sound, control_map);

constexpr MapRow<u8> deniam_sound_map[] = {
    {0x0000, 0xf7ff, HANDLER_ROM, HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> deniam_sound_io[] = {
    {0x01, 0x01, numbered_latch_r<1>, {}},
    {0x02, 0x02, {},                  YM3812_select_0_w},
    {0x03, 0x03, {},                  YM3812_data_0_w},
    {0x05, 0x05, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x07, 0x07, {},                  deniam_sound_oki_bank_w},
};
// clang-format on

constexpr GraphicsLayout deniam_charlayout = planar_layout(8, 3, TopPlane::last);

constexpr GraphicsDecodeEntry deniam_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &deniam_charlayout, 0, 128},
};

constexpr YM3812Interface deniam_ym3812{
    .num = 1, .baseclock = 3'125'000, .mixing_level = {30}, .irq_handler = {deniam_irqhandler}};

constexpr OKIM6295Interface deniam_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_deniam(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "", CPU_M68000, 12'500'000)->memory(map).vblank_irq(gen_irq4_hold);
    md.machine_reset_fn = machine_init_deniam;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {192, 511, 0, 223});
    md.gfx_decode_list = deniam_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_deniam, video_update_deniam);
    mdesc_add_sound(md, "", deniam_ym3812);
    mdesc_add_sound(md, "", deniam_okim6295);
}

void construct_deniam16b(MachineDescription& md) {
    construct_deniam(md, deniam16b_map);
    mdesc_add_cpu(md, "sound", CPU_Z80, 6'250'000)->memory(deniam_sound_map).ports(deniam_sound_io);
}

void construct_deniam16c(MachineDescription& md) { construct_deniam(md, deniam16c_map); }

// The registers are the same words for both games; the scrolls' offsets differ.
void init_deniam(int bg_x, int bg_y, int fg_x, int fg_y) {
    wiring.bg = {.scrollx_reg = 0x52,
                 .scrolly_reg = 0x54,
                 .page_reg = 0x56,
                 .scrollx_offs = bg_x,
                 .scrolly_offs = bg_y};
    wiring.fg = {.scrollx_reg = 0x51,
                 .scrolly_reg = 0x53,
                 .page_reg = 0x55,
                 .scrollx_offs = fg_x,
                 .scrolly_offs = fg_y};
}

void init_logicpro() { init_deniam(13, 0, 9, 0); }
void init_karianx() { init_deniam(269, 128, 265, 128); }

// --- Inputs --------------------------------------------------------------------------------------

constexpr auto deniam_player(int player) {
    return port(buttons(player, {0x01, 0x02, 0x04}), active_low(0x08, IPT_UNKNOWN),
                joystick_4way(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}));
}

constexpr auto deniam_controls =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
              active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
              active_low(0x20, IPT_START2), active_low(0xc0, IPT_UNKNOWN)),
         deniam_player(1), deniam_player(2));

// clang-format off
constexpr auto coinage = dip(0x07, "Coinage",
    {{0x02, "3 Coins/1 Credit"}, {0x01, "2 Coins/1 Credit"}, {0x04, "3 Coins/2 Credits"},
     {0x07, "1 Coin/1 Credit", is_default}, {0x06, "2 Coins/3 Credits"},
     {0x03, "1 Coin/2 Credits"}, {0x05, "1 Coin/3 Credits"}, {0x00, "Free Play"}});

constexpr auto logicpro_ports = join(deniam_controls,
    port(coinage,
         dip(0x18, "Play Time", {{0x08, "Slow"}, {0x18, "Normal", is_default}, {0x10, "Fast"},
                                 {0x00, "Fastest"}}),
         dip(0x60, "Difficulty", {{0x20, "Easy"}, {0x60, "Normal", is_default}, {0x40, "Hard"},
                                  {0x00, "Hardest"}}),
         on_when_high(0x80, "Demo Sounds", is_default)));

constexpr auto karianx_ports = join(deniam_controls,
    port(coinage,
         dip(0x18, "Difficulty", {{0x08, "Very Easy"}, {0x10, "Easy"},
                                  {0x18, "Normal", is_default}, {0x00, "Hard"}}),
         on_when_high(0x20, "Demo Music", is_default),
         on_when_low(0x40, "Unused"), on_when_low(0x80, "Unused")));

// The file names are not known. The 68000's program is one file, as the CPU reads it.
constexpr auto deniam_main_roms = join(
    unnamed_image(REGION_TYPE_CPU1, 0x100000),
    unnamed_image(REGION_TYPE_GFX1, 0x180000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x400000),
    unnamed_image(REGION_TYPE_SOUND1, 0x100000));

constexpr auto deniam16b_roms = join(deniam_main_roms, unnamed_image(REGION_TYPE_CPU2, 0x10000));

constexpr GameRecord games[] = {
    {"logicpro", "", "1996", "Logic Pro", "Deniam",
     construct_deniam16b, logicpro_ports, deniam16b_roms, ORIENT_ROT0, init_logicpro},
    {"karianx", "", "1996", "Karian Cross", "Deniam",
     construct_deniam16b, karianx_ports, deniam16b_roms, ORIENT_ROT0, init_karianx},
    {"logicpr2", "", "1997", "Logic Pro 2 (Japan)", "Deniam",
     construct_deniam16c, logicpro_ports, deniam_main_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND,
     init_logicpro},
};
// clang-format on

}  // namespace

extern const GameTable deniam_games{games};

}  // namespace vesk
