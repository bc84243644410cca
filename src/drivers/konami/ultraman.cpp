// Banpresto's Ultraman board of 1991, of Konami's making: a 68000 with three K051316 rotate and
// zoom layers, each with a ROM bank of its own, and the K051960 sprites between them; a Z80 plays a
// YM2151 and an OKI M6295.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Emulates a two-CPU arcade board. The 68000 writes palette, zoom and sprite RAM through the
// memory map, and one control register sets each zoom layer's wrap and ROM bank. Those settings
// live in `board`, which the tile callbacks read whenever a tile is worked out, so a change of
// bank or a loaded state must mark the tilemaps dirty. Each frame the three layers and two groups
// of sprites are painted from back to front. Sound commands cross to the Z80 through a latch,
// followed by an NMI. The game record at the end ties the set-up, inputs and ROMs together.
constexpr int sound_cpu = 1;

// Written by the control register and saved with the machine. The wraps are kept here as well as
// in the chips so that they can be applied again after a state is loaded.
struct {
    std::array<u8, 3> bank{};  // each K051316's ROM bank
    u8 wraps = 0;              // bit n: chip n's layer repeats
} board;

void apply_wraps() {
    for (int chip = 0; chip < 3; ++chip) K051316_set_wrap(chip, bit(board.wraps, chip));
}

void machine_start_ultraman() {
    // A loaded state restores only the fields of `board`. The hook then passes the wraps on to the
    // chips and discards tiles worked out with the earlier banks.
    start_state("ultraman", board, board.bank, board.wraps);
    ss_register_postload_func([] {
        apply_wraps();
        tilemap_dirty_all(ALL_TILEMAPS);
    });
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 sprite_colorbase = 192;
// Each layer uses 32 palettes from its base, so chip 1 has 64-95; the sprites' 64 follow at
// 192-255.
constexpr u32 zoom_colorbase[3] = {0, 64, 128};

void ultraman_sprite_callback(KonamiSprite& sprite) {
    // Bit 7 has to be read before the colour is overwritten. Bit 0 is dropped: 0x85 gives priority
    // 1 and palette 192 + 2 = 194.
    sprite.priority = bit(sprite.color, 7);
    sprite.color = sprite_colorbase + ((sprite.color >> 1) & 0x3f);
    sprite.shadow = false;
}

// The chip is a template argument because the callback's parameters don't tell which chip is
// asking.
template <int Chip>
void ultraman_zoom_callback(u32& code, u32& color, u32&) {
    // The colour byte's low three bits extend the tile code and its upper five choose the palette,
    // so the code must be built first. On chip 1 with bank 1, code 0x42 and colour 0x1d become
    // code 0xd42 and palette 64 + 3 = 67.
    code |= u32(board.bank[Chip] & 1) << 11 | (color & 7) << 8;
    color = zoom_colorbase[Chip] + ((color >> 3) & 0x1f);
}

bool video_start_ultraman() {
    // The first chip that fails to start ends the chain, and the failure is returned to the
    // caller. Each chip has its own graphics region and callback.
    if (!K051960_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, ultraman_sprite_callback) ||
        !K051316_vh_start_chip0(REGION_TYPE_GFX2, 4, TILEMAP_TYPE_PEN, 0,
                                ultraman_zoom_callback<0>) ||
        !K051316_vh_start_chip1(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_PEN, 0,
                                ultraman_zoom_callback<1>) ||
        !K051316_vh_start_chip2(REGION_TYPE_GFX4, 4, TILEMAP_TYPE_OPAQUE, 0,
                                ultraman_zoom_callback<2>)) {
        return false;
    }
    for (int chip = 0; chip < 3; ++chip) K051316_set_xy_offset(chip, 8, 0);
    return true;
}

// The back layer is opaque only over its map: with its wrap off, the screen beyond the map shows
// colour 0 rather than what an earlier frame left there.
void video_update_ultraman(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], clip);
    K051316_draw_chip2(bitmap, clip, 0, 0);
    K051316_draw_chip1(bitmap, clip, 0, 0);
    // The last two arguments are the lowest and highest priority to draw. Sprites with colour bit
    // 7 clear go here, under chip 0's layer; those with it set are drawn after it.
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K051316_draw_chip0(bitmap, clip, 0, 0);
    K051960_sprites_draw(bitmap, clip, 1, 1);
}

// --- The 68000's registers ----------------------------------------------------------------------

// For each chip its wrap and its ROM bank, two bits from the lowest; the coin counters above.
void ultraman_gfxctrl_w(u32, u16 data, u16 mem_mask) {
    // The register sits in the low byte, so a write to the high byte alone changes nothing.
    if (!accessing_low_byte(mem_mask)) return;
    board.wraps = 0;
    for (int chip = 0; chip < 3; ++chip) {
        // For data 0x1b, chips 0 and 1 get bank 1 and chip 2 bank 0, while the wraps become 0b101:
        // chips 0 and 2 repeat.
        board.wraps |= u8(bit(data, 2 * chip) << chip);
        const u8 bank = u8(bit(data, 2 * chip + 1));
        // Tiles are marked dirty only when a bank really changes, which spares a full redraw on
        // writes that touch just the wraps or coin counters.
        if (bank != board.bank[size_t(chip)]) {
            board.bank[size_t(chip)] = bank;
            tilemap_dirty_all(ALL_TILEMAPS);
        }
    }
    apply_wraps();
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 7));
}

