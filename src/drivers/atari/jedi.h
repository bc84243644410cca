// Return of the Jedi's board: the video start, by which tests know it.
#pragma once

namespace vesk {

bool video_start_jedi();

}  // namespace vesk
