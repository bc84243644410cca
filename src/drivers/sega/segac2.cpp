// Sega's C board and C2 board (1989-1994): a 68000 with 2 MB of program ROM and 64 KB of work RAM,
// the video display processor of segac2_video.cpp, 2,048 colours of palette RAM seen through a
// window of 512, an I/O chip of 16 registers, a YM3438 FM chip and an SN76496; the C2 adds a
// uPD7759 that speaks from banked sample ROM. Three interrupts reach the 68000: the FM chip's
// timers on level 2, the VDP's line counter on level 4 and the vertical blank on level 6.
#include "audio/fm/ym2612.h"
#include "audio/psg/sn76496.h"
#include "audio/speech/upd7759.h"
#include "drivers/driver.h"
#include "drivers/sega/sega_coins.h"
#include "drivers/sega/segac2_video.h"

namespace vesk {
namespace {

// The 68000 and the FM chip both run from this value, so changing it moves the program's speed,
// the pitch of the FM voices and the rate of the FM timers together.
constexpr int main_clock = 7'670'442;
// Lines count from 0, so this is the last of the 224 that mdesc_set_screen shows. The line counter
// wraps to 0 after it.
constexpr int last_line = 223;

// Where the line interrupt falls within its line, and how long the vertical blank's lasts.
constexpr double line_irq_delay = 0.935672514619883;
// Both values are fractions of a scanline, and they add up to 1 within rounding. A line interrupt
// that starts 0.936 of the way through its line and ends with it therefore lasts as long as the
// vertical blank's, about 0.064 of a line.
constexpr double vblank_irq_length = 0.06432748538011696;

// The pending flags, the I/O registers and the last FM register go into the saved state. The other
// two bytes are not listed there: segac2_sound_banks is worked out again at reset, and
// segac2_fm_reg27_mask is set by a game's init function.
struct Board {
    u8 segac2_int2_pending = 0;
    u8 segac2_int4_pending = 0;
    u8 segac2_int6_pending = 0;
    std::array<u8, 16> segac2_io_reg{};
    u8 segac2_sound_banks = 0;
    u8 segac2_fm_last_register = 0;
    u8 segac2_fm_reg27_mask = 0;
    Timer* line_timer = nullptr;
    Timer* line_end_timer = nullptr;
    Timer* vblank_end_timer = nullptr;
} board;

MappedRam<u16> segac2_mainram;

// --- Interrupts ---------------------------------------------------------------------------------

// One level reaches the CPU: the highest that is pending.
void update_interrupts() {
    // Each function that changes a pending flag must call this afterwards, as the CPU sees nothing
    // of the flags themselves. With levels 6 and 4 both pending it asserts 6; when the vertical
    // blank's flag clears, the next call finds 4 still pending and asserts that.
    const int level = board.segac2_int6_pending   ? 6
                      : board.segac2_int4_pending ? 4
                      : board.segac2_int2_pending ? 2
                                                  : 0;
    // Level 0 means no request on a 68000, so it can stand for nothing pending.
    if (level) {
        cpu_set_irq_line(0, level, LINE_ASSERT);
    } else {
        cpu_set_irq_line(0, 7, LINE_CLEAR);
    }
}

// The request ends by time alone. No handler here clears the flag on an acknowledge, so a program
// that keeps level 6 masked for the whole pulse misses that interrupt.
void segac2_vblank_end(int) {
    board.segac2_int6_pending = 0;
    update_interrupts();
}

// The CPU's vertical blank hook calls this, and the timer armed here calls segac2_vblank_end to
// end the pulse.
void segac2_vblank_interrupt() {
    board.segac2_int6_pending = 1;
    update_interrupts();
    timer_arm(board.vblank_end_timer, vblank_irq_length * cpu_scanline_period());
}

// No timer ends this request. The flag follows the state the FM chip reports, so level 2 stays
// pending until the chip calls again with 0.
void segac2_fm_irq(int state) {
    board.segac2_int2_pending = state != 0;
    update_interrupts();
}

// This runs when the next line begins, armed by segac2_line_timer only when it has raised the
// interrupt.
void segac2_line_int_end(int) {
    board.segac2_int4_pending = 0;
    update_interrupts();
}

void arm_line_timer(int line) {
    timer_arm(board.line_timer,
              cpu_time_until_scanline(line) + line_irq_delay * cpu_scanline_period(), line);
}

// The VDP counts lines down from its register 10, and interrupts when the count runs out; line 0
// interrupts only when the count is 0. The I/O chip's register 7 can mask it.
void segac2_line_timer(int line) {
    // The clamp keeps the line within the range that the arithmetic below assumes, 0 to 223.
    line = std::clamp(line, 0, last_line);
    // The interval is read afresh at each firing, so a new value in register 10 takes effect from
    // the next firing, not in the middle of a count.
    const u32 interval = segac2_vdp_register(10);
    // Bit 4 of VDP register 0 enables the interrupt, and bit 4 of I/O register 7 blocks it when
    // set. The test covers only the request: the timer is armed again below in either case, so the
    // count goes on while the interrupt is off.
    if (bit(segac2_vdp_register(0), 4) && !bit(board.segac2_io_reg[7], 4) &&
        (line != 0 || interval == 0)) {
        board.segac2_int4_pending = 1;
        update_interrupts();
        // The start of the next line comes before the next possible firing, even with an interval
        // of 0, so one request has ended before another can begin.
        timer_arm(board.line_end_timer, cpu_time_until_scanline(line + 1));
    }
    const int next = line + int(interval) + 1;
    arm_line_timer(next > last_line ? 0 : next);
}

// --- The I/O chip -------------------------------------------------------------------------------

template <bool Speech>
u16 segac2_io_r(u32 offset, u16) {
    // Offsets count 16-bit words, so the 32 bytes of the map's row are registers 0 to 15. The chip
    // sits on the low byte, and the high byte reads as 0xff.
    offset &= 0x0f;
    switch (offset) {
    // The port numbers are positions in ports_of: 0 is the system port, 1 and 2 are the players, 3
    // is the coinage and 4 the game's own switches.
    case 0: return u16(0xff00 | input_port_read(1));
    case 1: return u16(0xff00 | input_port_read(2));
    // The shift binds before the OR, so only bit 6 varies: a busy value of 1 gives 0xffff and 0
    // gives 0xffbf. Without the speech chip the register reads as all ones.
    case 2: return Speech ? u16(0xffbf | UPD7759_busy_r(0) << 6) : u16(0xffff);
    case 4: return u16(0xff00 | input_port_read(0));
    case 5: return u16(0xff00 | input_port_read(3));
    case 6: return u16(0xff00 | input_port_read(4));
    // Registers 8 to 11 answer with fixed letters, whatever has been written to them; the first
    // reads as 0xff53.
    case 8: return 0xff00 | 'S';
    case 9: return 0xff00 | 'E';
    case 10: return 0xff00 | 'G';
    case 11: return 0xff00 | 'A';
    // Registers 3, 7 and 12 to 15 read back the last byte written.
    default: return u16(0xff00 | board.segac2_io_reg[offset]);
    }
}

// Register 7 picks the quarter of the colours and the speech chip's bank of samples.
void segac2_io_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    offset &= 0x0f;
    // Every register keeps its byte, even those whose reads come from elsewhere. Register 7's copy
    // matters beyond reading back, since segac2_line_timer tests its bit 4.
    board.segac2_io_reg[offset] = u8(data);
    if (offset != 7) return;
    // The two lowest bits give a base of 0, 0x200, 0x400 or 0x600 in the 2,048 colours.
    segac2_set_palette_bank((data & 3u) * 0x200);
    // With no sample region the bank count is 0 and the mask below would become all ones, so the
    // test also guards the subtraction. The mask works as a range limit only when the count is a
    // power of two. With 4 banks, writing 0x0d picks palette base 0x200 and sample bank 3, which
    // starts at 0x60000.
    if (board.segac2_sound_banks > 1) {
        UPD7759_set_bank_base(0, (data >> 2 & (board.segac2_sound_banks - 1u)) * 0x20000);
    }
}

// --- Sound --------------------------------------------------------------------------------------

u16 segac2_fm_r(u32 offset, u16) {
    switch (offset & 3) {
    case 0: return YM2612_read(0, 0);
    case 1: return YM2612_read(0, 1);
    case 2: return YM2612_read(0, 2);
    default: return 0xff;
    }
}

// Bloxeed's program sets a bit of register 0x27 that its board does not pass on.
void segac2_fm_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const int port = int(offset & 3);
    u8 value = u8(data);
    // Even ports take a register number and odd ports the data for it. The number is remembered
    // here because the data write does not carry it, and it is saved because a state may be taken
    // between the two writes.
    if (port % 2 == 0) {
        board.segac2_fm_last_register = value;
    } else if (board.segac2_fm_reg27_mask && board.segac2_fm_last_register == 0x27) {
        // This clears bit 3 alone: 0x3f written to register 0x27 reaches the chip as 0x37.
        value &= u8(~0x08);
    }
    YM2612_write(0, port, value);
}

