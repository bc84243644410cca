// Atari System 2: a T-11 with two banked windows onto its program ROM, and a 6502 with a YM2151,
// two POKEYs that also read the switches, on some games a TMS5220, the board's EEPROM and the coin
// counters. A 128 x 64 playfield of 8 x 8 tiles with two bits of priority, linked motion objects of
// 16 x 16 tiles and a 64 x 64 text layer share one 32 KB video RAM, which the T-11 sees through an
// 8 KB window. The colours have 4 bits a gun and 4 of intensity.
//
// A security device on the board answers at 0x8000-0x81ff and picks the page of video RAM that the
// window shows; it is not described. Without it the window shows the first page and the device's
// range reads the ROM beneath it.
#include <algorithm>
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "cpu/t11/t11.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Indices and clocks here are shared. The 6502 and the two POKEYs both take sound_clock, while
// sound_cpu must match the order in which the machine function adds its CPUs, main as 0 and sound
// as 1.
constexpr int main_clock = 10'000'000;
constexpr int sound_clock = 1'789'772;
constexpr int sound_cpu = 1;
constexpr u32 video_words = 0x4000;

// Everything up to playfield_bank_bits is registered for save states in atarisy2_start; the last
// two fields are left out because the init function sets them for each game.
struct {
    // One bit for each source: 0 for a command taken by the 6502, 1 for a reply from it, 2 for the
    // scanline interrupt, 3 for vblank. The number of the bit is also the interrupt line it
    // governs.
    u8 interrupt_enable = 0;
    u8 command_read_state = 0;
    u8 response_state = 0;
    u16 bankselect[2]{};
    u8 adc_channel = 0;
    u8 speech_latch = 0;
    // Starts high, so that the very first access with address bit 0 clear already counts as a
    // falling edge.
    u8 last_strobe = 1;
    u16 yscroll_latch = 0;
    // Kept at the place where the playfield code wants them: bits 16-19 come from the x scroll
    // register, bits 20-23 from the y scroll register. Each register write must preserve the
    // other's four bits.
    u32 playfield_bank_bits = 0;

    // Set by the init function for the run.
    int pedal_count = 0;  // channels read inverted; -1 marks 720's dial
    bool has_tms5220 = false;
} board;

// The layers and the save state hold pointers into ram, so it must not be resized once
// atarisy2_video_start has run. The page is a word offset added to the window's own offset.
struct {
    std::vector<u16> ram;  // 0x000 text, 0xc00 motion objects, 0x1000 plain, 0x2000 playfield
    u32 page = 0;          // the device that would move it is not described
} video;

// Both are bound through their rows in the memory maps, so code that may run earlier tests base
// first.
MappedRam<u16> palette_ram;
MappedRam<u8> eeprom;

// Sets all four lines afresh from their states, so a handler changes its state first and then asks
// for an update. It is handed to atarisvc_interrupt_reset at machine reset.
void atarisy2_update_interrupts() {
    cpu_set_irq_line(0, 3, line_state(atarisvc_video_int_state()));
    cpu_set_irq_line(0, 2, line_state(atarisvc_scanline_int_state()));
    cpu_set_irq_line(0, 1, line_state(board.response_state));
    cpu_set_irq_line(0, 0, line_state(board.command_read_state));
}

void atarisy2_vblank_int() {
    // The enable is tested when the interrupt is raised, not when the lines are set. Clearing bit
    // 3 later does not withdraw a vblank already raised; the T-11 acknowledges that at 0x15e0.
    if (bit(board.interrupt_enable, 3)) atarisvc_video_int_raise();
}

// The new enable takes hold at the next scheduling point.
void interrupt_enable_landed(int data) { board.interrupt_enable = u8(data); }

void atarisy2_int_enable_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 0 && accessing_low_byte(mem_mask)) {
        // The byte travels as the timer's argument, so the old enable stays in force until the
        // timer fires.
        timer_fire_once(0, low_byte(data), interrupt_enable_landed);
    }
}

// Every 64 lines, if enabled; the y scroll that waits for the next frame takes hold at its top.
void atarisy2_scanline_update(int scanline) {
    const int height = Machine->mdesc->screen_height;
    if (scanline >= height) return;
    // Harmless when the latch was already applied in mid-frame: it then sets the same value again.
    if (scanline == 0) ataripf_set_yscroll(0, board.yscroll_latch, 0);
    if (scanline % 64 == 0 && bit(board.interrupt_enable, 2)) atarisvc_scanline_int_raise();
}

// --- The sound board ----------------------------------------------------------------------------

u16 atarisy2_sound_r(u32 offset, u16 mem_mask) {
    board.response_state = 0;
    atarisvc_update_interrupts();
    return atarisvc_sound_r(offset, mem_mask);
}

void atarisy2_int0_ack_w(u32, u16, u16) {
    board.command_read_state = 0;
    atarisvc_update_interrupts();
}

// Bit 0 holds the 6502 in reset.
void atarisy2_sound_reset_w(u32, u16 data, u16 mem_mask) {
    // A write to the high byte alone must not touch the reset line, since its low half carries no
    // valid data.
    if (!accessing_low_byte(mem_mask)) return;
    cpu_drive_reset_line(sound_cpu, bit(data, 0) ? LINE_ASSERT : LINE_CLEAR);
}

