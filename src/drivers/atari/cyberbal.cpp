// Atari Games' Cyberball boards. The four-player cabinet has two monitors, each with a playfield,
// motion objects and a text layer of its own (map 0 the left, map 1 the right), driven by two
// 68000s that share RAM; its sound board has a 6502 with a YM2151 and a third 68000 that plays
// 16-bit samples on two DACs. One screen is shown at a time, chosen by two inputs. The
// two-player Cyberball 2072 is a one-screen board with a JSA II sound board. On both, the scrolls,
// bank and SLIP value of each band are commands in the text RAM of each screen. A window of the
// main program ROM at 0x018000 is banked by a device that is not described; it shows the ROM as
// loaded.
#include <algorithm>

#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Shared by every 68000 here, the sound board's included. sound_clock is a quarter of it:
// 7,159,090 / 4 is 1,789,772.5, cut to a whole number.
constexpr int main_clock = 7'159'090;
constexpr int sound_clock = 1'789'772;
// CPU numbers follow the order of the mdesc_add_cpu calls in cyberbal_machine: main 0, sound 1,
// extra 2, dac 3. If that order changes, these two constants must change with it, or interrupts
// and resets reach the wrong processor.
constexpr int extra_cpu = 2;
constexpr int sound_68k = 3;
constexpr int sound_window = 8;  // the 6502's 4 KB at 0x3000, one of four

// State shared by the handlers of several CPUs. The palette serves both main-board 68000s, and the
// byte latches join the 6502 to the sound 68000. The machine without a second screen uses the
// screen and SLIP fields but keeps its colours in paletteram16.
struct {
    u8 screen_count = 1;
    u8 current_screen = 0;
    // The object layers are given pointers to these words in video_start_screens, so a band
    // command changes the SLIP value simply by storing here.
    u16 current_slip[2] = {};  // the one SLIP word of each screen's objects
    // First index the screen, second the colour word: 0x1000 bytes of each screen's palette window
    // make 0x800 words.
    u16 palette[2][0x800] = {};
    // The sound board.
    u8 fast_irq = 0, io_irq = 0;
    // A latch and its flag for each direction. The writer sets the flag and the reader clears it;
    // the byte itself stays, so reading again gives the same value.
    u8 to_68k = 0, to_68k_ready = 0;
    u8 to_6502 = 0, to_6502_ready = 0;
} board;

// Start function of both machines. All fields of board are listed by hand, so a field added to the
// struct must be added here too if it is to be part of the state.
void cyberbal_start() {
    atarisvc_start();
    start_state("cyberbal", board, board.screen_count, board.current_screen, board.current_slip,
                board.palette, board.fast_irq, board.io_irq, board.to_68k, board.to_68k_ready,
                board.to_6502, board.to_6502_ready);
}

// The screens whose layers the video started; a loaded state may claim more, but the board's
// maps give no second screen's RAM to a one-screen board.
int screens_started = 1;

// Clamps the stored count instead of trusting it: a state that says 2 on a board that started one
// screen gives 1, and a count of 0 gives 1 as well. The upper bound is at least 1, which
// std::clamp needs.
int screen_count() { return std::clamp<int>(board.screen_count, 1, screens_started); }

// A screen that was not started is ignored and the present one stays. The test has no lower bound,
// so callers must not pass a negative number; those here pass 0 or 1.
void cyberbal_set_screen(int screen) {
    if (screen < screen_count()) board.current_screen = u8(screen);
}

// --- Interrupts ---------------------------------------------------------------------------------

void irq_level(int cpu, int level) {
    if (level > 0) {
        cpu_set_irq_line(cpu, level, LINE_ASSERT);
    } else {
        cpu_set_irq_line(cpu, 7, LINE_CLEAR);
    }
}

// The screen inputs are looked at with every change of the interrupts.
void cyberbal_update_interrupts() {
    // The two interrupts go to different processors, both at level 1: the main CPU hears the sound
    // board, the extra CPU the video. This matches the maps, where the extra CPU's has the video
    // acknowledge and the main CPU's has none.
    irq_level(0, atarisvc_sound_int_state() ? 1 : 0);
    irq_level(extra_cpu, atarisvc_video_int_state() ? 1 : 0);
    // The screen changes only while an input is active: if both are, bit 0 wins, and if neither
    // is, the last choice stands.
    const u16 select = u16(input_port_read(2));
    if (bit(select, 0)) {
        cyberbal_set_screen(0);
    } else if (bit(select, 1)) {
        cyberbal_set_screen(1);
    }
}

// One 68000 takes both interrupts here. The sound test comes second so that it overrides the
// video: with both pending the level is 3, and once the sound is served it falls to 1.
void cyberb2p_update_interrupts() {
    int level = 0;
    if (atarisvc_video_int_state()) level = 1;
    if (atarisvc_sound_int_state()) level = 3;
    atarisvc_main_irq_level(level);
}

// Bit 7 is an unused active-low input that rests at 1, so the flip makes it read 0 while the sound
// CPU has yet to take a command: an idle 0xffff becomes 0xff7f.
u16 cyberbal_special_port0_r(u32, u16) {
    u16 value = u16(input_port_read(0));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0080;
    return value;
}

