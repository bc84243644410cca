// Flyball: a 6502 board with a playfield of 8 x 16 characters, a 16 x 16 pitcher and a ball of
// 2 x 2 dots. Its four analog sticks are read by time: each stick's position is a delay within a
// quarter of the frame, after which the stick "arrives", raises an interrupt and sets its bit in
// the pot-sense register. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Turns stick positions into timed interrupts and draws a tiled playfield with a pitcher and a
// ball on it. Start makes the timers; reset then copies the program into place and arms a quarter
// timer, which rearms itself. Each quarter reads the sticks and arms one timer per distinct
// position. When that fires, sense bits are set for the program to read, less those it has masked.
// Sprite registers are only stored on write and take effect when the frame is drawn.
constexpr int stick_count = 4;

// A stick timer belongs to no particular stick: the mask passed as its argument says which sticks
// it stands for.
struct {
    u8 pot_mask = 0;   // bits 0-3: the sticks that the program has seen this quarter
    u8 pot_sense = 0;  // the sticks that have arrived this quarter
    std::array<u8, 256> zero_page{};
    u8 pitcher_pic = 0;
    u8 pitcher_horz = 0;
    u8 pitcher_vert = 0;
    u8 ball_horz = 0;
    u8 ball_vert = 0;
    Timer* quarter_timer = nullptr;
    std::array<Timer*, stick_count> stick_timers{};
} board;

MappedRam<u8> playfield;
Tilemap* bg_tilemap = nullptr;

// --- The sticks ---------------------------------------------------------------------------------

void flyball_joystick_callback(int sticks) {
    // One unmasked stick in the group is enough: sticks 0x03 with mask 0x01 leave 0x02 and pulse
    // the line. Masked sticks still get their sense bits below.
    if (sticks & ~board.pot_mask) cpu_set_irq_line(0, 0, LINE_PULSE);
    board.pot_sense |= u8(sticks);
}

// Sticks that stand at the same place arrive together, on one timer and one interrupt.
void flyball_quarter_callback(int scanline) {
    std::array<u8, 64> arrivals{};
    for (int stick = 0; stick < stick_count; ++stick) {
        // Ports 1 to 4 become bits 0 to 3. Readings of 32, 32, 10 and 63 put 0x03 in entry 32,
        // 0x04 in entry 10 and 0x08 in entry 63, so three timers are used.
        arrivals[input_port_read(1 + stick) & 0x3f] |= u8(1 << stick);
    }
    size_t timer = 0;
    for (int delay = 0; delay < 64; ++delay) {
        if (arrivals[size_t(delay)] == 0) continue;
        // Four sticks fill at most four entries, so the index stays within stick_timers.
        timer_arm(board.stick_timers[timer++], cpu_time_until_scanline(scanline + delay),
                  arrivals[size_t(delay)]);
    }
    timer_arm(board.quarter_timer, cpu_time_until_scanline((scanline + 64) & 0xff),
              (scanline + 64) & 0xff);
    // Program writes can only add mask bits, so without this clearing a masked stick would never
    // interrupt again.
    board.pot_mask = 0;
    board.pot_sense = 0;
}

u8 flyball_potsense_r(u32) { return board.pot_sense & ~board.pot_mask; }
void flyball_potmask_w(u32, u8 data) { board.pot_mask |= data & 0x0f; }

// --- The rest of the board ----------------------------------------------------------------------

// Page 1 is page 0 again: the board decodes no more than eight address lines there.
u8 flyball_ram_r(u32 offset) { return board.zero_page[offset & 0xff]; }
// The 6502 keeps its stack in page 1, so a push to 0x01ff lands in the same byte as zero-page
// address 0xff.
void flyball_ram_w(u32 offset, u8 data) { board.zero_page[offset & 0xff] = data; }

u8 flyball_scanline_r(u32) { return u8(cpu_current_scanline() & 0x3f); }
// Both ports are active low, so the AND lets either pull a bit down: bit 0 falls for the start
// switch or for the button.
u8 flyball_input_r(u32) { return u8(input_port_read(0) & input_port_read(5)); }

