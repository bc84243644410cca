// The 6821 PIAs of the Williams bitmap boards, as each game wires them: PIAs 0 and 1 on the main
// CPU carry the inputs, the interrupts and the sound command; PIA 2 on the sound CPU drives the
// DAC.
#pragma once

namespace vesk {

enum class WilliamsPia0 {
    standard,
    joust,     // port A is IN3 while the select latch is set
    splat,     // ports A and B are IN3 and IN4 while it is set
    way49,     // port A is the 49-way stick
    blastkit,  // the 49-way stick while the latch is set, else IN5
    defender,  // IN0 with the assist input
    stargate,
    lottofun,  // with the ticket dispenser
    williams2,
    mysticm,
    tshoot,
};
enum class WilliamsPia1 { standard, playball, williams2, joust2 };
enum class WilliamsSoundPia { standard, sinistar, williams2, tshoot };

// Clears every PIA and configures the three.
void williams_configure_pias(WilliamsPia0 pia0, WilliamsPia1 pia1, WilliamsSoundPia pia2);

// At machine start: the select latch and Joust 2's command go into saved states.
void williams_pias_start();

// Joust 2's CVSD sound board has a PIA of its own.
inline constexpr int JOUST2_CVSD_PIA = 3;

}  // namespace vesk
