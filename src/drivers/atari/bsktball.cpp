// Basketball: a 6502 board with a character playfield and sixteen motion objects of 8 x 32. Two
// trackballs are read through a multiplexer; three DACs play a note generator, the ball's bounce
// and a noise generator.
#include "audio/pcm/dac.h"
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The numbers matter: bsktball_in0_r uses them as input port numbers, and they index
// direction_bits and board.last, so this order has to match the first four ports of
// bsktball_ports.
enum Axis { P1X, P1Y, P2X, P2Y, AXIS_COUNT };

// The direction bits of the axes, each set or 0.
constexpr u8 direction_bits[AXIS_COUNT] = {0x40, 0x80, 0x10, 0x20};

// The handlers, the two timer callbacks and the interrupt routine share this one state.
// bsktball_start_machine registers the plain values for saving and fills in the two timer
// pointers.
struct {
    // The counter value from the latest track call for each axis. It is both the base for the next
    // direction and the source of the nibbles that bsktball_in0_r returns.
    std::array<u8, AXIS_COUNT> last{};
    u8 directions = 0;
    bool ld1 = false;  // with LD2, which of the multiplexer's inputs a read sees
    bool ld2 = false;
    bool nmi_enabled = false;
    u8 interrupts = 0;
    int note = 0xff;  // 0xff: silent
    // Runs from 256 down towards note and starts over on reaching it, so it needs an int: 256 does
    // not fit in a byte.
    int note_count = 256;
    NoiseShifter noise;
    u8 noise_volume = 0;
    Timer* noise_timer = nullptr;
    Timer* note_timer = nullptr;
} board;

MappedRam<u8> motion_objects;  // 16 of picture, vertical and horizontal place, colour

// --- The sound ----------------------------------------------------------------------------------

void set_noise_level() { DAC_level_w(2, board.noise.bit ? board.noise_volume : 0); }

// The step comes first, so the level written belongs to the new noise bit and not to the one
// before.
void bsktball_noise_callback(int) {
    board.noise.step();
    set_noise_level();
}

// A square wave of 256 - note steps of the note clock.
void bsktball_note_callback(int) {
    // With 0xff the count stands still and the DAC is not written, so the channel holds the level
    // it had.
    if (board.note == 0xff) return;
    // For note 0xf0 the count takes the values 256 down to 241 and returns to 256 instead of
    // showing 240, which makes 16 steps of about 21 microseconds, or roughly 2950 Hz.
    if (--board.note_count == board.note) board.note_count = 256;
    // The threshold is the middle of the count's range. For note 0xf0 it is 240 + 8 = 248, so 249
    // to 256 are high and 241 to 248 are low, eight steps each. An odd length gives the extra step
    // to the high part.
    DAC_level_w(0, board.note_count > board.note + (256 - board.note) / 2 ? 0x3f : 0);
}

// Creates the timers but does not set them going; bsktball_init_machine arms them on reset, so
// this has to run first.
void bsktball_start_machine() {
    // The shifter is saved by its three parts. The timer pointers are left out, since they mean
    // something only within the running process.
    start_state("bsktball", board, board.last, board.directions, board.ld1, board.ld2,
                board.nmi_enabled, board.interrupts, board.note, board.note_count, board.noise.sr1,
                board.noise.sr2, board.noise.bit, board.noise_volume);
    board.noise_timer = board_timer("bsktball", "noise", bsktball_noise_callback);
    board.note_timer = board_timer("bsktball", "note", bsktball_note_callback);
}

// Four times note_period, so the noise shifter moves once for four steps of the note count.
constexpr double noise_period = 84.656e-6;
constexpr double note_period = 21.164e-6;

// Arms the timers at reset with their fixed periods. Pitch and volume do not alter these periods;
// they act through note_count and noise_volume instead.
void bsktball_init_machine() {
    timer_arm(board.noise_timer, noise_period, 0, noise_period);
    timer_arm(board.note_timer, note_period, 0, note_period);
}

