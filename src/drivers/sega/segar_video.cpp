// The G80 raster board's video. Characters are decoded again from their RAM when they are next
// shown after the CPU changed them, and drawn into a layer that is redrawn only where the video
// RAM changed. A colour of 0 in the colour RAM shows the background through; Monster Bash, Pig
// Newton and Sindbad Mystery have a background of ROM tiles, Space Odyssey a scrolling picture.
#include "drivers/sega/segar_video.h"

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "drivers/common/saved_bitmap.h"

namespace vesk::sega {

MappedRam<u8> segar_character_plane1, segar_character_plane2;
MappedRam<u8> segar_colorram, segar_bcolorram;

namespace {

constexpr int chars = 256;
constexpr int colors = 64;

enum CharState : u8 { clean, changed, decoded };

struct {
    u8 dirtychar[chars]{};
    u8 colorram_shadow[colors]{};
    u8 bcolorram_shadow[colors]{};
    u64 colors_written = 0;  // a bit for each colour the program has set
    bool color_write_enable = false;
    bool flip = false;
    bool back_flip = false;
    bool refresh = false;
    bool back_refresh = false;
    bool char_refresh = false;
    bool has_bcolorram = false;
    bool back_scene_on = false;
    u32 back_scene = 0;
    u8 back_charset = 0;
    u8 bcolor_index = 0;
    u32 fill_color = 0;
    bool fill_on = false;
    u32 backshift = 0;
} video;

struct {
    Bitmap* horizontal = nullptr;
    Bitmap* vertical = nullptr;
} spaceod;

// The first character RAM at 0xe800 and the second, a plane each, 0x1000 bytes further on.
constexpr GraphicsLayout segar_charlayout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 2,
                                          .plane_offset = {0x8000, 0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

constexpr GraphicsLayout monsterb_tilelayout{.width = 8,
                                             .height = 8,
                                             .total = 256,
                                             .planes = 2,
                                             .plane_offset = {0x10000, 0},
                                             .x_offset = steps(0, 8),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

constexpr GraphicsLayout spaceod_tilelayout{
    .width = 8,
    .height = 8,
    .total = 256,
    .planes = 6,
    .plane_offset = {0, 0x8000, 0x10000, 0x18000, 0x20000, 0x28000},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsDecodeEntry segar_decode[] = {
    {REGION_TYPE_CPU1, 0xe800, &segar_charlayout, 1, 16},
};

constexpr GraphicsDecodeEntry monsterb_decode[] = {
    {REGION_TYPE_CPU1, 0xe800, &segar_charlayout, 1, 16},
    {REGION_TYPE_GFX1, 0x0000, &monsterb_tilelayout, 65, 16},
    {REGION_TYPE_GFX1, 0x0800, &monsterb_tilelayout, 65, 16},
    {REGION_TYPE_GFX1, 0x1000, &monsterb_tilelayout, 65, 16},
    {REGION_TYPE_GFX1, 0x1800, &monsterb_tilelayout, 65, 16},
};

constexpr GraphicsDecodeEntry spaceod_decode[] = {
    {REGION_TYPE_CPU1, 0xe800, &segar_charlayout, 1, 16},
    {REGION_TYPE_GFX1, 0x0000, &spaceod_tilelayout, 65, 1},
    {REGION_TYPE_GFX1, 0x0800, &spaceod_tilelayout, 65, 1},
};

// Three bits of red and green, two of blue.
Rgb color_332(u8 data) {
    constexpr u8 eight[] = {0, 36, 73, 109, 146, 182, 219, 255};
    constexpr u8 four[] = {0, 85, 170, 255};
    return {eight[data & 7], eight[(data >> 3) & 7], four[data >> 6]};
}

// Where a colour of 0 leaves a character's pen, the background shows through. Until the program
// sets a colour, its pen shows the palette's own entry, as the colour table starts.
bool shows_through(u32 offset) {
    return bit(video.colors_written, offset) && video.colorram_shadow[offset] == 0;
}

void point_character_pen(u32 offset) {
    GraphicsElement* const characters = Machine->gfx[0];
    if (!characters || offset >= characters->colortable.size()) return;
    characters->colortable[offset] = Machine->pens[shows_through(offset) ? 0 : offset + 1];
}

template <typename T>
void set_changed(T& field, T value, bool& refresh) {
    if (field != value) refresh = true;
    field = value;
}

u8 user1(u32 offset) {
    const std::span<const u8> rom{region_base(REGION_TYPE_USER1), region_length(REGION_TYPE_USER1)};
    return rom.empty() ? 0 : wrapped(rom, offset);
}

void decode_character(u32 code) {
    const std::span<const u8> source{region_base(REGION_TYPE_CPU1) + 0xe800, 0x1800};
    gfx_decode_element(Machine->gfx[0], code, source, segar_charlayout);
}

// The character layer keeps a shape the CPU has since changed until its cell is redrawn, so the
// layer and the cells waiting to be redrawn are part of the state.
std::vector<u8> cells_to_redraw;

void note_cells_to_redraw() {
    std::ranges::copy(videoram_dirty.first(cells_to_redraw.size()), cells_to_redraw.begin());
}

void restore_cells_to_redraw() {
    std::ranges::transform(cells_to_redraw, videoram_dirty.begin(),
                           [](u8 mark) { return u8(mark != 0); });
}

// After a state is loaded the decoded shapes and the Space Odyssey pictures may be those of
// another moment. The shapes are decoded anew from RAM: a character whose RAM changed since it
// was decoded is marked so, and is decoded again before it is drawn.
bool take_full_refresh() {
    if (!vh_attribute_changed()) return false;
    video.back_refresh = true;
    for (u32 code = 0; code < chars; ++code) decode_character(code);
    return true;
}

bool start(bool with_bcolorram) {
    // Registered before the generic video's, which marks every cell after a load, so that the
    // loaded marks are restored once that has run.
    ss_register_presave_func(note_cells_to_redraw);
    ss_register_postload_func(restore_cells_to_redraw);
    if (!video_start_generic()) return false;
    start_state("segar_video", video, video.dirtychar, video.colorram_shadow,
                video.bcolorram_shadow, video.colors_written, video.color_write_enable, video.flip,
                video.back_flip, video.char_refresh, video.has_bcolorram, video.back_scene_on,
                video.back_scene, video.back_charset, video.bcolor_index, video.fill_color,
                video.fill_on, video.backshift, video.refresh);
    video.has_bcolorram = with_bcolorram;
    state_save_add_bitmap("segar_video", "layer", generic_bitmap);
    cells_to_redraw.assign(videoram_dirty.size(), 1);
    state_save_add_u8("segar_video", 0, "cells to redraw", cells_to_redraw.data(),
                      cells_to_redraw.size());
    return true;
}

// The program picks among the sets of background tiles the board has: two on Space Odyssey, four on
// Monster Bash. A loaded state may name any.
const GraphicsElement* background_set() {
    const u32 sets = std::max<u32>(u32(Machine->mdesc->gfx_decode_list.size()), 2) - 1;
    return Machine->gfx[1 + video.back_charset % sets];
}

// Redraws what changed into the character layer, with a background cell under each character
// where `background` gives one, and copies the layer to the screen.
template <typename Background>
void draw_characters(Bitmap* bitmap, const Rectangle* clip, DrawMode char_mode, DrawMode copy_mode,
                     Background background) {
    take_full_refresh();
    for (u32 offset = 0; offset < colors; ++offset) point_character_pen(offset);
    GraphicsElement* const characters = Machine->gfx[0];
    const Rectangle& visible = Machine->visible_area;
    for (u32 offset = videoram_size; offset-- > 0;) {
        const u8 code = videoram[offset];
        if (video.char_refresh && video.dirtychar[code] != clean) videoram_dirty[offset] = 1;
        if (!videoram_dirty[offset] && !video.refresh) continue;
        int sx = int(offset % 32) * 8, sy = int(offset / 32) * 8;
        if (video.flip) {
            sx = 248 - sx;
            sy = 216 - sy;
        }
        if (video.dirtychar[code] == changed) {
            decode_character(code);
            video.dirtychar[code] = decoded;
        }
        background(offset, sx, sy);
        drawgfx(generic_bitmap, characters, code, code >> 4, video.flip, video.flip, sx, sy,
                &visible, char_mode, 0);
        videoram_dirty[offset] = 0;
    }
    for (u8& state : video.dirtychar) {
        if (state == decoded) state = clean;
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, copy_mode, Machine->pens[0]);
    video.char_refresh = false;
    video.refresh = false;
}

void no_background(u32, int, int) {}

// A tile of the ROM map under each character.
template <typename Code>
void draw_with_background(Bitmap* bitmap, const Rectangle* clip, Code code_at) {
    if (!video.back_scene_on) {
        return draw_characters(bitmap, clip, DRAW_OPAQUE, DRAW_OPAQUE, no_background);
    }
    const auto background = [&](u32 offset, int sx, int sy) {
        const u8 code = code_at(offset);
        drawgfx(generic_bitmap, background_set(), code, code >> 4, video.flip, video.flip, sx, sy,
                &Machine->visible_area, DRAW_OPAQUE, 0);
    };
    draw_characters(bitmap, clip, DRAW_PEN, DRAW_OPAQUE, background);
}

void draw_spaceod_background() {
    const bool horizontal = bit(video.back_scene, 1);
    Bitmap* const target = horizontal ? spaceod.horizontal : spaceod.vertical;
    const GraphicsElement* const tiles = background_set();
    for (u32 i = 0; i < 4096; ++i) {
        const u8 code = user1(i + video.back_scene * 4096);
        int x = 0, y = 0;
        if (horizontal) {
            x = int(i >> 10) * 256 + int(i % 32) * 8;
            y = int((i >> 5) & 31) * 8;
            if (video.back_flip) {
                x = 1016 - x;
                y = 248 - y;
            }
        } else {
            x = int(i % 32) * 8;
            y = int(i / 32) * 8;
            if (video.back_flip) {
                x = 248 - x;
                y = 1016 - y;
            }
        }
        drawgfx(target, tiles, code, 0, video.back_flip, video.back_flip, x, y, nullptr,
                DRAW_OPAQUE, 0);
    }
}

}  // namespace

const std::span<const GraphicsDecodeEntry> segar_gfxdecodeinfo{segar_decode};
const std::span<const GraphicsDecodeEntry> monsterb_gfxdecodeinfo{monsterb_decode};
const std::span<const GraphicsDecodeEntry> spaceod_gfxdecodeinfo{spaceod_decode};

// --- The CPU's side -----------------------------------------------------------------------------

void segar_characterram_w(u32 offset, u8 data) {
    wrapped(video.dirtychar, offset / 8) = changed;
    segar_character_plane1[offset] = data;
}

void segar_characterram2_w(u32 offset, u8 data) {
    wrapped(video.dirtychar, offset / 8) = changed;
    segar_character_plane2[offset] = data;
}

// Writes reach the palette only while the video port enables them.
void segar_colortable_w(u32 offset, u8 data) {
    offset %= colors;
    segar_colorram[offset] = data;
    if (!video.color_write_enable) {
        error_log_printf("color %02X:%02X (write=%d)\n", offset, data, 0);
        return;
    }
    palette_set_color(offset + 1, color_332(data));
    const bool showed_through = shows_through(offset);
    video.colorram_shadow[offset] = data;
    video.colors_written |= u64{1} << offset;
    // The layer holds pens, so a pen that turns to or from the background is drawn again.
    if (shows_through(offset) != showed_through) video.refresh = true;
    point_character_pen(offset);
}

void segar_bcolortable_w(u32 offset, u8 data) {
    offset %= colors;
    if (video.has_bcolorram) {
        video.bcolorram_shadow[offset] = data;
        palette_set_color(offset + 65, color_332(data));
    }
    segar_bcolorram[offset] = data;
}

void segar_video_port_w(u32, u8 data) {
    error_log_printf("VPort = %02X\n", data);
    set_changed(video.flip, bool(bit(data, 0)), video.refresh);
    video.color_write_enable = bit(data, 1);
    if (bit(data, 2)) video.char_refresh = true;
}

void monsterb_back_port_w(u32, u8 data) {
    set_changed(video.back_scene, u32((data >> 4) & 7) * 0x400, video.refresh);
    set_changed(video.back_charset, u8(data & 3), video.refresh);
    set_changed(video.back_scene_on, bool(bit(data, 7)), video.refresh);
}

void pignewt_back_ports_w(u32 offset, u8 data) {
    error_log_printf("Port %02X:%02X\n", 0xb8 + offset, data);
    switch (offset) {
    case 1:
        set_changed(video.back_scene_on, bool(bit(data, 7)), video.refresh);
        set_changed(video.back_scene, (video.back_scene & ~3u) | (data & 3u), video.refresh);
        break;
    case 3:
        set_changed(video.back_scene, (video.back_scene & ~0x0cu) | (data & 3u) << 2,
                    video.refresh);
        break;
    case 4: set_changed(video.back_charset, u8(data & 3), video.refresh); break;
    default: break;
    }
}

// The background colour RAM has 64 entries, which an index past them wraps round.
void pignewt_back_color_w(u32 offset, u8 data) {
    if (offset == 0) {
        video.bcolor_index = data;
        return;
    }
    segar_bcolortable_w(video.bcolor_index, data);
}

void sindbadm_back_port_w(u32, u8 data) {
    set_changed(video.back_scene_on, bool(bit(data, 7)), video.refresh);
    set_changed(video.back_scene, u32((data >> 2) & 0x1f), video.refresh);
    set_changed(video.back_charset, u8(data & 3), video.refresh);
}

void spaceod_back_port_w(u32, u8 data) {
    set_changed(video.back_scene, u32(data >> 6), video.back_refresh);
    set_changed(video.back_charset, u8(bit(data, 2)), video.back_refresh);
    set_changed(video.back_flip, bool(bit(data, 0)), video.back_refresh);
    video.fill_on = false;
}

void spaceod_backshift_clear_w(u32, u8) {
    video.backshift = 0;
    video.fill_on = false;
}

void spaceod_backshift_w(u32, u8) {
    video.backshift = (video.backshift + 1) & 0x3ff;
    video.fill_on = false;
}

void spaceod_nobackfill_w(u32, u8) {
    video.fill_color = 0;
    video.fill_on = false;
}

void spaceod_backfill_w(u32, u8 data) {
    video.fill_color = data + 65u;
    video.fill_on = true;
}

// --- Colours and the video's start --------------------------------------------------------------

// Until the program writes the colour RAMs, both halves show a ramp of 64 colours.
void palette_init_segar(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    constexpr u8 levels[] = {0, 64, 128, 192};
    palette_set_color(0, Rgb{0, 0, 0});
    for (u32 i = 0; i + 1 < u32(Machine->mdesc->total_colors); ++i) {
        palette_set_color(i + 1, Rgb{levels[(i >> 4) & 3], levels[(i >> 2) & 3], levels[i & 3]});
    }
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

bool video_start_segar() { return start(false); }
bool video_start_monsterb() { return start(true); }

bool video_start_spaceod() {
    if (!start(false)) return false;
    spaceod.horizontal = tracked_bitmap_create(1024, 256);
    spaceod.vertical = tracked_bitmap_create(256, 1024);
    video.back_refresh = true;
    return spaceod.horizontal && spaceod.vertical;
}

// --- The screen ---------------------------------------------------------------------------------

void video_update_segar(Bitmap* bitmap, const Rectangle* clip) {
    draw_characters(bitmap, clip, DRAW_OPAQUE, DRAW_OPAQUE, no_background);
}

void video_update_monsterb(Bitmap* bitmap, const Rectangle* clip) {
    draw_with_background(bitmap, clip, [](u32 offset) { return user1(offset + video.back_scene); });
}

// The map holds rows of 128 codes, four screens side by side, in eight blocks of 4 KB.
void video_update_pignewt(Bitmap* bitmap, const Rectangle* clip) {
    draw_with_background(bitmap, clip, [](u32 offset) {
        return user1((offset & 0x3e0) * 4 + (offset & 0x1f) + (video.back_scene & 3) * 0x20 +
                     (video.back_scene & 0x1c) * 0x400);
    });
}

void video_update_spaceod(Bitmap* bitmap, const Rectangle* clip) {
    take_full_refresh();
    if (video.back_refresh) {
        video.back_refresh = false;
        draw_spaceod_background();
    }
    const int shift = int(video.backshift & 0x3ff);
    const int scroll[] = {video.back_flip ? shift : -shift};
    if (bit(video.back_scene, 1)) {
        // The wide picture is 256 rows tall for a screen of 224: upright its top 32 rows lie above
        // the screen, and turned over, with its rows mirrored, those same rows lie below it.
        const int down[] = {video.back_flip ? 0 : -32};
        copybitmap_scroll(bitmap, spaceod.horizontal, scroll, down, clip, DRAW_OPAQUE);
    } else {
        copybitmap_scroll(bitmap, spaceod.vertical, {}, scroll, clip, DRAW_OPAQUE);
    }
    if (video.fill_on) {
        bitmap_fill(bitmap, wrapped(Machine->pens, video.fill_color), &Machine->visible_area);
    }
    draw_characters(bitmap, clip, DRAW_OPAQUE, DRAW_PEN, no_background);
}

}  // namespace vesk::sega
