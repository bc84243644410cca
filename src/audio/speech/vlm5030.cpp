/*
 * Turns latched bytes and pin edges from the CPU into speech. The latched byte takes its meaning
 * from the pin that moves: a fall of RST stores it as the parameter, a fall of ST as half an
 * address or as the phrase to start. Rendering then drives the rest: samples count down a
 * sub-frame, sub-frames step the interpolation, and a spent frame has the next one parsed from the
 * ROM. With sound on, a phrase's end drops BSY during rendering, so is_busy() catches the stream
 * up first.
 */
#include "audio/speech/vlm5030.h"

#include <bit>
#include <utility>

#include "audio/chip.h"
#include "audio/speech/lpc_lattice.h"
#include "base/noise.h"

namespace vesk {
namespace {

// Samples between pulses. The first entry, when the pitch offset is 0, makes is_voiced() false and
// so selects noise.
constexpr u8 pitch_table[32] = {1,  22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 34, 36,  38,  40,  42,
                                44, 46, 50, 54, 58, 62, 66, 70, 74, 78, 86, 94, 102, 110, 118, 126};
constexpr u8 energy_table[32] = {0,   2,   4,   6,   10,  12,  14,  18,  22,  26, 30,
                                 34,  38,  44,  48,  54,  62,  68,  76,  84,  94, 102,
                                 114, 124, 136, 150, 164, 178, 196, 214, 232, 254};

// The table sizes are part of the frame format: decode_voice_frame() takes each field's width from
// them. A table of another size would shift the fields read after it.
constexpr i16 k1[64] = {
    -24898, -25672, -26446, -27091, -27736, -28252, -28768, -29155, -29542, -29929, -30316,
    -30574, -30832, -30961, -31219, -31348, -31606, -31735, -31864, -31864, -31993, -32122,
    -32122, -32251, -32251, -32380, -32380, -32380, -32509, -32509, -32509, -32509, 24898,
    23995,  22963,  21931,  20770,  19480,  18061,  16642,  15093,  13416,  11610,  9804,
    7998,   6063,   3999,   1935,   0,      -1935,  -3999,  -6063,  -7998,  -9804,  -11610,
    -13416, -15093, -16642, -18061, -19480, -20770, -21931, -22963, -23995};
constexpr i16 k2[32] = {0,      -3096,  -6321,  -9417,  -12513, -15351, -18061, -20770,
                        -23092, -25285, -27220, -28897, -30187, -31348, -32122, -32638,
                        0,      32638,  32122,  31348,  30187,  28897,  27220,  25285,
                        23092,  20770,  18061,  15351,  12513,  9417,   6321,   3096};
constexpr i16 k3_k4[16] = {0,     -3999, -8127, -12255, -16384, -20383, -24511, -28639,
                           32638, 28639, 24511, 20383,  16254,  12255,  8127,   3999};
constexpr i16 k5_k10[8] = {0, -8127, -16384, -24511, 32638, 24511, 16254, 8127};
constexpr std::span<const i16> k_tables[LPC_STAGES] = {k1,     k2,     k3_k4,  k3_k4,  k5_k10,
                                                       k5_k10, k5_k10, k5_k10, k5_k10, k5_k10};

// The byte that is latched as RST falls.
struct SpeechParameter {
    // Bits 0 and 1 set the interpolation step, 3 to 5 the sub-frame's length, 6 and 7 the pitch. A
    // value of 0 gives four sub-frames of 40 samples to a frame.
    u8 value = 0;

    // Quarters of a frame that each sub-frame covers.
    int interp_step() const { return bit(value, 1) ? 4 : bit(value, 0) ? 2 : 1; }

    // Samples to a sub-frame.
    u8 frame_size() const {
        constexpr u8 sizes[] = {40, 30, 20, 20, 40, 60, 50, 50};
        return sizes[bits(value, 3, 3)];
    }

