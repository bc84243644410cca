/*
 * Renders the YM2151 at the output rate and keeps its timers, flags and control pins. Register
 * writes land in one array of 256 bytes, from which refresh_channel works out pitches, levels and
 * rates; the same pass rebuilds them after a load. A data write first renders up to the present,
 * so the registers hold still within a buffer. For each sample the channels give their output, and
 * then the LFO, the noise, timer A's keying and the phases move on. Expired timers come in through
 * timer_expired and leave a flag or a keying request.
 */
#include "audio/fm/ym2151.h"

#include <utility>

#include "audio/chip.h"
#include "audio/fm/fm_operator.h"
#include "audio/fm/ym2151_tables.h"
#include "core/save_state.h"

namespace vesk {
namespace {

// A channel's register is at the base plus the channel, an operator's at the base plus 8 times the
// operator plus the channel. C1 of channel 3 has its total level at 0x60 + 16 + 3 = 0x73.
enum Register : u8 {
    TEST = 0x01,
    KEY = 0x08,
    NOISE = 0x0f,
    TIMER_A_HIGH = 0x10,
    TIMER_A_LOW = 0x11,
    TIMER_B_VALUE = 0x12,
    TIMER_CONTROL = 0x14,
    LFO_RATE = 0x18,
    LFO_DEPTH = 0x19,
    PINS_AND_WAVEFORM = 0x1b,

    // One for each channel.
    CONNECTION = 0x20,
    KEY_CODE = 0x28,
    KEY_FRACTION = 0x30,
    SENSITIVITY = 0x38,

    // One for each operator.
    DETUNE_MULTIPLE = 0x40,
    TOTAL_LEVEL = 0x60,
    ATTACK = 0x80,
    DECAY = 0xa0,
    SUSTAIN = 0xc0,
    RELEASE = 0xe0,
};

// In the order of the register blocks, which refresh_channel counts through. The bits of the key
// register come in another order.
enum OperatorName { M1, M2, C1, C2 };

// Pitch counts in 64ths of a semitone, and 12 * 64 of them make an octave.
constexpr int octave = 768;
// In pitch steps: 384, for one, is half an octave.
constexpr u32 ym2151_dt2_offsets[] = {0, 384, 500, 608};

struct Operator {
    FmEnvelope envelope;
    u32 phase = 0;
    u32 phase_step = 0;
    u32 total_level = 0;
    u32 am_mask = 0;
    i32 detune = 0;
    u32 coarse_detune = 0;
    u32 multiple = 1;  // in halves

    // The envelope's volume is not touched, so a note keyed before the last one has faded starts
    // from the volume it had.
    void start() {
        phase = 0;
        envelope.state = FmEnvelope::ATTACK;
    }

    // Moves the envelope on, so it must run just once a sample for each operator, whatever the
    // algorithm. The sum is an attenuation: more is quieter.
    u32 next_level(u32 am) {
        envelope.advance();
        return envelope.level() + total_level + (am & am_mask);
    }

    i32 output(u32 level, i32 input) const {
        // The input is shifted up to the scale of the phase. As an unsigned number, a negative one
        // wraps round the period.
        return fm_operator_output(phase, u32(input) << 15, level);
    }
};

struct Channel {
    std::array<Operator, 4> operators;
    FmFeedback feedback;
    i32 delayed = 0;  // a path between operators that takes one sample
    u32 pitch = octave;
    u8 algorithm = 0;
    u8 pm_sensitivity = 0;
    u8 am_sensitivity = 0;
    std::array<bool, 2> heard{};

