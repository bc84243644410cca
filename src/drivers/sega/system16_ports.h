// The controls and switches of the System 16A and 16B games. Port 0 and 1 are the players, 2 the
// coins and starts, 3 the coinage switches and 4 the game's own; a few games add more.
#pragma once

#include "drivers/driver.h"

namespace vesk::system16 {

// A setting that only a cheat may choose.
template <size_t N>
constexpr InputRows<N> cheat_setting(InputRows<N> rows, u16 value) {
    // The search skips row 0, so only the rows after a field's first can be marked. The caller
    // gets a changed copy back: with value 0x00, the Lives field of alexkidd_ports has just its
    // "240" row marked.
    for (size_t row = 1; row < rows.size(); ++row) {
        if (rows[row].default_value == value) rows[row].type |= IPF_CHEAT_ONLY;
    }
    return rows;
}

// Masks by button number. A game names only the ones that move: alexkidd_ports swaps buttons 1 and
// 2 and keeps button 3 at 0x01. In player_port the three must be distinct and stay within 0x07,
// since 0x08 and the stick's 0xf0 are taken.
struct PlayerBits {
    u16 button1 = 0x02, button2 = 0x04, button3 = 0x01;
};

constexpr auto player_port(int player, PlayerBits b = {}) {
    return port(buttons(player, {b.button1, b.button2, b.button3}), active_low(0x08, IPT_UNKNOWN),
                joystick_8way(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}));
}

// Bits 6 and 7 are free here. Games that need them, such as sdi_ports for its buttons and
// passht4b_ports for starts 3 and 4, write out the whole port, since rows added to this one would
// give a bit two meanings.
constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNKNOWN));

// Values count from bit 0 of the field, so the same numbers serve the mask 0x0f as well as 0xf0:
// both defaults at 0xf make a switch byte of 0xff. The 0x0 row has to stay last, because
// coin_b_settings renames the row at index 15.
constexpr DipSetting coin_settings[] = {
    {0x7, "4 Coins/1 Credit"},     {0x8, "3 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit"},     {0x5, "2 Coins/1 Credit 5/3 6/4"},
    {0x4, "2 Coins/1 Credit 4/3"}, {0xf, "1 Coin/1 Credit", is_default},
    {0x1, "1 Coin/1 Credit 2/3"},  {0x2, "1 Coin/1 Credit 4/5"},
    {0x3, "1 Coin/1 Credit 5/6"},  {0x6, "2 Coins/3 Credits"},
    {0xe, "1 Coin/2 Credits"},     {0xd, "1 Coin/3 Credits"},
    {0xc, "1 Coin/4 Credits"},     {0xb, "1 Coin/5 Credits"},
    {0xa, "1 Coin/6 Credits"},     {0x0, "Free Play (if Coin B too) or 1/1"},
};

// Free play needs both fields at 0x0, so the last row of each table names the other coin slot.
// Only that name differs, and copying the rest keeps the two tables in step.
constexpr auto coin_b_settings() {
    std::array<DipSetting, 16> settings{};
    for (size_t i = 0; i < 16; ++i) settings[i] = coin_settings[i];
    settings[15].name = "Free Play (if Coin A too) or 1/1";
    return settings;
}
constexpr auto coin_b_table = coin_b_settings();

constexpr DipSetting coin_b[] = {
    coin_b_table[0],  coin_b_table[1],  coin_b_table[2],  coin_b_table[3],
    coin_b_table[4],  coin_b_table[5],  coin_b_table[6],  coin_b_table[7],
    coin_b_table[8],  coin_b_table[9],  coin_b_table[10], coin_b_table[11],
    coin_b_table[12], coin_b_table[13], coin_b_table[14], coin_b_table[15],
};

constexpr auto coinage_port =
    port(dip_field(0x0f, "Coin A", coin_settings), dip_field(0xf0, "Coin B", coin_b));

// The bit is inverted: set means silent, and the default is 0. With mask 0x02 the settings are
// 0x02 for off and 0x00 for on.
constexpr auto demo_sounds(u16 mask) {
    return dip(mask, "Demo Sounds", {{mask, "Off"}, {0, "On", is_default}});
}

