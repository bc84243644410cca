// The Leland sound. The early boards play two 8-bit DACs whose bytes the video fetches from video
// RAM, one a scanline. The later boards carry an 80186 that drives up to eight 8-bit DACs: by its
// own writes, by its two DMA channels reading the sample ROM, and on the boards with a YM2151 also
// by a DAC that plays a stretch of sample ROM by itself. An interval timer sets DAC rates, and a
// pair of command latches, a response latch and a control byte link the board to the master.
// Redline Racer's board addresses its DACs otherwise and clocks its interval timer faster.
#include "audio/chip_state.h"
#include "audio/fm/ym2151.h"
#include "audio/stream.h"
#include "cpu/i86/i86.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/leland/leland.h"

namespace vesk::leland {
namespace {

constexpr int RESUME_TRIGGER = 7123;
constexpr int DAC_COUNT = 8;
constexpr int highest_dac_rate = 7'000'000;  // Redline's counter clock over a count of 1
constexpr u32 RING = 1024;
constexpr int ONBOARD_RATE = 15360;
constexpr int ONBOARD_LATENCY = 300;  // bytes buffered before an onboard DAC plays
constexpr int IDLE_READS = 100;       // of the DAC status before the 80186 is put to sleep

// A ring's indexes are taken modulo its size at each use: a loaded state may hold any value.
struct OnboardDac {
    u8 ring[RING]{};
    u16 write = 0;
    u16 read = 0;

    u32 buffered() const { return (write - read) & (RING - 1); }
};

struct Dac {
    i16 value = 0;
    u8 volume = 0;
    int frequency = 0;
    u32 step = 0;      // 8.24, output samples to DAC samples
    u32 fraction = 0;  // 24 bits
    i16 ring[RING]{};
    u16 write = 0;
    u16 read = 0;
    u16 target = 0;  // the fill it asks for more below

