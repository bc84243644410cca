// Jaleco's driving boards of Big Run, Cisco Heat and F1 Grand Prix Star, and the Scud Hammer
// board. On the driving boards a main 68000 runs the game and owns the layers, sprites, palette and
// control registers; two sub 68000s each compute one road into their road RAM and talk to the main
// CPU through a shared RAM each; a 68000 for the sound drives a YM2151 and two OKI M6295 with
// switchable sample banks. Wheel, pedals and gear shift are read through the control registers,
// which each game lays out its own way. Scud Hammer is one 68000 with the two OKI M6295.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "drivers/driver.h"
#include "drivers/jaleco/cischeat_video.h"
#include "drivers/jaleco/megasys1_video.h"

namespace vesk {
namespace {

// These indices follow the order in which construct_driving adds the CPUs: cpu1, cpu2, cpu3,
// sound. Reordering those calls would send the resets and interrupts below to the wrong CPU.
constexpr int main_cpu = 0;
constexpr int road0_cpu = 1;
constexpr int road1_cpu = 2;
constexpr int sound_cpu = 3;

MappedRam<u16> cischeat_shared_ram1;  // the main CPU's and road 1's
MappedRam<u16> cischeat_shared_ram2;  // the main CPU's and road 0's

// The data ROM each CPU reads: the main CPU's, and on Cisco Heat those of the sub CPUs.
std::array<std::span<const u16>, 3> cischeat_data_rom;

// What start_state registers for the driver, apart from RAM. A member added here has to be added
// to that call too, or it is not registered with the others.
struct {
    // Its low two bits choose what a read of control word 0x0008 returns on Big Run and Cisco
    // Heat; F1 Grand Prix Star's handlers neither set nor read it.
    u16 cischeat_input_select = 0;
    u16 cischeat_gear = 1;  // not reset with the machine: the lever stays where it was
    u16 scudhamm_status_latch = 0;
} board;

// Empties the data ROM spans, which the games' set-ups fill. A set-up therefore has to run after
// this function, otherwise its spans would be lost and the windows would read 0.
void cischeat_machine_start() {
    start_state("cischeat", board, board.cischeat_input_select, board.cischeat_gear,
                board.scudhamm_status_latch);
    board.cischeat_gear = 1;
    cischeat_data_rom = {};
}

u32 program_counter() { return activecpu_get_reg(REG_PC); }

u16 in(int n) { return u16(input_port_read(n)); }

// --- Data ROMs and shared RAM -------------------------------------------------------------------

template <int Window>
u16 cischeat_data_rom_r(u32 offset, u16) {
    // An empty span reads as 0, which is what a road CPU sees when cischeat_setup has skipped it.
    // The offset counts 16-bit words, not bytes: address 0x100010 in the main CPU's window is
    // offset 8.
    const std::span<const u16> rom = cischeat_data_rom[Window];
    return rom.empty() ? 0 : wrapped(rom, offset);
}

inline constexpr auto& cischeat_data_rom0_r = cischeat_data_rom_r<0>;

// Each shared RAM, as both of the CPUs that share it reach it.
inline constexpr auto& cischeat_shared1_r = shared_wide_ram_r<cischeat_shared_ram1>;
inline constexpr auto& cischeat_shared1_w = shared_wide_ram_w<cischeat_shared_ram1>;
inline constexpr auto& cischeat_shared2_r = shared_wide_ram_r<cischeat_shared_ram2>;
inline constexpr auto& cischeat_shared2_w = shared_wide_ram_w<cischeat_shared_ram2>;

// Views the bytes in place, with no copy and no byte swap, so the region must already hold its
// words in the order the CPU core expects and must outlive the span. An odd last byte is dropped.
std::span<const u16> words_of(std::span<u8> bytes) {
    return {reinterpret_cast<const u16*>(bytes.data()), bytes.size() / 2};
}

// --- Control registers --------------------------------------------------------------------------

void log_read(u32 offset) {
    // Handlers get word offsets, so the offset is doubled to print the byte address within the
    // block.
    error_log_printf("CPU #0 PC %06X : Warning, vreg %04X read!\n", program_counter(), offset * 2);
}

// Reading the gear reads the shift buttons too: up alone selects high, down alone low.
u16 gear_now() {
    // Looks at bits 2 and 3 of port 0. The value 1 (bit 2 alone) gives gear 1 and 2 (bit 3 alone)
    // gives gear 0; with neither or both pressed, the gear keeps its last value.
    switch (bits(in(0), 2, 2)) {
    case 1: board.cischeat_gear = 1; break;
    case 2: board.cischeat_gear = 0; break;
    default: break;
    }
    return board.cischeat_gear;
}

// The layer registers lie at the same places on every driving board.
bool layer_register_w(u32 offset, u16 word) {
    struct Block {
        u32 first;
        int layer;
    };
    // Each block is three words long, and the register number is the distance from its start.
    // Offset 0x1005, for instance, is layer 1, register 1, passed on with byte address 0x200a.
    for (const Block block : {Block{0x1000, 0}, Block{0x1004, 1}, Block{0x1080, 2}}) {
        if (offset >= block.first && offset <= block.first + 2) {
            megasys1_layer_register_w(block.layer, int(offset - block.first), word, offset * 2);
            return true;
        }
    }
    // These two words count as handled, which keeps them out of the log. Nothing more is done
    // here, since the callers have already put the word into megasys1_videoctl_ram through store.
    return offset == 0x1084 || offset == 0x1104;
}

// Holds the sub CPUs and the sound CPU in reset while their bits are set.
void reset_lines(u16 word, int road0_bit, int road1_bit, int sound_bit) {
    // A set bit asserts the reset line and a clear one releases it, so each write restates all
    // three lines. The bit numbers are parameters because the boards wire them differently.
    cpu_drive_reset_line(road0_cpu, bit(word, road0_bit) ? LINE_ASSERT : LINE_CLEAR);
    cpu_drive_reset_line(road1_cpu, bit(word, road1_bit) ? LINE_ASSERT : LINE_CLEAR);
    cpu_drive_reset_line(sound_cpu, bit(word, sound_bit) ? LINE_ASSERT : LINE_CLEAR);
}

// Stores the write, and gives the word before it and after it.
struct Stored {
    u16 before;
    u16 word;
};

// Merges the write into the register RAM before a handler acts on it, so that a byte write still
// yields a full word. Set bits in mem_mask keep the old contents: 0x1234 stored, data 0x00ff and
// mask 0xff00 give 0x12ff. The map row publishes the RAM's address, without which there would be
// nothing to store into.
Stored store(u32 offset, u16 data, u16 mem_mask) {
    u16& stored = megasys1_videoctl_ram[offset];
    const u16 before = stored;
    combine_data(stored, data, mem_mask);
    return {before, stored};
}

// A set bit in mem_mask marks a bit the CPU did not write, hence the negation. Handlers for
// registers in the low byte use this to ignore a byte write to the upper half.
bool low_byte_written(u16 mem_mask) { return !(mem_mask & 0x00ff); }

void coins_and_lamps(u16 word) {
    coin_counter_update(0, bit(word, 0));
    coin_counter_update(1, bit(word, 1));
    board_led_set(0, bit(word, 4));
    board_led_set(1, bit(word, 5));
}

// What Big Run's and Cisco Heat's registers have in common; false for the others.
bool common_ctrl_w(u32 offset, u16 before, u16 word, u16 mem_mask) {
    switch (offset) {
    case 0x0000:
        if (low_byte_written(mem_mask)) coins_and_lamps(word);
        return true;
    case 0x0001:
    // Writes here are merely stored. Reads of the same offsets return input ports, so the program
    // does not get the stored word back.
    case 0x0003: return true;
    case 0x0002:
        // The LED shows change, not level: with 0 stored, writing 1 lights it, and writing 1 again
        // puts it out. This comparison is why store also returns the word before the write.
        if (low_byte_written(mem_mask)) board_led_set(2, word != before);
        return true;
    case 0x0008: board.cischeat_input_select = word; return true;
    // One bit holds both road CPUs here: 0x0002 stops the two roads and lets the sound CPU run,
    // 0x0001 does the reverse, and 0 releases all three.
    case 0x1184: reset_lines(word, 1, 1, 0); return true;
    default: return layer_register_w(offset, word);
    }
}

// Tries the registers shared with Cisco Heat first, then Big Run's own. The word is stored before
// either, so even an offset that ends up in the log keeps its value for stored_word.
void bigrun_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    const auto [before, word] = store(offset, data, mem_mask);
    if (common_ctrl_w(offset, before, word, mem_mask)) return;
    switch (offset) {
    // Latch 1 carries commands to the sound CPU, and latch 2, read back at word 0x0004, carries
    // its replies. The mask of 0 passes the whole merged word, even after a byte write. No
    // interrupt is raised here, so the sound program finds the command in its own time.
    case 0x0005: sound_latch_write_word(1, word, 0); return;
    case 0x0006: return;
    // A second way to set the selector, offset by one from word 0x0008. Writing 2 here selects 3,
    // the pedal, and writing 3 gives 4, whose low two bits are 0, the wheel. The cast makes 0xffff
    // wrap to 0.
    case 0x0009: board.cischeat_input_select = u16(word + 1); return;
    default: megasys1_log_register(offset * 2, word); return;
    }
}

void cischeat_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    const auto [before, word] = store(offset, data, mem_mask);
    if (common_ctrl_w(offset, before, word, mem_mask)) return;
    switch (offset) {
    case 0x0009: return;
    case 0x1180:
        // The latch is filled before the interrupt is raised, so that the sound CPU's handler
        // finds the new command and not the last one. The level is the same 4 that the sound CPU
        // receives sixteen times a frame.
        sound_latch_write_word(1, word, 0);
        cpu_set_irq_line(sound_cpu, 4, LINE_HOLD);
        return;
    default: megasys1_log_register(offset * 2, word); return;
    }
}

