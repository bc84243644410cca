/*
 * Draws the interface's text, boxes, bars and windows with the machine's font. Positions count
 * from the corner of the UI area, except in ui_draw_character, which takes them as they are on the
 * bitmap. Two helpers, for glyphs and for fills, add the area's corner and switch to the
 * interface's orientation for the length of the call. Longer texts are cut into views of the
 * caller's string, and windows take their height and their line positions from one formula.
 * ui_set_visible_area has to set the area first.
 */
#include "ui/ui_draw.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "core/osd.h"
#include "ui/ui_text.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

using std::string_view;

constexpr int black = 0;  // in the font's colour table
constexpr int white = 1;

int cell_width() { return Machine->ui_font_width; }
int cell_height() { return Machine->ui_font_height; }

void draw_glyphs(Bitmap* bitmap, string_view text, int x, int y, UiColor color) {
    const UiOrientation upright(bitmap);
    for (const char glyph : text) {
        drawgfx(bitmap, Machine->ui_font, u8(glyph), color, false, false, Machine->ui_area.x + x,
                Machine->ui_area.y + y, nullptr, DRAW_OPAQUE);
        x += cell_width();
    }
}

void fill(Bitmap* bitmap, int x, int y, int width, int height, int color) {
    const UiOrientation upright(bitmap);
    bitmap->put_box(Machine->ui_area.x + x, Machine->ui_area.y + y, width, height,
                    Machine->ui_font->colortable[color]);
}

void fit_into_area(int& x, int& y, int& width, int& height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = std::min(width, Machine->ui_area.width);
    height = std::min(height, Machine->ui_area.height);
}

// --- Breaking text into lines -------------------------------------------------------------------

// Where the word that the character at `at` begins or precedes has its end.
size_t word_end(string_view text, size_t at) {
    return std::min(text.find_first_of(" \n", at + 1), text.size());
}

