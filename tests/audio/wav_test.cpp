// WAV files: read, written, and played by the sample player.
#include <gmock/gmock.h>

#include "audio/pcm/samples.h"
#include "audio/sample_set.h"
#include "audio/wav_writer.h"
#include "core/files.h"
#include "core/run_options.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/scratch_directory.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// The low bytes of value, least significant first: number(0x1234, 2) gives 0x34, 0x12. A negative
// sample passed in wraps to u32, so -2 in two bytes is 0xfe, 0xff. A length above 4 would shift a
// u32 by 32 bits or more, which is undefined.
std::string number(u32 value, int length = 4) {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += char(value >> 8 * i);
    return bytes;
}

// The size counts the body alone; an odd body gets a zero byte after it that the size leaves out.
// chunk("note", "odd") is 12 bytes long with a size of 3.
std::string chunk(const std::string& tag, const std::string& body) {
    return tag + number(u32(body.size())) + body + std::string(body.size() % 2, '\0');
}

// A 16-byte body whose byte rate and frame size follow from the other fields: 44100 Hz, 16 bits
// and 2 channels give frames of 4 bytes and 176400 bytes a second. Kind 1 is plain PCM.
std::string format(u32 rate, int bits, int channels = 1, int kind = 1) {
    const u32 frame = channels * bits / 8;
    return chunk("fmt ", number(kind, 2) + number(channels, 2) + number(rate) +
                             number(rate * frame) + number(frame, 2) + number(bits, 2));
}

// The outer size covers "WAVE" and the chunks but not its own 8-byte header.
std::string wav(const std::string& chunks) { return chunk("RIFF", "WAVE" + chunks); }

// The memory file is a temporary that lives until the end of the full expression, so it outlasts
// the read.
std::optional<GameSample> read(const std::string& bytes) {
    return wav_read_sample(*osd_fopen_memory(bytes));
}

TEST(WavReader, ReadsBothWidthsPastChunksOfOddLength) {
    // The odd "note" chunk puts the format off by one for a reader that forgets the padding. The
    // data needs the s suffix, as its leading zero would end a plain C string. Eight-bit samples
    // are unsigned around 0x80 and scaled by 256: 0xff becomes 127 * 256 = 32512.
    const auto narrow =
        read(wav(chunk("note", "odd") + format(11025, 8) + chunk("data", "\0\x80\xff"s)));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->smpfreq, 11025);
    EXPECT_THAT(narrow->data, ElementsAre(-32768, 0, 32512));

    // Five bytes make two samples, and the odd one at the end is dropped.
    const auto wide = read(wav(format(8000, 16) + chunk("data", "\x34\x12\xff\xff\x01")));
    ASSERT_TRUE(wide);
    EXPECT_THAT(wide->data, ElementsAre(0x1234, -1));
}

TEST(WavReader, TakesNoMoreDataThanThereIs) {
    // Built without chunk(), which would write the true size. The size claims 4 GB where two bytes
    // follow, and those two are still read.
    const auto sample = read(wav(format(8000, 8) + "data" + number(0xffffffff) + "\x81\x82"));
    ASSERT_TRUE(sample);
    EXPECT_THAT(sample->data, ElementsAre(256, 512));
}

TEST(WavReader, RefusesWhatItCannotPlay) {
    const std::string data = chunk("data", "abcd");
    const std::string good = wav(format(8000, 8) + data);
    // In order: no rate, an unsupported width, two channels, a kind other than PCM, a format chunk
    // cut to 4 bytes, a chunk size that wraps, and a wrong outer tag. The junk chunk's body starts
    // at 20, and 20 + 0xfffffff8 is 12 in 32 bits, the chunk's own header, so a reader adding in
    // 32 bits would meet it again forever.
    for (const std::string& bytes : {
             wav(format(0, 8) + data),
             wav(format(8000, 24) + data),
             wav(format(8000, 8, 2) + data),
             wav(format(8000, 8, 1, 2) + data),
             wav(chunk("fmt ", "\1\0\1\0"s) + data),
             wav("junk" + number(0xfffffff8) + format(8000, 8) + data),
             "RIFX" + good.substr(4),
         }) {
        EXPECT_FALSE(read(bytes));
    }
    // The data begins at byte 44 (12 for the outer header, 24 for the format, 8 for the data
    // header), so each of these cuts falls inside the headers.
    for (size_t length = 0; length < 44; ++length) EXPECT_FALSE(read(good.substr(0, length)));
}

