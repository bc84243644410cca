// The frame as drivers and the user interface see it. The run loop defines these.
#pragma once

namespace vesk {

// Draws the lines not yet drawn in this frame, down to `scanline`. A driver calls it before it
// changes a video register in mid-frame.
void screen_update_partial(int scanline);

// Draws the rest of the frame and the artwork over it.
void screen_finish_frame();

// Starts the next frame at the top.
void screen_reset_partial_updates();

// How many bands the current frame has been drawn in.
int screen_partial_update_count();

// Has the next frame start from a black screen.
void screen_request_full_refresh();

// Hands the finished picture to the platform, which also paces the run and polls the inputs.
void present_frame();

// Sound, picture and user interface of one frame. False when the user asked to quit.
[[nodiscard]] bool screen_frame_update();

void screen_set_visible_area(int min_x, int max_x, int min_y, int max_y);

}  // namespace vesk
