// The SSV boards of Seta, Sammy and Visco: an NEC V60 whose program sits at the top of its 16 MB,
// the sprite-list video of ssv_video.cpp, an Ensoniq ES5506, and an interrupt controller of eight
// sources, each acknowledged on its own and each with a vector of its own. The games differ in a
// few rows: mahjong key rows read by a select word, watchdogs, battery RAM, a paddle read bit by
// bit.
#include "audio/pcm/es5506.h"
#include "drivers/common/mahjong.h"
#include "drivers/seta/ssv_video.h"

namespace vesk {
namespace {

// Thirteen games are put together here from one machine, each by joining its own map rows to a
// common map and filling in a clock, a visible area, battery RAM and a video setup. VBLANK sets a
// pending bit and raises the V60's line, the processor fetches the vector from RAM the game has
// filled, and the line drops once the game has acknowledged what is pending. Mahjong keys are read
// in two steps, a write of the select word and then a read of the row it names. The paddle is
// latched and clocked out through writes to one port and read at another.
constexpr int vblank_source = 3;

struct {
    // Bit i stands for source i. The interrupt line is meant to be up exactly while this is not
    // zero.
    u8 irq_pending = 0;
    // Wider than the paddle's 8 bits on purpose: bits are read after they have been shifted up
    // into bit 8.
    u16 dial_latch = 0;
    // The previous word written to the paddle port, kept to recognise the fall of bit 6.
    u16 last_dial_write = 0;
} board;

// The game writes these itself. The mapped 0x72 bytes end with the word of source 7, at byte 0x70.
MappedRam<u16> irq_vectors;  // source i's at byte 16i
// The mahjong games' rows each map this word at an address of their own. A map with one of the key
// readers needs such a row too, since keys_r reads through this pointer.
MappedRam<u16> input_select;

void ssv_start() {
    start_state("ssv", board, board.irq_pending, board.dial_latch, board.last_dial_write);
    ssv_video_machine_start();
}

// --- Interrupts ---------------------------------------------------------------------------------

void ssv_irq_vblank() {
    // VBLANK is the one source raised here; the other bits can be acknowledged but are not set.
    board.irq_pending |= 1 << vblank_source;
    // Asserted and not merely held, so the line stays up until ssv_irq_ack_w clears the last
    // pending bit.
    cpu_set_irq_line(0, 0, LINE_ASSERT);
}

// Bytes 0x00, 0x10 ... 0x70 acknowledge sources 0 to 7; the line stays up while any is pending.
void ssv_irq_ack_w(u32 offset, u16, u16) {
    // The offset counts words, so it is doubled into a byte address, whose bits 4 to 6 are the
    // source: byte 0x30 comes as offset 0x18 and clears bit 3. The data written plays no part, and
    // neither do the low four address bits.
    board.irq_pending &= u8(~(1u << bits(2 * offset, 4, 3)));
    cpu_set_irq_line(0, 0, board.irq_pending ? LINE_ASSERT : LINE_CLEAR);
}

// Called when the processor takes the interrupt. With several sources pending the lowest number
// goes first, and nothing is cleared here: that is left to the acknowledge write.
int ssv_irq_vector_r(int) {
    // Without this test a zero would count eight trailing zeros and index word 64, past the end of
    // the vector RAM.
    if (!board.irq_pending) return 0;
    const u32 source = u32(std::countr_zero(board.irq_pending));
    // Vectors are 16 bytes apart, which is 8 words: VBLANK alone makes irq_pending 0x08, source 3,
    // and so word 24. Only the low three bits of the word count.
    return irq_vectors[8 * source] & 7;
}

void ssv_machine_reset() {
    board.irq_pending = 0;
    // Installed at reset, so that the processor asks the board for a vector at every interrupt it
    // takes from then on.
    cpu_set_irq_ack_callback(0, ssv_irq_vector_r);
    // Shows the start of the program region at the start of the map's window. It is the only
    // selection made for this bank.
    bank_select(1, REGION_TYPE_USER1, 0);
}

// --- Coins, keys and the paddle -----------------------------------------------------------------

// A slot is locked out while its bit is 0, or on some boards while it is 1. Bit 7 turns the
// picture on.
template <bool LockedWhenSet>
void coin_w(u32, u16 data, u16 mem_mask) {
    // All the outputs are in the low byte; a write to the high byte alone must not disturb them.
    if (!accessing_low_byte(mem_mask)) return;
    // The slots are crosswise: bit 0 belongs to slot 1 and bit 1 to slot 0, as with the counters
    // of bits 2 and 3. With LockedWhenSet false, a 0 compares equal and locks the slot.
    coin_lockout_set(1, bit(data, 0) == LockedWhenSet);
    coin_lockout_set(0, bit(data, 1) == LockedWhenSet);
    coin_counter_update(1, bit(data, 2));
    coin_counter_update(0, bit(data, 3));
    // The picture's switch has the same sense on both kinds of board; the template argument
    // changes the lockouts alone.
    ssv_video_enable(bit(data, 7));
}

constexpr auto& ssv_coin_w = coin_w<false>;
// Put at 0x21000e by the rows of the boards that need it, in place of the common map's ssv_coin_w.
constexpr auto& ssv_coin_inverted_w = coin_w<true>;

// The first set bit of the select word, from `First` on, picks one of the four key rows.
template <int First>
u16 keys_r(u32, u16) {
    // The word last written by the game; the offset of the read is ignored, so a reader mapped
    // over several words gives the same row at each.
    const u16 select = input_select[0];
    for (int row = 0; row < 4; ++row) {
        // With more than one bit set the lowest wins. With First = 1, a select word of 0x04 picks
        // row 1, which is input port 6.
        if (bit(select, First + row)) return input_port_read(5 + row);
    }
    // No row is selected: the read is logged and gives all ones, which for active-low keys means
    // none pressed.
    error_log_printf("CPU #0 PC %06X: unknown input read: %04X\n", activecpu_get_pc_byte(), select);
    return 0xffff;
}

// Looks at select bits 0 to 3, the high version at bits 1 to 4. A game given the wrong one would
// see its keys a row off.
constexpr auto& ssv_keys_low_r = keys_r<0>;
constexpr auto& ssv_keys_high_r = keys_r<1>;

// Each read takes the next number from machine_noise, so the value differs from read to read and
// does not depend on the address.
u16 ssv_random_r(u32, u16) { return u16(machine_noise.next()); }

// Voices 2 and 3 reach the upper half of the samples.
void srmp7_sample_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Bit 0 becomes 0 or 0x400000; the other bits written are ignored.
    const u32 bank = u32(data & 1) << 22;
    // Both voices always get the same bank.
    ES5506_voice_bank_0_w(2, bank);
    ES5506_voice_bank_0_w(3, bank);
}

// Bit 5 latches the paddle; each fall of bit 6 shifts the next bit up to where it is read.
void sxyreact_dial_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // This goes by level and not by edge: each write with bit 5 set takes the paddle afresh and
    // drops what was shifted so far, so the game must clear the bit before clocking.
    if (bit(data, 5)) board.dial_latch = input_port_read(6) & 0xff;
    // Needs the word of the previous write, so last_dial_write may be updated only after this
    // test. A rise of bit 6, or a level held, shifts nothing.
    if (bit(board.last_dial_write, 6) && !bit(data, 6))
        board.dial_latch = u16(board.dial_latch << 1);
    board.last_dial_write = data;
}

