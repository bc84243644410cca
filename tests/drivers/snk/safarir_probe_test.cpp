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
        // The second bank's first and last bytes (0x21, 0x22) are covered once 0x2800 chooses the
        // first bank and the same places take 0x11 and 0x12. A 0 written at 0x2900, past the
        // register's window, leaves the first bank chosen: 0x13 lands beside 0x11 in it, and the
        // reads find the first bank's three bytes.
        {"safarir",
         {{0, 0x2000, 0x21},
          {0, 0x27ff, 0x22},
          {0, 0x2800, 0x01},
          {0, 0x2000, 0x11},
          {0, 0x27ff, 0x12},
          {0, 0x2900, 0x00},
          {0, 0x2001, 0x13}},
         {{0, 0x2000, 0x11}, {0, 0x27ff, 0x12}, {0, 0x2001, 0x13}}},
        // A 0 at 0x28ff, the register's last address, chooses the second bank again, so 0x2000
        // reads its 0x21, not the first bank's 0x11.
        {"safarir",
         {{0, 0x2000, 0x21}, {0, 0x2800, 0x01}, {0, 0x2000, 0x11}, {0, 0x28ff, 0x00}},
         {{0, 0x2000, 0x21}}},
    };
    expect_cpu_windows(cases);
}

}  // namespace
}  // namespace vesk
