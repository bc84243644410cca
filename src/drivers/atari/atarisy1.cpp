// Atari System 1: a main board with a 68010, and a 6502 with a YM2151, a POKEY and a TMS5220 behind
// a 6522-like interface; a cartridge with the game's program, graphics ROMs and two PROMs that say
// how the graphics are organised. Each game brings its own controls: trackballs turned by 45
// degrees, a stick read through a converter that interrupts when its result is ready, a wheel and
// a pedal.
//
// A window of the program ROM at 0x080000 is banked by a security device on the cartridge that is
// not described; the window shows the ROM as loaded.
#include "drivers/atari/atarisy1.h"

#include <algorithm>

#include "audio/fm/ym2151.h"
#include "audio/psg/pokey.h"
#include "audio/speech/tms5220.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Clocks are in Hz. This one also feeds the divider in `atarisy1_via_w` that sets the speech
// chip's pitch, so changing it changes more than the 68010's speed.
constexpr int main_clock = 7'159'090;
constexpr int sound_clock = 1'789'772;
// This is the 6502's index in the order in which `atarisy1_machine` adds the CPUs: "main" is 0 and
// "sound" is 1. Swapping those two calls would make the bank select reset the wrong CPU.
constexpr int sound_cpu = 1;
// In seconds, so 50 microseconds pass between a read of the converter and its interrupt.
constexpr double conversion_time = 50e-6;

// Chooses what `atarisy1_joystick_r` feeds to the converter; `none` still converts, with a
// constant 0xff.
enum class Stick : u8 { none, digital, analog, pedal };
enum class Trackball : u8 { none, marble, wheel };

// The state that the handlers of both CPUs share. `atarisy1_start` registers all of it except the
// last three fields: the init function sets the stick and trackball kinds, and the timer is made
// at machine start.
struct {
    u8 joystick_value = 0;
    u8 joystick_int = 0;
    u8 joystick_int_enable = 0;
    u8 trackball[2][2]{};
    // Kept between writes so that `atarisy1_bankselect_w` can tell whether bit 7 has changed.
    u16 bankselect = 0x80;
    // The interface to the speech chip: port B and port A, each with its direction, and the rest.
    u8 port_b = 0xff, port_b_dir = 0xff, port_a = 0xff, port_a_dir = 0xff;
    // Only registers 4-14 use their slots here; 0-3 and 15 are held in the port fields above.
    u8 via_registers[16]{};

    // Set by the init function for the run.
    Stick stick = Stick::none;
    Trackball trackball_type = Trackball::none;
    Timer* joystick_timer = nullptr;
} board;

