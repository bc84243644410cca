// Taito's Arkanoid board: a Z80, an AY-3-8910, a background of 32 x 32 characters with two banks of
// graphics and of colours, 16 sprites of 8 x 16, and on the original sets a 68705 that reads the
// paddle and trades bytes with the Z80 through a latch each way. The Z80 waits for the 68705 to
// take each byte it sends.
#include "audio/psg/ay8910.h"
#include "cpu/m6805/m6805.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs the byte link between the Z80 and the 68705 and draws the characters and sprites. A byte
// from the Z80 stays in fromz80 while the Z80 sleeps on this trigger; a fall on the 68705's port C
// moves it to port A and wakes the Z80. An answer goes back by another fall of port C into toz80,
// and the Z80's read frees that latch. Both processors see the two flags as status bits. The
// bootleg machine shares everything but the link, and reads the paddle at the address the others
// use for the latch.
constexpr int mcu_trigger = 700;  // the Z80 waits on it after sending a byte

struct {
    bool gfxbank = false;
    bool palettebank = false;
    bool paddle_select = false;
    u8 fromz80 = 0;
    u8 toz80 = 0;
    bool z80write = false;     // a byte from the Z80 waits for the 68705
    bool m68705write = false;  // a byte from the 68705 waits for the Z80
    u8 port_a_out = 0;
    // Changes only when port C's bit 2 falls, so the 68705 keeps reading the old byte until it
    // asks for the new one.
    u8 port_a_in = 0;
    u8 port_c_out = 0;
    // A 1 in a direction register means the 68705 drives that line; a 0 means it reads the line
    // from outside.
    u8 ddr_a = 0;
    u8 ddr_c = 0;
} board;

void arkanoid_machine_start() {
    // Each field of board is listed here, so a field added to the struct must be added to this
    // call too.
    start_state("arkanoid", board, board.gfxbank, board.palettebank, board.paddle_select,
                board.fromz80, board.toz80, board.z80write, board.m68705write, board.port_a_out,
                board.port_a_in, board.port_c_out, board.ddr_a, board.ddr_c);
}

// Empties the link only: the 68705's port latches and directions, and what 0xd008 set, keep their
// values.
void arkanoid_machine_reset() {
    board.z80write = false;
    board.m68705write = false;
    board.fromz80 = 0;
    board.toz80 = 0;
}

void arkanoid_d008_w(u32, u8 data) {
    screen_flip_x_set(bit(data, 0));
    screen_flip_y_set(bit(data, 1));
    board.paddle_select = bit(data, 2);
    // The lockout is on while bit 3 is clear: a write of 0x24 locks the coins, picks the second
    // paddle and the upper graphics bank.
    coin_lockout_set_all(!bit(data, 3));
    // Both banks go into each character held in generic_bitmap, so a change makes that whole
    // picture stale; hence the call in place of a plain assignment.
    vh_set_attribute(&board.gfxbank, bit(data, 5));
    vh_set_attribute(&board.palettebank, bit(data, 6));
}

u8 arkanoid_input_2_r(u32) { return u8(input_port_read(board.paddle_select ? 3 : 2)); }

// --- The 68705 link -----------------------------------------------------------------------------

u8 arkanoid_68705_input_0_r(u32) {
    // The port's top two bits give way to the link's, both 1 when idle. With no switch pressed an
    // idle link reads 0xcf, and 0x4f once a byte from the 68705 waits.
    return u8((input_port_read(0) & 0x3f) | (board.z80write ? 0 : 0x40) |
              (board.m68705write ? 0 : 0x80));
}

void arkanoid_Z80_mcu_w(u32, u8 data) {
    board.fromz80 = data;
    board.z80write = true;
    // The flag and byte are set before the Z80 stops, so the 68705 finds them when it runs. Only
    // arkanoid_68705_portC_w fires this trigger.
    cpu_spinuntil_trigger(mcu_trigger);
}

u8 arkanoid_Z80_mcu_r(u32) {
    // The read itself frees the latch for the 68705; the byte stays, so a second read gives the
    // same value.
    board.m68705write = false;
    return board.toz80;
}

u8 arkanoid_68705_portA_r(u32) {
    // Driven bits come from the output latch, the rest from the byte taken in: with ddr_a 0xf0,
    // out 0xa5 and in 0x3c the result is 0xac.
    return u8((board.port_a_out & board.ddr_a) | (board.port_a_in & ~board.ddr_a));
}

void arkanoid_68705_portA_w(u32, u8 data) { board.port_a_out = data; }
void arkanoid_68705_ddrA_w(u32, u8 data) { board.ddr_a = data; }
void arkanoid_68705_ddrC_w(u32, u8 data) { board.ddr_c = data; }

u8 arkanoid_68705_portC_r(u32) {
    // Bit 0 is 1 while a byte from the Z80 waits, bit 1 is 1 once the Z80 has taken the last
    // answer. An idle link therefore gives 2.
    const u8 status = u8((board.z80write ? 1 : 0) | (board.m68705write ? 0 : 2));
    return u8((board.port_c_out & board.ddr_c) | (status & ~board.ddr_c));
}

