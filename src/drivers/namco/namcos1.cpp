// Namco System 1: a main and a sub 6809 that see nothing directly. Each of their eight 8 KB banks
// shows one 8 KB page of an 8 MB space of chips, chosen by a 10-bit chip select that the program
// writes into a bank register: palette RAM, video RAM, the sprite chip, the RAM shared with the
// sound CPU and the MCU, work RAM and the program ROMs. A third 6809 runs a YM2151 and the
// eight-voice wave-table chip, and an HD63701 reads the controls, counts coins and plays voices
// through two DACs.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "audio/psg/namco.h"
#include "core/nvram.h"
#include "cpu/m6800/m6800.h"
#include "cpu/m6809/m6809.h"
#include "drivers/namco/namcos1_video.h"

namespace vesk {
namespace {

// These numbers follow the order of the mdesc_add_cpu calls in construct. The bank arithmetic also
// relies on the two 6809s being 0 and 1.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu = 3;

// Has to stay a power of two, because select_chip uses chip_count - 1 as a mask. 0x400 pages of
// 0x2000 bytes make the 8 MB space.
constexpr int chip_count = 0x400;
constexpr u32 page_size = 0x2000;

// The core banks: eight for each 6809, then the sound CPU's and the MCU's.
constexpr int first_cpu_bank = 1;
// Banks 1 to 16 belong to the 6809s, so these start at 17. The numbers must agree with the
// HANDLER_BANK17 to HANDLER_BANK20 rows in the maps.
constexpr int sound_rom_bank = 17;
constexpr int sound_shared_bank = 18;
constexpr int mcu_shared_bank = 19;
constexpr int voice_bank = 20;

// The sound CPU's 0x5000-0x6fff: wave data, the wave chip's registers, RAM. Its second 2 KB of
// RAM is the RAM that all four CPUs share.
constexpr u32 sound_ram_address = 0x5000;
// A power of two as well: the handlers wrap offsets with sound_ram_size - 1.
constexpr u32 sound_ram_size = 0x2000;
// An offset into the block above. The sound CPU sees this RAM at 0x7000 and the MCU at 0xc000,
// each through a core bank, and the 6809s see it 0x1000 bytes into chip select 0x17f.
constexpr u32 shared_ram = 0x1000;

// --- The chip selects ---------------------------------------------------------------------------

// A page with no read or write function is read or written directly at `base`.
struct ChipSelect {
    // Read and write are independent: a page may be read directly and written through a function,
    // as the sprite RAM and the program ROM are. A page without a base must have both functions.
    ReadFunction<u8> read = nullptr;
    WriteFunction<u8> write = nullptr;
    u32 offset = 0;  // the handler's offset for the page's first byte
    u8* base = nullptr;
};

struct {
    u32 bank_latch = 0;  // shared by both 6809s: the high byte, then the chip select
    // 0x3ff is the page that a reset puts into both top banks. Only the low byte changes later, so
    // the sub CPU's page set this way stays within 0x300 to 0x3ff.
    u32 sub_top_bank = 0x3ff;
    bool subcpus_running = false;
    u8 mcu_patch = 0;
    // Kept because the handlers and pointers of a bank cannot go into a state; after_load rebuilds
    // them from these numbers.
    std::array<u16, 16> selected{};  // the chip in each of the 6809s' banks

    // Signed samples around 0 and their gains; update_dac mixes the two.
    std::array<int, 2> dac_value{};
    std::array<int, 2> dac_gain{};

    // For Quester it is 0 or 0x20, for Face Off 0, 3 or 4. The strobe is 0 or 0x40, so both can be
    // merged into a port byte as they are.
    u8 mux_select = 0;  // Quester's and Face Off's input multiplexer
    u8 mux_strobe = 0;

