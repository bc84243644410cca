// Data East's Fire Trap board: a Z80 with a banked program, two scrolling backgrounds of 16 x 16
// tiles, a layer of 8 x 8 text and sprites of 16 x 16 or 16 x 32, and a 6502 with a YM3526 and an
// MSM5205 that it feeds a byte for every two samples.
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "cpu/m6502/m6502.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> firetrap_fgvideoram;   // codes, then attributes from 0x400
MappedRam<u8> firetrap_bg1videoram;  // codes, and 0x100 further on their attributes
MappedRam<u8> firetrap_bg2videoram;

// The scrolls, each a low and a high byte.
enum Scroll { BG1_X, BG1_Y, BG2_X, BG2_Y };

struct {
    std::array<u8, 8> scroll{};  // by Scroll, low byte first
    // The ADPCM byte being played; the next sample is in its high nibble.
    u8 msm5205next = 0;
    // Flips with each sample, so that every second one can ask for a new byte.
    bool adpcm_toggle = false;
    // Bit 1 of the write to 0x2400; gates the sound CPU's IRQ alone, not the samples.
    bool irq_enable = false;
} board;

Tilemap* firetrap_fg;
Tilemap* firetrap_bg1;
Tilemap* firetrap_bg2;

// --- Video --------------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
// The fractions are of the region's size, so the layouts give both their element counts and their
// plane distances in proportion to the ROMs.
constexpr u32 quarter = REGION_FRACTION(1, 4);

// Each byte holds four pixels, one plane in each nibble. The left four columns come from the first
// half of the region and the right four from the second. Row offsets run from 56 down to 0, so the
// rows are stored bottom up. Half of 0x2000 bytes at 8 bytes a character makes 512, which is what
// a code of 9 bits can reach.
constexpr GraphicsLayout firetrap_charlayout{
    .width = 8,
    .height = 8,
    .total = half,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = {3, 2, 1, 0, half + 3, half + 2, half + 1, half + 0},
    .y_offset = steps(56, 8, -8),
    .element_increment = 64};

// Two planes lie in the nibbles of the first half and two in those of the second. Across a row,
// four pixels come from the base, four from a quarter further on, then again four from each, 128
// bits (16 bytes) later. A quarter of 0x20000 bytes at 32 bytes a tile makes 1024 tiles, the reach
// of a 10-bit code.
constexpr GraphicsLayout firetrap_tilelayout{
    .width = 16,
    .height = 16,
    .total = quarter,
    .planes = 4,
    .plane_offset = {0, 4, half + 0, half + 4},
    .x_offset = {3, 2, 1, 0, quarter + 3, quarter + 2, quarter + 1, quarter + 0, 131, 130, 129, 128,
                 quarter + 131, quarter + 130, quarter + 129, quarter + 128},
    .y_offset = steps(120, 16, -8),
    .element_increment = 256};

// Here each quarter of the region is one whole plane. The right eight columns lie 16 bytes after
// the left eight, and the rows again run bottom up.
constexpr GraphicsLayout firetrap_spritelayout{
    .width = 16,
    .height = 16,
    .total = quarter,
    .planes = 4,
    .plane_offset = {0, quarter, REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(120, 16, -8),
    .element_increment = 256};

// The four sets share out the 256 colours without overlap: text 0-63 (16 palettes of 4), sprites
// 64-127, first background 128-191, second 192-255 (4 palettes of 16 each). The tile callbacks and
// the sprite code refer to the sets by position.
constexpr GraphicsDecodeEntry firetrap_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &firetrap_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &firetrap_tilelayout, 128, 4},
    {REGION_TYPE_GFX3, 0, &firetrap_tilelayout, 192, 4},
    {REGION_TYPE_GFX4, 0, &firetrap_spritelayout, 64, 4},
};

void palette_init_firetrap(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        // The first PROM's byte supplies two components, one in each nibble, and the second PROM
        // the third: colour 5 is made from prom[5] and prom[261].
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[i + 256]));
    }
}

// Text is stored column by column, each from the bottom row up: column 2, row 0 is at 31 + 64 =
// 95.
u32 get_fg_memory_offset(u32 col, u32 row, u32, u32) { return (row ^ 0x1f) + 32 * col; }

