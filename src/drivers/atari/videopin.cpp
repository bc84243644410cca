// Video Pinball: a 6502 board with a playfield of 48 x 32 characters seen through a printed
// backdrop, and a ball drawn from a position latch beside four marker cells. The interrupt routine
// turns the time that the plunger button is held into a two-bit sensor sequence. The board's sound
// is not emulated.
#include <algorithm>

#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"
#include "video/artwork.h"

namespace vesk {
namespace {

struct {
    u8 ball_position = 0;  // bits 0-3 back across from the cell's corner, 4-7 back down
    bool plunger = false;  // the level at the last frame
    int hold = 0;
    int sensor = -1;  // reads to go until the plunger's sensor closes; -1 once it has
} board;

Artwork* backdrop = nullptr;

void videopin_start_machine() {
    start_state("videopin", board, board.ball_position, board.plunger, board.hold, board.sensor);
}

// The frames that a plunger pulled all the way holds.
constexpr int full_hold = 120;

// Once a frame the plunger is looked at: the longer it was held, the sooner the sensor closes.
void videopin_interrupt() {
    if (cpu_getiloops() == 0) {
        const bool plunger = bit(input_port_read(3), 0);
        if (plunger != board.plunger) {
            if (!plunger) {
                // The count held is the program's 120 frames at most, whatever a state holds.
                board.sensor = std::clamp(board.hold, 0, full_hold) * 5 + 3;
                cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
            } else {
                board.hold = full_hold;
            }
        }
        board.plunger = plunger;
        if (plunger && board.hold > 0) --board.hold;
    }
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

u8 videopin_in2_r(u32) {
    u8 value = u8(input_port_read(2));
    if (board.sensor >= 0) --board.sensor;
    if (board.sensor != 0) value |= 0x02;
    if (board.sensor == -1) value |= 0x01;
    return value;
}

void videopin_ball_position_w(u32, u8 data) { board.ball_position = data; }

void out1_w(u32, u8 data) {
    error_log_printf(bit(data, 4) ? "out1_w, NMI mask OFF\n" : "out1_w, NMI mask ON\n");
}

// --- Video --------------------------------------------------------------------------------------

void videopin_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    table[0] = 0;
    table[1] = 1;
}

constexpr u32 backdrop_first_pen = 2;

bool videopin_video_start() {
    if (!video_start_generic()) return false;
    backdrop = artwork_load_screen("videopin.png", backdrop_first_pen);
    if (backdrop) {
        copybitmap(generic_bitmap, backdrop->composed, false, false, 0, 0, &Machine->visible_area,
                   DRAW_OPAQUE);
    }
    return true;
}

struct Place {
    int x = 0;
    int y = 0;
};

// The playfield's rows run across the monitor, and wrap round half-way.
Place cell_place(u32 offset) {
    const int row = int(offset / 32);
    const int column = int(offset % 32);
    const int x = 8 * row < 128 ? 8 * row + 256 : 8 * row - 128;
    return {x + 32, 8 * column + 36};
}

constexpr Rectangle playfield_clip{32, 328, 36, 292};

void draw_cell(u32 offset) {
    const u8 code = videoram[offset];
    const Place place = cell_place(offset);
    if (backdrop) {
        const Rectangle block{place.x, place.x + 7, place.y, place.y + 7};
        copybitmap(generic_bitmap, backdrop->composed, false, false, 0, 0, &block, DRAW_OPAQUE);
    }
    drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, 0, false, bit(code, 6), place.x, place.y,
            &playfield_clip, backdrop ? DRAW_PEN : DRAW_OPAQUE, 0);
}

// The ball goes beside one of the four cells that the program marks.
void draw_ball(Bitmap* bitmap, std::span<const u32> markers) {
    const u32 chosen = markers[1] - markers[3] > 32 ? markers[1] : markers[3];
    Place place = cell_place(chosen);
    const int across = board.ball_position & 0x0f;
    const int down = board.ball_position >> 4;
    if (across != 0) place.x += 16 - across;
    if (down != 0) place.y += 16 - down;
    drawgfx(bitmap, Machine->gfx[1], 0, 0, false, false, place.x, place.y, &playfield_clip,
            backdrop ? DRAW_PEN : DRAW_OPAQUE, 0);
}

// The ball is drawn over the screen rather than into the kept characters, where it would stay
// behind as it moves.
void videopin_video_update(Bitmap* bitmap, const Rectangle*) {
    std::array<u32, 4> markers{};
    size_t found = 0;
    redraw_characters(draw_cell, vh_attribute_changed());
    for (u32 offset = videoram_size; offset-- > 0;) {
        if (!bit(videoram[offset], 7)) continue;
        if (found < markers.size()) markers[found] = offset;
        ++found;
    }
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    if (found == markers.size()) draw_ball(bitmap, markers);
}

constexpr auto& videopin_in0_r = in_port_0_r;
constexpr auto& videopin_in1_r = in_port_1_r;

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> videopin_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,    HANDLER_RAM},
    {0x0200, 0x07ff, HANDLER_RAM,    {generic_videoram_w, &videoram, &videoram_size}},
    {0x0800, 0x0800, videopin_in2_r, HANDLER_NOP},
    {0x0801, 0x0801, {},             HANDLER_NOP},
    {0x0802, 0x0802, {},             watchdog_kick_w},
    {0x0804, 0x0804, {},             videopin_ball_position_w},
    {0x0805, 0x0805, {},             out1_w},
    {0x0806, 0x0806, {},             HANDLER_NOP},
    {0x1000, 0x1000, videopin_in0_r, {}},
    {0x1800, 0x1800, videopin_in1_r, {}},
    {0x2000, 0x3fff, HANDLER_ROM,    HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,    {}},
};
// clang-format on

