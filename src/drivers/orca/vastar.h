// Vastar's video start, by which the board is known where its picture is looked for: its order
// register draws a frame only at three values, so that noise most often leaves it blank.
#pragma once

namespace vesk {

bool vastar_vstart();

}  // namespace vesk