// One byte drives two channels: bits 0 to 3 are the noise volume, scaled by four to at most 0x3c,
// and bit 4 puts the bounce DAC high or low. For example, 0x1a gives a noise volume of 0x28 and a
// bounce level of 0x3f.
void bsktball_bounce_w(u32, u8 data) {
    board.noise_volume = u8((data & 0x0f) << 2);
    // Applies the new volume to the current noise bit at once, without waiting for the next step
    // of the noise timer.
    set_noise_level();
    DAC_level_w(1, bit(data, 4) ? 0x3f : 0);
}

// Any write to either address clears the shift registers and drops the noise DAC to 0. The volume
// is kept, so a later step that sets the bit sounds at the same level.
void bsktball_noise_reset_w(u32, u8) {
    board.noise.sr1 = 0;
    board.noise.sr2 = 0;
    DAC_level_w(2, 0);
}

void bsktball_note_w(u32, u8 data) {
    board.note = data;
    // The callback tests the count for equality with the note. A count of 100 left over from a low
    // note would already be below a new note of 200 and would run on past zero without meeting it,
    // so each write starts again from 256.
    board.note_count = 256;
}

// --- Inputs -------------------------------------------------------------------------------------

// An x axis's bit is set by a move down, a y axis's by a move up; each way round the short side.
void track(Axis axis, u8 value) {
    const u8 last = board.last[axis];
    board.last[axis] = value;
    // An axis that has not moved keeps its old direction bit.
    if (value == last) return;
    // The counter is a byte that wraps, so a difference above 128 means the move went the other
    // way round. From 0xfe to 0x02 the difference is 252, so it counts as up by 4; from 0x02 to
    // 0xfe it is down by 4. At exactly 128 the plain comparison decides.
    const bool down = value < last ? last - value <= 128 : value - last > 128;
    const bool set = (axis == P1X || axis == P2X) ? down : !down;
    board.directions = set ? board.directions | direction_bits[axis]
                           : board.directions & u8(~direction_bits[axis]);
}

u8 bsktball_in0_r(u32) {
    // All four axes are sampled on each read, whichever input is selected, and before any return
    // below, because both the nibbles and the direction bits come from what track stores.
    for (int axis = 0; axis < AXIS_COUNT; ++axis) track(Axis(axis), u8(input_port_read(axis)));
    // Both latches set select player 1, LD2 alone selects player 2, and LD2 clear selects the
    // buttons whatever LD1 is. The x axis gives the low nibble and y the high one: x 0x3a and y
    // 0x5c read as 0xca, the cast dropping y's upper bits.
    if (board.ld1 && board.ld2) return u8((board.last[P1X] & 0x0f) | board.last[P1Y] << 4);
    if (!board.ld2) {
        // Port 4 is active low, with the two starts on bits 0 and 1 and the players' buttons on
        // bits 2 and 3. Folding the upper pair onto the lower makes a start and that player's
        // button share a bit: player 1's button gives 0x0b, and 0x0b & 0x02 leaves bit 0 low. Bits
        // 2 and 3 come out 0, and the directions fill the high nibble.
        const u32 buttons = input_port_read(4) & 0x0f;
        return u8((buttons & (buttons >> 2)) | board.directions);
    }
    return u8((board.last[P2X] & 0x0f) | board.last[P2Y] << 4);
}

// The latches and lamps ignore the data byte; the address carries the value. In the map each has a
// pair beginning at an even address, so 0x1028 clears LD1 and 0x1029 sets it.
void bsktball_ld1_w(u32 offset, u8) { board.ld1 = bit(offset, 0); }
void bsktball_ld2_w(u32 offset, u8) { board.ld2 = bit(offset, 0); }
void bsktball_led1_w(u32 offset, u8) { board_led_set(0, bit(offset, 0)); }
void bsktball_led2_w(u32 offset, u8) { board_led_set(1, bit(offset, 0)); }
void bsktball_nmi_enable_w(u32 offset, u8) { board.nmi_enabled = bit(offset, 0); }