    // Step 0 is player 1's stick port and steps 1 to 4 are the four pads.
    u8 berabohm_step = 4;
    std::array<int, 4> berabohm_presses{};  // -1 once the button is let go
    u32 berabohm_reads = 0;
} board;

// Built once at the game's start, and not saved.
struct {
    // Holds function addresses and pointers into the memory regions, which are good for this run
    // only.
    std::array<ChipSelect, chip_count> chips;
    u8* sound_ram = nullptr;
    u32 spin_pc = 0;
    u8* spin_flag = nullptr;
} wiring;

// Its address also marks an unmapped chip select: namcos1_bankswitch compares against it to log a
// bad choice.
u8 namcos1_unknown_r(u32) {
    error_log_printf("CPU #%d PC %04x: warning - read from unknown chip\n", active_cpu,
                     activecpu_get_pc_byte());
    return 0;
}

void namcos1_unknown_w(u32, u8) {
    error_log_printf("CPU #%d PC %04x: warning - wrote to unknown chip\n", active_cpu,
                     activecpu_get_pc_byte());
}

// The offset logged counts from the start of the 128 KB slot, not of the bank: byte 0x10 of chip
// select 0x201 is logged as 2010.
void namcos1_rom_w(u32 offset, u8 data) {
    error_log_printf("CPU #%d PC %04x: warning - write %02x to rom address %04x\n", active_cpu,
                     activecpu_get_pc_byte(), data, offset);
}

// The 6809s' view of the sound CPU's 0x5000-0x6fff. The wave data and registers go to the same
// chip functions as in the sound CPU's own map, and the rest is the memory of its region, so both
// sides see one set of contents.
u8 namcos1_soundram_r(u32 offset) {
    offset &= sound_ram_size - 1;
    if (offset < 0x100) return namco_wavedata_r(offset);
    if (offset < 0x140) return namco_sound_r(offset - 0x100);
    return wiring.sound_ram[offset];
}

void namcos1_soundram_w(u32 offset, u8 data) {
    offset &= sound_ram_size - 1;
    if (offset < 0x100) return namco_wavedata_w(offset, data);
    if (offset < 0x140) return namcos1_sound_w(offset - 0x100, data);
    wiring.sound_ram[offset] = data;
}

void namcos1_build_banks() {
    const std::span<u8> board_ram = region_bytes(REGION_TYPE_USER2);
    const std::span<u8> program = region_bytes(REGION_TYPE_USER1);
    // Every select starts as unknown and the known ones are laid over it, so a number nobody
    // claims still has working handlers.
    wiring.chips.fill({namcos1_unknown_r, namcos1_unknown_w});

    for (u32 page = 0; page < 3; ++page) {
        wiring.chips[0x170 + page] = {namcos1_paletteram_r, namcos1_paletteram_w, page * page_size};
    }
    // Plain RAM without functions, read and written through the bank itself.
    wiring.chips[0x173] = {.base = &board_ram[0x6000]};
    for (u32 page = 0; page < 4; ++page) {
        wiring.chips[0x178 + page] = {namcos1_videoram_r, namcos1_videoram_w, page * page_size};
    }
    // Reads come straight from memory, while writes pass through the function.
    wiring.chips[0x17e] = {.write = namcos1_spriteram_w, .base = &board_ram[namcos1_sprite_ram]};
    wiring.chips[0x17f] = {namcos1_soundram_r, namcos1_soundram_w, 0, wiring.sound_ram};
    for (u32 page = 0; page < 4; ++page) {
        wiring.chips[0x180 + page] = {.base = &board_ram[0xc000 + page * page_size]};
    }

    // Eight groups of 64 selects, each one 128 KB slot of ROM four times over; the first group
    // is the last slot.
    for (u32 chip = 0x200; chip < chip_count; ++chip) {
        // Select 0x253 is in group 1, so its slot is 0xe0000 - 0x20000 = 0xc0000; its page is 3 x
        // 0x2000 = 0x6000, and the base is 0xc6000. Select 0x3ff ends up in slot 0, at 0x1e000.
        const u32 slot = 0xe0000 - ((chip - 0x200) >> 6) * 0x20000;
        // Bits 4 and 5 of the select are ignored, which gives the four copies: 0x200, 0x210, 0x220
        // and 0x230 show the same page.
        const u32 page = (chip & 15) * page_size;
        wiring.chips[chip] = {
            .write = namcos1_rom_w, .offset = page, .base = &program[slot + page]};
    }
}

// Puts a chip into one of the 6809s' banks, 1 to 16.
void select_chip(int bank, u32 chip) {
    chip &= chip_count - 1;
    // Recorded on every change, so that a loaded state can put the same chip back.
    board.selected[bank - first_cpu_bank] = u16(chip);
    const ChipSelect& entry = wiring.chips[chip];
    // The bank's own handler reads or writes directly at the bank's base.
    const auto own = HandlerValue(HANDLER_BANK1 + bank - 1);
    // Pages without a base leave the old one in place. That does no harm because they have both
    // functions, so the base is not used for their reads or writes.
    if (entry.base) bank_set_base(bank, entry.base);
    if (entry.read) {
        set_bank_read_handler(bank, entry.offset, entry.read);
    } else {
        // The bank's own handler must be put back here, or the function of the chip selected
        // before would go on answering.
        set_bank_read_handler(bank, 0, own);
    }
    if (entry.write) {
        set_bank_write_handler(bank, entry.offset, entry.write);
    } else {
        set_bank_write_handler(bank, 0, own);
    }
}

// An even address stores the upper two bits of the select; an odd one supplies the lower eight and
// makes the switch. The bank comes from address bits 9 to 11. If the main CPU writes 0x01 to
// 0xe400 and 0x7f to 0xe401, the latch is 0x17f and bank 2, its 0x4000-0x5fff, shows the sound
// RAM. The same writes by the sub CPU change core bank 11.
void namcos1_bankswitch(int cpu, u32 offset, u8 data) {
    if (!bit(offset, 0)) {
        board.bank_latch = (board.bank_latch & 0xff) | data << 8;
        return;
    }
    // Of the high byte only two bits survive, so the latch is a valid index into the chip table.
    board.bank_latch = (board.bank_latch & 0x300) | data;
    const int bank = cpu * 8 + int(bits(offset, 9, 3));
    select_chip(first_cpu_bank + bank, board.bank_latch);
    // An unknown chip is put in place all the same; this only logs it.
    if (wiring.chips[board.bank_latch].read == namcos1_unknown_r) {
        error_log_printf("CPU #%d PC %04x:warning unknown chip selected bank %x=$%04x\n", cpu,
                         cpunum_get_pc_byte(cpu), bank, board.bank_latch);
    }
}

// The two 6809s share this handler, and the running CPU's number decides whose eight banks change.
void namcos1_bankswitch_w(u32 offset, u8 data) { namcos1_bankswitch(active_cpu, offset, data); }

// The main CPU chooses the ROM page of the sub CPU's top bank, which holds its vectors.
void namcos1_subcpu_bank_w(u32, u8 data) {
    board.sub_top_bank = (board.sub_top_bank & 0x300) | data;
    // Offset 0xe00 picks bank 7 of the sub CPU, its 0xe000-0xffff. The change goes through the
    // common latch, so the select just written replaces what either 6809 had latched.
    namcos1_bankswitch(sub_cpu, 0xe00, u8(board.sub_top_bank >> 8));
    namcos1_bankswitch(sub_cpu, 0xe01, u8(board.sub_top_bank));
}

void hold_subcpus(int state) {
    for (const int cpu : {sub_cpu, sound_cpu, mcu}) cpu_drive_reset_line(cpu, state);
}

void namcos1_cpu_control_w(u32, u8 data) {
    const bool run = bit(data, 0);
    // Repeated writes of the same state stop here, so writing 1 again neither touches the reset
    // lines nor unlocks the MCU's byte.
    if (run == board.subcpus_running) return;
    board.subcpus_running = run;
    // Cleared before the reset lines are let go, so the MCU starts with the byte writable.
    if (run) board.mcu_patch = 0;
    hold_subcpus(run ? LINE_CLEAR : LINE_ASSERT);
}

void namcos1_sound_bankswitch_w(u32, u8 data) {
    // Bits 4 to 6 choose one of eight 16 KB pages: 0x30 gives 0xc000 + 3 x 0x4000 = 0x18000. The
    // last page ends at 0x2c000, the end of the region.
    bank_select(sound_rom_bank, REGION_TYPE_CPU3, 0xc000 + bits(data, 4, 3) * 0x4000);
}

// The upper six bits enable one voice ROM each, active low.
u32 voice_slot(u8 data) {
    // Just one of the six bits may be low. With none or several low the result is 0x100000, beyond
    // the region, which makes the caller take its unmapped path.
    switch (data & 0xfc) {
    case 0x7c: return 0xb0000;
    case 0xbc: return 0x90000;
    case 0xdc: return 0x70000;
    case 0xec: return 0x50000;
    case 0xf4: return 0x30000;
    case 0xf8: return 0x10000;
    default: return 0x100000;
    }
}

void namcos1_mcu_bankswitch_w(u32, u8 data) {
    // The two low bits choose a 32 KB quarter of the 128 KB ROM: 0xf9 gives 0x10000 + 0x8000 =
    // 0x18000. The highest choice, 0x7f, ends exactly at 0xd0000, the region's length.
    u32 offset = voice_slot(data) + bits(data, 0, 2) * 0x8000;
    if (offset + 0x8000 > region_length(REGION_TYPE_CPU4)) {
        error_log_printf("unmapped mcu bank selected pc=%04x bank=%02x\n", activecpu_get_pc_byte(),
                         data);
        // Falls back to the offset equal to the window's own address in the MCU's region, so the
        // bank still points at memory inside it.
        offset = 0x4000;
    }
    bank_select(voice_bank, REGION_TYPE_CPU4, offset);
}

// Once the MCU has stored 0xa6 here, it cannot change the byte until the CPUs are released again.
void namcos1_mcu_patch_w(u32 offset, u8 data) {
    if (board.mcu_patch == 0xa6) return;
    board.mcu_patch = data;
    // The map sends this address here instead of to the bank, so the byte has to be stored in the
    // shared RAM by hand. The lock holds back the MCU alone; the other CPUs reach the byte by
    // their own routes.
    bank_base(mcu_shared_bank)[offset & 0x7ff] = data;
}

u8 namcos1_sound_spinlock_r(u32) {
    const u8 flag = *wiring.spin_flag;
    // At the idle loop with the flag still 0, the CPU sleeps until its next interrupt instead of
    // burning its time slice. Reads from elsewhere, or of a flag already set, just return the
    // byte.
    if (activecpu_get_pc_byte() == wiring.spin_pc && flag == 0) cpu_spinuntil_int();
    return flag;
}

// --- The MCU's inputs and outputs ---------------------------------------------------------------

u8 namcos1_dsw_r(u32 offset) {
    // The eight switches come out as two nibbles, the low one at offsets 0 and 1 and the high one
    // at 2 and 3, with the upper four bits always 1. Switches of 0xb5 read as 0xf5 and 0xfb.
    const u32 switches = input_port_read(2) >> (offset >= 2 ? 4 : 0);
    return u8(switches | 0xf0);
}

void namcos1_coin_w(u32, u8 data) {
    // The lockout is active low: bit 0 at 0 locks the coin slots.
    coin_lockout_set_all(!bit(data, 0));
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 2));
}

