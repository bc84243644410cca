// Jaleco's 68000 board of Tetris Plus 2 and the Rock'n Tread music games: one 68000, a YMZ280B and
// a battery-backed RAM. The Rock'n boards bank up to 112 MB of samples into the chip's reach and
// add a timer interrupt whose period the program sets; Rock'n MegaSession has a second 68000 with
// a screen of its own, and a latch each way between the two.
#include <cstdlib>

#include "audio/pcm/ymz280b.h"
#include "cpu/m68000/m68000.h"
#include "drivers/driver.h"
#include "drivers/jaleco/tetrisp2_video.h"

namespace vesk {
namespace {

// These numbers follow the order in which a machine adds its CPUs, and they also index the timers
// array.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;

// The Rock'n boards' timer counts ticks of 5 microseconds.
constexpr double tick = 5e-6;
constexpr double vblank_timer_period = 0.032;
constexpr int timer_register = 12;

// start_state lists every field here; a new one must be listed there too, or loading a state would
// leave it as it was.
struct {
    u16 rockn_game_id = 0;      // what the bank register reads back: 1 to 4
    u16 rockn_sample_bank = 0;  // the bank register as last written
    i32 copied_bank = -1;       // the bank whose samples lie in the window, -1 for none yet
    // Each CPU's timer register, as its timer was last set.
    u16 rockn_timer_last = 0;
    u16 rocknms_sub_timer_last = 0;
    u16 rocknms_main_to_sub = 0;
    u16 rocknms_sub_to_main = 0;
} board;

struct CpuTimers {
    Timer* vblank = nullptr;
    Timer* period = nullptr;
};
// tetrisp2_machine_start makes these and the reset arms them. There is an entry for each CPU
// number, though the second is armed only where there is a second CPU.
std::array<CpuTimers, 2> timers;
bool timed_board = false;  // whether the game's set-up started the Rock'n timers

// --- System registers and the timer interrupt ---------------------------------------------------

std::array<u16, 16>& sysregs_of(int cpu) {
    return cpu == main_cpu ? tetrisp2_registers.tetrisp2_sysregs
                           : tetrisp2_registers.rocknms_sub_sysregs;
}

u16& timer_last_of(int cpu) {
    return cpu == main_cpu ? board.rockn_timer_last : board.rocknms_sub_timer_last;
}

// The interrupt comes when the count of ticks is a multiple of (4094 - register) x 100 + 200:
// above 4096 that is a multiple of its magnitude, and at 4096, where it is 0, never.
int timer_ticks(u16 reg) { return std::abs((4094 - int(reg)) * 100 + 200); }

// Rather than counting each tick, the timer is set to the tick at which the count comes round; a
// new period starts the count afresh.
void restart_timer(int cpu) {
    // Register 4094 gives 200 ticks, 1 ms; 0 gives 409600, about 2.05 s; 5000 gives -90400, taken
    // as 90400, about 0.45 s; 4096 gives 0 and stops the interrupt.
    const u16 reg = sysregs_of(cpu)[timer_register];
    // Noted before the early return, so that sysreg_w sees a repeated 4096 too as no change.
    timer_last_of(cpu) = reg;
    const int ticks = timer_ticks(reg);
    if (ticks == 0) {
        timer_arm(timers[size_t(cpu)].period, TIMER_NEVER);
        return;
    }
    const double interval = ticks * tick;
    // The first delay and the period are the same. The CPU's number goes along as the callback's
    // argument, which lets one function serve both CPUs.
    timer_arm(timers[size_t(cpu)].period, interval, cpu, interval);
}

// The program's timer takes level 4 and the fixed one level 1, while gen_irq2_hold has level 2 at
// vblank, so the three do not share a line.
void rockn_timer_tick(int cpu) { cpu_set_irq_line(cpu, 4, LINE_HOLD); }
void vblank_timer_interrupt(int cpu) { cpu_set_irq_line(cpu, 1, LINE_HOLD); }

template <int Cpu>
void sysreg_w(u32 offset, u16 data, u16 mem_mask) {
    // A set bit in mem_mask marks a bit the CPU does not write. A write to the high byte alone is
    // dropped; any other stores the whole word.
    if (mem_mask & 0x00ff) return;
    wrapped(sysregs_of(Cpu), offset) = data;
    // Writing the value the timer already runs on must not restart it, or a program that rewrites
    // its period often would keep putting the interrupt off. The register is stored first because
    // restart_timer reads it from there. On Tetris Plus 2, which has no timers running, storing is
    // all that happens.
    if (timed_board && offset == timer_register && data != timer_last_of(Cpu)) {
        restart_timer(Cpu);
    }
}

inline constexpr auto& tetrisp2_sysreg_w = sysreg_w<main_cpu>;
inline constexpr auto& rocknms_sub_sysreg_w = sysreg_w<sub_cpu>;

// --- Sound, coins and the battery RAM -----------------------------------------------------------

// The register's number at the port's first word, its data at the second.
void tetrisp2_sound_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0x00ff) return;
    if (offset == 0) {
        YMZ280B_select_register(0, u8(data));
    } else {
        YMZ280B_write_register(0, u8(data));
    }
}

