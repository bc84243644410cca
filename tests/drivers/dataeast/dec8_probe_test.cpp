// The sprites of Data East's 6809 boards, from their three entry formats, placed by hand from the
// boards' descriptions, with the screen flipped and not; and the order of the passes in which the
// boards draw them, and of the sprites within a pass.
//
// The first format (Cobra-Command): three big-endian words, the sprite at (240 - x, 240 - y), a
// column of 2^h tiles whose top one lies 16 (2^h - 1) higher; flipped at (x, y), mirrored, the
// column running up from 16 (2^h - 1) lower. The second (Last Mission): at (256 - (x + 16),
// 256 - (y + 16)), a tall one 16 lower with its second tile below; flipped at (240 - sx,
// 240 - sy), or 224 - sy when tall. Super Real Darwin's: at (241 - x, y), flipped at (x - 1,
// 240 - y), its y flip that of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
};

struct Board {
    const char* game;
    u32 sprites;  // sprite RAM
    u32 buffer;   // the write that copies it to the buffer the video reads
    u32 flip;     // the write that flips the screen with bit 0 or bit 7
};

constexpr Board cobracom{"cobracom", 0x2800, 0x3c02, 0x3800};
constexpr Board lastmisn{"lastmisn", 0x2800, 0x1805, 0x1807};
constexpr Board srdarwin{"srdarwin", 0x0600, 0x1804, 0x2001};
constexpr Board gondo{"gondo", 0x3000, 0, 0x3830};
constexpr Board garyoret{"garyoret", 0x3000, 0, 0x3830};
constexpr Board oscar{"oscar", 0x3000, 0x3c80, 0x3c01};
constexpr Board shackled{"shackled", 0x2800, 0x1805, 0x1807};

// x 100, y 60, code 0x123 in colour 3 (the first format's flags in `w0_high`).
std::vector<u8> format1(u8 w0_high) { return {u8(0x80 | w0_high), 60, 0x01, 0x23, 0x30, 100}; }

std::vector<u8> format2(u8 flags) {
    return {0x80, 60, 0x00, u8(0x01 | flags), 0x00, 100, 0x31, 0x23};
}

