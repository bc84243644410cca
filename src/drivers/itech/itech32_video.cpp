// The blitter draws at once, when its command register is written: raw images walked with 8.8
// steps through the source and the destination, which scale, flip, skew and shear them, and
// run-length coded images. Every pixel drawn to a plane is or'ed with that plane's colour latch.
// The screen shows plane 0, and plane 1 where plane 0's pixel has the low byte 0xff.
#include <algorithm>
#include <array>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "drivers/common/board.h"
#include "drivers/common/guest.h"
#include "drivers/itech/itech32.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"

namespace vesk::itech32 {
namespace {

// clang-format off
enum VideoRegister : u8 {
    STATUS = 0, INTSTATE = 1, TRANSFER = 2, FLAGS = 3, COMMAND = 4, INTENABLE = 5,
    HEIGHT = 6, WIDTH = 7, SOURCE_LOW = 8, DEST_X = 9, DEST_Y = 10,
    SOURCE_Y_STEP = 11, SOURCE_X_STEP = 12, DEST_X_STEP = 13, DEST_Y_STEP = 14,
    SKEW = 15, SHEAR = 16,
    CLIP_LEFT = 18, CLIP_RIGHT = 19, CLIP_TOP = 20, CLIP_BOTTOM = 21,
    INT_SCANLINE = 22, SOURCE_HIGH = 23,
    PLANE0_Y = 34, PLANE1_Y = 35, PLANE1_Y_EXTRA = 36,
    PLANE0_X = 38, PLANE1_X = 39, PLANE1_X_EXTRA = 40,
};
// clang-format on

enum Command : u16 { RAW_BLIT = 1, RLE_BLIT = 2, START_TRANSFER = 3, ROW_FILL = 6 };

constexpr u16 FLAG_TRANSPARENT = 0x001;  // a source value of 0xff is not drawn
constexpr u16 FLAG_XFLIP = 0x002;
constexpr u16 FLAG_YFLIP = 0x004;
constexpr u16 FLAG_DEST_X_STEP = 0x008;  // register 13 steps X, else 1.0
constexpr u16 FLAG_SKEW_UP = 0x010;
constexpr u16 FLAG_SHEAR_ADD = 0x020;
constexpr u16 FLAG_CLIP = 0x400;  // without it a blit runs with the clip opened

constexpr u16 INT_SCANLINE_BIT = 0x04;
constexpr u16 INT_BLIT_DONE = 0x40;
constexpr u8 TRANSPARENT_VALUE = 0xff;

constexpr u32 PLANE_WIDTH = 512;
constexpr u32 X_MASK = PLANE_WIDTH - 1;
constexpr u32 GUARD_ROWS = 8;  // above and below each plane: a row read past its end stays inside
constexpr i64 OPEN_CLIP = 4095;

// A blit that the program can make endless (a step of 0, a step of 1/256 across a wide clip)
// stops after this many pixels: many times more than a plane holds.
constexpr u32 BLIT_STEPS = 1u << 24;

struct {
    u16 regs[64]{};
    u16 transfer_columns = 0;  // left in this row
    u16 transfer_rows = 0;
    u16 transfer_x = 0;
    u16 transfer_y = 0;
} video;

std::vector<u16> vram;  // both planes, each with its guard rows
u16* planes[2]{};
u32 y_mask = 0;
std::span<const u8> grom;
Timer* scanline_timer = nullptr;

u16* plane_row(int plane, u32 y) { return planes[plane] + (y & y_mask) * PLANE_WIDTH; }
u16& plane_pixel(int plane, u32 y, u32 x) { return plane_row(plane, y)[x & X_MASK]; }

u8 grom_at(u64 offset) { return grom[offset < grom.size() ? offset : offset % grom.size()]; }

void update_video_lines() {
    const u16 pending = video.regs[INTSTATE] & video.regs[INTENABLE];
    update_interrupts(UNCHANGED, bit(pending, 6), bit(pending, 2));
}

u32 blit_rows() {
    const u16 value = video.regs[HEIGHT];
    return u32(((value >> 1) & 0x100) | (value & 0xff));
}

u32 source_address() {
    const u32 address = u32(latches.grom_bank) << 24 | u32(video.regs[SOURCE_HIGH] & 0xff) << 16 |
                        video.regs[SOURCE_LOW];
    return u32(address % grom.size());
}

// In 8.8, right and bottom exclusive.
struct Clip {
    i64 left;
    i64 right;
    i64 top;
    i64 bottom;