// The same flag as on the four-player board, but at bit 13, which the port list also leaves as an
// unused input resting at 1.
u16 cyberb2p_special_port2_r(u32, u16) {
    u16 value = u16(input_port_read(2));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x2000;
    return value;
}

// All 16 bits carry the flag, so the program may test whichever it likes: 0 while a command waits,
// 0xffff when the next may be sent.
u16 cyberb2p_sound_state_r(u32, u16) { return atarisvc_cpu_to_sound_ready() ? 0 : 0xffff; }

// Lets the extra CPU run after cyberbal_machine_reset has put it in reset. The write itself is the
// signal; its data is ignored, and no write to this address stops the CPU again.
void cyberbal_p2_reset_w(u32, u16, u16) { cpu_drive_reset_line(extra_cpu, LINE_CLEAR); }

// --- Colours: 5-bit guns and an intensity bit shared by the three -------------------------------

void apply_palette(int bank, u32 offset) {
    // Bits 14-10 are red, 9-5 green and 4-0 blue; bit 15 becomes the lowest bit of all three guns,
    // making them 6 bits wide. So 0x7c00 gives red 0x3e, widened to 251, with green and blue 0.
    // Setting bit 15 as well (0xfc00) gives red 255 and lifts green and blue from 0 to 4.
    const u16 word = board.palette[bank & 1][offset & 0x7ff];
    const u32 intensity = bit(word, 15);
    // Repeats the top two of the 6 bits at the bottom, so that 0 stays 0 and 0x3f reaches the full
    // 255.
    const auto widen = [](u32 gun) { return u8(gun << 2 | gun >> 4); };
    palette_set_color(
        (offset & 0x7ff) + u32(bank & 1) * 0x800, widen(((word >> 9) & 0x3e) | intensity),
        widen(((word >> 4) & 0x3e) | intensity), widen(((word << 1) & 0x3e) | intensity));
}

// Bank is the screen whose palette the map row covers: 1 at 0xfe8000, 0 at 0xfec000. Both
// main-board CPUs use these handlers, so what one writes the other reads back.
template <int Bank>
u16 cyberbal_paletteram_r(u32 offset, u16) {
    return board.palette[Bank][offset & 0x7ff];
}

template <int Bank>
void cyberbal_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    // After a byte write the colour must be worked out from the merged word, not from data: green
    // straddles the two bytes, and the intensity bit in the high byte affects all three guns.
    combine_data(board.palette[Bank][offset & 0x7ff], data, mem_mask);
    apply_palette(Bank, offset);
}

// --- Commands in the text RAM -------------------------------------------------------------------