void tetrisp2_coin_w(u32, u16 data, u16) { coin_counter_update(0, bit(data, 0)); }

MappedRam<u16> tetrisp2_nvram;

u16 tetrisp2_nvram_r(u32 offset, u16) { return tetrisp2_nvram[offset]; }
// Tetris Plus 2 reads through this but writes through the same function as the Rock'n boards:
// 0x1234 stored is read as 0x3412. The battery file holds the words as stored, not as read.
u16 tetrisp2_nvram_swapped_r(u32 offset, u16) {
    const u16 word = tetrisp2_nvram[offset];
    return u16(word << 8 | word >> 8);
}
void tetrisp2_nvram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(tetrisp2_nvram[offset], data, mem_mask);
}

void tetrisp2_nvram_handler(OsdFile* file, bool write) {
    // The base comes from the map row that names this RAM; without one there is nothing to
    // transfer.
    if (!tetrisp2_nvram.base) return;
    nvram_transfer(file, write, {reinterpret_cast<u8*>(tetrisp2_nvram.base), tetrisp2_nvram.size},
                   0x00);
}

// --- The Rock'n boards' sample banks ------------------------------------------------------------

constexpr u32 sample_window = 0x400000;  // 12 MB, from which the chip reads the banked samples
constexpr u32 sample_block = 0x400000;
// The bank blocks begin just past the window, after 4 MB of fixed samples and 12 MB of window.
// Block 5 therefore starts at 0x1000000 + 5 x 0x400000 = 0x2400000.
constexpr u32 sample_banks = 0x1000000;

u16 rockn_bank_r(u32, u16) {
    // Bits 8 to 11 read as the game's number in place of what was written: game 2 with 0x0014
    // written reads 0x0214.
    return u16((board.rockn_sample_bank & 0xf0ff) | board.rockn_game_id << 8);
}

// Three 4 MB blocks, in the window's order.
using BankBlocks = std::array<u32, 3>;

// Banks are copied into the window, not mapped, so a call moves up to 12 MB; select_bank keeps a
// repeated bank from paying for it.
void fill_window(const BankBlocks& blocks) {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    for (u32 n = 0; n < 3; ++n) {
        const u32 from = sample_banks + blocks[n] * sample_block,
                  to = sample_window + n * sample_block;
        // A block that would pass the region's end is left out, and the window keeps what it had
        // there. In the full 112 MB region block 23 ends exactly at the end and is still copied.
        if (samples.size() < from + sample_block || samples.size() < to + sample_block) continue;
        std::copy_n(samples.begin() + from, sample_block, samples.begin() + to);
    }
}

// Rock'n Tread 1 and MegaSession: eight banks of three blocks in turn.
BankBlocks rockn1_blocks(u32 bank) { return {3 * bank, 3 * bank + 1, 3 * bank + 2}; }

