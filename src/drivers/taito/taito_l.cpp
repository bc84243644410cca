// The Taito L system: a Z80 whose video chip keeps all of its state in 48 KB of RAM and a page of
// palette, which the CPU sees only through four windows of 4 KB, each switched to one page by its
// own select register. The boards differ in what stands round it: a second Z80 and a sound Z80
// behind a TC0140SYT, a second Z80 alone, or a single CPU that reads its controls through the
// ports of its YM2203. Three interrupt points a frame carry vectors of the program's choice.
#include "drivers/taito/taito_l.h"

#include "audio/fm/ym2203.h"
#include "audio/fm/ym2610.h"
#include "audio/pcm/adpcm.h"
#include "cpu/z80/z80.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0140syt.h"

namespace vesk {
namespace {

// Models the CPU-side registers of the boards and assembles a machine for each game from them.
// Register writes land in the shared `board` struct, and the bank registers also repoint a
// numbered core bank, so the stored number and the mapped pointer have to change together. Reads
// in the four windows go straight through a bank pointer, while writes take a handler that tells
// the video code what changed. Each address map joins common rows with rows of its board. The
// constructors pair those maps with sound interfaces, and the game records at the end tie a
// constructor to its input ports, ROM layout and orientation.
constexpr int main_cpu = 0;
// The select value that stands for the palette page. Reset puts it in all four windows, and the
// window switch accepts it beside the RAM pages.
constexpr u8 palette_select = 0x80;

// Everything the handlers remember between accesses. It is file-wide state because the handlers
// are plain functions that receive only an offset and a byte. A field added here must also go into
// the list in taitol_machine_start, or a saved state will not carry it.
struct {
    std::array<u8, 4> rambank;  // each window's select value
    std::array<u8, 3> irq_adr_table;
    u8 irq_enable = 0;
    // Number of the 8 KB page that the main CPU sees at 0x6000. It counts from region offset
    // 0x10000, so 0 is the page at 0x10000 and not the start of the region.
    u8 rombank = 0;
    u8 rombank2 = 0;
    u8 highest_rombank = 0;  // the largest bank seen in the run, which only the log tells
    u8 highest_rombank2 = 0;
    u8 mux_ctrl = 0;
    u8 extport = 0;  // which of the YM2203's data registers the program read last
    u8 sound_bank = 0;
    // A byte offset into the sample region, built from two writes: one sets bits 8-15, the next
    // sets the bits above and starts the sample. The low byte has no register of its own.
    u32 adpcm_position = 0;
    u16 trackx_latch = 0;
    u16 tracky_latch = 0;
} board;

// The RAM common to the main and second CPUs. The main CPU's map row binds it through &shared_ram,
// and the second CPU reaches the same bytes through shared_ram_r and shared_ram_w. Both address
// ranges must have the same size: 8 KB on two of the boards, 2 KB on Raimais and Kuri Kinton.
MappedRam<u8> shared_ram;

void apply_windows() {
    // Window n is core bank n + 2, because bank 1 is the main CPU's ROM page. Window 0 at 0xc000
    // is thus bank 2, and window 3 at 0xf000 is bank 5.
    for (int n = 0; n < 4; ++n) bank_set_base(n + 2, taitol_window_page(board.rambank[n]));
}

void apply_rombank2() {
    // Pages of 16 KB counted from 0x10000: bank 3 begins at 0x10000 + 3 * 0x4000 = 0x1c000. The
    // first 32 KB of the region stay fixed at 0x0000-0x7fff of that CPU.
    bank_select_numbered(6, REGION_TYPE_CPU3, 0x10000, 0x4000, board.rombank2);
}

void taitol_machine_start() {
    start_state("taitol", board, board.rambank, board.irq_adr_table, board.irq_enable,
                board.rombank, board.rombank2, board.highest_rombank, board.highest_rombank2,
                board.mux_ctrl, board.extport, board.sound_bank, board.adpcm_position,
                board.trackx_latch, board.tracky_latch);
    // A loaded state brings back the select values but not the pointers made from them, so the
    // windows have to be mapped again. Without this they would go on showing the pages of before
    // the load.
    ss_register_postload_func(apply_windows);
}

void taitol_tc0140syt_start() {
    // The common start comes first, then the sound link that only the three-CPU boards have.
    taitol_machine_start();
    tc0140syt_start();
}

// The RAM keeps what it holds across a reset; every window shows the palette again.
void taitol_machine_reset() {
    board.irq_adr_table = {};
    board.irq_enable = 0;
    // The select values must be filled in before apply_windows, which reads them.
    board.rambank.fill(palette_select);
    apply_windows();
    board.rombank = 0;
    board.rombank2 = 0;
    // Page 0, to agree with the register cleared above. The switch handler ignores a write of the
    // value it already holds, so register and window may not differ here.
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
    // The third CPU's window shows the page its register now holds, so that a write of 0 after the
    // reset, which changes nothing, finds page 0 there and not the page of before.
    if (region_length(REGION_TYPE_CPU3) > 0x10000) apply_rombank2();
    taitol_decode_all_characters();
}

// --- The windows and banks ----------------------------------------------------------------------

template <int Window>
void taitol_bank_w(u32 offset, u8 data) {
    // The window is a template parameter because the map gives each window its own handler, and
    // the offset passed in does not tell them apart.
    const u8 select = board.rambank[Window];
    u8& byte = taitol_window_page(select)[offset & 0xfff];
    // Rewriting the same value is common and changes nothing on screen, so the video code is told
    // only of real changes.
    if (byte == data) return;
    byte = data;
    // Called after the store, with the select value as well as the offset, since the same offset
    // means a different place in each page.
    taitol_window_changed(select, offset);
}

u8 taitol_rambank_r(u32 offset) { return board.rambank[offset & 3]; }

void taitol_rambankswitch_w(u32 offset, u8 data) {
    // The four registers lie at 0xff04-0xff07, so a write to 0xff06 switches window 2, the one at
    // 0xe000.
    const u32 window = offset & 3;
    if (board.rambank[window] == data) return;
    board.rambank[window] = data;
    // 0x14 to 0x1f are twelve pages of 4 KB, which make up the 48 KB of RAM; 0x80 is the palette.
    // Another value is logged but still stored and mapped to whatever taitol_window_page returns
    // for it, so a readback gives what was written.
    const bool known = (data >= 0x14 && data <= 0x1f) || data == palette_select;
    if (!known) {
        error_log_printf("unknown rambankswitch %d, %02x (%04x)\n", int(window), data,
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)));
    }
    bank_set_base(int(window) + 2, taitol_window_page(data));
}

