// Irem's M62 boards: one Z80, the video of m62_video.cpp, and the M6803 sound board. The games
// differ in where their tiles and text lie, in their scroll registers, and in how they bank the
// program ROM above 0x10000 of its region.
#include "drivers/driver.h"
#include "drivers/irem/irem_audio.h"
#include "drivers/irem/m62_video.h"

namespace vesk {
namespace {

struct {
    u8 ldrun2_latch[2]{};
    u8 ldrun2_swap = 0;  // reads of the bank port before the second bank comes in
} board;

void machine_start_m62() {
    irem_audio_start();
    start_state("m62", board, board.ldrun2_latch, board.ldrun2_swap);
}

// --- Scrolls ------------------------------------------------------------------------------------

void set_low(u16& value, u8 data) { value = u16((value & 0xff00) | data); }
void set_high(u16& value, u8 data) { value = u16((value & 0x00ff) | data << 8); }

void m62_hscroll_w(u32 offset, u8 data) {
    offset ? set_high(m62_video.hscroll, data) : set_low(m62_video.hscroll, data);
}
void m62_vscroll_w(u32 offset, u8 data) {
    offset ? set_high(m62_video.vscroll, data) : set_low(m62_video.vscroll, data);
}
void kungfum_scroll_low_w(u32, u8 data) { set_low(m62_video.hscroll, data); }
void kungfum_scroll_high_w(u32, u8 data) { set_high(m62_video.hscroll, data); }

void battroad_scroll_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: set_low(m62_video.vscroll, data); break;
    case 1: set_high(m62_video.hscroll, data); break;
    default: set_low(m62_video.hscroll, data); break;
    }
}

void ldrun3_vscroll_w(u32, u8 data) { m62_video.vscroll = data; }

// The high byte comes first.
void high_first_hscroll_w(u32 offset, u8 data) {
    offset ? set_low(m62_video.hscroll, data) : set_high(m62_video.hscroll, data);
}

void kidniki_text_vscroll_w(u32 offset, u8 data) {
    offset ? set_high(m62_video.text_position, data) : set_low(m62_video.text_position, data);
}

void spelunk2_gfxport_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: set_low(m62_video.vscroll, data); break;
    case 1: set_low(m62_video.hscroll, data); break;
    default: {
        m62_video.hscroll = u16((m62_video.hscroll & 0xff) | bit(data, 1) << 8);
        m62_video.vscroll = u16((m62_video.vscroll & 0xff) | bit(data, 0) << 8);
        const u8 bank = (data >> 2) & 3;
        if (bank != m62_video.palette_bank) {
            m62_video.palette_bank = bank;
            m62_dirty_all();
        }
    }
    }
}

void set_bit_and_redraw(u8& field, u8 data) {
    if ((data & 1) == field) return;
    field = data & 1;
    m62_dirty_all();
}

void kidniki_background_bank_w(u32, u8 data) {
    set_bit_and_redraw(m62_video.background_bank, data);
}
void spelunkr_palbank_w(u32, u8 data) { set_bit_and_redraw(m62_video.palette_bank, data); }

// --- Banks --------------------------------------------------------------------------------------

// A bank of `Size` bytes from the program's banked part, which starts at 0x10000 of its region.
// The banked ROM need not hold every bank that the register can name (the Battle-Road's 4-bit
// register over 7 banks): a number past its end wraps round what is there.
template <int Bank, u32 Base, u32 Size>
void select_bank(u32 number) {
    const u32 length = region_length(REGION_TYPE_CPU1);
    const u32 banks = length > Base ? (length - Base) / Size : 0;
    if (banks == 0) return;
    bank_select(Bank, REGION_TYPE_CPU1, Base + number % banks * Size);
}

void battroad_bankswitch_w(u32, u8 data) { select_bank<1, 0x10000, 0x2000>(data & 15); }
void spelunkr_bankswitch_w(u32, u8 data) { select_bank<1, 0x10000, 0x2000>(data & 3); }
void ldrun4_bankswitch_w(u32, u8 data) { select_bank<1, 0x10000, 0x4000>(data & 1); }

void spelunk2_bankswitch_w(u32, u8 data) {
    select_bank<1, 0x20000, 0x1000>((data >> 6) & 3);
    select_bank<2, 0x10000, 0x400>(data & 0x3c);
}

