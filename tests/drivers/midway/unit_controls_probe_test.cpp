// Every control of the TMS34010 boards' games and of Exterminator on the bit its port list gives,
// read at the port word where the board's handler reads it: a control that reaches another bit,
// or another word, reads right in the list and plays wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// Tables the one bit that each control of each game must move, then drives the real boards against
// that table. The layout helpers append rows for the patterns the games share, expected_bits
// builds the rows per game name, and the test presses one control at a time and compares the port
// word before and during the press. The order of a game's rows does not matter, because each row
// takes its own idle reading and releases its control before the next.
struct Bit {
    u32 address;
    u32 type;
    // Counted from 1. Coins, starts, tilt and service carry player 1 even where they belong to
    // another seat, so IPT_START2 is listed under player 1.
    int player;
    u16 mask;
};

// Up, down, left, right, then the buttons given, from bit 0 of the word or of its high byte.
void stick_and_buttons(std::vector<Bit>& bits, u32 address, int player, int shift, u32 stick,
                       std::initializer_list<std::pair<u32, u16>> buttons) {
    // Relies on the four direction types being consecutive in the order up, down, left, right from
    // the given stick type. With shift 8, right (d = 3) gets mask 0x800.
    for (u32 d = 0; d < 4; ++d)
        bits.push_back({address, stick + d, player, u16((1u << d) << shift)});
    for (const auto& [button, mask] : buttons)
        bits.push_back({address, button, player, u16(mask << shift)});
}

// The player layout of the T-unit and Wolf-unit: the stick, button 2, button 3, button 1.
void player_layout(std::vector<Bit>& bits, u32 address, int player, int shift) {
    // With shift 8, as for player 2, the stick takes 0x100 to 0x800 and button 1 takes 0x4000. The
    // top bit of each byte stays unlisted.
    stick_and_buttons(bits, address, player, shift, IPT_STICK_UP,
                      {{IPT_BUTTON2, 0x10}, {IPT_BUTTON3, 0x20}, {IPT_BUTTON1, 0x40}});
}

// Coins, starts, tilt and service in bits 0-8 but the Service Mode switch at bit 4.
void system_layout(std::vector<Bit>& bits, u32 address) {
    // The bits from 0x100 up are left to the callers because the games differ there: IPT_COIN4 is
    // 0x200 in smashtv but 0x100 in mk.
    const std::pair<u32, u16> rows[] = {{IPT_COIN1, 0x1}, {IPT_COIN2, 0x2},   {IPT_START1, 0x4},
                                        {IPT_TILT, 0x8},  {IPT_START2, 0x20}, {IPT_SERVICE1, 0x40},
                                        {IPT_COIN3, 0x80}};
    for (const auto& [type, mask] : rows) bits.push_back({address, type, 1, mask});
}

