// Namco ND-1, the board of the Namco Classics collections: a 68000 at 12.288 MHz with a Yamaha
// YGV608 for its picture, and an I/O microcontroller that shares 64 KB of RAM with it. The
// microcontroller is not run: while the 68000 lets it run, the board answers its mailbox words
// (the controls, the buttons newly pressed, the coins) itself. Its sound is not produced.
#include "devices/ygv608.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The map row at 0x400000 binds it. Offsets count 16-bit words, so mailbox word 0x2c0 is at
// address 0x400580.
MappedRam<u16> shared_ram;
MappedRam<u16> battery_ram;  // its first 512 bytes are kept

struct {
    bool mcu_running = false;
    // Each counter is one byte and wraps from 255 to 0.
    u8 coin_count[4] = {};
    // Port 3 as the last poll found it.
    u8 last_coins = 0;
    u8 previous[2] = {};  // each player's port as the last read left it
} board;

// Bits 3, 2, 1 and 0 of port 3 count coins 0 to 3 when they rise.
void count_coins() {
    const u8 coins = u8(input_port_read(3));
    for (int counter = 0; counter < 4; ++counter) {
        const int line = 3 - counter;
        if (bit(coins, line) && !bit(board.last_coins, line)) ++board.coin_count[counter];
    }
    // Stored after the loop, because all four lines are compared with the same earlier poll.
    board.last_coins = coins;
}

// The buttons held in the high byte, those pressed since the last read in the low byte.
u16 player_word(int player) {
    const u8 port = u8(input_port_read(player));
    const u8 held = u8(~port);
    // The port is active low, so a 1 in `previous` means that the button was up, and the mask
    // leaves only new presses. When the port goes from 0xff to 0xef the word is 0x1010; read again
    // with the port unchanged, it is 0x1000.
    const u16 word = u16(held << 8 | (held & board.previous[player]));
    board.previous[player] = port;
    return word;
}

// Reading has side effects: words 2, 3, 40 and 41 renew `previous`, so a press counts as new for
// one read only. Offsets not listed here read whatever the RAM holds.
u16 mailbox_word(u32 offset) {
    switch (offset) {
    case 0:
    case 0x2c0: return 0;
    case 1: return u16(input_port_read(2) | 0x8000);
    case 2: return player_word(0);
    case 3: return player_word(1);
    // Two counters share a word, the lower-numbered one in the high byte: counts of 3 and 1 read
    // as 0x0301.
    case 12: return u16(board.coin_count[0] << 8 | board.coin_count[1]);
    case 13: return u16(board.coin_count[2] << 8 | board.coin_count[3]);
    // This is the port as it stands, active low. It renews `previous` too, so a button already
    // down here is not new to the next read of word 2.
    case 40: return board.previous[0] = u8(input_port_read(0));
    // The assignment comes before the shift, so `previous` keeps the plain port byte while the
    // word carries it in its high half.
    case 41: return u16((board.previous[1] = u8(input_port_read(1))) << 8);
    default: return shared_ram[offset];
    }
}

u16 shared_ram_r(u32 offset, u16) {
    if (!board.mcu_running) return shared_ram[offset];
    // The word is taken before the coins are polled, so a coin that rises at this read shows in
    // words 12 and 13 from the next read on. A read at any offset polls, but only while the
    // microcontroller runs.
    const u16 word = mailbox_word(offset);
    count_coins();
    return word;
}

void shared_ram_w(u32 offset, u16 data, u16 mem_mask) {
    // Writes reach the RAM at the mailbox words as well, but reads there show them only while the
    // microcontroller is stopped.
    combine_data(shared_ram[offset], data, mem_mask);
}

// Word 5 runs or stops the microcontroller.
void mcu_ctrl_w(u32 offset, u16 data, u16) {
    // Word 5 is address 0xc3ff0a. Writes to the other seven words of the row have no effect.
    if (offset == 5) board.mcu_running = data != 0;
}

