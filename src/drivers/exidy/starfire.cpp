// Exidy's 1979 Z80 bitmap board of Star Fire and Fire One: a 256 x 256 one-bit bitmap with a
// colour for every 8 pixels, written through a barrel shifter, a bit mirror and a 16-function
// logic unit that combine the written byte with the two neighbouring bytes of its line. The lines
// above the visible picture are the CPU's work RAM, and the colour RAM's first 32 lines load the
// 64-colour palette. Neither game has sound.
#include "core/scheduler.h"
#include "drivers/driver.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// CPU writes go through three windows into the `video` and `color` arrays: work RAM and registers,
// colours, and the shifter with its logic unit. A write that changes a visible line sets its entry
// in line_dirty, and render_lines repaints only such lines into `picture`, eight at a time from a
// scanline timer. The screen update paints what is left and copies the picture out. Addresses run
// down the columns, so the low byte is the line, and adding 0x100 moves one byte to the right.
constexpr u32 video_size = 0x2000;  // byte (column c, line y) at c * 256 + y

// The registers here change what later video and colour writes do, so the order in which the CPU
// writes registers and data matters.
struct {
    std::array<u8, video_size> video{};
    std::array<u8, video_size> color{};
    u8 vidctrl = 0;   // shift counts and mirror flags
    u8 vidctrl1 = 0;  // logic function, colour and write-protect bits
    u8 current_color = 0;
    u8 player_select = 0;  // Fire One's
} board;

// Neither the dirty flags nor the picture is in the saved state; after a load all lines are marked
// and the picture is built again from the arrays.
std::array<u8, 256> line_dirty{};
Bitmap* picture = nullptr;
Timer* scanline_timer = nullptr;
u8 (*game_input)(u32 offset) = nullptr;

// --- The work RAM window and the inputs ---------------------------------------------------------

// The window's bytes are those of lines 0-31.
u32 scratch_index(u32 o) { return ((o & 0x31f) | (o & 0xe0) << 5) % video_size; }

void starfire_scratch_w(u32 o, u8 data) {
    // The registers answer where bit 12 is set and bit 3 clear. The byte is stored in RAM as well,
    // since the write falls through to the line below.
    if ((o & 0x1008) == 0x1000) {
        switch (o & 7) {
        case 0: board.vidctrl = data; break;
        case 1: board.vidctrl1 = data; break;
        case 2: board.player_select = !bit(data, 3); break;
        default: break;
        }
    }
    board.video[scratch_index(o)] = data;
}

u8 starfire_scratch_r(u32 o) {
    // Reads with bit 11 set go to the inputs of the game that is running, through the pointer its
    // init function set.
    if (bit(o, 11)) return u8(game_input(o) & 0xff);
    return board.video[scratch_index(o)];
}

// The cases map the board's offsets to the order of starfire_ports, so changing the order of one
// means changing the other. Offsets without an input read 0xff.
u8 starfire_input_r(u32 o) {
    if (bit(o, 3)) return 0xff;
    switch (o & 0x0f) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    case 5: return u8(input_port_read(4));
    case 6: return u8(input_port_read(2));
    case 7: return u8(input_port_read(3));
    default: return 0xff;
    }
}

u8 fireone_input_r(u32 o) {
    switch (o & 0x0f) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    case 2: {
        // The select bit is stored inverted: a register write with bit 3 clear picks port 2, the
        // first player's paddle.
        const u8 v = u8(input_port_read(board.player_select ? 2 : 3));
        const u8 paddle = v & 0x3f;
        // Neighbouring positions differ in one bit: 5 reads as 7 and 6 reads as 5. The two buttons
        // in bits 6 and 7 stay as they are.
        return u8((v & 0xc0) | (paddle ^ paddle >> 1));  // the paddle's encoder counts in Gray code
    }
    default: return 0xff;
    }
}

// --- The shifter and logic unit -----------------------------------------------------------------

u8 mirrored(u8 d) {
    u8 r = 0;
    for (int i = 0; i < 8; ++i) r = u8(r | bit(d, i) << (7 - i));
    return r;
}

struct Shift {
    int s;
    bool mirror;
};