// A band's commands lie in the text row above it, the first band's in the last row. A word with
// bit 0 set is no command.
void cyberbal_scanline_update(int scanline) {
    const u32 row = scanline < 8 ? 31 : u32(scanline - 8) / 8;
    // Commands are carried out for the hidden screen too, so its scrolls and bank are already
    // right when the inputs switch to it.
    for (int screen = 0; screen < screen_count(); ++screen) {
        const MappedRam<u16>& text = screen == 0 ? atarian_0_base : atarian_1_base;
        if (!text.base) continue;
        const auto command = [&](u32 col, auto apply) {
            const u16 word = text[row * 64 + col];
            if (!bit(word, 0)) apply(word);
        };
        // Bits 1-3 land on bits 16-18, which the playfield's color_mask covers and its tile_mask
        // does not, so the bank chooses among colours, not tiles. A word of 0x000a holds 5 and
        // gives 0x50000.
        command(50, [&](u16 w) { ataripf_set_bank(screen, int(bits(w, 1, 3)) << 16, scanline); });
        // The 9-bit position counts stored pixels, which are drawn two wide, hence the doubling.
        // 0x0100 gives (2 + 4) * 2 = 12; 0xfe00 gives 0x1fc + 4, which wraps to 0. The mask comes
        // before the doubling so that the wrap falls at 512 stored pixels, the width of the 64
        // columns.
        command(51, [&](u16 w) {
            ataripf_set_xscroll(screen, (((w >> 7) + 4) & 0x1ff) * 2, scanline);
        });
        command(52, [&](u16 w) {
            ataripf_set_yscroll(screen, ((w >> 7) - scanline) & 0x1ff, scanline);
        });
        command(54, [&](u16 w) { board.current_slip[screen] = w; });
        // Has to follow the commands, so that the objects are brought up to date with this band's
        // SLIP word and not the last one's. It runs even when the band held no command.
        atarimo_force_update(screen, scanline);
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc cyberbal_playfield(u16 palette_base) {
    // The map is stored by rows: a cell is row * 64 + column, and 64 x 64 words fill the 0x2000
    // bytes of the playfield RAM. The colour has bits above 15, which no word of that RAM can
    // hold; they come from the bank command.
    return {.gfx_index = 0,
            .cols = 64,
            .rows = 64,
            .xmult = 1,
            .ymult = 64,
            .palette_base = palette_base,
            .max_colors = 0x600,
            .tile_mask = 0x1fff,
            .color_mask = 0x77800,
            .hflip_mask = 0x8000};
}

constexpr AtariMotionObjectDesc cyberbal_motion_objects(u16 palette_base) {
    // Objects are entries of four words joined in a list. The 8-bit link reaches 256 entries,
    // which is exactly the 0x800 bytes of object RAM. A slip_height of 1024 is more than the 9-bit
    // y can span, so one SLIP word serves the whole picture, and the update interval of 8 equals
    // the step of the scanline timer.
    return {.gfx_index = 1,
            .banks = 1,
            .linked = 1,
            .next_neighbor = 1,
            .slip_height = 1024,
            .update_interval = 8,
            .palette_base = palette_base,
            .max_colors = 0x100,
            .link = mo_word(2, 0x07f8),
            .code = mo_word(0, 0x7fff),
            .color = mo_word(3, 0x000f),
            .x = mo_word(3, 0xffc0),
            .y = mo_word(1, 0xff80),
            .height = mo_word(1, 0x000f),
            .hflip = mo_word(0, 0x8000),
            .neighbor = mo_word(3, 0x0010)};
}

// The visible 672 pixels show 42 columns of 16, so of the 64 in a row the columns 50 to 54 that
// hold the band commands lie off the right edge. Three colour bits choose among 8 sets of 16 pens,
// the 0x80 of max_colors.
constexpr AtariAlphaDesc cyberbal_alpha(u16 palette_base) {
    return {.gfx_index = 2,
            .cols = 64,
            .rows = 32,
            .palette_base = palette_base,
            .max_colors = 0x80,
            .tile_mask = 0x0fff,
            .color_mask = 0x7000,
            .hflip_mask = 0x8000};
}

// Screen 1 uses the same arrangement as screen 0, 0x800 pens higher, which is also where
// apply_palette puts its colours. Within a screen the playfield has 0x000-0x5ff, the objects
// 0x600-0x6ff and the text 0x780-0x7ff.
constexpr AtariPlayfieldDesc playfields[2] = {cyberbal_playfield(0), cyberbal_playfield(0x800)};
constexpr AtariMotionObjectDesc motion_objects[2] = {cyberbal_motion_objects(0x600),
                                                     cyberbal_motion_objects(0xe00)};
constexpr AtariAlphaDesc alphas[2] = {cyberbal_alpha(0x780), cyberbal_alpha(0xf80)};

// Starts the three layers of each screen and returns false at the first that fails. The number of
// screens is recorded only after all have started, so screen_count never offers a screen without
// layers.
bool video_start_screens(int screens) {
    screens_started = 1;
    // Each screen's objects take their SLIP from the one word of its band commands.
    atarimo_0_slipram = {&board.current_slip[0], 2};
    // The size is in bytes: one 16-bit word. The pointers stay in use after this function returns,
    // so current_slip must not move.
    atarimo_1_slipram = {&board.current_slip[1], 2};
    for (int map = 0; map < screens; ++map) {
        if (!ataripf_init(map, playfields[map]) || !atarimo_init(map, motion_objects[map]) ||
            !atarian_init(map, alphas[map])) {
            return false;
        }
    }
    board.current_slip[0] = board.current_slip[1] = 0;
    screens_started = screens;
    board.screen_count = u8(screens);
    board.current_screen = 0;
    return true;
}

bool cyberbal_video_start() {
    // The objects' horizontal scroll is set here once, after the layers exist; the band commands
    // scroll the playfield alone. It is 4 on both screens of this board and 5 on the two-player
    // board.
    if (!video_start_screens(2)) return false;
    atarimo_set_xscroll(0, 4, 0);
    atarimo_set_xscroll(1, 4, 0);
    return true;
}

bool cyberb2p_video_start() {
    if (!video_start_screens(1)) return false;
    atarimo_set_xscroll(0, 5, 0);
    return true;
}

void cyberbal_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // current_screen is checked again at drawing because a loaded state may hold any value; one
    // out of range shows screen 0 instead of indexing layers that were never started.
    const int screen = board.current_screen < screen_count() ? board.current_screen : 0;
    // The order sets the priority: objects cover the playfield and text covers both. With no
    // callback given, the objects are not tested against the playfield's pixels here.
    ataripf_render(screen, bitmap, clip);
    atarimo_render(screen, bitmap, clip, nullptr, nullptr);
    atarian_render(screen, bitmap, clip);
}

// --- The sound board: a 6502 and a 68000 that trade bytes ---------------------------------------

void update_sound_68k_interrupts() {
    // The bits of 2 are contained in 6, so both requests together still make level 6, and the
    // level drops to 2 when the fast one is cleared. Call this after every change of either flag.
    irq_level(sound_68k, (board.fast_irq ? 6 : 0) | (board.io_irq ? 2 : 0));
}

void cyberbal_sound_reset() {
    // The first of the four pages, the same one that a bank write with bits 6 and 7 clear selects.
    // Clearing the ready flags below keeps either CPU from taking a byte left from before the
    // reset.
    bank_select(sound_window, REGION_TYPE_CPU2, 0x10000);
    board.fast_irq = board.io_irq = 0;
    board.to_68k = board.to_68k_ready = 0;
    board.to_6502 = board.to_6502_ready = 0;
}

// One write sets everything at once, so the program must repeat the bits it wants to keep. The
// sound 68000 is held in reset while bit 3 is 0, and a 0 in bit 0 resets the YM2151.
void cyberbal_sound_bank_select_w(u32, u8 data) {
    // Bits 6-7 choose the page: 0xc0 gives 0x10000 + 3 * 0x1000 = 0x13000, whose 4 KB end exactly
    // at the end of the 0x14000-byte region.
    bank_select(sound_window, REGION_TYPE_CPU2, 0x10000 + bits(data, 6, 2) * 0x1000u);
    coin_counter_update(1, bit(data, 5));
    coin_counter_update(0, bit(data, 4));
    cpu_drive_reset_line(sound_68k, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
    if (!bit(data, 0)) YM2151_reset_chips();
}

// The upper bits rest at 1 and drop to 0 to report: bit 7 when bit 15 of port 0, the service
// switch, is low, bit 6 when a command from the main CPU waits, bit 5 when the main CPU has not
// yet taken the last reply. An idle 0xf0 with a command waiting reads 0xb0.
u8 cyberbal_special_port3_r(u32) {
    u8 value = u8(input_port_read(3));
    if (!bit(input_port_read(0), 15)) value ^= 0x80;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x40;
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x20;
    return value;
}

// Bit 7 is 0 while the 68000 has not read the last byte sent, bit 6 is 0 while a byte from it
// waits here. Both starting values have bit 6 set, so the flip always clears it: with both latches
// full the result is 0x3f.
u8 cyberbal_sound_6502_stat_r(u32) {
    u8 value = board.to_68k_ready ? 0x7f : 0xff;
    if (board.to_6502_ready) value ^= 0x40;
    return value;
}

// A second write before the 68000 reads replaces the first byte, so the 6502 has to watch bit 7 of
// the status. The interrupt is raised once and stays until the 68000 acknowledges it; reading the
// byte does not lower it.
void cyberbal_sound_6502_68k_w(u32, u8 data) {
    board.to_68k = data;
    board.to_68k_ready = 1;
    if (!board.io_irq) {
        board.io_irq = 1;
        update_sound_68k_interrupts();
    }
}

// Taking the byte clears the flag that both sides see: bit 6 of the 6502's status and bit 2 of the
// word that the 68000 reads.
u8 cyberbal_sound_68k_6502_r(u32) {
    board.to_6502_ready = 0;
    return board.to_6502;
}

// Data and status in one word: the byte on top, and bit 2 low while the 6502 has not taken the
// last reply. With 0x41 in the latch that is 0x41fb, or 0x41ff once the reply is taken. A read
// made just to poll bit 2 also marks the incoming byte as taken.
u16 cyberbal_sound_68k_r(u32, u16) {
    board.to_68k_ready = 0;
    return u16(board.to_68k << 8 | 0xf8 | (board.to_6502_ready ? 3 : 7));
}

void cyberbal_sound_68k_w(u32, u16 data, u16 mem_mask) {
    // The latch hangs on the upper half of the bus, so a write to the low byte alone changes
    // nothing. No interrupt tells the 6502 of the new byte; it finds it by polling.
    if (!accessing_high_byte(mem_mask)) return;
    board.to_6502 = high_byte(data);
    board.to_6502_ready = 1;
}

void cyberbal_sound_68k_irq_gen() {
    // A tick that comes before the last was answered is merged with it, not counted. The answer is
    // a write to either DAC.
    if (board.fast_irq) return;
    board.fast_irq = 1;
    update_sound_68k_interrupts();
}

// Lowers only the level 2 request from the 6502; a pending level 6 stays. The data written is
// ignored.
void cyberbal_io_68k_irq_ack_w(u32, u16, u16) {
    if (!board.io_irq) return;
    board.io_irq = 0;
    update_sound_68k_interrupts();
}

// Address bit 4 picks the DAC; each takes 12 bits of the word, bit 14 its top.
void cyberbal_sound_68k_dac_w(u32 offset, u16 data, u16) {
    // Bit 14 moves to bit 11 and bits 12-2 to bits 10-0; bits 15, 13, 1 and 0 are dropped. The
    // shift by 4 then fills the 16-bit range: 0x4004 becomes 0x801 and goes out as 0x8010.
    const u16 sample = u16((((data >> 3) & 0x800) | ((data >> 2) & 0x7ff)) << 4);
    // The offset counts words, so address bit 4 is bit 3 here: 0xff9800 is DAC 0 and 0xff9810 is
    // DAC 1.
    DAC_data_16bit_w(int((offset >> 3) & 1), sample);
    // Writing a sample is also the acknowledge of the fast interrupt. When both DACs are written
    // in one pass, the first write clears it and the second finds nothing to do.
    if (board.fast_irq) {
        board.fast_irq = 0;
        update_sound_68k_interrupts();
    }
}

// --- The machines -------------------------------------------------------------------------------

void cyberbal_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(cyberbal_update_interrupts);
    // The step of 8 lines is one band, the height of a text row; the row arithmetic in
    // cyberbal_scanline_update depends on it.
    atarisvc_scanline_timer_reset(cyberbal_scanline_update, 8);
    atarisvc_sound_io_reset(1);
    cyberbal_sound_reset();
    // The extra CPU waits in reset until the main program writes to 0xfd6000, by which time that
    // program can have prepared the RAM they share.
    cpu_drive_reset_line(extra_cpu, LINE_ASSERT);
    cyberbal_set_screen(0);
}

// There is no second 68000 to hold and no byte latches to clear; the JSA board has a reset of its
// own. The band commands are the same, so the scanline function is shared.
void cyberb2p_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(cyberb2p_update_interrupts);
    atarisvc_scanline_timer_reset(cyberbal_scanline_update, 8);
    atarijsa_reset();
    cyberbal_set_screen(0);
}

