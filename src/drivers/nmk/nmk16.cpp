// NMK's and UPL's 68000 boards of 1989 to 1995, from Urashima Mahjong to Nouryoku Koujou Iinkai:
// one video design (nmk16_video.cpp), one or two OKI M6295s, and on some boards a Z80 with a
// YM2203 or a YM3812. Several boards answer through a device of their own (a protection part or
// a sound processor) that is not modelled: its ranges read 0, and those games run without it.
// The later boards' sample ROMs are larger than the OKI's 256 KB window and are paged into it in
// 64 KB quarters.
#include <cstring>

#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "core/regions.h"
#include "drivers/common/sample_banks.h"
#include "drivers/driver.h"
#include "drivers/nmk/nmk16_video.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// The Z80's index among the CPUs. It is 1 because construct_board adds the 68000 first, as CPU 0,
// and the machines that have a Z80 add it right afterwards. The code that uses this index is wired
// up only on those machines: Task Force Harrier, the Mustang board and the Macross II board.
constexpr int sound_cpu = 1;

// --- Interrupts ---------------------------------------------------------------------------------

// Twice a frame: IRQ 4, then IRQ 2. A timer beside it raises IRQ 1 112 times a second.
void nmk16_interrupt() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 4 : 2, LINE_HOLD); }

// --- Sound --------------------------------------------------------------------------------------

// The Mustang board's Z80 sees two requests on one line: the YM3812's (bit 0), sent as RST 10h,
// and a command's (bit 1), as RST 18h; the YM3812's wins.
struct {
    // Zero means the Z80's line is released, any other value that it is held. It is part of the
    // saved state, and after reset it changes only in nmk16_sound_irq_update, so the field and the
    // line move together.
    u8 requests = 0;
} sound;

// The OKIs' windows are their sound regions' own memory, which no state holds.
std::array<SlottedWindow, 2> sample_slots;

// Runs after a saved state has been loaded. The bank number is not enough on its own: the OKI
// plays from bytes that nmk16_sample_bank_w copied into the region, so the copies have to be made
// again before the chip reads the window.
void refill_sample_slots() {
    for (const SlottedWindow& slots : sample_slots) slots.refill();
}

// Installed by construct_board as the start routine of every board here, whether or not it has a
// Z80 or a sample bank port. It registers the request bits with the save state and ties one set of
// slots to each OKI's region.
void nmk16_start() {
    start_state("nmk16", sound, sound.requests);
    // Relies on REGION_TYPE_SOUND2 being numbered directly after REGION_TYPE_SOUND1.
    // nmk16_sample_bank_w depends on the same numbering when it turns a region back into an index
    // of sample_slots.
    for (int chip = 0; chip < 2; ++chip) {
        sample_slots[chip].start("nmk16_samples", chip, REGION_TYPE_SOUND1 + chip);
    }
    ss_register_postload_func(refill_sample_slots);
}

// The one place where the Mustang board's requests are changed while it runs; it is called back by
// the timers set below. The op picks the change: 0 drops both requests, 1 and 2 raise and drop bit
// 0, 3 and 4 raise and drop bit 1. Any other op leaves the bits alone, and the line is then driven
// again from what they hold.
void nmk16_sound_irq_update(int op) {
    switch (op) {
    case 0: sound.requests = 0; break;
    case 1: sound.requests |= 1; break;
    case 2: sound.requests &= ~1u; break;
    case 3: sound.requests |= 2; break;
    case 4: sound.requests &= ~2u; break;
    default: break;
    }
    // The line is released only when both bits are clear. If it were dropped with the first
    // request served, one still waiting would be lost to the Z80.
    if (sound.requests == 0) {
        cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
    } else {
        // The vector is chosen again at every change, because the two sources share the line. With
        // requests at 3 the Z80 is offered 0xd7; once op 2 has cleared bit 0 the value is 2, the
        // line stays asserted and the vector becomes 0xdf; op 4 then brings it to 0 and the line
        // is cleared.
        cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_ASSERT,
                                     bit(sound.requests, 0) ? 0xd7 : 0xdf);
    }
}

// The chip's line level becomes op 1 or op 2. It goes through a timer of zero delay, as the Z80's
// acknowledgement does, so that changes from both sides pass through nmk16_sound_irq_update one
// after the other instead of touching the bits from inside a chip or memory handler.
void nmk16_ym3812_irq(int state) { timer_fire_once(0, state ? 1 : 2, nmk16_sound_irq_update); }
// The write itself is the acknowledgement; its data is ignored. It drops bit 1 alone, so a YM3812
// request that is still pending keeps the line asserted, and that one goes away when the chip
// lowers its own line.
void nmk16_sound_ack_w(u32, u8) { timer_fire_once(0, 4, nmk16_sound_irq_update); }

// On the boards with a YM2203 that chip is the only source on the Z80's line, so the line simply
// follows it. There is no vector to choose and sound.requests is not involved.
void nmk16_ym2203_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// Clears the bits and the line together. With the bits alone cleared, the line could stay asserted
// with no request behind it until the next change. This acts at once, without a timer.
void nmk16_sound_reset() {
    sound.requests = 0;
    cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
}

// Gives the Z80 a 16-bit command through two addresses, low byte first, which is the order in
// which a Z80 loads a register pair from memory. With 0x1234 in the latch, 0x4010 reads 0x34 and
// 0x4011 reads 0x12. Both reads go to the same latch, so a command that changes between them gives
// a mixed word.
u8 nmk16_sound_latch_byte_r(u32 offset) {
    const u16 word = sound_latch_read(1);
    return offset & 1 ? high_byte(word) : low_byte(word);
}

// The counterpart of nmk16_sound_latch_byte_r for the reply: the even address carries the low byte
// and the odd one the high byte. The mask covers the half that is not being written, so the two
// writes build up one word: 0x12 to 0x4018 and then 0x34 to 0x4019 make 0x3412.
void nmk16_sound_reply_byte_w(u32 offset, u8 data) {
    if (offset & 1) {
        sound_latch_write_word(2, u16(data << 8), 0x00ff);
    } else {
        sound_latch_write_word(2, data, 0xff00);
    }
}

// The port is defined active low, so idle inputs are 1 and the complement gives the program 1 for
// a pressed one. The cast is needed because ~ works on a promoted int, whose upper bits would
// otherwise be set as well.
u16 nmk16_inverted_port0_r(u32, u16) { return u16(~input_port_read(0)); }
// The same inversion for the second port. The bank of switches at 0x080008 is read through the
// ordinary handler, so its values stay as the switch definitions give them.
u16 tharrier_port1_r(u32, u16) { return u16(~input_port_read(1)); }

// The command is a byte on the low half of the bus. A byte write to the high half must not reach
// the latch, or it would replace the last command with bits the 68000 never put there.
void nmk16_sound_command_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_latch_write(1, low_byte(data));
}

// Picks the 16 KB that the Z80 sees at 0x8000. Three bits give eight banks counted from 0x10000 in
// the region: a write of 2 selects 0x18000, and 7 selects 0x2c000, whose end at 0x30000 is exactly
// the end of the region that macross2_sound_program sets up. Higher bits are ignored, so no write
// can select memory beyond it.
void nmk16_sound_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + (data & 7u) * 0x4000);
}

// The OKI reads the first 256 KB of its region, four slots of 64 KB; the banks lie beyond. Each
// slot also owns its 256 bytes of the phrase table at the window's start, which come again from
// the chosen bank after the copy.
void nmk16_sample_bank_w(u32 offset, u8 data) {
    // Eight offsets serve both chips: 0 to 3 are the four slots of the first OKI and 4 to 7 those
    // of the second. Offset 6, for example, is slot 2 of the second.
    const int region = offset & 4 ? REGION_TYPE_SOUND2 : REGION_TYPE_SOUND1;
    const u32 slot = offset & 3;
    const std::span<u8> rom = region_bytes(region);
    const size_t length = rom.size();
    // A region no larger than the window has no banks, and the write does nothing. The test must
    // come before the mask below, where length - 0x40001 would wrap round to a huge value for such
    // a region.
    if (length <= 0x40000) return;
    // The bank number wraps within the ROM above the window, which works as long as that ROM's
    // size is a power of two. With 1 MB of samples the region is 0x140000 long and the mask
    // 0xfffff: bank 0x13 gives 0x130000, wraps to 0x30000 and is read from 0x70000.
    const size_t source = 0x40000 + ((u32(data) << 16) & (length - 0x40001));
    // For the power-of-two ROMs loaded by banked_samples the mask already keeps the whole 64 KB
    // inside the region. With any other size the last bank could run past the end, and the slot
    // then keeps what it had.
    if (source + 0x10000 > length) return;
    SlottedWindow& slots = sample_slots[region - REGION_TYPE_SOUND1];
    // This has to come before the copies, while the window still holds its earlier contents.
    slots.keep();
    // Slot 0's 64 KB begins with the whole phrase table, of which only its own 256 bytes come with
    // its bank: the other slots' parts stay with their own banks.
    const size_t skip = slot == 0 ? SlottedWindow::table_size : 0;
    // Source and target cannot overlap: the slots end at 0x40000 and the banks start there, so
    // memcpy is enough. For slot 2 and bank 3 this copies 0x70000-0x7ffff to 0x20000-0x2ffff.
    std::memcpy(&rom[slot * 0x10000 + skip], &rom[source + skip], 0x10000 - skip);
    // The OKI looks up its phrases at the start of the window, whichever slot their samples lie
    // in. For slot 2 the entries go from 0x200 into the bank to 0x200 in the window. For slot 0
    // this also brings the 256 bytes that the copy above stepped over.
    std::memcpy(&rom[slot * 0x100], &rom[source + slot * 0x100], 0x100);
    // Tells the slot bookkeeping where the slot now comes from. It is reached only after both
    // copies, so a write refused above does not change the record.
    slots.filled(slot, u32(source));
}

