// The Namco 6809 boards' custom I/O chips against the values their description gives, worked out
// here by hand: every port each game's chip reads, at the mode and offset where it reads it, with
// each input port holding a value of its own; and the RAM a chip echoes where it answers nothing.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/layout_probe.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

using P = std::vector<u16>;

u8 lo(u16 port) { return port & 0x0f; }
u8 hi(u16 port) { return (port >> 4) & 0x0f; }

// The byte the test writes at each offset of a window before it reads, so that an offset that
// answers nothing shows it.
u8 written(u32 offset) { return u8(0xa0 + (offset & 0x1f)); }

// What an offset answers: a byte of the ports, a constant, or the byte written there.
using FromPorts = u8 (*)(const P&);
struct Answer {
    FromPorts from_ports = nullptr;
    int fixed = -1;
};
constexpr Answer echo{};

struct IoRead {
    const char* game;
    u32 window;
    u8 mode;
    u32 offset;
    Answer answer;
    u32 size = 16;
    u32 mode_at = 8;
};

const IoRead reads[] = {
    // Super Pac-Man.
    {"superpac", 0x4800, 1, 0, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"superpac", 0x4800, 1, 1, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"superpac", 0x4800, 3, 2, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"superpac", 0x4800, 3, 3, {[](const P& p) -> u8 {
         return u8((p[3] >> 4 & 3) | (p[3] >> 4 & 3) << 2 | hi(p[2]));
     }}},
    {"superpac", 0x4800, 1, 5, {.fixed = 0x0f}},
    {"superpac", 0x4800, 4, 4, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"superpac", 0x4800, 4, 5, {[](const P& p) -> u8 { return hi(p[2]); }}},
    {"superpac", 0x4800, 4, 6, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"superpac", 0x4800, 4, 7, {[](const P& p) -> u8 { return hi(p[4]); }}},
    {"superpac", 0x4800, 8, 9, {.fixed = 0}},
    {"superpac", 0x4810, 8, 15, {.fixed = 0}},
    {"superpac", 0x4810, 3, 2, {.fixed = 0}},
    {"superpac", 0x4810, 3, 4, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"superpac", 0x4810, 3, 5, {[](const P& p) -> u8 { return hi(p[1]); }}},
    {"superpac", 0x4810, 3, 6, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"superpac", 0x4810, 3, 7, {[](const P& p) -> u8 { return u8(p[3] >> 4 & 0x0c); }}},
    {"superpac", 0x4810, 9, 0, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"superpac", 0x4810, 9, 1, {[](const P& p) -> u8 { return hi(p[1]); }}},
    {"superpac", 0x4810, 9, 2, {.fixed = 0}},
    {"superpac", 0x4810, 9, 3, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"superpac", 0x4810, 9, 4, {[](const P& p) -> u8 { return hi(p[0]); }}},
    {"superpac", 0x4810, 9, 6, {[](const P& p) -> u8 { return u8(p[3] >> 4 & 0x0c); }}},
    {"superpac", 0x4810, 9, 7, {.fixed = 0}},

    // Phozon.
    {"phozon", 0x4800, 3, 2, {.fixed = 0}},
    {"phozon", 0x4800, 3, 3, {.fixed = 0}},
    {"phozon", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"phozon", 0x4800, 3, 5, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"phozon", 0x4800, 3, 9, {.fixed = 0}},
    {"phozon", 0x4800, 5, 0, {.fixed = 0}},
    {"phozon", 0x4800, 5, 1, {.fixed = 2}},
    {"phozon", 0x4800, 5, 6, {.fixed = 0x0c}},
    {"phozon", 0x4800, 5, 7, {.fixed = 0x0a}},
    {"phozon", 0x4800, 1, 4, {[](const P& p) -> u8 { return u8(p[2] & 3); }}},
    {"phozon", 0x4800, 1, 5, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"phozon", 0x4800, 1, 7, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"phozon", 0x4810, 8, 0, {.fixed = 1}},
    {"phozon", 0x4810, 8, 1, {.fixed = 0x0c}},
    {"phozon", 0x4810, 9, 0, {[](const P& p) -> u8 {
         return u8((p[0] >> 3 & 1) | (p[0] & 1) << 2 | (p[0] & 4) << 1);
     }}},
    {"phozon", 0x4810, 9, 1, {[](const P& p) -> u8 {
         return u8((p[0] >> 4 & 1) | (p[1] & 0xc0) >> 5 | (p[0] & 2) << 2);
     }}},
    {"phozon", 0x4810, 9, 2, {[](const P& p) -> u8 { return u8((p[1] & 7) << 1); }}},
    {"phozon", 0x4810, 9, 4, {.fixed = 0}},
    {"phozon", 0x4810, 9, 6, {[](const P& p) -> u8 {
         return u8((p[1] & 8) | (p[2] & 0x80) >> 5);
     }}},

    // Mappy.
    {"mappy", 0x4800, 1, 2, {.fixed = 0}},
    {"mappy", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"mappy", 0x4800, 3, 5, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"mappy", 0x4800, 1, 6, {[](const P& p) -> u8 { return lo(p[5]); }}},
    {"mappy", 0x4800, 1, 7, {[](const P& p) -> u8 { return hi(p[5]); }}},
    {"mappy", 0x4800, 5, 1, {.fixed = 8}},
    {"mappy", 0x4800, 5, 7, {.fixed = 13}},
    {"mappy", 0x4810, 5, 4, {.fixed = 14}},
    {"mappy", 0x4810, 4, 0, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"mappy", 0x4810, 4, 1, {[](const P& p) -> u8 { return hi(p[1]); }}},
    {"mappy", 0x4810, 4, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"mappy", 0x4810, 4, 3, {.fixed = 0}},
    {"mappy", 0x4810, 4, 4, {[](const P& p) -> u8 { return hi(p[0]); }}},
    {"mappy", 0x4810, 4, 6, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"mappy", 0x4810, 4, 7, {.fixed = 0}},

    // Dig Dug II and The Tower of Druaga, their chips enabled.
    {"digdug2", 0x4800, 1, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"digdug2", 0x4800, 3, 7, {[](const P& p) -> u8 { return hi(p[5]); }}},
    {"digdug2", 0x4810, 4, 0, {.fixed = 0}},
    {"digdug2", 0x4810, 4, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"digdug2", 0x4810, 4, 4, {[](const P& p) -> u8 { return hi(p[0]); }}},
    {"digdug2", 0x4810, 4, 5, {[](const P& p) -> u8 { return hi(p[1]); }}},
    {"digdug2", 0x4810, 4, 6, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"digdug2", 0x4810, 4, 7, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"todruaga", 0x4800, 1, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"todruaga", 0x4800, 1, 5, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"todruaga", 0x4800, 3, 6, {[](const P& p) -> u8 { return lo(p[6]); }}},
    {"todruaga", 0x4800, 3, 7, {[](const P& p) -> u8 { return hi(p[6]); }}},
    {"todruaga", 0x4810, 4, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"todruaga", 0x4810, 4, 7, {[](const P& p) -> u8 { return lo(p[2]); }}},

    // Motos.
    {"motos", 0x4800, 1, 1, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"motos", 0x4800, 1, 2, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"motos", 0x4800, 1, 3, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"motos", 0x4800, 1, 7, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"motos", 0x4800, 1, 9, {.fixed = 0}},
    {"motos", 0x4800, 8, 0, {.fixed = 6}},
    {"motos", 0x4800, 8, 1, {.fixed = 9}},
    {"motos", 0x4800, 8, 2, echo},
    {"motos", 0x4810, 8, 1, {.fixed = 9}},
    {"motos", 0x4810, 9, 1, {.fixed = 0}},
    {"motos", 0x4810, 9, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"motos", 0x4810, 9, 4, {[](const P& p) -> u8 { return hi(p[0]); }}},
    {"motos", 0x4810, 9, 6, {[](const P& p) -> u8 { return u8(hi(p[1]) | hi(p[2]) | hi(p[4])); }}},

    // Grobda.
    {"grobda", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"grobda", 0x4800, 3, 5, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"grobda", 0x4800, 3, 6, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"grobda", 0x4800, 3, 7, {[](const P& p) -> u8 { return u8((p[4] & 0x0c) >> 2); }}},
    {"grobda", 0x4800, 3, 12, {.fixed = 0x0f}},
    {"grobda", 0x4800, 5, 2, {.fixed = 0x0f}},
    {"grobda", 0x4800, 5, 6, {.fixed = 0x0c}},
    {"grobda", 0x4800, 1, 4, {[](const P& p) -> u8 { return u8(p[2] & 3); }}},
    {"grobda", 0x4800, 1, 5, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"grobda", 0x4800, 1, 7, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"grobda", 0x4810, 8, 0, {.fixed = 6}},
    {"grobda", 0x4810, 8, 1, {.fixed = 9}},
    {"grobda", 0x4810, 9, 0, {[](const P& p) -> u8 {
         return u8((p[1] & 3) | (p[0] & 0x18) >> 1);
     }}},
    {"grobda", 0x4810, 9, 1, {[](const P& p) -> u8 {
         return u8((p[2] >> 6 & 1) | (p[1] >> 1 & 2) | (p[1] & 0xc0) >> 4);
     }}},
    {"grobda", 0x4810, 9, 2, {[](const P& p) -> u8 { return u8((p[0] & 7) << 1); }}},
    {"grobda", 0x4810, 9, 3, {.fixed = 0x0f}},
    {"grobda", 0x4810, 9, 4, {[](const P& p) -> u8 { return u8((p[0] & 0xe0) >> 5); }}},
    {"grobda", 0x4810, 9, 6, {[](const P& p) -> u8 {
         return u8((p[1] & 8) | (p[4] & 0x20) >> 5 | (p[4] & 0x80) >> 6 | (p[2] & 0x80) >> 5);
     }}},
    {"grobda", 0x4810, 9, 13, {.fixed = 0x0f}},

    // Gaplus, set 1.
    {"gaplus", 0x6800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"gaplus", 0x6800, 3, 5, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"gaplus", 0x6800, 3, 6, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"gaplus", 0x6800, 3, 7, {[](const P& p) -> u8 { return u8(p[4] >> 2 & 3); }}},
    {"gaplus", 0x6800, 5, 0, {.fixed = 0x0f}},
    {"gaplus", 0x6800, 5, 1, {.fixed = 0x0f}},
    {"gaplus", 0x6800, 1, 4, {[](const P& p) -> u8 { return u8(p[2] & 3); }}},
    {"gaplus", 0x6800, 1, 5, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"gaplus", 0x6800, 1, 6, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"gaplus", 0x6800, 1, 7, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"gaplus", 0x6810, 8, 0, {.fixed = 6}},
    {"gaplus", 0x6810, 8, 1, {.fixed = 9}},
    {"gaplus", 0x6810, 1, 0, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"gaplus", 0x6810, 1, 1, {[](const P& p) -> u8 { return u8(p[1] >> 5); }}},
    {"gaplus", 0x6810, 1, 2, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"gaplus", 0x6810, 1, 3, {[](const P& p) -> u8 { return u8(p[0] >> 6); }}},
    {"gaplus", 0x6820, 2, 2, {.fixed = 0x0f}},
    {"gaplus", 0x6820, 2, 0, echo},
    {"gaplus", 0x6820, 4, 0, {[](const P& p) -> u8 { return u8(p[0] >> 3 & 4); }}},
    {"gaplus", 0x6820, 4, 1, {.fixed = 0x0f}},
    {"gaplus", 0x6820, 4, 2, {.fixed = 0x0e}},
    {"gaplus", 0x6820, 4, 3, {.fixed = 1}},

    // Gaplus, set 2.
    {"gaplusa", 0x6800, 4, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"gaplusa", 0x6800, 4, 5, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"gaplusa", 0x6800, 4, 6, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"gaplusa", 0x6800, 4, 7, {[](const P& p) -> u8 { return u8(p[4] >> 2 & 3); }}},
    {"gaplusa", 0x6800, 8, 0, {.fixed = 6}},
    {"gaplusa", 0x6800, 8, 1, {.fixed = 9}},
    {"gaplusa", 0x6800, 1, 0, {[](const P& p) -> u8 { return u8(p[2] & 3); }}},
    {"gaplusa", 0x6800, 1, 1, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"gaplusa", 0x6800, 1, 2, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"gaplusa", 0x6800, 1, 3, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"gaplusa", 0x6810, 5, 0, {.fixed = 0x0f}},
    {"gaplusa", 0x6810, 5, 1, {.fixed = 0x0f}},
    {"gaplusa", 0x6810, 4, 1, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"gaplusa", 0x6810, 4, 2, {[](const P& p) -> u8 { return u8(p[1] >> 5); }}},
    {"gaplusa", 0x6810, 4, 4, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"gaplusa", 0x6810, 4, 7, {[](const P& p) -> u8 { return u8(p[0] >> 6); }}},
    {"gaplusa", 0x6820, 4, 2, {.fixed = 0x0e}},

    // Galaga 3.
    {"galaga3", 0x6800, 1, 0, {[](const P& p) -> u8 { return hi(p[2]); }}},
    {"galaga3", 0x6800, 1, 1, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"galaga3", 0x6800, 1, 2, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"galaga3", 0x6800, 1, 3, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"galaga3", 0x6800, 8, 0, {.fixed = 6}},
    {"galaga3", 0x6800, 8, 1, {.fixed = 9}},
    {"galaga3", 0x6810, 5, 0, {.fixed = 0x0f}},
    {"galaga3", 0x6810, 5, 1, {.fixed = 0x0f}},
    {"galaga3", 0x6810, 4, 1, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"galaga3", 0x6810, 4, 2, {[](const P& p) -> u8 { return u8(p[1] >> 5); }}},
    {"galaga3", 0x6810, 4, 4, {[](const P& p) -> u8 { return u8(p[1] & 7); }}},
    {"galaga3", 0x6810, 4, 7, {[](const P& p) -> u8 { return u8(p[0] >> 6); }}},
    {"galaga3", 0x6820, 2, 0, {[](const P& p) -> u8 {
         return u8(~(p[1] & 8) ^ (p[0] & 0x20) >> 3);
     }}},
    {"galaga3", 0x6820, 2, 2, {.fixed = 0x0f}},
    {"galaga3", 0x6820, 2, 1, echo},
    {"galaga3", 0x6820, 3, 0, {[](const P& p) -> u8 {
         return u8(~(p[1] & 8) ^ (p[0] & 0x20) >> 3);
     }}},
    {"galaga3", 0x6820, 3, 1, {.fixed = 0x0f}},
    {"galaga3", 0x6820, 3, 2, {.fixed = 0x0e}},
    {"galaga3", 0x6820, 3, 3, {.fixed = 1}},

    // Each mode's first and last answering offset and the first past them, with the coin and start
    // offsets (0 and 1 of the credit modes) left alone: they count as they read.
    {"mappy", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"mappy", 0x4800, 1, 7, {[](const P& p) -> u8 { return hi(p[5]); }}},
    {"mappy", 0x4800, 3, 9, echo},
    {"mappy", 0x4800, 5, 0, echo},
    {"mappy", 0x4800, 5, 1, {.fixed = 8}},
    {"mappy", 0x4800, 5, 7, {.fixed = 13}},
    {"mappy", 0x4800, 5, 9, echo},
    {"mappy", 0x4810, 5, 1, {.fixed = 8}},
    {"mappy", 0x4810, 5, 7, {.fixed = 13}},
    {"mappy", 0x4810, 4, 0, {[](const P& p) -> u8 { return lo(p[1]); }}},
    {"mappy", 0x4810, 4, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"mappy", 0x4810, 4, 3, {.fixed = 0}},
    {"mappy", 0x4810, 4, 6, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"mappy", 0x4810, 4, 7, {.fixed = 0}},
    {"mappy", 0x4810, 4, 9, echo},
    {"mappy", 0x4810, 3, 0, echo},
    {"digdug2", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"digdug2", 0x4800, 1, 7, {[](const P& p) -> u8 { return hi(p[5]); }}},
    {"digdug2", 0x4800, 1, 9, echo},
    {"digdug2", 0x4810, 4, 0, {.fixed = 0}},
    {"digdug2", 0x4810, 4, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"digdug2", 0x4810, 4, 5, {[](const P& p) -> u8 { return hi(p[1]); }}},
    {"digdug2", 0x4810, 4, 7, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"digdug2", 0x4810, 4, 9, echo},
    {"motos", 0x4800, 1, 1, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"motos", 0x4800, 1, 2, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"motos", 0x4800, 1, 3, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"motos", 0x4800, 1, 7, {[](const P& p) -> u8 { return lo(p[4]); }}},
    {"motos", 0x4800, 1, 9, {.fixed = 0}},
    {"motos", 0x4800, 1, 10, echo},
    {"motos", 0x4800, 8, 0, {.fixed = 6}},
    {"motos", 0x4800, 8, 1, {.fixed = 9}},
    {"motos", 0x4800, 8, 2, echo},
    {"motos", 0x4810, 8, 1, {.fixed = 9}},
    {"motos", 0x4810, 8, 2, echo},
    {"motos", 0x4810, 9, 0, {.fixed = 0}},
    {"motos", 0x4810, 9, 2, {[](const P& p) -> u8 { return lo(p[0]); }}},
    {"motos", 0x4810, 9, 6, {[](const P& p) -> u8 { return u8(hi(p[1]) | hi(p[2]) | hi(p[4])); }}},
    {"motos", 0x4810, 9, 7, {.fixed = 0}},
    {"motos", 0x4810, 9, 9, echo},
    {"todruaga", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"todruaga", 0x4800, 1, 7, {[](const P& p) -> u8 { return hi(p[6]); }}},
    {"todruaga", 0x4800, 1, 9, echo},
    {"todruaga", 0x4810, 4, 0, {.fixed = 0}},
    {"todruaga", 0x4810, 4, 7, {[](const P& p) -> u8 { return lo(p[2]); }}},
    {"todruaga", 0x4810, 4, 9, echo},
    {"grobda", 0x4800, 3, 4, {[](const P& p) -> u8 { return lo(p[3]); }}},
    {"grobda", 0x4800, 3, 5, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"grobda", 0x4800, 3, 6, {[](const P& p) -> u8 { return hi(p[3]); }}},
    {"grobda", 0x4800, 3, 7, {[](const P& p) -> u8 { return u8((p[4] & 0x0c) >> 2); }}},
    {"grobda", 0x4800, 3, 9, {.fixed = 0x0f}},
    {"grobda", 0x4800, 3, 15, {.fixed = 0x0f}},
    {"grobda", 0x4800, 5, 2, {.fixed = 0x0f}},
    {"grobda", 0x4800, 5, 3, echo},
    {"grobda", 0x4800, 5, 6, {.fixed = 0x0c}},
    {"grobda", 0x4800, 5, 7, echo},
    {"grobda", 0x4800, 1, 4, {[](const P& p) -> u8 { return u8(p[2] & 3); }}},
    {"grobda", 0x4800, 1, 6, echo},
    {"grobda", 0x4800, 1, 7, {[](const P& p) -> u8 { return u8(p[4] & 3); }}},
    {"grobda", 0x4800, 1, 9, echo},
    {"grobda", 0x4810, 9, 0, {[](const P& p) -> u8 {
         return u8((p[1] & 3) | (p[0] & 0x18) >> 1);
     }}},
    {"grobda", 0x4810, 9, 2, {[](const P& p) -> u8 { return u8((p[0] & 7) << 1); }}},
    {"grobda", 0x4810, 9, 3, {.fixed = 0x0f}},
    {"grobda", 0x4810, 9, 4, {[](const P& p) -> u8 { return u8((p[0] & 0xe0) >> 5); }}},
    {"grobda", 0x4810, 9, 6, {[](const P& p) -> u8 {
         return u8((p[1] & 8) | (p[4] & 0x20) >> 5 | (p[4] & 0x80) >> 6 | (p[2] & 0x80) >> 5);
     }}},
    {"grobda", 0x4810, 9, 15, {.fixed = 0x0f}},
    {"grobda", 0x4810, 8, 1, {.fixed = 9}},
    {"grobda", 0x4810, 8, 2, echo},
};