// The later games: nine rows of blocks.
constexpr BankBlocks rockn2_bank_rows[] = {{0, 1, 2},    {3, 4, 5},    {6, 7, 8},
                                           {9, 10, 11},  {12, 13, 14}, {15, 16, 17},
                                           {18, 19, 20}, {0, 0, 0},    {0, 5, 14}};

bool two_rows_of_banks = false;  // whether the game's banks are those of the later games

BankBlocks blocks_of(u32 bank) {
    return two_rows_of_banks ? wrapped(rockn2_bank_rows, bank) : rockn1_blocks(bank & 7);
}

void select_bank(u32 bank) {
    // The window holds what it held: the same bank brings the same samples.
    if (i32(bank) == board.copied_bank) return;
    fill_window(blocks_of(bank));
    board.copied_bank = i32(bank);
}

void rockn1_bank_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.rockn_sample_bank, data, mem_mask);
    // Bits 2 to 4 choose the bank: 0x0014 gives bank 5, which is blocks 15, 16 and 17.
    select_bank(bits(data, 2, 3));
}

void rockn2_bank_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.rockn_sample_bank, data, mem_mask);
    // Four bits reach 15 but the table has nine rows, so 9 to 15 are reported on screen and bank 0
    // is taken. 0x0020 is row 8, blocks 0, 5 and 14, while 0x0024 is bank 9 and falls back.
    u32 bank = bits(data, 2, 4);
    if (bank > 8) {
        ui_popup_message("!!!!! ADPCM BANK OVER:%01X (%04X) !!!!!", bank, unsigned(data));
        bank = 0;
    }
    select_bank(bank);
}

// A loaded state brings its bank back into the window, which states do not hold.
void after_state_load() {
    const i32 bank = board.copied_bank;
    // The loaded number tells what the window should hold, not what it holds now. Set to -1, it no
    // longer equals the bank asked for, so select_bank copies instead of returning at once.
    board.copied_bank = -1;
    if (bank >= 0) {
        // The remainder keeps a number from a state file within the nine banks; 0 to 8 pass
        // unchanged.
        select_bank(u32(bank) % 9);
    } else if (timed_board) {
        // The state was saved before any bank was chosen, so the window goes back to the 0xff that
        // the ROM load put there; otherwise samples from before the load would remain.
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        if (samples.size() >= sample_banks) {
            std::fill(samples.begin() + sample_window, samples.begin() + sample_banks, 0xff);
        }
    }
}

// --- Rock'n MegaSession's latches ---------------------------------------------------------------

void rocknms_main_latch_w(u32, u16 data, u16 mem_mask) {
    // The latch keeps the complement of what was written: the other CPU reads 0x0001 as 0xfffe. A
    // write to the high byte alone leaves it unchanged.
    if (!(mem_mask & 0x00ff)) board.rocknms_main_to_sub = u16(~data);
}
u16 rocknms_sub_latch_r(u32, u16) { return board.rocknms_main_to_sub; }

void rocknms_sub_latch_w(u32, u16 data, u16 mem_mask) {
    if (!(mem_mask & 0x00ff)) board.rocknms_sub_to_main = u16(~data);
}
u16 rocknms_main_port0_r(u32, u16) {
    // The sub CPU's two low bits take the place of the input port's. After it writes 0x0001 the
    // latch is 0xfffe, and the main CPU reads 2 in those bits, with bits 2 to 15 from the port.
    return u16((input_port_read(0) & ~3) | (board.rocknms_sub_to_main & 3));
}

// --- Start and reset ----------------------------------------------------------------------------