// The callback that `atarisvc_interrupt_reset` installs. The tests run from the lowest priority to
// the highest and each overwrites the last, so the highest pending source wins. With the scanline
// and the sound answer both pending the level is 6; once the answer is acknowledged the next call
// finds only the scanline and gives 3. With nothing pending the level stays 0, which lowers the
// lines.
void atarisy1_update_interrupts() {
    int level = 0;
    // The converter is the one source whose state lives in this driver. Its flag and its enable
    // are kept apart, so a result that arrives while disabled stays pending and interrupts as soon
    // as it is enabled.
    if (board.joystick_int && board.joystick_int_enable) level = 2;
    if (atarisvc_scanline_int_state()) level = 3;
    if (atarisvc_video_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
}

// Lets the program poll the scanline interrupt in bit 7; reading it does not acknowledge it.
u16 atarisy1_int3state_r(u32, u16) { return atarisvc_scanline_int_state() ? 0x0080 : 0; }

// --- Controls -----------------------------------------------------------------------------------

void conversion_done(int value) {
    // Runs when the timer armed by `atarisy1_joystick_r` expires. The value was sampled when the
    // conversion began and travelled as the timer's argument, so a control moved during the 50
    // microseconds does not affect it.
    board.joystick_value = u8(value);
    board.joystick_int = 1;
    // The level is worked out only when asked for, so each change of the flag or the enable must
    // be followed by this call.
    atarisvc_update_interrupts();
}

// Address bit 4 low lets the converter interrupt when it is done.
void set_joystick_int_enable(u32 offset) { board.joystick_int_enable = !bit(offset, 3); }

// Each read starts a conversion of the channel its address names and gives the last one's result.
u16 atarisy1_joystick_r(u32 offset, u16) {
    u8 value = 0xff;
    switch (board.stick) {
    case Stick::digital:
        // Offsets 0-7 test port bits 7-0: with `digital_stick_port`, offset 0 is right, 1 left, 2
        // down and 3 up. A pushed direction converts to 0xf0 and a released one to 0. The test of
        // the offset comes first so that the bit number cannot go below 0.
        value = offset < 8 && bit(input_port_read(0), 7 - int(offset)) ? 0xf0 : 0x00;
        break;
    // Even offsets take port 0 and odd ones port 1, which `roadrunn_ports` fills with Y and X in
    // that order.
    case Stick::analog: value = u8(input_port_read(offset & 1)); break;
    // The channel is ignored here: the pedal is on port 1, since port 0 holds the wheel that
    // `atarisy1_trackball_r` reads.
    case Stick::pedal: value = u8(input_port_read(1)); break;
    case Stick::none: break;
    }
    // Offsets count words, so address bit 4 is offset bit 3: 0xf40000-0xf4000f enable the
    // interrupt and 0xf40010-0xf4001f disable it.
    set_joystick_int_enable(offset);
    // A read acknowledges the previous conversion. This must come before the update below, or
    // level 2 would stay asserted.
    board.joystick_int = 0;
    timer_arm(board.joystick_timer, conversion_time, value);
    atarisvc_update_interrupts();
    // Still the result of the last finished conversion, as the one just started has not reached
    // `conversion_done`. To get a given channel the program reads it once to start it, waits, and
    // reads again.
    return board.joystick_value;
}

// Only the address matters; the data is ignored. Unlike a read, a write neither starts a
// conversion nor clears the pending flag, so enabling here can raise level 2 at once.
void atarisy1_joystick_w(u32 offset, u16, u16) {
    set_joystick_int_enable(offset);
    atarisvc_update_interrupts();
}

// Marble Madness's trackballs sit turned by 45 degrees: the board reads their sum and difference.
u16 atarisy1_trackball_r(u32 offset, u16) {
    switch (board.trackball_type) {
    case Trackball::marble: {
        // Offset bit 1 picks the player and bit 0 the axis, so the four words are player 1's sum
        // and difference, then player 2's.
        const u32 player = (offset >> 1) & 1;
        // Only the even word samples the ports, and it stores both results, so that the odd word
        // read after it belongs to the same moment. An odd read alone gives the older pair's
        // difference.
        if ((offset & 1) == 0) {
            const u8 x = u8(input_port_read(int(player * 2)));
            const u8 y = u8(input_port_read(int(player * 2 + 1)));
            // Both results wrap at 8 bits, as the counters do: x = 0x10 and y = 0x20 give a sum of
            // 0x30 and a difference of 0xf0.
            board.trackball[player][0] = u8(x + y);
            board.trackball[player][1] = u8(x - y);
        }
        return board.trackball[player][offset & 1];
    }
    // All four words give the same wheel position.
    case Trackball::wheel: return u16(input_port_read(0));
    case Trackball::none: break;
    }
    return 0xff;
}

// Bit 7 idles high in the port and is flipped low while a command waits for the 6502, so the main
// program can see whether its last one has been taken.
u16 atarisy1_port4_r(u32, u16) {
    u16 value = u16(input_port_read(4));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x80;
    return value;
}

// The 6502's view of both latches. Bits 3 and 4 idle high in `coin_port`: bit 3 goes low while a
// command waits to be read, and bit 4 while the 6502's own answer has not yet been taken by the
// main CPU.
u8 atarisy1_switch_6502_r(u32) {
    u8 value = u8(input_port_read(5));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x08;
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x10;
    // The self-test switch belongs to port 4, which the main CPU reads; it is copied here into bit
    // 7, low when the switch is on, so that both programs see it.
    if (!bit(input_port_read(4), 6)) value ^= 0x80;
    return value;
}

// The lamps are active low: a 0 in bit 0 lights the one that the address's low bit names.
void atarisy1_led_w(u32 offset, u8 data) { board_led_set(offset & 1, !bit(data, 0)); }

// --- The interface to the TMS5220 ---------------------------------------------------------------

// Port B bit 0 rising writes port A to the chip, bit 1 rising reads its status into port A's
// inputs, bit 2 reads the chip's READY and bit 3 its interrupt; bit 4 sets its clock.
u8 atarisy1_via_r(u32 offset) {
    switch (offset & 15) {
    case 0: {
        // Output bits read back what was latched and input bits start at 0, then the chip's two
        // lines are merged in. After a reset all bits are outputs holding 1, so bits 2 and 3 read
        // 1 whatever the chip does, until the program makes them inputs.
        u8 value = board.port_b & board.port_b_dir;
        // Both lines appear inverted: the bit is set while the chip's function returns 0.
        if (!tms5220_ready_r()) value |= 0x04;
        if (!tms5220_int_r()) value |= 0x08;
        return value;
    }
    // The bits set as inputs hold the status that the last read of the chip latched.
    case 1:
    case 15: return board.port_a;
    case 2: return board.port_b_dir;
    case 3: return board.port_a_dir;
    // The remaining registers only give back what was last written, or 0xff after a reset.
    default: return board.via_registers[offset & 15];
    }
}

void atarisy1_via_w(u32 offset, u8 data) {
    switch (offset & 15) {
    case 0: {
        // The old value is needed to find the edges below. A strobe held high does nothing more;
        // the program must lower it before the next transfer. As a reset leaves the port at 0xff,
        // the first write after it cannot strobe either.
        const u8 previous = board.port_b;
        // Only bits set as outputs take the new data. Input bits keep their latch, so they can
        // never produce an edge.
        board.port_b = u8((previous & ~board.port_b_dir) | (data & board.port_b_dir));
        const u8 rising = board.port_b & ~previous;
        // Port A must hold the byte before this edge. Going from 0xfc to 0xfd, for instance, gives
        // a rising mask of 0x01 and so one write to the chip.
        if (bit(rising, 0)) tms5220_data_w(0, board.port_a);
        if (bit(rising, 1)) {
            // The status replaces only port A's input bits; the output bits keep what the program
            // wrote. It stays there for later reads of register 1 or 15.
            board.port_a =
                u8((board.port_a & board.port_a_dir) | (tms5220_status_r() & ~board.port_a_dir));
        }
        // Bit 4 of the data moves to bit 1 and joins the constant 5, making 5 or 7, so the divider
        // is 11 or 9. That gives 650,826 Hz with the bit clear, the same as the chip's starting
        // clock in `atarisy1_tms5220`, and 795,454 Hz with it set. It uses the raw data, so the
        // direction register has no influence.
        tms5220_set_frequency(main_clock / (16 - (((data >> 3) & 2) | 5)));
        break;
    }
    case 1:
    case 15:
        // This only loads the latch; nothing reaches the speech chip until port B's bit 0 rises.
        board.port_a = u8((board.port_a & ~board.port_a_dir) | (data & board.port_a_dir));
        break;
    // A new direction changes no latched bit and so causes no strobe; it applies from the next
    // write or read of the port.
    case 2: board.port_b_dir = data; break;
    case 3: board.port_a_dir = data; break;
    default: board.via_registers[offset & 15] = data; break;
    }
}

// --- The bank select ----------------------------------------------------------------------------

// Bit 7 low holds the 6502 in reset; bits 3-5 pick the motion objects' bank, bit 2 the playfield's.
void atarisy1_bankselect_w(u32, u16 data, u16 mem_mask) {
    const u16 previous = board.bankselect;
    // A byte write changes only its own half, so the comparison below must use the merged value
    // and not `data`.
    combine_data(board.bankselect, data, mem_mask);
    const int scanline = cpu_current_scanline();
    // The reset line is driven only when bit 7 changes. Going from 0x80 to 0xb8 alters bits 3-5
    // alone, so the banks move and the 6502 runs on undisturbed.
    if (bit(previous ^ board.bankselect, 7)) {
        const bool running = bit(board.bankselect, 7);
        cpu_drive_reset_line(sound_cpu, running ? LINE_CLEAR : LINE_ASSERT);
        // Clears the response path as the 6502 stops, so that an answer from before the reset does
        // not keep level 6 pending.
        if (!running) atarisvc_sound_reset();
    }
    // Passed on at every write together with the beam's position, since the program may change
    // banks in mid-frame.
    atarisy1_set_video_banks(board.bankselect, scanline);
}

// --- The machine --------------------------------------------------------------------------------

void atarisy1_start() {
    atarisvc_start();
    start_state("atarisy1", board, board.joystick_value, board.joystick_int,
                board.joystick_int_enable, board.trackball, board.bankselect, board.port_b,
                board.port_b_dir, board.port_a, board.port_a_dir, board.via_registers);
    // Must exist before the first `atarisy1_machine_reset`, which disables it.
    board.joystick_timer = board_timer("atarisy1", "joystick", conversion_done);
}

// The update callback is installed before the sound latches are reset, the order the shared
// services ask for.
void atarisy1_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(atarisy1_update_interrupts);
    atarisvc_sound_io_reset(sound_cpu);
    board.joystick_value = 0;
    board.joystick_int = 0;
    board.joystick_int_enable = 0;
    // Drops a conversion still under way; otherwise it would end after the reset and raise the
    // interrupt flag just cleared.
    timer_set_enabled(board.joystick_timer, false);
    board.port_b = board.port_b_dir = board.port_a = board.port_a_dir = 0xff;
    std::ranges::fill(board.via_registers, 0xff);
    // Bit 7 is set, meaning the 6502 runs, so a first write with that bit low counts as a change
    // and stops it. The field is set directly: neither the reset line nor the video banks are
    // touched here.
    board.bankselect = 0x80;
}