    // With `noise`, the last operator gives noise of that sign in place of its tone.
    i32 next(u32 lfo_am, int noise) {
        // Sensitivity 1, 2 and 3 pass on the LFO's amplitude once, twice and four times; 0 cuts it
        // off.
        const u32 am = am_sensitivity != 0 ? lfo_am << (am_sensitivity - 1) : 0;
        std::array<u32, 4> levels{};
        for (int n = 0; n < 4; ++n) levels[n] = operators[n].next_level(am);

        const i32 m1 = feedback.next(operators[M1].phase, levels[M1]);
        const auto m2 = [&](i32 input) { return operators[M2].output(levels[M2], input); };
        const auto c1 = [&](i32 input) { return operators[C1].output(levels[C1], input); };
        const auto c2 = [&](i32 input) {
            if (noise == 0) return operators[C2].output(levels[C2], input);
            // Noise takes its size straight from the attenuation: level 0 gives 2046 in either
            // direction, 0x3ff and beyond give nothing.
            return levels[C2] < 0x3ff ? noise * 2 * i32(0x3ff - levels[C2]) : 0;
        };
        // Gives back what came in a sample ago, cut to 16 signed bits, and keeps the new value for
        // the next sample. Algorithms 4, 6 and 7 do not call it and leave the kept value as it is.
        const auto delay = [&](i32 input) { return i32(i16(std::exchange(delayed, input))); };

        // An operator passed to another modulates it; those added at the outermost level are
        // heard. Algorithms 0 to 3 end in C2 alone, 4 in two operators, 5 and 6 in three, and 7
        // sounds all four side by side.
        switch (algorithm) {
        case 0: return c2(m2(delay(c1(m1))));
        case 1: return c2(m2(delay(m1 + c1(0))));
        case 2: return c2(m1 + m2(delay(c1(0))));
        case 3: return c2(m2(0) + delay(c1(m1)));
        case 4: return c1(m1) + c2(m2(0));
        case 5: return c1(m1) + m2(delay(m1)) + c2(m1);
        case 6: return c1(m1) + m2(0) + c2(0);
        default: return m1 + c1(0) + m2(0) + c2(0);
        }
    }
};

struct Lfo {
    u8 position = 0;
    u8 fraction = 0;
    u32 clock = 0;
    u32 clock_step = 0;
    u8 am_depth = 0;
    u8 pm_depth = 0;
    u8 am = 0;
    i8 pm = 0;

    void advance(u8 rate, u32 waveform, bool held) {
        // The clock gains 1024 for each sample of the chip's own, so the rate's upper four bits
        // choose a step every 2^18 such samples at 0, down to every 8 at 15.
        const u32 period = 1024u << (18 - (rate >> 4));
        if (held) {
            position = 0;
        } else if ((clock += clock_step) >= period) {
            // One subtraction is enough while clock_step stays below the shortest period, 8192,
            // which means fewer than eight chip samples to an output sample.
            clock -= period;
            // The rate's lower four bits lengthen the step by sixteenths. With 8 there, 24
            // sixteenths move the position by 1 and leave 8; the next 32 move it by 2, so it
            // averages 1.5.
            const u32 sixteenths = fraction + 16 + (rate & 15);
            position += sixteenths >> 4;
            fraction = sixteenths & 15;
        }
        const auto [amplitude, pitch] = shape(waveform, position);
        am = u8((am_depth & 0x7f) * amplitude / 128);
        // The square's pitch reaches 128, which an i8 cannot hold, but a depth of at most 127
        // brings it down to 127.
        pm = i8((pm_depth & 0x7f) * pitch / 128);
    }

    // Saw, square, triangle and noise: the amplitude from 0 to 255, the pitch around 0.
    static std::pair<int, int> shape(u32 waveform, int at) {
        const bool first_half = at < 128;
        switch (waveform) {
        case 0: return {255 - at, first_half ? at : at - 255};
        case 1: return {first_half ? 255 : 0, first_half ? 128 : -128};
        case 2:
            if (first_half) return {255 - 2 * at, at < 64 ? 2 * at : 255 - 2 * at};
            return {2 * at - 256, at < 192 ? 256 - 2 * at : 2 * at - 511};
        default: return {ym2151_lfo_noise[at], ym2151_lfo_noise[at] - 128};
        }
    }
};

// Declared ahead because the class names it as a template argument, while its body needs the chip
// set, which in turn needs the finished class.
void timer_expired(int chip, FmTimer timer);

class YM2151Chip {
public:
    bool start(const YM2151Interface& interface, int number) {
        clock_ = interface.baseclock;
        status_ = {.handler = interface.irq_handler[number], .irq_mask = 0x03};

        // With sound off nothing is rendered, but the timers run all the same.
        const int rate = Machine->audio_sample_rate != 0 ? Machine->audio_sample_rate : 44100;
        // The chip's own samples for each output sample: a 4 MHz clock makes 62,500 a second,
        // which at 44,100 gives about 1.417. This comes before the reset, which works out steps
        // from these tables.
        build_tables(clock_ / 64 / rate);
        reset();
        // Set only after the reset, whose write to the control pins would otherwise call the board
        // while the chip is still being set up.
        port_write_ = interface.port_write[number];
        register_state(number);

        const int levels = interface.mixing_level[number];
        const MixerInput outputs[] = {
            {string_printf("YM2151 #%d Ch1", number), first_level(levels)},
            {string_printf("YM2151 #%d Ch2", number), second_level(levels)}};
        return timers_.create<timer_expired>(number) &&
               stream_.create_multi<&YM2151Chip::render>(this, outputs, rate);
    }