// Lode Runner II's protection: a number from 1 to 30 picks one of two banks by a table, and a
// further sequence brings in the second bank after two reads of the port.
constexpr u8 ldrun2_banks[30] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1,
                                 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};

void ldrun2_bankswitch_w(u32 offset, u8 data) {
    wrapped(board.ldrun2_latch, offset) = data;
    if (offset == 0) {
        if (data >= 1 && data <= 30) {
            select_bank<1, 0x10000, 0x2000>(ldrun2_banks[data - 1]);
        } else {
            error_log_printf("unknown bank select %02x\n", data);
        }
    } else {
        board.ldrun2_swap = board.ldrun2_latch[0] == 1 && data == 0x0d ? 2 : 0;
    }
}

u8 ldrun2_bankswitch_r(u32) {
    if (board.ldrun2_swap != 0 && --board.ldrun2_swap == 0) select_bank<1, 0x10000, 0x2000>(1);
    return 0;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <u32 TileRam, u32 TileEnd>
constexpr MapRow<u8> tile_rows[] = {
    {0xc000, 0xc0ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {TileRam, TileEnd, HANDLER_RAM, {m62_tileram_w, &m62_tileram}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};

template <u32 Start, u32 End>
constexpr MapRow<u8> text_rows[] = {{Start, End, HANDLER_RAM, {m62_textram_w, &m62_textram}}};

constexpr MapRow<u8> fixed_rom[] = {{0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM}};
constexpr MapRow<u8> bank_8000[] = {{0x8000, 0x9fff, HANDLER_BANK1, HANDLER_ROM}};
constexpr MapRow<u8> bank_8000_16k[] = {{0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM}};

constexpr auto& common_tiles = tile_rows<0xd000, 0xdfff>;
constexpr auto ldrun_map = join_maps(fixed_rom, common_tiles);

constexpr MapRow<u8> kungfum_scroll[] = {
    {0xa000, 0xa000, {}, kungfum_scroll_low_w},
    {0xb000, 0xb000, {}, kungfum_scroll_high_w},
};
constexpr MapRow<u8> kungfum_tiles[] = {
    {0xc000, 0xc0ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd000, 0xdfff, HANDLER_RAM, {kungfum_tileram_w, &m62_tileram}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};
constexpr auto kungfum_map = join_maps(fixed_rom, kungfum_scroll, kungfum_tiles);

constexpr MapRow<u8> battroad_bank[] = {{0xa000, 0xbfff, HANDLER_BANK1, HANDLER_ROM}};
constexpr auto battroad_map =
    join_maps(fixed_rom, battroad_bank, text_rows<0xc800, 0xcfff>, common_tiles);

constexpr auto ldrun2_map = join_maps(fixed_rom, bank_8000, common_tiles);

constexpr MapRow<u8> ldrun3_rom[] = {{0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM}};
constexpr auto ldrun3_map = join_maps(ldrun3_rom, common_tiles);

constexpr MapRow<u8> ldrun4_bank_port[] = {{0xc800, 0xc800, {}, ldrun4_bankswitch_w}};
constexpr auto ldrun4_map = join_maps(fixed_rom, bank_8000_16k, ldrun4_bank_port, common_tiles);

constexpr auto lotlot_map = join_maps(fixed_rom, text_rows<0xa000, 0xafff>, common_tiles);

constexpr auto kidniki_map = join_maps(fixed_rom, bank_8000, tile_rows<0xa000, 0xafff>,
                                       text_rows<0xd000, 0xdfff>);

constexpr MapRow<u8> spelunkr_controls[] = {
    {0xd000, 0xd001, {}, m62_vscroll_w},
    {0xd002, 0xd003, {}, m62_hscroll_w},
    {0xd004, 0xd004, {}, spelunkr_bankswitch_w},
    {0xd005, 0xd005, {}, spelunkr_palbank_w},
};
constexpr auto spelunkr_map = join_maps(fixed_rom, bank_8000, tile_rows<0xa000, 0xbfff>,
                                        text_rows<0xc800, 0xcfff>, spelunkr_controls);

constexpr MapRow<u8> spelunk2_banks[] = {
    {0x8000, 0x8fff, HANDLER_BANK1, HANDLER_ROM},
    {0x9000, 0x9fff, HANDLER_BANK2, HANDLER_ROM},
    {0xd000, 0xd002, {}, spelunk2_gfxport_w},
    {0xd003, 0xd003, {}, spelunk2_bankswitch_w},
};
constexpr auto spelunk2_map = join_maps(fixed_rom, spelunk2_banks, tile_rows<0xa000, 0xbfff>,
                                        text_rows<0xc800, 0xcfff>);

constexpr auto youjyudn_map = join_maps(fixed_rom, bank_8000_16k, tile_rows<0xd000, 0xd7ff>,
                                        text_rows<0xc800, 0xcfff>);

constexpr MapRow<u8> common_ports[] = {
    {0x00, 0x00, in_port_0_r, irem_sound_cmd_w},
    {0x01, 0x01, in_port_1_r, m62_flipscreen_w},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
    {0x04, 0x04, in_port_4_r, {}},
};

constexpr MapRow<u8> battroad_io[] = {
    {0x80, 0x82, {}, battroad_scroll_w},
    {0x83, 0x83, {}, battroad_bankswitch_w},
};
constexpr MapRow<u8> ldrun2_io[] = {{0x80, 0x80, ldrun2_bankswitch_r, {}},
                                    {0x80, 0x81, {}, ldrun2_bankswitch_w}};
constexpr MapRow<u8> ldrun3_io[] = {{0x80, 0x80, {}, ldrun3_vscroll_w}};
constexpr MapRow<u8> ldrun4_io[] = {{0x82, 0x83, {}, high_first_hscroll_w}};
constexpr MapRow<u8> kidniki_io[] = {
    {0x80, 0x81, {}, m62_hscroll_w},
    {0x82, 0x83, {}, kidniki_text_vscroll_w},
    {0x84, 0x84, {}, kidniki_background_bank_w},
    {0x85, 0x85, {}, battroad_bankswitch_w},
};
constexpr MapRow<u8> youjyudn_io[] = {
    {0x80, 0x81, {}, high_first_hscroll_w},
    {0x83, 0x83, {}, ldrun4_bankswitch_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout planes_of(GraphicsLayout layout, u32 a, u32 b, u32 c) {
    layout.planes = 3;
    layout.plane_offset = {a, b, c};
    return layout;
}

constexpr GraphicsLayout tiles_8x8(u32 count, u32 a, u32 b, u32 c) {
    return planes_of({.width = 8,
                      .height = 8,
                      .total = count,
                      .x_offset = steps(0, 8),
                      .y_offset = steps(0, 8, 8),
                      .element_increment = 64},
                     a, b, c);
}

constexpr GraphicsLayout t1 = tiles_8x8(1024, 131072, 65536, 0);
constexpr GraphicsLayout t2 = [] {
    GraphicsLayout layout = tiles_8x8(1024, 0, 65536, 0);
    layout.planes = 2;
    return layout;
}();
constexpr GraphicsLayout t3 = tiles_8x8(2048, 262144, 131072, 0);
constexpr GraphicsLayout t4 = planes_of({.width = 12,
                                         .height = 10,
                                         .total = 256,
                                         .x_offset = steps(0, 4) + steps(128, 8),
                                         .y_offset = steps(0, 10, 8),
                                         .element_increment = 256},
                                        0, 65536, 131072);
constexpr GraphicsLayout t5 = tiles_8x8(4096, 524288, 262144, 0);
constexpr GraphicsLayout t6 = planes_of({.width = 12,
                                         .height = 8,
                                         .total = 1024,
                                         .x_offset = steps(0, 4) + steps(64, 8),
                                         .y_offset = steps(0, 8, 8),
                                         .element_increment = 128},
                                        0, 131072, 262144);
constexpr GraphicsLayout t7 = planes_of({.width = 12,
                                         .height = 8,
                                         .total = 512,
                                         .x_offset = steps(0, 4) + steps(65536, 8),
                                         .y_offset = steps(0, 8, 8),
                                         .element_increment = 64},
                                        0, 131072, 262144);
constexpr GraphicsLayout t8 = planes_of({.width = 8,
                                         .height = 16,
                                         .total = REGION_FRACTION(1, 3),
                                         .x_offset = steps(0, 8),
                                         .y_offset = steps(0, 16, 8),
                                         .element_increment = 128},
                                        REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0);
constexpr GraphicsLayout sprite_layout = planes_of({.width = 16,
                                                    .height = 16,
                                                    .total = REGION_FRACTION(1, 3),
                                                    .x_offset = steps(0, 8) + steps(128, 8),
                                                    .y_offset = steps(0, 16, 8),
                                                    .element_increment = 256},
                                                   REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0);

// clang-format off
constexpr GraphicsDecodeEntry base_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t1, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32}};
constexpr GraphicsDecodeEntry battroad_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t1, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
    {REGION_TYPE_GFX3, 0, &t2, 512, 32}};
constexpr GraphicsDecodeEntry ldrun3_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t3, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32}};
constexpr GraphicsDecodeEntry lotlot_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t4, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
    {REGION_TYPE_GFX3, 0, &t4, 512, 32}};