    // Added to the period, so -8 raises the voice and 8 lowers it.
    int pitch_offset() const { return bit(value, 7) ? -8 : bit(value, 6) ? 8 : 0; }
};

// From the lowest of its 48 bits: a 0, the pitch, the energy, and k10 down to k1.
LpcFrame decode_voice_frame(u64 data, int pitch_offset) {
    LpcFrame frame{.energy = energy_table[bits(data, 6, 5)],
                   .pitch = u8(pitch_table[bits(data, 1, 5)] + pitch_offset)};
    // Six fields of 3 bits, two of 4, then 5 and 6 make 37 bits, which end exactly at bit 47.
    for (int i = LPC_STAGES - 1, low = 11; i >= 0; --i) {
        const int width = std::countr_zero(k_tables[i].size());
        frame.k[i] = k_tables[i][bits(data, low, width)];
        low += width;
    }
    return frame;
}

class VLM5030Chip {
public:
    bool start(const VLM5030Interface& interface) {
        constexpr int clocks_per_sample = 440;
        rom_ = SampleRom::of_region(interface.memory_region);
        // A size of 0x4000 gives a mask of 0x3fff. set_rom() leaves the mask alone, so a bank
        // switched in later is read through it too.
        address_mask_ = (interface.memory_size ? interface.memory_size : u32(rom_.size())) - 1;
        noise_ = Noise(machine_noise.next());
        register_state();

        // The second channel plays nothing, but boards and settings count on its being there.
        return stream_.create<&VLM5030Chip::render>(this, {"VLM5030", interface.volume},
                                                    interface.baseclock / clocks_per_sample) &&
               mixer_alloc_channel(interface.volume) != NO_CHANNEL;
    }

    void set_rom(SampleRom rom) { rom_ = rom; }
    void latch(u8 data) { latch_data_ = data; }
    void set_VCU(bool level) { pin_VCU_ = level; }
    void catch_up() const { stream_.catch_up(); }

    bool is_busy() const {
        catch_up();
        return pin_BSY_;
    }

    // Only edges act. When RST rises again, an idle chip keeps the parameter latched at the fall,
    // while a busy one goes through reset(), which clears it.
    void set_RST(bool level) {
        if (std::exchange(pin_RST_, level) == level) return;
        if (!level) {
            parameter_ = {latch_data_};
        } else if (pin_BSY_) {
            reset();
        }
    }

    void set_ST(bool level) {
        if (std::exchange(pin_ST_, level) == level) return;
        if (level) {
            phase_ = Phase::setup;
            pin_BSY_ = true;
        } else if (pin_VCU_) {
            // The low byte of 1 makes the word nonzero even for a high byte of 0. A latched 0x12
            // is held as 0x1201 until start_phrase() uses it.
            vcu_addr_h_ = make_word(latch_data_, 1);
        } else if (Machine->audio_sample_rate == 0) {
            // Without sound nothing is rendered, so no phrase would ever reach its end and BSY
            // would stay high.
            pin_BSY_ = false;
        } else {
            start_phrase();
        }
    }

    // The state leaves out current_, which follows from old_, target_ and the interpolation count.
    void after_load() { interpolate(); }

private:
    enum class Phase : u8 { reset, idle, setup, wait, run, stop, end };

    static constexpr int quarters_per_frame = 4;

    u8 read_rom(u32 address) const { return rom_.byte(address & address_mask_); }

    void reset() {
        phase_ = Phase::reset;
        pin_BSY_ = false;
        parameter_ = {};
        address_ = vcu_addr_h_ = interp_count_ = 0;
        sample_count_ = pitch_count_ = 0;
        old_ = new_ = current_ = target_ = {};
        lattice_ = {};
    }