u8 taitol_rombankswitch_r(u32) { return board.rombank; }

void taitol_rombankswitch_w(u32, u8 data) {
    // The window already shows this page. That also holds right after a reset, which sets both the
    // register and the window to page 0.
    if (board.rombank == data) return;
    // Logs each new maximum once, to show how much ROM a program really uses. A first write of 5
    // reports (5 + 1) << 13 = 0xc000 bytes, and later writes of 1 to 5 stay silent.
    if (data > board.highest_rombank) {
        board.highest_rombank = data;
        error_log_printf("New rom size : %x\n", (data + 1u) << 13);
    }
    board.rombank = data;
    // Bank 5 begins at 0x10000 + 5 * 0x2000 = 0x1a000. Bank 0x10 is the first one out of the
    // second program file, which is loaded at 0x30000.
    bank_select_numbered(1, REGION_TYPE_CPU1, 0x10000, 0x2000, data);
}

u8 taitol_rombank2switch_r(u32) { return board.rombank2; }

void taitol_rombank2switch_w(u32, u8 data) {
    // Four bits give sixteen pages of 16 KB, exactly the 0x40000 bytes loaded at 0x10000 of the
    // third region. The mask comes before the comparison, so 0x13 counts as 3.
    data &= 15;
    if (board.rombank2 == data) return;
    if (data > board.highest_rombank2) {
        board.highest_rombank2 = data;
        error_log_printf("New rom2 size : %x\n", (data + 1u) << 14);
    }
    board.rombank2 = data;
    apply_rombank2();
}

// Bank 1 of the sound ROM lies at 0x10000, and bank 0 just below it.
void taitol_sound_bankswitch_w(u32, u8 data) {
    // The sound CPU has no bank register in its map on Fighting Hawk and Champion Wrestler. It
    // writes this number to port A of the YM2203, whose interface calls here.
    const u8 number = data & 3;
    if (board.sound_bank == number) return;
    board.sound_bank = number;
    // Number 3 gives 0xc000 + 3 * 0x4000 = 0x18000. The sound file is split so that, from bank 1
    // on, bank n shows the file from n * 0x4000.
    bank_select(7, REGION_TYPE_CPU2, 0xc000 + number * 0x4000u);
}

// --- Interrupts ---------------------------------------------------------------------------------

u8 taitol_irq_adr_r(u32 offset) { return board.irq_adr_table[offset % 3]; }
void taitol_irq_adr_w(u32 offset, u8 data) { board.irq_adr_table[offset % 3] = data; }
u8 taitol_irq_enable_r(u32) { return board.irq_enable; }
// Only stored: a change neither raises nor drops the line. The value is looked at when the next
// interrupt point comes.
void taitol_irq_enable_w(u32, u8 data) { board.irq_enable = data; }

// Three points a frame, each with its own vector and enable bit; only in interrupt mode 2.
void taitol_vbl_interrupt() {
    if (cpunum_get_reg(main_cpu, Z80_REG_IM) != 2) return;
    // Takes the values 0, 1 and 2 because the main CPU is set up with three calls a frame.
    // Changing that count in the constructors would break the matching below.
    const int point = cpu_getiloops();
    int entry = -1;
    if (point == 1 && bit(board.irq_enable, 0)) entry = 0;
    if (point == 2 && bit(board.irq_enable, 1)) entry = 1;
    // The loop count is not the entry number: point 0 goes with bit 2 and the third vector. With
    // an enable value of 0x04 only this point interrupts, with the vector written to 0xff02.
    if (point == 0 && bit(board.irq_enable, 2)) entry = 2;
    if (entry < 0) return;
    // The line is held until the CPU takes the interrupt, so one that arrives while interrupts are
    // disabled is not lost.
    cpu_set_irq_line_with_vector(main_cpu, 0, LINE_HOLD, board.irq_adr_table[u32(entry)]);
}

