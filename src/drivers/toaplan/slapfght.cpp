// Toaplan's early Z80 boards: Performan, Tiger Heli, Slap Fight and Get Star. A main Z80 and a
// sound Z80 with two AY-3-8910 share a small dual-port RAM; the picture is a layer of characters
// over a scrolling background, with 16x16 sprites from a buffered sprite RAM and colours from three
// PROMs (Performan has one layer, with sprites behind and in front of it). A 68705 on each board
// talks to the main CPU; its workings are not known, so it is not run.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// construct_tigerh, on which the other machines build, adds "main" first and "sound" second, so
// the sound Z80 has index 1.
constexpr int sound_cpu = 1;

MappedRam<u8> background_ram;  // codes, then colours
MappedRam<u8> fixed_ram;       // codes, then colours
// The 16 bytes that both CPUs see on every board. The main map binds them here, and the sound map
// reaches them through shared_ram_r and shared_ram_w.
MappedRam<u8> dual_port_ram;
MappedRam<u8> shared_ram;  // Performan: more RAM that both CPUs see
Tilemap* background;
// Performan has no such layer: its video start leaves this null, so its video code must not touch
// it.
Tilemap* fixed_layer;

// start_board lists these fields one by one, so a new one has to be added there as well. The
// horizontal scroll comes in two separate byte writes and is put together when the picture is
// drawn.
struct {
    bool sound_nmi_enable = false;
    bool flip = false;
    u8 scroll_x_low = 0;
    u8 scroll_x_high = 0;
    u8 scroll_y = 0;
} board;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout performan_characters = planar_layout(8, 3);
constexpr GraphicsLayout performan_sprites = planar_layout(16, 3);
constexpr GraphicsLayout characters = planar_layout(8, 2);
constexpr GraphicsLayout tiles = planar_layout(8, 4);
constexpr GraphicsLayout sprites = planar_layout(16, 4);

// Sixteen sets of 8 colours give the characters colours 0 to 127. The sprites start behind them at
// 128, with eight sets up to 191.
constexpr GraphicsDecodeEntry performan_graphics[] = {
    {REGION_TYPE_GFX1, 0, &performan_characters, 0, 16},
    {REGION_TYPE_GFX2, 0, &performan_sprites, 128, 8},
};

// Each entry spans all 256 colours: 64 sets of 4 for the characters, 16 sets of 16 for tiles and
// sprites. The three therefore share the palette.
constexpr GraphicsDecodeEntry tigerh_graphics[] = {
    {REGION_TYPE_GFX1, 0, &characters, 0, 64},
    {REGION_TYPE_GFX2, 0, &tiles, 0, 16},
    {REGION_TYPE_GFX3, 0, &sprites, 0, 16},
};

// The layers have 64 by 32 cells, so there are 0x800 codes before the first colour byte.
constexpr u32 colors = 0x800;  // where the colour bytes follow the codes

// The colour byte's low two bits extend the code to 10 bits, and bits 3 to 6 pick the colour set.
// A colour byte of 0x2a with code 0x10 gives character 0x210 in set 5.
void performan_tile(u32 index) {
    const u8 color = background_ram[colors + index];
    tile_info_set(0, make_word(bits(color, 0, 2), background_ram[index]), bits(color, 3, 4));
}

// Here four bits extend the code, for 4096 tiles, and the upper four are the colour set: 0x53 with
// code 0x21 gives tile 0x321 in set 5.
void background_tile(u32 index) {
    const u8 color = background_ram[colors + index];
    tile_info_set(1, make_word(bits(color, 0, 4), background_ram[index]), color >> 4);
}

// Two bits extend the code and six are the colour set: 0x0e with code 0x41 gives character 0x241
// in set 3.
void fixed_tile(u32 index) {
    const u8 color = fixed_ram[colors + index];
    tile_info_set(0, make_word(bits(color, 0, 2), fixed_ram[index]), color >> 2);
}

// Both video starts call this first, so the fields are registered for each game.
void start_board() {
    start_state("slapfght", board, board.sound_nmi_enable, board.flip, board.scroll_x_low,
                board.scroll_x_high, board.scroll_y);
}

