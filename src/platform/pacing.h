// Keeps a game to its frame rate: waits when the host is ahead, and skips frames when it is behind.
// Frames are counted in cycles of twelve, of which skip level n leaves out n.
#pragma once

#include <string>

namespace vesk {

// From the run's options.
void pacing_start(double frame_rate);

// Prints the average frame rate.
void pacing_stop();

// Each frame is begun and ended. In between, one that is not skipped waits for its time and is
// then shown.
void pacing_begin_frame();
void pacing_wait_for_frame();
void pacing_frame_shown(int frames_since_reset);
void pacing_end_frame();

// How many of the game's frames the one being shown stands for.
int pacing_frame_weight();

void pacing_set_paused(bool paused);

// The levels form a ring, with automatic skipping between the last and the first.
void pacing_raise_frameskip();
void pacing_lower_frameskip();
void pacing_toggle_throttle();

bool pacing_throttled();
int pacing_speed_percent();

// Skip level, speed and frame rate, as the user can have them shown.
std::string pacing_status_text();

}  // namespace vesk