void f1gpstar_lamps(u16 word) {
    coin_counter_update(0, bit(word, 0));
    coin_counter_update(1, bit(word, 1));
    board_led_set(0, bit(word, 2));
    board_led_set(1, bit(word, 5));
    // Two bits share this LED: 0x0008 and 0x0010 each light it, and it goes out when both are
    // clear.
    board_led_set(2, bit(word, 3) || bit(word, 4));
}

// Does not go through common_ctrl_w, because this board puts lamps, latch and resets at other
// offsets and bits. The layer registers alone are shared with the other driving boards, and they
// are tried last.
void f1gpstar_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    const u16 word = store(offset, data, mem_mask).word;
    switch (offset) {
    case 0x0002:
    // Both offsets drive the same counters and lamps from their own stored word, so the later
    // write decides what is shown.
    case 0x000a:
        if (low_byte_written(mem_mask)) f1gpstar_lamps(word);
        return;
    // The command is latched here without waking the sound CPU; a write to word 0x000c raises the
    // interrupt. The game's program must write this one first for the interrupt to deliver the new
    // command.
    case 0x0004: sound_latch_write_word(1, word, 0); return;
    case 0x0008: return;
    case 0x000c: cpu_set_irq_line(sound_cpu, 4, LINE_HOLD); return;
    // Each CPU has a bit of its own, unlike on the other two boards: 0x0001 holds road 0, 0x0002
    // road 1 and 0x0004 the sound CPU.
    case 0x1184: reset_lines(word, 0, 1, 2); return;
    default:
        if (!layer_register_w(offset, word)) megasys1_log_register(offset * 2, word);
        return;
    }
}