// One IRQ a frame, and an NMI at each of the other seven calls while they are enabled.
void bsktball_interrupt() {
    // The mask matches the eight calls a frame asked for in construct_bsktball. Change one without
    // the other and the IRQ no longer comes once a frame.
    board.interrupts = (board.interrupts + 1) & 7;
    if (board.interrupts == 0) {
        // The 6502 can mask its IRQ, so the line is held until the interrupt is taken; its NMI
        // answers to an edge, so a pulse is enough.
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (board.nmi_enabled) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 object_colors = 8;

// Sets four fixed greys and then the lookup table: 8 entries for the characters' two colours,
// followed by 4 entries for each of the 64 motion object colours.
void bsktball_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0x80, 0x80, 0x80);
    palette_set_color(2, 0x50, 0x50, 0x50);
    palette_set_color(3, 0xff, 0xff, 0xff);
    // Two sets of four pens, picked by bit 6 of the character byte: both have pen 0 grey, and the
    // other three pens are black in the first and white in the second.
    constexpr u16 characters[] = {1, 0, 0, 0, 1, 3, 3, 3};
    std::ranges::copy(characters, table.begin());
    for (u32 color = 0; color < 64; ++color) {
        // A colour byte packs three 2-bit shades. For 0x1b, pen 1 gets 2, pen 2 gets 3 and pen 3
        // gets 1. Pen 0 is the transparent one in bsktball_video_update.
        u16* const entry = &table[object_colors + 4 * color];
        entry[0] = 1;
        entry[1] = u16((color >> 2) & 3);
        entry[2] = u16(color & 3);
        entry[3] = u16(color >> 4);
    }
}

// Characters are kept in generic_bitmap and redrawn where they changed. Motion objects go on the
// copy, so they leave no trace in the kept picture for the next frame.
void bsktball_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    redraw_dirty_characters([&](u32 offset) {
        const u8 byte = videoram[offset];
        // The character number has its bits swapped about: the byte's low four bits become the
        // upper four and bits 4 and 5 the lower two, so 0x21 selects character 6.
        const u32 code = u32((byte & 0x0f) << 2 | (byte & 0x30) >> 4);
        drawgfx(generic_bitmap, Machine->gfx[0], code, bit(byte, 6), bit(byte, 7), false,
                int(offset % 32) * 8, int(offset / 32) * 8, &visible, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, &visible);
    for (u32 i = 0; i < 16; ++i) {
        const u8 picture = motion_objects[4 * i];
        drawgfx(bitmap, Machine->gfx[1], picture & 0x3f, motion_objects[4 * i + 3] & 0x3f,
                bit(picture, 7), false, motion_objects[4 * i + 2], 224 - motion_objects[4 * i + 1],
                &visible, DRAW_PEN, 0);
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bsktball_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,    HANDLER_RAM},
    {0x0800, 0x0800, bsktball_in0_r, {}},
    {0x0802, 0x0802, in_port_5_r,    {}},
    {0x0803, 0x0803, in_port_6_r,    {}},
    {0x1000, 0x1000, {},             HANDLER_NOP},
    {0x1010, 0x1010, {},             bsktball_bounce_w},
    {0x1022, 0x1023, {},             HANDLER_NOP},
    {0x1024, 0x1025, {},             bsktball_led1_w},
    {0x1026, 0x1027, {},             bsktball_led2_w},
    {0x1028, 0x1029, {},             bsktball_ld1_w},
    {0x102a, 0x102b, {},             bsktball_ld2_w},
    {0x102c, 0x102d, {},             bsktball_noise_reset_w},
    {0x102e, 0x102f, {},             bsktball_nmi_enable_w},
    {0x1030, 0x1030, {},             bsktball_note_w},
    {0x1800, 0x1cff, HANDLER_RAM,    {}},
    {0x1800, 0x1bbf, {},             {generic_videoram_w, &videoram, &videoram_size}},
    {0x1bc0, 0x1bff, {},             {HANDLER_RAM, &motion_objects}},
    {0x2000, 0x3fff, HANDLER_ROM,    HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,    {}},
};
// clang-format on

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 0x4000},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

