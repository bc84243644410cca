// Seta's 68000 boards with one CPU: a 68000 with the sprite chip and up to two tile layers of
// seta_video.cpp, and the X1-010 as the only sound. The boards differ in where their devices lie,
// in how many layers they carry and in how their tiles are packed.
#include "audio/pcm/x1010.h"
#include "drivers/seta/seta_video.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

// The sixteen switches of port 3, the high byte at the first word.
u16 seta_dip_switch_r(u32 offset, u16) {
    const u32 switches = input_port_read(3);
    return u16(offset == 0 ? bits(switches, 8, 8) : bits(switches, 0, 8));
}

// The interrupt index counts down through the frame: the last, at VBLANK, is 0.
template <int AtVblank, int Before>
void seta_irq_lines() {
    cpu_set_irq_line(0, cpu_getiloops() == 0 ? AtVblank : Before, LINE_HOLD);
}
inline constexpr auto& seta_irq_lines_1_2 = seta_irq_lines<1, 2>;
inline constexpr auto& seta_irq_lines_2_4 = seta_irq_lines<2, 4>;

constexpr X1010Interface x1010_16mhz{.clock = 16'000'000};
constexpr X1010Interface x1010_8mhz{.clock = 8'000'000};

constexpr GraphicsDecodeEntry sprites_only_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
};

constexpr GraphicsDecodeEntry drgnunit_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_split, 0, 32},
};

constexpr GraphicsDecodeEntry qzkklgy2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_packed, 0, 32},
};

constexpr GraphicsDecodeEntry blandia_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_thirds, 0xa00, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_6bit_thirds, 0x200, 32},
};

constexpr GraphicsDecodeEntry packed_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_packed, 0x400, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_4bit_packed, 0x200, 32},
};

constexpr GraphicsDecodeEntry gundhara_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_halves, 0x200, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_6bit_halves, 0xa00, 32},
};

constexpr GraphicsDecodeEntry zingzip_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_halves, 0x400, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_4bit_packed, 0x200, 32},
};

void machine_start_locked_coins() { seta_set_coin_lockout_wired(true); }
void machine_start_free_coins() { seta_set_coin_lockout_wired(false); }

// What every board of the file has: the 68000, the screen, the X1-010 in stereo.
void construct_board(MachineDescription& md, const AddressMap& map, int clock, void (*irq)(),
                     int irqs_per_frame) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(irq, irqs_per_frame);
    md.machine_start_fn = machine_start_locked_coins;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 400, 240, {16, 399, 0, 239});
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "x1010", x1010_16mhz);
}

void sprites_only(MachineDescription& md) {
    md.gfx_decode_list = sprites_only_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_no_layers, seta_video_update_sprites_only);
}

// --- Thunder & Lightning and Wit's --------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> thunderl_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>,          lsb_w<x1010_reg_w>},
    {0x100100, 0x10ffff, HANDLER_RAM,                 HANDLER_RAM},
    {0x200000, 0x200001, {},                          HANDLER_NOP},
    {0x300000, 0x300001, {},                          HANDLER_NOP},
    {0x500000, 0x500001, {},                          {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,           {}},
    {0x700000, 0x7003ff, HANDLER_RAM,                 {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xb00000, 0xb00001, in_port_0_word_r,            {}},
    {0xb00002, 0xb00003, in_port_1_word_r,            {}},
    {0xb00004, 0xb00005, in_port_2_word_r,            {}},
    {0xb00008, 0xb00009, in_port_4_word_r,            {}},
    {0xb0000a, 0xb0000b, in_port_5_word_r,            {}},
    {0xc00000, 0xc00001, HANDLER_RAM,                 HANDLER_RAM},
    {0xd00000, 0xd00607, HANDLER_RAM,                 {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,                 {HANDLER_RAM, &seta_sprite_code}},
    {0xe04000, 0xe07fff, HANDLER_RAM,                 HANDLER_RAM},
    {0xffc000, 0xffffff, HANDLER_RAM,                 HANDLER_RAM},
};
// clang-format on

void construct_thunderl(MachineDescription& md) {
    construct_board(md, thunderl_map, 8'000'000, gen_irq2_hold, 1);
    sprites_only(md);
}

void construct_wits(MachineDescription& md) {
    construct_thunderl(md);
    mdesc_replace_sound(md, "x1010", x1010_8mhz);
}

// --- Dragon Unit, Strike Gunner and the Quiz Kokology games -------------------------------------

// clang-format off
constexpr MapRow<u16> drgnunit_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x0bffff, HANDLER_RAM,        HANDLER_RAM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0x100100, 0x103fff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x200001, {},                 HANDLER_NOP},
    {0x300000, 0x300001, {},                 HANDLER_NOP},
    {0x500000, 0x500001, {},                 {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0x700000, 0x7003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x800000, 0x800005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x900000, 0x903fff, HANDLER_RAM,        {seta_vram_a_w, &seta_vram_a}},
    {0x904000, 0x90ffff, {},                 HANDLER_NOP},
    {0xb00000, 0xb00001, in_port_0_word_r,   {}},
    {0xb00002, 0xb00003, in_port_1_word_r,   {}},
    {0xb00004, 0xb00005, in_port_2_word_r,   {}},
    {0xb00006, 0xb00007, HANDLER_NOP,        {}},
    {0xc00000, 0xc00001, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0xf00000, 0xf0ffff, HANDLER_RAM,        HANDLER_RAM},
    {0xffc000, 0xffffff, HANDLER_RAM,        HANDLER_RAM},
};
// clang-format on

void construct_drgnunit(MachineDescription& md) {
    construct_board(md, drgnunit_map, 8'000'000, seta_irq_lines_1_2, 2);
    md.gfx_decode_list = drgnunit_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_one_layer_shifted, seta_video_update_layers);
    md.video_eof_fn = seta_sprite_buffer_eof;
}

