// The address arithmetic of the maps at its edges: the lines a board decodes, a row's first and
// last byte and the first one past it, and a bank's page at the ends of its region.
#include <gtest/gtest.h>

#include <optional>

#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/memory.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

struct Call {
    bool made = false;
    u32 offset = 0;
    u32 data = 0;
    u32 mem_mask = 0;

    bool operator==(const Call&) const = default;
} call;

// The device answers with the low bytes of 0x11223344.
u8 device8_r(u32 offset) {
    call = {true, offset, 0, 0};
    return 0x44;
}
void device8_w(u32 offset, u8 data) { call = {true, offset, data, 0}; }

template <typename T>
T device_r(u32 offset, T mem_mask) {
    call = {true, offset, 0, mem_mask};
    return T(0x11223344);
}
template <typename T>
void device_w(u32 offset, T data, T mem_mask) {
    call = {true, offset, data, mem_mask};
}

// One access and what the bus hands over: the value read, or with `write` the data written, and
// the call the device sees (none past the row's end).
struct Access {
    const char* what;
    u32 address;
    u32 size;
    bool write;
    u32 data;  // read back, or written
    Call seen;
};

template <typename Bus>
void check(const Access& access) {
    SCOPED_TRACE(access.what);
    call = {};
    if (access.write) {
        if (access.size == 1) Bus::write(access.address, u8(access.data));
        if constexpr (Bus::layout.data_bits >= 16) {
            if (access.size == 2) Bus::write(access.address, u16(access.data));
        }
        if constexpr (Bus::layout.data_bits >= 32) {
            if (access.size == 4) Bus::write(access.address, u32(access.data));
        }
    } else {
        u32 value = 0;
        if (access.size == 1) value = Bus::template read<u8>(access.address);
        if constexpr (Bus::layout.data_bits >= 16) {
            if (access.size == 2) value = Bus::template read<u16>(access.address);
        }
        if constexpr (Bus::layout.data_bits >= 32) {
            if (access.size == 4) value = Bus::template read<u32>(access.address);
        }
        EXPECT_EQ(value, access.data);
    }
    EXPECT_EQ(call, access.seen);
}

template <typename Bus, typename T, size_t N>
void run(const MapRow<T> (&map)[N], int decoded_bits, std::span<const Access> accesses) {
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_M6502), Bus::layout).memory(AddressMap(map, decoded_bits));
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    machine.start();
    const CpuContextScope scope(0);
    for (const Access& access : accesses) check<Bus>(access);
}

constexpr Call none{};
constexpr Call at(u32 offset, u32 mem_mask, u32 data = 0) { return {true, offset, data, mem_mask}; }

// A board that decodes 13 of the 16 lines: its RAM and its device show again every 8 KB.
TEST(MemoryProbe, AnEightBitBusMirrorsItsRowsAboveTheDecodedLines) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x17ff, HANDLER_RAM, HANDLER_RAM},
        {0x1800, 0x1fff, device8_r, device8_w},
    };
    static constexpr Access accesses[] = {
        {"RAM written through its last mirror", 0xf7ff, 1, true, 0x5a, none},
        {"the RAM's last byte", 0x17ff, 1, false, 0x5a, none},
        {"the same byte in the first mirror", 0x37ff, 1, false, 0x5a, none},
        {"the device's first byte", 0x1800, 1, false, 0x44, at(0, 0)},
        {"its last byte", 0x1fff, 1, false, 0x44, at(0x7ff, 0)},
        {"its first byte mirrored", 0x3800, 1, false, 0x44, at(0, 0)},
        {"its last byte at the top of the bus", 0xffff, 1, true, 0xa5, at(0x7ff, 0, 0xa5)},
        {"the first byte past the device is the RAM's first", 0x2000, 1, false, 0x00, none},
    };
    run<Bus8A16>(map, 13, accesses);
}