constexpr GraphicsDecodeEntry kidniki_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t5, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
    {REGION_TYPE_GFX3, 0, &t6, 0, 32}};
constexpr GraphicsDecodeEntry spelunkr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t5, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
    {REGION_TYPE_GFX3, 0, &t7, 0, 32}};
constexpr GraphicsDecodeEntry spelunk2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t5, 0, 64}, {REGION_TYPE_GFX2, 0, &sprite_layout, 512, 32},
    {REGION_TYPE_GFX3, 0, &t7, 0, 64}};
constexpr GraphicsDecodeEntry youjyudn_graphics[] = {
    {REGION_TYPE_GFX1, 0, &t8, 0, 32}, {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
    {REGION_TYPE_GFX3, 0, &t6, 128, 16}};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

void construct_ldrun(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(ldrun_map)
        .ports(common_ports)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_m62;
    mdesc_set_timing(md, 55, 1790);
    mdesc_set_screen(md, 512, 256, {64, 447, 0, 255});
    md.gfx_decode_list = base_graphics;
    mdesc_set_palette(md, 512, 0, palette_init_m62);
    mdesc_set_video(md, video_start_ldrun, video_update_ldrun);
    irem_audio_add(md);
}

// The boards with a 256-pixel-wide picture and a slower CPU.
void narrow(MachineDescription& md) {
    mdesc_find_cpu(md, "main")->clock = 3'072'000;
    md.initial_visible_area = {128, 383, 0, 255};
}

template <const auto& Io>
constexpr auto board_ports = join_maps(common_ports, Io);

void construct_kungfum(MachineDescription& md) {
    construct_ldrun(md);
    narrow(md);
    mdesc_find_cpu(md, "main")->memory(kungfum_map);
    mdesc_set_video(md, video_start_kungfum, video_update_kungfum);
}

void construct_battroad(MachineDescription& md) {
    construct_ldrun(md);
    narrow(md);
    mdesc_find_cpu(md, "main")->memory(battroad_map).ports(board_ports<battroad_io>);
    md.gfx_decode_list = battroad_graphics;
    mdesc_set_palette(md, 544, 0, palette_init_battroad);
    mdesc_set_video(md, video_start_battroad, video_update_battroad);
}

void construct_ldrun2(MachineDescription& md) {
    construct_ldrun(md);
    mdesc_find_cpu(md, "main")->memory(ldrun2_map).ports(board_ports<ldrun2_io>);
}

void construct_ldrun3(MachineDescription& md) {
    construct_ldrun(md);
    mdesc_find_cpu(md, "main")->memory(ldrun3_map).ports(board_ports<ldrun3_io>);
    md.gfx_decode_list = ldrun3_graphics;
}

void construct_ldrun4(MachineDescription& md) {
    construct_ldrun3(md);
    mdesc_find_cpu(md, "main")->memory(ldrun4_map).ports(board_ports<ldrun4_io>);
    mdesc_set_video(md, video_start_ldrun4, video_update_ldrun4);
}

void construct_lotlot(MachineDescription& md) {
    construct_ldrun(md);
    mdesc_find_cpu(md, "main")->memory(lotlot_map);
    md.gfx_decode_list = lotlot_graphics;
    mdesc_set_palette(md, 768, 0, palette_init_m62);
    mdesc_set_video(md, video_start_lotlot, video_update_lotlot);
}

void construct_kidniki(MachineDescription& md) {
    construct_ldrun(md);
    mdesc_find_cpu(md, "main")->memory(kidniki_map).ports(board_ports<kidniki_io>);
    md.gfx_decode_list = kidniki_graphics;
    mdesc_set_video(md, video_start_kidniki, video_update_kidniki);
}

void construct_spelunkr(MachineDescription& md) {
    construct_ldrun(md);
    mdesc_find_cpu(md, "main")->memory(spelunkr_map);
    md.gfx_decode_list = spelunkr_graphics;
    mdesc_set_video(md, video_start_spelunkr, video_update_spelunkr);
}

void construct_spelunk2(MachineDescription& md) {
    construct_spelunkr(md);
    mdesc_find_cpu(md, "main")->memory(spelunk2_map);
    md.gfx_decode_list = spelunk2_graphics;
    mdesc_set_palette(md, 768, 0, palette_init_spelunk2);
    mdesc_set_video(md, video_start_spelunk2, video_update_spelunkr);
}

void construct_youjyudn(MachineDescription& md) {
    construct_ldrun(md);
    narrow(md);
    mdesc_find_cpu(md, "main")->memory(youjyudn_map).ports(board_ports<youjyudn_io>);
    md.gfx_decode_list = youjyudn_graphics;
    mdesc_set_video(md, video_start_youjyudn, video_update_youjyudn);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto system_port = port(
    active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_SERVICE1 | ipf_impulse(19)),
    active_low(0x08, IPT_COIN1), active_low(0xf0, IPT_UNKNOWN));

template <bool FourWay>
constexpr auto player(int n, u16 coin2 = 0) {
    constexpr StickBits stick{.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01};
    const auto joystick = FourWay ? joystick_4way(n, stick) : joystick_8way(n, stick);
    return port(joystick, buttons(n, {0x80, 0x20}),
                coin2 ? active_low(0x10, IPT_COIN2) : active_low(0x10, IPT_UNKNOWN),
                active_low(0x40, IPT_UNKNOWN));
}

// What each switch does is not known here, but for the flip switch that the flip register reads.
constexpr auto switch_ports = join(port(unknown_switches<0xff>()),
                                   port(on_when_low(0x01, "Flip Screen"), unknown_switches<0xfe>()));

constexpr auto kungfum_ports = join(system_port, player<true>(1), player<true>(2, 0x10), switch_ports);
constexpr auto m62_ports = join(system_port, player<false>(1), player<false>(2, 0x10), switch_ports);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The program, then what its banks choose from at 0x10000 up to the region's end; the sound
// board's program from 0x4000.
constexpr auto program(u32 fixed, u32 region) {
    return join(rom_region(REGION_TYPE_CPU1, region), rom_load("cpu1-1.bin", 0, fixed),
                rom_load("cpu1-2.bin", 0x10000, region - 0x10000),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x4000, 0xc000));
}

