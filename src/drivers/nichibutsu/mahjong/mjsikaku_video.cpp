/*
 * Turns blits into pens of up to 16 bits and writes them straight into the frame buffer.
 * mdesc_set_mjsikaku_video picks a start function by ColorMode, and that hands one draw function
 * to the blitter. The draw function walks the rectangle and calls its pixel rule, which goes by
 * the mode registers and the look-up table as they stand at that moment. Where a colour comes in
 * two blits, the second frame keeps its bytes in between, so both passes have to cover the same
 * place.
 */
#include "drivers/nichibutsu/mahjong/mjsikaku_video.h"

namespace vesk {
namespace {

constexpr u8 MODE_RAW_BYTES = 0x04;  // bypass the look-up table
// In the second pass of two_pass_12bit this takes the upper nibble of the source byte instead of
// the lower.
constexpr u8 MODE_HIGH_NIBBLE = 0x10;
constexpr u8 MODE_SECOND_PASS = 0x20;
constexpr u8 MODE2_RAW_BYTES = 0x40;
constexpr u8 MODE2_LOW_BYTE = 0x80;

struct {
    u8 mode = 0;
    u8 mode2 = 0;
    int hyhoo_scroll = 0;
} video;

// --- Pens. The first byte of a colour is BBGGGRRR, and the second adds lower bits to each gun. ---

constexpr u16 pen_12bit(u8 high, u8 low) {
    // Red and green get three bits from the first byte and one from the second, blue two from
    // each. High 0x47 with low 0x01 gives red 15, green 0 and blue 4, so pen 0x40f.
    const u32 red = bits(high, 0, 3) << 1 | bit(low, 0);
    const u32 green = bits(high, 3, 3) << 1 | bit(low, 1);
    const u32 blue = bits(high, 6, 2) << 2 | bits(low, 2, 2);
    return blue << 8 | green << 4 | red;
}

constexpr u16 pen_16bit(u8 high, u8 low) {
    // Red ends up with six bits, green and blue with five. The two bytes fill separate bits of the
    // pen, so pens made from one byte and a zero can be joined with OR, as hyhoo_pixel does.
    const u32 red = bits(high, 0, 3) << 3 | bits(low, 0, 3);
    const u32 green = bits(high, 3, 3) << 2 | bits(low, 3, 2);
    const u32 blue = bits(high, 6, 2) << 3 | bits(low, 5, 3);
    return blue << 11 | green << 6 | red;
}

// A pen is its own colour, in this layout.
template <ColorLayout Layout>
void direct_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (int color = 0; color < Machine->mdesc->total_colors; ++color) {
        palette_set_packed(color, color, Layout);
    }
}

void plain_8bit_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 color = 0; color < 256; ++color) palette_set_color(color, color_from_BBGGGRRR(color));
}

// --- One pixel of each colour mode. `work` keeps a colour's bytes from one pass to the next. -----

u8 first_byte(u8 nibble) { return blitter.clut[0][nibble]; }
u8 second_byte(u8 nibble) { return blitter.clut[1][nibble]; }

u8 source_value(const BlitPixel& pixel) {
    return video.mode & MODE_RAW_BYTES ? pixel.byte : first_byte(pixel.nibble);
}

void store_half(u16& work, bool low, u8 value) {
    work = low ? make_word(high_byte(work), value) : make_word(value, low_byte(work));
}

// In a low half the clear code stands for no extra bits, so it must not reach the pen as a value.
constexpr u8 zero_if_clear(u8 value) { return value == CLUT_CLEAR ? 0 : value; }

void table_12bit(const BlitPixel& pixel, u16& pen, u16&) {
    const u16 color = pen_12bit(first_byte(pixel.nibble), second_byte(pixel.nibble));
    // 0xfff is the transparent colour. A blit with the second-pass bit set leaves the frame alone
    // but is still walked and counted as work.
    if (!(video.mode & MODE_SECOND_PASS) && color != 0xfff) pen = color;
}

