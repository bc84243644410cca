// Konami's Yie Ar Kung-Fu: one 6809 and no sound CPU. It drives an SN76496 through a latch and a
// VLM5030 itself, takes an NMI 500 times a second while a register allows it, and draws a 32 x 32
// character layer of two bytes a character, kept in a bitmap, and 16x16 sprites, in 32 colours of
// one PROM.
#include "audio/psg/sn76496.h"
#include "audio/speech/vlm5030.h"
#include "drivers/common/characters.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/trackfld_audio.h"

namespace vesk {
namespace {

MappedRam<u8> sprites;    // attribute, y
MappedRam<u8> sprites_2;  // x, code

struct {
    bool nmi_enable = false;
} board;

// --- Video --------------------------------------------------------------------------------------

// A character's attribute, then its code.
void draw_character(u32 n) {
    const u8 attr = videoram[2 * n];
    const KonamiPlace at = konami8_cell(n, 32, 32, bit(attr, 7), bit(attr, 6), screen_flipped_x);
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[2 * n + 1] | (attr & 0x10u) << 4, 0,
            at.flip_x, at.flip_y, at.x, at.y, nullptr, DRAW_OPAQUE);
}

// The first 19 entries are drawn a line lower than the rest.
void video_update_yiear(Bitmap* bitmap, const Rectangle* clip) {
    const bool all = vh_attribute_changed();
    for (u32 n = u32(videoram_dirty.size() / 2); n-- > 0;) {
        const bool dirty = videoram_dirty[2 * n] || videoram_dirty[2 * n + 1];
        videoram_dirty[2 * n] = videoram_dirty[2 * n + 1] = 0;
        if (dirty || all) draw_character(n);
    }
    copy_generic_bitmap(bitmap, clip);

    const bool flipped = screen_flipped_x;
    for (u32 i = std::min(sprites.size, sprites_2.size) & ~1u; i >= 2;) {
        i -= 2;
        const u8 attr = sprites[i];
        bool flip_y = bit(attr, 7);
        int y = 240 - sprites[i + 1];
        if (flipped) {
            y = sprites[i + 1];
            flip_y = !flip_y;
        }
        if (i < 38) ++y;
        // The x counter has eight bits: a sprite that runs past the right edge goes on at the left.
        for (const int x : {int(sprites_2[i]), sprites_2[i] - 256}) {
            drawgfx(bitmap, Machine->gfx[1], sprites_2[i + 1] + ((attr & 0x01u) << 8), 0,
                    !bit(attr, 6), flip_y, x, y, clip, DRAW_PEN, 0);
        }
    }
}

// One PROM of 3-3-2 weights; the characters take entries 16-31, the sprites 0-15.
void palette_init_yiear(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(32, prom.size())));
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// --- The board ----------------------------------------------------------------------------------

void yiear_control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    board.nmi_enable = bit(data, 1);
    interrupt_enable_w(0, data & 4);
    coin_counter_update(0, bit(data, 3));
    coin_counter_update(1, bit(data, 4));
}

