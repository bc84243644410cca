// Safari Rally at the edges of its windows: the two banks of RAM behind 0x2000-0x27ff, the bank
// register's window at its first and last address (a write past it choosing nothing), and the
// two input ports. The bank register starts at 0, which shows the second bank.
#include <gtest/gtest.h>

#include "support/port_reads.h"
#include "support/ram_windows.h"

namespace vesk {
namespace {

TEST(SafariRallyDecodeProbe, EachBankAndPortAtItsEdges) {
    expect_port_reads("safarir", {{0x3800, 0}, {0x38ff, 0}, {0x3c00, 1}, {0x3cff, 1}});
    const CpuWindowCase cases[] = {
        {"safarir",
         {{0, 0x2000, 0x21},
          {0, 0x27ff, 0x22},
          {0, 0x2800, 0x01},
          {0, 0x2000, 0x11},
          {0, 0x27ff, 0x12},
          {0, 0x2900, 0x00},
          {0, 0x2001, 0x13}},
         {{0, 0x2000, 0x11}, {0, 0x27ff, 0x12}, {0, 0x2001, 0x13}}},
        {"safarir",
         {{0, 0x2000, 0x21}, {0, 0x2800, 0x01}, {0, 0x2000, 0x11}, {0, 0x28ff, 0x00}},
         {{0, 0x2000, 0x21}}},
    };
    expect_cpu_windows(cases);
}

}  // namespace
}  // namespace vesk
