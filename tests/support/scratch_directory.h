// An empty temporary directory that is the working directory for as long as it lives. Vesk's
// default paths are relative, so whatever a test makes it write lands here and goes away.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace vesk {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

// Writing creates the file's directories; reading a missing file gives nothing.
void write_file(const std::string& path, std::span<const u8> bytes);
void write_file(const std::string& path, std::string_view text);
std::vector<u8> read_file(const std::string& path);
std::string read_text_file(const std::string& path);
bool file_exists(const std::string& path);

}  // namespace vesk