constexpr GraphicsLayout motion_object_layout{
    .width = 8,
    .height = 32,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 0x4000},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 32, 8),
    .element_increment = 256,
};

// Both layouts read the same two ROMs, one bit plane from each. The characters are the last 0x200
// bytes of each ROM, the same bytes as motion objects 48 to 63.
constexpr GraphicsDecodeEntry bsktball_graphics[] = {
    {REGION_TYPE_GFX1, 0x600, &character_layout, 0, 2},
    {REGION_TYPE_GFX1, 0, &motion_object_layout, object_colors, 64},
};

// Channel 0 is the note, 1 the bounce and 2 the noise; the handlers use these numbers directly.
constexpr DACInterface bsktball_dac{.num = 3, .mixing_level = {100, 100, 100}};

void construct_bsktball(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 750'000)
        ->memory(bsktball_map)
        .vblank_irq(bsktball_interrupt, 8);
    md.machine_start_fn = bsktball_start_machine;
    md.machine_reset_fn = bsktball_init_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    md.gfx_decode_list = bsktball_graphics;
    mdesc_set_palette(md, 4, object_colors + 4 * 64, bsktball_init_palette);
    mdesc_set_video(md, video_start_generic, bsktball_video_update);

    mdesc_add_sound(md, "dac", bsktball_dac);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto trackball(int player, u32 axis) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}

// clang-format off
constexpr auto bsktball_ports = join(
    trackball(1, IPT_TRACK_X), trackball(1, IPT_TRACK_Y),
    trackball(2, IPT_TRACK_X), trackball(2, IPT_TRACK_Y),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_BUTTON1 | ipf_player(1)), active_low(0x08, IPT_BUTTON1 | ipf_player(2))),
    port(active_high(0x01, IPT_VBLANK), active_low(0x02, IPT_TILT), active_low(0x0c, IPT_UNKNOWN),
         service_mode(0x10), active_low(0x20, IPT_UNKNOWN), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1)),
    port(dip(0x07, "Play Time per Credit", {{0x07, "Free Play"}, {0x06, "2:30"}, {0x05, "2:00"},
                                            {0x04, "1:30"}, {0x03, "1:15"}, {0x02, "0:45"},
                                            {0x01, "0:30"}, {0x00, "1:00", is_default}}),
         dip(0x18, "Coinage", {{0x00, "1 Coin/1 Credit", is_default}, {0x10, "1 Coin/4 Credits"},
                               {0x08, "1 Coin/5 Credits"}, {0x18, "1 Coin/6 Credits"}}),
         dip(0x20, "Cost", {{0x20, "Two Coin Minimum"}, {0x00, "One Coin Minimum", is_default}}),
         dip(0xc0, "Language", {{0xc0, "German"}, {0x80, "French"}, {0x40, "Spanish"},
                                {0x00, "English", is_default}})));

// The program ROMs fill 0x2000 to 0x3fff. The reload repeats the last of them at 0xf800, because
// the 6502 fetches its vectors from the top of its space, and so it has to come straight after the
// series.
constexpr auto bsktball_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x2000, 0x0800, {"034765.d1", "034764.c1", "034766.f1", "034763.b1"}),
    rom_reload(0xf800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"034757.a6", "034758.b6"}));

constexpr GameRecord games[] = {
    {"bsktball", "", "1979", "Basketball", "Atari", construct_bsktball, bsktball_ports,
     bsktball_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file in C++; extern lets other files
// link to the table.
extern const GameTable bsktball_games{games};

}  // namespace vesk
