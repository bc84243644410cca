// Metro's 68000 boards and those of other makers with the same video controller (metro_video.cpp).
// Beside it each board has an eight-source interrupt controller, a blitter that unpacks run-length
// programs from the graphics ROM into a tile layer, and a window through which the 68000 reads the
// graphics ROM. The sound CPU that most boards carry is not emulated: its program is loaded, but
// nothing runs it, and the sound status port answers with a random bit.
#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "devices/eeprom.h"
#include "drivers/common/mahjong.h"
#include "drivers/common/switches.h"
#include "drivers/metro/metro_video.h"

namespace vesk {
namespace {

// Turns register writes from the 68000 into interrupts, blits and bank switches, and describes the
// machines and games built on them. Per-frame generators and the blitter timer latch requests in
// board, and metro_irq_refresh turns the unmasked ones into CPU interrupt lines. The memory maps
// attach the register blocks declared here and route accesses to the handlers, so a handler's
// offsets depend on its map row. A game record picks a constructor (map, screen shape, interrupt
// generator), input ports, ROM layout and start function. The start function must run before play,
// since it inverts the graphics and selects the interrupt mode.
constexpr int sources = 8;
// A negative value cannot collide with a real interrupt line, so irq_line can hold either a fixed
// line or this mode.
constexpr int vectored = -1;          // as the interrupt mode: each source has a level and a vector
constexpr u32 blit_budget = 0x40000;  // layer words a single blit may write: four whole layers

// Run-time state of the running board. irq_line and blitter_source are configuration written by
// the start functions, the two timers are created in metro_start, and the rest changes while the
// game runs and goes into saved states.
struct Board {
    // One latch per source, 0 or 1. Raising a source that is already latched leaves it at 1, so
    // repeated events are not counted.
    std::array<u8, sources> requests{};
    int irq_line = 2;
    int blitter_source = 2;
    u16 sound_status = 0;
    // The level currently held on the CPU, 0 for none. It is kept so that metro_irq_refresh knows
    // which line to lower when the level changes.
    u8 asserted_level = 0;  // in the vectored mode
    u8 sample_bank_low = 0;
    u8 sample_bank_high = 0;
    Timer* blit_done = nullptr;
    Timer* karatour_irq5_clear = nullptr;
};

Board board;

// A set bit masks its source, despite the name: the handlers use the complement of this word. The
// maps make it plain RAM, so a new mask takes effect at the next raise or acknowledge, when the
// lines are worked out again.
MappedRam<u16> irq_enable;
MappedRam<u16> blitter;
MappedRam<u16> rom_bank;
// One word per source, indexed by source number; the low three bits are the 68000 level.
MappedRam<u16> irq_levels;
// Indexed by interrupt level when the CPU acknowledges, not by source number.
MappedRam<u16> irq_vectors;
MappedRam<u16> key_select;

// --- Interrupts ---------------------------------------------------------------------------------

u16 request_bits() {
    // Packs the latches into a word with source n at bit n: with sources 0 and 2 latched the
    // result is 0x05. The mask is not applied here.
    u16 value = 0;
    for (int n = 0; n < sources; ++n) value |= u16(board.requests[n] ? 1 << n : 0);
    return value;
}

// In the vectored mode the lowest pending source's level is asserted, at every refresh, so that a
// source raised again is taken again; with nothing pending the level last asserted is lowered.
void metro_irq_refresh() {
    // Requests 0x05 with a mask word of 0x04 leave 0x01 pending: source 2 stays latched but cannot
    // reach the CPU until it is unmasked.
    const u16 pending = request_bits() & ~irq_enable[0] & 0xff;
    if (board.irq_line != vectored) {
        // With a fixed line all sources share one level. The line stays asserted while an unmasked
        // request remains, so the program has to acknowledge them all before it drops.
        cpu_set_irq_line(0, board.irq_line, pending ? LINE_ASSERT : LINE_CLEAR);
        return;
    }
    // Pending 0x0a has its lowest bit at 1, so irq_levels[1] supplies the level. A programmed
    // level of 0 means no interrupt on the 68000, and is treated below like nothing pending.
    const u8 level = pending ? u8(irq_levels[u32(std::countr_zero(pending))] & 7) : 0;
    // The old level is lowered before a different one is raised, so that two levels are never held
    // together and a higher old one cannot hide the new one.
    if (board.asserted_level && board.asserted_level != level) {
        cpu_set_irq_line(0, board.asserted_level, LINE_CLEAR);
    }
    if (level) cpu_set_irq_line(0, level, LINE_ASSERT);
    board.asserted_level = level;
}

// The CPU passes the level it is acknowledging, which is the one metro_irq_refresh asserted.
// Sources programmed to the same level therefore share a vector. The low byte is the 68000 vector
// number.
int metro_irq_vector_cb(int line) { return irq_vectors[u32(line) & 7] & 0xff; }

// A reset lowers the lines; the level asserted last goes with them.
void metro_machine_reset() {
    // Boards with a fixed line need no vector from the controller, so they leave here without
    // installing the callback.
    if (board.irq_line != vectored) return;
    if (board.asserted_level) cpu_set_irq_line(0, board.asserted_level, LINE_CLEAR);
    // Forgetting the level makes the next refresh start from no line held. The request latches are
    // not cleared here.
    board.asserted_level = 0;
    cpu_set_irq_ack_callback(0, metro_irq_vector_cb);
}

// Latches all the given sources first and refreshes once, so that the level is chosen from the
// complete set and not from the first source alone.
void raise(std::initializer_list<int> numbers) {
    for (const int n : numbers) wrapped(board.requests, u32(n)) = 1;
    metro_irq_refresh();
}

// Returns the raw latches, so the program sees masked sources too.
u16 metro_irq_pending_r(u32, u16) { return request_bits(); }

void metro_irq_ack_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        // Writing a 1 acknowledges a source, but a masked one is left latched: data 0x05 with mask
        // 0x04 clears source 0 and keeps source 2. That request can still interrupt once the mask
        // is lifted.
        const u16 cleared = data & ~irq_enable[0];
        for (int n = 0; n < sources; ++n) {
            if (bit(cleared, n)) board.requests[n] = 0;
        }
    }
    // Needed after clearing, or the line would stay asserted for a request that is gone. It runs
    // for a high-byte write as well, which clears nothing.
    metro_irq_refresh();
}

void metro_irq_gen_standard() {
    // This runs as many times a frame as BoardShape::interrupts says, ten by default. The call
    // that finds the loop counter at 0 raises source 0, and the others raise source 4.
    if (cpu_getiloops() == 0) {
        raise({0});
    } else {
        raise({4});
    }
}

// Drops the latch without a refresh, so the CPU line follows at the next raise or acknowledge.
void metro_karatour_irq5_clear(int) { board.requests[5] = 0; }

void metro_irq_gen_karatour() {
    if (cpu_getiloops() == 0) {
        // Source 5 ends by itself: the timer clears its latch even if the program never
        // acknowledges it. The timer is armed again at each such call, together with the new
        // request.
        timer_arm(board.karatour_irq5_clear, 2500e-6);
        raise({0, 5});
    } else {
        raise({4});
    }
}

// The board has one interrupt call a frame, so both sources are raised in that call and the loop
// counter is not consulted.
void metro_irq_gen_bangball() { raise({0, 4}); }
void metro_irq_gen_mahjong() { raise({1}); }

void metro_irq_gen_mouja() {
    // With two calls a frame the counter tells them apart: 1 raises source 1, and the other value
    // raises source 0.
    if (cpu_getiloops() == 1) {
        raise({1});
    } else {
        raise({0});
    }
}

void metro_irq_gen_dokyusei() {
    // Also two calls a frame, but here the counter at 1 selects source 5 and the other call raises
    // source 1.
    if (cpu_getiloops() == 1) {
        raise({5});
    } else {
        raise({1});
    }
}

