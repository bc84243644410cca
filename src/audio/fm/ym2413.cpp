// Levels are attenuations in steps of 0.1875 dB, from 0 to 255, which is silence.
#include "audio/fm/ym2413.h"

#include <cmath>
#include <utility>

#include "audio/chip.h"

namespace vesk {
namespace {

// An instrument is eight bytes, laid out like registers 0 to 7.
using Patch = std::array<u8, 8>;

// Instruments 1 to 15 and then the drums' 16 to 18, so number n is at index n - 1. Number 0 is not
// here, as it is read from registers 0 to 7.
constexpr Patch built_in_instruments[] = {
    {0x61, 0x61, 0x1e, 0x17, 0xf0, 0x7f, 0x07, 0x17},
    {0x13, 0x41, 0x0f, 0x0d, 0xce, 0xd2, 0x43, 0x13},
    {0x03, 0x01, 0x99, 0x04, 0xff, 0xc3, 0x03, 0x73},
    {0x21, 0x61, 0x1b, 0x07, 0xaf, 0x63, 0x40, 0x28},
    {0x22, 0x21, 0x1e, 0x06, 0xf0, 0x76, 0x08, 0x28},
    {0x31, 0x22, 0x16, 0x05, 0x90, 0x7f, 0x00, 0x08},
    {0x21, 0x61, 0x1d, 0x07, 0x82, 0x81, 0x10, 0x17},
    {0x23, 0x21, 0x2d, 0x16, 0xc0, 0x70, 0x07, 0x07},
    {0x61, 0x21, 0x1b, 0x06, 0x64, 0x65, 0x18, 0x18},
    {0x61, 0x61, 0x0c, 0x18, 0x85, 0xa0, 0x79, 0x07},
    {0x23, 0x21, 0x87, 0x11, 0xf0, 0xa4, 0x00, 0xf7},
    {0x97, 0xe1, 0x28, 0x07, 0xff, 0xf3, 0x02, 0xf8},
    {0x61, 0x10, 0x0c, 0x05, 0xf2, 0xc4, 0x40, 0xc8},
    {0x01, 0x01, 0x56, 0x03, 0xb4, 0xb2, 0x23, 0x58},
    {0x61, 0x41, 0x89, 0x03, 0xf1, 0xf4, 0xf0, 0x13},
    {0x08, 0x21, 0x28, 0x00, 0xdf, 0xf8, 0xff, 0xf8},  // bass drum
    {0x23, 0x22, 0x00, 0x00, 0xa8, 0xf8, 0xf8, 0xf8},  // high hat and snare drum
    {0x35, 0x18, 0x00, 0x00, 0xf7, 0xa9, 0xf7, 0x55},  // tom and top cymbal
};

// Doubled, so that setting 0, a half, is a whole number. The shift in configure takes the factor
// out again.
constexpr u8 ym2413_multiples[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};
// In dB for the top octave, by the upper four bits of the frequency number.
constexpr u8 ym2413_key_levels[] = {0, 18, 24, 27, 30, 32, 33, 35, 36, 37, 38, 39, 39, 40, 41, 42};

// FREQUENCY, KEY and VOICE are each the first of nine registers, one for each channel.
enum Register : u8 {
    RHYTHM = 0x0e,
    FREQUENCY = 0x10,
    KEY = 0x20,
    VOICE = 0x30,
    REGISTER_COUNT = 0x39
};

constexpr int channel_count = 9;
constexpr int first_drum_channel = 6;
constexpr int first_drum_instrument = 16;

// Slot 2n is channel n's modulator, slot 2n + 1 its carrier.
enum DrumSlot { BASS_MODULATOR = 12, BASS_CARRIER, HIGH_HAT, SNARE, TOM, CYMBAL };
// Indexed from BASS_MODULATOR on. The bass drum is a tone of two operators, so both its slots
// answer to bit 4; the others are single operators with a bit each.
constexpr int drum_key_bits[] = {4, 4, 0, 3, 2, 1};

struct Tables {
    Tables() {
        for (int i = 0; i < 128; ++i) {
            // One quarter of the wave is worked out and mirrored into the next. The logarithm of 0
            // has no value, so the zero crossing is set to 255 below.
            const double level = i == 0 ? 0 : std::log10(std::sin(i * 0.012271846484375));
            // The 1 added lets level 0, the peak, keep its sign when negated: it is 1 in one half
            // of the wave and -1 in the other.
            sine[i] = sine[255 - i] =
                i16((i == 0 ? 255 : -int(level * 1706.6666666666665) / 16) + 1);
            // The attenuation drops fast and then flattens out: 128 at the start, 17 halfway and 0
            // at the end.
            attack_curve[i] = i == 0 ? 128 : int(127 - 128 * std::log(i) / std::log(128));
        }
        for (int i = 0; i < 256; ++i) {
            const double wave = std::sin(i * 0.02454369296875);
            // Relies on the loop above having filled all 256 entries of the first half.
            sine[256 + i] = i16(-sine[i]);
            // 32 steps are 6 dB, so entry 0 is 512 and entry 32 is 256. The last entry is set to 0
            // to make the lowest level true silence.
            linear[i] = i16(i == 255 ? 0 : std::pow(10, -i * 0.009375) * 512);
            // A factor for the phase step in 256ths, from 253 to 258. The tremolo below adds 0 to
            // 25 level steps.
            vibrato[i] = u16(std::exp2(wave * 0.011458333333333334) * 256);
            tremolo[i] = u8((wave + 1) * 12.799999999999999);
        }
    }

