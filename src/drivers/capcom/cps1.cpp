// Capcom's CPS-1: a 68000 with the CPS video, and a Z80 that plays either a YM2151 with an
// OKIM6295 behind a polled command latch, or, on the later boards, a QSound chip whose work the
// 68000 leaves in two RAMs that both CPUs reach. The 68000 also reads the inputs and drives the
// coin counters, lockouts and the board's LEDs; the QSound boards and pang3 keep their settings in
// a serial EEPROM.
#include "drivers/capcom/cps1.h"

#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/pcm/qsound.h"
#include "cpu/z80/z80.h"
#include "drivers/capcom/cps_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Two address maps carry the work: reads and writes from either CPU land on small handlers, which
// pass inputs, latches, banks and RAM bytes between the CPUs, the chips and one static board
// state. The construct functions hang those maps on CPUs and add the sound chips, calling one
// another so that each machine states just what differs. ROM lists, input ports and game records
// are built at compile time and end in one exported table. Each machine adds the 68000 first and
// the Z80 second, which is what makes this index 1.
constexpr int sound_cpu = 1;

// One instance serves whichever machine is running, including those that other boards build
// through construct_cps_board. Each QSound RAM is seen twice: the 68000 reaches RAM A at 0xf18000
// and RAM B at 0xf1e000, and the Z80 finds the same bytes at 0xc000 and 0xf000.
struct Board {
    int dial_reference[2]{};  // forgottn's dials as they read at the last reset write
    std::array<u8, 0x1000> qsound_ram_a{};
    std::array<u8, 0x1000> qsound_ram_b{};
} board;

void cps_board_start() {
    // The members are listed by hand, so one added to Board has to be added here too to be treated
    // like the rest.
    start_state("cps1", board, board.dial_reference, board.qsound_ram_a, board.qsound_ram_b);
}

// The sound CPU's bank 1 starts where the ROM loader put the second part of its program.
void cps_board_reset() { bank_select(1, REGION_TYPE_CPU2, 0x10000); }

// --- The 68000's side ---------------------------------------------------------------------------

u16 doubled(int port) {
    // The port's low eight bits go into both halves of the word, so a byte read at the even or the
    // odd address gives the same value: 0xfe comes back as 0xfefe.
    const u16 value = input_port_read(port) & 0xff;
    return u16(value << 8 | value);
}

// The offset counts words, so the four words from 0x800018 give ports 0 to 3: the system port,
// then switches A, B and C. A read at 0x80001a has offset 1 and returns switch A.
u16 cps1_input_byte_r(u32 offset, u16) { return doubled(int(offset & 3)); }
u16 cps1_input5_r(u32, u16) { return doubled(5); }
u16 cps1_input6_r(u32, u16) { return doubled(6); }

template <int Dial>
u16 forgottn_dial_r(u32 offset, u16) {
    // The difference may be negative once the dial has passed its end, but its low 12 bits still
    // hold the movement. With a reference of 0xffe and a dial at 0x005 the result is -4089, or
    // 0xf007 in 16 bits: the first word gives 0x07, the second 0xf0, and the low 12 bits say 7
    // steps forward.
    const int value = input_port_read(5 + Dial) - board.dial_reference[Dial];
    return u16((value >> (8 * (offset & 1))) & 0xff);
}

template <int Dial>
void forgottn_dial_reset_w(u32, u16, u16) {
    // The value written is ignored; the write itself makes the present position the new zero for
    // later reads.
    board.dial_reference[Dial] = input_port_read(5 + Dial);
}

// Dial 0 reads port 5 and dial 1 port 6. All CPS-1 games share the one map, so these handlers are
// present for each of them, though the ports hold dials just in forgottn_ports.
constexpr auto& forgottn_dial1_r = forgottn_dial_r<0>;
constexpr auto& forgottn_dial2_r = forgottn_dial_r<1>;
constexpr auto& forgottn_dial1_reset_w = forgottn_dial_reset_w<0>;
constexpr auto& forgottn_dial2_reset_w = forgottn_dial_reset_w<1>;

