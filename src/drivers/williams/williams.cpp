// The Williams 6809 bitmap boards of 1980 to 1987, in three generations: the Defender board, with
// an I/O page banked over ROM; the blitter boards from Stargate to Blaster and Lotto Fun, with the
// special-chip blitter; and the second generation from Mystic Marathon to Joust 2, with tiles
// behind the bitmap. A 6809 runs the game at 1 MHz; 6821 PIAs carry the inputs, the interrupts
// and the sound command to a 6808 that plays a DAC. The video is williams_video.cpp.
#include "audio/pcm/dac.h"
#include "audio/speech/hc55516.h"
#include "devices/pia6821.h"
#include "devices/ticket_dispenser.h"
#include "drivers/driver.h"
#include "drivers/williams/williams_pias.h"
#include "drivers/williams/williams_sound.h"
#include "drivers/williams/williams_video.h"

namespace vesk {
namespace {

// Builds every machine from one base: construct_defender sets up the CPUs, screen and sound, and
// the other constructors call an earlier one and replace what differs. A game's init picks its
// bank list, blitter or background settings and PIA wiring; machine start then makes the timers,
// and a reset arms them and sets the banks. Bank registers only store into `board` and call an
// apply function, so a loaded state can rebuild the mapping by calling the same function. Three
// timers that re-arm one another feed the scanline and end-of-frame signals to the PIAs.
constexpr int main_clock = 1'000'000;
constexpr int sound_clock = 894'750;
constexpr int main_cpu = 0;
// The main and sound CPUs are added first and take indexes 0 and 1, so the CVSD board's CPU is 2.
constexpr int joust2_cvsd_cpu = 2;

// The registers as last written, and all of it saved. The mapping they imply is not saved, but
// worked out again by setup.apply_banks.
struct {
    u8 defender_bank = 0;
    bool rom_enabled = false;  // ROM over video RAM, for reads
    bool cocktail = false;
    u8 blaster_bank = 0;
    // Kept as the whole byte written: any nonzero value turns the ROM on.
    u8 blaster_rom_enabled = 0;
    u8 williams2_bank = 0;
} board;

// Pointers chosen by init, machine start and reset. They are not part of a saved state, and a load
// relies on the ones already in place.
struct {
    const std::array<u32, 8>* bank_list = nullptr;  // Defender's eight pages
    Timer* scanline_timer = nullptr;
    Timer* line_240_timer = nullptr;
    Timer* line_0_timer = nullptr;
    void (*apply_banks)() = nullptr;  // for the machine's kind of banking, after a reset or a load
} setup;

// --- Banks ---------------------------------------------------------------------------------------

constexpr std::array<u32, 8> defender_banks = {0xc000, 0x10000, 0x11000, 0x12000,
                                               0xc000, 0xc000,  0xc000,  0x13000};
// Like Defender's list, except that page 7 is the I/O page too. 0xc000 stands for the I/O page in
// both lists.
constexpr std::array<u32, 8> colony7_banks = {0xc000, 0x10000, 0x11000, 0x12000,
                                              0xc000, 0xc000,  0xc000,  0xc000};

// Sixteen choices over twelve 16 KB banks: the last four repeat entries 8 to 11, so bank 13 is
// 0x30000, as bank 9 is. The highest, 0x38000, ends where the region does, at 0x3c000.
constexpr u32 blaster_banks[16] = {0,       0x10000, 0x14000, 0x18000, 0x1c000, 0x20000,
                                   0x24000, 0x28000, 0x2c000, 0x30000, 0x34000, 0x38000,
                                   0x2c000, 0x30000, 0x34000, 0x38000};

// Entry 0 is not read, since bank 0 shows video RAM. Bank 4 is the ROM loaded at 0; banks 3 and 7
// repeat 1 and 5 and differ in showing palette RAM.
constexpr u32 williams2_banks[8] = {0, 0x10000, 0x20000, 0x10000, 0, 0x30000, 0x40000, 0x30000};

// The Defender board's I/O page: the PIAs, the video counter, the palette and the watchdog, over
// RAM in which the CMOS lies too.
u8* defender_page() { return region_base(REGION_TYPE_CPU1) + 0xc000; }

// Tests the devices first and falls back to the RAM page, through which the CMOS is read. The
// offset is masked to the 4 KB page, so 0xcc04 is offset 0xc04, register 0 of PIA 0.
u8 defender_io_r(u32 offset) {
    offset &= 0xfff;
    // PIA 1 comes before PIA 0 on this board.
    if (offset >= 0xc00 && offset <= 0xc03) return pia6821_read(1, offset & 3);
    if (offset >= 0xc04 && offset <= 0xc07) return pia6821_read(0, offset & 3);
    if (offset == 0x800) return williams_video_counter_r(0);
    return defender_page()[offset];
}

// Every write lands in the page, whether or not a device takes it as well, so offsets without a
// device act as plain RAM.
void defender_io_w(u32 offset, u8 data) {
    offset &= 0xfff;
    defender_page()[offset] = data;
    if (offset == 0x3fc) watchdog_kick_w(0, data);
    // The first 16 bytes are the palette. defender_cmos points paletteram at this same page, so
    // both writes go to one place.
    if (offset < 16) paletteram_BBGGGRRR_w(offset, data);
    if (offset >= 0xc00 && offset <= 0xc03) pia6821_write(1, offset & 3, data);
    if (offset >= 0xc04 && offset <= 0xc07) pia6821_write(0, offset & 3, data);
}

// A page of the list above 64 KB is ROM; the others are the I/O page.
void defender_apply_bank() {
    // Without a list the page falls back to the I/O page.
    const u32 page = setup.bank_list ? wrapped(*setup.bank_list, board.defender_bank) : 0xc000;
    bank_select(2, REGION_TYPE_CPU1, page);
    // The offset alone tells the kinds apart: 0x10000 and up is ROM, whose writes are dropped, and
    // 0xc000 is the I/O page. The handlers must be swapped along with the base, or the devices
    // would stay in front of the ROM.
    if (page > 0xffff) {
        set_bank_read_handler(2, 0, HANDLER_BANK2);
        set_bank_write_handler(2, 0, HANDLER_NOP);
    } else {
        set_bank_read_handler(2, 0, defender_io_r);
        set_bank_write_handler(2, 0, defender_io_w);
    }
}

void defender_bank_select_w(u32, u8 data) {
    board.defender_bank = data & 7;
    defender_apply_bank();
}

// Changes only what the CPU reads through bank 1. The maps send writes there to
// williams_videoram_w, so the program can read ROM and draw at the same addresses.
void apply_video_bank() {
    if (board.rom_enabled) {
        bank_select(1, REGION_TYPE_CPU1, 0);
    } else {
        bank_set_base(1, williams_videoram());
    }
}

// Bit 0: ROM over video RAM; bit 1: cocktail; bit 2: the blitter's clip.
void williams_vram_select_w(u32, u8 data) {
    board.rom_enabled = bit(data, 0);
    board.cocktail = bit(data, 1);
    williams_set_blitter_clip(bit(data, 2));
    apply_video_bank();
}

// Blaster splits the window in two. With ROM on, the low 16 KB follows the bank register while
// 0x4000 up shows one fixed ROM; with ROM off, both are consecutive parts of video RAM.
void blaster_apply_banks() {
    if (board.blaster_rom_enabled) {
        bank_select(1, REGION_TYPE_CPU1, wrapped(blaster_banks, board.blaster_bank));
        bank_select(2, REGION_TYPE_CPU1, 0x4000);
    } else {
        bank_set_base(1, williams_videoram());
        bank_set_base(2, williams_videoram() + 0x4000);
    }
}

void blaster_vram_select_w(u32, u8 data) {
    board.blaster_rom_enabled = data;
    blaster_apply_banks();
}

// May be written while the ROM is off; the number is kept and takes effect when the ROM is turned
// on.
void blaster_bank_select_w(u32, u8 data) {
    board.blaster_bank = data & 15;
    blaster_apply_banks();
}

// Maps three windows from one register: bank 1 is video RAM or ROM, bank 2 is palette RAM or video
// RAM, and bank 3 is video RAM whatever the register holds. Bank 5, for example, puts ROM from
// 0x30000 at 0 and leaves video RAM at 0x8000.
void williams2_apply_bank() {
    const u8 bank = board.williams2_bank & 7;
    // The video code needs the number as well, since the map sends it every write below 0x9000,
    // whichever bank is showing.
    williams2_set_bank(bank);
    u8* const videoram = williams_videoram();
    if (bank == 0) {
        bank_set_base(1, videoram);
    } else {
        bank_select(1, REGION_TYPE_CPU1, wrapped(williams2_banks, bank));
    }
    // True for banks 3 and 7 alone.
    bank_set_base(2, (bank & 3) == 3 ? williams2_paletteram() : videoram + 0x8000);
    bank_set_base(3, videoram + 0x8800);
}

void williams2_bank_select_w(u32, u8 data) {
    board.williams2_bank = data & 7;
    williams2_apply_bank();
}

// Defender's two windows are independent, so after a load both have to be set again.
void defender_apply_banks() {
    apply_video_bank();
    defender_apply_bank();
}

// The pointer is null until the first reset has chosen the kind of banking.
void after_load() {
    if (setup.apply_banks) setup.apply_banks();
}

// The pattern of the seven segments, logged as the digit that it shows.
void williams2_7segment_w(u32, u8 data) {
    // A clear bit lights a segment, as 0x00 shows an 8. 6 and 9 each have two patterns.
    constexpr struct {
        u8 pattern;
        int digit;
    } digits[] = {{0x00, 8}, {0x02, 6}, {0x03, 6}, {0x10, 9}, {0x18, 9}, {0x12, 5},
                  {0x19, 4}, {0x24, 2}, {0x30, 3}, {0x40, 0}, {0x78, 7}, {0x79, 1}};
    const u8 pattern = data & 0x7f;
    // The dot is active low too: 0x24 logs a 2 with its dot, 0xa4 a 2 without.
    const char dot = bit(data, 7) ? ' ' : '.';
    for (const auto& d : digits) {
        if (d.pattern != pattern) continue;
        error_log_printf("[%d%c]\n", d.digit, dot);
        return;
    }
    // A pattern that is not in the list is logged as a blank digit, with its dot if lit.
    error_log_printf("[ %c]\n", dot);
}

// The line is also handed over as the timer's parameter, which is how a callback learns the line
// that it runs on.
void arm_at(Timer* timer, int scanline) {
    timer_arm(timer, cpu_time_until_scanline(scanline), scanline);
}

// Every 8 lines, bit 5 of the line goes to PIA 1's CB1: the game's 4 ms interrupt.
void williams_scanline_cb(int scanline) {
    // The level changes every 32 lines, so a full cycle takes 64 lines and there are four in a
    // frame of 256.
    pia6821_set_cb1(1, scanline & 0x20);
    if (scanline > 0) screen_update_partial(scanline - 1);
    arm_at(setup.scanline_timer, (scanline + 8) & 0xff);
}

// Line 240 raises CA1, line 0 lowers it: the end of the frame.
void williams_line_240_cb(int) {
    pia6821_set_ca1(1, true);
    arm_at(setup.line_0_timer, 0);
    arm_at(setup.line_240_timer, 240);
}

void williams_line_0_cb(int) { pia6821_set_ca1(1, false); }

// The second generation feeds the same line bit to two PIA inputs, CB1 of PIA 0 and CA1 of PIA 1,
// and draws up to and including the current line.
void williams2_scanline_cb(int scanline) {
    pia6821_set_cb1(0, scanline & 0x20);
    pia6821_set_ca1(1, scanline & 0x20);
    screen_update_partial(scanline);
    arm_at(setup.scanline_timer, (scanline + 8) & 0xff);
}

void williams2_line_254_cb(int) {
    pia6821_set_ca1(0, false);
    arm_at(setup.line_0_timer, 8);
    arm_at(setup.line_240_timer, 254);
}

void williams2_line_8_cb(int) { pia6821_set_ca1(0, true); }

// The part of machine start that both generations share. The callback registered here goes through
// setup.apply_banks, so it serves every kind of banking.
void machine_start_williams() {
    start_state("williams", board, board.defender_bank, board.rom_enabled, board.cocktail,
                board.blaster_bank, board.blaster_rom_enabled, board.williams2_bank);
    williams_pias_start();
    ss_register_postload_func(after_load);
}

// The scanline interrupts, the end of the frame, and the line on which that ends.
void make_timers(TimerCallback scanline, TimerCallback frame_end, TimerCallback frame_end_over) {
    // The timers are only made here; nothing runs until a reset arms them.
    setup.scanline_timer = board_timer("williams", "scanline", scanline);
    setup.line_240_timer = board_timer("williams", "frame_end", frame_end);
    setup.line_0_timer = board_timer("williams", "frame_end_over", frame_end_over);
}

void machine_start_first_generation() {
    machine_start_williams();
    make_timers(williams_scanline_cb, williams_line_240_cb, williams_line_0_cb);
}

void machine_start_williams2() {
    machine_start_williams();
    make_timers(williams2_scanline_cb, williams2_line_254_cb, williams2_line_8_cb);
}

// --- Machine resets ------------------------------------------------------------------------------

void start_first_generation() {
    // A complete reset for the boards with williams_map, and the first half of one for Defender
    // and Blaster.
    pia6821_reset_all();
    ticket_dispenser_setup(70, false, true);
    arm_at(setup.scanline_timer, 0);
    arm_at(setup.line_240_timer, 240);
    board.rom_enabled = false;
    apply_video_bank();
    // Defender and Blaster replace this pointer after the call. Left as it is, a load would
    // restore bank 1 alone.
    setup.apply_banks = apply_video_bank;
}

// The I/O page has to be back in place after a reset, because register 0 selects it and the
// program reaches its PIAs only through that page.
void machine_reset_defender() {
    start_first_generation();
    board.defender_bank = 0;
    defender_apply_bank();
    setup.apply_banks = defender_apply_banks;
}

// The shared start has just pointed bank 1 at video RAM; this sets both of Blaster's windows from
// its own registers.
void machine_reset_blaster() {
    start_first_generation();
    board.blaster_rom_enabled = 0;
    blaster_apply_banks();
    setup.apply_banks = blaster_apply_banks;
}

// Does not use the first generation's start, as its banks and its frame-end line differ: 254 in
// place of 240.
void machine_reset_williams2() {
    pia6821_reset_all();
    board.williams2_bank = 0;
    williams2_apply_bank();
    setup.apply_banks = williams2_apply_bank;
    arm_at(setup.scanline_timer, 0);
    arm_at(setup.line_240_timer, 254);
}

// The CVSD board was set up once by the game's init; a reset restarts it.
void machine_reset_joust2() {
    machine_reset_williams2();
    // The reset line is pulsed, high and then low.
    williams_cvsd_board_reset_w(1);
    williams_cvsd_board_reset_w(0);
    pia6821_reset_all();
    // Comes after the last reset of the PIAs, so that the level is set on chips that have already
    // been cleared.
    pia6821_set_ca1(JOUST2_CVSD_PIA, true);
}

// --- Maps ----------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> defender_map[] = {
    {0x0000, 0x97ff, HANDLER_BANK1, williams_videoram_w},
    {0x9800, 0xbfff, HANDLER_RAM,   HANDLER_RAM},
    {0xc000, 0xcfff, HANDLER_BANK2, HANDLER_BANK2},
    {0xd000, 0xdfff, HANDLER_ROM,   defender_bank_select_w},
    {0xe000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The I/O half that the first blitter boards and Blaster share. The NVRAM's base and length are
// filled in from its row, whereas Defender's init sets them by hand.
constexpr MapRow<u8> williams_io[] = {
    {0xc000, 0xc00f, {},                       {paletteram_BBGGGRRR_w, &paletteram}},
    {0xc804, 0xc807, pia6821_r<0>,             pia6821_w<0>},
    {0xc80c, 0xc80f, pia6821_r<1>,             pia6821_w<1>},
    {0xc900, 0xc900, {},                       williams_vram_select_w},
    {0xca00, 0xca07, {},                       williams_blitter_w},
    {0xcb00, 0xcb00, williams_video_counter_r, {}},
    {0xcbff, 0xcbff, {},                       watchdog_kick_w},
    {0xcc00, 0xcfff, HANDLER_RAM,              {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xd000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

constexpr MapRow<u8> williams_memory[] = {
    {0x0000, 0x97ff, HANDLER_BANK1, williams_videoram_w},
    {0x9800, 0xbfff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr auto williams_map = join_maps(williams_memory, williams_io);

// One write row covers 0x0000 to 0x96ff, while reads are split at 0x4000 into the two banks that
// blaster_apply_banks sets.
constexpr MapRow<u8> blaster_memory[] = {
    {0x0000, 0x96ff, {},            williams_videoram_w},
    {0x0000, 0x3fff, HANDLER_BANK1, {}},
    {0x4000, 0x96ff, HANDLER_BANK2, {}},
    {0x9700, 0xbaff, HANDLER_RAM,   HANDLER_RAM},
    {0xbb00, 0xbbff, HANDLER_RAM,   {blaster_palette_0_w, &blaster_line_colors}},
    {0xbc00, 0xbcff, HANDLER_RAM,   {HANDLER_RAM, &blaster_line_control}},
    {0xbd00, 0xbfff, HANDLER_RAM,   HANDLER_RAM},
    {0xc900, 0xc900, {},            blaster_vram_select_w},
    {0xc940, 0xc940, {},            blaster_remap_select_w},
    {0xc980, 0xc980, {},            blaster_bank_select_w},
    {0xc9c0, 0xc9c0, {},            blaster_video_control_w},
};

// Both halves have a write row for 0xc900, and Blaster's own stands first in the join.
constexpr auto blaster_map = join_maps(blaster_memory, williams_io);

// The addresses are not those of the first generation: 0xc900 kicks the watchdog here but selects
// the video RAM there, and PIA 1 comes before PIA 0.
constexpr MapRow<u8> williams2_map[] = {
    {0x0000, 0x8fff, {},                       williams2_videoram_w},
    {0x0000, 0x7fff, HANDLER_BANK1,            {}},
    {0x8000, 0x87ff, HANDLER_BANK2,            {}},
    {0x8800, 0x8fff, HANDLER_BANK3,            {}},
    {0x9000, 0xbfff, HANDLER_RAM,              HANDLER_RAM},
    {0xc000, 0xc7ff, HANDLER_RAM,              {HANDLER_RAM, &williams2_tilemap}},
    {0xc800, 0xc800, {},                       williams2_bank_select_w},
    {0xc880, 0xc887, {},                       williams_blitter_w},
    {0xc900, 0xc900, {},                       watchdog_kick_w},
    {0xc980, 0xc983, pia6821_r<1>,             pia6821_w<1>},
    {0xc984, 0xc987, pia6821_r<0>,             pia6821_w<0>},
    {0xc98c, 0xc98c, {},                       williams2_7segment_w},
    {0xcb00, 0xcb00, {},                       williams2_fg_select_w},
    {0xcb20, 0xcb20, {},                       williams2_bg_select_w},
    {0xcb40, 0xcb40, {},                       williams2_xscroll_low_w},
    {0xcb60, 0xcb60, {},                       williams2_xscroll_high_w},
    {0xcb80, 0xcb80, HANDLER_RAM,              HANDLER_RAM},
    {0xcba0, 0xcba0, {},                       williams2_blit_inhibit_w},
    {0xcbe0, 0xcbe0, williams_video_counter_r, {}},
    {0xcc00, 0xcfff, HANDLER_RAM,              {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xd000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

// PIA 2 answers at 0x0400 and again at 0x8400. The ROM window starts at 0xb000, where
// first_generation_sound loads its 0x5000 bytes.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,  HANDLER_RAM},
    {0x0400, 0x0403, pia6821_r<2>, pia6821_w<2>},
    {0x8400, 0x8403, pia6821_r<2>, pia6821_w<2>},
    {0xb000, 0xffff, HANDLER_ROM,  HANDLER_ROM},
};

// Twice the RAM of the older board, one place for the PIA, and 8 KB of ROM.
constexpr MapRow<u8> williams2_sound_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM,  HANDLER_RAM},
    {0x2000, 0x2003, pia6821_r<2>, pia6821_w<2>},
    {0xe000, 0xffff, HANDLER_ROM,  HANDLER_ROM},
};
// clang-format on

// --- Machines ------------------------------------------------------------------------------------

constexpr DACInterface williams_dac{.num = 1, .mixing_level = {50}};
constexpr HC55516Interface sinistar_cvsd{.num = 1, .volume = {80}};

// The tiles' eight colour sets start at pen 16, and the palette's 144 pens are 16 + 8 * 16.
constexpr GraphicsDecodeEntry williams2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &williams2_tile_layout, 16, 8},
};

// The base of every machine here. The CPU names "main" and "sound" and the sound name "wmsdac" are
// looked up by the later constructors, so they must not change alone.
void construct_defender(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, main_clock)->memory(defender_map);
    mdesc_add_cpu(md, "sound", CPU_M6808 | CPU_FLAG_AUDIO, sound_clock)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = machine_start_first_generation;
    md.machine_reset_fn = machine_reset_defender;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_screen(md, 304, 256, {6, 297, 7, 246});
    mdesc_set_palette(md, 16);
    mdesc_set_video(md, williams_video_start, williams_video_update);
    mdesc_add_sound(md, "wmsdac", williams_dac);
}

// Keeps the clocks, timers, screen and sound, and changes only the main map and the reset.
void construct_williams(MachineDescription& md) {
    construct_defender(md);
    mdesc_find_cpu(md, "main")->memory(williams_map);
    md.machine_reset_fn = start_first_generation;
}

void construct_sinistar(MachineDescription& md) {
    construct_williams(md);
    mdesc_add_sound(md, "cvsd", sinistar_cvsd);
}

// Narrows the visible lines to 8 to 238, which is 231 in place of 240.
void construct_playball(MachineDescription& md) {
    construct_sinistar(md);
    md.initial_visible_area = {6, 297, 8, 238};
}

void construct_blaster(MachineDescription& md) {
    construct_williams(md);
    mdesc_find_cpu(md, "main")->memory(blaster_map);
    md.machine_reset_fn = machine_reset_blaster;
    mdesc_set_palette(md, 256);
    // Only the start function is replaced; the frame is still drawn by williams_video_update.
    md.video_start_fn = blaster_video_start;
}

// Replaces nearly all that the first generation set, but keeps the CPUs and their clocks, the
// frame rate, the NVRAM handler and the DAC.
void construct_williams2(MachineDescription& md) {
    construct_williams(md);
    mdesc_find_cpu(md, "main")->memory(williams2_map);
    mdesc_find_cpu(md, "sound")->memory(williams2_sound_map);
    md.machine_start_fn = machine_start_williams2;
    md.machine_reset_fn = machine_reset_williams2;
    mdesc_set_screen(md, 288, 256, {4, 287, 8, 247});
    md.gfx_decode_list = williams2_graphics;
    mdesc_set_palette(md, 144);
    mdesc_set_video(md, williams2_video_start, williams2_video_update);
}

void construct_joust2(MachineDescription& md) {
    construct_williams2(md);
    md.machine_reset_fn = machine_reset_joust2;
    // The CVSD board takes the place of the plain DAC, which is removed by the name that
    // construct_defender gave it.
    mdesc_remove_sound(md, "wmsdac");
    williams_cvsd_board_add(md);
}

// --- Game inits ----------------------------------------------------------------------------------

using Pia0 = WilliamsPia0;
using Pia1 = WilliamsPia1;
using SoundPia = WilliamsSoundPia;

// Names the three wirings so that an init cannot mix up the PIAs' order; each is a type of its
// own.
struct PiaSet {
    Pia0 pia0;
    Pia1 pia1;
    SoundPia pia2;
};

void configure_pias(const PiaSet& pias) {
    williams_configure_pias(pias.pia0, pias.pia1, pias.pia2);
}

// The CMOS of the Defender board lies in its I/O page.
void defender_cmos(const std::array<u32, 8>& banks) {
    // Only the address is kept, so the list must outlive the call; both callers pass a constant at
    // namespace scope.
    setup.bank_list = &banks;
    // 256 bytes that the program sees at 0xc400 to 0xc4ff while the I/O page is selected.
    generic_nvram_base = defender_page() + 0x400;
    generic_nvram_length = 0x100;
    paletteram = defender_page();
    // The page lies inside the CPU's ROM region, so it is added to the state by name, all 4 KB
    // with the palette and the CMOS.
    state_save_add_items("defender", 0, "page", defender_page(), 0x1000);
}

void init_defender() {
    defender_cmos(defender_banks);
    configure_pias({Pia0::defender, Pia1::standard, SoundPia::standard});
}

// Shares Defender's bank list and differs only in the wiring of PIA 0.
void init_mayday() {
    defender_cmos(defender_banks);
    configure_pias({Pia0::standard, Pia1::standard, SoundPia::standard});
}

void init_colony7() {
    defender_cmos(colony7_banks);
    configure_pias({Pia0::standard, Pia1::standard, SoundPia::standard});
}

// Clears the bank list, which only the Defender board uses, so that none is left from a game set
// up before.
void init_blitter_game(const WilliamsBlitterConfig& blitter, const PiaSet& pias) {
    setup.bank_list = nullptr;
    williams_configure_video(blitter);
    configure_pias(pias);
}

// Both generations map 0xd000 to 0xdfff as ROM. The games that call this get 4 KB of RAM there,
// and ROM starts at 0xe000.
void ram_over_d000() {
    install_mem_read_handler(main_cpu, 0xd000, 0xdfff, HANDLER_RAM);
    install_mem_write_handler(main_cpu, 0xd000, 0xdfff, HANDLER_RAM);
}

void init_stargate() {
    init_blitter_game({}, {Pia0::stargate, Pia1::standard, SoundPia::standard});
}
void init_joust() { init_blitter_game({4}, {Pia0::joust, Pia1::standard, SoundPia::standard}); }
void init_robotron() {
    init_blitter_game({4}, {Pia0::standard, Pia1::standard, SoundPia::standard});
}
void init_splat() { init_blitter_game({0}, {Pia0::splat, Pia1::standard, SoundPia::standard}); }

void init_lottofun() {
    init_blitter_game({4}, {Pia0::lottofun, Pia1::standard, SoundPia::standard});
}

// The stick changes the wiring of PIA 0, and the speech chip that of the sound PIA;
// construct_sinistar adds the chip itself.
void init_sinistar() {
    init_blitter_game({4, false, true}, {Pia0::way49, Pia1::standard, SoundPia::sinistar});
    ram_over_d000();
}

void init_playball() {
    init_blitter_game({4, false, true}, {Pia0::standard, Pia1::playball, SoundPia::sinistar});
    ram_over_d000();
}

void init_blaster() {
    init_blitter_game({0, true}, {Pia0::way49, Pia1::standard, SoundPia::standard});
}

// The same blitter settings as Blaster; only PIA 0 differs, for the stick on IN5.
void init_blastkit() {
    init_blitter_game({0, true}, {Pia0::blastkit, Pia1::standard, SoundPia::standard});
}

// Shared by Turkey Shoot and Inferno. Entry n of the colours is n / 2, so entry 5 is 2.
constexpr WilliamsBackgroundConfig tshoot_background{
    .tile_mask = 0x7f,
    .colors = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
    .flip_mask = 0x80};

// The second generation's counterpart of init_blitter_game: default blitter settings, and a
// background that each game supplies.
void init_williams2_game(const WilliamsBackgroundConfig& background, const PiaSet& pias) {
    setup.bank_list = nullptr;
    williams_configure_video({}, background);
    configure_pias(pias);
}

void init_mysticm() {
    init_williams2_game({.tile_mask = 0x7f,
                         .colors = {1, 1, 1, 1, 1, 1},
                         .flip_mask = 0x80,
                         .two_palette_banks = true},
                        {Pia0::mysticm, Pia1::williams2, SoundPia::williams2});
    ram_over_d000();
}

void init_tshoot() {
    init_williams2_game(tshoot_background, {Pia0::tshoot, Pia1::williams2, SoundPia::tshoot});
}

void init_inferno() {
    init_williams2_game(tshoot_background, {Pia0::williams2, Pia1::williams2, SoundPia::williams2});
    ram_over_d000();
}

// Each of the CVSD board's three ROMs fills its 128 KB slot by repeating.
void mirror_joust2_sound_roms() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU3);
    for (const u32 slot : {0x10000u, 0x30000u, 0x50000u}) {
        // A slot that the region does not hold in full is skipped, so the copies stay in bounds.
        // The region ends with the third slot, at 0x70000.
        if (rom.size() < slot + 0x20000) continue;
        // Doubles 32 KB to 64 KB, and the next line doubles that to 128 KB. The order matters, as
        // the second copy takes the result of the first: for slot 0x30000, 0x38000 is filled
        // before 0x30000 to 0x3ffff goes to 0x40000.
        std::copy_n(rom.begin() + slot, 0x8000, rom.begin() + slot + 0x8000);
        std::copy_n(rom.begin() + slot, 0x10000, rom.begin() + slot + 0x10000);
    }
}

// The CPU index and the PIA number given here have to match the board that construct_joust2 adds
// and the PIA that machine_reset_joust2 sets.
void init_joust2() {
    init_williams2_game({.x_offset = 0xfe}, {Pia0::williams2, Pia1::joust2, SoundPia::williams2});
    mirror_joust2_sound_roms();
    williams_cvsd_board_init(joust2_cvsd_cpu, JOUST2_CVSD_PIA);
}

// --- Inputs --------------------------------------------------------------------------------------
//
// The buttons are active high; coins and the service switches are on IN2.

constexpr auto service_port =
    port(active_high(0x01, IPT_SERVICE1, "Auto Up"), active_high(0x02, IPT_SERVICE2, "Advance"),
         active_high(0x04, IPT_COIN3), active_high(0x08, IPT_SERVICE3, "High Score Reset"),
         active_high(0x10, IPT_COIN1), active_high(0x20, IPT_COIN2), active_high(0x40, IPT_TILT));

constexpr auto starts = join(active_high(0x10, IPT_START1), active_high(0x20, IPT_START2));
constexpr StickBits low_nibble_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
constexpr auto empty_port = port(active_high(0xff, IPT_UNUSED));

// The stick takes bits 0 to 3, the starts 4 and 5, and the buttons 6 and 7. The starts are in
// every player's port, so they read the same whichever panel is selected.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, low_nibble_stick, Active::high), starts,
                buttons(player, {0x40, 0x80}, Active::high));
}

// One panel, which the players share: PIA 0 reads IN0 and IN1 alone.
constexpr auto player_buttons = port(buttons(1, {0x01, 0x02, 0x04}, Active::high));
constexpr auto one_panel_ports =
    join(player_port(1), player_buttons, service_port, empty_port, empty_port, empty_port);

// IN3 is the second player's controls where PIA 0 switches between the two players' panels.
constexpr auto williams_ports =
    join(player_port(1), player_buttons, service_port, player_port(2), empty_port, empty_port);

// Splat's PIA switches port B as well: IN4 is the second player's IN1.
constexpr auto splat_ports = join(player_port(1), player_buttons, service_port, player_port(2),
                                  port(buttons(2, {0x01, 0x02, 0x04}, Active::high)), empty_port);

// The starts are the other way round from `starts`: 0x10 is player 2's. Up does not fit in the
// first port and is bit 0 of IN1.
constexpr auto defender_ports =
    join(port(buttons(1, {0x01, 0x02, 0x04, 0x08}, Active::high), active_high(0x10, IPT_START2),
              active_high(0x20, IPT_START1), active_high(0x40, IPT_BUTTON5 | ipf_player(1)),
              active_high(0x80, IPT_STICK_DOWN | ipf_player(1))),
         port(active_high(0x01, IPT_STICK_UP | ipf_player(1))), service_port, empty_port);

// Two sticks: one moves, one fires.
constexpr auto robotron_ports =
    join(port(left_joystick(1, low_nibble_stick, Active::high), starts,
              right_joystick(1, {.up = 0x40, .down = 0x80}, Active::high)),
         port(right_joystick(1, {.left = 0x01, .right = 0x02}, Active::high)), service_port,
         empty_port, empty_port, empty_port);

// The 49-way stick: seven positions on each axis, in the upper nibble.
constexpr AnalogRange way49_range{
    .rest = 0x30, .min = 0x00, .max = 0x6f, .sensitivity = 100, .key_delta = 4};
// PIA 0's port A is the stick, so the buttons and the starts are on port B, IN1. Blaster's
// joystick kit switches port A to the kit's stick on IN5.
constexpr auto way49_ports =
    join(empty_port, port(buttons(1, {0x01, 0x02, 0x04}, Active::high), starts), service_port,
         port(analog(0xff, IPT_AD_STICK_X | ipf_player(1), way49_range)),
         port(analog(0xff, IPT_AD_STICK_Y | ipf_player(1), way49_range)));
// way49_ports holds five ports, IN0 to IN4, so the one appended here is IN5.
constexpr auto blastkit_ports = join(way49_ports, player_port(1));

// The gun's position in the low six bits, its buttons above.
constexpr AnalogRange gun_range{
    .rest = 0x20, .min = 0x00, .max = 0x3f, .sensitivity = 50, .key_delta = 2};
// The gun's two axes are on separate ports: across on IN0 with the buttons, up and down on IN3.
constexpr auto tshoot_ports =
    join(port(analog(0x3f, IPT_AD_STICK_X | ipf_player(1), gun_range),
              buttons(1, {0x40, 0x80}, Active::high)),
         port(starts), service_port, port(analog(0x3f, IPT_AD_STICK_Y | ipf_player(1), gun_range)),
         empty_port, empty_port);

// --- ROMs ----------------------------------------------------------------------------------------
//
// The files' names are not known: each says which CPU's region it fills, in load order.

constexpr auto cpu1_file(int number) { return unknown_file_name(REGION_TYPE_CPU1, number); }

constexpr auto first_generation_sound =
    join(rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xb000, 0x5000));

