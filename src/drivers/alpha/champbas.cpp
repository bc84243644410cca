// Alpha Denshi's Champion Baseball board: a Z80 with an AY-3-8910 on its own bus, a second Z80
// that only plays samples through a DAC, an 8x8 character background kept in an off-screen bitmap
// and eight 16x16 sprites; 32 colours from a PROM through a 256-entry lookup PROM.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    u8 gfxbank = 0;  // the character and sprite sets, 0 or 1
} board;

void champbas_gfxbank_w(u32, u8 data) {
    if (bit(data, 0) == board.gfxbank) return;
    board.gfxbank = bit(data, 0);
    std::ranges::fill(videoram_dirty, 1);
}

// A 6-bit sample; the board's two top bits reach nothing.
void champbas_dac_w(u32, u8 data) { DAC_level_w(0, u8((data & 0x3f) << 2)); }

bool champbas_video_start() {
    start_state("champbas", board, board.gfxbank);
    return video_start_generic();
}

void champbas_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(32));
    colortable_from_nibbles(colortable.first(256), prom.subspan(0x20, 0x100));
}

void champbas_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    const u32 bank = board.gfxbank & 1u;  // a loaded state may hold any byte
    for (u32 n = u32(videoram_dirty.size()); n-- > 0;) {
        if (!videoram_dirty[n]) continue;
        videoram_dirty[n] = 0;
        drawgfx(generic_bitmap, Machine->gfx[bank], videoram[n], (colorram[n] & 0x1fu) | 0x20,
                false, false, int(n % 32) * 8, int(n / 32) * 8, &area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &area, DRAW_OPAQUE);

    for (u32 i = u32(spriteram_size) & ~1u; i >= 2;) {
        i -= 2;
        const u8 code = spriteram[i];
        const int x = ((0x110 - spriteram_2[i + 1]) & 0xff) - 16;
        const int y = spriteram_2[i] - 16;
        drawgfx(bitmap, Machine->gfx[2 + bank], code >> 2, spriteram[i + 1], bit(code, 0),
                bit(code, 1), x, y, &area, DRAW_COLOR, 0);
    }
}

// clang-format off
constexpr MapRow<u8> champbas_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x7000, 0x7000, {},          AY8910_data_0_w},
    {0x7001, 0x7001, {},          AY8910_select_0_w},
    {0x7800, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x8fef, HANDLER_RAM, HANDLER_RAM},
    {0x8ff0, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa000, 0xa000, in_port_0_r, interrupt_enable_w},
    {0xa002, 0xa002, {},          champbas_gfxbank_w},
    {0xa040, 0xa040, in_port_1_r, {}},
    {0xa060, 0xa06f, {},          {HANDLER_RAM, &spriteram_2}},
    {0xa080, 0xa080, in_port_2_r, sound_latch_w},
    {0xa0c0, 0xa0c0, in_port_3_r, watchdog_kick_w},
};

constexpr MapRow<u8> champbas_sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x6000, sound_latch_r, {}},
    {0xa000, 0xa000, {},            sound_latch_w},
    {0xc000, 0xc000, {},            champbas_dac_w},
    {0xe000, 0xe3ff, HANDLER_RAM,   HANDLER_RAM},
};
// clang-format on

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 2,
                                          .plane_offset = {0, 4},
                                          .x_offset = steps(64, 4) + steps(0, 4),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 128};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(0, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry champbas_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0x0000, &character_layout, 0, 64},
    {REGION_TYPE_GFX1, 0x1000, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX2, 0x1000, &sprite_layout, 0, 64},
};

constexpr AY8910Interface champbas_ay8910{.num = 1,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {30},
                                          .portAread = {in_port_0_r},
                                          .portBread = {in_port_1_r}};

constexpr DACInterface champbas_dac{.num = 1, .mixing_level = {70}};

void construct_champbas(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(champbas_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)->memory(champbas_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = champbas_graphics;
    mdesc_set_palette(md, 32, 256, champbas_palette_init);
    mdesc_set_video(md, champbas_video_start, champbas_video_update);
    mdesc_add_sound(md, "ay", champbas_ay8910);
    mdesc_add_sound(md, "dac", champbas_dac);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(buttons(number, {0x01, 0x02, 0x04, 0x08}),
                joystick_8way(number, {.up = 0x10, .down = 0x80, .left = 0x20, .right = 0x40}));
}

// Which values the coinage, demo sounds and difficulty settings have is not known.
constexpr auto champbas_ports = join(
    player(1), player(2),
    port(unknown_settings<0x03>("Coinage"), on_when_low(0x04, "Flip Screen"),
         unknown_settings<0x08>("Demo Sounds"), cabinet(0x10, 0x10),
         unknown_settings<0x20>("Difficulty"), unknown_switches<0xc0>()),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNKNOWN)));

// --- ROMs ---------------------------------------------------------------------------------------

template <size_t Main, size_t Sound>
constexpr auto champbas_set(const char* const (&main)[Main], const char* const (&sound)[Sound],
                            const char* characters, const char* sprites, const char* palette,
                            const char* lookup) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, main),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_series(0, 0x2000, sound),
                rom_image(REGION_TYPE_GFX1, characters, 0x2000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX2, sprites, 0x2000, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_PROMS, 0x120), rom_load(palette, 0, 0x20),
                rom_load(lookup, 0x20, 0x100));
}

constexpr auto champbas_roms =
    champbas_set({"champbb.1", "champbb.2", "champbb.3"}, {"champbb.6", "champbb.7", "champbb.8"},
                 "champbb.4", "champbb.5", "champbb.pr2", "champbb.pr1");

constexpr auto champbbj_roms = champbas_set(
    {"11.2e", "12.2g", "13.2h"}, {"16.2k", "17.2l", "18.2n"}, "14.5e", "15.5g", "1e.bpr", "5k.bpr");

constexpr auto champbb2_roms = with_regions(
    champbas_set({"epr5932", "epr5929", "epr5930"}, {"epr5933", "epr5934", "epr5935"}, "epr5936",
                 "epr5937", "pr5957", "pr5956"),
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, {"epr5932", "epr5929", "epr5930"}),
    rom_load("epr5931", 0x7800, 0x800));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord champbas{"champbas",
                              "",
                              "1983",
                              "Champion Baseball",
                              "Sega",
                              construct_champbas,
                              champbas_ports,
                              champbas_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    champbas,
    clone_of(champbas, "champbbj", "Champion Baseball (Japan)",
             {.manufacturer = "Alpha Denshi Co.",
              .rom_list = champbbj_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    {"champbb2", "", "1983", "Champion Baseball II", "Sega", construct_champbas, champbas_ports,
     champbb2_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

extern const GameTable champbas_games{games};

}  // namespace vesk
