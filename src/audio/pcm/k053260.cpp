/*
 * Plays four channels of signed bytes or packed nibbles, each with its own rate, size, volume and
 * pan. Writes bring the stream up to date, pass the value to the channels and keep a copy in the
 * register array, which later reads, key changes and the mode bits rely on. Rendering lets every
 * playing channel add itself to the mix and clear its playing flag at its end, which the status
 * register reports. Channel 0 also serves as the pointer for reading the ROM through a port.
 */
#include "audio/pcm/k053260.h"

#include "audio/chip.h"
#include "audio/pcm/konami_dpcm.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"
#include "core/cpu_interface.h"
#include "core/timer.h"

namespace vesk {
namespace {

enum Register : u32 {
    FIRST_CHANNEL = 0x08,
    KEYS = 0x28,
    STATUS = 0x29,
    LOOP_AND_PACKED = 0x2a,
    PAN_0_1 = 0x2c,
    PAN_2_3 = 0x2d,
    ROM_PORT = 0x2e,
    MODE = 0x2f,
    REGISTER_COUNT,
};

constexpr int mode_rom_read_bit = 0;
constexpr int mode_sound_on_bit = 1;

struct K053260Channel {
    static constexpr int fraction_bits = 16;

    u32 rate = 0;  // where a counter starts that fetches a sample when it reaches 4096
    u32 size = 0;
    u32 start = 0;  // with the bank
    int volume = 0;
    int pan = 0;
    bool loops = false;
    bool packed = false;

    bool playing = false;
    u64 position = 0;  // in bytes from the start
    int packed_value = 0;

    void write(u32 reg, u8 data) {
        enum { RATE_LOW, RATE_HIGH, SIZE_LOW, SIZE_HIGH, START_LOW, START_HIGH, BANK, VOLUME };
        switch (reg) {
        case RATE_LOW: rate = with_bits(rate, 0, 8, data); break;
        case RATE_HIGH: rate = with_bits(rate, 8, 4, data); break;
        case SIZE_LOW: size = with_bits(size, 0, 8, data); break;
        case SIZE_HIGH: size = with_bits(size, 8, 8, data); break;
        case START_LOW: start = with_bits(start, 0, 8, data); break;
        case START_HIGH: start = with_bits(start, 8, 8, data); break;
        case BANK: start = with_bits(start, 16, 8, data); break;
        // Widens 7 bits to 8 by repeating the lowest: 0x7f becomes 0xff and 0 stays 0.
        case VOLUME: volume = (data & 0x7f) << 1 | (data & 1); break;
        }
    }

    void register_state(const ChipState& save) {
        save("rate", rate);
        save("size", size);
        save("start", start);
        save("volume", volume);
        save("pan", pan);
        save("loops", loops);
        save("packed", packed);
        save("playing", playing);
        save("position", position);
        save("packed_value", packed_value);
    }

    void keep_in_range() {
        // A loaded rate of 4096 would make step divide by zero. The other limits are those that
        // register writes and the decoder keep to.
        rate = bits(rate, 0, 12);
        volume = std::clamp(volume, 0, 0xff);
        pan = std::clamp(pan, 0, 7);
        packed_value = std::clamp(packed_value, -128, 127);
    }

    void key_on(SampleRom rom) {
        position = 0;
        packed_value = 0;
        // A start outside the ROM leaves the channel silent, and its status bit stays clear.
        playing = rom.contains(start);

        const u32 end = start + size - 1;
        if (!playing) {
            error_log_printf(
                "K53260: Attempting to start playing past the end of the rom ( start = %06x, end = "
                "%06x ).\n",
                start, end);
        } else if (size > 0 && !rom.contains(end)) {
            error_log_printf(
                "K53260: Attempting to play past the end of the rom ( start = %06x, end = %06x "
                ").\n",
                start, end);
            // The shortened size replaces the one written and stays until the program writes a
            // size again.
            size = u32(rom.size()) - 1 - start;
        }
    }