// The caller gives three values inside the mask; the fourth, 0, is always the hardest. Mask 0x30
// goes with 0x20, 0x30 and 0x10, so that all bits set is the normal default. Fields with another
// default, as in quartet_switches, are spelled out.
constexpr auto difficulty(u16 mask, u16 easy, u16 normal, u16 hard) {
    return dip(mask, "Difficulty",
               {{easy, "Easy"}, {normal, "Normal", is_default}, {hard, "Hard"}, {0, "Hardest"}});
}

// The usual five ports with the game's own switches.
template <typename... Switches>
constexpr auto standard_ports(const Switches&... switches) {
    // The order fixes the port numbers that the input handlers pass to input_port_read, so a new
    // port goes after these five, as in timscanr_ports. Both players get the default button masks;
    // a game with other masks joins its ports itself.
    return join(player_port(1), player_port(2), system_port, coinage_port, port(switches...));
}

constexpr auto alexkidd_ports = join(
    player_port(1, {.button1 = 0x04, .button2 = 0x02}),
    player_port(2, {.button1 = 0x04, .button2 = 0x02}), system_port, coinage_port,
    port(dip(0x01, "Continues", {{0x01, "Only before level 5"}, {0x00, "Unlimited", is_default}}),
         demo_sounds(0x02),
         cheat_setting(
             dip(0x0c, "Lives", {{0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}, {0x00, "240"}}),
             0x00),
         dip(0x30, "Bonus Life",
             {{0x20, "10000"}, {0x30, "20000", is_default}, {0x10, "40000"}, {0x00, "None"}}),
         dip(0xc0, "Time Adjust",
             {{0x80, "70"}, {0xc0, "60", is_default}, {0x40, "50"}, {0x00, "40"}})));

constexpr auto aliensyn_ports = standard_ports(
    dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
    cheat_setting(
        dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "127"}}),
        0x00),
    dip(0x30, "Timer", {{0x00, "120"}, {0x10, "130"}, {0x20, "140"}, {0x30, "150", is_default}}),
    difficulty(0xc0, 0x80, 0xc0, 0x40));

constexpr auto altbeast_ports = standard_ports(
    dip(0x01, "Credits needed",
        {{0x01, "1 to start, 1 to continue", is_default}, {0x00, "2 to start, 1 to continue"}}),
    demo_sounds(0x02),
    cheat_setting(
        dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "240"}}),
        0x00),
    dip(0x30, "Energy Meter", {{0x20, "2"}, {0x30, "3", is_default}, {0x10, "4"}, {0x00, "5"}}),
    difficulty(0xc0, 0x80, 0xc0, 0x40));

constexpr DipSetting atomicp_coin[] = {
    {0x0, "4 Coins/1 Credit"}, {0x4, "3 Coins/1 Credit"},
    {0x3, "2 Coins/1 Credit"}, {0x7, "1 Coin/1 Credit", is_default},
    {0x2, "1 Coin/2 Credits"}, {0x5, "1 Coin/3 Credits"},
    {0x1, "1 Coin/4 Credits"}, {0x6, "1 Coin/5 Credits"},
};

// Start and coin sit in the player's own byte, at 0x40 and 0x80, which is why atomicp_ports needs
// no rows in port 2.
constexpr auto atomicp_player(int player, u32 start, u32 coin) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0x40, start), active_low(0x80, coin));
}

// The empty port() keeps the place of port 2, so the coinage switches stay port 3 and the game's
// own port 4. Player 1's byte carries coin 2 and player 2's carries coin 1.
constexpr auto atomicp_ports =
    join(atomicp_player(1, IPT_START1, IPT_COIN2), atomicp_player(2, IPT_START2, IPT_COIN1), port(),
         port(dip_field(0x07, "Coin B", atomicp_coin), dip_field(0x38, "Coin A", atomicp_coin),
              dip(0xc0, "Lives", {{0xc0, "1", is_default}, {0x80, "2"}, {0x40, "3"}, {0x00, "5"}})),
         port(dip(0x01, "Unknown", {{0x01, "Off", is_default}, {0x00, "On"}}),
              dip(0x02, "Unknown", {{0x02, "Off", is_default}, {0x00, "On"}}),
              dip(0x04, "Instructions", {{0x00, "Off"}, {0x04, "On", is_default}}),
              dip(0x08, "Unknown", {{0x08, "Off", is_default}, {0x00, "On"}}),
              dip(0x10, "Unknown", {{0x10, "Off", is_default}, {0x00, "On"}}),
              dip(0x20, "Continuation", {{0x20, "Continue", is_default}, {0x00, "No Continue"}}),
              dip(0x40, "Level Select", {{0x40, "Off"}, {0x00, "On", is_default}}),
              service_mode(0x80, Active::high)));

