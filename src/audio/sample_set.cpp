/*
 * Reads WAV files into 16-bit samples. The whole file is loaded, then the RIFF chunk is taken from
 * it, and the format and data chunks from that. These steps work on views into the loaded bytes,
 * and only the final samples are copied out. A set is built by trying each name in turn, and a
 * file that can't be used leaves an empty entry rather than ending the load.
 */
#include "audio/sample_set.h"

#include <algorithm>

#include "audio/mixer.h"
#include "base/bits.h"
#include "core/files.h"
#include "core/run_options.h"

namespace vesk {
namespace {

using Bytes = std::span<const u8>;

constexpr size_t tag_size = 4;
constexpr size_t chunk_header_size = 8;
constexpr u16 format_pcm = 1;

bool starts_with(Bytes bytes, std::string_view tag) {
    return bytes.size() >= tag_size && std::ranges::equal(bytes.first(tag_size), tag);
}

// Takes chunks off `rest` up to the one with that tag, and gives as much of it as is there.
std::optional<Bytes> take_chunk(Bytes& rest, std::string_view tag) {
    while (rest.size() >= chunk_header_size) {
        const bool wanted = starts_with(rest, tag);
        // A length of 5 moves `rest` on by 6. Both cuts are held to the bytes present, so a length
        // past the end gives a short body and an empty rest.
        const size_t length = load_le<u32>(&rest[tag_size]);
        const Bytes body = rest.subspan(chunk_header_size);

        // An odd length is followed by a byte of padding.
        rest = body.subspan(std::min(length + length % 2, body.size()));
        if (wanted) return body.first(std::min(length, body.size()));
    }
    return std::nullopt;
}

// A sample without its data.
std::optional<GameSample> read_format(Bytes chunk) {
    if (chunk.size() < 16) return std::nullopt;
    const u16 format = load_le<u16>(&chunk[0]);
    const u16 channels = load_le<u16>(&chunk[2]);
    const u32 rate = load_le<u32>(&chunk[4]);
    const u16 resolution = load_le<u16>(&chunk[14]);
    if (format != format_pcm || channels != 1) return std::nullopt;
    if (rate == 0 || rate > MIXER_MAX_INPUT_RATE) return std::nullopt;
    if (resolution != 8 && resolution != 16) return std::nullopt;
    return GameSample{.smpfreq = int(rate), .resolution = resolution};
}

// Eight bits are stored as offset binary, 16 as two's complement.
std::vector<i16> read_data(Bytes chunk, int resolution) {
    // A last odd byte is dropped: five bytes make two 16-bit samples. Of 8-bit ones, 0x80 becomes
    // 0 and 0xff becomes 32512.
    std::vector<i16> data(chunk.size() / (resolution / 8));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = resolution == 8 ? i16((chunk[i] - 0x80) * 256) : load_le<i16>(&chunk[2 * i]);
    return data;
}

}  // namespace

std::optional<GameSample> wav_read_sample(OsdFile& file) {
    const std::vector<u8> contents = osd_fread_all(file);
    Bytes whole = contents;
    if (!starts_with(whole, "RIFF")) return std::nullopt;
    const std::optional<Bytes> riff = take_chunk(whole, "RIFF");
    if (!riff || !starts_with(*riff, "WAVE")) return std::nullopt;

    Bytes chunks = riff->subspan(tag_size);
    // Taking a chunk also drops those before it, so the format has to come ahead of the data.
    const std::optional<Bytes> format = take_chunk(chunks, "fmt ");
    const std::optional<Bytes> data = take_chunk(chunks, "data");
    if (!format || !data) return std::nullopt;

    std::optional<GameSample> sample = read_format(*format);
    if (sample) sample->data = read_data(*data, sample->resolution);
    return sample;
}

GameSamples load_sample_set(std::span<const char* const> names, std::string_view base_name) {
    GameSamples set;
    if (!run_options.samples || names.empty()) return set;

    std::string_view shared_set;
    // Once the shared name is taken off, sample 0 is the second name given.
    if (names[0][0] == '*') {
        shared_set = names[0] + 1;
        names = names.subspan(1);
    }
    for (const std::string_view name : names) {
        FileHandle file;
        for (const std::string_view place : {base_name, shared_set}) {
            if (!file && !name.empty() && !place.empty()) file = osd_fopen(place, name, FT_SAMPLE);
        }
        // A failure adds an entry too, which keeps sample numbers in step with the names.
        set.samples.push_back(file ? wav_read_sample(*file) : std::nullopt);
    }
    return set;
}

}  // namespace vesk
