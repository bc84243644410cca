// An image is a 76-byte header, a map with 8 bytes for each hunk, a terminator, and then the
// hunks in any order. All numbers are big-endian.
#include "devices/hard_disk.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "base/bits.h"
#include "base/text.h"
#include "base/zlib_stream.h"

namespace vesk {
namespace {

constexpr std::string_view magic = "VComprHD";
constexpr std::string_view terminator = "EndOfLis";
constexpr u32 header_length = 76;
constexpr u32 header_version = 1;
constexpr u32 largest_hunksize = 2048;
constexpr size_t md5_offset = 44;
constexpr size_t parentmd5_offset = 60;

// The order here is the order in the file, for reading and writing alike. Nine 4-byte numbers
// after the 8-byte magic end at 44, where the first digest begins.
constexpr u32 HardDiskHeader::*header_numbers[] = {
    &HardDiskHeader::length,      &HardDiskHeader::version,  &HardDiskHeader::flags,
    &HardDiskHeader::compression, &HardDiskHeader::hunksize, &HardDiskHeader::totalhunks,
    &HardDiskHeader::cylinders,   &HardDiskHeader::heads,    &HardDiskHeader::sectors,
};

// Thrown inside this file, and turned into the last error on the way out.
struct Failure {
    HardDiskError error;
};

void require(bool condition, HardDiskError error) {
    if (!condition) throw Failure{error};
}

std::optional<HardDiskInterface> files;
HardDiskError last_error = DISK_OK;

// The boundary between exceptions and error codes. Success also resets the last error to DISK_OK,
// so a failure must be looked up before the next operation. Exceptions other than these two pass
// through.
template <typename Operation>
HardDiskError attempt(Operation operation) {
    try {
        operation();
        last_error = DISK_OK;
    } catch (const Failure& failure) {
        last_error = failure.error;
    } catch (const std::bad_alloc&) {
        last_error = DISK_ERR_NO_MEMORY;
    }
    return last_error;
}

std::span<const u8> as_bytes(std::string_view text) {
    return {reinterpret_cast<const u8*>(text.data()), text.size()};
}

// A file on which anything short of the whole transfer is a failure.
class ImageFile {
public:
    ImageFile(std::string_view name, DiskAccess access, HardDiskError error) {
        require(files.has_value(), DISK_ERR_NO_INTERFACE);
        require(!name.empty(), DISK_ERR_NOT_FOUND);
        // A copy, so that replacing the global interface later does not change how a file already
        // open is read, written or closed.
        interface_ = *files;
        file_ = interface_.open(name, access);
        require(file_ != nullptr, error);
    }
    ImageFile(const ImageFile&) = delete;
    // The destructor drops the result of closing; close() is the way to have a failed one
    // reported.
    ~ImageFile() {
        if (file_) interface_.close(std::move(file_));
    }

    void close() { require(interface_.close(std::move(file_)), DISK_ERR_WRITE); }

    size_t read_some(u64 offset, std::span<u8> buffer) {
        return interface_.read(*file_, offset, buffer);
    }

    void read(u64 offset, std::span<u8> buffer) {
        require(read_some(offset, buffer) == buffer.size(), DISK_ERR_READ);
    }

    void write(u64 offset, std::span<const u8> bytes) {
        require(interface_.write(*file_, offset, bytes) == bytes.size(), DISK_ERR_WRITE);
    }

    // The file's length, found a byte at a time, since the interface tells no length: it lies
    // below 2^45, past every place and length a map entry can name.
    u64 length() {
        u64 inside = 0, outside = u64{1} << 45;
        std::array<u8, 1> byte{};
        // A binary search: `inside` is a length known to be reached and `outside` one taken as not
        // reached. Reading byte middle - 1 tells whether the file is at least `middle` long. From
        // 0 and 8, a 3-byte file tries 4 (no), 2 (yes), 3 (yes) and stops at 3. The full range
        // takes 45 reads.
        while (outside - inside > 1) {
            const u64 middle = inside + (outside - inside) / 2;
            (read_some(middle - 1, byte) == 1 ? inside : outside) = middle;
        }
        return inside;
    }

