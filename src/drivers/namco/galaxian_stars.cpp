// The Galaxian board's star field and its derivatives' backgrounds.
//
// The stars come from a 17-bit shift register clocked along every half pixel of the frame: where
// it holds eight ones with bit 16 clear, a star of the colour in its bits 7-12 lights. Two 555s
// make the field scroll (one step a frame) or blink (four phases, some 0.83 s each). The
// backgrounds are a colour, a colour ramp, a river, or stripes that a PROM chooses.
#include "drivers/namco/galaxian_stars.h"

#include <utility>

#include "drivers/namco/galaxian_video.h"

namespace vesk {
namespace {

constexpr size_t STAR_COUNT = 252;

// A 555 astable of 100 kilohm, 10 kilohm and 10 microfarad.
constexpr double blink_period = 0.693 * (100000 + 2 * 10000) * 0.00001;

// Built with the palette, once in a run, with the timers; the video start takes them up.
struct {
    bool fresh = false;  // built in this run
    std::array<StarEntry, STAR_COUNT> table{};
    size_t count = 0;
    Timer* blink_timer = nullptr;
    Timer* scroll_timer = nullptr;
} field;

struct {
    bool galaxian_stars_enabled = false;
    u32 galaxian_stars_scroll = 0;  // counts up without end; only its low 17 bits show
    u32 galaxian_stars_blink = 0;
    bool timers_armed = false;

