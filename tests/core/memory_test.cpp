/*
 * Small test machines are started on maps of RAM, ROM, banks and devices and driven by reads,
 * writes, opcode fetches and port accesses, to check where an access lands and what gets logged.
 * The device handlers note their last call in the shared `seen`, which tests compare or reset;
 * memory is checked by the bytes that come back. A typed suite runs one table of lanes over the
 * bus layouts. The `Memory` fixture fills its region with page numbers, so a byte read tells where
 * it came from.
 */
#include "core/memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <optional>

#include "core/address_space.h"
#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using testing::HasSubstr;

// The arguments of the last device call. The offset counts elements from the start of the row, and
// set bits in mem_mask mark the data lines that the access leaves alone. A test that expects no
// call resets this first.
struct Seen {
    u32 offset;
    u32 data;
    u32 mem_mask;

    bool operator==(const Seen&) const = default;
} seen;

// The device answers with the low bytes of 0x11223344.
u8 device8_r(u32 offset) {
    seen = {offset, 0, 0};
    return 0x44;
}
void device8_w(u32 offset, u8 data) { seen = {offset, data, 0}; }

// Makes a row whose two directions both end in `seen`. An 8-bit handler takes no mask and is a
// plain function; the wider ones are lambdas without captures. Being constexpr, the row can stand
// in constant maps.
template <typename T>
constexpr MapRow<T> device_row(u32 start, u32 end) {
    if constexpr (sizeof(T) == 1) {
        return {start, end, device8_r, device8_w};
    } else {
        const ReadFunction<T> read = [](u32 offset, T mem_mask) {
            seen = {offset, 0, mem_mask};
            return T(0x11223344);
        };
        const WriteFunction<T> write = [](u32 offset, T data, T mask) {
            seen = {offset, data, mask};
        };
        return {start, end, read, write};
    }
}

// An access of `size` bytes at `byte` within an element, and the data lines it uses.
struct LaneCase {
    int bus_bits;
    Endianess order;
    u32 size;
    u32 byte;
    // How far left the value moves to reach its data lines. A big-endian 16-bit bus carries byte 0
    // on the upper lines, so its shift is 8 and its mask 0x00ff names the lower lines as
    // untouched.
    u32 shift;
    u32 mem_mask;
};

constexpr auto BE = CPU_BIG_ENDIAN;
constexpr auto LE = CPU_LITTLE_ENDIAN;
// An access as wide as the bus ignores the low address bits: 4 bytes at byte 3 of a 32-bit element
// give the same shift and mask as at byte 0. A narrower one is placed by the byte order.
constexpr LaneCase lane_cases[] = {
    {8, LE, 1, 0, 0, 0},
    {16, BE, 1, 0, 8, 0x00ff},
    {16, BE, 1, 1, 0, 0xff00},
    {16, BE, 2, 0, 0, 0},
    {16, LE, 1, 0, 0, 0xff00},
    {16, LE, 1, 1, 8, 0x00ff},
    {16, LE, 2, 0, 0, 0},
    {16, LE, 2, 1, 0, 0},
    {32, BE, 1, 0, 24, 0x00ffffff},
    {32, BE, 1, 2, 8, 0xffff00ff},
    {32, BE, 2, 0, 16, 0x0000ffff},
    {32, BE, 2, 2, 0, 0xffff0000},
    {32, BE, 4, 0, 0, 0},
    {32, BE, 4, 3, 0, 0},
    {32, LE, 1, 0, 0, 0xffffff00},
    {32, LE, 1, 3, 24, 0x00ffffff},
    {32, LE, 2, 2, 16, 0x0000ffff},
    {32, LE, 4, 0, 0, 0},
};

template <typename TestedBus>
class BusLayoutTest : public testing::Test {
protected:
    static constexpr BusLayout layout = TestedBus::layout;
    using Element = std::conditional_t<layout.data_bits == 8, u8,
                                       std::conditional_t<layout.data_bits == 16, u16, u32>>;

    // RAM in the region, RAM at the very top, and a device that shares its block with RAM.
    static constexpr u32 top = layout.address_mask() - 0xff;
    // The device stands before the RAM around it, since the first row that names an address wins.
    // Its 20 bytes hold five elements even at 32 bits, enough for the fourth one that check()
    // uses.
    static constexpr MapRow<Element> map[] = {
        {0x0000, 0x0fff, HANDLER_RAM, HANDLER_RAM},
        device_row<Element>(0x1004, 0x1017),
        {0x1000, 0x10ff, HANDLER_RAM, HANDLER_RAM},
        {top, top + 0xff, HANDLER_RAM, HANDLER_RAM},
    };

