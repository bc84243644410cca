// Sprint 1 and Sprint 2: a 6502 board with a playfield of characters and four 16 x 8 cars, gear
// shifters and steering wheels read a bit an address. A car's collisions with the others and with
// the track are found by drawing its surroundings into small bitmaps and comparing their pens.
// The boards' sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates one board for two games that differ in how ports are decoded and in what is drawn on
// top of the cars. Reads of the port window sample the gears and pick out single switches, while
// the steering and collision reads return latches that stay set until the program writes to their
// reset addresses. Once a frame draw_common paints track and cars and then calls test_collision,
// which redraws each player's surroundings from video and car RAM and sets the collision latches.
// construct_sprint1 builds on construct_sprint2 and replaces the reset and video functions.
constexpr int player_count = 2;

struct Player {
    // Kept between reads, because gear_from_buttons is handed the present gear along with the
    // buttons. Both players start in first.
    int gear = 1;
    SteeringWheel wheel;
    // 0xff means no turn since the last reset write. steering_r stores 0x7f or 0x3f: bit 7 low
    // tells of a turn and bit 6 its direction.
    u8 steering = 0xff;
    u8 collision = 0;  // bit 6: a car or the track's edge; bit 7: the white of the track
};

struct {
    // Chosen by the reset function, and read by sprint2_read_ports_r to tell the two port layouts
    // apart.
    bool sprint2 = false;
    std::array<Player, player_count> players{};
    ThreeStepCounter sync;
} board;

// Four bytes at 0x0010-0x0013. A larger value puts the car further left, as car_place subtracts it
// from 0xf0.
MappedRam<u8> car_horz;  // one byte a car
MappedRam<u8> car_vert;  // for car i: byte 2i its line, byte 2i + 1 >> 3 its picture

// One 16 x 8 bitmap each: the playfield, the other two cars, the rival, the car itself.
std::array<Bitmap*, 4> work{};

void sprint_start_machine() {
    // The members are listed one by one, so a new field has to be added here by hand.
    // board.sprint2 is not among them; the reset function sets it.
    start_state("sprint2", board, board.players[0].gear, board.players[1].gear,
                board.players[0].wheel.last, board.players[1].wheel.last,
                board.players[0].wheel.owed, board.players[1].wheel.owed, board.players[0].steering,
                board.players[1].steering, board.players[0].collision, board.players[1].collision,
                board.sync.count);
}

// Must agree with construct_sprint1, whose port list puts the switches where sprint1_read_ports
// looks for them.
void sprint1_init_machine() { board.sprint2 = false; }
void sprint2_init_machine() { board.sprint2 = true; }

// --- Inputs -------------------------------------------------------------------------------------

u8 gear_is(int player, int gear) { return board.players[size_t(player)].gear == gear ? 0 : 0x80; }

// The DIP switches, two at a time, at 0x10-0x17 and 0x30-0x37 of each window.
bool is_switch_pair(u32 offset) { return (offset & 0x18) == 0x10; }

u8 sprint1_read_ports(u32 offset) {
    Player& one = board.players[0];
    // The gear is sampled on every read of the window, before the address is decoded, so it
    // follows the buttons whichever port the program polls.
    one.gear = gear_from_buttons(input_port_read(1), one.gear);
    if (is_switch_pair(offset)) return switch_pair_high(input_port_read(0), offset);
    switch (offset) {
    case 0x28: return gear_is(0, 1);
    case 0x29: return gear_is(1, 1);
    case 0x2a: return gear_is(0, 2);
    case 0x2b:
    case 0x2c:
    // Offsets 0x2b, 0x2c and 0x2d bring bits 0, 1 and 2 of port 2 up to bit 7: gas, service mode
    // and start.
    case 0x2d: return bit_in_7(input_port_read(2), offset - 0x2b);
    default: return 0xff;
    }
}

