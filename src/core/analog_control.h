// A paddle, dial, trackball axis, stick axis or pedal, worked by keys, a mouse or a joystick.
#pragma once

#include "core/input_port_list.h"
#include "core/osd_input.h"

namespace vesk {

// What one player's devices report in a frame.
struct AnalogDevices {
    AnalogPair stick;
    AnalogPair last_stick;
    AnalogPair trackball;
};

// Each call takes the control's live entry, which its settings row follows.
class AnalogControl {
public:
    void move_to_rest(const InputPort& entry);

    // Works out where the control will be at the end of the coming frame.
    void update(const InputPort& entry, const AnalogDevices& devices);

    // The port's bits at this moment, on the way there.
    u16 read(const InputPort& entry) const;

private:
    // In steps of the host's device, which the sensitivity scales to the port's units.
    i64 previous_ = 0;
    i64 current_ = 0;
};

}  // namespace vesk