void cps1_coin_control_w(u32, u16 data, u16 mem_mask) {
    // The two halves are handled apart because a byte write must leave the outputs of the other
    // half as they were.
    if (accessing_high_byte(mem_mask)) {
        coin_counter_update(0, bit(data, 8));
        coin_counter_update(1, bit(data, 9));
        // A set bit opens the slot, so the lockout takes the inverse. Writing 0x0500 to the high
        // half turns counter 0 on and counter 1 off, opens slot 0 and locks slot 1.
        coin_lockout_set(0, !bit(data, 10));
        coin_lockout_set(1, !bit(data, 11));
    }
    if (accessing_low_byte(mem_mask)) {
        // LEDs 0 to 2 follow bits 1 to 3; bit 0 drives nothing here.
        for (u32 led = 0; led < 3; ++led) board_led_set(led, bit(data, int(led) + 1));
    }
}

void cps1_coin_control2_w(u32, u16 data, u16 mem_mask) {
    // Slots 2 and 3 belong to the third and fourth players. Their bits alternate, counter then
    // inverted lockout, unlike the first control word, where the two counters come before the two
    // lockouts. A write to the high byte alone changes nothing.
    if (!accessing_low_byte(mem_mask)) return;
    coin_counter_update(2, bit(data, 0));
    coin_lockout_set(2, !bit(data, 1));
    coin_counter_update(3, bit(data, 2));
    coin_lockout_set(3, !bit(data, 3));
}

// The Z80 polls both latches.
constexpr SoundCommand sound_command{};
// The number has to agree with numbered_latch_r<2> in the sound map: what the 68000 writes at
// 0x800188 the Z80 reads at 0xf00a. The plain command goes from 0x800180 to 0xf008.
constexpr SoundCommand sound_fade{.latch = 2};

// slammast's board lets the 68000 read a ROM beside the sound program.
u16 qsound_rom_r(u32 offset, u16) {
    // The region exists just for layouts with sound_rom_window set, while the address range is in
    // the map of all CPS-1 games.
    const std::span<u8> rom = region_bytes(REGION_TYPE_USER1);
    // An empty region has no byte to give, so this return must come before the wrapped read below.
    if (rom.empty()) {
        ui_popup_message("%06x: read sound ROM byte %04x", activecpu_get_pc_byte(), offset);
        return 0;
    }
    // The ROM sits on the low half of the data bus and the high half reads as ones. The window's
    // 0x8000 words match the region's 0x8000 bytes one to one.
    return u16(0xff00 | wrapped(rom, offset));
}

// The RAM is picked at compile time by a pointer to member, so one body serves both. Each byte
// takes up a whole word on this side: a 68000 read at 0xf18004 has offset 2 and returns the byte
// the Z80 sees at 0xc002.
template <std::array<u8, 0x1000> Board::*Ram>
u16 qsound_ram_r(u32 offset, u16) {
    return u16(0xff00 | wrapped(board.*Ram, offset));
}

template <std::array<u8, 0x1000> Board::*Ram>
void qsound_ram_w(u32 offset, u16 data, u16 mem_mask) {
    // Just the low half of the word is wired to the RAM, so a write to the high byte alone is
    // dropped.
    if (accessing_low_byte(mem_mask)) wrapped(board.*Ram, offset) = low_byte(data);
}

// clang-format off
constexpr MapRow<u16> cps1_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,                        HANDLER_NOP},
    {0x800000, 0x800001, in_port_word_r<4>,                  {}},
    {0x800010, 0x800011, in_port_word_r<4>,                  {}},
    {0x800018, 0x80001f, cps1_input_byte_r,                  {}},
    {0x800020, 0x800021, HANDLER_NOP,                        {}},
    {0x800030, 0x800031, {},                                 cps1_coin_control_w},
    {0x800040, 0x800041, {},                                 forgottn_dial1_reset_w},
    {0x800048, 0x800049, {},                                 forgottn_dial2_reset_w},
    {0x800052, 0x800055, forgottn_dial1_r,                 {}},
    {0x80005a, 0x80005d, forgottn_dial2_r,                 {}},
    {0x800176, 0x800177, cps1_input5_r,                      {}},
    {0x800178, 0x800179, cps1_input6_r,                      {}},
    {0x800180, 0x800181, {},                                 lsb_w<command_w<sound_command>>},
    {0x800188, 0x800189, {},                                 lsb_w<command_w<sound_fade>>},
    {0x8001fc, 0x8001fd, cps1_input5_r,                      {}},
    {0x800100, 0x8001ff, cps_register_r,                     cps_register_w},
    {0x900000, 0x92ffff, HANDLER_RAM,                        {cps_video_ram_w, &cps_video_ram}},
    {0xf00000, 0xf0ffff, qsound_rom_r,                       {}},
    {0xf18000, 0xf19fff, cps_qsound_ram_a_r,                 cps_qsound_ram_a_w},
    {0xf1c000, 0xf1c001, cps1_input5_r,                      {}},
    {0xf1c002, 0xf1c003, cps1_input6_r,                      {}},
    {0xf1c004, 0xf1c005, {},                                 cps1_coin_control2_w},
    {0xf1c006, 0xf1c007, cps_eeprom_r,                       cps_eeprom_w},
    {0xf1e000, 0xf1ffff, qsound_ram_r<&Board::qsound_ram_b>, qsound_ram_w<&Board::qsound_ram_b>},
    {0xff0000, 0xffffff, HANDLER_RAM,                        HANDLER_RAM},
};
// clang-format on

