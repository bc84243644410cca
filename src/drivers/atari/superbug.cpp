// Super Bug: a 6800 board with a scrolling playfield of 16 x 16 tiles, one car at a fixed place
// in one of four views, and two columns of 16 x 16 score characters. The car crashes or skids when
// its pixels lie over certain playfield pens. The wheel is sampled as direction pulses once a
// frame, beside a four-position shifter. The board's sound is not emulated.
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates a driving board whose program writes scroll, car and latch registers, and whose picture
// feeds crashes and skids back to it. A frame timer samples the wheel and shifter into board, and
// the input handler merges those with the ports. The video update draws the playfield, tests the
// car's pixels against it, sets the crash and skid latches, and draws the scores last. Steering,
// crash and skid stay set until the program writes to their reset addresses, so they outlast the
// frame that raised them.
struct {
    u8 last_wheel = 0;
    bool steering = false;
    bool steer_forward = false;  // the direction of the last pulse
    // Runs from 1 to 4. The fourth has no input bit of its own: the program sees it as none of the
    // other three.
    u8 gear = 1;
    bool crash = false;
    bool skid = false;
    bool blink = false;  // cleared once a frame
    bool flash = false;
    u8 car = 0;  // bits 0-1 the picture, inverted; 2 and 3 the mirrors; 4 the other views
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 motor_frequency = 0;  // the sound's registers, which nothing here plays
    u8 motor_volume = 0;
    bool attract = false;
    Timer* frame_timer = nullptr;
} board;

// Both are bound to CPU addresses by the memory map, so drawing reads what the program wrote last.
// The playfield's 256 bytes make a map of 16 by 16 tiles.
MappedRam<u8> score_ram;
MappedRam<u8> playfield;
// A scratch picture in screen coordinates, where the car is drawn alone before its pixels are
// tested.
Bitmap* car_bitmap = nullptr;
Tilemap* bg_tilemap = nullptr;

// --- The frame and the inputs -------------------------------------------------------------------

void superbug_frame_callback(int) {
    // The signed 8-bit difference survives the dial's wrap: from 0xfe to 0x03 is +5, forward, not
    // a long way back.
    const i8 delta = i8(u8(input_port_read(2) - board.last_wheel));
    if (delta != 0) {
        // Set here but not cleared when the wheel rests; superbug_steer_reset_w does that. The
        // direction remains even then.
        board.steering = true;
        board.steer_forward = delta > 0;
    }
    board.last_wheel = u8(board.last_wheel + delta);
    // Exactly one shifter button must be down. With none or several the gear stays, so the buttons
    // need not be held.
    switch (input_port_read(3) & 0x0f) {
    case 1: board.gear = 1; break;
    case 2: board.gear = 2; break;
    case 4: board.gear = 3; break;
    case 8: board.gear = 4; break;
    default: break;
    }
    // The program has to write the blink address again in each frame for the effect to last.
    board.blink = false;
}

void superbug_start_machine() {
    // All fields but the timer pointer are listed, and the timer is made just below. A new
    // register has to be added here by hand.
    start_state("superbug", board, board.last_wheel, board.steering, board.steer_forward,
                board.gear, board.crash, board.skid, board.blink, board.flash, board.car,
                board.scroll_x, board.scroll_y, board.motor_frequency, board.motor_volume,
                board.attract);
    board.frame_timer = board_timer("superbug", "frame", superbug_frame_callback);
}

// Once a frame, from the top of the picture on.
void superbug_init_machine() {
    // Only the timer is armed; the gear, the latches and the scroll registers are not touched
    // here.
    timer_arm(board.frame_timer, cpu_time_until_scanline(0), 0, 1.0 / Machine->mdesc->frame_rate);
}

// Each address answers with two inputs: bit n of a in bit 0 and bit n of b in bit 7. The latches
// and gears are merged into bits that the ports declare unused and active high, so OR is enough.
u8 superbug_input_r(u32 offset) {
    u32 a = input_port_read(0);
    u32 b = input_port_read(1);
    // Both steering bits are inverted. At offset 2 a forward pulse reads 0x00 and a backward one
    // 0x01; once steering is reset, bit 7 is set as well.
    if (!board.steer_forward) a |= 0x04;
    if (!board.steering) b |= 0x04;
    // Offset 6 thus reports a crash in bit 0 and a skid in bit 7.
    if (board.crash) a |= 0x40;
    if (board.skid) b |= 0x40;
    if (board.gear == 1) b |= 0x02;
    if (board.gear == 2) a |= 0x01;
    if (board.gear == 3) b |= 0x01;
    return u8(bit(a, offset & 7) | bit(b, offset & 7) << 7);
}