void update_dac() {
    // Samples run from -128 to 127 and gains reach 128, so the sum lies between -32768 and 32512.
    // Adding 0x8000 moves it to 0 to 65280, which fits the 16 bits, with silence at 0x8000.
    const int sum = board.dac_value[0] * board.dac_gain[0] + board.dac_value[1] * board.dac_gain[1];
    DAC_signed_data_16bit_w(0, u16(sum + 0x8000));
}

template <int Channel>
void namcos1_dac_w(u32, u8 data) {
    // The MCU writes unsigned samples centred on 0x80.
    board.dac_value[Channel] = data - 128;
    update_dac();
}

// Each channel's gain is one of 32, 64, 96 and 128.
void namcos1_dac_gain_w(u32, u8 data) {
    // Channel 0's two bits are apart, at 0 and 2, and channel 1's are at 3 and 4. For 0x0c channel
    // 0 gets 3 x 257 >> 3 = 96 and channel 1 gets 2 x 257 >> 3 = 64. The product is taken before
    // the shift.
    board.dac_gain[0] = ((bit(data, 0) | bit(data, 2) << 1) + 1) * 257 >> 3;
    board.dac_gain[1] = (bits(data, 3, 2) + 1) * 257 >> 3;
    // The samples now held are mixed again at once, so a new gain does not wait for the next
    // sample.
    update_dac();
}

