// Taito's Asuka family of 68000 boards, 1988 to 1994: a TC0100SCN for the two backgrounds and the
// text, a PC090OJ for the sprites, a TC0110PCR for the colours, a TC0220IOC (or plain ports) for
// the controls, and a sound Z80 behind a TC0140SYT with a YM2610 (Bonze Adventure) or a YM2151
// and Rastan's sample player.
#include "drivers/taito/pc090oj.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

// --- The board's own handlers -------------------------------------------------------------------

// Bit 0 is the sprites' priority, bits 2-5 their colour bank.
void asuka_spritectrl_w(u32, u16 data, u16) {
    // Moves the priority to bit 15 and the colour bank to bits 0-3, as pc090oj_set_control takes
    // them: 0x0015 becomes 0x8005. The cast drops what the shift pushes past bit 15.
    pc090oj_set_control(u16(data << 15 | (data >> 2 & 15)));
}

// Named once because two paths use it: Bonze Adventure's sound map holds it as a handler, while
// the other games reach it through the YM2151's output port.
constexpr auto& asuka_sound_bankswitch_w = taito_sound_bank_w<1, 3>;

// --- Maps ---------------------------------------------------------------------------------------

template <u32 At>
constexpr MapRow<u16> oj_at[] = {{At, At + 0x3fff, pc090oj_ram_r, pc090oj_ram_w}};

// clang-format off
constexpr MapRow<u16> bonzeadv_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x10c000, 0x10ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x200007, tc0110pcr_data_r,   tc0110pcr_indexed_w},
    {0x390000, 0x390001, in_port_0_word_r,   {}},
    {0x3a0000, 0x3a0001, {},                 asuka_spritectrl_w},
    {0x3b0000, 0x3b0001, in_port_1_word_r,   {}},
    {0x3c0000, 0x3c0001, {},                 watchdog_kick16_w},
    {0x3d0000, 0x3d0001, HANDLER_NOP,        {}},
};
// The shared chips come as ready-made rows placed by their base address, so a game that moves a
// chip changes only the number in the brackets.
constexpr auto bonzeadv_map =
    join_maps(bonzeadv_rows, tc0140syt_lsb_at<0x3e0000>, tc0100scn_at<0, 0xc00000>, oj_at<0xd00000>);

// The sprite control's row spans two words and both do the same, since the handler ignores its
// offset. The single word at 0x1076f0 lies outside the work RAM, which ends at 0x103fff, and the
// writes from 0xc10000 are dropped.
constexpr MapRow<u16> asuka_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x1076f0, 0x1076f1, HANDLER_NOP,        {}},
    {0x100000, 0x103fff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x20000f, {},                 tc0110pcr_indexed_w},
    {0x3a0000, 0x3a0003, {},                 asuka_spritectrl_w},
    {0x400000, 0x40000f, tc0220ioc_reg16_r,  tc0220ioc_reg16_w},
    {0xc10000, 0xc103ff, {},                 HANDLER_NOP},
};
constexpr auto asuka_map =
    join_maps(asuka_rows, tc0140syt_lsb_at<0x3e0000>, tc0100scn_at<0, 0xc00000>, oj_at<0xd00000>);

// The same chips at other addresses, with sprite RAM at 0xb00000 and the sound link at 0x0c0000.
// The palette takes its writes through the 444 handler, which the other maps don't use.
constexpr MapRow<u16> cadash_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x080003, {},                 asuka_spritectrl_w},
    {0x100000, 0x107fff, HANDLER_RAM,        HANDLER_RAM},
    {0x800000, 0x800fff, HANDLER_RAM,        HANDLER_RAM},
    {0x900000, 0x90000f, tc0220ioc_reg16_r,  tc0220ioc_reg16_w},
    {0xa00000, 0xa0000f, tc0110pcr_data_r,   tc0110pcr_indexed_444_w},
};
constexpr auto cadash_map =
    join_maps(cadash_rows, tc0140syt_lsb_at<0x0c0000>, oj_at<0xb00000>, tc0100scn_at<0, 0xc00000>);

