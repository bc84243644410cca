#include "audio/speech/votrax.h"

#include "audio/mixer.h"
#include "audio/sample_set.h"
#include "base/bits.h"
#include "base/log.h"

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

struct Votrax {
    GameSamples recordings;
    int channel = NO_CHANNEL;
} votrax;

}  // namespace

void votrax_start(int channel) { votrax = {load_sample_set(phoneme_names, "votrax"), channel}; }

void votrax_stop() {
    mixer_stop_channel(votrax.channel);
    votrax = {};
}

void votrax_w(u8 data) {
    const int phoneme = int(bits(data, 0, 6));
    const int intonation = int(bits(data, 6, 2));
    error_log_printf("Speech : %s at intonation %d\n", phoneme_names[phoneme], intonation);

    if (phoneme == stop_phoneme) mixer_stop_channel(votrax.channel);
    const GameSample* const recording = votrax.recordings.find(phoneme);
    if (!recording) return;
    mixer_set_channel_volume(votrax.channel, votrax_base_volume + 800 * intonation / 255);
    mixer_start_sample_16(votrax.channel, recording->data, votrax_base_frequency + 256 * intonation,
                          false);
}

bool votrax_status_r() { return mixer_is_channel_playing(votrax.channel); }

}  // namespace vesk
