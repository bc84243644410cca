// Taito's Return of the Invaders board: three Z80s (main, sub and sound) and a 68705 on the main
// CPU's link. The main and sub CPUs share work RAM and video RAM, and the main CPU can reset the
// other two and halt the sub CPU. The picture is 288 pixels wide: a background of 4-bit tiles,
// 64 sprites of one to four tiles, and a 1-bit text layer with two more columns on each side.
#include "audio/psg/sn76496.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_68705.h"

namespace vesk {
namespace {

// Joins memory maps, register handlers and drawing code into two machines. CPU writes land in the
// mapped RAMs or in the board registers, and the video update turns both into a picture. The main
// CPU's map binds the shared RAMs, and the sub CPU reaches the same bytes through the shared
// handlers. The flip flag is applied separately in each layer, so a change to one layer's
// placement must be matched in the others. The bootleg machine is the base, and the other is built
// on it by adding the 68705. The CPU numbers follow the order in which the construct functions add
// the CPUs.
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu_cpu = 3;

// The text and background RAMs have 0x400 bytes each, one per cell of a 32 x 32 grid, and a cell's
// colour byte has the same index as its tile byte.
MappedRam<u8> retofinv_fg_videoram;
MappedRam<u8> retofinv_fg_colorram;
MappedRam<u8> retofinv_bg_videoram;
MappedRam<u8> retofinv_bg_colorram;
MappedRam<u8>
    retofinv_sharedram;  // the main CPU's work RAM from 0x8800, with the three sprite blocks

// Offsets into the shared RAM, so 0x0700 is address 0x8f00, 0x0f00 is 0x9700 and 0x1700 is 0x9f00.
// A sprite has two bytes at the same place in all three blocks; 64 sprites take 0x80 bytes of
// each, and the last block ends at 0x177f, inside the 0x1800 bytes mapped.
constexpr u32 sprite_block[3] = {0x0700, 0x0f00, 0x1700};

// The main CPU writes the first three and the drawing code reads them. The last one goes from the
// sound CPU to the main CPU.
struct {
    bool retofinv_flipscreen = false;
    u8 retofinv_bg_bank = 0;
    u8 retofinv_fg_bank = 0;
    u8 cpu2_m6000 = 0;
} board;

// The fields are listed by hand, so a register added to the struct needs an entry here too.
void retofinv_machine_start() {
    start_state("retofinv", board, board.retofinv_flipscreen, board.retofinv_bg_bank,
                board.retofinv_fg_bank, board.cpu2_m6000);
}

// The common start runs first; the 68705 is started by its CPU number, which exists only in the
// machine that construct_retofinv builds.
void retofinv_mcu_machine_start() {
    retofinv_machine_start();
    taito_68705_start(mcu_cpu);
}

// --- The board ----------------------------------------------------------------------------------

void reset_cpu1_w(u32, u8 data) {
    // A zero byte does nothing. Any other value pulses the line, so the program need not write
    // again to release the reset.
    if (data) cpu_drive_reset_line(sub_cpu, LINE_PULSE);
}

void reset_cpu2_w(u32, u8 data) {
    if (data) cpu_drive_reset_line(sound_cpu, LINE_PULSE);
}

// The sense is inverted: a zero byte holds the sub CPU and any other value lets it run.
void cpu1_halt_w(u32, u8 data) { cpu_drive_halt_line(sub_cpu, data ? LINE_CLEAR : LINE_ASSERT); }

// One byte with no flag beside it: a read does not clear it, and a second write replaces the first
// whether or not the main CPU has read it.
void cpu2_m6000_w(u32, u8 data) { board.cpu2_m6000 = data; }
u8 cpu0_mf800_r(u32) { return board.cpu2_m6000; }

// The link's flags in bits 4 and 5.
u8 retofinv_mcu_status_r(u32) {
    // Bit 4 is set while the main CPU has nothing waiting for the 68705, and bit 5 while the 68705
    // has a byte for the main CPU. With both links empty the result is 0x10; with a byte waiting
    // in each direction it is 0x20.
    return u8((taito_68705_main_sent() ? 0 : 0x10) | (taito_68705_mcu_sent() ? 0x20 : 0));
}

void retofinv_flip_screen_w(u32, u8 data) { board.retofinv_flipscreen = bit(data, 0); }
// One bit selects one of two sets of 256 tiles. The mask keeps the highest code at 1 * 256 + 255 =
// 511, the last of the 512 tiles decoded; the text bank below works the same way.
void retofinv_bg_bank_w(u32, u8 data) { board.retofinv_bg_bank = data & 1; }
void retofinv_fg_bank_w(u32, u8 data) { board.retofinv_fg_bank = data & 1; }

constexpr SoundCommand retofinv_sound_command{.cpu = sound_cpu};
inline constexpr auto& retofinv_sound_command_w = command_w<retofinv_sound_command>;

// --- Video --------------------------------------------------------------------------------------

// Bits 4 to 7 of a lookup PROM's byte reach the colour table in the other order.
constexpr u16 lookup_color(u8 byte) {
    // Bit 4 moves to 7, 5 to 6, 6 to 5 and 7 to 4, while the low four bits stay. For example, 0x1a
    // becomes 0x8a.
    return u16((byte & 0x0f) | (byte & 0x10) << 3 | (byte & 0x20) << 1 | (byte & 0x40) >> 1 |
               (byte & 0x80) >> 3);
}

// The PROM image holds three 256-byte colour tables, then 1024 lookup bytes for the sprites and
// 1024 for the background, 0xb00 bytes in all. The colour table is laid out as text, background,
// sprites, and its offsets must agree with those in retofinv_graphics.
void retofinv_init_palette(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i)
        palette_set_color(i, color_from_nibbles(prom[512 + i], prom[256 + i], prom[i]));
    // Text has two pens per colour: the even entry is palette colour 0 and the odd one is the text
    // colour's own number. Entry 11, which is pen 1 of colour 5, gets 5.
    for (u32 j = 0; j < 512; ++j) colortable[j] = (j & 1) ? u16(j / 2) : 0;
    for (u32 k = 0; k < 1024; ++k) {
        colortable[512 + k] = lookup_color(prom[1792 + k]);
        colortable[1536 + k] = lookup_color(prom[768 + k]);
    }
}

void retofinv_draw_background(Bitmap* bitmap) {
    // The background tiles cover only x 16 to 271, so the fill is what clears the 16 pixels at
    // either side.
    bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
    for (u32 r = 0; r < 32; ++r) {
        for (u32 c = 0; c < 32; ++c) {
            const u32 index = 32 * r + c;
            // Without flip, cell 0 is at the bottom right, at x 264 and y 248; with flip it is at
            // x 16 and y 0. The 16 added leaves room for the two text columns at the left.
            const int x = 8 * int(board.retofinv_flipscreen ? c : 31 - c) + 16;
            const int y = 8 * int(board.retofinv_flipscreen ? r : 31 - r);
            drawgfx(bitmap, Machine->gfx[1],
                    u32(board.retofinv_bg_bank) << 8 | retofinv_bg_videoram[index],
                    retofinv_bg_colorram[index] & 0x3f, board.retofinv_flipscreen,
                    board.retofinv_flipscreen, x, y, &Machine->visible_area, DRAW_OPAQUE);
        }
    }
}

void retofinv_draw_sprites(Bitmap* bitmap) {
    const MappedRam<u8>& ram = retofinv_sharedram;
    const int f = board.retofinv_flipscreen ? 1 : 0;
    const auto draw = [&](u32 code, u32 color, int x, int y) {
        drawgfx(bitmap, Machine->gfx[2], code, color, board.retofinv_flipscreen,
                board.retofinv_flipscreen, x, y, &Machine->visible_area, DRAW_PEN, 0);
    };
    // Sprites are drawn in rising order, so a later sprite covers an earlier one where they
    // overlap.
    for (u32 n = 0; n < 64; ++n) {
        const u8* const ram1 = &ram[sprite_block[0] + 2 * n];
        const u8* const ram2 = &ram[sprite_block[1] + 2 * n];
        const u8* const ram3 = &ram[sprite_block[2] + 2 * n];
        // The position byte counts in steps of two pixels from the right, and bit 7 of the second
        // block supplies the odd pixel. A byte of 100 gives x 110 with the bit set and 111 with it
        // clear.
        int x = 310 + (1 - int(bit(ram2[1], 7))) - 2 * ram3[1];
        // Again a doubled byte plus a low bit: 0x40 gives y 128, or 129 with bit 7 set.
        const int y = ((ram3[0] << 1) & 0x1ff) | int(bit(ram2[0], 7));
        u32 code = ram1[0];
        const u32 color = ram1[1] & 0x3f;
        const bool tall = bit(ram2[0], 2);
        const bool wide = bit(ram2[0], 3);
        if (!tall && !wide) {
            // Only a single-tile sprite has this code replaced; in larger sprites 0x98 is drawn as
            // it is.
            if (code == 0x98) code = 0x97;
            draw(code, color, x, y);
        }
        // The column at x. Without flip, code goes at the bottom and code + 2 on top; with flip
        // they change places. A flipped sprite of four tiles first moves 16 pixels left, so that
        // it covers the same area, x - 16 to x + 15, as an unflipped one.
        if (tall) {
            if (wide && board.retofinv_flipscreen) x -= 16;
            draw(code + 2 * f, color, x, y + 16);
            draw(code + 2 * (1 - f), color, x, y);
        }
        // The second column goes to the left without flip and to the right with it. A four-tile
        // sprite with code 0x20 at (100, 50), unflipped, has 0x20 at (100, 66), 0x22 at (100, 50),
        // 0x21 at (84, 66) and 0x23 at (84, 50).
        if (wide) {
            x += 16 - 32 * (1 - f);
            draw(code - 2 * (1 - f) + 3, color, x, y + 16);
            draw(code + 2 * (1 - f) + 1, color, x, y);
        }
    }
}

void retofinv_draw_foreground(Bitmap* bitmap) {
    const auto draw = [&](u32 tile, int x, int row, DrawMode mode) {
        const int y = 8 * (board.retofinv_flipscreen ? row : 31 - row);
        drawgfx(bitmap, Machine->gfx[0],
                u32(board.retofinv_fg_bank) * 256 + retofinv_fg_videoram[tile],
                retofinv_fg_colorram[tile], board.retofinv_flipscreen, board.retofinv_flipscreen, x,
                y, &Machine->visible_area, mode, 0);
    };
    // The last two rows of video RAM are shown as upright columns at the right edge, x 280 and
    // 272, or at x 0 and 8 when flipped. No background tiles lie there, so they are opaque, and
    // they cover sprites that reach into the edge.
    for (int i = 0; i < 32; ++i) {
        for (int k = 30; k <= 31; ++k)
            draw(u32(960 + i + 32 * (k - 30)),
                 board.retofinv_flipscreen ? 8 * k - 240 : 8 * (65 - k), i, DRAW_OPAQUE);
    }
    // Rows 2 to 29 are the text over the playfield, where pen 0 lets the picture show through.
    // They fill y 16 to 239, exactly the visible height.
    for (int i = 29; i >= 2; --i) {
        for (int j = 31; j >= 0; --j)
            draw(u32(32 * i + j), board.retofinv_flipscreen ? 8 * j + 16 : 8 * (33 - j), i,
                 DRAW_PEN);
    }
    // The first two rows of video RAM are the columns at the opposite edge. Without flip, cell 5
    // lands at x 8 and y 208.
    for (int i = 0; i < 32; ++i) {
        for (int n = 1; n >= 0; --n)
            draw(u32(i + 32 - 32 * (1 - n)), board.retofinv_flipscreen ? 8 * n + 272 : 8 * (1 - n),
                 i, DRAW_OPAQUE);
    }
}

// The order sets the priority: the opaque background would hide anything drawn before it, and the
// text must come last to cover the sprites.
void retofinv_vh_update(Bitmap* bitmap, const Rectangle*) {
    retofinv_draw_background(bitmap);
    retofinv_draw_sprites(bitmap);
    retofinv_draw_foreground(bitmap);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> retofinv_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,           HANDLER_ROM},
    {0x7b00, 0x7b00, HANDLER_NOP,           {}},
    {0x8000, 0x83ff, HANDLER_RAM,           {HANDLER_RAM, &retofinv_fg_videoram}},
    {0x8400, 0x87ff, HANDLER_RAM,           {HANDLER_RAM, &retofinv_fg_colorram}},
    {0x8800, 0x9fff, HANDLER_RAM,           {HANDLER_RAM, &retofinv_sharedram}},
    {0xa000, 0xa3ff, HANDLER_RAM,           {HANDLER_RAM, &retofinv_bg_videoram}},
    {0xa400, 0xa7ff, HANDLER_RAM,           {HANDLER_RAM, &retofinv_bg_colorram}},
    {0xb800, 0xb800, {},                    retofinv_flip_screen_w},
    {0xb801, 0xb801, {},                    retofinv_bg_bank_w},
    {0xb802, 0xb802, {},                    retofinv_fg_bank_w},
    {0xc000, 0xc000, in_port_1_r,           {}},
    {0xc001, 0xc001, in_port_2_r,           {}},
    {0xc002, 0xc002, HANDLER_NOP,           {}},
    {0xc003, 0xc003, retofinv_mcu_status_r, {}},
    {0xc004, 0xc004, in_port_0_r,           {}},
    {0xc005, 0xc005, in_port_3_r,           {}},
    {0xc006, 0xc006, in_port_5_r,           {}},
    {0xc007, 0xc007, in_port_4_r,           {}},
    {0xc800, 0xc800, HANDLER_NOP,           HANDLER_NOP},
    {0xc801, 0xc801, {},                    reset_cpu2_w},
    {0xc802, 0xc802, {},                    reset_cpu1_w},
    {0xc803, 0xc804, {},                    HANDLER_NOP},
    {0xc805, 0xc805, {},                    cpu1_halt_w},
    {0xd000, 0xd000, {},                    HANDLER_NOP},
    {0xd800, 0xd800, {},                    retofinv_sound_command_w},
    {0xe000, 0xe000, buggychl_mcu_r,        {}},
    {0xe800, 0xe800, {},                    buggychl_mcu_w},
    {0xf800, 0xf800, cpu0_mf800_r,          {}},
};

