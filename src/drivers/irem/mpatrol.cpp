// Irem's Moon Patrol board: a Z80 with a layer of characters whose rows below the status area
// scroll in pairs, two sprite lists, and three fixed 256 x 64 pictures (the far mountains and two
// alternative near hills) that the program places behind the characters; sound is the Irem sound
// board.
#include "drivers/driver.h"
#include "drivers/irem/irem_audio.h"
#include "drivers/irem/mpatrol_cabinet.h"

namespace vesk {
namespace {

// These seven rows of 8 pixels are the 56 lines of scrolled_top, so the two constants have to
// change together.
constexpr int status_rows = 7;    // character rows that never scroll
constexpr int scrolled_top = 56;  // the first pixel line that scrolls

MappedRam<u8> mpatrol_videoram;
MappedRam<u8> mpatrol_colorram;
// Both lists cover 0x60 bytes, 24 sprites of four bytes; this one is drawn first and so lies
// beneath the one in spriteram.
MappedRam<u8> mpatrol_sprites2;

struct {
    u8 scroll[16]{};  // one for each pair of character rows
    u8 far_x = 0, far_y = 0, near_x = 0, near_y = 0;
    u8 bg_control = 0;
} video;

Tilemap* characters;
Bitmap* backgrounds[3];

void machine_start_mpatrol() { irem_audio_start(); }

// --- Colours ------------------------------------------------------------------------------------

void set_palette(std::span<u8> palette, u32 color, Rgb rgb) {
    if (3 * color + 2 >= palette.size()) return;
    palette[3 * color] = rgb.red;
    palette[3 * color + 1] = rgb.green;
    palette[3 * color + 2] = rgb.blue;
}

// Bytes past the end of the PROM data read as 0, so a short region gives zeroes rather than a read
// out of bounds.
u8 prom_at(std::span<const u8> prom, u32 offset) { return offset < prom.size() ? prom[offset] : 0; }

// Fills 192 colours: 0-127 for the characters, 128-159 for the backgrounds and 160-191 for the
// sprites. The 332 table entries are 0-127 for the status rows, 128-255 for the scrolling rows,
// 256-319 for the sprites and 320-331 for the three pictures; these starts have to agree with
// mpatrol_graphics and character(). Entries that don't fit their span are skipped. As an example
// from the sprites, entry 256 + 5 reads PROM offset 0x140 + 8 + 1, which is 0x149.
void palette_init_mpatrol(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> prom) {
    const auto entry = [&](u32 i, u32 value) {
        if (i < colortable.size()) colortable[i] = u16(value);
    };
    for (u32 i = 0; i < 128; ++i) set_palette(palette, i, color_from_BBGGGRRR(prom_at(prom, i)));
    // Pen 0 of the scrolling rows' colours is colour 0, which the layer leaves clear.
    for (u32 i = 0; i < 128; ++i) {
        entry(i, i);
        // So entry 133 is colour 5, but entry 132, the first of its four, is colour 0.
        entry(128 + i, (i & 3) == 0 ? 0 : i);
    }
    // draw_background leaves out the pixels that match this colour, so it has to differ from the
    // ones the pictures draw with. PROM byte 0x100 is passed over, the loop starting at 1.
    set_palette(palette, 128, {1, 1, 1});  // the backgrounds' clear colour
    for (u32 i = 1; i < 32; ++i)
        set_palette(palette, 128 + i, color_from_BBGGGRRR(prom_at(prom, 0x100 + i)));
    // The sprites' PROM has its guns the other way round.
    for (u32 i = 0; i < 32; ++i) {
        // Red is in bits 7-6, green in 5-3 and blue in 2-0: 0xc7 gives red 3, green 0 and blue 7
        // before the scaling.
        const u8 v = prom_at(prom, 0x120 + i);
        set_palette(palette, 160 + i,
                    {two_bit_gun(v >> 6), three_bit_gun((v >> 3) & 7), three_bit_gun(v & 7)});
    }
    // The sprites use the first four of each eight lookup bytes.
    for (u32 i = 0; i < 64; ++i)
        entry(256 + i, 160 + (prom_at(prom, 0x140 + i / 4 * 8 + i % 4) & 0x1f));
    // Pen 0 is the clear colour 128 in the three rows, and the last column has to match
    // fourth_color in draw_background, which extends the pictures downwards in it.
    constexpr u16 bg_entries[3][4] = {
        {128, 132, 136, 140}, {128, 129, 130, 131}, {128, 145, 146, 147}};
    for (u32 b = 0; b < 3; ++b) {
        for (u32 pen = 0; pen < 4; ++pen) entry(320 + 4 * b + pen, bg_entries[b][pen]);
    }
}

// --- Video --------------------------------------------------------------------------------------

// Bit 7 of the colour byte selects the upper 256 characters; the scrolling rows take the second
// half of the colour codes.
void character(u32 index) {
    // A colour byte of 0x85 with character byte 0x12 gives code 0x112 and colour 5, or 37 from row
    // 7 down (index 224 on).
    const u8 color = mpatrol_colorram[index];
    const u32 code = mpatrol_videoram[index] + 2u * (color & 0x80);
    tile_info_set(0, code, (color & 0x1fu) + (index / 32 >= status_rows ? 32 : 0));
}

void mpatrol_videoram_w(u32 offset, u8 data) {
    mpatrol_videoram[offset] = data;
    tilemap_dirty_tile(characters, offset);
}

void mpatrol_colorram_w(u32 offset, u8 data) {
    mpatrol_colorram[offset] = data;
    tilemap_dirty_tile(characters, offset);
}

bool video_start_mpatrol() {
    start_state("mpatrol_video", video, video.scroll, video.far_x, video.far_y, video.near_x,
                video.near_y, video.bg_control);
    characters = tilemap_new(character, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!characters) return false;
    tilemap_set_clear_pen(characters, 0);
    // One scroll for each row of characters, so that the status rows can stay still while the rest
    // moves in pairs.
    tilemap_set_scroll_row_count(characters, 32);
    // Each picture is two rows of eight 32 x 32 tiles, from the two halves of its region.
    for (int b = 0; b < 3; ++b) {
        // The graphics entries 2 + 2 * b and 3 + 2 * b are a picture's upper and lower halves;
        // opaque drawing puts the clear colour into the bitmap too, where the later copy can
        // recognise it.
        backgrounds[b] = tracked_bitmap_create(256, 64);
        if (!backgrounds[b]) return false;
        for (int j = 0; j < 8; ++j) {
            drawgfx(backgrounds[b], Machine->gfx[2 + 2 * b], u32(j), 0, false, false, 32 * j, 0,
                    nullptr, DRAW_OPAQUE, 0);
            drawgfx(backgrounds[b], Machine->gfx[3 + 2 * b], u32(j), 0, false, false, 32 * j, 32,
                    nullptr, DRAW_OPAQUE, 0);
        }
    }
    return true;
}

// The picture is copied twice, so that it wraps round the 256 pixels; what lies below its band
// down to `bottom` takes its fourth colour.
void draw_background(Bitmap* bitmap, const Rectangle* clip, int x, int y, int bottom, int image,
                     bool transparent) {
    constexpr int h = 256;
    const bool flip = screen_flipped_x;
    const Rectangle area = clip->intersect(Machine->visible_area);
    Rectangle band{area.min_x, area.max_x, y, y + 63};
    Rectangle below{area.min_x, area.max_x, y + 64, bottom};
    int sx = x;
    int sy = y;
    if (flip) {
        band.min_y = h - y - 64;
        band.max_y = h - y - 1;
        below.min_y = h - bottom - 1;
        below.max_y = h - y - 65;
        sx = 256 - x;
        sy = h - y - 64;
    }
    // Either rectangle may be empty, for instance `below` when y + 64 is past `bottom`, and is
    // then skipped.
    band = band.intersect(area);
    below = below.intersect(area);
    const DrawMode mode = transparent ? DRAW_COLOR : DRAW_OPAQUE;
    const u32 clear = Machine->pens[128];
    if (!band.empty()) {
        copybitmap(bitmap, backgrounds[image], flip, flip, sx, sy, &band, mode, clear);
        copybitmap(bitmap, backgrounds[image], flip, flip, sx - 256, sy, &band, mode, clear);
    }
    constexpr u32 fourth_color[3] = {140, 131, 147};
    if (!below.empty()) bitmap_fill(bitmap, Machine->pens[fourth_color[image]], &below);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<u8> list) {
    const bool flip = screen_flipped_x;
    const Rectangle area = clip->intersect(Machine->visible_area);
    // Walks from the last whole entry to the first, so that earlier entries cover later ones.
    // Stray bytes after the last multiple of four are ignored, and the test before the subtraction
    // keeps the unsigned index from passing below 0.
    for (size_t at = list.size() / 4 * 4; at >= 4;) {
        at -= 4;
        const u8* e = &list[at];
        const bool flip_x = bit(e[1], 6) != flip;
        const bool flip_y = bit(e[1], 7) != flip;
        const int x = flip ? 240 - e[3] : e[3];
        const int y = flip ? 242 - (241 - e[0]) : 241 - e[0];
        // Transparency goes by colour, not by pen: a pen whose PROM lookup gives 0 ends on colour
        // 160 and is left out.
        drawgfx(bitmap, Machine->gfx[1], e[2], e[1] & 0x3fu, flip_x, flip_y, x, y, &area,
                DRAW_COLOR, Machine->pens[160]);
    }
}

void video_update_mpatrol(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    if (video.bg_control == 3 || video.bg_control == 4) {
        Rectangle sky{area.min_x, area.max_x, scrolled_top, video.far_y - 1};
        if (screen_flipped_x) sky = {area.min_x, area.max_x, 256 - video.far_y, 256 - 57};
        sky = sky.intersect(area);
        if (!sky.empty()) bitmap_fill(bitmap, Machine->pens[0], &sky);
        // The mountains' fourth colour is carried down to the last line of the near picture, so
        // that it shows through that picture's clear pixels; the far picture therefore has to be
        // drawn first.
        draw_background(bitmap, clip, video.far_x, video.far_y, video.near_y + 63, 0, false);
        // The near ground runs down to the screen's bottom as the upright screen counts it, which
        // the flipped screen turns to its top.
        const int bottom = screen_flipped_x ? 255 - area.min_y : area.max_y;
        draw_background(bitmap, clip, video.near_x, video.near_y, bottom,
                        video.bg_control == 4 ? 1 : 2, true);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &area);
    }