    u32 buffered() const { return (write - read) & (RING - 1); }
};

// An 8254's counter as this board uses it: a rate for a DAC, its count never read back running.
struct Counter {
    bool read_high = false;
    bool write_high = false;
    u8 low = 0;
    u32 count = 0;
};

struct {
    OnboardDac onboard[2];
    Dac dacs[DAC_COUNT];
    u8 dac_active = 0;  // bit n while DAC n wants more
    Counter counters[9];
    u8 command_low = 0;
    u8 command_high = 0;
    u8 response = 0;
    u8 last_control = 0xf8;
    bool external_active = false;
    u32 external_start = 0;
    u32 external_stop = 0;
    u32 external_fraction = 0;
    u8 ten_bit_low = 0;
    u8 status_reads = 0;
    u32 idle_reads = 0;
} sound;

// What the machine has, once a run.
struct {
    SoundBoard form = SoundBoard::onboard;
    bool has_i186 = false;
    bool redline = false;
    bool ym2151 = false;
    u32 speedup = 0;
    int onboard_channel = NO_CHANNEL;
    int dma_channel = NO_CHANNEL;
    int manual_channel = NO_CHANNEL;
    int external_channel = NO_CHANNEL;
} board;

int output_rate() { return Machine->audio_sample_rate; }

u32 sound_pc() { return u32(activecpu_get_reg(REG_PC)); }

i16 clamped(int sum) { return i16(std::clamp(sum, -0x8000, 0x7fff)); }

// --- The onboard DACs ---------------------------------------------------------------------------

void onboard_update(int, StreamBuffer buffer) {
    for (i16& out : buffer) {
        int sum = 0;
        for (OnboardDac& dac : sound.onboard) {
            if (dac.buffered() <= ONBOARD_LATENCY) continue;
            sum += (int(dac.ring[dac.read & (RING - 1)]) - 128) << 6;
            dac.read = (dac.read + 1) & (RING - 1);
        }
        out = clamped(sum);
    }
}

// --- The 80186's DACs ---------------------------------------------------------------------------

void want_data(int n, bool wants) {
    if (wants) {
        sound.dac_active |= u8(1 << n);
        cpu_fire_trigger(RESUME_TRIGGER);
    } else {
        sound.dac_active &= u8(~(1 << n));
    }
}

// The fill below which a DAC asks for more: a frame's worth and some, within the ring.
u16 dac_target(int frequency) { return frequency / 60 > 973 ? 1023 : u16(frequency / 60 + 50); }

// A DAC's step and the fill it asks for follow from its rate and the output's. A DAC that no
// timer has given a rate since the reset cleared it asks for nothing: every rate a timer can set
// is above 0.
void follow_rate(Dac& dac) {
    dac.step = output_rate() ? u32((u64(dac.frequency) << 24) / u32(output_rate())) : 0;
    dac.target = dac.frequency ? dac_target(dac.frequency) : 0;
}

void set_dac_frequency(int n, int frequency) {
    Dac& dac = sound.dacs[n & 7];
    dac.frequency = frequency;
    follow_rate(dac);
    want_data(n & 7, dac.buffered() < dac.target);
}

void append(int n, int sample) {
    Dac& dac = sound.dacs[n & 7];
    if (dac.buffered() >= RING - 1) return;  // full: the sample is lost
    if (dac.buffered() == 0) stream_catch_up(board.manual_channel);
    dac.ring[dac.write & (RING - 1)] = clamped(sample);
    dac.write = (dac.write + 1) & (RING - 1);
    if (dac.buffered() > dac.target) want_data(n & 7, false);
}

void dac_w(int n, bool odd, u8 data) {
    Dac& dac = sound.dacs[n & 7];
    if (odd) {
        dac.volume = (data >> 2) & 0x3f;
        return;
    }
    dac.value = i16(data - 128);
    append(n, dac.value * dac.volume);
}

void dac_port_w(u32 offset, u8 data) { dac_w(int(offset >> 1) & 7, bit(offset, 0), data); }

// Redline: the DAC in address bits 9-11, its next volume in bits 3-8.
void redline_dac_w(u32 offset, u8 data) {
    const int n = int(offset >> 9) & 7;
    Dac& dac = sound.dacs[n];
    dac.value = i16(data - 128);
    append(n, dac.value * dac.volume);
    dac.volume = (offset >> 3) & 0x3f;
}

// Advances a ring by a step, never past what it holds.
u32 advance(u32& fraction, u32 step) {
    fraction += step;
    const u32 whole = fraction >> 24;
    fraction &= 0xffffff;
    return whole;
}

void manual_update(int, StreamBuffer buffer) {
    std::fill(buffer.begin(), buffer.end(), i16{0});
    const int first = board.redline ? 0 : 2;
    const int last = board.redline ? 7 : 6;
    for (int n = first; n <= last; ++n) {
        Dac& dac = sound.dacs[n];
        for (i16& out : buffer) {
            if (dac.buffered() == 0) break;
            out = clamped(out + dac.ring[dac.read & (RING - 1)]);
            const u32 moved = std::min(advance(dac.fraction, dac.step), dac.buffered());
            dac.read = u16((dac.read + moved) & (RING - 1));
        }
        if (dac.buffered() < dac.target) want_data(n, true);
    }
}

void dma_update(int, StreamBuffer buffer) {
    std::fill(buffer.begin(), buffer.end(), i16{0});
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU3);
    if (rom.empty()) return;
    for (int channel = 0; channel < 2; ++channel) {
        I80186Dma& dma = i80186_dma(channel);
        if (!dma.started() || dma.finished || dma.target < 0) continue;
        Dac& dac = sound.dacs[dma.target & 7];
        for (i16& out : buffer) {
            out = clamped(out + dac.volume * (int(wrapped(rom, dma.source & 0xfffff)) - 128));
            const u32 moved = advance(dac.fraction, dac.step);
            if (moved >= dma.count) {
                dma.count = 1;
                dma.finished = true;
                break;
            }
            dma.source = (dma.source + moved) & 0xfffff;
            dma.count = u16(dma.count - moved);
        }
    }
}

void external_update(int, StreamBuffer buffer) {
    std::fill(buffer.begin(), buffer.end(), i16{0});
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    if (!sound.external_active || rom.empty()) return;
    const Dac& dac = sound.dacs[7];
    for (i16& out : buffer) {
        if (sound.external_start >= sound.external_stop) break;
        out = clamped(dac.volume * (int(wrapped(rom, sound.external_start)) - 128));
        sound.external_start += advance(sound.external_fraction, dac.step);
    }
}

// --- The interval timer -------------------------------------------------------------------------

void counter_rate(int n, u32 count) {
    if (!board.redline) return set_dac_frequency(n, int(4'000'000 / count));
    const int frequency = int(7'000'000 / count);
    if (n <= 4) set_dac_frequency(n, frequency);
    if (n == 6) {
        for (int dac = 5; dac <= 7; ++dac) set_dac_frequency(dac, frequency);
    }
}

// The counters' own timers never run out on this board, so a running count reads 0.
u8 counter_r(int first, u32 offset) {
    if (bit(offset, 0)) return 0;
    const int reg = int(offset >> 1) & 3;
    if (reg == 3) return 0;
    Counter& counter = sound.counters[first + reg];
    counter.count = 0;
    counter.read_high = !counter.read_high;
    return counter.read_high ? u8(counter.count) : u8(counter.count >> 8);
}

void counter_w(int first, u32 offset, u8 data) {
    if (bit(offset, 0)) return;
    const int reg = int(offset >> 1) & 3;
    if (reg == 3) return;  // the control word sets nothing here
    Counter& counter = sound.counters[first + reg];
    if (!counter.write_high) {
        counter.low = data;
        counter.write_high = true;
        return;
    }
    counter.write_high = false;
    counter.count = make_word(data, counter.low);
    counter_rate(first + reg, counter.count ? counter.count : 0x10000);
}

// --- The peripheral area ------------------------------------------------------------------------

// The sound program waits on these bits; when it only waits, it sleeps until a DAC needs data.
void idle_check(u8 returned) {
    const std::span<const u8> ram = region_bytes(REGION_TYPE_CPU3);
    if (!board.speedup || board.speedup >= ram.size()) return;
    if (cpunum_get_reg(SOUND_CPU, I86_REG_PENDING) != 0) return;
    if (ram[board.speedup] & returned) return;
    if (++sound.idle_reads > IDLE_READS) cpu_spinuntil_trigger(RESUME_TRIGGER);
}

u8 status_r(u32 offset) {
    if (bit(offset, 0)) return 0;
    sound.status_reads = (sound.status_reads + 1) & 7;
    if (sound.status_reads == 0) return 0;
    const u8 bits =
        board.redline ? u8((sound.dac_active << 1) & 0x7e) : u8((sound.dac_active >> 1) & 0x3e);
    idle_check(bits);
    return bits;
}

u8 peripheral_r(u32 offset) {
    const u32 reg = offset & 0x7f;
    switch (offset >> 7) {
    case 0: return status_r(reg);
    case 1: return bit(reg, 0) ? sound.command_high : sound.command_low;
    case 2: return counter_r(0, reg);
    case 3:
        if (board.ym2151) return bit(reg, 0) ? 0 : YM2151_read(0);
        return counter_r(3, reg);
    case 4:
        if (board.redline) return counter_r(6, reg);
        break;
    default: break;
    }
    error_log_printf("%05X:Unexpected peripheral read %d/%02X\n", sound_pc(), int(offset >> 7),
                     unsigned(reg));
    return 0xff;
}

// Three volumes in one byte, for DACs 0-2.
void three_volumes_w(u8 data) {
    const auto three_bits = [](u32 b) { return u8(((b * 36) | (b & 3)) >> 2); };
    sound.dacs[0].volume = three_bits(data & 7);
    sound.dacs[1].volume = three_bits(data >> 3 & 7);
    sound.dacs[2].volume = u8((data >> 6) * 85 >> 2);
}

void block5_w(u32 reg, u8 data) {
    stream_catch_up(board.external_channel);
    switch (reg) {
    case 0x00:
    case 0x02:
    case 0x04: dac_w(int(reg >> 1), false, data); break;
    case 0x06: three_volumes_w(data); break;
    case 0x08:
    case 0x09: sound.external_active = true; break;
    case 0x0a:
    case 0x0b: sound.external_active = false; break;
    case 0x0c: sound.external_start = (sound.external_start & 0xff00f) | u32(data) << 4; break;
    case 0x0d: sound.external_start = (sound.external_start & 0x00fff) | u32(data) << 12; break;
    case 0x0e: sound.external_stop = (sound.external_stop & 0xff00f) | u32(data) << 4; break;
    case 0x0f: sound.external_stop = (sound.external_stop & 0x00fff) | u32(data) << 12; break;
    case 0x42:
    case 0x43: dac_w(7, bit(reg, 0), data); break;
    default:
        error_log_printf("%05X:Unexpected peripheral write %d/%02X = %02X\n", sound_pc(), 5,
                         unsigned(reg), data);
        break;
    }
}

// The 10-bit DAC: the even byte is held, the odd one completes the sample for DAC 6.
void ten_bit_w(u32 reg, u8 data) {
    if (!bit(reg, 0)) {
        sound.ten_bit_low = data;
        return;
    }
    const int value = int((u32(data) << 8 | sound.ten_bit_low) & 0x3ff);
    append(6, (value - 0x200) * 31);
}

void peripheral_w(u32 offset, u8 data) {
    const u32 reg = offset & 0x7f;
    switch (offset >> 7) {
    case 1: sound.response = data; return;
    case 2: return counter_w(0, reg, data);
    case 3:
        if (!board.ym2151) return counter_w(3, reg, data);
        if (reg == 0) YM2151_write(0, 0, data);
        if (reg == 2) YM2151_write(0, 1, data);
        return;
    case 4:
        if (board.redline) return counter_w(6, reg, data);
        return ten_bit_w(reg, data);
    case 5: return block5_w(reg, data);
    default: break;
    }
    error_log_printf("%05X:Unexpected peripheral write %d/%02X = %02X\n", sound_pc(),
                     int(offset >> 7), unsigned(reg), data);
}

// --- What the 80186's timers and DMA drive ------------------------------------------------------

void max_count_written(int timer, bool max_b, u16 count) {
    const u32 period = count ? count : 0x10000;
    if (timer == 0 && !max_b && !board.redline) set_dac_frequency(6, int(2'000'000 / period));
    if (timer == 1 && board.ym2151) set_dac_frequency(7, int(2'000'000 / (2 * period)));
}

int dma_target(u32 destination) {
    if (board.redline) {
        const u32 area = destination & 0xf000;
        if (area != 0x4000 && area != 0x5000) return -1;
        const int n = int(destination >> 9) & 7;
        sound.dacs[n].volume = (destination >> 3) & 0x3f;
        return n;
    }
    if ((destination & 1) || (destination & 0x3f) > 11) return -1;
    return int(destination >> 1) & 0x1f;
}

double dac_frequency(int n) { return sound.dacs[n & 7].frequency; }

void catch_up_dma() { stream_catch_up(board.dma_channel); }

// --- Start --------------------------------------------------------------------------------------

bool onboard_start(const SoundSlot&) {
    if (!output_rate()) return true;
    board.onboard_channel = stream_create("Onboard DACs", 50, ONBOARD_RATE, 0, onboard_update);
    return board.onboard_channel != NO_CHANNEL;
}

bool i186_start(const SoundSlot&) {
    board.has_i186 = true;
    board.redline = board.form == SoundBoard::redline;
    board.ym2151 = board.form == SoundBoard::i186_ym2151;
    i80186_start({.cpu = SOUND_CPU,
                  .resume_trigger = RESUME_TRIGGER,
                  .max_count_written = max_count_written,
                  .timer1_only_sets_rate = board.ym2151,
                  .dma_target = dma_target,
                  .target_frequency = dac_frequency,
                  .catch_up_dma = catch_up_dma,
                  .peripheral_r = peripheral_r,
                  .peripheral_w = peripheral_w});
    if (!output_rate()) return true;
    const int rate = output_rate();
    board.dma_channel = stream_create("80186 DMA-driven DACs", 100, rate, 0, dma_update);
    board.manual_channel = stream_create("80186 manually-driven DACs", 100, rate, 0, manual_update);
    if (board.ym2151) {
        board.external_channel =
            stream_create("80186 externally-driven DACs", 100, rate, 0, external_update);
        if (board.external_channel == NO_CHANNEL) return false;
    }
    return board.dma_channel != NO_CHANNEL && board.manual_channel != NO_CHANNEL;
}

// A loaded rate is brought back within what the timers can set before the rest follows from it.
void dacs_after_load() {
    for (Dac& dac : sound.dacs) {
        dac.frequency = std::clamp(dac.frequency, 0, highest_dac_rate);
        follow_rate(dac);
        dac.fraction &= 0xffffff;
    }
}

// The 80186's DACs, each with its ring, and the counters' half-written counts.
void register_dac_state() {
    for (int n = 0; n < DAC_COUNT; ++n) {
        Dac& dac = sound.dacs[n];
        const ChipState save{"leland_dac", n};
        save("value", dac.value);
        save("volume", dac.volume);
        save("frequency", dac.frequency);
        save("fraction", dac.fraction);
        save("ring", dac.ring);
        save("write", dac.write);
        save("read", dac.read);
    }
    for (int n = 0; n < int(std::size(sound.counters)); ++n) {
        Counter& counter = sound.counters[n];
        const ChipState save{"leland_counter", n};
        save("read high", counter.read_high);
        save("write high", counter.write_high);
        save("low", counter.low);
        save("count", counter.count);
    }
    state_save_add("leland_sound", 0, "idle reads", sound.idle_reads);
    ss_register_postload_func(dacs_after_load);
}

template <SoundBoard Form>
bool sound_start(const SoundSlot& slot) {
    // Saved with the board: the rings, the latches and the counters.
    start_state("leland_sound", sound, sound.dac_active, sound.command_low, sound.command_high,
                sound.response, sound.last_control, sound.external_active, sound.external_start,
                sound.external_stop, sound.external_fraction, sound.ten_bit_low, sound.status_reads,
                sound.onboard[0].ring, sound.onboard[0].write, sound.onboard[0].read,
                sound.onboard[1].ring, sound.onboard[1].write, sound.onboard[1].read);
    register_dac_state();
    const u32 speedup = board.speedup;
    board = {};
    board.form = Form;
    board.speedup = speedup;
    return Form == SoundBoard::onboard ? onboard_start(slot) : i186_start(slot);
}

template <SoundBoard Form>
constexpr CustomSoundInterface custom_sound{.start = sound_start<Form>};

// --- The 80186's maps ---------------------------------------------------------------------------

// The RAM is seen thrice; the gaps between answer for the control block and the peripheral area
// where the program places them there.
constexpr MapRow<u8> i186_map[] = {
    {0x00000, 0x03fff, HANDLER_RAM, HANDLER_RAM},
    {0x04000, 0x0bfff, i80186_memory_r<0x04000>, i80186_memory_w<0x04000>},
    {0x0c000, 0x0ffff, HANDLER_BANK6, HANDLER_BANK6},
    {0x10000, 0x1bfff, i80186_memory_r<0x10000>, i80186_memory_w<0x10000>},
    {0x1c000, 0x1ffff, HANDLER_BANK7, HANDLER_BANK7},
    {0x20000, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

// clang-format off
constexpr MapRow<u8> i186_ports[] = {
    {0x0000, 0x000b, {},            dac_port_w},
    {0x0080, 0x008b, {},            dac_port_w},
    {0x00c0, 0x00cb, {},            dac_port_w},
    {0x0000, 0xffff, i80186_port_r, i80186_port_w},
};

constexpr MapRow<u8> redline_ports[] = {
    {0x6000, 0x6fff, {},            redline_dac_w},
    {0x0000, 0xffff, i80186_port_r, i80186_port_w},
};

constexpr MapRow<u8> ataxx_ports[] = {
    {0x0000, 0xffff, i80186_port_r, i80186_port_w},
};
// clang-format on

void command_low_cb(int data) { sound.command_low = u8(data); }

// The 80186's own peripherals, and then the DACs they drive.
void reset_peripherals() {
    i80186_reset();
    for (Dac& dac : sound.dacs) dac = {};
    cpu_fire_trigger(RESUME_TRIGGER);
}

void add_sound_cpu(MachineDescription& md, const AddressMap& ports) {
    mdesc_add_cpu(md, "sound", CPU_I186 | CPU_FLAG_AUDIO, 8'000'000)->memory(i186_map).ports(ports);
}

// The master reads the answer again once the 80186 has had its turn.
void response_cb(int check_pc) {
    const u32 pc = cpunum_get_reg(MASTER_CPU, REG_PC);
    if (pc == u32(check_pc)) {
        const u32 af = cpunum_get_reg(MASTER_CPU, Z80_REG_AF);
        cpunum_set_reg(MASTER_CPU, Z80_REG_AF, (af & 0x00ff) | u32(sound.response) << 8);
    } else {
        error_log_printf("ERROR: delayed_response_r - current PC = %04X, checkPC = %04X\n", pc,
                         unsigned(check_pc));
    }
}

}  // namespace

// --- The board's doors --------------------------------------------------------------------------

void onboard_dac_w(int dac, u8 sample) {
    OnboardDac& ring = sound.onboard[dac & 1];
    if (ring.buffered() >= RING - 1) return;
    stream_catch_up(board.onboard_channel);
    ring.ring[ring.write & (RING - 1)] = sample;
    ring.write = (ring.write + 1) & (RING - 1);
}

void sound_command_low_w(u32, u8 data) { timer_fire_once(0, data, command_low_cb); }
void sound_command_high_w(u32, u8 data) { sound.command_high = data; }

u8 sound_response_r(u32) {
    if (!output_rate()) {
        sound.response = u8(~sound.response);
        return sound.response;
    }
    const u32 check = (u32(activecpu_get_reg(REG_PREVIOUSPC)) + 2) & 0xffff;
    timer_fire_once(0, int(check), response_cb);
    return sound.response;
}

// Bit 7 holds the 80186 in reset while low; bits 5 and 3 low request INT0 and INT1.
void sound_control_w(u8 data) {
    if (!board.has_i186) return;
    const u8 last = sound.last_control;
    if (((data ^ last) & 0xf8) == 0) return;
    cpu_drive_reset_line(SOUND_CPU, bit(data, 7) ? LINE_CLEAR : LINE_ASSERT);
    const auto request = [&](int line, int at) {
        if (!bit(data, at) && (bit(last, at) || i80186_level_triggered(line))) {
            i80186_request(u16(0x10 << line), true);
        }
    };
    request(0, 5);
    request(1, 3);
    sound.last_control = data;
    if (bit(data, 7) && !bit(last, 7)) reset_peripherals();
    i80186_update_interrupts();
}

void ataxx_sound_control_w(u32, u8 data) {
    sound_control_w(
        u8(bit(data, 0) << 7 | bit(data, 1) << 6 | bit(data, 2) << 5 | bit(data, 3) << 4));
}

void sound_reset() {
    sound.last_control = 0xf8;
    sound.dac_active = 0;
    sound.external_active = false;
    sound.external_start = sound.external_stop = 0;
    sound.idle_reads = 0;
    if (!board.has_i186) return;
    u8* const ram = region_base(REGION_TYPE_CPU3);
    bank_set_base(6, ram);
    bank_set_base(7, ram);
    reset_peripherals();
}

void set_sound_speedup(u32 offset) { board.speedup = offset; }

void add_i186_cpu(MachineDescription& md, bool redline) {
    add_sound_cpu(md, redline ? AddressMap(redline_ports) : AddressMap(i186_ports));
}

void add_ataxx_i186_cpu(MachineDescription& md) { add_sound_cpu(md, ataxx_ports); }

void add_sound(MachineDescription& md, SoundBoard form) {
    constexpr const CustomSoundInterface* forms[] = {
        &custom_sound<SoundBoard::onboard>, &custom_sound<SoundBoard::i186>,
        &custom_sound<SoundBoard::redline>, &custom_sound<SoundBoard::i186_ym2151>};
    mdesc_add_sound(md, "custom", *forms[size_t(form)]);
}

}  // namespace vesk::leland
