// The accelerated way to the screen: an SDL renderer with one streaming texture.
#include "host/sdl/desktop.h"
#include "host/window.h"

namespace vesk {
namespace {

// Shared by all the functions below. The texture is made by the first upload and kept between
// frames, and waits_for_vblank mirrors what the renderer was last asked to do.
struct Output {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool waits_for_vblank = false;
} output;

// With no texture the size stays 0 by 0, which no real image matches, so the first upload creates
// one.
bool texture_suits(const HostImage& image) {
    u32 format = 0;
    int width = 0;
    int height = 0;
    if (output.texture) SDL_QueryTexture(output.texture, &format, nullptr, &width, &height);
    return format == sdl_pixel_format(image.format) && width == image.width &&
           height == image.height;
}

bool upload(const HostImage& image) {
    if (!texture_suits(image)) {
        // The pointer is overwritten at once, so a failed creation leaves null here and the next
        // frame tries again.
        if (output.texture) SDL_DestroyTexture(output.texture);
        output.texture = SDL_CreateTexture(output.renderer, sdl_pixel_format(image.format),
                                           SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
        if (!output.texture) return false;
    }
    return SDL_UpdateTexture(output.texture, nullptr, image.pixels, image.pitch) == 0;
}

}  // namespace

bool host_renderer_open() {
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    output.renderer = SDL_CreateRenderer(desktop_window(), -1, 0);
    return output.renderer != nullptr;
}

void host_renderer_close() {
    // With its texture; as the window, it is left alone on a display that went away.
    if (output.renderer && !display_lost()) SDL_DestroyRenderer(output.renderer);
    // Also puts waits_for_vblank back to false, in step with the next renderer, which is opened
    // without asking for vsync.
    output = {};
}

bool host_renderer_stretches() {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(output.renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED);
}

HostPixelFormat host_renderer_format() {
    return host_display_mode().depth <= 16 ? HOST_RGB565 : HOST_RGB888;
}

bool host_renderer_present(const HostImage& image, const HostRect& destination,
                           bool wait_for_vblank) {
    if (display_lost()) return true;  // nothing can be shown, and no other way would do better
    // Vsync is touched only when the wish changes, not on each frame.
    if (wait_for_vblank != output.waits_for_vblank) {
        SDL_RenderSetVSync(output.renderer, wait_for_vblank);
        output.waits_for_vblank = wait_for_vblank;
    }
    SDL_SetRenderDrawColor(output.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // Clears the whole target, which leaves black whatever the destination does not cover.
    SDL_RenderClear(output.renderer);

    const SDL_Rect place{destination.x, destination.y, destination.width, destination.height};
    // A failure returns before the present, so the half-made frame is not shown.
    if (!upload(image) || SDL_RenderCopy(output.renderer, output.texture, nullptr, &place) != 0) {
        return false;
    }
    SDL_RenderPresent(output.renderer);
    return true;
}

}  // namespace vesk
