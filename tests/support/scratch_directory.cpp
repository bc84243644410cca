/*
 * Moves the whole process into a uniquely named directory under the system's temporary one, and on
 * destruction moves back and deletes it with its contents. The file helpers resolve relative paths
 * against the working directory, so they land there meanwhile.
 */
#include "support/scratch_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/log.h"

namespace vesk {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory()
    : previous_(fs::current_path()), path_(fs::temp_directory_path() / "vesk-XXXXXX") {
    // mkdtemp replaces the X's in place, so path_ holds the real name from here on.
    if (!mkdtemp(path_.data())) fatal_error("cannot create %s\n", path_.c_str());
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // Leaves the directory before deleting it; the error code keeps a file-system failure from
    // throwing out of the destructor.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void write_file(const std::string& path, std::span<const u8> bytes) {
    write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void write_file(const std::string& path, std::string_view text) {
    // A bare file name has an empty parent until absolute() puts the working directory before it.
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<u8> read_file(const std::string& path) {
    const std::string text = read_text_file(path);
    return {text.begin(), text.end()};
}

std::string read_text_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that did not open is at its end at once, which gives the empty string.
    return {std::istreambuf_iterator<char>(file), {}};
}

bool file_exists(const std::string& path) { return fs::exists(path); }

}  // namespace vesk