void namcos1_sound_interrupt(int state) {
    // The YM2151 drives the fast interrupt, apart from the vertical blank, which uses the ordinary
    // one.
    cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, line_state(state != 0));
}

// Quester's two dials come through one port in two nibbles, the strobe saying which.
int quester_dial() { return input_port_read(board.mux_select == 0 ? 4 : 5); }

u8 quester_paddle_0_r(u32) {
    // The port gives the start button and the fire button, the strobe fills bit 6, and the dial's
    // low nibble goes below. The value is built before the strobe flips, so the program sees the
    // phase this read belongs to.
    const u8 value = u8((input_port_read(0) & 0x90) | board.mux_strobe | (quester_dial() & 0x0f));
    board.mux_strobe ^= 0x40;
    return value;
}

u8 quester_paddle_1_r(u32) {
    const u8 value = u8((input_port_read(1) & 0x90) | board.mux_select | (quester_dial() >> 4));
    // The dial changes only when the strobe is back at 0, after two reads of the first port. With
    // the two ports read in turn, each dial is offered for two pairs of reads before the other
    // takes over.
    if (board.mux_strobe == 0) board.mux_select ^= 0x20;
    return value;
}

// Face Off's four players share the port, stepped through by the second one's reads.
u8 faceoff_inputs_0_r(u32) {
    // Selects 0, 3 and 4 show players 1, 2 and 3 on ports 4, 5 and 6. The fourth player comes
    // through the other port.
    const int player = board.mux_select == 0 ? 4 : board.mux_select == 3 ? 5 : 6;
    return u8((input_port_read(0) & 0x80) | (input_port_read(player) & 0x1f));
}

u8 faceoff_inputs_1_r(u32) {
    const int starts = input_port_read(1) & 0x80;
    u8 value;
    if (board.mux_strobe == 0) {
        // With the strobe low, the select steps through 0, 3, 4 and back to 0, and the new value
        // is returned so that the program knows whose controls come next. Strobe-high reads lie
        // between, so a full round takes six reads.
        board.mux_select = board.mux_select == 0 ? 3 : board.mux_select == 3 ? 4 : 0;
        value = u8(starts | board.mux_select);
    } else {
        const int fourth = input_port_read(7);
        // The fourth player's five bits do not fit at once. At select 0, right, left and down move
        // up to bits 3 to 5; at the other selects, up and the button are given in bits 3 and 4.
        const int buttons = board.mux_select == 0 ? (fourth & 7) << 3 : fourth & 0x18;
        value = u8(starts | 0x40 | buttons);
    }
    board.mux_strobe ^= 0x40;
    return value;
}

// Beraboh Man's buttons are pressure pads: the MCU reads, step by step, how long each was held.
u8 berabohm_button(int step) {
    // Steps 1 to 4 read ports 4 to 7. Bit 6 is the pad's first contact and bit 7 its second.
    const int pad = input_port_read(step + 3);
    int& held = board.berabohm_presses[step - 1];
    // The second contact turns the count into a reading. If bit 6 alone was seen for three reads,
    // the count went from -1 to 2 and the result is 1 | 0x40 = 0x41; a slower press gives a larger
    // number, up to 0x5f. With no first contact counted, only the pad's own bit 6 is returned.
    if (bit(pad, 7)) return u8(held < 0 ? pad & 0x40 : (held >> 1) | 0x40);
    if (!bit(pad, 6)) {
        held = -1;
        return u8(pad);
    }
    // Between the contacts the reads return 0 while the count rises. At 63 it stops, and the pad
    // reads 0x7f until a contact changes.
    if (held < 63) {
        ++held;
        return 0;
    }
    return 0x7f;
}

u8 berabohm_buttons_r(u32 offset) {
    if (offset == 0) {
        // The step is used first and advanced afterwards, so five reads give the stick port and
        // the four pads in turn.
        const int step = board.berabohm_step;
        const u8 value = step == 0 ? u8(input_port_read(0)) : berabohm_button(step);
        board.berabohm_step = u8((step + 1) % 5);
        return value;
    }
    // Even reads carry 0x40; odd ones carry 0x10 if the next pad to be read is the last. The port
    // is masked with 0x8f to keep bits 4 to 6 free for these marks.
    const u8 phase = (board.berabohm_reads & 1) == 0 ? 0x40 : board.berabohm_step == 4 ? 0x10 : 0;
    ++board.berabohm_reads;
    return u8(phase | (input_port_read(1) & 0x8f));
}

// --- Start and reset ----------------------------------------------------------------------------

void after_load() {
    // The step indexes a four-entry array and a range of ports, so a loaded value is brought back
    // to 0 to 4 first.
    board.berabohm_step %= 5;
    for (int bank = 0; bank < 16; ++bank) select_chip(first_cpu_bank + bank, board.selected[bank]);
}

