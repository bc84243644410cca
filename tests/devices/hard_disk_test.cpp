#include "devices/hard_disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "base/text.h"
#include "devices/ide_controller.h"
#include "support/scratch_directory.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

std::string hex(const Md5Digest& digest) {
    std::string text;
    for (const u8 byte : digest) text += string_printf("%02x", byte);
    return text;
}

TEST(Md5, GivesThePublishedDigests) {
    Md5 md5;
    EXPECT_EQ(hex(md5.digest()), "d41d8cd98f00b204e9800998ecf8427e");
    for (int i = 0; i < 8; ++i)
        md5.add(std::array<u8, 10>{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'});
    EXPECT_EQ(hex(md5.digest()), "57edf4a22be3c955ac49da2e2107b67a");
}

class Disk : public testing::Test {
protected:
    static constexpr const char* base_path = "roms/test/game.chd";

    Disk() {
        machine.start();
        hard_disk_set_interface(&game_disk_files);
    }
    ~Disk() override { hard_disk_close_all(); }

    // The dump's first half is noise, which does not deflate; the second half does.
    void make_base(u32 hunksize, u32 cylinders) {
        dump.assign(size_t{cylinders} * 2 * 4 * SECTOR_SIZE, 0x11);
        Noise(1).fill(std::span(dump).first(dump.size() / 2));
        write_file("roms/test/dump.raw", dump);
        ASSERT_EQ(hard_disk_compress("dump.raw", 0, "made.chd",
                                     {.compression = DISK_COMPRESSION_ZLIB,
                                      .hunksize = hunksize,
                                      .cylinders = cylinders,
                                      .heads = 2,
                                      .sectors = 4}),
                  DISK_OK);
        write_file(base_path, read_file("diff/made.chd"));
    }

    std::vector<u8> read_all(HardDisk* disk) const {
        std::vector<u8> bytes(dump.size());
        EXPECT_EQ(hard_disk_read(disk, 0, bytes), dump.size() / SECTOR_SIZE);
        return bytes;
    }

    ScratchDirectory directory;
    TestMachine machine;
    std::vector<u8> dump;
};

TEST_F(Disk, AnImageReadsBackAsItsDumpAtTheSmallestAndLargestHunkSize) {
    for (const auto& [hunksize, cylinders] : {std::pair{1, 4}, {2048, 512}}) {
        make_base(hunksize, cylinders);
        HardDisk* const disk = hard_disk_open("game.chd", false);
        ASSERT_NE(disk, nullptr);
        EXPECT_TRUE(read_all(disk) == dump);
        EXPECT_LT(read_file(base_path).size(), dump.size() * 6 / 10);

        Md5 md5;
        md5.add(dump);
        EXPECT_EQ(hard_disk_get_header(disk)->md5, md5.digest());
        EXPECT_EQ(hard_disk_write(disk, 0, dump), 0u);
        hard_disk_close(disk);
    }
}

TEST_F(Disk, ADamagedImageIsRefused) {
    struct Damage {
        size_t offset;
        u32 value;
        HardDiskError error;
    };
    constexpr Damage damages[] = {
        {0, 0, DISK_ERR_BAD_MAGIC},          {20, 2, DISK_ERR_BAD_PARAMETER},
        {24, 0, DISK_ERR_BAD_PARAMETER},     {24, 2049, DISK_ERR_BAD_PARAMETER},
        {28, 0xffffffff, DISK_ERR_READ},     {28, 7, DISK_ERR_BAD_FILE},
        {76, 0x00801000, DISK_ERR_BAD_FILE},  // a hunk stored longer than a hunk
    };
    make_base(4, 4);
    const std::vector<u8> good = read_file(base_path);
    for (const Damage& damage : damages) {
        std::vector<u8> image = good;
        store_be(&image[damage.offset], damage.value);
        write_file(base_path, image);
        EXPECT_EQ(hard_disk_open("game.chd", false), nullptr);
        EXPECT_EQ(hard_disk_get_last_error(), damage.error) << damage.offset;
    }

    write_file(base_path, std::span(good).first(good.size() - 1));
    HardDisk* const cut_short = hard_disk_open("game.chd", false);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(hard_disk_read(cut_short, 0, dump), 28u);

    EXPECT_EQ(hard_disk_open("missing.dif", false), nullptr);
    EXPECT_EQ(hard_disk_open("missing.dif", true), nullptr);
    EXPECT_FALSE(file_exists("diff/missing.dif"));
}

// Hunk 0's map entry at the edges of its fields: bits 0-43 the offset, bits 44-63 the length.
// The image has 8 hunks of 4 sectors, so its data starts after 76 + 8 x 8 + 8 = 148 bytes; a raw
// hunk is 2,048 bytes and a shorter one is deflated.
TEST_F(Disk, AHunkOutsideItsFileIsRefused) {
    make_base(4, 4);
    const std::vector<u8> good = read_file(base_path);
    const u64 size = good.size();
    const auto entry = [](u64 length, u64 offset) { return length << 44 | offset; };
    struct Row {
        const char* name;
        u64 entry;
        HardDiskError open_error;
        u32 sectors;  // of hunk 0's 4, where the image opens
        HardDiskError read_error;
    };
    const Row rows[] = {
        {"raw, at the start of the data", entry(2048, 148), DISK_OK, 4, DISK_OK},
        {"raw, over the terminator's last byte", entry(2048, 147), DISK_ERR_BAD_FILE},
        {"raw, ending at the end of the file", entry(2048, size - 2048), DISK_OK, 4, DISK_OK},
        {"raw, one byte past the end", entry(2048, size - 2047), DISK_OK, 0, DISK_ERR_READ},
        {"raw, at the top offset", entry(2048, 0xfffffffffff), DISK_OK, 0, DISK_ERR_READ},
        {"noise read as deflated", entry(2047, 148), DISK_OK, 0, DISK_ERR_DECOMPRESS},
        {"a length of 0 is a whole megabyte", entry(0, 148), DISK_ERR_BAD_FILE},
        {"the top length", entry(0xfffff, 148), DISK_ERR_BAD_FILE},
        {"absent, and no parent", 0, DISK_OK, 0, DISK_ERR_BAD_PARAMETER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<u8> image = good;
        store_be(&image[76], row.entry);
        write_file(base_path, image);
        HardDisk* const disk = hard_disk_open("game.chd", false);
        EXPECT_EQ(hard_disk_get_last_error(), row.open_error);
        if (row.open_error != DISK_OK) {
            EXPECT_EQ(disk, nullptr);
            continue;
        }
        std::vector<u8> sectors(4 * SECTOR_SIZE);
        EXPECT_EQ(hard_disk_read(disk, 0, sectors), row.sectors);
        EXPECT_EQ(hard_disk_get_last_error(), row.read_error);
        std::vector<u8> next(SECTOR_SIZE);
        EXPECT_EQ(hard_disk_read(disk, 4, next), 1u) << "hunk 1 is unharmed";
        EXPECT_TRUE(std::equal(next.begin(), next.end(), &dump[4 * SECTOR_SIZE]));
        hard_disk_close(disk);
    }

    // The map begins where the header's length says.
    for (const auto& [length, error] :
         {std::pair{84u, DISK_ERR_BAD_FILE}, {0xffffffffu, DISK_ERR_READ}}) {
        std::vector<u8> image = good;
        store_be(&image[8], length);
        write_file(base_path, image);
        EXPECT_EQ(hard_disk_open("game.chd", false), nullptr);
        EXPECT_EQ(hard_disk_get_last_error(), error) << length;
    }
}

// A difference image (uncompressed, writeable) whose hunk 0 is listed far past the end of the
// file, as a damaged or hostile file may have it. Its data starts after 76 + 8 x 8 + 8 = 148
// bytes and holds hunk 0 alone (2,048 bytes), so the file is 2,196 bytes long. The far hunk reads
// nothing and takes no write, and a new hunk goes where the file ends, not past the far one.
TEST_F(Disk, AHunkListedPastTheEndOfAWriteableImageTakesNoWrite) {
    make_base(4, 4);
    ASSERT_EQ(hard_disk_write(ide_open_disk_image("game"), 0, std::span(dump).first(2048)), 4u);
    hard_disk_close_all();
    const std::vector<u8> good = read_file("diff/game.dif");
    ASSERT_EQ(good.size(), 2196u);

    struct Row {
        const char* name;
        u64 offset;
        u32 sectors;  // read or written at sector 0
        HardDiskError error;
    };
    const Row rows[] = {
        {"in its place", 148, 1, DISK_OK},
        {"a terabyte on", u64{1} << 40, 0, DISK_ERR_READ},
        {"at the top offset", 0xfffffffffff, 0, DISK_ERR_READ},
    };
    std::vector<u8> written(SECTOR_SIZE);
    Noise(7).fill(written);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<u8> image = good;
        store_be(&image[76], u64{2048} << 44 | row.offset);
        write_file("diff/game.dif", image);
        HardDisk* const base = hard_disk_open("game.chd", false);
        HardDisk* const disk = hard_disk_open("game.dif", true, base);
        ASSERT_NE(disk, nullptr);

        std::vector<u8> sector(SECTOR_SIZE);
        EXPECT_EQ(hard_disk_read(disk, 0, sector), row.sectors);
        EXPECT_EQ(hard_disk_get_last_error(), row.error);
        EXPECT_EQ(hard_disk_write(disk, 0, written), row.sectors);
        EXPECT_EQ(hard_disk_get_last_error(), row.sectors ? DISK_OK : DISK_ERR_WRITE);
        EXPECT_EQ(hard_disk_write(disk, 4, written), 1u) << "hunk 1, absent until now";
        hard_disk_close_all();

        // Hunk 1 was appended at the file's end, 2,196, and nothing went further.
        ASSERT_EQ(std::filesystem::file_size("diff/game.dif"), 2196u + 2048u);
        image = read_file("diff/game.dif");
        EXPECT_EQ(load_be<u64>(&image[84]), u64{2048} << 44 | 2196);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), &image[2196]));
        EXPECT_TRUE(std::equal(image.begin() + 2196 + 512, image.end(), &dump[5 * SECTOR_SIZE]))
            << "the rest of hunk 1 from the base";
        EXPECT_EQ(load_be<u64>(&image[76]), u64{2048} << 44 | row.offset) << "hunk 0 as listed";
        if (row.sectors) {
            EXPECT_TRUE(std::equal(written.begin(), written.end(), &image[148]));
        } else {
            EXPECT_TRUE(std::equal(&image[148], &image[2196], &dump[0])) << "hunk 0's old bytes";
        }
    }
}