// --- Controls -----------------------------------------------------------------------------------

void taitol_coin_control_w(u32, u8 data) {
    // The lockout bits are inverted: a 0 locks the slot and a 1 lets coins in. A write of 0x07
    // opens both slots and drives the first counter.
    coin_lockout_set(0, !bit(data, 0));
    coin_lockout_set(1, !bit(data, 1));
    coin_counter_update(0, bit(data, 2));
    coin_counter_update(1, bit(data, 3));
}

// Chooses what the next access to the mux data address reaches, so the program has to write it
// first.
void taitol_mux_ctrl_w(u32, u8 data) { board.mux_ctrl = data; }

u8 taitol_mux_r(u32) {
    // Selects 0-3 are the input ports of the same number, and 7 is port 4, the cabinet's coins and
    // starts. Select 4 does nothing for reads; it is the coin control on the write side.
    if (board.mux_ctrl <= 3) return u8(input_port_read(board.mux_ctrl));
    if (board.mux_ctrl == 7) return u8(input_port_read(4));
    error_log_printf("Mux read from unknown port %d (%04x)\n", board.mux_ctrl,
                     unsigned(activecpu_get_reg(REG_PREVIOUSPC)));
    // The inputs are active low, so 0xff looks like nothing pressed.
    return 0xff;
}

void taitol_mux_w(u32 offset, u8 data) {
    if (board.mux_ctrl == 4) {
        taitol_coin_control_w(offset, data);
        return;
    }
    error_log_printf("Mux write to unknown port %d, %02x (%04x)\n", board.mux_ctrl, data,
                     unsigned(activecpu_get_reg(REG_PREVIOUSPC)));
}

u8 taitol_ym2203_data0_r(u32) {
    // Must be set before the chip is read. If the selected register is one of the chip's I/O
    // ports, YM2203_read calls the port handler, and that handler uses extport to choose its
    // source.
    board.extport = 0;
    return YM2203_read(0, 1);
}

u8 taitol_ym2203_data1_r(u32) {
    // The same chip register read at 0xa003 in place of 0xa001. Only the remembered address makes
    // the port handlers answer with their second source.
    board.extport = 1;
    return YM2203_read(0, 1);
}

// Which input port each YM2203 port shows for each data register read; -1 for none.
struct PortSources {
    // The a fields are for port A and the b fields for port B; the digit is the value of extport.
    // The struct is used as a template argument, so its members have to stay public and of simple
    // types.
    int a0;
    int a1;
    int b0;
    int b1;
};

// With port B selected, a read at 0xa001 gives input port 2 and a read at 0xa003 gives input port
// 3. Port A gives 0 and 1 in the same way.
constexpr PortSources four_ports{0, 1, 2, 3};
// Only reads at 0xa001 have a source: input port 0 on A and 1 on B. These boards read their ports
// 2-4 at 0xa800-0xa802.
constexpr PortSources two_ports{0, -1, 1, -1};

// A missing source reads as all ones, which is every active-low switch released.
u8 read_source(int port) { return port < 0 ? 0xff : u8(input_port_read(port)); }

template <PortSources S>
u8 taitol_portA_r(u32) {
    return read_source(board.extport == 0 ? S.a0 : S.a1);
}

template <PortSources S>
u8 taitol_portB_r(u32) {
    return read_source(board.extport == 0 ? S.b0 : S.b1);
}

// American Horseshoes' trackball: each axis counts from where its last reset read latched it.
u8 horshoes_tracky_reset_r(u32) {
    // The read itself is the command, so this address has a side effect: the present position
    // becomes the new zero, and the returned 0 carries no information.
    board.tracky_latch = u16(input_port_read(4));
    return 0;
}

u8 horshoes_trackx_reset_r(u32) {
    board.trackx_latch = u16(input_port_read(5));
    return 0;
}

// The cut to 16 bits makes the difference right across a wrap. A latch of 0xfff0 and a port at
// 0x0010 give 0x0020, and a ball rolled back by 2 from the latch gives 0xfffe.
u16 tracky() { return u16(input_port_read(4) - board.tracky_latch); }
u16 trackx() { return u16(input_port_read(5) - board.trackx_latch); }
u8 horshoes_tracky_lo_r(u32) { return u8(tracky()); }
u8 horshoes_tracky_hi_r(u32) { return u8(tracky() >> 8); }
u8 horshoes_trackx_lo_r(u32) { return u8(trackx()); }
u8 horshoes_trackx_hi_r(u32) { return u8(trackx() >> 8); }