// The board's RAM, with the palette, the sprite chip and the work RAM, lies in a region that the
// 6809s reach only through their banks: a state holds all of it, not only the pages in place.
void machine_start_namcos1() {
    // Every field of `board` is listed, and a new one has to be added to be kept in a state.
    start_state("namcos1", board, board.bank_latch, board.sub_top_bank, board.subcpus_running,
                board.mcu_patch, board.selected, board.dac_value, board.dac_gain, board.mux_select,
                board.mux_strobe, board.berabohm_step, board.berabohm_presses,
                board.berabohm_reads);
    const std::span<u8> board_ram = region_bytes(REGION_TYPE_USER2);
    state_save_add_u8("namcos1", 0, "board ram", board_ram.data(), board_ram.size());
    ss_register_postload_func(after_load);
}

void machine_init_namcos1() {
    // Both 6809s fetch their vectors from the last page of the last ROM slot.
    for (int bank = 0; bank < 16; ++bank) select_chip(first_cpu_bank + bank, 0);
    // Bank 7 of each 6809 gets select 0x3ff, which build_banks places at 0x1e000 of the program.
    // The other banks stay on select 0, an unknown chip, until the program sets them.
    for (const int cpu : {main_cpu, sub_cpu}) {
        namcos1_bankswitch(cpu, 0xe00, 0x03);
        namcos1_bankswitch(cpu, 0xe01, 0xff);
    }
    // Has to match the page just selected, since later writes to 0xfc00 replace only its low byte.
    board.sub_top_bank = 0x3ff;
    // Both banks point at the same bytes, which is what makes the RAM shared between the sound CPU
    // and the MCU.
    bank_set_base(sound_shared_bank, wiring.sound_ram + shared_ram);
    bank_set_base(mcu_shared_bank, wiring.sound_ram + shared_ram);

    // Only the main CPU runs until it writes 1 to 0xf000.
    hold_subcpus(LINE_ASSERT);
    // Set here because the lines were driven directly: namcos1_cpu_control_w ignores a write that
    // matches this flag, so a stale true would leave the three CPUs held.
    board.subcpus_running = false;
    board.mcu_patch = 0;
    board.berabohm_step = 4;
}

// The sound program waits for the main CPUs by loading a flag and branching back while it is 0.
void find_sound_idle_loop() {
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU3);
    // The bound on `at + 5` keeps the five bytes examined below inside the region.
    for (u32 at = 0xd000; at < 0xd0ff && at + 5 <= program.size(); ++at) {
        const u8* const code = &program[at];
        // The 6809 stores addresses high byte first.
        const u32 flag = code[1] << 8 | code[2];
        // 0xb6 is LDA from a 16-bit address and 0x27 is BEQ. Its offset 0xfb is -5, counted from
        // the byte after the branch, so it leads back to the load.
        if (code[0] != 0xb6 || code[3] != 0x27 || code[4] != 0xfb) continue;
        // Only flags in the RAM above the wave chip's registers qualify, so the handler does not
        // cover a chip function.
        if (flag < 0x5141 || flag > 0x53ff) continue;
        // While the load runs, the program counter has already passed its three bytes; the spin
        // test expects that value.
        wiring.spin_pc = at + 3;
        wiring.spin_flag =
            install_mem_read_handler(sound_cpu, flag, flag, namcos1_sound_spinlock_r);
        error_log_printf("Set sound cpu spinlock : pc=%04x , addr = %04x\n", wiring.spin_pc, flag);
        // The first match is enough. Without one no handler is installed and the sound CPU simply
        // runs its loop.
        return;
    }
}

void namcos1_driver_init() {
    // Drops whatever an earlier game left. The order below matters: select 0x17f copies sound_ram,
    // so the pointer has to be set before the banks are built.
    wiring = {};
    wiring.sound_ram = region_bytes(REGION_TYPE_CPU3).data() + sound_ram_address;
    namcos1_build_banks();
    find_sound_idle_loop();
}

void init_berabohm() {
    namcos1_driver_init();
    // Laid over the plain port reads that the MCU's map has at these two addresses.
    install_mem_read_handler(mcu, 0x1400, 0x1401, berabohm_buttons_r);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK1, HANDLER_BANK1},
    {0x2000, 0x3fff, HANDLER_BANK2, HANDLER_BANK2},
    {0x4000, 0x5fff, HANDLER_BANK3, HANDLER_BANK3},
    {0x6000, 0x7fff, HANDLER_BANK4, HANDLER_BANK4},
    {0x8000, 0x9fff, HANDLER_BANK5, HANDLER_BANK5},
    {0xa000, 0xbfff, HANDLER_BANK6, HANDLER_BANK6},
    {0xc000, 0xdfff, HANDLER_BANK7, HANDLER_BANK7},
    {0xe000, 0xffff, HANDLER_BANK8, {}},
    {0xe000, 0xefff, {},            namcos1_bankswitch_w},
    {0xf000, 0xf000, {},            namcos1_cpu_control_w},
    {0xf200, 0xf200, {},            HANDLER_NOP},
    {0xfc00, 0xfc01, {},            namcos1_subcpu_bank_w},
};

// Mirrors the main CPU's map on banks 9 to 16, with the same bank registers. Writes to 0xf000 are
// dropped, so the sub CPU cannot hold or release the others.
constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK9,  HANDLER_BANK9},
    {0x2000, 0x3fff, HANDLER_BANK10, HANDLER_BANK10},
    {0x4000, 0x5fff, HANDLER_BANK11, HANDLER_BANK11},
    {0x6000, 0x7fff, HANDLER_BANK12, HANDLER_BANK12},
    {0x8000, 0x9fff, HANDLER_BANK13, HANDLER_BANK13},
    {0xa000, 0xbfff, HANDLER_BANK14, HANDLER_BANK14},
    {0xc000, 0xdfff, HANDLER_BANK15, HANDLER_BANK15},
    {0xe000, 0xffff, HANDLER_BANK16, {}},
    {0xe000, 0xefff, {},             namcos1_bankswitch_w},
    {0xf000, 0xf000, {},             HANDLER_NOP},
    {0xf200, 0xf200, {},             HANDLER_NOP},
};

