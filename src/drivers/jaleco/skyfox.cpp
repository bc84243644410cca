// Jaleco's Sky Fox of 1987, on a board with no tile layer at all: the picture is a moving field of
// grey points plotted straight from a ROM, under sprites of 8 x 8 pieces of 256 colours, one, four
// or sixteen pieces to a sprite. A Z80 runs the game, another two YM2203s.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

struct {
    u8 vregs[8]{};  // register 0 is the control byte
    i32 bg_pos = 0;
} board;

u8 ctrl() { return board.vregs[0]; }  // flip, point speed in bits 1-3, sprite bank in bit 7

void skyfox_machine_start() { start_state("skyfox", board, board.vregs, board.bg_pos); }

void skyfox_vregs_w(u32 offset, u8 data) {
    wrapped(board.vregs, offset) = data;
    if (offset == 1) sound_latch_w(0, data);
}

// A coin, on either slot, is one NMI: the inputs are one-frame impulses.
void skyfox_interrupt() {
    board.bg_pos += (ctrl() >> 1) & 7;
    if ((input_port_read(4) & 3) != 3) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// --- The picture --------------------------------------------------------------------------------

// The palette: the sprites' 256 colours, then the points' greys.
constexpr u32 first_grey = 256;

// Points of two bytes, a pen and a place; the control byte picks one of four sets.
void draw_points(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> points = region_bytes(REGION_TYPE_GFX2);
    const bool flipped = bit(ctrl(), 0);
    const u32 set = (u32(ctrl()) << 9) & 0x6000;
    const u32 position = (u32(board.bg_pos) >> 4) & 0x3ff;
    for (u32 i = 0; i < 4096; ++i) {
        const u32 at = (set + 2 * i) & 0x7fff;
        const u8 pen = wrapped(points, at);
        const u8 place = wrapped(points, at + 1);
        u32 x = position + place * 2u + (i & 1) + (bit(i, 3) ? 0x200 : 0);
        u32 y = (i / 16) * 8 + (i % 8);
        const u32 size = bit(pen, 7) ? 1 : 2;
        // Flipped, a point covers the mirror of its upright pixels across the 512 x 256 screen.
        if (flipped) {
            x = 1024 - (x % 1024) - size;
            y = 256 - (y % 256) - size;
        }
        const u32 color = Machine->pens[first_grey + (pen & 0x7fu)];
        for (u32 dy = 0; dy < size; ++dy) {
            for (u32 dx = 0; dx < size; ++dx) {
                const int px = int((x + dx) % 512);
                const int py = int((y + dy) % 256);
                if (clip->contains(px, py)) bitmap->put_pixel(px, py, color);
            }
        }
    }
}

// A sprite of n x n pieces, n = 1, 2 or 4. Its pieces lie four to a row of their block of sixteen.
void draw_sprites(Bitmap* bitmap) {
    const Rectangle* const clip = &Machine->visible_area;
    const bool flipped = bit(ctrl(), 0);
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u16 w = make_word(sprite[3], sprite[2]);
        const bool size_bit = bit(w, 3);
        const int n = size_bit ? (bit(w, 7) ? 4 : 2) : 1;
        u32 code = (w >> 4) & 0x7f0u;
        if (n == 1) code += (w >> 4) & 0x0fu;
        if (n == 2) code += ((w >> 2) & 8u) + (bit(w, 4) ? 2u : 0);
        if (bit(w, 15)) code += bit(ctrl(), 7) ? 0x1000 : 0x800;

        bool flip_x = bit(w, 1);
        bool flip_y = bit(w, 2);
        int x = sprite[1] * 2 + (w & 1);
        int y = sprite[0];
        if (flipped) {
            x = 512 - x - (8 * n - 8);
            y = 256 - y - (8 * n - 8);
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                const u32 piece = code + u32(row * 4 + column);
                const int shown_column = flip_x ? n - 1 - column : column;
                const int shown_row = flip_y ? n - 1 - row : row;
                drawgfx(bitmap, Machine->gfx[0], piece, 0, flip_x, flip_y, x + 8 * shown_column,
                        y + 8 * shown_row, clip, DRAW_PEN, 255);
            }
        }
    });
}

void skyfox_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[255], clip);
    draw_points(bitmap, clip);
    draw_sprites(bitmap);
}