    bool galaxian_background_enable = false;
    u8 galaxian_background_color = 0;  // three bits
} stars;

constexpr double scroll_lead = 1e-6;

double scroll_period() { return 1.0 / Machine->mdesc->frame_rate; }

void blink_tick(int) { ++stars.galaxian_stars_blink; }
void scroll_tick(int) {
    if (stars.galaxian_stars_enabled) ++stars.galaxian_stars_scroll;
}

// The register runs along each line from the right, and the lines from the bottom up.
size_t generate_stars(std::array<StarEntry, STAR_COUNT>& table) {
    size_t count = 0;
    u32 shift = 0;
    for (int y = 255; y >= 0; --y) {
        for (int x = 511; x >= 0; --x) {
            const u32 feedback = u32(!bit(shift, 16)) ^ bit(shift, 4);
            const u32 next = (shift << 1 | feedback) & 0x1ffff;
            if (!bit(next, 16) && (next & 0xff) == 0xff) {
                const u8 color = u8(~(shift >> 7) & 0x3f);
                if (color != 0 && count < table.size()) {
                    table[count] = {u16(x), u8(y), color};
                }
                count += color != 0;
            }
            shift = next;
        }
    }
    return count;
}

// --- Drawing a star -----------------------------------------------------------------------------

void arm_timers(bool blink, bool scroll) {
    if (stars.timers_armed) return;
    stars.timers_armed = true;
    if (blink) timer_arm(field.blink_timer, blink_period, 0, blink_period);
    // The field steps at each frame's end, before the frame is drawn. Armed at a draw, a step
    // falling due at the very moment of the next draw would leave the two in whatever order the
    // timers stood in, which a state loaded in a new run does not keep: it falls due a little
    // earlier instead.
    if (scroll) {
        timer_arm(field.scroll_timer, scroll_period() - scroll_lead, 0, scroll_period());
    }
}

// The line and the column must differ in their lowest and fourth bits.
bool passes_parity(u32 x, u32 y) { return bit(y, 0) != bit(x, 3); }

bool passes_blink(const StarEntry& star) {
    switch (stars.galaxian_stars_blink & 3) {
    case 0: return bit(star.color, 0);
    case 1: return bit(star.color, 2);
    case 2: return bit(star.y, 1);
    default: return true;
    }
}

void plot_star(Bitmap* bitmap, u32 x, u32 y, u8 color) {
    const Rectangle& area = Machine->visible_area;
    if (int(x) < area.min_x || int(x) > area.max_x || int(y) < area.min_y || int(y) > area.max_y) {
        return;
    }
    if (screen_flipped_x) x = 255 - x;
    if (screen_flipped_y) y = 255 - y;
    bitmap->put_pixel(int(x), int(y), galaxian_pen(GALAXIAN_STAR_COLORS + color));
}

std::span<const StarEntry> table() { return std::span(field.table).first(field.count); }

// Where a star of the scrolling field lies: past the end of a line it goes on in the next.
struct Place {
    u32 x;
    u32 y;
};
Place scrolled(const StarEntry& star, u32 v) {
    return {(v & 0x1ff) / 2, (star.y + (v >> 9)) & 0xff};
}

// --- Backgrounds --------------------------------------------------------------------------------

void fill_visible(Bitmap* bitmap, u32 color) {
    bitmap_fill(bitmap, galaxian_pen(color), &Machine->visible_area);
}

// A colour for each column, down the whole height.
void draw_columns(Bitmap* bitmap, const std::array<u16, 256>& colors) {
    std::array<u16, 256> bounded;
    for (size_t x = 0; x < colors.size(); ++x) {
        bounded[x] = colors[x] < Machine->pens.size() ? colors[x] : 0;
    }
    for (int y = 0; y < 256; ++y) bitmap_draw_row16(bitmap, 0, y, bounded, Machine->pens);
}

// Eight columns for each of 32 stripes, mirrored with a flip in x.
std::array<u16, 256> stripes(const std::array<u16, 32>& stripe_colors) {
    std::array<u16, 256> colors;
    for (size_t i = 0; i < 32; ++i) {
        const size_t stripe = screen_flipped_x ? 31 - i : i;
        std::fill_n(colors.begin() + 8 * stripe, 8, stripe_colors[i]);
    }
    return colors;
}

void draw_ramp(Bitmap* bitmap, u32 second_ramp) {
    if (!stars.galaxian_background_enable) {
        fill_visible(bitmap, 0);
        return;
    }
    std::array<u16, 256> colors;
    for (u32 x = 0; x < 256; ++x) {
        colors[x] = u16(x < 128   ? GALAXIAN_BACKGROUND + x
                        : x < 248 ? second_ramp + (x - 128)
                                  : GALAXIAN_BACKGROUND);
    }
    draw_columns(bitmap, colors);
}

}  // namespace

// --- Shared with the video ----------------------------------------------------------------------

void galaxian_set_color(std::span<u8> palette, u32 color, u8 red, u8 green, u8 blue) {
    if (3 * size_t{color} + 2 >= palette.size()) return;
    palette[3 * color] = red;
    palette[3 * color + 1] = green;
    palette[3 * color + 2] = blue;
}

u32 galaxian_pen(u32 color) {
    const std::span<u32> pens = Machine->pens;
    return color < pens.size() ? pens[color] : pens.empty() ? 0 : pens[0];
}

u8 galaxian_prom_byte(int region, u32 index) {
    const std::span<const u8> prom = region_bytes(region);
    return index < prom.size() ? prom[index] : 0;
}

void galaxian_stars_init(std::span<u8> palette) {
    constexpr u8 level[] = {0x00, 0x88, 0xcc, 0xff};
    for (u32 c = 0; c < 64; ++c) {
        galaxian_set_color(palette, GALAXIAN_STAR_COLORS + c, level[c & 3], level[c >> 2 & 3],
                           level[c >> 4 & 3]);
    }
    field.count = generate_stars(field.table);
    field.blink_timer = board_timer("galaxian_stars", "blink", blink_tick);
    field.scroll_timer = board_timer("galaxian_stars", "scroll", scroll_tick);
    field.fresh = true;
}

bool galaxian_stars_start(bool has_stars) {
    start_state("galaxian_stars", stars, stars.galaxian_stars_enabled, stars.galaxian_stars_scroll,
                stars.galaxian_stars_blink, stars.timers_armed, stars.galaxian_background_enable,
                stars.galaxian_background_color);
    // What an earlier run left is gone with it.
    if (!std::exchange(field.fresh, false)) field = {};
    if (has_stars && field.count != STAR_COUNT) {
        error_log_printf("total_stars = %d, STAR_COUNT = %d\n", int(field.count), int(STAR_COUNT));
        return false;
    }
    return true;
}

std::span<const StarEntry> galaxian_star_table() { return table(); }

bool galaxian_stars_on() { return stars.galaxian_stars_enabled; }

void galaxian_stars_enable_w(u32, u8 data) {
    stars.galaxian_stars_enabled = bit(data, 0);
    if (!stars.galaxian_stars_enabled) stars.galaxian_stars_scroll = 0;
}

void galaxian_background_enable_w(u32, u8 data) { stars.galaxian_background_enable = bit(data, 0); }

template <int Bit>
void background_color_bit_w(u32, u8 data) {
    stars.galaxian_background_color =
        u8((stars.galaxian_background_color & ~(1 << Bit)) | bit(data, 0) << Bit);
}

void galaxian_background_color_bit0_w(u32 offset, u8 data) {
    background_color_bit_w<0>(offset, data);
}
void galaxian_background_color_bit1_w(u32 offset, u8 data) {
    background_color_bit_w<1>(offset, data);
}
void galaxian_background_color_bit2_w(u32 offset, u8 data) {
    background_color_bit_w<2>(offset, data);
}

// --- Star drawers -------------------------------------------------------------------------------

void stars_draw_scrolling(Bitmap* bitmap) {
    arm_timers(false, true);
    for (const StarEntry& star : table()) {
        const Place at = scrolled(star, star.x + stars.galaxian_stars_scroll);
        if (passes_parity(at.x, at.y)) plot_star(bitmap, at.x, at.y, star.color);
    }
}

void stars_draw_blinking(Bitmap* bitmap) {
    arm_timers(true, false);
    for (const StarEntry& star : table()) {
        const u32 x = star.x / 2u;
        if (passes_parity(x, star.y) && passes_blink(star))
            plot_star(bitmap, x, star.y, star.color);
    }
}

// Only the left half of the screen has stars.
void stars_draw_blinking_left(Bitmap* bitmap) {
    arm_timers(true, false);
    for (const StarEntry& star : table()) {
        const u32 x = star.x / 2u;
        if (x < 128 && passes_parity(x, star.y) && passes_blink(star)) {
            plot_star(bitmap, x, star.y, star.color);
        }
    }
}

// The field scrolls the other way, and a PROM says in which columns of eight it shows.
void stars_draw_prom_gated(Bitmap* bitmap) {
    arm_timers(false, true);
    for (const StarEntry& star : table()) {
        const Place at = scrolled(star, star.x - stars.galaxian_stars_scroll);
        const u8 gate = galaxian_prom_byte(REGION_TYPE_USER2, ((at.x >> 3) + 1) & 31);
        if (passes_parity(at.x, at.y) && bit(gate, 2)) plot_star(bitmap, at.x, at.y, star.color);
    }
}

// Parity and blink go by the star's own place, before the scroll.
void stars_draw_blinking_scrolling(Bitmap* bitmap) {
    arm_timers(true, true);
    for (const StarEntry& star : table()) {
        if (!passes_parity(star.x / 2u, star.y) || !passes_blink(star)) continue;
        const Place at = scrolled(star, star.x + stars.galaxian_stars_scroll);
        if (at.x < 240) plot_star(bitmap, at.x, at.y, star.color);
    }
}

// --- Background drawers -------------------------------------------------------------------------

void background_draw_enable(Bitmap* bitmap) {
    fill_visible(bitmap, stars.galaxian_background_enable ? GALAXIAN_BACKGROUND : 0);
}

void background_draw_rgb(Bitmap* bitmap) {
    fill_visible(bitmap, GALAXIAN_BACKGROUND + stars.galaxian_background_color);
}

// Bytes 1-31 of the PROM colour the stripes; flipped, bytes 32-62 do, from the other side.
void background_draw_prom_columns(Bitmap* bitmap) {
    std::array<u16, 32> colors;
    for (u32 i = 0; i < 32; ++i) {
        const bool last = screen_flipped_x ? i == 0 : i == 31;
        const u32 index = screen_flipped_x ? 31 + i : i + 1;
        colors[i] =
            u16(GALAXIAN_BACKGROUND + (last ? 0 : galaxian_prom_byte(REGION_TYPE_USER1, index)));
    }
    draw_columns(bitmap, stripes(colors));
}

void background_draw_river(Bitmap* bitmap) {
    std::array<u16, 256> colors;
    const bool river_right = screen_flipped_x;
    for (u32 x = 0; x < 256; ++x) colors[x] = (x >= 128) == river_right ? GALAXIAN_BACKGROUND : 0;
    draw_columns(bitmap, colors);
}

// The PROM gates the background's colour bits, stripe by stripe.
void background_draw_prom_rgb_columns(Bitmap* bitmap) {
    std::array<u16, 32> colors;
    const u8 color = stars.galaxian_background_color;
    for (u32 i = 0; i < 32; ++i) {
        const u8 gates = galaxian_prom_byte(REGION_TYPE_USER1, i);
        u32 c = 0;
        if (!bit(gates, 1)) c = color & 3;
        if (!bit(gates, 0) && bit(color, 2)) c |= 4;
        colors[i] = u16(GALAXIAN_BACKGROUND + c);
    }
    draw_columns(bitmap, stripes(colors));
}

void background_draw_gradient(Bitmap* bitmap) { draw_ramp(bitmap, GALAXIAN_BACKGROUND + 8); }
void background_draw_double_gradient(Bitmap* bitmap) { draw_ramp(bitmap, 226); }

}  // namespace vesk
