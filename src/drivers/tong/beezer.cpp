// Tong Electronic's two-6809 board of Beezer: the main CPU's low 48 KB are video RAM of 4-bit
// pixels, each byte two pixels one above the other; a 4 KB window at 0xc000 shows either a bank of
// ROM or the I/O chips; and two 6522 VIAs, one on each CPU, pass bytes through one latch and cross
// their handshake lines. A counter of scan lines drives a VIA input and the main CPU's FIRQ.
#include "audio/pcm/dac.h"
#include "cpu/m6809/m6809.h"
#include "devices/via6522.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

struct {
    u8 latch = 0;         // the one data path between the CPUs
    u8 line_counter = 0;  // 0-127
    u8 bank = 0;          // the last write to 0xd000-0xffff: bits 0-2 pick ROM, 0 the I/O
} board;

// --- Video --------------------------------------------------------------------------------------

// Byte o holds column o & 0xff of the rows 2 (o >> 8) (high nibble) and the one below it.
void plot_byte(u32 offset) {
    const int x = int(offset & 0xff);
    const int y = 2 * int(offset >> 8);
    const Rectangle& visible = Machine->visible_area;
    if (y < visible.min_y || y > visible.max_y) return;
    generic_bitmap->put_pixel(x, y, Machine->pens[videoram[offset] >> 4]);
    generic_bitmap->put_pixel(x, y + 1, Machine->pens[videoram[offset] & 0x0f]);
}

void beezer_videoram_w(u32 offset, u8 data) {
    videoram[offset] = data;
    plot_byte(offset);
}

void beezer_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset) plot_byte(offset);
    }
    copy_generic_bitmap(bitmap, clip);
}

void beezer_palette_w(u32 offset, u8 data) {
    constexpr ResistorWeights red_green{{38, 80, 137}};
    constexpr ResistorWeights blue{{95, 160}};
    if (offset >= 16) {
        error_log_printf("CPU #0 PC %04X: palette entry %u out of range\n", activecpu_get_pc_byte(),
                         offset);
        return;
    }
    palette_set_color(offset, red_green(data), red_green(data >> 3), blue(data >> 6));
}

// --- The window at 0xc000 -----------------------------------------------------------------------

u8 beezer_line_r(u32) { return u8((board.line_counter & 0xfe) * 2); }

u8 beezer_io_r(u32 offset) {
    offset &= 0xfff;
    if (offset >= 0xa00 && offset < 0xc00) return beezer_line_r(0);
    if (offset >= 0xe00) return via6522_read(0, offset & 0x0f);
    return 0;
}

void beezer_io_w(u32 offset, u8 data) {
    offset &= 0xfff;
    if (offset >= 0x600 && offset < 0x800) watchdog_kick_w(0, data);
    if (offset >= 0x800 && offset < 0xa00) beezer_palette_w(offset - 0x800, data);
    if (offset >= 0xe00) via6522_write(0, offset & 0x0f, data);
}

void apply_bank() {
    const u32 rom = board.bank & 7;
    if (rom == 0) {
        set_bank_read_handler(1, 0, beezer_io_r);
        set_bank_write_handler(1, 0, beezer_io_w);
        return;
    }
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + rom * 0x2000 + (bit(board.bank, 3) ? 0x1000 : 0));
    set_bank_read_handler(1, 0, HANDLER_BANK1);
    set_bank_write_handler(1, 0, HANDLER_BANK1);
}

void beezer_bank_w(u32, u8 data) {
    board.bank = data;
    apply_bank();
}

// --- The VIAs -----------------------------------------------------------------------------------

// Bit 3 lets the sound CPU run; with bit 2 clear, bits 0-1 choose what the latch takes in.
void beezer_via0_porta_w(u32, u8 data) {
    cpu_drive_reset_line(sound_cpu, bit(data, 3) ? LINE_CLEAR : LINE_ASSERT);
    if (bit(data, 2)) return;
    switch (data & 3) {
    case 0: board.latch = u8(input_port_read(0)); break;
    case 1: board.latch = u8(input_port_read(1) | input_port_read(2) << 4); break;
    case 2: board.latch = u8(input_port_read(3)); break;
    default: board.latch = 0xff; break;
    }
}

u8 beezer_latch_r(u32) { return board.latch; }
void beezer_latch_w(u32, u8 data) { board.latch = data; }

