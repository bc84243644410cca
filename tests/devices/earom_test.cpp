/*
 * Drives the EAROM through its write, control and read handlers and checks what its 64 cells keep.
 * A write latches a cell number and a byte; the control write after it moves the byte between
 * latch and cell, and a read returns the latch.
 */
#include "devices/earom.h"

#include <gtest/gtest.h>

#include <array>

#include "core/files.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

constexpr u8 FETCH = 0x01;
constexpr u8 STORE = 0x0c;

class Earom : public testing::Test {
protected:
    void SetUp() override {
        atari_vg_earom_start();
        atari_vg_earom_handler(nullptr, false);
    }

    static void store(u32 cell, u8 value) {
        atari_vg_earom_w(cell, value);
        atari_vg_earom_ctrl_w(0, STORE);
    }

    static u8 fetch(u32 cell) {
        // Selects the cell; the 0 replaces the byte latched before, so a nonzero result must have
        // come from the cell.
        atari_vg_earom_w(cell, 0);
        atari_vg_earom_ctrl_w(0, FETCH);
        return atari_vg_earom_r(0x3f);
    }

    TestMachine machine;
};

TEST_F(Earom, StartsBlankAndKeepsWhatIsStored) {
    EXPECT_EQ(fetch(5), 0x00);
    store(5, 0x9a);
    store(63, 0x12);
    EXPECT_EQ(fetch(5), 0x9a);  // a byte with its top bit set comes back whole
    EXPECT_EQ(fetch(63), 0x12);
}

TEST_F(Earom, StoresOnlyWithBothWriteBits) {
    // 0x04 and 0x08 each carry one of STORE's two bits, 0x02 and 0xf0 neither.
    for (const u8 control : {0x04, 0x08, 0x02, 0xf0}) {
        atari_vg_earom_w(7, 0x55);
        atari_vg_earom_ctrl_w(0, control);
    }
    EXPECT_EQ(fetch(7), 0x00);

    // A fetch comes first, so the cell takes back its own value.
    store(7, 0x33);
    atari_vg_earom_w(7, 0x77);
    atari_vg_earom_ctrl_w(0, FETCH | STORE);
    EXPECT_EQ(fetch(7), 0x33);
}

TEST_F(Earom, ReadsTheLatchNotACell) {
    store(2, 0x44);
    atari_vg_earom_w(2, 0x81);
    EXPECT_EQ(atari_vg_earom_r(2), 0x81);
    EXPECT_EQ(atari_vg_earom_r(9), 0x81);
}

TEST_F(Earom, SavesAndLoadsItsCells) {
    store(0, 0xa5);
    store(40, 0x5a);
    std::array<u8, 64> saved{};
    for (u32 cell = 0; cell < saved.size(); ++cell) saved[cell] = fetch(cell);

    atari_vg_earom_start();
    // The temporary file lives until this statement ends, so the load has to finish within the
    // call.
    atari_vg_earom_handler(osd_fopen_memory(saved).get(), false);
    EXPECT_EQ(fetch(0), 0xa5);
    EXPECT_EQ(fetch(40), 0x5a);
    EXPECT_EQ(fetch(41), 0x00);
}

}  // namespace
}  // namespace vesk
