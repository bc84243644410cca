// Toaplan's first 68000 boards, from Rally Bike to Vimana: a 68000 at 10 MHz, a Z80 that runs the
// YM3812 and reads the controls through 2 KB of RAM that the 68000 also sees, and the BCU and FCU
// video of toaplan1_video.cpp. Demon's World adds a TMS32010 that works on the 68000's RAM. Fire
// Shark, Same! Same! Same! and Vimana have a sound processor whose program is not known; they run
// without it, their 68000 reading the controls itself.
#include "drivers/toaplan/toaplan1.h"

#include "audio/fm/ym3812.h"
#include "drivers/toaplan/dsp_link.h"

namespace vesk {
namespace {

using namespace toaplan1;

// The CPU numbers follow the order in which the constructors add them: the 68000 is 0, the Z80 is
// 1 and Demon's World's DSP is 2. Adding a CPU earlier would send resets and interrupts to the
// wrong one.
constexpr int sound_cpu = 1;
constexpr int dsp_cpu = 2;

// Bound by sound_map when the Z80's memory is laid out; the 68000 reaches it through shared_r and
// shared_w, which keep the index below 0x800.
MappedRam<u8> shared_ram;  // the Z80's RAM, the first 2 KB of which the 68000 also sees
MappedRam<u16> main_ram;   // Demon's World: what the DSP reaches

struct {
    // Gates the VBLANK interrupt. It is false after a reset, so the 68000 gets no interrupt until
    // its program writes a nonzero byte.
    bool int_enable = false;
    // Used by Rally Bike's coin port alone: coins are not counted until command 0x0f has set it.
    bool coin_counter_enable = false;
    bool resets_sound_on_bcu = false;  // boards without a port for it, set by the game
    // Set when the DSP writes zero to one of the first two words of main RAM, and cleared by its
    // next data write of another kind. dsp_bio_w reads it to learn whether the 68000 may run
    // again.
    bool dsp_execute = false;
    u32 dsp_address = 0;  // a byte offset into the 68000's RAM
    // The top three bits of the DSP's address word, moved up to form the high part of a 68000
    // address. Just one value, dsp_segment_main_ram, leads to memory.
    u32 dsp_segment = 0;
} board;

// --- Sound and coins ----------------------------------------------------------------------------

void reset_sound() {
    error_log_printf("PC:%04x  Resetting Sound CPU and Sound chip (%08x)\n",
                     activecpu_get_pc_byte(), 0);
    YM3812_irq_reset_0();
    // The size is tested before the slot is read, so a machine with fewer CPUs never indexes past
    // the span. The type is tested too, so a different processor in slot 1 is not pulsed.
    const std::span<const CpuSlot> cpus = Machine->mdesc->used_cpus();
    if (cpus.size() > sound_cpu && cpus[sound_cpu].type() == CPU_Z80) {
        cpu_drive_reset_line(sound_cpu, LINE_PULSE);
    }
}

// The whole word must be zero, not just its low byte: 0x0000 resets the sound, while 0x0100 is
// ignored. A write to the high byte alone does nothing.
void sound_reset_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask) && data == 0) reset_sound();
}

// Zero Wing and Out Zone have no port for it: the first BCU write after new tile offsets resets
// the sound.
void bcu_control_w(u32 offset, u16 data, u16) {
    error_log_printf("BCU tile controller register:%02x now = %04x\n", offset, data);
    // The pending mark is cleared before the reset, so the BCU writes that follow leave the sound
    // running until the mark is set again. Boards with their own reset port leave here at once and
    // keep the mark as it is.
    if (!board.resets_sound_on_bcu || !video.reset_pending) return;
    video.reset_pending = false;
    reset_sound();
}

void int_enable_w(u32, u8 data) { board.int_enable = data != 0; }