// --- Champion Wrestler's samples ----------------------------------------------------------------

void champwr_adpcm_addr_w(u32, u8 data) {
    // Replaces bits 8-15 and keeps the rest. Nothing plays yet; the write to the start register
    // does that, so this one has to come first.
    board.adpcm_position = (board.adpcm_position & 0xff00ff) | u32(data) << 8;
}

// A sample runs to the first four zero bytes past its first 32, or to the region's end.
void champwr_adpcm_start_w(u32, u8 data) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    // Without samples there is nothing to play, and size() - 1 below would wrap round to a huge
    // mask.
    if (rom.empty()) return;
    // An address byte of 0x12 and a start byte of 0x09 make 0x091200. In the 512 KB region the
    // mask then folds this to 0x011200.
    u32 start = (board.adpcm_position & 0xffff) | u32(data) << 16;
    start &= u32(rom.size() - 1);
    if (start >= rom.size()) start %= u32(rom.size());
    board.adpcm_position = start;
    // The first 32 bytes are taken unseen, so a sample that opens with silence is not cut off at
    // once.
    u32 end = start + 32;
    // The search moves in steps of four from the start, so only zeros that fill one such group end
    // the sample. Four zeros lying across two groups do not. The first test keeps all four reads
    // inside the region.
    while (end + 3 < rom.size() && (rom[end] | rom[end + 1] | rom[end + 2] | rom[end + 3]) != 0)
        end += 4;
    // A start in the last 32 bytes would put the end beyond the region, because the loop does not
    // run then.
    end = std::min(end, u32(rom.size()));
    // The length is in 4-bit samples, two to a byte: the shortest scan of 32 bytes gives 64
    // samples, or 8 ms at 8000 Hz.
    ADPCM_trigger(0, start, int(end - start) * 2);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> common_rows[] = {
    {0x0000, 0x5fff, HANDLER_ROM,             HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_BANK1,           HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_BANK2,           taitol_bank_w<0>},
    {0xd000, 0xdfff, HANDLER_BANK3,           taitol_bank_w<1>},
    {0xe000, 0xefff, HANDLER_BANK4,           taitol_bank_w<2>},
    {0xf000, 0xfdff, HANDLER_BANK5,           taitol_bank_w<3>},
    {0xfe00, 0xfe03, taitol_bankc_r,          taitol_bankc_w},
    {0xfe04, 0xfe04, taitol_control_r,        taitol_control_w},
    {0xff00, 0xff02, taitol_irq_adr_r,        taitol_irq_adr_w},
    {0xff03, 0xff03, taitol_irq_enable_r,     taitol_irq_enable_w},
    {0xff04, 0xff07, taitol_rambank_r,        taitol_rambankswitch_w},
    {0xff08, 0xff08, taitol_rombankswitch_r,  taitol_rombankswitch_w},
};

constexpr MapRow<u8> fhawk_rows[] = {
    {0x8000, 0x9fff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0xa000, 0xbfff, HANDLER_RAM, HANDLER_RAM},
};

