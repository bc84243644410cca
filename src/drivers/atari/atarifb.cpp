// Atari's trackball sports games: Football for two and for four players, Baseball and Soccer. A
// 6502 board with a 304-pixel-wide screen: a scrolling playfield in the middle, two narrow panels
// of characters at the edges, sixteen sprites, and the names of the chosen plays along the top
// line. The trackballs are read through a multiplexer that a control byte steers. The sound is a
// noise generator, clocked by a timer and gated onto a DAC.
#include "audio/pcm/dac.h"
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs the four games on one set of handlers and one state, board. The game's init function sets
// the variant, which chooses play names, playfield offsets and the way sprites are drawn. CPU
// writes reach board through the memory maps; the trackball reads, the noise timer and the video
// update then work from it. Reading a position also records which way the ball moved, and a later
// read returns those signs. Football's machine is the base, and the four-player and Soccer
// machines are built from it by replacing the memory map and, for Soccer, the graphics.
enum Variant { FOOTBALL = 1, FOOTBALL4, BASEBALL, SOCCER };

// The axes in port order of the four-player boards: each player's x and y.
enum Axis { P1X, P1Y, P2X, P2Y, P3X, P3Y, P4X, P4Y, AXIS_COUNT };

// The variant and the timer are left out of the saved state: the first is set by the game's init
// function and the second made at machine start.
struct {
    int variant = FOOTBALL;
    u8 control = 0;  // bits 5 and 6 choose what the trackball reads return
    std::array<u8, AXIS_COUNT> last{};
    std::array<bool, AXIS_COUNT> moved_back{};  // the sign of the axis's last movement
    u8 selector_a = 0;
    u8 selector_b = 0;
    // Already reduced by 8 from the written value; see atarifb_scroll_w.
    u8 scroll = 0;
    NoiseShifter noise;
    u8 noise_volume = 0;
    Timer* noise_timer = nullptr;
} board;

// The map rows set both panels' addresses; each holds 96 bytes, three columns of 32 characters.
MappedRam<u8> right_panel;
MappedRam<u8> left_panel;

// Each tick moves the shifter on and puts its output bit on DAC 2 as either the full volume or
// silence.
void atarifb_noise_callback(int) {
    board.noise.step();
    DAC_level_w(2, board.noise.bit ? board.noise_volume : 0);
}

void atarifb_start_machine() {
    start_state("atarifb", board, board.control, board.last, board.moved_back, board.selector_a,
                board.selector_b, board.scroll, board.noise.sr1, board.noise.sr2, board.noise.bit,
                board.noise_volume);
    board.noise_timer = board_timer("atarifb", "noise", atarifb_noise_callback);
}

constexpr double noise_period = 84.656e-6;

// Arms the timer that atarifb_start_machine made, so machine start has to come first.
void atarifb_init_machine() { timer_arm(board.noise_timer, noise_period, 0, noise_period); }

// One function per game, as the game records take a plain function with no argument.
template <int Variant>
void init_variant() {
    board.variant = Variant;
}

inline constexpr auto& init_atarifb = init_variant<FOOTBALL>;
inline constexpr auto& init_atarifb4 = init_variant<FOOTBALL4>;
inline constexpr auto& init_abaseb = init_variant<BASEBALL>;
inline constexpr auto& init_soccer = init_variant<SOCCER>;

// --- The trackballs -----------------------------------------------------------------------------

u8 read_axis(Axis axis, int port) {
    // The sign is bit 7 of the 8-bit difference, so it survives the counter's wrap: from 0xfe to
    // 0x02 is +4, forward, and from 0x02 to 0xfe is -4, back. This holds while the ball moves less
    // than 128 steps between reads. A ball at rest keeps its last direction.
    const u8 value = u8(input_port_read(port));
    if (value != board.last[axis]) {
        board.moved_back[axis] = bit(u8(value - board.last[axis]), 7);
        board.last[axis] = value;
    }
    return value;
}