// The byte is a command, not a set of bits. Lockout true shuts a slot and false opens it, so 0x00
// shuts them all and 0x0c or 0xec opens them all.
void coin_control_w(u32, u8 data) {
    error_log_printf("Z80 writing %02x to coin control\n", data);
    switch (data) {
    case 0x00: coin_lockout_set_all(true); break;
    case 0x01: coin_lockout_set(0, true); break;
    case 0x02: coin_lockout_set(1, true); break;
    case 0x08: coin_lockout_set(2, false); break;
    case 0x09: coin_lockout_set(0, false); break;
    case 0x0a: coin_lockout_set(1, false); break;
    case 0x0c:
    case 0xec: coin_lockout_set_all(false); break;
    case 0xe1:
    case 0xe2:
        // The command less its base gives the slot: 0xe2 - 0xe1 = 1. The counter is switched on
        // and straight off again, so one command counts one coin and leaves the counter ready for
        // the next; the slot is then locked.
        coin_counter_update(data - 0xe1, true);
        coin_counter_update(data - 0xe1, false);
        coin_lockout_set(data - 0xe1, true);
        break;
    case 0xed:
    case 0xee:
        // Counts as 0xe1 and 0xe2 do, but leaves the lockout alone: 0xee - 0xed = 1 counts a coin
        // in slot 1.
        coin_counter_update(data - 0xed, true);
        coin_counter_update(data - 0xed, false);
        break;
    // Accepted without effect, so that they are not logged as unknown.
    case 0xe4:
    case 0xe8: break;
    default:
        error_log_printf("PC:%04x  Writing unknown data (%04x) to coin count/lockout port\n",
                         activecpu_get_pc_byte(), data);
    }
}

// Here the 68000 writes the port itself, with 16-bit words. Anything in the high byte is logged
// and then dropped; the low byte goes on to the same commands the Z80 uses on other boards. A
// write to the high byte alone changes no coin state.
void fireshrk_coin_control_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask) && data > 0xff) {
        error_log_printf("PC:%04x  Writing unknown MSB data (%04x) to coin count/lockout port\n",
                         activecpu_get_pc_byte(), data);
    }
    if (accessing_low_byte(mem_mask)) coin_control_w(offset, low_byte(data));
}

void rallybik_coin_control_w(u32, u8 data) {
    // Commands 0x08 to 0x0b pick a counter through this table, because the middle two are swapped:
    // 0x09 counts on counter 2 and 0x0a on counter 1.
    constexpr u32 counters[] = {0, 2, 1, 3};
    switch (data) {
    case 0x08:
    case 0x09:
    case 0x0a:
    case 0x0b:
        // Until 0x0f has been written, count commands are dropped, so whatever the program sends
        // to these commands while starting up adds no coins.
        if (!board.coin_counter_enable) break;
        coin_counter_update(counters[data - 0x08], true);
        coin_counter_update(counters[data - 0x08], false);
        break;
    case 0x0c:
    case 0x0d:
        // One comparison serves both commands: 0x0c makes it true and locks slots 0 and 2, 0x0d
        // makes it false and opens them.
        coin_lockout_set(0, data == 0x0c);
        coin_lockout_set(2, data == 0x0c);
        break;
    case 0x0e:
        coin_lockout_set(1, true);
        coin_lockout_set(3, true);
        break;
    // Opens slots 1 and 3, the reverse of 0x0e, and also lets the counters work from now on.
    // Nothing but a machine reset turns them off again.
    case 0x0f:
        coin_lockout_set(1, false);
        coin_lockout_set(3, false);
        board.coin_counter_enable = true;
        break;
    default:
        error_log_printf("PC:%04x  Writing unknown data (%04x) to coin count/lockout port\n",
                         activecpu_get_pc_byte(), data);
    }
}

// The Z80's line follows the YM3812's level: it stays asserted until the chip reports that its
// interrupt has gone, or is reset.
void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// Runs at VBLANK. With the enable off the interrupt is skipped, not saved up: enabling it later in
// the frame does not bring it back.
void main_interrupt() {
    if (board.int_enable) generate_interrupt(4, LINE_HOLD);
}

// --- Demon's World's DSP ------------------------------------------------------------------------

constexpr u32 dsp_segment_main_ram = 0xc00000;
// 16 KB in words, the size of the RAM at 0xc00000 in demonwld_rows. It must stay a power of two,
// because dsp_word uses it less one as a mask.
constexpr u32 main_ram_words = 0x2000;

// The 68000 hands over by writing 0, which starts the DSP and stops the 68000 itself; the DSP
// gives control back through dsp_bio_w. Writing 1 turns the DSP off. The whole word is compared,
// so a stray high byte makes the command unknown.
void dsp_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    switch (data) {
    case 0:
        error_log_printf("Turning DSP on and 68000 off\n");
        toaplan::dsp_on_main_off(dsp_cpu);
        break;
    case 1:
        error_log_printf("Turning DSP off\n");
        toaplan::dsp_off(dsp_cpu);
        break;
    default:
        error_log_printf("68000:%04x  writing unknown command %08x to %08x\n",
                         activecpu_get_pc_byte(), data, 0xe0000a);
    }
}