constexpr auto aurail_ports = standard_ports(
    cabinet(0x01, 0x01), demo_sounds(0x02),
    dip(0x0c, "Lives", {{0x00, "2"}, {0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
    dip(0x10, "Bonus Life", {{0x10, "Normal", is_default}, {0x00, "Hard"}}),
    dip(0x20, "Difficulty", {{0x20, "Normal", is_default}, {0x00, "Hard"}}),
    dip(0x40, "Controller select", {{0x40, "1 Player side", is_default}, {0x00, "2 Players side"}}),
    dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}}));

constexpr auto bayroute_ports = standard_ports(
    unknown_switches<0x03>(),
    cheat_setting(dip(0x0c, "Lives",
                      {{0x04, "1"}, {0x0c, "3", is_default}, {0x08, "5"}, {0x00, "Unlimited"}}),
                  0x00),
    dip(0x30, "Bonus Life",
        {{0x30, "10000", is_default}, {0x20, "15000"}, {0x10, "20000"}, {0x00, "None"}}),
    dip(0xc0, "Unknown", {{0xc0, "A", is_default}, {0x80, "B"}, {0x40, "C"}, {0x00, "D"}}));

constexpr auto bodyslam_ports =
    standard_ports(dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}}),
                   demo_sounds(0x02), unknown_switches<0xfc>());

// Demo sounds take bit 0, so the two-bit fields start at odd bits: 0x06, 0x18 and 0x60. In each,
// both bits set is the default, and the whole byte defaults to 0xfe.
constexpr auto dduxbl_ports = standard_ports(
    demo_sounds(0x01),
    dip(0x06, "Difficulty",
        {{0x04, "Easy"}, {0x06, "Normal", is_default}, {0x02, "Hard"}, {0x00, "Hardest"}}),
    dip(0x18, "Lives", {{0x10, "2"}, {0x18, "3", is_default}, {0x08, "4"}, {0x00, "5"}}),
    dip(0x60, "Bonus Life",
        {{0x40, "150000"}, {0x60, "200000", is_default}, {0x20, "300000"}, {0x00, "400000"}}),
    dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}}));

constexpr auto eswat_ports = standard_ports(
    dip(0x01, "2 Credits to Start", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
    dip(0x04, "Display Flip", {{0x04, "Off", is_default}, {0x00, "On"}}),
    dip(0x08, "Time", {{0x08, "Normal", is_default}, {0x00, "Hard"}}),
    difficulty(0x30, 0x20, 0x30, 0x10),
    dip(0xc0, "Lives", {{0x00, "1"}, {0x40, "2"}, {0xc0, "3", is_default}, {0x80, "4"}}));

constexpr auto fantzone_ports = standard_ports(
    cabinet(0x01, 0x01), demo_sounds(0x02),
    cheat_setting(
        dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "240"}}),
        0x00),
    dip(0x30, "Extra Ship Cost",
        {{0x30, "5000", is_default}, {0x20, "10000"}, {0x10, "15000"}, {0x00, "20000"}}),
    difficulty(0xc0, 0x80, 0xc0, 0x40));

constexpr auto fpoint_ports = join(
    player_port(1, {.button1 = 0x04, .button2 = 0x01, .button3 = 0x02}),
    player_port(2, {.button1 = 0x04, .button2 = 0x01, .button3 = 0x02}), system_port, coinage_port,
    port(dip(0x01, "Unknown", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
         unknown_switches<0x0c>(), difficulty(0x30, 0x20, 0x30, 0x10),
         dip(0x40, "Clear round allowed", {{0x00, "1"}, {0x40, "2", is_default}}),
         dip(0x80, "Unknown", {{0x80, "Off", is_default}, {0x00, "On"}})));

// goldnaxe_players_r packs ports 0 and 1 into one word, player 1 in the high byte, and
// goldnaxe_system_r puts port 2 in the high byte of another, so the usual order has to hold.
constexpr auto goldnaxe_ports = standard_ports(
    dip(0x01, "Credits needed",
        {{0x01, "1 to start, 1 to continue", is_default}, {0x00, "2 to start, 1 to continue"}}),
    demo_sounds(0x02),
    dip(0x0c, "Lives", {{0x08, "1"}, {0x0c, "2", is_default}, {0x04, "3"}, {0x00, "5"}}),
    dip(0x30, "Energy Meter", {{0x20, "2"}, {0x30, "3", is_default}, {0x10, "4"}, {0x00, "5"}}),
    dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}),
    dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}}));

