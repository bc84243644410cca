// Loads save states into a two-CPU machine with a bank, and has it run on.
#include <algorithm>

#include "core/state_image.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x000f, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0x8fff, HANDLER_BANK1, HANDLER_BANK1},
        {0x0010, 0xffff, HANDLER_ROM, HANDLER_ROM},
    };
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80)).memory(map);
    make_scripted(machine.add_cpu(CPU_Z80)).memory(map);
    machine.start();

    // Once as it is, and once as changes to a good image, which gets it past the header.
    std::vector<u8> image = state_image_save();
    if (state_image_load({data, size})) machine.run_for(0.001);
    for (size_t i = 0; i < std::min(size, image.size()); ++i)
        image[image.size() - 1 - i] ^= data[i];
    if (state_image_load(image)) machine.run_for(0.001);
    return 0;
}