    u32 step(int clock) const {
        // The rate has 12 bits, so the divisor is 1 to 4096. With a clock of 3579545 and a rate of
        // 0xf00 it is 256, which gives about 13983 samples a second.
        const double frequency = double(clock) / (4096 - rate);
        const double bytes = frequency > 0 ? 65536 / (Machine->audio_sample_rate / frequency) : 0;
        // At an output rate of 44100 that is 20779, or 0.32 of a byte. The lower limit keeps a
        // slow channel from standing still, and the upper one fits the conversion to 32 bits.
        // Packed data holds two samples in a byte, so its step is halved.
        return u32(std::clamp(bytes, 1.0, 0x1p31)) >> packed;
    }

    // A nibble is decoded whenever the position has entered another half of a byte.
    int unpack(SampleRom samples, u32 step) {
        constexpr int half_bit = fraction_bits - 1;
        // The caller adds the step after this, so position - step is where the last sample was
        // taken. At 0x18000 with a step of 0x4000, bit 15 has changed since 0x14000 and nibble 3
        // is decoded. Position 0 has no predecessor and is always decoded.
        if (position == 0 || bit(position ^ (position - step), half_bit)) {
            const int difference =
                konami_dpcm_differences[samples.nibble_high_first(position >> half_bit)];
            // The old value fades by 62/64 before the difference is added: 100 becomes 96.
            // Decoding a nibble twice or leaving one out would therefore shift the values that
            // follow.
            packed_value = std::clamp((packed_value * 62 >> 6) + difference, -128, 127);
        }
        return packed_value;
    }

    void add_to(StereoMix mix, SampleRom rom, int clock) {
        const SampleRom samples = rom.from(start);
        // Worked out once for the whole buffer, as registers change only between renders.
        const u32 increment = step(clock);
        for (StereoSample& sum : mix) {
            // Tested before the fetch, so size 0 ends at once, or repeats the first byte if the
            // channel loops.
            if (position >> fraction_bits >= size) {
                // The decoder starts afresh with each pass, or a loop would drift away from its
                // first round.
                packed_value = 0;
                playing = loops;
                if (!playing) return;
                position = 0;
            }
            const int sample = packed ? unpack(samples, increment)
                                      : samples.signed_byte(position >> fraction_bits);
            position += increment;
            // Pan 0 is wholly left, 4 is the middle and 7 leaves an eighth on the left.
            sum.left += sample * volume * (8 - pan) >> 2;
            sum.right += sample * volume * pan >> 2;
        }
    }
};

class K053260Chip {
public:
    bool start(int number, const StereoOutputs& outputs, SampleRom rom, int clock) {
        rom_ = rom;
        clock_ = clock;
        const ChipState save{"K053260", number};
        save("registers", registers_);
        // The channels are saved beside the registers, because position and decoder value cannot
        // be found again from what was written.
        for (int n = 0; n < channel_count; ++n)
            channels_[n].register_state(save.part(string_printf("ch%d.", n)));
        return stream_.create_multi<&K053260Chip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    void write(u32 reg, u8 data) {
        if (reg >= REGISTER_COUNT) {
            error_log_printf("K053260: Writing past registers\n");
            return;
        }
        stream_.catch_up();
        if (reg >= FIRST_CHANNEL && reg < KEYS) {
            // Register 0x1b is register 3 of channel 2, the high byte of its size.
            channels_[(reg - FIRST_CHANNEL) / 8].write(reg % 8, data);
        } else if (reg == KEYS) {
            set_keys(data);
        } else if (reg == LOOP_AND_PACKED) {
            for (int n = 0; n < channel_count; ++n) {
                channels_[n].loops = bit(data, n);
                channels_[n].packed = bit(data, 4 + n);
            }
        } else if (reg == PAN_0_1 || reg == PAN_2_3) {
            // Gives 0 for the first pan register and 2 for the second.
            const u32 first = 2 * (reg - PAN_0_1);
            channels_[first].pan = int(bits(data, 0, 3));
            channels_[first + 1].pan = int(bits(data, 3, 3));
        }
        // Must come after set_keys, which compares the new keys with the old ones held here.
        registers_[reg] = data;
    }

    void after_load() {
        for (K053260Channel& channel : channels_) channel.keep_in_range();
    }

    u8 read(u32 reg) {
        if (reg == STATUS) return status();
        // With the mode bit clear, the port gives back the byte last written to it.
        if (reg == ROM_PORT && bit(registers_[MODE], mode_rom_read_bit)) return read_rom();
        return reg < REGISTER_COUNT ? registers_[reg] : 0;
    }

private:
    static constexpr int channel_count = 4;

    // Only a change counts. With sound off nothing is played, so a sample that would come to an
    // end ends at once: the sound CPU waits for that in the status.
    void set_keys(u8 keys) {
        for (int n = 0; n < channel_count; ++n) {
            // A sample that ended by itself is not started again by writing the same keys: its bit
            // must first be cleared and then set.
            if (!bit(keys ^ registers_[KEYS], n)) continue;
            K053260Channel& channel = channels_[n];
            if (bit(keys, n)) {
                channel.key_on(rom_);
                if (Machine->audio_sample_rate == 0 && !channel.loops) channel.playing = false;
            } else {
                channel.playing = false;
            }
        }
    }

    u8 status() const {
        u8 status = 0;
        for (int n = 0; n < channel_count; ++n) status = with_bit(status, n, channels_[n].playing);
        return status;
    }

    u8 read_rom() {
        K053260Channel& channel = channels_[0];
        // The offset has 16 bits, so it returns to the start address after 64K bytes. Keying on
        // channel 0 sets it back to 0 as well.
        const u32 offset = channel.start + bits(channel.position, channel.fraction_bits, 16);
        // Each read moves on by one whole byte, in the same position that playing uses.
        channel.position += 1 << channel.fraction_bits;
        if (!rom_.contains(offset)) {
            error_log_printf(
                "%06x: K53260: Attempting to read past rom size in rom Read Mode (offs = %06x, "
                "size = %06x).\n",
                activecpu_get_reg(REG_PC), offset, u32(rom_.size()) - 1);
        }
        return rom_.byte(offset);
    }

    // With the sound switched off the channels run on unheard.
    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (K053260Channel& channel : channels_) {
            if (channel.playing) channel.add_to(mix, rom_, clock_);
        }
        const bool audible = bit(registers_[MODE], mode_sound_on_bit);
        // Only the output is muted, so samples still reach their ends and the status bits still
        // fall.
        write_mix(mix, buffers, [audible](i32 sum) { return audible ? sum : 0; });
    }

