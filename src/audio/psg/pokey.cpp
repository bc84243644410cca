/*
 * Emulates POKEY chips around a POKEYGenerator, which makes the sound, and adds registers,
 * interrupts, paddles, keyboard and random number. A write has the stream render up to the present
 * before it changes anything. Timers call back with a chip's number, and their interrupts, like
 * those of the serial port and the keys, pass through raise(), which applies the IRQEN mask, notes
 * them in IRQST and calls the board. Paddle scans and the random number use no timer, but are
 * worked out from the current time when read.
 */
#include "audio/psg/pokey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/chip.h"
#include "audio/psg/pokey_generator.h"
#include "core/cpu_interface.h"
#include "core/timer.h"

namespace vesk {
namespace {

// Below these are AUDF and AUDC of each channel in turn when writing, and the paddles when reading.
enum WriteRegister { AUDCTL = 8, STIMER, SKRES, POTGO, SEROUT = 13, IRQEN, SKCTL };
// Offsets 11 and 12 have no entry, and read() gives 0 for them.
enum ReadRegister { ALLPOT = 8, KBCODE, RANDOM, SERIN = 13, IRQST, SKSTAT };

constexpr u8 SKSTAT_SERIAL_OUT = 0x02;
constexpr u8 SKSTAT_KEY_DOWN = 0x04;
constexpr u8 SKSTAT_SHIFT = 0x08;
constexpr u8 SKSTAT_OVERRUN = 0x20;
// SKSTAT_OVERRUN is one of these three bits, which SKRES and a reset through SKCTL clear together.
constexpr u8 SKSTAT_ERRORS = 0xe0;

// Either of the two bits is enough for the chip to run. With both clear it is in reset.
constexpr u8 SKCTL_RUNNING = 0x03;
constexpr u8 SKCTL_FAST_SCAN = 0x04;

// A timer's parameter is the chip's number above the interrupts that it raises.
void interrupt_due(int param);

// The serial port's timer takes the chip's number.
void serial_event_due(int number);

class POKEYChip {
public:
    bool start(const POKEYInterface& board, int i, int number) {
        number_ = number;
        // seconds() divides by the clock, so a 0 must not get through.
        clock_ = std::max(board.baseclock, 1);
        generator_.start(clock_, Machine->audio_sample_rate);
        // The timers have to exist before register_state(), which passes them on to have their
        // schedules saved.
        for (IrqTimer& irq : irq_timers_) irq.timer = timer_new(interrupt_due);
        serial_timer_ = timer_new(serial_event_due);

        pot_r_ = {board.pot0_r[i], board.pot1_r[i], board.pot2_r[i], board.pot3_r[i],
                  board.pot4_r[i], board.pot5_r[i], board.pot6_r[i], board.pot7_r[i]};
        allpot_r_ = board.allpot_r[i];
        serin_r_ = board.serin_r[i];
        serout_w_ = board.serout_w[i];
        interrupt_cb_ = board.interrupt_cb[i];

        register_state();
        const MixerInput output{string_printf("Pokey #%d", i), board.mixing_level[i]};
        if (stream_.create<&POKEYChip::render>(this, output, Machine->audio_sample_rate))
            return true;
        error_log_printf("failed to initialize sound channel\n");
        return false;
    }

    u8 read(u32 offset) {
        // The registers repeat every 16 offsets, but the board's own read functions are given the
        // offset as it came.
        const int reg = bits(offset, 0, 4);
        if (reg < pot_count) return read_pot(reg);
        switch (reg) {
        case ALLPOT: return allpot_r_ ? allpot_r_(offset) : scanning_pots();
        case KBCODE: return kbcode_;
        case RANDOM: return u8(~read_random());
        case SERIN: return serin_r_ ? serin_r_(offset) : 0;
        case IRQST: return u8(~irqst_);
        case SKSTAT: return u8(~skstat_);
        default: return 0;
        }
    }

    void write(u32 offset, u8 data) {
        stream_.catch_up();
        const int reg = bits(offset, 0, 4);
        if (reg < AUDCTL) {
            // Even registers are AUDF and odd ones AUDC, so 5 is the AUDC of channel 2, counted
            // from 0. The generator answers with a mask of channels, whose timers then follow.
            follow_dividers(reg % 2 ? generator_.write_audc(reg / 2, data)
                                    : generator_.write_audf(reg / 2, data));
            return;
        }
        switch (reg) {
        case AUDCTL: follow_dividers(generator_.write_audctl(data)); break;
        case STIMER: restart_timers(); break;
        case SKRES: skstat_ &= ~SKSTAT_ERRORS; break;
        case POTGO: start_scan(); break;
        case SEROUT: send(offset, data); break;
        case IRQEN: write_irqen(data); break;
        case SKCTL: write_skctl(data); break;
        }
    }