// vidctrl holds two settings, a nibble each, and address bit 13 picks one, so the CPU can keep two
// shifts ready and switch by address. With 0x36, the lower half of the window uses nibble 3, shift
// 1 mirrored, and the upper half nibble 6, shift 3 not mirrored.
Shift shift_of(u32 a) {
    return bit(a, 13) ? Shift{int(bits(board.vidctrl, 1, 3)), bit(board.vidctrl, 0)}
                      : Shift{int(bits(board.vidctrl, 5, 3)), bit(board.vidctrl, 4)};
}

// The mask marks the 8 pixels that a shifted byte covers across two neighbours: shift 3 gives
// 0x1fe0, the last 5 pixels of the left byte and the first 3 of the right.
u16 mask_of(u32 a, int s) {
    u16 m = u16(0xff00 >> s);
    // In the last column the right neighbour wraps to column 0 of the same line. Only one half may
    // be touched there, and bit 4 of vidctrl1 says which.
    if ((a & 0x1f00) == 0x1f00) m &= bit(board.vidctrl1, 4) ? 0x00ff : 0xff00;
    return m;
}

// Both operands come in already masked, and the complementing functions set bits outside the mask;
// the caller must mask the result again.
u16 logic(u32 function, u16 s, u16 d) {
    switch (function & 0x0f) {
    case 0: return s;
    case 1: return s | d;
    case 2: return s | u16(~d);
    case 3: return 0xffff;
    case 4: return s & d;
    case 5: return d;
    case 6: return u16(~(s ^ d));
    case 7: return u16(~s) | d;
    case 8: return s & u16(~d);
    case 9: return s ^ d;
    case 10: return u16(~d);
    case 11: return u16(~(s & d));
    case 12: return 0;
    case 13: return u16(~s) & d;
    case 14: return u16(~(s | d));
    default: return u16(~s);
    }
}

void starfire_videoram_w(u32 a, u8 data) {
    if ((a & 0xe0) == 0 && !bit(board.vidctrl1, 5)) return;
    const Shift shift = shift_of(a);
    const u8 d = shift.mirror ? mirrored(data) : data;
    // The byte is mirrored before it is shifted: 0xf0 with shift 2 becomes 0x3c00, all of it in
    // the left byte.
    const u16 source = u16((d << 8) >> shift.s);
    const u16 m = mask_of(a, shift.s);
    const u32 here = a % video_size, right = (a + 0x100) % video_size;
    const u16 dest = u16(board.video[here] << 8 | board.video[right]);
    // Pixels outside the mask keep their old value, whatever the logic function does.
    const u16 result = u16((dest & ~m) | (logic(board.vidctrl1, source & m, dest & m) & m));
    board.video[here] = u8(result >> 8);
    board.video[right] = u8(result);
    // Both bytes lie on the same line, so one mark is enough.
    line_dirty[a & 0xff] = 1;
    // Colour follows the pixels only through the lower half of the window and while bit 7 of
    // vidctrl1 is clear.
    if (!bit(a, 13) && !bit(board.vidctrl1, 7)) {
        // A neighbour is coloured only if the mask reaches it: with shift 0 the mask is 0xff00 and
        // the right byte keeps its colour.
        if (m & 0xff00) board.color[here] = board.current_color;
        if (m & 0x00ff) board.color[right] = board.current_color;
    }
}

u8 starfire_videoram_r(u32 a) {
    const int s = shift_of(a).s;
    const u16 m = mask_of(a, s);
    const u8 c = u8((board.video[a % video_size] & (m >> 8)) |
                    (board.video[(a + 0x100) % video_size] & (m & 0xff)));
    // Reading undoes the shift with a rotation. For shift 3, c holds the left byte's low 5 bits
    // and the right byte's top 3; rotating left by 3 puts the left part on top and the right part
    // below it. The mirror isn't applied to reads.
    return u8((c << s | c >> (8 - s)) & 0xff);
}

// --- The colours --------------------------------------------------------------------------------

u8 expand3(u32 v) { return u8(v << 5 | v << 2 | v >> 1); }

