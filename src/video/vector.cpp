/*
 * Keeps a display list of beam movements and clips and draws it on a bitmap as lines of added
 * light. Appending calls fill the list, and a short-lived painter for each update compares it with
 * the list shown last, blackens the pixels recorded then, and draws every entry afresh. What it
 * reports to the OS layer is limited to the blocks that the comparison or the drawing marked.
 * List, beam and pixel record live in one shared monitor that outlasts the painter, so a list that
 * isn't refilled is drawn again. For saved states the list is copied to and from arrays of fixed
 * size.
 */
#include "video/vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "base/noise.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/save_state.h"
#include "video/bitmap.h"
#include "video/rgb.h"

namespace vesk {

u8* vectorram = nullptr;
u16* vectorram16 = nullptr;
u32 vectorram_size = 0;

namespace {

constexpr size_t MAX_ENTRIES = 4999;
// When the record reaches this size, erasing can no longer rely on it and clears the whole bitmap.
// It counts plots, not distinct pixels: a pixel where two lines cross is recorded twice.
constexpr size_t MAX_RECORDED_PIXELS = 850000;
constexpr double GAMMA = 1.2;
constexpr int ONE = 0x10000;  // a pixel, in 16.16 fixed point
constexpr int DIRTY_BLOCK = 16;

struct Point {
    i64 x = 0;
    i64 y = 0;

    bool operator==(const Point&) const = default;
};

// One entry of a list: a line's end, or a clip from `at` to `clip_corner`.
struct VectorPoint {
    Point at;
    u32 color = 0;
    int intensity = 0;
    u32 (*color_callback)() = nullptr;
    bool is_clip = false;
    Point clip_corner;

    // Change marking relies on this comparing every field, so two entries that differ in colour or
    // intensity alone count as different.
    bool operator==(const VectorPoint&) const = default;
};

struct LitPixel {
    u16 x;
    u16 y;
};

// The gamma curve lifts the middle levels and keeps both ends: 0 stays 0, 128 becomes 143 and 255
// stays 255. Drawing takes level 0 to mean an unlit move.
struct Tables {
    Tables() {
        for (size_t i = 0; i < gamma.size(); ++i) {
            gamma[i] = u8(255 * std::pow(double(i) / 255, 1 / GAMMA));
        }
        for (size_t i = 0; i < widening.size(); ++i) {
            widening[i] = int(std::lround((1 << 28) / std::cos(std::atan(double(i) / 2048))));
        }
    }

    std::array<u8, 256> gamma;
    // The last index, 2048, is a slope of exactly 1, hence the odd size. There the value is about
    // 1.414, the vertical extent of a beam of width 1 that runs diagonally.
    std::array<int, 2049> widening;  // of a beam's cross-section at a slope of i / 2048, in 4.28
};

const Tables tables;

struct Monitor {
    int fraction_bits = 0;
    u32 mirror = 0;  // as orientation bits
    float intensity = 1.5f;
    float flicker = 0;
    bool antialias = false;
    int beam_width = ONE;

    std::vector<VectorPoint> list;
    // Carried over from frame to frame, so a list's first line starts where the last frame's
    // ended. It is in whole pixels without antialiasing and in 16.16 pixels with it.
    Point beam;
    std::vector<u32 (*)()> color_callbacks;  // in the order the board added them

