// The game's picture in host pixels. It is kept from frame to frame, so that only the blocks that
// changed need converting, and is always as large as what is drawn into it.
#pragma once

#include <vector>

#include "platform/blit.h"
#include "platform/window_sizing.h"

namespace vesk {

struct Bitmap;

// One frame on its way to the window.
struct Frame {
    const Bitmap* bitmap = nullptr;
    const DirtyMap* dirty_map = nullptr;  // null when all of it may have changed
};

class Picture {
public:
    // At the largest whole scale that fits the room, and with scanlines if they are on. The images
    // last until the next call.
    HostImage draw_to_fit(const Frame& frame, const PictureShape& shape, const HostRect& room,
                          const HostPixelFormat& format);

    // At the effect's least scale, inside a black line that keeps the edges clean when stretched.
    HostImage draw_framed(const Frame& frame, const PictureShape& shape,
                          const HostPixelFormat& format);

private:
    struct Layout {
        Rectangle area;
        HostPixelFormat format;
        Scale scale;
        int blank_rows = 0;
        int border = 0;
        EffectId effect = EffectId::none;

        bool operator==(const Layout&) const = default;
    };

    HostImage draw(const Frame& frame, Layout layout);

    Layout layout_;
    std::vector<u8> pixels_;

    // The bitmap's pixels that `pixels_` shows, so that only what changed is converted again.
    Rectangle shown_area_;
    int shown_depth_ = 0;
    std::vector<u8> shown_;
};

}  // namespace vesk
