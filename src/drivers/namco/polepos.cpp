// Pole Position: a Z80 runs the game, the sound and the custom I/O chip (coins, pedals, wheel and
// gear), and two Z8002 build the picture in four shared video RAMs. The Z80 reaches only the low
// byte of each video word. The custom I/O takes a command, then moves a byte at each of its NMIs,
// every 50 microseconds while a command is active.
#include "drivers/namco/polepos.h"

#include "audio/pcm/samples.h"
#include "audio/psg/namco.h"

namespace vesk {
namespace {

// Models the board as one state block that the handlers of three CPUs change. The Z80 enables the
// custom I/O, writes a command that is kept in `mode` and starts a repeating NMI, and then moves
// bytes through the data handlers, whose meaning depends on that mode. Credits are counted while
// the program polls the inputs and spent when the start output falls. The Z8002 are held in reset
// until the Z80 lets them go, and each takes a vblank interrupt if it has enabled it. A timer that
// re-arms itself drives the Z80's IRQ.
struct {
    // The custom I/O chip.
    bool enabled = false;
    // 0x10 while idle and 0xe0 from a command until the program ends it with 0x10.
    u8 status = 0x10;
    u8 mode = 0;
    // Coinage for each coin slot, set by command 0xa1. Zero in slot 0 means free play, which is
    // also the state after a reset.
    u8 coins_per_credit[2]{};
    u8 credits_per_coin[2]{};
    // Coins taken in each slot that have not yet made up a credit.
    u8 coins[2]{};
    u8 credit_mode = 0;  // 0 raw inputs, 1 credits counted, 2 a credit spent
    u8 credits = 0;      // 100 on free play
    u8 last_port0 = 0;
    // Holds 0 or 4 and not 0 or 1, ready to be combined with bit 2 of input port 0.
    u8 start_lamp = 0;
    u8 last_start = 0;
    // The rest of the board.
    u8 adc_select = 0;
    // Indexed from 0, so entry 0 belongs to CPU 1 and entry 1 to CPU 2.
    bool z8002_enabled[2]{};
    u8 ic25_a = 0;
    u8 ic25_b = 0;
    u16 ic25_product = 0;
    Timer* nmi_timer = nullptr;
    Timer* scanline_timer = nullptr;
} board;

constexpr double nmi_period = 50e-6;

// Adds 6 for each full ten: 42 becomes 42 + 24 = 66, which is 0x42. Above 99 the upper digit
// leaves the decimal range, so the 100 of free play reads as 0xa0.
u8 bcd(u32 value) { return u8((value + value / 10 * 6) & 0xff); }

void polepos_mcu_nmi(int) { cpu_set_irq_line(0, NMI_LINE, LINE_PULSE); }

void stop_nmis() { timer_arm(board.nmi_timer, TIMER_NEVER); }

// Disabling stops the NMIs but leaves mode and credits as they are. Enabling again does not start
// the NMIs; that takes a new command.
void polepos_mcu_enable_w(u32, u8 data) {
    board.enabled = bit(data, 0);
    if (!board.enabled) stop_nmis();
}

// 0x10 ends the transfer, and any other value is taken as a new command. The mode stays latched
// after 0x10, so the data handlers go on answering by the last command.
void polepos_mcu_control_w(u32, u8 data) {
    if (!board.enabled) return;
    if (data == 0x10) {
        stop_nmis();
        board.status = 0x10;
        return;
    }
    board.mode = data;
    board.status = 0xe0;
    // The first NMI comes a full period after the command and not at once. A command written while
    // another is running starts the period afresh.
    timer_arm(board.nmi_timer, nmi_period, 0, nmi_period);
}

u8 polepos_mcu_status_r(u32) { return board.enabled ? board.status : 0; }

bool free_play() { return board.coins_per_credit[0] < 1; }

// Coins on the falling edge of their bit, in two slots.
u8 count_credits() {
    // Coin edges are seen only when the program reads the credits, since nothing else samples the
    // port for them.
    const u8 port = u8(input_port_read(0));
    if (free_play()) {
        board.credits = 100;
    } else {
        for (int slot = 0; slot < 2; ++slot) {
            const int n = 4 + slot;
            const bool falling = bit(board.last_port0, n) && !bit(port, n);
            // With 99 credits or more a coin is dropped and does not count toward the next credit
            // either.
            if (!falling || board.credits >= 99) continue;
            // At two coins a credit the first coin only raises the count to 1, and the second pays
            // out and clears it. A slot set to 0 pays out on each coin.
            if (++board.coins[slot] >= board.coins_per_credit[slot]) {
                // The sum is made as an int and capped before it is narrowed: 98 credits and 200
                // more would otherwise wrap from 298 to 42.
                board.credits = u8(std::min(board.credits + board.credits_per_coin[slot], 255));
                board.coins[slot] = 0;
            }
        }
    }
    // Kept on free play too, so that a change of coinage does not meet an old port value and see a
    // false edge.
    board.last_port0 = port;
    return bcd(board.credits);
}

u8 polepos_mcu_data_r(u32 offset) {
    if (!board.enabled) return 0xff;
    switch (board.mode) {
    case 0x00:
    case 0x91:
        // Reading in these modes has a side effect: whatever the offset, it restarts the credits
        // and turns counting on.
        board.credits = free_play() ? 100 : 0;
        board.credit_mode = 1;
        return bcd(board.credits);
    case 0x71:
        if (offset == 0) {
            if (board.credit_mode != 0) return count_credits();
            // The inputs are active low and get inverted, while the lamp bit shows as itself: with
            // the port at 0xff and the lamp at 4, 0xff ^ 4 is 0xfb, which inverts to 0x04.
            return u8(~(input_port_read(0) ^ board.start_lamp));
        }
        if (offset == 1) return u8(~input_port_read(2));
        // The gear switch shows up in bit 5 alone, as 0xdf or 0xff.
        if (offset == 2) return bit(input_port_read(0), 1) ? 0xdf : 0xff;
        return 0xff;
    case 0x72:
        if (offset == 0) return u8(input_port_read(5));
        if (offset == 4) return u8(~input_port_read(1));
        return 0xff;
    default: error_log_printf("Unknwon MCU transfer mode: %02x\n", board.mode); return 0xff;
    }
}

void polepos_mcu_data_w(u32 offset, u8 data) {
    if (!board.enabled) return;
    switch (board.mode) {
    // The four coinage bytes are told apart by address, so they may come in any order. Offset 0 is
    // ignored.
    case 0xa1:
        if (offset == 1) board.coins_per_credit[0] = data;
        if (offset == 2) board.credits_per_coin[0] = data;
        if (offset == 3) board.coins_per_credit[1] = data;
        if (offset == 4) board.credits_per_coin[1] = data;
        break;
    // For this command and the next, the write itself is the signal; neither its data nor its
    // offset matters.
    case 0xc1: board.credit_mode = 0; break;
    case 0x81: board.credit_mode = 1; break;
    case 0x84:
        if (offset != 0) break;
        if (data == 1 || data == 2 || data == 4) {
            // Values 1, 2 and 4 are single bits that map to samples 0, 1 and 2.
            polepos_sample_play(data == 4 ? 2 : data - 1);
        } else {
            error_log_printf("Unknown sample triggered (%d)\n", data);
        }
        break;
    case 0x88:
        if (offset != 0) break;
        if (data == 0x40) sample_start(0, 0, false);
        // The low digit sets the pitch of a looping sample: 0x7a plays it at 10 * 4410 = 44100 Hz,
        // and 0x70 stops it.
        if ((data & 0xf0) == 0x70) {
            if ((data & 0x0f) == 0) {
                if (sample_playing(1)) sample_stop(1);
            } else {
                // Started only when silent, so a change of pitch bends the running loop instead of
                // beginning it again.
                if (!sample_playing(1)) sample_start(1, 1, true);
                sample_set_freq(1, (data & 0x0f) * 4410);
            }
        }
        break;
    default: break;
    }
}

// A credit is spent when bit 0 goes from 1 to 0. Mode 2 then blocks any further spending until a
// command changes the credit mode, so one start costs one credit however often the output is
// pulsed.
void polepos_start_w(u32, u8 data) {
    board.start_lamp = u8((data & 1) * 4);
    const bool released = bit(board.last_start, 0) && !bit(data, 0);
    if (board.credit_mode != 2 && released && board.credits > 0) {
        board.credit_mode = 2;
        --board.credits;
    }
    board.last_start = data;
}

// --- The rest of the board ----------------------------------------------------------------------

void polepos_z80_irq_ack_w(u32, u8 data) {
    // A 0 in bit 0 lowers the IRQ; a 1 leaves the line as it is and does not raise it.
    if (!bit(data, 0)) cpu_set_irq_line(0, 0, LINE_CLEAR);
}

void polepos_adc_select_w(u32, u8 data) { board.adc_select = data; }

// The Z80 selects a pedal through the memory map first and then reads it here through an I/O port.
// Other selections read 0.
u8 polepos_adc_r(u32) {
    if (board.adc_select == 0) return u8(input_port_read(3));
    if (board.adc_select == 1) return u8(input_port_read(4));
    return 0;
}

// Bit 1 is set during the first 128 lines and clear after them, which gives the program a rough
// beam position to poll.
u8 polepos_ready_r(u32) { return cpu_current_scanline() < 128 ? 0xf7 : 0xf5; }

// The two addresses stand for CPU 1 and CPU 2. A 1 in bit 0 lets the CPU run, a 0 holds it in
// reset.
void polepos_z8002_reset_w(u32 offset, u8 data) {
    cpu_drive_reset_line(int(offset & 1) + 1, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

// Each enable belongs to one of the Z8002; the other's writes to it are not decoded.
void polepos_z8002_nvi_enable_w(u32 offset, u16 data, u16) {
    const int owner = int(offset & 1);
    if (active_cpu != owner + 1) return;
    board.z8002_enabled[owner] = bit(data, 0);
    // Clearing the enable is also how a Z8002 acknowledges its interrupt. The line is asserted and
    // not pulsed, so without this it would stay raised.
    if (!bit(data, 0)) cpu_set_irq_line(owner + 1, 0, LINE_CLEAR);
}

template <int Which>
void polepos_z8002_interrupt() {
    if (board.z8002_enabled[Which]) cpu_set_irq_line(Which + 1, 0, LINE_ASSERT);
}

// The IRQ of the Z80 follows the beam: raised at lines 0 and 128, lowered at 64 and 192.
void polepos_scanline_interrupt(int scanline) {
    cpu_set_irq_line(0, 0, line_state(!bit(scanline, 6)));
    // The line number travels as the timer's parameter, and 192 wraps to 0 of the next frame. Each
    // call arms the next, so the chain needs the first push that machine_init_polepos gives it.
    const int next = (scanline + 64) % 256;
    timer_arm(board.scanline_timer, cpu_time_until_scanline(next), next);
}

// Pole Position II's multiplier: a signed byte by an unsigned one.
u16 polepos2_ic25_r(u32 offset, u16) {
    // The operands arrive in the address and not as data: a read in the lower 256 words sets the
    // signed one, a read in the upper 256 the unsigned one.
    const u32 o = offset & 0x1ff;
    const u8 v = u8(o & 0xff);
    u8 result;
    if (o < 0x100) {
        board.ic25_a = v;
        result = u8(board.ic25_product);
    } else {
        board.ic25_b = v;
        result = u8(board.ic25_product >> 8);
        // Comes after `result` is taken, so a read in the upper half returns the old product's
        // high byte and then multiplies. Reading 0x0fe and then 0x103 forms -2 * 3 = -6, or
        // 0xfffa; the next low read gives 0xfa and the next high read 0xff.
        board.ic25_product = u16(int(i8(board.ic25_a)) * int(board.ic25_b));
    }
    error_log_printf("%04X: read IC25 @ %04X = %02X\n", activecpu_get_pc_byte(), o, result);
    // The byte is put in both halves of the word, so it is found in either one.
    return make_word(result, result);
}

// --- The video RAMs -----------------------------------------------------------------------------

template <u32 Base, u32 Words>
u16 video16_r(u32 offset, u16) {
    return polepos_video.ram[Base + offset % Words];
}

// `mem_mask` lets a byte write change its own half of the word and keep the other.
template <u32 Base, u32 Words>
void video16_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(polepos_video.ram[Base + offset % Words], data, mem_mask);
}

template <u32 Base, u32 Bytes>
u8 video_r(u32 offset) {
    return u8(polepos_video.ram[Base + offset % Bytes]);
}

// The Z80 must not disturb the high byte, which belongs to the Z8002: writing 0x34 over 0x1256
// leaves 0x1234.
template <u32 Base, u32 Bytes>
void video_w(u32 offset, u8 data) {
    u16& word = polepos_video.ram[Base + offset % Bytes];
    word = u16((word & 0xff00) | data);
}

void polepos_road16_vscroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(polepos_video.road_vscroll, data, mem_mask);
}

void polepos_view16_hscroll_w(u32, u16 data, u16 mem_mask) {
    combine_data(polepos_video.view_hscroll, data, mem_mask);
}

void machine_start_polepos() {
    // All fields of `board` except the two timers are listed for the saved state. A new field that
    // lasts from one call to the next has to be added here as well.
    start_state("polepos", board, board.enabled, board.status, board.mode, board.coins_per_credit,
                board.credits_per_coin, board.coins, board.credit_mode, board.credits,
                board.last_port0, board.start_lamp, board.last_start, board.adc_select,
                board.z8002_enabled, board.ic25_a, board.ic25_b, board.ic25_product);
    // The timers have to exist before the reset, which stops one and arms the other.
    board.nmi_timer = board_timer("polepos", "nmi", polepos_mcu_nmi);
    board.scanline_timer = board_timer("polepos", "scanline", polepos_scanline_interrupt);
}

// The custom I/O is cleared whole, its coinage and credits with it; the program sets them again.
void machine_init_polepos() {
    std::ranges::fill(board.coins_per_credit, u8(0));
    std::ranges::fill(board.credits_per_coin, u8(0));
    std::ranges::fill(board.coins, u8(0));
    board.credit_mode = 0;
    board.credits = 0;
    // With the old port value at 0, the first poll after a reset cannot be taken for a falling
    // coin edge.
    board.last_port0 = 0;
    board.last_start = 0;
    board.z8002_enabled[0] = board.z8002_enabled[1] = false;
    board.adc_select = 0;
    board.ic25_a = board.ic25_b = 0;
    board.ic25_product = 0;
    board.enabled = false;
    board.status = 0x10;
    board.mode = 0;
    board.start_lamp = 0;
    stop_nmis();
    // Both Z8002 wait here until the Z80 writes a 1 to 0xa004 and 0xa005, which gives it time to
    // prepare the shared RAM.
    cpu_drive_reset_line(1, LINE_ASSERT);
    cpu_drive_reset_line(2, LINE_ASSERT);
    timer_arm(board.scanline_timer, cpu_time_until_scanline(0), 0);
}

// clang-format off
constexpr MapRow<u8> z80_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM,                           HANDLER_ROM},
    {0x3000, 0x37ff, HANDLER_RAM,                           {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x4000, 0x47ff, video_r<POLEPOS_SPRITES, 0x800>,       video_w<POLEPOS_SPRITES, 0x800>},
    {0x4800, 0x4bff, video_r<POLEPOS_ROAD, 0x400>,          video_w<POLEPOS_ROAD, 0x400>},
    {0x4c00, 0x4fff, video_r<POLEPOS_VIEW, 0x400>,          video_w<POLEPOS_VIEW, 0x400>},
    {0x5000, 0x57ff, video_r<POLEPOS_TEXT, 0x800>,          video_w<POLEPOS_TEXT, 0x800>},
    {0x8000, 0x83bf, HANDLER_RAM,                           HANDLER_RAM},
    {0x83c0, 0x83ff, HANDLER_RAM,                           {namco_polepos_sound_w, &namco_sound_registers}},
    {0x9000, 0x90ff, polepos_mcu_data_r,                    polepos_mcu_data_w},
    {0x9100, 0x9100, polepos_mcu_status_r,                  polepos_mcu_control_w},
    {0xa000, 0xa000, polepos_ready_r,                       polepos_z80_irq_ack_w},
    {0xa001, 0xa001, {},                                    polepos_mcu_enable_w},
    {0xa002, 0xa002, {},                                    HANDLER_NOP},
    {0xa003, 0xa003, {},                                    polepos_adc_select_w},
    {0xa004, 0xa005, {},                                    polepos_z8002_reset_w},
    {0xa006, 0xa006, {},                                    polepos_start_w},
    {0xa007, 0xa007, {},                                    HANDLER_NOP},
    {0xa100, 0xa100, {},                                    watchdog_kick_w},
    {0xa200, 0xa200, {},                                    polepos_engine_sound_lsb_w},
    {0xa300, 0xa300, {},                                    polepos_engine_sound_msb_w},
};

constexpr MapRow<u8> z80_io[] = {
    {0x00, 0x00, polepos_adc_r, HANDLER_NOP},
};

// The interrupt enables lie inside the ROM's address range, so their row stands ahead of the ROM
// row.
constexpr MapRow<u16> z8002_map[] = {
    {0x6000, 0x6003, {},                                    polepos_z8002_nvi_enable_w},
    {0x0000, 0x7fff, HANDLER_ROM,                           HANDLER_ROM},
    {0x8000, 0x8fff, video16_r<POLEPOS_SPRITES, 0x800>,     video16_w<POLEPOS_SPRITES, 0x800>},
    {0x9000, 0x97ff, video16_r<POLEPOS_ROAD, 0x400>,        video16_w<POLEPOS_ROAD, 0x400>},
    {0x9800, 0x9fff, video16_r<POLEPOS_TEXT, 0x400>,        video16_w<POLEPOS_TEXT, 0x400>},
    {0xa000, 0xafff, video16_r<POLEPOS_VIEW, 0x800>,        video16_w<POLEPOS_VIEW, 0x800>},
    {0xc000, 0xc001, {},                                    polepos_view16_hscroll_w},
    {0xc100, 0xc101, {},                                    polepos_road16_vscroll_w},
};

// The multiplier covers 0x1000 words, but its handler looks at nine address bits, so the 512 words
// repeat eight times.
constexpr auto polepos2_z8002_map = amend_map(z8002_map, {
    {0x4000, 0x5fff, polepos2_ic25_r, {}},
});
// clang-format on

// The text and the view characters: two planes in each nibble pair, the left four pixels first.
constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 512,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4),
    .y_offset = steps(0, 8, 8),
    .element_increment = 128,
};