    // Callers add up attenuations without a bound of their own, and a sum past the end of the
    // table is silent.
    int amplitude(int level) const { return linear[std::min(level, 255)]; }

    std::array<i16, 512> sine{};  // the level plus 1, negated in the second half
    std::array<i16, 256> linear{};
    std::array<u8, 128> attack_curve{};
    std::array<u16, 256> vibrato{};
    std::array<u8, 256> tremolo{};
} const tables;

// One operator's half of an instrument.
struct YM2413Instrument {
    // Half 0 is the modulator and half 1 the carrier, and their bytes mostly alternate. Byte 2 has
    // the modulator's key level and total level; byte 3 has the carrier's key level, both
    // half-wave bits and the modulator's feedback. That is why a carrier gets 0 for the last two.
    YM2413Instrument(const Patch& patch = {}, int half = 0)
        : tremolo(bit(patch[half], 7)),
          vibrato(bit(patch[half], 6)),
          sustained(bit(patch[half], 5)),
          scales_rate(bit(patch[half], 4)),
          half_wave(bit(patch[3], 3 + half)),
          multiple(ym2413_multiples[patch[half] & 15]),
          key_level(patch[2 + half] >> 6),
          total_level(half == 0 ? patch[2] & 63 : 0),
          feedback(half == 0 ? patch[3] & 7 : 0),
          attack(patch[4 + half] >> 4),
          decay(patch[4 + half] & 15),
          sustain_level(patch[6 + half] >> 4),
          release(patch[6 + half] & 15) {}

    bool tremolo, vibrato, sustained, scales_rate, half_wave;
    u8 multiple, key_level, total_level, feedback, attack, decay, sustain_level, release;
};

struct Lfo {
    int tremolo = 0;
    u32 vibrato = 0;
};

class YM2413Operator {
public:
    // What a slot's channel gives it. A carrier's level is the channel's volume.
    struct Note {
        u32 fnum = 0;
        u32 block = 0;
        bool sustain = false;
        int volume = -1;  // -1: the instrument's own level
    };

    void configure(const YM2413Instrument& patch, const Note& note, double scale) {
        patch_ = patch;
        sustain_ = note.sustain;
        scale_ = scale;
        // With frequency number 290, block 4 and a multiple of 1, stored as 2, the step is 290 * 2
        // << 4 >> 2 = 2320 of the 2^18 in a period. At 49,716 chip samples a second that is about
        // 440 Hz.
        phase_step_ = scaled((note.fnum * patch.multiple << note.block) >> 2);
        // Its upper bits are added to an envelope rate, and its lower two choose quarter steps
        // between rates. Without rate scaling it stays within 0 to 3, so only the quarters count.
        key_rate_ = patch.scales_rate ? 2 * note.block + (note.fnum >> 8) : note.block >> 1;

        // Each octave below the top takes off 6 dB. At 0 or less the note is not damped at all.
        const int key_level = ym2413_key_levels[note.fnum >> 5] - 6 * int(7 - note.block);
        // Volume and total level both count in 0.75 dB, which is four level steps.
        base_level_ = 4 * (note.volume >= 0 ? note.volume : patch.total_level);
        if (patch.key_level != 0 && key_level > 0) {
            // Key level 3 takes the dB whole, 2 takes half and 1 a quarter, and 5.33 level steps
            // make 1 dB. Frequency number 511 in block 7 at key level 1 gives 42 >> 2 = 10 dB, or
            // 53 steps.
            base_level_ += int((key_level >> (3 - patch.key_level)) * 5.333333333333333);
        }
        // Enters the mode it is already in, just to work out the step again. A register written
        // during a note thus changes its rates but not its place in the envelope.
        enter(mode_);
    }

