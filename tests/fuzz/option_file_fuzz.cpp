// Whatever an option file leaves behind must read back, unchanged, from the file Vesk writes.
#include "app/options.h"
#include "core/files.h"
#include "core/run_options.h"

namespace vesk {
namespace {

std::optional<std::string> rewritten(const FileHandle& file) {
    run_options = {};
    frontend_options = {};
    OptionParser parser(option_table());
    parser.parse_file(*file, "fuzz.ini");
    return parser.dump("fuzz.ini");
}

}  // namespace
}  // namespace vesk

extern "C" int LLVMFuzzerTestOneInput(const vesk::u8* data, size_t size) {
    using namespace vesk;
    const auto written = rewritten(osd_fopen_memory(std::span(data, size)));
    if (written && rewritten(osd_fopen_memory(*written)) != written) __builtin_trap();
    return 0;
}