// clang-format off
constexpr MapRow<u16> atarisy1_map[] = {
    {0x000000, 0x087fff, HANDLER_ROM,              HANDLER_ROM},
    {0x2e0000, 0x2e0001, atarisy1_int3state_r,     {}},
    {0x400000, 0x401fff, HANDLER_RAM,              HANDLER_RAM},
    {0x800000, 0x800001, {},                       atarisy1_xscroll_w},
    {0x820000, 0x820001, {},                       atarisy1_yscroll_w},
    {0x840000, 0x840001, {},                       atarisy1_priority_w},
    {0x860000, 0x860001, {},                       atarisy1_bankselect_w},
    {0x880000, 0x880001, {},                       watchdog_kick16_w},
    {0x8a0000, 0x8a0001, {},                       atarisvc_video_int_ack_w},
    {0x8c0000, 0x8c0001, {},                       atarisvc_eeprom_enable_w},
    {0x900000, 0x9fffff, HANDLER_RAM,              HANDLER_RAM},
    {0xa00000, 0xa01fff, HANDLER_RAM,              {ataripf_0_simple_w, &ataripf_0_base}},
    {0xa02000, 0xa02fff, HANDLER_RAM,              {atarisy1_spriteram_w, &atarimo_0_spriteram}},
    {0xa03000, 0xa03fff, HANDLER_RAM,              {atarian_0_vram_w, &atarian_0_base}},
    {0xb00000, 0xb007ff, HANDLER_RAM,              {paletteram16_IIIIRRRRGGGGBBBB_w, &paletteram16}},
    {0xf00000, 0xf00fff, atarisvc_eeprom_r,        {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xf20000, 0xf20007, atarisy1_trackball_r,     {}},
    {0xf40000, 0xf4001f, atarisy1_joystick_r,      atarisy1_joystick_w},
    {0xf60000, 0xf60003, atarisy1_port4_r,         {}},
    {0xfc0000, 0xfc0001, atarisvc_sound_r,         {}},
    {0xfe0000, 0xfe0001, {},                       atarisvc_sound_w},
};

// The row of ignored writes at 0x1820-0x1827 overlaps the two lamp addresses above it, so keep the
// order of these rows. ROM is mapped from 0x4000, though some sets load their first sound chip
// only at 0x8000.
constexpr MapRow<u8> atarisy1_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x100f, atarisy1_via_r,          atarisy1_via_w},
    {0x1800, 0x1800, {},                      YM2151_select_0_w},
    {0x1801, 0x1801, YM2151_status_0_r,       YM2151_data_0_w},
    {0x1810, 0x1810, atarisvc_6502_sound_r,   atarisvc_6502_sound_w},
    {0x1820, 0x1820, atarisy1_switch_6502_r,  {}},
    {0x1824, 0x1825, {},                      atarisy1_led_w},
    {0x1820, 0x1827, {},                      HANDLER_NOP},
    {0x1870, 0x187f, POKEY_0_r,               POKEY_0_w},
    {0x4000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout atarisy1_alpha_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 2,
                                               .plane_offset = {0, 4},
                                               .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                               .y_offset = steps(0, 8, 16),
                                               .element_increment = 128};