    tilemap_set_flip_flags(characters, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (int row = 0; row < 32; ++row) {
        // Rows 8 and 9 share scroll[4]; row 7 takes scroll[3], whose other row, 6, stays fixed.
        tilemap_set_row_xscroll(characters, row, row < status_rows ? 0 : -video.scroll[row / 2]);
    }
    Rectangle status = screen_flipped_x ? Rectangle{area.min_x, area.max_x, 200, 255}
                                        : Rectangle{area.min_x, area.max_x, 0, scrolled_top - 1};
    Rectangle scrolled = screen_flipped_x ? Rectangle{area.min_x, area.max_x, 0, 199}
                                          : Rectangle{area.min_x, area.max_x, scrolled_top, 255};
    status = status.intersect(area);
    scrolled = scrolled.intersect(area);
    if (!status.empty()) tilemap_render(bitmap, &status, characters, TILEMAP_IGNORE_TRANSPARENCY);
    if (!scrolled.empty()) tilemap_render(bitmap, &scrolled, characters);

    draw_sprites(bitmap, clip, mpatrol_sprites2.span());
    draw_sprites(bitmap, clip, std::span(spriteram, spriteram_size));
}

// --- The board ----------------------------------------------------------------------------------

void mpatrol_flipscreen_w(u32, u8 data) {
    // The cabinet's flip switch reads 0 when on, so it inverts the program's bit 0: a written 1
    // with the switch on leaves the screen upright. The other bits pass unchanged to the coin
    // counters.
    const u8 v = data ^ (~input_port_read(4) & 1);
    screen_flip_set(bit(v, 0));
    coin_counter_update(0, bit(v, 1));
    coin_counter_update(1, bit(v, 5));
}

// Port 0x14 sets scroll[4], and with it rows 8 and 9.
void mpatrol_scroll_w(u32 offset, u8 data) { wrapped(video.scroll, offset) = data; }
void mpatrol_bg1xpos_w(u32, u8 data) { video.far_x = data; }
void mpatrol_bg1ypos_w(u32, u8 data) { video.far_y = data; }
void mpatrol_bg2xpos_w(u32, u8 data) { video.near_x = data; }
void mpatrol_bg2ypos_w(u32, u8 data) { video.near_y = data; }
void mpatrol_bgcontrol_w(u32, u8 data) { video.bg_control = data; }

// clang-format off
constexpr MapRow<u8> mpatrol_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x7fff, {}, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {mpatrol_videoram_w, &mpatrol_videoram}},
    {0x8400, 0x87ff, HANDLER_RAM, {mpatrol_colorram_w, &mpatrol_colorram}},
    {0xc820, 0xc87f, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc8a0, 0xc8ff, {}, {HANDLER_RAM, &mpatrol_sprites2}},
    {0xd000, 0xd000, in_port_0_r, irem_sound_cmd_w},
    {0xd001, 0xd001, in_port_1_r, mpatrol_flipscreen_w},
    {0xd002, 0xd002, in_port_2_r, {}},
    {0xd003, 0xd003, mpatrol_dsw1_r, {}},
    {0xd004, 0xd004, in_port_4_r, {}},
    {0xe000, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> mpatrol_ports[] = {
    {0x10, 0x1f, {}, mpatrol_scroll_w},
    {0x40, 0x40, {}, mpatrol_bg2xpos_w},
    {0x60, 0x60, {}, mpatrol_bg2ypos_w},
    {0x80, 0x80, {}, mpatrol_bg1xpos_w},
    {0xa0, 0xa0, {}, mpatrol_bg1ypos_w},
    {0xc0, 0xc0, {}, mpatrol_bgcontrol_w},
};
// clang-format on

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 512,
                                          .planes = 2,
                                          .plane_offset = {0, 32768},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// The planes lie 4 KB apart, in the two halves of the region. A sprite takes 32 bytes: the left
// eight pixels of its 16 lines, then, from bit 128, the right eight.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 128,
                                       .planes = 2,
                                       .plane_offset = {0, 32768},
                                       .x_offset = steps(0, 8) + steps(128, 8),
                                       .y_offset = steps(0, 16, 8),
                                       .element_increment = 256};

// Four pixels a byte, a pixel's two bits four apart; the eight tiles of a half lie side by side.
constexpr GraphicsLayout background_layout{.width = 32,
                                           .height = 32,
                                           .total = 8,
                                           .planes = 2,
                                           .plane_offset = {4, 0},
                                           .x_offset = steps(0, 4).repeated(8, 8),
                                           .y_offset = steps(0, 32, 512),
                                           .element_increment = 64};

// The drawing code uses these entries by position: 0 for characters, 1 for sprites, then two
// halves for each picture. The last two numbers are the first table entry and the count of colour
// codes, four table entries apiece.
constexpr GraphicsDecodeEntry mpatrol_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &background_layout, 320, 1},
    {REGION_TYPE_GFX3, 0x800, &background_layout, 320, 1},
    {REGION_TYPE_GFX4, 0, &background_layout, 324, 1},
    {REGION_TYPE_GFX4, 0x800, &background_layout, 324, 1},
    {REGION_TYPE_GFX5, 0, &background_layout, 328, 1},
    {REGION_TYPE_GFX5, 0x800, &background_layout, 328, 1},
};