void starfire_colorram_w(u32 p, u8 data) {
    p %= video_size;
    if ((p & 0xe0) != 0) {
        // With bit 7 of vidctrl1 set, the cell takes the colour latched by an earlier write, so
        // the latch must be updated only after this line.
        board.color[p] = bit(board.vidctrl1, 7) ? board.current_color : data & 0x1f;
        line_dirty[p & 0xff] = 1;
        board.current_color = data & 0x1f;
        return;
    }
    // For the palette lines address bit 8 is data, the lowest bit of red, not part of the place;
    // the byte goes to both addresses, and either reads back the same.
    board.color[p & ~0x100u] = data;
    board.color[p | 0x100] = data;
    board.current_color = data & 0x1f;
    if (bit(board.vidctrl1, 6)) {
        // Data bits 0-1 are the upper red bits. Data 0x02 at 0x305 gives red 5, expanded to 0xb6,
        // and loads colour 37, since address bit 9 selects the upper 32.
        const u32 red = bits(data, 0, 2) << 1 | bit(p, 8);
        palette_set_color((p & 0x1f) | (p & 0x200) >> 4, expand3(red), expand3(bits(data, 5, 3)),
                          expand3(bits(data, 2, 3)));
    }
}

u8 starfire_colorram_r(u32 p) { return board.color[p % video_size]; }

// --- The picture --------------------------------------------------------------------------------

void render_lines(int first, int count) {
    for (int y = first; y < first + count && y < 256; ++y) {
        if (!line_dirty[size_t(y)]) continue;
        for (u32 column = 0; column < 32; ++column) {
            const u32 index = column * 256 + u32(y);
            const u8 pixels = board.video[index], color = board.color[index] & 0x1f;
            for (int x = 0; x < 8; ++x) {
                // A clear pixel uses colours 0-31 and a set one 32-63, so each cell colour names a
                // pair of palette entries.
                const u32 pen = color | u32(bit(pixels, 7 - x)) << 5;
                picture->put_pixel(int(column) * 8 + x, y, Machine->pens[pen]);
            }
        }
        line_dirty[size_t(y)] = 0;
    }
}

// Eight lines at a time, a little behind the beam.
void starfire_scanline_callback(int line) {
    const int n = std::clamp(line, 32, 248);
    render_lines(n, 8);
    int next = n + 8;
    if (next >= 256) next = 32;
    timer_arm(scanline_timer, cpu_time_until_scanline(next + 7), next);
}

void machine_init_starfire() { timer_arm(scanline_timer, cpu_time_until_scanline(39), 32); }

bool video_start_starfire() {
    start_state("starfire", board, board.video, board.color, board.vidctrl, board.vidctrl1,
                board.current_color, board.player_select);
    // The timer must exist before machine_init_starfire arms it.
    scanline_timer = board_timer("starfire", "scanline", starfire_scanline_callback);
    line_dirty.fill(1);
    ss_register_postload_func([] { line_dirty.fill(1); });
    picture = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return picture != nullptr;
}

// Lines written since the beam last passed them are drawn too, so that a picture drawn between
// frames shows every write.
void video_update_starfire(Bitmap* bitmap, const Rectangle*) {
    render_lines(0, 256);
    copybitmap(bitmap, picture, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> starfire_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x9fff, starfire_scratch_r,  starfire_scratch_w},
    {0xa000, 0xbfff, starfire_colorram_r, starfire_colorram_w},
    {0xc000, 0xffff, starfire_videoram_r, starfire_videoram_w},
};
// clang-format on

void construct_starfire(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 2'500'000)->memory(starfire_map).vblank_irq(gen_nmi_pulse);
    mdesc_set_timing(md, 57, 0);
    md.machine_reset_fn = machine_init_starfire;
    mdesc_set_screen(md, 256, 256, {0, 255, 32, 255});
    // 64 colours are 32 cell colours times the two pixel values.
    mdesc_set_palette(md, 64, 0, nullptr);
    mdesc_set_video(md, video_start_starfire, video_update_starfire);
}

// The init function must set the pointer before the CPU runs, because starfire_scratch_r calls
// through it without a check.
void init_starfire() { game_input = starfire_input_r; }
void init_fireone() { game_input = fireone_input_r; }

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// clang-format off
constexpr AnalogRange stick_range{.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 100};

