// A serial EEPROM of the 93C46 kind, of up to 1,024 bytes. A machine has one at most.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"

namespace vesk {

class OsdFile;

// A command is a pattern of bits: '0' and '1' stand for themselves, 'x' for either, and '*' skips
// bits until the one that follows it. A command that the chip lacks is left empty.
struct EepromInterface {
    int address_bits;
    int data_bits;               // 8 or 16
    std::string_view cmd_read;   // an address follows
    std::string_view cmd_write;  // an address and a word follow
    std::string_view cmd_erase;  // an address follows
    std::string_view cmd_lock;
    std::string_view cmd_unlock;  // a chip that has this command starts out locked
    bool enable_multi_read = false;
};

inline constexpr EepromInterface eeprom_standard_interface = {
    6, 16, "*110", "*101", "*111", "*10000xxxx", "*10011xxxx"};

// Once a run, from the NVRAM function or the game's init function. The chip starts out blank.
void eeprom_init(const EepromInterface& interface);

// The clock also takes LINE_PULSE. Reset is the inverse of chip select.
void eeprom_write_bit(bool level);
void eeprom_set_clock_line(int state);
void eeprom_set_reset_line(bool asserted);
u8 eeprom_read_bit();

// Words are kept high byte first. A file that is too short is not used.
void eeprom_load(OsdFile& file);
void eeprom_save(OsdFile& file);
void eeprom_set_data(std::span<const u8> image);
std::span<u8> eeprom_get_data();

// The NVRAM function of a machine that keeps nothing else.
template <const EepromInterface& Interface>
void eeprom_nvram_handler(OsdFile* file, bool write) {
    if (!write) eeprom_init(Interface);
    if (file) write ? eeprom_save(*file) : eeprom_load(*file);
}

inline constexpr auto& eeprom_standard_nvram_handler =
    eeprom_nvram_handler<eeprom_standard_interface>;

}  // namespace vesk