// Takes the first `length` characters off the text, with a blank or a line break after them.
string_view take_line(string_view& text, size_t length) {
    // `length` may be npos, which takes the rest. Just one separator goes, so a second newline is
    // left to make an empty line.
    const string_view line = text.substr(0, length);
    text.remove_prefix(line.size());
    if (text.starts_with(' ') || text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

// Steps over letters one by one, but at a blank over the whole word that follows. "one two three"
// with a limit of 5 breaks at 3, as the second word would end at 7. A first word longer than the
// line is cut at the limit.
size_t multitext_line_length(string_view text, size_t limit) {
    size_t length = 0;
    while (length < std::min(limit, text.size()) && text[length] != '\n') {
        const size_t next = text[length] == ' ' ? word_end(text, length) : length + 1;
        if (next > limit) return length > 0 ? length : limit;
        length = next;
    }
    return length;
}

std::vector<string_view> multitext_lines(string_view text, int max_chars) {
    std::vector<string_view> lines;
    while (!text.empty()) {
        // A limit of 0 would take nothing off the text, and the loop would not end.
        lines.push_back(take_line(text, multitext_line_length(text, std::max(max_chars, 1))));
    }
    return lines;
}

size_t message_line_length(string_view text, size_t limit) {
    const size_t to_break = std::min(text.find('\n'), text.size());
    if (to_break < limit || (to_break == limit && to_break < text.size())) return to_break;
    // The search includes the blank right after a full line: "abcd efgh ij" breaks at 9 with a
    // limit of 9, and at 4 with a limit of 6. Without a blank the line is cut at the limit.
    return std::min(text.rfind(' ', limit), limit);
}

// A line that begins with a tab is centred, and its line break counts as a character.
void draw_window_line(Bitmap* bitmap, string_view line, bool has_break, int left, int y) {
    int x = left + cell_width() / 2;
    if (line.starts_with('\t')) {
        line.remove_prefix(1);
        x = ui_centered_x(int(line.size()) + has_break);
    }
    ui_display_text(bitmap, {line, x, y});
}

// Gives the corner of the box.
std::pair<int, int> draw_centered_box(Bitmap* bitmap, int characters, int lines) {
    const int left = std::max(ui_centered_x(characters + 1), 0);
    const int top = (Machine->ui_area.height - ui_window_height(lines)) / 2;
    ui_draw_box(bitmap, left, top, (characters + 1) * cell_width(), ui_window_height(lines));
    return {left, top};
}

}  // namespace

// The former orientation is kept in the object, so nested uses unwind in order. The pixel
// operations are selected again after each change, because they have to match the orientation in
// force.
UiOrientation::UiOrientation(Bitmap* bitmap)
    : bitmap_(bitmap), previous_(std::exchange(Machine->orientation, Machine->ui_orientation)) {
    if (bitmap_) bitmap_select_pixel_ops(bitmap_);
}

UiOrientation::~UiOrientation() {
    Machine->orientation = previous_;
    if (bitmap_) bitmap_select_pixel_ops(bitmap_);
}

void ui_set_visible_area(int min_x, int min_y, int max_x, int max_y) {
    UiArea area{min_x, min_y, max_x - min_x + 1, max_y - min_y + 1};
    if (!(Machine->mdesc->video_flags & VIDEO_VECTOR)) {
        int width = Machine->mdesc->screen_width;
        int height = Machine->mdesc->screen_height;
        if (Machine->orientation & ORIENT_SWAP_XY) std::swap(width, height);
        // A flip mirrors the area's corner: on a screen 320 wide, an area from 0 to 255 starts at
        // 320 - 1 - 255 = 64. The swap of the axes comes last, since the flips work on unswapped
        // coordinates.
        if (Machine->ui_orientation & ORIENT_FLIP_X) area.x = width - 1 - max_x;
        if (Machine->ui_orientation & ORIENT_FLIP_Y) area.y = height - 1 - max_y;
    }
    if (Machine->ui_orientation & ORIENT_SWAP_XY) area = {area.y, area.x, area.height, area.width};
    Machine->ui_area = area;
}

// Half a cell of margin, then a line every cell and a half: with a cell height of 8, lines start
// at 4, 16 and 28. The offset of the line after the last is also the height of the window, 28 for
// two lines.
int ui_line_offset(int line) { return (3 * line + 1) * cell_height() / 2; }
int ui_window_height(int lines) { return ui_line_offset(lines); }
// The largest count whose window still fits: an area height of 224 and cells of 8 give 440 / 24 =
// 18 lines, 220 high; 19 would need 232.
int ui_window_line_limit() {
    return (2 * Machine->ui_area.height - cell_height()) / (3 * cell_height());
}
int ui_area_columns() { return Machine->ui_area.width / cell_width(); }
int ui_centered_x(int cells) { return (Machine->ui_area.width - cells * cell_width()) / 2; }

void ui_draw_text(Bitmap* bitmap, string_view text, int x, int y) {
    draw_glyphs(bitmap, text, x, y, UI_COLOR_NORMAL);
}

void ui_draw_character(Bitmap* bitmap, u32 code, int x, int y) {
    if (!Machine->ui_font) return;
    drawgfx(bitmap, Machine->ui_font, code, UI_COLOR_NORMAL, false, false, x, y, nullptr,
            DRAW_OPAQUE);
}

void ui_display_text(Bitmap* bitmap, const DisplayText& item) {
    const UiArea& area = Machine->ui_area;
    osd_mark_dirty_area(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);

    string_view text = item.text.substr(0, item.text.find('\n'));
    for (size_t blank = text.find(' ', 1); blank != text.npos; blank = text.find(' ', blank + 1)) {
        // Drops the words that would run past the right edge. With cells 8 wide in an area of 80,
        // "hello world" from 0 would end at 88 and becomes "hello". The first word is drawn even
        // if it is too long.
        if (item.x + int(word_end(text, blank)) * cell_width() > area.width) {
            text = text.substr(0, blank);
        }
    }
    draw_glyphs(bitmap, text, item.x, item.y, item.color);
}

void ui_display_text(Bitmap* bitmap, std::span<const DisplayText> list) {
    for (const DisplayText& item : list) ui_display_text(bitmap, item);
}

void ui_display_centered(Bitmap* bitmap, string_view text, int y) {
    ui_display_text(bitmap, {text, ui_centered_x(int(text.size())), y});
}

void ui_draw_box(Bitmap* bitmap, int x, int y, int width, int height) {
    fit_into_area(x, y, width, height);
    fill(bitmap, x, y, width, height, white);
    // Inset by a pixel, so the white left around it forms the frame.
    fill(bitmap, x + 1, y + 1, width - 2, height - 2, black);
}

void ui_draw_bar(Bitmap* bitmap, int x, int y, int width, int height, int percentage,
                 int default_percentage) {
    fit_into_area(x, y, width, height);
    const int tick = height / 8;
    const int default_x = x + (width - 1) * default_percentage / 100;
    fill(bitmap, default_x, y, 1, tick, white);
    fill(bitmap, x, y + tick, width, 1, white);
    // A bar at 0% still has one column, and at 100% it fills the width. The mark of the default
    // falls on the last column of a bar at that value.
    fill(bitmap, x, y + tick, (width - 1) * percentage / 100 + 1, height - 2 * tick, white);
    fill(bitmap, x, y + height - tick - 1, width, 1, white);
    fill(bitmap, default_x, y + height - tick, 1, tick, white);
}

// Holds for a ui_multitext_draw with the same `max_chars`. The size includes half a cell of margin
// on each side, which the drawing itself does not add.
UiSize ui_multitext_measure(string_view text, int max_chars) {
    const std::vector<string_view> lines = multitext_lines(text, max_chars);
    size_t longest = 0;
    for (const string_view line : lines) longest = std::max(longest, line.size());
    return {int(longest + 1) * cell_width(), ui_window_height(int(lines.size()))};
}

void ui_multitext_draw(Bitmap* bitmap, string_view text, int max_chars, int x, int y,
                       UiColor color) {
    for (const string_view line : multitext_lines(text, max_chars)) {
        draw_glyphs(bitmap, line, x, y, color);
        y += 3 * cell_height() / 2;
    }
}

void ui_popup_draw(Bitmap* bitmap, string_view text) {
    const int length = int(text.size());
    if (length > ui_area_columns()) return ui_message_window_draw(bitmap, text);

    const int top = Machine->ui_area.height - 3 * cell_height();
    ui_draw_box(bitmap, ui_centered_x(length + 2), top, (length + 2) * cell_width(),
                ui_window_height(1));
    ui_display_centered(bitmap, text, top + ui_line_offset(0));
}

void ui_message_window_draw(Bitmap* bitmap, string_view text) {
    // One column less, because the box is a cell wider than its longest line. Lines beyond
    // ui_window_line_limit are not drawn.
    const size_t limit = std::max(ui_area_columns() - 1, 1);
    std::vector<string_view> lines;
    size_t longest = 0;
    while (!text.empty() && int(lines.size()) < ui_window_line_limit()) {
        const size_t length = message_line_length(text, limit);
        const bool cut_at_blank = length < text.size() && text[length] == ' ';
        lines.push_back(take_line(text, length));
        // A full line broken at the blank after it ends there: a newline that follows the blank
        // is that line's own end, not an empty line of its own.
        if (cut_at_blank && text.starts_with('\n')) text.remove_prefix(1);
        longest = std::max(longest, lines.back().size());
    }

    const int count = int(lines.size());
    const auto [left, top] = draw_centered_box(bitmap, int(longest), count);
    for (int line = 0; line < count; ++line) {
        draw_window_line(bitmap, lines[line], line + 1 < count, left, top + ui_line_offset(line));
    }
}

void ui_scroll_text_draw(Bitmap* bitmap, int& scroll, int width, int height, string_view text) {
    const auto [left, top] = draw_centered_box(bitmap, width, height);
    // Newlines are counted, so a last line without one is not part of the number.
    const int lines = int(std::ranges::count(text, '\n'));
    // The caller's position is corrected in place. The upper bound leaves room for the up arrow:
    // 30 lines in a height of 10 scroll to at most 21, where rows 1 to 9 show the last nine lines.
    scroll = lines <= height ? 0 : std::clamp(scroll, 0, lines - (height - 1));

    // An arrow takes the place of the first or the last row.
    int row = 0;
    if (scroll > 0) {
        ui_display_centered(bitmap, ui_string_lookup(UI_STR_UP_ARROW), top + ui_line_offset(row++));
    }
    if (lines - scroll > height - row) {
        --height;
        ui_display_centered(bitmap, ui_string_lookup(UI_STR_DOWN_ARROW),
                            top + ui_line_offset(height));
    }

    for (int line = 0; !text.empty() && row < height; ++line) {
        const string_view shown = take_line(text, text.find('\n'));
        if (line >= scroll)
            draw_window_line(bitmap, shown, true, left, top + ui_line_offset(row++));
    }
}

}  // namespace vesk
