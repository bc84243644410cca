// The list that every menu is drawn as.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace vesk {

struct Bitmap;

struct MenuItem {
    std::string text;                  // centred, unless there is a value
    std::optional<std::string> value;  // at the right
    bool highlighted = false;          // the value is drawn inverted
};

// Which ways the selected item's value can be changed.
struct MenuArrows {
    bool left = false;
    bool right = false;
};

// A long list scrolls to keep the selected item in the middle.
void ui_menu_draw(Bitmap* bitmap, std::span<const MenuItem> items, int selected,
                  MenuArrows arrows = {});

}  // namespace vesk
