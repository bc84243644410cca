// 32 x 32 characters whose columns scroll one by one, eight 16 x 16 sprites, and one big sprite of
// 16 x 16 tiles. Swimmer has a third plane, a background colour and a panel down one side.
#include "drivers/nichibutsu/cclimber_video.h"

#include "drivers/common/sprites.h"

namespace vesk {

// Draws the characters, sprites and big sprite of three related boards. Writes to video and colour
// RAM mark characters as changed; each frame redraws the changed ones into generic_bitmap, copies
// that to the screen with its columns scrolled, and draws the objects on top. The boards differ in
// how they read attributes, so each has functions that turn them into a Look, which the shared
// drawing code takes. Whatever changes a character's Look must also have it redrawn, or the old
// picture stays in generic_bitmap.
MappedRam<u8> cclimber_bsvideoram;
// Byte 0, bit 0 puts the big sprite behind the others. Byte 1 has the colour in bits 0 to 2, the
// ninth code bit in bit 3 and the flips in bits 4 and 5. Byte 2 is the vertical position and byte
// 3 the horizontal.
MappedRam<u8> cclimber_bigspriteram;
MappedRam<u8> cclimber_column_scroll;

namespace {

constexpr int columns = 32;
// An index into Machine->gfx. Both decode lists must keep the big sprite's tiles third for the
// shared code to find them.
constexpr int big_sprite_set = 2;

// A character or a sprite, as its board reads the attribute byte.
struct Look {
    int set;
    u32 code;
    u32 color;
};

// --- What the boards share ----------------------------------------------------------------------

// A vertical flip also swaps the two rows that share the attribute.
void draw_character(u32 offset, Look look) {
    const u8 attributes = colorram[offset];
    const bool flip_x = screen_flipped_x;
    const bool flip_y = screen_flipped_y;
    const int column = int(offset % columns);
    // Offset 33 is column 1, row 1. With attribute bit 7 set it is drawn in row 0, and offset 1,
    // which has the same attribute, in row 1, so the pair still fills both cells.
    const int row = int(offset / columns) ^ bit(attributes, 7);
    drawgfx(generic_bitmap, Machine->gfx[look.set], look.code, look.color,
            bit(attributes, 6) != flip_x, bit(attributes, 7) != flip_y,
            8 * (flip_x ? 31 - column : column), 8 * (flip_y ? 31 - row : row), nullptr,
            DRAW_OPAQUE);
}

void draw_sprite(Bitmap* bitmap, const u8* sprite, Look look) {
    const bool flip_x = screen_flipped_x;
    const bool flip_y = screen_flipped_y;
    // Byte 2 counts from the bottom: 40 puts the top of the sprite at 240 - 40 = 200, or at 40 on
    // a flipped screen.
    drawgfx(bitmap, Machine->gfx[look.set], look.code, look.color, bit(sprite[0], 6) != flip_x,
            bit(sprite[0], 7) != flip_y, flip_x ? 240 - sprite[3] : sprite[3],
            flip_y ? sprite[2] : 240 - sprite[2], &Machine->visible_area, DRAW_PEN, 0);
}

// The screen's horizontal flip does not reach the big sprite.
void cclimber_draw_bigsprite(Bitmap* bitmap) {
    const MappedRam<u8>& control = cclimber_bigspriteram;
    const u8 flags = control[1];
    const bool flip_x = bit(flags, 4);
    const bool flip_y = bit(flags, 5) != bool(screen_flipped_y);
    const int left = 136 - control[3];
    const int top = screen_flipped_y ? control[2] : 128 - control[2];

    for (int tile = 255; tile >= 0; --tile) {
        const int x = u8(left + 8 * (flip_x ? 15 - tile % 16 : tile % 16));
        const int y = u8(top + 8 * (flip_y ? 15 - tile / 16 : tile / 16));
        const u32 code = bit(flags, 3) << 8 | cclimber_bsvideoram[tile];
        // A tile at x = 252 runs over the right edge, and the copy at -4 shows its other half at
        // the left. Vertically one copy will do, as the lines around the wrap are outside the
        // visible area.
        for (const int wrapped_x : {x, x - 256}) {
            drawgfx(bitmap, Machine->gfx[big_sprite_set], code, bits(flags, 0, 3), flip_x, flip_y,
                    wrapped_x, y, nullptr, DRAW_PEN, 0);
        }
    }
}

void draw_objects(Bitmap* bitmap, Look (*look_of)(const u8* sprite)) {
    const bool big_sprite_behind = bit(cclimber_bigspriteram[0], 0);
    if (big_sprite_behind) cclimber_draw_bigsprite(bitmap);
    // Going backwards draws the first sprite last, so it ends up on top of the others.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](std::span<const u8, 4> sprite) {
                        draw_sprite(bitmap, sprite.data(), look_of(sprite.data()));
                    },
                    {.backwards = true});
    if (!big_sprite_behind) cclimber_draw_bigsprite(bitmap);
}

