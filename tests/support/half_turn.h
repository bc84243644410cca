// Whether a flipped screen shows the upright picture turned half round, whole: every layer and
// every sprite at the mirror of its upright place across the visible area, facing the other way,
// in its own pens, and overlapping as before.
//
//     BoardRig board("game", roms);
//     ... write one element of every layer and a sprite, overlapping ...
//     const Picture upright = picture_of(board);
//     ... set the flip ...
//     expect_half_turn(upright, picture_of(board), "tiles and a sprite");
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

// The visible area as the monitor shows it, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<u32> pens;
    u32 at(int x, int y) const { return pens[size_t(y) * size_t(width) + size_t(x)]; }
};

// Fills `count` elements of `T` from an address with noise, as a program filling its video RAM
// with every layer's tiles at once would.
template <typename T = u8>
void write_noise(BoardRig& board, u32 address, u32 count, u64 seed, int cpu = 0) {
    Noise noise(seed);
    for (u32 i = 0; i < count; ++i) board.write<T>(address + i * sizeof(T), T(noise.next()), cpu);
}

// Patterned ROMs, but every byte of the graphics regions its own, so that each element differs
// from the next and a layer's codes show, whatever its colours.
inline RomFiller distinct_graphics() {
    std::vector<int> regions;
    for (int region = REGION_TYPE_GFX1; region <= REGION_TYPE_GFX8; ++region)
        regions.push_back(region);
    return numbered_regions(regions, [](u32 offset) { return u8((offset * 2654435761u) >> 24); });
}

// Steps for `FlippedBoard`: noise in bytes or words from an address, sprite words in noise with
// each word of an entry masked so that its places fall on and about the screen, a write through a
// window that a port points first, and flip latches at a byte, a word or a port.
inline std::function<void(BoardRig&)> bytes(u32 address, u32 count, u64 seed) {
    return [=](BoardRig& b) { write_noise<u8>(b, address, count, seed); };
}
inline std::function<void(BoardRig&)> words(u32 address, u32 count, u64 seed) {
    return [=](BoardRig& b) { write_noise<u16>(b, address, count / 2, seed); };
}
inline std::function<void(BoardRig&)> sprite_words(u32 address, u32 count, u64 seed,
                                                   std::vector<u16> masks) {
    return [=](BoardRig& b) {
        Noise noise(seed);
        for (u32 i = 0; i < count / 2; ++i) {
            b.write<u16>(address + 2 * i, u16(noise.next() & masks[i % masks.size()]));
        }
    };
}
inline std::function<void(BoardRig&)> through(u32 port, u8 value,
                                              std::function<void(BoardRig&)> fill) {
    return [=](BoardRig& b) {
        b.out(port, value);
        fill(b);
    };
}
inline std::function<void(BoardRig&, bool)> byte_flip(u32 address, u8 upright, u8 flipped) {
    return [=](BoardRig& b, bool on) { b.write(address, on ? flipped : upright); };
}
inline std::function<void(BoardRig&, bool)> word_flip(u32 address, u16 upright, u16 flipped) {
    return [=](BoardRig& b, bool on) { b.write<u16>(address, on ? flipped : upright); };
}
inline std::function<void(BoardRig&, bool)> port_flip(u32 port, u8 upright, u8 flipped) {
    return [=](BoardRig& b, bool on) { b.out(port, on ? flipped : upright); };
}

inline Picture picture_of(BoardRig&) {
    const Rectangle& shown = Machine->physical_visible_area;
    Picture picture{shown.max_x - shown.min_x + 1, shown.max_y - shown.min_y + 1, {}};
    picture.pens = draw_picture();
    return picture;
}

// How many pixels of `flipped` differ from the upright ones turned half round.
inline int unlike_the_turned(const Picture& upright, const Picture& flipped) {
    int wrong = 0;
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            wrong += flipped.at(x, y) != upright.at(upright.width - 1 - x, upright.height - 1 - y);
        }
    }
    return wrong;
}

// The first few pixels unlike the upright picture turned half round are named. A picture with a
// single pen throughout is refused, since any flip would give it back.
inline void expect_half_turn(const Picture& upright, const Picture& flipped, const char* what) {
    ASSERT_EQ(upright.width, flipped.width) << what;
    ASSERT_EQ(upright.height, flipped.height) << what;
    ASSERT_NE(std::ranges::count(upright.pens, upright.pens.front()), ssize_t(upright.pens.size()))
        << what << ": the upright picture shows nothing";
    int named = 0;
    for (int y = 0; y < upright.height && named < 4; ++y) {
        for (int x = 0; x < upright.width && named < 4; ++x) {
            const u32 turned = upright.at(upright.width - 1 - x, upright.height - 1 - y);
            if (flipped.at(x, y) == turned) continue;
            ++named;
            ADD_FAILURE() << what << ": at (" << x << ", " << y << ") of the flipped screen "
                          << flipped.at(x, y) << ", upright " << turned << " at its mirror";
        }
    }
    EXPECT_EQ(unlike_the_turned(upright, flipped), 0)
        << what << ": pixels unlike the upright picture turned half round";
}

// A board's layers, each written by a step of its own (noise in its RAM, as a rule), and the flip
// latch as its program writes it. Each layer alone must show, and turn with the screen; then all of
// them together, overlapping. With `same_frame`, the flip written in the middle of a frame must
// turn every layer in that frame: drawn before the frame ends, the picture is still upright or
// turned whole.
struct FlippedBoard {
    const char* game;
    std::vector<std::pair<const char*, std::function<void(BoardRig&)>>> layers;
    std::function<void(BoardRig&, bool)> flip;
    std::function<void(BoardRig&)> setup = {};  // layers on, scrolls of their own
    RomFiller roms = patterned_rom;
    bool same_frame = false;
};

inline void expect_half_turns(const FlippedBoard& board) {
    const auto latch = [&](BoardRig& rig, bool flipped) {
        board.flip(rig, flipped);
        if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();  // buffered sprites
    };
    const auto turn = [&](int only, const std::string& what) {
        BoardRig rig(board.game, board.roms);
        if (board.setup) board.setup(rig);
        latch(rig, false);
        const Picture blank = picture_of(rig);
        for (int i = 0; i < int(board.layers.size()); ++i) {
            if (only < 0 || i == only) board.layers[size_t(i)].second(rig);
        }
        latch(rig, false);
        const Picture upright = picture_of(rig);
        ASSERT_NE(upright.pens, blank.pens) << what << " shows nothing";
        if (only < 0 && board.same_frame) {
            board.flip(rig, true);
            const Picture between = picture_of(rig);
            EXPECT_TRUE(between.pens == upright.pens || unlike_the_turned(upright, between) == 0)
                << what << ": drawn before the frame's end, the flip has turned only some of it";
        }
        latch(rig, true);
        expect_half_turn(upright, picture_of(rig), what.c_str());
    };
    for (int i = 0; i < int(board.layers.size()); ++i) {
        turn(i, std::string(board.game) + ", " + board.layers[size_t(i)].first);
    }
    turn(-1, std::string(board.game) + ", every layer");
}

}  // namespace vesk