// A 68000 board that decodes 20 lines: the device's offset counts words from its row's start, in
// the masked address.
TEST(MemoryProbe, ASixteenBitBusCountsWordsFromTheMaskedRowStart) {
    static constexpr MapRow<u16> map[] = {
        {0x00000, 0x0ffff, HANDLER_RAM, HANDLER_RAM},
        {0x80000, 0x8ffff, device_r<u16>, device_w<u16>},
    };
    static constexpr Access accesses[] = {
        {"the first byte, the high lane", 0x080000, 1, false, 0x33, at(0, 0x00ff)},
        {"the second byte, the low lane", 0x080001, 1, false, 0x44, at(0, 0xff00)},
        {"the last byte", 0x08ffff, 1, false, 0x44, at(0x7fff, 0xff00)},
        {"the last word", 0x08fffe, 2, false, 0x3344, at(0x7fff, 0)},
        {"the first word past line 20", 0x180000, 2, false, 0x3344, at(0, 0)},
        {"the last word at the top of the bus", 0xf8fffe, 2, true, 0xbeef, at(0x7fff, 0, 0xbeef)},
        {"a high byte written", 0x180002, 1, true, 0x5a, at(1, 0x00ff, 0x5a00)},
        {"a low byte written", 0x180003, 1, true, 0x5a, at(1, 0xff00, 0x005a)},
        {"the first word past the row", 0x090000, 2, false, 0x0000, none},
        {"RAM's last word written through a mirror", 0x70fffe, 2, true, 0x1234, none},
        {"its high byte", 0x00fffe, 1, false, 0x12, none},
        {"its low byte", 0x00ffff, 1, false, 0x34, none},
        // The cores never ask for one; the bus takes the word that holds the byte.
        {"a word at an odd address, in RAM", 0x00ffff, 2, false, 0x1234, none},
        {"a word at an odd address, at a device", 0x080001, 2, false, 0x3344, at(0, 0)},
    };
    run<Bus16beA24>(map, 20, accesses);
}

TEST(MemoryProbe, ALittleEndianSixteenBitBusTakesItsLanesTheOtherWay) {
    static constexpr MapRow<u16> map[] = {
        {0x1000000, 0x100ffff, device_r<u16>, device_w<u16>},
    };
    static constexpr Access accesses[] = {
        {"the first byte, the low lane", 0x1000000, 1, false, 0x44, at(0, 0xff00)},
        {"the last byte, the high lane", 0x100ffff, 1, false, 0x33, at(0x7fff, 0x00ff)},
        {"a high byte written", 0x100ffff, 1, true, 0x5a, at(0x7fff, 0x00ff, 0x5a00)},
        {"the first byte past line 29", 0x21000000, 1, false, 0x44, at(0, 0xff00)},
        {"the first word past the row", 0x1010000, 2, false, 0x0000, none},
    };
    run<Bus16leA29>(map, 0, accesses);
}

TEST(MemoryProbe, AThirtyTwoBitBusCountsDoubleWordsAndPicksItsLanes) {
    static constexpr MapRow<u32> map[] = {
        {0x10000000, 0x1000ffff, device_r<u32>, device_w<u32>},
    };
    static constexpr Access accesses[] = {
        {"the first byte, the top lane", 0x10000000, 1, false, 0x11, at(0, 0x00ffffff)},
        {"the last byte, the bottom lane", 0x1000ffff, 1, false, 0x44, at(0x3fff, 0xffffff00)},
        {"the first word, the top half", 0x10000000, 2, false, 0x1122, at(0, 0x0000ffff)},
        {"the last word, the bottom half", 0x1000fffe, 2, false, 0x3344, at(0x3fff, 0xffff0000)},
        {"the last double word", 0x1000fffc, 4, false, 0x11223344, at(0x3fff, 0)},
        {"a word written at start + 2", 0x10000002, 2, true, 0xbeef, at(0, 0xffff0000, 0x0000beef)},
        {"a top byte written", 0x10000004, 1, true, 0x5a, at(1, 0x00ffffff, 0x5a000000)},
        {"the first double word past the row", 0x10010000, 4, false, 0, none},
    };
    run<Bus32beA32>(map, 0, accesses);
}

