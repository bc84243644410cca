// Sun Electronics' Arabian board: a Z80 that draws into a frame buffer of two 4-bit layers, by
// hand or through a blitter that copies graphics decoded to a nibble a pixel, and a colour table
// that a bank register and both layers index. A microcontroller reads the controls, and the
// program finds them over the top of its RAM.
#include <algorithm>
#include <array>

#include "audio/psg/ay8910.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/regions.h"
#include "drivers/driver.h"
#include "drivers/sunsoft/plane_pixels.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int screen_size = 256;
constexpr u8 transparent_nibble = 8;

struct {
    PlanePixels pixels{};  // layer A in the high nibble, B in the low
    std::array<u8, 8> blit{};
    u8 video_control = 0;  // bits 3-7 choose a bank of 256 colour-table entries
    bool flip = false;
    bool mcu_off = false;
    u8 toggle = 0;
} board;

// The graphics, four pixels to a byte pair, as the blitter reads them: a value a pixel.
std::array<u8, 0x10000> gfx_nibbles;

MappedRam<u8> ram;  // 0xd000-0xd7ff

// --- The frame buffer ---------------------------------------------------------------------------

// Register 0's bits 3, 2, 1 and 0 let the CPU write planes 0, 1, 2 and 3.
void arabian_pixel_w(u32 offset, u8 data) {
    const u8 r = board.blit[0];
    const u8 planes = u8(bit(r, 3) | bit(r, 2) << 1 | bit(r, 1) << 2 | bit(r, 0) << 3);
    write_four_pixels(board.pixels, offset, data, plane_bits(planes));
}

// Copies columns of four pixels, top to bottom and left to right, leaving value 8 out. The
// source counts in groups of four pixels and wraps round the 64 KB of decoded graphics.
void arabian_blit_w(u32 offset, u8 data) {
    board.blit[offset & 7] = data;
    if ((offset & 7) != 6) return;
    const auto& r = board.blit;
    const bool layer_a = bit(r[0], 0), layer_b = bit(r[0], 2);
    u32 source = 4 * u32(r[2] << 8 | r[1]);
    u8 x = u8(4 * r[4]);
    for (u32 column = 0; column <= r[6]; ++column, x = u8(x + 4)) {
        for (u32 row = 0; row <= r[5]; ++row, source += 4) {
            const u32 y = (r[3] + row) & 0xff;
            for (u32 n = 0; n < 4; ++n) {
                const u8 value = gfx_nibbles[(source + 3 - n) & 0xffff];
                if (value == transparent_nibble) continue;
                u8& pixel = board.pixels[y * screen_size + x + n];
                if (layer_a) pixel = u8((pixel & 0x0f) | value << 4);
                if (layer_b) pixel = u8((pixel & 0xf0) | value);
            }
        }
    }
}

// --- The microcontroller and the board's latches ------------------------------------------------

u8 arabian_mcu_r(u32 offset) {
    if (board.mcu_off) return ram[0x7f0 + offset];
    if (offset <= 5) return u8(input_port_read(int(2 + offset)));
    if (offset == 6) return board.toggle ^= 1;
    if (offset == 8) return ram[0x7f7];
    error_log_printf("Input Port %04X read.  PC=%04X\n", 0xd7f0 + offset, activecpu_get_pc_byte());
    return 0;
}

void arabian_video_ctrl_w(u32, u8 data) { board.video_control = data; }

void arabian_portb_w(u32, u8 data) {
    board.mcu_off = !bit(data, 4);
    coin_counter_update(1, !bit(data, 1));
    coin_counter_update(0, !bit(data, 0));
}

// The program keeps the screen's flip in RAM: the byte at 0xd34b, turned over in a cocktail
// cabinet's second player's turn.
void update_flip() {
    const bool flip = ram[0x34b] != 0;
    board.flip = ram[0x400] != 0 && !bit(ram[0x401], 1) ? !flip : flip;
}

void arabian_flip_tap_w(u32, u8 data) {
    ram[0x34b] = data;
    update_flip();
}

void arabian_turn_tap_w(u32 offset, u8 data) {
    ram[0x400 + offset] = data;
    update_flip();
}

// --- Colours ------------------------------------------------------------------------------------

void arabian_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 64; ++i) {
        const u8 red = u8(115 * bit(i, 5) + 76 * bit(i, 4) + (i & 0x30 ? 63 : 0));
        const u8 green = u8(117 * bit(i, 3) + 74 * bit(i, 2) + (i & 0x0c ? 63 : 0));
        const u8 blue = u8(192 * bit(i, 1) + 63 * bit(i, 0));
        palette_set_color(i, red, green, blue);
    }
    // The index: bit 12 enables layer A, bit 11 layer B, bits 10-8 dim blue, green and red where
    // layer A's z bit is set; bits 7-0 the pixel (A's z, r, g, b, then B's).
    for (u32 i = 0; i < colortable.size(); ++i) {
        const bool ena = bit(i, 12), enb = bit(i, 11);
        const bool az = bit(i, 7), ar = bit(i, 6), ag = bit(i, 5), ab = bit(i, 4);
        const bool bz = bit(i, 3), br = bit(i, 2), bg = bit(i, 1), bb = bit(i, 0);
        const bool plane_a = ena && (i & 0xf0);
        const bool red_high = plane_a ? ar : enb && bz;
        const bool red_low = plane_a ? ar && (!bit(i, 8) || !az) : enb && br;
        const bool green_high = plane_a ? ag : enb && bb;
        const bool green_low = plane_a ? ag && (!bit(i, 9) || !az) : enb && bg;
        const bool blue_high = ab;
        const bool blue_low = ab && (!bit(i, 10) || !az);
        colortable[i] = u16(red_high << 5 | red_low << 4 | green_high << 3 | green_low << 2 |
                            blue_high << 1 | blue_low);
    }
}

