// Incredible Technologies' 32-bit boards of 1992-1997: a 68000 or a 68EC020 with the planes and
// blitter of itech32_video.cpp, and a 6809 sound board with an Ensoniq ES5506 whose four sample
// banks are ROMs of their own. The program lives in ROM that the board copies into its ROM area,
// all but its first 128 bytes, which hold the vectors at address 0 of the main RAM.
#include "drivers/itech/itech32.h"

#include <algorithm>
#include <cstring>

#include "audio/pcm/es5506.h"
#include "cpu/m6809/m6809.h"
#include "devices/ticket_dispenser.h"
#include "drivers/driver.h"
#include "drivers/itech/itech_sound.h"

namespace vesk {
namespace itech32 {
namespace {

// The index follows from the order of the mdesc_add_cpu calls in construct, where the main CPU
// comes first and the sound CPU second.
constexpr int MAIN_CPU = 0;
using itech::SOUND_CPU;

// State that changes while a game runs. machine_start hands these fields to start_state one by
// one, so a new field must be added to that list as well.
struct {
    bool vblank_int = false;
    bool video_int = false;
    bool scanline_int = false;
    u8 sound_data = 0;
    // Set when a byte is delivered and cleared when the sound CPU reads it; with_pending_bit shows
    // it to the main CPU inverted.
    bool sound_pending = false;
    u8 trackball_x[2]{};  // where each ball is taken to be, 8 bits an axis
    u8 trackball_y[2]{};
    u8 trackball_combined[2]{};
    double trackball_read_at[2]{};
} board;

// What the game's record and constructor choose; the same in every state.
struct {
    // Also makes machine_reset point bank 2 at the main RAM.
    bool driver_edge = false;  // every interrupt level two higher
    u32 rom_area_start = 0;
    u32 rom_area_length = 0;
    // An address as the sound CPU sees it, so 0x2000 must be taken off to index sound_ram.
    u32 speedup_address = 0;  // 0: none
    u32 speedup_pc = 0;
} config;

// These three are bound by the memory maps, through the pointer in the write column. A machine's
// map binds one palette: palette16 for the 68000 boards, palette32 for the 68EC020 boards. The
// handler for the other must not run there.
MappedRam<u8> sound_ram;
MappedRam<u16> palette16;
MappedRam<u32> palette32;

}  // namespace

// --- Interrupts ---------------------------------------------------------------------------------

void update_interrupts(int vblank, int video, int scanline) {
    // UNCHANGED leaves a source as it was, so a caller can raise or acknowledge its own without
    // knowing the state of the other two.
    if (vblank != UNCHANGED) board.vblank_int = vblank != 0;
    if (video != UNCHANGED) board.video_int = video != 0;
    if (scanline != UNCHANGED) board.scanline_int = scanline != 0;
    // The highest pending source wins: scanline 3, video 2, vblank 1. With vblank and video both
    // pending the level is 2; once video is acknowledged, the call recomputes it from the flags
    // that remain and vblank comes through at 1.
    int level = board.scanline_int ? 3 : board.video_int ? 2 : board.vblank_int ? 1 : 0;
    // The shift applies to a pending level alone: 1, 2 and 3 become 3, 4 and 5, while 0 must stay
    // 0 to reach the branch that clears the line.
    if (level && config.driver_edge) level += 2;
    if (level) {
        cpu_set_irq_line(MAIN_CPU, level, LINE_ASSERT);
    } else {
        cpu_set_irq_line(MAIN_CPU, 7, LINE_CLEAR);
    }
}

namespace {

// Raises a flag that outlasts the call; on the maps with an acknowledge address, a write there
// drops it through one of the two handlers below.
void generate_vblank() { update_interrupts(1, UNCHANGED, UNCHANGED); }
// The write itself is the acknowledgement: neither the data nor the byte mask matters.
void vblank_ack16_w(u32, u16, u16) { update_interrupts(0, UNCHANGED, UNCHANGED); }
void vblank_ack32_w(u32, u32, u32) { update_interrupts(0, UNCHANGED, UNCHANGED); }

// --- The sound link -----------------------------------------------------------------------------

void sound_data_delivered(int data) {
    // Holds one byte, with no queue: a second one delivered before the sound CPU has read the
    // first replaces it. The IRQ stays asserted until sound_data_r.
    board.sound_data = u8(data);
    board.sound_pending = true;
    cpu_set_irq_line(SOUND_CPU, M6809_IRQ_LINE, LINE_ASSERT);
    error_log_printf("sound_data_w() = %02x\n", data);
}

// The byte crosses over in a timer callback with zero delay, not inside the main CPU's write, so
// the latch, the pending flag and the sound CPU's IRQ all change together in sound_data_delivered.
void sound_data_w(u32, u8 data) { timer_fire_once(0, data, sound_data_delivered); }

// Reading is the acknowledgement: it drops the IRQ and clears the pending flag, which the main CPU
// then sees as bit 3 high. The byte stays in the latch, so a second read returns it again.
u8 sound_data_r(u32) {
    error_log_printf("sound_data_r() = %02x\n", board.sound_data);
    cpu_set_irq_line(SOUND_CPU, M6809_IRQ_LINE, LINE_CLEAR);
    board.sound_pending = false;
    return board.sound_data;
}

// The main CPU sees a byte still waiting as bit 3 low.
u32 with_pending_bit(u32 port) { return (port & ~0x08u) | (board.sound_pending ? 0 : 0x08); }

// Port is a position in the game's port list, so the maps and the lists under "The controls" must
// change together.
template <int Port>
u16 port16_r(u32, u16) {
    return u16(input_port_read(Port));
}

// For the port built by service_port, which is number 3 in timekill_ports and number 4 in the
// other lists; the index in the map has to match.
template <int Port>
u16 pending_port16_r(u32, u16) {
    return u16(with_pending_bit(input_port_read(Port)));
}

// The 32-bit boards read their ports in the upper half.
template <int Port>
u32 port32_r(u32, u32) {
    // A port reading 0xfe comes back as 0x00fe0000.
    return input_port_read(Port) << 16;
}

template <int Port>
u32 pending_port32_r(u32, u32) {
    return with_pending_bit(input_port_read(Port)) << 16;
}

// --- The colour registers -----------------------------------------------------------------------

void timekill_color_a_w(u32, u8 data) {
    // Bits 5 and 7 switch the planes off when set, and the low nibble picks plane 0's block of 256
    // colours. Data 0x83 leaves plane 0 on, turns plane 1 off and sets color[0] to 0x300.
    latches.enabled[0] = !bit(data, 5);
    latches.enabled[1] = !bit(data, 7);
    latches.color[0] = u16((data & 0x0f) << 8);
}

// Plane 1 takes its block from the high nibble, and the fixed 0x1000 puts it in the upper half of
// this board's 8192 colours: data 0x50 gives 0x1500.
void timekill_color_b_w(u32, u8 data) { latches.color[1] = u16((data & 0xf0) << 4 | 0x1000); }

template <int Plane>
void color_latch_w(u32, u8 data) {
    // Seven bits give blocks from 0 to 0x7f00, which stay inside the 32768 colours of the boards
    // that use this latch; bit 7 of the data is dropped.
    latches.color[Plane] = u16((data & 0x7f) << 8);
}

// Both enables are active low: data 0x02 turns plane 0 off and leaves plane 1 on.
void bloodstm_plane_w(u32, u8 data) {
    latches.enabled[0] = !bit(data, 1);
    latches.enabled[1] = !bit(data, 2);
}

void drivedge_color0_w(u32, u32 data, u32 mem_mask) {
    // Set bits in mem_mask mark the bits a write does not touch, so the latch changes only if the
    // byte in bits 16-23 was really written. Data 0x00050000 gives colour 0x500.
    if ((mem_mask & 0x00ff0000) == 0) latches.color[0] = u16(((data >> 16) & 0x7f) << 8);
}

// With the planes' enables comes the bank of the graphics ROMs.
void sftm_plane_w(u32, u32 data, u32 mem_mask) {
    // Everything used here lies in bits 8-15; a write that leaves that byte out must change
    // nothing, or the planes and the bank would follow stale data.
    if (mem_mask & 0x0000ff00) return;
    latches.enabled[0] = !bit(data, 9);
    latches.enabled[1] = !bit(data, 10);
    // The bank starts at bit 14, and the mask also removes whatever stands above it. With data
    // 0x4200, bit 9 turns plane 0 off, plane 1 stays on, and the bank is 1 if the mask keeps bit
    // 0.
    latches.grom_bank = u8((data >> 14) & grom_bank_mask());
}

void timekill_intensity_w(u32, u8 data) {
    // A value of 96 is full brightness, 48 is half, and larger values go beyond 1.0, up to about
    // 2.66 at 255. The loop's 8192 is the colour count in timekill_board, and the two must agree.
    const double brightness = data / 96.0;
    for (u32 color = 0; color < 8192; ++color) palette_set_color_brightness(color, brightness);
}

// --- Palettes -----------------------------------------------------------------------------------

// Two words a colour: red and green in the first, blue in the second's high byte (Time Killers)
// or low byte (Blood Storm).
template <bool BlueLow>
void paletteram16_w(u32 offset, u16 data, u16 mem_mask) {
    if constexpr (BlueLow) {
        // A lone high byte written to the second word lands in its low byte.
        if ((offset & 1) && mem_mask == 0x00ff) {
            // Data and mask have to move together: 0x7f00 with mask 0x00ff becomes 0x007f with
            // mask 0xff00. With the old mask, combine_data would store the high byte and leave
            // blue, which is read from the low byte, unchanged.
            data >>= 8;
            mem_mask = 0xff00;
        }
    }
    combine_data(palette16[offset], data, mem_mask);
    // A write to either word rebuilds the whole colour from the stored pair. Offsets count words,
    // so offset 5 uses words 4 and 5 and sets colour 2.
    const u16 first = palette16[offset & ~1u];
    const u16 second = palette16[offset | 1];
    const u8 blue = BlueLow ? low_byte(second) : high_byte(second);
    // Masking with count() - 1 needs a palette whose length is a power of two. The 0x8000 bytes in
    // timekill_map are 0x4000 words, or 8192 colours; the 0x20000 bytes in bloodstm_map make
    // 32768. Both equal the colour counts in the Board records.
    palette_set_color((offset & (palette16.count() - 1)) / 2, low_byte(first), high_byte(first),
                      blue);
}

// One long a colour, with red in bits 16-23, green in 8-15, blue in 0-7 and the top byte ignored:
// 0x00ff8000 is red 255, green 128, blue 0. The colour is taken from the stored entry after
// merging, so a write of one byte keeps the other components.
void palette32_w(u32 offset, u32 data, u32 mem_mask) {
    u32& entry = palette32[offset];
    combine_data(entry, data, mem_mask);
    palette_set_color(offset % palette32.count(), u8(entry >> 16), u8(entry >> 8), u8(entry));
}

// --- The main CPU's maps ------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> timekill_map[] = {
    {0x000000, 0x003fff, HANDLER_RAM,            {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x040000, 0x040001, port16_r<0>,            {}},
    {0x048000, 0x048001, port16_r<1>,            {}},
    {0x050000, 0x050001, port16_r<2>,            lsb_w<timekill_intensity_w>},
    {0x058000, 0x058001, pending_port16_r<3>,    watchdog_kick16_w},
    {0x060000, 0x060001, {},                     lsb_w<timekill_color_a_w>},
    {0x068000, 0x068001, {},                     lsb_w<timekill_color_b_w>},
    {0x070000, 0x070001, {},                     HANDLER_NOP},
    {0x078000, 0x078001, {},                     lsb_w<sound_data_w>},
    {0x080000, 0x08007f, timekill_video_r,       timekill_video_w},
    {0x0a0000, 0x0a0001, {},                     vblank_ack16_w},
    {0x0c0000, 0x0c7fff, HANDLER_RAM,            {paletteram16_w<false>, &palette16}},
    {0x100000, 0x17ffff, HANDLER_ROM,            HANDLER_ROM},
};

// The boards that share this layout differ in where the program ROM appears. Rom must equal
// rom_area in the matching Board, since copy_program writes the program to that address.
template <u32 Rom>
constexpr MapRow<u16> bloodstm_map[] = {
    {0x000000, 0x00ffff, HANDLER_RAM,            {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x080000, 0x080001, port16_r<0>,            vblank_ack16_w},
    {0x100000, 0x100001, port16_r<1>,            {}},
    {0x180000, 0x180001, port16_r<2>,            {}},
    {0x200000, 0x200001, port16_r<3>,            watchdog_kick16_w},
    {0x280000, 0x280001, pending_port16_r<4>,    {}},
    {0x300000, 0x300001, {},                     lsb_w<color_latch_w<0>>},
    {0x380000, 0x380001, {},                     lsb_w<color_latch_w<1>>},
    {0x400000, 0x400001, {},                     watchdog_kick16_w},
    {0x480000, 0x480001, {},                     lsb_w<sound_data_w>},
    {0x500000, 0x5000ff, bloodstm_video_r,       bloodstm_video_w},
    {0x580000, 0x59ffff, HANDLER_RAM,            {paletteram16_w<true>, &palette16}},
    {0x700000, 0x700001, {},                     lsb_w<bloodstm_plane_w>},
    {0x780000, 0x780001, port16_r<5>,            {}},
    {Rom,      Rom + 0x7ffff, HANDLER_ROM,       HANDLER_ROM},
};

// Bank 2 at 0x040000 is a second view of the RAM at 0: both ranges are 0x40000 bytes long, and
// machine_reset sets the bank's base. The ports here stop at number 2, and the pending bit is not
// among them.
constexpr MapRow<u32> drivedge_map[] = {
    {0x000000, 0x03ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x040000, 0x07ffff, HANDLER_BANK2,          HANDLER_BANK2},
    {0x084000, 0x084003, {},                     byte_lane_w<sound_data_w, 2>},
    {0x08c000, 0x08c003, port32_r<0>,            {}},
    {0x08e000, 0x08e003, port32_r<1>,            {}},
    {0x180000, 0x180003, {},                     drivedge_color0_w},
    {0x1a0000, 0x1bffff, HANDLER_RAM,            {palette32_w, &palette32}},
    {0x1e0000, 0x1e00ff, video32_r,              video32_w},
    {0x200000, 0x200003, port32_r<2>,            {}},
    {0x280000, 0x280fff, HANDLER_RAM,            HANDLER_RAM},
    {0x300000, 0x300fff, HANDLER_RAM,            HANDLER_RAM},
    {0x380000, 0x380003, {},                     HANDLER_NOP},
    {0x600000, 0x607fff, HANDLER_ROM,            HANDLER_ROM},
};

// Shuffleshot runs on this map too. Its trackball addresses, 0x180800 and 0x181000, are not in the
// table; init installs them when the game's Setup asks for them.
constexpr MapRow<u32> sftm_map[] = {
    {0x000000, 0x007fff, HANDLER_RAM,            HANDLER_RAM},
    {0x080000, 0x080003, port32_r<0>,            vblank_ack32_w},
    {0x100000, 0x100003, port32_r<1>,            {}},
    {0x180000, 0x180003, port32_r<2>,            {}},
    {0x200000, 0x200003, port32_r<3>,            {}},
    {0x280000, 0x280003, pending_port32_r<4>,    {}},
    {0x300000, 0x300003, {},                     byte_lane_w<color_latch_w<0>, 0>},
    {0x380000, 0x380003, {},                     byte_lane_w<color_latch_w<1>, 0>},
    {0x400000, 0x400003, {},                     watchdog_kick32_w},
    {0x480000, 0x480003, {},                     byte_lane_w<sound_data_w, 2>},
    {0x500000, 0x5000ff, video32_r,              video32_w},
    {0x578000, 0x57ffff, HANDLER_NOP,            {}},
    {0x580000, 0x59ffff, HANDLER_RAM,            {palette32_w, &palette32}},
    {0x600000, 0x603fff, HANDLER_RAM,            {HANDLER_RAM, &generic_nvram32_base, &generic_nvram_length}},
    {0x700000, 0x700003, {},                     sftm_plane_w},
    {0x800000, 0x9fffff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

// --- The sound board ----------------------------------------------------------------------------

void sound_bank_w(u32, u8 data) {
    error_log_printf("sound bank = %02x\n", data);
    // Banks are 16 KB and start at 0x10000 in the region, where sound_roms loads the program: data
    // 3 selects 0x1c000. The 0x20000 bytes loaded there make banks 0 to 7.
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + u32(data) * 0x4000);
}

void sftm_sound_output_w(u32, u8 data) {
    error_log_printf("sound output write = %02x\n", data);
    // Active low: the counter is driven while bit 5 is clear.
    coin_counter_update(0, !bit(data, 5));
}

// The other half of sftm_sound_firq: the line stays asserted until the sound program writes here,
// so its handler must do so before it returns or the FIRQ is taken again.
void sound_firq_clear_w(u32, u8) { cpu_set_irq_line(SOUND_CPU, M6809_FIRQ_LINE, LINE_CLEAR); }
void sftm_sound_firq() { cpu_set_irq_line(SOUND_CPU, M6809_FIRQ_LINE, LINE_ASSERT); }

// The sound CPU waits for its next interrupt in a loop that reads one byte of RAM until it
// matches the next.
u8 sound_speedup_r(u32) {
    // sound_ram is mapped from 0x2000, so address 0x2010 is index 0x10.
    const u32 at = config.speedup_address - 0x2000;
    const u8 value = sound_ram[at];
    // Both tests are needed. Equal bytes mean there is nothing to do yet, and the program counter
    // tells the waiting loop from other code reading the same byte, which must not be put to
    // sleep. The value is returned in either case, so a speedup_pc that never matches costs speed,
    // not correctness.
    if (value == sound_ram[at + 1] && activecpu_get_reg(REG_PREVIOUSPC) == config.speedup_pc) {
        cpu_spinuntil_int();
    }
    return value;
}

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0400, 0x0400, sound_data_r,   {}},
    {0x0800, 0x083f, ES5506_data_0_r, ES5506_data_0_w},
    {0x0880, 0x08bf, ES5506_data_0_r, ES5506_data_0_w},
    {0x0c00, 0x0c00, {},             sound_bank_w},
    {0x1000, 0x1000, {},             HANDLER_NOP},
    {0x1400, 0x140f, itech::via_r,   itech::via_w},
    {0x2000, 0x3fff, HANDLER_RAM,    {HANDLER_RAM, &sound_ram}},
    {0x4000, 0x7fff, HANDLER_BANK1,  HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,    HANDLER_ROM},
};

// The latch can be read at 0x0000 as well as 0x0400, and a read at either address acknowledges the
// byte. At 0x1400, where sound_map has the VIA, this board clears the FIRQ.
constexpr MapRow<u8> sftm_sound_map[] = {
    {0x0000, 0x0000, sound_data_r,   {}},
    {0x0400, 0x0400, sound_data_r,   {}},
    {0x0800, 0x083f, ES5506_data_0_r, ES5506_data_0_w},
    {0x0880, 0x08bf, ES5506_data_0_r, ES5506_data_0_w},
    {0x0c00, 0x0c00, {},             sound_bank_w},
    {0x1400, 0x1400, {},             sound_firq_clear_w},
    {0x1800, 0x1800, HANDLER_NOP,    HANDLER_NOP},
    {0x1c00, 0x1c00, {},             sftm_sound_output_w},
    {0x2000, 0x3fff, HANDLER_RAM,    {HANDLER_RAM, &sound_ram}},
    {0x4000, 0x7fff, HANDLER_BANK1,  HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,    HANDLER_ROM},
};
// clang-format on

constexpr ES5506Interface es5506_interface{
    .num = 1,
    .baseclock = {16'000'000},
    .region0 = {REGION_TYPE_SOUND1},
    .region1 = {REGION_TYPE_SOUND2},
    .region2 = {REGION_TYPE_SOUND3},
    .region3 = {REGION_TYPE_SOUND4},
    .mixing_level = {stereo_levels(100, 100)},
};

// --- Trackballs ---------------------------------------------------------------------------------

// Read more than a scanline after the last time, each axis follows its control by at most 7
// counts; the two low nibbles come back together.
template <int Player>
u32 trackball_r(u32, u32) {
    const double now = timer_current_time();
    // Reads closer together than a scanline return the stored byte, so a program that reads twice
    // in a row gets one consistent position instead of two steps.
    if (now - board.trackball_read_at[Player] > cpu_scanline_period()) {
        board.trackball_read_at[Player] = now;
        const auto follow = [](u8& effective, u32 port) {
            // The difference is taken modulo 256 and read as signed, so it goes the short way
            // round. From 250 to a port value of 4 it is 10, clamped to 7, which moves the
            // position to 1; the next step adds the remaining 3. The program sees just four bits
            // of each axis, and a step above 7 would look like a move the other way.
            const int difference =
                std::clamp(int(i8(u8(input_port_read(port) - effective))), -7, 7);
            effective = u8(effective + difference);
        };
        // Player 0 uses ports 6 and 7, player 1 ports 8 and 9, X before Y, as shufshot_ports lays
        // them out.
        follow(board.trackball_x[Player], 6 + 2 * Player);
        follow(board.trackball_y[Player], 7 + 2 * Player);
        // Y goes in the high nibble and X in the low: y 0x12 with x 0x34 gives 0x24.
        board.trackball_combined[Player] =
            u8(board.trackball_y[Player] << 4 | (board.trackball_x[Player] & 0x0f));
    }
    const u32 combined = board.trackball_combined[Player];
    // The byte is repeated in both halves of the long, 0x24 becoming 0x00240024, so a word read of
    // either half finds it.
    return combined << 16 | combined;
}

// --- The machines -------------------------------------------------------------------------------

void machine_start() {
    // config is left out because the constructor and init set it again from constants.
    start_state("itech32", board, board.vblank_int, board.video_int, board.scanline_int,
                board.sound_data, board.sound_pending, board.trackball_x, board.trackball_y,
                board.trackball_combined, board.trackball_read_at);
    itech::sound_board_start();
}

void machine_reset() {
    // update_interrupts works from all three flags, so one left over from before the reset would
    // bring its level back at the next call for another source.
    board.vblank_int = board.video_int = board.scanline_int = false;
    board.sound_data = 0;
    board.sound_pending = false;
    itech::sound_board_reset();
    ticket_dispenser_setup(200, true, true);
    // Bank 2 appears in drivedge_map alone, hence the test; without a base, 0x040000-0x07ffff
    // would not show the main RAM.
    if (config.driver_edge) bank_set_base(2, memory_host_pointer(MAIN_CPU, 0));
}

// Passed to construct as a template argument, so its values are fixed at compile time. rom_area
// and rom_length have to agree with the program ROM's row in the map given to the same call.
struct Board {
    u32 main_cpu;
    int main_clock;
    u32 rom_area;  // where the program is copied
    u32 rom_length;
    int colors = 32768;
    bool driver_edge = false;
};

// Sets up what the boards have in common. A machine's own constructor calls this first and then
// replaces what differs; changes made before the call would be overwritten or refer to CPUs not
// yet added.
template <Board B>
void construct(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", B.main_cpu, B.main_clock)->memory(map).vblank_irq(generate_vblank);
    mdesc_add_cpu(md, "sound", CPU_M6809, 2'000'000)->memory(sound_map);
    md.machine_start_fn = machine_start;
    md.machine_reset_fn = machine_reset;
    mdesc_set_timing(md, 60, 1457);
    mdesc_set_screen(md, 384, 256, {0, 383, 0, 239});
    mdesc_set_palette(md, B.colors);
    mdesc_set_video(md, video_start, video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ensoniq", es5506_interface);

    // Assigns the whole record, so the speedup fields fall back to 0 and nothing survives from a
    // game constructed earlier. init must therefore run after the constructor: it fills in those
    // fields and needs the ROM area.
    config = {.driver_edge = B.driver_edge,
              .rom_area_start = B.rom_area,
              .rom_area_length = B.rom_length};
}

constexpr Board timekill_board{.main_cpu = CPU_M68000,
                               .main_clock = 12'000'000,
                               .rom_area = 0x100000,
                               .rom_length = 0x80000,
                               .colors = 8192};
constexpr Board bloodstm_board{
    .main_cpu = CPU_M68000, .main_clock = 12'000'000, .rom_area = 0x800000, .rom_length = 0x80000};
// Differs from bloodstm_board in the ROM area alone, matching the map instance that
// construct_pairs uses.
constexpr Board pairs_board{
    .main_cpu = CPU_M68000, .main_clock = 12'000'000, .rom_area = 0xd00000, .rom_length = 0x80000};
constexpr Board drivedge_board{.main_cpu = CPU_M68EC020,
                               .main_clock = 25'000'000,
                               .rom_area = 0x600000,
                               .rom_length = 0x8000,
                               .driver_edge = true};
constexpr Board sftm_board{.main_cpu = CPU_M68EC020,
                           .main_clock = 25'000'000,
                           .rom_area = 0x800000,
                           .rom_length = 0x200000};

// The battery RAM on this map starts at address 0, the same RAM whose first 0x80 bytes receive the
// vectors from copy_program; the handler is given that same 0x80.
void construct_timekill(MachineDescription& md) {
    construct<timekill_board>(md, timekill_map);
    md.nvram_fn = itech::battery_ram_handler<u16, 0x80>;
}

void construct_bloodstm(MachineDescription& md) {
    construct<bloodstm_board>(md, bloodstm_map<0x800000>);
    md.nvram_fn = itech::battery_ram_handler<u16, 0x80>;
}

void construct_pairs(MachineDescription& md) {
    construct<pairs_board>(md, bloodstm_map<0xd00000>);
    md.nvram_fn = itech::battery_ram_handler<u16, 0x80>;
}

// Its map declares no battery RAM: nothing is kept between runs.
void construct_drivedge(MachineDescription& md) { construct<drivedge_board>(md, drivedge_map); }

// Here the battery RAM has its own range at 0x600000, apart from the vectors. The sound CPU gets
// the other map together with its periodic FIRQ, since sftm_sound_map holds the address that
// clears it. The last visible line moves from 239 to 254.
void construct_sftm(MachineDescription& md) {
    construct<sftm_board>(md, sftm_map);
    md.nvram_fn = itech::battery_ram_handler<u32>;
    md.cpus[SOUND_CPU].memory(sftm_sound_map).vblank_irq(sftm_sound_firq, 4);
    md.initial_visible_area.max_y = 254;
}

// --- The games' own setup -----------------------------------------------------------------------

struct Setup {
    u32 speedup_address = 0;  // 0: none
    u32 speedup_pc = 0;
    u32 vram_height = 1024;
    int planes = 1;
    bool trackballs = false;
};

// The program goes into the ROM area as far as it reaches, and its first 128 bytes, the vectors,
// to address 0.
void copy_program() {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<u8> area = memory_host_bytes(MAIN_CPU, config.rom_area_start);
    // Taking the smallest of the three sizes keeps the copy inside both the source and the mapped
    // area; an empty program region copies nothing.
    const size_t length = std::min({program.size(), area.size(), size_t{config.rom_area_length}});
    std::copy_n(program.begin(), length, area.begin());
    const std::span<u8> vectors = memory_host_bytes(MAIN_CPU, 0);
    // The 0x80 bytes are the first 32 vectors of four bytes. The CPU takes its initial stack
    // pointer and program counter from the first two when it leaves reset, so this copy has to be
    // in place by then.
    std::copy_n(program.begin(), std::min({program.size(), vectors.size(), size_t{0x80}}),
                vectors.begin());
}

template <Setup S>
void init() {
    copy_program();
    config.speedup_address = S.speedup_address;
    config.speedup_pc = S.speedup_pc;
    if (S.speedup_address) {
        // Covers the reads of a single byte; writes to it still go to the RAM row of the map, so
        // sound_ram holds the current value for the handler to compare.
        install_mem_read_handler(SOUND_CPU, S.speedup_address, S.speedup_address, sound_speedup_r);
    }
    video_config = {.vram_height = S.vram_height, .planes = S.planes};
    if (S.trackballs) {
        install_mem_read32_handler(MAIN_CPU, 0x180800, 0x180803, trackball_r<0>);
        install_mem_read32_handler(MAIN_CPU, 0x181000, 0x181003, trackball_r<1>);
    }
}

// --- The controls -------------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40, 0x80}));
}

constexpr auto coins_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_COIN3), active_low(0x20, IPT_COIN4),
         active_low(0x40, IPT_START3), active_low(0x80, IPT_START4));

// Bit 3 is the sound board's: low while a byte waits for it.
constexpr auto service_port(bool test_mode) {
    // Bit 3 is declared just to fill its place: with_pending_bit discards what the port holds
    // there and puts the link's state in.
    return port(service_switch(0x01), active_low(0x02, IPT_SERVICE1), active_high(0x04, IPT_VBLANK),
                active_high(0x08, IPT_UNUSED), unknown_settings<0x10>("Flip Screen"),
                unknown_settings<0x20>("Violence"),
                test_mode ? unknown_settings<0x40>("Force Test Mode") : unknown_switches<0x40>(),
                unknown_switches<0x80>());
}

constexpr auto unused_port = port(active_low(0xff, IPT_UNUSED));

constexpr auto timekill_ports = join(player(1), player(2), coins_port, service_port(true));
constexpr auto bloodstm_ports =
    join(player(1), player(2), player(3), player(4), service_port(false), coins_port);
// The unused fourth port keeps service_port at number 4, where sftm_map reads it.
constexpr auto sftm_ports =
    join(player(1), player(2), coins_port, unused_port, service_port(false));

constexpr auto trackball(u32 axis, int n) {
    return port(analog(0xff, axis | ipf_player(n), {.sensitivity = 50, .key_delta = 10}));
}

// The second unused port fills number 5, so that the four trackball axes land on 6 to 9, the
// numbers trackball_r computes.
constexpr auto shufshot_ports =
    join(player(1), player(2), coins_port, unused_port, service_port(false), unused_port,
         trackball(IPT_TRACK_X, 1), trackball(IPT_TRACK_Y, 1), trackball(IPT_TRACK_X, 2),
         trackball(IPT_TRACK_Y, 2));

// --- The ROMs -----------------------------------------------------------------------------------

constexpr u32 big_endian(u32 width_flag) { return width_flag | REGIONFLAG_BIG_ENDIAN; }

using FourFiles = const char* const[4];
constexpr FourFiles gfx1_files = {
    unknown_file_name(REGION_TYPE_GFX1, 1), unknown_file_name(REGION_TYPE_GFX1, 2),
    unknown_file_name(REGION_TYPE_GFX1, 3), unknown_file_name(REGION_TYPE_GFX1, 4)};
constexpr FourFiles user1_files = {
    unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2),
    unknown_file_name(REGION_TYPE_USER1, 3), unknown_file_name(REGION_TYPE_USER1, 4)};

