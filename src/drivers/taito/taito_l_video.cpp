// The Taito L system's video chip. Everything it shows lives in its own RAM: 1024 characters that
// the program writes as patterns, three tile maps of 64 x 32, a list of 125 sprites with the scroll
// registers behind it, and 256 colours. Two scrolling backgrounds from ROM tiles lie under the
// sprites, and a text layer of the RAM characters over them; a sprite of the upper eight colours
// can hide behind the first background.
#include <algorithm>
#include <utility>

#include "drivers/taito/taito_l.h"

namespace vesk {
namespace {

// Pages are a power of two long, so taitol_window_changed can mask an offset down to its place
// within one page.
constexpr u32 page_size = 0x1000;
constexpr u32 ram_characters = 1024;
// 125 entries of 8 bytes. The 24 bytes that follow, up to 0x400, include the scroll registers at
// 0x3f4 and 0x3fc, so drawing must stop here or it would take scrolls for sprites.
constexpr u32 sprite_list_bytes = 1000;

// These are window select values, not page numbers: page() wants them less 0x14. Thus 0x18 is page
// 4, 0x1a is page 6, 0x1b is page 7 and 0x1c-0x1f are pages 8-11.
enum : u8 {
    first_character_page = 0x14,
    background0_page = 0x18,
    background1_page = 0x19,
    text_page = 0x1a,
    sprite_page = 0x1b,
    upper_character_page = 0x1c,
    last_page = 0x1f,
    palette_select = 0x80,
};

struct {
    std::array<u8, 12 * page_size> banked;
    std::array<u8, page_size> palette;
    std::array<u8, page_size> empty;  // what a window shows when no page answers its select
    std::array<u8, 4> bankc;
    u8 control = 0;
    u8 horshoes_gfxbank = 0;
    // The sprite list as it stood at the last taitol_eof_callback. Drawing reads this copy, so
    // writes to the list during a frame show after the next copy.
    std::array<u8, 1024> buffered_sprites;
} video;

Tilemap* background0 = nullptr;
Tilemap* background1 = nullptr;
Tilemap* text_layer = nullptr;

bool flipped() { return bit(video.control, 4); }

// There is no range check: number must be 0-11, or the pointer leaves the array.
u8* page(u32 number) { return video.banked.data() + number * page_size; }

// Characters 0-511 lie in pages 0-3, and 512-1023 in pages 8-11.
void decode_character(u32 code) {
    GraphicsElement* const gfx = Machine->gfx[2];
    if (!gfx || code >= ram_characters) return;
    // The decoder finds a character at 32 times its code, which puts 512 at 0x4000. Its bytes
    // begin in page 8, at 0x8000, so the source for the upper half starts four pages late to make
    // up the difference.
    const u32 skipped = code < 512 ? 0 : 4 * page_size;
    gfx_decode_element(gfx, code, std::span<const u8>(video.banked).subspan(skipped),
                       *Machine->mdesc->gfx_decode_list[2].layout);
}

// Each gun's four bits spread evenly over the eight of a level: 17 times the nibble.
void set_color(u32 color) {
    // Two bytes a colour: red in the low nibble of the first, green in its high nibble, blue in
    // the low nibble of the second. Bytes 0x5a and 0x03 give red 170, green 85 and blue 51.
    const u8 rg = video.palette[2 * color];
    const u8 b = video.palette[2 * color + 1];
    palette_set_color(color, u8(17 * (rg & 0x0f)), u8(17 * (rg >> 4)), u8(17 * (b & 0x0f)));
}

void taitol_palette_notifier(u32 offset) {
    // 256 colours of two bytes fill 0x200 bytes, while the window reaches a page of 0x1000. Bytes
    // beyond the colours stay in RAM but must not reach set_color, whose index would pass 255.
    if (offset >= 0x200) {
        error_log_printf("Large palette ? %03x (%04x)\n", offset,
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)));
        return;
    }
    set_color(offset / 2);
}

