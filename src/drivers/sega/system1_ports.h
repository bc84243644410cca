// The controls and switches of Sega's System 1 games. Five ports, all active low: each player's
// stick and buttons, the coins and starts, and two banks of switches, of which each game puts
// its coinage in one and its own settings in the other.
#pragma once

#include "drivers/driver.h"

namespace vesk::system1 {

// Coin B's values are Coin A's, four bits up.
inline constexpr DipSetting coin_settings[] = {
    {0x7, "4 Coins/1 Credit"},     {0x8, "3 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit"},     {0x5, "2 Coins/1 Credit 5/3 6/4"},
    {0x4, "2 Coins/1 Credit 4/3"}, {0xf, "1 Coin/1 Credit", is_default},
    {0x3, "1 Coin/1 Credit 5/6"},  {0x2, "1 Coin/1 Credit 4/5"},
    {0x1, "1 Coin/1 Credit 2/3"},  {0x6, "2 Coins/3 Credits"},
    {0xe, "1 Coin/2 Credits"},     {0xd, "1 Coin/3 Credits"},
    {0xc, "1 Coin/4 Credits"},     {0xb, "1 Coin/5 Credits"},
    {0xa, "1 Coin/6 Credits"},
};

// Both fields use one table, and Coin B's values are moved up by its mask: "1 Coin/1 Credit" is
// 0x0f for Coin A and 0xf0 for Coin B. The two take all eight bits, so a port that holds the
// coinage has no room for another switch. The table has no entry for the value 0.
inline constexpr auto coinage =
    port(dip_field(0x0f, "Coin A", coin_settings), dip_field(0xf0, "Coin B", coin_settings));

// --- The players ---------------------------------------------------------------------------------

struct PlayerBits {
    u16 buttons[3]{};  // 1 to 3; 0 where the game has no such button
    // The directions a game lacks stay unset, as in sideways, and their bits then fall to the
    // unknown inputs.
    StickBits stick;
    // Swat is the one game here that sets this. It changes the kind of joystick, not the bits that
    // it reads.
    bool four_way = false;
};

// For two_buttons this is 0x04 | 0x02 | 0xf0 = 0xf6. The operands are promoted to int, hence the
// cast back to u16.
constexpr u16 used_bits(const PlayerBits& bits) {
    return u16(bits.buttons[0] | bits.buttons[1] | bits.buttons[2] | bits.stick.up |
               bits.stick.down | bits.stick.left | bits.stick.right);
}

// A button's number comes from its place in the array, not from its bit: swapped_buttons makes
// 0x02 button 1 and 0x04 button 2.
constexpr InputRows<3> button_rows(int player, const PlayerBits& bits) {
    InputRows<3> rows;
    for (u32 n = 0; n < 3; ++n) {
        // A zero mask adds no row. A row with no bits would describe no input, and skipping it
        // leaves the numbers of the later buttons as they were.
        if (bits.buttons[n]) {
            // Adding n relies on the button types having consecutive values from IPT_BUTTON1 up.
            rows.append(active_low(bits.buttons[n], (IPT_BUTTON1 + n) | ipf_player(player)));
        }
    }
    return rows;
}

// The buttons, the stick and the leftover bits together describe all eight bits of the port,
// whichever controls the game has.
constexpr auto player(int number, const PlayerBits& bits) {
    // Inverting the used bits also sets the bits above the port's eight, so 0xff trims them off.
    // With two_buttons, 0xff & ~0xf6 leaves 0x09; with the single button and sideways stick of
    // Flicky, 0xff & ~0xc4 leaves 0x3b.
    const u16 unused = u16(0xff & ~used_bits(bits));
    // The two joystick calls stand in one conditional expression, so their results must share a
    // type.
    return port(
        button_rows(number, bits),
        bits.four_way ? joystick_4way(number, bits.stick) : joystick_8way(number, bits.stick),
        active_low(unused, IPT_UNKNOWN));
}

// Player 2's port is player 1's, for the second player.
constexpr auto players(const PlayerBits& bits) { return join(player(1, bits), player(2, bits)); }

// The four directions fill 0xf0, which leaves the low four bits for buttons.
inline constexpr StickBits four_directions{.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40};
// Bits 0x30, up and down on the other stick, are not claimed here, so player() reports them as
// unknown.
inline constexpr StickBits sideways{.left = 0x80, .right = 0x40};

// Most games: button 1 at 0x04 and button 2 at 0x02; some have them the other way round.
inline constexpr PlayerBits two_buttons{.buttons = {0x04, 0x02}, .stick = four_directions};
// The same bits are in use as in two_buttons, so the leftover mask is 0x09 in both; only the
// numbering of the buttons differs.
inline constexpr PlayerBits swapped_buttons{.buttons = {0x02, 0x04}, .stick = four_directions};

// --- The coins and starts ------------------------------------------------------------------------

inline constexpr auto service_toggle = with_flags(service_switch(0x04), IPF_TOGGLE);

// The masks add up to 0xff with nothing described twice. A game that has its players' buttons at
// 0x40 and 0x80 can't use this port, since 0xc0 is already taken as unknown, and builds one of its
// own.
inline constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_toggle,
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNKNOWN));

