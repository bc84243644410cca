// What the Capcom boards' writes fill, after a state load: the CPS palette and tile-map bases and
// CPS-2 object bank, the 8-bit boards' palette banks, program banks and picture select, Mitchell's
// palette bank and flip: each shows after the load what the saved run showed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Banked pages of program whose every byte tells where it lies; PROMs whose bytes differ from
// each 16 to the next, as Speed Rumbler's bank PROMs need; graphics patterned. No CPU runs: the
// rig writes as the program would, between two slices, where states are saved and loaded.
void numbered_programs(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_PROMS) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = i < 0x100 ? u8(i >> 4) : u8(i + (i >> 4));
    }
    if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_USER1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 12 ^ i);
}

struct Case {
    const char* what;
    const char* game;
    std::function<void(BoardRig&)> saved;  // what the state is saved after
    std::function<void(BoardRig&)> after;  // what is changed before the load
    std::function<std::vector<u32>(BoardRig&)> seen;
};

std::vector<u32> picture(BoardRig& board) {
    board.draw();
    return draw_picture();
}

TEST(CapcomStates, ALoadedStateShowsWhatTheSavedRunShowed) {
    const Case cases[] = {
        {"a CPS-1 colour", "ffight", [](BoardRig& b) { b.write<u16>(0x90c000 + 2 * 5, 0xf842); },
         [](BoardRig& b) { b.write<u16>(0x90c000 + 2 * 5, 0xf111); },
         [](BoardRig& b) {
             b.draw();
             const Rgb c = palette_get_color(5);
             return std::vector<u32>{c.red, c.green, c.blue};
         }},
        {"a CPS-1 tile map base", "ffightu",
         [](BoardRig& b) {
             b.write<u16>(0x800166, 1 << 6 | 2 << 8 | 3 << 10 | 0x02);
             for (u32 i = 0; i < 4096; ++i) b.write<u16>(0x90c000 + 2 * i, u16(0xf000 | i));
             b.write<u16>(0x800102, 0x9100);      // scroll 1 from 0x910000
             for (u32 i = 0; i < 64 * 32; ++i) {  // every column of rows 0 to 31
                 b.write<u16>(0x910000 + 4 * i, u16(0x0100 + i));
                 b.write<u16>(0x910002 + 4 * i, 0x0005);  // colour 5
             }
         },
         [](BoardRig& b) { b.write<u16>(0x800102, 0x9000); }, picture},
        {"the CPS-2 object bank", "ssf2",
         [](BoardRig& b) {
             b.write<u16>(0x708000, 0x1234);
             b.write<u16>(0x8040e0, 0x0001);
             b.write<u16>(0x708000, 0x5678);
         },
         [](BoardRig& b) { b.write<u16>(0x8040e0, 0x0000); },
         [](BoardRig& b) { return std::vector<u32>{b.read<u16>(0x708000)}; }},
        {"1942's palette bank", "1942", [](BoardRig& b) { b.write(0xc805, 2); },
         [](BoardRig& b) { b.write(0xc805, 1); }, picture},
        {"Gun.Smoke's program bank", "gunsmoke", [](BoardRig& b) { b.write(0xc804, 0x0c); },
         [](BoardRig& b) { b.write(0xc804, 0x04); },
         [](BoardRig& b) {
             return std::vector<u32>{b.read(0x8000), b.read(0xbfff)};
         }},
        {"Trojan's picture and its scroll", "trojan",
         [](BoardRig& b) {
             for (u32 i = 0; i < 0x400; ++i) {  // every colour its own
                 b.write(0xf000 + i, u8(i * 7));
                 b.write(0xf400 + i, u8(i * 13 + i / 16));
             }
             fill_element(1, 0, 0);  // the background's tile 0 clear, so that the picture shows
             b.write(0xf805, 3);
             b.write(0xf804, 40);
         },
         [](BoardRig& b) {
             b.write(0xf805, 0);
             b.write(0xf804, 0);
         },
         picture},
        {"Speed Rumbler's pages", "srumbler", [](BoardRig& b) { b.write(0x4008, 0x37); },
         [](BoardRig& b) { b.write(0x4008, 0x00); },
         [](BoardRig& b) {
             std::vector<u32> values;
             for (u32 page = 5; page < 16; ++page) values.push_back(b.read(page * 0x1000 + 0x321));
             return values;
         }},
        {"Pang's palette bank and flip", "pang",
         [](BoardRig& b) {
             for (const u8 bank : {0x00, 0x20}) {  // every colour of both banks its own
                 b.out(0x00, bank);
                 for (u32 i = 0; i < 0x800; ++i) b.write(0xc000 + i, u8(i * 7 + bank + i / 256));
             }
             b.out(0x00, 0x24);
             b.write(0xc002, 0x5a);
         },
         [](BoardRig& b) { b.out(0x00, 0x00); },
         [](BoardRig& b) {
             std::vector<u32> values = picture(b);
             values.push_back(b.read(0xc002));
             return values;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, numbered_programs);
        c.saved(board);
        const std::vector<u32> before = c.seen(board);
        const std::vector<u8> image = state_image_save();
        c.after(board);
        ASSERT_NE(c.seen(board), before) << "the change must show";
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(c.seen(board), before);
        EXPECT_EQ(c.seen(board), before) << "drawn again";
    }
}

}  // namespace
}  // namespace vesk
