// The element sets as the Atari Games video managers draw them: the machine's sets, each seen
// through colours that begin at the manager's own place in the colour table.
#pragma once

#include <algorithm>
#include <array>

#include "core/machine.h"
#include "video/gfx.h"

namespace vesk {

class ElementViews {
public:
    static constexpr int count = 32;

    // False when the base lies beyond the colour table.
    bool start(u32 palette_base, int max_colors) {
        *this = {};
        max_colors_ = std::max(max_colors, 1);
        return set_palette_base(palette_base);
    }

    bool set_palette_base(u32 palette_base) {
        if (palette_base >= Machine->colortable_pens.size()) return false;
        palette_base_ = palette_base;
        for (int set = 0; set < count; ++set) {
            if (valid_[set]) make(set);
        }
        return true;
    }
    u32 palette_base() const { return palette_base_; }

    // Makes the view of a machine's set, if it has one and it is not made yet.
    void prepare(u32 set) {
        if (set < count && !valid_[set]) make(int(set));
    }
    void refresh(u32 set) {
        if (set < count) make(int(set));
    }

    // Null where the machine has no such set.
    const GraphicsElement* get(u32 set) {
        prepare(set);
        return set < count && valid_[set] ? &views_[set] : nullptr;
    }

private:
    void make(int set) {
        const GraphicsElement* const source =
            set < int(Machine->gfx.size()) ? Machine->gfx[size_t(set)] : nullptr;
        valid_[set] = source && source->pens_per_color > 0;
        if (!valid_[set]) return;
        GraphicsElement& view = views_[set];
        view.width = source->width;
        view.height = source->height;
        view.element_count = source->element_count;
        view.pens_per_color = source->pens_per_color;
        view.pen_limit = source->pen_limit;
        view.pens_used = source->pens_used;
        view.element_pixels = source->element_pixels;
        view.row_stride = source->row_stride;
        view.element_stride = source->element_stride;
        view.flags = source->flags;
        const std::span<u32> colors = Machine->colortable_pens.subspan(palette_base_);
        view.total_colors = std::clamp(max_colors_ / source->pens_per_color, 1,
                                       std::max(int(colors.size()) / source->pens_per_color, 1));
        view.colortable = colors.first(
            std::min(colors.size(), size_t(view.total_colors) * size_t(source->pens_per_color)));
    }

    std::array<GraphicsElement, count> views_{};
    std::array<bool, count> valid_{};
    u32 palette_base_ = 0;
    int max_colors_ = 1;
};

// The colour table's entry of one pen of a colour, as drawing would take it; null beyond it.
inline u32* pen_of(const GraphicsElement& gfx, u32 color, u32 pen) {
    if (gfx.total_colors <= 0 || pen >= u32(gfx.pens_per_color)) return nullptr;
    const size_t index = size_t(color % u32(gfx.total_colors)) * size_t(gfx.pens_per_color) + pen;
    return index < gfx.colortable.size() ? &gfx.colortable[index] : nullptr;
}

// The bits of `value` under the mask's set bits, packed together from the lowest: how the
// managers' lookups are built from a board's masks.
inline u32 gather_bits(u32 value, u32 mask) {
    u32 packed = 0;
    for (int out = 0; mask; mask &= mask - 1, ++out) {
        if (value & (mask & -mask)) packed |= 1u << out;
    }
    return packed;
}

}  // namespace vesk