// --- Switches that many games share ------------------------------------------------------------

inline constexpr auto upright_cabinet = cabinet(0x01, 0x00);

// The mask serves both as the field and as the value of "Off", so it must be the switch's single
// bit. Most callers keep 0x02; wboyu_ports moves the switch to 0x40.
constexpr auto demo_sounds(u16 mask = 0x02) {
    return dip(mask, "Demo Sounds", {{mask, "Off"}, {0x00, "On", is_default}});
}
// The sounds are on by default here too, but the default value is the mask rather than 0. Choosing
// the wrong one of the two functions therefore turns the meaning of the switch round.
constexpr auto demo_sounds_on_when_high(u16 mask = 0x02) {
    return dip(mask, "Demo Sounds", {{0x00, "Off"}, {mask, "On", is_default}});
}

// The mask and the name are given separately and have to be kept in step by hand: the digit at the
// end of the name is the bit number, so 0x10 goes with "Unused SW 0-4" and 0x40 with "Unused SW
// 0-6".
constexpr auto unused(u16 mask, const char* name) { return on_when_low(mask, name); }

// This takes bit 7, so a game that lists it must keep its other switches within 0x7f.
inline constexpr auto sw0_read_from =
    dip(0x80, "SW 0 Read From", {{0x80, "Port $0D", is_default}, {0x00, "Port $10"}});

// Lives in two bits: 3, 4, 5, then a setting that only cheats offer.
constexpr auto lives(u16 mask, const char* last = "Infinite") {
    // This isolates the lowest set bit of the mask. For 0x0c it is 0x04, which gives 3 lives at
    // 0x0c, 4 at 0x08 and 5 at 0x04; for 0x06 it is 0x02, which gives 0x06, 0x04 and 0x02. The
    // values cover the field only if the mask is two adjacent bits.
    const u16 low = u16(mask & -mask);
    // The second argument is the value of the setting to be marked as a cheat, here 0, the one
    // named by last.
    return with_cheat_setting(
        dip(mask, "Lives", {{mask, "3", is_default}, {u16(2 * low), "4"}, {low, "5"}, {0, last}}),
        0);
}

// The same with 2 first: 2, 3, 4, then the cheat.
constexpr auto lives_from_2(const char* last = "Infinite") {
    // The values don't run downwards here: the default, 3 lives, has both bits high, while 2 lives
    // is 0x08. That is why lives() can't produce this table by starting from another number.
    return with_cheat_setting(
        dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, last}}), 0);
}