    template <typename T>
    void check(const LaneCase& lane) {
        // The test body names check() for all three widths on each bus, so the widths that do not
        // fit the element are instantiated too and have to come out empty.
        if constexpr (sizeof(T) <= sizeof(Element)) {
            const T value = T(0xa1b2c3d4);
            // This is the fourth element, so the handler sees offset 3 at any width: offsets count
            // elements, not bytes.
            const u32 device = 0x1004 + 3 * sizeof(Element) + lane.byte;
            EXPECT_EQ(TestedBus::template read<T>(device), T(Element(0x11223344) >> lane.shift));
            EXPECT_EQ(seen, (Seen{3, 0, lane.mem_mask}));
            TestedBus::write(device, value);
            EXPECT_EQ(seen, (Seen{3, u32{value} << lane.shift, lane.mem_mask}));

            for (const u32 ram : {0x20u, 0x1000u, u32(top + 0x100 - sizeof(Element))}) {
                // All ones first, so that the lanes a narrower write must spare show up as
                // mem_mask. For byte 0 of a big-endian 16-bit element that gives 0xd400 | 0x00ff =
                // 0xd4ff.
                TestedBus::write(ram, Element(~0u));
                TestedBus::write(ram + lane.byte, value);
                EXPECT_EQ(TestedBus::template read<Element>(ram),
                          Element(u32{value} << lane.shift | lane.mem_mask));
                EXPECT_EQ(TestedBus::template read<T>(ram + lane.byte), value);
                EXPECT_EQ(TestedBus::template fetch_opcode<T>(ram + lane.byte), value);
                // top + 0x100 is one past the address mask, so the sum has to wrap round to the
                // same byte. With 32 address bits it is already 0 in u32 arithmetic.
                EXPECT_EQ(TestedBus::template read<T>(ram + lane.byte + top + 0x100), value);
            }

            // Where nothing is mapped a small bus reaches its memory, the log on or off; a large
            // one has none there.
            for (const bool logged : {false, true}) {
                // The two passes use different addresses, so a value left by the first cannot
                // satisfy the second.
                const u32 nowhere = (logged ? 0x2000 : 0x3000) + lane.byte;
                std::optional<LogCapture> log;
                if (logged) log.emplace();
                TestedBus::write(nowhere, value);
                EXPECT_EQ(TestedBus::template read<T>(nowhere), layout.is_sparse() ? T(0) : value);
            }
        }
    }
};

using AllBuses =
    testing::Types<Bus8A16, Bus8A20, Bus8A21, Bus8A24, Bus16beA16, Bus16beA24, Bus16beA32,
                   Bus16leA16, Bus16leA17, Bus16leA24, Bus16leA29, Bus16leA32, Bus32beA18,
                   Bus32beA24, Bus32beA29, Bus32beA32, Bus32leA26, Bus32leA29, Bus32leA32>;
TYPED_TEST_SUITE(BusLayoutTest, AllBuses);

TYPED_TEST(BusLayoutTest, LanesAndMasks) {
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_M6502), this->layout).memory(this->map);
    machine.add_region(REGION_TYPE_CPU1, 0x800);
    machine.start();

    for (const LaneCase& lane : lane_cases) {
        if (lane.bus_bits != this->layout.data_bits || lane.order != this->layout.byte_order)
            continue;
        SCOPED_TRACE(testing::Message() << lane.size << " bytes at " << lane.byte);
        if (lane.size == 1) this->template check<u8>(lane);
        if (lane.size == 2) this->template check<u16>(lane);
        if (lane.size == 4) this->template check<u32>(lane);
    }
}

// Holds one machine for a test and helpers that start it or expect it to refuse a map. Tests with
// two CPUs or a wider bus set up `machine` themselves.
class Memory : public testing::Test {
protected:
    // Each byte of the region holds the number of its 256-byte page.
    void start(const AddressMap& map, u32 region_size, BusLayout bus = Bus8A16::layout) {
        make_scripted(machine.add_cpu(CPU_Z80), bus).memory(map).ports(ports);
        const std::span<u8> rom = machine.add_region(REGION_TYPE_CPU1, region_size);
        // The cast drops the upper bits of the page number, so the pattern repeats every 64 KB.
        for (u32 i = 0; i < region_size; ++i) rom[i] = u8(i >> 8);
        machine.start();
    }