// The other sets are built at video start from the PROMs.
constexpr GraphicsDecodeEntry atarisy1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &atarisy1_alpha_layout, 0, 64},
};

// The clock is exactly half of `main_clock`. The chip's interrupt goes to the shared services,
// which merge it with the timed one into the 6502's IRQ.
constexpr YM2151Interface atarisy1_ym2151{.num = 1,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {stereo_levels(80, 80)},
                                          .irq_handler = {atarisvc_ym2151_irq}};
constexpr POKEYInterface atarisy1_pokey{.num = 1, .baseclock = sound_clock, .mixing_level = {40}};
constexpr TMS5220Interface atarisy1_tms5220{.baseclock = 650'826, .mixing_level = 100};

// Ties the tables and functions above into one board that all the games use; what differs between
// games comes from their init function, ports and ROMs.
void atarisy1_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68010, main_clock)
        ->memory(atarisy1_map)
        .vblank_irq(atarisvc_video_int_raise);
    // No periodic interrupt is set up for the 6502: its NMI comes from the command latch and its
    // IRQ from the YM2151.
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)->memory(atarisy1_sound_map);
    md.machine_start_fn = atarisy1_start;
    md.machine_reset_fn = atarisy1_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = atarisy1_graphics;
    // One 16-bit word a colour: the 0x800 bytes of palette RAM at 0xb00000 hold 1024.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, atarisy1_video_start, atarisy1_video_update);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", atarisy1_ym2151);
    mdesc_add_sound(md, "pokey", atarisy1_pokey);
    mdesc_add_sound(md, "tms", atarisy1_tms5220);
}

