// The TMS34010's pixel instructions by hand, and its blocks against a model that knows no words.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bits.h"
#include "base/noise.h"
#include "base/rectangle.h"
#include "base/text.h"
#include "cpu/tms34010_rig.h"
#include "support/log_capture.h"

namespace vesk::tms34010_test {
namespace {

// Checks the pixel instructions of the TMS34010, and a few of the TMS34020, in two ways. Small
// cases compare memory, registers and cycles with values worked out by hand. Random ones fill
// memory with noise, let Canvas draw the same pixels one at a time on a copy, and require both
// results to be equal. BlockTrial does this for whole blocks: it picks the parameters, draws the
// model, then loads the registers and runs the instruction. set_up_screen gives nearly all of the
// TMS34010 tests the same screen and window.
constexpr int SADDR = B(0), SPTCH = B(1), DADDR = B(2), DPTCH = B(3), OFFSET = B(4);
constexpr int WSTART = B(5), WEND = B(6), DYDX = B(7), COLOR0 = B(8), COLOR1 = B(9);
constexpr u32 FILL_L = 0x0fc0, FILL_XY = 0x0fe0;

// Rows of 1024 bits for destinations and 512 for sources, from bit address 0x10000 (byte 0x2000).
constexpr u32 SCREEN = 0x10000, PITCH = 1024, SOURCE_PITCH = 512;

// CONVDP and CONVSP hold 31 less the pitch's power of two: 1024 is 2 to the 10th, hence 21, and
// 512 gives 22. They must agree with DPTCH and SPTCH. Both window corners belong to the window.
void set_up_screen(CpuRig& rig, u16 pixel_size, u16 control) {
    set_io(PSIZE, pixel_size);
    set_io(CONTROL, control);
    set_io(CONVDP, 21);
    set_io(CONVSP, 22);
    rig.set(OFFSET, SCREEN);
    rig.set(DPTCH, PITCH);
    rig.set(SPTCH, SOURCE_PITCH);
    rig.set(WSTART, xy(2, 1));
    rig.set(WEND, xy(20, 6));
}

// clang-format off
TEST(Tms34010Graphics, TransfersSinglePixels) {
    const auto prepare = [](CpuRig& rig) {
        set_up_screen(rig, 4, 0x00c0);
        rig.set(COLOR1, 0x4321);
        // Source row 1 starts 512 bits past SCREEN, at byte 0x2040, while destination row 1 is at
        // byte 0x2080. With the lowest bits first, the four pixels are 0, 5, 12 and 0.
        rig.load(0x2040, {0x0c50}, 2);
    };
    // Linear addresses are rounded down to a pixel: 0x10207 writes the pixel at 0x10204. DRAV
    // draws first and then adds X and Y separately, so (3, 1) plus (-4, 1) is (-1, 2) with no
    // carry between the halves.
    run_single_cases({
        {"Rs,*Rd", {0xf822}, {{A(1), 0x1a}, {A(2), 0x10207}}, {}, 2, 1, {}, {{0x2040, {0x0ca0}}}},
        {"*Rs,Rd", {0xfa22}, {{A(1), 0x10208}}, {{A(2), 12}, {ST, V | 0x10}}, 4},
        {"*Rs,*Rd", {0xfc22}, {{A(1), 0x10204}, {A(2), 0x1020c}}, {}, 4, 1, {}, {{0x2040, {0x5c50}}}},
        {"Rs,*Rd.XY", {0xf022}, {{A(1), 7}, {A(2), xy(2, 1)}}, {}, 4, 1, {}, {{0x2080, {0x0700}}}},
        {"Rs,*Rd.XY clipped", {0xf022}, {{A(1), 7}, {A(2), xy(1, 1)}}, {}, 4, 1, {}, {{0x2080, {0}}}},
        {"*Rs.XY,Rd", {0xf222}, {{A(1), xy(1, 1)}}, {{A(2), 5}}, 6},
        {"*Rs.XY,*Rd.XY", {0xf422}, {{A(1), xy(1, 1)}, {A(2), xy(-1, 1)}}, {}, 7, 1, {},
         {{0x207e, {0x5000}}}},
        {"DRAV", {0xf622}, {{A(1), xy(-4, 1)}, {A(2), xy(3, 1)}}, {{A(2), xy(-1, 2)}}, 4, 1, {},
         {{0x2080, {0x1000}}}},
        {"CPW", {0xe622}, {{A(1), xy(-1, 7)}}, {{A(2), 0x120}, {ST, V | 0x10}}, 1},
        {"CPW inside", {0xe622}, {{A(1), xy(20, 1)}, {ST, V}}, {{A(2), 0}, {ST, 0}}, 1},
        {"CVXYL", {0xe822}, {{A(1), xy(3, -1)}}, {{A(2), SCREEN - PITCH + 12}}, 3},
    }, CPU_TMS34010, prepare);
}
// clang-format on

TEST(Tms34010Graphics, LinesDifferInHowTheyBreakATie) {
    // The first step is a tie. 0xdf1a resolves it with the diagonal step in B(11) and paints
    // (0,0), (1,1), (2,1); 0xdf9a takes the step in B(12) and paints (0,0), (1,0), (2,1).
    for (const u32 opcode : {0xdf1au, 0xdf9au}) {
        CpuRig rig(CPU_TMS34010);
        set_up_screen(rig, 4, 0);
        rig.set(DYDX, xy(2, 1));
        rig.set(COLOR1, 9);
        rig.set(B(10), 3);
        rig.set(B(11), xy(1, 1));
        rig.set(B(12), xy(1, 0));
        EXPECT_EQ(run_to_end(rig, opcode), 7);
        EXPECT_EQ(rig.peek(0x2000, 2), opcode == 0xdf1a ? 0x0009u : 0x0099u);
        EXPECT_EQ(rig.peek(0x2080, 2), opcode == 0xdf1a ? 0x0990u : 0x0900u);
        EXPECT_EQ(rig.get(ST), 0x10u);
    }
}

// --- The model ---

// Memory as pixels, and what CONTROL does to each one that is drawn.
struct Canvas {
    std::vector<u8> bytes;
    u32 size;
    u32 operation;
    bool transparent;

