#include "audio/pcm/k054539.h"

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "audio/chip.h"
#include "audio/pcm/konami_dpcm.h"
#include "audio/pcm/stereo_mix.h"
#include "audio/sample_rom.h"
#include "core/save_state.h"
#include "core/timer.h"

namespace vesk {
namespace {

// Each channel has 0x20 registers, from 0 on. Numbers have their low byte first.
enum ChannelRegister : u32 {
    PITCH = 0x00,
    VOLUME = 0x03,
    ECHO_SEND = 0x04,
    PAN = 0x05,
    ECHO_DELAY = 0x06,
    LOOP_ADDRESS = 0x08,
    START_ADDRESS = 0x0c,  // follows the position
    CHANNEL_REGISTER_COUNT = 0x20,
};

enum Register : u32 {
    ANALOG_PAN = 0x13f,
    CHANNEL_MODES = 0x200,  // two for each channel: --r-tt-- reverse and type, -------l loop
    KEY_ON = 0x214,
    KEY_OFF = 0x215,
    ACTIVE = 0x22c,
    DATA_PORT = 0x22d,
    WINDOW = 0x22e,
    CONTROL = 0x22f,
    REGISTER_COUNT,
};

enum ControlBit { CHIP_ON = 0, PORT_READ_ENABLE = 4, IRQ_ENABLE = 5, FREEZE = 7 };
enum SampleType : u8 { PCM8 = 0x0, PCM16 = 0x4, DPCM = 0x8, SAMPLE_TYPE_MASK = 0xc };

// Steps of 0.5625 dB
double gain(int attenuation) {
    return 0.25 * std::pow(10.0, -0.028125 * std::min(attenuation, 255));
}

struct PanGains {
    double left;
    double right;
};

// 0x11 is all to the right and 0x1f all to the left, at constant power.
PanGains pan_gains(u8 value) {
    constexpr int steps = 14;
    const int pan = value >= 0x11 && value <= 0x1f ? value - 0x11 : steps / 2;
    return {std::sqrt(pan) / std::sqrt(steps), std::sqrt(steps - pan) / std::sqrt(steps)};
}

// The chip's RAM, as a ring of samples that channels add to ahead of where it is played.
class EchoRam {
public:
    static constexpr u32 ring_length = 0x4000;

    u8* bytes() { return bytes_.data(); }

    void add(u32 index, int value) {
        store_le(at(index), clip_sample(load_le<i16>(at(index)) + value));
    }

    i16 take(u32 index) {
        const i16 value = load_le<i16>(at(index));
        store_le<i16>(at(index), 0);
        return value;
    }

private:
    u8* at(u32 index) { return &bytes_[index % ring_length * 2]; }

    std::vector<u8> bytes_ = std::vector<u8>(2 * ring_length);
};

// How a channel goes through the ROM during one update.
struct Playback {
    SampleRom rom;
    u32 rom_mask = 0;
    SampleType type = PCM8;
    bool reverse = false;
    bool loops = false;
    u32 loop_address = 0;
    i64 step = 0;  // samples for each output, in 65536ths
};

struct K054539Channel {
    u32 position = 0;  // in bytes; while packed samples are being played, in nibbles
    u32 fraction = 0;
    i16 value = 0;

    // On to the next output sample. False at the end.
    bool advance(const Playback& play) {
        const i64 moved = fraction + (play.reverse ? -play.step : play.step);
        fraction = bits(moved, 0, 16);
        const int stride = (play.type == PCM16 ? 2 : 1) * (play.reverse ? -1 : 1);
        i64 due = std::abs(moved >> 16);
        if (play.type != DPCM) return skip(play, stride, due);
        while (due > 0) {
            due = decode(play, stride, due);
            if (due == 0) return true;
            // The next step reaches a marker.
            position += u32(stride);
            --due;
            if (!play.loops) return false;
            position = 2 * play.loop_address;
            if (!fetch(play)) return false;
        }
        return true;
    }