// Returns bit 8 of the latch as bit 7. Right after latching that bit is 0, so one clock is needed
// before the first data bit: a latched 0x80 reads 0, and after one fall it is 0x100 and reads
// 0x80. Eight falls deliver the paddle's bits from 7 down to 0.
u16 sxyreact_dial_r(u32, u16) { return (board.dial_latch >> 1) & 0x80; }

// --- The maps -----------------------------------------------------------------------------------

template <u16 Value>
constexpr auto& reads = lsb_r<constant_r<u8(Value)>, u8(Value >> 8)>;

// clang-format off
template <u32 Window>
constexpr MapRow<u16> common_map[] = {
    {0x000000, 0x00ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x100000, 0x13ffff, HANDLER_RAM,           {HANDLER_RAM, &ssv_sprite_ram}},
    {0x140000, 0x15ffff, HANDLER_RAM,           {ssv_palette_w, &paletteram16}},
    {0x160000, 0x17ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x1c0000, 0x1c0001, ssv_vblank_status_r,   {}},
    {0x1c0000, 0x1c007f, HANDLER_RAM,           {HANDLER_RAM, &ssv_scroll_regs}},
    {0x210002, 0x210003, in_port_0_word_r,      {}},
    {0x210004, 0x210005, in_port_1_word_r,      {}},
    {0x210008, 0x210009, in_port_2_word_r,      {}},
    {0x21000a, 0x21000b, in_port_3_word_r,      {}},
    {0x21000c, 0x21000d, in_port_4_word_r,      {}},
    {0x21000e, 0x21000f, reads<0>,              ssv_coin_w},
    {0x210010, 0x210011, {},                    HANDLER_NOP},
    {0x230000, 0x230071, {},                    {HANDLER_RAM, &irq_vectors}},
    {0x240000, 0x240071, {},                    ssv_irq_ack_w},
    {0x300000, 0x30007f, ES5506_data_0_lsb_r,   ES5506_data_0_lsb_w},
    {Window,   0xffffff, HANDLER_BANK1,         {}},
};

