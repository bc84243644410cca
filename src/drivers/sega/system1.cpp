// Sega's System 1, 1983 to 1987: a Z80 with up to 48 KB of program, a second Z80 that plays two
// SN76496 on the main CPU's commands, and the video of system1_video.cpp. The later boards
// switch 16 KB windows of a larger program ROM into 0x8000-0xbfff with bits of the video mode
// byte; the Choplifter board moves the foreground and background RAM and scrolls its background
// row by row; the paged board of Wonder Boy in Monster Land keeps its video RAM in four pages.
#include "audio/psg/sn76496.h"
#include "drivers/driver.h"
#include "drivers/sega/system1_ports.h"
#include "drivers/sega/system1_video.h"

namespace vesk {
namespace {

// The number is the CPU's place in construct_system1, which adds "main" first as 0 and "sound"
// second as 1. A CPU added ahead of it there would turn the command's NMI on the wrong one.
constexpr int sound_cpu = 1;

// State of this driver outside the video code. All the machines carry it, though the counter is
// read by noboranb_io alone.
struct {
    u8 noboranb_counter = 0;
} board;

// Bound by the sound map's row at 0x8000. The handlers at 0x8800 reach the same bytes through the
// mask 0x7ff, so 0x8805 and 0x8005 are one cell.
MappedRam<u8> system1_soundram;

// construct_system1 installs this and no later constructor replaces it, so each machine here hands
// the counter to start_state.
void system1_start() { start_state("system1", board, board.noboranb_counter); }

// The command also wakes the sound CPU, which the main CPU gives 50 microseconds to take it.
constexpr SoundCommand system1_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// Serves the sound port of each board, at 0x14, 0x18 or both. The sound program takes the byte
// from latch 1, which its map shows at 0xe000 and at 0xffff.
void system1_soundport_w(u32 offset, u8 data) {
    command_w<system1_command>(offset, data);
    // Comes after the command, so that the wait runs while the NMI is already raised. At the sound
    // CPU's 4 MHz, 50 microseconds are 200 clocks; without them the main CPU could send the next
    // byte before this one is read.
    cpu_spin_for_time(0.00005);
}

// --- Banks ---------------------------------------------------------------------------------------

// Sixteen KB windows of the program from 0x10000 on.
void select_window(u32 window) {
    // Window n starts at 0x10000 + n * 0x4000, so window 3 is 0x1c000 to 0x1ffff, the end of a
    // 0x20000 byte program. The choice shows on boards whose map has a HANDLER_BANK1 row.
    bank_select_numbered(1, REGION_TYPE_CPU1, 0x10000, 0x4000, window);
}

// Bits 2 and 6 of the video mode byte pick the window.
void brain_videomode_w(u32, u8 data) {
    // The two bits are not neighbours, so they are put together by hand: 0x04 gives window 1, 0x40
    // window 2 and 0x44 window 3, which starts at 0x1c000.
    select_window(bit(data, 2) + 2 * bit(data, 6));
    // The whole byte goes on, window bits included, because this handler stands in the port map
    // where system1_videomode_w would and has to do its work too.
    system1_videomode_w(0, data);
}

// A reference, not a copy: both boards run the same function, and a change to the window bits of
// one changes the other.
constexpr auto& hvymetal_videomode_w = brain_videomode_w;

// Bits 2 and 3.
void chplft_videomode_w(u32, u8 data) {
    // The shift binds tighter than the mask, so this is (data >> 2) & 3: 0x08 gives window 2, at
    // 0x18000. brain_videomode_w would take the same byte as window 0, so the two handlers can't
    // be exchanged.
    select_window(data >> 2 & 3);
    system1_videomode_w(0, data);
}

// The default reset, which the constructors for wbml and noboranb replace. Selecting window 0
// gives 0x8000-0xbfff a known content before the program's first write of the video mode byte.
void machine_init_system1() {
    system1_set_background_mode(0);
    select_window(0);
}

// Takes the place of machine_init_system1 instead of adding to it, so it must choose the window
// itself. Mode 1 goes with the paged video RAM of wbml_map; the other machines reset to mode 0.
void machine_init_wbml() {
    system1_set_background_mode(1);
    select_window(0);
}

// Runs the common reset first, then puts the counter back to 0, so that the values read after a
// reset are the same each time.
void machine_init_noboranb() {
    machine_init_system1();
    board.noboranb_counter = 0;
}

// Returns the value before the increment: the first reads after a reset give 0, 1, 2, and after
// 255 the byte wraps to 0. A read changes the state, so an extra one, from a debugger say, shifts
// what the program sees next.
u8 noboranb_counter_r(u32) { return board.noboranb_counter++; }

// --- Maps ----------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> program_and_colors[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAMROM},
    {0xd000, 0xd1ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xddff, HANDLER_RAM, {system1_paletteram_w, &paletteram}},
};

// Background writes pass through a handler, while the foreground is plain RAM. The scroll
// registers lie above the foreground's end at 0xeeff, so no row here overlaps another.
constexpr MapRow<u8> system1_layers[] = {
    {0xe000, 0xe7ff, HANDLER_RAM, {system1_backgroundram_w, &system1_backgroundram}},
    {0xe800, 0xeeff, HANDLER_RAM, {HANDLER_RAM, &system1_foregroundram}},
    {0xefbd, 0xefbd, HANDLER_RAM, {HANDLER_RAM, &system1_scrolly_reg}},
    {0xeffc, 0xeffd, HANDLER_RAM, {HANDLER_RAM, &system1_scrollx_reg}},
};

// The row scroll is the last 64 bytes of the foreground RAM, in its 32nd row, below the screen.
constexpr MapRow<u8> chplft_layers[] = {
    {0xe7c0, 0xe7ff, HANDLER_RAM, {chplft_scrollram_w, &chplft_scrollram}},
    {0xe000, 0xe7ff, HANDLER_RAM, {HANDLER_RAM, &system1_foregroundram}},
    {0xe800, 0xeeff, HANDLER_RAM, {system1_backgroundram_w, &system1_backgroundram}},
};

// A write of anything clears a collision byte; reads see plain RAM.
constexpr MapRow<u8> collisions[] = {
    {0xf000, 0xf3ff, HANDLER_RAM, {system1_bgcollision_reset_w, &system1_bgcollisionram}},
    {0xc000, 0xf3ff, HANDLER_RAM, {}},
    {0xf800, 0xfbff, HANDLER_RAM, {system1_sprcollision_reset_w, &system1_sprcollisionram}},
};

// Has to stand ahead of the program rows in a join. The ROM row 0x0000-0xbfff covers the same
// addresses and the earlier row wins, so placed later the window would be hidden behind the fixed
// ROM.
constexpr MapRow<u8> banked_window[] = {
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
};

// Without a window: 0x8000-0xbfff reads straight from the program ROM. The wide read row in the
// collisions, 0xc000-0xf3ff, comes after the narrower ones and fills the holes between them, such
// as 0xd200-0xd7ff, for reads.
constexpr auto system1_map = join_maps(program_and_colors, system1_layers, collisions);
// The same board with the window laid over its upper 16 KB of ROM; Heavy Metal uses this map too.
constexpr auto brain_map = join_maps(banked_window, system1_map);
// Built from the parts and not from system1_map, because the layers change places: here the
// foreground is at 0xe000 and the background at 0xe800.
constexpr auto chplft_map = join_maps(banked_window, program_and_colors, chplft_layers, collisions);

// The window row comes before the ROM row it overlaps. One pair of handlers serves the 4 KB at
// 0xe000-0xefff, in place of separate rows for layers and scroll registers. Unlike the other
// boards, background collisions have a read row just for 0xf020-0xf03f, though a write anywhere in
// 0xf000-0xf3ff resets its byte.
constexpr MapRow<u8> wbml_map[] = {
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAMROM},
    {0xd000, 0xd1ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xddff, HANDLER_RAM, {system1_paletteram_w, &paletteram}},
    {0xc000, 0xdfff, HANDLER_RAM, {}},
    {0xe000, 0xefff, wbml_paged_videoram_r, wbml_paged_videoram_w},
    {0xf000, 0xf3ff, {},          {system1_bgcollision_reset_w, &system1_bgcollisionram}},
    {0xf020, 0xf03f, HANDLER_RAM, {}},
    {0xf800, 0xfbff, HANDLER_RAM, {system1_sprcollision_reset_w, &system1_sprcollisionram}},
};

