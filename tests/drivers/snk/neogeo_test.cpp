#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/memory_card.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

constexpr u32 VRAM_ADDRESS = 0x3c0000;
constexpr u32 VRAM_DATA = 0x3c0002;
constexpr u32 VRAM_MODULO = 0x3c0004;
constexpr u32 CONTROL = 0x3c0006;
constexpr u32 COINS_AND_SOUND = 0x320000;
constexpr u32 CALENDAR = 0x380050;
constexpr u32 MEMCARD = 0x800000;
constexpr u32 SRAM = 0xd00000;

// Every sprite tile and every fix tile but the first is solid pen 15, and the vertical shrink
// table maps each line to itself.
void solid_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX3) std::ranges::fill(bytes, 0xff);
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2) {
        std::ranges::fill(bytes.subspan(32), 0xff);
        std::ranges::fill(bytes.first(32), 0);
    }
    if (region == REGION_TYPE_GFX4) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
    }
}

void write_vram(BoardRig& board, u16 address, std::initializer_list<u16> words, u16 step = 1) {
    board.write<u16>(VRAM_MODULO, step);
    board.write<u16>(VRAM_ADDRESS, address);
    for (const u16 word : words) board.write<u16>(VRAM_DATA, word);
}

// A strip of `height` tiles whose top line is `y`: the chip counts Y up from the bottom of a 512
// line space.
void place_sprite(BoardRig& board, int sprite, int x, int y, int height, u16 shrink, u16 color) {
    write_vram(board, u16(64 * sprite), {0, u16(color << 8)});
    write_vram(board, u16(0x8000 + sprite), {shrink});
    write_vram(board, u16(0x8200 + sprite), {u16((512 - y) << 7 | height)});
    write_vram(board, u16(0x8400 + sprite), {u16(x << 7)});
}

void chain_sprite(BoardRig& board, int sprite, u16 shrink, u16 color) {
    write_vram(board, u16(64 * sprite), {0, u16(color << 8)});
    write_vram(board, u16(0x8000 + sprite), {shrink});
    write_vram(board, u16(0x8200 + sprite), {0x40});
}

constexpr u32 sprite_pen(u32 color) { return 16 * color + 15; }

TEST(NeoGeo, ChainedSpritesSitSideBySideAsWideAsTheirShrink) {
    BoardRig board("nam1975", solid_tiles);
    place_sprite(board, 1, 40, 100, 1, 0x0fff, 1);
    chain_sprite(board, 2, 0x07ff, 2);  // eight columns of the sixteen
    chain_sprite(board, 3, 0x00ff, 3);  // one
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen(1)), (Rectangle{40, 55, 100, 115}));
    EXPECT_EQ(board.extent_of(sprite_pen(2)), (Rectangle{56, 63, 100, 115}));
    EXPECT_EQ(board.extent_of(sprite_pen(3)), (Rectangle{64, 64, 100, 115}));

    // The chain takes its height from its first strip: the second tiles are of colour 0.
    write_vram(board, 0x8201, {u16((512 - 100) << 7 | 2)});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen(2)), (Rectangle{56, 63, 100, 115}));
    EXPECT_EQ(board.extent_of(sprite_pen(0)), (Rectangle{40, 64, 116, 131}));

    // A chain that runs past x 495 goes on from the left edge.
    write_vram(board, 0x8401, {u16(490 << 7)});
    write_vram(board, 0x8201, {u16((512 - 100) << 7 | 1)});
    write_vram(board, 0x8002, {0x0fff});
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen(2)), (Rectangle{8, 9, 100, 115}));
}

TEST(NeoGeo, TilesFromTheProgramStayInsideTheRoms) {
    BoardRig board("nam1975", solid_tiles);
    place_sprite(board, 5, 100, 40, 33, 0x0fff, 0);         // 33 tiles is 32, round all 512 lines
    write_vram(board, 64 * 5, {0xffff, 0x7f00 | 0x70}, 1);  // every bank bit
    write_vram(board, 0x7000 + 32 * 3 + 4, {0xf123});       // fix tile 0x123, colour 15
    board.draw();
    EXPECT_EQ(board.extent_of(sprite_pen(0x7f)), (Rectangle{100, 115, 40, 55}));
    EXPECT_EQ(board.extent_of(sprite_pen(0)), (Rectangle{100, 115, 16, 239}));
    EXPECT_EQ(board.extent_of(16 * 15 + 15), (Rectangle{24, 31, 32, 39}));
}

