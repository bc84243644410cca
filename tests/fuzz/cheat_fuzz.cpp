// Reads a cheat file, saves its cheats and reads them back, and runs them all for a few frames.
#include <cstdlib>

#include "base/text.h"
#include "core/files.h"
#include "core/run_options.h"
#include "support/input_machine.h"
#include "support/scratch_directory.h"
#include "ui/cheat/cheat.h"
#include "ui/cheat/cheat_engine.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/watches.h"

using namespace vesk;

namespace {

// Flattens the cheat list into one string, so that two loads can be compared with a single !=. It
// holds each cheat's name and comment and four numbers of each patch, so a difference in another
// field goes unnoticed.
std::string summary() {
    std::string text;
    for (const CheatEntry& cheat : cheat_list) {
        text += cheat.name + "\n" + cheat.comment + "\n";
        for (const SubCheat& patch : cheat.subcheats) {
            text += string_printf("%d %X %X %d\n", patch.cpu, patch.address, patch.stated_value(),
                                  patch.type.number);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
        {0x4000, 0x40ff, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0x80ff, HANDLER_BANK1, HANDLER_BANK1},
    };
    // Declared before the machine, and so destroyed after it.
    const ScratchDirectory scratch;
    InputMachine machine;
    machine.md.cpus[0].memory(map);
    machine.add_region(REGION_TYPE_CPU1, 0x1000);
    machine.start();
    watches_reset();
    watches_shown = false;  // there is no screen

    // What is saved reads back as it was.
    cheat_load_file(*osd_fopen_memory(std::span(data, size)));
    const std::string loaded = summary();
    for (const CheatEntry& cheat : cheat_list) cheat_save(cheat);
    // The comparison needs this to replace the list: if it added to it, a list that isn't empty
    // would come out doubled and abort.
    cheat_load_database();
    if (summary() != loaded) std::abort();

    // Switching cheats on waits until after the comparison, so nothing that running them changes
    // can affect it.
    for (CheatEntry& cheat : cheat_list) cheat_activate(cheat, true);
    for (int frame = 0; frame < 4; ++frame) cheat_frame_update(nullptr);
    for (const CheatWatch& watch : watches) watch_text(watch);
    cheat_delete_all();
    cheat_stop();
    return 0;
}