// The bootleg moves the collision RAMs down and has RAM in the holes.
constexpr MapRow<u8> noboranb_map[] = {
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM, {system1_bgcollision_reset_w, &system1_bgcollisionram}},
    {0xc800, 0xcbff, HANDLER_RAM, {system1_sprcollision_reset_w, &system1_sprcollisionram}},
    {0xd000, 0xd1ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xddff, HANDLER_RAM, {system1_paletteram_w, &paletteram}},
    {0xe000, 0xe7ff, HANDLER_RAM, {system1_backgroundram_w, &system1_backgroundram}},
    {0xe800, 0xeeff, HANDLER_RAM, {HANDLER_RAM, &system1_foregroundram}},
    {0xefbd, 0xefbd, HANDLER_RAM, {HANDLER_RAM, &system1_scrolly_reg}},
    {0xeffc, 0xeffd, HANDLER_RAM, {HANDLER_RAM, &system1_scrollx_reg}},
    {0xc000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// The reads that the joined port maps have in common. Input port 4 answers at both 0x0d and 0x10,
// and the video mode byte at both 0x15 and 0x19, whichever of the two a board writes.
constexpr MapRow<u8> input_ports[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x04, 0x04, in_port_1_r, {}},
    {0x08, 0x08, in_port_2_r, {}},
    {0x0c, 0x0c, in_port_3_r, {}},
    {0x0d, 0x0d, in_port_4_r, {}},
    {0x10, 0x10, in_port_4_r, {}},
    {0x15, 0x15, system1_videomode_r, {}},
    {0x19, 0x19, system1_videomode_r, {}},
};