// The fallback for words without an input behind them: logs the access and returns what was last
// written there.
u16 stored_word(u32 offset) {
    log_read(offset);
    return megasys1_videoctl_ram[offset];
}

u16 bigrun_ctrl_r(u32 offset, u16) {
    switch (offset) {
    case 0x0000: return in(1);
    // Reading this register is what samples the shift buttons, so the gear moves when the game
    // polls it. High gear adds 2 to the port's value and low gear adds 0; bit 1 shows the gear as
    // long as port 2 leaves that bit clear.
    case 0x0001: return u16(in(2) + gear_now() * 2);
    case 0x0002: return in(3);
    case 0x0003: return in(4);
    case 0x0004: return sound_latch_read(2);
    case 0x0008:
        // The selector's low two bits turn one register into several inputs. 0 gives the wheel,
        // and 3 the pedal on button 1: 0xffff while pressed, 0xff00 while not. The values 1 and 2
        // read as all ones.
        switch (board.cischeat_input_select & 3) {
        case 0: return in(6);
        case 3: return bit(in(0), 0) ? 0xffff : 0xff00;
        default: return 0xffff;
        }
    case 0x1100: return in(5);
    default: return stored_word(offset);
    }
}

u16 cischeat_ctrl_r(u32 offset, u16) {
    switch (offset) {
    case 0x0000: return in(1);
    case 0x0001: return u16(in(2) + gear_now() * 2);
    case 0x0002: return in(3);
    case 0x0003: return in(4);
    // Selector 0 gives the wheel, as on Big Run, but there is no pedal case here: the other three
    // values read as all ones.
    case 0x0008: return (board.cischeat_input_select & 3) == 0 ? in(6) : 0xffff;
    case 0x1100: return in(5);
    case 0x1180: return sound_latch_read(2) & 0xff;
    default: return stored_word(offset);
    }
}

u16 f1gpstar_ctrl_r(u32 offset, u16) {
    switch (offset) {
    // Bit 9 of port 1 decides which other port is merged in: port 6 when it is set, port 7 when it
    // is clear. The game thus sees one of two groups of switches through the same word.
    case 0x0000: return u16(in(1) | (bit(in(1), 9) ? in(6) : in(7)));
    // The same gear as on the other boards, but at bit 5: high adds 32, low adds 0.
    case 0x0002: return u16(in(2) + gear_now() * 32);
    case 0x0003: return in(3);
    case 0x0004: return sound_latch_read(2) & 0xff;
    case 0x0006: return in(4);
    // Wheel and pedal share a word, with the wheel in the upper byte. With the wheel at its rest
    // of 0x80 this reads 0x80ff, and 0x8000 with button 1 held. The pedal's sense is the reverse
    // of Big Run's, where a press gives ones.
    case 0x0008: return u16(in(5) << 8 | (bit(in(0), 0) ? 0x00 : 0xff));
    default: return stored_word(offset);
    }
}

// --- Sound --------------------------------------------------------------------------------------

constexpr u32 sample_bank_size = 0x40000;

// One register serves both chips, bit 0 for the first and bit 4 for the second. Data 0x0010 leaves
// chip 0 at the start of its ROM and moves chip 1 to 0x40000, the second half of its 0x80000
// bytes.
void bigrun_sample_banks_w(u32, u16 data, u16 mem_mask) {
    if (!low_byte_written(mem_mask)) return;
    OKIM6295_set_rom_bank(0, bit(data, 0) * sample_bank_size);
    OKIM6295_set_rom_bank(1, bit(data, 4) * sample_bank_size);
}

// Each chip has a register of its own here, so bit 0 is used for both and the chip number comes
// from the template argument.
template <int Chip>
void cischeat_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (low_byte_written(mem_mask)) OKIM6295_set_rom_bank(Chip, bit(data, 0) * sample_bank_size);
}

inline constexpr auto& cischeat_sample_bank0_w = cischeat_sample_bank_w<0>;
inline constexpr auto& cischeat_sample_bank1_w = cischeat_sample_bank_w<1>;

// --- Interrupts ---------------------------------------------------------------------------------

void cischeat_main_interrupt() {
    // cpu_getiloops counts down, so the three calls of a frame see 2, 1 and 0 and raise levels 4,
    // 2 and 1 in that order. The mapping relies on the count of 3 given to vblank_irq in
    // construct_driving.
    const int line = cpu_getiloops() == 2 ? 4 : cpu_getiloops() == 1 ? 2 : 1;
    cpu_set_irq_line(main_cpu, line, LINE_HOLD);
}