// A player's position: y in the high nibble, x in the low one.
u8 read_player(Axis x, int x_port, int y_port) {
    // Relies on each y following its x in Axis. Both axes are read in full, so both signs are
    // brought up to date, though just the low nibbles are returned: x 0x23 and y 0x15 give 0x53.
    const u8 horizontal = read_axis(x, x_port);
    const u8 vertical = read_axis(Axis(x + 1), y_port);
    return u8(vertical << 4 | (horizontal & 0x0f));
}

// The first axis listed goes to bit 0, the next to bit 1 and so on, so the order in the callers'
// lists is the bit layout the program sees. The signs are those of the latest position reads; the
// ports are not read again here.
u8 directions(std::initializer_list<Axis> axes) {
    u8 value = 0;
    int n = 0;
    for (const Axis axis : axes) value |= u8(board.moved_back[axis] << n++);
    return value;
}

u8 atarifb_in0_r(u32) {
    // Port 0 holds bits 0-3 at 0 so that the four signs can be ORed in: player 2's y in bit 0 up
    // to player 1's x in bit 3.
    if (!bit(board.control, 5)) return u8(input_port_read(0) | directions({P2Y, P2X, P1Y, P1X}));
    return read_player(P1X, 3, 2);
}

u8 atarifb_in2_r(u32) {
    // With control bit 5 clear this gives the switches, else player 2's position. The port numbers
    // are x before y, as read_player takes them, while the port list has y first.
    if (!bit(board.control, 5)) return u8(input_port_read(1));
    return read_player(P2X, 5, 4);
}

// Control bits 5-6 select: 0 gives the signs of all eight axes, 3 player 1's position, 2 player
// 2's, and 1 reads as 0. Players 3 and 4 answer to the same two values in atarifb4_in2_r, so one
// control write serves a pair of players.
u8 atarifb4_in0_r(u32) {
    switch (bits(board.control, 5, 2)) {
    case 0: return directions({P4X, P4Y, P2X, P2Y, P3X, P3Y, P1X, P1Y});
    case 3: return read_player(P1X, 4, 3);
    case 2: return read_player(P2X, 6, 5);
    default: return 0;
    }
}

u8 atarifb4_in2_r(u32) {
    // For 0 and 1 the ordinary port 2 is returned, which holds the fire buttons.
    switch (bits(board.control, 5, 2)) {
    case 3: return read_player(P3X, 8, 7);
    case 2: return read_player(P4X, 10, 9);
    default: return u8(input_port_read(2));
    }
}

// --- Outputs ------------------------------------------------------------------------------------

void atarifb_out1_w(u32, u8 data) {
    // The whole byte is kept, though the two-player reads use just bit 5 of it.
    board.control = data;
    coin_counter_update(0, bit(data, 7));
}

void atarifb4_out1_w(u32, u8 data) { board.control = data; }

// Bits 4 and 7 light the lamps here; Soccer's coin counters are in soccer_out2_w instead.
void soccer_out1_w(u32, u8 data) {
    board.control = data;
    board_led_set(0, bit(data, 4));
    board_led_set(1, bit(data, 7));
}

// The low nibble becomes the high one, so 0x0f gives a level of 0xf0. The DAC is written at once
// so that a new volume is heard without waiting for the next noise tick.
void set_noise_volume(u8 data) {
    board.noise_volume = u8((data & 0x0f) << 4);
    DAC_level_w(2, board.noise.bit ? board.noise_volume : 0);
}

void atarifb_out2_w(u32, u8 data) {
    set_noise_volume(data);
    coin_counter_update(0, bit(data, 4));
}

// The counters run against the bits: counter 0 is bit 6, counter 2 is bit 4.
void soccer_out2_w(u32, u8 data) {
    set_noise_volume(data);
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 5));
    coin_counter_update(2, bit(data, 4));
}

// The plays chosen: selector A in the quarter before the vertical blank, B two quarters earlier.
void atarifb_out3_w(u32, u8 data) {
    // The quarter is the count of interrupts still to come in the frame, from the four that
    // construct_atarifb asks for; another number there would shift the tests below. Writes in the
    // other two quarters are dropped.
    const int quarter = cpu_getiloops();
    if (quarter == 0) board.selector_a = data;
    if (quarter == 2) board.selector_b = data;
}

// --- Video --------------------------------------------------------------------------------------

