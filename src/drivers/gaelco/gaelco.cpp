// Gaelco's Big Karnak board and its successors: a 68000 with two layers of 32 x 32 tiles of 16x16
// pixels, each tile in one of four priorities, and sprites of 8x8 or 16x16 pixels in four priority
// groups that stand between them. Big Karnak has a 6809 with a YM3812 and an OKI M6295; the later
// boards drive the OKI M6295 themselves, with a bank of samples copied into its top quarter.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sample_banks.h"
#include "drivers/gaelco/gaelco_board.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct {
    u8 oki_bank = 0;
    // Which bank Maniac Square's sample window holds, -1 while it holds what the ROMs put there:
    // the window is the sound region's own memory, which no state holds.
    i8 window_bank = -1;
} board;

MappedRam<u16> gaelco_vram;  // layer 0, then layer 1: two words a tile
MappedRam<u16> gaelco_vregs;
MappedRam<u16> gaelco_spriteram;

Tilemap* layers[2];

// The entries of each priority group, and of the colours 56 to 63, in the order of sprite RAM.
constexpr int sprite_groups = 5;
constexpr int top_group = 4;
struct SpriteList {
    std::array<u16, 512> entries{};
    u32 count = 0;
};
std::array<SpriteList, sprite_groups> gaelco_sprite_lists;

void machine_start_gaelco() { start_state("gaelco", board, board.oki_bank, board.window_bank); }

// --- Video --------------------------------------------------------------------------------------

template <int Layer>
void gaelco_tile_info(u32 index) {
    const u16 w0 = gaelco_vram[0x800 * Layer + 2 * index];
    const u16 w1 = gaelco_vram[0x800 * Layer + 2 * index + 1];
    tile_info_set(1, (w0 >> 2) | 0x4000u, w1 & 0x3fu, tile_flips(bit(w0, 0), bit(w0, 1)));
    tile_info.priority = bits(w1, 6, 2);
}

void gaelco_vram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = gaelco_vram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(layers[(offset >> 11) & 1], (offset >> 1) & 0x3ff);
}

bool make_layers(u32 type) {
    layers[0] = tilemap_new(gaelco_tile_info<0>, tilemap_map_rows, type, 16, 16, 32, 32);
    layers[1] = tilemap_new(gaelco_tile_info<1>, tilemap_map_rows, type, 16, 16, 32, 32);
    return layers[0] && layers[1];
}

// The front half shows pens 1 to 7, the back half pens 8 to 15.
bool bigkarnk_vstart() {
    if (!make_layers(TILEMAP_TYPE_SPLIT)) return false;
    for (Tilemap* layer : layers) tilemap_set_split_masks(layer, 0, 0xff01, 0x00ff);
    return true;
}

bool maniacsq_vstart() {
    if (!make_layers(TILEMAP_TYPE_PEN)) return false;
    for (Tilemap* layer : layers) tilemap_set_clear_pen(layer, 0);
    return true;
}

// Entries of four words from word 3 on: y, size, group and flips; unused; x and colour; code.
constexpr u32 first_entry = 3;
constexpr u32 entry_end = 2047;

void sort_sprites() {
    for (SpriteList& list : gaelco_sprite_lists) list.count = 0;
    const auto append = [](SpriteList& list, u32 entry) {
        if (list.count < list.entries.size()) list.entries[list.count++] = u16(entry);
    };
    for (u32 entry = first_entry; entry < entry_end; entry += 4) {
        if (bits(gaelco_spriteram[entry + 2], 9, 6) > 55)
            append(gaelco_sprite_lists[top_group], entry);
        append(gaelco_sprite_lists[bits(gaelco_spriteram[entry], 12, 2)], entry);
    }
}

// A 16x16 sprite is four 8x8 tiles: the right column two codes on, the lower row one.
void gaelco_draw_sprites(Bitmap* bitmap, const Rectangle* clip, int group) {
    const SpriteList& list = gaelco_sprite_lists[size_t(group)];
    for (u32 i = 0; i < list.count; ++i) {
        const u32 entry = list.entries[i];
        const u16 w0 = gaelco_spriteram[entry];
        const u16 w2 = gaelco_spriteram[entry + 2];
        const u16 w3 = gaelco_spriteram[entry + 3];
        const int size = bit(w0, 11) ? 1 : 2;
        const bool flip_x = bit(w0, 14);
        const bool flip_y = bit(w0, 15);
        const int x = int(bits(w2, 0, 9)) - 15;
        const int y = int((240 - (w0 & 0xffu)) & 0xff);
        const u32 base = size == 1 ? w3 : w3 & ~3u;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const int k = flip_x ? size - 1 - column : column;
                const int j = flip_y ? size - 1 - row : row;
                drawgfx(bitmap, Machine->gfx[0], base + 2 * u32(k) + u32(j), bits(w2, 9, 6), flip_x,
                        flip_y, x + 8 * column, y + 8 * row, clip, DRAW_PEN, 0);
            }
        }
    }
}