// One write plays one sample, and the order matters. The reset pulse stops a sample that is still
// playing, the byte must be on the port before the start pulse, and that pulse makes the chip take
// it as the sample number.
void segac2_upd7759_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    UPD7759_reset_w(0, 0);
    UPD7759_reset_w(0, 1);
    UPD7759_port_w(0, u8(data));
    UPD7759_start_w(0, 0);
    UPD7759_start_w(0, 1);
}

// The offset is ignored, so each of the four words from 0xc00010 to 0xc00017 reaches the same
// chip.
void segac2_sn76496_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) SN76496_write(0, u8(data));
}

// --- Video and coins ----------------------------------------------------------------------------

void segac2_palette_select_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Two fields of two bits pick blocks of 0x40 colours, the first in the lower half of the
    // 512-colour window and the second in the upper half. Writing 0x06 gives bases 0x80 and 0x140.
    segac2_set_palette_bases((data & 3u) * 0x40, bits(data, 2, 2) * 0x40 + 0x100);
}

void segac2_display_enable_w(u32, u16 data, u16 mem_mask) {
    // The bit is active low: 0 turns the display on and 1 turns it off.
    if (accessing_low_byte(mem_mask)) segac2_display_enable(!bit(data, 0));
}

void segac2_coin_counter_w(u32, u16 data, u16 mem_mask) {
    // Bits 1 to 4 must hold exactly 0x10, while bit 0 and the top three are ignored: 0x10 and 0x11
    // count a coin, 0x12 does not.
    if (!accessing_low_byte(mem_mask) || (data & 0x1e) != 0x10) return;
    // Switching the counter on and straight off again makes a complete pulse, so each accepted
    // write adds one and the next finds the counter at rest.
    coin_counter_update(0, true);
    coin_counter_update(0, false);
}