// The bootlegs have no 68705.
constexpr auto retofin1_map = amend_map(retofinv_map, {
    {0xc003, 0xc003, HANDLER_NOP, {}},
    {0xe000, 0xe000, HANDLER_NOP, {}},
    {0xe800, 0xe800, {},          HANDLER_NOP},
});

// The RAM addresses match the main CPU's. There are no rows for the flip, bank or sound command
// registers, so only the main CPU can set those.
constexpr MapRow<u8> retofinv_sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0x83ff, shared_ram_r<retofinv_fg_videoram>,     shared_ram_w<retofinv_fg_videoram>},
    {0x8400, 0x87ff, shared_ram_r<retofinv_fg_colorram>,     shared_ram_w<retofinv_fg_colorram>},
    {0x8800, 0x9fff, shared_ram_r<retofinv_sharedram>,      shared_ram_w<retofinv_sharedram>},
    {0xa000, 0xa3ff, shared_ram_r<retofinv_bg_videoram>,     shared_ram_w<retofinv_bg_videoram>},
    {0xa400, 0xa7ff, shared_ram_r<retofinv_bg_colorram>,     shared_ram_w<retofinv_bg_colorram>},
    {0xc804, 0xc804, {},                            HANDLER_NOP},
};

constexpr MapRow<u8> retofinv_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,    HANDLER_ROM},
    {0x2000, 0x27ff, HANDLER_RAM,    HANDLER_RAM},
    {0x4000, 0x4000, sound_latch_r,  {}},
    {0x6000, 0x6000, {},             cpu2_m6000_w},
    {0x8000, 0x8000, {},             SN76496_command_0_w},
    {0xa000, 0xa000, {},             SN76496_command_1_w},
    {0xe000, 0xe000, HANDLER_NOP,    {}},
};
// clang-format on

