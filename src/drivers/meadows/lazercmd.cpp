// Meadows' Lazer Command board: a Signetics 2650 showing 32 x 23 one-bit characters of 8 x 10
// pixels, whose last two rows draw the playfield's grid, a movable marker of 2 or 4 pixels, a
// one-bit DAC and an optional coloured film. Meadows Lanes and Bigfoot Bonkers use it too.
#include "audio/pcm/dac.h"
#include "cpu/s2650/s2650.h"
#include "drivers/driver.h"
#include "video/artwork.h"

namespace vesk {
namespace {

constexpr int columns = 32;
constexpr int rows = 23;
constexpr int cells = columns * rows;
constexpr int cell_width = 8;
constexpr int cell_height = 10;
// The marker takes this pen directly from Machine->pens, past the colour table, so "Video Invert"
// does not change its colour.
constexpr int marker_pen = 2;

struct {
    u8 marker_x = 0;
    u8 marker_y = 0;
    u16 timer_count = 0;
    bool sense = false;
    bool inverted = false;  // the last "Video Invert" seen
} board;

// Each field of the board is named here one by one, so a new field that has to survive a saved
// state needs its own entry.
void machine_start_lazercmd() {
    start_state("lazercmd", board, board.marker_x, board.marker_y, board.timer_count, board.sense,
                board.inverted);
}

// The marker's top left: bits 3-7 of its y register count character rows from 1, bits 0-2 pairs
// of lines within the row.
int marker_left() { return board.marker_x - 1; }
int marker_top() {
    return ((board.marker_y >> 3) & 0x1f) * cell_height + (board.marker_y & 7) * 2 - cell_height;
}

// Only the upper bounds are tested, so the caller must pass coordinates that are not negative. A
// corner at y = 232 falls in row 23 and one at x = 257 in column 32; both are dropped here rather
// than marking a wrong cell or one past the end.
void mark_cell(int x, int y) {
    const int row = y / cell_height;
    const int column = x / cell_width;
    if (row < rows && column < columns) videoram_dirty[size_t(row * columns + column)] = 1;
}

// The cells that the marker covers now are drawn again once it has moved.
void lazercmd_marker_dirty() {
    const int x = marker_left();
    const int y = marker_top();
    if (x < 0 || x > 255 || y < 0 || y > 229) return;
    // The four corners of a 4 x 4 square stand for the marker at either size. A cell is larger
    // than 3 pixels both ways, so no cell can lie between two corners unmarked; a marker inside
    // one cell marks it four times, which does no harm.
    for (const int dy : {0, 3}) {
        for (const int dx : {0, 3}) mark_cell(x + dx, y + dy);
    }
}

// --- The board ----------------------------------------------------------------------------------

u8 reversed_nibble(u8 value) {
    // Bit 0 becomes bit 3 and so on: 0x3 gives 0xc. Bits 4-7 of the value are dropped.
    return u8(bit(value, 0) << 3 | bit(value, 1) << 2 | bit(value, 2) << 1 | bit(value, 3));
}

// The port numbers follow the order in which each game's ports are joined below, so a port
// inserted there shifts what the program reads here.
u8 lazercmd_hardware_r(u32 offset) {
    switch (offset & 7) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    case 2: return u8(input_port_read(4));
    case 3: return u8(input_port_read(3));
    // The program sees the counter's low byte in two halves, this one with its bits reversed. A
    // count of 0x1234 reads as 0xc here (3 reversed) and as 4 at offset 5; bits 8-12 show in
    // neither.
    case 4: return reversed_nibble(u8(board.timer_count >> 4));
    case 5: return board.timer_count & 0x0f;
    case 6: return board.marker_x;
    default: return board.marker_y;
    }
}

// The old cells must be marked before the register changes, since lazercmd_marker_dirty() works
// out its place from the registers. Callers pass offset 1 for y or 2 for x; anything but 1 would
// go to x.
void set_marker(u32 offset, u8 data) {
    lazercmd_marker_dirty();
    (offset == 1 ? board.marker_y : board.marker_x) = data;
}

// Lazer Command hears the parity of bits 4-7; the later boards only bits 4 and 5.
void lazercmd_hardware_w(u32 offset, u8 data) {
    if (offset == 0) {
        // An odd number of set bits drives the DAC to full level: 0x10 and 0x70 give 0xff, 0x30
        // gives 0. Bits 0-3 have no part in it.
        const bool on = bit(data, 7) ^ bit(data, 6) ^ bit(data, 5) ^ bit(data, 4);
        DAC_level_w(0, on ? 0xff : 0x00);
    } else if (offset <= 2) {
        set_marker(offset, data);
    }
}

// The exclusive or binds before the choice, so the level is high when just one of the two bits is
// set: 0x10 or 0x20 gives 0xff, 0x30 gives 0.
void medlanes_dac_w(u8 data) { DAC_level_w(0, bit(data, 5) ^ bit(data, 4) ? 0xff : 0x00); }

void medlanes_hardware_w(u32 offset, u8 data) {
    if (offset == 0) {
        medlanes_dac_w(data);
    } else if (offset <= 2) {
        set_marker(offset, data);
    }
}

// Offsets 1-3 are ignored, so the marker registers stay 0. That puts the marker's top at -10, and
// draw_marker() leaves without drawing.
void bbonk_hardware_w(u32 offset, u8 data) {
    if (offset == 0) medlanes_dac_w(data);
}

u8 lazercmd_ctrl_port_r(u32) { return 0; }
u8 lazercmd_data_port_r(u32) { return input_port_read(3) & 0x0f; }

// 128 times a frame; every 8192 counts the SENSE input changes.
void bbonk_timer() { board.timer_count = (board.timer_count + 1) & 0x1fff; }

void lazercmd_timer() {
    bbonk_timer();
    // The count is stepped before this test, so the starting 0 does not count as a wrap: the first
    // change comes after 8192 ticks, which is 64 frames at 128 a frame.
    if (board.timer_count != 0) return;
    board.sense = !board.sense;
    cpu_set_irq_line(0, S2650_LINE_SENSE, board.sense ? LINE_ASSERT : LINE_CLEAR);
}

// --- Video --------------------------------------------------------------------------------------

constexpr OverlayPiece lazercmd_overlay[] = {
    {0, 127, 0, 9, 0x20, 0x80, 0xb0},     {128, 255, 0, 9, 0x20, 0xb0, 0x20},
    {0, 127, 10, 219, 0x20, 0xb0, 0x20},  {128, 255, 10, 219, 0x20, 0x80, 0xb0},
    {0, 127, 220, 229, 0x20, 0x80, 0xb0}, {128, 255, 220, 229, 0x20, 0xb0, 0x20},
};

// Pens 0-2 are black, grey and the marker's white from palette_init_lazercmd(); the film's pens
// have to start after them.
constexpr int overlay_first_pen = 3;

void palette_init_lazercmd(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xb0, 0xb0, 0xb0);
    palette_set_color(2, 0xff, 0xff, 0xff);
    // Two entries a colour code, indexed by the pixel's bit: code 0 shows a clear bit in grey and
    // a set bit in black, code 1 the other way round.
    constexpr u16 codes[] = {1, 0, 0, 1};  // code 1 shows the characters inverted
    std::ranges::copy(codes, table.begin());
}