void atarisy2_sound_6502_w(u32 offset, u8 data) {
    // The state copies the enable bit rather than being set to 1, so a reply sent while bit 1 is
    // clear also drops a request that was still standing.
    board.response_state = bit(board.interrupt_enable, 1);
    atarisvc_update_interrupts();
    atarisvc_6502_sound_w(offset, data);
}

u8 atarisy2_sound_6502_r(u32 offset) {
    board.command_read_state = bit(board.interrupt_enable, 0);
    atarisvc_update_interrupts();
    return atarisvc_6502_sound_r(offset);
}

u16 atarisy2_switch_r(u32, u16) {
    // Port 1 fills the low byte and port 2, with the service switch in its top bit, the high byte.
    u16 value = u16((input_port_read(1) & 0xff) | (input_port_read(2) & 0xff) << 8);
    // Each game's port 1 leaves bits 4 and 5 unused and resting at 1, so the flips make them read
    // 0 while a byte waits: bit 5 for a command to the 6502, bit 4 for its reply.
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x20;
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x10;
    return value;
}

u8 atarisy2_switch_6502_r(u32) {
    u8 value = u8(input_port_read(0));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x01;
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x02;
    // A board without the speech chip flips the bit just as a ready chip does, so a program that
    // waits on it is not held up.
    if (!board.has_tms5220 || tms5220_ready_r()) value ^= 0x04;
    // The service switch sits on the T-11's port 2; this passes it on to the 6502 as bit 4.
    if (!bit(input_port_read(2), 7)) value ^= 0x10;
    return value;
}

void atarisy2_tms5220_w(u32, u8 data) { board.speech_latch = data; }

// The latch goes to the chip as address bit 0 falls.
void atarisy2_tms5220_strobe_w(u32 offset, u8) {
    // The address carries the strobe and the data is ignored: 0x1872 is low, 0x1873 is high.
    // Writing 0x1873 and then 0x1872 sends one byte; a second write to 0x1872 sends nothing until
    // 0x1873 has been written again.
    const u8 strobe = offset & 1;
    if (strobe == 0 && board.last_strobe == 1 && board.has_tms5220) {
        tms5220_data_w(0, board.speech_latch);
    }
    // Recorded after the test, which needs the previous level to see an edge.
    board.last_strobe = strobe;
}

void atarisy2_tms5220_freq_w(u32, u8 data) {
    // Only bit 5 counts, making the divisor 4 or 3. Clear gives 5,000,000 / 4 / 2 = 625,000, the
    // chip's starting clock; set gives 5,000,000 / 3 / 2 = 833,333.
    if (board.has_tms5220) tms5220_set_frequency(5'000'000 / (16 - (bits(data, 5, 1) | 12)) / 2);
}

void atarisy2_mixer_w(u32, u8 data) {
    // Each field is scaled to 0-100, multiplying first because the integer division would
    // otherwise lose nearly everything. A byte of 0x8d holds 5, 1 and 4, which give 71 for the
    // YM2151, 33 for the POKEYs and 57 for the speech.
    atarisvc_set_ym2151_vol(bits(data, 0, 3) * 100 / 7);
    atarisvc_set_pokey_vol(bits(data, 3, 2) * 100 / 3);
    atarisvc_set_tms5220_vol(bits(data, 5, 3) * 100 / 7);
}

void atarisy2_coincount_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// --- Analog inputs ------------------------------------------------------------------------------

void atarisy2_adc_strobe_w(u32 offset, u16, u16) { board.adc_channel = offset & 3; }

// The pedals read inverted.
u16 atarisy2_adc_r(u32, u16) {
    // The four channels are input ports 3 to 6, so each game's port list must keep its sticks or
    // pedals there.
    const int port = board.adc_channel + 3;
    // The comparison is signed, so a count of 0 or 720's -1 inverts no channel. A pedal at rest,
    // 0x00, reads 0xffff and one fully down, 0x3f, reads 0xffc0.
    if (board.adc_channel < board.pedal_count) return u16(~input_port_read(port));
    return u16(0xff00 | (input_port_read(port) & 0xff));
}

// 720's dial is 16 bits wide, read a byte at a time.
u8 atarisy2_leta_r(u32 offset) {
    const u32 k = offset & 3;
    // 720 has its one dial on port 7: the first address gives the high byte, the second the low
    // byte, the other two 0xff. In the other games each address reads a port of its own, 7 to 10.
    if (board.pedal_count == -1) {
        if (k == 0) return high_byte(u16(input_port_read(7)));
        if (k == 1) return low_byte(u16(input_port_read(7)));
        return 0xff;
    }
    return u8(input_port_read(int(7 + k)));
}

// --- The program banks --------------------------------------------------------------------------

// Bits 10-15 of a bank word: bits 4-5 pick a 128 KB half of the ROM, bits 0-1 a 32 KB quarter
// counted from the top, bits 2-3 an 8 KB page within it.
constexpr u32 bank_offset(u32 k) {
    // A k of 0 gives 0x28000 and a k of 3 gives 0x10000, as the quarters count downwards. The
    // highest result, for 0x3c, is 0x70000 + 0x18000 + 0x6000 = 0x8e000, whose 8 KB end exactly at
    // the region's 0x90000.
    return 0x10000 + 0x20000 * (k >> 4) + 0x8000 * (3 - (k & 3)) + 0x2000 * ((k >> 2) & 3);
}

