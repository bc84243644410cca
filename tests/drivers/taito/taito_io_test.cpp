// Taito's I/O chips on each wiring: registers 0 to 3 read input ports 0 to 3 and register 7 port 4,
// register 4 reads back the coin control last written, and registers 5 and 6 read 0xff; each
// chip answers on its own byte lane, through its registers or its select and data pair.
#include <gtest/gtest.h>

#include <set>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

enum class Form { registers, swapped, select_and_data };

struct Wiring {
    const char* game;
    u32 at;  // the registers, or the data register with the select one after it
    Form form;
    bool high_lane;
};

// Every bit of each of the first five ports idles at a value of the port's own.
void give_ports_values_of_their_own() {
    constexpr u8 values[] = {0x11, 0x22, 0x44, 0x88, 0x5a};
    int port = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++port;
        } else if (port >= 0 && port < 5) {
            row->default_value = values[port] & row->mask;
        }
    }
    input_port_vblank_start();
}

TEST(TaitoIo, EveryRegisterReadsWhatItsChipGivesIt) {
    for (const auto& [game, at, form, high_lane] :
         {Wiring{"liquidk", 0x300000, Form::registers, false},
          Wiring{"nastar", 0xa00000, Form::registers, true},
          Wiring{"ninjaw", 0x200000, Form::select_and_data, false},
          Wiring{"masterw", 0x800000, Form::select_and_data, true},
          Wiring{"ssi", 0x100000, Form::registers, false},
          Wiring{"gunfront", 0x300000, Form::swapped, false},
          Wiring{"slapshot", 0xc00000, Form::registers, true}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        give_ports_values_of_their_own();
        std::set<u8> distinct;
        for (int port = 0; port < 5; ++port) distinct.insert(u8(input_port_read(port)));
        ASSERT_EQ(distinct.size(), 5u) << "the fixture gives each port a value of its own";

        const auto lane = [&](u8 value) { return u16(high_lane ? value << 8 : value); };
        const auto address = [&](u32 reg) {
            if (form == Form::select_and_data) {
                board.write<u16>(at + 2, lane(u8(reg)));
                return at;
            }
            return at + 2 * (form == Form::swapped ? reg ^ 1 : reg);
        };
        const auto read = [&](u32 reg) {
            const u16 word = board.read<u16>(address(reg));
            return u8(high_lane ? word >> 8 : word);
        };
        board.write<u16>(address(4), lane(0x0c));
        constexpr int ports[8] = {0, 1, 2, 3, -1, -1, -1, 4};
        for (u32 reg = 0; reg < 8; ++reg) {
            const int port = ports[reg];
            const u8 expected = reg == 4 ? 0x0c : port < 0 ? 0xff : u8(input_port_read(port));
            EXPECT_EQ(read(reg), expected) << "register " << reg;
        }
    }
}

}  // namespace
}  // namespace vesk
