// The Funky Jet board: a 68000 with one playfield generator, a text layer over an opaque layer of
// 16 x 16 tiles, sprites above both on a 320-pixel screen and a packed palette; and the reduced
// sound board. The program reads its inputs through a window of a custom chip, of which only the
// three places that hold the ports are known.
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Drives one 68000 board shared by two games, which differ here only in their switches and in
// their game records. Program writes fill two tile RAMs, a row scroll table, sprite RAM and a
// block of playfield control words. Once a frame the update function reads that block, sets flip
// and scroll for both layers, and draws the opaque layer, the text and the sprites in that order.
// The tilemaps have to be made by the video start function before a frame is drawn.
MappedRam<u16> funkyjet_pf1_data;
MappedRam<u16> funkyjet_pf2_data;
// A table of x offsets for the text layer. The update adds its first four words to the common
// scroll, and only in the banded mode.
MappedRam<u16> funkyjet_pf1_rowscroll;

Tilemap* text_layer;
Tilemap* pf2_layer;

// --- Video --------------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
// Two planes come from each half of the region, their bit offsets 8 apart, so both halves are
// needed for one 4-bit pixel.
constexpr std::array<u32, MAX_GFX_PLANES> planes{half + 8, half, 8, 0};

constexpr GraphicsLayout funkyjet_charlayout = deco16_two_byte_layout(8, half, planes);
constexpr GraphicsLayout funkyjet_tilelayout = deco16_two_byte_layout(16, half, planes);

// GFX1 is decoded twice, as 8 x 8 characters and as 16 x 16 tiles. The position in this list is
// the set number used elsewhere: sprites are set 2, as funkyjet_drawsprites asks.
constexpr GraphicsDecodeEntry funkyjet_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &funkyjet_charlayout, 256, 16},
    {REGION_TYPE_GFX1, 0, &funkyjet_tilelayout, 512, 16},
    {REGION_TYPE_GFX2, 0, &funkyjet_tilelayout, 0, 16},
};

// The handler is bound to the variable text_layer, not to its value, so it can stand in the memory
// map before the tilemap is made.
constexpr auto& funkyjet_pf1_data_w = wide_tile_ram_w<funkyjet_pf1_data, text_layer>;
constexpr auto& funkyjet_pf2_data_w = wide_tile_ram_w<funkyjet_pf2_data, pf2_layer>;