void atarisy2_bankselect_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 window = offset & 1;
    // The whole word is kept because a byte write changes only half of it, and the bank is then
    // taken from the merged word, not from data. A word of 0x0400, for example, has k = 1 and
    // selects 0x20000.
    combine_data(board.bankselect[window], data, mem_mask);
    const u32 place = bank_offset(bits(board.bankselect[window], 10, 6));
    // Window 0 is bank 1 at 0x4000 and window 1 is bank 2 at 0x6000.
    bank_select(int(1 + window), REGION_TYPE_CPU1, place);
    // The T-11 fetches its instructions through pages of its own.
    cpunum_set_reg(0, int(T11_REG_B2 + window), place);
}

// --- Video --------------------------------------------------------------------------------------

u16 atarisy2_videoram_r(u32 offset, u16) {
    // Reads give 0 until atarisy2_video_start has allocated the RAM. The modulo wraps the sum, so
    // an offset past the last word comes round to the first.
    return video.ram.empty() ? 0 : video.ram[(offset + video.page) % video_words];
}

void atarisy2_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    if (video.ram.empty()) return;
    const u32 index = (offset + video.page) % video_words;
    // The shared RAM is updated before any layer hears of the write, and each layer then gets an
    // index counted from its own start. Words 0x1000-0x1fff belong to no layer and are only
    // stored.
    combine_data(video.ram[index], data, mem_mask);
    if (index < 0xc00) {
        atarian_0_vram_w(index, data, mem_mask);
    } else if (index < 0x1000) {
        atarimo_0_spriteram_w(index - 0xc00, data, mem_mask);
        // This is word 3 of the first motion object, which holds the link to the next one. A
        // change can redirect the whole list, so an update is forced from the next line.
        if (index == 0xc03) atarimo_force_update(0, cpu_current_scanline() + 1);
    } else if (index >= 0x2000) {
        ataripf_0_simple_w(index - 0x2000, data, mem_mask);
    }
}

// The bank bits of both scroll registers give the playfield's tile codes their bits 10 to 13.
void atarisy2_xscroll_w(u32, u16 data, u16 mem_mask) {
    // The register is rebuilt from its two parts, scroll in bits 6-15 and bank in bits 0-3, so
    // that a byte write keeps the other byte's value. Writing 0x1234 gives a scroll of 0x48 and
    // bank bits of 0x40000.
    u16 word = u16(ataripf_get_xscroll(0) << 6 | bits(board.playfield_bank_bits, 16, 4));
    combine_data(word, data, mem_mask);
    board.playfield_bank_bits = (board.playfield_bank_bits & 0xf00000) | u32(word & 0xf) << 16;
    // Both changes start with the line after the current one, so a program can split the screen by
    // writing during the frame.
    const int scanline = cpu_current_scanline() + 1;
    ataripf_set_xscroll(0, word >> 6, scanline);
    ataripf_set_bank(0, int(board.playfield_bank_bits), scanline);
}

// With bit 4 set the new y scroll waits for the top of the next frame.
void atarisy2_yscroll_w(u32, u16 data, u16 mem_mask) {
    // Rebuilt from the latch, not from the playfield's live scroll, so a byte write builds on a
    // value that is still waiting for the next frame.
    u16 word = u16(board.yscroll_latch << 6 | bits(board.playfield_bank_bits, 20, 4));
    combine_data(word, data, mem_mask);
    // Together these are bits 6-14, a 9-bit scroll of 0-511 that matches the playfield's 64 rows
    // of 8 lines. A word of 0x4053 gives 0x101, waits because bit 4 is set, and has bank bits of
    // 0x300000.
    board.yscroll_latch = u16(bits(word, 14, 1) << 8 | bits(word, 6, 8));
    const int scanline = cpu_current_scanline() + 1;
    if (!bit(word, 4)) ataripf_set_yscroll(0, board.yscroll_latch, scanline);
    board.playfield_bank_bits = (board.playfield_bank_bits & 0xf0000) | u32(word & 0xf) << 20;
    // The bank is applied from the next line even when the scroll itself waits for the next frame.
    ataripf_set_bank(0, int(board.playfield_bank_bits), scanline);
}

// Scaled so that 256 is full strength. The steps are far from even: 0 is black whatever the guns
// say, and 1 is already almost half of full.
constexpr u16 intensities[16] = {0,   124, 132, 141, 152, 161, 169, 178,
                                 193, 202, 210, 219, 230, 239, 247, 256};
// The output of a gun for its 4-bit value. The ends repeat, so 12 and 13 look alike, as do 14 and
// 15.
constexpr u8 gun_levels[16] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 15, 15};

void atarisy2_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    if (!palette_ram.base) return;
    u16& word = palette_ram[offset];
    combine_data(word, data, mem_mask);
    const u32 intensity = intensities[word & 15];
    // Red is in bits 12-15, green in 8-11, blue in 4-7 and the intensity in 0-3. A word of 0xf10f
    // gives red 15 * 256 >> 4 = 240, green 3 * 256 >> 4 = 48 and blue 0; 240 is the most a gun can
    // reach, so the cast to a byte loses nothing.
    const auto gun = [&](int low) { return u8((gun_levels[bits(word, low, 4)] * intensity) >> 4); };
    palette_set_color(offset % palette_ram.count(), gun(12), gun(8), gun(4));
}