// The sound program's banks from 0x10000; its last 32 KB are also fixed at 0x8000.
constexpr auto sound_roms(u32 grom_length) {
    // The copy starts 0x18000 bytes into the loaded program, so the fixed 32 KB at 0x8000 are the
    // same bytes as banks 6 and 7. The graphics come from four files of equal size, a quarter of
    // grom_length each.
    return join(
        rom_region(REGION_TYPE_CPU2, 0x30000),
        rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x10000, 0x20000),
        rom_copy(REGION_TYPE_CPU2, 0x28000, 0x8000, 0x8000),
        rom_region(REGION_TYPE_GFX1, grom_length), rom_interleaved(0, grom_length / 4, gfx1_files),
        unnamed_image(REGION_TYPE_SOUND1, 0x400000, REGIONFLAG_16BIT | REGIONFLAG_SOUND_ONLY));
}

constexpr auto roms_68000(u32 ram_length, u32 grom_length) {
    // Two files of 0x40000 bytes, interleaved for the 16-bit bus, make up the 0x80000 bytes that
    // the 68000 boards give as rom_length.
    return join(rom_region(REGION_TYPE_CPU1, ram_length),
                rom_region(REGION_TYPE_USER1, 0x80000, big_endian(REGIONFLAG_16BIT)),
                rom_interleaved(0, 0x40000, {user1_files[0], user1_files[1]}),
                sound_roms(grom_length));
}