    void key_on() {
        // During the attack envelope_ is the progress along the attack curve; in the later modes
        // it is the attenuation itself. Both run from 0 to envelope_end.
        envelope_ = phase_ = 0;
        enter(ATTACK);
    }

    void key_off() {
        // Turns the progress into the attenuation reached, so that the release goes on from there.
        // Halfway through the attack, 64 << 15 becomes 17 << 15.
        if (mode_ == ATTACK) envelope_ = tables.attack_curve[envelope_ >> 15] << 15;
        enter(RELEASE);
    }

    // What the operator is doing; the rest follows from its channel's registers.
    void register_state(const ChipState& save) {
        save("phase", phase_);
        save("mode", mode_);
        save("envelope", envelope_);
        save("outputs", outputs_);
    }

    void keep_in_range() {
        constexpr int loudest = 512;
        // These come from a saved state, so they are brought back to the ranges that the code
        // below keeps by itself.
        phase_ &= 0x3ffff;
        mode_ = std::min(mode_, FINISHED);
        envelope_ = std::min(envelope_, envelope_end);
        for (int& output : outputs_) output = std::clamp(output, -loudest, loudest);
    }

    bool finished() const { return mode_ == FINISHED; }
    u32 position() const { return phase_ >> 9; }

    // These two give the sample's level and its position in the period.
    int next_level(int tremolo) {
        // The envelope counts in double level steps. This call moves it on, so it belongs once in
        // each sample.
        return std::min(2 * next_envelope() + 1 + base_level_ + (patch_.tremolo ? tremolo : 0),
                        255);
    }

    u32 next_position(u32 vibrato) {
        // A period is 18 bits of phase, of which the upper nine are the position.
        phase_ = (phase_ + (patch_.vibrato ? vibrato * phase_step_ >> 8 : phase_step_)) & 0x3ffff;
        return position();
    }

    int wave(u32 position) const {
        // Entry 0 of the sine is silence and replaces the second half of the wave. Modulation can
        // carry the position out of the period, hence the mask.
        return patch_.half_wave && bit(position, 8) ? tables.sine[0] : tables.sine[position & 511];
    }

    int next_output(const Lfo& lfo, int modulation) {
        const int level = next_level(lfo.tremolo);
        const int w = wave(next_position(lfo.vibrato) + modulation);
        // Adding attenuations does the work of multiplying amplitudes, and the sign of the entry
        // tells the two halves of the wave apart.
        return w > 0 ? tables.amplitude(w + level - 1) : -tables.amplitude(level + 1 - w);
    }

    int next_modulation(const Lfo& lfo) {
        // Two outputs of 512 at feedback 1 give 1024 >> 6 = 16 positions, and at 7 all 1024, which
        // is two whole periods.
        const int feedback = ((outputs_[0] + outputs_[1]) & ~1) >> (7 - patch_.feedback);
        // The list is evaluated from left to right before it is assigned, so the second place
        // receives the previous output.
        outputs_ = {next_output(lfo, patch_.feedback != 0 ? feedback : 0), outputs_[0]};
        // A full output of 512 shifts the carrier by 2048 positions, or four periods.
        return 4 * outputs_[0];
    }

private:
    // FINISHED has to stay last, as keep_in_range takes it for the highest mode.
    enum Mode : u8 { IDLE, ATTACK, DECAY, HOLD, SUSTAIN, RELEASE, FINISHED };
    static constexpr u32 envelope_end = 1 << 22;

    u32 scaled(u32 step) const { return u32(std::lround(step * scale_)); }

    u32 decay_step(u32 rate) const {
        if (rate == 0) return 0;
        // Rate 5 with a key_rate_ of 6 gives (2 + 4) << 5 = 192 for each chip sample, so the whole
        // range takes about 21,845 of them. Rate 0 has returned by now, which keeps the shift from
        // going negative.
        return scaled(((key_rate_ & 3) + 4) << (std::min(rate + (key_rate_ >> 2), 15u) - 1));
    }

