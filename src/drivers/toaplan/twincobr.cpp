// Twin Cobra / Flying Shark and Wardner: a main CPU (a 68000, or a Z80 with banked ROM on
// Wardner), a Z80 with a YM3812 for sound and coins, and a TMS32010 to which the main CPU hands
// work by halting itself until the DSP lets it go. An MC6845 sets the screen's timing; the
// video is in twincobr_video.cpp.
#include "drivers/toaplan/twincobr.h"

#include "audio/fm/ym3812.h"
#include "devices/mc6845.h"
#include "drivers/toaplan/dsp_link.h"

namespace vesk {
namespace {

using twincobr::video;

// These indices follow the order in which both construct functions add their CPUs: main is 0,
// sound 1 and dsp 2. Adding a CPU between them would send interrupts and halts to the wrong one.
constexpr int sound_cpu = 1;
constexpr int dsp_cpu = 2;

// Each size equals its range in the main CPU's map: 0x800 words fill 0x040000 to 0x040fff, 0x700
// words fill 0x050000 to 0x050dff, and 0xe00 bytes fill 0xa000 to 0xadff. dsp_target() relies on
// them to keep the DSP inside the arrays, so change a map row and its size together.
constexpr u32 sprite_words = 0x800;
constexpr u32 twincobr_palette_words = 0x700;
constexpr u32 wardner_palette_bytes = 0xe00;

MappedRam<u16> dsp_ram;          // Twin Cobra: the 68000's RAM that the DSP reaches
MappedRam<u8> shared_ram;        // the sound Z80's RAM that the main CPU also sees
MappedRam<u8> wardner_ram;       // Wardner: its main Z80's RAM at 0x7000, which the DSP reaches
MappedRam<u8> wardner_high_ram;  // at 0xae00

struct {
    // Chosen by the machine start function, before machine_reset reads it. It picks the DSP's
    // address width and segment table, and the main CPU's interrupt line.
    bool wardner = false;
    // Good for one interrupt only: main_interrupt clears it as it fires, and the program must
    // write 5 to the control register to get the next.
    bool int_enable = false;
    u16 dsp_address = 0;  // as written: the segment, then the address in words within it
    // Base of the chosen segment as a byte address in the main CPU's map, worked out from the top
    // three bits of dsp_address when that is written.
    u32 main_segment = 0;
    // True only when the latest DSP data write was a zero to one of the first two words of the
    // main CPU's RAM. dsp_bio_w passes it on.
    bool dsp_execute = false;
    u8 rom_bank = 0;  // Wardner: 0 shows the RAMs at 0x8000
    // Held as words although Wardner's CPU writes bytes, so that spriteram16 can point straight at
    // it.
    std::array<u16, sprite_words> wardner_sprites{};
} board;

// --- The DSP and the main CPU -------------------------------------------------------------------

void dsp_on_main_off() { toaplan::dsp_on_main_off(dsp_cpu); }
void dsp_off() { toaplan::dsp_off(dsp_cpu); }

// The DSP's address in words within the segment: 13 lines on Twin Cobra, 11 on Wardner, whatever
// a loaded state holds.
u32 dsp_address() { return board.dsp_address & (board.wardner ? 0x7ffu : 0x1fffu); }

// Where a DSP access lands: a word of the main CPU's memory, or nowhere. The DSP's address
// reaches further than some of the RAMs behind it; what lies beyond them is not there.
struct DspTarget {
    // At most one of the two pointers is set; with both null the access goes nowhere.
    u16* word = nullptr;  // Twin Cobra's RAMs
    u8* bytes = nullptr;  // Wardner's, low byte first
    // Set only for the main CPU's RAM, since a zero written to sprites or colours must not count
    // as the signal in dsp_data_w.
    bool is_main_ram = false;
};

DspTarget dsp_target() {
    const u32 address = dsp_address();
    if (board.wardner) {
        switch (board.main_segment) {
        // No range check is needed: the largest address, 0x7ff, gives bytes 0xffe and 0xfff, the
        // end of the 4 KB at 0x7000. The 2048 sprite words fit the same 11 bits.
        case 0x7000: return {.bytes = &wardner_ram[address * 2], .is_main_ram = true};
        case 0x8000: return {.word = &board.wardner_sprites[address]};
        case 0xa000:
            // The check is on the word's second byte: address 0x6ff gives bytes 0xdfe and 0xdff
            // and passes, while 0x700 would end at 0xe01 and is refused.
            if (address * 2 + 1 < wardner_palette_bytes) return {.bytes = &paletteram[address * 2]};
            return {};
        }
        return {};
    }
    switch (board.main_segment) {
    // The 13-bit address covers these 0x2000 words exactly (0x030000 to 0x033fff). The sprite and
    // colour RAMs are smaller, so the cases below must check.
    case 0x30000: return {.word = &dsp_ram[address], .is_main_ram = true};
    case 0x40000:
        if (address < sprite_words) return {.word = &spriteram16[address]};
        return {};
    case 0x50000:
        if (address < twincobr_palette_words) return {.word = &paletteram16[address]};
        return {};
    }
    return {};
}

// Must come before the data port is used, as it sets both halves of the target. The address does
// not step on by itself, so each new word needs a new write here.
void dsp_address_w(u32, u16 data, u16) {
    board.dsp_address = data;
    if (board.wardner) {
        // The top three bits index all eight entries, so no value can run past the table. For
        // example 0x6005 picks entry 3, 0x7000, and word 5, which is byte address 0x700a. Segments
        // that dsp_target() does not list are accepted here, but accesses to them are logged and
        // dropped.
        const u32 segment = bits(data, 13, 3);
        constexpr u32 segments[] = {0, 0x10000, 0x20000, 0x7000, 0x8000, 0xa000, 0x60000, 0x70000};
        board.main_segment = segments[segment];
    } else {
        // Moves bits 13 to 15 up to bits 16 to 18: 0x6010 gives segment 0x30000 and word 0x10,
        // which the 68000 sees at 0x030020.
        board.main_segment = u32(data & 0xe000) << 3;
    }
}

void dsp_data_w(u32, u16 data, u16) {
    // Cleared before the target is known, so that any other write, even one that lands nowhere,
    // cancels an earlier signal.
    board.dsp_execute = false;
    const DspTarget target = dsp_target();
    if (target.word) {
        *target.word = data;
    } else if (target.bytes) {
        // The Z80 keeps the low byte at the lower address, so the word is split by hand here and
        // joined the same way in dsp_data_r.
        target.bytes[0] = low_byte(data);
        target.bytes[1] = high_byte(data);
    } else {
        error_log_printf("DSP PC:%04x Warning !!! IO writing to %08x (port 1)\n",
                         activecpu_get_pc_byte(), board.main_segment + dsp_address());
        return;
    }
    // A zero in word 0 or 1 of the main CPU's RAM marks the DSP's work as done. It only raises the
    // flag; nothing happens to the main CPU until the DSP writes its BIO port.
    if (target.is_main_ram && dsp_address() < 2 && data == 0) board.dsp_execute = true;
}

u16 dsp_data_r(u32, u16) {
    const DspTarget target = dsp_target();
    if (target.word) return *target.word;
    if (target.bytes) return make_word(target.bytes[1], target.bytes[0]);
    error_log_printf("DSP PC:%04x Warning !!! IO reading from %08x (port 1)\n",
                     activecpu_get_pc_byte(), board.main_segment + dsp_address());
    // Reads from nowhere give zero, and unlike writes they leave dsp_execute alone.
    return 0;
}

void dsp_bio_w(u32, u16 data, u16) { toaplan::dsp_bio_w(dsp_cpu, data, board.dsp_execute); }

// What the Flying Shark bootleg's extra microcontroller answers is not known.
u16 fsharkbt_dsp_r(u32, u16) { return 0; }

// --- The control registers ----------------------------------------------------------------------

// Both registers are addressable latches: bits 1 to 3 pick one of eight outputs and bit 0 is the
// level it takes, so only the low four bits of a write count.
void control_w(u32, u8 value) {
    const u8 data = value & 0x0f;
    // Output 6 has another job on Wardner, so it must be caught before the switch, where the same
    // values would halt or start CPUs. Wardner controls its DSP through coin_dsp_w instead.
    if (board.wardner && (data == 12 || data == 13)) {
        video.wardner_sprite_fix = data == 13;
        return;
    }
    switch (data) {
    case 4: board.int_enable = false; break;
    // Enabling raises nothing at once; the interrupt comes from the next call of main_interrupt.
    case 5: board.int_enable = true; break;
    case 6: twincobr::set_flip(false); break;
    case 7: twincobr::set_flip(true); break;
    case 8: twincobr::set_background_bank(0); break;
    case 9: twincobr::set_background_bank(0x1000); break;
    case 10: video.foreground_rom_bank = 0; break;
    case 11: video.foreground_rom_bank = 0x1000; break;
    case 12:
        // DSP control through this register works only while the display is on. As Twin Cobra
        // resets with it off, a 12 or 13 written before the first 15 is ignored.
        if (video.display_on) dsp_on_main_off();
        break;
    case 13:
        if (video.display_on) dsp_off();
        break;
    case 14: video.display_on = false; break;
    case 15: video.display_on = true; break;
    default: break;
    }
}

// Values outside the table do nothing: a stray one must not stop the main CPU.
void coin_dsp_w(u32, u8 data) {
    // The whole byte is compared here, unlike in control_w: 0x10 falls to the default and is not
    // taken as 0. The sound Z80 on Twin Cobra reaches this too, at its port 0x20.
    switch (data) {
    case 0: dsp_on_main_off(); break;
    case 1: dsp_off(); break;
    case 8:
    // Bit 0 is the level of the counter's output: 8 drives it low and 9 high.
    case 9: coin_counter_update(0, data & 1); break;
    case 10:
    case 11: coin_counter_update(1, data & 1); break;
    case 12:
    // The sense is inverted: 12 turns the lockout on and 13 turns it off.
    case 13: coin_lockout_set(0, !(data & 1)); break;
    case 14:
    case 15: coin_lockout_set(1, !(data & 1)); break;
    default: break;
    }
}

// Called at vertical blank. With the enable off the interrupt is lost, not kept for later.
void main_interrupt() {
    if (!board.int_enable) return;
    board.int_enable = false;
    generate_interrupt(board.wardner ? 0 : 4, LINE_HOLD);
}

// Follows the YM3812's output both ways, so the line stays up until the chip itself drops it.
void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- Twin Cobra's 68000 doors -------------------------------------------------------------------

template <twincobr::Layer Layer>
void pointer16_w(u32, u16 data, u16 mem_mask) {
    twincobr::pointer_w(Layer, data, mem_mask);
}

// The offset counts words: 0x070000 gives register 0 and 0x070002 gives register 1.
template <twincobr::Layer Layer>
void scroll16_w(u32 offset, u16 data, u16 mem_mask) {
    twincobr::scroll_w(Layer, int(offset & 1), data, mem_mask);
}

template <twincobr::Layer Layer>
u16 data16_r(u32, u16) {
    return twincobr::data_r(Layer);
}

template <twincobr::Layer Layer>
void data16_w(u32, u16 data, u16 mem_mask) {
    twincobr::data_w(Layer, data, mem_mask);
}

// The write is only logged; no state changes.
void unknown_scroll_w(u32 offset, u16 data, u16) {
    error_log_printf(offset & 1 ? "PC - write %04x to unknown video scroll X register\n"
                                : "PC - write %04x to unknown video scroll Y register\n",
                     data);
}

// clang-format off
constexpr MapRow<u16> twincobr_map[] = {
    {0x000000, 0x02ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x030000, 0x033fff, HANDLER_RAM,           {HANDLER_RAM, &dsp_ram}},
    {0x040000, 0x040fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x050000, 0x050dff, HANDLER_RAM,           {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x060000, 0x060001, {},                    lsb_w<mc6845_select_w>},
    {0x060002, 0x060003, {},                    lsb_w<mc6845_data_w>},
    {0x070000, 0x070003, {},                    scroll16_w<twincobr::TEXT>},
    {0x070004, 0x070005, {},                    pointer16_w<twincobr::TEXT>},
    {0x072000, 0x072003, {},                    scroll16_w<twincobr::BACKGROUND>},
    {0x072004, 0x072005, {},                    pointer16_w<twincobr::BACKGROUND>},
    {0x074000, 0x074003, {},                    scroll16_w<twincobr::FOREGROUND>},
    {0x074004, 0x074005, {},                    pointer16_w<twincobr::FOREGROUND>},
    {0x076000, 0x076003, {},                    unknown_scroll_w},
    {0x078000, 0x078001, in_port_3_word_r,      {}},
    {0x078002, 0x078003, in_port_4_word_r,      {}},
    {0x078004, 0x078005, in_port_1_word_r,      {}},
    {0x078006, 0x078007, in_port_2_word_r,      {}},
    {0x078008, 0x078009, in_port_0_word_r,      {}},
    {0x07800a, 0x07800b, {},                    lsb_w<coin_dsp_w>},
    {0x07800c, 0x07800d, {},                    lsb_w<control_w>},
    {0x07a000, 0x07afff, lsb_r<shared_ram_r<shared_ram>>, lsb_w<shared_ram_w<shared_ram>>},
    {0x07e000, 0x07e001, data16_r<twincobr::TEXT>,       data16_w<twincobr::TEXT>},
    {0x07e002, 0x07e003, data16_r<twincobr::BACKGROUND>, data16_w<twincobr::BACKGROUND>},
    {0x07e004, 0x07e005, data16_r<twincobr::FOREGROUND>, data16_w<twincobr::FOREGROUND>},
};

// This row gives shared_ram its storage. The 68000 sees each byte as the low half of a word, so
// the byte at 0x8001 here is at 0x07a003 there.
constexpr MapRow<u8> twincobr_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
};

// On this board the sound CPU reads the coins and switches and works the counters, so what the
// main CPU learns of coins has to come through the shared RAM.
constexpr MapRow<u8> twincobr_sound_io[] = {
    {0x00, 0x00, YM3812_status_0_r, YM3812_select_0_w},
    {0x01, 0x01, {},                YM3812_data_0_w},
    {0x10, 0x10, in_port_5_r,       {}},
    {0x20, 0x20, {},                coin_dsp_w},
    {0x40, 0x40, in_port_3_r,       {}},
    {0x50, 0x50, in_port_4_r,       {}},
};

// Ranges for the DSP are in bytes: 0x120 bytes are the 144 words of data RAM inside a TMS32010.
constexpr MapRow<u16> dsp_data_map[] = {
    {0x0000, 0x011f, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u16> twincobr_dsp_program[] = {
    {0x8000, 0x8fff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u16> wardner_dsp_program[] = {
    {0x8000, 0x8bff, HANDLER_ROM, HANDLER_ROM},
};

constexpr auto twincobr_dsp_map = join_maps(dsp_data_map, twincobr_dsp_program);
constexpr auto wardner_dsp_map = join_maps(dsp_data_map, wardner_dsp_program);

// Each 16-bit port takes two addresses, so 0x02 is the DSP's port 1, the number the log messages
// use.
constexpr MapRow<u16> dsp_io[] = {
    {0x00, 0x01, {},         dsp_address_w},
    {0x02, 0x03, dsp_data_r, dsp_data_w},
    {0x04, 0x05, {},         HANDLER_NOP},
    {0x06, 0x07, {},         dsp_bio_w},
};

// Only the read at port 2 is added; the other ports stay as in dsp_io.
constexpr auto fsharkbt_dsp_io = amend_map(dsp_io, {
    {0x04, 0x05, fsharkbt_dsp_r, {}},
});
// clang-format on

// --- Wardner's main Z80 -------------------------------------------------------------------------

// With bank 0 the window shows the sprite RAM, the colours, some RAM and the shared RAM; any other
// bank shows 32 KB of the program's ROM.
u8 wardner_banked_r(u32 offset) {
    if (board.rom_bank != 0) {
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        // Only the low three bits choose the ROM bank, but the test above looks at the whole byte.
        // Bank 3 starts at 0x18000, while a value of 8 shows the ROM's first 32 KB and not the
        // RAMs.
        const size_t address = size_t(board.rom_bank & 7) * 0x8000 + offset;
        return address < rom.size() ? rom[address] : 0;
    }
    // Address lines 13-15 pick the 8 KB part: sprites, colours and RAM, shared RAM, nothing.
    switch (offset >> 13 & 7) {
    case 0: {
        // The 4 KB of sprites fill half of this 8 KB part, and the mask makes them repeat in the
        // other half: offset 0x1000 reads word 0 again.
        const u16 word = board.wardner_sprites[offset >> 1 & (sprite_words - 1)];
        return offset & 1 ? high_byte(word) : low_byte(word);
    }
    case 1:
        // Offset 0x2dff is the last colour byte. The next, 0x2e00, becomes 0xe00 after the mask,
        // fails the test and reads byte 0 of the RAM at 0xae00.
        if ((offset & 0xfff) < wardner_palette_bytes) return paletteram[offset & 0xfff];
        return wardner_high_ram[offset & 0x1ff];
    case 2: return offset & 0x800 ? 0 : shared_ram[offset & 0x7ff];
    default: return 0;
    }
}

// Replaces one byte of the word and keeps the other. Writes do not look at rom_bank: the map sends
// them to the RAMs even while the window shows ROM.
void wardner_sprite_w(u32 offset, u8 data) {
    u16& word = board.wardner_sprites[offset >> 1 & (sprite_words - 1)];
    word = offset & 1 ? make_word(data, low_byte(word)) : make_word(high_byte(word), data);
}

void wardner_bank_w(u32, u8 data) { board.rom_bank = data; }

// A port's low address bit chooses the byte of the 16-bit register that it writes.
u16 byte_lane(u32 offset) { return offset & 1 ? 0x00ff : 0xff00; }
// Goes with byte_lane, whose set bits mark the half to keep. Writing 0x12 to an odd port gives
// value 0x1200 and mask 0x00ff, so the low byte survives.
u16 byte_value(u32 offset, u8 data) { return offset & 1 ? u16(data << 8) : data; }

template <twincobr::Layer Layer>
void wardner_scroll_w(u32 offset, u8 data) {
    // Bit 1 of the offset picks the register and bit 0 its byte: ports 0x10 and 0x11 write the
    // first, 0x12 and 0x13 the second.
    twincobr::scroll_w(Layer, int(offset >> 1 & 1), byte_value(offset, data), byte_lane(offset));
}

template <twincobr::Layer Layer>
void wardner_pointer_w(u32 offset, u8 data) {
    twincobr::pointer_w(Layer, byte_value(offset, data), byte_lane(offset));
}

template <twincobr::Layer Layer>
u8 wardner_data_r(u32 offset) {
    const u16 word = twincobr::data_r(Layer);
    return offset & 1 ? high_byte(word) : low_byte(word);
}

template <twincobr::Layer Layer>
void wardner_data_w(u32 offset, u8 data) {
    twincobr::data_w(Layer, byte_value(offset, data), byte_lane(offset));
}

// Any write of CRTC data also turns the display on, whichever register it goes to.
void wardner_crtc_data_w(u32 offset, u8 data) {
    mc6845_data_w(offset, data);
    video.display_on = true;
}

void wardner_unknown_scroll_w(u32 offset, u8 data) {
    error_log_printf("PC - write %02x to unknown video scroll register %d\n", data, offset);
}

// clang-format off
constexpr MapRow<u8> wardner_map[] = {
    {0x0000, 0x6fff, HANDLER_ROM,      HANDLER_ROM},
    {0x7000, 0x7fff, HANDLER_RAM,      {HANDLER_RAM, &wardner_ram}},
    {0x8000, 0xffff, wardner_banked_r, {}},
    {0x8000, 0x8fff, {},               wardner_sprite_w},
    {0xa000, 0xadff, {},               {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0xae00, 0xafff, {},               {HANDLER_RAM, &wardner_high_ram}},
    {0xc000, 0xc7ff, {},               {HANDLER_RAM, &shared_ram}},
    {0x8000, 0xffff, {},               HANDLER_ROM},
};

// The same registers as the 68000 has at 0x060000 to 0x07e005, split into bytes with the low byte
// on the even port. Inputs keep the same order too: 3, 4, 1, 2, 0.
constexpr MapRow<u8> wardner_io[] = {
    {0x00, 0x00, {},                                   mc6845_select_w},
    {0x02, 0x02, {},                                   wardner_crtc_data_w},
    {0x10, 0x13, {},                                   wardner_scroll_w<twincobr::TEXT>},
    {0x14, 0x15, {},                                   wardner_pointer_w<twincobr::TEXT>},
    {0x20, 0x23, {},                                   wardner_scroll_w<twincobr::BACKGROUND>},
    {0x24, 0x25, {},                                   wardner_pointer_w<twincobr::BACKGROUND>},
    {0x30, 0x33, {},                                   wardner_scroll_w<twincobr::FOREGROUND>},
    {0x34, 0x35, {},                                   wardner_pointer_w<twincobr::FOREGROUND>},
    {0x40, 0x43, {},                                   wardner_unknown_scroll_w},
    {0x50, 0x50, in_port_3_r,                          {}},
    {0x52, 0x52, in_port_4_r,                          {}},
    {0x54, 0x54, in_port_1_r,                          {}},
    {0x56, 0x56, in_port_2_r,                          {}},
    {0x58, 0x58, in_port_0_r,                          {}},
    {0x5a, 0x5a, {},                                   coin_dsp_w},
    {0x5c, 0x5c, {},                                   control_w},
    {0x60, 0x61, wardner_data_r<twincobr::TEXT>,       wardner_data_w<twincobr::TEXT>},
    {0x62, 0x63, wardner_data_r<twincobr::BACKGROUND>, wardner_data_w<twincobr::BACKGROUND>},
    {0x64, 0x65, wardner_data_r<twincobr::FOREGROUND>, wardner_data_w<twincobr::FOREGROUND>},
    {0x70, 0x70, {},                                   wardner_bank_w},
};

// Here the main CPU's map gives shared_ram its storage and the sound CPU goes through handlers,
// the reverse of Twin Cobra.
constexpr MapRow<u8> wardner_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                  HANDLER_ROM},
    {0x8000, 0x807f, HANDLER_RAM,                  HANDLER_RAM},
    {0xc000, 0xc7ff, shared_ram_r<shared_ram>,     shared_ram_w<shared_ram>},
    {0xc800, 0xcfff, HANDLER_RAM,                  HANDLER_RAM},
};

// No inputs or coin outputs here: Wardner's main CPU handles them itself at ports 0x50 to 0x5a.
constexpr MapRow<u8> wardner_sound_io[] = {
    {0x00, 0x00, YM3812_status_0_r, YM3812_select_0_w},
    {0x01, 0x01, {},                YM3812_data_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

void start_board(bool wardner) {
    start_state("twincobr", board, board.int_enable, board.dsp_address, board.main_segment,
                board.dsp_execute, board.rom_bank, board.wardner_sprites);
    // Not passed to start_state above, because it belongs to the machine chosen and not to its
    // running state.
    board.wardner = wardner;
}

void twincobr_machine_start() { start_board(false); }

void wardner_machine_start() {
    start_board(true);
    // No row of Wardner's map sets the sprite RAM's pointer and size, as Twin Cobra's does, so
    // they are set by hand for the video and for dsp_target's counterpart in common use. The size
    // is in bytes, 0x1000.
    spriteram16 = board.wardner_sprites.data();
    spriteram_size = sprite_words * 2;
}

// The main CPU holds the DSP until it hands it work.
void machine_reset() {
    board.int_enable = false;
    board.dsp_address = 0;
    board.main_segment = 0;
    board.dsp_execute = false;
    // Wardner starts with its display on and Twin Cobra with it off, until the program writes 15
    // to the control register.
    video.display_on = board.wardner;
    cpu_suspend_for_reason(dsp_cpu, true, SUSPEND_REASON_HALT);
}

constexpr GraphicsLayout text_layout = planar_layout(8, 3);
constexpr GraphicsLayout tile_layout = planar_layout(8, 4);
// Each plane fills a quarter of the region. A sprite takes 16 rows of 16 bits, 256 bits or 32
// bytes a plane, so a 0x40000 byte region holds 0x10000 / 32 = 2048 sprites.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256,
};

// The last two numbers are the first colour and the count of colour sets. Sprites take 0 to 1023
// (64 sets of 16), the tiles 1024 to 1279 and 1280 to 1535, and the text 1536 to 1791 (32 sets of
// 8). That fills the 1792 colours set in add_video.
constexpr GraphicsDecodeEntry twincobr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 1536, 32},
    {REGION_TYPE_GFX2, 0, &tile_layout, 1280, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 1024, 16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 0, 64},
};

constexpr YM3812Interface twincobr_ym3812{
    .num = 1, .baseclock = 3'500'000, .mixing_level = {100}, .irq_handler = {sound_irq}};
constexpr YM3812Interface wardner_ym3812{
    .num = 1, .baseclock = 3'428'571, .mixing_level = {100}, .irq_handler = {sound_irq}};

void add_video(MachineDescription& md) {
    mdesc_set_timing(md, 56, 2500);
    // The CPUs share RAM and halt one another, so each frame is cut into slices to keep them close
    // together in time.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 512, 256, {0, 319, 0, 239});
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.gfx_decode_list = twincobr_graphics;
    mdesc_set_palette(md, 1792);
    mdesc_set_video(md, twincobr::twincobr_video_start, twincobr::twincobr_video_update);
    md.video_eof_fn = spriteram_buffer_eof;
    md.machine_reset_fn = machine_reset;
}

void construct_twincobr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 7'000'000)
        ->memory(twincobr_map)
        .vblank_irq(main_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'500'000)
        ->memory(twincobr_sound_map)
        .ports(twincobr_sound_io);
    mdesc_add_cpu(md, "dsp", CPU_TMS320C10, 3'500'000)->memory(twincobr_dsp_map).ports(dsp_io);
    add_video(md);
    md.machine_start_fn = twincobr_machine_start;
    mdesc_add_sound(md, "", twincobr_ym3812);
}

void construct_fsharkbt(MachineDescription& md) {
    // The common board must be built first, since the next line looks up the DSP that it adds.
    construct_twincobr(md);
    mdesc_find_cpu(md, "dsp")->ports(fsharkbt_dsp_io);
}

void construct_wardner(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(wardner_map)
        .ports(wardner_io)
        .vblank_irq(main_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'428'571)
        ->memory(wardner_sound_map)
        .ports(wardner_sound_io);
    mdesc_add_cpu(md, "dsp", CPU_TMS320C10, 3'428'571)->memory(wardner_dsp_map).ports(dsp_io);
    add_video(md);
    md.machine_start_fn = wardner_machine_start;
    mdesc_add_sound(md, "", wardner_ym3812);
}

// The DSP's program comes in two 8-bit PROMs: high bytes, then low bytes.
template <u32 Words>
void init_dsp_from_proms() {
    const std::span<const u8> proms = region_bytes(REGION_TYPE_USER1);
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU3);
    // If either region is too small nothing is copied and the program region stays as it was.
    if (proms.size() < 2 * 0x800 || program.size() < TMS32010_PROGRAM_BASE + 2 * Words) return;
    u16* const words = reinterpret_cast<u16*>(program.data() + TMS32010_PROGRAM_BASE);
    // The low bytes start at 0x800 whatever Words is: word 1 joins proms[1] and proms[0x801]. With
    // 0x600 words the last 0x200 bytes of each PROM are left out.
    for (u32 i = 0; i < Words; ++i) words[i] = make_word(proms[i], proms[i + 0x800]);
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto player(int player) {
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(player, {0x10, 0x20}, Active::high), active_high(0xc0, IPT_UNKNOWN));
}

constexpr auto coin_port =
    port(active_high(0x01, IPT_COIN3), active_high(0x02, IPT_TILT), active_high(0x04, IPT_COIN1),
         active_high(0x08, IPT_COIN2), active_high(0x10, IPT_START1), active_high(0x20, IPT_START2),
         active_high(0xc0, IPT_UNKNOWN));

// Which bits the switches' settings use is not known.
constexpr auto switches =
    join(port(unknown_switches<0xff>(Active::high)), port(unknown_switches<0xff>(Active::high)));

// The order here fixes the numbers in the in_port handlers: 0 is the vertical blank, 1 and 2 the
// players, 3 and 4 the switches, 5 the coins.
constexpr auto twincobr_ports =
    join(port(active_high(0x7f, IPT_UNKNOWN), active_high(0x80, IPT_VBLANK)), port(player(1)),
         port(player(2)), switches, coin_port);

// Coins, start buttons and vertical blank share port 0, so there is no port 5 on this board.
constexpr auto wardner_ports = join(
    port(active_high(0x01, IPT_COIN3), active_high(0x02, IPT_TILT), active_high(0x04, IPT_COIN1),
         active_high(0x08, IPT_COIN2), active_high(0x10, IPT_START1), active_high(0x20, IPT_START2),
         active_high(0x40, IPT_UNKNOWN), active_high(0x80, IPT_VBLANK)),
    port(player(1)), port(player(2)), switches);

constexpr auto video_roms =
    join(rom_region(REGION_TYPE_GFX1, 0xc000, REGIONFLAG_DISPOSE), rom_load("", 0, 0xc000),
         rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
         rom_region(REGION_TYPE_GFX4, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000));

// The DSP's program is loaded straight to its place as 0x1000 bytes, so these sets need no init
// function.
constexpr auto twincobr_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_interleaved(0, 0x18000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
                 rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", TMS32010_PROGRAM_BASE, 0x1000),
                 video_roms));