// The screen's visible width runs one past its edge in the board's description: it is kept inside.
void construct_qzkklgy2(MachineDescription& md) {
    construct_drgnunit(md);
    mdesc_find_cpu(md, "main")->clock = 16'000'000;
    md.initial_visible_area = {17, 399, 0, 239};
    md.gfx_decode_list = qzkklgy2_graphics;
    md.video_start_fn = seta_video_start_one_layer;
}

// --- Blandia and the boards of its map ----------------------------------------------------------

// clang-format off
constexpr MapRow<u16> blandia_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x300000, 0x30ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,   {}},
    {0x400002, 0x400003, in_port_1_word_r,   {}},
    {0x400004, 0x400005, in_port_2_word_r,   {}},
    {0x500000, 0x500005, HANDLER_RAM,        {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0x700000, 0x7003ff, HANDLER_RAM,        HANDLER_RAM},
    {0x700400, 0x700fff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x701000, 0x70ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x800000, 0x803fff, HANDLER_RAM,        {seta_vram_a_w, &seta_vram_a}},
    {0x804000, 0x80ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x880000, 0x883fff, HANDLER_RAM,        {seta_vram_b_w, &seta_vram_b}},
    {0x884000, 0x88ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x900000, 0x900005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x980000, 0x980005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_b}},
    {0xa00000, 0xa00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xa80000, 0xa80001, HANDLER_RAM,        HANDLER_RAM},
    {0xb00000, 0xb03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0xc00000, 0xc000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xc00100, 0xc03fff, HANDLER_RAM,        HANDLER_RAM},
    {0xe00000, 0xe00001, {},                 HANDLER_NOP},
    {0xf00000, 0xf00001, {},                 HANDLER_NOP},
};
// clang-format on

template <void (*Irq)(), int PerFrame = 2>
void construct_two_layers(MachineDescription& md) {
    construct_board(md, blandia_map, 16'000'000, Irq, PerFrame);
    md.gfx_decode_list = packed_graphics;
    mdesc_set_palette(md, 0x600);
    mdesc_set_video(md, seta_video_start_two_layers, seta_video_update_layers);
}

constexpr auto construct_rezon = construct_two_layers<seta_irq_lines_1_2>;
constexpr auto construct_wrofaero = construct_two_layers<seta_irq_lines_2_4>;

void construct_blandia(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_2_4>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.machine_reset_fn = seta_sample_bank_reset;
    md.gfx_decode_list = blandia_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_blandia);
    md.video_eof_fn = seta_sprite_buffer_eof;
}

void construct_eightfrc(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_1_2>(md);
    md.machine_reset_fn = seta_sample_bank_reset;
    mdesc_set_screen(md, 400, 232, {16, 399, 0, 223});
}

void construct_gundhara(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_2_4>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.initial_visible_area = {24, 391, 0, 239};
    md.gfx_decode_list = gundhara_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_gundhara);
}