// The map is four pages of 16 x 16, each stored by columns from the bottom up. Row bit 4 adds
// 0x200 and column bit 4 adds 0x400; column 17, row 18 gives 16 + 13 + 0x200 + 0x400 = 0x61d. Bit
// 8 is thus never set in an index, which leaves that place for the attributes.
u32 get_bg_memory_offset(u32 col, u32 row, u32, u32) {
    return ((col & 15) << 4) + (15 - (row & 15)) + ((row & 16) << 5) + ((col & 16) << 6);
}

// Attribute bit 0 is the code's ninth bit and the high nibble the palette.
void firetrap_get_fg_tile_info(u32 index) {
    const u8 attribute = firetrap_fgvideoram[index + 0x400];
    tile_info_set(0, firetrap_fgvideoram[index] + 256u * (attribute & 1), attribute >> 4);
}

// One callback serves both backgrounds, with the RAM and the graphics set as template arguments.
// Attribute bits 0-1 extend the code to 10 bits, bits 2-3 are the flips and bits 4-5 the palette.
template <MappedRam<u8>& Ram, int Set>
void firetrap_get_bg_tile_info(u32 index) {
    const u8 attribute = Ram[index + 0x100];
    tile_info_set(Set, Ram[index] + 256u * (attribute & 3), (attribute & 0x30) >> 4,
                  tile_flips(bit(attribute, 3), bit(attribute, 2)));
}

bool video_start_firetrap() {
    firetrap_fg = tilemap_new(firetrap_get_fg_tile_info, get_fg_memory_offset, TILEMAP_TYPE_PEN, 8,
                              8, 32, 32);
    firetrap_bg1 = tilemap_new(firetrap_get_bg_tile_info<firetrap_bg1videoram, 1>,
                               get_bg_memory_offset, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    firetrap_bg2 = tilemap_new(firetrap_get_bg_tile_info<firetrap_bg2videoram, 2>,
                               get_bg_memory_offset, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    // A tilemap that could not be made stops the start here, before the clear pens are set.
    if (!firetrap_fg || !firetrap_bg1 || !firetrap_bg2) return false;
    // Pen 0 of the text and the first background lets the layers beneath show. The second
    // background is opaque and needs no such pen.
    tilemap_set_clear_pen(firetrap_fg, 0);
    tilemap_set_clear_pen(firetrap_bg1, 0);
    return true;
}

void firetrap_fgvideoram_w(u32 offset, u8 data) {
    firetrap_fgvideoram[offset] = data;
    // Code and attribute of a cell lie 0x400 apart, and the mask brings both to the same tile:
    // writes to 0x023 and 0x423 each redraw tile 0x023.
    tilemap_dirty_tile(firetrap_fg, offset & 0x3ff);
}

// Layer is a reference to the pointer variable, not its value. The map can therefore name the
// handler at compile time, and the handler still finds the tilemap that video_start_firetrap makes
// later.
template <MappedRam<u8>& Ram, Tilemap*& Layer>
void firetrap_bgvideoram_w(u32 offset, u8 data) {
    Ram[offset] = data;
    // Clearing bit 8 turns an attribute's offset into that of its code: 0x51d redraws tile 0x41d,
    // the form get_bg_memory_offset produces.
    tilemap_dirty_tile(Layer, offset & 0x6ff);
}

// Four bytes a sprite: y, attributes, x and the code's low byte.
void firetrap_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[3];
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[1];
        // Attribute bits 6-7 are code bits 8-9.
        const u32 code = sprite[3] + 256u * (attributes >> 6);
        // Bit 3 moves down to bit 1 and bit 0 stays, for a palette from 0 to 3.
        const u32 color = ((attributes & 8u) >> 2) | (attributes & 1u);
        bool flip_x = bit(attributes, 2);
        bool flip_y = bit(attributes, 1);
        const bool tall = bit(attributes, 4);
        int x = sprite[2];
        int y = sprite[0];
        if (screen_flipped_x) {
            x = 240 - x;
            y = 240 - y - (tall ? 16 : 0);
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // Each is drawn a second time 256 pixels further on, so that it wraps round: to the left
        // upright, and to the right on a flipped screen, whose pixels run the other way.
        const int wrapped_x = screen_flipped_x ? x + 256 : x - 256;
        // Both copies are drawn every time and the clip drops what is off the screen. Upright, a
        // sprite at x = 250 has its other copy at -6, which shows its last ten columns at the left
        // edge. The lambda uses the position and flips as adjusted above, so it must stay after
        // them.
        const auto draw = [&](u32 element, int sy) {
            for (const int sx : {x, wrapped_x}) {
                drawgfx(bitmap, gfx, element, color, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0);
            }
        };
        if (!tall) {
            draw(code, y);
            // Ends this sprite only; the walk goes on with the next.
            return;
        }
        // The pair is an even code and the odd one after it, whatever the code's low bit says.
        // Unflipped, the even tile is the lower one: code 0x41 puts 0x40 at y + 16 and 0x41 at y.
        // A vertical flip swaps the two, as each tile is merely mirrored in its own place.
        draw(flip_y ? code | 1 : code & ~1u, y + 16);
        draw(flip_y ? code & ~1u : code | 1, y);
    });
}