template <u32 Page>
void background_tile(u32 index) {
    // Two bytes a tile for 64 x 32 tiles fill the page exactly. Page is 4 or 5 here, fixed by the
    // callback given to tilemap_new.
    const u8* const entry = page(Page) + 2 * index;
    const u8 attr = entry[1];
    // The attribute's bits 2-3 pick one of four bank registers, whose value supplies the code from
    // bit 10 up. Bytes 0x34 and 0x56 with bankc[1] = 3 and a gfxbank of 0 give 0x34 + 0x200 +
    // 0xc00 = 0xe34 in colour 5.
    const u32 code = entry[0] | (attr & 3u) << 8 | u32(video.bankc[(attr >> 2) & 3]) << 10 |
                     u32(video.horshoes_gfxbank) << 12;
    tile_info_set(0, code, attr >> 4);
}

void text_tile(u32 index) {
    const u8* const entry = page(6) + 2 * index;
    const u8 attr = entry[1];
    // Code bits 8 and 9 come from attribute bits 0 and 2, so attribute 0x25 adds 0x300 and picks
    // colour 2. Ten bits cover the 1024 RAM characters, and no bank register takes part.
    tile_info_set(2, entry[0] | (attr & 1u) << 8 | (attr & 4u) << 7, attr >> 4);
}

