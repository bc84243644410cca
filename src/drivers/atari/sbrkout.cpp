// Super Breakout: a one-player paddle game on a 6502 board with a character playfield, three
// balls and five bands of coloured film. A sound byte in zero page gates square waves divided from
// a tone clock onto a DAC. Three selector buttons choose the game, which the program reads back as
// two flags.
#include "audio/pcm/dac.h"
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The values follow the selector buttons: bit 0 of port 7 is Progressive, bit 1 Double and bit 2
// Cavity. Reordering them would break the conversion in sbrkout_interrupt.
enum GameSelect { PROGRESSIVE, DOUBLE, CAVITY };

// The choice and the counter are passed to start_state, but the timer is not: it is created at
// machine start and only armed again at reset.
struct {
    int game_select = PROGRESSIVE;
    u8 tone_counter = 0;
    Timer* tone_timer = nullptr;
} board;

MappedRam<u8> sound_byte;  // bits 0-3: which of the divided tones sound
// The balls sit at 0x10, 0x12 and 0x14 of zero page, and the byte between the first two, 0x11, is
// the sound byte. The map therefore names overlapping ranges, and writes through any of them land
// in the same zero page.
MappedRam<u8> ball_horz;   // ball i at byte 2i
// Positions are at 0x18, 0x1a and 0x1c, with the pictures in the odd bytes after them.
MappedRam<u8> ball_vert;   // ball i at byte 2i; bit 7 of byte 2i + 1 its picture

// Each bit of the sound byte is a square wave of half, a quarter, an eighth or a sixteenth of
// the clock; together they sound as the OR of their waves.
void sbrkout_tone_callback(int) {
    // A set bit in both values drives the output to full level. With a sound byte of 0x02 the
    // output is low for counts 0-1 and high for 2-3; with 0x03 it is low only at every fourth
    // count.
    DAC_level_w(0, (sound_byte[0] & board.tone_counter) ? 0xff : 0);
    // Sixteen steps are one full cycle of the slowest wave, so the wrap leaves no jump in any of
    // the four.
    board.tone_counter = (board.tone_counter + 1) & 0x0f;
}

// The timer has to exist before sbrkout_init_machine arms it at reset.
void sbrkout_start_machine() {
    start_state("sbrkout", board, board.game_select, board.tone_counter);
    board.tone_timer = board_timer("sbrkout", "tone", sbrkout_tone_callback);
}

// In seconds, about 981.6 ticks a second. Bit 0 of the sound byte then gives about 491 Hz and bit
// 3 about 61 Hz.
constexpr double tone_period = 1018.75e-6;

void sbrkout_init_machine() { timer_arm(board.tone_timer, tone_period, 0, tone_period); }

void sbrkout_interrupt() {
    // The helper counts gears from 1 and the enum from 0, hence the +1 and -1: CAVITY goes in as
    // 3, and a returned 3 is stored as 2. Sampling once per frame, before the interrupt is raised,
    // means the program's handler sees the new choice.
    board.game_select = gear_from_buttons(input_port_read(7) & 7, board.game_select + 1) - 1;
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

// Bit 7 carries the answer. Progressive has no flag of its own: the program knows it by both reads
// giving 0.
u8 sbrkout_cavity_r(u32) { return board.game_select == CAVITY ? 0x80 : 0; }
u8 sbrkout_double_r(u32) { return board.game_select == DOUBLE ? 0x80 : 0; }

// The pairs come in the order 0-1, 2-3, 6-7, 4-5.
u8 sbrkout_dip_pairs_r(u32 offset) {
    // Offset 2 picks pair 3, switches 6-7, which are the top bit of Extended Play and Lives.
    // Offset 3 picks pair 2, its two lower bits.
    constexpr u32 pairs[] = {0, 1, 3, 2};
    return switch_pair_high(input_port_read(0), pairs[offset & 3]);
}

// The lamps are set by the address, and the data byte is ignored. The serve lamp has the opposite
// sense to the start lamps: 0x0c10 turns it on, whereas 0x0c30 turns start lamp 1 off.
void sbrkout_serve_led_w(u32 offset, u8) { board_led_set(2, !bit(offset, 0)); }
void sbrkout_start1_led_w(u32 offset, u8) { board_led_set(0, bit(offset, 0)); }
void sbrkout_start2_led_w(u32 offset, u8) { board_led_set(1, bit(offset, 0)); }

// --- Video --------------------------------------------------------------------------------------

void sbrkout_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    // Two entries make a colour. Colour 0 has both pens black, so its characters are invisible,
    // and colour 1 has pen 1 white. Entry 3 must be set after the fill, which would clear it.
    std::ranges::fill(table, 0);
    table[3] = 1;
}

