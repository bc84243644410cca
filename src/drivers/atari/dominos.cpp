// Dominos: a two-player game on a 6502 board of the Sprint family, with a plain playfield of
// characters and no sprites. Its inputs are read a bit an address through a window of ports. The
// board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// What the board keeps between accesses: the attract latch, already in the bit where
// dominos_sync_r needs it, and the counter behind that read's bit 7.
struct {
    u8 attract = 0;  // 0 or 0x40
    ThreeStepCounter sync;
} board;

void dominos_start_machine() { start_state("dominos", board, board.attract, board.sync.count); }

// The DIP switches two at a time, then the two players' sticks and buttons a bit at a time.
u8 dominos_port_r(u32 offset) {
    // Bit 5 is not tested, so 0x10-0x17 and 0x30-0x37 both come here, and the pairs repeat after
    // four addresses. Offset 0x11 gives switch bits 2-3, the cost, in bits 6-7.
    if ((offset & 0x18) == 0x10) return switch_pair_high(input_port_read(0), offset);
    if (offset >= 0x18 && offset <= 0x1f) return bit_in_7(input_port_read(1), offset - 0x18);
    if (offset >= 0x28 && offset <= 0x2f) return bit_in_7(input_port_read(2), offset - 0x28);
    // The addresses left over read as ones, which in bit 7 is also what an active-low input at
    // rest gives.
    return 0xff;
}

// Reading moves the counter on, so two reads in a row can differ: from a count of 0 the first and
// second leave bit 7 clear and the third sets it. The port's own bit 7 is masked off for that; bit
// 6 is set when either the port or the attract latch has it.
u8 dominos_sync_r(u32) {
    const u8 value = u8((input_port_read(4) & 0x7f) | board.attract);
    return board.sync.step() ? value | 0x80 : value;
}

void dominos_attract_w(u32, u8 data) { board.attract = u8(bit(data, 0) << 6); }

// The address carries the state and the data is ignored: a write to 0x0c40 puts lamp 1 out, one to
// 0x0c41 lights it.
template <int Led>
void lamp_w(u32 offset, u8) {
    board_led_set(Led, bit(offset, 0));
}

inline constexpr auto& dominos_lamp1_w = lamp_w<0>;
inline constexpr auto& dominos_lamp2_w = lamp_w<1>;

// --- Video --------------------------------------------------------------------------------------

void dominos_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0x80, 0x80, 0x80);
    palette_set_color(1, 0, 0, 0);
    palette_set_color(2, 0xff, 0xff, 0xff);
    palette_set_color(3, 0x55, 0x55, 0x55);
    // Two pens a set: set 0 is black on grey, set 1 white on grey.
    constexpr u16 colors[] = {0, 1, 0, 2};
    std::ranges::copy(colors, table.begin());
}

void dominos_video_update(Bitmap* bitmap, const Rectangle*) {
    // Bit 7 of a code picks the colour set, the low six bits the character. Byte 33 holding 0x85
    // puts character 5 in white at x 8, y 8.
    redraw_dirty_characters([](u32 offset) {
        const u8 code = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, bit(code, 7), false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, &Machine->visible_area);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> port_window[] = {
    {0x0800, 0x083f, dominos_port_r, {}},
    {0x0840, 0x087f, in_port_3_r,    {}},
};

// Reads and writes are decoded apart: one read handler spans 0x0c00-0x0fff while the writes there
// go to narrower rows. The top row lets the 6502 fetch its vectors.
constexpr MapRow<u8> dominos_main[] = {
    {0x0000, 0x03ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0400, 0x07ff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0fff, dominos_sync_r,    {}},
    {0x0c00, 0x0c0f, {},                dominos_attract_w},
    {0x0c10, 0x0c1f, {},                HANDLER_NOP},  // the tumble sound
    {0x0c30, 0x0c3f, {},                dominos_lamp2_w},
    {0x0c40, 0x0c4f, {},                dominos_lamp1_w},
    {0x0c80, 0x0cff, {},                HANDLER_NOP},
    {0x3000, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,       {}},
};
// clang-format on

constexpr auto dominos_map = join_maps(dominos_main, mirrored<4>(port_window, 0x100));

constexpr GraphicsDecodeEntry dominos_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_row_characters, 0, 2},
};

void construct_dominos(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 750'000)->memory(dominos_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = dominos_start_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    md.gfx_decode_list = dominos_graphics;
    mdesc_set_palette(md, 4, 4, dominos_init_palette);
    mdesc_set_video(md, video_start_generic, dominos_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr StickBits stick_bits{.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02};

// clang-format off
constexpr auto dominos_ports = join(
    port(dip(0x03, "Points To Win", {{0x03, "6"}, {0x02, "5"}, {0x01, "4", is_default},
                                     {0x00, "3"}}),
         dip(0x0c, "Cost", {{0x0c, "2 players/coin"}, {0x08, "1 coin/player", is_default},
                            {0x04, "2 coins/player"}, {0x00, "2 coins/player"}})),
    port(joystick_4way(2, stick_bits), active_low(0xf0, IPT_UNKNOWN)),
    port(joystick_4way(1, stick_bits), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         self_test_switch(0x40)),
    port(active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x1f, IPT_UNKNOWN), active_high(0x60, IPT_VBLANK),
         active_low(0x80, IPT_UNKNOWN)));

// The second program ROM is loaded again at 0xf800 so that the vectors at the top of memory exist.
// The two character ROMs must lie 0x0200 apart, since split_row_characters takes the right half of
// a row from there.
constexpr auto dominos_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("7352-02.d1", 0x3000, 0x0800),
    rom_load("7438-02.e1", 0x3800, 0x0800), rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0800, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0200, {"7439-01.p4", "7440-01.r4"}));

constexpr GameRecord games[] = {
    {"dominos", "", "1977", "Dominos", "Atari", construct_dominos, dominos_ports, dominos_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable dominos_games{games};

}  // namespace vesk
