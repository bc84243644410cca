// The Delta-T unit: the one-voice ADPCM player inside the YM2608, the YM2610 and the Y8950. Its
// output moves in a straight line from one decoded level to the next.
#pragma once

#include <array>
#include <string_view>

#include "audio/sample_rom.h"

namespace vesk {

class DeltaTUnit {
public:
    // How the host has it wired.
    struct Wiring {
        SampleRom rom;
        int address_shift = 0;  // from an address register to bytes
        int level_gain = 1;
    };

    void connect(const Wiring& wiring) { wiring_ = wiring; }

    // The host's samples for each output sample. It takes effect with the next pitch.
    void set_clock_scale(double scale) { clock_scale_ = scale; }

    void reset();
    void write(u32 reg, u8 data);

    bool playing() const { return portstate_ != 0; }
    bool heard_left() const { return bit(registers_[1], 7); }
    bool heard_right() const { return bit(registers_[1], 6); }

    // One output sample of a playing unit. After the sample's end it is no longer playing.
    i32 next();

    void register_state(std::string_view module, int instance);
    void after_load();

private:
    u32 address_register(int reg) const;
    u32 end_address() const;
    void start(u8 control);
    void restart();
    void apply_pitch();
    void apply_level();
    void decode_nibble();

    Wiring wiring_;
    double clock_scale_ = 0;
    std::array<u8, 16> registers_{};
    u32 pitch_step_ = 0;  // 16.16 nibbles for each output sample
    i32 level_ = 0;

    u8 portstate_ = 0;
    u32 address_ = 0;  // in nibbles
    u16 fraction_ = 0;
    i32 accumulator_ = 0;
    i32 step_size_ = 0;
    i32 target_ = 0;  // half way between the last two accumulators
    i32 output_ = 0;
    i32 slope_ = 0;
};

}  // namespace vesk
