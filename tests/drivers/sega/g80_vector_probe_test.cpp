// A probe of the G80 vector generator against its words: each stroke of a symbol from where the
// symbol's position puts the beam, along its angle (the symbol's added, 1024 steps a turn) for
// scale x length / 128 units, in the colour its attribute bits give; and a probe of every input
// port of the G80 boards and their relatives where the board's handler reads it; the vector board's
// write window, coin counter and multiplier at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr u32 vector_ram = 0xe000;

struct Lit {
    Rectangle extent{1 << 20, -1, 1 << 20, -1};
    u32 colors = 0;  // every lit pixel's bits ORed
};

Lit lit() {
    const Bitmap& screen = *Machine->screen_bitmap;
    Lit found;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const u32 pixel = screen.get_pixel(x, y);
            if (pixel == 0) continue;
            found.colors |= pixel;
            Rectangle& e = found.extent;
            e = {std::min(e.min_x, x), std::max(e.max_x, x), std::min(e.min_y, y),
                 std::max(e.max_y, y)};
        }
    }
    return found;
}

// The board's generator, worked on its own: the tables of sin and cos x 32768, rounded, and one
// stroke's end in units of the board's coordinates (y up the board, down the screen).
struct Stroke {
    double dx, dy;
};

Stroke stroke(u32 angle, int scale, int length) {
    const double a = (angle & 0x3ff) * 0.0061359232421875;
    const i64 s = std::lround(std::sin(a) * 32768), c = std::lround(std::cos(a) * 32768);
    return {double((scale * s * length) >> 7) / 32768, -double((scale * c * length) >> 7) / 32768};
}

// The visible area, in board units, fills the monitor's picture.
struct Screen {
    Rectangle area = Machine->visible_area;
    int width = Machine->screen_bitmap->width, height = Machine->screen_bitmap->height;
    double x(double units) const { return units * width / (area.max_x - area.min_x); }
    double y(double units) const { return units * height / (area.max_y - area.min_y); }
};

struct Case {
    const char* name;
    const char* game;
    u16 symbol_angle;
    u16 stroke_angle;
    u8 scale;
    u8 length;
    u8 attributes;  // bit 0 the beam, bits 1-2 blue, 3-4 green, 5-6 red
};

