/*
 * Shows the palette, the colour table, the element sets and the tilemaps in a loop of its own,
 * which keeps control until the user closes it or the host asks to quit. Each turn draws if the
 * position has changed, presents a frame and then reads the keys. The keys move a single position
 * that is shared by the views, and the drawing may correct it, since only there are the limits of
 * some views worked out. The list of views is built once, when the viewer is made.
 */
#include "ui/gfx_viewer.h"

#include "base/text.h"
#include "core/input_defaults.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/osd_input.h"
#include "core/screen.h"
#include "ui/list_menu.h"
#include "ui/ui_draw.h"
#include "video/drawgfx.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int swatches_across = 16;
// Sixteen rows of sixteen, so a page starts at a multiple of 100 in hex.
constexpr int swatches_per_page = 256;
constexpr int page_speed = 4;
constexpr int color_speed = 6;

enum class Subject { palette, color_table, elements, tilemap };

struct View {
    Subject subject;
    int number = 0;  // of the element set or the tilemap
};

// The palette is always put in, so the list is never empty and view 0 exists. Empty element sets
// are skipped, which is why a view carries its number instead of relying on its place in the list.
std::vector<View> views_of_the_game() {
    std::vector<View> views{{Subject::palette}};
    if (Machine->mdesc->color_table_len != 0) views.push_back({Subject::color_table});
    for (int set = 0; set < MAX_GFX_SETS; ++set) {
        if (Machine->gfx[set]) views.push_back({Subject::elements, set});
    }
    for (int n = 0; n < tilemap_list_length(); ++n) views.push_back({Subject::tilemap, n});
    return views;
}

// How a set's elements fill the area below the caption. Even one that is too big gets a cell.
struct ElementGrid {
    explicit ElementGrid(const GraphicsElement& gfx) : width(gfx.width), height(gfx.height) {
        if (Machine->ui_orientation & ORIENT_SWAP_XY) std::swap(width, height);
        // On an area of 320 by 240 with a font 8 high, elements of 16 by 16 give 20 across and 232
        // / 16 = 14 down, a page of 280. The floor of 1 matters because draw_elements divides by
        // `across`.
        across = std::max(Machine->ui_area.width / width, 1);
        page = across * std::max((Machine->ui_area.height - Machine->ui_font_height) / height, 1);
    }

    int width;
    int height;
    int across;
    int page;
};

// Where the user is. It is kept from one view to the next.
struct Position {
    int view = 0;
    int palette_page = 0;
    int first_code = 0;
    int color = 0;
    int scroll_x = 0;
    int scroll_y = 0;

    // Decides whether run() draws again, so whatever changes the picture has to be a field here.
    bool operator==(const Position&) const = default;
};

int direction_of(InputCode backward, InputCode forward) {
    const bool back = input_code_pressed_repeat(backward, page_speed);
    // Both keys together cancel out to 0. Both are read on every call, whichever is pressed.
    return input_code_pressed_repeat(forward, page_speed) - back;
}

int step_size(int whole, int with_control) {
    // Shift wins over control when both are held.
    return shift_held() ? 1 : control_held() ? with_control : whole;
}

class Viewer {
public:
    explicit Viewer(Bitmap* bitmap) : bitmap_(bitmap) {}

    void run() {
        std::optional<Position> drawn;
        do {
            // `drawn` starts out empty and so differs from any position, which forces the first
            // drawing.
            if (drawn != at_) draw();
            // Copied after the drawing, not before, because draw() may clamp or wrap the position.
            // An earlier copy would differ from the corrected one and cause a second, needless
            // drawing.
            drawn = at_;
            present_frame();
            read_keys();
        } while (!osd_quit_requested() && !ui_type_pressed_once(IPT_UI_SHOW_GFX) &&
                 !ui_type_pressed_once(IPT_UI_CANCEL));
        screen_request_full_refresh();
    }

private:
    const View& view() const { return views_[at_.view]; }
    // Only for a view of elements: in the others the number does not stand for an element set.
    const GraphicsElement& gfx() const { return *Machine->gfx[view().number]; }

    std::span<const u32> pens() const {
        const bool palette = view().subject == Subject::palette;
        const std::span<const u32> all = palette ? Machine->pens : Machine->colortable_pens;
        const size_t count =
            palette ? Machine->mdesc->total_colors : Machine->mdesc->color_table_len;
        // The game's stated count may exceed the pens that exist, and first() must not be asked
        // for more than there are.
        return all.first(std::min(count, all.size()));
    }

    void draw() {
        bitmap_fill(bitmap_, palette_black_pen());
        screen_request_full_refresh();
        switch (view().subject) {
        case Subject::palette: return draw_swatches("PALETTE");
        case Subject::color_table: return draw_swatches("CLUT");
        case Subject::elements: return draw_elements();
        case Subject::tilemap: return draw_tilemap();
        }
    }