    HardDiskHeader read_header() {
        std::array<u8, header_length> bytes{};
        read(0, bytes);
        require(std::memcmp(bytes.data(), magic.data(), magic.size()) == 0, DISK_ERR_BAD_MAGIC);

        HardDiskHeader header;
        const u8* next = &bytes[magic.size()];
        for (const auto number : header_numbers)
            header.*number = load_be<u32>(std::exchange(next, next + 4));
        std::copy_n(&bytes[md5_offset], header.md5.size(), header.md5.begin());
        std::copy_n(&bytes[parentmd5_offset], header.parentmd5.size(), header.parentmd5.begin());
        return header;
    }

    void write_header(const HardDiskHeader& header) {
        std::array<u8, header_length> bytes{};
        u8* next = std::ranges::copy(magic, bytes.data()).out;
        for (const auto number : header_numbers)
            store_be(std::exchange(next, next + 4), header.*number);
        std::ranges::copy(header.md5, &bytes[md5_offset]);
        std::ranges::copy(header.parentmd5, &bytes[parentmd5_offset]);
        write(0, bytes);
    }

private:
    HardDiskInterface interface_{};
    FileHandle file_;
};

// Besides rejecting nonsense, this guards later divisions by hunksize and sectors, and keeps a
// hunk's byte length within what a map entry can hold.
bool is_sound(const HardDiskHeader& header) {
    return header.compression <= DISK_COMPRESSION_ZLIB && header.hunksize >= 1 &&
           header.hunksize <= largest_hunksize && header.cylinders != 0 && header.heads != 0 &&
           header.sectors != 0;
}

// Asking for hunk number totalhunks gives the terminator's place: with a 76-byte header and 100
// hunks, 76 + 800 = 876.
u64 map_offset(const HardDiskHeader& header, u64 hunk) { return header.length + 8 * hunk; }

// Where a hunk is in the file. The length has 20 bits, in which the largest hunk's reads as 0.
struct MapEntry {
    static constexpr int offset_bits = 44;

    // Zero means absent. A stored hunk cannot yield it, since its offset lies past the header and
    // map.
    u64 word = 0;

    // The offset must stay below 2^44. Length 0x1000 at 0x2000 gives 0x0100000000002000, while a
    // length of 2^20 is shifted out entirely and is restored by length().
    static MapEntry of(u64 offset, size_t length) { return {u64(length) << offset_bits | offset}; }