void atarifb_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0x80, 0x80, 0x80);
    palette_set_color(2, 0xff, 0xff, 0xff);
    palette_set_color(3, 0x40, 0x40, 0x40);
    // Read in pairs, background then foreground, since the characters have one bit per pixel. Pair
    // 0 is the panels' black on white, and entry 2 starts the playfield's white on dark grey. In
    // Soccer entry 2 starts the two sprite colours, white and black, and entry 6 the playfield's,
    // which the three mask colours share.
    constexpr u16 colors[] = {2, 0, 3, 2, 3, 0, 3, 1, 3, 0, 3, 2};
    std::ranges::copy(colors, table.begin());
}

// Tiles are drawn into the kept bitmap at their scrolled places, so a new scroll moves every one
// of them.
void mark_playfield() { std::ranges::fill(videoram_dirty, 1); }

void atarifb_scroll_w(u32, u8 data) {
    // Wraps in 8 bits: a written 3 becomes 251, and 0 becomes 248. An unchanged value returns
    // early, which saves a redraw of the whole playfield.
    const u8 scroll = u8(data - 8);
    if (scroll == board.scroll) return;
    board.scroll = scroll;
    mark_playfield();
}

// The value is the selector as play_name has masked it, and must match exactly: two bits set at
// once name no play.
struct PlayName {
    u8 value;
    const char* name;
};

constexpr PlayName football_plays[] = {{1, "SWEEP"}, {2, "KEEPER"}, {4, "BOMB"}, {8, "DOWN & OUT"}};
constexpr PlayName football4_plays[] = {
    {1, "SLANT OUT"}, {2, "SLANT IN"}, {4, "BOMB"}, {8, "DOWN & OUT"}, {0x10, "KICK"}};
constexpr PlayName baseball_plays[] = {{1, "RT SWING/FASTBALL"},
                                       {2, "LT SWING/CHANGE-UP"},
                                       {4, "RT BUNT/CURVE BALL"},
                                       {8, "LT BUNT/KNUCKLE BALL"}};

// Blank where the value names no play.
const char* play_name(u8 selector) {
    const auto find = [](std::span<const PlayName> plays, u8 value) {
        for (const PlayName& play : plays) {
            if (play.value == value) return play.name;
        }
        return "";
    };
    switch (board.variant) {
    // Football compares the whole byte, so a set upper bit blanks the name; the other two games
    // look at just the bits their plays use.
    case FOOTBALL: return find(football_plays, selector);
    case FOOTBALL4: return find(football4_plays, selector & 0x1f);
    case BASEBALL: return find(baseball_plays, selector & 0x0f);
    default: return "";
    }
}

// Writes 20 cells every time, the length of the longest name, "LT BUNT/KNUCKLE BALL". Shorter
// names are filled up with opaque spaces, so the strip covers what lies under it to its full
// length.
void draw_play_name(Bitmap* bitmap, u8 selector, int x) {
    const std::string_view name = play_name(selector);
    for (size_t i = 0; i < 20; ++i) {
        const char c = i < name.size() ? name[i] : ' ';
        drawgfx(bitmap, Machine->ui_font, u8(c), 0, false, false, x + 6 * int(i), 0, nullptr,
                DRAW_OPAQUE);
    }
}

// A byte with bit 7 set shows nothing; bit 6 turns the character round.
void draw_panel(Bitmap* bitmap, const MappedRam<u8>& panel, int left, const Rectangle& clip) {
    for (u32 offset = 96; offset-- > 0;) {
        const u8 code = panel[offset];
        if (bit(code, 7)) continue;
        drawgfx(bitmap, Machine->gfx[0], code & 0x3f, 0, bit(code, 6), bit(code, 6),
                left + 8 * int(offset / 32), 8 + 8 * int(offset % 32), &clip, DRAW_OPAQUE);
    }
}