// The strips are given in the unrotated picture as x range, y range and then red, green and blue.
// Four of them join without a gap from x 96 to 247, while 24-95 carries no film.
constexpr OverlayPiece sbrkout_overlay[] = {
    {208, 247, 8, 217, 0x20, 0x20, 0xff, 0xffff}, {176, 207, 8, 217, 0xff, 0x80, 0x10, 0xffff},
    {144, 175, 8, 217, 0x20, 0xff, 0x20, 0xffff}, {96, 143, 8, 217, 0xff, 0xff, 0x20, 0xffff},
    {16, 23, 8, 217, 0x20, 0x20, 0xff, 0xffff},
};

inline constexpr auto& sbrkout_video_start = video_start_under_film<sbrkout_overlay>;

void sbrkout_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    // Characters are redrawn into the kept bitmap only where video RAM has changed. Bits 0-5 of
    // the code choose the picture and bit 7 the colour. Offset 33 lands at x 8, y 8; rows 28-31
    // fall below the 224 visible lines and are clipped.
    redraw_dirty_characters([&](u32 offset) {
        const u8 code = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, code >> 7, false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, &visible, DRAW_OPAQUE);
    });
    // The balls go onto this copy and not into the kept bitmap, where they would leave trails.
    copy_generic_bitmap(bitmap, &visible);
    // Counting down draws ball 0 last, so it lies on top. The test comes before the decrement
    // takes effect, so the unsigned index never wraps inside the body.
    for (u32 ball = 3; ball-- > 0;) {
        drawgfx(bitmap, Machine->gfx[1], bit(ball_vert[2 * ball + 1], 7), 1, false, false,
                0xf8 - ball_horz[2 * ball], 0xf0 - ball_vert[2 * ball], &visible, DRAW_PEN, 0);
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> sbrkout_map[] = {
    {0x0011, 0x0011, {},                  {HANDLER_RAM, &sound_byte}},
    {0x001f, 0x001f, in_port_6_r,         {}},
    {0x0010, 0x0014, {},                  {HANDLER_RAM, &ball_horz}},
    {0x0018, 0x001d, {},                  {HANDLER_RAM, &ball_vert}},
    {0x0000, 0x00ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0100, 0x01ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0400, 0x077f, HANDLER_RAM,         {}},
    {0x0400, 0x07ff, {},                  {generic_videoram_w, &videoram, &videoram_size}},
    {0x0828, 0x0828, sbrkout_cavity_r,    {}},
    {0x082f, 0x082f, sbrkout_double_r,    {}},
    {0x082e, 0x082e, in_port_5_r,         {}},
    {0x0830, 0x0833, sbrkout_dip_pairs_r, {}},
    {0x0840, 0x0840, in_port_1_r,         {}},
    {0x0880, 0x0880, in_port_2_r,         {}},
    {0x08c0, 0x08c0, in_port_3_r,         {}},
    {0x0c00, 0x0c00, in_port_4_r,         {}},
    {0x0c10, 0x0c11, {},                  sbrkout_serve_led_w},
    {0x0c30, 0x0c31, {},                  sbrkout_start1_led_w},
    {0x0c40, 0x0c41, {},                  sbrkout_start2_led_w},
    {0x0c50, 0x0c51, {},                  HANDLER_RAM},
    {0x0c70, 0x0c71, {},                  HANDLER_RAM},
    {0x1000, 0x1000, {},                  HANDLER_RAM},
    {0x0c80, 0x0c80, {},                  HANDLER_NOP},
    {0x0e00, 0x0e00, {},                  HANDLER_NOP},
    {0x2c00, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,         {}},
};
// clang-format on

constexpr GraphicsLayout ball_layout{
    .width = 3,
    .height = 3,
    .total = 2,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 3),
    .y_offset = steps(0, 3, 8),
    .element_increment = 24,
};

