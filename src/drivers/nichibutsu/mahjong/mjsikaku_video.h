// The video of the boards without a palette, whose frame buffer holds the colours themselves.
#pragma once

#include "drivers/nichibutsu/mahjong/blitter.h"

namespace vesk {

// A colour of more than eight bits takes a look-up table of two bytes a pen, or two blits.
enum class ColorMode {
    table_12bit,
    two_pass_12bit,
    table_16bit,
    plain_8bit,
    two_pass_16bit,
    quiz,
};

void mdesc_set_mjsikaku_video(MachineDescription& md, ColorMode mode);

// The registers of `blitter_w`, but for a different rule for the row on a flipped screen.
void mjsikaku_blitter_w(u32 offset, u8 data);

void mjsikaku_mode_w(u32, u8 data);
void mjsikaku_inverted_mode_w(u32, u8 data);  // its bit for the second pass the other way round
void mjsikaku_mode2_w(u32, u8 data);

// The 16 first bytes of the pens' entries, then the 16 second ones where there are any.
void mjsikaku_clut_w(u32 offset, u8 data);

}  // namespace vesk