// Its own enable, apart from the vblank interrupt's latch.
void yiear_nmi_interrupt() {
    if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

u8 yiear_speech_st_r(u32) { return VLM5030_busy_r() ? 1 : 0; }

void yiear_VLM5030_control_w(u32, u8 data) {
    VLM5030_start_w(bit(data, 1));
    VLM5030_reset_w(bit(data, 2));
}

void machine_start_yiear() {
    start_state("yiear", board, board.nmi_enable);
    trackfld_sound_start();
}

// clang-format off
constexpr MapRow<u8> yiear_map[] = {
    {0x0000, 0x0000, yiear_speech_st_r, {}},
    {0x4000, 0x4000, {},                yiear_control_w},
    {0x4800, 0x4800, {},                konami_SN76496_latch_w},
    {0x4900, 0x4900, {},                konami_SN76496_0_w},
    {0x4a00, 0x4a00, {},                yiear_VLM5030_control_w},
    {0x4b00, 0x4b00, {},                VLM5030_data_w},
    {0x4c00, 0x4c00, in_port_3_r,       {}},
    {0x4d00, 0x4d00, in_port_4_r,       {}},
    {0x4e00, 0x4e00, in_port_0_r,       {}},
    {0x4e01, 0x4e01, in_port_1_r,       {}},
    {0x4e02, 0x4e02, in_port_2_r,       {}},
    {0x4e03, 0x4e03, in_port_5_r,       {}},
    {0x4f00, 0x4f00, {},                watchdog_kick_w},
    {0x5000, 0x502f, HANDLER_RAM,       {HANDLER_RAM, &sprites}},
    {0x5400, 0x542f, HANDLER_RAM,       {HANDLER_RAM, &sprites_2}},
    {0x5800, 0x5fff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x5000, 0x5fff, HANDLER_RAM,       HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// Konami's packing, with the planes of the region's first half as the lower two.
constexpr GraphicsLayout low_planes_first(GraphicsLayout layout) {
    const u32 half = REGION_FRACTION(1, 2);
    layout.plane_offset = {4, 0, half + 4, half + 0};
    return layout;
}

constexpr GraphicsLayout yiear_char_layout = low_planes_first(konami8_char4_layout);
constexpr GraphicsLayout yiear_sprite_layout = low_planes_first(konami8_sprite4_layout);

constexpr GraphicsDecodeEntry yiear_graphics[] = {
    {REGION_TYPE_GFX1, 0, &yiear_char_layout, 16, 1},
    {REGION_TYPE_GFX2, 0, &yiear_sprite_layout, 0, 1},
};

constexpr SN76496Interface yiear_sn76496_interface{
    .num = 1, .baseclock = {1'536'000}, .mixing_level = {100}};

constexpr VLM5030Interface yiear_vlm5030_interface{
    .baseclock = 3'580'000, .volume = 100, .memory_region = REGION_TYPE_SOUND1};

void construct_yiear(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'152'000)
        ->memory(yiear_map)
        .vblank_irq(gen_irq0_hold)
        .timed_irq(yiear_nmi_interrupt, 500);
    md.machine_start_fn = machine_start_yiear;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = yiear_graphics;
    mdesc_set_palette(md, 32, 32, palette_init_yiear);
    mdesc_set_video(md, video_start_generic, video_update_yiear);
    mdesc_add_sound(md, "sn76496", yiear_sn76496_interface);
    mdesc_add_sound(md, "vlm5030", yiear_vlm5030_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto yiear_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, IPT_UNUSED));
}

constexpr auto yiear_ports = join(
    konami_system_port, yiear_player(1), yiear_player(2),
    port(dip(0x03, "Lives", {{0x03, "1"}, {0x02, "2"}, {0x01, "3", is_default}, {0x00, "5"}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "30000 80000", is_default}, {0x00, "40000 90000"}}),
         dip(0x30, "Difficulty",
             {{0x30, "Easy"},
              {0x10, "Normal", is_default},
              {0x20, "Difficult"},
              {0x00, "Very Difficult"}}),
         konami_unused_switch(0x40), konami_demo_sounds),
    port(dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}}),
         dip(0x02, "Number of Controllers", {{0x02, "1", is_default}, {0x00, "2"}}),
         service_mode(0x04), konami_unused_switch(0x08), active_low(0xf0, IPT_UNUSED)),
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto yiear_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x8000, 0x8000),
         rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_PROMS, "", 0x20), rom_image(REGION_TYPE_SOUND1, "", 0x2000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord yiear{"yiear", "", "1985", "Yie Ar Kung-Fu (set 1)", "Konami",
    construct_yiear, yiear_ports, yiear_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    yiear,
    clone_of(yiear, "yiear2", "Yie Ar Kung-Fu (set 2)"),
};
// clang-format on

}  // namespace

extern const GameTable yiear_games{games};

}  // namespace vesk
