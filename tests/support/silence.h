// Throws standard output away for as long as it lives.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vesk {

class Silence {
public:
    Silence() { redirect(open("/dev/null", O_WRONLY)); }
    ~Silence() { redirect(console_); }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    static void redirect(int descriptor) {
        std::fflush(stdout);
        dup2(descriptor, STDOUT_FILENO);
        close(descriptor);
    }

    int console_ = dup(STDOUT_FILENO);
};

}  // namespace vesk
