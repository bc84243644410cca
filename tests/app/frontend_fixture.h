// Runs the front end in a scratch directory, on a few games of the tests' own.
#pragma once

#include <gmock/gmock.h>

#include "app/frontend.h"
#include "support/scoped_games.h"
#include "support/scratch_directory.h"

namespace vesk {

// "rocket" with its clones "rocketb" and "rocketj"; "vecrun", a vector game that stands on the
// resource "bios"; and "plain", whose checksums are unrecorded, with its clone "plainb".
std::span<const GameRecord> frontend_test_games();

// The 16 bytes of the dump of that name.
std::string rom_content(std::string name);

class Frontend : public testing::Test {
protected:
    ~Frontend() override;

    // Gives the exit status, and leaves the rest in the members below.
    int vesk(std::vector<std::string> arguments);

    const GameRecord* game = nullptr;
    std::string out;
    std::string errors;

private:
    ScratchDirectory scratch_;
    ScopedGames games_{frontend_test_games()};
};

}  // namespace vesk
