// Drawing: tiles and sprites, whole bitmaps, and single rows.
//
// Positions, flips and clips are the game's own, whichever way its monitor is turned. Everything is
// clipped to its bitmap, and a null clip means no more than that.
#pragma once

#include <array>
#include <span>

#include "video/alpha.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {

// Which pixels are left out, and what the mode's argument `transparent` means. A raw mode uses no
// colour table: it draws the colour argument plus the pixel.
enum DrawMode : int {
    DRAW_OPAQUE,
    DRAW_OPAQUE_RAW,
    DRAW_PEN,  // the pixel value to leave out
    DRAW_PEN_RAW,
    DRAW_PENS,  // a bit for each pixel value to leave out, modulo 32
    DRAW_PENS_RAW,
    DRAW_COLOR,      // the palette colour to leave out
    DRAW_PEN_TABLE,  // as DRAW_PEN; the rest follow `pen_drawmode_table`
    DRAW_PEN_TABLE_RAW,
    DRAW_BLEND,      // bitmaps only; see `copybitmap`
    DRAW_BLEND_RAW,  // as DRAW_PEN_RAW, but ORed into what is there
    DRAW_ALPHA_ONE,  // bits 0-7: the value to leave out; bits 8-15: the one that is translucent
    DRAW_ALPHA,      // as DRAW_PEN, but translucent
};

inline constexpr u8 PENMODE_SKIP = 0;
inline constexpr u8 PENMODE_NORMAL = 1;
inline constexpr u8 PENMODE_SHADOW = 2;  // darkens what is there

// What each pixel value does in the pen table modes.
extern std::array<u8, 256> pen_drawmode_table;

// The darker pen for each of 65,536 pens. The palette provides it, on palettized screens only;
// without it a shadow changes no pixel.
extern u16* shadow_pen_table;

// One byte for each pixel of the screen, provided by the tilemaps. Bits 0-4 are a priority code,
// and bit 7 says that a shadow lies there, which also falls on sprites drawn later.
extern Bitmap* priority_map;

// Keeps shadows from setting that bit.
extern bool shadow_priority_unmark;

// Clears the pen table and the shadow switch, and sets up blending for `Machine->screen_depth`.
// It comes before the game's init function, which may already change them.
void drawgfx_reset();

// --- Elements ------------------------------------------------------------------------------------

// Code and colour are taken modulo the set's counts.
void drawgfx(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
             int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent = 0);

// Hides behind the codes of `priority_map` that have their bit in `priority_mask`. Hidden or not,
// its pixels take the code 31, which always hides, so sprites are drawn from front to back.
void pdrawgfx(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
              int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
              u32 priority_mask);

// The same, but code 31 hides only if the mask says so.
void pdrawgfx_mask(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                   bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                   u32 transparent, u32 priority_mask);

// One of the halves of `pdrawgfx_split`: which pixel values it leaves out, as for DRAW_PENS, and
// the priority mask of those it draws.
struct PenSplit {
    u32 transparent;
    u32 priority_mask;
};

// Does what `pdrawgfx` in DRAW_PENS does for `first` and then for `second`, in one sweep where no
// pixel value is drawn by both.
void pdrawgfx_split(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                    bool flipy, int sx, int sy, const Rectangle* clip, PenSplit first,
                    PenSplit second);

// Scales, like the positions and steps of `copyrozbitmap`, have 16 bits of fraction.
inline constexpr int SCALE_ONE = 0x10000;

// At any other scale than one there are no opaque modes and no DRAW_PENS_RAW.
void drawgfxzoom(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                 bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
                 int scalex, int scaley);
void pdrawgfxzoom(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                  bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
                  int scalex, int scaley, u32 priority_mask);
void pdrawgfxzoom_mask(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                       bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                       u32 transparent, int scalex, int scaley, u32 priority_mask);

// Whether sprites drawn before by `pdrawgfx` or `pdrawgfxzoom` cover every pixel of `area` (in the
// game's coordinates) that lies within the clip: then no later one in DRAW_PEN, DRAW_PENS or an
// opaque mode changes anything there. A board that lists many sprites can pass over those wholly
// behind others.
bool pdrawgfx_area_covered(Bitmap* dest, const Rectangle& area, const Rectangle* clip);

// The way through an element along one axis of the bitmap, with 16 bits of fraction.
struct ElementWalk {
    i64 start;
    i64 step;

    int at(int pixel) const { return int((start + pixel * step) >> 16); }
};

