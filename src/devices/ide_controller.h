// An IDE controller with one drive, addressed by cylinder, head and sector. Its registers are where
// a PC has its primary channel, with three ports of the board's adapter besides.
#pragma once

#include <string_view>

#include "devices/pins.h"

namespace vesk {

class HardDisk;

struct IdeInterface {
    OutputLine interrupt = nullptr;
};

// There is one controller, number 0. Without an image it starts all the same, and every transfer
// fails. The drive is ready only after a reset.
void ide_controller_init(int which, const IdeInterface& interface, std::string_view disk_name);
void ide_controller_reset(int which);

// The difference image of "name.chd", made if there is none. Where that cannot be had, or is
// damaged, it is left alone and the base image is given, which takes no writes.
HardDisk* ide_open_disk_image(std::string_view name);

// `size` is 1, 2 or 4 bytes.
u32 ide_controller_read(int which, u32 address, int size);
void ide_controller_write(int which, u32 address, int size, u32 data);

// For a little-endian bus.
u16 ide_controller_0_read16(u32 offset, u16 mem_mask);
u32 ide_controller_0_read32(u32 offset, u32 mem_mask);
void ide_controller_0_write16(u32 offset, u16 data, u16 mem_mask);
void ide_controller_0_write32(u32 offset, u32 data, u32 mem_mask);

}  // namespace vesk