void tetrisp2_machine_start() {
    start_state("tetrisp2", board, board.rockn_game_id, board.rockn_sample_bank, board.copied_bank,
                board.rockn_timer_last, board.rocknms_sub_timer_last, board.rocknms_main_to_sub,
                board.rocknms_sub_to_main);
    start_state("tetrisp2_sysregs", tetrisp2_registers, tetrisp2_registers.tetrisp2_sysregs,
                tetrisp2_registers.rocknms_sub_sysregs);
    timers = {};
    // The order has to be start, set-up, reset: this clears what an earlier game left, rockn_setup
    // turns the timers on for its games, and the reset then reads the flag. A set-up that ran
    // before this would leave a Rock'n board without its timers.
    timed_board = false;
    two_rows_of_banks = false;
    for (int cpu = 0; cpu < 2; ++cpu) {
        const std::string n = std::to_string(cpu);
        timers[size_t(cpu)] = {board_timer("tetrisp2", "vblank" + n, vblank_timer_interrupt),
                               board_timer("tetrisp2", "period" + n, rockn_timer_tick)};
    }
    ss_register_postload_func(after_state_load);
}

void tetrisp2_machine_reset() {
    if (!timed_board) return;
    // Of these machines only Rock'n MegaSession has a second CPU; on the others the second pair of
    // timers stays unarmed, so no interrupt is raised on a CPU that is not there.
    const int cpus = int(Machine->mdesc->used_cpus().size());
    for (int cpu = 0; cpu < std::min(cpus, 2); ++cpu) {
        timer_arm(timers[size_t(cpu)].vblank, vblank_timer_period, cpu, vblank_timer_period);
        // The timer takes up the register as it stands, so an interrupt can come before the
        // program first writes it: with 0 there, after about 2.05 s.
        restart_timer(cpu);
    }
}

template <u16 GameId, bool LaterBanks>
void rockn_setup() {
    board.rockn_game_id = GameId;
    timed_board = true;
    two_rows_of_banks = LaterBanks;
}

inline constexpr auto& rockn1_setup = rockn_setup<1, false>;
inline constexpr auto& rockn2_setup = rockn_setup<2, true>;
// Its number is 3 but its banks are the first game's, in step with the rockn1_bank_w in its map.
// Handler and flag must agree, since one decodes the bank's number and the other turns it into
// blocks.
inline constexpr auto& rocknms_setup = rockn_setup<3, false>;
inline constexpr auto& rockn3_setup = rockn_setup<4, true>;

// --- Maps ---------------------------------------------------------------------------------------

u16 rockn_open_r(u32, u16) { return 0xffff; }

