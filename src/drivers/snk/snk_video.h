// The video of SNK's triple-Z80 boards and their forerunners: colours split over three PROMs, a
// whole background kept in a bitmap and redrawn tile by tile as its RAM changes, two sizes of
// sprites, and a text layer with the two side columns that stand outside the scrolled picture.
//
// The video reads its registers straight from CPU A's memory: the I/O page at 0xc000-0xcfff, whose
// bytes the board stores in `snk_io_ram()`, and the RAM from 0xd000 up, which CPU A's map publishes
// into `snk_ram`.
#pragma once

#include <span>

#include "drivers/common/guest.h"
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

// TNK III's text layer from 0xf800, in its bank of 256 codes, and the side columns from 0xffc0
// and 0xfc00, which HAL21 and ASO draw alike.
void tnk3_draw_text(Bitmap* bitmap, const Rectangle* clip, u32 bank);
void tnk3_draw_side_columns(Bitmap* bitmap, u32 bank);

extern const GraphicsDecodeEntry tnk3_graphics[3];
extern const GraphicsDecodeEntry athena_graphics[3];
extern const GraphicsDecodeEntry ikari_graphics[4];
extern const GraphicsDecodeEntry gwar_graphics[4];
extern const GraphicsDecodeEntry bermudat_graphics[4];
extern const GraphicsDecodeEntry tdfever_graphics[3];

}  // namespace vesk