// Here the main CPU owns the link to the sound CPU, at 0x8c00. On the two other three-CPU boards
// the second CPU has it. The controls come through the mux pair: the select at 0x8801, then the
// data at 0x8800.
constexpr MapRow<u8> raimais_rows[] = {
    {0x8000, 0x87ff, HANDLER_RAM,      {HANDLER_RAM, &shared_ram}},
    {0x8800, 0x8800, taitol_mux_r,     taitol_mux_w},
    {0x8801, 0x8801, HANDLER_NOP,      taitol_mux_ctrl_w},
    {0x8c00, 0x8c00, {},               tc0140syt_port_w},
    {0x8c01, 0x8c01, tc0140syt_comm_r, tc0140syt_comm_w},
    {0xa000, 0xbfff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> champwr_rows[] = {
    {0x8000, 0x9fff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xbfff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
};

constexpr MapRow<u8> kurikint_rows[] = {
    {0x8000, 0x9fff, HANDLER_RAM,  HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_RAM,  {HANDLER_RAM, &shared_ram}},
    {0xa800, 0xa800, taitol_mux_r, taitol_mux_w},
    {0xa801, 0xa801, {},           taitol_mux_ctrl_w},
};

// The two data reads at 0xa001 and 0xa003 reach the same chip but remember which address was used.
// The other one-CPU boards join these rows to their own, so a change here reaches them as well.
constexpr MapRow<u8> plotting_rows[] = {
    {0x8000, 0x9fff, HANDLER_RAM,           HANDLER_RAM},
    {0xa000, 0xa000, YM2203_status_0_r,     YM2203_select_0_w},
    {0xa001, 0xa001, taitol_ym2203_data0_r, YM2203_data_0_w},
    {0xa003, 0xa003, taitol_ym2203_data1_r, {}},
    {0xa800, 0xa800, {},                    HANDLER_NOP},
    {0xb800, 0xb800, {},                    HANDLER_NOP},
};

constexpr MapRow<u8> puzznic_rows[] = {
    {0xa800, 0xa800, HANDLER_NOP, {}},
    {0xb000, 0xb7ff, HANDLER_RAM, HANDLER_RAM},
    {0xbc00, 0xbc00, {},          HANDLER_NOP},
};

// Each axis has three read addresses: Y has its low byte at 0xa800, its high byte at 0xa804 and
// its reset at 0xa802; X has them at 0xa808, 0xa80c and 0xa803.
constexpr MapRow<u8> horshoes_rows[] = {
    {0xa800, 0xa800, horshoes_tracky_lo_r,    {}},
    {0xa802, 0xa802, horshoes_tracky_reset_r, {}},
    {0xa803, 0xa803, horshoes_trackx_reset_r, {}},
    {0xa804, 0xa804, horshoes_tracky_hi_r,    {}},
    {0xa808, 0xa808, horshoes_trackx_lo_r,    {}},
    {0xa80c, 0xa80c, horshoes_trackx_hi_r,    {}},
    {0xb801, 0xb801, HANDLER_NOP,             {}},
    {0xb802, 0xb802, {},                      horshoes_gfxbank_w},
    {0xbc00, 0xbc00, {},                      HANDLER_NOP},
};

constexpr MapRow<u8> palamed_rows[] = {
    {0xa800, 0xa800, in_port_2_r, {}},
    {0xa801, 0xa801, in_port_3_r, {}},
    {0xa802, 0xa802, in_port_4_r, {}},
    {0xa803, 0xa803, {},          HANDLER_NOP},
    {0xb000, 0xb000, {},          HANDLER_NOP},
    {0xb001, 0xb001, HANDLER_NOP, {}},
};

// A second address for the ROM bank register at 0xff08. Both use the same handlers and the same
// stored number, so either may be read back after a write to the other.
constexpr MapRow<u8> cachat_rows[] = {
    {0xfff8, 0xfff8, taitol_rombankswitch_r, taitol_rombankswitch_w},
};

constexpr auto fhawk_map = join_maps(common_rows, fhawk_rows);
constexpr auto raimais_map = join_maps(common_rows, raimais_rows);
constexpr auto champwr_map = join_maps(common_rows, champwr_rows);
constexpr auto kurikint_map = join_maps(common_rows, kurikint_rows);
constexpr auto plotting_map = join_maps(common_rows, plotting_rows);
// Some addresses occur in two of the joined lists, but with opposite sides filled in: 0xa800 has
// its read here from the Puzznic rows and its write from the Plotting rows. New rows should keep
// to that, so that no side is given twice.
constexpr auto puzznic_map = join_maps(common_rows, puzznic_rows, plotting_rows);
constexpr auto horshoes_map = join_maps(common_rows, horshoes_rows, plotting_rows);
constexpr auto palamed_map = join_maps(common_rows, palamed_rows, plotting_rows);
constexpr auto cachat_map = join_maps(common_rows, cachat_rows, palamed_rows, plotting_rows);

// This CPU reads the controls directly, drives the coin outputs and talks to the sound CPU. Its
// bank register at 0xc000 can only be written.
constexpr MapRow<u8> fhawk_second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK6,    HANDLER_ROM},
    {0xc000, 0xc000, {},               taitol_rombank2switch_w},
    {0xc800, 0xc800, {},               tc0140syt_port_w},
    {0xc801, 0xc801, tc0140syt_comm_r, tc0140syt_comm_w},
    {0xd000, 0xd000, in_port_0_r,      HANDLER_NOP},
    {0xd001, 0xd001, in_port_1_r,      {}},
    {0xd002, 0xd002, in_port_2_r,      {}},
    {0xd003, 0xd003, in_port_3_r,      {}},
    {0xd004, 0xd004, {},               taitol_coin_control_w},
    {0xd005, 0xd006, {},               HANDLER_NOP},
    {0xd007, 0xd007, in_port_4_r,      {}},
    {0xe000, 0xffff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
};

constexpr MapRow<u8> raimais_second_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe7ff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
};

constexpr MapRow<u8> champwr_second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK6,    HANDLER_ROM},
    {0xc000, 0xdfff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0xe000, 0xe000, in_port_0_r,      {}},
    {0xe001, 0xe001, in_port_1_r,      {}},
    {0xe002, 0xe002, in_port_2_r,      {}},
    {0xe003, 0xe003, in_port_3_r,      {}},
    {0xe004, 0xe004, {},               taitol_coin_control_w},
    {0xe007, 0xe007, in_port_4_r,      {}},
    {0xe008, 0xe00f, HANDLER_NOP,      {}},
    {0xe800, 0xe800, HANDLER_NOP,      tc0140syt_port_w},
    {0xe801, 0xe801, tc0140syt_comm_r, tc0140syt_comm_w},
    {0xf000, 0xf000, taitol_rombank2switch_r, taitol_rombank2switch_w},
};