void set_up_frame(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_col_yscroll(layers[0], 0, gaelco_vregs[0] & 0x1ff);
    tilemap_set_row_xscroll(layers[0], 0, (gaelco_vregs[1] + 4) & 0x1ff);
    tilemap_set_col_yscroll(layers[1], 0, gaelco_vregs[2] & 0x1ff);
    tilemap_set_row_xscroll(layers[1], 0, gaelco_vregs[3] & 0x1ff);
    sort_sprites();
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

void maniacsq_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    set_up_frame(bitmap, clip);
    for (u32 priority = 4; priority-- > 0;) {
        tilemap_render(bitmap, clip, layers[1], priority);
        tilemap_render(bitmap, clip, layers[0], priority);
        gaelco_draw_sprites(bitmap, clip, int(priority));
    }
}

// The sprites of the last eight colours are drawn once more, over everything.
void bigkarnk_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    set_up_frame(bitmap, clip);
    for (u32 priority = 4; priority-- > 0;) {
        tilemap_render(bitmap, clip, layers[1], TILEMAP_BACK | priority);
        tilemap_render(bitmap, clip, layers[0], TILEMAP_BACK | priority);
        gaelco_draw_sprites(bitmap, clip, int(priority));
        tilemap_render(bitmap, clip, layers[1], TILEMAP_FRONT | priority);
        tilemap_render(bitmap, clip, layers[0], TILEMAP_FRONT | priority);
    }
    gaelco_draw_sprites(bitmap, clip, top_group);
}

// --- Big Karnak's board -------------------------------------------------------------------------

constexpr SoundCommand bigkarnk_command{.cpu = sound_cpu, .line = 1};

// The coin words from 0x70000a: bit 0 of their low byte locks a slot out while clear, and
// counts.
constexpr auto& bigkarnk_coin_w = gaelco_coin_w<CoinWiring{
    .high_byte = false, .lock_bit = 0, .locked_when_set = false, .count_bit = 0}>;

// clang-format off
constexpr MapRow<u16> bigkarnk_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x101fff, HANDLER_RAM,      {gaelco_vram_w, &gaelco_vram}},
    {0x102000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x108000, 0x108007, {},               {HANDLER_RAM, &gaelco_vregs}},
    {0x200000, 0x2007ff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x440000, 0x440fff, HANDLER_RAM,      {HANDLER_RAM, &gaelco_spriteram}},
    {0x700000, 0x700001, in_port_0_word_r, {}},
    {0x700002, 0x700003, in_port_1_word_r, {}},
    {0x700004, 0x700005, in_port_2_word_r, {}},
    {0x700006, 0x700007, in_port_3_word_r, {}},
    {0x700008, 0x700009, in_port_4_word_r, {}},
    {0x70000e, 0x70000f, {},               lsb_w<command_w<bigkarnk_command>>},
    {0x70000a, 0x70003b, {},               bigkarnk_coin_w},
    {0xff8000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> bigkarnk_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0801, OKIM6295_status_0_r, {}},
    {0x0800, 0x0800, {},                  OKIM6295_data_0_w},
    {0x0a00, 0x0a00, YM3812_status_0_r,   YM3812_select_0_w},
    {0x0a01, 0x0a01, {},                  YM3812_data_0_w},
    {0x0b00, 0x0b00, sound_latch_r,       {}},
    {0x0c00, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

// --- The later boards: the samples' top quarter is a copy of one of sixteen banks ---------------

constexpr u32 oki_window = 0x30000;
constexpr u32 oki_banks = 0x40000;
constexpr u32 oki_bank_size = 0x10000;

BankedWindow oki_window_copy;

void refill_oki_window() { oki_window_copy.fill(board.window_bank); }

void gaelco_oki_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board.oki_bank = data & 0x0f;
    if (oki_window_copy.fill(board.oki_bank)) board.window_bank = i8(board.oki_bank);
}

