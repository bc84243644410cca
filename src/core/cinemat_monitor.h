// The Cinematronics vector monitor, as the CPU that drives it sees it. video/ draws the lines.
#pragma once

namespace vesk {

// The kinds of monitor. Only the first two have artwork.
inline constexpr int CINEMAT_BILEVEL = 0;
inline constexpr int CINEMAT_16_LEVELS = 1;
inline constexpr int CINEMAT_64_LEVELS = 2;
inline constexpr int CINEMAT_COLOR = 3;

// In pixels, with y counted upward.
void cinemat_draw_vector(int sx, int sy, int ex, int ey, int shade);

}  // namespace vesk
