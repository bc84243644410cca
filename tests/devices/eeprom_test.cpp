#include "devices/eeprom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/cpu_type.h"
#include "core/files.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

// Blanks are for the reader.
void command(std::string_view digits) {
    eeprom_set_reset_line(true);
    eeprom_set_reset_line(false);
    for (const char digit : digits) {
        if (digit == ' ') continue;
        eeprom_write_bit(digit == '1');
        eeprom_set_clock_line(LINE_CLEAR);
        eeprom_set_clock_line(LINE_ASSERT);
    }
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

}  // namespace
}  // namespace vesk