// Each address returns one switch setting in the low two bits. Offset 1 takes bits 2 and 3, so the
// default play time, 0x08, reads as 2.
u8 superbug_dsw_r(u32 offset) { return u8(bits(input_port_read(4), 2 * (offset & 3), 2)); }

void superbug_steer_reset_w(u32, u8) { board.steering = false; }
void superbug_crash_reset_w(u32, u8) { board.crash = false; }
void superbug_skid_reset_w(u32, u8) { board.skid = false; }
void superbug_blink_w(u32, u8) { board.blink = true; }
void superbug_car_w(u32, u8 data) { board.car = data; }
void superbug_vert_w(u32, u8 data) { board.scroll_y = data; }
void superbug_horiz_w(u32, u8 data) { board.scroll_x = data; }

void superbug_motor_freq_w(u32, u8 data) { board.motor_frequency = data & 0x0f; }
// The volume is in the upper half of its byte, unlike the frequency: 0x5a stores 5.
void superbug_motor_vol_w(u32, u8 data) { board.motor_volume = (data >> 4) & 0x0f; }
void superbug_attract_w(u32, u8) { board.attract = true; }

// The lamps are set by the address alone.
void superbug_lamps_w(u32 offset, u8) {
    // Each write sets all of these together, so changing one means repeating the others in the
    // address. Bit 1 is inverted for the coins: 1 releases both slots, 0 locks them.
    board_led_set(0, bit(offset, 0));
    board_led_set(1, bit(offset, 3));
    board.flash = bit(offset, 2);
    coin_lockout_set(0, !bit(offset, 1));
    coin_lockout_set(1, !bit(offset, 1));
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 car_pens = 64;

void superbug_init_palette(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 pen = 0; pen < 64; ++pen) {
        u8 level = 0;
        // Bit 0 is the tile's pixel, and a set pixel has level 0. For a clear one, bits 1 and 2
        // add up their weights, reaching 0xff together. Bit 3, the flash, inverts the result; bits
        // 4 and 5 do not alter the shade and matter only to the collision tests.
        if (!bit(pen, 0)) level = u8((bit(pen, 1) ? 0x5b : 0) + (bit(pen, 2) ? 0xa4 : 0));
        if (bit(pen, 3)) level ^= 0xff;
        palette_set_color(pen, level, level, level);
    }
    // The second pair is the first one inverted, so the car can flash along with the playfield.
    palette_set_color(car_pens + 0, 0, 0, 0);
    palette_set_color(car_pens + 1, 0xff, 0xff, 0xff);
    palette_set_color(car_pens + 2, 0xff, 0xff, 0xff);
    palette_set_color(car_pens + 3, 0, 0, 0);
}

// The low six bits choose the tile and the top two its shade. Bits 3 and 4 serve twice: they are
// part of the tile number and also enter the colour, where the collision test finds them. Data
// 0x95 is tile 0x15 in colour 0x12, which gives pens 0x24 and 0x25.
void superbug_get_tile_info(u32 offset) {
    const u8 data = playfield[offset];
    u32 color = data >> 6;
    // Blink removes the shade from one kind of tile, the one with bits 4 and 3 equal to 01, which
    // causes neither crash nor skid.
    if (board.blink && (data & 0x18) == 0x08) color = 0;
    if (board.flash) color |= 4;
    tile_info_set(1, data & 0x3f, color | (data & 0x18));
}

constexpr auto& superbug_get_memory_offset = tilemap_map_rows;

bool superbug_video_start() {
    car_bitmap = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    bg_tilemap = tilemap_new(superbug_get_tile_info, superbug_get_memory_offset,
                             TILEMAP_TYPE_OPAQUE, 16, 16, 16, 16);
    // Startup counts as failed if either the bitmap or the tilemap could not be made.
    return car_bitmap && bg_tilemap;
}

// The 32 x 32 car covers 112 to 143 across and 104 to 135 down, the middle of the 256 x 240
// screen.
constexpr int car_x = 0x70;
constexpr int car_y = 0x68;