void construct_mpatrol(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(mpatrol_map)
        .ports(mpatrol_ports)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_mpatrol;
    mdesc_set_timing(md, 57, 1790);
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 255});
    md.gfx_decode_list = mpatrol_graphics;
    mdesc_set_palette(md, 192, 332, palette_init_mpatrol);
    mdesc_set_video(md, video_start_mpatrol, video_update_mpatrol);
    irem_audio_add(md);
}

// clang-format off
template <u16 Lives>
constexpr auto mpatrol_inputs = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_COIN3 | ipf_impulse(17)), active_low(0x08, IPT_COIN1),
         active_low(0xf0, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_STICK_RIGHT), active_low(0x02, IPT_STICK_LEFT),
         active_low(0x20, IPT_BUTTON2), active_low(0x80, IPT_BUTTON1),
         active_low(0x5c, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_STICK_RIGHT | ipf_player(2)),
         active_low(0x02, IPT_STICK_LEFT | ipf_player(2)), active_low(0x10, IPT_COIN2),
         active_low(0x20, IPT_BUTTON2 | ipf_player(2)),
         active_low(0x80, IPT_BUTTON1 | ipf_player(2)), active_low(0x4c, IPT_UNKNOWN)),
    port(dip(0x03, "Lives", {{0x00, "1", Lives == 0x00}, {0x01, "2", Lives == 0x01},
                             {0x02, "3", Lives == 0x02}, {0x03, "5", Lives == 0x03}}),
         dip(0x0c, "Bonus Life", {{0x0c, "10000 30000 50000", is_default},
                                  {0x08, "20000 40000 60000"}, {0x04, "10000"}, {0x00, "None"}}),
         active_high(0xf0, IPT_UNUSED)),  // clear, for the coinage nibble that joins them
    port(on_when_low(0x01, "Flip Screen"), cabinet(0x02, 0x00),
         dip(0x04, "Coin Mode", {{0x04, "Mode 1", is_default}, {0x00, "Mode 2"}}),
         unknown_switches<0x08>(),
         with_flags(on_when_low(0x10, "Stop Mode"), IPF_CHEAT_ONLY),
         with_flags(on_when_low(0x20, "Sector Selection"), IPF_CHEAT_ONLY),
         with_flags(on_when_low(0x40, "Invulnerability"), IPF_CHEAT_ONLY), service_mode(0x80)),
    mpatrol_coinage_port);
// clang-format on

constexpr auto mpatrol_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<4>(REGION_TYPE_CPU1, 0, 0x1000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0xf000, 0x1000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX5, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x240)));

// The template argument marks the default of the Lives switch: 0x02 is three lives here, 0x01 two
// in the clone below.
constexpr GameRecord mpatrol{"mpatrol",
                             "",
                             "1982",
                             "Moon Patrol",
                             "Irem",
                             construct_mpatrol,
                             mpatrol_inputs<0x02>,
                             mpatrol_roms,
                             ORIENT_ROT0};

constexpr GameRecord games[] = {
    mpatrol,
    clone_of(mpatrol, "mpatrolw", "Moon Patrol (Williams)",
             {.manufacturer = "Irem (Williams license)", .input_port_list = mpatrol_inputs<0x01>}),
};

}  // namespace

// A const object has internal linkage unless declared extern, so without the keyword other source
// files could not refer to the table.
extern const GameTable mpatrol_games{games};

}  // namespace vesk
