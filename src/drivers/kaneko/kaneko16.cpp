// Kaneko's 68000 boards of the early 1990s, all drawn by the Kaneko 16-bit video: The Berlin
// Wall with its 15-bit background and two AY-3-8910s, the EEPROM boards with a second tile chip,
// Blaze On's Z80 and YM2151, Sand Scorpion's Z80, YM2203 and calculation chip, Shogun Warriors,
// and the Great 1000 Miles Rally, whose microcontroller loads and saves 128 bytes on command.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "core/files.h"
#include "devices/eeprom.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/kaneko/kaneko16_video.h"
#include "drivers/kaneko/kaneko_sprites.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// 64 KB, or 0x8000 words. Word 8 is the command and word 9 the byte offset of its data; writes
// here start nothing until the four triggers are set.
MappedRam<u16> command_ram;  // gtmr: shared with the microcontroller
// Words 0-3 are one box and 4-7 the other, each as position and size on one axis, then on the
// second. Words 8 and 9 are the factors of a product. Reading gives results, not always what was
// written.
MappedRam<u16> calc_regs;    // sandscrp: the calculation chip's 16 words

// One structure serves all the boards, each using its own fields. machine_start_kaneko16 registers
// every field for save states, so a new one must be added there.
struct {
    u16 trigger[4]{};              // gtmr: a command runs once all four hold 0xFFFF
    // Kept here and not sent to the chip at once, because the bank depends on the sample number,
    // known only when a play command arrives.
    u8 oki_bank = 0;               // gtmr: chip 0's bank for samples 32-127
    bool irq_flags[3]{};           // sandscrp: vblank, end of frame, and one that nothing sets
    bool command_pending = false;  // sandscrp: towards the Z80
    bool reply_pending = false;    // sandscrp: towards the 68000
} board;

// Survives resets: it pairs the two bytes of a play command.
bool play_command_pending = false;

// --- Interrupts ---------------------------------------------------------------------------------

void kaneko16_irq_3_4_5() {
    // The handler runs three times a frame and the count falls 2, 1, 0, which gives levels 3, 4
    // and 5 in that order.
    const int left = cpu_getiloops();
    cpu_set_irq_line(0, left == 2 ? 3 : left == 1 ? 4 : 5, LINE_HOLD);
}

// Also called three times a frame, but the last call, with 0 left, raises nothing: the program
// gets level 2 and then level 3.
void shogwarr_irq_2_3() {
    const int left = cpu_getiloops();
    if (left == 2) cpu_set_irq_line(0, 2, LINE_HOLD);
    if (left == 1) cpu_set_irq_line(0, 3, LINE_HOLD);
}

// Places in irq_flags, not bit numbers: the program sees these causes at bits 5, 3 and 4.
enum IrqCause { VBLANK_CAUSE, EOF_CAUSE, THIRD_CAUSE };

// The three causes share interrupt level 1, so the line stays asserted until the last flag is
// cleared. Whatever changes a flag must call this afterwards.
void sandscrp_update_irq() {
    const bool any = board.irq_flags[0] || board.irq_flags[1] || board.irq_flags[2];
    cpu_set_irq_line(0, 1, any ? LINE_ASSERT : LINE_CLEAR);
}

// Sets the flag before the line is worked out, so the program that answers the interrupt finds its
// cause.
void sandscrp_vblank_irq() {
    board.irq_flags[VBLANK_CAUSE] = true;
    sandscrp_update_irq();
}

void sandscrp_eof() {
    board.irq_flags[EOF_CAUSE] = true;
    sandscrp_update_irq();
}

// With vblank and end of frame both waiting this reads 0x28. Reading clears nothing; the program
// acknowledges by a write.
u16 sandscrp_irq_cause_r(u32, u16) {
    return u16(board.irq_flags[EOF_CAUSE] << 3 | board.irq_flags[THIRD_CAUSE] << 4 |
               board.irq_flags[VBLANK_CAUSE] << 5);
}

// Each set bit clears the cause at the same place in the cause word, so writing back what was read
// acknowledges just those. A write of 0x20 with both vblank and end of frame waiting clears vblank
// and leaves the line asserted for the other.
void sandscrp_irq_ack_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        // Bit 0 flips both axes together and is taken at each low-byte write, so an
        // acknowledgement must carry the wanted flip along with it.
        kaneko16_set_screen_flip(bit(data, 0), bit(data, 0));
        if (bit(data, 3)) board.irq_flags[EOF_CAUSE] = false;
        if (bit(data, 4)) board.irq_flags[THIRD_CAUSE] = false;
        if (bit(data, 5)) board.irq_flags[VBLANK_CAUSE] = false;
    }
    sandscrp_update_irq();
}

// The line follows the chip's state instead of pulsing, so it falls when the chip reports 0.
void sandscrp_ym2203_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// --- Board logic --------------------------------------------------------------------------------

u16 kaneko16_rand_word_r(u32, u16) { return u16(machine_noise.next()); }

// The counters follow their bits but the lockouts are inverted: 0x0c00 releases both slots, and
// 0x0000 locks both.
void kaneko16_coin_word_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 8));
    coin_counter_update(1, bit(data, 9));
    coin_lockout_set(0, !bit(data, 10));
    coin_lockout_set(1, !bit(data, 11));
}

// Each of the chip's 16 registers has a word of its own in the map, so an access selects the
// register and then moves the data. A read at 0x800006 on The Berlin Wall is word 3, register 3.
template <int Chip>
u16 kaneko16_ay_r(u32 offset, u16) {
    // The select has to come first, since the chip answers for the register chosen last.
    AY8910_write(Chip, 0, u8(offset & 15));
    return AY8910_read(Chip);
}

// A write of the high byte alone sets the register to that byte.
template <int Chip>
void kaneko16_ay_w(u32 offset, u16 data, u16 mem_mask) {
    AY8910_write(Chip, 0, u8(offset & 15));
    AY8910_write(Chip, 1, accessing_low_byte(mem_mask) ? low_byte(data) : high_byte(data));
}

// Plain names for the four instances, so the maps' tables can list them like other handlers.
inline constexpr auto& kaneko16_ay0_r = kaneko16_ay_r<0>;
inline constexpr auto& kaneko16_ay1_r = kaneko16_ay_r<1>;
inline constexpr auto& kaneko16_ay0_w = kaneko16_ay_w<0>;
inline constexpr auto& kaneko16_ay1_w = kaneko16_ay_w<1>;

// The EEPROM is read and selected through port B of the second AY chip, while its data and clock
// come from kaneko16_eeprom_w.
u8 kaneko16_eeprom_bit_r(u32) { return eeprom_read_bit() & 1; }
// The bit is inverted: clear puts 1 on the reset line, set puts 0.
void kaneko16_eeprom_select_w(u32, u8 data) { eeprom_set_reset_line(!bit(data, 0)); }