TEST(NeoGeo, VideoAddressStepsWithinItsHalf) {
    BoardRig board("nam1975");
    write_vram(board, 0x7fff, {0x1234, 0xbeef}, 0x8001);
    board.write<u16>(VRAM_ADDRESS, 0x0000);
    EXPECT_EQ(board.read<u16>(VRAM_ADDRESS), 0xbeef);
    write_vram(board, 0xffff, {0x5678, 0x9abc}, 0x8001);
    board.write<u16>(VRAM_ADDRESS, 0x8000);
    EXPECT_EQ(board.read<u16>(VRAM_DATA), 0x9abc);
    EXPECT_EQ(board.read<u16>(0x3c000a), 0x9abc);  // where writes set the raster position
}

// The encrypted cartridges' fix ROM, which the board's sets leave blank, loaded here from a file
// whose tiles show their quarter of the ROM as their pen: 1 to 4.
struct FixBankedSet {
    explicit FixBankedSet(const char* name) : record(*find_game_record(name)) {
        for (const RomModule& entry : record.rom_list) {
            roms.push_back(entry);
            if (entry.kind == ROM_REGION && entry.region == REGION_TYPE_GFX1) {
                roms.push_back(rom_load("gfx1.bin", 0, entry.length));
            }
        }
        record.rom_list = roms;
    }

    static void fill(const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(0x11 * (i / 0x20000 + 1));
    }

    std::vector<RomModule> roms;
    GameRecord record;
};

TEST(NeoGeo, EncryptedFixRomsAreBankedByRowOrByCell) {
    {
        FixBankedSet set("kof2000");  // two bits a cell, six cells to a word
        BoardRig board(set.record, FixBankedSet::fill);
        write_vram(board, 0x7000 + 32 * 1 + 5, {0x0005});  // column 1, row 5
        write_vram(board, 0x7000 + 32 * 7 + 5, {0x0005});  // column 7, row 5
        write_vram(board, 0x7500 + 4, {0x0100});           // column 1 of row 5: bank 0 ^ 3
        board.draw();
        EXPECT_EQ(board.color_at(8, 40), 3u);   // bits 1 of the word's second cell: quarter 2
        EXPECT_EQ(board.color_at(56, 40), 4u);  // bits 0: the last quarter
    }
    {
        FixBankedSet set("garou");  // a bank for each row, from marked pairs of words
        BoardRig board(set.record, FixBankedSet::fill);
        board.write<u16>(0x400000 + 2 * 3, 0x0f00);  // its colours are direct
        board.write<u16>(0x400000 + 2 * 4, 0x00f0);
        write_vram(board, 0x7000 + 32 * 2 + 6, {0x0005});
        board.draw();
        EXPECT_EQ(board.color_at(16, 48), Machine->pens[4]);
        write_vram(board, 0x7500, {0x0200});
        write_vram(board, 0x7580, {0xff01});
        board.draw();
        EXPECT_EQ(board.color_at(16, 48), Machine->pens[3]);

        // Each marked pair fills two rows' entries; row j takes entry j - 2, and the rows past the
        // last marked pair keep its bank. Bank 2 is quarter 1.
        board.write<u16>(0x400000 + 2 * 2, 0x000f);
        write_vram(board, 0x7000 + 32 * 2 + 3, {0x0005});
        write_vram(board, 0x7000 + 32 * 2 + 4, {0x0005});
        write_vram(board, 0x7502, {0x0200});
        write_vram(board, 0x7582, {0xff02});
        board.draw();
        EXPECT_EQ(board.color_at(16, 24), Machine->pens[3]);
        EXPECT_EQ(board.color_at(16, 32), Machine->pens[2]);
        EXPECT_EQ(board.color_at(16, 48), Machine->pens[2]);
    }
}

// The level-2 handler keeps what the control register said of the line on which it ran.
void raster_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    const auto put = [&](u32 address, std::initializer_list<u16> words) {
        for (const u16 word : words) {  // the files hold each word low byte first
            bytes[address++] = low_byte(word);
            bytes[address++] = high_byte(word);
        }
    };
    put(0x000, {0x0010, 0xf000, 0x0000, 0x0400});          // stack, start
    put(0x064, {0x0000, 0x0600, 0x0000, 0x0500});          // levels 1 and 2
    put(0x400, {0x46fc, 0x2000, 0x60fe});                  // MOVE #$2000,SR; BRA *
    put(0x500, {0x33f9, 0x003c, 0x0006, 0x0010, 0x0000,    // MOVE.W $3C0006,$100000
                0x5279, 0x0010, 0x0002,                    // ADDQ.W #1,$100002
                0x33fc, 0x0002, 0x003c, 0x000c, 0x4e73});  // acknowledge; RTE
    put(0x600, {0x33fc, 0x0004, 0x003c, 0x000c, 0x4e73});
}