    // Loads four bytes from the one that holds the first bit, which covers 16 bits at any bit
    // offset. The vector must therefore reach three bytes past that byte.
    u32 get(u32 address, u32 count) const {
        return bits(load_le<u32>(&bytes[address / 8]), address % 8, count);
    }

    // Operation 0 has truth 12, binary 1100, which is set wherever the source bit is 1: a plain
    // copy. Operation 10 has 6, binary 0110, an exclusive or.
    u32 combine(int s, int d) const {
        // The Boolean operations as truth tables, by 2 * source bit + destination bit.
        constexpr u8 truth[16] = {12, 8, 4, 0, 13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3};
        // Signed, so that d - s can go below zero before it is clamped or masked to the pixel
        // size.
        const int arithmetic[] = {s + d,          std::min<int>(s + d, low_mask(size)),
                                  d - s,          std::max(d - s, 0),
                                  std::max(s, d), std::min(s, d)};
        if (operation >= 22) return s;
        if (operation >= 16) return arithmetic[operation - 16] & low_mask(size);
        u32 result = 0;
        for (u32 n = 0; n < size; ++n)
            result |= bit(truth[operation], 2 * bit(s, n) + bit(d, n)) << n;
        return result;
    }

    void draw(u32 address, u32 pixel) {
        const u32 result = combine(pixel, get(address, size));
        // Transparency looks at the result of the operation, not at the source pixel, so it can
        // only be decided after combine.
        if (transparent && result == 0) return;
        u8* const place = &bytes[address / 8];
        store_le(place, with_bits(load_le<u32>(place), address % 8, size, result));
    }
};

// One random block: the source lies 16 rows of the screen below the destination.
class BlockTrial {
public:
    // X runs from 0 to at most 34 and Y from 0 to at most 7, so blocks can cross each side of the
    // window (2 to 20, 1 to 6) or miss it altogether. A row of 35 pixels of 16 bits still fits in
    // the pitch.
    BlockTrial(CpuRig& rig, Noise& noise, u32 form, u32 size, u32 operation)
        : rig_(rig), noise_(noise), form_(form), size_(size) {
        control_ = u16(operation << 10 | noise.below(4) << 8 | noise.below(2) * 0xc0 |
                       noise.below(2) << 5);
        const int x = noise.below(12), y = noise.below(4);
        area_ = {x, x + int(noise.below(24)), y, y + int(noise.below(5))};
        source_x_ = noise.below(20);
        colors_[0] = noise.next();
        colors_[1] = noise.next();
    }

