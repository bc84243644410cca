// A ticket dispenser: a motor that the game switches, and a sensor that the tickets pass. Both use
// bit 7. Lamp 2 is lit while a ticket is at the sensor.
#pragma once

#include "base/types.h"

namespace vesk {

// The sensor changes once a period, so a ticket takes two.
void ticket_dispenser_setup(int period_ms, bool motor_active_high, bool status_active_high);

u8 ticket_dispenser_status_r(u32 offset);
void ticket_dispenser_motor_w(u32 offset, u8 data);

}  // namespace vesk
