/*
 * Combines the wiring that a game hands over with the latches that the CPU writes, and works out
 * the reads from the two. `nbctl_start` puts back the plain wiring, so `nbctl_configure` has to
 * come after it. The interrupt handler frees the blitter once a frame, and
 * `nbctl_add_blitter_work` can make it busy again. Accesses to ports come through
 * `nbctl_port_read` and `nbctl_port_write`, which search a board's rows for a handler.
 */
#include "drivers/nichibutsu/mahjong/controller.h"

namespace vesk {

namespace {

ControllerTraits wiring;

struct ControllerState {
    u8 key_select = 0;  // the rows are active low
    bool blitter_ready = false;
    u32 blitter_work = 0;
    bool coin_out = false;
    u8 sound_bank = 0;
    u8 sound_bank2 = 0;
    bool nmi_enabled = false;
    u8 gfx_bank = 0;
    u8 gfx_address_low = 0;
    u8 gfx_address_high = 0;
    u8 nmi_clock = 0;
} chip;

void nbctl_start() {
    wiring = {};
    start_state("nbctl", chip, chip.key_select, chip.blitter_ready, chip.blitter_work,
                chip.coin_out, chip.sound_bank, chip.sound_bank2, chip.nmi_enabled, chip.gfx_bank,
                chip.gfx_address_low, chip.gfx_address_high, chip.nmi_clock);
}

// A bank beyond the ROMs wraps round.
u8 rom_byte(int region, u32 address) {
    const std::span<const u8> rom = region_bytes(region);
    return rom.empty() ? 0xff : wrapped(rom, address);
}

// Writing 0xd0 to the bank register leaves 7 in `sound_bank`. That is bank 3 by bits 7 and 6, bank
// 7 by all three, and bank 1 by bit 4 alone. With 2 in the second register, the last case gives 2
// * 2 + 7 = 11.
u32 sample_bank() {
    switch (wiring.sample_banks) {
    case SampleBanks::bits_7_6: return chip.sound_bank >> 1;
    case SampleBanks::bits_7_6_4: return chip.sound_bank;
    case SampleBanks::bit_4: return chip.sound_bank & 1;
    case SampleBanks::with_second_register: return 2 * chip.sound_bank2 + chip.sound_bank;
    }
    return 0;
}

u32 sound_rom_address(u32 offset) {
    constexpr u32 bank_size = 0x8000;
    if (wiring.sample_lines_crossed) {
        // The offset 0x0102 becomes 0x0201, and bit 7 stays where it is.
        offset = bits(offset, 8, 7) | (offset & 0x80) | bits(offset, 0, 7) << 8;
    }
    return offset + sample_bank() * bank_size;
}

// Turned to active high here: a key select of 0xfb gives 0x04, the third row.
u8 selected_rows() { return ~chip.key_select & wiring.panel_rows; }

constexpr u8 third_row = 0x04;

bool panel_is_bypassed() { return wiring.panel_bypass && !bit(input_port_read(0), 7); }

constexpr u8 even_bits(u8 value) {
    return bit(value, 0) | bit(value, 2) << 1 | bit(value, 4) << 2 | bit(value, 6) << 3;
}

// Many boards deal the two banks of switches out over the two reads, `half` 0 and 1.
u8 switches(int half) {
    const u8 first = input_port_read(0), second = input_port_read(1);
    const auto nibble = [half](u8 bank) { return bits(bank, 4 * half, 4); };
    switch (wiring.switches) {
    case SwitchOrder::by_bank: return half == 0 ? first : second;
    // With banks of 0x12 and 0x34, the first read gives 0x24 and the second 0x13.
    case SwitchOrder::nibbles: return nibble(first) << 4 | nibble(second);
    case SwitchOrder::nibbles_reversed: return nibble(second) << 4 | nibble(first);
    // For the second read the shift brings the odd bits down to the even places, so one function
    // serves both. A first bank of 0xaa gives 0 in the upper nibble, then 0xf.
    case SwitchOrder::even_bits: return even_bits(first >> half) << 4 | even_bits(second >> half);
    }
    return 0xff;
}

constexpr YM3812Interface board_ym3812{.baseclock = 2'500'000, .mixing_level = {35}};
constexpr AY8910Interface plain_ay8910{.num = 1, .baseclock = 1'250'000, .mixing_level = {35}};
constexpr AY8910Interface board_ay8910{.num = 1,
                                       .baseclock = 1'250'000,
                                       .mixing_level = {35},
                                       .portAread = {in_port_0_r},
                                       .portBread = {in_port_1_r}};
constexpr DACInterface board_dac{.num = 1, .mixing_level = {50}};

}  // namespace

void nbctl_reset() { chip = {.key_select = 0xff, .blitter_ready = true, .coin_out = true}; }

void nbctl_irq() {
    // The count of calls left in the frame reaches 0 at the last one. That call raises the IRQ and
    // gives the blitter a new allowance; the earlier ones can only send NMIs.
    if (cpu_getiloops() == 0) {
        chip.blitter_ready = true;
        chip.blitter_work = 0;
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (chip.nmi_enabled) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// The work adds up over the frame. With a limit of 1000, a blit of 600 leaves the blitter ready,
// and a second one makes 1200 and keeps it busy until the IRQ clears the sum.
void nbctl_add_blitter_work(u32 work, u32 limit) {
    chip.blitter_work += work;
    chip.blitter_ready = chip.blitter_work <= limit;
}

u8 nbctl_key_select() { return chip.key_select; }
u8 nbctl_sound_bank() { return chip.sound_bank; }

u8 panel_row(u8 rows, int first_port) {
    // No row, or several at once, reads as no key down. The row 0x04 has two zeros below its bit,
    // so it is the third port from `first_port`.
    if (!std::has_single_bit(rows) || rows > 0x10) return 0xff;
    return input_port_read(first_port + std::countr_zero(rows));
}

u8 nbctl_sound_rom_r(u32 offset) { return rom_byte(REGION_TYPE_SOUND1, sound_rom_address(offset)); }

u8 nbctl_gfx_rom_r(u32 offset) {
    // The fifth bit of the bank is bit 6 of what was written to the sound bank register. The
    // latches address words: bank 1 with 0x02 and 0x03 is word 0x10203, so bytes 0x20406 and
    // 0x20407.
    const u32 bank = bit(chip.sound_bank, 1) << 4 | chip.gfx_bank;
    const u32 word = bank << 16 | make_word(chip.gfx_address_high, chip.gfx_address_low);
    return rom_byte(REGION_TYPE_GFX1, 2 * word + (offset & 1));
}

void nbctl_configure(const ControllerTraits& traits) { wiring = traits; }

u8 nbctl_status_r(u32) {
    const u8 port = input_port_read(wiring.status_port);
    if (!wiring.coin_out_in_status) return (port & 0xfe) | chip.blitter_ready;
    return (port & 0xfc) | chip.coin_out << 1 | chip.blitter_ready;
}

u8 nbctl_keys_a_r(u32) {
    if (panel_is_bypassed()) return input_port_read(9);
    if (wiring.third_row_on_keys_b && selected_rows() == third_row) return 0xff;
    return panel_row(selected_rows(), wiring.panel_port);
}

u8 nbctl_keys_b_r(u32) {
    if (panel_is_bypassed()) return input_port_read(8);
    const bool third = wiring.third_row_on_keys_b && selected_rows() == third_row;
    return third ? panel_row(third_row, wiring.panel_port) : 0xff;
}

u8 nbctl_dsw_a_r(u32) { return switches(0); }
u8 nbctl_dsw_b_r(u32) { return switches(1); }

u8 nbctl_coin_out_r(u32) {
    if (wiring.coin_out_in_port_8) return with_bit<u8>(input_port_read(8), 1, chip.coin_out);
    return wiring.hopper ? chip.coin_out << 1 : 0xff;
}

// While the hopper runs, its sensor sees a coin go by at every other write.
void nbctl_coin_out_w(u32, u8 data) {
    // Bit 2 low stops the hopper and leaves the sensor high. While the bit is high, each write
    // inverts the sensor.
    if (wiring.hopper) chip.coin_out = !bit(data, 2) || !chip.coin_out;
}

void nbctl_sound_bank_w(u32, u8 data) {
    chip.nmi_enabled = bit(data, 5);
    chip.sound_bank = bits(data, 6, 2) << 1 | bit(data, 4);
}

void nbctl_key_select_w(u32, u8 data) { chip.key_select = data; }
void nbctl_sound_bank2_w(u32, u8 data) { chip.sound_bank2 = data & 3; }
void nbctl_gfx_bank_w(u32, u8 data) { chip.gfx_bank = split_bank(data); }
void nbctl_gfx_addr_lo_w(u32, u8 data) { chip.gfx_address_low = data; }
void nbctl_gfx_addr_hi_w(u32, u8 data) { chip.gfx_address_high = data; }
void nbctl_nmi_clock_w(u32, u8 data) { chip.nmi_clock = data >> 4; }

void nbctl_vcr_w(u32, u8 data) {
    if (bit(data, 3)) ui_popup_message(" ** VCR CONTROL ** ");
    board_led_set(2, bit(data, 3));
}

u8 nbctl_port_read(std::span<const MapRow<u8>> ports, u32 address) {
    const u8 port = low_byte(address);
    // The address 0x3412 is port 0x12 and reads offset 0x1234 of the samples. No row can take over
    // a read this low, though writes below 0x80 do go through the rows.
    if (port < 0x80) return nbctl_sound_rom_r(make_word(port, high_byte(address)));
    for (const MapRow<u8>& row : ports) {
        // The first match wins, so a board's own rows override the common ones. A row without a
        // read handler is passed over, and a later one may still answer.
        if (row.read.function && port >= row.start && port <= row.end) {
            return row.read.function(port - row.start);
        }
    }
    return 0xff;
}

void nbctl_port_write(std::span<const MapRow<u8>> ports, u32 address, u8 data) {
    const u8 port = low_byte(address);
    for (const MapRow<u8>& row : ports) {
        if (row.write.function && port >= row.start && port <= row.end) {
            return row.write.function(port - row.start, data);
        }
    }
}

void mdesc_add_controller_board(MachineDescription& md, const ControllerBoard& board) {
    mdesc_add_cpu(md, "main", CPU_Z80 | board.cpu_flags, board.clock)
        ->memory(board.memory)
        .ports(board.ports)
        .vblank_irq(nbctl_irq, board.interrupts);
    md.machine_start_fn = nbctl_start;
    if (board.resets_latches) md.machine_reset_fn = nbctl_reset;
    md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    mdesc_set_timing(md, 60, 0);
}

void mdesc_add_board_sound(MachineDescription& md, Music music) {
    if (music == Music::ym3812) {
        mdesc_add_sound(md, "3812", board_ym3812);
    } else {
        mdesc_add_sound(md, "", music == Music::ay8910 ? board_ay8910 : plain_ay8910);
    }
    mdesc_add_sound(md, "dac", board_dac);
}

}  // namespace vesk