// Thirty calls a frame: the first raises two levels, the fifteenth one.
void scudhamm_interrupt() {
    // Turns the countdown into a count from 0. The 29 is one less than the 30 calls requested in
    // scudhamm_machine, so the two numbers have to change together.
    const int call = 29 - cpu_getiloops();
    if (call == 0) {
        cpu_set_irq_line(main_cpu, 3, LINE_HOLD);
        cpu_set_irq_line(main_cpu, 2, LINE_HOLD);
    } else if (call == 14) {
        cpu_set_irq_line(main_cpu, 2, LINE_HOLD);
    }
}

// --- Scud Hammer --------------------------------------------------------------------------------

void scudhamm_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    // Offsets are words from 0x082000, a much smaller block than the driving boards' registers.
    // Layers 0 and 2 are the ones handled, matching the two layer RAMs in the map.
    const u16 word = store(offset, data, mem_mask).word;
    if (offset <= 0x002) {
        megasys1_layer_register_w(0, int(offset), word, offset * 2);
    } else if (offset >= 0x080 && offset <= 0x082) {
        megasys1_layer_register_w(2, int(offset - 0x080), word, offset * 2);
    } else if (offset == 0x104) {
        // The write itself kicks the watchdog; the value does not matter, so zeros are passed on.
        watchdog_kick16_w(0, 0, 0);
    } else {
        megasys1_log_register(offset * 2, word);
    }
}

void scudhamm_sample_banks_w(u32, u16 data, u16 mem_mask) {
    if (!low_byte_written(mem_mask)) return;
    // Two bits a chip, for four banks of 0x40000 in a ROM of 0x100000. Data 0x0031 puts chip 0 at
    // 0x40000 and chip 1 at 0xc0000, the last bank that fits.
    OKIM6295_set_rom_bank(0, bits(data, 0, 2) * sample_bank_size);
    OKIM6295_set_rom_bank(1, bits(data, 4, 2) * sample_bank_size);
}

void scudhamm_leds_w(u32, u16 data, u16 mem_mask) {
    // The LEDs sit in the upper byte, so the mask test is the opposite of low_byte_written: a
    // write to the low byte alone is ignored. Data 0x0500 lights LEDs 0 and 2 and puts out LED 1.
    if (mem_mask & 0xff00) return;
    for (unsigned led = 0; led < 3; ++led) board_led_set(int(led), bit(data, 8 + led));
}

u16 scudhamm_paddle_r(u32, u16) { return in(1); }
u16 zero_r(u32, u16) { return 0; }
// Reads back what the program last wrote to the same address, with byte writes merged in. No
// hardware state is mixed into it.
u16 scudhamm_status_r(u32, u16) { return board.scudhamm_status_latch; }
void scudhamm_status_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.scudhamm_status_latch, data, mem_mask);
}

// --- Maps ---------------------------------------------------------------------------------------

// Where each driving board puts its main CPU's blocks.
struct MainLayout {
    // main_map ends most blocks one byte below the next member's address, so the members must rise
    // in this order. The RAM has an end of its own because on Cisco Heat it stops at 0x088fff,
    // well short of the shared RAM at 0x090000.
    u32 control;  // each block runs to the next, but the RAM
    u32 ram;
    u32 ram_end;
    u32 shared1;
    u32 shared2;
    u32 layer0;
    u32 layer1;
    u32 layer2;
    u32 palette;
    u32 end;       // of the palette
    u32 data_end;  // of the data ROM from 0x100000
};

// Blocks here are 16 KB apart from the shared RAM to the palette, against 32 KB in the layout
// below. The data ROM window of 0x40000 bytes equals the size of the region the game asks for.
constexpr MainLayout bigrun_layout{0x080000, 0x084000, 0x087fff, 0x088000, 0x08c000, 0x090000,
                                   0x094000, 0x098000, 0x09c000, 0x0a0000, 0x13ffff};
constexpr MainLayout cischeat_layout{0x080000, 0x088000, 0x088fff, 0x090000, 0x098000, 0x0a0000,
                                     0x0a8000, 0x0b0000, 0x0b8000, 0x0c0000, 0x17ffff};

// One table for three boards, with the layout and the handlers that differ as parameters. A row's
// write entry may pair a handler with a pointer that publishes the block's memory; store and the
// video code reach the registers and layers through those pointers. Control reads go to a handler
// and not to RAM, because many of the words return inputs.
template <const MainLayout& L, ReadFunction<u16> Control_r, WriteFunction<u16> Control_w,
          WriteFunction<u16> Palette_w>
