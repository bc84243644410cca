// Taito's Fighting Roller board: a Z80 that has the whole picture drawn again each frame from a
// background map in ROM (32 pages of 32 x 32 cells), 32 sprites of 32 x 32 and a text layer
// scrolled by column; a second Z80 plays three AY-8910.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/seibu/wiz.h"

namespace vesk {
namespace {

// Turns register writes, video RAM and a map in ROM into a picture of three layers over a fill
// colour. The write handlers only store values in the board struct, and the drawing functions work
// out tile sets, positions and flips from them at the next update. Screen flip is split into
// separate x and y flags, and each layer mirrors both its positions and its tiles. The main CPU
// reaches the sound CPU through the sound latch. The gfx numbers used in drawing depend on the
// order of the decode list.
constexpr int sprite_set = 5;  // then the two banked sets

struct {
    // The background has one colour for the whole layer, while bkgpen is the pen that fills the
    // screen behind it.
    u8 rollrace_bkgcol = 0;
    u8 rollrace_bkgpen = 0;
    u8 rollrace_bkgpage = 0;
    bool rollrace_bkgflip = false;
    bool rollrace_flipx = false;
    bool rollrace_flipy = false;
    u8 charbank_byte[2]{};  // the low and the high byte of the text set
    u8 rollrace_spritebank = 0;
} board;

void rollrace_machine_start() {
    start_state("rollrace", board, board.rollrace_bkgcol, board.rollrace_bkgpen,
                board.rollrace_bkgpage, board.rollrace_bkgflip, board.rollrace_flipx,
                board.rollrace_flipy, board.charbank_byte, board.rollrace_spritebank);
}

// --- The board ----------------------------------------------------------------------------------

void rollrace_bkgpage_w(u32, u8 data) {
    // The low five bits pick the page and bit 7 turns the background upside down; bits 5 and 6 are
    // ignored. A byte of 0x83 means page 3, turned over.
    board.rollrace_bkgpage = data & 0x1f;
    board.rollrace_bkgflip = bit(data, 7);
}

void rollrace_flipx_w(u32, u8 data) { board.rollrace_flipx = bit(data, 0); }
void rollrace_flipy_w(u32, u8 data) { board.rollrace_flipy = bit(data, 0); }
void rollrace_bkgcol_w(u32, u8 data) { board.rollrace_bkgcol = data; }
void rollrace_bkgpen_w(u32, u8 data) { board.rollrace_bkgpen = data; }
// Address 0xfc04 is offset 0 and 0xfc05 is offset 1. The bytes are kept whole and combined only
// when the text is drawn, so they can be written in either order. With 1 in both, the text set is
// 2 * 1 + 1 = 3.
void rollrace_charbank_w(u32 offset, u8 data) { wrapped(board.charbank_byte, offset) = data; }
void rollrace_spritebank_w(u32, u8 data) { board.rollrace_spritebank = data; }

// The program can write any byte to the bank registers: there are four text sets and two banked
// sprite sets, and only the bits that choose among them are wired.
u32 rollrace_charbank() { return (2u * board.charbank_byte[1] + board.charbank_byte[0]) & 3; }
// Gives 6 or 7, the two entries that follow sprite_set in the decode list.
u32 banked_sprite_set() { return sprite_set + 1 + (board.rollrace_spritebank & 1); }

// --- Video --------------------------------------------------------------------------------------

void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    const u32 page = u32(board.rollrace_bkgpage) * 1024;
    // The counter is unsigned, so it is tested before it is decremented: the body sees 1023 down
    // to 0 and the loop ends without using a wrapped value.
    for (u32 n = 1024; n-- > 0;) {
        // The map runs from the bottom row up unless bkgflip is set. The y flip then mirrors the
        // row again, so the two together cancel out, which is why the tile's own flip is set only
        // when they differ.
        int row = int(board.rollrace_bkgflip ? n / 32 : 31 - n / 32);
        int column = int(n % 32);
        if (board.rollrace_flipx) column = 31 - column;
        if (board.rollrace_flipy) row = 31 - row;
        // The low eight bits come from one byte, and the top two bits of the byte 0x4000 further
        // on become bits 8 and 9. Bytes 0x12 and 0x80 give tile 0x212. From page 16 up, the second
        // index passes the end of the 0x8000-byte region, hence the wrapped access.
        const u32 code = wrapped(map, page + n) | u32(wrapped(map, 0x4000 + page + n) & 0xc0) << 2;
        drawgfx(bitmap, Machine->gfx[4], code, board.rollrace_bkgcol, board.rollrace_flipx,
                board.rollrace_bkgflip != board.rollrace_flipy, 8 * column, 8 * row, clip, DRAW_PEN,
                0);
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Drawn from the last to the first, so sprite 0 ends up on top.
    for (u32 n = 32; n-- > 0;) {
        const u8* const sprite = &spriteram[4 * n];
        // A position byte of exactly 16 hides the sprite, so none is ever drawn at x 0 or y 0 as
        // counted before the flips.
        if (sprite[0] == 16 || sprite[3] == 16) continue;
        int x = sprite[3] - 16;
        int y = sprite[0] - 16;
        // The mirror is 256 less the sprite's 32 pixels: a sprite at x 34 covers 34 to 65 and
        // moves to 190.
        if (board.rollrace_flipx) x = 224 - x;
        if (board.rollrace_flipy) y = 224 - y;
        const u32 set = bit(sprite[1], 6) ? banked_sprite_set() : sprite_set;
        // The equality inverts the flip bit: on an unflipped screen a sprite with bit 7 clear is
        // drawn upside down relative to its decoded form, and one with bit 7 set is drawn as
        // decoded. The y flip swaps the two cases.
        drawgfx(bitmap, Machine->gfx[set], sprite[1] & 0x3f, sprite[2] & 0x1f, board.rollrace_flipx,
                bit(sprite[1], 7) == board.rollrace_flipy, x, y, clip, DRAW_PEN, 0);
    }
}

// Color RAM is indexed by column, not by cell: the even byte is the column's scroll and the odd
// byte its colour, so 64 bytes serve all 1024 cells.
void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[rollrace_charbank()];
    for (u32 i = 1024; i-- > 0;) {
        const u32 column = i % 32;
        int y = (colorram[2 * column] + 8 * int(i / 32)) & 0xff;
        if (!board.rollrace_flipy) y = (248 - y) & 0xff;
        const int x = 8 * int(board.rollrace_flipx ? 31 - column : column);
        drawgfx(bitmap, gfx, videoram[i], colorram[2 * column + 1] & 0x1f, board.rollrace_flipx,
                board.rollrace_flipy, x, y, clip, DRAW_PEN, 0);
    }
}

// The fill must come first, since all three layers skip pen 0 and let it show. It covers the whole
// visible area, while the layers keep to the clip they are given.
void rollrace_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[board.rollrace_bkgpen], &Machine->visible_area);
    draw_background(bitmap, clip);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> rollrace_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,  HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM,  HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM,  {generic_videoram_w, &videoram, &videoram_size}},
    {0xe400, 0xe47f, HANDLER_RAM,  {generic_colorram_w, &colorram}},
    {0xe800, 0xe800, {},           sound_latch_w},
    {0xec00, 0xec0f, HANDLER_NOP,  HANDLER_NOP},
    {0xf000, 0xf0ff, HANDLER_RAM,  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf400, 0xf400, {},           rollrace_bkgcol_w},
    {0xf800, 0xf800, in_port_0_r,  {}},
    {0xf801, 0xf801, in_port_1_r,  rollrace_bkgpen_w},
    {0xf802, 0xf802, in_port_2_r,  rollrace_bkgpage_w},
    {0xf803, 0xf803, {},           rollrace_flipy_w},
    {0xf804, 0xf804, in_port_3_r,  {}},
    {0xf805, 0xf805, in_port_4_r,  {}},
    {0xfc00, 0xfc00, {},           rollrace_flipx_w},
    {0xfc01, 0xfc01, {},           interrupt_enable_w},
    {0xfc02, 0xfc03, {},           HANDLER_NOP},
    {0xfc04, 0xfc05, {},           rollrace_charbank_w},
    {0xfc06, 0xfc06, {},           rollrace_spritebank_w},
};

