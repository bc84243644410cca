/*
 * Plays 16 channels of 8-bit samples from banked ROM, under the control of a window of registers.
 * A write is kept in the window, for the CPU to read back, and also passed to its channel. render
 * picks each channel's bank from its control byte and lets it add itself to the mix. When a sample
 * reaches its end, the off bit is set in the channel and in the window alike, as the sound CPU
 * polls for it there.
 */
#include "audio/pcm/sega_pcm.h"

#include <utility>

#include "audio/chip.h"
#include "audio/pcm/smoothed_voice.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

// An offset has the register in bits 0 to 2 and 7, and the channel in bits 3 to 6. Offset 0x8e is
// thus 0x86, the control, of channel 1.
enum ChannelRegister : u32 {
    LEFT_VOLUME = 2,
    RIGHT_VOLUME = 3,
    ADDRESS_LOW = 4,
    ADDRESS_HIGH = 5,
    END_PAGE = 6,
    PITCH = 7,
    CONTROL = 0x86,
    CHANNEL_REGISTER_MASK = 0x87,
};

constexpr u8 control_off = 0x01;
constexpr u8 control_no_loop = 0x02;

// A control byte only marks a start as pending. The next add_to takes the position from the
// address as it then stands, so an address written after the control byte, but before the frame is
// rendered, still counts.
class Channel {
public:
    u8 control() const { return control_; }
    bool is_on() const { return state_ != State::off; }

    void register_state(const ChipState& save) {
        save("left_volume", left_volume_);
        save("right_volume", right_volume_);
        save("address", address_);
        save("end_page", end_page_);
        save("pitch", pitch_);
        save("control", control_);
        save("state", state_);
        save("changed", changed_);
        save("position", position_);
        save("filtered", filtered_);
    }

    void keep_in_range() {
        address_ = bits(address_, 0, 16);
        // `playing` is the last of the states, so a larger value from a saved state becomes that.
        state_ = std::min(state_, State::playing);
        position_ = std::min(position_, beyond_every_end);
        filtered_ = std::clamp(filtered_, -128, 127);
    }

    // What the chip does at the end of a sample that is not played.
    void end_unheard() {
        control_ |= control_off;
        state_ = State::off;
    }

    void write(u32 reg, u8 data) {
        switch (reg) {
        case LEFT_VOLUME: left_volume_ = data; break;
        case RIGHT_VOLUME: right_volume_ = data; break;
        case ADDRESS_LOW: address_ = with_bits(address_, 0, 8, data); break;
        case ADDRESS_HIGH: address_ = with_bits(address_, 8, 8, data); break;
        case END_PAGE: end_page_ = data; break;
        case PITCH: pitch_ = data; break;
        case CONTROL: set_control(data); break;
        }
        // Counts as a change even if the value written is the same as before.
        if (reg >= ADDRESS_LOW && reg <= END_PAGE) changed_ = true;
    }

    // `speed` is the base rate over the output's. True if the end of the sample was reached.
    bool add_to(StereoMix mix, SampleRom samples, double speed) {
        if (state_ == State::off) return false;
        // The exchange moves a pending start on to playing and tells, by the old value, that the
        // position is still to be set.
        if (std::exchange(state_, State::playing) == State::start_pending) {
            changed_ = false;
            position_ = address_ << fraction_bits;
        }

        // Some of each side bleeds into the other.
        const int shared = (left_volume_ + right_volume_) / 4;
        const int left_gain = (left_volume_ + shared) * 9 / 5;
        const int right_gain = (right_volume_ + shared) * 9 / 5;
        // A pitch of 0x80 shifted by 5 is 0x1000, one byte for each sample at the base rate. With
        // a base of 15800 and an output of 48000 Hz the step is 1348, about a third of a byte.
        const u32 step = u32(speed * (pitch_ << 5));

        bool reached_end = false;
        // Each output sample filters the bytes from the last place to the present one, both
        // included, so a fast pitch skips none between them and a slow one feeds the same byte
        // again.
        u32 from = bits(position_, fraction_bits, 16);
        for (StereoSample& sum : mix) {
            const u32 to = bits(position_, fraction_bits, 16);
            reached_end |= filter_bytes(samples, std::exchange(from, to), to);
            // A sample that has ended without a loop keeps advancing. The limit stops its position
            // from wrapping to 0, where the sample would be heard again.
            position_ = std::min(position_ + step, beyond_every_end);
            add_clipped(sum, left_gain * filtered_, right_gain * filtered_);
        }
        return reached_end;
    }

private:
    enum class State : u8 { off, start_pending, playing };

    static constexpr int fraction_bits = 12;
    // The highest end is 0xffff + 0x10000 = 0x1ffff, just below this.
    static constexpr u32 beyond_every_end = 0x20000 << fraction_bits;