// The rows of each character are stored from the bottom up.
constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 512,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(56, 8, -8),
                                     .element_increment = 64};

// The planes are paired in nibbles, two in each half of the region, 0x2000 bytes apart. The left
// four pixels of a row come from the tile's second eight bytes, each nibble is read backwards, and
// rows run from the bottom up.
constexpr GraphicsLayout background_layout{.width = 8,
                                           .height = 8,
                                           .total = 512,
                                           .planes = 4,
                                           .plane_offset = {0, 0x10004, 0x10000, 4},
                                           .x_offset = steps(67, 4, -1) + steps(3, 4, -1),
                                           .y_offset = steps(56, 8, -8),
                                           .element_increment = 128};

// As in the background, but with halves 0x4000 bytes apart and four groups of four pixels to a
// row. The upper eight rows come from the second 32 bytes of each sprite.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 4,
    .plane_offset = {0, 0x20004, 0x20000, 4},
    .x_offset = steps(195, 4, -1) + steps(131, 4, -1) + steps(67, 4, -1) + steps(3, 4, -1),
    .y_offset = steps(312, 8, -8) + steps(56, 8, -8),
    .element_increment = 512};

// The position in this list is the gfx index used when drawing: 0 for text, 1 for background, 2
// for sprites. The colours take 256 * 2, 64 * 16 and 64 * 16 entries, which make up the 2560 of
// the colour table.
constexpr GraphicsDecodeEntry retofinv_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &background_layout, 512, 64},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 1536, 64},
};

