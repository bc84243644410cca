/*
 * Swaps the global error_log_file for a memory stream and puts the earlier one back at the end, so
 * nested captures must end in reverse order.
 */
#include "support/log_capture.h"

#include <cstdlib>

#include "base/log.h"

namespace vesk {

LogCapture::LogCapture() : previous_(error_log_file) {
    stream_ = open_memstream(&buffer_, &length_);
    error_log_file = stream_;
}

LogCapture::~LogCapture() {
    error_log_file = previous_;
    std::fclose(stream_);
    std::free(buffer_);
}

std::string LogCapture::text() {
    // Only a flush or a close brings buffer_ and length_ up to date.
    std::fflush(stream_);
    return {buffer_, length_};
}

}  // namespace vesk
