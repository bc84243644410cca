// Subs: a two-player 6502 board with two monitors, drawn side by side in one bitmap 512 pixels
// wide. Each video RAM byte says on which monitor its character shows; the bottom corners hold the
// sonar windows, and the dials steer through a step counter. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates the controls, lamps and picture of a two-player board through handlers that the memory
// map ties to CPU addresses. Reads turn single port bits into answers in bit 7, and a read of a
// steering address also steps that player's wheel and updates its latched direction. Characters
// are drawn into a bitmap that is kept between frames; each frame copies it out and then puts the
// sprites on top. Monitor polarity lives both in board and in the palette, so the two have to
// change together.
struct Player {
    SteeringWheel wheel;
    // Bit 7 tells that a pulse has come, bit 6 that it went forward. The value holds until another
    // pulse or a reset replaces it.
    u8 direction = 0;  // 0, 0x80 back or 0xc0 forward
};

struct {
    std::array<Player, 2> players{};
    std::array<bool, 2> inverted{};  // each monitor's picture, black on white
} board;

// The fields are listed by hand, so a new field in board has to be added here too if it is to be
// part of the state.
void subs_start_machine() {
    start_state("subs", board, board.players[0].wheel.last, board.players[1].wheel.last,
                board.players[0].wheel.owed, board.players[1].wheel.owed,
                board.players[0].direction, board.players[1].direction, board.inverted);
}

// A reset drops the owed counts and both directions. The last dial readings and the inversion
// flags keep their values.
void subs_init_machine() {
    for (Player& player : board.players) {
        player.wheel.owed = 0;
        player.direction = 0;
    }
}

// The lowest 256 bytes of the program come from two ROMs of four bits.
void init_subs() {
    u8* const memory = region_base(REGION_TYPE_CPU1);
    // The ROM at 0x8000 gives the high four bits and the one at 0x9000 the low four: 0x0a and 0x05
    // become 0xa5. The result lands at 0x2000, just below the ROMs that are loaded from 0x2800.
    for (u32 i = 0; i < 0x100; ++i) {
        memory[0x2000 + i] = u8((memory[0x8000 + i] << 4) + memory[0x9000 + i]);
    }
}

void subs_interrupt() {
    // The NMI is pulsed only while the self-test switch's bit in port 2 reads 1.
    if (bit(input_port_read(2), 6)) generate_interrupt(NMI_LINE, LINE_PULSE);
}

// --- Inputs and outputs -------------------------------------------------------------------------

u8 steer(size_t n, bool forward_bit) {
    // Dial n is read from port 3 + n, so the order of the port list matters here.
    Player& player = board.players[n];
    const int pulse = player.wheel.step(input_port_read(3 + int(n)));
    // A zero pulse changes nothing, so the program still sees the last direction when the wheel
    // rests.
    if (pulse > 0) player.direction = 0xc0;
    if (pulse < 0) player.direction = 0x80;
    // One latch answers two addresses. After a forward pulse both give 0x80; after a backward
    // pulse the forward bit gives 0 and the other 0x80.
    return forward_bit ? bit_in_7(player.direction, 6) : player.direction & 0x80;
}

// Offsets 0 to 3 are plain bits of port 1. From 4 on, pairs belong to one player: 4 and 5 to
// player 1, 6 and 7 to player 2, with the forward bit at the even offset.
u8 subs_control_r(u32 offset) {
    const u32 n = offset & 7;
    if (n < 4) return bit_in_7(input_port_read(1), n);
    return steer((n - 4) / 2, (n & 1) == 0);
}

// Any write clears both players at once, whatever the data. Both bits then read 0 until the next
// pulse.
void subs_steer_reset_w(u32, u8) {
    for (Player& player : board.players) player.direction = 0;
}

// The chosen bit is moved to bit 7, where a 6502 load puts it straight into the sign flag.
u8 subs_coin_r(u32 offset) { return bit_in_7(input_port_read(2), offset & 7); }
// The pairs are asked for in reverse: offset 0 takes pair 3 and offset 3 takes pair 0.
u8 subs_options_r(u32 offset) { return switch_pair_low(input_port_read(0), 3 - (offset & 3)); }

template <int Led>
void lamp_w(u32 offset, u8) {
    // The address carries the state and the data is ignored: even turns the lamp on, odd turns it
    // off.
    board_led_set(Led, !bit(offset, 0));
}