TEST(Dec8Probe, EachSpriteFormatLandsWhereTheBoardPutsIt) {
    const struct {
        const char* what;
        const Board& board;
        std::vector<u8> entry;
        ElementUse element;
        Rectangle unflipped;
        Rectangle flipped;
    } cases[] = {
        {"first format", cobracom, format1(0x00), {1, 0x123, 3}, pixel(140, 180), pixel(115, 75)},
        {"first format, x flip",
         cobracom,
         format1(0x20),
         {1, 0x123, 3},
         pixel(155, 180),
         pixel(100, 75)},
        {"first format, two high: top tile",
         cobracom,
         format1(0x08),
         {1, 0x122, 3},
         pixel(140, 164),
         pixel(115, 91)},
        {"first format, two high: bottom tile",
         cobracom,
         format1(0x08),
         {1, 0x123, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"first format, two high, y flip: top tile",
         cobracom,
         format1(0x48),
         {1, 0x123, 3},
         pixel(140, 179),
         pixel(115, 76)},
        {"second format", lastmisn, format2(0x00), {1, 0x123, 3}, pixel(140, 180), pixel(115, 75)},
        {"second format, y flip",
         lastmisn,
         format2(0x02),
         {1, 0x123, 3},
         pixel(140, 195),
         pixel(115, 60)},
        {"second format, tall: upper tile",
         lastmisn,
         format2(0x10),
         {1, 0x122, 3},
         pixel(140, 164),
         pixel(115, 91)},
        {"second format, tall: lower tile",
         lastmisn,
         format2(0x10),
         {1, 0x123, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"darwin",
         srdarwin,
         {100, 0x23, 120, 0x45},
         {1, 0x145, 3},
         pixel(121, 100),
         pixel(134, 155)},
        {"darwin, colour 4 and x flip",
         srdarwin,
         {100, 0x2c, 120, 0x45},
         {1, 0x145, 4},
         pixel(136, 100),
         pixel(119, 155)},
        {"darwin, tall: second tile",
         srdarwin,
         {100, 0x33, 120, 0x45},
         {1, 0x146, 3},
         pixel(121, 116),
         pixel(134, 139)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.board.game, graphics_of(0x00));
        for (const bool flipped : {false, true}) {
            rig.write(c.board.flip, flipped ? 0x81 : 0x00);
            for (size_t i = 0; i < c.entry.size(); ++i)
                rig.write(c.board.sprites + u32(i), c.entry[i]);
            rig.write(c.board.buffer, 0);
            EXPECT_EQ(corner_of(c.element), flipped ? c.flipped : c.unflipped)
                << (flipped ? "flipped" : "upright");
        }
    }
}

// Two sprites of the same pass at one place, their list order and their colours swapped: within a
// pass the later entry is drawn over the earlier. Super Real Darwin draws its colour 0 in one
// pass and colours 1 to 7 in a second, whatever their order; Cobra-Command its colours 0-3 below
// the second playfield and 4-15 above it, so between passes the later pass is on top.
TEST(Dec8Probe, WithinAPassTheLaterSpriteIsOnTopAndBetweenPassesTheLaterPass) {
    const struct {
        const char* what;
        const Board& board;
        u8 first_colour;  // of entry 0, entry 1 having the other
        u8 second_colour;
        u32 pens;   // of a colour
        u32 codes;  // colour codes of the sprites' set, which the colour is taken modulo
        u32 first_pen;
        bool later_on_top;
    } cases[] = {
        {"darwin, colours 3 and 5", srdarwin, 3, 5, 8, 8, 64, true},
        {"darwin, colours 5 and 3", srdarwin, 5, 3, 8, 8, 64, true},
        {"darwin, colours 1 and 7", srdarwin, 1, 7, 8, 8, 64, true},
        {"darwin, colours 7 and 1", srdarwin, 7, 1, 8, 8, 64, true},
        {"cobra, colours 5 and 6", cobracom, 5, 6, 16, 4, 64, true},
        {"cobra, colours 6 and 5", cobracom, 6, 5, 16, 4, 64, true},
        {"darwin, colour 3 before colour 0", srdarwin, 3, 0, 8, 8, 64, false},
        {"cobra, colour 4 before colour 1", cobracom, 4, 1, 16, 4, 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.board.game, graphics_of(0x00));
        fill_element(1, 0x45, 1);
        for (const bool flipped : {false, true}) {
            rig.write(c.board.flip, flipped ? 0x81 : 0x00);
            for (const auto& [entry, colour] :
                 {std::pair{0u, c.first_colour}, {1u, c.second_colour}}) {
                if (&c.board == &srdarwin) {
                    // Colour bit 2 in attribute bit 3, bits 0-1 in bits 0-1.
                    const u8 attributes = u8((colour & 4) << 1 | (colour & 3));
                    rig.write_bytes(c.board.sprites + 4 * entry, {100, attributes, 120, 0x45});
                } else {
                    rig.write_bytes(c.board.sprites + 8 * entry,
                                    {0x80, 60, 0x00, 0x45, u8(colour << 4), 100});
                }
            }
            rig.write(c.board.buffer, 0);
            rig.draw();
            const int x = &c.board == &srdarwin ? (flipped ? 127 : 128) : (flipped ? 108 : 148);
            const int y = &c.board == &srdarwin ? (flipped ? 147 : 108) : (flipped ? 68 : 188);
            const u8 top = c.later_on_top ? c.second_colour : c.first_colour;
            EXPECT_EQ(rig.color_at(x, y), c.first_pen + c.pens * (top % c.codes) + 1)
                << (flipped ? "flipped" : "upright");
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The text layer and the playfields, one tile at the cell of column 2 and row 3 of a playfield
// (16 x 16, at (32, 48)) or column 4 and row 6 of the text (8 x 8, at the same place); flipped,
// the whole picture is mirrored, so the tile's own first pixel shows at (223, 207). The pages:
// Cobra-Command's, Ghostbusters' and Oscar's playfields keep two halves of 16 columns, so the cell
// is word 2 + 16 x 3; Last Mission's four quarters of 16 x 16 put it there too; the others are
// rows of 32, word 2 + 32 x 3. The text is rows of 32 everywhere, Super Real Darwin's a byte a
// cell. Each callback's code and colour bits come from the tile word as the board gives them.
TEST(Dec8Probe, EachLayerLandsWhereTheBoardPutsIt) {
    struct Layer {
        const char* what;
        u32 address;  // of the tile's word (or byte)
        u16 word;
        ElementUse element;
    };
    const struct {
        const char* game;
        Write upright;
        Write flip;
        std::vector<Layer> layers;
    } boards[] = {
        {"cobracom",
         {0x3800, 0x00},
         {0x3800, 0x80},
         {{"playfield 0", 0x0800 + 2 * 50, 0x7123, {2, 0x123, 3}},
          {"playfield 1", 0x1000 + 2 * 50, 0x6123, {3, 0x123, 2}},
          {"text", 0x2000 + 2 * 196, 0x6123, {0, 0x123, 3}}}},
        {"ghostb",
         {0x3840, 0x00},
         {0x3840, 0x08},
         {{"playfield", 0x2000 + 2 * 50, 0xb123, {2, 0x123, 11}},
          {"text", 0x1800 + 2 * 196, 0x0d23, {0, 0x123, 3}}}},
        {"oscar",
         {0x3c01, 0x00},
         {0x3c01, 0x80},
         {{"playfield", 0x2800 + 2 * 50, 0x5123, {2, 0x123, 5}},
          {"text", 0x2000 + 2 * 196, 0xc123, {0, 0x123, 3}}}},
        {"lastmisn",
         {0x1807, 0x00},
         {0x1807, 0x01},
         {{"playfield", 0x3800 + 2 * 50, 0xb123, {2, 0x123, 11}},
          {"text", 0x2000 + 2 * 196, 0x8123, {0, 0x123, 2}}}},
        {"shackled",
         {0x1807, 0x00},
         {0x1807, 0x01},
         {{"playfield", 0x3800 + 2 * 50, 0x3123, {2, 0x123, 3}}}},
        {"gondo",
         {0x3830, 0x00},
         {0x3830, 0x08},
         {{"playfield", 0x2000 + 2 * 98, 0x5123, {2, 0x123, 5}},
          {"text", 0x1800 + 2 * 196, 0x6123, {0, 0x123, 6}}}},
        {"garyoret",
         {0x3830, 0x00},
         {0x3830, 0x08},
         {{"playfield", 0x2000 + 2 * 98, 0x5123, {2, 0x123, 5}}}},
        // The playfield's code picks its set: 0x123 is element 0x23 of the second of four.
        {"srdarwin",
         {0x2001, 0x00},
         {0x2001, 0x01},
         {{"playfield", 0x1400 + 2 * 98, 0x5123, {3, 0x23, 5}},
          {"text", 0x0800 + 196, 0x0023, {0, 0x23, 0}}}},
    };
    for (const auto& b : boards) {
        for (const Layer& layer : b.layers) {
            SCOPED_TRACE(std::string(b.game) + " " + layer.what);
            BoardRig rig(b.game, graphics_of(0x00));
            for (const bool flipped : {false, true}) {
                const Write& flip = flipped ? b.flip : b.upright;
                rig.write(flip.address, flip.data);
                if (&layer == &b.layers.back() && std::string_view(layer.what) == "text" &&
                    std::string_view(b.game) == "srdarwin") {
                    rig.write(layer.address, u8(layer.word));
                } else {
                    rig.write(layer.address, u8(layer.word >> 8));
                    rig.write(layer.address + 1, u8(layer.word));
                }
                EXPECT_EQ(corner_of(layer.element), flipped ? pixel(223, 207) : pixel(32, 48))
                    << (flipped ? "flipped" : "upright");
            }
        }
    }
}

// Every port, set to a value of its own, read at the address where the board's handler reads it;
// the bits compared are those the board's description gives the port, its vertical blank apart.
// Gondomania's player reads give the port's low four bits beside the dial's.
TEST(Dec8Probe, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Read {
        u32 address;
        int port;
        u8 bits;
        int cpu = 0;
    };
    const struct {
        const char* game;
        std::vector<Read> reads;
    } games[] = {
        {"cobracom",
         {{0x3800, 0, 0xbf},
          {0x3801, 1, 0xbf},
          {0x3802, 3, 0xef},
          {0x3803, 4, 0x1f},
          {0x3a00, 2, 0x07}}},
        {"ghostb",
         {{0x3800, 0, 0x3f},
          {0x3801, 1, 0x3f},
          {0x3802, 2, 0x3f},
          {0x3803, 3, 0x67},
          {0x3820, 5, 0xff}}},
        {"srdarwin", {{0x3800, 2, 0xef}, {0x3801, 0, 0xff}, {0x3802, 1, 0x3f}, {0x3803, 3, 0x8f}}},
        {"gondo",
         {{0x3800, 7, 0x6f},
          {0x3801, 8, 0x1f},
          {0x380e, 3, 0x03},
          {0x380f, 2, 0x0f},
          {0x380b, 0, 0x0f},
          {0x380d, 1, 0x0f}}},
        {"garyoret", {{0x3800, 3, 0x6f}, {0x3801, 4, 0x0d}, {0x380a, 1, 0x3f}, {0x380b, 0, 0xff}}},
        {"oscar",
         {{0x3c00, 0, 0xff},
          {0x3c01, 1, 0xff},
          {0x3c02, 2, 0x07},
          {0x3c03, 3, 0xef},
          {0x3c04, 4, 0xff}}},
        {"lastmisn",
         {{0x1800, 0, 0x7f},
          {0x1801, 1, 0x7f},
          {0x1802, 2, 0x0f},
          {0x1803, 3, 0xdf},
          {0x1804, 4, 0x1f}}},
        {"shackled",
         {{0x1800, 0, 0x3f},
          {0x1801, 1, 0x3f},
          {0x1802, 2, 0x0f},
          {0x1803, 3, 0x81},
          {0x1804, 4, 0xbf}}},
        {"csilver",
         {{0x1800, 1, 0x3f},
          {0x1801, 0, 0x3f},
          {0x1803, 2, 0x0f},
          {0x1804, 4, 0x1f},
          {0x1805, 3, 0xef},
          {0x1803, 2, 0x0f, 1},
          {0x1804, 4, 0x1f, 1},
          {0x1805, 3, 0xef, 1}}},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.game);
        BoardRig rig(g.game);
        for (int port = 0; port < 9; ++port) set_port(port, own_port_value(port));
        for (const Read& r : g.reads) {
            EXPECT_EQ(rig.read(r.address, r.cpu) & r.bits, own_port_value(r.port) & r.bits)
                << "port " << r.port << " at " << std::hex << r.address << " by CPU " << r.cpu;
        }
    }
}

// A 16 x 16 sprite half off each edge of the screen (256 wide, lines 8-247), in each of its own
// flips, upright and flipped, on the formats whose places are nine bits: the first format
// (Cobra-Command: sx = 240 - x and sy = 240 - y, the fields signed; flipped sx = x, sy = y), the
// second (Last Mission: sx = 256 - ((x + 16) & 0x1ff), the same for y; flipped 240 less each) and
// Karnov's, which is the second's in words (its sprites at 0x080000 copied by 0x0c0004, its screen
// flipped by bit 15 of 0x0c0008). Each flipped screen inverts both own flips.
TEST(Dec8Probe, ANineBitSpritePartlyOffEachEdgeShowsItsPartThere) {
    using Place = std::function<void(BoardRig&, u16 x, u16 y, bool flip_x, bool flip_y)>;
    struct Case {
        const char* what;
        bool flipped;
        u16 x, y;         // the fields
        int column, row;  // of the tile as drawn
        int past_column, past_row;
        Rectangle seen;
    };
    const Place first = [](BoardRig& b, u16 x, u16 y, bool flip_x, bool flip_y) {
        const u16 w0 = u16(0x8000 | (flip_y ? 0x4000 : 0) | (flip_x ? 0x2000 : 0) | y);
        const u16 w2 = u16(0x3000 | x);
        b.write_bytes(cobracom.sprites, {u8(w0 >> 8), u8(w0), 0x01, 0x23, u8(w2 >> 8), u8(w2)});
        b.write(cobracom.buffer, 0);
    };
    const Place second = [](BoardRig& b, u16 x, u16 y, bool flip_x, bool flip_y) {
        b.write_bytes(lastmisn.sprites,
                      {u8(0x80 | y >> 8), u8(y), 0, u8(1 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)),
                       u8(x >> 8), u8(x), 0x31, 0x23});
        b.write(lastmisn.buffer, 0);
    };
    const Place karnov = [](BoardRig& b, u16 x, u16 y, bool flip_x, bool flip_y) {
        const u16 words[4] = {u16(0x8000 | y), u16((flip_y ? 2 : 0) | (flip_x ? 4 : 0)), x, 0x3123};
        for (u32 i = 0; i < 4; ++i) b.write<u16>(0x080000 + 2 * i, words[i]);
        b.write<u16>(0x0c0004, 0);
    };
    const std::vector<Case> first_cases = {
        {"left edge", false, 244, 140, 4, 0, 3, 0, pixel(0, 100)},
        {"right edge", false, 0x1f4, 140, 3, 0, 4, 0, pixel(255, 100)},
        {"top edge", false, 140, 236, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 140, 0, 0, 7, 0, 8, pixel(100, 247)},
        {"flipped, left edge", true, 0x1fc, 100, 4, 0, 3, 0, pixel(0, 100)},
        {"flipped, right edge", true, 252, 100, 3, 0, 4, 0, pixel(255, 100)},
        {"flipped, top edge", true, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"flipped, bottom edge", true, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const std::vector<Case> second_cases = {
        {"left edge", false, 244, 140, 4, 0, 3, 0, pixel(0, 100)},
        {"right edge", false, 500, 140, 3, 0, 4, 0, pixel(255, 100)},
        {"top edge", false, 140, 236, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 140, 0, 0, 7, 0, 8, pixel(100, 247)},
        {"flipped, right edge", true, 244, 140, 11, 0, 12, 0, pixel(255, 140)},
        {"flipped, left edge", true, 500, 140, 12, 0, 11, 0, pixel(0, 140)},
        {"flipped, bottom edge", true, 140, 236, 0, 11, 0, 12, pixel(140, 247)},
        {"flipped, top edge", true, 140, 0, 0, 8, 0, 7, pixel(140, 8)},
    };
    const struct {
        const char* game;
        Place place;
        Write flip;
        ElementUse use;
        const std::vector<Case>& cases;
    } boards[] = {
        {"cobracom",
         first,
         {cobracom.flip, 0x81},
         {.set = 1, .code = 0x123, .color = 3},
         first_cases},
        {"lastmisn",
         second,
         {lastmisn.flip, 0x81},
         {.set = 1, .code = 0x123, .color = 3},
         second_cases},
        {"karnov", karnov, {}, {.set = 2, .code = 0x123, .color = 3}, second_cases},
    };
    for (const auto& board : boards) {
        for (const Case& c : board.cases) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                SCOPED_TRACE(testing::Message()
                             << board.game << ", " << c.what << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : ""));
                BoardRig rig(board.game, graphics_of(0));
                board.place(rig, c.x, c.y, flip_x, flip_y);
                if (c.flipped && board.flip.address) rig.write(board.flip.address, board.flip.data);
                if (c.flipped && !board.flip.address) rig.write<u16>(0x0c0008, 0x8000);
                const auto own = [&](int column, int row) {
                    return own_pixel_of(board.use, flip_x != c.flipped ? 15 - column : column,
                                        flip_y != c.flipped ? 15 - row : row);
                };
                EXPECT_EQ(own(c.column, c.row), c.seen);
                EXPECT_EQ(own(c.past_column, c.past_row), nowhere);
            }
        }
    }
}

// Captain Silver's sound CPU sees 16 KB of its region at 0x4000: from 0x14000 while bit 3 of its
// last write to 0x2000 is set, else from 0x10000, whatever the other bits. Every byte of the region
// holds a value of its own; the window's first and last bytes are read.
TEST(Dec8Probe, CaptainSilversSoundBankFollowsBit3) {
    constexpr int sound_cpu = 2;
    BoardRig rig("csilver",
                 numbered_regions({REGION_TYPE_CPU3}, [](u32 at) { return u8(at >> 8 ^ at * 5); }));
    const std::span<const u8> region = region_bytes(REGION_TYPE_CPU3);
    for (const auto& [data, page] :
         {std::pair<u8, u32>{0x08, 0x14000}, {0xf7, 0x10000}, {0xff, 0x14000}, {0x00, 0x10000}}) {
        rig.write(0x2000, data, sound_cpu);
        EXPECT_EQ(rig.read(0x4000, sound_cpu), region[page]) << std::hex << int(data);
        EXPECT_EQ(rig.read(0x7fff, sound_cpu), region[page + 0x3fff]) << std::hex << int(data);
    }
}

// The second playfield's scroll bytes (x high, x low, y high, y low) as each board's writers set
// them, each address written with a value of its own, the ignored ones last so that a wider decode
// would overwrite what the named ones set. Gondomania's writer at 0x3818-0x382f takes offset 0x00
// as the x low byte, 0x08 as the y low byte, and 0x10 as the x high (bit 0) and y high (bit 1)
// bytes, and ignores the rest; Super Real Darwin's at 0x1805 takes the x high byte from bits 0-3
// (bits 5-7 are the bank) and at 0x1806 the x low byte; Last Mission's main CPU and both Shackled
// CPUs take the x low byte at 0x1809, the y low byte at 0x180b and, at 0x180d, the x high byte
// from bit 5 and the y high byte from bit 6, where Last Mission's sub CPU has no such rows; Captain
// Silver's main CPU takes the four bytes in order at 0x1808-0x180b, its sub CPU none of them.
TEST(Dec8Probe, EachScrollWriterSetsTheBytesItsOffsetNames) {
    struct Case {
        const char* game;
        int cpu;
        std::vector<Write> writes;
        std::array<u8, 4> scroll;
    };
    const Case cases[] = {
        {"gondo",
         0,
         {{0x3818, 0x11},
          {0x3820, 0x33},
          {0x3828, 0x01},
          {0x3817, 0x44},
          {0x3819, 0xa1},
          {0x3821, 0xa3},
          {0x3829, 0x02},
          {0x382f, 0x03},
          {0x3830, 0x00}},
         {1, 0x11, 0, 0x33}},
        {"gondo", 0, {{0x3828, 0x02}, {0x3827, 0x01}}, {0, 0, 1, 0}},
        {"srdarwin",
         0,
         {{0x1805, 0x4a}, {0x1806, 0x5b}, {0x1803, 0x88}, {0x1804, 0x66}, {0x1807, 0x77}},
         {0x0a, 0x5b, 0, 0}},
        {"lastmisn",
         0,
         {{0x1809, 0x12},
          {0x180b, 0x34},
          {0x180d, 0xa0},
          {0x1808, 0x99},
          {0x180a, 0x98},
          {0x180e, 0x60},
          {0x180f, 0x61}},
         {1, 0x12, 0, 0x34}},
        {"lastmisn", 0, {{0x180d, 0x40}}, {0, 0, 1, 0}},
        {"lastmisn", 1, {{0x1809, 0x12}, {0x180b, 0x34}, {0x180d, 0x60}}, {0, 0, 0, 0}},
        {"shackled", 0, {{0x180d, 0x20}, {0x1809, 0x56}, {0x180b, 0x78}}, {1, 0x56, 0, 0x78}},
        {"shackled", 1, {{0x180d, 0x60}, {0x1809, 0x12}, {0x180b, 0x34}}, {1, 0x12, 1, 0x34}},
        {"csilver",
         0,
         {{0x1808, 0x01},
          {0x1809, 0x23},
          {0x180a, 0x45},
          {0x180b, 0x67},
          {0x1807, 0x00},
          {0x180d, 0x0f},
          {0x180e, 0x9a}},
         {0x01, 0x23, 0x45, 0x67}},
        {"csilver",
         1,
         {{0x1808, 0x01}, {0x1809, 0x23}, {0x180a, 0x45}, {0x180b, 0x67}},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " cpu " << c.cpu);
        BoardRig rig(c.game);
        for (const Write& w : c.writes) rig.write(w.address, w.data, c.cpu);
        using Scroll = std::array<u8, 4>;
        EXPECT_EQ(state_entry<Scroll>(state_image_save(), "dec8_video 0 2"), c.scroll);
    }
}

// Each board's bank register, the 16 KB page of the program region from 0x10000 that shows at
// 0x4000: the low four bits of the byte, or its top four (Ghostbusters, Gondomania, Garyo
// Retsuden) or top three (Super Real Darwin). Each page's first byte holds 0xa0 + its number.
TEST(Dec8Probe, EachBankRegisterShowsItsPage) {
    const RomFiller pages = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
        for (u32 page = 0; page * 0x4000 < bytes.size(); ++page)
            bytes[page * 0x4000] = u8(0xa0 + page);
    };
    const struct {
        const char* game;
        Write bank;
        u8 page;
    } cases[] = {
        {"cobracom", {0x3c00, 0x05}, 5}, {"ghostb", {0x3840, 0x30}, 3},
        {"srdarwin", {0x1805, 0x40}, 2}, {"gondo", {0x3830, 0x50}, 5},
        {"garyoret", {0x3830, 0x72}, 7}, {"oscar", {0x3d00, 0x02}, 2},
        {"lastmisn", {0x180d, 0x83}, 3}, {"shackled", {0x180d, 0x64}, 4},
        {"csilver", {0x180d, 0x06}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig rig(c.game, pages);
        rig.write(c.bank.address, c.bank.data);
        EXPECT_EQ(rig.read(0x4000), 0xa0 + c.page);
    }
}

// Gondomania's player reads: the dial's position p = value x 12 / 256, as a 0 in bit p of a
// 12-bit word of ones: its low byte at the first address, its top four bits above the stick's four
// at the second.
TEST(Dec8Probe, GondomaniasDialReadsAsOneOfTwelvePositions) {
    for (const auto& [dial, position] : {std::pair{0x00, 0}, {0x80, 6}, {0xab, 8}, {0xff, 11}}) {
        SCOPED_TRACE(dial);
        BoardRig rig("gondo");
        set_port(0, 0x05);
        set_port(5, u16(dial));
        const u16 word = u16(~(1u << position));
        EXPECT_EQ(rig.read(0x380a), u8(word));
        EXPECT_EQ(rig.read(0x380b), u8(((word >> 4) & 0xf0) | 0x05));
    }
}

// Ghostbusters' playfield with its row scroll on: each line of the playfield moves by the x
// scroll plus its own word of the table at 0x2c00. Tile 0x123, all pen 1 (colour 0, pen 513), is
// in the cell of column 2 and row 1: lines 16 to 31 at x 32 to 47.
TEST(Dec8Probe, GhostbustersRowScrollMovesEachLineByItsOwnWord) {
    BoardRig rig("ghostb", graphics_of(0x00));
    fill_element(2, 0x123, 1);
    rig.write_bytes(0x2000 + 2 * (2 + 16), {0x01, 0x23});
    rig.write_bytes(0x2c00 + 2 * 21, {0x00, 0x10});  // line 21: 16 more
    rig.write_bytes(0x3830, {0x00, 0x04});           // the x scroll: 4
    rig.write(0x3820, 0x04);                         // row scroll on
    rig.draw();
    for (const auto& [x, y, shown] : {std::tuple{28, 20, true},
                                      {27, 20, false},
                                      {43, 20, true},
                                      {44, 20, false},
                                      {12, 21, true},
                                      {11, 21, false},
                                      {27, 21, true},
                                      {28, 21, false},
                                      {28, 22, true}}) {
        EXPECT_EQ(rig.color_at(x, y) == 513, shown) << x << ", " << y;
    }
}

// A sprite against the playfield it shares a place with, at each of its priorities: sprite code
// 0x45 all pen 1 at (140, 180) (Super Real Darwin's at (121, 100)), over a tile all of one pen.
// The split playfields draw a tile's pens in their back half or their front half by the board's
// masks (Gondomania's, Oscar's and Super Real Darwin's front pens 8-15, Shackled's 4-15); Oscar's,
// Shackled's and Garyo Retsuden's tiles with bit 15 of their word are drawn over the sprites,
// the others under (the bit is also the top bit of their colour). Gondomania's sprites with colour
// bit 3 set go under the front half, Super Real Darwin's colour 0 likewise, Cobra-Command's colours
// 0-3 under its second playfield.
TEST(Dec8Probe, EachSpriteStandsAgainstThePlayfieldAsItsPriorityGives) {
    const struct {
        const char* what;
        const Board& board;
        int format;  // of the sprite entry: 1, 2, or 0 for Super Real Darwin's
        u8 colour;
        u32 sprite_pen;
        u32 cell;  // the playfield's word under the sprite
        u16 word;
        int set;
        u32 code;
        u8 pen;
        u32 tile_pen;
        bool sprite_on_top;
    } cases[] = {
        {"gondo: colour 8 under the front", gondo, 2, 8, 256 + 128 + 1, 0x2000 + 2 * 361, 0x0200, 2,
         0x200, 9, 768 + 9, false},
        {"gondo: colour 8 over the back", gondo, 2, 8, 256 + 128 + 1, 0x2000 + 2 * 361, 0x0200, 2,
         0x200, 1, 768 + 1, true},
        {"gondo: colour 0 over the front", gondo, 2, 0, 256 + 1, 0x2000 + 2 * 361, 0x0200, 2, 0x200,
         9, 768 + 9, true},
        {"garyoret: under a tile of bit 15", garyoret, 2, 0, 256 + 1, 0x2000 + 2 * 361, 0x8200, 2,
         0x200, 1, 768 + 128 + 1, false},
        {"garyoret: over a tile without it", garyoret, 2, 0, 256 + 1, 0x2000 + 2 * 361, 0x0200, 2,
         0x200, 1, 768 + 1, true},
        {"shackled: under the front of a tile of bit 15", shackled, 2, 0, 256 + 1, 0x3800 + 2 * 185,
         0x8200, 2, 0x200, 5, 768 + 128 + 5, false},
        {"shackled: over its back", shackled, 2, 0, 256 + 1, 0x3800 + 2 * 185, 0x8200, 2, 0x200, 3,
         768 + 128 + 3, true},
        {"shackled: over the front of a tile without it", shackled, 2, 0, 256 + 1, 0x3800 + 2 * 185,
         0x0200, 2, 0x200, 5, 768 + 5, true},
        {"oscar: under the front of a tile of bit 15", oscar, 1, 0, 1, 0x2800 + 2 * 185, 0x8200, 2,
         0x200, 9, 384 + 9, false},
        {"oscar: over its back", oscar, 1, 0, 1, 0x2800 + 2 * 185, 0x8200, 2, 0x200, 1, 384 + 1,
         true},
        {"oscar: over a tile without it", oscar, 1, 0, 1, 0x2800 + 2 * 185, 0x0200, 2, 0x200, 9,
         384 + 9, true},
        {"cobra: colour 0 under the second playfield", cobracom, 1, 0, 64 + 1, 0x1000 + 2 * 185,
         0x0200, 3, 0x200, 1, 192 + 1, false},
        {"cobra: colour 4 over it", cobracom, 1, 4, 64 + 1, 0x1000 + 2 * 185, 0x0200, 3, 0x200, 1,
         192 + 1, true},
        {"darwin: colour 0 under the front", srdarwin, 0, 0, 64 + 1, 0x1400 + 2 * 200, 0x0023, 2,
         0x23, 9, 9, false},
        {"darwin: colour 0 over the back", srdarwin, 0, 0, 64 + 1, 0x1400 + 2 * 200, 0x0023, 2,
         0x23, 1, 1, true},
        {"darwin: colour 3 over the front", srdarwin, 0, 3, 64 + 24 + 1, 0x1400 + 2 * 200, 0x0023,
         2, 0x23, 9, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.board.game, graphics_of(0x00));
        fill_element(1, 0x45, 1);
        fill_element(c.set, c.code, c.pen);
        rig.write_bytes(c.cell, {u8(c.word >> 8), u8(c.word)});
        if (c.format == 1) {
            rig.write_bytes(c.board.sprites, {0x80, 60, 0x00, 0x45, u8(c.colour << 4), 100});
        } else if (c.format == 2) {
            rig.write_bytes(c.board.sprites,
                            {0x80, 60, 0x00, 0x01, 0x00, 100, u8(c.colour << 4), 0x45});
        } else {
            rig.write_bytes(c.board.sprites,
                            {100, u8((c.colour & 4) << 1 | (c.colour & 3)), 120, 0x45});
        }
        if (c.board.buffer) {
            rig.write(c.board.buffer, 0);
        } else {
            rig.run_frames(1);  // the end of the frame copies the sprites
        }
        rig.draw();
        const auto [x, y] = c.format == 0 ? std::pair{128, 108} : std::pair{148, 188};
        EXPECT_EQ(rig.color_at(x, y), c.sprite_on_top ? c.sprite_pen : c.tile_pen);
    }
}

// A sprite of the first format with its flash bit (bit 11 of its third word) shows on even frames
// only, from frame 0 on; one without it on every frame.
TEST(Dec8Probe, AFlashingSpriteShowsOnEvenFramesOnly) {
    for (const bool flashing : {true, false}) {
        SCOPED_TRACE(flashing ? "flashing" : "steady");
        BoardRig rig("cobracom", graphics_of(0x00));
        rig.write_bytes(0x2800, {0x80, 60, 0x01, 0x23, u8(flashing ? 0x38 : 0x30), 100});
        rig.write(0x3c02, 0);
        std::set<int> parities;
        for (int frame = 0; frame < 4; ++frame) {
            const bool even = cpu_frame_number() % 2 == 0;
            parities.insert(cpu_frame_number() % 2);
            EXPECT_EQ(corner_of({1, 0x123, 3}), !flashing || even ? pixel(140, 180) : nowhere)
                << "frame " << cpu_frame_number();
            rig.run_frames(1);
            rig.write(0x3c02, 0);
        }
        EXPECT_EQ(parities.size(), 2u);
    }
}

// A 6809 program in place of the game's: it sets its stack (which arms the NMI), opens the IRQ and
// counts its rounds of a loop at `counters` + 2, its IRQs at `counters` and its NMIs at
// `counters` + 1. It goes at the start of the CPU's program file, with the vectors at its end.
struct Counting6809 {
    int region = REGION_TYPE_CPU1;
    u16 counters = 0x0010;
    u16 stack = 0x0800;

    void operator()(const RomFile& file, std::span<u8> bytes) const {
        patterned_rom(file, bytes);
        if (file.region->region != region || file.entry->offset + bytes.size() != 0x10000) return;
        const u16 base = u16(file.entry->offset);
        const auto hi = [](u32 v) { return u8(v >> 8); };
        const u8 program[] = {
            0x10,
            0xce,
            hi(stack),
            u8(stack),  // lds #stack
            0x1c,
            0xef,  // andcc #$ef
            0x7c,
            hi(counters + 2),
            u8(counters + 2),
            0x20,
            0xfb,  // inc rounds; bra
            0x7c,
            hi(counters),
            u8(counters),
            0x3b,  // irq: inc; rti
            0x7c,
            hi(counters + 1),
            u8(counters + 1),
            0x3b,  // nmi: inc; rti
        };
        std::ranges::copy(program, bytes.begin());
        const u8 vectors[] = {hi(base + 11), u8(base + 11), 0,        0,
                              hi(base + 15), u8(base + 15), hi(base), u8(base)};
        std::ranges::copy(vectors, bytes.end() - 8);
    }
};

// Programs for both CPUs of a twin board, each with its own counters and stack.
RomFiller twin_counting(u16 main_counters, u16 sub_counters, u16 main_stack, u16 sub_stack) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_CPU2) {
            Counting6809{REGION_TYPE_CPU2, sub_counters, sub_stack}(file, bytes);
        } else {
            Counting6809{REGION_TYPE_CPU1, main_counters, main_stack}(file, bytes);
        }
    };
}

