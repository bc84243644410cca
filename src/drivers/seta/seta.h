// What Seta's 68000 boards share, with one CPU or with a 65C02 beside it: the switches, the
// interrupt generators, the machine's base, the controls and the ROM regions.
#pragma once

#include "audio/pcm/x1010.h"
#include "drivers/seta/seta_video.h"

namespace vesk {

// The sixteen switches of port 3, the high byte at the first word.
u16 seta_dip_switch_r(u32 offset, u16);

// The interrupt index counts down through the frame: the last, at VBLANK, is 0.
template <int AtVblank, int Before>
void seta_irq_lines() {
    cpu_set_irq_line(0, cpu_getiloops() == 0 ? AtVblank : Before, LINE_HOLD);
}
inline constexpr auto& seta_irq_lines_1_2 = seta_irq_lines<1, 2>;
inline constexpr auto& seta_irq_lines_2_4 = seta_irq_lines<2, 4>;

// The 68000, the screen and stereo sound, with the coin lockouts wired; the sound chips are the
// board's.
void construct_seta_board(MachineDescription& md, const AddressMap& map, int clock, void (*irq)(),
                          int irqs_per_frame);

inline constexpr X1010Interface seta_x1010_16mhz{.clock = 16'000'000};
inline constexpr X1010Interface seta_x1010_8mhz{.clock = 8'000'000};

// Work RAM seen again through a window: the window's row writes (and reads) through these, the
// RAM's own row publishes it into `seta_mirrored_ram`.
extern MappedRam<u16> seta_mirrored_ram;
u16 seta_ram_mirror_r(u32 offset, u16);
void seta_ram_mirror_w(u32 offset, u16 data, u16 mem_mask);

inline constexpr GraphicsDecodeEntry seta_sprites_only_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
};

inline constexpr GraphicsDecodeEntry seta_one_layer_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_split, 0, 32},
};

// --- Controls -----------------------------------------------------------------------------------

inline constexpr StickBits seta_stick_lrud{.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02};
inline constexpr StickBits seta_stick_udlr{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// A player's joystick, three buttons and start, from bit 0 up, active low.
constexpr auto seta_player(int n, StickBits stick = seta_stick_lrud) {
    return port(joystick_8way(n, stick), buttons(n, {0x10, 0x20, 0x40}),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// Which bits of port 2 carry the coins, service and tilt is not known: they take the lowest.
inline constexpr auto seta_coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0xf0, IPT_UNKNOWN));

// The switches' names are known for each game, but not on which bits they lie.
inline constexpr auto seta_switches = port(unknown_switches<0xffff>());

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto seta_program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto seta_graphics(int region, u32 length) {
    return rom_image(region, "", length, REGIONFLAG_DISPOSE);
}

inline constexpr auto seta_samples = rom_image(REGION_TYPE_SOUND1, "", 0x100000);

}  // namespace vesk