    void raise(u8 sources) {
        // A source that is not enabled is dropped here, not noted for later. The callback is given
        // just the sources raised now, without older ones that are still set in irqst_.
        const u8 mask = sources & irqen_;
        irqst_ |= mask;
        if (mask && interrupt_cb_) interrupt_cb_(mask);
    }

    void serin_ready(int clocks) { queue_serial_event(seconds(clocks), POKEY_IRQ_SERIN_READY); }

    // The serial event that is due, and the timer on to the next.
    void serial_event() {
        if (serial_events_.empty()) return;
        // The source is copied, the event removed and the timer armed before raise(), since the
        // board's callback may send another byte and so change the queue.
        const u8 source = serial_events_.front().source;
        serial_events_.erase(serial_events_.begin());
        arm_serial_timer();
        raise(source);
    }

    void press_break(bool shift) {
        set_status(SKSTAT_SHIFT, shift);
        raise(POKEY_IRQ_BREAK);
    }

    // A release stores its code and clears the key-down flag, but only a press updates shift,
    // looks for an overrun and interrupts.
    void key(u8 code, bool make) {
        kbcode_ = code;
        set_status(SKSTAT_KEY_DOWN, make);
        if (!make) return;
        set_status(SKSTAT_SHIFT, bit(code, 6));
        // Tested before raise(), which sets the pending bit itself and would make every press with
        // the interrupt enabled look like an overrun.
        if (irqen_ & irqst_ & POKEY_IRQ_KEYBOARD) skstat_ |= SKSTAT_OVERRUN;
        raise(POKEY_IRQ_KEYBOARD);
    }

    void before_save() {
        // The saver was given these fixed arrays when the chip started. A vector's storage moves
        // as it grows, so its events are copied over for each save.
        saved_serial_ = {.count = int(serial_events_.size())};
        for (size_t i = 0; i < serial_events_.size(); ++i) {
            saved_serial_.due[i] = serial_events_[i].due;
            saved_serial_.sources[i] = serial_events_[i].source;
        }
    }

    // The timers come back with the state as they stood, and the events fall due when they did.
    void after_load() {
        generator_.after_load();
        for (IrqTimer& irq : irq_timers_) irq.period = loaded_within(irq.period, 0, TIMER_NEVER);
        serial_events_.clear();
        const int count = std::clamp(saved_serial_.count, 0, max_serial_events);
        const double now = timer_current_time();
        for (int i = 0; i < count; ++i) {
            // An event may be overdue by a second at most, and inserting puts the events in order
            // however they were saved. The serial timer is not armed here, because its schedule
            // was saved with it.
            const double due = loaded_within(saved_serial_.due[i], now - 1, TIMER_NEVER);
            insert_serial_event({due, saved_serial_.sources[i]});
        }
    }

private:
    static constexpr int pot_count = 8;
    static constexpr u8 last_pot_line = 228;
    static constexpr u8 no_key = 0x09;

    // channel counts the generator's channels from 0. sources stays 0 until STIMER first starts
    // the timer, so an expiry before that raises nothing.
    struct IrqTimer {
        int channel;
        Timer* timer = nullptr;
        double period = 0;  // as it was last started
        u8 sources = 0;
    };

    // The serial port's interrupts on their way, in the order they fall due. A byte sent while the
    // one before is still going out adds another.
    static constexpr int max_serial_events = 16;
    // A byte sent takes two events, so the queue has room for eight bytes. due is a point in time
    // and not a delay, so waiting events need no updating.
    struct SerialEvent {
        double due = 0;
        u8 source = 0;
    };
    struct SavedSerialEvents {
        int count = 0;
        std::array<double, max_serial_events> due{};  // as the state was saved
        std::array<u8, max_serial_events> sources{};
    };

