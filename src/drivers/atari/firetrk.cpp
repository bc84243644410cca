// Fire Truck: one player steers the cab and the other the trailer of a fire engine. A 6808 board
// with a scrolling playfield of 16 x 16 tiles, the cab at a fixed place, a free 64 x 64 trailer and
// two columns of score characters; a collision is found by drawing the vehicles over a copy of the
// screen and looking at the pixels they changed. Motor, horn, siren, crash, skid, bell and the
// extended-play tone come from discrete circuits.
#include "audio/analog/discrete.h"
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// last_front and last_rear are the dial readings at the last steering reset, from which
// firetrk_input_r measures the turn.
struct {
    bool flash = false;  // inverts the picture
    u8 latch_a = 0;      // bit 6: the vehicles ran over something that is not the background
    u8 latch_b = 0;      // bits 2-3: the wheels' pulse flags; bit 6: over the background
    u8 last_front = 0;
    u8 last_rear = 0;
} board;

// The first 32 bytes of the processor's work RAM are the score characters; the rest of the block
// is not drawn.
MappedRam<u8> score_ram;
// One byte for each of 16 x 16 tiles, row after row.
MappedRam<u8> playfield;
MappedRam<u8> scroll_y;
MappedRam<u8> scroll_x;
MappedRam<u8> cab_latch;  // bits 0-1 the picture, 2 and 3 the mirrors, 4 the turned views
MappedRam<u8> trailer_x;
MappedRam<u8> trailer_y;
MappedRam<u8> trailer_latch;  // bits 0-2 the picture, 3 and 4 the mirrors
// Holds the screen as it was before the vehicles were drawn, in the areas that test_collisions
// looks at.
Bitmap* work_bitmap = nullptr;

void firetrk_start_machine() {
    start_state("firetrk", board, board.flash, board.latch_a, board.latch_b, board.last_front,
                board.last_rear);
}

// --- The sound's inputs -------------------------------------------------------------------------

enum SoundInput : u32 { MOTOR, HORN, SIREN, CRASH, SKID, BELL, ATTRACT, EXTENDED_PLAY };

// The number of an input is what ties a write here to its dss_input node in the circuit, so the
// two lists must use the same names.
void sound_input(SoundInput input, u32 value) { discrete_sound_w(input, u8(value)); }

// One byte sets two sounds: 0xa3 gives the motor 3 and the siren 10.
void firetrk_motor_w(u32, u8 data) {
    sound_input(MOTOR, data & 0x0f);
    sound_input(SIREN, data >> 4);
}

void firetrk_crash_w(u32, u8 data) { sound_input(CRASH, data >> 4); }
// The write itself starts the skid, whatever its data; it sounds until firetrk_skid_reset_w.
void firetrk_skid_w(u32, u8) { sound_input(SKID, 1); }
void firetrk_xtndply_w(u32, u8 data) { sound_input(EXTENDED_PLAY, !bit(data, 0)); }

// Attract and bell are active low: bit 4 clear lets the motor, horn, siren and crash sound, and
// bit 7 clear strikes the bell.
void firetrk_output_w(u32, u8 data) {
    board.flash = bit(data, 2);
    sound_input(ATTRACT, !bit(data, 4));
    sound_input(BELL, !bit(data, 7));
}

// --- Inputs -------------------------------------------------------------------------------------

// A quarter of the turn since the last reset, toward zero, gives a pulse.
int wheel_turn(u32 dial, u8 last) { return i8(u8(dial - last)) / 4; }

// Eight addresses give one bit each of three ports: bit 0 from the first, bit 6 from the second,
// bit 7 from the third. A read at any of them brings the wheels up to date first, so a read can
// clear the pulse flags.
u8 firetrk_input_r(u32 offset) {
    u32 a = input_port_read(1);
    const u32 b = input_port_read(2);
    const u32 c = input_port_read(3);
    // The difference is taken in 8 bits, so it survives the dial's wrap: from 0xfa to 0x02 is 8
    // steps and gives 2, while 3 steps back give 0 and count as no turn yet.
    const int front = wheel_turn(input_port_read(4), board.last_front);
    if (front != 0) {
        // The direction is worked out afresh on each read, 1 for back. The flag is latched: once
        // cleared it stays 0 until the steering reset, even if the wheel goes back to where it
        // was.
        if (front < 0) a |= 0x04;
        board.latch_b &= ~0x04;
    }
    const int rear = wheel_turn(input_port_read(5), board.last_rear);
    if (rear != 0) {
        if (rear < 0) a |= 0x08;
        board.latch_b &= ~0x08;
    }
    const unsigned n = offset & 7;
    // At offset 2, bit 0 is the front wheel's direction and bit 7 its pulse flag, 0 when it has
    // turned. At offset 6 the same two bits are the collision latches.
    return u8(bit(a | board.latch_a, n) | bit(b, n) << 6 | bit(c | board.latch_b, n) << 7);
}