    void enter(Mode mode) {
        mode_ = mode;
        switch (mode) {
        case ATTACK: {
            const u32 rate = std::min(patch_.attack + (key_rate_ >> 2), 15u);
            const u32 step = scaled(3 * ((key_rate_ & 3) + 4) << (rate + 1));
            // Attack 0 never gets anywhere and 15 is over in one sample. Both go by the
            // instrument's own setting, before the key's share is added.
            envelope_step_ = patch_.attack == 0 ? 0 : patch_.attack == 15 ? envelope_end : step;
            break;
        }
        case DECAY: envelope_step_ = decay_step(patch_.decay); break;
        // An instrument that does not hold its level goes on falling at its release rate while the
        // key is down.
        case SUSTAIN: envelope_step_ = decay_step(patch_.release); break;
        case RELEASE:
            // The channel's sustain bit puts rate 5 in place of the others. An instrument that
            // does not hold gets 7, its own release rate having served for SUSTAIN.
            envelope_step_ = decay_step(sustain_ ? 5 : patch_.sustained ? patch_.release : 7);
            break;
        default: envelope_step_ = 0;
        }
    }

    int next_envelope() {
        envelope_ += envelope_step_;
        switch (mode_) {
        case ATTACK:
            if (envelope_ < envelope_end) return tables.attack_curve[envelope_ >> 15];
            envelope_ = 0;
            enter(DECAY);
            break;
        case DECAY: {
            // A sustain level is 3 dB, except that 15 lets the decay run all the way to silence.
            const u32 floor =
                patch_.sustain_level == 15 ? envelope_end : patch_.sustain_level << 18;
            if (envelope_ < floor) break;
            envelope_ = floor;
            enter(patch_.sustained ? HOLD : SUSTAIN);
            break;
        }
        case HOLD:
            // The instrument can be changed to one that does not hold while the note is down.
            if (!patch_.sustained) enter(SUSTAIN);
            break;
        case SUSTAIN:
        case RELEASE:
            if (envelope_ < envelope_end) break;
            envelope_ = envelope_end;
            enter(FINISHED);
            return 127;
        default: return 127;
        }
        return int(envelope_ >> 15);
    }

    YM2413Instrument patch_;
    double scale_ = 0;
    bool sustain_ = false;
    u32 key_rate_ = 0;
    int base_level_ = 0;
    u32 phase_ = 0;
    u32 phase_step_ = 0;
    Mode mode_ = IDLE;
    u32 envelope_ = envelope_end;
    u32 envelope_step_ = 0;
    std::array<int, 2> outputs_{};  // the newer first
};

class YM2413Chip {
public:
    bool start(const YM2413Interface& interface, int i, int number) {
        const int rate = Machine->audio_sample_rate;
        // With sound off the scale and both steps stay 0, and nothing is divided by the rate.
        if (rate != 0) {
            scale_ = int(interface.baseclock / 2) / 72.0 / rate;
            // The LFO phases have 16 bits, so 65,536 is one turn: 6.4 turns a second here and 3.7
            // for the tremolo, before rounding.
            vibrato_step_ = u16(std::lround(419430.4 / rate));
            tremolo_step_ = u16(std::lround(242483.2 / rate));
        }
        // Comes after the scale, which the reset hands to every slot.
        reset();
        const ChipState save{"YM2413", number};
        save("address", address_);
        save("registers", registers_);
        save("vibrato phase", vibrato_phase_);
        save("tremolo phase", tremolo_phase_);
        save("noise", noise_);
        for (int slot = 0; slot < 2 * channel_count; ++slot)
            slots_[slot].register_state(save.part(string_printf("slot%d.", slot)));
        const std::string name = interface.num == 1 ? "YM-2413" : string_printf("YM-2413 #%d", i);
        return stream_.create<&YM2413Chip::render>(this, {name, interface.mixing_level[i]}, rate);
    }

    void reset() {
        registers_ = {};
        slots_ = {};
        vibrato_phase_ = tremolo_phase_ = 0;
        configure_slots();
    }

    // The operators take their settings from the registers again.
    void after_load() {
        // Bounded first, because configuring a slot enters the mode that was loaded.
        for (YM2413Operator& slot : slots_) slot.keep_in_range();
        configure_slots();
    }

