// Sega's G80 vector board: a Z80 writes a list of symbols into 4 KB of vector RAM, and the vector
// generator walks it once a frame, drawing each symbol as a chain of strokes, each an angle and a
// length, all turned by the symbol's angle and grown by its scale. A multiplier on two ports helps
// the program with its arithmetic; a dial or the switch multiplexer feeds it the controls. Sound
// is recordings started by the add-on boards of g80v_audio.cpp.
#include <cmath>

#include "core/run_options.h"
#include "drivers/driver.h"
#include "drivers/sega/g80.h"
#include "drivers/sega/g80v_audio.h"
#include "video/vector.h"

namespace vesk {
namespace {

using namespace sega;

// The latches that the Z80 reaches through its ports. They are saved state, so a field added here
// also has to be added to the list in g80v_start.
struct {
    u8 mult_a = 0;
    // What is left of the last product; sega_mult_r shifts it down as it hands the bytes out.
    u16 mult_result = 0;
    u8 ports_select = 0;
    u8 spinner_pos = 0;
    // 1 after a movement whose delta had bit 7 set, 0 after one below 0x80. A read without
    // movement leaves it as it was.
    u8 spinner_dir = 0;
} board;

// One full turn. A quarter turn is 256 steps, and angles are reduced modulo this before they index
// the tables.
constexpr int angle_steps = 1024;

// Derived data: video_start_sega fills it and the drawing code just reads it, so it needs no place
// in the saved state.
struct {
    std::array<int, angle_steps> sin_table{};
    std::array<int, angle_steps> cos_table{};
    Rectangle area;
} video;

// construct_board makes this the machine start function, so the board's latches and the state of
// the sound boards are registered together for the games built there.
void g80v_start() {
    start_state("g80v", board, board.mult_a, board.mult_result, board.ports_select,
                board.spinner_pos, board.spinner_dir);
    g80v_sound_start();
}

// --- The CPU board ------------------------------------------------------------------------------

void sega_mult1_w(u32, u8 data) { board.mult_a = data; }
// This write does the multiplication, so the program has to write the first factor beforehand. The
// largest product, 255 * 255 = 65025, still fits in 16 bits.
void sega_mult2_w(u32, u8 data) { board.mult_result = u16(board.mult_a * data); }

// The product a byte at a time, low byte first.
u8 sega_mult_r(u32) {
    const u8 low = u8(board.mult_result);
    // Reading changes the state. For 0x12 * 0x34 = 0x03a8 the first read gives 0xa8, the second
    // 0x03, and further reads 0 until the next product.
    board.mult_result >>= 8;
    return low;
}

// The readers of port 0xfc interpret this latch: sega_spinner_r looks at bit 0 alone,
// elim4_input_r compares the whole byte.
void sega_ports_select_w(u32, u8 data) { board.ports_select = data; }
void sega_coin_counter_w(u32, u8 data) { coin_counter_update(0, data != 0); }

// The dial's pulses are counted either way; the lowest bit of the (inverted) count says which.
// With bit 0 of the select latch set the port reads the buttons instead.
u8 sega_spinner_r(u32) {
    // Returning here leaves the dial unsampled, so reading the buttons changes neither the count
    // nor the direction.
    if (bit(board.ports_select, 0)) return u8(input_port_read(4));
    const u8 delta = u8(input_port_read(8));
    // A dial at rest must not touch the direction, or the program would see a turn the other way
    // between two pulses.
    if (delta != 0) {
        board.spinner_dir = u8(delta >> 7);
        // A negative delta adds its size to the low seven bits: 0xfd, or -3, gives 0x80 - 0xfd =
        // -125, which is 0x83 as a byte. The stray bit 7 is lost when the count is doubled below,
        // so the count has still grown by 3.
        board.spinner_pos = u8(board.spinner_pos + (delta < 0x80 ? delta : 0x80 - delta));
    }
    // The count takes bits 1 to 7 and the direction bit 0, then the byte is inverted. From a count
    // of 0, a delta of 3 reads as 0xf9 and a delta of -3 as 0xf8.
    return u8(~(board.spinner_pos * 2 | board.spinner_dir));
}

// Eliminator's four-player cabinet: the select latch picks the third and fourth players' controls
// or the coin switches.
u8 elim4_input_r(u32) {
    // Port 4 holds the controls of players 3 and 4, port 8 the coin switches. The whole latch must
    // match; another value reads as 0, which these active-high inputs show as nothing pressed.
    if (board.ports_select == 0x1e) return u8(input_port_read(4));
    if (board.ports_select == 0x1f) return u8(input_port_read(8));
    return 0;
}

// --- The vector generator -----------------------------------------------------------------------

// A symbol is ten bytes: flags (bit 0 draw, bit 7 last), x and y of 11 bits, the offset of its
// strokes, an angle and a scale. A stroke is four: attributes (bit 0 beam, two bits each of blue,
// green and red, bit 7 last), a length and an angle. The generator's address wraps round the RAM.
u8 vector_byte(u32 offset) { return vectorram[offset % vectorram_size]; }
// Low byte first. Both bytes wrap on their own, so a word that starts on the last byte of the RAM
// takes its high byte from offset 0.
u16 vector_word(u32 offset) { return u16(vector_byte(offset) | vector_byte(offset + 1) << 8); }

// Two bits of intensity become eight: 0, 1, 2 and 3 times 0x55 give 0x00, 0x55, 0xaa and 0xff.
// Attributes 0x61 have both red bits set and yield 0xff0000. The result is packed with red on top,
// then green, then blue.
u32 stroke_color(u8 attributes) {
    return u32(bits(attributes, 5, 2) * 0x55) << 16 | u32(bits(attributes, 3, 2) * 0x55) << 8 |
           u32(bits(attributes, 1, 2) * 0x55);
}

// Positions wrap as the generator's counters would.
int advance(int position, int delta) { return int(u32(position) + u32(delta)); }

// Walks the strokes of one symbol, carrying the beam position from each to the next. The budget is
// shared by the symbols of a frame, so a long chain here leaves less for those after it.
void draw_symbol(u32 symbol, StepBudget& budget) {
    const int x0 = int(vector_word(symbol + 1) & 0x7ff), y0 = int(vector_word(symbol + 3) & 0x7ff);
    // Twelve bits address the 4 KB of vector RAM. The strokes lie in the same RAM as the symbols,
    // and several symbols may point at one chain.
    u32 stroke = vector_word(symbol + 5) & 0xfff;
    const u16 turn = vector_word(symbol + 7);
    const int scale = vector_byte(symbol + 9);

    // The screen's y runs opposite to the board's.
    int x = (x0 - video.area.min_x) * 0x8000, y = (video.area.max_y - y0) * 0x8000;
    // The starting point costs one step of the budget, as a stroke does, because it takes a place
    // in the list too.
    if (!budget.take()) return;
    // A point without intensity moves the beam to the symbol's origin; without it the first stroke
    // would start where the previous symbol ended.
    vector_append_point(x, y, 0, 0);
    while (budget.take()) {
        const u8 attributes = vector_byte(stroke);
        const int length = vector_byte(stroke + 1);
        // The sum is reduced to one turn, so the high bits of both words drop out: a turn of 1000
        // and a stroke angle of 100 give step 76.
        const u32 angle = (turn + vector_word(stroke + 2)) % angle_steps;
        // The sine carries 15 fraction bits and a scale of 0x80 means natural size, hence the
        // shift by 7. With scale 128, length 64 and angle 256 this is 128 * 32768 * 64 >> 7 = 64 *
        // 0x8000, or 64 units to the right. The largest product, 255 * 32768 * 255, stays just
        // below the limit of a 32-bit int, so a wider scale or finer tables would overflow it.
        x = advance(x, (scale * video.sin_table[angle] * length) >> 7);
        // Angle 0 points up: the cosine is then 1 and y shrinks, since y has already been turned
        // to run downward.
        y = advance(y, -((scale * video.cos_table[angle] * length) >> 7));
        const u32 color = stroke_color(attributes);
        const int lit = run_options.translucency ? 0xa0 : 0xff;
        // A stroke with the beam off, or one in black, is still appended with intensity 0, because
        // the next stroke has to start from its end.
        vector_append_point(x, y, color, bit(attributes, 0) && color != 0 ? lit : 0);
        // Tested after the point is appended, so the stroke that carries the end mark is itself
        // drawn.
        if (bit(attributes, 7)) return;
        stroke += 4;
    }
}

// The monitor's list holds some 5000 points, which bounds a list that never ends.
void sega_generate_vector_list() {
    // The list is rebuilt from vector RAM on each call; nothing of the previous frame's list is
    // reused.
    vector_new_list();
    // Stroke addresses wrap round the RAM, so a chain in which no stroke has the end bit would
    // circle for ever without this limit.
    StepBudget budget{5000};
    // A second bound holds when the end bit is missing: symbols start at offsets below the size of
    // the RAM. In 4096 bytes the last can start at 4090, and its final four bytes then wrap to
    // offsets 0 to 3.
    for (u32 symbol = 0; symbol < vectorram_size && !budget.spent(); symbol += 10) {
        const u8 flags = vector_byte(symbol);
        if (bit(flags, 0)) draw_symbol(symbol, budget);
        // Tested apart from the draw bit, so a symbol that is hidden can still end the list, and
        // one that is drawn is drawn first.
        if (bit(flags, 7)) break;
    }
}

// Has to succeed before the first update, which depends on the tables, the visible area and the
// number of fraction bits set here.
bool video_start_sega() {
    // vector_byte divides by this size, so without vector RAM the start fails here and the modulo
    // by zero is not reached.
    if (vectorram_size == 0) return false;
    video.area = Machine->visible_area;
    // Has to agree with the factor 0x8000 in draw_symbol: 1 << 15 = 0x8000.
    vector_set_fraction_bits(15);
    for (int i = 0; i < angle_steps; ++i) {
        // The factor is a full turn of 2 pi divided by 1024 steps.
        const double angle = i * 0.0061359232421875;
        // 1.0 becomes 32768, one more than a signed 16-bit value can hold, so the tables are of
        // int.
        video.sin_table[i] = int(std::lround(std::sin(angle) * 32768));
        video.cos_table[i] = int(std::lround(std::cos(angle) * 32768));
    }
    return vector_video_start();
}

// The clip rectangle is ignored: the whole list is generated and drawn on each call.
void video_update_sega(Bitmap* bitmap, const Rectangle*) {
    sega_generate_vector_list();
    vector_video_update(bitmap, nullptr);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> sega_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,    HANDLER_NOP},
    {0xc000, 0xc7ff, {},             HANDLER_NOP},
    {0xc800, 0xdfff, HANDLER_RAM,    HANDLER_RAM},
    {0xe000, 0xefff, HANDLER_RAM,    {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0xf000, 0xffff, {},             HANDLER_NOP},
};

// Ports that the games share. Reads of 0xfc and writes to 0x38, 0x3e and 0x3f are added by the
// init functions. Reading and writing one address can mean different things: a write to 0xbe
// multiplies and a read returns the product, while 0xf8 reads switches and writes the select
// latch.
constexpr MapRow<u8> sega_ports[] = {
    {0x3f, 0x3f, sega_speech_r,       {}},
    {0xbd, 0xbd, {},                  sega_mult1_w},
    {0xbe, 0xbe, sega_mult_r,         sega_mult2_w},
    {0xf8, 0xfb, g80_switches_r,      {}},
    {0xf8, 0xf8, {},                  sega_ports_select_w},
    {0xf9, 0xf9, {},                  sega_coin_counter_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int g80_clock = 3'867'120;

// The sound interfaces are template arguments taken by reference, so they have to be objects with
// static storage, as those defined in g80v_audio.cpp are.
template <const SamplesInterface& Samples, const CustomSoundInterface& Board>
void construct_board(MachineDescription& md, Rectangle visible) {
    mdesc_add_cpu(md, "", CPU_Z80, g80_clock)
        ->memory(sega_map)
        .ports(sega_ports)
        .timed_irq(g80_interrupt, 40);
    md.machine_start_fn = g80v_start;
    mdesc_set_timing(md, 40, 0);
    md.video_flags = VIDEO_VECTOR | VIDEO_MARKS_DIRTY | VIDEO_RGB_DIRECT;
    // The visible rectangle is in the board's own coordinates, not in pixels of the 400 x 300
    // bitmap; draw_symbol subtracts its left edge and measures y from its lower limit's opposite,
    // max_y.
    mdesc_set_screen(md, 400, 300, visible);
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_sega, video_update_sega);
    mdesc_add_sound(md, "samples", Samples);
    mdesc_add_sound(md, "custom", Board);
}

// The rectangle lists min x, max x, min y and max y. A symbol at (1024, 1024) lands at x = 1024 -
// 512 = 512 and y = 1464 - 1024 = 440.
void construct_spacfury(MachineDescription& md) {
    construct_board<spacfury_samples, g80_speech_board>(md, {512, 1536, 552, 1464});
}
void construct_zektor(MachineDescription& md) {
    construct_board<zektor_samples, g80_speech_board>(md, {512, 1536, 624, 1432});
}
// The engine loop needs an update of its own, so this game takes the Tac/Scan board in place of
// the speech board.
void construct_tacscan(MachineDescription& md) {
    construct_board<tacscan_samples, tacscan_sound_board>(md, {496, 1552, 592, 1456});
}
// Serves the four-player cabinet too, whose record is a clone that replaces inputs, ROMs and init
// function but not this one.
void construct_elim2(MachineDescription& md) {
    construct_board<elim2_samples, g80_speech_board>(md, {512, 1536, 600, 1440});
}
void construct_startrek(MachineDescription& md) {
    construct_board<startrek_samples, g80_speech_board>(md, {512, 1536, 616, 1464});
}

// Each game's controls and sound boards sit on ports of their own.
void install_sound_ports(WriteFunction<u8> port_a, WriteFunction<u8> port_b) {
    // A null first port means that the game has a single sound port, at 0x3f. The second argument
    // is installed without a check, so it must be given.
    if (port_a) install_port_write_handler(0, 0x3e, 0x3e, port_a);
    install_port_write_handler(0, 0x3f, 0x3f, port_b);
}

// The second player's controls, port 8, are read directly at 0xfc. The select latch has no reader
// in this game, so writes to 0xf8 are dropped.
void init_spacfury() {
    install_port_read_handler(0, 0xfc, 0xfc, in_port_8_r);
    install_port_write_handler(0, 0x38, 0x38, sega_speech_w);
    install_sound_ports(spacfury_audio_a_w, spacfury_audio_b_w);
    install_port_write_handler(0, 0xf8, 0xf8, HANDLER_NOP);
}

// The dial shares 0xfc with the buttons through the select latch, so the map's own handler for
// writes to 0xf8 has to stay.
void init_zektor() {
    install_port_read_handler(0, 0xfc, 0xfc, sega_spinner_r);
    install_port_write_handler(0, 0x38, 0x38, sega_speech_w);
    install_sound_ports(zektor_audio_a_w, zektor_audio_b_w);
}

// Port 4 carries the second player's buttons and is read directly, without the select latch.
void init_elim2() {
    install_port_read_handler(0, 0xfc, 0xfc, in_port_4_r);
    install_sound_ports(elim_audio_a_w, elim_audio_b_w);
}

// Differs from init_elim2 in the reader at 0xfc, which obeys the select latch; the sound ports are
// the same.
void init_elim4() {
    install_port_read_handler(0, 0xfc, 0xfc, elim4_input_r);
    install_sound_ports(elim_audio_a_w, elim_audio_b_w);
}

void init_startrek() {
    install_port_read_handler(0, 0xfc, 0xfc, sega_spinner_r);
    install_port_write_handler(0, 0x38, 0x38, sega_speech_w);
    install_sound_ports(nullptr, startrek_audio_w);
}

void init_tacscan() {
    install_port_read_handler(0, 0xfc, 0xfc, sega_spinner_r);
    install_sound_ports(nullptr, tacscan_audio_w);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr DipSetting g80v_coinage[] = {
    {0x00, "4 Coins/1 Credit"},
    {0x08, "3 Coins/1 Credit"},
    {0x09, "2 Coins/1 Credit 5/3 6/4"},
    {0x05, "2 Coins/1 Credit 4/3"},
    {0x04, "2 Coins/1 Credit"},
    {0x0c, "1 Coin/1 Credit", is_default},
    {0x0d, "1 Coin/1 Credit 5/6"},
    {0x03, "1 Coin/1 Credit 4/5"},
    {0x0b, "1 Coin/1 Credit 2/3"},
    {0x02, "1 Coin/2 Credits"},
    {0x0f, "1 Coin/2 Credits 4/9"},
    {0x07, "1 Coin/2 Credits 5/11"},
    {0x0a, "1 Coin/3 Credits"},
    {0x06, "1 Coin/4 Credits"},
    {0x0e, "1 Coin/5 Credits"},
    {0x01, "1 Coin/6 Credits"},
};

// The inputs lie in the high nibble because g80_switches_r masks the port with 0xf0 and puts DIP
// switches in the low one. The same holds for control ports 1 to 3.
constexpr auto coin_port = port(
    active_low(0x10, IPT_UNKNOWN),
    active_low(0x20, IPT_COIN3 | ipf_impulse(3)), active_low(0x40, IPT_COIN2 | ipf_impulse(3)),
    active_low(0x80, IPT_COIN1 | ipf_impulse(3)));

// Must be the sixth port of a list: g80_interrupt tests bit 0 of port 5, and set means service
// mode.
constexpr auto service_port = port(service_mode(0x01, Active::high));

// Bank B of the multiplexer, read as port 7. One table of settings serves both coin slots.
constexpr auto coinage_port =
    port(dip_field(0x0f, "Coin B", g80v_coinage), dip_field(0xf0, "Coin A", g80v_coinage));

// Holds the place of a control port without inputs, so that the ports behind it keep their
// numbers.
constexpr auto unused_nibble = port(active_low(0xf0, IPT_UNUSED));

// The values do not rise with the names: the second name belongs to 0x08 and the third to 0x04.
// Callers list the names from easiest to hardest, and the first is the default.
constexpr auto difficulty(const char* const (&names)[4]) {
    return dip(0x0c, "Difficulty", {{0x00, names[0], is_default}, {0x08, names[1]},
                                    {0x04, names[2]}, {0x0c, names[3]}});
}
constexpr const char* const standard_difficulty[] = {"Easy", "Normal", "Hard", "Very Hard"};

constexpr auto spacfury_bonus = dip(0x03, "Bonus Life",
    {{0x00, "10000"}, {0x02, "20000"}, {0x01, "30000", is_default}, {0x03, "40000"}});
constexpr auto spinner_bonus = dip(0x03, "Bonus Life",
    {{0x03, "10000"}, {0x01, "20000", is_default}, {0x02, "30000"}, {0x00, "None"}});

// As with the difficulty, the second and third values are crossed. The last count is the default,
// so lives_2_to_5 starts at 5.
constexpr auto count_switch(const char* name, const char* const (&counts)[4]) {
    return dip(0x30, name, {{0x00, counts[0]}, {0x20, counts[1]}, {0x10, counts[2]},
                            {0x30, counts[3], is_default}});
}
constexpr const char* const lives_2_to_5[] = {"2", "3", "4", "5"};

constexpr auto spacfury_ports = join(
    coin_port,
    port(active_low(0x10, IPT_START2), active_low(0x20, IPT_START1), active_low(0xc0, IPT_UNUSED)),
    port(joystick_8way(1, {.left = 0x20, .right = 0x10}), active_low(0xc0, IPT_UNUSED)),
    port(buttons(1, {0x20, 0x10}), active_low(0xc0, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNUSED)),
    service_port,
    port(spacfury_bonus, difficulty(standard_difficulty), count_switch("Lives", lives_2_to_5),
         on_when_low(0x40, "Demo Sounds", is_default), cabinet(0x80, 0x80)),
    coinage_port,
    port(joystick_8way(2, {.left = 0x40, .right = 0x80}),
         active_high(0x10, IPT_BUTTON2 | ipf_player(2)), active_low(0x20, IPT_BUTTON1 | ipf_player(2))));

constexpr auto dial = port(analog(0xff, IPT_DIAL | IPF_SELF_CENTER, AnalogRange{}));

// Fixes the port numbers that the handlers rely on: coins 0, empty ports 1 to 3, buttons 4,
// service switch 5, DIP banks 6 and 7, dial 8. A port inserted in between would shift the numbers
// after it.
template <typename Dips, typename Buttons>
constexpr auto spinner_ports(const Dips& dips, const Buttons& buttons_port) {
    return join(coin_port, unused_nibble, unused_nibble, unused_nibble, buttons_port, service_port,
                dips, coinage_port, dial);
}

constexpr auto spinner_buttons = port(
    active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
    active_high(0x04, IPT_BUTTON1), active_high(0x08, IPT_BUTTON2));

constexpr auto zektor_ports = spinner_ports(
    port(spinner_bonus, difficulty(standard_difficulty), count_switch("Lives", lives_2_to_5),
         on_when_low(0x40, "Demo Sounds", is_default), cabinet(0x80, 0x80)),
    spinner_buttons);

constexpr const char* const tacscan_ships[] = {"2", "4", "6", "8"};

constexpr auto tacscan_ports = spinner_ports(
    port(spinner_bonus, difficulty(standard_difficulty),
         count_switch("Number of Ships", tacscan_ships),
         on_when_low(0x40, "Demo Sounds?", is_default), cabinet(0x80, 0x80)),
    spinner_buttons);

constexpr const char* const startrek_difficulty[] = {"Easy", "Medium", "Hard", "Tournament"};
constexpr const char* const torpedoes[] = {"1", "2", "3", "4"};

// Buttons 1 and 2 trade bits compared with spinner_buttons, and two more buttons follow, so this
// game has a button port of its own.
constexpr auto startrek_ports = spinner_ports(
    port(spacfury_bonus, difficulty(startrek_difficulty),
         count_switch("Photon Torpedoes", torpedoes),
         on_when_low(0x40, "Demo Sounds?", is_default), cabinet(0x80, 0x80)),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_BUTTON2), active_high(0x08, IPT_BUTTON1),
         active_high(0x10, IPT_BUTTON3), active_high(0x20, IPT_BUTTON4)));

constexpr auto elim_bonus = dip(0x03, "Bonus Life",
    {{0x01, "10000"}, {0x02, "20000", is_default}, {0x00, "30000"}, {0x03, "None"}});

constexpr auto elim_lives = dip(0x30, "Lives", {{0x20, "3", is_default}, {0x10, "4"}, {0x00, "5"}});

// The second player's controls are split: left is active low in port 3, while right and the
// buttons are active high in port 4. There is no port 8, as no handler of this game reads one.
constexpr auto elim2_ports = join(
    coin_port,
    port(active_low(0x10, IPT_START2), active_low(0x20, IPT_START1), active_low(0xc0, IPT_UNUSED)),
    port(active_low(0x10, IPT_BUTTON2), joystick_8way(1, {.left = 0x40, .right = 0x20}),
         active_low(0x80, IPT_UNUSED)),
    port(joystick_8way(2, {.left = 0x10}), active_low(0x20, IPT_BUTTON1),
         active_low(0xc0, IPT_UNUSED)),
    port(buttons(2, {0x01, 0x02}, Active::high),
         joystick_8way(2, {.right = 0x04}, Active::high)),
    service_port,
    port(elim_bonus, difficulty(standard_difficulty), elim_lives, off_on(Active::low, 0x40, "Unknown"),
         cabinet(0x80, 0x80)),
    coinage_port);

// The four-player cabinet's switch stands by default at a value that none of the two-player
// settings names.
constexpr auto elim4_lives = dip(
    0x30, "Lives", {{0x20, "3"}, {0x10, "4"}, {0x00, "5"}, {0x30, "Unknown", is_default}});

// Four bits for one player, moved up by the shift: with a shift of 4 the buttons become 0x10 and
// 0x20, left 0x40 and right 0x80. Shifts of 0 and 4 fit two players into one byte.
constexpr auto player_controls(int player, u16 shift) {
    return join(active_high(u16(0x01 << shift), IPT_BUTTON1 | ipf_player(player)),
                active_high(u16(0x02 << shift), IPT_BUTTON2 | ipf_player(player)),
                joystick_8way(player, {.left = u16(0x04 << shift), .right = u16(0x08 << shift)},
                              Active::high));
}

// Port 4 and port 8 must stay at these places, since elim4_input_r picks them by number. The coin
// inputs of port 0 also sit on other bits than in coin_port.
constexpr auto elim4_ports = join(
    port(active_low(0x10, IPT_BUTTON1), active_low(0x20, IPT_COIN1 | ipf_impulse(3)),
         active_low(0x40, IPT_COIN2 | ipf_impulse(3)), active_low(0x80, IPT_COIN3 | ipf_impulse(3))),
    port(active_low(0x10, IPT_BUTTON2), active_low(0x20, IPT_BUTTON2 | ipf_player(2)),
         active_low(0xc0, IPT_UNUSED)),
    port(joystick_8way(1, {.right = 0x10}), joystick_8way(2, {.right = 0x20}),
         active_low(0x40, IPT_BUTTON1 | ipf_player(2)), active_low(0x80, IPT_UNUSED)),
    port(joystick_8way(1, {.left = 0x10}), joystick_8way(2, {.left = 0x20}),
         active_low(0xc0, IPT_UNUSED)),
    port(player_controls(3, 0), player_controls(4, 4)),
    service_port,
    port(elim_bonus, difficulty(standard_difficulty), elim4_lives,
         off_on(Active::low, 0x40, "Unknown"), cabinet(0x80, 0x80)),
    port(active_low(0xff, IPT_UNKNOWN)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_COIN3),
         active_high(0x08, IPT_COIN4)));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

// The program is 2 KB chips from address 0 upward.
template <int Chips>
constexpr auto program_roms() {
    // The chips follow each other at steps of 0x800: ten of them fill 0x0000 to 0x4fff, and the
    // fifteenth starts at 0x7000.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                unnamed_series<Chips>(REGION_TYPE_CPU1, 0, 0x800));
}

constexpr auto spacfury_roms = program_roms<10>();
constexpr auto elim2_roms = program_roms<14>();
constexpr auto elim4_roms = program_roms<15>();
// The list gives sizes and addresses but no file names, so Tac/Scan, with as many chips, uses it
// as well.
constexpr auto zektor_roms = program_roms<22>();
constexpr auto startrek_roms = program_roms<27>();

constexpr GameRecord spacfury{"spacfury",     "",
                              "1981",         "Space Fury (revision C)",
                              "Sega",         construct_spacfury,
                              spacfury_ports, spacfury_roms,
                              ORIENT_ROT0,    init_spacfury};
constexpr GameRecord zektor{
    "zektor",         "",           "1982",      "Zektor (revision B)", "Sega",
    construct_zektor, zektor_ports, zektor_roms, ORIENT_ROT0,           init_zektor};
constexpr GameRecord tacscan{
    "tacscan",     "",          "1982",        "Tac/Scan",  "Sega", construct_tacscan,
    tacscan_ports, zektor_roms, ORIENT_ROT270, init_tacscan};
constexpr GameRecord elim2{"elim2",     "",
                           "1981",      "Eliminator (2 Players, set 1)",
                           "Gremlin",   construct_elim2,
                           elim2_ports, elim2_roms,
                           ORIENT_ROT0, init_elim2};
constexpr GameRecord startrek{"startrek",     "",
                              "1982",         "Star Trek",
                              "Sega",         construct_startrek,
                              startrek_ports, startrek_roms,
                              ORIENT_ROT0,    init_startrek};

// A clone takes over what it does not override. The four-player Eliminator keeps the machine of
// elim2 but needs its own inputs, ROMs and init function together, since its reader at 0xfc
// expects its port layout.
constexpr GameRecord games[] = {
    spacfury,
    clone_of(spacfury, "spacfura", "Space Fury (revision A)"),
    zektor,
    tacscan,
    elim2,
    clone_of(elim2, "elim2a", "Eliminator (2 Players, set 2)"),
    clone_of(elim2, "elim4", "Eliminator (4 Players)",
             {.input_port_list = elim4_ports, .rom_list = elim4_roms, .init_fn = init_elim4}),
    startrek,
};

}  // namespace

// The array has internal linkage, so this table is the way to the games from outside. A const
// object would be internal as well without the extern.
extern const GameTable g80v_games{games};

}  // namespace vesk