// Timer callback for the end of a blit. The source is 2 unless metro_init_mahjong has moved it to
// 3.
void metro_blit_done(int) { raise({board.blitter_source}); }

// --- The blitter --------------------------------------------------------------------------------

// Reads the program as the ROM holds it: the init complemented the region in memory.
struct ProgramReader {
    // Must not be empty, as next() takes a remainder by its size; run_blit checks this before
    // building the reader.
    std::span<const u8> rom;
    u32 source;
    u8 next() {
        // Folded at each read, so a program may start past the region or run over its end. In a
        // 0x200000-byte region, source 0x200010 reads offset 0x10.
        source %= u32(rom.size());
        return u8(~rom[source++]);
    }
};

// Write position inside one layer, which is 256 rows of 256 words. Row and column both stay within
// 0 to 255, so row << 8 | column is a valid word offset. A blit fills one byte lane of the words,
// and the other lane takes a second blit.
struct Destination {
    int layer;
    bool low_lane;
    u32 column, row;
    u32 start_column;

    void write(u8 value) {
        // The byte is moved to its lane, and the mask's set bits mark the half of the word to
        // preserve: for the low lane, 0xff00 keeps the upper byte.
        const u16 data = low_lane ? value : u16(value << 8);
        metro_layer_ram_write(layer, row << 8 | column, data, low_lane ? 0xff00 : 0x00ff);
        // A run wraps inside its row: after column 0xff comes column 0 of the same row. Only
        // skip() and new_line() change the row.
        column = (column + 1) & 0xff;
    }
    void skip(u32 n) {
        // Unlike a write, a skip carries into the row. From row 2, column 0xf0, a skip of 0x20
        // gives 0x310, which is row 3, column 0x10. Past the last word it wraps to the start of
        // the layer.
        const u32 at = ((row << 8 | column) + n) & 0xffff;
        row = at >> 8;
        column = at & 0xff;
    }
    void new_line() {
        // Goes back to the column the blit began at, not to column 0, so a program can draw a
        // rectangle anywhere in the layer. The row after 255 is 0.
        row = (row + 1) & 0xff;
        column = start_column;
    }
};

void run_blit() {
    // Each parameter is a pair of words with the high half first: destination layer, program
    // address, then position.
    const u32 layer = u32(blitter[0]) << 16 | blitter[1];
    const u32 source = u32(blitter[2]) << 16 | blitter[3];
    const u32 place = u32(blitter[4]) << 16 | blitter[5];
    // The program numbers the layers from 1 and the code from 0. An unknown number ends the blit
    // without arming the timer, so no completion interrupt follows.
    if (layer < 1 || layer > 3) {
        error_log_printf("CPU #0 PC %06X : Blitter unknown destination: %08X\n",
                         activecpu_get_pc_byte(), layer);
        return;
    }
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (rom.empty()) return;
    ProgramReader program{rom, source};
    // In the position word, bit 7 picks the byte lane, bits 8 to 15 the column and bits 16 to 23
    // the row. For example 0x00051080 means row 5, column 0x10, low lane.
    Destination to{.layer = int(layer - 1),
                   .low_lane = bit(place, 7),
                   .column = bits(place, 8, 8),
                   .row = bits(place, 16, 8),
                   .start_column = bits(place, 8, 8)};

    // A program without its end byte would run round the region for ever.
    for (StepBudget budget{blit_budget}; budget.take();) {
        const u8 op = program.next();
        // A zero byte ends the program, so a literal run of 64 cannot be expressed. The layer is
        // already complete here; the timer only delays the completion interrupt, which the program
        // may be waiting for.
        if (op == 0) {
            timer_arm(board.blit_done, 500e-6);
            return;
        }
        // The low six bits hold the length counted down from 64: 0x3f gives 1, 0x3e gives 2 and
        // 0x00 gives 64.
        const u32 n = 64 - (op & 0x3f);
        // The whole run is charged before any of it is written, on top of the one step per command
        // taken by the loop, so the limit cannot be passed in the middle of a run. Skips and new
        // lines are charged too. Running out leads to the log message, with no completion
        // interrupt.
        if (!budget.take(n)) break;
        // The top two bits select the command: 0 copies literal bytes, 1 writes an ascending
        // series, 2 repeats one byte, and 3 moves the position without writing.
        switch (op >> 6) {
        case 0:
            for (u32 i = 0; i < n; ++i) to.write(program.next());
            break;
        case 1: {
            const u8 first = program.next();
            // The series wraps at a byte: command 0x7d followed by 0xfe has length 3 and writes
            // 0xfe, 0xff, 0x00.
            for (u32 i = 0; i < n; ++i) to.write(u8(first + i));
            break;
        }
        case 2: {
            const u8 value = program.next();
            // Command 0xbc followed by 0x12 writes 0x12 four times, since 64 - 0x3c is 4.
            for (u32 i = 0; i < n; ++i) to.write(value);
            break;
        }
        default:
            // A length field of 0 means a new line here and not a skip of 64, so skips range from
            // 1 (0xff) to 63 (0xc1).
            if (op == 0xc0) {
                to.new_line();
            } else {
                to.skip(n);
            }
        }
    }
    error_log_printf("Blitter program without an end\n");
}

void metro_blit_w(u32 offset, u16 data, u16 mem_mask) {
    // Merges just the byte lanes being written, so a parameter may arrive as two byte writes.
    combine_data(blitter[offset], data, mem_mask);
    // A write to the seventh word starts the blit, whatever its value. The six parameter words
    // must be in place by then, because the whole blit runs inside this write.
    if (offset == 6) run_blit();
}

u16 metro_gfx_rom_window_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    // The bank register selects a 64 KB page and the word offset is doubled to bytes: bank 3 with
    // offset 0x10 reads from 0x30020.
    const u64 position = (u64{rom_bank[0]} << 16) + 2 * u64{offset};
    // Both bytes of the word must lie inside the region; otherwise the bus reads as all ones.
    if (position + 1 >= rom.size()) return 0xffff;
    // Undoes the complement made by metro_init_common, so the 68000 gets the ROM's own bytes, high
    // byte first.
    return u16(u8(~rom[position]) << 8 | u8(~rom[position + 1]));
}

// --- Inputs, sound status and coins -------------------------------------------------------------

u16 metro_sound_status_r(u32, u16) { return u16(machine_noise.below(2)); }

