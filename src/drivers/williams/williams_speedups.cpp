// The native stand-ins of williams_board.h: the YM2151's timers as a counter in the program's RAM,
// and the two sample loops as streams.
#include <cmath>

#include "audio/fm/ym2151.h"
#include "audio/stream.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"
#include "drivers/williams/williams_board.h"

namespace vesk {

// Where a sample loop keeps its work in RAM. An address of 0 means that it lives in Y.
struct WilliamsLoop {
    u16 control = 0;  // 0: the program has no such loop
    u16 address = 0;
    u16 end = 0;
    u16 parameter = 0;  // the CVSD loop's bank byte; the DAC loop's volume
    int per_tick = 0;   // bits or samples for each timer interrupt
};

// One recognised sound program: the board and ROM word that identify it, and the RAM addresses
// that its counter and sample loops use. williams_install_speedups chooses the entry, and the
// handlers and streams find their addresses through it.
struct WilliamsProgram {
    WilliamsBoardType board;
    u16 rom_word;
    // The value is a byte that counts down, the divisor is the byte it restarts from, and the
    // target is a big-endian word that goes up by one each time the value passes below zero.
    u16 counter_value, counter_divisor, counter_target;
    WilliamsLoop cvsd;
    WilliamsLoop dac;
};

namespace {

constexpr u16 in_y = 0;

// clang-format off
constexpr WilliamsProgram known_programs[] = {
    {WILLIAMS_CVSD,     0x8045, 0x217, 0x216, 0x214, {0x220, in_y, 0x21d, 0x21f, 1}, {}},
    {WILLIAMS_CVSD,     0x8067, 0x239, 0x238, 0x236, {0x23e, in_y, 0x242, 0x22b, 1}, {}},
    {WILLIAMS_CVSD,     0x80c8, 0x23a, 0x238, 0x236, {0x23f, 0x241, 0x243, 0x22b, 4},
                                                     {0x22c, in_y, 0x234, 0x231, 2}},
    {WILLIAMS_ADPCM,    0xdc51, 0x238, 0x236, 0x234, {}, {0x22a, in_y, 0x232, 0x22f, 1}},
    {WILLIAMS_ADPCM,    0xdd51, 0x238, 0x236, 0x234, {}, {0x22a, in_y, 0x232, 0x22f, 1}},
    {WILLIAMS_ADPCM,    0xdd55, 0x238, 0x236, 0x234, {}, {0x22a, in_y, 0x232, 0x22f, 1}},
    {WILLIAMS_TWIN_CPU, 0xc060, 0x249, 0x248, 0x246, {}, {0x23c, in_y, 0x244, 0x241, 1}},
};
// clang-format on

constexpr double ym2151_base_period = 64.0 / williams_ym2151_clock;
// The bounds of the filter value, which is the amount that one digit adds to or takes from the
// integrator.
constexpr double filter_min = 0.0416;
constexpr double filter_max = 1.0954;
// Applied once per digit, so it falls to 1/e after 64 digits, and the leak below after 16. These
// are const because std::exp cannot be relied on in a constant expression.
const double charge = std::exp(-1.0 / 64);
const double decay = charge;
const double leak = std::exp(-1.0 / 16);

// This state is registered for saving, while the wiring, with its pointers, timers and channels,
// is not. after_load copies the few values held in both from the wiring back into the state.
WilliamsSoundBoard& b = williams_board;
WilliamsBoardWiring& w = williams_wiring;

// --- The program's RAM ---------------------------------------------------------------------------

u16 ram_word(u16 address) { return u16(w.ram[address] << 8 | w.ram[address + 1]); }

// High byte first, the order in which the 6809 stores a word.
void set_ram_word(u16 address, u16 value) {
    w.ram[address] = u8(value >> 8);
    w.ram[address + 1] = u8(value);
}

// Must be paired with set_loop_address: a stream takes the position here, advances a local copy,
// and puts it back where the program expects it.
u16 loop_address(const WilliamsLoop& loop) {
    return loop.address == in_y ? u16(cpunum_get_reg(b.cpu, M6809_REG_Y)) : ram_word(loop.address);
}

void set_loop_address(const WilliamsLoop& loop, u16 value) {
    if (loop.address == in_y) {
        cpunum_set_reg(b.cpu, M6809_REG_Y, value);
    } else {
        set_ram_word(loop.address, value);
    }
}

// The samples lie in the banks that the program's bank byte names; the offset is taken round the
// region, as the address lines would.
u32 sample_bank(u8 control) {
    // Each base is biased so that adding the CPU address gives the offset in the region. For the
    // ADPCM board, bank 2 and address 0x4000 give 0xc000 + 0x10000 + 0x4000 = 0x20000. On the CVSD
    // board, address 0x8000 falls exactly on the bank's offset.
    switch (b.type) {
    case WILLIAMS_ADPCM: return 0xc000 + bits(control, 0, 3) * 0x8000;
    case WILLIAMS_TWIN_CPU: return 0xc000 + williams_twin_bank(control) * 0x8000;
    default: return williams_cvsd_bank_offset(control) - 0x8000;
    }
}

struct SampleRom {
    std::span<const u8> bytes;
    u32 base;
    u8 operator[](u16 address) const {
        // The test for an empty region also prevents a modulo by zero.
        return bytes.empty() ? 0 : bytes[(base + address) % bytes.size()];
    }
};

SampleRom sample_rom(u8 control) {
    return {region_bytes(REGION_TYPE_CPU1 + b.cpu), sample_bank(control)};
}

// --- The counter that the timer interrupt steps --------------------------------------------------

u32 divisor() { return b.divisor == 0 ? 256 : b.divisor; }

// Catches the counter up lazily: it works out how many periods of the active timer have passed and
// applies them to RAM in one step. Code that changes the value, the divisor or a period calls this
// first, so that past time is charged at the old settings. With divisor 4, value 1 and target 10,
// six ticks leave value 3 and target 12.
void update_counter() {
    const WilliamsProgram* program = w.program;
    if (!program || b.active_timer >= WILLIAMS_TIMER_NONE || b.counter_disabled) return;
    const double period = b.periods[b.active_timer];
    const double elapsed = timer_elapsed(w.counter_timer) + b.leftover;
    // Written as negated comparisons so that a NaN leaves too. Before a full period has passed
    // nothing is rearmed, so the time goes on adding up.
    if (!(period > 0) || !(elapsed >= period)) return;

    const double ticks = std::floor(elapsed / period);
    // The part of a period that remains is carried over, or each catch-up would lose time. With a
    // period of 2 ms, 5 ms give two ticks and leave 1 ms.
    b.leftover = elapsed - ticks * period;
    // The timer serves as a stopwatch; arming it again makes the elapsed time start from here.
    timer_arm(w.counter_timer, TIMER_NEVER);

    // Capped first, because converting a double that is too large for the integer type is
    // undefined.
    const u64 count = u64(std::min(ticks, 1e15));
    int value = w.ram[program->counter_value] - int(count % divisor());
    u32 target = ram_word(program->counter_target) + u32(count / divisor());
    // One correction is enough, since the amount subtracted is always smaller than the divisor.
    if (value < 0) {
        value += int(divisor());
        ++target;
    }
    w.ram[program->counter_value] = u8(value);
    set_ram_word(program->counter_target, u16(target));
}

u8 counter_value_r(u32) {
    update_counter();
    return w.ram[w.program->counter_value];
}

void counter_value_w(u32, u8 data) {
    // Ticks that are already due must reach the target before the program's value replaces the old
    // one.
    update_counter();
    w.ram[w.program->counter_value] = data;
}

void counter_divisor_w(u32, u8 data) {
    update_counter();
    w.ram[w.program->counter_divisor] = data;
    // A divisor byte of 0 means 256 steps. The update above still used the previous divisor.
    b.divisor = data == 0 ? 256 : data;
}

// The program polls the target in a loop. A second read right after the first belongs to the
// same look, and a loop that keeps finding the same value gives the time to the rest.
u8 counter_target_r(u32 offset) {
    const int pc = int(activecpu_get_reg(REG_PREVIOUSPC) & 0xffff);
    const u16 target = w.program->counter_target;
    if (offset == 0) {
        // With the last reader at 0x8100, a read from 0x8110 is the same look and one from 0x8111
        // is a new one. A read from the same PC is also new, since the loop has come round.
        if (!(pc > b.last_reader_pc && pc <= b.last_reader_pc + 16)) update_counter();
    } else if (pc == b.hotspot_start + 6) {
        const u16 value = ram_word(target);
        // Counts reads in a row that find the same target. The fifth brings the count to 4, and
        // from then on each gives up 50 cycles; a changed value or a write to the target starts
        // again at 0.
        b.repeat_count = value == b.last_target ? u16(b.repeat_count + 1) : 0;
        b.last_target = value;
        if (b.repeat_count > 3) activecpu_adjust_icount(-50);
    }
    b.last_reader_pc = u16(pc);
    return w.ram[target + (offset & 1)];
}

void counter_target_w(u32 offset, u8 data) {
    // Only the high byte, which the 6809 stores first, triggers the update. Doing it again between
    // the two bytes could carry into a half-written word.
    if (offset == 0) update_counter();
    w.ram[w.program->counter_target + (offset & 1)] = data;
    b.repeat_count = 0;
}

// Runs from the timer that williams_audio_state_init arms. The stopwatch restarts here so that the
// disabled time is not counted as ticks.
void enable_counter(int) {
    b.counter_disabled = false;
    timer_arm(w.counter_timer, TIMER_NEVER);
    if (b.type == WILLIAMS_TWIN_CPU) bank_select(6, REGION_TYPE_CPU1 + b.cpu, 0x18000);
}

// --- The YM2151's timers -------------------------------------------------------------------------

void set_timer_a(u16 value) {
    b.timer_a = value & 0x3ff;
    // A value of 1000 leaves 24 steps of 64 clocks, a period of 1536 clocks.
    b.periods[WILLIAMS_TIMER_A] = (1024 - b.timer_a) * ym2151_base_period;
}

// The timer started last is the one that steps the counter; the ticks due so far are settled
// first, at the old timer's period.
void start_timer(bool& running, WilliamsTimer timer) {
    update_counter();
    running = true;
    b.active_timer = timer;
}

// Bits 0 and 2 together start timer A, bits 1 and 3 timer B. Clearing bit 0 or 1 stops that timer
// and hands the counter to the other one if it still runs. A timer that already runs is not
// restarted. From rest, 0x0f starts both and leaves B active, as it is handled last.
void timer_control_w(u8 data) {
    if (bit(data, 0)) {
        if (bit(data, 2) && !b.timer_a_running) start_timer(b.timer_a_running, WILLIAMS_TIMER_A);
    } else if (b.timer_a_running) {
        b.timer_a_running = false;
        b.active_timer = b.timer_b_running ? WILLIAMS_TIMER_B : WILLIAMS_TIMER_NONE;
    }
    if (bit(data, 1) && bit(data, 3) && !b.timer_b_running) {
        start_timer(b.timer_b_running, WILLIAMS_TIMER_B);
    } else if (!bit(data, 1) && b.timer_b_running) {
        b.timer_b_running = false;
        b.active_timer = b.timer_a_running ? WILLIAMS_TIMER_A : WILLIAMS_TIMER_NONE;
    }
}

// These registers are handled here and kept from the emulated chip, both when selected and when
// written.
bool is_timer_register(u8 reg) { return reg >= 0x10 && reg <= 0x14; }

// --- The sample loops ----------------------------------------------------------------------------

// The step waits for the program to leave its fast interrupt: the loop's timer must be set by then.
void compute_step(int cvsd) {
    Timer* const timer = cvsd ? w.cvsd_step_timer : w.dac_step_timer;
    // Bit 6 of the condition codes is the 6809's F flag, which masks the fast interrupt. While it
    // is set, the calculation is put off and tried again.
    if (cpunum_get_reg(b.cpu, M6809_REG_CC) & 0x40) {
        timer_arm(timer, 0.001, cvsd);
        return;
    }
    const int rate = Machine->audio_sample_rate;
    if (b.active_timer >= WILLIAMS_TIMER_NONE || rate <= 0 || !w.program) return;
    const WilliamsLoop& loop = cvsd ? w.program->cvsd : w.program->dac;
    // The step is in 16.16 fixed point: source samples per output sample. One sample per tick at
    // 8000 ticks a second, played at 48000 Hz, gives 8000 / 48000 * 65536, or 10922. The clamp
    // that follows keeps the conversion in range and lets a phase of up to 0xffff plus the step
    // fit in 32 bits.
    const double step = loop.per_tick / b.periods[b.active_timer] * 65536 / rate;
    (cvsd ? b.cvsd : b.dac).step = u32(std::clamp(step, 0.0, double(0x7fffffff)));
}

void loop_control_w(const WilliamsLoop& loop, int channel, int cvsd, u32 offset, u8 data) {
    // Renders what is due under the old control byte before the new one is stored.
    stream_catch_up(channel);
    w.ram[loop.control + offset] = data;
    // Bit 7 clear means that the program has started the loop, so its step is worked out shortly
    // afterwards.
    if (offset == 0 && !bit(data, 7) && b.active_timer < WILLIAMS_TIMER_NONE)
        timer_arm(cvsd ? w.cvsd_step_timer : w.dac_step_timer, 0.001, cvsd);
}

void cvsd_control_w(u32 offset, u8 data) {
    loop_control_w(w.program->cvsd, w.cvsd_channel, 1, offset & 1, data);
}
void dac_control_w(u32, u8 data) { loop_control_w(w.program->dac, w.dac_channel, 0, 0, data); }

void dac_update(int, StreamBuffer buffer) {
    const WilliamsLoop* loop = w.program ? &w.program->dac : nullptr;
    if (!loop || loop->control == 0 || bit(w.ram[loop->control], 7)) {
        std::ranges::fill(buffer, i16(0));
        return;
    }
    const SampleRom rom = sample_rom(w.ram[loop->control]);
    const u16 end = ram_word(loop->end);
    // Halved to at most 127, so the loudest product, 255 * 127 = 32385, fits in 16 bits.
    const int volume = w.ram[loop->parameter] >> 1;
    u16 address = loop_address(*loop);
    WilliamsPlayback& play = b.dac;
    for (auto out = buffer.begin(); out != buffer.end(); ++out) {
        // Each 0x10000 of phase uses up one source sample, so a step above that skips samples and
        // a smaller one repeats them.
        while (play.phase > 0xffff) {
            if (address >= end) {
                // Tells the program that the loop has ended, in the same bit that keeps the next
                // update silent. A phase of 0x10000 makes the next sound fetch its first sample at
                // once.
                w.ram[loop->control] |= 0x80;
                play.phase = 0x10000;
                std::fill(out, buffer.end(), i16(0));
                set_loop_address(*loop, address);
                return;
            }
            play.sample = i16(rom[address++] * volume);
            play.phase -= 0x10000;
        }
        *out = play.sample;
        play.phase += play.step;
    }
    set_loop_address(*loop, address);
}

// One digit through the HC55516's integrator and syllabic filter.
i16 cvsd_filter_step(bool digit) {
    if (digit) {
        // Keeps the last three digits.
        b.shift = u8((b.shift << 1 | 1) & 7);
        b.integrator += b.filter;
    } else {
        b.shift = u8((b.shift << 1) & 6);
        b.integrator -= b.filter;
    }
    b.integrator *= leak;
    // Mixed digits let the filter shrink towards its minimum; three equal ones make it close 1/64
    // or so of the gap to its maximum, so steep signals are followed faster.
    if (b.shift != 0 && b.shift != 7) {
        b.filter = std::max(b.filter * decay, filter_min);
    } else {
        b.filter = std::min(filter_max - (filter_max - b.filter) * charge, filter_max);
    }
    const double s = b.integrator * 10000;
    // A soft limit: the result approaches but never reaches 32768 in size, so it fits in 16 bits.
    // An s of 32768 comes out as 16384.
    return i16(s / (std::fabs(s) / 32768 + 1));
}

// Returns the decoder to the state that williams_audio_state_init also sets, except that the phase
// makes the first digit due at once.
void cvsd_idle() {
    b.cvsd.phase = 0x10000;
    b.shift = 0xaa;
    b.integrator = 0;
    b.filter = filter_min;
}

// The digits go out from the most significant down; bit 7 of the counter marks the loop idle.
void cvsd_update(int, StreamBuffer buffer) {
    const WilliamsLoop* loop = w.program ? &w.program->cvsd : nullptr;
    if (!loop || loop->control == 0 || bit(w.ram[loop->control], 7)) {
        std::ranges::fill(buffer, i16(0));
        return;
    }
    const SampleRom rom = sample_rom(w.ram[loop->parameter]);
    const u16 end = ram_word(loop->end);
    u8 counter = w.ram[loop->control];
    u8 data = w.ram[loop->control + 1];
    u16 address = loop_address(*loop);
    WilliamsPlayback& play = b.cvsd;
    for (auto out = buffer.begin(); out != buffer.end(); ++out) {
        bool ended = false;
        while (!ended && play.phase > 0xffff) {
            play.phase -= 0x10000;
            // At 0 a new byte is fetched and the counter becomes 7, so bit 7 goes out first. The
            // following steps lower it before use and send bits 6 to 0, after which it is 0 again.
            if (counter-- == 0) {
                // Checked before the fetch, so no byte at or past the end is played.
                ended = address >= end;
                if (ended) break;
                data = rom[address++];
                counter = 7;
            }
            play.sample = cvsd_filter_step(bit(data, counter & 7));
        }
        if (ended) {
            cvsd_idle();
            // Sets bit 7, the idle mark, which reaches RAM through the store below the loop.
            counter = 0xff;
            std::fill(out, buffer.end(), i16(0));
            break;
        }
        *out = play.sample;
        play.phase += play.step;
    }
    // Stored through the host pointer, so cvsd_control_w is not entered and no new step is
    // scheduled.
    w.ram[loop->control] = counter;
    w.ram[loop->control + 1] = data;
    set_loop_address(*loop, address);
}

bool accelerated_start(const SoundSlot&) {
    const int rate = Machine->audio_sample_rate;
    // Both streams are opened even if no program is recognised; they then play silence. Losing
    // either channel makes the start fail.
    w.cvsd_channel = stream_create("Accelerated CVSD", 40, rate, 0, cvsd_update);
    w.dac_channel = stream_create("Accelerated DAC", 50, rate, 0, dac_update);
    return w.cvsd_channel != NO_CHANNEL && w.dac_channel != NO_CHANNEL;
}

// A loaded state may hold anything; what divides or indexes is brought back into range.
void after_load() {
    b.type = w.type;
    b.cpu = w.cpu;
    b.pia = w.pia;
    b.oki_banks = w.oki_banks;
    // The value indexes the periods, so anything larger is taken as no timer.
    b.active_timer = std::min<u8>(b.active_timer, WILLIAMS_TIMER_NONE);
    for (double& period : b.periods) {
        if (!std::isfinite(period) || period <= 0) period = 1.0;
    }
    if (!std::isfinite(b.leftover) || b.leftover < 0) b.leftover = 0;
    if (!std::isfinite(b.integrator)) b.integrator = 0;
    // The NaN test must come before the clamp, which would pass a NaN through.
    if (!std::isfinite(b.filter)) b.filter = filter_min;
    b.filter = std::clamp(b.filter, filter_min, filter_max);
}

}  // namespace

constexpr CustomSoundInterface williams_accelerated_sound{.start = accelerated_start};

void williams_board_start(WilliamsBoardType type, int cpu) {
    start_state("williams_sound", b, b.type, b.cpu, b.pia, b.oki_banks, b.timer_a, b.timer_b,
                b.timer_a_running, b.timer_b_running, b.ym_register, b.active_timer, b.periods,
                b.divisor, b.last_target, b.repeat_count, b.hotspot_start, b.hotspot_end,
                b.last_reader_pc, b.leftover, b.counter_disabled, b.cvsd.step, b.cvsd.phase,
                b.cvsd.sample, b.shift, b.integrator, b.filter, b.dac.step, b.dac.phase,
                b.dac.sample);
    ss_register_postload_func(after_load);
    b.type = type;
    b.cpu = u8(cpu);
    // The wiring is rebuilt from nothing below, so the channels that accelerated_start opened are
    // kept aside and put back. A program chosen earlier is dropped, so williams_install_speedups
    // has to run after this.
    const int channels[] = {w.cvsd_channel, w.dac_channel};
    w = {.type = b.type, .cpu = b.cpu};
    w.ram = memory_host_pointer(cpu, 0);
    // Has no callback; update_counter only reads its elapsed time.
    w.counter_timer = board_timer("williams_sound", "counter", nullptr);
    w.enable_timer = board_timer("williams_sound", "enable", enable_counter);
    w.cvsd_step_timer = board_timer("williams_sound", "cvsd_step", compute_step);
    w.dac_step_timer = board_timer("williams_sound", "dac_step", compute_step);
    w.cvsd_channel = channels[0];
    w.dac_channel = channels[1];
}

void williams_audio_state_init() {
    b.timer_a = b.timer_b = 0;
    b.timer_a_running = b.timer_b_running = false;
    // With this register selected, data written before the program picks another one is ignored.
    b.ym_register = 0x13;
    b.active_timer = WILLIAMS_TIMER_NONE;
    for (double& period : b.periods) period = 1.0;
    YM2151_reset_chips();

    b.divisor = 256;
    b.last_target = 0xffff;
    b.repeat_count = 0;
    b.last_reader_pc = 0;
    b.leftover = 0;
    // The counter stays still until enable_counter runs.
    b.counter_disabled = true;
    timer_arm(w.enable_timer, 3.0);

    b.cvsd = {};
    b.shift = 0xaa;
    b.integrator = 0;
    b.filter = filter_min;
    b.dac = {};
    williams_board_cpu_lines_clear();
}

// Even offsets select a register and odd ones write its data. Timer writes settle the counter
// before they change a period. Timer A's ten bits arrive in two parts: 0xfa in 0x10 and 0 in 0x11
// give 1000.
void williams_ym2151_w(u32 offset, u8 data) {
    if (!(offset & 1)) {
        b.ym_register = data;
        if (!is_timer_register(data)) YM2151_write(0, 0, data);
        return;
    }
    switch (b.ym_register) {
    case 0x10:
        update_counter();
        set_timer_a(u16(data << 2 | (b.timer_a & 3)));
        break;
    case 0x11:
        update_counter();
        set_timer_a(u16((b.timer_a & 0x3fc) | (data & 3)));
        break;
    case 0x12:
        update_counter();
        b.timer_b = data;
        // Timer B counts in steps of 1024 clocks, so a value of 200 lasts 56 * 1024 = 57344
        // clocks.
        b.periods[WILLIAMS_TIMER_B] = (256 - b.timer_b) * 16 * ym2151_base_period;
        break;
    case 0x14: timer_control_w(data); break;
    default:
        // 0x13 is no register of the chip, which never saw it selected.
        if (!is_timer_register(b.ym_register)) YM2151_write(0, 1, data);
        break;
    }
}

void williams_install_speedups(int region, u32 rom_word) {
    const std::span<const u8> rom = region_bytes(region);
    if (rom.size() < rom_word + 2) return;
    const u16 word = u16(rom[rom_word] << 8 | rom[rom_word + 1]);
    const auto known = std::ranges::find_if(known_programs, [word](const WilliamsProgram& p) {
        return p.board == b.type && p.rom_word == word;
    });
    // An unknown program gets no handlers and runs its own code unaided.
    if (known == std::end(known_programs)) return;
    // Must be set before the handlers go in, since they use it without a check.
    w.program = &*known;

    const int cpu = b.cpu;
    const WilliamsProgram& p = *known;
    install_mem_read_handler(cpu, p.counter_value, p.counter_value, counter_value_r);
    install_mem_write_handler(cpu, p.counter_value, p.counter_value, counter_value_w);
    install_mem_write_handler(cpu, p.counter_divisor, p.counter_divisor, counter_divisor_w);
    install_mem_read_handler(cpu, p.counter_target, p.counter_target + 1, counter_target_r);
    install_mem_write_handler(cpu, p.counter_target, p.counter_target + 1, counter_target_w);
    if (p.cvsd.control)
        install_mem_write_handler(cpu, p.cvsd.control, p.cvsd.control + 1, cvsd_control_w);
    if (p.dac.control) install_mem_write_handler(cpu, p.dac.control, p.dac.control, dac_control_w);
}

void williams_find_hotspot(u32 start) {
    constexpr u8 any = 0;
    constexpr u8 pattern[] = {0x1a, 0x50, 0x93, any, 0xe3, 0x4c, 0x9e, any, 0xaf, 0x4c, 0x1c, 0xaf};
    const auto at = [cpu = b.cpu](u32 address) { return cpunum_read_byte(cpu, address); };
    for (u32 address = start; address + sizeof pattern <= 0x10000; ++address) {
        if (at(address) != pattern[0] || at(address + 1) != pattern[1]) continue;
        // The two free bytes may hold anything but must be equal; the loop below skips them.
        bool match = at(address + 3) == at(address + 7);
        for (u32 i = 0; match && i < sizeof pattern; ++i)
            match = i == 3 || i == 7 || at(address + i) == pattern[i];
        if (!match) continue;
        // counter_target_r looks for the polling read 6 bytes past this address.
        b.hotspot_start = u16(address);
        b.hotspot_end = u16(address + sizeof pattern);
        error_log_printf("Found hotspot @ %04X", address);
        return;
    }
    error_log_printf("Found no hotspot!");
}

}  // namespace vesk
