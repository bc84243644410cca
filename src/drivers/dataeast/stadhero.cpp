// Data East's Stadium Hero board: a 68000 with a reduced form of the first 68000 boards' video (a
// layer of 8 x 8 text, one opaque playfield of 16 x 16 tiles and the same sprite list, read
// straight from its RAM), and a 6502 with a YM2203, a YM3812 and an OKI M6295.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/dec0_video.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The rows of stadhero_map name this RAM and the two below it, so their sizes come from the map:
// 0x200000-0x2007ff is 0x800 bytes, the 1,024 words of a 32 x 32 layer.
MappedRam<u16> stadhero_pf1_data;  // 1,024 words
MappedRam<u16> stadhero_pf2_data;  // 4,096 words
// Takes 0x800 bytes at 0xffc000, and is written a second way through stadhero_spriteram_mirror_w.
MappedRam<u16> stadhero_spriteram;

struct {
    // The map gives each of these two blocks a window of eight bytes, so writes from the 68000
    // reach words 0 to 3 and leave the rest at zero.
    std::array<u16, 8> pf2_control_0{};  // word 0 bit 7 flips the screen
    std::array<u16, 8> pf2_control_1{};  // words 0 and 1: the x and y scroll
} video;

// Both pointers stay null until video_start_stadhero has made the tilemaps.
Tilemap* text_layer = nullptr;
Tilemap* playfield = nullptr;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout stadhero_charlayout =
    column_pair_layout(8, 4096, 3, {0, 0x40000, 0x80000});
// Plane offsets are in bits. A 16 x 16 tile takes 32 bytes in one plane, so 2,048 tiles take
// 0x10000 bytes, or 0x80000 bits, which is the step between planes; three planes fill the 0x30000
// bytes of GFX2.
constexpr GraphicsLayout stadhero_tilelayout =
    column_pair_layout(16, 2048, 3, {0x100000, 0x80000, 0});
// Worked out as for the tiles: 4,096 sprites of 32 bytes are 0x100000 bits a plane, and four
// planes fill the 0x80000 bytes of GFX3.
constexpr GraphicsLayout stadhero_spritelayout =
    column_pair_layout(16, 4096, 4, {0x300000, 0x200000, 0x100000, 0});

// The position of an entry is the set number used elsewhere: 0 for the text, 1 for the playfield,
// 2 for the sprites. Three planes give 8 colours a set and four give 16, so the text takes colours
// 0-127, the sprites 256-511 and the playfield 512-639.
constexpr GraphicsDecodeEntry stadhero_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &stadhero_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &stadhero_tilelayout, 512, 16},
    {REGION_TYPE_GFX3, 0, &stadhero_spritelayout, 256, 16},
};

// Returns false when either tilemap could not be made, before the text layer is touched.
bool video_start_stadhero() {
    start_state("stadhero_video", video, video.pf2_control_0, video.pf2_control_1);
    text_layer = tilemap_new(deco16_plain_tile<stadhero_pf1_data, 0>, tilemap_map_rows,
                             TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // The 64 x 64 tiles use all 4,096 words of the RAM and make a plane of 1,024 x 1,024 pixels.
    playfield = tilemap_new(deco16_plain_tile<stadhero_pf2_data, 1>, dec0_page_scan<4, 10, 12>,
                            TILEMAP_TYPE_OPAQUE, 16, 16, 64, 64);
    if (!text_layer || !playfield) return false;
    // Pen 0 of the text lets the sprites and playfield show. The playfield is opaque and needs no
    // such pen.
    tilemap_set_clear_pen(text_layer, 0);
    return true;
}

// Draws from back to front, and the order is the only priority there is: playfield, sprites, text.
// The opaque playfield covers the whole clip, so the bitmap is not cleared first.
void video_update_stadhero(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = bit(video.pf2_control_0[0], 7);
    // The same flip goes to the tilemaps here and to the sprite list below; the two must agree or
    // the sprites would part from the playfield.
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // Row 0 and column 0 alone are set, so the playfield moves as one piece. The text layer is
    // given no scroll.
    tilemap_set_row_xscroll(playfield, 0, video.pf2_control_1[0]);
    tilemap_set_col_yscroll(playfield, 0, video.pf2_control_1[1]);
    tilemap_render(bitmap, clip, playfield);
    // The filter accepts whatever entry it is given, so the list is drawn in one pass.
    dec0_draw_sprite_list(bitmap, clip, stadhero_spriteram.span(),
                          {.gfx_set = 2, .skip_offscreen = false, .flipped = flip},
                          [](u32) { return true; });
    tilemap_render(bitmap, clip, text_layer);
}

// The template is tied to the layer variable and not to its present value, so it can be named here
// although the tilemap is made later.
constexpr auto& stadhero_pf1_data_w = wide_tile_ram_w<stadhero_pf1_data, text_layer>;
constexpr auto& stadhero_pf2_data_w = wide_tile_ram_w<stadhero_pf2_data, playfield>;

// The mask lets a byte write change half of the word and keep the other half. Nothing is marked
// for redrawing, as video_update_stadhero reads the registers afresh each time.
void stadhero_pf2_control_0_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.pf2_control_0, offset), data, mem_mask);
}

void stadhero_pf2_control_1_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.pf2_control_1, offset), data, mem_mask);
}

// This window is as long as the sprite RAM, so offsets match: a write to 0xffc802 has offset 1 and
// lands in the word at 0xffc002.
void stadhero_spriteram_mirror_w(u32 offset, u16 data, u16) { stadhero_spriteram[offset] = data; }

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};

