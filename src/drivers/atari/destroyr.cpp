// Destroyer: a 6800 board with sixteen rows of ship objects, alphanumerics, two minor objects, a
// band of waves and a depth cursor. The depth paddle is read by timing an interrupt against the
// beam: the paddle chooses the line at which it fires. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Times a paddle against the beam and draws a 6800 board's picture. At the top of each frame the
// frame timer clears the sense flags and arms the dial timer from the paddle; when that fires it
// raises a flag and, if the mask allows, pulses the NMI. The input read shows the same flags
// through the same masks. Writes from the program land in this struct or in the RAM blocks below
// it, and the video update repaints the whole picture from both.
struct {
    bool attract = false;
    bool wave = false;
    std::array<bool, 2> pot_mask{};   // from the misc latch: the program waits for the paddle
    std::array<bool, 2> pot_sense{};  // the paddle's line has passed, this frame
    u8 cursor = 0;
    Timer* frame_timer = nullptr;
    Timer* dial_timer = nullptr;
} board;

MappedRam<u8> zero_page;  // seen again all through 0x0100-0x0fff
MappedRam<u8> alpha_ram;  // 8 rows of 32 characters
// The attribute byte is stored inverted; drawing complements it before use.
MappedRam<u8> major_ram;  // 16 pairs: attribute, horizontal place
// Six bytes, two for each kind: object 1 has its code at 1, its horizontal place at 3 and its
// vertical place at 5.
MappedRam<u8> minor_ram;  // codes, horizontal places, vertical places

// --- The paddle ---------------------------------------------------------------------------------

void destroyr_dial_callback(int n) {
    // The flag is raised even when the mask is off; only the NMI depends on the mask. A mask
    // opened later in the frame therefore still shows the input bit, but gets no pulse.
    board.pot_sense[size_t(n & 1)] = true;
    if (board.pot_mask[size_t(n & 1)]) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// A paddle at line 0 is due just as the next frame begins: it fires before the frame clears it.
void destroyr_frame_callback(int) {
    if (timer_set_enabled(board.dial_timer, false) && timer_remaining(board.dial_timer) < 1e-9) {
        destroyr_dial_callback(0);
    }
    board.pot_sense = {};
    // The paddle is sampled once a frame, so a turn made later counts from the next one. Its port
    // runs from 0 to 0xa0, which puts the firing line between 0 and 160.
    timer_arm(board.dial_timer, cpu_time_until_scanline(input_port_read(3) & 0xff), 0);
}

// Has to run before the reset routine, which arms the frame timer made here.
void destroyr_start_machine() {
    start_state("destroyr", board, board.attract, board.wave, board.pot_mask, board.pot_sense,
                board.cursor);
    board.frame_timer = board_timer("destroyr", "frame", destroyr_frame_callback);
    board.dial_timer = board_timer("destroyr", "dial", destroyr_dial_callback);
}

// Once a frame, from the top of the picture on.
void destroyr_init_machine() {
    timer_arm(board.frame_timer, cpu_time_until_scanline(0), 0, 1.0 / Machine->mdesc->frame_rate);
}

// --- Inputs and outputs -------------------------------------------------------------------------

u8 destroyr_input_r(u32 offset) {
    // Only the low four address bits count, so the ports repeat every 16 bytes: 0x1010 reads the
    // same as 0x1000.
    switch (offset & 15) {
    case 0: {
        u8 value = u8(input_port_read(0));
        // The port definition leaves bits 2 and 3 low, so they can simply be ORed in.
        if (board.pot_sense[0] && board.pot_mask[0]) value |= 4;
        if (board.pot_sense[1] && board.pot_mask[1]) value |= 8;
        return value;
    }
    case 1: return u8(input_port_read(1));
    default: error_log_printf("unmapped input port %d\n", int(offset & 15)); return 0;
    }
}

// For example, 0x19 sets attract, the first paddle mask and the wave picture. While bit 0 is
// clear, both coin lockouts are on.
void destroyr_misc_w(u8 data) {
    board.attract = bit(data, 0);
    board.pot_mask = {bit(data, 3), bit(data, 5)};
    board.wave = bit(data, 4);
    coin_lockout_set(0, !board.attract);
    coin_lockout_set(1, !board.attract);
}

void destroyr_output_w(u32 offset, u8 data) {
    switch (offset & 15) {
    case 0: board_led_set(0, bit(data, 0)); return;
    case 1: board_led_set(1, bit(data, 0)); return;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return;  // the sound
    case 8: destroyr_misc_w(data); return;
    default: error_log_printf("unmapped output port %d\n", int(offset & 15)); return;
    }
}

u8 destroyr_scanline_r(u32) { return u8(cpu_current_scanline()); }

// One write does two jobs: it moves the depth cursor and kicks the watchdog, so the program has to
// keep writing even when the cursor stands still.
void destroyr_cursor_load_w(u32 offset, u8 data) {
    board.cursor = data;
    watchdog_kick_w(offset, data);
}

// The value written is ignored. The NMI needs no such write, because it is pulsed.
void destroyr_interrupt_ack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }

// --- Video --------------------------------------------------------------------------------------

void destroyr_init_palette(std::span<u8>, std::span<u16>, std::span<const u8>) {
    // Pens 0 to 3 shade the ships, 4 and 5 serve the one-plane graphics, and 7 draws the cursor.
    constexpr u8 levels[] = {0x00, 0x50, 0xaf, 0xff, 0x00, 0xff, 0x00, 0x78};
    for (u32 pen = 0; pen < 8; ++pen) palette_set_color(pen, levels[pen], levels[pen], levels[pen]);
}

// A ship whose attribute's bit 2 is set shows only where it enters from the left edge.
void draw_major_objects(Bitmap* bitmap, const Rectangle& visible) {
    for (u32 i = 0; i < 16; ++i) {
        const u8 attributes = u8(~major_ram[2 * i]);
        const int horizontal = major_ram[2 * i + 1];
        // 0xc0 is 256 less the ship's width of 64, the point where it reaches the bitmap's right
        // edge. At 0xe0 with bit 2 clear, x becomes -32 and the right half shows at the left edge;
        // with bit 2 set, x stays 224 and the left half shows at the right edge.
        const bool entering = horizontal >= 0xc0;
        int x = horizontal;
        if (!bit(attributes, 2)) {
            if (entering) x -= 256;
        } else if (!entering) {
            continue;
        }
        drawgfx(bitmap, Machine->gfx[2], attributes & 3, 0, bit(attributes, 3), false, x,
                16 * int(i), &visible, DRAW_PEN, 0);
    }
}

// Later layers cover earlier ones: ships, characters, minor objects, waves, then the cursor.
void destroyr_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    draw_major_objects(bitmap, visible);
    for (u32 offset = 0; offset < 0x100; ++offset) {
        drawgfx(bitmap, Machine->gfx[0], alpha_ram[offset], 0, false, false, 8 * int(offset % 32),
                8 * int(offset / 32), &visible, DRAW_PEN, 0);
    }
    for (u32 i = 0; i < 2; ++i) {
        // Places count back from 256: a horizontal 0x10 gives x 240, while 0 gives 256, out of
        // sight. Vertical values up to 16 fall below the last visible line.
        drawgfx(bitmap, Machine->gfx[1], minor_ram[i], 0, false, false, 256 - minor_ram[2 + i],
                256 - minor_ram[4 + i], &visible, DRAW_PEN, 0);
    }
    for (int x = 0; x < 256; x += 64) {
        drawgfx(bitmap, Machine->gfx[3], board.wave ? 1 : 0, 0, false, false, x, 78, &visible,
                DRAW_PEN, 0);
    }
    const int line = 255 - board.cursor;
    for (int x = 0; x < 256; ++x) {
        // Bit 2 of x makes dashes, four pixels off and four on.
        if ((x & 4) && visible.contains(x, line)) bitmap->put_pixel(x, line, Machine->pens[7]);
    }
}