// --- The picture --------------------------------------------------------------------------------

bool arabian_video_start() {
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX1);
    for (u32 i = 0; i < 0x4000; ++i) {
        const u8 b = gfx[i], c = gfx[i + 0x4000];
        for (u32 n = 0; n < 4; ++n) {
            gfx_nibbles[i * 4 + 3 - n] =
                u8(bit(b, n) | bit(b, n + 4) << 1 | bit(c, n) << 2 | bit(c, n + 4) << 3);
        }
    }
    return true;
}

void arabian_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u32> pens =
        Machine->colortable_pens.subspan(256 * (board.video_control >> 3), 256);
    std::array<u8, screen_size> row{};
    for (int y = 0; y < screen_size; ++y) {
        const int shown = board.flip ? screen_size - 1 - y : y;
        if (shown < clip->min_y || shown > clip->max_y) continue;
        const u8* const pixels = &board.pixels[size_t(y) * screen_size];
        if (board.flip) {
            std::reverse_copy(pixels, pixels + screen_size, row.begin());
        } else {
            std::copy(pixels, pixels + screen_size, row.begin());
        }
        bitmap_draw_row8(bitmap, 0, shown, row, pens);
    }
}

// --- The machine --------------------------------------------------------------------------------

void arabian_start() {
    start_state("arabian", board, board.pixels, board.blit, board.video_control, board.flip,
                board.mcu_off, board.toggle);
}

// clang-format off
constexpr MapRow<u8> arabian_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, {},            arabian_pixel_w},
    {0xc000, 0xc000, in_port_0_r,   {}},
    {0xc200, 0xc200, in_port_1_r,   {}},
    {0xd34b, 0xd34b, {},            arabian_flip_tap_w},
    {0xd400, 0xd401, {},            arabian_turn_tap_w},
    {0xd7f0, 0xd7ff, arabian_mcu_r, {}},
    {0xd000, 0xd7ff, HANDLER_RAM,   {HANDLER_RAM, &ram}},
    {0xe000, 0xe07f, {},            arabian_blit_w},
};

constexpr MapRow<u8> arabian_ports[] = {
    {0xc800, 0xc800, {}, AY8910_select_0_w},
    {0xca00, 0xca00, {}, AY8910_data_0_w},
};
// clang-format on

constexpr AY8910Interface arabian_ay8910{.num = 1,
                                         .baseclock = 1'500'000,
                                         .mixing_level = {50},
                                         .portAwrite = {arabian_video_ctrl_w},
                                         .portBwrite = {arabian_portb_w}};

void construct_arabian(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 3'000'000)
        ->memory(arabian_map)
        .ports(arabian_ports)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = arabian_start;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, screen_size, screen_size, {0, 255, 11, 244});
    mdesc_set_palette(md, 64, 8192, arabian_palette_init);
    mdesc_set_video(md, arabian_video_start, arabian_video_update);

    mdesc_add_sound(md, "", arabian_ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

// Where the controls lie in their ports is not known beyond the service switch: they are laid
// out in the order of their ports' descriptions. The switch banks hold "Lives", "Cabinet", "Flip
// Screen", "Carry Bowls to Next Life" and "Coinage" (port 1), and "Coin Chutes", "Demo Sounds"
// and "Bonus Life" (port 7), on bits that are not known.
constexpr auto player_ports(int player) {
    return join(port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                                   Active::high)),
                port(buttons(player, {0x01}, Active::high)));
}

constexpr auto arabian_inputs =
    join(port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
              service_mode(0x04, Active::high)),
         port(unknown_switches<0xff>(Active::high)),
         port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
              active_high(0x04, IPT_COIN3)),
         player_ports(1), player_ports(2), port(unknown_switches<0xff>(Active::high)));

constexpr auto arabian_roms =
    join(rom_image(REGION_TYPE_CPU1, "cpu1.bin", 0x8000), rom_region(REGION_TYPE_GFX1, 0x10000),
         rom_load("gfx1.bin", 0, 0x8000));

constexpr GameRecord arabian{
    "arabian",      "",           "1983",       "Arabian", "Sun Electronics", construct_arabian,
    arabian_inputs, arabian_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    arabian,
    clone_of(arabian, "arabiana", "Arabian (Atari)",
             {.manufacturer = "[Sun Electronics] (Atari license)"}),
};

}  // namespace

extern const GameTable arabian_games{games};

}  // namespace vesk