// One symbol at board (1024, 1008) with one stroke at 0x100. The lit pixels lie between the
// start and the end, within a pixel of the beam's width; their colour has only the guns the
// attribute names.
TEST(G80VectorProbe, AStrokeRunsFromTheSymbolAlongItsAngleForItsLength) {
    const Case cases[] = {
        {"straight up the board", "spacfury", 0, 0, 0x80, 0x40, 0x7f},
        {"a quarter turn by the symbol's angle", "spacfury", 0x100, 0, 0x80, 0x40, 0x7f},
        {"a quarter turn by the stroke's", "spacfury", 0, 0x100, 0x80, 0x40, 0x61},
        {"half a turn", "spacfury", 0x200, 0, 0x80, 0x40, 0x19},
        {"the sum wraps at 1024", "spacfury", 0x3ff, 0x301, 0x80, 0x40, 0x07},
        {"an eighth of a turn, scale 0xc0", "spacfury", 0, 0x80, 0xc0, 0x50, 0x7f},
        {"three quarters, length 0xff, scale 0x20", "spacfury", 0x300, 0, 0x20, 0xff, 0x7f},
        {"on Zektor's visible area", "zektor", 0, 0x40, 0x80, 0x60, 0x7f},
        {"on Star Trek's", "startrek", 0x280, 0, 0x80, 0x60, 0x7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(c.game);
        const Screen screen;
        board.write_bytes(vector_ram, {0x81, 0x00, 0x04, 0xf0, 0x03, 0x00, 0x01, u8(c.symbol_angle),
                                       u8(c.symbol_angle >> 8), c.scale});
        board.write_bytes(vector_ram + 0x100, {u8(c.attributes | 0x80), c.length,
                                               u8(c.stroke_angle), u8(c.stroke_angle >> 8)});
        board.draw();
        const Lit drawn = lit();
        ASSERT_FALSE(drawn.extent.empty());
        const double x0 = screen.x(1024 - screen.area.min_x),
                     y0 = screen.y(screen.area.max_y - 1008);
        const Stroke s = stroke(c.symbol_angle + c.stroke_angle, c.scale, c.length);
        const double x1 = x0 + screen.x(s.dx), y1 = y0 + screen.y(s.dy);
        EXPECT_NEAR(drawn.extent.min_x, std::min(x0, x1), 1.5);
        EXPECT_NEAR(drawn.extent.max_x, std::max(x0, x1), 1.5);
        EXPECT_NEAR(drawn.extent.min_y, std::min(y0, y1), 1.5);
        EXPECT_NEAR(drawn.extent.max_y, std::max(y0, y1), 1.5);
        // The screen's pixels as red, green and blue of 5 bits each, or of 8.
        const bool wide = Machine->screen_bitmap->depth == 32;
        const u32 red = wide ? 0xff0000 : 0x7c00, green = wide ? 0x00ff00 : 0x03e0;
        const u32 blue = wide ? 0x0000ff : 0x001f;
        EXPECT_EQ((drawn.colors & red) != 0, (c.attributes & 0x60) != 0);
        EXPECT_EQ((drawn.colors & green) != 0, (c.attributes & 0x18) != 0);
        EXPECT_EQ((drawn.colors & blue) != 0, (c.attributes & 0x06) != 0);
    }
}

// Two symbols share one stroke list; the second ends the list by bit 7, and a third after it is
// never drawn. A stroke after one whose bit 7 is set belongs to no symbol.
TEST(G80VectorProbe, SymbolsShareStrokesAndTheListEndsAtBitSeven) {
    BoardRig board("spacfury");
    const auto symbol = [&](u32 at, u8 flags, u16 x) {
        board.write_bytes(vector_ram + at,
                          {flags, u8(x), u8(x >> 8), 0xf0, 0x03, 0x00, 0x01, 0x00, 0x00, 0x80});
    };
    board.write_bytes(vector_ram + 0x100, {0xff, 0x40, 0x00, 0x00, 0x7f, 0x40, 0x00, 0x01});
    symbol(0, 0x01, 700);
    symbol(10, 0x81, 1300);
    symbol(20, 0x01, 1000);
    board.draw();
    const Screen screen;
    const Lit drawn = lit();
    EXPECT_NEAR(drawn.extent.min_x, screen.x(700 - 512), 1.5);
    EXPECT_NEAR(drawn.extent.max_x, screen.x(1300 - 512), 1.5);
    const Bitmap& bitmap = *Machine->screen_bitmap;
    const int middle = int(std::lround(screen.x(1000 - 512)));
    for (int y = 0; y < bitmap.height; ++y) ASSERT_EQ(bitmap.get_pixel(middle, y), 0u) << y;
}

// --- Ports ---------------------------------------------------------------------------------------

// The bits of port `number` that the game's list names; the others read 0.
u16 named_bits(int number) {
    int current = -1;
    u16 mask = 0;
    for (const InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ++current;
        } else if (current == number && input_type(entry.type) != IPT_DIP_SETTING &&
                   input_type(entry.type) != IPT_EXTENSION) {
            mask |= entry.mask;
        }
    }
    return mask;
}

// Each port's own value: its number in each nibble, but for ports 6 and 7, the DIP banks, whose
// bits the multiplexer deals out one a nibble; as the port reads it.
u16 value_of(int port) {
    const u16 value = port == 6 ? 0x5c : port == 7 ? 0xa3 : u16(0x11 * (port + 1));
    return value & named_bits(port);
}

// Ports 0xf8-0xfb: the high nibble of control port k, and from the DIP banks A (port 6) and B
// (port 7) the bits B 3-k, B 7-k, A 3-k, A 7-k.
u8 multiplexed(int k) {
    const u16 a = value_of(6), b = value_of(7);
    const auto bit_of = [](u16 bank, int n) { return (bank >> n) & 1; };
    return u8((value_of(k) & 0xf0) | bit_of(b, 3 - k) | bit_of(b, 7 - k) << 1 |
              bit_of(a, 3 - k) << 2 | bit_of(a, 7 - k) << 3);
}