// Where `pdrawgfx` (or, at other scales than one, `pdrawgfxzoom`) would lay an element in a pen
// mode, and which of its values each pixel there shows: for a board that settles each pixel once,
// from its top sprite down, instead of drawing every sprite whole. `area` is physical, within the
// clip and `priority_map`, and empty where nothing would be drawn; `pens` are those of the
// element's colour, until the next draw.
struct LaidElement {
    Rectangle area{0, -1, 0, -1};
    const u32* pens = nullptr;
    const u8* pixels = nullptr;
    size_t size = 0;  // of its pixels, in bytes
    int row_stride = 0;
    bool packed = false;
    bool swapped = false;
    ElementWalk x{}, y{};

    // Where the value of a pixel lies: pixel (x, y) of `area` holds the bits at `shift` of byte
    // `offset` of `pixels`, the offset and shift being the sums of those of its x and its y.
    struct Step {
        int offset;
        int shift;
    };
    u8 value_mask() const { return packed ? 0x0f : 0xff; }

    // A stored row of a swapped set is a column of the bitmap.
    Step step_x(int px) const { return step_along(x.at(px - area.min_x), swapped); }
    Step step_y(int py) const { return step_along(y.at(py - area.min_y), !swapped); }

    u8 value_at(int px, int py) const {
        const Step along_x = step_x(px), along_y = step_y(py);
        return pixels[along_x.offset + along_y.offset] >> (along_x.shift + along_y.shift) &
               value_mask();
    }

private:
    Step step_along(int along, bool stored_row) const {
        if (stored_row) return {along * row_stride, 0};
        return packed ? Step{along >> 1, (along & 1) * 4} : Step{along, 0};
    }
};

LaidElement lay_element(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                        bool flipy, int sx, int sy, const Rectangle* clip, int scalex = SCALE_ONE,
                        int scaley = SCALE_ONE);

// --- Bitmaps -------------------------------------------------------------------------------------

// Copies pens, in DRAW_OPAQUE, DRAW_PEN or DRAW_COLOR. DRAW_BLEND_RAW ORs them in, shifted left by
// `transparent` bits, and DRAW_BLEND then takes the result as a palette colour.
void copybitmap(Bitmap* dest, const Bitmap* source, bool flipx, bool flipy, int sx, int sy,
                const Rectangle* clip, DrawMode mode, u32 transparent = 0);

// Here DRAW_OPAQUE takes the source as palette colours, and only the raw modes copy pens.
void copybitmap_mapped(Bitmap* dest, const Bitmap* source, bool flipx, bool flipy, int sx, int sy,
                       const Rectangle* clip, DrawMode mode, u32 transparent = 0);

// Copies with wrap-around. The source is cut into as many equal bands as there are scroll values:
// `rowscroll` moves bands of rows to the right, `colscroll` bands of columns down. Either list may
// be empty, and only one may have more than one value.
void copybitmap_scroll(Bitmap* dest, const Bitmap* source, std::span<const int> rowscroll,
                       std::span<const int> colscroll, const Rectangle* clip, DrawMode mode,
                       u32 transparent = 0);

// Rotates and zooms, in DRAW_OPAQUE, DRAW_PEN or DRAW_COLOR. Pixel (x, y) shows the source at
// (startx + x * incxx + y * incyx, starty + x * incxy + y * incyy). To wrap around, the source's
// sides must be powers of two. `priority` is ORed into `priority_map` under each copied pixel.
void copyrozbitmap(Bitmap* dest, const Bitmap* source, u32 startx, u32 starty, int incxx, int incxy,
                   int incyx, int incyy, bool wraparound, const Rectangle* clip, DrawMode mode,
                   u32 transparent = 0, u32 priority = 0);

// --- Rows and pixels -----------------------------------------------------------------------------

inline constexpr int NO_TRANSPARENCY = -1;

// Draws `source` from (x, y) to the right: through `pens`, or as it is if that is empty.
void bitmap_draw_row8(Bitmap* bitmap, int x, int y, std::span<const u8> source,
                      std::span<const u32> pens = {}, int transparent = NO_TRANSPARENCY);
void bitmap_draw_row16(Bitmap* bitmap, int x, int y, std::span<const u16> source,
                       std::span<const u32> pens = {}, int transparent = NO_TRANSPARENCY);

// `orientation` is XORed with the machine's, and `priority` stored under each drawn pixel.
void bitmap_draw_row8_pri(Bitmap* bitmap, int x, int y, std::span<const u8> source,
                          std::span<const u32> pens, int transparent, u32 orientation, u8 priority);

// The low bytes of the pixels from (x, y) to the right; 0 outside the bitmap.
void bitmap_read_row8(const Bitmap* bitmap, int x, int y, std::span<u8> dest);

void bitmap_plot_pixel_pair(Bitmap* first, Bitmap* second, int x, int y, u32 pen);

// A light gun's sight, in the user interface's white.
void bitmap_draw_crosshair(Bitmap* bitmap, int x, int y, const Rectangle* clip);

}  // namespace vesk
