/*
 * Plays one stream of four-bit codes at a variable pitch, drawing a straight line between decoded
 * values. write() keeps the registers and starts, stops, repitches or rescales the playback;
 * next() gives one output sample and decodes the codes that have come due. The level and pitch
 * step follow from the registers, so they are worked out again after a load.
 */
#include "audio/fm/delta_t.h"

#include <algorithm>

#include "audio/sample_math.h"
#include "base/log.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register { CONTROL, ROUTING, START, STOP = 4, PITCH = 9, LEVEL = 11 };

constexpr u8 STOP_BIT = 0x01;
constexpr u8 REPEAT_BIT = 0x10;
constexpr u8 START_BIT = 0x80;

constexpr int smallest_step = 127;
constexpr int largest_step = 24576;

// In 64ths, by a code's magnitude.
constexpr int DELTAT_STEP_SCALE[] = {57, 57, 57, 57, 77, 102, 128, 153};

// Far beyond anything a sample reaches, and far enough from overflow for the host to add to it.
i32 bounded(double value) { return i32(std::clamp<double>(value, -(1 << 29), 1 << 29)); }

}  // namespace

void DeltaTUnit::reset() {
    registers_ = {};
    registers_[ROUTING] = 0xc0;
    pitch_step_ = 0;
    level_ = output_ = 0;
    portstate_ = 0;
    restart();
}

u32 DeltaTUnit::address_register(int reg) const {
    return u32{load_le<u16>(&registers_[reg])} << wiring_.address_shift;
}

// The last byte of the block that the stop register names, or of the memory.
u32 DeltaTUnit::end_address() const {
    const u32 last = address_register(STOP) + low_mask(wiring_.address_shift);
    return wiring_.rom.contains(last) ? last : u32(wiring_.rom.size() - 1);
}

void DeltaTUnit::write(u32 reg, u8 data) {
    if (reg >= registers_.size()) return;
    registers_[reg] = data;
    // Start wins where a write has both bits, and a write with neither leaves the playback as it
    // is.
    if (reg == CONTROL && (data & START_BIT)) {
        start(data);
    } else if (reg == CONTROL && (data & STOP_BIT)) {
        portstate_ = 0;
    } else if (reg == PITCH || reg == PITCH + 1) {
        apply_pitch();
    } else if (reg == LEVEL) {
        apply_level();
    }
}

void DeltaTUnit::start(u8 control) {
    restart();
    fraction_ = 0;
    output_ = 0;
    portstate_ = 0;
    if (wiring_.rom.size() == 0) {
        error_log_printf("YM Delta-T ADPCM rom not mapped\n");
        return;
    }
    // A stop address beyond the memory is only logged, since end_address() falls back to the last
    // byte. A start beyond it, or a pitch step of 0, keeps the unit stopped.
    if (const u32 last = address_register(STOP) + low_mask(wiring_.address_shift);
        last != end_address()) {
        error_log_printf("YM Delta-T ADPCM end out of range: $%08x\n", last);
    }
    if (!wiring_.rom.contains(address_register(START))) {
        error_log_printf("YM Delta-T ADPCM start out of range: $%08x\n", address_register(START));
    } else if (pitch_step_ != 0) {
        portstate_ = control & (START_BIT | REPEAT_BIT);
    }
}

// Also runs when a sample repeats, so it leaves fraction_ alone to keep the loop in time.
void DeltaTUnit::restart() {
    address_ = 2 * address_register(START);
    accumulator_ = target_ = 0;
    step_size_ = smallest_step;
}

void DeltaTUnit::apply_pitch() {
    pitch_step_ = u32(load_le<u16>(&registers_[PITCH]) * clock_scale_);
}

void DeltaTUnit::apply_level() {
    const double old_level = level_;
    level_ = registers_[LEVEL] * wiring_.level_gain;
    // A level of 0 gives no ratio to scale by. Otherwise the line being drawn is rescaled at once:
    // from level 100 to 50, an output of 3000 becomes 1500.
    if (old_level == 0) return;
    output_ = bounded(output_ / old_level * level_);
    slope_ = bounded(slope_ / old_level * level_);
}

void DeltaTUnit::decode_nibble() {
    const u8 code = wiring_.rom.nibble_high_first(address_);
    address_ = (address_ + 1) & 0x1ffffff;

    const i32 before = accumulator_;
    const i32 change = (2 * (code & 7) + 1) * step_size_ / 8;
    accumulator_ = clip_sample(bit(code, 3) ? before - change : before + change);
    step_size_ =
        std::clamp(step_size_ * DELTAT_STEP_SCALE[code & 7] / 64, smallest_step, largest_step);
    // The target is halfway between the old and new accumulator. From 0 with a step size of 127,
    // code 7 adds 15 * 127 / 8 = 238, so the target is 119, and the step size grows to 303.
    target_ = before + (accumulator_ - before) / 2;
}

i32 DeltaTUnit::next() {
    const u32 position = fraction_ + pitch_step_;
    fraction_ = u16(position);
    if (position > 0xffff) {
        const u32 end = 2 * end_address();
        i32 from = 0;
        for (u32 nibbles = position >> 16; nibbles != 0; --nibbles) {
            if (address_ == end) {
                if (!(portstate_ & REPEAT_BIT)) return output_ = portstate_ = 0;
                restart();
            }
            from = target_;
            decode_nibble();
        }
        const i64 level_per_step = i64{level_} * pitch_step_ >> 16;
        // The change for each output sample. With a level of 4 and a pitch step of 16384,
        // level_per_step is 1, so a rise of 100 adds 100 to each of four samples.
        slope_ = bounded(double((target_ - from) * level_per_step));
        // Begins the line as far along as the fraction has already run. A carry needs a pitch step
        // above 0, so the divisor is never 0 here.
        output_ = from * level_ + i32(slope_ * (double(fraction_) / pitch_step_));
    }
    return output_ = bounded(double(output_) + slope_);
}

void DeltaTUnit::register_state(std::string_view module, int instance) {
    state_save_add(module, instance, "DeltaT.regs", registers_);
    state_save_add(module, instance, "DeltaT.portstate", portstate_);
    state_save_add(module, instance, "DeltaT.address", address_);
    state_save_add(module, instance, "DeltaT.step", fraction_);
    state_save_add(module, instance, "DeltaT.acc", accumulator_);
    state_save_add(module, instance, "DeltaT.adpcmd", step_size_);
    state_save_add(module, instance, "DeltaT.adpcml", output_);
    state_save_add(module, instance, "DeltaT.next_leveling", target_);
    state_save_add(module, instance, "DeltaT.resample_step", slope_);
}

void DeltaTUnit::after_load() {
    // A level of 0 makes apply_level() return before rescaling, as the loaded output and slope
    // already include the level.
    level_ = 0;
    apply_level();
    apply_pitch();
    accumulator_ = clip_sample(accumulator_);
    target_ = clip_sample(target_);
    step_size_ = std::clamp(step_size_, smallest_step, largest_step);
}

}  // namespace vesk
