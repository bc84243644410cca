// The Terra Cresta board: a 68000, a background four screens long, 64 sprites, a layer of text, and
// a Z80 with two DACs and a YM3526 or a YM2203.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/scrollers.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> terracre_bgvideoram;
// One word holds two things: the scroll position of the background, and in bit 13 the switch that
// turns it off. The 68000 can write it but has no read handler for it.
MappedRam<u16> terracre_xscroll;
// Null until terracre_video_start has run. Both the write handler for the background's RAM and the
// frame update rely on it.
Tilemap* background;

// The three sets lie end to end in the colour table, with 16 pens to a colour. Text has entries 0
// to 15, the background's 16 colours have 16 to 271, and the sprites' 256 colours have 272 to
// 4367. That makes the 4368 entries asked for in construct_terracre, so a change to one count
// moves the others.
constexpr GraphicsDecodeEntry terracre_graphics[] = {
    {REGION_TYPE_GFX1, 0, &scroller::character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &scroller::tile_layout, 16, 16},
    {REGION_TYPE_GFX3, 0, &scroller::sprite_layout, 272, 256},
};

constexpr auto& terracre_palette_init = scroller::banked_palette_init<16>;

// Bits 0 to 8 choose one of 512 tiles and bits 11 to 14 its colour. The word 0x2905 gives tile
// 0x105 in colour 5.
void background_tile(u32 index) {
    const u16 word = terracre_bgvideoram[index];
    tile_info_set(1, bits(word, 0, 9), bits(word, 11, 4));
}

// A column has 32 words, of which the first 16 are shown.
u32 background_mapper(u32 col, u32 row, u32, u32) { return 32 * col + row; }

// The map is 64 x 16 tiles of 16 pixels, or 1024 x 256 pixels. Its last tile, column 63 of row 15,
// is word 2031, which stays within the 2048 words of background RAM. Column 3 of row 5 is word
// 101, at address 0x220ca.
bool terracre_video_start() {
    background =
        tilemap_new(background_tile, background_mapper, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 16);
    // Returning false lets the start of the game fail, where otherwise the first frame would work
    // with a null tilemap.
    return background != nullptr;
}

// The handler is given the tilemap as well as the memory, so that a write can have its tile drawn
// anew. Through plain HANDLER_RAM the tilemap would not learn of the change.
constexpr auto& terracre_background_w = wide_tile_ram_w<terracre_bgvideoram, background>;

// Draws the sprites through pen 0, with the vertical position counted upwards from the bottom as
// 240 - y.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    scroller::for_each_sprite(spriteram16, [&](scroller::Sprite sprite) {
        // Attribute bit 1 is the ninth bit of the code: attributes 0x52 with code 0x08 give sprite
        // 0x108.
        const u32 code = make_word(bit(sprite.attributes, 1), sprite.code);
        // The colour has two sources: a bank that depends on the picture, and the attributes' bits
        // from 4 up. Halving the code makes two neighbouring pictures share a bank and keeps the
        // index below 256. Sprites 0x108 and 0x109 both look up 0x84, and attributes 0x52 add 5.
        const u32 color = scroller::sprite_color_bank(code / 2) | sprite.attributes >> 4;
        drawgfx(bitmap, Machine->gfx[2], code, color, bit(sprite.attributes, 2),
                bit(sprite.attributes, 3), sprite.x, 240 - sprite.y, clip, DRAW_PEN, 0);
    });
}

// The text runs down the columns: offset 69 is row 5 of column 2, at x 16 and y 40. Just the low
// byte of a word counts, and the colour is fixed at 0. The clear pen is 15 here, not 0 as for the
// sprites.
void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    for (int offset = 0; offset < 1024; ++offset) {
        drawgfx(bitmap, Machine->gfx[0], low_byte(videoram16[offset]), 0, false, false,
                offset / 32 * 8, offset % 32 * 8, clip, DRAW_PEN, 15);
    }
}

void terracre_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool background_off = bit(terracre_xscroll[0], 13);
    if (background_off) {
        // With the background off, nothing else would cover the previous frame, and old sprites
        // and text would stay on the screen. The tilemap needs no such fill because it is opaque.
        bitmap_fill(bitmap, Machine->pens[0], clip);
    } else {
        // The layer scrolls as a whole, so row 0 is the one scroll value to set. A value of 256
        // moves it by one screen out of four.
        tilemap_set_row_xscroll(background, 0, terracre_xscroll[0]);
        tilemap_render(bitmap, clip, background);
    }
    // Sprites go over the background, and the text goes over both.
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int audio_clock = 4'000'000;

// clang-format off
constexpr MapRow<u16> main_map[] = {
    {0x00000, 0x1ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x20000, 0x201ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x20200, 0x21fff, HANDLER_RAM,      HANDLER_RAM},
    {0x22000, 0x22fff, HANDLER_RAM,      {terracre_background_w, &terracre_bgvideoram}},
    {0x23000, 0x23fff, HANDLER_RAM,      HANDLER_RAM},
    {0x24000, 0x24001, in_port_0_word_r, {}},
    {0x24002, 0x24003, in_port_1_word_r, {}},
    {0x24004, 0x24005, in_port_2_word_r, {}},
    {0x24006, 0x24007, in_port_3_word_r, {}},
    {0x26002, 0x26003, {},               {HANDLER_RAM, &terracre_xscroll}},
    {0x2600c, 0x2600d, {},               lsb_w<command_w<scroller::sound_command>>},
    {0x28000, 0x287ff, HANDLER_RAM,      {HANDLER_RAM, &videoram16, &videoram_size}},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
};