// The last row publishes the battery RAM's address and length, and belongs with .nvram = true in
// construct_drifto94. The two random reads are found on this board only.
constexpr MapRow<u16> drifto94_rows[] = {
    {0x400000, 0x47ffff, {},                    HANDLER_RAM},
    {0x480000, 0x480001, reads<0>,              HANDLER_NOP},
    {0x482000, 0x485fff, {},                    HANDLER_NOP},
    {0x482022, 0x482023, reads<155>,            {}},
    {0x482042, 0x482043, reads<0>,              {}},
    {0x500000, 0x500001, {},                    HANDLER_NOP},
    {0x510000, 0x510001, ssv_random_r,          {}},
    {0x520000, 0x520001, ssv_random_r,          {}},
    {0x580000, 0x5807ff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
};

// The row at 0x21000e repeats an address of the common map to swap in the inverted lockouts, so it
// has to take precedence there. The watchdog is kicked by a read.
constexpr MapRow<u16> hypreact_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x21000e, 0x21000f, reads<0>,              ssv_coin_inverted_w},
    {0xc00000, 0xc00001, ssv_keys_low_r,        {}},
    {0xc00006, 0xc00007, HANDLER_RAM,           {HANDLER_RAM, &input_select}},
    {0xc00008, 0xc00009, reads<0>,              HANDLER_NOP},
};

// The key reader covers two words, and both return the same selected row. The select word is
// write-only here, unlike in hypreact_rows.
constexpr MapRow<u16> hypreac2_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x21000e, 0x21000f, reads<0>,              ssv_coin_inverted_w},
    {0x500000, 0x500003, ssv_keys_low_r,        {}},
    {0x520000, 0x520001, {},                    {HANDLER_RAM, &input_select}},
};

// This game selects its keys with bits 1 to 4, hence the high reader.
constexpr MapRow<u16> janjans1_rows[] = {
    {0x210006, 0x210007, reads<0>,              {}},
    {0x800000, 0x800001, {},                    {HANDLER_RAM, &input_select}},
    {0x800002, 0x800003, ssv_keys_high_r,       {}},
};

constexpr MapRow<u16> keithlcy_rows[] = {
    {0x400000, 0x47ffff, {},                    HANDLER_RAM},
};

// 64 KB of battery RAM, which needs the nvram flag that construct_meosism sets.
constexpr MapRow<u16> meosism_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x580000, 0x58ffff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
};

// The first row continues the common map's 64 KB of RAM without a gap, making 128 KB from address
// 0.
constexpr MapRow<u16> mslider_rows[] = {
    {0x010000, 0x01ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x400000, 0x47ffff, {},                    HANDLER_RAM},
};

