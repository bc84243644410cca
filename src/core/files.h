// Files, opened by type. The platform knows each type's directories and extension, and finds a
// file either loose or inside a zip archive.
//
//     if (FileHandle file = osd_fopen(game, "", FT_NVRAM, FOR_WRITING)) {
//         osd_fwrite(*file, bytes);
//         if (!osd_fclose(std::move(file))) ...
//     }
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace vesk {

// The extension is added only to a name that has none.
enum FileType {
    FT_ROM = 1,        // rompath/game/file, with its checksum
    FT_ROM_PLAIN,      // rompath/game/file
    FT_DISK_IMAGE,     // rompath/game/file.chd
    FT_DISK_IMAGE_RW,  // the same, updated in place; the path is searched from its end
    FT_DISK_DIFF,      // diff/game/file.dif, updated in place
    FT_SAMPLE,         // samplepath/game/file.wav
    FT_ARTWORK,        // artwork/game/file.png
    FT_NVRAM,          // nvram/game.nv
    FT_HISCORE,        // hi/game.hi, refused unless `highscores_allowed`
    FT_HISCORE_DB,     // file
    FT_CONFIG,         // cfg/game.cfg
    FT_INPUT_LOG,      // inp/game.inp, in place once the game has started
    FT_STATE,          // sta/game-file.sta
    FT_MEMCARD,        // memcard/file.mem
    FT_SNAPSHOT,       // snap/file.png, never read
    FT_HISTORY,        // file
    FT_CHEAT,          // file, updated in place
    FT_LANGUAGE,       // file.lng
};

enum FileAccess { FOR_READING, FOR_WRITING };
enum class SeekFrom { start, current, end };

class OsdFile;

struct FileCloser {
    void operator()(OsdFile* file) const;
};

// Null when there is no file. Letting go of a handle closes the file.
using FileHandle = std::unique_ptr<OsdFile, FileCloser>;

// A name that the type has no use for may be empty. Writing creates the directory, and says on
// standard error why it failed.
//
// Settings, NVRAM, high scores, states, memory cards and snapshots are written to a temporary
// file. Only `osd_fclose` puts it in place: a handle that is merely dropped leaves the old file.
// A recording too is written to a temporary file, which only `osd_fsettle` puts in place. Where
// the path, or the file that a link leads to, is no regular file (a device, a FIFO), it is
// written in place instead.
FileHandle osd_fopen(std::string_view game, std::string_view file, FileType type,
                     FileAccess access = FOR_READING);

// A ROM of which `length` bytes are needed. Of a longer file, loose or in an archive, only so much
// and one byte more is read, so that its length shows as wrong without its being read whole:
// `osd_fsize` gives its whole length, and `osd_file_crc` the CRC of its first `length` bytes.
// Where no file is opened but one was found that could not be read, `failure` tells why.
FileHandle osd_fopen_rom(std::string_view game, std::string_view file, u64 length,
                         std::string& failure);

// Bytes to be read as if they were a file.
FileHandle osd_fopen_memory(std::span<const u8> bytes);
FileHandle osd_fopen_memory(std::string_view text);

// False, with a line on standard error, when anything written has not reached the disk.
bool osd_fclose(FileHandle file);

// Puts a file that is written to a temporary one in place now, and writes on into it there.
bool osd_fsettle(OsdFile& file);

// These give the number of bytes moved. A failed write is remembered for `osd_fclose`.
size_t osd_fread(OsdFile& file, std::span<u8> buffer);
size_t osd_fwrite(OsdFile& file, std::span<const u8> bytes);
size_t osd_fwrite(OsdFile& file, std::string_view text);

// The same, with the two bytes of every pair exchanged.
size_t osd_fread_swap(OsdFile& file, std::span<u8> buffer);
size_t osd_fwrite_swap(OsdFile& file, std::span<const u8> bytes);

// Everything from the position to the end.
std::vector<u8> osd_fread_all(OsdFile& file);

// The next line, however long, without its CR, LF or CR LF; nothing at the end of the file.
std::optional<std::string> osd_fgets(OsdFile& file);

// The next byte, or -1 at the end; and the step back over it.
int osd_fgetc(OsdFile& file);
bool osd_ungetc(OsdFile& file);

bool osd_fseek(OsdFile& file, i64 offset, SeekFrom origin = SeekFrom::start);
u64 osd_ftell(OsdFile& file);
u64 osd_fsize(OsdFile& file);

// True as soon as no byte is left, before any read has failed.
bool osd_feof(OsdFile& file);

// The CRC-32 of a file opened as FT_ROM.
u32 osd_file_crc(const OsdFile& file);

// Where a file on the disk is, or is put when it is written; empty for an archive's member.
std::string osd_file_path(const OsdFile& file);

// Says on the terminal, and in the log, that a file the run could not take as it stands (`why`)
// will be left as it is rather than written over at the end: one line, naming the file.
void osd_report_kept(const OsdFile& file, std::string_view why);

// Whether the reads so far asked for the whole file and no more, from its start: a file of a
// size that its reader did not expect was not taken as it stands, and is not to be written over.
bool osd_fread_as_it_stands(OsdFile& file);
u64 osd_fread_wanted(const OsdFile& file);

struct FileChecksum {
    u64 length = 0;
    u32 crc = 0;
};

// Finds a ROM without unpacking it. In an archive, a member with `expected_crc`, unless that is 0,
// stands in for a name that is not there. `osd_fopen` takes such a member's CRC, as eight
// lower-case hexadecimal digits, for its name. Of a loose file longer than `expected_length`,
// the CRC is that of its first `expected_length` bytes, as `osd_fopen_rom` gives it. Where none
// is found but a loose file or an archive's member was there that could not be read (an
// encrypted member), `failure` tells why.
std::optional<FileChecksum> osd_file_checksum(std::string_view game, std::string_view file,
                                              u32 expected_crc = 0,
                                              u64 expected_length = UINT64_MAX,
                                              std::string* failure = nullptr);

// Whether one of the type's directories holds a file, a set's directory or its archive.
bool osd_file_exists(std::string_view name, FileType type);

// Shows which ROM is loading on the console. An empty name clears the line.
void osd_report_rom_loading(std::string_view name);

}  // namespace vesk
