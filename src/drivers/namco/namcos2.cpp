// Namco System 2: a master and a slave 68000 at 12.288 MHz, each with its own interrupt and
// control chip; a 6809 with a banked program that drives the YM2151 and the C140; an HD63705 that
// reads the controls, the switches and eight analog channels. All four talk through 2 KB of
// dual-port RAM. The master boots alone and lets the others run through its control chip. The
// board also carries a 16 KB EEPROM, a data ROM that both 68000s read, and a serial link whose
// RAM and control words are kept but lead nowhere.
#include "drivers/namco/namcos2.h"

#include "audio/fm/ym2151.h"
#include "audio/pcm/c140.h"
#include "cpu/m6805/m6805.h"

namespace vesk {
namespace {

// Describes the whole board to the emulator and ends in the table `namcos2_games`. A game's
// constructor runs `construct_board`, which attaches four memory maps, the interrupt callbacks,
// the start and reset functions, the video and the sound. The programs then reach the handlers
// here through those maps, and `board` carries state between them: a 68000 writes an interrupt
// level into its control chip, and the VBLANK and position callbacks read it back to pick the
// line. The maps for the two 68000s come from the same templates, with a `Master` flag that
// decides who owns a shared block. `machine_start_namcos2` has to run before the first interrupt,
// since it creates the position timer.
constexpr int master_cpu = 0;
constexpr int slave_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu_cpu = 3;

// The registers of the control chips that do more than hold a level.
enum ControlRegister : u32 {
    // Each acknowledge register lies eight above the level register it serves: 5 and 13 for the
    // position interrupt, 7 and 15 for VBLANK.
    position_level = 5,
    vblank_level = 7,
    position_acknowledge = 13,
    vblank_acknowledge = 15,
    status = 16,
    // Bit 0 of this register and the next is the reset control: 1 lets the CPUs run, 0 holds them.
    // They act in the master's chip only.
    sound_run = 17,
    slave_and_mcu_run = 18,
};

MappedRam<u8> dpram;  // the sound CPU's row; the others reach it through handlers
MappedRam<u16> serial_ram;
MappedRam<u16> serial_ctrl;

// Shared by the 68000s' control handlers, the interrupt callbacks and the MCU's converter
// handlers. A new field that changes while the game runs must also be added to the list in
// `machine_start_namcos2`, or saved states will lack it.
struct {
    u16 control[2][32] = {};  // the master's chip, then the slave's
    // The last byte the MCU wrote to the converter; its low six bits are read back with the busy
    // flag.
    u8 analog_control = 0;
    u8 analog_result = 0xaa;
    u8 analog_complete = 0;  // 2 from a start to the first status read, 1 until the result is read
    // Created in `machine_start_namcos2` and armed by the master's VBLANK; it is not part of the
    // saved state.
    Timer* position_timer = nullptr;
} board;

// Which game runs, for the Assault controls; set by the game's init function.
u32 gametype = 0;

// The masks keep any index inside the array; CPU 0 and CPU 1 pick the chip. It returns a
// reference, so the same call serves for reading and storing.
u16& control(int cpu, u32 n) { return board.control[cpu & 1][n & 31]; }

// --- The control chips --------------------------------------------------------------------------

void acknowledge(int cpu, u32 n) {
    // The line to clear is looked up from the level held now, not the one in force when the
    // interrupt was raised. A program that changes its level in between clears another line, and
    // an asserted position interrupt stays up on the old one.
    if (n == position_acknowledge) cpu_set_irq_line(cpu, control(cpu, position_level), LINE_CLEAR);
    if (n == vblank_acknowledge) cpu_set_irq_line(cpu, control(cpu, vblank_level), LINE_CLEAR);
}

// Register n lies at 0x1c0000 + n x 0x2000; each holds a level, 0 to 7.
template <int Cpu>
u16 irqctrl_r(u32 offset, u16) {
    // The offset counts 16-bit words, so 0x2000 bytes are 0x1000 words and the register number
    // starts at bit 12. For example 0x1da000 is word offset 0xd000, which gives register 13.
    const u32 n = bits(offset, 12, 5);
    // Reading an acknowledge register clears the interrupt just as writing it does, so a read here
    // has a side effect.
    acknowledge(Cpu, n);
    // The slave's register 16 has no such fixed value and returns what was stored.
    if (Cpu == master_cpu && n == status) return 0xffff;
    return control(Cpu, n);
}

// After releasing CPUs the writer gives up the rest of its timeslice, so that they get to start
// before it runs on and looks for their answer. Putting them into reset needs no such pause.
void run_control(bool run, std::initializer_list<int> cpus) {
    for (const int cpu : cpus) cpu_drive_reset_line(cpu, run ? LINE_CLEAR : LINE_ASSERT);
    if (run) cpu_yield_until_timeslice();
}

template <int Cpu>
void irqctrl_w(u32 offset, u16 data, u16) {
    const u32 n = bits(offset, 12, 5);
    // Only three bits are kept, enough for a level from 0 to 7. The run registers are stored the
    // same way, but their effect below is taken from bit 0 of the data itself.
    control(Cpu, n) = data & 7;
    acknowledge(Cpu, n);
    // Past this point a write changes which CPUs run, and only the master may do that; in the
    // slave's chip registers 17 and 18 just hold a value.
    if (Cpu != master_cpu) return;
    if (n == sound_run) run_control(bit(data, 0), {sound_cpu});
    // The slave and the MCU share one bit, so they are started and stopped together: writing 1 to
    // register 18 releases both, writing 0 resets both.
    if (n == slave_and_mcu_run) run_control(bit(data, 0), {slave_cpu, mcu_cpu});
}

// The timer's callback. Each 68000 gets the interrupt at the level in its own chip, and the line
// stays asserted until that CPU touches its register 13.
void position_irq(int) {
    cpu_set_irq_line(master_cpu, control(master_cpu, position_level), LINE_ASSERT);
    cpu_set_irq_line(slave_cpu, control(slave_cpu, position_level), LINE_ASSERT);
}

// The position interrupt follows the master's VBLANK at once, while the master asks for it.
void master_vblank_interrupt() {
    if (control(master_cpu, position_level) != 0) {
        // The delay is about 6.5 picoseconds against some 81 nanoseconds for one cycle at 12.288
        // MHz, so `position_irq` comes practically at once, but from the timer and not from inside
        // this callback.
        timer_arm(board.position_timer, 1.0 / 153'600'000'000.0);
    }
    cpu_set_irq_line(master_cpu, control(master_cpu, vblank_level), LINE_HOLD);
}

// The slave arms no timer of its own. Its position interrupt comes from the master's timer, so
// while the master's position level is 0 the slave gets none either, whatever its own level says.
void slave_vblank_interrupt() {
    cpu_set_irq_line(slave_cpu, control(slave_cpu, vblank_level), LINE_HOLD);
}

// --- Memory that the 68000s share ---------------------------------------------------------------

// Two ROMs side by side, the even one the high byte; the row is as large as the region.
std::span<const u8> data_rom;

// The word is put together byte by byte, high byte first, so the result doesn't depend on the
// host's byte order. Word offset 3, for example, joins bytes 6 and 7.
u16 data_rom_r(u32 offset, u16) {
    const u32 at = offset * 2;
    // Testing the second byte of the pair covers both, and adding to `at` rather than subtracting
    // from the size keeps the test right for an empty region, where every read gives 0xffff.
    if (at + 1 >= data_rom.size()) return 0xffff;
    return u16(data_rom[at] << 8 | data_rom[at + 1]);
}

// Each word holds one byte of the dual-port RAM, in its low half.
u16 dpram_68k_r(u32 offset, u16) { return dpram[offset]; }

// A write that touches only the high byte is dropped. Word offset 8, at 0x460010 for a 68000, is
// the byte that the sound CPU sees at 0x7008 and the MCU at 0x5008.
void dpram_68k_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) dpram[offset] = u8(data);
}

// Bit 2 of the first word reads as set whatever was written; the stored word itself is left as it
// was.
u16 serial_comms_ctrl_r(u32 offset, u16) {
    const u16 word = serial_ctrl[offset];
    return offset == 0 ? u16(word | 0x04) : word;
}

// --- The sound CPU ------------------------------------------------------------------------------

void sound_bankselect_w(u32, u8 data) {
    // The high four bits of the data choose a 16 KB bank, counted from 0x10000 in the region.
    // Writing 0x30 selects bank 3, at 0x10000 + 3 x 0x4000 = 0x1c000.
    bank_select(6, REGION_TYPE_CPU3, 0x10000 + bits(data, 4, 4) * 0x4000);
}

// --- The MCU's analog converter and controls ----------------------------------------------------

void analog_ctrl_w(u32, u8 data) {
    board.analog_control = data;
    // Without bit 6 only the control byte changes; a result that still waits to be read is kept,
    // along with its busy state.
    if (!bit(data, 6)) return;
    board.analog_complete = 2;
    // Bits 2 to 4 pick the channel, and channels 0 to 7 are input ports 2 to 9. Writing 0x64
    // starts a conversion with an interrupt on channel 1, which is port 3.
    board.analog_result = u8(input_port_read(2 + bits(data, 2, 3)));
    // The conversion takes no time here, so the result and the busy state must be in place before
    // the pulse: the MCU's interrupt routine may read them right away.
    if (bit(data, 5)) cpu_set_irq_line(mcu_cpu, HD63705_LINE_ADCONV, LINE_PULSE);
}

// Busy from a start until the result has been read once after the first look at the status.
u8 analog_ctrl_r(u32) {
    // After 0x64 was written, the first status read turns 2 into 1 and gives 0xa4, that is 0x80
    // with the low bits 0x24. Further reads give the same until the result is fetched, and then
    // 0x24.
    if (board.analog_complete == 2) board.analog_complete = 1;
    return u8((board.analog_complete != 0 ? 0x80 : 0) | (board.analog_control & 0x3f));
}

u8 analog_port_r(u32) {
    // Reading the result before any look at the status still returns the new value but leaves the
    // state at 2, so the converter goes on showing busy.
    if (board.analog_complete == 1) board.analog_complete = 0;
    return board.analog_result;
}

// Bit n says whether channel n stands in its upper half.
u8 analog_bits_r(u32) {
    // The ports are read live here, independent of the converter and its stored result. If port 7
    // reads 0x90, channel 5 sets 0x20.
    u8 result = 0;
    for (int channel = 0; channel < 8; ++channel) {
        if (input_port_read(2 + channel) >= 0x80) result |= u8(1 << channel);
    }
    return result;
}

// Assault's cabinet has two sticks a player; one joystick on port 15 may stand in for both, and
// each of its directions presses the stick bits that make that move.
struct StickPress {
    // All eight bits must match, so one entry stands for one exact combination: 0x01 up, 0x02
    // down, 0x04 left, 0x08 right and 0x10 the button, with 0x05 for up and left.
    u8 key;  // port 15 inverted
    // Port bits to clear, which presses them since the sticks are active low; 0 leaves the port
    // alone.
    u8 mask;
};

// Port 0 holds player 1's left stick: 0x20 up, 0x08 down, 0x02 left. Read it beside the next
// table: up alone pushes both sticks up, while right alone pushes the left stick up and the right
// stick down, which turns the machine.
constexpr StickPress port0_presses[] = {{0x05, 0x00}, {0x01, 0x20}, {0x09, 0x20}, {0x08, 0x20},
                                        {0x0a, 0x08}, {0x02, 0x08}, {0x06, 0x00}, {0x04, 0x08},
                                        {0x12, 0x02}, {0x14, 0x02}};
// Here 0x08 and 0x02 are the right stick's up and down, and 0x80 is the left stick's right. For up
// and left only this table presses anything, so the right stick goes up while the left one rests.
constexpr StickPress port10_presses[] = {{0x05, 0x08}, {0x01, 0x08}, {0x09, 0x00}, {0x08, 0x02},
                                         {0x0a, 0x00}, {0x02, 0x02}, {0x06, 0x02}, {0x04, 0x08},
                                         {0x1a, 0x80}, {0x18, 0x80}};
// The right stick's sideways moves, 0x08 left and 0x02 right, used only with the button held.
// Button and down (0x12) spreads the sticks: this table moves the right one right and the port 0
// table the left one left.
constexpr StickPress port12_presses[] = {{0x12, 0x02}, {0x14, 0x08}, {0x11, 0x08}, {0x18, 0x02}};

// These three must stay consecutive, because `remapped_port_r` tests them as a range.
constexpr u32 gametype_assault = 0x1000;
constexpr u32 gametype_assaultj = 0x1001;
constexpr u32 gametype_assaultp = 0x1002;

// One handler serves ports 0, 10 and 12, each with its own table. Games outside the Assault range
// get the port unchanged.
template <int Port, const auto& Presses>
u8 remapped_port_r(u32) {
    u8 value = u8(input_port_read(Port));
    if (gametype < gametype_assault || gametype > gametype_assaultp) return value;
    const u8 key = u8(~input_port_read(15));
    if (Port == 0) error_log_printf("xxx=%08x\n", key);
    // Bits are only ever cleared, so the real sticks keep working beside the joystick. With up
    // held, key 0x01, a resting port 0 of 0xff becomes 0xdf. A combination that isn't in the table
    // changes nothing.
    for (const StickPress& press : Presses) {
        if (press.key == key) return u8(value & ~press.mask);
    }
    return value;
}

// --- Machine ------------------------------------------------------------------------------------

void machine_start_namcos2() {
    start_state("namcos2", board, board.control, board.analog_control, board.analog_result,
                board.analog_complete);
    board.position_timer = board_timer("namcos2", "position", position_irq);
    // Until this is set the span is empty and `data_rom_r` answers 0xffff.
    data_rom = region_bytes(REGION_TYPE_USER1);
}

void machine_init_namcos2() {
    // The bank must point at ROM before the sound CPU is released, as its program area at 0x0000
    // is banked.
    sound_bankselect_w(0, 0);
    // The master is left out on purpose of the boot order: it runs first and frees the others
    // through registers 17 and 18.
    for (const int cpu : {sound_cpu, slave_cpu, mcu_cpu}) cpu_drive_reset_line(cpu, LINE_ASSERT);
    // Registers 0 to 19 of both chips go to zero, which also turns the position interrupt off
    // until the master sets a level again.
    for (auto& chip : board.control) std::fill(chip, chip + 20, u16{0});
}

// --- Maps ---------------------------------------------------------------------------------------

// The master owns the shared memory and reads it directly; the slave reads it through handlers.
template <bool Master, auto& Ram>
constexpr ReadHandler<u16> shared_read() {
    if constexpr (Master) {
        return HANDLER_RAM;
    } else {
        return shared_wide_ram_r<Ram>;
    }
}

// The master's row carries the pointer to the memory block and so publishes it; the slave's row
// names the handler alone. Both CPUs end in the same write function, so changed tiles and colours
// are noticed whichever of them writes.
template <bool Master, auto& Ram>
constexpr WriteHandler<u16> shared_write(WriteFunction<u16> handler) {
    return Master ? WriteHandler<u16>(handler, &Ram) : WriteHandler<u16>(handler);
}

// For blocks where a write needs no further action, such as sprite and serial RAM.
template <bool Master, auto& Ram>
constexpr WriteHandler<u16> shared_ram() {
    if constexpr (Master) {
        return {HANDLER_RAM, &Ram};
    } else {
        return shared_wide_ram_w<Ram>;
    }
}

// clang-format off
constexpr MapRow<u16> eeprom_rows[] = {
    {0x180000, 0x183fff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
};

// The two 68000s differ in their work RAM, 64 KB for the master and 256 KB for the slave, in the
// control chip they reach, and in who owns the shared blocks. Palette reads go through a handler
// even for the master, as some words read a fixed value.
template <bool Master>
constexpr MapRow<u16> lower_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, Master ? 0x10ffffu : 0x13ffffu, HANDLER_RAM, HANDLER_RAM},
    {0x1c0000, 0x1fffff, irqctrl_r<Master ? master_cpu : slave_cpu>,
                         irqctrl_w<Master ? master_cpu : slave_cpu>},
    {0x200000, 0x3fffff, data_rom_r, {}},
    {0x400000, 0x41ffff, shared_read<Master, namcos2_videoram>(),
                         shared_write<Master, namcos2_videoram>(namcos2_videoram_w)},
    {0x420000, 0x42003f, shared_read<Master, namcos2_gfx_ctrl>(),
                         shared_write<Master, namcos2_gfx_ctrl>(namcos2_gfx_ctrl_w)},
    {0x440000, 0x44ffff, namcos2_palette_r,
                         shared_write<Master, namcos2_palette>(namcos2_palette_w)},
    {0x460000, 0x460fff, dpram_68k_r, dpram_68k_w},
    {0x468000, 0x468fff, dpram_68k_r, dpram_68k_w},
    {0x480000, 0x483fff, shared_read<Master, serial_ram>(), shared_ram<Master, serial_ram>()},
    {0x4a0000, 0x4a000f, serial_comms_ctrl_r, shared_ram<Master, serial_ctrl>()},
};

