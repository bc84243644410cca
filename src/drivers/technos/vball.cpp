// Technos's U.S. Championship V'ball: a 6502 with a two-page program window, a Z80 with a YM2151
// and an OKIM6295, a 512-pixel-wide background of 8x8 tiles scrolled sideways, and sprites of one
// or two 16x16 tiles. The colours come from PROM banks that the program picks for the background
// and the sprites apart. The two-player bootleg has an MSM5205 in place of the OKIM6295, which its
// sound program never touches.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "drivers/technos/ddragon_video.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// The main CPU drives the picture through a few write registers and RAMs: one register holds the
// scroll's high bit with both palette banks, another the program page with the tile set, and
// writes to the two tile RAMs mark single tiles for redrawing. Each frame the update sets the
// scroll, renders the tilemap and draws the sprites over it. Sound commands go to the Z80 as NMIs,
// while the YM2151 drives its IRQ line. One template builds both machines from a main map and a
// sound map, and each constructor adds its own sample chip. The video struct and the tilemap are
// shared by the handlers and the drawing code.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
// Real banks are 0-7, so this value matches none of them and the first write to the scroll and
// bank register loads both halves of the palette.
constexpr int no_bank = 0xff;

MappedRam<u8> codes;       // left half at n, right half at n + 0x400
MappedRam<u8> attributes;  // bits 0-4 code bits 8-12, bits 5-7 colour
// The 256 mapped bytes make 64 sprites.
MappedRam<u8> sprite_ram;  // entries of 4 bytes

// These fields are derived from write-only registers, so the program cannot read them back;
// vball_video_start lists each of them in start_state.
struct {
    int scrollx_hi = 0;  // 0 or 0x100
    u8 scrollx_lo = 0;
    int gfxset = 0;  // 0 or 0x20
    int bg_prom_bank = no_bank;
    int sp_prom_bank = no_bank;
} video;

// Created by vball_video_start. The write handlers and the update pass it on as it is, so it has
// to exist before they run.
Tilemap* background = nullptr;

// Both machines run this, though the MSM5205 whose callback is ddragon_adpcm_vclk is added just
// for the two-player board.
void vball_machine_start() { ddragon_adpcm_start(); }

// Of 34 steps a frame, the first 30 hold the IRQ and the 31st pulses the NMI.
void vball_interrupt() {
    // The loop counter runs down from 33 to 0 and this turns it into a step counting up. A counter
    // of 33 is step 0, a counter of 3 is step 30, the NMI, and the last three steps raise nothing.
    // The 33 has to stay one less than the count given to vblank_irq in construct_board.
    const int step = 33 - cpu_getiloops();
    if (step >= 0 && step < 30) {
        cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
    } else if (step == 30) {
        cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    }
}

// Commands use the NMI because the Z80's IRQ line belongs to the YM2151.
constexpr SoundCommand vball_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// The line follows the chip's state both ways, so it drops again when the chip releases it.
void vball_ym2151_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

void vball_bankswitch_w(u32, u8 data) {
    // Bit 0 picks one of two 0x4000-byte pages, at 0x10000 or 0x14000 in the region, to be read at
    // 0x4000-0x7fff.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 1) * 0x4000u);
    // The bit is inverted: writing it set gives 0, the lower tile set, and writing it clear gives
    // 0x20, the upper one.
    const int gfxset = (data & 0x20) ^ 0x20;
    // Every tile's code depends on the set, so a change makes the whole tilemap stale. The test
    // matters because the same register also switches program pages, which must not cost a full
    // redraw.
    if (gfxset != video.gfxset) tilemap_dirty_all(background);
    video.gfxset = gfxset;
}

// A bank is 128 colours: red and green from one PROM's byte, blue from the other's low nibble.
void load_palette_bank(u32 first_color, u32 offset) {
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (u32 i = 0; i < 128; ++i) {
        // The two reads are 0x800 apart, the size of the red and green data, so blue comes from
        // the same place in the second half of the region.
        const u8 rg = wrapped(prom, offset + i);
        const u8 b = wrapped(prom, offset + 0x800 + i);
        // Each nibble becomes the high half of an 8-bit level, so the brightest is 0xf0. A red and
        // green byte of 0xa3 with a blue byte of 0x0c gives red 0x30, green 0xa0 and blue 0xc0.
        palette_set_color(first_color + i, u8(rg << 4), u8(rg & 0xf0), u8(b << 4));
    }
}