void draw_playfield(Bitmap* bitmap, const Rectangle& clip) {
    const int shift = board.variant == BASEBALL ? 8 : 0;
    const int top = board.variant == SOCCER ? 16 : 8;
    redraw_dirty_characters([&](u32 offset) {
        const u8 code = videoram[offset];
        // The subtraction can go below 0, and the column then comes round on the right. For a
        // written scroll of 0, board.scroll is 248 and column 0 lands at 8; the copy below adds
        // 24, which puts it at 32, the left edge of the window. In Baseball everything lies 8
        // pixels further left.
        int x = 8 * int(offset % 32) - board.scroll - shift;
        if (x < 0) x += 256;
        if (x > 255) x -= 256;
        drawgfx(generic_bitmap, Machine->gfx[1], code & 0x3f, 0, bit(code, 6), bit(code, 7), x,
                8 * int(offset / 32) + top, nullptr, DRAW_OPAQUE);
    });
    // The kept bitmap is already scrolled, so this is a fixed shift, the same 24 that draw_sprites
    // adds to its x.
    copybitmap(bitmap, generic_bitmap, false, false, 24, 0, &clip, DRAW_OPAQUE);
}

void draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    const std::span<const u8> sprites(spriteram, spriteram_size);
    for (u32 i = 0; i < 16; ++i) {
        const u8 line = sprites[2 * i + 1];
        if (line == 0) continue;
        const u8 picture = sprites[2 * i];
        const u32 code = picture & 0x3f;
        const int x = sprites[0x20 + 2 * i] + 24;
        const int y = 255 - line;
        const bool flip_x = bit(picture, 6);
        const bool flip_y = bit(picture, 7);
        // Soccer draws two layers for each sprite, the mask first and the picture over it, each
        // with its own colour: the low three bits for the mask, bit 3 for the picture. Swapping
        // the calls would let the mask hide the picture.
        if (board.variant == SOCCER) {
            const u8 color = sprites[0x21 + 2 * i];
            drawgfx(bitmap, Machine->gfx[3], code, color & 7, flip_x, flip_y, x, y, &clip, DRAW_PEN,
                    0);
            drawgfx(bitmap, Machine->gfx[2], code, bit(color, 3), flip_x, flip_y, x, y, &clip,
                    DRAW_PEN, 0);
            continue;
        }
        drawgfx(bitmap, Machine->gfx[1], code, 0, flip_x, flip_y, x, y, &clip, DRAW_PEN, 0);
        if (code == 0x11 && y == 7) {
            drawgfx(bitmap, Machine->gfx[1], code, 0, flip_x, flip_y, x, 241, &clip, DRAW_PEN, 0);
        }
    }
}

