/*
 * Keeps the blitter's registers and passes writes on to them. The write of the vertical size calls
 * the draw function at once, with whatever the other registers hold by then. `blitter_start`
 * supplies that function, so it has to come before such a write.
 */
#include "drivers/nichibutsu/mahjong/blitter.h"

namespace vesk {

Blitter blitter;

namespace {

BlitterTraits wiring;

}  // namespace

void blitter_configure(const BlitterTraits& traits) { wiring = traits; }

bool blitter_start(void (*draw)(), int width, int height, int frames) {
    Blitter& b = blitter;
    start_state("blitter", b, b.source_low, b.source_high, b.bank, b.dest_x, b.dest_y, b.size_x,
                b.size_y, b.direction, b.scroll, b.clut_bank, b.clut);
    b.draw = draw;
    return b.frame.start(0, width, height) &&
           (frames == 1 || b.second_frame.start(1, width, height));
}

void blitter_w(u32 offset, u8 data) {
    switch (offset) {
    case BLIT_SOURCE_LOW: blitter.source_low = data; break;
    case BLIT_SOURCE_HIGH: blitter.source_high = data; break;
    case BLIT_DEST_X: blitter.dest_x = ~data; break;
    case BLIT_DEST_Y: blitter.dest_y = ~data; break;
    case BLIT_SIZE_X: blitter.size_x = data; break;
    case BLIT_SIZE_Y:
        blitter.size_y = data;
        blitter.draw();
        break;
    case BLIT_DIRECTION:
        blitter.direction = data;
        blitter.frame.set_flipped(bit(data, 2) == wiring.flip_when_set);
        // This reads the state that the line above has just set in the first frame, so the two
        // must stay in this order.
        blitter.second_frame.set_flipped(blitter.flipped());
        break;
    }
}

void blitter_set_bank(u8 bank, u32 bank_size) {
    // In a ROM of 0x40000 bytes with banks of 0x20000, bank 1 is kept, while bank 2 would start
    // right at the end and becomes 0.
    blitter.bank = bank * bank_size < region_length(REGION_TYPE_GFX1) ? bank : 0;
}

void blitter_scroll_w(u32, u8 data) { blitter.scroll = blitter.flipped() ? ~data : data - 1; }

u8 blitter_clut_r(u32 offset) { return wrapped(blitter.clut[0], offset); }
void blitter_clut_w(u32 offset, u8 data) { wrapped(blitter.selected_clut(), offset) = data; }
void blitter_clut_bank_w(u32, u8 data) { blitter.clut_bank = data; }

}  // namespace vesk
