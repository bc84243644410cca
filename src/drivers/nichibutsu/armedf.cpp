// The Terra Force and Armed Formation boards: a 68000, two scrolling layers and one of text,
// buffered sprites at three depths, palette RAM, and a Z80 with a YM3812 and two DACs. They differ
// in their maps, in the order of the text, and in where the foreground's scroll comes from.
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/scrollers.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 text_words = 0x1000;

MappedRam<u16> armedf_text_videoram;  // only the low bytes are shown
MappedRam<u16> armedf_fg_videoram;
MappedRam<u16> armedf_bg_videoram;
Tilemap* background;
Tilemap* foreground;
Tilemap* text;

// These are bit numbers in video.vreg, running from 7 to 11. KEEP_TEXT is tested only by
// kodure_io_w, the others while drawing.
enum ControlBit { KEEP_TEXT = 7, TEXT_ON, SPRITES_ON, FOREGROUND_ON, BACKGROUND_ON };

struct Scroll {
    int x;
    int y;
};

// The members up to waiting_msb are handed to start_state. The last two are fixed for each board
// by start_video, which must run before the first update, since armedf_video_update calls the
// pointer without testing it.
struct {
    u16 vreg = 0;
    u16 bg_scrollx = 0;
    u16 bg_scrolly = 0;
    u16 fg_scrollx = 0;
    u16 fg_scrolly = 0;
    u8 fg_scroll_msb = 0;  // Terra Force's top two bits of each
    bool waiting_msb = false;

    Scroll (*foreground_scroll)() = nullptr;
    int sprite_offset = 0;
} video;

// The order gives the numbers used in drawing: 0 text, 1 foreground, 2 background, 3 sprites. Each
// set has 32 codes of 16 colours, which makes 512, so the four starts together fill the palette of
// 2048.
constexpr GraphicsDecodeEntry armedf_graphics[] = {
    {REGION_TYPE_GFX1, 0, &scroller::character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &scroller::tile_layout, 1024, 32},
    {REGION_TYPE_GFX3, 0, &scroller::tile_layout, 1536, 32},
    {REGION_TYPE_GFX4, 0, &scroller::sprite_layout, 512, 32},
};

// Bit 10 is ignored here, while foreground_tile counts it as part of the number. The word 0x2c05
// is tile 5 in this layer and tile 0x405 in the other, with colour 5 in both.
void background_tile(u32 index) {
    const u16 word = armedf_bg_videoram[index];
    tile_info_set(2, bits(word, 0, 10), bits(word, 11, 5));
}

void foreground_tile(u32 index) {
    const u16 word = armedf_fg_videoram[index];
    tile_info_set(1, bits(word, 0, 11), bits(word, 11, 5));
}

// AttributeOffset is the distance in words from a tile's code to its attributes. Their lowest two
// bits extend the number and bits 4 to 7 are the colour: code 0x41 with attributes 0x31 is tile
// 0x141 in colour 3.
template <u32 AttributeOffset>
void text_tile(u32 index) {
    const u16 attributes = armedf_text_videoram[index + AttributeOffset];
    tile_info_set(0, make_word(bits(attributes, 0, 2), low_byte(armedf_text_videoram[index])),
                  bits(attributes, 4, 4));
}

// Two pages side by side, each from the bottom row up and followed by its attributes.
u32 terraf_tx_mapper(u32 col, u32 row, u32, u32) {
    // Column 33 of row 0 lies at 0x800 + 31 * 32 + 1 = 0xbe1, and its attributes 0x400 further on
    // at 0xfe1. The first page's attributes fill the gap between 0x3ff and 0x800.
    return col / 32 * 0x800 + (31 - row) * 32 + col % 32;
}

Scroll scroll_from_words() { return {video.fg_scrollx, video.fg_scrolly}; }

Scroll scroll_from_bytes() {
    // Each scroll has ten bits, eight from its own register and two from the shared byte. With
    // 0x21 in that byte, an x of 0x40 becomes 0x240 and a y of 0x10 becomes 0x110.
    return {make_word(bits(video.fg_scroll_msb, 4, 2), low_byte(video.fg_scrollx)),
            make_word(bits(video.fg_scroll_msb, 0, 2), low_byte(video.fg_scrolly))};
}

Scroll scroll_from_text_ram() {
    const MappedRam<u16>& words = armedf_text_videoram;
    // As tiles, words 11 to 14 belong to the bottom row of the first page, below the visible area
    // of the boards that scroll this way. They are read again for each frame, so their writes need
    // no handler of their own.
    return {words[14] << 8 | low_byte(words[13]), words[12] << 8 | low_byte(words[11])};
}

