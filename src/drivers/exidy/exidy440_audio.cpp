// The Exidy 440's sound board. A transfer of the MC6844 is decoded in one go when it starts: the
// CVSD integrator with its syllabic step, a soft limiter and a 57-tap low-pass filter; decoded
// sounds are kept for the next time the same stretch of ROM is played. The four channels mix
// into a stereo stream at 50,700 Hz, and the DMA registers follow the playback's progress.
#include "drivers/exidy/exidy440_audio.h"

#include <cmath>
#include <memory>
#include <vector>

#include "audio/chip_state.h"
#include "audio/mixer.h"
#include "audio/mixing_level.h"
#include "audio/stream.h"
#include "cpu/m6809/m6809.h"

namespace vesk {
namespace {

constexpr int output_rate = 50'700;
// Number of recent bits that must all be equal before the step grows: four in a row on channels 0
// and 1, three on channels 2 and 3.
constexpr int channel_bits[4] = {4, 4, 3, 3};
// Channels 2 and 3 run at exactly half the output rate, so the mixer holds each of their samples
// for two output samples and needs no resampling.
constexpr int channel_rate[4] = {50'700, 50'700, 25'350, 25'350};

// The address and counter move as the sound plays. The two start fields are latched when the
// channel is started, and progress is worked out from them, so they must not change during a
// transfer.
struct Dma {
    u8 active = 0;
    u16 address = 0, counter = 0;
    u8 control = 0;
    u16 start_address = 0, start_counter = 0;
};

struct {
    u8 command = 0, acknowledge = 1;
    std::array<Dma, 4> dma{};
    u8 priority = 0, interrupt = 0, chaining = 0;
    std::array<u8, 8> volume{};
    std::array<u8, 4> bank{};
} sound;

using Samples = std::shared_ptr<const std::vector<i16>>;

// A channel's transfer as it was started: the stretch of ROM, and how far it has played.
struct Playback {
    u32 address = 0, length = 0;
    Samples samples;
    // Both are counted in output samples at 50,700 Hz, not in the channel's own samples. On
    // channels 2 and 3 one decoded sample therefore counts twice.
    int offset = 0, remaining = 0;
};
std::array<Playback, 4> playback;

// The address and length are the ones asked for, before they are cut to the ROM's size, so a
// lookup has to use the uncut values too.
struct CacheEntry {
    u32 address, length;
    int bits, rate;
    Samples samples;
};
std::vector<CacheEntry> cache;
// Total length of the sounds in the cache. It must be reset whenever the cache is cleared, or the
// limit in find_or_decode stops meaning anything.
size_t cached_samples = 0;
int stream = NO_CHANNEL;

// --- CVSD ---------------------------------------------------------------------------------------

constexpr int taps[29] = {8,    4,   -16,  -32,   -16,  16,  64,   64,   -4,  -64,
                          -128, -32, 128,  128,   128,  -64, -256, -256, 8,   256,
                          512,  128, -512, -1024, -512, 512, 2048, 4096, 4096};

// The filter is symmetric around tap 28, so only the first half and the centre are stored: tap 30
// reads taps[26]. The 57 taps add up to 14,464, which after the shift by 14 is a gain of about
// 0.88.
int tap(int k) { return taps[k <= 28 ? k : 56 - k]; }

std::vector<i16> decode(std::span<const u8> bytes, int bits, int rate) {
    // Factors applied once per bit, from time constants in seconds. At 50,700 Hz the leak is
    // exp(-1 / 50.7), about 0.980; at 25,350 Hz it is about 0.961, so the decay per second is the
    // same at both rates.
    const double charge = std::exp(-1 / (rate * 0.00594)), decay = std::exp(-1 / (rate * 0.007029));
    const double leak = std::exp(-1 / (rate * 0.001));
    constexpr double step_max = 1.0954, step_min = 0.0416;
    const u32 all = (1u << bits) - 1;
    double integrator = 0, step = step_min;
    // Alternating bits, so the first bit can't complete a run: with four bits kept the register
    // becomes 0100 or 0101, neither all zeros nor all ones.
    u32 shift = 0xaa;
    std::vector<int> raw;
    raw.reserve(bytes.size() * 8);
    for (const u8 byte : bytes) {
        for (int b = 0; b < 8; ++b) {
            // Bits are taken from the lowest up, and each byte yields eight samples.
            const bool one = bit(byte, b);
            integrator += one ? step : -step;
            shift = ((shift << 1) | u32(one)) & all;
            integrator *= leak;
            // A run of equal bits means the integrator is lagging behind the signal, so the step
            // closes in on step_max. Any other pattern lets it shrink towards step_min.
            if (shift == 0 || shift == all) {
                step = std::min(step_max, step_max - (step_max - step) * charge);
            } else {
                step = std::max(step_min, step * decay);
            }
            const double v = integrator * 10'000;
            // The limiter bends rather than cuts: 32,768 comes out as 16,384, and no input gets as
            // far as 32,768 in either direction.
            raw.push_back(int(v / (std::abs(v) / 32'768 + 1)));
        }
    }
    std::vector<i16> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        long sum = 0;
        // At the start of the sound there are fewer than 57 samples to look back on; the absent
        // ones count as silence.
        for (int k = 0; k < 57 && size_t(k) <= i; ++k) sum += long(tap(k)) * raw[i - size_t(k)];
        // The negative taps can make the filter overshoot its input, so the result still needs
        // clamping.
        out[i] = i16(std::clamp(sum >> 14, -32'768L, 32'767L));
    }
    const size_t total = out.size(), fade = std::min<size_t>(512, total);
    // Fades the tail so that the sound doesn't stop with a click. With 2,048 samples, number 1,536
    // keeps its full level (512/512) and the last one is scaled by 1/512.
    for (size_t i = total - fade; i < total; ++i) out[i] = i16(out[i] * long(total - i) / 512);
    return out;
}

// Where the bank register puts a channel's transfer in the sound ROMs.
u32 bank_offset(u8 b) {
    // The lowest set bit wins: 0x06 gives 0x8000. With none of the four bits set the result is the
    // same as for bit 0.
    if (bit(b, 0)) return 0;
    if (bit(b, 1)) return 0x8000;
    if (bit(b, 2)) return 0x10000;
    if (bit(b, 3)) return 0x18000;
    return 0;
}

// The DMA's address and count are the program's: the transfer stops at the end of the ROMs.
Samples find_or_decode(u32 address, u32 length, int bits, int rate) {
    for (const CacheEntry& entry : cache) {
        if (entry.address == address && entry.length == length && entry.bits == bits &&
            entry.rate == rate) {
            return entry.samples;
        }
    }
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    const u32 start = std::min<u32>(address, u32(rom.size()));
    // The start is already held within the ROM, so this subtraction can't wrap. A transfer
    // starting past the end gets a count of 0 and an empty sound.
    const u32 count = std::min<u32>(length, u32(rom.size()) - start);
    const size_t limit = rom.size() * 16 + 0x6000;
    // The cache is emptied as a whole once the next sound would exceed the limit. A channel still
    // playing one of its sounds is unaffected, since its Playback shares ownership of the samples.
    if (cached_samples + count * 8u > limit) {
        cache.clear();
        cached_samples = 0;
    }
    auto samples =
        std::make_shared<const std::vector<i16>>(decode(rom.subspan(start, count), bits, rate));
    cached_samples += samples->size();
    cache.push_back({address, length, bits, rate, samples});
    return samples;
}

// Leaves the registers as a completed transfer does: count at zero, address just past the last
// byte, bit 6 of the control cleared and bit 7 set. Bit 7 stays until the control register is
// read.
void end_transfer(int c) {
    Dma& d = sound.dma[size_t(c)];
    d.active = 0;
    d.counter = 0;
    d.address = u16(d.start_address + d.start_counter);
    d.control = u8((d.control & ~0x40) | 0x80);
}

// Expects the DMA's start fields to be latched already, because a very short transfer calls
// end_transfer from here.
void start_playback(int c) {
    const Dma& d = sound.dma[size_t(c)];
    // The sum is 32 bits wide, so an address near 0xffff runs on into the following bank instead
    // of wrapping.
    const u32 address = d.address + bank_offset(sound.bank[size_t(c)]);
    const u32 length = d.counter;
    Playback& p = playback[size_t(c)];
    p.address = address;
    p.length = length;
    p.samples = find_or_decode(address, length, channel_bits[c], channel_rate[c]);
    // Fewer than four bytes are not played at all; the transfer is reported as ended at once.
    if (length < 4) {
        p.offset = int(length);
        p.remaining = 0;
        end_transfer(c);
        return;
    }
    p.offset = 0;
    // Output samples to play: a count of 0x100 gives 2,048 on channel 0 and 4,096 on channel 2.
    p.remaining = int(length) * (c < 2 ? 8 : 16);
}

// Besides mixing, this is what moves the DMA registers on, which is why the register handlers
// catch the stream up before they touch them.
void exidy440_stream_update(int, StreamBuffers buffers) {
    const StreamBuffer left = buffers[0], right = buffers[1];
    const size_t length = left.size();
    std::vector<int> mix_left(length), mix_right(length);
    for (int c = 0; c < 4; ++c) {
        Playback& p = playback[size_t(c)];
        if (p.remaining <= 0 || !p.samples) continue;
        // A channel may end in the middle of a buffer; the rest of the buffer gets nothing from
        // it.
        const int m = std::min<int>(p.remaining, int(length));
        const int lv = sound.volume[size_t(2 * c)], rv = sound.volume[size_t(2 * c + 1)];
        const std::vector<i16>& samples = *p.samples;
        for (int i = 0; i < m; ++i) {
            const size_t index = size_t(c < 2 ? p.offset + i : (p.offset + i) / 2);
            // A transfer cut off at the end of the ROMs has fewer samples than its counter
            // promises. The remainder is silent, but the counter still runs down at the normal
            // pace.
            const int s = index < samples.size() ? samples[index] : 0;
            if (lv) mix_left[size_t(i)] += s * lv / 256;
            if (rv) mix_right[size_t(i)] += s * rv / 256;
        }
        p.offset += m;
        p.remaining -= m;
        Dma& d = sound.dma[size_t(c)];
        // Whole bytes consumed so far. On channel 2 an offset of 160 is 80 samples, or 10 bytes,
        // so the address reads start + 10 and the counter start - 10.
        const int progress = (c < 2 ? p.offset : p.offset / 2) / 8;
        d.address = u16(d.start_address + progress);
        const int counter = d.start_counter - progress;
        d.counter = u16(std::max(counter, 0));
        if (counter <= 0) end_transfer(c);
    }
    for (size_t i = 0; i < length; ++i) {
        // Clamped only after all four channels are summed, so loud channels can cancel each other
        // before anything is cut.
        left[i] = i16(std::clamp(mix_left[i], -32'768, 32'767));
        right[i] = i16(std::clamp(mix_right[i], -32'768, 32'767));
    }
}

// --- The registers ------------------------------------------------------------------------------

u8 exidy440_m6844_r(u32 offset) {
    stream_catch_up(stream);
    if (offset < 16) {
        const Dma& d = sound.dma[offset / 4];
        switch (offset % 4) {
        case 0: return u8(d.address >> 8);
        case 1: return u8(d.address);
        case 2: return u8(d.counter >> 8);
        default: return u8(d.counter);
        }
    }
    if (offset < 20) {
        Dma& d = sound.dma[offset - 16];
        const u8 control = d.control;
        // Reading the control register acknowledges the end of the transfer: the caller sees bit 7
        // once, and it is then cleared.
        d.control &= 0x7f;
        return control;
    }
    if (offset == 20) return sound.priority;
    if (offset == 21) {
        // Bit 7 is worked out afresh from the four control registers. Reading it here clears
        // nothing; it drops once each ended channel's own control has been read.
        const bool ended =
            std::ranges::any_of(sound.dma, [](const Dma& d) { return bit(d.control, 7); });
        sound.interrupt = u8((sound.interrupt & 0x7f) | (ended ? 0x80 : 0));
        return sound.interrupt;
    }
    return sound.chaining;
}

void exidy440_m6844_w(u32 offset, u8 data) {
    stream_catch_up(stream);
    if (offset < 16) {
        Dma& d = sound.dma[offset / 4];
        switch (offset % 4) {
        case 0: d.address = u16((d.address & 0x00ff) | data << 8); break;
        case 1: d.address = u16((d.address & 0xff00) | data); break;
        case 2: d.counter = u16((d.counter & 0x00ff) | data << 8); break;
        default: d.counter = u16((d.counter & 0xff00) | data); break;
        }
    } else if (offset < 20) {
        Dma& d = sound.dma[offset - 16];
        // The program sets only the low six bits; the two status bits belong to the transfer.
        d.control = u8((d.control & 0xc0) | (data & 0x3f));
    } else if (offset == 20) {
        sound.priority = data;
        for (int c = 0; c < 4; ++c) {
            Dma& d = sound.dma[size_t(c)];
            // Only a channel that isn't active starts, so writing the same value again doesn't
            // restart a playing sound. When a transfer ends, active is cleared but the priority
            // bit stays, and the next write with that bit set plays the channel again.
            if (bit(data, c) && !d.active) {
                d.active = 1;
                d.control = u8((d.control & 0x7f) | 0x40);
                // Latched before start_playback, which may end the transfer immediately and then
                // needs both values.
                d.start_address = d.address;
                d.start_counter = d.counter;
                start_playback(c);
            } else if (!bit(data, c) && d.active) {
                d.active = 0;
                // Stopping a channel this way leaves its address and counter where playback had
                // got to, and doesn't set the ended bit.
                playback[size_t(c)].remaining = 0;
            }
        }
    } else if (offset == 21) {
        sound.interrupt = u8((sound.interrupt & 0x80) | (data & 0x7f));
    } else {
        sound.chaining = data;
    }
}

void exidy440_sound_volume_w(u32 offset, u8 data) {
    stream_catch_up(stream);
    // Stored inverted: a written 0xff becomes 0, which is silence, and 0 becomes 255, the loudest.
    sound.volume[offset & 7] = u8(~data);
}

u8 exidy440_sound_volume_r(u32 offset) { return sound.volume[offset & 7]; }

// No catch-up is needed: the bank is looked at only when a transfer starts, so a sound already
// playing isn't affected.
void exidy440_sound_bank_w(u32 offset, u8 data) { sound.bank[offset & 3] = data; }

// Reading the command also completes the handshake: it drops the FIRQ and sets the flag that
// exidy440_sound_acknowledged reports.
u8 exidy440_sound_command_r(u32) {
    cpu_set_irq_line(1, M6809_FIRQ_LINE, LINE_CLEAR);
    sound.acknowledge = 1;
    return sound.command;
}

void exidy440_sound_interrupt_clear_w(u32, u8) { cpu_set_irq_line(1, 0, LINE_CLEAR); }

// A loaded transfer is decoded again from its stretch of ROM, and plays on from where it was: no
// further than that stretch's samples go.
void exidy440_sound_after_load() {
    for (int c = 0; c < 4; ++c) {
        Playback& p = playback[size_t(c)];
        // A DMA count has 16 bits, so no real transfer is longer. The bound also keeps the
        // multiplication by 16 below within an int.
        p.length = std::min<u32>(p.length, 0xffff);
        const int samples = int(p.length) * (c < 2 ? 8 : 16);
        p.offset = std::clamp(p.offset, 0, samples);
        p.remaining = std::clamp(p.remaining, 0, samples - p.offset);
        // Samples aren't part of the saved state, so they come from the cache or a new decode; an
        // idle channel needs none.
        p.samples = p.remaining > 0
                        ? find_or_decode(p.address, p.length, channel_bits[c], channel_rate[c])
                        : nullptr;
    }
}

void register_transfer_state() {
    for (int c = 0; c < 4; ++c) {
        Dma& d = sound.dma[size_t(c)];
        const ChipState save{"exidy440_sound channel", c};
        save("active", d.active);
        save("address", d.address);
        save("counter", d.counter);
        save("control", d.control);
        save("start address", d.start_address);
        save("start counter", d.start_counter);
        Playback& p = playback[size_t(c)];
        save("rom address", p.address);
        save("rom length", p.length);
        save("offset", p.offset);
        save("remaining", p.remaining);
    }
    ss_register_postload_func(exidy440_sound_after_load);
}

bool exidy440_sh_start(const SoundSlot&) {
    start_state("exidy440_sound", sound, sound.command, sound.acknowledge, sound.priority,
                sound.interrupt, sound.chaining, sound.volume, sound.bank);
    sound.acknowledge = 1;
    playback = {};
    // Entries are identified by ROM address, length, bits and rate alone, so sounds left from
    // other ROM contents would be taken for the new ones.
    cache.clear();
    cached_samples = 0;
    register_transfer_state();
    const MixerInput outputs[] = {
        {"Exidy 440 sound left", mixer_level(100, MIXER_PAN_LEFT)},
        {"Exidy 440 sound right", mixer_level(100, MIXER_PAN_RIGHT)},
    };
    // The two outputs give the update its two buffers, left first.
    stream = stream_create_multi(outputs, output_rate, 0, exidy440_stream_update);
    return stream != NO_CHANNEL;
}

// clang-format off
constexpr MapRow<u8> sound_rows[] = {
    {0x8000, 0x8016, exidy440_m6844_r,         exidy440_m6844_w},
    {0x8400, 0x8407, exidy440_sound_volume_r,  exidy440_sound_volume_w},
    {0x8800, 0x8800, exidy440_sound_command_r, {}},
    {0x9400, 0x9403, {},                       exidy440_sound_bank_w},
    {0x9800, 0x9800, HANDLER_NOP,              exidy440_sound_interrupt_clear_w},
    {0xa000, 0xbfff, HANDLER_RAM,              HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};
// clang-format on

}  // namespace

const AddressMap exidy440_sound_map{sound_rows};
const CustomSoundInterface exidy440_sound{.start = exidy440_sh_start};

// The command is stored before the FIRQ is raised, so the sound CPU finds the new value when it
// responds. A command not yet read is overwritten.
void exidy440_sound_command_w(int data) {
    sound.command = u8(data);
    sound.acknowledge = 0;
    cpu_set_irq_line(1, M6809_FIRQ_LINE, LINE_ASSERT);
}

u8 exidy440_sound_command() { return sound.command; }
bool exidy440_sound_acknowledged() { return sound.acknowledge != 0; }

}  // namespace vesk
