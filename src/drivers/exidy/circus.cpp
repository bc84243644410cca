// Exidy's 1977-1979 boards for Circus, Robot Bowl, Crash and Rip Cord: a 6502, a 32 x 32 grid of
// one-bit characters from ROM, one sprite placed by two latches, a black-and-white picture whose
// fixed playfield lines the board draws itself, and one DAC. Circus has a coloured overlay over
// its rows of balloons.
#include "audio/pcm/dac.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "video/artwork.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// The state that lasts between calls: CPU writes to 0x2000, 0x3000 and 0x8000 set the sprite's
// place and code, and draw_sprite reads them once the next frame is drawn. A write therefore moves
// nothing on a frame that is already finished.
struct {
    int sprite_x = 0, sprite_y = 0;
    int sprite_code = 0;
    // Counts the reads of 0xd000 for the log; the value that circus_port2_r returns does not
    // depend on it.
    int interrupt_reads = 0;
} board;

// All four machines use this start function, because the other three are built on
// construct_circus. The fields are passed one by one, so a field added to board has to be named
// here as well.
void machine_start_circus() {
    start_state("circus", board, board.sprite_x, board.sprite_y, board.sprite_code,
                board.interrupt_reads);
}

// The latch counts from the far edge: 0 puts the sprite at 240, 240 puts it at 0, and 255 gives
// -15, where only the last of its 16 rows is still on the screen. The field must stay a signed int
// for that.
void circus_sprite_y_w(u32, u8 data) { board.sprite_y = 240 - data; }
void circus_sprite_x_w(u32, u8 data) { board.sprite_x = 240 - data; }

// Bits 4-6 pick a sound; only the two DAC levels are known.
void circus_sprite_code_w(u32, u8 data) {
    // The low four bits choose one of the 16 sprites. A write of 0x13 shows sprite 3 and, with 1
    // in bits 4-6, sets the DAC to 0x7f.
    board.sprite_code = data & 0x0f;
    switch (bits(data, 4, 3)) {
    case 0: DAC_level_w(0, 0x00); break;
    case 1: DAC_level_w(0, 0x7f); break;
    // The other six values leave the DAC at its last level, while the sprite code above has
    // already changed.
    default: break;
    }
}

// Reads port 2, which is the paddle on Circus and Rip Cord and holds only unused bits on Robot
// Bowl and Crash. The read has a side effect, the count, so reading it for another purpose would
// change what the log shows.
u8 circus_port2_r(u32) {
    ++board.interrupt_reads;
    error_log_printf("circus_int: %02x\n", board.interrupt_reads);
    return u8(input_port_read(2) & 0xff);
}

// Stands where the other machines have gen_irq0_hold and raises no interrupt itself. It zeroes the
// count at each blanking, so the log numbers the reads of one frame from 1.
void ripcord_vblank() { board.interrupt_reads = 0; }

// --- The picture --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                          .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                          .element_increment = 64};

// A sprite takes 32 bytes: 16 for the left half, one per row, then 16 for the right half, which is
// why the x offsets jump from 7 to 128. Sixteen of them fill the 0x200 bytes of the sprite ROM.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 16,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 128, 129, 130, 131, 132, 133, 134, 135},
    .y_offset = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120},
    .element_increment = 256};

// Robot Bowl's only moving object is a single 8 x 8 pattern, read from the first eight bytes of
// its 0x20-byte ROM.
constexpr GraphicsLayout ball_layout{.width = 8,
                                     .height = 8,
                                     .total = 1,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                     .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                     .element_increment = 64};

// The order matters: the first entry becomes gfx[0], which draw_background uses, and the second
// gfx[1], which draw_sprite uses. Each has one colour set of two entries, the two that the colour
// table holds.
constexpr GraphicsDecodeEntry circus_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 1},
};

// The ball takes the sprites' slot, so draw_sprite serves this game without a change.
constexpr GraphicsDecodeEntry robotbwl_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &ball_layout, 0, 1},
};