    // Returns what a refused start prints. The capture has to be ended even if the start succeeds,
    // so the check is an EXPECT, which goes on to the next line.
    std::string failure_of(const AddressMap& map, BusLayout bus) {
        make_scripted(machine.add_cpu(CPU_M6502), bus).memory(map);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(machine.try_start());
        return testing::internal::GetCapturedStdout();
    }

    static constexpr MapRow<u8> ports[] = {device_row<u8>(0x10, 0x1f)};
    TestMachine machine;
};

TEST_F(Memory, FirstRowWinsInEachDirectionAndRowsPublishTheirMemory) {
    static u8* published;
    static u32 size;
    // The row for 0x4010 names no reader, so reads there fall through to the RAM row while writes
    // stop at the device. The RAM row in turn hides the first 0x400 bytes of the NOP row, which is
    // left with 0x4400 to 0x4fff.
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
        {0x4010, 0x4010, {}, device8_w},
        {0x4000, 0x43ff, HANDLER_RAM, {HANDLER_RAM, &published, &size}},
        {0x4000, 0x4fff, HANDLER_NOP, HANDLER_NOP},
    };
    start(map, 0x1000);
    cpunum_write_byte(0, 0x0200, 0x5a);  // with the log off, dropped without a word
    EXPECT_EQ(cpunum_read_byte(0, 0x0200), 0x02);
    LogCapture log;

    for (const u32 address : {0x0200, 0x4010, 0x4011, 0x4400, 0xffff}) {
        cpunum_write_byte(0, address, 0x5a);
    }
    EXPECT_EQ(cpunum_read_byte(0, 0x0200), 0x02);
    EXPECT_EQ(seen, (Seen{0, 0x5a, 0}));
    EXPECT_EQ(cpunum_read_byte(0, 0x4010), 0x00);
    // The published pointer stands for the start of the row, so 0x4011 is index 0x11; the size is
    // 0x43ff - 0x4000 + 1.
    EXPECT_EQ(published[0x11], 0x5a);
    EXPECT_EQ(size, 0x400u);
    EXPECT_EQ(cpunum_read_byte(0, 0x4400), 0x00);

    // Far beyond the region, which keeps its declared length.
    EXPECT_EQ(cpunum_read_byte(0, 0xffff), 0x5a);
    EXPECT_EQ(region_length(REGION_TYPE_CPU1), 0x1000u);
    EXPECT_EQ(log.text(),
              "cpu #0 (PC=00000000): byte write to ROM 00000200 = 5A\n"
              "cpu #0 (PC=00000000): unmapped memory byte write to 0000FFFF = 5A\n"
              "cpu #0 (PC=00000000): unmapped memory byte read from 0000FFFF\n");

    EXPECT_EQ(port_read<u8>(0x3412), 0x44);  // a Z80 decodes 8 port lines
    EXPECT_EQ(seen.offset, 2u);
}

// A core that passes a run of accesses to one byte over at once is told where they land: where the
// accesses themselves would land, a write to ROM nowhere, and no place where a handler answers or,
// for a stray access, where the log would see it.
TEST_F(Memory, AQuietPlaceIsWhereAnAccessLandsWithoutACall) {
    using Bus = Bus8A20;
    // The row at 0x5000 has a handler for writes alone, which is enough to keep its addresses from
    // being quiet.
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
        {0x4000, 0x4fff, HANDLER_RAM, HANDLER_RAM},
        {0x5000, 0x50ff, HANDLER_RAM, device8_w},
        device_row<u8>(0x6000, 0x60ff),
    };
    start(map, 0x1000, Bus::layout);
    const CpuContextScope context(0);
    const auto place = [](u32 address) { return Bus::quiet_place<u8, true>(address); };

    const QuietPlace ram = place(0x4123);
    ASSERT_TRUE(ram.quiet);
    EXPECT_EQ(ram.read, ram.write);
    *ram.write = 0x5a;
    EXPECT_EQ(Bus::read<u8>(0x4123), 0x5a);

    const QuietPlace rom = place(0x0234);
    ASSERT_TRUE(rom.quiet);
    EXPECT_EQ(*rom.read, 0x02);
    // A null pointer in a quiet place means that writes there are dropped.
    EXPECT_EQ(rom.write, nullptr);
    EXPECT_FALSE((Bus::quiet_place<u8, false>(0x0234).quiet));

    const QuietPlace stray = place(0x9876);
    ASSERT_TRUE(stray.quiet);
    EXPECT_EQ(stray.read, stray.write);
    Bus::write<u8, true>(0x9876, 0x77);
    EXPECT_EQ(*stray.read, 0x77);

    for (const u32 handled : {0x5010, 0x6010}) EXPECT_FALSE(place(handled).quiet) << handled;
    // From here on the log is on. A write to ROM or a stray access would have to be told, so those
    // places stop being quiet; RAM has nothing to tell and stays so.
    const LogCapture log;
    EXPECT_FALSE(place(0x0234).quiet);
    EXPECT_FALSE(place(0x9876).quiet);
    EXPECT_TRUE(place(0x4123).quiet);
}