// The watchdog is kicked by a write here, where the other boards that have one use a read.
constexpr MapRow<u16> ryorioh_rows[] = {
    {0x210000, 0x210001, {},                    watchdog_kick16_w},
};

constexpr MapRow<u16> srmp4_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0xc0000a, 0xc0000b, ssv_keys_high_r,       {}},
    {0xc0000e, 0xc0000f, {},                    {HANDLER_RAM, &input_select}},
    {0xc00010, 0xc00011, {},                    HANDLER_NOP},
};

// The read at 0x300076 lies inside the ES5506's range and gives a fixed 0x80 in place of the
// chip's register. Its write side is empty, which leaves writes there to the common row.
constexpr MapRow<u16> srmp7_rows[] = {
    {0x010000, 0x050faf, HANDLER_RAM,           HANDLER_RAM},
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x21000e, 0x21000f, reads<0>,              ssv_coin_inverted_w},
    {0x300076, 0x300077, reads<0x80>,           {}},
    {0x580000, 0x580001, {},                    srmp7_sample_bank_w},
    {0x600000, 0x600001, ssv_keys_high_r,       {}},
    {0x680000, 0x680001, {},                    {HANDLER_RAM, &input_select}},
};

// Port 5 is the extra word of survarts_ports with buttons 4 and 5 of both players.
constexpr MapRow<u16> survarts_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x500008, 0x500009, in_port_5_word_r,      {}},
};

// Port 5 is read as a whole word, but the paddle on port 6 has no row of its own: it is reached
// only through the latch at 0x520000 and the single bit at 0x500004.
constexpr MapRow<u16> sxyreact_rows[] = {
    {0x210000, 0x210001, watchdog_kick16_r,     {}},
    {0x21000e, 0x21000f, reads<0>,              ssv_coin_inverted_w},
    {0x500002, 0x500003, in_port_5_word_r,      {}},
    {0x500004, 0x500005, sxyreact_dial_r,       {}},
    {0x520000, 0x520001, {},                    sxyreact_dial_w},
    {0x520004, 0x520005, {},                    HANDLER_NOP},
};

// Extends the common RAM to 256 KB from address 0.
constexpr MapRow<u16> twineag2_rows[] = {
    {0x010000, 0x03ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x482022, 0x482023, reads<155>,            {}},
};
// clang-format on

constexpr u32 window_4mb = 0xc00000, window_2mb = 0xe00000, window_1mb = 0xf00000;

// The game's rows come before the common ones, and that order matters: several games repeat a
// common address, such as 0x21000e, to replace its handler. Window is where the program starts in
// the address space.
template <const auto& Rows, u32 Window>
constexpr auto map_of = join_maps(Rows, common_map<Window>);

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry ssv_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ssv_tile_layout, 0, 1024},
};

// The four sample regions are the four 1 MB images that ssv_roms declares.
constexpr ES5506Interface ssv_es5506{
    .num = 1,
    .baseclock = {16'000'000},
    .region0 = {REGION_TYPE_SOUND1},
    .region1 = {REGION_TYPE_SOUND2},
    .region2 = {REGION_TYPE_SOUND3},
    .region3 = {REGION_TYPE_SOUND4},
    .mixing_level = {stereo_levels(100, 100)},
};

// What differs between the games' machines apart from the map. It is passed as a template
// argument, so its members must stay public and of types that are allowed there.
struct Board {
    // Used for every game but Drift Out '94, which sets a third more.
    int clock = 1'000'000;
    Rectangle visible{0, 335, 0, 239};
    bool nvram = false;
};

