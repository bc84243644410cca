// Atari's monochrome analog vector board with the math box: Battle Zone, the Bradley Trainer
// built on it, and Red Baron. A 6502 runs the game and does its three-dimensional arithmetic on
// the math box; one POKEY reads the controls and makes part of the sound, and the board's own
// circuits the rest. Red Baron keeps its high scores in an EAROM.
#include "drivers/atari/bzone.h"

#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/atari/atari_vector.h"
#include "drivers/atari/bzone_audio.h"
#include "video/mathbox.h"

namespace vesk {

// Defined outside the unnamed namespace because the colour board's maps in bwidow.cpp use it too.
// It joins the coin and service switches of port 0 with two live signals, so a program can watch
// the clock and the vector generator at a single address.
u8 bzone_IN0_r(u32) {
    // Clears the top two bits, which the ports declare but which belong to the signals below.
    u32 res = input_port_read(0) & 0x3f;
    // Bit 7 follows the clock, and bit 6 is set once the vector generator has finished. A port
    // value of 0x3f thus reads as 0x7f while the clock is low and the generator is done, and as
    // 0x3f while it is still drawing.
    if (atari_vector_clock()) res |= 0x80;
    if (vg_done_r()) res |= 0x40;
    return u8(res);
}

namespace {

// Shared by the 6502 and the POKEY of all the games here.
constexpr int main_clock = 1'500'000;

struct {
    // Holds one sampled axis between the write that selects it and the read that collects it.
    u8 adc_latch = 0;  // Bradley's converter
} board;

// Also serves the Bradley Trainer, and Red Baron by way of redbaron_machine_start, so the latch is
// registered for saving even in games that do not use it.
void bzone_machine_start() {
    start_state("bzone", board, board.adc_latch);
    mathbox_start();
}

// Adds the EAROM to the common start, so the math box and the saved state stay as in Battle Zone.
void redbaron_machine_start() {
    bzone_machine_start();
    atari_vg_earom_start();
}

void bzone_interrupt() {
    // Bit 4 of port 0 is the service switch. While it reads 0 no NMI is raised, so the program
    // runs without its periodic interrupt.
    if (bit(input_port_read(0), 4)) gen_nmi_pulse();
}

// Any value but 0 turns the counter on, whichever bits are set.
void bzone_coin_counter_w(u32, u8 data) { coin_counter_update(0, data != 0); }

// The one joystick that stands in for the two treads, by its up, down, left and right bits.
constexpr u8 treads[16] = {0x00, 0x0a, 0x05, 0x00, 0x06, 0x02, 0x01, 0x00,
                           0x09, 0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};

// The result has the layout of port 3: bits 3 and 2 are the left tread forward and back, bits 1
// and 0 the right. Stick up is index 1 and gives 0x0a, both treads forward; left is index 4 and
// gives 0x06, left back and right forward, a turn on the spot; up with left is index 5 and gives
// 0x02, the right tread alone. Opposite directions together give 0. The OR lets real tread sticks
// work alongside.
u8 bzone_IN3_r(u32) { return u8(input_port_read(3) | treads[bits(input_port_read(4), 0, 4)]); }

// The first three addresses choose the stick axis that the converter reads.
void bradley_adc_w(u32 offset, u8) {
    // Offsets 0 to 2 sample ports 5 to 7, so a write to 0x1849 takes port 6, the stick's y axis.
    // The mapped range goes on to 0x1850, and without the test its remaining addresses would ask
    // for ports past the last one. They leave the latch alone.
    if (offset < 3) board.adc_latch = u8(input_port_read(int(5 + offset)));
}

// Returns the axis as it stood at the selecting write; moving the stick afterwards changes nothing
// until the next such write.
u8 bradley_adc_r(u32) { return board.adc_latch; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bzone_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0800, bzone_IN0_r,         {}},
    {0x0a00, 0x0a00, in_port_1_r,         {}},
    {0x0c00, 0x0c00, in_port_2_r,         {}},
    {0x1000, 0x1000, {},                  bzone_coin_counter_w},
    {0x1200, 0x1200, {},                  vg_go_w},
    {0x1400, 0x1400, {},                  watchdog_kick_w},
    {0x1600, 0x1600, {},                  vg_reset_w},
    {0x1800, 0x1800, mathbox_status_r,    {}},
    {0x1810, 0x1810, mathbox_result_lo_r, {}},
    {0x1818, 0x1818, mathbox_result_hi_r, {}},
    {0x1820, 0x182f, POKEY_0_r,           POKEY_0_w},
    {0x1840, 0x1840, {},                  bzone_sounds_w},
    {0x1860, 0x187f, {},                  mathbox_go_w},
    {0x2000, 0x2fff, HANDLER_RAM,         {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x3000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,         {}},
};

// The trainer's extra RAM and its analog stick's converter.
constexpr auto bradley_map = amend_map(bzone_map, {
    {0x0400, 0x07ff, HANDLER_RAM,   HANDLER_RAM},
    {0x1809, 0x1809, in_port_4_r,   {}},
    {0x180a, 0x180a, bradley_adc_r, {}},
    {0x1848, 0x1850, {},            bradley_adc_w},
});

// A full map rather than an amended one, since the same addresses serve other devices here: the
// POKEY is at 0x1810, where Battle Zone has a math box result, and the EAROM takes 0x1820 to
// 0x185f, where Battle Zone has its POKEY and sound latch. The math box is still started at 0x1860
// to 0x187f.
constexpr MapRow<u8> redbaron_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,           HANDLER_RAM},
    {0x0800, 0x0800, bzone_IN0_r,           {}},
    {0x0a00, 0x0a00, in_port_1_r,           {}},
    {0x0c00, 0x0c00, in_port_2_r,           {}},
    {0x1000, 0x1000, {},                    HANDLER_NOP},
    {0x1200, 0x1200, {},                    vg_go_w},
    {0x1400, 0x1400, {},                    watchdog_kick_w},
    {0x1600, 0x1600, {},                    vg_reset_w},
    {0x1800, 0x1800, mathbox_status_r,      {}},
    {0x1802, 0x1802, in_port_4_r,           {}},
    {0x1804, 0x1804, mathbox_result_lo_r,   {}},
    {0x1806, 0x1806, mathbox_result_hi_r,   {}},
    {0x1808, 0x1808, {},                    redbaron_sounds_w},
    {0x180a, 0x180a, {},                    HANDLER_NOP},
    {0x180c, 0x180c, {},                    atari_vg_earom_ctrl_w},
    {0x1810, 0x181f, POKEY_0_r,             POKEY_0_w},
    {0x1820, 0x185f, atari_vg_earom_r,      atari_vg_earom_w},
    {0x1860, 0x187f, {},                    mathbox_go_w},
    {0x2000, 0x2fff, HANDLER_RAM,           {HANDLER_RAM, &vectorram, &vectorram_size}},
    {0x3000, 0x3fff, HANDLER_ROM,           HANDLER_ROM},
    {0x4800, 0x7fff, HANDLER_ROM,           HANDLER_ROM},  // from 0x4800, where its ROMs begin
    {0xf800, 0xffff, HANDLER_ROM,           {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr POKEYInterface bzone_pokey{
    .num = 1, .baseclock = main_clock, .mixing_level = {100}, .allpot_r = {bzone_IN3_r}};
// Reads port 3 directly instead of through bzone_IN3_r, because the trainer's port 4 holds other
// switches and not the stick that stands in for the treads.
constexpr POKEYInterface bradley_pokey{
    .num = 1, .baseclock = main_clock, .mixing_level = {100}, .allpot_r = {in_port_3_r}};
// The pot read goes to redbaron_joy_r; redbaron_map gives ports 3, 5 and 6 no address of their
// own.
constexpr POKEYInterface redbaron_pokey{
    .num = 1, .baseclock = main_clock, .mixing_level = {100}, .allpot_r = {redbaron_joy_r}};

// The base for the other two machines, which call it first and then replace parts. The names main,
// pokey and custom are the keys they use to find those parts, so a renamed one has to be renamed
// there too.
void construct_bzone(MachineDescription& md) {
    // Six calls a frame at 40 frames make 240 a second, each passing through the service switch
    // test in bzone_interrupt.
    mdesc_add_cpu(md, "main", CPU_M6502, main_clock)
        ->memory(bzone_map)
        .vblank_irq(bzone_interrupt, 6);
    md.machine_start_fn = bzone_machine_start;
    mdesc_set_timing(md, 40, 0);
    mdesc_set_vector_screen(md, {0, 580, 0, 400}, vg_palette_white_backdrop, avg_video_start_type3);
    mdesc_add_sound(md, "pokey", bzone_pokey);
    mdesc_add_sound(md, "custom", bzone_custom);
}

// Changes the memory map and the POKEY's input; the timing, the screen, the start function and the
// custom sound stay those of Battle Zone.
void construct_bradley(MachineDescription& md) {
    construct_bzone(md);
    mdesc_find_cpu(md, "main")->memory(bradley_map);
    mdesc_replace_sound(md, "pokey", bradley_pokey);
}

void construct_redbaron(MachineDescription& md) {
    construct_bzone(md);
    // Replaces both the map and the interrupt rate: four calls a frame at 45 frames, or 180 a
    // second. The handler is the same, so the service switch holds off the NMI here too.
    mdesc_find_cpu(md, "main")->memory(redbaron_map).vblank_irq(bzone_interrupt, 4);
    // Takes the place of bzone_machine_start, which it calls itself, so the math box is still
    // started.
    md.machine_start_fn = redbaron_machine_start;
    // Carries the EAROM's contents from one run to the next; the base sets no such handler.
    md.nvram_fn = atari_vg_earom_handler;
    mdesc_set_timing(md, 45, 0);
    mdesc_set_vector_screen(md, {0, 520, 0, 400}, vg_palette_cyan, avg_video_start_type2);
    // The sounds are replaced by name and not added, otherwise Battle Zone's POKEY and circuits
    // would be there as well.
    mdesc_replace_sound(md, "pokey", redbaron_pokey);
    mdesc_replace_sound(md, "custom", redbaron_custom);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto bzone_port0 = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x0c, IPT_UNUSED),
    service_mode(0x10), with_key(active_low(0x20, IPT_SERVICE_SWITCH, "Diagnostic Step"), KEY_F1),
    active_high(0xc0, IPT_UNUSED));  // the read handler's own bits

// Uses bits 6 and 7 of the first switch bank, and reaches both Battle Zone and the trainer through
// bzone_switches.
constexpr DipSetting bzone_languages[] = {
    {0x00, "English", is_default}, {0x40, "German"}, {0x80, "French"}, {0xc0, "Spanish"}};

// clang-format off
constexpr auto bzone_switches = join(
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"}}),
         dip(0x0c, "Missile appears at", {{0x00, "5000"}, {0x04, "10000", is_default},
                                          {0x08, "20000"}, {0x0c, "30000"}}),
         dip(0x30, "Bonus Life", {{0x10, "15k and 100k", is_default}, {0x20, "20k and 100k"},
                                  {0x30, "50k and 100k"}, {0x00, "None"}}),
         dip(0xc0, "Language", bzone_languages)),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Coin B", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                              {0x0c, "*6"}}),
         dip(0x10, "Coin A", {{0x00, "*1", is_default}, {0x10, "*2"}}),
         dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x20, "3 credits/2 coins"},
                                   {0x40, "5 credits/4 coins"}, {0x60, "6 credits/4 coins"},
                                   {0x80, "6 credits/5 coins"}})));