// A cell's word lies at column + 128 * row. Its own bits hold an 11-bit code, three of colour and
// two of priority; the upper part of tile_mask lets the bank bits through to the lookup table that
// atarisy2_video_start rewrites.
constexpr AtariPlayfieldDesc atarisy2_playfield{.gfx_index = 0,
                                                .cols = 128,
                                                .rows = 64,
                                                .xmult = 1,
                                                .ymult = 128,
                                                .palette_base = 0x80,
                                                .max_colors = 0x80,
                                                .tile_mask = 0xff07ff,
                                                .color_mask = 0x3800,
                                                .priority_mask = 0xc000};

// An object is four words. Word 3 links to the next by an 8-bit number, enough for the 256 objects
// in 0x400 words. The code has 14 bits, three of them in word 0, and the two priority bits are
// weighed against the playfield's in atarisy2_overrender_cb.
constexpr AtariMotionObjectDesc atarisy2_motion_objects{.gfx_index = 1,
                                                        .banks = 1,
                                                        .linked = 1,
                                                        .update_interval = 8,
                                                        .palette_base = 0,
                                                        .max_colors = 0x40,
                                                        .transparent_pen = 15,
                                                        .link = mo_word(3, 0x07f8),
                                                        .code = mo_word(1, 0x07ff),
                                                        .code_high = mo_word(0, 0x0007),
                                                        .color = mo_word(3, 0x3000),
                                                        .x = mo_word(2, 0xffc0),
                                                        .y = mo_word(0, 0x7fc0),
                                                        .height = mo_word(1, 0x3800),
                                                        .hflip = mo_word(1, 0x4000),
                                                        .priority = mo_word(3, 0xc000),
                                                        .neighbor = mo_word(1, 0x8000)};

// Eight colour sets of four pens, starting at colour 64, just above the motion objects' 64.
constexpr AtariAlphaDesc atarisy2_alpha{.gfx_index = 2,
                                        .cols = 64,
                                        .rows = 64,
                                        .palette_base = 0x40,
                                        .max_colors = 0x40,
                                        .tile_mask = 0x03ff,
                                        .color_mask = 0xe000};

// Allocates the RAM and points the three layers at their parts of it before they are initialised.
// It returns false if any layer fails.
bool atarisy2_video_start() {
    video.ram.assign(video_words, 0);
    state_save_add_u16("atarisy2_video", 0, "ram", video.ram.data(), video_words);
    u16* const ram = video.ram.data();
    // Sizes are in bytes, hence the doubling. The text takes 0xc00 words, 48 rows of 64, which at
    // 8 lines a row fill the 384 visible lines; the motion objects follow directly.
    atarian_0_base = {ram, 0xc00 * 2};
    atarimo_0_spriteram = {ram + 0xc00, 0x400 * 2};
    ataripf_0_base = {ram + 0x2000, 0x2000 * 2};
    if (!ataripf_init(0, atarisy2_playfield) || !atarimo_init(0, atarisy2_motion_objects) ||
        !atarian_init(0, atarisy2_alpha)) {
        return false;
    }
    // Tile bit 10 chooses whether the x or the y scroll's bank bits extend the code.
    const std::span<u32> lookup = ataripf_get_lookup(0);
    // The index holds the tile word's bits 8-15 with the two sets of bank bits above them, x in
    // bits 8-11 and y in 12-15. With x bank 5 and y bank 3, code 0x123 becomes 0x1523, while
    // 0x523, having bit 10 set, becomes 0xd23.
    for (u32 i = 0; i < lookup.size(); ++i) {
        const u32 bank = bit(i, 2) ? bits(i, 12, 4) : bits(i, 8, 4);
        // Only the middle byte of the entry is replaced: code bits 8-9 stay as they were, the bank
        // gives bits 10-13, and the rest of the entry is kept.
        lookup[i] = (lookup[i] & ~0xff00u) | ((i & 3) | bank << 2) << 8;
    }
    return true;
}

// A tile covers an object's opaque pens by the two priorities.
int atarisy2_overrender_cb(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        data.draw_mode = DRAW_PENS;
        data.transparent = 0xff;
        data.priority_mask = 0x8000;
        return 1;
    }
    if (stage != 1) return 0;
    // For priorities 0-3 the sum equals 7 + 2 * (object - tile), and its bit 2 is the answer. That
    // yields 1 for differences of -1, 0 and 3 and 0 for the rest: an object at 2 over a tile at 2
    // sums to 7 and gives 1, over a tile at 1 to 9 and gives 0.
    return ((2 * data.mo_priority + (2 * (~data.pf_priority & 3) | 1)) >> 2) & 1;
}

void atarisy2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The order is the layering: the playfield goes first, the objects are then weighed against
    // it, and the text is drawn last, over both.
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, atarisy2_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void atarisy2_start() {
    atarisvc_start();
    start_state("atarisy2", board, board.interrupt_enable, board.command_read_state,
                board.response_state, board.bankselect, board.adc_channel, board.speech_latch,
                board.last_strobe, board.yscroll_latch, board.playfield_bank_bits);
}

void atarisy2_machine_reset() {
    // The interrupt enables, the bank words and the scroll latch are not touched here and keep
    // their values over a reset.
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(atarisy2_update_interrupts);
    // The step of 8 lines must divide 64, or atarisy2_scanline_update would miss the lines on
    // which it raises its interrupt.
    atarisvc_scanline_timer_reset(atarisy2_scanline_update, 8);
    atarisvc_sound_io_reset(sound_cpu);
    board.last_strobe = 1;
    board.response_state = board.command_read_state = 0;
    board.adc_channel = 0;
}

