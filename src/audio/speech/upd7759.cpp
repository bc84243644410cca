// A sample is a row of blocks. Each has a header that gives its rate, 160 kHz / (n + 1), and its
// length: 01-nnnnn for 256 nibbles, or 10-nnnnn and a second byte for that many nibbles and three.
#include "audio/speech/upd7759.h"

#include <optional>
#include <string>
#include <utility>

#include "audio/chip.h"
#include "audio/sample_rom.h"
#include "core/timer.h"

namespace vesk {
namespace {

// By state, and by code without its sign.
// clang-format off
constexpr u8 delta_table[16][8] = {
    {0,  0,  1,  2,  3,   5,   7,  10},
    {0,  1,  2,  3,  4,   6,   8,  13},
    {0,  1,  2,  4,  5,   7,  10,  15},
    {0,  1,  3,  4,  6,   9,  13,  19},
    {0,  2,  3,  5,  8,  11,  15,  23},
    {0,  2,  4,  7, 10,  14,  19,  29},
    {0,  3,  5,  8, 12,  16,  22,  33},
    {1,  4,  7, 10, 15,  20,  29,  43},
    {1,  4,  8, 13, 18,  25,  35,  53},
    {1,  6, 10, 16, 22,  31,  43,  64},
    {2,  7, 12, 19, 27,  37,  51,  76},
    {2,  9, 16, 24, 34,  46,  64,  96},
    {3, 11, 19, 29, 41,  57,  79, 117},
    {4, 13, 24, 36, 50,  69,  96, 143},
    {4, 16, 29, 44, 62,  85, 118, 175},
    {6, 20, 36, 54, 76, 104, 144, 214},
};
// clang-format on

struct Decoder {
    i16 signal = 0;  // nine bits at the top of the word, which wrap
    int state = 0;   // an index

    // From signal 0 and state 0, code 7 adds 10 * 128, which gives 1280 and state 3. Code 15 then
    // takes off 19 * 128, which gives -1152 and state 6. Large codes thus widen the steps to come,
    // and codes 0 and 1 narrow them.
    void decode(u8 code) {
        constexpr int state_shift[] = {-1, -1, 0, 0, 1, 2, 2, 3};
        const int delta = delta_table[state][code & 7] * 128;
        signal = i16(bit(code, 3) ? signal - delta : signal + delta);
        state = std::clamp(state + state_shift[code & 7], 0, 15);
    }
};

// Plays samples in one of two ways. Standing alone, it latches a sample number from the port, and
// a rising start line makes it walk through the blocks in ROM. As a slave it asks for bytes by
// timer and callback, and write_port() sorts them into headers and data, which wait in a FIFO.
// Both ways share parse_header(), and advance() draws nibbles from whichever source applies.
class UPD7759Chip {
public:
    struct Wiring {
        int number = 0;  // what the timer and the callback are given
        bool is_slave = false;
        SampleRom rom;
        void (*drq_callback)(int chip) = nullptr;
        Timer* timer = nullptr;  // calls `request_data`
    };

    bool start(const MixerInput& output, const Wiring& wiring) {
        // Has to come first, as set_bank_base() takes the ROM from the wiring.
        wiring_ = wiring;
        set_bank_base(0);
        if (!wiring.timer) return false;
        register_state(ChipState{"uPD7759", wiring.number});
        timer_save_schedule(wiring.timer, "uPD7759",
                            "data request " + std::to_string(wiring.number));
        // With sound off there is no stream, but the timer and the saved state exist all the same,
        // because a slave goes on asking for data.
        return !sound_is_on() ||
               stream_.create<&UPD7759Chip::render>(this, output, Machine->audio_sample_rate);
    }

    void set_bank_base(u32 base) {
        // The base is kept beside the view of the ROM so that after_load() can make the view anew.
        bank_base_ = base;
        bank_ = wiring_.rom.from(base);
    }
    bool is_playing() const { return playing_; }

    void reset() {
        // What was due before the reset is still played, so this comes before playing_ is cleared.
        stream_.catch_up();
        playing_ = false;
        stop_requests();
    }

    void set_start_line(bool level) {
        // The level is recorded even when the edge is ignored. An edge during a sample neither
        // restarts it nor is remembered for later.
        const bool rises = !std::exchange(start_line_, level) && level;
        if (rises && !playing_ && !wiring_.is_slave) play_from_rom(port_);
    }

