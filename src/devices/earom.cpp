/*
 * Keeps the whole device in one static object: 64 cells behind a latch of address and data. Offset
 * writes fill the latch, control writes move a byte between latch and cell, and reads leave
 * everything as it is. Start must run first, since it clears the object and registers its fields
 * for saved states.
 */
#include "devices/earom.h"

#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "core/nvram.h"
#include "core/save_state.h"

namespace vesk {
namespace {

constexpr u32 CELLS = 64;

enum Control : unsigned { READ = 0, WRITE_LOW = 2, WRITE_HIGH = 3 };

struct Earom {
    std::array<u8, CELLS> cells{};
    u8 address = 0;
    u8 data = 0;  // the byte last written, or the cell last fetched
};

Earom earom;

}  // namespace

void atari_vg_earom_start() {
    earom = {};
    state_save_add("earom", 0, "cells", earom.cells);
    state_save_add("earom", 0, "address", earom.address);
    state_save_add("earom", 0, "data", earom.data);
}

u8 atari_vg_earom_r(u32 offset) {
    error_log_printf("read earom: %02x(%02x):%02x\n", earom.address, offset, earom.data);
    return earom.data;
}

void atari_vg_earom_w(u32 offset, u8 data) {
    error_log_printf("write earom: %02x:%02x\n", offset, data);
    earom.address = u8(offset % CELLS);
    earom.data = data;
}

void atari_vg_earom_ctrl_w(u32 offset, u8 data) {
    error_log_printf("earom ctrl: %02x:%02x\n", offset, data);
    // A loaded state may hold any address.
    u8& cell = earom.cells[earom.address % CELLS];
    // The fetch comes before the store, so a control byte of 0x0d, with bits 0, 2 and 3 set,
    // leaves the cell unchanged.
    if (bit(data, READ)) earom.data = cell;
    if (bit(data, WRITE_LOW) && bit(data, WRITE_HIGH)) {
        cell = earom.data;
        error_log_printf("    written %02x:%02x\n", earom.address, earom.data);
    }
}

void atari_vg_earom_handler(OsdFile* file, bool write) {
    nvram_transfer(file, write, earom.cells, 0x00);
}

}  // namespace vesk