// The 6502's 2 KB of EEPROM, byte for byte; a first run finds it erased.
void atarisy2_nvram(OsdFile* file, bool write) {
    // Nothing is transferred while the EEPROM is not yet mapped.
    if (eeprom.base) nvram_transfer(file, write, eeprom.span(), 0xff);
}

// clang-format off
constexpr MapRow<u16> atarisy2_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x11ff, HANDLER_RAM,             {atarisy2_paletteram_w, &palette_ram}},
    {0x1400, 0x1403, atarisy2_adc_r,          atarisy2_bankselect_w},
    {0x1480, 0x148f, {},                      atarisy2_adc_strobe_w},
    {0x1580, 0x159f, {},                      atarisy2_int0_ack_w},
    {0x15a0, 0x15bf, {},                      atarisy2_sound_reset_w},
    {0x15c0, 0x15df, {},                      atarisvc_scanline_int_ack_w},
    {0x15e0, 0x15ff, {},                      atarisvc_video_int_ack_w},
    {0x1600, 0x1601, {},                      atarisy2_int_enable_w},
    {0x1680, 0x1681, {},                      atarisvc_sound_w},
    {0x1700, 0x1701, {},                      atarisy2_xscroll_w},
    {0x1780, 0x1781, {},                      atarisy2_yscroll_w},
    {0x1800, 0x1801, atarisy2_switch_r,       watchdog_kick16_w},
    {0x1c00, 0x1c01, atarisy2_sound_r,        {}},
    {0x2000, 0x3fff, atarisy2_videoram_r,     atarisy2_videoram_w},
    {0x4000, 0x5fff, HANDLER_BANK1,           HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_BANK2,           HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};

// Several devices decode only an address. The speech strobe spans two addresses because its level
// is address bit 0, and the EEPROM row is plain RAM that is also bound to eeprom so that
// atarisy2_nvram can save it.
constexpr MapRow<u8> atarisy2_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x17ff, HANDLER_RAM,             {HANDLER_RAM, &eeprom}},
    {0x1800, 0x180f, POKEY_0_r,               POKEY_0_w},
    {0x1810, 0x1813, atarisy2_leta_r,         {}},
    {0x1830, 0x183f, POKEY_1_r,               POKEY_1_w},
    {0x1840, 0x1840, atarisy2_switch_6502_r,  {}},
    {0x1850, 0x1850, {},                      YM2151_select_0_w},
    {0x1851, 0x1851, YM2151_status_0_r,       YM2151_data_0_w},
    {0x1860, 0x1860, atarisy2_sound_6502_r,   {}},
    {0x1870, 0x1870, {},                      atarisy2_tms5220_w},
    {0x1872, 0x1873, {},                      atarisy2_tms5220_strobe_w},
    {0x1874, 0x1874, {},                      atarisy2_sound_6502_w},
    {0x1876, 0x1876, {},                      atarisy2_coincount_w},
    {0x1878, 0x1878, {},                      atarisvc_6502_irq_ack_w},
    {0x187a, 0x187a, {},                      atarisy2_mixer_w},
    {0x187c, 0x187c, {},                      atarisy2_tms5220_freq_w},
    {0x187e, 0x187e, {},                      HANDLER_NOP},
    {0x4000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout atarisy2_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Each half of the region supplies two of the four planes, and each byte four pixels, one plane to
// a nibble. A row takes 4 bytes and an object 64 in each half, so a region of 0x40000 bytes holds
// 2048 objects.
constexpr GraphicsLayout atarisy2_object_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27},
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

// Packed like the tiles but with both planes in the same byte, so one region suffices and a
// character takes 16 bytes.
constexpr GraphicsLayout atarisy2_alpha_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 2,
                                               .plane_offset = {0, 4},
                                               .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                               .y_offset = steps(0, 8, 16),
                                               .element_increment = 128};

// The order must match the layers' gfx_index values, and the first colours their palette_base. The
// tiles use 128-255, the objects 0-63 and the text 64-95.
constexpr GraphicsDecodeEntry atarisy2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &atarisy2_tile_layout, 128, 8},
    {REGION_TYPE_GFX2, 0, &atarisy2_object_layout, 0, 4},
    {REGION_TYPE_GFX3, 0, &atarisy2_alpha_layout, 64, 8},
};

constexpr YM2151Interface atarisy2_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(80, 80)}};
// One POKEY plays on the left and one on the right. Their pot inputs read the two switch banks,
// ports 11 and 12, so each game's list must have exactly eleven ports ahead of them.
constexpr POKEYInterface atarisy2_pokey{
    .num = 2,
    .baseclock = sound_clock,
    .mixing_level = {mixer_level(60, MIXER_PAN_LEFT), mixer_level(60, MIXER_PAN_RIGHT)},
    .allpot_r = {in_port_r<11>, in_port_r<12>}};