// clang-format off
template <bool Speech>
constexpr MapRow<u16> segac2_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,         HANDLER_ROM},
    {0x800000, 0x800001, {},                  segac2_palette_select_w},
    {0x800200, 0x800201, {},                  segac2_display_enable_w},
    {0x840000, 0x84001f, segac2_io_r<Speech>, segac2_io_w},
    {0x840100, 0x840107, segac2_fm_r,         segac2_fm_w},
    {0x880000, 0x880001, {},                  Speech ? WriteHandler<u16>(segac2_upd7759_w)
                                                     : WriteHandler<u16>(HANDLER_NOP)},
    {0x880134, 0x880135, {},                  segac2_coin_counter_w},
    {0x880334, 0x880335, {},                  segac2_coin_counter_w},
    {0x8c0000, 0x8c0fff, segac2_palette_r,    segac2_palette_w},
    {0xc00000, 0xc0001f, segac2_vdp_r,        {}},
    {0xc00000, 0xc0000f, {},                  segac2_vdp_w},
    {0xc00010, 0xc00017, {},                  segac2_sn76496_w},
    {0xff0000, 0xffffff, HANDLER_RAM,         {HANDLER_RAM, &segac2_mainram}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

void segac2_machine_start() {
    start_state("C2_main", board, board.segac2_int2_pending, board.segac2_int4_pending,
                board.segac2_int6_pending, board.segac2_io_reg, board.segac2_fm_last_register);
    // The timers are made in the start function because the reset function arms one of them and
    // needs it to exist.
    board.line_timer = board_timer("C2_main", "line", segac2_line_timer);
    board.line_end_timer = board_timer("C2_main", "line end", segac2_line_int_end);
    board.vblank_end_timer = board_timer("C2_main", "vblank end", segac2_vblank_end);
}

void machine_init_segac2() {
    // This first firing starts the chain; from then on segac2_line_timer arms itself for each next
    // line.
    arm_line_timer(0);
    // A bank is 0x20000 bytes, hence the shift by 17: the 0x80000 bytes of segac2_roms make 4
    // banks.
    board.segac2_sound_banks = u8(region_length(REGION_TYPE_SOUND1) >> 17);
}

constexpr YM2612Interface segac2_ym3438_interface{
    .num = 1, .baseclock = main_clock, .mixing_level = {50}, .irq_handler = {segac2_fm_irq}};
constexpr SN76496Interface segac2_sn76496_interface{
    .num = 1, .baseclock = {3'579'540}, .mixing_level = {50}};
// In standalone mode the chip fetches its samples from the region itself, starting at the bank
// base that I/O register 7 sets.
constexpr UPD7759Interface segac2_upd7759_interface{
    .num = 1, .volume = {50}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};

// Speech chooses the memory map and the sound chip together. They have to agree, because the map
// for true calls the uPD7759's functions, which need the chip to have been added.
template <bool Speech>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M68000, main_clock)
        ->memory(segac2_map<Speech>)
        .vblank_irq(segac2_vblank_interrupt);
    md.machine_start_fn = segac2_machine_start;
    md.machine_reset_fn = machine_init_segac2;
    mdesc_set_timing(md, 60, 2417);
    md.video_flags |= VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS;
    // The visible part is 327 - 8 + 1 = 320 columns by 224 lines, and its bottom line is
    // last_line.
    mdesc_set_screen(md, 336, 224, {8, 327, 0, 223});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_segac2, video_update_segac2);
    md.video_eof_fn = video_eof_segac2;
    mdesc_add_sound(md, "", segac2_ym3438_interface);
    mdesc_add_sound(md, "", segac2_sn76496_interface);
    if (Speech) mdesc_add_sound(md, "", segac2_upd7759_interface);
}

