/*
 * Emulates the YM3526, YM3812 and Y8950 behind one select port and one data port. A write selects
 * a register, and the next data write goes to the timers, the flag control or the voices. The
 * voices are either synthesized here into a stream or handed to the platform's own chip, as a run
 * option decides at start; timers and status are emulated in both cases. Chips of all three kinds
 * share one set, and a chip's number in it is what timer callbacks, save states and the public
 * read and write functions use.
 */
#include "audio/fm/ym3812.h"

#include "audio/chip.h"
#include "audio/fm/delta_t.h"
#include "audio/fm/opl.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "core/save_state.h"

namespace vesk {
namespace {

enum Register : u8 {
    TIMER_1 = 0x02,
    TIMER_2 = 0x03,
    FLAG_CONTROL = 0x04,
    KEYBOARD_IN = 0x05,
    KEYBOARD_OUT = 0x06,
    DELTA_T_FIRST = 0x07,
    MODE = 0x08,
    DELTA_T_LAST = 0x12,
    IO_DATA = 0x19,
};

// Indexed by timer. Both flags lie within the maskable ones, so either timer can be kept from
// interrupting.
constexpr u8 timer_flags[] = {0x40, 0x20};
constexpr u8 maskable_flags = 0x78;
constexpr u8 irq_flag = 0x80;

// For a platform with a real chip to play the voices: passes their registers on, with the notes
// transposed from the board's clock to that chip's.
class HostOpl {
public:
    HostOpl(int chip = 0, double clock = 0) : chip_(chip), clock_(clock) {}

    void write(u8 reg, u8 data) {
        const u32 channel = reg % 16;
        if (reg < 0xa0 || reg >= 0xc0 || channel >= notes_.size()) return send(reg, data);
        // A note is spread over two registers, so both halves are kept here: bits 0 to 9 the
        // frequency number, 10 to 12 the block, 13 the key-on. Rescaling needs the whole note
        // whichever half was written.
        const u16 note = notes_[channel] = with_bits(notes_[channel], reg < 0xb0 ? 0 : 8, 8, data);

        constexpr double host_clock = 3579545;
        double fnum = clock_ * (bits(note, 0, 10) << bits(note, 10, 3)) / host_clock;
        u32 block = 0;
        // Halving until the number fits ten bits picks the lowest block, which keeps the most
        // precision. With a 4 MHz clock, number 512 in block 4 gives 8192, scaled to about 9154;
        // four halvings leave 572 in block 4.
        for (; fnum > 1023 && block < 7; ++block) fnum /= 2;
        // Either half can change both results, so both registers are sent each time, with the
        // key-on bit carried over unscaled.
        send(0xa0 | channel, low_byte(u32(fnum)));
        send(0xb0 | channel, bits(u32(fnum), 8, 2) | block << 2 | (high_byte(note) & 0x20));
    }

private:
    void send(u8 reg, u8 data) const {
        osd_opl_select_register(chip_, reg);
        osd_opl_write_data(chip_, data);
    }

