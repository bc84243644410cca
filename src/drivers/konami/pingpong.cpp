// Konami's Ping Pong: a Z80 with an SN76496, a fixed 32 x 32 screen of 2-bit characters in 32
// colour codes, kept drawn in a bitmap, and 16x16 2-bit sprites whose lookup PROM is wired with its
// four bits in the other order. The vblank gives an IRQ, and an NMI comes at every other of the
// frame's sixteen calls, each while its bit of a register allows it.
#include "audio/psg/sn76496.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

MappedRam<u8> sprites;  // attribute, y, code, x

struct {
    u8 intenable = 0;  // bit 2 the IRQ's, bit 3 the NMI's
} board;

bool video_start_pingpong() {
    start_state("pingpong", board, board.intenable);
    return video_start_generic();
}

// Sprites are cut off above line 32 and below line 231.
void video_update_pingpong(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters([](u32 offset) {
        const u8 attr = colorram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + ((attr & 0x20u) << 3),
                attr & 0x1f, bit(attr, 6), bit(attr, 7), 8 * int(offset % 32),
                8 * int(offset / 32 % 32), &Machine->visible_area, DRAW_OPAQUE);
    });
    copy_generic_bitmap(bitmap, clip);
    constexpr Rectangle sprite_area{0, 255, 32, 231};
    walk_sprites<4>(sprites.span(),
                    [&](auto sprite) {
                        const u8 attr = sprite[0];
                        // The x counter has eight bits: a sprite that runs past the right
                        // edge goes on at the left.
                        for (const int x : {int(sprite[3]), sprite[3] - 256}) {
                            drawgfx(bitmap, Machine->gfx[1], sprite[2] & 0x7f, attr & 0x1f,
                                    bit(attr, 6), bit(attr, 7), x, 241 - sprite[1], &sprite_area,
                                    DRAW_COLOR, 0);
                        }
                    },
                    {.backwards = true});
}

// The sprites' lookup PROM comes first, read with its four bits the other way round.
void palette_init_pingpong(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 colors = 32;
    constexpr u32 lookup = 256;
    if (prom.size() < colors + 2 * lookup || colortable.size() < 2 * lookup) return;
    palette_set_BBGGGRRR(prom.first(colors));
    for (u32 i = 0; i < lookup; ++i) {
        const u8 b = prom[colors + i];
        colortable[lookup + i] = u16(bit(b, 0) << 3 | bit(b, 1) << 2 | bit(b, 2) << 1 | bit(b, 3));
    }
    colortable_from_nibbles(colortable.first(lookup), prom.subspan(colors + lookup, lookup), 0x10);
}

void pingpong_coin_w(u32, u8 data) {
    board.intenable = data & 0x0c;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// The vblank's IRQ at the last of the frame's calls, an NMI at every other one.
void pingpong_interrupt() {
    const int loops = cpu_getiloops();
    if (loops == 0 && bit(board.intenable, 2)) cpu_set_irq_line(0, 0, LINE_HOLD);
    if (loops % 2 == 1 && bit(board.intenable, 3)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> pingpong_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x9003, 0x9052, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x9000, 0x97ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa000, {},          pingpong_coin_w},
    {0xa200, 0xa200, {},          HANDLER_NOP},
    {0xa400, 0xa400, {},          SN76496_command_0_w},
    {0xa600, 0xa600, {},          watchdog_kick_w},
    {0xa800, 0xa800, in_port_0_r, {}},
    {0xa880, 0xa880, in_port_1_r, {}},
    {0xa900, 0xa900, in_port_2_r, {}},
    {0xa980, 0xa980, in_port_3_r, {}},
};
// clang-format on

// Two planes a byte; a row's right four pixels lie 8 bytes on, each group with its pixels from
// the right.
constexpr GraphicsLayout pingpong_char_layout{.width = 8,
                                              .height = 8,
                                              .total = WHOLE_REGION,
                                              .planes = 2,
                                              .plane_offset = {4, 0},
                                              .x_offset = steps(3, 4, -1) + steps(67, 4, -1),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 128};

constexpr GraphicsLayout pingpong_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 2,
    .plane_offset = {4, 0},
    .x_offset = steps(195, 4, -1) + steps(131, 4, -1) + steps(67, 4, -1) + steps(3, 4, -1),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry pingpong_graphics[] = {
    {REGION_TYPE_GFX1, 0, &pingpong_char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &pingpong_sprite_layout, 256, 64},
};

constexpr SN76496Interface pingpong_sn76496_interface{
    .num = 1, .baseclock = {2'304'000}, .mixing_level = {100}};

void construct_pingpong(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(pingpong_map)
        .vblank_irq(pingpong_interrupt, 16);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pingpong_graphics;
    mdesc_set_palette(md, 32, 512, palette_init_pingpong);
    mdesc_set_video(md, video_start_pingpong, video_update_pingpong);
    mdesc_add_sound(md, "sn76496", pingpong_sn76496_interface);
}

// The players' controls share one port, the second's on the low bits.
constexpr auto pingpong_ports =
    join(port(active_low(0x03, IPT_UNUSED), service_mode(0x04), active_low(0x08, IPT_START2),
              active_low(0x10, IPT_START1), active_low(0x20, IPT_SERVICE1),
              active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
         port(buttons(2, {0x08, 0x01}), joystick_8way(2, {.left = 0x02, .right = 0x04}),
              buttons(1, {0x80, 0x10}), joystick_8way(1, {.left = 0x20, .right = 0x40})),
         port(konami_coinage_reversed(0x0f, "Coin B"), konami_coinage_reversed(0xf0, "Coin A")),
         port(dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}}),
              dip(0x06, "Difficulty",
                  {{0x06, "Easy", is_default},
                   {0x02, "Normal"},
                   {0x04, "Difficult"},
                   {0x00, "Very Difficult"}}),
              active_low(0xf8, IPT_UNUSED)));

constexpr auto pingpong_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE), konami8_proms));

constexpr GameRecord games[] = {
    {"pingpong", "", "1985", "Ping Pong", "Konami", construct_pingpong, pingpong_ports,
     pingpong_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable pingpong_games{games};

}  // namespace vesk
