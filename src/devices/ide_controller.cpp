/*
 * Emulates the registers of an IDE channel and moves disk sectors through one sector-sized buffer.
 * A read command arms a timer whose callback fills the buffer, requests data and raises the
 * interrupt; the host then drains it through the data port. A write runs the other way: the host
 * fills the buffer, and its last byte arms the timer. The buffer offset, the request bit in the
 * status and the sector count drive these steps and must agree. The bus handlers at the end turn
 * word offsets and byte masks into byte addresses and sizes.
 */
#include "devices/ide_controller.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/timer.h"
#include "devices/hard_disk.h"

namespace vesk {
namespace {

enum Register : u32 {
    CONFIG_UNKNOWN = 0x034,
    CONFIG_INDEX = 0x038,
    CONFIG_DATA = 0x03c,
    DATA = 0x1f0,
    // The names without a value count up from DATA, so ERROR is 0x1f1 and STATUS_COMMAND 0x1f7;
    // their order is the port order.
    ERROR,
    SECTOR_COUNT,
    SECTOR_NUMBER,
    CYLINDER_LOW,
    CYLINDER_HIGH,
    DRIVE_HEAD,
    STATUS_COMMAND,
    STATUS_CONTROL = 0x3f6,
};

enum Command : u8 {
    READ_SECTORS = 0x20,
    WRITE_SECTORS = 0x30,
    SET_DRIVE_PARAMETERS = 0x91,
    IDENTIFY = 0xec,
};

constexpr u8 STATUS_ERROR = 0x01;
constexpr u8 DATA_REQUEST = 0x08;
constexpr u8 SEEK_COMPLETE = 0x10;
constexpr u8 DRIVE_READY = 0x40;
constexpr u8 BUSY = 0x80;

constexpr u8 ERROR_BAD_SECTOR = 0x80;
constexpr u8 SOFT_RESET = 0x04;

constexpr double sector_time = 100e-6;
constexpr double reset_time = 5e-3;

u32 pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

class IdeController {
public:
    void start(const IdeInterface& interface, HardDisk* disk, TimerCallback on_transfer) {
        interrupt_ = interface.interrupt;
        disk_ = disk;
        transfer_timer_ = timer_new(on_transfer);
        // A soft reset ends by running the ordinary reset, which replaces BUSY with DRIVE_READY.
        reset_timer_ = timer_new([](int) { ide_controller_reset(0); });
        // Without a header the geometry stays zero until SET_DRIVE_PARAMETERS, which gives heads
        // and sectors but no cylinders.
        if (const HardDiskHeader* const header = hard_disk_get_header(disk)) {
            num_cylinders_ = u16(header->cylinders);
            num_heads_ = u8(header->heads);
            num_sectors_ = u8(header->sectors);
        }
    }

    // Nothing that was due before the reset comes after it: a sector, or a soft reset's end.
    void reset() {
        timer_set_enabled(transfer_timer_, false);
        timer_set_enabled(reset_timer_, false);
        // Assigning the whole byte also drops BUSY, DATA_REQUEST and the error bit. The sector
        // count, the position and the geometry keep their values.
        status_ = DRIVE_READY | SEEK_COMPLETE;
        error_ = 0;
        buffer_offset_ = 0;
        set_interrupt(false);
    }

    u32 read(u32 address, int size) {
        // The data port is served before the log call, so sector data does not flood the log. The
        // other registers give their whole value whatever the size.
        if (address == DATA) return read_data(size);
        error_log_printf("%08X:IDE read at %03X, size=%d\n", pc(), address, size);
        switch (address) {
        case ERROR: return error_;
        case SECTOR_COUNT: return sector_count_;
        case SECTOR_NUMBER: return cur_sector_;
        case CYLINDER_LOW: return low_byte(cur_cylinder_);
        case CYLINDER_HIGH: return high_byte(cur_cylinder_);
        case DRIVE_HEAD: return cur_head_reg_;
        case STATUS_COMMAND:
            // Reading the status here acknowledges the interrupt; STATUS_CONTROL gives the same
            // byte and leaves the interrupt pending.
            if (interrupt_pending_) set_interrupt(false);
            return status_;
        case STATUS_CONTROL: return status_;
        case CONFIG_UNKNOWN: return config_unknown_;
        case CONFIG_INDEX: return config_register_num_;
        case CONFIG_DATA: return has_config_register() ? config_register_[config_register_num_] : 0;
        default:
            error_log_printf("%08X:unknown IDE read at %03X, size=%d\n", pc(), address, size);
            return 0;
        }
    }