    void reset() {
        registers_ = {};
        channels_ = {};
        // The step follows from the clock and the output rate, not from the registers, so it
        // outlives a reset.
        lfo_ = {.clock_step = lfo_.clock_step};
        noise_shift_ = noise_phase_ = csm_request_ = 0;
        status_.clear(0xff);
        apply_registers();
        // Goes through the ordinary write so that the board is told its two pins are now 0.
        write_register(PINS_AND_WAVEFORM, 0);
    }

    u8 status() const { return status_.flags; }
    void catch_up() const { stream_.catch_up(); }

    void write(int port, u8 data) {
        if (port == 0) {
            address_ = data;
        } else {
            // The samples up to now have to be made with the old registers.
            stream_.catch_up();
            write_register(address_, data);
        }
    }

    void expire(FmTimer timer) {
        // The period is worked out again at each expiry, which is how a timer value that was
        // merely stored in the meantime comes into use.
        timers_.restart(timer, period(timer));
        // A timer whose flag is not enabled keeps running all the same and can still key the
        // operators.
        if (bit(registers_[TIMER_CONTROL], 2 + timer)) status_.set(1 << timer);
        if (timer == TIMER_A && bit(registers_[TIMER_CONTROL], 7)) csm_request_ = 2;
    }

    void before_save() { timers_.before_save(); }

    // What follows from the registers is not saved, but worked out afresh.
    void after_load() {
        timers_.after_load();
        apply_registers();
    }

    // Works out afresh everything that follows from the registers.
    void apply_registers() {
        for (int n = 0; n < 8; ++n) refresh_channel(n);
        for (const FmTimer timer : {TIMER_A, TIMER_B}) {
            timers_.run(timer, bit(registers_[TIMER_CONTROL], timer), period(timer));
        }
    }

private:
    void build_tables(double phase_scale) {
        rates_.build(phase_scale);
        phase_scale_ = phase_scale;
        lfo_.clock_step = u32(phase_scale * 1024);

        // An octave below and two above repeat the ends, for vibrato and coarse detune to reach.
        for (int i = 0; i < octave; ++i) {
            const u32 step = u32(ym2151_phase_steps[i] * phase_scale * 64) & ~63u;
            for (int n = 0; n < 8; ++n) {
                // The source steps belong to octave 2, so octave 0 gets a quarter of them and
                // octave 7 thirty-two times as much. Shifting up in 64 bits keeps the top bits
                // until the shift down.
                phase_steps_[(n + 1) * octave + i] = u32(u64{step} << n >> 2) & ~63u;
            }
        }
        // The registers give pitches from 768 to 6975. Vibrato moves them by up to 512 either way
        // and coarse detune adds up to 608, so lookups run from 256 to 8095 at the outermost,
        // within the table's 8448 entries.
        std::fill_n(phase_steps_.begin(), octave, phase_steps_[octave]);
        std::fill_n(&phase_steps_[9 * octave], 2 * octave, phase_steps_[9 * octave - 1]);
    }

    void register_state(int number) {
        for (int slot = 0; slot < 32; ++slot) {
            const std::string module = string_printf("YM2151.op%02i", slot);
            Channel& channel = channels_[slot % 8];
            Operator& op = channel.operators[slot / 8];
            state_save_add(module, number, "phase", op.phase);
            state_save_add(module, number, "state", op.envelope.state);
            state_save_add(module, number, "volume", op.envelope.volume);
            state_save_add(module, number, "key", op.envelope.key);
            // Slots are numbered like the operator registers, and what a channel has only once
            // goes in with its M1.
            if (slot / 8 != M1) continue;
            state_save_add(module, number, "fb_p", channel.feedback.history[0]);
            state_save_add(module, number, "fb_c", channel.feedback.history[1]);
            state_save_add(module, number, "mem_v", channel.delayed);
        }
        const auto add = [number](const char* name, auto& item) {
            state_save_add("YM2151.registers", number, name, item);
        };
        add("regs", registers_);
        add("address", address_);
        add("lfo_phas", lfo_.position);
        add("lfo_tmr", lfo_.clock);
        add("lfo_ctr", lfo_.fraction);
        add("amd", lfo_.am_depth);
        add("pmd", lfo_.pm_depth);
        add("lfa", lfo_.am);
        add("lfp", lfo_.pm);
        add("noiseRNG", noise_shift_);
        add("noise_p", noise_phase_);
        add("csm_req", csm_request_);
        add("status", status_.flags);
        add("irq", status_.irq);
        timers_.register_state(add);
    }