    // What is on the screen: the list, its pixels, and where each entry's pixels end.
    std::vector<VectorPoint> shown;
    std::vector<LitPixel> lit;
    // Running totals, one for each entry of `shown`. With 3, 3, 10, entry 1 lit nothing and entry
    // 2 owns pixels 3 to 9 of `lit`.
    std::vector<size_t> lit_until;
    u32 shown_mirror = 0;
};

Monitor monitor;

// What a state holds of the monitor: the list that the next frame draws, which the program may not
// refill for a while, where the beam stands, and the cocktail mirroring.
enum SavedKind : u8 { SAVED_LINE, SAVED_CLIP, SAVED_CALLBACK_LINE };

// Unused places stay zero, and `count` tells how many are in use. Since `first` and `second`
// change their meaning with `kind`, the three must be read together.
struct SavedMonitor {
    int count = 0;
    std::array<i32, MAX_ENTRIES> x{};
    std::array<i32, MAX_ENTRIES> y{};
    std::array<i32, MAX_ENTRIES> first{};   // a line's colour, a clip's far x
    std::array<i32, MAX_ENTRIES> second{};  // a line's intensity, a clip's far y
    std::array<u8, MAX_ENTRIES> kind{};     // a callback line adds its callback's number
    std::array<i64, 2> beam{};
    u32 mirror = 0;
};

SavedMonitor saved;
int state_registered_in = -1;

Rgb dimmed(Rgb color, int level) {
    return {u8(color.red * level >> 8), u8(color.green * level >> 8), u8(color.blue * level >> 8)};
}

// Draws one frame.
class Painter {
public:
    explicit Painter(Bitmap& bitmap)
        : bitmap_(bitmap),
          screen_(bitmap.bounds()),
          clip_(screen_),
          block_columns_((bitmap.width + DIRTY_BLOCK - 1) / DIRTY_BLOCK),
          dirty_blocks_(size_t(block_columns_ * (bitmap.height / DIRTY_BLOCK + 1))) {}

    // The comparison has to come first, as it looks up old pixels in the record that erasing
    // empties. All entries are redrawn, changed or not, because erasing blackened them all;
    // `marking_` only decides whether their blocks are reported.
    void paint() {
        const std::vector<bool> changed = vector_mark_changes();
        erase();
        monitor.lit_until.clear();
        for (size_t i = 0; i < monitor.list.size(); ++i) {
            const VectorPoint& entry = monitor.list[i];
            marking_ = changed[i];
            entry.is_clip ? vector_set_clip(entry.at, entry.clip_corner) : vector_draw_to(entry);
            // Clips and unlit moves get a total too, which keeps the totals in step with the
            // list's entries.
            monitor.lit_until.push_back(monitor.lit.size());
        }
        monitor.shown = monitor.list;
        monitor.shown_mirror = monitor.mirror;
        report_dirty_blocks();
    }

private:
    void mark(int x, int y) {
        dirty_blocks_[size_t(y / DIRTY_BLOCK * block_columns_ + x / DIRTY_BLOCK)] = true;
    }

    void mark_shown_entry(size_t n) {
        for (size_t i = n == 0 ? 0 : monitor.lit_until[n - 1]; i < monitor.lit_until[n]; ++i) {
            // The recorded pixels come from the bitmap of the frame before, which may have been
            // larger than this one, hence the check against the screen.
            const LitPixel pixel = monitor.lit[i];
            if (screen_.contains(pixel.x, pixel.y)) mark(pixel.x, pixel.y);
        }
    }

    // Marks the old lines that go, and says which of the new ones differ. A line is the same when
    // its end, its start and its clip are.
    std::vector<bool> vector_mark_changes() {
        // Entries beyond the end of the old list are never reached by the loop and so stay
        // changed.
        std::vector<bool> changed(monitor.list.size(), true);
        // The first line starts where the beam was left, which isn't compared, so the first entry
        // always counts as changed.
        bool same_start = false;
        bool same_clip = true;
        for (size_t i = 0; i < monitor.shown.size(); ++i) {
            if (i < monitor.list.size() && monitor.mirror == monitor.shown_mirror) {
                const VectorPoint& entry = monitor.list[i];
                // A colour callback may answer differently each time, so its lines never count as
                // the same. The line after one is redrawn as changed too, since its start isn't
                // the same.
                const bool same = entry == monitor.shown[i] && !entry.color_callback;
                // A differing clip, or a clip on one side only, makes all that follows count as
                // changed until a clip that matches comes along.
                if (entry.is_clip || monitor.shown[i].is_clip) same_clip = same;
                changed[i] = !(same && same_start && same_clip);
                // A clip doesn't move the beam, so an equal one leaves the start as it was. One
                // that differs spoils it, as the entry it is compared with may have been a line
                // that moved the beam.
                same_start = entry.is_clip ? same_start && same : same;
                if (!changed[i]) continue;
            }
            mark_shown_entry(i);
        }
        return changed;
    }