    void write(u32 address, int size, u32 data) {
        if (address == DATA) return write_data(size, data);
        error_log_printf("%08X:IDE write to %03X = %08X, size=%d\n", pc(), address, data, size);
        const u8 byte = low_byte(data);
        switch (address) {
        // A byte of 0 asks for 256 sectors, which needs the 16-bit count.
        case SECTOR_COUNT: sector_count_ = byte == 0 ? 256 : byte; break;
        case SECTOR_NUMBER: cur_sector_ = byte; break;
        // Each cylinder port replaces one byte and keeps the other: with 0x0123 held, writing 0x45
        // here gives 0x0145.
        case CYLINDER_LOW: cur_cylinder_ = make_word(high_byte(cur_cylinder_), byte); break;
        case CYLINDER_HIGH: cur_cylinder_ = make_word(byte, low_byte(cur_cylinder_)); break;
        case DRIVE_HEAD:
            cur_head_reg_ = byte;
            cur_head_ = byte & 0x0f;
            break;
        case STATUS_COMMAND: obey(byte); break;
        case STATUS_CONTROL:
            adapter_control_ = byte;
            if (byte != SOFT_RESET) break;
            // The reset ends any command: a sector due to be read or written is not.
            timer_set_enabled(transfer_timer_, false);
            // The drive shows busy and not ready until the reset timer fires, so a program that
            // polls the status sees the reset begin and end.
            status_ = (status_ & ~DRIVE_READY) | BUSY;
            timer_arm(reset_timer_, reset_time);
            break;
        case CONFIG_UNKNOWN: config_unknown_ = byte; break;
        case CONFIG_INDEX: config_register_num_ = byte; break;
        case CONFIG_DATA:
            if (has_config_register()) config_register_[config_register_num_] = byte;
            break;
        default: break;
        }
    }

    // Runs when the transfer timer fires, with the command it was armed with, and moves one sector
    // between the disk and the buffer.
    void transfer_sector(int command) {
        const bool writing = command == WRITE_SECTORS;
        const bool done = (writing ? hard_disk_write(disk_, lba(), buffer_)
                                   : hard_disk_read(disk_, lba(), buffer_)) == 1;
        // This must come before the outcome is recorded: it clears the error bit and the error
        // register, and would wipe out a failure.
        request_data();
        if (done) {
            next_sector();
            // The call counts a sector, so it may run once for each. A read's sector is counted in
            // `read_data` instead, when the host has taken it. After the last written sector no
            // more data is wanted, and the request just made is withdrawn.
            if (writing && !more_sectors()) status_ &= ~DATA_REQUEST;
        } else {
            // The position is not advanced, so the registers still name the sector that failed.
            status_ |= STATUS_ERROR;
            error_ = ERROR_BAD_SECTOR;
        }
        set_interrupt(true);
    }

private:
    // The index register takes any byte, but there are 16 registers; beyond them a read gives 0
    // and a write is dropped.
    bool has_config_register() const { return config_register_num_ < config_register_.size(); }

    // Sectors count from 1, hence the final subtraction. With 16 heads and 63 sectors, C=2 H=3 S=4
    // gives (2 * 16 + 3) * 63 + 4 - 1 = 2208.
    u32 lba() const {
        return (u32{cur_cylinder_} * num_heads_ + cur_head_) * num_sectors_ + cur_sector_ - 1;
    }

    // The comparison uses the sector just done. With 63 sectors and 16 heads, S=62 moves to 63,
    // while H=15 S=63 moves to H=0 S=1 of the next cylinder.
    void next_sector() {
        if (cur_sector_++ < num_sectors_) return;
        cur_sector_ = 1;
        if (++cur_head_ < num_heads_) return;
        cur_head_ = 0;
        ++cur_cylinder_;
    }

    // Counts one sector as done.
    bool more_sectors() { return sector_count_ != 0 && --sector_count_ != 0; }

