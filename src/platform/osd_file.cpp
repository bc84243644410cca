// The open file: a stream on the disk, or an archive's member held in memory.
#include "platform/osd_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/log.h"
#include "host/files.h"

namespace vesk {

// The base of both kinds of file. The osd_ functions keep position, bytes_wanted and crc up to
// date, while the subclasses move the bytes and read position without changing it. A file that is
// deleted without finish counts as abandoned.
class OsdFile {
public:
    OsdFile() = default;
    OsdFile(const OsdFile&) = delete;
    OsdFile& operator=(const OsdFile&) = delete;
    virtual ~OsdFile() = default;

    virtual size_t read(std::span<u8> buffer) = 0;
    virtual size_t write(std::span<const u8> bytes) = 0;
    // Reports only whether the move worked; osd_fseek sets position afterwards.
    virtual bool seek(i64 position) = 0;
    virtual u64 size() = 0;
    // Called at most once, just before the file is deleted. False means that something written did
    // not arrive.
    virtual bool finish() = 0;
    virtual bool settle() { return true; }
    virtual std::string path() const { return {}; }

    u64 position = 0;
    u64 bytes_wanted = 0;  // by all the reads, whether or not they got them
    u32 crc = 0;
};

namespace {

namespace fs = std::filesystem;

constexpr size_t chunk_size = 0x4000;

void report_write_failure(const std::string& path, int error) {
    std::error_code status_error;
    // Opening a FIFO for writing without waiting fails with ENXIO when it has no reader, and the
    // system's own text for that would say little.
    const bool unread_fifo = error == ENXIO && fs::is_fifo(path, status_error);
    std::fprintf(stderr, "error: couldn't write %s: %s\n", path.c_str(),
                 unread_fifo ? "it is a FIFO that nothing reads" : std::strerror(error));
}

class MemoryFile final : public OsdFile {
public:
    // The size is given separately and may differ from the number of bytes held; reads end with
    // the bytes, while size() reports the given number.
    MemoryFile(std::vector<u8> bytes, u64 size) : bytes_(std::move(bytes)), size_(size) {}

    size_t read(std::span<u8> buffer) override {
        // A seek here accepts any position, so this test also keeps the subtraction below from
        // wrapping.
        if (position >= bytes_.size()) return 0;
        const size_t count = std::min<size_t>(buffer.size(), bytes_.size() - position);
        std::copy_n(&bytes_[position], count, buffer.begin());
        return count;
    }
    size_t write(std::span<const u8>) override {
        // Writing is refused, and the attempt makes finish report failure.
        was_written_ = true;
        return 0;
    }
    bool seek(i64) override { return true; }
    u64 size() override { return size_; }
    bool finish() override { return !was_written_; }

private:
    std::vector<u8> bytes_;
    u64 size_;
    bool was_written_ = false;
};

// The first write error sticks, and a file with an error is never renamed into place. The old file
// therefore survives a failed write whenever a temporary is used.
class DiskFile final : public OsdFile {
public:
    // With a `temporary` path, that is where the stream leads until it is settled: by `settle`, or
    // by `finish` unless `settles_at_finish` is false.
    DiskFile(std::FILE* stream, std::string path, std::string temporary = {},
             bool settles_at_finish = true)
        : stream_(stream),
          path_(std::move(path)),
          temporary_(std::move(temporary)),
          settles_at_finish_(settles_at_finish) {}

    ~DiskFile() override {
        if (stream_) std::fclose(stream_);
        // The name is still set if the rename failed or never happened, so an abandoned file
        // leaves nothing behind. After a rename it is empty.
        if (!temporary_.empty()) std::remove(temporary_.c_str());
    }

    size_t read(std::span<u8> buffer) override {
        turn_to(FOR_READING);
        return std::fread(buffer.data(), 1, buffer.size(), stream_);
    }

    size_t write(std::span<const u8> bytes) override {
        turn_to(FOR_WRITING);
        const size_t count = std::fwrite(bytes.data(), 1, bytes.size(), stream_);
        if (count != bytes.size()) note_failure();
        return count;
    }

    bool seek(i64 target) override {
        // Flushed apart from the seek, so that a failed write is recorded as an error of the file.
        flush();
        return std::fseek(stream_, target, SEEK_SET) == 0;
    }