// --- The sound CPU's side -----------------------------------------------------------------------

// A 16 KB window from 0x10000 on; the bank's bits beyond the ROM are not decoded.
void cps1_sound_bank_w(u32, u8 data) {
    // The mask is the size of the banked part less one, which works because that part is a power
    // of two. For a region of 0x18000 it is 0x7fff: data 1 gives 0x4000 and so bank 0x14000, while
    // data 2 gives 0x8000, which is masked to 0 and selects 0x10000 again.
    const u32 length = region_length(REGION_TYPE_CPU2);
    // A region with nothing past 0x10000 gets a mask of 0, since the unsigned subtraction would
    // otherwise run below zero and yield a huge mask.
    const u32 reach = length > 0x10000 ? length - 0x10001 : 0;
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + ((u32(data) << 14) & reach));
    // With two banks in the ROM just bit 0 matters. Other bits are logged, but the bank has been
    // switched all the same.
    if ((data & 0xfe) != 0) {
        error_log_printf("%04x: write %02x to f004\n", activecpu_get_pc_byte(), data);
    }
}

void qsound_bank_w(u32, u8 data) {
    // Four bits choose among 16 banks of 16 KB. Data 0x0f gives 0x4c000, whose window ends exactly
    // at the end of a 0x50000 region.
    u32 offset = 0x10000 + (data & 0x0fu) * 0x4000;
    // A bank that would start past the end of the region falls back to the first one instead of
    // being masked as in cps1_sound_bank_w.
    if (offset >= region_length(REGION_TYPE_CPU2)) {
        error_log_printf("WARNING: Q sound bank overflow (%02x)\n", data);
        offset = 0x10000;
    }
    bank_select(1, REGION_TYPE_CPU2, offset);
}

template <std::array<u8, 0x1000> Board::*Ram>
u8 qsound_z80_r(u32 offset) {
    // These are the very bytes the 68000 handlers use, with no copy between them, so a write by
    // one CPU is what the other reads next.
    return wrapped(board.*Ram, offset);
}

template <std::array<u8, 0x1000> Board::*Ram>
void qsound_z80_w(u32 offset, u8 data) {
    wrapped(board.*Ram, offset) = data;
}

// clang-format off
constexpr MapRow<u8> cps1_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,        HANDLER_NOP},
    {0xd000, 0xd7ff, HANDLER_RAM,          HANDLER_RAM},
    {0xf000, 0xf000, {},                   YM2151_select_0_w},
    {0xf001, 0xf001, YM2151_status_0_r,    YM2151_data_0_w},
    {0xf002, 0xf002, OKIM6295_status_0_r,  OKIM6295_data_0_w},
    {0xf004, 0xf004, {},                   cps1_sound_bank_w},
    {0xf008, 0xf008, sound_latch_r,        {}},
    {0xf00a, 0xf00a, numbered_latch_r<2>,  {}},
};

