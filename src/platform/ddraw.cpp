/*
 * Keeps one `output` record for the whole program, which says whether the host's renderer is open
 * and how pictures reach it. Opening starts the renderer, settles the display mode and then stores
 * the pixel format and aspect found there. Each draw turns a frame into a host image in that
 * format and presents it. If opening, setting the mode or presenting fails, `output` goes back to
 * its defaults, and draws return false until `ddraw_open` succeeds.
 */
#include "platform/ddraw.h"

#include <cstdio>

#include "core/run_options.h"
#include "host/process.h"
#include "platform/pacing.h"

namespace vesk {
namespace {

struct Output {
    bool running = false;
    bool full_screen = false;
    bool stretches = false;
    HostPixelFormat format;
    double mode_pixel_aspect = 1;
} output;

void report(const char* message) {
    std::fprintf(stderr, "%s: %s\n", message, host_error().c_str());
}

// Without `switchres` the size must be the current one, and without `switchbpp` the depth must.
// With only `switchres` on and a current depth of 32, the asked size goes with depth 32.
HostDisplayMode required_mode() {
    const Resolution& asked = run_options.resolution;
    HostDisplayMode required{asked.width, asked.height, asked.depth, run_options.refresh};
    const HostDisplayMode current = host_display_mode();
    if (!run_options.switchres) {
        required.width = current.width;
        required.height = current.height;
    }
    if (!run_options.switchbpp) required.depth = current.depth;
    return required;
}

// The first of equals wins. All zero when no mode will do.
HostDisplayMode best_mode(const PictureShape& shape) {
    const HostDisplayMode required = required_mode();
    HostDisplayMode best;
    double best_score = 0;
    for (HostDisplayMode mode : host_display_modes()) {
        // `mode` is a copy, so it can be changed here. With no rate asked for, modes that differ
        // only in their rate become equal, and the log calls the rate "default".
        if (!run_options.matchrefresh && !run_options.refresh) mode.refresh = 0;
        const double score = mode_score(mode, shape, output.stretches, required);
        if (score > best_score) {
            best = mode;
            best_score = score;
        }
    }
    return best;
}

bool ddraw_choose_mode(const PictureShape& shape) {
    if (!output.full_screen || (!run_options.switchres && !run_options.switchbpp)) return true;

    const HostDisplayMode mode = best_mode(shape);
    if (run_options.verbose) {
        const std::string rate = mode.refresh ? std::to_string(mode.refresh) : "default";
        std::fprintf(stderr, "Best mode = %dx%dx%d @ %s Hz\n", mode.width, mode.height, mode.depth,
                     rate.c_str());
    }
    // A width of 0 means that no mode scored above 0; the current mode is then kept, and that
    // counts as success.
    if (mode.width == 0 || host_set_display_mode(mode)) return true;
    report("Error setting mode");
    return false;
}

void ddraw_set_brightness_ramp(double brightness) {
    std::array<u16, 256> ramp;
    for (size_t level = 0; level < ramp.size(); ++level) {
        // The cut at 1 keeps the product within 16 bits. With a brightness of 2, level 128 gives
        // 256 / 255, which is cut to 1 and stored as 0xffff.
        ramp[level] = u16(std::min(brightness * (1.0 / 255) * level, 1.0) * 0xffff);
    }
    if (!host_set_gamma_ramp(ramp)) report("Error setting gamma ramp");
}

void report_surface(const char* name, int width, int height) {
    const HostPixelFormat& format = output.format;
    std::fprintf(stderr, "%s surface created: %dx%dx%d (R=%08x G=%08x B=%08x)\n", name, width,
                 height, format.depth, format.red_mask, format.green_mask, format.blue_mask);
}

bool start_renderer() {
    output.running = host_renderer_open();
    if (!output.running) {
        report("Error creating DirectDraw");
        output = {};
    }
    return output.running;
}

// A game that is already falling behind cannot afford to wait for the monitor.
bool waits_for_vblank() {
    // Triple buffering in full screen waits whatever the speed.
    if (output.full_screen && run_options.triplebuffer) return true;
    return output.stretches && (run_options.waitvsync || run_options.syncrefresh) &&
           pacing_throttled() && pacing_speed_percent() > 95;
}

}  // namespace

void ddraw_open(const PictureShape& shape, bool full_screen) {
    if (!start_renderer()) return;
    output.full_screen = full_screen;
    output.stretches = run_options.hwstretch && host_renderer_stretches();
    if (output.stretches && run_options.verbose) {
        std::fputs("Hardware stretching supported\n", stderr);
    }
    // `stretches` must be set before this, since `best_mode` scores with it. The size, aspect and
    // format are read afterwards, because they belong to the mode now in force.
    if (!ddraw_choose_mode(shape)) return ddraw_close();

    const HostDisplayMode mode = host_display_mode();
    output.mode_pixel_aspect = float(mode.width) / float(mode.height) / run_options.screen_aspect;
    output.format = host_renderer_format();
    if (full_screen && run_options.full_screen_brightness != 0) {
        ddraw_set_brightness_ramp(run_options.full_screen_brightness);
    }

    if (run_options.verbose) report_surface("Primary", mode.width, mode.height);
    if (run_options.verbose && output.stretches) {
        report_surface("Blit", shape.width * shape.effect->minimum.x + PICTURE_MARGIN,
                       shape.height * shape.effect->minimum.y + PICTURE_MARGIN);
    }
}

void ddraw_close() {
    if (output.running) host_renderer_close();
    output = {};
}

void ddraw_recreate_surfaces() {
    if (!output.running) return;
    if (run_options.verbose) std::fputs("Recreating surfaces\n", stderr);
    // `output` is not cleared between the two calls, so the format and stretching found by
    // `ddraw_open` stay in use. If the renderer does not open again, `start_renderer` resets them.
    host_renderer_close();
    start_renderer();
}

bool ddraw_stretches() { return output.stretches; }

double ddraw_mode_pixel_aspect() { return output.mode_pixel_aspect; }

bool ddraw_draw(Picture& picture, const Frame& frame, const PictureShape& shape,
                const HostRect& place) {
    if (!output.running) return false;

    const HostImage image = output.stretches
                                ? picture.draw_framed(frame, shape, output.format)
                                : picture.draw_to_fit(frame, shape, place, output.format);
    // When stretching, the image is scaled to fill `place`; otherwise it keeps its own size and is
    // centred.
    const HostRect destination =
        output.stretches ? place : centered_in(place, image.width, image.height);
    if (host_renderer_present(image, destination, waits_for_vblank())) return true;

    // The plain copy cannot share the window with a renderer.
    report("Unable to blt blit_surface");
    ddraw_close();
    return false;
}

}  // namespace vesk
