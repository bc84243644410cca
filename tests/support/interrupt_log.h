// A 68000 program that stands in for a board's own to show which interrupts it takes, and in what
// order: it opens every level and waits, and each autovectored level it is given writes its number
// to the next word of a log in RAM.
//
//     const InterruptLog log{0x10ff00, 0x104000};
//     BoardRig board("tetrisp2", log.split_program());
//     EXPECT_EQ(log.taken_in_frames(board, 4), std::vector<u16>(4, 2));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/types.h"
#include "support/board_rig.h"

namespace vesk {

struct InterruptLog {
    u32 stack;  // the top of the board's RAM
    u32 log;    // words of RAM the log fills

    // A ROM filler for the board: the program goes into the file at offset 0 of CPU1, which holds
    // the bytes as the CPU reads them.
    RomFiller program() const {
        return [*this](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
            std::fill_n(bytes.begin(), 0x600, 0);
            const auto put = [&](u32 at, std::initializer_list<u16> words) {
                for (const u16 word : words) {
                    bytes[at++] = u8(word >> 8);
                    bytes[at++] = u8(word);
                }
            };
            put(0x000, {u16(stack >> 16), u16(stack), 0x0000, 0x0400});
            // lea log,a0; move #$2000,sr; bra *
            put(0x400, {0x41f9, u16(log >> 16), u16(log), 0x46fc, 0x2000, 0x60fe});
            for (u16 level = 1; level < 8; ++level) {
                put(0x60 + 4 * level, {0x0000, u16(0x500 + 0x10 * level)});
                put(0x500 + 0x10 * level, {0x30fc, level, 0x4e73});  // move.w #level,(a0)+; rte
            }
        };
    }

    // The same for boards that keep the program in two files of even and odd bytes: each such file
    // takes its bytes of the whole program.
    RomFiller split_program() const {
        return [*this](const RomFile& file, std::span<u8> bytes) {
            const RomModule& entry = *file.entry;
            if (file.region->region != REGION_TYPE_CPU1 || entry.layout.skip == 0)
                return program()(file, bytes);
            patterned_rom(file, bytes);
            std::vector<u8> image(0x1000);
            RomModule whole = entry;
            whole.offset = 0;
            whole.layout = {};
            program()({&whole, file.region, {}, u32(image.size())}, image);
            const u32 step = entry.layout.group + entry.layout.skip;
            for (u32 i = 0; i * step + entry.offset < image.size() && i < bytes.size(); ++i)
                bytes[i] = image[i * step + entry.offset];
        };
    }

    u16 entry(BoardRig& board, u32 n) const { return board.read<u16>(log + 2 * n); }

    // The levels of the first `count` interrupts taken.
    std::vector<u16> taken(BoardRig& board, size_t count) const {
        std::vector<u16> levels;
        for (u32 n = 0; n < count; ++n) levels.push_back(entry(board, n));
        return levels;
    }

    // The levels logged so far, of the first `most` words: those not yet written are 0.
    std::vector<u16> logged(BoardRig& board, size_t most) const {
        std::vector<u16> levels = taken(board, most);
        std::erase(levels, u16{0});
        return levels;
    }

    // The levels taken in `frames` frames that follow two (the first of a run is short), of the
    // first `most` logged.
    std::vector<u16> taken_in_frames(BoardRig& board, int frames, size_t most = 32) const {
        board.run_frames(2);
        const size_t before = logged(board, most).size();
        board.run_frames(frames);
        const std::vector<u16> all = logged(board, most);
        return {all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end()};
    }

    // In the second and third frames of a run the levels taken are two frames' worth of `frame`,
    // in its order from wherever the board's frame begins against the run's; of the first `most`
    // logged.
    void expect_two_frames_of(BoardRig& board, const std::vector<u16>& frame, size_t most) const {
        board.run_frames(1);
        const size_t before = logged(board, most).size();
        board.run_frames(2);
        const std::vector<u16> levels = logged(board, most);
        ASSERT_GE(levels.size(), before);
        const std::vector<u16> two(levels.begin() + long(before), levels.end());
        std::vector<u16> three;
        for (int n = 0; n < 3; ++n) three.insert(three.end(), frame.begin(), frame.end());
        EXPECT_EQ(two.size(), 2 * frame.size());
        EXPECT_FALSE(std::ranges::search(three, two).empty()) << testing::PrintToString(two);
    }
};

}  // namespace vesk