// The even address inverts the monitor's picture, the odd one sets it right again.
template <int Monitor>
void invert_w(u32 offset, u8) {
    const bool inverted = !bit(offset, 0);
    vh_set_attribute(&board.inverted[Monitor], inverted);
    const u8 black = inverted ? 0xff : 0;
    // Each instance owns two pens, 0 and 1 or 2 and 3. Inverted, the lower one becomes 0xff and
    // the upper one 0; otherwise the reverse.
    palette_set_color(2 * Monitor, black, black, black);
    palette_set_color(2 * Monitor + 1, u8(~black), u8(~black), u8(~black));
}

inline constexpr auto& subs_lamp1_w = lamp_w<0>;
inline constexpr auto& subs_lamp2_w = lamp_w<1>;
inline constexpr auto& subs_invert1_w = invert_w<0>;
inline constexpr auto& subs_invert2_w = invert_w<1>;

// --- Video --------------------------------------------------------------------------------------

void subs_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    // Two equal black and white pairs are set up, matching inverted's initial false, so that
    // either pair can be swapped alone later.
    for (u32 pen = 0; pen < 4; ++pen) {
        const u8 level = (pen & 1) ? 0xff : 0;
        palette_set_color(pen, level, level, level);
        table[pen] = u16(pen);
    }
}

// Player 1's monitor is the left half, player 2's the right.
void draw_cell(u32 offset) {
    // One byte fills the same cell in both halves. Offset 768 is row 24, so y is 192, where the
    // sonar windows begin; they are four cells wide.
    const Rectangle& visible = Machine->visible_area;
    const int x = 8 * int(offset % 32);
    const int y = 8 * int(offset / 32);
    const u8 byte = videoram[offset];
    const bool left_sonar = y >= 192 && x < 32;
    const bool right_sonar = y >= 192 && x >= 224;
    // In a sonar window all eight bits are the character code. Elsewhere the top two choose the
    // monitors: 0x81 is character 1 on the left alone, 0xc1 the same on both.
    const u32 code = left_sonar || right_sonar ? byte : byte & 0x3fu;
    // The window's place overrides the two monitor bits, since there they belong to the code.
    const bool on_left = (bit(byte, 7) || left_sonar) && !right_sonar;
    const bool on_right = (bit(byte, 6) || right_sonar) && !left_sonar;
    // The half that does not show the byte still gets character 0, drawn opaque, which wipes what
    // the cell held before. The left half uses colour 1, pens 2 and 3, and the right half colour
    // 0.
    drawgfx(generic_bitmap, Machine->gfx[0], on_left ? code : 0, 1, false, false, x, y, &visible,
            DRAW_OPAQUE);
    drawgfx(generic_bitmap, Machine->gfx[0], on_right ? code : 0, 0, false, false, x + 256, y,
            &visible, DRAW_OPAQUE);
}

// A sprite whose enable byte is 0 is left off one monitor: sprite 0 off the left, 1 off the right.
void draw_sprites(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    const std::span<const u8> sprites(spriteram, spriteram_size);
    for (u32 i = 0; i < 4; ++i) {
        // Each sprite has two bytes in each half of the 16-byte table: x and the enable byte in
        // the first, y and attributes in the second.
        const int x = sprites[2 * i];
        const int y = sprites[8 + 2 * i] - 16;
        const u8 attributes = sprites[9 + 2 * i];
        // Attribute bits 3 to 7 give 0 to 31 and bit 0 adds 32, so 0x29 is picture 5 + 32 = 37.
        const u32 code = u32((attributes >> 3) + 32 * bit(attributes, 0));
        const bool enabled = sprites[2 * i + 1] != 0;
        if (i != 0 || enabled) {
            drawgfx(bitmap, Machine->gfx[1], code, 0, false, false, x - 16, y, &visible, DRAW_PEN,
                    0);
        }
        // The right monitor's x is the left one's plus 256. Sprites 2 and 3 pass both tests
        // whatever their enable byte holds.
        if (i != 1 || enabled) {
            drawgfx(bitmap, Machine->gfx[1], code, 0, false, false, x + 240, y, &visible, DRAW_PEN,
                    0);
        }
    }
}

