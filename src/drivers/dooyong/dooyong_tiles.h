// Dooyong's 16 x 16 elements of four bits a pixel packed in nibbles: a left and a right column of
// 8 x 16, one after the other.
#pragma once

#include "drivers/common/layouts.h"

namespace vesk {

inline constexpr GraphicsLayout dooyong_packed16_layout{.width = 16,
                                                        .height = 16,
                                                        .total = WHOLE_REGION,
                                                        .planes = 4,
                                                        .plane_offset = {0, 1, 2, 3},
                                                        .x_offset = steps(0, 8, 4).repeated(2, 512),
                                                        .y_offset = steps(0, 16, 32),
                                                        .element_increment = 1024};

}  // namespace vesk