u8 firetrk_dsw_r(u32 offset) {
    const u32 switches = input_port_read(0);
    // Addresses 0, 1 and 2 take the switches from the top: language, game time, extended play. The
    // coinage comes along in bits 2-3 each time. With the default switches, 0x16, address 1 gives
    // 2 << 2 | 1 = 9.
    const unsigned shift = 6 - 2 * (offset % 3);
    return u8((switches & 3) << 2 | (switches >> shift & 3));
}

// Both halves are needed: the flags go back to not turned, and the present dials become the new
// zero. With the old dials kept, the next read would clear the flags again at once.
void firetrk_steer_reset_w(u32, u8) {
    board.latch_b |= 0x0c;
    board.last_front = u8(input_port_read(4));
    board.last_rear = u8(input_port_read(5));
}

// The latch is set again at the next picture if a vehicle is still over the background.
void firetrk_crash_reset_w(u32, u8) { board.latch_b &= ~0x40; }

// One write ends the skid's sound and forgets what set its latch.
void firetrk_skid_reset_w(u32, u8) {
    board.latch_a &= ~0x40;
    sound_input(SKID, 0);
}

// NMI at the vertical blank, unless the service switch holds it off; IRQ half a frame later.
void firetrk_interrupt() {
    // This runs twice a frame, as construct_firetrk asks, and the loop count tells the two calls
    // apart.
    if (cpu_getiloops() != 0) {
        generate_interrupt(0, LINE_HOLD);
    } else if (!bit(input_port_read(1), 7)) {
        // The 6808 takes an NMI on an edge, so a pulse will do; the IRQ above is held until it is
        // taken.
        generate_interrupt(NMI_LINE, LINE_PULSE);
    }
}

// The two nibble halves of the program's upper part.
void init_firetrk() {
    // Each byte is the low nibble from 0x10000 on, moved up, joined to the low nibble 0x1000
    // further: 0x0a and 0x05 make 0xa5. The sources lie beyond the processor's 64 KB. The result
    // goes to 0x3000 and again to 0xf000, where the 6808 finds its vectors.
    u8* const memory = region_base(REGION_TYPE_CPU1);
    for (u32 i = 0; i < 0x1000; ++i) {
        memory[0x3000 + i] = memory[0xf000 + i] =
            u8(memory[0x10000 + i] << 4 | (memory[0x11000 + i] & 0x0f));
    }
}

// --- Video --------------------------------------------------------------------------------------

void firetrk_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0x55, 0x55, 0x55);
    palette_set_color(2, 0xaa, 0xaa, 0xaa);
    palette_set_color(3, 0xff, 0xff, 0xff);
    // Eight sets of two pens. Sets 4-7 are sets 0-3 with colour n changed to 3 - n, so adding 4 to
    // a set inverts it. Set 7 is white on black and set 3 black on white; sets 0 and 4 have the
    // same colour in both pens.
    constexpr u16 colors[] = {0, 0, 1, 0, 2, 0, 3, 0, 3, 3, 2, 3, 1, 3, 0, 3};
    std::ranges::copy(colors, table.begin());
}

// The work bitmap has the screen's size, so a pixel has the same coordinates in both. A failed
// allocation is reported as false.
bool firetrk_video_start() {
    work_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return work_bitmap != nullptr;
}

// Corners are inclusive and not clipped: the trailer can lie partly or wholly off the visible
// area.
struct VehiclePlaces {
    Rectangle trailer;
    Rectangle cab;
};

constexpr int cab_x = 0x7c;
constexpr int cab_y = 0x78;