    void report_dirty_blocks() const {
        for (size_t i = 0; i < dirty_blocks_.size(); ++i) {
            if (!dirty_blocks_[i]) continue;
            // Undoes the numbering in `mark`: with 40 columns, pixel (35, 20) is in block 42,
            // which covers x from 32 to 47 and y from 16 to 31.
            const int x = int(i) % block_columns_ * DIRTY_BLOCK;
            const int y = int(i) / block_columns_ * DIRTY_BLOCK;
            const Rectangle area =
                screen_.intersect({x, x + DIRTY_BLOCK - 1, y, y + DIRTY_BLOCK - 1});
            if (!area.empty()) osd_mark_dirty_area(area.min_x, area.min_y, area.max_x, area.max_y);
        }
    }

    void blacken(int x, int y) {
        if (bitmap_.depth == 32) {
            bitmap_.row<u32>(y)[x] = 0;
        } else {
            bitmap_.row<u16>(y)[x] = 0;
        }
    }

    void erase() {
        for (const LitPixel pixel : monitor.lit) {
            if (screen_.contains(pixel.x, pixel.y)) blacken(pixel.x, pixel.y);
        }
        // After a frame too busy to record, any pixel may be lit.
        if (monitor.lit.size() == MAX_RECORDED_PIXELS) {
            for (int y = 0; y < bitmap_.height; ++y) {
                for (int x = 0; x < bitmap_.width; ++x) blacken(x, y);
            }
            std::fill(dirty_blocks_.begin(), dirty_blocks_.end(), true);
        }
        monitor.lit.clear();
    }

    // Light is added to what is there, so crossings come out brighter and the bitmap must be black
    // before a frame. A pixel is recorded even when its colour adds nothing.
    void plot(i64 wide_x, i64 wide_y, Rgb color) {
        const int x = int(wide_x);
        const int y = int(wide_y);
        if (!clip_.contains(x, y)) return;
        if (bitmap_.depth == 32) {
            u32& pixel = bitmap_.row<u32>(y)[x];
            pixel = to_888(add_light(from_888(pixel), color));
        } else {
            u16& pixel = bitmap_.row<u16>(y)[x];
            pixel = add_light_555(pixel, to_555(color));
        }
        if (monitor.lit.size() < MAX_RECORDED_PIXELS) monitor.lit.push_back({u16(x), u16(y)});
        if (marking_) mark(x, y);
    }

    // One coordinate of a list in 16.16 pixels, where `span` units fill `pixels`.
    static i64 scale(i64 coordinate, int pixels, int span, bool mirrored) {
        const i64 factor = pixels * ((i64{1} << (44 - monitor.fraction_bits)) / std::max(span, 1));
        const __int128 exact = __int128{coordinate} * 16 * factor >> 32;
        constexpr i32 limit = std::numeric_limits<i32>::max();
        const i64 position = i64(std::clamp<__int128>(exact, -limit, limit));
        return mirrored ? i64{pixels - 1} * ONE - position : position;
    }

    // The mirroring is applied along the list's own axes, before the swap, and the machine's flips
    // along the screen's, after it. A swap in both cancels out. When swapped, x runs along the
    // bitmap's height and is scaled to that.
    Point to_screen(Point point) const {
        const Rectangle& area = Machine->visible_area;
        const bool swapped = (monitor.mirror ^ Machine->orientation) & ORIENT_SWAP_XY;
        Point at{scale(point.x, swapped ? bitmap_.height : bitmap_.width, area.max_x - area.min_x,
                       monitor.mirror & ORIENT_FLIP_X),
                 scale(point.y, swapped ? bitmap_.width : bitmap_.height, area.max_y - area.min_y,
                       monitor.mirror & ORIENT_FLIP_Y)};
        if (swapped) std::swap(at.x, at.y);
        if (Machine->orientation & ORIENT_FLIP_X) at.x = i64{screen_.max_x} * ONE - at.x;
        if (Machine->orientation & ORIENT_FLIP_Y) at.y = i64{screen_.max_y} * ONE - at.y;
        return at;
    }

    // Holds for the entries after it until the next clip; a frame begins with the whole screen. An
    // empty or reversed area opens the clip to the whole screen instead of hiding everything.
    void vector_set_clip(Point first, Point second) {
        clip_ = screen_;
        if (first.x >= second.x || first.y >= second.y) {
            error_log_printf("Error in clipping parameters.\n");
            return;
        }
        const Point a = to_screen(first);
        const Point b = to_screen(second);
        // Mirroring and flips can put either corner first, hence the min and max. The far edges
        // are exclusive: corners at pixels 10 and 20 leave 10 to 19.
        clip_ =
            screen_.intersect({int(std::min(a.x, b.x) >> 16), int(std::max(a.x, b.x) >> 16) - 1,
                               int(std::min(a.y, b.y) >> 16), int(std::max(a.y, b.y) >> 16) - 1});
    }

