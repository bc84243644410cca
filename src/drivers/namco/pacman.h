// What the Pac-Man board passes on to its relatives, Jr. Pac-Man and Pengo.
#pragma once

#include "audio/psg/namco.h"
#include "drivers/driver.h"

namespace vesk {

inline constexpr int PACMAN_CLOCK = 3'072'000;

inline constexpr NamcoInterface pacman_namco_interface{
    .samplerate = 96'000, .voices = 3, .volume = 100, .region = REGION_TYPE_SOUND1};

inline void mdesc_set_pacman_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60.60606f, 2500);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
}

// --- Inputs -------------------------------------------------------------------------------------

inline constexpr StickBits pacman_stick{.up = 0x01, .down = 0x08, .left = 0x02, .right = 0x04};

// Ports 0 and 1.
inline constexpr auto pacman_controls =
    join(port(joystick_4way(1, pacman_stick), rack_test(0x10), active_low(0x20, IPT_COIN1),
              active_low(0x40, IPT_COIN2), active_low(0x80, IPT_SERVICE1)),
         port(joystick_4way(2, pacman_stick), service_mode(0x10), active_low(0x20, IPT_START1),
              active_low(0x40, IPT_START2), cabinet(0x80, 0x80)));

// clang-format off
inline constexpr auto pacman_coinage_and_lives = join(
    dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x01, "1 Coin/1 Credit", is_default},
                          {0x02, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
    dip(0x0c, "Lives", {{0x00, "1"}, {0x04, "2"}, {0x08, "3", is_default}, {0x0c, "5"}}));
// clang-format on

inline constexpr auto pacman_difficulty =
    dip(0x40, "Difficulty", {{0x40, "Normal", is_default}, {0x00, "Hard"}});

// No board has this port: the VBLANK callback reads it, and patches the program to match.
inline constexpr auto pacman_speedup_port =
    port(with_key(with_flags(on_when_high(0x01, "Speedup Cheat"), IPF_CHEAT_ONLY), KEY_LEFT_CONTROL,
                  JOY1_BUTTON1));

// One byte of the program that the cheat changes.
struct SpeedupPatch {
    u32 address;
    u8 normal;
    u8 fast;

    constexpr u8 value(bool is_fast) const { return is_fast ? fast : normal; }
};

inline constexpr SpeedupPatch pacman_speed_patch{0x180b, 0xbe, 0x01};

// Whether the program in the cpu1 region holds the normal bytes of all the patches, or the fast
// ones. Any other program is left alone.
bool speedup_fits(std::span<const SpeedupPatch> patches);

// Writes the bytes that bit 0 of input port `port` chooses into the program at `program_start`.
void speedup_apply(std::span<const SpeedupPatch> patches, u32 program_start, int port);

}  // namespace vesk