void flyball_pitcher_pic_w(u32, u8 data) { board.pitcher_pic = data & 0x0f; }
void flyball_pitcher_horz_w(u32, u8 data) { board.pitcher_horz = data; }
void flyball_pitcher_vert_w(u32, u8 data) { board.pitcher_vert = data; }
void flyball_ball_horz_w(u32, u8 data) { board.ball_horz = data; }
void flyball_ball_vert_w(u32, u8 data) { board.ball_vert = data; }

void flyball_misc_w(u32 offset, u8 data) {
    if (offset == 0) board_led_set(0, !bit(data, 0));
}

// Must run before the reset function, which stops and arms the timers made here.
void flyball_start_machine() {
    start_state("flyball", board, board.pot_mask, board.pot_sense, board.zero_page,
                board.pitcher_pic, board.pitcher_horz, board.pitcher_vert, board.ball_horz,
                board.ball_vert);
    board.quarter_timer = board_timer("flyball", "quarter", flyball_quarter_callback);
    for (size_t stick = 0; stick < stick_count; ++stick) {
        board.stick_timers[stick] =
            board_timer("flyball", "stick " + std::to_string(stick), flyball_joystick_callback);
    }
}

// The board's low nine ROM address lines are inverted.
void flyball_init_machine() {
    u8* const memory = region_base(REGION_TYPE_CPU1);
    for (u32 i = 0; i < 0x1000; ++i) {
        // Each 512-byte block comes out reversed: 0xf000 gets the byte at 0x101ff, and the reset
        // vector at 0xfffc comes from 0x10e03. The source lies apart from both copies, so another
        // reset gives the same result.
        memory[0x1000 + i] = memory[0xf000 + i] = memory[0x10000 + (i ^ 0x1ff)];
    }
    // A reset can come in mid-quarter; stopping these keeps an old arrival from firing before the
    // new quarter begins.
    for (Timer* const timer : board.stick_timers) timer_set_enabled(timer, false);
    timer_arm(board.quarter_timer, cpu_time_until_scanline(0), 0);
}

// --- Video --------------------------------------------------------------------------------------

void flyball_init_palette(std::span<u8>, std::span<u16>, std::span<const u8>) {
    palette_set_color(0, 0x3f, 0x3f, 0x3f);
    palette_set_color(1, 0xff, 0xff, 0xff);
    palette_set_color(2, 0xff, 0xff, 0xff);
    palette_set_color(3, 0, 0, 0);
}

// The playfield is stored bottom row first, and each row right to left.
u32 flyball_get_memory_offset(u32 col, u32 row, u32 num_cols, u32 num_rows) {
    // In the top row, column 1 is at offset 511, column 31 at 481 and column 0 at 480. Without
    // this line column 0 would give 512, past the end of the playfield.
    if (col == 0) col = num_cols;
    return num_cols * (num_rows - row) - col;
}

void flyball_get_tile_info(u32 offset) {
    const u8 data = playfield[offset];
    const bool flip_x = bit(data, 6);
    const bool flip_y = bit(data, 7);
    // Both flips together also select the upper 64 characters: 0xc5 draws character 69 flipped
    // both ways, 0x45 draws character 5 flipped in x alone.
    const u32 code = (data & 0x3f) + (flip_x && flip_y ? 64 : 0);
    tile_info_set(0, code, 0, tile_flips(flip_x, flip_y));
}

bool flyball_video_start() {
    bg_tilemap = tilemap_new(flyball_get_tile_info, flyball_get_memory_offset, TILEMAP_TYPE_OPAQUE,
                             8, 16, 32, 16);
    return bg_tilemap != nullptr;
}

