// Operation Wolf's sample channels: a sample that the registers place inside the ROM plays, and
// one that starts past its end or ends before it starts does not.
#include <gtest/gtest.h>

#include "audio/pcm/adpcm.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// Start and end in 16-byte steps, then the write to register 4 that plays it.
void play(BoardRig& board, u32 channel_base, u16 start, u16 end) {
    board.write(channel_base + 0, u8(start), sound_cpu);
    board.write(channel_base + 1, u8(start >> 8), sound_cpu);
    board.write(channel_base + 2, u8(end), sound_cpu);
    board.write(channel_base + 3, u8(end >> 8), sound_cpu);
    board.write(channel_base + 4, 0, sound_cpu);
}

TEST(OperationWolf, ASampleMustLieInsideTheSampleRom) {
    BoardRig board("opwolf");
    struct Case {
        u16 start;
        u16 end;
        bool plays;
    };
    constexpr Case cases[] = {
        {0x1000, 0x2000, true},  {0x7ff0, 0xffff, true},  // cut at the ROM's end
        {0xf000, 0xf100, false},                          // past the ROM's end of 0x80000 bytes
        {0x2000, 0x1000, false},                          // ends before it starts
        {0x2000, 0x2000, false},
    };
    for (const Case& c : cases) {
        for (const u32 channel : {0u, 1u}) {
            ADPCM_stop(int(channel));
            play(board, channel == 0 ? 0xb000 : 0xc000, c.start, c.end);
            EXPECT_EQ(ADPCM_playing(int(channel)), c.plays)
                << "channel " << channel << " from " << c.start << " to " << c.end;
        }
    }
}

}  // namespace
}  // namespace vesk