// The same on a deflated image that takes writes itself (made writeable by the compression): the
// far hunk 0 cannot be read whole, so a sector of it is not written, and a rewritten hunk 1 that
// no longer fits its place goes where the file ends.
TEST_F(Disk, AHunkListedPastTheEndOfADeflatedImageTakesNoWrite) {
    dump.assign(size_t{8} * 4 * SECTOR_SIZE, 0x11);
    write_file("roms/test/dump.raw", dump);
    ASSERT_EQ(hard_disk_compress("dump.raw", 0, "made.chd",
                                 {.flags = DISK_IS_WRITEABLE,
                                  .compression = DISK_COMPRESSION_ZLIB,
                                  .hunksize = 4,
                                  .cylinders = 4,
                                  .heads = 2,
                                  .sectors = 4}),
              DISK_OK);
    std::vector<u8> image = read_file("diff/made.chd");
    const u64 size = image.size();
    store_be(&image[76], u64{16} << 44 | (u64{1} << 40));
    write_file("diff/game.dif", image);

    HardDisk* const disk = hard_disk_open("game.dif", true);
    ASSERT_NE(disk, nullptr);
    std::vector<u8> noise(SECTOR_SIZE);
    Noise(5).fill(noise);
    EXPECT_EQ(hard_disk_write(disk, 0, noise), 0u);
    EXPECT_EQ(hard_disk_get_last_error(), DISK_ERR_READ);
    EXPECT_EQ(hard_disk_write(disk, 4, noise), 1u) << "hunk 1, now too long for its place";
    hard_disk_close_all();

    ASSERT_LT(std::filesystem::file_size("diff/game.dif"), size + 2048);
    image = read_file("diff/game.dif");
    const u64 entry = load_be<u64>(&image[84]);
    EXPECT_EQ(entry & 0xfffffffffff, size) << "hunk 1 went where the file ended";
    EXPECT_EQ(image.size(), size + (entry >> 44));
}