    int chip_;
    double clock_;
    std::array<u16, 9> notes_{};
};

// Declared ahead because the class names it as a template argument, while its body needs the chip
// set defined after the class.
void timer_expired(int chip, FmTimer timer);

class OplChip {
public:
    // `entry` is the chip's place in its interface, `number` its place among the machine's OPLs.
    template <SoundType Type>
    bool start(const OplInterface<Type>& interface, int entry, int number, const char* type_name) {
        number_ = number;
        is_y8950_ = Type == SOUND_Y8950;
        timer_unit_ = 72.0 / interface.baseclock;
        // This mask equals what apply_control() derives from a control register of zero, so a
        // fresh chip is consistent with itself.
        status_ = {.handler = interface.irq_handler[entry], .irq_mask = maskable_flags};
        keyboard_read_ = interface.keyboard_read[entry];
        keyboard_write_ = interface.keyboard_write[entry];
        port_read_ = interface.port_read[entry];
        if (!timers_.create<timer_expired>(number)) return false;

        emulated_ = run_options.opl_emulation;
        host_ = {number, double(interface.baseclock)};
        // Comes before the early return so that the saved items are the same whether or not the
        // voices are emulated.
        register_state(type_name);
        if (!emulated_) return true;

        const int rate = Machine->audio_sample_rate;
        // Chip samples per output sample: a 3579545 Hz clock makes about 49716 a second, or 1.127
        // for each at 44100 Hz. A rate of zero, with sound off, must not be divided by.
        const double phase_scale = rate != 0 ? interface.baseclock / 72.0 / rate : 0;
        voices_.start(phase_scale, Type == SOUND_YM3812);
        voices_.reset();
        delta_t_.connect({SampleRom::of_region(interface.delta_t_region[entry]), 5, 8});
        delta_t_.set_clock_scale(phase_scale);
        delta_t_.reset();
        const std::string name = string_printf("%s #%d", type_name, number);
        return stream_.create<&OplChip::render>(this, {name, interface.mixing_level[entry]}, rate);
    }

    u8 read(int port) const {
        // Masked flags read as zero, and the top bit reports the interrupt itself.
        if (port == 0) return (status_.flags & status_.irq_mask) | (status_.irq ? irq_flag : 0);
        if (!is_y8950_ || !emulated_) return 0;
        if (address_ == KEYBOARD_IN)
            return read_pins(keyboard_read_, "OPL:read unmapped KEYBOARD port\n");
        return address_ == IO_DATA ? read_pins(port_read_, "OPL:read unmapped I/O port\n") : 0;
    }

    void write(int port, u8 data) {
        if (port == 0) {
            address_ = data;
        } else if (address_ == TIMER_1 || address_ == TIMER_2) {
            // Only stored: a new value counts from the next time the period is worked out, at an
            // expiry or a control write.
            timer_values_[address_ - TIMER_1] = data;
        } else if (address_ == FLAG_CONTROL) {
            control_flags(data);
        } else if (emulated_) {
            // Samples up to this moment must be rendered with the old registers before the write
            // changes them.
            stream_.catch_up();
            voices_.write(address_, data);
            if (is_y8950_) write_y8950(address_, data);
        } else {
            host_.write(address_, data);
        }
    }

    void before_save() { timers_.before_save(); }

    void after_load() {
        timers_.after_load();
        // The interrupt mask is not saved itself; it is rebuilt from the saved control register.
        apply_control();
        if (!emulated_) return;
        voices_.after_load();
        delta_t_.after_load();
    }

    void expire(FmTimer timer) {
        status_.set(timer_flags[timer]);
        if (timer == TIMER_A && voices_.csm_mode()) {
            stream_.catch_up();
            voices_.csm_key_on();
        }
        // The period is worked out afresh, so a value written while the timer ran takes effect
        // here.
        timers_.restart(timer, period(timer));
    }

private:
    void register_state(const char* module) {
        const auto add = [&](const char* name, auto& item) {
            state_save_add(module, number_, name, item);
        };
        add("address", address_);
        add("timer values", timer_values_);
        add("control", control_);
        add("status", status_.flags);
        add("IRQ", status_.irq);
        timers_.register_state(add);
        voices_.register_state(module, number_);
        if (is_y8950_) delta_t_.register_state(module, number_);
    }

    u8 read_pins(ReadFunction<u8> pins, const char* complaint) const {
        if (!pins) error_log_printf("%s", complaint);
        return pins ? pins(number_) : 0;
    }

    double period(FmTimer timer) const {
        // The timers count up to 256, so a value of 255 is the shortest period, 288 clocks for
        // timer A and 1152 for timer B, and 0 the longest. It can't reach zero.
        return (256 - timer_values_[timer]) * (timer == TIMER_A ? 4 : 16) * timer_unit_;
    }

