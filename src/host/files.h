// What the standard library's streams cannot say of a file: whether another process still has it
// open, and how to write a device or a FIFO without waiting for the other end.
#pragma once

#include <cstdio>
#include <string>

namespace vesk {

// Creates `path` for writing, marked as in use for as long as the stream is open. Null, with
// errno set, when the path exists already or the file cannot be made.
std::FILE* host_create_in_use(const std::string& path);

// Whether a file made by `host_create_in_use` is no longer open in any process.
bool host_is_abandoned(const std::string& path);

// Opens a file that is not a regular one, such as a device or a FIFO, to be written where it is.
// A FIFO that nothing reads fails at once, with errno ENXIO, instead of waiting for a reader.
std::FILE* host_open_in_place(const std::string& path);

}  // namespace vesk