void construct_jjsquawk(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_1_2>(md);
    md.gfx_decode_list = gundhara_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_jjsquawk);
}

void construct_zingzip(MachineDescription& md) {
    construct_two_layers<gen_irq3_hold, 1>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.gfx_decode_list = zingzip_graphics;
    mdesc_set_palette(md, 0x600, 0xc00, seta_palette_init_zingzip);
}

// Reads of a word of the video registers that these boards leave undriven.
void init_eightfrc() { install_mem_read16_handler(0, 0x500004, 0x500005, HANDLER_NOP); }
void init_rezon() { install_mem_read16_handler(0, 0x500006, 0x500007, HANDLER_NOP); }

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// A player's joystick, three buttons and start, from bit 0 up, active low.
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(n, {0x10, 0x20, 0x40}),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// The quiz games put buttons 3, 4, 1 and 2 on bits 0 to 3.
constexpr auto quiz_player(int n) {
    return port(buttons(n, {0x04, 0x08, 0x01, 0x02}), active_low(0x70, IPT_UNKNOWN),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// Which bits of port 2 carry the coins, service and tilt is not known: they take the lowest.
constexpr auto coins = port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                            active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_TILT),
                            active_low(0xf0, IPT_UNKNOWN));

// The switches are known by name for each game, but not on which bits they lie:
//   thunderl  Force 1 Life, Copyright (in port 2), Coin A, Coin B, Service Mode, Flip Screen,
//             Cabinet, Controls, Demo Sounds, Lives, Difficulty
//   wits      License (in port 2), Difficulty, Bonus Life, Lives, Max Players, Flip Screen,
//             Service Mode, Coin A, Coin B
//   drgnunit  Coinage Type, Title, (C) / License (in port 2), Bonus Life, Lives, Flip Screen,
//             Service Mode, Coin A, Coin B
//   stg       Difficulty, Lives, Flip Screen, Service Mode, Coin A, Demo Sounds
//   qzkklogy  Highlight Right Answer, Service Mode, Demo Sounds, Flip Screen, Coin A, Difficulty,
//             Lives (qzkklgy2: Coinage and Free Play for Coin A)
//   blandia   Demo Sounds, Coinage Type, Coin A, Coin B, Lives, Difficulty, 2 Player Game,
//             Continue, Flip Screen, Service Mode
//   rezon     Flip Screen, Demo Sounds, Service Mode, Lives, Difficulty?, Coinage
//   zingzip   Flip Screen, Demo Sounds, Service Mode, Lives, Difficulty, Coinage
//   jjsquawk  Coin A, Coin B, Demo Sounds, Flip Screen, Service Mode, Difficulty, Energy,
//             Bonus Life
//   wrofaero  Flip Screen, Stage & Weapon Select, Service Mode, Lives, Coinage
//   eightfrc  Coin A, Coin B, Shared Credits, Credits To Start, Service Mode, Flip Screen,
//             Demo Sounds, Difficulty, Lives, Language
//   gundhara  Coin A, Coin B, Country, Difficulty, Lives, Bonus Life, Demo Sounds, Service Mode
constexpr auto switches = port(unknown_switches<0xffff>());

constexpr auto seta_ports = join(player(1), player(2), coins, switches);
constexpr auto quiz_ports = join(quiz_player(1), quiz_player(2), coins, switches);
constexpr auto wits_ports = join(seta_ports, player(3), player(4));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto graphics(int region, u32 length) {
    return rom_image(region, "", length, REGIONFLAG_DISPOSE);
}

constexpr auto samples = rom_image(REGION_TYPE_SOUND1, "", 0x100000);

constexpr auto thunderl_roms =
    unnamed(join(program(0x10000), graphics(REGION_TYPE_GFX1, 0x100000), samples));

constexpr auto drgnunit_roms = unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x100000),
                                            graphics(REGION_TYPE_GFX2, 0x100000), samples));

constexpr auto two_layer_roms = unnamed(
    join(program(0x100000), graphics(REGION_TYPE_GFX1, 0x200000),
         graphics(REGION_TYPE_GFX2, 0x100000), graphics(REGION_TYPE_GFX3, 0x100000), samples));

// The 6-bit layers: two planes in each third of a region.
constexpr auto blandia_layers =
    join(graphics(REGION_TYPE_GFX2, 0xc0000), graphics(REGION_TYPE_GFX3, 0xc0000));