// clang-format off
constexpr MapRow<u16> program_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM, {HANDLER_RAM, &tetrisp2_sprite_ram}},
    {0x104000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x300000, 0x31ffff, HANDLER_RAM, {tetrisp2_palette_w, &tetrisp2_palette_ram}},
    {0x500000, 0x50ffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u16> tetrisp2_layer_rows[] = {
    {0x400000, 0x403fff, HANDLER_RAM, {tetrisp2_fg_ram_w, &tetrisp2_fg_ram}},
    {0x404000, 0x407fff, HANDLER_RAM, {tetrisp2_bg_ram_w, &tetrisp2_bg_ram}},
    {0x408000, 0x409fff, HANDLER_RAM, HANDLER_RAM},
    {0x600000, 0x60ffff, HANDLER_RAM, {tetrisp2_rot_ram_w, &tetrisp2_rot_ram}},
};

constexpr MapRow<u16> rockn2_layer_rows[] = {
    {0x600000, 0x60ffff, HANDLER_RAM, {tetrisp2_rot_ram_w, &tetrisp2_rot_ram}},
    {0x800000, 0x803fff, HANDLER_RAM, {tetrisp2_fg_ram_w, &tetrisp2_fg_ram}},
    {0x804000, 0x807fff, HANDLER_RAM, {tetrisp2_bg_ram_w, &tetrisp2_bg_ram}},
};

// The first input port is the one row that differs between the boards: Rock'n MegaSession reads it
// through the latch from its sub CPU.
template <ReadFunction<u16> Port0>
constexpr MapRow<u16> register_rows[] = {
    {0xb00000, 0xb00001, {},               tetrisp2_coin_w},
    {0xb20000, 0xb20001, {},               HANDLER_NOP},
    {0xb40000, 0xb4000b, {},               {HANDLER_RAM, &tetrisp2_fg_scroll}},
    {0xb40010, 0xb4001b, {},               {HANDLER_RAM, &tetrisp2_bg_scroll}},
    {0xb4003e, 0xb4003f, {},               HANDLER_NOP},
    {0xb60000, 0xb6002f, {},               {HANDLER_RAM, &tetrisp2_rot_regs}},
    {0xba0000, 0xba001f, {},               tetrisp2_sysreg_w},
    {0xbe0000, 0xbe0001, HANDLER_NOP,      {}},
    {0xbe0002, 0xbe0003, Port0,            {}},
    {0xbe0004, 0xbe0005, in_port_1_word_r, {}},
    {0xbe0008, 0xbe0009, in_port_2_word_r, {}},
    {0xbe000a, 0xbe000b, watchdog_kick16_r, {}},
};

// The rows at 0x800000 and 0x800002 overlap without clashing, as one gives only a write and the
// other only a read. The two battery RAM rows reach the same words, because a handler's offset
// counts from the start of its row.
constexpr MapRow<u16> tetrisp2_own_rows[] = {
    {0x200000, 0x23ffff, tetrisp2_priority_r, {tetrisp2_priority_w, &tetrisp2_priority_ram}},
    {0x650000, 0x651fff, HANDLER_RAM,         tetrisp2_rot_ram_w},
    {0x800002, 0x800003, lsb_r<YMZ280B_status_0_r>, {}},
    {0x800000, 0x800003, {},                  tetrisp2_sound_w},
    {0x900000, 0x903fff, tetrisp2_nvram_swapped_r, {tetrisp2_nvram_w, &tetrisp2_nvram}},
    {0x904000, 0x907fff, tetrisp2_nvram_swapped_r, tetrisp2_nvram_w},
};

template <WriteFunction<u16> Bank>
constexpr MapRow<u16> rockn_rows[] = {
    {0x900000, 0x903fff, tetrisp2_nvram_r,          {tetrisp2_nvram_w, &tetrisp2_nvram}},
    {0xa30000, 0xa30001, rockn_open_r,              HANDLER_NOP},
    {0xa40002, 0xa40003, lsb_r<YMZ280B_status_0_r>, {}},
    {0xa40000, 0xa40003, {},                        tetrisp2_sound_w},
    {0xa44000, 0xa44001, rockn_bank_r,              Bank},
    {0xa48000, 0xa48001, {},                        HANDLER_NOP},
};

constexpr MapRow<u16> rockn_priority_rows[] = {
    {0x200000, 0x23ffff, tetrisp2_priority_r, {rockn_priority_w, &tetrisp2_priority_ram}},
};

// Kept apart from the layer rows because Rock'n MegaSession's main map takes those but has no RAM
// here.
constexpr MapRow<u16> rockn2_work_rows[] = {
    {0x808000, 0x809fff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u16> rocknms_own_rows[] = {
    {0x200000, 0x23ffff, HANDLER_RAM, {rockn_priority_w, &tetrisp2_priority_ram}},
    {0xa00000, 0xa00001, {},          rocknms_main_latch_w},
};

constexpr auto tetrisp2_map = join_maps(program_rows, tetrisp2_own_rows, tetrisp2_layer_rows,
                                        register_rows<in_port_0_word_r>);
constexpr auto rockn1_map = join_maps(program_rows, rockn_priority_rows, tetrisp2_layer_rows,
                                      rockn_rows<rockn1_bank_w>, register_rows<in_port_0_word_r>);
constexpr auto rockn2_map = join_maps(program_rows, rockn_priority_rows, rockn2_layer_rows,
                                      rockn2_work_rows, rockn_rows<rockn2_bank_w>,
                                      register_rows<in_port_0_word_r>);
constexpr auto rocknms_main_map =
    join_maps(program_rows, rocknms_own_rows, rockn2_layer_rows, rockn_rows<rockn1_bank_w>,
              register_rows<rocknms_main_port0_r>);

// The sub CPU finds its screen's RAM where the main CPU finds its own, but in separate arrays.
// Sound, sample banks, the coin counter and the battery RAM are the main CPU's alone; 0x900000 is
// plain RAM here.
constexpr MapRow<u16> rocknms_sub_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,            HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,            {HANDLER_RAM, &rocknms_sub_sprite_ram}},
    {0x104000, 0x10ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x200000, 0x23ffff, rocknms_sub_priority_r, {rocknms_sub_priority_w, &rocknms_sub_priority_ram}},
    {0x300000, 0x31ffff, HANDLER_RAM,            {rocknms_sub_palette_w, &rocknms_sub_palette_ram}},
    {0x600000, 0x60ffff, HANDLER_RAM,            {rocknms_sub_rot_ram_w, &rocknms_sub_rot_ram}},
    {0x800000, 0x803fff, HANDLER_RAM,            {rocknms_sub_fg_ram_w, &rocknms_sub_fg_ram}},
    {0x804000, 0x807fff, HANDLER_RAM,            {rocknms_sub_bg_ram_w, &rocknms_sub_bg_ram}},
    {0x900000, 0x907fff, HANDLER_RAM,            HANDLER_RAM},
    {0xb00000, 0xb00001, {},                     rocknms_sub_latch_w},
    {0xb20000, 0xb20001, {},                     HANDLER_NOP},
    {0xb40000, 0xb4000b, {},                     {HANDLER_RAM, &rocknms_sub_fg_scroll}},
    {0xb40010, 0xb4001b, {},                     {HANDLER_RAM, &rocknms_sub_bg_scroll}},
    {0xb60000, 0xb6002f, {},                     {HANDLER_RAM, &rocknms_sub_rot_regs}},
    {0xba0000, 0xba001f, {},                     rocknms_sub_sysreg_w},
    {0xbe0002, 0xbe0003, rocknms_sub_latch_r,    rocknms_sub_latch_w},
    {0xbe000a, 0xbe000b, watchdog_kick16_r,      {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// A byte a pixel.
constexpr GraphicsLayout layout_8bpp(u16 size) {
    // At size 16 a row is 16 bytes, so rows start 128 bits apart and an element is 2048 bits, 256
    // bytes; at size 8 it is 64 bytes.
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 8,
            .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
            .x_offset = steps(0, size, 8),
            .y_offset = steps(0, size, size * 8),
            .element_increment = u16(size * size * 8)};
}

constexpr GraphicsLayout small_layout = layout_8bpp(8);
constexpr GraphicsLayout large_layout = layout_8bpp(16);

// Sixteen codes of 256 pens take 0x1000 colours, so the four sets do not overlap, and the last
// ends at 0x7000, within the palette of 0x8000.
constexpr GraphicsDecodeEntry tetrisp2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &small_layout, 0x0000, 16},
    {REGION_TYPE_GFX2, 0, &large_layout, 0x1000, 16},
    {REGION_TYPE_GFX3, 0, &large_layout, 0x2000, 16},
    {REGION_TYPE_GFX4, 0, &small_layout, 0x6000, 16},
};

// The second four repeat the first with 0x8000 added to their colours, hence the palette of
// 0x10000 in rocknms_machine.
constexpr GraphicsDecodeEntry rocknms_graphics[] = {
    {REGION_TYPE_GFX1, 0, &small_layout, 0x0000, 16},
    {REGION_TYPE_GFX2, 0, &large_layout, 0x1000, 16},
    {REGION_TYPE_GFX3, 0, &large_layout, 0x2000, 16},
    {REGION_TYPE_GFX4, 0, &small_layout, 0x6000, 16},
    {REGION_TYPE_GFX5, 0, &small_layout, 0x8000, 16},
    {REGION_TYPE_GFX6, 0, &large_layout, 0x9000, 16},
    {REGION_TYPE_GFX7, 0, &large_layout, 0xa000, 16},
    {REGION_TYPE_GFX8, 0, &small_layout, 0xe000, 16},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr YMZ280BInterface tetrisp2_ymz280b{.num = 1,
                                            .baseclock = {16'934'400},
                                            .region = {REGION_TYPE_SOUND1},
                                            .mixing_level = {stereo_levels(100, 100)}};

// The map and the video start are template arguments, so that each machine is a plain function
// that a GameRecord can hold.
template <const auto& Map, bool (*Start)()>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(Map).vblank_irq(gen_irq2_hold, 1);
    md.machine_start_fn = tetrisp2_machine_start;
    md.machine_reset_fn = tetrisp2_machine_reset;
    md.nvram_fn = tetrisp2_nvram_handler;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 224, {0, 319, 0, 223});
    md.gfx_decode_list = tetrisp2_graphics;
    mdesc_set_palette(md, 0x8000);
    mdesc_set_video(md, Start, tetrisp2_draw_screen);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ymz", tetrisp2_ymz280b);
}