// Address 0x3000 has two uses: a read fetches the command latched by the main CPU, and a write
// sets the interrupt enable. Each AY-8910 has a select address followed by a data address, and the
// register must be selected before its data is written.
constexpr MapRow<u8> rollrace_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x2fff, HANDLER_RAM,   HANDLER_RAM},
    {0x3000, 0x3000, sound_latch_r, interrupt_enable_w},
    {0x4000, 0x4000, {},            AY8910_select_0_w},
    {0x4001, 0x4001, {},            AY8910_data_0_w},
    {0x5000, 0x5000, {},            AY8910_select_1_w},
    {0x5001, 0x5001, {},            AY8910_data_1_w},
    {0x6000, 0x6000, {},            AY8910_select_2_w},
    {0x6001, 0x6001, {},            AY8910_data_2_w},
};
// clang-format on

// Three planes 0x2000 bytes apart, the rows of each tile from the bottom up.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 3,
                                     .plane_offset = {0, 0x10000, 0x20000},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(56, 8, -8),
                                     .element_increment = 64};

// Only the count differs from the text tiles: 1024 tiles of eight bytes fill the 0x2000 bytes of
// each plane, so the plane offsets still hold.
constexpr GraphicsLayout background_layout = [] {
    GraphicsLayout layout = tile_layout;
    layout.total = 1024;
    return layout;
}();