void dsp_address_w(u32, u16 data, u16) {
    // The low 13 bits are a word number and the top 3 choose the segment. For 0x6001 the offset is
    // 1 * 2 = 2 and the segment is 0x6000 << 9 = 0xc00000, so the DSP points at the 68000's
    // 0xc00002.
    board.dsp_address = u32(data & 0x1fff) * 2;
    board.dsp_segment = u32(data & 0xe000) << 9;
    error_log_printf("DSP PC:%04x IO write %04x (%08x) at port 0\n", activecpu_get_pc_byte(), data,
                     board.dsp_segment + board.dsp_address);
}

// Turns the latched address into a pointer, or null when the segment is not main RAM; both callers
// must test for that. The byte offset is halved because main_ram is an array of words, and the
// mask keeps the index inside it.
u16* dsp_word() {
    if (board.dsp_segment != dsp_segment_main_ram) return nullptr;
    return &main_ram[(board.dsp_address / 2) & (main_ram_words - 1)];
}

void dsp_data_w(u32, u16 data, u16) {
    // Cleared before anything else, so even a write that lands outside main RAM cancels an earlier
    // signal.
    board.dsp_execute = false;
    error_log_printf("DSP PC:%04x IO write %04x at %08x (port 1)\n", activecpu_get_pc_byte(), data,
                     board.dsp_segment + board.dsp_address);
    u16* const word = dsp_word();
    if (!word) {
        error_log_printf("DSP PC:%04x Warning !!! IO writing to %08x (port 1)\n",
                         activecpu_get_pc_byte(), board.dsp_segment + board.dsp_address);
        return;
    }
    *word = data;
    // Offsets are even, so below 3 means 0 or 2, the first two words of main RAM. A zero there is
    // the DSP's sign that its work is done; a nonzero value, or a zero elsewhere, leaves the flag
    // clear.
    if (board.dsp_address < 3 && data == 0) board.dsp_execute = true;
}

// Reading leaves dsp_execute as it was. Outside main RAM the DSP gets 0 and the access is logged.
u16 dsp_data_r(u32, u16) {
    const u16* const word = dsp_word();
    if (!word) {
        error_log_printf("DSP PC:%04x Warning !!! IO reading from %08x (port 1)\n",
                         activecpu_get_pc_byte(), board.dsp_segment + board.dsp_address);
        return 0;
    }
    error_log_printf("DSP PC:%04x IO read %04x at %08x (port 1)\n", activecpu_get_pc_byte(), *word,
                     board.dsp_segment + board.dsp_address);
    return *word;
}

// Ends the DSP's turn. The program first writes zero to the start of main RAM, which sets
// dsp_execute, and then zero here; with the flag clear, the same zero is not reported as waking
// the 68000.
void dsp_bio_w(u32, u16 data, u16) {
    error_log_printf("DSP PC:%04x IO write %04x at port 3\n", activecpu_get_pc_byte(), data);
    if (data == 0 && board.dsp_execute) error_log_printf("Turning 68000 on\n");
    toaplan::dsp_bio_w(dsp_cpu, data, board.dsp_execute);
}

// clang-format off
constexpr MapRow<u16> dsp_map[] = {
    {0x0000, 0x011f, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x8fff, HANDLER_ROM, HANDLER_ROM},
};

// The rows are in bytes while the DSP counts its ports in words, so port n lies at 2n: the port 3
// of the log messages is at 0x06.
constexpr MapRow<u16> dsp_io[] = {
    {0x00, 0x01, {},         dsp_address_w},
    {0x02, 0x03, dsp_data_r, dsp_data_w},
    {0x04, 0x05, {},         HANDLER_NOP},
    {0x06, 0x07, {},         dsp_bio_w},
};
// clang-format on

// --- The 68000's maps ---------------------------------------------------------------------------

// Where each board put its chips.
struct Places {
    u32 io;   // VBLANK, interrupt enable, BCU control, then the colours 0x4000 and 0x6000 on
    u32 bcu;  // BCU flip, layer pointer, layer data, and from 0x10 on the scrolls
    u32 fcu;  // frame done, sprite pointer, sprite data, sprite size
    u32 tile_offsets;  // and the FCU's flip 6 further on
};