    void check() {
        SCOPED_TRACE(string_printf("form %u, size %u, CONTROL %04x", form_, size_, control_));
        const std::span<u8> memory = rig_.ram().first(0x3000);
        noise_.fill(memory.subspan(SCREEN / 8));
        // The model gets its own copy of the noise, so drawing it leaves the memory that the
        // instruction will read untouched.
        Canvas canvas = {
            {memory.begin(), memory.end()}, size_, bits(control_, 10, 5), bit(control_, 5)};
        const bool cut = draw_model(canvas);

        set_registers();
        run_to_end(rig_, 0x0f00 | form_ << 5);
        ASSERT_TRUE(std::ranges::equal(memory.subspan(SCREEN / 8),
                                       std::span(canvas.bytes).subspan(SCREEN / 8)));
        // The whole of ST is compared: it started at 0, so V must be the only bit up after a cut,
        // and none otherwise.
        ASSERT_EQ(rig_.get(ST), cut ? V : 0);
    }

private:
    static constexpr int source_y = 32;

    // The form counts the opcodes from 0x0f00 in steps of 0x20. Half of it gives the source: 0
    // linear, 1 XY, 2 one bit per pixel, 3 none, for a fill. An odd form takes its destination as
    // XY.
    bool is_binary() const { return form_ / 2 == 2; }
    bool is_fill() const { return form_ / 2 == 3; }

    u32 destination(int x, int y) const { return SCREEN + y * PITCH + x * size_; }
    u32 source(int column, int row) const {
        const u32 source_size = is_binary() ? 1 : size_;
        return SCREEN + (source_y + row) * SOURCE_PITCH + (source_x_ + column) * source_size;
    }

    bool draw_model(Canvas& canvas) const {
        // Only an XY destination is clipped, and only with the window bits of CONTROL set.
        const bool clips = form_ % 2 && bits(control_, 6, 2);
        bool cut = false;
        // The model ignores the direction bits. It can do so because the destination ends by row 7
        // and the source begins at row 16, so no pixel drawn is read later as a source.
        for (int y = area_.min_y; y <= area_.max_y; ++y) {
            for (int x = area_.min_x; x <= area_.max_x; ++x) {
                if (clips && !Rectangle{2, 20, 1, 6}.contains(x, y)) {
                    cut = true;
                    continue;
                }
                const u32 from = source(x - area_.min_x, y - area_.min_y), to = destination(x, y);
                // A color register is a 16-bit pattern tied to the address: a 4-bit pixel at bit 8
                // of a word takes bits 8 to 11 of the color. A fill uses COLOR1 and, by short
                // circuit, reads no source.
                const u32 color = bits(colors_[is_fill() || canvas.get(from, 1)], to % 16, size_);
                canvas.draw(to, is_fill() || is_binary() ? color : canvas.get(from, size_));
            }
        }
        return cut;
    }

    void set_registers() {
        // PIXBLT L,L is given the corner that it starts from.
        const int column = form_ == 0 && bit(control_, 8) ? area_.width() : 0;
        // The two directions start differently: leftward from one pixel past the right edge,
        // upward from the last row itself.
        const int row = form_ == 0 && bit(control_, 9) ? area_.height() - 1 : 0;
        set_up_screen(rig_, u16(size_), control_);
        rig_.set(ST, 0);
        rig_.set(SADDR, form_ / 2 == 1 ? xy(source_x_, source_y) : source(column, row));
        rig_.set(DADDR, form_ % 2 ? xy(area_.min_x, area_.min_y)
                                  : destination(area_.min_x + column, area_.min_y + row));
        rig_.set(DYDX, xy(area_.width(), area_.height()));
        rig_.set(COLOR0, colors_[0]);
        rig_.set(COLOR1, colors_[1]);
    }