// Ports decode 16 lines, and the V60's 24; a wide port bus counts its elements as memory does.
TEST(MemoryProbe, WidePortsCountTheirElementsFromTheRowStart) {
    struct Port {
        const char* what;
        u32 port;
        u32 size;
        u32 data;
        Call seen;
    };
    static constexpr MapRow<u16> rows[] = {{0x0010, 0x001f, device_r<u16>, device_w<u16>}};
    static constexpr MapRow<u16> v60_rows[] = {{0x100000, 0x10000f, device_r<u16>, device_w<u16>}};
    static constexpr Port big_endian[] = {
        {"the first byte, the high lane", 0x0010, 1, 0x33, at(0, 0x00ff)},
        {"the last byte, the low lane", 0x001f, 1, 0x44, at(7, 0xff00)},
        {"the last word past line 16", 0x1001e, 2, 0x3344, at(7, 0)},
        {"the first word past the row", 0x0020, 2, 0, none},
    };
    static constexpr Port v60[] = {
        {"the first byte, the low lane", 0x100000, 1, 0x44, at(0, 0xff00)},
        {"the last byte, the high lane", 0x10000f, 1, 0x33, at(7, 0x00ff)},
        {"the first word past line 24", 0x1100000, 2, 0x3344, at(0, 0)},
        {"the first word past the row", 0x100010, 2, 0, none},
    };
    const auto check_ports = [](u32 type, BusLayout bus, const AddressMap& ports,
                                std::span<const Port> cases) {
        static constexpr MapRow<u16> memory[] = {{0, 0xffff, HANDLER_RAM, HANDLER_RAM}};
        TestMachine machine;
        make_scripted(machine.add_cpu(type), bus).memory(memory).ports(ports);
        machine.add_region(REGION_TYPE_CPU1, 0x10000);
        machine.start();
        const CpuContextScope scope(0);
        for (const Port& test : cases) {
            SCOPED_TRACE(test.what);
            call = {};
            const u32 value = test.size == 1 ? port_read<u8>(test.port) : port_read<u16>(test.port);
            EXPECT_EQ(value, test.data);
            EXPECT_EQ(call, test.seen);
        }
    };
    check_ports(CPU_CCPU, Bus16beA16::layout, rows, big_endian);
    check_ports(CPU_V60, Bus16leA24::layout, v60_rows, v60);
}

// A bank's page is the latch's offset into its region; an offset at the region's end wraps to its
// start, as the missing address lines would make it.
struct BankPage {
    const char* what;
    u32 page;
    u32 address;
    u32 host_byte;  // of the region, which holds each byte's index times 7 plus its page
};

constexpr u8 pattern(u32 i) { return u8(i * 7 + (i >> 8)); }

template <typename Bus, typename T, size_t N>
void check_pages(const MapRow<T> (&map)[N], u32 length, std::span<const BankPage> pages) {
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_M6502), Bus::layout).memory(map);
    const std::span<u8> region = machine.add_region(REGION_TYPE_CPU1, length);
    for (u32 i = 0; i < length; ++i) region[i] = pattern(i);
    machine.start();
    const CpuContextScope scope(0);
    for (const BankPage& page : pages) {
        SCOPED_TRACE(page.what);
        bank_select(1, REGION_TYPE_CPU1, page.page);
        EXPECT_EQ(Bus::template read<u8>(page.address), pattern(page.host_byte));
        EXPECT_EQ(Bus::template fetch_opcode<u8>(page.address), pattern(page.host_byte));
    }
}

TEST(MemoryProbe, ABanksPageAtEachEndOfItsRegion) {
    constexpr u32 length = 0x12000;
    static constexpr BankPage eight_bit[] = {
        {"the first page's first byte", 0, 0x8000, 0},
        {"the first page's last byte", 0, 0xbfff, 0x3fff},
        {"the last page's first byte", length - 0x4000, 0x8000, length - 0x4000},
        {"the last page's last byte", length - 0x4000, 0xbfff, length - 1},
        {"one page past the region's end", length, 0x8001, 1},
        {"one byte past the region's end", length + 1, 0x8000, 1},
    };
    // On a big-endian 16-bit bus the byte at an even address is the high half of the host's word.
    static constexpr BankPage sixteen_bit[] = {
        {"the first page's first byte", 0, 0x200000, 1},
        {"the first page's last byte", 0, 0x203fff, 0x3ffe},
        {"the last page's first byte", length - 0x4000, 0x200000, length - 0x4000 + 1},
        {"the last page's last byte", length - 0x4000, 0x203fff, length - 2},
        {"one page past the region's end", length, 0x200001, 0},
    };

    static constexpr MapRow<u8> map8[] = {{0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1}};
    static constexpr MapRow<u16> map16[] = {
        {0x000000, 0x00ffff, HANDLER_ROM, HANDLER_ROM},
        {0x200000, 0x203fff, HANDLER_BANK1, HANDLER_BANK1},
    };
    check_pages<Bus8A16>(map8, length, eight_bit);
    check_pages<Bus16beA24>(map16, length, sixteen_bit);
}

