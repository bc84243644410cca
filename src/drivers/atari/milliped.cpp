// Atari's Millipede board and the Qwak prototype, both grown from Centipede's: a 6502 with a 32 x
// 30 character playfield, 16 sprites of 8 x 16 and two POKEYs. Millipede reads its trackball
// through Centipede's counters or, when the program selects them, its joysticks at the same
// addresses; it has 32 colours and keeps its scores in the EAROM. Qwak has characters of 4 bits a
// pixel from two sets, chosen by each cell's top bit, and 16 colours.
#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/atari/centiped.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

// The 32 x 30 cells make 960 bytes, 0x3c0, the length of the videoram row in both memory maps, so
// offset / 32 is a cell's row and offset % 32 its column. The 64 bytes after them hold the
// sprites.
constexpr u32 columns = 32;
constexpr u32 rows = 30;
constexpr u32 sprites = 16;

// Only Millipede's handlers use this state; Qwak's leave it alone. milliped_machine_start names
// the fields one by one for the saved state, so a field added here has to be named there too.
struct {
    u8 select_buttons = 0;          // the program reads the joysticks, not the trackball
    TrackballCounter trackball[2];  // X, then Y
} board;

// Sprites are drawn over the copied playfield; the cells they cover are drawn afresh next frame.
void mark_cells_under(int x, int y) {
    const int last_row = (y >> 3) + (y % 16 ? 2 : 1);
    const int last_column = (x >> 3) + (x % 8 ? 1 : 0);
    // Clamping both ends keeps the index within the 960 flags. At y = 240 the first row is 30,
    // past the last row of 29, so nothing is marked; at x = 250 the columns would be 31 and 32,
    // and just 31 is marked.
    for (int row = std::max(y >> 3, 0); row <= std::min(last_row, int(rows) - 1); ++row) {
        for (int column = std::max(x >> 3, 0); column <= std::min(last_column, int(columns) - 1);
             ++column) {
            videoram_dirty[u32(row) * columns + u32(column)] = 1;
        }
    }
}

// Sprites are cut off in the outer 8 pixel columns at each side, while the playfield fills all
// 256.
const Rectangle sprite_area{8, 247, 0, 239};

// The cells that changed since the last frame, last to first.
template <typename Draw>
void draw_dirty_cells(Draw draw) {
    // After a change of attribute the picture kept in generic_bitmap can't be relied on, so each
    // cell is drawn again whatever its flag says.
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    // The comparison comes before the decrement, so the unsigned offset runs from 959 down to 0
    // and the loop still ends; a test for offset >= 0 would never fail.
    for (u32 offset = rows * columns; offset-- > 0;) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        // Offset 33, for example, is column 1 of row 1 and is drawn at x = 8, y = 8.
        draw(videoram[offset], int(offset % columns) * 8, int(offset / columns) * 8);
    }
}

// What a sprite's code and colour bytes draw.
struct SpriteLook {
    // One of the sets in Machine->gfx. The boards differ in how they pick the set, the picture and
    // the colour; position and flip are worked out in draw_board for both.
    const GraphicsElement* gfx;
    u32 code;
    u32 color;
};