void video_update_firetrap(Bitmap* bitmap, const Rectangle* clip) {
    // The two bytes are joined only when a frame is drawn, so the write handler can store them in
    // either order without moving a layer.
    const auto scroll = [](Scroll which) {
        return board.scroll[2 * which] | board.scroll[2 * which + 1] << 8;
    };
    tilemap_set_row_xscroll(firetrap_bg1, 0, scroll(BG1_X));
    tilemap_set_col_yscroll(firetrap_bg1, 0, -scroll(BG1_Y));
    tilemap_set_row_xscroll(firetrap_bg2, 0, scroll(BG2_X));
    tilemap_set_col_yscroll(firetrap_bg2, 0, -scroll(BG2_Y));
    // The opaque background has to come first, since it covers whatever was drawn before it. The
    // text goes last, over the sprites.
    tilemap_render(bitmap, clip, firetrap_bg2);
    tilemap_render(bitmap, clip, firetrap_bg1);
    firetrap_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, firetrap_fg);
}

// A byte of a 16-bit scroll value; offset 0 is the low byte.
template <Scroll Which>
void firetrap_scroll_w(u32 offset, u8 data) {
    // BG2_X is 2, so a write to 0xf00c goes to byte 4 and one to 0xf00d to byte 5.
    board.scroll[2 * Which + (offset & 1)] = data;
}

// --- The board ----------------------------------------------------------------------------------

void firetrap_bankselect_w(u32, u8 data) {
    // The mask allows four banks of 16 KB from 0x10000 on; a value of 2 selects 0x18000. The code
    // below 0x8000 is always present.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 3u));
}

// The three coin bits are active low: with all of them high the program reads 0x00, and with any
// switch closed 0xff.
u8 firetrap_coin_r(u32) { return (input_port_read(2) & 0x70) == 0x70 ? 0x00 : 0xff; }

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// A command pulses the NMI of CPU 1, which reads the latch at 0x3400; its IRQ belongs to the
// ADPCM.
constexpr auto& firetrap_sound_command_w = command_w<sound_command>;

// A set bit 0 means disabled, so it is inverted: 0 enables and 1 disables.
void firetrap_nmi_disable_w(u32 offset, u8 data) { interrupt_enable_w(offset, u8(~data & 1)); }
void firetrap_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

void firetrap_sound_2400_w(u32, u8 data) {
    // Bit 0 set releases the chip from reset, and clear holds it there.
    MSM5205_reset_w(0, !bit(data, 0));
    board.irq_enable = bit(data, 1);
}

void firetrap_sound_bankselect_w(u32, u8 data) {
    bank_select(2, REGION_TYPE_CPU2, bit(data, 0) ? 0x14000 : 0x10000);
}

void firetrap_adpcm_data_w(u32, u8 data) { board.msm5205next = data; }

