#include "devices/eeprom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/cpu_type.h"
#include "core/files.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

// Clocks bits in as the game's program does, leaving the reset line as it stands. Blanks are for
// the reader.
void clock_in(std::string_view digits) {
    for (const char digit : digits) {
        if (digit == ' ') continue;
        eeprom_write_bit(digit == '1');
        eeprom_set_clock_line(LINE_CLEAR);
        eeprom_set_clock_line(LINE_ASSERT);
    }
}

// One command from chip select onwards.
void command(std::string_view digits) {
    eeprom_set_reset_line(true);
    eeprom_set_reset_line(false);
    clock_in(digits);
}

u32 clock_out(int count) {
    u32 value = 0;
    while (count-- > 0) {
        eeprom_set_clock_line(LINE_PULSE);
        value = value << 1 | eeprom_read_bit();
    }
    return value;
}

TEST(Eeprom, TakesWritesOnlyWhileUnlocked) {
    TestMachine machine;
    eeprom_standard_nvram_handler(nullptr, false);
    command("101 000011 0000000011111111");
    command("000 10011 0000");
    command("0 101 000100 0001001000110100");
    command("111 000101");
    command("10000 0000");
    command("111 000100");
    EXPECT_THAT(std::vector(&eeprom_get_data()[6], &eeprom_get_data()[12]),
                testing::ElementsAre(0xff, 0xff, 0x12, 0x34, 0, 0));

    command("");
    EXPECT_EQ(clock_out(7), 0b0000011u);  // busy, then ready
    command("110 000100");
    EXPECT_EQ(eeprom_read_bit(), 0);
    EXPECT_EQ(clock_out(20), 0x1234fu);
}

TEST(Eeprom, ReadsOnPastItsLastAddress) {
    TestMachine machine;
    eeprom_init({.address_bits = 2, .data_bits = 8, .cmd_read = "0110", .enable_multi_read = true});
    eeprom_set_data(std::array<u8, 4>{1, 2, 3, 4});
    command("0110 11");
    EXPECT_EQ(clock_out(24), 0x040102u);
}

TEST(Eeprom, AShortFileOrAnOversizeChipLoadsNothing) {
    TestMachine machine;
    eeprom_standard_nvram_handler(osd_fopen_memory(std::vector<u8>(127)).get(), false);
    EXPECT_EQ(eeprom_get_data()[0], 0xff);

    eeprom_init({.address_bits = 10, .data_bits = 16, .cmd_read = "110"});
    eeprom_load(*osd_fopen_memory(std::vector<u8>(2048, 0x55)));
    command("110 1111111111");
    EXPECT_THAT(eeprom_get_data(), testing::Each(0));
}

// A read's output: a 0 before the first clock, then the word from its top bit down.
u32 read_out(int word_bits) {
    const u32 first = eeprom_read_bit();
    return first << word_bits | clock_out(word_bits);
}

// `value` as `width` bits, the most significant first.
std::string field(u32 value, int width) {
    std::string digits;
    for (int bit = width - 1; bit >= 0; --bit) digits += (value >> bit & 1) ? '1' : '0';
    return digits;
}

constexpr EepromInterface chip_64x16{6, 16, "*110", "*101", "*111", "*10000xxxx", "*10011xxxx"};
constexpr EepromInterface chip_128x8{7, 8, "0110", "0101", "0111"};
constexpr EepromInterface chip_256x16{
    8, 16, "*110", "*101", "*111", "*10000xxxxxx", "*10011xxxxxx"};
constexpr EepromInterface chip_512x16{
    9, 16, "*110", "*101", "*111", "*10000xxxxxxx", "*10011xxxxxxx", true};
constexpr EepromInterface chip_1024x8{
    10, 8, "*110", "*101", "*111", "*10000xxxxxxxx", "*10011xxxxxxxx", true};