// Each line acts as it falls, and only while the 68705 drives it.
void arkanoid_68705_portC_w(u32, u8 data) {
    // A bit counts if it is driven, was 1 and is now 0. With ddr_c and the old value both 0x0c,
    // writing 0x08 gives 0x04, so only the incoming byte is taken. Writing the same value again
    // does nothing.
    const u8 falling = board.ddr_c & board.port_c_out & ~data;
    board.port_c_out = data;
    if (bit(falling, 2)) {
        cpu_fire_trigger(mcu_trigger);
        board.z80write = false;
        board.port_a_in = board.fromz80;
    }
    if (bit(falling, 3)) {
        board.m68705write = true;
        // Port A must hold the answer before this line falls, since it is copied at this moment
        // and later writes to port A don't reach the Z80.
        board.toz80 = board.port_a_out;
    }
}

// --- Video --------------------------------------------------------------------------------------

void arkanoid_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    const bool flip_x = screen_flipped_x != 0;
    const bool flip_y = screen_flipped_y != 0;
    const u32 gfxbank = board.gfxbank ? 1 : 0;
    const u32 palettebank = board.palettebank ? 1 : 0;
    redraw_dirty_characters([&](u32 offset) {
        // A cell is two bytes and either one can bring it here: offset 0x43 becomes entry 0x42,
        // which is column 1 of row 1. Both flags are cleared as the one drawing serves both.
        const u32 entry = offset & ~1u;
        videoram_dirty[entry] = 0;
        videoram_dirty[entry + 1] = 0;
        const u8 e0 = videoram[entry];
        const u8 e1 = videoram[entry + 1];
        const int column = int(entry / 2 % 32);
        const int row = int(entry / 2 / 32);
        // The code has 11 bits and the bank adds 2048; the colour has 5 bits and the bank adds 32.
        // Bytes 0x2b and 0x10 with both banks set give character 0xb10 in colour 37.
        drawgfx(generic_bitmap, Machine->gfx[0], ((e0 & 7u) << 8) | e1 | gfxbank << 11,
                palettebank << 5 | e0 >> 3, flip_x, flip_y, (flip_x ? 31 - column : column) * 8,
                (flip_y ? 31 - row : row) * 8, nullptr, DRAW_OPAQUE);
    });
    // The cells were already placed and turned for the flipped screen, so the copy itself must not
    // flip.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &visible, DRAW_OPAQUE);

    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto s) {
        // A sprite is two characters, 2 * code and 2 * code + 1, so the bank adds 1024 here where
        // it adds 2048 for the background.
        const u32 code = ((s[2] & 3u) << 8) | s[3] | gfxbank << 10;
        const u32 color = palettebank << 5 | s[2] >> 3;
        const int x = flip_x ? 248 - s[0] : s[0];
        // The y byte counts up from the bottom: 0x20 puts the lower half at 216 and the upper at
        // 208. On a flipped screen y is 32 and the first half goes below, at 40.
        const int y = flip_y ? s[1] : 248 - s[1];
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        for (const int at : {x, flip_x ? x + 256 : x - 256}) {
            // At x 252 the first pass covers columns 252 to 255 and the second, at -4, columns 0
            // to 3. Pen 0 is left transparent.
            drawgfx(bitmap, Machine->gfx[0], 2 * code, color, flip_x, flip_y, at,
                    flip_y ? y + 8 : y - 8, &visible, DRAW_PEN, 0);
            drawgfx(bitmap, Machine->gfx[0], 2 * code + 1, color, flip_x, flip_y, at, y, &visible,
                    DRAW_PEN, 0);
        }
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> board_rows[] = {
    {0x0000, 0xbfff, HANDLER_ROM,     HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,     HANDLER_RAM},
    {0xd000, 0xd000, {},              AY8910_select_0_w},
    {0xd001, 0xd001, AY8910_data_0_r, AY8910_data_0_w},
    {0xd008, 0xd008, {},              arkanoid_d008_w},
    {0xd010, 0xd010, in_port_1_r,     watchdog_kick_w},
    {0xe000, 0xe7ff, HANDLER_RAM,     {generic_videoram_w, &videoram, &videoram_size}},
    {0xe800, 0xe83f, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe840, 0xefff, HANDLER_RAM,     HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_NOP,     {}},
};

constexpr MapRow<u8> mcu_link_rows[] = {
    {0xd00c, 0xd00c, arkanoid_68705_input_0_r, {}},
    {0xd018, 0xd018, arkanoid_Z80_mcu_r,       arkanoid_Z80_mcu_w},
};

// Port 0's two unused bits read 1, which is what the link's status shows when idle. The paddle
// comes straight from its port, and bytes sent to 0xd018 are dropped.
constexpr MapRow<u8> bootleg_rows[] = {
    {0xd00c, 0xd00c, in_port_0_r,        {}},
    {0xd018, 0xd018, arkanoid_input_2_r, HANDLER_NOP},
};

constexpr auto arkanoid_map = join_maps(mcu_link_rows, board_rows);
constexpr auto bootleg_map = join_maps(bootleg_rows, board_rows);

// The 68705's own ports sit at the bottom of its memory: A at 0, B at 1 with the paddle, C at 2,
// and the directions of A and C at 4 and 6.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x0000, arkanoid_68705_portA_r, arkanoid_68705_portA_w},
    {0x0001, 0x0001, arkanoid_input_2_r,     {}},
    {0x0002, 0x0002, arkanoid_68705_portC_r, arkanoid_68705_portC_w},
    {0x0004, 0x0004, {},                     arkanoid_68705_ddrA_w},
    {0x0006, 0x0006, {},                     arkanoid_68705_ddrC_w},
    {0x0010, 0x007f, HANDLER_RAM,            HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

// Three planes of 8 x 8, the pen's top bit in the last third of the region.
constexpr GraphicsLayout char_layout = planar_layout(8, 3, TopPlane::last);

// Characters and sprites share this one set; 64 colours of 8 pens use up the 512 palette entries.
constexpr GraphicsDecodeEntry arkanoid_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 64},
};