// The single-address rows from 0xc000 up stand before the wide ROM row that covers them too, so
// that they catch the writes.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_BANK17,    HANDLER_ROM},
    {0x4000, 0x4000, YM2151_status_0_r, YM2151_select_0_w},
    {0x4001, 0x4001, YM2151_status_0_r, YM2151_data_0_w},
    {0x5000, 0x50ff, namco_wavedata_r,  {namco_wavedata_w, &namco_wave_memory}},
    {0x5100, 0x513f, namco_sound_r,     {namcos1_sound_w, &namco_sound_registers}},
    {0x5140, 0x54ff, HANDLER_RAM,       HANDLER_RAM},
    {0x7000, 0x77ff, HANDLER_BANK18,    HANDLER_BANK18},
    {0x8000, 0x9fff, HANDLER_RAM,       HANDLER_RAM},
    {0xc000, 0xc001, HANDLER_ROM,       namcos1_sound_bankswitch_w},
    {0xd001, 0xd001, HANDLER_ROM,       HANDLER_NOP},
    {0xe000, 0xe000, HANDLER_ROM,       HANDLER_NOP},
    {0xc000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// The two control addresses are parameters because some games multiplex their controls there. The
// row for 0xc000 alone keeps the MCU's guarded byte apart from the rest of the shared bank.
template <ReadFunction<u8> Player1, ReadFunction<u8> Player2>
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x001f, m6801_io_register_r, m6801_io_register_w},
    {0x0080, 0x00ff, HANDLER_RAM,         HANDLER_RAM},
    {0x1000, 0x1003, namcos1_dsw_r,       {}},
    {0x1400, 0x1400, Player1,             {}},
    {0x1401, 0x1401, Player2,             {}},
    {0x4000, 0xbfff, HANDLER_BANK20,      HANDLER_ROM},
    {0xc000, 0xc000, HANDLER_BANK19,      namcos1_mcu_patch_w},
    {0xc001, 0xc7ff, HANDLER_BANK19,      HANDLER_BANK19},
    {0xc800, 0xcfff, HANDLER_RAM,         {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xd000, 0xd000, {},                  namcos1_dac_w<0>},
    {0xd400, 0xd400, {},                  namcos1_dac_w<1>},
    {0xd800, 0xd800, {},                  namcos1_mcu_bankswitch_w},
    {0xf000, 0xf000, HANDLER_ROM,         HANDLER_NOP},
    {0xf000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Port 1 reads the coin switches and drives the lockout and counters; port 2 sets the gains of
// both DAC channels.
constexpr MapRow<u8> mcu_ports[] = {
    {M6801_PORT1, M6801_PORT1, in_port_3_r, namcos1_coin_w},
    {M6801_PORT2, M6801_PORT2, {},          namcos1_dac_gain_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout mask_layout{
    .width = 8,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// A byte a pixel.
constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = steps(0, 8, 8),
    .y_offset = steps(0, 8, 64),
    .element_increment = 512,
};

// Four 16 x 16 quarters of a nibble a pixel.
constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = steps(0, 16, 4) + steps(1024, 16, 4),
    .y_offset = steps(0, 16, 64) + steps(2048, 16, 64),
    .element_increment = 4096,
};

// The sprites' 128 sets of 16 colours fill entries 0 to 2047, so the tiles begin at 2048. Their
// six sets of 256 end at 3583.
constexpr GraphicsDecodeEntry namcos1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mask_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &tile_layout, 2048, 6},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 128},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr int cpu_clock = 1'536'000;

constexpr YM2151Interface namcos1_ym2151{
    .num = 1,
    .baseclock = 3'579'580,
    .mixing_level = {stereo_levels(80, 80)},
    .irq_handler = {namcos1_sound_interrupt},
};

// The waves come from RAM that the CPUs write, not from a ROM.
constexpr NamcoInterface namcos1_namco{
    .samplerate = 12'000, .voices = 8, .volume = 50, .region = NAMCO_WAVE_RAM, .stereo = true};

// One output serves both DACs, since update_dac has already summed them.
constexpr DACInterface namcos1_dac{.num = 1, .mixing_level = {100}};

template <ReadFunction<u8> Player1 = in_port_r<0>, ReadFunction<u8> Player2 = in_port_r<1>>
void construct(MachineDescription& md) {
    // The four CPUs must be added in this order, as the constants main_cpu to mcu name them by
    // position.
    mdesc_add_cpu(md, "main", CPU_M6809, cpu_clock)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_M6809, cpu_clock)->memory(sub_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, cpu_clock)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "mcu", CPU_HD63701, cpu_clock)
        ->memory(mcu_map<Player1, Player2>)
        .ports(mcu_ports)
        .vblank_irq(gen_irq0_hold);

    // The four CPUs talk through shared RAM at least 1500 times a second.
    mdesc_set_timing(md, 60.606060f, 2500);
    // 60.6 frames of 25 slices make about 1515 a second.
    md.slices_per_frame = 25;
    md.machine_start_fn = machine_start_namcos1;
    md.machine_reset_fn = machine_init_namcos1;
    md.nvram_fn = generic_nvram_handler_00;

    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = namcos1_graphics;
    mdesc_set_palette(md, namcos1_total_colors);
    mdesc_set_video(md, video_start_namcos1, video_update_namcos1);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", namcos1_ym2151);
    mdesc_add_sound(md, "namco", namcos1_namco);
    mdesc_add_sound(md, "dac", namcos1_dac);
}