u8 sprint2_read_ports_2(u32 offset) {
    // Both shifters share port 1, player 0 in the low four bits and player 1 in the high four. The
    // shift brings each player's buttons down to the same place.
    const u32 shifters = input_port_read(1);
    for (int player = 0; player < player_count; ++player) {
        Player& each = board.players[size_t(player)];
        each.gear = gear_from_buttons(shifters >> (4 * player), each.gear);
    }
    // The switch pairs are tested first. They take offsets 0x10-0x17, so the gear range from 0x18
    // does not collide with them.
    if (is_switch_pair(offset)) return switch_pair_high(input_port_read(0), offset);
    // Even offsets belong to player 0 and odd ones to player 1, with one gear to every two
    // offsets. Offset 0x1b is player 1 and (0x1b - 0x18) / 2 + 1 = 2, second gear. Fourth has no
    // offset of its own: the program sees 0x80 for the other three.
    if (offset >= 0x18 && offset <= 0x1d)
        return gear_is(int(offset & 1), int(offset - 0x18) / 2 + 1);
    switch (offset) {
    case 0x28:
    case 0x29:
    case 0x2a: return bit_in_7(input_port_read(2), offset - 0x28);
    case 0x2c:
    case 0x2d:
    // Offset 0x2b is skipped and reads 0xff, so the base moves up by one: 0x2c gives bit 3, start
    // 1, and 0x2e gives bit 5, the track select.
    case 0x2e: return bit_in_7(input_port_read(2), offset - 0x29);
    default: return 0xff;
    }
}

u8 sprint2_read_ports_r(u32 offset) {
    return board.sprint2 ? sprint2_read_ports_2(offset) : sprint1_read_ports(offset);
}

u8 sprint2_read_sync_r(u32) {
    const u8 value = u8(input_port_read(3) & 0x7f);
    // Bit 7 comes from the counter and not from the port, whose own bit 7 is masked off. Every
    // read steps the counter, so an extra read changes what the program sees next.
    return board.sync.step() ? value | 0x80 : value;
}

u8 sprint2_coins_r(u32) { return u8(input_port_read(4)); }

template <int N>
u8 steering_r(u32) {
    Player& player = board.players[N];
    // The wheels are on ports 5 and 6. A pulse of 0 leaves the latch alone, so the last turn stays
    // readable until the program writes to the reset address.
    const int pulse = player.wheel.step(input_port_read(5 + N));
    if (pulse > 0) player.steering = 0x7f;
    if (pulse < 0) player.steering = 0x3f;
    return player.steering;
}

// Puts the latch back to rest, whatever the data. Until then steering_r goes on reporting the last
// turn.
template <int N>
void steering_reset_w(u32, u8) {
    board.players[N].steering = 0xff;
}

template <int N>
u8 collision_r(u32) {
    return board.players[N].collision;
}

// Clears both collision bits at once. test_collision merely adds bits, so this write is what lets
// the program see a new hit apart from an old one.
template <int N>
void collision_reset_w(u32, u8) {
    board.players[N].collision = 0;
}

template <int Led>
void lamp_w(u32 offset, u8) {
    // The address is the value: a write to 0x0c30 has offset 0 and passes 0, one to 0x0c31 passes
    // 1.
    board_led_set(Led, bit(offset, 0));
}

inline constexpr auto& sprint2_steering1_r = steering_r<0>;
inline constexpr auto& sprint2_steering2_r = steering_r<1>;
inline constexpr auto& sprint2_steering_reset1_w = steering_reset_w<0>;
inline constexpr auto& sprint2_steering_reset2_w = steering_reset_w<1>;
inline constexpr auto& sprint2_collision1_r = collision_r<0>;
inline constexpr auto& sprint2_collision2_r = collision_r<1>;
inline constexpr auto& sprint2_collision_reset1_w = collision_reset_w<0>;
inline constexpr auto& sprint2_collision_reset2_w = collision_reset_w<1>;
inline constexpr auto& sprint2_lamp1_w = lamp_w<0>;
inline constexpr auto& sprint2_lamp2_w = lamp_w<1>;

// --- Video --------------------------------------------------------------------------------------

enum Pen : u32 { BLACK, DARK_GREY, GREY, WHITE };