// Easy has the bit high. Shooting Master's switch works the other way round, so shtngmst_ports
// spells out its own.
constexpr auto difficulty(u16 mask) {
    return dip(mask, "Difficulty", {{mask, "Easy", is_default}, {0x00, "Hard"}});
}

// The easiest setting has both bits high, and each step of 0x40 down is one level harder.
inline constexpr auto four_difficulties =
    dip(0xc0, "Difficulty",
        {{0xc0, "Easy", is_default}, {0x80, "Medium"}, {0x40, "Hard"}, {0x00, "Hardest"}});

// Continuing is allowed by default in both forms; the flag only decides which value says so. With
// mask 0x20 the default is 0x00, or 0x20 when yes_when_low is false.
constexpr auto allow_continue(u16 mask, bool yes_when_low = true) {
    return yes_when_low ? dip(mask, "Allow Continue", {{mask, "No"}, {0x00, "Yes", is_default}})
                        : dip(mask, "Allow Continue", {{0x00, "No"}, {mask, "Yes", is_default}});
}

// Four settings of 0x30 from the default down.
constexpr auto bonus_life(const char* first, const char* second, const char* third,
                          const char* fourth) {
    return dip(0x30, "Bonus Life",
               {{0x30, first, is_default}, {0x20, second}, {0x10, third}, {0x00, fourth}});
}

// Eight settings of 0x38 from the default down.
constexpr auto bonus_life_every(const char* const (&names)[8]) {
    // The parameter is a reference to an array of exactly eight. A braced list with more names
    // won't compile, but a shorter one will, with null pointers in the places left over, so all
    // eight must be written out.
    return dip(0x38, "Bonus Life",
               {{0x38, names[0], is_default},
                {0x30, names[1]},
                {0x28, names[2]},
                {0x20, names[3]},
                {0x18, names[4]},
                {0x10, names[5]},
                {0x08, names[6]},
                {0x00, names[7]}});
}

// --- A game's five ports -------------------------------------------------------------------------

// The player ports, the system port, port 3 and port 4.
template <typename Port3, typename Port4>
constexpr auto game_ports(const PlayerBits& bits, const Port3& port3, const Port4& port4) {
    // The order of the arguments is the order of the ports: player 1, player 2, system, port 3,
    // port 4. Swapping the last two would attach the coinage to the wrong bank of switches.
    return join(players(bits), system_port, port3, port4);
}

// Most games keep the coinage in port 3.
template <typename... Switches>
constexpr auto coinage_first(const PlayerBits& bits, const Switches&... switches) {
    // The switches are gathered into one port, so their masks must not overlap and should together
    // fill 0xff.
    return game_ports(bits, coinage, port(switches...));
}

// The Choplifter board and the later games keep it in port 4.
template <typename... Switches>
constexpr auto coinage_last(const PlayerBits& bits, const Switches&... switches) {
    // Here the same list of switches lands in port 3. The choice between this and coinage_first is
    // the only thing that says which bank a game's settings are read from.
    return game_ports(bits, port(switches...), coinage);
}

// clang-format off
inline constexpr auto starjack_ports = coinage_first(two_buttons,
    upright_cabinet, lives(0x06),
    dip(0x38, "Bonus Life",
        {{0x38, "Every 20k"}, {0x28, "Every 30k"}, {0x18, "Every 40k"}, {0x08, "Every 50k"},
         {0x30, "20k, then every 30k", is_default}, {0x20, "30k, then every 40k"},
         {0x10, "40k, then every 50k"}, {0x00, "50k, then every 60k"}}),
    four_difficulties);

// Bit 3 selects the ship here, so the bonus life has only 0x30, four settings, where
// starjack_ports has eight in 0x38.
inline constexpr auto starjacs_ports = coinage_first(two_buttons,
    upright_cabinet, lives(0x06),
    dip(0x08, "Ship", {{0x08, "Single", is_default}, {0x00, "Multi"}}),
    bonus_life("30k, then every 40k", "40k, then every 50k", "50k, then every 60k",
               "60k, then every 70k"),
    four_difficulties);