constexpr SN76496Interface retofinv_sn76496{
    .num = 2, .baseclock = {3'072'000, 3'072'000}, .mixing_level = {80, 80}};

void construct_retofin1(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(retofin1_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 3'072'000)
        ->memory(retofinv_sub_map)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)
        ->memory(retofinv_sound_map)
        .vblank_irq(gen_nmi_pulse, 2);
    md.machine_start_fn = retofinv_machine_start;
    // The CPUs pass data through shared RAM and polled flags, so they have to take turns many
    // times within a frame.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    // The visible area cuts two tile rows from the top and two from the bottom, leaving 224 lines.
    mdesc_set_screen(md, 288, 256, {0, 287, 16, 239});
    md.gfx_decode_list = retofinv_graphics;
    mdesc_set_palette(md, 256, 2560, retofinv_init_palette);
    mdesc_set_video(md, nullptr, retofinv_vh_update);

    mdesc_add_sound(md, "sn76496", retofinv_sn76496);
}

// The base must be built first: its main CPU is looked up here to get the map with the 68705 link,
// the new CPU must come fourth to match mcu_cpu, and the start function replaces the one set by
// the base.
void construct_retofinv(MachineDescription& md) {
    construct_retofin1(md);
    mdesc_find_cpu(md, "main")->memory(retofinv_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 4'000'000)->memory(taito_68705_map);
    md.machine_start_fn = retofinv_mcu_machine_start;
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    // With the stick and button bits, 0xec completes the byte, so no bit of the port is left
    // undefined.
    return port(joystick_4way(number, {.left = 0x01, .right = 0x02}), buttons(number, {0x10}),
                active_low(0xec, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto retofinv_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_TILT),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2),
         active_low(0xc0, IPT_UNUSED)),
    player(1), player(2), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()));

