// Gaelco's Splash! board: a 68000 that paints a bitmap of 512 x 256 pixels word by word, behind a
// layer of 16x16 tiles, 256 sprites and a layer of 8x8 tiles in front; and a Z80 with a YM3812
// and an MSM5205 that it feeds a byte, two samples, at a time.
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "drivers/gaelco/gaelco_board.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct {
    u8 adpcm_data = 0;  // the samples waiting for the MSM5205, the high nibble first
} board;

MappedRam<u16> splash_vram;  // layer 0, then layer 1
MappedRam<u16> splash_vregs;
MappedRam<u16> splash_spriteram;
MappedRam<u16> splash_pixelram;

Bitmap* splash_bitmap = nullptr;  // the painted pixels, as pens
Tilemap* layers[2];

constexpr u32 layer_0_tiles = 64 * 32;
constexpr u32 bitmap_pens = 0x300;  // where the painted pixels' colours begin

void machine_start_splash() { start_state("splash", board, board.adpcm_data); }

// --- Video --------------------------------------------------------------------------------------

void layer_0_tile(u32 index) {
    const u16 word = splash_vram[index];
    tile_info_set(0, (word & 0xfffu) | 0x2000, word >> 12);
}

void layer_1_tile(u32 index) {
    const u16 word = splash_vram[layer_0_tiles + index];
    tile_info_set(1, (bits(word, 2, 10)) | 0xc00, word >> 12,
                  tile_flips(bit(word, 1), bit(word, 0)));
}

void splash_vram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = splash_vram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(layers[(offset >> 11) & 1], offset & 0x7ff);
}

// Word n of the pixel RAM is the pixel of row n / 512, nine columns to the left of n % 512.
void plot_pixel(u32 offset) {
    const int x = int(offset & 0x1ff) - 9;
    const int y = int(offset >> 9 & 0xff);
    if (x < 0) return;
    splash_bitmap->put_pixel(x, y, Machine->pens[bitmap_pens + (splash_pixelram[offset] & 0xff)]);
}

void splash_pixelram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(splash_pixelram[offset], data, mem_mask);
    plot_pixel(offset);
}

// The bitmap is made from the pixel RAM at the start, and again after a state loads.
void repaint_bitmap() {
    for (u32 offset = 0; offset < splash_pixelram.count(); ++offset) plot_pixel(offset);
}

bool splash_vstart() {
    layers[0] = tilemap_new(layer_0_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    layers[1] = tilemap_new(layer_1_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    splash_bitmap = tracked_bitmap_create(512, 256);
    if (!layers[0] || !layers[1] || !splash_bitmap) return false;
    for (Tilemap* layer : layers) tilemap_set_clear_pen(layer, 0);
    tilemap_set_row_xscroll(layers[0], 0, 4);
    ss_register_postload_func(repaint_bitmap);
    repaint_bitmap();
    return true;
}

// Sprite n: its code, y and x in words 4n to 4n + 3, and its colour and x's ninth bit further up.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 256; ++n) {
        const u16 attr = splash_spriteram[4 * n + 3];
        const u16 high = splash_spriteram[0x400 + 4 * n];
        const u32 code = (splash_spriteram[4 * n] & 0xffu) | (attr & 0x0fu) << 8;
        const int x = int((splash_spriteram[4 * n + 2] & 0xffu) | u32(bit(high, 15)) << 8) - 8;
        const int y = int((240 - (splash_spriteram[4 * n + 1] & 0xffu)) & 0xff);
        drawgfx(bitmap, Machine->gfx[1], code, 16 + bits(high, 8, 4), bit(attr, 6), bit(attr, 7), x,
                y, clip, DRAW_PEN, 0);
    }
}

void splash_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_col_yscroll(layers[0], 0, splash_vregs[0]);
    tilemap_set_col_yscroll(layers[1], 0, splash_vregs[1]);
    copybitmap(bitmap, splash_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    tilemap_render(bitmap, clip, layers[1]);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, layers[0]);
}

// --- The 68000's side ---------------------------------------------------------------------------

constexpr SoundCommand splash_command{.cpu = sound_cpu};