    void write_port(u8 data) {
        port_ = data;
        if (!wiring_.is_slave) return;
        // The byte that wakes an idle slave is not itself treated as data; it only starts the
        // requests. After the end mark, while the FIFO drains, bytes are ignored.
        if (!playing_) {
            start_requests();
        } else if (slave_active_) {
            receive(data);
        }
    }

    void request_data() const {
        // A byte brings two nibbles, so one free place is not enough to ask for it.
        if (fifo_.has_room() && wiring_.drq_callback) wiring_.drq_callback(wiring_.number);
    }

    void after_load() {
        set_bank_base(bank_base_);
        decoder_.state = std::clamp(decoder_.state, 0, 15);
        // The step isn't saved, since it depends on the output rate, and is worked out again here.
        // 32 is the largest divider a header can give.
        set_divider(std::min<u32>(divider_, 32));
        fifo_.keep_in_range();
        // The requests' timer comes back with the state, as it stood.
    }

private:
    // The counter and the step are in 65536ths of a nibble.
    static constexpr u32 one_nibble = 0x10000;

    // A slave's data, two nibbles to a byte.
    class Fifo {
    public:
        static constexpr u32 capacity = 1024;

        bool empty() const { return count_ == 0; }
        bool has_room() const { return count_ + 2 <= capacity; }
        void clear() { count_ = 0; }

        void push(u8 nibble) {
            // A nibble that finds the FIFO full is dropped.
            if (count_ < capacity) nibbles_[(head_ + count_++) % capacity] = nibble;
        }

        std::optional<u8> pop() {
            if (empty()) return std::nullopt;
            const u8 nibble = nibbles_[head_];
            head_ = (head_ + 1) % capacity;
            --count_;
            return nibble;
        }

        void register_state(const ChipState& save) {
            save("fifo", nibbles_);
            save("fifo head", head_);
            save("fifo count", count_);
        }

        void keep_in_range() {
            head_ %= capacity;
            count_ = std::min(count_, capacity);
        }

    private:
        std::array<u8, capacity> nibbles_{};
        u32 head_ = 0;
        u32 count_ = 0;
    };

    void register_state(const ChipState& save) {
        save("bank base", bank_base_);
        save("signal", decoder_.signal);
        save("state", decoder_.state);
        save("port", port_);
        save("start line", start_line_);
        save("playing", playing_);
        save("param mode", param_mode_);
        save("nibbles left", nibbles_left_);
        save("divider", divider_);
        save("counter", counter_);
        save("offset", offset_);
        save("end", end_);
        save("next nibble", next_nibble_);
        fifo_.register_state(save);
        save("slave active", slave_active_);
        save("ff seen", ff_seen_);
    }

    static bool sound_is_on() { return Machine->audio_sample_rate != 0; }

    void begin_sample() {
        // The stream has to reach the present before the decoder is cleared, or samples still due
        // would be made from the new state.
        stream_.catch_up();
        playing_ = true;
        decoder_ = {};
        counter_ = 0;
        nibbles_left_ = 0;
        param_mode_ = false;
    }

    void parse_header(u8 byte) {
        constexpr int full_block = 1;
        constexpr int counted_block = 2;
        // The second byte of a counted block is taken as a length whatever its value, so this test
        // precedes the one for the header's kind. 0x93 and then 0x0d give divider 20 and 13 + 3 =
        // 16 nibbles.
        if (std::exchange(param_mode_, false)) {
            nibbles_left_ = byte + 3;
            return;
        }
        switch (bits(byte, 6, 2)) {
        case full_block: nibbles_left_ = 256; break;
        case counted_block: param_mode_ = true; break;
        default:
            // The byte is skipped and the rate stays as it was.
            error_log_printf("UPD7759.%d unknown command %02x\n", wiring_.number, byte);
            return;
        }
        set_divider(bits(byte, 0, 5) + 1);
    }

    // Nibbles come at 160 kHz over the divider.
    void set_divider(u32 divider) {
        divider_ = divider;
        // At divider 20 and 48000 Hz output the step is 10922, about a sixth of a nibble. The
        // product with 160000 needs 64 bits. The divisor is 0 while sound is off or before a rate
        // is known, and then the step is 0 too.
        const u64 divisor = u64{divider} * Machine->audio_sample_rate;
        step_ = divisor ? u32(u64{160000} * one_nibble / divisor) : 0;
    }

