#include "devices/ticket_dispenser.h"

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {
namespace {

constexpr u32 sensor_lamp = 2;

struct {
    double period = 0;
    bool motor_active_high = false;
    bool status_active_high = false;
    Timer* timer = nullptr;
    bool running = false;
    bool ticket_at_sensor = false;
    int run = -1;  // the state registry's generation in whose run the timer was made
} dispenser;

// A board sets the dispenser up at each reset, and may drive its motor before the first: the timer
// is made once a run, and a motor driven before it is there drives nothing.
bool set_up_in_this_run() { return dispenser.run == state_save_generation(); }

void ticket_dispenser_timer(int) {
    dispenser.ticket_at_sensor = !dispenser.ticket_at_sensor;
    board_led_set(sensor_lamp, dispenser.ticket_at_sensor);
    if (dispenser.ticket_at_sensor) ++dispensed_tickets;
}

}  // namespace

void ticket_dispenser_setup(int period_ms, bool motor_active_high, bool status_active_high) {
    if (!set_up_in_this_run()) {
        dispenser.run = state_save_generation();
        dispenser.timer = timer_new(ticket_dispenser_timer);
        state_save_add("ticket", 0, "running", dispenser.running);
        state_save_add("ticket", 0, "at sensor", dispenser.ticket_at_sensor);
        timer_save_schedule(dispenser.timer, "ticket", "feed");
    }
    timer_arm(dispenser.timer, TIMER_NEVER);
    dispenser.period = period_ms * 0.001;
    dispenser.motor_active_high = motor_active_high;
    dispenser.status_active_high = status_active_high;
    dispenser.running = false;
    dispenser.ticket_at_sensor = false;
    // The lamp shows the sensor, which a reset leaves empty.
    board_led_set(sensor_lamp, false);
}

u8 ticket_dispenser_status_r(u32) {
    return dispenser.ticket_at_sensor == dispenser.status_active_high ? 0x80 : 0x00;
}

void ticket_dispenser_motor_w(u32, u8 data) {
    if (!set_up_in_this_run()) return;
    const bool run = bit(data, 7) == dispenser.motor_active_high;
    if (run == dispenser.running) return;
    dispenser.running = run;
    if (run) {
        dispenser.ticket_at_sensor = false;
        timer_arm(dispenser.timer, dispenser.period, 0, dispenser.period);
    } else {
        timer_arm(dispenser.timer, TIMER_NEVER);
        board_led_set(sensor_lamp, false);
    }
}

}  // namespace vesk