// Small sprites: 16 x 16 images with each row shown twice.
constexpr GraphicsLayout small_sprite_layout = [] {
    // The region is split in two, with planes 2 and 3 starting 0x10000 bits, or 0x2000 bytes,
    // after planes 0 and 1. That is just what 128 images of 64 bytes fill.
    GraphicsLayout layout{.width = 16,
                          .height = 32,
                          .total = 128,
                          .planes = 4,
                          .plane_offset = {0, 4, 0x10000, 0x10004},
                          .x_offset = steps(0, 4) + steps(8, 4) + steps(16, 4) + steps(24, 4),
                          .y_offset = {},
                          .element_increment = 512};
    // Rows 0 and 1 both read from bit 0, rows 2 and 3 from bit 32, and so on up to bit 480 for the
    // last pair.
    for (int row = 0; row < 32; ++row) layout.y_offset[row] = u32(row / 2 * 32);
    return layout;
}();

constexpr GraphicsLayout big_sprite_layout = [] {
    GraphicsLayout layout{.width = 32,
                          .height = 32,
                          .total = 128,
                          .planes = 4,
                          .plane_offset = {0, 4, 0x40000, 0x40004},
                          .x_offset = {},
                          .y_offset = steps(0, 32, 64),
                          .element_increment = 2048};
    // Each byte gives four pixels in one plane and the same four in the other, so x steps over
    // every second nibble: pixel 5 is at 8 + 1 = 9.
    for (int x = 0; x < 32; ++x) layout.x_offset[x] = u32(x / 4 * 8 + x % 4);
    return layout;
}();

