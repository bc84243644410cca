// What a loaded state shows on the K052109, K051316 and racing boards: the picture after one set
// of writes is saved, a second set changes it, and the loaded state must show the first again,
// whatever the board keeps decoded or drawn between frames (characters decoded from graphics RAM,
// tilemaps, a rotating layer's tiles).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "cpu/konami/konami.h"
#include "support/state_pictures.h"

namespace vesk {
namespace {

// A tile of layer F at column 20, row 5.
void k052109_tile(BoardRig& b, u32 window, u8 code, u8 color) {
    b.write(window + 5 * 64 + 20, color);
    b.write(window + 0x2000 + 5 * 64 + 20, code);
    fill_element(0, code, 1);
}

// K051316 tile 0 of code `code`, one map pixel a screen pixel from the map's corner at (200, 100).
void k051316_tile(BoardRig& b, u32 ram, u32 registers, u8 code, u8 color, int cpu = 0) {
    const u16 start_x = u16(8 * (89 - 200)), start_y = u16(8 * (16 - 100));
    const u8 r[12] = {u8(start_x >> 8), u8(start_x), 8, 0, 0, 0,
                      u8(start_y >> 8), u8(start_y), 0, 0, 8, 0};
    for (u32 i = 0; i < 12; ++i) b.write(registers + i, r[i], cpu);
    b.write(ram, code, cpu);
    b.write(ram + 0x400, color, cpu);
    fill_element(2, code, 1);
}

TEST(K052109BoardStates, ALoadedStateShowsTheSavedPicture) {
    const StatePicture cases[] = {
        {"crimfght", [](BoardRig& b) { k052109_tile(b, 0x2000, 0x21, 0x00); },
         [](BoardRig& b) { k052109_tile(b, 0x2000, 0x22, 0x40); }},
        {"88games",
         [](BoardRig& b) {
             k051316_tile(b, 0x3800, 0x5fc0, 0x21, 0x00);
             k052109_tile(b, 0x4000, 0x23, 0x00);
         },
         [](BoardRig& b) { k051316_tile(b, 0x3800, 0x5fc0, 0x22, 0x08); }},
        {"ajax", [](BoardRig& b) { k051316_tile(b, 0x0000, 0x0800, 0x21, 0x00, 1); },
         [](BoardRig& b) { k051316_tile(b, 0x0000, 0x0800, 0x22, 0x08, 1); }},
        // Characters decoded from the graphics RAM: character 1 of pen 3, then of pen 5.
        {"gradius3",
         [](BoardRig& b) {
             for (u32 i = 0; i < 16; ++i) b.write<u16>(0x180000 + 32 + 2 * i, 0x3333);
             b.write<u16>(0x14c000 + 2 * (5 * 64 + 20), 0x20);
             b.write<u16>(0x14c000 + 2 * (0x2000 + 5 * 64 + 20), 0x01);
         },
         [](BoardRig& b) {
             for (u32 i = 0; i < 16; ++i) b.write<u16>(0x180000 + 32 + 2 * i, 0x5555);
         }},
        {"hexion",
         [](BoardRig& b) {
             b.write(0xf480, 0x80);
             b.write_bytes(0xc000 + 4 * 100, {0x21, 0x00, 0x03});
             fill_element(0, 0x21, 1);
         },
         [](BoardRig& b) {
             b.write_bytes(0xc000 + 4 * 100, {0x22, 0x00, 0x04});
         }},
        {"wecleman",
         [](BoardRig& b) {
             b.write<u16>(0x140004, 0x40);
             b.write<u16>(0x100000 + 2 * (5 * 64 + 30), 0x1021);
             fill_element(0, 0x21, 1);
         },
         [](BoardRig& b) { b.write<u16>(0x100000 + 2 * (5 * 64 + 30), 0x2021); }},
    };
    for (const StatePicture& c : cases) expect_loaded_state_shows_the_saved_picture(c);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each program bank's window after a state load: a bank chosen, the state saved, another chosen,
// and the loaded state must read the first again. The programs' bytes name their place in 8 KB
// units.
TEST(K052109BoardStates, ALoadedStateReadsTheSavedProgramBank) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&, u8)> select;
        u32 window;
        int cpu;
        u8 first, second;
    };
    const auto latch = [](u32 at, int cpu = 0) {
        return [=](BoardRig& b, u8 v) { b.write(at, v, cpu); };
    };
    const auto lines = [](BoardRig&, u8 v) { konami_line_control_callback(v); };
    const Case cases[] = {
        {"ajax", latch(0x00c0), 0x6000, 0, 0x81, 0x03},
        {"ajax", latch(0x1800, 1), 0x8000, 1, 0x01, 0x05},
        {"scontra", latch(0x1f80), 0x6000, 0, 0x11, 0x14},
        {"thunderx", lines, 0x6000, 0, 0x01, 0x04},
        {"mainevt", latch(0x1f80), 0x6000, 0, 0x01, 0x03},
        {"88games", lines, 0x0000, 0, 0x01, 0x04},
        {"bottom9", latch(0x1f80), 0x6000, 0, 0x03, 0x17},
        {"gbusters", lines, 0x6000, 0, 0x01, 0x06},
        {"crimfght", lines, 0x6000, 0, 0x01, 0x06},
        {"spy", latch(0x3f80), 0x6000, 0, 0x03, 0x17},
        {"blockhl", lines, 0x6000, 0, 0x81, 0x83},
        {"aliens", lines, 0x2000, 0, 0x11, 0x03},
        {"chqflag", latch(0x3002), 0x4000, 0, 0x01, 0x07},
        {"hexion", latch(0xf480), 0x8000, 0, 0x01, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, [](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            const int region = file.region->region;
            if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) return;
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((file.entry->offset + i) >> 13);
        });
        c.select(board, c.first);
        const u8 saved = board.read(c.window + 0x123, c.cpu);
        const std::vector<u8> image = state_image_save();
        c.select(board, c.second);
        ASSERT_NE(board.read(c.window + 0x123, c.cpu), saved) << "the banks read alike";
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(board.read(c.window + 0x123, c.cpu), saved);
    }
}

}  // namespace
}  // namespace vesk