// A game's ROM list has to suit the board it names: segac2_roms carries the sample region that the
// speech chip plays from, and segac_roms has none.
constexpr auto construct_segac = construct<false>;
constexpr auto construct_segac2 = construct<true>;

// The flag acts in segac2_fm_w, where it makes writes to register 0x27 lose a bit; the other games
// leave it at 0.
void init_bloxeedc() { board.segac2_fm_reg27_mask = 1; }

// Its program reads work RAM before it writes it, and finds what the RAM powered up with.
void init_stkclmns() {
    // The count is in 16-bit words, 32,768 for 64 KB, and each takes the low 16 bits of one noise
    // value. The RAM must already be attached through the memory map when this runs.
    for (u32 word = 0; word < segac2_mainram.count(); ++word) {
        segac2_mainram[word] = u16(machine_noise.next());
    }
}

// The bootleg's board ignores the palette selection.
void init_tfrceacb() { install_mem_write16_handler(0, 0x800000, 0x800001, HANDLER_NOP); }

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_mode(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNKNOWN));

constexpr StickBits stick{.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40};

// The button, the filler bits and the stick in the high four bits account for the whole byte: 0x01
// + 0x06 + 0x08 + 0xf0 = 0xff. A change to the buttons has to be matched in the filler mask.
constexpr auto one_button(int player) {
    return port(buttons(player, {0x01}), active_low(0x06, IPT_UNUSED),
                active_low(0x08, IPT_UNKNOWN), joystick_8way(player, stick));
}

constexpr auto two_buttons(int player) {
    return port(buttons(player, {0x01, 0x02}), active_low(0x04, IPT_UNUSED),
                active_low(0x08, IPT_UNKNOWN), joystick_8way(player, stick));
}

