// What the writes of the Exidy, SNK and Rock-Ola boards fill, after a state load: decoded
// characters, drawn backgrounds and lines, banks and the colours the program wrote. Each shows
// what the saved run showed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Each case is a pair of write sequences for one game: the state is saved after the first, and the
// second then changes what the first set up. The test runs both on a fresh board with its CPUs
// stopped, loads the state and compares what seen() gathers, which is the picture, the listed
// colours and whatever bytes the case reads back. A new case needs an after step that alters
// something seen() gathers, or it passes without showing that the load brought anything back.
struct Case {
    const char* what;
    const char* game;
    std::function<void(BoardRig&)> saved;  // what the state is saved after
    std::function<void(BoardRig&)> after;  // what is changed before the load
    std::vector<u32> colors;               // whose values are compared too
    // The cases are filled by position, so one that gives its own ROM filler has to spell out an
    // empty extra first.
    std::function<std::vector<u32>(BoardRig&)> extra = [](BoardRig&) { return std::vector<u32>{}; };
    RomFiller roms = patterned_rom;
};

// Characters all of the clear pen, so that the background shows, and tiles of 32 bytes each
// filled with their own number.
void clear_text(const RomFile& file, std::span<u8> bytes) {
    // The pattern goes in first because regions other than the two below keep it.
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0xff);
    if (file.region->region != REGION_TYPE_GFX2) return;
    // Tile 0x12 takes bytes 0x240 to 0x25f, and 0x240 >> 5 is 0x12. The numbers start again from 0
    // after 256 tiles.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 5);
}

// PROMs whose every byte differs from its neighbours', so that each bank of colours is its own.
void counting_proms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    // Neighbours differ by 7, or by 8 where i passes a multiple of 16: byte 15 is 105 and byte 16
    // is 113. Without the i >> 4 term the values would repeat every 256 bytes; with it byte 0 is 0
    // and byte 256 is 16.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 7 + (i >> 4));
}