// The bank port for the boards without a Z80, where the 68000 writes it. The eight words from
// 0x084020 stand for the eight offsets of nmk16_sample_bank_w, so 0x084028 is offset 4, slot 0 of
// the second OKI.
constexpr auto& nmk16_sample_bank_word_w = lsb_w<nmk16_sample_bank_w>;

// --- Maps of the 68000 --------------------------------------------------------------------------

constexpr auto& palette_5bit_w = paletteram16_RRRRGGGGBBBBRGBx_w;
// Used by Acrobat Mission and Strahl. Four bits for each colour and nothing in the low four bits
// of the word, where the other format keeps a fifth bit for each. With the wrong one of the two,
// colours come out slightly off rather than plainly broken.
constexpr auto& palette_4bit_w = paletteram16_RRRRGGGGBBBBxxxx_w;

// RAM from `base` on for 64 KB, with sprite RAM in its second 32 KB.
constexpr std::array<MapRow<u16>, 3> work_ram(u32 base) {
    // Three rows rather than one, because the sprite RAM's row also sets spriteram16 and its size.
    // That row is 4 KB long: for a base of 0x0f0000 it covers 0x0f8000-0x0f8fff. The rows meet
    // without a gap, so the program sees 64 KB of plain RAM.
    return {
        {{base, base + 0x7fff, HANDLER_RAM, HANDLER_RAM},
         {base + 0x8000, base + 0x8fff, HANDLER_RAM, {HANDLER_RAM, &spriteram16, &spriteram_size}},
         {base + 0x9000, base + 0xffff, HANDLER_RAM, HANDLER_RAM}}};
}

// Reads come straight from RAM while writes go through the palette handler, so that a changed word
// also changes the colour on screen. The end is inclusive, and the length should agree with the
// machine's palette: 0x800 bytes are 1024 colours, and Task Force Harrier's 0x400 bytes are 512.
constexpr MapRow<u16> palette_5bit(u32 start, u32 end) {
    return {start, end, HANDLER_RAM, {palette_5bit_w, &paletteram16}};
}

// clang-format off
constexpr MapRow<u16> urashima_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,    HANDLER_ROM},
    {0x080004, 0x080005, HANDLER_NOP,    {}},  // the board's own device
    {0x080014, 0x080015, {},             HANDLER_NOP},
    {0x09e000, 0x09e7ff, HANDLER_RAM,    {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
// The shared RAM rows follow the board's own. A board that uses this helper gives only the base
// address, so a change in work_ram reaches all of them.
constexpr auto urashima_map = join_maps(urashima_rows, work_ram(0x0f0000));

// HANDLER_NOP marks addresses the program touches but which have no effect here: reads of 0x08000e
// and writes to 0x080016 and 0x08001e. Two things differ from the boards of a similar layout
// below: the scroll registers have a handler of their own, and the text RAM lies at 0x09d000
// instead of 0x09c000.
constexpr MapRow<u16> vandyke_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080008, 0x080009, in_port_2_word_r, {}},
    {0x08000a, 0x08000b, in_port_3_word_r, {}},
    {0x08000e, 0x08000f, HANDLER_NOP,      {}},
    {0x080016, 0x080017, {},               HANDLER_NOP},
    {0x080018, 0x080019, {},               nmk16_bg_bank_w},
    {0x08001e, 0x08001f, {},               HANDLER_NOP},
    palette_5bit(0x088000, 0x0887ff),
    {0x08c000, 0x08c007, {},               vandyke_scroll_w},
    {0x090000, 0x093fff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09d000, 0x09d7ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto vandyke_map = join_maps(vandyke_rows, work_ram(0x0f0000));

// The board of Vandyke's layout: the players' ports read inverted, and the one 16-bit bank of
// switches where that layout keeps its first bank.
constexpr MapRow<u16> tharrier_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x080000, 0x080001, nmk16_inverted_port0_r, {}},
    {0x080002, 0x080003, tharrier_port1_r,       {}},
    {0x080008, 0x080009, in_port_2_word_r,       {}},
    {0x08000e, 0x08000f, sound_latch2_word_r,    {}},
    {0x080010, 0x080011, {},                     HANDLER_NOP},
    {0x080012, 0x080013, {},                     HANDLER_NOP},
    palette_5bit(0x088000, 0x0883ff),
    {0x08c000, 0x08c007, {},                     nmk16_scroll_w},
    {0x090000, 0x093fff, HANDLER_RAM,            {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09c000, 0x09c7ff, {},                     HANDLER_NOP},
    {0x09d000, 0x09d7ff, HANDLER_RAM,            {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto tharrier_map = join_maps(tharrier_rows, work_ram(0x0f0000));

// The sticks at 0x080002, beside the coins, as on the other boards of this layout.
constexpr MapRow<u16> mustang_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r,       {}},
    {0x080002, 0x080003, in_port_1_word_r,       {}},
    {0x080004, 0x080005, in_port_2_word_r,       {}},
    {0x08000e, 0x08000f, HANDLER_NOP,            {}},
    {0x080014, 0x080015, {},                     nmk16_flip_w},
    {0x080016, 0x080017, {},                     HANDLER_NOP},
    {0x08001e, 0x08001f, {},                     HANDLER_NOP},
    palette_5bit(0x088000, 0x0887ff),
    {0x08c000, 0x08c001, {},                     HANDLER_NOP},
    {0x090000, 0x093fff, HANDLER_RAM,            {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09c000, 0x09c7ff, HANDLER_RAM,            {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto mustang_map = join_maps(mustang_rows, work_ram(0x0f0000));

// The first RAM rows have the same split as work_ram(0x080000), written out, since on this board
// RAM lies where others have their ports. The palette range holds 768 words, so the last 256 of
// the machine's 1024 colours have no address.
constexpr MapRow<u16> acrobatm_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x087fff, HANDLER_RAM,      HANDLER_RAM},
    {0x088000, 0x088fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x089000, 0x08ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x0c0000, 0x0c0001, in_port_0_word_r, {}},
    {0x0c0002, 0x0c0003, in_port_1_word_r, {}},
    {0x0c0008, 0x0c0009, in_port_2_word_r, {}},
    {0x0c000a, 0x0c000b, in_port_3_word_r, {}},
    {0x0c0014, 0x0c0015, {},               nmk16_flip_w},
    {0x0c4000, 0x0c45ff, HANDLER_RAM,      {palette_4bit_w, &paletteram16}},
    {0x0c8000, 0x0c8007, {},               nmk16_scroll_w},
    {0x0cc000, 0x0cffff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x0d4000, 0x0d47ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
};

// Two scrolling backgrounds, but RAM for only one of them. The other takes its tile map from ROM,
// so the 68000 writes just a bank at 0x084000 and a scroll at 0x08c010 for it.
constexpr MapRow<u16> bioship_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080008, 0x080009, in_port_2_word_r, {}},
    {0x08000a, 0x08000b, in_port_3_word_r, {}},
    {0x084000, 0x084001, {},               bioship_bitmap_bank_w},
    palette_5bit(0x088000, 0x0887ff),
    {0x08c000, 0x08c007, {},               nmk16_scroll_msb_w},
    {0x08c010, 0x08c017, {},               bioship_bitmap_scroll_w},
    {0x090000, 0x093fff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09c000, 0x09c7ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto bioship_map = join_maps(bioship_rows, work_ram(0x0f0000));

// The ports start at 0x0c0000 but keep the offsets of the boards at 0x080000: players at +2,
// switches at +8 and +0xa, flip at +0x14, tile bank at +0x18. The work RAM lies below them, at
// 0x0b0000.
constexpr MapRow<u16> tdragon_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x044022, 0x044023, HANDLER_NOP,      {}},
    {0x0c0000, 0x0c0001, in_port_0_word_r, {}},
    {0x0c0002, 0x0c0003, in_port_1_word_r, {}},
    {0x0c0008, 0x0c0009, in_port_2_word_r, {}},
    {0x0c000a, 0x0c000b, in_port_3_word_r, {}},
    {0x0c0014, 0x0c0015, {},               nmk16_flip_w},
    {0x0c0018, 0x0c0019, {},               nmk16_bg_bank_w},
    {0x0c001e, 0x0c001f, {},               HANDLER_NOP},
    {0x0c4000, 0x0c4007, {},               nmk16_scroll_w},
    palette_5bit(0x0c8000, 0x0c87ff),
    {0x0cc000, 0x0cffff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x0d0000, 0x0d07ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto tdragon_map = join_maps(tdragon_rows, work_ram(0x0b0000));

// Here the sprite RAM is the last 4 KB of the work RAM, at 0x0ff000, and not the start of its
// second half, so work_ram cannot describe it. The board has two RAM-backed scrolling layers, each
// with 16 KB of tile map and a scroll block of four words.
constexpr MapRow<u16> strahl_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080008, 0x080009, in_port_2_word_r, {}},
    {0x08000a, 0x08000b, in_port_3_word_r, {}},
    {0x080014, 0x080015, {},               nmk16_flip_w},
    {0x08001e, 0x08001f, {},               HANDLER_NOP},
    {0x084000, 0x084007, {},               nmk16_scroll_w},
    {0x088000, 0x088007, {},               nmk16_fg_scroll_w},
    {0x08c000, 0x08c7ff, HANDLER_RAM,      {palette_4bit_w, &paletteram16}},
    {0x090000, 0x093fff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x094000, 0x097fff, HANDLER_RAM,      {nmk16_fg_ram_w, &nmk16_fg_ram}},
    {0x09c000, 0x09c7ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
    {0x0f0000, 0x0fefff, HANDLER_RAM,      HANDLER_RAM},
    {0x0ff000, 0x0fffff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
};

// The second bank of switches at 0x08000a, as on the other boards of this layout.
constexpr MapRow<u16> hachamf_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080008, 0x080009, in_port_2_word_r, {}},
    {0x08000a, 0x08000b, in_port_3_word_r, {}},
    {0x080014, 0x080015, {},               nmk16_flip_w},
    {0x080018, 0x080019, {},               nmk16_bg_bank_w},
    palette_5bit(0x088000, 0x0887ff),
    {0x08c000, 0x08c007, {},               nmk16_scroll_w},
    {0x090000, 0x093fff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09c000, 0x09c7ff, HANDLER_RAM,      {nmk16_tx_ram_w, &nmk16_tx_ram}},
    {0x0fe000, 0x0fe00b, HANDLER_NOP,      {}},
};
// The two sets of rows overlap: 0x0fe000-0x0fe00b, whose reads go to HANDLER_NOP, lies inside the
// last row of work_ram(0x0f0000). Keep the board's rows first when changing this map. That row
// names no write handler, so it concerns reads alone.
constexpr auto hachamf_map = join_maps(hachamf_rows, work_ram(0x0f0000));

// The part that the Macross and GunNail maps have in common. Scroll registers and text RAM are
// left out because the two differ there, and each map joins its own rows for them.
constexpr MapRow<u16> macross_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r, {}},
    {0x080002, 0x080003, in_port_1_word_r, {}},
    {0x080008, 0x080009, in_port_2_word_r, {}},
    {0x08000a, 0x08000b, in_port_3_word_r, {}},
    {0x08000e, 0x08000f, HANDLER_NOP,      {}},
    {0x080014, 0x080015, {},               nmk16_flip_w},
    {0x080016, 0x080017, {},               HANDLER_NOP},
    {0x080018, 0x080019, {},               nmk16_bg_bank_w},
    {0x08001e, 0x08001f, {},               HANDLER_NOP},
    palette_5bit(0x088000, 0x0887ff),
    {0x090000, 0x093fff, HANDLER_RAM,      {nmk16_bg_ram_w, &nmk16_bg_ram}},
};

// Macross has one scroll position for the whole background, in four write-only words, and 2 KB of
// text RAM.
constexpr MapRow<u16> macross_scroll_and_text[] = {
    {0x08c000, 0x08c007, {},          nmk16_scroll_w},
    {0x09c000, 0x09c7ff, HANDLER_RAM, {nmk16_tx_ram_w, &nmk16_tx_ram}},
};
constexpr auto macross_map = join_maps(macross_rows, macross_scroll_and_text, work_ram(0x0f0000));

// GunNail's scroll is plain RAM that the video code reads through the two pointers: 256 words at
// 0x08c000 and a single one at 0x08c200. The 4 KB of text RAM is seen again at 0x09d000. That row
// uses handlers instead of HANDLER_RAM, so that both addresses reach the same memory rather than
// two separate blocks.
constexpr MapRow<u16> gunnail_scroll_and_text[] = {
    {0x08c000, 0x08c1ff, HANDLER_RAM,    {HANDLER_RAM, &gunnail_row_scroll}},
    {0x08c200, 0x08c201, HANDLER_RAM,    {HANDLER_RAM, &gunnail_scroll_y}},
    {0x09c000, 0x09cfff, HANDLER_RAM,    {nmk16_tx_ram_w, &nmk16_tx_ram}},
    {0x09d000, 0x09dfff, nmk16_tx_ram_r, nmk16_tx_ram_w},
};
constexpr auto gunnail_map = join_maps(macross_rows, gunnail_scroll_and_text, work_ram(0x0f0000));

// The one map here in which the 68000 sends sound commands to a running Z80 (0x10001e) and reads
// its reply (0x10000e). The background RAM is 64 KB, four times that of the earlier boards, and
// the text RAM is mirrored at 0x171000 through its handlers.
constexpr MapRow<u16> macross2_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x100000, 0x100001, in_port_0_word_r,    {}},
    {0x100002, 0x100003, in_port_1_word_r,    {}},
    {0x100008, 0x100009, in_port_2_word_r,    {}},
    {0x10000a, 0x10000b, in_port_3_word_r,    {}},
    {0x10000e, 0x10000f, sound_latch2_word_r, {}},
    {0x100014, 0x100015, {},                  nmk16_flip_w},
    {0x100016, 0x100017, {},                  HANDLER_NOP},
    {0x100018, 0x100019, {},                  nmk16_bg_bank_w},
    {0x10001e, 0x10001f, {},                  nmk16_sound_command_w},
    palette_5bit(0x120000, 0x1207ff),
    {0x130000, 0x130007, {},                  nmk16_scroll_w},
    {0x130008, 0x1307ff, {},                  HANDLER_NOP},
    {0x140000, 0x14ffff, HANDLER_RAM,         {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x170000, 0x170fff, HANDLER_RAM,         {nmk16_tx_ram_w, &nmk16_tx_ram}},
    {0x171000, 0x171fff, nmk16_tx_ram_r,      nmk16_tx_ram_w},
};
constexpr auto macross2_map = join_maps(macross2_rows, work_ram(0x1f0000));

