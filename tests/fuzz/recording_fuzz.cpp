// Plays a recording back to its end, and a frame beyond.
#include "core/files.h"
#include "core/run_options.h"
#include "support/input_machine.h"
#include "support/sample_ports.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const FileHandle recording = osd_fopen_memory(std::span(data, size));
    run_options.playback_file = recording.get();
    InputMachine machine(sample_ports);
    machine.start();
    while (!osd_feof(*recording)) machine.frame({}, 1);
    machine.frame({KEY_LEFT}, 1);
    return 0;
}