// The main CPU's interrupts over five frames, a coin held in the second and third: Ghostbusters
// takes an IRQ once for each coin (its four coins active low in bits 3 to 0 of port 4) and, with
// bit 1 of its bank register set, an NMI each frame; Gondomania only that NMI; Oscar an NMI once
// for each coin (port 2's bits 0-2, active low); Cobra-Command an NMI each frame. What the
// vertical blank raises is taken in the next frame, so five frames show four.
TEST(Dec8Probe, EachBoardInterruptsItsMainCpuAsItsFrameLogicGives) {
    const struct {
        const char* what;
        const char* game;
        Write setup;
        int port;
        u16 idle;
        u16 coin;
        u32 irqs;
        u32 nmis;
    } cases[] = {
        {"ghostb: coin 1", "ghostb", {0x3840, 0x00}, 4, 0x0f, 0x07, 1, 0},
        {"ghostb: coin 4", "ghostb", {0x3840, 0x00}, 4, 0x0f, 0x0e, 1, 0},
        {"ghostb: the NMI on", "ghostb", {0x3840, 0x02}, 4, 0x0f, 0x0f, 0, 4},
        {"gondo: the NMI off", "gondo", {0x3830, 0x00}, 4, 0x03, 0x02, 0, 0},
        {"gondo: the NMI on", "gondo", {0x3830, 0x02}, 4, 0x03, 0x02, 0, 4},
        {"oscar: a coin", "oscar", {0x3e00, 0x00}, 2, 0x07, 0x06, 0, 1},
        {"cobracom", "cobracom", {0x3e00 + 1, 0x00}, 2, 0x07, 0x06, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.game, Counting6809{});
        rig.write(c.setup.address, c.setup.data);
        for (const u16 value : {c.idle, c.coin, c.coin, c.idle, c.idle}) {
            set_port(c.port, value);
            rig.run_frames(1);
        }
        EXPECT_EQ(rig.read(0x10), c.irqs);
        EXPECT_EQ(rig.read(0x11), c.nmis);
    }
}