    bool holds_x(i64 x) const { return x >= left && x < right; }
    bool holds_y(i64 y) const { return y >= top && y < bottom; }
};

Clip blit_clip() {
    const u16* r = video.regs;
    if (!(r[FLAGS] & FLAG_CLIP)) return {0, OPEN_CLIP << 8, 0, OPEN_CLIP << 8};
    return {i64{r[CLIP_LEFT]} << 8, i64{r[CLIP_RIGHT]} << 8, i64{r[CLIP_TOP]} << 8,
            i64{r[CLIP_BOTTOM]} << 8};
}

i64 signed_by(u16 value, bool negative) { return negative ? -i64{value} : i64{value}; }

// The geometry that both blits share.
struct Walk {
    Clip clip = blit_clip();
    u32 width = video.regs[WIDTH];
    u32 rows = blit_rows();
    i64 x0 = i64{video.regs[DEST_X] & 0xfffu} << 8;
    i64 y = i64{video.regs[DEST_Y] & 0xfffu} << 8;
    i64 dx = signed_by(video.regs[FLAGS] & FLAG_DEST_X_STEP ? video.regs[DEST_X_STEP] : 0x100,
                       video.regs[FLAGS] & FLAG_XFLIP);
    i64 dy = signed_by(video.regs[DEST_Y_STEP], video.regs[FLAGS] & FLAG_YFLIP);
    i64 shear = signed_by(video.regs[SHEAR], !(video.regs[FLAGS] & FLAG_SHEAR_ADD));
    bool transparent = video.regs[FLAGS] & FLAG_TRANSPARENT;
    StepBudget steps{BLIT_STEPS};