constexpr auto tetrisp2_machine = construct<tetrisp2_map, tetrisp2_start_video>;
constexpr auto rockn1_machine = construct<rockn1_map, rockn_start_video>;
constexpr auto rockn2_machine = construct<rockn2_map, rockn_start_video>;

// Two monitors, one above the other.
void rocknms_machine(MachineDescription& md) {
    // This has to come first. It adds the main CPU, so that the one added next is number 1,
    // sub_cpu, and it sets the screen, graphics, palette and drawing function of a single monitor,
    // which the lines below replace.
    construct<rocknms_main_map, rocknms_start_video>(md);
    mdesc_add_cpu(md, "sub", CPU_M68000, 12'000'000)
        ->memory(rocknms_sub_map)
        .vblank_irq(gen_irq2_hold, 1);
    md.video_flags = VIDEO_DUAL_MONITOR | VIDEO_NEEDS_6BITS_PER_GUN | video_aspect(8, 3);
    // Twice the 224 lines of a single screen.
    mdesc_set_screen(md, 320, 448, {0, 319, 0, 447});
    md.gfx_decode_list = rocknms_graphics;
    mdesc_set_palette(md, 0x10000);
    md.video_update_fn = rocknms_draw_screen;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto tetrisp2_player(int n, int shift) {
    // Player 2's controls lie in the high byte of the same word: a shift of 8 turns 0x01 for up
    // into 0x0100. The cast brings the shifted int back to 16 bits.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(n, {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)}),
        buttons(n, {at(0x10), at(0x20), at(0x40)}));
}