// The 64-byte windows: Toypop's with its mode at 8, Libble Rabble's at 0x18.

const IoRead wide_reads[] = {
    {"toypop", 0x6000, 5, 0x02, {.fixed = 0x0f}, 64, 8},
    {"toypop", 0x6000, 5, 0x06, {.fixed = 0x0c}, 64, 8},
    {"toypop", 0x6000, 5, 0x10, {.fixed = 6}, 64, 8},
    {"toypop", 0x6000, 5, 0x21, {.fixed = 9}, 64, 8},
    {"toypop", 0x6000, 5, 0x04, echo, 64, 8},
    {"toypop", 0x6000, 3, 0x04, {[](const P& p) -> u8 { return lo(p[0]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x05, {[](const P& p) -> u8 { return hi(p[0]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x06, {[](const P& p) -> u8 { return lo(p[1]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x07, {[](const P& p) -> u8 { return hi(p[1]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x10, {[](const P& p) -> u8 { return lo(p[2]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x11, {[](const P& p) -> u8 { return hi(p[2]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x12, {[](const P& p) -> u8 { return lo(p[3]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x13, {[](const P& p) -> u8 { return hi(p[3]); }}, 64, 8},
    {"toypop", 0x6000, 3, 0x14, echo, 64, 8},
    {"liblrabl", 0x6800, 7, 0x02, {.fixed = 0x0f}, 64, 0x18},
    {"liblrabl", 0x6800, 7, 0x06, {.fixed = 0x0c}, 64, 0x18},
    {"liblrabl", 0x6800, 7, 0x12, {.fixed = 0x0e}, 64, 0x18},
    {"liblrabl", 0x6800, 7, 0x27, {.fixed = 6}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x02, {.fixed = 0}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x04, {[](const P& p) -> u8 { return hi(p[4]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x06, {[](const P& p) -> u8 { return hi(p[5]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x10, {[](const P& p) -> u8 { return hi(p[1]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x11, {[](const P& p) -> u8 { return lo(p[0]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x12, {[](const P& p) -> u8 { return hi(p[0]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x13, {[](const P& p) -> u8 { return lo(p[1]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x22, {[](const P& p) -> u8 { return lo(p[4]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x24, {[](const P& p) -> u8 { return lo(p[5]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x27, {[](const P& p) -> u8 { return lo(p[2]); }}, 64, 0x18},
    {"liblrabl", 0x6800, 1, 0x05, echo, 64, 0x18},
};

void expect_reads(std::span<const IoRead> rows) {
    std::string game;
    std::unique_ptr<BoardRig> board;
    P ports;
    for (const IoRead& row : rows) {
        if (game != row.game) {
            game = row.game;
            board.reset();
            board = std::make_unique<BoardRig>(row.game);
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            }
            ports = ports_of_their_own(7);
            board->write(0x5009, 0);  // Dig Dug II's and Druaga's chips answer from now on
        }
        for (u32 offset = 0; offset < row.size; ++offset) {
            board->write(row.window + offset, written(offset));
        }
        board->write(row.window + row.mode_at, row.mode);
        const Answer& a = row.answer;
        const u8 expected = a.from_ports   ? a.from_ports(ports)
                            : a.fixed >= 0 ? u8(a.fixed)
                                           : written(row.offset);
        EXPECT_EQ(board->read(row.window + row.offset), expected)
            << row.game << " window " << std::hex << row.window << " mode " << int(row.mode)
            << " offset " << row.offset;
    }
}

TEST(MappyClassProbe, EveryChipReadsEachPortWhereItsModeAndOffsetSay) {
    expect_reads(reads);
    expect_reads(wide_reads);
}

// --- Every layer where it lands, flipped and not -------------------------------------------------

struct Write {
    u32 address;
    u16 data;
    int cpu = 0;  // the 68000 of Toypop writes words
};

struct Place {
    const char* game;
    std::vector<Write> writes;
    std::optional<Write> flip;  // none on Phozon
    ElementUse element;
    Rectangle upright;  // where the element's own top left pixel shows
    Rectangle flipped;
};

void write(BoardRig& board, const Write& w) {
    if (w.cpu == 0) {
        board.write(w.address, u8(w.data));
    } else {
        board.write<u16>(w.address, w.data, w.cpu);
    }
}

// The character of row 5, column 10 (offset 170) is at screen cell (12, 3), and flipped at
// (23, 24), turned, so that its top left pixel is the cell's bottom right. Sprites: x byte 100 and
// y byte 150, flipped in place and turned.
const Place places[] = {
    {"superpac",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 5}},
     Write{0x2000, 1},
     {0, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    // 100 - 40, 225 - 150.
    {"superpac",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}},
     Write{0x2000, 1},
     {1, 0x12, 6},
     pixel(60, 75),
     pixel(75, 90)},
    {"grobda",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 5}},
     Write{0x2000, 1},
     {0, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    {"grobda",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}},
     Write{0x2000, 1},
     {1, 0x12, 6},
     pixel(60, 74),
     pixel(75, 89)},
    // Double height: code + 2 at 224 - y, code 16 above.
    {"grobda",
     {{0x0f80, 0x10}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}, {0x1f80, 0x08}},
     Write{0x2000, 1},
     {1, 0x10, 6},
     pixel(60, 58),
     pixel(75, 89)},
    // Phozon: the character set from colour bit 7; no flip.
    {"phozon",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 0x85}},
     std::nullopt,
     {1, 0x41, 5},
     pixel(96, 24),
     {}},
    // 100 - 69, 224 - 150 - 8.
    {"phozon",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}},
     std::nullopt,
     {2, 0x12, 6},
     pixel(31, 66),
     {}},
    // 8 x 8 from the second set: c = code << 2 | attr >> 6 at 224 - y.
    {"phozon",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}, {0x1f80, 0x14 | 0x80}},
     std::nullopt,
     {3, 0x12 << 2 | 2, 6},
     pixel(31, 74),
     {}},
    // Mappy: a playfield cell at (12, 5) of the 60 rows, scrolled up 8 (a write at 0x3800 + 8 * 8);
    // flipped at (23, 54), by 224 + 8 - 480.
    {"mappy",
     {{0x0000 + 170, 0x41}, {0x0800 + 170, 5}, {0x3800 + 64, 0}},
     Write{0x5004, 1},
     {0, 0x41, 5},
     pixel(96, 32),
     pixel(191, 191)},
    // A right side column's cell (0x7a5: column 35, row 3), never scrolled.
    {"mappy",
     {{0x07a5, 0x42}, {0x0fa5, 6}, {0x3800 + 64, 0}},
     Write{0x5004, 1},
     {0, 0x42, 6},
     pixel(280, 24),
     pixel(7, 199)},
    {"mappy",
     {{0x1780, 0x12}, {0x1781, 6}, {0x1f80, 150}, {0x1f81, 100}},
     Write{0x5004, 1},
     {1, 0x12, 6},
     pixel(60, 74),
     pixel(75, 89)},
    // Motos: 225 - y.
    {"motos",
     {{0x1780, 0x12}, {0x1781, 6}, {0x1f80, 150}, {0x1f81, 100}},
     Write{0x5004, 1},
     {1, 0x12, 6},
     pixel(60, 75),
     pixel(75, 90)},
    // Gaplus: the screen flips with a write at 0x102c.
    {"gaplus",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 5}},
     Write{0x102c, 1},
     {0, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    {"gaplus",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 0x85}},
     Write{0x102c, 1},
     {1, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    // 100 - 71, 224 - 150 - 8.
    {"gaplus",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}},
     Write{0x102c, 1},
     {2, 0x12, 6},
     pixel(29, 66),
     pixel(44, 81)},
    // Code bit 8 from attribute bit 6: set 2 + 0x112 / 128 = 4, element 0x112 of the sets' count.
    {"gaplus",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}, {0x1f80, 0x40}},
     Write{0x102c, 1},
     {4, 0x12, 6},
     pixel(29, 66),
     pixel(44, 81)},
    // Toypop: cells 0x40-0x3bf at ((offs & 31) * 8 + 16, (offs >> 5) * 8 - 16); flipped at
    // (280 - x, 216 - y) turned. The 68000 flips it at 0x18fffe.
    {"toypop",
     {{0x0000 + 170, 0x41}, {0x0400 + 170, 5}},
     Write{0x18fffe, 0, 2},
     {0, 0x41, 5},
     pixel(96, 24),
     pixel(191, 199)},
    // 100 - 71, 217 - 150.
    {"toypop",
     {{0x0f80, 0x12}, {0x0f81, 6}, {0x1780, 150}, {0x1781, 100}},
     Write{0x18fffe, 0, 2},
     {1, 0x12, 6},
     pixel(29, 67),
     pixel(44, 82)},
};

TEST(MappyClassProbe, EveryLayerLandsWhereItsCellAndFlipPutIt) {
    for (const Place& row : places) {
        SCOPED_TRACE(testing::Message()
                     << row.game << " set " << row.element.set << " code " << row.element.code);
        BoardRig board(row.game, graphics_of(0x00));
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        for (const Write& w : row.writes) write(board, w);
        EXPECT_EQ(corner_of(row.element), row.upright) << "upright";
        if (!row.flip) continue;
        write(board, *row.flip);
        EXPECT_EQ(corner_of(row.element), row.flipped) << "flipped";
    }
}

// A sprite of the Mappy family, Grobda and Super Pac-Man partly off each edge of the 288 x 224
// screen, in each of its own flips (bits 0 and 1 of the third array's even byte), at sx = x byte +
// 256 x (its odd byte's bit 0) - 40 and sy = 224 - y byte (Super Pac-Man 225 - y): the column or
// row on the edge shows, the one before it nowhere. The sprites stay where their bytes put them
// on the flipped screen (the program mirrors them), so only upright is tried.
TEST(MappyClassProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    // x as nine bits, y as the y byte.
    const SpriteEdge at_224[] = {
        {"left", 36, 119, 4, 5, 3, 5, 0, 110},
        {"right", 324, 119, 3, 5, 4, 5, 287, 110},
        {"top", 145, 230, 5, 6, 5, 5, 110, 0},
        {"bottom", 145, 10, 5, 9, 5, 10, 110, 223},
    };
    const SpriteEdge at_225[] = {
        {"left", 36, 119, 4, 4, 3, 4, 0, 110},
        {"right", 324, 119, 3, 4, 4, 4, 287, 110},
        {"top", 145, 230, 5, 5, 5, 4, 110, 0},
        {"bottom", 145, 10, 5, 8, 5, 9, 110, 223},
    };
    struct Case {
        const char* game;
        u32 codes;  // the first array; the places 0x800 on, the flips 0x1000 on
        std::span<const SpriteEdge> edges;
    };
    for (const Case& c : {Case{"mappy", 0x1780, at_224}, Case{"grobda", 0x0f80, at_224},
                          Case{"superpac", 0x0f80, at_225}}) {
        expect_sprite_edges(
            c.game, c.edges, {.set = 1, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                b.write_bytes(c.codes, {0x12, 6});
                b.write_bytes(c.codes + 0x800, {u8(e.y), u8(e.x)});
                b.write_bytes(c.codes + 0x1000, {u8(flip_x | flip_y << 1), u8(e.x >> 8)});
            },
            graphics_of(0x00));
    }
}

// Gaplus, Phozon and Toypop sprites partly off each edge of the 288 x 224 screen, in each of their
// own flips (bits 0 and 1 of 0x1f80), at sx = x byte + 256 x (0x1f81 bit 0) - 71 (Phozon 69) and
// sy = 216 - y byte (Toypop 217): the column or row on the edge shows, the one before it nowhere.
// The y byte is eight bits, so a sprite whose byte puts it more than its height above the top
// stands 256 lines lower, across the bottom: Gaplus's and Phozon's y byte 252 is line -36, the
// same as 220, and 249 is 223; Toypop's 252 is line 221. The sprites stay where their bytes put
// them on the flipped screen (the program mirrors them), so only upright is tried.
TEST(MappyClassProbe, GaplusPhozonAndToypopSpritesPartlyOffEachEdgeShowTheirPart) {
    // x as nine bits, y as the y byte.
    const SpriteEdge gaplus[] = {
        {"left", 67, 100, 4, 5, 3, 5, 0, 121},
        {"right", 355, 100, 3, 5, 4, 5, 287, 121},
        {"top", 181, 222, 5, 6, 5, 5, 115, 0},
        {"bottom", 181, 0, 5, 7, 5, 8, 115, 223},
        {"bottom, y 252", 181, 252, 5, 3, 5, 4, 115, 223},
        {"bottom, y 249", 181, 249, 5, 0, 5, 1, 115, 223},
    };
    // Phozon's x bytes stand two less for the same places.
    std::vector<SpriteEdge> phozon(std::begin(gaplus), std::end(gaplus));
    for (SpriteEdge& e : phozon) e.x -= 2;
    const SpriteEdge toypop[] = {
        {"left", 67, 100, 4, 5, 3, 5, 0, 122},
        {"right", 355, 100, 3, 5, 4, 5, 287, 122},
        {"top", 181, 223, 5, 6, 5, 5, 115, 0},
        {"bottom", 181, 0, 5, 6, 5, 7, 115, 223},
        {"bottom, y 252", 181, 252, 5, 2, 5, 3, 115, 223},
    };
    struct Case {
        const char* game;
        int set;
        std::span<const SpriteEdge> edges;
        bool by_y;  // others hidden by the y byte 0xe9, not the disable bit
    };
    for (const Case& c : {Case{"gaplus", 2, gaplus, false}, Case{"phozon", 2, phozon, false},
                          Case{"toypop", 1, toypop, true}}) {
        expect_sprite_edges(
            c.game, c.edges, {.set = c.set, .code = 0x12, .color = 6}, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                for (u32 n = 1; n < 64; ++n) {
                    if (c.by_y) {
                        b.write(0x1780 + 2 * n, 0xe9);
                    } else {
                        b.write(0x1f81 + 2 * n, 0x02);
                    }
                }
                b.write_bytes(0x0f80, {0x12, 6});
                b.write_bytes(0x1780, {u8(e.y), u8(e.x)});
                b.write_bytes(0x1f80, {u8(flip_x | flip_y << 1), u8(e.x >> 8)});
            },
            graphics_of(0x00));
    }
}

// --- Every layout, pixel by pixel
// ------------------------------------------------------------------

struct Drawn {
    int set;
    u32 code;
    u32 color;
    int left;
    int top;
    Words layout;
    int transparent = -1;
    bool by_color = false;
};

struct LayoutCase {
    const char* game;
    std::vector<Write> writes;
    std::vector<Drawn> drawn;
};

const Words tiles{{0, 4}, run(64, 4) + run(0, 4), run(0, 8, 8), 128};
const std::vector<u32> sprite_rows = run(0, 8, 8) + run(256, 8, 8);
const std::vector<u32> sprite_columns = run(0, 4) + run(64, 4) + run(128, 4) + run(192, 4);
const Words sprites{{0, 4}, sprite_columns, sprite_rows, 512};
const std::vector<Write> character_and_sprite{{0x0000 + 170, 0x41}, {0x0400 + 170, 5},
                                              {0x0f80, 0x12},       {0x0f81, 6},
                                              {0x1780, 150},        {0x1781, 100}};
const std::vector<Write> mappy_character_and_sprite{{0x0000 + 170, 0x41}, {0x0800 + 170, 5},
                                                    {0x1780, 0x12},       {0x1781, 6},
                                                    {0x1f80, 150},        {0x1f81, 100}};
// Gaplus's characters: two bits a pixel side by side, the sets' planes at 4 and 6 or 0 and 2.
const std::vector<u32> gaplus_columns{128, 129, 192, 193, 0, 1, 64, 65};

const LayoutCase layout_cases[] = {
    {"superpac",
     character_and_sprite,
     {{0, 0x41, 5, 96, 24, tiles}, {1, 0x12, 6, 60, 75, sprites, 16, true}}},
    {"grobda",
     character_and_sprite,
     {{0, 0x41, 5, 96, 24, tiles}, {1, 0x12, 6, 60, 74, sprites, 0}}},
    {"phozon",
     {{0x0000 + 170, 0x41},
      {0x0400 + 170, 5},
      {0x0000 + 171, 0x42},
      {0x0400 + 171, 0x85},
      {0x0f80, 0x12},
      {0x0f81, 6},
      {0x1780, 150},
      {0x1781, 100},
      {0x0f82, 0x13},
      {0x0f83, 7},
      {0x1782, 100},
      {0x1783, 200},
      {0x1f82, 0x14 | 0x80}},
     {{0, 0x41, 5, 96, 24, tiles},
      {1, 0x42, 5, 104, 24, tiles},
      {2, 0x12, 6, 31, 66, sprites, 0},
      {3, 0x13 << 2 | 2, 7, 131, 124, {{0, 4}, run(0, 4) + run(64, 4), run(0, 8, 8), 128}, 0}}},
    {"mappy",
     mappy_character_and_sprite,
     {{0, 0x41, 5, 96, 40, tiles},
      {1,
       0x12,
       6,
       60,
       74,
       {{0, 4, 0x10000, 0x10004}, sprite_columns, sprite_rows, 512},
       15,
       true}}},
    {"digdug2",
     mappy_character_and_sprite,
     {{1,
       0x12,
       6,
       60,
       74,
       {{0, 4, 0x20000, 0x20004}, sprite_columns, sprite_rows, 512},
       15,
       true}}},
    {"gaplus",
     {{0x0000 + 170, 0x41},
      {0x0400 + 170, 5},
      {0x0000 + 171, 0x42},
      {0x0400 + 171, 0x85},
      {0x0f80, 0x12},
      {0x0f81, 6},
      {0x1780, 150},
      {0x1781, 100}},
     {{0, 0x41, 5, 96, 24, {{4, 6}, gaplus_columns, run(0, 8, 8), 256}, 0},
      {1, 0x42, 5, 104, 24, {{0, 2}, gaplus_columns, run(0, 8, 8), 256}, 0},
      {2, 0x12, 6, 29, 66, {{0, 0x10000, 0x10004}, sprite_columns, sprite_rows, 512}, 0xff, true}}},
    // The other two banks, from attribute bit 6 (code 0x100 and up: set 2 + code / 128).
    {"gaplus",
     {{0x0f80, 0x92},
      {0x0f81, 6},
      {0x1780, 150},
      {0x1781, 100},
      {0x0f82, 0x13},
      {0x0f83, 6},
      {0x1782, 100},
      {0x1783, 200},
      {0x1f82, 0x40}},
     {{3, 0x12, 6, 29, 66, {{4, 0x20000, 0x20004}, sprite_columns, sprite_rows, 512}, 0xff, true},
      {4,
       0x13,
       6,
       129,
       116,
       {{0x10000, 0, 4}, sprite_columns, sprite_rows, 512, 0x6000},
       0xff,
       true}}},
    {"toypop",
     character_and_sprite,
     {{0, 0x41, 5, 96, 24, tiles, 0}, {1, 0x12, 6, 29, 67, sprites, 0xff, true}}},
};

TEST(MappyClassProbe, EveryLayoutDrawsThePensItsBitOffsetsGive) {
    for (const LayoutCase& c : layout_cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, scrambled_graphics());
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        for (const Write& w : c.writes) write(board, w);
        board.draw();
        for (const Drawn& d : c.drawn) {
            expect_drawn(board, d.set, d.code, d.color, d.left, d.top, d.layout, d.transparent,
                         d.by_color);
        }
    }
}

// Toypop's picture: row y of 144 words from word 0x100 + 144 y, each word's pixel in bits 8-11
// left of the one in bits 0-3, at colour 0x60 + pixel + 0x80 x bank; flipped, the words from
// 0x7eff down, the low pixel first. The merged view at 0x180000 packs two words' pixels in one.
TEST(MappyClassProbe, ToypopsPictureLandsWhereItsWordsSay) {
    BoardRig board("toypop", graphics_of(0));
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const auto image = [&](u32 word, u16 data) { board.write<u16>(0x190000 + 2 * word, data, 2); };
    const u32 n = 10 * 144 + 20;  // row 10, pixels 40 and 41
    image(0x100 + n, 0x0305);
    board.draw();
    EXPECT_EQ(board.color_at(40, 10), 0x63u);
    EXPECT_EQ(board.color_at(41, 10), 0x65u);
    EXPECT_EQ(board.color_at(42, 10), 0x60u);
    board.write(0xa001, 0);  // bank 1
    board.draw();
    EXPECT_EQ(board.color_at(40, 10), 0xe3u);
    board.write(0xa000, 0);
    board.write<u16>(0x18fffe, 0, 2);  // flipped
    image(0x7eff - n, 0x0305);
    board.draw();
    EXPECT_EQ(board.color_at(40, 10), 0x65u);
    EXPECT_EQ(board.color_at(41, 10), 0x63u);

    // Merged word o: its high byte's nibbles to word 2o (bits 4-7 of the view to 8-11), its low
    // byte's to word 2o + 1.
    board.write<u16>(0x180000 + 2 * 0x50, 0x1234, 2);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0xa0, 2), 0x0102);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0xa1, 2), 0x0304);
    // The view's last word reaches image words 0x7ffe and 0x7fff; a byte written alone changes
    // only its own word of the two.
    board.write<u16>(0x187ffe, 0xabcd, 2);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7ffe, 2), 0x0a0b);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7fff, 2), 0x0c0d);
    EXPECT_EQ(board.read<u16>(0x187ffe, 2), 0xabcd);
    board.write(0x187fff, 0x9e, 2);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7ffe, 2), 0x0a0b);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7fff, 2), 0x090e);
    board.write(0x187ffe, 0x71, 2);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7ffe, 2), 0x0701);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7fff, 2), 0x090e);
    // 0x188000, the first word past the view, reaches no image word: not the two after the view's
    // (0x8000 and 0x8001), nor the first two, nor the view's last two; nor do its two bytes
    // written alone.
    const std::pair<u32, u16> kept[] = {
        {0x8000, 0x0111}, {0x8001, 0x0222}, {0x0000, 0x0333}, {0x0001, 0x0444}};
    for (const auto& [word, value] : kept) board.write<u16>(0x190000 + 2 * word, value, 2);
    board.write<u16>(0x188000, 0x5678, 2);
    board.write(0x188000, 0x5a, 2);
    board.write(0x188001, 0xa5, 2);
    for (const auto& [word, value] : kept) {
        EXPECT_EQ(board.read<u16>(0x190000 + 2 * word, 2), value) << std::hex << word;
    }
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7ffe, 2), 0x0701);
    EXPECT_EQ(board.read<u16>(0x190000 + 2 * 0x7fff, 2), 0x090e);
}

// The credit offsets of the first chip, which count as they read. Mappy's coin scheme, mode 3:
// offset 0 returns P4.lo and a rising bit 0 adds a coin (bit 1 adds none); offset 1 returns
// P4.hi, a rising bit 0 taking coinsPerCredit[k] coins (k = P1 & 7), bit 1 twice that, or
// clearing the bit when too few are there; offsets 2 and 3 the tens and units of coins x
// creditsPerCoin[k] / coinsPerCredit[k]. Phozon's credit scheme: offset 0 returns (P2 >> 4) & 3,
// a rising bit 0 counting slot 1 (k = P0 & 7) and bit 1 slot 2 (k = (P0 >> 5) & 7), a full slot
// adding its credits, capped at 99; offset 1 returns P2 & 3, a rising bit taking 1 or 2 credits.
TEST(MappyClassProbe, TheFirstChipCountsCoinsAndCreditsAsItsSchemeSays) {
    enum Kind { port, read, pulse };
    struct Step {
        Kind kind;
        u32 a;      // port: its number; read: the offset; pulse: the port
        u16 b;      // port: its value; read: the answer; pulse: the value between the zeros
        int n = 1;  // pulse: how many times the port goes to 0, is read at offset 0, goes to b
    };
    struct Case {
        const char* game;
        u8 mode;
        std::vector<Step> steps;
        u32 window = 0x4800;
        u32 mode_at = 8;
        u32 coins_at = 0;  // the offset that counts the coins
    };
    const Case cases[] = {
        // Super Pac-Man's coins and starts are latched before every read of the first chip: a bit
        // of P3 at 1 counts once until it reads 0 again. Mode 4: offsets 0 and 1 the tens and
        // units of the displayed credits. k 6: 2 coins 3 credits; then k 3: 1 coin 6 credits.
        {"superpac", 4, {{port, 1, 6},    {port, 3, 0},    {read, 1, 0},    {port, 3, 0x01},
                         {read, 1, 1},    {read, 1, 1},    {port, 3, 0x03}, {read, 1, 3},
                         {port, 3, 0x00}, {read, 1, 3},    {port, 3, 0x01}, {read, 1, 4},
                         {port, 3, 0x10}, {read, 1, 1},    {read, 1, 1},    {port, 3, 0x00},
                         {read, 1, 1},    {port, 3, 0x20}, {read, 1, 1},    {port, 1, 3},
                         {port, 3, 0x01}, {read, 0, 1},    {read, 1, 2}}},
        // k 4: 2 coins a credit; then k 3: 1 coin 6 credits.
        {"mappy", 3, {{port, 1, 4},     {port, 4, 0},     {read, 0, 0},     {port, 4, 0x01},
                      {read, 0, 1},     {read, 0, 1},     {read, 2, 0},     {read, 3, 0},
                      {pulse, 4, 0x01}, {read, 3, 1},     {read, 2, 0},     {port, 4, 0x02},
                      {read, 0, 2},     {read, 3, 1},     {port, 4, 0x10},  {read, 1, 1},
                      {read, 3, 0},     {port, 4, 0x00},  {read, 1, 0},     {port, 4, 0x10},
                      {read, 1, 0},     {port, 1, 3},     {pulse, 4, 0x01}, {read, 2, 0},
                      {read, 3, 6},     {pulse, 4, 0x01}, {read, 2, 1},     {read, 3, 2},
                      {port, 4, 0x20},  {read, 1, 2},     {read, 3, 0}}},
        // Dig Dug II as Mappy, k from P0 bits 6-7 (3: 3 coins 2 credits), but a start that finds
        // too few coins leaves its bit as it reads.
        {"digdug2",
         3,
         {{port, 0, 0xc0},
          {port, 4, 0x01},
          {read, 0, 1},
          {read, 3, 0},
          {pulse, 4, 0x01, 2},
          {read, 3, 2},
          {port, 4, 0x10},
          {read, 1, 1},
          {read, 3, 0},
          {port, 4, 0x00},
          {read, 1, 0},
          {port, 4, 0x10},
          {read, 1, 1}}},
        // The Tower of Druaga: coins in P5's low nibble, start 2 in its bit 5, start 1 from P3 bit
        // 7 (P5 bit 4 is no input of its port list); k from P0 bits 6-7 (2: 1 coin 2 credits); a
        // start short of coins leaves its bit.
        {"todruaga", 3, {{port, 0, 0x80},  {port, 5, 0x01},  {read, 0, 1},    {read, 3, 2},
                         {pulse, 5, 0x01}, {read, 3, 4},     {port, 5, 0x00}, {port, 3, 0x80},
                         {read, 1, 1},     {read, 3, 2},     {port, 3, 0x00}, {read, 1, 0},
                         {port, 5, 0x20},  {read, 1, 2},     {read, 3, 2},    {port, 5, 0x00},
                         {read, 1, 0},     {pulse, 5, 0x01}, {port, 5, 0x20}, {read, 1, 2},
                         {read, 3, 0}}},
        // Grobda as Phozon with its own table: slot 1 at k 1, 1 coin 4 credits; slot 2 at k 7,
        // 4 coins 1 credit.
        {"grobda",
         3,
         {{port, 0, 0xe1},
          {port, 2, 0x10},
          {read, 0, 1},
          {read, 3, 4},
          {port, 2, 0x20},
          {read, 0, 2},
          {read, 3, 4},
          {pulse, 2, 0x20, 3},
          {read, 3, 5},
          {port, 2, 0x01},
          {read, 1, 1},
          {read, 3, 4}}},
        // Gaplus as Phozon at 0x6800, its coins in P2's high nibble; slot 1 at k 2 (P0 & 3): 2
        // coins
        // a credit; slot 2 at k 1 (P0 bits 6-7): 2 credits a coin.
        {"gaplus",
         3,
         {{port, 0, 0x42},
          {port, 2, 0x10},
          {read, 0, 1},
          {read, 3, 0},
          {pulse, 2, 0x10},
          {read, 3, 1},
          {port, 2, 0x20},
          {read, 0, 2},
          {read, 3, 3},
          {port, 2, 0x01},
          {read, 1, 1},
          {read, 3, 2},
          {port, 2, 0x02},
          {read, 1, 2},
          {read, 3, 0},
          {port, 2, 0x00},
          {read, 1, 0},
          {port, 2, 0x01},
          {read, 1, 0}},
         0x6800},
        // Gaplus set 2 in mode 4: the credits' digits at offsets 0 and 1, the coins at 2, the
        // starts at 3; its slots as set 1's.
        {"gaplusa",
         4,
         {{port, 0, 0x42},
          {port, 2, 0x10},
          {read, 2, 1},
          {read, 1, 0},
          {pulse, 2, 0x10},
          {read, 1, 1},
          {port, 2, 0x20},
          {read, 2, 2},
          {read, 1, 3},
          {read, 0, 0},
          {port, 2, 0x01},
          {read, 3, 1},
          {read, 1, 2}},
         0x6800,
         8,
         2},
        // Libble Rabble: one window at 0x6800, its mode at 0x18; coins in P3's low nibble, starts
        // in its high one; slot 1 at k 6 (P1 bits 5-7): 6 credits a coin; slot 2 at k 1 (P0 bits
        // 3-4): 7 credits a coin; no cap at 99.
        {"liblrabl",
         1,
         {{port, 1, 0xc0}, {port, 0, 0x08}, {port, 3, 0x01},  {read, 0, 1},    {read, 3, 6},
          {port, 3, 0x02}, {read, 0, 2},    {read, 2, 1},     {read, 3, 3},    {pulse, 3, 0x02, 12},
          {read, 2, 9},    {read, 3, 7},    {pulse, 3, 0x02}, {read, 2, 10},   {read, 3, 4},
          {port, 3, 0x10}, {read, 1, 1},    {read, 3, 3},     {port, 3, 0x20}, {read, 1, 2},
          {read, 3, 1}},
         0x6800,
         0x18},
        // Slot 1 at k 5: 2 coins a credit; slot 2 at k 3: 1 coin 6 credits.
        {"phozon", 3, {{port, 0, 0x65},      {port, 2, 0x10}, {read, 0, 1},     {read, 3, 0},
                       {pulse, 2, 0x10},     {read, 3, 1},    {port, 2, 0x20},  {read, 0, 2},
                       {read, 3, 7},         {read, 2, 0},    {pulse, 2, 0x20}, {read, 2, 1},
                       {read, 3, 3},         {port, 2, 0x01}, {read, 1, 1},     {read, 2, 1},
                       {read, 3, 2},         {port, 2, 0x02}, {read, 1, 2},     {read, 3, 0},
                       {pulse, 2, 0x20, 15}, {read, 2, 9},    {read, 3, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write(0x5009, 0);  // Dig Dug II's chips answer from now on
        board.write(c.window + c.mode_at, c.mode);
        int number = 0;
        for (const Step& step : c.steps) {
            ++number;
            switch (step.kind) {
            case port: set_port(int(step.a), step.b); break;
            case read:
                EXPECT_EQ(board.read(c.window + step.a), step.b)
                    << "step " << number << ", offset " << step.a;
                break;
            case pulse:
                for (int i = 0; i < step.n; ++i) {
                    set_port(int(step.a), 0);
                    board.read(c.window + c.coins_at);
                    set_port(int(step.a), step.b);
                    board.read(c.window + c.coins_at);
                }
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