// The playfield, then the sprites over it, whose cells are drawn afresh next frame.
template <typename Cell, typename Look>
void draw_board(Bitmap* bitmap, const Rectangle* clip, Cell draw_cell, Look look) {
    // The cells go into generic_bitmap, which keeps them from frame to frame, and the copy then
    // lays the whole playfield down. The sprites have to come after the copy: it is opaque and
    // would wipe them out.
    draw_dirty_cells(draw_cell);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    // The sprites' own limits are narrowed to the caller's clip, so that drawing part of the
    // screen doesn't put sprites outside that part.
    const Rectangle area = sprite_area.intersect(*clip);
    // Sprites are drawn from 0 to 15, so where two overlap the one with the higher number lies on
    // top.
    for (u32 n = 0; n < sprites; ++n) {
        // A sprite's four bytes lie 16 apart, in the order code, vertical position, horizontal
        // position, colour: sprite 3 has them at 0x03, 0x13, 0x23 and 0x33.
        const u8 code = spriteram[n];
        const int x = spriteram[n + 0x20];
        const int y = 240 - spriteram[n + 0x10];
        const SpriteLook sprite = look(code, spriteram[n + 0x30]);
        // Bit 7 of the code turns the sprite upside down on both boards. It is taken from the raw
        // code because look masks it out of the picture's number. Pen 0 is transparent.
        drawgfx(bitmap, sprite.gfx, sprite.code, sprite.color, false, bit(code, 7), x, y, &area,
                DRAW_PEN, 0);
        mark_cells_under(x, y);
    }
}

void coin_counter_w(u32 offset, u8 data) { coin_counter_update(int(offset), data); }
// An LED lights when bit 7 is 0. Both maps give this handler two addresses, for LEDs 0 and 1.
void led_w(u32 offset, u8 data) { board_led_set(int(offset), !bit(data, 7)); }

// --- Millipede ----------------------------------------------------------------------------------

void milliped_input_select_w(u32, u8 data) { board.select_buttons = data == 0; }

// Axis picks the counter, Port the switches and Trackball the analog port that feeds the counter.
// Bits 4 to 6 of the switches come through in both modes. The low four bits are the port's DIP
// switches after the program has written 0 to 0x2505, and the counter's after it has written
// anything else.
template <int Axis, int Port, int Trackball>
u8 milliped_input_r(u32) {
    const u8 switches = u8(input_port_read(Port));
    TrackballCounter& trackball = board.trackball[Axis];
    // trackball.read isn't called in this mode, so reading the switches doesn't move the counter,
    // and direction is the value it already held.
    if (board.select_buttons) return switches | trackball.direction;
    // The mask drops the DIP switches in bits 0 to 3 and the direction bit 7, so that these come
    // from the counter alone. The button, the start switch and bit 6 remain.
    return u8((switches & 0x70) | trackball.read(u8(input_port_read(Trackball))));
}

// Port 0 goes with port 6, the X axis, and port 1 with port 7, the Y axis. The references give the
// two instances plain names for the memory map.
constexpr auto& milliped_IN0_r = milliped_input_r<0, 0, 6>;
constexpr auto& milliped_IN1_r = milliped_input_r<1, 1, 7>;

void milliped_paletteram_w(u32 offset, u8 data) {
    const u8 u = ~data;  // a bit counts when it is 0
    // Red is bits 7-5, green bits 4-3 and blue bits 2-0. A write of 0xe7 inverts to 0x18, which
    // leaves green's two bits set and nothing else: full green.
    palette_set_color(offset & 0x1f, three_bit_gun(u >> 5), two_bit_gun(u >> 3), three_bit_gun(u));
}

// clang-format off
constexpr MapRow<u8> milliped_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0400, 0x040f, POKEY_0_r,        POKEY_0_w},
    {0x0800, 0x080f, POKEY_1_r,        POKEY_1_w},
    {0x13c0, 0x13ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1000, 0x13bf, HANDLER_RAM,      {generic_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x2000, milliped_IN0_r,   {}},
    {0x2001, 0x2001, milliped_IN1_r,   {}},
    {0x2010, 0x2010, in_port_2_r,      {}},
    {0x2011, 0x2011, in_port_3_r,      {}},
    {0x2030, 0x2030, atari_vg_earom_r, {}},
    {0x2480, 0x249f, {},               milliped_paletteram_w},
    {0x2500, 0x2502, {},               coin_counter_w},
    {0x2503, 0x2504, {},               led_w},
    {0x2505, 0x2505, {},               milliped_input_select_w},
    {0x2600, 0x2600, {},               HANDLER_NOP},  // the interrupt's acknowledge
    {0x2680, 0x2680, {},               watchdog_kick_w},
    {0x2700, 0x2700, {},               atari_vg_earom_ctrl_w},
    {0x2780, 0x27bf, {},               atari_vg_earom_w},
    {0x4000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,      {}},
};
// clang-format on