// A word at the last address and another at address 0: each lands in its own bytes of the image
// (16-bit words high byte first at twice the address), reads back after a leading 0, and a read
// that goes on past the last word gives the first word where the chip reads on, ones where not.
TEST(Eeprom, TheLastAddressOfEveryWidth) {
    struct Row {
        const char* name;
        const EepromInterface& chip;
        std::string unlock;  // empty where the chip has no write protection
        u32 last_word;
        u32 first_word;
        std::vector<std::pair<int, u8>> bytes;  // image bytes the two writes set
    };
    const Row rows[] = {
        {"64 x 16",
         chip_64x16,
         "10011 0000",
         0xa5c3,
         0x1234,
         {{0, 0x12}, {1, 0x34}, {126, 0xa5}, {127, 0xc3}}},
        {"128 x 8", chip_128x8, "", 0x5a, 0x81, {{0, 0x81}, {127, 0x5a}}},
        {"256 x 16",
         chip_256x16,
         "10011 000000",
         0xc35a,
         0x0ff0,
         {{0, 0x0f}, {1, 0xf0}, {510, 0xc3}, {511, 0x5a}}},
        {"512 x 16, reading on",
         chip_512x16,
         "10011 0000000",
         0x96e1,
         0x7e18,
         {{0, 0x7e}, {1, 0x18}, {1022, 0x96}, {1023, 0xe1}}},
        {"1024 x 8, reading on",
         chip_1024x8,
         "10011 00000000",
         0xe7,
         0x3c,
         {{0, 0x3c}, {1023, 0xe7}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestMachine machine;
        eeprom_init(row.chip);
        const int width = row.chip.address_bits;
        const int word_bits = row.chip.data_bits;
        const u32 last = (1u << width) - 1;
        std::vector<u8> expected(eeprom_get_data().begin(), eeprom_get_data().end());
        for (const auto& [offset, value] : row.bytes) expected[size_t(offset)] = value;

        if (!row.unlock.empty()) command(row.unlock);
        command("0101" + field(last, width) + field(row.last_word, word_bits));
        command("0101" + field(0, width) + field(row.first_word, word_bits));
        EXPECT_EQ(std::vector(eeprom_get_data().begin(), eeprom_get_data().end()), expected);

        command("0110" + field(last, width));
        EXPECT_EQ(read_out(word_bits), row.last_word);
        EXPECT_EQ(clock_out(word_bits),
                  row.chip.enable_multi_read ? row.first_word : (1u << word_bits) - 1);

        command("0111" + field(last, width));
        command("0110" + field(last, width));
        EXPECT_EQ(read_out(word_bits), 0u) << "erased";
        command("0110" + field(0, width));
        EXPECT_EQ(read_out(word_bits), row.first_word) << "address 0 kept";
    }
}

// Word 5 of the standard chip after each sequence, read through the data line and in the image.
TEST(Eeprom, WritesAndErasesInEachLockState) {
    struct Row {
        const char* name;
        const EepromInterface& chip;
        std::vector<const char*> commands;
        u16 word;
    };
    const EepromInterface unprotected{6, 16, "0110", "0101", "0111"};
    const Row rows[] = {
        {"a write before any unlock", chip_64x16, {"101 000101 0001001000110100"}, 0xffff},
        {"an erase before any unlock", chip_64x16, {"111 000101"}, 0xffff},
        {"unlocked, a write", chip_64x16, {"10011 0000", "101 000101 0001001000110100"}, 0x1234},
        {"unlocked, an erase", chip_64x16, {"10011 1111", "111 000101"}, 0},
        {"locked again, a write",
         chip_64x16,
         {"10011 0000", "101 000101 0001001000110100", "10000 1010", "101 000101 0101011001111000"},
         0x1234},
        {"locked again, an erase",
         chip_64x16,
         {"10011 0000", "101 000101 0001001000110100", "10000 0101", "111 000101"},
         0x1234},
        {"a chip without protection", unprotected, {"0101 000101 1000011111100001"}, 0x87e1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestMachine machine;
        eeprom_init(row.chip);
        for (const char* digits : row.commands) command(digits);
        EXPECT_EQ(eeprom_get_data()[10], row.word >> 8);
        EXPECT_EQ(eeprom_get_data()[11], row.word & 0xff);
        command("0110 000101");
        EXPECT_EQ(read_out(16), row.word);
    }
}

// What the data line gives after each kind of reset: 0 for a read's first bit, 0 while busy
// after chip select falls, 1 when ready.
TEST(Eeprom, AResetLeavesNothingOfWhatCameBefore) {
    TestMachine machine;
    eeprom_init(chip_64x16);
    command("10011 0000");
    command("101 000101 1100101011110000");

    // Clocks while chip select is still high after start-up are not taken.
    eeprom_init(chip_64x16);
    clock_in("110 000101");
    eeprom_set_reset_line(false);
    EXPECT_EQ(eeprom_read_bit(), 1) << "no read was started";
    EXPECT_EQ(eeprom_get_data()[10], 0xff) << "a new run starts blank";

    // A partial command does not survive chip select.
    command("11");
    command("110 000101");
    EXPECT_EQ(read_out(16), 0xffffu);

    // A read cut off by chip select gives no more of its word.
    command("110 000101");
    clock_out(4);
    eeprom_set_reset_line(true);
    eeprom_set_reset_line(false);
    EXPECT_EQ(clock_out(6), 0b000001u);

    // A new run during a read leaves the chip idle and locked.
    command("110 000101");
    eeprom_init(chip_64x16);
    EXPECT_EQ(eeprom_read_bit(), 1);
    command("101 000101 0001001000110100");
    EXPECT_EQ(eeprom_get_data()[10], 0xff);
}

}  // namespace
}  // namespace vesk