// Makes pen 0 black and pen 1 white: bytes 3 to 5 of the palette are the red, green and blue of
// pen 1. What lies beyond them stays black here, and on Circus the overlay is built from the pen
// after these two.
void palette_init_circus(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>) {
    std::ranges::fill(palette, 0);
    for (size_t i = 3; i < 6 && i < palette.size(); ++i) palette[i] = 0xff;
    // The even entries are black and the odd ones white, so a clear pixel takes pen 0 and a set
    // pixel pen 1.
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i & 1);
}

// Pens 0 and 1 are the picture's own black and white, so the overlay must begin at 2 or it would
// replace them.
constexpr int overlay_first_pen = 2;

// Three bands across the full width that follow one another without a gap: 20-35, 36-47 and 48-63.
// Moving one edge means moving its neighbour's too.
constexpr OverlayPiece circus_overlay[] = {
    {0, 255, 20, 35, 0x20, 0x20, 0xff},
    {0, 255, 36, 47, 0x20, 0xff, 0x20},
    {0, 255, 48, 63, 0xff, 0xff, 0x20},
};

// The overlay is added only after the generic start has succeeded, and a failure is passed on to
// the caller. Robot Bowl and the games after it name video_start_generic directly and so get no
// overlay.
bool video_start_circus() {
    if (!video_start_generic()) return false;
    artwork_build_overlay(circus_overlay, overlay_first_pen);
    return true;
}

// Keeps the characters in generic_bitmap, where only the changed cells are redrawn, and copies
// that to the frame. Lines and sprite go on the frame alone, so they never have to be erased from
// the kept picture.
void draw_background(Bitmap* bitmap) {
    const Rectangle* clip = &Machine->visible_area;
    redraw_dirty_characters([clip](u32 offset) {
        // The offset counts cells row by row: offset 69 is column 5 of row 2 and is drawn at x 40,
        // y 16.
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset], 0, false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, clip, DRAW_OPAQUE);
    });
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
}

// Lines of the playfield: all their points lie on the 256 x 256 screen.
void plot(Bitmap* bitmap, int x, int y) { bitmap->put_pixel(x, y, Machine->pens[1]); }

// Both ends are included and the count runs down from x1, so with a step of 2 the far end is
// certain to be drawn: 1 to 255 gives the odd columns. The step must be positive, and an x0 beyond
// x1 draws nothing. No clip is applied here.
void horizontal(Bitmap* bitmap, int y, int x0, int x1, int step = 1) {
    for (int x = x1; x >= x0; x -= step) plot(bitmap, x, y);
}

void vertical(Bitmap* bitmap, int x, int y0, int y1, int step = 1) {
    for (int y = y1; y >= y0; y -= step) plot(bitmap, x, y);
}

// DRAW_PEN with pen 0 leaves the clear pixels of the sprite out, so the background and the lines
// show through around it.
void draw_sprite(Bitmap* bitmap, int x, int y) {
    drawgfx(bitmap, Machine->gfx[1], u32(board.sprite_code), 0, false, false, x, y,
            &Machine->visible_area, DRAW_PEN, 0);
}

// The order is fixed: the background is copied opaquely and would wipe out anything drawn before
// it, and the sprite comes last so that it passes in front of the lines.
void video_update_circus(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    horizontal(bitmap, 18, 0, 255);
    horizontal(bitmap, 249, 1, 255, 2);
    vertical(bitmap, 0, 18, 248);
    vertical(bitmap, 247, 18, 248);
    // Two pairs of ledges, 18 pixels long on either side of the screen.
    for (const int y : {137, 193}) {
        horizontal(bitmap, y, 0, 17);
        horizontal(bitmap, y, 231, 248);
    }
    draw_sprite(bitmap, board.sprite_x, board.sprite_y);
}