// hwchamp_analog_r depends on these bits. Bits 0 and 1 become 0xff or 0 on channels 1 and 2, and
// bits 2-5 replace the paddle's value on channel 0 with a fixed one, the highest pressed bit
// winning. They are active high because that code acts on a set bit.
constexpr auto hwchamp_ports = join(
    port(analog(0xff, IPT_PADDLE,
                {.rest = 0x80, .min = 0, .max = 255, .sensitivity = 70, .key_delta = 4})),
    port(with_key(active_high(0x01, IPT_BUTTON1), KEY_F),
         with_key(active_high(0x02, IPT_BUTTON2), KEY_D),
         with_key(active_high(0x04, IPT_BUTTON3), KEY_B),
         with_key(active_high(0x08, IPT_BUTTON4), KEY_Z),
         with_key(active_high(0x10, IPT_BUTTON5), KEY_V),
         with_key(active_high(0x20, IPT_BUTTON6), KEY_X), active_low(0xc0, IPT_UNKNOWN)),
    system_port, coinage_port,
    port(dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
         dip(0x04, "Start Level Select", {{0x04, "Off"}, {0x00, "On", is_default}}),
         dip(0x08, "Continue Mode", {{0x08, "Off", is_default}, {0x00, "On"}}),
         difficulty(0x30, 0x20, 0x30, 0x10),
         dip(0xc0, "Time Adjust",
             {{0x80, "Easy"}, {0xc0, "Normal", is_default}, {0x40, "Hard"}, {0x00, "Hardest"}})));

// Seven bits, resting in the middle of 0-127. mjleague_input_r splits the value: bits 0-5 go out
// shifted up by one and bit 6 joins the word with the coins, so the rest value 0x40 shows as 0 in
// the first and as a set bit in the second.
constexpr auto trackball(int player, u32 type, u8 sensitivity, u32 flags = 0) {
    return port(
        analog(0x7f, type | ipf_player(player) | flags,
               {.rest = 0x40, .min = 0, .max = 127, .sensitivity = sensitivity, .key_delta = 30}));
}

// Bit 7 is active low and is passed on as it stands. Bits 0-2 are active high, as mjleague_input_r
// tests for a set bit and turns them into a strength of 0, 3 or 7, the lowest bit winning, or 15
// with none pressed.
constexpr auto mjleague_player(int player) {
    return port(active_low(0x80, IPT_BUTTON1 | ipf_player(player)),
                active_high(0x01, IPT_BUTTON2 | ipf_player(player)),
                active_high(0x02, IPT_BUTTON3 | ipf_player(player)),
                active_high(0x04, IPT_BUTTON4 | ipf_player(player)));
}

// The trackballs must be ports 5 to 8, y before x for each player, since mjleague_input_r picks 5
// and 7 or 6 and 8 by bit 2 of the control latch. Only player 2's x axis is reversed.
constexpr auto mjleague_ports =
    join(mjleague_player(1), mjleague_player(2), system_port, coinage_port,
         port(dip(0x01, "Cabinet", {{0x00, "Upright", is_default}, {0x01, "Cocktail"}}),
              demo_sounds(0x02),
              dip(0x0c, "Starting Points",
                  {{0x0c, "2000"}, {0x08, "3000"}, {0x04, "5000"}, {0x00, "10000", is_default}}),
              dip(0x10, "Team Select", {{0x00, "Off"}, {0x10, "On", is_default}}),
              unknown_switches<0xe0>()),
         trackball(1, IPT_TRACK_Y, 70), trackball(1, IPT_TRACK_X, 50),
         trackball(2, IPT_TRACK_Y, 70), trackball(2, IPT_TRACK_X, 50, IPF_REVERSE));

constexpr auto passsht_player(int player) {
    return port(buttons(player, {0x02, 0x04, 0x01, 0x08}),
                joystick_8way(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}));
}