// ThunderForce AC's second button comes first.
constexpr auto three_buttons(int player) {
    // The position in the list is the button number, so button 1 is bit 0x02 and button 2 is bit
    // 0x01.
    return port(buttons(player, {0x02, 0x01, 0x04}), active_low(0x08, IPT_UNKNOWN),
                joystick_8way(player, stick));
}

// The shared table covers 0x1 to 0xf, and this adds the missing 0x0. Coin B needs its own copy
// because the text names the other chute.
constexpr auto coin_a =
    with_setting(sega::coin_settings, {0x0, "1 Coin/1 Credit (Freeplay if Coin B also)"});
constexpr auto coin_b =
    with_setting(sega::coin_settings, {0x0, "1 Coin/1 Credit (Freeplay if Coin A also)"});

// Both fields default to 0xf, so this port reads 0xff until a switch is changed.
constexpr auto coinage_port =
    port(dip_field(0x0f, "Coin A", coin_a), dip_field(0xf0, "Coin B", coin_b));

constexpr auto unknown(u16 mask) { return on_when_low(mask, "Unknown"); }
constexpr auto unused(u16 mask) { return on_when_low(mask, "Unused"); }

// The mask is a parameter because the games put this switch on different bits; the default is the
// low state, unlike most of the switches below.
constexpr auto demo_sounds(u16 mask) {
    return dip(mask, "Demo Sounds", {{mask, "Off"}, {0x00, "On", is_default}});
}

constexpr auto credits_to_start(u16 mask) {
    return dip(mask, "Credits to Start", {{mask, "1", is_default}, {0x00, "2"}});
}

// The easy and hard values are given already in place under the mask, while Medium is always all
// bits set and Hardest all clear. With 0x18, 0x10 and 0x08, Easy is 0x10, Medium 0x18, Hard 0x08
// and Hardest 0.
constexpr auto difficulty(u16 mask, u16 easy, u16 hard, const char* name = "Difficulty") {
    return dip(mask, name,
               {{easy, "Easy"}, {mask, "Medium", is_default}, {hard, "Hard"}, {0x00, "Hardest"}});
}

constexpr auto moving_seat(u16 mask) {
    return dip(mask, "Moving Seat", {{mask, "No Use", is_default}, {0x00, "In Use"}});
}

template <typename Controls, typename Switches>
constexpr auto ports_of(Controls controls, Switches switches) {
    return join(system_port, controls(1), controls(2), coinage_port, switches);
}

constexpr auto bloxeedc_ports = ports_of(
    one_button,
    port(dip(0x01, "VS Mode Price",
             {{0x00, "Same as Ordinary"}, {0x01, "Double as Ordinary", is_default}}),
         dip(0x02, "Credits to Start", {{0x02, "1", is_default}, {0x00, "2"}}), unknown(0x04),
         demo_sounds(0x08), unknown(0x10), unknown(0x20), unknown(0x40), unknown(0x80)));

// This game has its own order of difficulties, with Easy at 0 and Hard as the default, so it
// cannot use the shared helper.
constexpr auto columns_ports = ports_of(
    one_button,
    port(unknown(0x01), demo_sounds(0x02), unknown(0x04), unknown(0x08),
         dip(0x30, "Difficulty",
             {{0x00, "Easy"}, {0x10, "Medium"}, {0x30, "Hard", is_default}, {0x20, "Hardest"}}),
         unknown(0x40), unknown(0x80)));

constexpr auto columns2_ports =
    ports_of(one_button, port(cabinet(0x01, 0x01), demo_sounds(0x02),
                              dip(0x0c, "VS. Mode Credits/Match",
                                  {{0x0c, "1", is_default}, {0x08, "2"}, {0x04, "3"}, {0x00, "4"}}),
                              difficulty(0x30, 0x20, 0x10, "Flash Mode Difficulty"), unused(0x40),
                              unused(0x80)));

constexpr auto borench_ports = ports_of(
    two_buttons, port(credits_to_start(0x01), demo_sounds(0x02),
                      dip(0x0c, "Lives 1P Mode",
                          {{0x00, "1"}, {0x0c, "2", is_default}, {0x08, "3"}, {0x04, "4"}}),
                      dip(0x30, "Lives 2P Mode",
                          {{0x00, "2"}, {0x30, "3", is_default}, {0x20, "4"}, {0x10, "5"}}),
                      difficulty(0xc0, 0x80, 0x40)));