void milliped_machine_start() {
    start_state("milliped", board, board.select_buttons, board.trackball[0].last,
                board.trackball[0].direction, board.trackball[1].last,
                board.trackball[1].direction);
    atari_vg_earom_start();
}

// The table holds 16 entries for the characters, then four for each of 256 sprite colours: 16 +
// 1024 = 1040, the size that construct_milliped asks for. milliped_graphics starts its two sets at
// the same places, 0 and 16, so the three have to change together.
void palette_init_milliped(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    // Characters use the first 16 palette colours directly: colour 2, pen 3 is entry 2 * 4 + 3 =
    // 11.
    for (u16 pen = 0; pen < 16; ++pen) colortable[pen] = pen;
    for (u16 code = 0; code < 256; ++code) {
        u16* const pens = &colortable[16 + code * 4];
        // Sprites use palette colours 16 to 31. Bits 7-6 of the code choose a group of four, and
        // each of pens 1 to 3 has two bits of its own to pick from it. Code 0x9b gives base 24,
        // then 24 | 3 = 27 for pen 1, 24 | 2 = 26 for pen 2 and 16 | 9 = 25 for pen 3. Pen 0 isn't
        // seen, as sprites are drawn with it transparent.
        const u16 base = 16 | ((code >> 4) & 0x0c);
        pens[0] = base;
        pens[1] = base | (code & 3);
        pens[2] = base | ((code >> 2) & 3);
        pens[3] = 16 | ((code >> 4) & 0x0f);
    }
}

void video_update_milliped(Bitmap* bitmap, const Rectangle* clip) {
    const auto cell = [](u8 cell, int x, int y) {
        // Bit 6 does two jobs: it picks the upper or lower group of characters and is also the low
        // bit of the colour. Cell 0x41 is character 0xc1 in colour 1; cell 0x85 is character 0x45
        // in colour 2. Characters 0x00-0x3f and 0x80-0xbf are never picked, since their data
        // belongs to the sprites.
        const u32 code = (cell & 0x3fu) | (bit(cell, 6) ? 0xc0 : 0x40);
        drawgfx(generic_bitmap, Machine->gfx[0], code, cell >> 6, false, false, x, y,
                &Machine->visible_area, DRAW_OPAQUE);
    };
    draw_board(bitmap, clip, cell, [](u8 code, u8 color) {
        // Bit 0 of the code becomes bit 6 of the picture, and bits 5-1 its low five: code 0x83 is
        // picture 0x41, upside down. This reaches pictures 0-31 and 64-95, which are the data of
        // characters 0x00-0x3f and 0x80-0xbf. The colour byte is used whole, as one of the 256
        // codes of the colour table.
        return SpriteLook{Machine->gfx[1], ((code >> 1) & 0x1fu) | u32(code & 1) << 6, color};
    });
}

