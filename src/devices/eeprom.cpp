/*
 * Simulates the chip a bit at a time, driven by its data, clock and reset lines. Each rising clock
 * edge either shifts the latched input bit into a buffer of received digits or, once a read
 * command has been obeyed, shifts the addressed word out. After each received bit the buffer is
 * compared with the interface's command patterns, and a match is carried out at once and empties
 * it. Asserting reset is what ends a read and drops a half-sent command. The free functions pass
 * calls on to a single static chip, which eeprom_init must set up before the others mean anything.
 */
#include "devices/eeprom.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_type.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/save_state.h"

namespace vesk {
namespace {

constexpr size_t largest_image = 1024;
constexpr int most_command_bits = 39;

// After a reset the chip is busy for this many reads, which stands for its write cycle.
constexpr int busy_reads = 5;

// '*' gives way at the first bit equal to the one after it, with no second try. Against "*110",
// "00110" matches: two zeros are skipped, then 1, 1 and 0 agree. "0100110" fails, because the
// first 1 ends the skipping and a 0 follows it.
bool matches(std::string_view received, std::string_view pattern) {
    if (pattern.empty() || received.empty()) return false;
    for (const char digit : received) {
        if (pattern.starts_with('*')) {
            if (pattern.size() < 2 || digit != pattern[1]) continue;
            pattern.remove_prefix(1);
        }
        if (pattern.empty()) return false;
        if (pattern[0] != digit && pattern[0] != 'x' && pattern[0] != 'X') return false;
        pattern.remove_prefix(1);
    }
    return pattern.empty();
}

class Eeprom {
public:
    void start(const EepromInterface& interface) {
        chip_ = interface;
        std::ranges::fill(image(), 0xff);
        locked_ = !chip_.cmd_unlock.empty();

        state_save_add("eeprom", 0, "data", data_);
        state_save_add("eeprom", 0, "serial buffer", serial_buffer_);
        state_save_add_int("eeprom", 0, "clock line", &clock_line_);
        state_save_add_int("eeprom", 0, "reset line", &reset_line_);
        state_save_add_int("eeprom", 0, "locked", &locked_);
        state_save_add_int("eeprom", 0, "serial count", &serial_count_);
        state_save_add_int("eeprom", 0, "latch", &latch_);
        state_save_add_int("eeprom", 0, "reset delay", &reset_delay_);
        state_save_add_int("eeprom", 0, "clock count", &clock_count_);
        state_save_add_int("eeprom", 0, "data bits", &shifter_);
        state_save_add_int("eeprom", 0, "address", &read_address_);
        state_save_add("eeprom", 0, "sending", sending_);
    }

    std::span<u8> data() { return data_; }
    // The standard interface, with 6 address bits and 16 data bits, gives (16 << 6) / 8 = 128
    // bytes.
    std::span<u8> image() { return data().first((chip_.data_bits << chip_.address_bits) / 8); }

    void write_bit(bool level) { latch_ = level; }

    void set_clock(int state) {
        const bool edge = state == LINE_PULSE || (clock_line_ == 0 && state != 0);
        // A pulse counts as an edge whatever level came before it; a plain level counts only when
        // the line was 0.
        if (edge && !reset_line_) sending_ ? shift_out() : shift_in();
        clock_line_ = state;
    }

    void set_reset(bool asserted) {
        reset_line_ = asserted;
        if (!asserted) return;
        if (serial_count_ != 0) {
            error_log_printf("EEPROM reset, buffer = %s\n", std::string(received()).c_str());
        }
        serial_count_ = 0;
        sending_ = false;
        reset_delay_ = busy_reads;
    }

    u8 read_bit() {
        // The bit just above the word is the one on the output. A freshly fetched word leaves it
        // 0, which supplies the leading zero before the first clock.
        if (sending_) return bit(shifter_, chip_.data_bits);
        if (reset_delay_ <= 0) return 1;
        --reset_delay_;
        return 0;
    }

private:
    // A loaded state can hold any count.
    std::string_view received() const {
        return {serial_buffer_.data(), size_t(std::clamp(serial_count_, 0, most_command_bits))};
    }

    // Whether the bits received are this command and then `operand_bits` more.
    bool is_command(std::string_view pattern, int operand_bits) const {
        // The strict comparison leaves at least one bit for the command itself and is tested
        // first, so that the length passed to substr cannot go negative.
        return serial_count_ > operand_bits &&
               matches(received().substr(0, serial_count_ - operand_bits), pattern);
    }

    u32 last_bits(int count) const {
        u32 value = 0;
        for (const char digit : received().substr(serial_count_ - count)) {
            value = value << 1 | (digit == '1');
        }
        return value;
    }