void kaneko16_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The data bit goes out before the clock line moves, because the EEPROM takes its input on a
    // clock edge. A word that changes both at once then shifts in the new bit and not the one
    // before.
    eeprom_write_bit(bit(data, 1));
    eeprom_set_clock_line(bit(data, 0) ? LINE_ASSERT : LINE_CLEAR);
}

// Port 5 is the analog wheel. The map puts this over the last word of the program ROM.
u16 gtmr_wheel_r(u32, u16) { return u16(input_port_read(5)); }

// --- Great 1000 Miles Rally's samples -----------------------------------------------------------

void gtmr_oki0_bank_w(u32, u16 data, u16 mem_mask) {
    // Four bits, for 16 banks of 64 KB. A write takes effect at the next play command for a sample
    // above 31.
    if (accessing_low_byte(mem_mask)) board.oki_bank = u8(bits(data, 0, 4));
}

void gtmr_oki1_bank_w(u32, u16 data, u16 mem_mask) {
    // Chip 1 has its bank switched at once: bit 0 chooses between 0 and 0x40000, whatever the
    // sample number.
    if (accessing_low_byte(mem_mask)) OKIM6295_set_rom_bank(1, bit(data, 0) * 0x40000u);
}

// Samples 0-31 always play from the first 64 KB; the others from the chosen bank.
void gtmr_oki0_data_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The second byte of a play command names the channels and may have bit 7 set itself. It must
    // not be taken for a new command, or the bank would be set from a number that is no sample.
    if (play_command_pending) {
        play_command_pending = false;
    } else if (bit(data, 7)) {
        // Byte 0x85 asks for sample 5 and sets bank 0. Byte 0xa8 asks for sample 40 and, with
        // oki_bank at 3, sets the base to 0x30000. The bank is in place before the chip sees the
        // command.
        play_command_pending = true;
        OKIM6295_set_rom_bank(0, bits(data, 0, 7) < 32 ? 0 : board.oki_bank * 0x10000u);
    }
    // All low bytes reach the chip, including those with bit 7 clear outside a play command, which
    // leave the bank alone.
    OKIM6295_data_w(0, low_byte(data));
}

// No pairing of bytes is needed here, as this chip's bank does not depend on the sample.
void gtmr_oki1_data_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) OKIM6295_data_w(1, low_byte(data));
}

// Bits 0-1 are chip 0's bank and bits 4-5 chip 1's: 0x21 puts chip 0 at 0x10000 and chip 1 at
// 0x20000. One write sets both.
void shogwarr_oki_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    OKIM6295_set_rom_bank(0, bits(data, 0, 2) * 0x10000u);
    OKIM6295_set_rom_bank(1, bits(data, 4, 2) * 0x10000u);
}

// --- Great 1000 Miles Rally's microcontroller ---------------------------------------------------

constexpr u32 nvram_words = 64;

// The 64 words at byte offset p of the command RAM. The offset is the program's: the words wrap
// round the 64 KB as its address lines would, rather than running past its end.
u16& command_word(u32 p, u32 i) { return command_ram[(p >> 1) + i]; }

// Fills 64 words from byte offset p. The file is read whole into a local buffer first, so a
// missing file or a failed read leaves the command RAM as the program had it.
void gtmr_load_nvram(u32 p) {
    FileHandle file = osd_fopen(Machine->game->name, "", FT_NVRAM, FOR_READING);
    if (!file) return;
    u8 bytes[2 * nvram_words]{};
    osd_fread(*file, bytes);
    if (!osd_fread_as_it_stands(*file)) return;
    // The file keeps each word low byte first, whatever the host's order: bytes 0x34, 0x12 become
    // 0x1234. gtmr_save_nvram writes the same order, and the two must stay in step.
    for (u32 i = 0; i < nvram_words; ++i)
        command_word(p, i) = make_word(bytes[2 * i + 1], bytes[2 * i]);
}

// A file of another length is not the settings that the load reads back, and is the user's.
bool gtmr_nvram_file_is_foreign() {
    const FileHandle file = osd_fopen(Machine->game->name, "", FT_NVRAM, FOR_READING);
    // A missing file is not foreign, so a first save can create one. One of 128 bytes is taken for
    // the game's own.
    if (!file || osd_fsize(*file) == 2 * nvram_words) return false;
    error_log_printf("gtmr: the NVRAM file holds %llu bytes, not %u: it is left as it is\n",
                     static_cast<unsigned long long>(osd_fsize(*file)), 2 * nvram_words);
    return true;
}

void gtmr_save_nvram(u32 p) {
    // This has to be asked before the open for writing below, so that a file of another length is
    // never opened for writing.
    if (gtmr_nvram_file_is_foreign()) return;
    FileHandle file = osd_fopen(Machine->game->name, "", FT_NVRAM, FOR_WRITING);
    if (!file) return;
    u8 bytes[2 * nvram_words];
    for (u32 i = 0; i < nvram_words; ++i) {
        // The low byte goes first, to match the load.
        bytes[2 * i] = low_byte(command_word(p, i));
        bytes[2 * i + 1] = high_byte(command_word(p, i));
    }
    osd_fwrite(*file, bytes);
    // A failure is only logged. The 68000 gets no sign of it, as this command writes nothing back
    // to the command RAM.
    if (!osd_fclose(std::move(file))) error_log_printf("gtmr: the NVRAM was not saved\n");
}

// Reached from the triggers alone. The command lies at 0x200010 on the bus and its offset at
// 0x200012; the word after them is only logged.
void gtmr_run_command() {
    const u16 command = command_ram[8];
    // A byte offset with its lowest bit dropped, as the data are whole words: 0x1235 and 0x1234
    // name the same one.
    const u32 p = command_ram[9] & 0xfffe;
    // Logged before the switch, so a command with no case below still leaves a trace.
    error_log_printf("CPU #0 PC %06X : MCU executed command: %04X %04X %04X\n",
                     activecpu_get_pc_byte(), command, command_ram[9], command_ram[10]);
    // The high byte alone selects the command; 0x0200 and 0x02ff both load.
    switch (command >> 8) {
    case 0x02: gtmr_load_nvram(p); break;
    // This is how the program gets its switches: port 4 has no address of its own in the map.
    case 0x03: command_word(p, 0) = u16(input_port_read(4)); break;
    case 0x42: gtmr_save_nvram(p); break;
    default: break;
    }
}

// One instance for each of the four trigger addresses. The order in which they are written does
// not matter; the write that completes the set runs the command.
template <int N>
void gtmr_trigger_w(u32, u16 data, u16 mem_mask) {
    // Merges a byte write into the latch, so two byte writes of 0xff count the same as one word
    // write of 0xffff.
    combine_data(board.trigger[N], data, mem_mask);
    for (u16 latch : board.trigger) {
        if (latch != 0xffff) return;
    }
    // Cleared so that the next command needs all four writes again. Were they left set, each later
    // write of 0xffff would run the command once more.
    for (u16& latch : board.trigger) latch = 0;
    gtmr_run_command();
}