void add_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

// --- Crazy Climber and Yamato -------------------------------------------------------------------

// Each half of the region is a set of its own, with its two planes 4 KB apart.
constexpr GraphicsLayout half_region_layout(u16 size, u32 total) {
    GraphicsLayout layout = with_total(planar_layout(size, 2), total);
    // Plane offsets are in bits: 0x8000 bits are 4096 bytes, the size of one plane of 512
    // characters or of 128 sprites.
    layout.plane_offset = {0, 0x8000};
    return layout;
}

constexpr GraphicsLayout character_layout = half_region_layout(8, 512);
constexpr GraphicsLayout sprite_layout = half_region_layout(16, 128);
constexpr GraphicsLayout big_sprite_layout = planar_layout(8, 2);

// The same ROM is decoded both as characters (sets 0 and 1) and as sprites (sets 3 and 4), one set
// for each half. The order is fixed by the indexes in cclimber_character and cclimber_sprite.
constexpr GraphicsDecodeEntry cclimber_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0x2000, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x0000, &big_sprite_layout, 64, 8},
    {REGION_TYPE_GFX1, 0x0000, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX1, 0x2000, &sprite_layout, 0, 16},
};

// Pen 0 of every colour code is the background.
void fill_cclimber_colortable(std::span<u16> colortable) {
    for (size_t pen = 0; pen < colortable.size(); ++pen) colortable[pen] = pen % 4 == 0 ? 0 : pen;
}

void cclimber_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(96));
    fill_cclimber_colortable(colortable);
}

void yamato_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The first 64 colours have four bits a component, from both halves of prom[i] and from
    // prom[64 + i]. The big sprite's 32 colours follow in the packed format.
    for (u32 i = 0; i < 64; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[64 + i]));
    }
    palette_set_BBGGGRRR(prom.subspan(128, 32), 64);
    fill_cclimber_colortable(colortable);
}

Look cclimber_character(u32 offset) {
    // Attributes 0x35 with code 0x12 give set 1, code 0x112 and colour 5.
    const u8 attributes = colorram[offset];
    return {bit(attributes, 4), make_word(bit(attributes, 5), videoram[offset]),
            bits(attributes, 0, 4)};
}

Look cclimber_sprite(const u8* sprite) {
    return {3 + bit(sprite[1], 4), bit(sprite[1], 5) << 6 | bits(sprite[0], 0, 6),
            bits(sprite[1], 0, 4)};
}

void cclimber_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters([](u32 offset) { draw_character(offset, cclimber_character(offset)); });
    // The copy is opaque, so it has to come after the characters are redrawn and before the
    // objects, which it would otherwise cover.
    cclimber_copy_columns(bitmap, screen_flipped_x, screen_flipped_y);
    draw_objects(bitmap, cclimber_sprite);
}

// --- Swimmer ------------------------------------------------------------------------------------

constexpr u16 background_color = 288;
constexpr u16 side_panel_color = 289;
constexpr u32 first_panel_column = 24;

struct {
    bool palettebank = false;
    bool sidepanel_enabled = false;
} swimmer;

constexpr GraphicsLayout swimmer_tile_layout = planar_layout(8, 3);
constexpr GraphicsLayout swimmer_sprite_layout = planar_layout(16, 3);

constexpr GraphicsDecodeEntry swimmer_graphics[] = {
    {REGION_TYPE_GFX1, 0, &swimmer_tile_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &swimmer_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &swimmer_tile_layout, 512, 4},
};

constexpr Rgb swimmer_color(u32 bbgggrrr) {
    return {u8(bits(bbgggrrr, 0, 3) << 5), u8(bits(bbgggrrr, 3, 3) << 5),
            u8(bits(bbgggrrr, 6, 2) << 6)};
}