// There is no latch in this map: commands reach the program through the two shared RAMs. The bank
// register at 0xd003 moves the same window at 0x8000 that the other sound map switches through
// 0xf004.
constexpr MapRow<u8> qsound_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                          HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,                        HANDLER_NOP},
    {0xc000, 0xcfff, qsound_z80_r<&Board::qsound_ram_a>,   qsound_z80_w<&Board::qsound_ram_a>},
    {0xd000, 0xd000, {},                                   QSOUND_data_h_w},
    {0xd001, 0xd001, {},                                   QSOUND_data_l_w},
    {0xd002, 0xd002, {},                                   QSOUND_cmd_w},
    {0xd003, 0xd003, {},                                   qsound_bank_w},
    {0xd007, 0xd007, QSOUND_status_r,                      {}},
    {0xf000, 0xffff, qsound_z80_r<&Board::qsound_ram_b>,   qsound_z80_w<&Board::qsound_ram_b>},
};
// clang-format on

void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR); }

constexpr YM2151Interface cps1_ym2151{.num = 1,
                                      .baseclock = 3'579'580,
                                      .mixing_level = {stereo_levels(35, 35)},
                                      .irq_handler = {sound_irq}};

template <int Rate>
constexpr OKIM6295Interface cps1_okim6295{
    .num = 1, .frequency = {Rate}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {30}};

constexpr QSoundInterface cps_qsound{
    .clock = 4'000'000, .region = REGION_TYPE_SOUND1, .mixing_level = {100, 100}};

// Seven address bits and eight data bits make 128 bytes. That is the same 1024 bits as
// cps_eeprom_64x16, but divided differently, so the two descriptions can't be exchanged.
constexpr EepromInterface qsound_eeprom{7, 8, "0110", "0101", "0111"};

// --- The machines -------------------------------------------------------------------------------

void construct_cps1_board(MachineDescription& md) {
    // This adds the 68000 and the video but no sound, which lets the QSound machine start from
    // here without a YM2151 or an OKIM6295.
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(cps1_map).vblank_irq(gen_irq2_hold);
    mdesc_set_timing(md, 60, 0);
    construct_cps_board(md, cps1_video_start);
}

template <int OkiRate>
void cps1_machine(MachineDescription& md) {
    // The main CPU has to be added before the Z80, because sound_irq addresses the Z80 by its
    // place in the list.
    construct_cps1_board(md);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(cps1_sound_map);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "2151", cps1_ym2151);
    mdesc_add_sound(md, "okim", cps1_okim6295<OkiRate>);
}

// The rate is the one difference between the two machines. At 6061 instead of 7576, samples play
// at four fifths of the speed, and correspondingly lower in pitch.
constexpr auto& construct_cps1 = cps1_machine<7576>;
constexpr auto& forgottn_machine = cps1_machine<6061>;

void sf2_machine(MachineDescription& md) {
    construct_cps1(md);
    // The CPU is looked up by its tag, so the base machine must be complete before its clock is
    // raised from 10 to 12 MHz.
    mdesc_find_cpu(md, "main")->clock = 12'000'000;
}

void qsound_machine(MachineDescription& md) {
    construct_cps1_board(md);
    add_qsound_sound(md, 6'000'000);
    // The handler keeps the EEPROM's contents between runs. The program reaches the same device
    // through 0xf1c006.
    md.nvram_fn = eeprom_nvram_handler<qsound_eeprom>;
}

void pang3_machine(MachineDescription& md) {
    // Sound and clocks are those of the ordinary board; just the saved EEPROM is added, in the
    // 16-bit form that the CPS-2 machine uses too.
    construct_cps1(md);
    md.nvram_fn = eeprom_nvram_handler<cps_eeprom_64x16>;
}

}  // namespace

// No CPU is added here: the caller brings its own, and the reset hook expects a sound program in
// REGION_TYPE_CPU2 with its banks from 0x10000 on.
void construct_cps_board(MachineDescription& md, bool (*video_start)()) {
    md.machine_start_fn = cps_board_start;
    md.machine_reset_fn = cps_board_reset;
    // This assigns the flags instead of adding to them, so a caller that wants more must set them
    // after this call, as cps2_machine does.
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    // The visible part runs from 64 to 447 across and from 16 to 239 down, which is 384 by 224
    // pixels.
    mdesc_set_screen(md, 512, 256, {64, 447, 16, 239});
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, video_start, cps_video_update);
    md.video_eof_fn = cps_video_end_of_frame;
}