// Each map and set of board values makes a function of its own, which a GameRecord can point to
// without any argument. The map is passed by reference, so it has to be an object with static
// storage.
template <const auto& Map, Board B = Board{}>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_V60, B.clock)->memory(Map).vblank_irq(ssv_irq_vblank);
    md.machine_start_fn = ssv_start;
    md.machine_reset_fn = ssv_machine_reset;
    // The handler works on the RAM a map row has published, so the flag is meant only for maps
    // with a battery RAM row.
    if (B.nvram) md.nvram_fn = generic_nvram16_handler_00;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 384, 256, B.visible);
    md.gfx_decode_list = ssv_graphics;
    // The palette RAM's 0x20000 bytes are 0x10000 words, two for each of the 0x8000 colours. The
    // colour table has room for 256 entries for each of the 1024 colours in ssv_graphics.
    mdesc_set_palette(md, 0x8000, 0x40000, ssv_colortable_init);
    mdesc_set_video(md, nullptr, ssv_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ensoniq", ssv_es5506);
}

// All are 336 pixels wide. The last two show 240 lines as the default does, only further down;
// from_4 shows 236.
constexpr Rectangle from_4{0, 335, 4, 239}, from_8{0, 335, 8, 247}, from_4_to_243{0, 335, 4, 243};

// The one game with a clock of its own. It has battery RAM, so the flag goes with the row at
// 0x580000.
constexpr auto construct_drifto94 =
    construct<map_of<drifto94_rows, window_4mb>,
              Board{.clock = 1'333'333, .visible = from_4, .nvram = true}>;
constexpr auto construct_hypreact =
    construct<map_of<hypreact_rows, window_1mb>, Board{.visible = from_8}>;
constexpr auto construct_hypreac2 =
    construct<map_of<hypreac2_rows, window_2mb>, Board{.visible = from_8}>;
constexpr auto construct_janjans1 = construct<map_of<janjans1_rows, window_4mb>>;
constexpr auto construct_keithlcy =
    construct<map_of<keithlcy_rows, window_2mb>, Board{.visible = from_4}>;
// Names only the battery RAM; the clock and the visible area keep their defaults.
constexpr auto construct_meosism =
    construct<map_of<meosism_rows, window_1mb>, Board{.nvram = true}>;
constexpr auto construct_mslider = construct<map_of<mslider_rows, window_1mb>>;
constexpr auto construct_ryorioh = construct<map_of<ryorioh_rows, window_4mb>>;
constexpr auto construct_srmp4 =
    construct<map_of<srmp4_rows, window_1mb>, Board{.visible = from_4_to_243}>;
constexpr auto construct_srmp7 = construct<map_of<srmp7_rows, window_4mb>>;
constexpr auto construct_survarts =
    construct<map_of<survarts_rows, window_1mb>, Board{.visible = from_4_to_243}>;
constexpr auto construct_sxyreact = construct<map_of<sxyreact_rows, window_2mb>>;
constexpr auto construct_twineag2 = construct<map_of<twineag2_rows, window_2mb>>;

// --- The games' start ---------------------------------------------------------------------------

template <SsvVideoSetup S>
void ssv_init() {
    // The setup is a template argument, so each game gets a start function with its values built
    // in.
    ssv_video_configure(S);
    // The picture starts switched on. From the first write to the coin port on, bit 7 of that port
    // decides.
    ssv_video_enable(true);
}

// Members that are not named keep the defaults of SsvVideoSetup, here and in the starts below.
constexpr auto init_drifto94 = ssv_init<SsvVideoSetup{.sprite_dx = -8}>;
constexpr auto init_hypreact = ssv_init<SsvVideoSetup{.row_dy = -247}>;
constexpr auto init_hypreac2 =
    ssv_init<SsvVideoSetup{.linear_banks = true, .double_tile_mode = true, .row_dy = -248}>;
constexpr auto init_janjans1 = ssv_init<SsvVideoSetup{.sprite_y_base = 232}>;
constexpr auto init_keithlcy = ssv_init<SsvVideoSetup{.sprite_dx = -8, .sprite_y_base = 241}>;
constexpr auto init_meosism = ssv_init<SsvVideoSetup{.sprite_y_base = 232, .row_dy = -239}>;
constexpr auto init_mslider =
    ssv_init<SsvVideoSetup{.sprite_dx = -16, .row_dx = 8, .row_dy = -241}>;
