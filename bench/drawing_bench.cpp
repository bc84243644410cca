// Drawing onto a 16-bit screen, in pixels a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/noise.h"
#include "support/test_machine.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// Times sprites, scrolled and rotated layers, and the decoding of sprite graphics. The sprite
// benchmarks share one generated ROM and its layout, while the layer benchmarks share a scene of a
// screen and a larger bitmap. Setup stays outside the timed loops, and each benchmark ends by
// giving report_pixels the pixels covered by one iteration, transparent ones included.
constexpr int screen_width = 320;
constexpr int screen_height = 240;
constexpr int sprite_size = 16;
constexpr u32 sprite_count = 1024;
constexpr u32 color_codes = 16;

void report_pixels(benchmark::State& state, double per_iteration) {
    state.counters["pixels"] = {per_iteration, benchmark::Counter::kIsIterationInvariantRate};
}

GraphicsLayout sprite_layout(bool raw) {
    // Four bits a pixel make a row 64 bits, or 8 bytes, and a whole sprite 128 bytes, which is the
    // size sprite_rom allows for each.
    constexpr u32 row_bits = sprite_size * 4;
    GraphicsLayout layout{sprite_size, sprite_size, sprite_count, 4, {0, 1, 2, 3}};
    for (u32 i = 0; i < sprite_size; ++i) {
        layout.x_offset[i] = i * 4;
        layout.y_offset[i] = i * row_bits;
    }
    layout.element_increment = sprite_size * row_bits;
    if (raw) {
        layout.plane_offset[0] = GFX_RAW_LAYOUT;
        // A raw layout keeps the distance between rows here, in place of the offset of row 0.
        layout.y_offset[0] = row_bits;
    }
    return layout;
}

// About a third of the pixels are transparent, in no pattern.
std::vector<u8> sprite_rom() {
    Noise noise;
    const auto pixel = [&] { return noise.below(3) ? noise.below(16) : 0; };
    std::vector<u8> rom(sprite_count * sprite_size * sprite_size / 2);
    for (u8& byte : rom) byte = u8(pixel() << 4 | pixel());
    return rom;
}

struct SpriteKind {
    bool packed = false;
    bool priority = false;
    int zoom = 1;
};

void sprites(benchmark::State& state, SpriteKind kind) {
    TestMachine machine;
    std::vector<u32> pens(color_codes * 16, 1);
    Machine->colortable_pens = pens;
    const std::vector<u8> rom = sprite_rom();
    const GfxPtr gfx = gfx_element_create(rom, sprite_layout(kind.packed));
    gfx_set_colors(*gfx, 0, color_codes);
    const BitmapPtr screen = bitmap_create(screen_width, screen_height);
    const BitmapPtr priority = bitmap_create_depth(screen_width, screen_height, 8);
    // A global that borrows the local bitmap, so it has to be cleared before this function returns
    // and frees it.
    priority_map = kind.priority ? priority.get() : nullptr;

    const Rectangle clip = screen->bounds();
    const int size = sprite_size * kind.zoom;
    const int scale = SCALE_ONE * kind.zoom;
    Noise noise;
    for (auto _ : state) {
        const u32 word = noise.next();
        // The low sixteen bits split into ten for 1024 sprites, four for 16 color codes and one
        // for each flip. Code and color are passed with the higher bits still on them. Positions
        // stop short of the edges, at most 303 across for a 16-pixel sprite, so the clip never
        // cuts one.
        pdrawgfxzoom_mask(screen.get(), gfx.get(), word, word >> 10, word & 0x4000, word & 0x8000,
                          int(noise.below(screen_width - size)),
                          int(noise.below(screen_height - size)), &clip, DRAW_PEN, 0, scale, scale,
                          0);
    }
    priority_map = nullptr;
    report_pixels(state, size * size);
}

// A layer of 512 x 512 pixels, of which about a third are pen 0.
struct LayerScene {
    LayerScene() {
        Noise noise;
        for (int y = 0; y < layer->height; ++y) {
            for (int x = 0; x < layer->width; ++x) layer->put_pixel(x, y, noise.below(3));
        }
    }

    // Declared first, so that it exists before the bitmaps are created and is destroyed after
    // them.
    TestMachine machine;
    BitmapPtr screen = bitmap_create(screen_width, screen_height);
    BitmapPtr layer = bitmap_create(512, 512);
};

void scrolled_copy(benchmark::State& state, DrawMode mode) {
    LayerScene scene;
    int scroll = 0;
    for (auto _ : state) {
        // One value serves as both scrolls, so the layer moves diagonally and the alignment of
        // source to screen changes with every copy.
        scroll += 7;
        copybitmap_scroll(scene.screen.get(), scene.layer.get(), {&scroll, 1}, {&scroll, 1},
                          nullptr, mode);
    }
    report_pixels(state, screen_width * screen_height);
}

// Turned by 30 degrees. The whole screen stays inside the layer.
void rotate_and_zoom(benchmark::State& state, DrawMode mode, bool wraparound) {
    // An approximation: 0.875 for a cosine of about 0.866.
    constexpr int cosine = SCALE_ONE * 7 / 8;
    constexpr int sine = SCALE_ONE / 2;
    LayerScene scene;
    for (auto _ : state) {
        // The corners of the screen land between about 30 and 429 across the layer and between 0
        // and 369 down it. Wrapping therefore changes no pixel, and the wrapped runs show only
        // what the handling of it costs.
        copyrozbitmap(scene.screen.get(), scene.layer.get(), 150 * SCALE_ONE, 0, cosine, sine,
                      -sine, cosine, wraparound, nullptr, mode);
    }
    report_pixels(state, screen_width * screen_height);
}

void decode_sprites(benchmark::State& state) {
    TestMachine machine;
    const std::vector<u8> rom = sprite_rom();
    const GraphicsLayout layout = sprite_layout(false);
    // The decoded set is a temporary, so the time to release it counts as well.
    for (auto _ : state) benchmark::DoNotOptimize(gfx_element_create(rom, layout));
    report_pixels(state, sprite_count * sprite_size * sprite_size);
}

BENCHMARK_CAPTURE(sprites, transparent, SpriteKind{});
BENCHMARK_CAPTURE(sprites, packed, SpriteKind{.packed = true});
BENCHMARK_CAPTURE(sprites, priority, SpriteKind{.priority = true});
BENCHMARK_CAPTURE(sprites, zoomed, SpriteKind{.zoom = 2});
BENCHMARK_CAPTURE(scrolled_copy, opaque, DRAW_OPAQUE);
BENCHMARK_CAPTURE(scrolled_copy, transparent, DRAW_PEN);
BENCHMARK_CAPTURE(rotate_and_zoom, opaque, DRAW_OPAQUE, false);
BENCHMARK_CAPTURE(rotate_and_zoom, wrapped, DRAW_OPAQUE, true);
BENCHMARK_CAPTURE(rotate_and_zoom, transparent, DRAW_PEN, true);
BENCHMARK(decode_sprites);

}  // namespace
}  // namespace vesk
