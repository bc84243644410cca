// The AY-3-8910 itself, for the FM chips that have one inside as their SSG part. Boards use
// ay8910.h.
#pragma once

#include <array>
#include <optional>

#include "audio/psg/ay8910.h"
#include "audio/psg/square_wave.h"
#include "audio/stream.h"

namespace vesk {

class ChipState;

class AY8910Chip {
public:
    static constexpr int channel_count = 3;

    struct Port {
        ReadFunction<u8> read = nullptr;
        WriteFunction<u8> write = nullptr;
    };

    struct Wiring {
        const char* type_name = "";  // with `number`, for the mixer and the log
        int number = 0;
        int clock = 0;
        int mixing_level = 0;
        std::array<Port, 2> ports;
    };

    [[nodiscard]] bool start(const Wiring& wiring);
    // Also for the SSG part of an FM chip, under the module of a chip of its own.
    void register_state();
    void after_load();
    void reset();
    void set_clock(int clock);
    void set_volume(int channel, int volume);

    void select(u8 number) { register_latch_ = number & 0x0f; }
    void write(u8 data);
    u8 read();

private:
    // 32 levels, walked up or down once or for ever.
    class Envelope {
    public:
        void restart(u8 shape);
        void advance_one_sample();
        int level() const { return step_ ^ (rising_ ? top : 0); }
        void register_state(const ChipState& save);
        void after_load();

        PeriodCounter counter;

    private:
        static constexpr int top = 31;

        int step_ = 0;  // counts down, whichever way the level goes
        bool rising_ = false;
        bool hold_ = false;
        bool alternate_ = false;
        bool holding_ = true;
    };

    void apply(int number, u8 data);
    i64 period_of(int low_register) const;
    bool is_output(int port) const;
    void announce_port_directions();
    void write_port(int port);
    void read_port(int port);

    void render(StreamBuffers buffers);
    void hold_off_the_unheard(i64 time);
    void pass_over_silence(StreamBuffers buffers, i64 time);
    std::array<i64, channel_count> advance_one_sample();
    i64 advance_noise(i64 time);
    int channel_volume(int channel) const;

    Wiring wiring_;
    SoundStream stream_;
    i64 step_ = 1;  // counter units for eight clocks

    int register_latch_ = 0;
    std::array<u8, 16> registers_{};
    std::array<std::optional<bool>, 2> announced_output_;  // the direction a port's board knows of

    std::array<SquareWave, channel_count> tones_;
    PeriodCounter noise_;
    u32 noise_shift_ = 0;
    bool noise_output_ = false;
    Envelope envelope_;
};

// The SSG parts of an FM slot's chips: starts them, gives that of FM chip n, and forgets them.
[[nodiscard]] bool AY8910_fm_start(const SoundSlot& slot, const AY8910Interface& ssg);
AY8910Chip& AY8910_ssg(int fm_chip);
void AY8910_fm_stop();

// For an FM record that repeats the fields of AY8910Interface under their names.
template <typename FmInterface>
AY8910Interface ssg_interface_of(const FmInterface& fm) {
    AY8910Interface ssg{.num = fm.num, .baseclock = fm.baseclock};
    std::ranges::copy(fm.mixing_level, ssg.mixing_level);
    std::ranges::copy(fm.portAread, ssg.portAread);
    std::ranges::copy(fm.portBread, ssg.portBread);
    std::ranges::copy(fm.portAwrite, ssg.portAwrite);
    std::ranges::copy(fm.portBwrite, ssg.portBwrite);
    return ssg;
}

}  // namespace vesk
