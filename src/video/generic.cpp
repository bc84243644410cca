/*
 * Keeps the video memory pointers, sizes and flip state that a board's drawing code shares, with
 * the handlers that read, write and buffer that memory. Writes to video and colour RAM mark flags
 * in `videoram_dirty`, while sprite RAM is copied as a block into a second buffer. Flip changes go
 * through one function that also updates the tilemaps and the visible area. The RAM pointers and
 * sizes must be in place before the buffers are opened or the generic video is started, since both
 * allocate by those sizes.
 */
#include "video/generic.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/log.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/screen.h"
#include "core/tracking.h"
#include "video/artwork.h"
#include "video/bitmap.h"
#include "video/cinemat_vector.h"
#include "video/drawgfx.h"
#include "video/mathbox.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"
#include "video/vector_generator.h"

namespace vesk {

u8* videoram = nullptr;
u16* videoram16 = nullptr;
u32* videoram32 = nullptr;
u32 videoram_size = 0;
u8* colorram = nullptr;

u8* spriteram = nullptr;
u16* spriteram16 = nullptr;
u32* spriteram32 = nullptr;
// In bytes, whichever of the three pointers is in use, because it goes to the allocator and to
// memcpy as it is.
u32 spriteram_size = 0;

u8* spriteram_2 = nullptr;
u16* spriteram16_2 = nullptr;
u32* spriteram32_2 = nullptr;
u32 spriteram_2_size = 0;

u8* spriteram_3 = nullptr;
u32 spriteram_3_size = 0;

// The three widths are views of one allocation, so a copy through the byte pointer fills them all.
u8* buffered_spriteram = nullptr;
u16* buffered_spriteram16 = nullptr;
u32* buffered_spriteram32 = nullptr;
u8* buffered_spriteram_2 = nullptr;
u16* buffered_spriteram16_2 = nullptr;
u32* buffered_spriteram32_2 = nullptr;

std::span<u8> videoram_dirty;
Bitmap* generic_bitmap = nullptr;

// Either 0 or ~0, so that ANDing with a tilemap flag gives that whole flag or nothing.
int screen_flipped_x = 0;
int screen_flipped_y = 0;

namespace {

bool full_refresh_pending = false;
// Holds the flips only while a state is saved or loaded. The live values are changed through the
// setters, which need the old ones to compare with.
bool flips_in_state_file[2];

template <typename... Values>
void clear(Values&... values) {
    ((values = {}), ...);
}

// A size of zero succeeds and leaves the pointers null, so a board without a second sprite RAM
// still starts.
bool open_buffer(std::string_view name, u32 size, u8*& bytes, u16*& words, u32*& longs) {
    if (size == 0) return true;
    void* const block = tracked_malloc(size);
    if (!block) return false;
    bytes = static_cast<u8*>(block);
    words = static_cast<u16*>(block);
    longs = static_cast<u32*>(block);
    state_save_add_u8("generic_video", 0, name, bytes, size);
    return true;
}

// Does nothing if either side is null. The length is cut to the buffer: with a capacity of 0x800,
// a length of 0x1000 copies 0x800 bytes.
void fill_buffer(u8* buffer, size_t capacity, const void* source, size_t length) {
    if (buffer && source) std::memcpy(buffer, source, std::min(length, capacity));
}

void generic_video_postload() { std::fill(videoram_dirty.begin(), videoram_dirty.end(), 1); }

// Colour RAM may be longer than the video RAM whose flags it shares.
void store_and_mark(u8* ram, u32 offset, u8 data) {
    // Rewriting the same value leaves the flag as it was, so unchanged cells cause no redrawing.
    if (ram[offset] == data) return;
    ram[offset] = data;
    if (offset < videoram_dirty.size()) videoram_dirty[offset] = 1;
}

// Reflects a range within `size`. With a size of 256, 0 to 239 becomes 16 to 255: the exchange
// stores 255 - 239 in `min` and hands back the old 0 for `max`. Doing it twice restores the range.
void mirror(int& min, int& max, int size) { max = size - 1 - std::exchange(min, size - 1 - max); }

void set_flip(int& flipped, bool on) {
    // Compared as truth values, since a set flip is ~0 and not 1.
    if ((flipped != 0) == on) return;
    vh_set_attribute(&flipped, on ? ~0 : 0);
    tilemap_set_flip_flags(ALL_TILEMAPS,
                           (screen_flipped_x & TILEMAP_FLIPX) | (screen_flipped_y & TILEMAP_FLIPY));

    const MachineDescription& md = *Machine->mdesc;
    // Starts from the initial area and not the current one, so repeated flips cannot add up.
    Rectangle area = md.initial_visible_area;
    if (screen_flipped_x) mirror(area.min_x, area.max_x, md.screen_width);
    if (screen_flipped_y) mirror(area.min_y, area.max_y, md.screen_height);
    screen_set_visible_area(area.min_x, area.max_x, area.min_y, area.max_y);
}

}  // namespace

// Run this before a game sets its RAM pointers, as it would wipe them. The flips are zeroed
// directly, without touching the tilemaps or the visible area.
void video_services_reset() {
    clear(videoram, videoram16, videoram32, videoram_size, colorram);
    clear(spriteram, spriteram16, spriteram32, spriteram_size);
    clear(spriteram_2, spriteram16_2, spriteram32_2, spriteram_2_size);
    clear(spriteram_3, spriteram_3_size);
    clear(buffered_spriteram, buffered_spriteram16, buffered_spriteram32);
    clear(buffered_spriteram_2, buffered_spriteram16_2, buffered_spriteram32_2);
    clear(videoram_dirty, generic_bitmap);
    clear(screen_flipped_x, screen_flipped_y, full_refresh_pending);
    clear(paletteram, paletteram_2, paletteram16, paletteram16_2, paletteram32);
    clear(vectorram, vectorram16, vectorram_size);
    vector_reset();
    vg_forget();
    mathbox_reset();
    cinemat_video_forget();
    artwork_close();
}

bool spriteram_buffers_open() {
    if (!(Machine->mdesc->video_flags & VIDEO_SPRITERAM_BUFFERED)) return true;
    // Only logged: the zero size then opens no buffer, and later copies do nothing.
    if (spriteram_size == 0) {
        error_log_printf("vh_open():  Video buffers spriteram but spriteram_size is 0\n");
    }
    return open_buffer("buffered_spriteram", spriteram_size, buffered_spriteram,
                       buffered_spriteram16, buffered_spriteram32) &&
           open_buffer("buffered_spriteram_2", spriteram_2_size, buffered_spriteram_2,
                       buffered_spriteram16_2, buffered_spriteram32_2);
}

void screen_flip_register_state() {
    state_save_add("generic_video", 0, "flips", flips_in_state_file);
    ss_register_presave_func([] {
        flips_in_state_file[0] = screen_flipped_x;
        flips_in_state_file[1] = screen_flipped_y;
    });
    ss_register_postload_func([] {
        // Going through the setters brings the tilemaps and the visible area into line with the
        // loaded flips.
        screen_flip_x_set(flips_in_state_file[0]);
        screen_flip_y_set(flips_in_state_file[1]);
        // The setters return early when a flip is unchanged, so the refresh is requested here in
        // any case.
        vh_set_attribute();
    });
}

bool video_start_generic() {
    clear(videoram_dirty, generic_bitmap);
    if (videoram_size == 0) {
        error_log_printf("Error: video_start_generic() called but videoram_size not initialized\n");
        return false;
    }
    videoram_dirty = tracked_array<u8>(videoram_size);
    if (videoram_dirty.empty() || !plain_bitmap_video_start()) return false;
    // Marks every cell, so that the first frame draws them all.
    generic_video_postload();
    ss_register_postload_func(generic_video_postload);
    return true;
}

bool plain_bitmap_video_start() {
    const MachineDescription& md = *Machine->mdesc;
    // Covers the whole screen and not just the visible area, which moves when the screen is
    // flipped.
    generic_bitmap = tracked_bitmap_create(md.screen_width, md.screen_height);
    return generic_bitmap != nullptr;
}

void plain_bitmap_video_update(Bitmap* bitmap, const Rectangle*) {
    // The rectangle passed in is ignored, and the whole visible area is copied on each call.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE, 0);
}

// Of each three widths, only the one that the board has is copied.
void spriteram_buffer_eof() {
    spriteram_buffer_w();
    spriteram16_buffer_w();
    spriteram32_buffer_w();
    spriteram_2_buffer_w();
    spriteram16_2_buffer_w();
    spriteram32_2_buffer_w();
}

u8 generic_videoram_r(u32 offset) { return videoram[offset]; }
u8 generic_colorram_r(u32 offset) { return colorram[offset]; }
u8 generic_spriteram_r(u32 offset) { return spriteram[offset]; }
u8 generic_spriteram_2_r(u32 offset) { return spriteram_2[offset]; }
u16 generic_spriteram16_r(u32 offset, u16) { return spriteram16[offset]; }

void generic_videoram_w(u32 offset, u8 data) { store_and_mark(videoram, offset, data); }
void generic_colorram_w(u32 offset, u8 data) { store_and_mark(colorram, offset, data); }
void generic_spriteram_w(u32 offset, u8 data) { spriteram[offset] = data; }
void generic_spriteram_2_w(u32 offset, u8 data) { spriteram_2[offset] = data; }

void generic_spriteram16_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(spriteram16[offset], data, mem_mask);
}