// A sample from each nibble, the high one first; the sound CPU is asked for a byte for every two.
void firetrap_adpcm_int(int) {
    // With 0xa7 waiting, this call plays 0xa and shifts 0x70 into place, and the next plays 7.
    MSM5205_nibble_w(0, board.msm5205next >> 4);
    board.msm5205next = u8(board.msm5205next << 4);
    board.adpcm_toggle = !board.adpcm_toggle;
    // The toggle starts false, so the first call already asks for a byte. Its two nibbles go out
    // on the second and third calls, and the third asks again once the low one is out. The toggle
    // runs even with the IRQ off, which keeps this rhythm. If no new byte comes, the shifts leave
    // zeros to play.
    if (board.adpcm_toggle && board.irq_enable) cpu_set_irq_line(1, 0, LINE_HOLD);
}

void machine_start_firetrap() {
    start_state("firetrap", board, board.scroll, board.msm5205next, board.adpcm_toggle,
                board.irq_enable);
}

// clang-format off
constexpr MapRow<u8> firetrap_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,   HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,     HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,     {firetrap_bgvideoram_w<firetrap_bg1videoram, firetrap_bg1>, &firetrap_bg1videoram}},
    {0xd800, 0xdfff, HANDLER_RAM,     {firetrap_bgvideoram_w<firetrap_bg2videoram, firetrap_bg2>, &firetrap_bg2videoram}},
    {0xe000, 0xe7ff, HANDLER_RAM,     {firetrap_fgvideoram_w, &firetrap_fgvideoram}},
    {0xe800, 0xe97f, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xf000, {},              HANDLER_NOP},
    {0xf001, 0xf001, {},              firetrap_sound_command_w},
    {0xf002, 0xf002, {},              firetrap_bankselect_w},
    {0xf003, 0xf003, {},              firetrap_flipscreen_w},
    {0xf004, 0xf004, {},              firetrap_nmi_disable_w},
    {0xf008, 0xf009, {},              firetrap_scroll_w<BG1_X>},
    {0xf00a, 0xf00b, {},              firetrap_scroll_w<BG1_Y>},
    {0xf00c, 0xf00d, {},              firetrap_scroll_w<BG2_X>},
    {0xf00e, 0xf00f, {},              firetrap_scroll_w<BG2_Y>},
    {0xf010, 0xf010, in_port_0_r,     {}},
    {0xf011, 0xf011, in_port_1_r,     {}},
    {0xf012, 0xf012, in_port_2_r,     {}},
    {0xf013, 0xf013, in_port_3_r,     {}},
    {0xf014, 0xf014, in_port_4_r,     {}},
    {0xf016, 0xf016, firetrap_coin_r, {}},
    {0xf800, 0xf8ff, HANDLER_ROM,     HANDLER_ROM},
};

