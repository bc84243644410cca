// The F2 board's sprite generator and screen. Sprite RAM holds two areas of 1024 entries of eight
// words; an entry is a sprite, a control entry (which area follows, whether sprites show, the
// flip), or a sprite that also sets the master or the extra scroll. Sprites chain into grids of
// 16x16 tiles that zoom as one. The end of a frame copies the RAM, whole or in part, into the
// buffer that the next frame draws.
#include <algorithm>
#include <array>

#include "drivers/driver.h"
#include "drivers/taito/taito_f2.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0280grd.h"

namespace vesk {

// Drawing and end-of-frame work share one state block and a private copy of sprite RAM. An update
// function clears the screen and draws its layers, and the sprite pass walks the private copy,
// either drawing at once or collecting sprites to mask against the layers. The end-of-frame
// handler first walks the list just shown, so that area, master scroll and the disable flag carry
// into the next frame, and only then refills the copy. Bank writes wait in a second table until
// that same moment. The start function must run before the rest, since it stores the board's setup
// and fills the banks.
MappedRam<u16> f2_spriteram;
MappedRam<u16> f2_sprite_extension;

namespace {

constexpr u32 ram_words = 0x8000;  // 64 KB
// Serves as a byte offset and as the one valid bit of an area value. A list takes 1024 * 16 =
// 0x4000 bytes, so each area uses only the first half of its 0x8000.
constexpr u32 second_area = 0x8000;
constexpr u32 entries = 1024;

struct {
    u16 spritebank[8] = {};
    // Bank writes land here and reach `spritebank` at the end of the frame, so a write never
    // changes the codes of the list being drawn.
    u16 spritebank_buffered[8] = {};
    u16 koshien_spritebank_value = 0;
    // Starts true, so nothing is drawn until a control entry with bit 12 of word 5 clear turns
    // sprites on.
    bool sprites_disabled = true;
    u32 sprite_area = 0;  // a byte offset: 0 or 0x8000
    bool flipscreen = false;
    int master_scrollx = 0;
    int master_scrolly = 0;
    // Set while a copy of sprite RAM is still owed. Whichever comes first, the next update or the
    // next end of frame, makes the copy and clears it.
    bool prepare_sprites = false;
    // Sprite RAM as it stood at the last end of frame, the source of the words that a partly
    // buffered board shows a frame late.
    u16 delayed[ram_words] = {};
    u16 buffered[ram_words] = {};
} video;

// Filled once at start, before any chip is started from it, and read by the sprite and rotation
// code afterwards.
F2Video setup;

// A sprite with its place, zoom and mask worked out, held until the whole list has been walked.
struct Deferred {
    u32 code;
    u32 colour;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
    int zoom_x;
    int zoom_y;
    u32 primask;
};
// An entry adds at most one sprite, so `entries` slots always suffice.
std::array<Deferred, entries> sprite_list;

// Sign-extends the low 12 bits by moving bit 11 to the top and shifting back: 0x7ff gives 2047,
// 0x800 gives -2048 and 0xfff gives -1. The top four bits, which hold flags in a sprite entry, are
// dropped.
int signed_12(u16 value) { return int(u32(value & 0xfff) << 20) >> 20; }

// The words of an entry of the drawn copy, `area` and `n` kept in range by their masks.
const u16* entry_of(u32 area, u32 n) { return &video.buffered[(area + 16 * (n % entries)) / 2]; }

// An empty second area, whose first entry has neither a position nor a control word, is never
// shown.
u32 checked_area(u32 area) {
    area &= second_area;  // a loaded state may hold any value
    // Byte offsets 0x8006 and 0x800a are words 3 and 5 of the second area's first entry.
    if (area == second_area && video.buffered[0x8006 / 2] == 0 && video.buffered[0x800a / 2] == 0) {
        return 0;
    }
    return area;
}

u32 area_of_control(const u16* entry) {
    return second_area * ((setup.area_from_word3 ? entry[3] : entry[5]) & 1);
}

// Copies no more than the mapped RAM holds. With less than 64 KB mapped, the rest of the target
// keeps its old words; with none mapped, nothing changes.
void copy_ram(u16* into) {
    if (!f2_spriteram.base) return;
    const u32 words = std::min(f2_spriteram.count(), ram_words);
    std::copy_n(f2_spriteram.base, words, into);
}

// Carries the sprite state over a frame boundary. It replays the control and master scroll entries
// of the list in `buffered`, so it must run before that buffer is refilled. What remains after the
// last entry is where the next frame's walk begins.
void update_sprite_state() {
    std::copy(std::begin(video.spritebank_buffered), std::end(video.spritebank_buffered),
              video.spritebank);
    // When no update has drawn since the last end of frame, the owed copy is made here, so the
    // walk below still sees a current list.
    if (video.prepare_sprites) {
        copy_ram(video.buffered);
        video.prepare_sprites = false;
    }
    video.sprite_area = checked_area(video.sprite_area);
    for (u32 n = 0; n < entries; ++n) {
        const u16* const entry = entry_of(video.sprite_area, n);
        if (entry[3] & 0x8000) {
            video.sprites_disabled = bit(entry[5], 12);
            // Only the area changes; the entry number runs on. A control entry at 5 that selects
            // the second area is followed by entry 6 of that area.
            video.sprite_area = area_of_control(entry);
        } else if ((entry[2] & 0xf000) == 0xa000) {
            video.master_scrollx = signed_12(entry[2]);
            video.master_scrolly = signed_12(entry[3]);
        }
    }
}

u32 tile_code(const u16* entry, u32 byte_offset) {
    // Extension RAM has one word an entry with the two lists packed together: offset 0x3ff0 gives
    // 1023 and 0x8000 gives 0x4000 / 16 = 1024. The result stays within 0 to 2047.
    const u32 e = (byte_offset >= second_area ? byte_offset - 0x4000 : byte_offset) / 16;
    const u16 word = entry[0];
    switch (setup.sprite_type) {
    case 1: return (word & 0x3ff) | (u32(f2_sprite_extension[e] & 0x3f) << 10);
    case 2: return (f2_sprite_extension[e] & 0xff00) | (word & 0xff);
    case 3: return u32(f2_sprite_extension[e] & 0xff) << 8 | (word & 0xff);
    // Bits 10 to 12 of the word pick a bank and the low ten bits a tile in it. With bank 2 at
    // 0x1000, word 0x0805 gives tile 0x1005.
    default: return video.spritebank[bits(word, 10, 3)] + (word & 0x3ff);
    }
}

// A chain of tiles that make one sprite: where it began, its zoom, and the tile reached.
struct Chain {
    bool active = false;
    bool ending = false;
    int origin_x = 0;
    int origin_y = 0;
    int zoom_x = 0;
    int zoom_y = 0;
    int column = 0;
    int row = 0;
};

// A tile's place and size along one axis of a zoomed chain: the tiles touch without gaps.
void zoomed_span(int origin, int zoom, int count, int& position, int& size) {
    const int step = 256 - zoom;
    const int start = (count * step + setup.chain_rounding) >> 4;
    position = origin + start;
    size = (((count + 1) * step + setup.chain_rounding) >> 4) - start;
}

}  // namespace

// Area, disable flag and master scroll are walked in local copies, because the end-of-frame walk
// is what moves the shared ones on. The flip is the exception: it is written to the shared state
// here and lasts into later frames.
void taitof2_draw_sprites(Bitmap* bitmap, const Rectangle* clip, const u32* primasks) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx) return;
    bool disabled = video.sprites_disabled;
    u32 area = checked_area(video.sprite_area);
    int master_x = video.master_scrollx;
    int master_y = video.master_scrolly;
    int extra_x = 0;
    int extra_y = 0;
    int hide = video.flipscreen ? -setup.flip_hide_pixels : setup.hide_pixels;
    Chain chain;
    u32 colour = 0;
    int x = 0, y = 0, last_x = 0, last_y = 0, scroll_x = 0, scroll_y = 0;
    const bool quarter_colours = gfx->pens_per_color == 64;
    size_t listed = 0;

    for (u32 n = 0; n < entries; ++n) {
        const u32 offset = area + 16 * n;
        const u16* const entry = entry_of(area, n);
        if (entry[3] & 0x8000) {
            disabled = bit(entry[5], 12);
            video.flipscreen = bit(entry[5], 13);
            hide = video.flipscreen ? -setup.flip_hide_pixels : setup.hide_pixels;
            area = area_of_control(entry);
            continue;
        }
        if ((entry[2] & 0xf000) == 0xa000) {
            master_x = signed_12(entry[2]);
            master_y = signed_12(entry[3]);
        } else if ((entry[2] & 0xf000) == 0x5000) {
            extra_x = signed_12(entry[2]);
            extra_y = signed_12(entry[3]);
        }
        // Tested after the control and scroll entries, so these still take effect while sprites
        // are off. A later control entry in the same list can turn sprites on again.
        if (disabled) continue;

        const u8 f = high_byte(entry[4]);
        // Bit 3 marks a tile that has more to follow. The first entry without it is the chain's
        // last tile, which still needs the chain's origin and zoom, so the chain is only marked as
        // ending here.
        if (!(f & 0x08) && chain.active) chain.ending = true;
        if ((f & 0x08) && !chain.active) {
            chain = {.active = true,
                     .origin_x = entry[2] & 0xfff,
                     .origin_y = entry[3] & 0xfff,
                     .zoom_x = entry[1] & 0xff,
                     .zoom_y = entry[1] >> 8};
        }
        // With bit 2 set, the entry keeps the colour of the one before, so a chain can state its
        // colour once.
        if (!(f & 0x04)) colour = entry[4] & 0xff;

        // The grid is filled down its columns. In a 2x2 chain with high bytes 0x08, 0x78, 0xc8 and
        // 0x70, the first tile takes its own position, the second goes down a row, the third
        // returns to the top and moves one column right, and the fourth goes down again and ends
        // the chain. These tiles also keep the scroll set by the first.
        if (chain.active && (f & 0xf0)) {
            if (!(f & 0x10)) {
                y = last_y;
            } else if (f & 0x20) {
                y += 16;
                ++chain.row;
            }
            if (!(f & 0x40)) {
                x = last_x;
            } else if (f & 0x80) {
                x += 16;
                ++chain.column;
                chain.row = 0;
            }
        } else {
            // Bit 15 of word 2 ignores all scroll, bit 14 alone leaves out the extra scroll, and
            // neither bit applies both. The 96 is taken off in all three cases: with no scroll and
            // nothing hidden, x = 96 lands on screen column 0.
            if (entry[2] & 0x8000) {
                scroll_x = -96 - hide;
                scroll_y = 0;
            } else if (!(entry[2] & 0x4000)) {
                scroll_x = extra_x + master_x - hide - 96;
                scroll_y = extra_y + master_y;
            } else {
                scroll_x = master_x - hide - 96;
                scroll_y = master_y;
            }
            x = last_x = entry[2] & 0xfff;
            y = last_y = entry[3] & 0xfff;
        }

        int draw_x = x, draw_y = y, width = 16, height = 16;
        if (chain.active) {
            // The chain's zoom comes from its first entry. Without zoom the tiles stay at their
            // 16-pixel steps from `x` and `y`.
            if (chain.zoom_x || chain.zoom_y) {
                zoomed_span(chain.origin_x, chain.zoom_x, chain.column, draw_x, width);
                zoomed_span(chain.origin_y, chain.zoom_y, chain.row, draw_y, height);
            }
        } else {
            // A lone sprite shrinks by its own zoom: 0 gives 16 pixels, 0x80 gives 8, and anything
            // above 0xf0 gives 0.
            width = (256 - (entry[1] & 0xff)) >> 4;
            height = (256 - (entry[1] >> 8)) >> 4;
        }
        // Must come after the size is worked out and before blank tiles are skipped; otherwise a
        // chain ending in a blank tile would run on into the next sprite.
        if (chain.ending) chain = {};

        const u32 code = tile_code(entry, offset);
        if (code == 0) continue;
        // The sum wraps at 12 bits, so a sprite can hang over the left or top edge: 80 - 96
        // becomes 0xff0, which reads as -16.
        int sx = signed_12(u16(draw_x + scroll_x));
        int sy = signed_12(u16(draw_y + scroll_y));
        bool flip_x = bit(entry[4], 8);
        bool flip_y = bit(entry[4], 9);
        if (video.flipscreen) {
            // Mirrors the sprite's whole box. At a flip width of 320, a 16-pixel sprite at column
            // 0 moves to 304.
            sx = setup.flip_width - width - sx;
            sy = 256 - height - sy;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // With 64 pens a colour, a colour number spans four sets of 16, so the low two bits drop
        // out. The priority group below still uses the full colour's top two bits.
        const u32 drawn_colour = quarter_colours ? colour >> 2 : colour;
        if (!primasks) {
            // Zoom is 16.16 fixed point: 16 pixels shifted by 12 is 0x10000, full size.
            drawgfxzoom(bitmap, gfx, code, drawn_colour, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0,
                        width << 12, height << 12);
        } else {
            sprite_list[listed++] = {code,        drawn_colour, flip_x,
                                     flip_y,      sx,           sy,
                                     width << 12, height << 12, primasks[colour >> 6]};
        }
    }
    // The first entry lies in front: a sprite drawn hides those drawn after it.
    for (size_t i = 0; i < listed; ++i) {
        const Deferred& s = sprite_list[i];
        pdrawgfxzoom(bitmap, gfx, s.code, s.colour, s.flip_x, s.flip_y, s.x, s.y, clip, DRAW_PEN, 0,
                     s.zoom_x, s.zoom_y, s.primask);
    }
}

