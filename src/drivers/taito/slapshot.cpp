// Taito's Slap Shot board, 1994: a 68000 with the F2 sprite generator at six bits a pixel, a
// TC0480SCP, a TC0360PRI, a TC0640FIO, battery-backed RAM, a palette of word pairs, and a sound
// Z80 behind a TC0140SYT with a YM2610B.
#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_chips.h"
#include "drivers/taito/taito_f2.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

MappedRam<u16> palette_words;

// Colour n is words 2n and 2n + 1: red in the first's low byte, green and blue in the second.
void slapshot_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(palette_words[offset], data, mem_mask);
    if (!(offset & 1)) return;
    const u16 first = palette_words[offset - 1];
    const u16 second = palette_words[offset];
    palette_set_color(offset >> 1, low_byte(first), high_byte(second), low_byte(second));
}

// Bit 4 of the fourth word is the service switch of port 5.
u16 slapshot_service_input_r(u32 offset, u16) {
    if (offset == 3) {
        return u16(((input_port_read(3) & 0xef) | (input_port_read(5) & 0x10)) << 8);
    }
    return u16(tc0640fio_reg_r(offset) << 8);
}

void slapshot_sound_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    if (offset == 0) tc0140syt_port_w(0, high_byte(data));
    if (offset == 1) tc0140syt_comm_w(0, high_byte(data));
}
u16 slapshot_sound_r(u32 offset, u16) { return offset == 1 ? u16(tc0140syt_comm_r(0) << 8) : 0; }

// clang-format off
constexpr MapRow<u16> slapshot_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,              HANDLER_ROM},
    {0x500000, 0x50ffff, HANDLER_RAM,              HANDLER_RAM},
    {0x600000, 0x60ffff, HANDLER_RAM,              {HANDLER_RAM, &f2_spriteram}},
    {0x700000, 0x701fff, HANDLER_RAM,              {taitof2_sprite_extension_w, &f2_sprite_extension}},
    {0x800000, 0x80ffff, tc0480scp_ram_r,          tc0480scp_ram_w},
    {0x830000, 0x83002f, tc0480scp_ctrl_r,         tc0480scp_ctrl_w},
    {0x900000, 0x907fff, HANDLER_RAM,              {slapshot_paletteram_w, &palette_words}},
    {0xa00000, 0xa03fff, HANDLER_RAM,              {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0xb00000, 0xb0001f, {},                       tc0360pri_reg16_msb_w},
    {0xc00000, 0xc0000f, tc0640fio_reg16_msb_r,    tc0640fio_reg16_msb_w},
    {0xc00020, 0xc0002f, slapshot_service_input_r, {}},
    {0xd00000, 0xd00003, slapshot_sound_r,         slapshot_sound_w},
};
// clang-format on

constexpr auto& sound_map = taito_ym2610_sound_map<HANDLER_BANK10, taito_sound_bank_w<10, 7>>;

// The F2 sprite generator, with sprite type 2, chains without rounding, and a flipped screen
// one pixel narrower.
constexpr F2Video slapshot_video{.sprite_type = 2,
                                 .hide_pixels = 3,
                                 .flip_hide_pixels = 3,
                                 .scp_xoffs = 30,
                                 .scp_yoffs = 9,
                                 .scp_text_xoffs = -1,
                                 .scp_text_yoffs = 1,
                                 .scp_flip_xoffs = 0,
                                 .scp_flip_yoffs = 2,
                                 .scp_colour_base = 256,
                                 .chain_rounding = 0,
                                 .flip_width = 319};

// Six planes: the two high ones in the second half of the region.
constexpr GraphicsLayout slapshot_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 1, 0, 1, 2, 3},
    .x_offset = {4, 0, 12, 8, 20, 16, 28, 24, 36, 32, 44, 40, 52, 48, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

constexpr GraphicsLayout scp_tile_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

constexpr GraphicsDecodeEntry slapshot_graphics[] = {
    {REGION_TYPE_GFX2, 0, &slapshot_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &scp_tile_layout, 0, 256},
};

constexpr YM2610BInterface slapshot_ym2610b{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND2},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

void construct_slapshot(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'346'000)
        ->memory(slapshot_map)
        .vblank_irq(taito_vblank_interrupts<5, 199'500>);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    md.machine_start_fn = taito_board_start;
    md.nvram_fn = generic_nvram16_handler_ff;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = slapshot_graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, f2_video_start<slapshot_video>, metalb_video_update);
    md.video_eof_fn = f2_video_eof<F2Buffer::unbuffered>;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", slapshot_ym2610b);
}

// The last quarter of the sprite ROMs holds two more bits of each pixel, which go beside the
// other four in the second half.
void init_slapshot() { taito_expand_high_planes(region_bytes(REGION_TYPE_GFX2)); }

constexpr auto switches = port(unknown_switches<0xff>());
constexpr auto slapshot_ports =
    join(switches, switches, port(taito_player(1)), port(taito_player(2)), taito_system,
         port(active_low(0x10, IPT_SERVICE1), active_low(0xef, IPT_UNKNOWN)));

constexpr auto slapshot_roms =
    unnamed(join(taito_program(0x100000, 0x100000), taito_sound_program(3),
                 rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_GFX2, 0x400000), rom_load("", 0, 0x200000),
                 rom_load("", 0x300000, 0x100000), rom_image(REGION_TYPE_SOUND1, "", 0x100000),
                 rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

constexpr GameRecord games[] = {
    {"slapshot", "", "1994", "Slap Shot (Japan)", "Taito Corporation", construct_slapshot,
     slapshot_ports, slapshot_roms, ORIENT_ROT0, init_slapshot},
};

}  // namespace

extern const GameTable slapshot_games{games};

}  // namespace vesk