    // Samples owed so far are rendered before the address and counters change. The ROM's first
    // frame is not parsed at once: with a parameter of 0, five sub-frames of 40 samples pass
    // first.
    void start_phrase() {
        catch_up();
        if (vcu_addr_h_) {
            address_ = make_word(high_byte(std::exchange(vcu_addr_h_, 0)), latch_data_);
        } else {
            // Entries are two bytes, high byte first. Bit 0 of the number serves as address bit 8:
            // number 4 is read at 0x004, number 5 at 0x104.
            const u32 entry = make_word(bit(latch_data_, 0), latch_data_ & 0xfe);
            address_ = make_word(read_rom(entry), read_rom(entry + 1));
        }
        sample_count_ = parameter_.frame_size();
        interp_count_ = quarters_per_frame;
        phase_ = Phase::run;
    }

    // Gives the frame's length in quarters, or 0 at the end of the phrase. A first byte of
    // nnnnnne1 stands alone: the end, or silence for 2 (n + 1) frames.
    u16 parse_frame() {
        constexpr int voice_frame_bytes = 6;
        // new_ stays cleared unless a voice frame is decoded, so silence and the phrase's end both
        // have zero energy.
        old_ = std::exchange(new_, {});
        // 0x05 has n = 1, which gives 2 * 2 * 4 = 16 quarters, or four frames of silence; n = 31
        // gives 256, which wraps to 0.
        if (const u8 control = read_rom(address_); bit(control, 0)) {
            ++address_;
            // The sub-frame count has eight bits: a silence of 256 sub-frames or more wraps, and
            // one that wraps to 0 ends the phrase as an end frame does.
            return bit(control, 1) ? 0 : u8((bits(control, 2, 6) + 1) * 2 * quarters_per_frame);
        }

        u64 data = 0;
        for (int i = 0; i < voice_frame_bytes; ++i) data |= u64{read_rom(address_++)} << 8 * i;
        new_ = decode_voice_frame(data, parameter_.pitch_offset());
        error_log_printf("VLM5030 %04X voice \n", address_);
        return quarters_per_frame;
    }

    void begin_sub_frame() {
        sample_count_ = parameter_.frame_size();
        if (interp_count_ == 0) {
            interp_count_ = parse_frame();
            if (interp_count_ == 0) {
                // The stop phase lasts one sub-frame, as next_sample() ends it once sample_count_
                // runs out. A full count makes that sub-frame move interp_step() quarters toward
                // silence; a count of 0 would jump there.
                interp_count_ = quarters_per_frame;
                phase_ = Phase::stop;
            }
            target_ = old_.energy == 0 ? old_ : new_;  // silence stays silent for a whole frame
        }
        // The parameter can change in mid-frame, so a step of 4 may meet a count of 3; unfloored,
        // the unsigned count would wrap.
        interp_count_ = u16(std::max(interp_count_ - parameter_.interp_step(), 0));
        interpolate();
    }

    bool is_voiced() const { return old_.pitch > 1; }

    void interpolate() {
        // A count of 3 is one quarter of the way, and 0 is the target itself.
        const int quarters = quarters_per_frame - interp_count_ % quarters_per_frame;
        const auto between = [quarters](int from, int to) {
            return from + (to - from) * quarters / quarters_per_frame;
        };
        current_.energy = u16(between(old_.energy, target_.energy));
        // An unvoiced pitch of 0 or 1 is held, not blended. It returns pitch_count_ to 0 at each
        // sample, so a voiced frame that follows opens with a pulse.
        current_.pitch = is_voiced() ? u8(between(old_.pitch, target_.pitch)) : old_.pitch;
        for (int i = 0; i < LPC_STAGES; ++i) current_.k[i] = i16(between(old_.k[i], target_.k[i]));
    }

    // One pulse a period when voiced, else the full energy with a random sign. Only unvoiced
    // samples advance the noise.
    int excitation() {
        if (old_.energy == 0) return 0;
        if (is_voiced()) return pitch_count_ == 0 ? current_.energy : 0;
        return bit(noise_.next(), 0) ? current_.energy : -current_.energy;
    }

