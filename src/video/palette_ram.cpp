/*
 * Turns writes to palette RAM into colours. A handler stores the data first, takes the guns out of
 * the stored value and passes them to palette_set_color, so RAM and palette change together. Word
 * handlers go through paletteram16_merge, and the formats with finer steps through set_fine_color.
 * The RAM pointers are shared by the handlers and must be set before the first access.
 */
#include "video/palette_ram.h"

#include "base/bits.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "video/resistor_weights.h"

namespace vesk {

u8* paletteram = nullptr;
u8* paletteram_2 = nullptr;
u16* paletteram16 = nullptr;
u16* paletteram16_2 = nullptr;
u32* paletteram32 = nullptr;

namespace {

// Five bits a gun would lose these colours' finer steps.
void set_fine_color(u32 color, Rgb rgb) {
    // The colour is set whether or not the flag is there; a missing flag only brings up the
    // message.
    palette_set_color(color, rgb);
    if (!(Machine->mdesc->video_flags & VIDEO_NEEDS_6BITS_PER_GUN)) {
        ui_popup_message("driver should use VIDEO_NEEDS_6BITS_PER_GUN flag");
    }
}

// `guns` holds four bits each of red, green and blue, with blue lowest.
Rgb with_intensity(u32 guns, u32 intensity) {
    // The scale runs from 3 to 17, so a full gun at full intensity is 15 * 17 = 255. Intensity 0
    // gives black. Bits of `guns` above the twelfth are ignored.
    const u32 scale = intensity == 0 ? 0 : intensity + 2;
    return {u8(scale * bits(guns, 8, 4)), u8(scale * bits(guns, 4, 4)),
            u8(scale * bits(guns, 0, 4))};
}

}  // namespace

u8 paletteram_r(u32 offset) { return paletteram[offset]; }
u8 paletteram_2_r(u32 offset) { return paletteram_2[offset]; }
u16 paletteram16_r(u32 offset, u16) { return paletteram16[offset]; }
u16 paletteram16_2_r(u32 offset, u16) { return paletteram16_2[offset]; }
u32 paletteram32_r(u32 offset, u32) { return paletteram32[offset]; }

void paletteram_RRRGGGBB_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_color(offset, three_bit_gun(data >> 5), three_bit_gun(data >> 2),
                      two_bit_gun(data));
}

void paletteram_BBBGGGRR_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_color(offset, expand_gun(data, 2), three_bit_gun(data >> 2),
                      three_bit_gun(data >> 5));
}

void paletteram_BBGGGRRR_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_color(offset, color_from_BBGGGRRR(data));
}

void paletteram_IIBBGGRR_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    const auto gun = [data](unsigned low) {
        // A gun at 0 stays off whatever the intensity. Data 0xC1 has intensity 3 and red 1, so red
        // is 7, widened to 0x77, and the other guns are 0.
        const u32 level = bits(data, low, 2);
        return expand_gun(level == 0 ? 0 : level << 2 | bits(data, 6, 2), 4);
    };
    palette_set_color(offset, gun(0), gun(2), gun(4));
}

void paletteram_BBGGRRII_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    const auto gun = [data](unsigned low) {
        // Here the intensity counts even for a gun at 0: data 0x03 gives a grey of 0x33.
        return expand_gun(bits(data, low, 2) << 2 | bits(data, 0, 2), 4);
    };
    palette_set_color(offset, gun(2), gun(4), gun(6));
}

// A write may cover only part of the word, so callers must take the colour from the result and not
// from `data`.
u16 paletteram16_merge(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    return paletteram16[offset];
}

void paletteram16_RRRRGGGGBBBBRGBx_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = paletteram16_merge(offset, data, mem_mask);
    // The nibble holds a gun's upper four bits. Word 0x8008 gives red 8 << 1 | 1 = 17, which
    // widens to 0x8C.
    const auto gun = [word](unsigned nibble, unsigned lowest) {
        return expand_gun(bits(word, nibble, 4) << 1 | bit(word, lowest), 5);
    };
    palette_set_color(offset, gun(12, 3), gun(8, 2), gun(4, 1));
}

void paletteram16_xRGBRRRRGGGGBBBB_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = paletteram16_merge(offset, data, mem_mask);
    const auto gun = [word](unsigned nibble, unsigned lowest) {
        return expand_gun(bits(word, nibble, 4) << 1 | bit(word, lowest), 5);
    };
    palette_set_color(offset, gun(8, 14), gun(4, 13), gun(0, 12));
}

void paletteram16_IIIIRRRRGGGGBBBB_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = paletteram16_merge(offset, data, mem_mask);
    // The intensity in the top nibble needs no masking, as with_intensity reads only the twelve
    // bits below it.
    set_fine_color(offset, with_intensity(word, bits(word, 12, 4)));
}

void palette_set_RRRRGGGGBBBBIIII(u32 color, u16 word) {
    set_fine_color(color, with_intensity(word >> 4, bits(word, 0, 4)));
}

void paletteram16_RRRRGGGGBBBBIIII_w(u32 offset, u16 data, u16 mem_mask) {
    palette_set_RRRRGGGGBBBBIIII(offset, paletteram16_merge(offset, data, mem_mask));
}

// The even word holds red in its low byte, the odd word green and blue. Offsets 6 and 7 both set
// colour 3, and each write reads both words again, so the order of the two does not matter to the
// final colour.
void paletteram16_xrgb_pair_w(u32 offset, u16 data, u16 mem_mask) {
    paletteram16_merge(offset, data, mem_mask);
    const u16 red = paletteram16[offset & ~1u];
    const u16 green_blue = paletteram16[offset | 1];
    set_fine_color(offset / 2, {low_byte(red), high_byte(green_blue), low_byte(green_blue)});
}

}  // namespace vesk
