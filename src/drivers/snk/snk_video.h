// The video of SNK's triple-Z80 boards and their forerunners: colours split over three PROMs, a
// whole background kept in a bitmap and redrawn tile by tile as its RAM changes, two sizes of
// sprites, and a text layer with the two side columns that stand outside the scrolled picture.
//
// The video reads its registers straight from CPU A's memory: the I/O page at 0xc000-0xcfff, whose
// bytes the board stores in `snk_io_ram()`, and the RAM from 0xd000 up, which CPU A's map publishes
// into `snk_ram`.
#pragma once

#include <span>
#include <vector>

#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"

namespace vesk {

extern MappedRam<u8> snk_ram;  // CPU A's 0xd000-0xffff

// The bytes written to CPU A's I/O page that no handler took: the scroll and sprite registers.
std::span<u8, 0x1000> snk_io_ram();

// Set by the game's init function: where the background's tiles lie in CPU A's memory, and
// where Guerrilla War's registers do (0, 1 or 2).
void snk_video_configure(u16 bg_base, int layout_group = 0);

// A colour of three PROMs that split each gun's bits between them.
Rgb snk_split_prom_color(u8 p0, u8 p1, u8 p2);

void snk_palette_init_split_proms(std::span<u8> palette, std::span<u16> colortable,
                                  std::span<const u8> prom);
void ikari_palette_init_shadow(std::span<u8> palette, std::span<u16> colortable,
                               std::span<const u8> prom);
void tdfever_palette_init_shadow(std::span<u8> palette, std::span<u16> colortable,
                                 std::span<const u8> prom);

bool snk_video_start();

void tnk3_video_update(Bitmap* bitmap, const Rectangle* clip);
void ikari_video_update(Bitmap* bitmap, const Rectangle* clip);
void gwar_video_update(Bitmap* bitmap, const Rectangle* clip);
void tdfever_video_update(Bitmap* bitmap, const Rectangle* clip);
void ftsoccer_video_update(Bitmap* bitmap, const Rectangle* clip);

// --- What the boards before and beside the triple-Z80 ones share ------------------------------

// 8x8 tiles of four bits, two pixels to a byte.
constexpr GraphicsLayout snk_char_layout(u32 total) {
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = BitOffsets{4, 0, 12, 8, 20, 16, 28, 24},
            .y_offset = steps(0, 8, 32),
            .element_increment = 256};
}

// 16x16 sprites of three planes, each byte eight pixels from its top bit.
constexpr GraphicsLayout snk_sprite_layout(u32 total, std::array<u32, 8> planes) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 3,
            .plane_offset = planes,
            .x_offset = steps(7, 8, -1) + steps(15, 8, -1),
            .y_offset = steps(0, 16, 16),
            .element_increment = 256};
}

// TNK III's sprites: `count` entries of four bytes (y, code, x, attributes) from `first` on, with
// `sx` and `sy` from the sprite registers; `code` adds the code's upper bits from the attributes.
// Set 2, pen 7 clear, clipped to the visible area.
void snk_draw_sprites(Bitmap* bitmap, const MappedRam<u8>& ram, u32 first, int count, int sx,
                      int sy, u32 (*code)(u8 low, u8 attr));

// A background of one byte a tile in column order, kept whole in a bitmap: a tile is drawn again
// only when its code has changed since, or after `redraw_all`.
class SnkTileBackground {
public:
    [[nodiscard]] bool start(int width, int height);
    void redraw_all() { redraw_all_ = true; }

    // `count` tiles of set 1 from `first` on, with `bank` added to each code, then the whole
    // bitmap scrolled onto the screen's visible area.
    void draw(Bitmap* bitmap, const MappedRam<u8>& codes, u32 first, u32 count, u32 column_height,
              u32 bank, u32 color, int scroll_x, int scroll_y);

private:
    Bitmap* bitmap_ = nullptr;
    std::vector<u8> drawn_;
    bool redraw_all_ = true;
};

// TNK III's text layer, in its bank of 256 codes, and the side columns beside it, which HAL21 and
// ASO draw alike. `text` is the RAM from 0xf800: the layer's codes, then the right-hand columns
// from 0x400 and the left-hand ones from 0x7c0.
void tnk3_draw_text(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& text, u32 bank);
void tnk3_draw_side_columns(Bitmap* bitmap, const MappedRam<u8>& text, u32 bank);

extern const GraphicsDecodeEntry tnk3_graphics[3];
extern const GraphicsDecodeEntry athena_graphics[3];
extern const GraphicsDecodeEntry ikari_graphics[4];
extern const GraphicsDecodeEntry gwar_graphics[4];
extern const GraphicsDecodeEntry bermudat_graphics[4];
extern const GraphicsDecodeEntry tdfever_graphics[3];

}  // namespace vesk