// The caller must have created the text layer already. It is tested here with the other two, so a
// failure to make any of the three stops the start.
bool start_video(Scroll (*foreground_scroll)(), int sprite_offset) {
    start_state("armedf", video, video.vreg, video.bg_scrollx, video.bg_scrolly, video.fg_scrollx,
                video.fg_scrolly, video.fg_scroll_msb, video.waiting_msb);
    video.foreground_scroll = foreground_scroll;
    video.sprite_offset = sprite_offset;

    background =
        tilemap_new(background_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 32);
    foreground = tilemap_new(foreground_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
    if (!background || !foreground || !text) return false;
    tilemap_set_clear_pen(foreground, 15);
    tilemap_set_clear_pen(text, 15);
    return true;
}

bool start_paged_video(Scroll (*foreground_scroll)(), int sprite_offset) {
    text = tilemap_new(text_tile<0x400>, terraf_tx_mapper, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    // The test only keeps a null layer from being used; start_video is what reports the failure.
    if (text) tilemap_set_row_xscroll(text, 0, -128);
    return start_video(foreground_scroll, sprite_offset);
}

bool terraf_video_start() { return start_paged_video(scroll_from_bytes, 128); }
bool kodure_video_start() { return start_paged_video(scroll_from_text_ram, 128); }
bool cclimbr2_video_start() { return start_paged_video(scroll_from_text_ram, 0); }

bool armedf_video_start() {
    // Here the 64 columns of 32 codes take 0x800 words without a gap, and the attributes follow as
    // a second block of the same size.
    text = tilemap_new(text_tile<0x800>, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    return start_video(scroll_from_words, 128);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    if (!bit(video.vreg, SPRITES_ON)) return;
    walk_sprites<4>(std::span(buffered_spriteram16, spriteram_size / 2), [&](auto sprite) {
        // The update asks for depths 2, 1 and 0 in turn, from the back to the front, so a sprite
        // with 3 in these bits is not drawn at all.
        if (bits(sprite[0], 12, 2) != priority) return;
        // The height is counted upwards, and the cast to int lets the result go negative. With an
        // offset of 128, a value of 400 gives 368 - 400 = -32, above the top of the screen.
        const int y = video.sprite_offset + 240 - int(bits(sprite[0], 0, 9));
        drawgfx(bitmap, Machine->gfx[3], bits(sprite[1], 0, 12), bits(sprite[2], 8, 5),
                bit(sprite[1], 13), bit(sprite[1], 12), sprite[3], y, clip, DRAW_PEN, 15);
    });
}

void set_scroll(Tilemap* layer, Scroll scroll) {
    tilemap_set_row_xscroll(layer, 0, scroll.x);
    tilemap_set_col_yscroll(layer, 0, scroll.y);
}

void armedf_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_scroll(background, {video.bg_scrollx, video.bg_scrolly});
    set_scroll(foreground, video.foreground_scroll());

    if (bit(video.vreg, BACKGROUND_ON)) {
        tilemap_render(bitmap, clip, background);
    } else {
        // The layers and sprites drawn after this leave their pen 15 clear, so without the fill
        // the previous contents of the bitmap would show through.
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    draw_sprites(bitmap, clip, 2);
    if (bit(video.vreg, FOREGROUND_ON)) tilemap_render(bitmap, clip, foreground);
    draw_sprites(bitmap, clip, 1);
    if (bit(video.vreg, TEXT_ON)) tilemap_render(bitmap, clip, text);
    draw_sprites(bitmap, clip, 0);
}

// --- The video's registers ----------------------------------------------------------------------

constexpr auto& armedf_text_videoram_w = wide_tile_ram_w<armedf_text_videoram, text, 0, 0xbff>;
// The mask takes an attribute word back to the tile it belongs to. Here 0x7ff drops the 0x800
// between the two blocks; in the paged layout 0xbff drops 0x400, so a write to 0xfe1 redraws tile
// 0xbe1.
constexpr auto& armedf_text_videoram_armedf_w =
    wide_tile_ram_w<armedf_text_videoram, text, 0, 0x7ff>;
constexpr auto& armedf_fg_videoram_w = wide_tile_ram_w<armedf_fg_videoram, foreground>;
constexpr auto& armedf_bg_videoram_w = wide_tile_ram_w<armedf_bg_videoram, background>;

void terraf_io_w(u32, u16 data, u16 mask) { combine_data(video.vreg, data, mask); }
void armedf_bg_scrollx_w(u32, u16 data, u16 mask) { combine_data(video.bg_scrollx, data, mask); }
void armedf_bg_scrolly_w(u32, u16 data, u16 mask) { combine_data(video.bg_scrolly, data, mask); }
void armedf_fg_scrollx_w(u32, u16 data, u16 mask) { combine_data(video.fg_scrollx, data, mask); }
void armedf_fg_scrolly_w(u32, u16 data, u16 mask) { combine_data(video.fg_scrolly, data, mask); }

void kodure_io_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.vreg, data, mem_mask);
    if (bit(video.vreg, KEEP_TEXT)) return;
    // Any write that leaves bit 7 clear blanks all the words, attributes included, and the mask 0
    // writes both bytes of each. Going through the handler also marks the tiles for redrawing. The
    // foreground's scroll words are among those blanked, so until the program writes them again
    // both scrolls read as 0x2020.
    for (u32 offset = 0; offset < text_words; ++offset) armedf_text_videoram_w(offset, ' ', 0);
}

// After y has been written, the x register takes the top bits of both, until it is told otherwise.
void terraf_fg_scrolly_w(u32, u8 data) {
    video.fg_scrolly = data;
    video.waiting_msb = true;
}

// A full update takes four writes: y at 0x7c006, the top bits at 0x7c008, anything at 0xc0000,
// then the low byte of x at 0x7c008 again. Without the third, the last byte would replace the top
// bits and leave x as it was.
void terraf_fg_scrollx_w(u32, u8 data) {
    if (video.waiting_msb) {
        video.fg_scroll_msb = data;
    } else {
        video.fg_scrollx = data;
    }
}

void terraf_fg_scroll_msb_arm_w(u32, u8) { video.waiting_msb = false; }

// --- The boards ---------------------------------------------------------------------------------

constexpr auto& armedf_sound_command_w = lsb_w<command_w<scroller::sound_command>>;

// clang-format off
constexpr MapRow<u16> terraf_board_map[] = {
    {0x60000, 0x63fff, HANDLER_RAM,      HANDLER_RAM},
    {0x64000, 0x64fff, HANDLER_RAM,      {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0x68000, 0x69fff, HANDLER_RAM,      {armedf_text_videoram_w, &armedf_text_videoram}},
    {0x6a000, 0x6a9ff, HANDLER_RAM,      HANDLER_RAM},
    {0x6c000, 0x6c9ff, HANDLER_RAM,      HANDLER_RAM},
    {0x70000, 0x70fff, HANDLER_RAM,      {armedf_fg_videoram_w, &armedf_fg_videoram}},
    {0x74000, 0x74fff, HANDLER_RAM,      {armedf_bg_videoram_w, &armedf_bg_videoram}},
    {0x78000, 0x78001, in_port_0_word_r, {}},
    {0x78002, 0x78003, in_port_1_word_r, {}},
    {0x78004, 0x78005, in_port_2_word_r, {}},
    {0x78006, 0x78007, in_port_3_word_r, {}},
    {0x7c000, 0x7c001, {},               terraf_io_w},
    {0x7c002, 0x7c003, {},               armedf_bg_scrollx_w},
    {0x7c004, 0x7c005, {},               armedf_bg_scrolly_w},
    {0x7c00a, 0x7c00b, {},               armedf_sound_command_w},
};

// The sprite list's size comes from its row, and draw_sprites follows it: 0x400 bytes here make
// 128 sprites of four words, against 512 for the 0x1000 bytes on the other boards.
constexpr auto terraf_map = amend_map(terraf_board_map, {
    {0x00000, 0x4ffff, HANDLER_ROM, HANDLER_ROM},
    {0x60000, 0x603ff, {},          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x7c006, 0x7c007, {},          msb_w<terraf_fg_scrolly_w>},
    {0x7c008, 0x7c009, {},          msb_w<terraf_fg_scrollx_w>},
    {0xc0000, 0xc0001, {},          msb_w<terraf_fg_scroll_msb_arm_w>},
});

constexpr auto kodure_map = amend_map(terraf_board_map, {
    {0x000000, 0x05ffff, HANDLER_ROM, HANDLER_ROM},
    {0x060000, 0x060fff, {},          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x07c000, 0x07c001, {},          kodure_io_w},
    {0x0c0000, 0x0c0001, {},          HANDLER_NOP},
    {0xffd000, 0xffd001, {},          HANDLER_NOP},
});

// The control register stays with terraf_io_w from the common rows, so on this board a clear bit 7
// does not blank the text.
constexpr auto cclimbr2_map = amend_map(terraf_board_map, {
    {0x00000, 0x5ffff, HANDLER_ROM, HANDLER_ROM},
    {0x60000, 0x60fff, {},          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x6ca00, 0x6cbff, HANDLER_RAM, HANDLER_RAM},
});

// The input ports at 0x6c000 to 0x6c007 lie inside the range of the RAM row that follows them. The
// two overlap, so take care when moving either.
constexpr MapRow<u16> armedf_map[] = {
    {0x00000, 0x5ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x60000, 0x60fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x61000, 0x65fff, HANDLER_RAM,      HANDLER_RAM},
    {0x66000, 0x66fff, HANDLER_RAM,      {armedf_bg_videoram_w, &armedf_bg_videoram}},
    {0x67000, 0x67fff, HANDLER_RAM,      {armedf_fg_videoram_w, &armedf_fg_videoram}},
    {0x68000, 0x69fff, HANDLER_RAM,      {armedf_text_videoram_armedf_w, &armedf_text_videoram}},
    {0x6a000, 0x6afff, HANDLER_RAM,      {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0x6c000, 0x6c001, in_port_0_word_r, {}},
    {0x6c002, 0x6c003, in_port_1_word_r, {}},
    {0x6c004, 0x6c005, in_port_2_word_r, {}},
    {0x6c006, 0x6c007, in_port_3_word_r, {}},
    {0x6b000, 0x6c7ff, HANDLER_RAM,      HANDLER_RAM},
    {0x6d000, 0x6d001, {},               terraf_io_w},
    {0x6d002, 0x6d003, {},               armedf_bg_scrollx_w},
    {0x6d004, 0x6d005, {},               armedf_bg_scrolly_w},
    {0x6d006, 0x6d007, {},               armedf_fg_scrollx_w},
    {0x6d008, 0x6d009, {},               armedf_fg_scrolly_w},
    {0x6d00a, 0x6d00b, {},               armedf_sound_command_w},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0xf7ff, HANDLER_ROM, HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// RAM takes the top 16K here instead of 2K, which is why cclimbr2_roms loads only 0xc000 bytes for
// this CPU.
constexpr MapRow<u8> cclimbr2_audio_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr YM3812Interface armedf_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {255}};
constexpr DACInterface armedf_dacs{.num = 2, .mixing_level = {100, 100}};
constexpr DACInterface cclimbr2_dacs{.num = 2, .mixing_level = {40, 40}};

// The other three boards are built on this one, directly or through construct_kodure, so a change
// here reaches them all unless they replace the same setting.
void construct_terraf(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(terraf_map).vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)
        ->memory(audio_map)
        .ports(scroller::audio_io)
        .vblank_irq(gen_irq0_hold, 128);

    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 512, 256, {96, 415, 8, 247});
    // This flag and spriteram_buffer_eof below belong together: draw_sprites reads only the
    // buffered copy, which is taken at the end of a frame, so the sprites shown are those of the
    // frame before.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.gfx_decode_list = armedf_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, terraf_video_start, armedf_video_update);
    md.video_eof_fn = spriteram_buffer_eof;

    mdesc_add_sound(md, "", armedf_ym3812);
    mdesc_add_sound(md, "dac", armedf_dacs);
}

void construct_armedf(MachineDescription& md) {
    construct_terraf(md);
    mdesc_find_cpu(md, "main")->memory(armedf_map);
    md.video_start_fn = armedf_video_start;
}

// The visible area shrinks from 320 by 240 to 288 by 224. The audio CPU's 128 interrupts are
// counted per frame, so the higher frame rate raises them from 7296 to 7680 a second.
void construct_kodure(MachineDescription& md) {
    construct_terraf(md);
    mdesc_find_cpu(md, "main")->memory(kodure_map);
    md.frame_rate = 60;
    md.initial_visible_area = {112, 399, 16, 239};
    md.video_start_fn = kodure_video_start;
}

// Starting from construct_kodure brings in its frame rate and visible area. The main CPU takes
// interrupt 2 in place of 1, and the DACs are replaced by quieter ones.
void construct_cclimbr2(MachineDescription& md) {
    construct_kodure(md);
    mdesc_find_cpu(md, "main")->memory(cclimbr2_map).vblank_irq(gen_irq2_hold);
    mdesc_find_cpu(md, "audio")->memory(cclimbr2_audio_map);
    md.video_start_fn = cclimbr2_video_start;
    mdesc_replace_sound(md, "dac", cclimbr2_dacs);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto armedf_player(int player) {
    return join(scroller::joystick(player), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, IPT_UNKNOWN));
}

constexpr auto armedf_controls = join(
    port(armedf_player(1), active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x0400, IPT_COIN1), active_low(0x0800, IPT_COIN2), active_low(0xf000, IPT_UNKNOWN)),
    port(armedf_player(2), active_low(0x0100, IPT_SERVICE1), service_mode(0x0200),
         active_low(0x0400, IPT_TILT), active_low(0xf800, IPT_UNKNOWN)));