// The coin words from 0x84000a: bit 2 of their high byte locks a slot out, bit 0 counts.
constexpr auto& splash_coin_w = gaelco_coin_w<CoinWiring{
    .high_byte = true, .lock_bit = 2, .locked_when_set = true, .count_bit = 0}>;

// clang-format off
constexpr MapRow<u16> splash_map[] = {
    {0x000000, 0x3fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x800000, 0x83ffff, HANDLER_RAM,      {splash_pixelram_w, &splash_pixelram}},
    {0x840000, 0x840001, in_port_0_word_r, {}},
    {0x840002, 0x840003, in_port_1_word_r, {}},
    {0x840004, 0x840005, in_port_2_word_r, {}},
    {0x840006, 0x840007, in_port_3_word_r, {}},
    {0x84000e, 0x84000f, {},               lsb_w<command_w<splash_command>>},
    {0x84000a, 0x84003b, {},               splash_coin_w},
    {0x880000, 0x8817ff, HANDLER_RAM,      {splash_vram_w, &splash_vram}},
    {0x881800, 0x881803, HANDLER_RAM,      {HANDLER_RAM, &splash_vregs}},
    {0x881804, 0x881fff, HANDLER_RAM,      HANDLER_RAM},
    {0x8c0000, 0x8c0fff, HANDLER_RAM,      {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x900000, 0x900fff, HANDLER_RAM,      {HANDLER_RAM, &splash_spriteram}},
    {0xffc000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};
// clang-format on

// --- The Z80's side -----------------------------------------------------------------------------

void splash_adpcm_data_w(u32, u8 data) { board.adpcm_data = data; }

// At each of the MSM5205's clocks: the high nibble plays, and the low one moves up to follow it. A
// byte that is not renewed plays silence after its two samples.
void splash_msm5205_int(int chip) {
    MSM5205_nibble_w(chip, board.adpcm_data >> 4);
    board.adpcm_data = u8(board.adpcm_data << 4);
}

// clang-format off
constexpr MapRow<u8> splash_sound_map[] = {
    {0x0000, 0xd7ff, HANDLER_ROM,       HANDLER_ROM},
    {0xd800, 0xd800, {},                splash_adpcm_data_w},
    {0xe800, 0xe800, sound_latch_r,     {}},
    {0xf000, 0xf000, YM3812_status_0_r, YM3812_select_0_w},
    {0xf001, 0xf001, {},                YM3812_data_0_w},
    {0xf800, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry splash_graphics[] = {
    {REGION_TYPE_GFX1, 0, &gaelco_tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &gaelco_sprite_layout, 0, 128},
};

constexpr YM3812Interface splash_ym3812{.num = 1, .baseclock = 3'000'000, .mixing_level = {40}};

constexpr MSM5205Interface splash_msm5205{.num = 1,
                                          .baseclock = 384'000,
                                          .vclk_callback = {splash_msm5205_int},
                                          .select = {MSM5205_SELECT_48_4BIT},
                                          .mixing_level = {80}};

void construct_splash(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(splash_map).vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'750'000)
        ->memory(splash_sound_map)
        .vblank_irq(gen_nmi_pulse, 64);
    md.machine_start_fn = machine_start_splash;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 512, {16, 391, 16, 255});
    md.gfx_decode_list = splash_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, splash_vstart, splash_vupdate);
    mdesc_add_sound(md, "", splash_ym3812);
    mdesc_add_sound(md, "", splash_msm5205);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// Where the switches and the controls lie in the four ports is not known: two banks of switches,
// then the players' controls in the order of their descriptions, then the coins.
constexpr auto player(int n, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(n, {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)}),
        buttons(n, {at(0x10), at(0x20)}), active_low(at(0x80), n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto splash_ports =
    join(port(unknown_switches<0x00ff>()), port(unknown_switches<0x00ff>()),
         port(player(1, 0), player(2, 8)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_SERVICE1)));

constexpr auto splash_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x400000), rom_interleaved(0, 0x200000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0xd800),
                 rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE)));

constexpr GameRecord games[] = {
    {"splash", "", "1992", "Splash!", "Gaelco", construct_splash, splash_ports, splash_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable splash_games{games};

}  // namespace vesk