// The layer is transparent in pen 0, through which the sprites drawn behind it show.
bool perfrman_video_start() {
    start_board();
    background = tilemap_new(performan_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background) return false;
    tilemap_set_clear_pen(background, 0);
    return true;
}

// The background is opaque and needs no clear pen. The fixed layer lies over everything, so its
// pen 0 has to let the picture through. Failure to make either layer fails the start.
bool slapfight_video_start() {
    start_board();
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    fixed_layer = tilemap_new(fixed_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background || !fixed_layer) return false;
    tilemap_set_clear_pen(fixed_layer, 0);
    return true;
}

// The mask 0x7ff brings a colour's offset back to its cell, so a write to 0x005 or to 0x805
// redraws tile 5.
constexpr auto& background_w = tile_ram_w<background_ram, background, 0, 0x7ff>;
constexpr auto& fixed_w = tile_ram_w<fixed_ram, fixed_layer, 0, 0x7ff>;

// Four bytes a sprite: code, X, attributes, Y.
void draw_performan_sprites(Bitmap* bitmap, const Rectangle* clip, bool front) {
    // Called twice a frame, once for each value of the attributes' bit 7: clear puts a sprite
    // behind the layer, set in front. The list is the buffered copy of the sprite RAM, not the one
    // the CPU is writing.
    walk_sprites<4>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[2];
        if (bit(attributes, 7) != front) return;
        // Bit 0 is the high bit of the colour set and bits 1 and 2 the low ones: attributes of
        // 0x05 give 2 + 4 = set 6.
        const u32 color = bits(attributes, 1, 2) + 4 * bit(attributes, 0);
        // Flipped, across, a sprite lies at its mirror over the columns shown, so that one cut
        // by either edge shows its part at the other.
        const int x = board.flip ? 0x105 - sprite[1] : sprite[1] + 3;
        // The mask brings a negative result back into range: a Y of 0xf8 gives -9, which becomes
        // 0xf7.
        const int y = board.flip ? (0xef - sprite[3]) & 0xff : sprite[3] - 1;
        drawgfx(bitmap, Machine->gfx[1], sprite[0], color, board.flip, board.flip, x, y, clip,
                DRAW_PEN, 0);
    });
}

// The visible areas and the flipped scroll values are both built on this, so they stay in step.
constexpr int shown_top = 16;  // the first line of the visible area

// Draws from back to front: plain colour, sprites behind, layer, sprites in front.
void perfrman_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(background, board.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // Flipped, the layer turns within the 16-255 lines the screen shows.
    tilemap_set_row_xscroll(background, 0, board.flip ? 0x108 : -16);
    // The layer does not scroll; these values just place it, upright or flipped.
    tilemap_set_col_yscroll(background, 0, board.flip ? shown_top : 0);
    // The layer's pen 0 is transparent, so without the fill the last frame would show where no
    // sprite lies behind it.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_performan_sprites(bitmap, clip, false);
    tilemap_render(bitmap, clip, background);
    draw_performan_sprites(bitmap, clip, true);
}

// Draws the background, the sprites and then the fixed layer. Both layers flip with the screen,
// but only the background follows the scroll registers.
void slapfight_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u32 flips = board.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    tilemap_set_flip_flags(background, flips);
    tilemap_set_flip_flags(fixed_layer, flips);
    // Joins the two registers: high 0x01 and low 0x20 scroll by 0x120.
    const int scroll_x = make_word(board.scroll_x_high, board.scroll_x_low);
    // Flipped, both layers need the same 0x128 columns of correction; the background adds its
    // scroll to it below.
    tilemap_set_row_xscroll(fixed_layer, 0, board.flip ? 0x128 : 0);
    // Flipped, the fixed layer turns within the 16-255 lines the screen shows, as the background.
    tilemap_set_col_yscroll(fixed_layer, 0, board.flip ? shown_top - 1 : -1);
    tilemap_set_row_xscroll(background, 0, board.flip ? scroll_x + 0x128 : scroll_x);
    // The 15 is shown_top - 1, so at a scroll of zero both layers sit on the same lines, flipped
    // or not.
    tilemap_set_col_yscroll(background, 0, board.flip ? board.scroll_y + 15 : board.scroll_y - 1);

    // This layer is opaque and covers the picture, so nothing has to be cleared first.
    tilemap_render(bitmap, clip, background);
    walk_sprites<4>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[2];
        // The attributes' top two bits extend the code to 10 bits, enough for the 1024 sprites in
        // the ROMs.
        const u32 code = make_word(bits(attributes, 6, 2), sprite[0]);
        // Bit 0 of the attributes is the ninth bit of X, and the mask drops the rest. Attributes
        // of 0x43 with an X byte of 0x20 give 0x4320, cut to 0x120; the same attributes hold
        // colour set 1 and the code's high part 1.
        const int x = make_word(attributes, sprite[1]) & 0x1ff;
        const int y = sprite[3];
        // Flipped, down, a sprite lies at its mirror over the lines shown, so that one cut by
        // either edge shows its part at the other.
        drawgfx(bitmap, Machine->gfx[2], code, bits(attributes, 1, 4), board.flip, board.flip,
                board.flip ? 0x132 - x : x - 13, board.flip ? 0x100 - y : y, clip, DRAW_PEN, 0);
    });
    // Last, so that the characters cover the sprites.
    tilemap_render(bitmap, clip, fixed_layer);
}