constexpr GraphicsLayout ball_layout = one_bit_layout(8, 8, 4);

constexpr GraphicsDecodeEntry videopin_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_row_characters, 0, 1},
    {REGION_TYPE_GFX1, 0x400, &ball_layout, 0, 1},
};

void construct_videopin(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 750'000)
        ->memory(videopin_map)
        .vblank_irq(videopin_interrupt, 8);
    md.machine_start_fn = videopin_start_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 360, 312, {0, 359, 0, 311});
    md.gfx_decode_list = videopin_graphics;
    mdesc_set_palette(md, 256 + 32768, 2, videopin_init_palette);
    mdesc_set_video(md, videopin_video_start, videopin_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto videopin_ports = join(
    port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_BUTTON1),
         active_low(0x08, IPT_BUTTON2), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_UNKNOWN), service_mode(0x40)),
    port(dip(0xc0, "Coin Mode", {{0xc0, "2 Coins/1 Credit"}, {0x80, "1 Coin/1 Credit", is_default},
                                 {0x40, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x30, "Language", {{0x00, "English", is_default}, {0x10, "German"}, {0x20, "French"},
                                {0x30, "Spanish"}}),
         dip(0x08, "Balls", {{0x00, "5"}, {0x08, "3", is_default}}),
         dip(0x04, "Replay", {{0x00, "Special 1 Replay", is_default}, {0x04, "80000 Points"}}),
         dip(0x01, "Replay Points", {{0x00, "3b 180000/5b 300000"},
                                     {0x01, "3b 210000/5b 350000", is_default}}),
         dip(0x02, "Extra Ball", {{0x00, "Extra Ball", is_default}, {0x02, "50000 Points"}})),
    port(active_high(0x03, IPT_UNUSED), active_high(0x40, IPT_BUTTON3),
         active_high(0x80, IPT_VBLANK)),
    port(active_high(0x01, IPT_BUTTON4)));

constexpr auto videopin_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    nibble_pair("34242-01.e0", "34237-01.k0", 0x2000, 0x0400),
    nibble_pair("34243-01.d0", "34238-01.j0", 0x2400, 0x0400),
    nibble_pair("34250-01.h1", "34249-01.h1", 0x2800, 0x0400),
    nibble_pair("34244-01.c0", "34240-01.h0", 0x2c00, 0x0400),
    nibble_pair("34252-01.e1", "34247-01.k1", 0x3000, 0x0400),
    nibble_pair("34246-01.a0", "34239-01.h0", 0x3400, 0x0400),
    nibble_pair("34251-01.f1", "34248-01.j1", 0x3800, 0x0400),
    nibble_pair("34245-01.b0", "34241-01.f0", 0x3c00, 0x0400, 0xfc00),
    rom_region(REGION_TYPE_GFX1, 0x0520, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0200, {"34258-01.c5", "34259-01.d5"}),
    rom_load("34257-01.m1", 0x0400, 0x0020),
    rom_load("9402-01.h4", 0x0420, 0x0100));

constexpr GameRecord games[] = {
    {"videopin", "", "1979", "Video Pinball", "Atari", construct_videopin, videopin_ports,
     videopin_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

extern const GameTable videopin_games{games};

}  // namespace vesk
