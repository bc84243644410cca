// Hana Awase: a Z80 card-matching game on a character screen of 32 x 32 cells, with an
// AY-3-8910 that reads the switches and flips the screen. A cell's colour byte also carries bit 8
// of the next cell's code and which of two graphics sets that cell comes from.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 cells = 0x400;

bool flipped() { return screen_flipped_x != 0; }

// The cell whose code and set this cell's colour byte gives: the next one on the screen.
u32 next_cell(u32 offset) { return (flipped() ? offset - 1 : offset + 1) % cells; }

// The number (1 to 10) of the lowest of the ten buttons held, 0 for none, under the coin's bits.
u8 hanaawas_keys_r(u32) {
    const u32 buttons = bits(input_port_read(2), 0, 10);
    const u32 key = buttons == 0 ? 0 : 1 + u32(std::countr_zero(buttons));
    return u8((input_port_read(0) & 0xf0) | key);
}

void hanaawas_colorram_w(u32 offset, u8 data) {
    offset %= cells;
    colorram[offset] = data;
    videoram_dirty[offset] = 1;
    videoram_dirty[next_cell(offset)] = 1;
}

void hanaawas_flip_w(u32, u8 data) { screen_flip_set(!bit(data, 7)); }

void hanaawas_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x120) return;
    palette_set_BBGGGRRR(prom.first(16));
    for (u32 c = 0; c < 32; ++c) {
        for (u32 p = 0; p < 8; ++p) {
            const u32 at = p < 4 ? 0x20 + 4 * c + p : 0xa0 + 4 * c + (p - 4);
            if (8 * c + p < colortable.size()) colortable[8 * c + p] = prom[at] & 0x0f;
        }
    }
}

void hanaawas_video_update(Bitmap* bitmap, const Rectangle*) {
    const bool flip = flipped();
    redraw_dirty_characters([&](u32 i) {
        const u32 column = flip ? 31 - i % 32 : i % 32;
        const u32 row = flip ? 31 - i / 32 : i / 32;
        const u8 attribute = colorram[(flip ? i + 1 : i - 1) % cells];
        const u32 code = videoram[i] + (bit(attribute, 5) ? 0x100 : 0);
        drawgfx(generic_bitmap, Machine->gfx[bit(attribute, 6)], code, colorram[i] & 0x1f, flip,
                flip, int(8 * column), int(8 * row), nullptr, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, &Machine->visible_area);
}

// clang-format off
constexpr MapRow<u8> hanaawas_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x4fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x6fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {hanaawas_colorram_w, &colorram}},
    {0x8800, 0x8bff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> hanaawas_io[] = {
    {0x00, 0x00, hanaawas_keys_r, {}},
    {0x10, 0x10, AY8910_data_0_r, AY8910_select_0_w},
    {0x11, 0x11, {},              AY8910_data_0_w},
};
// clang-format on

// 512 characters of 8 x 8, three planes; set 0 repeats one plane on all three (pens 0 or 7).
constexpr auto char_x = std::array<u32, MAX_GFX_SIZE>{64, 65, 66, 67, 0, 1, 2, 3};
constexpr auto char_y = steps(0, 8, 8);

constexpr GraphicsLayout one_plane{.width = 8,
                                   .height = 8,
                                   .total = 512,
                                   .planes = 3,
                                   .plane_offset = {0x10004, 0x10004, 0x10004},
                                   .x_offset = char_x,
                                   .y_offset = char_y,
                                   .element_increment = 128};

constexpr GraphicsLayout three_planes{.width = 8,
                                      .height = 8,
                                      .total = 512,
                                      .planes = 3,
                                      .plane_offset = {0x10000, 0, 4},
                                      .x_offset = char_x,
                                      .y_offset = char_y,
                                      .element_increment = 128};

constexpr GraphicsDecodeEntry hanaawas_graphics[] = {
    {REGION_TYPE_GFX1, 0, &one_plane, 0, 32},
    {REGION_TYPE_GFX1, 0, &three_planes, 0, 32},
};

constexpr AY8910Interface hanaawas_ay8910{.num = 1,
                                          .baseclock = 1'536'000,
                                          .mixing_level = {50},
                                          .portAread = {in_port_1_r},
                                          .portBwrite = {hanaawas_flip_w}};

void construct_hanaawas(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(hanaawas_map)
        .ports(hanaawas_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 0, 255});
    md.gfx_decode_list = hanaawas_graphics;
    mdesc_set_palette(md, 16, 256, hanaawas_palette_init);
    mdesc_set_video(md, video_start_generic, hanaawas_video_update);
    mdesc_add_sound(md, "", hanaawas_ay8910);
}

// The switches' names are known, not their bits: Unknown, Difficulty, Key Time-Out, Time Per
// Coin, Cabinet, Coinage. The ten buttons are active high; the first two also start a game.
constexpr auto hanaawas_ports =
    join(port(active_high(0x70, IPT_UNKNOWN), active_high(0x80, IPT_COIN1 | ipf_impulse(1))),
         port(unknown_switches<0xff>()),
         port(buttons(1, {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x040, 0x080, 0x100, 0x200},
                      Active::high)));

constexpr auto hanaawas_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x0000, 0x1000, {"", "", ""}),
                 rom_load("", 0x4000, 0x1000), rom_load("", 0x6000, 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x220), rom_load("", 0x000, 0x020),
                 rom_load("", 0x020, 0x100), rom_load("", 0x120, 0x100)));

constexpr GameRecord games[] = {
    {"hanaawas", "", "1982", "Hana Awase (Flower Matching)", "Seta", construct_hanaawas,
     hanaawas_ports, hanaawas_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable hanaawas_games{games};

}  // namespace vesk