TEST_F(Memory, UnmappedPortsReadZeroAndAreLogged) {
    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM}};
    start(map, 0x10000);
    const CpuContextScope context(0);
    LogCapture log;
    // Eight port lines make this 0x20, the first address past the device's row, and the log shows
    // it cut like that. The 0x77 is kept nowhere, neither behind the ports nor in memory.
    port_write<u8>(0x3420, 0x77);
    EXPECT_EQ(port_read<u8>(0x3420), 0x00);
    EXPECT_EQ(cpunum_read_byte(0, 0x0020), 0x00);  // the CPU's memory is not behind its ports
    EXPECT_EQ(log.text(),
              "cpu #0 (PC=00000000): unmapped port byte write to 00000020 = 77\n"
              "cpu #0 (PC=00000000): unmapped port byte read from 00000020\n");
}

// Shared by several tests. Nothing is mapped from 0x4000 to 0x7fff, and the region is what the
// bank shows until a test points it elsewhere.
constexpr MapRow<u8> banked_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_RAMROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
    device_row<u8>(0xc000, 0xc0ff),
};

TEST_F(Memory, BanksSwitchUnderTheProgramCounterAndStayInsideTheirRegion) {
    start(banked_map, 0x12000);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x8100), 0x81);
    bank_select(1, REGION_TYPE_CPU1, 0x11000);  // three quarters of it lie past the end
    // 0x8100 is 0x100 into the bank, so the byte comes from 0x11100 in the region, whose page
    // number 0x111 is cut to 0x11.
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x8100), 0x11);
    EXPECT_EQ(Bus8A16::read_byte(0xbfff), 0x00);
    // An offset past the end wraps to its remainder: seven whole regions drop out and 0x500 is
    // left.
    bank_select(1, REGION_TYPE_CPU1, 0x12000 * 7 + 0x500);
    EXPECT_EQ(Bus8A16::read_byte(0x8000), 0x05);

    machine.add_region(REGION_TYPE_GFX1, 0x5000).back() = 0x77;
    bank_select(1, REGION_TYPE_GFX1, 0x4000);
    EXPECT_EQ(Bus8A16::read_byte(0xbfff), 0x77);

    // The handler's offset is the second argument plus the distance into the bank, here 0x10 + 2.
    set_bank_read_handler(1, 0x10, device8_r);
    EXPECT_EQ(Bus8A16::read_byte(0x8002), 0x44);
    EXPECT_EQ(seen.offset, 0x12u);
    // HANDLER_RAM turns the bank from GFX1 to the CPU's own memory, moved up by the second
    // argument: 0x8002 is read from 0x9002, which holds 0x90.
    set_bank_read_handler(1, 0x1000, HANDLER_RAM);
    EXPECT_EQ(Bus8A16::read_byte(0x8002), 0x90);

    set_bank_write_handler(1, 0, HANDLER_ROM);
    Bus8A16::write_byte(0x8002, 0x12);
    EXPECT_EQ(Bus8A16::read_byte(0x8002), 0x90);
    set_bank_write_handler(1, 0x1000, HANDLER_RAM);
    Bus8A16::write_byte(0x8002, 0x12);
    EXPECT_EQ(Bus8A16::read_byte(0x8002), 0x12);
    set_bank_write_handler(1, 0x10, device8_w);
    Bus8A16::write_byte(0x8003, 0x34);
    EXPECT_EQ(seen, (Seen{0x13, 0x34, 0}));
}

