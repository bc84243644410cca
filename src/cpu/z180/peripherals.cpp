/*
 * Carries out the chip's port accesses, address mapping and DMA, keeping nearly all state in the
 * `io` array. Port accesses pass through read_port and write_port, which compare them with IOCR
 * and apply the masks of `io_registers`. The DMA channels take addresses, counts and modes from
 * the same array and store their progress there after a turn, so one transfer can spread over many
 * turns. The `mmu` table is derived from CBR, BBR and CBAR and must be rebuilt whenever one of
 * them changes.
 */
#include "cpu/z180/peripherals.h"

#include "core/bus.h"

namespace vesk::z80 {
namespace {

// --- Registers ----------------------------------------------------------------------------------

struct IoRegister {
    u8 reset = 0x00;
    u8 read_mask = 0xff;
    u8 write_mask = 0xff;
};

// An assignment replaces the whole entry, so fields it does not name go back to the defaults
// above. Bits outside write_mask keep their value on a write, and bits outside read_mask read as
// 0: CMR resets to 0x7f yet reads as 0x00.
constexpr auto io_registers = [] {
    std::array<IoRegister, IO_REGISTER_COUNT> table{};
    table[CNTLA0] = table[CNTLA1] = {.reset = 0x10};
    table[CNTLB0] = table[CNTLB1] = {.reset = 0x07};
    table[STAT0] = {.write_mask = 0x09};
    table[STAT1] = {.write_mask = 0x0d};
    table[CNTR] = {.reset = 0x07, .write_mask = 0x7f};
    table[RLDR0L] = table[RLDR0H] = {.reset = 0xff};
    table[0x12] = table[0x13] = {.write_mask = 0xfd};
    table[CMR] = {.reset = 0x7f, .read_mask = 0x80, .write_mask = 0x80};
    for (const IoAddress bank : {SAR0B, DAR0B, MAR1B, IAR1B}) {
        table[bank] = {.read_mask = 0x0f, .write_mask = 0x0f};
    }
    table[DSTAT] = {.reset = 0x30, .read_mask = 0xfd, .write_mask = 0x0c};
    table[DMODE] = {.read_mask = 0x3e, .write_mask = 0x3e};
    table[IL] = {.read_mask = 0xe0, .write_mask = 0xe0};
    table[ITC] = {.reset = 0x01, .read_mask = 0xc7, .write_mask = 0x87};
    table[RCR] = {.reset = 0xc0, .read_mask = 0xc3, .write_mask = 0xc3};
    table[CBAR] = {.reset = 0xf0};
    return table;
}();

// IOCR is a byte, so bits 8 to 15 of the port must be 0, and bits 6 and 7 must match IOCR. With
// IOCR at 0x40, ports 0x0040 to 0x007f are internal.
bool is_internal(const Z180Peripherals& chip, u32 port) {
    return ((port ^ chip.io[IOCR]) & 0xffc0) == 0;
}

// Reading the low byte of a stopped timer latches the high byte for one read.
u8 read_timer_data(Z180Peripherals& chip, int timer, u8 address) {
    const u8 high_address = timer == 0 ? TMDR0H : TMDR1H;
    if (address != high_address && !bit(chip.io[TCR], timer)) {
        chip.tmdr_latch[timer] = chip.io[high_address];
        chip.tmdr_latched = with_bit(chip.tmdr_latched, timer, true);
    } else if (address == high_address && bit(chip.tmdr_latched, timer)) {
        chip.tmdr_latched = with_bit(chip.tmdr_latched, timer, false);
        return chip.tmdr_latch[timer];
    }
    return chip.io[address];
}

// The DE bits lie outside DSTAT's write mask and are settled here from the raw value. Writing 0x60
// after reset turns 0x30 into 0x71: DE0 and DME go on, while bit 5 leaves channel 1 alone.
// Clearing a DE bit does not clear DME.
void write_dma_enables(u8& dstat, u8 value) {
    for (const int channel : {0, 1}) {
        if (value & DSTAT_NOT_DWE0 << channel) continue;
        const u8 enable = DSTAT_DE0 << channel;
        dstat = value & enable ? dstat | enable | DSTAT_DME : dstat & ~enable;
    }
}

// --- DMA ----------------------------------------------------------------------------------------

constexpr int dma_cycles_per_byte = 6;

enum DmaMode : u32 { MEMORY_UP, MEMORY_DOWN, MEMORY_FIXED, IO_FIXED };

constexpr int address_step(u32 mode) {
    return mode == MEMORY_UP ? 1 : mode == MEMORY_DOWN ? -1 : 0;
}

u32 dma_address(const Z180Peripherals& chip, IoAddress low) {
    return chip.io[low + 2] << 16 | load_le<u16>(&chip.io[low]);
}

// `low` must be the first of three adjacent registers. A step from 0x0ffff to 0x10000 carries into
// the third.
void set_dma_address(Z180Peripherals& chip, IoAddress low, u32 address) {
    store_le(&chip.io[low], u16(address));
    chip.io[low + 2] = u8(address >> 16);
}

void disable_channel(Z180Peripherals& chip, int channel) {
    chip.io[DSTAT] &= ~(DSTAT_DE0 << channel);
}

// True if the end of the transfer interrupts.
bool end_transfer(Z180Peripherals& chip, int channel) {
    // The pin was raised before the last byte moved, so it is set while that byte is on the bus,
    // and it drops here whether or not an interrupt follows.
    chip.pin_states &= ~(Z180_TEND0 << channel);
    disable_channel(chip, channel);
    return chip.io[DSTAT] & DSTAT_DIE0 << channel;
}

}  // namespace

void Z180Peripherals::reset() {
    *this = {};
    for (size_t address = 0; address < io.size(); ++address)
        io[address] = io_registers[address].reset;
    // With CBAR reset to 0xf0 and both bases 0, every logical page maps to the physical page of
    // the same number.
    rebuild_mmu();
}

// From the bottom up: common area 0, which is not moved, the bank area and common area 1.
void Z180Peripherals::rebuild_mmu() {
    const u32 bank_area = bits(io[CBAR], 0, 4);
    const u32 common_area = bits(io[CBAR], 4, 4);
    for (u32 page = 0; page < mmu.size(); ++page) {
        // With CBAR 0x84, BBR 0x10 and CBR 0xf0, page 3 stays at 0x03000, page 5 goes to 0x15000
        // and page 8 to 0xf8000. The sum wraps at eight bits, which keeps the result within 20
        // address bits.
        const u32 base = page < bank_area ? 0 : page < common_area ? io[BBR] : io[CBR];
        mmu[page] = u8(page + base) << 12;
    }
}

void Z180Peripherals::write_pin_states(u32 value) {
    constexpr u32 inputs = 0xff07;
    // The end-of-transfer outputs, bits 17 and 18, are not among the inputs, so a board's write
    // cannot change them.
    pin_states = (pin_states & ~inputs) | (value & inputs);
}

u8 Z180Peripherals::read_port(u32 port) {
    const bool internal = is_internal(*this, port);
    const u8 external = port_read<u8>(port);
    if (!internal) return external;

    const u8 address = port % IO_REGISTER_COUNT;
    if (address == TMDR0L || address == TMDR0H) return read_timer_data(*this, 0, address);
    if (address == TMDR1L || address == TMDR1H) return read_timer_data(*this, 1, address);
    return io[address] & io_registers[address].read_mask;
}

void Z180Peripherals::write_port(u32 port, u8 value) {
    const bool internal = is_internal(*this, port);
    port_write(port, value);
    if (!internal) return;

    const u8 address = port % IO_REGISTER_COUNT;
    combine_data(io[address], value, u8(~io_registers[address].write_mask));
    if (address == DSTAT) write_dma_enables(io[DSTAT], value);
    if (address >= CBR && address <= CBAR) rebuild_mmu();
}

bool Z180Peripherals::run_dma_channel0(int& icount) {
    if (!(io[DSTAT] & DSTAT_DE0)) return false;
    u16 count = load_le<u16>(&io[BCR0L]);
    if (count == 0) {
        disable_channel(*this, 0);
        return false;
    }

    const u32 source_mode = bits(io[DMODE], 2, 2);
    const u32 target_mode = bits(io[DMODE], 4, 2);
    // The reserved pairs, a fixed address or a port at both ends, move nothing and wait for no
    // request, but their count runs down as any other's, so that the transfer ends.
    const bool reserved = source_mode >= MEMORY_FIXED && target_mode >= MEMORY_FIXED;
    const bool on_request = !reserved && (source_mode == IO_FIXED || target_mode == IO_FIXED);
    const bool burst = io[DMODE] & DMODE_BURST;

    u32 source = dma_address(*this, SAR0L);
    u32 target = dma_address(*this, DAR0L);
    while (!on_request || (pin_states & Z180_DREQ0)) {
        if (count == 1) pin_states |= Z180_TEND0;
        if (!reserved) {
            const u8 value =
                source_mode == IO_FIXED ? read_port(source) : Bus8A20::read_byte(source);
            if (target_mode == IO_FIXED) {
                write_port(target, value);
            } else {
                Bus8A20::write_byte(target, value);
            }
        }
        source += address_step(source_mode);
        target += address_step(target_mode);
        if (on_request && bit(io[DCNTL], 0)) pin_states &= ~Z180_DREQ0;

        icount -= dma_cycles_per_byte;
        // A turn that starts moves at least one byte, even if that overdraws `icount`. A burst
        // with 10 cycles left moves two bytes and leaves -2.
        if (--count == 0 || !burst || icount < 0) break;
    }
    // The loop works on local copies, so anything the transfer itself wrote to these registers
    // through write_port is replaced here.
    set_dma_address(*this, SAR0L, source);
    set_dma_address(*this, DAR0L, target);
    store_le(&io[BCR0L], count);
    return count == 0 && end_transfer(*this, 0);
}

// Channel 1 moves one byte for each request, between memory and a port of the board.
bool Z180Peripherals::run_dma_channel1(int& icount) {
    if (!(io[DSTAT] & DSTAT_DE0 << 1) || !(pin_states & Z180_DREQ1)) return false;
    const u16 count = load_le<u16>(&io[BCR1L]);
    if (count == 0) {
        disable_channel(*this, 1);
        return false;
    }

    if (count == 1) pin_states |= Z180_TEND1;
    const u32 address = dma_address(*this, MAR1L);
    const u16 port = load_le<u16>(&io[IAR1L]);
    if (const bool to_memory = bit(io[DCNTL], 1); to_memory) {
        Bus8A20::write_byte(address, port_read<u8>(port));
        pin_states &= ~Z180_DREQ1;
    } else {
        port_write(port, Bus8A20::read_byte(address));
    }
    // The one-bit mode can only be MEMORY_UP or MEMORY_DOWN, so this address always moves.
    set_dma_address(*this, MAR1L, address + address_step(bits(io[DCNTL], 0, 1)));
    store_le(&io[BCR1L], u16(count - 1));
    icount -= dma_cycles_per_byte;
    return count == 1 && end_transfer(*this, 1);
}

}  // namespace vesk::z80
