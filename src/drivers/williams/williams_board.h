// What the two files of the Williams 6809 sound boards share: the board's state, and the native
// stand-ins for the busy parts of the known sound programs.
//
// Those programs count time with the YM2151's timer interrupts and feed the DAC and the HC55516
// from tight loops. For a program known by the word at its reset vector, the board intercepts the
// timer registers and works out the counter from elapsed time instead, and plays the samples from
// the addresses that the program leaves in its RAM.
#pragma once

#include "audio/sound_type.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {

struct Timer;

inline constexpr int williams_ym2151_clock = 3'579'580;

enum WilliamsTimer : u8 { WILLIAMS_TIMER_A, WILLIAMS_TIMER_B, WILLIAMS_TIMER_NONE };

// One accelerated stream's progress through its samples, at 16.16.
struct WilliamsPlayback {
    u32 step = 0;
    u32 phase = 0x10000;
    i16 sample = 0;
};

// Everything here is saved in states.
struct WilliamsSoundBoard {
    u8 type = WILLIAMS_CVSD;
    u8 cpu = 0;
    u8 pia = 0;
    int oki_banks = 0;

    // The YM2151's timers as the program sets them; the chip never sees them.
    u16 timer_a = 0;  // 10 bits
    u16 timer_b = 0;
    bool timer_a_running = false;
    bool timer_b_running = false;
    u8 ym_register = 0x13;
    u8 active_timer = WILLIAMS_TIMER_NONE;
    double periods[3] = {1.0, 1.0, 1.0};

    // The counter that the timer interrupt would step.
    u16 divisor = 256;
    u16 last_target = 0xffff;
    u16 repeat_count = 0;
    u16 hotspot_start = 0;
    u16 hotspot_end = 0;
    u16 last_reader_pc = 0;
    double leftover = 0;
    bool counter_disabled = true;

    WilliamsPlayback cvsd;
    u8 shift = 0xaa;
    double integrator = 0;
    double filter = 0;

    WilliamsPlayback dac;
};

// What is made once per run, and the program's addresses; not saved.
struct WilliamsBoardWiring {
    const struct WilliamsProgram* program = nullptr;  // null: an unknown sound program
    u8* ram = nullptr;
    Timer* counter_timer = nullptr;
    Timer* enable_timer = nullptr;
    Timer* cvsd_step_timer = nullptr;
    Timer* dac_step_timer = nullptr;
    int cvsd_channel = -1;
    int dac_channel = -1;

    // How the machine wires the board, which no program changes: the state holds these too, and a
    // loaded state's bytes in their place are set back to them.
    u8 type = WILLIAMS_CVSD;
    u8 cpu = 0;
    u8 pia = 0;
    int oki_banks = 0;
};

extern WilliamsSoundBoard williams_board;
extern WilliamsBoardWiring williams_wiring;

// Starts the state for this run and makes the timers.
void williams_board_start(WilliamsBoardType type, int cpu);

// At init, and whenever the main CPU holds the board in reset.
void williams_audio_state_init();
void williams_board_cpu_lines_clear();

// The YM2151's two ports, with its timer registers taken out.
void williams_ym2151_w(u32 offset, u8 data);

// Looks up the program by the word at `rom_word` of the region and hooks what it knows of it.
void williams_install_speedups(int region, u32 rom_word);
// The place where the program waits on the counter, searched from `start` to the top.
void williams_find_hotspot(u32 start);

// The two accelerated streams.
extern const CustomSoundInterface williams_accelerated_sound;

// Where the board's bank registers lead, as offsets into the board CPU's region.
u32 williams_cvsd_bank_offset(u8 data);
u32 williams_twin_bank(u8 data);

}  // namespace vesk
