// The Irem M72, M92 and M107 boards' raster splits, driven as a program drives them: a small
// program whose frame interrupt writes the scrolls of the screen's top and whose raster interrupt,
// at the line the board's register names, writes those of the rest. Upright, the lines down to the
// split show the first scrolls and the lines after it the second. On the flipped screen the beam
// still runs from the top, so a program that turns its picture programs the split at the mirrored
// line (raster line 254 - L for L) and writes the two sets of scrolls the other way round: the
// frame it shows is the upright one turned half round. The pictures are the frames as the board
// drew them, band by band, not drawn again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/half_turn.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr u32 ram = 0xe0000;  // the work RAM of both boards in these games
constexpr u32 top_values = ram + 0x10, lower_values = ram + 0x30;

void put(u32 at, std::initializer_list<u8> bytes) {
    std::ranges::copy(bytes, region_bytes(REGION_TYPE_CPU1).begin() + at);
}

// A handler that copies one word of RAM to each of the scroll ports (low byte, then high), then
// returns from the interrupt.
void put_handler(u32 at, u32 values, const std::vector<u8>& ports) {
    std::vector<u8> code;
    for (size_t i = 0; i < ports.size(); ++i) {
        const u32 word = values - ram + 2 * u32(i);
        const u8 port = ports[i];
        code.insert(code.end(), {0xa1, u8(word), u8(word >> 8)});  // mov ax,[word]
        // out port,al; mov al,ah; out port+1,al
        code.insert(code.end(), {0xe6, port, 0x88, 0xe0, 0xe6, u8(port + 1)});
    }
    code.push_back(0xcf);  // iret
    std::ranges::copy(code, region_bytes(REGION_TYPE_CPU1).begin() + at);
}

// The V30 and V33 start at the top of the megabyte. Every interrupt but the frame's and the raster
// line's (the sprite DMA's, the sound's) returns at once.
void install_program(const std::vector<u8>& ports, u8 frame, u8 raster) {
    for (u32 vector = 0; vector < 256; ++vector) put(4 * vector, {0x00, 0x04, 0x00, 0x00});
    put(0x00400, {0xcf});                            // iret
    put(0xffff0, {0xea, 0x00, 0x05, 0x00, 0x00});    // jmp 0000:0500
    put(0x00500, {0xb8, 0x00, 0xe0, 0x8e, 0xd8,      // mov ax,e000; mov ds,ax
                  0x8e, 0xd0, 0xbc, 0x00, 0x10,      // mov ss,ax; mov sp,1000
                  0xfb, 0xeb, 0xfe});                // sti; jmp $
    put(4 * u32(frame), {0x00, 0x06, 0x00, 0x00});   // 0000:0600
    put(4 * u32(raster), {0x00, 0x07, 0x00, 0x00});  // 0000:0700
    put_handler(0x600, top_values, ports);
    put_handler(0x700, lower_values, ports);
}

void write_words(BoardRig& b, u32 at, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        b.write(at + 2 * u32(i), u8(values[i]));
        b.write(at + 2 * u32(i) + 1, u8(values[i] >> 8));
    }
}

// The frame as the board drew it, band by band, in the game's own lines (Fire Barrel's monitor is
// turned): the screen bitmap as it stands, without drawing it again.
Picture as_drawn() {
    const Rectangle& area = Machine->visible_area;
    Picture picture{area.max_x - area.min_x + 1, area.max_y - area.min_y + 1, {}};
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            picture.pens.push_back(Machine->screen_bitmap->get_pixel(x, y));
        }
    }
    return picture;
}

// The picture drawn whole with the registers as they stand.
Picture drawn_whole() {
    draw_picture();
    return as_drawn();
}

struct RasterBoard {
    const char* game;
    std::vector<u8> scroll_ports;  // the low byte's port of each scroll register
    // What the program adds to each register on the flipped screen, where the board's flipped
    // offsets differ from its upright ones.
    std::vector<int> flipped_offsets;
    std::function<void(BoardRig&)> layers;  // video RAM, sprite list and layer controls
    std::function<void(BoardRig&, int)> raster_line;
    std::function<void(BoardRig&, bool)> flip;  // none: the board does not flip
    int first_visible_line;                     // the raster line at the screen's top
    u8 frame_vector, raster_vector;
    std::vector<int> top, lower;  // the scroll registers' values above and below the split
};