// Characters use 128 colors of 4 pens, or 512 entries a set, and sprites 128 colors of 16. Both
// sprite sizes start at 1024 and so share their colors.
constexpr GraphicsDecodeEntry polepos_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &character_layout, 512, 128},
    {REGION_TYPE_GFX3, 0, &small_sprite_layout, 1024, 128},
    {REGION_TYPE_GFX4, 0, &big_sprite_layout, 1024, 128},
};

constexpr int POLEPOS_CLOCK = 3'125'000;

// Only the first Z8002 gets its map from the template argument. The second keeps the plain map in
// each game. CPU order is fixed by the handlers, which use 0 for the Z80 and 1 and 2 for the
// others.
template <const auto& SecondMap>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, POLEPOS_CLOCK)->memory(z80_map).ports(z80_io);
    mdesc_add_cpu(md, "sub1", CPU_Z8000, POLEPOS_CLOCK)
        ->memory(SecondMap)
        .vblank_irq(polepos_z8002_interrupt<0>);
    mdesc_add_cpu(md, "sub2", CPU_Z8000, POLEPOS_CLOCK)
        ->memory(z8002_map)
        .vblank_irq(polepos_z8002_interrupt<1>);
    // The CPUs talk through shared RAM and reset lines, so each frame is cut into short turns to
    // keep any of them from running far ahead.
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_polepos;
    md.machine_reset_fn = machine_init_polepos;
    md.nvram_fn = generic_nvram_handler_ff;
    mdesc_set_timing(md, 60.606060f, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = polepos_graphics;
    mdesc_set_palette(md, 128, 5120, palette_init_polepos);
    mdesc_set_video(md, video_start_polepos, video_update_polepos);
    polepos_sound_add(md);
}

