// The Shanghai III board's video start, by which the drivers' sweep knows the board: its blitter
// passes over every command whose sizes or zooms are out of range, as all of a list of noise are.
#pragma once

namespace vesk {

bool shangha3_video_start();

}  // namespace vesk