// One byte carries three fields: bit 1 the scroll's bit 8, bits 2-4 the background's bank and bits
// 5-7 the sprites' bank. Writing 0x4e gives a scroll of 0x100, background bank 3 and sprite bank
// 2.
void vball_scrollx_hi_w(u32, u8 data) {
    video.scrollx_hi = (data & 2) << 7;
    const int bg_bank = (data >> 2) & 7;
    const int sp_bank = data >> 5;
    // The register is also written for scrolling alone, so the 128 colours are reloaded only when
    // the bank differs.
    if (bg_bank != video.bg_prom_bank) {
        video.bg_prom_bank = bg_bank;
        load_palette_bank(0, 0x80u * u32(bg_bank));
        error_log_printf("BGPROM Bank:%x, bank offset:%x\n", bg_bank, 0x80 * bg_bank);
    }
    if (sp_bank != video.sp_prom_bank) {
        video.sp_prom_bank = sp_bank;
        // Sprite banks follow the eight background banks of 0x80 bytes, hence the 0x400: bank 2
        // starts at 0x500. They fill colours 128-255, where the sprites' graphics entry begins.
        load_palette_bank(128, 0x400 + 0x80u * u32(sp_bank));
        error_log_printf("SPPROM Bank:%x, bank offset:%x\n", sp_bank, 0x400 + 0x80 * sp_bank);
    }
}

void vball_scrollx_lo_w(u32, u8 data) { video.scrollx_lo = data; }

void vball_sound_command_w(u32 offset, u8 data) {
    error_log_printf("Sound_command_w\n");
    command_w<vball_command>(offset, data);
}

// --- Video --------------------------------------------------------------------------------------

void background_tile(u32 index) {
    const u8 attribute = attributes[index];
    // The code has 13 bits from the two RAMs, and the tile set adds 0x2000 as a 14th. Code byte
    // 0x12 with attribute 0x65 is tile 0x512 in colour 3, or tile 0x2512 with the upper set.
    tile_info_set(0, (codes[index] | u32(attribute & 0x1f) << 8) + (video.gfxset ? 0x2000 : 0),
                  attribute >> 5);
}

// The left 32 columns are bytes 0-0x3ff, the right 32 bytes 0x400-0x7ff.
u32 halves_scan(u32 col, u32 row, u32, u32) {
    // Bit 5 of the column moves up to become 0x400, which picks the half. Column 33, row 2 is
    // 0x400 + 0x40 + 1 = 0x441.
    return (col & 0x20) << 5 | (row & 0x1f) << 5 | (col & 0x1f);
}

void tile_ram_w(MappedRam<u8>& ram, u32 offset, u8 data) {
    // Writing the value already there changes nothing on screen, so the tile is not marked.
    if (ram[offset] == data) return;
    ram[offset] = data;
    // Codes and attributes share one index, so a write to either RAM marks the same tile.
    tilemap_dirty_tile(background, offset & 0x7ff);
}

void vball_videoram_w(u32 offset, u8 data) { tile_ram_w(codes, offset, data); }
void vball_attrib_w(u32 offset, u8 data) { tile_ram_w(attributes, offset, data); }

