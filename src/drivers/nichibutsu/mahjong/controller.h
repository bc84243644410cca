// Nichibutsu's board controller, the custom chip of the Z80 mahjong and quiz boards of 1985 to
// 1991. It scans the keys and switches, banks the sample ROM, raises the interrupts and tells
// whether the blitter is busy.
#pragma once

#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {

// How the sample ROM's bank comes from the bank register, whose bits 7, 6 and 4 the controller
// keeps as a number of three bits.
enum class SampleBanks {
    bits_7_6,
    bits_7_6_4,
    bit_4,
    with_second_register,  // twice the second register's, plus bits 7, 6 and 4
};

// How the two banks of switches come out of the two reads of them.
enum class SwitchOrder {
    by_bank,           // the first read gives the first bank, the second read the second
    nibbles,           // each read gives a nibble of the first bank, then the same of the second
    nibbles_reversed,  // the same, the second bank's nibble first
    even_bits,         // the even bits, then the odd ones, of each bank in the same way
};

// What differs in the wiring round the controller from board to board. Each game's init hands its
// board's to `nbctl_configure`; a board that says nothing has the plain wiring.
struct ControllerTraits {
    SampleBanks sample_banks = SampleBanks::bits_7_6;
    bool sample_lines_crossed = false;  // the sample ROM's A0-A6 and A8-A14 change places
    SwitchOrder switches = SwitchOrder::by_bank;
    int status_port = 2;               // the input port that the status read passes on
    bool coin_out_in_status = true;    // as its bit 1
    int panel_port = 3;                // the port of the panel's first row
    u8 panel_rows = 0x1f;              // the rows that the key select reaches
    bool third_row_on_keys_b = false;  // the third row is read through the second key port
    bool panel_bypass = false;         // bit 7 of the first switches low: ports 8 and 9 instead
    bool hopper = false;               // a medal hopper, whose sensor the coin-out port reads
    bool coin_out_in_port_8 = false;   // the coin-out read passes on port 8, the sensor in bit 1
};

// Reads and writes of the controller take the wiring from this, given after the machine's start.
void nbctl_configure(const ControllerTraits& traits);

void nbctl_reset();
void nbctl_irq();
inline constexpr auto& nbctl_nvram_io = generic_nvram_handler_00;

// The blitter reads as busy from when its work since the last vertical blank passes `limit`.
void nbctl_add_blitter_work(u32 work, u32 limit);

u8 nbctl_key_select();
u8 nbctl_sound_bank();

u8 nbctl_sound_rom_r(u32 offset);
u8 nbctl_gfx_rom_r(u32 offset);
u8 nbctl_status_r(u32);
u8 nbctl_keys_a_r(u32);
u8 nbctl_keys_b_r(u32);
u8 nbctl_dsw_a_r(u32);
u8 nbctl_dsw_b_r(u32);
u8 nbctl_coin_out_r(u32);

void nbctl_key_select_w(u32, u8 data);
void nbctl_sound_bank_w(u32, u8 data);
void nbctl_sound_bank2_w(u32, u8 data);
void nbctl_gfx_bank_w(u32, u8 data);
void nbctl_gfx_addr_lo_w(u32, u8 data);
void nbctl_gfx_addr_hi_w(u32, u8 data);
void nbctl_coin_out_w(u32, u8 data);
void nbctl_nmi_clock_w(u32, u8 data);
void nbctl_vcr_w(u32, u8 data);

// The input port of the panel's row that has the one bit set in `rows`; all keys up otherwise.
u8 panel_row(u8 rows, int first_port = 3);

// A bank number from bits 7, 6, 1 and 0.
constexpr u8 split_bank(u8 data) { return (data & 0xc0) >> 4 | (data & 0x03); }

// --- Ports --------------------------------------------------------------------------------------

// What every board with its sound on the main CPU has.
inline constexpr MapRow<u8> nbctl_ports[] = {
    {0x90, 0x90, nbctl_status_r, {}},
    {0xa0, 0xa0, nbctl_keys_a_r, nbctl_key_select_w},
    {0xb0, 0xb0, nbctl_keys_b_r, nbctl_sound_bank_w},
    {0xd0, 0xd0, {}, DAC_data_0_w},
    {0xf0, 0xf0, nbctl_dsw_a_r, {}},
    {0xf1, 0xf1, nbctl_dsw_b_r, {}},
};

// The AY-3-8910's two ports read the switches, except on the oldest board.
enum class Music { ym3812, ay8910, ay8910_without_switches };

template <Music>
inline constexpr MapRow<u8> music_ports[] = {
    {0x81, 0x81, AY8910_data_0_r, {}},
    {0x82, 0x82, {}, AY8910_data_0_w},
    {0x83, 0x83, {}, AY8910_select_0_w},
};

template <>
inline constexpr MapRow<u8> music_ports<Music::ym3812>[] = {
    {0x80, 0x80, {}, YM3812_select_0_w},
    {0x81, 0x81, {}, YM3812_data_0_w},
};

// The ports go by the low byte of the address. Reads below 80h are of the sample ROM instead, and
// take the low byte of their offset from the high byte of the address.
u8 nbctl_port_read(std::span<const MapRow<u8>> ports, u32 address);
void nbctl_port_write(std::span<const MapRow<u8>> ports, u32 address, u8 data);

// The port space of a board with these rows of its own, which come before the common ones.
template <const auto& Rows, Music Chip>
struct BoardPorts {
    static constexpr auto rows = join_maps(Rows, music_ports<Chip>, nbctl_ports);

    static u8 read(u32 address) { return nbctl_port_read(rows, address); }
    static void write(u32 address, u8 data) { nbctl_port_write(rows, address, data); }

    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, read, write}};
};

// --- Machines -----------------------------------------------------------------------------------

// ROM, then RAM that a battery keeps where the machine has `nbctl_nvram_io`.
template <u32 RomEnd, u32 RamStart, u32 RamEnd>
inline constexpr MapRow<u8> rom_and_ram[] = {
    {RamStart, RamEnd, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x0000, RomEnd, HANDLER_ROM, HANDLER_ROM},
};

struct ControllerBoard {
    int clock = 5'000'000;
    int interrupts = 128;  // in a frame: NMIs that pace the samples, then the IRQ
    AddressMap memory;
    AddressMap ports;
    u32 cpu_flags = CPU_FLAG_16BIT_PORTS;
    bool resets_latches = true;  // not on the oldest board, whose latches keep their values
};

// The main CPU, the controller and the frame's timing.
void mdesc_add_controller_board(MachineDescription& md, const ControllerBoard& board);

// The music chip and the samples' DAC.
void mdesc_add_board_sound(MachineDescription& md, Music music);

}  // namespace vesk
