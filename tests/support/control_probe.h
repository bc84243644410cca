// Whether each of a game's controls reaches its program: every coin, start, stick direction and
// button is held in turn, and what the program reads is compared with what it reads at rest.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/game_record.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/board_rig.h"

namespace vesk {

inline bool is_players_control(u32 type) {
    const u32 t = input_type(type);
    return (t >= IPT_STICK_UP && t <= IPT_BUTTON10) || (t >= IPT_START1 && t <= IPT_COIN4);
}

// Whether a game's ports hold a coin and a start button, without which it cannot be played.
inline bool ports_take_coin_and_start(const GameRecord& game) {
    bool coin = false, start = false;
    for (const InputPortDef& row : game.input_port_list) {
        const u32 t = input_type(row.type);
        coin |= t >= IPT_COIN1 && t <= IPT_COIN4;
        start |= t >= IPT_START1 && t <= IPT_START4;
    }
    return coin && start;
}

// Holds or lets go of every active-low control of that type and player.
inline void hold_active_low(u32 type, int player, bool held) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.type != PORT_START && input_type(entry.type) == input_type(type) &&
            input_player_index(entry.type) == player - 1) {
            entry.default_value = held ? 0 : entry.mask;
        }
    }
}

// The controls whose holding changes nothing that `reads` gathers, by type and mask.
template <typename T>
std::vector<std::string> controls_out_of_reach(BoardRig& board,
                                               const std::function<std::vector<T>()>& reads) {
    const std::vector<T> idle = reads();
    std::vector<std::string> missed;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START || !is_players_control(entry.type)) continue;
        const u32 up = entry.default_value;
        entry.default_value = up ^ entry.mask;
        board.run_frames(1);
        if (reads() == idle) {
            missed.push_back("type " + std::to_string(input_type(entry.type)) + " player " +
                             std::to_string(input_player_index(entry.type) + 1) + " mask " +
                             std::to_string(entry.mask));
        }
        entry.default_value = up;
        board.run_frames(1);
    }
    return missed;
}

// The same, for a program that reads its controls from from..to-1 of one CPU's map, a T at a
// time.
template <typename T>
std::vector<std::string> controls_out_of_range(BoardRig& board, u32 from, u32 to, int cpu = 0) {
    return controls_out_of_reach<T>(board, [&] {
        std::vector<T> values;
        for (u32 address = from; address < to; address += sizeof(T))
            values.push_back(board.read<T>(address, cpu));
        return values;
    });
}

// A game whose main CPU reads its controls from the words from..to-1 of its map.
struct WordsRead {
    const char* game;
    u32 from, to;
};

// Of each game, after its name: that its ports lack a coin or a start, and each of its controls
// that reaches none of those words.
inline std::vector<std::string> controls_out_of_words_read(std::span<const WordsRead> games) {
    std::vector<std::string> missed;
    for (const WordsRead& read : games) {
        BoardRig board(read.game);
        const std::string game = std::string(read.game) + ": ";
        if (!ports_take_coin_and_start(*Machine->game)) missed.push_back(game + "no coin or start");
        for (const std::string& control : controls_out_of_range<u16>(board, read.from, read.to))
            missed.push_back(game + control);
    }
    return missed;
}

// The pedals, paddles and analog sticks whose end stops meet, so that they never move.
inline std::vector<std::string> analog_controls_that_cannot_move() {
    std::vector<std::string> stuck;
    for (const InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START || !input_is_analog(entry.type)) continue;
        const u32 t = input_type(entry.type);
        if (t != IPT_PEDAL && t != IPT_PADDLE && t != IPT_AD_STICK_X && t != IPT_AD_STICK_Y) {
            continue;
        }
        const InputPort& range = (&entry)[1];  // its minimum in the mask, its maximum after
        if (range.mask == range.default_value) {
            stuck.push_back("type " + std::to_string(t) + " player " +
                            std::to_string(input_player_index(entry.type) + 1) + " mask " +
                            std::to_string(entry.mask));
        }
    }
    return stuck;
}

// What one CPU reads at each of these addresses of its map, or of its ports, in turn.
template <typename T = u8>
std::vector<T> read_each(BoardRig& board, const std::vector<u32>& addresses, int cpu = 0) {
    std::vector<T> values;
    for (const u32 address : addresses) values.push_back(board.read<T>(address, cpu));
    return values;
}

inline std::vector<u8> in_each(BoardRig& board, const std::vector<u32>& ports, int cpu = 0) {
    std::vector<u8> values;
    for (const u32 port : ports) values.push_back(board.in(port, cpu));
    return values;
}

// The controls that reach none of these bytes of one CPU's map, from which the program reads them.
inline std::vector<std::string> controls_out_of_bytes(BoardRig& board,
                                                      const std::vector<u32>& addresses,
                                                      int cpu = 0) {
    return controls_out_of_reach<u8>(board, [&] { return read_each<u8>(board, addresses, cpu); });
}

// The same for words.
inline std::vector<std::string> controls_out_of_words(BoardRig& board,
                                                      const std::vector<u32>& addresses,
                                                      int cpu = 0) {
    return controls_out_of_reach<u16>(board, [&] { return read_each<u16>(board, addresses, cpu); });
}

// The same for a program that reads them from one CPU's ports.
inline std::vector<std::string> controls_out_of_ports(BoardRig& board,
                                                      const std::vector<u32>& ports, int cpu = 0) {
    return controls_out_of_reach<u8>(board, [&] { return in_each(board, ports, cpu); });
}

// Sets one analog port's value, as its control would leave it.
inline void set_analog(int port, u16 value) {
    int number = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) {
            ++number;
        } else if (number == port && input_is_analog(row->type)) {
            row->default_value = value & row->mask;
        }
    }
    input_analog_restart();
    input_port_vblank_start();
}

// Gives every entry of every port a value of its own, so that each port reads otherwise than its
// neighbours, and returns what the first `count` ports read.
inline std::vector<u16> ports_of_their_own(int count) {
    int number = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) {
            ++number;
            continue;
        }
        entry.default_value = u16(0x3535 * (number + 1) + 0x5a5a) & entry.mask;
    }
    input_port_vblank_start();
    std::vector<u16> values;
    for (int port = 0; port < count; ++port) values.push_back(input_port_read(port));
    return values;
}

}  // namespace vesk
