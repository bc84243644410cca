// The cartridges' bank controllers. The program ROM lies from 0x10000 of the game CPU's region to
// its end; a bank number that the program writes wraps round that ROM's own size.
#include "drivers/nintendo/cartridge.h"

#include "drivers/driver.h"
#include "drivers/nintendo/ppu2c03.h"

namespace vesk {
namespace {

constexpr u32 program_start = 0x10000;
constexpr u32 bank_size = 0x2000;

CartridgeWiring wiring;
const IrqMapperTraits* irq_traits = nullptr;

struct {
    // The serial register.
    u8 shift = 0;
    u8 count = 0;
    u8 mode_16k = 1;
    u8 switch_low = 1;
    u8 pattern_4k = 0;
    u8 program_bank_mask = 7;
    // The command register.
    u8 command = 0;
    u8 last_mode = 0xff;  // which no command's bits 6-7 equal: the first command always maps
    u8 prg0 = 30;
    u8 prg1 = 31;
    int counter = 0;
    u8 latch = 0;
} cart;

u32 banks_8k() { return cart_program_size() / bank_size; }

void map(int slot, u32 bank) {
    const u32 banks = banks_8k();
    if (banks == 0) return;
    bank_select(1 + (slot & 3), wiring.region, program_start + (bank % banks) * bank_size);
}

// --- The command register -----------------------------------------------------------------------

void map_program_mode(const IrqMapperTraits& traits) {
    const bool high = bit(cart.command, 6);
    if (traits.fixed_in_both) {
        cart_map_8k_from_end(0, 2);
        cart_map_8k_from_end(2, 2);
        return;
    }
    cart_map_8k(high ? 2 : 0, cart.prg0);
    cart_map_8k_from_end(high ? 0 : 2, 2);
    cart_map_8k(1, cart.prg1);
}

void irq_mapper_tick(int, int, bool vblank, bool blanked) {
    if (vblank || blanked || !irq_traits) return;
    const int before = cart.counter--;
    const bool fire = irq_traits->fixed_in_both ? cart.counter <= 0 : before == 0;
    if (!fire) return;
    cart.counter = cart.latch;
    cpu_set_irq_line(wiring.cpu, 0, LINE_PULSE);
}

}  // namespace

void cart_start(CartridgeWiring board) {
    wiring = board;
    irq_traits = nullptr;
    start_state("nes_cartridge", cart, cart.shift, cart.count, cart.mode_16k, cart.switch_low,
                cart.pattern_4k, cart.program_bank_mask, cart.command, cart.last_mode, cart.prg0,
                cart.prg1, cart.counter, cart.latch);
}

u32 cart_program_size() {
    const size_t size = region_bytes(wiring.region).size();
    return size > program_start ? u32(size - program_start) & ~(bank_size - 1) : 0;
}

void cart_map_8k(int slot, u32 bank) { map(slot, bank); }

void cart_map_16k(int slot, u32 bank) {
    map(slot, bank * 2);
    map(slot + 1, bank * 2 + 1);
}

void cart_map_32k(u32 bank) {
    for (int slot = 0; slot < 4; ++slot) map(slot, bank * 4 + u32(slot));
}

void cart_map_8k_from_end(int slot, u32 from_end) {
    const u32 banks = banks_8k();
    if (banks >= from_end) map(slot, banks - from_end);
}

void serial_mapper_reset(u8 program_bank_mask) {
    cart.shift = cart.count = 0;
    cart.mode_16k = cart.switch_low = 1;
    cart.pattern_4k = 0;
    cart.program_bank_mask = program_bank_mask;
}

// Five writes of bit 0 each fill the shift register; the fifth loads the register that its
// address selects. A write with bit 7 set starts again.
void serial_mapper_write(const SerialMapperTraits& traits, u32 offset, u8 data) {
    if (bit(data, 7)) {
        cart.shift = cart.count = 0;
        cart.mode_16k = cart.switch_low = 1;
        cart.pattern_4k = 0;
        return;
    }
    cart.shift = u8((cart.shift >> 1) | (data & 1) << 4);
    if (++cart.count < 5) return;
    cart.count = 0;
    const u8 value = cart.shift;
    if (traits.clear_shift_when_loaded) cart.shift = 0;
    switch ((offset >> 13) & 3) {
    case 0: {
        cart.pattern_4k = u8(bit(value, 4));
        cart.mode_16k = u8(bit(value, 3));
        cart.switch_low = u8(bit(value, 2));
        static constexpr int mirrorings[4] = {PPU_MIRROR_SINGLE_LOW, PPU_MIRROR_SINGLE_HIGH,
                                              PPU_MIRROR_VERTICAL, PPU_MIRROR_HORIZONTAL};
        ppu_set_mirroring(0, mirrorings[value & 3]);
        break;
    }
    case 1:
        if (traits.pattern_banks_by_mode && !cart.pattern_4k) {
            ppu_set_videorom_bank(0, 0, 8, value, 512);
        } else {
            ppu_set_videorom_bank(0, 0, cart.pattern_4k ? 4 : 8, value & 0x1f, 256);
        }
        break;
    case 2:
        if (cart.pattern_4k) ppu_set_videorom_bank(0, 4, 4, value & 0x1f, 256);
        break;
    case 3: {
        const u32 bank = value & cart.program_bank_mask;
        if (!cart.mode_16k) {
            // 32 KB from a 16 KB boundary: the low bank bit counts.
            cart_map_16k(0, bank);
            cart_map_16k(2, bank + 1);
        } else {
            cart_map_16k(cart.switch_low ? 0 : 2, bank);
        }
        break;
    }
    default: break;
    }
}

void cart_pattern_banks(u8 command, u8 data) {
    const int number = command & 7;
    const int inverted = bit(command, 7) ? 4 : 0;
    if (number < 2) {
        ppu_set_videorom_bank(0, (2 * number) ^ inverted, 2, data & 0xfe, 64);
    } else if (number < 6) {
        ppu_set_videorom_bank(0, (number + 2) ^ inverted, 1, data, 64);
    }
}

void irq_mapper_reset(const IrqMapperTraits& traits) {
    irq_traits = &traits;
    // The counter hangs on the chip's scanlines from the start, switched off until the program
    // turns it on: a loaded state that has it on counts on in a run whose program has not yet
    // turned it on itself.
    ppu_set_scanline_callback(0, irq_mapper_tick);
    ppu_set_scanline_callback(0, nullptr);
    cart.command = 0;
    cart.last_mode = 0xff;
    cart.prg0 = 30;
    cart.prg1 = 31;
    cart.counter = 0;
    cart.latch = 0;
    cart_map_8k_from_end(0, 2);
    cart_map_8k_from_end(1, 1);
    cart_map_8k_from_end(2, 2);
    cart_map_8k_from_end(3, 1);
}

void irq_mapper_write(const IrqMapperTraits& traits, u32 offset, u8 data) {
    switch (offset & 0x7001) {
    case 0x0000:
        cart.command = data;
        if ((data & 0xc0) != cart.last_mode) {
            map_program_mode(traits);
            cart.last_mode = data & 0xc0;
        }
        break;
    case 0x0001:
        switch (cart.command & 7) {
        case 6:
            cart.prg0 = data & traits.program_bank_mask;
            cart_map_8k(bit(cart.command, 6) ? 2 : 0, cart.prg0);
            cart_map_8k_from_end(bit(cart.command, 6) ? 0 : 2, 2);
            break;
        case 7:
            cart.prg1 = data & traits.program_bank_mask;
            cart_map_8k(1, cart.prg1);
            break;
        default: cart_pattern_banks(cart.command, data); break;
        }
        break;
    case 0x2000:
        ppu_set_mirroring(0, bit(data, 6)   ? PPU_MIRROR_SINGLE_HIGH
                             : bit(data, 0) ? PPU_MIRROR_HORIZONTAL
                                            : PPU_MIRROR_VERTICAL);
        break;
    case 0x4000: cart.counter = data; break;
    case 0x4001: cart.latch = data; break;
    case 0x6000:
        if (!traits.fixed_in_both) cart.counter = cart.latch;
        ppu_set_scanline_callback(0, nullptr);
        break;
    case 0x6001: ppu_set_scanline_callback(0, irq_mapper_tick); break;
    default: break;
    }
}

}  // namespace vesk