// A second address for input port 3, which input_ports already has at 0x0c.
constexpr MapRow<u8> system1_inputs[] = {
    {0x0e, 0x0e, in_port_3_r, {}},
};

// Sound and video mode each answer at two ports, 0x14/0x15 and 0x18/0x19. The boards with a window
// keep one pair and put their own handler on the video mode.
constexpr MapRow<u8> system1_outputs[] = {
    {0x14, 0x14, {}, system1_soundport_w},
    {0x18, 0x18, {}, system1_soundport_w},
    {0x15, 0x15, {}, system1_videomode_w},
    {0x19, 0x19, {}, system1_videomode_w},
};

// Takes the place of system1_inputs on the later boards, which have no row at 0x0e.
constexpr MapRow<u8> wbml_inputs[] = {
    {0x16, 0x16, wbml_bank_latch_r, {}},
};

// Equal to brain_outputs in effect. The two boards' port maps differ on the input side: 0x16 here,
// 0x0e there.
constexpr MapRow<u8> hvymetal_outputs[] = {
    {0x18, 0x18, {}, system1_soundport_w},
    {0x19, 0x19, {}, hvymetal_videomode_w},
};

// The 0x14/0x15 pair, with the window in bits 2 and 3 of the byte.
constexpr MapRow<u8> chplft_outputs[] = {
    {0x14, 0x14, {}, system1_soundport_w},
    {0x15, 0x15, {}, chplft_videomode_w},
};

constexpr MapRow<u8> brain_outputs[] = {
    {0x18, 0x18, {}, system1_soundport_w},
    {0x19, 0x19, {}, brain_videomode_w},
};

// As on the Choplifter board, window bits included, plus the latch at 0x16 that goes with the
// paged video RAM.
constexpr MapRow<u8> wbml_outputs[] = {
    {0x14, 0x14, {}, system1_soundport_w},
    {0x15, 0x15, {}, chplft_videomode_w},
    {0x16, 0x16, {}, wbml_bank_latch_w},
};

// Inputs and outputs may share an address, as at 0x15: the input row leaves its write side empty
// and the output row its read side, so each leaves the other's accesses alone.
constexpr auto system1_io = join_maps(input_ports, system1_inputs, system1_outputs);
constexpr auto hvymetal_io = join_maps(input_ports, wbml_inputs, hvymetal_outputs);
constexpr auto chplft_io = join_maps(input_ports, wbml_inputs, chplft_outputs);
constexpr auto brain_io = join_maps(input_ports, system1_inputs, brain_outputs);
constexpr auto wbml_io = join_maps(input_ports, wbml_inputs, wbml_outputs);