    double period(FmTimer timer) const {
        // Ten bits, the upper eight in one register and the lower two in the other. At 4 MHz timer
        // A takes 16.384 ms for 0 and 16 microseconds for 1023, so a period is never zero.
        const int a = registers_[TIMER_A_HIGH] << 2 | (registers_[TIMER_A_LOW] & 3);
        return (timer == TIMER_A ? 64 * (1024 - a) : 1024 * (256 - registers_[TIMER_B_VALUE])) /
               clock_;
    }

    void write_register(u8 reg, u8 data) {
        // Stored first, since refresh_channel and period read the array and not the data.
        registers_[reg] = data;
        // From 0x20 up the low three bits are the channel in every block, so one refresh serves
        // all these registers.
        if (reg >= CONNECTION) return refresh_channel(reg & 7);

        switch (reg) {
        case KEY: return key(channels_[data & 7], data);
        case TEST: lfo_.position = bit(data, 1) ? 0 : lfo_.position; break;
        // A count kept from a long period could be many times a new short one, and the LFO takes
        // off just one period a sample.
        case LFO_RATE: lfo_.clock = 0; break;
        // One register serves both depths, told apart by bit 7.
        case LFO_DEPTH: (bit(data, 7) ? lfo_.pm_depth : lfo_.am_depth) = data & 0x7f; break;
        case PINS_AND_WAVEFORM:
            if (port_write_) port_write_(0, data >> 6);
            break;
        case TIMER_CONTROL:
            // Bits 4 and 5 clear the timers' flags; bits 0 and 1 then run or stop the timers.
            status_.clear(bits(data, 4, 2));
            for (const FmTimer timer : {TIMER_B, TIMER_A})
                timers_.run(timer, bit(data, timer), period(timer));
            break;
        // Nothing to do at once: the next render reads the noise setting, and period the timer
        // values.
        case NOISE:
        case TIMER_A_HIGH:
        case TIMER_A_LOW:
        case TIMER_B_VALUE: break;
        default: error_log_printf("YM2151 Write %02x to undocumented register #%02x\n", data, reg);
        }
    }

    static void key(Channel& channel, u8 data) {
        int n = 3;
        for (const OperatorName name : {M1, C1, M2, C2}) {
            Operator& op = channel.operators[name];
            const bool on = bit(data, n++);
            // Only a change of key acts, so writing the same bits again does not restart a note.
            // Bits 3 to 6 are M1, C1, M2 and C2: 0x78 keys all four on channel 0.
            if (on == std::exchange(op.envelope.key, on)) continue;
            on ? op.start() : op.envelope.release();
        }
    }

