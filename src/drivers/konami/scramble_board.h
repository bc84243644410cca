// What Konami's Scramble board and its relatives share: two 8255 PPIs for the inputs and the sound
// command, the sound board (a Z80 with two AY-3-8910, or one on Frogger's), and the game inits
// with their small adapters. The video is the Galaxian video of drivers/namco/.
#pragma once

#include "audio/psg/ay8910.h"
#include "devices/ppi8255.h"
#include "drivers/driver.h"
#include "drivers/namco/galaxian_video.h"

namespace vesk {

// --- The PPIs, at the address steps each board decodes ------------------------------------------

// Register `(offset >> Shift) & 3` of the chip.
template <int Chip, int Shift>
u8 scramble_ppi_r(u32 offset) {
    return ppi8255_read(Chip, offset >> Shift & 3);
}

template <int Chip, int Shift>
void scramble_ppi_w(u32 offset, u8 data) {
    ppi8255_write(Chip, offset >> Shift & 3, data);
}

inline constexpr auto& frogger_ppi8255_0_r = scramble_ppi_r<0, 1>;
inline constexpr auto& frogger_ppi8255_1_r = scramble_ppi_r<1, 1>;
inline constexpr auto& frogger_ppi8255_0_w = scramble_ppi_w<0, 1>;
inline constexpr auto& frogger_ppi8255_1_w = scramble_ppi_w<1, 1>;
inline constexpr auto& stratgyx_ppi8255_0_r = scramble_ppi_r<0, 2>;
inline constexpr auto& stratgyx_ppi8255_1_r = scramble_ppi_r<1, 2>;
inline constexpr auto& stratgyx_ppi8255_0_w = scramble_ppi_w<0, 2>;
inline constexpr auto& stratgyx_ppi8255_1_w = scramble_ppi_w<1, 2>;
inline constexpr auto& hustler_ppi8255_0_r = scramble_ppi_r<0, 3>;
inline constexpr auto& hustler_ppi8255_1_r = scramble_ppi_r<1, 3>;
inline constexpr auto& hustler_ppi8255_0_w = scramble_ppi_w<0, 3>;
inline constexpr auto& hustler_ppi8255_1_w = scramble_ppi_w<1, 3>;
inline constexpr auto& amidar_ppi8255_0_r = scramble_ppi_r<0, 4>;
inline constexpr auto& amidar_ppi8255_1_r = scramble_ppi_r<1, 4>;
inline constexpr auto& amidar_ppi8255_0_w = scramble_ppi_w<0, 4>;
inline constexpr auto& amidar_ppi8255_1_w = scramble_ppi_w<1, 4>;

// Mars crosses its lines: A3 and A1 select the register.
constexpr u32 mars_register(u32 offset) { return (offset >> 2 & 2) + (offset >> 1 & 1); }

template <int Chip>
u8 mars_ppi8255_r(u32 offset) {
    return ppi8255_read(Chip, mars_register(offset));
}

template <int Chip>
void mars_ppi8255_w(u32 offset, u8 data) {
    ppi8255_write(Chip, mars_register(offset), data);
}

inline constexpr auto& mars_ppi8255_0_r = mars_ppi8255_r<0>;
inline constexpr auto& mars_ppi8255_1_r = mars_ppi8255_r<1>;
inline constexpr auto& mars_ppi8255_0_w = mars_ppi8255_w<0>;
inline constexpr auto& mars_ppi8255_1_w = mars_ppi8255_w<1>;

// --- The machine --------------------------------------------------------------------------------

inline constexpr int SCRAMBLE_MAIN_CLOCK = 3'072'000;
inline constexpr int SCRAMBLE_SOUND_CLOCK = 1'789'750;

// The common machine: the main Z80 with `map`, the sound board, the Galaxian video with Scramble's
// stars and shells, and the blue background.
void construct_scramble_board(MachineDescription& md, const AddressMap& map, u32 cpu = CPU_Z80);

void machine_init_scramble();

// Starts the sound board's saved state, from the machine's start.
void scramble_sound_start();

// The sound boards: the two-AY board, and Frogger's board with one, in its place.
void scramble_sound_board(MachineDescription& md);
void frogger_sound_board(MachineDescription& md);

extern const AY8910Interface scramble_ay8910_interface;
extern const AY8910Interface frogger_ay8910_interface;
extern const AY8910Interface triplep_ay8910_interface;

void scramble_sh_irqtrigger_w(u32 offset, u8 data);
void frogger_sh_irqtrigger_w(u32 offset, u8 data);
void hotshock_sh_irqtrigger_w(u32 offset, u8 data);

// The sound CPU's maps, for the boards whose decoding differs.
extern const AddressMap hotshock_sound_io;
extern const AddressMap hustlerb_sound_map;
extern const AddressMap hustlerb_sound_io;

// --- ROMs ---------------------------------------------------------------------------------------

// A CPU's 64 KB, with its program from 0 on in one file.
constexpr auto scramble_program(int region, u32 length) {
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, length));
}

