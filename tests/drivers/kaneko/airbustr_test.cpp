// Air Buster: the flags of the latches between the video and the audio CPU, the multiplier, and a
// bank past the gap in the program region.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0, video_cpu = 1, audio_cpu = 2;

TEST(AirbustrBoard, TheLatchStatusShowsWhatIsPending) {
    BoardRig board("airbustr");
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);
    board.out(0x02, 0x42, video_cpu);
    EXPECT_EQ(board.in(0x0e, video_cpu), 7);
    board.run_frames(1);  // the command lands
    EXPECT_EQ(board.in(0x06, audio_cpu), 0x42);
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);
    board.out(0x06, 0x24, audio_cpu);
    EXPECT_EQ(board.in(0x0e, video_cpu), 4);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x02, video_cpu), 0x24);
    EXPECT_EQ(board.in(0x0e, video_cpu), 5);
}

// The product of the two words written at 0xeff0 and 0xeff2, read over the second.
TEST(AirbustrBoard, TheCalculatorMultiplies) {
    BoardRig board("airbustr");
    board.write_bytes(0xeff0, {0x34, 0x12, 0x03, 0x01});
    const u32 product = 0x1234u * 0x0103u;
    EXPECT_EQ(board.read(0xeff2), u8(product));
    EXPECT_EQ(board.read(0xeff3), u8(product >> 8));
    EXPECT_EQ(board.read(0xefe0), 0);
    EXPECT_EQ(board.read(0xeff1), 0x12) << "other bytes are RAM";
}

// Banks 0-2 lie at 16 KB steps; bank 3 and on skip the unused 0xc000-0xffff of the region.
TEST(AirbustrBoard, BanksSkipTheGap) {
    BoardRig board("airbustr");
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const auto& [bank, offset] : {std::pair{1u, 0x4000u}, {3u, 0x10000u}, {7u, 0x20000u}}) {
        board.out(0x00, u8(bank), main_cpu);
        EXPECT_EQ(board.read(0x8000), program[offset]) << bank;
        EXPECT_EQ(board.read(0xbfff), program[offset + 0x3fff]) << bank;
    }
}

// A reset sets the banks through their handlers, the video CPU's with its screen flip.
TEST(AirbustrBoard, AResetSetsTheScreenUpright) {
    BoardRig board("airbustr", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x11);
    });
    board.out(0x00, 0x10, video_cpu);
    request_machine_reset();
    board.run_frames(2);
    board.write_bytes(0xc300, {0x30});  // sprite 0: colour 3
    board.write(0xc400, 16);
    board.write(0xc500, 32);
    board.draw();
    EXPECT_EQ(board.extent_of(0x200 + 16 * 3 + 1), (Rectangle{16, 31, 32, 47}));
}

// The layers' offsets differ with the screen's flip, which moves them at once, as a scroll
// written after it would; a loaded state shows them where the running board did.
TEST(AirbustrBoard, AFlipMovesTheLayersAtOnce) {
    BoardRig board("airbustr", graphics_of(0x00));
    board.out(0x0c, 0xff, video_cpu);  // no ninth bits
    for (const u32 row : {8, 17}) {    // in sight when flipped, and when upright
        board.write(0xc000 + row * 32, 0x45, video_cpu);
        board.write(0xc400 + row * 32, 0x31, video_cpu);  // colour 3, code 0x145
    }
    const ElementUse tile{.set = 0, .code = 0x145, .color = 3};
    const Rectangle upright = corner_of(tile);
    board.out(0x00, 0x10, video_cpu);
    const Rectangle flipped = corner_of(tile);
    board.out(0x0c, 0xff, video_cpu);
    EXPECT_EQ(corner_of(tile), flipped);
    EXPECT_NE(flipped, upright);
    EXPECT_NE(flipped, nowhere);

    ASSERT_TRUE(state_image_load(state_image_save()));
    EXPECT_EQ(corner_of(tile), flipped);
}

}  // namespace
}  // namespace vesk