constexpr MapRow<u16> main_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {L.control, L.ram - 1, Control_r, {Control_w, &megasys1_videoctl_ram}},
    {L.ram, L.ram_end, HANDLER_RAM, HANDLER_RAM},
    {L.shared1, L.shared2 - 1, cischeat_shared1_r, {cischeat_shared1_w, &cischeat_shared_ram1}},
    {L.shared2, L.layer0 - 1, cischeat_shared2_r, {cischeat_shared2_w, &cischeat_shared_ram2}},
    {L.layer0, L.layer1 - 1, HANDLER_RAM, {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {L.layer1, L.layer2 - 1, HANDLER_RAM, {megasys1_layer_ram1_w, &megasys1_layer_ram[1]}},
    {L.layer2, L.palette - 1, HANDLER_RAM, {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {L.palette, L.end - 1, HANDLER_RAM, {Palette_w, &paletteram16}},
    {0x0f0000, 0x0fffff, HANDLER_RAM, {HANDLER_RAM, &megasys1_work_ram}},
    {0x100000, L.data_end, cischeat_data_rom0_r, HANDLER_ROM},
};

constexpr auto& bigrun_map =
    main_map<bigrun_layout, bigrun_ctrl_r, bigrun_ctrl_w, bigrun_colour_ram_w>;
constexpr auto& cischeat_map =
    main_map<cischeat_layout, cischeat_ctrl_r, cischeat_ctrl_w, cischeat_colour_ram_w>;
// Uses Cisco Heat's addresses unchanged and swaps in its own control and palette handlers.
constexpr auto& f1gpstar_map =
    main_map<cischeat_layout, f1gpstar_ctrl_r, f1gpstar_ctrl_w, f1gpstar_colour_ram_w>;

// clang-format off
// A road CPU: its program, the RAM it shares with the main CPU, its road and its work RAM.
template <MappedRam<u16>& Shared, int Road, u32 SharedAt, u32 SharedEnd, u32 RoadAt, u32 WorkAt>
constexpr MapRow<u16> road_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {SharedAt, SharedEnd, shared_wide_ram_r<Shared>, shared_wide_ram_w<Shared>},
    {RoadAt, RoadAt + 0x7ff, HANDLER_RAM, {HANDLER_RAM, &cischeat_road_ram[Road]}},
    {WorkAt, WorkAt + 0x3fff, HANDLER_RAM, HANDLER_RAM},
};

// Needs no rows beyond the common ones. Cisco Heat uses the same addresses and adds to them.
template <MappedRam<u16>& Shared, int Road>
constexpr auto& bigrun_road_map = road_rows<Shared, Road, 0x040000, 0x047fff, 0x080000, 0x0c0000>;

// The window at 0x200000 reads cischeat_data_rom[1 + Road], since index 0 belongs to the main CPU.
// Its 0x40000 bytes are exactly the half ROM that cischeat_setup moves out of the road CPU's
// program region. Writes to 0x100000 are accepted and dropped.
template <MappedRam<u16>& Shared, int Road>
constexpr auto cischeat_road_map = join_maps(
    road_rows<Shared, Road, 0x040000, 0x047fff, 0x080000, 0x0c0000>,
    std::array<MapRow<u16>, 2>{{
        {0x100000, 0x100001, {}, HANDLER_NOP},
        {0x200000, 0x23ffff, cischeat_data_rom_r<1 + Road>, HANDLER_ROM},
    }});

// The same four blocks at other addresses, with a shared window of just 2 KB. There is no data ROM
// window, so this game's set-up leaves the two road spans empty.
template <MappedRam<u16>& Shared, int Road>
constexpr auto f1gpstar_road_map = join_maps(
    road_rows<Shared, Road, 0x080000, 0x0807ff, 0x100000, 0x180000>,
    std::array<MapRow<u16>, 1>{{{0x200000, 0x200001, {}, HANDLER_NOP}}});

// The chips are 8 bits wide and sit on the low byte of the bus, hence the lsb handlers. An empty
// pair of braces means that the row has no handler for that direction.
constexpr MapRow<u16> sound_chip_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x080000, 0x080001, {},                      YM2151_select_0_lsb_w},
    {0x080002, 0x080003, YM2151_status_0_lsb_r,   YM2151_data_0_lsb_w},
    {0x0a0000, 0x0a0001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0x0c0000, 0x0c0001, OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w},
};

// Commands arrive from the main CPU by reading the first latch, and replies go back through the
// second. Address 0x040000 does two jobs: a read takes the command, a write switches both sample
// banks.
constexpr MapRow<u16> bigrun_sound_rows[] = {
    {0x040000, 0x040001, sound_latch_word_r, bigrun_sample_banks_w},
    {0x060000, 0x060001, {},                 sound_latch2_word_w},
    {0x0f0000, 0x0fffff, HANDLER_RAM,        HANDLER_RAM},
};

constexpr MapRow<u16> cischeat_sound_rows[] = {
    {0x040002, 0x040003, {},                 cischeat_sample_bank0_w},
    {0x040004, 0x040005, {},                 cischeat_sample_bank1_w},
    {0x060002, 0x060003, {},                 sound_latch2_word_w},
    {0x060004, 0x060005, sound_latch_word_r, {}},
    {0x0f0000, 0x0fffff, HANDLER_RAM,        HANDLER_RAM},
};

// Command and reply share one address here, while the sample banks have one each. The work RAM is
// 128 KB, twice that of the other two boards.
constexpr MapRow<u16> f1gpstar_sound_rows[] = {
    {0x040004, 0x040005, {},                 cischeat_sample_bank0_w},
    {0x040008, 0x040009, {},                 cischeat_sample_bank1_w},
    {0x060000, 0x060001, sound_latch_word_r, sound_latch2_word_w},
    {0x0e0000, 0x0fffff, HANDLER_RAM,        HANDLER_RAM},
};

constexpr auto bigrun_sound_map = join_maps(sound_chip_rows, bigrun_sound_rows);
constexpr auto cischeat_sound_map = join_maps(sound_chip_rows, cischeat_sound_rows);
constexpr auto f1gpstar_sound_map = join_maps(sound_chip_rows, f1gpstar_sound_rows);

