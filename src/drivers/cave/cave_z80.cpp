// Cave's 68000 boards with a Z80 for the sound: Mazinger Z, Metamoqester, Sailor Moon, Air Gallet,
// Hotdog Storm and Power Instinct 2. The Z80 runs a YM2203 or YM2151 and one or two OKI M6295,
// whose sample banks it copies into place; it takes the 68000's commands through a latch and
// answers through a small buffer.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "drivers/cave/cave_board.h"
#include "drivers/common/sample_banks.h"

namespace vesk {
namespace {

using namespace cave;

// --- The Z80's link -----------------------------------------------------------------------------

// A word to the Z80, which takes it as two bytes; the 68000 then waits a moment for it.
void sound_command_w(u32, u16 data, u16 mem_mask) {
    // The latch is written before the NMI is pulsed, because the Z80's handler reads the word back
    // through command_low_r and command_high_r. The spin of 50 microseconds gives the Z80 time to
    // fetch it before the 68000 can send the next word over it.
    sound_latch_write_word(1, data, mem_mask);
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    cpu_spin_for_time(50e-6);
}

// Both halves come from latch 1, the one sound_command_w fills, so a Z80 port map may place them
// at any two ports. Mazinger's map has the low half alone.
u8 command_low_r(u32) { return low_byte(sound_latch_read(1)); }
u8 command_high_r(u32) { return high_byte(sound_latch_read(1)); }
u8 zero_r(u32) { return 0; }

// The count is clamped before it is used as an index, so a value out of range can't reach outside
// the array: -1 counts as empty and anything above reply_capacity as full.
int replies_held() { return std::clamp(board.reply_count, 0, reply_capacity); }

// Adds the Z80's byte behind those still waiting. When the buffer is full the new byte is dropped
// and the older ones stay, so the 68000 still gets them in order.
void reply_w(u32, u8 data) {
    const int held = replies_held();
    if (held == reply_capacity) {
        error_log_printf("CPU #1 - PC %04X: Sound Buffer 2 Overflow Error\n",
                         activecpu_get_pc_byte());
        return;
    }
    board.replies[size_t(held)] = data;
    board.reply_count = held + 1;
}

// Takes the byte that has waited longest. An empty buffer gives 0xff and leaves the count alone,
// so a program that needs to tell that from a real 0xff has to look at sound_flags_r first, where
// its board maps it.
u16 reply_r(u32, u16) {
    const int held = replies_held();
    if (held == 0) {
        error_log_printf("CPU #1 - PC %04X: Sound Buffer 2 Underflow Error\n",
                         activecpu_get_pc_byte());
        return 0xff;
    }
    // The first byte is saved before the rest move down over it. With three held, the bytes at 1
    // and 2 go to 0 and 1 and the count becomes 2. The ranges overlap, which std::copy allows here
    // because the destination starts before the source.
    const u8 oldest = board.replies[0];
    std::copy(board.replies.begin() + 1, board.replies.begin() + held, board.replies.begin());
    board.reply_count = held - 1;
    return oldest;
}

// Bit 1 is set while there is nothing to read: an empty buffer gives 2, and one or more waiting
// bytes give 0.
u16 sound_flags_r(u32, u16) { return replies_held() == 0 ? 2 : 0; }

void z80_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// A Z80 bank register picks a 16 KB page of its program; the second and later skip two pages.
template <int Bank, u8 Mask>
void z80_bank_w(u32, u8 data) {
    // Bits outside the mask are logged and then ignored; the bank is still switched by the bits
    // that remain.
    if (data & ~Mask)
        error_log_printf("CPU #1 - PC %04X: Bank %02X\n", activecpu_get_pc_byte(), data);
    // Pages 0 and 1 lie at 0 and 0x4000, and page 2 at 0x10000, so the region's bytes from 0x8000
    // to 0xffff can't be picked. Writing 5 gives page 7 after the skip, which is offset 0x1c000.
    const u32 page = data & Mask;
    bank_select(Bank, REGION_TYPE_CPU2, (page < 2 ? page : page + 2) * 0x4000);
}

// Power Instinct 2 has 32 KB of fixed program below a window at 0x8000, so its numbering skips one
// page, not two: 2 picks offset 0x8000, while 3 picks 4 * 0x4000 = 0x10000. Bits above the low
// three are logged and dropped.
void pwrinst2_z80_bank_w(u32, u8 data) {
    if (data & ~7) error_log_printf("CPU #1 - PC %04X: Bank %02X\n", activecpu_get_pc_byte(), data);
    const u32 page = data & 7;
    bank_select(1, REGION_TYPE_CPU2, (page > 2 ? page + 1 : page) * 0x4000);
}

// The OKIs' windows are their sound regions' own memory, which no state holds: the state keeps
// the bank in each half of each window, -1 while it holds what the ROMs put there.
struct {
    // Indexed by chip * 2 + half, in step with halves below. The type must be signed for -1 to
    // stand apart from a real bank number, and the largest of those is 15.
    std::array<i8, 4> half_banks{-1, -1, -1, -1};  // two halves a chip
} samples;
// The windows themselves are not part of the saved state; half_banks is enough to rebuild them.
std::array<BankedWindow, 4> halves;

// Runs after a state is loaded. The loaded bank numbers say what the sample memory should hold,
// but the memory still has what was there before the load, so each half is filled again. Halves
// that were not banked pass -1 to fill.
void refill_halves() {
    for (size_t n = 0; n < halves.size(); ++n) halves[n].fill(samples.half_banks[n]);
}

// The machine start for the boards that bank their samples in halves of 128 KB. Power Instinct 2
// replaces it with pwrinst2_start.
void cave_z80_start() {
    cave_start();
    start_state("cave_z80", samples, samples.half_banks);
    for (u32 n = 0; n < halves.size(); ++n) {
        // Entry 3 is the second half of the second chip: region REGION_TYPE_SOUND1 + 1, window
        // offset 0x20000. This relies on the two sound regions having consecutive numbers. All
        // four entries are started even on boards whose ROM set has one sound region.
        halves[n].start(REGION_TYPE_SOUND1 + int(n / 2), 0x40000, n % 2 * 0x20000, 0x20000);
    }
    // refill_halves uses the windows started above, so they must be set up before any state can be
    // loaded.
    ss_register_postload_func(refill_halves);
}

// The OKI's 256 KB in two halves, each copied from a bank beyond them that a nibble picks.
template <int Region, u32 Mask>
void oki_bank_copy_w(u32, u8 data) {
    // With sound switched off nothing is copied, and half_banks keeps its old values too.
    if (Machine->audio_sample_rate == 0) return;
    for (u32 half = 0; half < 2; ++half) {
        const u32 n = u32(Region - REGION_TYPE_SOUND1) * 2 + half;
        // The low nibble serves the first half and the high nibble the second: 0x21 puts bank 1 at
        // offset 0 and bank 2 at 0x20000. The mask follows from the size of the ROMs behind the
        // window: 0x80000 bytes make four banks of 0x20000 and a mask of 3, 0x100000 a mask of 7,
        // and 0x200000 a mask of 0x0f.
        const i8 bank = i8((data >> (4 * half)) & Mask);
        // The bank is recorded only when fill returns true, so the saved number doesn't move on
        // after a fill that returned false.
        if (halves[n].fill(bank)) samples.half_banks[n] = bank;
    }
}

// Power Instinct 2's windows.
std::array<SlottedWindow, 2> pwrinst2_slots;

// Stands in for cave_z80_start, so it has to call cave_start itself. The halves and their postload
// function are not set up on this board, and oki_bank_copy_w must not be mapped on it.
void pwrinst2_start() {
    cave_start();
    start_slotted_windows<pwrinst2_slots>("pwrinst2_samples");
}

// Power Instinct 2's sample bank chip, on the Z80: as DonPachi's, but slot 0 keeps its table.
void pwrinst2_bank_w(u32 offset, u8 data) {
    // As in oki_bank_copy_w, no samples are moved while sound is off.
    if (Machine->audio_sample_rate == 0) return;
    // Eight ports cover two chips with four slots of 64 KB each. Offset 6 is chip 1, slot 2, which
    // is the window from 0x20000 to 0x2ffff.
    const u32 chip = (offset & 7) / 4;
    const u32 slot = offset % 4;
    // This local span hides the state struct of the same name. It covers the whole region: the
    // chip's 0x40000 byte window first, then the banks.
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1 + int(chip));
    // The region must hold more than the window and one 64 KB bank. Returning here also keeps the
    // unsigned subtraction below from wrapping round and the modulo from dividing by zero.
    if (samples.size() <= 0x40000 + 0x10000) return;
    const u32 size = u32(samples.size()) - 0x40000;
    // The register counts in units of 64 KB. With 0x200000 bytes of banks, 0x25 asks for 0x250000,
    // which is logged and wraps to 0x50000.
    u32 bank = u32(data) << 16;
    if (bank >= size) {
        error_log_printf("CPU #1 - PC %06X: chip %d bank %X<-%02X\n", activecpu_get_pc_byte(), chip,
                         bank, data);
        bank %= size;
    }
    // The last bank may be shorter than a slot. Were there 0x28000 bytes of banks, bank 2 would
    // start at 0x20000 and have 0x8000 bytes left to copy; the rest of the slot would keep its old
    // contents.
    const u32 length = std::min<u32>(0x10000, size - bank);
    SlottedWindow& slots = pwrinst2_slots[chip];
    // This call comes before the copies change the window, and filled comes after them with the
    // slot and the source offset. Keep that order.
    slots.keep();
    // The window's first 0x400 bytes are the M6295's phrase table, shared by all four slots at
    // 0x100 bytes apiece. Filling slot 0 in full would wipe out the entries that belong to slots 1
    // to 3, so its copy starts past the table on both sides.
    if (slot == 0) {
        if (length > 0x400) std::copy_n(&samples[0x40400 + bank], length - 0x400, &samples[0x400]);
    } else {
        std::copy_n(&samples[0x40000 + bank], length, &samples[slot * 0x10000]);
    }
    // Each slot also brings its own quarter of the phrase table, taken from the same quarter of
    // the bank. Slot 2 copies from bank + 0x200 to window offset 0x200, which is 32 entries of
    // eight bytes. Without it the chip would look up the new samples through the old bank's
    // addresses.
    std::copy_n(&samples[0x40000 + bank + slot * 0x100], 0x100, &samples[slot * 0x100]);
    slots.filled(slot, 0x40000 + bank);
}

// Power Instinct 2's layers take their priority as one bit of four.
template <int Layer>
void pwrinst2_control_w(u32 offset, u16 data, u16 mem_mask) {
    // Offsets count words, so the three registers of a layer are 0 to 2, and the last one holds
    // the priority.
    if (offset % 3 == 2) {
        const u16 one_hot = data & 0x0f;
        // One, two and four become 0, 1 and 2. Eight becomes 3, and so does a nibble with no bit
        // or several bits set. The other twelve bits pass through: 0x1234 is stored as 0x1232.
        const u16 priority = one_hot == 1 ? 0 : one_hot == 2 ? 1 : one_hot == 4 ? 2 : 3;
        data = u16((data & ~0x0f) | priority);
    }
    // The translated value is what gets stored, and since the row reads as plain RAM, the 68000
    // reads back the number and not the bit it wrote.
    combine_data(vctrl[Layer][offset], data, mem_mask);
}

// The boards with a Z80. Their video registers' block also holds the sound command.
template <int Layer, u32 Base>
constexpr MapRow<u16> pwrinst2_control = {
    Base, Base + 5, HANDLER_RAM, {pwrinst2_control_w<Layer>, &vctrl[Layer]}};

// clang-format off
constexpr MapRow<u16> hotdogst_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x300000, 0x30ffff, HANDLER_RAM, HANDLER_RAM},
    palette<0x408000, 0x408fff>,
    layer<0, 0x880000>, layer<1, 0x900000>, layer<2, 0x980000>,
    {0xa8006e, 0xa8006f, {}, sound_command_w},
    registers<0xa80000, irq_cause_a_r>,
    control<0, 0xb00000>, control<1, 0xb80000>, control<2, 0xc00000>,
    {0xc80000, 0xc80001, in_port_0_word_r, {}},
    {0xc80002, 0xc80003, input_with_eeprom_r<11>, {}},
    {0xd00000, 0xd00001, {}, eeprom_c_w},
    {0xd00002, 0xd00003, {}, HANDLER_NOP},
};
// In the maps that place sound or watchdog words inside the video registers' block, those
// single-word rows are listed ahead of the block's own row.
constexpr auto hotdogst_map = join_maps(hotdogst_rows, sprites<0xf00000>);