TEST(NeoGeo, TheRasterInterruptComesOnTheLineItWasSetTo) {
    for (const int line : {60, 200}) {
        SCOPED_TRACE(line);
        BoardRig board("tpgolf", raster_program);
        board.write<u16>(CONTROL, 0x0050);  // enabled, from the top of each frame
        const u32 position = 384 * line - 3;
        board.write<u16>(0x3c0008, u16(position >> 16));
        board.write<u16>(0x3c000a, u16(position));
        board.run_frames(3);
        const u16 seen = board.read<u16>(0x100000);
        EXPECT_TRUE(bit(seen, 15)) << "taken on this line";
        EXPECT_EQ(bits(seen, 7, 8), u32(line - 22));
    }
}

TEST(NeoGeo, ARepeatingRasterInterruptComesEverySoManyLines) {
    BoardRig board("tpgolf", raster_program);
    board.write<u16>(CONTROL, 0x00d0);  // and repeating
    board.write<u16>(0x3c000a, 384 * 8 - 3);
    board.run_frames(2);
    const u16 before = board.read<u16>(0x100002);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x100002) - before, 262 / 8);
    EXPECT_EQ(bits(board.read<u16>(0x100000), 7, 8), u32(256 - 22));

    // A step of less than a line fires once, from the line on which it is written; without the
    // reload at the top of the frame it does not come again.
    board.write<u16>(CONTROL, 0x00b0);
    board.write<u16>(0x3c000a, 380);
    const u16 once = board.read<u16>(0x100002);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x100002) - once, 1);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x100002) - once, 1);
}

// --- The calendar -------------------------------------------------------------------------------

struct Date {
    u8 seconds, minutes, hours, day, weekday, month, year;
    bool operator==(const Date&) const = default;
};

// Shifts out the 48 bits as the BIOS does: a latch, a read of bit 7 and a clock for each.
Date read_calendar(BoardRig& board) {
    board.write<u16>(CALENDAR, 0x04);
    u64 value = 0;
    for (int position = 0; position < 48; ++position) {
        board.write<u16>(CALENDAR, 0x00);
        value |= u64{bit(board.read<u16>(COINS_AND_SOUND), 7)} << position;
        board.write<u16>(CALENDAR, 0x02);
    }
    return {u8(value),       u8(value >> 8),       u8(value >> 16),
            u8(value >> 24), u8(value >> 32 & 15), u8(value >> 36 & 15),
            u8(value >> 40)};
}

// The clock is read from the host once, as the machine starts.
BoardRig board_at(const HostDateTime& time) {
    return BoardRig("nam1975", [time](const RomFile& file, std::span<u8> bytes) {
        fake_host.local_time = time;
        patterned_rom(file, bytes);
    });
}

TEST(NeoGeo, TheCalendarShiftsOutTheHostsDateAndCountsOnInFrames) {
    BoardRig board = board_at({.year = 2001,
                               .month = 2,
                               .day = 28,
                               .hour = 23,
                               .minute = 59,
                               .second = 59,
                               .weekday = 3});
    EXPECT_EQ(read_calendar(board), (Date{0x59, 0x59, 0x23, 0x28, 3, 2, 0x01}));
    const u16 tp = bit(board.read<u16>(COINS_AND_SOUND), 6);
    board.run_frames(59);
    EXPECT_EQ(read_calendar(board).seconds, 0x59);
    EXPECT_NE(bit(board.read<u16>(COINS_AND_SOUND), 6), tp);  // it flips every frame
    board.run_frames(1);
    EXPECT_EQ(read_calendar(board), (Date{0x00, 0x00, 0x00, 0x01, 4, 3, 0x01}));

    // Commands it does not know change nothing, and past 48 bits the output stays.
    board.write<u16>(CALENDAR, 0x04);
    board.write<u16>(CALENDAR, 0x00);
    const u16 first = board.read<u16>(COINS_AND_SOUND);
    for (const u16 command : {0x01, 0x03, 0x05}) board.write<u16>(CALENDAR, command);
    board.write<u16>(CALENDAR, 0x00);
    EXPECT_EQ(board.read<u16>(COINS_AND_SOUND), first);
}