// Redraws the whole screen whatever clip is passed in. The middle rectangle keeps the playfield
// and sprites off the panels, and the play names come last so that nothing covers them.
void atarifb_video_update(Bitmap* bitmap, const Rectangle*) {
    // A blank panel cell and the columns between the panels and the playfield show black, not
    // what an earlier frame left there.
    bitmap_fill(bitmap, Machine->pens[0], nullptr);
    draw_panel(bitmap, right_panel, 280, {272, 303, 0, 255});
    draw_panel(bitmap, left_panel, 0, {0, 23, 0, 255});
    const Rectangle middle{32, 271, 0, 255};
    draw_playfield(bitmap, middle);
    draw_sprites(bitmap, middle);
    if (board.variant == SOCCER) return;
    draw_play_name(bitmap, board.selector_a, 192);
    draw_play_name(bitmap, board.selector_b, 0);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> panels_and_ram[] = {
    {0x0000, 0x01ff, HANDLER_RAM, HANDLER_RAM},
    {0x0200, 0x025f, HANDLER_RAM, {HANDLER_RAM, &right_panel}},
    {0x0260, 0x039f, HANDLER_RAM, HANDLER_RAM},
    {0x03a0, 0x03ff, HANDLER_RAM, {HANDLER_RAM, &left_panel}},
};

// The video RAM is 960 bytes, 30 rows of 32 tiles, and the sprites take the 64 bytes after it. The
// last row lets the 6502 fetch its vectors from the top of memory.
constexpr MapRow<u8> football_rest[] = {
    {0x1000, 0x13bf, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x13c0, 0x13ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2000, 0x2000, {},          atarifb_scroll_w},
    {0x2002, 0x2002, {},          atarifb_out2_w},
    {0x2003, 0x2003, {},          atarifb_out3_w},
    {0x3000, 0x3000, HANDLER_RAM, HANDLER_NOP},
    {0x5000, 0x5000, {},          watchdog_kick_w},
    {0x6000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM, {}},
};

constexpr MapRow<u8> football_inputs[] = {
    {0x2001, 0x2001, {},            atarifb_out1_w},
    {0x4000, 0x4000, atarifb_in0_r, {}},
    {0x4002, 0x4002, atarifb_in2_r, {}},
};

// Unlike the two-player map, this one reads port 1 directly at 0x4001, and its control write
// counts no coins.
constexpr MapRow<u8> football4_inputs[] = {
    {0x2001, 0x2001, {},             atarifb4_out1_w},
    {0x4000, 0x4000, atarifb4_in0_r, {}},
    {0x4001, 0x4001, in_port_1_r,    {}},
    {0x4002, 0x4002, atarifb4_in2_r, {}},
};

// The same hardware at other addresses. There is no row for the play selectors, which Soccer does
// not show, and one more for port 11, its last bank of switches.
constexpr MapRow<u8> soccer_rest[] = {
    {0x0800, 0x0bbf, HANDLER_RAM,    {generic_videoram_w, &videoram, &videoram_size}},
    {0x0bc0, 0x0bff, HANDLER_RAM,    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1000, 0x1000, {},             atarifb_scroll_w},
    {0x1001, 0x1001, {},             soccer_out1_w},
    {0x1002, 0x1002, {},             soccer_out2_w},
    {0x1004, 0x1004, {},             HANDLER_NOP},
    {0x1005, 0x1005, {},             watchdog_kick_w},
    {0x1800, 0x1800, atarifb4_in0_r, {}},
    {0x1801, 0x1801, in_port_1_r,    {}},
    {0x1802, 0x1802, atarifb4_in2_r, {}},
    {0x1803, 0x1803, in_port_11_r,   {}},
    {0x2000, 0x3fff, HANDLER_ROM,    HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,    {}},
};
// clang-format on

constexpr auto atarifb_map = join_maps(panels_and_ram, football_inputs, football_rest);
constexpr auto atarifb4_map = join_maps(panels_and_ram, football4_inputs, football_rest);
constexpr auto soccer_map = join_maps(panels_and_ram, soccer_rest);

// A row takes two bytes, with four pixels in the low nibble of each, the second byte's first and
// both in reverse. It goes with the low_nibbles loading of the panel ROMs: 64 characters of 16
// bytes fill 0x400.
constexpr GraphicsLayout panel_layout{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(15, 4, -1) + steps(7, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

constexpr GraphicsLayout playfield_layout = one_bit_layout(8, 8, 64);

// The first half of each 16-byte record.
constexpr GraphicsLayout soccer_playfield_layout{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 128,
};

constexpr GraphicsLayout tall_sprite_layout = one_bit_layout(8, 16, 64);

// The order fixes the indices used in drawing: Machine->gfx[0] is the panels and gfx[1] the
// playfield, from which these games take their sprites too.
constexpr GraphicsDecodeEntry atarifb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &panel_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &playfield_layout, 2, 1},
};

// The sprites' masks lie in the playfield's ROM.
constexpr GraphicsDecodeEntry soccer_graphics[] = {
    {REGION_TYPE_GFX1, 0, &panel_layout, 0, 1},
    {REGION_TYPE_GFX3, 0x400, &soccer_playfield_layout, 6, 1},
    {REGION_TYPE_GFX2, 0, &tall_sprite_layout, 2, 2},
    {REGION_TYPE_GFX3, 0, &tall_sprite_layout, 6, 3},
};

// Three channels are declared because the noise goes to number 2.
constexpr DACInterface atarifb_dac{.num = 3, .mixing_level = {50, 50, 50}};

bool atarifb_video_start() {
    if (!video_start_generic()) return false;
    // The bitmap starts without a picture, so every tile has to be drawn on the first update.
    mark_playfield();
    return true;
}

void construct_atarifb(MachineDescription& md) {
    // The four interrupts a frame also define the quarters that atarifb_out3_w goes by.
    mdesc_add_cpu(md, "main", CPU_M6502, 750'000)->memory(atarifb_map).vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = atarifb_start_machine;
    md.machine_reset_fn = atarifb_init_machine;

    mdesc_set_timing(md, 60, 2037);
    mdesc_set_screen(md, 304, 256, {0, 303, 0, 255});
    md.gfx_decode_list = atarifb_graphics;
    mdesc_set_palette(md, 4, 12, atarifb_init_palette);
    mdesc_set_video(md, atarifb_video_start, atarifb_video_update);

    mdesc_add_sound(md, "dac", atarifb_dac);
}

void construct_atarifb4(MachineDescription& md) {
    construct_atarifb(md);
    // Replaces just the memory map; the tag must be the one construct_atarifb gave the CPU.
    mdesc_find_cpu(md, "main")->memory(atarifb4_map);
}

void construct_soccer(MachineDescription& md) {
    construct_atarifb(md);
    mdesc_find_cpu(md, "main")->memory(soccer_map);
    md.gfx_decode_list = soccer_graphics;
}

// --- Inputs -------------------------------------------------------------------------------------

// The y axes run the other way.
constexpr auto trackball(int player, u32 axis) {
    // The full 8-bit mask lets the count run through 0xff to 0, as the difference in read_axis
    // expects.
    const u32 reverse = axis == IPT_TRACK_Y ? IPF_REVERSE : 0;
    return port(
        analog(0xff, axis | reverse | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}

// Y comes before x, so a player's x port is the y port's number plus 1; the port numbers in the
// read handlers depend on this.
constexpr auto trackballs(int player) {
    return join(trackball(player, IPT_TRACK_Y), trackball(player, IPT_TRACK_X));
}

// clang-format off
constexpr auto time_per_coin = join(
    dip(0x03, "Time per coin", {{0x00, "1:30", is_default}, {0x01, "2:00"}, {0x02, "2:30"},
                                {0x03, "3:00"}}),
    dip(0x04, "Unknown", {{0x00, "Off", is_default}, {0x04, "On"}}),
    dip(0x08, "Atari logo", {{0x08, "Off"}, {0x00, "On", is_default}}));

// Bits 0-3 must read as 0, for atarifb_in0_r ORs the direction signs into them.
constexpr auto football_controls = join(
    port(active_high(0x0f, IPT_UNUSED), active_low(0x10, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x20, IPT_TILT), active_high(0x40, IPT_VBLANK), active_low(0x80, IPT_COIN1)));

// Fills bits 4-7 of a port whose low four bits are switches that differ between Football and
// Baseball.
constexpr auto football_switches_rest = join(
    active_low(0x10, IPT_BUTTON1 | ipf_player(2)), active_low(0x20, IPT_UNKNOWN),
    service_mode(0x40), active_low(0x80, IPT_COIN2));

constexpr auto atarifb_ports = join(
    football_controls, port(time_per_coin, football_switches_rest), trackballs(1), trackballs(2));

constexpr auto abaseb_ports = join(
    football_controls,
    port(dip(0x03, "Difficulty", {{0x00, "Hardest"}, {0x01, "Hard"}, {0x02, "Fair", is_default},
                                  {0x03, "Easy"}}),
         dip(0x04, "Unknown", {{0x00, "Off", is_default}, {0x04, "On"}}),
         dip(0x08, "Unknown", {{0x00, "Off", is_default}, {0x08, "On"}}),
         football_switches_rest),
    trackballs(1), trackballs(2));

// Ports 3 to 10 when placed after three others, as in both lists below; atarifb4_in0_r and
// atarifb4_in2_r count on those numbers.
constexpr auto four_trackballs = join(trackballs(1), trackballs(2), trackballs(3), trackballs(4));

constexpr auto atarifb4_ports = join(
    port(active_low(0xff, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x38, IPT_UNKNOWN), service_mode(0x40), active_high(0x80, IPT_VBLANK)),
    port(time_per_coin, active_low(0x10, IPT_START1), active_low(0x20, IPT_TILT),
         active_low(0x40, IPT_BUTTON1 | ipf_player(2)), active_low(0x80, IPT_BUTTON1 | ipf_player(1))),
    four_trackballs);

constexpr auto soccer_ports = join(
    port(active_low(0xff, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN3), active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_TILT),
         service_mode(0x40), active_high(0x80, IPT_VBLANK)),
    port(dip(0x01, "2/4 Players", {{0x00, "2", is_default}, {0x01, "4"}}),
         dip(0x02, "Rule Switch", {{0x00, "Off", is_default}, {0x02, "On"}}),
         dip(0x0c, "Language", {{0x00, "English", is_default}, {0x04, "German"}, {0x08, "French"},
                                {0x0c, "Spanish"}}),
         active_low(0x10, IPT_BUTTON1 | ipf_player(3)), active_low(0x20, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x40, IPT_BUTTON1 | ipf_player(4)), active_low(0x80, IPT_BUTTON1 | ipf_player(2))),
    four_trackballs,
    port(dip(0x07, "Time per coin", {{0x00, "1:00", is_default}, {0x01, "1:20"}, {0x02, "1:40"},
                                     {0x03, "2:00"}, {0x04, "2:30"}, {0x05, "3:00"},
                                     {0x06, "3:30"}, {0x07, "4:00"}}),
         dip(0x18, "Coin B", {{0x00, "1 Coin/1 Credit", is_default}, {0x08, "1 Coin/4 Credits"},
                              {0x10, "1 Coin/5 Credits"}, {0x18, "1 Coin/6 Credits"}}),
         dip(0x20, "Coin A", {{0x00, "1 Coin/1 Credit", is_default}, {0x20, "1 Coin/2 Credits"}}),
         dip(0x40, "Coinage", {{0x00, "1 Coin Minimum", is_default}, {0x40, "2 Coin Minimum"}}),
         active_low(0x80, IPT_UNKNOWN)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// clang-format off
constexpr auto football_graphics_roms = join(
    rom_region(REGION_TYPE_GFX1, 0x0400, REGIONFLAG_DISPOSE),
    rom_load("033029.n7", 0x0000, 0x0400, low_nibbles),
    rom_region(REGION_TYPE_GFX2, 0x0200, REGIONFLAG_DISPOSE),
    nibble_pair("033030.c5", "033031.d5", 0x0000, 0x0200));

// The three ROMs fill 0x6800-0x7fff. The last is loaded again at 0xf800, so that its end supplies
// the 6502's vectors at 0xfffa-0xffff.
constexpr auto three_program_roms(const char* m1, const char* p1, const char* n1) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_series(0x6800, 0x0800, {m1, p1, n1}), rom_reload(0xf800, 0x0800));
}

constexpr auto atarifb_roms = join(
    three_program_roms("03302602.m1", "03302801.p1", "03302702.n1"), football_graphics_roms);

constexpr auto atarifb1_roms = join(
    three_program_roms("03302601.m1", "03302801.p1", "03302701.n1"), football_graphics_roms);

// Each pair of ROMs supplies the two nibbles of 0x400 bytes, and eight pairs fill 0x6000-0x7fff.
// The extra address on the last pair repeats it at 0xfc00 for the vectors.
constexpr auto atarifb4_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    nibble_pair("34889.m1", "34891.m2", 0x6000, 0x0400),
    nibble_pair("34890.n1", "34892.n2", 0x6400, 0x0400),
    nibble_pair("34885.k1", "34887.k2", 0x6800, 0x0400),
    nibble_pair("34886.l1", "34888.l2", 0x6c00, 0x0400),
    nibble_pair("34877.e1", "34879.e2", 0x7000, 0x0400),
    nibble_pair("34878.f1", "34880.f2", 0x7400, 0x0400),
    nibble_pair("34881.h1", "34883.h2", 0x7800, 0x0400),
    nibble_pair("34882.j1", "34884.j2", 0x7c00, 0x0400, 0xfc00),
    football_graphics_roms);

constexpr auto baseball_graphics_roms = join(
    rom_region(REGION_TYPE_GFX1, 0x0400, REGIONFLAG_DISPOSE),
    rom_load("034710.d5", 0x0000, 0x0400, low_nibbles),
    rom_region(REGION_TYPE_GFX2, 0x0200, REGIONFLAG_DISPOSE),
    nibble_pair("034708.n7", "034709.c5", 0x0000, 0x0200));

constexpr auto abaseb_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x6000, 0x0800, {"34738-01.n0", "34737-03.m1", "34735-01.p1", "34736-01.n1"}),
    rom_reload(0xf800, 0x0800),
    baseball_graphics_roms);