// Pens are colour numbers on this palettized screen, so their bits can be tested as the board's
// comparator does: the car's lit pixels, and the playfield's skid and crash colours under them.
void superbug_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_scroll_row_count(bg_tilemap, 1);
    tilemap_set_row_xscroll(bg_tilemap, 0, board.scroll_x);
    tilemap_set_col_yscroll(bg_tilemap, 0, board.scroll_y);
    // Playfield RAM has a plain RAM handler that marks no tile as changed, and blink and flash
    // alter colours without any write to it. All tiles are therefore worked out anew each frame.
    tilemap_dirty_all(bg_tilemap);
    tilemap_render(bitmap, clip, bg_tilemap);

    // Bit 4 picks the turned pictures in set 2, otherwise set 3 is used. The picture number is
    // inverted, so 0 in the register means picture 3.
    const GraphicsElement* car_views = Machine->gfx[bit(board.car, 4) ? 2 : 3];
    // Drawing opaque replaces the whole square; pixels left from the last frame would otherwise be
    // tested again.
    drawgfx(car_bitmap, car_views, (board.car & 3) ^ 3, board.flash ? 1 : 0, bit(board.car, 2),
            bit(board.car, 3), car_x, car_y, nullptr, DRAW_OPAQUE);
    for (int y = car_y; y < car_y + 32; ++y) {
        for (int x = car_x; x < car_x + 32; ++x) {
            const u32 car = car_bitmap->get_pixel(x, y);
            // The car's pens start at 64, an even number, so bit 0 is the picture's own pixel.
            // Unlit ones neither collide nor cover the road.
            if (!(car & 1)) continue;
            // The playfield pen must be read before put_pixel replaces it with the car's.
            const u32 under = bitmap->get_pixel(x, y);
            // Both tests need a clear tile pixel. Pen bit 5 set means skid: 0x24 & 0x21 is 0x20.
            // Bits 4 and 5 both clear mean crash, as with pen 0x06; pen 0x12 does neither.
            if ((under & 0x21) == 0x20) board.skid = true;
            if ((under & 0x31) == 0) board.crash = true;
            bitmap->put_pixel(x, y, car);
        }
    }

    const Rectangle& visible = Machine->visible_area;
    for (u32 column = 0; column < 2; ++column) {
        for (u32 row = 0; row < 16; ++row) {
            drawgfx(bitmap, Machine->gfx[0], score_ram[column * 16 + row] & 0x1f, 0, false, false,
                    column == 0 ? 240 : 0, int(row) * 16, &visible, DRAW_OPAQUE);
        }
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> superbug_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0100, 0x0100, {},               superbug_vert_w},
    {0x0120, 0x0120, {},               superbug_horiz_w},
    {0x0140, 0x0140, {},               superbug_crash_reset_w},
    {0x0160, 0x0160, {},               superbug_skid_reset_w},
    {0x0180, 0x0180, {},               superbug_car_w},
    {0x01a0, 0x01a0, {},               superbug_steer_reset_w},
    {0x01c0, 0x01c0, {},               watchdog_kick_w},
    {0x01e0, 0x01e0, {},               superbug_blink_w},
    {0x0200, 0x0207, superbug_input_r, {}},
    {0x0220, 0x0220, {},               HANDLER_NOP},
    {0x0240, 0x0243, superbug_dsw_r,   {}},
    {0x0260, 0x026f, {},               superbug_lamps_w},
    {0x0280, 0x0280, {},               superbug_motor_freq_w},
    {0x02a0, 0x02a0, {},               superbug_motor_vol_w},
    {0x02c0, 0x02c0, {},               superbug_attract_w},
    {0x0400, 0x041f, HANDLER_RAM,      {HANDLER_RAM, &score_ram}},
    {0x0500, 0x05ff, HANDLER_RAM,      {HANDLER_RAM, &playfield}},
    {0x0800, 0x1fff, HANDLER_ROM,      HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout score_layout{
    .width = 16,
    .height = 16,
    .total = 32,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(12, 4) + steps(20, 4) + steps(28, 4) + steps(4, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512,
};

// Each tile row takes four bytes and uses four bits of each, read right to left. A tile is 64
// bytes, so 64 of them fill the 0x1000-byte region.
constexpr GraphicsLayout playfield_layout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 4, -1) + steps(15, 4, -1) + steps(23, 4, -1) + steps(31, 4, -1),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512,
};