// Sprite RAM and the sprite bank have no read handler here.
template <bool Master>
constexpr MapRow<u16> default_upper[] = {
    {0xc00000, 0xc03fff, {}, shared_ram<Master, namcos2_sprite_ram>()},
    {0xc40000, 0xc40001, {}, namcos2_sprite_bank_w},
    {0xc80000, 0xc9ffff, shared_read<Master, namcos2_roz_ram>(),
                         shared_ram<Master, namcos2_roz_ram>()},
    {0xcc0000, 0xcc000f, shared_read<Master, namcos2_roz_ctrl>(),
                         shared_ram<Master, namcos2_roz_ctrl>()},
};

// The road RAM is kept; nothing on these boards draws it.
MappedRam<u16> road_ram;

// These boards have no rows for the rotating layer, in keeping with `video_update_finallap`, which
// never draws it. Sprite RAM and the bank register move down to the 0x800000 range.
template <bool Master>
constexpr MapRow<u16> finallap_upper[] = {
    {0x800000, 0x80ffff, {}, shared_ram<Master, namcos2_sprite_ram>()},
    {0x840000, 0x840001, {}, namcos2_sprite_bank_w},
    {0x880000, 0x89ffff, shared_read<Master, road_ram>(), shared_ram<Master, road_ram>()},
};

