// The 68000 board of D-Con and SD Gundam Psycho Salamander no Kyoui, with the Seibu sound board
// and its Z80 as the second CPU: a background, a middle layer whose tiles come in two banks and a
// foreground, all of 16x16 tiles, a 64x32 text layer of 8x8 tiles, and 256 sprites of up to 8x8
// tiles in four ranks among the layers.
#include "cpu/m68000/m68000.h"
#include "drivers/common/sprites.h"
#include "drivers/seibu/seibu_sound.h"
#include "drivers/seibu/seibu_tiles.h"

namespace vesk {
namespace {

// Tile, scroll, palette and sprite RAM filled by the 68000 become a picture in draw_layers, which
// sets scrolls and layer switches and then draws the layers and the sprite ranks in turn. One tile
// callback serves all four layers, and the video struct holds the control word and the middle
// layer's bank between writes and pictures. Both games share map, inputs, ROM layout and
// construct_board; they part over the FM chip, the visible lines, the scroll offset and what a
// bank change does to tiles already made.
MappedRam<u16> dcon_back_ram;
MappedRam<u16> dcon_mid_ram;
MappedRam<u16> dcon_fore_ram;
MappedRam<u16> dcon_text_ram;
// Six of its eight words are used, as X and Y pairs for the background, the middle layer and the
// foreground, in that order.
MappedRam<u16> dcon_scroll_ram;
MappedRam<u16> sprite_ram;

Tilemap* back_layer = nullptr;
Tilemap* mid_layer = nullptr;
Tilemap* fore_layer = nullptr;
Tilemap* text_layer = nullptr;

struct {
    // Bits 0, 1 and 2 switch off the background, the middle layer and the foreground when set. The
    // 68000 can read the word back.
    u16 dcon_control = 0;
    u32 dcon_gfx_bank = 0;       // the middle layer's tile offset, 0 or 0x1000
    u32 sdgndmps_last_bank = 0;  // SD Gundam: the bank its last picture was drawn with
} video;

// A tile callback is given only an index, so the RAM, the graphics set and the banking are fixed
// as template arguments, one instance for each layer. With the bank at 0x1000, the word 0x3045 in
// the middle layer is tile 0x1045 in colour 3; in the other layers it is tile 0x045.
template <MappedRam<u16>& Ram, int Set, bool Banked = false>
void layer_tile(u32 index) {
    const u16 word = Ram[index];
    tile_info_set(Set, (word & 0xfffu) | (Banked ? video.dcon_gfx_bank : 0), word >> 12);
}

// Only the bank is stored and no tile is marked for redrawing; what happens to the tiles on screen
// is left to each game's update function.
void dcon_gfxbank_w(u32, u16 data, u16) { video.dcon_gfx_bank = bit(data, 0) ? 0x1000 : 0; }

u16 dcon_control_r(u32, u16) { return video.dcon_control; }

void dcon_control_w(u32, u16 data, u16 mem_mask) {
    // Set bits in mem_mask are bits not being written. The switches lie in the low byte, so a
    // write that doesn't cover all of it is ignored.
    if (mem_mask & 0x00ff) return;
    video.dcon_control = data;
}

// The masks hold both banks to 0 or 0x1000, since layer_tile ORs the bank straight into the tile
// number. The middle layer is marked by hand because its tiles may date from before the load:
// D-Con's update never compares banks, and SD Gundam's would see no change if the two loaded
// values were equal.
void dcon_after_load() {
    video.dcon_gfx_bank &= 0x1000;
    video.sdgndmps_last_bank &= 0x1000;
    tilemap_dirty_all(mid_layer);
}

bool dcon_video_start() {
    start_state("dcon", video, video.dcon_control, video.dcon_gfx_bank, video.sdgndmps_last_bank);
    ss_register_postload_func(dcon_after_load);
    // The background is the bottom layer and opaque, so it gets no clear pen below; the other
    // three show what lies behind them through pen 15.
    back_layer = tilemap_new(layer_tile<dcon_back_ram, 1>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE,
                             16, 16, 32, 32);
    fore_layer = tilemap_new(layer_tile<dcon_fore_ram, 2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16,
                             16, 32, 32);
    mid_layer = tilemap_new(layer_tile<dcon_mid_ram, 3, true>, tilemap_map_rows, TILEMAP_TYPE_PEN,
                            16, 16, 32, 32);
    // 64x32 cells need 2048 words, which is why the text RAM is twice the size of each of the
    // others.
    text_layer =
        tilemap_new(layer_tile<dcon_text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!back_layer || !fore_layer || !mid_layer || !text_layer) return false;
    for (Tilemap* layer : {fore_layer, mid_layer, text_layer}) tilemap_set_clear_pen(layer, 15);
    return true;
}

// Nine bits of position, with bit 15 for a place left of or above the screen.
int position(u16 word) { return (word & 0x1ff) - (bit(word, 15) ? 0x200 : 0); }

// Last to first, so that the first entry is on top; the tiles run down each column in turn.
void dcon_draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 rank) {
    const GraphicsElement* gfx = Machine->gfx[4];
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        // Bit 15 of the first word shows the sprite, and the top two bits of the
                        // second give its rank. Each call walks the whole list and draws one rank.
                        if (!bit(sprite[0], 15) || sprite[1] >> 14 != rank) return;
                        const bool flip_x = bit(sprite[0], 14);
                        // Sizes are stored less one: 0x8480 is a visible sprite of two columns and
                        // two rows.
                        const int columns = int(bits(sprite[0], 10, 3)) + 1,
                                  rows = int(bits(sprite[0], 7, 3)) + 1;
                        // A word of 0x81f0 gives 0x1f0 - 0x200 = -16, one tile off the left or top
                        // edge.
                        const int x = position(sprite[2]), y = position(sprite[3]);
                        u32 code = sprite[1] & 0x3fffu;
                        for (int j = 0; j < columns; ++j) {
                            // A flip has to mirror the places of the columns as well as the pixels
                            // in each tile. With two columns the first goes to x + 16 and the
                            // second to x, while the codes are still taken in the same order.
                            const int tx = x + 16 * (flip_x ? columns - 1 - j : j);
                            for (int k = 0; k < rows; ++k) {
                                // The code runs on through the loops, so a 2x2 sprite from tile n
                                // has n and n + 1 in its first column and n + 2 and n + 3 in its
                                // second.
                                drawgfx(bitmap, gfx, code++, sprite[0] & 0x3fu, flip_x, false, tx,
                                        y + 16 * k, clip, DRAW_PEN, 15);
                            }
                        }
                    },
                    {.backwards = true});
}

