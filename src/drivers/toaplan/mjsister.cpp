// Mahjong Sisters: a Z80 with banked ROM, two bitmap layers of four bits a pixel that the CPU
// writes two pixels to a byte, an AY-3-8910, and a DAC that a timer feeds with 8-bit samples from
// ROM. The mahjong keys are read through a select register.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/mahjong.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 layer_bytes = 0x8000;  // 256 x 256 pixels
constexpr double sample_period = 0.00008533879501621438;

struct {
    std::array<u8, layer_bytes> layer0{};
    std::array<u8, layer_bytes> layer1{};
    bool rom_bank_0 = false;  // the two bits of the program's bank
    bool rom_bank_1 = false;
    bool flip = false;
    u8 color_bank = 0;  // 3 bits
    bool video_enable = false;
    bool write_layer_1 = false;  // where the CPU's writes to 0x8000 go
    u8 input_select_1 = 0;
    u8 input_select_2 = 0;
    u8 dac_start_page = 0;
    u8 dac_end_page = 0;
    bool dac_bank = false;
    u32 dac_address = 0;  // 17 bits
    bool dac_busy = false;
} board;

Timer* dac_timer;

// --- Video --------------------------------------------------------------------------------------

// Layer 0 is opaque; in layer 1 a pixel of 0 lets layer 0 show. The colour bank picks 32 of the
// 256 colours, the first 16 for layer 0 and the rest for layer 1.
constexpr int screen_columns = 260;  // the layers' 256 and a border of 4

void draw_layer(Bitmap* bitmap, const std::array<u8, layer_bytes>& ram, int shift, bool front) {
    const u32 colors = (board.color_bank & 7) * 32u + (front ? 16 : 0);
    for (u32 offset = 0; offset < layer_bytes; ++offset) {
        const int y = int(offset >> 7);
        for (int half = 0; half < 2; ++half) {
            const u32 pixel = bits(ram[offset], 4 * half, 4);
            if (front && pixel == 0) continue;
            const int x = int(2 * (offset & 0x7f)) + half;
            // Flipped, the picture turns about the screen's 260 columns, the border with it.
            const int shown_x = board.flip ? screen_columns - 1 - (x + shift) : x + shift;
            bitmap->put_pixel(shown_x, board.flip ? 255 - y : y, Machine->pens[colors + pixel]);
        }
    }
}

void mjsister_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (!board.video_enable) {
        bitmap_fill(bitmap, palette_black_pen(), clip);
        return;
    }
    const Rectangle border = board.flip ? Rectangle{0, 3, 0, 255} : Rectangle{256, 259, 0, 255};
    bitmap_fill(bitmap, Machine->pens[(board.color_bank & 7) * 32u], &border);
    draw_layer(bitmap, board.layer0, 0, false);
    draw_layer(bitmap, board.layer1, 2, true);
}

void videoram_w(u32 offset, u8 data) {
    wrapped(board.write_layer_1 ? board.layer1 : board.layer0, offset) = data;
}

// --- The board ----------------------------------------------------------------------------------

void set_bank() {
    bank_select(1, REGION_TYPE_CPU1,
                0x10000 + (board.rom_bank_0 ? 0x10000 : 0) + (board.rom_bank_1 ? 0x8000 : 0));
}

// An addressable latch of eight outputs: bits 1 to 3 pick one, and bit 0 is its level.
void control_a_w(u32, u8 data) {
    const bool on = data & 1;
    if (data > 15) error_log_printf("%04x p30_w:%02x\n", activecpu_get_pc_byte(), data);
    switch (bits(data, 1, 3)) {
    case 0: board.rom_bank_0 = on; break;
    case 1: board.flip = on; break;
    case 2:
    case 3:
    case 4: {
        const u8 mask = u8(1 << (bits(data, 1, 3) - 2));
        board.color_bank = u8((on ? board.color_bank | mask : board.color_bank & ~mask) & 7);
        break;
    }
    case 5: board.video_enable = on; break;
    case 7: board.write_layer_1 = on; break;
    default: error_log_printf("%04x p30_w:%02x\n", activecpu_get_pc_byte(), data);
    }
    set_bank();
}