    CpuRig& rig_;
    Noise& noise_;
    u32 form_, size_;
    u16 control_;
    // Both ends are inclusive, so a block is never empty.
    Rectangle area_;
    int source_x_;
    u32 colors_[2];
};

TEST(Tms34010Graphics, BlocksAgreeWithThePixelModel) {
    CpuRig rig(CPU_TMS34010, {.memory = CpuRig::Memory::plain_small});
    Noise noise(2);
    for (u32 form = 0; form < 8; ++form) {
        for (const u32 size : {1, 2, 4, 8, 16}) {
            // 22 is the first code past the arithmetic operations, where the model copies the
            // source.
            for (u32 operation = 0; operation < 23; ++operation) {
                for (int n = 0; n < (operation == 0 ? 40 : 5); ++n) {
                    // An ASSERT inside check only leaves check; this wrapper is what stops the
                    // loops at the first mismatch.
                    ASSERT_NO_FATAL_FAILURE(BlockTrial(rig, noise, form, size, operation).check());
                }
            }
        }
    }
}

TEST(Tms34010Graphics, SinglePixelsAgreeWithThePixelModel) {
    CpuRig rig(CPU_TMS34010, {.memory = CpuRig::Memory::plain_small});
    Noise noise(3);
    for (int n = 0; n < 5000; ++n) {
        Canvas canvas = {std::vector<u8>(8), 1u << noise.below(5), noise.below(32), bit(n, 0)};
        // One value in four is 0x10000, which is zero in the low bits at each pixel size although
        // the register is not, so transparency gets tested often.
        const u32 address = noise.below(32), value = noise.below(4) ? noise.next() : 0x10000;
        noise.fill(canvas.bytes);
        std::ranges::copy(canvas.bytes, rig.ram().begin());
        set_up_screen(rig, u16(canvas.size), u16(canvas.operation << 10 | canvas.transparent << 5));
        rig.set(A(1), value);
        rig.set(A(2), address);
        run_one(rig, {0xf822});
        // The mask rounds down to a pixel boundary: 13 & -4 is 12.
        canvas.draw(address & -canvas.size, bits(value, 0, canvas.size));
        ASSERT_TRUE(std::ranges::equal(rig.ram().first(8), canvas.bytes)) << n;
    }
}

// --- Time and registers ---

TEST(Tms34010Graphics, BlocksCostTheirCyclesAndAdvanceTheirAddresses) {
    // The addresses move on by the full four rows even when the window removes some of them, and
    // forwards even when CONTROL reverses the drawing. A block wholly outside the window costs 1
    // cycle and moves nothing.
    struct Case {
        u32 opcode;
        u16 control;
        u32 source, destination;
        int cycles;
        u32 source_after, destination_after;
    };
    // 10 x 4 pixels of 8 bits: six words a row from an odd X, and five from an even one.
    const Case cases[] = {
        {FILL_XY, 0x0000, 7, xy(3, 0), 4 + 2 + 4 * 2 * 6 + 2, 7, xy(3, 4)},
        {FILL_XY, 0x00c0, 7, xy(3, 1), 4 + 2 + 3 + 4 * 2 * 6 + 2, 7, xy(3, 5)},
        {FILL_XY, 0x00c0, 7, xy(3, 0), 4 + 2 + 14 + 3 * 2 * 6 + 2, 7, xy(3, 4)},
        {FILL_XY, 0x00c0, 7, xy(3, 5), 4 + 2 + 6 + 2 * 2 * 6 + 2, 7, xy(3, 9)},
        {FILL_XY, 0x00c0, 7, xy(-20, 1), 1, 7, xy(-20, 1)},
        {FILL_L, 19 << 10 | 0x20, 7, SCREEN, 4 + 4 * 8 * 5 + 2, 7, SCREEN + 4 * PITCH},
        {0x0f00, 0x0300, 0x4000, 0x20008, 7 + 4 * (2 + 6 * 4), 0x4800, 0x21008},
        {0x0f60, 0x0020, xy(1, 9), xy(2, 0), 9 + 3 + 4 * (2 + 5 * 6), xy(1, 13), xy(2, 4)},
        {0x0f80, 0x0000, 0x4001, SCREEN, 4 + 4 * (2 * 5 + 2 * 2) + 2, 0x4801, SCREEN + 4 * PITCH},
    };
    for (const Case& test : cases) {
        CpuRig rig(CPU_TMS34010);
        set_up_screen(rig, 8, test.control);
        rig.set(SADDR, test.source);
        rig.set(DADDR, test.destination);
        rig.set(DYDX, xy(10, 4));
        // Run in slices of 10 cycles, the block has to stop and resume, and the total must not
        // change.
        EXPECT_EQ(run_to_end(rig, test.opcode, 10), test.cycles);
        EXPECT_EQ(rig.get(SADDR), test.source_after);
        EXPECT_EQ(rig.get(DADDR), test.destination_after);
    }
}

TEST(Tms34010Graphics, AHugeBlockIsDrawnAsItIsPaidFor) {
    static int words_drawn;
    static const Tms34010Config config = {
        .from_shiftreg = [](u32, std::span<u16>) { ++words_drawn; }};
    CpuRig rig(CPU_TMS34010, {.configuration = &config});
    set_up_screen(rig, 16, 0);
    // This bit turns pixel writes into shift register transfers, so the callback can count words
    // without memory for them. At 16 bits a pixel is one word.
    set_io(DPYCTL, 0x0800);

    words_drawn = 0;
    rig.set(DYDX, xy(30000, 80));
    EXPECT_EQ(run_to_end(rig, FILL_L, 1000), 6 + 2 * 30000 * 80);
    EXPECT_EQ(words_drawn, 30000 * 80);

    words_drawn = 0;
    rig.set(DYDX, xy(32767, 32767));
    // A single step must not draw the whole billion words. PC stays on the instruction and PBX
    // marks it as under way, so that it can resume.
    run_one(rig, {FILL_L});
    EXPECT_LE(words_drawn, 1 << 20);
    EXPECT_EQ(rig.get(PC), ORIGIN);
    EXPECT_EQ(rig.get(ST), PBX | 0x10);
}

TEST(Tms34010Graphics, ShiftRegisterTransfersTakeThePlaceOfMemory) {
    static std::string transfers;
    static const Tms34010Config config = {
        .to_shiftreg =
            [](u32 address, std::span<u16> shiftreg) {
                transfers += string_printf("<%x", address);
                shiftreg[0] = 0x1234;
            },
        .from_shiftreg = [](u32 address,
                            std::span<u16>) { transfers += string_printf(">%x", address); },
    };
    transfers.clear();
    CpuRig rig(CPU_TMS34010, {.configuration = &config});
    set_up_screen(rig, 8, 0);
    set_io(DPYCTL, 0x0800);
    rig.set(A(1), 0x108);
    run_one(rig, {0xfa22});
    EXPECT_EQ(rig.get(A(2)), 0x1234u);

    rig.set(DADDR, 0x208);
    rig.set(DYDX, xy(3, 1));
    run_to_end(rig, FILL_L);
    run_to_end(rig, 0x0f00);
    // The fill covers bits 0x208 to 0x21f, two words, and moves DADDR on to 0x608. The copy then
    // reads word 0x600 before writing it, since only its upper half is covered; word 0x610 is
    // covered whole and is not read.
    EXPECT_EQ(transfers, "<108>200>210<0<600>600<10>610");
    EXPECT_TRUE(rig.memory_writes.empty());
}

TEST(Tms34020, MovesBitBlocksAcrossSlices) {
    CpuRig rig(CPU_TMS34020);
    rig.load(0x20, {0x1111, 0x2222, 0x3333}, 2);
    rig.set(SADDR, 0x100);
    rig.set(DADDR, 0x200);
    // DYDX counts bits here: 40 are two and a half words, so only the low byte of 0x3333 arrives.
    rig.set(DYDX, 40);
    EXPECT_EQ(run_to_end(rig, 0x00f0, 3), 6);
    EXPECT_EQ(rig.peek(0x40, 4), 0x22221111u);
    EXPECT_EQ(rig.peek(0x44, 2), 0x0033u);
    EXPECT_EQ(rig.get(DADDR), 0x228u);

    LogCapture log;
    // DADDR now stands at 0x228, in the middle of a word, which leads this move into the unaligned
    // case: one cycle and a log line.
    rig.set(DYDX, 16);
    EXPECT_EQ(run_to_end(rig, 0x00f0), 1);
    EXPECT_EQ(log.text(), "020:BLMOVE with completely unaligned src and dst\n");
}

TEST(Tms34020, TakesPitchesThatAreNoPowerOfTwo) {
    CpuRig rig(CPU_TMS34020);
    // With OFFSET at 0, converting (0, 1) yields the pitch itself. 0x1314 names two powers, 2 to
    // the 11th and 2 to the 12th, whose sum is 0x1800, while 0x0100 comes out as the pitch
    // unchanged.
    for (const auto& [code, pitch] :
         {std::pair{0x0100, 0x100u}, {0x0014, 0x800}, {0x1314, 0x1800}}) {
        set_io(CONVDP, u16(code));
        rig.set(A(1), xy(0, 1));
        run_one(rig, {0xe822});
        EXPECT_EQ(rig.get(A(2)), pitch);
    }
    set_io(25, 0x1420);
    EXPECT_EQ(get_io(CONTROL), 0x1420);
}

}  // namespace
}  // namespace vesk::tms34010_test