constexpr auto panel(int n, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(n, {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)},
                      Active::high),
        buttons(n, {at(0x10), at(0x20)}, Active::high));
}

// Which bits the switches lie on, and what their settings are, is not known.
constexpr auto switches = port(unknown_switches<0xffff>());

// clang-format off
constexpr auto tetrisp2_ports = join(
    port(tetrisp2_player(1, 0), tetrisp2_player(2, 8)),
    port(active_low(0x0001, IPT_START1), active_low(0x0002, IPT_START2),
         active_low(0x0004, IPT_SERVICE1), active_low(0x0008, IPT_COIN1),
         active_low(0x0010, IPT_COIN2)),
    switches);

template <u32 Start>
constexpr auto rockn_controls = port(
    input_bit(Active::low, 0x0001, Start), service_mode(0x0002),
    active_low(0x0004, IPT_SERVICE1), active_low(0x0008, IPT_COIN1),
    active_low(0x0010, IPT_COIN2));

constexpr auto rockn_ports = join(port(panel(1, 0)), rockn_controls<IPT_START1>, switches);
// Rock'n MegaSession's cabinet is the second player's: its panels and start are player 2's.
constexpr auto rocknms_ports = join(port(panel(2, 0)), rockn_controls<IPT_START2>, switches);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The graphics chips' sizes are not known: each region is asked for as one image.
template <int First>
constexpr auto screen_graphics = join(unnamed_image(First, 0x400000, REGIONFLAG_DISPOSE),
                                      unnamed_image(First + 1, 0x200000, REGIONFLAG_DISPOSE),
                                      unnamed_image(First + 2, 0x200000, REGIONFLAG_DISPOSE),
                                      unnamed_image(First + 3, 0x100000, REGIONFLAG_DISPOSE));

