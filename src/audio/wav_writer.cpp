/*
 * Writes a header whose two sizes are 0, appends interleaved 16-bit samples after it, and goes
 * back on closing to fill the sizes in from the running length. Once a write fails, `intact` stays
 * false, so later calls write nothing and report failure.
 */
#include "audio/wav_writer.h"

#include <algorithm>
#include <vector>

#include "audio/sample_math.h"
#include "base/bits.h"

namespace vesk {
namespace {

constexpr long riff_size_offset = 4;
constexpr long data_size_offset = 40;
constexpr u64 longest_file = 0xffffffff;

template <typename T>
void put(std::vector<u8>& bytes, T value) {
    bytes.resize(bytes.size() + sizeof value);
    store_le(&bytes[bytes.size() - sizeof value], value);
}

void put_text(std::vector<u8>& bytes, std::string_view text) {
    for (const char letter : text) put(bytes, letter);
}

bool write(WavFile& wav, std::span<const u8> bytes) {
    // Flushing each time brings out an error that buffering would hold back until a later call.
    // Empty data is passed over because fwrite() returns 0 for a size of 0, which would look like
    // a failure.
    wav.intact =
        wav.intact &&
        (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, wav.file.get()) == 1) &&
        std::fflush(wav.file.get()) == 0;
    return wav.intact;
}

bool append(WavFile& wav, std::span<const u8> bytes) {
    wav.length += bytes.size();
    // Tested before the write, so that a batch that would pass the limit is not written at all.
    if (wav.length > longest_file) wav.intact = false;
    return write(wav, bytes);
}

// A size counts everything after itself.
bool fill_in_size(WavFile& wav, long offset) {
    std::vector<u8> bytes;
    // With 2000 bytes of samples after the 44-byte header, the size at 4 is 2044 - 4 - 4 = 2036
    // and the one at 40 is 2000.
    put(bytes, u32(wav.length - offset - sizeof(u32)));
    return std::fseek(wav.file.get(), offset, SEEK_SET) == 0 && write(wav, bytes);
}

template <typename Sample>
bool add_interleaved(WavFile& wav, std::initializer_list<std::span<const Sample>> sides,
                     int shift) {
    // There are one or two sides, so the first and the last cover them; with one, both are the
    // same span.
    const size_t count = std::min(sides.begin()->size(), (sides.end() - 1)->size());
    std::vector<u8> bytes;
    for (size_t i = 0; i < count; ++i) {
        for (const auto side : sides) put(bytes, clip_sample(side[i] >> std::clamp(shift, 0, 31)));
    }
    return append(wav, bytes);
}

}  // namespace

std::unique_ptr<WavFile> wav_open(const std::string& path, int sample_rate, int channels) {
    auto wav = std::make_unique<WavFile>();
    wav->file = {std::fopen(path.c_str(), "wb"), [](std::FILE* file) { return std::fclose(file); }};
    if (!wav->file) return nullptr;

    const u16 frame_size = u16(channels * sizeof(i16));
    std::vector<u8> header;
    put_text(header, "RIFF");
    put<u32>(header, 0);
    put_text(header, "WAVEfmt ");
    put<u32>(header, 16);  // the size of the format
    put<u16>(header, 1);   // uncompressed
    put<u16>(header, u16(channels));
    put<u32>(header, sample_rate);
    put<u32>(header, u32(sample_rate) * frame_size);
    put<u16>(header, frame_size);
    put<u16>(header, 16);  // bits to a sample
    put_text(header, "data");
    put<u32>(header, 0);
    return append(*wav, header) ? std::move(wav) : nullptr;
}

bool wav_add_data_16(WavFile& wav, std::span<const i16> samples) {
    return add_interleaved<i16>(wav, {samples}, 0);
}

bool wav_add_data_32(WavFile& wav, std::span<const i32> samples, int shift) {
    return add_interleaved<i32>(wav, {samples}, shift);
}

bool wav_add_data_16lr(WavFile& wav, std::span<const i16> left, std::span<const i16> right) {
    return add_interleaved<i16>(wav, {left, right}, 0);
}

bool wav_add_data_32lr(WavFile& wav, std::span<const i32> left, std::span<const i32> right,
                       int shift) {
    return add_interleaved<i32>(wav, {left, right}, shift);
}

bool wav_close(std::unique_ptr<WavFile> wav) {
    // The first failure ends the chain, and the pointer's deleter then closes the file. At the end
    // release() gives the file up, so that it is closed once and the result of fclose() counts.
    return wav && fill_in_size(*wav, riff_size_offset) && fill_in_size(*wav, data_size_offset) &&
           std::fclose(wav->file.release()) == 0;
}

}  // namespace vesk