// The 68000's window at 0xd00000 takes bank 1 here, which is why this board's Z80 uses bank 2. The
// two CPUs share the bank numbers, so giving both the same one would make them move each other's
// window.
constexpr MapRow<u16> mazinger_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x300068, 0x300069, {}, watchdog_kick16_w},
    {0x30006e, 0x30006f, reply_r, sound_command_w},
    registers<0x300000, irq_cause_a_r>,
    layer<1, 0x400000, true>, layer<0, 0x500000, true>,
    control<1, 0x600000>, control<0, 0x700000>,
    {0x800000, 0x800001, in_port_0_word_r, {}},
    {0x800002, 0x800003, input_with_eeprom_r<11>, {}},
    {0x900000, 0x900001, {}, eeprom_a_w},
    palette<0xc08000, 0xc0ffff>,
    {0xd00000, 0xd7ffff, HANDLER_BANK1, HANDLER_ROM},
};
constexpr auto mazinger_map = join_maps(mazinger_rows, sprites<0x200000>);

// The three program areas match the three interleaved ROM pairs in metmqstr_roms. The layers run
// backwards through the address space, layer 2 lowest, and their control registers follow the same
// order.
constexpr MapRow<u16> metmqstr_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x17ffff, HANDLER_ROM, HANDLER_ROM},
    {0x200000, 0x27ffff, HANDLER_ROM, HANDLER_ROM},
    palette<0x408000, 0x408fff>,
    {0x600000, 0x600001, watchdog_kick16_r, {}},
    layer<2, 0x880000>, {0x888000, 0x88ffff, HANDLER_RAM, HANDLER_RAM},
    layer<1, 0x900000>, {0x908000, 0x90ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x980000>, {0x988000, 0x98ffff, HANDLER_RAM, HANDLER_RAM},
    {0xa80068, 0xa80069, {}, watchdog_kick16_w},
    {0xa8006c, 0xa8006d, sound_flags_r, HANDLER_NOP},
    {0xa8006e, 0xa8006f, reply_r, sound_command_w},
    registers<0xa80000, irq_cause_a_r>,
    control<2, 0xb00000>, control<1, 0xb80000>, control<0, 0xc00000>,
    {0xc80000, 0xc80001, in_port_0_word_r, {}},
    {0xc80002, 0xc80003, input_with_eeprom_r<11>, {}},
    {0xd00000, 0xd00001, {}, eeprom_e_w},
};
constexpr auto metmqstr_map = join_maps(metmqstr_rows, sprites<0xf00000>);

