// A probe of the G80 raster sound boards' decodes: Monster Bash's N7751 builds its speech ROM's
// address on its four expander ports and trades its command and busy bits with the main CPU
// through its port 2; Sindbad Mystery's sound Z80 reads the main CPU's command at 0xe000.
#include <gtest/gtest.h>

#include <array>

#include "core/regions.h"
#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int n7751 = 1;

u8 speech_byte(u32 offset) { return u8(offset ^ offset >> 8 ^ 0x5a); }

// Ports 4, 5 and 6 set address bits 0-3, 4-7 and 8-11 from their data's low four bits, keeping
// the rest; port 7 clears bit 12 and sets it again when its bit 1 is clear. The bus port reads the
// speech ROM at the address.
TEST(G80RasterSoundProbe, MonsterBashsExpanderPortsBuildTheSpeechAddress) {
    BoardRig board("monsterb", numbered_regions({REGION_TYPE_SOUND1}, speech_byte));
    struct Case {
        std::array<int, 4> ports;  // ports 4-7, -1 for not written
        u32 address;
    };
    for (const Case c : {Case{{0xa5, 0xc3, 0x7e, 0x00}, 0x1e35}, Case{{-1, -1, -1, 0x02}, 0x0e35},
                         Case{{-1, -1, -1, 0xfd}, 0x1e35}, Case{{-1, -1, -1, 0xff}, 0x0e35},
                         Case{{0x06, -1, -1, -1}, 0x0e36}, Case{{-1, 0xf9, -1, -1}, 0x0e96},
                         Case{{-1, -1, 0x01, 0x00}, 0x1196}, Case{{0x0f, 0x0f, 0x0f, 0x00}, 0x1fff},
                         Case{{-1, -1, -1, 0x02}, 0x0fff}, Case{{0x00, 0x00, 0x00, 0x02}, 0x0000},
                         Case{{-1, -1, -1, 0x01}, 0x1000}}) {
        SCOPED_TRACE(c.address);
        for (u32 port = 0; port < 4; ++port) {
            if (c.ports[port] >= 0) board.out(MCS48_PORT_P4 + port, u8(c.ports[port]), n7751);
        }
        EXPECT_EQ(board.in(MCS48_PORT_BUS, n7751), speech_byte(c.address));
    }
}

// The main CPU's port 0x0e takes a command in its low four bits, of which port 2 shows bits 0-2
// in bits 4-6 beside the N7751's own bit 7; the N7751's port 2 writes set the command from bits
// 4-6 and the busy bit, read by the main CPU at port 0x0e as 0x10, from bit 7.
TEST(G80RasterSoundProbe, MonsterBashsPort2CarriesTheCommandAndTheBusyBit) {
    BoardRig board("monsterb");
    struct Case {
        int main_command;  // -1 for none
        int n7751_write;   // -1 for none
        u8 port2, busy;
    };
    for (const Case c :
         {Case{0x0d, -1, 0x50, 0x00}, Case{0xf3, -1, 0x30, 0x00}, Case{0x08, -1, 0x00, 0x00},
          Case{-1, 0xa0, 0xa0, 0x10}, Case{0x07, -1, 0xf0, 0x10}, Case{-1, 0x7f, 0x70, 0x00},
          Case{-1, 0x8f, 0x80, 0x10}}) {
        SCOPED_TRACE(c.main_command);
        SCOPED_TRACE(c.n7751_write);
        if (c.main_command >= 0) board.out(0x0e, u8(c.main_command));
        if (c.n7751_write >= 0) board.out(MCS48_PORT_P2, u8(c.n7751_write), n7751);
        EXPECT_EQ(board.in(MCS48_PORT_P2, n7751), c.port2);
        EXPECT_EQ(board.in(0x0e), c.busy);
    }
}

// The command lands at the next scheduling point, as every latch's does.
TEST(G80RasterSoundProbe, SindbadMysterysSoundCpuReadsTheCommandAt0xe000) {
    BoardRig board("sindbadm");
    for (const u8 command : {u8(0xa7), u8(0x00), u8(0xff)}) {
        board.out(0x80, command);
        board.run_frames(1);
        EXPECT_EQ(board.read(0xe000, 1), command);
    }
}

}  // namespace
}  // namespace vesk
