/*
 * Takes bytes from the CPU into a FIFO and speaks them, reporting its progress through status bits
 * and an interrupt line. The same FIFO carries commands and speech: settle() pops bytes as
 * commands until one of them sets speaking_, and from then on parse_frame() takes them bit by bit.
 * The public calls catch the chip up before they look at or change anything, so that they see the
 * FIFO as it stands at the present. Speech ends either after a stop frame has faded out or at once
 * when a frame can't be completed, and both ways lead through end_speech().
 */
#include "audio/speech/tms5220.h"

#include <utility>

#include "audio/chip.h"
#include "audio/speech/tms_speech_chip.h"
#include "audio/speech/tms_synthesizer.h"

namespace vesk {
namespace {

// The 64 entries make the pitch field six bits wide. Entry 0 marks an unvoiced frame.
constexpr u8 pitch_table[64] = {0,   16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26, 27,
                                28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39, 40,
                                41,  42,  43,  45,  47,  49,  51,  53,  54,  57,  59,  61, 63,
                                66,  69,  71,  73,  77,  79,  81,  85,  87,  92,  95,  99, 102,
                                106, 110, 115, 119, 123, 128, 133, 138, 143, 149, 154, 160};

// Bytes go in, and come out whole or bit by bit, lowest first.
class SpeechFifo {
public:
    static constexpr int capacity = 16;

    int count() const { return count_; }
    int bits_left() const { return 8 * count_ - bits_taken_; }

    // Doesn't check for room: a push at 16 bytes would overwrite the head and let the count run
    // past the capacity, so write() checks first.
    void push(u8 byte) { bytes_[(head_ + count_++) % capacity] = byte; }

    // Needs at least one byte. Bits of it not yet taken are dropped, and the next byte starts at
    // its bit 0.
    u8 pop() {
        const u8 byte = bytes_[head_];
        head_ = (head_ + 1) % capacity;
        --count_;
        bits_taken_ = 0;
        return byte;
    }

    void register_state(const ChipState& save) {
        save("fifo", bytes_);
        save("fifo head", head_);
        save("fifo count", count_);
        save("fifo bits taken", bits_taken_);
    }

    void keep_in_range() {
        head_ = std::clamp(head_, 0, capacity - 1);
        count_ = std::clamp(count_, 0, capacity);
        bits_taken_ = std::clamp(bits_taken_, 0, 7);
    }

    // The first bit taken is the field's highest.
    u32 take_field(int width) {
        // Needs bits_left() to be at least the width. A byte 0x0b gives its low bits as 1, 1, 0,
        // 1, so a field of four reads as 13.
        u32 field = 0;
        for (int i = 0; i < width; ++i) {
            field = field << 1 | bit(bytes_[head_], bits_taken_);
            if (++bits_taken_ == 8) pop();
        }
        return field;
    }

private:
    std::array<u8, capacity> bytes_{};
    int head_ = 0;
    int count_ = 0;
    int bits_taken_ = 0;  // of the byte at the head
};

class TMS5220Chip final : public TmsSpeechChip {
public:
    bool start(const TMS5220Interface& interface) {
        irq_ = interface.irq;
        const ChipState save{"TMS5220", 0};
        synthesizer_.start();
        register_output_state(save);
        synthesizer_.register_state(save);
        fifo_.register_state(save);
        save("speak delay", speak_delay_);
        save("speaking", speaking_);
        save("talk status", talk_status_);
        save("buffer low", buffer_low_);
        save("buffer empty", buffer_empty_);
        save("irq pin", irq_pin_);
        return start_output({"TMS5220", interface.mixing_level}, interface.baseclock);
    }

    void after_load() {
        output_after_load();
        synthesizer_.keep_in_range();
        fifo_.keep_in_range();
    }

    // The flags are set directly and not through check_buffer_low(), so that emptying the FIFO
    // raises no interrupt. The irq callback hears of the reset only if the line was high.
    void reset() {
        catch_up();
        synthesizer_.reset();
        fifo_ = {};
        speak_delay_ = 0;
        speaking_ = talk_status_ = false;
        buffer_low_ = buffer_empty_ = true;
        set_interrupt(false);
    }

    // A byte that finds the FIFO full is lost. A command is only stored here; settle() takes it
    // out later.
    void write(u8 data) {
        catch_up();
        if (fifo_.count() < SpeechFifo::capacity) {
            fifo_.push(data);
            if (speaking_) buffer_empty_ = false;
        }
        check_buffer_low();
    }

    u8 read_status() {
        catch_up(even_if_nothing_is_owed);
        set_interrupt(false);
        return (talk_status_ ? TMS5220_TALK_STATUS : 0) | (buffer_low_ ? TMS5220_BUFFER_LOW : 0) |
               (buffer_empty_ ? TMS5220_BUFFER_EMPTY : 0);
    }

    bool is_ready() {
        catch_up(even_if_nothing_is_owed);
        // Turns false at 15 bytes, while write() still has room for one more.
        return fifo_.count() < SpeechFifo::capacity - 1;
    }

