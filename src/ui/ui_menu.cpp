/*
 * Draws a menu as one centred box and marks its selected item. ui_menu_draw builds a MenuPainter
 * for a single call: its constructor fixes the box and the range of visible items, draw_list
 * paints the box with its lines, and draw_selection then adds the marks over them. That order
 * matters, since the box would cover marks drawn before it.
 */
#include "ui/ui_menu.h"

#include <algorithm>

#include "core/machine.h"
#include "ui/ui_draw.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

constexpr std::string_view ellipsis = "...";

// With room for the marks at both ends, and for a gap before the value.
int columns_needed(const MenuItem& item) {
    // The 5 cells are one and a half at either end, where the marks go, and a gap of two: "Gamma"
    // with "1.0" needs 5 + 3 + 5 = 13. Without a value the gap falls away.
    return int(item.text.size() + (item.value ? item.value->size() + 5 : 3));
}

class MenuPainter {
public:
    MenuPainter(Bitmap* bitmap, std::span<const MenuItem> items, int selected)
        : bitmap_(bitmap), items_(items), selected_(selected) {
        // An item that is too wide for the screen is left to stick out.
        for (const MenuItem& item : items) {
            const int needed = columns_needed(item);
            if (needed <= ui_area_columns()) columns_ = std::max(columns_, needed);
        }
        const int count = int(items.size());
        const int room = Machine->ui_area.height / (3 * Machine->ui_font_height / 2) - 1;
        lines_ = std::clamp(room, 0, count);
        // Keeps the selection on the middle line until the list's end comes into view. With 30
        // items, 17 lines and item 20 selected, 20 - 8 = 12 is the top item; item 29 would ask for
        // 21 and gets 30 - 17 = 13, so the last line is item 29. A selection of -1 starts the list
        // at the top.
        first_ = std::clamp(selected - lines_ / 2, 0, count - lines_);
        left_ = ui_centered_x(columns_);
        top_ = (Machine->ui_area.height - ui_window_height(lines_)) / 2;
    }

    void draw_list() const {
        ui_draw_box(bitmap_, left_, top_, columns_ * cell_, ui_window_height(lines_));
        for (int line = 0; line < lines_; ++line) {
            const int y = top_ + ui_line_offset(line);
            // A scroll arrow takes the place of an item, so that the box keeps its height.
            if (line == 0 && first_ > 0) {
                ui_display_centered(bitmap_, ui_string_lookup(UI_STR_UP_ARROW), y);
            } else if (line == lines_ - 1 && first_ + lines_ < int(items_.size())) {
                ui_display_centered(bitmap_, ui_string_lookup(UI_STR_DOWN_ARROW), y);
            } else {
                draw_item(items_[first_ + line], y);
            }
        }
    }

    void draw_selection(MenuArrows arrows) const {
        const MenuItem& item = items_[selected_];
        const int y = top_ + ui_line_offset(selected_ - first_);
        const auto mark = [&](UiString symbol, int x) {
            ui_display_text(bitmap_, {ui_string_lookup(symbol), x, y});
        };

        mark(UI_STR_RIGHT_ARROW, left_ + cell_ / 2);
        if (item.value && (arrows.left || arrows.right)) {
            // In the second cell of the gap, a pixel clear of the value.
            if (arrows.left) mark(UI_STR_LEFT_TRIANGLE, value_x(item) - cell_ - 1);
            if (arrows.right) mark(UI_STR_RIGHT_TRIANGLE, right_mark_x());
        } else {
            mark(UI_STR_LEFT_ARROW, right_mark_x());
        }
        if (item.value && is_abbreviated(item)) draw_whole_value(*item.value);
    }

private:
    // True only for an item too wide for the screen, because the constructor widened columns_ to
    // hold the others.
    bool is_abbreviated(const MenuItem& item) const { return columns_needed(item) > columns_; }
    std::string_view shown_value(const MenuItem& item) const {
        return is_abbreviated(item) ? ellipsis : *item.value;
    }
    int right_mark_x() const { return left_ + (columns_ - 1) * cell_ - cell_ / 2; }
    int value_x(const MenuItem& item) const {
        return right_mark_x() - int(shown_value(item).size()) * cell_;
    }

    void draw_item(const MenuItem& item, int y) const {
        if (!item.value) return ui_display_centered(bitmap_, item.text, y);
        ui_display_text(bitmap_, {item.text, left_ + 3 * cell_ / 2, y});
        ui_display_text(bitmap_, {shown_value(item), value_x(item), y,
                                  item.highlighted ? UI_COLOR_INVERSE : UI_COLOR_NORMAL});
    }

    // In a window below the selected line or, near the bottom, above it.
    void draw_whole_value(std::string_view value) const {
        const int max_chars = ui_area_columns() - 2;
        const int margin = ui_line_offset(0);
        const UiSize size = ui_multitext_measure(value, max_chars);
        const int x = Machine->ui_area.width - size.width;
        int y = top_ + ui_line_offset(selected_ - first_ + 1) - margin;
        // The upper place ends above the selected line's own top, so that the line itself stays
        // uncovered.
        if (y + size.height > Machine->ui_area.height) {
            y = top_ + ui_line_offset(selected_ - first_) - margin - size.height;
        }
        ui_draw_box(bitmap_, x, y, size.width, size.height);
        ui_multitext_draw(bitmap_, value, max_chars, x + cell_ / 2, y + margin);
    }

    Bitmap* bitmap_;
    std::span<const MenuItem> items_;
    int selected_;
    int cell_ = Machine->ui_font_width;
    int columns_ = 0;
    int lines_;
    int first_;  // the item on the top line
    int left_;
    int top_;
};

}  // namespace

void ui_menu_draw(Bitmap* bitmap, std::span<const MenuItem> items, int selected,
                  MenuArrows arrows) {
    const MenuPainter painter(bitmap, items, selected);
    painter.draw_list();
    // An index outside the list, or an empty list, draws no marks; items_[selected_] depends on
    // this test.
    if (selected >= 0 && selected < int(items.size())) painter.draw_selection(arrows);
}

}  // namespace vesk