// There is no sound CPU on this board, so the second CPU drives the YM2203 itself, and its program
// is not banked.
constexpr MapRow<u8> kurikint_second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe7ff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0xe800, 0xe800, YM2203_status_0_r, YM2203_select_0_w},
    {0xe801, 0xe801, YM2203_data_0_r,   YM2203_data_0_w},
};

constexpr MapRow<u8> fhawk_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK7,          HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_RAM,            HANDLER_RAM},
    {0xe000, 0xe000, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xe001, 0xe001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xf000, 0xf000, YM2203_status_0_r,      YM2203_select_0_w},
    {0xf001, 0xf001, YM2203_data_0_r,        YM2203_data_0_w},
};

// The sound bank has a register of its own at 0xf200 here, since the YM2610 takes the place of the
// YM2203 whose port A selects the bank on the other boards.
constexpr MapRow<u8> raimais_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK7,          HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,            HANDLER_RAM},
    {0xe000, 0xe000, YM2610_status_a_0_r,    YM2610_select_a_0_w},
    {0xe001, 0xe001, YM2610_data_0_r,        YM2610_data_a_0_w},
    {0xe002, 0xe002, YM2610_status_b_0_r,    YM2610_select_b_0_w},
    {0xe003, 0xe003, {},                     YM2610_data_b_0_w},
    {0xe200, 0xe200, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xe201, 0xe201, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xe400, 0xe403, {},                     HANDLER_NOP},
    {0xe600, 0xe600, {},                     HANDLER_NOP},
    {0xee00, 0xee00, {},                     HANDLER_NOP},
    {0xf000, 0xf000, {},                     HANDLER_NOP},
    {0xf200, 0xf200, {},                     taito_sound_bank_w<7, 3>},
};

constexpr MapRow<u8> champwr_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK7,          HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r,      YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,        YM2203_data_0_w},
    {0xa000, 0xa000, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xa001, 0xa001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xb000, 0xb000, {},                     champwr_adpcm_start_w},
    {0xc000, 0xc000, {},                     champwr_adpcm_addr_w},
    {0xd000, 0xd000, {},                     HANDLER_NOP},
    {0xe000, 0xe000, {},                     HANDLER_NOP},
};
// clang-format on

// --- Sound --------------------------------------------------------------------------------------

constexpr YM2203Interface with_bank_and_irq{.num = 1,
                                            .baseclock = 3'000'000,
                                            .mixing_level = {level_pair(20, 80)},
                                            .portAwrite = {taitol_sound_bankswitch_w},
                                            .irq_handler = {taito_sound_irq}};

// For Kuri Kinton, where no sound ROM is banked through port A and no handler is attached to the
// chip's interrupt.
constexpr YM2203Interface plain_ym2203{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {level_pair(20, 80)}};

// One interface for each port table. The handlers receive only an offset, so the table has to be
// part of their type.
template <PortSources S>
constexpr YM2203Interface reading_ports{.num = 1,
                                        .baseclock = 3'000'000,
                                        .mixing_level = {level_pair(20, 80)},
                                        .portAread = {taitol_portA_r<S>},
                                        .portBread = {taitol_portB_r<S>}};

// Both sample units of the chip play from the one region.
constexpr YM2610Interface raimais_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// A single voice, the number 0 that champwr_adpcm_start_w triggers.
constexpr ADPCMInterface champwr_adpcm{
    .num = 1, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {80}};

// --- The machines -------------------------------------------------------------------------------

void construct_screen(MachineDescription& md, std::span<const GraphicsDecodeEntry> graphics) {
    mdesc_set_timing(md, 60, 0);
    // Of the 256 lines, 16 to 239 are visible, which makes a picture of 320 by 224.
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, taitol_vh_start, taitol_vh_update);
    md.video_eof_fn = taitol_eof_callback;
}

// The three-CPU boards: the main CPU, the sound CPU behind the TC0140SYT, and a second CPU.
template <const auto& Main, const auto& Second, const auto& Sound>
void construct_three_cpus(MachineDescription& md) {
    // The order of the CPUs matters: the main CPU must be number 0 for the interrupt code, the
    // sound CPU runs from the second CPU region and cpu2 from the third, as the ROM lists and the
    // bank handlers expect.
    mdesc_add_cpu(md, "cpu1", CPU_Z80, 6'000'000)->memory(Main).vblank_irq(taitol_vbl_interrupt, 3);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(Sound);
    mdesc_add_cpu(md, "cpu2", CPU_Z80, 6'000'000)->memory(Second).vblank_irq(gen_irq0_hold);
    // The CPUs pass data through shared RAM and the sound link, so they take turns a hundred times
    // a frame and neither waits long for the other's answer.
    md.slices_per_frame = 100;
    md.machine_start_fn = taitol_tc0140syt_start;
    md.machine_reset_fn = taitol_machine_reset;
    construct_screen(md, taitol_graphics_packed);
}

void construct_fhawk(MachineDescription& md) {
    construct_three_cpus<fhawk_map, fhawk_second_map, fhawk_sound_map>(md);
    mdesc_add_sound(md, "2203", with_bank_and_irq);
}