// --- Init functions -----------------------------------------------------------------------------

void init_common(u16 loop_1, u16 loop_2, Stick stick, Trackball trackball) {
    // This variable is shared with other drivers, so it is emptied for each game; with no factory
    // table a first run starts from an erased EEPROM.
    atarisvc_eeprom_default = {};
    // The two addresses belong to each game's own sound program. In all five pairs below the
    // second lies 0x18 past the first.
    atarisvc_init_6502_speedup(sound_cpu, loop_1, loop_2);
    board.stick = stick;
    board.trackball_type = trackball;
}

void init_marble() { init_common(0x8108, 0x8120, Stick::none, Trackball::marble); }
void init_peterpak() { init_common(0x8101, 0x8119, Stick::digital, Trackball::none); }
void init_indytemp() { init_common(0x410b, 0x4123, Stick::digital, Trackball::none); }
void init_roadrunn() { init_common(0x8106, 0x811e, Stick::analog, Trackball::none); }
// The one game that uses both devices: the wheel is read through the trackball's addresses and the
// pedal through the converter.
void init_roadblst() { init_common(0x410b, 0x4123, Stick::pedal, Trackball::wheel); }

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto empty_port = port(active_low(0xffff, IPT_UNUSED));

// Bit 4 is the vertical blank, bit 6 the self-test switch; the board fills in bit 7.
template <typename... Parts>
constexpr auto system_port(const Parts&... parts) {
    // The caller's parts must cover bits 0-3 exactly, as the rest of the 16 bits is filled here.
    // The result has to be the fifth port of a list, because the read handlers ask for port 4 by
    // number.
    return port(parts..., active_low(0x10, IPT_VBLANK), active_low(0x20, IPT_UNUSED),
                service_mode(0x40), active_low(0xff80, IPT_UNUSED));
}

// Must be the sixth port, which `atarisy1_switch_6502_r` reads as number 5. Its unused bits idle
// high, and that is what makes the flips there active low.
constexpr auto coin_port = port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                                active_low(0x04, IPT_COIN3), active_low(0xfff8, IPT_UNUSED));

constexpr AnalogRange trackball_range{.sensitivity = 30, .key_delta = 30};

