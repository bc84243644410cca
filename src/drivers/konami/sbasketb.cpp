// Konami's Super Basketball: a 6809 with one 32 x 32 character layer, kept drawn in a bitmap whose
// columns scroll up and down but for the six at the left, and 16x16 sprites from one of two lists,
// in sixteen palette banks. 256 colours come from three 4-bit PROMs. The sound board is the Hyper
// Sports form of the Track & Field board.
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/trackfld_audio.h"

namespace vesk {
namespace {

MappedRam<u8> sprites;  // two lists of 64 entries: code, attribute, x, y
MappedRam<u8> scroll;
MappedRam<u8> palette_bank;
MappedRam<u8> sprite_list;

// --- Video --------------------------------------------------------------------------------------

void sbasketb_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void draw_character(u32 offset) {
    const u8 attr = colorram[offset];
    const KonamiPlace at =
        konami8_cell(offset, 32, 32, bit(attr, 6), bit(attr, 7), screen_flipped_x);
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + ((attr & 0x20u) << 3), attr & 15,
            at.flip_x, at.flip_y, at.x, at.y, nullptr, DRAW_OPAQUE);
}

// The six columns of the score stay; the rest move by one more than the byte says.
void video_update_sbasketb(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_character);
    const bool flipped = screen_flipped_x;
    int columns[32];
    for (int column = 0; column < 32; ++column) {
        const bool still = flipped ? column >= 26 : column < 6;
        columns[column] = still ? 0 : flipped ? scroll[0] + 1 : -int(scroll[0]) - 1;
    }
    copybitmap_scroll(bitmap, generic_bitmap, {}, columns, &Machine->visible_area, DRAW_OPAQUE);

    const u32 bank = (palette_bank[0] & 15u) << 4;
    const u32 list = bit(sprite_list[0], 0);
    walk_sprites<4>(sprites.span(),
                    [&](auto sprite) {
                        const u8 attr = sprite[1];
                        if (sprite[2] == 0 && sprite[3] == 0) return;
                        const KonamiPlace at = konami8_turned(
                            {sprite[2], sprite[3], bit(attr, 6), bit(attr, 7)}, flipped);
                        // The x counter has eight bits: a sprite that runs past one side edge goes
                        // on at the other, 256 pixels across (to the right when the screen is
                        // flipped).
                        for (const int x : {at.x, at.x + (flipped ? 256 : -256)}) {
                            drawgfx(bitmap, Machine->gfx[1], sprite[0] + ((attr & 0x20u) << 3),
                                    bank | (attr & 15), at.flip_x, at.flip_y, x, at.y,
                                    &Machine->visible_area, DRAW_PEN, 0);
                        }
                    },
                    {.first = 64 * list, .count = 64});
}

// Characters take palette entries 240-255; each sprite bank has 16 of its own.
void palette_init_sbasketb(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 lookup = 256;
    if (prom.size() < 5 * lookup || colortable.size() < 17 * lookup) return;
    konami8_rgb_proms(prom);
    for (u32 j = 0; j < lookup; ++j) colortable[j] = u16((prom[3 * lookup + j] & 0x0f) | 0xf0);
    for (u32 bank = 0; bank < 16; ++bank) {
        for (u32 k = 0; k < lookup; ++k) {
            colortable[lookup + k + lookup * bank] = u16(bank << 4 | (prom[4 * lookup + k] & 0x0f));
        }
    }
}

// --- The board ----------------------------------------------------------------------------------

constexpr int sound_cpu = 1;

// Every write interrupts the sound CPU.
void sbasketb_sh_irqtrigger_w(u32, u8) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
}

void sbasketb_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> sbasketb_map[] = {
    {0x2000, 0x2fff, HANDLER_RAM, HANDLER_RAM},
    {0x3000, 0x33ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x3400, 0x37ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x3800, 0x39ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x3a00, 0x3bff, HANDLER_RAM, HANDLER_RAM},
    {0x3c00, 0x3c00, {},          watchdog_kick_w},
    {0x3c10, 0x3c10, HANDLER_NOP, {}},
    {0x3c20, 0x3c20, {},          {HANDLER_RAM, &palette_bank}},
    {0x3c80, 0x3c80, {},          sbasketb_flipscreen_w},
    {0x3c81, 0x3c81, {},          interrupt_enable_w},
    {0x3c83, 0x3c84, {},          sbasketb_coin_counter_w},
    {0x3c85, 0x3c85, {},          {HANDLER_RAM, &sprite_list}},
    {0x3d00, 0x3d00, {},          sound_latch_w},
    {0x3d80, 0x3d80, {},          sbasketb_sh_irqtrigger_w},
    {0x3e00, 0x3e00, in_port_0_r, {}},
    {0x3e01, 0x3e01, in_port_1_r, {}},
    {0x3e02, 0x3e02, in_port_2_r, {}},
    {0x3e03, 0x3e03, HANDLER_NOP, {}},
    {0x3e80, 0x3e80, in_port_3_r, {}},
    {0x3f00, 0x3f00, in_port_4_r, {}},
    {0x3f80, 0x3f80, {},          {HANDLER_RAM, &scroll}},
    {0x6000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

constexpr GraphicsDecodeEntry sbasketb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_sprite_layout, 256, 256},
};

void construct_sbasketb(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'400'000)->memory(sbasketb_map).vblank_irq(gen_irq0_hold);
    trackfld_sound_add(md, TrackfldSound::super_basketball);
    md.machine_start_fn = trackfld_sound_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = sbasketb_graphics;
    mdesc_set_palette(md, 256, 4352, palette_init_sbasketb);
    mdesc_set_video(md, video_start_generic, video_update_sbasketb);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto sbasketb_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, IPT_UNUSED));
}

constexpr auto sbasketb_ports = join(
    konami_system_port, sbasketb_player(1), sbasketb_player(2),
    port(dip(0x03, "Game Time",
             {{0x03, "30"}, {0x01, "40"}, {0x02, "50"}, {0x00, "60", is_default}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Starting Score", {{0x08, "70-78", is_default}, {0x00, "100-115"}}),
         dip(0x10, "Ranking", {{0x00, "Data Remaining", is_default}, {0x10, "Data Initialized"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default}, {0x40, "Medium"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         konami_demo_sounds),
    konami_coinage_known_port("Free Play"));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_region = rom_region(REGION_TYPE_CPU1, 0x20000);

constexpr auto sbasketu_roms = unnamed(
    join(program_region, rom_load("", 0x6000, 0xa000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x2000), rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0xc000, REGIONFLAG_DISPOSE), konami8_rgb_proms_roms,
         rom_region(REGION_TYPE_SOUND1, 0x10000), rom_load("", 0x0000, 0x2000)));

// How the original set's program is encrypted is not known: it asks for the plain image.
constexpr auto sbasketb_roms =
    with_regions(sbasketu_roms, program_region, rom_load("cpu1-plain.bin", 0x6000, 0xa000));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord sbasketb{"sbasketb", "", "1984", "Super Basketball", "Konami",
    construct_sbasketb, sbasketb_ports, sbasketb_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    sbasketb,
    clone_of(sbasketb, "sbasketu", "Super Basketball (not encrypted)",
             {.rom_list = sbasketu_roms}),
};
// clang-format on

}  // namespace

extern const GameTable sbasketb_games{games};

}  // namespace vesk