void construct_raimais(MachineDescription& md) {
    construct_three_cpus<raimais_map, raimais_second_map, raimais_sound_map>(md);
    mdesc_add_sound(md, "2610", raimais_ym2610);
}

void construct_champwr(MachineDescription& md) {
    construct_three_cpus<champwr_map, champwr_second_map, champwr_sound_map>(md);
    mdesc_add_sound(md, "2203", with_bank_and_irq);
    mdesc_add_sound(md, "adpcm", champwr_adpcm);
}

// The graphics layout is a parameter because one of the Kuri Kinton sets uses the split layout in
// place of the packed one.
template <std::span<const GraphicsDecodeEntry> const& Graphics>
void construct_kurikint(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 6'000'000)
        ->memory(kurikint_map)
        .vblank_irq(taitol_vbl_interrupt, 3);
    mdesc_add_cpu(md, "", CPU_Z80, 6'000'000)
        ->memory(kurikint_second_map)
        .vblank_irq(gen_irq0_hold);
    md.slices_per_frame = 100;
    md.machine_start_fn = taitol_machine_start;
    md.machine_reset_fn = taitol_machine_reset;
    construct_screen(md, Graphics);
    mdesc_add_sound(md, "", plain_ym2203);
}

// The one-CPU boards read their controls through the YM2203's ports.
template <const auto& Map, PortSources S = four_ports>
void construct_one_cpu(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(Map).vblank_irq(taitol_vbl_interrupt, 3);
    md.machine_start_fn = taitol_machine_start;
    md.machine_reset_fn = taitol_machine_reset;
    construct_screen(md, taitol_graphics_split);
    mdesc_add_sound(md, "", reading_ports<S>);
}

constexpr auto construct_plotting = construct_one_cpu<plotting_map>;
constexpr auto construct_puzznic = construct_one_cpu<puzznic_map>;
constexpr auto construct_horshoes = construct_one_cpu<horshoes_map>;
constexpr auto construct_palamed = construct_one_cpu<palamed_map, two_ports>;
constexpr auto construct_cachat = construct_one_cpu<cachat_map, two_ports>;

// --- Inputs -------------------------------------------------------------------------------------

// What the switches do is not known, but for the service mode on the first bank.
constexpr auto switch_banks =
    join(port(unknown_switches<0xfb>(), service_mode(0x04)), port(unknown_switches<0xff>()));

// Fills all eight bits of the port: the stick in 0-3, two buttons in 4 and 5, and the top two
// unused.
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

constexpr auto cabinet_controls =
    port(active_low(0x01, IPT_TILT), active_low(0x02, IPT_SERVICE1), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNUSED));

// The order fixes the port numbers: switches on 0 and 1, the players on 2 and 3, the cabinet on 4.
// The mux and the second CPUs' maps read by these numbers.
constexpr auto board_ports = join(switch_banks, player(1), player(2), cabinet_controls);

// The one-CPU games that read their controls through both YM2203 ports see only ports 0-3: coins,
// starts, the cabinet's switches and one button each on port 2, the two sticks on port 3.
constexpr auto sticks =
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         joystick_8way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}));

constexpr auto four_ports_controls = join(
    switch_banks,
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_TILT), active_low(0x20, IPT_SERVICE1),
         buttons(1, {0x40}), buttons(2, {0x80})),
    sticks);

// Palamedes and the Cachat map read ports 2-4 from their own rows: two buttons each, the
// second player's on port 4.
constexpr auto five_ports_controls =
    join(switch_banks,
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
              active_low(0x10, IPT_TILT), active_low(0x20, IPT_SERVICE1), buttons(1, {0x40, 0x80})),
         sticks, port(buttons(2, {0x01, 0x02}), active_low(0xfc, IPT_UNUSED)));

// Both axes use the full 16 bits of their port, which the wrapping subtraction in tracky and
// trackx relies on.
constexpr AnalogRange trackball{.sensitivity = 50, .key_delta = 30};

// American Horseshoes' trackball follows the four ports, Y on port 4 and X on port 5.
constexpr auto horshoes_ports =
    join(four_ports_controls, port(analog(0xffff, IPT_TRACK_Y | ipf_player(1), trackball)),
         port(analog(0xffff, IPT_TRACK_X | ipf_player(1), trackball)));

// --- ROMs ---------------------------------------------------------------------------------------

// The program's first 32 KB again at 0x10000, where the banks begin, and more from 0x30000.
constexpr auto main_program =
    join(rom_region(REGION_TYPE_CPU1, 0xb0000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x10000, 0x20000), rom_reload(0, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x30000, 0x80000));

// The flag marks the region as needed only until its graphics are decoded, so handlers should not
// read it while a game runs.
constexpr auto graphics = unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE);

// The first 16 KB are the fixed part at 0. The rest of the file goes on at 0x10000, which puts
// file offset 0x4000 where bank 1 begins.
constexpr auto sound_program =
    join(rom_region(REGION_TYPE_CPU2, 0x30000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x4000), rom_continue(0x10000, 0x1c000));