    // Once Y has left the clip the way it moves, no later row draws.
    bool rows_done() const { return (dy >= 0 && y >= clip.bottom) || (dy <= 0 && y < clip.top); }
    void next_row() {
        x0 += shear;
        y += dy;
    }
};

// The steps i, counted from 0, at which x0 + i * dx lies inside [left, right): [first, end).
struct StepRange {
    u64 first = 0;
    u64 end = 0;
};

u64 ceil_div(i64 numerator, i64 denominator) {
    return u64((numerator + denominator - 1) / denominator);
}

StepRange steps_inside(i64 x0, i64 dx, i64 left, i64 right, u64 count) {
    StepRange range;
    if (dx == 0) {
        if (x0 >= left && x0 < right) range.end = count;
    } else if (dx > 0) {
        range.first = x0 >= left ? 0 : ceil_div(left - x0, dx);
        range.end = x0 >= right ? 0 : ceil_div(right - x0, dx);
    } else {
        const i64 d = -dx;
        range.first = x0 < right ? 0 : u64((x0 - right) / d) + 1;
        range.end = x0 < left ? 0 : u64((x0 - left) / d) + 1;
    }
    range.end = std::min(range.end, count);
    range.first = std::min(range.first, range.end);
    return range;
}

void store(int plane, i64 x, i64 y, u8 value) {
    plane_pixel(plane, u32(u64(y) >> 8), u32(u64(x) >> 8)) = latches.color[plane] | value;
}

// --- Command 1: raw images ----------------------------------------------------------------------

void raw_blit(int plane) {
    Walk walk;
    const u32 source = source_address();
    const u32 x_step = video.regs[SOURCE_X_STEP];
    const u32 y_step = video.regs[SOURCE_Y_STEP];
    const i64 skew = signed_by(video.regs[SKEW], video.regs[FLAGS] & FLAG_SKEW_UP);
    const u64 row_end = u64{walk.width} << 8;
    // With a source step of 0 the same pixel comes again and again, as far as the clip lets it.
    const u64 pixels = walk.width == 0 ? 0 : x_step ? ceil_div(i64(row_end), x_step) : ~u64{0};
    const Clip& clip = walk.clip;
    // Where the destination does not move, a source that does not move either draws its pixel
    // once as well as endlessly.
    const u64 count = walk.dx == 0 && x_step == 0 ? std::min<u64>(pixels, 1) : pixels;

    // Enough for the most rows at the finest step; a step of 0 repeats its row until then.
    StepBudget row_budget{0x20000};
    for (u64 sy = 0; sy < u64{walk.rows} << 8 && row_budget.take(); sy += y_step) {
        const u64 row = source + (sy >> 8) * walk.width;
        if (skew == 0) {
            if (walk.rows_done()) break;
            if (clip.holds_y(walk.y)) {
                const StepRange inside =
                    steps_inside(walk.x0, walk.dx, clip.left, clip.right, count);
                for (u64 i = inside.first; i < inside.end && walk.steps.take(); ++i) {
                    const u8 value = grom_at(row + ((i * x_step) >> 8));
                    if (walk.transparent && value == TRANSPARENT_VALUE) continue;
                    store(plane, walk.x0 + i64(i) * walk.dx, walk.y, value);
                }
            }
        } else {
            // Each pixel moves Y as well: every one is clipped, until X or Y leaves the clip the
            // way it moves.
            i64 x = walk.x0;
            i64 y = walk.y;
            for (u64 i = 0; i < pixels && walk.steps.take(); ++i, x += walk.dx, y += skew) {
                if (x >= clip.right || (walk.dx < 0 && x < clip.left)) break;
                if ((skew > 0 && y >= clip.bottom) || (skew < 0 && y < clip.top)) break;
                if (!clip.holds_x(x) || !clip.holds_y(y)) continue;
                const u8 value = grom_at(row + ((i * x_step) >> 8));
                if (walk.transparent && value == TRANSPARENT_VALUE) continue;
                store(plane, x, y, value);
            }
        }
        if (walk.steps.spent()) break;
        walk.next_row();
    }
}

// --- Command 2: run-length images ---------------------------------------------------------------

// A control byte c gives c & 0x7f pixels: with bit 7 that many literal bytes follow, without it
// one byte that repeats.
class RunReader {
public:
    explicit RunReader(u32 offset) : offset_(offset) {}

    bool dead() const { return dead_; }

    u8 next() {
        if (!refill()) return TRANSPARENT_VALUE;
        --run_;
        return literal_ ? next_byte() : value_;
    }

    // Passes over pixels that are not drawn, a run at a time.
    void skip(u64 count) {
        while (count && refill()) {
            const u32 taken = u32(std::min<u64>(count, run_));
            if (literal_) offset_ = u32((u64{offset_} + taken) % grom.size());
            run_ -= taken;
            count -= taken;
        }
    }

private:
    u8 next_byte() {
        const u8 data = grom[offset_];
        offset_ = offset_ + 1 == grom.size() ? 0 : offset_ + 1;
        return data;
    }

    bool refill() {
        while (run_ == 0) {
            if (dead_ || !controls_.take()) {
                dead_ = true;
                return false;
            }
            const u8 control = next_byte();
            run_ = control & 0x7fu;
            literal_ = bit(control, 7);
            if (!literal_) value_ = next_byte();
        }
        return true;
    }

