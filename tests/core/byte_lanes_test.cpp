/*
 * Drives 8-bit and 16-bit devices through the templates that place them on lanes of a wider bus.
 * The read handlers return values made from the offset, and the write handlers log their calls in
 * one shared list, so a test sees which accesses arrived and in what form. Set bits in a mem_mask
 * mark lanes that the access leaves out.
 */
#include "core/byte_lanes.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

std::vector<std::pair<u32, u32>> written;

u8 device_r(u32 offset) { return u8(0x40 + offset); }
void device_w(u32 offset, u8 data) { written.emplace_back(offset, data); }
u16 word_device_r(u32 offset, u16 mem_mask) { return u16(0x1200 + offset) & ~mem_mask; }
void word_device_w(u32 offset, u16 data, u16 mem_mask) {
    // Packs data and mask into one number: 0x1122 with mask 0x00ff is logged as 0x112200ff.
    written.emplace_back(offset, u32{data} << 16 | mem_mask);
}

// The lanes a device does not drive read as the board's bus reads them.
TEST(ByteLanes, ReadsFillTheOtherLanes) {
    EXPECT_EQ((lsb_r<device_r>(1, 0)), 0x0041);
    EXPECT_EQ((lsb_r<device_r, 0xff>(1, 0)), 0xff41);
    EXPECT_EQ((msb_r<device_r, 0xff>(2, 0)), 0x42ff);
    EXPECT_EQ((byte_lane_r<device_r, 0>(3, 0)), 0x00000043u);
    EXPECT_EQ((byte_lane_r<device_r, 2, 0xff>(3, 0)), 0xff43ffffu);
    EXPECT_EQ((byte_lane_r<device_r, 3, 0xff>(3, 0)), 0x43ffffffu);
    EXPECT_EQ((word_lane_r<word_device_r, 0, 0xff>(4, 0)), 0xffff1204u);
    // The upper half of the mask, 0x00ff, reaches the device, which returns 0x1204 without its low
    // byte.
    EXPECT_EQ((word_lane_r<word_device_r, 2>(4, 0x00ffffff)), 0x12000000u);  // the high byte only
}

TEST(ByteLanes, AWriteReachesTheDeviceOnlyThroughItsLanes) {
    // The list is global and may hold earlier writes.
    written.clear();
    lsb_w<device_w>(1, 0x1234, 0xff00);
    // Dropped, as the mask leaves out the low lane; the second lane 1 write and the second lane 2
    // write below go the same way.
    lsb_w<device_w>(1, 0x1234, 0x00ff);
    msb_w<device_w>(2, 0x1234, 0x00ff);
    byte_lane_w<device_w, 1>(3, 0x11223344, 0xffff00ff);
    byte_lane_w<device_w, 1>(3, 0x11223344, 0x0000ff00);
    byte_lane_w<device_w, 3>(4, 0x11223344, 0x00ffffff);
    word_lane_w<word_device_w, 2>(5, 0x11223344, 0x00ffffff);
    word_lane_w<word_device_w, 2>(5, 0x11223344, 0xffff0000);
    word_lane_w<word_device_w, 0>(6, 0x11223344, 0xffff0000);
    const std::vector<std::pair<u32, u32>> expected = {{1, 0x34}, {2, 0x12},       {3, 0x33},
                                                       {4, 0x11}, {5, 0x112200ff}, {6, 0x33440000}};
    EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace vesk