    void vector_draw_to(const VectorPoint& entry) {
        Point to = to_screen(entry.at);
        if (!monitor.antialias) {
            to = {to.x >> 16, to.y >> 16};
        } else if (monitor.beam_width == ONE) {
            // At a width of exactly one pixel, ends are rounded to whole pixels, 2.5 to 3.0, so
            // that a horizontal or vertical line fills one row or column instead of smearing over
            // two.
            to = {(to.x + ONE / 2) & -ONE, (to.y + ONE / 2) & -ONE};
        }
        // The beam moves even if the line is unlit, which is how a list jumps to a new start.
        Point from = std::exchange(monitor.beam, to);
        level_ = tables.gamma[size_t(entry.intensity)];
        if (level_ == 0) return;
        entry_ = &entry;

        // From here on, x is the line's longer axis.
        steep_ = std::abs(to.y - from.y) > std::abs(to.x - from.x);
        if (steep_) {
            std::swap(from.x, from.y);
            std::swap(to.x, to.y);
        }
        monitor.antialias ? draw_smooth_line(from, to) : draw_plain_line(from, to);
    }

    void plot_on_line(i64 along, i64 across, int coverage = 256) {
        Rgb color = from_888(entry_->color);
        // The callback is asked three times for each pixel, in order: red is taken from the first
        // answer, green from the second and blue from the third. Successive answers can thus mix
        // within one pixel.
        if (const auto next_color = entry_->color_callback) {
            color = {from_888(next_color()).red, from_888(next_color()).green,
                     from_888(next_color()).blue};
        }
        color = dimmed(dimmed(color, level_), coverage);
        steep_ ? plot(across, along, color) : plot(along, across, color);
    }

    // Visits the pixels from `from` to `to` that are within the clip, with the steps taken to each.
    template <typename Visitor>
    void for_each_step(i64 from, i64 to, Visitor visit) const {
        const i64 low = std::max<i64>(std::min(from, to), steep_ ? clip_.min_y : clip_.min_x);
        const i64 high = std::min<i64>(std::max(from, to), steep_ ? clip_.max_y : clip_.max_x);
        for (i64 along = low; along <= high; ++along) visit(along, std::abs(along - from));
    }

    // The pixels of Bresenham's line, each worked out from the start so that none outside costs.
    void draw_plain_line(Point from, Point to) {
        // At least 1, so that a line of no length divides safely by it and draws a single dot.
        const i64 run = std::max<i64>(std::abs(to.x - from.x), 1);
        const i64 rise = std::abs(to.y - from.y);
        for_each_step(from.x, to.x, [&](i64 along, i64 steps) {
            // Steps times rise over run, rounded to the nearest with halves going down. For a run
            // of 4 and a rise of 2, steps 0 to 4 give 0, 0, 1, 1, 2.
            const i64 risen = (steps * rise - run / 2 + run - 1) / run;
            plot_on_line(along, to.y >= from.y ? from.y + risen : from.y - risen);
        });
    }

    // The pixels at the beam's two edges are lit by as much as it covers them.
    void draw_smooth_line(Point from, Point to) {
        // In sixteenths of a pixel, and the 16 below makes up for it: 8 pixels across give 128,
        // and 4 pixels up give 262144 * 16 / 128 = 32768, a slope of one half. The run loses its
        // low bits, which could push the slope past 1, so the clamp also keeps the index into
        // `widening` in range.
        const i64 run = std::abs(to.x - from.x) >> 12;
        const i64 slope = run == 0 ? ONE : std::clamp<i64>((to.y - from.y) * 16 / run, -ONE, ONE);
        const i64 width =
            i64{monitor.beam_width} * 16 * tables.widening[size_t(std::abs(slope) >> 5)] >> 32;
        // A wider or narrower beam is centred on the line. One of a single pixel starts at it,
        // which with the rounded ends keeps a level line within its row.
        const i64 start = monitor.beam_width == ONE ? from.y : from.y - width / 2;
        for_each_step(from.x >> 16, to.x >> 16, [&](i64 along, i64 steps) {
            const i64 near = start + steps * slope;
            const i64 far = near + width;
            i64 across = near >> 16;
            // The first pixel is covered from `near` to its end and the last from its beginning to
            // `far`. If both have a fraction of a quarter, the levels are 191 and 64, which gamma
            // turns into 200 and 80; pixels between are lit in full.
            plot_on_line(along, across++, tables.gamma[255 - bits(u64(near), 8, 8)]);
            while (across < far >> 16) plot_on_line(along, across++);
            plot_on_line(along, across, tables.gamma[bits(u64(far), 8, 8)]);
        });
    }