void apply_flip() {
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

// A state brings back RAM and registers that the characters and layers have not seen.
void taitol_video_postload() {
    // Decoded characters, palette levels, cached tiles and flip flags are all derived from the
    // saved arrays, so each is rebuilt here; a new derived value needs its own line.
    taitol_decode_all_characters();
    for (u32 color = 0; color < 256; ++color) set_color(color);
    tilemap_dirty_all(ALL_TILEMAPS);
    apply_flip();
}

// Background x scrolls move by whole groups of four pixels on a flipped screen.
void set_scroll(Tilemap* layer, const u8* registers) {
    // The scroll is a 16-bit value, low byte first. Flipped, a scroll of 0 becomes 1 after the
    // rounding and 14 after the low four bits are inverted; a scroll of 4 becomes 5, then 10.
    int x = registers[0] | registers[1] << 8;
    if (flipped()) {
        x = (x & 0xfffc) | ((x - 3) & 3);
        x ^= 0xf;
    }
    tilemap_set_row_xscroll(layer, 0, -x);
    tilemap_set_col_yscroll(layer, 0, -int(registers[2]));
}

// Later entries lie over earlier ones; the upper eight colours hide behind the first background.
void taitol_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    for (u32 offset = 0; offset < sprite_list_bytes; offset += 8) {
        const u8* const s = video.buffered_sprites.data() + offset;
        // The bank's two low bits are ORed in at bits 10-11, over whatever s[1] already has there.
        // Bytes 0x12 and 0x01 with bank 2 give 0x912.
        const u32 code = (s[0] | s[1] << 8) | u32(video.horshoes_gfxbank & 3) << 10;
        const u8 color = s[2] & 0x0f;
        bool flip_x = bit(s[3], 0);
        bool flip_y = bit(s[3], 1);
        int x = s[4] | (s[5] & 1) << 8;
        // Nine bits hold x, and values past the 320th column stand for places left of the screen:
        // 510 becomes -2, so a sprite can slide in from that edge.
        if (x > 319) x -= 512;
        int y = s[6];
        // Mirrored places allow for the sprite's own 16 pixels: 320 - 16 = 304 and 256 - 16 = 240.
        // The wrap of x has to come first, so that -2 mirrors to 306.
        if (flipped()) {
            x = 304 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // Mask 0xaa has bit 1 set, which hides the sprite where the priority map holds 1, the
        // value that the first background may leave there. Colours 0-7 pass 0 and are hidden by
        // neither background.
        pdrawgfx_mask(bitmap, gfx, code, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0,
                      bit(color, 3) ? 0xaa : 0);
    }
}

// --- Graphics -----------------------------------------------------------------------------------

constexpr auto packed_row = BitOffsets{3, 2, 1, 0, 19, 18, 17, 16};
constexpr auto split_row = BitOffsets{3, 2, 1, 0, 11, 10, 9, 8};

// Each row takes 32 bits: the four planes of four pixels share the first 16, and the other four
// pixels follow in the next 16. A tile is therefore 32 bytes.
constexpr GraphicsLayout packed_tiles{.width = 8,
                                      .height = 8,
                                      .total = WHOLE_REGION,
                                      .planes = 4,
                                      .plane_offset = {8, 12, 0, 4},
                                      .x_offset = packed_row,
                                      .y_offset = steps(0, 8, 32),
                                      .element_increment = 256};

// Four packed tiles make a sprite of 128 bytes: the right half lies 256 bits after the left, and
// the lower half 512 bits after the upper.
constexpr GraphicsLayout packed_sprites{.width = 16,
                                        .height = 16,
                                        .total = WHOLE_REGION,
                                        .planes = 4,
                                        .plane_offset = {8, 12, 0, 4},
                                        .x_offset = packed_row.repeated(2, 256),
                                        .y_offset = steps(0, 8, 32).repeated(2, 512),
                                        .element_increment = 1024};

// Two planes come from each half of the region, 16 bytes a tile in each, which is why the total
// counts half of the region.
constexpr GraphicsLayout split_tiles{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = split_row,
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsLayout split_sprites{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = split_row.repeated(2, 128),
    .y_offset = steps(0, 8, 16).repeated(2, 256),
    .element_increment = 512};

// Decoded from the tile ROM at first, and from the chip's RAM at each reset and write.
constexpr GraphicsLayout ram_character_layout{.width = 8,
                                              .height = 8,
                                              .total = ram_characters,
                                              .planes = 4,
                                              .plane_offset = {8, 12, 0, 4},
                                              .x_offset = packed_row,
                                              .y_offset = steps(0, 8, 32),
                                              .element_increment = 256};

// The order is fixed by the code above: tiles are set 0, sprites set 1 and RAM characters set 2.
// Decoding characters also takes its layout from entry 2.
constexpr GraphicsDecodeEntry packed_graphics[] = {
    {REGION_TYPE_GFX1, 0, &packed_tiles, 0, 16},
    {REGION_TYPE_GFX1, 0, &packed_sprites, 0, 16},
    {REGION_TYPE_GFX1, 0, &ram_character_layout, 0, 16},
};

constexpr GraphicsDecodeEntry split_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_tiles, 0, 16},
    {REGION_TYPE_GFX1, 0, &split_sprites, 0, 16},
    {REGION_TYPE_GFX1, 0, &ram_character_layout, 0, 16},
};

}  // namespace

const std::span<const GraphicsDecodeEntry> taitol_graphics_packed = packed_graphics;
const std::span<const GraphicsDecodeEntry> taitol_graphics_split = split_graphics;

// --- The windows' pages -------------------------------------------------------------------------

u8* taitol_window_page(u8 select) {
    // The pointer leads straight into the saved arrays. Writing through it updates the RAM alone,
    // so taitol_window_changed must follow for the picture to change.
    if (select >= first_character_page && select <= last_page) {
        return page(select - first_character_page);
    }
    if (select == palette_select) return video.palette.data();
    return video.empty.data();
}