// The value written is ignored. The command itself goes through the latch at 0x1c0020, which must
// be filled first for the Z80 to find it.
void ultraman_sound_nmi_w(u32, u16, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// The offset counts words, so the five words from 0x1c0000 are input ports 0 to 4.
u16 ultraman_inputs_r(u32 offset, u16) { return u16(input_port_read(int(offset))); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> ultraman_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM,              HANDLER_RAM},
    {0x180000, 0x183fff, HANDLER_RAM,              {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x1c0000, 0x1c0009, ultraman_inputs_r,        {}},
    {0x1c0018, 0x1c0019, {},                       ultraman_gfxctrl_w},
    {0x1c0020, 0x1c0021, {},                       lsb_w<sound_latch_w>},
    {0x1c0028, 0x1c0029, {},                       ultraman_sound_nmi_w},
    {0x1c0030, 0x1c0031, {},                       watchdog_kick16_w},
    {0x204000, 0x204fff, lsb_r<K051316_ram_0_r>,   lsb_w<K051316_ram_0_w>},
    {0x205000, 0x205fff, lsb_r<K051316_ram_1_r>,   lsb_w<K051316_ram_1_w>},
    {0x206000, 0x206fff, lsb_r<K051316_ram_2_r>,   lsb_w<K051316_ram_2_w>},
    {0x207f80, 0x207f9f, {},                       lsb_w<K051316_reg_0_w>},
    {0x207fa0, 0x207fbf, {},                       lsb_w<K051316_reg_1_w>},
    {0x207fc0, 0x207fdf, {},                       lsb_w<K051316_reg_2_w>},
    {0x304000, 0x30400f, lsb_r<K051937_r>,         lsb_w<K051937_w>},
    {0x304800, 0x304fff, lsb_r<K051960_r>,         lsb_w<K051960_w>},
};

constexpr MapRow<u8> ultraman_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_RAM,         HANDLER_RAM},
    {0xc000, 0xc000, sound_latch_r,       {}},
    {0xe000, 0xe000, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xf000, 0xf000, {},                  YM2151_select_0_w},
    {0xf001, 0xf001, YM2151_status_0_r,   YM2151_data_0_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr YM2151Interface ultraman_ym2151_interface{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(100, 100)}};

constexpr OKIM6295Interface ultraman_okim6295_interface{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

void construct_ultraman(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(AddressMap(ultraman_map, 24))
        .vblank_irq(gen_irq4_hold);
    // Must be added second, since `sound_cpu` is index 1.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(ultraman_sound_map);
    md.machine_start_fn = machine_start_ultraman;

    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    md.video_flags = VIDEO_HAS_SHADOWS;
    // Of the 512 by 256 raster, columns 112-399 and rows 16-239 are visible: 288 by 224 pixels.
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // One entry for each 16-bit word of the 0x4000 bytes of palette RAM.
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, video_start_ultraman, video_update_ultraman);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", ultraman_ym2151_interface);
    mdesc_add_sound(md, "oki", ultraman_okim6295_interface);
}

void init_ultraman() { konami_rom_deinterleave_2(REGION_TYPE_GFX1); }

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto ultraman_player(int player) {
    return port(active_low(0x01, player == 1 ? IPT_START1 : IPT_START2),
                joystick_8way(player, {.up = 0x02, .down = 0x04, .left = 0x08, .right = 0x10}),
                buttons(player, {0x20, 0x40, 0x80}));
}

// The order is fixed by `ultraman_inputs_r`: system, player 1, player 2, coinage, then the game's
// switches.
constexpr auto ultraman_ports =
    join(port(active_low(0x0f, IPT_UNKNOWN), service_mode(0x10), active_low(0x20, IPT_COIN3),
              active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
         ultraman_player(1), ultraman_player(2),
         port(konami_coinage_known(0x0f, "Coin A", "Free Play"),
              konami_coinage_known(0xf0, "Coin B", "5 Coins/3 Credits")),
         port(unknown_switches<0x01>(), unknown_switches<0x02>(),
              dip(0x04, "Allow Continue", {{0x00, "No"}, {0x04, "Yes", is_default}}),
              on_when_low(0x08, "Demo Sounds", is_default),
              dip(0x30, "Difficulty",
                  {{0x10, "Easy"},
                   {0x30, "Normal", is_default},
                   {0x20, "Difficult"},
                   {0x00, "Very Difficult"}}),
              dip(0x40, "Upright Controls", {{0x40, "Single", is_default}, {0x00, "Dual"}}),
              cabinet(0x80, 0x00)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto ultraman_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x40000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x100000), unnamed_image(REGION_TYPE_GFX2, 0x80000),
         unnamed_image(REGION_TYPE_GFX3, 0x80000), unnamed_image(REGION_TYPE_GFX4, 0x80000),
         unnamed_image(REGION_TYPE_PROMS, 0x100), unnamed_image(REGION_TYPE_SOUND1, 0x40000));

constexpr GameRecord games[] = {
    {"ultraman", "", "1991", "Ultraman (Japan)", "Banpresto/Bandai", construct_ultraman,
     ultraman_ports, ultraman_roms, ORIENT_ROT0, init_ultraman},
};

}  // namespace

// A const object at namespace scope is private to its file by default; `extern` lets other files
// link to the table.
extern const GameTable ultraman_games{games};

}  // namespace vesk
