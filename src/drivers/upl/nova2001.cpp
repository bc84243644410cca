// UPL's Nova 2001 board: one Z80; a scrolling background of 32 x 32 characters kept in a bitmap,
// 64 sprites of 16 x 16 and a fixed character layer over them, all of four bits a pixel; and two
// AY-3-8910s, whose ports read the DIP switches and latch the background's scroll.
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/upl/upl_palette.h"

namespace vesk {
namespace {

// The board's own state. The sound chips' port writes and nova2001_flip_w fill it, and the drawing
// code reads it when a picture is made, so a new scroll value costs no redrawing of characters.
// The three fields are also handed to start_state by name.
struct {
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    bool flip = false;
} board;

// Code and colour of a foreground character lie at the same offset in these two. Plain RAM writes
// are enough for them, since draw_foreground paints the layer afresh for each picture; the
// background's RAM needs the generic handlers because it is repainted cell by cell when it
// changes.
MappedRam<u8> foreground_codes;
MappedRam<u8> foreground_colors;

// The result of the generic start is passed on, so a failure there fails this start too.
bool nova2001_video_start() {
    start_state("nova2001", board, board.scroll_x, board.scroll_y, board.flip);
    return video_start_generic();
}

// These two hang on ports A and B of the first sound chip, through nova2001_ay8910 and not through
// the memory map.
void nova2001_scroll_x_w(u32, u8 data) { board.scroll_x = data; }
void nova2001_scroll_y_w(u32, u8 data) { board.scroll_y = data; }

// The line is low for a flipped screen; a change redraws the whole background.
void nova2001_flip_w(u32, u8 data) { vh_set_attribute(&board.flip, !bit(data, 0)); }

// --- Graphics -----------------------------------------------------------------------------------

// A pixel is a nibble; the two halves of the region hold alternate pairs of a row's pixels.
constexpr u32 half = 0x2000 * 8;
// Bit offsets of a row's pixels. Pixels 0 and 1 are the nibbles at bits 0 and 4 of a byte in the
// first half, pixels 2 and 3 those of the byte 0x2000 further on, pixels 4 and 5 come from byte 1
// of the first half and 6 and 7 from byte 1 of the second. A row thus takes two bytes from either
// half.
constexpr BitOffsets eight_pixels = {0, 4, half, half + 4, 8, 12, half + 8, half + 12};

// Rows are 16 bits apart, so a character is 128 bits, or 16 bytes, in either half; 256 of them
// take up 0x1000 bytes of each 0x2000.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 4,
                                          .plane_offset = {0, 1, 2, 3},
                                          .x_offset = eight_pixels,
                                          .y_offset = steps(0, 8, 16),
                                          .element_increment = 128};

// A sprite is four characters in a row in the ROM: top left at bit 0, top right at 128, bottom
// left at 256, bottom right at 384. Sprite 5, for example, has the data of characters 20 to 23.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 128,
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = eight_pixels.repeated(2, 128),
                                       .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
                                       .element_increment = 512};

// The drawing code picks these by index, so their order must stay: 0 is the foreground, 1 the
// background, 2 and 3 the sprites of the two regions. Foreground and sprites share colour entries
// 0 to 255, and the background has 256 to 511.
constexpr GraphicsDecodeEntry nova2001_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &character_layout, 256, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

// --- The picture --------------------------------------------------------------------------------

struct Cell {
    // The top left corner of a character, in pixels.
    int x, y;
};

// Both character layers place their cells with this. Offset 33 is column 1, row 1, so it lands at
// (8, 8), or at (240, 240) on a flipped screen.
Cell cell_at(u32 offset) {
    const int column = int(offset % 32), row = int(offset / 32);
    return board.flip ? Cell{8 * (31 - column), 8 * (31 - row)} : Cell{8 * column, 8 * row};
}