// Lays plain RAM where the default map has the sprite bank register, and moves that register to
// 0xe00000.
constexpr MapRow<u16> metlhawk_changes[] = {
    {0xc40000, 0xc4ffff, HANDLER_RAM, HANDLER_RAM},
    {0xd00000, 0xd0001f, HANDLER_RAM, HANDLER_RAM},
    {0xe00000, 0xe00001, {},          namcos2_sprite_bank_w},
};
// clang-format on

template <bool Master, const auto& Upper>
constexpr auto cpu_map = [] {
    // Only the master's map takes in the EEPROM rows, so the slave can't reach the saved settings.
    if constexpr (Master) {
        return join_maps(lower_map<true>, eeprom_rows, Upper);
    } else {
        return join_maps(lower_map<false>, Upper);
    }
}();

template <bool Master>
constexpr auto default_map = cpu_map<Master, default_upper<Master>>;
template <bool Master>
constexpr auto finallap_map = cpu_map<Master, finallap_upper<Master>>;
template <bool Master>
constexpr auto metlhawk_map = amend_map(default_map<Master>, metlhawk_changes);

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_BANK6,               HANDLER_ROM},
    {0x4000, 0x4000, YM2151_status_0_r,           YM2151_select_0_w},
    {0x4001, 0x4001, YM2151_status_0_r,           YM2151_data_0_w},
    {0x5000, 0x6fff, C140_r,                      C140_w},
    {0x7000, 0x77ff, HANDLER_RAM,                 {HANDLER_RAM, &dpram}},
    {0x7800, 0x7fff, shared_ram_r<dpram>,         shared_ram_w<dpram>},
    {0x8000, 0x9fff, HANDLER_RAM,                 HANDLER_RAM},
    {0xa000, 0xbfff, {},                          HANDLER_NOP},
    {0xc000, 0xc001, {},                          sound_bankselect_w},
    {0xd001, 0xd001, {},                          HANDLER_NOP},
    {0xc002, 0xffff, {},                          HANDLER_ROM},
    {0xd000, 0xffff, HANDLER_ROM,                 {}},
};

