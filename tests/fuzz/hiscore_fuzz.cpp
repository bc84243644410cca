// Takes the input for both the high-score database and the saved scores, and loads and saves them.
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "support/scratch_directory.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static constexpr MapRow<u8> map[] = {{0x0000, 0x00ff, HANDLER_RAM, HANDLER_RAM}};
    const ScratchDirectory scratch;
    write_file("hiscore.dat", std::span(data, size));
    write_file("hi/test.hi", std::span(data, size));
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80)).memory(map);
    machine.start();

    hiscore_init("test");
    hiscore_arm();
    for (u32 address = 0; address <= 0xff; ++address) cpunum_write_byte(0, address, 0);
    hiscore_poll_load();
    static_cast<void>(hiscore_save());
    return 0;
}