std::vector<std::string> progress_texts;

// Four hunks of noise (2,048 bytes each, none of which deflates, so each is stored raw). The read
// of hunk 2 from the dump takes half a second of the processor's clock, so a report is due once
// hunk 2 is written: three hunks, 6,144 bytes, are done, and the image ends at 76 + 4 x 8 + 8 + 3 x
// 2,048 = 6,260 bytes, a ratio of 100 - 626,000 / 6,144 = -1 percent (the map and header are
// all it has gained). No report comes at the other hunks, which take no time.
TEST_F(Disk, CompressingReportsTheBlockAndItsRatio) {
    dump.resize(4 * 2048);
    Noise(3).fill(dump);
    write_file("roms/test/dump.raw", dump);
    HardDiskInterface files = game_disk_files;
    files.read = [](OsdFile& file, u64 offset, std::span<u8> buffer) {
        if (osd_file_path(file).ends_with("dump.raw") && offset == 2 * 2048) {
            for (const std::clock_t start = std::clock();
                 std::clock() - start < CLOCKS_PER_SEC * 6 / 10;) {
            }
        }
        return game_disk_files.read(file, offset, buffer);
    };
    hard_disk_set_interface(&files);
    progress_texts.clear();
    ASSERT_EQ(
        hard_disk_compress("dump.raw", 0, "made.chd",
                           {.compression = DISK_COMPRESSION_ZLIB,
                            .hunksize = 4,
                            .cylinders = 2,
                            .heads = 2,
                            .sectors = 4},
                           "", [](std::string_view text) { progress_texts.emplace_back(text); }),
        DISK_OK);
    EXPECT_EQ(read_file("diff/made.chd").size(), 76u + 32 + 8 + 4 * 2048);
    EXPECT_THAT(progress_texts, testing::ElementsAre("Compressing block 2... (ratio=-1%)  \r"));
}

