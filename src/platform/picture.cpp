/*
 * Draws a frame into a buffer of host pixels that outlives the call. The two public methods differ
 * in the layout they choose, and `draw` does the work for both. It compares layout, source area,
 * depth and pen colours with those of the last call, and tells `blit_run` to redraw everything if
 * one of them differs. Otherwise the kept copy of the bitmap's pixels shows what has changed.
 */
#include "platform/picture.h"

#include "platform/pens.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

const u8* pixel_address(const Bitmap& bitmap, int x, int y) {
    return with_pixel_type(bitmap.depth, [&](auto pixel) {
        return reinterpret_cast<const u8*>(bitmap.row<decltype(pixel)>(y) + x);
    });
}

}  // namespace

HostImage Picture::draw_to_fit(const Frame& frame, const PictureShape& shape, const HostRect& room,
                               const HostPixelFormat& format) {
    Scale scale = integer_scale_factors(shape, room.width, room.height);
    const int blank_rows = shape.scanlines && scale.y > 1 ? 1 : 0;
    // The blank row is taken out of the scale, so the height stays the same: a scale of 3 becomes
    // two drawn rows and one blank. The effect is then chosen for the reduced scale.
    scale.y -= blank_rows;
    return draw(frame, {.area = shape.visible,
                        .format = format,
                        .scale = scale,
                        .blank_rows = blank_rows,
                        .effect = effect_for_scales(*shape.effect, scale)});
}

HostImage Picture::draw_framed(const Frame& frame, const PictureShape& shape,
                               const HostPixelFormat& format) {
    return draw(frame, {.area = shape.visible,
                        .format = format,
                        .scale = shape.effect->minimum,
                        .border = 1,
                        .effect = shape.effect->id});
}

HostImage Picture::draw(const Frame& frame, Layout layout) {
    constexpr int row_alignment = 16;
    const int pixel_size = layout.format.depth / 8;
    const int width = layout.area.width() * layout.scale.x + 2 * layout.border;
    const int height =
        layout.area.height() * (layout.scale.y + layout.blank_rows) + 2 * layout.border;
    // Rounded up to whole 16 bytes: 322 pixels of 2 bytes take 644, so the pitch is 656.
    const int pitch = (width * pixel_size + row_alignment - 1) / row_alignment * row_alignment;

    const bool new_layout = layout != layout_ || pixels_.empty();
    // The border lies outside the area handed to `blit_run`, so it is this fill that makes it
    // black.
    if (new_layout) pixels_.assign(size_t(pitch) * height, 0);
    layout_ = layout;
    // Called even when all is redrawn anyway, because it also brings the lookup used below up to
    // date.
    const bool new_colors = rebuild_pen_lookups(layout.format);

    // A driver can ask to show more than its bitmap has; that part stays black.
    const Bitmap& bitmap = *frame.bitmap;
    const Rectangle source = layout.area.intersect(bitmap.bounds());
    const bool new_source = source != shown_area_ || bitmap.depth != shown_depth_;
    if (new_layout || new_source) {
        shown_area_ = source;
        shown_depth_ = bitmap.depth;
        const size_t pixel_bytes = bitmap.depth == 32 ? 4 : 2;
        shown_.assign(source.empty() ? 0 : size_t(source.width()) * source.height() * pixel_bytes,
                      0);
    }
    if (!source.empty()) {
        // The target starts one row and one pixel in for a border of 1. The dirty map is passed on
        // only when the source is the whole area; without it, any part may have changed.
        const BlitRequest request{
            .target = pixels_.data() + layout.border * (pitch + pixel_size),
            .target_pitch = pitch,
            .target_depth = layout.format.depth,
            .target_layout = layout.format,
            .scale = layout.scale,
            .blank_rows = layout.blank_rows,
            .effect = layout.effect,
            .source = pixel_address(bitmap, source.min_x, source.min_y),
            .source_pitch = bitmap.row_bytes,
            .source_depth = bitmap.depth,
            .lookup = pen_lookup(),
            .width = source.width(),
            .height = source.height(),
            .dirty_map = source == layout.area ? frame.dirty_map : nullptr,
            .shown = shown_.data(),
        };
        // New colours alter host pixels while the bitmap's own stay equal, so comparing with
        // `shown_` would miss them.
        blit_run(request, new_layout || new_source || new_colors);
    }
    return {pixels_.data(), pitch, width, height, layout.format};
}

}  // namespace vesk