// Bit 4 + n of every byte is car n.
constexpr GraphicsLayout car_layout{
    .width = 32,
    .height = 32,
    .total = 4,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(4, 32, 8),
    .y_offset = steps(0, 32, 256),
    .element_increment = 1,
};

// The same cars turned a quarter, for the other views.
constexpr GraphicsLayout car_turned_layout{
    .width = 32,
    .height = 32,
    .total = 4,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 32, 256),
    .y_offset = steps(4, 32, 8),
    .element_increment = 1,
};

// The drawing code uses these positions as indexes: 0 scores, 1 playfield, 2 turned cars, 3
// straight cars. Both car sets decode the same ROM.
constexpr GraphicsDecodeEntry superbug_graphics[] = {
    {REGION_TYPE_GFX1, 0, &score_layout, car_pens, 4},
    {REGION_TYPE_GFX2, 0, &playfield_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &car_turned_layout, car_pens, 2},
    {REGION_TYPE_GFX3, 0, &car_layout, car_pens, 2},
};

void construct_superbug(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6800, 756'000)
        ->memory(superbug_map)
        .vblank_irq(gen_nmi_pulse)
        .timed_irq(gen_irq0_pulse, 540);
    md.machine_start_fn = superbug_start_machine;
    md.machine_reset_fn = superbug_init_machine;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    md.gfx_decode_list = superbug_graphics;
    // 68 pens are the playfield's 64 and the car's 4. No colour table stands between, which lets
    // the video update test pixel values as pens.
    mdesc_set_palette(md, 68, 0, superbug_init_palette);
    mdesc_set_video(md, superbug_video_start, superbug_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto superbug_ports = join(
    port(active_high(0x02, IPT_BUTTON1, "Gas"), active_high(0x08, IPT_BUTTON7, "Hiscore Reset"),
         service_mode(0x20, Active::high), active_high(0x80, IPT_TILT),
         active_high(0x55, IPT_UNUSED)),
    port(active_high(0x08, IPT_COIN1), active_high(0x10, IPT_COIN2), active_high(0x20, IPT_START1),
         active_high(0x80, IPT_BUTTON6, "Track Select"), active_high(0x47, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL, {.sensitivity = 25, .key_delta = 10})),
    port(active_high(0x01, IPT_BUTTON2, "Gear 1"), active_high(0x02, IPT_BUTTON3, "Gear 2"),
         active_high(0x04, IPT_BUTTON4, "Gear 3"), active_high(0x08, IPT_BUTTON5, "Gear 4")),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Play Time", {{0x00, "60 seconds"}, {0x04, "90 seconds"},
                                 {0x08, "120 seconds", is_default}, {0x0c, "150 seconds"}}),
         dip(0x30, "Extended Play", {{0x10, "Liberal"}, {0x20, "Medium", is_default},
                                     {0x30, "Conservative"}, {0x00, "Never"}}),
         dip(0xc0, "Language", {{0xc0, "German"}, {0x80, "Spanish"}, {0x40, "Frensh"},
                                {0x00, "English", is_default}})));

// The third program ROM is repeated at 0xf800, where the 6800 fetches its vectors. The third
// playfield ROM also fills the last quarter, so tiles 0x30 to 0x3f look like 0x20 to 0x2f but
// differ in bit 4: tile 0x20 crashes the car where 0x30 makes it skid.
constexpr auto superbug_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0800, 0x0800, {"9121.d1", "9122.c1", "9123.a1"}),
    rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0800, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0400, {"9124.m3", "9471.n3"}),
    rom_region(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0400, {"9126.f5", "9472.h5", "9127.e5"}),
    rom_reload(0x0c00, 0x0400),
    rom_image(REGION_TYPE_GFX3, "9125.k6", 0x0400, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "9114.m5", 0x0100));

constexpr GameRecord games[] = {
    {"superbug", "", "1977", "Super Bug", "Atari", construct_superbug, superbug_ports,
     superbug_roms, ORIENT_ROT270 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// The extern gives this const table external linkage, which a const at namespace scope lacks by
// default.
extern const GameTable superbug_games{games};

}  // namespace vesk