constexpr auto passsht_switches =
    port(demo_sounds(0x01),
         dip(0x0e, "Initial Point",
             {{0x06, "2000"},
              {0x0a, "3000"},
              {0x0c, "4000"},
              {0x0e, "5000", is_default},
              {0x08, "6000"},
              {0x04, "7000"},
              {0x02, "8000"},
              {0x00, "9000"}}),
         dip(0x30, "Point Table",
             {{0x20, "Easy"}, {0x30, "Normal", is_default}, {0x10, "Hard"}, {0x00, "Hardest"}}),
         difficulty(0xc0, 0x80, 0xc0, 0x40));

constexpr auto passsht_ports =
    join(passsht_player(1), passsht_player(2), system_port, coinage_port, passsht_switches);

// Stick in the low nibble and buttons in the high one, as passht4b_input_r expects. There bits 4
// and 5 each clear one of the player's two button bits and 0x80 clears both, so button 4 of player
// 3 turns 0xff into 0xcf.
constexpr auto passht4b_player(int player,
                               PlayerBits b = {.button1 = 0x10, .button2 = 0x20, .button3 = 0x40}) {
    return port(joystick_8way(player, {.up = 0x02, .down = 0x01, .left = 0x08, .right = 0x04}),
                buttons(player, {b.button1, b.button2, b.button3, 0x80}));
}

// Players 3 and 4 are ports 5 and 6, which passht4b_input_r reads by number. It also clears a
// start bit for a player's 0x40: for player 3 that is 0x10 << 2, the 0x40 of IPT_START3. Player
// 4's masks are moved round, so there 0x40 is button 2.
constexpr auto passht4b_ports = join(
    passht4b_player(1), passht4b_player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0x40, IPT_START3), active_low(0x80, IPT_START4)),
    coinage_port, passsht_switches, passht4b_player(3),
    passht4b_player(4, {.button1 = 0x20, .button2 = 0x40, .button3 = 0x10}));

// Button 1 and start share 0x10, so either control works the same bit. The sums rely on the start
// and coin types being consecutive values: player 3 gets IPT_START1 + 2 and IPT_COIN1 + 2.
constexpr auto quartet_player(int player) {
    return port(joystick_8way(player, {.up = 0x02, .down = 0x01, .left = 0x08, .right = 0x04}),
                active_low(0x10, IPT_BUTTON1 | ipf_player(player)),
                active_low(0x10, u32(IPT_START1 + player - 1)),
                active_low(0x20, IPT_BUTTON2 | ipf_player(player)),
                active_low(0x40, u32(IPT_COIN1 + player - 1)), active_low(0x80, IPT_UNKNOWN));
}

// Gives rows for bits 0-5 and no whole port; each caller adds 0x40 and 0x80 and wraps them in
// port(). The service flag changes only the names of the two settings of 0x20, not their values.
// By default 0x20 alone is set.
constexpr auto quartet_switches(const char* last, bool service) {
    return join(
        demo_sounds(0x01),
        dip(0x06, "Credit Power",
            {{0x04, "500"}, {0x06, "1000"}, {0x02, "2000"}, {0x00, "9000", is_default}}),
        dip(0x18, "Difficulty",
            {{0x10, "Easy"}, {0x18, "Normal"}, {0x08, "Hard"}, {0x00, "Hardest", is_default}}),
        dip(0x20, last,
            {{0x20, service ? "Power" : "Off", is_default}, {0x00, service ? "Credit" : "On"}}));
}

// Four player ports come first, so here coinage is port 4 and the game's switches are port 5.
// There is no system port, as quartet_player holds the coins and starts.
constexpr auto quartet_ports =
    join(quartet_player(1), quartet_player(2), quartet_player(3), quartet_player(4), coinage_port,
         port(quartet_switches("Coin During Game", true),
              dip(0x40, "Free Play", {{0x40, "Off", is_default}, {0x00, "On"}}),
              on_when_low(0x80, "Service Mode")));

constexpr auto quartet2_ports =
    join(player_port(1, {.button1 = 0x04, .button2 = 0x02}),
         player_port(2, {.button1 = 0x04, .button2 = 0x02}), system_port, coinage_port,
         port(quartet_switches("Unused", false),
              dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}),
              dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})));

