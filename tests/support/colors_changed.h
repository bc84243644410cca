// The colours whose value a write changes: for a palette writer's decode, where a byte outside
// every window must change none and one inside must change exactly the colours its map names.
//
//     EXPECT_EQ(colors_changed_by([&] { board.write(0xc400, 0xff); }), (std::set<u32>{0}));
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "core/machine.h"
#include "video/palette.h"

namespace vesk {

inline std::set<u32> colors_changed_by(const std::function<void()>& write) {
    const auto all = [] {
        std::vector<Rgb> colors;
        for (u32 i = 0; i < u32(Machine->mdesc->total_colors); ++i)
            colors.push_back(palette_get_color(i));
        return colors;
    };
    const std::vector<Rgb> before = all();
    write();
    const std::vector<Rgb> after = all();
    std::set<u32> changed;
    for (u32 i = 0; i < after.size(); ++i) {
        if (!(after[i] == before[i])) changed.insert(i);
    }
    return changed;
}

}  // namespace vesk