// The tread bits of the fourth port and the stick bits of the fifth are tied to the treads table:
// its index is the stick's four bits and its values are tread bits. Move a mask here and the table
// has to change with it.
constexpr auto bzone_ports = join(
    bzone_port0, bzone_switches,
    port(right_joystick(1, {.up = 0x02, .down = 0x01}, Active::high),
         left_joystick(1, {.up = 0x08, .down = 0x04}, Active::high),
         active_high(0x10, IPT_BUTTON3), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2), active_high(0x80, IPT_UNUSED)),
    // One stick for both treads, for those without two.
    port(stick_rows(IPT_STICK_UP | ipf_player(1) | IPF_CHEAT_ONLY,
                    {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
         active_high(0x10, IPT_BUTTON1 | IPF_CHEAT_ONLY)));

// A stick's axis, in 8 bits round 0x80.
constexpr auto stick_axis(u32 type) {
    // The range reaches 0x40 to either side of rest, so full deflection gives 0x40 or 0xc0 and not
    // the ends of the byte.
    return port(analog(0xff, type, {.rest = 0x80, .min = 0x40, .max = 0xc0, .sensitivity = 25,
                                    .key_delta = 10}));
}

// The three axes have to be ports 5, 6 and 7, the numbers bradley_adc_w works out from its offset.
// The third is entered as the x axis of a second player's stick. Port 4, with the range finder and
// magnification switches, is read at 0x1809.
constexpr auto bradley_ports = join(
    bzone_port0, bzone_switches,
    port(buttons(1, {0x01, 0x02, 0x04, 0x08, 0x10}, Active::high),
         active_high(0x20, IPT_START1), active_high(0x40, IPT_START2),
         active_high(0x80, IPT_BUTTON6)),
    port(active_low(0xeb, IPT_UNUSED),
         with_key(active_high(0x04, IPT_BUTTON3 | IPF_TOGGLE, "Range Finder"), KEY_R),
         with_key(active_low(0x10, IPT_BUTTON3 | IPF_TOGGLE, "Magnification Toggle"), KEY_M)),
    stick_axis(IPT_AD_STICK_X), stick_axis(IPT_AD_STICK_Y),
    stick_axis(IPT_AD_STICK_X | ipf_player(2)));

// Port 4, with the start and fire buttons, is read at 0x1802 through the map. The coin bank is
// described as one setting of the whole byte, so its parts cannot be chosen separately.
constexpr auto redbaron_ports = join(
    bzone_port0,
    port(dip(0xff, "Coinage", {{0xfd, "Normal", is_default}})),
    port(dip(0x03, "Language", {{0x00, "German"}, {0x01, "French"}, {0x02, "Spanish"},
                                {0x03, "English", is_default}}),
         dip(0x0c, "Bonus Life", {{0x0c, "2k 10k 30k"}, {0x08, "4k 15k 40k"},
                                  {0x04, "6k 20k 50k", is_default}, {0x00, "None"}}),
         dip(0x30, "Lives", {{0x30, "2"}, {0x20, "3", is_default}, {0x10, "4"}, {0x00, "5"}}),
         on_when_low(0x40, "One Play Minimum"),
         on_when_low(0x80, "Self Adjust Diff")),
    port(joystick_4way(1, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02},
                       Active::high)),
    port(active_high(0x3f, IPT_UNKNOWN), active_high(0x40, IPT_START1),
         active_high(0x80, IPT_BUTTON1)),
    stick_axis(IPT_AD_STICK_X), stick_axis(IPT_AD_STICK_Y));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr u32 rom_size = 0x800;

