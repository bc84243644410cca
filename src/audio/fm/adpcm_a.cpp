/*
 * Plays six sample channels that register writes start and stop. write() stores each byte and acts
 * on it at once, while next() decodes the codes that have come due and adds up the held outputs of
 * the playing channels. Both use apply_level() to turn a channel's accumulator into its output.
 */
#include "audio/fm/adpcm_a.h"

#include "audio/adpcm_decoder.h"
#include "base/log.h"
#include "base/text.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register { KEY, TOTAL_LEVEL, LEVEL = 0x08 };

constexpr int channel_count = 6;
constexpr int ADPCMA_STEP_ADJUST[] = {-1, -1, -1, -1, 2, 5, 7, 9};

}  // namespace

// Both pan bits start set, but a total level of 0 means an attenuation of at least 63, which
// mutes.
void AdpcmAUnit::reset() {
    registers_ = {};
    std::fill_n(&registers_[LEVEL], channel_count, 0xc0);
    channels_ = {};
}

void AdpcmAUnit::write(u32 reg, u8 data) {
    registers_.at(reg) = data;
    for (int n = 0; n < channel_count; ++n) {
        if (reg == TOTAL_LEVEL || reg == u32(LEVEL + n)) apply_level(n);
        if (reg != KEY || !bit(data, n)) continue;
        // Stopping first means that a start refused by key_on() leaves the channel silent.
        channels_[n].playing = false;
        if (!bit(data, 7)) key_on(n);
    }
}

void AdpcmAUnit::key_on(int n) {
    if (rom_.size() == 0) {
        error_log_printf("YM2610: ADPCM-A rom not mapped\n");
        return;
    }
    if (!pcm16_ && !rom_.contains(end_address(n))) {
        error_log_printf("YM2610: ADPCM-A end out of range: $%08x\n", end_address(n));
    }
    if (rom_.contains(start_address(n))) {
        // The same number serves nibbles and 16-bit samples, as each code has one ready sample in
        // its place. Fields not named here go back to 0.
        channels_[n] = {.playing = true, .address = 2 * start_address(n)};
    } else {
        error_log_printf("YM2610: ADPCM-A start out of range: $%08x\n", start_address(n));
    }
}

// Eight steps of attenuation halve the level.
void AdpcmAUnit::apply_level(int n) {
    // The registers hold loudness, so their complement is the attenuation. With 10 in all and an
    // accumulator of 1000, the result is 13 * 1000 >> 2 = 3250, and clearing the low two bits
    // leaves 3248.
    const int attenuation = (~registers_[TOTAL_LEVEL] & 0x3f) + (~registers_[LEVEL + n] & 0x1f);
    const i32 scaled = (15 - attenuation % 8) * channels_[n].accumulator >> (1 + attenuation / 8);
    channels_[n].output = attenuation >= 63 ? 0 : pcm16_ ? scaled : scaled & ~3;
}

// False at the end of the sample.
bool AdpcmAUnit::decode(int n, u32 count) {
    AdpcmAChannel& channel = channels_[n];
    if (pcm16_) {
        channel.address += count;
        channel.accumulator = i16(rom_.little_endian(2 * u64{channel.address - 1}, 2));
        return rom_.contains(2 * u64{channel.address} - 1);
    }
    for (; count != 0; --count) {
        // Tested before decoding, so the end byte itself is not played: an end address of $12ff
        // stops at nibble $25fe.
        if (bits(channel.address ^ 2 * end_address(n), 0, 21) == 0) return false;
        const u8 code = rom_.nibble_high_first(channel.address++);
        const int change = adpcm_step_sizes[channel.step] * (2 * (code & 7) + 1) / 8;
        // The sum wraps at 12 bits instead of clamping: 2040 + 30 becomes -2026.
        channel.accumulator =
            sign_extend(channel.accumulator + (bit(code, 3) ? -change : change), 12);
        channel.step =
            std::clamp(channel.step + ADPCMA_STEP_ADJUST[code & 7], 0, ADPCM_STEP_COUNT - 1);
    }
    return true;
}

u8 AdpcmAUnit::next(StereoSample& sum) {
    u8 ended = 0;
    for (int n = 0; n < channel_count; ++n) {
        AdpcmAChannel& channel = channels_[n];
        if (!channel.playing) continue;
        const u32 position = channel.fraction + pitch_step_;
        channel.fraction = u16(position);
        // What carries out of 16 bits is the number of codes due, which can be more than one.
        if (position > 0xffff) {
            channel.playing = decode(n, position >> 16);
            if (!channel.playing) {
                ended |= 1 << n;
                continue;
            }
            apply_level(n);
        }
        if (bit(registers_[LEVEL + n], 7)) sum.left += channel.output;
        if (bit(registers_[LEVEL + n], 6)) sum.right += channel.output;
    }
    return ended;
}

// The saved name "step" is the fraction, and "a_step" the step index. The output is not saved,
// since after_load() can rebuild it.
void AdpcmAUnit::register_state(std::string_view module, int instance) {
    state_save_add(module, instance, "ADPCM-A regs", registers_);
    for (int n = 0; n < channel_count; ++n) {
        const std::string name = string_printf("%s.CH%d", std::string(module).c_str(), n);
        state_save_add(name, instance, "flag", channels_[n].playing);
        state_save_add(name, instance, "addr", channels_[n].address);
        state_save_add(name, instance, "step", channels_[n].fraction);
        state_save_add(name, instance, "a_acc", channels_[n].accumulator);
        state_save_add(name, instance, "a_step", channels_[n].step);
    }
}

void AdpcmAUnit::after_load() {
    for (int n = 0; n < channel_count; ++n) {
        channels_[n].accumulator = clip_sample(channels_[n].accumulator);
        // Decoding uses this as a table index.
        channels_[n].step = std::clamp(channels_[n].step, 0, ADPCM_STEP_COUNT - 1);
        apply_level(n);
    }
}

}  // namespace vesk