void beezer_via0_irq(int state) {
    cpu_set_irq_line(main_cpu, M6809_IRQ_LINE, line_state(state != 0));
}
void beezer_via1_irq(int state) {
    cpu_set_irq_line(sound_cpu, M6809_IRQ_LINE, line_state(state != 0));
}

// Each VIA's handshake output drives an input of the other.
constexpr Via6522Interface beezer_via0_intf{.in_b = beezer_latch_r,
                                            .out_a = beezer_via0_porta_w,
                                            .out_b = beezer_latch_w,
                                            .out_cb2 = via6522_input_w<1, INPUT_CA1>,
                                            .irq = beezer_via0_irq};

constexpr Via6522Interface beezer_via1_intf{.in_a = beezer_latch_r,
                                            .in_b = constant_r<0xff>,
                                            .out_a = beezer_latch_w,
                                            .out_ca2 = via6522_input_w<0, INPUT_CB1>,
                                            .irq = beezer_via1_irq};

// 128 calls a frame: the counter's bit 4 reaches the main VIA, and its last eight lines FIRQ.
void beezer_interrupt() {
    board.line_counter = (board.line_counter + 1) & 0x7f;
    via6522_set_ca2(0, board.line_counter & 0x10);
    const bool last_lines = (board.line_counter & 0x78) == 0x78;
    cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, line_state(last_lines));
}

void beezer_start() {
    start_state("beezer", board, board.latch, board.line_counter, board.bank);
    ss_register_postload_func(apply_bank);
}

void beezer_init() {
    via6522_configure(0, beezer_via0_intf);
    via6522_configure(1, beezer_via1_intf);
    via6522_reset();
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xbfff, HANDLER_RAM,   {beezer_videoram_w, &videoram, &videoram_size}},
    {0xc000, 0xcfff, HANDLER_BANK1, HANDLER_BANK1},
    {0xd000, 0xffff, HANDLER_ROM,   beezer_bank_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,  HANDLER_RAM},
    {0x1800, 0x18ff, via6522_r<1>, via6522_w<1>},  // the 16 registers, repeated
    {0xe000, 0xffff, HANDLER_ROM,  HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr DACInterface beezer_dac{.num = 1, .mixing_level = {100}};

void beezer_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'000'000)
        ->memory(main_map)
        .vblank_irq(beezer_interrupt, 128);
    mdesc_add_cpu(md, "sound", CPU_M6809, 1'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = beezer_start;
    mdesc_set_screen(md, 256, 384, {0, 255, 16, 303});
    mdesc_set_palette(md, 16);
    mdesc_set_video(md, video_start_generic, beezer_screen_draw);
    mdesc_add_sound(md, "", beezer_dac);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
// The switches are known by name and bits, not by their values.
constexpr auto beezer_ports = join(
    port(active_low(0x01, IPT_TILT), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_START2),
         active_low(0x08, IPT_START1), active_low(0xf0, IPT_UNKNOWN)),
    port(analog(0x0f, IPT_TRACK_X, {.sensitivity = 20, .key_delta = 10})),
    port(analog(0x0f, IPT_TRACK_Y, {.sensitivity = 20, .key_delta = 10})),
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x04>("Lives"),
         unknown_settings<0x08>("Demo Sounds"), unknown_settings<0x30>("Bonus Life"),
         unknown_settings<0xc0>("Difficulty")));
// clang-format on

// The banked ROMs fill the region from 0x10000, though bank 0 is never shown: it selects the I/O.
// The two PROMs are on the board, but nothing reads them.
constexpr auto beezer_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xd000, 0x3000),
                 rom_load("", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
                 rom_load("", 0xf000, 0x1000), rom_region(REGION_TYPE_PROMS, 0x300),
                 rom_series(0, 0x100, {"", ""})));

constexpr GameRecord beezer{"beezer",
                            "",
                            "1982",
                            "Beezer (set 1)",
                            "Tong Electronic",
                            beezer_board,
                            beezer_ports,
                            beezer_roms,
                            ORIENT_FLIP_X | GAMEFLAG_IMPERFECT_SOUND,
                            beezer_init};

constexpr GameRecord games[] = {
    beezer,
    clone_of(beezer, "beezer1", "Beezer (set 2)"),
};

}  // namespace

extern const GameTable beezer_games{games};

}  // namespace vesk