// What every board has, wherever it has it. The FCU's flip is absent on Rally Bike, and Rally
// Bike's sprite RAM is in the map where the others have their FCU.
template <typename Rows>
constexpr auto chips_at(Places at, const Rows& extra) {
    // The offsets are the same on all boards and only the bases move. With Truxton's io base of
    // 0x140000 the two palettes land at 0x144000 and 0x146000.
    const MapRow<u16> rows[] = {
        {at.io + 0x0000, at.io + 0x0001, in_port_0_word_r, {}},
        {at.io + 0x0002, at.io + 0x0003, {}, lsb_w<int_enable_w>},
        {at.io + 0x0008, at.io + 0x000f, {}, bcu_control_w},
        {at.io + 0x4000, at.io + 0x47ff, color_r<0>, color_w<0>},
        {at.io + 0x6000, at.io + 0x67ff, color_r<1>, color_w<1>},
        {at.bcu + 0x00, at.bcu + 0x01, {}, bcu_flip_w},
        {at.bcu + 0x02, at.bcu + 0x03, layer_pointer_r, layer_pointer_w},
        {at.bcu + 0x04, at.bcu + 0x07, layer_data_r, layer_data_w},
        {at.bcu + 0x10, at.bcu + 0x1f, scroll_r, scroll_w},
        {at.tile_offsets, at.tile_offsets + 3, {}, tiles_offset_w},
    };
    // The board's own rows go ahead of the common ones. Keep that order: Rally Bike has a row of
    // its own at 0x100004 to 0x100007, the same addresses as the common layer data, with a
    // different read handler.
    return join_maps(extra, rows);
}

// Adds the sprite chip's eight bytes and its flip register, then lets chips_at put in the rest.
// The result runs from the board's rows through the FCU's to the common ones.
template <typename Rows>
constexpr auto fcu_board(Places at, const Rows& extra) {
    const MapRow<u16> fcu[] = {
        {at.fcu + 0x0, at.fcu + 0x1, frame_done_r, {}},
        {at.fcu + 0x2, at.fcu + 0x3, sprite_pointer_r, sprite_pointer_w},
        {at.fcu + 0x4, at.fcu + 0x5, sprite_data_r, sprite_data_w},
        {at.fcu + 0x6, at.fcu + 0x7, sprite_size_r, sprite_size_w},
        {at.tile_offsets + 6, at.tile_offsets + 7, {}, fcu_flip_w},
    };
    return chips_at(at, join_maps(extra, fcu));
}

// The RAM is a byte wide and sits on the low half of the 68000's bus, so 2 KB fill a window of 4
// KB. On Truxton the word at 0x180002 is byte 1, which the Z80 sees at 0x8001.
constexpr auto& shared_r = lsb_r<shared_ram_r<shared_ram, 0x7ff>>;
constexpr auto& shared_w = lsb_w<shared_ram_w<shared_ram, 0x7ff>>;

// clang-format off
constexpr MapRow<u16> rallybik_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM,         HANDLER_RAM},
    {0x0c0000, 0x0c0fff, HANDLER_RAM,         {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x100004, 0x100007, rallybik_layer_data_r, layer_data_w},
    {0x180000, 0x180fff, shared_r,            shared_w},
    {0x1c8000, 0x1c8001, {},                  sound_reset_w},
};
// Built with chips_at, which never looks at the FCU's base, so the 0 there is not an address in
// use.
constexpr auto rallybik_map = chips_at({0x140000, 0x100000, 0, 0x1c0000}, rallybik_rows);

constexpr MapRow<u16> truxton_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM, HANDLER_RAM},
    {0x180000, 0x180fff, shared_r,    shared_w},
    {0x1d0000, 0x1d0001, {},          sound_reset_w},
};
constexpr auto truxton_map = fcu_board({0x140000, 0x100000, 0x0c0000, 0x1c0000}, truxton_rows);

constexpr MapRow<u16> hellfire_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x040000, 0x047fff, HANDLER_RAM, HANDLER_RAM},
    {0x0c0000, 0x0c0fff, shared_r,    shared_w},
    {0x180008, 0x180009, {},          sound_reset_w},
};
// The sound reset at 0x180008 comes right after the FCU flip, which lies at 0x180000 + 6.
constexpr auto hellfire_map = fcu_board({0x080000, 0x100000, 0x140000, 0x180000}, hellfire_rows);

constexpr MapRow<u16> zerowing_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x080000, 0x087fff, HANDLER_RAM, HANDLER_RAM},
    {0x440000, 0x440fff, shared_r,    shared_w},
};
// With no sound reset row, this map needs resets_sound_on_bcu_reset as the machine's reset
// function.
constexpr auto zerowing_map = fcu_board({0x400000, 0x480000, 0x4c0000, 0x0c0000}, zerowing_rows);