u16 mcu_ctrl_r(u32 offset, u16) {
    // Words 0x17 and 0x18 (byte offsets 0x2e and 0x30) are left out of the log; they read as 0
    // like the rest.
    if (offset != 0x17 && offset != 0x18) {
        error_log_printf("offset $%X accessed from $%X\n", offset * 2, activecpu_get_pc_byte());
    }
    return 0;
}

void machine_start_namcond1() {
    // Names every field of `board`; a field added there must be added here to be part of a saved
    // state.
    start_state("namcond1", board, board.mcu_running, board.coin_count, board.last_coins,
                board.previous);
}

void machine_init_namcond1() {
    // Until the program writes word 5, the shared RAM reads back as plain memory.
    board.mcu_running = false;
    // With 0 here, a coin line that is already high at the first poll counts as a coin.
    board.last_coins = 0;
    std::ranges::fill(board.coin_count, u8{0});
}

// Only a file is loaded: without one the battery RAM keeps what it holds.
void nvram_handler_namcond1(OsdFile* file, bool write) {
    if (!file || !battery_ram.base) return;
    nvram_transfer(file, write, {reinterpret_cast<u8*>(battery_ram.base), 0x200}, 0);
}

// clang-format off
constexpr MapRow<u16> namcond1_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,  HANDLER_NOP},
    {0x400000, 0x40ffff, shared_ram_r, {shared_ram_w, &shared_ram}},
    {0x800000, 0x80000f, ygv608_r,     ygv608_w},
    {0xa00000, 0xa03fff, HANDLER_RAM,  {HANDLER_RAM, &battery_ram}},
    {0xc3ff00, 0xc3ff0f, {},           mcu_ctrl_w},
    {0xc3ff00, 0xc3ffff, mcu_ctrl_r,   {}},
};
// clang-format on

// Cells of 8 x 8 pixels, four bits a pixel or eight, and squares of 2 x 2 of the size below.
template <u16 Size, u16 Planes, u32 Increment>
constexpr GraphicsLayout pattern_layout(BitOffsets x, BitOffsets y) {
    // Offsets and the increment are in bits, so Increment has to equal Size x Size x Planes for
    // cells packed without gaps: 16 x 16 x 4 = 1024.
    GraphicsLayout layout{.width = Size,
                          .height = Size,
                          .total = WHOLE_REGION,
                          .planes = Planes,
                          .plane_offset = {},
                          .x_offset = x,
                          .y_offset = y,
                          .element_increment = Increment};
    for (u16 plane = 0; plane < Planes; ++plane) layout.plane_offset[plane] = plane;
    return layout;
}

constexpr BitOffsets x4 = steps(0, 8, 4), y4 = steps(0, 8, 32);
constexpr GraphicsLayout layout_8x8 = pattern_layout<8, 4, 256>(x4, y4);
// The four 8 x 8 cells lie in the order top left, top right, bottom left, bottom right. Pixel (9,
// 10) starts at bit 256 + 4 across plus 512 + 64 down, which is 836.
constexpr GraphicsLayout layout_16x16 =
    pattern_layout<16, 4, 1024>(x4.repeated(2, 256), y4.repeated(2, 512));
constexpr GraphicsLayout layout_32x32 = pattern_layout<32, 4, 4096>(
    x4.repeated(2, 256).repeated(2, 1024), y4.repeated(2, 512).repeated(2, 2048));
// Each doubling moves right by one whole smaller square and down by two: a 32 x 32 square is 4096
// bits, hence 4096 and 8192.
constexpr GraphicsLayout layout_64x64 =
    pattern_layout<64, 4, 16384>(x4.repeated(2, 256).repeated(2, 1024).repeated(2, 4096),
                                 y4.repeated(2, 512).repeated(2, 2048).repeated(2, 8192));
constexpr BitOffsets x8 = steps(0, 8, 8), y8 = steps(0, 8, 64);
constexpr GraphicsLayout layout_8x8_wide = pattern_layout<8, 8, 512>(x8, y8);
constexpr GraphicsLayout layout_16x16_wide =
    pattern_layout<16, 8, 2048>(x8.repeated(2, 512), y8.repeated(2, 1024));