    // Takes up to `due` steps of DPCM, in locals that the ROM's bytes cannot alias, stopping short
    // of an end marker. Returns the steps left.
    i64 decode(const Playback& play, int stride, i64 due) {
        u32 at = position;
        int sample = value;
        for (; due > 0; --due) {
            const u32 next = at + u32(stride);
            const u8 codes = play.rom.byte(next / 2 & play.rom_mask);
            if (codes == 0x88) break;
            sample =
                clip_sample(sample + 256 * konami_dpcm_differences[bits(codes, next % 2 * 4, 4)]);
            at = next;
        }
        position = at;
        value = i16(sample);
        return due;
    }

    // A high pitch passes over many samples of PCM each output: only the last one read is kept,
    // so the samples between are looked at only for an end marker.
    bool skip(const Playback& play, int stride, i64 due) {
        while (due > 0) {
            const i64 clear = steps_to_marker(play, stride, due);
            if (clear > 0) {
                position += u32(i64{stride} * clear);
                fetch(play);
            }
            due -= clear;
            if (due == 0) return true;
            // The next step reaches a marker.
            position += u32(stride);
            --due;
            if (!play.loops) return false;
            position = play.loop_address;
            if (!fetch(play)) return false;
        }
        return true;
    }

    // How many of the next `due` steps from the position read no end marker. A 16-bit marker's
    // high byte, 0x80, is rare among samples, so it is looked at first.
    i64 steps_to_marker(const Playback& play, int stride, i64 due) const {
        const u32 high = play.type == PCM16 ? 1 : 0;
        u32 at = position;
        for (i64 step = 0; step < due; ++step) {
            at += u32(stride);
            const u32 address = at & play.rom_mask;
            if (play.rom.byte(address + high) != 0x80) continue;
            if (play.type != PCM16 || play.rom.byte(address) == 0) return step;
        }
        return due;
    }

    // False at an end marker.
    bool fetch(const Playback& play) {
        if (play.type == DPCM) {
            const u8 codes = play.rom.byte(position / 2 & play.rom_mask);
            if (codes == 0x88) return false;
            const int difference = konami_dpcm_differences[bits(codes, position % 2 * 4, 4)];
            value = clip_sample(value + 256 * difference);
            return true;
        }
        const u32 address = position & play.rom_mask;
        const u32 word =
            play.type == PCM16 ? play.rom.little_endian(address, 2) : play.rom.byte(address) << 8;
        if (word == 0x8000) return false;
        value = i16(word);
        return true;
    }

    void count_nibbles() {
        position = 2 * position + bit(fraction, 15);
        fraction = bits(2 * fraction, 0, 16);
    }

    void count_bytes() {
        fraction = with_bit(fraction / 2, 15, position % 2);
        position /= 2;
    }
};

class K054539Chip {
public:
    struct Wiring {
        SampleRom rom;
        int clock = 0;
        void (*apan)(double left, double right) = nullptr;
        void (*irq)() = nullptr;
    };

    bool start(int number, const StereoOutputs& outputs, const Wiring& wiring) {
        wiring_ = wiring;
        const ChipState save{"K054539", number};
        save("registers", registers_);
        save("ram", std::span(ram_.bytes(), ram_window_size));
        // States have always held this one as a host integer.
        state_save_add_int("K054539", number, "cur_ptr", &cur_ptr_);

        // Where the echo and each channel's decoder are, for the sound to go on unbroken.
        save("echo_position", echo_position_);
        for (int n = 0; n < channel_count; ++n) {
            const ChipState channel = save.part(string_printf("ch%d.", n));
            channel("position", channels_[n].position);
            channel("fraction", channels_[n].fraction);
            channel("value", channels_[n].value);
        }
        return stream_.create_multi<&K054539Chip::render>(this, outputs,
                                                          Machine->audio_sample_rate);
    }

    void write(u32 reg, u8 data) {
        if (reg >= REGISTER_COUNT) return;
        registers_[reg] = data;
        switch (reg) {
        case ANALOG_PAN:
            if (wiring_.apan) wiring_.apan(pan_gains(data).left, pan_gains(data).right);
            break;
        case KEY_ON: set_active(registers_[ACTIVE] | (data & channels_that_can_play())); break;
        case KEY_OFF: set_active(registers_[ACTIVE] & ~data); break;
        case DATA_PORT:
            if (const u32 offset = next_in_window(); window_shows_ram())
                ram_.bytes()[offset] = data;
            break;
        case WINDOW: cur_ptr_ = 0; break;
        }
    }