// --- Banks --------------------------------------------------------------------------------------

void taitof2_spritebank_w(u32 offset, u16 data, u16) {
    // Registers 0 and 1 do nothing. Registers 2 and 3 each set two neighbouring banks in steps of
    // 0x800 tiles: 5 written to register 3 makes banks 2 and 3 0x2800 and 0x2c00. Registers 4 to 7
    // each set one bank in steps of 0x400, so 5 there gives 0x1400.
    offset &= 7;
    if (offset < 2) return;
    if (offset < 4) {
        const u32 j = (offset & 1) * 2;
        video.spritebank_buffered[j] = u16(data << 11);
        video.spritebank_buffered[j + 1] = u16(data << 11 | 0x400);
    } else {
        video.spritebank_buffered[offset] = u16(data << 10);
    }
}

void koshien_spritebank_w(u32, u16 data, u16) {
    video.koshien_spritebank_value = data;
    u16* const banks = video.spritebank_buffered;
    // The first two banks are fixed, and each nibble moves a pair of the others. For data 0x321
    // the lowest nibble is 1, so banks 2 and 3 become 0x1000 and 0x1400; a nibble of 0 would put
    // them at 0x800 and 0xc00, right after the fixed pair.
    banks[0] = 0;
    banks[1] = 0x400;
    for (u32 pair = 0; pair < 3; ++pair) {
        const u32 nibble = bits(data, 4 * pair, 4);
        banks[2 + 2 * pair] = u16((nibble + 1) << 11);
        banks[3 + 2 * pair] = u16((nibble << 11) + 0xc00);
    }
}