constexpr auto roms_68ec020(u32 ram_length, u32 program_length, u32 grom_length) {
    // Four files supply the program, a quarter each: for Driver's Edge's 0x8000 bytes that is
    // 0x2000 a file.
    return join(rom_region(REGION_TYPE_CPU1, ram_length),
                rom_region(REGION_TYPE_USER1, program_length, big_endian(REGIONFLAG_32BIT)),
                rom_interleaved(0, program_length / 4, user1_files), sound_roms(grom_length));
}

// The first argument is the size of the RAM at address 0 and has to cover the first row of the
// game's map: 0x4000 here for 0x000000-0x003fff.
constexpr auto timekill_roms = roms_68000(0x4000, 0x800000);
constexpr auto bloodstm_roms = roms_68000(0x10000, 0x800000);
constexpr auto drivedge_roms = roms_68ec020(0x40000, 0x8000, 0x800000);
constexpr auto sftm_roms = roms_68ec020(0x8000, 0x200000, 0x2000000);
constexpr auto shufshot_roms = roms_68ec020(0x8000, 0x200000, 0x800000);

// --- The games ----------------------------------------------------------------------------------

constexpr const char* maker = "Incredible Technologies";

// The speedup values belong to one sound program: the byte it polls and the program counter of the
// polling loop. Another program needs its own pair, or the handler never recognises the loop.
constexpr auto init_timekill =
    init<Setup{.speedup_address = 0x2010, .speedup_pc = 0x8c54, .vram_height = 512, .planes = 2}>;
