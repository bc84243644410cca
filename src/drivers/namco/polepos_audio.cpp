// The Pole Position board's own sound: an engine that loops one of eight waveforms from ROM at a
// pitch of two registers, and speech from four-bit samples. The wave-table chip and two recorded
// samples join them.
#include <vector>

#include "audio/pcm/samples.h"
#include "audio/psg/namco.h"
#include "audio/stream.h"
#include "drivers/namco/polepos.h"

namespace vesk {
namespace {

// Two streams are made here, an engine note and a voice, and the board's write handlers steer them
// through one shared block of state. At start the speech ROM is unpacked into samples once; after
// that a play call just moves a start and an end, and render_speech walks between them. The engine
// instead reads its ROM as it goes. The handlers bring their stream up to date before they change
// state, so samples already due keep the old settings.
constexpr u32 engine_waves = 0x1000;
constexpr u32 speech_rom = 0x5000;
constexpr u32 speech_bytes = 0x8000;
constexpr int speech_rate = 32'000;
constexpr int z80_clock = 3'125'000;
// The loudest case is 255 * 128 = 32640, which still fits the i16 that the engine writes.
constexpr int engine_volume[8] = {27, 40, 55, 68, 87, 100, 115, 128};

struct {
    u8 pitch_low = 0;
    u8 pitch_high = 0;
    bool enabled = false;
    u32 phase = 0;  // twelve bits of fraction
    u32 speech_at = 0;
    u32 speech_end = 0;
} sound;

struct {
    std::vector<i8> speech;  // eight samples for each nibble of the ROM
    u32 phrases[5]{};        // in units of 16 samples
    int engine = NO_CHANNEL;
    int voice = NO_CHANNEL;
} decoded;

void polepos_engine_update(int, StreamBuffer buffer) {
    const int rate = Machine->audio_sample_rate;
    // A rate of 0 would divide by zero in the step below.
    if (!sound.enabled || rate == 0) {
        std::ranges::fill(buffer, i16(0));
        return;
    }
    const u32 pitch = (sound.pitch_high + 1u) * 64 + sound.pitch_low + 1;
    // With both registers 0 the pitch is 65: 48828 * 65 >> 10 is 3099, and at an output rate of
    // 48000 the step is 264, about 0.064 of a ROM sample.
    const u32 step = (((u32(z80_clock / 64) * pitch) >> 10) << 12) / u32(rate);
    const u32 wave = (sound.pitch_high >> 3) & 7;
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    for (i16& out : buffer) {
        // Eleven bits index 2048 bytes, so the waveform loops, and the 32-bit phase wraps without
        // a jump because 2^32 is a multiple of that length.
        const u8 sample = wrapped(rom, engine_waves + wave * 0x800 + ((sound.phase >> 12) & 0x7ff));
        out = i16(sample * engine_volume[wave]);
        sound.phase += step;
    }
}

void render_speech(int, StreamBuffer buffer) {
    for (i16& out : buffer) {
        const bool playing =
            sound.speech_at < sound.speech_end && sound.speech_at < decoded.speech.size();
        out = playing ? i16(decoded.speech[sound.speech_at++] * 256) : 0;
    }
}

// Each nibble steps from the last in eight even parts.
void decode_speech(std::span<const u8> rom) {
    decoded.speech.clear();
    decoded.speech.reserve(16 * speech_bytes);
    int previous = 0;
    for (u32 n = 0; n < speech_bytes; ++n) {
        const u8 byte = wrapped(rom, speech_rom + n);
        for (const int nibble : {byte & 0x0f, byte >> 4}) {
            const int current = 17 * nibble - 128;
            for (int step = 1; step <= 8; ++step) {
                // From 0 to nibble 15 (127) the first step gives 15 and the eighth lands on 127.
                decoded.speech.push_back(i8((previous * (8 - step) + current * step) / 8));
            }
            previous = current;
        }
    }
}

bool polepos_sh_start(const SoundSlot&) {
    start_state("polepos_sound", sound, sound.pitch_low, sound.pitch_high, sound.enabled,
                sound.phase, sound.speech_at, sound.speech_end);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    decode_speech(rom);
    const bool early = wrapped(rom, speech_rom) == 0;
    const u32 later[4] = {0x900, 0x1f00, 0x4000, 0x6000};
    const u32 first[4] = {0xc00, 0x1c00, 0x2000, 0x2000};
    decoded.phrases[0] = 0x20;
    // A bound counts ROM bytes, since one byte decodes to 2 * 8 = 16 samples.
    for (int n = 0; n < 4; ++n) decoded.phrases[n + 1] = early ? first[n] : later[n];
    decoded.voice = stream_create("Speech", 25, speech_rate, 0, render_speech);
    decoded.engine = stream_create("Engine Sound", 50, std::max(Machine->audio_sample_rate, 1), 0,
                                   polepos_engine_update);
    return decoded.voice != NO_CHANNEL && decoded.engine != NO_CHANNEL;
}

constexpr CustomSoundInterface polepos_custom{.start = polepos_sh_start};

constexpr NamcoInterface polepos_namco{
    .samplerate = 48'828, .voices = 6, .volume = 95, .region = REGION_TYPE_SOUND1, .stereo = true};

constexpr const char* polepos_sample_names[] = {"*polepos", "pp2_17.wav", "pp2_18.wav"};
constexpr SamplesInterface polepos_samples{2, 40, polepos_sample_names};

}  // namespace

void polepos_engine_sound_lsb_w(u32, u8 data) {
    stream_catch_up(decoded.engine);
    // Bit 0 is the switch, not pitch: 0x3f gives pitch_low 0x3e and turns the engine on.
    sound.pitch_low = data & 0x3e;
    sound.enabled = bit(data, 0);
}

void polepos_engine_sound_msb_w(u32, u8 data) {
    stream_catch_up(decoded.engine);
    sound.pitch_high = data & 0x3f;
}

void polepos_sample_play(u32 phrase) {
    // Refusing phrase 3 and up also keeps phrase + 1 inside the five bounds.
    if (Machine->audio_sample_rate == 0 || phrase > 2) return;
    stream_catch_up(decoded.voice);
    sound.speech_at = decoded.phrases[phrase] * 16;
    sound.speech_end = decoded.phrases[phrase + 1] * 16;
}

void polepos_sound_add(MachineDescription& md) {
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "namco", polepos_namco);
    mdesc_add_sound(md, "custom", polepos_custom);
    mdesc_add_sound(md, "samples", polepos_samples);
}

}  // namespace vesk