// Written out whole, since 0x16 to 0x24 differ from the other boards. Some reads give fixed
// values, 0x80 at 0x1c and 0 at 0x16, 0x17 and 0x22, while 0x23 gives a new value each time.
// Writes to 0x16, 0x17 and 0x24 are dropped. The window follows bits 2 and 6, as on Brain.
constexpr MapRow<u8> noboranb_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x04, 0x04, in_port_1_r, {}},
    {0x08, 0x08, in_port_2_r, {}},
    {0x0c, 0x0c, in_port_3_r, {}},
    {0x0d, 0x0d, in_port_4_r, {}},
    {0x14, 0x14, {}, system1_soundport_w},
    {0x15, 0x15, system1_videomode_r, brain_videomode_w},
    {0x16, 0x17, constant_r<0x00>, HANDLER_NOP},
    {0x1c, 0x1c, constant_r<0x80>, {}},
    {0x22, 0x22, constant_r<0x00>, {}},
    {0x23, 0x23, noboranb_counter_r, {}},
    {0x24, 0x24, {}, HANDLER_NOP},
};

// One 2 KB RAM, seen twice.
constexpr MapRow<u8> system1_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &system1_soundram}},
    {0x8800, 0x8fff, shared_ram_r<system1_soundram, 0x7ff>, shared_ram_w<system1_soundram, 0x7ff>},
    {0xa000, 0xa003, {}, SN76496_command_0_w},
    {0xc000, 0xc003, {}, SN76496_command_1_w},
    {0xe000, 0xe000, numbered_latch_r<1>, {}},
    {0xffff, 0xffff, numbered_latch_r<1>, {}},
};
// clang-format on

// --- Machines ------------------------------------------------------------------------------------

// Three planes a third of the region apart.
constexpr GraphicsLayout system1_charlayout = planar_layout(8, 3);

// Three planes make 8 colours a set, so 128 sets from colour 512 take 1024 colours and end at
// 1535, the last of the 1536 in the palette.
constexpr GraphicsDecodeEntry system1_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &system1_charlayout, 512, 128},
};

// The clocks are in chip order: the first chip, written at 0xa000, runs at 2 MHz and the second,
// at 0xc000, at 4 MHz.
constexpr SN76496Interface system1_sn76496_interface{
    .num = 2, .baseclock = {2'000'000, 4'000'000}, .mixing_level = {50, 50}};

// The base of all the machines: the other constructors call it first and then overwrite what
// differs. A change here therefore reaches each of them, unless they set the same field again.
void construct_system1(MachineDescription& md) {
    // The name "main" is what set_main_cpu looks up; it has to stay the same in both places.
    mdesc_add_cpu(md, "main", CPU_Z80, 3'600'000)
        ->memory(system1_map)
        .ports(system1_io)
        .vblank_irq(gen_irq0_hold);
    // Four interrupts a frame, at 60 frames a second, give the sound program 240 a second.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(system1_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = system1_start;
    md.machine_reset_fn = machine_init_system1;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = system1_gfxdecodeinfo;
    // As many colours as the palette RAM has bytes: 0xd800 to 0xddff is 0x600, or 1536.
    mdesc_set_palette(md, 1536, 1536, palette_init_system1);
    mdesc_set_video(md, video_start_system1, video_update_system1);
    mdesc_add_sound(md, "", system1_sn76496_interface);
}

// Swaps the maps and the clock and leaves the vertical blank interrupt as it was. The CPU is found
// by name and used at once, so construct_system1 must have run before.
void set_main_cpu(MachineDescription& md, int clock, const AddressMap& memory,
                  const AddressMap& ports) {
    mdesc_find_cpu(md, "main")->memory(memory).ports(ports).clock = clock;
}

// Keeps the base's maps; the changes are the 4 MHz clock and a picture 240 pixels wide, columns 8
// to 247, in place of 256.
void construct_system1_small(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 4'000'000, system1_map, system1_io);
    md.initial_visible_area = {8, 247, 0, 223};
}