inline constexpr auto regulus_ports = coinage_first(two_buttons,
    upright_cabinet, unused(0x02, "Unused SW 0-1"), lives(0x0c), unused(0x10, "Unused SW 0-4"),
    unused(0x20, "Unused SW 0-5"), difficulty(0x40), allow_continue(0x80));

// This differs from regulus_ports in bit 7 alone, which has no continue setting here.
inline constexpr auto reguluso_ports = coinage_first(two_buttons,
    upright_cabinet, unused(0x02, "Unused SW 0-1"), lives(0x0c), unused(0x10, "Unused SW 0-4"),
    unused(0x20, "Unused SW 0-5"), difficulty(0x40), unused(0x80, "Unused SW 0-7"));

// With one button, 0x02 joins the unknown bits, which become 0x0b. The bonus life runs from 10000
// at 0x38 down to "None" at 0x00 in steps of 0x08.
inline constexpr auto upndown_ports = coinage_first(
    PlayerBits{.buttons = {0x04}, .stick = four_directions},
    upright_cabinet, lives(0x06),
    bonus_life_every({"10000", "20000", "30000", "40000", "50000", "60000", "70000", "None"}),
    four_difficulties);

// Maximum Credits has its default at 0x00, while the lives, bonus life, difficulty and SW 0 fields
// all have theirs with the bits high.
inline constexpr auto mrviking_ports = coinage_first(swapped_buttons,
    upright_cabinet,
    dip(0x02, "Maximum Credits", {{0x02, "9"}, {0x00, "99", is_default}}),
    lives(0x0c),
    bonus_life("10k, 30k then every 30k", "20k, 40k then every 30k", "30k, then every 30k",
               "40k, then every 30k"),
    difficulty(0x40), sw0_read_from);

// Difficulty sits at bit 7 here rather than bit 6 as in mrviking_ports, which leaves no bit for
// sw0_read_from.
inline constexpr auto mrvikngj_ports = coinage_first(swapped_buttons,
    upright_cabinet, unused(0x02, "Unused SW 0-1"), lives(0x0c),
    bonus_life("10k, 30k then every 30k", "20k, 40k then every 30k", "30k, then every 30k",
               "40k, then every 30k"),
    unused(0x40, "Unused SW 0-6"), difficulty(0x80));

inline constexpr auto swat_ports = coinage_first(
    PlayerBits{.buttons = {0x04, 0x02}, .stick = four_directions, .four_way = true},
    upright_cabinet, lives(0x06),
    bonus_life_every({"30000", "40000", "50000", "60000", "70000", "80000", "90000", "None"}),
    unused(0x40, "Unused SW 0-6"), unused(0x80, "Unused SW 0-7"));

inline constexpr auto flicky_ports = coinage_first(
    PlayerBits{.buttons = {0x04}, .stick = sideways},
    upright_cabinet, unused(0x02, "Unused SW 0-1"), lives(0x0c),
    bonus_life("30000 80000 160000", "30000 100000 200000", "40000 120000 240000",
               "40000 140000 280000"),
    difficulty(0x40), sw0_read_from);

// Two sticks for each player, and each player's button in the system port.
inline constexpr auto wmatch_player(int number) {
    // The right stick takes 0x0f and the left one 0xf0, so the port is full and the button has to
    // go elsewhere.
    return port(right_joystick(number, {.up = 0x02, .down = 0x01, .left = 0x08, .right = 0x04}),
                left_joystick(number, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}));
}

