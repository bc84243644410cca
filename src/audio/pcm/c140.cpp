/*
 * Mixes 24 voices in a stream that runs at the chip's own rate, so no converter is needed. All
 * registers live in one array of bytes. Writing a voice's mode register copies its addresses, bank
 * and flags into the voice, while the volumes and the pitch are read from the array each time it
 * renders. The voice's view of the ROM isn't saved, so it is found again from the bank after
 * loading.
 */
#include "audio/pcm/c140.h"

#include <utility>

#include "audio/chip.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"

namespace vesk {
namespace {

enum VoiceRegister : u32 {
    RIGHT_VOLUME = 0,
    LEFT_VOLUME = 1,
    PITCH = 2,
    BANK = 4,
    MODE = 5,
    START = 6,
    END = 8,
    LOOP = 10,
    VOICE_REGISTER_COUNT = 16,
};

constexpr u32 voice_count = 24;

// mmmmmeee: a signed mantissa, counted from where the range of the exponent below leaves off.
int expand(i8 code) {
    const int mantissa = code >> 3;
    const int exponent = code & 7;
    // Code 0x0b has mantissa 1 and exponent 3: the range starts at 112 and the result is 8 + 112 =
    // 120. Code 0xfb, with mantissa -1, gives -120.
    const int range_start = (16 << exponent) - 16;
    return (mantissa << exponent) + (mantissa < 0 ? -range_start : range_start);
}

// A voice plays from its own copies of the addresses, so a program can write those for the next
// sound while this one is still running.
class C140Voice {
public:
    // Runs for every write to the mode register, whether the key is set or not. Starting from a
    // blank voice drops the old fraction and the two samples kept for interpolation, and a clear
    // key bit leaves the voice silent.
    void set_mode(const u8* reg, SampleRom rom) {
        *this = {};
        key_ = bit(reg[MODE], 7);
        loops_ = bit(reg[MODE], 4);
        compressed_ = bit(reg[MODE], 3);
        position_ = load_be<u16>(reg + START);
        end_ = load_be<u16>(reg + END);
        loop_ = load_be<u16>(reg + LOOP);
        bank_ = reg[BANK];
        set_bank(rom);
    }

    // Bits 3 and 4 of the bank are not wired.
    void set_bank(SampleRom rom) {
        // Bit 5 moves down to bit 3: bank 0x25 becomes 0xd, and its samples start at 0xd0000.
        samples_ = rom.from(with_bit(bits(bank_, 0, 3), 3, bit(bank_, 5)) << 16);
    }

    void register_state(const ChipState& save) {
        save("key", key_);
        save("loops", loops_);
        save("compressed", compressed_);
        save("position", position_);
        save("end", end_);
        save("loop", loop_);
        save("bank", bank_);
        save("fraction", fraction_);
        save("previous", previous_);
        save("last", last_);
    }

    void after_load(SampleRom rom) {
        set_bank(rom);
        previous_ = clip_sample(previous_);
        last_ = clip_sample(last_);
    }