    i16 synthesize() {
        if (sample_count_ == 0) begin_sub_frame();
        const i32 output = lattice_.filter(excitation(), current_.k);
        --sample_count_;
        if (++pitch_count_ >= current_.pitch) pitch_count_ = 0;
        // 511 * 64 is 32704, which fits 16 bits.
        return i16(std::clamp(output, -511, 511) * 64);
    }

    i16 next_sample() {
        // Has to come before the switch, or synthesize() would find the sub-frame empty and begin
        // another one.
        if (phase_ == Phase::stop && sample_count_ == 0) phase_ = Phase::end;
        switch (phase_) {
        case Phase::run:
        case Phase::stop: return synthesize();
        case Phase::setup: phase_ = Phase::wait; break;
        case Phase::end:
            pin_BSY_ = false;
            phase_ = Phase::idle;
            break;
        default: break;
        }
        return 0;
    }

    void render(StreamBuffer buffer) {
        for (i16& sample : buffer) sample = next_sample();
    }

    // The names, slips of the pen included, are part of the file format.
    void register_state() {
        const ChipState save{"VLM5030", 0};
        save("address", address_);
        save("busy", pin_BSY_);
        save("start", pin_ST_);
        save("vcu", pin_VCU_);
        save("reset", pin_RST_);
        save("data", latch_data_);
        save("vcu_addr", vcu_addr_h_);
        save("parameter", parameter_.value);
        save("phase", phase_);
        save("interporator", interp_count_);
        save("sample count", sample_count_);
        save("pitch count", pitch_count_);
        save("old energy", old_.energy);
        save("old pitch", old_.pitch);
        save("old K", old_.k);
        save("tartget energy", target_.energy);
        save("tartget pitch", target_.pitch);
        save("tartget K", target_.k);
        save("new energy", new_.energy);
        save("new pitch", new_.pitch);
        save("new K", new_.k);
        save("x", lattice_.x);
        save("noise", noise_.state());
    }

    SoundStream stream_;
    SampleRom rom_;
    u32 address_mask_ = 0;

    bool pin_BSY_ = false;
    bool pin_ST_ = false;
    bool pin_VCU_ = false;
    bool pin_RST_ = false;
    u8 latch_data_ = 0;
    u16 vcu_addr_h_ = 0;  // bit 0 says that a high byte has been latched
    SpeechParameter parameter_;

    Phase phase_ = Phase::idle;
    u16 address_ = 0;
    u16 interp_count_ = 0;  // quarters left of the frame
    u8 sample_count_ = 0;   // samples left of the sub-frame
    u8 pitch_count_ = 0;
    // old_ and target_ are the ends of the interpolation and current_ the point between them that
    // is heard. new_ is the frame last parsed, and becomes old_ at the next parse.
    LpcFrame old_;
    LpcFrame new_;
    LpcFrame current_;
    LpcFrame target_;
    LpcLattice lattice_;
    Noise noise_;  // the unvoiced frames', drawn at the output rate
};

ChipSet<VLM5030Chip, 1> chips;

bool VLM5030_sh_start(const SoundSlot& slot) {
    return chips.add(1, [&](VLM5030Chip& chip, int) {
        register_state_hooks<chips>();
        return chip.start(sound_interface<VLM5030Interface>(slot));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_vlm5030{
    .id = SOUND_VLM5030,
    .name = "VLM5030",
    .chip_clock = interface_field<&VLM5030Interface::baseclock>,
    .start = VLM5030_sh_start,
    .stop = [] { chips.clear(); },
    .update = [] { chips[0].catch_up(); },
};

void VLM5030_data_w(u32, u8 data) { chips[0].latch(data); }
void VLM5030_reset_w(bool state) { chips[0].set_RST(state); }
void VLM5030_start_w(bool state) { chips[0].set_ST(state); }
void VLM5030_vcu_w(bool state) { chips[0].set_VCU(state); }
bool VLM5030_busy_r() { return chips[0].is_busy(); }
void VLM5030_set_rom(SampleRom rom) { chips[0].set_rom(rom); }

}  // namespace vesk