bool video_start_lazercmd() {
    if (!video_start_generic()) return false;
    // The "Color Overlay" switch is read only at this point, so a change takes effect at the next
    // video start. Marker size and invert are read again at each update.
    if (bit(input_port_read(2), 7)) artwork_build_overlay(lazercmd_overlay, overlay_first_pen);
    return true;
}

// The marker goes straight onto the final bitmap and never into generic_bitmap, so it leaves no
// trace there when it moves.
void draw_marker(Bitmap* bitmap) {
    const int width = bit(input_port_read(2), 6) ? 4 : 2;
    for (int line = 0; line < 2; ++line) {
        const int y = marker_top() + line;
        // The top line is always even, so both lines are off the screen or neither is: -2 means
        // lines -2 and -1, and 238 still fits both 238 and 239. Leaving the function at the first
        // line therefore loses nothing.
        if (y < 0 || y > 239) return;
        for (int j = 0; j < width; ++j) {
            const int x = marker_left() + j;
            // Columns are clipped pixel by pixel. With an x register of 0 the left edge is -1 and
            // the rest of the marker still shows; at 254 a large marker shows just two of its four
            // columns.
            if (x >= 0 && x <= 255) bitmap->put_pixel(x, y, Machine->pens[marker_pen]);
        }
    }
}

void video_update_lazercmd(Bitmap* bitmap, const Rectangle*) {
    const bool inverted = bit(input_port_read(2), 5);
    // generic_bitmap holds characters already drawn in one colour code. When the invert switch
    // flips, each of them is stale although no video RAM was written, so the dirty flags alone are
    // not enough.
    const bool all = inverted != board.inverted || vh_attribute_changed();
    board.inverted = inverted;
    const Rectangle& visible = Machine->visible_area;
    for (int cell = 0; cell < cells; ++cell) {
        if (!all && !videoram_dirty[size_t(cell)]) continue;
        videoram_dirty[size_t(cell)] = 0;
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[cell], inverted ? 1 : 0, false, false,
                cell_width * (cell % columns), cell_height * (cell / columns), &visible,
                DRAW_OPAQUE);
    }
    copy_generic_bitmap(bitmap, &visible);
    // This must follow the copy, which would otherwise cover the marker.
    draw_marker(bitmap);
}