// This board sends its sound commands at 0xe00000, away from the video registers, and maps neither
// reply_r nor sound_flags_r; its Z80 has no reply port either.
constexpr MapRow<u16> pwrinst2_rows[] = {
    {0x000000, 0x1fffff, HANDLER_ROM, HANDLER_ROM},
    {0x400000, 0x40ffff, HANDLER_RAM, HANDLER_RAM},
    {0x500000, 0x500001, in_port_0_word_r, {}},
    {0x500002, 0x500003, in_port_1_word_r, {}},
    {0x700000, 0x700001, {}, eeprom_a_w},
    layer<0, 0x800000>, layer<1, 0x880000>, layer<2, 0x900000>, layer<3, 0x980000>,
    {0xa10000, 0xa1ffff, HANDLER_RAM, HANDLER_RAM},
    registers<0xa80000, irq_cause_c_r>,
    pwrinst2_control<0, 0xb00000>, pwrinst2_control<1, 0xb80000>,
    pwrinst2_control<2, 0xc00000>, pwrinst2_control<3, 0xc80000>,
    {0xd80000, 0xd80001, HANDLER_NOP, {}},
    {0xe00000, 0xe00001, {}, sound_command_w},
    {0xe80000, 0xe80001, pwrinst2_eeprom_r, {}},
    palette<0xf00000, 0xf04fff>,
};
constexpr auto pwrinst2_map = join_maps(pwrinst2_rows, sprites<0xa00000>);