// Unlike on the driving boards, the control block reads back as plain RAM and the inputs have
// addresses of their own from 0x100008 up. Address 0x100008 reads port 0 and, when written, sets
// the LEDs.
constexpr MapRow<u16> scudhamm_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x082000, 0x082fff, HANDLER_RAM,             {scudhamm_ctrl_w, &megasys1_videoctl_ram}},
    {0x0a0000, 0x0a3fff, HANDLER_RAM,             {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {0x0b0000, 0x0b3fff, HANDLER_RAM,             {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {0x0b8000, 0x0bffff, HANDLER_RAM,             {scudhamm_colour_ram_w, &paletteram16}},
    {0x0f0000, 0x0fffff, HANDLER_RAM,             {HANDLER_RAM, &megasys1_work_ram}},
    {0x100000, 0x100001, {},                      scudhamm_sample_banks_w},
    {0x100008, 0x100009, in_port_0_word_r,        scudhamm_leds_w},
    {0x100014, 0x100015, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0x100018, 0x100019, OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w},
    {0x10001c, 0x10001d, {},                      HANDLER_NOP},
    {0x100040, 0x100041, scudhamm_paddle_r,       HANDLER_NOP},
    {0x100044, 0x100045, zero_r,                  {}},
    {0x100050, 0x100051, scudhamm_status_r,       scudhamm_status_w},
    {0x10005c, 0x10005d, in_port_2_word_r,        {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr const GraphicsLayout& tile_layout = megasys1_tile_layout;
// At 4 bits a pixel a tile takes 128 bytes, 8 to a line, which is the order
// cischeat_sprite_rom_rearrange produces. The two have to agree, or the right half of each line
// would come from the wrong place.
constexpr GraphicsLayout sprite_layout = nibble_layout(16, 16, LeftNibble::high);
// One element is a single line of 64 pixels, 32 bytes, so each 0x100000-byte road region holds
// 32768 of them.
constexpr GraphicsLayout road_layout = nibble_layout(64, 1, LeftNibble::high);
// Scud Hammer's sprites are those of the Mega System 1.
constexpr const GraphicsLayout& quarters_layout = megasys1_sprite_layout;

// clang-format off
constexpr GraphicsDecodeEntry bigrun_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout,   0,    16},
    {REGION_TYPE_GFX2, 0, &tile_layout,   256,  16},
    {REGION_TYPE_GFX3, 0, &tile_layout,   3584, 16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 2560, 64},
    {REGION_TYPE_GFX5, 0, &road_layout,   1536, 64},
    {REGION_TYPE_GFX6, 0, &road_layout,   512,  64},
};

// The last two numbers are the first colour and the count of 16-colour sets. The blocks lie end to
// end: three layers of 512 fill 0 to 1535, the roads of 1024 start at 1536 and 2560, and the
// sprites run from 3584 to 5631.
constexpr GraphicsDecodeEntry cischeat_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout,   0,    32},
    {REGION_TYPE_GFX2, 0, &tile_layout,   512,  32},
    {REGION_TYPE_GFX3, 0, &tile_layout,   1024, 32},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 3584, 128},
    {REGION_TYPE_GFX5, 0, &road_layout,   1536, 64},
    {REGION_TYPE_GFX6, 0, &road_layout,   2560, 64},
};

constexpr GraphicsDecodeEntry f1gpstar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout,   0,    16},
    {REGION_TYPE_GFX2, 0, &tile_layout,   256,  16},
    {REGION_TYPE_GFX3, 0, &tile_layout,   512,  16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 2816, 128},
    {REGION_TYPE_GFX5, 0, &road_layout,   768,  64},
    {REGION_TYPE_GFX6, 0, &road_layout,   1792, 64},
};

// The first region is entered twice so that the second layer keeps index 2 and the sprites index
// 3, as on the driving boards. This board loads no second tile region, and dropping the repeat
// would shift the later indices.
constexpr GraphicsDecodeEntry scudhamm_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout,     0,   16},
    {REGION_TYPE_GFX1, 0, &tile_layout,     0,   16},
    {REGION_TYPE_GFX3, 0, &tile_layout,     256, 16},
    {REGION_TYPE_GFX4, 0, &quarters_layout, 512, 128},
};
// clang-format on

// --- Set-ups ------------------------------------------------------------------------------------

// The two 64-byte halves of each sprite tile are interleaved dword by dword.
void cischeat_sprite_rom_rearrange() {
    // Works in place on the region, so it must run before the sprites are decoded and just once
    // per load: a second pass would shuffle the lines again, not restore them.
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX4);
    std::array<u8, 128> block;
    // Whole 128-byte tiles are handled; a shorter remainder at the end of the region stays as it
    // is.
    for (size_t at = 0; at + block.size() <= rom.size(); at += block.size()) {
        // The tile is copied out first because the loop below writes over bytes it has yet to
        // read.
        std::copy_n(rom.begin() + at, block.size(), block.begin());
        for (size_t k = 0; k < 16; ++k) {
            std::copy_n(block.begin() + 4 * k, 4, rom.begin() + at + 8 * k);
            std::copy_n(block.begin() + 4 * (k + 16), 4, rom.begin() + at + 8 * k + 4);
        }
    }
}

// Opens the main CPU's window on the data ROM and puts the sprites in order. Cisco Heat's set-up
// starts with this, and F1 Grand Prix Star uses it unchanged.
void bigrun_setup() {
    cischeat_data_rom[0] = words_of(region_bytes(REGION_TYPE_USER1));
    cischeat_sprite_rom_rearrange();
}

inline constexpr auto& f1gpstar_setup = bigrun_setup;