// --- Game inits ---------------------------------------------------------------------------------

// The program lies in ROMs of four bits: each byte is the high nibble of one and the low nibble
// of another, stored inverted.
void join_nibbles(u32 length, u32 distance) {
    // The join is done in place and upwards, so the low nibbles must still be raw when they are
    // reached; that holds as long as distance is at least length, as in both calls. Bytes 0x05 and
    // 0x0a make 0x5a, stored as 0xa5.
    u8* const program = region_base(REGION_TYPE_CPU1);
    for (u32 i = 0; i < length; ++i) {
        program[i] = u8(~((program[i] << 4) | (program[i + distance] & 0x0f)));
    }
}

// The character ROM's 64 characters of 8 x 8 become 256 of 8 x 10: four sets that end in the
// grid's lines, or without them, and with or without their rightmost column.
void build_characters() {
    // Each set takes 64 x 10 = 0x280 bytes, so the four end at 0x0a00, just where the ROM's own
    // data begins, and the source is not overwritten while it is read. Code 0x41 is character 1 of
    // set 1: its bytes start at 0x28a and come from 0x0a08.
    u8* const gfx = region_base(REGION_TYPE_GFX1);
    constexpr u32 rom_at = 0x0a00;
    constexpr u32 sets[4] = {0x000, 0x280, 0x500, 0x780};
    for (u32 c = 0; c < 64; ++c) {
        for (u32 set = 0; set < 4; ++set) {
            u8* const character = gfx + sets[set] + cell_height * c;
            const u8 keep = set < 2 ? 0xff : 0xfe;
            for (u32 row = 0; row < 8; ++row) character[row] = gfx[rom_at + 8 * c + row] & keep;
            character[8] = keep;
            character[9] = set % 2 == 0 ? keep : 0x00;
        }
    }
}

void init_lazercmd() {
    join_nibbles(0x0c00, 0x1000);
    build_characters();
}

void init_medlanes() {
    // The longer span also covers the second ROM range that medlanes_map adds from 0x1000: its
    // high nibbles are loaded there and its low ones at 0x5000, 0x4000 further on.
    join_nibbles(0x4000, 0x4000);
    build_characters();
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
template <WriteFunction<u8> Hardware>
constexpr MapRow<u8> lazercmd_map[] = {
    {0x0000, 0x0bff, HANDLER_ROM,         HANDLER_ROM},
    {0x1c00, 0x1c1f, HANDLER_RAM,         HANDLER_RAM},
    {0x1c20, 0x1eff, HANDLER_RAM,         {generic_videoram_w, &videoram, &videoram_size}},
    {0x1f00, 0x1f07, lazercmd_hardware_r, {}},
    {0x1f00, 0x1f03, {},                  Hardware},
};

constexpr auto medlanes_map = amend_map(lazercmd_map<medlanes_hardware_w>, {
    {0x1000, 0x1800, HANDLER_ROM, HANDLER_ROM},
});

constexpr MapRow<u8> lazercmd_io[] = {
    {S2650_IO_CONTROL, S2650_IO_CONTROL, lazercmd_ctrl_port_r, HANDLER_NOP},
    {S2650_IO_DATA,    S2650_IO_DATA,    lazercmd_data_port_r, HANDLER_NOP},
};
// clang-format on

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 10,
    .total = 256,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 10, 8),
    .element_increment = 80,
};

constexpr GraphicsDecodeEntry lazercmd_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
};

constexpr DACInterface lazercmd_dac{.num = 1, .mixing_level = {100}};

// The other two games start from this description and replace parts of it, so a change here
// reaches all three.
void construct_lazercmd(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_S2650, 224'000)
        ->memory(lazercmd_map<lazercmd_hardware_w>)
        .ports(lazercmd_io)
        .vblank_irq(lazercmd_timer, 128);
    md.machine_start_fn = machine_start_lazercmd;

    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 229});
    md.gfx_decode_list = lazercmd_graphics;
    mdesc_set_palette(md, 0x8003, 4, palette_init_lazercmd);
    mdesc_set_video(md, video_start_lazercmd, video_update_lazercmd);

    mdesc_add_sound(md, "dac", lazercmd_dac);
}

void construct_medlanes(MachineDescription& md) {
    construct_lazercmd(md);
    mdesc_find_cpu(md, "main")->memory(medlanes_map);
    // The ten lines below the characters become visible, and there only the marker can appear.
    md.initial_visible_area = {0, 255, 0, 239};
}

void construct_bbonk(MachineDescription& md) {
    construct_lazercmd(md);
    // With bbonk_timer() alone the count still runs for the program to read, but the SENSE line is
    // not driven.
    mdesc_find_cpu(md, "main")->memory(lazercmd_map<bbonk_hardware_w>).vblank_irq(bbonk_timer, 128);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04};