// --- Sand Scorpion ------------------------------------------------------------------------------

void sandscrp_coin_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// Storing is all a write does. The results are worked out at the read, so they follow the
// registers as they stand then and the order of writes is free.
void sandscrp_calc_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(calc_regs[offset], data, mem_mask);
}

// Touching edges count as overlap.
bool boxes_overlap() {
    // Positions are signed, so a box may begin left of or above zero: 0xfff0 is -16.
    const auto at = [](u32 i) { return int(i16(calc_regs[i])); };
    // The sum is cut to 16 bits before its sign is taken, so a far edge past 0x7fff turns
    // negative: 0x7ff0 with size 0x20 ends at 0x8010, which is -32752.
    const auto end = [&](u32 i) { return int(i16(u16(calc_regs[i] + calc_regs[i + 1]))); };
    // Two spans meet when each ends no earlier than the other begins, and the boxes meet when this
    // holds on both axes. A span from 10 with size 20 ends at 30: one starting at 30 overlaps it,
    // one at 31 does not.
    return end(4) >= at(0) && end(0) >= at(4) && end(6) >= at(2) && end(2) >= at(6);
}

u16 sandscrp_calc_r(u32 offset, u16) {
    // The cast makes the multiplication unsigned. Two u16 operands would become int, and 0xffff
    // times 0xffff overflows that.
    const u32 product = u32(calc_regs[8]) * calc_regs[9];
    switch (offset & 15) {
    case 2: return boxes_overlap() ? 1 : 0;
    // Words 8 and 9 take the factors and give back the product, high half first: 0x1234 and 0x1000
    // read as 0x0123 and 0x4000.
    case 8: return u16(product >> 16);
    case 9: return u16(product);
    case 10: return u16(machine_noise.next());
    // Any other word reads back as written, and its byte offset is logged.
    default:
        error_log_printf("CPU #0 PC %06X : Unknown MCU word %04X read\n", activecpu_get_pc_byte(),
                         (offset & 15) * 2);
        return calc_regs[offset];
    }
}

void sandscrp_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The flag and the latch are both set before the NMI, so the Z80 finds the command waiting
    // whichever it looks at first.
    board.command_pending = true;
    sound_latch_write(1, low_byte(data));
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
    // Holds the 68000 for 100 microseconds, about 1200 of its cycles at 12 MHz, which lets the Z80
    // run and take the command before the 68000 goes on.
    cpu_spin_for_time(100e-6);
}

// Taking the byte also clears the flag, which is how the 68000 can tell that its command was read.
u8 sandscrp_z80_cmd_r(u32) {
    board.command_pending = false;
    return u8(sound_latch_read(1));
}

// Unlike a command, a reply raises no interrupt: the 68000 finds it by polling
// sandscrp_latch_status_r. Latch 2 carries this direction and latch 1 the other.
void sandscrp_z80_reply_w(u32, u8 data) {
    board.reply_pending = true;
    sound_latch_write(2, data);
}

// Clears the flag that the Z80 sees in bit 7 of its status, so it knows that the reply was taken.
u16 sandscrp_reply_r(u32, u16) {
    board.reply_pending = false;
    return u16(sound_latch_read(2) & 0xff);
}

// Each CPU sees its own unread byte in bit 7 and the one waiting for it in bit 6. A command not
// yet taken is 0x80 here and 0x40 at the Z80, so the two functions must mirror each other.
u16 sandscrp_latch_status_r(u32, u16) {
    return u16(board.command_pending << 7 | board.reply_pending << 6);
}
u8 sandscrp_z80_status_r(u32) { return u8(board.reply_pending << 7 | board.command_pending << 6); }

// Sets both flags by hand, at the places where the 68000 reads them. Writing 0 marks both bytes as
// taken, but neither touches the latches nor raises an interrupt.
void sandscrp_latch_status_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board.command_pending = bit(data, 7);
    board.reply_pending = bit(data, 6);
}

// Banks 3-7 skip the hole at 0xC000-0xFFFF of the program region.
void sandscrp_z80_bank_w(u32, u8 data) {
    // Higher bits are logged and then ignored; the bank is still switched by the low three.
    if (data & ~7u)
        error_log_printf("CPU #1 - PC %04X: Bank %02X\n", activecpu_get_pc_byte(), data);
    const u32 n = bits(data, 0, 3);
    // Bank 2 starts at 0x8000, bank 3 at 0x10000, and bank 7 at 0x20000, the last 16 KB of the
    // 0x24000-byte region.
    bank_select(1, REGION_TYPE_CPU2, (n < 3 ? n : n + 1) * 0x4000);
}

// The command is in the high byte here, against the low byte on Sand Scorpion. It goes one way: no
// flag is kept, no reply comes back and the 68000 is not held.
void blazeon_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    // The latch is filled first, as the NMI is the Z80's signal to read it at port 0x06.
    sound_latch_write(1, high_byte(data));
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr WriteHandler<u16> palette_w{paletteram16_w<"xGGGGGRRRRRBBBBB">, &paletteram16};

// clang-format off
constexpr MapRow<u16> berlwall_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x30e000, 0x30ffff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x400000, 0x400fff, HANDLER_RAM,               palette_w},
    {0x500000, 0x500001, kaneko16_hicolor_aux_r,    kaneko16_hicolor_aux_w},
    {0x580000, 0x580001, kaneko16_hicolor_page_r,   kaneko16_hicolor_page_w},
    {0x600000, 0x60003f, HANDLER_RAM,               {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0x680000, 0x680001, in_port_0_word_r,          {}},
    {0x680002, 0x680003, in_port_1_word_r,          {}},
    {0x680004, 0x680005, in_port_2_word_r,          {}},
    {0x700000, 0x700001, {},                        kaneko16_coin_word_w},
    {0x780000, 0x780001, watchdog_kick16_r,         {}},
    {0x800000, 0x80001f, kaneko16_ay0_r,            kaneko16_ay0_w},
    {0x800200, 0x80021f, kaneko16_ay1_r,            kaneko16_ay1_w},
    {0x800400, 0x800401, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0xc00000, 0xc00fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0xc01000, 0xc01fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0xc02000, 0xc03fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0xd00000, 0xd0001f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
};

// The EEPROM is spread over two places: data and clock at 0xd00000, select and output bit behind
// the second AY at 0x400200.
constexpr MapRow<u16> bakubrkr_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x400000, 0x40001f, kaneko16_ay0_r,            kaneko16_ay0_w},
    {0x400200, 0x40021f, kaneko16_ay1_r,            kaneko16_ay1_w},
    {0x400400, 0x400401, OKIM6295_status_0_lsb_r,   {}},
    {0x500000, 0x500fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x501000, 0x501fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x502000, 0x503fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x580000, 0x580fff, HANDLER_RAM,               {kaneko16_chip2_tiles_a_w, &kaneko16_tiles[1][0]}},
    {0x581000, 0x581fff, HANDLER_RAM,               {kaneko16_chip2_tiles_b_w, &kaneko16_tiles[1][1]}},
    {0x582000, 0x583fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[1]}},
    {0x600000, 0x601fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x700000, 0x700fff, HANDLER_RAM,               palette_w},
    {0x800000, 0x80001f, HANDLER_RAM,               {kaneko16_chip2_regs_w, &kaneko16_chip_regs[1]}},
    {0x900000, 0x90001f, HANDLER_RAM,               {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0xa80000, 0xa80001, watchdog_kick16_r,         {}},
    {0xb00000, 0xb0001f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0xd00000, 0xd00001, {},                        kaneko16_eeprom_w},
    {0xe00000, 0xe00001, in_port_0_word_r,          {}},
    {0xe00002, 0xe00003, in_port_1_word_r,          {}},
    {0xe00004, 0xe00005, in_port_2_word_r,          {}},
    {0xe00006, 0xe00007, in_port_3_word_r,          {}},
};