void metro_sound_status_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.sound_status = ~data & 1;
    if (data & 0xfffe) {
        error_log_printf("CPU #0 PC %06X : unknown bits of soundstatus written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

// Accepts bits 0 and 1 without acting on them and logs the rest.
void metro_coin_lock_w(u32, u16 data, u16) {
    if (data & 0xfffc) {
        error_log_printf("CPU #0 PC %06X : unknown bits of coin lockout written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

// The form for boards that spread the lockout over several word addresses, each using bit 0 alone;
// the maps give it four words. Like the narrow form, it just reports other bits.
void metro_coin_lock_wide_w(u32, u16 data, u16) {
    if (data & 0xfffe) {
        error_log_printf("CPU #0 PC %06X : unknown bits of coin lockout written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

// One address line among A1 to A16 is low, and picks the switch: A1-A8 read a switch of each
// bank, A9-A16 one of the first bank's upper half.
u16 metro_balcube_dip_r(u32 offset, u16) {
    // Doubling turns the word offset into a byte address, and inverting makes the low line the
    // single set bit. Offset 0xfffe gives 0x0002, so k is 1 and bit 0 of each bank is read. Offset
    // 0xfeff gives 0x0200, so k is 9 and bit 8 of the first bank is read.
    const u32 low_lines = ~(2 * offset) & 0x1fffe;
    if (std::popcount(low_lines) == 1) {
        const int k = std::countr_zero(low_lines);
        const u16 bank_a = input_port_read(2);
        const u16 bank_b = input_port_read(3);
        // The selected switches are returned on data bits 6 (first bank) and 7 (second bank). For
        // A9 to A16 bit 7 reads as 0.
        const u16 b6 = u16(bit(bank_a, k - 1) << 6);
        const u16 b7 = k <= 8 ? u16(bit(bank_b, k - 1) << 7) : 0;
        return b6 | b7;
    }
    error_log_printf("CPU #0 PC %06X : unknown dsw address read: %04X\n", activecpu_get_pc_byte(),
                     offset);
    return 0xffff;
}

// The mahjong panel's rows, picked by a low bit of the key select.
u16 metro_key_matrix_r(u32, u16) {
    // The select bits are active low, so the exclusive-or turns bits 1 to 5 into active-high row
    // flags: 0x3c becomes 0x02 and picks row 0. If several are low the lowest row wins, and with
    // none selected the read gives all ones.
    const u16 select = key_select[0] ^ 0x3e;
    for (int row = 0; row < 5; ++row) {
        if (bit(select, row + 1)) return input_port_read(row);
    }
    return 0xffff;
}

// --- EEPROM and sample banks --------------------------------------------------------------------

u16 metro_eeprom_port_r(u32, u16) { return eeprom_read_bit() & 1; }

void metro_eeprom_port_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Data and chip select are set before the clock, so that both are settled when the clock line
    // rises. The select bit is active high and the reset line is its opposite, hence the negation.
    eeprom_write_bit(bit(data, 0));
    eeprom_set_reset_line(!bit(data, 2));
    eeprom_set_clock_line(bit(data, 1) ? LINE_ASSERT : LINE_CLEAR);
}

u16 metro_eeprom2_port_r(u32, u16) {
    // This interface has no clock bit, so the read itself pulses the clock and then samples the
    // data line. Each read therefore advances the EEPROM, and an extra one would lose a bit.
    eeprom_set_clock_line(LINE_CLEAR);
    eeprom_set_clock_line(LINE_ASSERT);
    return eeprom_read_bit() & 1;
}

void metro_eeprom2_data_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The bit has to be on the data line before the clock pulse that shifts it in.
    eeprom_write_bit(bit(data, 0));
    eeprom_set_clock_line(LINE_CLEAR);
    eeprom_set_clock_line(LINE_ASSERT);
}

void metro_eeprom2_select_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) eeprom_set_reset_line(!bit(data, 0));
}

// Without a file, the EEPROM starts with the two bytes the board ships with.
void metro_dokyusp_nvram(OsdFile* file, bool write) {
    // Saving returns before eeprom_init, which belongs to the loading path alone. The interface
    // must be set up there before contents are loaded into it.
    if (write) {
        if (file) eeprom_save(*file);
        return;
    }
    eeprom_init(eeprom_standard_interface);
    constexpr u8 blank[] = {0x00, 0xe0};
    if (file) {
        eeprom_load(*file);
    } else {
        eeprom_set_data(blank);
    }
}

void set_sample_bank() {
    // Combines the two registers into a bank from 0 to 15: high 1 and low 2 give bank 10, at
    // 0x280000. The masks keep the offset inside the 0x400000-byte sample region. A board that
    // maps only the low register stays within banks 0 to 7.
    const u32 bank = (board.sample_bank_high & 1u) * 8 + (board.sample_bank_low & 7u);
    OKIM6295_set_rom_bank(0, bank * 0x40000);
}

void metro_oki_bank_low_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The register value is kept in board, because a write to either half has to recompute the
    // bank from both.
    board.sample_bank_low = low_byte(data);
    set_sample_bank();
}

void metro_oki_bank_high_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board.sample_bank_high = low_byte(data);
    set_sample_bank();
}

// --- The maps -----------------------------------------------------------------------------------

// The older register layout: video registers at +0x78800 or at +0x79700.
template <u32 B, u32 VideoRegisters = 0x78800>
constexpr MapRow<u16> older_controller[] = {
    {B + 0x00000, B + 0x1ffff, HANDLER_RAM, {metro_layer0_ram_w, &metro_vram.layers[0]}},
    {B + 0x20000, B + 0x3ffff, HANDLER_RAM, {metro_layer1_ram_w, &metro_vram.layers[1]}},
    {B + 0x40000, B + 0x5ffff, HANDLER_RAM, {metro_layer2_ram_w, &metro_vram.layers[2]}},
    {B + 0x60000, B + 0x6ffff, metro_gfx_rom_window_r, {}},
    {B + 0x70000, B + 0x73fff, HANDLER_RAM, {metro_palette_word_w, &paletteram16}},
    {B + 0x74000, B + 0x74fff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.sprites}},
    {B + 0x75000, B + 0x77fff, HANDLER_RAM, HANDLER_RAM},
    {B + 0x78000, B + 0x787ff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.tiles}},
    {B + VideoRegisters,
     B + VideoRegisters + 0x13,
     HANDLER_RAM,
     {HANDLER_RAM, &metro_vram.registers}},
    {B + 0x78840, B + 0x7884d, HANDLER_RAM, {metro_blit_w, &blitter}},
    {B + 0x78860, B + 0x7886b, HANDLER_RAM, {metro_layer_origin_w, &metro_vram.window}},
    {B + 0x78870, B + 0x7887b, HANDLER_RAM, {HANDLER_RAM, &metro_vram.scroll}},
    {B + 0x78880, B + 0x78881, {}, HANDLER_NOP},
    {B + 0x78890, B + 0x78891, {}, HANDLER_NOP},
    {B + 0x788a2, B + 0x788a3, metro_irq_pending_r, metro_irq_ack_w},
    {B + 0x788a4, B + 0x788a5, HANDLER_RAM, {HANDLER_RAM, &irq_enable}},
    {B + 0x788a8, B + 0x788a9, {}, HANDLER_NOP},
    {B + 0x788aa, B + 0x788ab, HANDLER_RAM, {HANDLER_RAM, &rom_bank}},
    {B + 0x788ac, B + 0x788ad, HANDLER_RAM, {HANDLER_RAM, &metro_vram.screen_control}},
    {B + 0x78000, B + 0x79fff, HANDLER_RAM, HANDLER_RAM},
};

// The numbers in the handler names are positions in karatour_ports: 0 is player 2, 1 the coins, 2
// and 3 the switches, and 4 player 1. Reordering one list means reordering the other.
template <u32 Base>
constexpr MapRow<u16> io_k[] = {
    {Base + 0x0, Base + 0x1, metro_sound_status_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x3, in_port_0_word_r, metro_coin_lock_w},
    {Base + 0x4, Base + 0x5, in_port_1_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_2_word_r, {}},
    {Base + 0xa, Base + 0xb, in_port_3_word_r, {}},
    {Base + 0xc, Base + 0xd, in_port_4_word_r, {}},
};

// Follows the order of pangpoms_ports and lastfort_ports: coins, players 1 and 2, two switch
// banks, spare. The word at +2 belongs to the coin lockout on writes, so its reads are accepted
// and ignored.
template <u32 Base>
constexpr MapRow<u16> io_6[] = {
    {Base + 0x0, Base + 0x1, metro_sound_status_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x3, HANDLER_NOP, metro_coin_lock_w},
    {Base + 0x4, Base + 0x5, in_port_0_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_1_word_r, {}},
    {Base + 0x8, Base + 0x9, in_port_2_word_r, {}},
    {Base + 0xa, Base + 0xb, in_port_3_word_r, {}},
    {Base + 0xc, Base + 0xd, in_port_4_word_r, {}},
    {Base + 0xe, Base + 0xf, in_port_5_word_r, {}},
};

// Rows overlap on purpose: an empty side leaves that direction to another row, so the lockout
// writes at +2 to +9 share addresses with the port reads. The ports follow both_players_ports.
template <u32 Base>
constexpr MapRow<u16> io_4[] = {
    {Base + 0x0, Base + 0x1, in_port_0_word_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x9, {}, metro_coin_lock_wide_w},
    {Base + 0x2, Base + 0x3, in_port_1_word_r, {}},
    {Base + 0x4, Base + 0x5, in_port_2_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_3_word_r, {}},
};