// The sprite RAM's row comes first, so the first 16 KB at 0xc00000 never reach the TC0100SCN,
// which the program reaches whole at 0xd00000.
constexpr MapRow<u16> eto_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x100000, 0x10000f, {},                 tc0110pcr_indexed_w},
    {0x200000, 0x203fff, HANDLER_RAM,        HANDLER_RAM},
    {0x300000, 0x30000f, tc0220ioc_reg16_r,  tc0220ioc_reg16_w},
    {0x400000, 0x40000f, tc0220ioc_reg16_r,  {}},
    {0x4a0000, 0x4a0003, {},                 asuka_spritectrl_w},
    {0xc00000, 0xc03fff, pc090oj_ram_r,      pc090oj_ram_w},
    {0xc00000, 0xc0ffff, {},                 tc0100scn_ram_w<0>},
    {0xd00000, 0xd0ffff, tc0100scn_ram_r<0>, tc0100scn_ram_w<0>},
    {0xd20000, 0xd2000f, tc0100scn_ctrl_r<0>, tc0100scn_ctrl_w<0>},
};
// No tc0100scn_at or oj_at is joined here: eto_rows places both chips by hand, because their
// ranges overlap at 0xc00000 and the order of the rows decides between them.
constexpr auto eto_map = join_maps(eto_rows, tc0140syt_lsb_at<0x4e0000>);
// clang-format on

constexpr auto& bonzeadv_sound_map =
    taito_ym2610_sound_map<HANDLER_BANK1, asuka_sound_bankswitch_w>;

// --- Video --------------------------------------------------------------------------------------

template <Tc0100scnTraits Scn, Pc090ojTraits Oj>
bool asuka_video_start() {
    // The settings are template arguments, so each pairing becomes a plain function without
    // parameters that the machine description can hold.
    pc090oj_start(Oj);
    // If the TC0100SCN fails to start, the TC0110PCR isn't started at all and the failure is
    // passed on.
    return tc0100scn_start(Scn) && tc0110pcr_start();
}

// All three pairings shift the sprites by 8 lines. They differ in the backgrounds' x offset, 0
// here and 1 in the others, and in whether the sprite RAM is buffered.
constexpr auto& bonzeadv_video_start =
    asuka_video_start<Tc0100scnTraits{}, Pc090ojTraits{.y_offset = 8}>;
constexpr auto& shifted_video_start =
    asuka_video_start<Tc0100scnTraits{.x_offset = 1}, Pc090ojTraits{.y_offset = 8}>;
constexpr auto& cadash_video_start =
    asuka_video_start<Tc0100scnTraits{.x_offset = 1},
                      Pc090ojTraits{.y_offset = 8, .buffered = true}>;

// The lower background opaque, the other over it, the text over both, then the sprites: with
// priority type 0 behind the text and upper background, with type 2 as the sprite control says.
template <int SpritePriority>
void asuka_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Comes before the layers are drawn, so that they show this frame's state of the chip.
    tc0100scn_update();
    // The layers below mark this map with 1, 2 and 4 as they are drawn, so last frame's marks must
    // go first.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    // The chip can swap its two backgrounds; lower is then 1, and lower ^ 1 always names the other
    // one.
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    tc0100scn_draw_layer(bitmap, clip, 0, lower, TILEMAP_IGNORE_TRANSPARENCY, 1);
    // The mark follows the drawing order and not the layer's number: the upper background gets 2
    // even when the two are swapped, so the sprites' priority keeps its meaning.
    tc0100scn_draw_layer(bitmap, clip, 0, lower ^ 1, 0, 2);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 4);
    // Last, because the sprites are placed against the marks the three layers have left.
    pc090oj_draw(bitmap, clip, SpritePriority);
}

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry asuka_graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};

// Both kinds of sample are read from the one region, REGION_TYPE_SOUND1, which is why Bonze
// Adventure's is 0x80000 long and the other games' 0x10000.
constexpr YM2610Interface bonzeadv_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// The sound program picks its ROM bank by writing to the chip's output port, so the bank handler
// is wired here and not in the memory map.
constexpr YM2151Interface asuka_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {stereo_levels(50, 50)},
    .irq_handler = {taito_sound_irq},
    .port_write = {asuka_sound_bankswitch_w},
};