// Only the order of the lives' settings is known: "3" (the default), "4", "5", "6".
constexpr auto armedf_ports = join(
    armedf_controls,
    port(unknown_settings<0x03>("Lives"),
         dip(0x0c, "Bonus Life", {{0x0c, "20k and every 60k", is_default}, {0x04, "20k and every 80k"},
                                  {0x08, "40k and every 60k"}, {0x00, "40k and every 80k"}}),
         scroller::sounds_and_cabinet,
         dip(0xc0, "Difficulty", {{0xc0, "Easy", is_default}, {0x80, "Normal"}, {0x40, "Hard"},
                                  {0x00, "Hardest"}})),
    port(dip_field(0x03, "Coin A", scroller::coin_a),
         dip(0x0c, "Coin B", {{0x04, "2 Coins/1 Credit"}, {0x0c, "1 Coin/1 Credit", is_default},
                              {0x00, "2 Coins/3 Credits"}, {0x08, "1 Coin/2 Credits"}}),
         dip(0x30, "Allow Continue", {{0x30, "No"}, {0x20, "3 Times"}, {0x10, "5 Times"},
                                      {0x00, "Yes", is_default}}),
         on_when_low(0x40, "Flip Screen ?"), unknown_switches<0x80>()));

// The maps read four input words, so these boards still need two switch banks after the controls,
// even though the work of the switches is unknown.
constexpr auto board_ports = join(armedf_controls, scroller::unknown_bank, scroller::unknown_bank);

