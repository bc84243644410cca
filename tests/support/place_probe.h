// Where a board draws its elements, and which lies on top, against places worked out from its
// description:
//
//     expect_places({"kchamp", [](BoardRig& b) { ... write a tile ... }, {},
//                    {{"character", {.set = 0, .code = 0x221, .color = 3}, pixel(40, 80), {}}}});
//
// A flipped screen turns the picture round and each element with it, so that an element's own
// first pixel ends at its far corner.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {

struct Place {
    const char* what;
    ElementUse element;
    Rectangle upright, flipped;
};

inline void expect_place(const Place& place, bool flipped) {
    const Rectangle& expected = flipped ? place.flipped : place.upright;
    EXPECT_EQ(corner_of(place.element), expected)
        << place.what << (flipped ? " flipped" : " upright");
}

// Writes the bytes, then finds each element with the screen upright and, where `flip` is given,
// flipped.
struct PlacedBoard {
    const char* game;
    std::function<void(BoardRig&)> write;
    std::function<void(BoardRig&, bool)> flip;
    std::vector<Place> places;
    RomFiller roms = graphics_of(0);
};

inline void expect_places(const PlacedBoard& board) {
    SCOPED_TRACE(board.game);
    BoardRig rig(board.game, board.roms);
    board.write(rig);
    for (const bool flipped : {false, true}) {
        if (flipped && !board.flip) break;
        if (board.flip) board.flip(rig, flipped);
        for (const Place& place : board.places) expect_place(place, flipped);
    }
}

// Bytes written one after another from an address, as the program would; several such as one.
inline std::function<void(BoardRig&)> writes_at(u32 address, std::vector<u8> bytes) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < bytes.size(); ++i) b.write(address + i, bytes[i]);
    };
}

inline std::function<void(BoardRig&)> writes(std::vector<std::function<void(BoardRig&)>> steps) {
    return [=](BoardRig& b) {
        for (const auto& step : steps) step(b);
    };
}

// What one place shows of a sprite against an opaque tile of one layer there, or against another
// sprite: `shown` is the pen there.
struct Stack {
    const char* what;
    std::function<void(BoardRig&)> write;
    u32 shown;
};

// Each case on a board of its own, with these elements (set, code) made opaque in pen 1.
inline void expect_stacks(const char* game, std::span<const Stack> stacks, int x, int y,
                          std::initializer_list<std::pair<int, u32>> solid,
                          const RomFiller& roms = graphics_of(0)) {
    for (const Stack& stack : stacks) {
        BoardRig board(game, roms);
        for (const auto& [set, code] : solid) fill_element(set, code, 1);
        stack.write(board);
        board.draw();
        EXPECT_EQ(board.color_at(x, y), stack.shown) << game << ": " << stack.what;
    }
}

}  // namespace vesk
