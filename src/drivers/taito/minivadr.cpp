// Taito's Minivader: a Z80 and an 8 KB frame buffer of one bit to a pixel, 32 bytes to a line,
// shown in black and white. It has no sound.
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 bytes_per_line = 32;

void minivadr_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    palette_set_color(0, {0x00, 0x00, 0x00});
    palette_set_color(1, {0xff, 0xff, 0xff});
}

// The highest bit is leftmost. Only the visible lines are drawn: the rest never reach the tube.
void plot_byte(u32 offset) {
    const int x = int(offset % bytes_per_line) * 8;
    const int y = int(offset / bytes_per_line);
    const Rectangle& visible = Machine->visible_area;
    if (y < visible.min_y || y > visible.max_y || x < visible.min_x || x + 7 > visible.max_x)
        return;
    const u8 value = videoram[offset];
    for (int k = 0; k < 8; ++k) {
        generic_bitmap->put_pixel(x + k, y, Machine->pens[bit(value, 7 - k)]);
    }
}

void minivadr_videoram_w(u32 offset, u8 data) {
    videoram[offset] = data;
    plot_byte(offset);
}

// A loaded state needs the whole frame buffer again.
void minivadr_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset) plot_byte(offset);
    }
    plain_bitmap_video_update(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> minivadr_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0xa000, 0xbfff, HANDLER_RAM, {minivadr_videoram_w, &videoram, &videoram_size}},
    {0xe008, 0xe008, in_port_0_r, HANDLER_NOP},
};
// clang-format on

void construct_minivadr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(minivadr_map).vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 2, 0, minivadr_palette_init);
    mdesc_set_video(md, plain_bitmap_video_start, minivadr_video_update);
}

// --- The game -----------------------------------------------------------------------------------

constexpr auto minivadr_ports =
    join(port(joystick_8way(1, {.left = 0x01, .right = 0x02}), buttons(1, {0x04}),
              active_low(0x08, IPT_COIN1), active_low(0xf0, IPT_UNUSED)));

constexpr auto minivadr_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x2000));

constexpr GameRecord games[] = {
    {"minivadr", "", "1990", "Minivader", "Taito Corporation", construct_minivadr, minivadr_ports,
     minivadr_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable minivadr_games{games};

}  // namespace vesk