// The video RAM of each screen is read back through a bank.
void init_cyberbal() {
    atarisvc_eeprom_default = {};
    atarisvc_init_6502_speedup(1, 0x4191, 0x41a9);
    // Each bank covers the 0x3800 bytes of a screen's playfield, text and object RAM in one piece,
    // counted from the playfield's base. It therefore relies on those three map rows staying
    // adjacent. Writes do not use the bank: they go to the three layers' own handlers.
    if (ataripf_1_base.base) bank_set_base(1, ataripf_1_base.base);
    if (ataripf_0_base.base) bank_set_base(3, ataripf_0_base.base);
}

// The arguments for the JSA board agree with cyberb2p_ports: port 3 has the coins, and bit 15 of
// port 2 is the service switch. The sound CPU is number 1, as the main CPU is added first.
void init_cyberb2p() {
    atarisvc_eeprom_default = {};
    atarijsa_init(1, 3, 2, 0x8000);
    atarisvc_init_6502_speedup(1, 0x4159, 0x4171);
}

// clang-format off
constexpr MapRow<u16> cyberbal_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0xfc0000, 0xfc03ff, atarisvc_eeprom_r,           {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xfc8000, 0xfcffff, atarisvc_sound_upper_r,      {}},
    {0xfd0000, 0xfd1fff, {},                          atarisvc_eeprom_enable_w},
    {0xfd2000, 0xfd3fff, {},                          atarisvc_sound_reset_w},
    {0xfd4000, 0xfd5fff, {},                          watchdog_kick16_w},
    {0xfd6000, 0xfd7fff, {},                          cyberbal_p2_reset_w},
    {0xfd8000, 0xfd9fff, {},                          atarisvc_sound_upper_w},
    {0xfe0000, 0xfe0fff, cyberbal_special_port0_r,    {}},
    {0xfe1000, 0xfe1fff, in_port_1_word_r,            {}},
    {0xfe8000, 0xfe8fff, cyberbal_paletteram_r<1>,    cyberbal_paletteram_w<1>},
    {0xfec000, 0xfecfff, cyberbal_paletteram_r<0>,    cyberbal_paletteram_w<0>},
    {0xff0000, 0xff37ff, HANDLER_BANK1,               {}},
    {0xff0000, 0xff1fff, {},                          {ataripf_1_simple_w, &ataripf_1_base}},
    {0xff2000, 0xff2fff, {},                          {atarian_1_vram_w, &atarian_1_base}},
    {0xff3000, 0xff37ff, {},                          {atarimo_1_spriteram_w, &atarimo_1_spriteram}},
    {0xff3800, 0xff3fff, HANDLER_BANK2,               HANDLER_BANK2},
    {0xff4000, 0xff77ff, HANDLER_BANK3,               {}},
    {0xff4000, 0xff5fff, {},                          {ataripf_0_simple_w, &ataripf_0_base}},
    {0xff6000, 0xff6fff, {},                          {atarian_0_vram_w, &atarian_0_base}},
    {0xff7000, 0xff77ff, {},                          {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xff7800, 0xff9fff, HANDLER_BANK4,               HANDLER_BANK4},
    {0xffa000, 0xffbfff, HANDLER_BANK5,               HANDLER_NOP},
    {0xffc000, 0xffffff, HANDLER_BANK6,               HANDLER_BANK6},
};

