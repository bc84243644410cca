// One chip of the OPN family: the FM voices, the timers, and whichever of an SSG, a DAC and the two
// sample units its model has. Boards use the models' own headers.
#pragma once

#include "audio/fm/adpcm_a.h"
#include "audio/fm/delta_t.h"
#include "audio/fm/fm_timers.h"
#include "audio/fm/opn.h"
#include "audio/psg/ay8910_chip.h"

namespace vesk {

enum class OpnKind { ym2203, ym2608, ym2610, ym2612 };

struct OpnModel {
    OpnKind kind;
    const char* name;
    int clock_divider;   // ahead of the prescaler
    bool has_prescaler;  // else it stays as it comes out of a reset
    bool has_busy_flag;
    u8 heard_channels;  // a bit each
    int fm_shift;       // how the parts are weighed in the output
    int delta_t_shift;
    int catch_up_interval_us;
};

class OpnChip {
public:
    struct Wiring {
        int number = 0;
        int clock = 0;
        IrqHandler irq_handler = nullptr;
        AY8910Chip* ssg = nullptr;
        SampleRom delta_t_rom;
        SampleRom adpcm_a_rom;
    };

    template <void (*Expired)(int chip, FmTimer timer)>
    [[nodiscard]] bool start(const OpnModel& model, const Wiring& wiring,
                             std::span<const MixerInput> outputs) {
        return timers_.create<Expired>(wiring.number) && start_parts(model, wiring, outputs);
    }

    void reset();
    u8 read(int port);
    void write(int port, u8 data);
    void expire(FmTimer timer);
    void before_save();
    void after_load();

private:
    bool start_parts(const OpnModel& model, const Wiring& wiring,
                     std::span<const MixerInput> outputs);
    void register_state();
    bool is(OpnKind kind) const { return model_.kind == kind; }

    void apply_prescaler();
    double period(FmTimer timer) const;
    void run_timers();
    u8 status_with_busy_flag() const;

    void select(u8 reg);
    void write_first_bank(u8 reg, u8 data);
    void write_control(u8 reg, u8 data);
    void write_second_bank(u8 reg, u8 data);
    void apply_channels_and_mask();

    void warn_of_missing_channels() const;
    void add_samples(StereoSample& sum);
    void render(StreamBuffers outputs);

    OpnModel model_{.name = ""};
    Wiring wiring_;
    SoundStream stream_;
    FmTimers timers_;
    FmStatus status_;
    double timer_unit_ = 0;
    std::array<double, 2> last_expiry_{};  // in emulated time; 0 before the first
    double busy_until_ = 0;
    double busy_left_ = 0;  // as the state was saved

    std::array<u8, 2> address_{};
    std::array<u8, 0x30> registers_{};  // those that are not the voices'
    u8 prescaler_select_ = 0;
    u8 end_flags_ = 0;
    OpnCore core_;
    DeltaTUnit delta_t_;
    AdpcmAUnit adpcm_a_;
};

}  // namespace vesk