    u8 read(u32 reg) {
        if (reg == DATA_PORT) return control(PORT_READ_ENABLE) ? read_window() : 0;
        if (reg != ACTIVE) error_log_printf("K054539 read %03x\n", reg);
        return reg < REGISTER_COUNT ? registers_[reg] : 0;
    }

    void tick() const {
        if (control(IRQ_ENABLE) && wiring_.irq) wiring_.irq();
    }

private:
    static constexpr int channel_count = 8;
    static constexpr u32 ram_window_size = 0x4000;
    static constexpr u32 rom_window_size = 0x20000;

    bool control(ControlBit which) const { return bit(registers_[CONTROL], which); }

    void set_active(u8 channels) {
        if (!control(FREEZE)) registers_[ACTIVE] = channels;
    }

    // With sound off nothing is played, so a sample that would come to its marker ends at once:
    // the sound CPU waits for that in the status.
    u8 channels_that_can_play() const {
        if (Machine->audio_sample_rate != 0) return 0xff;
        u8 looping = 0;
        for (int n = 0; n < channel_count; ++n)
            looping = with_bit(looping, n, bit(registers_[CHANNEL_MODES + 2 * n + 1], 0));
        return looping;
    }

    // --- The data port --------------------------------------------------------------------------

    bool window_shows_ram() const { return registers_[WINDOW] == 0x80; }

    u32 next_in_window() {
        const u32 size = window_shows_ram() ? ram_window_size : rom_window_size;
        const u32 offset = u32(cur_ptr_) % size;
        cur_ptr_ = int((offset + 1) % size);
        return offset;
    }

    u8 read_window() {
        const u32 offset = next_in_window();
        if (window_shows_ram()) return ram_.bytes()[offset];
        return wiring_.rom.byte(registers_[WINDOW] * rom_window_size + offset);
    }

    // --- Playing --------------------------------------------------------------------------------

    u8* channel_registers(int n) { return &registers_[n * CHANNEL_REGISTER_COUNT]; }
    static u32 load_24(const u8* bytes) { return bits(load_le<u32>(bytes), 0, 24); }

    double frequency_ratio() const { return double(wiring_.clock) / Machine->audio_sample_rate; }

    Playback playback(int n) {
        const u8* const reg = channel_registers(n);
        const u8* const mode = &registers_[CHANNEL_MODES + 2 * n];
        const u32 rom_mask = u32(std::bit_ceil(wiring_.rom.size()) - 1);
        return {.rom = wiring_.rom,
                .rom_mask = rom_mask,
                .type = SampleType(mode[0] & SAMPLE_TYPE_MASK),
                .reverse = bit(mode[0], 5),
                .loops = bit(mode[1], 0),
                .loop_address = load_24(reg + LOOP_ADDRESS) & rom_mask,
                .step = i64(load_24(reg + PITCH) * frequency_ratio())};
    }

    // False when the sample has ended.
    bool mix_channel(int n, const Playback& play, StereoMix mix) {
        const u8* const reg = channel_registers(n);
        const double left_gain = gain(reg[VOLUME]) * pan_gains(reg[PAN]).left;
        const double right_gain = gain(reg[VOLUME]) * pan_gains(reg[PAN]).right;
        const double echo_gain = gain(reg[VOLUME] + reg[ECHO_SEND]);
        const int delay = (load_le<u16>(reg + ECHO_DELAY) >> 3) - 0x2000;
        // How far ahead of the place being read the first echo goes, round the ring.
        u32 ahead = u32(i64(delay * frequency_ratio())) % EchoRam::ring_length;

        K054539Channel& channel = channels_[n];
        for (StereoSample& sum : mix) {
            if (!channel.advance(play)) return false;
            sum.left += int(channel.value * left_gain);
            sum.right += int(channel.value * right_gain);
            add_echo(ahead++, int(channel.value * echo_gain));
        }
        return true;
    }