void taitof2_sprite_extension_w(u32 offset, u16 data, u16 mem_mask) {
    // The limit matches the highest index `tile_code` can form, one word for each entry of both
    // areas.
    if (offset <= 2047 && f2_sprite_extension.base) {
        combine_data(f2_sprite_extension[offset], data, mem_mask);
    }
}

// --- Start and end of frame ---------------------------------------------------------------------

bool f2_video_start(const F2Video& video_setup) {
    setup = video_setup;
    start_state("taitof2_video", video, video.spritebank, video.spritebank_buffered,
                video.koshien_spritebank_value, video.sprites_disabled, video.sprite_area,
                video.flipscreen, video.master_scrollx, video.master_scrolly, video.prepare_sprites,
                video.delayed, video.buffered);
    // Until a bank is written, bank i covers tiles from 0x400 * i, so the code is simply the low
    // 13 bits of the entry's first word.
    for (u16 i = 0; i < 8; ++i) video.spritebank[i] = video.spritebank_buffered[i] = 0x400 * i;

    const int chips = tc0100scn_chip_count();
    if (chips < 0) return false;
    if (tc0480scp_present()) {
        if (!tc0480scp_start({.gfxnum = 1,
                              .pixels = setup.hide_pixels,
                              .x_offset = setup.scp_xoffs,
                              .y_offset = setup.scp_yoffs,
                              .text_xoffs = setup.scp_text_xoffs,
                              .text_yoffs = setup.scp_text_yoffs,
                              .flip_xoffs = setup.scp_flip_xoffs,
                              .flip_yoffs = setup.scp_flip_yoffs,
                              .col_base = setup.scp_colour_base})) {
            return false;
        }
    } else if (!tc0100scn_start({.chips = chips,
                                 .gfxnum = 1,
                                 .x_offset = setup.hide_pixels,
                                 .flip_xoffs = setup.flip_xoffs,
                                 .flip_yoffs = setup.flip_yoffs,
                                 .flip_text_xoffs = setup.flip_text_xoffs,
                                 .flip_text_yoffs = setup.flip_text_yoffs,
                                 .multiscrn_xoffs = 1024})) {
        return false;
    }
    tc0100scn_set_tile_mask(setup.tile_mask);
    if (tc0110pcr_present() && !tc0110pcr_start()) return false;
    if (tc0280grd_present() && !tc0280grd_start(2)) return false;
    if (tc0280grd_alt_present() && !tc0280grd_start_alt(2)) return false;
    if (tc0360pri_present()) tc0360pri_start();
    return true;
}