constexpr auto abaseb2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    nibble_pair("034725.c0", "034723.m0", 0x6000, 0x0400),
    nibble_pair("034726.b0", "034724.l0", 0x6400, 0x0400),
    nibble_pair("034721.d1", "034715.j1", 0x6800, 0x0400),
    nibble_pair("034722.d0", "034716.j0", 0x6c00, 0x0400),
    nibble_pair("034717.e1", "034711.k1", 0x7000, 0x0400),
    nibble_pair("034718.e0", "034712.k0", 0x7400, 0x0400),
    nibble_pair("034719.h1", "034713.f1", 0x7800, 0x0400),
    nibble_pair("034720.h0", "034714.f0", 0x7c00, 0x0400, 0xfc00),
    baseball_graphics_roms);

// The program lies at 0x2000-0x3fff here, where soccer_map has its ROM. The GFX3 image is used in
// halves: sprite masks from 0 and playfield tiles from 0x400.
constexpr auto soccer_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    nibble_pair("035222.e1", "035224.e2", 0x2000, 0x0400),
    nibble_pair("035223.f1", "035225.f2", 0x2400, 0x0400),
    nibble_pair("035226.h1", "035228.h2", 0x2800, 0x0400),
    nibble_pair("035227.j1", "035229.j2", 0x2c00, 0x0400),
    nibble_pair("035230.k1", "035232.k2", 0x3000, 0x0400),
    nibble_pair("035231.l1", "035233.l2", 0x3400, 0x0400),
    nibble_pair("035234.m1", "035236.m2", 0x3800, 0x0400),
    nibble_pair("035235.n1", "035237.n2", 0x3c00, 0x0400, 0xfc00),
    rom_region(REGION_TYPE_GFX1, 0x0400, REGIONFLAG_DISPOSE),
    rom_load("035250.r2", 0x0000, 0x0400, low_nibbles),
    rom_region(REGION_TYPE_GFX2, 0x0800, REGIONFLAG_DISPOSE),
    nibble_pair("035247.n7", "035248.m7", 0x0000, 0x0800),
    rom_image(REGION_TYPE_GFX3, "035246.r6", 0x0800, REGIONFLAG_DISPOSE));