bool interrupt_line;

void ide_start(u8 command, u8 cylinder, u8 head, u8 sector, u8 count) {
    const u8 task_file[] = {count, sector, cylinder, 0, head, command};
    for (u32 i = 0; i < 6; ++i) ide_controller_write(0, 0x1f2 + i, 1, task_file[i]);
}

u8 ide_status() { return high_byte(ide_controller_0_read16(0x1f6 / 2, 0x00ff)); }

TEST_F(Disk, SectorsWrittenThroughIdeLandInTheDifferenceImage) {
    make_base(4, 4);
    const std::vector<u8> base = read_file(base_path);
    const IdeInterface wiring{[](int state) { interrupt_line = state; }};
    ide_controller_init(0, wiring, "game.img");
    ide_controller_reset(0);

    ide_start(0x30, 1, 1, 4, 2);  // sectors 15 and 16: a new head, cylinder and hunk
    for (u32 sector = 15; sector <= 16; ++sector) {
        for (u32 at = sector * SECTOR_SIZE; at < (sector + 1) * SECTOR_SIZE; at += 4) {
            store_le(&dump[at], at);
            ide_controller_0_write32(0x1f0 / 4, at, 0);
        }
        EXPECT_EQ(ide_status(), 0xd0);
        machine.run_for(101e-6);
        EXPECT_TRUE(interrupt_line);
        EXPECT_EQ(ide_status(), sector == 15 ? 0x58 : 0x50);
        EXPECT_FALSE(interrupt_line);
    }

    hard_disk_close_all();
    EXPECT_TRUE(read_all(ide_open_disk_image("game")) == dump);
    EXPECT_TRUE(read_file(base_path) == base);

    ide_controller_init(0, wiring, "game");
    ide_start(0x20, 2, 0, 1, 1);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_controller_0_read16(0x1f0 / 2, 0), 16 * SECTOR_SIZE);
    for (int i = 0; i < 128; ++i) ide_controller_read(0, 0x1f0, 4);  // the last is half outside
    EXPECT_EQ(ide_status() & 0x89, 0);

    ide_start(0x20, 4, 0, 1, 1);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_controller_read(0, 0x1f1, 1), 0x80u);

    ide_start(0xec, 0, 0, 1, 1);
    EXPECT_EQ(ide_controller_read(0, 0x1f0, 4), 0x0004045au);
}