void sprint2_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(BLACK, 0, 0, 0);
    palette_set_color(DARK_GREY, 0x55, 0x55, 0x55);
    palette_set_color(GREY, 0x80, 0x80, 0x80);
    palette_set_color(WHITE, 0xff, 0xff, 0xff);
    // Pairs of background and ink, with dark grey as each background. The first two are the
    // characters, in black or white. The other four are the cars by number: 0 is white, 1 black, 2
    // and 3 grey. test_collision recognises the cars by these colours, so a change here has to be
    // made there too.
    constexpr u16 colors[] = {1, 0, 1, 3, 1, 3, 1, 0, 1, 2, 1, 2};
    std::ranges::copy(colors, table.begin());
}

bool sprint2_video_start() {
    if (!video_start_generic()) return false;
    // If a bitmap can't be had, the start is reported as failed, since test_collision uses all
    // four without checking them.
    for (Bitmap*& bitmap : work) {
        bitmap = tracked_bitmap_create(16, 8);
        if (!bitmap) return false;
    }
    return true;
}

struct Place {
    int x = 0;
    int y = 0;
};

// Both coordinates run backwards from the RAM values: a horizontal byte of 0x50 and a vertical one
// of 0x78 put the car at x 0xa0, y 0x80. Large bytes give negative places, down to -15 across and
// -7 down.
Place car_place(u32 car) { return {0xf0 - car_horz[car], 0xf8 - car_vert[2 * car]}; }

// origin is the point that lands on the bitmap's corner. The screen passes zero, and
// test_collision passes the tested car's place, which puts that car at 0, 0 and the others
// relative to it.
void draw_car(Bitmap* bitmap, u32 car, Place origin, DrawMode mode, const Rectangle* clip) {
    const Place place = car_place(car);
    // The car number doubles as the colour pair, and dropping the low three bits of the picture
    // byte leaves 0-31, the range of car_layout. DARK_GREY counts as transparent under DRAW_COLOR.
    drawgfx(bitmap, Machine->gfx[1], car_vert[2 * car + 1] >> 3, car, false, false,
            place.x - origin.x, place.y - origin.y, clip, mode, DARK_GREY);
}

// The six characters under a car, at their places seen from its corner.
void draw_track_under(Bitmap* bitmap, Place origin) {
    // Rounds down for negative places too: -15 >> 3 is -2, where a division would give -1.
    const int column = origin.x >> 3;
    const int row = origin.y >> 3;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            // The fetch wraps at 32 columns and rows and so stays inside the 0x400 bytes of video
            // RAM, while the drawing position below is left unwrapped to keep the characters side
            // by side.
            const u32 offset = u32((row + dy) & 31) * 32 + u32((column + dx) & 31);
            const u8 code = videoram[offset];
            // With the car at x 163 the first column is 20, and the three characters land at -3, 5
            // and 13. That covers all 16 pixels, which two characters could not do.
            drawgfx(bitmap, Machine->gfx[0], code & 0x3f, bit(code, 7), false, false,
                    (column + dx) * 8 - origin.x, (row + dy) * 8 - origin.y, nullptr, DRAW_OPAQUE);
        }
    }
}