void add_qsound_sound(MachineDescription& md, int z80_clock) {
    // The QSound interface names no interrupt handler, so the Z80 gets its beat from a timer, 250
    // times a second. Call this after adding the main CPU, so that the Z80 comes second.
    mdesc_add_cpu(md, "sound", CPU_Z80, z80_clock)
        ->memory(qsound_sound_map)
        .timed_irq(gen_irq0_hold, 250);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "qsound", cps_qsound);
}

// The templates and the board state are private to this unit, so these two plain functions are how
// the CPS-2 map reaches RAM A.
u16 cps_qsound_ram_a_r(u32 offset, u16 mem_mask) {
    return qsound_ram_r<&Board::qsound_ram_a>(offset, mem_mask);
}
void cps_qsound_ram_a_w(u32 offset, u16 data, u16 mem_mask) {
    qsound_ram_w<&Board::qsound_ram_a>(offset, data, mem_mask);
}

namespace {

// --- The inputs ---------------------------------------------------------------------------------

constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), service_switch(0x20),
         active_low(0xc0, IPT_UNUSED));

constexpr auto unused_port = port(active_low(0xff, IPT_UNUSED));

// Player 2's byte is player 1's moved up by eight bits: up is 0x0008 for the first and 0x0800 for
// the second. The 68000 reads both as one word.
constexpr auto players_port = port(cps_player_controls(1, 0), cps_player_controls(2, 8));

// Ports 0-4: the system port, switches A to C, and the two players.
constexpr auto cps1_base_ports =
    join(system_port, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
         port(unknown_switches<0xff>()), players_port);

// Ports 5 and 6 are filled even when nothing is connected, because the shared map has handlers
// that read them. Unused active-low inputs read as ones.
constexpr auto cps1_ports = join(cps1_base_ports, unused_port, unused_port);

// Three more buttons for each player, beside the first three.
constexpr auto sf2_ports =
    join(cps1_base_ports,
         port(cps_kick_buttons(1, {0x01, 0x02, 0x04}), cps_kick_buttons(2, {0x10, 0x20, 0x40}),
              active_low(0x88, IPT_UNUSED)),
         unused_port);

// A 12-bit dial for each player, read against where it stood at the last reset.
constexpr auto dial(int player) {
    return port(
        analog(0x0fff, IPT_DIAL | ipf_player(player), {.sensitivity = 100, .key_delta = 20}));
}

// The dials must stand at ports 5 and 6, in this order, because forgottn_dial_r counts from port
// 5.
constexpr auto forgottn_ports = join(cps1_base_ports, dial(1), dial(2));

// No switches; players 3 and 4 with their coins and starts.
constexpr auto extra_player(int player) {
    // The coin and start types are found by counting from the first player's, so player 3 gives
    // IPT_COIN1 + 2. They take bits 6 and 7, which leaves room for two buttons instead of three.
    return port(joystick_8way(player, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_COIN1 + u32(player) - 1),
                active_low(0x80, IPT_START1 + u32(player) - 1));
}

// The empty ports stand where the switches were, so that the players' word keeps number 4 and the
// extra players get 5 and 6, read at 0xf1c000 and 0xf1c002.
constexpr auto qsound_ports = join(system_port, unused_port, unused_port, unused_port, players_port,
                                   extra_player(3), extra_player(4));

// --- The ROMs -----------------------------------------------------------------------------------

// How a game fills the board's regions. The graphics are banks of 2 MB, each of four ROMs that
// give two bytes in eight; the games whose tiles lie in bank 2 have a third.
struct Cps1Layout {
    // Must be a multiple of 0x200000, as the ROM list fills it in whole banks.
    u32 graphics = 0x400000;
    bool qsound = false;
    bool sound_rom_window = false;  // a ROM that the 68000 reads at 0xf00000
};