// Each plane is one half of the region, 256 * 8 bytes or 0x800, and so one of the two graphics
// ROMs.
constexpr GraphicsLayout milliped_char_layout{.width = 8,
                                              .height = 8,
                                              .total = 256,
                                              .planes = 2,
                                              .plane_offset = {0, 256 * 8 * 8},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

// The same data as the characters, read 16 bytes at a time: sprite n is character 2n above
// character 2n + 1.
constexpr GraphicsLayout milliped_sprite_layout{.width = 8,
                                                .height = 16,
                                                .total = 128,
                                                .planes = 2,
                                                .plane_offset = {0, 256 * 8 * 8},
                                                .x_offset = steps(0, 8),
                                                .y_offset = steps(0, 16, 8),
                                                .element_increment = 128};

// The order matters: video_update_milliped takes the characters as gfx[0] and the sprites as
// gfx[1].
constexpr GraphicsDecodeEntry milliped_graphics[] = {
    {REGION_TYPE_GFX1, 0, &milliped_char_layout, 0, 4},
    {REGION_TYPE_GFX1, 0, &milliped_sprite_layout, 16, 256},
};

// Drives Millipede's processor and the POKEYs of both boards; Qwak's processor has a clock of its
// own.
constexpr int milliped_clock = 1'500'000;

// The two banks of DIP switches, ports 4 and 5, have no address in the memory map. The program
// reads them through the POKEYs' pot inputs, one bank on each chip.
constexpr POKEYInterface milliped_pokeys{.num = 2,
                                         .baseclock = milliped_clock,
                                         .mixing_level = {50, 50},
                                         .allpot_r = {in_port_4_r, in_port_5_r}};

void construct_milliped(MachineDescription& md) {
    // The interrupt comes four times a frame, which at 60 frames a second makes 240 a second.
    mdesc_add_cpu(md, "", CPU_M6502, milliped_clock)
        ->memory(milliped_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = milliped_machine_start;
    md.nvram_fn = atari_vg_earom_handler;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = milliped_graphics;
    mdesc_set_palette(md, 32, 1040, palette_init_milliped);
    mdesc_set_video(md, video_start_generic, video_update_milliped);
    mdesc_add_sound(md, "", milliped_pokeys);
}

// --- Qwak ---------------------------------------------------------------------------------------

void qwakprot_paletteram_w(u32 offset, u8 data) {
    const u8 u = ~data;  // a bit counts when it is 0
    // The guns sit on other bits than Millipede's: green is bits 7-5, red bits 4-2 and blue bits
    // 1-0. A write of 0x1f inverts to 0xe0, full green.
    palette_set_color(offset & 0x0f, three_bit_gun(u >> 2), three_bit_gun(u >> 5), two_bit_gun(u));
}

// The offset is the port's number, so ports 0 to 7 must stay in the order of addresses 0x3000 to
// 0x3007. The DIP switches, port 8, have an address of their own.
u8 qwakprot_input_r(u32 offset) { return u8(input_port_read(int(offset & 7))); }

// clang-format off
constexpr MapRow<u8> qwakprot_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0200, 0x025f, HANDLER_RAM,      HANDLER_RAM},
    {0x0300, 0x03ff, HANDLER_RAM,      HANDLER_RAM},
    {0x0400, 0x07bf, HANDLER_RAM,      {generic_videoram_w, &videoram, &videoram_size}},
    {0x07c0, 0x07ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1c00, 0x1c0f, {},               qwakprot_paletteram_w},
    {0x2003, 0x2004, {},               led_w},
    {0x3000, 0x3007, qwakprot_input_r, {}},
    {0x4000, 0x4000, in_port_8_r,      {}},
    {0x6000, 0x600f, POKEY_0_r,        POKEY_0_w},
    {0x7000, 0x700f, POKEY_1_r,        POKEY_1_w},
    {0x8000, 0xbfff, HANDLER_ROM,      HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM,      {}},
};
// clang-format on

void video_update_qwakprot(Bitmap* bitmap, const Rectangle* clip) {
    // Cell 0x85 is character 5 of the second set. There is one colour code, so all 16 palette
    // colours are open to each cell.
    const auto cell = [](u8 cell, int x, int y) {
        drawgfx(generic_bitmap, Machine->gfx[bit(cell, 7)], cell & 0x7fu, 0, false, false, x, y,
                &Machine->visible_area, DRAW_OPAQUE);
    };
    // The sprite's colour byte is ignored, and bit 7 of the code is left to draw_board for the
    // flip.
    draw_board(bitmap, clip, cell, [](u8 code, u8) {
        return SpriteLook{Machine->gfx[2], code & 0x7fu, 0};
    });
}

