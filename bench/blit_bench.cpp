// The converting copy to the host, in target pixels a second.
#include <benchmark/benchmark.h>

#include "platform/blit.h"

namespace vesk {
namespace {

// Times blit_run doubling a 320 by 240 image of 16-bit pens, with the buffers and the request
// built once before the timed loop. The target depth fixes the row length, the buffer size and the
// pixel layout together, so a capture chooses only a depth and an effect.
void blit_doubled(benchmark::State& state, int target_depth, EffectId effect) {
    constexpr int width = 320;
    constexpr int height = 240;
    std::vector<u16> source(width * height);
    for (size_t i = 0; i < source.size(); ++i) source[i] = u16(i * 37 % 4096);
    const std::vector<u32> lookup(PEN_LOOKUP_SIZE, 0x1234);
    // Bytes in one doubled row of 640 pixels: 1280 at depth 16, 2560 at depth 32.
    const int pitch = 2 * width * target_depth / 8;
    std::vector<u8> target(pitch * 2 * height);

    const BlitRequest request{.target = target.data(),
                              .target_pitch = pitch,
                              .target_depth = target_depth,
                              .target_layout = target_depth == 16 ? HOST_RGB565 : HOST_RGB888,
                              .scale = {2, 2},
                              .effect = effect,
                              .source = reinterpret_cast<const u8*>(source.data()),
                              .source_pitch = 2 * width,
                              .lookup = lookup.data(),
                              .width = width,
                              .height = height};
    for (auto _ : state) {
        blit_run(request, true);
        // Nothing here reads the target, so this makes the compiler assume its bytes are used.
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = {4.0 * width * height,
                                benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK_CAPTURE(blit_doubled, plain_16, 16, EffectId::none);
BENCHMARK_CAPTURE(blit_doubled, plain_32, 32, EffectId::none);
BENCHMARK_CAPTURE(blit_doubled, scan75_32, 32, EffectId::scan75);
BENCHMARK_CAPTURE(blit_doubled, rgb16_32, 32, EffectId::rgb16);

}  // namespace
}  // namespace vesk