constexpr ADPCMInterface asuka_adpcm{
    .num = 1, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {60}};

// Sets up what the family shares. The construct functions call it first and then overwrite single
// settings; called after them, it would put its own values back.
void construct_board(MachineDescription& md, const AddressMap& map, int clock, void (*vblank)()) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(vblank);
    // The tag matters: construct_bonzeadv looks this processor up as "sound" to change its map.
    mdesc_add_cpu(md, "sound", CPU_Z80, 4'000'000)->memory(taito_ym2151_sound_map);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    md.machine_start_fn = taito_board_start;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = asuka_graphics;
    mdesc_set_palette(md, 4096);
    // The default picture: backgrounds shifted by 1, and sprites that follow the sprite control.
    // Cadash and Bonze Adventure replace both functions, Asuka only the first.
    mdesc_set_video(md, shifted_video_start, asuka_video_update<2>);
    // Set for each game here, though only cadash_video_start asks for buffered sprites.
    md.video_eof_fn = pc090oj_frame_end;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", asuka_ym2151);
    mdesc_add_sound(md, "adpcm", asuka_adpcm);
}

void construct_asuka(MachineDescription& md) {
    construct_board(md, asuka_map, 8'000'000, gen_irq5_hold);
    // Only the start changes, from the shifted backgrounds to the unshifted ones; the drawing
    // stays with priority type 2.
    md.video_start_fn = bonzeadv_video_start;
}

// The shared board as it stands, with Asuka's map. Galmedes and Earth Joker use this function too,
// so a change here reaches all three games.
void construct_mofflott(MachineDescription& md) {
    construct_board(md, asuka_map, 8'000'000, gen_irq5_hold);
}

void construct_eto(MachineDescription& md) {
    construct_board(md, eto_map, 8'000'000, gen_irq5_hold);
}

void construct_cadash(MachineDescription& md) {
    // The one game of the family with a 12 MHz 68000 and with two interrupts, levels 4 and 5,
    // where the others take a single level each frame.
    construct_board(md, cadash_map, 12'000'000, taito_irq4_then_irq5);
    mdesc_set_video(md, cadash_video_start, asuka_video_update<0>);
}

// Bonze Adventure's sound is the F2 boards' YM2610.
void construct_bonzeadv(MachineDescription& md) {
    construct_board(md, bonzeadv_map, 8'000'000, gen_irq4_hold);
    // Changes the map of the processor already added; adding another would leave two sound
    // processors. Its 4 MHz clock stays.
    mdesc_find_cpu(md, "sound")->memory(bonzeadv_sound_map);
    // Shows 224 lines, 24 to 247, where the shared board shows 240.
    md.initial_visible_area = {0, 319, 24, 247};
    mdesc_set_video(md, bonzeadv_video_start, asuka_video_update<0>);
    // Must come before the YM2610 is added: it throws out the YM2151 and the sample player that
    // construct_board put in the list.
    md.sounds = {};
    mdesc_add_sound(md, "", bonzeadv_ym2610);
}

// --- Games --------------------------------------------------------------------------------------

// Bonze Adventure reads its players and its coins as two words.
constexpr auto bonzeadv_ports =
    join(port(taito_player(1), unknown_switches<0xff00>()), taito_system);

// Tiles go to the first graphics region and sprites to the second, while asuka_graphics lists them
// the other way round: the sprites are set 0 and the tiles set 1.
constexpr auto graphics(u32 tiles, u32 sprites) {
    return join(rom_region(REGION_TYPE_GFX1, tiles, REGIONFLAG_DISPOSE), rom_load("", 0, tiles),
                rom_region(REGION_TYPE_GFX2, sprites, REGIONFLAG_DISPOSE),
                rom_load("", 0, sprites));
}

constexpr auto sound_region(u32 length) { return rom_image(REGION_TYPE_SOUND1, "", length); }