u32 previous_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

// Puts the first port in bits 0-7 and the second in bits 8-15: 0xfe and 0xff give 0xfffe. The
// masks keep wider port values from spilling into the other byte.
u16 port_pair(int low, int high) {
    return u16((input_port_read(low) & 0xff) | (input_port_read(high) & 0xff) << 8);
}

u16 stadhero_control_r(u32 offset, u16) {
    // Offsets count words from 0x30c000, and the window's twelve bytes make them 0 to 5. Numbers 3
    // to 5 fall to the default, which logs the read and returns all ones.
    switch (offset) {
    case 0: return port_pair(0, 1);
    // Port 2, with the coins, starts and vertical blank, is put in both bytes, so a byte read at
    // either address finds it.
    case 1: return port_pair(2, 2);
    case 2: return port_pair(3, 4);
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped memory address %06x\n",
                         previous_pc(), 0x30c000 + 2 * offset);
        return 0xffff;
    }
}

// The command is taken whichever bytes the write holds.
void stadhero_control_w(u32 offset, u16 data, u16) {
    switch (offset) {
    case 2: break;
    // The low byte alone is sent: 0x1234 sends 0x34. The 6502 is told by a pulse on its NMI and
    // reads the command at 0x3000.
    case 3: command_w<sound_command>(0, u8(data)); break;
    default:
        error_log_printf("CPU #0 PC %06x: warning - write %02x to unmapped memory address %06x\n",
                         previous_pc(), data, 0x30c010 + 2 * offset);
        break;
    }
}

// clang-format off
constexpr MapRow<u16> stadhero_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x2007ff, HANDLER_RAM,        {stadhero_pf1_data_w, &stadhero_pf1_data}},
    {0x240000, 0x240007, {},                 stadhero_pf2_control_0_w},
    {0x240010, 0x240017, {},                 stadhero_pf2_control_1_w},
    {0x260000, 0x261fff, HANDLER_RAM,        {stadhero_pf2_data_w, &stadhero_pf2_data}},
    {0x30c000, 0x30c00b, stadhero_control_r, stadhero_control_w},
    {0x310000, 0x3107ff, HANDLER_RAM,        {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0xff8000, 0xffbfff, HANDLER_RAM,        HANDLER_RAM},
    {0xffc000, 0xffc7ff, HANDLER_RAM,        {HANDLER_RAM, &stadhero_spriteram}},
    {0xffc800, 0xffcfff, {},                 stadhero_spriteram_mirror_w},
};

// The 6502 needs RAM at the bottom for its zero page and its stack at 0x0100-0x01ff, and ROM at
// the top for its vectors at 0xfffa-0xffff. The FM chips can only be written here, while the OKI's
// status can be read back.
constexpr MapRow<u8> stadhero_sound_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0800, {},                  YM2203_select_0_w},
    {0x0801, 0x0801, {},                  YM2203_data_0_w},
    {0x1000, 0x1000, {},                  YM3812_select_0_w},
    {0x1001, 0x1001, {},                  YM3812_data_0_w},
    {0x3000, 0x3000, sound_latch_r,       {}},
    {0x3800, 0x3800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

void stadhero_sound_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

constexpr YM2203Interface stadhero_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(95, 40)}};
constexpr YM3812Interface stadhero_ym3812_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {40}, .irq_handler = {stadhero_sound_irq}};
constexpr OKIM6295Interface stadhero_okim6295_interface{
    .num = 1, .frequency = {7757}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {80}};

// The order of the two CPUs fixes their numbers: the 68000 is 0 and the 6502 is 1, as
// sound_command and stadhero_sound_irq assume.
void construct_stadhero(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(stadhero_map)
        .vblank_irq(gen_irq5_hold);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(stadhero_sound_map);
    mdesc_set_timing(md, 58, 529);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = stadhero_gfxdecodeinfo;
    // One colour for each word of the palette RAM, whose 0x800 bytes hold 1,024.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_stadhero, video_update_stadhero);
    mdesc_add_sound(md, "", stadhero_ym2203_interface);
    mdesc_add_sound(md, "opl", stadhero_ym3812_interface);
    mdesc_add_sound(md, "oki", stadhero_okim6295_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

// The order of the ports gives the numbers that stadhero_control_r reads: 0 and 1 the players, 2
// the coins and starts, 3 the DIP switches, 4 a port of unknown switches. A port put in between
// would shift the later ones. The vertical blank reads as 1 while active, unlike the buttons
// beside it, which read as 0 when pressed.
constexpr auto input_ports_stadhero =
    join(deco16_player(1, true), deco16_player(2, true),
         port(unknown_switches<0x03>(), active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
              active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2), active_low(0x40, IPT_COIN3),
              active_high(0x80, IPT_VBLANK)),
         port(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage),
              unknown_switches<0x30>(), on_when_low(0x40, "Flip Screen"), unknown_switches<0x80>()),
         port(unknown_switches<0xff>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto stadhero_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0x10000, {.group = 1, .skip = 1}),
         rom_load("", 1, 0x10000, {.group = 1, .skip = 1}), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), unnamed_image(REGION_TYPE_GFX1, 0x18000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x10000)));

constexpr GameRecord games[] = {
    {"stadhero", "", "1988", "Stadium Hero (Japan)", "Data East Corporation", construct_stadhero,
     input_ports_stadhero, stadhero_roms, ORIENT_ROT0},
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, and
// other sources could not link to the table without it.
extern const GameTable stadhero_games{games};

}  // namespace vesk