constexpr auto init_ryorioh = ssv_init<SsvVideoSetup{.sprite_y_base = 232}>;
constexpr auto init_srmp4 = ssv_init<SsvVideoSetup{.sprite_dx = -8}>;
constexpr auto init_srmp7 = ssv_init<SsvVideoSetup{.sprite_y_base = -15}>;
constexpr auto init_survarts = ssv_init<SsvVideoSetup{.sprite_y_base = 232, .row_dy = -239}>;
// The same sprite base and row shift as survarts, together with the tile modes of hypreac2.
constexpr auto init_sxyreact = ssv_init<SsvVideoSetup{
    .linear_banks = true, .double_tile_mode = true, .sprite_y_base = 232, .row_dy = -239}>;
// Runs with the defaults throughout, but is still needed to configure the video and switch the
// picture on.
constexpr auto init_twineag2 = ssv_init<SsvVideoSetup{}>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// The low byte holds the stick, three buttons and the start button, pressed when 0, and the high
// byte is unused. Any player number but 1 gets the second start button.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2),
                active_low(0xff00, IPT_UNKNOWN));
}

// The switches' names are known for a few games, not their bits:
//   drifto94  Flip Screen, Service Mode, Sound Test, Demo Sounds, Coin A, Coin B; Difficulty,
//             Unknown 2-2&3*, Music Volume, Sound Volume, Save Best Time, Unknown 2-7
//   hypreac2  Coin A, Coin B, Half Coins To Continue, Free Play, Flip Screen, Demo Sounds;
//             Difficulty, Controls, Communication 1, Communication 2, Service Mode
//   janjans1  Unknown 1-0, Flip Screen, Service Mode, Demo Sounds, Coinage, Voice, Unknown 1-7;
//             Difficulty, Nudity, Mini Game, Initial Score, Communication
//   sxyreact  Coinage, Credits To Play, Buy Balls With Credits, Flip Screen, Demo Sounds;
//             Difficulty?, Controls, Free Play, Service Mode, Unknown 2-7
constexpr auto ssv_ports = join(
    port(unknown_switches<0xff>(), active_low(0xff00, IPT_UNKNOWN)),
    port(unknown_switches<0xff>(), active_low(0xff00, IPT_UNKNOWN)), player_port(1), player_port(2),
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_TILT),
         active_low(0xfff0, IPT_UNKNOWN)));

// The key rows have to follow the five common ports directly, because keys_r looks for them from
// port 5 on.
constexpr auto mahjong_ports = join(ssv_ports, mahjong_rows);

// The used bits add up to 0x33, and 0xffcc covers the rest of the word, so the unused bits read as
// ones.
constexpr auto survarts_ports = join(ssv_ports, port(active_low(0x01, IPT_BUTTON4 | ipf_player(1)),
                                                     active_low(0x02, IPT_BUTTON5 | ipf_player(1)),
                                                     active_low(0x10, IPT_BUTTON4 | ipf_player(2)),
                                                     active_low(0x20, IPT_BUTTON5 | ipf_player(2)),
                                                     active_low(0xffcc, IPT_UNKNOWN)));

// The order is fixed by the handlers: the extra button is port 5 and the paddle port 6, which
// sxyreact_dial_w latches. The paddle covers a full byte and rests at its middle, 0x80.
constexpr auto sxyreact_ports = join(
    ssv_ports, port(active_low(0x01, IPT_BUTTON4 | ipf_player(1)), active_low(0xfffe, IPT_UNKNOWN)),
    port(analog(0xff, IPT_PADDLE | ipf_player(1), {.rest = 0x80, .min = 0, .max = 0xff})));

// --- ROMs ---------------------------------------------------------------------------------------

// The program fills the window it is seen through, 2 MB at the least.
constexpr auto ssv_roms(u32 window) {
    // A window at 0xc00000 gives 0x400000 bytes and one at 0xe00000 gives 0x200000. One at
    // 0xf00000 would give 0x100000 and is raised to 0x200000.
    const u32 program = std::max(0x1000000 - window, 0x200000u);
    return unnamed(join(
        unnamed_image(REGION_TYPE_USER1, program),
        rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
        unnamed_series<4>(REGION_TYPE_GFX1, 0, 0x80000),
        unnamed_image(REGION_TYPE_SOUND1, 0x100000), unnamed_image(REGION_TYPE_SOUND2, 0x100000),
        unnamed_image(REGION_TYPE_SOUND3, 0x100000), unnamed_image(REGION_TYPE_SOUND4, 0x100000)));
}