void taitol_window_changed(u8 select, u32 offset) {
    offset &= page_size - 1;
    if (select >= first_character_page && select < background0_page) {
        // 32 bytes a character makes 128 to a page: select 0x15 with offset 0x45 is character 2 +
        // 128 = 130.
        decode_character(offset / 32 + 128 * u32(select - first_character_page));
        // Any text tile may show the changed character, so the whole layer is redrawn rather than
        // a search made for its users.
        tilemap_dirty_all(text_layer);
    } else if (select >= upper_character_page && select <= last_page) {
        decode_character(offset / 32 + 512 + 128 * u32(select - upper_character_page));
        tilemap_dirty_all(text_layer);
    } else if (select == background0_page) {
        tilemap_dirty_tile(background0, offset / 2);
    } else if (select == background1_page) {
        tilemap_dirty_tile(background1, offset / 2);
    } else if (select == text_page) {
        tilemap_dirty_tile(text_layer, offset / 2);
    } else if (select == palette_select) {
        // The sprite page has no case because nothing is cached from it: its list is copied at the
        // end of a frame and its scrolls are read at each update.
        taitol_palette_notifier(offset);
    }
}

void taitol_decode_all_characters() {
    for (u32 code = 0; code < ram_characters; ++code) decode_character(code);
    tilemap_dirty_all(text_layer);
}

// --- Registers ----------------------------------------------------------------------------------

u8 taitol_bankc_r(u32 offset) { return video.bankc[offset & 3]; }

void taitol_bankc_w(u32 offset, u8 data) {
    // An unchanged value costs no redraw. Otherwise both backgrounds go, since tiles of either may
    // pick this register.
    if (std::exchange(video.bankc[offset & 3], data) == data) return;
    tilemap_dirty_all(background0);
    tilemap_dirty_all(background1);
}

u8 taitol_control_r(u32) { return video.control; }

void taitol_control_w(u32, u8 data) {
    // Three bits are used: 3 lifts sprites over the first background, 4 flips and 5 shows the
    // picture. The flip must be passed on to the tile maps now; the others are read at each
    // update.
    video.control = data;
    apply_flip();
}

void horshoes_gfxbank_w(u32, u8 data) {
    // Sprites use the low two bits too but are drawn anew each frame, so the two cached
    // backgrounds are all that needs marking.
    if (std::exchange(video.horshoes_gfxbank, data) == data) return;
    tilemap_dirty_all(background0);
    tilemap_dirty_all(background1);
}

// --- The frame ----------------------------------------------------------------------------------

bool taitol_vh_start() {
    start_state("taitol_video", video, video.banked, video.palette, video.empty, video.bankc,
                video.control, video.horshoes_gfxbank, video.buffered_sprites);
    ss_register_postload_func(taitol_video_postload);

    background0 = tilemap_new(background_tile<4>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    background1 =
        tilemap_new(background_tile<5>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    // A map that could not be made fails the start before the calls below would use it.
    if (!background0 || !background1 || !text_layer) return false;
    tilemap_set_clear_pen(background0, 0);
    tilemap_set_clear_pen(text_layer, 0);
    tilemap_set_xscroll_offset(text_layer, -8, -8);
    // Flipped, each background lies at the mirror of its upright place, as the sprites and the
    // text do: its offset less the 14 pixels that the flipped scroll's rounding gives a scroll of
    // 0.
    tilemap_set_xscroll_offset(background0, 28, 28 - 14);
    tilemap_set_xscroll_offset(background1, 38, 38 - 14);
    for (u32 color = 0; color < 256; ++color) palette_set_color(color, 0, 0, 0);
    return true;
}

void taitol_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // Scrolls are read live from the page, while the sprites come from the copy of it.
    const u8* const scrolls = page(7);
    set_scroll(background0, scrolls + 0x3f4);
    set_scroll(background1, scrolls + 0x3fc);

    if (!bit(video.control, 5)) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    // The map must be cleared before the first background marks its pixels with 1, and marked
    // before the sprites test it. With control bit 3 set it is marked with 0, and no sprite hides.
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, background1, 0, 0);
    tilemap_render(bitmap, clip, background0, 0, bit(video.control, 3) ? 0 : 1);
    taitol_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer, 0, 0);
}

void taitol_eof_callback() {
    // All 1024 bytes are copied, though the drawing loop stops after the first 1000.
    std::copy_n(page(7), video.buffered_sprites.size(), video.buffered_sprites.begin());
}

}  // namespace vesk