// The converter's rows at 0x0010 and 0x0011 stand before the RAM row that runs from 0x0008 to
// 0x01bf. Keep them first, so that the narrow rows win the overlap.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x0000, HANDLER_NOP,                              {}},
    {0x0001, 0x0001, remapped_port_r<0, port0_presses>,        {}},
    {0x0002, 0x0002, in_port_1_r,                              {}},
    {0x0003, 0x0003, analog_bits_r,                            HANDLER_NOP},
    {0x0007, 0x0007, remapped_port_r<10, port10_presses>,      {}},
    {0x0010, 0x0010, analog_ctrl_r,                            analog_ctrl_w},
    {0x0011, 0x0011, analog_port_r,                            HANDLER_NOP},
    {0x0008, 0x01bf, HANDLER_RAM,                              HANDLER_RAM},
    {0x01c0, 0x1fff, HANDLER_ROM,                              HANDLER_ROM},
    {0x2000, 0x2000, in_port_11_r,                             {}},
    {0x3000, 0x3000, remapped_port_r<12, port12_presses>,      {}},
    {0x3001, 0x3001, in_port_13_r,                             {}},
    {0x3002, 0x3002, in_port_14_r,                             {}},
    {0x3003, 0x3003, in_port_15_r,                             {}},
    {0x5000, 0x57ff, shared_ram_r<dpram>,                      shared_ram_w<dpram>},
    {0x6000, 0x6fff, HANDLER_NOP,                              {}},
    {0x8000, 0xffff, HANDLER_ROM,                              HANDLER_ROM},
};
// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

