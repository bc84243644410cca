// The Neo-Geo's interrupts: the vertical blank on level 1 and a raster interrupt on level 2 whose
// line the program sets in pixel clocks, 384 to a line. Beside them the board carries a uPD4990A
// calendar, which the program reads one bit at a time through a serial command port.
#include <utility>

#include "core/run_options.h"
#include "drivers/snk/neogeo.h"

namespace vesk {
namespace {

constexpr int LINES_PER_FRAME = 262;
constexpr int PIXELS_PER_LINE = 384;
// Lies above every line number that line_of_this_call can give, so the comparison with irq2start
// fails until a real line is stored.
constexpr int NO_LINE = 1000;
constexpr int VISIBLE_TOP = 16;
constexpr int VISIBLE_BOTTOM = 239;

// Bit numbers in the low byte of the control register, not masks; control() passes them to bit().
// The unnumbered ones follow on from 3, so their order matters.
enum ControlBit {
    ANIMATION_STOPPED = 3,
    IRQ2_ENABLED,
    IRQ2_AT_ONCE,   // the position counts from the line on which it is written
    IRQ2_AT_FRAME,  // and again from the top of each frame
    IRQ2_REPEATS,
};

// The uPD4990A: BCD fields, but the weekday and the month are plain numbers.
struct NeogeoCalendar {
    u8 seconds = 0;
    u8 minutes = 0;
    u8 hours = 0;
    u8 day = 0;
    u8 weekday = 0;
    u8 month = 0;
    u8 year = 0;
    bool tp = false;  // the time pulse, which flips every frame
    bool data_out = false;
    u32 shift_position = 0;
    u8 frames = 0;
};

// State shared by the per-line interrupt calls and the register handlers. Handlers store what the
// program writes, the next line's call acts on it, and both end in update_interrupt_line when a
// pending flag may have changed. Each field is also named in the list in neogeo_timing_start, so a
// new one belongs there too.
struct {
    int current_rasterline = 0;
    int current_scanline = 0;
    int irq2start = NO_LINE;
    u8 irq2_control = 0;
    u32 irq2_position = 0;
    u8 anim_speed = 4;
    u32 anim_counter = 0;
    u32 anim_frames = 0;
    bool vblank_pending = false;
    bool raster_pending = false;
    bool irq2_taken = false;
    bool control_read = false;
    bool raster_enable = true;
    bool line_clear = true;  // as the 68000's interrupt line was last left
    NeogeoCalendar calendar;
} timing;

// 59 becomes 0x59. A hundreds digit is dropped.
constexpr u8 to_bcd(int value) { return u8(value / 10 % 10 << 4 | value % 10); }
constexpr int from_bcd(u8 value) { return (value >> 4) * 10 + (value & 15); }

void neogeo_calendar_load(const HostDateTime& now) {
    NeogeoCalendar& c = timing.calendar;
    c.seconds = to_bcd(now.second);
    c.minutes = to_bcd(now.minute);
    c.hours = to_bcd(now.hour);
    c.day = to_bcd(now.day);
    c.month = u8(now.month);
    c.year = to_bcd(now.year % 100);
    c.weekday = u8(now.weekday);
}

// Counts one up in BCD; true when it reached `end`, and so started again from `first`.
bool bcd_advance(u8& field, u8 end, u8 first = 0) {
    field = (field & 15) == 9 ? u8((field & 0xf0) + 0x10) : u8(field + 1);
    if (field != end) return false;
    field = first;
    return true;
}

// One past the last day, as bcd_advance wants it: 0x31 for a month of 30 days. Only the two year
// digits are known, so year 00 counts as a leap year.
u8 month_end(const NeogeoCalendar& c) {
    switch (c.month) {
    case 2: return from_bcd(c.year) % 4 == 0 ? 0x30 : 0x29;
    case 4:
    case 6:
    case 9:
    case 11: return 0x31;
    default: return 0x32;
    }
}

void calendar_next_day(NeogeoCalendar& c) {
    c.weekday = c.weekday >= 6 ? 0 : u8(c.weekday + 1);
    const bool month_ends = c.month >= 1 && c.month <= 12;
    // The day has to advance before the month is tested, since a month outside 1 to 12 still
    // counts days but never carries. From 31 December 99 the day goes to 1, the month passes 12
    // and returns to 1, and the year wraps from 0x99 to 0.
    if (!bcd_advance(c.day, month_ends ? month_end(c) : 0xff, 1) || !month_ends) return;
    if (++c.month <= 12) return;
    c.month = 1;
    bcd_advance(c.year, 0xa0);
}

void neogeo_calendar_tick() {
    NeogeoCalendar& c = timing.calendar;
    c.tp = !c.tp;
    // Called once a frame, so sixty calls make a second.
    if (++c.frames < 60) return;
    c.frames = 0;
    // The short circuit is the carry: minutes move only when seconds wrapped, and hours only when
    // minutes did.
    if (bcd_advance(c.seconds, 0x60) && bcd_advance(c.minutes, 0x60) &&
        bcd_advance(c.hours, 0x24)) {
        calendar_next_day(c);
    }
}

// The registers as they are shifted out, seconds first, each from its lowest bit.
void neogeo_calendar_command(u8 command) {
    NeogeoCalendar& c = timing.calendar;
    switch (command) {
    case 0x00: {
        const u32 position = c.shift_position;
        if (position > 47) return;
        const u8 fields[] = {c.seconds, c.minutes, c.hours, c.day};
        if (position < 32) {
            c.data_out = bit(fields[position / 8], position % 8);
        } else if (position < 36) {
            // Weekday and month take four bits each, which is enough for plain numbers up to 12.
            c.data_out = bit(c.weekday, position - 32);
        } else if (position < 40) {
            c.data_out = bit(c.month, position - 36);
        } else {
            c.data_out = bit(c.year, position - 40);
        }
        return;
    }
    case 0x02: ++c.shift_position; return;
    case 0x04: c.shift_position = 0; return;
    default: return;
    }
}

// A pending level is asserted again on every line, as the board holds it until it is
// acknowledged. A line that is already clear is left alone: each change costs the scheduler a stop.
void update_interrupt_line() {
    // The raster interrupt outranks the vertical blank, which stays pending underneath until the
    // raster one is acknowledged.
    const int level = timing.raster_pending ? 2 : timing.vblank_pending ? 1 : 0;
    // The exchange runs only when nothing is pending; it marks the line clear and returns early if
    // it already was.
    if (level == 0 && std::exchange(timing.line_clear, true)) return;
    timing.line_clear = level == 0;
    cpu_set_irq_line(0, level ? level : 7, level ? LINE_ASSERT : LINE_CLEAR);
}

bool control(ControlBit which) { return bit(timing.irq2_control, which); }

int lines_in(u32 position) { return int(position / PIXELS_PER_LINE); }

void animation_step() {
    if (control(ANIMATION_STOPPED)) return;
    // The test precedes the increment, so the counter steps every anim_speed + 1 frames once
    // running: every fifth frame at speed 4.
    if (timing.anim_frames > timing.anim_speed) {
        timing.anim_frames = 0;
        ++timing.anim_counter;
    }
    ++timing.anim_frames;
}

int line_of_this_call() { return LINES_PER_FRAME - cpu_getiloops(); }

// Busy redraws after the program has read the control register, the other form when the raster
// interrupt fires. ScreenOffset turns the raster line into a screen line.
template <bool Busy, int ScreenOffset>
void neogeo_raster_interrupt() {
    const int line = line_of_this_call();
    timing.current_rasterline = line;
    timing.current_scanline = line - ScreenOffset;
    timing.irq2_taken = false;
    bool update = false;

    if (Busy && timing.raster_enable && timing.control_read) {
        update = true;
        timing.control_read = false;
    }
    if (control(IRQ2_ENABLED) && line == timing.irq2start) {
        if (!Busy && timing.raster_enable) update = true;
        // The 3 extra clocks carry a position just short of a line boundary over it: 3069 gives 8
        // lines, not 7.
        if (control(IRQ2_REPEATS)) timing.irq2start += lines_in(timing.irq2_position + 3);
        timing.raster_pending = timing.irq2_taken = true;
    }
    if (line == LINES_PER_FRAME) {
        // Positions written during the blank then count from the top of the next frame.
        timing.current_rasterline = 0;
        if (input_code_pressed_once(KEY_F1)) {
            timing.raster_enable = !timing.raster_enable;
            ui_popup_message("raster effects %sabled", timing.raster_enable ? "en" : "dis");
        }
        timing.irq2start = control(IRQ2_AT_FRAME) ? lines_in(timing.irq2_position + 3) : NO_LINE;
        neogeo_calendar_tick();
        animation_step();
        update = true;
        timing.vblank_pending = true;
    }
    // Drawn before the interrupt is raised, so the band above is finished before the handler can
    // change the video registers.
    if (update && !osd_frame_skipped()) screen_update_partial(timing.current_scanline);
    update_interrupt_line();
}

}  // namespace

void neogeo_timing_start() {
    start_state("neogeo_timing", timing, timing.current_rasterline, timing.current_scanline,
                timing.irq2start, timing.irq2_control, timing.irq2_position, timing.anim_speed,
                timing.anim_counter, timing.anim_frames, timing.vblank_pending,
                timing.raster_pending, timing.irq2_taken, timing.control_read, timing.raster_enable,
                timing.line_clear, timing.calendar.seconds, timing.calendar.minutes,
                timing.calendar.hours, timing.calendar.day, timing.calendar.weekday,
                timing.calendar.month, timing.calendar.year, timing.calendar.tp,
                timing.calendar.data_out, timing.calendar.shift_position, timing.calendar.frames);
    neogeo_calendar_load(run_start_time());
}

u32 neogeo_anim_counter() { return timing.anim_counter; }

u16 neogeo_calendar_bits() { return u16(timing.calendar.tp << 6 | timing.calendar.data_out << 7); }

void neogeo_vblank_interrupt() {
    const int line = line_of_this_call();
    timing.current_rasterline = line;
    timing.current_scanline = line - 22;
    if (line == LINES_PER_FRAME) {
        timing.current_rasterline = 0;
        neogeo_calendar_tick();
        animation_step();
        // This form never raises level 2, so a program that enables it is only reported.
        if (control(IRQ2_ENABLED)) ui_popup_message("IRQ2 enabled, need raster driver");
        timing.vblank_pending = true;
    }
    update_interrupt_line();
}

void neogeo_raster_interrupt_normal() { neogeo_raster_interrupt<false, 22>(); }
void neogeo_raster_interrupt_busy() { neogeo_raster_interrupt<true, 22>(); }
void neogeo_raster_interrupt_zedblade() { neogeo_raster_interrupt<false, 4>(); }

u16 neo_control_16_r(u32, u16) {
    // Tells the busy raster form to draw a band on its next line.
    timing.control_read = true;
    const int line = timing.current_scanline;
    const bool outside = line < VISIBLE_TOP || line > VISIBLE_BOTTOM;
    const u16 value =
        u16((timing.irq2_taken || outside) << 15 | (line & 0xff) << 7 | (timing.anim_counter & 7));
    error_log_printf("PC %06x: neo_control_16_r (%04x)\n", activecpu_get_pc_byte(), value);
    return value;
}

void neo_control_16_w(u32, u16 data, u16) {
    error_log_printf("%06x: neo_control_16_w %04x\n", activecpu_get_pc_byte(), data);
    timing.anim_speed = high_byte(data);
    timing.irq2_control = low_byte(data);
}

void neo_irq2pos_16_w(u32 offset, u16 data, u16) {
    error_log_printf("%06x: neo_irq2pos_16_w offset %d %04x\n", activecpu_get_pc_byte(),
                     int(offset), data);
    // The 32-bit position arrives in two words, the high one at offset 0; the other half is kept.
    const u32 shift = offset & 1 ? 0 : 16;
    timing.irq2_position = (timing.irq2_position & ~(0xffffu << shift)) | u32{data} << shift;
    if (!control(IRQ2_AT_ONCE)) return;
    // Counts from the line now running, with 59 clocks added: a position of 325 already reaches
    // the next line.
    timing.irq2start = lines_in(timing.irq2_position + 0x3b) + timing.current_rasterline;
    error_log_printf("irq2start = %d, current_rasterline = %d, current_scanline = %d\n",
                     timing.irq2start, timing.current_rasterline, timing.current_scanline);
}

void neogeo_irq_ack_16_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    if (bit(data, 2)) timing.vblank_pending = false;
    if (bit(data, 1)) timing.raster_pending = false;
    // Acknowledging the raster interrupt lets a waiting vertical blank through at once as level 1.
    update_interrupt_line();
}

void neogeo_calendar_16_w(u32, u16 data, u16) { neogeo_calendar_command(low_byte(data)); }

}  // namespace vesk