// The car's own pixels that lie on another car, on the track's black or on its white.
void test_collision(int player) {
    const u32 self = u32(player);
    const u32 rival = self ^ 1;
    const Place origin = car_place(self);
    // These follow the car pairs in sprint2_init_palette: car 0 is drawn in white and car 1 in
    // black.
    const u32 body = player == 0 ? WHITE : BLACK;  // the pen of the car's own colour
    const u32 rival_body = player == 0 ? BLACK : WHITE;
    // The work bitmaps are shared by both players and still hold the last test. Dark grey matches
    // none of the colours looked for, so whatever is not drawn over counts as no contact.
    for (Bitmap* const bitmap : work) bitmap_fill(bitmap, Machine->pens[DARK_GREY]);
    draw_track_under(work[0], origin);
    draw_car(work[1], 2, origin, DRAW_OPAQUE, nullptr);
    // Drawn with transparency so that car 3's background does not blot out the pixels of car 2
    // already in the bitmap.
    draw_car(work[1], 3, origin, DRAW_COLOR, nullptr);
    draw_car(work[2], rival, origin, DRAW_OPAQUE, nullptr);
    draw_car(work[3], self, origin, DRAW_OPAQUE, nullptr);
    const auto shows = [](const Bitmap* bitmap, int x, int y, u32 pen) {
        // Bitmaps hold the machine's own pens, not palette numbers, so the wanted colour goes
        // through Machine->pens first.
        return bitmap->get_pixel(x, y) == Machine->pens[pen];
    };
    u8& collision = board.players[self].collision;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Skips the background inside the car's 16 x 8 box, so two boxes may overlap without a
            // hit as long as the bodies don't touch.
            if (!shows(work[3], x, y, body)) continue;
            if (shows(work[2], x, y, rival_body) || shows(work[1], x, y, GREY) ||
                shows(work[0], x, y, BLACK)) {
                collision |= 0x40;
            }
            // Tested apart from the first bit, as one car can touch white and something else in
            // the same frame. Both bits are added to what is already latched.
            if (shows(work[0], x, y, WHITE)) collision |= 0x80;
        }
    }
}