// A bank that the driver never points anywhere is memory that both CPUs share.
TEST_F(Memory, TwoCpusShareABankThatNoDriverSets) {
    // The bank is equally long in both maps, so 0xc010 and 0x4010 are the same byte, 0x10 into it,
    // and 0xc7ff and 0x47ff are both its last.
    static constexpr MapRow<u8> main_map[] = {{0xc000, 0xc7ff, HANDLER_BANK1, HANDLER_BANK1}};
    static constexpr MapRow<u8> sound_map[] = {{0x4000, 0x47ff, HANDLER_BANK1, HANDLER_BANK1}};
    make_scripted(machine.add_cpu(CPU_Z80)).memory(main_map);
    make_scripted(machine.add_cpu(CPU_Z80)).memory(sound_map);
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    machine.add_region(REGION_TYPE_CPU2, 0x1000);
    machine.start();

    cpunum_write_byte(0, 0xc010, 0x5a);
    cpunum_write_byte(1, 0x47ff, 0xa5);
    EXPECT_EQ(cpunum_read_byte(1, 0x4010), 0x5a);
    EXPECT_EQ(cpunum_read_byte(0, 0xc7ff), 0xa5);

    const std::vector<u8> image = state_image_save();
    cpunum_write_byte(0, 0xc010, 0);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(cpunum_read_byte(1, 0x4010), 0x5a);
}

// A bank that the program writes through keeps what it wrote to each page while another is in
// place, and a state holds every page of its region, not only the one the bank showed at first.
TEST_F(Memory, AStateHoldsEveryPageOfABankThatIsWritten) {
    start(banked_map, 0x20000);
    const auto write_page = [](u32 page, u8 data) {
        bank_select(1, REGION_TYPE_CPU1, page);
        Bus8A16::write_byte(0x8010, data);
    };
    write_page(0x14000, 0x5a);
    write_page(0x1c000, 0xa5);
    const std::vector<u8> image = state_image_save();
    // Clearing the pages in the opposite order leaves the bank at 0x14000. The 0xa5 read after the
    // load therefore also shows that the state puts the bank back to 0x1c000, where it stood at
    // the save.
    write_page(0x1c000, 0x00);
    write_page(0x14000, 0x00);

    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(Bus8A16::read_byte(0x8010), 0xa5);
    bank_select(1, REGION_TYPE_CPU1, 0x14000);
    EXPECT_EQ(Bus8A16::read_byte(0x8010), 0x5a);
}

// The pages of a bank that only reads are ROM, which a state leaves out however large it is.
TEST_F(Memory, AStateLeavesOutThePagesOfABankThatOnlyReads) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
        {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    };
    start(map, 0x100000);
    bank_select(1, REGION_TYPE_CPU1, 0x80000);
    EXPECT_LT(state_image_save().size(), 0x10000u);
}

// What one CPU does to another's map reaches that one's fetches, though it kept its window.
TEST_F(Memory, ACpuKeepsItsOpcodeWindowUntilItsMapChanges) {
    static constexpr MapRow<u8> sound_map[] = {{0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
                                               {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM}};
    make_scripted(machine.add_cpu(CPU_Z80)).memory(banked_map);
    make_scripted(machine.add_cpu(CPU_Z80)).memory(sound_map);
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    const std::span<u8> rom = machine.add_region(REGION_TYPE_CPU2, 0x10000);
    for (u32 i = 0; i < rom.size(); ++i) rom[i] = u8(i >> 8);
    machine.start();
    const auto sound_fetch = [](u32 address) {
        const CpuContextScope sound(1);
        return Bus8A16::fetch_opcode<u8>(address);
    };
    // Makes a change while CPU 0 is active, so that the map being changed belongs to a CPU that is
    // switched out.
    const auto with_main = [](auto change) {
        const CpuContextScope main(0);
        change();
    };

    EXPECT_EQ(sound_fetch(0x8100), 0x81);
    {
        // Passing through CPU 0 shows that switching to CPU 1 brings its window back: the size is
        // not zero although nothing has been fetched since.
        const CpuContextScope main(0);
        const CpuContextScope sound(1);
        EXPECT_NE(live_memory.window.size, 0u);
    }
    // 0x8100 now means 0x4100 of the second region; a fetch through the window kept from before
    // would still give 0x81.
    with_main([] { bank_select(1, REGION_TYPE_CPU2, 0x4000); });
    EXPECT_EQ(sound_fetch(0x8100), 0x41);
    with_main([] { install_mem_read_handler(1, 0x8000, 0xbfff, HANDLER_ROM); });
    EXPECT_EQ(sound_fetch(0x8100), 0x81);

    EXPECT_EQ(sound_fetch(0x0200), 0x02);
    static std::vector<u8> opcodes(0x1000, 0xee);
    with_main([] { set_decrypted_opcode_base(1, opcodes); });
    EXPECT_EQ(sound_fetch(0x0200), 0xee);
}

// A program running wild goes back and forth between its ROM, a bank and the ranges of handlers,
// which run from the memory behind them without asking the handler. Each fetch sees the map as it
// is now, whatever windows were kept; with the log on, each entry into a handler's range is told.
TEST_F(Memory, FetchesGoingBackAndForthSeeTheMapAsItIsNow) {
    start(banked_map, 0x10000);
    const auto fetch = [](u32 address) { return Bus8A16::fetch_opcode<u8>(address); };
    seen = {};
    for (const u32 offset : {0x8000, 0x1000, 0x2000}) {
        bank_select(1, REGION_TYPE_CPU1, offset);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(fetch(0x8100), u8((offset >> 8) + 1));
            EXPECT_EQ(fetch(0x0100), 0x01);
            EXPECT_EQ(fetch(0x4100), 0x41);  // nothing is mapped there
            EXPECT_EQ(fetch(0xc010), 0xc0);
        }
    }
    EXPECT_EQ(fetch(0x8100), 0x21);
    EXPECT_EQ(fetch(0x0100), 0x01);
    install_mem_read_handler(0, 0x8000, 0xbfff, HANDLER_ROM);
    EXPECT_EQ(fetch(0x8100), 0x81);
    EXPECT_EQ(seen, (Seen{}));

    const CpuContextScope context(0);
    LogCapture log;  // as from the start of a run
    bank_select(1, REGION_TYPE_CPU1, 0x2000);
    // The fetch from ROM in between makes two separate entries into the device's range, hence two
    // warnings.
    for (const u32 address : {0xc010, 0x0100, 0xc020}) EXPECT_EQ(fetch(address), address >> 8);
    const std::string told = "cpu #0 (PC=00000000): warning - op-code execute on mapped I/O\n";
    EXPECT_EQ(log.text(), told + told);
}