    void draw_swatches(std::string_view caption) {
        const int height = Machine->ui_font_height;
        const int width = 4 * Machine->ui_font_width / 3;
        const int left = 3 * Machine->ui_font_width;
        ui_draw_text(bitmap_, caption, 0, 0);
        if (pens().empty()) return ui_draw_text(bitmap_, "N/A", left, 2 * height);

        const int entries = int(pens().size());
        // read_keys moves the page without a limit, and it is brought back here. With 300 entries
        // the last page is 299 / 256 = 1; with 256 it is 0.
        at_.palette_page = std::clamp(at_.palette_page, 0, (entries - 1) / swatches_per_page);
        for (int column = 0; column < swatches_across; ++column) {
            ui_draw_text(bitmap_, string_printf("%X", column), left + column * width, 2 * height);
        }

        const UiOrientation upright(bitmap_);
        const int first = at_.palette_page * swatches_per_page;
        // The last page may be short: page 1 of 300 entries shows 44.
        for (int i = 0; i < std::min(entries - first, swatches_per_page); ++i) {
            const int column = i % swatches_across;
            const int y = (3 + i / swatches_across) * height;
            if (column == 0) {
                // The row's label followed by the column's digit reads as the entry's number in
                // hex: row 12, column 3 is entry 123.
                ui_draw_text(bitmap_, string_printf("%3X", (first + i) / swatches_across), 0, y);
            }
            bitmap_->put_box(Machine->ui_area.x + left + column * width, Machine->ui_area.y + y,
                             width, height, pens()[first + i]);
        }
    }

    void draw_elements() {
        const ElementGrid grid(gfx());
        const int count = int(gfx().element_count);
        // The position may come from a larger set. With 100 elements and a page of 40, a first
        // code of 500 becomes 60, which fills the last page; a set smaller than a page starts at
        // 0.
        if (at_.first_code >= count) at_.first_code = std::max(count - grid.page, 0);
        const int shown = std::min(grid.page, count - at_.first_code);

        // The elements are stored transposed for the game's monitor, but not mirrored.
        const u32 difference = Machine->ui_orientation ^ Machine->orientation;
        // A flip that both orientations have cancels out, and only one that they do not share is
        // left to apply.
        bool flip_x = difference & ORIENT_FLIP_X;
        bool flip_y = difference & ORIENT_FLIP_Y;
        // With the axes swapped, a flip along one axis of the screen is a flip along the other
        // axis of the stored element.
        if (Machine->ui_orientation & ORIENT_SWAP_XY) std::swap(flip_x, flip_y);

        const UiOrientation upright(bitmap_);
        const int top = Machine->ui_area.y + Machine->ui_font_height;
        for (int i = 0; i < shown; ++i) {
            drawgfx(bitmap_, &gfx(), at_.first_code + i, at_.color, flip_x, flip_y,
                    Machine->ui_area.x + i % grid.across * grid.width,
                    top + i / grid.across * grid.height, nullptr,
                    gfx().colortable.empty() ? DRAW_OPAQUE_RAW : DRAW_OPAQUE);
        }
        draw_caption(string_printf("GFXSET %d COLOR %2X CODE %X-%X", view().number, at_.color,
                                   at_.first_code, at_.first_code + shown - 1));
    }

    void draw_tilemap() {
        const TilemapSize size = tilemap_get_size(view().number);
        // The keys add to the scroll without a limit. Wrapping it in the position itself keeps the
        // caption within the map's size.
        at_.scroll_x = wrap_around(at_.scroll_x, size.width);
        at_.scroll_y = wrap_around(at_.scroll_y, size.height);
        tilemap_viewer_draw(bitmap_, view().number, at_.scroll_x, at_.scroll_y);
        draw_caption(string_printf("TILEMAP %d (%dx%d)  X:%d  Y:%d", view().number, size.width,
                                   size.height, at_.scroll_x, at_.scroll_y));
    }

    void draw_caption(std::string_view text) { ui_draw_text(bitmap_, text, 0, 0); }

    void read_keys() {
        // Stops at the first and last view instead of going round. This comes before the switch,
        // so the other keys already act on the new view.
        at_.view = std::clamp(at_.view + sideways_step(), 0, int(views_.size()) - 1);
        const int pages = direction_of(KEY_PAGE_UP, KEY_PAGE_DOWN);
        switch (view().subject) {
        case Subject::palette:
        case Subject::color_table: at_.palette_page += pages; break;
        case Subject::elements: move_over_elements(pages); break;
        case Subject::tilemap:
            // Page up counts as -1 and so raises the scroll. On a bitmap 240 high a step is 60
            // lines, or 8 with control and 1 with shift.
            at_.scroll_y -= pages * step_size(bitmap_->height / 4, 8);
            at_.scroll_x += direction_of(KEY_D, KEY_G) * step_size(bitmap_->width / 4, 8);
            break;
        }
        // The bitmap still holds the picture last drawn, since a move made in this same call is
        // not drawn until the next turn.
        if (ui_type_pressed_once(IPT_UI_SAVE_SNAPSHOT)) osd_take_snapshot(bitmap_);
    }

    void move_over_elements(int pages) {
        const ElementGrid grid(gfx());
        const int code = at_.first_code + pages * step_size(grid.page, grid.across);
        // A step past the end is refused, while one before the start stops at 0. With 100 elements
        // and a page of 40, paging down goes 0, 40, 80 and stays there.
        if (code < int(gfx().element_count)) at_.first_code = std::max(code, 0);

        if (ui_type_pressed_repeat(IPT_UI_UP, color_speed) && at_.color < gfx().total_colors - 1) {
            ++at_.color;
        }
        if (ui_type_pressed_repeat(IPT_UI_DOWN, color_speed) && at_.color > 0) --at_.color;
    }

    Bitmap* bitmap_;
    std::vector<View> views_ = views_of_the_game();
    Position at_;
};

}  // namespace

void ui_gfx_viewer(Bitmap* bitmap) { Viewer(bitmap).run(); }

}  // namespace vesk