// The argument picks only the default; the bit must stay the one that video_update_lazercmd()
// tests.
constexpr auto video_invert(bool on) {
    return dip(0x20, "Video Invert", {{0x00, "Off", !on}, {0x20, "On", on}});
}

constexpr auto color_overlay(bool on) {
    return dip(0x80, "Color Overlay", {{0x00, "Off", !on}, {0x80, "On", on}});
}

constexpr auto marker_size(bool large) {
    return dip(0x40, "Marker Size", {{0x00, "Small", !large}, {0x40, "Large", large}});
}

// Player 2's start button keeps its bit even where it is unused, so the nibble that the data port
// returns has the same layout in each game.
constexpr auto coin_port(bool two_players) {
    return port(
        dip(0x01, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x01, "1 Coin/1 Credit", is_default}}),
        active_low(0x02, IPT_START1), active_low(0x04, two_players ? IPT_START2 : IPT_UNUSED),
        active_high(0x08, IPT_COIN1));
}

// It fills the fifth place, port 4, which lazercmd_hardware_r() reads at offset 2.
constexpr auto unused_port = port(active_high(0xff, IPT_UNUSED));

// clang-format off
constexpr auto lazercmd_ports = join(
    port(joystick_8way(1, stick)),
    port(joystick_8way(2, stick)),
    port(dip(0x03, "Game Time", {{0x00, "60 seconds"}, {0x01, "90 seconds"}, {0x02, "120 seconds"},
                                 {0x03, "180 seconds", is_default}}),
         video_invert(true), marker_size(true), color_overlay(true)),
    coin_port(true),
    port(buttons(1, {0x02, 0x08}), buttons(2, {0x01, 0x04})));

constexpr auto medlanes_ports = join(
    port(joystick_8way(1, {.left = 0x08, .right = 0x04}), buttons(1, {0x02, 0x01})),
    port(with_key(active_low(0x01, IPT_BUTTON3, "Hook Left"), KEY_Z),
         with_key(active_low(0x02, IPT_BUTTON4, "Hook Right"), KEY_X)),
    port(dip(0x01, "Game Timer", {{0x00, "Off"}, {0x01, "On", is_default}}),
         dip(0x02, "Time", {{0x00, "3 seconds"}, {0x02, "5 seconds", is_default}}),
         video_invert(false), marker_size(false), color_overlay(false)),
    coin_port(false),
    unused_port);

constexpr auto bbonk_ports = join(
    port(joystick_8way(1, stick)),
    port(joystick_8way(2, stick)),
    port(dip(0x03, "Games to win", {{0x02, "2", is_default}, {0x03, "3"}, {0x00, "4"}, {0x01, "5"}}),
         video_invert(false), color_overlay(false)),
    coin_port(false),
    unused_port);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto character_rom = join(rom_region(REGION_TYPE_GFX1, 0x0c00, REGIONFLAG_DISPOSE),
                                    rom_load(unknown_file_name(REGION_TYPE_GFX1), 0x0a00, 0x0200));

// High nibbles first, then the low ones.
constexpr auto lazercmd_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<3>(REGION_TYPE_CPU1, 0x0000, 0x0400),
         unnamed_series<3>(REGION_TYPE_CPU1, 0x1000, 0x0400, 4), character_rom);

constexpr auto bbonk_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<2>(REGION_TYPE_CPU1, 0x0000, 0x0400),
         unnamed_series<2>(REGION_TYPE_CPU1, 0x1000, 0x0400, 3), character_rom);

constexpr auto medlanes_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<3>(REGION_TYPE_CPU1, 0x0000, 0x0400),
         unnamed_series<2>(REGION_TYPE_CPU1, 0x1000, 0x0400, 4),
         unnamed_series<3>(REGION_TYPE_CPU1, 0x4000, 0x0400, 6),
         unnamed_series<2>(REGION_TYPE_CPU1, 0x5000, 0x0400, 9), character_rom);

constexpr auto meadows = "Meadows Games, Inc.";

constexpr GameRecord games[] = {
    {"lazercmd", "", "1976", "Lazer Command", meadows, construct_lazercmd, lazercmd_ports,
     lazercmd_roms, ORIENT_ROT0, init_lazercmd},
    {"medlanes", "", "1977", "Meadows Lanes", meadows, construct_medlanes, medlanes_ports,
     medlanes_roms, ORIENT_ROT0, init_medlanes},
    {"bbonk", "", "1976", "Bigfoot Bonkers", meadows, construct_bbonk, bbonk_ports, bbonk_roms,
     ORIENT_ROT0, init_lazercmd},
};

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes the table
// visible to the linker.
extern const GameTable lazercmd_games{games};

}  // namespace vesk