    u32 offset_;
    u32 run_ = 0;
    bool literal_ = false;
    u8 value_ = 0;
    bool dead_ = false;
    StepBudget controls_{BLIT_STEPS};  // one a run, empty ones included
};

// Unscaled images, drawn either way, are the case of a step of 1.0 and no shear: each row skips
// the pixels outside the clip at either end, draws the rest, and takes exactly `width` pixels.
void rle_blit(int plane) {
    Walk walk;
    RunReader reader(source_address());
    const Clip& clip = walk.clip;
    for (u32 row = 0; row < walk.rows && !reader.dead(); ++row, walk.next_row()) {
        if (walk.rows_done()) break;
        if (!clip.holds_y(walk.y)) {
            reader.skip(walk.width);
            continue;
        }
        const StepRange inside = steps_inside(walk.x0, walk.dx, clip.left, clip.right, walk.width);
        reader.skip(inside.first);
        for (u64 i = inside.first; i < inside.end; ++i) {
            if (!walk.steps.take()) return;
            const u8 value = reader.next();
            if (reader.dead()) return;
            if (walk.transparent && value == TRANSPARENT_VALUE) continue;
            store(plane, walk.x0 + i64(i) * walk.dx, walk.y, value);
        }
        reader.skip(walk.width - inside.end);
    }
}

// --- Commands 3 and 6 ---------------------------------------------------------------------------

void start_transfer() {
    video.transfer_columns = video.regs[WIDTH];
    video.transfer_rows = u16(blit_rows());
    video.transfer_x = video.regs[DEST_X] & 0xfff;
    video.transfer_y = video.regs[DEST_Y] & 0xfff;
}

// Each write to the port stores one pixel in every enabled plane, and the port reads back what
// was there.
void transfer_step(u16 data) {
    for (int plane = 0; plane < 2; ++plane) {
        if (!latches.enabled[plane]) continue;
        u16& pixel = plane_pixel(plane, video.transfer_y, video.transfer_x);
        video.regs[TRANSFER] = pixel;
        pixel = u16((data & 0xff) | latches.color[plane]);
    }
    if (--video.transfer_columns == 0) {
        if (--video.transfer_rows != 0) {
            video.transfer_x = video.regs[DEST_X] & 0xfff;
            video.transfer_columns = video.regs[WIDTH];
            ++video.transfer_y;
        }
    } else {
        ++video.transfer_x;
    }
}

// The row at the destination is copied over the rows below it (above it, with Y flipped).
void row_fill(int plane) {
    const u32 y = video.regs[DEST_Y] & 0xfff;
    const u32 x = video.regs[DEST_X] & 0xfff;
    const bool upward = video.regs[FLAGS] & FLAG_YFLIP;
    const u16* from = plane_row(plane, y);
    const u32 rows = std::min(blit_rows(), y_mask + 1);
    for (u32 row = 1; row < rows; ++row) {
        u16* to = plane_row(plane, upward ? y - row : y + row);
        for (u32 column = 0; column < PLANE_WIDTH; ++column) {
            const u32 at = (x + column) & X_MASK;
            to[at] = from[at];
        }
    }
}

void run_command() {
    const u16 command = video.regs[COMMAND];
    for (int plane = 0; plane < 2 && !grom.empty(); ++plane) {
        if (!latches.enabled[plane]) continue;
        switch (command) {
        case RAW_BLIT: raw_blit(plane); break;
        case RLE_BLIT: rle_blit(plane); break;
        case ROW_FILL: row_fill(plane); break;
        default: break;
        }
    }
    if (command == START_TRANSFER) start_transfer();
    video.regs[INTSTATE] |= INT_BLIT_DONE;
    update_video_lines();
}

void arm_scanline_timer() {
    timer_arm(scanline_timer, cpu_time_until_scanline(video.regs[INT_SCANLINE]));
}

void scanline_cb(int) {
    arm_scanline_timer();
    error_log_printf("-------------- (DISPLAY INT @ %d) ----------------\n",
                     cpu_current_scanline());
    video.regs[INTSTATE] |= INT_SCANLINE_BIT;
    update_video_lines();
}

u16 video_r(u32 reg) {
    switch (reg) {
    case STATUS: return u16((video.regs[STATUS] & ~0x08u) | 0x05);
    case FLAGS: return 0xef;
    default: return video.regs[reg];
    }
}

void video_w(u32 reg, u16 data, u16 mem_mask) {
    const u16 old = video.regs[reg];
    combine_data(video.regs[reg], data, mem_mask);
    switch (reg) {
    case INTSTATE:
        video.regs[INTSTATE] = old & u16(~(data & ~mem_mask));
        update_video_lines();
        break;
    case TRANSFER:
        if (video.regs[COMMAND] == START_TRANSFER && video.transfer_rows) transfer_step(data);
        break;
    case COMMAND: run_command(); break;
    case INTENABLE: update_video_lines(); break;
    case INT_SCANLINE: arm_scanline_timer(); break;
    default: break;
    }
}

}  // namespace

u8 grom_bank_mask() {
    const u32 banks = region_length(REGION_TYPE_GFX1) >> 24;
    return u8(banks == 2 ? 3 : banks);
}

u16 timekill_video_r(u32 offset, u16) { return video_r(offset & 0x3f); }
void timekill_video_w(u32 offset, u16 data, u16 mem_mask) {
    video_w(offset & 0x3f, data, mem_mask);
}

u16 bloodstm_video_r(u32 offset, u16) { return video_r((offset >> 1) & 0x3f); }
void bloodstm_video_w(u32 offset, u16 data, u16 mem_mask) {
    video_w((offset >> 1) & 0x3f, data, mem_mask);
}

u32 video32_r(u32 offset, u32) {
    const u32 value = video_r(offset & 0x3f);
    return value << 16 | value;
}

// A write reaches the register through the upper half when that is written, else the lower.
void video32_w(u32 offset, u32 data, u32 mem_mask) {
    if ((mem_mask & 0xffff0000) != 0xffff0000) {
        video_w(offset & 0x3f, u16(data >> 16), u16(mem_mask >> 16));
    } else {
        video_w(offset & 0x3f, u16(data), u16(mem_mask));
    }
}

bool video_start() {
    const u32 height = video_config.vram_height;
    y_mask = height - 1;
    const size_t plane_pixels = (height + 2 * GUARD_ROWS) * PLANE_WIDTH;
    vram.assign(2 * plane_pixels, 0xffff);
    for (int plane = 0; plane < 2; ++plane) {
        planes[plane] = vram.data() + plane * plane_pixels + GUARD_ROWS * PLANE_WIDTH;
        std::fill_n(planes[plane], height * PLANE_WIDTH, u16{0x00ff});
    }
    grom = region_bytes(REGION_TYPE_GFX1);

    start_state("itech32_video", video, video.regs, video.transfer_columns, video.transfer_rows,
                video.transfer_x, video.transfer_y);
    start_state("itech32_latches", latches, latches.color, latches.enabled, latches.grom_bank);
    state_save_add_u16("itech32_video", 0, "vram", vram.data(), u32(vram.size()));
    scanline_timer = board_timer("itech32_video", "scanline", scanline_cb);

    latches.enabled[0] = true;
    latches.enabled[1] = video_config.planes > 1;
    return true;
}

void video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u16* r = video.regs;
    const std::span<const u32> pens = Machine->pens;
    std::array<u16, 2 * PLANE_WIDTH> line;
    const size_t span = std::min(size_t(clip->max_x - clip->min_x + 1), line.size());
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u16* front =
            plane_row(0, u32(r[PLANE0_Y] + y)) + (r[PLANE0_X] & X_MASK) + clip->min_x;
        if (video_config.planes == 1) {
            bitmap_draw_row16(bitmap, clip->min_x, y, std::span(front, span), pens);
            continue;
        }
        const u16* back = plane_row(1, u32(r[PLANE1_Y] + r[PLANE1_Y_EXTRA] + y)) +
                          ((r[PLANE1_X] + r[PLANE1_X_EXTRA]) & X_MASK) + clip->min_x;
        for (size_t x = 0; x < span; ++x) line[x] = (front[x] & 0xff) == 0xff ? back[x] : front[x];
        bitmap_draw_row16(bitmap, clip->min_x, y, std::span<const u16>(line).first(span), pens);
    }
}

}  // namespace vesk::itech32
