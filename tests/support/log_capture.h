// Turns the developer's log on for as long as it lives, and keeps what is written.
#pragma once

#include <cstdio>
#include <string>

namespace vesk {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged so far.
    std::string text();

private:
    std::FILE* previous_;
    std::FILE* stream_;
    char* buffer_ = nullptr;
    size_t length_ = 0;
};

}  // namespace vesk