// The same video RAM and palette as in the main map, at the same addresses, but without base
// pointers because that map already sets them. The work RAM is split: this CPU writes
// 0xffa000-0xffbfff and the main CPU 0xffc000-0xffffff, and each can read the other's part.
constexpr MapRow<u16> cyberbal_extra_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0xfc0000, 0xfdffff, {},                          atarisvc_video_int_ack_w},
    {0xfe0000, 0xfe0fff, cyberbal_special_port0_r,    {}},
    {0xfe1000, 0xfe1fff, in_port_1_word_r,            {}},
    {0xfe8000, 0xfe8fff, cyberbal_paletteram_r<1>,    cyberbal_paletteram_w<1>},
    {0xfec000, 0xfecfff, cyberbal_paletteram_r<0>,    cyberbal_paletteram_w<0>},
    {0xff0000, 0xff37ff, HANDLER_BANK1,               {}},
    {0xff0000, 0xff1fff, {},                          ataripf_1_simple_w},
    {0xff2000, 0xff2fff, {},                          atarian_1_vram_w},
    {0xff3000, 0xff37ff, {},                          atarimo_1_spriteram_w},
    {0xff3800, 0xff3fff, HANDLER_BANK2,               HANDLER_BANK2},
    {0xff4000, 0xff77ff, HANDLER_BANK3,               {}},
    {0xff4000, 0xff5fff, {},                          ataripf_0_simple_w},
    {0xff6000, 0xff6fff, {},                          atarian_0_vram_w},
    {0xff7000, 0xff77ff, {},                          atarimo_0_spriteram_w},
    {0xff7800, 0xff9fff, HANDLER_BANK4,               HANDLER_BANK4},
    {0xffa000, 0xffbfff, HANDLER_BANK5,               HANDLER_BANK5},
    {0xffc000, 0xffffff, HANDLER_BANK6,               HANDLER_NOP},
};

