// The MCR games' controls against what their handlers read: a port that a handler reads as a dial,
// pedal, wheel, trackball, yoke or stick holds that control, and every port that holds a player's
// control is read by some row of the maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/address_space.h"
#include "core/bus.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// A port that the game's handlers read as a control of this type (any stick, for IPT_STICK_UP).
struct Control {
    int port;
    u32 type;
    int player;
};

// A write that chooses among the ports a handler reads: to a port of a Z80 main CPU, or to memory
// of a 68000 one.
struct Select {
    u32 address;
    u16 data;
    bool memory = false;
};

struct Layout {
    const char* game;
    std::vector<Control> controls;
    std::vector<Select> selects;
};

// Each port's entries, the ports counted from 0.
std::vector<std::vector<InputPort*>> ports_of_machine() {
    std::vector<std::vector<InputPort*>> ports;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ports.emplace_back();
        } else if (input_type(entry.type) != IPT_DIP_SETTING &&
                   input_type(entry.type) != IPT_EXTENSION) {
            ports.back().push_back(&entry);
        }
    }
    return ports;
}

bool is_players_control(u32 type) {
    const u32 t = input_type(type);
    return (t >= IPT_STICK_UP && t <= IPT_PEDAL) || (t >= IPT_START1 && t <= IPT_COIN4);
}

bool is_kind(u32 type, u32 kind) {
    return kind == IPT_STICK_UP ? input_is_stick(type) : input_type(type) == kind;
}

void apply(const Select& select) {
    if (select.memory) {
        mem_write<u16>(select.address, select.data);
    } else {
        port_write<u8>(select.address, u8(select.data));
    }
}

// What every row of every CPU's maps reads, its first elements, twice over in each choice of the
// selects: a handler that alternates its bits on each read shows the same pair each time.
std::vector<u32> read_everything(const Layout& layout) {
    std::vector<u32> values;
    const auto read_rows = [&] {
        for (const CpuMemoryContext& context : memory_contexts()) {
            const CpuContextScope scope(context.cpu);
            const CpuSlot& slot = Machine->mdesc->cpus[context.cpu];
            for (const auto& [space, map] : {std::pair{&context.memory, &slot.memory_map},
                                             std::pair{&context.ports, &slot.port_map}}) {
                for_each_row_backwards(*map, [&](const auto& row) {
                    const AddressRange range = space->on_bus(row.start, row.end);
                    if (range.start > range.end) return;
                    const u32 width = space->width();
                    const u64 count = std::min<u64>(range.size() / width, 16);
                    for (u64 i = 0; i < count; ++i) {
                        const u32 address = u32(range.start + i * width);
                        if (space->is_ports) {
                            values.push_back(port_read<u8>(address));
                        } else if (width == 2) {
                            values.push_back(mem_read<u16>(address));
                        } else {
                            values.push_back(mem_read<u8>(address));
                        }
                    }
                });
            }
        }
    };
    const auto read_twice = [&] {
        read_rows();
        read_rows();
    };
    read_twice();
    for (const Select& select : layout.selects) {
        {
            const CpuContextScope scope(0);
            apply(select);
        }
        read_twice();
    }
    return values;
}

// The entries with every bit turned over, an analog control moved far from where it was.
void turn_over(const std::vector<InputPort*>& entries) {
    for (InputPort* entry : entries) {
        entry->default_value ^= input_is_analog(entry->type) ? entry->mask & 0x55 : entry->mask;
    }
    input_analog_restart();
    input_port_vblank_start();
}

// A port is read if turning it over changes what the maps read: all of it, for a handler that
// reads its bits only as a switch of its own says; or one control, for a handler that takes
// opposite directions for none.
bool is_read(const std::vector<InputPort*>& port, const Layout& layout,
             const std::vector<u32>& unchanged) {
    std::vector<std::vector<InputPort*>> trials = {port};
    for (InputPort* entry : port) {
        if (is_players_control(entry->type)) trials.push_back({entry});
    }
    for (const std::vector<InputPort*>& trial : trials) {
        turn_over(trial);
        const bool changed = read_everything(layout) != unchanged;
        turn_over(trial);
        if (changed) return true;
    }
    return false;
}

