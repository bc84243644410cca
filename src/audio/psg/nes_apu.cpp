/*
 * Emulates up to two N2A03 sound units behind the sound system's start, stop and update hooks and
 * a pair of register functions. A register write first has the stream render up to the present
 * with the old settings, then goes to the channel its offset selects, so a change is heard from
 * the moment it was made. Rendering asks the five channels for a sample each and mixes them. The
 * delta channel only notes that it wants an interrupt, and the chip passes this on to its CPU.
 */
#include "audio/psg/nes_apu.h"

#include "audio/chip.h"
#include "audio/cpu_hooks.h"
#include "audio/psg/frame_timing.h"
#include "audio/psg/nes_apu_channels.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

// A channel's number is its bit in the enable register, and a quarter of its registers' offset.
enum ChannelNumber { SQUARE_0, SQUARE_1, TRIANGLE, NOISE, DELTA };

constexpr u32 enable_register = 0x15;
constexpr u32 register_count = 0x18;
constexpr double cpu_clock = 1789772.727;
constexpr int no_cpu = -1;

// The && skips n-- for other CPUs, so n counts down at N2A03s only. With n = 1 and an N2A03 as
// CPUs 0 and 2, the result is 2. With too few of them it is no_cpu, and the chip plays without
// interrupting.
int nth_n2a03(int n) {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        if (cpunum_entry(cpu).type_number == CPU_N2A03 && n-- == 0) return cpu;
    }
    return no_cpu;
}

class NESAPUChip {
public:
    bool start(int number, const MixerInput& output, SampleRom memory, int cpu) {
        register_state(number);
        const FrameTiming frame = FrameTiming::of_machine();
        // At 44100 samples a second this is about 40.6 clocks, the time by which a pitch divider
        // moves for one sample.
        timing_ = {frame.frame_length, float(cpu_clock / frame.sample_rate)};
        delta_.connect(memory);
        cpu_ = cpu;
        return stream_.create<&NESAPUChip::render>(this, output, frame.sample_rate);
    }

    u8 read(u32 offset) const { return offset < register_count ? registers_[offset] : 0; }

    void write(u32 offset, u8 data) {
        // Offsets 0x14 to 0x17 divide to 5 and match no case below: 0x15 goes on to enable(), and
        // the others are just kept for read().
        if (offset >= register_count) return;
        registers_[offset] = data;
        stream_.catch_up();
        const int reg = offset % 4;
        switch (offset / 4) {
        case SQUARE_0: squares_[0].write(reg, data, timing_); break;
        case SQUARE_1: squares_[1].write(reg, data, timing_); break;
        case TRIANGLE: triangle_.write(reg, data, timing_); break;
        case NOISE: noise_.write(reg, data, timing_); break;
        case DELTA: delta_.write(reg, data); break;
        }
        if (offset == enable_register) enable(data);
    }

    void catch_up() const { stream_.catch_up(); }

    // The loaded registers are not written again: the channels' own state was saved beside them,
    // and a replay would strike notes anew.
    void after_load() {
        for (nes_apu::Square& square : squares_) square.keep_in_range();
        triangle_.keep_in_range();
        noise_.keep_in_range();
        delta_.keep_in_range();
    }

private:
    void register_state(int number) {
        const ChipState save{"NES APU", number};
        save("registers", registers_);
        squares_[0].register_state(save.part("square 0 "));
        squares_[1].register_state(save.part("square 1 "));
        triangle_.register_state(save.part("triangle "));
        noise_.register_state(save.part("noise "));
        delta_.register_state(save.part("delta "));
    }

    void enable(u8 channels) {
        squares_[0].set_enabled(bit(channels, SQUARE_0));
        squares_[1].set_enabled(bit(channels, SQUARE_1));
        triangle_.set_enabled(bit(channels, TRIANGLE));
        noise_.set_enabled(bit(channels, NOISE));
        delta_.set_enabled(bit(channels, DELTA));
    }

    void render(StreamBuffer buffer) {
        for (i16& sample : buffer) {
            const int sum = squares_[0].next_sample(timing_) + squares_[1].next_sample(timing_) +
                            triangle_.next_sample(timing_) + noise_.next_sample(timing_) +
                            delta_.next_sample(timing_);
            // The channels together reach from -93 to 92, within the clamp. The factor spreads 8
            // bits over 16, so 92 becomes 23552.
            sample = i16(std::clamp(sum, -128, 127) * 256);
        }
        // Taken after the loop, so the interrupt comes once the buffer is full and not at the
        // sample that asked for it.
        if (delta_.take_interrupt()) interrupt_cpu();
    }

    // At the end of a frame no CPU is active, and the entry must not land in another's memory.
    void interrupt_cpu() const {
        if (cpu_ == no_cpu) return;
        cpu_context_push(cpu_);
        n2a03_enter_irq();
        cpu_context_pop();
    }

    SoundStream stream_;
    int cpu_ = no_cpu;
    nes_apu::Timing timing_;
    std::array<u8, register_count> registers_{};

    std::array<nes_apu::Square, 2> squares_{};
    nes_apu::Triangle triangle_;
    nes_apu::NoiseChannel noise_;
    nes_apu::DeltaChannel delta_;
};

ChipSet<NESAPUChip, MAX_NESAPU> chips;

bool NESAPU_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<NESInterface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](NESAPUChip& chip, int i) {
        return chip.start(chips.number_of(chip),
                          {string_printf("%s #%d", sound_type_name(slot), i), interface.volume[i]},
                          SampleRom::of_region(interface.region[i]), nth_n2a03(i));
    });
}

void NESAPU_sh_update() {
    // Catching up also delivers a delta interrupt that has come due since the last register write.
    for (const NESAPUChip& chip : chips) chip.catch_up();
}

}  // namespace

extern const SoundTypeInfo sound_type_nintendo{
    .id = SOUND_NINTENDO,
    .name = "Nintendo",
    .chip_count = interface_field<&NESInterface::num>,
    .start = NESAPU_sh_start,
    .stop = [] { chips.clear(); },
    .update = NESAPU_sh_update,
};

u8 NESAPU_read(int chip, u32 offset) { return chips[chip].read(offset); }
void NESAPU_write(int chip, u32 offset, u8 data) { chips[chip].write(offset, data); }

}  // namespace vesk