// Registers come in pairs of addresses that act alike. The bytes for the sound 68000 go out at
// 0x2800 and come back at 0x2c04, with their status at 0x2c06; commands from the main CPU arrive
// at 0x2c00. Above the paged window, ROM from 0x4000 is fixed.
constexpr MapRow<u8> cyberbal_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,                HANDLER_RAM},
    {0x2000, 0x2000, {},                         YM2151_select_0_w},
    {0x2001, 0x2001, YM2151_status_0_r,          YM2151_data_0_w},
    {0x2800, 0x2801, {},                         cyberbal_sound_6502_68k_w},
    {0x2802, 0x2803, atarisvc_6502_irq_ack_r,    atarisvc_6502_irq_ack_w},
    {0x2804, 0x2805, {},                         atarisvc_6502_sound_w},
    {0x2806, 0x2807, {},                         cyberbal_sound_bank_select_w},
    {0x2c00, 0x2c01, atarisvc_6502_sound_r,      {}},
    {0x2c02, 0x2c03, cyberbal_special_port3_r,   {}},
    {0x2c04, 0x2c05, cyberbal_sound_68k_6502_r,  {}},
    {0x2c06, 0x2c07, cyberbal_sound_6502_stat_r, {}},
    {0x3000, 0x3fff, HANDLER_BANK8,              HANDLER_ROM},
    {0x4000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// Each register repeats through a block of 0x800 bytes. The acknowledge at 0xff9000 is for the
// 6502's interrupt; the timed one is answered through the DACs at 0xff9800.
constexpr MapRow<u16> cyberbal_sound_68k_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_ROM},
    {0xff8000, 0xff87ff, cyberbal_sound_68k_r, {}},
    {0xff8800, 0xff8fff, {},                   cyberbal_sound_68k_w},
    {0xff9000, 0xff97ff, {},                   cyberbal_io_68k_irq_ack_w},
    {0xff9800, 0xff9fff, {},                   cyberbal_sound_68k_dac_w},
    {0xfff000, 0xffffff, HANDLER_RAM,          HANDLER_RAM},
};

