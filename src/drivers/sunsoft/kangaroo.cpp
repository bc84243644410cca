// Sun Electronics' Kangaroo board: a Z80 that draws into a frame buffer of four 2-bit planes, by
// hand or through a blitter that copies from the graphics ROM, and a second Z80 with an AY-8910.
// Planes 0 and 1 are one layer, which scrolls, and planes 2 and 3 the other; each pixel of a
// layer is an intensity bit and a colour of three bits.
#include <array>

#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "core/bus.h"
#include "drivers/driver.h"
#include "drivers/sunsoft/plane_pixels.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 2'500'000;
constexpr int screen_size = 256;

struct {
    PlanePixels pixels{};        // plane n in bits 2n and 2n + 1
    std::array<u8, 6> blit{};    // source, destination (low bytes first), width - 1, height - 1
    std::array<u8, 2> scroll{};  // of the first layer: vertical, then horizontal
    u8 plane_bank = 0;
    u8 display_control = 0;
} board;

void kangaroo_start() {
    start_state("kangaroo", board, board.pixels, board.blit, board.scroll, board.plane_bank,
                board.display_control);
}

// --- The frame buffer ---------------------------------------------------------------------------

// Bit 1 of the plane bank lets the CPU write plane 0, bit 0 plane 1, bit 3 plane 2, bit 2
// plane 3.
void kangaroo_pixel_w(u32 offset, u8 data) {
    const u8 bank = board.plane_bank;
    const u8 planes = u8(bit(bank, 1) | bit(bank, 0) << 1 | bit(bank, 3) << 2 | bit(bank, 2) << 3);
    write_four_pixels(board.pixels, offset, data, plane_bits(planes));
}

// The graphics ROM's first 8 KB show at 0xc000 when bit 0 or bit 2 of the plane bank is set.
void kangaroo_plane_bank_w(u32, u8 data) {
    board.plane_bank = data;
    bank_select(1, REGION_TYPE_GFX1, data & 0x05 ? 0 : 0x2000);
}

// Copies (width) x (height) bytes through the CPU's own map, once for each half of the graphics
// ROM: the first half to planes 1 and 3, the second to planes 0 and 2.
// The copy goes through the CPU's own map, so a destination over these registers writes them; a
// start written by the copy itself starts no copy of its own.
bool blitting = false;

void kangaroo_blit_w(u32 offset, u8 data) {
    board.blit[offset] = data;
    if (offset != 5 || blitting) return;
    blitting = true;
    const u16 source = u16(board.blit[1] << 8 | board.blit[0]);
    const u16 destination = u16(board.blit[3] << 8 | board.blit[2]);
    const u32 width = board.blit[4] + 1u, height = board.blit[5] + 1u;
    const u8 saved = board.plane_bank;
    u8 both = saved;
    if (both & 0x0c) both |= 0x0c;
    if (both & 0x03) both |= 0x03;
    for (const u8 planes : {u8(both & 0x05), u8(both & 0x0a)}) {
        kangaroo_plane_bank_w(0, planes);
        u16 src = source, dst = destination;
        for (u32 row = 0; row < height; ++row, dst = u16(dst + 256 - width)) {
            for (u32 column = 0; column < width; ++column)
                mem_write<u8>(dst++, mem_read<u8>(src++));
        }
    }
    kangaroo_plane_bank_w(0, saved);
    blitting = false;
}

void kangaroo_scroll_w(u32 offset, u8 data) { board.scroll[offset & 1] = data; }

void kangaroo_display_control_w(u32, u8 data) { board.display_control = data; }

// Pens 8 to 15 are the first layer's dim colours, 16 to 23 the second's, each gun at half or
// full strength as the tint says.
void kangaroo_tint_w(u32, u8 data) {
    for (u32 i = 0; i < 8; ++i) {
        auto gun = [&](int tint_bit, int color_bit) -> u8 {
            return bit(i, color_bit) ? (bit(data, tint_bit) ? 255 : 127) : 0;
        };
        palette_set_color(8 + i, gun(5, 2), gun(4, 1), gun(3, 0));
        palette_set_color(16 + i, gun(2, 2), gun(1, 1), gun(0, 0));
    }
}

void kangaroo_coin_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

void kangaroo_palette_init_rgb(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 i = 0; i < 24; ++i) {
        palette_set_color(i, bit(i, 2) ? 255 : 0, bit(i, 1) ? 255 : 0, bit(i, 0) ? 255 : 0);
    }
}

// --- The picture --------------------------------------------------------------------------------

// A layer's nibble: a bright colour with bit 3 set, else the layer's dim one, of which the
// first is transparent.
constexpr u8 layer_pen(u8 nibble, u8 dim_base) {
    return nibble & 8 ? nibble & 7 : u8(dim_base + (nibble & 7));
}

constexpr u8 first_dim = 8, second_dim = 16;

