// What the Jaleco boards' writes fill, after a state load: the tiles, scrolls, banks, registers and
// colours that the program wrote before the save show again, though other writes came between.
#include <gtest/gtest.h>

#include <functional>

#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A board's writes of one value, to each thing a frame shows.
struct Writes {
    const char* game;
    std::function<void(BoardRig&, u8)> write;
};

TEST(JalecoStateProbe, ALoadedStateShowsWhatTheSavedRunWrote) {
    const Writes boards[] = {
        {"exerion",
         [](BoardRig& b, u8 v) {
             b.write(0x8000 + 10 * 64 + 20, v);
             b.write_bytes(0x8800, {u8(v & 0xc6), 155, v, 40});
             b.write(0xc000, u8(v & 0xce));
             for (u32 i = 0; i < 13; ++i) b.write(0x8000 + i, u8(v + i * 17), 1);
         }},
        {"citycon",
         [](BoardRig& b, u8 v) {
             b.write(0x1000 + (10 << 5) + 5, v);
             b.write(0x2000 + 84, v);
             b.write_bytes(0x2800, {139, v, v, 60});
             b.write_bytes(0x3004, {0, v});
             b.write(0x3000, u8(v & 0xf0));
             b.write_bytes(0x3800 + 2 * (512 + v % 128), {v, v});
         }},
        {"momoko",
         [](BoardRig& b, u8 v) {
             b.write_bytes(0xf000, {v, 0, v, 0, v, 0, u8(v & 0x0f), u8(v & 1)});
             b.write_bytes(0xdc00, {v, v, u8(v & 0x0f)});
             b.write(0xe000 + 10 * 32 + 5, v);
             b.write_bytes(0xe800, {v, u8(v & 1)});
             b.write(0xd402, v & 1);
             b.write_bytes(0xd064, {139, v, v, 60});
             b.write_bytes(0xd800 + 2 * 300, {v, v});
         }},
        {"ginganin",
         [](BoardRig& b, u8 v) {
             for (u32 n = 0; n < 7; ++n) {
                 if (n != 5) b.write<u16>(0x060000 + 2 * n, n == 4 ? 0x0f : n == 6 ? v & 1 : v);
             }
             b.write<u16>(0x068000 + 2 * 98, u16(v * 0x101));
             b.write<u16>(0x030000 + 2 * 325, u16(v * 0x101));
             b.write<u16>(0x050000 + 2 * 600, u16(v * 0x101));
         }},
        {"skyfox",
         [](BoardRig& b, u8 v) {
             b.write(0xe008, u8(v & 0xb1));
             b.write_bytes(0xd000, {100, v, v, u8(v & 0x7f)});
         }},
        // Mega System 1: each layer's mode (and so its tilemap), scrolls and tiles, the flip, a
        // sprite through its object entry, colours.
        {"tshingen",
         [](BoardRig& b, u8 v) {
             for (const u32 layer : {0x084200u, 0x084208u, 0x084008u}) {
                 b.write<u16>(layer + 4, v & 0x13);
                 b.write<u16>(layer, v);
                 b.write<u16>(layer + 2, v);
             }
             b.write<u16>(0x084000, 0x000f);
             b.write<u16>(0x084300, v & 1);
             for (const u32 ram : {0x090000u, 0x094000u, 0x098000u}) {
                 for (u32 i = 0; i < 64; ++i) b.write<u16>(ram + 2 * (i * 37), u16(v * 0x101 + i));
             }
             const u16 sprite[] = {u16(v & 0x0f), 100, 80, u16(v * 3)};
             for (u32 i = 0; i < 4; ++i) b.write<u16>(0x0f8000 + 16 * 3 + 8 + 2 * i, sprite[i]);
             b.write<u16>(0x08e000, 3);
             for (u32 i = 0; i < 32; ++i) b.write<u16>(0x088000 + 2 * (i * 31), u16(v * 0x111 + i));
         }},
        // Cisco Heat: a layer's mode, scrolls and tiles, colours through a window, a road line
        // from its CPU, a sprite.
        {"cischeat",
         [](BoardRig& b, u8 v) {
             b.write<u16>(0x082004, v & 0x13);
             b.write<u16>(0x082000, v);
             b.write<u16>(0x082002, v);
             for (u32 i = 0; i < 64; ++i) b.write<u16>(0x0a0000 + 2 * (i * 37), u16(v * 0x101 + i));
             for (u32 i = 0; i < 32; ++i) b.write<u16>(0x0bb800 + 2 * (i * 17), u16(v * 0x111 + i));
             for (u32 line = 20; line < 200; line += 9) {
                 const u16 road[] = {u16(v & 7), u16(v * 3), u16(v & 0x3f), 0};
                 for (u32 w = 0; w < 4; ++w) b.write<u16>(0x080000 + 8 * line + 2 * w, road[w], 1);
             }
             const u16 sprite[] = {0x11, 0x80, 0x80, 60, 120, 0, u16(v * 5), u16(v & 0x7f)};
             for (u32 w = 0; w < 8; ++w) b.write<u16>(0x0f8000 + 16 * 4 + 2 * w, sprite[w]);
         }},
        // Tetris Plus 2: the layers' tiles and scrolls, the priority bytes that order them, a
        // sprite, colours, the flip.
        {"tetrisp2",
         [](BoardRig& b, u8 v) {
             for (const u32 ram : {0x400000u, 0x404000u, 0x600000u}) {
                 for (u32 i = 0; i < 64; ++i) {
                     b.write<u16>(ram + 4 * (i * 37), u16(v * 3 + i));
                     b.write<u16>(ram + 4 * (i * 37) + 2, v & 15);
                 }
             }
             for (u32 n = 0; n < 6; ++n) b.write<u16>(0xb40000 + 2 * n, v);
             for (u32 n = 0; n < 6; ++n) b.write<u16>(0xb40010 + 2 * n, v);
             b.write<u16>(0xb60000, u16(0x400 + v));
             b.write<u16>(0xb60004, u16(0x400 + v));
             b.write<u16>(0x200000 + 2 * 0x1580, v & 1 ? 0x3400 : 0);
             b.write<u16>(0x200000 + 2 * 0x1d00, v & 2 ? 0x0c00 : 0);
             const u16 sprite[] = {u16(0x04 | (v & 0xf3)), v, u16(v & 0x7f), 0x1f1f, 60, 80};
             for (u32 w = 0; w < 6; ++w) b.write<u16>(0x100000 + 2 * w, sprite[w]);
             for (u32 i = 0; i < 32; ++i) b.write<u16>(0x300000 + 4 * (i * 31), u16(v * 0x111 + i));
             b.write<u16>(0xba0000, v & 2);
         }},
    };
    for (const Writes& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        expect_a_load_to_show_the_saved_writes(
            rig, [&] { board.write(rig, 0x35); }, [&] { board.write(rig, 0xca); }, draw_picture);
    }
}

}  // namespace
}  // namespace vesk