// A bank's range handed to RAM reads the CPU's memory at the address plus the offset, which may be
// below 0; handed to another bank, that bank's memory counted from that bank's own range start.
TEST(MemoryProbe, ABankHandedToAnotherReaderCountsFromTheRightStart) {
    struct Redirect {
        const char* what;
        ReadHandler<u8> handler;
        u32 offset;
        u32 address;
        u32 host_byte;
    };
    static constexpr Redirect redirects[] = {
        {"RAM further up", HANDLER_RAM, 0x100, 0x8005, 0x8105},
        {"ROM further down", HANDLER_ROM, u32(-0x100), 0x8005, 0x7f05},
        {"another bank", HANDLER_BANK2, 0x4000, 0x8005, 0x10005},
        {"another bank's last byte", HANDLER_BANK2, 0x4000, 0x8fff, 0x10fff},
    };
    static constexpr MapRow<u8> map[] = {
        {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
        {0xc000, 0xcfff, HANDLER_BANK2, HANDLER_BANK2},
    };
    constexpr u32 length = 0x12000;
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80)).memory(map);
    const std::span<u8> region = machine.add_region(REGION_TYPE_CPU1, length);
    for (u32 i = 0; i < length; ++i) region[i] = pattern(i);
    machine.start();
    const CpuContextScope scope(0);
    bank_select(2, REGION_TYPE_CPU1, 0x10000);
    for (const Redirect& redirect : redirects) {
        SCOPED_TRACE(redirect.what);
        set_bank_read_handler(1, redirect.offset, redirect.handler);
        EXPECT_EQ(Bus8A16::read<u8>(redirect.address), pattern(redirect.host_byte));
    }
}

// A Z80 on the map, started; its region as the start left it (which may have moved it).
template <size_t N>
std::span<u8> start_z80(TestMachine& machine, const MapRow<u8> (&map)[N], u32 length) {
    make_scripted(machine.add_cpu(CPU_Z80)).memory(map);
    machine.add_region(REGION_TYPE_CPU1, length);
    machine.start();
    return {region_base(REGION_TYPE_CPU1), length};
}