// The window comes with brain_map, and its control with the video mode handler in hvymetal_io; one
// is of no use without the other.
void construct_hvymetal(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 4'000'000, brain_map, hvymetal_io);
}

// The reset stays machine_init_system1, so the background mode is 0. The new update function goes
// with the row scroll RAM that chplft_map adds.
void construct_chplft(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 4'000'000, chplft_map, chplft_io);
    md.video_update_fn = video_update_chplft;
}

void construct_brain(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 4'000'000, brain_map, brain_io);
}

// Map, ports, reset and update change together: the paged RAM needs the latch at 0x16, background
// mode 1 and a drawing function that knows the pages.
void construct_wbml(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 4'000'000, wbml_map, wbml_io);
    md.machine_reset_fn = machine_init_wbml;
    md.video_update_fn = video_update_wbml;
}

// The screen is still drawn by video_update_system1. The reset is replaced because of the counter,
// and still runs the common one.
void construct_noboranb(MachineDescription& md) {
    construct_system1(md);
    set_main_cpu(md, 8'000'000, noboranb_map, noboranb_io);
    md.machine_reset_fn = machine_init_noboranb;
    md.initial_visible_area = {8, 247, 0, 223};
}

// The bootlegs keep their decoded opcodes in the upper half of the program region.
constexpr auto& init_system1_bootleg = init_plain_opcodes;

// --- ROMs ----------------------------------------------------------------------------------------

// The file names are not known. The first boards have a PROM that nothing reads where the later
// ones have three colour PROMs and a fourth that nothing reads.
struct Chips {
    // Three planes of 8 bytes a tile make 24 bytes, so 0xc000 holds 2048 tiles and the later
    // 0x18000 holds 4096.
    u32 tiles = 0xc000;
    u32 sprites = 0x10000;
    // Picks the region as well as the size: 0x400 bytes in REGION_TYPE_PROMS when set, else 0x100
    // in REGION_TYPE_USER1.
    bool color_proms = false;
};

// Everything but the main program, which the caller joins in front. The loaded sound program is
// 0x8000 bytes, the part that the sound map shows as ROM.
constexpr auto board_roms(Chips chips) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x8000),
                unnamed_image(REGION_TYPE_GFX1, chips.tiles, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, chips.sprites),
                chips.color_proms ? unnamed_image(REGION_TYPE_PROMS, 0x400)
                                  : unnamed_image(REGION_TYPE_USER1, 0x100));
}

// The region may be larger than the image. A 0x20000 byte image fills the four windows exactly,
// from 0x10000 to 0x1ffff.
constexpr auto program(u32 region, u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, region), rom_load("cpu1.bin", 0, length));
}

// The encrypted program is asked for as the plain image, its opcodes apart.
constexpr auto encrypted(u32 length, u32 space) { return plain_data_and_opcodes(length, space); }

// The bootlegs' own chips: the data, then the opcodes.
constexpr auto bootleg_program(u32 length, u32 space) {
    // The region is twice the space so that the opcodes start at its middle, where
    // init_system1_bootleg expects them. For Block Gal's bootleg the space is 0x10000: data at 0,
    // opcodes at 0x10000.
    return join(rom_region(REGION_TYPE_CPU1, 2 * space), rom_load("cpu1-1.bin", 0, length),
                rom_load("cpu1-2.bin", space, length));
}

constexpr Chips first_board{.tiles = 0xc000, .sprites = 0x8000};
constexpr Chips standard_board{};
constexpr Chips banked_board{.tiles = 0x18000, .sprites = 0x20000};
constexpr Chips later_board{.tiles = 0x18000, .sprites = 0x20000, .color_proms = true};