    u64 size() override {
        // Bytes still in the buffer have to count toward the size. Measuring moves the stream to
        // its end, so it is then put back at position.
        flush();
        const long end = std::fseek(stream_, 0, SEEK_END) == 0 ? std::ftell(stream_) : 0;
        seek(i64(position));
        return u64(std::max(end, 0L));
    }

    bool finish() override {
        // Closing writes out the last of the buffer and can fail, so it comes before the rename.
        // The exchange keeps the destructor from closing the stream again.
        if (std::fclose(std::exchange(stream_, nullptr)) != 0) note_failure();
        if (!error_ && !temporary_.empty() && settles_at_finish_) rename_into_place();
        if (error_) report_write_failure(path_, error_);
        return !error_;
    }

    std::string path() const override { return path_; }

    // The stream goes on into the renamed file.
    bool settle() override {
        // Pending bytes must be out before the error check, or an incomplete file could replace
        // the old one.
        flush();
        if (!error_ && !temporary_.empty()) rename_into_place();
        return !error_;
    }

private:
    void rename_into_place() {
        if (std::rename(temporary_.c_str(), path_.c_str()) != 0) note_failure();
        // Cleared only on success, because the destructor removes whatever is still named here.
        if (!error_) temporary_.clear();
    }

    void note_failure() {
        // Keeps the first error, which is nearest the cause. EIO stands in when errno is 0, as a
        // zero error_ means that all went well.
        if (!error_) error_ = errno ? errno : EIO;
    }

    void flush() {
        // Only when writing, because C leaves fflush undefined on a stream whose last operation
        // was a read.
        if (direction_ == FOR_WRITING && std::fflush(stream_) != 0) note_failure();
    }

    // A stream may change direction only at a seek.
    void turn_to(FileAccess direction) {
        // The seek comes before the new direction is stored, since its flush depends on the old
        // one.
        if (direction != direction_) seek(i64(position));
        direction_ = direction;
    }

    std::FILE* stream_;
    std::string path_;
    std::string temporary_;
    bool settles_at_finish_;
    FileAccess direction_ = FOR_READING;
    int error_ = 0;
};

std::string temporary_name(const std::string& path, int number) {
    return path + ".tmp" + std::to_string(number);
}

// What a killed run left beside the file. Names in use by another instance stay.
void remove_abandoned_temporaries(const std::string& path) {
    for (int number = 0;; ++number) {
        const std::string temporary = temporary_name(path, number);
        std::error_code error;
        // Names are taken from 0 upward, so the first gap ends the scan. A symbolic link ends it
        // too, because it is not followed.
        if (!fs::is_regular_file(fs::symlink_status(temporary, error))) return;
        if (host_is_abandoned(temporary)) fs::remove(temporary, error);
    }
}

// Takes the first free name beside `path`, so that two instances of Vesk never share one.
FileHandle open_temporary_for(const std::string& path, WriteMode mode) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);  // a link keeps leading to the file
    // The lookup also fails when the file doesn't exist yet, and then the path is used as given.
    const std::string target = error ? path : resolved.string();
    remove_abandoned_temporaries(target);
    for (int attempt = 0;; ++attempt) {
        const std::string temporary = temporary_name(target, attempt);
        if (std::FILE* const stream = host_create_in_use(temporary)) {
            const bool settles_at_finish = mode == WriteMode::replace;
            return FileHandle(new DiskFile(stream, target, temporary, settles_at_finish));
        }
        // A taken name leads to the next number. Any other failure would repeat for each number,
        // so it ends the loop, with errno left for open_for_writing to report.
        if (errno != EEXIST) return nullptr;
    }
}

FileHandle open_stream(const std::string& path, const char* mode) {
    std::FILE* const stream = std::fopen(path.c_str(), mode);
    return FileHandle(stream ? new DiskFile(stream, path) : nullptr);
}

// A device or a FIFO, or a link to one: a user may have linked a file to /dev/null so that it is
// never kept. Renaming a file over it would put a regular file in its place.
FileHandle open_in_place(const std::string& path, const fs::file_status& status) {
    if (fs::is_directory(status)) {
        // Set by hand, since no system call has failed at this point and the caller reports errno.
        errno = EISDIR;
        return nullptr;
    }
    std::FILE* const stream = host_open_in_place(path);
    return FileHandle(stream ? new DiskFile(stream, path) : nullptr);
}

