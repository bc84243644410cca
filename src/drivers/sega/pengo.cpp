// Pengo: Pac-Man's video and sound at other addresses, with a second bank of graphics. Most sets
// have a Z80 that decrypts opcodes and data in different ways.
#include "drivers/namco/pacman.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// These two bounds repeat the HANDLER_RAMROM row of pengo_map, and both ends are inclusive.
// init_pengo sizes the saved block from them, so a change to that row has to be made here as well,
// or part of the opcode copy would be left out of a saved state.
constexpr u32 work_ram_start = 0x8800;
constexpr u32 work_ram_end = 0x8fef;

// clang-format off
constexpr MapRow<u8> pengo_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x8fef, HANDLER_RAM, HANDLER_RAMROM},
    {0x8ff0, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9000, 0x903f, in_port_3_r, {}},
    {0x9040, 0x907f, in_port_2_r, {}},
    {0x9080, 0x90bf, in_port_1_r, {}},
    {0x90c0, 0x90ff, in_port_0_r, {}},
    {0x9000, 0x901f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0x9020, 0x902f, {},          {HANDLER_RAM, &spriteram_2}},
    {0x9040, 0x9040, {},          interrupt_enable_w},
    {0x9041, 0x9041, {},          namco_sound_enable_w},
    {0x9042, 0x9042, {},          HANDLER_NOP},
    {0x9043, 0x9043, {},          pengo_flipscreen_w},
    {0x9044, 0x9046, {},          HANDLER_NOP},
    {0x9047, 0x9047, {},          pengo_gfxbank_w},
    {0x9070, 0x9070, {},          HANDLER_NOP},
};
// clang-format on

constexpr GraphicsDecodeEntry pengo_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &pacman_character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x1000, &pacman_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0x0000, &pacman_character_layout, 128, 32},
    {REGION_TYPE_GFX2, 0x1000, &pacman_sprite_layout, 128, 32},
};

// Every set in the games table is built by this one function; what differs between them lies in
// the ROM lists and the init function. The screen setup and the sound interface are Pac-Man's,
// while the palette and video functions are Pengo's.
void construct_pengo(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 3'020'000)->memory(pengo_map).vblank_irq(gen_irq0_hold);

    mdesc_set_pacman_screen(md);
    md.gfx_decode_list = pengo_graphics;
    // The 256 lookup entries are two halves of 128: the 32 colour sets of the GFX1 decodes start
    // at 0 and those of GFX2 at 128, four entries to a set, so the last ends at 128 + 32 * 4 =
    // 256.
    mdesc_set_palette(md, 32, 256, pengo_palette_init);
    mdesc_set_video(md, pengo_video_start, pengo_video_update);

    mdesc_add_sound(md, "", pacman_namco_interface);
}