TEST(NeoGeo, TheCalendarEndsMonthsAndCenturies) {
    struct Case {
        HostDateTime time;
        Date next;
    };
    const Case cases[] = {
        {{.year = 2004, .month = 2, .day = 28, .hour = 23, .minute = 59, .second = 59},
         {0, 0, 0, 0x29, 0, 2, 0x04}},
        {{.year = 1999, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59},
         {0, 0, 0, 0x01, 0, 1, 0x00}},
        {{.year = 1999, .month = 4, .day = 30, .hour = 23, .minute = 59, .second = 59},
         {0, 0, 0, 0x01, 0, 5, 0x99}},
    };
    for (const Case& c : cases) {
        BoardRig board = board_at(
            {c.time.year, c.time.month, c.time.day, c.time.hour, c.time.minute, c.time.second, 6});
        board.run_frames(60);
        EXPECT_EQ(read_calendar(board), c.next);
    }
}

// --- The BIOS -----------------------------------------------------------------------------------

// The standard BIOS, known by the call at 0x11b00 that its patches step over.
void standard_bios(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_USER1) return;
    bytes[0x11b00] = 0xba;  // words low byte first
    bytes[0x11b01] = 0x4e;
}

TEST(NeoGeo, TheResetBootsTheCardManagerOnceWhenTheMenuAsks) {
    BoardRig board("nam1975", standard_bios);
    EXPECT_EQ(board.read<u16>(0xc11b00), 0x4e71);
    EXPECT_EQ(board.read<u16>(0xc11b16), 0x4ef9);
    EXPECT_EQ(board.read<u16>(0xc11b1a), 0x1b6a);
    EXPECT_EQ(board.read<u16>(0xc00400), 0x8002);  // the territory, Europe
    EXPECT_EQ(board.read<u16>(0xc10c2a), 0);       // the other layout's patches stay out

    neogeo_memcard_manager_request = true;
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xc11b1a), 0x500a);
    EXPECT_FALSE(neogeo_memcard_manager_request);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xc11b1a), 0x1b6a);
}

// --- Banks, the sound link and the battery ------------------------------------------------------

TEST(NeoGeo, BanksStayInsideTheirRomsWhateverTheProgramAsks) {
    BoardRig board("nam1975", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] = u8(i >> 14);
    });
    // With one megabyte the window shows it again, whatever is written.
    EXPECT_EQ(board.read<u16>(0x200000 + 0x8000) & 0xff, 0x02);
    board.write<u16>(0x2ffff0, 3);
    EXPECT_EQ(board.read<u16>(0x200000 + 0x8000) & 0xff, 0x02);

    // The Z80's windows take as many bits of the port's high byte as their region has room for.
    // The marks show 16 KB steps of the files; past them the region is blank.
    const struct {
        u32 port;
        u32 address;
        u8 mark;
    } windows[] = {
        {0xff0b, 0x8000, 0},  // 0x3c000
        {0x060a, 0xc000, 3},  // 0xc000
        {0xd409, 0xe000, 5},  // 0x14000
        {0xa808, 0xf000, 5},  // 0x14000
    };
    for (const auto& window : windows) {
        EXPECT_EQ(board.in(window.port, 1), 0);
        EXPECT_EQ(board.read(window.address, 1), window.mark) << std::hex << window.port;
    }
}

TEST(NeoGeo, SoundCommandsGoByByteToTheZ80AndItsReplyComesBack) {
    BoardRig board("nam1975");
    board.write<u16>(COINS_AND_SOUND, 0x1234);  // a word reaches nothing
    board.write<u8>(COINS_AND_SOUND + 1, 0x56);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00, 1), 0);
    board.write<u8>(COINS_AND_SOUND, 0x9a);
    EXPECT_FALSE(bit(board.read<u16>(COINS_AND_SOUND), 15));
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00, 1), 0x9a);
    board.out(0x0c, 0xc3, 1);
    EXPECT_EQ(board.read<u16>(COINS_AND_SOUND) >> 8, 0xc3);
}

