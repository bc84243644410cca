// Reads a cheat file, and runs all of its cheats for a few frames.
#include "core/files.h"
#include "support/input_machine.h"
#include "ui/cheat/cheat.h"
#include "ui/cheat/cheat_engine.h"
#include "ui/cheat/cheat_file.h"
#include "ui/cheat/watches.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
        {0x4000, 0x40ff, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0x80ff, HANDLER_BANK1, HANDLER_BANK1},
    };
    InputMachine machine;
    machine.md.cpus[0].memory(map);
    machine.add_region(REGION_TYPE_CPU1, 0x1000);
    machine.start();
    watches_reset();
    watches_shown = false;  // there is no screen

    cheat_load_file(*osd_fopen_memory(std::span(data, size)));
    for (CheatEntry& cheat : cheat_list) cheat_activate(cheat, true);
    for (int frame = 0; frame < 4; ++frame) cheat_frame_update(nullptr);
    for (const CheatWatch& watch : watches) watch_text(watch);
    cheat_delete_all();
    cheat_stop();
    return 0;
}