// Four planes of a quarter of the region each; the characters' rows lie between the rows of the
// other set.
constexpr GraphicsLayout qwakprot_char_layout{.width = 8,
                                              .height = 8,
                                              .total = 128,
                                              .planes = 4,
                                              .plane_offset = {98304, 65536, 32768, 0},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 128};

// A sprite takes 16 bytes in each plane, so the 128 sprites fill the first 0x800 bytes of each
// 0x1000-byte plane. The characters take the other half.
constexpr GraphicsLayout qwakprot_sprite_layout{.width = 8,
                                                .height = 16,
                                                .total = 128,
                                                .planes = 4,
                                                .plane_offset = {98304, 65536, 32768, 0},
                                                .x_offset = steps(0, 8),
                                                .y_offset = steps(0, 16, 8),
                                                .element_increment = 128};

// The two character sets start 8 bytes apart and both step by 16 bytes, so they interleave:
// character 1 is at 0x810 in the first and at 0x818 in the second. Bit 7 of a cell indexes these
// entries directly, so the two must stay first and in this order.
constexpr GraphicsDecodeEntry qwakprot_graphics[] = {
    {REGION_TYPE_GFX1, 0x800, &qwakprot_char_layout, 0, 1},
    {REGION_TYPE_GFX1, 0x808, &qwakprot_char_layout, 0, 1},
    {REGION_TYPE_GFX1, 0x000, &qwakprot_sprite_layout, 0, 1},
};

// No pot handlers here: this board's DIP switches are read at 0x4000.
constexpr POKEYInterface qwakprot_pokeys{
    .num = 2, .baseclock = milliped_clock, .mixing_level = {50, 50}};

// Unlike Millipede, the board has no EAROM and no colour table, so it sets neither an nvram
// handler nor a palette initialiser; pens are the 16 palette colours themselves.
void construct_qwakprot(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, 1'512'000)->memory(qwakprot_map).vblank_irq(gen_irq0_hold, 4);
    mdesc_set_timing(md, 60, 1460);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = qwakprot_graphics;
    mdesc_set_palette(md, 16);
    mdesc_set_video(md, video_start_generic, video_update_qwakprot);
    mdesc_add_sound(md, "", qwakprot_pokeys);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr AnalogRange trackball_range{.sensitivity = 50, .key_delta = 10};

// Ports are known by their place in this list: 0 and 1 are read with the trackball, 2 and 3 at
// 0x2010 and 0x2011, 4 and 5 through the POKEYs, and 6 and 7 feed the trackball counters. A port
// put in between would shift all those after it.
constexpr auto milliped_ports = join(
    port(dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "German"},
                                {0x02, "French"}, {0x03, "Spanish"}}),
         dip(0x0c, "Bonus", {{0x00, "0"}, {0x04, "0 1x", is_default}, {0x08, "0 1x 2x"},
                             {0x0c, "0 1x 2x 3x"}}),
         active_low(0x10, IPT_BUTTON1 | ipf_player(1)), active_low(0x20, IPT_START1),
         active_high(0x40, IPT_VBLANK),
         active_high(0x80, IPT_UNKNOWN)),  // the trackball's direction
    port(unknown_switches<0x03>(),
         dip(0x04, "Credit Minimum", {{0x00, "1", is_default}, {0x04, "2"}}),
         dip(0x08, "Coin Counters", {{0x00, "1", is_default}, {0x08, "2"}}),
         active_low(0x10, IPT_BUTTON1 | ipf_player(2)), active_low(0x20, IPT_START2),
         active_high(0xc0, IPT_UNKNOWN)),
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         active_low(0x10, IPT_TILT), active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN3)),
    port(joystick_8way(2, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         active_low(0x70, IPT_UNKNOWN), service_mode(0x80)),
    port(dip(0x01, "Millipede Head", {{0x00, "Easy", is_default}, {0x01, "Hard"}}),
         unknown_settings<0x02>("Beetle", 0x00),
         dip(0x0c, "Lives", {{0x00, "2"}, {0x04, "3", is_default}, {0x08, "4"}, {0x0c, "5"}}),
         dip(0x30, "Bonus Life", {{0x00, "12000"}, {0x10, "15000", is_default},
                                  {0x20, "20000"}, {0x30, "None"}}),
         unknown_settings<0x40>("Spider", 0x00),
         dip(0x80, "Starting Score Select", {{0x80, "Off"}, {0x00, "On", is_default}})),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                                  {0x0c, "*6"}}),
         dip(0x10, "Left Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}),
         dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x20, "3 credits/2 coins"},
                                   {0x40, "5 credits/4 coins"}, {0x60, "6 credits/4 coins"},
                                   {0x80, "6 credits/5 coins"}, {0xa0, "4 credits/3 coins"},
                                   {0xc0, "Demo mode"}})),
    port(analog(0xff, IPT_TRACK_X | IPF_REVERSE, trackball_range)),
    port(analog(0xff, IPT_TRACK_Y, trackball_range)));