// A bank's range handed to another writer, at the range's first and last byte: RAM and RAMROM at
// the address plus the offset, which may be below 0; another bank counted from that bank's own
// range start; a function from the handed bank's start; ROM nowhere. The bytes just outside the
// range (RAM below it, bank 2 above it) stay their own.
TEST(MemoryProbe, ABankHandedToAnotherWriterCountsFromTheRightStart) {
    struct Redirect {
        const char* what;
        WriteHandler<u8> handler;
        u32 offset;
        u32 address;
        std::optional<u32> host_byte;  // written, or none
        Call seen;
    };
    static const Redirect redirects[] = {
        {"RAM further up, the first byte", HANDLER_RAM, 0x100, 0x8000, 0x8100, none},
        {"RAM further up, the last byte", HANDLER_RAM, 0x100, 0xbfff, 0xc0ff, none},
        {"RAM further down, the first byte", HANDLER_RAM, u32(-0x100), 0x8000, 0x7f00, none},
        {"RAMROM further down, the last byte", HANDLER_RAMROM, u32(-0x100), 0xbfff, 0xbeff, none},
        {"another bank, the first byte", HANDLER_BANK2, 0x4000, 0x8000, 0x11000, none},
        {"another bank, the last byte", HANDLER_BANK2, 0x4000, 0xbfff, 0x14fff, none},
        {"a function, the first byte", device8_w, 0x10, 0x8000, std::nullopt, at(0x10, 0, 0x5a)},
        {"a function, the last byte", device8_w, 0x10, 0xbfff, std::nullopt, at(0x400f, 0, 0x5a)},
        {"ROM, the last byte", HANDLER_ROM, 0, 0xbfff, std::nullopt, none},
    };
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
        {0xc000, 0xcfff, HANDLER_BANK2, HANDLER_BANK2},
    };
    constexpr u32 length = 0x16000;
    TestMachine machine;
    const std::span<u8> region = start_z80(machine, map, length);
    const CpuContextScope scope(0);
    for (const Redirect& redirect : redirects) {
        SCOPED_TRACE(redirect.what);
        for (u32 i = 0; i < length; ++i) region[i] = pattern(i);
        bank_select(1, REGION_TYPE_CPU1, 0x8000);
        bank_select(2, REGION_TYPE_CPU1, 0x11000);
        set_bank_write_handler(1, redirect.offset, redirect.handler);
        call = {};
        Bus8A16::write<u8>(redirect.address, 0x5a);
        EXPECT_EQ(call, redirect.seen);
        for (u32 i = 0; i < length; ++i) {
            const u8 expected = redirect.host_byte == i ? 0x5a : pattern(i);
            if (region[i] != expected) ADD_FAILURE() << std::hex << "byte " << i;
        }
        Bus8A16::write<u8>(0x7fff, 0x11);
        Bus8A16::write<u8>(0xc000, 0x22);
        EXPECT_EQ(region[0x7fff], 0x11) << "RAM below the range";
        EXPECT_EQ(region[0x11000], 0x22) << "bank 2 above it";
        set_bank_write_handler(1, 0, HANDLER_BANK1);
    }
}

// Handlers installed while the CPU runs on its tables, over part of a bank's range and not on a
// cell's boundary (0x9234-0x92ff: cell 0x923 split at its fifth element): each direction takes
// the function exactly from the first to the last address, the bank keeps the rest, and a bank
// switched after the install moves the rest with it.
TEST(MemoryProbe, HandlersInstalledOverALiveMapTakeTheirRangeAlone) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
    };
    constexpr u32 length = 0x14000;
    TestMachine machine;
    const std::span<u8> region = start_z80(machine, map, length);
    for (u32 i = 0; i < length; ++i) region[i] = pattern(i);
    const CpuContextScope scope(0);
    EXPECT_EQ(Bus8A16::read<u8>(0x9234), pattern(0x9234));
    install_mem_read_handler(0, 0x9234, 0x92ff, device8_r);
    install_mem_write_handler(0, 0x9234, 0x92ff, device8_w);

    struct Row {
        const char* what;
        u32 address;
        std::optional<u32> host_byte;  // of the bank's page, or the device
        u32 offset;
    };
    static constexpr Row rows[] = {
        {"the byte before", 0x9233, 0x1233, 0},
        {"the first byte", 0x9234, std::nullopt, 0},
        {"the last byte", 0x92ff, std::nullopt, 0xcb},
        {"the byte after", 0x9300, 0x1300, 0},
        {"the cell's first element", 0x9230, 0x1230, 0},
    };
    for (const u32 page : {0x8000u, 0x10000u}) {
        bank_select(1, REGION_TYPE_CPU1, page);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << " of page " << std::hex << page);
            call = {};
            const u8 value = Bus8A16::read<u8>(row.address);
            if (row.host_byte) {
                EXPECT_EQ(value, pattern(page + *row.host_byte));
                EXPECT_EQ(call, none);
                Bus8A16::write<u8>(row.address, 0xa5);
                EXPECT_EQ(region[page + *row.host_byte], 0xa5);
                EXPECT_EQ(call, none);
                region[page + *row.host_byte] = pattern(page + *row.host_byte);
            } else {
                EXPECT_EQ(value, 0x44);
                EXPECT_EQ(call, at(row.offset, 0));
                Bus8A16::write<u8>(row.address, 0xa5);
                EXPECT_EQ(call, at(row.offset, 0, 0xa5));
                EXPECT_EQ(region[page + row.address - 0x8000],
                          pattern(page + row.address - 0x8000));
            }
        }
    }
}