// Take care when comparing with the other board: 0xfd6000 acknowledges the video interrupt here,
// where there it releases the second CPU. Video RAM is read directly, with no bank, and the
// palette goes through the common handler instead of board.palette.
constexpr MapRow<u16> cyberb2p_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,              HANDLER_ROM},
    {0xfc0000, 0xfc0003, in_port_0_word_r,         {}},
    {0xfc2000, 0xfc2003, in_port_1_word_r,         {}},
    {0xfc4000, 0xfc4003, cyberb2p_special_port2_r, {}},
    {0xfc6000, 0xfc6003, atarisvc_sound_upper_r,   {}},
    {0xfc8000, 0xfc8fff, atarisvc_eeprom_r,        {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xfca000, 0xfcafff, HANDLER_RAM,              {atarisvc_666_paletteram_w, &paletteram16}},
    {0xfd0000, 0xfd0003, {},                       atarisvc_eeprom_enable_w},
    {0xfd2000, 0xfd2003, {},                       atarisvc_sound_reset_w},
    {0xfd4000, 0xfd4003, {},                       watchdog_kick16_w},
    {0xfd6000, 0xfd6003, {},                       atarisvc_video_int_ack_w},
    {0xfd8000, 0xfd8003, {},                       atarisvc_sound_upper_w},
    {0xfe0000, 0xfe0003, cyberb2p_sound_state_r,   {}},
    {0xff0000, 0xff1fff, HANDLER_RAM,              {ataripf_0_simple_w, &ataripf_0_base}},
    {0xff2000, 0xff2fff, HANDLER_RAM,              {atarian_0_vram_w, &atarian_0_base}},
    {0xff3000, 0xff37ff, HANDLER_RAM,              {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xff3800, 0xffffff, HANDLER_RAM,              HANDLER_RAM},
};
// clang-format on

// 16 x 8: each pixel of the ROM is drawn twice across.
constexpr u32 half = REGION_FRACTION(1, 2);
// A line has 8 stored pixels, taken a byte at a time from the two halves of the region in turn,
// the second half first. A tile has 16 bytes in each half, so the 0x40000 bytes of GFX2 make
// 0x2000 tiles, as many as tile_mask can name.
constexpr GraphicsLayout cyberbal_tile_layout{
    .width = 16,
    .height = 8,
    .total = half,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {half + 0, half + 0, half + 4, half + 4, 0, 0, 4, 4, half + 8, half + 8, half + 12,
                 half + 12, 8, 8, 12, 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Objects have 16 separate pixels to a line, not doubled: two from each quarter of the region, the
// last quarter first, and then the same again from the next byte. In the 0x140000-byte region a
// quarter is 0x50000, the step between the four groups of graphics ROMs.
constexpr u32 quarter = REGION_FRACTION(1, 4);
constexpr u32 two_quarters = REGION_FRACTION(2, 4);
constexpr u32 three_quarters = REGION_FRACTION(3, 4);
constexpr GraphicsLayout cyberbal_object_layout{
    .width = 16,
    .height = 8,
    .total = quarter,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {three_quarters + 0, three_quarters + 4, two_quarters + 0, two_quarters + 4,
                 quarter + 0, quarter + 4, 0, 4, three_quarters + 8, three_quarters + 12,
                 two_quarters + 8, two_quarters + 12, quarter + 8, quarter + 12, 8, 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Here the 8 stored pixels of a line follow one another in 4 bytes, so a tile takes 32 bytes in
// one place. A region of 0x40000 bytes still makes 0x2000 tiles, and the playfield description
// serves both boards.
constexpr GraphicsLayout cyberb2p_tile_layout{
    .width = 16,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {0, 0, 4, 4, 8, 8, 12, 12, 16, 16, 20, 20, 24, 24, 28, 28},
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

// The order matters: playfield, objects and text are entries 0, 1 and 2, as the gfx_index of the
// layer descriptions expects. The colour bases 1536 and 1920 are the 0x600 and 0x780 of the first
// screen.
constexpr GraphicsDecodeEntry cyberbal_graphics[] = {
    {REGION_TYPE_GFX2, 0, &cyberbal_tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &cyberbal_object_layout, 1536, 16},
    {REGION_TYPE_GFX3, 0, &cyberbal_tile_layout, 1920, 8},
};

constexpr GraphicsDecodeEntry cyberb2p_graphics[] = {
    {REGION_TYPE_GFX2, 0, &cyberb2p_tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &cyberbal_object_layout, 1536, 16},
    {REGION_TYPE_GFX3, 0, &cyberb2p_tile_layout, 1920, 8},
};

constexpr YM2151Interface cyberbal_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(30, 30)}};
constexpr DACInterface cyberbal_dac{.num = 2, .mixing_level = {50, 50}};

// Common to both machines. The picture is 42 by 30 text cells of 16 x 8, and the colours need 6
// bits a gun because the intensity bit extends the five.
void screen_and_timing(MachineDescription& md) {
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_PIXEL_SHAPE_1_2;
    mdesc_set_screen(md, 672, 240, {0, 671, 0, 239});
}

// Keep the order of the CPUs: the numbers 0 to 3 used for interrupts and resets come from it. The
// vertical blank goes to the extra CPU, which has the acknowledge in its map.
void cyberbal_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)->memory(cyberbal_map);
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)
        ->memory(cyberbal_sound_map)
        .timed_irq(atarisvc_6502_irq_raise, 4'004'978);
    mdesc_add_cpu(md, "extra", CPU_M68000, main_clock)
        ->memory(cyberbal_extra_map)
        .vblank_irq(atarisvc_video_int_raise);
    mdesc_add_cpu(md, "dac", CPU_M68000, main_clock)
        ->memory(cyberbal_sound_68k_map)
        .timed_irq(cyberbal_sound_68k_irq_gen, 10'000);
    screen_and_timing(md);
    md.machine_start_fn = cyberbal_start;
    // The CPUs wait for each other through latches and shared RAM, so they are run in turns
    // several times a frame.
    md.slices_per_frame = 10;
    md.machine_reset_fn = cyberbal_machine_reset;
    md.gfx_decode_list = cyberbal_graphics;
    // Two screens of 2048 colours, the second starting at 2048.
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, cyberbal_video_start, cyberbal_video_update);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", cyberbal_ym2151);
    mdesc_add_sound(md, "dac", cyberbal_dac);
}

// The main CPU takes the vertical blank itself here. Start and drawing functions are those of the
// larger board; with one screen started, drawing always picks screen 0, and 2048 colours are
// enough.
void cyberb2p_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(cyberb2p_map)
        .vblank_irq(atarisvc_video_int_raise);
    screen_and_timing(md);
    md.machine_start_fn = cyberbal_start;
    md.machine_reset_fn = cyberb2p_machine_reset;
    md.gfx_decode_list = cyberb2p_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, cyberb2p_video_start, cyberbal_video_update);
    jsa_ii_config(md);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto cyberbal_player(int player, int shift) {
    // Uses seven bits from shift upwards, so shifts of 0 and 8 put two players in one 16-bit port.
    // The eighth bit, 0x80 << shift, is left for the caller to define. Right is below left in the
    // bit order.
    return join(joystick_8way(player, {.up = u16(0x01 << shift),
                                       .down = u16(0x02 << shift),
                                       .left = u16(0x08 << shift),
                                       .right = u16(0x04 << shift)}),
                active_low(u16(0x10 << shift), IPT_UNUSED), buttons(player, {u16(0x20 << shift)}),
                active_low(u16(0x40 << shift), IPT_UNUSED));
}