bool video_start_funkyjet() {
    playfield_controls_start();
    // 64 x 64 cells take 4096 words, which is the whole of 0x320000-0x321fff.
    text_layer = tilemap_new(deco16_plain_tile<funkyjet_pf1_data, 0>, tilemap_map_rows,
                             TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    pf2_layer = tilemap_new(deco16_plain_tile<funkyjet_pf2_data, 1>, deco16_scan_pages,
                            TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    if (!text_layer || !pf2_layer) return false;
    // Pen 0 of the text lets the layer below show. The other layer gets no clear pen because it is
    // the opaque bottom of the picture.
    tilemap_set_clear_pen(text_layer, 0);
    return true;
}

void funkyjet_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flip) {
    const SpriteFormat format{.gfx_set = 2, .code_mask = 0x3fff, .screen_width = 320};
    // spriteram_size counts bytes, so it is halved for a span of words: 0x800 bytes give 1024
    // words.
    deco16_draw_sprites(bitmap, clip, std::span(spriteram16, spriteram_size / 2), format, flip,
                        [](auto entry) -> SpriteColor { return sprite_color_bits(entry, 5); });
}

// With word 6 at exactly 0xc0 the text scrolls in four bands, from the first words of its table.
void video_update_funkyjet(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& block = playfield_controls[0];
    const bool flip = control_flip_bit(block);
    // The same flip bit goes to the tilemaps here and to the sprites below; they must agree, or
    // the sprites would part from the background.
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    apply_playfield_scroll(pf2_layer, {.x = block[3], .y = block[4]});
    if (block[6] == 0xc0) {
        // The map is 64 rows of 8 lines, 512 in all, so each of the four bands is 128 lines high.
        tilemap_set_scroll_row_count(text_layer, 4);
        for (u32 row = 0; row < 4; ++row) {
            // The cast keeps the sum to 16 bits: 0xfff0 + 0x0020 gives 0x0010.
            tilemap_set_row_xscroll(text_layer, int(row),
                                    u16(block[1] + funkyjet_pf1_rowscroll[row]));
        }
        tilemap_set_col_yscroll(text_layer, 0, block[2]);
    } else {
        apply_playfield_scroll(text_layer, {.x = block[1], .y = block[2]});
    }

    // The opaque layer must go first, since it would cover anything drawn before it.
    tilemap_render(bitmap, clip, pf2_layer);
    tilemap_render(bitmap, clip, text_layer);
    funkyjet_drawsprites(bitmap, clip, flip);
}

// --- The board ----------------------------------------------------------------------------------

u16 funkyjet_inputs_r(u32 offset, u16) {
    const auto port = [](int n) { return input_port_read(n); };
    // Offsets count words, so 0x1c1 is address 0x180382. The lower-numbered port fills the low
    // byte: port 3 at 0xff and port 4 at 0x7f read as 0x7fff.
    switch (offset) {
    case 0x006: return u16(port(0) | port(1) << 8);
    case 0x1c1: return u16(port(3) | port(4) << 8);
    case 0x3bc: return port(2);
    default: return 0xffff;
    }
}

// clang-format off
constexpr MapRow<u16> funkyjet_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x120000, 0x1207ff, HANDLER_RAM,       {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x140000, 0x143fff, HANDLER_RAM,       HANDLER_RAM},
    {0x160000, 0x1607ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x180000, 0x1807ff, funkyjet_inputs_r, {}},
    {0x184000, 0x184001, {},                HANDLER_NOP},
    {0x188000, 0x188001, {},                HANDLER_NOP},
    {0x300000, 0x30000f, {},                playfield_control_w<0>},
    {0x320000, 0x321fff, HANDLER_RAM,       {funkyjet_pf1_data_w, &funkyjet_pf1_data}},
    {0x322000, 0x323fff, HANDLER_RAM,       {funkyjet_pf2_data_w, &funkyjet_pf2_data}},
    {0x340000, 0x340bff, HANDLER_RAM,       {HANDLER_RAM, &funkyjet_pf1_rowscroll}},
    {0x342000, 0x342bff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

void construct_funkyjet(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'000'000)
        ->memory(funkyjet_map)
        .vblank_irq(gen_irq6_hold);
    add_deco16_sound_board<deco16_reduced_sound>(md);
    mdesc_set_timing(md, 60, 529);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = funkyjet_gfxdecodeinfo;
    // 1024 colours of one word each fill the 0x800 bytes of palette RAM at 0x120000.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_funkyjet, video_update_funkyjet);
    md.sound_flags = SOUNDFLAG_STEREO;
}

// --- Inputs -------------------------------------------------------------------------------------

// Coin A's settings lie on its three bits in an order of their own, one setting to each value.
constexpr DipSetting funkyjet_coin_a[] = {
    {0x00, "3 Coins/1 Credit"}, {0x40, "2 Coins/1 Credit"}, {0xe0, "1 Coin/1 Credit", is_default},
    {0x60, "1 Coin/2 Credits"}, {0xa0, "1 Coin/3 Credits"}, {0xc0, "1 Coin/4 Credits"},
    {0x80, "1 Coin/5 Credits"}, {0x20, "1 Coin/6 Credits"},
};

// These fields leave bit 0 free, and each game fills it in its own way.
constexpr auto coin_switches =
    join(dip(0xe0, "Coin A", funkyjet_coin_a), dip_field(0x1c, "Coin B", deco16_coinage),
         on_when_low(0x02, "Flip Screen"));

// These three become ports 0 to 2, so the switch ports that follow are 3 and 4, the numbers
// funkyjet_inputs_r relies on.
constexpr auto controls =
    join(deco16_player(1), deco16_player(2),
         port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN1),
              active_high(0x08, IPT_VBLANK), active_low(0xf0, IPT_UNKNOWN)));

// Normal is the full mask and Hardest is zero in both games, but Easy and Hard trade places:
// within its field Easy is 1 in one game and 2 in the other.
constexpr auto difficulty(u16 mask, u16 easy, u16 hard) {
    return dip(mask, "Difficulty",
               {{easy, "Easy"}, {mask, "Normal", is_default}, {hard, "Hard"}, {0x00, "Hardest"}});
}

constexpr auto input_ports_funkyjet =
    join(controls, port(coin_switches, unknown_switches<0x01>()),
         port(dip(0xc0, "Lives", {{0x80, "1"}, {0xc0, "2", is_default}, {0x40, "3"}, {0x00, "4"}}),
              difficulty(0x30, 0x10, 0x20), unknown_switches<0x0c>(),
              dip(0x02, "Allow Continue", {{0x00, "No"}, {0x02, "Yes", is_default}}),
              dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}})));

// Demo Sounds has the opposite sense from the other game: here a set bit means on.
constexpr auto input_ports_sotsugyo =
    join(controls, port(coin_switches, service_mode(0x01)),
         port(on_when_low(0x80, "Pause"), on_when_low(0x40, "Free Play"),
              dip(0x30, "Lives", {{0x20, "1"}, {0x10, "2"}, {0x30, "3", is_default}, {0x00, "4"}}),
              difficulty(0x0c, 0x08, 0x04),
              dip(0x02, "Demo Sounds", {{0x00, "Off"}, {0x02, "On", is_default}}),
              dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}})));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto funkyjet_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000));

constexpr GameRecord games[] = {
    {"funkyjet", "", "1992", "Funky Jet", "[Data East] (Mitchell license)", construct_funkyjet,
     input_ports_funkyjet, funkyjet_roms, ORIENT_ROT0},
    {"sotsugyo", "", "1995", "Sotsugyo Shousho", "Mitchell Corporation (Atlus license)",
     construct_funkyjet, input_ports_sotsugyo, funkyjet_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO},
};

}  // namespace

// A const object at namespace scope has internal linkage unless declared extern, so the word is
// needed for other sources to link to the table.
extern const GameTable funkyjet_games{games};

}  // namespace vesk