// The five ports are joined directly because neither players() nor system_port fits. The order
// must still match game_ports: two players, system, coinage, switches.
inline constexpr auto wmatch_ports = join(
    wmatch_player(1), wmatch_player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_toggle,
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_START2), active_low(0x40, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x80, IPT_BUTTON1 | ipf_player(2))),
    coinage,
    port(upright_cabinet, demo_sounds(),
         dip(0x0c, "Time", {{0x0c, "Normal", is_default}, {0x08, "Fast"}, {0x04, "Faster"},
                            {0x00, "Fastest"}}),
         unused(0x10, "Unused SW 0-4"), unused(0x20, "Unused SW 0-5"), difficulty(0x40),
         sw0_read_from));

inline constexpr auto bullfgt_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    bonus_life("30000", "50000", "70000", "None"), unused(0x40, "Unused SW 0-6"), sw0_read_from);

inline constexpr auto spatter_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives_from_2(),
    bonus_life("40k, 120k and 480k", "50k and 200k", "100k only", "None"),
    dip(0x40, "Reset Timer/Objects On Life Loss", {{0x40, "No", is_default}, {0x00, "Yes"}}),
    sw0_read_from);

// Both Pitfall games in this list share this switch at bit 6.
inline constexpr auto two_or_three_minutes =
    dip(0x40, "Time", {{0x00, "2 Minutes"}, {0x40, "3 Minutes", is_default}});

inline constexpr auto pitfall2_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    dip(0x10, "Bonus Life", {{0x10, "20000 50000", is_default}, {0x00, "30000 70000"}}),
    allow_continue(0x20), two_or_three_minutes, unused(0x80, "Unused SW 0-7"));

// There is no demo sounds switch, so the lives move down to 0x06 and the stage takes 0x18, from
// stage 1 at 0x18 to stage 4 at 0x00.
inline constexpr auto pitfallu_ports = coinage_first(two_buttons,
    upright_cabinet, lives(0x06),
    dip(0x18, "Starting Stage", {{0x18, "1", is_default}, {0x10, "2"}, {0x08, "3"}, {0x00, "4"}}),
    allow_continue(0x20), two_or_three_minutes, unused(0x80, "Unused SW 0-7"));

// The third button takes 0x01, which leaves 0x08 as the one unknown bit in each player's port.
inline constexpr auto seganinj_ports = coinage_first(
    PlayerBits{.buttons = {0x04, 0x02, 0x01}, .stick = four_directions},
    upright_cabinet, demo_sounds(), lives_from_2("240"),
    dip(0x10, "Bonus Life", {{0x10, "20k 70k 120k 170k", is_default},
                             {0x00, "50k 100k 150k 200k"}}),
    allow_continue(0x20), difficulty(0x40), sw0_read_from);

inline constexpr auto imsorry_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    bonus_life("30000", "40000", "50000", "None"), unused(0x40, "Unused SW 0-6"), sw0_read_from);

inline constexpr auto teddybb_ports = coinage_first(swapped_buttons,
    upright_cabinet, demo_sounds_on_when_high(), lives_from_2("252"),
    bonus_life("100k 400k", "200k 600k", "400k 800k", "600k"), difficulty(0x40), sw0_read_from);

inline constexpr auto hvymetal_ports = coinage_first(swapped_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    bonus_life("50000 100000", "60000 120000", "70000 150000", "100000"), difficulty(0x40),
    allow_continue(0x80));

inline constexpr auto myhero_ports = coinage_first(swapped_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    bonus_life("30000", "50000", "70000", "90000"), difficulty(0x40), sw0_read_from);

// The bonus life and difficulty defaults are both 0x00. difficulty(0x40) would call 0x40 Easy,
// which is the Hard setting here, so the switch is written out.
inline constexpr auto shtngmst_ports = coinage_last(two_buttons,
    upright_cabinet, demo_sounds(), lives_from_2(), unknown_switches<0x10>(),
    dip(0x20, "Bonus Life", {{0x00, "20000 70000", is_default}, {0x20, "50000 100000"}}),
    dip(0x40, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Hard"}}),
    unknown_switches<0x80>());

inline constexpr auto fourdwarrio_ports = coinage_first(two_buttons,
    upright_cabinet, lives(0x06),
    bonus_life_every({"30000", "40000", "50000", "60000", "70000", "80000", "90000", "None"}),
    difficulty(0x40), sw0_read_from);

// One mask covers the four undocumented switches; with 0x01, 0x02 and 0x0c it completes 0xff.
inline constexpr auto brain_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c), unknown_switches<0xf0>());