void check_layout(const Layout& layout) {
    SCOPED_TRACE(layout.game);
    BoardRig board(layout.game);
    const std::vector<std::vector<InputPort*>> ports = ports_of_machine();

    for (const Control& control : layout.controls) {
        ASSERT_LT(control.port, int(ports.size())) << "port " << control.port;
        const bool found = std::ranges::any_of(ports[control.port], [&](const InputPort* entry) {
            return is_kind(entry->type, control.type) &&
                   input_player_index(entry->type) == control.player - 1;
        });
        EXPECT_TRUE(found) << "port " << control.port << " lacks player " << control.player
                           << "'s control of type " << control.type;
    }

    read_everything(layout);  // each select once, so that every pass starts alike
    const std::vector<u32> unchanged = read_everything(layout);
    for (size_t port = 0; port < ports.size(); ++port) {
        const bool has_control = std::ranges::any_of(
            ports[port], [](const InputPort* entry) { return is_players_control(entry->type); });
        if (!has_control) continue;
        EXPECT_TRUE(is_read(ports[port], layout, unchanged)) << "no row reads port " << port;
    }
}

constexpr u32 stick = IPT_STICK_UP;

// Zwackery's PIAs show their ports once their control registers select the data registers.
const std::vector<Select> zwackery_pias = {
    {0x104002, 0x0400, true}, {0x104006, 0x0400, true}, {0x108002, 0x0004, true},
    {0x108006, 0x0004, true}, {0x10c002, 0x0004, true}, {0x10c006, 0x0004, true},
};

const Layout layouts[] = {
    {"solarfox", {{1, stick, 1}, {1, stick, 2}}, {}},
    {"kick", {{6, IPT_DIAL, 1}}, {}},
    {"shollow", {}, {}},
    {"tron", {{1, IPT_DIAL, 1}, {4, IPT_DIAL, 2}}, {}},
    {"kroozr", {{6, stick, 1}, {7, IPT_DIAL, 1}}, {}},
    {"domino", {}, {}},
    {"wacko",
     {{1, IPT_TRACK_X, 1}, {2, IPT_TRACK_Y, 1}, {6, IPT_TRACK_X, 2}, {7, IPT_TRACK_Y, 2}},
     {{0x04, 0x01}, {0x04, 0x00}}},
    {"twotiger", {}, {}},
    {"twotigra",
     {{1, IPT_AD_STICK_X, 2}, {2, IPT_AD_STICK_X, 1}, {6, stick, 1}, {6, stick, 2}},
     {}},
    {"journey", {}, {}},
    {"tapper", {}, {}},
    {"timber", {}, {}},
    {"dotron", {{6, IPT_DIAL, 1}}, {}},
    {"demoderb",
     {{1, IPT_DIAL, 1}, {2, IPT_DIAL, 2}, {6, IPT_DIAL, 3}, {7, IPT_DIAL, 4}},
     {{0x04, 0x40}, {0x04, 0x80}}},
    {"demoderm",
     {{1, IPT_DIAL, 1}, {2, IPT_DIAL, 2}, {6, IPT_DIAL, 3}, {7, IPT_DIAL, 4}},
     {{0x06, 0x40}, {0x06, 0x80}}},
    {"sarge", {{6, stick, 1}, {6, stick, 2}}, {}},
    {"maxrpm",
     {{6, IPT_PEDAL, 2}, {7, IPT_PEDAL, 1}, {8, IPT_PADDLE, 2}, {9, IPT_PADDLE, 1}},
     {{0x05, 0x02}, {0x05, 0x04}, {0x05, 0x06}, {0x05, 0x00}}},
    {"rampage", {}, {}},
    {"powerdrv", {}, {}},
    {"stargrds", {{6, stick, 1}, {6, stick, 2}}, {{0x05, 0x02}, {0x05, 0x00}}},
    {"spyhunt", {{6, IPT_PEDAL, 1}, {7, IPT_PADDLE, 1}}, {{0x04, 0x80}, {0x04, 0x00}}},
    {"crater", {}, {}},
    {"turbotag", {{6, IPT_PEDAL, 1}, {7, IPT_PADDLE, 1}}, {{0x04, 0x80}, {0x04, 0x00}}},
    {"zwackery", {}, zwackery_pias},
    {"xenophob", {}, {}},
    {"spyhunt2",
     {{3, IPT_PEDAL, 1}, {4, IPT_PEDAL, 2}, {5, IPT_PADDLE, 1}, {6, IPT_PADDLE, 2}},
     {{0x0c0000, 0x0008, true},
      {0x0c0000, 0x0010, true},
      {0x0c0000, 0x0018, true},
      {0x0c0000, 0x0000, true}}},
    {"blasted", {}, {}},
    {"archrivl", {{3, stick, 1}, {3, stick, 2}}, {}},
    {"trisport", {{3, IPT_TRACK_X, 1}, {4, IPT_TRACK_Y, 1}}, {}},
    {"pigskin", {{3, stick, 1}, {3, stick, 2}}, {}},
};

TEST(McrControls, EachGamesPortsHoldWhatItsHandlersRead) {
    for (const Layout& layout : layouts) check_layout(layout);
}

}  // namespace
}  // namespace vesk