// The YM2203 takes over ports 0 and 1, and the remaining rows of the shared map are kept.
constexpr auto terracra_audio_io = amend_map(scroller::audio_io, {
    {0x00, 0x00, {}, YM2203_select_0_w},
    {0x01, 0x01, {}, YM2203_data_0_w},
});
// clang-format on

constexpr YM3526Interface terracre_ym3526{.num = 1, .baseclock = audio_clock, .mixing_level = {50}};
constexpr YM2203Interface terracra_ym2203{
    .num = 1, .baseclock = audio_clock, .mixing_level = {level_pair(20, 40)}};
constexpr DACInterface terracre_dacs{.num = 2, .mixing_level = {50, 50}};

void construct_terracre(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M68000, 8'000'000)->memory(main_map).vblank_irq(gen_irq1_hold);
    // The Z80 is interrupted 128 times a frame, against once for the 68000.
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, audio_clock)
        ->memory(audio_map)
        .ports(scroller::audio_io)
        .vblank_irq(gen_irq0_hold, 128);

    scroller::add_screen(md);
    md.gfx_decode_list = terracre_graphics;
    mdesc_set_palette(md, 256, 4368, terracre_palette_init);
    mdesc_set_video(md, terracre_video_start, terracre_video_update);

    // construct_terracra looks this chip up by the name "fm" to replace it. The DACs stay on both
    // boards and need no name.
    mdesc_add_sound(md, "fm", terracre_ym3526);
    mdesc_add_sound(md, "", terracre_dacs);
}

// Starts from the finished YM3526 board. The ports and the chip have to change together, since the
// one would otherwise write to a chip that the other did not add.
void construct_terracra(MachineDescription& md) {
    construct_terracre(md);
    mdesc_find_cpu(md, "audio")->ports(terracra_audio_io);
    mdesc_replace_sound(md, "fm", terracra_ym2203);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
// Only the order of these settings is known:
//   Lives    "3" (the default), "4", "5", "6"
//   Coin B   "3 Coins/1 Credit", "2 Coins/3 Credits", "1 Coin/3 Credits" (the default),
//            "1 Coin/6 Credits"
constexpr auto terracre_ports = join(
    scroller::two_button_players,
    port(active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x0400, IPT_COIN1), active_low(0x0800, IPT_COIN2), active_low(0x1000, IPT_COIN3),
         service_mode(0x2000), active_low(0xc000, IPT_UNKNOWN)),
    port(unknown_settings<0x0003>("Lives"),
         dip(0x000c, "Bonus Life", {{0x0c, "20000 60000", is_default}, {0x08, "30000 70000"},
                                    {0x04, "40000 80000"}, {0x00, "50000 90000"}}),
         scroller::sounds_and_cabinet, unknown_switches<0x00c0>(),
         dip_field(0x0300, "Coin A", scroller::coin_a), unknown_settings<0x0c00>("Coin B"),
         dip_field(0x1000, "Difficulty", scroller::easy_or_hard), unknown_switches<0x2000>(),
         on_when_low(0x4000, "Complete Invulnerability"),
         on_when_low(0x8000, "Base Ship Invulnerability")));

// The 68000 reads words, so its program comes from pairs of byte-wide ROMs, interleaved byte by
// byte. A pair fills 0x8000 bytes, and the four pairs fill the 0x20000 bytes that main_map shows
// as ROM.
constexpr auto terracre_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_interleaved(0x00000, 0x4000, {"1a_4d.rom", "1a_4b.rom"}),
    rom_interleaved(0x08000, 0x4000, {"1a_6d.rom", "1a_6b.rom"}),
    rom_interleaved(0x10000, 0x4000, {"1a_7d.rom", "1a_7b.rom"}),
    rom_interleaved(0x18000, 0x4000, {"1a_9d.rom", "1a_9b.rom"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x4000, {"2a_15b.rom", "2a_17b.rom", "2a_18b.rom"}),
    rom_image(REGION_TYPE_GFX1, "2a_16b.rom", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x8000, {"1a_15f.rom", "1a_17f.rom"}),
    rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x4000, {"2a_6e.rom", "2a_7e.rom", "2a_6g.rom", "2a_7g.rom"}),
    rom_region(REGION_TYPE_PROMS, 0x500),
    rom_series(0x000, 0x100, {"tc1a_10f.bin", "tc1a_11f.bin", "tc1a_12f.bin", "tc2a_2g.bin",
                              "tc2a_4e.bin"}));

constexpr auto board_roms = unnamed(terracre_roms);

constexpr GameRecord terracre{"terracre", "", "1985", "Terra Cresta (YM3526 set 1)", "Nichibutsu",
    construct_terracre, terracre_ports, terracre_roms, ORIENT_ROT270};

// The second set differs from the first in its ROMs alone. The YM2203 version also names its own
// construct function.
constexpr GameRecord games[] = {
    terracre,
    clone_of(terracre, "terracrb", "Terra Cresta (YM3526 set 2)", {.rom_list = board_roms}),
    clone_of(terracre, "terracra", "Terra Cresta (YM2203)",
             {.construct_fn = construct_terracra, .rom_list = board_roms}),
};
// clang-format on

}  // namespace

extern const GameTable terracre_games{games};

}  // namespace vesk
