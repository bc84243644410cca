// Jr. Pac-Man: the Pac-Man board with more ROM, twice the graphics and a scrolling playfield.
#include "drivers/namco/jrpacman_video.h"
#include "drivers/namco/pacman.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// --- The speedup cheat --------------------------------------------------------------------------

constexpr int speedup_port = 3;
// speedup_fits and speedup_apply must be given the same list, since the first decides whether the
// second may run.
constexpr SpeedupPatch speedup_patches[] = {pacman_speed_patch};

// Worked out at reset and read on each vblank, which spares the interrupt from checking the
// patches every frame.
bool jrpacman_speedup_enabled;

void machine_init_jrpacman() { jrpacman_speedup_enabled = speedup_fits(speedup_patches); }

// The cheat is applied before the IRQ is raised, so the program's handler runs with the frame's
// patch already in place. The IRQ is raised whether or not the cheat is on.
void jrpacman_interrupt() {
    // The port is number 3, counting from 0. pacman_speedup_port must therefore stay last in
    // jrpacman_ports, after the three ports that the memory map reads.
    if (jrpacman_speedup_enabled) speedup_apply(speedup_patches, 0, speedup_port);
    gen_irq0_hold();
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> jrpacman_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM, {jrpacman_videoram_w, &videoram, &videoram_size}},
    {0x4800, 0x4fef, HANDLER_RAM, HANDLER_RAM},
    {0x4ff0, 0x4fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x5000, 0x503f, in_port_0_r, {}},
    {0x5040, 0x507f, in_port_1_r, {}},
    {0x5080, 0x50bf, in_port_2_r, {}},
    {0x5000, 0x5000, {},          interrupt_enable_w},
    {0x5001, 0x5001, {},          namco_sound_enable_w},
    {0x5003, 0x5003, {},          jrpacman_flipscreen_w},
    {0x5040, 0x505f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0x5060, 0x506f, {},          {HANDLER_RAM, &spriteram_2}},
    {0x5070, 0x5070, {},          {jrpacman_palettebank_w, &jrpacman_palettebank}},
    {0x5071, 0x5071, {},          {jrpacman_colortablebank_w, &jrpacman_colortablebank}},
    {0x5073, 0x5073, {},          {HANDLER_RAM, &jrpacman_bgpriority}},
    {0x5074, 0x5074, {},          {jrpacman_charbank_w, &jrpacman_charbank}},
    {0x5075, 0x5075, {},          {HANDLER_RAM, &jrpacman_spritebank}},
    {0x5080, 0x5080, {},          {HANDLER_RAM, &jrpacman_scroll}},
    {0x50c0, 0x50c0, {},          HANDLER_NOP},
    {0x8000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
};

// The Z80 has a separate address space for I/O, so port 0x00 does not clash with the ROM at 0x0000
// in jrpacman_map.
constexpr MapRow<u8> jrpacman_io[] = {
    {0x00, 0x00, {}, interrupt_vector_w},
};
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, WHOLE_REGION);
constexpr GraphicsLayout sprite_layout = with_total(pacman_sprite_layout, WHOLE_REGION);

// Characters and sprites share one colour table from entry 0: 128 sets of four pens are its whole
// 512 entries. The video code forms the set from two bank bits and five bits of colour, so with
// both banks on, colour 3 becomes 64 + 32 + 3 = 99.
constexpr GraphicsDecodeEntry jrpacman_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 128},
};

// There is one CPU and no sound processor: the Z80 itself writes the sound registers at 0x5040 to
// 0x505f.
void construct_jrpacman(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, PACMAN_CLOCK)
        ->memory(jrpacman_map)
        .ports(jrpacman_io)
        .vblank_irq(jrpacman_interrupt);
    // A reset hook, so the flag is worked out again each time the machine is reset and not only
    // when it starts.
    md.machine_reset_fn = machine_init_jrpacman;

    mdesc_set_pacman_screen(md);
    md.gfx_decode_list = jrpacman_graphics;
    // The table length must stay at 512, because jrpacman_palette_init writes entries 0 to 255
    // and, in the same pass, their counterparts 256 above.
    mdesc_set_palette(md, 32, 512, jrpacman_palette_init);
    mdesc_set_video(md, jrpacman_video_start, jrpacman_video_update);

    mdesc_add_sound(md, "", pacman_namco_interface);
}

// --- The game -----------------------------------------------------------------------------------

// clang-format off
constexpr auto jrpacman_ports = join(
    amend_port(pacman_controls, 0, active_low(0x80, IPT_COIN3)),
    port(pacman_coinage_and_lives,
         dip(0x30, "Bonus Life", {{0x00, "10000", is_default}, {0x10, "15000"}, {0x20, "20000"},
                                  {0x30, "30000"}}),
         pacman_difficulty,
         unknown_switches<0x80>()),
    pacman_speedup_port);

// The plain image is what "jrp8d.bin", "jrp8e.bin", "jrp8h.bin", "jrp8j.bin" and "jrp8k.bin"
// decrypt to, end to end.
constexpr auto jrpacman_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("cpu1-plain.bin", 0x0000, 0x4000),
    rom_continue(0x8000, 0x6000),
    rom_image(REGION_TYPE_GFX1, "jrp2c.bin", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "jrp2e.bin", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x300),
    rom_series(0x000, 0x100, {"jrprom.9e", "jrprom.9f", "jrprom.9p"}),
    rom_region(REGION_TYPE_SOUND1, 0x200),
    rom_series(0x000, 0x100, {"jrprom.7p", "jrprom.5s"}));

constexpr GameRecord games[] = {
    {"jrpacman", "", "1983", "Jr. Pac-Man", "Bally Midway",
     construct_jrpacman, jrpacman_ports, jrpacman_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// Without extern this const table would be visible in this file alone.
extern const GameTable jrpacman_games{games};

}  // namespace vesk