// The vectors' ROM at 0x7800 is read again at the top of the 6502's space.
template <size_t N>
constexpr auto bzone_set(u32 first, const char* const (&program)[N], const char* vectors_1,
                         const char* vectors_2) {
    // The reload repeats the last program ROM, so it stands between the program series and the
    // vector ROMs. That last ROM must land at 0x7800, so the start and the count go together:
    // 0x5000 with six, 0x4800 with seven and 0x4000 with eight all end at 0x7fff.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(first, rom_size, program),
                rom_reload(0xf800, rom_size), rom_series(0x3000, rom_size, {vectors_1, vectors_2}));
}

constexpr auto bzone_roms = bzone_set(
    0x5000, {"036414.01", "036413.01", "036412.01", "036411.01", "036410.01", "036409.01"},
    "036422.01", "036421.01");
// Differs from the first set in the ROM at 0x5000 alone.
constexpr auto bzone2_roms = bzone_set(
    0x5000, {"036414a.01", "036413.01", "036412.01", "036411.01", "036410.01", "036409.01"},
    "036422.01", "036421.01");
// Has one more program ROM than the upright sets, so it begins 0x800 lower, and its second vector
// ROM is a different one.
constexpr auto bzonec_roms = bzone_set(
    0x4800, {"bz1g4800", "bz1f5000", "bz1e5800", "bz1d6000", "bz1c6800", "bz1b7000", "bz1a7800"},
    "036422.01", "bz3b3800");