struct PortRead {
    enum Bus { port, memory } bus;
    u32 address;
    u8 expected;
    std::function<void(BoardRig&)> before = nullptr;  // a latch the program sets first
};

std::vector<PortRead> g80(std::initializer_list<PortRead> more) {
    std::vector<PortRead> reads;
    for (int k = 0; k < 4; ++k) reads.push_back({PortRead::port, 0xf8 + u32(k), multiplexed(k)});
    reads.insert(reads.end(), more);
    return reads;
}

const auto select = [](u8 value) { return [value](BoardRig& b) { b.out(0xf8, value); }; };

// Reads of whole ports: the address, and the port in the game's list.
std::vector<PortRead> reads_of(PortRead::Bus bus,
                               std::initializer_list<std::pair<u32, int>> reads) {
    std::vector<PortRead> list;
    for (const auto& [address, port] : reads) list.push_back({bus, address, u8(value_of(port))});
    return list;
}

std::vector<PortRead> memory(std::initializer_list<std::pair<u32, int>> reads) {
    return reads_of(PortRead::memory, reads);
}

// Buck Rogers' switches, rearranged: port 2 gives A bits 0, 3, 4, 6 and B bits 0, 3, 4, 6 from bit
// 0 up, port 3 their bits 1, 2, 5, 7 (A the first bank, port 2; B the second, port 3).
u8 rearranged(std::array<int, 4> bits) {
    u8 value = 0;
    for (int n = 0; n < 4; ++n) {
        value |=
            u8(((value_of(2) >> bits[n]) & 1) << n | ((value_of(3) >> bits[n]) & 1) << (n + 4));
    }
    return value;
}

TEST(SegaBoardPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    // Made once the game runs, which names the bits of its ports.
    const std::pair<const char*, std::function<std::vector<PortRead>()>> boards[] = {
        {"spacfury",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(8))}});
         }},
        {"zektor",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4)), select(0x01)}});
         }},
        {"tacscan",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4)), select(0x01)}});
         }},
        {"startrek",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4)), select(0x01)}});
         }},
        {"elim2",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}});
         }},
        {"elim4",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4)), select(0x1e)},
                         {PortRead::port, 0xfc, u8(value_of(8)), select(0x1f)},
                         {PortRead::port, 0xfc, 0, select(0x1d)}});
         }},
        {"astrob",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}, {PortRead::port, 0x0e, 0}});
         }},
        {"005",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}});
         }},
        {"monsterb",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}});
         }},
        {"spaceod",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}});
         }},
        {"pignewt",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))}});
         }},
        {"sindbadm",
         [] {
             return g80({{PortRead::port, 0xfc, u8(value_of(4))},
                         {PortRead::port, 0x81, u8(value_of(8))}});
         }},
        {"zaxxon",
         [] {
             return memory({{0xc000, 0}, {0xc001, 1}, {0xc002, 3}, {0xc003, 4}, {0xc100, 2}});
         }},
        {"szaxxon",
         [] {
             return memory({{0xc000, 0}, {0xc001, 1}, {0xc002, 3}, {0xc003, 4}, {0xc100, 2}});
         }},
        {"futspy",
         [] {
             return memory({{0xc000, 0}, {0xc001, 1}, {0xc002, 3}, {0xc003, 4}, {0xc100, 2}});
         }},
        {"congo",
         [] {
             return memory({{0xc000, 0}, {0xc001, 1}, {0xc002, 3}, {0xc003, 4}, {0xc008, 2}});
         }},
        {"razmataz",
         [] {
             return memory({{0xc002, 3}, {0xc003, 4}, {0xc004, 6}, {0xc00c, 7}, {0xc100, 2}});
         }},
        {"ixion",
         [] {
             return memory({{0xc001, 1}, {0xc002, 3}, {0xc003, 4}, {0xc100, 2}});
         }},
        {"turbo",
         [] {
             // each window's first and last byte; the 8279's even bytes are port 1
             return memory({{0xfd00, 0},
                            {0xfdff, 0},
                            {0xfc00, 1},
                            {0xfc02, 1},
                            {0xfcfe, 1},
                            {0xfe00, 3},
                            {0xfeff, 3}});
         }},
        {"subroc3d",
         [] {
             return memory({{0xa800, 0}, {0xa801, 1}, {0xa802, 2}, {0xa803, 3}});
         }},
        {"buckrog",
         [] {
             std::vector<PortRead> reads = memory({{0xe800, 0}, {0xe801, 1}});
             reads.push_back({PortRead::memory, 0xe802, rearranged({0, 3, 4, 6})});
             reads.push_back({PortRead::memory, 0xe803, rearranged({1, 2, 5, 7})});
             return reads;
         }},
        {"suprloco",
         [] {
             return memory({{0xc800, 0}, {0xd000, 1}, {0xd800, 2}, {0xe000, 3}, {0xe001, 4}});
         }},
        // Bank Panic's switches at port 4, past the unused port 3.
        {"bankp",
         [] {
             return reads_of(PortRead::port, {{0x00, 0}, {0x01, 1}, {0x02, 2}, {0x04, 3}});
         }},
        {"dotrikun",
         [] {
             return reads_of(PortRead::port, {{0x00, 0}});
         }},
    };
    for (const auto& [game, list] : boards) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (int port = 0; port < 9; ++port) set_port(port, value_of(port));
        for (const PortRead& read : list()) {
            if (read.before) read.before(board);
            const u8 value =
                read.bus == PortRead::port ? board.in(read.address) : board.read(read.address);
            EXPECT_EQ(value, read.expected) << "at " << std::hex << read.address;
        }
    }
}

