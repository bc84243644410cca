// The single boards that keep their picture between frames (a bitmap of characters, a tile map, a
// RAM character set): a state loaded after other writes shows the picture the saved run showed,
// and a machine reset in the middle of a run leaves it as the program left it, as none of these
// boards' reset steps touch their video.
#include <gtest/gtest.h>

#include "support/place_probe.h"
#include "support/state_pictures.h"

namespace vesk {
namespace {

// Colour bytes and palette entries that differ, so that a change of colour shows on pen 0.
const StatePicture pictures[] = {
    {"mrjong", writes({writes_at(0xe000 + 325, {0x21}), writes_at(0xe400 + 325, {3})}),
     writes_at(0xe400 + 325, {5})},
    {"thehand",
     writes({writes_at(0x6006, {0x10}), writes_at(0xc000 + 1151, {0x21}),
             writes_at(0xc800 + 1151, {3})}),
     writes_at(0xc800 + 1151, {4})},
    {"polyplay", writes({writes_at(0xec00 + 5 * 8, {0xf0}), writes_at(0xf800 + 70, {0x85})}),
     writes_at(0xf800 + 70, {0x86})},
    {"amspdwy",
     writes({writes_at(0x8000 + 12, {0x00}), writes_at(0x8000 + 20, {0xff}),
             writes_at(0x9800 + 181, {3})}),
     writes_at(0x9800 + 181, {5})},
    {"shangkid", writes_at(0xd800 + 5 * 64 + 10, {0x08}), writes_at(0xd800 + 5 * 64 + 10, {0x10})},
    // The flips: a picture turned before the save stays turned after the load.
    {"ambush", writes({writes_at(0xc100 + 69, {0x03}), writes_at(0xcc04, {1})}),
     writes_at(0xcc04, {0})},
    {"amspdwy",
     writes({writes_at(0x8000 + 12, {0x00}), writes_at(0x9800 + 181, {3}), writes_at(0xa400, {0})}),
     writes_at(0xa400, {0})},
    {"mermaid", writes({writes_at(0xdc00 + 12 * 32 + 6, {0x05}), writes_at(0xe005, {1})}),
     writes_at(0xe005, {0})},
    {"mrjong", writes({writes_at(0xe400 + 325, {3}), writes_at(0xe400 + 330, {5})}),
     [](BoardRig& b) { b.out(0, 0x04); }},
};

TEST(SingleBoardsPictures, ALoadedStateShowsTheSavedPicture) {
    for (const StatePicture& c : pictures) expect_loaded_state_shows_the_saved_picture(c);
}

TEST(SingleBoardsPictures, AResetLeavesThePictureAsItStood) {
    for (const StatePicture& c : pictures) expect_reset_keeps_the_picture(c);
}

}  // namespace
}  // namespace vesk