// Eight files of samples in two halves each: the first halves fill the chip's window and the
// bank above it, the second halves the banks from 0x140000 on.
constexpr auto blandia_samples = [] {
    RomRows<17> rows;
    rows.append(rom_region(REGION_TYPE_SOUND1, 0x240000));
    for (u32 n = 0; n < 8; ++n) {
        const u32 first_half = n < 6 ? n * 0x20000 : 0x100000 + (n - 6) * 0x20000;
        rows.append(rom_load("", first_half, 0x20000));
        rows.append(rom_continue(0x140000 + n * 0x20000, 0x20000));
    }
    return rows;
}();

constexpr auto blandia_roms = unnamed(
    join(program(0x200000), graphics(REGION_TYPE_GFX1, 0x200000), blandia_layers, blandia_samples));

constexpr auto eightfrc_roms = unnamed(join(
    program(0x100000), graphics(REGION_TYPE_GFX1, 0x200000), graphics(REGION_TYPE_GFX2, 0x100000),
    graphics(REGION_TYPE_GFX3, 0x100000), rom_region(REGION_TYPE_SOUND1, 0x240000),
    rom_load("", 0, 0xc0000), rom_load("", 0x100000, 0x40000), rom_load("", 0x140000, 0x100000)));

constexpr auto halves_roms = unnamed(join(program(0x100000), graphics(REGION_TYPE_GFX1, 0x200000),
                                          graphics(REGION_TYPE_GFX2, 0x200000),
                                          graphics(REGION_TYPE_GFX3, 0x200000), samples));

// Its program's words come whole, their bytes swapped.
constexpr auto qzkklgy2_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000, swapped_bytes),
         graphics(REGION_TYPE_GFX1, 0x100000), graphics(REGION_TYPE_GFX2, 0x100000), samples));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 sound = GAMEFLAG_IMPERFECT_SOUND;

// clang-format off
constexpr GameRecord games[] = {
    {"drgnunit", "", "1989", "Dragon Unit / Castle of Dragon", "Seta",
     construct_drgnunit, seta_ports, drgnunit_roms, ORIENT_ROT0 | sound},
    {"wits", "", "1989", "Wit's (Japan)", "Athena (Visco license)",
     construct_wits, wits_ports, thunderl_roms, ORIENT_ROT0 | sound},
    {"thunderl", "", "1990", "Thunder & Lightning", "Seta",
     construct_thunderl, seta_ports, thunderl_roms, ORIENT_ROT270 | sound},
    {"rezon", "", "1991", "Rezon", "Allumer",
     construct_rezon, seta_ports, two_layer_roms, ORIENT_ROT0 | sound, init_rezon},
    {"stg", "", "1991", "Strike Gunner S.T.G", "Athena / Tecmo",
     construct_drgnunit, seta_ports, drgnunit_roms, ORIENT_ROT270 | sound},
    {"blandia", "", "1992", "Blandia (prototype)", "Allumer",
     construct_blandia, seta_ports, blandia_roms, ORIENT_ROT0 | sound},
    {"qzkklogy", "", "1992", "Quiz Kokology", "Tecmo",
     construct_drgnunit, quiz_ports, drgnunit_roms, ORIENT_ROT0 | sound},
    {"zingzip", "", "1992", "Zing Zing Zip", "Allumer + Tecmo",
     construct_zingzip, seta_ports, halves_roms, ORIENT_ROT270 | sound},
    {"qzkklgy2", "", "1993", "Quiz Kokology 2", "Tecmo",
     construct_qzkklgy2, quiz_ports, qzkklgy2_roms, ORIENT_ROT0 | sound},
    {"wrofaero", "", "1993", "War of Aero - Project MEIOU", "Yang Cheng",
     construct_wrofaero, seta_ports, two_layer_roms, ORIENT_ROT270 | sound},
    {"jjsquawk", "", "1993", "J. J. Squawkers", "Athena / Able",
     construct_jjsquawk, seta_ports, halves_roms, ORIENT_ROT0 | sound},
    {"eightfrc", "", "1994", "Eight Forces", "Tecmo",
     construct_eightfrc, seta_ports, eightfrc_roms, ORIENT_ROT90 | sound, init_eightfrc},
    {"gundhara", "", "1995", "Gundhara", "Banpresto",
     construct_gundhara, seta_ports, halves_roms, ORIENT_ROT270 | sound},
};
// clang-format on

}  // namespace

extern const GameTable seta_games{games};

}  // namespace vesk