    // The flag and the output line change together, because a status read looks at the flag to
    // decide whether to lower the line.
    void set_interrupt(bool raised) {
        interrupt_pending_ = raised;
        drive(interrupt_, raised);
    }

    void request_data() {
        status_ = (status_ & ~(BUSY | STATUS_ERROR)) | SEEK_COMPLETE | DATA_REQUEST;
        error_ = 0;
    }

    // The command travels as the timer's parameter and comes back to `transfer_sector`. BUSY stays
    // set until `request_data` clears it.
    void start_transfer(Command command) {
        status_ |= BUSY;
        timer_arm(transfer_timer_, sector_time, command);
    }

    // The part of the buffer that an access to the data port covers; none past the sector's end.
    std::span<u8> take_from_buffer(int size) {
        // With no request pending the span is empty, so a read returns 0 and a write is dropped.
        if (!(status_ & DATA_REQUEST)) return {};
        const std::span<u8> bytes = std::span(buffer_).subspan(
            buffer_offset_, std::min<size_t>(size, SECTOR_SIZE - buffer_offset_));
        // The offset returns to 0 when the sector's last byte is taken. Callers rely on this: a
        // span with bytes in it and an offset of 0 mean that the buffer is complete.
        buffer_offset_ = (buffer_offset_ + bytes.size()) % SECTOR_SIZE;
        if (buffer_offset_ == 0) status_ &= ~DATA_REQUEST;
        return bytes;
    }

    u32 read_data(int size) {
        const std::span<u8> bytes = take_from_buffer(size);
        u32 data = 0;
        // The lowest byte comes first: 0x11 then 0x22 reads as 0x2211. Bytes cut off at the
        // sector's end read as 0.
        for (size_t i = 0; i < bytes.size(); ++i) data |= u32{bytes[i]} << (8 * i);
        // With a count of 2, the first drained buffer leaves 1 and fetches the next sector; the
        // second leaves 0 and nothing more starts.
        if (!bytes.empty() && buffer_offset_ == 0 && more_sectors()) start_transfer(READ_SECTORS);
        return data;
    }

    void write_data(int size, u32 data) {
        const std::span<u8> bytes = take_from_buffer(size);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(data >> (8 * i));
        if (!bytes.empty() && buffer_offset_ == 0) start_transfer(WRITE_SECTORS);
    }

    void log_transfer(const char* direction) const {
        error_log_printf("IDE %s multiple: C=%d H=%d S=%d LBA=%d count=%d\n", direction,
                         cur_cylinder_, cur_head_, cur_sector_, lba(), sector_count_);
    }

    void identify() {
        const u16 words[] = {
            0x045a,      num_cylinders_, 0, num_heads_, u16(num_sectors_ * SECTOR_SIZE),
            SECTOR_SIZE, num_sectors_};
        // Words that are not listed must read as 0 and not as bytes of an earlier sector.
        buffer_ = {};
        for (size_t i = 0; i < std::size(words); ++i) store_le(&buffer_[2 * i], words[i]);
        std::fill_n(&buffer_[20], 20, ' ');  // the serial number
        buffer_offset_ = 0;
        // The block leaves through the data port like a sector. A count of 1 ends the command
        // there; a larger one left from before would start reading the disk.
        sector_count_ = 1;
        request_data();
    }

    void obey(u8 command) {
        set_interrupt(false);
        switch (command) {
        case READ_SECTORS:
            log_transfer("Read");
            buffer_offset_ = 0;
            return start_transfer(READ_SECTORS);
        case WRITE_SECTORS:
            log_transfer("Write");
            buffer_offset_ = 0;
            // The host's data comes first, so it is requested at once and without an interrupt;
            // the first interrupt follows the first sector's transfer.
            status_ |= DATA_REQUEST;
            return;
        case SET_DRIVE_PARAMETERS:
            error_log_printf("IDE Set configuration (%d heads, %d sectors)\n", cur_head_ + 1,
                             sector_count_);
            num_sectors_ = u8(sector_count_);
            // The head field holds the highest head number, so 15 there means 16 heads. From here
            // on `lba` works with this geometry and not the header's.
            num_heads_ = cur_head_ + 1;
            return set_interrupt(true);
        case IDENTIFY:
            error_log_printf("IDE Read features\n");
            identify();
            return set_interrupt(true);
        default: error_log_printf("IDE unknown command (%02X)\n", command);
        }
    }