// Between the twin boards' CPUs. Oscar's writes at 0x3e80-0x3e83 assert the sub CPU's IRQ, clear
// the main CPU's, assert the main CPU's and clear the sub CPU's: an asserted line interrupts
// again after each return until it is cleared. Shackled's at 0x1803 and 0x1804 hold the main and
// the sub CPU's IRQ for one interrupt each. Last Mission's control bit 7 holds the sub CPU in
// reset while it is 0.
TEST(Dec8Probe, TheTwinBoardsCpusInterruptAndHoldEachOther) {
    {
        SCOPED_TRACE("oscar");
        BoardRig rig("oscar", twin_counting(0x0f10, 0x0f10, 0x1000, 0x1000));
        rig.write(0x3e80, 0);  // the sub CPU's IRQ
        rig.run_frames(1);
        EXPECT_GT(rig.read(0x0f10, 1), 1);
        EXPECT_EQ(rig.read(0x0f10, 0), 0);
        rig.write(0x3e83, 0);
        rig.run_frames(1);
        const u8 taken = rig.read(0x0f10, 1);
        rig.run_frames(1);
        EXPECT_EQ(rig.read(0x0f10, 1), taken) << "cleared";
        rig.write(0x3e82, 0);  // the main CPU's
        rig.run_frames(1);
        EXPECT_GT(rig.read(0x0f10, 0), 1);
        rig.write(0x3e81, 0);
        rig.run_frames(1);
        const u8 main_taken = rig.read(0x0f10, 0);
        rig.run_frames(1);
        EXPECT_EQ(rig.read(0x0f10, 0), main_taken) << "cleared";
    }
    {
        SCOPED_TRACE("shackled");
        BoardRig rig("shackled", twin_counting(0x0010, 0x0020, 0x0400, 0x0800));
        rig.write(0x1803, 0);
        rig.write(0x1804, 0);
        rig.run_frames(2);
        EXPECT_EQ(rig.read(0x0010), 1);
        EXPECT_EQ(rig.read(0x0020), 1);
    }
    {
        SCOPED_TRACE("lastmisn");
        BoardRig rig("lastmisn", twin_counting(0x0010, 0x0020, 0x0400, 0x0800));
        rig.write(0x180d, 0x00);
        rig.run_frames(1);
        const u8 held = rig.read(0x0022);
        rig.run_frames(1);
        EXPECT_EQ(rig.read(0x0022), held) << "held in reset";
        rig.write(0x180d, 0x80);
        rig.run_frames(1);
        EXPECT_NE(rig.read(0x0022), held) << "running";
    }
}

}  // namespace
}  // namespace vesk