    void register_state() {
        const ChipState save{"pokey", number_};
        generator_.register_state(save);
        for (int n = 0; IrqTimer & irq : irq_timers_) {
            const std::string prefix = string_printf("timer %d ", n++);
            save(prefix + "period", irq.period);
            save(prefix + "sources", irq.sources);
            // The prefix above has already moved n on, so n - 1 gives the schedule the same
            // number.
            timer_save_schedule(irq.timer, "pokey", string_printf("%d timer %d", number_, n - 1));
        }
        timer_save_schedule(serial_timer_, "pokey", string_printf("%d serial", number_));
        save("serial count", saved_serial_.count);
        save("serial due", saved_serial_.due);
        save("serial sources", saved_serial_.sources);
        save("pot", pot_);
        save("scan_end", scan_end_);
        save("scan_start", scan_start_);
        save("random_clock", random_clock_);
        save("random_time", random_time_);
        save("IRQST", irqst_);
        save("SKSTAT", skstat_);
        save("IRQEN", irqen_);
        save("SKCTL", skctl_);
        save("KBCODE", kbcode_);
    }

    double seconds(double clocks) const { return clocks / clock_; }
    // Chip 2 with sources 0x03 makes 0x203, which interrupt_due() takes apart again.
    int timer_param(u8 sources) const { return number_ * 0x100 + sources; }
    void set_status(u8 flag, bool set) { skstat_ = set ? skstat_ | flag : skstat_ & ~flag; }

    // The timers' interrupts, which are due at once.
    void raise_now(u8 sources) const { timer_fire_once(0, timer_param(sources), interrupt_due); }

    // A port that is sent to faster than the events can wait raises the oldest of them early.
    void queue_serial_event(double delay, u8 source) {
        if (int(serial_events_.size()) == max_serial_events) serial_event();
        add_serial_event(delay, source);
        arm_serial_timer();
    }

    void add_serial_event(double delay, u8 source) {
        insert_serial_event({timer_current_time() + delay, source});
    }

    // Keeps the queue sorted, as serial_event() takes the front. A byte sent at 0 ms is ready at
    // 0.2 and complete at 2. One sent at 0.5 ms is ready at 0.7, so that event goes in between.
    // Events due at the same time stay in the order they were added.
    void insert_serial_event(const SerialEvent& event) {
        const auto later =
            std::upper_bound(serial_events_.begin(), serial_events_.end(), event.due,
                             [](double due, const SerialEvent& other) { return due < other.due; });
        serial_events_.insert(later, event);
    }

    void arm_serial_timer() const {
        // The one timer follows the front event alone, so it has to be armed again whenever the
        // front may have changed. With nothing waiting it is parked.
        const double next = serial_events_.empty()
                                ? TIMER_NEVER
                                : serial_events_.front().due - timer_current_time();
        timer_arm(serial_timer_, next, number_);
    }

    void render(StreamBuffer buffer) {
        generator_.render(buffer);
        random_time_ = timer_current_time();
    }

    // --- Timers ---------------------------------------------------------------------------------

    // A new divider value counts for the next expiry only, until STIMER is written.
    void follow_dividers(u8 channel_mask) {
        if (!interrupt_cb_) return;
        for (const IrqTimer& irq : irq_timers_) {
            if (!bit(channel_mask, irq.channel)) continue;
            timer_arm(irq.timer, seconds(generator_.period(irq.channel)), timer_param(irq.sources),
                      irq.period);
        }
    }

    void start_timer(IrqTimer& irq, u8 sources) {
        const int clocks = generator_.period(irq.channel);
        // Such a short period is not started, so the timer stays parked as restart_timers() left
        // it and does not interrupt every few clocks.
        if (clocks <= 4) return;
        irq.period = seconds(clocks);
        irq.sources = sources;
        timer_arm(irq.timer, irq.period, timer_param(sources), irq.period);
    }

    void restart_timers() {
        // All three are parked first, because the branches below can leave some of them unstarted,
        // and those must not go on with an old schedule.
        for (const IrqTimer& irq : irq_timers_) timer_arm(irq.timer, TIMER_NEVER);
        generator_.restart();

        auto& [timer1, timer2, timer4] = irq_timers_;
        // Joined channels count as one, so timer 2 raises both sources and timer 1 stays parked.
        if (generator_.has(POKEYGenerator::CH12_JOINED)) {
            start_timer(timer2, POKEY_IRQ_TIMER1 | POKEY_IRQ_TIMER2);
        } else {
            start_timer(timer1, POKEY_IRQ_TIMER1);
            start_timer(timer2, POKEY_IRQ_TIMER2);
        }
        // When channels 3 and 4 are joined, timer 4 starts only if the upper four bits of the last
        // AUDC are not all 0.
        if (!generator_.has(POKEYGenerator::CH34_JOINED) || (generator_.audc(3) & 0xf0))
            start_timer(timer4, POKEY_IRQ_TIMER4);

        for (int i = 0; const IrqTimer& irq : irq_timers_)
            timer_set_enabled(irq.timer, bit(irqen_, i++));
    }