// The four 4 KB pages at 0x10000 to 0x13000 are those of defender_banks. Nothing is loaded at
// 0xc000, which leaves that page free to be the I/O page's RAM.
constexpr auto defender_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000), rom_load(cpu1_file(1), 0xd000, 0x3000),
         rom_load(cpu1_file(2), 0x10000, 0x4000), first_generation_sound);

// The first 0x9000 bytes lie under video RAM and are read only while williams_vram_select_w has
// the ROM on.
constexpr auto williams_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(cpu1_file(1), 0x0000, 0x9000),
         rom_load(cpu1_file(2), 0xd000, 0x3000), first_generation_sound);

// 0x2c000 bytes at 0x10000 make eleven banks of 16 KB, entries 1 to 11 of blaster_banks; entry 0
// is the file loaded at 0.
constexpr auto blaster_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x3c000), rom_load(cpu1_file(1), 0x0000, 0x4000),
         rom_load(cpu1_file(2), 0x4000, 0x5000), rom_load(cpu1_file(3), 0xd000, 0x3000),
         rom_load(cpu1_file(4), 0x10000, 0x2c000), first_generation_sound,
         unnamed_image(REGION_TYPE_PROMS, 0x800));

// 0x38000 bytes from 0x10000 reach 0x48000, which is the end of the 32 KB window for bank 6.
constexpr auto williams2_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x48000), rom_load(cpu1_file(1), 0x0000, 0x8000),
         rom_load(cpu1_file(2), 0xd000, 0x3000), rom_load(cpu1_file(3), 0x10000, 0x38000),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xe000, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0xc000, REGIONFLAG_DISPOSE));