constexpr RomRows<32> cps1_rom_list(const Cps1Layout& layout) {
    RomRows<32> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, 0x200000));
    rows.append(rom_load("", 0, 0x200000));
    rows.append(rom_region(REGION_TYPE_GFX1, layout.graphics));
    // Four ROMs of 0x80000 fill one bank of 0x200000. The default size takes two passes and eight
    // ROMs, and sf2_layout's 0x600000 takes three passes and twelve.
    for (u32 bank = 0; bank < layout.graphics; bank += 0x200000) {
        rows.append(rom_interleaved(bank, 0x80000, {"", "", "", ""}, 2));
    }
    rows.append(rom_region(REGION_TYPE_GFX2, 0x8000));
    // The copy takes the first 32 KB of the graphics, so it has to come after the rows that load
    // them.
    rows.append(rom_copy(REGION_TYPE_GFX1, 0, 0, 0x8000));
    const u32 sound_space = layout.qsound ? 0x50000 : 0x18000;
    rows.append(rom_region(REGION_TYPE_CPU2, sound_space));
    rows.append(rom_load("", 0, 0x8000));
    // The same ROM goes on at 0x10000, leaving a gap above the fixed 32 KB, so that banks can be
    // counted from 0x10000. The rest is 0x8000 bytes, or two banks, on the ordinary board and
    // 0x40000, or 16 banks, with QSound. This row must directly follow its load.
    rows.append(rom_continue(0x10000, sound_space - 0x10000));
    const u32 samples = layout.qsound ? 0x200000 : 0x40000;
    rows.append(rom_region(REGION_TYPE_SOUND1, samples, REGIONFLAG_SOUND_ONLY));
    rows.append(rom_load("", 0, samples));
    if (layout.sound_rom_window) {
        rows.append(rom_region(REGION_TYPE_USER1, 0x8000));
        rows.append(rom_load("", 0, 0x8000));
    }
    rows = unnamed(rows);
    // The QSound boards' sound program is encrypted in a way not known here.
    for (size_t row = 1; layout.qsound && row < rows.size(); ++row) {
        // The load wanted is the one right after the region's own row; starting at row 1 keeps row
        // - 1 valid. The name is given after unnamed has gone over the list, so that it stands.
        if (rows[row].kind == ROM_LOAD && rows[row - 1].region == REGION_TYPE_CPU2) {
            rows[row].name = "cpu2-plain.bin";
        }
    }
    return rows;
}

// Games with equal layouts share one list, made at compile time. Cps1Layout serves as a template
// argument, so its members must stay public and of types allowed there.
template <Cps1Layout Layout>
constexpr auto roms_of = cps1_rom_list(Layout);

constexpr Cps1Layout sf2_layout{.graphics = 0x600000};
constexpr Cps1Layout qsound_layout{.qsound = true};

// --- The games ----------------------------------------------------------------------------------

struct Setup {
    // The defaults describe the ordinary board, so a game names just what departs from it: ghouls
    // needs nothing, and upright changes the flags alone.
    MachineConstructor machine = construct_cps1;
    std::span<const InputPortDef> ports = cps1_ports;
    RomList roms = roms_of<Cps1Layout{}>;
    u32 flags = ORIENT_ROT0;
};

// The short name also serves as the title.
constexpr GameRecord game(const char* name, const Setup& setup = {}) {
    return {name,          "",          "????",     name,        "Capcom",
            setup.machine, setup.ports, setup.roms, setup.flags, cps_gfx_convert};
}

constexpr GameRecord clone(const GameRecord& parent, const char* name, CloneChanges changes = {}) {
    return clone_of(parent, name, name, changes);
}

constexpr Setup forgottn_setup{.machine = forgottn_machine, .ports = forgottn_ports};
constexpr Setup sf2_setup{.machine = sf2_machine, .ports = sf2_ports, .roms = roms_of<sf2_layout>};
constexpr Setup qsound_setup{
    .machine = qsound_machine, .ports = qsound_ports, .roms = roms_of<qsound_layout>};
constexpr Setup upright{.flags = ORIENT_ROT270};