// Air Gallet runs on this map too. It swaps the handler for the word at 0xb80000 when it starts,
// so a change to that address has to be made in init_agallet as well.
constexpr MapRow<u16> sailormn_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x110000, 0x110001, HANDLER_RAM, HANDLER_RAM},
    {0x200000, 0x3fffff, HANDLER_ROM, HANDLER_ROM},
    {0x400000, 0x407fff, HANDLER_RAM, HANDLER_RAM},
    palette<0x408000, 0x40bfff>,
    {0x40c000, 0x40ffff, HANDLER_RAM, HANDLER_RAM},
    {0x410000, 0x410001, HANDLER_RAM, HANDLER_RAM},
    {0x510000, 0x510001, HANDLER_RAM, HANDLER_RAM},
    {0x600000, 0x600001, in_port_0_word_r, {}},
    {0x600002, 0x600003, input_with_eeprom_r<11>, {}},
    {0x700000, 0x700001, {}, eeprom_b_w},
    layer<0, 0x800000>, layer<1, 0x880000>, layer<2, 0x900000>,
    {0x908000, 0x908001, HANDLER_RAM, HANDLER_RAM},
    control<0, 0xa00000>, control<1, 0xa80000>, control<2, 0xb00000>,
    {0xb8006c, 0xb8006d, sound_flags_r, {}},
    {0xb8006e, 0xb8006f, reply_r, sound_command_w},
    registers<0xb80000, irq_cause_d_r>,
};
constexpr auto sailormn_map = join_maps(sailormn_rows, sprites<0x500000>);

// The window's bank number must agree with the z80_bank_w at port 0x00 of the port map used beside
// it: bank 2 here, bank 1 in bank1_sound_map and Sailor Moon's map.
constexpr MapRow<u8> hotdogst_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> hotdogst_sound_io[] = {
    {0x00, 0x00, {},                  z80_bank_w<2, 0x0f>},
    {0x30, 0x30, command_low_r,       {}},
    {0x40, 0x40, command_high_r,      {}},
    {0x50, 0x50, YM2203_status_0_r,   YM2203_select_0_w},
    {0x51, 0x51, YM2203_data_0_r,     YM2203_data_0_w},
    {0x60, 0x60, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x70, 0x70, {},                  oki_bank_copy_w<REGION_TYPE_SOUND1, 3>},
};

constexpr MapRow<u8> mazinger_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// The YM2203's status is read at 0x52, apart from its select port at 0x50, and the OKI's status is
// not mapped.
constexpr MapRow<u8> mazinger_sound_io[] = {
    {0x00, 0x00, {},                z80_bank_w<2, 0x07>},
    {0x10, 0x10, {},                reply_w},
    {0x30, 0x30, command_low_r,     {}},
    {0x50, 0x50, {},                YM2203_select_0_w},
    {0x51, 0x51, {},                YM2203_data_0_w},
    {0x52, 0x52, YM2203_status_0_r, {}},
    {0x70, 0x70, {},                OKIM6295_data_0_w},
    {0x74, 0x74, {},                oki_bank_copy_w<REGION_TYPE_SOUND1, 3>},
};

