// Atari's digital vector generator board: Asteroids, Asteroids Deluxe and Lunar Lander. A 6502
// fills vector RAM with a display list and starts the generator; discrete circuits make the
// sound, with a POKEY beside them in Asteroids Deluxe, which keeps its high scores in an EAROM.
// Lunar Lander shows a panel of five lamps below its monitor.
#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/atari/asteroid_audio.h"
#include "drivers/atari/atari_vector.h"
#include "video/artwork.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr int main_clock = 1'500'000;
// Sizes the saved lamp states and the table of lamp areas alike, which share one index.
constexpr u32 lamp_count = 5;

// A bank flag tells whether the two RAM pages are exchanged at the moment, so it may change only
// together with the RAM, through select_bank.
struct {
    bool asteroid_bank = false;
    bool astdelux_bank = false;
    bool lamps[lamp_count] = {};
} board;

// Loaded by the palette init for the run; both or neither.
struct {
    Artwork* unlit = nullptr;
    Artwork* lit = nullptr;
} panel;

// Lunar Lander starts here too, which is why the lamps are registered beside the bank flags.
void asteroid_machine_start() {
    start_state("asteroid", board, board.asteroid_bank, board.astdelux_bank, board.lamps);
}

void astdelux_machine_start() {
    asteroid_machine_start();
    atari_vg_earom_start();
}

// --- Inputs -------------------------------------------------------------------------------------

// Each switch reads on bit 7 of an address of its own.
u8 switch_at(u32 port_bits, u32 offset) { return bit(port_bits, offset % 8) ? 0x80 : 0x7f; }

// The port leaves bits 0 to 2 clear, so the clock and the generator's state can simply be set in
// it. While the generator is busy, offset 2 reads 0x80; once it is done, 0x7f.
u8 asteroid_IN0_r(u32 offset) {
    u32 res = input_port_read(0);
    if (atari_vector_clock()) res |= 0x02;
    if (!vg_done_r()) res |= 0x04;
    return switch_at(res, offset);
}

// This board reads the port as a whole byte, with bit 7 high while the generator is busy. The port
// declares that bit active high, so it arrives clear.
u8 asteroib_IN0_r(u32) {
    const u32 res = input_port_read(0);
    return u8(vg_done_r() ? res : res | 0x80);
}

u8 asteroid_IN1_r(u32 offset) { return switch_at(input_port_read(1), offset); }

// Two switches at each address, the first ones at the last address.
u8 asteroid_DSW1_r(u32 offset) {
    // Offset 0 takes bits 6-7 and offset 3 bits 0-1; the other six bits read high. With the
    // default settings the port is 0x84, so offset 0 gives 0xfe and offset 2, where "Lives" sits,
    // gives 0xfd.
    return u8(0xfc | bits(input_port_read(2), 2 * (3 - offset % 4), 2));
}

// Bits 0 and 6 are the generator's idle line and the 3 kHz clock; the port's unknown bit 6 reads
// high, and would stop the clock.
u8 llander_IN0_r(u32) {
    u32 res = input_port_read(0) & ~0x41u;
    // The sense is the reverse of asteroid_IN0_r: the bit is set once the generator is done, not
    // while it is busy.
    if (vg_done_r()) res |= 0x01;
    if (atari_vector_clock()) res |= 0x40;
    return u8(res);
}

// The bootleg runs on the Asteroids map with two reads replaced: the first address gives the whole
// of port 0, and 0x2003 gives port 3, where the third button is on bit 7.
void init_asteroib() {
    install_mem_read_handler(0, 0x2000, 0x2000, asteroib_IN0_r);
    install_mem_read_handler(0, 0x2003, 0x2003, in_port_3_r);
}

// With "Service Mode" on there is no NMI.
void asteroid_interrupt() {
    // Service mode is active high on this board. The bootleg's port leaves bit 7 clear, so there
    // the NMI keeps coming.
    if (!bit(input_port_read(0), 7)) gen_nmi_pulse();
}