void two_pass_12bit(const BlitPixel& pixel, u16& pen, u16& work) {
    if (video.mode & MODE_SECOND_PASS) {
        const u8 low =
            first_byte(video.mode & MODE_HIGH_NIBBLE ? pixel.byte >> 4 : pixel.byte & 15);
        // A clear entry keeps the low half that is already in `work`, and the pen is then built
        // from that.
        if (low != CLUT_CLEAR) store_half(work, true, low);
    } else {
        store_half(work, false, source_value(pixel));
    }
    // Both passes end here. A clear high half from the first pass therefore also keeps the second
    // pass from drawing at that pixel.
    if (high_byte(work) != CLUT_CLEAR) pen = pen_12bit(high_byte(work), low_byte(work));
}

void table_16bit(const BlitPixel& pixel, u16& pen, u16& work) {
    if (video.mode2 & MODE2_RAW_BYTES) {
        store_half(work, video.mode2 & MODE2_LOW_BYTE, zero_if_clear(pixel.byte));
    } else {
        // The table has only 12 bits, which go to the top of each gun.
        const u8 low = second_byte(pixel.nibble);
        const u16 color = make_word(first_byte(pixel.nibble),
                                    bits(low, 2, 2) << 6 | bit(low, 1) << 4 | bit(low, 0) << 2);
        // This is what a first byte of 0xff and a second ending in 0xf become: 0xc0, 0x10 and 0x04
        // make 0xd4. Such a pixel leaves `work` as it was too.
        if (color == 0xffd4) return;
        work = color;
    }
    pen = pen_16bit(high_byte(work), low_byte(work));
}

void plain_8bit(const BlitPixel& pixel, u16& pen, u16&) {
    if (source_value(pixel) != CLUT_CLEAR) pen = source_value(pixel);
}

void two_pass_16bit(const BlitPixel& pixel, u16& pen, u16& work) {
    const bool second = video.mode & MODE_SECOND_PASS;
    // The first pass stores the clear code unchanged, since the test below needs to find it again
    // in the second pass.
    store_half(work, second, second ? zero_if_clear(source_value(pixel)) : source_value(pixel));
    if (high_byte(work) != CLUT_CLEAR) pen = pen_16bit(high_byte(work), low_byte(work));
}

void hyhoo_pixel(const BlitPixel& pixel, u16& pen, u16& work) {
    if (!(video.mode & MODE_RAW_BYTES)) {
        if (first_byte(pixel.nibble) != CLUT_CLEAR) pen = pen_16bit(first_byte(pixel.nibble), 0);
    } else if (!(video.mode & MODE_SECOND_PASS)) {
        // Nothing is drawn yet. The half pen waits in `work` for the second pass, which reads it
        // without changing it.
        work = pen_16bit(pixel.byte, 0);
    } else if (const u16 color = work | pen_16bit(0, pixel.byte); color != 0xffff) {
        pen = color;
    }
}

// --- Blits --------------------------------------------------------------------------------------

using PixelRule = void (*)(const BlitPixel& pixel, u16& pen, u16& work);

// The scroll is taken off, so that a picture lands at the same place on the screen whatever it is.
template <PixelRule Rule>
u32 draw_rectangle() {
    GfxCursor source = blitter.source();
    const int shift = blitter.flipped() ? blitter.scroll : -blitter.scroll;
    return for_each_pixel(
        blitter.take_columns(), blitter.take_rows(), source, [shift](const BlitPixel& pixel) {
            // The row can leave the frame here. Row 5 with a scroll of 20 gives -15, which goes to
            // `at` as it is.
            const int y = pixel.y + shift;
            Rule(pixel, blitter.frame.at(pixel.x, y), blitter.second_frame.at(pixel.x, y));
        });
}

template <PixelRule Rule, u32 BusyLimit = 4000>
void draw() {
    nbctl_add_blitter_work(draw_rectangle<Rule>(), BusyLimit);
}