// 32 KB of program, all that the map reads, in a 64 KB region.
constexpr auto plain_program() {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x8000),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x4000, 0xc000));
}

constexpr auto graphics(u32 tiles, u32 sprites, u32 proms) {
    return join(unnamed_image(REGION_TYPE_GFX1, tiles, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, sprites, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_PROMS, proms));
}

constexpr auto text(u32 length) {
    return unnamed_image(REGION_TYPE_GFX3, length, REGIONFLAG_DISPOSE);
}

constexpr auto kungfum_roms = unnamed(join(plain_program(), graphics(0x6000, 0x18000, 0x620)));
constexpr auto battroad_roms =
    unnamed(join(program(0x8000, 0x1e000), graphics(0x6000, 0x18000, 0x640), text(0x4000)));
constexpr auto ldrun_roms = kungfum_roms;
constexpr auto ldrun2_roms =
    unnamed(join(program(0x8000, 0x14000), graphics(0x6000, 0x18000, 0x620)));
constexpr auto ldrun3_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x4000, 0xc000),
                 graphics(0xc000, 0x18000, 0x620)));
constexpr auto ldrun4_roms =
    unnamed(join(program(0x8000, 0x18000), graphics(0xc000, 0x18000, 0x620)));
constexpr auto lotlot_roms =
    unnamed(join(plain_program(), graphics(0x6000, 0x18000, 0x920), text(0x6000)));