// The defaults aren't all ones: 0x08 for 3 lives and 0x00 for the hardest bonus, which with 0x01,
// 0x40 and 0x80 makes 0xc9.
constexpr auto riotcity_ports = standard_ports(
    dip(0x01, "2 Credits to Start", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
    dip(0x0c, "Lives", {{0x00, "1"}, {0x0c, "2"}, {0x08, "3", is_default}, {0x04, "4"}}),
    dip(0x30, "Bonus Life",
        {{0x20, "Easy"}, {0x30, "Normal"}, {0x10, "Hard"}, {0x00, "Hardest", is_default}}),
    dip(0x40, "Difficulty", {{0x40, "Normal", is_default}, {0x00, "Hard"}}),
    dip(0x80, "Attack Button to Start", {{0x80, "Off", is_default}, {0x00, "On"}}));

constexpr auto sdi_trackball(int player, u32 type) {
    return port(analog(0xff, type | ipf_player(player),
                       {.rest = 0x80, .min = 0, .max = 255, .sensitivity = 75, .key_delta = 1}));
}

// Port 0 holds both players' left sticks, player 1 in the low nibble and player 2 in the high;
// button 1 of each takes bit 6 or 7 of port 2. The trackballs are ports 5-8 with x before y, the
// other way round from mjleague_ports.
constexpr auto sdi_ports = join(
    port(left_joystick(1, {.up = 0x02, .down = 0x01, .left = 0x08, .right = 0x04}),
         left_joystick(2, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40})),
    player_port(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0x40, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x80, IPT_BUTTON1 | ipf_player(2))),
    coinage_port,
    port(dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
         cheat_setting(dip(0x0c, "Lives",
                           {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "240?"}}),
                       0x00),
         difficulty(0x30, 0x20, 0x30, 0x10),
         dip(0xc0, "Bonus Life",
             {{0x80, "Every 50000"},
              {0xc0, "50000", is_default},
              {0x40, "100000"},
              {0x00, "None"}})),
    sdi_trackball(1, IPT_TRACK_X), sdi_trackball(1, IPT_TRACK_Y), sdi_trackball(2, IPT_TRACK_X),
    sdi_trackball(2, IPT_TRACK_Y));

constexpr auto shinobi_ports = standard_ports(
    dip(0x01, "Cabinet", {{0x00, "Upright", is_default}, {0x01, "Cocktail"}}), demo_sounds(0x02),
    cheat_setting(
        dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "5"}, {0x00, "240"}}),
        0x00),
    difficulty(0x30, 0x20, 0x30, 0x10),
    dip(0x40, "Enemy's Bullet Speed", {{0x40, "Slow", is_default}, {0x00, "Fast"}}),
    dip(0x80, "Language", {{0x80, "Japanese", is_default}, {0x00, "English"}}));

constexpr auto tetris_ports = standard_ports(
    dip(0x01, "Unknown", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
    dip(0x0c, "Unknown", {{0x0c, "A", is_default}, {0x08, "B"}, {0x04, "C"}, {0x00, "D"}}),
    difficulty(0x30, 0x20, 0x30, 0x10), unknown_switches<0xc0>());

// In the bonus field 0x10 chooses replay over extra ball, and within replay a clear 0x08 means two
// scores. The default 0x14 is a replay at 1200000 and 2500000; 0x0a, without 0x10, is an extra
// ball at 300000. The second bank of switches becomes port 5.
constexpr auto timscanr_ports = join(
    standard_ports(dip(0x01, "Cabinet", {{0x00, "Upright", is_default}, {0x01, "Cocktail"}}),
                   dip(0x1e, "Bonus",
                       {{0x16, "Replay 1000000/2000000"},
                        {0x14, "Replay 1200000/2500000", is_default},
                        {0x12, "Replay 1500000/3000000"},
                        {0x10, "Replay 2000000/4000000"},
                        {0x1c, "Replay 1000000"},
                        {0x1e, "Replay 1200000"},
                        {0x1a, "Replay 1500000"},
                        {0x18, "Replay 1800000"},
                        {0x0e, "ExtraBall 100000"},
                        {0x0c, "ExtraBall 200000"},
                        {0x0a, "ExtraBall 300000"},
                        {0x08, "ExtraBall 400000"},
                        {0x06, "ExtraBall 500000"},
                        {0x04, "ExtraBall 600000"},
                        {0x02, "ExtraBall 700000"},
                        {0x00, "None"}}),
                   dip(0x20, "Match", {{0x00, "Off"}, {0x20, "On", is_default}}),
                   dip(0x40, "Unknown", {{0x40, "Off", is_default}, {0x00, "On"}}),
                   dip(0x80, "Lives", {{0x80, "3", is_default}, {0x00, "5"}})),
    port(dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}}),
         dip(0x02, "Unknown", {{0x02, "Off", is_default}, {0x00, "On"}}),
         dip(0x0c, "Unknown", {{0x04, "1"}, {0x0c, "2", is_default}, {0x08, "3"}, {0x00, "None"}}),
         dip(0x10, "Allow Continue", {{0x00, "No"}, {0x10, "Yes", is_default}}),
         dip(0x20, "Unused", {{0x20, "Off", is_default}, {0x00, "On"}}),
         dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}),
         dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})));

