// The numbered handlers of the sound chips and the board devices. A chip's functions take its
// number first; these turn them into memory handlers for one chip, so that a header only names its
// aliases:
//
//     inline constexpr auto& YM2203_select_1_w = chip_port_w<YM2203_write, 1, 0>;
//     inline constexpr auto& POKEY_1_r = chip_offset_r<POKEY_register_r, 1>;
//     inline constexpr auto& SN76496_command_1_w = chip_data_w<SN76496_write, 1>;
#pragma once

#include "base/types.h"

namespace vesk {

template <auto Read, int Chip, int Port>
u8 chip_port_r(u32) {
    return Read(Chip, Port);
}

template <auto Write, int Chip, int Port>
void chip_port_w(u32, u8 data) {
    Write(Chip, Port, data);
}

// The address picks the register.
template <auto Read, int Chip>
u8 chip_offset_r(u32 offset) {
    return Read(Chip, offset);
}

template <auto Write, int Chip>
void chip_offset_w(u32 offset, u8 data) {
    Write(Chip, offset, data);
}

// The address is not decoded.
template <auto Read, int Chip>
u8 chip_data_r(u32) {
    return Read(Chip);
}

template <auto Write, int Chip>
void chip_data_w(u32, u8 data) {
    Write(Chip, data);
}

}  // namespace vesk