    // The chip reads each place of the ring before it adds the new echo there, so an echo that
    // comes round the ring onto a place still to be read in this update is heard a ring later: it
    // is added once that place has been read.
    void add_echo(u32 ahead, int value) {
        if (ahead < EchoRam::ring_length) {
            ram_.add(echo_position_ + ahead, value);
        } else {
            echoes_a_ring_later_.push_back({echo_position_ + ahead, value});
        }
    }

    // A start address that is not the position last written back must be a new sample's.
    void run_channel(int n, StereoMix mix) {
        const Playback play = playback(n);
        if (play.type != PCM8 && play.type != PCM16 && play.type != DPCM) {
            error_log_printf("Unknown sample type %x for channel %d\n", play.type, n);
            return;
        }
        K054539Channel& channel = channels_[n];
        u8* const start_register = channel_registers(n) + START_ADDRESS;
        const u32 start = load_24(start_register) & play.rom_mask;
        if (start != channel.position) channel = {.position = start};

        if (play.type == DPCM) channel.count_nibbles();
        if (!mix_channel(n, play, mix)) set_active(with_bit(registers_[ACTIVE], n, false));
        if (play.type == DPCM) channel.count_bytes();

        if (control(FREEZE)) return;
        for (int i = 0; i < 3; ++i) start_register[i] = u8(channel.position >> 8 * i);
    }

    // In stretches no longer than the ring, so that an echo comes round it at most once.
    void render(StreamBuffers buffers) {
        const StereoMix mix = silent_mix(buffers[0].size());
        for (size_t first = 0; control(CHIP_ON) && first < mix.size();
             first += EchoRam::ring_length) {
            const StereoMix part =
                mix.subspan(first, std::min<size_t>(EchoRam::ring_length, mix.size() - first));
            for (int n = 0; n < channel_count; ++n) {
                if (bit(registers_[ACTIVE], n)) run_channel(n, part);
            }
            for (StereoSample& sum : part) {
                const i16 echo = ram_.take(echo_position_++);
                sum.left += echo;
                sum.right += echo;
            }
            for (const auto& [index, value] : echoes_a_ring_later_) ram_.add(index, value);
            echoes_a_ring_later_.clear();
        }
        write_mix(mix, buffers);
    }

    Wiring wiring_;
    SoundStream stream_;
    std::array<u8, REGISTER_COUNT> registers_{};
    std::array<K054539Channel, channel_count> channels_;
    EchoRam ram_;
    std::vector<std::pair<u32, int>> echoes_a_ring_later_;  // for the update being rendered
    u32 echo_position_ = 0;
    int cur_ptr_ = 0;  // the data port's place in its window
};

ChipSet<K054539Chip, MAX_K054539> chips;

bool K054539_sh_start(const SoundSlot& slot) {
    constexpr double irq_period = 0.002;
    const auto& interface = sound_interface<K054539Interface>(slot);
    const char* const name = sound_type_name(slot);
    return chips.add(interface.num, [&](K054539Chip& chip, int i) {
        const int number = chips.number_of(chip);
        // The sound CPU's program counts on these beats, so a loaded state keeps their phase.
        if (interface.irq[i]) {
            Timer* const irq_timer = timer_new([](int n) { chips[n].tick(); });
            timer_arm(irq_timer, irq_period, number, irq_period);
            timer_save_phase(irq_timer, "K054539", string_printf("%d irq", number));
        }

        const int levels =
            stereo_levels(interface.mixing_level[i][0], interface.mixing_level[i][1]);
        return chip.start(number,
                          stereo_outputs(string_printf("%s.%d L", name, i),
                                         string_printf("%s.%d R", name, i), levels),
                          {.rom = SampleRom::of_region(interface.region[i]),
                           .clock = interface.clock,
                           .apan = interface.apan[i],
                           .irq = interface.irq[i]});
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_054539{
    .id = SOUND_054539,
    .name = "054539",
    .chip_count = interface_field<&K054539Interface::num>,
    .chip_clock = interface_field<&K054539Interface::clock>,
    .start = K054539_sh_start,
    .stop = [] { chips.clear(); },
};

void K054539_write(int chip, u32 reg, u8 data) { chips[chip].write(reg, data); }
u8 K054539_read(int chip, u32 reg) { return chips[chip].read(reg); }

}  // namespace vesk