// SD Gundam's layers stand 128 pixels further right in their scroll registers.
template <int XOffset>
void draw_layers(Bitmap* bitmap, const Rectangle* clip) {
    // The offset is a template argument, 0 for D-Con and 128 for SD Gundam. The text layer has no
    // scroll registers but needs the same shift to stay in line with the others.
    seibu_scroll(back_layer, dcon_scroll_ram[0] + XOffset, dcon_scroll_ram[1]);
    seibu_scroll(mid_layer, dcon_scroll_ram[2] + XOffset, dcon_scroll_ram[3]);
    seibu_scroll(fore_layer, dcon_scroll_ram[4] + XOffset, dcon_scroll_ram[5]);
    seibu_scroll(text_layer, XOffset, 0);
    // A set bit means off, hence the inversions.
    tilemap_enable(mid_layer, !bit(video.dcon_control, 1));
    tilemap_enable(fore_layer, !bit(video.dcon_control, 2));

    // With the background off, the area still has to be filled, because everything drawn later
    // leaves holes where the last picture would show through.
    if (bit(video.dcon_control, 0)) {
        bitmap_fill(bitmap, Machine->pens[15], clip);
    } else {
        tilemap_render(bitmap, clip, back_layer);
    }
    // From back to front the ranks go 2, 1, 0, 3. Rank 3 thus stands over rank 0 and the
    // foreground, with only the text above it.
    dcon_draw_sprites(bitmap, clip, 2);
    tilemap_render(bitmap, clip, mid_layer);
    dcon_draw_sprites(bitmap, clip, 1);
    tilemap_render(bitmap, clip, fore_layer);
    dcon_draw_sprites(bitmap, clip, 0);
    dcon_draw_sprites(bitmap, clip, 3);
    tilemap_render(bitmap, clip, text_layer);
}

// D-Con's tiles take a new bank only as they are written again.
void dcon_video_update(Bitmap* bitmap, const Rectangle* clip) { draw_layers<0>(bitmap, clip); }

void sdgndmps_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The comparison is made once a picture, before any drawing, so however often the bank is
    // written between pictures, the middle layer is marked at most once, and not at all if the
    // bank ends where it began.
    if (video.dcon_gfx_bank != video.sdgndmps_last_bank) {
        tilemap_dirty_all(mid_layer);
        video.sdgndmps_last_bank = video.dcon_gfx_bank;
    }
    draw_layers<128>(bitmap, clip);
}

// Each name ties a layer to the RAM that its tile callback reads; the map's rows must publish the
// same RAM beside it.
constexpr auto& dcon_back_layer_w = wide_tile_ram_w<dcon_back_ram, back_layer>;
constexpr auto& dcon_fore_layer_w = wide_tile_ram_w<dcon_fore_ram, fore_layer>;
constexpr auto& dcon_mid_layer_w = wide_tile_ram_w<dcon_mid_ram, mid_layer>;
constexpr auto& dcon_text_layer_w = wide_tile_ram_w<dcon_text_ram, text_layer>;

