// The elements of NMK's Z80 boards for Jaleco: four bits a pixel packed in nibbles, the left pixel
// in the high nibble; a 16 x 16 element is a left and then a right column of 8 x 16.
#pragma once

#include "drivers/common/layouts.h"

namespace vesk {

inline constexpr GraphicsLayout nmk_packed8_layout = nibble_layout(8, 8, LeftNibble::high);

inline constexpr GraphicsLayout nmk_packed16_layout{.width = 16,
                                                    .height = 16,
                                                    .total = WHOLE_REGION,
                                                    .planes = 4,
                                                    .plane_offset = {0, 1, 2, 3},
                                                    .x_offset = steps(0, 8, 4).repeated(2, 512),
                                                    .y_offset = steps(0, 16, 32),
                                                    .element_increment = 1024};

}  // namespace vesk
