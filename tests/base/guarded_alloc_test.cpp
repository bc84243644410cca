/*
 * Checks that the guarded allocator faults right past a block's end, refuses impossible sizes and
 * survives a stale free.
 */
#include "base/guarded_alloc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vesk {
namespace {

TEST(GuardedAllocDeathTest, OneBytePastTheEndFaults) {
    for (const size_t size : {1, 100, 4096, 5000}) {
        const GuardedBlock block(size);
        volatile u8* const bytes = block.data();
        bytes[size - 1] = 1;
        // The write runs in a child process, so the fault does not end the loop; volatile keeps
        // the compiler from dropping it.
        EXPECT_DEATH(bytes[size] = 1, "") << size;
    }
}

TEST(GuardedAlloc, RefusesNothingAndTooMuch) {
    EXPECT_EQ(guarded_malloc(0), nullptr);
    EXPECT_EQ(guarded_malloc(~size_t{0}), nullptr);
    EXPECT_EQ(guarded_calloc((size_t{1} << 63) + 1, 2), nullptr);  // the product wraps to 2
}

TEST(GuardedAlloc, ReallocKeepsWhatFits) {
    void* block = guarded_malloc(10);
    std::memcpy(block, "0123456789", 10);
    block = guarded_realloc(block, 4);
    block = guarded_realloc(block, 100);
    // Shrinking cut the text to four bytes, so the terminator has to come from the regrown part,
    // which must read as zero.
    EXPECT_STREQ(static_cast<char*>(block), "0123");
    EXPECT_EQ(guarded_realloc(block, 0), nullptr);

    testing::internal::CaptureStderr();
    guarded_free(block);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: free a non-existant block\n");
}

}  // namespace
}  // namespace vesk