// The mirror bits also turn round the direction in which the position counts. With trailer_x at
// 0x80 the left edge is 0xd0 - 0x80 = 80 unmirrored and 0x80 - 0x2f = 81 mirrored.
VehiclePlaces vehicle_places() {
    const u8 trailer = trailer_latch[0];
    const int x = bit(trailer, 3) ? trailer_x[0] - 0x2f : 0xd0 - trailer_x[0];
    const int y = bit(trailer, 4) ? trailer_y[0] - 0x2f : 0xd0 - trailer_y[0];
    return {{x, x + 63, y, y + 63}, {cab_x, cab_x + 31, cab_y, cab_y + 31}};
}

// Pen 0 is left out, so just the vehicle's shape is painted. It is called twice a frame, for the
// collision test and for the picture, and must cover the same pixels both times.
void draw_vehicles(Bitmap* bitmap, u32 color, const Rectangle& visible) {
    const VehiclePlaces places = vehicle_places();
    const u8 trailer = trailer_latch[0];
    drawgfx(bitmap, Machine->gfx[2], trailer & 7, color, bit(trailer, 3), bit(trailer, 4),
            places.trailer.min_x, places.trailer.min_y, &visible, DRAW_PEN, 0);
    const u8 cab = cab_latch[0];
    // Bit 4 picks between two decodings of the same ROM, upright and turned.
    drawgfx(bitmap, Machine->gfx[bit(cab, 4) ? 4 : 3], cab & 3, color, bit(cab, 2), bit(cab, 3),
            cab_x, cab_y, &visible, DRAW_PEN, 0);
}

// What the vehicles changed tells what they ran over. Only the pixels under them can change.
void test_collisions(Bitmap* bitmap, u32 shade, const Rectangle& visible) {
    // Both areas are saved before either vehicle is drawn, so where the trailer and cab overlap
    // they do not count as a collision with each other.
    const VehiclePlaces places = vehicle_places();
    const Rectangle areas[] = {places.trailer.intersect(visible), places.cab.intersect(visible)};
    for (const Rectangle& area : areas) {
        // A trailer out of sight leaves an empty area, which is not copied.
        if (!area.empty()) copybitmap(work_bitmap, bitmap, false, false, 0, 0, &area, DRAW_OPAQUE);
    }
    // The shade gives a set whose pen 1 is black, or white when the picture is inverted. A pixel
    // that already has that colour does not change and so is never seen as a hit.
    draw_vehicles(bitmap, shade, visible);
    // White is the background, or black when inverted. The vehicles over it set latch_b; over
    // either grey they set latch_a. The bits are only set here, and stay until the program resets
    // them.
    const u32 background = Machine->pens[board.flash ? 0 : 3];
    for (const Rectangle& area : areas) {
        for (int y = area.min_y; y <= area.max_y; ++y) {
            for (int x = area.min_x; x <= area.max_x; ++x) {
                const u32 under = work_bitmap->get_pixel(x, y);
                if (under == bitmap->get_pixel(x, y)) continue;
                (under == background ? board.latch_b : board.latch_a) |= 0x40;
            }
        }
    }
}

// The order matters: playfield, score, collision test, vehicles. The test needs the finished
// screen without vehicles, and the last drawing covers all that the test painted.
void firetrk_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    const u32 shade = board.flash ? 4 : 0;
    // Positions wrap at 256, so with a scroll of 5 column 0 lands at 251. The part past the right
    // edge is not drawn again on the left. The strip left there, up to 15 pixels wide, is hidden
    // by the left score column, and the one at the top lies above the first visible line, 16.
    for (u32 row = 0; row < 16; ++row) {
        for (u32 column = 0; column < 16; ++column) {
            const u8 tile = playfield[row * 16 + column];
            drawgfx(bitmap, Machine->gfx[1], tile & 0x3f, (tile >> 6) + shade, false, false,
                    int((column * 16 - scroll_x[0]) & 0xff), int((row * 16 - scroll_y[0]) & 0xff),
                    &visible, DRAW_OPAQUE);
        }
    }
    // The first 16 characters go down the left edge and the next 16 down the right: byte 17 stands
    // at x 240, y 16. They are opaque and drawn after the playfield, so they cover it.
    for (u32 n = 0; n < 32; ++n) {
        drawgfx(bitmap, Machine->gfx[0], score_ram[n], board.flash ? 3 : 7, false, false,
                n < 16 ? 0 : 240, int(n % 16) * 16, &visible, DRAW_OPAQUE);
    }

    test_collisions(bitmap, shade, visible);
    // White vehicles in the plain picture, black ones in the inverted.
    draw_vehicles(bitmap, board.flash ? 3 : 7, visible);

    // The horn's button goes straight to the sound once a frame; the program has no address to
    // write it.
    sound_input(HORN, input_port_read(6) & 1);
}