// The CVSD board's three ROMs, 32 KB each, at the starts of their slots.
constexpr auto joust2_roms =
    join(williams2_roms, rom_region(REGION_TYPE_CPU3, 0x70000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3, 1), 0x10000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3, 2), 0x30000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3, 3), 0x50000, 0x8000));

// --- Games ---------------------------------------------------------------------------------------

constexpr u32 imperfect_sound = GAMEFLAG_IMPERFECT_SOUND;

// clang-format off
constexpr GameRecord defender{"defender", "", "198?", "Defender", "Williams",
    construct_defender, defender_ports, defender_roms, ORIENT_ROT0, init_defender};
constexpr GameRecord mayday{"mayday", "", "198?", "Mayday", "Williams",
    construct_defender, defender_ports, defender_roms, ORIENT_ROT0, init_mayday};
constexpr GameRecord colony7{"colony7", "", "198?", "Colony 7", "Williams",
    construct_defender, one_panel_ports, defender_roms, ORIENT_ROT270, init_colony7};
constexpr GameRecord stargate{"stargate", "", "198?", "Stargate", "Williams",
    construct_williams, defender_ports, williams_roms, ORIENT_ROT0, init_stargate};
constexpr GameRecord robotron{"robotron", "", "198?", "Robotron", "Williams",
    construct_williams, robotron_ports, williams_roms, ORIENT_ROT0, init_robotron};
