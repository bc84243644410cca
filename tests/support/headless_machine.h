// A whole game on the fake host, run a frame at a time: the one way in which tests, benchmarks and
// fuzz targets run a machine. It has an empty working directory of its own, and runs unthrottled
// with every frame drawn.
//
//     HeadlessMachine machine(*find_game_record("pacman"));
//     machine.write_noise_roms(1);
//     machine.start();
//     fake_host.hold(KEY_5);
//     machine.run_frames(10);
#pragma once

#include <functional>
#include <optional>

#include "app/run_loop.h"
#include "core/rom_loader.h"
#include "support/scratch_directory.h"

namespace vesk {

class HeadlessMachine {
public:
    // Sets `run_options` and `fake_host` afresh; a test changes them before it starts.
    explicit HeadlessMachine(const GameRecord& game);
    ~HeadlessMachine();

    // Each makes the game's ROM set. `fill` is given every file in turn, zeroed.
    void write_roms(
        const std::function<void(const RomFile& file, std::span<u8> bytes)>& fill) const;
    void write_noise_roms(u64 seed) const;

    // Vesk's own game, for the "pacman" set.
    static void use_demo_roms();

    // Up to the first frame, without the start-up screens. `start` ends the program on failure.
    void start();
    [[nodiscard]] bool try_start();

    // False once the user has asked to quit.
    bool run_frames(int count);

    // Ends the run as quitting does, saving what that saves. The machine can then be started again.
    bool stop();

private:
    ScratchDirectory directory_;
    const GameRecord& game_;
    std::optional<GameRun> run_;
};

}  // namespace vesk