TEST(WavWriter, InterleavesClipsAndFillsInTheSizes) {
    ScratchDirectory directory;
    auto file = wav_open("out.wav", 44100, 2);
    ASSERT_TRUE(file);
    EXPECT_TRUE(wav_add_data_16(*file, std::array<i16, 2>{1, -2}));
    EXPECT_TRUE(wav_add_data_16lr(*file, std::array<i16, 2>{3, 5}, std::array<i16, 2>{4, 6}));
    // With no shift, 40000 and -40000 are clipped to the 16-bit limits. In the next call the shift
    // of 8 comes first: 0x700 becomes 7 and -0x800 becomes -8.
    EXPECT_TRUE(wav_add_data_32(*file, std::array{40000, -40000}, 0));
    EXPECT_TRUE(wav_add_data_32lr(*file, std::array{0x700}, std::array{-0x800}, 8));
    EXPECT_TRUE(wav_close(std::move(file)));

    std::string data;
    for (const int sample : {1, -2, 3, 4, 5, 6, 32767, -32768, 7, -8}) data += number(sample, 2);
    // The whole file is compared, so the sizes in both headers have to match what was added.
    EXPECT_EQ(read_text_file("out.wav"), wav(format(44100, 16, 2) + chunk("data", data)));
}

// The header's rates and sizes at their widths, and 32-bit samples at the clipping edges and the
// widest shift.
TEST(WavWriter, FillsItsHeaderAtEveryRateAndClipsAtTheEdges) {
    struct Row {
        int rate;
        int channels;
        std::vector<i32> samples;
        int shift;
        std::vector<int> written;
    };
    // The empty row leaves a bare header with a data size of 0. A shift of 16 brings 0x7fffffff to
    // exactly 32767, with nothing to clip, and one of 31 leaves only the sign: -1 or 0.
    const Row rows[] = {
        {8000, 1, {}, 0, {}},
        {96000, 1, {32767, 32768, -32768, -32769}, 0, {32767, 32767, -32768, -32768}},
        {44100, 2, {0x7fffffff, INT32_MIN}, 16, {32767, -32768}},
        {192000, 2, {INT32_MIN, 0x7fffffff}, 31, {-1, 0}},
    };
    ScratchDirectory directory;
    for (const Row& row : rows) {
        auto file = wav_open("out.wav", row.rate, row.channels);
        ASSERT_TRUE(file);
        if (row.channels == 1) {
            EXPECT_TRUE(wav_add_data_32(*file, row.samples, row.shift));
        } else {
            std::vector<i32> left, right;
            // Stereo rows list their samples as left and right in turn, so their count must be
            // even.
            for (size_t i = 0; i < row.samples.size(); i += 2) {
                left.push_back(row.samples[i]);
                right.push_back(row.samples[i + 1]);
            }
            EXPECT_TRUE(wav_add_data_32lr(*file, left, right, row.shift));
        }
        EXPECT_TRUE(wav_close(std::move(file)));
        std::string data;
        for (const int sample : row.written) data += number(u32(sample), 2);
        EXPECT_EQ(read_text_file("out.wav"),
                  wav(format(u32(row.rate), 16, row.channels) + chunk("data", data)))
            << row.rate;
    }
}

TEST(WavWriter, ReportsWhatItCannotWrite) {
    // On Linux /dev/full opens normally and fails when written to, so the refusal comes from
    // writing the header and not from opening the file.
    EXPECT_FALSE(wav_open("/dev/full", 44100, 1));

    ScratchDirectory directory;
    EXPECT_FALSE(wav_open("missing/out.wav", 44100, 1));
    auto file = wav_open("out.wav", 44100, 1);
    // Swaps the file under a writer that opened well, so that the failures come from adding data
    // and from closing.
    file->file.reset(std::fopen("/dev/full", "wb"));
    EXPECT_FALSE(wav_add_data_16(*file, std::array<i16, 1>{1}));
    EXPECT_FALSE(wav_close(std::move(file)));
}