// Eight planes, two by two in the four quarters of the region and four bits apart.
constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = 2048,
    .planes = 8,
    .plane_offset = {0xc00000, 0xc00004, 0x800000, 0x800004, 0x400000, 0x400004, 0, 4},
    .x_offset = steps(0, 4).repeated(8, 8),
    .y_offset = steps(0, 32, 64),
    .element_increment = 2048,
};

// The order counts: the video code picks set 0 or 1 by a sprite's bit 13 and uses set 2 for the
// tile layers. The colour bases must match its pen banks too: 0x1000 is bank 16, with 12 banks for
// six layers of two, and 0x1c00 is bank 28. A sprite set takes 2 MB, so the second begins at
// 0x200000.
constexpr GraphicsDecodeEntry namcos2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0x0000, 16},
    {REGION_TYPE_GFX1, 0x200000, &sprite_layout, 0x0000, 16},
    {REGION_TYPE_GFX2, 0, &namco_byte_tile_layout, 0x1000, 12},
    {REGION_TYPE_GFX3, 0, &namco_byte_tile_layout, 0x1c00, 2},
};

constexpr C140Interface namcos2_c140{
    .frequency = 21'390, .region = REGION_TYPE_SOUND1, .mixing_level = 50};

constexpr YM2151Interface namcos2_ym2151{
    .num = 1, .baseclock = 3'579'580, .mixing_level = {stereo_levels(50, 50)}};

constexpr int main_clock = 12'288'000;

template <const auto& MasterMap, const auto& SlaveMap>
void construct_board(MachineDescription& md) {
    // The CPUs must be added in this order, which gives them the numbers 0 to 3 that `master_cpu`
    // to `mcu_cpu` stand for.
    mdesc_add_cpu(md, "master", CPU_M68000, main_clock)
        ->memory(MasterMap)
        .vblank_irq(master_vblank_interrupt);
    mdesc_add_cpu(md, "slave", CPU_M68000, main_clock)
        ->memory(SlaveMap)
        .vblank_irq(slave_vblank_interrupt);
    mdesc_add_cpu(md, "sound", CPU_M6809, 3'072'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 2)
        .timed_irq(gen_irq1_hold, 120);
    mdesc_add_cpu(md, "mcu", CPU_HD63705, 2'048'000)->memory(mcu_map).vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 2500);
    // At 60 frames this is 6000 slices a second, or 2048 cycles of a 68000 in each. Fewer slices
    // would let the CPUs drift further apart while they wait for each other through the dual-port
    // RAM.
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_namcos2;
    md.machine_reset_fn = machine_init_namcos2;
    md.nvram_fn = generic_nvram16_handler_ff;

    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    // 288 x 224 is 36 x 28 tiles, exactly the size of the two fixed layers.
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = namcos2_graphics;
    // 0x1e00 pens are 30 banks of 256: 16 for the sprites, 12 for the tile layers and 2 for the
    // rotating layer.
    mdesc_set_palette(md, 0x1e00);
    mdesc_set_video(md, video_start_namcos2, video_update_namcos2);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "c140", namcos2_c140);
    mdesc_add_sound(md, "ym", namcos2_ym2151);
}