// The readers are template arguments, so each set of them gets its own machine function and its
// own MCU map.
constexpr auto construct_namcos1 = construct<>;
constexpr auto construct_quester = construct<quester_paddle_0_r, quester_paddle_1_r>;
constexpr auto construct_faceoff = construct<faceoff_inputs_0_r, faceoff_inputs_1_r>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player_controls(int player) {
    // Takes bits 0 to 6 and leaves bit 7 to the caller for the start button.
    return join(joystick_8way(player, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(player, {0x10, 0x20, 0x40}));
}

// Port 3 in every set below, which the MCU reads through its own port 1.
constexpr auto coin_port =
    port(active_low(0x07, IPT_UNUSED), active_low(0x08, IPT_COIN2), active_low(0x10, IPT_COIN1),
         with_key(active_low(0x20, IPT_SERVICE_SWITCH, "Service Button"), KEY_F2),
         active_low(0x40, IPT_SERVICE1), active_low(0x80, IPT_UNUSED));

// Port 2 in most sets. The MCU sees it in halves: "Freeze" on 0x40 arrives as bit 2 of offsets 2
// and 3.
constexpr auto standard_switches =
    port(active_low(0x37, IPT_UNUSED), on_when_low(0x08, "Auto Data Sampling"),
         on_when_low(0x40, "Freeze"), service_mode(0x80));

// The order gives the port numbers that the handlers use; ports special to one game follow from 4
// on.
constexpr auto namcos1_ports =
    join(port(player_controls(1), active_low(0x80, IPT_START1)),
         port(player_controls(2), active_low(0x80, IPT_START2)), standard_switches, coin_port);

// "Life" is one setting over seven switches: the whole value 0x16 means 3.
constexpr auto dspirit_ports = join(
    port(player_controls(1), active_low(0x80, IPT_START1)),
    port(player_controls(2), active_low(0x80, IPT_START2)),
    port(dip(0x7f, "Life", {{0x7f, "2", is_default}, {0x16, "3"}}), service_mode(0x80)), coin_port);

// Only bits 4 and 7 of the first two ports are real, as the paddle readers mask with 0x90 and fill
// the rest themselves. Ports 4 and 5 are the dials.
constexpr auto quester_ports =
    join(port(active_low(0x6f, IPT_UNUSED), active_low(0x10, IPT_BUTTON1 | ipf_player(1)),
              active_low(0x80, IPT_START1)),
         port(active_low(0x6f, IPT_UNUSED), active_low(0x10, IPT_BUTTON1 | ipf_player(2)),
              active_low(0x80, IPT_START2)),
         standard_switches, coin_port,
         port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 30, .key_delta = 15})),
         port(analog(0xff, IPT_DIAL | ipf_player(2), {.sensitivity = 30, .key_delta = 15})));