// The program comes in two parts that match the map: two files of 0x20000 fill 0 to 0x3ffff, and
// two of 0x40000 fill 0x80000 to 0xfffff. The gap between them isn't mapped as ROM.
constexpr auto bonzeadv_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0x00000, 0x20000, {"", ""}),
         rom_interleaved(0x80000, 0x40000, {"", ""}), taito_sound_program(4),
         graphics(0x80000, 0x80000), sound_region(0x80000)));
// Gives sizes only, no file names, so Maze of Flott, Galmedes and Earth Joker can use the same
// list.
constexpr auto asuka_roms = unnamed(join(taito_program(0x100000, 0x80000), taito_sound_program(4),
                                         graphics(0x80000, 0x80000), sound_region(0x10000)));
constexpr auto cadash_roms = unnamed(join(taito_program(0x80000, 0x40000), taito_sound_program(4),
                                          graphics(0x80000, 0x80000), sound_region(0x10000)));
// Both graphics regions are 0x100000 here, twice the size the other games have.
constexpr auto eto_roms = unnamed(join(taito_program(0x100000, 0x80000), taito_sound_program(4),
                                       graphics(0x100000, 0x100000), sound_region(0x10000)));

constexpr const char* taito = "Taito Corporation";
constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito_america = "Taito America Corporation";

// The one parent set with its own inputs: its map reads ports 0 and 1 directly, where the others
// go through the TC0220IOC and use taito_io_ports.
constexpr GameRecord bonzeadv{"bonzeadv",     "",
                              "1988",         "Bonze Adventure (World)",
                              taito_japan,    construct_bonzeadv,
                              bonzeadv_ports, bonzeadv_roms,
                              ORIENT_ROT0};
constexpr GameRecord asuka{
    "asuka",        "",         "1988",       "Asuka & Asuka (Japan)", taito, construct_asuka,
    taito_io_ports, asuka_roms, ORIENT_ROT270};
constexpr GameRecord mofflott{
    "mofflott",     "",         "1989",       "Maze of Flott (Japan)", taito, construct_mofflott,
    taito_io_ports, asuka_roms, ORIENT_ROT270};
constexpr GameRecord cadash{"cadash",         "",          "1989",
                            "Cadash (World)", taito_japan, construct_cadash,
                            taito_io_ports,   cadash_roms, ORIENT_ROT0};
constexpr GameRecord galmedes{"galmedes",         "",         "1992",
                              "Galmedes (Japan)", "Visco",    construct_mofflott,
                              taito_io_ports,     asuka_roms, ORIENT_ROT270};
constexpr GameRecord earthjkr{"earthjkr",     "",
                              "1993",         "U.N. Defense Force: Earth Joker (Japan)",
                              "Visco",        construct_mofflott,
                              taito_io_ports, asuka_roms,
                              ORIENT_ROT270};
constexpr GameRecord eto{"eto",          "",
                         "1994",         "Kokontouzai Eto Monogatari (Japan)",
                         "Visco",        construct_eto,
                         taito_io_ports, eto_roms,
                         ORIENT_ROT0};

// A clone takes from its parent whatever it doesn't replace, so a change to a parent's machine,
// inputs or ROM list reaches its clones as well.
constexpr GameRecord games[] = {
    bonzeadv,
    clone_of(bonzeadv, "bonzeadu", "Bonze Adventure (US)", {.manufacturer = taito_america}),
    clone_of(bonzeadv, "jigkmgri", "Jigoku Meguri (Japan)", {.manufacturer = taito}),
    asuka,
    mofflott,
    cadash,
    clone_of(cadash, "cadashj", "Cadash (Japan)", {.manufacturer = taito}),
    clone_of(cadash, "cadashu", "Cadash (US)", {.manufacturer = taito_america}),
    clone_of(cadash, "cadashi", "Cadash (Italy)"),
    clone_of(cadash, "cadashf", "Cadash (France)"),
    galmedes,
    earthjkr,
    eto,
};

}  // namespace

extern const GameTable asuka_games{games};

}  // namespace vesk