void control_b_w(u32, u8 data) {
    switch (data) {
    case 10:
    case 11: board.dac_bank = data & 1; break;
    case 12:
    case 13: board.rom_bank_1 = data & 1; break;
    default: error_log_printf("%04x p31_w:%02x\n", activecpu_get_pc_byte(), data);
    }
    set_bank();
}

void input_select_1_w(u32, u8 data) { board.input_select_1 = data; }
void input_select_2_w(u32, u8 data) { board.input_select_2 = data; }

u8 keys_r(u32) {
    u8 keys = 0;
    for (int row = 0; row < 6; ++row) {
        if (bit(board.input_select_1, row)) keys |= u8(input_port_read(3 + row));
    }
    return keys;
}

void dac_start_w(u32, u8 data) { board.dac_start_page = data; }

void dac_end_w(u32, u8 data) {
    board.dac_end_page = data;
    board.dac_address = u32(board.dac_start_page) << 8;
    if (board.dac_busy) return;
    board.dac_busy = true;
    timer_arm(dac_timer, 0);
}

void dac_sample(int) {
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const u32 address = ((board.dac_bank ? 0x10000u : 0) + board.dac_address) & 0x1ffff;
    DAC_level_w(0, wrapped(samples, address));
    board.dac_address = (board.dac_address + 1) & 0x1ffff;
    if (bits(board.dac_address, 8, 8) == board.dac_end_page) {
        board.dac_busy = false;
    } else {
        timer_arm(dac_timer, sample_period);
    }
}

void mjsister_start() {
    start_state("mjsister", board, board.layer0, board.layer1, board.rom_bank_0, board.rom_bank_1,
                board.flip, board.color_bank, board.video_enable, board.write_layer_1,
                board.input_select_1, board.input_select_2, board.dac_start_page,
                board.dac_end_page, board.dac_bank, board.dac_address, board.dac_busy);
    dac_timer = board_timer("mjsister", "dac", dac_sample);
}

// clang-format off
constexpr MapRow<u8> mjsister_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, videoram_w},
};

constexpr MapRow<u8> mjsister_io[] = {
    {0x00, 0x01, {},              HANDLER_NOP},
    {0x10, 0x10, {},              AY8910_select_0_w},
    {0x11, 0x11, AY8910_data_0_r, {}},
    {0x12, 0x12, {},              AY8910_data_0_w},
    {0x20, 0x20, keys_r,          {}},
    {0x21, 0x21, in_port_2_r,     {}},
    {0x30, 0x30, {},              control_a_w},
    {0x31, 0x31, {},              control_b_w},
    {0x32, 0x32, {},              input_select_1_w},
    {0x33, 0x33, {},              input_select_2_w},
    {0x34, 0x34, {},              dac_start_w},
    {0x35, 0x35, {},              dac_end_w},
};
// clang-format on

constexpr AY8910Interface mjsister_ay8910{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {15}, .portAread = {in_port_0_r}};
constexpr DACInterface mjsister_dac{.num = 1, .mixing_level = {100}};

void construct_mjsister(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 6'000'000)
        ->memory(mjsister_map)
        .ports(mjsister_io)
        .vblank_irq(gen_irq0_hold, 2);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, screen_columns, 256, {0, screen_columns - 1, 8, 247});
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, nullptr, mjsister_video_update);
    md.machine_start_fn = mjsister_start;
    mdesc_add_sound(md, "", mjsister_ay8910);
    mdesc_add_sound(md, "dac", mjsister_dac);
}

// --- The game -----------------------------------------------------------------------------------

// Which bits the switches' settings use is not known.
constexpr auto mjsister_ports = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
                                     port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                                          service_mode(0x04), active_low(0xf8, IPT_UNKNOWN)),
                                     mahjong_panel, port(active_low(0xff, IPT_UNUSED)));

constexpr auto mjsister_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x20000),
    unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_PROMS, 0x400)));

constexpr GameRecord games[] = {
    {"mjsister", "", "1986", "Mahjong Sisters (Japan)", "Toaplan", construct_mjsister,
     mjsister_ports, mjsister_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable mjsister_games{games};

}  // namespace vesk
