// Beezer's I/O window and Leprechaun's graphics commands, case by case: the first and last address
// of each of Beezer's windows at 0xc000 and the addresses just outside them, and each of
// Leprechaun's four commands against the values beside them.
#include <gtest/gtest.h>

#include <set>

#include "core/state_image.h"
#include "support/colors_changed.h"
#include "support/dots.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// With the I/O mapped (a bank write of 0): the colours at 0xc800-0xc80f (0xc810-0xc9ff refused,
// the watchdog's window before them), the line counter's read at 0xca00-0xcbff ((counter & 0xfe)
// x 2), and the main VIA's sixteen registers repeated over 0xce00-0xcfff; elsewhere 0.
TEST(BeezerDecodeProbe, EachWindowOfTheIoMapFromItsFirstAddressToItsLast) {
    const std::pair<u32, std::set<u32>> colours[] = {{0xc7ff, {}}, {0xc800, {0}}, {0xc80f, {15}},
                                                     {0xc810, {}}, {0xc9ff, {}},  {0xca00, {}}};
    for (const auto& [address, changed] : colours) {
        BoardRig board("beezer");
        board.write(0xd000, 0x00);
        EXPECT_EQ(colors_changed_by([&] { board.write(address, 0x5b); }), changed)
            << std::hex << address;
    }

    BoardRig board("beezer");
    board.write(0xd000, 0x00);
    std::vector<u8> image = state_image_save();
    // The board's second saved value is the line counter: 0x45 reads as (0x44) x 2 = 0x88.
    set_state_entry<u8>(image, "beezer 0 1", 0x45);
    ASSERT_TRUE(state_image_load(image));
    board.write(0xce03, 0x5a);  // the VIA's port A directions
    board.write(0xcdf3, 0x33);  // outside the VIA's window
    const std::pair<u32, u8> reads[] = {{0xc9ff, 0x00}, {0xca00, 0x88}, {0xcbff, 0x88},
                                        {0xcc00, 0x00}, {0xcdff, 0x00}, {0xce03, 0x5a},
                                        {0xcff3, 0x5a}};  // register 3 again, 0x1f0 up
    for (const auto& [address, value] : reads) {
        EXPECT_EQ(board.read(address), value) << std::hex << address;
    }
}

// Commands 0x00, 0x08, 0x10 and 0x18 only: x 10, y 20, then a data write of 0x33 under the
// command, then a pixel of pen 1 left at the pen and drawn. Under any other command the write
// moves nothing and fills nothing; under 0x08 or 0x10 it moves x or y to 0x33.
TEST(LeprechnDecodeProbe, OnlyTheFourCommandsActOnAData) {
    constexpr u32 command = 0x2000, data = 0x2001;
    struct Case {
        u8 command;
        int x, y;
        u32 fill;  // the pen left at (0, 0): command 0x18 fills the screen with the data's low
                   // nibble, 0x33 & 0x0f = 3
    };
    const Case cases[] = {
        {0x08, 0x33, 20, 0}, {0x10, 10, 0x33, 0}, {0x18, 10, 20, 3}, {0x01, 10, 20, 0},
        {0x09, 10, 20, 0},   {0x11, 10, 20, 0},   {0x19, 10, 20, 0}, {0x20, 10, 20, 0},
        {0x88, 10, 20, 0},   {0x98, 10, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        BoardRig board("leprechn");
        const std::pair<u32, u8> writes[] = {{command, 0x08}, {data, 10},           {command, 0x10},
                                             {data, 20},      {command, c.command}, {data, 0x33},
                                             {command, 0x00}, {data, 0x01},         {data, 0x00}};
        for (const auto& [address, value] : writes) board.write(address, value);
        board.draw();
        const Dot dots[] = {{c.x, c.y, 1}, {0, 0, c.fill}};
        expect_dots(board, dots);
    }
}

}  // namespace
}  // namespace vesk
