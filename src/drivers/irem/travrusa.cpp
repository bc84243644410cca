// Three Irem Z80 boards on Moon Patrol's cabinet I/O and the Irem sound board: Tropical Angel, a
// character layer scrolled line by line under tall sprites; 10-Yard Fight, a field twice the
// screen's width with a radar panel; and Traverse USA, whose colour-15 tiles pass in front of the
// sprites.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/irem/irem_audio.h"
#include "drivers/irem/mpatrol_cabinet.h"

namespace vesk {
namespace {

// Two bytes a tile in all three games, but in a different order: Tropical Angel puts the
// attributes first, the other two the code.
MappedRam<u8> tile_ram;
MappedRam<u8> scroll_ram;  // Tropical Angel's line scrolls; 10-Yard Fight's scroll bytes
// Assigned by whichever game's video start runs; tile_ram_write and the video updates use it and
// need it set.
Tilemap* layer;
// Only 10-Yard Fight creates this: 14 byte columns of four pixels make its 56-pixel width.
Bitmap* radar;

struct {
    bool flipped = false;
    u16 scroll_x = 0;  // Traverse USA's
} video;

void machine_start_board() { irem_audio_start(); }

// The flip switch inverts the register's flip bit.
void flipscreen_w(u32, u8 data) {
    // Port 4's bit 0 reads 1 while the switch is off, so the complement gives 0 and data passes
    // unchanged; with the switch on, data 0x00 becomes 0x01 and the screen turns over. Only bit 0
    // is touched, which leaves the coin counter bits 1 and 5 as written.
    const u8 v = data ^ (~input_port_read(4) & 1);
    video.flipped = bit(v, 0);
    coin_counter_update(0, bit(v, 1));
    coin_counter_update(1, bit(v, 5));
}

void tile_ram_write(u32 offset, u8 data) {
    // An unchanged byte leaves the tile clean, so a game that rewrites the same screen costs no
    // redrawing.
    if (tile_ram[offset] == data) return;
    tile_ram[offset] = data;
    // Both bytes of a pair belong to one tile: offsets 4 and 5 each mark tile 2.
    tilemap_dirty_tile(layer, offset / 2);
}

void set_palette(std::span<u8> palette, u32 color, Rgb rgb) {
    // The test is on the colour's last byte, so a colour is written whole or not at all. In a
    // palette of 480 bytes colour 159 ends at byte 479 and fits; colour 160 would end at 482 and
    // is dropped.
    if (3 * color + 2 >= palette.size()) return;
    palette[3 * color] = rgb.red;
    palette[3 * color + 1] = rgb.green;
    palette[3 * color + 2] = rgb.blue;
}

// A read past the end of the PROM image gives 0, so the palette loops need no length checks of
// their own.
u8 prom_at(std::span<const u8> prom, u32 offset) { return offset < prom.size() ? prom[offset] : 0; }

// A colour from two PROMs 256 bytes apart.
Rgb two_prom_color(u8 a, u8 b) {
    // Green straddles the two bytes: its lowest bit is bit 3 of a, its upper two are bits 0 and 1
    // of b. With a = 0x08 and b = 0x03 it is 33 + 71 + 151 = 255. Red has only two bits and so
    // reaches no more than 71 + 151 = 222.
    return {u8(71 * bit(b, 2) + 151 * bit(b, 3)),
            u8(33 * bit(a, 3) + 71 * bit(b, 0) + 151 * bit(b, 1)),
            u8(33 * bit(a, 0) + 71 * bit(a, 1) + 151 * bit(a, 2))};
}

Rgb byte_color(u8 v) {
    // Bits 6-7 are red, 3-5 green and 0-2 blue, with the same weights as in two_prom_color: 0xc0
    // gives red 222 alone, and 0xff gives 222, 255, 255.
    return {u8(71 * bit(v, 6) + 151 * bit(v, 7)),
            u8(33 * bit(v, 3) + 71 * bit(v, 4) + 151 * bit(v, 5)),
            u8(33 * bit(v, 0) + 71 * bit(v, 1) + 151 * bit(v, 2))};
}

void set_entry(std::span<u16> colortable, u32 i, u32 value) {
    if (i < colortable.size()) colortable[i] = u16(value);
}

// The clip is dereferenced, so a caller must pass one.
Rectangle visible(const Rectangle* clip) { return clip->intersect(Machine->visible_area); }

// --- Tropical Angel -----------------------------------------------------------------------------

void palette_init_troangel(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    // The first 256 table entries map straight through: the characters' 32 colour codes of eight
    // pens each name colours 0-255 directly.
    for (u32 i = 0; i < 256; ++i) {
        set_palette(palette, i, two_prom_color(prom_at(prom, i), prom_at(prom, 0x100 + i)));
        set_entry(colortable, i, i);
    }
    // The sprites have sixteen colours of their own, 256-271, from a PROM with one byte a colour.
    for (u32 i = 0; i < 16; ++i)
        set_palette(palette, 256 + i, byte_color(prom_at(prom, 0x200 + i)));
    // The sprites' lookup PROM is read inverted: a byte of 0x03 becomes 12 and selects colour 268.
    // The masking to four bits keeps each entry within the sixteen sprite colours.
    for (u32 i = 0; i < 256; ++i)
        set_entry(colortable, 256 + i, 256 + (~prom_at(prom, 0x220 + i) & 15));
}

// Byte 0 the attributes, byte 1 the code.
void troangel_tile(u32 n) {
    // Attribute bits 6-7 become bits 8-9 of the code, which covers the 1024 characters. Attributes
    // 0xa5 with code byte 0x12 give 0x12 + 4 * 0x80 = 0x212, colour 5, flipped in x.
    const u8 attributes = tile_ram[2 * n];
    tile_info_set(0, tile_ram[2 * n + 1] + 4u * (attributes & 0xc0), attributes & 0x1fu,
                  bit(attributes, 5) ? TILEINFO_FLIP_X : 0);
}

bool video_start_troangel() {
    start_state("troangel_video", video, video.flipped);
    // The layer is 32 x 32 tiles, 256 pixels each way, and takes exactly the 2 KB that
    // troangel_rows maps at 0x8000.
    layer = tilemap_new(troangel_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!layer) return false;
    // One scroll row for each pixel line; the loop in video_update_troangel sets all 256 and
    // relies on this count.
    tilemap_set_scroll_row_count(layer, 256);
    return true;
}

// The top quarter stands still, the second moves as one, and each line below has its own scroll.
void video_update_troangel(Bitmap* bitmap, const Rectangle* clip) {
    // The flip is handed over again every frame, because the game can change it at any time
    // through flipscreen_w.
    tilemap_set_flip_flags(layer, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (int line = 0; line < 256; ++line) {
        const int scroll = line < 64 ? 0 : line < 128 ? scroll_ram[0x40] : scroll_ram[u32(line)];
        tilemap_set_row_xscroll(layer, line, scroll);
    }
    const Rectangle area = visible(clip);
    tilemap_render(bitmap, &area, layer);
    // Sprites are drawn from the last entry back to the first, so where two overlap the earlier
    // entry ends up on top.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto e) {
                        // Picks one of the four sprite sets of 64 in troangel_graphics. With bit 5
                        // of byte 1 set and byte 2 at 0x85, element is 3, and sprite 5 of gfx[4]
                        // is drawn.
                        const u32 element = u32(bit(e[1], 5) * 2 + bit(e[2], 7));
                        bool flip_x = bit(e[1], 6);
                        bool flip_y = bit(e[1], 7);
                        int x = e[3];
                        // The subtraction wraps at eight bits before the offset is added, so y
                        // runs from 32 to 287: byte 0 at 192 gives 32, at 0 gives 224 and at 193
                        // gives 287.
                        int y = ((192 - e[0]) & 0xff) + 32;
                        if (video.flipped) {
                            x = 240 - x;
                            y = 224 - y;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // Pen 0 is left clear. Codes stop at 0x3f because each set holds 64
                        // sprites.
                        drawgfx(bitmap, Machine->gfx[1 + element], e[2] & 0x3fu, e[1] & 0x1fu,
                                flip_x, flip_y, x, y, &area, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// --- 10-Yard Fight ------------------------------------------------------------------------------

enum YardScroll : u32 { X_LOW = 0x000, X_HIGH = 0x200, Y = 0x400, RADAR_OFF = 0x800 };

void palette_init_yard(std::span<u8> palette, std::span<u16> colortable, std::span<const u8> prom) {
    // Three groups share the 528 colours: characters at 0-255, sprites at 256-271 and the radar at
    // 272-527. The radar's have no table entries, since plot_radar goes to Machine->pens itself.
    for (u32 i = 0; i < 256; ++i) {
        set_palette(palette, i, two_prom_color(prom_at(prom, i), prom_at(prom, 0x100 + i)));
        set_entry(colortable, i, i);
        set_palette(palette, 272 + i,
                    two_prom_color(prom_at(prom, 0x320 + i), prom_at(prom, 0x420 + i)));
    }
    for (u32 i = 0; i < 16; ++i)
        set_palette(palette, 256 + i, byte_color(prom_at(prom, 0x200 + i)));
    // This lookup is not inverted as Tropical Angel's is: a byte of 0x03 selects colour 259.
    for (u32 i = 0; i < 256; ++i)
        set_entry(colortable, 256 + i, 256 + (prom_at(prom, 0x220 + i) & 15));
}

// The field's right half is the second 2 KB of its RAM.
u32 yard_scan(u32 col, u32 row, u32, u32) { return (col & 31) + 32 * row + (col >= 32 ? 1024 : 0); }

void yard_tile(u32 n) {
    // The code comes first here and the attributes second, the reverse of troangel_tile; the bits
    // within the attributes are the same.
    const u8 attributes = tile_ram[2 * n + 1];
    tile_info_set(0, tile_ram[2 * n] + 4u * (attributes & 0xc0), attributes & 0x1fu,
                  bit(attributes, 5) ? TILEINFO_FLIP_X : 0);
}

// The radar's RAM, which its picture shows.
std::array<u8, 0x1000> radar_ram{};

// Each four lines of the radar have four colours of their own; columns 0 and 15 of a line's
// sixteen bytes plot nothing.
void plot_radar(u32 offset) {
    const u32 column = offset & 15;
    // Leaving these out also keeps every pixel inside the bitmap: column 1 starts at x 0 and
    // column 14 ends at x 55.
    if (column == 0 || column == 15) return;
    const int y = int(offset >> 4) & 0xff;
    const u8 data = radar_ram[offset];
    for (int i = 0; i < 4; ++i) {
        // A pixel takes its low bit from the low nibble and its high bit from the high nibble,
        // with bits 0 and 4 leftmost. Data 0x21 gives values 1, 2, 0, 0.
        const u32 p = u32(bit(data, i)) + 2u * bit(data, i + 4);
        radar->put_pixel(int(column - 1) * 4 + i, y,
                         Machine->pens[272 + ((offset >> 4) & 0xfc) + p]);
    }
}

// The picture follows the RAM from the start, and again after a load.
void plot_whole_radar() {
    for (u32 offset = 0; offset < radar_ram.size(); ++offset) plot_radar(offset);
}

bool video_start_yard() {
    start_state("yard_video", video, video.flipped);
    // This array is static and would otherwise carry its contents over from an earlier start.
    radar_ram.fill(0);
    state_save_add("yard_video", 0, "radar", radar_ram);
    // Only the RAM goes into the state, not the bitmap, so the picture has to be rebuilt from the
    // loaded bytes.
    ss_register_postload_func(plot_whole_radar);
    // Through yard_scan, column 33 of row 2 is tile 1 + 64 + 1024 = 1089, at bytes 0x882 and 0x883
    // of tile_ram.
    layer = tilemap_new(yard_tile, yard_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    radar = tracked_bitmap_create(56, 256);
    // Both must exist before the first plot, which writes straight into radar.
    if (!layer || !radar) return false;
    // Even cleared RAM has a picture: a zero byte plots pen 272 + (line & 0xfc), which differs
    // from group to group, so a blank bitmap would not match it.
    plot_whole_radar();
    return true;
}

void yard_radar_w(u32 offset, u8 data) {
    // The map's range is exactly the array's 4 KB; the remainder keeps the index valid should the
    // range ever grow.
    offset %= radar_ram.size();
    radar_ram[offset] = data;
    plot_radar(offset);
}

void video_update_yard(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = visible(clip);
    tilemap_set_flip_flags(layer, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // The two registers form one position across the 512-pixel field: high 0x01 and low 0x20 give
    // 288.
    tilemap_set_row_xscroll(layer, 0, scroll_ram[X_HIGH] << 8 | scroll_ram[X_LOW]);
    tilemap_set_col_yscroll(layer, 0, scroll_ram[Y]);
    tilemap_render(bitmap, &area, layer);

    // Two halves a sprite: the code and the code 0x40 on.
    walk_sprites<4>(
        std::span(spriteram, spriteram_size),
        [&](auto e) {
            // Bit 6 is masked out of the code because adding 0x40 is what selects the second half.
            // Byte 2 at 0x85 with bit 5 of byte 1 set gives 0x185, and its partner is 0x1c5.
            const u32 code = (e[2] & 0xbfu) + (bit(e[1], 5) ? 256 : 0);
            bool flip_x = bit(e[1], 6);
            bool flip_y = bit(e[1], 7);
            int x = e[3];
            // A larger byte 0 places the sprite higher: 100 puts the halves at 141 and 157.
            int upper_y = 241 - e[0];
            int lower_y = upper_y + 16;
            if (video.flipped) {
                flip_x = !flip_x;
                flip_y = !flip_y;
                x = 240 - x;
                // lower_y has to be worked out first, since the next line overwrites the upper_y
                // it depends on. From 141 the pair becomes 83 and 99, with the upper half now
                // below the lower one.
                lower_y = 224 - upper_y;
                upper_y = 240 - upper_y;
            }
            // The sprite's own flip y swaps its halves; the screen's turns the pair round whole,
            // so that the upper half still lands at the upper place.
            const bool swapped = bit(e[1], 7);
            const u32 upper = swapped ? code + 0x40 : code;
            const u32 lower = swapped ? code : code + 0x40;
            // The eight-bit x counter runs on past dot 255 to dot 0: what a sprite puts past one
            // side shows at the other.
            for (const int at : {x, x < 128 ? x + 256 : x - 256}) {
                // Each sprite is drawn four times, two halves at two positions, and the clip
                // discards what falls outside. With x at 250 six columns show at the right edge,
                // and the copy at -6 shows the other ten at the left.
                for (const auto& [half, y] : {std::pair{upper, upper_y}, {lower, lower_y}}) {
                    // Transparency goes by colour and not by pen number: any pen whose table entry
                    // leads to colour 256 is left clear.
                    drawgfx(bitmap, Machine->gfx[1], half, e[1] & 0x1fu, flip_x, flip_y, at, y,
                            &area, DRAW_COLOR, Machine->pens[256]);
                }
            }
        },
        {.backwards = true});

    // Zero in this register shows the radar; any other value hides it.
    if (scroll_ram[RADAR_OFF] == 0) {
        const Rectangle& v = Machine->visible_area;
        Rectangle panel = video.flipped ? Rectangle{0, 47, 8, 247} : Rectangle{208, 255, 8, 247};
        // Cutting the panel to the area being drawn keeps a partial update from painting outside
        // its own lines.
        panel = panel.intersect(area);
        // Unflipped, the picture starts at 255 - 55 = 200 but the panel only at 208, so the first
        // eight of its 56 pixels stay hidden and 48 show. It is copied last and opaque, over field
        // and sprites alike.
        copybitmap(bitmap, radar, video.flipped, video.flipped,
                   video.flipped ? v.min_x - 8 : v.max_x - 55, 0, &panel, DRAW_OPAQUE);
    }
}

// --- Traverse USA -------------------------------------------------------------------------------

void palette_init_travrusa(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom) {
    // Characters take 16 colour codes of eight pens, colours 0-127, straight through the table.
    for (u32 i = 0; i < 128; ++i) {
        set_palette(palette, i, byte_color(prom_at(prom, i)));
        set_entry(colortable, i, i);
    }
    for (u32 i = 0; i < 32; ++i)
        set_palette(palette, 128 + i, byte_color(prom_at(prom, 0x100 + i)));
    // Sprites pick from 32 colours here, so five bits of the lookup byte count: 0x25 selects 128 +
    // 5 = 133.
    for (u32 i = 0; i < 128; ++i)
        set_entry(colortable, 128 + i, 128 + (prom_at(prom, 0x120 + i) & 31));
}

// Pens 6 and 7 of the colour-15 tiles stand in front of the sprites.
void travrusa_tile(u32 n) {
    // Bit 4 is a flip here and not part of the colour, so there are 16 colours against the 32 of
    // the other two games.
    const u8 attributes = tile_ram[2 * n + 1];
    const u32 color = attributes & 15;
    tile_info_set(
        0, tile_ram[2 * n] + 4u * (attributes & 0xc0), color,
        tile_flips(bit(attributes, 5), bit(attributes, 4)) | TILEINFO_SPLIT(color == 15 ? 1 : 0));
}

bool video_start_travrusa() {
    // The scroll lives in registers and not in mapped RAM, so it is listed here along with the
    // flip.
    start_state("travrusa_video", video, video.flipped, video.scroll_x);
    layer = tilemap_new(travrusa_tile, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 64, 32);
    if (!layer) return false;
    // The masks hold one bit a pen. Group 0, all colours but 15, gives nothing to the front pass;
    // group 1 splits its eight pens into 0x3f for the back and 0xc0, pens 6 and 7, for the front.
    tilemap_set_split_masks(layer, 0, 0xff, 0x00);
    tilemap_set_split_masks(layer, 1, 0x3f, 0xc0);
    // One scroll row for each row of tiles is enough, as the picture scrolls in only two parts.
    tilemap_set_scroll_row_count(layer, 32);
    return true;
}

void travrusa_scroll_x_low_w(u32, u8 data) {
    // Each write replaces its own half and keeps the other. From 0x01f0, a low byte of 0x05 gives
    // 0x0105 until the high byte follows.
    video.scroll_x = u16((video.scroll_x & 0xff00) | data);
}
void travrusa_scroll_x_high_w(u32, u8 data) {
    video.scroll_x = u16((video.scroll_x & 0x00ff) | data << 8);
}

// The status columns, rows 24-31 of the layer, stand still; the sprites never cover them.
void video_update_travrusa(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(layer, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (int row = 0; row < 32; ++row)
        tilemap_set_row_xscroll(layer, row, row < 24 ? video.scroll_x : 0);
    // The order matters: back pass, sprites, front pass. The sprites have to fall between the two
    // for the split tiles to cover them.
    tilemap_render(bitmap, clip, layer, TILEMAP_BACK);
    const Rectangle area =
        clip->intersect(video.flipped ? Rectangle{8, 247, 64, 255} : Rectangle{8, 247, 0, 191});
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto e) {
                        bool flip_x = bit(e[1], 6);
                        bool flip_y = bit(e[1], 7);
                        // x runs from -8 to 247 rather than 0 to 255, so a sprite can slide in
                        // past the left edge: byte 3 at 250 gives -6.
                        int x = ((e[3] + 8) & 0xff) - 8;
                        int y = 240 - e[0];
                        if (video.flipped) {
                            x = 240 - x;
                            // This is the mirror of 240 - e[0]: 240 - (240 - e[0]) is e[0] again.
                            y = e[0];
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        drawgfx(bitmap, Machine->gfx[1], e[2], e[1] & 0x0fu, flip_x, flip_y, x, y,
                                &area, DRAW_PEN, 0);
                    },
                    {.backwards = true});
    tilemap_render(bitmap, clip, layer, TILEMAP_FRONT);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> cabinet_rows[] = {
    {0xd000, 0xd000, in_port_0_r, irem_sound_cmd_w},
    {0xd001, 0xd001, in_port_1_r, flipscreen_w},
    {0xd002, 0xd002, in_port_2_r, {}},
    {0xd003, 0xd003, in_port_3_r, {}},
    {0xd004, 0xd004, in_port_4_r, {}},
};

// Sprite RAM of 0xe0 bytes holds 56 sprites, and the scroll RAM has one byte for each of the 256
// lines.
constexpr MapRow<u8> troangel_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {tile_ram_write, &tile_ram}},
    {0x8800, 0x8fff, HANDLER_RAM, HANDLER_RAM},
    {0x9000, 0x90ff, HANDLER_RAM, {HANDLER_RAM, &scroll_ram}},
    {0x9100, 0x91ff, {}, HANDLER_RAM},
    {0xc820, 0xc8ff, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
};

// The radar's row has no memory behind it: yard_radar_w keeps the bytes in radar_ram. Sprite RAM
// is 96 bytes, 24 sprites.
constexpr MapRow<u8> yard_rows[] = {
    {0x0000, 0x5fff, HANDLER_ROM, {}},
    {0x8000, 0x8fff, HANDLER_RAM, {tile_ram_write, &tile_ram}},
    {0x9000, 0x9fff, {}, yard_radar_w},
    {0xa000, 0xafff, {}, {HANDLER_RAM, &scroll_ram}},
    {0xc820, 0xc87f, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd003, 0xd003, mpatrol_dsw1_r, {}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> travrusa_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM, {tile_ram_write, &tile_ram}},
    {0x9000, 0x9000, {}, travrusa_scroll_x_low_w},
    {0xa000, 0xa000, {}, travrusa_scroll_x_high_w},
    {0xc800, 0xc9ff, {}, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};

// Each game's own rows are joined ahead of the shared ones. This matters for yard_map: both of its
// lists have a read at 0xd003, and the game's own, mpatrol_dsw1_r, has to win over in_port_3_r.
constexpr auto troangel_map = join_maps(troangel_rows, cabinet_rows);
constexpr auto yard_map = join_maps(yard_rows, cabinet_rows);
constexpr auto travrusa_map = join_maps(travrusa_rows, cabinet_rows);
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout characters(u32 a, u32 b, u32 c) {
    // Offsets are in bits. A character takes 8 bytes in each plane, so 1024 of them fill 65536
    // bits, the distance between planes.
    return {.width = 8,
            .height = 8,
            .total = 1024,
            .planes = 3,
            .plane_offset = {a, b, c},
            .x_offset = steps(0, 8),
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

constexpr GraphicsLayout sprites(u32 count, u32 a, u32 b, u32 c) {
    // The left eight columns are the first 16 bytes of a sprite and the right eight the next 16,
    // hence the jump to bit 128.
    return {.width = 16,
            .height = 16,
            .total = count,
            .planes = 3,
            .plane_offset = {a, b, c},
            .x_offset = steps(0, 8) + steps(128, 8),
            .y_offset = steps(0, 16, 8),
            .element_increment = 256};
}

constexpr GraphicsLayout troangel_characters = characters(0, 65536, 131072);
// The upper halves of the 64 sprites fill 0x800 bytes, and the lower halves follow, 16384 bits on.
// A set thus spans 0x1000 bytes a plane, the step between the GFX2 entries of troangel_graphics.
constexpr GraphicsLayout troangel_sprites = [] {
    GraphicsLayout layout = sprites(64, 0, 131072, 262144);
    layout.height = 32;
    layout.y_offset = steps(0, 16, 8) + steps(16384, 16, 8);
    return layout;
}();
// The planes are listed in the reverse order of troangel_characters, so the same bits would give
// different pens there.
constexpr GraphicsLayout yard_characters = characters(131072, 65536, 0);
constexpr GraphicsLayout yard_sprites = sprites(512, 262144, 131072, 0);
constexpr GraphicsLayout travrusa_sprites = sprites(256, 131072, 65536, 0);

// clang-format off
constexpr GraphicsDecodeEntry troangel_graphics[] = {
    {REGION_TYPE_GFX1, 0, &troangel_characters, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &troangel_sprites, 256, 32},
    {REGION_TYPE_GFX2, 0x1000, &troangel_sprites, 256, 32},
    {REGION_TYPE_GFX2, 0x2000, &troangel_sprites, 256, 32},
    {REGION_TYPE_GFX2, 0x3000, &troangel_sprites, 256, 32},
};
constexpr GraphicsDecodeEntry yard_graphics[] = {
    {REGION_TYPE_GFX1, 0, &yard_characters, 0, 32},
    {REGION_TYPE_GFX2, 0, &yard_sprites, 256, 32},
};
constexpr GraphicsDecodeEntry travrusa_graphics[] = {
    {REGION_TYPE_GFX1, 0, &yard_characters, 0, 16},
    {REGION_TYPE_GFX2, 0, &travrusa_sprites, 128, 16},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

void construct_travrusa(MachineDescription& md) {
    // The other two machines call this first and then replace what differs. The timing, the 256 x
    // 256 screen, the start function and the sound board reach them from here, so a change to
    // those affects all three games.
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(travrusa_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_board;
    mdesc_set_timing(md, 57, 1790);
    mdesc_set_screen(md, 256, 256, {8, 247, 0, 255});
    md.gfx_decode_list = travrusa_graphics;
    mdesc_set_palette(md, 160, 256, palette_init_travrusa);
    mdesc_set_video(md, video_start_travrusa, video_update_travrusa);
    irem_audio_add(md);
}

void construct_troangel(MachineDescription& md) {
    // This has to come first: it adds the "main" processor that the next line looks up, and it
    // would overwrite the settings below if it ran later.
    construct_travrusa(md);
    mdesc_find_cpu(md, "main")->memory(troangel_map).clock = 3'000'000;
    md.initial_visible_area = {8, 247, 8, 247};
    md.gfx_decode_list = troangel_graphics;
    mdesc_set_palette(md, 272, 512, palette_init_troangel);
    mdesc_set_video(md, video_start_troangel, video_update_troangel);
}

void construct_yard(MachineDescription& md) {
    construct_travrusa(md);
    mdesc_find_cpu(md, "main")->memory(yard_map);
    md.initial_visible_area = {0, 255, 8, 247};
    md.gfx_decode_list = yard_graphics;
    // 528 is 256 character colours, 16 for the sprites and 256 for the radar.
    mdesc_set_palette(md, 528, 512, palette_init_yard);
    mdesc_set_video(md, video_start_yard, video_update_yard);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
template <bool UpDown>
constexpr auto player(int n, bool coin2) {
    // Both arms of every choice claim the same bit, so the port's layout stays fixed and only the
    // meaning of a bit varies.
    return port(active_low(0x01, IPT_STICK_RIGHT | ipf_player(n)),
                active_low(0x02, IPT_STICK_LEFT | ipf_player(n)),
                UpDown ? active_low(0x04, IPT_STICK_DOWN | ipf_player(n)) : active_low(0x04, IPT_UNKNOWN),
                UpDown ? active_low(0x08, IPT_STICK_UP | ipf_player(n)) : active_low(0x08, IPT_UNKNOWN),
                coin2 ? active_low(0x10, IPT_COIN2) : active_low(0x10, IPT_UNKNOWN),
                active_low(0x20, IPT_BUTTON2 | ipf_player(n)), active_low(0x40, IPT_UNKNOWN),
                active_low(0x80, IPT_BUTTON1 | ipf_player(n)));
}

constexpr auto system_port = port(
    active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
    active_low(0x04, IPT_COIN3 | ipf_impulse(19)), active_low(0x08, IPT_COIN1),
    active_low(0xf0, IPT_UNKNOWN));

// The switches sit as on Moon Patrol's board; where a switch's bits are known but not its
// settings, its settings are "Unknown".
template <typename Bit3, typename Bit5>
constexpr auto switches_2(const Bit3& bit3, const Bit5& bit5) {
    // Whatever a game passes for bits 3 and 5, the flip switch stays at bit 0, where flipscreen_w
    // reads it.
    return port(on_when_low(0x01, "Flip Screen"), cabinet(0x02, 0x00),
                dip(0x04, "Coin Mode", {{0x04, "Mode 1", is_default}, {0x00, "Mode 2"}}), bit3,
                with_flags(on_when_low(0x10, "Stop Mode"), IPF_CHEAT_ONLY), bit5,
                with_flags(on_when_low(0x40, "Invulnerability"), IPF_CHEAT_ONLY),
                service_mode(0x80));
}

// The joining order sets the port numbers: system 0, players 1 and 2, then the game's two switch
// banks as 3 and 4. The map's handlers and flipscreen_w depend on it.
constexpr auto controls(bool up_down) {
    return up_down ? join(system_port, player<true>(1, false), player<true>(2, true))
                   : join(system_port, player<false>(1, false), player<false>(2, true));
}

constexpr auto troangel_inputs = join(
    controls(false),
    port(unknown_settings<0x03>("Time"), unknown_settings<0x04>("Crash Loss Time"),
         unknown_settings<0x08>("Background Sound"), unknown_settings<0xf0>("Coinage")),
    switches_2(unknown_settings<0x08>("Analog Accelarator"), unknown_switches<0x20>()),
    port(unknown_switches<0xff>()));

constexpr auto yard_inputs = join(
    controls(true), port(unknown_switches<0x03>(), unknown_settings<0x0c>("Time Reduced"),
                         active_high(0xf0, IPT_UNUSED)),  // clear, for the coinage nibble
    switches_2(unknown_settings<0x08>("Slow Motion"), unknown_switches<0x20>()),
    mpatrol_coinage_port);

constexpr auto travrusa_inputs = join(
    controls(false),
    port(unknown_settings<0x03>("Fuel Reduced on Collision"),
         unknown_settings<0x04>("Fuel Consumption"), unknown_settings<0x08>("Allow Continue"),
         unknown_settings<0xf0>("Coinage")),
    switches_2(unknown_settings<0x08>("Speed Type"), unknown_settings<0x20>("Title")),
    port(unknown_switches<0xff>()));
// clang-format on

constexpr auto roms(u32 program, u32 sprites, u32 proms) {
    // The sound program fills the upper half of its address space, from 0x8000. The characters'
    // 0x6000 bytes are three planes of 8 KB.
    return unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, program),
                        rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000),
                        unnamed_image(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
                        unnamed_image(REGION_TYPE_GFX2, sprites, REGIONFLAG_DISPOSE),
                        unnamed_image(REGION_TYPE_PROMS, proms)));
}

// The PROM sizes cover the palette functions' last reads: 0x220 + 0xff = 0x31f here and 0x420 +
// 0xff = 0x51f for 10-Yard Fight.
constexpr auto troangel_roms = roms(0x8000, 0xc000, 0x320);
constexpr auto yard_roms = roms(0x6000, 0xc000, 0x520);
constexpr auto travrusa_roms = roms(0x8000, 0x6000, 0x220);

// clang-format off
constexpr GameRecord yard{"yard", "", "1983", "10 Yard Fight", "Irem", construct_yard,
    yard_inputs, yard_roms, ORIENT_ROT0};
constexpr GameRecord travrusa{"travrusa", "", "1983", "Traverse USA / Zippy Race", "Irem",
    construct_travrusa, travrusa_inputs, travrusa_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    {"troangel", "", "1983", "Tropical Angel", "Irem", construct_troangel, troangel_inputs,
     troangel_roms, ORIENT_ROT0},
    yard,
    clone_of(yard, "vsyard", "10 Yard Fight (Vs. version 11/05/84)", {.year = "1984"}),
    clone_of(yard, "vsyard2", "10 Yard Fight (Vs. version, set 2)", {.year = "1984"}),
    travrusa,
    clone_of(travrusa, "motorace", "MotoRace USA", {.manufacturer = "Irem (Williams license)"}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes this table
// visible to the others.
extern const GameTable travrusa_games{games};

}  // namespace vesk