constexpr MapRow<u8> bank1_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// Ports 0x70 and 0x90 bank the first and second OKI separately. Each takes a mask of 7 for the
// eight banks in its 0x100000 bytes of samples.
constexpr MapRow<u8> metmqstr_sound_io[] = {
    {0x00, 0x00, {},                z80_bank_w<1, 0x0f>},
    {0x20, 0x20, zero_r,            {}},
    {0x30, 0x30, command_low_r,     {}},
    {0x40, 0x40, command_high_r,    {}},
    {0x50, 0x50, {},                YM2151_select_0_w},
    {0x51, 0x51, YM2151_status_0_r, YM2151_data_0_w},
    {0x60, 0x60, {},                OKIM6295_data_0_w},
    {0x70, 0x70, {},                oki_bank_copy_w<REGION_TYPE_SOUND1, 7>},
    {0x80, 0x80, {},                OKIM6295_data_1_w},
    {0x90, 0x90, {},                oki_bank_copy_w<REGION_TYPE_SOUND2, 7>},
};

constexpr MapRow<u8> pwrinst2_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// The command's halves sit the other way round from the other boards, high byte at the lower port.
// Ports 0x10 to 0x17 give pwrinst2_bank_w its four slots for each of two chips.
constexpr MapRow<u8> pwrinst2_sound_io[] = {
    {0x00, 0x00, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x08, 0x08, OKIM6295_status_1_r, OKIM6295_data_1_w},
    {0x10, 0x17, {},                  pwrinst2_bank_w},
    {0x40, 0x40, YM2203_status_0_r,   YM2203_select_0_w},
    {0x41, 0x41, YM2203_data_0_r,     YM2203_data_0_w},
    {0x60, 0x60, command_high_r,      {}},
    {0x70, 0x70, command_low_r,       {}},
    {0x80, 0x80, {},                  pwrinst2_z80_bank_w},
};

// One 8 KB RAM that shows twice.
MappedRam<u8> sailormn_sound_ram;

// The row at 0xc000 ties the RAM to sailormn_sound_ram, and the handlers at 0xe000 work on that
// same memory. A byte written at 0xe010 therefore reads back at 0xc010.
constexpr MapRow<u8> sailormn_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &sailormn_sound_ram}},
    {0xe000, 0xffff, shared_ram_r<sailormn_sound_ram>, shared_ram_w<sailormn_sound_ram>},
};

constexpr MapRow<u8> sailormn_sound_io[] = {
    {0x00, 0x00, {},                  z80_bank_w<1, 0x1f>},
    {0x10, 0x10, {},                  reply_w},
    {0x20, 0x20, zero_r,              {}},
    {0x30, 0x30, command_low_r,       {}},
    {0x40, 0x40, command_high_r,      {}},
    {0x50, 0x50, {},                  YM2151_select_0_w},
    {0x51, 0x51, YM2151_status_0_r,   YM2151_data_0_w},
    {0x60, 0x60, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x70, 0x70, {},                  oki_bank_copy_w<REGION_TYPE_SOUND1, 0x0f>},
    {0x80, 0x80, OKIM6295_status_1_r, OKIM6295_data_1_w},
    {0xc0, 0xc0, {},                  oki_bank_copy_w<REGION_TYPE_SOUND2, 0x0f>},
};
// clang-format on

// --- The boards with a Z80 ----------------------------------------------------------------------

constexpr GraphicsLayout layout_6bpp = [] {
    // Starts from the 8-plane layout and keeps six planes: four from bits 0 to 3, and two from
    // bits 8 and 9 in the byte after.
    GraphicsLayout layout = layout_8bpp;
    layout.planes = 6;
    layout.plane_offset = {8, 9, 0, 1, 2, 3};
    return layout;
}();

// Four planes come from the first half of the region and two from the same place in the second
// half, so the region holds half as many tiles as its size suggests. The second half must have
// been prepared by unpack_layer_2_6bit, which leaves the two bits of each pixel at offsets 2 and 3
// of a nibble.
constexpr GraphicsLayout layout_6bpp_split = [] {
    GraphicsLayout layout = layout_4bpp;
    layout.total = REGION_FRACTION(1, 2);
    layout.planes = 6;
    layout.plane_offset = {REGION_FRACTION(1, 2) + 2, REGION_FRACTION(1, 2) + 3, 0, 1, 2, 3};
    return layout;
}();

constexpr GraphicsDecodeEntry metmqstr_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4400),
                                                     layer_graphics(2, layout_4bpp, 0x4400)};
constexpr GraphicsDecodeEntry hotdogst_graphics[] = {layer_graphics(0, layout_4bpp, 0x4000),
                                                     layer_graphics(1, layout_4bpp, 0x4000),
                                                     layer_graphics(2, layout_4bpp, 0x4000)};