// Painted into the kept bitmap without a clip, because scrolling can later bring a part that is
// now out of view onto the screen. It is opaque so that the new character wipes out the old one.
void draw_background_cell(u32 offset) {
    const Cell cell = cell_at(offset);
    drawgfx(generic_bitmap, Machine->gfx[1], videoram[offset], colorram[offset] & 0x0f, board.flip,
            board.flip, cell.x, cell.y, nullptr, DRAW_OPAQUE);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<32>(std::span<const u8>(spriteram, spriteram_size), [&](auto sprite) {
        bool flip_x = bit(sprite[3], 4), flip_y = bit(sprite[3], 5);
        int x = sprite[1], y = sprite[2];
        // A sprite's corner is mirrored about 240, which is 256 less its own 16 pixels: x = 16
        // becomes 224. Its picture must be turned over as well, hence the inverted flips.
        if (board.flip) {
            x = 240 - x, y = 240 - y;
            flip_x = !flip_x, flip_y = !flip_y;
        }
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        for (const int at : {x, x < 128 ? x + 256 : x - 256}) {
            // Bit 7 of the code picks the region: 0x85 is picture 5 of set 3. With x = 250 the
            // copy at 250 shows six columns at the right edge and the one at -6 shows the other
            // ten at the left. Pen 0 is left out.
            drawgfx(bitmap, Machine->gfx[bit(sprite[0], 7) ? 3 : 2], sprite[0] & 0x7f,
                    sprite[3] & 0x0f, flip_x, flip_y, at, y, clip, DRAW_PEN, 0);
        }
    });
}

void draw_foreground(Bitmap* bitmap, const Rectangle* clip) {
    // The test comes before the decrement, so the body sees 0x3ff down to 0 and the unsigned
    // offset does not wrap inside it.
    for (u32 offset = 0x400; offset-- > 0;) {
        const Cell cell = cell_at(offset);
        drawgfx(bitmap, Machine->gfx[0], foreground_codes[offset], foreground_colors[offset] & 0x0f,
                board.flip, board.flip, cell.x, cell.y, clip, DRAW_PEN, 0);
    }
}

// Order gives priority: background, then sprites, then the fixed characters on top. Changed
// background cells have to be repainted before the bitmap is copied.
void nova2001_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    redraw_dirty_characters(draw_background_cell);
    // The copy takes a displacement, so the register is negated on an upright screen: 10 gives 7 -
    // 10 = -3. On a flipped screen the cells are already mirrored, and the layer moves the other
    // way.
    const int scroll_x = board.flip ? board.scroll_x : 7 - board.scroll_x;
    const int scroll_y = board.flip ? board.scroll_y : -board.scroll_y;
    // One value for each axis moves the whole layer in one piece.
    copybitmap_scroll(bitmap, generic_bitmap, std::span(&scroll_x, 1), std::span(&scroll_y, 1),
                      clip, DRAW_OPAQUE);
    draw_sprites(bitmap, clip);
    draw_foreground(bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> nova2001_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0xa000, 0xa3ff, HANDLER_RAM,     {HANDLER_RAM, &foreground_codes}},
    {0xa400, 0xa7ff, HANDLER_RAM,     {HANDLER_RAM, &foreground_colors}},
    {0xa800, 0xabff, HANDLER_RAM,     {generic_videoram_w, &videoram, &videoram_size}},
    {0xac00, 0xafff, HANDLER_RAM,     {generic_colorram_w, &colorram}},
    {0xb000, 0xb7ff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xbfff, 0xbfff, {},              nova2001_flip_w},
    {0xc000, 0xc000, AY8910_data_0_r, AY8910_data_0_w},
    {0xc001, 0xc001, AY8910_data_1_r, AY8910_data_1_w},
    {0xc002, 0xc002, {},              AY8910_select_0_w},
    {0xc003, 0xc003, {},              AY8910_select_1_w},
    {0xc004, 0xc004, watchdog_kick_r, {}},
    {0xc006, 0xc006, in_port_0_r,     {}},
    {0xc007, 0xc007, in_port_1_r,     {}},
    {0xc00e, 0xc00e, in_port_2_r,     {}},
    {0xe000, 0xe7ff, HANDLER_RAM,     HANDLER_RAM},
};
// clang-format on