// With no Z80 on the board, the 68000 drives both OKIs and their sample banks itself, through the
// low byte of each word. The background RAM sits at 0x09c000, where other boards have text RAM,
// and appears again at 0x09d000. There are no rows for scrolling or for a separate text layer.
constexpr MapRow<u16> bjtwin_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x080000, 0x080001, in_port_0_word_r,        {}},
    {0x080002, 0x080003, in_port_1_word_r,        {}},
    {0x080008, 0x080009, in_port_2_word_r,        {}},
    {0x08000a, 0x08000b, in_port_3_word_r,        {}},
    {0x080014, 0x080015, {},                      nmk16_flip_w},
    {0x084000, 0x084001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0x084010, 0x084011, OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w},
    {0x084020, 0x08402f, {},                      nmk16_sample_bank_word_w},
    palette_5bit(0x088000, 0x0887ff),
    {0x094000, 0x094001, {},                      nmk16_bg_bank_w},
    {0x094002, 0x094003, {},                      HANDLER_NOP},
    {0x09c000, 0x09cfff, HANDLER_RAM,             {nmk16_bg_ram_w, &nmk16_bg_ram}},
    {0x09d000, 0x09dfff, nmk16_bg_ram_r,          nmk16_bg_ram_w},
};
constexpr auto bjtwin_map = join_maps(bjtwin_rows, work_ram(0x0f0000));

// --- Maps of the Z80 ----------------------------------------------------------------------------

constexpr MapRow<u8> tharrier_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> tharrier_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,   YM2203_data_0_w},
};

// Everything is memory mapped, so the machine gives this CPU no I/O ports. RAM and the chips lie
// between two pieces of ROM, and the part of the 64 KB image from 0x2000 to 0x7fff is therefore
// never seen by the Z80.
constexpr MapRow<u8> mustang_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,              HANDLER_ROM},
    {0x2000, 0x27ff, HANDLER_RAM,              HANDLER_RAM},
    {0x4002, 0x4002, {},                       HANDLER_NOP},
    {0x4003, 0x4003, {},                       nmk16_sound_ack_w},
    {0x4008, 0x4008, YM3812_status_0_r,        YM3812_select_0_w},
    {0x4009, 0x4009, {},                       YM3812_data_0_w},
    {0x4010, 0x4011, nmk16_sound_latch_byte_r, {}},
    {0x4018, 0x4019, {},                       nmk16_sound_reply_byte_w},
    {0x6000, 0x6000, OKIM6295_status_0_r,      OKIM6295_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

// The first 32 KB of the program are fixed and the next 16 KB are the window that
// nmk16_sound_bank_w moves. Address 0xf000 has two meanings, the command when read and the reply
// when written. They are different latches, so an answer does not overwrite a command.
constexpr MapRow<u8> macross2_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   HANDLER_RAM},
    {0xe001, 0xe001, {},            nmk16_sound_bank_w},
    {0xf000, 0xf000, sound_latch_r, sound_latch2_w},
};