// Only the demo sounds default to a low bit, so the factory setting of this last port is 0x01 +
// 0x0c + 0x30 + 0xc0 = 0xfd.
constexpr auto tfrceac_ports = ports_of(
    three_buttons,
    port(credits_to_start(0x01), demo_sounds(0x02),
         dip(0x0c, "Lives", {{0x00, "2"}, {0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
         dip(0x30, "Bonus Life",
             {{0x10, "10k, 70k, 150k"},
              {0x30, "20k, 100k, 200k", is_default},
              {0x20, "40k, 150k, 300k"},
              {0x00, "None"}}),
         difficulty(0xc0, 0x80, 0x40)));

// Both tantr and ichidant, with their clones, use these ports, so an edit for one game changes the
// other as well.
constexpr auto tantr_ports =
    ports_of(one_button, port(demo_sounds(0x01), difficulty(0x06, 0x04, 0x02), unused(0x08),
                              unused(0x10), unused(0x20), unused(0x40), unused(0x80)));

constexpr auto puyopuyo_ports = ports_of(
    one_button, port(unused(0x01), demo_sounds(0x02),
                     dip(0x04, "VS. Mode Credits/Match", {{0x04, "1", is_default}, {0x00, "3"}}),
                     difficulty(0x18, 0x10, 0x08, "1P Mode Difficulty"), unused(0x20), unused(0x40),
                     moving_seat(0x80)));

// Bit 0 belongs to the difficulty, which takes the two lowest bits.
constexpr auto stkclmns_ports = ports_of(
    two_buttons, port(difficulty(0x03, 0x02, 0x01), demo_sounds(0x04),
                      dip(0x08, "Match Mode Price", {{0x08, "1", is_default}, {0x00, "2"}}),
                      unused(0x10), unused(0x20), unused(0x40), unused(0x80)));

constexpr auto puyopuy2_ports = ports_of(
    two_buttons, port(dip(0x01, "Rannyu Off Button", {{0x01, "Use", is_default}, {0x00, "No Use"}}),
                      demo_sounds(0x02),
                      dip(0x04, "Turn Direction",
                          {{0x04, "1:Right  2:Left", is_default}, {0x00, "1:Left  2:Right"}}),
                      difficulty(0x18, 0x10, 0x08),
                      dip(0x60, "VS Mode Match/1 Play",
                          {{0x60, "1", is_default}, {0x40, "2"}, {0x20, "3"}, {0x00, "4"}}),
                      dip(0x80, "Battle Start credit", {{0x00, "1"}, {0x80, "2", is_default}})));

constexpr auto potopoto_ports = ports_of(
    one_button,
    port(credits_to_start(0x01), demo_sounds(0x02),
         dip(0x04, "Coin Chute Type", {{0x04, "Common", is_default}, {0x00, "Individual"}}),
         dip(0x08, "Credits to Continue", {{0x08, "1", is_default}, {0x00, "2"}}),
         dip(0x10, "Buy-In", {{0x10, "No", is_default}, {0x00, "Yes"}}),
         difficulty(0x60, 0x40, 0x20), moving_seat(0x80)));

// Difficulty is two separate one-bit switches here, not one two-bit field, and the lives go from 3
// straight to 5.
constexpr auto zunkyou_ports = ports_of(
    two_buttons,
    port(dip(0x01, "Game Difficulty 1", {{0x01, "Medium", is_default}, {0x00, "Hard"}}),
         dip(0x02, "Game Difficulty 2", {{0x02, "Medium", is_default}, {0x00, "Hard"}}),
         dip(0x0c, "Lives", {{0x08, "1"}, {0x04, "2"}, {0x0c, "3", is_default}, {0x00, "5"}}),
         demo_sounds(0x10), unused(0x20), unused(0x40), unused(0x80)));

// --- ROMs and games -----------------------------------------------------------------------------

// The program comes in pairs of byte-wide ROMs, one on each half of the bus.
constexpr auto program_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x100000, {"", ""}));
// The two ROMs of 0x100000 bytes interleave into a region of 0x200000, which is the ROM row of
// segac2_map, 0x000000 to 0x1fffff.
constexpr auto segac_roms = unnamed(program_roms);
constexpr auto segac2_roms =
    unnamed(join(program_roms, rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// clang-format off
constexpr GameRecord c2_game(const char* name, const char* year, const char* description,
                             const char* maker, std::span<const InputPortDef> ports) {
    // No init function is given, so a C2 game that needs one, as stkclmns does, has its record
    // written out in full.
    return {name, "", year, description, maker, construct_segac2, ports, segac2_roms,
            ORIENT_ROT0};
}

// Records that have clones are named constants, because clone_of needs the parent as its first
// argument.
constexpr GameRecord columns{"columns", "", "1990", "Columns (US)", "Sega",
    construct_segac, columns_ports, segac_roms, ORIENT_ROT0};
constexpr GameRecord tfrceac = c2_game("tfrceac", "1990", "ThunderForce AC",
                                       "Sega / Technosoft", tfrceac_ports);
constexpr GameRecord tantr = c2_game("tantr", "1992", "Tant-R (Puzzle & Action) (Japan)",
                                     "Sega", tantr_ports);
constexpr GameRecord puyopuyo = c2_game("puyopuyo", "1992", "Puyo Puyo (Japan)",
                                        "Sega / Compile", puyopuyo_ports);
constexpr GameRecord ichidant = c2_game("ichidant", "1994",
                                        "Ichidant-R (Puzzle & Action 2) (Japan)", "Sega",
                                        tantr_ports);

// Clones take what they do not override from their parent. tantrbl2 changes its construct function
// and its ROM list together, moving to the board without speech and the list without samples.
constexpr GameRecord games[] = {
    {"bloxeedc", "bloxeed", "1989", "Bloxeed (C System)", "Sega / Elorg",
     construct_segac, bloxeedc_ports, segac_roms, ORIENT_ROT0, init_bloxeedc},
    columns,
    clone_of(columns, "columnsj", "Columns (Japan)"),
    {"columns2", "", "1990", "Columns II - The Voyage Through Time (Japan)", "Sega",
     construct_segac, columns2_ports, segac_roms, ORIENT_ROT0},
    c2_game("borench", "1990", "Borench", "Sega", borench_ports),
    tfrceac,
    clone_of(tfrceac, "tfrceacj", "ThunderForce AC (Japan)"),
    clone_of(tfrceac, "tfrceacb", "ThunderForce AC (bootleg)",
             {.manufacturer = "bootleg", .init_fn = init_tfrceacb}),
    tantr,
    clone_of(tantr, "tantrbl", "Tant-R (Puzzle & Action) (Japan) (bootleg set 1)",
             {.manufacturer = "bootleg"}),
    clone_of(tantr, "tantrbl2", "Tant-R (Puzzle & Action) (Japan) (bootleg set 2)",
             {.year = "1994", .manufacturer = "bootleg", .construct_fn = construct_segac,
              .rom_list = segac_roms}),
    puyopuyo,
    clone_of(puyopuyo, "puyopuya", "Puyo Puyo (Japan) (Rev A)"),
    clone_of(puyopuyo, "puyopuyb", "Puyo Puyo (English) (bootleg)", {.manufacturer = "bootleg"}),
    ichidant,
    clone_of(ichidant, "ichidnte", "Ichidant-R (Puzzle & Action 2) (English)"),
    {"stkclmns", "", "1994", "Stack Columns (Japan)", "Sega",
     construct_segac2, stkclmns_ports, segac2_roms, ORIENT_ROT0, init_stkclmns},
    c2_game("puyopuy2", "1994", "Puyo Puyo 2 (Japan)", "Compile (Sega license)", puyopuy2_ports),
    c2_game("potopoto", "1994", "Poto Poto (Japan)", "Sega", potopoto_ports),
    c2_game("zunkyou", "1994", "Zunzunkyou No Yabou (Japan)", "Sega", zunkyou_ports),
};
// clang-format on

}  // namespace

// The array lies in an unnamed namespace, so other source files reach these games only through
// this table.
extern const GameTable segac2_games{games};

}  // namespace vesk
