// The serial EEPROMs of the B system and the 68EC020 boards, worked through each board's own bits
// as its program would, and the images that Space Gun's and the 68EC020 boards' chips hold before
// any file of theirs exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/eeprom.h"
#include "support/board_rig.h"
#include "support/serial_eeprom_probe.h"

namespace vesk {
namespace {

// These boards' chips take each command after a leading 0, which the programs clock in first.
//
// The B system's EEPROM boards: the chip's data in bit 10, its clock in bit 11 and its select in
// bit 12 of the word at I + 0x26, written in its high byte; its data out in bit 0 of the high
// byte of the I/O chip's word 1.
class TaitoBEeprom {
public:
    TaitoBEeprom(BoardRig& board, u32 io) : board_(board), io_(io) {}
    void deselect() { put(0); }
    void select() {
        put(select_bit);
        send("0");
    }
    void send(const std::string& bits) {
        for (const char b : bits) {
            const u16 level = u16(select_bit | (b == '1' ? 0x0400 : 0));
            put(level);
            put(level | 0x0800);
            put(level);
        }
    }
    u32 out() { return board_.read<u16>(io_ + 2) >> 8 & 1; }
    u32 clock_out() {
        put(select_bit | 0x0800);
        const u32 value = out();
        put(select_bit);
        return value;
    }

private:
    static constexpr u16 select_bit = 0x1000;
    void put(u16 value) { board_.write<u16>(io_ + 0x26, value); }
    BoardRig& board_;
    u32 io_;
};

// The 68EC020 boards: clock bit 5, data bit 6 and select bit 4 of the lowest byte of input dword
// 0, the data out in its bit 7.
class Ec020Eeprom {
public:
    Ec020Eeprom(BoardRig& board, u32 input) : board_(board), input_(input) {}
    void deselect() { put(0); }
    void select() {
        put(0x10);
        send("0");
    }
    void send(const std::string& bits) {
        for (const char b : bits) {
            const u8 level = u8(0x10 | (b == '1' ? 0x40 : 0));
            put(level);
            put(level | 0x20);
            put(level);
        }
    }
    u32 out() { return board_.read<u32>(input_) >> 7 & 1; }
    u32 clock_out() {
        put(0x30);
        const u32 value = out();
        put(0x10);
        return value;
    }

private:
    void put(u8 value) { board_.write(input_ + 3, value); }
    BoardRig& board_;
    u32 input_;
};

TEST(TaitoEepromProbe, AWordWrittenReadsBackThroughEachBoardsBits) {
    for (const auto& [game, io] : {std::pair{"pbobble", 0x500000u}, {"qzshowby", 0x200000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        TaitoBEeprom chip(board, io);
        expect_a_written_word_to_read_back(chip);
    }
    for (const auto& [game, input] :
         {std::pair{"gunbustr", 0x400000u}, {"superchs", 0x300000u}, {"undrfire", 0x500000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        Ec020Eeprom chip(board, input);
        expect_a_written_word_to_read_back(chip);
    }
}

// Space Gun's chip on its second 68000: data bit 6, clock bit 5 and select bit 4 of the I/O
// chip's word 3, its data out in bit 7 of that word; its unlock command is 0100111111.
TEST(TaitoEepromProbe, SpaceGunsChipTakesItsOwnUnlock) {
    BoardRig board("spacegun");
    constexpr int sub = 1;
    const auto put = [&](u16 value) { board.write<u16>(0x800006, value, sub); };
    const auto clock_in = [&](const std::string& bits) {
        for (const char b : bits) {
            const u16 level = u16(0x10 | (b == '1' ? 0x40 : 0));
            for (const u16 step : {level, u16(level | 0x20), level}) put(step);
        }
    };
    const auto command = [&](const std::string& bits) {
        put(0);
        put(0x10);
        clock_in(bits);
    };
    command("0100111111");
    command(
        "0101000101"
        "0001001000110100");  // word 5 = 0x1234
    command("0110000101");
    EXPECT_EQ(board.read<u16>(0x800006, sub) >> 7 & 1, 0) << "the read command's leading zero";
    u32 word = 0;
    for (int n = 0; n < 16; ++n) {
        put(0x30);
        word = word << 1 | (board.read<u16>(0x800006, sub) >> 7 & 1);
        put(0x10);
    }
    EXPECT_EQ(word, 0x1234u);
}

// An image as its bytes run, with runs of 0xff.
std::vector<u8> image(std::initializer_list<std::vector<u8>> pieces) {
    std::vector<u8> bytes;
    for (const std::vector<u8>& piece : pieces)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}
std::vector<u8> ff(size_t count) { return std::vector<u8>(count, 0xff); }

TEST(TaitoEepromProbe, EachChipStartsWithItsGamesImage) {
    const std::vector<u8> spacegun_row = {0x00, 0x00, 0x00, 0xff, 0x00, 0x01, 0x41, 0x41,
                                          0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0xf0, 0xf0};
    const struct {
        const char* game;
        std::vector<u8> bytes;
    } images[] = {
        {"spacegun", image({spacegun_row,
                            spacegun_row,
                            {0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x01, 0x40, 0x00,
                             0x00, 0x00, 0xf0, 0x00},
                            {0x00, 0x01, 0x42, 0x85, 0x00, 0x00, 0xf1, 0xe3, 0x00, 0x01, 0x40, 0x00,
                             0x00, 0x00, 0xf0, 0x00},
                            {0x00, 0x01, 0x42, 0x85, 0x00, 0x00, 0xf1, 0xe3, 0xcc, 0xcb},
                            ff(54)})},
        {"gunbustr", image({{0x00, 0x01, 0x00, 0x85, 0x00, 0xfd, 0x00, 0xff, 0x00, 0x67, 0x00, 0x02,
                             0x00, 0x00, 0x00, 0x7b},
                            {0x00, 0xff, 0x00, 0xff, 0x00, 0x78, 0x00, 0x03},
                            ff(8),
                            {0x01, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                             0x00, 0x10, 0x00, 0x00},
                            {0x21, 0x13, 0x14, 0x00, 0x00, 0x00},
                            ff(74)})},
        {"superchs", image({ff(24),
                            {0x00, 0x53, 0x00, 0x2e, 0x00, 0x43, 0x00, 0x00},
                            {0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0xff, 0xff,
                             0xff, 0xff, 0x00, 0x01},
                            {0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xff, 0xff, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x00},
                            ff(42),
                            {0x00, 0x80, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x01,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                            ff(2)})},
        {"undrfire", image({{0x02, 0x01, 0x11, 0x12, 0x01, 0x01, 0x01, 0x00, 0x80, 0x80, 0x30, 0x01,
                             0x00, 0x00, 0x62, 0x45},
                            {0xe0, 0xa0, 0xff, 0x28, 0xff, 0xff, 0xfa, 0xd7, 0x33, 0x28, 0x00, 0x00,
                             0x33, 0x28, 0x00, 0x00},
                            {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xe0, 0xa0, 0xff, 0x28, 0xff, 0xff,
                             0xff, 0xff, 0xfa, 0xd7},
                            {0x33, 0x28, 0x00, 0x00, 0x33, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00},
                            ff(66)})},
    };
    for (const auto& [game, bytes] : images) {
        ASSERT_EQ(bytes.size(), 128u) << game;
        BoardRig board(game);
        const std::span<const u8> data = eeprom_get_data();
        ASSERT_GE(data.size(), 128u) << game;
        EXPECT_EQ(std::vector<u8>(data.begin(), data.begin() + 128), bytes) << game;
    }
}

}  // namespace
}  // namespace vesk
