// Where Capcom's 8-bit and 68000 boards read each input port: every port given a value of its own,
// then read at the address, port or byte the board's handler reads it at.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/control_probe.h"

namespace vesk {
namespace {

// Byte and port reads give eight bits, widened to u16 before the comparison, so what is expected
// of them must have a clear high byte.
enum class Bus { byte, word, port };

struct Read {
    u32 address;
    Bus bus;
    // The expected value is a function of the port values because the table of cases is built
    // before any board exists; it is called once the ports have been set.
    std::function<u16(const std::vector<u16>&)> expected;
};

// Keeps the low byte alone, as a byte read can't show bits 8-15 of a port: 0x1234 is expected as
// 0x34. The index is captured by value, since the function outlives this call.
std::function<u16(const std::vector<u16>&)> byte_of(int port) {
    return [port](const std::vector<u16>& p) { return u16(p[size_t(port)] & 0xff); };
}
std::function<u16(const std::vector<u16>&)> word_of(int port) {
    return [port](const std::vector<u16>& p) { return p[size_t(port)]; };
}
// For an address that reads the same whatever the ports hold.
std::function<u16(const std::vector<u16>&)> fixed(u16 value) {
    return [value](const std::vector<u16>&) { return value; };
}

// Five byte ports read at consecutive addresses, from port 0.
std::vector<Read> five_bytes_from(u32 address) {
    std::vector<Read> reads;
    for (int port = 0; port < 5; ++port)
        reads.push_back({address + u32(port), Bus::byte, byte_of(port)});
    return reads;
}

// Street Fighter's pads: the strength 0-7 of each, as the board turns it into a byte.
u16 pads(const std::vector<u16>& p, int high, int low) {
    // From strength 3 up the byte stays 0xfe.
    constexpr u8 strength[8] = {0x00, 0x40, 0xe0, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe};
    // Only the low three bits of each port count: 2 in the high port and 1 in the low one give
    // 0xe040.
    return u16(strength[p[size_t(high)] & 7] << 8 | strength[p[size_t(low)] & 7]);
}

TEST(CapcomPorts, EachPortReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        std::vector<Read> reads;
    };
    std::vector<Read> turtship;
    // This board reads across the ports: the byte at 0xe800 + n gathers bit n of ports 0 to 7,
    // port 0's in bit 0. If only ports 0 and 3 have bit 2 set, 0xe802 reads 0x09. The function
    // must capture n by value, as it runs after the loop has ended.
    for (u32 n = 0; n < 8; ++n) {
        turtship.push_back({0xe800 + n, Bus::byte, [n](const std::vector<u16>& p) {
                                u16 value = 0;
                                for (int port = 0; port < 8; ++port) {
                                    value |= u16(((p[size_t(port)] >> n) & 1) << port);
                                }
                                return value;
                            }});
    }
    std::vector<Read> blktiger;
    // Here the I/O port number is the input port's index, and there are six of them.
    for (int port = 0; port < 6; ++port) blktiger.push_back({u32(port), Bus::port, byte_of(port)});
    const Case cases[] = {
        {"gunsmoke", five_bytes_from(0xc000)},
        {"1943", five_bytes_from(0xc000)},
        {"commando", five_bytes_from(0xc000)},
        {"higemaru", five_bytes_from(0xc000)},
        {"sonson", five_bytes_from(0x3002)},
        {"gng", five_bytes_from(0x3000)},
        {"srumbler", five_bytes_from(0x4008)},
        {"lwings", five_bytes_from(0xf808)},
        {"trojan", five_bytes_from(0xf808)},
        {"sidearms", five_bytes_from(0xc800)},
        {"turtship", turtship},
        {"blktiger", blktiger},
        {"bionicc", {{0xfe4000, Bus::word, word_of(0)}, {0xfe4002, Bus::word, word_of(1)}}},
        {"tigeroad",
         {{0xfe4000, Bus::word, word_of(0)},
          {0xfe4002, Bus::word, word_of(1)},
          {0xfe4004, Bus::word, word_of(2)}}},
        {"lastduel",
         {{0xfc4000, Bus::word, word_of(0)},
          {0xfc4002, Bus::word, word_of(1)},
          {0xfc4004, Bus::word, word_of(2)},
          {0xfc4006, Bus::word, word_of(3)}}},
        {"sf1",
         {{0xc00000, Bus::word, word_of(3)},
          {0xc00002, Bus::word, word_of(4)},
          {0xc00004, Bus::word, [](const std::vector<u16>& p) { return pads(p, 7, 5); }},
          {0xc00006, Bus::word, [](const std::vector<u16>& p) { return pads(p, 8, 6); }},
          {0xc00008, Bus::word, word_of(0)},
          {0xc0000a, Bus::word, word_of(1)},
          {0xc0000c, Bus::word, word_of(2)},
          {0xc0000e, Bus::word, fixed(0xffff)}}},
        {"sf1us", {{0xc00004, Bus::word, fixed(0xffff)}, {0xc00006, Bus::word, fixed(0xffff)}}},
        {"sf1jp", {{0xc00004, Bus::word, word_of(5)}, {0xc00006, Bus::word, fixed(0xffff)}}},
        {"cbasebal",
         {{0x10, Bus::port, byte_of(0)},
          {0x11, Bus::port, byte_of(1)},
          {0x12, Bus::port, [](const std::vector<u16>& p) { return u16(p[2] & 0x7f); }}}},
    };
    for (const Case& test : cases) {
        BoardRig board(test.game);
        // The rig comes first, then the values, and the reads last. Nine ports are needed because
        // the pads of sf1 go up to index 8.
        const std::vector<u16> ports = ports_of_their_own(9);
        for (const Read& read : test.reads) {
            u16 value = 0;
            switch (read.bus) {
            case Bus::byte: value = board.read(read.address); break;
            case Bus::word: value = board.read<u16>(read.address); break;
            case Bus::port: value = board.in(read.address); break;
            }
            // Bit 7 of this port doesn't come from input port 2, so it is dropped here as in the
            // expected value; the game's other two ports are compared in all eight bits.
            if (std::string_view(test.game) == "cbasebal" && read.address == 0x12) value &= 0x7f;
            EXPECT_EQ(value, read.expected(ports))
                << test.game << " at " << std::hex << read.address;
        }
    }
}

}  // namespace
}  // namespace vesk