// The BIOS would wait for the Z80 for ever; the port says that it answered.
TEST(NeoGeo, WithSoundOffTheZ80SeemsToHaveAnswered) {
    BoardRig board("nam1975", [](const RomFile& file, std::span<u8> bytes) {
        run_options.samplerate = 0;
        patterned_rom(file, bytes);
    });
    board.out(0x0c, 0xc3, 1);
    board.write<u8>(COINS_AND_SOUND, 0x9a);
    EXPECT_EQ(board.read<u16>(COINS_AND_SOUND) & 0xff00, 0x0100);
}

class Battery : public testing::Test {
protected:
    template <typename T>
    T read(u32 address) {
        const CpuContextScope scope(0);
        return mem_read<T>(address);
    }
    template <typename T>
    void write(u32 address, T data) {
        const CpuContextScope scope(0);
        mem_write<T>(address, data);
    }

    // As the setup menu puts a card in the slot.
    static void insert(int number) {
        neogeo_memcard_eject();
        ASSERT_TRUE(neogeo_memcard_load(number));
        neogeo_memcard_inserted = true;
        neogeo_memcard_number = number;
    }
};

TEST_F(Battery, TheMemoryCardAndTheSramAreKeptAcrossRuns) {
    HeadlessMachine machine(*find_game_record("nam1975"));
    machine.write_roms(patterned_rom);
    machine.start();
    EXPECT_EQ(read<u16>(MEMCARD), 0xffff);  // no card yet
    ASSERT_TRUE(neogeo_memcard_create(0));
    insert(0);
    write<u8>(MEMCARD + 7, 0x5a);
    write<u16>(MEMCARD + 8, 0x1111);  // only bytes at odd addresses reach the card
    write<u8>(MEMCARD + 10, 0x22);
    write<u16>(SRAM + 2, 0x1234);
    write<u16>(0x3a000c, 0);  // locked
    write<u16>(SRAM + 4, 0x5678);
    EXPECT_EQ(read<u16>(SRAM + 4), 0);
    ASSERT_TRUE(machine.stop());

    machine.start();
    EXPECT_EQ(read<u16>(SRAM + 2), 0x1234);
    EXPECT_FALSE(neogeo_memcard_inserted);
    insert(0);
    EXPECT_EQ(read<u16>(MEMCARD + 6), 0xff5a);
    EXPECT_EQ(read<u16>(MEMCARD + 8), 0xff00);
    EXPECT_EQ(read<u16>(MEMCARD + 10), 0xff00);
    EXPECT_EQ(read<u16>(0x380000) & 0x7000, 0);  // the slot's status bits
}

// A card's file is the user's: it is written only from a card in the slot that this run changed,
// so that a run without a card makes none, a file that is not a card's 2 KB is never cut, and a
// card that another copy of the program wrote meanwhile is not put back as it was.
TEST_F(Battery, ACardIsWrittenOnlyWhenOneInTheSlotWasChanged) {
    HeadlessMachine machine(*find_game_record("nam1975"));
    machine.write_roms(patterned_rom);
    machine.start();
    machine.run_frames(2);
    ASSERT_TRUE(machine.stop());
    EXPECT_FALSE(file_exists("memcard"));

    const std::vector<u8> large(8192, 0x11);
    write_file("memcard/MEMCARD.001", large);
    machine.start();
    insert(1);
    EXPECT_EQ(read<u16>(MEMCARD + 0x3fe), 0xff11);
    write<u8>(MEMCARD + 1, 0x5a);
    neogeo_memcard_eject();
    ASSERT_TRUE(machine.stop());
    EXPECT_EQ(read_file("memcard/MEMCARD.001"), large);

    const std::vector<u8> elsewhere(2048, 0x33);
    write_file("memcard/MEMCARD.002", std::vector<u8>(2048, 0x22));
    machine.start();
    insert(2);
    write_file("memcard/MEMCARD.002", elsewhere);
    write<u8>(MEMCARD + 1, 0x22);  // as it was
    ASSERT_TRUE(machine.stop());
    EXPECT_EQ(read_file("memcard/MEMCARD.002"), elsewhere);

    machine.start();
    insert(2);
    write<u8>(MEMCARD + 1, 0x5a);
    ASSERT_TRUE(machine.stop());
    std::vector<u8> changed = elsewhere;
    changed[0] = 0x5a;
    EXPECT_EQ(read_file("memcard/MEMCARD.002"), changed);
}

}  // namespace
}  // namespace vesk