// --- The map ------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> dcon_map[] = {
    {0x00000, 0x7ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x80000, 0x8bfff, HANDLER_RAM,       HANDLER_RAM},
    {0x8c000, 0x8c7ff, HANDLER_RAM,       {dcon_back_layer_w, &dcon_back_ram}},
    {0x8c800, 0x8cfff, HANDLER_RAM,       {dcon_fore_layer_w, &dcon_fore_ram}},
    {0x8d000, 0x8d7ff, HANDLER_RAM,       {dcon_mid_layer_w, &dcon_mid_ram}},
    {0x8d800, 0x8e7ff, HANDLER_RAM,       {dcon_text_layer_w, &dcon_text_ram}},
    {0x8e800, 0x8f7ff, HANDLER_RAM,       {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x8f800, 0x8ffff, HANDLER_RAM,       {HANDLER_RAM, &sprite_ram}},
    {0x9d000, 0x9d7ff, {},                dcon_gfxbank_w},
    {0xa0000, 0xa000d, seibu_main_word_r, seibu_main_word_w},
    {0xc001c, 0xc001d, dcon_control_r,    dcon_control_w},
    {0xc0020, 0xc002f, {},                {HANDLER_RAM, &dcon_scroll_ram}},
    {0xc0080, 0xc0081, {},                HANDLER_NOP},
    {0xc00c0, 0xc00c1, {},                HANDLER_NOP},
    {0xe0000, 0xe0001, in_port_1_word_r,  {}},
    {0xe0002, 0xe0003, in_port_2_word_r,  {}},
    {0xe0004, 0xe0005, in_port_3_word_r,  {}},
};
// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

constexpr GraphicsDecodeEntry dcon_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seibu_text_layout<REGION_FRACTION(1, 2), UpperPlanes::first_half>, 1792,
     16},
    {REGION_TYPE_GFX2, 0, &seibu_tile_layout<WHOLE_REGION>, 1024, 16},
    {REGION_TYPE_GFX3, 0, &seibu_tile_layout<WHOLE_REGION>, 1536, 16},
    {REGION_TYPE_GFX4, 0, &seibu_tile_layout<WHOLE_REGION>, 1280, 16},
    {REGION_TYPE_GFX5, 0, &seibu_tile_layout<WHOLE_REGION>, 0, 64},
};

// One clock drives both D-Con's Z80 and its YM3812.
constexpr int dcon_sound_clock = 4'000'000;

constexpr YM3812Interface dcon_ym3812{
    .num = 1, .baseclock = dcon_sound_clock, .mixing_level = {50}, .irq_handler = {seibu_fm_irq}};

// --- The machines -------------------------------------------------------------------------------

void construct_board(MachineDescription& md, SeibuFm fm) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(dcon_map).vblank_irq(gen_irq4_hold);
    // The 68000 goes in first, which makes the sound board's Z80 CPU 1, the one
    // seibu_sound_init_cpu1 is for.
    seibu_sound_add(md, fm);
    md.machine_start_fn = seibu_sound_start;
    md.machine_reset_fn = seibu_sound_init_cpu1;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 320, 256, {0, 319, 0, 223});
    md.gfx_decode_list = dcon_graphics;
    // 2048 colours match the 0x1000 bytes of palette RAM at two bytes each.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, dcon_video_start, dcon_video_update);
}

// The board must be built before the Z80's clock and the FM chip can be changed, since both are
// found by name.
void construct_dcon(MachineDescription& md) {
    construct_board(md, SeibuFm::ym3812);
    mdesc_find_cpu(md, "sound")->clock = dcon_sound_clock;
    mdesc_replace_sound(md, "fm", dcon_ym3812);
}

void construct_sdgndmps(MachineDescription& md) {
    construct_board(md, SeibuFm::ym2151);
    // Still 224 lines, but 16 to 239 instead of D-Con's 0 to 223.
    md.initial_visible_area = {0, 319, 16, 239};
    // This takes the place of the update function that construct_board has just set, so it has to
    // follow that call.
    md.video_update_fn = sdgndmps_video_update;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto joystick(int n, u16 shift) {
    // A shift of 0 puts the player in the low byte and 8 in the high one, so both share a port.
    // Shifting turns a u16 into an int, and the casts are needed because braces refuse to narrow
    // it back.
    return join(joystick_8way(n, {.up = u16(0x01 << shift), .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift), .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift)}),
                active_low(u16(0xc0 << shift), IPT_UNKNOWN));
}

// The sixteen switches' names are known, but not their bits or values. D-Con's: "Coin A",
// "Coin B" and ten "Unknown"; SD Gundam's: "Coin B", "Coin A", "Lives", three "Unknown",
// "Allow Continue" and two "Unknown".
constexpr auto dcon_ports = join(
    seibu_coins,
    port(unknown_switches<0xffff>()),
    port(joystick(1, 0), joystick(2, 8)),
    port(active_low(0x0001, IPT_START1), active_low(0x000e, IPT_UNKNOWN),
         active_low(0x0010, IPT_START2), active_low(0x0fe0, IPT_UNKNOWN),
         active_low(0x1000, IPT_SERVICE1), active_low(0xe000, IPT_UNKNOWN)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto dcon_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), seibu_sound_roms(REGION_TYPE_CPU2),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX5, 0x200000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"sdgndmps", "", "1991", "SD Gundam Psycho Salamander no Kyoui", "Banpresto / Bandai",
     construct_sdgndmps, dcon_ports, dcon_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND},
    {"dcon", "", "1992", "D-Con", "Success", construct_dcon, dcon_ports, dcon_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// Without extern a const object would stay private to this file, and the table could not be
// reached from outside.
extern const GameTable dcon_games{games};

}  // namespace vesk