// Draws a box 25 pixels wide and 27 high with two small cells in its upper right part, divided at
// x + 8 and x + 16 and closed below at y + 10. From x 15 the uprights fall on 15, 23, 31 and 39,
// the last pixel column of a character cell, so they stay clear of the digits' own cells.
void score_box(Bitmap* bitmap, int x, int y) {
    horizontal(bitmap, y, x, x + 24);
    horizontal(bitmap, y + 26, x, x + 24);
    vertical(bitmap, x, y, y + 26);
    vertical(bitmap, x + 24, y, y + 26);
    horizontal(bitmap, y + 10, x + 8, x + 24);
    vertical(bitmap, x + 8, y, y + 10);
    vertical(bitmap, x + 16, y, y + 10);
}

void video_update_robotbwl(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    // Boxes in a row are 24 pixels apart, so neighbours share an upright: the right side of the
    // one at 15 is the left side of the one at 39. The second player's set is the same, 152 pixels
    // further right.
    for (const int x : {15, 39, 63}) {
        for (const int y : {31, 63, 95}) {
            score_box(bitmap, x, y);
            score_box(bitmap, x + 152, y);
        }
    }
    score_box(bitmap, 39, 127);
    score_box(bitmap, 191, 127);
    // Carries the inner line at 127 + 10 on to the left side of the tenth box, which gives it
    // three small cells where the others have two.
    horizontal(bitmap, 137, 39, 47);
    horizontal(bitmap, 137, 191, 199);
    vertical(bitmap, 103, 17, 205);
    vertical(bitmap, 152, 17, 205);
    vertical(bitmap, 111, 17, 203, 2);
    vertical(bitmap, 144, 17, 203, 2);
    // The pattern is 8 pixels square and not 16; the 8 added both ways puts it in the lower right
    // quarter of the place a full sprite would take.
    draw_sprite(bitmap, board.sprite_x + 8, board.sprite_y + 8);
}

// Crash draws no lines: its picture is made of characters and the sprite alone.
void video_update_crash(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    draw_sprite(bitmap, board.sprite_x, board.sprite_y);
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> circus_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,    HANDLER_RAM},
    {0x1000, 0x1fff, HANDLER_ROM,    HANDLER_ROM},
    {0x2000, 0x2000, {},             circus_sprite_y_w},
    {0x3000, 0x3000, {},             circus_sprite_x_w},
    {0x4000, 0x43ff, HANDLER_RAM,    {generic_videoram_w, &videoram, &videoram_size}},
    {0x8000, 0x8000, {},             circus_sprite_code_w},
    {0xa000, 0xa000, in_port_0_r,    {}},
    {0xc000, 0xc000, in_port_1_r,    {}},
    {0xd000, 0xd000, circus_port2_r, {}},
    {0xf000, 0xffff, HANDLER_ROM,    HANDLER_ROM},
};
// clang-format on

constexpr DACInterface circus_dac{1, {255}};
// Circus asks for this many colours because its overlay needs pens beyond the two of the picture;
// the other three machines ask for 2.
constexpr int overlay_colors = 33'022;

// The base of the other machines, which call it first and then replace parts. A change made here
// reaches all four unless the later function sets the same thing again.
void construct_circus(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 705'562)->memory(circus_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_circus;
    mdesc_set_timing(md, 57, 3500);
    mdesc_set_screen(md, 256, 256, {0, 247, 0, 255});
    md.video_flags = VIDEO_MARKS_DIRTY;
    md.gfx_decode_list = circus_graphics;
    mdesc_set_palette(md, overlay_colors, 2, palette_init_circus);
    mdesc_set_video(md, video_start_circus, video_update_circus);
    mdesc_add_sound(md, "", circus_dac);
}

// The calls after construct_circus must stay after it, since it sets the same graphics, palette
// and video functions. Memory map, timing and sound are kept.
void construct_robotbwl(MachineDescription& md) {
    construct_circus(md);
    md.gfx_decode_list = robotbwl_graphics;
    mdesc_set_palette(md, 2, 2, palette_init_circus);
    mdesc_set_video(md, video_start_generic, video_update_robotbwl);
}

