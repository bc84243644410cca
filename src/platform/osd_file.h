// Files opened by their path, for the search by type and for the front end.
#pragma once

#include <string>
#include <string_view>

#include "core/files.h"

namespace vesk {

// Null unless `path` names a regular file that can be read.
FileHandle open_disk_file(const std::string& path);

// The same, with the checksum that `osd_file_crc` gives: of a file longer than `most_bytes`, that
// of its first `most_bytes`, so that only those are read.
FileHandle open_checksummed_file(const std::string& path, u64 most_bytes = UINT64_MAX);

// Bytes held in memory. A file whose `size` is larger has lost the rest: reads end early.
FileHandle open_loaded_file(std::vector<u8> bytes, u32 crc);
FileHandle open_loaded_file(std::vector<u8> bytes, u32 crc, u64 size);

// A path that is no regular file, or a link to one, such as a device or a FIFO, is written in place
// whatever the mode.
enum class WriteMode {
    replace,  // into a temporary file, which `osd_fclose` renames
    settled,  // the same, renamed only by `osd_fsettle`: until then the old file stays
    update,   // read and written in place
};

// Creates the file and its directory as needed, and says on standard error why it could not.
// Temporary files that a killed run left beside it are removed.
FileHandle open_for_writing(const std::string& path, WriteMode mode);

// The three parts of a path. '/', ':' and '\' all end a directory.
std::string_view osd_dirname(std::string_view path);
std::string_view osd_basename(std::string_view path);
std::string_view osd_newname(std::string_view path);  // all but the extension

}  // namespace vesk