// 32 KB of fixed program, then sixteen banks of 16 KB from 0x10000 up to the region's end at
// 0x50000. That size is also what makes the reset map the bank window.
constexpr auto third_program = join(
    rom_region(REGION_TYPE_CPU3, 0x50000), rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x8000),
    rom_load(unknown_file_name(REGION_TYPE_CPU3, 2), 0x10000, 0x40000));

// Raimais' third CPU reads 48 KB of program from 0 and has no banks.
constexpr auto raimais_third_program =
    join(rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x10000));

// Kuri Kinton's second CPU is the second one added, so its program goes in the region that holds
// the sound program on the three-CPU boards.
constexpr auto second_program = join(rom_region(REGION_TYPE_CPU2, 0x10000),
                                     rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x10000));

// The size is a power of two, so the mask in champwr_adpcm_start_w wraps an address exactly.
constexpr auto samples = unnamed_image(REGION_TYPE_SOUND1, 0x80000);

constexpr auto three_cpu_roms = join(main_program, sound_program, third_program, graphics, samples);
// The third region is exactly 0x10000 long here, so the reset leaves bank 6 alone; Raimais' second
// CPU has no window for it.
constexpr auto raimais_roms =
    join(main_program, sound_program, raimais_third_program, graphics, samples);
// No sample region, since this board's only sound chip is the YM2203.
constexpr auto fhawk_roms = join(main_program, sound_program, third_program, graphics);
constexpr auto kurikint_roms = join(main_program, second_program, graphics);
constexpr auto one_cpu_roms = join(main_program, graphics);

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord raimais{"raimais",         "",          "19??",       "Raimais",  taito,
                             construct_raimais, board_ports, raimais_roms, ORIENT_ROT0};
constexpr GameRecord fhawk{"fhawk",         "",          "19??",     "Fighting Hawk", taito,
                           construct_fhawk, board_ports, fhawk_roms, ORIENT_ROT270};
constexpr GameRecord champwr{
    "champwr",         "",          "19??",         "Champion Wrestler", taito,
    construct_champwr, board_ports, three_cpu_roms, ORIENT_ROT0};
constexpr GameRecord kurikint{"kurikint",  "",
                              "19??",      "Kuri Kinton",
                              taito,       construct_kurikint<taitol_graphics_packed>,
                              board_ports, kurikint_roms,
                              ORIENT_ROT0};
constexpr GameRecord plotting{"plotting",          "",           "19??",
                              "Plotting",          taito,        construct_plotting,
                              four_ports_controls, one_cpu_roms, ORIENT_ROT0};
constexpr GameRecord puzznic{"puzznic",           "",           "19??",
                             "Puzznic",           taito,        construct_puzznic,
                             four_ports_controls, one_cpu_roms, ORIENT_ROT0};
constexpr GameRecord horshoes{
    "horshoes",     "",           "19??",       "American Horseshoes", taito, construct_horshoes,
    horshoes_ports, one_cpu_roms, ORIENT_ROT270};
constexpr GameRecord palamed{"palamed",           "",           "19??",
                             "Palamedes",         taito,        construct_palamed,
                             five_ports_controls, one_cpu_roms, ORIENT_ROT0};
constexpr GameRecord cachat{
    "cachat",     "",         "19??", "Cachat", taito, construct_cachat, five_ports_controls,
    one_cpu_roms, ORIENT_ROT0};

// A clone takes over its parent's record but for the names and the fields it overrides, as
// "kurikina" does with its constructor. Cuby Bop and the two Play Girls games run on the Cachat
// machine but are records of their own, not clones.
constexpr GameRecord games[] = {
    raimais,
    fhawk,
    champwr,
    clone_of(champwr, "champwru", "Champion Wrestler (set 2)"),
    clone_of(champwr, "champwrj", "Champion Wrestler (set 3)"),
    kurikint,
    clone_of(kurikint, "kurikinu", "Kuri Kinton (set 2)"),
    clone_of(kurikint, "kurikinj", "Kuri Kinton (set 3)"),
    clone_of(kurikint, "kurikina", "Kuri Kinton (set 4)",
             {.construct_fn = construct_kurikint<taitol_graphics_split>}),
    plotting,
    puzznic,
    horshoes,
    palamed,
    cachat,
    clone_of(cachat, "tubeit", "Tube-It"),
    {"cubybop", "", "19??", "Cuby Bop", taito, construct_cachat, five_ports_controls, one_cpu_roms,
     ORIENT_ROT0},
    {"plgirls", "", "19??", "Play Girls", taito, construct_cachat, five_ports_controls,
     one_cpu_roms, ORIENT_ROT270},
    {"plgirls2", "", "19??", "Play Girls 2", taito, construct_cachat, five_ports_controls,
     one_cpu_roms, ORIENT_ROT270},
};

}  // namespace

// Stands outside the unnamed namespace and is marked extern, because a const object at namespace
// scope is otherwise private to its own source file.
extern const GameTable taito_l_games{games};

}  // namespace vesk