// Program ROM starts at 0 because the 68000 fetches its initial stack pointer and program counter
// from there.
template <u32 RomEnd, u32 RamStart, u32 RamEnd>
constexpr MapRow<u16> memory[] = {
    {0x000000, RomEnd, HANDLER_ROM, HANDLER_ROM},
    {RamStart, RamEnd, HANDLER_RAM, HANDLER_RAM},
};

// The Karate Tournament board reaches its layers only through the views and the blitter.
constexpr MapRow<u16> karatour_views[] = {
    {0x875000, 0x875fff, metro_layer_view_r<0>, metro_layer_view_w<0>},
    {0x876000, 0x876fff, metro_layer_view_r<1>, metro_layer_view_w<1>},
    {0x877000, 0x877fff, metro_layer_view_r<2>, metro_layer_view_w<2>},
    {0x800000, 0x85ffff, {}, HANDLER_NOP},
};

// Earlier rows take precedence. The views must come before the controller, whose plain RAM at
// +0x75000 would otherwise cover them, and so must the row that discards direct layer writes.
constexpr auto karatour_map = join_maps(memory<0x07ffff, 0xffc000, 0xffffff>, karatour_views,
                                        older_controller<0x800000>, io_k<0x400000>);
// This map and skyalert_map differ just in having the controller and the inputs swapped between
// 0x400000 and 0x800000.
constexpr auto pangpoms_map =
    join_maps(memory<0x03ffff, 0xc00000, 0xc0ffff>, older_controller<0x400000>, io_6<0x800000>);
constexpr auto skyalert_map =
    join_maps(memory<0x03ffff, 0xc00000, 0xc0ffff>, older_controller<0x800000>, io_6<0x400000>);
constexpr auto poitto_map =
    join_maps(memory<0x03ffff, 0x400000, 0x40ffff>, older_controller<0xc00000>, io_4<0x800000>);
constexpr auto lastfort_map =
    join_maps(memory<0x03ffff, 0x400000, 0x40ffff>, older_controller<0x800000>, io_6<0xc00000>);
constexpr auto dharma_map = join_maps(memory<0x03ffff, 0x400000, 0x40ffff>,
                                      older_controller<0x800000, 0x79700>, io_4<0xc00000>);
constexpr auto toride2g_map = join_maps(memory<0x07ffff, 0x400000, 0x4cffff>,
                                        older_controller<0xc00000, 0x79700>, io_4<0x800000>);
// Puzzli is built with the same constructor, so a change here affects both games.
constexpr auto daitorid_map = join_maps(memory<0x03ffff, 0x800000, 0x80ffff>,
                                        older_controller<0x400000, 0x79700>, io_4<0xc00000>);
constexpr auto pururun_map = join_maps(memory<0x03ffff, 0x800000, 0x80ffff>,
                                       older_controller<0xc00000, 0x79700>, io_4<0x400000>);

// Bal Cube and Bang Bang Ball: a sound chip on the bus that is not emulated, and the switches
// read through the address lines.
template <u32 Sound, u32 Dips, u32 Inputs>
constexpr MapRow<u16> balcube_io[] = {
    {Sound, Sound + 0xb, HANDLER_NOP, HANDLER_NOP},
    {Dips, Dips + 0x1ffff, metro_balcube_dip_r, {}},
    {Inputs + 0x0, Inputs + 0x1, in_port_0_word_r, {}},
    {Inputs + 0x2, Inputs + 0x9, {}, metro_coin_lock_wide_w},
    {Inputs + 0x2, Inputs + 0x3, in_port_1_word_r, {}},
    {Inputs + 0x6, Inputs + 0x7, HANDLER_NOP, {}},
};

// These two lack the write-only register at +0x788a8: it is plain RAM.
template <u32 B>
constexpr MapRow<u16> without_788a8[] = {{B + 0x788a8, B + 0x788a9, HANDLER_RAM, HANDLER_RAM}};

// The row for +0x788a8 has to precede the controller, which ignores writes to that address.
constexpr auto balcube_map =
    join_maps(memory<0x07ffff, 0xf00000, 0xf0ffff>, without_788a8<0x600000>,
              older_controller<0x600000, 0x79700>, balcube_io<0x300000, 0x400000, 0x500000>);
// A further 4 KB of work RAM directly after the main 64 KB.
constexpr MapRow<u16> bangball_ram[] = {{0xf10000, 0xf10fff, HANDLER_RAM, HANDLER_RAM}};
constexpr auto bangball_map =
    join_maps(memory<0x07ffff, 0xf00000, 0xf0ffff>, bangball_ram, without_788a8<0xe00000>,
              older_controller<0xe00000, 0x79700>, balcube_io<0xb00000, 0xc00000, 0xd00000>);

// The newer register layout of the vectored boards; the video registers at +0x79700.
template <u32 B>
constexpr MapRow<u16> newer_registers[] = {
    {B + 0x70000, B + 0x73fff, HANDLER_RAM, {metro_palette_word_w, &paletteram16}},
    {B + 0x74000, B + 0x74fff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.sprites}},
    {B + 0x75000, B + 0x77fff, HANDLER_RAM, HANDLER_RAM},
    {B + 0x78000, B + 0x787ff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.tiles}},
    {B + 0x7880e, B + 0x7880f, HANDLER_RAM, {HANDLER_RAM, &metro_vram.screen_control}},
    {B + 0x78810, B + 0x7881f, HANDLER_RAM, {HANDLER_RAM, &irq_levels}},
    {B + 0x78820, B + 0x7882f, HANDLER_RAM, {HANDLER_RAM, &irq_vectors}},
    {B + 0x78830, B + 0x78831, HANDLER_RAM, {HANDLER_RAM, &irq_enable}},
    {B + 0x78832, B + 0x78833, metro_irq_pending_r, metro_irq_ack_w},
    {B + 0x78836, B + 0x78837, {}, watchdog_kick16_w},
    {B + 0x78850, B + 0x7885b, HANDLER_RAM, {HANDLER_RAM, &metro_vram.scroll}},
    {B + 0x78860, B + 0x7886b, HANDLER_RAM, {metro_layer_origin_w, &metro_vram.window}},
    {B + 0x78888, B + 0x78889, HANDLER_RAM, {HANDLER_RAM, &key_select}},
    {B + 0x79700, B + 0x79713, HANDLER_RAM, {HANDLER_RAM, &metro_vram.registers}},
    {B + 0x78000, B + 0x79fff, HANDLER_RAM, HANDLER_RAM},
};

// Kept apart from newer_registers so that Mouja can use the registers without the window and
// blitter. The ROM bank is at +0x78870 here, an address the older layout uses for scroll.
template <u32 B>
constexpr MapRow<u16> layers_and_blitter[] = {
    {B + 0x00000, B + 0x1ffff, HANDLER_RAM, {metro_layer0_ram_w, &metro_vram.layers[0]}},
    {B + 0x20000, B + 0x3ffff, HANDLER_RAM, {metro_layer1_ram_w, &metro_vram.layers[1]}},
    {B + 0x40000, B + 0x5ffff, HANDLER_RAM, {metro_layer2_ram_w, &metro_vram.layers[2]}},
    {B + 0x60000, B + 0x6ffff, metro_gfx_rom_window_r, {}},
    {B + 0x78840, B + 0x7884d, HANDLER_RAM, {metro_blit_w, &blitter}},
    {B + 0x78870, B + 0x78871, HANDLER_RAM, {HANDLER_RAM, &rom_bank}},
};

// This order matters: newer_registers ends with a row of plain RAM from +0x78000 to +0x79fff,
// which would swallow the blitter and ROM bank registers if it came first.
template <u32 B>
constexpr auto newer_controller = join_maps(layers_and_blitter<B>, newer_registers<B>);