constexpr auto armedf_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x60000),
    rom_interleaved(0x00000, 0x10000, {"af_06.rom", "af_01.rom"}),
    rom_interleaved(0x20000, 0x10000, {"af_07.rom", "af_02.rom"}),
    rom_interleaved(0x40000, 0x10000, {"af_08.rom", "af_03.rom"}),
    rom_image(REGION_TYPE_CPU2, "af_10.rom", 0x10000),
    rom_image(REGION_TYPE_GFX1, "af_09.rom", 0x8000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
    rom_series(0x00000, 0x10000, {"af_04.rom", "af_05.rom"}),
    rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
    rom_series(0x00000, 0x10000, {"af_14.rom", "af_13.rom"}),
    rom_region(REGION_TYPE_GFX4, 0x40000, REGIONFLAG_DISPOSE),
    rom_series(0x00000, 0x20000, {"af_11.rom", "af_12.rom"}));

constexpr auto board_roms = unnamed(armedf_roms);
// The program region is replaced by one of 0x50000 bytes, which matches the end of the ROM at
// 0x4ffff in terraf_map.
constexpr auto terraf_roms = with_regions(board_roms, unnamed_image(REGION_TYPE_CPU1, 0x50000));
constexpr auto cclimbr2_roms = with_regions(board_roms,
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0xc000));

constexpr GameRecord terraf{"terraf", "", "1987", "Terra Force", "Nichibutsu",
    construct_terraf, board_ports, terraf_roms, GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_VIDEO};

constexpr GameRecord games[] = {
    terraf,
    clone_of(terraf, "terrafu", "Terra Force (US)", {.manufacturer = "Nichibutsu USA"}),
    {"kodure", "", "1987", "Kodure Ookami (Japan)", "Nichibutsu",
     construct_kodure, board_ports, board_roms, GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_VIDEO},
    {"cclimbr2", "", "1988", "Crazy Climber 2 (Japan)", "Nichibutsu",
     construct_cclimbr2, board_ports, cclimbr2_roms, GAMEFLAG_NO_COCKTAIL},
    {"armedf", "", "1988", "Armed Formation", "Nichibutsu",
     construct_armedf, armedf_ports, armedf_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL},
};
// clang-format on

}  // namespace

// In C++ a const at namespace scope has internal linkage by default; extern makes the table
// visible to the rest of the program.
extern const GameTable armedf_games{games};

}  // namespace vesk