constexpr GameRecord joust{"joust", "", "198?", "Joust", "Williams",
    construct_williams, williams_ports, williams_roms, ORIENT_ROT0, init_joust};
// Uses Robotron's init, since its blitter setting and PIA wiring are the same; only the ports
// differ.
constexpr GameRecord bubbles{"bubbles", "", "198?", "Bubbles", "Williams",
    construct_williams, one_panel_ports, williams_roms, ORIENT_ROT0, init_robotron};
constexpr GameRecord splat{"splat", "", "198?", "Splat", "Williams",
    construct_williams, splat_ports, williams_roms, ORIENT_ROT0, init_splat};
constexpr GameRecord lottofun{"lottofun", "", "198?", "Lotto Fun", "Williams",
    construct_williams, one_panel_ports, williams_roms, ORIENT_ROT0, init_lottofun};
constexpr GameRecord sinistar{"sinistar", "", "198?", "Sinistar", "Williams",
    construct_sinistar, way49_ports, williams_roms, ORIENT_ROT270, init_sinistar};
constexpr GameRecord playball{"playball", "", "198?", "PlayBall", "Williams",
    construct_playball, one_panel_ports, williams_roms, ORIENT_ROT270, init_playball};
constexpr GameRecord blaster{"blaster", "", "198?", "Blaster", "Williams",
    construct_blaster, way49_ports, blaster_roms, ORIENT_ROT0, init_blaster};
