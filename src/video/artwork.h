// Cabinet artwork: a printed backdrop behind the monitor, or an overlay of coloured film in front
// of it. Once there is either, the composition is shown in place of the screen.
//
// On a 16-bit screen artwork takes 32768 colours of the palette, from `first_pen` on. A failure is
// only logged: the game runs without its artwork.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"

namespace vesk {

struct Bitmap;

struct Artwork {
    Bitmap* composed = nullptr;  // what shows where the game draws nothing, as pens
    Bitmap* hue = nullptr;       // an overlay's colours at full brightness, as pens
    Bitmap* alpha = nullptr;     // opacity, 0 to 255
    Bitmap* picture = nullptr;   // 5-5-5 colours; 8-8-8 on a 32-bit screen
    u32 first_pen = 0;
};

// As a piece's `bottom`: it is a disc round (left, top), and `right` is its radius.
inline constexpr int OVERLAY_DISC = -1;
inline constexpr int OVERLAY_DISC_REPLACING = -2;  // cut into the film, not laid over it

inline constexpr int OVERLAY_DEFAULT_ALPHA = -1;

// One piece of film. The bounds are inclusive.
struct OverlayPiece {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    u8 red = 0;
    u8 green = 0;
    u8 blue = 0;
    int alpha = OVERLAY_DEFAULT_ALPHA;
};

// Null while there is none. A driver may switch between backdrops that it has loaded.
extern Artwork* artwork_backdrop;
extern Artwork* artwork_overlay;
extern Bitmap* artwork_composition;

inline bool artwork_active() { return artwork_backdrop || artwork_overlay; }

void artwork_load_backdrop(std::string_view name, u32 first_pen);
void artwork_load_overlay_file(std::string_view name, u32 first_pen);
void artwork_build_overlay(std::span<const OverlayPiece> table, u32 first_pen);

// Stretches a table in place, so that its first piece covers a bitmap of that size.
void artwork_scale_overlay(std::span<OverlayPiece> table, int width, int height);

// A picture for the driver's own use, or null. It lasts until it is freed or the run ends.
Artwork* artwork_load_screen(std::string_view name, u32 first_pen);
Artwork* artwork_load_sized(std::string_view name, u32 first_pen, int width, int height);
void artwork_free(Artwork*& artwork);

// For the run loop: after each drawn frame, and at the end of the run.
void artwork_draw(Bitmap* composition, const Bitmap* screen);
void artwork_close();

}  // namespace vesk