    // However many expiries a disabled timer has missed, they make one interrupt.
    void enable_timer(const IrqTimer& irq, bool enable) const {
        const double overdue = -timer_remaining(irq.timer);
        // With a period of 1 ms and a first missed expiry 2.3 ms ago, fmod leaves 0.3 ms, so the
        // next expiry is set 0.7 ms ahead and the timer keeps its old beat.
        if (enable && irq.period > 0 && overdue > irq.period) {
            // write_irqen() stores the new mask only after its loop. Calling raise() directly from
            // here would find the source still masked and lose the interrupt, so it goes by way of
            // a timer.
            raise_now(irq.sources);
            timer_arm(irq.timer, irq.period - std::fmod(overdue, irq.period),
                      timer_param(irq.sources), irq.period);
        } else {
            timer_set_enabled(irq.timer, enable);
        }
    }

    // A write that acknowledges an interrupt leaves the timers running.
    void write_irqen(u8 data) {
        // Clearing a bit that is pending makes the write an acknowledgement: with 0x41 pending,
        // writing 0x40 leaves 0x40. Any other write may switch timers on or off, and irqen_ must
        // keep the old mask until the end, since the XOR finds the changed bits by it.
        if (irqst_ & ~data) {
            irqst_ &= data;
        } else {
            for (size_t i = 0; i < irq_timers_.size(); ++i) {
                if (bit(irqen_ ^ data, i)) enable_timer(irq_timers_[i], bit(data, i));
            }
        }
        irqen_ = data;
    }

    // --- Paddles --------------------------------------------------------------------------------

    double scan_step() const {
        // The time in which a paddle's count goes up by one: about 114.5 clocks, or about one in a
        // fast scan.
        return seconds(skctl_ & SKCTL_FAST_SCAN ? 1.0047943859649122 : 114.54656);
    }

    // An input without a paddle never finishes its scan.
    void start_scan() {
        scan_start_ = timer_current_time();
        for (int pot = 0; pot < pot_count; ++pot) {
            // A reading above 228 is cut to it. A paddle at 100 ends its slow scan after 100 *
            // 114.54656, about 11455 clocks, or 6.4 ms at 1.79 MHz.
            pot_[pot] = pot_r_[pot] ? std::min(pot_r_[pot](pot), last_pot_line) : 0xff;
            scan_end_[pot] = pot_r_[pot] ? scan_start_ + pot_[pot] * scan_step() : TIMER_NEVER;
        }
    }

    // A set bit is a paddle whose scan is still running. Before the first POTGO the end times are
    // 0, so no bit is set.
    u8 scanning_pots() const {
        const double now = timer_current_time();
        u8 mask = 0;
        for (int pot = 0; pot < pot_count; ++pot) mask = with_bit(mask, pot, now < scan_end_[pot]);
        return mask;
    }

    u8 read_pot(int pot) const {
        if (!pot_r_[pot]) {
            if (error_log_enabled()) {
                error_log_printf("PC %04x: warning - read p[chip] #%d POT%d\n",
                                 activecpu_get_reg(REG_PC), number_, pot);
            }
            return 0;
        }
        const double now = timer_current_time();
        // While the scan runs, the count so far is read: halfway to 100 it gives 50.
        return now < scan_end_[pot] ? u8(i64((now - scan_start_) / scan_step())) : pot_[pot];
    }

    // --- The rest -------------------------------------------------------------------------------

    u8 read_random() {
        const double now = timer_current_time();
        // The counter moves on only when it is read: 10 microseconds at 1.79 MHz add 18 clocks. A
        // time before random_time_ counts as none, since a negative number would turn into a huge
        // unsigned one.
        const u64 clocks = std::lround(std::max(now - random_time_, 0.0) * clock_);
        random_time_ = now;
        // In reset the counter is held at 0, and it starts from there when SKCTL sets a running
        // bit again.
        random_clock_ = skctl_ & SKCTL_RUNNING ? random_clock_ + clocks : 0;
        return generator_.random_byte(random_clock_);
    }

