// Renegade: the microcontroller's command protocol, the bootleg without one, the ROM bank and the
// sprites.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 mcu_data = 0x3804, mcu_clear = 0x3805, bank = 0x3805;

std::vector<u8> ask(BoardRig& board, std::initializer_list<u8> command, int reads) {
    board.read(mcu_clear);
    for (const u8 byte : command) board.write(mcu_data, byte);
    std::vector<u8> answers;
    for (int i = 0; i < reads; ++i) answers.push_back(board.read(mcu_data));
    return answers;
}

TEST(RenegadeMcu, CommandsAnswerWithACountAndTheirResults) {
    struct Case {
        std::initializer_list<u8> command;
        std::vector<u8> answer;
    };
    const Case cases[] = {
        {{0x40, 0x00, 0x02, 0x05}, {1, 10}},    // an odd enemy type from 5 up
        {{0x40, 0x00, 0x02, 0x04}, {1, 0x28}},  // an even one
        {{0x40, 0x00, 0x02, 0x03}, {1, 0x28}},  // one below 5
        {{0x41}, {2, 0x20, 0x78}},
        {{0x42, 0x00, 0x02, 0x00}, {1, 3}},     // no enemy: the stage plus one
        {{0x42, 0x00, 0x06, 0x03}, {1, 0x0e}},  // stage 2 (bits 0-1), enemy below 4
        {{0x42, 0x00, 0x03, 0x09}, {1, 0x12}},
        {{0x44, 0x00, 0x01, 0x00}, {1, 2}},  // 3, less one for no enemy
        {{0x44, 0x00, 0x00, 0x08}, {1, 7}},  // 5 + 8 / 4
        {{0x33, 0x00, 0x19}, {1, 0x04}},     // the joystick's bits wrap round the table
        {{0x26, 0x22}, {1, 0xa6}},
        {{0x55, 0x00, 0x00, 0x00, 0x02}, {3, 0x00, 0x15, 0x02}},
    };
    for (const Case& c : cases) {
        BoardRig board("renegade");
        EXPECT_EQ(ask(board, c.command, int(c.answer.size())), c.answer) << int(*c.command.begin());
    }
}

TEST(RenegadeMcu, SixReadsEmptyTheBufferAndTheSeventhReadsOne) {
    BoardRig board("renegade");
    const std::vector<u8> answers = ask(board, {0x41}, 8);
    EXPECT_EQ(answers[0], 2);
    EXPECT_EQ(answers[6], 1);
    EXPECT_EQ(answers[7], 1);
}

// A parameter past the fifth is taken and dropped; an unknown command leaves the buffer as sent.
TEST(RenegadeMcu, ParametersPastTheBufferAreDropped) {
    BoardRig board("renegade");
    EXPECT_EQ(ask(board, {0x77, 1, 2, 3, 4, 5, 6, 7}, 7),
              (std::vector<u8>{0x77, 1, 2, 3, 4, 5, 1}));
}

// The bootleg's set has no microcontroller program, and its board no microcontroller to answer.
TEST(RenegadeMcu, TheBootlegHasNoneToAnswer) {
    BoardRig board("kuniokub");
    EXPECT_EQ(ask(board, {0x41}, 2), (std::vector<u8>{0, 0}));
    EXPECT_EQ(ask(board, {0x40, 0x00, 0x02, 0x05}, 2), (std::vector<u8>{0, 0}));
}

TEST(RenegadeBoard, TheBankSwitchesTheWindowAt0x4000) {
    BoardRig board("renegade");
    u8* program = region_base(REGION_TYPE_CPU1);
    program[0x4123] = 0x11;
    program[0x10123] = 0x22;
    board.write(bank, 1);
    EXPECT_EQ(board.read(0x4123), 0x22);
    board.write(bank, 0xfe);  // only bit 0 counts
    EXPECT_EQ(board.read(0x4123), 0x11);
}

// The main program counts its NMIs at 0x0100 and its IRQs at 0x0101.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (std::string_view(file.entry->name) != "nb-5.bin") return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + (address - 0x8000));
    };
    put(0xfffa, {0x10, 0x80, 0x00, 0x80, 0x20, 0x80});  // NMI, reset, IRQ
    put(0x8000, {0x58, 0x4c, 0x01, 0x80});              // CLI; JMP $8001
    put(0x8010, {0xee, 0x00, 0x01, 0x40});              // INC $0100; RTI
    put(0x8020, {0xee, 0x01, 0x01, 0x40});              // INC $0101; RTI
}

// The two vblank calls of a frame take turns: one NMI, one IRQ.
TEST(RenegadeBoard, EachFrameGivesOneNmiAndOneIrq) {
    BoardRig board("renegade", counting_program);
    board.run_frames(2);
    const int nmis = board.read(0x0100), irqs = board.read(0x0101);
    board.run_frames(5);
    EXPECT_EQ(board.read(0x0100) - nmis, 5);
    EXPECT_EQ(board.read(0x0101) - irqs, 5);
}

constexpr u32 sprites = 0x2000;

TEST(RenegadeVideo, SpritesOfOneAndTwoTiles) {
    BoardRig board("renegade", graphics_of(0x00));
    // y byte 0x80 puts a tile at line 128; x bytes above 248 wrap to the left edge.
    board.write_bytes(sprites, {0x80, 0x21, 0x12, 0x40});
    board.write_bytes(sprites + 4, {0x60, 0x80 | 0x10 | 0x03, 0x34, 0xfc});
    board.write_bytes(sprites + 8, {0xe1, 0x00, 0x56, 0x80});  // 240 - y is not above 15
    EXPECT_EQ(corner_of({.set = 10, .code = 0x12, .color = 2}), pixel(64, 128));
    EXPECT_EQ(corner_of({.set = 12, .code = 0x35, .color = 1}), nowhere);  // x -4 is off screen
    board.write(sprites + 7, 0x20);
    EXPECT_EQ(corner_of({.set = 12, .code = 0x35, .color = 1}), pixel(32, 160));
    EXPECT_EQ(corner_of({.set = 12, .code = 0x34, .color = 1}), pixel(32, 144));
    EXPECT_EQ(corner_of({.set = 9, .code = 0x56, .color = 0}), nowhere);
}

}  // namespace
}  // namespace vesk