void machine_start_maniacsq() {
    machine_start_gaelco();
    oki_window_copy.start(REGION_TYPE_SOUND1, oki_banks, oki_window, oki_bank_size);
    ss_register_postload_func(refill_oki_window);
}

// clang-format off
constexpr MapRow<u16> maniacsq_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x101fff, HANDLER_RAM,      {gaelco_vram_w, &gaelco_vram}},
    {0x108000, 0x108007, {},               {HANDLER_RAM, &gaelco_vregs}},
    {0x200000, 0x2007ff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x440000, 0x440fff, HANDLER_RAM,      {HANDLER_RAM, &gaelco_spriteram}},
    {0x700000, 0x700001, in_port_0_word_r, {}},
    {0x700002, 0x700003, in_port_1_word_r, {}},
    {0x700004, 0x700005, in_port_2_word_r, {}},
    {0x700006, 0x700007, in_port_3_word_r, {}},
    {0x70000c, 0x70000d, {},               gaelco_oki_bank_w},
    {0x70000e, 0x70000f, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xff0000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry gaelco_graphics[] = {
    {REGION_TYPE_GFX1, 0, &gaelco_tile_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &gaelco_sprite_layout, 0, 64},
};

constexpr YM3812Interface bigkarnk_ym3812{.num = 1, .baseclock = 3'580'000, .mixing_level = {60}};
constexpr OKIM6295Interface gaelco_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_video(MachineDescription& md) {
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 512, {0, 319, 16, 255});
    md.gfx_decode_list = gaelco_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_add_sound(md, "", gaelco_okim6295);
}

void construct_bigkarnk(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(bigkarnk_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 2'216'750)->memory(bigkarnk_sound_map);
    md.machine_start_fn = machine_start_gaelco;
    construct_video(md);
    md.slices_per_frame = 10;
    mdesc_set_video(md, bigkarnk_vstart, bigkarnk_vupdate);
    mdesc_add_sound(md, "", bigkarnk_ym3812);
}

void construct_maniacsq(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(maniacsq_map)
        .vblank_irq(gen_irq6_hold);
    md.machine_start_fn = machine_start_maniacsq;
    construct_video(md);
    mdesc_set_video(md, maniacsq_vstart, maniacsq_vupdate);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// Where the switches and the controls lie in the ports is not known: two banks of switches, then
// the players' controls in the order of their descriptions, then the coins.
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto switch_banks =
    join(port(unknown_switches<0x00ff>()), port(unknown_switches<0x00ff>()));
constexpr auto coins = join(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
                            active_low(0x0004, IPT_SERVICE1));

constexpr auto bigkarnk_ports = join(switch_banks, player(1), player(2), port(coins));

// The later boards have a port fewer: the coins share the second player's.
constexpr auto maniacsq_ports =
    join(switch_banks, player(1),
         port(joystick_8way(2, {.up = 0x0001, .down = 0x0002, .left = 0x0004, .right = 0x0008}),
              buttons(2, {0x0010, 0x0020}), active_low(0x0080, IPT_START2),
              active_low(0x0100, IPT_COIN1), active_low(0x0200, IPT_COIN2),
              active_low(0x0400, IPT_SERVICE1)));

constexpr auto tiles =
    rom_region_series(REGION_TYPE_GFX1, 0x400000, {"", "", "", ""}, REGIONFLAG_DISPOSE);

constexpr auto bigkarnk_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x10000), tiles,
                 rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// The samples' ROM lies above the chip's space, whose lower three quarters show its start.
constexpr auto maniacsq_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}),
                 tiles, rom_region(REGION_TYPE_SOUND1, oki_banks + 16 * oki_bank_size),
                 rom_load("", oki_banks, 16 * oki_bank_size),
                 rom_copy(REGION_TYPE_SOUND1, oki_banks, 0, oki_banks)));

// clang-format off
constexpr GameRecord games[] = {
    {"bigkarnk", "", "1991", "Big Karnak", "Gaelco",
     construct_bigkarnk, bigkarnk_ports, bigkarnk_roms, ORIENT_ROT0},
    {"biomtoy", "", "1995", "Biomechanical Toy (unprotected)", "Gaelco",
     construct_maniacsq, maniacsq_ports, maniacsq_roms, ORIENT_ROT0},
    {"maniacsq", "", "1996", "Maniac Square (prototype)", "Gaelco",
     construct_maniacsq, maniacsq_ports, maniacsq_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable gaelco_games{games};

}  // namespace vesk