// Several rows here exist to override the controller's: the pending read is unmapped, and the
// write at 0x478836 is ignored where the shared layout kicks the watchdog.
constexpr MapRow<u16> dokyusei_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0xff0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
    {0x478832, 0x478833, HANDLER_UNMAPPED, metro_irq_ack_w},  // no pending read here
    {0x478836, 0x478837, {}, HANDLER_NOP},
    {0x460000, 0x46ffff, {}, HANDLER_NOP},
    {0x478880, 0x478881, metro_key_matrix_r, {}},
    {0x478882, 0x478883, in_port_5_word_r, {}},
    {0x478884, 0x478885, in_port_6_word_r, {}},
    {0x478886, 0x478887, in_port_7_word_r, {}},
    {0x800000, 0x800001, {}, metro_oki_bank_high_w},
    {0x900000, 0x900001, {}, HANDLER_NOP},
    {0xa00000, 0xa00001, {}, metro_oki_bank_low_w},
    {0xc00000, 0xc00001, {}, YM2413_select_0_lsb_w},
    {0xc00002, 0xc00003, {}, YM2413_data_0_lsb_w},
    {0xd00000, 0xd00001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
};
// The board's own rows come first so that their overrides win.
constexpr auto dokyusei_map = join_maps(dokyusei_rows, newer_controller<0x400000>);

// The program writes a row select to +0x78888, which newer_registers stores in key_select, and
// then reads that row at +0x78880.
template <u32 B>
constexpr MapRow<u16> mahjong_keys[] = {
    {B + 0x78880, B + 0x78881, metro_key_matrix_r, {}},
    {B + 0x78882, B + 0x78883, in_port_5_word_r, {}},
};

// Doukyuusei Special and Gakuensai: the sound chips from 0x400000.
constexpr MapRow<u16> sound_rows[] = {
    {0x400000, 0x400001, {}, HANDLER_NOP},
    {0x500000, 0x500001, {}, metro_oki_bank_low_w},
    {0x600000, 0x600001, {}, YM2413_select_0_lsb_w},
    {0x600002, 0x600003, {}, YM2413_data_0_lsb_w},
    {0x700000, 0x700001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
};

// The EEPROM sits behind two addresses, select and data, and its clock is pulsed by each data
// access.
constexpr MapRow<u16> dokyusp_rows[] = {
    {0xc00000, 0xc00001, {}, metro_eeprom2_select_w},
    {0xd00000, 0xd00001, metro_eeprom2_port_r, metro_eeprom2_data_w},
};
constexpr auto dokyusp_map =
    join_maps(memory<0x03ffff, 0xff0000, 0xffffff>, sound_rows, dokyusp_rows,
              mahjong_keys<0x200000>, newer_controller<0x200000>);

// Here one register carries the EEPROM's data, clock and select lines, and 0xd00000 holds the
// upper sample bank bit, so all sixteen banks can be reached.
constexpr MapRow<u16> gakusai_rows[] = {
    {0xc00000, 0xc00001, metro_eeprom_port_r, metro_eeprom_port_w},
    {0xd00000, 0xd00001, {}, metro_oki_bank_high_w},
};
constexpr auto gakusai_map =
    join_maps(memory<0x07ffff, 0xff0000, 0xffffff>, sound_rows, gakusai_rows,
              mahjong_keys<0x200000>, newer_controller<0x200000>);

// The same devices as on the first Gakuensai board at other addresses, with the controller at
// 0x600000.
constexpr MapRow<u16> gakusai2_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0xff0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
    {0x800000, 0x800001, {}, HANDLER_NOP},
    {0x900000, 0x900001, {}, metro_oki_bank_low_w},
    {0xa00000, 0xa00001, {}, metro_oki_bank_high_w},
    {0xb00000, 0xb00001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xc00000, 0xc00001, {}, YM2413_select_0_lsb_w},
    {0xc00002, 0xc00003, {}, YM2413_data_0_lsb_w},
    {0xe00000, 0xe00001, metro_eeprom_port_r, metro_eeprom_port_w},
};
constexpr auto gakusai2_map =
    join_maps(gakusai2_rows, mahjong_keys<0x600000>, newer_controller<0x600000>);

// Mouja's controller has neither the ROM window nor the blitter; its OKI takes commands on the
// high byte.
constexpr MapRow<u16> mouja_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0xf00000, 0xf0ffff, HANDLER_RAM, HANDLER_RAM},
    {0x400000, 0x41ffff, HANDLER_RAM, {metro_layer0_ram_w, &metro_vram.layers[0]}},
    {0x420000, 0x43ffff, HANDLER_RAM, {metro_layer1_ram_w, &metro_vram.layers[1]}},
    {0x440000, 0x45ffff, HANDLER_RAM, {metro_layer2_ram_w, &metro_vram.layers[2]}},
    {0x478880, 0x478881, in_port_0_word_r, {}},
    {0x478882, 0x478883, in_port_1_word_r, {}},
    {0x478884, 0x478885, in_port_2_word_r, {}},
    {0xc00000, 0xc00001, {}, YM2413_select_0_lsb_w},
    {0xc00002, 0xc00003, {}, YM2413_data_0_lsb_w},
    {0xd00000, 0xd00001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_msb_w},
};
// The input rows at 0x478880 must precede the register block, whose closing RAM row covers them.
constexpr auto mouja_map = join_maps(mouja_rows, newer_registers<0x400000>);

// Blazing Tornado: the older registers without the blitter, and a rotate/zoom layer.
constexpr MapRow<u16> blzntrnd_rows[] = {
    {0x000000, 0x1fffff, HANDLER_ROM, HANDLER_ROM},
    {0xff0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
    {0x260000, 0x26ffff, metro_gfx_rom_window_r, HANDLER_NOP},
    {0x278840, 0x27884d, HANDLER_RAM, HANDLER_RAM},  // no blitter
    {0x278880, 0x278881, HANDLER_RAM, HANDLER_RAM},
    {0x2788a8, 0x2788a9, HANDLER_RAM, HANDLER_RAM},
    {0x400000, 0x43ffff, HANDLER_RAM, {metro_rotzoom_ram_w, &metro_vram.rotzoom}},
    {0x500000, 0x500fff, HANDLER_RAM, HANDLER_RAM},
    {0x600000, 0x60001f, HANDLER_RAM, {HANDLER_RAM, &metro_vram.rotzoom_control}},
    {0xe00000, 0xe00001, in_port_0_word_r, HANDLER_NOP},
    {0xe00002, 0xe00003, in_port_1_word_r, {}},
    {0xe00004, 0xe00005, in_port_2_word_r, {}},
    {0xe00006, 0xe00007, in_port_3_word_r, {}},
    {0xe00008, 0xe00009, in_port_4_word_r, {}},
};
// The older controller is joined whole, so the board's rows must come first. Without the RAM row
// at 0x278840, a write to 0x27884c would start a blit.
constexpr auto blzntrnd_map = join_maps(blzntrnd_rows, older_controller<0x200000, 0x79700>);

// --- Graphics -----------------------------------------------------------------------------------

// The graphics ROM read in place, elements numbered in 32-byte units whatever their size.
constexpr GraphicsLayout raw_layout(u16 size, u16 planes) {
    // The line stride is size times planes in bits, 32 for 8x8x4 and 128 for 16x16x8. The
    // increment is 256 bits whatever the size, so larger elements overlap: a 16x16x8 one takes 256
    // bytes, yet the next number starts just 32 bytes later.
    return {.width = size,
            .height = size,
            .total = REGION_FRACTION(1, 1),
            .planes = planes,
            .plane_offset = {GFX_RAW_LAYOUT},
            .x_offset = {0},
            .y_offset = {u32(size) * planes},
            .element_increment = 32 * 8};
}

constexpr GraphicsLayout layout_8x8x4 = raw_layout(8, 4);
constexpr GraphicsLayout layout_8x8x8 = raw_layout(8, 8);

constexpr GraphicsLayout layout_16x16x4 = raw_layout(16, 4);
constexpr GraphicsLayout layout_16x16x8 = raw_layout(16, 8);

// Blazing Tornado's rotate/zoom tiles, eight planes a byte.
constexpr GraphicsLayout rotzoom_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 1),
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = steps(0, 8, 8),
    .y_offset = steps(0, 8, 64),
    .element_increment = 512,
};