// The order matters: starfire_input_r reads these by number, with the stick in ports 2 and 3 and
// the paddle in port 4.
constexpr auto starfire_ports = join(
    port(dip(0x03, "Time", {{0x00, "90 Sec", is_default}, {0x01, "80 Sec"}, {0x02, "70 Sec"},
                            {0x03, "60 Sec"}}),
         dip(0x04, "Coin(s) to Start", {{0x00, "1", is_default}, {0x04, "2"}}),
         dip(0x08, "Fuel per Coin", {{0x00, "300", is_default}, {0x08, "600"}}),
         dip(0x30, "Bonus", {{0x00, "300 points", is_default}, {0x10, "500 points"},
                             {0x20, "700 points"}, {0x30, "None"}}),
         dip(0x40, "Score Table Hold", {{0x00, "fixed length", is_default},
                                        {0x40, "fixed length+fire"}}),
         dip(0x80, "Service Mode", {{0x00, "Off", is_default}, {0x80, "On"}})),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_START1),
         active_high(0x04, IPT_BUTTON1), active_high(0xf8, IPT_UNUSED)),
    port(analog(0xff, IPT_AD_STICK_X, stick_range)),
    port(analog(0xff, IPT_AD_STICK_Y | IPF_REVERSE, stick_range)),
    port(analog(0xff, IPT_PADDLE_V | ipf_player(2) | IPF_REVERSE, stick_range)));

// The paddle fills the low 6 bits, which fireone_input_r converts, and leaves bits 6 and 7 to the
// buttons.
constexpr auto fireone_paddle(int player) {
    return port(analog(0x3f, IPT_PADDLE | ipf_player(player),
                       {.rest = 0x20, .min = 0x00, .max = 0x3f, .sensitivity = 50,
                        .key_delta = 1}),
                active_high(0x40, IPT_BUTTON2 | ipf_player(player)),
                active_high(0x80, IPT_BUTTON1 | ipf_player(player)));
}

// Ports 2 and 3 must be the paddles of players 1 and 2, as player_select chooses between them by
// number.
constexpr auto fireone_ports = join(
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Player"}, {0x02, "2 Coins/1 or 2 Players"},
                               {0x00, "1 Coin/1 Player", is_default},
                               {0x01, "1 Coin/1 or 2 Players"}}),
         dip(0x0c, "Time", {{0x00, "75 Sec"}, {0x04, "90 Sec"}, {0x08, "105 Sec"},
                            {0x0c, "120 Sec", is_default}}),
         dip(0x30, "Bonus difficulty", {{0x00, "Easy", is_default}, {0x10, "Normal"},
                                        {0x20, "Hard"}, {0x30, "Very hard"}}),
         dip(0x40, "Demo Sounds", {{0x40, "Off"}, {0x00, "On", is_default}}),
         dip(0x80, "Service Mode", {{0x00, "Off", is_default}, {0x80, "On"}})),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_COIN1 | ipf_impulse(1)),
         active_high(0x08, IPT_COIN2), active_high(0xf0, IPT_UNUSED)),
    fireone_paddle(1), fireone_paddle(2));

constexpr auto starfire_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x0800, {"sfire.1a", "sfire.2a", "sfire.1b", "sfire.2b", "sfire.1c",
                                "sfire.2c", "sfire.1d", "sfire.2d", "sfire.1e", "sfire.2e",
                                "sfire.1f"}));

constexpr auto starfira_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x0800, {"starfire.1a", "starfire.2a", "starfire.1b", "starfire.2b",
                                "starfire.1c", "starfire.2c", "starfire.1d", "starfire.2d",
                                "starfire.1e", "starfire.2e"}));

// Fourteen files of 0x800 bytes make 0x7000, which fits the map's 0x8000 bytes of ROM.
constexpr auto fireone_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x0800, {"fo-ic13.7b", "fo-ic24.7c", "fo-ic12.6b", "fo-ic23.6c",
                                "fo-ic11.5b", "fo-ic22.5c", "fo-ic10.4b", "fo-ic21.4c",
                                "fo-ic09.3b", "fo-ic20.3c", "fo-ic08.2b", "fo-ic19.2c",
                                "fo-ic07.1b", "fo-ic18.1c"}));

// The record has a name of its own because the clone below is built from it, with only the ROM
// list replaced.
constexpr GameRecord starfire{"starfire", "", "1979", "Star Fire (set 1)", "Exidy",
    construct_starfire, starfire_ports, starfire_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND,
    init_starfire};

constexpr GameRecord games[] = {
    starfire,
    clone_of(starfire, "starfira", "Star Fire (set 2)", {.rom_list = starfira_roms}),
    {"fireone", "", "1979", "Fire One", "Exidy",
     construct_starfire, fireone_ports, fireone_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND,
     init_fireone},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source by default; `extern` lets the rest of
// the program link to the table.
extern const GameTable starfire_games{games};

}  // namespace vesk