constexpr MapRow<u16> demonwld_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0xc00000, 0xc03fff, HANDLER_RAM, {HANDLER_RAM, &main_ram}},
    {0x600000, 0x600fff, shared_r,    shared_w},
    {0xe00008, 0xe00009, {},          sound_reset_w},
    {0xe0000a, 0xe0000b, {},          dsp_control_w},
};
// The one map that binds main_ram. Its base, 0xc00000, must agree with dsp_segment_main_ram, and
// its length with main_ram_words.
constexpr auto demonwld_map = fcu_board({0x400000, 0x800000, 0xa00000, 0xe00000}, demonwld_rows);

// Bit 7 of the last input is the sound processor's status, which nothing here drives.
constexpr MapRow<u16> fireshrk_rows[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x040000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x0c0000, 0x0c3fff, HANDLER_RAM,      HANDLER_RAM},
    {0x140000, 0x140001, in_port_1_word_r, {}},
    {0x140002, 0x140003, in_port_2_word_r, {}},
    {0x140004, 0x140005, in_port_3_word_r, {}},
    {0x140006, 0x140007, in_port_4_word_r, {}},
    {0x140008, 0x140009, in_port_5_word_r, {}},
    {0x14000a, 0x14000b, lsb_r<in_port_6_r>, {}},
    {0x14000c, 0x14000d, {},               fireshrk_coin_control_w},
};
// The controls that a Z80 reads elsewhere are here in the 68000's own space, as ports 1 to 6 in
// order, and the coin port follows them.
constexpr auto fireshrk_map = fcu_board({0x100000, 0x180000, 0x1c0000, 0x080000}, fireshrk_rows);

constexpr MapRow<u16> outzone_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x240000, 0x243fff, HANDLER_RAM, HANDLER_RAM},
    {0x140000, 0x140fff, shared_r,    shared_w},
};
// Like Zero Wing's, this map has no sound reset row and relies on the BCU write instead.
constexpr auto outzone_map = fcu_board({0x300000, 0x200000, 0x100000, 0x340000}, outzone_rows);

// The first six bytes at 0x440000 belong to the sound processor, which is not there.
constexpr MapRow<u16> vimana_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x480000, 0x487fff, HANDLER_RAM,      HANDLER_RAM},
    {0x440000, 0x440005, {},               HANDLER_NOP},
    {0x440006, 0x440007, in_port_3_word_r, {}},
    {0x440008, 0x440009, in_port_5_word_r, {}},
    {0x44000a, 0x44000b, in_port_1_word_r, {}},
    {0x44000c, 0x44000d, in_port_2_word_r, {}},
    {0x44000e, 0x44000f, in_port_4_word_r, {}},
    {0x440010, 0x440011, in_port_6_word_r, {}},
};
// The inputs come in another order than on Fire Shark, but the port numbers mean the same thing,
// so one toaplan1_ports serves both.
constexpr auto vimana_map = fcu_board({0x400000, 0x4c0000, 0x0c0000, 0x080000}, vimana_rows);
// clang-format on

// --- The Z80 ------------------------------------------------------------------------------------

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
};

struct SoundPorts {
    u32 player1, player2, system, dip_a, dip_b, jumpers, ym3812, coins;
};

// Ties each board's port addresses to the same input numbers: 1 and 2 for the players, 3 and 4 for
// the switches, 5 for coins and start, 6 for the jumpers. The YM3812 takes two ports in a row, so
// the one after at.ym3812 must be free.
constexpr auto sound_io(SoundPorts at, WriteFunction<u8> coin_control = coin_control_w) {
    return std::array<MapRow<u8>, 9>{{
        {at.player1, at.player1, in_port_1_r, {}},
        {at.player2, at.player2, in_port_2_r, {}},
        {at.system, at.system, in_port_5_r, {}},
        {at.dip_a, at.dip_a, in_port_3_r, {}},
        {at.dip_b, at.dip_b, in_port_4_r, {}},
        {at.jumpers, at.jumpers, in_port_6_r, {}},
        {at.ym3812, at.ym3812, YM3812_status_0_r, YM3812_select_0_w},
        {at.ym3812 + 1, at.ym3812 + 1, {}, YM3812_data_0_w},
        {at.coins, at.coins, {}, coin_control},
    }};
}

// The same addresses as Truxton's; the difference is the coin handler, whose commands have other
// meanings.
constexpr auto rallybik_io =
    sound_io({0x00, 0x10, 0x20, 0x40, 0x50, 0x70, 0x60, 0x30}, rallybik_coin_control_w);
