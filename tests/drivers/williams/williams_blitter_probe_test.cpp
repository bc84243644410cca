// The Williams blitter's families probed from the data sheet: the clip family's limit, the remap
// family's PROM row, the second generation's inhibited RAM, and the rules the row tests leave:
// keeping the odd pixel, a transparent 0x0f, the solid colour shifted with its nibbles exchanged.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Blitter {
    u32 registers;
    u8 xor_value;
};

void blit(BoardRig& board, const Blitter& chip, u8 control, u32 from, u32 to, int width, int height,
          u8 color = 0) {
    board.write_bytes(chip.registers + 1,
                      {color, u8(from >> 8), u8(from), u8(to >> 8), u8(to),
                       u8(width ^ chip.xor_value), u8(height ^ chip.xor_value)});
    board.write(chip.registers, control);
}

std::vector<u8> bytes_at(BoardRig& board, u32 address, int count) {
    std::vector<u8> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(board.read(address + u32(i)));
    return bytes;
}

constexpr Blitter first_generation{0xca00, 4};

TEST(WilliamsBlitterProbe, TheRowRulesTheOtherTestsLeave) {
    struct Case {
        const char* rule;
        u8 control;
        std::vector<u8> source, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"keeping the odd pixels", 0x40, {0x12, 0x34}, {0x1b, 0x3b, 0xab}},
        {"a transparent 0x0f writes only the odd pixel", 0x08, {0x0f, 0xf0}, {0xaf, 0xfb, 0xab}},
        {"solid, shifted: the colour's nibbles exchanged", 0x30, {0x11, 0x11}, {0xa5, 0x65, 0x6b}},
        {"shifted, the keep mask exchanged: the odd pixels kept", 0xa0, {0x12, 0x34}, {0xab, 0x2b, 0x4b}},
    };
    // clang-format on
    BoardRig board("robotron");
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    for (const Case& c : cases) {
        board.write_bytes(0x9800, {c.source[0], c.source[1]});
        board.write_bytes(0x1000, {0xab, 0xab, 0xab});
        blit(board, first_generation, c.control, 0x9800, 0x1000, 2, 1, 0x56);
        EXPECT_EQ(bytes_at(board, 0x1000, 3), c.expected) << c.rule;
    }
}

// The sizes after the XOR at their edges: 0 and 1 are one byte, 254 is 254, 255 is 256; a block
// of w x h bytes fills w x h bytes from the destination, row after row, and the byte past it is
// left. Solid, so that the source does not count.
TEST(WilliamsBlitterProbe, EachSizeFillsItsBlockAndNoMore) {
    const struct {
        u8 width, height;  // after the XOR
        int bytes;
    } cases[] = {
        {0, 0, 1},     {1, 1, 1},     {2, 3, 6},     {254, 1, 254}, {255, 1, 256},
        {254, 2, 508}, {255, 2, 512}, {2, 255, 512}, {1, 254, 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.width) << " x " << int(c.height));
        BoardRig board("robotron");
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        for (u32 i = 0; i < 0x300; ++i) board.write(0x1000 + i, 0);
        board.write_bytes(first_generation.registers + 1,
                          {0x5a, 0x98, 0x00, 0x10, 0x00, u8(c.width ^ first_generation.xor_value),
                           u8(c.height ^ first_generation.xor_value)});
        board.write(first_generation.registers, 0x10);
        int written = 0;
        for (u32 i = 0; i < 0x300; ++i) written += board.read(0x1000 + i) == 0x5a;
        EXPECT_EQ(written, c.bytes);
        EXPECT_EQ(board.read(0x1000 + u32(c.bytes) - 1), 0x5a);
        EXPECT_EQ(board.read(0x1000 + u32(c.bytes)), 0x00);
    }
}

// Sinistar's: with the video select's bit 2, nothing is written at or above 0x7400.
TEST(WilliamsBlitterProbe, TheClipFamilyStopsAt0x7400WhileClipping) {
    BoardRig board("sinistar");
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write_bytes(0x9800, {0x12, 0x34});
    for (const bool clipping : {true, false}) {
        board.write_bytes(0x73ff, {0, 0});
        board.write(0xc900, clipping ? 0x04 : 0x00);
        blit(board, first_generation, 0x00, 0x9800, 0x73ff, 2, 1);
        board.write(0xc900, 0x00);
        EXPECT_EQ(bytes_at(board, 0x73ff, 2), (std::vector<u8>{0x12, u8(clipping ? 0 : 0x34)}));
    }
}

// Blaster's: each source byte through the selected row of the table that the PROM's row gives
// both nibbles.
TEST(WilliamsBlitterProbe, TheRemapFamilyPassesTheSourceThroughItsRow) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_PROMS) return;
        std::ranges::fill(bytes, 0);
        for (u32 n = 0; n < 16; ++n) bytes[5 * 16 + n] = u8((n + 1) & 15);
    };
    BoardRig board("blaster", fill);
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write_bytes(0x9800, {0x12, 0xf0});
    board.write(0xc940, 0x85);  // row 5 again, the PROM taking seven bits of the row
    blit(board, {0xca00, 0}, 0x00, 0x9800, 0x1000, 2, 1);
    EXPECT_EQ(bytes_at(board, 0x1000, 2), (std::vector<u8>{0x23, 0x01}));
    board.write(0xc940, 0x00);
    blit(board, {0xca00, 0}, 0x00, 0x9800, 0x1000, 2, 1);
    EXPECT_EQ(bytes_at(board, 0x1000, 2), (std::vector<u8>{0x00, 0x00}));
}

// The second generation's: writes to 0x9000-0xbfff are dropped while the inhibit is set.
TEST(WilliamsBlitterProbe, TheSecondGenerationsInhibitKeepsItsRam) {
    BoardRig board("mysticm");
    for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write(0xc800, 0);
    board.write_bytes(0xa000, {0x12, 0x34});
    for (const bool inhibited : {true, false}) {
        board.write_bytes(0x9100, {0xee, 0xee});
        board.write(0xcba0, inhibited);
        blit(board, {0xc880, 0}, 0x00, 0xa000, 0x9100, 2, 1);
        EXPECT_EQ(bytes_at(board, 0x9100, 2),
                  inhibited ? (std::vector<u8>{0xee, 0xee}) : (std::vector<u8>{0x12, 0x34}));
    }
}

}  // namespace
}  // namespace vesk