bool vball_video_start() {
    start_state("vball", video, video.scrollx_hi, video.scrollx_lo, video.gfxset,
                video.bg_prom_bank, video.sp_prom_bank);
    // 64 by 32 tiles of 8 pixels make a map of 512 by 256. It is opaque, so it covers whatever the
    // bitmap held before.
    background = tilemap_new(background_tile, halves_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    return background != nullptr;
}

// There is no enable bit, so every entry is drawn, and one is hidden only by lying outside the
// clip or by its pens. Later entries cover earlier ones in the order walk_sprites hands them over.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        // Bits 0-2 extend the code, bits 3-5 are the colour, bit 6 clear means flipped and bit 7
        // makes the sprite two tiles tall. Attribute 0x9a with code byte 0x40 is tile 0x240 in
        // colour 3, flipped, with 0x241 beneath it.
        const u8 a = sprite[1];
        const u32 code = (u32(a & 7) << 8) + sprite[2];
        const u32 color = (a >> 3) & 7;
        // Bytes 0xf8-0xff become -8 to -1, so a sprite can slide off the left edge: 0xfc gives -4,
        // while 0xf7 stays 247.
        const int x = ((sprite[3] + 8) & 0xff) - 8;
        const bool flip_x = !bit(a, 6);
        if (bit(a, 7)) {
            // The first tile goes 16 lines above the place of a single sprite and the second takes
            // that place, so both kinds line up at their bottom edge.
            drawgfx(bitmap, gfx, code, color, flip_x, false, x, 224 - sprite[0], clip, DRAW_PEN, 0);
            drawgfx(bitmap, gfx, code + 1, color, flip_x, false, x, 240 - sprite[0], clip, DRAW_PEN,
                    0);
        } else {
            drawgfx(bitmap, gfx, code, color, flip_x, false, x, 240 - sprite[0], clip, DRAW_PEN, 0);
        }
    });
}

// The board shifts the picture right by its scroll: the tilemap's scroll runs the other way.
void vball_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // This comes to low + 4 - high. With high 0x100 and low 0x10 it is -236, which on a map 512
    // pixels wide is the same place as 276, or 0x100 + 0x10 + 4.
    tilemap_set_row_xscroll(background, 0, -(video.scrollx_hi - video.scrollx_lo - 4));
    tilemap_render(bitmap, clip, background, 0, 0);
    draw_sprites(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> low_rows[] = {
    {0x0000, 0x07ff, HANDLER_RAM, HANDLER_RAM},
    {0x0800, 0x08ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0x0900, 0x0fff, HANDLER_RAM, HANDLER_RAM},
};

// Kept apart from the other rows because the two-player port list ends at port 4.
constexpr MapRow<u8> extra_players[] = {
    {0x1005, 0x1005, in_port_5_r, {}},
    {0x1006, 0x1006, in_port_6_r, {}},
};

constexpr MapRow<u8> board_rows[] = {
    {0x1000, 0x1000, in_port_0_r,   {}},
    {0x1001, 0x1001, in_port_1_r,   {}},
    {0x1002, 0x1002, in_port_2_r,   {}},
    {0x1003, 0x1003, in_port_3_r,   {}},
    {0x1004, 0x1004, in_port_4_r,   {}},
    {0x1008, 0x1008, {},            vball_scrollx_hi_w},
    {0x1009, 0x1009, {},            vball_bankswitch_w},
    {0x100a, 0x100b, {},            HANDLER_RAM},
    {0x100c, 0x100c, {},            vball_scrollx_lo_w},
    {0x100d, 0x100d, {},            vball_sound_command_w},
    {0x100e, 0x100e, {},            HANDLER_RAM},
    // Two more tile RAMs that the board stores but never shows.
    {0x2000, 0x27ff, HANDLER_RAM,   HANDLER_RAM},
    {0x2800, 0x2fff, HANDLER_RAM,   {vball_videoram_w, &codes}},
    {0x3000, 0x37ff, HANDLER_RAM,   HANDLER_RAM},
    {0x3800, 0x3fff, HANDLER_RAM,   {vball_attrib_w, &attributes}},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr auto vball_map = join_maps(low_rows, extra_players, board_rows);
constexpr auto vball2pj_map = join_maps(low_rows, board_rows);

// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int clock = 3'579'545;

// The colour bases must agree with load_palette_bank's callers: tiles from 0, sprites from 128.
constexpr GraphicsDecodeEntry vball_graphics[] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 128, 8},
};

constexpr YM2151Interface vball_ym2151{
    .num = 1,
    .baseclock = clock,
    .mixing_level = {stereo_levels(60, 60)},
    .irq_handler = {vball_ym2151_irq},
};