// The colour codes come twice, the second time on the side panel's background.
void swimmer_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u16 i = 0; i < 256; ++i) {
        // Two PROMs hold a nibble each: 7 in the first and 3 in the second make 0x37, which is red
        // 0xe0, green 0xc0 and no blue.
        palette_set_color(i, swimmer_color(prom[256 + i] << 4 | bits(prom[i], 0, 4)));
        colortable[i] = i % 8 == 0 ? background_color : i;
        colortable[256 + i] = i % 8 == 0 ? side_panel_color : i;
    }
    for (u16 i = 0; i < 32; ++i) {
        palette_set_color(256 + i, swimmer_color(prom[512 + i]));
        colortable[512 + i] = i % 8 == 0 ? background_color : 256 + i;
    }
    palette_set_color(background_color, 0, 0, 0);
    palette_set_color(side_panel_color, 0x20, 0x98, 0x79);
}

bool swimmer_video_start() {
    start_state("swimmer_video", swimmer, swimmer.palettebank, swimmer.sidepanel_enabled);
    return video_start_generic();
}

Look swimmer_character(u32 offset) {
    const u8 attributes = colorram[offset];
    const bool on_panel = swimmer.sidepanel_enabled && offset % columns >= first_panel_column;
    // The panel adds 32 to the colour code, and 32 codes of 8 pens reach the second copy at entry
    // 256. On the panel, with the palette bank set and attribute colour 3, the code is 32 + 16 + 3
    // = 51.
    return {0, make_word(bit(attributes, 4), videoram[offset]),
            on_panel << 5 | swimmer.palettebank << 4 | bits(attributes, 0, 4)};
}

Look swimmer_sprite(const u8* sprite) {
    return {1, bit(sprite[1], 4) << 6 | bits(sprite[0], 0, 6),
            swimmer.palettebank << 4 | bits(sprite[1], 0, 4)};
}

void swimmer_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters([](u32 offset) { draw_character(offset, swimmer_character(offset)); });
    cclimber_copy_columns(bitmap, screen_flipped_y, screen_flipped_y);
    draw_objects(bitmap, swimmer_sprite);
}

}  // namespace

void cclimber_copy_columns(Bitmap* bitmap, bool flip_x, bool flip_y) {
    int scroll[columns];
    for (int column = 0; column < columns; ++column) {
        const int lines = cclimber_column_scroll[flip_x ? columns - 1 - column : column];
        // A byte of 8 moves its column up 8 lines, or down 8 on a flipped screen.
        scroll[column] = flip_y ? lines : -lines;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, scroll, &Machine->visible_area, DRAW_OPAQUE);
}

// Address line 5 is not connected, so an attribute serves a pair of rows.
void cclimber_colorram_w(u32 offset, u8 data) {
    // Offsets 0x05 and 0x25 both receive the byte, so draw_character can look up the attribute by
    // its own offset.
    generic_colorram_w(with_bit(offset, 5, false), data);
    generic_colorram_w(with_bit(offset, 5, true), data);
}

void cclimber_flip_x_w(u32, u8 data) { screen_flip_x_set(data != 0); }
void cclimber_flip_y_w(u32, u8 data) { screen_flip_y_set(data != 0); }

// The latch has red and blue the other way round from the PROMs.
void swimmer_bgcolor_w(u32, u8 data) {
    // Data 0x07 decodes as red 0xe0 and is stored as blue 0xe0. Only a palette entry changes, so
    // no character needs to be redrawn.
    const Rgb color = swimmer_color(data);
    palette_set_color(background_color, color.blue, color.green, color.red);
}

void swimmer_palettebank_w(u32, u8 data) { vh_set_attribute(&swimmer.palettebank, bit(data, 0)); }

// The panel is part of the colour code already drawn into generic_bitmap, so the flag is set
// through vh_set_attribute and not directly.
void swimmer_sidepanel_enable_w(u32, u8 data) {
    vh_set_attribute(&swimmer.sidepanel_enabled, data != 0);
}

void add_cclimber_video(MachineDescription& md) {
    add_screen(md);
    md.gfx_decode_list = cclimber_graphics;
    mdesc_set_palette(md, 96, 96, cclimber_palette_init);
    mdesc_set_video(md, video_start_generic, cclimber_video_update);
}

void add_swimmer_video(MachineDescription& md) {
    add_screen(md);
    md.gfx_decode_list = swimmer_graphics;
    mdesc_set_palette(md, 290, 544, swimmer_palette_init);
    mdesc_set_video(md, swimmer_video_start, swimmer_video_update);
}

void add_yamato_video(MachineDescription& md) {
    // This has to come first, because it installs Crazy Climber's palette function, which the next
    // line replaces.
    add_cclimber_video(md);
    md.palette_init_fn = yamato_palette_init;
}

}  // namespace vesk