// The tile chips' registers take writes over 32 bytes but can be read back in the first 16 alone,
// so reads and writes have rows of their own.
constexpr MapRow<u16> mgcrystl_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x300000, 0x30ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x400000, 0x40001f, kaneko16_ay0_r,            kaneko16_ay0_w},
    {0x400200, 0x40021f, kaneko16_ay1_r,            kaneko16_ay1_w},
    {0x400400, 0x400401, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0x500000, 0x500fff, HANDLER_RAM,               palette_w},
    {0x600000, 0x600fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x601000, 0x601fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x602000, 0x603fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x680000, 0x680fff, HANDLER_RAM,               {kaneko16_chip2_tiles_a_w, &kaneko16_tiles[1][0]}},
    {0x681000, 0x681fff, HANDLER_RAM,               {kaneko16_chip2_tiles_b_w, &kaneko16_tiles[1][1]}},
    {0x682000, 0x683fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[1]}},
    {0x700000, 0x701fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x800000, 0x80000f, HANDLER_RAM,               {}},
    {0x800000, 0x80001f, {},                        {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0x900000, 0x90001f, HANDLER_RAM,               {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0xa00000, 0xa00001, watchdog_kick16_r,         {}},
    {0xb00000, 0xb0000f, HANDLER_RAM,               {}},
    {0xb00000, 0xb0001f, {},                        {kaneko16_chip2_regs_w, &kaneko16_chip_regs[1]}},
    {0xc00000, 0xc00001, in_port_0_word_r,          {}},
    {0xc00002, 0xc00003, in_port_1_word_r,          {}},
    {0xc00004, 0xc00005, in_port_2_word_r,          {}},
    {0xd00000, 0xd00001, {},                        kaneko16_eeprom_w},
};

// This sprite RAM is 0x1000 bytes, half that of the boards with two tile chips. The sound chip is
// out of this CPU's reach: it sends commands at 0xe00000.
constexpr MapRow<u16> blazeon_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x300000, 0x30ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x500000, 0x500fff, HANDLER_RAM,               palette_w},
    {0x600000, 0x600fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x601000, 0x601fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x602000, 0x603fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x700000, 0x700fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x800000, 0x80001f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0x900000, 0x90001f, HANDLER_RAM,               {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0x980000, 0x98001f, HANDLER_RAM,               HANDLER_RAM},
    {0xc00000, 0xc00001, in_port_0_word_r,          {}},
    {0xc00002, 0xc00003, in_port_1_word_r,          {}},
    {0xc00004, 0xc00005, in_port_2_word_r,          {}},
    {0xc00006, 0xc00007, in_port_3_word_r,          {}},
    {0xd00000, 0xd00001, {},                        kaneko16_coin_word_w},
    {0xe00000, 0xe00001, HANDLER_NOP,               blazeon_sound_cmd_w},
    {0xe40000, 0xe40001, HANDLER_NOP,               {}},
    {0xec0000, 0xec0001, HANDLER_NOP,               {}},
};

// Just ROM and RAM: the sound chip and the latch are on the I/O ports below.
constexpr MapRow<u8> blazeon_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                   HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,                   HANDLER_RAM},
};

// Port 0x06 gives the command whose NMI blazeon_sound_cmd_w raised.
constexpr MapRow<u8> blazeon_sound_ports[] = {
    {0x02, 0x02, {},                                YM2151_select_0_w},
    {0x03, 0x03, YM2151_status_0_r,                 YM2151_data_0_w},
    {0x06, 0x06, sound_latch_r,                     {}},
};

// The ROM row stops one word short so that a read of 0x0ffffe gives the wheel. The four triggers
// lie 64 KB apart, and the command RAM at 0x200000 is ordinary memory to this CPU.
constexpr MapRow<u16> gtmr_map[] = {
    {0x000000, 0x0ffffd, HANDLER_ROM,               HANDLER_ROM},
    {0x0ffffe, 0x0fffff, gtmr_wheel_r,              HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x200000, 0x20ffff, HANDLER_RAM,               {HANDLER_RAM, &command_ram}},
    {0x2a0000, 0x2a0001, {},                        gtmr_trigger_w<0>},
    {0x2b0000, 0x2b0001, {},                        gtmr_trigger_w<1>},
    {0x2c0000, 0x2c0001, {},                        gtmr_trigger_w<2>},
    {0x2d0000, 0x2d0001, {},                        gtmr_trigger_w<3>},
    {0x300000, 0x30ffff, HANDLER_RAM,               palette_w},
    {0x310000, 0x327fff, HANDLER_RAM,               HANDLER_RAM},
    {0x400000, 0x401fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x500000, 0x500fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x501000, 0x501fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x502000, 0x503fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x580000, 0x580fff, HANDLER_RAM,               {kaneko16_chip2_tiles_a_w, &kaneko16_tiles[1][0]}},
    {0x581000, 0x581fff, HANDLER_RAM,               {kaneko16_chip2_tiles_b_w, &kaneko16_tiles[1][1]}},
    {0x582000, 0x583fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[1]}},
    {0x600000, 0x60000f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0x680000, 0x68000f, HANDLER_RAM,               {kaneko16_chip2_regs_w, &kaneko16_chip_regs[1]}},
    {0x700000, 0x70001f, kaneko16_spritectl_r,      {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0x800000, 0x800001, OKIM6295_status_0_lsb_r,   gtmr_oki0_data_w},
    {0x880000, 0x880001, OKIM6295_status_1_lsb_r,   gtmr_oki1_data_w},
    {0x900014, 0x900015, kaneko16_rand_word_r,      {}},
    {0xa00000, 0xa00001, watchdog_kick16_r,         watchdog_kick16_w},
    {0xb00000, 0xb00001, in_port_0_word_r,          {}},
    {0xb00002, 0xb00003, in_port_1_word_r,          {}},
    {0xb00004, 0xb00005, in_port_2_word_r,          {}},
    {0xb00006, 0xb00007, in_port_3_word_r,          {}},
    {0xb80000, 0xb80001, {},                        kaneko16_coin_word_w},
    {0xd00000, 0xd00001, HANDLER_NOP,               {}},
    {0xe00000, 0xe00001, {},                        gtmr_oki0_bank_w},
    {0xe80000, 0xe80001, {},                        gtmr_oki1_bank_w},
};