void kangaroo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool first_flipped = bit(board.display_control, 5);
    const bool second_flipped = bit(board.display_control, 4);
    const bool second_behind = bit(board.plane_bank, 0);
    const u32 vertical = board.scroll[0], horizontal = board.scroll[1];
    std::array<u8, screen_size> row{};
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        for (u32 x = 0; x < screen_size; ++x) {
            // The first layer moves right and down by its scroll.
            u32 fx = (x - horizontal) & 0xff, fy = (u32(y) - vertical) & 0xff;
            if (first_flipped) fx = 0xff - fx, fy = 0xff - fy;
            u32 sx = x, sy = u32(y);
            if (second_flipped) sx = 0xff - sx, sy = 0xff - sy;
            const u8 first = layer_pen(board.pixels[fx + screen_size * fy] & 0x0f, first_dim);
            const u8 second = layer_pen(board.pixels[sx + screen_size * sy] >> 4, second_dim);
            if (second_behind) {
                row[x] = first != first_dim ? first : second;
            } else {
                row[x] = second != second_dim ? second : first;
            }
        }
        bitmap_draw_row8(bitmap, 0, y, row, Machine->pens);
    }
}

// --- The machine --------------------------------------------------------------------------------

void kangaroo_reset_nmi() { cpu_set_irq_line(0, NMI_LINE, LINE_PULSE); }

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, {},            kangaroo_pixel_w},
    {0xc000, 0xdfff, HANDLER_BANK1, HANDLER_NOP},
    {0xe000, 0xe3ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe400, 0xe400, in_port_3_r,   {}},
    {0xe800, 0xe805, {},            kangaroo_blit_w},
    {0xe806, 0xe807, {},            kangaroo_scroll_w},
    {0xe808, 0xe808, {},            kangaroo_plane_bank_w},
    {0xe809, 0xe809, {},            kangaroo_display_control_w},
    {0xe80a, 0xe80a, {},            kangaroo_tint_w},
    {0xec00, 0xec00, in_port_0_r,   numbered_latch_w<1>},
    {0xed00, 0xed00, in_port_1_r,   kangaroo_coin_w},
    {0xee00, 0xee00, in_port_2_r,   {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,         HANDLER_RAM},
    {0x6000, 0x6000, numbered_latch_r<1>, {}},
};

constexpr MapRow<u8> sound_ports[] = {
    {0x7000, 0x7000, {}, AY8910_data_0_w},
    {0x8000, 0x8000, {}, AY8910_select_0_w},
};
// clang-format on

constexpr AY8910Interface kangaroo_ay8910{.num = 1, .baseclock = 1'250'000, .mixing_level = {50}};

void construct_kangaroo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO | CPU_FLAG_16BIT_PORTS, cpu_clock)
        ->memory(sound_map)
        .ports(sound_ports)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = kangaroo_start;
    md.machine_reset_fn = kangaroo_reset_nmi;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, screen_size, screen_size, {0, 255, 8, 247});
    mdesc_set_palette(md, 24, 0, kangaroo_palette_init_rgb);
    mdesc_set_video(md, nullptr, kangaroo_video_update);

    mdesc_add_sound(md, "", kangaroo_ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

// Where the controls lie in their ports is not known: they are laid out in the order of their
// ports' descriptions, and the switches whose bits are not known are "Unknown". The switch bank
// holds "Lives", "Difficulty", "Bonus Life" and "Coinage" on Kangaroo, and "Lives", "Cabinet" and
// "Flip Screen" on Funky Fish; Kangaroo's first port holds "Music", "Cabinet" and "Flip Screen".
constexpr auto system_port =
    port(active_high(0x01, IPT_SERVICE1), active_high(0x02, IPT_START1),
         active_high(0x04, IPT_START2), active_high(0x08, IPT_COIN1), active_high(0x10, IPT_COIN2),
         unknown_switches<0xe0>(Active::high));

constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(player, {0x10}, Active::high));
}

constexpr auto fnkyfish_ports =
    join(system_port, player_port(1), player_port(2), port(unknown_switches<0xff>(Active::high)));

constexpr auto kangaroo_ports = join(
    system_port,
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
         buttons(1, {0x10}, Active::high), service_mode(0x80, Active::high)),
    player_port(2), port(unknown_switches<0xff>(Active::high)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto fnkyfish_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000), rom_load("cpu1.bin", 0, 0x6000),
         rom_image(REGION_TYPE_CPU2, "cpu2.bin", 0x1000), rom_region(REGION_TYPE_GFX1, 0x4000),
         unnamed_series<4>(REGION_TYPE_GFX1, 0, 0x1000));

// Kangaroo's sets carry a further ROM, which the board does not read.
constexpr auto kangaroo_roms = join(fnkyfish_roms, rom_image(REGION_TYPE_CPU3, "cpu3.bin", 0x800));

constexpr GameRecord kangaroo{"kangaroo",
                              "",
                              "1982",
                              "Kangaroo",
                              "Sun Electronics",
                              construct_kangaroo,
                              kangaroo_ports,
                              kangaroo_roms,
                              ORIENT_ROT90};

constexpr GameRecord games[] = {
    {"fnkyfish", "", "1981", "Funky Fish", "Sun Electronics", construct_kangaroo, fnkyfish_ports,
     fnkyfish_roms, ORIENT_ROT90},
    kangaroo,
    clone_of(kangaroo, "kangaroa", "Kangaroo (Atari)",
             {.manufacturer = "[Sun Electronics] (Atari license)"}),
    clone_of(kangaroo, "kangarob", "Kangaroo (bootleg)", {.manufacturer = "bootleg"}),
};

}  // namespace

extern const GameTable kangaroo_games{games};

}  // namespace vesk
