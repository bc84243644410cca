// Reads the user interface's texts off a bitmap.
#pragma once

#include <optional>
#include <string_view>

#include "ui/ui_draw.h"

namespace vesk {

struct TextPlace {
    int x = 0;
    int y = 0;

    bool operator==(const TextPlace&) const = default;
};

// Where a line of text first appears in the UI's area, upright for the user.
std::optional<TextPlace> find_text(Bitmap* bitmap, std::string_view text,
                                   UiColor color = UI_COLOR_NORMAL);

}  // namespace vesk