// The upper halves of the road CPUs' ROMs hold road data, which they read through a window.
void cischeat_setup() {
    // Gives the main CPU a view of the whole region. Its window covers the first 0x80000 bytes, so
    // the road data placed above that, at 0x80000 and 0xc0000, stays out of its reach.
    bigrun_setup();
    const std::span<u8> data = region_bytes(REGION_TYPE_USER1);
    constexpr u32 half = 0x40000;
    for (int road = 0; road < 2; ++road) {
        const std::span<u8> program = region_bytes(REGION_TYPE_CPU2 + road);
        const u32 to = 0x80000 + u32(road) * half;
        // The regions this game asks for fit exactly: 0x80000 bytes of program, and 0x100000 of
        // data for road 1, whose copy ends at 0xc0000 + 0x40000. With anything smaller the road is
        // skipped and its window reads 0.
        if (program.size() < 2 * half || data.size() < to + half) continue;
        std::copy_n(program.begin() + half, half, data.begin() + to);
        // Clearing comes after the copy, since it wipes the source. The road CPU loses nothing by
        // it, because its program window ends at 0x03ffff, within the lower half.
        std::fill_n(program.begin() + half, half, 0);
        cischeat_data_rom[size_t(1 + road)] = words_of(data.subspan(to, half));
    }
}

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2151Interface cischeat_ym2151{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {stereo_levels(100, 100)}};

// The two chips are panned to opposite sides and each plays from its own region. The rate is a
// parameter because Scud Hammer runs them at 16000 and the driving boards at 12000.
template <int Rate>
constexpr OKIM6295Interface cischeat_okim6295{
    .num = 2,
    .frequency = {Rate, Rate},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .mixing_level = {mixer_level(100, MIXER_PAN_LEFT), mixer_level(100, MIXER_PAN_RIGHT)},
};

// Shared by all four machines. The visible lines start at 16, so a bottom of 239 shows 224 lines
// and Cisco Heat's 231 shows 216.
void set_video(MachineDescription& md, int bottom) {
    md.machine_start_fn = cischeat_machine_start;
    md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_DRAW_AT_VBLANK_END;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, bottom});
}

// What differs between the driving boards besides their maps.
struct DrivingBoard {
    int clock;
    int bottom;  // the last visible line
    std::span<const GraphicsDecodeEntry> graphics;
    int colors;
};

// The last number is the palette size and must reach the end of the highest block in the graphics
// table. Big Run's third layer ends it at 3584 + 16 x 16 = 3840, and the sprites end the other
// two: 3584 + 128 x 16 = 5632 and 2816 + 128 x 16 = 4864.
constexpr DrivingBoard bigrun_board{10'000'000, 239, bigrun_graphics, 3840};
constexpr DrivingBoard cischeat_board{10'000'000, 231, cischeat_graphics, 5632};
constexpr DrivingBoard f1gpstar_board{12'000'000, 239, f1gpstar_graphics, 4864};

template <const auto& MainMap, const auto& Road0Map, const auto& Road1Map, const auto& SoundMap,
          const DrivingBoard& Board, bool (*Start)(), void (*Update)(Bitmap*, const Rectangle*)>
void construct_driving(MachineDescription& md) {
    mdesc_add_cpu(md, "cpu1", CPU_M68000, Board.clock)
        ->memory(MainMap)
        .vblank_irq(cischeat_main_interrupt, 3);
    mdesc_add_cpu(md, "cpu2", CPU_M68000, Board.clock)
        ->memory(Road0Map)
        .vblank_irq(gen_irq4_hold, 1);
    mdesc_add_cpu(md, "cpu3", CPU_M68000, Board.clock)
        ->memory(Road1Map)
        .vblank_irq(gen_irq4_hold, 1);
    mdesc_add_cpu(md, "sound", CPU_M68000 | CPU_FLAG_AUDIO, 6'000'000)
        ->memory(SoundMap)
        .vblank_irq(gen_irq4_hold, 16);
    mdesc_set_timing(md, 30, 2500);
    // The CPUs exchange data through shared RAM and latches, so the frame is cut into slices to
    // keep them close together. At 10 MHz and 30 frames a second a slice is about 16,667 cycles of
    // a main or road CPU.
    md.slices_per_frame = 20;
    set_video(md, Board.bottom);
    md.gfx_decode_list = Board.graphics;
    mdesc_set_palette(md, Board.colors);
    mdesc_set_video(md, Start, Update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", cischeat_ym2151);
    mdesc_add_sound(md, "oki", cischeat_okim6295<12000>);
}

// The numbers cross: road 0 is given shared RAM 2 and road 1 shared RAM 1. Swapping them would
// hand each road CPU the other one's data.
constexpr auto bigrun_machine =
    construct_driving<bigrun_map, bigrun_road_map<cischeat_shared_ram2, 0>,
                      bigrun_road_map<cischeat_shared_ram1, 1>, bigrun_sound_map, bigrun_board,
                      bigrun_open_video, bigrun_draw_screen>;
constexpr auto cischeat_machine =
    construct_driving<cischeat_map, cischeat_road_map<cischeat_shared_ram2, 0>,
                      cischeat_road_map<cischeat_shared_ram1, 1>, cischeat_sound_map,
                      cischeat_board, cischeat_open_video, cischeat_draw_screen>;
constexpr auto f1gpstar_machine =
    construct_driving<f1gpstar_map, f1gpstar_road_map<cischeat_shared_ram2, 0>,
                      f1gpstar_road_map<cischeat_shared_ram1, 1>, f1gpstar_sound_map,
                      f1gpstar_board, f1gpstar_open_video, f1gpstar_draw_screen>;

// A single CPU, so the road and sound indices have no meaning here and the handlers in its map
// leave them alone. It opens its video through F1 Grand Prix Star's function but draws with its
// own.
void scudhamm_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "cpu1", CPU_M68000, 12'000'000)
        ->memory(scudhamm_map)
        .vblank_irq(scudhamm_interrupt, 30);
    mdesc_set_timing(md, 30, 7500);
    set_video(md, 239);
    md.gfx_decode_list = scudhamm_graphics;
    mdesc_set_palette(md, 2560);
    mdesc_set_video(md, f1gpstar_open_video, scudhamm_draw_screen);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "oki", cischeat_okim6295<16000>);
}

