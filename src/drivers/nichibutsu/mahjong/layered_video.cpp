/*
 * Keeps up to three blitter layers, each a set of registers with a frame to draw into, and stacks
 * the frames on the screen. A value of several bytes takes effect when its last register is
 * written, and the high byte of the vertical destination also starts the blit, so the rest must be
 * written before it. A blit makes pens from ROM nibbles through a look-up table, or joins two
 * passes into 8-bit colours. Two of the kinds log the horizontal scroll line by line, and the
 * screen update completes and restarts that log.
 */
#include "drivers/nichibutsu/mahjong/layered_video.h"

namespace vesk {
namespace {

constexpr int frame_width = 1024;
constexpr int frame_height = 512;
constexpr int most_layers = 3;

// clang-format off
enum LayerRegister {
    FLAGS, SCROLL_X_LOW, SCROLL_X_HIGH, SCROLL_Y_LOW, SCROLL_Y_HIGH,
    ADDRESS_LOW, ADDRESS_MIDDLE, ADDRESS_HIGH, SIZE_X, SIZE_Y,
    DEST_X_LOW, DEST_X_HIGH, DEST_Y_LOW, DEST_Y_HIGH, REGISTER_COUNT,
};
// clang-format on

constexpr u8 FLAG_LEFTWARDS = 0x01;
constexpr u8 FLAG_UPWARDS = 0x02;
constexpr u8 FLAG_TWO_PASS = 0x04;
constexpr u8 FLAG_TRANSPARENT = 0x10;
constexpr u8 FLAG_UPRIGHT = 0x40;
constexpr u8 FLAG_DISPLAY = 0x80;

struct Layer {
    u16 registers[REGISTER_COUNT];
    u32 address;
    u16 dest_x, dest_y;
    int scroll_x, scroll_y;
    u8 clut_bank;
    u8 clut[256][16];

    int line_scroll[frame_height];
    // How many lines of the present picture already have their scroll in `line_scroll`. It only
    // grows until the update sets it back to 0.
    u32 lines_filled;

    BlitFrame frame;
    // The nibbles of the first pass, kept until the second. Started only for `two_two_pass`.
    BlitFrame first_pass;

    bool has(u8 flag) const { return registers[FLAGS] & flag; }
    u16 word_ending_at(u32 high) const { return make_word(registers[high], registers[high - 1]); }