// The clock that atarisy2_tms5220_freq_w also selects when bit 5 is clear.
constexpr TMS5220Interface atarisy2_tms5220{.baseclock = 625'000, .mixing_level = 100};

constexpr T11ModeWord atarisy2_mode = 0x36ff;

// The sprint games have no speech chip; the others add it.
void atarisy2_sprint_machine(MachineDescription& md) {
    // The T-11 must be added first: the handlers address it as CPU 0 and the 6502 as sound_cpu.
    mdesc_add_cpu(md, "main", CPU_T11, main_clock)
        ->memory(atarisy2_map)
        .configuration(&atarisy2_mode)
        .vblank_irq(atarisy2_vblank_int);
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)
        ->memory(atarisy2_sound_map)
        .timed_irq(atarisvc_6502_irq_raise, 4'096'000);
    md.machine_start_fn = atarisy2_start;
    md.machine_reset_fn = atarisy2_machine_reset;
    md.nvram_fn = atarisy2_nvram;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 512, 384, {0, 511, 0, 383});
    md.gfx_decode_list = atarisy2_graphics;
    // One colour for each of the 256 words of palette RAM at 0x1000-0x11ff.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, atarisy2_video_start, atarisy2_video_update);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", atarisy2_ym2151);
    mdesc_add_sound(md, "pokey", atarisy2_pokey);
}

void atarisy2_machine(MachineDescription& md) {
    atarisy2_sprint_machine(md);
    mdesc_add_sound(md, "tms", atarisy2_tms5220);
}

void atarisy2_720_machine(MachineDescription& md) {
    atarisy2_machine(md);
    // Only the 6502 runs faster; the POKEYs keep sound_clock. The name must be the one given in
    // atarisy2_sprint_machine.
    mdesc_find_cpu(md, "sound")->clock = 2'200'000;
}

// --- Init functions -----------------------------------------------------------------------------

// The program's smaller chips answer at more than one place in each 128 KB half.
void mirror_program(u32 length, int copies) {
    // Works on the loaded region in place, so that bank_offset can select any page of a half and
    // still find program there.
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (const u32 base : {0x10000u, 0x30000u, 0x50000u, 0x70000u}) {
        for (int copy = 1; copy <= copies; ++copy) {
            const u32 to = base + u32(copy) * length;
            // A copy that would run past the end of the region is left out. With Paperboy's values
            // the last one ends exactly at 0x90000, so none is.
            if (to + length > rom.size()) continue;
            std::copy_n(rom.begin() + base, length, rom.begin() + to);
        }
    }
}

// The pedal count steers both atarisy2_adc_r and atarisy2_leta_r: a positive number inverts that
// many channels, 0 inverts none, and -1 selects the 16-bit dial.
void init_common(u16 loop_1, u16 loop_2, int pedals, bool tms5220) {
    atarisvc_eeprom_default = {};
    atarisvc_init_6502_speedup(sound_cpu, loop_1, loop_2);
    board.pedal_count = pedals;
    board.has_tms5220 = tms5220;
}

void init_paperboy() {
    init_common(0x410f, 0x4127, 0, true);
    // Each pair of 16 KB chips covers 0x8000 bytes, so three copies fill the rest of the 128 KB.
    mirror_program(0x8000, 3);
}

// No mirroring is needed, as a pair of 64 KB chips fills its 128 KB completely.
void init_720() { init_common(0x410f, 0x4127, -1, true); }

void init_ssprint() {
    init_common(0x8107, 0x811f, 3, false);
    // A pair of 32 KB chips covers 0x10000 bytes, so one copy fills the other 64 KB.
    mirror_program(0x10000, 1);
}

void init_csprint() {
    init_common(0x8107, 0x811f, 2, false);
    mirror_program(0x10000, 1);
}

void init_apb() { init_common(0x410f, 0x4127, 2, true); }

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto empty_port = port(active_low(0xff, IPT_UNUSED));

// Bit 7 reaches both processors: as bit 15 of the T-11's switch word and, through
// atarisy2_switch_6502_r, as bit 4 of the 6502's.
constexpr auto service_port = port(active_low(0x7f, IPT_UNUSED), service_mode(0x80));

constexpr AnalogRange stick_range{.rest = 0x80, .min = 0x10, .max = 0xf0};

constexpr auto coinage = dip(0x03, "Coinage",
                             {{0x03, "4 Coins/1 Credit"},
                              {0x02, "3 Coins/1 Credit"},
                              {0x01, "2 Coins/1 Credit"},
                              {0x00, "1 Coin/1 Credit", is_default}});