void llander_interrupt() {
    // The service switch is on bit 1 here and the test is the other way round: the NMI comes while
    // the bit is high.
    if (bit(input_port_read(0), 1)) gen_nmi_pulse();
}

// --- The two players' pages ---------------------------------------------------------------------

// Each player keeps a page of RAM; the bank bit exchanges the two pages.
void exchange_pages() {
    u8* const ram = region_base(REGION_TYPE_CPU1);
    // Swaps 0x200-0x2ff with 0x300-0x3ff in place, so the memory map can stay fixed. A second call
    // undoes the first.
    std::swap_ranges(ram + 0x200, ram + 0x300, ram + 0x300);
}

// A game may write the same bank value many times over. Without the early return, a repeated 1
// would swap the pages back while the flag still said they were exchanged.
void select_bank(bool& flag, bool bank) {
    if (flag == bank) return;
    flag = bank;
    exchange_pages();
}

void asteroid_bank_switch_w(u32, u8 data) {
    // The LED bits are active low. A write of 0x06 selects the exchanged pages, turns LED 0 off
    // and LED 1 on.
    select_bank(board.asteroid_bank, bit(data, 2));
    board_led_set(0, !bit(data, 1));
    board_led_set(1, !bit(data, 0));
}

void astdelux_bank_switch_w(u32, u8 data) { select_bank(board.astdelux_bank, bit(data, 7)); }

// The addresses 0x3c05 to 0x3c07 arrive as offsets 0 to 2, one counter each.
void astdelux_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, data != 0); }

void asteroid_init_machine() {
    // Going through select_bank puts the pages back if they were exchanged at the reset; clearing
    // the flag alone would leave it at odds with the RAM. Both LEDs come on, as they would for a
    // write of zero.
    select_bank(board.asteroid_bank, false);
    board_led_set(0, true);
    board_led_set(1, true);
}

// --- Lunar Lander -------------------------------------------------------------------------------

MappedRam<u8> zeropage;

// The page is decoded from the low eight address lines alone.
u8 llander_zeropage_r(u32 offset) { return zeropage[offset & 0xff]; }
// The map covers 0x000-0x1ff, so 0x105 and 0x005 are one byte. The 6502's stack page therefore
// shares its memory with the zero page.
void llander_zeropage_w(u32 offset, u8 data) { zeropage[offset & 0xff] = data; }

void llander_led_w(u32, u8 data) {
    // The lamps are numbered from the left and the bits from the right: bit 4 is lamp 0 and bit 0
    // lamp 4, so 0x10 lights the leftmost.
    for (u32 lamp = 0; lamp < lamp_count; ++lamp) board.lamps[lamp] = bit(data, 4 - lamp);
}

// Does nothing, but gives the map a handler for the game's writes to 0x3e00.
void llander_snd_reset_w(u32, u8) {}

// The panel is 800 units wide; each lamp lights its own stretch of it.
struct LampArea {
    // In panel units, with both edges included, so a neighbour starts one unit after the last.
    int left, right, top, bottom;
};
// From the left, in the order of board.lamps. Together the stretches cover units 0 to 799 without
// a gap.
constexpr LampArea lamp_areas[lamp_count] = {{0, 205, 0, 127},
                                             {206, 343, 0, 127},
                                             {344, 481, 0, 127},
                                             {482, 616, 0, 127},
                                             {617, 799, 0, 127}};
constexpr double panel_units = 800;
// Height over width: 800 units across make 128 down, which is why the lamp areas end at 127.
constexpr double panel_shape = 0.16;

void llander_init_palette(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> proms) {
    vg_palette_white(palette, colortable, proms);
    // Forgets the pictures of an earlier run, so that a failed load below leaves null pointers for
    // the video update to find.
    panel = {};
    // The screen bitmap has to exist by now, as the panel is fitted to its width. A width of 640
    // gives a height of 102.
    const int width = Machine->screen_bitmap->width;
    const int height = int(width * panel_shape);
    panel.unlit = artwork_load_sized("llander.png", 0, width, height);
    // A missing picture is no error: the game then runs without its panel.
    if (!panel.unlit) return;
    panel.lit = artwork_load_sized("llander1.png", 0, width, height);
    if (!panel.lit) artwork_free(panel.unlit);
}

