// The TMS34010's interrupts, display timing and host interface.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/tms34010_rig.h"
#include "support/log_capture.h"

namespace vesk::tms34010_test {
namespace {

constexpr u32 VEBLNK = 5, VSBLNK = 6, VTOTAL = 7, VCOUNT = 29;
constexpr u32 JUMP_TO_SELF = 0xc0ff;

constexpr u32 handler_of(u32 trap) { return 0x10000 + 0x100 * trap; }

// Every trap, reset among them, leads to an idle loop of its own.
void install_handlers(CpuRig& rig) {
    for (u32 trap = 0; trap < 32; ++trap) {
        rig.load(vector_byte(trap), {handler_of(trap)}, 4);
        rig.load(handler_of(trap) / 8, {JUMP_TO_SELF}, 2);
    }
    rig.set(PC, handler_of(0));
    rig.set(STACK, 0x4000);
}

TEST(Tms34010Io, TakesInterruptsByPriorityAndReturns) {
    CpuRig rig(CPU_TMS34010);
    install_handlers(rig);
    set_io(INTENB, 0x0e06);
    set_io(INTPEND, 0x0e00);
    rig.set_line(0, LINE_ASSERT);
    rig.set_line(1, LINE_ASSERT);
    EXPECT_EQ(rig.get(PC), handler_of(0));

    run_one(rig, {0x0d60});  // EINT
    for (const auto& [trap, source] :
         {std::pair{9, 0x200}, {10, 0x400}, {11, 0x800}, {1, 0x002}, {2, 0x004}}) {
        EXPECT_EQ(rig.get(PC), handler_of(trap));
        EXPECT_EQ(rig.get(ST), 0x10u);
        set_io(INTPEND, get_io(INTPEND) & ~source);
        run_one(rig, {0x0940});  // RETI
    }
    EXPECT_EQ(rig.get(PC), ORIGIN + 16);
    EXPECT_EQ(rig.get(ST), IE | 0x10);
    EXPECT_EQ(rig.get(STACK), 0x4000u);
    EXPECT_EQ(rig.acknowledged, (std::vector{0, 1}));
}

TEST(Tms34010Io, HostLoadsAndReleasesAHaltedCpu) {
    static const Tms34010Config config = {.halt_on_reset = true};
    CpuRig rig(CPU_TMS34010, {.memory = CpuRig::Memory::plain_small,
                              .configuration = &config,
                              .second_type = CPU_TMS34010});
    const auto write = [](int port, u16 data) { tms34010_host_control_w(1, port, data); };
    const auto read = [](int port) { return tms34010_host_control_r(1, port); };
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(read(TMS34010_HOST_CONTROL), 0x8000);

    // The reset vector, and past the end of memory the program.
    write(TMS34010_HOST_CONTROL, 0x8800);
    rig.get(PC);  // the other CPU is now the live one
    write(TMS34010_HOST_ADDRESS_L, 0xffe4);
    write(TMS34010_HOST_ADDRESS_H, 0xffff);
    for (const u16 word : {0x0010, 0x0000, 0xbeef, 0xc0ff}) write(TMS34010_HOST_DATA, word);
    EXPECT_EQ(read(TMS34010_HOST_ADDRESS_L), 0x0020);
    EXPECT_EQ(read(TMS34010_HOST_ADDRESS_H), 0);

    write(TMS34010_HOST_ADDRESS_L, 0);
    EXPECT_EQ(read(TMS34010_HOST_DATA), 0xbeef);
    write(TMS34010_HOST_CONTROL, 0x1000);
    EXPECT_EQ(read(TMS34010_HOST_DATA), 0xbeef);
    EXPECT_EQ(read(TMS34010_HOST_DATA), 0xc0ff);

    rig.machine.run_for(0.001);
    EXPECT_FALSE(cpu_is_running(0));
    EXPECT_EQ(cpunum_get_reg(1, PC), 0x10u);

    LogCapture log;
    write(7, 0);
    EXPECT_EQ(log.text(), "tms34010_host_control_w called on invalid register 7\n");
}

TEST(Tms34010Io, EachSideRaisesOnlyItsOwnRequest) {
    static std::vector<int> output;
    static const Tms34010Config config = {.output_int = [](int state) { output.push_back(state); }};
    output.clear();
    CpuRig rig(CPU_TMS34010, {.configuration = &config});
    install_mem_write16_handler(0, 0x18000000, 0x1800003f, tms34010_io_register_w);
    install_handlers(rig);
    const auto host_writes = [&](u16 data) {
        tms34010_host_control_w(0, TMS34010_HOST_CONTROL, data);
        rig.set(PC, handler_of(0));
        rig.machine.run_for(0.0001);
        return get_io(HSTCTLL);
    };
    const auto program_writes = [&](u16 data) {
        rig.set(A(0), data);
        run_one(rig, {0x0580, 0x00f0, 0xc000});  // MOVE A0,@HSTCTLL
        return get_io(HSTCTLL);
    };

    EXPECT_EQ(host_writes(0xfd), 0x0d);
    EXPECT_EQ(host_writes(0x05), 0x0d);
    EXPECT_EQ(get_io(INTPEND), 0x0200);
    EXPECT_EQ(program_writes(0xa2), 0xa5);
    EXPECT_EQ(get_io(INTPEND), 0);
    EXPECT_EQ(program_writes(0x28), 0xa5);
    EXPECT_EQ(host_writes(0x00), 0x20);
    EXPECT_EQ(output, (std::vector{1, 0}));

    for (const u16 nmi : {0x0100, 0x0300}) {  // the second pushes nothing
        host_writes(nmi);
        EXPECT_EQ(rig.get(PC), handler_of(8));
        EXPECT_EQ(rig.get(STACK), 0x4000u - 64);
    }
}

struct DisplayEvents {
    std::vector<int> interrupt_lines;
    std::vector<std::array<int, 3>> addresses;
} events;

const Tms34010Config display_config = {
    .display_addr_changed =
        [](u32 address, int step, int line) {
            events.addresses.push_back({int(address), step, line});
        },
    .display_int = [](int line) { events.interrupt_lines.push_back(line); },
};

TEST(Tms34010Io, FollowsTheBeam) {
    CpuRig rig(CPU_TMS34010, {.configuration = &display_config});
    scheduler_start();
    install_handlers(rig);
    rig.set(ST, IE);
    set_io(INTENB, 0x0400);
    set_io(VTOTAL, 280);
    set_io(VEBLNK, 20);
    set_io(VSBLNK, 220);
    set_io(DPYINT, 30);
    set_io(DPYSTART, 0xfffc);
    set_io(DPYADR, 0xfffc);
    EXPECT_TRUE(tms34010_io_display_blanked(0));
    set_io(DPYCTL, 0x8010);
    EXPECT_FALSE(tms34010_io_display_blanked(0));
    events = {};

    rig.machine.run_for(cpu_time_until_scanline(5) + cpu_scanline_period() / 2);
    EXPECT_EQ(get_io(VCOUNT), 25);
    EXPECT_EQ(get_io(DPYADR), 0xfffc - 0x50);
    EXPECT_EQ(rig.get(PC), handler_of(0));

    rig.machine.run_for(cpu_time_until_scanline(201));
    EXPECT_EQ(rig.get(PC), handler_of(10));
    EXPECT_EQ(events.interrupt_lines, std::vector{10});
    EXPECT_EQ(events.addresses,
              (std::vector<std::array<int, 3>>{{0x5000, 0x1000, 5}, {0, 0x1000, 0}}));
    scheduler_stop();
}

TEST(Tms34010Io, DisplayInterruptsGoOnAfterALoad) {
    const CpuRig::Options options = {CpuRig::Memory::plain_small, &display_config};
    std::vector<u8> image;
    {
        CpuRig rig(CPU_TMS34010, options);
        install_handlers(rig);
        set_io(DPYINT, 30);
        image = state_image_save();
    }
    CpuRig rig(CPU_TMS34010, options);
    ASSERT_TRUE(state_image_load(image));
    events = {};
    rig.machine.run_for(2.0 / 60);
    EXPECT_EQ(events.interrupt_lines, (std::vector{30, 30}));
}

// The host's data port reaches the word its bit address names and steps the address by one word
// only on the flag of its own direction, carrying from the low half into the high half.
TEST(Tms34010Io, TheHostAddressStepsByItsDirectionsFlagAndCarries) {
    constexpr u16 INCW = 0x0800, INCR = 0x1000;
    struct Row {
        const char* name;
        u16 control;
        u32 address;  // bit address
        bool write;
        u32 word_at;  // byte address
        u32 address_after;
    };
    const Row rows[] = {
        {"a write steps on INCW", INCW, 0x00001000, true, 0x200, 0x00001010},
        {"a write carries into the high half", INCW, 0x0000fff0, true, 0x1ffe, 0x00010000},
        {"a write from the high half", INCW, 0x00010000, true, 0x2000, 0x00010010},
        {"a write does not step on INCR", INCR, 0x00001000, true, 0x200, 0x00001000},
        {"a read steps on INCR and carries", INCR, 0x0000fff0, false, 0x1ffe, 0x00010000},
        {"a read does not step on INCW", INCW, 0x00001000, false, 0x200, 0x00001000},
        {"neither flag", 0x0000, 0x00002000, true, 0x400, 0x00002000},
        {"the low four bits are dropped", INCW | INCR, 0x0000100f, false, 0x200, 0x00001010},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CpuRig rig(CPU_TMS34010,
                   {.memory = CpuRig::Memory::plain_small, .second_type = CPU_TMS34010});
        tms34010_host_control_w(1, TMS34010_HOST_CONTROL, row.control);
        tms34010_host_control_w(1, TMS34010_HOST_ADDRESS_L, row.address & 0xffff);
        tms34010_host_control_w(1, TMS34010_HOST_ADDRESS_H, row.address >> 16);
        rig.select(1);
        rig.load(row.word_at, {0x1234}, 2);
        if (row.write) {
            tms34010_host_control_w(1, TMS34010_HOST_DATA, 0xa5c3);
            EXPECT_EQ(rig.peek(row.word_at, 2), 0xa5c3u);
            EXPECT_EQ(rig.peek(row.word_at + 2, 2), 0u);
            EXPECT_EQ(rig.peek(row.word_at - 2, 2), 0u);
        } else {
            EXPECT_EQ(tms34010_host_control_r(1, TMS34010_HOST_DATA), 0x1234);
        }
        EXPECT_EQ(tms34010_host_control_r(1, TMS34010_HOST_ADDRESS_L), row.address_after & 0xffff);
        EXPECT_EQ(tms34010_host_control_r(1, TMS34010_HOST_ADDRESS_H), row.address_after >> 16);
    }
}

}  // namespace
}  // namespace vesk::tms34010_test
