// A test machine with input ports, and a window on the fake host for the keys to come through.
#pragma once

#include <initializer_list>

#include "core/input_code.h"
#include "support/test_machine.h"

namespace vesk {

class InputMachine : public TestMachine {
public:
    // One scripted CPU, not yet started. The run's options and the fake host are taken as they are,
    // and both are back at their defaults afterwards.
    explicit InputMachine(std::span<const InputPortDef> ports = {});
    ~InputMachine();

    // From now on exactly these keys are down.
    void hold(std::initializer_list<InputCode> keys);

    // Holds the keys through one VBLANK, and reads a port once the frame is over.
    u16 frame(std::initializer_list<InputCode> keys = {}, int port = 0);
};

}  // namespace vesk