// --- The sound ----------------------------------------------------------------------------------

constexpr auto motor = discrete_node(1);
// Nodes 1-8 are the inputs in the order of SoundInput, so each node is its input's number plus
// one.
constexpr auto horn = discrete_node(2);
// The input is turned round as 15 less the value written, as are those of the motor and crash. The
// siren's filtered value v gives a pitch of 526 + 8.75 v and a duty of 37 + 1.75 v, so at the full
// 15 they reach 657.25 and 63.25.
constexpr auto siren = discrete_node(3);
// Sets the strength of the noise, so a written 15 makes it silent and a written 0 loudest.
constexpr auto crash = discrete_node(4);
// Gates the square wave alone; the noise that shakes its pitch runs on unheard.
constexpr auto skid = discrete_node(5);
// Starts the one-shot that lets the tone through. The same input sets its strength: (0 - 1) * -469
// = 469 at rest and 0 while it is set, smoothed by a filter of 10000 x 1e-6, or 10 ms, so that the
// stroke fades instead of stopping dead.
constexpr auto bell = discrete_node(6);
// Enables the motor, horn, siren and crash. The skid, bell and extended-play tone do not depend on
// it.
constexpr auto attract = discrete_node(7);
constexpr auto extended_play = discrete_node(8);

// clang-format off
constexpr DiscreteNodeDesc firetrk_circuit[] = {
    dss_input(motor, MOTOR, 0x0f, -1, 15),
    dss_input(horn, HORN, 0x0f),
    dss_input(siren, SIREN, 0x0f, -1, 15),
    dss_input(crash, CRASH, 0x0f, -1, 15),
    dss_input(skid, SKID, 0x0f),
    dss_input(bell, BELL, 0x0f),
    dss_input(attract, ATTRACT, 0x0f),
    dss_input(extended_play, EXTENDED_PLAY, 0x0f),
    // The motor: two square waves whose pitch the motor's setting lowers.
    dst_gain(discrete_node(18), 1, motor, 2.625),
    dst_adder(discrete_node(17), 1, discrete_node(18), 185),
    dss_squarewave(discrete_node(16), 1, discrete_node(17), 408.5, 50),
    dst_gain(discrete_node(14), 1, motor, 0.5),
    dst_adder(discrete_node(13), 1, discrete_node(14), 30),
    dss_squarewave(discrete_node(12), 1, discrete_node(13), 408.5, 50),
    dst_adder(discrete_node(10), attract, discrete_node(12), discrete_node(16)),
    // The horn.
    dss_squarewave(discrete_node(29), attract, 750, 1002, 50),
    dst_gain(discrete_node(20), horn, discrete_node(29), 1),
    // The siren sweeps as its filter charges.
    dst_rcfilter(discrete_node(38), 1, siren, 250000, 1e-6),
    dst_gain(discrete_node(36), 1, discrete_node(38), 8.75),
    dst_adder(discrete_node(35), 1, discrete_node(36), 526),
    dst_gain(discrete_node(34), 1, discrete_node(38), 1.75),
    dst_adder(discrete_node(33), 1, discrete_node(34), 37),
    dss_squarewave(discrete_node(30), attract, discrete_node(35), 147, discrete_node(33)),
    // The crash.
    dss_noise(discrete_node(49), attract, 23483, crash),
    dst_gain(discrete_node(40), 1, discrete_node(49), 147),
    // The skid: a square wave whose pitch filtered noise shakes.
    dss_noise(discrete_node(59), 1, 23483, 5000),
    dst_rcfilter(discrete_node(58), 1, discrete_node(59), 2200, 2.2e-6),
    dst_adder(discrete_node(57), 1, discrete_node(58), 1500),
    dss_squarewave(discrete_node(50), skid, discrete_node(57), 668, 50),
    // The bell rings for a while after each stroke.
    dss_oneshot(discrete_node(69), bell, 1, 1, 0.6),
    dst_adder(discrete_node(68), 1, bell, -1),
    dst_gain(discrete_node(67), 1, discrete_node(68), -469),
    dst_rcfilter(discrete_node(66), 1, discrete_node(67), 10000, 1e-6),
    dss_squarewave(discrete_node(60), discrete_node(69), 5870, discrete_node(66), 50),
    // The extended-play tone.
    dss_squarewave(discrete_node(70), extended_play, 5870, 4691, 50),
    dst_adder(discrete_node(91), 1, discrete_node(10), discrete_node(20), discrete_node(30),
              discrete_node(40)),
    dst_adder(discrete_node(92), 1, discrete_node(50), discrete_node(60), discrete_node(70),
              discrete_node(91)),
    dst_gain(discrete_node(90), 1, discrete_node(92), 6.5535),
    dso_output(discrete_node(90), discrete_node(90)),
};
// clang-format on