constexpr auto truxton_io = sound_io({0x00, 0x10, 0x20, 0x40, 0x50, 0x70, 0x60, 0x30});
constexpr auto hellfire_io = sound_io({0x40, 0x50, 0x60, 0x00, 0x10, 0x20, 0x70, 0x30});
constexpr auto zerowing_io = sound_io({0x00, 0x08, 0x80, 0x20, 0x28, 0x88, 0xa8, 0xa0});
constexpr auto demonwld_io = sound_io({0x80, 0xc0, 0x60, 0xe0, 0xa0, 0x20, 0x00, 0x40});
constexpr auto outzone_io = sound_io({0x14, 0x18, 0x10, 0x08, 0x0c, 0x1c, 0x00, 0x04});

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout tiles_a = planar_layout(8, 4, TopPlane::last);
// Offsets are in bits. Each row is a 16-bit word holding two planes, a byte apiece, and the other
// two planes lie 0x400000 bits, or 512 KB, further on. 32768 tiles of 128 bits fill each half
// exactly, so the region must be 0x100000 bytes.
constexpr GraphicsLayout tiles_b{
    .width = 8,
    .height = 8,
    .total = 32768,
    .planes = 4,
    .plane_offset = {0x400008, 0x400000, 8, 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};
// One ROM to a plane, each a quarter of the region, with sprites stored whole at 16 x 16. In Rally
// Bike's 0x40000 bytes a quarter is 0x10000, which at 32 bytes a sprite gives 2048 of them.
constexpr GraphicsLayout rallybik_sprites{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256,
};

// Tiles use 64 groups of 16 colours from 0, sprites 64 more from 1024. Together they fill the 2048
// colours of the palette, the first half written through color_w<0> and the second through
// color_w<1>.
constexpr GraphicsDecodeEntry graphics(const GraphicsLayout& tiles, const GraphicsLayout& sprites,
                                       int set) {
    return set == 0 ? GraphicsDecodeEntry{REGION_TYPE_GFX1, 0, &tiles, 0, 64}
                    : GraphicsDecodeEntry{REGION_TYPE_GFX2, 0, &sprites, 1024, 64};
}

constexpr GraphicsDecodeEntry standard_graphics[] = {graphics(tiles_a, tiles_a, 0),
                                                     graphics(tiles_a, tiles_a, 1)};
constexpr GraphicsDecodeEntry rallybik_graphics[] = {graphics(tiles_a, rallybik_sprites, 0),
                                                     graphics(tiles_a, rallybik_sprites, 1)};
// Out Zone stores its tiles in the two-plane word layout; for Vimana it is the sprites.
constexpr GraphicsDecodeEntry outzone_graphics[] = {graphics(tiles_b, tiles_a, 0),
                                                    graphics(tiles_b, tiles_a, 1)};
constexpr GraphicsDecodeEntry vimana_graphics[] = {graphics(tiles_a, tiles_b, 0),
                                                   graphics(tiles_a, tiles_b, 1)};

constexpr YM3812Interface toaplan1_ym3812{
    .num = 1, .baseclock = 3'500'000, .mixing_level = {255}, .irq_handler = {sound_irq}};

void machine_start() {
    // resets_sound_on_bcu is left out because it changes only in the reset functions, which set it
    // from the game's setup and not from play.
    start_state("toaplan1_board", board, board.int_enable, board.coin_counter_enable,
                board.dsp_execute, board.dsp_address, board.dsp_segment);
}

// Puts all of board back to its starting values and opens the coin slots. The other reset
// functions replace this one in the machine description, so they have to call it themselves.
void machine_reset() {
    board.int_enable = false;
    board.coin_counter_enable = false;
    board.resets_sound_on_bcu = false;
    board.dsp_execute = false;
    board.dsp_address = 0;
    board.dsp_segment = 0;
    coin_lockout_set_all(false);
}

void resets_sound_on_bcu_reset() {
    machine_reset();
    // Must come after machine_reset, which clears it.
    board.resets_sound_on_bcu = true;
}

// The 68000 holds the DSP until it hands it work.
void demonwld_reset() {
    // The common reset runs first, then the DSP is halted, so dsp_execute and the latched address
    // are clear before the 68000 first starts it.
    machine_reset();
    cpu_suspend_for_reason(dsp_cpu, true, SUSPEND_REASON_HALT);
}

// Builds the machine the boards share. The constructors call it first and then overwrite what
// differs; anything they set before the call would be lost. The map and ports are template
// parameters because their types vary from board to board.
template <typename Map, typename Io>
void construct_board(MachineDescription& md, const Map& map, const Io& io,
                     std::span<const GraphicsDecodeEntry> gfx) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(map).vblank_irq(main_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'500'000)->memory(sound_map).ports(io);
    mdesc_set_timing(md, 60, 2500);
    // The processors take turns ten times a frame, so that the 68000 and the Z80 soon see what the
    // other wrote to the shared RAM. The boards without a Z80 go back to 1.
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    md.gfx_decode_list = gfx;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, toaplan1_video_start, toaplan1_video_update);
    md.video_eof_fn = toaplan1_video_eof;
    md.machine_start_fn = machine_start;
    md.machine_reset_fn = machine_reset;
    mdesc_add_sound(md, "", toaplan1_ym3812);
}