// --- The board ----------------------------------------------------------------------------------

void sound_reset_w(u32, u8) {
    // Besides stopping the sound Z80, this withdraws its NMI. After the release, a machine that
    // uses sound_nmi gives none until the sound program writes to 0xa0e0 again.
    cpu_drive_reset_line(sound_cpu, LINE_ASSERT);
    board.sound_nmi_enable = false;
}

void sound_release_w(u32, u8) { cpu_drive_reset_line(sound_cpu, LINE_CLEAR); }

// The port written carries the choice and the data is ignored: port 0x02 has offset 0 and flips
// the screen, port 0x03 turns it back.
void flipscreen_w(u32 offset, u8) {
    error_log_printf("Writing %02x to flipscreen\n", offset);
    board.flip = offset == 0;
}

// Here too the port decides, 0x06 for off and 0x07 for on, whatever the data.
void interrupts_off_w(u32, u8) { interrupt_enable_w(0, 0); }
void interrupts_on_w(u32, u8) { interrupt_enable_w(0, 1); }

// Each bank has its own port: a write to 0x08 selects offset 0x10000 and one to 0x09 offset
// 0x14000, the two 16 KB halves of the second program ROM.
template <u32 Offset>
void rom_bank_w(u32, u8) {
    bank_select(1, REGION_TYPE_CPU1, Offset);
}

// Any value enables the NMI, zero included. It goes off again when the sound CPU is put in reset.
void sound_nmi_enable_w(u32, u8 data) {
    error_log_printf("cpu #1 PC=%d: %d written to a0e0\n", activecpu_get_pc_byte(), data);
    board.sound_nmi_enable = true;
}

// Called several times a frame. The check keeps NMIs from the sound program until it has asked for
// them.
void sound_nmi() {
    if (board.sound_nmi_enable) generate_interrupt(NMI_LINE, LINE_PULSE);
}

void scroll_x_low_w(u32, u8 data) { board.scroll_x_low = data; }
void scroll_x_high_w(u32, u8 data) { board.scroll_x_high = data; }
void scroll_y_w(u32, u8 data) { board.scroll_y = data; }

// What the microcontroller answers is not known.
u8 mcu_r(u32) { return 0; }

// After a machine reset the sound Z80 stays stopped until the main program writes to port 0x01.
void reset_sound_cpu() {
    board.sound_nmi_enable = false;
    cpu_drive_reset_line(sound_cpu, LINE_ASSERT);
}

