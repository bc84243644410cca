// What the Atari Games boards' writes fill, after a state load: the JSA's, Bad Lands' and
// Cyberball's windows of sound program, the T-11's program windows, the playfield's drawn tiles and
// banks, the objects' bank.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/state_image.h"
#include "cpu/t11/t11.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Sound program bytes that tell each 4 KB apart.
void numbered_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    size_t i = 0;
    for (const RomModule& chunk : file.chunks) {
        for (u32 at = 0; at < chunk.length && i < bytes.size(); ++at, ++i) {
            bytes[i] = u8((chunk.offset + at) >> 12 | 0x80);
        }
    }
}

struct Case {
    const char* what;
    const char* game;
    std::function<void(BoardRig&)> saved;  // what the state is saved after
    std::function<void(BoardRig&)> after;  // what is changed before the load
    std::function<std::vector<u32>(BoardRig&)> seen;
};

std::vector<u32> picture(BoardRig& board) {
    board.draw();
    return draw_picture();
}

TEST(AtariStatesProbe, ALoadedStateShowsWhatTheSavedRunShowed) {
    constexpr int sound = 1;
    const Case cases[] = {
        {"the JSA I window", "blstroid", [](BoardRig& b) { b.write(0x2a04, 0xc0, sound); },
         [](BoardRig& b) { b.write(0x2a04, 0x40, sound); },
         [](BoardRig& b) {
             return std::vector<u32>{b.read(0x3000, sound), b.read(0x3fff, sound)};
         }},
        {"the JSA III window", "batman", [](BoardRig& b) { b.write(0x2a04, 0x80, sound); },
         [](BoardRig& b) { b.write(0x2a04, 0x00, sound); },
         [](BoardRig& b) { return std::vector<u32>{b.read(0x3000, sound)}; }},
        // Bad Lands' 6502 copies bank (data >> 6) of its program into 0x3000 at 0x2a04;
        // Cyberball's points 0x3000 at bank (data >> 6) at 0x2806, bits 3 and 0 keeping the
        // 68000 and the YM2151 running.
        {"Bad Lands' sound window", "badlands", [](BoardRig& b) { b.write(0x2a04, 0xc0, sound); },
         [](BoardRig& b) { b.write(0x2a04, 0x40, sound); },
         [](BoardRig& b) {
             return std::vector<u32>{b.read(0x3000, sound), b.read(0x3fff, sound)};
         }},
        {"Cyberball's sound window", "cyberbal", [](BoardRig& b) { b.write(0x2806, 0xc9, sound); },
         [](BoardRig& b) { b.write(0x2806, 0x49, sound); },
         [](BoardRig& b) {
             return std::vector<u32>{b.read(0x3000, sound), b.read(0x3fff, sound)};
         }},
        {"the T-11's windows", "paperboy",
         [](BoardRig& b) {
             // Where bank words 1, 60, 3 and 0 point.
             const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
             rom[0x20000] = 1;
             rom[0x8e000] = 2;
             rom[0x10000] = 3;
             rom[0x28000] = 4;
             b.write<u16>(0x1400, 0x0400);
             b.write<u16>(0x1402, 0xf000);
         },
         [](BoardRig& b) {
             b.write<u16>(0x1400, 0x0c00);
             b.write<u16>(0x1402, 0x0000);
         },
         [](BoardRig& b) {
             return std::vector<u32>{b.read<u16>(0x4000), b.read<u16>(0x6000),
                                     u32(cpunum_get_reg(0, T11_REG_B2)),
                                     u32(cpunum_get_reg(0, T11_REG_B3))};
         }},
        {"Gauntlet's playfield, its scroll and bank", "gauntlet",
         [](BoardRig& b) {
             b.write<u16>(0x900000 + 2 * (3 + 64 * 5), 0x1123);
             b.write<u16>(0x905f6e, 0x0281);
             b.write<u16>(0x930000, 0x0005);
         },
         [](BoardRig& b) {
             b.write<u16>(0x900000 + 2 * (3 + 64 * 5), 0x0456);
             b.write<u16>(0x905f6e, 0x0002);
             b.write<u16>(0x930000, 0x0000);
         },
         picture},
        {"System 1's banks and scroll", "marble",
         [](BoardRig& b) {
             b.write<u16>(0xa00000 + 2 * (3 * 64 + 5), 0x0123);
             b.write<u16>(0x860000, 0x0080 | 2 << 3 | 4);
             b.write<u16>(0x800000, 0x0003);
         },
         [](BoardRig& b) {
             b.write<u16>(0xa00000 + 2 * (3 * 64 + 5), 0x0000);
             b.write<u16>(0x860000, 0x0080);
             b.write<u16>(0x800000, 0x0000);
         },
         picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, numbered_program);
        board.run_frames(1);
        c.saved(board);
        board.run_frames(1);
        const std::vector<u32> before = c.seen(board);
        const std::vector<u8> image = state_image_save();
        c.after(board);
        board.run_frames(1);
        ASSERT_NE(c.seen(board), before) << "the change must show";
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(c.seen(board), before);
        board.run_frames(1);
        EXPECT_EQ(c.seen(board), before) << "a frame later";
    }
}

}  // namespace
}  // namespace vesk