    Bitmap& bitmap_;
    const Rectangle screen_;
    Rectangle clip_;
    // Must be declared before `dirty_blocks_`, whose size is worked out from it during
    // construction.
    const int block_columns_;
    std::vector<u8> dirty_blocks_;

    // The line being drawn.
    const VectorPoint* entry_ = nullptr;
    int level_ = 0;
    bool steep_ = false;
    bool marking_ = false;
};

void append(const VectorPoint& entry) {
    if (monitor.list.size() < MAX_ENTRIES) {
        monitor.list.push_back(entry);
    } else {
        error_log_printf("*** Warning! Vector list overflow!\n");
    }
}

// Flicker is rolled once, when the point is added, so a list drawn again without a refill keeps
// its levels and needn't be marked as changed. A level of 200 with a flicker of 50 lands between
// 150 and 249. Zero is left alone, so unlit moves never become visible.
int beam_intensity(int nominal) {
    int intensity = int(std::clamp(float(nominal) * monitor.intensity, 0.0f, 255.0f));
    const int flicker = int(monitor.flicker * 2.55);
    if (flicker != 0 && intensity > 0) {
        intensity += (128 - int(machine_noise.below(256))) * intensity * flicker >> 16;
    }
    return std::clamp(intensity, 0, 255);
}

void set_mirror(u32 flag, bool on) {
    monitor.mirror = on ? monitor.mirror | flag : monitor.mirror & ~flag;
}

// Gives a callback the number under which states store it, adding it if it is new. A number
// depends on the order of first use, so it means the same callback after a load only if they were
// added in the same order.
size_t callback_number(u32 (*color)()) {
    auto& known = monitor.color_callbacks;
    const auto found = std::find(known.begin(), known.end(), color);
    if (found != known.end()) return size_t(found - known.begin());
    known.push_back(color);
    return known.size() - 1;
}

// The places beyond the list are saved empty, so that a state shows only what the list holds.
void save_monitor() {
    saved = {.count = int(monitor.list.size())};
    for (size_t i = 0; i < monitor.list.size(); ++i) {
        const VectorPoint& entry = monitor.list[i];
        saved.x[i] = i32(entry.at.x);
        saved.y[i] = i32(entry.at.y);
        if (entry.is_clip) {
            saved.kind[i] = SAVED_CLIP;
            saved.first[i] = i32(entry.clip_corner.x);
            saved.second[i] = i32(entry.clip_corner.y);
        } else {
            saved.kind[i] = u8(entry.color_callback
                                   ? SAVED_CALLBACK_LINE + callback_number(entry.color_callback)
                                   : size_t{SAVED_LINE});
            saved.first[i] = i32(entry.color);
            saved.second[i] = entry.intensity;
        }
    }
    saved.beam = {monitor.beam.x, monitor.beam.y};
    saved.mirror = monitor.mirror;
}

// A loaded state may hold anything: each value is brought into the range that drawing can take.
void load_monitor() {
    monitor.list.clear();
    for (size_t i = 0; i < size_t(std::clamp(saved.count, 0, int(MAX_ENTRIES))); ++i) {
        const Point at{saved.x[i], saved.y[i]};
        if (saved.kind[i] == SAVED_CLIP) {
            monitor.list.push_back(
                {.at = at, .is_clip = true, .clip_corner = {saved.first[i], saved.second[i]}});
            continue;
        }
        // For kinds below the callback ones this wraps to a huge number, which the test of the
        // kind keeps from being used. A number that no known callback has turns the entry into a
        // plain line of the stored colour.
        const size_t callback = size_t(saved.kind[i] - SAVED_CALLBACK_LINE);
        monitor.list.push_back({.at = at,
                                .color = u32(saved.first[i]) & 0xffffff,
                                .intensity = std::clamp(saved.second[i], 0, 255),
                                .color_callback = saved.kind[i] >= SAVED_CALLBACK_LINE &&
                                                          callback < monitor.color_callbacks.size()
                                                      ? monitor.color_callbacks[callback]
                                                      : nullptr});
    }
    // Beyond any point that the list's coordinates reach on the screen, in whole pixels or in
    // 16.16 ones; within it, no line's arithmetic overflows.
    const i64 reach = i64{1} << (monitor.antialias ? 32 : 17);
    monitor.beam = {std::clamp(saved.beam[0], -reach, reach),
                    std::clamp(saved.beam[1], -reach, reach)};
    monitor.mirror = saved.mirror & (ORIENT_FLIP_X | ORIENT_FLIP_Y | ORIENT_SWAP_XY);
}

void register_state() {
    // Registers again only if the generation has changed since the last call, so repeated starts
    // within one generation add nothing twice.
    if (std::exchange(state_registered_in, state_save_generation()) == state_save_generation()) {
        return;
    }
    state_save_add("vector", 0, "list length", saved.count);
    state_save_add("vector", 0, "list x", saved.x);
    state_save_add("vector", 0, "list y", saved.y);
    state_save_add("vector", 0, "list first", saved.first);
    state_save_add("vector", 0, "list second", saved.second);
    state_save_add("vector", 0, "list kind", saved.kind);
    state_save_add("vector", 0, "beam", saved.beam);
    state_save_add("vector", 0, "mirror", saved.mirror);
    ss_register_presave_func(save_monitor);
    ss_register_postload_func(load_monitor);
}

}  // namespace

bool vector_video_start() {
    if (Machine->screen_depth != 15 && Machine->screen_depth != 32) {
        error_log_printf("Vector games have to use direct RGB modes!\n");
        return false;
    }
    // Everything not named here falls back to its default: the list, the pixel record, the
    // mirroring, the intensity and the colour callbacks. Fraction bits may be set before the
    // start, but the others have to be set after it.
    monitor = {.fraction_bits = monitor.fraction_bits,
               .flicker = run_options.vector_flicker,
               .antialias = run_options.antialias,
               .beam_width = run_options.beam_width};
    register_state();
    return true;
}

// The area asked for is ignored: the whole list is drawn every time, since the pixel record has to
// cover the whole bitmap.
void vector_video_update(Bitmap* bitmap, const Rectangle*) { Painter(*bitmap).paint(); }

void vector_reset() {
    // Unlike a start, this drops the fraction bits as well.
    monitor = {};
    vector_update_count = 0;
}

void vector_set_fraction_bits(int count) { monitor.fraction_bits = count; }
void vector_mirror_x(bool on) { set_mirror(ORIENT_FLIP_X, on); }
void vector_mirror_y(bool on) { set_mirror(ORIENT_FLIP_Y, on); }
void vector_exchange_xy(bool on) { set_mirror(ORIENT_SWAP_XY, on); }

// Empties only the list to be drawn next. The copy of the one on the screen stays, for the next
// frame to compare with and erase.
void vector_new_list() { monitor.list.clear(); }

void vector_append_point(int x, int y, u32 color, int intensity) {
    append({.at = {x, y}, .color = color, .intensity = beam_intensity(intensity)});
}

// Called ahead of any use, this settles the callbacks' numbers, so that a state can be loaded
// before a line has used them.
void vector_add_color_callback(u32 (*color)()) { callback_number(color); }

void vector_append_point_callback(int x, int y, u32 (*color)(), int intensity) {
    append({.at = {x, y}, .intensity = beam_intensity(intensity), .color_callback = color});
}

void vector_append_clip(int x1, int y1, int x2, int y2) {
    append({.at = {x1, y1}, .is_clip = true, .clip_corner = {x2, y2}});
}

void vector_set_intensity(float factor) { monitor.intensity = factor; }
float vector_read_intensity() { return monitor.intensity; }
void vector_set_flicker(float amount) { monitor.flicker = amount; }
float vector_read_flicker() { return monitor.flicker; }

}  // namespace vesk