// Nothing is loaded into the DSP's region here; init_fshark builds its program from the PROMs in
// REGION_TYPE_USER1.
constexpr auto fshark_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_interleaved(0, 0x10000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_image(REGION_TYPE_USER1, "", 0x1000), video_roms));

// The main program's 0x40000 bytes make exactly the eight 32 KB banks that wardner_banked_r can
// select. The graphics are listed apart from video_roms because GFX2 is half the size.
constexpr auto wardner_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0x40000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x8000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_image(REGION_TYPE_USER1, "", 0x1000),
         rom_region(REGION_TYPE_GFX1, 0xc000, REGIONFLAG_DISPOSE), rom_load("", 0, 0xc000),
         rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
         rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
         rom_region(REGION_TYPE_GFX4, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000)));

// The word counts match the DSP program maps: 0x800 words are the 0x1000 bytes up to 0x8fff, and
// 0x600 are the 0xc00 bytes up to 0x8bff.
constexpr auto& init_fshark = init_dsp_from_proms<0x800>;
constexpr auto& init_wardner = init_dsp_from_proms<0x600>;

constexpr u32 rot270 = ORIENT_ROT270;

// clang-format off
constexpr GameRecord games[] = {
    {"twincobr", "", "1987", "Twin Cobra (World)", "[Toaplan] Taito Corporation",
     construct_twincobr, twincobr_ports, twincobr_roms, rot270},
    {"twincobu", "twincobr", "1987", "Twin Cobra (US)", "[Toaplan] Taito America Corporation (Romstar license)",
     construct_twincobr, twincobr_ports, twincobr_roms, rot270},
    {"ktiger", "twincobr", "1987", "Kyukyoku Tiger (Japan)", "[Toaplan] Taito Corporation",
     construct_twincobr, twincobr_ports, twincobr_roms, rot270},
    {"fshark", "", "1987", "Flying Shark (World)", "[Toaplan] Taito Corporation",
     construct_twincobr, twincobr_ports, fshark_roms, rot270, init_fshark},
    {"skyshark", "fshark", "1987", "Sky Shark (US)", "[Toaplan] Taito America Corporation (Romstar license)",
     construct_twincobr, twincobr_ports, fshark_roms, rot270, init_fshark},
    {"hishouza", "fshark", "1987", "Hishou Zame (Japan)", "[Toaplan] Taito Corporation",
     construct_twincobr, twincobr_ports, fshark_roms, rot270, init_fshark},
    {"fsharkbt", "fshark", "1987", "Flying Shark (bootleg)", "bootleg",
     construct_fsharkbt, twincobr_ports, fshark_roms, rot270 | GAMEFLAG_PROTECTION, init_fshark},
    {"wardner", "", "1987", "Wardner (World)", "[Toaplan] Taito Corporation Japan",
     construct_wardner, wardner_ports, wardner_roms, ORIENT_ROT0, init_wardner},
    {"pyros", "wardner", "1987", "Pyros (US)", "[Toaplan] Taito America Corporation",
     construct_wardner, wardner_ports, wardner_roms, ORIENT_ROT0, init_wardner},
    {"wardnerj", "wardner", "1987", "Wardner no Mori (Japan)", "[Toaplan] Taito Corporation",
     construct_wardner, wardner_ports, wardner_roms, ORIENT_ROT0, init_wardner},
};
// clang-format on

}  // namespace

// A const at namespace scope is private to its source file by default; extern lets the rest of the
// program link to the table.
extern const GameTable twincobr_games{games};

}  // namespace vesk