// Code in the work RAM is fetched from among the opcodes, so that copy is state too.
void init_pengo() {
    // This works only with a ROM list that fills the upper half with opcodes, as plain_program
    // does. The span is indexed by CPU address, so work_ram_start needs no adjustment.
    const std::span<u8> opcodes = use_opcodes_in_upper_half(0);
    // The + 1 is there because the end is inclusive: 0x8fef - 0x8800 + 1 = 0x7f0 bytes. Sprite RAM
    // from 0x8ff0 stays outside, as its row is plain RAM with no copy among the opcodes.
    state_save_add_u8("pengo", 0, "ram_opcodes", &opcodes[work_ram_start],
                      work_ram_end - work_ram_start + 1);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits pengo_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// clang-format off
constexpr DipSetting pengo_coinage[] = {
    {0x0, "4 Coins/1 Credit"},
    {0x8, "3 Coins/1 Credit"},
    {0x4, "2 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit 5/3"},
    {0x5, "2 Coins/1 Credit 4/3"},
    {0xc, "1 Coin/1 Credit", is_default},
    {0xd, "1 Coin/1 Credit 5/6"},
    {0x3, "1 Coin/1 Credit 4/5"},
    {0xb, "1 Coin/1 Credit 2/3"},
    {0x2, "1 Coin/2 Credits"},
    {0x7, "1 Coin/2 Credits 5/11"},
    {0xf, "1 Coin/2 Credits 4/9"},
    {0xa, "1 Coin/3 Credits"},
    {0x6, "1 Coin/4 Credits"},
    {0xe, "1 Coin/5 Credits"},
    {0x1, "1 Coin/6 Credits"},
};

// The order of the ports gives them their numbers, and pengo_map reads them backwards: port 0 at
// 0x90c0 down to port 3, the coinage, at 0x9000. Both coin fields share one table of four-bit
// values, which dip_field places under its mask, so the default 0xc in each makes the last port
// 0xcc.
constexpr auto pengo_ports = join(
    port(joystick_4way(1, pengo_stick),
         active_low(0x10, IPT_COIN1 | ipf_impulse(2)),
         active_low(0x20, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x40, IPT_COIN3 | ipf_impulse(2)),
         buttons(1, {0x80})),
    port(joystick_4way(2, pengo_stick), service_switch(0x10), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), buttons(2, {0x80})),
    port(dip(0x01, "Bonus Life", {{0x00, "30000", is_default}, {0x01, "50000"}}),
         on_when_low(0x02, "Demo Sounds", is_default),
         cabinet(0x04, 0x00),
         dip(0x18, "Lives", {{0x18, "2"}, {0x10, "3", is_default}, {0x08, "4"}, {0x00, "5"}}),
         rack_test(0x20),
         dip(0xc0, "Difficulty", {{0xc0, "Easy"}, {0x80, "Medium", is_default}, {0x40, "Hard"},
                                  {0x00, "Hardest"}})),
    port(dip_field(0x0f, "Coin A", pengo_coinage), dip_field(0xf0, "Coin B", pengo_coinage)));

// --- ROMs ---------------------------------------------------------------------------------------

// The two images are what "ic8", "ic7", "ic15", "ic14", "ic21", "ic20", "ic32" and "ic31" decrypt
// to, end to end.
constexpr auto plain_program = plain_data_and_opcodes(0x8000);

// Each graphics image holds characters in its first 0x1000 bytes and sprites in the rest, as
// pengo_graphics expects. The PROM region is exactly its two parts, 0x20 + 0x400 = 0x420.
constexpr auto pengo_roms = join(
    plain_program,
    rom_image(REGION_TYPE_GFX1, "ic92", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "ic105", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x420),
    rom_load("pr1633.078", 0x000, 0x020),
    rom_load("pr1634.088", 0x020, 0x400),
    rom_region(REGION_TYPE_SOUND1, 0x200),
    rom_series(0x000, 0x100, {"pr1635.051", "pr1636.070"}));

// The program region is supplied again after unnamed() has been applied, so plain_program goes in
// as it was written and still suits init_pengo.
constexpr auto pengo2_roms = with_regions(unnamed(pengo_roms), plain_program);

// Eight images of 0x1000 bytes fill 0x0000 to 0x7fff, the ROM row of the map. There is one copy of
// the program and no separate opcodes, which is why this set's record clears init_fn.
constexpr auto pengo2u_roms = with_regions(pengo2_roms,
    rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<8>(REGION_TYPE_CPU1, 0x0000, 0x1000));

constexpr GameRecord pengo{"pengo", "", "1982", "Pengo (set 1)", "Sega",
    construct_pengo, pengo_ports, pengo_roms, ORIENT_ROT90, init_pengo};

// A clone keeps whatever it does not override. The ROM list and init_fn go together: pengo2 and
// penta keep init_pengo because their list holds plain_program, and pengo2u replaces both.
constexpr GameRecord games[] = {
    pengo,
    clone_of(pengo, "pengo2", "Pengo (set 2)", {.rom_list = pengo2_roms}),
    clone_of(pengo, "pengo2u", "Pengo (set 2 not encrypted)",
             {.rom_list = pengo2u_roms, .init_fn = nullptr}),
    clone_of(pengo, "penta", "Penta", {.manufacturer = "bootleg", .rom_list = pengo2_roms}),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// source files to refer to this table.
extern const GameTable pengo_games{games};

}  // namespace vesk