constexpr auto small_roms = join(program(0x10000, 0xc000), board_roms(first_board));
constexpr auto standard_roms = join(program(0x10000, 0xc000), board_roms(standard_board));
// Goes with init_plain_opcodes in the game's record. A set that changes to standard_roms must also
// drop that function, as the changes in "plain" do.
constexpr auto encrypted_roms = join(encrypted(0xc000, 0x10000), board_roms(standard_board));
constexpr auto blckgalb_roms = join(bootleg_program(0xc000, 0x10000), board_roms(standard_board));
constexpr auto brain_roms = join(program(0x20000, 0x20000), board_roms(banked_board));
constexpr auto gardia_roms = join(program(0x40000, 0x20000), board_roms(banked_board));
constexpr auto hvymetal_roms = join(program(0x40000, 0x20000), board_roms(later_board));
constexpr auto chplft_roms = join(program(0x20000, 0x20000), board_roms(later_board));
// Not encrypted, so its record names no init function, although the machine is the paged one of
// wbml.
constexpr auto tokisens_roms = chplft_roms;
constexpr auto wbml_roms = join(encrypted(0x20000, 0x20000), board_roms(later_board));
constexpr auto wbmlb_roms = join(bootleg_program(0x20000, 0x20000), board_roms(later_board));
// The bootleg has the large tile and sprite regions but no colour PROM region.
constexpr auto noboranb_roms = join(program(0x20000, 0x20000), board_roms(banked_board));

// --- Games ---------------------------------------------------------------------------------------

using namespace system1;

// Both flags are joined to the orientation with |, so they share one field of the record with it.
constexpr u32 not_working = GAMEFLAG_NOT_WORKING;
constexpr u32 no_cocktail = GAMEFLAG_NO_COCKTAIL;

// clang-format off
constexpr GameRecord starjack{"starjack", "", "1983", "Star Jacker (Sega)", "Sega",
    construct_system1_small, starjack_ports, small_roms, ORIENT_ROT270};
constexpr GameRecord regulus{"regulus", "", "1983", "Regulus (New Ver.)", "Sega",
    construct_system1, regulus_ports, encrypted_roms, ORIENT_ROT270, init_plain_opcodes};
constexpr GameRecord upndown{"upndown", "", "1983", "Up'n Down", "Sega",
    construct_system1, upndown_ports, encrypted_roms, ORIENT_ROT270, init_plain_opcodes};
constexpr GameRecord mrviking{"mrviking", "", "1984", "Mister Viking", "Sega",
    construct_system1_small, mrviking_ports, small_roms, ORIENT_ROT270};
constexpr GameRecord swat{"swat", "", "1984", "SWAT", "Coreland / Sega",
    construct_system1, swat_ports, standard_roms, ORIENT_ROT270};
constexpr GameRecord flicky{"flicky", "", "1984", "Flicky (128k Ver.)", "Sega",
    construct_system1, flicky_ports, standard_roms, ORIENT_ROT0};
constexpr GameRecord wmatch{"wmatch", "", "1984", "Water Match", "Sega",
    construct_system1, wmatch_ports, standard_roms, ORIENT_ROT270};
constexpr GameRecord bullfgt{"bullfgt", "", "1984", "Bullfight", "Sega / Coreland",
    construct_system1, bullfgt_ports, standard_roms, ORIENT_ROT0};
constexpr GameRecord spatter{"spatter", "", "1984", "Spatter", "Sega",
    construct_system1_small, spatter_ports, small_roms, ORIENT_ROT0};
constexpr GameRecord pitfall2{"pitfall2", "", "1985", "Pitfall II", "Sega",
    construct_system1, pitfall2_ports, encrypted_roms, ORIENT_ROT0, init_plain_opcodes};
constexpr GameRecord seganinj{"seganinj", "", "1985", "Sega Ninja", "Sega",
    construct_system1, seganinj_ports, encrypted_roms, ORIENT_ROT0, init_plain_opcodes};
constexpr GameRecord imsorry{"imsorry", "", "1985", "I'm Sorry (US)", "Coreland / Sega",
    construct_system1, imsorry_ports, standard_roms, ORIENT_ROT0};
constexpr GameRecord teddybb{"teddybb", "", "1985", "TeddyBoy Blues (New Ver.)", "Sega",
    construct_system1, teddybb_ports, standard_roms, ORIENT_ROT0};
constexpr GameRecord hvymetal{"hvymetal", "", "1985", "Heavy Metal", "Sega",
    construct_hvymetal, hvymetal_ports, hvymetal_roms, ORIENT_ROT0};
constexpr GameRecord myhero{"myhero", "", "1985", "My Hero (US)", "Sega",
    construct_system1, myhero_ports, standard_roms, ORIENT_ROT0};