// The run of an address is found through its cell of the table, however the runs lie in cells.
TEST(LookupTableRuns, EveryAddressFindsTheRunThatHoldsIt) {
    LookupTable table;
    table.create(Bus8A16::layout);
    // A plain model of the table with one value for each address, which set() keeps in step.
    std::vector<u8> values(0x10000, HANDLER_UNMAPPED);
    const auto set = [&](u32 start, u32 end, u8 value) {
        ASSERT_TRUE(table.set_range({start, end}, value));
        std::fill(&values[start], &values[end] + 1, value);
    };
    const auto check = [&] {
        const std::span<const RunMap::Run> runs = table.runs();
        for (u32 address = 0; address < values.size(); ++address) {
            const RunMap::Run& run = runs[table.run_of(address)];
            // The ends are checked as well as the value, since some other run that happens to hold
            // the same value would pass a check of the value alone.
            ASSERT_TRUE(run.range.start <= address && address <= run.range.end) << address;
            ASSERT_EQ(run.value, values[address]) << address;
        }
    };
    set(0x0000, 0x7fff, HANDLER_RAM);
    set(0xf800, 0xf800, 40);
    set(0xf801, 0xf801, 41);
    set(0xf803, 0xf81c, 42);
    set(0xfff0, 0xffff, 43);
    check();
    set(0x1234, 0x5677, HANDLER_NOP);  // after the runs were first asked for
    set(0xf804, 0xf804, 40);
    set(0xf805, 0xf807, HANDLER_UNMAPPED);
    // The later changes cut the run from 0xf803 to 0xf81c into four: 42 at 0xf803, 40 at 0xf804,
    // unmapped up to 0xf807, and 42 again from 0xf808.
    check();
}

TEST_F(Memory, DecryptedOpcodesReachAsFarAsTheirCopy) {
    start(banked_map, 0x10000);
    std::vector<u8> opcodes(0x2000, 0xee);
    set_decrypted_opcode_base(0, opcodes);

    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x1fff), 0xee);
    EXPECT_EQ(Bus8A16::fetch_argument<u8>(0x1fff), 0x1f);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x2000), 0x20);
    // The copy goes by the place in the region, not by the CPU's address: the bank now shows
    // 0x1000, which the copy covers.
    bank_select(1, REGION_TYPE_CPU1, 0x1000);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x8000), 0xee);

    // HANDLER_RAMROM stores into the copy as well as the region, or the fetch would still give
    // 0xee.
    Bus8A16::write_byte(0x0123, 0x99);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x0123), 0x99);
    EXPECT_EQ(Bus8A16::read_byte(0x0123), 0x99);
}

