// The Namco three-Z80 board of Bosconian, Galaga, Dig Dug and Xevious.
//
// The main CPU runs the game and talks to the custom I/O chip, the sub CPU helps it, and the third
// plays the wave-table sound. All three share RAM; the second and third sit in reset until the
// main CPU lets them go, and each has an interrupt enable latch of its own.
//
// The custom I/O chip takes a command byte and then up to 16 data bytes. While any command but
// 0x10 is active it interrupts its CPU's NMI every 50 microseconds, and the NMI handler moves the
// data. The chip counts coins into BCD credits, and reads joysticks, buttons and switches. What it
// does beyond that differs from game to game, so each game's file holds its own chip.
#pragma once

#include "audio/pcm/samples.h"
#include "audio/psg/namco.h"
#include "drivers/driver.h"
#include "drivers/namco/namco_controls.h"

namespace vesk {

inline constexpr int GALAGA_CLOCK = 3'125'000;

inline constexpr NamcoInterface galaga_namco_interface{
    .samplerate = 96'000, .voices = 3, .volume = 100, .region = REGION_TYPE_SOUND1};

// The input ports: two switch banks, the players, then the coins and starts.
enum GalagaPort { DIP_A, DIP_B, PLAYER1, PLAYER2, COINS };

// --- The custom I/O chip ----------------------------------------------------------------------

inline constexpr u8 CUSTOMIO_IDLE = 0x10;

struct CustomIoChip {
    u8 command = 0;
    u8 data[16]{};
    bool switch_mode = false;
    u8 credits = 0;  // 0 to 99, or the free-play value
    u8 coins[3]{};   // toward the next credit, in each slot
    u8 coins_per_credit[3]{};
    u8 credits_per_coin[3]{};
    Timer* nmi_timer = nullptr;
    int cpu = 0;  // whose NMI it pulls
};

// How a game's chip turns coins into credits.
struct CreditRules {
    u8 free_play;     // the credits shown while the first slot needs no coins
    u8 coin_bits[3];  // of the coin port, for slots 1 to 3; 0 where there is none
    u8 start1;        // of the coin port
    u8 start2;
    bool one_slot = false;    // every coin counts in slot 1
    bool no_coinage = false;  // each coin is a credit
};

// Made once per run: a chip and the timer that makes its NMIs.
// After the start_state of the struct that holds it.
void customio_start(CustomIoChip& chip, std::string_view module, int cpu);

// A machine reset makes the chip's timer anew: no NMI until the program's next command, which
// finds the command register as it was.
void customio_reset(CustomIoChip& chip);

// Keeps the command, and lets the NMIs run unless the chip is told to idle.
void customio_command(CustomIoChip& chip, u8 command);

u8& customio_data(CustomIoChip& chip, u32 offset);

// Counts the coins of one read of the coin port, and takes the credits that a start spends. The
// BCD of the credits that are left.
u8 customio_credits(CustomIoChip& chip, const CreditRules& rules);

inline u8 to_bcd(u32 value) { return u8((value + value / 10 * 6) & 0xff); }

// Sets one slot's coinage, as the game's program writes it.
void customio_set_coinage(CustomIoChip& chip, u32 slot, u8 coins, u8 credits);

// A joystick's directions as the chip reports them: 0 up, 1 up-right, ..., 7 up-left, 8 centre,
// from a port whose low bits are up, right, down and left, active low.
u8 direction_8way(u8 port);
u8 direction_4way(u8 port);

void log_customio_write(int chip, u32 offset, u8 data);
void log_customio_command(int chip, u8 command);

// --- The rest of the board ----------------------------------------------------------------------

struct GalagaBoard {
    bool irq_enabled[3]{};  // the main CPU's, the sub CPU's, and the sound CPU's NMI
};

extern GalagaBoard galaga_board;

// How the reset lines answer 0x6823. Galaga's releases on bit 0, holds only on a byte of 0, and
// leaves them alone otherwise; the later boards follow bit 0 alone.
enum class HaltRule { galaga, bit0 };

template <HaltRule Rule>
void galaga_class_halt_w(u32, u8 data) {
    if (bit(data, 0)) {
        cpu_drive_reset_line(1, LINE_CLEAR);
        cpu_drive_reset_line(2, LINE_CLEAR);
    } else if (Rule == HaltRule::bit0 || data == 0) {
        cpu_drive_reset_line(1, LINE_ASSERT);
        cpu_drive_reset_line(2, LINE_ASSERT);
    }
}

void galaga_interrupt_enable_1_w(u32, u8 data);
void galaga_interrupt_enable_2_w(u32, u8 data);
void galaga_interrupt_enable_3_w(u32, u8 data);  // writing 0 enables the NMI

// The VBLANK callbacks of the three CPUs. The main CPU's is the board's, so it takes what else
// the frame moves (a star field).
void galaga_interrupt_1();
void galaga_interrupt_2();
void galaga_interrupt_3();

// Bit n of each switch bank, in bits 0 and 1.
u8 galaga_dsw_r(u32 offset);

// Registers the board's latches, and holds the second and third CPUs.
void galaga_class_start();
void galaga_class_reset();

// The three Z80s, the screen, and the wave-table sound. The game adds its maps and its video.
void construct_galaga_class(MachineDescription& md, int clock, const AddressMap& main,
                            const AddressMap& sub, const AddressMap& sound,
                            const NamcoInterface& voices = galaga_namco_interface);

}  // namespace vesk