constexpr AY8910Interface arkanoid_ay8910{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {33}, .portBread = {in_port_4_r}};

template <const auto& Map>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(Map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = arkanoid_machine_start;
    mdesc_set_timing(md, 60, 2500);
    // The two processors swap often because each waits on the other's flags: at 60 frames this is
    // 6000 turns a second, about 1000 Z80 cycles each.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = arkanoid_graphics;
    mdesc_set_palette(md, 512, 0, palette_init_rgb_proms);
    mdesc_set_video(md, video_start_generic, arkanoid_video_update);
    mdesc_add_sound(md, "", arkanoid_ay8910);
}

void construct_arkanoid(MachineDescription& md) {
    construct_board<arkanoid_map>(md);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 500'000)->memory(mcu_map);
    // The reset belongs to the link, so it is set only for the machine that has a 68705.
    md.machine_reset_fn = arkanoid_machine_reset;
}

constexpr auto construct_bootleg = construct_board<bootleg_map>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr AnalogRange paddle{.sensitivity = 30, .key_delta = 15};

// What the switches do is known by name only: the bits are not.
constexpr auto arkanoid_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_high(0x10, IPT_COIN1), active_high(0x20, IPT_COIN2),
         active_low(0xc0, IPT_UNUSED)),
    port(buttons(1, {0x01}), buttons(2, {0x04}), active_low(0xfa, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL | ipf_player(1), paddle)),
    port(analog(0xff, IPT_DIAL | ipf_player(2), paddle)), port(unknown_switches<0xff>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto bootleg_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<2>(REGION_TYPE_CPU1, 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x18000, REGIONFLAG_DISPOSE),
         unnamed_series<3>(REGION_TYPE_GFX1, 0, 0x8000), rom_region(REGION_TYPE_PROMS, 0x600),
         unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x200));

constexpr auto arkanoid_roms = join(bootleg_roms, unnamed_image(REGION_TYPE_CPU2, 0x800));

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord arkanoid{
    "arkanoid",    "",          "1986", "Arkanoid", taito, construct_arkanoid, arkanoid_ports,
    arkanoid_roms, ORIENT_ROT90};

// Replaces the machine and the ROM list together: the bootleg machine has no 68705, so its list
// has no REGION_TYPE_CPU2. The inputs stay the parent's.
constexpr CloneChanges bootleg{
    .manufacturer = "bootleg", .construct_fn = construct_bootleg, .rom_list = bootleg_roms};

constexpr GameRecord games[] = {
    arkanoid,
    clone_of(arkanoid, "arknoidu", "Arkanoid (set 2)"),
    clone_of(arkanoid, "arknoidj", "Arkanoid (set 3)"),
    clone_of(arkanoid, "arkatour", "Arkanoid (Tournament)"),
    clone_of(arkanoid, "arkbl2", "Arkanoid (bootleg with MCU)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT90 | GAMEFLAG_NOT_WORKING}),
    clone_of(arkanoid, "arkbl3", "Arkanoid (bootleg, set 1)", bootleg),
    clone_of(arkanoid, "arkatayt", "Arkanoid (bootleg, set 2)", bootleg),
    clone_of(arkanoid, "arkblock", "Arkanoid (bootleg, set 3)", bootleg),
    clone_of(arkanoid, "arkbloc2", "Arkanoid (bootleg, set 4)", bootleg),
    clone_of(arkanoid, "arkangc", "Arkanoid (bootleg, set 5)", bootleg),
};

}  // namespace

// Without extern a const object at namespace scope would be private to its own source file.
extern const GameTable arkanoid_games{games};

}  // namespace vesk