// The order is fixed by `atarisy1_trackball_r`: X then Y for player 1 in ports 0 and 1, the same
// for player 2 in 2 and 3.
constexpr auto marble_ports =
    join(port(analog(0x00ff, IPT_TRACK_X | IPF_REVERSE, trackball_range)),
         port(analog(0x00ff, IPT_TRACK_Y, trackball_range)),
         port(analog(0x00ff, IPT_TRACK_X | ipf_player(2) | IPF_REVERSE, trackball_range)),
         port(analog(0x00ff, IPT_TRACK_Y | ipf_player(2), trackball_range)),
         system_port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
                     active_low(0x0c, IPT_UNUSED)),
         coin_port);

// Active high, unlike the buttons, because the converter handler takes a set bit as a pushed
// direction.
constexpr auto digital_stick_port =
    port(active_low(0x0f, IPT_UNUSED),
         joystick_8way(1, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::high),
         active_low(0xff00, IPT_UNUSED));

// The empty ports keep the system and coin ports at numbers 4 and 5. Start 1 and button 1 share
// bit 0, so the program sees either as the same press.
constexpr auto peterpak_ports =
    join(digital_stick_port, empty_port, empty_port, empty_port,
         system_port(active_low(0x01, IPT_START1), active_low(0x01, IPT_BUTTON1),
                     active_low(0x02, IPT_START2), active_low(0x04, IPT_BUTTON2),
                     active_low(0x08, IPT_UNUSED)),
         coin_port);

constexpr auto indytemp_ports =
    join(digital_stick_port, empty_port, empty_port, empty_port,
         system_port(active_low(0x01, IPT_START1), active_low(0x01, IPT_BUTTON1),
                     active_low(0x02, IPT_START2), active_low(0x04, IPT_UNKNOWN),
                     active_low(0x08, IPT_UNUSED)),
         coin_port);

// The rest position is the exact middle, with 0x70 of travel each way.
constexpr AnalogRange stick_range{.rest = 0x80, .min = 0x10, .max = 0xf0};

constexpr auto roadrunn_ports =
    join(port(analog(0x00ff, IPT_AD_STICK_Y, stick_range)),
         port(analog(0x00ff, IPT_AD_STICK_X | IPF_REVERSE, stick_range)), empty_port, empty_port,
         system_port(active_low(0x01, IPT_START1), active_low(0x01, IPT_BUTTON1),
                     active_low(0x02, IPT_START2), active_low(0x04, IPT_BUTTON2),
                     active_low(0x08, IPT_BUTTON3)),
         coin_port);

// Port 0 is the wheel, centred at 0x40 in 7 bits; port 1 is the pedal, 0 when released.
constexpr auto roadblst_ports =
    join(port(analog(0x00ff, IPT_DIAL | IPF_REVERSE,
                     {.rest = 0x40, .min = 0x00, .max = 0x7f, .sensitivity = 25})),
         port(analog(0x00ff, IPT_PEDAL, {.min = 0x00, .max = 0xff, .key_delta = 64})), empty_port,
         empty_port,
         system_port(active_low(0x01, IPT_BUTTON3), active_low(0x02, IPT_BUTTON2),
                     active_low(0x0c, IPT_UNUSED)),
         coin_port);

// --- ROMs ---------------------------------------------------------------------------------------

// A cartridge's files whose names are not known say what goes in them, numbered in load order
// past the main board's, which every set shares.
template <size_t N>
constexpr RomRows<N> numbered(RomRows<N> list) {
    // Each pass handles one region: `header` is its first row and `end` stops at the next region's
    // row or the end of the list. The list must therefore begin with a region row.
    for (size_t header = 0, end = 1; header < list.size(); header = end++) {
        // The unnamed files are counted first because the number depends on the total: a lone file
        // gets 0, several get 1, 2, 3 and so on. The three sound chips of `indytemp_roms` become 1
        // to 3, while its single graphics file gets 0.
        int files = 0;
        for (; end < list.size() && list[end].kind != ROM_REGION; ++end) {
            files += list[end].kind == ROM_LOAD && !list[end].name;
        }
        int number = 0;
        for (size_t row = header; row < end; ++row) {
            // Named files and rows that load no new file take no number, so the main board's chips
            // do not shift the count.
            if (list[row].kind != ROM_LOAD || list[row].name) continue;
            list[row].name = unknown_file_name(list[header].region, files == 1 ? 0 : ++number);
        }
    }
    return list;
}