bool llander_video_start() {
    // The lamps stay dark until the game first writes to llander_led_w.
    std::ranges::fill(board.lamps, false);
    return dvg_video_start();
}

void llander_video_update(Bitmap* bitmap, const Rectangle*) {
    // The vectors are drawn first, because the panel is then laid opaquely over the bottom of the
    // same bitmap.
    vector_video_update(bitmap, nullptr);
    if (!panel.unlit || !panel.lit) return;

    const Bitmap& unlit = *panel.unlit->composed;
    const int top = bitmap->height - unlit.height;
    const Rectangle whole{0, unlit.width - 1, top, bitmap->height - 1};
    // The whole panel goes down unlit before the lamps. On a panel 1600 wide, lamp 0 ends at
    // column 410 and lamp 1 starts at 412, and this copy is what fills column 411.
    copybitmap(bitmap, &unlit, false, false, 0, top, &whole, DRAW_OPAQUE, 0);
    osd_mark_dirty_area(whole.min_x, whole.min_y, whole.max_x, whole.max_y);

    const double scale = unlit.width / panel_units;
    for (u32 lamp = 0; lamp < lamp_count; ++lamp) {
        const LampArea& area = lamp_areas[lamp];
        // The edges are cut down to whole pixels. On a panel 640 wide the scale is 0.8, so lamp 0
        // covers columns 0 to 164 and lamp 1 columns 164 to 274; the later lamp wins the shared
        // column.
        const Rectangle lit_area{int(area.left * scale), int(area.right * scale),
                                 int(top + area.top * scale), int(top + area.bottom * scale)};
        // Both pictures have the same size and position, so an area can be copied from either with
        // the same offset.
        const Artwork* look = board.lamps[lamp] ? panel.lit : panel.unlit;
        copybitmap(bitmap, look->composed, false, false, 0, top, &lit_area, DRAW_OPAQUE, 0);
        osd_mark_dirty_area(lit_area.min_x, lit_area.min_y, lit_area.max_x, lit_area.max_y);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> asteroid_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,     HANDLER_RAM},
    {0x2000, 0x2007, asteroid_IN0_r,  {}},
    {0x2400, 0x2407, asteroid_IN1_r,  {}},
    {0x2800, 0x2803, asteroid_DSW1_r, {}},
    {0x3000, 0x3000, {},              vg_go_w},
    {0x3200, 0x3200, {},              asteroid_bank_switch_w},
    {0x3400, 0x3400, {},              watchdog_kick_w},
    {0x3600, 0x3600, {},              asteroid_explode_w},
    {0x3a00, 0x3a00, {},              asteroid_thump_w},
    {0x3c00, 0x3c05, {},              asteroid_sounds_w},
    {0x4000, 0x47ff, HANDLER_RAM,     {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x5000, 0x57ff, HANDLER_ROM,     HANDLER_ROM},
    {0x6800, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,     {}},
};

// Reads and writes are decoded apart: 0x2405 is a switch when read and a sound when written. The
// EAROM takes its writes at 0x3200 and its control at 0x3a00, where Asteroids has the bank switch
// and the thump, and the bank switch moves to 0x3c04.
constexpr MapRow<u8> astdelux_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,      HANDLER_RAM},
    {0x2000, 0x2007, asteroid_IN0_r,   {}},
    {0x2400, 0x2407, asteroid_IN1_r,   {}},
    {0x2405, 0x2405, {},               astdelux_sounds_w},
    {0x2800, 0x2803, asteroid_DSW1_r,  {}},
    {0x2c00, 0x2c0f, POKEY_0_r,        POKEY_0_w},
    {0x2c40, 0x2c7f, atari_vg_earom_r, {}},
    {0x3000, 0x3000, {},               vg_go_w},
    {0x3200, 0x323f, {},               atari_vg_earom_w},
    {0x3400, 0x3400, {},               watchdog_kick_w},
    {0x3600, 0x3600, {},               asteroid_explode_w},
    {0x3a00, 0x3a00, {},               atari_vg_earom_ctrl_w},
    {0x3c00, 0x3c03, {},               HANDLER_NOP},  // the start lamps
    {0x3c04, 0x3c04, {},               astdelux_bank_switch_w},
    {0x3c05, 0x3c07, {},               astdelux_coin_counter_w},
    {0x4000, 0x47ff, HANDLER_RAM,      {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x4800, 0x57ff, HANDLER_ROM,      HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,      {}},
};

