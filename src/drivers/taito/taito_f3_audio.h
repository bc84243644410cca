// The Taito F3 sound board, also fitted to Gunbuster, Super Chase and Under Fire: a 68000 with an
// ES5505, the counter/timer of a 68681 DUART, the register file of an effects processor and 2 KB
// of RAM shared with the main CPU, whose program releases the 68000 from reset.
#pragma once

#include "drivers/common/guest.h"

namespace vesk {

struct MachineDescription;

// The main CPU's side of the shared RAM, published by its map row at 0xc00000-0xc007ff.
extern MappedRam<u32> f3_shared_ram;

// How a board wires the sound board in.
struct F3SoundTraits {
    // The sound program's ROM at 0xc00000: three banks that the F3's main CPU may move and a
    // 68000 held in reset until that CPU lets it run, or one window over the whole program.
    bool three_banks = true;
    int es5505_clock = 15'238'050;
};

inline constexpr F3SoundTraits f3_sound_traits{};
inline constexpr F3SoundTraits f3_sound_window_traits{.three_banks = false,
                                                      .es5505_clock = 16'000'000};

// The sound CPU (slot 1), the ES5505 and the machine start and reset, which the board's own may
// call in turn.
void f3_sound_board(MachineDescription& md, const F3SoundTraits& traits);
void f3snd_start();
void f3snd_reset();

// Points sound bank 2 at that offset of the sound CPU's region (kirameki's banked program).
void f3snd_select_bank2(u32 offset);

}  // namespace vesk