constexpr auto bradley_roms = bzone_set(0x4000,
                                        {"btc1.bin", "btd1.bin", "bte1.bin", "bth1.bin", "btj1.bin",
                                         "btk1.bin", "btlm.bin", "btn1.bin"},
                                        "btb3.bin", "bta3.bin");

// The first file is split: its first 0x800 bytes go to 0x4800 and the next 0x800 to 0x5800, with
// another ROM between them at 0x5000. The continue has to follow its own load directly. The reload
// then repeats the ROM at 0x7800, the last of the series, at the top for the 6502's vectors.
constexpr auto redbaron_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("037587.01", 0x4800, rom_size),
         rom_continue(0x5800, rom_size), rom_load("037000.01e", 0x5000, rom_size),
         rom_series(0x6000, rom_size, {"036998.01e", "036997.01e", "036996.01e", "036995.01e"}),
         rom_reload(0xf800, rom_size), rom_series(0x3000, rom_size, {"037006.01e", "037007.01e"}));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord bzone{
    "bzone",     "",         "1980",     "Battle Zone (set 1)", "Atari", construct_bzone,
    bzone_ports, bzone_roms, ORIENT_ROT0};

// The Battle Zone clones name just what differs from the parent. The trainer replaces the machine,
// the inputs and the ROMs and is flagged as not working; Red Baron is a full entry, not a clone,
// though its machine is built on Battle Zone's.
constexpr GameRecord games[] = {
    bzone,
    clone_of(bzone, "bzone2", "Battle Zone (set 2)", {.rom_list = bzone2_roms}),
    clone_of(bzone, "bzonec", "Battle Zone (cocktail)",
             {.rom_list = bzonec_roms, .flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL}),
    clone_of(bzone, "bradley", "Bradley Trainer",
             {.construct_fn = construct_bradley,
              .input_port_list = bradley_ports,
              .rom_list = bradley_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    {"redbaron", "", "1980", "Red Baron", "Atari", construct_redbaron, redbaron_ports,
     redbaron_roms, ORIENT_ROT0},
};

}  // namespace

// The extern gives the const table external linkage, so code in other source files can refer to it
// by name.
extern const GameTable bzone_games{games};

}  // namespace vesk