    void add_to(StereoMix mix, const u8* reg) {
        // Twice the pitch is the step in 65536ths of a sample, so a pitch of 0x8000 plays one
        // sample for each output.
        const u32 step = 2 * load_be<u16>(reg + PITCH);
        // A pitch of 0 only pauses the voice: it keeps its key and position, and goes on once a
        // pitch is written.
        if (!key_ || step == 0) return;
        // The largest volume, 255, gives a gain of 340.
        const int left_gain = reg[LEFT_VOLUME] * 32 / voice_count;
        const int right_gain = reg[RIGHT_VOLUME] * 32 / voice_count;
        // Expanded samples reach about 4000, some 32 times the range of linear ones, so 5 more
        // bits come off to make the two equally loud.
        const int shift = compressed_ ? 10 : 5;

        for (StereoSample& sum : mix) {
            if (!advance(step)) return;
            const int sample = previous_ + ((last_ - previous_) * fraction_ >> 16);
            sum.left += sample * left_gain >> shift;
            sum.right += sample * right_gain >> shift;
        }
    }

private:
    // False at the end. A compressed sample is fetched anew for every output.
    bool advance(u32 step) {
        // A fraction of 0xc000 and a step of 0x8000 make 0x14000: one whole sample on, with 0x4000
        // left over.
        const u32 moved = fraction_ + step;
        const u32 whole = moved >> 16;
        fraction_ = u16(moved);
        position_ += whole;
        if (position_ >= end_) {
            // Without a loop the key drops here, and add_to returns before it adds anything more.
            key_ = loops_;
            position_ = loop_;
        }
        if (compressed_) {
            previous_ = std::exchange(last_, expand(samples_.signed_byte(position_)));
        } else if (whole != 0) {
            // While the position stays on the same byte, both samples are kept and only the
            // fraction between them moves.
            previous_ = std::exchange(last_, samples_.signed_byte(position_));
        }
        return key_;
    }

    u8 bank_ = 0;        // as it was when the voice was keyed
    SampleRom samples_;  // from the start of the bank
    bool key_ = false;
    bool loops_ = false;
    bool compressed_ = false;
    u32 position_ = 0;
    u32 end_ = 0;
    u32 loop_ = 0;
    u16 fraction_ = 0;
    int previous_ = 0;
    int last_ = 0;
};

class C140Chip {
public:
    bool start(const C140Interface& interface) {
        rom_ = SampleRom::of_region(interface.region);
        const ChipState save{"C140", 0};
        save("registers", registers_);
        for (u32 v = 0; v < voice_count; ++v)
            voices_[v].register_state(save.part(string_printf("voice%u.", v)));
        const int levels = stereo_levels(interface.mixing_level, interface.mixing_level);
        return stream_.create_multi<&C140Chip::render>(
            this, stereo_outputs("C140 Left", "C140 Right", levels), interface.frequency);
    }

    u8 read(u32 offset) const { return registers_[offset % registers_.size()]; }

    void after_load() {
        for (C140Voice& voice : voices_) voice.after_load(rom_);
    }

    void write(u32 offset, u8 data) {
        // Must come before the byte is stored, as rendering reads volumes and pitch straight from
        // the registers.
        stream_.catch_up();
        offset %= registers_.size();
        registers_[offset] = data;
        const u32 v = offset / VOICE_REGISTER_COUNT;
        // The voices take up the first 0x180 registers; those above merely hold what is written.
        if (v < voice_count && offset % VOICE_REGISTER_COUNT == MODE)
            voices_[v].set_mode(voice_registers(v), rom_);
    }

private:
    const u8* voice_registers(u32 v) const { return &registers_[v * VOICE_REGISTER_COUNT]; }

    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (u32 v = 0; v < voice_count; ++v) voices_[v].add_to(mix, voice_registers(v));
        // One voice at its loudest adds 127 * 340 >> 5 = 1349, which comes out as 10792.
        write_mix(mix, buffers, [](i32 sum) { return sum * 8; });
    }

    SoundStream stream_;
    SampleRom rom_;
    std::array<u8, 0x200> registers_{};
    std::array<C140Voice, voice_count> voices_;
};

ChipSet<C140Chip, 1> chips;

bool C140_sh_start(const SoundSlot& slot) {
    register_state_hooks<chips>();
    return chips.add(
        1, [&](C140Chip& chip, int) { return chip.start(sound_interface<C140Interface>(slot)); });
}

}  // namespace

extern const SoundTypeInfo sound_type_c140{
    .id = SOUND_C140,
    .name = "C140",
    .start = C140_sh_start,
    .stop = [] { chips.clear(); },
};

u8 C140_r(u32 offset) { return chips[0].read(offset); }
void C140_w(u32 offset, u8 data) { chips[0].write(offset, data); }

}  // namespace vesk