constexpr GraphicsDecodeEntry mazinger_graphics[] = {layer_graphics(0, layout_4bpp, 0x4000),
                                                     layer_graphics(1, layout_6bpp, 0x4400)};
constexpr GraphicsDecodeEntry pwrinst2_graphics[] = {
    layer_graphics(0, layout_4bpp, 0x1800), layer_graphics(1, layout_4bpp, 0x0800),
    layer_graphics(2, layout_4bpp, 0x1000), layer_graphics(3, layout_4bpp, 0x2000)};
constexpr GraphicsDecodeEntry sailormn_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4800),
                                                     layer_graphics(2, layout_6bpp_split, 0x4c00)};

// One chip at 4 MHz whose timers interrupt the Z80 through z80_irq; the boards differ in the level
// alone.
constexpr YM2203Interface ym2203(int level) {
    return {.num = 1,
            .baseclock = 4'000'000,
            .mixing_level = {level_pair(level, level)},
            .irq_handler = {z80_irq}};
}

// Mazinger uses this one as well, so a change of level affects both games.
constexpr YM2203Interface hotdogst_ym2203 = ym2203(25);
constexpr YM2203Interface pwrinst2_ym2203 = ym2203(100);
constexpr YM2151Interface cave_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(mixer_level(100, MIXER_PAN_LEFT),
                                mixer_level(100, MIXER_PAN_RIGHT))},
    .irq_handler = {z80_irq}};
constexpr OKIM6295Interface one_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};
// Both chips get the same frequency; the first plays from the first sound region and the second
// from the next, the pair that the bank handlers fill.
constexpr OKIM6295Interface two_okim6295(int frequency, int level_0, int level_1) {
    return {.num = 2,
            .frequency = {frequency, frequency},
            .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
            .mixing_level = {level_0, level_1}};
}
constexpr OKIM6295Interface metmqstr_okim6295 = two_okim6295(15151, 100, 100);
// The first chip is mixed at level 0 and the second at 50, so what is heard of the OKIs comes from
// the second.
constexpr OKIM6295Interface pwrinst2_okim6295 = two_okim6295(15151, 0, 50);
constexpr OKIM6295Interface sailormn_okim6295 = two_okim6295(16000, 100, 100);

// Resetting the count is enough: the old bytes stay in the array, but reply_r and reply_w reach it
// through the count.
void empty_replies() { board.reply_count = 0; }

void empty_replies_and_kick() {
    empty_replies();
    watchdog_kick16_w(0, 0, 0);
}

// Builds what the Z80 boards share, then leaves the rest to the caller. A constructor that needs
// another start or reset function must set it after this call, since the assignments here would
// overwrite an earlier one.
template <typename Map, typename SoundMap, typename SoundIo>
void construct_z80_board(MachineDescription& md, const Map& map, int width,
                         std::span<const GraphicsDecodeEntry> gfx, bool (*video_start)(),
                         int z80_clock, const SoundMap& sound_map, const SoundIo& sound_io) {
    construct_board(md, map, width, gfx, video_start);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, z80_clock)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = cave_z80_start;
    md.machine_reset_fn = empty_replies;
}

void construct_hotdogst(MachineDescription& md) {
    construct_z80_board(md, hotdogst_map, 384, hotdogst_graphics, video_start_3_layers, 4'000'000,
                        hotdogst_sound_map, hotdogst_sound_io);
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
    mdesc_replace_sound(md, "", hotdogst_ym2203);
    mdesc_add_sound(md, "oki", one_okim6295);
}

void construct_mazinger(MachineDescription& md) {
    construct_z80_board(md, mazinger_map, 384, mazinger_graphics, video_start_2_layers, 4'000'000,
                        mazinger_sound_map, mazinger_sound_io);
    mdesc_find_cpu(md, "main")->vblank_irq(mazinger_interrupt);
    mdesc_set_palette(md, 0x4000, 0x8000, mazinger_palette_init);
    // Replaces the empty_replies that construct_z80_board has just set, which is why the new
    // function empties the buffer too.
    md.machine_reset_fn = empty_replies_and_kick;
    mdesc_replace_sound(md, "", hotdogst_ym2203);
    mdesc_add_sound(md, "oki", one_okim6295);
}

void construct_metmqstr(MachineDescription& md) {
    construct_z80_board(md, metmqstr_map, 512, metmqstr_graphics, video_start_3_layers, 8'000'000,
                        bank1_sound_map, metmqstr_sound_io);
    mdesc_find_cpu(md, "main")->vblank_irq(metmqstr_interrupt, 2);
    // The limits are inclusive, so 509 of the screen's 512 columns are shown.
    md.initial_visible_area = {0, 508, 0, 239};
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
    md.machine_reset_fn = empty_replies_and_kick;
    mdesc_replace_sound(md, "", cave_ym2151);
    mdesc_add_sound(md, "oki", metmqstr_okim6295);
}

