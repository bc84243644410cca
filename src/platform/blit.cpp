// A source row is converted and widened once; the rows below it are copies, and the effects then
// darken what is already in the cache. What the target shows already is not converted again.
#include "platform/blit.h"

#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "base/bits.h"

namespace vesk {
namespace {

// The blocks of the dirty map are also the groups in which pixels are converted.
constexpr int group_size = DirtyMap::BLOCK_SIZE;

// --- Phosphor patterns ---------------------------------------------------------------------------

// A row repeats across the picture. Each digit says which components of one pixel lose a quarter:
// 4 for red, 2 for green and 1 for blue.
using Pattern = std::span<const std::string_view>;
constexpr int pattern_width = 8;

constexpr std::string_view rgb16[] = {"7", "5637", "5637", "5637", "7", "7563", "7563", "7563"};
constexpr std::string_view rgb6[] = {"63", "65", "35", "36", "56", "53"};
constexpr std::string_view rgb4[] = {"77772147", "2147", "21477777", "2147"};
constexpr std::string_view rgb4v[] = {"7", "4474", "1171", "2272", "7", "7444", "7111", "7222"};
constexpr std::string_view rgb3[] = {"36", "53", "65"};
constexpr std::string_view rgbtiny[] = {"5630", "70", "3056", "70"};
constexpr std::string_view scan75v[] = {"07"};

Pattern pattern_of(const BlitRequest& request) {
    if (request.source_depth == 32 || request.target_depth == 24) return {};
    switch (request.effect) {
    case EffectId::rgb16: return rgb16;
    case EffectId::rgb6: return rgb6;
    case EffectId::rgb4: return rgb4;
    case EffectId::rgb4v: return rgb4v;
    case EffectId::rgb3: return rgb3;
    case EffectId::rgbtiny: return rgbtiny;
    case EffectId::scan75v: return scan75v;
    default: return {};
    }
}

using RowMasks = std::array<u32, pattern_width>;

// What is left of a component after shifting the whole pixel right by two bits, or by one.
constexpr u8 quarter = 0x3f;
constexpr u8 half = 0x7f;

RowMasks pattern_masks(std::string_view row, const PixelLayout& layout) {
    RowMasks masks;
    for (size_t column = 0; column < masks.size(); ++column) {
        const int code = row[column % row.size()] - '0';
        masks[column] =
            layout.pack(bit(code, 2) * quarter, bit(code, 1) * quarter, bit(code, 0) * quarter);
    }
    return masks;
}

// --- Converters ----------------------------------------------------------------------------------

// `Source` is u16 for pens and u32 for pixels; a target pixel has `Bytes` bytes.
template <typename Source, int Bytes, int ScaleX>
class Converter {
public:
    explicit Converter(const BlitRequest& request)
        : request_(request), pattern_(pattern_of(request)) {
        for (size_t row = 0; row < pattern_.size(); ++row) {
            masks_[row] = pattern_masks(pattern_[row], request.target_layout);
        }
    }

    void run(bool full) const {
        for (int y = 0; y < request_.height; ++y) {
            if (full || (!request_.dirty_map && !request_.shown)) {
                draw_and_keep(y, 0, request_.width);
            } else {
                draw_changed_groups(y);
            }
            for (int blank = 0; full && blank < request_.blank_rows; ++blank) {
                std::memset(target_at(0, y, request_.scale.y + blank), 0, request_.width * stride);
            }
        }
    }

private:
    // Target bytes for each source pixel.
    static constexpr size_t stride = Bytes * ScaleX;

    using Pixel = std::conditional_t<Bytes == 2, u16, u32>;

    static u32 load(const u8* at) {
        if constexpr (Bytes == 3) return at[0] | at[1] << 8 | at[2] << 16;
        Pixel pixel;
        std::memcpy(&pixel, at, sizeof pixel);
        return pixel;
    }

    static void store(u8* at, u32 value) {
        if constexpr (Bytes == 3) {
            store_le(at, u16(value));
            at[2] = u8(value >> 16);
        } else {
            const Pixel pixel = Pixel(value);
            std::memcpy(at, &pixel, sizeof pixel);
        }
    }

    // The first target pixel of source pixel (x, y), in the given one of its rows.
    u8* target_at(int x, int y, int row) const {
        const size_t line = size_t(y) * (request_.scale.y + request_.blank_rows) + row;
        return request_.target + line * request_.target_pitch + x * stride;
    }

    const u8* source_at(int x, int y) const {
        return request_.source + size_t(y) * request_.source_pitch + x * sizeof(Source);
    }

    u8* shown_at(int x, int y) const {
        return request_.shown + (size_t(y) * request_.width + x) * sizeof(Source);
    }

