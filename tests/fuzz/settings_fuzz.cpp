// Loads settings files, and works the ports with whatever came of them.
#include <algorithm>

#include "core/input_port_list.h"
#include "core/settings.h"
#include "support/input_machine.h"
#include "support/sample_ports.h"
#include "support/scratch_directory.h"

using namespace vesk;

namespace {

constexpr const char* files[] = {"cfg/default.cfg", "cfg/test.cfg"};

void run_with_settings() {
    InputMachine machine(sample_ports);
    machine.start();
    settings_load();
    machine.frame({KEY_LEFT, KEY_5, KEY_F2}, 1);
    for (const InputPort& entry : input_port_entries()) input_seq_name(input_port_seq(entry));
    settings_save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const ScratchDirectory scratch;
    for (const char* file : files) write_file(file, {data, size});
    run_with_settings();

    // And as changes to the good files just written, which gets past headers and definitions.
    for (const char* file : files) {
        std::vector<u8> bytes = read_file(file);
        for (size_t i = 0; i < std::min(size, bytes.size()); ++i) {
            bytes[bytes.size() - 1 - i] ^= data[i];
        }
        write_file(file, bytes);
    }
    run_with_settings();
    return 0;
}