// An update is read and written where the file is, whatever kind of file that is.
FileHandle open_in_mode(const std::string& path, WriteMode mode) {
    if (mode == WriteMode::update) {
        FileHandle file = open_stream(path, "r+b");
        // The mode w+b empties a file, so it is used only when there is none. Any other error,
        // such as a lack of permission, is passed on.
        return file || errno != ENOENT ? std::move(file) : open_stream(path, "w+b");
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // The status follows links, so a link to a device counts as the device. A missing file goes on
    // to the temporary.
    if (!error && fs::exists(status) && !fs::is_regular_file(status))
        return open_in_place(path, status);
    return open_temporary_for(path, mode);
}

void swap_pairs(std::span<u8> bytes) {
    // An odd last byte stays where it is: 1 2 3 becomes 2 1 3.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

std::span<const u8> bytes_of(std::string_view text) {
    return {reinterpret_cast<const u8*>(text.data()), text.size()};
}

}  // namespace

// --- Opening and closing -------------------------------------------------------------------------

FileHandle open_disk_file(const std::string& path) {
    // Directories, devices and paths that can't be examined all give null.
    std::error_code error;
    return fs::is_regular_file(path, error) ? open_stream(path, "rb") : nullptr;
}

FileHandle open_checksummed_file(const std::string& path, u64 most_bytes) {
    FileHandle file = open_disk_file(path);
    if (!file) return nullptr;
    std::array<u8, chunk_size> chunk;
    // The checksum covers at most most_bytes from the start. A file of 40000 bytes within that
    // limit is read as 16384, 16384 and 7232.
    u64 left = std::min(osd_fsize(*file), most_bytes);
    while (left > 0) {
        const size_t count =
            osd_fread(*file, std::span(chunk).first(std::min<u64>(left, chunk_size)));
        if (count == 0) break;
        file->crc = u32(crc32_z(file->crc, chunk.data(), count));
        left -= count;
    }
    // Null if the file ended early or can't be rewound; otherwise the caller starts at position 0.
    return left == 0 && osd_fseek(*file, 0) ? std::move(file) : nullptr;
}

FileHandle open_loaded_file(std::vector<u8> bytes, u32 crc, u64 size) {
    FileHandle file(new MemoryFile(std::move(bytes), size));
    file->crc = crc;
    return file;
}

FileHandle open_loaded_file(std::vector<u8> bytes, u32 crc) {
    // Taken before the move, which may leave bytes empty by the time another argument is
    // evaluated.
    const u64 size = bytes.size();
    return open_loaded_file(std::move(bytes), crc, size);
}

FileHandle osd_fopen_memory(std::span<const u8> bytes) {
    // The bytes are copied, so the caller's buffer need not outlive the file.
    return open_loaded_file({bytes.begin(), bytes.end()},
                            u32(crc32_z(0, bytes.data(), bytes.size())));
}

FileHandle osd_fopen_memory(std::string_view text) { return osd_fopen_memory(bytes_of(text)); }

FileHandle open_for_writing(const std::string& path, WriteMode mode) {
    std::error_code error;
    const fs::path directory = fs::path(path).parent_path();
    // A bare file name has no parent, and creating an empty path would count as an error.
    if (!directory.empty()) fs::create_directories(directory, error);
    FileHandle file = error ? nullptr : open_in_mode(path, mode);
    if (!file) report_write_failure(path, error ? error.value() : errno);
    return file;
}

// Runs without finish when a handle is simply dropped, which discards an unsettled temporary.
void FileCloser::operator()(OsdFile* file) const { delete file; }

// The handle is taken by value, so the file is deleted on return whatever the result. A null
// handle gives false.
bool osd_fclose(FileHandle file) { return file && file->finish(); }

bool osd_fsettle(OsdFile& file) { return file.settle(); }

// --- Reading and writing -------------------------------------------------------------------------

size_t osd_fread(OsdFile& file, std::span<u8> buffer) {
    const size_t count = buffer.empty() ? 0 : file.read(buffer);
    // Counts the whole request even when fewer bytes came, which lets osd_fread_as_it_stands
    // notice a read past the end.
    file.bytes_wanted += buffer.size();
    file.position += count;
    return count;
}

size_t osd_fwrite(OsdFile& file, std::span<const u8> bytes) {
    const size_t count = bytes.empty() ? 0 : file.write(bytes);
    file.position += count;
    return count;
}

size_t osd_fwrite(OsdFile& file, std::string_view text) { return osd_fwrite(file, bytes_of(text)); }

size_t osd_fread_swap(OsdFile& file, std::span<u8> buffer) {
    const size_t count = osd_fread(file, buffer);
    swap_pairs(buffer.first(count));
    return count;
}

size_t osd_fwrite_swap(OsdFile& file, std::span<const u8> bytes) {
    // Swapped in a copy, as the caller's bytes are constant.
    std::vector<u8> swapped(bytes.begin(), bytes.end());
    swap_pairs(swapped);
    return osd_fwrite(file, swapped);
}

std::vector<u8> osd_fread_all(OsdFile& file) {
    const u64 size = file.size();
    // At position 30 of 100 this asks for 70 bytes; a position past the end gives 0 instead of
    // wrapping. The resize then trims a short read.
    std::vector<u8> bytes(size - std::min(size, file.position));
    bytes.resize(osd_fread(file, bytes));
    return bytes;
}

std::optional<std::string> osd_fgets(OsdFile& file) {
    int character = osd_fgetc(file);
    // Only the end of the file gives no value; a blank line gives an empty string.
    if (character == EOF) return std::nullopt;

    std::string line;
    for (; character != EOF && character != '\r' && character != '\n'; character = osd_fgetc(file))
        line += char(character);

    if (character == '\r') {
        const int next = osd_fgetc(file);
        // After a lone carriage return the next character belongs to the following line and is
        // given back. At the end of the file there is nothing to give back.
        if (next != '\n' && next != EOF) osd_ungetc(file);
    }
    return line;
}

int osd_fgetc(OsdFile& file) {
    u8 byte;
    return osd_fread(file, {&byte, 1}) ? byte : EOF;
}

bool osd_ungetc(OsdFile& file) { return osd_fseek(file, -1, SeekFrom::current); }

bool osd_fseek(OsdFile& file, i64 offset, SeekFrom origin) {
    // A negative offset works through unsigned wrapping: position 10 with -4 gives 6. Ending up
    // before the start shows as a negative i64 and is refused, with position unchanged.
    u64 target = u64(offset);
    if (origin == SeekFrom::current) target += file.position;
    if (origin == SeekFrom::end) target += file.size();
    if (i64(target) < 0 || !file.seek(i64(target))) return false;
    file.position = target;
    return true;
}

u64 osd_ftell(OsdFile& file) { return file.position; }
u64 osd_fsize(OsdFile& file) { return file.size(); }
// True as soon as the position reaches the size, without a failed read first as in C.
bool osd_feof(OsdFile& file) { return file.position >= file.size(); }
u32 osd_file_crc(const OsdFile& file) { return file.crc; }
std::string osd_file_path(const OsdFile& file) { return file.path(); }

void osd_report_kept(const OsdFile& file, std::string_view why) {
    const std::string line =
        "warning: " + file.path() + ' ' + std::string(why) + ": it is left as it is\n";
    std::fputs(line.c_str(), stderr);
    // Passed through a format of its own, so that a percent sign in the path is printed as it is.
    error_log_printf("%s", line.c_str());
}
u64 osd_fread_wanted(const OsdFile& file) { return file.bytes_wanted; }

bool osd_fread_as_it_stands(OsdFile& file) {
    const u64 size = file.size();
    // For a file of 100 bytes, a request for 120 leaves 120 wanted at position 100 and so fails
    // the test. Stopping early or reading a part twice fails it too.
    return file.bytes_wanted == size && file.position == size;
}

// --- Paths ---------------------------------------------------------------------------------------

std::string_view osd_dirname(std::string_view path) {
    // The separator stays on the directory: a/b.c gives a/ and c:game gives c:. A path without one
    // gives an empty view.
    const size_t separator = path.find_last_of("/:\\");
    return path.substr(0, separator == std::string_view::npos ? 0 : separator + 1);
}

std::string_view osd_basename(std::string_view path) {
    return path.substr(osd_dirname(path).size());
}

std::string_view osd_newname(std::string_view path) {
    // Searched in the base name alone, so the dot in sets.d/game is left. Only the last extension
    // goes: a/b.tar.gz becomes a/b.tar.
    const size_t dot = osd_basename(path).rfind('.');
    return dot == std::string_view::npos ? path : path.substr(0, osd_dirname(path).size() + dot);
}

}  // namespace vesk
