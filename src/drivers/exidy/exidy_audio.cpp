// Exidy's sound board. The 6532 RIOT's interval timer and the PIA both interrupt the 6502; the
// 8253's counters are heard as square waves of 1,789,772 / count Hz, the 6840's outputs at the
// volumes of the effects latch. A 6840 counter steps on the E clock or on the rising edges of a
// noise flip-flop, and the effects latch can make timer 1 clock the noise instead of the E clock.
#include "drivers/exidy/exidy_audio.h"

#include "audio/chip_state.h"
#include "audio/speech/hc55516.h"
#include "audio/speech/tms5220.h"
#include "audio/stream.h"
#include "base/noise.h"
#include "core/scheduler.h"
#include "devices/pia6821.h"

namespace vesk {
namespace {

// Register writes from the 6502 change the state in `sound`, and the stream callback turns that
// state into samples: the 6840's timers first, then the three tones. Writes that alter what is
// heard call stream_catch_up first, so that samples already due are rendered with the old values.
// The RIOT works apart from the stream, on a scheduler timer, and shares the 6502's interrupt line
// with the PIA. The start routine must run before any of this, since it creates the stream and the
// timer and works out the steps per output sample.
constexpr double e_clock = 894'886;
constexpr double tone_clock = 1'789'772;

enum RiotState : u8 { riot_idle, riot_counting, riot_post_count };

// Control bits as the renderer reads them: bit 1 picks the E clock over the noise, bit 2 the dual
// 8-bit mode, and bit 7 lets the timer run and be heard. Bit 0 differs by timer: in timer 1 it
// holds all three, in timer 2 it routes writes at offset 0, and in timer 3 it turns on the
// prescaler.
struct M6840Timer {
    u8 control = 0;
    u8 output = 0;
    u8 prescale = 0;  // timer 3's divide-by-8
    u16 latch = 0;
    u32 rising = 0;  // rising edges of the output, counted on and wrapping
    u16 counter = 0;
};

// A 24-bit phase accumulator makes the square wave: step is added for each output sample and bit
// 23 is the level. The 32-bit sum may wrap freely, because 2^32 is a multiple of the 2^24 period.
struct Tone8253 {
    u8 phase = 0;  // 0: the low byte comes next
    u8 enable = 0;
    u16 count = 0;
    i32 step = 0;
    u32 accumulator = 0;
};

struct {
    u8 port_a = 0xff, ddr_a = 0, port_b = 0xff, ddr_b = 0;
    u8 irq_flag = 0, timer_irq_enable = 0, riot_irq = 0, pa7_edge = 0, riot_state = riot_idle;
    double clock_period = 1 / e_clock;
    u8 pia_irq = 0;
    std::array<M6840Timer, 3> m6840{};
    u8 msb_buffer = 0;
    u32 e_fraction = 0;
    u8 noise_shift = 0, noise_ff = 0;
    Noise noise;  // drawn at the output rate
    u8 sfx_control = 0;
    std::array<u16, 3> volume{};
    std::array<Tone8253, 3> tones{};
} sound;

u32 e_step = 0;  // the E clock in 24.8 fixed point per output sample
double frequency_scale = 0;
bool has_hc55516 = false;
bool has_tms5220 = false;  // Victory's speech, on the RIOT's port B
int channel = NO_CHANNEL;
Timer* riot_timer = nullptr;

// The two sources share one line, so a source must store its own flag before calling this;
// clearing one leaves the line asserted while the other is still set.
void update_irq() {
    cpu_set_irq_line(1, 0, (sound.riot_irq | sound.pia_irq) ? LINE_ASSERT : LINE_CLEAR);
}

}  // namespace

void exidy_pia_irq(int state) {
    sound.pia_irq = u8(state != 0);
    update_irq();
}

namespace {

// The first expiry raises the flag and then keeps the timer running for 255 more E cycles, so that
// reads can still see a count going down. The second expiry ends that and parks the timer.
void exidy_riot_timer(int) {
    if (sound.riot_state == riot_counting) {
        sound.irq_flag |= 0x80;
        // The enable is stored as 0 or 8, and so is this flag; update_irq only asks whether it is
        // nonzero.
        sound.riot_irq = sound.timer_irq_enable;
        update_irq();
        sound.riot_state = riot_post_count;
        timer_arm(riot_timer, 255 / e_clock);
    } else {
        sound.riot_state = riot_idle;
        timer_arm(riot_timer, TIMER_NEVER);
    }
}

// --- The renderer -------------------------------------------------------------------------------

// One random bit into the shift register; gives 1 when the flip-flop it drives rises.
int noise_clock() {
    // Bit 0 is the newest random bit. The flip-flop toggles on a 0 followed by a 1, about one bit
    // in four, and half of those toggles are rises, so the timers see about one clock for eight
    // bits.
    const u8 previous = sound.noise_shift & 1;
    sound.noise_shift = u8(sound.noise_shift << 1 | sound.noise.below(2));
    if (previous != 0 || (sound.noise_shift & 1) == 0) return 0;
    sound.noise_ff ^= 1;
    return sound.noise_ff;
}

int noise_clocks(int bits) {
    int clocks = 0;
    for (int i = 0; i < bits; ++i) clocks += noise_clock();
    return clocks;
}

// A counter at N needs N + 1 clocks to run out, then reloads and flips the output. With counter
// and latch at 2 and 7 clocks, it flips after 3 and again after 6, and the last clock leaves the
// counter at 1. A latch of 0 flips on each clock, and the loop still ends because each pass uses
// up at least one.
void step_16bit(M6840Timer& t, int c) {
    while (t.counter < c) {
        c -= t.counter + 1;
        t.output ^= 1;
        t.rising += t.output;
        t.counter = t.latch;
    }
    t.counter = u16(t.counter - c);
}

// The low byte runs out every L + 1 clocks and each time takes one from the high byte; the output
// is high only while the high byte is 0. A latch of 0x0203 gives a period of 3 * 4 = 12 clocks,
// low for 8 and high for 4. With a high byte of 0 in the latch the output stays low.
void step_dual_8bit(M6840Timer& t, int c) {
    while ((t.counter & 0xff) < c) {
        c -= (t.counter & 0xff) + 1;
        const u8 high = u8(t.counter >> 8);
        t.counter = u16((high - 1) << 8 | (t.latch & 0xff));
        if (high == 0) {
            t.output = 0;
            t.counter = t.latch;
        } else if (high == 1) {
            t.output = 1;
            ++t.rising;
        }
    }
    // The loop ended with the low byte at least c, so this subtraction can't borrow from the high
    // byte.
    t.counter = u16((t.counter & 0xff00) | ((t.counter & 0xff) - c));
}

void clock_timer(M6840Timer& t, int clocks, int number) {
    int c = clocks;
    if (number == 2 && bit(t.control, 0)) {
        // The remainder is carried to the next call so that no clock is lost: 13 clocks with 5
        // left over make 18, which is 2 steps with 2 kept.
        c += t.prescale;
        t.prescale = u8(c % 8);
        c /= 8;
    }
    if (bit(t.control, 2)) {
        step_dual_8bit(t, c);
    } else {
        step_16bit(t, c);
    }
}

// Steps the timers by one output sample's worth of clocks and returns the sum of the volumes of
// those whose output is high. Timer 1 has to go first, because its rising edges in this sample may
// be the noise clock for timers 2 and 3.
int render_6840(int e_ticks) {
    auto& timers = sound.m6840;
    if (bit(timers[0].control, 0)) return 0;  // all held
    // Random bits are drawn only when some timer counts noise.
    const bool noise_needed =
        !std::ranges::all_of(timers, [](const M6840Timer& t) { return bit(t.control, 1); });
    const bool noise_from_timer1 = bit(sound.sfx_control, 0);
    int noise = noise_needed && !noise_from_timer1 ? noise_clocks(e_ticks) : 0;
    int sample = 0;
    u32 timer1_rising = timers[0].rising;
    for (int n = 0; n < 3; ++n) {
        M6840Timer& t = timers[size_t(n)];
        // Timer 1's output edges clock the noise that the other two may count.
        if (n == 1 && noise_needed && noise_from_timer1) {
            // Unsigned subtraction gives the right number of edges even when `rising` has wrapped
            // in between.
            noise = noise_clocks(int(timers[0].rising - timer1_rising));
        }
        // A timer that is switched off isn't clocked either, so its counter stays where it was.
        if (!bit(t.control, 7)) continue;
        if (n == 0) timer1_rising = t.rising;
        clock_timer(t, bit(t.control, 1) ? e_ticks : noise, n);
        // Bit 1 of the effects control mutes timer 1 without stopping it, so it can clock the
        // noise unheard.
        if (t.output && !(n == 0 && bit(sound.sfx_control, 1))) sample += sound.volume[size_t(n)];
    }
    return sample;
}

void exidy_stream_update(int, StreamBuffer buffer) {
    for (i16& out : buffer) {
        // The top 8 bits of the sum are whole E ticks and the low 24 the fraction carried to the
        // next sample. At 44,100 Hz a sample is about 20.29 ticks, so it gets 20 or 21.
        const u32 sum = sound.e_fraction + e_step;
        const int e_ticks = int(sum >> 24);
        sound.e_fraction = sum & 0xffffff;
        int sample = render_6840(e_ticks);
        for (Tone8253& tone : sound.tones) {
            if (!tone.enable) continue;
            tone.accumulator += u32(tone.step);
            // 0x1555 is 5461, the same as a 6840 timer's top volume: six voices at full level add
            // up to 32,766, which still fits an i16.
            if (bit(tone.accumulator, 23)) sample += 0x1555;
        }
        out = i16(std::min(sample, 0x7fff));
    }
}

}  // namespace

// --- The 6532 RIOT ------------------------------------------------------------------------------

namespace {

// Port B's bit 0 falling reads the speech chip's status onto port A; bit 1 rising writes port A.
void speech_strobes(u8 data) {
    // Both strobes are edges, found by comparing the new byte with the old port B, so this must
    // run before the caller stores the byte.
    if (!bit(data, 0) && bit(sound.port_b, 0)) {
        sound.port_a = tms5220_status_r();
        error_log_printf("(%f)%04X:TMS5220 status read = %02X\n", timer_current_time(),
                         activecpu_get_pc_byte(), sound.port_a);
    }
    if (bit(data, 1) && !bit(sound.port_b, 1)) {
        error_log_printf("(%f)%04X:TMS5220 data write = %02X\n", timer_current_time(),
                         activecpu_get_pc_byte(), sound.port_a);
        tms5220_data_w(0, sound.port_a);
    }
}

u8 port_b_in() {
    if (!has_tms5220) return sound.port_b;
    // Bits 2 and 3 come from the speech chip, not from the latch, and are set when its ready and
    // interrupt calls return 0.
    u8 v = sound.port_b & 0xf3;
    if (!tms5220_ready_r()) v |= 0x04;
    if (!tms5220_int_r()) v |= 0x08;
    return v;
}

}  // namespace

void exidy_riot_w(u32 offset, u8 data) {
    offset &= 0x7f;
    if (!bit(offset, 2)) {
        switch (offset & 3) {
        case 0:
            // Port A's bit 4 holds the voice board's Z80 in reset.
            if (has_hc55516) cpu_drive_reset_line(2, bit(data, 4) ? LINE_CLEAR : LINE_ASSERT);
            // Only bits whose direction bit is set take the written value; the others keep what
            // the port held, such as a speech status byte.
            sound.port_a = u8((sound.port_a & ~sound.ddr_a) | (data & sound.ddr_a));
            break;
        case 1: sound.ddr_a = data; break;
        case 2:
            if (has_tms5220) speech_strobes(data);
            sound.port_b = u8((sound.port_b & ~sound.ddr_b) | (data & sound.ddr_b));
            break;
        default: sound.ddr_b = data; break;
        }
    } else if (!bit(offset, 4)) {
        sound.pa7_edge = u8(offset & 3);
    } else {
        // The low two offset bits choose the divider, and bit 3 the interrupt. Writing 10 at
        // offset 0x1f counts 10 * 1024 E cycles, about 11.4 ms, and interrupts at the end.
        constexpr int dividers[] = {1, 8, 64, 1024};
        if (sound.riot_state != riot_counting) sound.irq_flag &= 0x7f;
        sound.riot_irq = 0;
        update_irq();
        sound.timer_irq_enable = u8(offset & 8);
        sound.clock_period = dividers[offset & 3] / e_clock;
        timer_arm(riot_timer, sound.clock_period * data);
        sound.riot_state = riot_counting;
    }
}

u8 exidy_riot_r(u32 offset) {
    offset &= 0x7f;
    if (!bit(offset, 2)) {
        const u8 registers[] = {sound.port_a, sound.ddr_a, port_b_in(), sound.ddr_b};
        return registers[offset & 3];
    }
    // Reading the flag acknowledges it: the timer's interrupt is dropped along with it.
    if (bit(offset, 0)) {
        const u8 flag = sound.irq_flag;
        sound.irq_flag = 0;
        sound.riot_irq = 0;
        update_irq();
        return flag;
    }
    // Even a read of the count sets the interrupt enable anew from offset bit 3.
    sound.timer_irq_enable = u8(offset & 8);
    const double remaining = timer_remaining(riot_timer);
    switch (sound.riot_state) {
    // The count is worked out from the time left, in units of the chosen divider; after the expiry
    // it goes down once per E cycle.
    case riot_counting: return u8(u32(remaining / sound.clock_period) & 0xff);
    case riot_post_count: return u8(u32(remaining * e_clock) & 0xff);
    default: return 0;
    }
}

// --- The 8253 and the 6840 ----------------------------------------------------------------------

void exidy_8253_w(u32 offset, u8 data) {
    stream_catch_up(channel);
    offset &= 3;
    if (offset < 3) {
        Tone8253& tone = sound.tones[offset];
        // The count arrives low byte first, and the pitch changes only with the high byte, so a
        // half-written count is never heard. A count of 0 gives step 0, which avoids the division
        // and leaves the wave standing.
        if (tone.phase == 0) {
            tone.count = u16((tone.count & 0xff00) | data);
            tone.phase = 1;
        } else {
            tone.count = u16((tone.count & 0x00ff) | data << 8);
            tone.phase = 0;
            tone.step = tone.count ? i32(frequency_scale * tone_clock / tone.count) : 0;
        }
        return;
    }
    const u32 counter = bits(data, 6, 2);
    if (counter < 3) sound.tones[counter].enable = u8(bits(data, 1, 3) != 0);
}

u8 exidy_8253_r(u32 offset) {
    error_log_printf("8253(R): %x\n", offset);
    return 0;
}

void exidy_6840_w(u32 offset, u8 data) {
    stream_catch_up(channel);
    offset &= 7;
    auto& timers = sound.m6840;
    switch (offset) {
    case 0: timers[bit(timers[1].control, 0) ? 0 : 2].control = data; break;
    case 1: timers[1].control = data; break;
    case 2:
    case 4:
    // One buffer serves all three timers: the high byte waits here until a low byte is written,
    // which loads latch and counter together. 0x02 at offset 2, then 0x03 at offset 3, puts 0x0203
    // in timer 1.
    case 6: sound.msb_buffer = data; break;
    default: {
        M6840Timer& t = timers[(offset - 1) / 2 - 1];  // offsets 3, 5, 7: timers 1 to 3
        t.latch = t.counter = u16(sound.msb_buffer << 8 | data);
        break;
    }
    }
}

u8 exidy_6840_r(u32 offset) {
    error_log_printf("6840R %x\n", offset);
    return 0;
}

void exidy_sfxctrl_w(u32 offset, u8 data) {
    stream_catch_up(channel);
    offset &= 3;
    if (offset == 0) {
        sound.sfx_control = data;
    } else {
        // Three bits of volume are scaled to 0 to 5461; 3, for example, gives 2340.
        sound.volume[offset - 1] = u16((data & 7) * 5461 / 7);
    }
}

// --- Mouse Trap's voice board -------------------------------------------------------------------

void mtrap_voiceio_w(u32 port, u8 data) {
    // The port address bits select when low, so one write can reach both targets. Each write here
    // hands over one bit and takes the CVSD clock low and then high.
    if (!bit(port, 4)) {
        HC55516_digit_clock_clear_w(0, data & 1);
        HC55516_clock_set_w(0);
    }
    if (!bit(port, 5)) sound.port_b = data & 1;
}

u8 mtrap_voiceio_r(u32 port) {
    if (!bit(port, 7)) {
        const u8 v = sound.port_a;
        // Port A's bits 1 and 2 move down to 0 and 1, bit 0 goes to bit 2, and bit 3 stays: 0x09
        // reads as 0x0c.
        return u8((v >> 1 & 3) | (v & 1) << 2 | (v & 8));
    }
    if (bit(port, 6)) return 0;
    // The CVSD clock: a square wave of 29.4 kHz.
    return u8((u64(timer_current_time() * 58'823.529411) & 1) << 7);
}

// --- The start ----------------------------------------------------------------------------------

namespace {

// The two PIAs are cross-wired: each one's port A feeds the other's port B, and each C2 output
// drives the C1 input of the other side.
const Pia6821Interface main_pia{
    .out_a = pia6821_input_w<1, INPUT_PORT_B>,
    .out_b = pia6821_input_w<1, INPUT_PORT_A>,
    .out_ca2 = pia6821_input_w<1, INPUT_CB1>,
    .out_cb2 = pia6821_input_w<1, INPUT_CA1>,
};

const Pia6821Interface sound_pia{
    .out_a = pia6821_input_w<0, INPUT_PORT_B>,
    .out_b = pia6821_input_w<0, INPUT_PORT_A>,
    .out_ca2 = pia6821_input_w<0, INPUT_CB1>,
    .out_cb2 = pia6821_input_w<0, INPUT_CA1>,
    .irq_b = exidy_pia_irq,
};

bool has_sound(int type) {
    return std::ranges::any_of(Machine->mdesc->used_sounds(),
                               [type](const SoundSlot& slot) { return slot.sound_type == type; });
}

// The 6840's and the 8253's counters, which the stream renders from.
void register_counter_state() {
    for (int number = 0; number < 3; ++number) {
        M6840Timer& timer = sound.m6840[number];
        const ChipState timer_save{"exidy_sound 6840", number};
        timer_save("control", timer.control);
        timer_save("output", timer.output);
        timer_save("prescale", timer.prescale);
        timer_save("latch", timer.latch);
        timer_save("rising", timer.rising);
        timer_save("counter", timer.counter);

        Tone8253& tone = sound.tones[number];
        const ChipState tone_save{"exidy_sound 8253", number};
        tone_save("phase", tone.phase);
        tone_save("enable", tone.enable);
        tone_save("count", tone.count);
        tone_save("step", tone.step);
        tone_save("accumulator", tone.accumulator);
    }
}

bool exidy_sh_start(const SoundSlot&) {
    // The wiring has to be in place before the common start, which resets the PIAs.
    pia6821_configure(0, PIA_STANDARD_ORDERING, main_pia);
    pia6821_configure(1, PIA_STANDARD_ORDERING, sound_pia);
    return exidy_sh_start_common();
}

}  // namespace

bool exidy_sh_start_common() {
    has_hc55516 = has_sound(SOUND_HC55516);
    has_tms5220 = has_sound(SOUND_TMS5220);
    start_state("exidy_sound", sound, sound.port_a, sound.ddr_a, sound.port_b, sound.ddr_b,
                sound.irq_flag, sound.timer_irq_enable, sound.riot_irq, sound.pa7_edge,
                sound.riot_state, sound.clock_period, sound.pia_irq, sound.msb_buffer,
                sound.e_fraction, sound.noise_shift, sound.noise_ff, sound.sfx_control,
                sound.volume, sound.noise.state());
    sound.noise = Noise(machine_noise.next());
    register_counter_state();
    riot_timer = board_timer("exidy_sound", "riot", exidy_riot_timer);
    const int rate = Machine->audio_sample_rate;
    channel = stream_create("Exidy custom", 100, rate, 0, exidy_stream_update);
    // With audio off the rate is 0; both steps are then 0 and nothing is divided by it.
    e_step = rate ? u32(e_clock / rate * double(1 << 24)) : 0;
    frequency_scale = rate ? double(1 << 24) / rate : 0;
    pia6821_reset_all();
    return channel != NO_CHANNEL;
}

// clang-format off
constexpr MapRow<u8> sound_rows[] = {
    {0x0000, 0x07ff, HANDLER_RAM,          HANDLER_RAM},
    {0x0800, 0x0fff, exidy_riot_r,         exidy_riot_w},
    {0x1000, 0x100f, pia6821_r<1>,         pia6821_w<1>},
    {0x1800, 0x1fff, exidy_8253_r,         exidy_8253_w},
    {0x2000, 0x27ff, HANDLER_RAM,          HANDLER_RAM},
    {0x2800, 0x2fff, exidy_6840_r,         exidy_6840_w},
    {0x3000, 0x3700, {},                   exidy_sfxctrl_w},
    {0x5800, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0xf7ff, HANDLER_RAM,          HANDLER_RAM},
    {0xf800, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};
// clang-format on

const AddressMap exidy_sound_map{sound_rows};
const CustomSoundInterface exidy_sound{.start = exidy_sh_start};

}  // namespace vesk