// Parents are named constants because their clones are built from them; games without clones are
// made directly in the table. An identifier can't begin with a digit, hence g1941 and wonders3.
constexpr GameRecord forgottn = game("forgottn", forgottn_setup);
constexpr GameRecord ghouls = game("ghouls");
constexpr GameRecord strider = game("strider");
constexpr GameRecord dw = game("dw");
constexpr GameRecord willow = game("willow");
constexpr GameRecord unsquad = game("unsquad");
constexpr GameRecord ffight = game("ffight");
constexpr GameRecord g1941 = game("1941", upright);
constexpr GameRecord mercs = game("mercs", upright);
constexpr GameRecord mtwins = game("mtwins");
constexpr GameRecord msword = game("msword");
constexpr GameRecord cawing = game("cawing");
constexpr GameRecord nemo = game("nemo");
constexpr GameRecord sf2 = game("sf2", sf2_setup);
constexpr GameRecord wonders3 = game("3wonders");
constexpr GameRecord kod = game("kod");
constexpr GameRecord captcomm = game("captcomm");
constexpr GameRecord knights = game("knights");
constexpr GameRecord sf2ce = game("sf2ce", sf2_setup);
constexpr GameRecord varth = game("varth", upright);
constexpr GameRecord qad = game("qad");
constexpr GameRecord megaman = game("megaman");
constexpr GameRecord wof = game("wof", qsound_setup);
constexpr GameRecord dino = game("dino", qsound_setup);
constexpr GameRecord punisher = game("punisher", qsound_setup);
// Differs from qsound_setup in its ROM list alone, which adds the region that qsound_rom_r looks
// for.
constexpr GameRecord slammast =
    game("slammast", {.machine = qsound_machine,
                      .ports = qsound_ports,
                      .roms = roms_of<Cps1Layout{.qsound = true, .sound_rom_window = true}>});
constexpr GameRecord pang3 = game("pang3", {.machine = pang3_machine});

constexpr GameRecord games[] = {
    forgottn,
    clone(forgottn, "lostwrld"),
    ghouls,
    clone(ghouls, "ghoulsu"),
    clone(ghouls, "daimakai"),
    strider,
    clone(strider, "striderj"),
    clone(strider, "stridrja"),
    dw,
    clone(dw, "dwj"),
    willow,
    clone(willow, "willowj"),
    unsquad,
    clone(unsquad, "area88"),
    ffight,
    clone(ffight, "ffightu"),
    clone(ffight, "ffightj"),
    g1941,
    clone(g1941, "1941j"),
    mercs,
    clone(mercs, "mercsu"),
    clone(mercs, "mercsj"),
    mtwins,
    clone(mtwins, "chikij"),
    msword,
    clone(msword, "mswordu"),
    clone(msword, "mswordj"),
    cawing,
    clone(cawing, "cawingj"),
    nemo,
    clone(nemo, "nemoj"),
    sf2,
    clone(sf2, "sf2ua"),
    clone(sf2, "sf2ub"),
    clone(sf2, "sf2ue"),
    clone(sf2, "sf2ui"),
    clone(sf2, "sf2j"),
    clone(sf2, "sf2ja"),
    clone(sf2, "sf2jc"),
    wonders3,
    clone(wonders3, "3wonderu"),
    clone(wonders3, "wonder3"),
    kod,
    clone(kod, "kodu"),
    clone(kod, "kodj"),
    clone(kod, "kodb", {.flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    captcomm,
    clone(captcomm, "captcomu"),
    clone(captcomm, "captcomj"),
    knights,
    clone(knights, "knightsu"),
    clone(knights, "knightsj"),
    sf2ce,
    clone(sf2ce, "sf2ceua"),
    clone(sf2ce, "sf2ceub"),
    clone(sf2ce, "sf2cej"),
    clone(sf2ce, "sf2rb"),
    clone(sf2ce, "sf2rb2"),
    clone(sf2ce, "sf2red"),
    clone(sf2ce, "sf2v004"),
    clone(sf2ce, "sf2accp2"),
    clone(sf2ce, "sf2t"),
    clone(sf2ce, "sf2tj"),
    varth,
    clone(varth, "varthu"),
    clone(varth, "varthj"),
    game("cworld2j"),
    qad,
    clone(qad, "qadj"),
    game("qtono2"),
    megaman,
    clone(megaman, "rockmanj"),
    wof,
    clone(wof, "wofa"),
    clone(wof, "wofu"),
    clone(wof, "wofj"),
    dino,
    clone(dino, "dinoj"),
    punisher,
    clone(punisher, "punishru"),
    clone(punisher, "punishrj"),
    slammast,
    clone(slammast, "slammasu"),
    clone(slammast, "mbomberj"),
    clone(slammast, "mbombrd"),
    clone(slammast, "mbombrdj"),
    game("pnickj"),
    pang3,
    clone(pang3, "pang3j"),
};

}  // namespace

// A const object at namespace scope is local to its unit by default; extern makes this one visible
// to the rest of the program.
extern const GameTable cps1_games{games};

}  // namespace vesk