// The video update relies on this order: set 0 is the characters and set 1 the two ball pictures.
constexpr GraphicsDecodeEntry sbrkout_graphics[] = {
    {REGION_TYPE_GFX1, 0, &split_row_characters, 0, 2},
    {REGION_TYPE_GFX2, 0, &ball_layout, 0, 2},
};

constexpr DACInterface sbrkout_dac{.num = 1, .mixing_level = {100}};

void construct_sbrkout(MachineDescription& md) {
    // One interrupt per frame leaves the 6502 375,000 / 60 = 6250 cycles between two of them.
    mdesc_add_cpu(md, "main", CPU_M6502, 375'000)
        ->memory(sbrkout_map)
        .vblank_irq(sbrkout_interrupt);
    md.machine_start_fn = sbrkout_start_machine;
    md.machine_reset_fn = sbrkout_init_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    md.gfx_decode_list = sbrkout_graphics;
    // The game itself uses two colours and four table entries; sbrkout_init_palette sets no other
    // colour.
    mdesc_set_palette(md, 2 + 32768, 2 + 32768, sbrkout_init_palette);
    mdesc_set_video(md, sbrkout_video_start, sbrkout_video_update);

    mdesc_add_sound(md, "dac", sbrkout_dac);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto sbrkout_ports = join(
    port(dip(0x03, "Language", {{0x00, "English", is_default}, {0x01, "German"}, {0x02, "French"},
                                {0x03, "Spanish"}}),
         dip(0x0c, "Coinage", {{0x0c, "2 Coins/1 Credit"}, {0x08, "1 Coin/1 Credit", is_default},
                               {0x04, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x70, "Extended Play", {{0x10, "200P/200C/200D"}, {0x20, "400P/300C/400D"},
                                     {0x30, "600P/400C/600D"}, {0x40, "900P/700C/800D"},
                                     {0x50, "1200P/900C/1000D"}, {0x60, "1600P/1100C/1200D"},
                                     {0x70, "2000P/1400C/1500D"}, {0x00, "None", is_default}}),
         dip(0x80, "Lives", {{0x80, "3", is_default}, {0x00, "5"}})),
    port(active_high(0x40, IPT_COIN1), active_high(0x80, IPT_COIN2)),
    port(active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(active_low(0x40, IPT_TILT), service_mode(0x80)),
    port(active_low(0xff, IPT_VBLANK)),
    port(active_high(0x80, IPT_BUTTON1)),
    port(analog(0xff, IPT_PADDLE | IPF_REVERSE,
                {.rest = 0, .min = 0, .max = 255, .sensitivity = 50, .key_delta = 10})),
    port(active_high(0x01, IPT_BUTTON2, "Progressive"), active_high(0x02, IPT_BUTTON3, "Double"),
         active_high(0x04, IPT_BUTTON4, "Cavity")));

// The last program image is loaded again at 0xf800 because the 6502 fetches its vectors from
// 0xfffa-0xffff. Without that copy it would find no reset address.
constexpr auto sbrkout_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x2800, 0x0800, {"033453.c1", "033454.d1", "033455.e1"}),
    rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x0400, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0200, {"033280.p4", "033281.r4"}),
    rom_image(REGION_TYPE_GFX2, "033282.k6", 0x0020, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x0120),
    rom_load("006400.m2", 0x0000, 0x0100),
    rom_load("006401.e2", 0x0100, 0x0020));

// The picture is turned a quarter, so the film's vertical strips appear to the player as
// horizontal bands.
constexpr GameRecord games[] = {
    {"sbrkout", "", "1978", "Super Breakout", "Atari", construct_sbrkout, sbrkout_ports,
     sbrkout_roms, ORIENT_ROT270},
};
// clang-format on

}  // namespace

extern const GameTable sbrkout_games{games};

}  // namespace vesk