// All six entries decode the same region from its first byte, so the same data can be drawn at any
// of these sizes.
constexpr GraphicsDecodeEntry namcond1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8, 0, 16},
    {REGION_TYPE_GFX1, 0, &layout_16x16, 0, 16},
    {REGION_TYPE_GFX1, 0, &layout_32x32, 0, 16},
    {REGION_TYPE_GFX1, 0, &layout_64x64, 0, 16},
    {REGION_TYPE_GFX1, 0, &layout_8x8_wide, 0, 256},
    {REGION_TYPE_GFX1, 0, &layout_16x16_wide, 0, 256},
};

void construct_namcond1(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'288'000)
        ->memory(namcond1_map)
        .vblank_irq(gen_irq1_hold)
        .timed_irq(ygv608_timed_interrupt, 1000);
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_namcond1;
    md.machine_reset_fn = machine_init_namcond1;
    md.nvram_fn = nvram_handler_namcond1;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = namcond1_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_ygv608, video_update_ygv608);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player_port(int n) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, IPT_START1 + u32(n - 1)));
}

// The order fixes the port numbers the handlers read: 0 and 1 the players, 2 the switches, 3 the
// coins. By count_coins, IPT_COIN4 on bit 3 feeds counter 0, IPT_COIN2 counter 1, IPT_COIN3
// counter 2 and IPT_COIN1 counter 3.
constexpr auto namcond1_ports = join(
    player_port(1), player_port(2),
    port(on_when_high(0x01, "Freeze"), on_when_high(0x02, "Test"),
         with_key(with_flags(on_when_high(0x04, "Test"), IPF_TOGGLE), KEY_F2),
         active_high(0x10, IPT_SERVICE1 | ipf_impulse(1)), active_high(0xe8, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN3), active_high(0x04, IPT_COIN2),
         active_high(0x08, IPT_COIN4), active_high(0xf0, IPT_UNKNOWN)));

template <u32 GraphicsBytes, int GraphicsRoms>
constexpr auto board_roms = [] {
    RomRows<10> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, 0x100000));
    rows.append(rom_series(0, 0x80000, {"", ""}));
    rows.append(rom_image(REGION_TYPE_CPU2, "", 0x80000));
    rows.append(rom_region(REGION_TYPE_GFX1, GraphicsBytes, REGIONFLAG_DISPOSE));
    // The chips split the region evenly: 0x400000 bytes in two chips puts them at 0 and 0x200000.
    for (int n = 0; n < GraphicsRoms; ++n) {
        rows.append(
            rom_load("", u32(n) * (GraphicsBytes / GraphicsRoms), GraphicsBytes / GraphicsRoms));
    }
    rows.append(rom_image(REGION_TYPE_SOUND1, "", 0x200000));
    return unnamed(rows);
}();

// --- Games --------------------------------------------------------------------------------------

constexpr u32 classics = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NO_SOUND;

constexpr GameRecord ncv1{"ncv1",         "",
                          "1995",         "Namco Classics Vol.1",
                          "Namco",        construct_namcond1,
                          namcond1_ports, board_roms<0x200000, 1>,
                          classics};
constexpr GameRecord ncv2{"ncv2",
                          "",
                          "1996",
                          "Namco Classics Vol.2",
                          "Namco",
                          construct_namcond1,
                          namcond1_ports,
                          board_roms<0x400000, 2>,
                          classics | GAMEFLAG_NOT_WORKING};

constexpr GameRecord games[] = {
    ncv1,
    clone_of(ncv1, "ncv1j", "Namco Classics Vol.1 (Japan set 1)"),
    clone_of(ncv1, "ncv1j2", "Namco Classics Vol.1 (Japan set 2)"),
    ncv2,
    clone_of(ncv2, "ncv2j", "Namco Classics Vol.2 (Japan)"),
};

}  // namespace

// A const object at namespace scope is private to its source file unless it is declared extern.
extern const GameTable namcond1_games{games};

}  // namespace vesk