inline constexpr auto raflesia_ports = coinage_first(two_buttons,
    upright_cabinet, demo_sounds(), lives(0x0c),
    bonus_life("20k, 70k and 120k", "30k, 80k and 150k", "50k, 100k and 200k", "None"),
    unused(0x40, "Unused SW 0-6"), sw0_read_from);

// The bits in use are 0x02 | 0x04 | 0xc0 = 0xc6, so 0x39 is unknown in each player's port.
inline constexpr PlayerBits wboy_player{.buttons = {0x02, 0x04}, .stick = sideways};

inline constexpr auto wboy_bonus_life =
    dip(0x10, "Bonus Life", {{0x10, "30k 100k 170k 240k"}, {0x00, "30k 120k 210k 300k", is_default}});

// The false makes the high bit mean "Yes", so the continue default is 0x20 and not 0x00.
inline constexpr auto wboy_ports = coinage_first(wboy_player,
    upright_cabinet, demo_sounds(), lives(0x0c), wboy_bonus_life, allow_continue(0x20, false),
    difficulty(0x40), unknown_switches<0x80>());

// Neither the shared coinage nor lives() fits. A single three-bit field sets the price, and lives
// value 0x00 is an ordinary 2, where lives(0x06) would mark it as a cheat. Allow Continue is in
// port 4, beside the coinage.
inline constexpr auto wboyu_ports = game_ports(wboy_player,
    port(upright_cabinet,
         dip(0x06, "Lives", {{0x00, "2"}, {0x06, "3", is_default}, {0x04, "4"}, {0x02, "5"}}),
         unknown_switches<0x38>(), demo_sounds(0x40), unknown_switches<0x80>()),
    port(dip(0x07, "Coinage", {{0x04, "4 Coins/1 Credit"}, {0x05, "3 Coins/1 Credit"},
                               {0x00, "4 Coins/2 Credits"}, {0x06, "2 Coins/1 Credit"},
                               {0x01, "3 Coins/2 Credits"}, {0x02, "2 Coins/2 Credits"},
                               {0x07, "1 Coin/1 Credit", is_default}, {0x03, "1 Coin/2 Credits"}}),
         unknown_switches<0x08>(),
         dip(0x10, "Allow Continue", {{0x00, "No"}, {0x10, "Yes", is_default}}),
         unknown_switches<0x20>(),
         dip(0xc0, "Mode", {{0xc0, "Normal Game", is_default}, {0x80, "Free Play"},
                            {0x40, "Test Mode"}, {0x00, "Endless Game"}})));

// This matches wboy_ports except for bit 7, which has a known meaning here and defaults to the low
// setting, "Slow".
inline constexpr auto wbdeluxe_ports = coinage_first(wboy_player,
    upright_cabinet, demo_sounds(), lives(0x0c), wboy_bonus_life, allow_continue(0x20, false),
    difficulty(0x40),
    dip(0x80, "Energy Consumption", {{0x00, "Slow", is_default}, {0x80, "Fast"}}));

