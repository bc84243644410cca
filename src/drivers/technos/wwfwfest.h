// WWF WrestleFest's video start, by which the board is known where its picture is looked for:
// its priority register draws a frame only at three values, so that noise leaves it blank.
#pragma once

namespace vesk {

bool wwfwfest_video_start();

}  // namespace vesk