// The range from 0x8000 up is fixed, so the 6502's vectors at its top stay in place whichever bank
// is chosen below it.
constexpr MapRow<u8> firetrap_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1000, {},            YM3812_select_0_w},
    {0x1001, 0x1001, {},            YM3812_data_0_w},
    {0x2000, 0x2000, {},            firetrap_adpcm_data_w},
    {0x2400, 0x2400, {},            firetrap_sound_2400_w},
    {0x2800, 0x2800, {},            firetrap_sound_bankselect_w},
    {0x3400, 0x3400, sound_latch_r, {}},
    {0x4000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

constexpr YM3526Interface firetrap_ym3526_interface{
    .num = 1, .baseclock = 3'600'000, .mixing_level = {100}};
// The 384 kHz clock divided by 48 makes 8000 samples a second, so firetrap_adpcm_int runs at that
// rate and asks for up to 4000 bytes a second.
constexpr MSM5205Interface firetrap_msm5205_interface{.num = 1,
                                                      .baseclock = 384'000,
                                                      .vclk_callback = {firetrap_adpcm_int},
                                                      .select = {MSM5205_SELECT_48_4BIT},
                                                      .mixing_level = {60}};

// The CPUs are numbered in the order they are added; the sound command and the ADPCM interrupt
// address the 6502 as 1.
void construct_firetrap(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(firetrap_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'536'000)->memory(firetrap_sound_map);
    md.machine_start_fn = machine_start_firetrap;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = firetrap_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_firetrap);
    mdesc_set_video(md, video_start_firetrap, video_update_firetrap);
    mdesc_add_sound(md, "", firetrap_ym3526_interface);
    mdesc_add_sound(md, "msm", firetrap_msm5205_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

// Two 4-way sticks for each player.
constexpr auto player(int number) {
    // A player's two sticks fill one port, the left in the low nibble and the right in the high
    // one, with pressed reading 0.
    return port(stick_rows(IPT_LSTICK_UP | ipf_player(number) | IPF_FOUR_WAY,
                           {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::low),
                stick_rows(IPT_RSTICK_UP | ipf_player(number) | IPF_FOUR_WAY,
                           {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::low));
}

// The order gives the port numbers that the map reads from 0xf010 on: 0 and 1 the players, 2
// buttons and coins, 3 and 4 the switches. firetrap_coin_r depends on the coins being bits 4-6 of
// port 2.
constexpr auto input_ports_firetrap = join(
    player(1), player(2),
    port(active_low(0x01, IPT_BUTTON1 | ipf_player(1)), active_low(0x02, IPT_START1),
         active_low(0x04, IPT_BUTTON1 | ipf_player(2)), active_low(0x08, IPT_START2),
         active_low(0x10, IPT_COIN3), active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
         active_high(0x80, IPT_VBLANK)),
    port(dip(0x07, "Coin A",
             {{0x07, "1 Coin/1 Credit", is_default},
              {0x06, "1 Coin/2 Credits"},
              {0x05, "1 Coin/3 Credits"},
              {0x03, "1 Coin/4 Credits"},
              {0x04, "1 Coin/6 Credits"}}),
         dip(0x18, "Coin B",
             {{0x00, "4 Coins/1 Credit"},
              {0x08, "3 Coins/1 Credit"},
              {0x10, "2 Coins/1 Credit"},
              {0x18, "1 Coin/1 Credit", is_default}}),
         cabinet(0x20, 0x00), on_when_low(0x40, "Demo Sounds", is_default),
         on_when_low(0x80, "Flip Screen")),
    port(dip(0x03, "Difficulty",
             {{0x02, "Easy"}, {0x03, "Normal", is_default}, {0x01, "Hard"}, {0x00, "Hardest"}}),
         dip(0x0c, "Lives", {{0x00, "1"}, {0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
         dip(0x30, "Bonus Life",
             {{0x30, "50000 70000", is_default},
              {0x20, "60000 80000"},
              {0x10, "80000 100000"},
              {0x00, "50000"}}),
         on_when_low(0x40, "Allow Continue", is_default), service_mode(0x80)));

// --- ROMs and games -----------------------------------------------------------------------------

template <u32 MainRegion>
constexpr auto firetrap_board_roms() {
    // The first 32 KB load at 0 and the rest at 0x10000, where firetrap_bankselect_w looks for its
    // banks. The length of the second part follows from the region: 0x20000 leaves 0x10000 bytes,
    // which is four banks.
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, MainRegion), rom_load("", 0, 0x8000),
        rom_load("", 0x10000, MainRegion - 0x10000), rom_region(REGION_TYPE_CPU2, 0x18000),
        rom_load("", 0x8000, 0x8000), rom_load("", 0x10000, 0x8000),
        rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x2000),
        rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
        rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
        rom_region(REGION_TYPE_GFX4, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
        rom_region(REGION_TYPE_PROMS, 0x200), rom_load("", 0, 0x100), rom_load("", 0x100, 0x100)));
}

constexpr auto firetrap_roms = firetrap_board_roms<0x20000>();
constexpr auto firetpbl_roms = firetrap_board_roms<0x28000>();

constexpr GameRecord firetrap{"firetrap",
                              "",
                              "1986",
                              "Fire Trap",
                              "Data East USA",
                              construct_firetrap,
                              input_ports_firetrap,
                              firetrap_roms,
                              ORIENT_ROT90};

// The clone brings its own ROM list, for its larger program region, and shares the machine and
// inputs.
constexpr GameRecord games[] = {
    firetrap,
    clone_of(firetrap, "firetpbl", "Fire Trap (Japan bootleg)",
             {.manufacturer = "bootleg", .rom_list = firetpbl_roms}),
};

}  // namespace

// Without extern the const table would be local to this source file.
extern const GameTable firetrap_games{games};

}  // namespace vesk