    void refresh_channel(int n) {
        // Phases and keys are left alone, so this can run in the middle of a note.
        Channel& channel = channels_[n];
        const u8 connection = registers_[CONNECTION + n];
        channel.algorithm = connection & 7;
        channel.feedback.set_depth(bits(connection, 3, 3));
        channel.heard = {bit(connection, 6), bit(connection, 7)};
        channel.pm_sensitivity = bits(registers_[SENSITIVITY + n], 4, 3);
        channel.am_sensitivity = registers_[SENSITIVITY + n] & 3;

        // Of every four key codes, one is unused.
        const u32 key_code = registers_[KEY_CODE + n] & 0x7f;
        // Key codes 0, 1, 2 and 4 become notes 0, 1, 2 and 3. Code 0x4a is 74, and 74 - 18 = 56
        // notes of 64 steps plus the spare octave below make 4352.
        channel.pitch =
            octave + 64 * (key_code - key_code / 4) + (registers_[KEY_FRACTION + n] >> 2);

        for (int name = M1; name <= C2; ++name) {
            Operator& op = channel.operators[name];
            // Offset to this operator's place in a block, so that a block's base works as the
            // index. The highest one, 0xe0 + 24 + 7, is the last register.
            const u8* const own = &registers_[8 * name + n];
            op.detune = rates_.detune(bits(own[DETUNE_MULTIPLE], 4, 3), key_code >> 2);
            // A setting of 0 means a half, which is 1 when counted in halves; 1 becomes 2 and 15
            // becomes 30.
            op.multiple = std::max(2 * (own[DETUNE_MULTIPLE] & 15), 1);
            op.coarse_detune = ym2151_dt2_offsets[own[SUSTAIN] >> 6];
            // Uses the detune, multiple and coarse detune, so it has to follow them.
            op.phase_step = phase_step(op, channel.pitch);
            op.total_level = (own[TOTAL_LEVEL] & 0x7f) << 3;
            op.am_mask = bit(own[DECAY], 7) ? ~0u : 0;
            op.envelope.write_attack(own[ATTACK]);
            op.envelope.decay_rate = FmEnvelope::rate(own[DECAY]);
            op.envelope.sustain_rate = FmEnvelope::rate(own[SUSTAIN]);
            op.envelope.write_release(own[RELEASE]);
            op.envelope.compute_steps(rates_, key_code >> 2);
            op.envelope.keep_in_range();
        }
    }

    u32 phase_step(const Operator& op, u32 pitch) const {
        // A negative detune wraps as an unsigned number and so subtracts. The shift takes out the
        // halves of the multiple.
        return (op.detune + phase_steps_[pitch + op.coarse_detune]) * op.multiple >> 1;
    }

    void advance_phases(Channel& channel) const {
        const int depth = channel.pm_sensitivity;
        // An LFO pitch of 64 shifts the channel by 2 steps at sensitivity 1, by 32 at 5, by 128 at
        // 6 and by 256 at 7.
        const int vibrato = depth == 0  ? 0
                            : depth < 6 ? lfo_.pm >> (6 - depth)
                                        : lfo_.pm << (depth - 5);
        for (Operator& op : channel.operators) {
            op.phase += vibrato == 0 ? op.phase_step : phase_step(op, channel.pitch + vibrato);
        }
    }

    void advance_noise(u32 step) {
        // The lower 16 bits are a fraction carried over to the next sample; what lies above them
        // is the number of shifts due now.
        const u32 position = noise_phase_ + step;
        noise_phase_ = u16(position);
        for (u32 shifts = position >> 16; shifts != 0; --shifts) {
            // A 1 enters at bit 16 when bits 0 and 3 are equal, so the register gets going from
            // the 0 that a reset leaves.
            noise_shift_ = noise_shift_ >> 1 | u32(bit(noise_shift_, 0) == bit(noise_shift_, 3))
                                                   << 16;
        }
    }

    // Timer A keys every operator that is not held on, and a sample later off again.
    void advance_csm() {
        for (Channel& channel : channels_) {
            for (Operator& op : channel.operators) {
                if (!op.envelope.key) csm_request_ == 2 ? op.start() : op.envelope.release();
            }
        }
        // 2, the keying on, becomes 1, which releases on the next call; 1 becomes 0 and ends it.
        csm_request_ = csm_request_ == 2;
    }

    // With every operator off at its silent end and nothing left in the channels' feedback and
    // delay, each channel gives 0 and stays as it is until a register is written or timer A keys
    // the operators, neither of which happens within a buffer. The LFO, the noise and the phases
    // run on all the same.
    bool silent() const {
        if (csm_request_ != 0) return false;
        for (const Channel& channel : channels_) {
            if (channel.delayed != 0 || channel.feedback.history != std::array<i32, 2>{}) {
                return false;
            }
            // An operator still keyed whose sustain has faded to the silent end stays there.
            for (const Operator& op : channel.operators) {
                const FmEnvelope& envelope = op.envelope;
                const bool at_end =
                    envelope.state == FmEnvelope::OFF || envelope.state == FmEnvelope::SUSTAIN;
                if (!at_end || envelope.volume != FmEnvelope::silent) return false;
            }
        }
        return true;
    }