// Port 0 is one whole byte at 0x2000 here, not a switch per address, and 0x2c00 reads port 3, the
// thrust lever. The vector ROMs fill 0x4800-0x5fff, three of 0x800 bytes.
constexpr MapRow<u8> llander_map[] = {
    {0x0000, 0x01ff, llander_zeropage_r, {llander_zeropage_w, &zeropage}},
    {0x2000, 0x2000, llander_IN0_r,      {}},
    {0x2400, 0x2407, asteroid_IN1_r,     {}},
    {0x2800, 0x2803, asteroid_DSW1_r,    {}},
    {0x2c00, 0x2c00, in_port_3_r,        {}},
    {0x3000, 0x3000, {},                 vg_go_w},
    {0x3200, 0x3200, {},                 llander_led_w},
    {0x3400, 0x3400, {},                 watchdog_kick_w},
    {0x3c00, 0x3c00, {},                 llander_sounds_w},
    {0x3e00, 0x3e00, {},                 llander_snd_reset_w},
    {0x4000, 0x47ff, HANDLER_RAM,        {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x4800, 0x5fff, HANDLER_ROM,        HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,        {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr POKEYInterface astdelux_pokey{
    .num = 1, .baseclock = main_clock, .mixing_level = {100}, .allpot_r = {in_port_3_r}};

void construct_asteroid(MachineDescription& md) {
    // Four interrupts a frame at 60 frames make 240 a second.
    mdesc_add_cpu(md, "main", CPU_M6502, main_clock)
        ->memory(asteroid_map)
        .vblank_irq(asteroid_interrupt, 4);
    md.machine_start_fn = asteroid_machine_start;
    md.machine_reset_fn = asteroid_init_machine;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_vector_screen(md, {0, 1040, 70, 950}, vg_palette_white, dvg_video_start);
    mdesc_add_sound(md, "disc", asteroid_discrete);
}

void construct_astdelux(MachineDescription& md) {
    // This has to come first: the calls below look up the CPU and the "disc" sound by the names
    // given there. The clock, the interrupt, the reset function and the screen stay those of
    // Asteroids.
    construct_asteroid(md);
    mdesc_find_cpu(md, "main")->memory(astdelux_map);
    md.machine_start_fn = astdelux_machine_start;
    md.nvram_fn = atari_vg_earom_handler;
    md.palette_init_fn = vg_palette_cyan_backdrop;
    mdesc_replace_sound(md, "disc", astdelux_discrete);
    mdesc_add_sound(md, "pokey", astdelux_pokey);
}

// Its sound board takes no reset, and it has no pages to exchange.
void construct_llander(MachineDescription& md) {
    // Six interrupts a frame at 40 frames make 240 a second, the same rate as on Asteroids.
    mdesc_add_cpu(md, "main", CPU_M6502, main_clock)
        ->memory(llander_map)
        .vblank_irq(llander_interrupt, 6);
    md.machine_start_fn = asteroid_machine_start;
    mdesc_set_timing(md, 40, 0);
    // The palette function also loads the panel's pictures, which llander_video_update then draws.
    mdesc_set_vector_screen(md, {0, 1050, 0, 900}, llander_init_palette, llander_video_start);
    md.video_update_fn = llander_video_update;
    mdesc_add_sound(md, "disc", llander_discrete);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto diagnostic_step(u16 mask, Active level) {
    // The level is a parameter because Asteroids has this switch active high and Lunar Lander
    // active low.
    return with_key(input_bit(level, mask, IPT_SERVICE_SWITCH, "Diagnostic Step"), KEY_F1);
}

// Shared by Asteroids and Asteroids Deluxe. Lunar Lander has the languages in another order and
// lists its own.
constexpr DipSetting asteroid_languages[] = {
    {0x00, "English", is_default}, {0x01, "German"}, {0x02, "French"}, {0x03, "Spanish"}};

// clang-format off
constexpr auto asteroid_controls = join(
    port(active_high(0x07, IPT_UNKNOWN),  // the read handler's own bits
         active_high(0x08, IPT_BUTTON3), active_high(0x10, IPT_BUTTON1),
         diagnostic_step(0x20, Active::high),
         active_high(0x40, IPT_TILT),
         service_mode(0x80, Active::high)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_COIN3),
         active_high(0x08, IPT_START1), active_high(0x10, IPT_START2),
         active_high(0x20, IPT_BUTTON2),
         joystick_8way(1, {.left = 0x80, .right = 0x40}, Active::high)));

// asteroid_DSW1_r hands these out in pairs of bits: "Coinage" at 0x2800, "Lives" at 0x2802 and
// "Language" at 0x2803.
constexpr auto asteroid_switches = port(
    dip(0x03, "Language", asteroid_languages),
    dip(0x04, "Lives", {{0x04, "3", is_default}, {0x00, "4"}}),
    unknown_switches<0x38>(Active::high),
    dip(0xc0, "Coinage", {{0xc0, "2 Coins/1 Credit"}, {0x80, "1 Coin/1 Credit", is_default},
                          {0x40, "1 Coin/2 Credits"}, {0x00, "Free Play"}}));

// The order matters, as the handlers read ports by number: the controls are ports 0 and 1, the
// switches port 2.
constexpr auto asteroid_ports = join(asteroid_controls, asteroid_switches);

// Port 0 is read as a whole byte, with bit 7 left clear for asteroib_IN0_r to set. The last port
// is number 3, which init_asteroib puts at 0x2003.
constexpr auto asteroib_ports = join(
    port(active_low(0x7b, IPT_UNKNOWN), active_low(0x04, IPT_TILT), active_high(0x80, IPT_UNKNOWN)),
    port(active_high(0x01, IPT_START1), active_low(0x02, IPT_COIN1),
         active_high(0x04, IPT_BUTTON2), active_low(0x08, IPT_COIN2),
         active_high(0x10, IPT_START2), active_high(0x20, IPT_BUTTON1),
         joystick_8way(1, {.left = 0x80, .right = 0x40}, Active::high)),
    asteroid_switches,
    port(active_low(0x7f, IPT_UNUSED), active_low(0x80, IPT_BUTTON3)));

// The last port has no row in the map: the POKEY reads it, through the allpot_r handler in
// astdelux_pokey.
constexpr auto astdelux_ports = join(
    asteroid_controls,
    port(dip(0x03, "Language", asteroid_languages),
         dip(0x0c, "Lives", {{0x00, "2-4"}, {0x04, "3-5", is_default}, {0x08, "4-6"},
                             {0x0c, "5-7"}}),
         dip(0x10, "Minimum plays", {{0x00, "1", is_default}, {0x10, "2"}}),
         dip(0x20, "Difficulty", {{0x00, "Hard", is_default}, {0x20, "Easy"}}),
         dip(0xc0, "Bonus Life", {{0x00, "10000", is_default}, {0x40, "12000"}, {0x80, "15000"},
                                  {0xc0, "None"}})),
    port(dip(0x03, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x01, "1 Coin/1 Credit", is_default},
                               {0x02, "1 Coin/2 Credits"}, {0x03, "Free Play"}}),
         dip(0x0c, "Right Coin", {{0x00, "*6"}, {0x04, "*5"}, {0x08, "*4"},
                                  {0x0c, "*1", is_default}}),
         dip(0x10, "Center Coin", {{0x00, "*2"}, {0x10, "*1", is_default}}),
         dip(0xe0, "Bonus Coins", {{0x60, "1 each 5"}, {0x80, "2 each 4", is_default},
                                   {0xa0, "1 each 4"}, {0xc0, "1 each 2"}, {0xe0, "None"}})));

// The setting takes bits 4, 6 and 7, so its mask is 0xd0; bit 5 between them is "Coinage". With
// bit 4 set the same upper bits choose the larger loads: 0x80 is 750 units and 0x90 is 1550.
constexpr DipSetting llander_fuel[] = {
    {0x00, "450"}, {0x40, "600"}, {0x80, "750", is_default}, {0xc0, "900"},
    {0x10, "1100"}, {0x50, "1300"}, {0x90, "1550"}, {0xd0, "1800"}};

// Ports 0 and 1 of both revisions. The service switch on bit 1 is the one llander_interrupt tests.
constexpr auto llander_controls = join(
    port(active_high(0x01, IPT_UNKNOWN),  // the read handler's own bit
         service_mode(0x02),
         active_low(0x04, IPT_TILT),
         active_low(0x78, IPT_UNKNOWN),
         diagnostic_step(0x80, Active::low)),
    port(active_high(0x01, IPT_START1), active_low(0x02, IPT_COIN1),
         active_high(0x04, IPT_COIN2), active_low(0x08, IPT_COIN3),
         with_key(active_high(0x10, IPT_START2, "Select Game"), KEY_2),
         with_key(active_high(0x20, IPT_BUTTON1, "Abort"), KEY_LEFT_CONTROL),
         joystick_8way(1, {.left = 0x80, .right = 0x40}, Active::high)));

// The map reads the lever as port 3, so it has to stay fourth in both lists below.
constexpr auto thrust_lever = port(analog(0xff, IPT_PADDLE | IPF_REVERSE,
                                          {.rest = 0, .min = 0, .max = 255, .sensitivity = 100,
                                           .key_delta = 10}));

constexpr auto llander_ports = join(
    llander_controls,
    port(dip(0x03, "Right Coin", {{0x00, "*1"}, {0x01, "*4", is_default}, {0x02, "*5"},
                                  {0x03, "*6"}}),
         dip(0x0c, "Language", {{0x00, "English", is_default}, {0x04, "French"},
                                {0x08, "Spanish"}, {0x0c, "German"}}),
         dip(0x20, "Coinage", {{0x00, "Normal", is_default}, {0x20, "Free Play"}}),
         dip(0xd0, "Fuel units", llander_fuel)),
    thrust_lever);

// This revision has four fuel loads on bits 6-7 alone, and "Coinage" is on bit 4, which the later
// one uses for fuel.
constexpr auto llander1_ports = join(
    llander_controls,
    port(dip(0x03, "Right Coin", {{0x00, "*1"}, {0x01, "*4", is_default}, {0x02, "*5"},
                                  {0x03, "*6"}}),
         dip(0x0c, "Language", {{0x00, "English", is_default}, {0x04, "French"},
                                {0x08, "Spanish"}, {0x0c, "German"}}),
         dip(0x10, "Coinage", {{0x00, "Normal", is_default}, {0x10, "Free Play"}}),
         dip(0xc0, "Fuel units", {{0x00, "450"}, {0x40, "600"}, {0x80, "750", is_default},
                                  {0xc0, "900"}})),
    thrust_lever);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 rom_size = 0x800;

// The last program ROM holds the vectors, which the 6502 reads at the top of its space.
template <size_t N>
constexpr auto program_roms(u32 first, const char* const (&names)[N]) {
    // The reload repeats the file loaded just before it, so it has to follow the series directly.
    // In Asteroids the third ROM lies at 0x7800 and again at 0xf800, where its last six bytes
    // become the vectors at 0xfffa-0xffff.
    return join(rom_series(first, rom_size, names), rom_reload(0xf800, rom_size));
}

constexpr auto asteroid_set(const char* p1, const char* p2, const char* p3, const char* vectors) {
    // The region spans the CPU's whole address space, RAM included, and exchange_pages works on
    // it. The vector ROM is loaded last, since a file between the program and its reload would be
    // the one repeated.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), program_roms(0x6800, {p1, p2, p3}),
                rom_load(vectors, 0x5000, rom_size));
}

constexpr auto asteroid_roms = asteroid_set("035145.02", "035144.02", "035143.02", "035127.02");
constexpr auto asteroi1_roms = asteroid_set("035145.01", "035144.01", "035143.01", "035127.01");
// The bootleg has its own program but the vector ROM of revision 2.
constexpr auto asteroib_roms =
    asteroid_set("035145ll.bin", "035144ll.bin", "035143ll.bin", "035127.02");

constexpr auto astdelux_set(const char* p1, const char* p2, const char* p3, const char* p4,
                            const char* v1, const char* v2) {
    // Four program ROMs fill 0x6000-0x7fff, with the fourth repeated at the top; the two vector
    // ROMs follow the vector RAM, at 0x4800 and 0x5000.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), program_roms(0x6000, {p1, p2, p3, p4}),
                rom_series(0x4800, rom_size, {v1, v2}));
}