void tall_screen(MachineDescription& md) { mdesc_set_screen(md, 320, 256, {0, 319, 16, 255}); }

void construct_rallybik(MachineDescription& md) {
    construct_board(md, rallybik_map, rallybik_io, rallybik_graphics);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    // Rally Bike's sprites come from spriteram16 and not through an FCU, so start, update and end
    // of frame are all replaced.
    mdesc_set_video(md, rallybik_video_start, rallybik_video_update);
    md.video_eof_fn = rallybik_video_eof;
}

void construct_truxton(MachineDescription& md) {
    construct_board(md, truxton_map, truxton_io, standard_graphics);
}

void construct_hellfire(MachineDescription& md) {
    construct_board(md, hellfire_map, hellfire_io, standard_graphics);
    tall_screen(md);
}

void construct_zerowing(MachineDescription& md) {
    construct_board(md, zerowing_map, zerowing_io, standard_graphics);
    tall_screen(md);
    md.machine_reset_fn = resets_sound_on_bcu_reset;
}

void construct_demonwld(MachineDescription& md) {
    construct_board(md, demonwld_map, demonwld_io, standard_graphics);
    // Must be the third CPU added, since dsp_cpu is 2.
    mdesc_add_cpu(md, "dsp", CPU_TMS320C10, 3'500'000)->memory(dsp_map).ports(dsp_io);
    tall_screen(md);
    // Only the update changes; the start and end of frame from construct_board stay.
    md.video_update_fn = demonwld_video_update;
    md.machine_reset_fn = demonwld_reset;
}

// No sound CPU: the sound processor is not known, and the YM3812 stays silent.
void construct_fireshrk(MachineDescription& md) {
    // The sound ports passed here go away with the CPU on the next line; they are there because
    // construct_board needs some.
    construct_board(md, fireshrk_map, truxton_io, standard_graphics);
    mdesc_remove_cpu(md, "sound");
    md.slices_per_frame = 1;
    md.video_eof_fn = samesame_video_eof;
}

void construct_outzone(MachineDescription& md) {
    construct_board(md, outzone_map, outzone_io, outzone_graphics);
    md.machine_reset_fn = resets_sound_on_bcu_reset;
}

void construct_vimana(MachineDescription& md) {
    // As on Fire Shark, the Z80 is added and taken out again, but the usual end of frame function
    // stays.
    construct_board(md, vimana_map, truxton_io, vimana_graphics);
    mdesc_remove_cpu(md, "sound");
    md.slices_per_frame = 1;
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto player(int player) {
    // A pressed control reads as 1. Each player fills one byte: directions in bits 0 to 3, buttons
    // in bits 4 to 6, and bit 7 unknown.
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(player, {0x10, 0x20, 0x40}, Active::high), active_high(0x80, IPT_UNKNOWN));
}

// Which bits the switches' settings use is not known.
constexpr auto toaplan1_ports = join(
    port(active_high(0x01, IPT_VBLANK), active_high(0xfe, IPT_UNKNOWN)), port(player(1)),
    port(player(2)), port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    port(active_high(0x01, IPT_COIN3), active_high(0x02, IPT_TILT), active_high(0x04, IPT_COIN1),
         active_high(0x08, IPT_COIN2), active_high(0x10, IPT_START1), active_high(0x20, IPT_START2),
         active_high(0xc0, IPT_UNKNOWN)),
    port(unknown_switches<0x0f>(Active::high), active_high(0xf0, IPT_UNKNOWN)));

// Two ROMs of half the length supply alternate bytes of the 68000's words, so the length must be
// even.
constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

// Just the lower 32 KB are loaded; from 0x8000 up the Z80 has its RAM.
constexpr auto sound_program = join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000));

// Each region is split into four equal ROMs, so 0x80000 means four of 0x20000. Both lengths must
// match what the board's layouts expect.
constexpr auto graphics_roms(u32 tiles, u32 sprites) {
    return join(rom_region(REGION_TYPE_GFX1, tiles, REGIONFLAG_DISPOSE),
                rom_series(0, tiles / 4, {"", "", "", ""}),
                rom_region(REGION_TYPE_GFX2, sprites, REGIONFLAG_DISPOSE),
                rom_series(0, sprites / 4, {"", "", "", ""}));
}