// clang-format off
constexpr MapRow<u8> perfrman_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                  HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,                  HANDLER_RAM},
    {0x8800, 0x880f, HANDLER_RAM,                  {HANDLER_RAM, &dual_port_ram}},
    {0x8810, 0x8fff, HANDLER_RAM,                  {HANDLER_RAM, &shared_ram}},
    {0x9000, 0x9fff, HANDLER_RAM,                  {background_w, &background_ram}},
    {0xa000, 0xa7ff, HANDLER_RAM,                  {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// What the boards with two layers have in common; each game's map adds its program ROM. Writes to
// the two layers go through handlers, so that changed cells are redrawn, while reads come straight
// from RAM.
constexpr MapRow<u8> board_map[] = {
    {0xc000, 0xc7ff, HANDLER_RAM,                  HANDLER_RAM},
    {0xc800, 0xc80f, HANDLER_RAM,                  {HANDLER_RAM, &dual_port_ram}},
    {0xc810, 0xcfff, HANDLER_RAM,                  HANDLER_RAM},
    {0xd000, 0xdfff, HANDLER_RAM,                  {background_w, &background_ram}},
    {0xe000, 0xe7ff, HANDLER_RAM,                  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe800, 0xe800, {},                           scroll_x_low_w},
    {0xe801, 0xe801, {},                           scroll_x_high_w},
    {0xe802, 0xe802, {},                           scroll_y_w},
    {0xf000, 0xffff, HANDLER_RAM,                  {fixed_w, &fixed_ram}},
};

// The program fills 48 KB without banks.
constexpr auto tigerh_map = amend_map(board_map, {
    {0x0000, 0xbfff, HANDLER_ROM,                  HANDLER_ROM},
});

// The upper 16 KB of the program become the window that rom_bank_w moves.
constexpr auto slapfigh_map = amend_map(board_map, {
    {0x0000, 0x7fff, HANDLER_ROM,                  HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,                HANDLER_ROM},
    {0xe803, 0xe803, mcu_r,                        {}},
});

// The English bootleg moved the scroll registers.
constexpr auto slapbtuk_map = amend_map(slapfigh_map, {
    {0xe800, 0xe800, {},                           scroll_x_high_w},
    {0xe801, 0xe801, {},                           HANDLER_NOP},
    {0xe803, 0xe803, mcu_r,                        scroll_x_low_w},
});

// Ports 0x02 and 0x03 have to stay one row, since flipscreen_w tells them apart by the offset.
constexpr MapRow<u8> tigerh_io[] = {
    {0x00, 0x00, mcu_r, sound_reset_w},
    {0x01, 0x01, {},    sound_release_w},
    {0x02, 0x03, {},    flipscreen_w},
    {0x06, 0x06, {},    interrupts_off_w},
    {0x07, 0x07, {},    interrupts_on_w},
};

constexpr auto slapfigh_io = amend_map(tigerh_io, {
    {0x08, 0x08, {}, rom_bank_w<0x10000>},
    {0x09, 0x09, {}, rom_bank_w<0x14000>},
});

// The part of the sound map that is alike on all boards. Each AY-3-8910 has an address to select a
// register, one to read it and one to write it.
constexpr MapRow<u8> sound_chips[] = {
    {0x0000, 0x1fff, HANDLER_ROM,     HANDLER_ROM},
    {0xa080, 0xa080, {},              AY8910_select_0_w},
    {0xa081, 0xa081, AY8910_data_0_r, {}},
    {0xa082, 0xa082, {},              AY8910_data_0_w},
    {0xa090, 0xa090, {},              AY8910_select_1_w},
    {0xa091, 0xa091, AY8910_data_1_r, {}},
    {0xa092, 0xa092, {},              AY8910_data_1_w},
    {0xa0e0, 0xa0e0, {},              sound_nmi_enable_w},
};

// Performan's sound Z80 sees the main CPU's RAM from 0x8800 to 0x8fff at the same addresses. It is
// split in two as the main map binds it in two pieces.
constexpr auto perfrman_sound_map = join_maps(sound_chips, std::array<MapRow<u8>, 2>{{
    {0x8800, 0x880f, shared_ram_r<dual_port_ram>, shared_ram_w<dual_port_ram>},
    {0x8810, 0x8fff, shared_ram_r<shared_ram>,    shared_ram_w<shared_ram>},
}});

// Just the first 16 bytes are shared. The RAM from 0xc810 on is not tied to the main CPU's RAM at
// the same addresses.
constexpr auto sound_map = join_maps(sound_chips, std::array<MapRow<u8>, 2>{{
    {0xc800, 0xc80f, shared_ram_r<dual_port_ram>, shared_ram_w<dual_port_ram>},
    {0xc810, 0xcfff, HANDLER_RAM,                 HANDLER_RAM},
}});
// clang-format on

constexpr AY8910Interface ay8910s(int clock) {
    // The inputs hang on the sound chips: the first reads the sticks and buttons, the second the
    // two banks of switches. The sound Z80 therefore reads them, and the main CPU depends on it
    // for the players' controls.
    return {.num = 2,
            .baseclock = clock,
            .mixing_level = {25, 25},
            .portAread = {in_port_0_r, in_port_2_r},
            .portBread = {in_port_1_r, in_port_3_r}};
}

constexpr AY8910Interface perfrman_ay8910 = ay8910s(2'000'000);
constexpr AY8910Interface slapfght_ay8910 = ay8910s(1'500'000);

// Everything but the CPUs, with the values of the boards with two layers; Performan's constructor
// replaces some of them afterwards.
void construct_board(MachineDescription& md) {
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 512, 256, {8, 287, shown_top, 255});
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.gfx_decode_list = tigerh_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, slapfight_video_start, slapfight_video_update);
    // At the end of each frame the sprite RAM is copied, and the drawing code reads that copy.
    md.video_eof_fn = spriteram_buffer_eof;
    md.machine_reset_fn = reset_sound_cpu;
    mdesc_add_sound(md, "", slapfght_ay8910);
}