// 0xe00000 is both directions of the link to the Z80: a write sends a command, a read takes the
// reply. 0xe40000 shows whether either is still waiting.
constexpr MapRow<u16> sandscrp_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x100001, {},                        sandscrp_irq_ack_w},
    {0x200000, 0x20001f, sandscrp_calc_r,           {sandscrp_calc_w, &calc_regs}},
    {0x300000, 0x30000f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0x400000, 0x400fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x401000, 0x401fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x402000, 0x403fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x500000, 0x501fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x600000, 0x600fff, HANDLER_RAM,               palette_w},
    {0x700000, 0x70ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x800000, 0x800001, sandscrp_irq_cause_r,      {}},
    {0xa00000, 0xa00001, {},                        sandscrp_coin_w},
    {0xb00000, 0xb00001, in_port_0_word_r,          {}},
    {0xb00002, 0xb00003, in_port_1_word_r,          {}},
    {0xb00004, 0xb00005, in_port_2_word_r,          {}},
    {0xb00006, 0xb00007, in_port_3_word_r,          {}},
    {0xe00000, 0xe00001, sandscrp_reply_r,          sandscrp_cmd_w},
    {0xe40000, 0xe40001, sandscrp_latch_status_r,   sandscrp_latch_status_w},
    {0xec0000, 0xec0001, watchdog_kick16_r,         {}},
};

// 0x8000-0xbfff is the 16 KB window that sandscrp_z80_bank_w moves. Writes to the ROM are dropped.
constexpr MapRow<u8> sandscrp_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,                 HANDLER_NOP},
    {0xc000, 0xdfff, HANDLER_RAM,                   HANDLER_RAM},
};

// The OKI and the YM2203 are both driven from here, so all sound on this board goes through
// commands to the Z80.
constexpr MapRow<u8> sandscrp_sound_ports[] = {
    {0x00, 0x00, {},                                sandscrp_z80_bank_w},
    {0x02, 0x02, YM2203_status_0_r,                 YM2203_select_0_w},
    {0x03, 0x03, YM2203_data_0_r,                   YM2203_data_0_w},
    {0x04, 0x04, {},                                OKIM6295_data_0_w},
    {0x06, 0x06, {},                                sandscrp_z80_reply_w},
    {0x07, 0x07, sandscrp_z80_cmd_r,                {}},
    {0x08, 0x08, sandscrp_z80_status_r,             {}},
};

// There is no sound CPU: the 68000 drives both OKI chips itself and switches their banks at
// 0xe00000.
constexpr MapRow<u16> shogwarr_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x200000, 0x20ffff, HANDLER_RAM,               HANDLER_RAM},
    {0x380000, 0x380fff, HANDLER_RAM,               palette_w},
    {0x400000, 0x400001, OKIM6295_status_0_lsb_r,   OKIM6295_data_0_lsb_w},
    {0x480000, 0x480001, OKIM6295_status_1_lsb_r,   OKIM6295_data_1_lsb_w},
    {0x580000, 0x581fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_spriteram}},
    {0x600000, 0x600fff, HANDLER_RAM,               {kaneko16_chip1_tiles_a_w, &kaneko16_tiles[0][0]}},
    {0x601000, 0x601fff, HANDLER_RAM,               {kaneko16_chip1_tiles_b_w, &kaneko16_tiles[0][1]}},
    {0x602000, 0x603fff, HANDLER_RAM,               {HANDLER_RAM, &kaneko16_line_scroll[0]}},
    {0x800000, 0x80000f, HANDLER_RAM,               {kaneko16_chip1_regs_w, &kaneko16_chip_regs[0]}},
    {0x900000, 0x90001f, HANDLER_RAM,               {kaneko16_spritectl_w, &kaneko16_spritectl}},
    {0xa00014, 0xa00015, kaneko16_rand_word_r,      {}},
    {0xa80000, 0xa80001, watchdog_kick16_r,         watchdog_kick16_w},
    {0xb80000, 0xb80001, in_port_0_word_r,          {}},
    {0xb80002, 0xb80003, in_port_1_word_r,          {}},
    {0xb80004, 0xb80005, in_port_2_word_r,          {}},
    {0xb80006, 0xb80007, in_port_3_word_r,          {}},
    {0xd00000, 0xd00001, HANDLER_NOP,               HANDLER_NOP},
    {0xe00000, 0xe00001, {},                        shogwarr_oki_bank_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// The tiles of every board; the gtmr sprites give a whole byte to a pixel.
constexpr GraphicsLayout layout_8bit{.width = 16,
                                     .height = 16,
                                     .total = WHOLE_REGION,
                                     .planes = 8,
                                     .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                     .x_offset = steps(0, 8, 8).repeated(2, 512),
                                     .y_offset = steps(0, 8, 64).repeated(2, 1024),
                                     .element_increment = 2048};

// Each 16-bit group holds its four pixels low nibble first, the second byte first.
constexpr GraphicsLayout sandscrp_tile_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{12, 8, 4, 0}.repeated(2, 16).repeated(2, 256),
    .y_offset = steps(0, 8, 32).repeated(2, 512),
    .element_increment = 1024};

// Set 0 is the sprites, in colours 0x000-0x3ff, and set 1 the tiles, in 0x400-0x7ff: 64 codes of
// 16 pens each, together the whole 0x800-colour palette.
constexpr GraphicsDecodeEntry one_chip_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kaneko_quadrant_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &kaneko_quadrant_layout, 0x400, 64},
};

// Both tile chips draw from the same colours at 0x400.
constexpr GraphicsDecodeEntry two_chip_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kaneko_quadrant_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &kaneko_quadrant_layout, 0x400, 64},
    {REGION_TYPE_GFX3, 0, &kaneko_quadrant_layout, 0x400, 64},
};