template <F2Buffer Buffer>
void f2_video_eof() {
    // Has to come first: it reads the list of the frame just ended, which the copies below
    // overwrite.
    update_sprite_state();
    if constexpr (Buffer == F2Buffer::unbuffered) {
        video.prepare_sprites = true;
    } else if constexpr (Buffer == F2Buffer::full) {
        copy_ram(video.buffered);
        copy_ram(video.delayed);
    } else {
        // The order matters: last frame's words go into the drawn copy, the late words are laid
        // over them from RAM, and only then does `delayed` take the present RAM for next time.
        std::copy(std::begin(video.delayed), std::end(video.delayed), video.buffered);
        if (f2_spriteram.base) {
            const u32 words = std::min(f2_spriteram.count(), ram_words);
            for (u32 i = 0; i < words; ++i) {
                // The low three bits of the index are the word's place in its entry. With 0x13,
                // word 9 is word 1 of its entry and comes from RAM, while word 10 is word 2 and
                // stays a frame old.
                if (bit(u32(Buffer), i & 7)) video.buffered[i] = f2_spriteram.base[i];
            }
        }
        copy_ram(video.delayed);
        video.prepare_sprites = false;
    }
}
template void f2_video_eof<F2Buffer::unbuffered>();
template void f2_video_eof<F2Buffer::full>();
template void f2_video_eof<F2Buffer::positions_late>();
template void f2_video_eof<F2Buffer::positions_and_zoom_late>();
template void f2_video_eof<F2Buffer::only_positions_late>();