// Everything goes into one flat list in a fixed order, so two calls for the same case line up item
// by item. The extra reads come after the drawing, so they cannot disturb the picture already
// taken.
std::vector<u32> seen(BoardRig& board, const Case& c) {
    board.draw();
    std::vector<u32> all = draw_picture();
    for (const u32 color : c.colors) {
        const Rgb rgb = palette_get_color(color);
        // Packed as 0xRRGGBB.
        all.push_back(u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
    }
    for (const u32 value : c.extra(board)) all.push_back(value);
    return all;
}

// Both ends are written, so 0x4000 to 0x43ff is 0x400 bytes. The top address must stay below the
// largest u32, or the loop would never end.
void fill(BoardRig& board, u32 from, u32 to, u8 value, int cpu = 0) {
    for (u32 at = from; at <= to; ++at) board.write(at, value, cpu);
}

TEST(ExidyStatesProbe, ALoadedStateShowsWhatTheSavedRunShowed) {
    const Case cases[] = {
        {"Pepper II's characters of two planes and the latches' colours",
         "pepper2",
         [](BoardRig& b) {
             // Every cell shows character 0x85, whose eight rows start 0x428 into each plane, at
             // 0x6428 and 0x6c28. The row bytes 0x5a and 0x3c pair their bits in all four ways
             // (bits 7 to 4 give 0/0, 1/0, 0/1 and 1/1), so each of the four pens appears.
             fill(b, 0x4000, 0x43ff, 0x85);
             fill(b, 0x6000 + 0x85 * 8, 0x6000 + 0x85 * 8 + 7, 0x5a);
             fill(b, 0x6800 + 0x85 * 8, 0x6800 + 0x85 * 8 + 7, 0x3c);
             b.write(0x5210, 0x0f);
             b.write(0x5211, 0x33);
             b.write(0x5212, 0x55);
             b.write(0x5101, 0xc0);
         },
         [](BoardRig& b) {
             // The cells and the second plane keep their bytes, so the character has to be put
             // right from a change in one plane.
             fill(b, 0x6000 + 0x85 * 8, 0x6000 + 0x85 * 8 + 7, 0x00);
             b.write(0x5210, 0x00);
             b.write(0x5101, 0x00);
         },
         {0, 1, 2, 3, 4}},
        {"Fax's question bank",
         "fax",
         [](BoardRig& b) {
             // Marks the first byte of bank 5, at 0x1a000 in the region. Bank 6 starts at 0x1c000,
             // so the read at 0x2000 tells which bank is in place.
             region_bytes(REGION_TYPE_CPU1)[0x10000 + 5 * 0x2000] = 0x77;
             b.write(0x2000, 5);
         },
         [](BoardRig& b) { b.write(0x2000, 6); },
         {},
         [](BoardRig& b) { return std::vector<u32>{b.read(0x2000)}; }},
        {"Star Fire's lines and colours",
         "starfire",
         [](BoardRig& b) {
             b.write(0x9001, 0x40);
             // No shift and no mirror, so the 0xf0 for 0xc264 stays in that byte instead of
             // spreading into its neighbour.
             b.write(0x9000, 0x00);
             b.write(0xa203, 0xad);
             b.write(0xa264, 0x05);
             b.write(0xc264, 0xf0);
         },
         [](BoardRig& b) {
             b.write(0xa203, 0x00);
             b.write(0xc264, 0x00);
         },
         {0x23}},
        {"Victory's planes, colours and scroll",
         "victory",
         [](BoardRig& b) {
             b.write(0xc200 + 0x85, 0x5a);
             b.write(0xc100 + 2, 0x72);
             // Registers 0 and 1 make the address 0x0142, low byte first.
             b.write(0xc100 + 0, 0x42);
             b.write(0xc100 + 1, 0x01);
             b.write(0xc100 + 3, 0xff);
             b.write(0xc100 + 6, 0x0f);
             b.write(0xc100 + 7, 0xf0);
             b.write(0xc100 + 8, 0x13);
             fill(b, 0xc800, 0xc807, 0x81);
         },
         [](BoardRig& b) {
             b.write(0xc200 + 0x85, 0x00);
             // The store above moved the address on, so it is set again for the next write to land
             // in the same place.
             b.write(0xc100 + 0, 0x42);
             b.write(0xc100 + 1, 0x01);
             b.write(0xc100 + 7, 0x00);
             b.write(0xc100 + 8, 0x00);
             fill(b, 0xc800, 0xc807, 0x00);
         },
         {5}},
        {"The 440's background, palette bank and program bank",
         "crossbow",
         [](BoardRig& b) {
             region_bytes(REGION_TYPE_CPU1)[0x10000 + 3 * 0x4000] = 0x66;
             b.write(0x2b03, 0x33);  // bank 3, the palettes' bank 1
             // Entry 7 is the two bytes at 0x2c0e and 0x2c0f. The after step leaves them alone, so
             // a change in colour 7 can come only from the bank in 0x2b03.
             b.write(0x2c00 + 0x07 * 2, 0x12);
             b.write(0x2c00 + 0x07 * 2 + 1, 0x34);
             b.write(0x2b02, 50);
             fill(b, 0x2a00, 0x2a9f, 0x77);
         },
         [](BoardRig& b) {
             b.write(0x2b03, 0x00);
             // The same 50 as before the save, so that the fill overwrites the bytes the saved run
             // wrote.
             b.write(0x2b02, 50);
             fill(b, 0x2a00, 0x2a9f, 0x00);
         },
         {7},
         [](BoardRig& b) { return std::vector<u32>{b.read(0x4000)}; }},
        {"The 440's EEROM in bank 15",
         "crossbow",
         [](BoardRig& b) {
             // The bank is the high four bits, here 15, the only one in which writes reach the
             // EEROM. It stays selected for the after step, whose writes would otherwise change
             // nothing.
             b.write(0x2b03, 0xf0);
             b.write(0x6000, 0x42);
             b.write(0x7fff, 0x24);
         },
         [](BoardRig& b) {
             b.write(0x6000, 0x17);
             b.write(0x7fff, 0x71);
         },
         {},
         [](BoardRig& b) {
             // The first and last bytes of the EEROM's half of the window.
             return std::vector<u32>{b.read(0x6000), b.read(0x7fff)};
         }},
        {"Vanguard's characters, scroll, bank and background colour",
         "vanguard",
         [](BoardRig& b) {
             fill(b, 0x0400, 0x07ff, 0x11);
             fill(b, 0x1000 + 0x11 * 8, 0x1000 + 0x11 * 8 + 7, 0xa5);
             fill(b, 0x0c00, 0x0fff, 0x1b);
             b.write(0x3200, 0x13);
             b.write(0x3300, 0x07);
             b.write(0x3103, 0x03);
         },
         [](BoardRig& b) {
             // Only the eight bytes of character 0x11, from 0x1088 to 0x108f, are cleared; the
             // cells that name it stay.
             fill(b, 0x1000 + 0x11 * 8, 0x1000 + 0x11 * 8 + 7, 0x00);
             b.write(0x3200, 0x00);
             b.write(0x3103, 0x08);
         },
         {}},
        {"Lasso's bank and background colour",
         "lasso",
         [](BoardRig& b) {
             fill(b, 0x0400, 0x07ff, 0x21);
             b.write(0x1802, 0x04);
             b.write(0x1801, 0x53);
         },
         [](BoardRig& b) {
             b.write(0x1802, 0x00);
             b.write(0x1801, 0x00);
         },
         {0, 4, 60}},
        {"Munch Mobile's blocks and colour bank",
         "joyfulr",
         [](BoardRig& b) {
             fill(b, 0xb800, 0xb8ff, 0x03);
             b.write(0xbe01, 2);
             b.write(0xbf06, 0x21);
         },
         [](BoardRig& b) {
             // The bytes at 0xb800 stay, so any difference before the load comes from these two
             // registers.
             b.write(0xbe01, 0);
             b.write(0xbf06, 0x00);
         },
         {}},
        {"Marvin's Maze's colour banks",
         "marvins",
         [](BoardRig& b) { b.write(0x6000, 0x5b); },
         [](BoardRig& b) { b.write(0x6000, 0x00); },
         {256, 263, 272, 287},
         [](BoardRig&) { return std::vector<u32>{}; },
         counting_proms},
        {"Mad Crasher's colour banks",
         "madcrash",
         [](BoardRig& b) { b.write(0xc800, 0x5b); },
         [](BoardRig& b) { b.write(0xc800, 0x00); },
         {256, 263, 272, 287},
         [](BoardRig&) { return std::vector<u32>{}; },
         counting_proms},
        {"ASO's background in its bank and colour",
         "aso",
         [](BoardRig& b) {
             fill(b, 0xe800, 0xf7ff, 0x12);
             b.write(0xcf00, 0x23);
         },
         [](BoardRig& b) {
             // Clears 256 of the 4,096 bytes filled before, so the background is part old and part
             // new when the load comes.
             fill(b, 0xe800, 0xe8ff, 0x00);
             b.write(0xcf00, 0x00);
         },
         {}},
        {"Gladiator 1984's background",
         "sgladiat",
         [](BoardRig& b) { fill(b, 0xe000, 0xe7ff, 0x12); },
         [](BoardRig& b) { fill(b, 0xe000, 0xe0ff, 0x00); },
         {},
         [](BoardRig&) { return std::vector<u32>{}; },
         clear_text},
        {"TNK III's background",
         "tnk3",
         [](BoardRig& b) {
             for (u32 at = 0xd800; at < 0xf800; at += 2) {
                 b.write(at, 0x34);
                 b.write(at + 1, 0x15);
             }
         },
         [](BoardRig& b) {
             // Only the odd byte of each pair changes, so the load has to restore a background
             // whose even bytes never differed.
             for (u32 at = 0xd800; at < 0xf800; at += 2) b.write(at + 1, 0x02);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, c.roms);
        // The programs would write over the case's own bytes if they ran. The board comes first
        // because the number of CPUs depends on the game.
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        // The callbacks refer to this pass's board and case, so they must not be kept beyond the
        // call.
        expect_a_load_to_show_the_saved_writes(
            board, [&] { c.saved(board); }, [&] { c.after(board); },
            [&] { return seen(board, c); });
    }
}

}  // namespace
}  // namespace vesk
