/*
 * Plays one recorded phoneme at a time on a mixer channel. A write looks up the recording and
 * starts it, with the intonation bits raising its rate and volume; playback is then the mixer's,
 * and the status call just asks whether the channel still runs. votrax_start() has to come first,
 * as the other calls use the chip it adds.
 */
#include "audio/speech/votrax.h"

#include "audio/chip.h"
#include "audio/sample_set.h"

namespace vesk {
namespace {

// Also the names of the recordings.
constexpr const char* phoneme_names[64] = {
    "EH3", "EH2", "EH1", "PA0", "DT",  "A1", "A2",  "ZH", "AH2", "I3",  "I2",  "I1",  "M",
    "N",   "B",   "V",   "CH",  "SH",  "Z",  "AW1", "NG", "AH1", "OO1", "OO",  "L",   "K",
    "J",   "H",   "G",   "F",   "D",   "S",  "A",   "AY", "Y1",  "UH3", "AH",  "P",   "O",
    "I",   "U",   "Y",   "T",   "R",   "E",  "W",   "AE", "AE1", "AW2", "UH2", "UH1", "UH",
    "O2",  "O1",  "IU",  "U1",  "THV", "TH", "ER",  "EH", "E1",  "AW",  "PA1", "STOP"};

constexpr int stop_phoneme = 63;
constexpr int votrax_base_frequency = 8000;
constexpr int votrax_base_volume = 230;

// The mixer keeps where the phoneme plays, how fast and how loud; this which phoneme it is, so that
// it plays on after a load.
struct Votrax {
    GameSamples recordings;
    int channel = NO_CHANNEL;
    int phoneme = -1;  // the last that had a recording

    void after_load() {
        const GameSample* const recording = recordings.find(phoneme);
        // With no recording to go on with, the mixer gets an empty span.
        mixer_resume_sample_16(channel, recording ? std::span(recording->data) : std::span<i16>());
    }
};

ChipSet<Votrax, 1> chips;

}  // namespace

void votrax_start(int channel) {
    register_state_hooks<chips>();
    (void)chips.add(1, [&](Votrax& chip, int) {
        chip = {load_sample_set(phoneme_names, "votrax"), channel};
        state_save_add("votrax", 0, "phoneme", chip.phoneme);
        return true;
    });
}

void votrax_stop() {
    // The channel number goes with the chip, so the channel stops before the chip is cleared.
    mixer_stop_channel(chips[0].channel);
    chips.clear();
}

void votrax_w(u8 data) {
    const int phoneme = int(bits(data, 0, 6));
    const int intonation = int(bits(data, 6, 2));
    error_log_printf("Speech : %s at intonation %d\n", phoneme_names[phoneme], intonation);

    Votrax& votrax = chips[0];
    if (phoneme == stop_phoneme) mixer_stop_channel(votrax.channel);
    const GameSample* const recording = votrax.recordings.find(phoneme);
    // A phoneme without a recording leaves the last one playing and remembered, though STOP has
    // silenced the channel by now.
    if (!recording) return;
    votrax.phoneme = phoneme;
    // Intonation 3 gives a volume of 230 + 9 = 239 and a rate of 8000 + 768 = 8768.
    mixer_set_channel_volume(votrax.channel, votrax_base_volume + 800 * intonation / 255);
    mixer_start_sample_16(votrax.channel, recording->data, votrax_base_frequency + 256 * intonation,
                          false);
}

bool votrax_status_r() { return mixer_is_channel_playing(chips[0].channel); }

}  // namespace vesk