constexpr auto roms_4mb = ssv_roms(window_4mb);
// Serves the games with a 1 MB window as well, since ssv_roms would give them the same size.
constexpr auto roms_2mb = ssv_roms(window_2mb);

// --- The games ----------------------------------------------------------------------------------

constexpr u32 flags = GAMEFLAG_NO_COCKTAIL;
// Adds to the common flags and does not replace them, so these games are marked as lacking a
// cocktail mode too.
constexpr u32 not_working = flags | GAMEFLAG_NOT_WORKING;

// clang-format off
constexpr GameRecord games[] = {
    {"keithlcy", "", "1993", "Dramatic Adventure Quiz Keith & Lucy (Japan)", "Visco",
     construct_keithlcy, ssv_ports, roms_2mb, ORIENT_ROT0 | flags, init_keithlcy},
    {"survarts", "", "1993", "Survival Arts (USA)", "Sammy (American)",
     construct_survarts, survarts_ports, roms_2mb, ORIENT_ROT0 | flags, init_survarts},
    {"drifto94", "", "1994", "Drift Out '94 - The Hard Order (Japan)", "Visco",
     construct_drifto94, ssv_ports, roms_4mb, ORIENT_ROT0 | flags, init_drifto94},
    {"janjans1", "", "1996", "Lovely Pop Mahjong Jan Jan Shimasyo (Japan)", "Visco",
     construct_janjans1, mahjong_ports, roms_4mb, ORIENT_ROT0 | flags, init_janjans1},
    {"meosism", "", "1996?", "Meosis Magic (Japan)", "Sammy",
     construct_meosism, ssv_ports, roms_2mb, ORIENT_ROT0 | flags, init_meosism},
    {"hypreac2", "", "1997", "Mahjong Hyper Reaction 2 (Japan)", "Sammy",
     construct_hypreac2, mahjong_ports, roms_2mb, ORIENT_ROT0 | flags, init_hypreac2},
    {"mslider", "", "1997", "Monster Slider (Japan)", "Visco / Datt Japan",
     construct_mslider, ssv_ports, roms_2mb, ORIENT_ROT0 | flags, init_mslider},
    {"ryorioh", "", "1998", "Gourmet Battle Quiz Ryorioh CooKing (Japan)", "Visco",
     construct_ryorioh, ssv_ports, roms_4mb, ORIENT_ROT0 | flags, init_ryorioh},
    {"sxyreact", "", "1998", "Pachinko Sexy Reaction (Japan)", "Sammy",
     construct_sxyreact, sxyreact_ports, roms_2mb, ORIENT_ROT0 | flags, init_sxyreact},
    {"srmp4", "", "1993", "Super Real Mahjong PIV (Japan)", "Seta",
     construct_srmp4, mahjong_ports, roms_2mb, ORIENT_ROT0 | not_working, init_srmp4},
    {"hypreact", "", "1995", "Mahjong Hyper Reaction (Japan)", "Sammy",
     construct_hypreact, mahjong_ports, roms_2mb, ORIENT_ROT0 | not_working, init_hypreact},
    {"srmp7", "", "1997", "Super Real Mahjong P7 (Japan)", "Seta",
     construct_srmp7, mahjong_ports, roms_4mb, ORIENT_ROT0 | not_working, init_srmp7},
    {"twineag2", "", "1994", "Twin Eagle II - The Rescue Mission", "Seta",
     construct_twineag2, ssv_ports, roms_2mb, ORIENT_ROT270 | not_working, init_twineag2},
};
// clang-format on

}  // namespace

// The games array is private to this file; this table is how other code reaches it, which takes
// extern because the object is const.
extern const GameTable ssv_games{games};

}  // namespace vesk