    // A running channel starts over only if it has been given other addresses.
    void set_control(u8 data) {
        const bool was_off = std::exchange(control_, data) & control_off;
        if (data & control_off) {
            state_ = State::off;
            changed_ = false;
        } else if (was_off || changed_) {
            state_ = State::start_pending;
            changed_ = false;
            filtered_ = 0;
        }
    }

    // A sample may run over the end of its 64 KB, and go on at their start.
    u32 end() const {
        // End page 0x40 gives 0x40ff. If the page is not above that of the address, the end is in
        // the next round: from 0xf000, end page 0x10 gives 0x110ff. Both registers are read each
        // time, so a write to either moves the end of a sample that is playing.
        return make_word(end_page_, 0xff) + (end_page_ <= high_byte(address_) ? 0x10000 : 0);
    }

    // True at the end of the sample, where without a loop the last value is held.
    bool filter_bytes(SampleRom samples, u32 first, u32 last) {
        bool reached_end = false;
        for (u32 address = first; address <= last; ++address) {
            if (position_ >> fraction_bits >= end()) {
                reached_end = true;
                control_ |= control_off;
                if (control_ & control_no_loop) break;
                position_ = address_ << fraction_bits;
            }
            filtered_ = smoothed(filtered_, samples.offset_byte(address));
        }
        return reached_end;
    }

    u8 left_volume_ = 0;
    u8 right_volume_ = 0;
    u32 address_ = 0;
    u8 end_page_ = 0;
    u8 pitch_ = 0x80;
    u8 control_ = 0;

    State state_ = State::off;
    // True at first because control_ begins without the off bit; otherwise a first control byte
    // would not count as a start unless an address register had been written.
    bool changed_ = true;  // the addresses, since the last start
    u32 position_ = 0;
    int filtered_ = 0;
};

class SegaPCMChip {
public:
    bool start(const StereoOutputs& outputs, const SegaPCMInterface& interface) {
        rom_ = SampleRom::of_region(interface.region);
        const ChipState save{"SegaPCM", 0};
        save("window", window_);
        for (size_t c = 0; c < channels_.size(); ++c)
            channels_[c].register_state(save.part(string_printf("ch%zu.", c)));
        bank_shift_ = bits(interface.bank, 0, 5);
        // A mask of 0 in the interface keeps the default of 0x70.
        if (const u32 mask = bits(interface.bank, 16, 8)) bank_mask_ = mask;
        // Returns before the division by the rate; the registers are in place by now and work
        // without a stream.
        if (emulation_rate() == 0) return true;

        speed_ = (interface.mode == SEGAPCM_MODE_32K ? 31600.0 : 15800.0) / emulation_rate();
        return stream_.create_multi<&SegaPCMChip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    u8 read(u32 offset) const { return window_[offset % window_.size()]; }

    void after_load() {
        for (Channel& channel : channels_) channel.keep_in_range();
    }

    // With sound off nothing is played, so a channel ends as soon as it starts: the sound CPU
    // waits for that in its control byte.
    void write(u32 offset, u8 data) {
        const u32 c = bits(offset, 3, 4);
        window_[offset % window_.size()] = data;
        channels_[c].write(offset & CHANNEL_REGISTER_MASK, data);
        // Comes after the channel has taken the write, which may just have started it. The bit
        // goes into the window as well, since that is what read returns.
        if (Machine->audio_sample_rate == 0 && channels_[c].is_on()) {
            channels_[c].end_unheard();
            window_[8 * c + CONTROL] |= control_off;
        }
    }

private:
    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (size_t c = 0; c < channels_.size(); ++c) {
            // With a mask of 0x70 and a shift of 12, a control of 0x52 selects 0x50000. The shift
            // can be as much as 31, which would push the bank out of 32 bits.
            const u64 bank = u64{channels_[c].control() & bank_mask_} << bank_shift_;
            if (channels_[c].add_to(mix, rom_.from(bank), speed_))
                window_[8 * c + CONTROL] |= control_off;
        }
        write_mix(mix, buffers);
    }

    SoundStream stream_;
    SampleRom rom_;
    u32 bank_shift_ = 0;
    u32 bank_mask_ = 0x70;
    double speed_ = 0;
    std::array<u8, 0x800> window_{};
    std::array<Channel, 16> channels_;
};

ChipSet<SegaPCMChip, 1> chips;

bool SEGAPCM_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SegaPCMInterface>(slot);
    const char* const name = sound_type_name(slot);
    register_state_hooks<chips>();
    return chips.add(1, [&](SegaPCMChip& chip, int) {
        return chip.start(stereo_outputs(string_printf("%s L", name), string_printf("%s R", name),
                                         stereo_levels(interface.volume, interface.volume)),
                          interface);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_sega_pcm{
    .id = SOUND_SEGA_PCM,
    .name = "Sega PCM",
    .start = SEGAPCM_sh_start,
    .stop = [] { chips.clear(); },
};

u8 SEGAPCM_r(u32 offset) { return chips[0].read(offset); }
void SEGAPCM_w(u32 offset, u8 data) { chips[0].write(offset, data); }

}  // namespace vesk