// --- Screens ------------------------------------------------------------------------------------

namespace {

// What every update does first.
void begin(Bitmap* bitmap, const Rectangle* clip) {
    // For unbuffered boards this is the moment the list is taken, so RAM writes made since the end
    // of the frame still show.
    if (video.prepare_sprites) {
        copy_ram(video.buffered);
        video.prepare_sprites = false;
    }
    // Cleared before any layer marks its pixels, or the sprite masks would test the marks of the
    // last frame.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

u8 pri(u32 n) { return tc0360pri_register(n); }

// The first chip's layers in drawing order, and their priorities by layer number.
struct Layers {
    int order[3];
    int priority[3];
};

// The low nibble of `bg` belongs to whichever background is drawn first. With the layers swapped
// and `bg` 0x73, the order is 1, 0, 2, layer 1 has priority 3 and layer 0 has 7.
Layers layers_of(int chip, u8 bg, u8 text) {
    const int lower = tc0100scn_layers_swapped(chip) ? 1 : 0;
    Layers l{{lower, lower ^ 1, 2}, {}};
    l.priority[lower] = bg & 15;
    l.priority[lower ^ 1] = bg >> 4;
    l.priority[2] = text >> 4;
    return l;
}

// The sprites' four priority groups.
std::array<int, 4> sprite_groups() { return {pri(6) & 15, pri(6) >> 4, pri(7) & 15, pri(7) >> 4}; }

void draw_plain_layers(Bitmap* bitmap, const Rectangle* clip, bool text) {
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    tc0100scn_draw_layer(bitmap, clip, 0, lower, 0, 0);
    tc0100scn_draw_layer(bitmap, clip, 0, lower ^ 1, 0, 0);
    if (text) tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 0);
}

void draw_rotation(Bitmap* bitmap, const Rectangle* clip) {
    if (tc0280grd_present()) {
        tc0280grd_draw(bitmap, clip, setup.rotation_xoffs, setup.rotation_yoffs, 8);
    }
    if (tc0280grd_alt_present()) {
        tc0280grd_draw_alt(bitmap, clip, setup.rotation_xoffs, setup.rotation_yoffs, 8);
    }
}

}  // namespace