// Difficulty has three bits, so difficulty() doesn't fit. From 0xa0 down each step of 0x20 is
// harder, but 0xc0 is the easy one and the default 0xe0 is normal.
constexpr auto toryumon_ports = standard_ports(
    demo_sounds(0x01), dip(0x02, "Unused", {{0x02, "Off", is_default}, {0x00, "On"}}),
    dip(0x04, "Unused", {{0x04, "Off", is_default}, {0x00, "On"}}),
    dip(0x08, "Unused", {{0x08, "Off", is_default}, {0x00, "On"}}),
    dip(0x10, "VS-Mode Battle", {{0x10, "1", is_default}, {0x00, "3"}}),
    dip(0xe0, "Difficulty",
        {{0xc0, "Easy"},
         {0xe0, "Normal", is_default},
         {0xa0, "Hard"},
         {0x80, "Hard+1"},
         {0x60, "Hard+2"},
         {0x40, "Hard+3"},
         {0x20, "Hard+4"},
         {0x00, "Hard+5"}}));

// Continues 0x02 and 0x03 both mean unlimited, so each state of the two bits has a row. The
// defaults are 0x0c for difficulty and 0x20 for energy, the rest being 0, so the byte is 0x2c.
constexpr auto tturf_ports = standard_ports(
    dip(0x03, "Continues",
        {{0x00, "None", is_default}, {0x01, "3"}, {0x02, "Unlimited"}, {0x03, "Unlimited"}}),
    difficulty(0x0c, 0x08, 0x0c, 0x04),
    dip(0x30, "Starting Energy", {{0x00, "3"}, {0x10, "4"}, {0x20, "6", is_default}, {0x30, "8"}}),
    dip(0x40, "Demo Sounds", {{0x40, "Off"}, {0x00, "On", is_default}}),
    dip(0x80, "Bonus Energy", {{0x80, "1"}, {0x00, "2", is_default}}));

constexpr auto wb3_ports = standard_ports(
    unknown_switches<0x03>(),
    dip(0x0c, "Lives", {{0x00, "2"}, {0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
    dip(0x10, "Bonus Life",
        {{0x10, "5000/10000/18000/30000", is_default}, {0x00, "5000/15000/30000"}}),
    dip(0x20, "Unknown", {{0x20, "Off", is_default}, {0x00, "On"}}),
    dip(0x40, "Allow Round Select", {{0x40, "No", is_default}, {0x00, "Yes"}}),
    dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}}));

// Round time goes up ten for each step down from the default 0x0c, 110 to 130, but 0x00 drops back
// to 100. The defaults add up to 0xfd, with demo sounds the one field at 0.
constexpr auto wrestwar_ports = standard_ports(
    dip(0x01, "Unknown", {{0x01, "Off", is_default}, {0x00, "On"}}), demo_sounds(0x02),
    dip(0x0c, "Round Time",
        {{0x00, "100"}, {0x0c, "110", is_default}, {0x08, "120"}, {0x04, "130"}}),
    dip(0x10, "Unknown", {{0x10, "Off", is_default}, {0x00, "On"}}),
    dip(0x20, "Continuation", {{0x20, "Continue", is_default}, {0x00, "No Continue"}}),
    difficulty(0xc0, 0x80, 0xc0, 0x40));

}  // namespace vesk::system16
