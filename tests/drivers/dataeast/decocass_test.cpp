// The cassette system's tape drive: its CRC, its layout and its motion, and a block read off the
// tape by a program in the 8041 and handed to the main CPU through the 8041's host interface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/bus.h"
#include "drivers/dataeast/decocass_tape.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

std::vector<u8> patterned_tape() {
    std::vector<u8> tape(0x10000);
    for (size_t i = 0; i < tape.size(); ++i) tape[i] = u8(i * 7 + 3);
    return tape;
}

// The bytes of the block zone, as a reader that samples the data while the clock is high sees
// them: `slots` of them from the start of the block.
std::vector<u8> read_slots(const CassetteTape& tape, std::span<const u8> image, int first_slot,
                           int slots) {
    std::vector<u8> bytes;
    for (int slot = first_slot; slot < first_slot + slots; ++slot) {
        u8 byte = 0;
        for (int n = 0; n < 8; ++n) {
            const TapeSignal signal = tape.signal(TAPE_FIRST_BLOCK_TICK + slot * 16 + n * 2, image);
            EXPECT_TRUE(signal.clock);
            byte |= u8(signal.data << n);
        }
        bytes.push_back(byte);
    }
    return bytes;
}

TEST(Decocass, TheCrcOfABlockAndItsCrcBytesIsZero) {
    EXPECT_EQ(tape_block_crc(std::vector<u8>(256, 0)), 0);
    const std::vector<u8> image = patterned_tape();
    CassetteTape tape;
    tape.load(image);
    EXPECT_EQ(tape.blocks, 256);
    EXPECT_EQ(tape.length, 256 * TAPE_TICKS_PER_BLOCK + 24024);

    // Sync, the 256 bytes, the CRC low byte first, sync.
    const std::vector<u8> block = read_slots(tape, image, 35, 260);
    EXPECT_EQ(block.front(), 0xaa);
    EXPECT_EQ(block.back(), 0xaa);
    EXPECT_TRUE(std::equal(block.begin() + 1, block.begin() + 257, image.begin()));
    EXPECT_EQ(tape_block_crc(std::span(block).subspan(1, 258)), 0);
}

TEST(Decocass, ABlankTapeIsTwoHolesJoined) {
    const std::vector<u8> image(0x10000, 0);
    CassetteTape tape;
    tape.load(image);
    EXPECT_EQ(tape.blocks, 0);
    EXPECT_EQ(tape.length, 24024);
    for (const auto& [tick, bot_eot] : {std::pair{4799, true},
                                        {4800, false},
                                        {11999, false},
                                        {12000, true},
                                        {12023, true},
                                        {12024, false},
                                        {24024 - 4801, false},
                                        {24024 - 4800, true}}) {
        EXPECT_EQ(tape.signal(tick, image).bot_eot, bot_eot) << tick;
    }
}

TEST(Decocass, TheMotorPlaysRewindsAndStopsAtTheStart) {
    CassetteTape tape;
    tape.time0 = 1.0;
    tape.motor_w(0xff, 0xfb, 0.0);  // the fast line alone does not start a stopped tape
    EXPECT_FALSE(tape.running());
    tape.motor_w(0xfb, 0xdb, 0.0);  // play, still at normal speed
    EXPECT_EQ(tape.dir, 1);
    EXPECT_DOUBLE_EQ(tape.position(0.5), 1.5);
    tape.motor_w(0xdb, 0xff, 0.5);  // stop
    tape.motor_w(0xff, 0xef, 0.5);  // rewind
    tape.motor_w(0xef, 0xeb, 0.5);  // fast
    EXPECT_EQ(tape.dir, -7);
    EXPECT_DOUBLE_EQ(tape.position(10.0), 0.0);
    tape.motor_w(0xeb, 0xff, 10.0);
    tape.motor_w(0xff, 0xdf, 10.0);  // play again: from the start, not from before it
    EXPECT_DOUBLE_EQ(tape.position(11.0), 1.0);
}

// The tape's blocks are its image's, and its position lies on it, whatever a loaded state holds.
TEST(Decocass, ALoadedStateKeepsTheTapeItsImageMakes) {
    const std::vector<u8> image = patterned_tape();
    CassetteTape tape;
    tape.blocks = 0x7fffffff;
    tape.length = -1;
    tape.crc_low.fill(0x5a);
    tape.time0 = std::nan("");
    tape.loaded(image, 3.0);

    CassetteTape made;
    made.load(image);
    EXPECT_EQ(tape.blocks, made.blocks);
    EXPECT_EQ(tape.length, made.length);
    EXPECT_EQ(tape.crc_low, made.crc_low);
    EXPECT_EQ(tape.tick(3.0), 0);
    EXPECT_TRUE(tape.signal(made.length - 1, image).bot_eot);
}

