// Slick Shot and Super Strike Bowling time a real ball with sensors that a Z80 counts. Here three
// controls describe the ball's path instead: a conversion turns them into the four sensor times the
// Z80 expects, a small link carries its answer to the 6809, and the path is drawn over the picture.
#include <algorithm>
#include <cstdlib>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "drivers/common/board.h"
#include "drivers/itech/itech8.h"
#include "video/bitmap.h"
#include "video/palette.h"

namespace vesk::itech8 {
namespace {

constexpr int SENSOR_CPU = 2;
constexpr u32 PATH_PEN = 256;

struct {
    u16 pending[4]{};
    u16 counters[4]{};
    u8 control = 0;
    u8 z80_data = 0;
    bool clear_to_send = false;
    bool fire = false;  // the button's state at the last update
} sensor;

// Every division of the conversion by zero yields zero.
u64 divide(u64 dividend, u64 divisor) { return divisor ? dividend / divisor : 0; }

// The angle that a sensor time gives back, as a byte.
u8 angle_of(u16 w0, u16 candidate) {
    const i64 s = i64(divide(203816, w0));
    const i64 t = i64(divide(200494, candidate));
    const i64 u = (s * 64467) >> 16;
    const u8 angle = u8((std::llabs(t - u) * 364428) >> 16);
    return t >= u ? u8(-angle) : angle;
}

int byte_distance(u8 a, u8 b) { return std::abs(int(i8(u8(a - b)))); }

// The four sensor times of a ball at x across the lane with speeds vx across and vy forward. The
// whole conversion is done in 64 bits; what cannot be converted leaves no times at all.
void convert(u8 x, i8 vx, i8 vy_in) {
    const int vy = vy_in > 0 ? vy_in : 1;
    const u16 w0 = u16(divide(203816, u64(vy)));
    const u32 h = u32((u64(vy) * 64467) >> 16);
    const u32 k = u32(divide(u64(std::abs(int(vx))) << 16, 364428));
    const u16 c1 = u16(divide(200494, u32(h + k)));
    const u16 c2 = u16(divide(200494, u32(h - k)));
    const u16 w1 =
        byte_distance(angle_of(w0, c2), u8(vx)) < byte_distance(angle_of(w0, c1), u8(vx)) ? c2 : c1;

    const i64 p = ((i64{x} << 8) / 230) - 100;
    const bool direction = p >= 0;
    const u64 d = u64(std::llabs(p));
    const u16 w2 = u16((divide(divide(d << 32, 4872011) << 16, divide(200494, w1))) >> 16);

    u32 e = 0;
    u32 b = 0;
    bool swapped = false;
    if (direction ? w2 > w0 : w2 > w1) {
        error_log_printf("inters_to_words: unable to convert %04x %04x %04x %02x\n", w0, w1, w2,
                         direction ? 1 : 0);
        std::fill(std::begin(sensor.pending), std::end(sensor.pending), u16{0});
        return;
    }
    if (direction) {
        e = u32(w0 - w2);
        b = u32(w1 + w2 - w0);
        swapped = true;
    } else {
        e = u32(w1 - w2);
        b = u32(w0 + w2 - w1);
    }
    const u16 f = u16((u64{e} << 16) / 91475);
    sensor.pending[0] = direction ? 0 : w2;
    sensor.pending[1] = direction ? w2 : 0;
    sensor.pending[2] = u16(swapped ? f : b + f);
    sensor.pending[3] = u16(swapped ? b + f : f);
    error_log_printf("%15f: Sensor values: %04x %04x %04x %04x\n", timer_current_time(),
                     sensor.pending[0], sensor.pending[1], sensor.pending[2], sensor.pending[3]);
}

bool counters_idle() {
    return std::all_of(std::begin(sensor.counters), std::end(sensor.counters),
                       [](u16 counter) { return counter == 0; });
}

// The path from the ball's start, one pixel a step along its longer axis.
void draw_path(Bitmap* bitmap, const Rectangle* clip, u8 x, i8 vx, i8 vy) {
    const int steps = std::max(std::abs(int(vx)), std::abs(int(vy)));
    if (steps == 0) return;
    const int start_x = ((int(x) - 96) * 256) / 208 + 144;
    i64 px = i64{start_x} << 16;
    i64 py = i64{208} << 16;
    const i64 dx = (i64{vx} << 16) / steps;
    const i64 dy = (-i64{vy} << 16) / steps;
    for (int step = 0; step < steps; ++step) {
        const int plot_x = int(px >> 16);
        const int plot_y = int(py >> 16);
        if (plot_x >= clip->min_x && plot_x <= clip->max_x && plot_y >= clip->min_y &&
            plot_y <= clip->max_y) {
            bitmap->put_pixel(plot_x, plot_y, Machine->pens[PATH_PEN]);
        }
        px += dx;
        py += dy;
    }
}

}  // namespace

void sensor_start() {
    start_state("slikshot", sensor, sensor.pending, sensor.counters, sensor.control,
                sensor.z80_data, sensor.clear_to_send, sensor.fire);
}

u8 sensor_data_r(u32) {
    sensor.clear_to_send = true;
    timer_fire_once(0, 0, nullptr);  // the Z80 sees it at once
    return sensor.z80_data;
}

u8 sensor_control_r(u32) { return sensor.control; }

void sensor_control_w(u32, u8 data) {
    const u8 changed = sensor.control ^ data;
    sensor.control = data;
    if (!bit(changed, 4)) return;
    if (!bit(data, 4)) {
        // The Z80 is stopped only where its program waits for it.
        if (cpunum_get_reg(SENSOR_CPU, REG_PC) == 0x013a)
            cpu_drive_reset_line(SENSOR_CPU, LINE_ASSERT);
        return;
    }
    cpu_drive_reset_line(SENSOR_CPU, LINE_CLEAR);
    std::copy(std::begin(sensor.pending), std::end(sensor.pending), sensor.counters);
    std::fill(std::begin(sensor.pending), std::end(sensor.pending), u16{0});
    sensor.clear_to_send = false;
}

u8 sensor_z80_port_r(u32) {
    const u8 cts = sensor.clear_to_send ? 0x80 : 0x00;
    if (counters_idle()) return u8(0x03 | cts);
    u8 result = cts;
    for (unsigned n = 0; n < 4; ++n) {
        if (sensor.counters[n]) {
            result |= u8(1u << n);
            --sensor.counters[n];
        }
    }
    return result;
}

void sensor_z80_port_w(u32, u8 data) {
    sensor.z80_data = data;
    sensor.clear_to_send = false;
}

void sensor_update(Bitmap* bitmap, const Rectangle* clip) {
    const u8 x = u8(input_port_read(5));
    const i8 vx = i8(input_port_read(3));
    const i8 vy = i8(input_port_read(4));
    palette_set_color(PATH_PEN, 255, 255, 255);
    const bool fire = bit(input_port_read(2), 0);
    if (fire && !sensor.fire && counters_idle()) convert(x, vx, vy);
    sensor.fire = fire;
    draw_path(bitmap, clip, x, vx, vy);
}

}  // namespace vesk::itech8