TEST_F(Memory, AnOverrideSuppliesItsOwnOpcodes) {
    start(banked_map, 0x10000);
    // An address that is handed back is looked up in the ordinary way. From 0xc000 on the override
    // sets the window itself and says so with OPBASE_HANDLED.
    set_opbase_override(0, [](u32 address) {
        static constexpr u8 code[] = {1, 2};
        if (address < 0xc000) return address;
        set_opcode_window(0xc000, code, code);
        return OPBASE_HANDLED;
    });
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0xc001), 2);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0xc002), 0xc0);
    EXPECT_EQ(Bus8A16::fetch_opcode<u8>(0x0300), 0x03);
}

TEST_F(Memory, ALargeSpaceFetchesSafelyFromAnywhereAndSavesItsSparseRam) {
    static constexpr MapRow<u16> map[] = {
        {0x000000, 0x00ffff, HANDLER_ROM, HANDLER_ROM},
        device_row<u16>(0x400000, 0x40000f),
        {0xff0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
    };
    make_scripted(machine.add_cpu(CPU_M68000), Bus16beA24::layout).memory(map);
    machine.add_region(REGION_TYPE_CPU1, 0x1000);
    machine.start();

    LogCapture log;
    seen = {};
    // In order: the ROM row past the end of its region, unmapped space, the device, the word just
    // after it, and unmapped space again. All give zero, and the device is not asked.
    for (const u32 pc : {0xfffe, 0x10000, 0x400002, 0x400010, 0x7ffffe}) {
        EXPECT_EQ(Bus16beA24::fetch_opcode<u16>(pc), 0);
    }
    EXPECT_EQ(seen, Seen{});
    EXPECT_THAT(log.text(), HasSubstr("warning - op-code execute on mapped I/O\n"));

    Bus16beA24::write_word(0xff8000, 0x1234);
    const std::vector<u8> image = state_image_save();
    Bus16beA24::write_word(0xff8000, 0);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(Bus16beA24::fetch_opcode<u16>(0xffff8000), 0x1234);

    // The new RAM also covers the device. The pointer is to its first word, so added[1] is the
    // word at 0x3ff002.
    u16* const added = install_mem_read16_handler(0, 0x3ff000, 0x400fff, HANDLER_RAM);
    added[1] = 0xbeef;
    EXPECT_EQ(Bus16beA24::read_word(0x3ff002), 0xbeef);
    EXPECT_EQ(Bus16beA24::read_word(0x400ffe), 0);

    // Code that runs on out of unmapped space finds the RAM's words, not the zeros.
    EXPECT_EQ(Bus16beA24::fetch_opcode<u16>(0x3f0000), 0);
    EXPECT_EQ(Bus16beA24::fetch_opcode<u16>(0x3feffe), 0);
    EXPECT_EQ(Bus16beA24::fetch_opcode<u16>(0x3ff002), 0xbeef);
}

TEST_F(Memory, OneFunctionAtTwoStartsCountsFromEach) {
    static constexpr MapRow<u8> map[] = {
        device_row<u8>(0x1234, 0x12ff),
        device_row<u8>(0x5000, 0x5fff),
        {0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM},
    };
    start(map, 0x10000);
    // ~0u stands for no call at all, as for the addresses just outside the first row. The last
    // address inside it counts 0x12ff - 0x1234 = 0xcb.
    for (const auto& [address, offset] : {std::pair{0x1233u, ~0u},
                                          {0x1234u, 0u},
                                          {0x12ffu, 0xcbu},
                                          {0x1300u, ~0u},
                                          {0x5000u, 0u},
                                          {0x5abcu, 0xabcu}}) {
        seen = {~0u, 0, 0};
        cpunum_read_byte(0, address);
        EXPECT_EQ(seen.offset, offset) << std::hex << address;
    }
}

// ROM at 0x0000-0x7fff and RAM at 0x8000-0x87ff in a 64 KB region: the rest of the region is
// reached by unmapped accesses, so it is saved with the RAM, and the ROM is not.
TEST_F(Memory, AStateHoldsTheRamAndWhatNoRowNamesButNotTheRom) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
        {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    };
    start(map, 0x10000);
    const std::span<u8> region{region_base(REGION_TYPE_CPU1), 0x10000};
    region[0x0100] = 0x11;
    region[0x8100] = 0x22;
    region[0xff00] = 0x33;
    const std::vector<u8> image = state_image_save();
    std::ranges::fill(region, 0);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(region[0x0100], 0x00);
    EXPECT_EQ(region[0x8100], 0x22);
    EXPECT_EQ(region[0xff00], 0x33);
}