// Here the sound Z80 gets its six NMIs a frame without regard to sound_nmi_enable; the machines
// built on this one put sound_nmi in place.
void construct_tigerh(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(tigerh_map)
        .ports(tigerh_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 6'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_nmi_pulse, 6);
    construct_board(md);
}

// Starts from the finished Tiger Heli machine and swaps the main maps, for the banked ROM, and the
// sound NMI, now three a frame and subject to the enable.
void construct_slapfigh(MachineDescription& md) {
    construct_tigerh(md);
    mdesc_find_cpu(md, "main")->memory(slapfigh_map).ports(slapfigh_io);
    mdesc_find_cpu(md, "sound")->vblank_irq(sound_nmi, 3);
}

void construct_slapbtuk(MachineDescription& md) {
    construct_slapfigh(md);
    mdesc_find_cpu(md, "main")->memory(slapbtuk_map);
}

// Keeps Tiger Heli's ports and timing and replaces the rest. The replacements must follow
// construct_tigerh, which would otherwise overwrite them.
void construct_perfrman(MachineDescription& md) {
    construct_tigerh(md);
    mdesc_find_cpu(md, "main")->memory(perfrman_map).clock = 4'000'000;
    CpuSlot* const sound = mdesc_find_cpu(md, "sound");
    sound->memory(perfrman_sound_map).vblank_irq(sound_nmi, 6);
    sound->clock = 2'000'000;
    // Columns 8 to 271 make the picture 264 wide, against 280 on the other boards; the lines are
    // the same.
    md.initial_visible_area = {8, 271, shown_top, 255};
    md.gfx_decode_list = performan_graphics;
    // Start and update have to be changed together: this start makes no fixed layer, which
    // slapfight_video_update would use.
    mdesc_set_video(md, perfrman_video_start, perfrman_video_update);
    mdesc_replace_sound(md, "", perfrman_ay8910);
}

// --- The games ----------------------------------------------------------------------------------

// Both players' sticks in one port, their buttons and the coins in the next.
constexpr auto controls = join(
    port(joystick_8way(1, {.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02}),
         joystick_8way(2, {.up = 0x10, .down = 0x40, .left = 0x80, .right = 0x20})),
    port(buttons(1, {0x01, 0x02}), buttons(2, {0x04, 0x08}), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_START2), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)));

// Which bits the switches' settings use is not known.
constexpr auto slapfght_ports =
    join(controls, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// Three PROMs of 256 entries, one for each colour component of the 256 colours.
constexpr auto proms =
    join(rom_region(REGION_TYPE_PROMS, 0x300), rom_series(0x000, 0x100, {"", "", ""}));

// Each graphics region holds three ROMs of 0x2000 bytes for three planes. At 24 bytes a character
// the first has 1024, as many as the 10-bit codes can name.
constexpr auto perfrman_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x4000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000),
    rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE), rom_series(0, 0x2000, {"", "", ""}),
    rom_region(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE), rom_series(0, 0x2000, {"", "", ""}),
    proms));