// The RAM a state keeps is each run of rows that read or write as RAM, from its first byte to its
// last: the RAM row, a handler's row that publishes its memory, and what no row names; not the
// ROM below, nor the no-op row between.
TEST(MemoryProbe, AStateKeepsEachRunOfRamToItsEnds) {
    static u8* published = nullptr;
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
        {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
        {0x8800, 0x88ff, device8_r, {device8_w, &published}},
        {0x8900, 0x89ff, HANDLER_NOP, HANDLER_NOP},
    };
    TestMachine machine;
    const std::span<u8> region = start_z80(machine, map, 0x10000);
    ASSERT_EQ(published, &region[0x8800]);
    struct Row {
        u32 address;
        bool kept;
    };
    static constexpr Row rows[] = {
        {0x7fff, false}, {0x8000, true},  {0x87ff, true}, {0x8800, true}, {0x88ff, true},
        {0x8900, false}, {0x89ff, false}, {0x8a00, true}, {0xffff, true},
    };
    for (const Row& row : rows) region[row.address] = u8(row.address >> 4);
    const std::vector<u8> image = state_image_save();
    std::ranges::fill(region, 0xee);
    ASSERT_TRUE(state_image_load(image));
    for (const Row& row : rows) {
        EXPECT_EQ(region[row.address], row.kept ? u8(row.address >> 4) : 0xee)
            << std::hex << row.address;
    }
}

// Code that runs into a device's range, coming from RAM, a bank or a decrypted copy: its first
// and last byte are fetched from the memory behind the range at their own addresses, the device is
// not asked, and each entry is logged as a fetch from mapped I/O. The fetch out of it is the next
// row's own memory again.
TEST(MemoryProbe, CodeInADevicesRangeRunsFromTheMemoryBehindIt) {
    static constexpr MapRow<u8> map[] = {
        {0x0000, 0x7fff, HANDLER_RAM, HANDLER_RAM},
        {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
        {0xc000, 0xc0ff, device8_r, device8_w},
        {0xc100, 0xffff, HANDLER_RAM, HANDLER_RAM},
    };
    struct Fetch {
        const char* what;
        u32 address;
        u32 host_byte;  // of the region, or with `decrypted` of the copy
        bool logged;
    };
    static constexpr Fetch fetches[] = {
        {"RAM below", 0x7fff, 0x7fff, false},
        {"the device's first byte, from RAM", 0xc000, 0xc000, true},
        {"its last byte", 0xc0ff, 0xc0ff, false},
        {"RAM past it", 0xc100, 0xc100, false},
        {"the bank's last byte", 0xbfff, 0x13fff, false},
        {"the device's middle, from the bank", 0xc080, 0xc080, true},
        {"the bank's first byte", 0x8000, 0x10000, false},
    };
    constexpr u32 length = 0x14000;
    for (const bool decrypted : {false, true}) {
        TestMachine machine;
        const std::span<u8> region = start_z80(machine, map, length);
        for (u32 i = 0; i < length; ++i) region[i] = pattern(i);
        static std::vector<u8> copy(length);
        for (u32 i = 0; i < length; ++i) copy[i] = u8(~pattern(i));
        const CpuContextScope scope(0);
        if (decrypted) set_decrypted_opcode_base(0, copy);
        bank_select(1, REGION_TYPE_CPU1, 0x10000);
        for (const Fetch& fetch : fetches) {
            SCOPED_TRACE(testing::Message() << fetch.what << (decrypted ? ", decrypted" : ""));
            LogCapture log;
            call = {};
            const u8 expected = decrypted ? copy[fetch.host_byte] : region[fetch.host_byte];
            EXPECT_EQ(Bus8A16::fetch_opcode<u8>(fetch.address), expected);
            EXPECT_EQ(call, none);
            EXPECT_EQ(log.text().find("op-code execute on mapped I/O") != std::string::npos,
                      fetch.logged);
        }
    }
}

}  // namespace
}  // namespace vesk