void draw_table_16bit() {
    // With neither bit set the blit is dropped whole, so it adds no work either.
    if ((video.mode2 & MODE2_RAW_BYTES) || (video.mode & MODE_SECOND_PASS)) draw<table_16bit>();
}

void draw_hyhoo() {
    // The extra bank bit has to be in place before draw_rectangle asks for the source.
    blitter.bank |= bit(nbctl_sound_bank(), 1) << 4;
    const u32 bytes = draw_rectangle<hyhoo_pixel>();
    // A raw first pass counts as no work. Other blits count double, so 3000 bytes add 6000.
    const bool only_stored = (video.mode & (MODE_RAW_BYTES | MODE_SECOND_PASS)) == MODE_RAW_BYTES;
    nbctl_add_blitter_work(only_stored ? 0 : 2 * bytes, 10000);
}

template <void (*Draw)()>
bool mjsikaku_video_start() {
    start_state("mjsikaku_video", video, video.mode, video.mode2, video.hyhoo_scroll);
    return blitter_start(Draw, 512, 256, 2);
}

void mjsikaku_video_update(Bitmap* bitmap, const Rectangle*) {
    if (!blitter.display_enabled()) return bitmap_fill(bitmap, Machine->pens[0]);
    // The draw function tells the boards apart, so draw_hyhoo must be the very function given to
    // blitter_start.
    const bool is_hyhoo = blitter.draw == draw_hyhoo;
    blitter.frame.show(bitmap, {.down = is_hyhoo ? video.hyhoo_scroll : blitter.scroll});
}

}  // namespace

void mdesc_set_mjsikaku_video(MachineDescription& md, ColorMode mode) {
    // In the order of ColorMode.
    constexpr bool (*starts[])() = {
        mjsikaku_video_start<draw<table_12bit>>,    mjsikaku_video_start<draw<two_pass_12bit>>,
        mjsikaku_video_start<draw_table_16bit>,     mjsikaku_video_start<draw<plain_8bit, 600>>,
        mjsikaku_video_start<draw<two_pass_16bit>>, mjsikaku_video_start<draw_hyhoo>,
    };
    mdesc_set_screen(md, 512, 256, {0, 511, 15, 238});
    mdesc_set_video(md, starts[int(mode)], mjsikaku_video_update);

    if (mode == ColorMode::plain_8bit) {
        mdesc_set_palette(md, 256, 0, plain_8bit_palette_init);
    } else if (mode == ColorMode::table_12bit || mode == ColorMode::two_pass_12bit) {
        mdesc_set_palette(md, 4096, 0, direct_palette_init<"BBBBGGGGRRRR">);
    } else {
        mdesc_set_palette(md, 65536, mode == ColorMode::quiz ? 65536 : 0,
                          direct_palette_init<"BBBBBGGGGGRRRRRR">);
        // Red has six bits in the 16-bit layout.
        md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    }
}

void mjsikaku_blitter_w(u32 offset, u8 data) {
    if (offset == BLIT_DEST_Y) {
        // Both adjustments use the flip state at the time of this write, so a later change of
        // direction does not alter them. The subtraction wraps in eight bits, and a row of 1
        // becomes 0xff.
        video.hyhoo_scroll = blitter.flipped() ? -2 : 0;
        if (blitter.flipped()) data -= 2;
    }
    blitter_w(offset, data);
}

void mjsikaku_mode_w(u32, u8 data) { video.mode = data; }
void mjsikaku_inverted_mode_w(u32, u8 data) { video.mode = data ^ MODE_SECOND_PASS; }

void mjsikaku_mode2_w(u32, u8 data) { video.mode2 = data; }

void mjsikaku_clut_w(u32 offset, u8 data) {
    // Entries are kept inverted, so a written 0x00 reads back as 0xff. Offset 0x13 goes to entry 3
    // of the second table.
    wrapped(blitter.clut, offset / 16)[offset % 16] = ~data;
}

}  // namespace vesk
