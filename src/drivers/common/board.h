// A machine constructor's lines, and a board's own state.
#pragma once

#include <string>

#include "core/machine_description.h"
#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {

// --- One line each for the screen, the colours and the video ------------------------------------

inline void mdesc_set_timing(MachineDescription& md, float frame_rate, int vblank_microseconds) {
    md.frame_rate = frame_rate;
    md.vblank_duration = vblank_microseconds;
}

// The visible area is {left, right, top, bottom}, all inclusive.
inline void mdesc_set_screen(MachineDescription& md, int width, int height, Rectangle visible) {
    md.screen_width = width;
    md.screen_height = height;
    md.initial_visible_area = visible;
}

inline void mdesc_set_palette(MachineDescription& md, int total_colors, int color_table_len = 0,
                              decltype(MachineDescription::palette_init_fn) init = nullptr) {
    md.total_colors = total_colors;
    md.color_table_len = color_table_len;
    md.palette_init_fn = init;
}

inline void mdesc_set_video(MachineDescription& md, bool (*start)(),
                            void (*update)(Bitmap* bitmap, const Rectangle* clip)) {
    md.video_start_fn = start;
    md.video_update_fn = update;
}

// --- State --------------------------------------------------------------------------------------

// A file keeps its latches and counters in one struct, and starts it once in each run, from the
// machine's `machine_start_fn` or its video start:
//
//     start_state("example_video", video, video.scroll, video.flipped);
//
// That gives the whole struct its initial values and puts the listed fields (numbers, flags, or
// arrays of them) into save states. A loaded file can hold any value, so a field is masked where
// it serves as an index. Pointers that a map publishes are set before this and stay outside.
//
// Saved without being asked: RAM in the maps, bank selections, colours and the screen's flip.
// Not saved: further pages of banked RAM, and what a tilemap was told. Scrolls are therefore best
// set from the state in the video update.
template <typename State, typename... Fields>
void start_state(std::string_view module, State& state, Fields&... saved) {
    state = {};
    [[maybe_unused]] int number = 0;
    (state_save_add(module, 0, std::to_string(number++), saved), ...);
}

// --- Timers -------------------------------------------------------------------------------------

// A timer of the board's own, made once in a run at machine or video start, and armed at reset
// (`timer_arm`). Where it stands goes into saved states as `name` of `module`:
//
//     void example_start() {
//         start_state("example", board, board.tempo);
//         board.tempo_timer = board_timer("example", "tempo", tempo_cb);  // after start_state
//     }
//     void example_reset() { timer_arm(board.tempo_timer, cpu_time_until_scanline(64), 64); }
//
// Null when the pool of timers is spent, which every timer function takes as a timer never armed.
inline Timer* board_timer(std::string_view module, std::string_view name, TimerCallback callback) {
    Timer* const timer = timer_new(callback);
    timer_save_schedule(timer, module, name);
    return timer;
}

}  // namespace vesk
