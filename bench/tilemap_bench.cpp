// Tilemaps on a 16-bit screen of 320 x 240, in pixels a second.
#include <benchmark/benchmark.h>

#include "base/noise.h"
#include "support/screen_machine.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Each benchmark gives time_layer a layer type and a way to draw, and time_layer opens a screen,
// fills the tiles with noise, and scrolls and draws a 64 x 64 map once per iteration. The tilemap
// calls get_tile for its tiles, which finds the pixels in the shared tile_pixels.
constexpr int width = 320;
constexpr int height = 240;

std::array<u8, 256 * 64> tile_pixels;

void get_tile(u32 index) {
    // As 7 is odd, 256 indexes in a row use all 256 tiles. Index 37 gives 259 % 256 = 3, so its
    // pixels start at 192, and its pen base is 5 * 16 = 80.
    tile_info.pixels = std::span(tile_pixels).subspan(index * 7 % 256 * 64);
    tile_info.pen_base = index % 16 * 16;
}

template <typename Draw>
void time_layer(benchmark::State& state, u32 type, Draw draw) {
    ScreenMachine machine(width, height, 16);
    machine.open_screen();
    Noise noise;
    for (u8& pixel : tile_pixels) pixel = u8(noise.below(16));
    Tilemap* layer = tilemap_new(get_tile, tilemap_map_rows, type, 8, 8, 64, 64);
    tilemap_set_clear_pen(layer, 0);

    int frame = 0;
    for (auto _ : state) {
        // The layer is 512 pixels each way, so both scrolls wrap without a jump when frame returns
        // to 0: 3 * 512 is three full widths.
        tilemap_set_row_xscroll(layer, 0, 3 * frame);
        tilemap_set_col_yscroll(layer, 0, frame);
        draw(layer, frame = (frame + 1) % 512);
    }
    state.counters["pixels"] = {double(state.iterations()) * width * height,
                                benchmark::Counter::kIsRate};
}

void render(Tilemap* layer, u32 priority) {
    tilemap_render(Machine->screen_bitmap, &Machine->visible_area, layer, 0, priority);
}

void tilemap_opaque_scrolled(benchmark::State& state) {
    time_layer(state, TILEMAP_TYPE_OPAQUE, [](Tilemap* layer, int) { render(layer, 0); });
}
BENCHMARK(tilemap_opaque_scrolled);

void tilemap_transparent_with_priority(benchmark::State& state) {
    time_layer(state, TILEMAP_TYPE_PEN, [](Tilemap* layer, int) { render(layer, 1); });
}
BENCHMARK(tilemap_transparent_with_priority);

void tilemap_all_dirty(benchmark::State& state) {
    // Marking everything dirty makes each frame fetch its tiles again.
    time_layer(state, TILEMAP_TYPE_PEN, [](Tilemap* layer, int) {
        tilemap_dirty_all(layer);
        render(layer, 0);
    });
}
BENCHMARK(tilemap_all_dirty);

void tilemap_rotate_and_zoom(benchmark::State& state) {
    time_layer(state, TILEMAP_TYPE_OPAQUE, [](Tilemap* layer, int frame) {
        tilemap_render_roz(Machine->screen_bitmap, nullptr, layer, u32(frame) << 16, 0, 0xe000,
                           0x6000, -0x6000, 0xe000, true);
    });
}
BENCHMARK(tilemap_rotate_and_zoom);

}  // namespace
}  // namespace vesk