// RAM that a driver installs over its ROM as it starts, as a read, a write or both, is saved as
// the map's own would be. Once a state exists, the registry keeps its shape.
TEST_F(Memory, RamInstalledOverTheMapIsSavedUntilAStateExists) {
    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, HANDLER_ROM, HANDLER_ROM}};
    start(map, 0x10000);
    install_mem_read_handler(0, 0x4000, 0x4fff, HANDLER_RAM);
    install_mem_write_handler(0, 0x4000, 0x4fff, HANDLER_RAM);
    install_mem_write_handler(0, 0x4800, 0x5fff, HANDLER_RAM);
    const std::span<u8> region{region_base(REGION_TYPE_CPU1), 0x10000};
    region[0x4100] = 0x11;
    region[0x5f00] = 0x22;
    const std::vector<u8> image = state_image_save();
    std::ranges::fill(region, 0);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(region[0x4100], 0x11);
    EXPECT_EQ(region[0x5f00], 0x22);
    EXPECT_EQ(region[0x3f00], 0x00);

    // Installed after the first save, this range adds nothing to the image: the sizes stay equal
    // and the older image still loads.
    install_mem_write_handler(0, 0x6000, 0x6fff, HANDLER_RAM);
    EXPECT_EQ(state_image_save().size(), image.size());
    EXPECT_TRUE(state_image_load(image));
}

TEST_F(Memory, AWideBusLogsItsLanes) {
    static constexpr MapRow<u16> map[] = {{0x000000, 0x00ffff, HANDLER_ROM, HANDLER_ROM}};
    make_scripted(machine.add_cpu(CPU_M68000), Bus16beA24::layout).memory(map);
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    machine.start();
    const CpuContextScope context(0);
    LogCapture log;
    // The log gives the address of the word and the lanes in use. The odd byte of a big-endian
    // word is on the lower lines, shown as 00FF, where a handler would get the reverse, 0xff00.
    Bus16beA24::write_byte(0x000101, 0xab);
    Bus16beA24::write_word(0x200000, 0x1234);
    EXPECT_EQ(Bus16beA24::read_byte(0x200000), 0);
    EXPECT_EQ(log.text(),
              "cpu #0 (PC=00000000): word write to 00000100 = 00AB & 00FF\n"
              "cpu #0 (PC=00000000): unmapped memory word write to 00200000 = 1234 & FFFF\n"
              "cpu #0 (PC=00000000): unmapped memory word read from 00200000 & FF00\n");
}

TEST_F(Memory, AMapOfAnotherWidthFailsTheStart) {
    EXPECT_THAT(failure_of(banked_map, Bus16beA24::layout), HasSubstr("wrong data width memory"));
}

// One way to run out of something: a row repeated at regular distances, and the text that the
// failed start must print. The test overwrites the start and end in `row`.
struct Limit {
    const char* message;
    u32 rows;
    u32 stride;
    u32 length;
    MapRow<u8> row;
};

class MemoryLimit : public Memory, public testing::WithParamInterface<Limit> {};

TEST_P(MemoryLimit, FailsTheStart) {
    const Limit& limit = GetParam();
    std::vector<MapRow<u8>> map(limit.rows, limit.row);
    for (u32 i = 0; i < limit.rows; ++i) {
        // With a stride of 0x800 and a length of 0x400 the first two rows are 0x0800 to 0x0bff and
        // 0x1000 to 0x13ff, with a gap between them.
        map[i].start = (i + 1) * limit.stride;
        map[i].end = map[i].start + limit.length - 1;
    }
    EXPECT_THAT(failure_of(std::span<const MapRow<u8>>(map), Bus8A24::layout),
                HasSubstr(limit.message));
}

// The rows are shaped to strain one resource at a time. Device rows side by side count from many
// different starts; rows of a single byte lie in many separate blocks; RAM or device rows with
// gaps between them need many separate pieces of memory. The highest start, 161 * 0x400 = 0x28400,
// is well within 24 address bits.
INSTANTIATE_TEST_SUITE_P(
    Tables, MemoryLimit,
    testing::Values(Limit{"handler slots", 161, 0x400, 0x400, device_row<u8>(0, 0)},
                    Limit{"memory subtables", 65, 0x400, 1, {0, 0, HANDLER_NOP}},
                    Limit{"ran out of banks", 25, 0x800, 0x400, {0, 0, HANDLER_RAM}},
                    Limit{"sparse memory blocks", 65, 0x800, 0x400, device_row<u8>(0, 0)}));

}  // namespace
}  // namespace vesk