// --- Inputs -------------------------------------------------------------------------------------

// What each switch does is known only by name, not by bit.
constexpr auto switches = port(unknown_switches<0xffff>());

// Port 0 of the driving games. The control handlers pick out bits by position: bit 0 for the pedal
// and bits 2 and 3 for the shift, so moving an entry here means changing them as well.
constexpr auto pedals_and_shift =
    port(active_high(0x0001, IPT_BUTTON1), active_high(0x0002, IPT_BUTTON2),
         active_high(0x0004, IPT_BUTTON3), active_high(0x0008, IPT_BUTTON4),
         active_high(0x0010, IPT_BUTTON5));

// Centred at 0x80 with the full byte as its range. It has to stay within 8 bits, since
// f1gpstar_ctrl_r shifts it into the upper byte of a word.
constexpr auto wheel =
    port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 30}));

// clang-format off
constexpr auto cischeat_ports = join(
    pedals_and_shift,
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x0004, IPT_SERVICE1), service_mode(0x0008),
         active_low(0x0010, IPT_START1), active_low(0x0020, IPT_START2)),
    switches, switches, switches, switches,
    wheel);

// A port's place in this list is the number passed to in. The wheel is port 5 here, not 6, and the
// last two are the pair that bit 9 of port 1 chooses between.
constexpr auto f1gpstar_ports = join(
    pedals_and_shift, switches, switches, switches, switches, wheel, switches, switches);

// The map reads the three ports directly: the buttons at 0x100008, the paddle at 0x100040 and the
// switches at 0x10005c. Their order here has to match those handlers.
constexpr auto scudhamm_ports = join(
    port(active_high(0x0001, IPT_COIN1 | ipf_impulse(1)), active_high(0x0002, IPT_SERVICE1),
         service_mode(0x0004, Active::high), active_high(0x0008, IPT_START1),
         active_high(0x0010, IPT_BUTTON4), active_high(0x0020, IPT_BUTTON1),
         active_high(0x0040, IPT_BUTTON2), active_high(0x0080, IPT_BUTTON3),
         active_high(0x0100, IPT_TILT)),
    port(analog(0xff, IPT_PADDLE, {.rest = 0x00, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    switches);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' sizes are not known: each region is asked for as one image. The two road regions
// hold the same chips.
// clang-format off
template <u32 Sub, u32 Data>
constexpr auto driving_roms = join(
    unnamed_image(REGION_TYPE_CPU1, 0x80000),
    unnamed_image(REGION_TYPE_CPU2, Sub),
    unnamed_image(REGION_TYPE_CPU3, Sub),
    unnamed_image(REGION_TYPE_CPU4, 0x40000),
    rom_image(REGION_TYPE_USER1, unknown_file_name(REGION_TYPE_USER1), Data,
              REGIONFLAG_16BIT | REGIONFLAG_BIG_ENDIAN),
    unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x400000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX5, 0x100000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX6, 0x100000, REGIONFLAG_DISPOSE),
    rom_copy(REGION_TYPE_GFX5, 0, 0, 0x100000),
    unnamed_image(REGION_TYPE_SOUND1, 0x80000),
    unnamed_image(REGION_TYPE_SOUND2, 0x80000));
// clang-format on

constexpr auto scudhamm_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x400000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x100000), unnamed_image(REGION_TYPE_SOUND2, 0x100000));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO;

// The ROM sizes and the set-up of a game go together: Cisco Heat's road programs are 0x80000 bytes
// because its set-up takes the upper half as data, while the other two driving games ask for
// 0x40000. Scud Hammer has no set-up, so its sprite ROM is decoded as loaded.
constexpr GameRecord games[] = {
    {"bigrun", "", "1989", "Big Run (11th Rallye version)", "Jaleco", bigrun_machine,
     cischeat_ports, driving_roms<0x40000, 0x40000>, flags, bigrun_setup},
    {"cischeat", "", "1990", "Cisco Heat", "Jaleco", cischeat_machine, cischeat_ports,
     driving_roms<0x80000, 0x100000>, flags, cischeat_setup},
    // Its port 1 holds switches, and no bit of any port is known to be a coin or a start.
    {"f1gpstar", "", "1991", "F1 Grand Prix Star", "Jaleco", f1gpstar_machine, f1gpstar_ports,
     driving_roms<0x40000, 0x80000>, flags | GAMEFLAG_NOT_WORKING, f1gpstar_setup},
    {"scudhamm", "", "1994", "Scud Hammer", "Jaleco", scudhamm_machine, scudhamm_ports,
     scudhamm_roms, ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO},
};

}  // namespace

// A const object at namespace scope is private to its source file by default in C++; extern makes
// this table visible to the rest of the program, while the array it refers to stays internal.
extern const GameTable cischeat_games{games};

}  // namespace vesk