constexpr auto tetrisp2_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x100000),
         rom_interleaved(
             0, 0x80000,
             {unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2)}),
         screen_graphics<REGION_TYPE_GFX1>, unnamed_image(REGION_TYPE_SOUND1, 0x400000));

// The first 4 MB of samples stay; the next 12 are the window that the banks fill, blank until
// then; the banks' 4 MB chips follow, as many as the game's banks reach, in a region of 112 MB.
constexpr u32 rockn_sample_region = 0x7000000;

// The fixed 4 MB is file 1, so the banks' files count from 2. With 24 blocks they fill the region
// to its end, 16 + 96 = 112 MB; with 21 they end at 100 MB.
template <int Blocks>
constexpr auto rockn_samples =
    join(rom_region(REGION_TYPE_SOUND1, rockn_sample_region),
         rom_load(unknown_file_name(REGION_TYPE_SOUND1, 1), 0, sample_block),
         rom_fill(sample_window, sample_banks - sample_window, 0xff),
         unnamed_series<Blocks>(REGION_TYPE_SOUND1, sample_banks, sample_block, 2));

// Rock'n Tread 1 and MegaSession reach 24 blocks, the later games 21.
constexpr auto rockn1_roms = join(unnamed_image(REGION_TYPE_CPU1, 0x100000),
                                  screen_graphics<REGION_TYPE_GFX1>, rockn_samples<24>);
constexpr auto rockn2_roms = join(unnamed_image(REGION_TYPE_CPU1, 0x100000),
                                  screen_graphics<REGION_TYPE_GFX1>, rockn_samples<21>);
// The second program and the second set of graphics regions, GFX5 to GFX8, belong to the sub CPU
// and its screen.
constexpr auto rocknms_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x100000), unnamed_image(REGION_TYPE_CPU2, 0x100000),
         screen_graphics<REGION_TYPE_GFX1>, screen_graphics<REGION_TYPE_GFX5>, rockn_samples<24>);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord tetrisp2{"tetrisp2",
                              "",
                              "1997",
                              "Tetris Plus 2 (World?)",
                              "Jaleco / The Tetris Company",
                              tetrisp2_machine,
                              tetrisp2_ports,
                              tetrisp2_roms,
                              ORIENT_ROT0 | GAMEFLAG_NOT_WORKING};

constexpr u32 rockn_flags = ORIENT_ROT270;

// Rock'n 3 and Rock'n 4 take Rock'n Tread 2's machine and ROM layout; in the code they differ from
// it by the number 4 that rockn3_setup gives them both.
constexpr GameRecord games[] = {
    tetrisp2,
    clone_of(tetrisp2, "teplus2j", "Tetris Plus 2 (Japan)", {.flags = ORIENT_ROT0}),
    {"rockn1", "", "1999", "Rock'n Tread 1 (Japan)", "Jaleco", rockn1_machine, rockn_ports,
     rockn1_roms, rockn_flags, rockn1_setup},
    {"rockn2", "", "1999", "Rock'n Tread 2 (Japan)", "Jaleco", rockn2_machine, rockn_ports,
     rockn2_roms, rockn_flags, rockn2_setup},
    {"rocknms", "", "1999", "Rock'n MegaSession (Japan)", "Jaleco", rocknms_machine, rocknms_ports,
     rocknms_roms, rockn_flags | GAMEFLAG_IMPERFECT_VIDEO, rocknms_setup},
    {"rockn3", "", "1999", "Rock'n 3 (Japan)", "Jaleco", rockn2_machine, rockn_ports, rockn2_roms,
     rockn_flags, rockn3_setup},
    {"rockn4", "", "2000", "Rock'n 4 (Japan prototype version)", "Jaleco (PCCWJ)", rockn2_machine,
     rockn_ports, rockn2_roms, rockn_flags, rockn3_setup},
};

}  // namespace

// The word extern gives the table external linkage, which a const at namespace scope lacks by
// default.
extern const GameTable tetrisp2_games{games};

}  // namespace vesk