// Ports 0x90 to 0x97 go to nmk16_sample_bank_w as offsets 0 to 7: port 0x91 fills slot 1 of the
// first OKI and port 0x95 slot 1 of the second.
constexpr MapRow<u8> macross2_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r,   YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,     YM2203_data_0_w},
    {0x80, 0x80, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x88, 0x88, OKIM6295_status_1_r, OKIM6295_data_1_w},
    {0x90, 0x97, {},                  nmk16_sample_bank_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr YM2203Interface nmk16_ym2203{.num = 1,
                                       .baseclock = 2'000'000,
                                       .mixing_level = {level_pair(25, 25)},
                                       .irq_handler = {nmk16_ym2203_irq}};
constexpr YM3812Interface nmk16_ym3812{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {25}, .irq_handler = {nmk16_ym3812_irq}};
// The order of the regions matters: nmk16_sample_bank_w and sample_slots also take the first chip
// to be SOUND1 and the second SOUND2. If they were exchanged here alone, each chip's bank writes
// would change the other's samples.
constexpr OKIM6295Interface two_okis{.num = 2,
                                     .frequency = {24242, 24242},
                                     .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                     .mixing_level = {50, 50}};
constexpr OKIM6295Interface one_oki{
    .num = 1, .frequency = {24242}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

// What the 68000 gets in each frame: nothing at all, IRQ 4 and then IRQ 2 from nmk16_interrupt, or
// IRQ 4 alone. The last two also bring the regular IRQ 1.
enum class Interrupts { none, twice, irq4 };
// 256 or 384 visible columns; both show 224 lines.
enum class Screen { narrow, wide };

// What every board has: the 68000, its interrupts, the screen and the palette.
void construct_board(MachineDescription& md, int clock, const AddressMap& map,
                     Interrupts interrupts, Screen screen,
                     std::span<const GraphicsDecodeEntry> graphics, bool (*start)(),
                     void (*update)(Bitmap*, const Rectangle*)) {
    // This must remain the first CPU added: nmk16_interrupt raises its interrupts on CPU 0, and
    // sound_cpu counts on the Z80 coming second.
    CpuSlot& main = *mdesc_add_cpu(md, "", CPU_M68000, clock);
    main.memory(map);
    // The 2 is the number of calls in a frame, and nmk16_interrupt depends on it: cpu_getiloops
    // gives 0 at the first call, for IRQ 4, and 1 at the second, for IRQ 2.
    if (interrupts == Interrupts::twice) main.vblank_irq(nmk16_interrupt, 2);
    if (interrupts == Interrupts::irq4) main.vblank_irq(gen_irq4_hold);
    // The timer goes with either kind of vertical interrupt, so a board set to none runs without
    // any interrupt from here.
    if (interrupts != Interrupts::none) main.timed_irq(gen_irq1_hold, 112);
    md.machine_start_fn = nmk16_start;

    mdesc_set_timing(md, 60, 2500);
    if (screen == Screen::wide) {
        // The bitmap is 512 wide but the visible area stops at column 383. Bounds are inclusive,
        // so 0 to 383 is 384 columns and 16 to 239 is 224 lines.
        mdesc_set_screen(md, 512, 256, {0, 383, 16, 239});
    } else {
        mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    }
    md.gfx_decode_list = graphics;
    // The default for the boards. A machine with a smaller palette sets its own after
    // construct_board has returned.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, start, update);
    md.video_eof_fn = nmk16_video_eof;
}

// The only machine built with Interrupts::none: neither the vertical interrupt nor the IRQ 1 timer
// is set up for it.
void urashima_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, urashima_map, Interrupts::none, Screen::narrow,
                    nmk16_standard_graphics, urashima_video_start, urashima_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void vandyke_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, vandyke_map, Interrupts::twice, Screen::narrow,
                    nmk16_standard_graphics, vandyke_video_start, nmk16_video_update);
    mdesc_add_sound(md, "", two_okis);
}

// construct_board comes first, both to give the 68000 index 0 and because the palette size it sets
// is replaced further down. The YM2203 then drives the Z80's line through nmk16_ym2203_irq.
void tharrier_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, tharrier_map, Interrupts::twice, Screen::narrow,
                    tharrier_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(tharrier_sound_map)
        .ports(tharrier_sound_io);
    md.machine_reset_fn = nmk16_sound_reset;
    // Replaces the 1024 colours from construct_board, to match the 0x400 bytes of palette RAM in
    // tharrier_map. Placed before that call, it would be overwritten.
    mdesc_set_palette(md, 512);
    mdesc_add_sound(md, "fm", nmk16_ym2203);
    mdesc_add_sound(md, "", one_oki);
}

// The only machine with a YM3812, and so the only one where nmk16_sound_irq_update and its request
// bits are at work. The reset routine clears them along with the line.
void mustang_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, mustang_map, Interrupts::twice, Screen::narrow,
                    nmk16_standard_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(mustang_sound_map);
    md.machine_reset_fn = nmk16_sound_reset;
    mdesc_add_sound(md, "fm", nmk16_ym3812);
    mdesc_add_sound(md, "", one_oki);
}

void acrobatm_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, acrobatm_map, Interrupts::twice, Screen::narrow,
                    nmk16_standard_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void bioship_machine(MachineDescription& md) {
    construct_board(md, 16'000'000, bioship_map, Interrupts::twice, Screen::narrow,
                    bioship_graphics, bioship_video_start, bioship_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void tdragon_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, tdragon_map, Interrupts::irq4, Screen::narrow,
                    nmk16_standard_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void strahl_machine(MachineDescription& md) {
    construct_board(md, 12'000'000, strahl_map, Interrupts::twice, Screen::narrow, strahl_graphics,
                    strahl_video_start, strahl_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void hachamf_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, hachamf_map, Interrupts::irq4, Screen::narrow,
                    nmk16_standard_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_sound(md, "", two_okis);
}

// Black Heart runs on this machine too, with its own inputs and ROMs, so a change made here for
// Macross touches both games.
void macross_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, macross_map, Interrupts::irq4, Screen::narrow,
                    nmk16_standard_graphics, nmk16_video_start, nmk16_video_update);
    mdesc_add_sound(md, "", two_okis);
}

void gunnail_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, gunnail_map, Interrupts::irq4, Screen::wide,
                    nmk16_standard_graphics, gunnail_video_start, gunnail_video_update);
    mdesc_add_sound(md, "", two_okis);
}

// Shared by Macross II and Thunder Dragon 2. Commands reach the Z80 through the latch, and the Z80
// answers, plays the YM2203 and both OKIs, and chooses the sample banks. The 68000 has no access
// to the sound chips.
void macross2_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, macross2_map, Interrupts::irq4, Screen::wide, macross2_graphics,
                    macross2_video_start, nmk16_video_update);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(macross2_sound_map)
        .ports(macross2_sound_io);
    mdesc_add_sound(md, "fm", nmk16_ym2203);
    mdesc_add_sound(md, "", two_okis);
}

// Shared by Saboten Bombers, Bombjack Twin and Nouryoku Koujou Iinkai. No sound CPU is added,
// since bjtwin_map puts the OKIs on the 68000's own bus.
void bjtwin_machine(MachineDescription& md) {
    construct_board(md, 10'000'000, bjtwin_map, Interrupts::irq4, Screen::wide, bjtwin_graphics,
                    bjtwin_video_start, bjtwin_video_update);
    mdesc_add_sound(md, "", two_okis);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto system_port = port(
    active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2), active_low(0x0004, IPT_SERVICE1),
    active_low(0x0008, IPT_START1), active_low(0x0010, IPT_START2),
    active_low(0x00e0, IPT_UNKNOWN));

// Four neighbouring bits, from right at the bottom to up at the top, moved up by the shift. With a
// shift of 8 for player 2, up is 0x0800 and right 0x0100. The casts bring the int that a shift
// produces back to the port's 16 bits.
constexpr auto stick(int player, u16 shift) {
    return joystick_8way(player, {.up = u16(0x08 << shift), .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift), .right = u16(0x01 << shift)});
}

// The two bits directly above the stick: 0x0010 and 0x0020 for a shift of 0, 0x1000 and 0x2000 for
// 8.
constexpr auto two_buttons(int player, u16 shift) {
    return buttons(player, {u16(0x10 << shift), u16(0x20 << shift)});
}

// One word for both players, player 1 in the low byte and player 2 in the high byte. The top two
// bits of each byte have no known use and idle at 1 like the rest.
constexpr auto player_port = port(
    stick(1, 0), two_buttons(1, 0), active_low(0x00c0, IPT_UNKNOWN),
    stick(2, 8), two_buttons(2, 8), active_low(0xc000, IPT_UNKNOWN));

// Vandyke and Black Heart: the start buttons beside the sticks.
constexpr auto vandyke_players = port(
    stick(1, 0), two_buttons(1, 0), active_low(0x0040, IPT_UNKNOWN), active_low(0x0080, IPT_START1),
    stick(2, 8), two_buttons(2, 8), active_low(0x4000, IPT_UNKNOWN), active_low(0x8000, IPT_START2));

// Like player_port, but the bit above the second button is a third one, so the masks are written
// out instead of using two_buttons.
constexpr auto tdragon2_players = port(
    stick(1, 0), buttons(1, {0x0010, 0x0020, 0x0040}), active_low(0x0080, IPT_UNKNOWN),
    stick(2, 8), buttons(2, {0x1000, 0x2000, 0x4000}), active_low(0x8000, IPT_UNKNOWN));

// The two ports that tharrier_map reads inverted. Player 2's stick and the coins are wired to
// both, and player 1's single button in the first port shows on three bits at once (0x00e0). The
// active-high bit 0x8000 idles at 0, so after the inversion the program reads it as 1, unlike the
// idle bits around it.
constexpr auto tharrier_inputs = join(
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x0004, IPT_SERVICE1), active_low(0x0008, IPT_START1),
         active_low(0x0010, IPT_START2), buttons(1, {0x00e0}), stick(2, 8), two_buttons(2, 8),
         active_low(0x4000, IPT_UNKNOWN), active_high(0x8000, IPT_UNUSED)),
    port(stick(1, 0), active_low(0x0010, IPT_COIN1), active_low(0x0020, IPT_COIN2),
         active_low(0x0040, IPT_UNKNOWN), active_low(0x0080, IPT_BUTTON3 | ipf_player(1)),
         stick(2, 8), two_buttons(2, 8), active_low(0x4000, IPT_UNKNOWN),
         active_low(0x8000, IPT_BUTTON3 | ipf_player(2))));

// --- Coin tables ----------------------------------------------------------------------------------