constexpr OKIM6295Interface vball_okim6295{
    .num = 1, .frequency = {6000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {20000}};

constexpr MSM5205Interface vball2pj_msm5205{.num = 1,
                                            .baseclock = 384'000,
                                            .vclk_callback = {ddragon_adpcm_vclk},
                                            .select = {MSM5205_SELECT_48_4BIT},
                                            .mixing_level = {40}};

// The maps are template arguments taken by reference, so they must be constants with static
// storage, as those at namespace scope are.
template <const auto& MainMap, const auto& SoundMap>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, clock)->memory(MainMap).vblank_irq(vball_interrupt, 34);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, clock)->memory(SoundMap);
    md.machine_start_fn = vball_machine_start;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = vball_graphics;
    // 128 background and 128 sprite colours. No init function is given, because the colours arrive
    // with the bank writes.
    mdesc_set_palette(md, 256, 0);
    mdesc_set_video(md, vball_video_start, vball_video_update);
    mdesc_add_sound(md, "ym", vball_ym2151);
}

void construct_vball(MachineDescription& md) {
    construct_board<vball_map, technos_sound_map>(md);
    mdesc_add_sound(md, "oki", vball_okim6295);
}

void construct_vball2pj(MachineDescription& md) {
    construct_board<vball2pj_map, technos_ym2151_map>(md);
    mdesc_add_sound(md, "adpcm", vball2pj_msm5205);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u32 start) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}), active_low(0x40, IPT_UNKNOWN), active_low(0x80, start));
}

// Position in the list is the port number: ports 0-4 are read at 0x1000-0x1004, so a new port can
// go only at the end.
constexpr auto common_ports = join(
    player(1, IPT_START1), player(2, IPT_START2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_VBLANK), active_low(0xf0, IPT_UNUSED)),
    port(unknown_settings<0x03>("Difficulty", 0x03),
         unknown_settings<0x0c>("Single Player Game Time", 0x0c),
         unknown_settings<0x30>("Start Buttons (4-player)", 0x30),
         unknown_settings<0x40>("PL 1&4 (4-player)", 0x40),
         unknown_settings<0x80>("Player Mode", 0x80)),
    port(unknown_settings<0x07>("Coin A", 0x07), unknown_settings<0x38>("Coin B", 0x38),
         on_when_low(0x40, "Flip Screen"), on_when_low(0x80, "Demo Sounds", is_default)));

// Players 3 and 4 become ports 5 and 6, the ones extra_players reads.
constexpr auto vball_ports = join(common_ports, player(3, IPT_START3), player(4, IPT_START4));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(const char* name) {
    // The file's first half goes to 0x10000 as the two pages of the window, and its second half to
    // 0x8000, where the CPU sees it all the time.
    return join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load(name, 0x10000, 0x8000),
                rom_continue(0x8000, 0x8000));
}

constexpr auto board_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("vball.47", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x10000,
                    {"vball13.bin", "vball14.bin", "vball15.bin", "vball16.bin", "vball09.bin",
                     "vball10.bin", "vball11.bin", "vball12.bin"}));

// Two files share the first 0x800 bytes, one filling the low nibbles (red) and one the high
// (green); blue follows at 0x800. The region has no dispose flag, since the palette is read from
// it while the game runs.
constexpr auto board_colors = join(
    rom_region(REGION_TYPE_SOUND1, 0x20000), rom_series(0, 0x10000, {"vball.78a", "vball.78b"}),
    rom_region(REGION_TYPE_PROMS, 0x1000), rom_load("vball.44", 0, 0x800, low_nibbles),
    rom_load("vball.43", 0, 0x800, high_nibbles), rom_load("vball.160", 0x800, 0x800));

constexpr auto vball_roms = join(program("vball.124"), board_roms,
                                 rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
                                 rom_series(0, 0x20000, {"vball.35", "vball.5"}), board_colors);

constexpr auto vball2pj_roms =
    join(program("cpu1.bin"), board_roms, rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x10000, {"vball08.bin", "vball07.bin", "vball06.bin", "vball05.bin"}),
         board_colors);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord vball{
    "vball",         "",          "1988",     "U.S. Championship V'ball (set 1)", "Technos",
    construct_vball, vball_ports, vball_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

// The clone replaces the constructor along with the port list, so its map without ports 5 and 6
// goes with a list that lacks them.
constexpr GameRecord games[] = {
    vball,
    clone_of(vball, "vball2pj", "U.S. Championship V'ball (Japan bootleg)",
             {.construct_fn = construct_vball2pj,
              .input_port_list = common_ports,
              .rom_list = vball2pj_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND}),
};

}  // namespace

extern const GameTable vball_games{games};

}  // namespace vesk