// The sprites' 256 colours from the red, green and blue PROMs, then a ramp of greys for the
// points.
void skyfox_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < first_grey; ++i) {
        palette_set_color(i, color_from_nibbles(wrapped(prom, i), wrapped(prom, 0x100 + i),
                                                wrapped(prom, 0x200 + i)));
    }
    for (u32 i = 0; i < 256; ++i) palette_set_color(first_grey + i, u8(i), u8(i), u8(i));
}

// The pieces' ROMs hold each row's pixels in another order than the layout reads them.
void skyfox_setup() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    std::array<u8, 0x400> block{};
    for (size_t start = 0; start + block.size() <= rom.size(); start += block.size()) {
        std::copy_n(rom.begin() + std::ptrdiff_t(start), block.size(), block.begin());
        for (u32 i = 0; i < block.size(); ++i) {
            const u32 j = (i & 0x307) | ((i >> 3) & 7) << 5 | ((i >> 6) & 3) << 3;
            rom[start + i] = block[j];
        }
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> skyfox_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd3ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd400, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe000, in_port_0_r, {}},
    {0xe001, 0xe001, in_port_1_r, {}},
    {0xe002, 0xe002, in_port_2_r, {}},
    {0xe008, 0xe00f, {},          skyfox_vregs_w},
    {0xf001, 0xf001, in_port_3_r, {}},
};

constexpr MapRow<u8> skyfox_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,     HANDLER_RAM},
    {0xa000, 0xa000, {},              YM2203_select_0_w},
    {0xa001, 0xa001, YM2203_data_0_r, YM2203_data_0_w},
    {0xb000, 0xb000, sound_latch_r,   {}},
    {0xc000, 0xc000, {},              YM2203_select_1_w},
    {0xc001, 0xc001, {},              YM2203_data_1_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout piece_layout{.width = 8,
                                      .height = 8,
                                      .total = WHOLE_REGION,
                                      .planes = 8,
                                      .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                      .x_offset = steps(0, 8, 8),
                                      .y_offset = steps(0, 8, 64),
                                      .element_increment = 512};

constexpr GraphicsDecodeEntry skyfox_graphics[] = {
    {REGION_TYPE_GFX1, 0, &piece_layout, 0, 1},
};

constexpr int sound_clock = 1'748'000;

constexpr YM2203Interface skyfox_ym2203{
    .num = 2, .baseclock = sound_clock, .mixing_level = {level_pair(80, 80), level_pair(80, 80)}};

void construct_skyfox(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(skyfox_map).vblank_irq(skyfox_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(skyfox_sound_map);
    md.machine_start_fn = skyfox_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, {0x60, 0x19f, 16, 239});
    md.gfx_decode_list = skyfox_graphics;
    mdesc_set_palette(md, 512, 0, skyfox_palette_init);
    mdesc_set_video(md, nullptr, skyfox_video_update);

    mdesc_add_sound(md, "ym", skyfox_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto skyfox_ports = join(
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}),
         buttons(1, {0x20, 0x10}), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x01>("Unknown 1-0"), unknown_settings<0x02>("Unknown 1-1"),
         unknown_settings<0x04>("Unknown 1-2"), unknown_settings<0x18>("Bonus Life"),
         unknown_settings<0x20>("Unknown 1-5*"), unknown_settings<0x40>("Flip Screen"),
         unknown_settings<0x80>("Cabinet")),
    port(active_high(0x01, IPT_VBLANK), active_low(0x02, IPT_COIN1),
         unknown_settings<0x0c>("Coinage"), active_low(0xf0, IPT_UNUSED)),
    port(unknown_settings<0x07>("Lives"), active_low(0xf8, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(1)), active_low(0x02, IPT_COIN2 | ipf_impulse(1))));
// clang-format on

constexpr auto skyfox_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<2>(REGION_TYPE_CPU1, 0, 0x8000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x60000, REGIONFLAG_DISPOSE),
         unnamed_series<6>(REGION_TYPE_GFX1, 0, 0x10000), unnamed_image(REGION_TYPE_GFX2, 0x8000),
         rom_region(REGION_TYPE_PROMS, 0x300), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr GameRecord skyfox{
    "skyfox",         "",           "1987",      "Sky Fox",    "Jaleco (Nichibutsu USA License)",
    construct_skyfox, skyfox_ports, skyfox_roms, ORIENT_ROT90, skyfox_setup};

constexpr GameRecord games[] = {
    skyfox,
    clone_of(skyfox, "exerizrb", "Exerizer (Japan) (bootleg)", {.manufacturer = "Jaleco"}),
};

}  // namespace

extern const GameTable skyfox_games{games};

}  // namespace vesk
