// Sega's Dottori Kun: one Z80 and a bitmap of 128 x 96 dots, each drawn as a block of 2 x 2 pixels
// in one of two colours that a port chooses. No sound chip.
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr int visible_lines = 192;
constexpr u32 bytes_per_row = 16;  // of dots, each row two lines of pixels

MappedRam<u8> dots;

struct {
    u8 colors = 0;  // background in bits 3 to 5, dots in bits 0 to 2, each red, green, blue
} video;

bool video_start_dotrikun() {
    start_state("dotrikun", video, video.colors);
    return true;
}

void dotrikun_color_w(u32, u8 data) { video.colors = data; }

constexpr Rgb full_or_off(u8 rgb) {
    return {u8(bit(rgb, 0) ? 255 : 0), u8(bit(rgb, 1) ? 255 : 0), u8(bit(rgb, 2) ? 255 : 0)};
}

// A byte is eight dots, its most significant bit on the left. Bytes past line 191 are not seen.
void video_update_dotrikun(Bitmap* bitmap, const Rectangle* clip) {
    palette_set_color(0, full_or_off(video.colors >> 3));
    palette_set_color(1, full_or_off(video.colors));
    const int first = std::max(clip->min_y, 0);
    const int last = std::min(clip->max_y, visible_lines - 1);
    std::array<u8, bytes_per_row * 16> line;
    for (int y = first; y <= last; ++y) {
        for (u32 column = 0; column < bytes_per_row; ++column) {
            const u8 byte = dots[u32(y / 2) * bytes_per_row + column];
            for (u32 dot = 0; dot < 8; ++dot) {
                const u8 pen = bit(byte, 7 - dot);
                line[column * 16 + dot * 2] = pen;
                line[column * 16 + dot * 2 + 1] = pen;
            }
        }
        bitmap_draw_row8(bitmap, 0, y, line, Machine->pens);
    }
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> dotrikun_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &dots}},
};

constexpr MapRow<u8> dotrikun_io[] = {
    {0x00, 0x00, in_port_0_r, dotrikun_color_w},
};
// clang-format on

void construct_dotrikun(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 4'000'000)
        ->memory(dotrikun_map)
        .ports(dotrikun_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, visible_lines - 1});
    mdesc_set_palette(md, 2, 0);
    mdesc_set_video(md, video_start_dotrikun, video_update_dotrikun);
}

// --- Inputs and games ---------------------------------------------------------------------------

// clang-format off
constexpr auto dotrikun_ports = port(
    joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
    buttons(1, {0x10, 0x20}),
    active_low(0x40, IPT_START1),
    active_low(0x80, IPT_COIN1));

constexpr auto dotrikun_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0x4000)));

constexpr GameRecord dotrikun{"dotrikun", "", "1990", "Dottori Kun (new version)", "Sega",
    construct_dotrikun, dotrikun_ports, dotrikun_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    dotrikun,
    clone_of(dotrikun, "dotriku2", "Dottori Kun (old version)"),
};
// clang-format on

}  // namespace

extern const GameTable dotrikun_games{games};

}  // namespace vesk