constexpr auto construct_default = construct_board<default_map<true>, default_map<false>>;
constexpr auto construct_metlhawk = construct_board<metlhawk_map<true>, metlhawk_map<false>>;

void construct_finallap(MachineDescription& md) {
    construct_board<finallap_map<true>, finallap_map<false>>(md);
    // This has to follow `construct_board`, which would otherwise set the update function back to
    // the default one; the start function stays shared.
    md.video_update_fn = video_update_finallap;
}

template <u32 Type>
void init_game() {
    // Only `remapped_port_r` looks at the type, so for the other games it matters just that the
    // number lies outside 0x1000 to 0x1002.
    gametype = Type;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto spare = active_low(0xff, IPT_UNUSED);

constexpr auto coins_port =
    port(active_low(0x0f, IPT_UNUSED), active_low(0x10, IPT_COIN2), active_low(0x20, IPT_COIN1),
         with_key(active_low(0x40, IPT_SERVICE1, "Service Button"), KEY_F1),
         active_low(0x80, IPT_COIN3));

constexpr auto h_or_l(u16 mask, const char* name) {
    return dip(mask, name, {{mask, "H", is_default}, {0x00, "L"}});
}

// Port 11, which the MCU reads at 0x2000, the address that the switch names give.
constexpr auto switches_port = port(
    dip(0x01, "Video Display", {{0x01, "Normal", is_default}, {0x00, "Frozen"}}),
    h_or_l(0x02, "$2000-1"), h_or_l(0x04, "$2000-2"), h_or_l(0x08, "$2000-3"),
    h_or_l(0x10, "$2000-4"), h_or_l(0x20, "$2000-5"), h_or_l(0x40, "$2000-6"), service_mode(0x80));

constexpr auto starts = join(active_low(0x40, IPT_START2), active_low(0x80, IPT_START1));

// Ports 0-15; `Sticks` is port 0, `Buttons` port 10, `Analog` ports 7-9 and `Extra` ports 12-15.
template <const auto& Sticks, const auto& Analog, const auto& Buttons, const auto& Extra>
constexpr auto board_ports = join(Sticks, coins_port, port(spare), port(spare), port(spare),
                                  port(spare), port(spare), Analog, Buttons, switches_port, Extra);

constexpr auto default_sticks =
    port(joystick_8way(1, {.up = 0x20, .down = 0x08, .left = 0x02}),
         joystick_8way(2, {.up = 0x10, .down = 0x04, .left = 0x01}), starts);
// Port 0 is full with three directions for each player and two start buttons, so the right
// direction of both sticks sits here.
constexpr auto default_buttons =
    port(buttons(1, {0x20, 0x08, 0x02}), buttons(2, {0x10, 0x04, 0x01}),
         joystick_8way(1, {.right = 0x80}), joystick_8way(2, {.right = 0x40}));
// Unused active-low ports rest at 0xff, so their channels read as full scale and set their bits in
// `analog_bits_r`.
constexpr auto no_analog = join(port(spare), port(spare), port(spare));
constexpr auto no_extra = join(port(spare), port(spare), port(spare), port(spare));

constexpr auto default_ports = board_ports<default_sticks, no_analog, default_buttons, no_extra>;

constexpr auto assault_sticks =
    port(left_joystick(1, {.up = 0x20, .down = 0x08, .left = 0x02}),
         left_joystick(2, {.up = 0x10, .down = 0x04, .left = 0x01}), starts);
// The `StickPress` masks are written against these bits and those of ports 0 and 12; moving a
// direction means changing the tables as well.
constexpr auto assault_buttons = port(
    right_joystick(1, {.up = 0x08, .down = 0x02}), right_joystick(2, {.up = 0x04, .down = 0x01}),
    active_low(0x20, IPT_BUTTON1), active_low(0x10, IPT_BUTTON1 | ipf_player(2)),
    left_joystick(1, {.right = 0x80}), left_joystick(2, {.right = 0x40}));
// Port 15 drives both sticks at once, through the MCU's remap.
constexpr auto assault_extra =
    join(port(right_joystick(1, {.left = 0x08, .right = 0x02}),
              right_joystick(2, {.left = 0x04, .right = 0x01}), active_low(0xf0, IPT_UNUSED)),
         port(spare), port(spare),
         port(stick_rows(IPT_STICK_UP | ipf_player(1) | IPF_CHEAT_ONLY,
                         {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::low),
              active_low(0x10, IPT_BUTTON2 | IPF_CHEAT_ONLY), active_low(0xe0, IPT_UNUSED)));

constexpr auto assault_ports =
    board_ports<assault_sticks, no_analog, assault_buttons, assault_extra>;

// These become ports 7 to 9, which are converter channels 5 to 7: the wheel first, then the two
// pedals.
constexpr auto driving_analog = join(
    port(analog(0xff, IPT_DIAL | IPF_SELF_CENTER,
                {.rest = 0x7f, .min = 0x00, .max = 0xff, .sensitivity = 70, .key_delta = 50})),
    port(analog(0xff, IPT_PEDAL | ipf_player(2),
                {.rest = 0xff, .min = 0x00, .max = 0x7f, .sensitivity = 100, .key_delta = 30})),
    port(analog(0xff, IPT_PEDAL,
                {.rest = 0xff, .min = 0x00, .max = 0x7f, .sensitivity = 100, .key_delta = 15})));

constexpr auto finallap_ports =
    board_ports<default_sticks, driving_analog, default_buttons, no_extra>;

constexpr auto dirtfox_sticks = port(
    joystick_8way(1, {.up = 0x20}), joystick_8way(1, {.down = 0x80}), active_low(0x5f, IPT_UNUSED));
constexpr auto spare_port = port(spare);
constexpr auto dirtfox_ports = board_ports<dirtfox_sticks, driving_analog, spare_port, no_extra>;

// The travel is 63 steps either way from the rest value. The stick's bit in `analog_bits_r` turns
// on at 0x80, one step above rest.
constexpr AnalogRange metlhawk_stick{
    .rest = 0x7f, .min = 0x40, .max = 0xbe, .sensitivity = 100, .key_delta = 10};
constexpr auto metlhawk_sticks = port(starts, active_low(0x3f, IPT_UNUSED));
constexpr auto metlhawk_analog =
    join(port(analog(0xff, IPT_AD_STICK_Y | IPF_SELF_CENTER, metlhawk_stick)),
         port(analog(0xff, IPT_AD_STICK_X | IPF_SELF_CENTER, metlhawk_stick)),
         port(analog(0xff, IPT_AD_STICK_Y | ipf_player(2) | IPF_REVERSE | IPF_SELF_CENTER,
                     metlhawk_stick)));
constexpr auto metlhawk_buttons = port(active_low(0x20, IPT_BUTTON1), active_low(0x80, IPT_BUTTON2),
                                       active_low(0x5f, IPT_UNUSED));
constexpr auto metlhawk_ports =
    board_ports<metlhawk_sticks, metlhawk_analog, metlhawk_buttons, no_extra>;

// --- ROMs ---------------------------------------------------------------------------------------

// Each 128 KB graphics ROM fills a 512 KB slot, read four times over.
template <int Region>
constexpr auto graphics_slots() {
    // Eight slots of one load and three copies fill the 32 rows exactly; more slots or copies need
    // a larger list.
    RomRows<32> rows;
    for (u32 slot = 0; slot < 8; ++slot) {
        rows.append(rom_load("", slot * 0x80000, 0x20000));
        for (u32 copy = 1; copy < 4; ++copy) {
            // A reload repeats the ROM loaded just before it, so the copies must follow their own
            // load. Slot 1 loads at 0x80000 and repeats at 0xa0000, 0xc0000 and 0xe0000.
            rows.append(rom_reload(slot * 0x80000 + copy * 0x20000, 0x20000));
        }
    }
    // The rotating layer's region gets no dispose flag, because the video code reads its bytes
    // while the game runs.
    return join(rom_region(Region, 0x400000, Region == REGION_TYPE_GFX3 ? 0 : REGIONFLAG_DISPOSE),
                rows);
}

// The first 16 KB of the sound program also lies at 0xc000, under the banks.
constexpr auto board_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_CPU2, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_CPU3, 0x30000), rom_load("", 0xc000, 0x4000),
         rom_continue(0x10000, 0x1c000), rom_reload(0x10000, 0x20000),
         rom_region(REGION_TYPE_CPU4, 0x10000), rom_load("", 0x0000, 0x2000),
         rom_load("", 0x8000, 0x8000), graphics_slots<REGION_TYPE_GFX1>(),
         graphics_slots<REGION_TYPE_GFX2>(), rom_image(REGION_TYPE_GFX3, "", 0x400000),
         rom_image(REGION_TYPE_GFX4, "", 0x80000), rom_region(REGION_TYPE_USER1, 0x200000),
         rom_interleaved(0, 0x100000, {"", ""}), rom_image(REGION_TYPE_SOUND1, "", 0x100000)));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* namco = "Namco";