// Each coin slot has only two bits, so both fit in port 3 with other switches. The default
// difficulty is 0x20, Easy; all bits high, 0x30, is Medium, so the default can't be taken from the
// mask.
inline constexpr auto noboranb_ports = game_ports(swapped_buttons,
    port(dip(0x03, "Coin A", {{0x00, "2 Coins/1 Credit"}, {0x03, "1 Coin/1 Credit", is_default},
                              {0x02, "1 Coin/2 Credits"}, {0x01, "1 Coin/3 Credits"}}),
         dip(0x0c, "Coin B", {{0x00, "2 Coins/1 Credit"}, {0x0c, "1 Coin/1 Credit", is_default},
                              {0x08, "1 Coin/2 Credits"}, {0x04, "1 Coin/3 Credits"}}),
         dip(0x30, "Difficulty", {{0x20, "Easy", is_default}, {0x30, "Medium"}, {0x10, "Hard"},
                                  {0x00, "Hardest"}}),
         cabinet(0x40, 0x00),
         dip(0x80, "Flip Screen", {{0x00, "Off", is_default}, {0x80, "On"}})),
    port(with_cheat_setting(
             dip(0x03, "Lives", {{0x02, "2"}, {0x03, "3", is_default}, {0x01, "5"}, {0x00, "99"}}),
             0),
         dip(0x0c, "Bonus Life", {{0x08, "40k, 80k, 120k and 160k"},
                                  {0x0c, "50k, 100k and 150k", is_default},
                                  {0x04, "60k, 120k and 180k"}, {0x00, "None"}}),
         dip(0x10, "Allow Continue", {{0x00, "No"}, {0x10, "Yes", is_default}}),
         dip(0x20, "Free Play", {{0x20, "Off", is_default}, {0x00, "On"}}),
         unused(0x40, "Unused SW 0-6"), unused(0x80, "Unused SW 0-7")));

// A dial for each player, and their buttons in the system port.
inline constexpr auto blockgal_dial(int number) {
    // The dial's value takes the whole byte, which leaves no bit in this port for a button.
    return port(analog(0xff, IPT_DIAL | ipf_player(number) | IPF_REVERSE,
                       {.sensitivity = 60, .key_delta = 4}));
}

// Bit 2 of the system port is unknown here, and service mode is a switch at 0x80 of port 3
// instead. The coinage comes last, as in coinage_last, but the dials rule out using that function.
inline constexpr auto blockgal_ports = join(
    blockgal_dial(1), blockgal_dial(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_UNKNOWN),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_START2), active_low(0x40, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x80, IPT_BUTTON1 | ipf_player(2))),
    port(upright_cabinet, demo_sounds_on_when_high(), unused(0x04, "Unused SW 0-2"),
         dip(0x08, "Lives", {{0x08, "2"}, {0x00, "3", is_default}}),
         dip(0x10, "Bonus Life", {{0x10, "10k 30k 60k 100k 150k", is_default},
                                  {0x00, "30k 50k 100k 200k 300k"}}),
         allow_continue(0x20), unused(0x40, "Unused SW 0-6"),
         dip(0x80, "Service Mode", {{0x80, "Off", is_default}, {0x00, "On"}})),
    coinage);

// All four values are ordinary settings, with 0x00 meaning a single life, so none is marked as a
// cheat.
inline constexpr auto tokisens_ports = coinage_last(two_buttons,
    upright_cabinet, demo_sounds(),
    dip(0x0c, "Lives", {{0x00, "1"}, {0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}}),
    unknown_switches<0xf0>());

// The lives field names three of its four values; 0x00 has no entry. The default, with both bits
// high, is 4 lives and not the 3 that lives() would give.
inline constexpr auto wbml_ports = coinage_last(two_buttons,
    upright_cabinet, demo_sounds_on_when_high(),
    dip(0x0c, "Lives", {{0x04, "3"}, {0x0c, "4", is_default}, {0x08, "5"}}),
    dip(0x10, "Bonus Life", {{0x10, "30000 100000 200000", is_default},
                             {0x00, "50000 150000 250000"}}),
    dip(0x20, "Difficulty", {{0x20, "Easy", is_default}, {0x00, "Hard"}}),
    dip(0x40, "Test Mode", {{0x40, "Off", is_default}, {0x00, "On"}}),
    unknown_switches<0x80>());
// clang-format on

}  // namespace vesk::system1
