// I, Robot's math box microcode as the thirteen 4-bit PROMs hold it, for programs of a test's own.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/types.h"

namespace vesk {

// One microcode word as the thirteen PROMs hold it. `func` is as stored: the sequencer inverts
// its bits 1 and 3 after a word that asks for neither a multiply nor a divide step.
struct MicroWord {
    u8 areg = 0, breg = 0;
    u16 func = 0;
    u8 flags = 0;
    u8 ramsel = 0;
    u8 direct = 0;
    u16 next = 0;
};

inline std::map<std::string, std::vector<u8>> microcode(std::initializer_list<MicroWord> words) {
    std::array<std::vector<u8>, 13> proms;
    for (auto& prom : proms) prom.assign(0x400, 0);
    u32 n = 0;
    for (const MicroWord& w : words) {
        proms[0][n] = w.areg;
        proms[1][n] = w.breg;
        proms[2][n] = u8((w.func >> 5) & 15);
        proms[3][n] = u8((w.func >> 1) & 15);
        proms[4][n] = u8((w.func & 1) << 3 | (w.flags & 1) << 2);  // 3 cycles
        proms[5][n] = u8((w.next & 3) << 2 | (w.direct & 3));
        proms[6][n] = u8((w.next >> 6) & 15);
        proms[7][n] = u8((w.next >> 2) & 15);
        proms[8][n] = u8((w.direct >> 2) & 15);
        proms[9][n] = u8((w.func >> 9) & 15);
        proms[10][n] = u8((w.flags >> 2) & 15);
        proms[11][n] = u8((w.flags >> 6 & 1) | w.ramsel << 1 | (w.flags >> 7 & 1) << 3);
        proms[12][n] = u8((w.direct >> 6) & 3);
        ++n;
    }
    std::map<std::string, std::vector<u8>> files;
    for (int k = 0; k < 13; ++k) files["ir" + std::to_string(111 + k) + ".bin"] = proms[size_t(k)];
    return files;
}

constexpr u8 multiply_step = 0x01;
constexpr u8 no_ram = 0x04;
constexpr u8 hold_latch = 0x08;
constexpr u8 carry_chain = 0x10;
constexpr u8 carry_bit = 0x20;
constexpr u8 last_word = 0x30;
constexpr u8 read_ram = 0x80;
constexpr u16 stored(u16 effective) { return effective ^ 0x0a; }

}  // namespace vesk