// Differs from Circus in three things: gen_irq0_hold is given a count of 2, the palette has two
// colours, and the picture has no lines or overlay.
void construct_crash(MachineDescription& md) {
    construct_circus(md);
    mdesc_find_cpu(md, "main")->vblank_irq(gen_irq0_hold, 2);
    mdesc_set_palette(md, 2, 2, palette_init_circus);
    mdesc_set_video(md, video_start_generic, video_update_crash);
}

// Takes Crash's picture and palette and exchanges only the blanking handler.
void construct_ripcord(MachineDescription& md) {
    construct_crash(md);
    mdesc_find_cpu(md, "main")->vblank_irq(ripcord_vblank);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto paddle = port(analog(0xff, IPT_PADDLE,
    {.rest = 0x73, .min = 0x40, .max = 0xa7, .sensitivity = 30, .key_delta = 10}));

// The three ports in order are those read at 0xa000, 0xc000 and 0xd000. Blanking is active low in
// bit 7 of the second port here and on Rip Cord, but active high on Robot Bowl and Crash, so the
// port can't be shared between them.
constexpr auto circus_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x7c, IPT_UNUSED), active_high(0x80, IPT_COIN1)),
    port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "5"}, {0x02, "7"}, {0x03, "9"}}),
         dip(0x0c, "Coinage", {{0x0c, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default},
                               {0x00, "1 Coin/2 Credits"}}),
         dip(0x10, "Top Score", {{0x10, "Credit Awarded"}, {0x00, "No Award", is_default}}),
         dip(0x20, "Bonus", {{0x00, "Single Line", is_default}, {0x20, "Super Bonus"}}),
         unknown_switches<0x40>(), active_low(0x80, IPT_VBLANK)),
    paddle);

// With every switch at its default the second port holds 0x04 for the beer frame and 0x08 for the
// coinage, 0x0c together, before the blanking bit is added.
constexpr auto robotbwl_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_BUTTON1),
         active_high(0x04, IPT_BUTTON3, "Hook Right"), active_high(0x08, IPT_BUTTON4, "Hook Left"),
         active_high(0x10, IPT_BUTTON2), active_high(0x20, IPT_STICK_RIGHT),
         active_high(0x40, IPT_STICK_LEFT), active_high(0x80, IPT_COIN1)),
    port(unknown_switches<0x03>(),
         dip(0x04, "Beer Frame", {{0x00, "Off"}, {0x04, "On", is_default}}),
         dip(0x18, "Coinage", {{0x10, "2 Coins/1 Credit"}, {0x08, "1 Coin/1 Credit", is_default},
                               {0x00, "1 Coin - 2 Players game"}}),
         dip(0x60, "Bowl Timer", {{0x00, "3 seconds", is_default}, {0x20, "5 seconds"},
                                  {0x40, "7 seconds"}, {0x60, "9 seconds"}}),
         active_high(0x80, IPT_VBLANK)),
    port(active_high(0xff, IPT_UNUSED)));

// The button sits at 0x10, between the stick's bits 0x04, 0x08, 0x20 and 0x40.
constexpr auto crash_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         joystick_4way(1, {.up = 0x20, .down = 0x40, .left = 0x08, .right = 0x04}, Active::high),
         active_high(0x10, IPT_BUTTON1), active_high(0x80, IPT_COIN1)),
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"}}),
         dip(0x0c, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default},
                               {0x08, "1 Coin/2 Credits"}}),
         dip(0x10, "Top Score", {{0x00, "No Award", is_default}, {0x10, "Credit Awarded"}}),
         active_high(0x60, IPT_UNUSED), active_high(0x80, IPT_VBLANK)),
    port(active_high(0xff, IPT_UNUSED)));

