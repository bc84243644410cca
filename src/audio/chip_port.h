// The numbered handlers of a chip that is reached through ports: one template serves every chip
// whose functions take the chip's number and a port, so that a header only names its aliases:
//
//     inline constexpr auto& YM2203_select_1_w = chip_port_w<YM2203_write, 1, 0>;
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

}  // namespace vesk