void taitof2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    tc0100scn_update();
    draw_plain_layers(bitmap, clip, false);
    taitof2_draw_sprites(bitmap, clip, nullptr);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 0);
}

void taitof2_video_update_sprites_under(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    tc0100scn_update();
    taitof2_draw_sprites(bitmap, clip, nullptr);
    draw_plain_layers(bitmap, clip, true);
}

void taitof2_video_update_sprites_only(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    taitof2_draw_sprites(bitmap, clip, nullptr);
}

void taitof2_video_update_pri(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    tc0100scn_update();
    const Layers l = layers_of(0, pri(5), pri(4));
    for (int i = 0; i < 3; ++i) tc0100scn_draw_layer(bitmap, clip, 0, l.order[i], 0, 1u << i);
    u32 masks[4] = {};
    const auto groups = sprite_groups();
    for (int i = 0; i < 4; ++i) {
        // Layers mark the priority map with 1, 2 and 4. Each bit of a mask stands for one map
        // value: 0xaa covers the values with bit 0 set, 0xcc those with bit 1 and 0xf0 those with
        // bit 2.
        if (groups[i] < l.priority[0]) masks[i] |= 0xaa;
        if (groups[i] < l.priority[1]) masks[i] |= 0xcc;
        if (groups[i] < l.priority[2]) masks[i] |= 0xf0;
    }
    taitof2_draw_sprites(bitmap, clip, masks);
}

void taitof2_video_update_pri_rotation(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    // The low six bits of register 1 count colours in fours: 0x45 gives 0x14. The top two bits are
    // used below.
    const u32 colour_base = (u32(pri(1)) << 2) & 0xff;
    if (tc0280grd_present()) tc0280grd_set_colour_base(colour_base);
    if (tc0280grd_alt_present()) tc0280grd_set_colour_base_alt(colour_base);
    tc0100scn_update();
    const Layers l = layers_of(0, pri(5), pri(4));
    // Bit 7 of register 1 picks register 8 or 9, and bit 6 its low or high nibble: 0x40 reads the
    // high nibble of register 8.
    const int rotation = (pri(8 + (pri(1) >> 7)) >> (4 * ((pri(1) >> 6) & 1))) & 15;
    int last = 0;
    for (int i = 0; i < 3; ++i) {
        // With the layers unswapped at priorities 3, 7 and 12, a rotation priority of 7 draws it
        // after the first layer and before the second, so a tie puts it underneath. Priority 0
        // never passes either test, so the rotation layer is then not drawn.
        if (last < rotation && rotation <= l.priority[i]) draw_rotation(bitmap, clip);
        tc0100scn_draw_layer(bitmap, clip, 0, l.order[i], 0, 1u << i);
        last = l.priority[i];
    }
    if (last < rotation) draw_rotation(bitmap, clip);
    u32 masks[4] = {};
    const auto groups = sprite_groups();
    for (int i = 0; i < 4; ++i) {
        // The masks are 16 bits wide here because the rotation layer marks the map with 8, giving
        // values up to 15.
        if (groups[i] < l.priority[0]) masks[i] |= 0xaaaa;
        if (groups[i] < l.priority[1]) masks[i] |= 0xcccc;
        if (groups[i] < l.priority[2]) masks[i] |= 0xf0f0;
        if (groups[i] < rotation) masks[i] |= 0xff00;
    }
    taitof2_draw_sprites(bitmap, clip, masks);
}