// The top score switch works the other way round from Circus and Crash: here 0x00 awards the
// credit and 0x10 does not.
constexpr auto ripcord_ports = join(
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_BUTTON1), active_high(0x08, IPT_BUTTON2),
         active_high(0x70, IPT_UNUSED), active_high(0x80, IPT_COIN1)),
    port(dip(0x03, "Lives", {{0x00, "3"}, {0x01, "5"}, {0x02, "7"}, {0x03, "9", is_default}}),
         dip(0x0c, "Coinage", {{0x00, "2 Player - 1 Coin"}, {0x04, "1 Player - 1 Coin", is_default},
                               {0x08, "1 Player - 2 Coin"}}),
         dip(0x10, "Top Score", {{0x00, "Credit Awarded", is_default}, {0x10, "No Award"}}),
         active_high(0x60, IPT_UNUSED), active_low(0x80, IPT_VBLANK)),
    paddle);
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

// clang-format off
template <size_t N>
constexpr auto board_roms(u32 program_at, const char* const (&program)[N],
                          const char* const (&characters)[4], const char* sprites,
                          u32 sprite_length) {
    // Eight program images of 0x200 bytes follow one another from program_at, and the reload puts
    // the last one at 0xfe00 too, because the 6502 fetches its vectors from 0xfffa-0xffff. The
    // reload must directly follow the series, as it repeats the image loaded last. The four
    // character images make 0x800 bytes, 256 patterns of eight.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_series(program_at, 0x0200, program),
                rom_reload(0xfe00, 0x0200),
                rom_region(REGION_TYPE_GFX1, 0x0800, REGIONFLAG_DISPOSE),
                rom_series(0x0000, 0x0200, characters),
                rom_image(REGION_TYPE_GFX2, sprites, sprite_length, REGIONFLAG_DISPOSE));
}

// The images fill 0x1000-0x1fff, the lower ROM range of circus_map; their order in the list is
// their order in memory.
constexpr auto circus_roms = board_roms(0x1000,
    {"circus.1a", "circus.2a", "circus.3a", "circus.5a", "circus.6a", "circus.7a", "circus.8a",
     "circus.9a"},
    {"circus.4c", "circus.3c", "circus.2c", "circus.1c"}, "circus.14d", 0x200);

// Starting at 0xf000 the eighth image already lies at 0xfe00, so the reload writes the same bytes
// to the same place.
constexpr auto robotbwl_roms = board_roms(0xf000,
    {"robotbwl.1a", "robotbwl.2a", "robotbwl.3a", "robotbwl.5a", "robotbwl.6a", "robotbwl.7a",
     "robotbwl.8a", "robotbwl.9a"},
    {"robotbwl.4c", "robotbwl.3c", "robotbwl.2c", "robotbwl.1c"}, "robotbwl.14d", 0x20);

constexpr auto crash_roms = board_roms(0x1000,
    {"crash.a1", "crash.a2", "crash.a3", "crash.a4", "crash.a5", "crash.a6", "crash.a7",
     "crash.a8"},
    {"crash.c4", "crash.c3", "crash.c2", "crash.c1"}, "crash.d14", 0x200);

constexpr auto ripcord_roms = board_roms(0x1000,
    {"9027.1a", "9028.2a", "9029.4a", "9030.5a", "9031.6a", "9032.7a", "9033.8a", "9034.9a"},
    {"9026.5c", "9025.4c", "9024.2c", "9023.1c"}, "9035.14d", 0x200);

// Each record ties together a machine, its ports and its ROMs, which have to agree: robotbwl_roms,
// for one, carries a sprite ROM that only robotbwl_graphics can read.
constexpr GameRecord games[] = {
    {"circus", "", "1977", "Circus", "Exidy",
     construct_circus, circus_ports, circus_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
    {"robotbwl", "", "1977", "Robot Bowl", "Exidy",
     construct_robotbwl, robotbwl_ports, robotbwl_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
    {"crash", "", "1979", "Crash", "Exidy",
     construct_crash, crash_ports, crash_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
    {"ripcord", "", "1977", "Rip Cord", "Exidy",
     construct_ripcord, ripcord_ports, ripcord_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other files refer
// to the table.
extern const GameTable circus_games{games};

}  // namespace vesk