constexpr auto init_hardyard = init<Setup{.speedup_address = 0x2010, .speedup_pc = 0x8e16}>;
constexpr auto init_bloodstm = init<Setup{.speedup_address = 0x2011, .speedup_pc = 0x8ebf}>;
// With the defaults, speedup_address is 0 and no speedup handler is installed.
constexpr auto init_drivedge = init<Setup{}>;
constexpr auto init_sftm = init<Setup{.speedup_address = 0x2011, .speedup_pc = 0x905f}>;
// The same polled byte as init_sftm, but the loop sits six bytes lower in this program.
constexpr auto init_sftm110 = init<Setup{.speedup_address = 0x2011, .speedup_pc = 0x9059}>;
constexpr auto init_shufshot =
    init<Setup{.speedup_address = 0x2011, .speedup_pc = 0x906c, .trackballs = true}>;

constexpr GameRecord timekill{"timekill",     "",
                              "????",         "Time Killers",
                              maker,          construct_timekill,
                              timekill_ports, timekill_roms,
                              ORIENT_ROT0,    init_timekill};
// Shares its constructor, ports and ROM layout with Blood Storm; the init function, with its own
// speedup pair, is what sets it apart.
constexpr GameRecord hardyard{"hardyard",     "",
                              "????",         "Hard Yardage",
                              maker,          construct_bloodstm,
                              bloodstm_ports, bloodstm_roms,
                              ORIENT_ROT0,    init_hardyard};
