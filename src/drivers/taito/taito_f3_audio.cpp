// The Taito F3 sound board. A 68000 at 16 MHz runs the sound program from its ROM at 0xc00000 and
// plays it on an ES5505; its only interrupt is the counter/timer of a 68681 DUART on level 6. The
// effects processor is not emulated: its registers read back what was written, as the program
// expects, and a volume latch whose channels are kept but not mixed.
#include "drivers/taito/taito_f3_audio.h"

#include <algorithm>
#include <utility>

#include "audio/pcm/es5506.h"
#include "drivers/driver.h"

namespace vesk {

MappedRam<u32> f3_shared_ram;

namespace {

constexpr int SOUND_CPU = 1;
constexpr double sound_clock = 16'000'000;
constexpr u32 program_start = 0x100000;  // in the sound CPU's region
constexpr u32 dsp_gprs = 0xc0;

// The 68681's counter/timer modes, from bits 4-6 of its auxiliary control register.
enum CounterMode : u8 { counter_x1_by_16 = 3, timer_x1 = 6 };

struct {
    u16 counter = 0;
    u8 vector = 0;
    u8 imr = 0;
    u8 isr = 0;
    u16 dsp_ram[0x200]{};
    u32 dsp_gpr[dsp_gprs]{};
    u32 gpr_latch = 0;
    u8 volume_channel = 0;
    u8 volume[8]{};
} board;

F3SoundTraits traits;
Timer* duart_timer = nullptr;

// --- The shared RAM ---------------------------------------------------------------------------

// Word n of the sound CPU's row is byte n of the main CPU's, in the upper half.
u8& shared_byte(u32 offset) {
    u8* const word = reinterpret_cast<u8*>(&f3_shared_ram[offset / 4]);
    return word[3 - (offset & 3)];
}

u16 f3snd_shared_r(u32 offset, u16) { return u16(shared_byte(offset) << 8); }
void f3snd_shared_w(u32 offset, u16 data, u16) { shared_byte(offset) = high_byte(data); }

// --- The 68681's counter/timer ----------------------------------------------------------------

void f3snd_timer_expired(int) {
    if (!bit(board.imr, 3)) return;
    cpu_set_irq_line_with_vector(SOUND_CPU, 6, LINE_ASSERT, board.vector);
    board.isr |= 0x08;
}

// A count of 0 is the counter's full turn.
u32 counter_cycles(u32 divider) { return (board.counter ? board.counter : 0x10000u) * divider; }

void set_counter_mode(u8 mode) {
    switch (mode) {
    case counter_x1_by_16: {
        const u32 cycles = counter_cycles(128);
        error_log_printf(
            "Counter:  X1/Clk - divided by 16, counter is %04x, so interrupt every %d cycles\n",
            board.counter, cycles);
        timer_arm(duart_timer, cycles / sound_clock);
        break;
    }
    case timer_x1: {
        const u32 cycles = counter_cycles(8);
        error_log_printf("Timer:  X1/Clk, counter is %04x, so interrupt every %d cycles\n",
                         board.counter, cycles);
        timer_arm(duart_timer, cycles / sound_clock, 0, cycles / sound_clock);
        break;
    }
    default: {
        constexpr const char* unimplemented[8] = {
            "Counter:  Unimplemented external IP2\n",
            "Counter:  Unimplemented TxCA - 1X clock of channel A\n",
            "Counter:  Unimplemented TxCB - 1X clock of channel B\n",
            "",
            "Timer:  Unimplemented external IP2\n",
            "Timer:  Unimplemented external IP2/16\n",
            "",
            "Timer:  Unimplemented X1/Clk - divided by 16\n"};
        error_log_printf("%s", wrapped(unimplemented, mode));
        break;
    }
    }
}

void f3snd_duart_w(u32 offset, u16 data, u16) {
    const u8 value = low_byte(data);
    switch (offset) {
    case 4: set_counter_mode(bits(value, 4, 3)); break;
    case 5:
        error_log_printf("68681:  %02x %02x\n", offset, value);
        board.imr = value;
        break;
    case 6: board.counter = u16(value << 8 | (board.counter & 0xff)); break;
    case 7: board.counter = u16((board.counter & 0xff00) | value); break;
    case 8:
    case 9:
    case 10:
    case 11: break;
    case 12: board.vector = value; break;
    default: error_log_printf("68681:  %02x %02x\n", offset, value); break;
    }
}

u16 f3snd_duart_r(u32 offset, u16) {
    switch (offset) {
    case 5: return std::exchange(board.isr, u8{0});
    case 14: return 1;  // start counter
    case 15:            // stop counter
        cpu_set_irq_line(SOUND_CPU, 6, LINE_CLEAR);
        return 0;
    default: return 0xff;
    }
}

// --- The effects processor's registers ---------------------------------------------------------

u16 f3snd_dsp_r(u32 offset, u16) {
    switch (offset) {
    case 0x12: return 0;
    case 0x16: return 0x27;
    default: return wrapped(board.dsp_ram, offset);
    }
}

void f3snd_dsp_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.dsp_ram, offset), data, mem_mask);
    const u32 byte = low_byte(data);
    switch (offset) {
    case 0: board.gpr_latch = (board.gpr_latch & 0x00ffff) | byte << 16; break;
    case 1: board.gpr_latch = (board.gpr_latch & 0xff00ff) | byte << 8; break;
    case 2: board.gpr_latch = (board.gpr_latch & 0xffff00) | byte; break;
    case 0x80:  // read select
        if (data < dsp_gprs) board.gpr_latch = board.dsp_gpr[data];
        break;
    case 0xa0:  // write select
        if (data < dsp_gprs) {
            const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
            board.dsp_gpr[data] = samples.empty() ? 0 : wrapped(samples, board.gpr_latch >> 8);
        }
        break;
    default: break;
    }
}