constexpr DiscreteInterface firetrk_sound{firetrk_circuit};

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> firetrk_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,     {HANDLER_RAM, &score_ram}},
    {0x0800, 0x08ff, HANDLER_RAM,     {HANDLER_RAM, &playfield}},
    {0x1000, 0x1000, {},              {HANDLER_RAM, &scroll_y}},
    {0x1020, 0x1020, {},              {HANDLER_RAM, &scroll_x}},
    {0x1048, 0x1048, {},              firetrk_crash_reset_w},
    {0x1060, 0x1060, {},              firetrk_skid_reset_w},
    {0x1080, 0x1080, {},              {HANDLER_RAM, &cab_latch}},
    {0x10a0, 0x10a0, {},              firetrk_steer_reset_w},
    {0x10c0, 0x10c0, {},              HANDLER_RAM},
    {0x10e0, 0x10e0, {},              HANDLER_RAM},
    {0x1400, 0x1400, {},              firetrk_motor_w},
    {0x1420, 0x1420, {},              firetrk_crash_w},
    {0x1440, 0x1440, {},              firetrk_skid_w},
    {0x1460, 0x1460, {},              {HANDLER_RAM, &trailer_x}},
    {0x1480, 0x1480, {},              {HANDLER_RAM, &trailer_y}},
    {0x14a0, 0x14a0, {},              {HANDLER_RAM, &trailer_latch}},
    {0x14c0, 0x14c0, {},              firetrk_output_w},
    {0x14e0, 0x14e0, {},              firetrk_xtndply_w},
    {0x1800, 0x1807, firetrk_input_r, HANDLER_RAM},
    {0x1c00, 0x1c02, firetrk_dsw_r,   {}},
    {0x2000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout score_layout{
    .width = 16,
    .height = 16,
    .total = 32,
    .planes = 1,
    .plane_offset = {4},
    .x_offset = steps(24, 4) + steps(0, 4) + steps(8, 4) + steps(16, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512,
};

// 64 tiles of 32 bytes fill the 0x0800 bytes of the ROM, and six bits of a playfield byte reach
// each of them.
constexpr GraphicsLayout playfield_layout = one_bit_layout(16, 16, 64);

// Eight pictures of 512 bytes, which takes the two trailer ROMs together.
constexpr GraphicsLayout trailer_layout = one_bit_layout(64, 64, 8);

// The low nibble of each byte of a 64-bit line.
constexpr GraphicsLayout cab_layout{
    .width = 32,
    .height = 32,
    .total = 4,
    .planes = 1,
    .plane_offset = {4},
    .x_offset = steps(0, 4).repeated(8, 8),
    .y_offset = steps(0, 32, 64),
    .element_increment = 2048,
};

// The offsets of cab_layout with x and y exchanged, so the same data gives the cab lying on its
// side and no second ROM is needed.
constexpr GraphicsLayout cab_turned_layout{
    .width = 32,
    .height = 32,
    .total = 4,
    .planes = 1,
    .plane_offset = {4},
    .x_offset = steps(0, 32, 64),
    .y_offset = steps(0, 4).repeated(8, 8),
    .element_increment = 2048,
};

// The places in this list are the gfx numbers that the drawing uses: 0 score, 1 playfield, 2
// trailer, 3 cab, 4 turned cab.
constexpr GraphicsDecodeEntry firetrk_graphics[] = {
    {REGION_TYPE_GFX1, 0, &score_layout, 0, 8},      {REGION_TYPE_GFX2, 0, &playfield_layout, 0, 8},
    {REGION_TYPE_GFX3, 0, &trailer_layout, 0, 8},    {REGION_TYPE_GFX4, 0, &cab_layout, 0, 8},
    {REGION_TYPE_GFX4, 0, &cab_turned_layout, 0, 8},
};

void construct_firetrk(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6808, 1'000'000)
        ->memory(firetrk_map)
        .vblank_irq(firetrk_interrupt, 2);
    md.machine_start_fn = firetrk_start_machine;

    mdesc_set_timing(md, 60, 2500);
    // 16 lines at the top and at the bottom of the 256 are not shown.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = firetrk_graphics;
    // 16 table entries are the 8 sets of two pens that each graphics entry counts on.
    mdesc_set_palette(md, 4, 16, firetrk_init_palette);
    mdesc_set_video(md, firetrk_video_start, firetrk_video_update);

    mdesc_add_sound(md, "discrete", firetrk_sound);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto wheel(int player) {
    // The dial uses the full range of a byte, so that wheel_turn's 8-bit difference is right
    // across the wrap.
    return port(analog(0xff, IPT_DIAL | ipf_player(player),
                       {.rest = 0x80, .min = 0, .max = 255, .sensitivity = 100, .key_delta = 0}));
}

// clang-format off
constexpr auto firetrk_ports = join(
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Extended Play", {{0x00, "No Extended Play"}, {0x04, "Easy", is_default},
                                     {0x08, "Medium"}, {0x0c, "Hard"}}),
         dip(0x30, "Game Time", {{0x00, "60 Seconds"}, {0x10, "90 Seconds", is_default},
                                 {0x20, "120 Seconds"}, {0x30, "150 Seconds"}}),
         dip(0xc0, "Game Language", {{0x00, "English", is_default}, {0x40, "French"},
                                     {0x80, "Spanish"}, {0xc0, "German"}})),
    port(active_low(0x01, IPT_UNUSED), active_high(0x02, IPT_BUTTON1, "Gas"),
         active_high(0x0c, IPT_UNUSED), active_low(0x10, IPT_BUTTON2, "Bell"),
         active_high(0x20, IPT_TILT), active_high(0x40, IPT_UNUSED),
         board_toggle(0x80, "Service Mode", Active::high)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_START3), active_high(0x08, IPT_BUTTON3, "Track Select"),
         active_low(0x10, IPT_UNUSED), active_low(0x20, IPT_VBLANK),
         dip(0x40, "Cabinet Type", {{0x00, "Single Player"}, {0x40, "2 Players", is_default}}),
         with_key(active_high(0x80, IPT_SERVICE_SWITCH, "Diag Hold"), KEY_F5)),
    port(active_low(0x03, IPT_UNUSED), active_high(0x0c, IPT_UNUSED), active_low(0x10, IPT_COIN1),
         active_low(0x20, IPT_COIN2), active_high(0x40, IPT_UNUSED),
         with_key(active_high(0x80, IPT_SERVICE_SWITCH, "Diag Step"), KEY_F1)),
    wheel(1), wheel(2),
    port(active_high(0x01, IPT_BUTTON4, "Horn Button")));

// The region goes past 64 KB to hold the nibble ROMs: the first two, at 0x10000, are the high
// halves and the next two, at 0x11000, the low. The order matters to init_firetrk, which fills
// 0x3000 and 0xf000 from them.
constexpr auto firetrk_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x12000),
    rom_series(0x2000, 0x0800, {"32823-02.c1", "32824-01.d1"}),
    rom_series(0x10000, 0x0800, {"32816-01.k1", "32815-01.j1", "32820-01.k2", "32819-01.j2"}),
    rom_image(REGION_TYPE_GFX1, "32827-01.r3", 0x0800, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "32828-02.f5", 0x0800, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"32829-01.j5", "32830-01.l5"}),
    rom_image(REGION_TYPE_GFX4, "32831-01.p7", 0x0400, REGIONFLAG_DISPOSE));

// init_firetrk belongs to the record because the program's upper part and its vectors do not exist
// until it has run.
constexpr GameRecord games[] = {
    {"firetrk", "", "1978", "Fire Truck", "Atari", construct_firetrk, firetrk_ports, firetrk_roms,
     ORIENT_ROT270, init_firetrk},
};
// clang-format on

}  // namespace

extern const GameTable firetrk_games{games};

}  // namespace vesk