// In the order of the board's table, value 0 in fourth place: "5 Coins/3 Credits", or in Coin A
// "Free Play".
constexpr std::array<DipSetting, 16> c16(const char* zero) {
    // The settings are in the order shown to the user, not by value, but each value from 0 to 15
    // appears once, so every position of the four switches has a name. Values are those of the
    // field alone: dip_field sets them to the mask, and 0xe for Coin A is 0x00e0 in the port.
    return {{{0x4, "4 Coins/1 Credit"}, {0xa, "3 Coins/1 Credit"}, {0x1, "2 Coins/1 Credit"},
             {0x0, zero}, {0x2, "3 Coins/2 Credits"}, {0x8, "4 Coins/3 Credits"},
             {0xf, "1 Coin/1 Credit", is_default}, {0xc, "3 Coins/4 Credits"},
             {0xe, "2 Coins/3 Credits"}, {0x7, "1 Coin/2 Credits"}, {0x6, "2 Coins/5 Credits"},
             {0xb, "1 Coin/3 Credits"}, {0x3, "1 Coin/4 Credits"}, {0xd, "1 Coin/5 Credits"},
             {0x5, "1 Coin/6 Credits"}, {0x9, "1 Coin/7 Credits"}}};
}
// A complete port in itself, used as the second switch bank by Urashima Mahjong, Macross, Macross
// II and Thunder Dragon 2. The two halves differ only in what value 0 means, so free play can be
// chosen with Coin A alone.
constexpr auto c16_coins = port(dip_field(0x000f, "Coin B", c16("5 Coins/3 Credits")),
                                dip_field(0x00f0, "Coin A", c16("Free Play")));

// Values as the three bits of the field read them, value 0 first: "5 Coins/1 Credit", or
// "Free Play".
constexpr std::array<DipSetting, 8> c8_table(const char* zero) {
    return {{{0, zero}, {4, "4 Coins/1 Credit"}, {2, "3 Coins/1 Credit"}, {6, "2 Coins/1 Credit"},
             {7, "1 Coin/1 Credit", is_default}, {3, "1 Coin/2 Credits"},
             {5, "1 Coin/3 Credits"}, {1, "1 Coin/4 Credits"}}};
}
// For Bio-ship, Vandyke and Acrobat Mission, where all three switches at 0 still ask for coins.
constexpr auto c8 = c8_table("5 Coins/1 Credit");
// For Black Heart, GunNail, Saboten Bombers and Bombjack Twin. It differs from c8 at value 0
// alone.
constexpr auto c8f = c8_table("Free Play");

// The rates of c8 with the three bits of the field in reverse order: "4 Coins/1 Credit" is 4 (100)
// there and 1 (001) here. The values 0, 2, 5 and 7 read the same both ways, so a mix-up of the
// tables shows only at the other four.
constexpr DipSetting s8[] = {
    {0, "5 Coins/1 Credit"}, {1, "4 Coins/1 Credit"}, {2, "3 Coins/1 Credit"},
    {3, "2 Coins/1 Credit"}, {7, "1 Coin/1 Credit", is_default}, {6, "1 Coin/2 Credits"},
    {5, "1 Coin/3 Credits"}, {4, "1 Coin/4 Credits"},
};
// An order of its own. With the top bit set the price is 8 minus the value, so 5 means three coins
// for a credit; with it clear a coin gives 5 minus the value, so 2 means three credits. By that
// rule 0 would give five, but it is free play instead.
constexpr DipSetting t8[] = {
    {4, "4 Coins/1 Credit"}, {5, "3 Coins/1 Credit"}, {6, "2 Coins/1 Credit"},
    {7, "1 Coin/1 Credit", is_default}, {3, "1 Coin/2 Credits"}, {2, "1 Coin/3 Credits"},
    {1, "1 Coin/4 Credits"}, {0, "Free Play"},
};
// The same values as s8 except for 0, which is free play here instead of five coins.
constexpr DipSetting h8[] = {
    {1, "4 Coins/1 Credit"}, {2, "3 Coins/1 Credit"}, {3, "2 Coins/1 Credit"},
    {7, "1 Coin/1 Credit", is_default}, {6, "1 Coin/2 Credits"}, {5, "1 Coin/3 Credits"},
    {4, "1 Coin/4 Credits"}, {0, "Free Play"},
};

// "3" is the default and always has all bits of the mask set, so the caller names just the other
// three. The two orders in use are not the same: Thunder Dragon passes 0x0002 for two lives and
// 0x0001 for four, while Bombjack Twin passes 0x0040 for two and 0x0080 for four, the lower bit
// first.
constexpr auto lives_1_to_4 = [](u16 mask, u16 one, u16 two, u16 four) {
    return dip(mask, "Lives", {{one, "1"}, {two, "2"}, {mask, "3", is_default}, {four, "4"}});
};

// --- Switches of each game ----------------------------------------------------------------------

constexpr auto urashima_ports = join(
    system_port, player_port,
    port(service_mode(0x0001), unknown_switches<0x0002>(), on_when_low(0x0004, "Flip Screen"),
         dip(0x0008, "Language", {{0x0000, "English", is_default}, {0x0008, "Japanese"}}),
         unknown_switches<0x00f0>()),
    c16_coins);

// Three ports instead of the usual four: the switches are one 16-bit bank, read at 0x080008. Flip
// Screen is therefore bit 8 and not bit 0.
constexpr auto tharrier_ports = join(
    tharrier_inputs,
    port(unknown_switches<0x00ff>(), on_when_low(0x0100, "Flip Screen"),
         unknown_switches<0xfe00>()));

// Here too the switches fill one 16-bit port, but in front of it stand the ordinary coin and
// player ports, not inverted.
constexpr auto mustang_ports = join(
    system_port, player_port,
    port(unknown_switches<0x00ff>(), on_when_low(0x0100, "Flip Screen"),
         unknown_switches<0xfe00>()));

// The order of the ports is the order in which the map reads them: port 0 coins, port 1 players,
// ports 2 and 3 the two banks of switches. A port inserted or left out would shift all that
// follow.
constexpr auto bioship_ports = join(
    system_port, player_port,
    port(on_when_low(0x0001, "Flip Screen"),
         dip(0x0006, "Difficulty", {{0x0000, "Easy"}, {0x0006, "Normal", is_default},
                                    {0x0002, "Hard"}, {0x0004, "Hardest"}}),
         service_mode(0x0008), unknown_switches<0x0010>(),
         on_when_low(0x0020, "Demo Sounds", is_default),
         dip(0x00c0, "Lives", {{0x0000, "2"}, {0x00c0, "3", is_default}, {0x0080, "4"},
                               {0x0040, "5"}})),
    port(unknown_switches<0x0003>(), dip_field(0x001c, "Coin B", c8),
         dip_field(0x00e0, "Coin A", c8)));

// Lives is a single switch here, with two settings. The start buttons come from vandyke_players,
// beside the sticks.
constexpr auto vandyke_ports = join(
    system_port, vandyke_players,
    port(dip(0x0001, "Lives", {{0x0000, "2"}, {0x0001, "3", is_default}}),
         unknown_switches<0x0006>(), service_mode(0x0008), unknown_switches<0x00f0>()),
    port(unknown_switches<0x0003>(), dip_field(0x001c, "Coin B", c8),
         dip_field(0x00e0, "Coin A", c8)));

// The lives are not coded as on Bio-ship, though the mask is the same: 0x0040 is two lives here
// and five there, and 0x0000 is five here and two there.
constexpr auto blkheart_ports = join(
    system_port, vandyke_players,
    port(on_when_low(0x0001, "Flip Screen"), unknown_switches<0x003e>(),
         dip(0x00c0, "Lives", {{0x0040, "2"}, {0x00c0, "3", is_default}, {0x0080, "4"},
                               {0x0000, "5"}})),
    port(unknown_switches<0x0003>(), dip_field(0x001c, "Coin B", c8f),
         dip_field(0x00e0, "Coin A", c8f)));

constexpr auto gunnail_ports = join(
    system_port, player_port,
    port(on_when_low(0x0001, "Flip Screen"), unknown_switches<0x00fe>()),
    port(unknown_switches<0x0003>(), dip_field(0x001c, "Coin B", c8f),
         dip_field(0x00e0, "Coin A", c8f)));

// Coins are on the first bank and the game's options on the second, the other way round from
// Bio-ship and Vandyke. The lives are coded as in Black Heart.
constexpr auto acrobatm_ports = join(
    system_port, player_port,
    port(on_when_low(0x0001, "Demo Sounds", is_default), on_when_low(0x0002, "Flip Screen"),
         dip_field(0x001c, "Coin B", c8), dip_field(0x00e0, "Coin A", c8)),
    port(service_mode(0x0001),
         dip(0x0006, "Extend", {{0x0000, "None"}, {0x0002, "50k, 100k"},
                                {0x0006, "100k, 100k", is_default}, {0x0004, "100k, 200k"}}),
         dip(0x0008, "Language", {{0x0008, "English", is_default}, {0x0000, "Japanese"}}),
         dip(0x0030, "Difficulty", {{0x0000, "Easy"}, {0x0030, "Normal", is_default},
                                    {0x0010, "Hard"}, {0x0020, "Hardest"}}),
         dip(0x00c0, "Lives", {{0x0040, "2"}, {0x00c0, "3", is_default}, {0x0080, "4"},
                               {0x0000, "5"}})));