constexpr auto rallybik_roms =
    unnamed(join(program(0x80000), sound_program, graphics_roms(0x80000, 0x40000)));
constexpr auto truxton_roms =
    unnamed(join(program(0x40000), sound_program, graphics_roms(0x80000, 0x80000)));
constexpr auto zerowing_roms =
    unnamed(join(program(0x80000), sound_program, graphics_roms(0x80000, 0x80000)));
// The DSP's 4 KB go to 0x8000 in their region, which is where dsp_map looks for ROM.
constexpr auto demonwld_roms =
    unnamed(join(program(0x40000), sound_program, rom_region(REGION_TYPE_CPU3, 0x10000),
                 rom_load("", 0x8000, 0x1000), graphics_roms(0x80000, 0x80000)));
// Twice the usual length for tiles, as tiles_b needs: 32768 tiles of 32 bytes.
constexpr auto outzone_roms =
    unnamed(join(program(0x40000), sound_program, graphics_roms(0x100000, 0x80000)));
// The sound processor's program has not been read out of its chip, so nothing asks for it.
constexpr auto vimana_roms = unnamed(join(program(0x40000), graphics_roms(0x80000, 0x100000)));

// The program is in two parts, 64 KB at 0 and 256 KB at 0x40000, with a gap between them that
// fireshrk_rows leaves unmapped as well.
constexpr auto fireshrk_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0x00000, 0x08000, {"", ""}),
                 rom_interleaved(0x40000, 0x20000, {"", ""}), graphics_roms(0x80000, 0x80000)));

// Combined with the orientation in the last field of the records whose boards run without a sound
// CPU.
constexpr u32 no_sound = GAMEFLAG_NO_SOUND;
constexpr const char* toaplan = "Toaplan";
constexpr const char* toaplan_taito = "[Toaplan] Taito Corporation";

// clang-format off
constexpr GameRecord games[] = {
    {"rallybik", "", "1988", "Rally Bike / Dash Yarou", toaplan_taito,
     construct_rallybik, toaplan1_ports, rallybik_roms, ORIENT_ROT270},
    {"truxton", "", "1988", "Truxton / Tatsujin", toaplan_taito,
     construct_truxton, toaplan1_ports, truxton_roms, ORIENT_ROT270},
    {"hellfire", "", "1989", "Hellfire", toaplan,
     construct_hellfire, toaplan1_ports, truxton_roms, ORIENT_ROT0},
    {"zerowing", "", "1989", "Zero Wing", toaplan,
     construct_zerowing, toaplan1_ports, zerowing_roms, ORIENT_ROT0},
    {"demonwld", "", "1990", "Demon's World / Horror Story (set 1)", toaplan,
     construct_demonwld, toaplan1_ports, demonwld_roms, ORIENT_ROT0},
    {"demonwl1", "demonwld", "1989", "Demon's World / Horror Story (set 2)", toaplan,
     construct_demonwld, toaplan1_ports, demonwld_roms, ORIENT_ROT0},
    {"fireshrk", "", "1990", "Fire Shark", toaplan,
     construct_fireshrk, toaplan1_ports, fireshrk_roms, ORIENT_ROT270 | no_sound},
    {"samesame", "fireshrk", "1989", "Same! Same! Same!", toaplan,
     construct_fireshrk, toaplan1_ports, fireshrk_roms, ORIENT_ROT270 | no_sound},
    {"outzone", "", "1990", "Out Zone (set 1)", toaplan,
     construct_outzone, toaplan1_ports, outzone_roms, ORIENT_ROT270},
    {"outzonea", "outzone", "1990", "Out Zone (set 2)", toaplan,
     construct_outzone, toaplan1_ports, outzone_roms, ORIENT_ROT270},
    {"vimana", "", "1991", "Vimana (set 1)", toaplan,
     construct_vimana, toaplan1_ports, vimana_roms, ORIENT_ROT270 | no_sound},
    {"vimana1", "vimana", "1991", "Vimana (set 2)", toaplan,
     construct_vimana, toaplan1_ports, vimana_roms, ORIENT_ROT270 | no_sound},
    {"vimanan", "vimana", "1991", "Vimana (set 3)", toaplan,
     construct_vimana, toaplan1_ports, vimana_roms, ORIENT_ROT270 | no_sound},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so
// without the word other files could not link to the table.
extern const GameTable toaplan1_games{games};

}  // namespace vesk