// Each register at its address, read back on the register interface and on both buses; the byte
// lanes a bus access touches pick the register (mem_mask has 0 in every lane touched).
TEST_F(Disk, TheIdeRegistersAtTheirAddresses) {
    ide_controller_init(0, {}, "");
    ide_controller_reset(0);
    struct Row {
        u32 address;
        u8 written;
        u32 read;
    };
    constexpr Row rows[] = {
        {0x1f1, 0x55, 0},    // the error register takes no writes
        {0x1f2, 0x00, 256},  // a count of 0 is 256 sectors
        {0x1f2, 0xff, 0xff}, {0x1f3, 0xff, 0xff}, {0x1f4, 0x34, 0x34}, {0x1f5, 0x12, 0x12},
        {0x1f6, 0xbf, 0xbf}, {0x034, 0xa5, 0xa5}, {0x038, 0x0f, 0x0f}, {0x03c, 0x5a, 0x5a},
        {0x038, 0x10, 0x10}, {0x03c, 0x77, 0},  // no register past the sixteenth
        {0x1f8, 0x66, 0},
    };
    for (const Row& row : rows) {
        ide_controller_write(0, row.address, 1, row.written);
        EXPECT_EQ(ide_controller_read(0, row.address, 1), row.read) << std::hex << row.address;
    }
    ide_controller_write(0, 0x038, 1, 0x0f);
    EXPECT_EQ(ide_controller_read(0, 0x03c, 1), 0x5au) << "the sixteenth kept its value";
    EXPECT_EQ(ide_controller_read(0, 0x1f4, 1), 0x34u) << "the low byte kept beside the high";

    // 0x1f4-0x1f7 is one 32-bit element at offset 0x7d, or two 16-bit ones at 0xfa and 0xfb.
    ide_controller_0_write32(0x7d, 0x0000ab00, 0xffff00ff);
    EXPECT_EQ(ide_controller_read(0, 0x1f5, 1), 0xabu);
    EXPECT_EQ(ide_controller_read(0, 0x1f4, 1), 0x34u);
    EXPECT_EQ(ide_controller_0_read32(0x7d, 0xffff00ff), 0x0000ab00u);
    EXPECT_EQ(ide_controller_0_read32(0x7d, 0xff00ffff), 0x00bf0000u);
    EXPECT_EQ(ide_controller_0_read32(0x7d, 0x00ffffff), 0x50000000u);
    EXPECT_EQ(ide_controller_0_read16(0xfa, 0x00ff), 0xab00u);
    EXPECT_EQ(ide_controller_0_read16(0xfb, 0xff00), 0x00bfu);
    ide_controller_0_write16(0xfa, 0x00cd, 0xff00);
    EXPECT_EQ(ide_controller_read(0, 0x1f4, 1), 0xcdu);
    EXPECT_EQ(ide_controller_0_read32(0xfd, 0xff00ffff), 0x00500000u) << "alternate status";
    EXPECT_EQ(ide_controller_0_read16(0x1fb, 0x00ff), 0x0000u) << "0x3f7 is not a register";

    // A soft reset is the value 4 alone: busy, not ready, for 5 ms.
    ide_controller_write(0, 0x3f6, 1, 0x06);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x50u);
    ide_controller_write(0, 0x3f6, 1, 0x04);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x90u);
    machine.run_for(4.9e-3);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x90u);
    machine.run_for(0.2e-3);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x50u);
}

