// Konami's Kicker, or Shao-Lin's Road: a 6809 with two SN76496, a 32 x 32 character layer kept
// drawn in a bitmap whose columns from the fifth on scroll up and down together, eight palette
// banks of 256 colours from three 4-bit PROMs, and sprite entries of 32 bytes. The vblank gives an
// IRQ, and an NMI comes at every other of the frame's sixteen calls while a register allows it.
#include "audio/psg/sn76496.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

MappedRam<u8> sprites;  // of 32 bytes: in use, y at 4, x at 6, code at 8, attribute at 9
MappedRam<u8> scroll;
MappedRam<u8> nmi_enable;

struct {
    u8 palette_bank = 0;  // 0-7
} board;

bool video_start_shaolins() {
    start_state("shaolins", board, board.palette_bank);
    return video_start_generic();
}

void shaolins_palettebank_w(u32, u8 data) { vh_set_attribute(&board.palette_bank, u8(data & 7)); }

// The first four columns stay; the rest move by one more than the byte says.
void video_update_shaolins(Bitmap* bitmap, const Rectangle*) {
    const u32 bank = u32(board.palette_bank) << 4;
    redraw_dirty_characters([bank](u32 offset) {
        const u8 attr = colorram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + ((attr & 0x40u) << 2),
                bank + (attr & 15), false, bit(attr, 5), 8 * int(offset % 32),
                8 * int(offset / 32 % 32), nullptr, DRAW_OPAQUE);
    });
    int columns[32];
    for (int column = 0; column < 32; ++column) columns[column] = column < 4 ? 0 : ~int(scroll[0]);
    copybitmap_scroll(bitmap, generic_bitmap, {}, columns, &Machine->visible_area, DRAW_OPAQUE);

    walk_sprites<32>(sprites.span(),
                     [&](auto sprite) {
                         if (sprite[0] == 0 || sprite[6] == 0) return;
                         const u8 attr = sprite[9];
                         // The place counts from the right with an eight-bit counter: a sprite
                         // that runs past the left edge goes on at the right.
                         for (const int x : {240 - sprite[6], 496 - sprite[6]}) {
                             drawgfx(bitmap, Machine->gfx[1], sprite[8], bank | (attr & 15),
                                     !bit(attr, 6), bit(attr, 7), x, 248 - sprite[4],
                                     &Machine->visible_area, DRAW_COLOR, 0);
                         }
                     },
                     {.backwards = true});
}

void palette_init_shaolins(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8_banks(colortable, prom, SpriteZero::first_entry);
}

// The vblank's IRQ at the last of the frame's calls, an NMI at every other one.
void shaolins_interrupt() {
    const int loops = cpu_getiloops();
    if (loops == 0) cpu_set_irq_line(0, 0, LINE_HOLD);
    if (loops % 2 == 1 && bit(nmi_enable[0], 1)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> shaolins_map[] = {
    {0x0000, 0x0000, {},          {HANDLER_RAM, &nmi_enable}},
    {0x0100, 0x0100, {},          watchdog_kick_w},
    {0x0300, 0x0300, {},          SN76496_command_0_w},
    {0x0400, 0x0400, {},          SN76496_command_1_w},
    {0x0500, 0x0500, in_port_3_r, {}},
    {0x0600, 0x0600, in_port_4_r, {}},
    {0x0700, 0x0700, in_port_0_r, {}},
    {0x0701, 0x0701, in_port_1_r, {}},
    {0x0702, 0x0702, in_port_2_r, {}},
    {0x0703, 0x0703, in_port_5_r, {}},
    {0x0800, 0x0800, {},          HANDLER_NOP},
    {0x1000, 0x1000, {},          HANDLER_NOP},
    {0x1800, 0x1800, {},          shaolins_palettebank_w},
    {0x2000, 0x2000, {},          {HANDLER_RAM, &scroll}},
    {0x2800, 0x2bff, HANDLER_RAM, HANDLER_RAM},
    {0x3100, 0x33ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x3000, 0x33ff, HANDLER_RAM, HANDLER_RAM},
    {0x3800, 0x3bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x3c00, 0x3fff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0xffff, HANDLER_ROM, {}},
    {0x6000, 0xffff, {},          HANDLER_ROM},
};
// clang-format on

constexpr GraphicsDecodeEntry shaolins_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char4_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 2048, 128},
};

constexpr SN76496Interface shaolins_sn76496_interface{
    .num = 2, .baseclock = {1'536'000, 3'072'000}, .mixing_level = {100, 100}};

void construct_shaolins(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'250'000)
        ->memory(shaolins_map)
        .vblank_irq(shaolins_interrupt, 16);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = shaolins_graphics;
    mdesc_set_palette(md, 256, 4096, palette_init_shaolins);
    mdesc_set_video(md, video_start_shaolins, video_update_shaolins);
    mdesc_add_sound(md, "sn76496", shaolins_sn76496_interface);
}

constexpr auto shaolins_player(int player) {
    return port(joystick_4way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

constexpr auto shaolins_ports = join(
    konami_system_port, shaolins_player(1), shaolins_player(2),
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life",
             {{0x18, "30000 70000", is_default},
              {0x10, "40000 80000"},
              {0x08, "40000"},
              {0x00, "50000"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default}, {0x40, "Medium"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         konami_demo_sounds),
    port(dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}}),
         unknown_settings<0x02>("Unknown DSW2 2"), service_mode(0x04),
         unknown_settings<0x08>("Unknown DSW2 4"), unknown_settings<0x10>("Unknown DSW2 5"),
         unknown_settings<0x20>("Unknown DSW2 6"), unknown_settings<0x40>("Unknown DSW2 7"),
         unknown_settings<0x80>("Unknown DSW2 8")),
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B")));

constexpr auto shaolins_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x6000, 0xa000),
         rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_rgb_proms_roms));

// clang-format off
constexpr GameRecord kicker{"kicker", "", "1985", "Kicker", "Konami",
    construct_shaolins, shaolins_ports, shaolins_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    kicker,
    clone_of(kicker, "shaolins", "Shao-Lin's Road"),
};
// clang-format on

}  // namespace

extern const GameTable shaolins_games{games};

}  // namespace vesk
