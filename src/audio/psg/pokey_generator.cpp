/*
 * Renders four divided square or noise waves by jumping to whichever comes first, a divider's
 * underflow or the next output sample. A register write that changes a value recomputes the
 * period, level and countdown of the channels it affects. The polynomial counters are not shifted
 * as clocks pass: their sequences are tabled once and looked up by the clock count at an
 * underflow. The start call has to come before the register writes, since a tone counts as too
 * high to render by comparison with the clocks in a sample.
 */
#include "audio/psg/pokey_generator.h"

#include <algorithm>

#include "audio/chip_state.h"
#include "audio/sample_math.h"
#include "base/bits.h"
#include "base/text.h"

namespace vesk {
namespace {

// The bits of AUDC.
constexpr u8 VOLUME = 0x0f;
constexpr u8 VOLUME_ONLY = 0x10;
constexpr u8 PURE_TONE = 0x20;
constexpr u8 USE_POLY4 = 0x40;
constexpr u8 UNGATED = 0x80;

constexpr int volume_step = 744;

// Eight bits of each state of a polynomial counter, from bit `Low` up.
template <int Width, int Right, u32 Addend, int Low = 0>
class PolyTable {
public:
    // Starting from 0 works because the addend moves the state on: poly4 goes 0, 4, 6, 7, 15, 3
    // and is back at 0 after 15 steps, which is the table's length.
    PolyTable() {
        u32 state = 0;
        for (u8& entry : entries_) {
            entry = u8(state >> Low);
            state = ((state << (Width - 1)) + (state >> Right) + Addend) & length;
        }
    }

    u8 byte_at(u64 clock) const { return entries_[clock % length]; }
    bool bit_at(u64 clock) const { return bit(byte_at(clock), 0); }

private:
    static constexpr u32 length = low_mask(Width);