constexpr auto astdelux_roms =
    astdelux_set("036430.02", "036431.02", "036432.02", "036433.03", "036800.02", "036799.01");
constexpr auto astdelu1_roms =
    astdelux_set("036430.01", "036431.01", "036432.01", "036433.02", "036800.01", "036799.01");

// Both revisions have the same three vector ROMs, so these are named here and only the program
// ROMs are parameters.
constexpr auto llander_set(const char* p1, const char* p2, const char* p3, const char* p4) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), program_roms(0x6000, {p1, p2, p3, p4}),
                rom_series(0x4800, rom_size, {"034599.01", "034598.01", "034597.01"}));
}

constexpr auto llander_roms = llander_set("034572.02", "034571.02", "034570.01", "034569.02");
constexpr auto llander1_roms = llander_set("034572.01", "034571.01", "034570.01", "034569.01");

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord asteroid{"asteroid",     "",
                              "1979",         "Asteroids (rev 2)",
                              "Atari",        construct_asteroid,
                              asteroid_ports, asteroid_roms,
                              ORIENT_ROT0};
constexpr GameRecord astdelux{"astdelux",     "",
                              "1980",         "Asteroids Deluxe (rev 2)",
                              "Atari",        construct_astdelux,
                              astdelux_ports, astdelux_roms,
                              ORIENT_ROT0};