constexpr auto construct_polepos = construct<z8002_map>;
constexpr auto construct_polepos2 = construct<polepos2_z8002_map>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto polepos_ports = join(
    port(active_low(0x01, IPT_UNUSED),
         active_low(0x02, IPT_BUTTON1 | IPF_TOGGLE, "Gear Change"), active_low(0x04, IPT_UNUSED),
         dip(0x08, "Display Shift", {{0x08, "On", is_default}, {0x00, "Off"}}),
         active_low(0x10, IPT_COIN1 | ipf_impulse(1)), active_low(0x20, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x40, IPT_UNUSED), service_mode(0x80)),
    port(unknown_settings<0x01>("Nr. of Laps"), unknown_settings<0x06>("Game Time"),
         unknown_settings<0x18>("Coin B"), unknown_settings<0xe0>("Coin A")),
    port(unknown_settings<0x01>("Demo Sounds"), unknown_settings<0x02>("Speed Unit"),
         unknown_settings<0x1c>("Extended Rank"), unknown_settings<0xe0>("Practice Rank")),
    port(analog(0xff, IPT_PEDAL | ipf_player(2), {.max = 0xff})),
    port(analog(0xff, IPT_PEDAL, {.max = 0xff})),
    port(analog(0xff, IPT_DIAL, {.rest = 0x80})));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto polepos_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_interleaved(0x0000, 0x2000, {"", ""}),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_interleaved(0x0000, 0x2000, {"", ""}),
    rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x4000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX4, "", 0x10000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x7000),
    rom_image(REGION_TYPE_SOUND1, "", 0xd000),
    rom_image(REGION_TYPE_USER1, "", 0x100)));