// --- Sample banks and volumes ------------------------------------------------------------------

// A bank past the highest 2 MB of samples present is that highest bank.
void f3snd_es5505_bank_w(u32 offset, u16 data, u16) {
    const u32 banks = std::max<u32>(u32(region_length(REGION_TYPE_SOUND1) / 0x200000), 1);
    const u32 bank = std::min<u32>(data & 7, banks - 1);
    ES5506_voice_bank_0_w(offset & 31, bank << 20);
}

void f3snd_volume_w(u32 offset, u16 data, u16) {
    if (offset == 0) {
        board.volume_channel = u8(bits(data, 8, 3));
    } else {
        wrapped(board.volume, board.volume_channel) = high_byte(data);
    }
}

// clang-format off
template <u32 Bank1End>
constexpr MapRow<u16> f3snd_map[] = {
    {0x000000, 0x03ffff, HANDLER_RAM,       HANDLER_RAM},
    {0x140000, 0x140fff, f3snd_shared_r,    f3snd_shared_w},
    {0x200000, 0x20001f, ES5505_data_0_r,   ES5505_data_0_w},
    {0x260000, 0x2601ff, f3snd_dsp_r,       f3snd_dsp_w},
    {0x280000, 0x28001f, f3snd_duart_r,     f3snd_duart_w},
    {0x300000, 0x30003f, {},                f3snd_es5505_bank_w},
    {0x340000, 0x340003, {},                f3snd_volume_w},
    {0xc00000, Bank1End, HANDLER_BANK1,     {}},
    {0xc20000, 0xc3ffff, HANDLER_BANK2,     {}},
    {0xc40000, 0xc7ffff, HANDLER_BANK3,     {}},
    {0xc00000, 0xcfffff, {},                HANDLER_NOP},
    {0xff8000, 0xffffff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

// Samples lie in 2 MB banks of 16-bit words; each voice reaches one.
ES5505Interface f3snd_es5505_interface{
    .num = 1,
    .region0 = {REGION_TYPE_SOUND1},
    .region1 = {REGION_TYPE_SOUND1},
    .mixing_level = {stereo_levels(100, 100)},
};

}  // namespace

void f3snd_start() {
    start_state("f3snd", board, board.counter, board.vector, board.imr, board.isr, board.dsp_ram,
                board.dsp_gpr, board.gpr_latch, board.volume_channel, board.volume);
    duart_timer = board_timer("f3snd", "duart", f3snd_timer_expired);
}

void f3snd_reset() {
    bank_select(1, REGION_TYPE_CPU2, program_start);
    if (traits.three_banks) {
        bank_select(2, REGION_TYPE_CPU2, program_start + 0x20000);
        bank_select(3, REGION_TYPE_CPU2, program_start + 0x40000);
    }
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU2);
    if (program.size() >= program_start + 8) {
        std::copy_n(program.begin() + program_start, 8, program.begin());
    }
    timer_set_enabled(duart_timer, false);
    if (traits.three_banks) cpu_drive_reset_line(SOUND_CPU, LINE_ASSERT);
}

void f3snd_select_bank2(u32 offset) { bank_select(2, REGION_TYPE_CPU2, offset); }

void f3_sound_board(MachineDescription& md, const F3SoundTraits& board_traits) {
    traits = board_traits;
    const AddressMap map =
        traits.three_banks ? AddressMap(f3snd_map<0xc1ffff>) : AddressMap(f3snd_map<0xcfffff>);
    mdesc_add_cpu(md, "sound", CPU_M68000 | CPU_FLAG_AUDIO, int(sound_clock))->memory(map);
    md.sound_flags = SOUNDFLAG_STEREO;
    f3snd_es5505_interface.baseclock[0] = traits.es5505_clock;
    mdesc_add_sound(md, "ensoniq", f3snd_es5505_interface);
}

}  // namespace vesk