// The board's one write handler over the whole space keeps only 0xc800-0xefff (the work RAM and
// the vector RAM): a write to the last byte of ROM, to 0xc7ff below the RAM or to 0xf000 past it
// leaves what reads there as it was. Port 0xf9 drives coin counter 0 with any value but 0, and
// the multiplier's third read after a product of 0xfe x 0xfd (0xfb06) is 0.
TEST(G80VectorProbe, TheWriteWindowTheCoinCounterAndTheMultiplierAtTheirEdges) {
    BoardRig board("spacfury");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    struct Write {
        const char* what;
        u32 address;
        bool kept;
    };
    const Write writes[] = {
        {"the last byte of ROM", 0xbfff, false},  {"below the RAM", 0xc7ff, false},
        {"the RAM's first byte", 0xc800, true},   {"the work RAM's last byte", 0xdfff, true},
        {"the vector RAM's first", 0xe000, true}, {"the vector RAM's last", 0xefff, true},
        {"past the RAM", 0xf000, false},
    };
    u8 value = 0x5a;
    for (const Write& w : writes) {
        const u8 before = board.read(w.address);
        board.write(w.address, u8(~before ^ value++));
        EXPECT_EQ(board.read(w.address), w.kept ? u8(~before ^ (value - 1)) : before) << w.what;
    }
    const u32 first = coin_counts[0];
    const std::pair<u8, u32> coins[] = {{0x01, 1}, {0x00, 1}, {0x80, 2}, {0x02, 2}, {0x00, 2}};
    for (const auto& [data, count] : coins) {
        board.out(0xf9, data);
        EXPECT_EQ(coin_counts[0] - first, count) << int(data);
    }
    board.out(0xf8, 0x01);  // the select latch beside it counts nothing
    EXPECT_EQ(coin_counts[0] - first, 2u);
    board.out(0xbd, 0xfe);
    board.out(0xbe, 0xfd);
    EXPECT_EQ(board.in(0xbe), 0x06);
    EXPECT_EQ(board.in(0xbe), 0xfb);
    EXPECT_EQ(board.in(0xbe), 0x00);
}

}  // namespace
}  // namespace vesk