// Coin A is in the lowest three bits and Coin B above it, the reverse of the games that use c8.
// The table is reversed too, which is why this one takes s8.
constexpr auto strahl_ports = join(
    system_port, player_port,
    port(dip_field(0x0007, "Coin A", s8), dip_field(0x0038, "Coin B", s8),
         on_when_low(0x0040, "Flip Screen"), on_when_low(0x0080, "Demo Sounds", is_default)),
    port(dip(0x0003, "Lives", {{0x0002, "2"}, {0x0003, "3", is_default}, {0x0001, "4"},
                               {0x0000, "5"}}),
         dip(0x000c, "Difficulty", {{0x0008, "Easy"}, {0x000c, "Medium", is_default},
                                    {0x0004, "Hard"}, {0x0000, "Hardest"}}),
         unknown_switches<0x0010>(),
         dip(0x0060, "Bonus Life", {{0x0040, "100k and every 200k"},
                                    {0x0060, "200k and every 200k", is_default},
                                    {0x0020, "300k and every 300k"}, {0x0000, "None"}}),
         service_mode(0x0080)));

// Both switch ports are described over all 16 bits, where most games here define the low byte
// alone. The two bits for the lives are swapped compared with Bombjack Twin: 0x0002 is two lives
// and 0x0001 four.
constexpr auto tdragon_ports = join(
    system_port, player_port,
    port(lives_1_to_4(0x0003, 0x0000, 0x0002, 0x0001), unknown_switches<0x007c>(),
         on_when_low(0x0080, "Flip Screen"), unknown_switches<0xff00>()),
    port(dip_field(0x0007, "Coin A", t8), dip_field(0x0038, "Coin B", t8),
         unknown_switches<0xffc0>()));

// Not all defaults are the setting with the bits at 1: English, the default language, is 0x0000.
// Coins take h8 and the lives are coded as in Thunder Dragon.
constexpr auto hachamf_ports = join(
    system_port, player_port,
    port(dip_field(0x0007, "Coin A", h8), dip_field(0x0038, "Coin B", h8),
         on_when_low(0x0040, "Demo Sounds", is_default), unknown_switches<0x0080>()),
    port(lives_1_to_4(0x0003, 0x0000, 0x0002, 0x0001), unknown_switches<0x000c>(),
         dip(0x0030, "Difficulty", {{0x0020, "Easy"}, {0x0030, "Normal", is_default},
                                    {0x0010, "Hard"}, {0x0000, "Hardest"}}),
         dip(0x0040, "Language", {{0x0000, "English", is_default}, {0x0040, "Japanese"}}),
         on_when_low(0x0080, "Flip Screen", is_default)));

// Three buttons for each player through tdragon2_players, and the 16-step coin table as its second
// bank. In the lives, 0x0040 is two and 0x0080 four.
constexpr auto tdragon2_ports = join(
    system_port, tdragon2_players,
    port(service_mode(0x0001), on_when_low(0x0002, "Demo Sounds", is_default),
         on_when_low(0x0004, "Flip Screen"), unknown_switches<0x0038>(),
         lives_1_to_4(0x00c0, 0x0000, 0x0040, 0x0080)),
    c16_coins);

// English is 0x0000 here as well, but Japanese is the default, so all the known switches start at
// 1 except those written as on when low, such as Demo Sounds.
constexpr auto sabotenb_ports = join(
    system_port, player_port,
    port(on_when_low(0x0001, "Flip Screen"),
         dip(0x0002, "Language", {{0x0000, "English"}, {0x0002, "Japanese", is_default}}),
         dip(0x000c, "Difficulty", {{0x0008, "Easy"}, {0x000c, "Normal", is_default},
                                    {0x0004, "Hard"}, {0x0000, "Hardest"}}),
         unknown_switches<0x0030>(), lives_1_to_4(0x00c0, 0x0000, 0x0040, 0x0080)),
    port(unknown_switches<0x0001>(), on_when_low(0x0002, "Demo Sounds", is_default),
         dip_field(0x001c, "Coin B", c8f), dip_field(0x00e0, "Coin A", c8f)));

// The starting level is three bits beginning at bit 1, and its eight settings use up every even
// value from 0x0000 to 0x000e. These values are already in the port's position, unlike the coin
// tables that go through dip_field.
constexpr auto bjtwin_ports = join(
    system_port, player_port,
    port(on_when_low(0x0001, "Flip Screen"),
         dip(0x000e, "Starting level", {{0x0008, "Germany"}, {0x0004, "Thailand"},
                                        {0x000c, "Nevada"}, {0x000e, "Japan", is_default},
                                        {0x0006, "Korea"}, {0x000a, "England"},
                                        {0x0002, "Hong Kong"}, {0x0000, "China"}}),
         dip(0x0030, "Difficulty", {{0x0020, "Easy"}, {0x0030, "Normal", is_default},
                                    {0x0010, "Hard"}, {0x0000, "Hardest"}}),
         lives_1_to_4(0x00c0, 0x0000, 0x0040, 0x0080)),
    port(unknown_switches<0x0001>(), on_when_low(0x0002, "Demo Sounds", is_default),
         dip_field(0x001c, "Coin B", c8f), dip_field(0x00e0, "Coin A", c8f)));