constexpr GameRecord llander{
    "llander",     "",           "1979",     "Lunar Lander (rev 2)", "Atari", construct_llander,
    llander_ports, llander_roms, ORIENT_ROT0};

// A clone takes its parent's record and replaces the fields it names. The bootleg thus keeps
// construct_asteroid and its map, and needs init_asteroib for its two different reads.
constexpr GameRecord games[] = {
    asteroid,
    clone_of(asteroid, "asteroi1", "Asteroids (rev 1)", {.rom_list = asteroi1_roms}),
    clone_of(asteroid, "asteroib", "Asteroids (bootleg on Lunar Lander hardware)",
             {.manufacturer = "bootleg",
              .input_port_list = asteroib_ports,
              .rom_list = asteroib_roms,
              .init_fn = init_asteroib}),
    astdelux,
    clone_of(astdelux, "astdelu1", "Asteroids Deluxe (rev 1)", {.rom_list = astdelu1_roms}),
    llander,
    clone_of(llander, "llander1", "Lunar Lander (rev 1)",
             {.input_port_list = llander1_ports, .rom_list = llander1_roms}),
};

}  // namespace

// A const object at namespace scope is local to its source file by default; extern gives the table
// a name that others can link to.
extern const GameTable asteroid_games{games};

}  // namespace vesk