constexpr GameRecord bloodstm{"bloodstm",     "",
                              "????",         "Blood Storm",
                              maker,          construct_bloodstm,
                              bloodstm_ports, bloodstm_roms,
                              ORIENT_ROT0,    init_bloodstm};
constexpr GameRecord sftm{"sftm",      "",
                          "????",      "Street Fighter: The Movie (v1.12)",
                          maker,       construct_sftm,
                          sftm_ports,  sftm_roms,
                          ORIENT_ROT0, init_sftm};

// A clone overrides just what it names: sftm110 brings its own init function for its different
// loop address, while the other clones give no more than a name and title.
constexpr GameRecord games[] = {
    timekill,
    clone_of(timekill, "timek131", "Time Killers (v1.31)"),
    hardyard,
    clone_of(hardyard, "hardyd10", "Hard Yardage (v1.00)"),
    bloodstm,
    clone_of(bloodstm, "bloods22", "Blood Storm (v2.20)"),
    clone_of(bloodstm, "bloods21", "Blood Storm (v2.10)"),
    {"pairs", "", "????", "Pairs", maker, construct_pairs, bloodstm_ports, bloodstm_roms,
     ORIENT_ROT0, init_bloodstm},
    {"drivedge", "", "????", "Driver's Edge", maker, construct_drivedge, sftm_ports, drivedge_roms,
     ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, init_drivedge},
    sftm,
    clone_of(sftm, "sftm110", "Street Fighter: The Movie (v1.10)", {.init_fn = init_sftm110}),
    clone_of(sftm, "sftmj", "Street Fighter: The Movie (Japan)"),
    {"shufshot", "", "????", "Shuffleshot", maker, construct_sftm, shufshot_ports, shufshot_roms,
     ORIENT_ROT0, init_shufshot},
};

}  // namespace
}  // namespace itech32

// A const object at namespace scope has internal linkage by default; extern on the definition is
// what lets other source files refer to the table.
extern const GameTable itech32_games{itech32::games};

}  // namespace vesk