// Choplifter, DakkoChan Jansoh and Ufo Senshi Yohko Chan reuse these input ports, so an edit to
// shtngmst_ports reaches all four and their clones.
constexpr GameRecord shtngmst{"shtngmst", "", "1985", "Shooting Master", "Sega",
    construct_chplft, shtngmst_ports, chplft_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION};
constexpr GameRecord chplft{"chplft", "", "1985", "Choplifter", "Sega",
    construct_chplft, shtngmst_ports, chplft_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION};
// A C++ name can't begin with a digit, so the record's name differs from the set's, "4dwarrio".
constexpr GameRecord fourdwarrio{"4dwarrio", "", "1985", "4-D Warriors", "Coreland / Sega",
    construct_system1, fourdwarrio_ports, standard_roms, ORIENT_ROT0};
constexpr GameRecord brain{"brain", "", "1986", "Brain", "Coreland / Sega",
    construct_brain, brain_ports, brain_roms, ORIENT_ROT0};
constexpr GameRecord raflesia{"raflesia", "", "1986", "Rafflesia", "Coreland / Sega",
    construct_system1, raflesia_ports, encrypted_roms, ORIENT_ROT270, init_plain_opcodes};
constexpr GameRecord wboy{"wboy", "", "1986", "Wonder Boy (set 1, new encryption)",
    "Sega (Escape license)", construct_system1, wboy_ports, encrypted_roms, ORIENT_ROT0,
    init_plain_opcodes};
// Brain's machine and Wonder Boy's input ports, with a program region of 0x40000 for the same
// 0x20000 byte image.
constexpr GameRecord gardia{"gardia", "", "1986", "Gardia", "Sega / Coreland",
    construct_brain, wboy_ports, gardia_roms, ORIENT_ROT270 | not_working | no_cocktail};
constexpr GameRecord noboranb{"noboranb", "", "1986", "Noboranka (Japan)", "bootleg",
    construct_noboranb, noboranb_ports, noboranb_roms, ORIENT_ROT270};
constexpr GameRecord blockgal{"blockgal", "", "1987", "Block Gal", "Sega / Vic Tokai",
    construct_system1, blockgal_ports, standard_roms, ORIENT_ROT90 | not_working | no_cocktail};
constexpr GameRecord tokisens{"tokisens", "", "1987", "Toki no Senshi - Chrono Soldier", "Sega",
    construct_wbml, tokisens_ports, tokisens_roms, ORIENT_ROT90 | no_cocktail};
constexpr GameRecord wbml{"wbml", "", "1987", "Wonder Boy in Monster Land (Japan New Ver.)",
    "Sega / Westone", construct_wbml, wbml_ports, wbml_roms,
    ORIENT_ROT0 | not_working | no_cocktail, init_plain_opcodes};
constexpr GameRecord dakkochn{"dakkochn", "", "1987", "DakkoChan Jansoh", "Sega",
    construct_chplft, shtngmst_ports, chplft_roms, ORIENT_ROT0 | not_working | no_cocktail};
constexpr GameRecord ufosensi{"ufosensi", "", "1988", "Ufo Senshi Yohko Chan", "Sega",
    construct_chplft, shtngmst_ports, chplft_roms, ORIENT_ROT0 | not_working | no_cocktail};

// The sets that are not encrypted.
constexpr CloneChanges plain{.rom_list = standard_roms, .init_fn = nullptr};