constexpr AY8910Interface nova2001_ay8910{.num = 2,
                                          .baseclock = 2'000'000,
                                          .mixing_level = {25, 25},
                                          .portAread = {{}, in_port_3_r},
                                          .portBread = {{}, in_port_4_r},
                                          .portAwrite = {nova2001_scroll_x_w},
                                          .portBwrite = {nova2001_scroll_y_w}};

void nova2001_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 3'000'000)->memory(nova2001_map).vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 32, 223});
    md.gfx_decode_list = nova2001_graphics;
    // The 512 entries are the two blocks of 256 that nova2001_graphics uses; the colour PROM has
    // 0x20 bytes.
    mdesc_set_palette(md, 32, 512, upl_palette_4bit);
    mdesc_set_video(md, nova2001_video_start, nova2001_update);
    mdesc_add_sound(md, "", nova2001_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// The stick has the low four bits and the buttons the top two; the pair between them is unused and
// reads high.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, stick), active_low(0x30, IPT_UNKNOWN),
                buttons(player, {0x80, 0x40}));
}

// clang-format off
constexpr auto nova2001_ports = join(
    player_port(1),
    player_port(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_START1), active_low(0x04, IPT_START2),
         active_low(0x78, IPT_UNKNOWN), active_low(0x80, IPT_VBLANK)),
    port(cabinet(0x01, 0x00),
         dip(0x02, "Lives", {{0x02, "3", is_default}, {0x00, "4"}}),
         dip(0x04, "1st Bonus Life", {{0x04, "20000", is_default}, {0x00, "30000"}}),
         dip(0x18, "Extra Bonus Life", {{0x18, "60000", is_default}, {0x10, "70000"},
                                        {0x08, "90000"}, {0x00, "None"}}),
         dip(0x60, "Coinage", {{0x40, "2 Coins/1 Credit"}, {0x00, "2 Coins/2 Credits"},
                               {0x60, "1 Coin/1 Credit", is_default}, {0x20, "1 Coin/2 Credits"}}),
         on_when_low(0x80, "Free Play")),
    port(dip(0x03, "Difficulty", {{0x00, "Easy", is_default}, {0x03, "Medium"}, {0x02, "Hard"},
                                  {0x01, "Hardest"}}),
         dip(0x04, "Demo Sounds", {{0x00, "On", is_default}, {0x04, "Off"}}),
         dip(0x08, "High Score Names", {{0x08, "8 Letters", is_default}, {0x00, "3 Letters"}}),
         unknown_switches<0x70>(),
         service_mode(0x80)));

// One ROM of a pair fills the first 0x2000 bytes of its region and the other the second, which is
// why eight_pixels jumps between halves.
constexpr auto graphics_roms = join(
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"5.12s", "6.12p"}),
    rom_region(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"7.12n", "8.12l"}),
    rom_image(REGION_TYPE_PROMS, "nova2001.clr", 0x20));

// The 4K ROM is loaded at 0x6000 and shows again at 0x7000, filling the program space up to
// 0x7fff.
constexpr auto upper_program = join(
    rom_load("3.6f", 0x4000, 0x2000),
    rom_load("4.6g", 0x6000, 0x1000),
    rom_reload(0x7000, 0x1000));

constexpr auto nova2001_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x2000, {"1.6c", "2.6d"}),
    upper_program,
    graphics_roms);

// Differs from nova2001_roms in the first 16K of the program alone.
constexpr auto nov2001u_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x2000, {"nova2001.1", "nova2001.2"}),
    upper_program,
    graphics_roms);

constexpr GameRecord nova2001{"nova2001", "", "1983", "Nova 2001 (Japan)", "UPL",
    nova2001_machine, nova2001_ports, nova2001_roms, ORIENT_ROT0};

// The clone replaces the manufacturer and the ROM list.
constexpr GameRecord games[] = {
    nova2001,
    clone_of(nova2001, "nov2001u", "Nova 2001 (US)",
             {.manufacturer = "UPL (Universal license)", .rom_list = nov2001u_roms}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file unless declared extern, and this table is
// meant to be seen from outside.
extern const GameTable nova2001_games{games};

}  // namespace vesk