    std::array<u8, length> entries_;
};

struct PolyTables {
    PolyTable<4, 1, 0x4> poly4;
    PolyTable<5, 2, 0x8> poly5;
    PolyTable<9, 1, 0x180> poly9;
    PolyTable<17, 1, 0x1c000> poly17;
    PolyTable<17, 1, 0x1c000, 6> rand17;
};

// Built on the first call and then shared by every generator, as the two 17-bit tables take 131071
// bytes each.
const PolyTables& tables() {
    static const PolyTables built;
    return built;
}

}  // namespace

void POKEYGenerator::start(int clock, int sample_rate) {
    // In 24.8 bits, 1789773 Hz at 44100 samples a second gives 10389, or 40 clocks and 149/256. A
    // rate of 0 gives 1 instead of a division by zero.
    clocks_per_sample_ = sample_rate ? u32((i64{clock} << 8) / sample_rate) : 1;
}

u8 POKEYGenerator::write_audf(int channel, u8 data) {
    if (data == channels_[channel].audf) return 0;
    channels_[channel].audf = data;
    // The upper channel of a joined pair takes its low byte from this register, so its period is
    // recomputed too: channel 2 gives 0b1100.
    const bool is_low_half = channel % 2 == 0 && is_joined(channel);
    return recalculate(u8((is_low_half ? 0b11 : 0b01) << channel));
}

u8 POKEYGenerator::write_audc(int channel, u8 data) {
    if (data == channels_[channel].audc) return 0;
    channels_[channel].audc = data;
    return recalculate(u8(1 << channel));
}

u8 POKEYGenerator::write_audctl(u8 data) {
    if (data == audctl_) return 0;
    audctl_ = data;
    return recalculate(low_mask(channel_count));
}

void POKEYGenerator::restart() {
    poly_lag_ = 0;
    for (Channel& channel : channels_) channel.countdown = 0;
}

u8 POKEYGenerator::random_byte(u64 clocks) const {
    return has(SHORT_POLY) ? tables().poly9.byte_at(clocks) : tables().rand17.byte_at(clocks);
}

bool POKEYGenerator::clocks_a_filter(int channel) const {
    return channel >= 2 && has(channel == 2 ? CH1_HIGH_PASS : CH2_HIGH_PASS);
}

int POKEYGenerator::period_from_registers(int channel) const {
    const int base_divider = has(BASE_15KHZ) ? 114 : 28;
    const bool is_fast = has(channel < 2 ? CH1_FAST : CH3_FAST);
    const u8 audf = channels_[channel].audf;
    // The low channel of a joined pair still runs on its own eight bits.
    if (channel % 2 == 0) return is_fast ? audf + 4 : (audf + 1) * base_divider;
    if (!is_joined(channel)) return (audf + 1) * base_divider;

    // With 0x01 here and 0x2c in the channel below, the count is 300: 307 clocks when fast, or 301
    // * 28 = 8428 on the shorter base.
    const int count = make_word(audf, channels_[channel - 1].audf);
    return is_fast ? count + 7 : (count + 1) * base_divider;
}

u8 POKEYGenerator::recalculate(u8 channel_mask) {
    for (int number = 0; number < channel_count; ++number) {
        if (!bit(channel_mask, number)) continue;
        Channel& channel = channels_[number];
        channel.period = period_from_registers(number);
        // A shorter period takes hold at once, a longer one at the next underflow. This also wakes
        // a channel whose countdown was `stopped`.
        channel.countdown = std::min(channel.countdown, channel.period);
        channel.amplitude = (channel.audc & VOLUME) * volume_step;

        // With 40 clocks to a sample, a pure tone of period 28 would flip more than once in some
        // samples, so it is held at its mean.
        const bool too_high =
            (channel.audc & PURE_TONE) && channel.period < int(clocks_per_sample_ >> 8);
        const bool is_constant = (channel.audc & VOLUME_ONLY) || channel.amplitude == 0 || too_high;
        // A channel that clocks a filter must go on underflowing even when silent, because that is
        // what clears the other channel's flip-flop.
        channel.sounding = !is_constant || clocks_a_filter(number);
        if (!channel.sounding) {
            channel.flipflop = true;
            channel.countdown = stopped;
            channel.amplitude /= 2;  // the mean of a square wave
        }
    }
    return channel_mask;
}

bool POKEYGenerator::next_output(const Channel& channel) const {
    const PolyTables& poly = tables();
    // Unless the channel is ungated, a 0 from the 5-bit counter makes it ignore this underflow and
    // keep its level.
    if (!(channel.audc & UNGATED) && !poly.poly5.bit_at(poly_clock_)) return channel.flipflop;
    if (channel.audc & PURE_TONE) return !channel.flipflop;
    if (channel.audc & USE_POLY4) return poly.poly4.bit_at(poly_clock_);
    return has(SHORT_POLY) ? poly.poly9.bit_at(poly_clock_) : poly.poly17.bit_at(poly_clock_);
}

void POKEYGenerator::underflow(int number) {
    Channel& channel = channels_[number];
    channel.countdown = channel.sounding ? channel.period : stopped;
    // The first of several underflows at one clock uses up the lag, so the others read the same
    // counter position.
    poly_clock_ += poly_lag_;
    poly_lag_ = 0;
    channel.flipflop = next_output(channel);
    if (clocks_a_filter(number)) channels_[number - 2].flipflop = false;
}

void POKEYGenerator::let_pass(int clocks) {
    for (Channel& channel : channels_) channel.countdown -= clocks;
    sample_countdown_ -= clocks;
    poly_lag_ += clocks;
}

void POKEYGenerator::render(StreamBuffer buffer) {
    for (i16& sample : buffer) {
        // Of events that fall together the sample is first, and then the lower channel.
        for (;;) {
            const auto next = std::ranges::min_element(channels_, {}, &Channel::countdown);
            if (next->countdown >= sample_countdown_) break;
            let_pass(next->countdown);
            underflow(int(next - channels_.begin()));
        }
        let_pass(sample_countdown_);
        // The carried fraction varies the gaps: 10389 gives 40 clocks with 149 left over, then 41
        // with 42 left over.
        sample_fraction_ += clocks_per_sample_;
        sample_countdown_ = int(sample_fraction_ >> 8);
        sample_fraction_ &= 0xff;

        int sum = 0;
        // Four channels at 15 * 744 = 11160 make 44640, more than 16 bits hold, hence the
        // clipping.
        for (const Channel& channel : channels_) sum += channel.flipflop * channel.amplitude;
        sample = clip_sample(sum);
    }
}

}  // namespace vesk

namespace vesk {

void POKEYGenerator::register_state(const ChipState& save) {
    for (int n = 0; Channel & channel : channels_) {
        const std::string prefix = string_printf("channel %d ", n++);
        save(prefix + "audf", channel.audf);
        save(prefix + "audc", channel.audc);
        save(prefix + "period", channel.period);
        save(prefix + "countdown", channel.countdown);
        save(prefix + "amplitude", channel.amplitude);
        save(prefix + "flipflop", channel.flipflop);
        save(prefix + "sounding", channel.sounding);
    }
    // The clocks per sample are left out of the state, since start() works them out.
    save("audctl", audctl_);
    save("sample_fraction", sample_fraction_);
    save("sample_countdown", sample_countdown_);
    save("poly_clock", poly_clock_);
    save("poly_lag", poly_lag_);
}

// A divider that never underflowed, or one whose countdown went below 0, would stall the render.
void POKEYGenerator::after_load() {
    constexpr int longest_period = 0x10000 * 114;
    for (Channel& channel : channels_) {
        channel.period = std::clamp(channel.period, 1, longest_period);
        channel.countdown = std::clamp(channel.countdown, 0, stopped);
        channel.amplitude = std::clamp(channel.amplitude, 0, VOLUME * volume_step);
    }
    sample_fraction_ &= 0xff;
    // The extra 1 is for the carry out of the fraction, which can stretch a gap from 40 clocks to
    // 41.
    sample_countdown_ = std::clamp(sample_countdown_, 0, int(clocks_per_sample_ >> 8) + 1);
}

}  // namespace vesk