void draw_common(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    // A character uses bits 0-5 for the picture and bit 7 for the colour; bit 6 is not looked at.
    redraw_dirty_characters([](u32 offset) {
        const u8 code = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, bit(code, 7), false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, &visible);
    // Counts down so that car 0 is drawn last and lies over the others.
    for (u32 car = 4; car-- > 0;) draw_car(bitmap, car, {}, DRAW_COLOR, &visible);
    // Runs for both players in both games. The latches are updated here and nowhere else, so they
    // gain new bits as frames are drawn. The test reads RAM, not the screen, so what is painted on
    // top does not affect it.
    for (int player = 0; player < player_count; ++player) test_collision(player);
}

// "GEAR" and the digit.
void draw_gear(Bitmap* bitmap, int player, u32 color, int x) {
    // The digits start at character 0x30, so third gear ends the text with 0x33.
    const u32 codes[] = {7, 5, 1, 0x12, 0, u32(0x30 + board.players[size_t(player)].gear)};
    for (const u32 code : codes) {
        drawgfx(bitmap, Machine->gfx[0], code, color, false, false, x, 240, &Machine->visible_area,
                DRAW_OPAQUE);
        x += 8;
    }
}

void sprint2_video_update(Bitmap* bitmap, const Rectangle*) {
    draw_common(bitmap);
    // Player 0's text is white at the right and player 1's black at the left, in the colours of
    // their cars. Six characters take 48 pixels, so the first spans x 200-247 and the second 8-55.
    draw_gear(bitmap, 0, 1, 200);
    draw_gear(bitmap, 1, 0, 8);
}

void sprint1_video_update(Bitmap* bitmap, const Rectangle*) {
    draw_common(bitmap);
    draw_gear(bitmap, 0, 1, 96);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> port_window[] = {
    {0x0800, 0x083f, sprint2_read_ports_r,   {}},
    {0x0840, 0x087f, sprint2_coins_r,        {}},
    {0x0880, 0x08bf, sprint2_steering1_r,  {}},
    {0x08c0, 0x08ff, sprint2_steering2_r,  {}},
};

// The addresses 0x0800-0x0bff are missing here because sprint2_map fills them with four copies of
// port_window. Several ranges mean one thing when read and another when written: 0x0c00 reads the
// sync port but is written as RAM. The rows for car_horz and car_vert stand ahead of the wider RAM
// row that covers the same addresses; keep that order.
constexpr MapRow<u8> sprint2_main[] = {
    {0x0010, 0x0013, {},                           {HANDLER_RAM, &car_horz}},
    {0x0018, 0x001f, {},                           {HANDLER_RAM, &car_vert}},
    {0x0000, 0x03ff, HANDLER_RAM,                  HANDLER_RAM},
    {0x0400, 0x07ff, HANDLER_RAM,                  {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0fff, sprint2_read_sync_r,          {}},
    {0x0c00, 0x0c2f, {},                           HANDLER_RAM},
    {0x0c30, 0x0c3f, {},                           sprint2_lamp1_w},
    {0x0c40, 0x0c4f, {},                           sprint2_lamp2_w},
    {0x0c60, 0x0c6f, {},                           HANDLER_RAM},
    {0x0c80, 0x0cff, {},                           HANDLER_NOP},
    {0x0d00, 0x0d7f, {},                           sprint2_collision_reset1_w},
    {0x0d80, 0x0dff, {},                           sprint2_collision_reset2_w},
    {0x0e00, 0x0e7f, {},                           sprint2_steering_reset1_w},
    {0x0e80, 0x0eff, {},                           sprint2_steering_reset2_w},
    {0x0f00, 0x0f7f, {},                           HANDLER_RAM},
    {0x1000, 0x13ff, sprint2_collision1_r,       {}},
    {0x1400, 0x17ff, sprint2_collision2_r,       {}},
    {0x2000, 0x3fff, HANDLER_ROM,                  HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,                  {}},
};
// clang-format on

constexpr auto sprint2_map = join_maps(sprint2_main, mirrored<4>(port_window, 0x100));

constexpr GraphicsLayout character_layout = one_bit_layout(8, 8, 64);

// Counting down from 7 and then from 15 takes each byte's pixels in reverse. A picture is 8 rows
// of 2 bytes, so 32 pictures fill the 0x200 bytes of the region.
constexpr GraphicsLayout car_layout{
    .width = 16,
    .height = 8,
    .total = 32,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 8, -1) + steps(15, 8, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

// Cars begin at entry 4 of the colour table, after the two character pairs, and their four pairs
// run to its end at 12.
constexpr GraphicsDecodeEntry sprint2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
    {REGION_TYPE_GFX2, 0, &car_layout, 4, 4},
};

void construct_sprint2(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 333'333)->memory(sprint2_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = sprint_start_machine;
    md.machine_reset_fn = sprint2_init_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = sprint2_graphics;
    mdesc_set_palette(md, 4, 12, sprint2_init_palette);
    mdesc_set_video(md, sprint2_video_start, sprint2_video_update);
}

void construct_sprint1(MachineDescription& md) {
    // Has to come first: it sets every field, and would undo the two replacements below if it came
    // after them.
    construct_sprint2(md);
    md.machine_reset_fn = sprint1_init_machine;
    md.video_update_fn = sprint1_video_update;
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto gear_button(u16 mask, int button, const char* name, int player = 1) {
    // Gears use buttons 2 to 5, as button 1 is the gas: button 2 becomes IPT_BUTTON1 + 1.
    return active_high(mask, (IPT_BUTTON1 + u32(button - 1)) | ipf_player(player), name);
}

constexpr auto wheel(int player) {
    return port(analog(0xff, IPT_DIAL | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}

// clang-format off
constexpr auto common_switches = join(
    dip(0x02, "Oil Slicks", {{0x02, "No"}, {0x00, "Yes", is_default}}),
    dip(0x0c, "Coinage", {{0x08, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                          {0x04, "1 Coin/2 Credits"}, {0x0c, "Free Play"}}),
    dip(0x10, "Unused", {{0x10, "Off"}, {0x00, "On", is_default}}),
    dip(0x20, "Allow Extended Play", {{0x20, "No"}, {0x00, "Yes", is_default}}),
    dip(0xc0, "Real Game Length", {{0xc0, "60 seconds"}, {0x80, "90 seconds"},
                                   {0x40, "120 seconds"}, {0x00, "150 seconds", is_default}}));

// Ports 3 and 4 of both games. Bit 7 of the first is a placeholder that sprint2_read_sync_r masks
// off.
constexpr auto sync_and_coins = join(
    port(active_high(0x40, IPT_VBLANK), active_high(0x80, IPT_UNKNOWN)),
    port(active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)));

// The order is the port number used by the handlers: 0 switches, 1 gears, 2 pedal and buttons, 3
// sync, 4 coins, 5 and 6 wheels. The unused last port keeps number 6 in existence for
// steering_r<1>.
constexpr auto sprint1_ports = join(
    port(dip(0x01, "Change Track", {{0x01, "Every Lap"}, {0x00, "Every 2 Laps", is_default}}),
         common_switches),
    port(gear_button(0x01, 2, "1st gear"), gear_button(0x02, 3, "2nd gear"),
         gear_button(0x04, 4, "3rd gear"), gear_button(0x08, 5, "4th gear"),
         active_high(0xf0, IPT_UNUSED)),
    port(active_low(0x01, IPT_BUTTON1, "Gas"), service_mode(0x02), active_low(0x04, IPT_START1)),
    sync_and_coins, wheel(1), port(active_high(0xff, IPT_UNUSED)));

// Keeps the numbering of sprint1_ports, with the second player's gears in the high half of port 1
// and a real wheel as port 6.
constexpr auto sprint2_ports = join(
    port(dip(0x01, "Tracks on Demo", {{0x00, "Easy Track Only", is_default},
                                      {0x01, "Cycle 12 Tracks"}}),
         common_switches),
    port(gear_button(0x01, 2, "P1 1st gear"), gear_button(0x02, 3, "P1 2nd gear"),
         gear_button(0x04, 4, "P1 3rd gear"), gear_button(0x08, 5, "P1 4th gear"),
         gear_button(0x10, 2, "P2 1st gear", 2), gear_button(0x20, 3, "P2 2nd gear", 2),
         gear_button(0x40, 4, "P2 3rd gear", 2), gear_button(0x80, 5, "P2 4th gear", 2)),
    port(active_low(0x01, IPT_BUTTON1, "P1 Gas"), active_low(0x02, IPT_BUTTON1 | ipf_player(2), "P2 Gas"),
         service_mode(0x04), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_BUTTON6, "Track Select")),
    sync_and_coins, wheel(1), wheel(2));

// Each pair of graphics ROMs fills the same 0x200 bytes, one the high and one the low half of
// every byte. The last two program ROMs appear again at 0xf000 and 0xf800, because the 6502 takes
// its vectors from 0xfffa-0xffff.
constexpr auto sprint1_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("6290-01.b1", 0x2000, 0x0800),
    rom_load("6291-01.c1", 0x2800, 0x0800),
    rom_load("6442-01.d1", 0x3000, 0x0800), rom_reload(0xf000, 0x0800),
    rom_load("6443-01.e1", 0x3800, 0x0800), rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0200, REGIONFLAG_DISPOSE),
    rom_load("6396-01.p4", 0x0000, 0x0200, high_nibbles),
    rom_load("6397-01.r4", 0x0000, 0x0200, low_nibbles),
    rom_region(REGION_TYPE_GFX2, 0x0200, REGIONFLAG_DISPOSE),
    rom_load("6399-01.j6", 0x0000, 0x0200, high_nibbles),
    rom_load("6398-01.k6", 0x0000, 0x0200, low_nibbles),
    rom_image(REGION_TYPE_PROMS, "6401-01.e2", 0x0020));

// Supplies a new program region and takes the graphics from sprint1_roms. The first two program
// ROMs are the same in both games.
constexpr auto sprint2_roms = with_regions(sprint1_roms,
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("6290-01.b1", 0x2000, 0x0800),
    rom_load("6291-01.c1", 0x2800, 0x0800),
    rom_load("6404sp2.d1", 0x3000, 0x0800), rom_reload(0xf000, 0x0800),
    rom_load("6405sp2.e1", 0x3800, 0x0800), rom_reload(0xf800, 0x0800));

// A record of its own, since games lists it and clone_of also needs it as the parent.
constexpr GameRecord sprint1{"sprint1", "", "1978", "Sprint 1", "Atari", construct_sprint1,
    sprint1_ports, sprint1_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND};

constexpr GameRecord games[] = {
    sprint1,
    clone_of(sprint1, "sprint2", "Sprint 2", {.year = "1976", .construct_fn = construct_sprint2,
                                              .input_port_list = sprint2_ports,
                                              .rom_list = sprint2_roms}),
};
// clang-format on

}  // namespace

extern const GameTable sprint2_games{games};

}  // namespace vesk
