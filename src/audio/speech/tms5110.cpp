/*
 * Turns commands on the CTL pins and the bits that M0_callback hands over into speech samples. A
 * pin write first catches the chip up, so that sound already due is made under the old flags, and
 * then changes them. settle() later acts on a Speak command by parsing a first frame, and
 * next_sample() parses another whenever a new frame begins. The synthesizer is thus one frame
 * ahead of the one it plays, and that next frame is what it glides towards.
 */
#include "audio/speech/tms5110.h"

#include <utility>

#include "audio/chip.h"
#include "audio/speech/tms_speech_chip.h"
#include "audio/speech/tms_synthesizer.h"

namespace vesk {
namespace {

// The 32 entries make the pitch field five bits wide. Entry 0 marks an unvoiced frame.
constexpr u8 pitch_table[32] = {0,  17, 19, 21, 23,  25,  27,  29,  31,  33, 35,
                                37, 39, 41, 43, 47,  51,  54,  59,  63,  69, 73,
                                79, 85, 92, 99, 106, 115, 123, 133, 143, 154};

class TMS5110Chip final : public TmsSpeechChip {
public:
    using TmsSpeechChip::catch_up;

    bool start(const TMS5110Interface& interface) {
        M0_callback_ = interface.M0_callback;
        const ChipState save{"TMS5110", 0};
        synthesizer_.start();
        register_output_state(save);
        synthesizer_.register_state(save);
        save("CTL pins", CTL_pins_);
        save("PDC", PDC_);
        save("speaking", speaking_);
        save("talk status", talk_status_);
        return start_output({"TMS5110", interface.mixing_level}, interface.baseclock);
    }

    void after_load() {
        output_after_load();
        synthesizer_.keep_in_range();
    }

    void set_CTL(u8 data) {
        catch_up();
        CTL_pins_ = data & 0x0f;
    }

    // Only a falling edge carries out a command, so the level is recorded on each call and saved
    // with the state. With CTL at 0x0b the mask drops bit 0, which leaves 0x0a, and the chip
    // speaks.
    void set_PDC(bool level) {
        catch_up();
        const bool falls = std::exchange(PDC_, level) && !level;
        if (!falls) return;
        switch (CTL_pins_ & command_mask) {
        case command_reset: speaking_ = talk_status_ = false; break;
        case command_speak: speaking_ = true; break;
        }
    }

    bool is_talking() {
        catch_up();
        return talk_status_;
    }

private:
    static constexpr u8 command_mask = 0x0e;
    static constexpr u8 command_reset = 0x00;
    static constexpr u8 command_speak = 0x0a;

    // Runs its body once for a Speak command, since talk_status_ then bars the way. The frame
    // parsed here becomes the old one when next_sample() parses the second, which gives the first
    // glide both its ends.
    void settle() override {
        if (!speaking_ || talk_status_) return;
        talk_status_ = true;
        M0_callback_();  // a speech ROM needs one pulse before its first bit
        parse_frame();
    }

    // The status drops as soon as the stop frame is read; the frame before it still fades out.
    i16 next_sample() override {
        // Once a stop frame is read speaking_ is false, and is_stopping() alone keeps the last
        // frame coming. The parse after that shifts the stop frame on, is_stopping() turns false,
        // and silence follows.
        if (!speaking_ && !synthesizer_.is_stopping()) return 0;
        if (synthesizer_.needs_frame()) parse_frame();
        return synthesizer_.next_sample();
    }

    void parse_frame() {
        synthesizer_.parse_frame(pitch_table, [this](int width) {
            u32 field = 0;
            // The first bit ends up highest: 1, 0, 1 gives 5.
            for (int i = 0; i < width; ++i) field = field << 1 | (M0_callback_() & 1);
            return field;
        });
        if (synthesizer_.is_stopping()) speaking_ = talk_status_ = false;
    }

    TmsSynthesizer synthesizer_;
    int (*M0_callback_)() = nullptr;
    u8 CTL_pins_ = 0;
    bool PDC_ = false;
    bool speaking_ = false;     // a Speak command is in force
    bool talk_status_ = false;  // and its first frame has been read
};

ChipSet<TMS5110Chip, 1> chips;

bool tms5110_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<TMS5110Interface>(slot);
    // settle() and parse_frame() call the callback without a check, so the chip must not start
    // without one.
    if (!interface.M0_callback) {
        error_log_printf(
            "\n file: 5110intf.c, tms5110_sh_start(), line 53:\n"
            "  Missing _mandatory_ 'M0_callback' function pointer in the TMS5110 interface\n"
            "  This function is used by TMS5110 to call for a single bits\n"
            "  needed to generate the speech\n"
            "  Aborting startup...\n");
        return false;
    }
    register_state_hooks<chips>();
    return chips.add(1, [&](TMS5110Chip& chip, int) { return chip.start(interface); });
}

}  // namespace

extern const SoundTypeInfo sound_type_tms5110{
    .id = SOUND_TMS5110,
    .name = "TMS5110",
    .chip_clock = interface_field<&TMS5110Interface::baseclock>,
    .start = tms5110_sh_start,
    .stop = [] { chips.clear(); },
    .update = [] { chips[0].run_unheard(); },
};

void tms5110_CTL_w(u32, u8 data) { chips[0].set_CTL(data); }
void tms5110_PDC_w(u32, u8 data) { chips[0].set_PDC(bit(data, 0)); }
bool tms5110_status_r() { return chips[0].is_talking(); }
void tms5110_set_frequency(int clock) { chips[0].set_frequency(clock); }

bool tms5110_ready_r() {
    chips[0].catch_up();
    return true;
}

}  // namespace vesk
