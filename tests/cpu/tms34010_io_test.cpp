// The TMS34010's interrupts, display timing and host interface.
#include <gtest/gtest.h>

#include "core/machine.h"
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

// Runs the machine to `x` of scan line `line` (of 256 pixels), the middle of that pixel.
void run_to_beam(CpuRig& rig, int line, int x) {
    rig.machine.run_for(cpu_time_until_scanline(line) + cpu_scanline_period() * (x + 0.5) / 256);
}

// The counters as the beam's place gives them: HCOUNT (x * HTOTAL) / width + HEBLNK, less HTOTAL
// once past it; VCOUNT the scan line + VEBLNK on a screen whose visible area starts at line 0
// (the line itself on another), less VTOTAL once past it, kept to 16 bits. The test machine's
// screen is 256 x 256. The TMS34020 numbers the registers otherwise.
TEST(Tms34010Io, TheCountersReadAtTheirEndsAndWraps) {
    struct Row {
        const char* name;
        bool is_34020;
        u16 veblnk, vtotal, heblnk, htotal;
        int top, line, x;
        u16 vcount, hcount;
    };
    const Row rows[] = {
        {"line 0 is VEBLNK, x 0 HEBLNK", false, 20, 262, 30, 300, 0, 0, 0, 20, 30},
        {"VTOTAL itself is not passed", false, 20, 262, 30, 300, 0, 242, 64, 262, 75 + 30},
        {"one past VTOTAL counts from 1", false, 20, 262, 30, 300, 0, 243, 128, 1, 150 + 30},
        {"the last line", false, 20, 262, 30, 300, 0, 255, 255, 13, 298 + 30 - 300},
        {"HTOTAL itself is not passed", false, 20, 262, 150, 300, 0, 10, 128, 30, 300},
        {"one past HTOTAL counts from 1", false, 20, 262, 151, 300, 0, 10, 128, 30, 1},
        {"past 16 bits", false, 0xfff0, 10, 0, 300, 0, 0x20, 0, 0x10010 - 10 - 0x10000, 0},
        {"a screen that starts below line 0", false, 20, 262, 30, 300, 16, 5, 0, 5, 30},
        {"TMS34020: one past VTOTAL", true, 20, 262, 30, 300, 0, 243, 64, 1, 75 + 30},
        {"TMS34020: VTOTAL, x 0", true, 20, 262, 30, 300, 0, 242, 0, 262, 30},
        {"TMS34020: one past HTOTAL", true, 20, 262, 151, 300, 0, 10, 128, 30, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        static const Tms34010Config config = {};
        CpuRig rig(row.is_34020 ? CPU_TMS34020 : CPU_TMS34010, {.configuration = &config});
        scheduler_start();
        install_handlers(rig);
        Machine->visible_area.min_y = row.top;
        // VEBLNK, VTOTAL, HEBLNK, HTOTAL in each chip's numbering.
        const std::array<u32, 4> numbers =
            row.is_34020 ? std::array<u32, 4>{2, 6, 3, 7} : std::array<u32, 4>{5, 7, 1, 3};
        set_io(numbers[0], row.veblnk);
        set_io(numbers[1], row.vtotal);
        set_io(numbers[2], row.heblnk);
        set_io(numbers[3], row.htotal);
        run_to_beam(rig, row.line, row.x);
        const auto read = row.is_34020 ? tms34020_io_register_r : tms34010_io_register_r;
        EXPECT_EQ(read(row.is_34020 ? 28 : 29, 0), row.vcount) << "VCOUNT";
        EXPECT_EQ(read(row.is_34020 ? 29 : 28, 0), row.hcount) << "HCOUNT";
        scheduler_stop();
    }
}

// A read of DPYADR brings it down from where it was last set by DUDATE / (DPYSTART's scans) for
// each line since, truncated, in 16 bits with its low two bits kept; in vertical blanking (VCOUNT
// at or below VEBLNK, or at or past VSBLNK) it stays. A count that has wrapped below the line of
// the last setting adds the VCOUNT register's own content. DUDATE is 10h; VEBLNK 20.
TEST(Tms34010Io, TheDisplayAddressCountsDownByItsLinesAndWraps) {
    struct Row {
        const char* name;
        u16 vtotal, vsblnk, dpystart, vcount_register;
        u16 written;  // at line 5, VCOUNT 25
        int line;     // of the read
        u16 read;
    };
    const Row rows[] = {
        {"ten lines down", 262, 250, 0, 0, 0x1000, 15, 0x1000 - 0xa0},
        {"below 0, the low bits kept", 262, 250, 0, 0, 0x0041, 15, 0xffa1},
        {"three scans a row, truncated", 262, 250, 2, 0, 0x1000, 15, 0x1000 - 53},
        {"the last line before VSBLNK", 262, 250, 0, 0, 0x8000, 229, 0x8000 - 224 * 0x10},
        {"at VEBLNK, blanking", 200, 300, 0, 0, 0x8000, 200, 0x8000},
        {"one past VEBLNK, wrapped below the setting", 200, 300, 0, 0, 0x8000, 201, 0x8040},
        {"the same, with the VCOUNT register", 200, 300, 0, 200, 0x8000, 201, 0x8000 - 196 * 0x10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        static const Tms34010Config config = {};
        CpuRig rig(CPU_TMS34010, {.configuration = &config});
        scheduler_start();
        install_handlers(rig);
        set_io(VTOTAL, row.vtotal);
        set_io(VEBLNK, 20);
        set_io(VSBLNK, row.vsblnk);
        set_io(DPYSTART, row.dpystart);
        set_io(DPYCTL, 0x0010);
        set_io(VCOUNT, row.vcount_register);
        run_to_beam(rig, 5, 100);
        set_io(DPYADR, row.written);
        run_to_beam(rig, row.line, 100);
        EXPECT_EQ(get_io(DPYADR), row.read);
        scheduler_stop();
    }
}

// The display address is worked out again and announced when a write changes what it is made of:
// DPYCTL's DUDATE (bits 9-2), DPYTAP's bits 13-0, DPYSTART, DPYADR, and on the TMS34020 DPYSTL
// and DPYSTH in their place; other bits, the same value again, and the TMS34020's DPYSTRT, DPYTAP
// and DPYADR (stored only) announce nothing.
TEST(Tms34010Io, TheDisplayAddressIsAnnouncedWhenAWriteChangesItsParts) {
    constexpr u32 DPYSTL = 32, DPYSTH = 33;
    struct Row {
        const char* name;
        bool is_34020;
        u32 number;
        u16 first, second;
        bool announced;
    };
    const Row rows[] = {
        {"DPYTAP bit 14", false, DPYTAP, 0x0000, 0x4000, false},
        {"DPYTAP bit 13", false, DPYTAP, 0x0000, 0x2000, true},
        {"DPYTAP bit 15 beside the rest", false, DPYTAP, 0x3fff, 0xbfff, false},
        {"DPYCTL ENV", false, DPYCTL, 0x0000, 0x8000, false},
        {"DPYCTL bit 2", false, DPYCTL, 0x0000, 0x0004, true},
        {"DPYCTL bit 9", false, DPYCTL, 0x0000, 0x0200, true},
        {"DPYCTL bit 1", false, DPYCTL, 0x0000, 0x0002, false},
        {"DPYCTL ORG", false, DPYCTL, 0x0000, 0x0400, false},
        {"DPYSTART", false, DPYSTART, 0x0000, 0x0010, true},
        {"DPYSTART again", false, DPYSTART, 0x0010, 0x0010, false},
        {"DPYADR", false, DPYADR, 0x0000, 0x0010, true},
        {"DPYADR again", false, DPYADR, 0x0010, 0x0010, false},
        {"TMS34020: DPYCTL bit 2", true, DPYCTL, 0x0000, 0x0004, true},
        {"TMS34020: DPYTAP", true, DPYTAP, 0x0000, 0x2000, false},
        {"TMS34020: DPYSTRT", true, DPYSTART, 0x0000, 0x0010, false},
        {"TMS34020: DPYADR", true, DPYADR, 0x0000, 0x0010, false},
        {"TMS34020: DPYSTL", true, DPYSTL, 0x0000, 0x0010, true},
        {"TMS34020: DPYSTH", true, DPYSTH, 0x0000, 0x0001, true},
        {"TMS34020: DPYSTH again", true, DPYSTH, 0x0001, 0x0001, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CpuRig rig(row.is_34020 ? CPU_TMS34020 : CPU_TMS34010, {.configuration = &display_config});
        scheduler_start();
        install_handlers(rig);
        set_io(row.number, row.first);
        events = {};
        set_io(row.number, row.second);
        EXPECT_EQ(events.addresses.size(), row.announced ? 1u : 0u);
        scheduler_stop();
    }
}

// The TMS34020's registers 32-63 follow the first 32 at bit address C0000000h + 16n, each holding
// what the program's MOVE wrote; the word past the last is no register. The display start is
// DPYSTH above DPYSTL's bits 15-5.
TEST(Tms34010Io, TheTms34020sUpperRegistersEachHoldTheirOwn) {
    static const Tms34010Config config = {};
    CpuRig rig(CPU_TMS34020, {.configuration = &config});
    install_mem_read16_handler(0, 0x18000000, 0x1800007f, tms34020_io_register_r);
    install_mem_write16_handler(0, 0x18000000, 0x1800007f, tms34020_io_register_w);
    const auto address = [](u32 number) { return 0xc0000000 + 16 * number; };
    const std::pair<u32, u16> words[] = {{0, 0x0100},  {31, 0x1f31}, {32, 0x203f},
                                         {33, 0x2133}, {62, 0x3e62}, {63, 0x3f63}};
    run_one(rig, {0x0550});  // SETF 16,0,0
    for (const auto& [number, value] : words) {
        rig.set(A(0), value);
        run_one(rig, {0x0580, address(number) & 0xffff, address(number) >> 16});  // MOVE A0,@
    }
    rig.set(A(0), 0x4064);
    run_one(rig, {0x0580, address(64) & 0xffff, address(64) >> 16});
    for (const auto& [number, value] : words) {
        SCOPED_TRACE(number);
        run_one(rig, {0x05a0, address(number) & 0xffff, address(number) >> 16});  // MOVE @,A0
        EXPECT_EQ(rig.get(A(0)), value);
        EXPECT_EQ(tms34020_io_register_r(number, 0), value);
    }
    EXPECT_EQ(rig.peek(0x18000080, 2), 0x4064u) << "the word past the last register";
    EXPECT_EQ(tms34020_get_display_start(0), 0x21332020u);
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