    void control_flags(u8 data) {
        // With the top bit set, the write only clears flags; its other bits are ignored and the
        // masks and timers stay as they were.
        if (bit(data, 7)) return status_.clear(0xff);
        control_ = data;
        // A set bit both clears its flag and masks it from now on: 0x20 drops timer B's flag and
        // leaves a mask of 0x58.
        status_.clear(data & maskable_flags);
        apply_control();
    }

    // The flags that interrupt, and which timers run.
    void apply_control() {
        status_.set_mask(~control_ & maskable_flags);
        for (const FmTimer timer : {TIMER_B, TIMER_A})
            timers_.run(timer, bit(control_, timer), period(timer));
    }

    void write_y8950(u8 reg, u8 data) {
        if (reg >= DELTA_T_FIRST && reg <= DELTA_T_LAST) {
            // The mode register lies inside this range but also holds bits for the voices, which
            // have already received the whole byte; the sample unit gets the low five.
            delta_t_.write(reg - DELTA_T_FIRST, reg == MODE ? data & 0x1f : data);
        } else if (reg == KEYBOARD_OUT && keyboard_write_) {
            keyboard_write_(number_, data);
        } else if (reg == KEYBOARD_OUT) {
            error_log_printf("OPL:write unmapped KEYBOARD port\n");
        }
    }

    void render(StreamBuffer buffer) {
        for (i16& sample : buffer) {
            const i64 played = delta_t_.playing() ? delta_t_.next() : 0;
            // Both sources are summed at full width and scaled together, so clipping happens once,
            // on the final mix.
            sample = clip_sample((played + voices_.next()) >> 13);
        }
    }

    int number_ = 0;
    bool is_y8950_ = false;
    bool emulated_ = true;
    double timer_unit_ = 0;
    ReadFunction<u8> keyboard_read_ = nullptr;
    WriteFunction<u8> keyboard_write_ = nullptr;
    ReadFunction<u8> port_read_ = nullptr;
    SoundStream stream_;
    FmTimers timers_;
    FmStatus status_;

    u8 address_ = 0;
    std::array<u8, 2> timer_values_{};
    u8 control_ = 0;  // register 4 as last written without its flag reset
    OplVoices voices_;
    DeltaTUnit delta_t_;
    HostOpl host_;
};

ChipSet<OplChip, MAX_OPL> chips;

void timer_expired(int chip, FmTimer timer) { chips[chip].expire(timer); }

template <SoundType Type>
bool opl_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<OplInterface<Type>>(slot);
    // A board may carry two kinds, one chip of each: they are numbered on from the first.
    const int first = int(chips.size());
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](OplChip& chip, int n) {
        return chip.start(interface, n, first + n, sound_type_name(slot));
    });
}

template <SoundType Type>
constexpr SoundTypeInfo opl_type(const char* name) {
    // Stopping any of the three kinds empties the whole shared set.
    return {.id = Type,
            .name = name,
            .chip_count = interface_field<&OplInterface<Type>::num>,
            .chip_clock = interface_field<&OplInterface<Type>::baseclock>,
            .start = opl_start<Type>,
            .stop = [] { chips.clear(); }};
}

}  // namespace

// A const at namespace scope is local to its file unless declared extern.
extern const SoundTypeInfo sound_type_ym3526 = opl_type<SOUND_YM3526>("YM3526");
extern const SoundTypeInfo sound_type_ym3812 = opl_type<SOUND_YM3812>("YM3812");
extern const SoundTypeInfo sound_type_y8950 = opl_type<SOUND_Y8950>("Y8950");

void YM3812_write(int chip, int port, u8 data) { chips[chip].write(port & 1, data); }
u8 YM3812_read(int chip, int port) { return chips[chip].read(port & 1); }

// Leaves the flag control register selected, so a caller must select its own register again before
// writing data.
void YM3812_irq_reset_0() {
    YM3812_write(0, 0, FLAG_CONTROL);
    YM3812_write(0, 1, irq_flag);
}

}  // namespace vesk
