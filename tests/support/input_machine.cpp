/*
 * Gives a test machine its ports and a window on the fake host, then steps it by hand: keys go
 * down, a VBLANK starts and ends, and the CPU runs on for a frame.
 */
#include "support/input_machine.h"

#include "base/log.h"
#include "core/input_defaults.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "platform/input_devices.h"
#include "support/fake_host.h"
#include "support/scripted_cpu.h"

namespace vesk {

InputMachine::InputMachine(std::span<const InputPortDef> ports) {
    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM}};
    make_scripted(add_cpu(CPU_Z80, 6000)).memory(map);
    game.input_port_list = ports;

    if (!osd_init() || !osd_open_display(md.screen_width, md.screen_height, 16, 0, 0)) {
        fatal_error("the fake host has no window\n");
    }
    osd_set_display_area(0, md.screen_width - 1, 0, md.screen_height - 1);
    code_init();
    input_defaults_reset();
    input_ports_init();
}

InputMachine::~InputMachine() {
    // Undoes the constructor's steps in reverse order.
    input_port_free();
    code_close();
    osd_shutdown_display();
    osd_exit();
    run_options = {};
    fake_host = {};
}

void InputMachine::hold(std::initializer_list<InputCode> keys) {
    // Presses from the last call go first, so a key left out of the list counts as released.
    fake_host.presses.clear();
    for (const InputCode key : keys) fake_host.hold(key);
    input_devices_poll();
}

u16 InputMachine::frame(std::initializer_list<InputCode> keys, int port) {
    hold(keys);
    input_port_vblank_start();
    input_port_vblank_end();
    // Slightly over one frame, to get past its end: at 60 frames a second, 16.83 ms against 16.67.
    run_for(1.01 / md.frame_rate);
    return input_port_read(port);
}

}  // namespace vesk