// The last sector of a 4 x 2 x 4 disk reads, the address then steps to cylinder 4 (one past the
// last), and the read there fails. An interrupt stays up through the alternate status.
TEST_F(Disk, TheIdeDiskAtItsLastSector) {
    make_base(4, 4);
    ide_controller_init(0, {[](int state) { interrupt_line = state; }}, "game");
    ide_controller_reset(0);
    ide_start(0x20, 3, 1, 4, 2);
    EXPECT_EQ(ide_status(), 0xd0);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x58u);
    EXPECT_TRUE(interrupt_line);
    EXPECT_EQ(ide_controller_read(0, 0x1f7, 1), 0x58u);
    EXPECT_FALSE(interrupt_line);
    EXPECT_EQ(ide_controller_read(0, 0x1f3, 1), 1u);
    EXPECT_EQ(ide_controller_read(0, 0x1f4, 1), 4u);
    EXPECT_EQ(ide_controller_read(0, 0x1f6, 1), 1u) << "the register as written";

    // The 256th word of the 16-bit bus ends the sector; one more sector is due.
    for (u32 at = 0; at < SECTOR_SIZE; at += 2) {
        EXPECT_EQ(ide_controller_0_read16(0x1f0 / 2, 0), load_le<u16>(&dump[31 * SECTOR_SIZE + at]))
            << at;
    }
    EXPECT_EQ(ide_status(), 0xd0);
    EXPECT_EQ(ide_controller_read(0, 0x1f2, 1), 1u);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_status(), 0x59) << "past the disk's end";
    EXPECT_EQ(ide_controller_read(0, 0x1f1, 1), 0x80u);

    // Identify with 17 sectors and 16 heads set by the program.
    ide_controller_write(0, 0x1f2, 1, 17);
    ide_controller_write(0, 0x1f6, 1, 0x0f);
    ide_controller_write(0, 0x1f7, 1, 0x91);
    ide_start(0xec, 0, 0, 1, 1);
    EXPECT_EQ(ide_status(), 0x58);
    u16 words[20];
    for (u16& word : words) word = ide_controller_0_read16(0x1f0 / 2, 0);
    EXPECT_EQ(words[1], 4);
    EXPECT_EQ(words[3], 16);
    EXPECT_EQ(words[4], 0x2200);
    EXPECT_EQ(words[5], 512);
    EXPECT_EQ(words[6], 17);
    EXPECT_EQ(words[19], 0x2020);
}

// A soft reset (0x3f6 = 4) holds busy, with ready clear, for its 5 ms, even when it comes while a
// sector's transfer is due: the reset ends the command, and its sector is neither read into the
// buffer nor written to the disk.
TEST_F(Disk, ASoftResetEndsATransferThatWasDue) {
    make_base(4, 4);
    interrupt_line = false;
    ide_controller_init(0, {[](int state) { interrupt_line = state; }}, "game");
    ide_controller_reset(0);
    for (const u8 command : {0x20, 0x30}) {
        SCOPED_TRACE(int(command));
        ide_start(command, 0, 0, 2, 1);  // sector 1
        if (command == 0x30) {
            for (int i = 0; i < 128; ++i) ide_controller_0_write32(0x1f0 / 4, 0xa5a5a5a5, 0);
        }
        EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0xd0u) << "busy with the sector";
        ide_controller_write(0, 0x3f6, 1, 0x04);
        for (const double wait : {101e-6, 4.8e-3}) {
            machine.run_for(wait);
            EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x90u) << wait;
            EXPECT_FALSE(interrupt_line) << wait;
        }
        machine.run_for(0.2e-3);
        EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x50u);
        EXPECT_EQ(ide_controller_read(0, 0x1f3, 1), 2u) << "the address did not move";
        EXPECT_EQ(ide_controller_read(0, 0x1f0, 4), 0u) << "no data to read";
    }
    hard_disk_close_all();
    EXPECT_TRUE(read_all(ide_open_disk_image("game")) == dump) << "sector 1 unwritten";
}

