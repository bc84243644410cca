// Game Plan's two-6502 board: the video start, by which tests know it.
#pragma once

namespace vesk {

bool gameplan_video_start();

}  // namespace vesk