// All games share `board_roms`, which gives sizes and places but no file names. `flags` replaces
// the default orientation and isn't added to it, so a game that needs a rotation and a warning
// must combine them itself, as Metal Hawk does.
constexpr GameRecord game(const char* name, const char* year, const char* description,
                          MachineConstructor construct, std::span<const InputPortDef> ports,
                          void (*init)(), u32 flags = ORIENT_ROT0) {
    return {name, "", year, description, namco, construct, ports, board_roms, flags, init};
}

// The Final Lap boards draw their road with hardware that is not emulated.
constexpr u32 road_missing = GAMEFLAG_NOT_WORKING;

// Games that others are cloned from get a named record, since `clone_of` takes it as its base; the
// rest are written straight into the table.
constexpr GameRecord finallap = game("finallap", "1987", "Final Lap (Rev E)", construct_finallap,
                                     finallap_ports, init_game<0x100b>, road_missing);
constexpr GameRecord assault = game("assault", "1988", "Assault", construct_default, assault_ports,
                                    init_game<gametype_assault>, ORIENT_ROT90);
constexpr GameRecord marvland = game("marvland", "1989", "Marvel Land (US)", construct_default,
                                     default_ports, init_game<0x1012>);
constexpr GameRecord kyukaidk = game("kyukaidk", "1990", "Kyuukai Douchuuki (Japan new version)",
                                     construct_default, default_ports, init_game<0x1021>);