// The sprites have 256 pens a code, so 64 codes fill 0x4000-0x7fff, the upper half of this board's
// palette. The tiles of both chips share the first 0x400 colours.
constexpr GraphicsDecodeEntry gtmr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_8bit, 0x4000, 64},
    {REGION_TYPE_GFX2, 0, &kaneko_quadrant_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &kaneko_quadrant_layout, 0, 64},
};

// The sprites have 16 codes here, so they reach colours 0x00-0xff and no further.
constexpr GraphicsDecodeEntry sandscrp_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kaneko_quadrant_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sandscrp_tile_layout, 0x400, 64},
};

// The first chip plays left and the second right. The two switch banks are read through the first
// chip's ports, as input ports 4 and 5.
constexpr AY8910Interface berlwall_ay8910{
    .num = 2,
    .baseclock = 1'000'000,
    .mixing_level = {mixer_level(100, MIXER_PAN_LEFT), mixer_level(100, MIXER_PAN_RIGHT)},
    .portAread = {in_port_4_r},
    .portBread = {in_port_5_r},
};

// The empty first entries leave chip 0 without port handlers. Port B of chip 1 is used both ways:
// reads fetch the EEPROM's output bit, writes drive its reset line.
constexpr AY8910Interface eeprom_ay8910{
    .num = 2,
    .baseclock = 2'000'000,
    .mixing_level = {mixer_level(100, MIXER_PAN_LEFT), mixer_level(100, MIXER_PAN_RIGHT)},
    .portAread = {{}, kaneko16_eeprom_bit_r},
    .portBwrite = {{}, kaneko16_eeprom_select_w},
};

// Each rate makes a constant of its own with static storage, so a machine can keep a pointer to
// it, as construct_mgcrystl does.
template <int Clock>
constexpr OKIM6295Interface one_oki{
    .num = 1, .frequency = {Clock}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

constexpr OKIM6295Interface two_okis{.num = 2,
                                     .frequency = {12000, 12000},
                                     .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                     .mixing_level = {100, 100}};

constexpr YM2151Interface blazeon_ym2151{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(100, 100)}};

// The switch banks sit on this chip's two ports, and its timers interrupt the Z80 through
// sandscrp_ym2203_irq.
constexpr YM2203Interface sandscrp_ym2203{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(100, 100)},
    .portAread = {in_port_4_r},
    .portBread = {in_port_5_r},
    .irq_handler = {sandscrp_ym2203_irq},
};

// The video settings are one global shared by all the boards, so each reset function sets every
// field handled here, leaving nothing from a game run earlier.
void set_video(int format, u16 shift_x, std::array<u8, 4> order, std::array<u32, 4> masks) {
    kaneko16_config.sprite_format = format;
    kaneko16_config.sprite_shift_x = shift_x;
    kaneko16_config.sprite_shift_y = 0;
    std::copy(order.begin(), order.end(), kaneko16_config.layer_order);
    std::copy(masks.begin(), masks.end(), kaneko16_config.sprite_pri_masks);
}

constexpr std::array<u8, 4> in_order{0, 1, 2, 3};
constexpr std::array<u32, 4> usual_masks{0xfffc, 0xfff0, 0xff00, 0};

// Registered for all these boards alike, though a board uses just a few of the fields. The play
// flag has its own entry because it lives outside the board structure.
void machine_start_kaneko16() {
    start_state("kaneko16", board, board.trigger, board.oki_bank, board.irq_flags,
                board.command_pending, board.reply_pending);
    start_state("kaneko16_oki", play_command_pending, play_command_pending);
}

void berlwall_reset() { set_video(2, 0, in_order, usual_masks); }
void bakubrkr_reset() { set_video(0, 0, in_order, usual_masks); }
// The shift 0xf980 is a 16-bit word: adding it is the same as taking 0x680 away, modulo 0x10000.
void blazeon_reset() { set_video(0, 0xf980, in_order, {0xfffc, 0xfff0, 0, 0}); }
// The one board here with another layer order and its own first two masks.
void mgcrystl_reset() { set_video(0, 0, {2, 0, 3, 1}, {0xfffe, 0xfffc, 0, 0}); }

void gtmr_reset() {
    set_video(1, 0, in_order, usual_masks);
    // A half-written set of triggers from before the reset must not join with later writes and run
    // a command. The play flag is deliberately not touched here.
    for (u16& latch : board.trigger) latch = 0;
}

void sandscrp_reset() {
    set_video(3, 0, in_order, usual_masks);
    // Kicks the watchdog once as the machine starts, before the program makes its own reads at
    // 0xec0000.
    watchdog_kick16_w(0, 0, 0);
}

// Sets the usual 68000 with three interrupts a frame, the state's start function and the timing.
// It returns the slot, so a caller can replace what its board does otherwise.
CpuSlot& add_main_cpu(MachineDescription& md, int clock, const AddressMap& map) {
    CpuSlot& cpu = *mdesc_add_cpu(md, "main", CPU_M68000, clock);
    cpu.memory(map).vblank_irq(kaneko16_irq_3_4_5, 3);
    md.machine_start_fn = machine_start_kaneko16;
    mdesc_set_timing(md, 60, 2500);
    return cpu;
}

void set_screen_256(MachineDescription& md) { mdesc_set_screen(md, 256, 256, {0, 255, 16, 239}); }

// The one machine of the set with the 15-bit background.
void construct_berlwall(MachineDescription& md) {
    add_main_cpu(md, 12'000'000, berlwall_map);
    md.machine_reset_fn = berlwall_reset;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    set_screen_256(md);
    md.gfx_decode_list = one_chip_graphics;
    // 0x800 palette colours and then 0x8000 for the 15-bit background make 0x8800. The colour
    // table covers the first 0x800 alone, as the background does not go through it.
    mdesc_set_palette(md, 0x8800, 0x800, kaneko16_hicolor_palette_init);
    mdesc_set_video(md, kaneko16_video_start_hicolor, kaneko16_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ay", berlwall_ay8910);
    mdesc_add_sound(md, "oki", one_oki<12121>);
}

// Also the base of construct_mgcrystl, so a change here reaches Magical Crystals unless it is
// replaced there.
void construct_bakubrkr(MachineDescription& md) {
    add_main_cpu(md, 16'000'000, bakubrkr_map);
    md.machine_reset_fn = bakubrkr_reset;
    // Keeps the EEPROM's contents between runs; the 68000 has no other lasting memory on this
    // board.
    md.nvram_fn = eeprom_standard_nvram_handler;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    set_screen_256(md);
    md.gfx_decode_list = two_chip_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, kaneko16_video_start_two_chips, kaneko16_video_update);
    mdesc_add_sound(md, "ay", eeprom_ay8910);
    mdesc_add_sound(md, "oki", one_oki<8000>);
}

