// Dynax's blitter boards, as their tests see them.
#pragma once

namespace vesk {

// Sports Match's pixel maps, which only its blitter fills from a command stream in ROM.
bool sprtmtch_video_open();

// Don Den Lover's and Rong Rong's video, of which nothing is known: it draws nothing.
bool ddenlovr_video_open();

}  // namespace vesk