// A null name marks a file for `numbered` to fill in; a list that uses it must go through that
// function.
constexpr const char* none = nullptr;

constexpr auto board_program = rom_interleaved(0x00000, 0x4000, {"136032.205", "136032.206"});
constexpr auto board_alpha = rom_image(REGION_TYPE_GFX1, "136032.107", 0x2000, REGIONFLAG_DISPOSE);
// Ends at 0x87fff, the last byte of the program ROM's map row, and so fixes the CPU region's
// length at 0x88000.
constexpr auto window_pair = rom_interleaved(0x80000, 0x4000, {none, none});

constexpr auto unnamed_proms = join(rom_region(REGION_TYPE_PROMS, 0x400),
                                    rom_load(none, 0x000, 0x200), rom_load(none, 0x200, 0x200));

constexpr auto unnamed_graphics(u32 length) {
    return join(rom_region(REGION_TYPE_GFX2, length, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
                rom_load(none, 0, length));
}

// One layout serves both the set with known names and its clones, so their offsets and sizes
// cannot drift apart.
template <bool Named>
constexpr auto marble_files() {
    constexpr auto name = [](const char* known) { return Named ? known : none; };
    // In the graphics region the fill with 0xff must come before the three loads at 0x34000,
    // 0x3c000 and 0x44000, or it would wipe them; what remains of it is the gaps between those
    // chips.
    return join(
        rom_region(REGION_TYPE_CPU1, 0x88000), board_program,
        rom_interleaved(0x10000, 0x4000, {name("136033.623"), name("136033.624")}),
        rom_interleaved(0x18000, 0x4000, {name("136033.625"), name("136033.626")}),
        rom_interleaved(0x20000, 0x4000, {name("136033.627"), name("136033.628")}),
        rom_interleaved(0x28000, 0x4000, {name("136033.229"), name("136033.630")}),
        rom_interleaved(0x80000, 0x4000, {name("136033.107"), name("136033.108")}),
        rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(name("136033.421"), 0x8000, 0x4000),
        rom_load(name("136033.422"), 0xc000, 0x4000), board_alpha,
        rom_region(REGION_TYPE_GFX2, 0x60000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
        rom_series(0x00000, 0x4000,
                   {name("136033.137"), name("136033.138"), name("136033.139"), name("136033.140"),
                    name("136033.141"), name("136033.142"), name("136033.143"), name("136033.144"),
                    name("136033.145"), name("136033.146")}),
        rom_fill(0x30000, 0x30000, 0xff), rom_load(name("136033.149"), 0x34000, 0x4000),
        rom_load(name("136033.151"), 0x3c000, 0x4000),
        rom_load(name("136033.153"), 0x44000, 0x4000), rom_region(REGION_TYPE_PROMS, 0x400),
        rom_load(name("136033.118"), 0x000, 0x200), rom_load(name("136033.119"), 0x200, 0x200));
}

constexpr auto marble_roms = marble_files<true>();
constexpr auto marble_clone_roms = numbered(marble_files<false>());

// The program of Marble Madness's plan: pairs of 16 KB chips.
constexpr auto small_program = join(rom_region(REGION_TYPE_CPU1, 0x88000), board_program,
                                    rom_interleaved(0x10000, 0x4000, {none, none}),
                                    rom_interleaved(0x18000, 0x4000, {none, none}),
                                    rom_interleaved(0x20000, 0x4000, {none, none}),
                                    rom_interleaved(0x28000, 0x4000, {none, none}), window_pair);

// Fills 0x8000-0xffff; the second chip carries the 6502's vectors at the top of its address space.
constexpr auto two_sound_chips =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(none, 0x8000, 0x4000),
         rom_load(none, 0xc000, 0x4000));

constexpr auto peterpak_roms = numbered(
    join(small_program, two_sound_chips, board_alpha, unnamed_graphics(0x90000), unnamed_proms));

constexpr auto indytemp_roms =
    numbered(join(small_program, rom_region(REGION_TYPE_CPU2, 0x10000),
                  rom_series(0x4000, 0x4000, {none, none, none}), board_alpha,
                  unnamed_graphics(0xc0000), unnamed_proms));

// Pairs of 32 KB chips up to the window.
constexpr auto roadrunn_roms = numbered(join(
    rom_region(REGION_TYPE_CPU1, 0x88000), board_program,
    rom_interleaved(0x10000, 0x8000, {none, none}), rom_interleaved(0x20000, 0x8000, {none, none}),
    rom_interleaved(0x30000, 0x8000, {none, none}), rom_interleaved(0x40000, 0x8000, {none, none}),
    rom_interleaved(0x50000, 0x8000, {none, none}), rom_interleaved(0x60000, 0x8000, {none, none}),
    rom_interleaved(0x70000, 0x8000, {none, none}), window_pair, two_sound_chips, board_alpha,
    unnamed_graphics(0x100000), unnamed_proms));

// 64 KB chips whose halves lie 0x40000 apart.
constexpr auto split_pair(u32 offset) {
    // The order of the rows matters, since each continue row takes the rest of the file loaded
    // just before it. With offset 0x10000, the first chip's halves go to the even bytes from
    // 0x10000 and from 0x50000, and the second chip's to the odd bytes beside them.
    return join(rom_load(none, offset, 0x8000, every_other_byte),
                rom_continue(offset + 0x40000, 0x8000),
                rom_load(none, offset + 1, 0x8000, every_other_byte),
                rom_continue(offset + 0x40001, 0x8000));
}

constexpr auto roadblst_roms = numbered(join(
    rom_region(REGION_TYPE_CPU1, 0x88000), board_program, split_pair(0x10000), split_pair(0x20000),
    window_pair, two_sound_chips, board_alpha, unnamed_graphics(0x120000), unnamed_proms));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION;
constexpr const char* atari_games = "Atari Games";

// The records that have clones are named objects so that `clone_of` can refer to them; the others
// are written straight into the table.
constexpr GameRecord marble{"marble",     "",
                            "1984",       "Marble Madness (set 1)",
                            atari_games,  atarisy1_machine,
                            marble_ports, marble_roms,
                            flags,        init_marble};

constexpr GameRecord indytemp{"indytemp",     "",
                              "1985",         "Indiana Jones and the Temple of Doom (set 1)",
                              atari_games,    atarisy1_machine,
                              indytemp_ports, indytemp_roms,
                              flags,          init_indytemp};

constexpr GameRecord roadblst{"roadblst",     "",
                              "1987",         "Road Blasters (set 1)",
                              atari_games,    atarisy1_machine,
                              roadblst_ports, roadblst_roms,
                              flags,          init_roadblst};

// Marble Madness's clones replace the ROM list because the parent's carries real file names; the
// other clones pass no list of their own.
constexpr GameRecord games[] = {
    marble,
    clone_of(marble, "marble2", "Marble Madness (set 2)", {.rom_list = marble_clone_roms}),
    clone_of(marble, "marble3", "Marble Madness (set 3)", {.rom_list = marble_clone_roms}),
    clone_of(marble, "marble4", "Marble Madness (set 4)", {.rom_list = marble_clone_roms}),
    {"peterpak", "", "1984", "Peter Pack-Rat", atari_games, atarisy1_machine, peterpak_ports,
     peterpak_roms, flags, init_peterpak},
    indytemp,
    clone_of(indytemp, "indytem2", "Indiana Jones and the Temple of Doom (set 2)"),
    clone_of(indytemp, "indytem3", "Indiana Jones and the Temple of Doom (set 3)"),
    clone_of(indytemp, "indytem4", "Indiana Jones and the Temple of Doom (set 4)"),
    clone_of(indytemp, "indytemd", "Indiana Jones and the Temple of Doom (German)"),
    {"roadrunn", "", "1985", "Road Runner", atari_games, atarisy1_machine, roadrunn_ports,
     roadrunn_roms, flags, init_roadrunn},
    roadblst,
    clone_of(roadblst, "roadbls2", "Road Blasters (set 2)"),
};

}  // namespace

// A const object at namespace scope is local to its file by default; `extern` makes this one
// visible to the rest of the program.
extern const GameTable atarisy1_games{games};

}  // namespace vesk