    void send(u32 offset, u8 data) {
        // The board gets the byte at once, and only the interrupts are delayed: 0.2 ms until the
        // port can take the next byte, 2 ms until this one is out.
        if (serout_w_) serout_w_(offset, data);
        skstat_ |= SKSTAT_SERIAL_OUT;
        queue_serial_event(0.0002, POKEY_IRQ_SEROUT_READY);
        queue_serial_event(0.002, POKEY_IRQ_SEROUT_COMPLETE);
    }

    void write_skctl(u8 data) {
        // Writing the value already held does nothing, so a chip kept in reset is not reset again.
        // Clearing both running bits turns every interrupt source off, and raise() then reports
        // nothing until IRQEN is written.
        if (data == skctl_) return;
        skctl_ = data;
        if (data & SKCTL_RUNNING) return;
        write_irqen(0);
        skstat_ &= ~SKSTAT_ERRORS;
    }

    int number_ = -1;
    int clock_ = 1;
    SoundStream stream_;
    POKEYGenerator generator_;

    std::array<ReadFunction<u8>, pot_count> pot_r_{};
    ReadFunction<u8> allpot_r_ = nullptr;
    ReadFunction<u8> serin_r_ = nullptr;
    WriteFunction<u8> serout_w_ = nullptr;
    void (*interrupt_cb_)(int mask) = nullptr;

    // The numbers are channels counted from 0. Channel 2 has no timer.
    std::array<IrqTimer, 3> irq_timers_{{{0}, {1}, {3}}};  // in the order of their IRQEN bits
    Timer* serial_timer_ = nullptr;
    std::vector<SerialEvent> serial_events_;
    SavedSerialEvents saved_serial_;

    std::array<u8, pot_count> pot_{};
    std::array<double, pot_count> scan_end_{};
    double scan_start_ = 0;

    u64 random_clock_ = 0;
    double random_time_ = 0;  // from which the random counter has yet to be moved on

    // The two status registers are kept true here, and read inverted.
    u8 irqst_ = 0;
    u8 skstat_ = 0;
    u8 irqen_ = 0;
    // The chip starts out of reset, so the random counter runs even before SKCTL is first written.
    u8 skctl_ = SKCTL_RUNNING;
    u8 kbcode_ = no_key;
};

ChipSet<POKEYChip, MAX_POKEY> chips;

void interrupt_due(int param) { chips[param >> 8].raise(low_byte(param)); }
void serial_event_due(int number) { chips[number].serial_event(); }

bool POKEY_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<POKEYInterface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](POKEYChip& chip, int i) {
        // The number is the one chips[] takes, by which the timers' callbacks find the chip again,
        // while i picks its entries in the board's arrays.
        return chip.start(interface, i, chips.number_of(chip));
    });
}

// Bits 3 and 4 choose the chip, and bits 0 to 2 with bit 5 above them the register. Offset 0x2a is
// chip 1, register 10: RANDOM when read, SKRES when written.
int quad_chip(u32 offset) { return bits(offset, 3, 2); }
u32 quad_register(u32 offset) { return bits(offset, 0, 3) | bit(offset, 5) << 3; }

}  // namespace

extern const SoundTypeInfo sound_type_pokey{
    .id = SOUND_POKEY,
    .name = "Pokey",
    .chip_count = interface_field<&POKEYInterface::num>,
    .chip_clock = interface_field<&POKEYInterface::baseclock>,
    .start = POKEY_sh_start,
    .stop = [] { chips.clear(); },
};

u8 POKEY_register_r(int chip, u32 offset) { return chips[chip].read(offset); }
void POKEY_register_w(int chip, u32 offset, u8 data) { chips[chip].write(offset, data); }

u8 POKEY_quad_r(u32 offset) { return POKEY_register_r(quad_chip(offset), quad_register(offset)); }

void POKEY_quad_w(u32 offset, u8 data) {
    POKEY_register_w(quad_chip(offset), quad_register(offset), data);
}

// The delay is in clocks of the chip and not in seconds.
void POKEY_serin_ready(int chip, int after) { chips[chip].serin_ready(after); }
void POKEY_break_w(int chip, bool shift) { chips[chip].press_break(shift); }
void POKEY_kbcode_w(int chip, u8 kbcode, bool make) { chips[chip].key(kbcode, make); }

}  // namespace vesk