void out_scrolls(BoardRig& b, const RasterBoard& board, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        b.out(board.scroll_ports[i], u8(values[i]));
        b.out(board.scroll_ports[i] + 1u, u8(values[i] >> 8));
    }
}

std::vector<int> flipped_values(const RasterBoard& board, const std::vector<int>& values) {
    std::vector<int> flipped = values;
    for (size_t i = 0; i < flipped.size(); ++i) flipped[i] += board.flipped_offsets[i];
    return flipped;
}

const auto noise_at = [](u32 address, u32 count, u64 seed) {
    return [=](BoardRig& b) { write_noise(b, address, count, seed); };
};

std::vector<RasterBoard> boards() {
    std::vector<RasterBoard> all = {
        // R-Type II: foreground y, x, background y, x; the raster line in memory, the sprite DMA
        // at 0xbc000; raster line 0 is screen line 128, the visible area's top.
        {"rtype2",
         {0x80, 0x82, 0x84, 0x86},
         {0, 0, 0, 0},
         [](BoardRig& b) {
             noise_at(0xd0000, 0x4000, 1)(b);
             noise_at(0xd4000, 0x4000, 2)(b);
             noise_at(0xc0000, 0x100, 3)(b);
             b.write(0xbc000, 0);
         },
         [](BoardRig& b, int line) {
             b.write(0xb0000, u8(line + 128));
             b.write(0xb0001, u8((line + 128) >> 8));
         },
         [](BoardRig& b, bool on) { b.out(0x02, on ? 0x04 : 0x00); },
         0,
         0x20,
         0x22,
         {0x010, 0x020, 0x030, 0x048},
         {0x1f3, 0x135, 0x007, 0x1a0}},
        // Gunforce: the y and x registers of playfields 1, 2 and 3, each playfield from a page of
        // its own; the flip is the switch. Flipped, the playfields' x adjustments are -25, -27,
        // -29 where upright 0, 2, 4, which the program meets with its x registers. Raster line 8
        // is the visible area's top (screen line 136).
        {"gunforce",
         {0x80, 0x84, 0x88, 0x8c, 0x90, 0x94},
         {0, -25, 0, -29, 0, -33},
         [](BoardRig& b) {
             b.out(0x98, 0x00);
             b.out(0x9a, 0x01);
             b.out(0x9c, 0x02);
             noise_at(0xd0000, 0x4000, 1)(b);
             noise_at(0xd4000, 0x4000, 2)(b);
             noise_at(0xd8000, 0x4000, 3)(b);
             noise_at(0xf8000, 0x100, 4)(b);
             b.write(0xf9004, 0);
             b.write(0xf9008, 0);
         },
         [](BoardRig& b, int line) {
             b.out(0x9e, u8(line + 128));
             b.out(0x9f, u8((line + 128) >> 8));
         },
         [](BoardRig&, bool on) { set_switches(5, on ? 0xfe : 0xff); },
         8,
         0x20,
         0x22,
         {0x010, 0x020, 0x030, 0x048, 0x1e0, 0x0a3},
         {0x1f3, 0x135, 0x007, 0x1a0, 0x044, 0x111}},
        // Fire Barrel: the y and x registers of its four playfields, each from 16 KB of its own;
        // the frame's interrupt is number 8 and the raster line's 10. No flip.
        {"firebarr",
         {0x80, 0x82, 0x84, 0x86, 0x88, 0x8a, 0x8c, 0x8e},
         {},
         [](BoardRig& b) {
             for (u32 pf = 0; pf < 4; ++pf) {
                 b.out(0x90 + 2 * pf, 0x00);
                 b.out(0x91 + 2 * pf, u8(4 * pf));
             }
             noise_at(0xd0000, 0x10000, 1)(b);
         },
         [](BoardRig& b, int line) {
             b.out(0x9e, u8(line + 128));
             b.out(0x9f, u8((line + 128) >> 8));
         },
         {},
         8,
         0x08,
         0x0a,
         {0x010, 0x020, 0x030, 0x048, 0x1e0, 0x0a3, 0x077, 0x101},
         {0x1f3, 0x135, 0x007, 0x1a0, 0x044, 0x111, 0x0f0, 0x1ee}},
    };
    // R-Type Leo as Gunforce, with its vector base of 32 and playfield 1 of a kind of its own.
    RasterBoard leo = all[1];
    leo.game = "rtypeleo";
    leo.frame_vector = 0x08;
    leo.raster_vector = 0x0a;
    all.push_back(leo);
    return all;
}

