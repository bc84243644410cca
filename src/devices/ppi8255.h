// Intel 8255 PPI: three 8-bit ports in basic mode, with port A's bidirectional mode as plain
// access both ways. The strobed mode is refused. A machine may have four.
#pragma once

#include <array>

#include "audio/chip_port.h"
#include "devices/pins.h"

namespace vesk {

inline constexpr int MAX_PPIS = 4;

struct Ppi8255Interface {
    int count = 1;
    std::array<InputPins, MAX_PPIS> port_a_read{};
    std::array<InputPins, MAX_PPIS> port_b_read{};
    std::array<InputPins, MAX_PPIS> port_c_read{};
    std::array<OutputPins, MAX_PPIS> port_a_write{};  // pins that are not outputs show as 1
    std::array<OutputPins, MAX_PPIS> port_b_write{};
    std::array<OutputPins, MAX_PPIS> port_c_write{};
};

// Leaves every port an input.
void ppi8255_config(const Ppi8255Interface& interface);

// Registers 0 to 2 are the ports, 3 is control.
u8 ppi8255_read(int which, u32 offset);
void ppi8255_write(int which, u32 offset, u8 data);
void ppi8255_set_mode(int which, u8 mode, bool call_handlers);

// For a variant board, after the configuration.
void ppi8255_set_port_a_read(int which, InputPins handler);
void ppi8255_set_port_b_read(int which, InputPins handler);
void ppi8255_set_port_c_read(int which, InputPins handler);
void ppi8255_set_port_a_write(int which, OutputPins handler);
void ppi8255_set_port_b_write(int which, OutputPins handler);
void ppi8255_set_port_c_write(int which, OutputPins handler);

inline constexpr auto& ppi8255_chip0_r = chip_offset_r<ppi8255_read, 0>;
inline constexpr auto& ppi8255_chip0_w = chip_offset_w<ppi8255_write, 0>;
inline constexpr auto& ppi8255_chip1_r = chip_offset_r<ppi8255_read, 1>;
inline constexpr auto& ppi8255_chip1_w = chip_offset_w<ppi8255_write, 1>;
inline constexpr auto& ppi8255_chip2_r = chip_offset_r<ppi8255_read, 2>;
inline constexpr auto& ppi8255_chip2_w = chip_offset_w<ppi8255_write, 2>;
inline constexpr auto& ppi8255_chip3_r = chip_offset_r<ppi8255_read, 3>;
inline constexpr auto& ppi8255_chip3_w = chip_offset_w<ppi8255_write, 3>;

}  // namespace vesk