// Parents come before their clones. A clone starts from its parent's record and replaces what its
// changes name, so an init function must be set to nullptr to be dropped. Flags are replaced as a
// whole: the Choplifter clones lose GAMEFLAG_PROTECTION by giving just ORIENT_ROT0, and wbmlb
// repeats no_cocktail to keep it while losing not_working.
constexpr GameRecord games[] = {
    starjack,
    clone_of(starjack, "starjacs", "Star Jacker (Stern)",
             {.manufacturer = "Stern", .input_port_list = starjacs_ports}),
    regulus,
    clone_of(regulus, "reguluso", "Regulus (Old Ver.)", {.input_port_list = reguluso_ports}),
    clone_of(regulus, "regulusu", "Regulus (not encrypted)", plain),
    upndown,
    clone_of(upndown, "upndownu", "Up'n Down (not encrypted)", plain),
    mrviking,
    clone_of(mrviking, "mrvikngj", "Mister Viking (Japan)", {.input_port_list = mrvikngj_ports}),
    swat,
    flicky,
    clone_of(flicky, "flickyo", "Flicky (64k Ver.)"),
    wmatch,
    bullfgt,
    clone_of(bullfgt, "thetogyu", "The Togyu (Japan)"),
    spatter,
    pitfall2,
    clone_of(pitfall2, "pitfallu", "Pitfall II (not encrypted)",
             {.input_port_list = pitfallu_ports, .rom_list = standard_roms, .init_fn = nullptr}),
    seganinj,
    clone_of(seganinj, "seganinu", "Sega Ninja (not encrypted)", plain),
    clone_of(seganinj, "nprinces", "Ninja Princess (64k Ver. bootleg?)",
             {.manufacturer = "bootleg?"}),
    clone_of(seganinj, "nprincso", "Ninja Princess (128k Ver.)"),
    clone_of(seganinj, "nprincsu", "Ninja Princess (64k Ver. not encrypted)", plain),
    clone_of(seganinj, "nprincsb", "Ninja Princess (128k Ver. bootleg?)",
             {.manufacturer = "bootleg?"}),
    imsorry,
    clone_of(imsorry, "imsorryj", "I'm Sorry (Japan)"),
    teddybb,
    clone_of(teddybb, "teddybbo", "TeddyBoy Blues (Old Ver.)"),
    hvymetal,
    myhero,
    clone_of(myhero, "sscandal", "Seishun Scandal (Japan)", {.manufacturer = "Coreland / Sega"}),
    clone_of(myhero, "myherok", "My Hero (Korea)", {.manufacturer = "Coreland / Sega"}),
    shtngmst,
    chplft,
    clone_of(chplft, "chplftb", "Choplifter (alternate)", {.flags = ORIENT_ROT0}),
    clone_of(chplft, "chplftbl", "Choplifter (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    fourdwarrio,
    brain,
    raflesia,
    clone_of(raflesia, "raflsiau", "Rafflesia (not encrypted)", plain),
    wboy,
    clone_of(wboy, "wboyo", "Wonder Boy (set 1, old encryption)"),
    clone_of(wboy, "wboy2", "Wonder Boy (set 2)"),
    clone_of(wboy, "wboy2u", "Wonder Boy (set 2 not encrypted)", plain),
    clone_of(wboy, "wboy3", "Wonder Boy (set 3)"),
    clone_of(wboy, "wboyu", "Wonder Boy (not encrypted)",
             {.input_port_list = wboyu_ports, .rom_list = standard_roms, .init_fn = nullptr}),
    clone_of(wboy, "wbdeluxe", "Wonder Boy Deluxe",
             {.input_port_list = wbdeluxe_ports, .rom_list = standard_roms, .init_fn = nullptr}),
    gardia,
    clone_of(gardia, "gardiab", "Gardia (bootleg)", {.manufacturer = "bootleg"}),
    noboranb,
    blockgal,
    clone_of(blockgal, "blckgalb", "Block Gal (bootleg)",
             {.manufacturer = "bootleg", .rom_list = blckgalb_roms,
              .init_fn = init_system1_bootleg}),
    tokisens,
    wbml,
    clone_of(wbml, "wbmljo", "Wonder Boy in Monster Land (Japan Old Ver.)"),
    clone_of(wbml, "wbmljb", "Wonder Boy in Monster Land (Japan not encrypted)",
             {.manufacturer = "bootleg", .rom_list = wbmlb_roms,
              .flags = ORIENT_ROT0 | no_cocktail, .init_fn = init_system1_bootleg}),
    clone_of(wbml, "wbmlb", "Wonder Boy in Monster Land",
             {.manufacturer = "bootleg", .rom_list = wbmlb_roms,
              .flags = ORIENT_ROT0 | no_cocktail, .init_fn = init_system1_bootleg}),
    dakkochn,
    ufosensi,
};
// clang-format on

}  // namespace

// Stands outside the unnamed namespace and says extern because a const object would otherwise be
// private to this source; the games array itself stays hidden behind it.
extern const GameTable system1_games{games};

}  // namespace vesk
