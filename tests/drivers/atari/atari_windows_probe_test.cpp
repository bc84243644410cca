// Windows and latches of the Atari Games boards that choose their memory by offset bits:
// Cyberball's two palette banks, seen by its main and its extra 68000, and its 6502's sound ROM
// window; BeatHead's video RAM latch with the copies and bulk fills that read it. Each case at its
// first and last address, with the memory behind it holding a value of its own.
#include <gtest/gtest.h>

#include <string>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Cyberball ----------------------------------------------------------------------------------

// A word w gives red ((w >> 9) AND 0x3e), green ((w >> 4) AND 0x3e) and blue ((w << 1) AND 0x3e),
// each OR bit 15, widened as (g << 2) OR (g >> 4): 0x7c00 red 251, 0x83e0 green 255 over 4s,
// 0x001f blue 251. The left screen's 2048 colours at 0xfec000, the right screen's from 2048 at
// 0xfe8000.
TEST(AtariWindowsProbe, CyberballsPaletteBanksTakeTheirOwnColours) {
    struct Write {
        u32 address;
        u16 word;
        u32 pen;
        Rgb rgb;
    };
    const Write writes[] = {
        {0xfec000, 0x7c00, 0, {251, 0, 0}},
        {0xfecffe, 0x83e0, 2047, {4, 255, 4}},
        {0xfe8000, 0x001f, 2048, {0, 0, 251}},
        {0xfe8ffe, 0x83e0, 4095, {4, 255, 4}},
    };
    for (const int cpu : {0, 2}) {
        SCOPED_TRACE(cpu == 0 ? "the main 68000" : "the extra 68000");
        BoardRig board("cyberbal");
        for (const Write& w : writes) board.write<u16>(w.address, w.word, cpu);
        for (const Write& w : writes) {
            EXPECT_EQ(palette_get_color(w.pen), w.rgb) << std::hex << w.address;
            EXPECT_EQ(board.read<u16>(w.address, cpu), w.word) << std::hex << w.address;
            EXPECT_EQ(board.read<u16>(w.address, 2 - cpu), w.word) << std::hex << w.address;
        }
    }
}

// The 6502's window at 0x3000-0x3fff shows 4 KB of its region from 0x10000, the one that bits 6-7
// of 0x2806 choose; every byte of the region holds a value of its own.
TEST(AtariWindowsProbe, CyberballsSoundWindowShowsThePageItsBitsChoose) {
    const auto numbered = [](u32 offset) { return u8((offset * 2654435761u) >> 24); };
    constexpr int sound_cpu = 1;
    for (const u8 value : {0x09, 0x49, 0x89, 0xc9}) {
        SCOPED_TRACE(value);
        BoardRig board("cyberbal");
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU2);
        for (u32 i = 0; i < region.size(); ++i) region[i] = numbered(i);
        board.write(0x2806, value, sound_cpu);
        const u32 page = 0x10000 + u32(value >> 6) * 0x1000;
        EXPECT_EQ(board.read(0x3000, sound_cpu), numbered(page));
        EXPECT_EQ(board.read(0x3fff, sound_cpu), numbered(page + 0xfff));
    }
}

// --- BeatHead -----------------------------------------------------------------------------------

constexpr u32 vram = 0x8f980000, latch = 0x8f380000, copy = 0x9e280000, bulk = 0x8fb80000,
              fill = 0x8fff8000;

u32 dword_value(u32 i) { return 0x5a000000u ^ (i * 0x9e3779b9u); }

// A write to latch dword o sets the latch to (o AND 0x1ffff) x 4; one to copy dword o copies the
// 256 dwords from the latch to (o AND 0x1ffff) on. The first and last dword of each window.
TEST(AtariWindowsProbe, BeatHeadsLatchPointsTheCopyAtItsDword) {
    struct Row {
        const char* what;
        u32 latch_dword, copy_dword;
        u32 from, to;  // the video RAM dwords the copy reads and writes
    };
    const Row rows[] = {
        {"the latch's first dword", 0x00000, 0x00400, 0x00000, 0x00400},
        {"the latch's last 256 dwords", 0x1ff00, 0x01000, 0x1ff00, 0x01000},
        {"the copy's first dword", 0x02000, 0x00000, 0x02000, 0x00000},
        {"the copy's last 256 dwords", 0x02000, 0x1ff00, 0x02000, 0x1ff00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("beathead");
        for (u32 i = 0; i < 256; ++i) board.write<u32>(vram + 4 * (row.from + i), dword_value(i));
        const u32 after = row.to + 256 < 0x20000 ? board.read<u32>(vram + 4 * (row.to + 256)) : 0;
        board.write<u32>(latch + 4 * row.latch_dword, 0);
        board.write<u32>(copy + 4 * row.copy_dword, 0);
        EXPECT_EQ(board.read<u32>(vram + 4 * row.to), dword_value(0));
        EXPECT_EQ(board.read<u32>(vram + 4 * (row.to + 255)), dword_value(255));
        if (row.to + 256 < 0x20000) {
            EXPECT_EQ(board.read<u32>(vram + 4 * (row.to + 256)), after) << "past the copy";
        }
    }
}

// A bulk write whose data sets every nibble 0x0f0f0f0f fills the four dwords of its group with
// the fill value; any other leaves them.
TEST(AtariWindowsProbe, BeatHeadsBulkWriteFillsItsFourDwords) {
    for (const u32 data : {0x0f0f0f0fu, 0x0f0f0f0eu}) {
        BoardRig board("beathead");
        for (u32 i = 0; i < 8; ++i) board.write<u32>(vram + 4 * (0x1234 + i), dword_value(i));
        board.write<u32>(fill, 0x13579bdf);
        board.write<u32>(bulk + 4 * (0x1234 + 6), data);  // the group of 0x1238-0x123b
        for (u32 i = 0; i < 8; ++i) {
            const bool filled = data == 0x0f0f0f0f && i >= 4;
            EXPECT_EQ(board.read<u32>(vram + 4 * (0x1234 + i)),
                      filled ? 0x13579bdfu : dword_value(i))
                << std::hex << data << ", dword " << i;
        }
    }
}

}  // namespace
}  // namespace vesk