    // The silent chip's outputs stay at zero while its LFO, noise and phases run on. Without
    // vibrato every phase steps by the same amount each sample, and takes the buffer's steps at
    // once.
    void render_silence(StreamBuffers outputs, u32 noise_step) {
        const size_t samples = outputs[0].size();
        std::fill(outputs[0].begin(), outputs[0].end(), clip_sample(0));
        std::fill(outputs[1].begin(), outputs[1].end(), clip_sample(0));

        const bool vibrato = (lfo_.pm_depth & 0x7f) != 0;
        const auto wavers = [&](const Channel& channel) {
            return vibrato && channel.pm_sensitivity != 0;
        };
        for (size_t i = 0; i < samples; ++i) {
            lfo_.advance(registers_[LFO_RATE], registers_[PINS_AND_WAVEFORM] & 3,
                         bit(registers_[TEST], 1));
            advance_noise(noise_step);
            for (Channel& channel : channels_) {
                // Vibrato alters the step from sample to sample, so these phases cannot be
                // multiplied out like the others below.
                if (wavers(channel)) advance_phases(channel);
            }
        }
        for (Channel& channel : channels_) {
            if (wavers(channel)) continue;
            // The product wraps at 32 bits just as repeated addition would.
            for (Operator& op : channel.operators) op.phase += op.phase_step * u32(samples);
        }
    }

    void render(StreamBuffers outputs) {
        // Settings 30 and 31 both give a period of 2. A step of 65536 is one shift, so a period of
        // 2 shifts once in each chip sample, and one of 32 once in sixteen.
        const int noise_period = 32 - std::min(registers_[NOISE] & 31, 30);
        const u32 noise_step = u32(int(2048 / noise_period) * 64 * phase_scale_);

        if (silent()) return render_silence(outputs, noise_step);
        for (size_t i = 0; i < outputs[0].size(); ++i) {
            StereoSample sum;
            const int noise = !bit(registers_[NOISE], 7) ? 0 : bit(noise_shift_, 16) ? 1 : -1;
            for (Channel& channel : channels_) {
                const i32 sample = channel.next(lfo_.am, &channel == &channels_.back() ? noise : 0);
                sum.left += channel.heard[0] ? sample : 0;
                sum.right += channel.heard[1] ? sample : 0;
            }
            outputs[0][i] = clip_sample(sum.left);
            outputs[1][i] = clip_sample(sum.right);

            lfo_.advance(registers_[LFO_RATE], registers_[PINS_AND_WAVEFORM] & 3,
                         bit(registers_[TEST], 1));
            advance_noise(noise_step);
            // Comes after the output, so the keying is first heard in the next sample.
            if (csm_request_ != 0) advance_csm();
            for (Channel& channel : channels_) advance_phases(channel);
        }
    }

    double clock_ = 1;
    double phase_scale_ = 0;
    WriteFunction<u8> port_write_ = nullptr;
    SoundStream stream_;
    FmTimers timers_;
    FmStatus status_;
    FmRates rates_;
    std::array<u32, 11 * octave> phase_steps_{};

    u8 address_ = 0;
    std::array<u8, 256> registers_{};
    std::array<Channel, 8> channels_;
    Lfo lfo_;
    u32 noise_shift_ = 0;
    u16 noise_phase_ = 0;
    u8 csm_request_ = 0;
};

ChipSet<YM2151Chip, MAX_YM2151> chips;

void timer_expired(int chip, FmTimer timer) { chips[chip].expire(timer); }

bool YM2151_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<YM2151Interface>(slot);
    // One record fills the set, and a second is refused.
    if (chips.size() != 0) return false;
    register_state_hooks<chips>();
    return chips.add(interface.num,
                     [&](YM2151Chip& chip, int n) { return chip.start(interface, n); });
}

}  // namespace

extern const SoundTypeInfo sound_type_ym2151{
    .id = SOUND_YM2151,
    .name = "YM2151",
    .chip_count = interface_field<&YM2151Interface::num>,
    .chip_clock = interface_field<&YM2151Interface::baseclock>,
    .start = YM2151_start,
    .stop = [] { chips.clear(); },
    .reset = YM2151_reset_chips,
};

void YM2151_write(int chip, int port, u8 data) { chips[chip].write(port & 1, data); }
// The flags change with the timers and with register writes, not with rendering, so there is
// nothing to catch up on. Reading leaves them set.
u8 YM2151_read(int chip) { return chips[chip].status(); }
void YM2151_update_request(int chip) { chips[chip].catch_up(); }

void YM2151_reset_chips() {
    for (YM2151Chip& chip : chips) chip.reset();
}

}  // namespace vesk