// Each control has an address of its own, and answers on bit 6.
constexpr auto qwakprot_ports = join(
    port(active_low(0x40, IPT_STICK_UP), active_low(0x80, IPT_UNUSED)),
    port(active_low(0x40, IPT_STICK_DOWN), active_high(0x80, IPT_VBLANK)),
    port(active_low(0x40, IPT_STICK_LEFT), active_low(0x80, IPT_VBLANK)),
    port(active_low(0x40, IPT_STICK_RIGHT), active_low(0x80, IPT_UNUSED)),
    port(active_low(0x40, IPT_START1), active_low(0x80, IPT_UNUSED)),
    port(active_low(0x40, IPT_START2), active_low(0x80, IPT_COIN1)),
    port(active_low(0x40, IPT_BUTTON1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x80, IPT_COIN3)),
    port(on_when_low(0x01, "DIP 1", is_default), on_when_low(0x02, "DIP 2", is_default),
         on_when_low(0x04, "DIP 3", is_default), on_when_low(0x08, "DIP 4", is_default),
         on_when_low(0x10, "DIP 5", is_default), on_when_low(0x20, "DIP 6", is_default),
         on_when_low(0x40, "DIP 7", is_default), on_when_low(0x80, "DIP 8", is_default)));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

constexpr u32 program_size = 0x1000;

// The last program ROM, at 0x7000, is loaded again at 0xf000, because the 6502 fetches its reset
// and interrupt vectors from 0xfffa-0xffff.
constexpr auto milliped_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x4000, program_size,
                    {"milliped.104", "milliped.103", "milliped.102", "milliped.101"}),
         rom_reload(0xf000, program_size), rom_region(REGION_TYPE_GFX1, 0x1000),
         rom_series(0, 0x800, {"milliped.106", "milliped.107"}));

// The ROM at 0xb000 appears again at 0xf000 to supply the vectors. Each graphics ROM is one plane
// of the pictures.
constexpr auto qwakprot_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x8000, program_size,
                    {"qwak8000.bin", "qwak9000.bin", "qwaka000.bin", "qwakb000.bin"}),
         rom_reload(0xf000, program_size), rom_region(REGION_TYPE_GFX1, 0x4000),
         rom_series(0, 0x1000, {"qwakgfx0.bin", "qwakgfx1.bin", "qwakgfx2.bin", "qwakgfx3.bin"}));

constexpr GameRecord games[] = {
    {"milliped", "", "1982", "Millipede", "Atari", construct_milliped, milliped_ports,
     milliped_roms, ORIENT_ROT270},
    {"qwakprot", "", "1982", "Qwak (prototype)", "Atari", construct_qwakprot, qwakprot_ports,
     qwakprot_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// A const object at namespace scope is private to its source file unless it is declared extern,
// and the table has to be reachable from outside.
extern const GameTable milliped_games{games};

}  // namespace vesk