// --- Coin counters ------------------------------------------------------------------------------

template <int Counter>
void scramble_coin_counter_w(u32, u8 data) {
    coin_counter_update(Counter, data != 0);
}

inline constexpr auto& scramble_coin_counter_0_w = scramble_coin_counter_w<0>;
inline constexpr auto& scramble_coin_counter_1_w = scramble_coin_counter_w<1>;
inline constexpr auto& scramble_coin_counter_2_w = scramble_coin_counter_w<2>;

// --- Game inits ---------------------------------------------------------------------------------

void init_scramble_ppi();
void init_scobra();
void init_atlantis();
void init_scramble();
void init_theend();
void init_stratgyx();
void init_tazmani2();
void init_amidar();
void init_ckongs();
void init_mariner();
void init_froggers();
void init_frogger();
void init_mars();
void init_hotshock();
void init_cavelon();
void init_moonwar();
void init_darkplnt();
void init_anteater();
void init_rescue();
void init_minefld();
void init_losttomb();

inline constexpr auto& init_scrambls = init_scramble;
inline constexpr auto& init_superbon = init_scramble;
inline constexpr auto& init_hustler = init_froggers;
inline constexpr auto& init_billiard = init_froggers;

// --- Inputs -------------------------------------------------------------------------------------

// Scramble's three ports, active low; the switches of each board go in their place. `way` is 0,
// or IPF_FOUR_WAY for the boards with four-way sticks.
constexpr auto scramble_player_1(u32 way = 0) {
    return join(active_low(0x01, IPT_STICK_UP | ipf_player(2) | way), active_low(0x02, IPT_BUTTON2),
                active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_BUTTON1),
                active_low(0x10, IPT_STICK_RIGHT | way), active_low(0x20, IPT_STICK_LEFT | way),
                active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1));
}

constexpr auto scramble_player_2(u32 way = 0) {
    return join(active_low(0x04, IPT_BUTTON2 | ipf_player(2)),
                active_low(0x08, IPT_BUTTON1 | ipf_player(2)),
                active_low(0x10, IPT_STICK_RIGHT | ipf_player(2) | way),
                active_low(0x20, IPT_STICK_LEFT | ipf_player(2) | way),
                active_low(0x40, IPT_START2), active_low(0x80, IPT_START1));
}

constexpr auto scramble_sticks(u32 way = 0) {
    return join(active_low(0x01, IPT_STICK_DOWN | ipf_player(2) | way),
                active_low(0x10, IPT_STICK_UP | way), active_low(0x40, IPT_STICK_DOWN | way));
}

// The three ports with these switches: on port 1 bits 0-1 and on port 2 bits 1-3, 5 and 7.
template <typename Port1, typename Port2>
constexpr auto scramble_ports(const Port1& port1_switches, const Port2& port2_switches,
                              u32 way = 0) {
    return join(port(scramble_player_1(way)), port(scramble_player_2(way), port1_switches),
                port(scramble_sticks(way), port2_switches));
}

}  // namespace vesk