// The parent records are named objects of their own because the clones below are derived from
// them.
constexpr GameRecord polepos{"polepos", "", "1982", "Pole Position", "Namco",
    construct_polepos, polepos_ports, polepos_roms, ORIENT_ROT0};
constexpr GameRecord polepos2{"polepos2", "", "1983", "Pole Position II", "Namco",
    construct_polepos2, polepos_ports, polepos_roms, ORIENT_ROT0};

constexpr auto atari = "Namco (Atari license)";

// The last two clones replace the construct function they would inherit from their parent, so they
// run with the map that has no multiplier.
constexpr GameRecord games[] = {
    polepos,
    clone_of(polepos, "poleposa", "Pole Position (Atari version 2)", {.manufacturer = atari}),
    clone_of(polepos, "polepos1", "Pole Position (Atari version 1)",
             {.manufacturer = "[Namco] (Atari license)"}),
    clone_of(polepos, "topracer", "Top Racer", {.manufacturer = "bootleg"}),
    polepos2,
    clone_of(polepos2, "poleps2a", "Pole Position II (Atari)", {.manufacturer = atari}),
    clone_of(polepos2, "poleps2b", "Pole Position II (Atari bootleg 1)",
             {.manufacturer = atari, .construct_fn = construct_polepos}),
    clone_of(polepos2, "poleps2c", "Pole Position II (Atari bootleg 2)",
             {.manufacturer = atari, .construct_fn = construct_polepos}),
};
// clang-format on

}  // namespace

extern const GameTable polepos_games{games};

}  // namespace vesk