    // --- Standing alone -------------------------------------------------------------------------

    // The ROM begins with the last sample's number, a signature, and the samples' word addresses.
    void play_from_rom(u8 sample) {
        constexpr u32 signature = 0x5aa56955;
        constexpr u32 rom_size = 0x20000;
        // Without a stream nothing calls render(), which is what clears playing_ at the end.
        if (!sound_is_on()) return;  // it would never come to its end

        // A wrong signature is only logged, and the sample is still tried.
        if (bank_.big_endian(1, 4) != signature)
            error_log_printf("UPD7759.%d: Header check failure on sample start\n", wiring_.number);
        const u8 last = bank_.byte(0);
        if (sample > last) {
            error_log_printf("UPD7759.%d: Sample number %x is higher than rom sample number (%x)\n",
                             wiring_.number, sample, last);
            return;
        }

        // The address of sample 2 is at bytes 9 and 10; a value of 0x0123 there means byte 0x0246.
        const auto address_of = [this](int n) { return 2 * bank_.big_endian(5 + 2 * n, 2); };
        begin_sample();
        offset_ = address_of(sample);
        // The last sample has no following address to end at. The limit of the bank's size also
        // holds against addresses that point beyond it.
        end_ = std::min<u32>(sample == last ? rom_size : address_of(sample + 1), bank_.size());
        // Replaces the true that begin_sample() set, so a sample without a playable block never
        // counts as playing.
        playing_ = find_next_block();
    }

    // A block that reaches beyond the sample's end is not played.
    bool find_next_block() {
        while (nibbles_left_ == 0 && offset_ < end_) parse_header(bank_.byte(offset_++));
        // The header has been read, so the data starts here. The offset then moves on by whole
        // bytes: five nibbles take up three, and the last half is skipped.
        next_nibble_ = 2 * offset_;
        offset_ += (nibbles_left_ + 1) / 2;
        return nibbles_left_ > 0 && offset_ <= end_;
    }

    std::optional<u8> take_from_rom() {
        // Moving to the next block also sets its rate, which counts from the next output sample
        // on.
        if (nibbles_left_ == 0 && !find_next_block()) return std::nullopt;
        --nibbles_left_;
        return bank_.nibble_high_first(next_nibble_++);
    }

    // --- As a slave -----------------------------------------------------------------------------

    void start_requests() {
        // Sets playing_, so that the next byte written goes to receive() and doesn't start over.
        begin_sample();
        slave_active_ = true;
        ff_seen_ = false;
        fifo_.clear();
        arm_requests();
    }

    void arm_requests() {
        constexpr double period = 1.0 / 40000;
        // request_data() is called every 25 microseconds until stop_requests() disarms the timer.
        timer_arm(wiring_.timer, period, wiring_.number, period);
    }

    void stop_requests() {
        slave_active_ = false;
        timer_arm(wiring_.timer, TIMER_NEVER);
    }

    void receive(u8 byte) {
        // The order matters: 0xff is an ordinary value inside data or as a length, and only where
        // a header is due does it count towards the end mark.
        if (nibbles_left_ > 0) {
            receive_data(byte);
        } else if (param_mode_ || byte != 0xff) {
            parse_header(byte);
        } else if (std::exchange(ff_seen_, true)) {
            // The FIFO must be drained up to the present before it is looked at. If nibbles remain
            // the chip goes on playing them, and render() ends the sample when they run out.
            stream_.catch_up();
            stop_requests();
            playing_ = !fifo_.empty();
        }
    }

    // With sound off the data is still asked for, so that the game gets through its sample.
    void receive_data(u8 byte) {
        // An odd block ends in a byte of which only the high nibble counts.
        const u32 count = std::min(nibbles_left_, 2u);
        // Counted down even if the byte is then dropped, or the next header would be mistaken for
        // data.
        nibbles_left_ -= count;
        if (!sound_is_on() || !fifo_.has_room()) return;
        fifo_.push(byte >> 4);
        if (count == 2) fifo_.push(byte & 0x0f);
    }

    // --- Playing --------------------------------------------------------------------------------