// Builds the Bakuretsu Breaker machine and then replaces its map, clock, reset function and OKI
// rate. The EEPROM, the video and the two AYs stay as they were.
void construct_mgcrystl(MachineDescription& md) {
    construct_bakubrkr(md);
    // The CPU and the sound chip are found by name, so "main" and "oki" must stay the same in the
    // base.
    mdesc_find_cpu(md, "main")->memory(mgcrystl_map).clock = 12'000'000;
    md.machine_reset_fn = mgcrystl_reset;
    mdesc_find_sound(md, "oki")->interface = &one_oki<18181>;
}

void construct_blazeon(MachineDescription& md) {
    add_main_cpu(md, 12'000'000, blazeon_map);
    // No vblank interrupt is given to this CPU: its interrupt is the NMI that each sound command
    // raises.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(blazeon_sound_map)
        .ports(blazeon_sound_ports);
    md.machine_reset_fn = blazeon_reset;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    // 232 lines show out of the 240 in the bitmap.
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 231});
    md.gfx_decode_list = one_chip_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, kaneko16_video_start_one_chip, kaneko16_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", blazeon_ym2151);
}

void construct_gtmr(MachineDescription& md) {
    add_main_cpu(md, 16'000'000, gtmr_map);
    md.machine_reset_fn = gtmr_reset;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    md.gfx_decode_list = gtmr_graphics;
    // Sixteen times the colours of the other boards, for the 256-pen sprites; it matches the 64 KB
    // of palette RAM in the map.
    mdesc_set_palette(md, 0x8000);
    mdesc_set_video(md, kaneko16_video_start_two_chips, kaneko16_video_update);
    mdesc_add_sound(md, "oki", two_okis);
}

// Does not use add_main_cpu, since this board has one interrupt level with a cause word instead of
// three levels: one call at vblank here and one at the end of the frame.
void construct_sandscrp(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(sandscrp_map)
        .vblank_irq(sandscrp_vblank_irq);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sandscrp_sound_map)
        .ports(sandscrp_sound_ports);
    md.machine_start_fn = machine_start_kaneko16;
    md.machine_reset_fn = sandscrp_reset;
    // The second source of the interrupt, EOF_CAUSE in the cause word.
    md.video_eof_fn = sandscrp_eof;
    mdesc_set_timing(md, 60, 2500);
    set_screen_256(md);
    md.gfx_decode_list = sandscrp_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, kaneko16_video_start_sandscrp, kaneko16_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "oki", one_oki<15151>);
    mdesc_add_sound(md, "ym", sandscrp_ym2203);
}

void construct_shogwarr(MachineDescription& md) {
    // The call on the returned slot replaces the common interrupt handler with this board's. It
    // still asks for three calls a frame, though the third does nothing.
    add_main_cpu(md, 12'000'000, shogwarr_map).vblank_irq(shogwarr_irq_2_3, 3);
    // This board's video settings are the same as Bakuretsu Breaker's, so it takes the same
    // function.
    md.machine_reset_fn = bakubrkr_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    md.gfx_decode_list = one_chip_graphics;
    mdesc_set_palette(md, 0x800);
    mdesc_set_video(md, kaneko16_video_start_one_chip, kaneko16_video_update);
    mdesc_add_sound(md, "oki", two_okis);
}

// The two nibbles of every tile byte are stored the other way round.
void swap_nibbles(int region) {
    // 0x3a becomes 0xa3: the shift gives 0x3a0, the other nibble is added at the bottom, and the
    // cast drops what is above eight bits. A second pass would undo the first, so it must run once
    // for each load.
    for (u8& byte : region_bytes(region)) byte = u8(byte << 4 | byte >> 4);
}

// For The Berlin Wall, whose third graphics region holds the background pictures and not tiles,
// and so must stay as loaded.
void kaneko16_init_swap_gfx2() { swap_nibbles(REGION_TYPE_GFX2); }

void kaneko16_init_swap_tiles() {
    swap_nibbles(REGION_TYPE_GFX2);
    swap_nibbles(REGION_TYPE_GFX3);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
template <int Buttons>
constexpr auto controls(int n, u16 shift = 8) {
    // The shift chooses the byte: 8 puts up at 0x0100 in the high byte, and Sand Scorpion passes 0
    // for the low one. The casts are needed because a shift yields int, which braces do not narrow
    // to u16.
    const StickBits stick{.up = u16(0x01 << shift), .down = u16(0x02 << shift),
                          .left = u16(0x04 << shift), .right = u16(0x08 << shift)};
    // A count of 3 adds the third button at 0x40; any other value of the parameter gives two.
    if constexpr (Buttons == 3) {
        return join(joystick_8way(n, stick),
                    buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}));
    } else {
        return join(joystick_8way(n, stick), buttons(n, {u16(0x10 << shift), u16(0x20 << shift)}));
    }
}

// Laid out in the same byte as the controls, from start at 0x01 to service at 0x40. Bit 0x80 is
// left out.
constexpr auto system_bits(u16 shift = 8) {
    return join(active_low(u16(0x01 << shift), IPT_START1), active_low(u16(0x02 << shift), IPT_START2),
                active_low(u16(0x04 << shift), IPT_COIN1), active_low(u16(0x08 << shift), IPT_COIN2),
                active_low(u16(0x10 << shift), IPT_SERVICE_SWITCH),
                active_low(u16(0x20 << shift), IPT_TILT), active_low(u16(0x40 << shift), IPT_SERVICE1));
}

// Where the switches lie is not known. The Berlin Wall's two banks hold "Flip Screen",
// "Reserved", "Coin A" and "Coin B"; then "Difficulty", "Lives", "Country", "Demo Sounds" and
// "Service Mode".
constexpr auto berlwall_ports = join(
    port(controls<3>(1)), port(controls<3>(2)), port(system_bits()), port(),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// "Flip Screen", "Service Mode" and "Unknown 1-2" to "Unknown 1-7".
constexpr auto bakubrkr_ports = join(
    port(unknown_switches<0xff>(), controls<2>(1)), port(controls<2>(2)), port(system_bits()), port());

// "Flip Screen", "Service Mode" and six "Unknown"; then eight "Unknown".
constexpr auto mgcrystl_ports = join(
    port(unknown_switches<0xff>(), controls<2>(1)), port(unknown_switches<0xff>(), controls<2>(2)),
    port(system_bits()));

// "Difficulty", "Lives", "Demo Sounds", "Unknown 1-5", "Unknown 1-6" and "Service Mode"; then
// "Coin A" and "Coin B".
constexpr auto blazeon_ports = join(
    port(unknown_switches<0xff>(), controls<2>(1), active_low(0x4000, IPT_START1),
         active_low(0x8000, IPT_COIN1)),
    port(unknown_switches<0xff>(), controls<2>(2), active_low(0x4000, IPT_START2),
         active_low(0x8000, IPT_COIN2)),
    port(),
    port(active_low(0x2000, IPT_SERVICE_SWITCH), active_low(0x4000, IPT_TILT),
         active_low(0x8000, IPT_SERVICE1)));

// "Service Mode", "Flip Screen", "Cabinet", "Controls" ("1 Joystick", "2 Joysticks",
// "Wheel (360)", "Wheel (270)"), "Use Brake" and "National Anthem & Flag".
constexpr auto gtmr_ports = join(
    port(controls<2>(1)), port(controls<2>(2)), port(system_bits()), port(),
    port(unknown_switches<0xffff>()),
    port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 30,
                                       .key_delta = 1})));