    SoundStream stream_;
    SampleRom rom_;
    int clock_ = 0;
    std::array<u8, REGISTER_COUNT> registers_{};
    std::array<K053260Channel, channel_count> channels_;
};

ChipSet<K053260Chip, MAX_K053260> chips;

bool K053260_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<K053260Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](K053260Chip& chip, int i) {
        // A clock of 3579545 gives 111860 calls a second. A clock below 32 gives 0, for which no
        // timer is started, as its period would need a division by zero.
        const int irq_rate = interface.clock[i] / 32;
        if (interface.irq[i] && irq_rate > 0)
            timer_start_periodic(1.0 / irq_rate, 0, interface.irq[i]);

        const auto output = [&](int n) {
            return MixerInput{string_printf("%s #%d Ch %d", sound_type_name(slot), i, n),
                              interface.mixing_level[i][n]};
        };
        return chip.start(chips.number_of(chip), {output(0), output(1)},
                          SampleRom::of_region(interface.region[i]), interface.clock[i]);
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_053260{
    .id = SOUND_053260,
    .name = "053260",
    .chip_count = interface_field<&K053260Interface::num>,
    .chip_clock = interface_field<&K053260Interface::clock>,
    .start = K053260_sh_start,
    .stop = [] { chips.clear(); },
};

void K053260_write(int chip, u32 reg, u8 data) { chips[chip].write(reg, data); }
u8 K053260_read(int chip, u32 reg) { return chips[chip].read(reg); }

}  // namespace vesk