// The sizes match the codes: 1024 characters of 16 bytes, 4096 tiles of 32 and 1024 sprites of
// 128.
constexpr auto video_roms =
    join(rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_series(0, 0x2000, {"", ""}),
         rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x8000, {"", "", "", ""}),
         rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x8000, {"", "", "", ""}), proms);

// Three ROMs of 16 KB fill the program's 0x0000 to 0xbfff without a gap.
constexpr auto tigerh_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x4000, {"", "", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000), video_roms));

// The second ROM is loaded at 0x10000, outside the Z80's 64 KB, and is seen through the window at
// 0x8000. Its two pages are those that rom_bank_w selects.
constexpr auto slapfigh_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000), video_roms));

// None of them runs its microcontroller; Tiger Heli, Slap Fight and Get Star cannot do without it.
constexpr u32 mcu = GAMEFLAG_PROTECTION;
constexpr u32 tigerh_flags = ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_COCKTAIL | mcu;
constexpr u32 bootleg_flags = ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL | mcu;
constexpr u32 getstar_flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_COCKTAIL | mcu;
constexpr u32 alcon_flags = ORIENT_ROT270 | GAMEFLAG_NOT_WORKING | mcu;

// clang-format off
constexpr GameRecord games[] = {
    {"perfrman", "", "1985", "Performan (Japan)", "[Toaplan] Data East Corporation",
     construct_perfrman, slapfght_ports, perfrman_roms, ORIENT_ROT270 | mcu},
    {"perfrmau", "perfrman", "1985", "Performan (US)", "[Toaplan] Data East USA",
     construct_perfrman, slapfght_ports, perfrman_roms, ORIENT_ROT270 | mcu},
    {"tigerh", "", "1985", "Tiger Heli (US)", "Taito",
     construct_tigerh, slapfght_ports, tigerh_roms, tigerh_flags},
    {"tigerh2", "tigerh", "1985", "Tiger Heli (Japan, set 1)", "Taito",
     construct_tigerh, slapfght_ports, tigerh_roms, tigerh_flags},
    {"tigerhj", "tigerh", "1985", "Tiger Heli (Japan, set 2)", "Taito",
     construct_tigerh, slapfght_ports, tigerh_roms, tigerh_flags},
    {"tigerhb1", "tigerh", "1985", "Tiger Heli (bootleg, set 1)", "bootleg",
     construct_tigerh, slapfght_ports, tigerh_roms, bootleg_flags},
    {"tigerhb2", "tigerh", "1985", "Tiger Heli (bootleg, set 2)", "bootleg",
     construct_tigerh, slapfght_ports, tigerh_roms, bootleg_flags},
    {"slapfigh", "", "1986", "Slap Fight", "Taito",
     construct_slapfigh, slapfght_ports, slapfigh_roms, tigerh_flags},
    {"slapbtjp", "slapfigh", "1986", "Slap Fight (bootleg, Japan)", "bootleg",
     construct_slapfigh, slapfght_ports, slapfigh_roms, bootleg_flags},
    {"slapbtuk", "slapfigh", "1986", "Slap Fight (bootleg, English)", "bootleg",
     construct_slapbtuk, slapfght_ports, slapfigh_roms, bootleg_flags},
    {"alcon", "slapfigh", "1986", "Alcon", "Taito",
     construct_slapfigh, slapfght_ports, slapfigh_roms, alcon_flags},
    {"getstar", "", "1986", "Guardian", "Taito",
     construct_slapfigh, slapfght_ports, slapfigh_roms, getstar_flags},
    {"getstarj", "getstar", "1986", "Get Star (Japan)", "Taito",
     construct_slapfigh, slapfght_ports, slapfigh_roms, getstar_flags},
    {"getstarb", "getstar", "1986", "Get Star (bootleg)", "bootleg",
     construct_slapfigh, slapfght_ports, slapfigh_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | mcu},
};
// clang-format on

}  // namespace

// A const object needs extern here, or no other source file could refer to it.
extern const GameTable slapfght_games{games};

}  // namespace vesk