void thundfox_video_update(Bitmap* bitmap, const Rectangle* clip) {
    begin(bitmap, clip);
    tc0100scn_update();
    const Layers chip[2] = {layers_of(0, pri(5), pri(4)), layers_of(1, pri(9), pri(8))};
    int drawn[2] = {0, 0};
    const auto draw_next = [&](int k) {
        const int d = drawn[k]++;
        // Chip 0 marks the map with 1 and 2, chip 1 with 4 and 8, whatever order the two chips'
        // layers interleave in.
        tc0100scn_draw_layer(bitmap, clip, k, chip[k].order[d], 0, 1u << (d + 2 * k));
    };
    while (drawn[0] < 2 && drawn[1] < 2) {
        // On equal values chip 1 goes first, which leaves chip 0 on top. The loops after this one
        // draw what is left once either chip has run out.
        draw_next(chip[1].priority[drawn[1]] <= chip[0].priority[drawn[0]] ? 1 : 0);
    }
    while (drawn[0] < 2) draw_next(0);
    while (drawn[1] < 2) draw_next(1);
    u32 masks[4] = {};
    const auto groups = sprite_groups();
    for (int i = 0; i < 4; ++i) {
        if (groups[i] < chip[0].priority[0]) masks[i] |= 0xaaaa;
        if (groups[i] < chip[0].priority[1]) masks[i] |= 0xcccc;
        if (groups[i] < chip[1].priority[0]) masks[i] |= 0xf0f0;
        if (groups[i] < chip[1].priority[1]) masks[i] |= 0xff00;
    }
    taitof2_draw_sprites(bitmap, clip, masks);
    // The text layers cover the sprites, and a tie again puts chip 0's on top.
    const int first = chip[1].priority[2] <= chip[0].priority[2] ? 1 : 0;
    tc0100scn_draw_layer(bitmap, clip, first, 2, 0, 0);
    tc0100scn_draw_layer(bitmap, clip, first ^ 1, 2, 0, 0);
}

namespace {

// The TC0480SCP's four backgrounds in the order its layer-order word gives, with their
// priorities by layer number, then the sprites and the text.
void scp_update(Bitmap* bitmap, const Rectangle* clip, const int (&priority)[4]) {
    begin(bitmap, clip);
    tc0480scp_update();
    const u16 order = tc0480scp_layer_order();
    int layer[4];
    // The top nibble names the layer drawn first: 0x1230 gives 1, 2, 3, 0.
    for (int i = 0; i < 4; ++i) layer[i] = bits(order, 12 - 4 * i, 2);
    tc0480scp_draw_backgrounds(bitmap, clip);
    constexpr u32 under[4] = {0xaaaa, 0xcccc, 0xf0f0, 0xff00};
    u32 masks[4] = {};
    const auto groups = sprite_groups();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Masks go by drawing position, priorities by layer number. For order 0x1230,
            // priorities 9, 4, 6, 5 and a sprite group at 5, layers 2 and 0 lie above the group,
            // at positions 1 and 3, so its mask is 0xcccc | 0xff00 = 0xffcc. Layer 3 ties and
            // stays below the sprites.
            if (groups[i] < priority[layer[j]]) masks[i] |= under[j];
        }
    }
    taitof2_draw_sprites(bitmap, clip, masks);
    tc0480scp_draw_layer(bitmap, clip, 4, 0, 0);
}

}  // namespace

void metalb_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const int priority[4] = {pri(4) & 15, pri(4) >> 4, pri(5) & 15, pri(5) >> 4};
    scp_update(bitmap, clip, priority);
}

void deadconx_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The same four nibbles as in `metalb_video_update`, moved round by one layer: the low nibble
    // of register 4 belongs to layer 3 here, not layer 0.
    const int priority[4] = {pri(4) >> 4, pri(5) & 15, pri(5) >> 4, pri(4) & 15};
    scp_update(bitmap, clip, priority);
}

}  // namespace vesk
