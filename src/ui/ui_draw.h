// Text, boxes and windows in the user interface's font. Positions count from the corner of
// `Machine->ui_area`. `ui_draw_text` is in core/hooks.h, for the layers below.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"
#include "core/hooks.h"

namespace vesk {

struct Bitmap;

// While one lives, drawing is upright for the user, however the game's monitor is mounted. Each of
// the functions below has its own; they nest.
class UiOrientation {
public:
    explicit UiOrientation(Bitmap* bitmap = nullptr);
    ~UiOrientation();
    UiOrientation(const UiOrientation&) = delete;
    UiOrientation& operator=(const UiOrientation&) = delete;

private:
    Bitmap* bitmap_;
    u32 previous_;
};

enum UiColor { UI_COLOR_NORMAL, UI_COLOR_INVERSE };

struct UiSize {
    int width = 0;
    int height = 0;
};

struct DisplayText {
    std::string_view text;
    int x = 0;
    int y = 0;
    UiColor color = UI_COLOR_NORMAL;
};

// Windows space their lines a cell and a half apart, within a margin of half a cell.
int ui_line_offset(int line);
int ui_window_height(int lines);

// The most characters across the area, and the most lines of a window within it.
int ui_area_columns();
int ui_window_line_limit();

// Where something that many cells wide begins when it is centred.
int ui_centered_x(int cells);

// A text ends at a line break, or at a blank before a word that would cross the right edge.
void ui_display_text(Bitmap* bitmap, const DisplayText& item);
void ui_display_text(Bitmap* bitmap, std::span<const DisplayText> list);
void ui_display_centered(Bitmap* bitmap, std::string_view text, int y);

// Black, in a white frame.
void ui_draw_box(Bitmap* bitmap, int x, int y, int width, int height);

// A slider's bar, with ticks at its default.
void ui_draw_bar(Bitmap* bitmap, int x, int y, int width, int height, int percentage,
                 int default_percentage);

// Text broken into lines of at most `max_chars`, and the size of a window round it.
UiSize ui_multitext_measure(std::string_view text, int max_chars);
void ui_multitext_draw(Bitmap* bitmap, std::string_view text, int max_chars, int x, int y,
                       UiColor color = UI_COLOR_NORMAL);

// One line near the bottom, or a message window if it is too long for that.
void ui_popup_draw(Bitmap* bitmap, std::string_view text);

// A centred window that wraps its text. A line that begins with a tab is centred.
void ui_message_window_draw(Bitmap* bitmap, std::string_view text);

// A centred window of `width` characters and `height` lines onto a text whose lines all end in a
// break. It shows them from `scroll` on, which it keeps in range.
void ui_scroll_text_draw(Bitmap* bitmap, int& scroll, int width, int height, std::string_view text);

}  // namespace vesk