// These take bits 2-4 of the switch bank, between the coinage in bits 0-1 and the bonus coins in
// bits 5-7.
constexpr auto coin_multipliers = join(
    dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"}, {0x0c, "*6"}}),
    dip(0x10, "Left Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}));

constexpr auto paperboy_bonus_coins = dip(0xe0, "Bonus Coins",
                                          {{0x00, "None", is_default},
                                           {0x80, "1 each 5"},
                                           {0x40, "1 each 4"},
                                           {0xa0, "1 each 3"},
                                           {0x60, "2 each 4"},
                                           {0x20, "1 each 2"},
                                           {0xc0, "1 each ?"},
                                           {0xe0, "Free Play"}});

// The same switches as Paperboy's without the 0xc0 setting, whose effect is uncertain.
constexpr auto no_uncertain_bonus_coins = dip(0xe0, "Bonus Coins",
                                              {{0x00, "None", is_default},
                                               {0x80, "1 each 5"},
                                               {0x40, "1 each 4"},
                                               {0xa0, "1 each 3"},
                                               {0x60, "2 each 4"},
                                               {0x20, "1 each 2"},
                                               {0xe0, "Free Play"}});

// On the second port the start buttons share bits 6 and 7 with the fire buttons, so either one
// pulls the bit low. The empty ports keep the switch banks at 11 and 12.
constexpr auto paperboy_ports = join(
    port(active_low(0x1f, IPT_UNUSED), active_low(0x20, IPT_COIN3), active_low(0x40, IPT_COIN1),
         active_low(0x80, IPT_COIN2)),
    port(active_low(0x03, IPT_UNUSED), active_low(0x0c, IPT_UNKNOWN), active_low(0x30, IPT_UNUSED),
         active_low(0x40, IPT_BUTTON2), active_low(0x40, IPT_START2), active_low(0x80, IPT_BUTTON1),
         active_low(0x80, IPT_START1)),
    service_port, port(analog(0xff, IPT_AD_STICK_X, stick_range)),
    port(analog(0xff, IPT_AD_STICK_Y, stick_range)), empty_port, empty_port, empty_port, empty_port,
    empty_port, empty_port, port(coinage, coin_multipliers, paperboy_bonus_coins),
    port(dip(0x03, "Difficulty",
             {{0x01, "Easy", is_default}, {0x02, "Medium"}, {0x00, "Med. Hard"}, {0x03, "Hard"}}),
         dip(0x0c, "Bonus Life",
             {{0x08, "10000", is_default}, {0x00, "15000"}, {0x0c, "20000"}, {0x04, "None"}}),
         with_cheat_setting(
             dip(0x30, "Lives",
                 {{0x20, "3", is_default}, {0x00, "4"}, {0x30, "5"}, {0x10, "Infinite"}}),
             0x10),
         on_when_high(0x40, "Unknown"), on_when_high(0x80, "Unknown")));

// What the switches of the later games do is known by name only, not by their bits.
constexpr auto unknown_port = port(unknown_switches<0xff>());

// Bits 4 and 5 must stay unused and high here, because atarisy2_switch_r flips them to show the
// state of the sound latches.
constexpr auto main_buttons =
    join(active_low(0x30, IPT_UNUSED), active_low(0x40, IPT_BUTTON2), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_BUTTON1), active_low(0x80, IPT_START1));

// The dial must be port 7 and use all 16 bits, since atarisy2_leta_r splits that port into two
// bytes.
constexpr auto game_720_ports =
    join(port(active_low(0x1f, IPT_UNUSED), active_low(0x20, IPT_COIN3),
              active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
         port(active_low(0x0f, IPT_UNKNOWN), main_buttons), service_port, empty_port, empty_port,
         empty_port, empty_port, port(analog(0xffff, IPT_DIAL, {.sensitivity = 30})), empty_port,
         empty_port, empty_port, port(coinage, coin_multipliers, no_uncertain_bonus_coins),
         unknown_port);

// Rising from 0 as the pedal goes down; atarisy2_adc_r does the inversion, so the range is given
// the natural way round.
constexpr AnalogRange pedal_range{.min = 0x00, .max = 0x3f, .key_delta = 4};
constexpr AnalogRange wheel_range{.rest = 0x40, .min = 0x00, .max = 0x7f, .sensitivity = 25};

// The three bits hold the multiplier less one: 0x0c is 3 in bits 2-4 and means *4. It takes the
// place of the separate right and left coin switches.
constexpr auto coin_multiplier = dip(0x1c, "Coin Multiplier",
                                     {{0x00, "*1", is_default},
                                      {0x04, "*2"},
                                      {0x08, "*3"},
                                      {0x0c, "*4"},
                                      {0x10, "*5"},
                                      {0x14, "*6"},
                                      {0x18, "*7"},
                                      {0x1c, "*8"}});

constexpr auto sprint_coin_switches = port(coinage, coin_multiplier, paperboy_bonus_coins);

// Pedals on ports 3-5 answer to the count of 3 in init_ssprint, and the wheels on ports 7-9 to the
// first three addresses of atarisy2_leta_r.
constexpr auto ssprint_ports = join(
    port(active_low(0x1f, IPT_UNUSED), active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN3)),
    port(active_low(0x07, IPT_UNUSED), active_low(0x08, IPT_START3), active_low(0x30, IPT_UNUSED),
         active_low(0x40, IPT_START2), active_low(0x80, IPT_START1)),
    service_port, port(analog(0xff, IPT_PEDAL, pedal_range)),
    port(analog(0xff, IPT_PEDAL | ipf_player(2), pedal_range)),
    port(analog(0xff, IPT_PEDAL | ipf_player(3), pedal_range)), empty_port,
    port(analog(0xff, IPT_DIAL, wheel_range)),
    port(analog(0xff, IPT_DIAL | ipf_player(2), wheel_range)),
    port(analog(0xff, IPT_DIAL | ipf_player(3), wheel_range)), empty_port, sprint_coin_switches,
    unknown_port);

// The third player's pedal and wheel ports become empty ones, which keeps the later ports at their
// numbers.
constexpr auto csprint_ports = join(
    port(active_low(0x3f, IPT_UNUSED), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x07, IPT_UNKNOWN), active_low(0x38, IPT_UNUSED), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_START1)),
    service_port, port(analog(0xff, IPT_PEDAL, pedal_range)),
    port(analog(0xff, IPT_PEDAL | ipf_player(2), pedal_range)), empty_port, empty_port,
    port(analog(0xff, IPT_DIAL, wheel_range)),
    port(analog(0xff, IPT_DIAL | ipf_player(2), wheel_range)), empty_port, empty_port,
    sprint_coin_switches,
    port(unknown_switches<0x7f>(), on_when_high(0x80, "Auto High Score Reset")));