void construct_pwrinst2(MachineDescription& md) {
    construct_z80_board(md, pwrinst2_map, 512, pwrinst2_graphics, video_start_4_layers, 8'000'000,
                        pwrinst2_sound_map, pwrinst2_sound_io);
    // The sample windows here are four 64 KB slots a chip instead of two halves, so the start
    // function set by construct_z80_board is replaced. The reset function stays empty_replies.
    md.machine_start_fn = pwrinst2_start;
    md.initial_visible_area = {0, 433, 0, 239};
    mdesc_set_palette(md, 0x2800, 0x8000);
    mdesc_replace_sound(md, "", pwrinst2_ym2203);
    mdesc_add_sound(md, "oki", pwrinst2_okim6295);
}

// Also builds Air Gallet, so anything changed here reaches both games.
void construct_sailormn(MachineDescription& md) {
    construct_z80_board(md, sailormn_map, 321, sailormn_graphics, sailormn_video_start, 8'000'000,
                        sailormn_sound_map, sailormn_sound_io);
    mdesc_set_timing(md, 57.55064392089844f, 2500);
    md.slices_per_frame = 10;
    mdesc_set_palette(md, 0x2000, 0x8000, sailormn_palette_init);
    mdesc_replace_sound(md, "", cave_ym2151);
    mdesc_add_sound(md, "oki", sailormn_okim6295);
}

// --- The games' start ---------------------------------------------------------------------------

// Sailor Moon's layer 2: of the first three quarters of its region, the third holds the two
// extra planes of each pixel packed, which are spread over the last half.
void unpack_layer_2_6bit() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX4);
    const size_t quarter = region.size() / 4;
    // Two bytes are written for each one read, into a range that overlaps the source, so the walk
    // goes from the end down. Byte 2q + k goes to 2q + 2k and the byte after, which is at or above
    // the place being read; going upward, the second step would destroy bytes not yet unpacked.
    // The test compares before it decrements, so i runs from 3q - 1 to 2q.
    for (size_t i = 3 * quarter; i-- > 2 * quarter;) {
        const u8 packed = region[i];
        const size_t to = 2 * i - 2 * quarter;
        // Each output byte holds two pixels, with two bits at the bottom of each nibble, and the
        // packed byte's lowest pair comes first. A packed 0xe4 holds the pairs 0, 1, 2, 3 from the
        // bottom up and becomes 0x01 and 0x23.
        region[to] = u8((packed & 3) << 4 | (packed >> 2 & 3));
        region[to + 1] = u8((packed & 0x30) | packed >> 6);
    }
}

constexpr u8 hotdogst_eeprom[] = {0xf3, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr u8 mazinger_eeprom[] = {0xed, 0xff, 0x00, 0x00, 0x12, 0x31, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr u8 sailormn_eeprom[] = {0xa5, 0x00, 0xa5, 0x00, 0xa5, 0x00, 0xa5, 0x00, 0xa5,
                                  0x01, 0xa5, 0x01, 0xa5, 0x04, 0xa5, 0x01, 0xa5, 0x02};
constexpr u8 agallet_eeprom[] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

void init_hotdogst() { start_game(hotdogst_eeprom, unpack_sprites_4bit, 2); }

// Mazinger's 68000 sees more data through its bank at 0xd00000.
void init_mazinger() {
    start_game(mazinger_eeprom, unpack_sprites_4bit, 2);
    // Nothing in Mazinger's maps moves this bank afterwards, so the 0x80000 bytes stay at 0xd00000
    // for the whole game.
    bank_select(1, REGION_TYPE_USER1, 0);
}

void init_metmqstr() {
    // There is no default table for this game, so the shared default is emptied and the sprite
    // steps that start_game takes as arguments elsewhere are done here directly.
    default_eeprom = {};
    unpack_sprites_4bit();
    set_sprite_type(2);
}

void init_pwrinst2() {
    default_eeprom = {};
    unpack_sprites_4bit();
    set_sprite_type(1);
}

void init_sailormn() {
    start_game(sailormn_eeprom, unpack_sprites_4bit, 2);
    // The spreading works in place and must run once: a second pass would take bytes already
    // spread for packed ones. It has to be done before the layer is decoded with
    // layout_6bpp_split.
    unpack_layer_2_6bit();
}

// Air Gallet waits for the vertical blank in a loop on the cause register; while the beam is
// outside it, the 68000 may as well sleep until the next interrupt.
u16 agallet_irq_cause_r(u32 offset, u16 mem_mask) {
    // The real register is read first and its value returned unchanged, so the sleep alters timing
    // and not what the program sees.
    const u16 value = irq_cause_d_r(offset, mem_mask);
    // The program counter test limits the sleep to the waiting loop; reads of the register from
    // elsewhere return at once. Bit 2 is set outside the blank, so once it clears the loop can go
    // on without sleeping.
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0xcdca && bit(value, 2)) cpu_spinuntil_int();
    return value;
}

void init_agallet() {
    start_game(agallet_eeprom, unpack_sprites_4bit, 0);
    unpack_layer_2_6bit();
    // Installed for this game alone, over the irq_cause_d_r that the shared map gives the first
    // word of the block.
    install_mem_read16_handler(0, 0xb80000, 0xb80001, agallet_irq_cause_r);
}

// --- The games ----------------------------------------------------------------------------------

// The Z80's program with its banked pages, and each OKI's 256 KB followed by the banks the Z80
// copies from.
constexpr auto z80_program = rom_image(REGION_TYPE_CPU2, "", 0x40000);

// The ROM is loaded from 0x40000 up, behind the window that the OKI plays from. The bank handlers
// count their source offsets from there, so the two must change together.
constexpr auto copied_samples(int region, u32 banks) {
    return join(rom_region(region, 0x40000 + banks), rom_load("", 0x40000, banks));
}

constexpr auto hotdogst_roms = unnamed(join(
    program(0x100000), z80_program, packed_sprites(0x400000), layer_roms(0, 0x100000),
    layer_roms(1, 0x100000), layer_roms(2, 0x100000), copied_samples(REGION_TYPE_SOUND1, 0x80000)));

// The last region is the extra data that init_mazinger puts behind the 68000's window at 0xd00000.
constexpr auto mazinger_roms =
    unnamed(join(program(0x80000), z80_program, packed_sprites(0x800000), layer_roms(0, 0x200000),
                 layer_roms(1, 0x200000), copied_samples(REGION_TYPE_SOUND1, 0x80000),
                 rom_image(REGION_TYPE_USER1, "", 0x80000)));

// Each interleaved pair makes 0x80000 bytes, leaving gaps between the three program areas just as
// in the 68000's map.
constexpr auto metmqstr_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x280000), rom_interleaved(0x000000, 0x40000, {"", ""}),
         rom_interleaved(0x100000, 0x40000, {"", ""}), rom_interleaved(0x200000, 0x40000, {"", ""}),
         z80_program, packed_sprites(0x800000), layer_roms(0, 0x200000), layer_roms(1, 0x200000),
         layer_roms(2, 0x200000), copied_samples(REGION_TYPE_SOUND1, 0x100000),
         copied_samples(REGION_TYPE_SOUND2, 0x100000)));