// Built from 8 x 8 cells of eight bytes, four across and four down, with rows from the top down,
// unlike the tiles. In each plane, pixel (9, 10) is bit 65 + 272 = 337 of the sprite.
constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = 64,
    .planes = 3,
    .plane_offset = {0x20000, 0x10000, 0},
    .x_offset = steps(0, 8) + steps(64, 8) + steps(128, 8) + steps(192, 8),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8) + steps(512, 8, 8) + steps(768, 8, 8),
    .element_increment = 1024};

// Entries 0 to 3 are the text sets, 0x800 bytes apart within each plane of one region; 4 is the
// background and 5 to 7 are the sprites. Inserting an entry would shift the numbers the drawing
// code uses. Every set shares the same 32 colours of eight pens, 256 in all.
constexpr GraphicsDecodeEntry rollrace_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &tile_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x0800, &tile_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x1000, &tile_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x1800, &tile_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &background_layout, 0, 32},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX5, 0, &sprite_layout, 0, 32},
};

constexpr AY8910Interface rollrace_ay8910{
    .num = 3, .baseclock = 1'789'750, .mixing_level = {10, 10, 10}};

// The sound CPU gets three NMIs a frame, 180 a second at 60 frames, against one a frame for the
// main CPU.
void construct_rollrace(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(rollrace_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 2'386'333)
        ->memory(rollrace_sound_map)
        .vblank_irq(gen_nmi_pulse, 3);
    md.machine_start_fn = rollrace_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = rollrace_graphics;
    // The palette routine belongs to another driver, so a change made there also changes the
    // colours here.
    mdesc_set_palette(md, 256, 0, wiz_palette_init);
    mdesc_set_video(md, video_start_generic, rollrace_vh_update);

    mdesc_add_sound(md, "ay8910", rollrace_ay8910);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is known by name only.
constexpr auto rollrace_ports =
    join(player(1), player(2),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1),
              active_low(0x10, IPT_START2), unknown_switches<0x60>(), service_mode(0x80)),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

constexpr auto rollrace_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x1000),
    unnamed_image(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX5, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_USER1, 0x8000), rom_region(REGION_TYPE_PROMS, 0x300),
    unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr GameRecord fightrol{"fightrol",
                              "",
                              "1983",
                              "Fighting Roller",
                              "Taito Corporation",
                              construct_rollrace,
                              rollrace_ports,
                              rollrace_roms,
                              ORIENT_ROT270 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_IMPERFECT_SOUND};

// The clone differs only in name and title; it uses the same constructor, inputs and ROM list.
constexpr GameRecord games[] = {
    fightrol,
    clone_of(fightrol, "rollrace", "Roller Aces"),
};

}  // namespace

extern const GameTable rollrace_games{games};

}  // namespace vesk