constexpr GameRecord mysticm{"mysticm", "", "198?", "Mystic Marathon", "Williams",
    construct_williams2, one_panel_ports, williams2_roms, ORIENT_ROT0, init_mysticm};
constexpr GameRecord tshoot{"tshoot", "", "198?", "Turkey Shoot", "Williams",
    construct_williams2, tshoot_ports, williams2_roms, ORIENT_ROT0, init_tshoot};
constexpr GameRecord inferno{"inferno", "", "198?", "Inferno", "Williams",
    construct_williams2, williams_ports, williams2_roms, ORIENT_ROT0 | imperfect_sound,
    init_inferno};
constexpr GameRecord joust2{"joust2", "", "198?", "Joust 2", "Williams",
    construct_joust2, williams_ports, joust2_roms, ORIENT_ROT270, init_joust2};
// clang-format on

constexpr GameRecord games[] = {
    defender,
    clone_of(defender, "defendg", "Defender (defendg)"),
    clone_of(defender, "defendw", "Defender (defendw)"),
    clone_of(defender, "defcmnd", "Defender (defcmnd)"),
    clone_of(defender, "defence", "Defender (defence)"),
    clone_of(defender, "defndjeu", "Defender (defndjeu)",
             {.flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    mayday,
    clone_of(mayday, "maydaya", "Mayday (maydaya)"),
    clone_of(mayday, "maydayb", "Mayday (maydayb)"),
    colony7,
    clone_of(colony7, "colony7a", "Colony 7 (colony7a)"),
    stargate,
    robotron,
    clone_of(robotron, "robotryo", "Robotron (robotryo)"),
    joust,
    clone_of(joust, "joustr", "Joust (joustr)"),
    clone_of(joust, "joustwr", "Joust (joustwr)"),
    bubbles,
    clone_of(bubbles, "bubblesr", "Bubbles (bubblesr)"),
    clone_of(bubbles, "bubblesp", "Bubbles (bubblesp)"),
    splat,
    lottofun,
    sinistar,
    clone_of(sinistar, "sinista1", "Sinistar (sinista1)"),
    clone_of(sinistar, "sinista2", "Sinistar (sinista2)"),
    playball,
    blaster,
    clone_of(blaster, "blastkit", "Blaster (blastkit)",
             {.input_port_list = blastkit_ports, .init_fn = init_blastkit}),
    mysticm,
    tshoot,
    inferno,
    joust2,
};

}  // namespace

// The one name visible outside. The records are copied into `games` above, so a new game has to be
// added there as well as defined.
extern const GameTable williams_games{games};

}  // namespace vesk