    // The lines that the beam has passed keep the scroll they were drawn with.
    void fill_lines_before(int line) {
        for (; lines_filled < u32(std::clamp(line, 0, frame_height)); ++lines_filled) {
            line_scroll[frame.flipped() ? frame_height - 1 - lines_filled : lines_filled] =
                scroll_x;
        }
    }
};

std::array<Layer, most_layers> layers;

struct {
    Layers kind = Layers::one;
    bool second_pass = false;
} video;

int layer_count() { return video.kind == Layers::one ? 1 : video.kind == Layers::three ? 3 : 2; }
bool scrolls_by_line() { return video.kind == Layers::one || video.kind == Layers::two; }

// A rectangle is given by its far corner, and is never larger than the frame.
BlitRun take_run(u16& dest, u16 size, bool backwards, int gap) {
    // The frame's height limits the width as well, because columns count pairs of pixels: 512 of
    // them are the full 1,024.
    size = std::min<u16>(size, frame_height - 1);
    // The destination itself moves, so a blit that sets no new column goes on from here. From 100
    // with a size of 15 and no gap it becomes 85, and the run covers 85 to 100, or 100 down to 85
    // when backwards.
    dest -= size + gap;
    return {backwards ? dest + size : dest, size + 1, backwards};
}

void blit(int number) {
    Layer& layer = layers[number];
    const bool two_pass = video.kind == Layers::two_two_pass && layer.has(FLAG_TWO_PASS);
    if (two_pass) {
        // The first two bytes of such a picture are its size, and replace whatever the game wrote
        // to the size registers.
        GfxCursor header{layer.address};
        layer.registers[SIZE_X] = header.next();
        layer.registers[SIZE_Y] = header.next();
    }

    const u8* const clut = wrapped(layer.clut, layer.clut_bank);
    const auto draw = [&](const BlitPixel& pixel) {
        u8 color = clut[pixel.nibble];
        if (two_pass) {
            u16& low_nibble = layer.first_pass.at(pixel.x, pixel.y);
            if (!video.second_pass) return void(low_nibble = pixel.nibble);
            // The sum is cut to 8 bits. Nibbles 0xa and 0x5 with a `clut[0]` of 0x10 give 0xb5,
            // while 0xf and 0xa wrap round to 0x0a.
            color = (pixel.nibble << 4 | low_nibble) + clut[0];
        }
        if (color != CLUT_CLEAR) {
            // The layer's number in the high byte keeps colour 0 of an upper layer, such as 0x100,
            // apart from blank.
            layer.frame.at(pixel.x, pixel.y) = number << 8 | color;
        } else if (!layer.has(FLAG_TRANSPARENT)) {
            layer.frame.at(pixel.x, pixel.y) = BlitFrame::blank;
        }
    };

    GfxCursor source{(layer.address + 2) & 0xffffff};
    for_each_pixel(take_run(layer.dest_x, layer.registers[SIZE_X], layer.has(FLAG_LEFTWARDS), 0),
                   take_run(layer.dest_y, layer.registers[SIZE_Y], layer.has(FLAG_UPWARDS), 1),
                   source, draw);
    // Leaves the address just past the picture, so the next pass finds its header there without a
    // new address.
    if (two_pass) layer.address = source.address;
}

template <Layers Kind>
bool layered_video_start() {
    start_state("layered_video", video, video.second_pass);
    video.kind = Kind;
    for (int number = 0; number < most_layers; ++number) {
        Layer& l = layers[number];
        start_state("layer" + std::to_string(number), l, l.registers, l.address, l.dest_x, l.dest_y,
                    l.scroll_x, l.scroll_y, l.clut_bank, l.clut, l.line_scroll, l.lines_filled);
        if (number >= layer_count()) continue;
        if (!l.frame.start(number, frame_width, frame_height)) return false;
        // Numbers from 3 up keep these frames distinct from the visible ones, 0 to 2.
        if (Kind == Layers::two_two_pass &&
            !l.first_pass.start(most_layers + number, frame_width, frame_height)) {
            return false;
        }
    }
    return true;
}

void layered_video_update(Bitmap* bitmap, const Rectangle*) {
    std::array<u32, most_layers * 256> pens;
    for (size_t pen = 0; pen < pens.size(); ++pen) {
        // Pen 0x234 is entry 52 of a palette of 256 colours, but entry 564 of one with 768.
        pens[pen] = Machine->pens[pen % Machine->mdesc->total_colors];
    }

    // When shown, the lowest layer covers the whole bitmap, so it needs clearing only without it.
    if (!layers[0].has(FLAG_DISPLAY)) bitmap_fill(bitmap, pens[BlitFrame::blank]);
    for (int number = 0; number < layer_count(); ++number) {
        Layer& layer = layers[number];
        layer.fill_lines_before(frame_height);
        layer.lines_filled = 0;
        if (!layer.has(FLAG_DISPLAY)) continue;
        layer.frame.show(bitmap, {layer.line_scroll, layer.scroll_y, number > 0, pens});
    }
}

}  // namespace

void mdesc_set_layered_video(MachineDescription& md, Layers kind, int colors) {
    // In the order of Layers.
    constexpr bool (*starts[])() = {
        layered_video_start<Layers::one>, layered_video_start<Layers::two>,
        layered_video_start<Layers::two_two_pass>, layered_video_start<Layers::three>};
    md.video_flags = VIDEO_PIXEL_SHAPE_1_2 | (kind == Layers::two ? VIDEO_DRAW_AT_VBLANK_END : 0);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, frame_width, frame_height, {0, 639, 0, 239});
    mdesc_set_palette(md, colors);
    mdesc_set_video(md, starts[int(kind)], layered_video_update);
}

// The first register reads as ready, always.
u8 layer_read(int layer, u32 offset) {
    // The cursor is a temporary, so reading does not move the layer's address.
    return offset == 0 ? 0xfe : GfxCursor{layers[layer].address}.next();
}

void layer_write(int number, u32 offset, u16 data) {
    if (offset >= REGISTER_COUNT) return;
    Layer& layer = layers[number];
    layer.registers[offset] = data;
    switch (offset) {
    case FLAGS: layer.frame.set_flipped(!layer.has(FLAG_UPRIGHT)); break;
    case SCROLL_X_HIGH:
        // Must come before the new value is stored, or the lines already shown would take it as
        // well.
        if (scrolls_by_line()) layer.fill_lines_before(cpu_current_scanline());
        layer.scroll_x = -2 * (layer.word_ending_at(offset) & 0x1ff) - 156;
        break;
    case SCROLL_Y_HIGH:
        layer.scroll_y = layer.word_ending_at(offset);
        // A value of 5 gives 6 upright and 506 flipped, by the flip in force at this write.
        layer.scroll_y = (layer.frame.flipped() ? ~layer.scroll_y : layer.scroll_y + 1) & 0x1ff;
        break;
    // Here the low byte is the last: 0x12, 0x34 and then 0x56 make 0x123456.
    case ADDRESS_LOW:
        layer.address =
            low_byte(layer.registers[ADDRESS_HIGH]) << 16 | layer.word_ending_at(ADDRESS_MIDDLE);
        break;
    case DEST_X_HIGH: layer.dest_x = ~layer.word_ending_at(offset); break;
    case DEST_Y_HIGH:
        layer.dest_y = ~layer.word_ending_at(offset);
        blit(number);
        break;
    }
}

void layer_clut_write(int number, u32 entry, u8 data) {
    Layer& layer = layers[number];
    wrapped(wrapped(layer.clut, layer.clut_bank), entry) = data;
}

void layer_select_clut(int layer, u8 bank) { layers[layer].clut_bank = bank; }

void layers_set_pass(u8 data) { video.second_pass = data & 0xc0; }

}  // namespace vesk