// Upright, the rows down to the split's line are those of the picture drawn whole with the top's
// scrolls, and the rows below it those drawn whole with the lower scrolls; flipped, with the split
// at its mirrored line and the scrolls swapped, the frame is the upright one turned half round.
TEST(IremRasterProbe, ASplitAtItsMirroredLineTurnsWithTheScreen) {
    struct Split {
        const char* game;
        int line;  // the raster line whose interrupt writes the lower scrolls
    };
    for (const Split split : {Split{"rtype2", 100}, Split{"rtype2", 1}, Split{"rtype2", 254},
                              Split{"gunforce", 100}, Split{"gunforce", 8}, Split{"gunforce", 246},
                              Split{"rtypeleo", 100}, Split{"firebarr", 100}}) {
        const std::string what =
            std::string(split.game) + ", split at " + std::to_string(split.line);
        SCOPED_TRACE(what);
        RasterBoard board;
        for (const RasterBoard& b : boards()) {
            if (std::string(b.game) == split.game) board = b;
        }
        BoardRig rig(board.game, distinct_graphics());
        install_program(board.scroll_ports, board.frame_vector, board.raster_vector);
        board.layers(rig);

        if (board.flip) board.flip(rig, false);
        write_words(rig, top_values, board.top);
        write_words(rig, lower_values, board.lower);
        board.raster_line(rig, split.line);
        rig.run_frames(3);
        const Picture upright = as_drawn();

        // The split's line on the screen, counted from the picture's top row.
        const int last_top_row = split.line - board.first_visible_line;
        out_scrolls(rig, board, board.top);
        const Picture top_whole = drawn_whole();
        out_scrolls(rig, board, board.lower);
        const Picture lower_whole = drawn_whole();
        ASSERT_NE(top_whole.pens, lower_whole.pens);
        int unlike = 0;
        for (int y = 0; y < upright.height; ++y) {
            const Picture& whole = y <= last_top_row ? top_whole : lower_whole;
            for (int x = 0; x < upright.width; ++x) {
                unlike += upright.at(x, y) != whole.at(x, y);
            }
        }
        EXPECT_EQ(unlike, 0) << "upright pixels unlike the scrolls of their band";
        if (!board.flip) continue;

        board.flip(rig, true);
        write_words(rig, top_values, flipped_values(board, board.lower));
        write_words(rig, lower_values, flipped_values(board, board.top));
        board.raster_line(rig, 254 - split.line);
        rig.run_frames(3);
        expect_half_turn(upright, as_drawn(), what.c_str());
    }
}

// The M92's flip is its switch, which the board takes once a frame. Turned in the middle of a
// frame with a raster split, every playfield and every sprite turns in the same frame: the frame
// drawn then is the one before it (the switch not yet taken) or the one after it (taken), never
// part of each. Blade Master draws its frame at once, Gunforce in two bands.
TEST(IremRasterProbe, TheM92TurnsEveryLayerOfAFrameAtOnce) {
    for (const char* game : {"gunforce", "bmaster"}) {
        SCOPED_TRACE(game);
        RasterBoard board;
        for (const RasterBoard& b : boards()) {
            if (std::string(b.game) == "gunforce") board = b;
        }
        BoardRig rig(game, distinct_graphics());
        install_program(board.scroll_ports, board.frame_vector, board.raster_vector);
        board.layers(rig);
        write_words(rig, top_values, board.top);
        write_words(rig, lower_values, board.lower);
        board.raster_line(rig, 100);
        board.flip(rig, false);
        rig.run_frames(3);
        const Picture before = as_drawn();
        board.flip(rig, true);
        rig.run_frames(1);
        const Picture turning = as_drawn();
        rig.run_frames(1);
        const Picture after = as_drawn();
        rig.run_frames(1);
        ASSERT_EQ(as_drawn().pens, after.pens) << "the flipped frames settle";
        ASSERT_NE(after.pens, before.pens) << "the switch was never taken";
        EXPECT_TRUE(turning.pens == before.pens || turning.pens == after.pens)
            << "the frame in which the switch turns shows some layers or lines each way up";
    }
}

}  // namespace
}  // namespace vesk
