// The profiler's display of where the host's time goes.
#pragma once

namespace vesk {

struct Bitmap;

// clang-format off
enum ProfilerCategory : int {
    PROFILER_END = -1,
    PROFILER_CPU1,  // plus the CPU's number
    PROFILER_MEMORY_READ = 8, PROFILER_MEMORY_WRITE,
    PROFILER_VIDEO, PROFILER_DRAWGFX, PROFILER_COPYBITMAP,
    PROFILER_TILEMAP_DRAW, PROFILER_TILEMAP_ROZ, PROFILER_TILEMAP_UPDATE, PROFILER_BLIT,
    PROFILER_SOUND, PROFILER_MIXER, PROFILER_CALLBACK, PROFILER_HISCORE, PROFILER_INPUT,
    PROFILER_EXTRA, PROFILER_USER1, PROFILER_USER2, PROFILER_USER3, PROFILER_USER4,
    PROFILER_PROFILER, PROFILER_IDLE,  // these two are no part of the emulation's work
    PROFILER_CATEGORY_COUNT,
};
// clang-format on

// Opens a mark or, with PROFILER_END, closes the innermost. Time is charged to the innermost open
// one. Marks are for a developer to place while measuring; without any the display stays empty.
void profiler_mark(ProfilerCategory category);

void profiler_start();
void profiler_stop();
void profiler_show(Bitmap* bitmap);

}  // namespace vesk