// "Lives", "Bombs", "Difficulty" and "Bonus Life"; then "Coinage", "Flip Screen",
// "Allow Continue", "Demo Sounds" and "Service Mode".
constexpr auto sandscrp_ports = join(
    port(controls<2>(1, 0)), port(controls<2>(2, 0)),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_TILT), active_low(0x40, IPT_SERVICE1)),
    port(), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// "Flip Screen", "Service Mode", "Demo Sounds", "Difficulty", "Can Join During Game" and
// "Special Continue Mode".
constexpr auto shogwarr_ports = join(
    port(controls<3>(1)), port(controls<3>(2)), port(system_bits()), port(),
    port(unknown_switches<0xff>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Sprite and tile ROMs as large as a code of a whole word can name.
constexpr u32 tiles_4bit = 0x800000;

// The two chips hold alternate bytes of the 68000's 16-bit words, so each is half the program:
// 0x20000 bytes each for 0x40000.
template <u32 Program>
constexpr auto program = join(rom_region(REGION_TYPE_CPU1, Program),
                              rom_interleaved(0, Program / 2, {"", ""}));

// The background's region takes four pairs of 0x80000-byte chips, a megabyte a pair. It lacks the
// dispose flag that the sprites and tiles have, so it is not given up after decoding.
constexpr auto berlwall_roms = unnamed(
    join(program<0x40000>, unnamed_image(REGION_TYPE_GFX1, tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x400000), rom_interleaved(0x000000, 0x80000, {"", ""}),
         rom_interleaved(0x100000, 0x80000, {"", ""}), rom_interleaved(0x200000, 0x80000, {"", ""}),
         rom_interleaved(0x300000, 0x80000, {"", ""}), unnamed_image(REGION_TYPE_SOUND1, 0x40000)));

// Shared by Magical Crystals and Bakuretsu Breaker, with a third graphics region for the second
// tile chip.
constexpr auto two_chip_roms =
    unnamed(join(program<0x80000>, unnamed_image(REGION_TYPE_GFX1, tiles_4bit, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX3, tiles_4bit, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_SOUND1, 0x40000)));

// No sample region, as this board has a YM2151 and no OKI.
constexpr auto blazeon_roms =
    unnamed(join(program<0x80000>, unnamed_image(REGION_TYPE_CPU2, 0x20000),
                 unnamed_image(REGION_TYPE_GFX1, tiles_4bit, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE)));

// The microcontroller's program is listed; nothing runs it. Chip 0's samples come in 16 banks
// of 64 KB, chip 1's in two of 256 KB.
constexpr auto gtmr_roms = unnamed(
    join(program<0x100000>, unnamed_image(REGION_TYPE_CPU2, 0x20000),
         unnamed_image(REGION_TYPE_GFX1, 2 * tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x100000), unnamed_image(REGION_TYPE_SOUND2, 0x80000)));

// The Z80's file fills 0x0000-0xBFFF, then goes on at 0x10000.
constexpr auto sandscrp_roms = unnamed(join(
    program<0x80000>, rom_region(REGION_TYPE_CPU2, 0x24000), rom_load("", 0, 0xc000),
    rom_continue(0x10000, 0x14000), unnamed_image(REGION_TYPE_GFX1, tiles_4bit, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_SOUND1, 0x40000)));

// Each chip's samples in four banks of 64 KB past the first 256 KB.
constexpr auto shogwarr_roms = unnamed(
    join(program<0x40000>, unnamed_image(REGION_TYPE_GFX1, tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, tiles_4bit, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x80000), unnamed_image(REGION_TYPE_SOUND2, 0x80000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord berlwall{"berlwall", "", "1991", "The Berlin Wall (set 1)", "Kaneko",
    construct_berlwall, berlwall_ports, berlwall_roms, ORIENT_ROT0, kaneko16_init_swap_gfx2};
// Named apart from the table because its clone below is made from it.
constexpr GameRecord mgcrystl{"mgcrystl", "", "1991", "Magical Crystals (World)", "Kaneko",
    construct_mgcrystl, mgcrystl_ports, two_chip_roms, ORIENT_ROT0, kaneko16_init_swap_tiles};
constexpr GameRecord gtmr{"gtmr", "", "1994", "Great 1000 Miles Rally", "Kaneko",
    construct_gtmr, gtmr_ports, gtmr_roms, ORIENT_ROT0, kaneko16_init_swap_tiles};

// Sand Scorpion and Bakuretsu Breaker have no init function, so their tile bytes are used as
// loaded; the former's layout reads the low nibble first by itself. The clones name only what
// differs from their parent.
constexpr GameRecord games[] = {
    berlwall,
    clone_of(berlwall, "berlwalt", "The Berlin Wall (set 2)"),
    mgcrystl,
    clone_of(mgcrystl, "mgcrystj", "Magical Crystals (Japan)", {.manufacturer = "Kaneko (Atlus license)"}),
    {"blazeon", "", "1992", "Blaze On (Japan)", "Atlus", construct_blazeon, blazeon_ports,
     blazeon_roms, ORIENT_ROT0, kaneko16_init_swap_tiles},
    {"sandscrp", "", "1992", "Sand Scorpion", "Face", construct_sandscrp, sandscrp_ports,
     sandscrp_roms, ORIENT_ROT90},
    gtmr,
    clone_of(gtmr, "gtmre", "Great 1000 Miles Rally (Evolution Model)"),
    clone_of(gtmr, "gtmrusa", "Great 1000 Miles Rally (USA)"),
    {"bakubrkr", "", "1992", "Bakuretsu Breaker", "Kaneko", construct_bakubrkr, bakubrkr_ports,
     two_chip_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING},
    {"shogwarr", "", "1992", "Shogun Warriors", "Kaneko", construct_shogwarr, shogwarr_ports,
     shogwarr_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, kaneko16_init_swap_tiles},
    {"gtmr2", "", "1995", "Great 1000 Miles Rally 2", "Kaneko", construct_gtmr, gtmr_ports,
     gtmr_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, kaneko16_init_swap_tiles},
};
// clang-format on

}  // namespace

// Outside the unnamed namespace and marked extern, since a const object would otherwise be private
// to this source.
extern const GameTable kaneko16_games{games};

}  // namespace vesk