    void fetch(u32 address) {
        // Masking the address makes a multiple read wrap: with 6 address bits, 63 + 1 becomes 0.
        read_address_ = int(bits(address, 0, chip_.address_bits));
        shifter_ =
            chip_.data_bits == 16 ? load_be<u16>(&data_[2 * read_address_]) : data_[read_address_];
        clock_count_ = 0;
        sending_ = true;
        error_log_printf("EEPROM read %04x from address %02x\n", shifter_, read_address_);
    }

    void store(u32 address, u32 word) {
        if (locked_) {
            error_log_printf("Error: EEPROM is locked\n");
        } else if (chip_.data_bits == 16) {
            store_be(&data_[2 * address], u16(word));
        } else {
            data_[address] = u8(word);
        }
    }

    // A zero comes first, then the word from its top bit down, then ones.
    void shift_out() {
        // At 16 data bits the 17th clock fetches the next word and shifts it at once, so its top
        // bit follows directly with no zero between. Without multiple reads the count stops one
        // past the word size, so this test does not hold again.
        if (clock_count_ == chip_.data_bits && chip_.enable_multi_read)
            fetch(u32(read_address_) + 1);
        shifter_ = int(u32(shifter_) << 1 | 1);
        if (clock_count_ <= chip_.data_bits) ++clock_count_;
    }

    void shift_in() {
        // Skipped leading bits take up room too. Once 39 bits are held without a match, further
        // ones are dropped until a reset empties the buffer.
        if (serial_count_ < 0 || serial_count_ >= most_command_bits) {
            error_log_printf("error: EEPROM serial buffer overflow\n");
            return;
        }
        serial_buffer_[serial_count_++] = latch_ ? '1' : '0';
        if (obey()) serial_count_ = 0;
    }

    bool obey() {
        const int address_bits = chip_.address_bits;
        if (is_command(chip_.cmd_read, address_bits)) {
            fetch(last_bits(address_bits));
        } else if (is_command(chip_.cmd_erase, address_bits)) {
            error_log_printf("EEPROM erase address %02x\n", last_bits(address_bits));
            store(last_bits(address_bits), 0);
        } else if (is_command(chip_.cmd_write, address_bits + chip_.data_bits)) {
            // The operands arrive address first: of the last 22 bits in the standard layout, the
            // upper 6 are the address and the lower 16 the word.
            const u32 address = last_bits(address_bits + chip_.data_bits) >> chip_.data_bits;
            const u32 word = last_bits(chip_.data_bits);
            error_log_printf("EEPROM write %04x to address %02x\n", word, address);
            store(address, word);
        } else if (is_command(chip_.cmd_lock, 0)) {
            error_log_printf("EEPROM lock\n");
            locked_ = true;
        } else if (is_command(chip_.cmd_unlock, 0)) {
            error_log_printf("EEPROM unlock\n");
            locked_ = false;
        } else {
            return false;
        }
        return true;
    }

    EepromInterface chip_{};
    std::array<u8, largest_image> data_{};
    std::array<char, most_command_bits + 1> serial_buffer_{};
    int serial_count_ = 0;
    int latch_ = 0;
    int clock_line_ = 1;
    int reset_line_ = 1;
    int reset_delay_ = 0;
    int locked_ = 0;
    bool sending_ = false;
    int shifter_ = 0;
    int read_address_ = 0;
    int clock_count_ = 0;
} eeprom;

}  // namespace

void eeprom_init(const EepromInterface& interface) {
    eeprom = {};
    // An interface that is too large leaves the chip with no commands and an image of zero bytes.
    if ((u64(interface.data_bits) << interface.address_bits) / 8 > largest_image) {
        ui_popup_message("EEPROM larger than eeprom allows");
        return;
    }
    eeprom.start(interface);
}

void eeprom_write_bit(bool level) { eeprom.write_bit(level); }
void eeprom_set_clock_line(int state) { eeprom.set_clock(state); }
void eeprom_set_reset_line(bool asserted) { eeprom.set_reset(asserted); }
u8 eeprom_read_bit() { return eeprom.read_bit(); }

void eeprom_load(OsdFile& file) {
    // The file is read into a separate buffer, so a short one leaves the chip's contents
    // untouched.
    std::vector<u8> image(eeprom.image().size());
    if (osd_fread(file, image) == image.size()) eeprom_set_data(image);
}

void eeprom_save(OsdFile& file) { osd_fwrite(file, eeprom.image()); }

void eeprom_set_data(std::span<const u8> image) {
    std::copy_n(image.begin(), std::min(image.size(), largest_image), eeprom.data().begin());
}

std::span<u8> eeprom_get_data() { return eeprom.data(); }

}  // namespace vesk