    // A group's target pixels follow from its source pixels, its place and the lookup alone, so a
    // group whose pixels are those that were shown, with the same lookup, would come out as it
    // stands.
    bool shown_already(int y, int x, int count) const {
        return request_.shown &&
               std::memcmp(source_at(x, y), shown_at(x, y), count * sizeof(Source)) == 0;
    }

    void draw_changed_groups(int y) const {
        // A row that stands still, as most do while the picture does not scroll, is passed over in
        // one comparison.
        if (shown_already(y, 0, request_.width)) return;
        for (int x = 0; x < request_.width; x += group_size) {
            const int count = std::min(group_size, request_.width - x);
            if (request_.dirty_map && !request_.dirty_map->dirty_at(x, y)) continue;
            if (shown_already(y, x, count)) continue;
            draw_and_keep(y, x, count);
        }
    }

    // Draws, and notes what the target now shows.
    void draw_and_keep(int y, int x, int count) const {
        draw(y, x, count);
        if (request_.shown) std::memcpy(shown_at(x, y), source_at(x, y), count * sizeof(Source));
    }

    void draw(int y, int x, int count) const {
        u8* const first_row = target_at(x, y, 0);
        convert(reinterpret_cast<const Source*>(source_at(x, y)), first_row, count);
        for (int row = 1; row < request_.scale.y; ++row) {
            std::memcpy(target_at(x, y, row), first_row, count * stride);
        }
        if (request_.effect == EffectId::none || request_.scale.y < 2) return;

        if (pattern_.empty()) {
            darken_scanline(target_at(x, y, request_.scale.y - 1), count);
        } else {
            // Patterns are laid from the picture's bottom edge up.
            const size_t lower = 2 * size_t(request_.height - y);
            apply_pattern(first_row, count, masks_[(lower + 1) % pattern_.size()]);
            apply_pattern(target_at(x, y, 1), count, masks_[lower % pattern_.size()]);
        }
    }

    void convert(const Source* source, u8* target, int count) const {
        // Copies, since the compiler must take every byte stored for a change to the request.
        const u32* const lookup = request_.lookup;
        const PixelLayout layout = request_.target_layout;

#pragma GCC unroll 4
        for (int x = 0; x < count; ++x, target += stride) {
            u32 value = source[x];
            if constexpr (std::is_same_v<Source, u16>) {
                value = lookup[value];
            } else if constexpr (Bytes == 2) {
                value = layout.pack(u8(value >> 16), u8(value >> 8), u8(value));
            }
            for (int copy = 0; copy < ScaleX; ++copy) store(target + copy * Bytes, value);
        }
    }

    static void shade(u8* target, int count, auto shade_pixel) {
        for (int column = 0; column < count * ScaleX; ++column, target += Bytes) {
            store(target, shade_pixel(load(target), column));
        }
    }

    static void apply_pattern(u8* target, int count, RowMasks masks) {
        shade(target, count, [&](u32 pixel, unsigned column) {
            return pixel - (pixel >> 2 & masks[column % pattern_width]);
        });
    }

    void darken_scanline(u8* target, int count) const {
        const u32 quarters = request_.target_layout.pack(quarter, quarter, quarter);
        const u32 halves = request_.target_layout.pack(half, half, half);

        if (request_.effect == EffectId::scan25) {
            shade(target, count, [=](u32 pixel, int) { return pixel >> 2 & quarters; });
        } else if (request_.effect == EffectId::scan50) {
            shade(target, count, [=](u32 pixel, int) { return pixel >> 1 & halves; });
        } else if (request_.effect == EffectId::scan75) {
            // Whole groups round up, and the pixels left over at the right edge round down.
            const int left_over = count % group_size;
            const int grouped = count - left_over;
            shade(target, grouped, [=](u32 pixel, int) { return pixel - (pixel >> 2 & quarters); });
            shade(target + grouped * stride, left_over,
                  [=](u32 pixel, int) { return 3 * (pixel >> 2 & quarters); });
        }
    }

    const BlitRequest& request_;
    Pattern pattern_;
    std::array<RowMasks, std::size(rgb16)> masks_{};
};

template <typename Source, int Bytes>
void blit_to_depth(const BlitRequest& request, bool full) {
    switch (request.scale.x) {
    case 1: return Converter<Source, Bytes, 1>(request).run(full);
    case 2: return Converter<Source, Bytes, 2>(request).run(full);
    case 3: return Converter<Source, Bytes, 3>(request).run(full);
    }
}

template <typename Source>
void blit_from(const BlitRequest& request, bool full) {
    switch (request.target_depth) {
    case 16: return blit_to_depth<Source, 2>(request, full);
    case 24: return blit_to_depth<Source, 3>(request, full);
    case 32: return blit_to_depth<Source, 4>(request, full);
    }
}

}  // namespace

void blit_run(const BlitRequest& request, bool full) {
    if (request.source_depth == 32) {
        blit_from<u32>(request, full);
    } else {
        blit_from<u16>(request, full);
    }
}

}  // namespace vesk