    bool present() const { return word != 0; }
    u64 offset() const { return word & ((u64{1} << offset_bits) - 1); }
    size_t length() const { return word >> offset_bits != 0 ? word >> offset_bits : 1 << 20; }
};

void require_codec(int status) {
    require(status == Z_OK, status == Z_MEM_ERROR ? DISK_ERR_NO_MEMORY : DISK_ERR_CODEC_INIT);
}

z_stream stream_between(std::span<const u8> from, std::span<u8> to) {
    z_stream stream = guarded_z_stream();
    // zlib declares its input pointer without const but does not write through it. The stream only
    // borrows both spans, so they must outlive it.
    stream.next_in = const_cast<u8*>(from.data());
    stream.avail_in = uInt(from.size());
    stream.next_out = to.data();
    stream.avail_out = uInt(to.size());
    return stream;
}

void inflate_hunk(std::span<const u8> deflated, std::span<u8> hunk) {
    z_stream stream = stream_between(deflated, hunk);
    // Negative window bits select raw deflate data, with no zlib header or checksum. The check
    // below therefore insists that the stream ends and fills the hunk exactly.
    require_codec(inflateInit2(&stream, -MAX_WBITS));
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    // Comes before the check, because a throw would otherwise leak zlib's state.
    inflateEnd(&stream);
    require(whole, DISK_ERR_DECOMPRESS);
}

// Empty unless it comes out shorter: a hunk's own length is what marks it as stored raw.
std::vector<u8> deflate_hunk(std::span<const u8> hunk) {
    constexpr int memory_level = 8;
    // One byte less than the hunk: data that does not shrink runs out of room, deflate does not
    // reach the stream's end, and the result is empty.
    std::vector<u8> deflated(hunk.size() - 1);
    z_stream stream = stream_between(hunk, deflated);
    require_codec(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, memory_level,
                               Z_DEFAULT_STRATEGY));
    deflated.resize(deflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return deflated;
}

}  // namespace

class HardDisk {
public:
    HardDisk(std::string_view name, bool writeable, HardDisk* parent)
        : file_(name, writeable ? DiskAccess::update : DiskAccess::read, DISK_ERR_NOT_FOUND),
          header_(file_.read_header()),
          writeable_(writeable),
          parent_(parent) {
        require(is_sound(header_) && header_.length >= header_length, DISK_ERR_BAD_PARAMETER);
        require(!writeable || (header_.flags & DISK_IS_WRITEABLE), DISK_ERR_NOT_WRITEABLE);
        require(!parent ||
                    ((header_.flags & DISK_HAS_PARENT) && parent->header_.md5 == header_.parentmd5),
                DISK_ERR_PARENT_MISMATCH);
        // The size must be set before read_map, which measures each entry against it.
        cache_.resize(size_t{header_.hunksize} * SECTOR_SIZE);
        read_map();
    }

    const HardDiskHeader& header() const { return header_; }
    u64 file_size() const { return eof_; }

    // Run for each open disk when one closes, so that no child keeps a dangling pointer. Its
    // absent hunks then fail to read.
    void forget_parent(const HardDisk* closed) {
        if (parent_ == closed) parent_ = nullptr;
    }

    void read_sector(u64 sector, std::span<u8> buffer) {
        const u32 hunk = hunk_of(sector);
        if (!map_[hunk].present()) {
            require(parent_ != nullptr, DISK_ERR_BAD_PARAMETER);
            // Passes on the sector number, not the hunk number, so the parent may have another
            // hunk size and may itself defer to a parent.
            return parent_->read_sector(sector, buffer);
        }
        load_hunk(hunk);
        std::copy_n(&cache_[place_in_hunk(sector)], SECTOR_SIZE, buffer.begin());
    }

    // False when any of the sectors cannot be read.
    bool read_sectors(u64 first, std::span<u8> buffer) {
        // The buffer must be a whole number of sectors. On failure the sectors before the bad one
        // have already been filled in.
        try {
            for (size_t at = 0; at < buffer.size(); at += SECTOR_SIZE) {
                read_sector(first++, buffer.subspan(at));
            }
            return true;
        } catch (const Failure&) {
            return false;
        }
    }

    void write_sector(u64 sector, std::span<const u8> bytes) {
        require(writeable_, DISK_ERR_NOT_WRITEABLE);
        const u32 hunk = hunk_of(sector);
        // An uncompressed hunk that is already stored has room for the sector in place. Otherwise
        // the whole hunk is read, from the parent if it is absent here, then patched and written
        // again.
        if (header_.compression == DISK_COMPRESSION_NONE && map_[hunk].present()) {
            // A hunk listed past the file's end (a damaged map) is not written out there.
            require(map_[hunk].offset() + map_[hunk].length() <= file_end_, DISK_ERR_WRITE);
            cached_hunk_.reset();
            return file_.write(map_[hunk].offset() + place_in_hunk(sector), bytes);
        }
        std::vector<u8> whole(cache_.size());
        require(read_sectors(u64{hunk} * header_.hunksize, whole), DISK_ERR_READ);
        std::ranges::copy(bytes, &whole[place_in_hunk(sector)]);
        write_hunk(hunk, whole);
    }

