// The Exidy boards: every coin, start, stick direction and button that a game's ports hold
// reaches a byte that its main program reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

using Reads = std::function<std::vector<u8>(BoardRig&)>;

Reads memory(std::vector<u32> addresses) {
    return [addresses](BoardRig& board) { return read_each(board, addresses); };
}

Reads io(std::vector<u32> ports) {
    return [ports](BoardRig& board) { return in_each(board, ports); };
}

// The coins reach the interrupt condition at a vblank, a frame after the ports take them.
Reads latched(Reads reads) {
    return [reads](BoardRig& board) {
        board.run_frames(1);
        return reads(board);
    };
}

// Fire One reads one player's panel at a time, as the select latch chooses.
std::vector<u8> fireone_panels(BoardRig& board) {
    std::vector<u8> values{board.read(0x8800), board.read(0x8801)};
    for (const u8 select : {u8{0x00}, u8{0x08}}) {
        board.write(0x9002, select);
        values.push_back(board.read(0x8802));
    }
    return values;
}

struct Wiring {
    const char* game;
    Reads reads;
};

const auto exidy_6502 = latched(memory({0x5100, 0x5101, 0x5103, 0x5105, 0x5213}));

const Wiring wirings[] = {
    {"sidetrac", exidy_6502},
    {"targ", exidy_6502},
    {"spectar", exidy_6502},
    {"mtrap", exidy_6502},
    {"venture", exidy_6502},
    {"pepper2", exidy_6502},
    {"fax", latched(memory({0x1a00, 0x1c00, 0x5100, 0x5101, 0x5103}))},
    {"circus", memory({0xa000, 0xc000})},
    {"robotbwl", memory({0xa000, 0xc000})},
    {"crash", memory({0xa000, 0xc000})},
    {"ripcord", memory({0xa000, 0xc000})},
    {"starfire", memory({0x8800, 0x8801})},
    {"fireone", fireone_panels},
    {"victory", io({0x0a, 0x0c})},
    {"crossbow", memory({0x2b03, 0x2e60, 0x2e80, 0x2ea0})},
    {"topsecex", memory({0x2b03, 0x2e80, 0x2ea0, 0x2ec5, 0x2ec7})},
};

TEST(ExidyControls, EveryControlReachesTheBytesTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] { return wiring.reads(board); };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