    OutputLine interrupt_ = nullptr;
    HardDisk* disk_ = nullptr;
    Timer* transfer_timer_ = nullptr;
    Timer* reset_timer_ = nullptr;

    u8 adapter_control_ = 0;
    u8 status_ = 0;
    u8 error_ = 0;
    bool interrupt_pending_ = false;
    std::array<u8, SECTOR_SIZE> buffer_{};
    size_t buffer_offset_ = 0;
    u16 sector_count_ = 0;

    u16 cur_cylinder_ = 0;
    u8 cur_sector_ = 0;  // from 1
    u8 cur_head_ = 0;
    u8 cur_head_reg_ = 0;
    u16 num_cylinders_ = 0;
    u8 num_sectors_ = 0;
    u8 num_heads_ = 0;

    u8 config_unknown_ = 0;
    std::array<u8, 16> config_register_{};
    u8 config_register_num_ = 0;
} controller;

// The bytes of a bus-wide element that an access touches.
template <typename T>
struct Access {
    // Set mask bits mark the bytes left alone. A 16-bit access at offset 0xf8 with mask 0x00ff has
    // shift 8, address 0x1f1 and size 1. The modulo turns the count for an all-ones mask into
    // shift 0, which keeps the shifts below the type's width.
    Access(u32 offset, T mem_mask)
        : shift(std::countr_one(mem_mask) % (8 * sizeof(T)) / 8 * 8),
          address(offset * sizeof(T) + shift / 8),
          size(std::popcount(T(~mem_mask)) / 8) {}

    T read() const { return T(controller.read(address, size) << shift); }
    void write(T data) const { controller.write(address, size, data >> shift); }

    u32 shift;
    u32 address;
    int size;
};

}  // namespace

void ide_controller_init(int, const IdeInterface& interface, std::string_view disk_name) {
    // A fresh object drops the geometry, registers and buffer of an earlier run before `start`
    // fills in the new ones.
    controller = {};
    controller.start(interface, disk_name.empty() ? nullptr : ide_open_disk_image(disk_name),
                     [](int command) { controller.transfer_sector(command); });
}

void ide_controller_reset(int) { controller.reset(); }

HardDisk* ide_open_disk_image(std::string_view name) {
    // Cuts the name at its last dot; without one, `rfind` gives npos and the whole name is kept.
    const std::string stem(name.substr(0, name.rfind('.')));
    HardDisk* const base = hard_disk_open(stem + ".chd", false);
    if (!base) return nullptr;

    HardDisk* difference = hard_disk_open(stem + ".dif", true, base);
    // A new file is made for this error alone, so one that exists but fails to open is not
    // overwritten.
    if (hard_disk_get_last_error() == DISK_ERR_NOT_FOUND) {
        HardDiskHeader header = *hard_disk_get_header(base);
        header.flags |= DISK_HAS_PARENT | DISK_IS_WRITEABLE;
        header.compression = DISK_COMPRESSION_NONE;
        // The base's checksum becomes the parent's, which ties the new image to this base, and its
        // own is cleared.
        header.parentmd5 = std::exchange(header.md5, {});
        if (hard_disk_create(stem + ".dif", header) == DISK_OK) {
            difference = hard_disk_open(stem + ".dif", true, base);
        }
    }
    if (difference) return difference;
    std::fprintf(stderr, "Cannot use %s.dif (error %d): the disk will refuse writes\n",
                 stem.c_str(), hard_disk_get_last_error());
    return base;
}

u32 ide_controller_read(int, u32 address, int size) { return controller.read(address, size); }

void ide_controller_write(int, u32 address, int size, u32 data) {
    controller.write(address, size, data);
}

u16 ide_controller_0_read16(u32 offset, u16 mem_mask) { return Access(offset, mem_mask).read(); }
u32 ide_controller_0_read32(u32 offset, u32 mem_mask) { return Access(offset, mem_mask).read(); }

void ide_controller_0_write16(u32 offset, u16 data, u16 mem_mask) {
    Access(offset, mem_mask).write(data);
}

void ide_controller_0_write32(u32 offset, u32 data, u32 mem_mask) {
    Access(offset, mem_mask).write(data);
}

}  // namespace vesk