// clang-format off
constexpr auto cyberbal_ports = join(
    port(cyberbal_player(4, 0), active_low(0x0080, IPT_UNUSED), cyberbal_player(3, 8),
         service_mode(0x8000)),
    port(cyberbal_player(2, 0), active_low(0x0080, IPT_UNUSED), cyberbal_player(1, 8),
         active_low(0x8000, IPT_VBLANK)),
    port(with_key(active_high(0x0001, IPT_BUTTON2, "Select Left Screen"), KEY_9),
         with_key(active_high(0x0002, IPT_BUTTON3, "Select Right Screen"), KEY_0),
         active_high(0xfffc, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1), active_high(0x04, IPT_COIN4),
         active_high(0x08, IPT_COIN3), active_low(0xf0, IPT_UNUSED)));

constexpr auto cyberb2p_player(int player) {
    // The player fills bits 0-6, and the mask 0xff80 covers the nine that remain.
    return port(cyberbal_player(player, 0), active_low(0xff80, IPT_UNUSED));
}

// The vertical blank is active high in this list but active low in the four-player one. Bit 13 has
// an entry of its own because cyberb2p_special_port2_r puts the sound flag there.
constexpr auto cyberb2p_ports = join(
    cyberb2p_player(1),
    cyberb2p_player(2),
    port(active_low(0x1fff, IPT_UNUSED), active_low(0x2000, IPT_UNUSED),
         active_high(0x4000, IPT_VBLANK), service_mode(0x8000)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto cyberbal_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"4123.1m", "4124.1k"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("2131-snd.2f", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_CPU3, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"2127.3c", "2128.1b"}),
    rom_interleaved(0x20000, 0x10000, {"2129.1c", "2130.3b"}),
    rom_region(REGION_TYPE_CPU4, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"1132-snd.5c", "1133-snd.7c"}),
    rom_interleaved(0x20000, 0x10000, {"1134-snd.5a", "1135-snd.7a"}),
    rom_region(REGION_TYPE_GFX1, 0x140000, REGIONFLAG_DISPOSE),
    unnamed_series<4>(REGION_TYPE_GFX1, 0x00000, 0x10000, 1),
    unnamed_series<4>(REGION_TYPE_GFX1, 0x50000, 0x10000, 5),
    unnamed_series<4>(REGION_TYPE_GFX1, 0xa0000, 0x10000, 9),
    unnamed_series<4>(REGION_TYPE_GFX1, 0xf0000, 0x10000, 13),
    rom_region_series(REGION_TYPE_GFX2, 0x40000, {"1146.9l", "1147.8l", "1148.11l", "1149.10l"},
                      REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX3, 0x20000, {"1166.14n", "1167.16n"}, REGIONFLAG_DISPOSE));

// Where its graphics files lie within their regions is not known here: one image each.
constexpr auto cyberb2p_roms = join(
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000),
                 rom_interleaved(0x00000, 0x10000, {"", ""}),
                 rom_interleaved(0x20000, 0x10000, {"", ""}),
                 rom_interleaved(0x40000, 0x10000, {"", ""}),
                 rom_interleaved(0x60000, 0x10000, {"", ""}))),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("1042.bin", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    unnamed_image(REGION_TYPE_GFX1, 0x140000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"1049", "1050", "1051", "1052"}));
// clang-format on

constexpr auto cyberbal_set_roms = unnamed(cyberbal_roms);

// Defined apart from the table because the other entries are made from it by clone_of.
constexpr GameRecord cyberbal{"cyberbal",
                              "",
                              "1988",
                              "Cyberball (Version 4)",
                              "Atari Games",
                              cyberbal_machine,
                              cyberbal_ports,
                              cyberbal_roms,
                              ORIENT_ROT0 | GAMEFLAG_PROTECTION,
                              init_cyberbal};

// A clone names just the fields in which it differs. The first two change ROMs and titles and keep
// the four-CPU machine; the two-player game must replace machine, inputs and init function
// together, since its init sets up the JSA board and the parent's sets banks that its map does not
// use.
constexpr GameRecord games[] = {
    cyberbal,
    clone_of(cyberbal, "cyberba2", "Cyberball (Version 2)", {.rom_list = cyberbal_set_roms}),
    clone_of(cyberbal, "cyberbt", "Tournament Cyberball 2072",
             {.year = "1989", .rom_list = cyberbal_set_roms}),
    clone_of(cyberbal, "cyberb2p", "Cyberball 2072 (2 player)",
             {.year = "1989",
              .construct_fn = cyberb2p_machine,
              .input_port_list = cyberb2p_ports,
              .rom_list = cyberb2p_roms,
              .flags = ORIENT_ROT0,
              .init_fn = init_cyberb2p}),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable cyberbal_games{games};

}  // namespace vesk