// The init function has to agree with the constructor and ports, since the variant it sets is what
// the drawing code tests.
constexpr GameRecord atarifb{"atarifb", "", "1978", "Atari Football (revision 2)", "Atari",
    construct_atarifb, atarifb_ports, atarifb_roms, ORIENT_ROT0, init_atarifb};
constexpr GameRecord abaseb{"abaseb", "", "1979", "Atari Baseball (set 1)", "Atari",
    construct_atarifb, abaseb_ports, abaseb_roms, ORIENT_ROT0, init_abaseb};

// A clone keeps what it does not name: the first one changes just its ROMs, while the four-player
// game also needs its own constructor, ports and init function.
constexpr GameRecord games[] = {
    atarifb,
    clone_of(atarifb, "atarifb1", "Atari Football (revision 1)", {.rom_list = atarifb1_roms}),
    clone_of(atarifb, "atarifb4", "Atari Football (4 players)",
             {.year = "1979", .construct_fn = construct_atarifb4,
              .input_port_list = atarifb4_ports, .rom_list = atarifb4_roms,
              .init_fn = init_atarifb4}),
    abaseb,
    clone_of(abaseb, "abaseb2", "Atari Baseball (set 2)", {.rom_list = abaseb2_roms}),
    {"soccer", "", "1980", "Atari Soccer", "Atari", construct_soccer, soccer_ports, soccer_roms,
     ORIENT_ROT0, init_soccer},
};
// clang-format on

}  // namespace

// The extern is needed because a const object at namespace scope is otherwise private to its file.
extern const GameTable atarifb_games{games};

}  // namespace vesk