constexpr auto kidniki_roms =
    unnamed(join(program(0x8000, 0x30000), graphics(0x18000, 0x18000, 0x620), text(0xc000)));
constexpr auto spelunkr_roms =
    unnamed(join(program(0x8000, 0x18000), graphics(0x18000, 0x18000, 0x620), text(0xc000)));
constexpr auto spelunk2_roms =
    unnamed(join(program(0x8000, 0x24000), graphics(0x18000, 0x18000, 0x720), text(0xc000)));
constexpr auto youjyudn_roms =
    unnamed(join(program(0x8000, 0x18000), graphics(0x18000, 0x18000, 0x620), text(0xc000)));

// --- The games ----------------------------------------------------------------------------------

constexpr const char* irem = "Irem";
constexpr const char* broderbund = "Irem (licensed from Broderbund)";

// clang-format off
constexpr GameRecord kungfum{"kungfum", "", "1984", "Kung-Fu Master", irem,
    construct_kungfum, kungfum_ports, kungfum_roms, ORIENT_ROT0};
constexpr GameRecord ldrun{"ldrun", "", "1984", "Lode Runner (set 1)", broderbund,
    construct_ldrun, m62_ports, ldrun_roms, ORIENT_ROT0};
constexpr GameRecord kidniki{"kidniki", "", "1986", "Kid Niki - Radical Ninja (US)",
    "Irem (Data East USA license)", construct_kidniki, m62_ports, kidniki_roms,
    ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND};