    void write(int port, u8 data) {
        if (port == 0) {
            address_ = data;
        } else if (address_ < REGISTER_COUNT) {
            // The samples so far are made with the old registers. Addresses from 0x39 up do not
            // get here and are ignored.
            stream_.catch_up();
            write_register(address_, data);
        }
    }

private:
    bool rhythm_on() const { return bit(registers_[RHYTHM], 5); }

    bool drum_key(int slot) const {
        // The first test also keeps drum_key_bits from being indexed below its start.
        return slot >= BASS_MODULATOR && rhythm_on() &&
               bit(registers_[RHYTHM], drum_key_bits[slot - BASS_MODULATOR]);
    }

    bool key_is_down(int slot) const {
        return bit(registers_[KEY + slot / 2], 4) || drum_key(slot);
    }

    void configure_slots() {
        for (int slot = 0; slot < 2 * channel_count; ++slot) {
            const int channel = slot / 2;
            const u8 key = registers_[KEY + channel];
            const u8 voice = registers_[VOICE + channel];
            const bool is_drum = rhythm_on() && channel >= first_drum_channel;
            // With rhythm on, channels 6 to 8 play instruments 16 to 18 whatever their voice
            // registers say.
            const int instrument =
                is_drum ? first_drum_instrument + channel - first_drum_channel : voice >> 4;

            Patch patch;
            std::copy_n(
                instrument == 0 ? registers_.data() : built_in_instruments[instrument - 1].data(),
                patch.size(), patch.begin());
            YM2413Operator::Note note{make_word(key & 1, registers_[FREQUENCY + channel]),
                                      bits(key, 1, 3), bit(key, 5)};
            if (slot % 2 == 1) note.volume = 4 * (voice & 15);
            // These two sit in modulator slots, which would otherwise play at the instrument's own
            // level. Their volume is in the upper four bits, which a drum channel does not use for
            // an instrument number.
            if (is_drum && (slot == HIGH_HAT || slot == TOM)) note.volume = 4 * (voice >> 4);
            slots_[slot].configure({patch, slot % 2}, note, scale_);
        }
    }

    // A modulator of a tone is never keyed off: its carrier's release covers it.
    void key_slot(int slot, bool was_down, bool down, bool is_modulator) {
        if (down && !was_down) slots_[slot].key_on();
        if (!down && was_down && !is_modulator) slots_[slot].key_off();
    }

    void write_register(u8 reg, u8 data) {
        std::array<bool, 2 * channel_count> was_down{};
        // Taken before the register changes, since it is the change of a key that acts.
        for (int slot = 0; slot < 2 * channel_count; ++slot) was_down[slot] = key_is_down(slot);
        const bool had_rhythm = rhythm_on();
        registers_[reg] = data;
        // Comes before the keys, so that a new note starts with its own pitch and rates.
        configure_slots();

        if (reg >= KEY && reg < KEY + channel_count) {
            const int slot = 2 * (reg - KEY);
            key_slot(slot, was_down[slot], bit(data, 4), true);
            key_slot(slot + 1, was_down[slot + 1], bit(data, 4), false);
        }
        for (int slot = BASS_MODULATOR; reg == RHYTHM && slot <= CYMBAL; ++slot) {
            // Switching rhythm on or off releases all six slots, whose instruments change with it.
            if (rhythm_on() != had_rhythm) slots_[slot].key_off();
            // Only the bass drum has a modulator here. The high hat and the tom are heard
            // themselves, so they do need their key off.
            if (rhythm_on()) key_slot(slot, was_down[slot], drum_key(slot), slot == BASS_MODULATOR);
        }
    }

    int next_tone(int channel, const Lfo& lfo) {
        YM2413Operator& carrier = slots_[2 * channel + 1];
        // The modulator stands still too. The next key on of the channel starts both from phase 0.
        if (carrier.finished()) return 0;
        return carrier.next_output(lfo, slots_[2 * channel].next_modulation(lfo));
    }

    // The high hat and the cymbal: a tone modulated by the tom's, with noise, on a steady offset.
    static int next_metal(YM2413Operator& slot, int tom_wave, int noise) {
        if (slot.finished()) return 0;
        const int level = slot.next_level(0);
        // A vibrato of 0 would stop the phase if the instrument asked for vibrato, but instruments
        // 17 and 18 have that bit clear in both halves.
        const int w = tables.sine[(slot.next_position(0) + 4 * tom_wave) & 511];
        return tables.amplitude(4 * level) + (w > 0 ? tables.amplitude(noise + w + level + 31)
                                                    : -tables.amplitude(noise - w + level + 33));
    }