// The offset and data are ignored: a write of any value triggers the copy.
void spriteram_buffer_w(u32, u8) { spriteram_buffer_from(spriteram, spriteram_size); }
void spriteram16_buffer_w(u32, u16, u16) { spriteram_buffer_from(spriteram16, spriteram_size); }
void spriteram32_buffer_w(u32, u32, u32) { spriteram_buffer_from(spriteram32, spriteram_size); }

void spriteram_2_buffer_w(u32, u8) { spriteram_2_buffer_from(spriteram_2, spriteram_2_size); }

void spriteram16_2_buffer_w(u32, u16, u16) {
    spriteram_2_buffer_from(spriteram16_2, spriteram_2_size);
}

void spriteram32_2_buffer_w(u32, u32, u32) {
    spriteram_2_buffer_from(spriteram32_2, spriteram_2_size);
}

// `length` is in bytes, also for 16 and 32-bit sources, and `source` need not be the board's
// sprite RAM.
void spriteram_buffer_from(const void* source, size_t length) {
    fill_buffer(buffered_spriteram, spriteram_size, source, length);
}

void spriteram_2_buffer_from(const void* source, size_t length) {
    fill_buffer(buffered_spriteram_2, spriteram_2_size, source, length);
}

void screen_flip_set(bool on) {
    screen_flip_x_set(on);
    screen_flip_y_set(on);
}

void screen_flip_x_set(bool on) { set_flip(screen_flipped_x, on); }
void screen_flip_y_set(bool on) { set_flip(screen_flipped_y, on); }

void vh_set_attribute(std::nullptr_t, int) { full_refresh_pending = true; }
// Reading clears the request, so a second call returns false until something asks again.
bool vh_attribute_changed() { return std::exchange(full_refresh_pending, false); }

}  // namespace vesk
