// Kiwako's Mr. Jong board: one Z80 woken by an NMI each frame, a 32x32 character layer whose first
// 64 bytes are also the list of 16 sprites, colours from a PROM through a lookup PROM, and two
// SN76496s.
#include "audio/psg/sn76496.h"
#include "drivers/common/characters.h"
#include "drivers/common/maps.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int mrjong_clock = 2'578'000;

struct {
    u8 flipscreen = 0;
} video;

bool mrjong_video_start() {
    start_state("mrjong", video, video.flipscreen);
    return video_start_generic();
}

// Three resistors on red and green, two on blue.
void mrjong_palette_init(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    if (prom.size() < 0xa0 || table.size() < 0x80) return;
    for (u32 i = 0; i < 16; ++i) {
        const u8 v = prom[i];
        palette_set_color(i, u8(33 * bit(v, 0) + 71 * bit(v, 1) + 151 * bit(v, 2)),
                          u8(33 * bit(v, 3) + 71 * bit(v, 4) + 151 * bit(v, 5)),
                          u8(71 * bit(v, 6) + 151 * bit(v, 7)));
    }
    for (u32 i = 0; i < 0x80; ++i) table[i] = prom[0x20 + i] & 0x0f;
}

void mrjong_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flipscreen, u8(data)); }

void mrjong_io_0_w(u32 offset, u8 data) { mrjong_flipscreen_w(offset, u8(bit(data, 2))); }

// The cells run from the bottom right corner of the unflipped screen; the first two rows, which
// hold the sprite list, lie below the visible area.
void mrjong_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = video.flipscreen != 0;
    const Rectangle& visible = Machine->visible_area;
    redraw_dirty_characters([&](u32 cell) {
        const u8 attributes = colorram[cell];
        const int column = flipped ? int(cell % 32) : 31 - int(cell % 32);
        const int row = flipped ? int(cell / 32) : 31 - int(cell / 32);
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[cell] | u32(attributes & 0x20) << 3,
                attributes & 0x1f, bit(attributes, 6) != flipped, bit(attributes, 7) != flipped,
                8 * column, 8 * row, &visible, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, clip);

    walk_sprites<4>(std::span(videoram, 0x40),
                    [&](auto sprite) {
                        const u32 code = u32(sprite[1] >> 2) | u32(sprite[3] & 0x20) << 1;
                        const bool flip_x = bit(sprite[1], 0) != flipped;
                        const bool flip_y = bit(sprite[1], 1) != flipped;
                        const int x = flipped ? sprite[2] - 16 : 224 - sprite[2];
                        const int y = flipped ? 240 - sprite[0] : sprite[0];
                        // The x counts the board's 256 columns: a sprite past the left edge
                        // comes in again at the right.
                        for (const int at : {x, x + 256}) {
                            drawgfx(bitmap, Machine->gfx[1], code, sprite[3] & 0x1f, flip_x, flip_y,
                                    at, y, &visible, DRAW_PEN, 0);
                        }
                    },
                    {.backwards = true});
}

// clang-format off
constexpr MapRow<u8> mrjong_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xe400, 0xe7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
};

constexpr MapRow<u8> mrjong_io[] = {
    {0x00, 0x00, in_port_0_r,    mrjong_io_0_w},
    {0x01, 0x01, in_port_1_r,    SN76496_command_0_w},
    {0x02, 0x02, in_port_2_r,    SN76496_command_1_w},
    {0x03, 0x03, constant_r<0>,  {}},
};
// clang-format on

// Two planes half the ROM apart; the rows are stored from the bottom up.
constexpr GraphicsLayout mrjong_characters{.width = 8,
                                           .height = 8,
                                           .total = 512,
                                           .planes = 2,
                                           .plane_offset = {0, 0x8000},
                                           .x_offset = steps(0, 8),
                                           .y_offset = steps(56, 8, -8),
                                           .element_increment = 64};

constexpr GraphicsLayout mrjong_sprites{.width = 16,
                                        .height = 16,
                                        .total = 128,
                                        .planes = 2,
                                        .plane_offset = {0, 0x8000},
                                        .x_offset = steps(64, 8) + steps(0, 8),
                                        .y_offset = steps(184, 8, -8) + steps(56, 8, -8),
                                        .element_increment = 256};

constexpr GraphicsDecodeEntry mrjong_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mrjong_characters, 0, 32},
    {REGION_TYPE_GFX1, 0, &mrjong_sprites, 0, 32},
};

constexpr SN76496Interface mrjong_sn76496{
    .num = 2, .baseclock = {mrjong_clock, mrjong_clock}, .mixing_level = {100, 100}};

void construct_mrjong(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, mrjong_clock)
        ->memory(mrjong_map)
        .ports(mrjong_io)
        .vblank_irq(gen_nmi_pulse);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 239, 16, 239});
    md.gfx_decode_list = mrjong_graphics;
    mdesc_set_palette(md, 16, 128, mrjong_palette_init);
    mdesc_set_video(md, mrjong_video_start, mrjong_video_update);
    mdesc_add_sound(md, "sn76496", mrjong_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits mrjong_stick{.up = 0x01, .down = 0x08, .left = 0x02, .right = 0x04};

// The switch bank holds Cabinet, Flip Screen, Bonus Life (30k or 50k), Difficulty (Normal or
// Hard), Lives (3 to 6) and Coinage, on bits that are not known.
// clang-format off
constexpr auto mrjong_ports = join(
    port(joystick_4way(2, mrjong_stick, Active::high), buttons(2, {0x10}, Active::high),
         active_high(0x20, IPT_START1), active_high(0x40, IPT_START2),
         active_high(0x80, IPT_UNUSED)),
    port(joystick_4way(1, mrjong_stick, Active::high), buttons(1, {0x10}, Active::high),
         active_high(0x20, IPT_COIN1), active_high(0x40, IPT_COIN2),
         active_high(0x80, IPT_UNUSED)),
    port(unknown_switches<0xff>(Active::high)));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto mrjong_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
                                  unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_PROMS, 0xa0));

constexpr GameRecord mrjong{"mrjong",           "",          "1983",
                            "Mr. Jong (Japan)", "Kiwako",    construct_mrjong,
                            mrjong_ports,       mrjong_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    mrjong,
    clone_of(mrjong, "crazyblk", "Crazy Blocks", {.manufacturer = "Kiwako (ECI license)"}),
};

}  // namespace

extern const GameTable mrjong_games{games};

}  // namespace vesk