// One pedal on port 3 and one wheel on port 7; the ports between and after them are placeholders.
constexpr auto apb_ports = join(
    port(active_low(0x1f, IPT_UNUSED), active_low(0x20, IPT_COIN3), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1)),
    port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_BUTTON2), active_low(0x04, IPT_UNUSED),
         active_low(0x08, IPT_BUTTON3), main_buttons),
    service_port, port(analog(0xff, IPT_PEDAL, pedal_range)), empty_port, empty_port, empty_port,
    port(analog(0xff, IPT_DIAL, wheel_range)), empty_port, empty_port, empty_port,
    port(coinage, coin_multipliers, unknown_settings<0xe0>("Bonus Coins", 0x00)), unknown_port);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto paperboy_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x90000), rom_interleaved(0x08000, 0x4000, {"cpu_l07", "cpu_n07"}),
    rom_interleaved(0x10000, 0x4000, {"cpu_f06", "cpu_n06"}),
    rom_interleaved(0x30000, 0x4000, {"cpu_j06", "cpu_p06"}),
    rom_interleaved(0x50000, 0x4000, {"cpu_k06", "cpu_r06"}),
    rom_interleaved(0x70000, 0x4000, {"cpu_l06", "cpu_s06"}), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x4000, 0x4000, {"cpu_a02", "cpu_b02", "cpu_c02"}),
    rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE), rom_load("vid_a06", 0x00000, 0x8000),
    rom_load("vid_b06", 0x0c000, 0x4000), rom_load("vid_c06", 0x10000, 0x8000),
    rom_load("vid_d06", 0x1c000, 0x4000),
    rom_region_series(
        REGION_TYPE_GFX2, 0x40000,
        {"vid_l06", "vid_k06", "vid_j06", "vid_h06", "vid_s06", "vid_p06", "vid_n06", "vid_m06"},
        REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "vid_t06", 0x2000, REGIONFLAG_DISPOSE));

// The program in pairs of chips of `chip` bytes at the start of each 128 KB half.
constexpr auto program_pairs(u32 chip) {
    // The pair at 0x8000 is the part the T-11 sees unbanked; the other four start where
    // bank_offset counts from. A pair covers twice `chip` bytes, so 0x10000 is the largest size
    // that does not run into the next half.
    return join(rom_region(REGION_TYPE_CPU1, 0x90000), rom_interleaved(0x08000, 0x4000, {"", ""}),
                rom_interleaved(0x10000, chip, {"", ""}), rom_interleaved(0x30000, chip, {"", ""}),
                rom_interleaved(0x50000, chip, {"", ""}), rom_interleaved(0x70000, chip, {"", ""}));
}

// Built from Paperboy's regions with the program and the objects replaced. The object region of
// 0x100000 bytes holds 8192 objects, four times as many.
constexpr auto game_720_roms = unnamed(with_regions(
    paperboy_roms, program_pairs(0x10000),
    rom_image(REGION_TYPE_GFX2, "", 0x100000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE)));

// The tile region of 0x80000 bytes holds 16384 tiles, exactly what the 14-bit code made by the
// bank bits can reach.
constexpr auto sprint_roms =
    unnamed(with_regions(paperboy_roms, program_pairs(0x8000),
                         rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE)));

constexpr auto apb_roms = unnamed(paperboy_roms);

// --- Games --------------------------------------------------------------------------------------

constexpr u32 flags = GAMEFLAG_PROTECTION;
constexpr const char* atari_games = "Atari Games";

// Kept as a named record so that clone_of can derive the second set from it in the table below.
constexpr GameRecord game_720{"720",
                              "",
                              "1986",
                              "720 Degrees (set 1)",
                              atari_games,
                              atarisy2_720_machine,
                              game_720_ports,
                              game_720_roms,
                              ORIENT_ROT0 | flags,
                              init_720};

constexpr GameRecord apb{"apb",
                         "",
                         "1987",
                         "APB - All Points Bulletin (set 1)",
                         atari_games,
                         atarisy2_machine,
                         apb_ports,
                         apb_roms,
                         ORIENT_ROT270 | flags,
                         init_apb};

// The sprint games use the machine without the speech chip, which must agree with the false their
// init functions pass for has_tms5220.
constexpr GameRecord games[] = {
    {"paperboy", "", "1984", "Paperboy", atari_games, atarisy2_machine, paperboy_ports,
     paperboy_roms, ORIENT_ROT0 | flags, init_paperboy},
    game_720,
    clone_of(game_720, "720b", "720 Degrees (set 2)"),
    {"ssprint", "", "1986", "Super Sprint", atari_games, atarisy2_sprint_machine, ssprint_ports,
     sprint_roms, ORIENT_ROT0 | flags, init_ssprint},
    {"csprint", "", "1986", "Championship Sprint", atari_games, atarisy2_sprint_machine,
     csprint_ports, sprint_roms, ORIENT_ROT0 | flags, init_csprint},
    apb,
    clone_of(apb, "apb2", "APB - All Points Bulletin (set 2)"),
};

}  // namespace

// A const object at namespace scope is local to its file by default; extern, and its place outside
// the unnamed namespace, let other files link to the table.
extern const GameTable atarisy2_games{games};

}  // namespace vesk