    void write_hunk(u32 hunk, std::span<const u8> bytes) {
        // Forgotten before anything is written, so that a failure midway cannot leave old contents
        // being served from the cache.
        cached_hunk_.reset();
        std::vector<u8> deflated;
        if (header_.compression == DISK_COMPRESSION_ZLIB) deflated = deflate_hunk(bytes);
        if (!deflated.empty()) bytes = deflated;

        // The old place is reused only if the new bytes fit the length now listed, which shrinks
        // with each shorter write. A hunk of 3000 bytes rewritten as 2800 stays put; a later 2900
        // goes to the end, and the old bytes are left unused.
        const bool fits_old_place = map_[hunk].present() && bytes.size() <= map_[hunk].length();
        const MapEntry entry =
            MapEntry::of(fits_old_place ? map_[hunk].offset() : eof_, bytes.size());
        // The data goes out before the map entry. If writing a moved hunk fails, the map still
        // names the old copy.
        file_.write(entry.offset(), bytes);
        eof_ = std::max(eof_, entry.offset() + bytes.size());
        file_end_ = std::max(file_end_, eof_);

        std::array<u8, 8> stored{};
        store_be(stored.data(), entry.word);
        file_.write(map_offset(header_, hunk), stored);
        map_[hunk] = entry;
    }

    void close_with_header(const HardDiskHeader& header) {
        file_.write_header(header);
        file_.close();
    }

private:
    u32 hunk_of(u64 sector) const {
        // Compared at 64 bits before narrowing, so a huge sector number cannot wrap into a valid
        // hunk.
        require(sector / header_.hunksize < header_.totalhunks, DISK_ERR_HUNK_RANGE);
        return u32(sector / header_.hunksize);
    }

    // With 8 sectors to a hunk, sector 10 lies in hunk 1, two sectors in.
    size_t place_in_hunk(u64 sector) const { return sector % header_.hunksize * SECTOR_SIZE; }

    // The terminator comes first: it shows that the file is as long as its header claims.
    void read_map() {
        std::array<u8, 8> end{};
        file_.read(map_offset(header_, header_.totalhunks), end);
        require(std::ranges::equal(end, as_bytes(terminator)), DISK_ERR_BAD_FILE);
        const u64 data_start = eof_ = map_offset(header_, header_.totalhunks) + end.size();

        std::vector<u8> stored(size_t{8} * header_.totalhunks);
        file_.read(map_offset(header_, 0), stored);
        // New hunks go at the file's end: not past a hunk listed beyond it, nor over bytes that
        // only a damaged entry would have named.
        file_end_ = writeable_ ? file_.length() : ~u64{0};
        if (writeable_) eof_ = std::max(eof_, file_end_);
        for (size_t at = 0; at < stored.size(); at += 8) {
            const MapEntry entry = map_.emplace_back(MapEntry{load_be<u64>(&stored[at])});
            if (!entry.present()) continue;
            const bool may_be_shorter = header_.compression == DISK_COMPRESSION_ZLIB;
            // An entry may not point into the header or map, nor exceed a hunk. Without
            // compression it must be exactly one hunk long.
            require(entry.offset() >= data_start && entry.length() <= cache_.size() &&
                        (may_be_shorter || entry.length() == cache_.size()),
                    DISK_ERR_BAD_FILE);
            // A hunk that starts inside the file but runs past its end still raises eof_, so new
            // hunks go after its claimed end.
            if (entry.offset() < file_end_) eof_ = std::max(eof_, entry.offset() + entry.length());
        }
    }

    void load_hunk(u32 hunk) {
        if (cached_hunk_ == hunk) return;
        // Reset first, because a failed read or inflate may leave the cache half overwritten.
        cached_hunk_.reset();
        const MapEntry entry = map_[hunk];
        // A full-length entry is raw data even in a compressed image; a shorter one is deflated.
        if (entry.length() == cache_.size()) {
            file_.read(entry.offset(), cache_);
        } else {
            std::vector<u8> deflated(entry.length());
            file_.read(entry.offset(), deflated);
            inflate_hunk(deflated, cache_);
        }
        cached_hunk_ = hunk;
    }