// 512 sets of 16 pens make 8192 colours, the whole palette set in construct. The 8-bit entries
// below reach the same end with 32 sets of 256.
constexpr GraphicsDecodeEntry graphics_4bit[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
};
constexpr GraphicsDecodeEntry graphics_8bit[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
    {REGION_TYPE_GFX1, 0, &layout_8x8x8, 0, 32},
};

constexpr GraphicsDecodeEntry graphics_big[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
    {REGION_TYPE_GFX1, 0, &layout_8x8x8, 0, 32},
    {REGION_TYPE_GFX1, 0, &layout_16x16x4, 0, 512},
    {REGION_TYPE_GFX1, 0, &layout_16x16x8, 0, 32},  // 512 of 256 would pass the palette's end
};
// The first two entries match graphics_8bit; the third decodes the separate rotate/zoom region.
constexpr GraphicsDecodeEntry graphics_rotzoom[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
    {REGION_TYPE_GFX1, 0, &layout_8x8x8, 0, 32},
    {REGION_TYPE_GFX3, 0, &rotzoom_layout, 0, 32},
};

// --- The machines -------------------------------------------------------------------------------

void metro_start() {
    // irq_line and blitter_source are left out of the state because the game's start function sets
    // them again.
    start_state("metro", board, board.requests, board.sound_status, board.asserted_level,
                board.sample_bank_low, board.sample_bank_high);
    // The timers must exist before the first interrupt or blit, as both arm them through these
    // pointers.
    board.blit_done = board_timer("metro", "blit_done", metro_blit_done);
    board.karatour_irq5_clear = board_timer("metro", "irq5_clear", metro_karatour_irq5_clear);
}

enum class Tiles { four_bit, eight_bit, big, rotzoom };

// Defaults describe the plain 12 MHz board, and each machine names just what differs. It is used
// as a template argument, so it has to stay a structural type: public members, no pointers to
// temporaries.
struct BoardShape {
    int clock = 12'000'000;
    int width = 360;
    int height = 224;
    int interrupts = 10;
    Tiles tiles = Tiles::four_bit;
    // Computed from the width and height finally chosen, since members are initialised in order: a
    // width of 320 gives 0 to 319. It must stay after both.
    Rectangle visible{0, width - 1, 0, height - 1};
};

// This and video_start_of are driven by the same Tiles value, which keeps the decoded graphics and
// the video start function in step. A new kind needs a case in both.
constexpr std::span<const GraphicsDecodeEntry> graphics_of(Tiles tiles) {
    switch (tiles) {
    case Tiles::four_bit: return graphics_4bit;
    case Tiles::eight_bit: return graphics_8bit;
    case Tiles::big: return graphics_big;
    case Tiles::rotzoom: return graphics_rotzoom;
    }
    return graphics_4bit;
}

constexpr bool (*video_start_of(Tiles tiles))() {
    switch (tiles) {
    case Tiles::four_bit: return metro_video_start_4bit;
    case Tiles::eight_bit: return metro_video_start_8bit;
    case Tiles::big: return metro_video_start_big;
    case Tiles::rotzoom: return metro_video_start_rotzoom;
    }
    return metro_video_start_4bit;
}

// Shape, map and interrupt generator are template arguments, so each combination becomes a plain
// function of one parameter that a game record can hold.
template <BoardShape S, const auto& Map, void (*Irq)()>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, S.clock)->memory(Map).vblank_irq(Irq, S.interrupts);
    md.machine_start_fn = metro_start;
    mdesc_set_timing(md, 60, 0);
    md.machine_reset_fn = metro_machine_reset;
    mdesc_set_screen(md, S.width, S.height, S.visible);
    md.gfx_decode_list = graphics_of(S.tiles);
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, video_start_of(S.tiles), metro_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

constexpr BoardShape wide{};
constexpr BoardShape narrow{.width = 320};
constexpr BoardShape fast_8bit{.clock = 16'000'000, .width = 320, .tiles = Tiles::eight_bit};

constexpr BoardShape karatour_shape{.width = 320, .height = 240};
// One interrupt a frame goes with metro_irq_gen_bangball, which raises its two sources in a single
// call.
constexpr BoardShape bangball_shape{
    .clock = 16'000'000, .width = 320, .interrupts = 1, .tiles = Tiles::eight_bit};

constexpr auto construct_karatour = construct<karatour_shape, karatour_map, metro_irq_gen_karatour>;
constexpr auto construct_pangpoms = construct<wide, pangpoms_map, metro_irq_gen_standard>;
constexpr auto construct_skyalert = construct<wide, skyalert_map, metro_irq_gen_standard>;
constexpr auto construct_poitto = construct<wide, poitto_map, metro_irq_gen_standard>;
constexpr auto construct_lastfort = construct<wide, lastfort_map, metro_irq_gen_standard>;
constexpr auto construct_dharma = construct<narrow, dharma_map, metro_irq_gen_standard>;
constexpr auto construct_toride2g = construct<narrow, toride2g_map, metro_irq_gen_standard>;
constexpr auto construct_pururun = construct<narrow, pururun_map, metro_irq_gen_standard>;
constexpr auto construct_daitorid = construct<fast_8bit, daitorid_map, metro_irq_gen_standard>;
constexpr auto construct_balcube = construct<fast_8bit, balcube_map, metro_irq_gen_standard>;
constexpr auto construct_bangball = construct<bangball_shape, bangball_map, metro_irq_gen_bangball>;

// The visible area is given explicitly, as columns 8 to 311 show 304 of the 320 pixels.
constexpr BoardShape blzntrnd_shape{
    .clock = 16'000'000, .width = 320, .tiles = Tiles::rotzoom, .visible = {8, 311, 0, 223}};
// Shares the Karate Tournament generator, and with it the timer that clears source 5.
constexpr auto construct_blzntrnd = construct<blzntrnd_shape, blzntrnd_map, metro_irq_gen_karatour>;

// The boards with their sound: an OKI M6295 and a YM2413.
constexpr YM2413Interface metro_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {100}};