constexpr GameRecord spelunkr{"spelunkr", "", "1985", "Spelunker", broderbund,
    construct_spelunkr, m62_ports, spelunkr_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    kungfum,
    clone_of(kungfum, "kungfud", "Kung-Fu Master (Data East)",
             {.manufacturer = "Irem (Data East license)"}),
    clone_of(kungfum, "spartanx", "Spartan X (Japan)"),
    clone_of(kungfum, "kungfub", "Kung-Fu Master (bootleg set 1)", {.manufacturer = "bootleg"}),
    clone_of(kungfum, "kungfub2", "Kung-Fu Master (bootleg set 2)", {.manufacturer = "bootleg"}),
    {"battroad", "", "1984", "The Battle-Road", irem,
     construct_battroad, m62_ports, battroad_roms, ORIENT_ROT90},
    ldrun,
    clone_of(ldrun, "ldruna", "Lode Runner (set 2)"),
    {"ldrun2", "", "1984", "Lode Runner II - The Bungeling Strikes Back", broderbund,
     construct_ldrun2, m62_ports, ldrun2_roms, ORIENT_ROT0},
    {"ldrun3", "", "1985", "Lode Runner III - Majin No Fukkatsu", broderbund,
     construct_ldrun3, m62_ports, ldrun3_roms, ORIENT_ROT0},
    {"ldrun4", "", "1986", "Lode Runner IV - Teikoku Karano Dasshutsu", broderbund,
     construct_ldrun4, m62_ports, ldrun4_roms, ORIENT_ROT0},
    {"lotlot", "", "1985", "Lot Lot", "Irem (licensed from Tokuma Shoten)",
     construct_lotlot, m62_ports, lotlot_roms, ORIENT_ROT0},
    kidniki,
    clone_of(kidniki, "yanchamr", "Kaiketsu Yanchamaru (Japan)", {.manufacturer = irem}),
    spelunkr,
    clone_of(spelunkr, "spelnkrj", "Spelunker (Japan)"),
    {"spelunk2", "", "1986", "Spelunker II", broderbund,
     construct_spelunk2, m62_ports, spelunk2_roms, ORIENT_ROT0},
    {"youjyudn", "", "1986", "Youjyuden (Japan)", irem,
     construct_youjyudn, m62_ports, youjyudn_roms, ORIENT_ROT270},
};
// clang-format on

}  // namespace

extern const GameTable m62_games{games};

}  // namespace vesk
