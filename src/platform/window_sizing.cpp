/*
 * Works out window sizes, whole-number scale factors and scores for display modes, from nothing
 * but its arguments. To fit a window, a wanted rectangle is raised to the minimum and clipped,
 * then given the right shape twice, led by its width and by its height; the dragged edges choose
 * between the two and say which corner stays. Modes that miss a hard requirement score 0, and the
 * others are weighed by size far above depth, and depth above refresh rate. The visible area must
 * not be empty, because its width and height are divisors.
 */
#include "platform/window_sizing.h"

#include <algorithm>
#include <cmath>

#include "core/machine_description.h"

namespace vesk {
namespace {

struct Size {
    int width;
    int height;

    // Widened before multiplying, so that large sizes do not overflow an int.
    i64 area() const { return i64{width} * height; }
};

u32 pixel_shape(const PictureShape& shape) { return shape.video_flags & VIDEO_PIXEL_SHAPE_MASK; }

Size led_by_width(int width, double aspect) { return {width, int(width / aspect)}; }
Size led_by_height(int height, double aspect) { return {int(height * aspect), height}; }

// The larger of the two holds the picture both ways. For 320 by 240 at 4:3 they are 322 by 241, a
// row short, and 322 by 242, which is taken.
Size minimum_size(const SizingRules& rules) {
    const Size wide = led_by_width(rules.visible.width() + PICTURE_MARGIN, rules.aspect);
    const Size tall = led_by_height(rules.visible.height() + PICTURE_MARGIN, rules.aspect);
    return wide.area() > tall.area() ? wide : tall;
}

Size limit_size(Size size, Size minimum, const SizingRules& rules) {
    // The bounds come after the minimum and so win over it. Cutting the height last can only
    // narrow the size further, which keeps the width within its limit.
    if (size.width < minimum.width || size.height < minimum.height) size = minimum;
    if (size.width > rules.bounds.width) size = led_by_width(rules.bounds.width, rules.aspect);
    if (size.height > rules.bounds.height) size = led_by_height(rules.bounds.height, rules.aspect);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

// A rectangle that lies wholly outside is left where it is.
HostRect clip(const HostRect& rect, const HostRect& bounds) {
    const int left = std::max(rect.x, bounds.x);
    const int top = std::max(rect.y, bounds.y);
    const int right = std::min(rect.right(), bounds.right());
    const int bottom = std::min(rect.bottom(), bounds.bottom());
    return left < right && top < bottom ? HostRect{left, top, right - left, bottom - top} : rect;
}

Size ideal_mode_size(const PictureShape& shape, bool stretched) {
    Scale scale = shape.effect->minimum;
    // Without stretching, both directions need the same factor before the pixels' shape is
    // applied.
    if (!stretched) scale.x = scale.y = std::max(scale.x, scale.y);

    if (pixel_shape(shape) == VIDEO_PIXEL_SHAPE_1_2) {
        scale.y *= 2;
    } else if (shape.scanlines) {
        scale = {scale.x * 2, scale.y * 2};
    }
    if (pixel_shape(shape) == VIDEO_PIXEL_SHAPE_2_1) scale.x *= 2;

    const Size size{shape.width * scale.x, shape.height * scale.y};
    if (!stretched) return size;
    return {std::max(size.width, 2 * shape.width + PICTURE_MARGIN),
            std::max(size.height, 2 * shape.height + PICTURE_MARGIN)};
}

double depth_weight(int mode_depth, const PictureShape& shape) {
    // A game with fine colors prefers 32 bits and the others 16; 24 ranks below 32 for both.
    const bool fine_colors = shape.depth == 32 || (shape.video_flags & VIDEO_NEEDS_6BITS_PER_GUN);
    if (mode_depth <= 16) return fine_colors ? 0.5 : 1.0;
    if (mode_depth <= 24) return fine_colors ? 0.75 : 0.25;
    return fine_colors ? 1.0 : 0.5;
}

bool mode_allowed(const HostDisplayMode& mode, const PictureShape& shape,
                  const HostDisplayMode& required) {
    if (mode.depth < 16 || (required.depth && mode.depth != required.depth)) return false;
    // A mode that reports no refresh rate passes, as there is nothing to compare.
    if (required.refresh && mode.refresh && mode.refresh != required.refresh) return false;
    // An explicit size replaces the check that the game fits.
    if (required.width && required.height) {
        return mode.width == required.width && mode.height == required.height;
    }
    return mode.width >= shape.width && mode.height >= shape.height;
}

}  // namespace

double monitor_aspect(const PictureShape& shape) {
    const int x = aspect_x(shape.video_flags);
    const int y = aspect_y(shape.video_flags);
    if (x && y) return shape.swap_xy ? double(y) / x : double(x) / y;
    // Two 4:3 screens, one above the other, make 4 by 6.
    if (shape.video_flags & VIDEO_DUAL_MONITOR) return shape.swap_xy ? 3.0 / 2 : 2.0 / 3;
    return shape.swap_xy ? 3.0 / 4 : 4.0 / 3;
}

double pixel_grid_aspect(const PictureShape& shape) {
    const double aspect = double(shape.visible.width()) / shape.visible.height();
    if (pixel_shape(shape) == VIDEO_PIXEL_SHAPE_2_1) return aspect * 2;
    return pixel_shape(shape) == VIDEO_PIXEL_SHAPE_1_2 ? aspect / 2 : aspect;
}

Scale integer_scale_factors(const PictureShape& shape, int width, int height) {
    int x = std::min(width / shape.visible.width(), shape.effect->maximum.x);
    int y = std::min(height / shape.visible.height(), shape.effect->maximum.y);

    // Rows can be repeated more often than columns, which must not distort a large window.
    const bool width_capped = x < width / shape.visible.width();
    if (width_capped && pixel_shape(shape) != VIDEO_PIXEL_SHAPE_1_2) y = std::min(y, x);

    // Runs after the cap above, so that a y of 5 becomes 4; a y of 1 becomes 0 and is raised to 1
    // again below.
    if (pixel_shape(shape) == VIDEO_PIXEL_SHAPE_1_2) y -= y % 2;
    if (pixel_shape(shape) == VIDEO_PIXEL_SHAPE_2_1) x -= x % 2;
    return {std::max(x, 1), std::max(y, 1)};
}

HostRect window_constrain_sizing(const HostRect& wanted, DraggedEdges edges,
                                 const SizingRules& rules) {
    const Size minimum = minimum_size(rules);
    const HostRect rect = clip({wanted.x, wanted.y, std::max(wanted.width, minimum.width),
                                std::max(wanted.height, minimum.height)},
                               rules.bounds);
    if (!rules.keep_aspect) return rect;

    // The corner across from the drag stays; a lone left or top edge takes the other one along.
    const bool sideways = edges.left || edges.right;
    const bool upright = edges.top || edges.bottom;
    const bool left_moves = sideways ? edges.left : edges.top;
    const bool top_moves = upright ? edges.top : edges.left;

    // The shape may grow only as far as the bounds reach from the corner that stays.
    SizingRules room = rules;
    const HostRect& bounds = rules.bounds;
    room.bounds.width = left_moves ? rect.right() - bounds.x : bounds.right() - rect.x;
    room.bounds.height = top_moves ? rect.bottom() - bounds.y : bounds.bottom() - rect.y;
    // A rectangle that `clip` left outside can have no room at all; the plain bounds then serve.
    if (room.bounds.width <= 0 || room.bounds.height <= 0) room.bounds = bounds;

    const Size by_width = limit_size(led_by_width(rect.width, rules.aspect), minimum, room);
    const Size by_height = limit_size(led_by_height(rect.height, rules.aspect), minimum, room);
    // A lone edge decides by its own direction, while a corner takes the larger result. At 4:3, a
    // corner dragged to 800 by 500 offers 800 by 600 and 666 by 500, and the first wins if there
    // is room.
    const bool height_leads = upright && (!sideways || by_height.area() >= by_width.area());
    const Size size = height_leads ? by_height : by_width;
    return {left_moves ? rect.right() - size.width : rect.x,
            top_moves ? rect.bottom() - size.height : rect.y, size.width, size.height};
}

double mode_score(const HostDisplayMode& mode, const PictureShape& shape, bool stretched,
                  const HostDisplayMode& required) {
    if (!mode_allowed(mode, shape, required)) return 0;
    constexpr double falling_short = 0.1;

    const Size ideal = ideal_mode_size(shape, stretched);
    // An exact match gives 1 and a total difference of 9 pixels gives 0.1, so the score drops
    // steeply near the ideal.
    double size =
        1.0 / (1 + std::abs(mode.width - ideal.width) + std::abs(mode.height - ideal.height));
    if (mode.width < ideal.width || mode.height < ideal.height) size *= falling_short;

    double rate = 1 / (1 + std::abs(mode.refresh - shape.frame_rate));
    if (mode.refresh < shape.frame_rate) rate *= falling_short;

    // The weights add up to 111, so a mode that is ideal in every way scores 1.
    return (100 * size + 10 * depth_weight(mode.depth, shape) + rate) / 111;
}

}  // namespace vesk
