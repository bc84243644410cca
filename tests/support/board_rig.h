// For testing a board's own logic: the game runs on the fake host, and the test stands in for its
// program, writing to the bus and looking at the picture.
//
//     BoardRig board("pacman");
//     board.write(0x4040, 1);
//     board.draw();
//     EXPECT_EQ(board.color_at(16, 0), 3);
//
// To look at a board, see `Pictures` in tests/drivers/sweep_test.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/noise.h"
#include "core/bus.h"
#include "core/cpu_interface.h"
#include "support/headless_machine.h"

namespace vesk {

using RomFiller = std::function<void(const RomFile& file, std::span<u8> bytes)>;

// Empty programs, graphics with a pattern that shows each element's place and flip, and PROMs that
// count up.
void patterned_rom(const RomFile& file, std::span<u8> bytes);

// Patterned ROMs, but with these files' first bytes as given and the rest of each zeroed.
RomFiller patterned_rom_with(std::map<std::string, std::vector<u8>> files);

// Patterned ROMs, but with one region zeroed save for these pieces at their offsets in it: a
// program of a test's own. Where a file's first part loads at `folded_from` and the rest continues
// at the same offset into the file, an offset past the first part is the offset into the file.
RomFiller region_with(int region, std::map<u32, std::vector<u8>> pieces, u32 folded_from = 0);

// Patterned ROMs, but each byte of these regions given by its offset in the region.
RomFiller numbered_regions(std::vector<int> regions, std::function<u8(u32 offset)> byte);

class BoardRig {
public:
    // Starts the game and resets it. No frame has run yet.
    explicit BoardRig(std::string_view game, const RomFiller& fill = patterned_rom);
    explicit BoardRig(const GameRecord& game, const RomFiller& fill = patterned_rom);

    // As a CPU would: `write<u16>` is a word access.
    template <typename T = u8>
    T read(u32 address, int cpu = 0) {
        const CpuContextScope scope(cpu);
        return mem_read<T>(address);
    }
    template <typename T = u8>
    void write(u32 address, std::type_identity_t<T> data, int cpu = 0) {
        const CpuContextScope scope(cpu);
        mem_write<T>(address, data);
    }
    void write_bytes(u32 address, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) write(address++, byte);
    }
    u8 in(u32 port, int cpu = 0);
    void out(u32 port, u8 data, int cpu = 0);

    void run_frames(int count) { machine_.run_frames(count); }

    // Ends the run as quitting does, saving what that saves, and starts the game again.
    void restart();

    // The board's picture alone, without running a CPU.
    void draw();

    // The pen at a place in the game's own coordinates. With a palette that is the colour's number.
    u32 color_at(int x, int y) const;

    // The smallest rectangle round all visible pixels of that colour; empty if there are none.
    Rectangle extent_of(u32 color) const;

private:
    HeadlessMachine machine_;
};

// --- For whatever machine is running ------------------------------------------------------------

// Writes noise to every row of every CPU's maps, and reads them. Long rows are only sampled.
void stir_buses(Noise& noise);

// Has the board draw its visible area, and gives the pens row by row.
std::vector<u32> draw_picture();

// Writes the screen as it stands, turned as the monitor shows it.
void save_picture(const std::string& path);

// Sets the DIP switches of one port, the ports counted from 0 in the game's list.
void set_switches(int port, u16 value);

// --- Games that stand for others ----------------------------------------------------------------

// The first game of each machine constructor.
std::vector<const GameRecord*> one_game_per_machine();

// The first game of each combination of machine, init function and ROM layout.
std::vector<const GameRecord*> one_game_per_setup();

}  // namespace vesk