void subs_video_update(Bitmap* bitmap, const Rectangle*) {
    // Sprites go onto the output and not into the kept bitmap; otherwise they would leave trails
    // in cells that are not redrawn.
    redraw_dirty_characters(draw_cell);
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    draw_sprites(bitmap);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> subs_map[] = {
    {0x0000, 0x0007, subs_control_r,   {}},
    {0x0000, 0x0000, {},               HANDLER_NOP},
    {0x0020, 0x0027, subs_coin_r,      {}},
    {0x0020, 0x0020, {},               subs_steer_reset_w},
    {0x0060, 0x0063, subs_options_r,   {}},
    {0x0060, 0x0061, {},               subs_lamp1_w},
    {0x0062, 0x0063, {},               subs_lamp2_w},
    {0x0064, 0x006b, {},               HANDLER_NOP},
    {0x006c, 0x006d, {},               subs_invert1_w},
    {0x006e, 0x006f, {},               subs_invert2_w},
    {0x0090, 0x009f, {},               {generic_spriteram_w, &spriteram, &spriteram_size}},
    {0x0000, 0x01ff, HANDLER_RAM,      {}},
    {0x0000, 0x07ff, {},               HANDLER_RAM},
    {0x0800, 0x0bff, HANDLER_RAM,      {generic_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x3fff, HANDLER_ROM,      HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,      {}},
};
// clang-format on

constexpr GraphicsLayout character_layout = one_bit_layout(8, 8, 256);

// Each row: eight pixels from the second half of the region, then eight from the first, each
// nibble right to left.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0x2003, 4, -1) + steps(0x2007, 4, -1) + steps(3, 4, -1) + steps(7, 4, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 128,
};

// The drawing code uses these positions as indexes: 0 for characters, 1 for sprites. One plane and
// two colours cover pens 0 to 3.
constexpr GraphicsDecodeEntry subs_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 2},
};

void construct_subs(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 756'000)->memory(subs_map).vblank_irq(subs_interrupt, 4);
    md.machine_start_fn = subs_start_machine;
    md.machine_reset_fn = subs_init_machine;

    mdesc_set_timing(md, 57, 2500);
    // Two 4:3 monitors side by side make 8:3.
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(8, 3);
    mdesc_set_screen(md, 512, 256, {0, 511, 0, 223});
    md.gfx_decode_list = subs_graphics;
    mdesc_set_palette(md, 4, 4, subs_init_palette);
    mdesc_set_video(md, video_start_generic, subs_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto dial(int player) {
    // The two dials must stay fourth and fifth in the port list, because steer reads ports 3 and
    // 4.
    return port(analog(0xff, IPT_DIAL | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}

// clang-format off
constexpr auto subs_ports = join(
    port(dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}}),
         dip(0x02, "Credit/Time", {{0x00, "Each Coin Buys Time", is_default}, {0x02, "Fixed Time"}}),
         dip(0x0c, "Game Language", {{0x00, "English", is_default}, {0x04, "Spanish"},
                                     {0x08, "French"}, {0x0c, "German"}}),
         dip(0x10, "Free Play", {{0x00, "Off", is_default}, {0x10, "On"}}),
         dip(0xe0, "Game Length", {{0x00, "0:30 Minutes"}, {0x20, "1:00 Minutes"},
                                   {0x40, "1:30 Minutes", is_default}, {0x60, "2:00 Minutes"},
                                   {0x80, "2:30 Minutes"}, {0xa0, "3:00 Minutes"},
                                   {0xc0, "3:30 Minutes"}, {0xe0, "4:00 Minutes"}})),
    port(active_low(0x03, IPT_UNKNOWN), active_low(0x04, IPT_TILT), active_low(0x08, IPT_UNUSED),
         active_high(0xf0, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN1), active_low(0x02, IPT_START1), active_high(0x04, IPT_COIN2),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_VBLANK), active_low(0x20, IPT_BUTTON1),
         self_test_switch(0x40), active_low(0x80, IPT_BUTTON2)),
    dial(1), dial(2));

// The last program ROM is repeated at 0xf800 so that the 6502 finds its vectors at the top of
// memory. The ROMs at 0x8000 and 0x9000 lie outside the CPU's map and serve init_subs alone.
constexpr auto subs_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x2800, 0x0800, {"34190.p1", "34191.p2", "34192.n2"}),
    rom_reload(0xf800, 0x0800),
    rom_load("34196.e2", 0x8000, 0x0100),
    rom_load("34194.e1", 0x9000, 0x0100),
    rom_image(REGION_TYPE_GFX1, "34211.m4", 0x0800, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x0800, {"34216.d7", "34218.e7", "34217.d8", "34219.e8"},
                      REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"subs", "", "1977", "Subs", "Atari", construct_subs, subs_ports, subs_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_SOUND, init_subs},
};
// clang-format on

}  // namespace

// Without extern, a const at namespace scope would be visible in this source alone.
extern const GameTable subs_games{games};

}  // namespace vesk