constexpr auto four_way_player(int player) {
    return port(joystick_4way(player, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                active_low(0x10, IPT_BUTTON1 | ipf_player(player)), active_low(0xe0, IPT_UNUSED));
}

// Ports 4 to 7 are the players in order, which faceoff_inputs_0_r and faceoff_inputs_1_r rely on.
constexpr auto faceoff_ports =
    join(port(active_low(0x7f, IPT_UNUSED), active_low(0x80, IPT_START1)),
         port(active_low(0x7f, IPT_UNUSED), active_low(0x80, IPT_START2)), standard_switches,
         coin_port, four_way_player(1), four_way_player(2), four_way_player(3), four_way_player(4));

// `first` is the button for the first contact and the next number is the second: pads(1, 3) puts
// button 3 on bit 6 and button 4 on bit 7. Pressing the first and then the second sets the
// strength through the delay between them.
constexpr auto pads(int player, int first) {
    return port(active_low(0x3f, IPT_UNUSED),
                active_high(0x40, (IPT_BUTTON1 + first - 1) | ipf_player(player)),
                active_high(0x80, (IPT_BUTTON1 + first) | ipf_player(player)));
}

// The pads stand in the order that steps 1 to 4 read them.
constexpr auto berabohm_ports =
    join(port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
              active_low(0x70, IPT_UNUSED), active_low(0x80, IPT_START1)),
         port(joystick_8way(2, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
              active_low(0x70, IPT_UNUSED), active_low(0x80, IPT_START2)),
         standard_switches, coin_port, pads(1, 3), pads(1, 1), pads(2, 3), pads(2, 1));

// --- ROMs ---------------------------------------------------------------------------------------

// The file names of the sets are not known, only the board's: eight program slots of 128 KB, the
// first chip in the last slot, the sound program in two 64 KB chips, and the MCU's program with
// six 128 KB voice ROMs behind it.
constexpr auto namcos1_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_region(REGION_TYPE_CPU3, 0x2c000),
    rom_load(unknown_file_name(REGION_TYPE_CPU3, 1), 0x0c000, 0x10000),
    rom_load(unknown_file_name(REGION_TYPE_CPU3, 2), 0x1c000, 0x10000),
    rom_region(REGION_TYPE_USER1, 0x100000),
    rom_series(0, 0x20000,
               {unknown_file_name(REGION_TYPE_USER1, 8), unknown_file_name(REGION_TYPE_USER1, 7),
                unknown_file_name(REGION_TYPE_USER1, 6), unknown_file_name(REGION_TYPE_USER1, 5),
                unknown_file_name(REGION_TYPE_USER1, 4), unknown_file_name(REGION_TYPE_USER1, 3),
                unknown_file_name(REGION_TYPE_USER1, 2), unknown_file_name(REGION_TYPE_USER1, 1)}),
    rom_region(REGION_TYPE_USER2, namcos1_board_ram_size), rom_region(REGION_TYPE_CPU4, 0xd0000),
    rom_load("ns1-mcu.bin", 0xf000, 0x1000), unnamed_series<6>(REGION_TYPE_CPU4, 0x10000, 0x20000),
    unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* namco = "Namco";

// For games with the usual controls and start-up; those with their own ports, machine or init
// function spell out the record.
constexpr GameRecord game(const char* name, const char* year, const char* description,
                          u32 flags = 0) {
    return {name,          "",           year,  description,        namco, construct_namcos1,
            namcos1_ports, namcos1_roms, flags, namcos1_driver_init};
}

constexpr GameRecord shadowld = game("shadowld", "1987", "Shadow Land");
constexpr GameRecord dspirit{"dspirit",     "",
                             "1987",        "Dragon Spirit (new version)",
                             namco,         construct_namcos1,
                             dspirit_ports, namcos1_roms,
                             ORIENT_ROT270, namcos1_driver_init};
constexpr GameRecord pacmania = game("pacmania", "1987", "Pac-Mania", ORIENT_ROT90);
constexpr GameRecord galaga88 = game("galaga88", "1987", "Galaga '88 (set 1)", ORIENT_ROT90);
constexpr GameRecord ws = game("ws", "1988", "World Stadium (Japan)");
constexpr GameRecord berabohm{"berabohm",
                              "",
                              "1988",
                              "Beraboh Man (Japan version C)",
                              namco,
                              construct_namcos1,
                              berabohm_ports,
                              namcos1_roms,
                              0,
                              init_berabohm};
constexpr GameRecord rompers = game("rompers", "1989", "Rompers (Japan)", ORIENT_ROT270);
constexpr GameRecord boxyboy = game("boxyboy", "1990", "Boxy Boy (US)", ORIENT_ROT180);
constexpr GameRecord tankfrce = game("tankfrce", "1991", "Tank Force (US)", ORIENT_ROT180);

// Parents are named constants so that their clones can be derived from them; the braces give the
// fields in which a clone differs.
constexpr GameRecord games[] = {
    shadowld,
    clone_of(shadowld, "youkaidk", "Yokai Douchuuki (Japan new version)"),
    clone_of(shadowld, "yokaidko", "Yokai Douchuuki (Japan old version)"),
    dspirit,
    clone_of(dspirit, "dspirito", "Dragon Spirit (old version)"),
    game("blazer", "1987", "Blazer (Japan)", ORIENT_ROT270),
    {"quester", "", "1987", "Quester (Japan)", namco, construct_quester, quester_ports,
     namcos1_roms, ORIENT_ROT270, namcos1_driver_init},
    pacmania,
    clone_of(pacmania, "pacmanij", "Pac-Mania (Japan)", {.flags = ORIENT_ROT270}),
    galaga88,
    clone_of(galaga88, "galag88b", "Galaga '88 (set 2)"),
    clone_of(galaga88, "galag88j", "Galaga '88 (Japan)", {.flags = ORIENT_ROT270}),
    ws,
    berabohm,
    clone_of(berabohm, "beraboho", "Beraboh Man (Japan version B)"),
    game("mmaze", "1988", "Marchen Maze (Japan)"),
    game("bakutotu", "1988", "Bakutotsu Kijuutei", GAMEFLAG_NOT_WORKING),
    game("wldcourt", "1988", "World Court (Japan)"),
    game("splatter", "1988", "Splatter House (Japan)"),
    {"faceoff", "", "1988", "Face Off (Japan)", namco, construct_faceoff, faceoff_ports,
     namcos1_roms, 0, namcos1_driver_init},
    rompers,
    clone_of(rompers, "romperso", "Rompers (Japan old version)"),
    game("blastoff", "1989", "Blast Off (Japan)", ORIENT_ROT270),
    clone_of(ws, "ws89", "World Stadium '89 (Japan)", {.year = "1989"}),
    game("dangseed", "1989", "Dangerous Seed (Japan)", ORIENT_ROT270),
    clone_of(ws, "ws90", "World Stadium '90 (Japan)", {.year = "1990"}),
    game("pistoldm", "1990", "Pistol Daimyo no Bouken (Japan)", ORIENT_ROT180),
    boxyboy,
    clone_of(boxyboy, "soukobdx", "Souko Ban Deluxe (Japan)"),
    game("puzlclub", "1990", "Puzzle Club (Japan prototype)", ORIENT_ROT270),
    tankfrce,
    clone_of(tankfrce, "tankfrcj", "Tank Force (Japan)"),
};

}  // namespace

// Without extern this const table would be visible in this source file only.
extern const GameTable namcos1_games{games};

}  // namespace vesk
