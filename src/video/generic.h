// What most character-and-sprite boards share: video RAM with a dirty flag for each byte, a
// background bitmap, sprite RAM with its buffered copy, and flipping the whole screen.
#pragma once

#include <span>
#include <type_traits>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// For the drivers' memory maps to fill in. A size is in bytes, and serves all three widths.
extern u8* videoram;
extern u16* videoram16;
extern u32* videoram32;
extern u32 videoram_size;
extern u8* colorram;

extern u8* spriteram;
extern u16* spriteram16;
extern u32* spriteram32;
extern u32 spriteram_size;

extern u8* spriteram_2;
extern u16* spriteram16_2;
extern u32* spriteram32_2;
extern u32 spriteram_2_size;

extern u8* spriteram_3;
extern u32 spriteram_3_size;

// With VIDEO_SPRITERAM_BUFFERED: a copy of each sprite RAM, seen at three widths.
extern u8* buffered_spriteram;
extern u16* buffered_spriteram16;
extern u32* buffered_spriteram32;
extern u8* buffered_spriteram_2;
extern u16* buffered_spriteram16_2;
extern u32* buffered_spriteram32_2;

// 1 where a character must be redrawn; the driver clears what it has redrawn.
extern std::span<u8> videoram_dirty;
extern Bitmap* generic_bitmap;

// 0 or ~0.
extern int screen_flipped_x;
extern int screen_flipped_y;

// --- For the run loop ----------------------------------------------------------------------------

// Forgets the last machine: all of the above, the palette RAM, the vector hardware and the
// artwork. It comes before the memory maps are built and the game's init function runs.
void video_services_reset();

// Makes and registers the buffered sprite RAM, if the machine asks for it.
[[nodiscard]] bool spriteram_buffers_open();

// Puts the screen's flip into save states. Loading one then asks for everything to be redrawn.
void screen_flip_register_state();

// --- For machine descriptions --------------------------------------------------------------------

// Makes `videoram_dirty`, all set, and `generic_bitmap`.
[[nodiscard]] bool video_start_generic();

// For boards that draw straight into `generic_bitmap`.
[[nodiscard]] bool plain_bitmap_video_start();
void plain_bitmap_video_update(Bitmap* bitmap, const Rectangle* clip);

// A `video_eof_fn`: buffers both sprite RAMs, of whatever width.
void spriteram_buffer_eof();

// --- For memory maps -----------------------------------------------------------------------------

u8 generic_videoram_r(u32 offset);
u8 generic_colorram_r(u32 offset);
u8 generic_spriteram_r(u32 offset);
u8 generic_spriteram_2_r(u32 offset);
u16 generic_spriteram16_r(u32 offset, u16 mem_mask);

void generic_videoram_w(u32 offset, u8 data);
void generic_colorram_w(u32 offset, u8 data);
void generic_spriteram_w(u32 offset, u8 data);
void generic_spriteram_2_w(u32 offset, u8 data);
void generic_spriteram16_w(u32 offset, u16 data, u16 mem_mask);

// Any write copies the sprite RAM into its buffer.
void spriteram_buffer_w(u32 = 0, u8 = 0);
void spriteram16_buffer_w(u32 = 0, u16 = 0, u16 = 0);
void spriteram32_buffer_w(u32 = 0, u32 = 0, u32 = 0);
void spriteram_2_buffer_w(u32 = 0, u8 = 0);
void spriteram16_2_buffer_w(u32 = 0, u16 = 0, u16 = 0);
void spriteram32_2_buffer_w(u32 = 0, u32 = 0, u32 = 0);

// --- For drivers ---------------------------------------------------------------------------------

// These copy no more than the buffer holds.
void spriteram_buffer_from(const void* source, size_t length);
void spriteram_2_buffer_from(const void* source, size_t length);

// A change flips every tilemap and the visible area, and asks for everything to be redrawn.
void screen_flip_set(bool on);
void screen_flip_x_set(bool on);
void screen_flip_y_set(bool on);

// Asks for everything to be redrawn.
void vh_set_attribute(std::nullptr_t = nullptr, int = 0);

// Stores a setting that the whole picture depends on, and asks for a redraw if it changed.
template <typename T>
void vh_set_attribute(T* attribute, std::type_identity_t<T> value) {
    if (*attribute != value) vh_set_attribute();
    *attribute = value;
}

// Whether a redraw has been asked for since the last call.
bool vh_attribute_changed();

}  // namespace vesk
