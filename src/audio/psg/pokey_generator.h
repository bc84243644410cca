// The sound half of a POKEY: four dividers and the polynomial counters that roughen them. It does
// not step through the input clocks, but from one divider's underflow to the next.
#pragma once

#include <array>

#include "audio/stream.h"

namespace vesk {

class ChipState;

class POKEYGenerator {
public:
    static constexpr int channel_count = 4;

    // The bits of AUDCTL.
    enum Control : u8 {
        BASE_15KHZ = 0x01,
        CH2_HIGH_PASS = 0x02,
        CH1_HIGH_PASS = 0x04,
        CH34_JOINED = 0x08,
        CH12_JOINED = 0x10,
        CH3_FAST = 0x20,
        CH1_FAST = 0x40,
        SHORT_POLY = 0x80,
    };

    void start(int clock, int sample_rate);

    // Channels count from 0. These give a bit for each channel whose divider was set anew.
    u8 write_audf(int channel, u8 data);
    u8 write_audc(int channel, u8 data);
    u8 write_audctl(u8 data);

    // Has every divider underflow at once.
    void restart();

    u8 audc(int channel) const { return channels_[channel].audc; }
    bool has(Control control) const { return audctl_ & control; }
    int period(int channel) const { return channels_[channel].period; }

    // Eight bits of the selected polynomial counter, that many clocks after its reset.
    u8 random_byte(u64 clocks) const;

    void render(StreamBuffer buffer);

    void register_state(const ChipState& save);
    void after_load();

private:
    static constexpr int stopped = 0x7fffffff;

    struct Channel {
        u8 audf = 0;
        u8 audc = 0;
        int period = 4;     // clocks between underflows
        int countdown = 0;  // clocks until the next
        int amplitude = 0;
        bool flipflop = false;
        bool sounding = false;  // or else held at a constant level
    };

    bool is_joined(int channel) const { return has(channel < 2 ? CH12_JOINED : CH34_JOINED); }
    bool clocks_a_filter(int channel) const;
    int period_from_registers(int channel) const;
    u8 recalculate(u8 channel_mask);
    bool next_output(const Channel& channel) const;
    void underflow(int channel);
    void let_pass(int clocks);

    std::array<Channel, channel_count> channels_{};
    u8 audctl_ = 0;

    u32 clocks_per_sample_ = 1;  // 24.8 bits
    u32 sample_fraction_ = 0;
    int sample_countdown_ = 0;

    u64 poly_clock_ = 0;  // where the polynomial counters stood at the last underflow
    u64 poly_lag_ = 0;    // clocks since
};

}  // namespace vesk