// Each chip has 0x200000 bytes of samples, or 32 banks of 64 KB, so bank values above 0x1f wrap in
// pwrinst2_bank_w.
constexpr auto pwrinst2_roms = unnamed(
    join(program(0x200000), rom_image(REGION_TYPE_CPU2, "", 0x20000), packed_sprites(0x800000),
         layer_roms(0, 0x100000), layer_roms(1, 0x100000), layer_roms(2, 0x100000),
         layer_roms(3, 0x100000), copied_samples(REGION_TYPE_SOUND1, 0x200000),
         copied_samples(REGION_TYPE_SOUND2, 0x200000)));

// Layer 2's third quarter holds the two planes that the start spreads over the last half.
constexpr auto sailormn_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x400000), rom_interleaved(0x000000, 0x40000, {"", ""}),
    rom_interleaved(0x200000, 0x100000, {"", ""}), z80_program, packed_sprites(0x800000),
    layer_roms(0, 0x200000), layer_roms(1, 0x200000),
    rom_region(REGION_TYPE_GFX4, 0x400000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x300000),
    copied_samples(REGION_TYPE_SOUND1, 0x200000), copied_samples(REGION_TYPE_SOUND2, 0x200000)));

// From here on the plain name cave means this string and not the namespace used above.
constexpr const char* cave = "Cave";

// clang-format off
constexpr GameRecord sailormn{"sailormn", "", "1995", "Pretty Soldier Sailor Moon (set 1)", cave,
    construct_sailormn, cave_ports, sailormn_roms, ORIENT_ROT0, init_sailormn};

// Sailor Moon's record stands outside the table because clone_of needs it by name. Air Gallet
// shares its board and ROM layout but has its own orientation and start.
constexpr GameRecord games[] = {
    {"mazinger", "", "1994", "Mazinger Z (Japan)", cave,
     construct_mazinger, cave_ports, mazinger_roms, ORIENT_ROT90, init_mazinger},
    {"metmqstr", "", "1995", "Metamoqester", cave,
     construct_metmqstr, cave_ports, metmqstr_roms, ORIENT_ROT0, init_metmqstr},
    sailormn,
    clone_of(sailormn, "sailormo", "Pretty Soldier Sailor Moon (set 2)"),
    {"agallet", "", "1996", "Air Gallet", cave,
     construct_sailormn, cave_ports, sailormn_roms, ORIENT_ROT270, init_agallet},
    {"hotdogst", "", "1996", "Hotdog Storm", cave,
     construct_hotdogst, cave_ports, hotdogst_roms, ORIENT_ROT90, init_hotdogst},
    {"pwrinst2", "", "1994", "Power Instinct 2", cave,
     construct_pwrinst2, cave_ports, pwrinst2_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, init_pwrinst2},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so the
// keyword is what lets other files link to the table.
extern const GameTable cave_z80_games{games};

}  // namespace vesk
