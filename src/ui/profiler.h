// The profiler's display of where the host's time goes.
#pragma once

namespace vesk {

struct Bitmap;

void profiler_start();
void profiler_stop();
void profiler_show(Bitmap* bitmap);

}  // namespace vesk