// Sets up a game with two sample sets whose pitches tell which file was played. The leading
// "*shared" names the set to fall back on and takes no number, so sample 0 is own.wav, 1 the empty
// name, 2 common.wav and 3 missing.wav.
class SamplePlayer : public testing::Test {
protected:
    static constexpr const char* names[] = {"*shared", "own.wav", "", "common.wav", "missing.wav"};
    static constexpr SamplesInterface interface {
        .channels = 2, .volume = 100, .samplenames = names
    };

    // Each file is 0.1 seconds of one tone.
    SamplePlayer() {
        std::string square;
        // A period of 16 samples is 500 Hz at 8000 and 1000 Hz at 16000. The shared files hold the
        // wave twice, which keeps them at 0.1 seconds.
        for (int i = 0; i < 800; ++i) square += i % 16 < 8 ? '\xc0' : '\x40';
        write_file("samples/test/own.wav", wav(format(8000, 8) + chunk("data", square)));
        for (const char* name : {"samples/shared/own.wav", "samples/shared/common.wav"})
            write_file(name, wav(format(16000, 8) + chunk("data", square + square)));
    }
    // The options are global, and a test that turns samples off must not leave them so for the
    // next.
    ~SamplePlayer() override { run_options = {}; }

    // As a member it exists before the constructor's body runs, so the files are written inside
    // it.
    ScratchDirectory directory;
};

TEST_F(SamplePlayer, PrefersTheGamesOwnSetAndEndsOrLoops) {
    SoundMachine machine(interface);
    machine.start();
    sample_start(0, 0, false);
    // Recording for 0.15 s outlasts the 0.1 s file: without a loop the channel has ended by then,
    // while the looped one below still plays.
    EXPECT_NEAR(machine.record(0.15).left.pitch(), 500, 5);
    EXPECT_FALSE(sample_playing(0));

    sample_start(1, 2, true);
    const Waveform loud = machine.record(0.15).left;
    EXPECT_NEAR(loud.pitch(), 1000, 5);
    // 12000 / 16 = 750 Hz, which is where the quieter amplitude is looked up.
    sample_set_freq(1, 12000);
    sample_set_channel_volume(1, 128);
    const Waveform quiet = machine.record(0.15).left;
    EXPECT_NEAR(quiet.amplitude_at(750) / loud.amplitude_at(1000), 0.5, 0.01);
    EXPECT_TRUE(sample_playing(1));
    sample_stop(1);
    EXPECT_FALSE(sample_playing(1));
}

TEST_F(SamplePlayer, SkipsMissingFilesAndLogsWrongNumbers) {
    SoundMachine machine(interface);
    machine.start();
    LogCapture log;
    // The empty name and the missing file are passed over without a message; 4 is one past the
    // last number and is logged.
    for (const int samplenum : {1, 3, 4}) sample_start(0, samplenum, true);
    sample_start(2, 0, true);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
    EXPECT_EQ(log.text(),
              "error: sample_start() called with samplenum = 4, but only 4 samples available\n"
              "error: sample_start() called with channel = 2, but only 2 channels allocated\n");
}

// Which recording each channel plays, where, how fast and how loud, in a machine that has played
// nothing of its own.
TEST_F(SamplePlayer, PlaysOnFromALoadedStateAsTheSavedMachineDid) {
    std::vector<u8> state;
    Recording after_saving;
    {
        SoundMachine machine(interface);
        machine.start();
        sample_start(0, 0, false);
        sample_set_freq(0, 6000);
        sample_set_channel_volume(0, 200);
        sample_start(1, 3, true);
        machine.record_frames(2);
        state = state_image_save();
        after_saving = machine.record_frames(3);
    }
    SoundMachine machine(interface);
    machine.start();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_FALSE(after_saving.left.is_silent());
    EXPECT_EQ(machine.record_frames(3).left.samples, after_saving.left.samples);
}

TEST_F(SamplePlayer, PlaysNothingWithSoundOrSamplesOff) {
    for (const bool samples : {true, false}) {
        // Set before the machine is built. Each pass turns off one thing only: first the sound,
        // then the samples.
        run_options.samples = samples;
        SoundMachine machine(interface, samples ? SoundMachine::sound_off : 44100);
        machine.start();
        sample_start(0, 0, true);
        EXPECT_FALSE(sample_playing(0));
    }
}

}  // namespace
}  // namespace vesk