// Indexing the map by a new name creates that game's empty list, and the reference taken from it
// is what the helpers fill.
std::map<std::string, std::vector<Bit>> expected_bits() {
    std::map<std::string, std::vector<Bit>> games;
    // Addresses of the first port word in each of the three families of memory map. Ports follow
    // as 16-bit words, so the next port is at base + 2.
    constexpr u32 y = 0x380000, t = 0x2c0000, w = 0x300000;
    {
        auto& b = games["narc"];
        for (int p = 1; p <= 2; ++p)
            stick_and_buttons(b, y, p, (p - 1) * 8, IPT_STICK_UP,
                              {{IPT_BUTTON4, 0x10},
                               {IPT_BUTTON1, 0x20},
                               {IPT_BUTTON2, 0x40},
                               {IPT_BUTTON3, 0x80}});
        // Written out in full because this word does not follow system_layout: bit 4 is a service
        // input here, and the starts sit in the high byte.
        const std::pair<u32, u16> rows[] = {
            {IPT_COIN1, 0x1},  {IPT_COIN2, 0x2},     {IPT_COIN3, 0x4},
            {IPT_TILT, 0x8},   {IPT_SERVICE1, 0x10}, {IPT_SERVICE2, 0x40},
            {IPT_COIN4, 0x80}, {IPT_START1, 0x100},  {IPT_START2, 0x200}};
        for (const auto& [type, mask] : rows) b.push_back({y + 2, type, 1, mask});
    }
    {
        auto& b = games["trog"];
        for (int p = 1; p <= 2; ++p)
            stick_and_buttons(b, y, p, (p - 1) * 8, IPT_STICK_UP, {{IPT_BUTTON1, 0x10}});
        system_layout(b, y + 2);
        b.push_back({y + 2, IPT_START3, 1, 0x200});
        b.push_back({y + 2, IPT_START4, 1, 0x400});
        // Shift 11 packs the third player above the start at 0x400: the stick takes 0x800 to
        // 0x4000 and button 1 becomes 0x10 << 11 = 0x8000, the word's last bit.
        stick_and_buttons(b, y + 2, 3, 11, IPT_STICK_UP, {{IPT_BUTTON1, 0x10}});
        stick_and_buttons(b, y + 4, 4, 0, IPT_STICK_UP, {{IPT_BUTTON1, 0x10}});
        b.push_back({y + 4, IPT_COIN4, 1, 0x20});
    }
    {
        auto& b = games["smashtv"];
        for (int p = 1; p <= 2; ++p) {
            stick_and_buttons(b, y, p, (p - 1) * 8, IPT_LSTICK_UP, {});
            // Each player's byte is split into two nibbles, left stick low and right stick high,
            // so player 2's right stick takes 0x1000 to 0x8000.
            stick_and_buttons(b, y, p, (p - 1) * 8 + 4, IPT_RSTICK_UP, {});
        }
        system_layout(b, y + 2);
        b.push_back({y + 2, IPT_COIN4, 1, 0x200});
    }
    {
        auto& b = games["strkforc"];
        for (int p = 1; p <= 2; ++p)
            stick_and_buttons(b, y, p, (p - 1) * 8, IPT_STICK_UP,
                              {{IPT_BUTTON2, 0x10}, {IPT_BUTTON3, 0x20}, {IPT_BUTTON1, 0x40}});
        system_layout(b, y + 2);
        b.push_back({y + 2, IPT_COIN4, 1, 0x200});
    }
    for (const char* game : {"mkla1", "mk"}) {
        // Both sets share one layout and differ only in the base address. The string_view makes
        // this compare text, where two plain char pointers would compare addresses.
        const u32 at = std::string_view(game) == "mk" ? t : y;
        auto& b = games[game];
        for (int p = 1; p <= 2; ++p) player_layout(b, at, p, (p - 1) * 8);
        system_layout(b, at + 2);
        // Button 3 is listed a second time here: player 1's shows at 0x20 in the first word and at
        // 0x8000 in this one. Each row reads its own address, so both places are checked.
        const Bit rows[] = {{at + 2, IPT_COIN4, 1, 0x100},    {at + 2, IPT_BUTTON4, 2, 0x200},
                            {at + 2, IPT_BUTTON5, 2, 0x400},  {at + 2, IPT_BUTTON3, 2, 0x800},
                            {at + 2, IPT_BUTTON4, 1, 0x1000}, {at + 2, IPT_BUTTON5, 1, 0x2000},
                            {at + 2, IPT_BUTTON3, 1, 0x8000}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
    }
    {
        auto& b = games["term2"];
        // The same button positions for both players, the second shifted up by 8. No stick is
        // listed, as the guns' axes are analog values and not single bits.
        const Bit rows[] = {{y, IPT_BUTTON1, 1, 0x10},
                            {y, IPT_BUTTON2, 1, 0x20},
                            {y, IPT_BUTTON1, 2, 0x1000},
                            {y, IPT_BUTTON2, 2, 0x2000},
                            {y + 2, IPT_COIN4, 1, 0x200}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
        system_layout(b, y + 2);
    }
    {
        auto& b = games["mk2"];
        for (int p = 1; p <= 2; ++p) player_layout(b, t, p, (p - 1) * 8);
        system_layout(b, t + 2);
        // Buttons 4 and 5 move to the third word, one nibble for each player, while player 1's
        // button 3 also shows in the system word.
        const Bit rows[] = {{t + 2, IPT_COIN4, 1, 0x100},  {t + 2, IPT_BUTTON3, 1, 0x8000},
                            {t + 4, IPT_BUTTON4, 1, 0x1},  {t + 4, IPT_BUTTON5, 1, 0x2},
                            {t + 4, IPT_BUTTON4, 2, 0x10}, {t + 4, IPT_BUTTON5, 2, 0x20}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
    }
    {
        auto& b = games["nbajam"];
        // Players 3 and 4 skip the system word at t + 2 and use t + 4. Player 4 gets shift (4 - 1)
        // % 2 * 8 = 8, the high byte.
        for (int p = 1; p <= 4; ++p) player_layout(b, t + (p > 2 ? 4 : 0), p, (p - 1) % 2 * 8);
        system_layout(b, t + 2);
        const Bit rows[] = {{t + 2, IPT_COIN4, 1, 0x100},
                            {t + 2, IPT_START3, 1, 0x200},
                            {t + 2, IPT_START4, 1, 0x400}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
    }
    {
        auto& b = games["mk3"];
        for (int p = 1; p <= 2; ++p) player_layout(b, w, p, (p - 1) * 8);
        // The second word holds the extra buttons, a nibble for each player. The coins and starts
        // are in the fourth word, since w + 4 carries the DIP switches.
        const Bit rows[] = {{w + 2, IPT_BUTTON4, 1, 0x1},  {w + 2, IPT_BUTTON5, 1, 0x2},
                            {w + 2, IPT_BUTTON6, 1, 0x4},  {w + 2, IPT_BUTTON4, 2, 0x10},
                            {w + 2, IPT_BUTTON5, 2, 0x20}, {w + 2, IPT_BUTTON6, 2, 0x40},
                            {w + 6, IPT_COIN4, 1, 0x100}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
        system_layout(b, w + 6);
    }
    for (const char* game : {"openice", "nbahangt", "rmpgwt"}) {
        auto& b = games[game];
        const int players = std::string_view(game) == "rmpgwt" ? 3 : 4;
        // Unlike nbajam, the third and fourth players' word directly follows the first.
        for (int p = 1; p <= players; ++p)
            player_layout(b, w + (p > 2 ? 2 : 0), p, (p - 1) % 2 * 8);
        system_layout(b, w + 6);
        const Bit rows[] = {{w + 6, IPT_COIN4, 1, 0x100},
                            {w + 6, IPT_START3, 1, 0x200},
                            {w + 6, IPT_START4, 1, 0x400}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
    }
    {
        auto& b = games["wwfmania"];
        for (int p = 1; p <= 2; ++p) player_layout(b, w, p, (p - 1) * 8);
        // These offsets hold for the unswitched I/O map. The probe writes nothing to the board, so
        // the map stays as it was at the start.
        const Bit rows[] = {{w + 2, IPT_BUTTON4, 1, 0x1},
                            {w + 2, IPT_BUTTON5, 1, 0x2},
                            {w + 2, IPT_BUTTON4, 2, 0x10},
                            {w + 2, IPT_BUTTON5, 2, 0x20},
                            {w + 6, IPT_COIN4, 1, 0x100}};
        b.insert(b.end(), std::begin(rows), std::end(rows));
        system_layout(b, w + 6);
    }
    {
        auto& b = games["revx"];
        constexpr u32 r = 0x0c180000;
        // Ports are 4 bytes apart on this board, so r + 4 is the second port and r + 8 the third.
        const Bit rows[] = {
            {r, IPT_BUTTON1, 1, 0x10},        {r, IPT_BUTTON2, 1, 0x20},
            {r, IPT_BUTTON1, 2, 0x1000},      {r, IPT_BUTTON2, 2, 0x2000},
            {r + 4, IPT_BUTTON1, 3, 0x10},    {r + 4, IPT_BUTTON2, 3, 0x20},
            {r + 8, IPT_COIN1, 1, 0x1},       {r + 8, IPT_COIN2, 1, 0x2},
            {r + 8, IPT_START1, 1, 0x4},      {r + 8, IPT_TILT, 1, 0x8},
            {r + 8, IPT_START2, 1, 0x20},     {r + 8, IPT_SERVICE1, 1, 0x40},
            {r + 8, IPT_COIN3, 1, 0x80},      {r + 8, IPT_COIN4, 1, 0x100},
            {r + 8, IPT_START3, 1, 0x200},    {r + 8, IPT_SERVICE2, 1, 0x800},
            {r + 8, IPT_SERVICE3, 1, 0x1000},
        };
        b.insert(b.end(), std::begin(rows), std::end(rows));
    }
    {
        auto& b = games["exterm"];
        for (int p = 1; p <= 2; ++p) {
            // Each player has a port of their own with coin and start below the stick, which shift
            // 2 puts at 0x4 to 0x20. Buttons 3 and 4 are left out because they turn the dial,
            // whose count changes at each read and so fits no fixed mask.
            const u32 at = p == 1 ? 0x280000 : 0x288000;
            b.push_back({at, p == 1 ? u32(IPT_COIN1) : u32(IPT_COIN2), 1, 0x1});
            b.push_back({at, p == 1 ? u32(IPT_START1) : u32(IPT_START2), 1, 0x2});
            stick_and_buttons(b, at, p, 2, IPT_STICK_UP, {});
            b.push_back({at, IPT_BUTTON2, p, 0x40});
            b.push_back({at, IPT_BUTTON1, p, 0x80});
        }
    }
    return games;
}

TEST(UnitControlsProbe, EachControlReachesTheBitItsListGives) {
    for (const auto& [game, bits] : expected_bits()) {
        SCOPED_TRACE(game);
        // One board serves all of a game's rows, so a control left held would spoil the rows after
        // it.
        BoardRig board(game);
        for (const Bit& bit : bits) {
            // Lets the previous row's release take effect before the idle word is read.
            input_port_vblank_start();
            const u16 idle = board.read<u16>(bit.address);
            hold_active_low(bit.type, bit.player, true);
            input_port_vblank_start();
            const u16 held = board.read<u16>(bit.address);
            hold_active_low(bit.type, bit.player, false);
            // The exclusive or shows which bits changed whatever their polarity: idle 0xffff and
            // held 0xffbf give 0x0040. A control that misses the word gives 0, and one that moves
            // an extra bit fails too.
            EXPECT_EQ(u16(idle ^ held), bit.mask) << "type " << bit.type << " player " << bit.player
                                                  << " at " << std::hex << bit.address;
        }
    }
}

}  // namespace
}  // namespace vesk