// The 68705 rows are a template parameter because the two lists differ in type: one brings a
// region for the fourth CPU and the other an empty row set.
template <typename Mcu>
constexpr auto board_roms(const Mcu& mcu) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x6000),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x2000),
                rom_region(REGION_TYPE_CPU3, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x2000), mcu,
                unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_PROMS, 0xb00));
}

constexpr auto retofinv_roms = board_roms(unnamed_image(REGION_TYPE_CPU4, 0x800));
constexpr auto retofin1_roms = board_roms(RomRows<0>{});

constexpr GameRecord retofinv{"retofinv",
                              "",
                              "198?",
                              "Return of the Invaders",
                              "Taito Corporation",
                              construct_retofinv,
                              retofinv_ports,
                              retofinv_roms,
                              ORIENT_ROT270};

// The two bootlegs share a constructor and a ROM list and differ only in name and title.
constexpr GameRecord games[] = {
    retofinv,
    clone_of(
        retofinv, "retofin1", "Return of the Invaders (bootleg set 1)",
        {.manufacturer = "bootleg", .construct_fn = construct_retofin1, .rom_list = retofin1_roms}),
    clone_of(
        retofinv, "retofin2", "Return of the Invaders (bootleg set 2)",
        {.manufacturer = "bootleg", .construct_fn = construct_retofin1, .rom_list = retofin1_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage unless it is declared extern, which this
// table needs to be reachable from other units.
extern const GameTable retofinv_games{games};

}  // namespace vesk