    // Must stay declared before header_, which the constructor reads through it.
    ImageFile file_;
    HardDiskHeader header_;
    bool writeable_;
    // Borrowed, not owned; null when there is no parent or it has been closed.
    HardDisk* parent_;
    std::vector<MapEntry> map_;
    // Where the next hunk that needs a new place is written.
    u64 eof_ = 0;
    // How far the file is known to reach; in-place sector writes must end within it.
    u64 file_end_ = 0;
    std::vector<u8> cache_;
    std::optional<u32> cached_hunk_;
};

namespace {

// Owns the disks handed out by hard_disk_open. Those used while compressing are local and not
// listed.
std::vector<std::unique_ptr<HardDisk>> open_disks;

// Only compares addresses, so a null or already closed pointer is turned down without being
// dereferenced.
HardDisk& checked(HardDisk* disk) {
    require(
        std::ranges::find(open_disks, disk, &std::unique_ptr<HardDisk>::get) != open_disks.end(),
        DISK_ERR_BAD_PARAMETER);
    return *disk;
}

void create_image(std::string_view name, HardDiskHeader header) {
    require(files.has_value(), DISK_ERR_NO_INTERFACE);
    const u64 tracks = u64{header.cylinders} * header.heads;
    // Limits the disk to 0xffffffff sectors by dividing, so the product cannot overflow. is_sound
    // comes first because it rules out a zero divisor.
    require(is_sound(header) && tracks <= 0xffffffff / header.sectors, DISK_ERR_BAD_PARAMETER);
    require(!(header.flags & DISK_HAS_PARENT) || header.parentmd5 != Md5Digest{},
            DISK_ERR_BAD_PARAMETER);
    header.length = header_length;
    header.version = header_version;
    // Rounds up: 1001 sectors in hunks of 8 give (1001 + 7) / 8 = 126, the last one partly unused.
    header.totalhunks = u32((tracks * header.sectors + header.hunksize - 1) / header.hunksize);

    ImageFile file(name, DiskAccess::create, DISK_ERR_CREATE);
    file.write_header(header);
    // Zeros are entries of absent hunks. They are written 8192 bytes, or 1024 entries, at a time.
    const std::vector<u8> absent(8192);
    const u64 map_end = map_offset(header, header.totalhunks);
    for (u64 at = map_offset(header, 0); at < map_end; at += absent.size()) {
        file.write(at, std::span(absent).first(std::min<u64>(absent.size(), map_end - at)));
    }
    file.write(map_end, as_bytes(terminator));
    file.close();
}

// Gives the digest of the dump, whose last hunk is padded with zeros.
Md5Digest copy_hunks(ImageFile& source, u64 offset, HardDisk& disk, HardDisk* parent,
                     void (*progress)(std::string_view text)) {
    const HardDiskHeader& header = disk.header();
    std::vector<u8> bytes(size_t{header.hunksize} * SECTOR_SIZE);
    std::vector<u8> parents(bytes.size());
    std::clock_t last_report = std::clock();
    Md5 md5;

    for (u32 hunk = 0; hunk < header.totalhunks; ++hunk) {
        const u64 done = u64{hunk} * bytes.size();
        std::ranges::fill(bytes, 0);
        // If the source ends early, the remaining hunks stay absent and do not enter the digest.
        if (source.read_some(offset + done, bytes) == 0) break;
        md5.add(bytes);
        // A hunk equal to the parent's is left absent, so reading it falls through to the parent.
        // One the parent cannot supply is written.
        if (!parent || !parent->read_sectors(done / SECTOR_SIZE, parents) || parents != bytes) {
            disk.write_hunk(hunk, bytes);
        }
        // The ratio compares the image with every byte read so far, this hunk's included.
        if (progress && std::clock() - last_report >= CLOCKS_PER_SEC / 2) {
            last_report = std::clock();
            const u64 processed = done + bytes.size();
            // The figure is the share saved: 300,000 bytes of file for 1,000,000 processed shows
            // 70%.
            progress(string_printf("Compressing block %d... (ratio=%d%%)  \r", hunk,
                                   100 - int(disk.file_size() * 100 / processed)));
        }
    }
    return md5.digest();
}

}  // namespace

void hard_disk_set_interface(const HardDiskInterface* interface) {
    files = interface ? std::optional(*interface) : std::nullopt;
}

HardDiskError hard_disk_get_last_error() { return last_error; }

HardDiskError hard_disk_create(std::string_view name, HardDiskHeader header) {
    return attempt([&] { create_image(name, header); });
}

HardDiskError hard_disk_compress(std::string_view source_name, u64 source_offset,
                                 std::string_view name, HardDiskHeader header,
                                 std::string_view parent_name,
                                 void (*progress)(std::string_view text)) {
    return attempt([&] {
        require(!source_name.empty() && !name.empty(), DISK_ERR_BAD_PARAMETER);
        ImageFile source(source_name, DiskAccess::read, DISK_ERR_NOT_FOUND);
        // Declared before the disk that borrows it, and so destroyed after it.
        std::unique_ptr<HardDisk> parent;
        if (!parent_name.empty()) parent = std::make_unique<HardDisk>(parent_name, false, nullptr);

        // The image must carry the writeable flag to be opened for filling. The caller's own flags
        // go back in with the final header.
        const u32 final_flags = std::exchange(header.flags, header.flags | DISK_IS_WRITEABLE);
        create_image(name, header);
        HardDisk disk(name, true, parent.get());

        // create_image worked on its own copy, so the length, version and hunk count it filled in
        // are fetched from the disk.
        header = disk.header();
        header.flags = final_flags;
        header.md5 = copy_hunks(source, source_offset, disk, parent.get(), progress);
        disk.close_with_header(header);
    });
}

HardDisk* hard_disk_open(std::string_view name, bool writeable, HardDisk* parent) {
    const HardDiskError error = attempt([&] {
        // A parent must itself be open through this interface.
        if (parent) checked(parent);
        open_disks.push_back(std::make_unique<HardDisk>(name, writeable, parent));
    });
    return error == DISK_OK ? open_disks.back().get() : nullptr;
}

void hard_disk_close(HardDisk* disk) {
    // Comes before the erase, while the closing disk still exists. A pointer that is not open
    // matches nothing.
    for (const auto& other : open_disks) other->forget_parent(disk);
    std::erase_if(open_disks, [disk](const auto& other) { return other.get() == disk; });
}

void hard_disk_close_all() { open_disks.clear(); }

const HardDiskHeader* hard_disk_get_header(HardDisk* disk) {
    return attempt([&] { checked(disk); }) == DISK_OK ? &disk->header() : nullptr;
}

u32 hard_disk_read(HardDisk* disk, u32 first_sector, std::span<u8> buffer) {
    u32 done = 0;
    attempt([&] {
        for (; buffer.size() >= SECTOR_SIZE; buffer = buffer.subspan(SECTOR_SIZE), ++done) {
            // Widening the sum keeps it from wrapping past the last 32-bit sector number. A throw
            // leaves `done` at the sectors completed, with the reason in the last error; a tail
            // shorter than a sector is ignored.
            checked(disk).read_sector(u64{first_sector} + done, buffer);
        }
    });
    return done;
}

u32 hard_disk_write(HardDisk* disk, u32 first_sector, std::span<const u8> bytes) {
    u32 done = 0;
    attempt([&] {
        for (; bytes.size() >= SECTOR_SIZE; bytes = bytes.subspan(SECTOR_SIZE), ++done) {
            // Each sector is written separately, so those counted in `done` stay written when a
            // later one fails.
            checked(disk).write_sector(u64{first_sector} + done, bytes.first(SECTOR_SIZE));
        }
    });
    return done;
}

}  // namespace vesk