// The controller's reset (as a board's reset calls it) also ends what was due: a sector's transfer,
// and the end of a soft reset, which would otherwise come 5 ms later over the next command.
TEST_F(Disk, AResetLeavesNothingDue) {
    make_base(4, 4);
    interrupt_line = false;
    ide_controller_init(0, {[](int state) { interrupt_line = state; }}, "game");
    ide_controller_reset(0);

    ide_start(0x20, 0, 0, 2, 1);  // sector 1
    ide_controller_reset(0);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x50u) << "no sector came after the reset";
    EXPECT_FALSE(interrupt_line);
    EXPECT_EQ(ide_controller_read(0, 0x1f3, 1), 2u);

    ide_controller_write(0, 0x3f6, 1, 0x04);
    ide_controller_reset(0);
    ide_start(0x20, 0, 0, 2, 1);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x58u);
    machine.run_for(5e-3);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x58u) << "the sector is still there to read";
    EXPECT_TRUE(interrupt_line);
    EXPECT_EQ(ide_controller_read(0, 0x1f0, 4), load_le<u32>(&dump[SECTOR_SIZE]));
}

// With a difference image that cannot be used, the drive runs on the base image alone: a sector
// written there fails as a transfer (error bit, error register 0x80, the interrupt raised, the
// address kept), and the base image stays as it was; a read still works.
TEST_F(Disk, AWriteToABaseThatRefusesWritesFailsAsATransfer) {
    make_base(4, 4);
    write_file("diff/game.dif", "not an image");
    const std::vector<u8> base = read_file(base_path);
    interrupt_line = false;
    ide_controller_init(0, {[](int state) { interrupt_line = state; }}, "game");
    ide_controller_reset(0);

    ide_start(0x30, 0, 1, 3, 1);  // sector 6
    for (int i = 0; i < 256; ++i) ide_controller_0_write16(0x1f0 / 2, 0x1234, 0);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0xd0u);
    machine.run_for(101e-6);
    EXPECT_TRUE(interrupt_line);
    EXPECT_EQ(ide_controller_read(0, 0x3f6, 1), 0x59u);
    EXPECT_EQ(ide_controller_read(0, 0x1f1, 1), 0x80u);
    EXPECT_EQ(ide_controller_read(0, 0x1f3, 1), 3u);
    EXPECT_EQ(ide_controller_read(0, 0x1f6, 1), 1u);

    ide_start(0x20, 0, 1, 3, 1);
    machine.run_for(101e-6);
    EXPECT_EQ(ide_status(), 0x58u);
    EXPECT_EQ(ide_controller_read(0, 0x1f0, 4), load_le<u32>(&dump[6 * SECTOR_SIZE]));
    hard_disk_close_all();
    EXPECT_TRUE(read_file(base_path) == base);
    EXPECT_EQ(read_text_file("diff/game.dif"), "not an image");
}

TEST_F(Disk, ADifferenceImageOfAnotherBaseIsLeftAlone) {
    make_base(4, 4);
    ASSERT_EQ(hard_disk_write(ide_open_disk_image("game"), 0, dump), 32u);
    hard_disk_close_all();
    const std::vector<u8> difference = read_file("diff/game.dif");

    make_base(4, 2);
    EXPECT_EQ(hard_disk_write(ide_open_disk_image("game"), 0, dump), 0u);
    EXPECT_TRUE(read_file("diff/game.dif") == difference);
}

}  // namespace
}  // namespace vesk