constexpr GameRecord dsaber = game("dsaber", "1990", "Dragon Saber", construct_default,
                                   default_ports, init_game<0x1009>, ORIENT_ROT90);
constexpr GameRecord finalap2 = game("finalap2", "1990", "Final Lap 2", construct_finallap,
                                     finallap_ports, init_game<0x100c>, road_missing);
constexpr GameRecord rthun2 = game("rthun2", "1990", "Rolling Thunder 2", construct_default,
                                   default_ports, init_game<0x1017>);
constexpr GameRecord cosmogng =
    game("cosmogng", "1991", "Cosmo Gang the Video (US)", construct_default, default_ports,
         init_game<0x1005>, ORIENT_ROT90);
constexpr GameRecord sws92 = game("sws92", "1992", "Super World Stadium '92 (Japan)",
                                  construct_default, default_ports, init_game<0x101b>);

// A clone lists only what differs from its parent, such as a year or an `init_fn` with another
// game type. Assault's clones keep the joystick remap because their types lie in the same range.
constexpr GameRecord games[] = {
    finallap,
    clone_of(finallap, "finalapd", "Final Lap (Rev D)"),
    clone_of(finallap, "finalapc", "Final Lap (Rev C)"),
    clone_of(finallap, "finlapjc", "Final Lap (Japan - Rev C)"),
    clone_of(finallap, "finlapjb", "Final Lap (Japan - Rev B)"),
    assault,
    clone_of(assault, "assaultj", "Assault (Japan)", {.init_fn = init_game<gametype_assaultj>}),
    clone_of(assault, "assaultp", "Assault Plus (Japan)",
             {.init_fn = init_game<gametype_assaultp>}),
    game("metlhawk", "1988", "Metal Hawk (Japan)", construct_metlhawk, metlhawk_ports,
         init_game<0x1013>, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING),
    game("ordyne", "1988", "Ordyne (Japan)", construct_default, default_ports, init_game<0x1015>,
         ORIENT_ROT180),
    game("mirninja", "1988", "Mirai Ninja (Japan)", construct_default, default_ports,
         init_game<0x1014>),
    game("phelios", "1988", "Phelios (Japan)", construct_default, default_ports, init_game<0x1016>,
         ORIENT_ROT90),
    game("dirtfoxj", "1989", "Dirt Fox (Japan)", construct_default, dirtfox_ports,
         init_game<0x1008>, ORIENT_ROT90),
    game("fourtrax", "1989", "Four Trax", construct_finallap, finallap_ports, init_game<0x100f>,
         road_missing),
    game("valkyrie", "1989", "Valkyrie No Densetsu (Japan)", construct_default, default_ports,
         init_game<0x1020>, ORIENT_ROT90),
    game("finehour", "1989", "Finest Hour (Japan)", construct_default, default_ports,
         init_game<0x100e>),
    game("burnforc", "1989", "Burning Force (Japan)", construct_default, default_ports,
         init_game<0x1004>),
    marvland,
    clone_of(marvland, "marvlanj", "Marvel Land (Japan)"),
    kyukaidk,
    clone_of(kyukaidk, "kyukaido", "Kyuukai Douchuuki (Japan old version)"),
    dsaber,
    clone_of(dsaber, "dsaberj", "Dragon Saber (Japan)", {.init_fn = init_game<0x100a>}),
    finalap2,
    clone_of(finalap2, "finalp2j", "Final Lap 2 (Japan)"),
    rthun2,
    clone_of(rthun2, "rthun2j", "Rolling Thunder 2 (Japan)"),
    game("sgunner2", "1991", "Steel Gunner 2 (Japan)", construct_finallap, default_ports,
         init_game<0x1019>, GAMEFLAG_NOT_WORKING),
    cosmogng,
    clone_of(cosmogng, "cosmognj", "Cosmo Gang the Video (Japan)"),
    game("finalap3", "1992", "Final Lap 3 (Japan)", construct_finallap, finallap_ports,
         init_game<0x100d>, road_missing),
    game("suzuka8h", "1992", "Suzuka 8 Hours (Japan)", construct_finallap, finallap_ports,
         init_game<0x101e>, road_missing),
    sws92,
    clone_of(sws92, "sws92g", "Super World Stadium '92 Gekitouban (Japan)",
             {.init_fn = init_game<0x101c>}),
    game("suzuk8h2", "1993", "Suzuka 8 Hours 2 (Japan)", construct_finallap, finallap_ports,
         init_game<0x101f>, road_missing),
    clone_of(sws92, "sws93", "Super World Stadium '93 (Japan)",
             {.year = "1993", .init_fn = init_game<0x101d>}),
};

}  // namespace

// The one name that leaves this file. Without `extern` a constant at namespace scope would have
// internal linkage, and other files couldn't refer to it.
extern const GameTable namcos2_games{games};

}  // namespace vesk