// The 8041 starts the tape, waits for the sync byte and sends the block's bytes to the host one
// by one; the main CPU polls the 8041's status and stores what it reads from 0x0200 on.
constexpr u8 mcu_program[] = {
    0x23, 0xdf,        // 00 MOV A,#0xdf      play
    0x39,              // 02 OUTL P1,A
    0xb8, 0x00,        // 03 MOV R0,#0
    0x14, 0x20,        // 05 CALL getbit      hunt for the sync byte
    0xf8, 0x67, 0xa8,  // 07 MOV A,R0; RRC A; MOV R0,A
    0xd3, 0xaa,        // 0a XRL A,#0xaa
    0x96, 0x05,        // 0c JNZ 05
    0xba, 0x00,        // 0e MOV R2,#0        256 bytes
    0xbb, 0x08,        // 10 MOV R3,#8
    0x14, 0x20,        // 12 CALL getbit
    0xf8, 0x67, 0xa8,  // 14 MOV A,R0; RRC A; MOV R0,A
    0xeb, 0x12,        // 17 DJNZ R3,12
    0x02,              // 19 OUT DBB,A
    0xea, 0x10,        // 1a DJNZ R2,10
    0x04, 0x1c,        // 1c JMP 1c
    0x00, 0x00,        //
    0x0a,              // 20 IN A,P2          getbit: wait for the clock
    0x53, 0x40,        // 21 ANL A,#0x40
    0xc6, 0x20,        // 23 JZ 20
    0x0a,              // 25 IN A,P2          the data bit into C
    0x97,              // 26 CLR C
    0xf2, 0x2b,        // 27 JB7 2b
    0x04, 0x2c,        // 29 JMP 2c
    0xa7,              // 2b CPL C
    0x0a,              // 2c IN A,P2          wait for the clock to fall
    0x53, 0x40,        // 2d ANL A,#0x40
    0x96, 0x2c,        // 2f JNZ 2c
    0x83,              // 31 RET
};

constexpr u8 main_program[] = {
    0xa2, 0x00,        // f000 LDX #0
    0xad, 0x01, 0xe5,  // f002 LDA $e501     the 8041's status
    0x29, 0x01,        // f005 AND #1        output buffer full
    0xf0, 0xf9,        // f007 BEQ f002
    0xad, 0x00, 0xe5,  // f009 LDA $e500
    0x9d, 0x00, 0x02,  // f00c STA $0200,X
    0xe8,              // f00f INX
    0xd0, 0xf0,        // f010 BNE f002
    0x4c, 0x12, 0xf0,  // f012 JMP f012
};

TEST(Decocass, TheTapeDeliversABlockThroughThe8041) {
    const std::vector<u8> tape = patterned_tape();
    BoardRig board("ctsttape", [&](const RomFile& file, std::span<u8> bytes) {
        switch (file.region->region) {
        case REGION_TYPE_CPU1:
            std::ranges::copy(main_program, bytes.begin());
            bytes[0xffc] = 0x00;  // the reset vector
            bytes[0xffd] = 0xf0;
            break;
        case REGION_TYPE_CPU3: std::ranges::copy(mcu_program, bytes.begin()); break;
        case REGION_TYPE_USER2: std::ranges::copy(tape, bytes.begin()); break;
        default: break;
        }
    });
    board.run_frames(62);
    std::vector<u8> received;
    for (u32 i = 0; i < 256; ++i) received.push_back(board.read(0x0200 + i));
    EXPECT_EQ(received, std::vector<u8>(tape.begin(), tape.begin() + 256));
}

// A write that the decoder leaves unclaimed lands in RAM, but not behind the inputs or the sound
// link, where only an opcode fetch from there would see it and no state holds it.
TEST(Decocass, UnclaimedWritesLandOnlyWhereRamIsRead) {
    BoardRig board("ctsttape");
    board.write(0xe800, 0x5a);
    EXPECT_EQ(board.read(0xe800), 0x5a);
    const CpuContextScope scope(0);
    for (const u32 port : {0xe600u, 0xe6ffu, 0xe700u, 0xe701u}) {
        const u8 behind = Bus8A16::fetch_opcode<u8>(port);
        board.write(port, u8(~behind));
        EXPECT_EQ(Bus8A16::fetch_opcode<u8>(port), behind) << std::hex << port;
    }
}

}  // namespace
}  // namespace vesk