    static int next_snare(YM2413Operator& slot, int noise) {
        if (slot.finished()) return 0;
        const int level = slot.next_level(0) + noise;
        const int w = tables.sine[slot.next_position(0)];
        // Taking a quarter of the wave's attenuation flattens the sine towards a square.
        return w > 0 ? tables.amplitude(level + ((w - 1) >> 2))
                     : -tables.amplitude(level + ((1 - w) >> 2));
    }

    // Its phase runs on while it is silent, since the metal drums take their colour from it.
    static int next_tom(YM2413Operator& slot) {
        const int w = slot.wave(slot.next_position(0));
        if (slot.finished()) return 0;
        const int level = slot.next_level(0);
        return w > 0 ? tables.amplitude(level + w + 3) : -tables.amplitude(level - w + 5);
    }

    int next_drums(const Lfo& lfo) {
        // Five bits, 0 to 31. The drums add a multiple of it to their attenuation, so noise can
        // only make them quieter.
        const int noise = noise_ >> 11;
        // Read before any slot moves on, so the order in which the sum below is evaluated does not
        // matter. The lower six bits of the tom's position are spread over a whole period, which
        // gives a wave at eight times its pitch.
        const int tom_wave = tables.sine[(slots_[TOM].position() & 63) * 8];
        return next_tone(first_drum_channel, lfo) +
               next_metal(slots_[HIGH_HAT], tom_wave, 4 * noise) +
               next_snare(slots_[SNARE], 2 * noise) + next_tom(slots_[TOM]) +
               next_metal(slots_[CYMBAL], tom_wave, 2 * noise);
    }

    void render(StreamBuffer buffer) {
        // Holds for the whole buffer, since a write renders what is due before it changes the
        // register.
        const int tones = rhythm_on() ? first_drum_channel : channel_count;
        for (i16& sample : buffer) {
            vibrato_phase_ += vibrato_step_;
            tremolo_phase_ += tremolo_step_;
            const Lfo lfo{tables.tremolo[tremolo_phase_ >> 8], tables.vibrato[vibrato_phase_ >> 8]};
            noise_ = u16(noise_ << 1 | (bit(noise_, 15) != bit(noise_, 12)));

            int melody = 0;
            for (int channel = 0; channel < tones; ++channel) melody += next_tone(channel, lfo);
            const int drums = rhythm_on() ? next_drums(lfo) : 0;
            // An output of 512 comes to 4096 in the sample as a tone and to 16,384 as a drum. Nine
            // full tones would make 36,864, more than 16 bits hold, hence the clipping.
            sample = clip_sample(((melody >> 1) + 2 * drums) * 16);
        }
    }

    SoundStream stream_;
    double scale_ = 0;  // the chip's own samples for each output sample
    u16 vibrato_step_ = 0;
    u16 tremolo_step_ = 0;

    u8 address_ = 0;
    std::array<u8, REGISTER_COUNT> registers_{};
    std::array<YM2413Operator, 2 * channel_count> slots_;
    u16 vibrato_phase_ = 0;
    u16 tremolo_phase_ = 0;
    // Must not start at 0: two equal bits feed in a 0, so it would stay there for good.
    u16 noise_ = 0xffff;
};

ChipSet<YM2413Chip, MAX_YM2413> chips;

bool YM2413_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<YM2413Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](YM2413Chip& chip, int i) {
        // i picks the chip's fields in this record, while its state is saved under its number in
        // the set.
        return chip.start(interface, i, chips.number_of(chip));
    });
}

void YM2413_reset_chips() {
    for (YM2413Chip& chip : chips) chip.reset();
}

}  // namespace

extern const SoundTypeInfo sound_type_ym2413{
    .id = SOUND_YM2413,
    .name = "YM2413",
    .chip_count = interface_field<&YM2413Interface::num>,
    .chip_clock = interface_field<&YM2413Interface::baseclock>,
    .start = YM2413_start,
    .stop = [] { chips.clear(); },
    .reset = YM2413_reset_chips,
};

void YM2413_write(int chip, int port, u8 data) { chips[chip].write(port & 1, data); }

}  // namespace vesk