    bool is_interrupting() {
        catch_up(even_if_nothing_is_owed);
        return irq_pin_;
    }

private:
    static constexpr int even_if_nothing_is_owed = -1;
    static constexpr int low_water_mark = 9;
    static constexpr int speak_external = 6;  // in bits 4 to 6

    enum class Data { consume, only_look };

    void settle() override {
        while (!speaking_ && fifo_.count() > 0) process_command();
        // Nine bytes hold 72 bits, and the longest frame takes 50: 4 for energy, 1 for repeat, 6
        // for pitch and 39 for the coefficients. The look ahead therefore can't starve, even with
        // some bits of the first byte gone.
        if (!speaking_ || talk_status_ || fifo_.count() < low_water_mark) return;
        talk_status_ = true;
        buffer_empty_ = false;
        // The frame stays in the FIFO, so next_sample() parses it again and the first glide runs
        // between two copies of it.
        parse_frame(Data::only_look);
    }

    i16 next_sample() override {
        // Speech may have ended on the sample before, and bytes that came in since the stop frame
        // was read are commands from then on.
        settle();
        if (!talk_status_) return 0;
        if (speak_delay_ > 0) {
            --speak_delay_;
            return 0;
        }
        if (synthesizer_.needs_frame() && !parse_frame(Data::consume)) return 0;
        const bool has_stopped = synthesizer_.has_stopped();
        const i16 sample = synthesizer_.next_sample();
        if (has_stopped) end_speech();
        return sample;
    }

    // Speak External is the only command that means anything without a speech ROM.
    void process_command() {
        // Bit 7 is ignored, so 0x60 and 0xe0 both start speech. Other commands are popped and have
        // no effect.
        if (bits(fifo_.pop(), 4, 3) == speak_external) {
            speaking_ = true;
            speak_delay_ = 10;
            if (!std::exchange(buffer_empty_, true)) set_interrupt(true);
        }
        check_buffer_low();
    }

    // False when the data runs out, which ends the speech.
    bool parse_frame(Data use) {
        // Works on a copy, so that a look ahead can leave the FIFO untouched.
        SpeechFifo rest = fifo_;
        bool starved = false;
        synthesizer_.parse_frame(pitch_table, [&](int width) {
            // Once one field comes up short all later ones read as 0, even if a narrower one would
            // still fit.
            starved = starved || rest.bits_left() < width;
            return starved ? 0 : rest.take_field(width);
        });

        // What lies behind a stop frame, or is left of a broken one, is thrown away, or it would
        // be taken for commands once the speech is over.
        if (starved || synthesizer_.is_stopping()) {
            fifo_ = {};
        } else if (use == Data::consume) {
            fifo_ = rest;
        }
        if (starved) end_speech();
        check_buffer_low();
        return !starved;
    }

    void end_speech() {
        speaking_ = talk_status_ = false;
        buffer_empty_ = true;
        set_interrupt(true);
    }

    void check_buffer_low() {
        // Interrupts only on the way down from nine bytes to eight. Falling further raises nothing
        // new until the FIFO has been at nine again.
        const bool was_low = std::exchange(buffer_low_, fifo_.count() < low_water_mark);
        if (buffer_low_ && !was_low) set_interrupt(true);
    }

    void set_interrupt(bool state) {
        // The callback hears changes only. While the line is high a second cause goes unreported,
        // until read_status() or reset() lowers it.
        if (std::exchange(irq_pin_, state) != state && irq_) irq_(state);
    }

    TmsSynthesizer synthesizer_;
    SpeechFifo fifo_;
    void (*irq_)(int state) = nullptr;
    int speak_delay_ = 0;       // samples of silence before the speech
    bool speaking_ = false;     // bytes are speech data, not commands
    bool talk_status_ = false;  // and there have been enough of them to begin
    bool buffer_low_ = true;
    bool buffer_empty_ = true;
    bool irq_pin_ = false;
};

ChipSet<TMS5220Chip, 1> chips;

bool tms5220_sh_start(const SoundSlot& slot) {
    register_state_hooks<chips>();
    return chips.add(1, [&](TMS5220Chip& chip, int) {
        return chip.start(sound_interface<TMS5220Interface>(slot));
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_tms5220{
    .id = SOUND_TMS5220,
    .name = "TMS5220",
    .chip_clock = interface_field<&TMS5220Interface::baseclock>,
    .start = tms5220_sh_start,
    .stop = [] { chips.clear(); },
    .update = [] { chips[0].run_unheard(); },
};

void tms5220_data_w(u32, u8 data) { chips[0].write(data); }
u8 tms5220_status_r(u32) { return chips[0].read_status(); }
u8 tms5220_ready_r(u32) { return chips[0].is_ready(); }
u8 tms5220_int_r(u32) { return chips[0].is_interrupting(); }
void tms5220_reset() { chips[0].reset(); }
void tms5220_set_frequency(int clock) { chips[0].set_frequency(clock); }

}  // namespace vesk