    // Decodes what falls due in one output sample. False when the data runs out.
    bool advance() {
        counter_ += step_;
        // Keeps the fraction and decodes the whole nibbles. With a step of 10922 the first falls
        // due on the seventh output sample, at 76454, which leaves 10918. At divider 1 and 48000
        // Hz three or four fall due each time, and only the signal after the last is heard.
        for (u32 due = std::exchange(counter_, counter_ % one_nibble) / one_nibble; due; --due) {
            const std::optional<u8> code = wiring_.is_slave ? fifo_.pop() : take_from_rom();
            if (!code) return false;
            decoder_.decode(*code);
        }
        return true;
    }

    void render(StreamBuffer buffer) {
        size_t done = 0;
        while (playing_ && done < buffer.size() && advance()) buffer[done++] = decoder_.signal;

        // Reached with something left when nothing is playing or the data ran out on the way.
        const StreamBuffer rest = buffer.subspan(done);
        if (rest.empty()) return;
        if (slave_active_) {
            error_log_printf("UPD7759.%d underrun %d\n", wiring_.number, int(rest.size()));
            // A slave that still expects data holds its last level and remains playing, so that
            // late bytes carry on the same sample.
            std::ranges::fill(rest, decoder_.signal);
        } else {
            // This is where a sample ends by itself, from ROM or after a slave's end mark.
            playing_ = false;
            std::ranges::fill(rest, 0);
        }
    }

    Wiring wiring_;
    SoundStream stream_;
    u32 bank_base_ = 0;
    SampleRom bank_;
    Decoder decoder_;
    u8 port_ = 0;
    // Starts high, so the line must go low once before it can start a sample.
    bool start_line_ = true;
    bool playing_ = false;

    bool param_mode_ = false;  // the next byte is a block's length
    u32 nibbles_left_ = 0;     // of the block: to be played, or for a slave to be received
    u32 divider_ = 0;          // of the block's rate
    u32 step_ = 0;             // nibbles for each output sample
    u32 counter_ = 0;

    u32 offset_ = 0;  // of the next header
    u32 end_ = 0;
    u32 next_nibble_ = 0;

    Fifo fifo_;
    // Set while data is being asked for; it can be false while playing_ is still true.
    bool slave_active_ = false;
    bool ff_seen_ = false;
};

ChipSet<UPD7759Chip, MAX_UPD7759> chips;

bool UPD7759_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<UPD7759Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](UPD7759Chip& chip, int i) {
        // The chip's number is what comes back through the timer and what the data callback
        // receives.
        return chip.start({string_printf("uPD7759 #%d", i), interface.volume[i]},
                          {.number = chips.number_of(chip),
                           .is_slave = interface.mode == UPD7759_MODE_SLAVE,
                           .rom = SampleRom::of_region(interface.region[i]),
                           .drq_callback = interface.drq_callback[i],
                           .timer = timer_new([](int number) { chips[number].request_data(); })});
    });
}

// Guards each entry point below, so that a number without a chip is logged and otherwise has no
// effect.
bool has_chip(int number, const char* caller) {
    if (chips.has(number)) return true;
    error_log_printf("%s() called with channel = %d, but only %d channels allocated\n", caller,
                     number, chips.size());
    return false;
}

}  // namespace

extern const SoundTypeInfo sound_type_upd7759{
    .id = SOUND_UPD7759,
    .name = "uPD7759",
    .start = UPD7759_sh_start,
    .stop = [] { chips.clear(); },
};

void UPD7759_set_bank_base(int chip, u32 base) {
    if (has_chip(chip, __func__)) chips[chip].set_bank_base(base);
}

void UPD7759_reset_w(int chip, u8 data) {
    // The reset line works when low: a nonzero value does nothing.
    if (has_chip(chip, __func__) && data == 0) chips[chip].reset();
}

void UPD7759_start_w(int chip, u8 data) {
    if (has_chip(chip, __func__)) chips[chip].set_start_line(data != 0);
}

void UPD7759_port_w(int chip, u8 data) {
    if (has_chip(chip, __func__)) chips[chip].write_port(data);
}

// Gives 1 while the chip is idle and 0 while it plays, and also 0 for a number without a chip.
u8 UPD7759_busy_r(int chip) { return has_chip(chip, __func__) && !chips[chip].is_playing(); }

}  // namespace vesk