// Free play has a switch of its own, bit 4, so value 0 of Coinage is an ordinary rate, "2 Coins/3
// Credits". A single Coinage field serves both slots.
constexpr auto nouryoku_ports = join(
    system_port, player_port,
    port(dip(0x0003, "Life Decrease Speed", {{0x0002, "Slow"}, {0x0003, "Normal", is_default},
                                             {0x0001, "Fast"}, {0x0000, "Very Fast"}}),
         dip(0x000c, "Difficulty", {{0x0008, "Easy"}, {0x000c, "Normal", is_default},
                                    {0x0004, "Hard"}, {0x0000, "Very Hard"}}),
         on_when_low(0x0010, "Free Play"),
         dip(0x00e0, "Coinage", {{0x0020, "4 Coins/1 Credit"}, {0x00a0, "3 Coins/1 Credit"},
                                 {0x0060, "2 Coins/1 Credit"}, {0x0000, "2 Coins/3 Credits"},
                                 {0x00e0, "1 Coin/1 Credit", is_default},
                                 {0x00c0, "1 Coin/2 Credits"}, {0x0040, "1 Coin/3 Credits"},
                                 {0x0080, "1 Coin/4 Credits"}})),
    port(unknown_switches<0x001f>(), on_when_low(0x0020, "Flip Screen"),
         on_when_low(0x0040, "Demo Sounds", is_default), service_mode(0x0080)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Gfx regions are freed once decoded; Bio-ship's tile map (gfx5) is read at every redraw.
constexpr u32 dispose = REGIONFLAG_DISPOSE;

// The two halves of the program fill the region, unless each file is said to be shorter.
constexpr auto program(u32 size, const char* even, const char* odd, u32 file = 0) {
    // The 68000's bus is 16 bits wide, so two byte-wide ROMs alternate, the even addresses first.
    // With a file size of 0 each ROM is half the region: 0x20000 bytes for a region of 0x40000.
    // With 0x20000 given for a region of 0x80000, the pair fills the first 0x40000 bytes and
    // nothing is loaded above.
    return join(rom_region(REGION_TYPE_CPU1, size),
                rom_interleaved(0, file ? file : size / 2, {even, odd}));
}

// For a single ROM of 16-bit words whose bytes are stored in the opposite order. It serves sprite
// ROMs and also whole programs, as for Macross, where program has no pair to interleave.
constexpr auto swapped_image(int region, const char* name, u32 length, u32 flags = 0) {
    return join(rom_region(region, length, flags), rom_load(name, 0, length, swapped_bytes));
}

constexpr auto two_proms(const char* first, const char* second) {
    return join(rom_region(REGION_TYPE_PROMS, 0x200), rom_series(0, 0x100, {first, second}));
}

constexpr auto three_proms(const char* first, const char* second, const char* third) {
    return join(rom_region(REGION_TYPE_PROMS, 0x220), rom_series(0, 0x100, {first, second}),
                rom_load(third, 0x200, 0x20));
}

// Loaded from offset 0, so the OKI finds the start of the ROM in its window with no bank write.
// The boards whose sets use this have no sample bank port in their maps.
constexpr auto two_sample_roms(const char* first, const char* second) {
    return join(rom_image(REGION_TYPE_SOUND1, first, 0x80000),
                rom_image(REGION_TYPE_SOUND2, second, 0x80000));
}

// The later boards' sample ROMs lie above the OKI's window, which the bank port fills.
constexpr auto banked_samples(int region, const char* name, u32 length) {
    // The extra 0x40000 in front is the window itself, with no file behind it: the chip has
    // nothing to play until the program has written a bank. Bank 0 is the start of the file, at
    // 0x40000. The length should be a power of two, since nmk16_sample_bank_w wraps the bank
    // number with a mask.
    return join(rom_region(region, 0x40000 + length), rom_load(name, 0x40000, length));
}

constexpr auto urashima_roms =
    join(program(0x40000, "um-2.15d", "um-1.15c"),
         rom_image(REGION_TYPE_GFX1, "um-5.22j", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "um-7.4l", 0x80000, dispose),
         rom_image(REGION_TYPE_GFX3, "um-6.2l", 0x80000, dispose),
         rom_region(REGION_TYPE_PROMS, 0x240), rom_series(0, 0x100, {"um-10.2b", "um-11.2c"}),
         rom_series(0x200, 0x20, {"um-12.20c", "um-13.10l"}),
         rom_image(REGION_TYPE_SOUND1, "um-3.22c", 0x80000));

// Text tiles fill the first half of a 0x20000 region and nothing is loaded into the second. The
// sprites are two 512 KB ROMs interleaved byte by byte into 1 MB.
constexpr auto tharrier_roms =
    join(program(0x40000, "2", "3"), rom_image(REGION_TYPE_CPU2, "12", 0x10000),
         rom_region(REGION_TYPE_GFX1, 0x20000, dispose), rom_load("1", 0, 0x10000),
         rom_image(REGION_TYPE_GFX2, "89050-4", 0x80000, dispose),
         rom_region(REGION_TYPE_GFX3, 0x100000, dispose),
         rom_interleaved(0, 0x80000, {"89050-13", "89050-17"}),
         two_sample_roms("89050-8", "89050-10"), rom_region(REGION_TYPE_PROMS, 0x140),
         rom_load("25", 0, 0x100), rom_series(0x100, 0x20, {"23", "26"}));

// The same graphics ROMs serve all three Mustang sets, so a change here reaches the parent and
// both clones.
constexpr auto mustang_graphics_roms =
    join(rom_image(REGION_TYPE_GFX1, "90058-1", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "90058-4", 0x80000, dispose),
         rom_region(REGION_TYPE_GFX3, 0x100000, dispose),
         rom_interleaved(0, 0x80000, {"90058-8", "90058-9"}));

constexpr auto mustang_roms = join(
    program(0x40000, "2.bin", "3.bin"), rom_image(REGION_TYPE_CPU2, "90058-7", 0x10000),
    mustang_graphics_roms, two_sample_roms("90058-5", "90058-6"), two_proms("10.bpr", "90058-11"));

constexpr auto mustangs_roms =
    join(program(0x40000, "90058-2", "90058-3"), rom_image(REGION_TYPE_CPU2, "90058-7", 0x10000),
         mustang_graphics_roms, two_sample_roms("90058-5", "90058-6"),
         two_proms("90058-10", "90058-11"));

// The bootleg has its own sound program and a single small sample ROM of 64 KB, and lists no
// PROMs. The graphics are those of the other sets.
constexpr auto mustangb_roms =
    join(program(0x40000, "mustang.14", "mustang.13"),
         rom_image(REGION_TYPE_CPU2, "mustang.16", 0x10000), mustang_graphics_roms,
         rom_image(REGION_TYPE_SOUND1, "mustang.17", 0x10000));

// GFX5 is the one graphics region here without the dispose flag: the tile map in it is still
// needed while the game runs. Its two ROMs hold the halves of 16-bit words and are interleaved for
// that reason.
constexpr auto bioship_roms =
    join(program(0x40000, "2", "1"), rom_region(REGION_TYPE_GFX1, 0x20000, dispose),
         rom_load("7", 0, 0x10000), rom_image(REGION_TYPE_GFX2, "sbs-g.01", 0x80000, dispose),
         rom_image(REGION_TYPE_GFX3, "sbs-g.03", 0x80000, dispose),
         rom_image(REGION_TYPE_GFX4, "sbs-g.02", 0x80000, dispose),
         rom_region(REGION_TYPE_GFX5, 0x20000), rom_interleaved(0, 0x10000, {"8", "9"}),
         rom_image(REGION_TYPE_CPU2, "6", 0x10000), two_sample_roms("sbs-g.04", "sbs-g.05"));

// The sprites are four ROMs in two interleaved pairs. The first pair fills the lower 1 MB of the
// region and the second the upper, so the even and odd bytes of a word always come from the same
// pair.
constexpr auto vandyke_roms = join(
    program(0x40000, "vdk-1.16", "vdk-2.15"), rom_image(REGION_TYPE_CPU2, "vdk-4.127", 0x10000),
    rom_image(REGION_TYPE_GFX1, "vdk-3.222", 0x10000, dispose),
    rom_image(REGION_TYPE_GFX2, "vdk-01.13", 0x80000, dispose),
    rom_region(REGION_TYPE_GFX3, 0x200000, dispose),
    rom_interleaved(0, 0x80000, {"vdk-07.202", "vdk-06.203"}),
    rom_interleaved(0x100000, 0x80000, {"vdk-04.2-1", "vdk-05.3-1"}),
    two_sample_roms("vdk-02.126", "vdk-03.165"), two_proms("ic100.bpr", "ic101.bpr"));

constexpr auto blkheart_rest =
    join(rom_image(REGION_TYPE_CPU2, "4.bin", 0x10000),
         rom_image(REGION_TYPE_GFX1, "3.bin", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "90068-5.bin", 0x100000, dispose),
         swapped_image(REGION_TYPE_GFX3, "90068-8.bin", 0x100000, dispose),
         two_sample_roms("90068-1.bin", "90068-2.bin"), two_proms("9.bpr", "10.bpr"));

// The region is 0x80000 long because macross_map gives the 68000 that much ROM, while the two
// program files cover 0x40000 of it.
constexpr auto blkheart_roms =
    join(program(0x80000, "blkhrt.7", "blkhrt.6", 0x20000), blkheart_rest);
constexpr auto blkhearj_roms = join(program(0x80000, "7.bin", "6.bin", 0x20000), blkheart_rest);

constexpr auto acrobatm_roms = join(
    program(0x40000, "02_ic100.bin", "01_ic101.bin"),
    rom_region(REGION_TYPE_GFX1, 0x20000, dispose), rom_load("03_ic79.bin", 0, 0x10000),
    rom_image(REGION_TYPE_GFX2, "09_ic8.bin", 0x100000, dispose),
    rom_region(REGION_TYPE_GFX3, 0x180000, dispose), rom_load("07_ic42.bin", 0, 0x100000),
    rom_load("08_ic29.bin", 0x100000, 0x80000), rom_image(REGION_TYPE_CPU2, "04_ic74.bin", 0x10000),
    two_sample_roms("05_ic54.bin", "06_ic53.bin"), two_proms("10_ic81.bin", "11_ic80.bin"));

// Common to both Strahl sets, which differ in their two program ROMs. The sprites are three ROMs
// of 512 KB one after the other, not interleaved.
constexpr auto strahl_rest =
    join(rom_region(REGION_TYPE_GFX1, 0x20000, dispose), rom_load("strahl-3.73", 0, 0x10000),
         rom_image(REGION_TYPE_GFX2, "str7b2r0.275", 0x40000, dispose),
         rom_region(REGION_TYPE_GFX3, 0x180000, dispose),
         rom_series(0, 0x80000, {"strl3-01.32", "strl4-02.57", "strl5-03.58"}),
         rom_image(REGION_TYPE_GFX4, "str6b1w1.776", 0x80000, dispose),
         rom_image(REGION_TYPE_CPU2, "strahl-4.66", 0x10000),
         two_sample_roms("str8pmw1.540", "str9pew1.639"));

constexpr auto strahl_roms = join(program(0x40000, "strahl-2.82", "strahl-1.83"), strahl_rest);
constexpr auto strahla_roms = join(program(0x40000, "rom2", "rom1"), strahl_rest);

constexpr auto tdragon_roms =
    join(program(0x80000, "thund.8", "thund.7", 0x20000),
         rom_image(REGION_TYPE_GFX1, "thund.6", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "thund.5", 0x100000, dispose),
         swapped_image(REGION_TYPE_GFX3, "thund.4", 0x100000, dispose),
         rom_image(REGION_TYPE_CPU2, "thund.1", 0x10000), rom_region(REGION_TYPE_SOUND1, 0x100000),
         rom_series(0, 0x80000, {"thund.2", "thund.3"}), two_proms("9.bin", "10.bin"));

// The same sizes of tiles and sprites as the parent, but cut differently: the tiles are two halves
// in a row, and the sprites a byte-wide pair to interleave, where the parent has one ROM with
// swapped bytes. Two further ROMs go to a user region.
constexpr auto tdragonb_roms = join(program(0x80000, "td_04.bin", "td_03.bin", 0x20000),
                                    rom_image(REGION_TYPE_GFX1, "td_08.bin", 0x20000, dispose),
                                    rom_region(REGION_TYPE_GFX2, 0x100000, dispose),
                                    rom_series(0, 0x80000, {"td_06.bin", "td_07.bin"}),
                                    rom_region(REGION_TYPE_GFX3, 0x100000, dispose),
                                    rom_interleaved(0, 0x80000, {"td_10.bin", "td_09.bin"}),
                                    rom_region(REGION_TYPE_USER1, 0x20000),
                                    rom_series(0, 0x10000, {"td_02.bin", "td_01.bin"}));

constexpr auto hachamf_roms = join(program(0x40000, "hmf_07.rom", "hmf_06.rom"),
                                   rom_image(REGION_TYPE_CPU2, "hmf_01.rom", 0x10000),
                                   rom_image(REGION_TYPE_GFX1, "hmf_05.rom", 0x20000, dispose),
                                   rom_image(REGION_TYPE_GFX2, "hmf_04.rom", 0x80000, dispose),
                                   swapped_image(REGION_TYPE_GFX3, "hmf_08.rom", 0x100000, dispose),
                                   two_sample_roms("hmf_02.rom", "hmf_03.rom"));

// The program is one 16-bit ROM filling the whole 0x80000, so it is loaded with its bytes swapped
// and not through program.
constexpr auto macross_roms =
    join(swapped_image(REGION_TYPE_CPU1, "921a03", 0x80000),
         rom_image(REGION_TYPE_CPU2, "921a02", 0x10000),
         rom_image(REGION_TYPE_GFX1, "921a01", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "921a04", 0x200000, dispose),
         swapped_image(REGION_TYPE_GFX3, "921a07", 0x200000, dispose),
         two_sample_roms("921a05", "921a06"), three_proms("921a08", "921a09", "921a10"));

constexpr auto gunnail_roms =
    join(program(0x80000, "3e.bin", "3o.bin"), rom_image(REGION_TYPE_CPU2, "92077_2.bin", 0x10000),
         rom_image(REGION_TYPE_GFX1, "1.bin", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "92077-4.bin", 0x100000, dispose),
         swapped_image(REGION_TYPE_GFX3, "92077-7.bin", 0x200000, dispose),
         two_sample_roms("92077-6.bin", "92077-5.bin"), three_proms("8.bpr", "9.bpr", "10.bpr"));

// The sound CPU's program is seen again from 0x10000, where its banks begin.
constexpr auto macross2_sound_program(const char* name) {
    // The 128 KB file is loaded at 0 for the fixed part and again at 0x10000 for the banks, so
    // bank 0 of nmk16_sound_bank_w is the file's start and bank 7, at 0x2c000, its last 16 KB. The
    // second load replaces the upper half of the first, which is still found at 0x20000.
    return join(rom_region(REGION_TYPE_CPU2, 0x30000), rom_load(name, 0, 0x20000),
                rom_reload(0x10000, 0x20000));
}

// The two sample ROMs differ in size, 32 banks against 16, so one bank number can mean different
// places: 0x12 is read from 0x160000 for the first OKI, but wraps to bank 2, at 0x60000, for the
// second.
constexpr auto macross2_roms =
    join(swapped_image(REGION_TYPE_CPU1, "mcrs2j.3", 0x80000), macross2_sound_program("mcrs2j.2"),
         rom_image(REGION_TYPE_GFX1, "mcrs2j.1", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "bp932an.a04", 0x200000, dispose),
         rom_region(REGION_TYPE_GFX3, 0x400000, dispose),
         rom_load("bp932an.a07", 0, 0x200000, swapped_bytes),
         rom_load("bp932an.a08", 0x200000, 0x200000, swapped_bytes),
         banked_samples(REGION_TYPE_SOUND1, "bp932an.a06", 0x200000),
         banked_samples(REGION_TYPE_SOUND2, "bp932an.a05", 0x100000),
         two_proms("mcrs2bpr.9", "mcrs2bpr.10"));

constexpr auto tdragon2_roms =
    join(swapped_image(REGION_TYPE_CPU1, "6.bin", 0x80000), macross2_sound_program("5.bin"),
         rom_image(REGION_TYPE_GFX1, "1.bin", 0x20000, dispose),
         rom_image(REGION_TYPE_GFX2, "ww930914.2", 0x200000, dispose),
         rom_region(REGION_TYPE_GFX3, 0x400000, dispose),
         rom_load("ww930917.7", 0, 0x200000, swapped_bytes),
         rom_load("ww930918.8", 0x200000, 0x200000, swapped_bytes),
         banked_samples(REGION_TYPE_SOUND1, "ww930916.4", 0x200000),
         banked_samples(REGION_TYPE_SOUND2, "ww930915.3", 0x200000), two_proms("9.bpr", "10.bpr"));

constexpr auto sabotenb_layout(const char* even, const char* odd, const char* text,
                               const char* tiles, const char* sprites, const char* samples1,
                               const char* samples2) {
    // The set shared by Saboten Bombers and Nouryoku Koujou Iinkai, which differ in file names
    // alone. The program pair fills its region, so program needs no file size, and no PROMs are
    // listed.
    return join(program(0x80000, even, odd), rom_image(REGION_TYPE_GFX1, text, 0x10000, dispose),
                rom_image(REGION_TYPE_GFX2, tiles, 0x200000, dispose),
                swapped_image(REGION_TYPE_GFX3, sprites, 0x200000, dispose),
                banked_samples(REGION_TYPE_SOUND1, samples1, 0x100000),
                banked_samples(REGION_TYPE_SOUND2, samples2, 0x100000));
}

constexpr auto sabotenb_roms = sabotenb_layout("ic76.sb1", "ic75.sb2", "ic35.sb3", "ic32.sb4",
                                               "ic100.sb5", "ic30.sb6", "ic27.sb7");
constexpr auto nouryoku_roms =
    sabotenb_layout("ic76.1", "ic75.2", "ic35.3", "ic32.4", "ic100.5", "ic30.6", "ic27.7");

// On the same machine as the sets above but not of their layout: the program files are shorter,
// tiles and sprites are 1 MB each instead of 2 MB, and there are PROMs.
constexpr auto bjtwin_roms =
    join(program(0x80000, "93087-1.bin", "93087-2.bin", 0x20000),
         rom_image(REGION_TYPE_GFX1, "93087-3.bin", 0x10000, dispose),
         rom_image(REGION_TYPE_GFX2, "93087-4.bin", 0x100000, dispose),
         swapped_image(REGION_TYPE_GFX3, "93087-5.bin", 0x100000, dispose),
         banked_samples(REGION_TYPE_SOUND1, "93087-6.bin", 0x100000),
         banked_samples(REGION_TYPE_SOUND2, "93087-7.bin", 0x100000), two_proms("8.bpr", "9.bpr"));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;
constexpr u32 protection = GAMEFLAG_PROTECTION;  // a device of the board's own, not modelled
constexpr const char* upl = "UPL";
constexpr const char* sammy = "UPL (American Sammy license)";
constexpr const char* nmk_tecmo = "NMK / Tecmo";

// clang-format off
constexpr GameRecord mustang{"mustang", "", "1990", "US AAF Mustang (Japan)", upl,
    mustang_machine, mustang_ports, mustang_roms, ORIENT_ROT0 | no_sound};
// Named, like the other parents that have clones, so that clone_of can start from it in the table
// below.
constexpr GameRecord blkheart{"blkheart", "", "1991", "Black Heart", upl, macross_machine,
    blkheart_ports, blkheart_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | no_sound};
constexpr GameRecord strahl{"strahl", "", "1992", "Koutetsu Yousai Strahl (Japan set 1)", upl,
    strahl_machine, strahl_ports, strahl_roms, ORIENT_ROT0 | no_sound | protection};
constexpr GameRecord tdragon{"tdragon", "", "1991", "Thunder Dragon", nmk_tecmo,
    tdragon_machine, tdragon_ports, tdragon_roms,
    ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | protection};

// A clone takes its machine, inputs and other fields from its parent unless it names them itself:
// the Thunder Dragon bootleg gives its own ROMs and flags, and its flags do not include the
// parent's GAMEFLAG_NOT_WORKING. Macross and Macross II use Urashima Mahjong's inputs, so a change
// to urashima_ports reaches all three.
constexpr GameRecord games[] = {
    {"urashima", "", "1989", "Urashima Mahjong", upl, urashima_machine, urashima_ports,
     urashima_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    {"tharrier", "", "1989", "Task Force Harrier", sammy, tharrier_machine, tharrier_ports,
     tharrier_roms, ORIENT_ROT270 | no_sound},
    mustang,
    clone_of(mustang, "mustangs", "US AAF Mustang (Seoul Trading)",
             {.manufacturer = "UPL (Seoul Trading license)", .rom_list = mustangs_roms}),
    clone_of(mustang, "mustangb", "US AAF Mustang (bootleg)",
             {.manufacturer = "bootleg", .rom_list = mustangb_roms}),
    {"bioship", "", "1990", "Bio-ship Paladin", sammy, bioship_machine, bioship_ports,
     bioship_roms, ORIENT_ROT0 | no_sound | protection},
    {"vandyke", "", "1990", "Vandyke (Japan)", upl, vandyke_machine, vandyke_ports,
     vandyke_roms, ORIENT_ROT270 | no_sound},
    blkheart,
    clone_of(blkheart, "blkhearj", "Black Heart (Japan)", {.rom_list = blkhearj_roms}),
    {"acrobatm", "", "1991", "Acrobat Mission", "UPL (Taito license)", acrobatm_machine,
     acrobatm_ports, acrobatm_roms, ORIENT_ROT270 | no_sound | protection},
    strahl,
    clone_of(strahl, "strahla", "Koutetsu Yousai Strahl (Japan set 2)",
             {.rom_list = strahla_roms}),
    tdragon,
    clone_of(tdragon, "tdragonb", "Thunder Dragon (Bootleg)",
             {.rom_list = tdragonb_roms, .flags = ORIENT_ROT270 | no_sound | protection}),
    {"hachamf", "", "1991", "Hacha Mecha Fighter", "NMK", hachamf_machine, hachamf_ports,
     hachamf_roms, ORIENT_ROT0 | no_sound | protection},
    {"macross", "", "1992", "Macross", "Banpresto", macross_machine, urashima_ports,
     macross_roms, ORIENT_ROT270 | no_sound | protection},
    {"gunnail", "", "1993", "GunNail", nmk_tecmo, gunnail_machine, gunnail_ports, gunnail_roms,
     ORIENT_ROT270 | no_sound | protection},
    {"macross2", "", "1993", "Macross II", "Banpresto", macross2_machine, urashima_ports,
     macross2_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
    {"tdragon2", "", "1993", "Thunder Dragon 2", "NMK", macross2_machine, tdragon2_ports,
     tdragon2_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL},
    {"sabotenb", "", "1992", "Saboten Bombers", nmk_tecmo, bjtwin_machine, sabotenb_ports,
     sabotenb_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | protection},
    {"bjtwin", "", "1993", "Bombjack Twin", "NMK", bjtwin_machine, bjtwin_ports, bjtwin_roms,
     ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL | protection},
    {"nouryoku", "", "1995", "Nouryoku Koujou Iinkai", "Tecmo", bjtwin_machine, nouryoku_ports,
     nouryoku_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | protection},
};
// clang-format on

}  // namespace

// The word extern is needed: a const object at namespace scope is otherwise visible in its own
// source file alone, and the table could not be linked from elsewhere.
extern const GameTable nmk16_games{games};

}  // namespace vesk