// The rate differs between boards and is therefore a parameter. The samples come from the region
// that set_sample_bank moves through.
template <int OkiRate>
constexpr OKIM6295Interface metro_okim6295{
    .num = 1, .frequency = {OkiRate}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

// Builds the machine with construct first and then adds the two chips, so silent and sounding
// boards share one description.
template <BoardShape S, const auto& Map, void (*Irq)(), int OkiRate>
void construct_with_sound(MachineDescription& md) {
    construct<S, Map, Irq>(md);
    mdesc_add_sound(md, "oki", metro_okim6295<OkiRate>);
    mdesc_add_sound(md, "ym2413", metro_ym2413);
}

constexpr BoardShape big_240{
    .clock = 16'000'000, .width = 320, .height = 240, .interrupts = 1, .tiles = Tiles::big};

// Two interrupts a frame are required by the generator, which tells the calls apart by the loop
// counter.
constexpr auto construct_dokyusei = construct_with_sound<
    BoardShape{.clock = 16'000'000, .width = 320, .interrupts = 2, .tiles = Tiles::big},
    dokyusei_map, metro_irq_gen_dokyusei, 8000>;
constexpr auto construct_gakusai =
    construct_with_sound<big_240, gakusai_map, metro_irq_gen_mahjong, 16000>;
constexpr auto construct_gakusai2 =
    construct_with_sound<big_240, gakusai2_map, metro_irq_gen_mahjong, 16000>;
constexpr auto construct_mouja = construct_with_sound<BoardShape{.width = 512,
                                                                 .height = 256,
                                                                 .interrupts = 2,
                                                                 .tiles = Tiles::big,
                                                                 .visible = {0, 319, 0, 223}},
                                                      mouja_map, metro_irq_gen_mouja, 12000>;

// Needs a function of its own to install the handler that supplies default EEPROM contents when no
// file exists.
void construct_dokyusp(MachineDescription& md) {
    construct_with_sound<
        BoardShape{.clock = 16'000'000, .width = 384, .interrupts = 1, .tiles = Tiles::big},
        dokyusp_map, metro_irq_gen_mahjong, 16000>(md);
    md.nvram_fn = metro_dokyusp_nvram;
}

// Wraps a constructor and then sets the standard EEPROM handler; the wrapped function becomes a
// constructor itself and fits the same game record field.
template <auto Construct>
void with_eeprom(MachineDescription& md) {
    Construct(md);
    md.nvram_fn = eeprom_standard_nvram_handler;
}

// --- The games' start ---------------------------------------------------------------------------

// The graphics are stored inverted, so that pen 0, the clear one, reads as 0 after this.
void metro_init_common() {
    // This flips memory in place, so it must run exactly once per load; a second pass would
    // restore the stored form. The blitter and the ROM window rely on it, as they complement each
    // byte again.
    for (u8& byte : region_bytes(REGION_TYPE_GFX1)) byte = u8(~byte);
    for (u8& byte : region_bytes(REGION_TYPE_GFX3)) byte = u8(~byte);
    // board is global, so values left by another game are reset here. Start functions call this
    // first and apply their own settings afterwards; in the other order these defaults would
    // overwrite them.
    board.requests = {};
    board.irq_line = 2;
    board.blitter_source = 2;
}

// Karate Tournament's layers lie in a region of their own, which states then hold too.
void metro_init_karatour() {
    const std::span<u8> ram = region_bytes(REGION_TYPE_USER1);
    // Three layers of 0x20000 bytes fill the 0x60000-byte region reserved in karatour_roms.
    for (u32 layer = 0; layer < 3; ++layer) {
        metro_vram.layers[layer] = {reinterpret_cast<u16*>(ram.data() + layer * 0x20000), 0x20000};
    }
    // The length is in words, hence the halving; one block covers all three layers.
    state_save_add_u16("metro", 0, "karatour layers", reinterpret_cast<u16*>(ram.data()),
                       ram.size() / 2);
    metro_init_common();
}

void metro_init_blzntrnd() {
    metro_init_common();
    board.irq_line = 1;
}

void metro_init_mouja() {
    metro_init_common();
    board.irq_line = vectored;
}

// The vectored mode must match a map that holds the level and vector tables, and the blitter's
// completion arrives as source 3 on these boards.
void metro_init_mahjong() {
    metro_init_common();
    board.irq_line = vectored;
    board.blitter_source = 3;
}

void metro_init_balcube() {
    for (u8& byte : region_bytes(REGION_TYPE_GFX1)) {
        // Reverses the bit order of each byte: 0x01 becomes 0x80 and 0x12 becomes 0x48. The
        // multiplications spread copies of the byte, the masks pick each bit at its mirrored
        // place, and the last product gathers them in bits 16 to 23.
        byte = u8(((byte * 0x0802u & 0x22110u) | (byte * 0x8020u & 0x88440u)) * 0x10101u >> 16);
    }
    metro_init_common();
    board.irq_line = 1;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
// The same directions as stick moved up eight bits, for the second player of a shared 16-bit port.
constexpr StickBits high_stick{.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800};

// Inputs are active low, so an idle port reads as ones. A coin press is passed on as a short
// impulse, however long the key is held.
constexpr auto coin_system =
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_TILT), active_low(0xffc0, IPT_UNKNOWN));

template <int Buttons = 2>
constexpr auto player_port(int player) {
    // With one button, bit 5 joins the unused bits and reads as 1.
    if constexpr (Buttons == 1) {
        return port(joystick_8way(player, stick), buttons(player, {0x10}),
                    active_low(0xffe0, IPT_UNKNOWN));
    } else {
        return port(joystick_8way(player, stick), buttons(player, {0x10, 0x20}),
                    active_low(0xffc0, IPT_UNKNOWN));
    }
}

constexpr auto dip_bank = port(unknown_switches<0xffff>());
constexpr auto spare = port(active_low(0xffff, IPT_UNKNOWN));

// The switches' names are known, not their bits:
//   karatour  Lives, Unknown, Bonus Life, Free Play, Allow Continue, Demo Sounds; Coin A, Coin B,
//             Flip Screen, Service Mode
//   ladykill  Lives, Difficulty, Nudity, Service Mode, Allow Continue, Demo Sounds; Coin A,
//             Coin B, Flip Screen, Unused (moegonta: Unused in place of Nudity)
//   pangpoms  Coin A, Coin B, Flip Screen, Service Mode; Time Speed, Lives, Bonus Life,
//             Allow Continue, Demo Sounds (skyalert: Unknown in place of Time Speed)
//   lastfort  Coin A, Coin B, Flip Screen, Service Mode; Difficulty, Unknown, Unknown,
//             2 Players Game, Allow Continue, Demo Sounds, Unknown (lastfero: Tiles last)
//   the boards with sixteen switches in one port: Coin A, Coin B, Flip Screen, Service Mode,
//             then each game's own (Difficulty, Lives, Allow Continue, Demo Sounds, ...)
constexpr auto karatour_ports =
    join(player_port(2), coin_system, dip_bank, dip_bank, player_port(1));
// The order fixes the port numbers read by io_6; the unused sixth port is there because that map
// reads it.
constexpr auto pangpoms_ports =
    join(coin_system, player_port(1), player_port(2), dip_bank, dip_bank, spare);
// Last Fortress's players have one button each.
constexpr auto lastfort_ports =
    join(coin_system, player_port<1>(1), player_port<1>(2), dip_bank, dip_bank, spare);

// One port for both players, the second on the upper byte; the system port's bits 6 and 7 are
// active high.
constexpr auto both_players_ports = join(
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_TILT), active_high(0xc0, IPT_UNKNOWN)),
    port(joystick_8way(1, stick), buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNKNOWN),
         joystick_8way(2, high_stick), buttons(2, {0x1000, 0x2000, 0x4000}),
         active_low(0x8000, IPT_UNKNOWN)),
    dip_bank, spare);

// The mahjong boards: the panel's rows, a spare port, then coins and the service switch.
constexpr auto mahjong_system =
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_SERVICE1),
         active_low(0x04, IPT_SERVICE_SWITCH), active_low(0xfff8, IPT_UNKNOWN));
// dokyusei: Difficulty, Coinage, Demo Sounds, Game Sound, Auto TSUMO after REACH; Flip Screen,
// CPU wears clothes on RON, CPU clothes on continue play, Service Mode, Self Test, Unknown x3.
constexpr auto dokyusei_ports = join(mahjong_rows, spare, mahjong_system, dip_bank, dip_bank);
// No switch banks here: the boards using this list have an EEPROM instead.
constexpr auto gakusai_ports = join(mahjong_rows, spare, mahjong_system);

// mouja: Unknown, Flip Screen, Service Mode, Demo Sounds, Coin A, Coin B, Unknown x8.
constexpr auto mouja_ports =
    join(port(joystick_8way(1, stick), buttons(1, {0x10, 0x20, 0x40}),
              active_low(0x80, IPT_UNKNOWN), joystick_8way(2, high_stick),
              buttons(2, {0x1000, 0x2000, 0x4000}), active_low(0x8000, IPT_UNKNOWN)),
         port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
              active_low(0x04, IPT_COIN1 | ipf_impulse(2)),
              active_low(0x08, IPT_COIN2 | ipf_impulse(2)), active_low(0x10, IPT_SERVICE1),
              active_low(0x20, IPT_SERVICE_SWITCH), active_low(0xffc0, IPT_UNKNOWN)),
         dip_bank);