void flyball_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& visible = Machine->visible_area;
    // The playfield is mapped as plain RAM, so no write handler marks changed tiles and the whole
    // map is redrawn each frame.
    tilemap_dirty_all(bg_tilemap);
    tilemap_render(bitmap, clip, bg_tilemap);
    // Pictures are numbered backwards: register value 3 draws picture 12. Pen 1 is left
    // transparent.
    drawgfx(bitmap, Machine->gfx[1], board.pitcher_pic ^ 0x0f, 0, true, false, board.pitcher_horz,
            board.pitcher_vert - 31, &visible, DRAW_PEN, 1);
    const u32 pen = Machine->pens[1];
    // A ball at horizontal 100 and vertical 60 covers x 99 to 100 and y 43 to 44. Small vertical
    // values give negative rows, which the visible-area test drops.
    for (int y = board.ball_vert - 17; y <= board.ball_vert - 16; ++y) {
        for (int x = board.ball_horz - 1; x <= board.ball_horz; ++x) {
            if (visible.contains(x, y)) bitmap->put_pixel(x, y, pen);
        }
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> flyball_map[] = {
    {0x0000, 0x01ff, flyball_ram_r,      flyball_ram_w},
    {0x0800, 0x0800, HANDLER_NOP,        HANDLER_NOP},
    {0x0801, 0x0801, {},                 flyball_pitcher_pic_w},
    {0x0802, 0x0802, flyball_scanline_r, {}},
    {0x0803, 0x0803, flyball_potsense_r, {}},
    {0x0804, 0x0804, {},                 flyball_ball_vert_w},
    {0x0805, 0x0805, {},                 flyball_ball_horz_w},
    {0x0806, 0x0806, {},                 flyball_pitcher_vert_w},
    {0x0807, 0x0807, {},                 flyball_pitcher_horz_w},
    {0x0900, 0x0900, {},                 flyball_potmask_w},
    {0x0a00, 0x0a07, {},                 flyball_misc_w},
    {0x0b00, 0x0b00, flyball_input_r,    {}},
    {0x0d00, 0x0eff, {},                 {HANDLER_RAM, &playfield}},
    {0x1000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout character_layout = one_bit_layout(8, 16, 128);

constexpr GraphicsLayout pitcher_layout = one_bit_layout(16, 16, 16);

constexpr GraphicsDecodeEntry flyball_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
    {REGION_TYPE_GFX2, 0, &pitcher_layout, 2, 2},
};

void construct_flyball(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 756'000)->memory(flyball_map).vblank_irq(gen_nmi_pulse);
    md.machine_start_fn = flyball_start_machine;
    md.machine_reset_fn = flyball_init_machine;

    mdesc_set_timing(md, 60, 1399);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    md.gfx_decode_list = flyball_graphics;
    mdesc_set_palette(md, 4, 0, flyball_init_palette);
    mdesc_set_video(md, flyball_video_start, flyball_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto stick(int player, u32 axis) {
    // The minimum of 1 means a stick does not arrive on the line that starts its quarter; at rest
    // it arrives 32 lines in.
    return port(analog(0x3f, axis | ipf_player(player),
                       {.rest = 0x20, .min = 1, .max = 63, .sensitivity = 50, .key_delta = 10}));
}

// clang-format off
constexpr auto flyball_ports = join(
    port(active_low(0x01, IPT_START2), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN1),
         service_mode(0x08),
         dip(0x30, "Coinage", {{0x20, "4 Coins/1 Credit"}, {0x10, "2 Coins/1 Credit"},
                               {0x00, "1 Coin/1 Credit", is_default}}),
         dip(0x40, "Innings Per Game", {{0x00, "1"}, {0x40, "2", is_default}}),
         dip(0x80, "Unused", {{0x00, "Off", is_default}, {0x80, "On"}})),
    stick(2, IPT_AD_STICK_Y), stick(2, IPT_AD_STICK_X),
    stick(1, IPT_AD_STICK_Y), stick(1, IPT_AD_STICK_X),
    port(active_low(0x01, IPT_BUTTON1), active_low(0xfe, IPT_UNUSED)));

// The program ROMs load above the 6502's 64 KB address space, and the reset function copies them
// down to where the CPU sees them.
constexpr auto flyball_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x11000),
    rom_series(0x10000, 0x0200, {"6129.d5", "6130.f5", "6131.h5", "6132.j5", "6133.k5",
                                 "6134.m5", "6135.n5", "6136.r5"}),
    rom_region(REGION_TYPE_GFX1, 0x0c00, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0200, {"6142.l2", "6139.j2", "6141.m2", "6140.k2"}),
    rom_region(REGION_TYPE_GFX2, 0x0400, REGIONFLAG_DISPOSE),
    rom_interleaved(0x0000, 0x0200, {"6137.e2", "6138.f2"}));

constexpr GameRecord games[] = {
    {"flyball", "", "1976", "Flyball", "Atari", construct_flyball, flyball_ports, flyball_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable flyball_games{games};

}  // namespace vesk