// The zero page fills the rest of the first 4 KB.
constexpr auto& destroyr_zero_page_r = shared_ram_r<zero_page, 0xff>;
// The mask keeps the low byte, so 0x0123 reaches cell 0x23.
constexpr auto& destroyr_zero_page_w = shared_ram_w<zero_page, 0xff>;

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> destroyr_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM,                   {HANDLER_RAM, &zero_page}},
    {0x0100, 0x0fff, destroyr_zero_page_r,          destroyr_zero_page_w},
    {0x1000, 0x1fff, destroyr_input_r,              destroyr_output_w},
    {0x2000, 0x2fff, in_port_2_r,                   {}},
    {0x3000, 0x30ff, {},                            {HANDLER_RAM, &alpha_ram}},
    {0x4000, 0x401f, {},                            {HANDLER_RAM, &major_ram}},
    {0x5000, 0x5000, {},                            destroyr_cursor_load_w},
    {0x5001, 0x5001, {},                            destroyr_interrupt_ack_w},
    {0x5002, 0x5007, {},                            {HANDLER_RAM, &minor_ram}},
    {0x6000, 0x6fff, destroyr_scanline_r,           {}},
    {0x7000, 0x77ff, HANDLER_NOP,                   HANDLER_NOP},
    {0x7800, 0x7fff, HANDLER_ROM,                   HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,                   HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout minor_layout{
    .width = 16,
    .height = 16,
    .total = 16,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(4, 4) + steps(12, 4) + steps(20, 4) + steps(28, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512,
};

// A row is 64 pixels of two bits, or 16 bytes, so a ship takes 256 bytes and four fill the 0x0400
// region.
constexpr GraphicsLayout major_layout{
    .width = 64,
    .height = 16,
    .total = 4,
    .planes = 2,
    .plane_offset = {1, 0},
    .x_offset = steps(0, 64, 2),
    .y_offset = steps(0, 16, 128),
    .element_increment = 2048,
};

// Two bands of waves, a nibble apart.
constexpr GraphicsLayout wave_layout{
    .width = 64,
    .height = 2,
    .total = 2,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 4).repeated(16, 8),
    .y_offset = {0, 128},
    .element_increment = 4,
};

// The order matters, since drawing picks these by index: 0 characters, 1 minor objects, 2 ships, 3
// waves. The ships' colours start at pen 0, the others' at pen 4.
constexpr GraphicsDecodeEntry destroyr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &low_nibble_characters, 4, 1},
    {REGION_TYPE_GFX2, 0, &minor_layout, 4, 1},
    {REGION_TYPE_GFX3, 0, &major_layout, 0, 1},
    {REGION_TYPE_GFX4, 0, &wave_layout, 4, 1},
};

void construct_destroyr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6800, 756'000)
        ->memory(destroyr_map)
        .vblank_irq(gen_irq0_assert, 4);
    md.machine_start_fn = destroyr_start_machine;
    md.machine_reset_fn = destroyr_init_machine;

    mdesc_set_timing(md, 60, 1399);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    md.gfx_decode_list = destroyr_graphics;
    mdesc_set_palette(md, 8, 0, destroyr_init_palette);
    md.video_update_fn = destroyr_video_update;
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto destroyr_ports = join(
    port(active_low(0x03, IPT_UNUSED), active_high(0x0c, IPT_UNUSED),
         active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         dip(0xc0, "Extended Play", {{0x40, "1500 points"}, {0x80, "2500 points", is_default},
                                     {0xc0, "3500 points"}, {0x00, "never"}})),
    port(active_low(0x01, IPT_TILT), active_high(0x02, IPT_BUTTON2),
         active_high(0x04, IPT_BUTTON1), service_mode(0x08), active_high(0x10, IPT_COIN1),
         active_high(0x20, IPT_COIN2), active_low(0x40, IPT_UNUSED),
         active_high(0x80, IPT_VBLANK)),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Play Time", {{0x00, "50 seconds"}, {0x04, "75 seconds"},
                                 {0x08, "100 seconds", is_default}, {0x0c, "125 seconds"}}),
         dip(0x30, "Language", {{0x30, "German"}, {0x20, "French"}, {0x10, "Spanish"},
                                {0x00, "English", is_default}}),
         active_low(0xc0, IPT_UNUSED)),
    port(analog(0xff, IPT_PADDLE_V | IPF_REVERSE,
                {.rest = 0, .min = 0, .max = 0xa0, .sensitivity = 30, .key_delta = 10})));

// The program is loaded twice because the 6800 fetches its vectors from the top of memory, 0xfff8
// to 0xffff. The two ship ROMs share the same addresses, each giving one nibble of every byte.
constexpr auto destroyr_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("30146-01.c3", 0x7800, 0x0800), rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "30135-01.p4", 0x0400, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "30132-01.f4", 0x0400, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x0400, REGIONFLAG_DISPOSE),
    rom_load("30134-01.p8", 0x0000, 0x0400, high_nibbles),
    rom_load("30133-01.n8", 0x0000, 0x0400, low_nibbles),
    rom_image(REGION_TYPE_GFX4, "30136-01.k2", 0x0020, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "30131-01.m1", 0x0100));

// The picture is mirrored left to right, so x in the drawing code runs opposite to what the player
// sees.
constexpr GameRecord games[] = {
    {"destroyr", "", "1977", "Destroyer", "Atari", construct_destroyr, destroyr_ports,
     destroyr_roms, ORIENT_FLIP_X | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// A const object is private to its file by default; extern lets others link to this table, which
// is why it stands outside the unnamed namespace.
extern const GameTable destroyr_games{games};

}  // namespace vesk