// blzntrnd: Difficulty, Flip Screen, Demo Sounds, Allow Continue, Control Panel, Half Continue,
// Unused x6; Coin A, Coin B, Free Play, CP Single, CP Tag, Vs Single, Vs Tag.
constexpr auto four_players(int first) {
    // Two players share a port, the given one on the low byte and the next on the high byte, so
    // calls with 1 and 3 cover four players.
    return port(joystick_8way(first, stick), buttons(first, {0x10, 0x20, 0x40, 0x80}),
                joystick_8way(first + 1, high_stick),
                buttons(first + 1, {0x1000, 0x2000, 0x4000, 0x8000}));
}
// Listed in the order the map reads them from 0xe00000: two switch banks, players 1 and 2, players
// 3 and 4, then coins and starts.
constexpr auto blzntrnd_ports = join(
    dip_bank, port(unknown_switches<0x7f7f>(), service_mode(0x80)), four_players(1),
    four_players(3),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_SERVICE_SWITCH),
         active_low(0x04, IPT_COIN1 | ipf_impulse(2)), active_low(0x08, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x10, IPT_START1), active_low(0x20, IPT_START2), active_low(0x40, IPT_START3),
         active_low(0x80, IPT_START4), active_low(0xff00, IPT_UNKNOWN)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(u32 length) {
    // Two files of half the length are interleaved, each supplying one byte of the 68000's 16-bit
    // words.
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto sound_program = rom_image(REGION_TYPE_CPU2, "", 0x20000);

constexpr auto graphics(u32 length) {
    // Four files of a quarter of the length each: 0x200000 bytes come from four of 0x80000.
    return join(rom_region(REGION_TYPE_GFX1, length),
                rom_interleaved(0, length / 4, {"", "", "", ""}, 2));
}

constexpr auto samples = rom_image(REGION_TYPE_SOUND1, "", 0x40000);

constexpr auto board_roms(u32 program_length) {
    return unnamed(join(program(program_length), sound_program, graphics(0x200000), samples));
}

constexpr auto roms_256k = board_roms(0x40000);
constexpr auto roms_512k = board_roms(0x80000);
// The added region loads no file. It is the memory that metro_init_karatour divides into the three
// layers.
constexpr auto karatour_roms = join(roms_512k, rom_region(REGION_TYPE_USER1, 0x60000));

// The same 0x200000 bytes of graphics as other boards, but from eight files of 0x40000.
constexpr auto lastfort_roms =
    unnamed(join(program(0x40000), sound_program, rom_region(REGION_TYPE_GFX1, 0x200000),
                 rom_interleaved(0, 0x40000, {"", "", "", "", "", "", "", ""}), samples));

constexpr auto balcube_roms = unnamed(join(program(0x80000), graphics(0x200000), samples,
                                           rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// The sound boards' OKI banks reach sixteen 256 KB banks.
constexpr auto mahjong_roms(u32 program_length) {
    return unnamed(join(program(program_length), graphics(0x400000),
                        rom_image(REGION_TYPE_SOUND1, "", 0x400000)));
}

constexpr auto dokyusei_roms = mahjong_roms(0x40000);
constexpr auto gakusai_roms = mahjong_roms(0x80000);

constexpr auto blzntrnd_roms =
    unnamed(join(program(0x200000), sound_program, graphics(0x200000),
                 rom_image(REGION_TYPE_GFX3, "", 0x80000, REGIONFLAG_DISPOSE), samples,
                 rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;

// clang-format off
constexpr GameRecord pangpoms{"pangpoms", "", "1992", "Pang Poms", "Metro",
    construct_pangpoms, pangpoms_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common};
// Defined outside the table because its clone is derived from it. It runs on the Karate Tournament
// board and so needs that board's ports, ROM layout and start function.
constexpr GameRecord ladykill{"ladykill", "", "1993?", "Lady Killer", "Yanyaka (Mitchell license)",
    construct_karatour, karatour_ports, karatour_roms, ORIENT_ROT90 | no_sound,
    metro_init_karatour};
constexpr GameRecord lastfort{"lastfort", "", "1994", "Last Fortress - Toride", "Metro",
    construct_lastfort, lastfort_ports, lastfort_roms, ORIENT_ROT0 | no_sound, metro_init_common};

// The fields of a record depend on each other: the start function sets the interrupt mode that the
// map and generator expect. Mouja, for instance, reuses the Gakuensai ROM layout but needs its own
// start function, which selects the vectored mode and keeps the blitter source at 2.
constexpr GameRecord games[] = {
    {"karatour", "", "1992", "The Karate Tournament", "Mitchell",
     construct_karatour, karatour_ports, karatour_roms, ORIENT_ROT0 | no_sound,
     metro_init_karatour},
    pangpoms,
    clone_of(pangpoms, "pangpomm", "Pang Poms (Mitchell)",
             {.manufacturer = "Metro (Mitchell license)"}),
    {"skyalert", "", "1992", "Sky Alert", "Metro",
     construct_skyalert, pangpoms_ports, roms_256k, ORIENT_ROT270 | no_sound, metro_init_common},
    ladykill,
    clone_of(ladykill, "moegonta", "Moeyo Gonta!! (Japan)", {.manufacturer = "Yanyaka"}),
    {"poitto", "", "1993", "Poitto!", "Metro / Able Corp.",
     construct_poitto, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"dharma", "", "1994", "Dharma Doujou", "Metro",
     construct_dharma, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    lastfort,
    clone_of(lastfort, "lastfero", "Last Fortress - Toride (Erotic)"),
    {"toride2g", "", "1994", "Toride II Adauchi Gaiden", "Metro",
     construct_toride2g, both_players_ports, roms_512k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"daitorid", "", "1995", "Dai Toride", "Metro",
     construct_daitorid, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"dokyusei", "", "1995", "Mahjong Doukyuusei", "Make Software / Elf / Media Trading",
     construct_dokyusei, dokyusei_ports, dokyusei_roms, ORIENT_ROT0, metro_init_mahjong},
    {"dokyusp", "", "1995", "Mahjong Doukyuusei Special", "Make Software / Elf / Media Trading",
     construct_dokyusp, gakusai_ports, dokyusei_roms, ORIENT_ROT0, metro_init_mahjong},
    {"pururun", "", "1995", "Pururun", "Metro / Banpresto",
     construct_pururun, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"puzzli", "", "1995", "Puzzli", "Metro / Banpresto",
     construct_daitorid, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"balcube", "", "1996", "Bal Cube", "Metro",
     construct_balcube, both_players_ports, balcube_roms, ORIENT_ROT0 | no_sound,
     metro_init_balcube},
    {"bangball", "", "1996", "Bang Bang Ball (v1.05)", "Banpresto / Goodhouse",
     construct_bangball, both_players_ports, balcube_roms, ORIENT_ROT0 | no_sound,
     metro_init_balcube},
    {"mouja", "", "1996", "Mouja (Japan)", "Etona",
     construct_mouja, mouja_ports, gakusai_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL,
     metro_init_mouja},
    {"gakusai", "", "1997", "Mahjong Gakuensai (Japan)", "MakeSoft",
     with_eeprom<construct_gakusai>, gakusai_ports, gakusai_roms, ORIENT_ROT0,
     metro_init_mahjong},
    {"gakusai2", "", "1998", "Mahjong Gakuensai 2 (Japan)", "MakeSoft",
     with_eeprom<construct_gakusai2>, gakusai_ports, gakusai_roms, ORIENT_ROT0,
     metro_init_mahjong},
    {"blzntrnd", "", "1994", "Blazing Tornado", "Human Amusement",
     construct_blzntrnd, blzntrnd_ports, blzntrnd_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO | no_sound, metro_init_blzntrnd},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is what makes the
// table visible to other source files.
extern const GameTable metro_games{games};

}  // namespace vesk
