// Comad's pinball board: a 68000 draws the playfield into a 512 x 256 bitmap of 15-bit colours,
// under a layer of 16 x 8 text tiles and sprites of square groups of 8 x 8 tiles drawn in two
// passes round it; a Z80 plays a YM3812 and an OKI M6295. The monitor stands on its side, and its
// pixels are twice as tall as wide.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// The main CPU's writes shape three kinds of picture data: bitmap words, painted into
// generic_bitmap as they arrive, and text and sprite RAM, read afresh when a frame is drawn. A
// frame goes down in a fixed order: scrolled bitmap, sprites of pass 0, text tiles, sprites of
// pass 1. One value, board.scroll_x, shifts the layers sideways together. Since the bitmap is kept
// as finished pixels and not rebuilt each frame, it has to be repainted from bitmap_ram at start
// and after a state loads. Sound commands pass through a latch, and an NMI tells the sound CPU to
// fetch them.
constexpr int sound_cpu = 1;
// The pens below this are the 0x400 that the palette RAM at 0xa01000-0xa017ff sets, one word each;
// the fixed colours must start past them or palette writes would change the bitmap.
constexpr u32 fixed_colors = 0x400;  // where the bitmap's 32768 colours begin
// 64 columns by 32 rows make 2048 cells, which is the 0x1000 bytes that the map gives text_colors
// and text_codes each.
constexpr u32 text_tiles = 64 * 32;

// This RAM and text_codes run in parallel: the same index in both describes one cell.
MappedRam<u16> text_colors;
MappedRam<u16> text_codes;
MappedRam<u16> bitmap_ram;  // 512 x 256 words

struct {
    // Added to x when a layer is drawn, so a negative value moves the picture left. It stays 0
    // until the game first writes the scroll register.
    int scroll_x = 0;
} board;

// --- Video --------------------------------------------------------------------------------------

// Green, red and blue, five bits each from the top of the colour's number.
void galspnbl_palette_init(std::span<u8> palette, std::span<u16>, std::span<const u8>) {
    // Repeating the top three bits at the bottom stretches 0-31 over the whole of 0-255: 31 gives
    // 248 + 7 = 255 and 16 gives 128 + 4 = 132, where a bare shift would end at 248.
    const auto widen = [](u32 v) { return u8(v << 3 | v >> 2); };
    for (u32 i = 0; i < 0x8000; ++i) {
        const u32 at = 3 * (fixed_colors + i);
        // Stops at the end of a palette shorter than 0x8400 colours instead of writing past it.
        if (at + 2 >= palette.size()) break;
        // The palette's bytes go red, green, blue, while the colour's number has green on top,
        // hence bits 5-9 first, then 10-14, then 0-4.
        palette[at] = widen(bits(i, 5, 5));
        palette[at + 1] = widen(bits(i, 10, 5));
        palette[at + 2] = widen(bits(i, 0, 5));
    }
}

// An offset is nine bits of x below eight bits of y: 0xa03 is x 3, y 5. The word's lowest bit is
// dropped to leave a 15-bit colour, so 0x8000 becomes colour 0x4000 and pen 0x4400, a middling
// green.
void plot_pixel(u32 offset) {
    generic_bitmap->put_pixel(int(offset & 0x1ff), int(offset >> 9 & 0xff),
                              Machine->pens[fixed_colors + (bitmap_ram[offset] >> 1)]);
}

void galspnbl_bitmap_w(u32 offset, u16 data, u16 mem_mask) {
    // A byte write changes half of the word, so the pixel must be plotted from the merged word in
    // RAM and not from data, which holds just the new half.
    combine_data(bitmap_ram[offset], data, mem_mask);
    plot_pixel(offset);
}

// The bitmap is drawn again from its RAM after a state loads.
void repaint_bitmap() {
    // Goes through the same plot_pixel as a live write, so a repainted picture matches one built
    // write by write.
    for (u32 offset = 0; offset < bitmap_ram.count(); ++offset) plot_pixel(offset);
}

bool galspnbl_video_start() {
    // The scroll has to be in the saved state because the register that sets it can't be read
    // back; the pixels need no saving, as they follow from bitmap_ram.
    start_state("galspnbl", board, board.scroll_x);
    // The bitmap must exist before repaint_bitmap plots into it; on failure the start is abandoned
    // with nothing painted.
    if (!plain_bitmap_video_start()) return false;
    // The RAM starts cleared, and a word of 0 shows the first fixed colour, not the palette's.
    repaint_bitmap();
    ss_register_postload_func(repaint_bitmap);
    return true;
}

// The tile of column c and row r of an n x n sprite: c's and r's bits taken in turn, c's first.
constexpr u32 interleaved(u32 c, u32 r) {
    // For c = 5 (101) and r = 3 (011) the bits give 1 + 2 + 8 + 16 = 27. Three rounds suffice
    // because a sprite is at most 8 tiles on a side. Tiles 0-3 thus form the top left 2 x 2 block
    // whatever the sprite's size.
    u32 m = 0;
    for (u32 b = 0; b < 3; ++b) m |= (c >> b & 1) << (2 * b) | (r >> b & 1) << (2 * b + 1);
    return m;
}

// Draws the entries whose attribute bit 5 equals pass: 0 lies under the text, 1 over it. An entry
// is eight words, of which the first five are used: attributes, tile, size and colour, y, x.
// Walking backwards leaves the earliest entry on top within a pass.
void galspnbl_sprite_pass(Bitmap* bitmap, u32 pass) {
    const Rectangle* clip = &Machine->visible_area;
    const bool odd_frame = cpu_frame_number() & 1;
    walk_sprites<8>(std::span(spriteram16, spriteram_size / 2),
                    [&](auto sprite) {
                        const u16 attributes = sprite[0];
                        // Bit 2 enables the entry. Bit 6 makes it blink by showing it on odd
                        // frames alone; both passes read the same frame number, so the two agree
                        // within a frame.
                        if (!bit(attributes, 2) || (bit(attributes, 6) && !odd_frame)) return;
                        if (bit(attributes, 5) != bool(pass)) return;
                        const bool flip_x = bit(attributes, 0);
                        const bool flip_y = bit(attributes, 1);
                        // The two size bits give a side of 1, 2, 4 or 8 tiles, so the largest
                        // sprite is 64 x 64 pixels.
                        const u32 n = 1u << bits(sprite[2], 0, 2);
                        const u32 color = bits(sprite[2], 4, 4);
                        const int x = int(sprite[4]) + board.scroll_x;
                        const int y = int(sprite[3]);
                        for (u32 r = 0; r < n; ++r) {
                            for (u32 c = 0; c < n; ++c) {
                                // A flip has to mirror the tiles' places as well as their pixels,
                                // which drawgfx does. With n = 4 and flip_x, column 0 lands at x +
                                // 24, while its tile number stays that of column 0.
                                const int sx = x + 8 * int(flip_x ? n - 1 - c : c);
                                const int sy = y + 8 * int(flip_y ? n - 1 - r : r);
                                drawgfx(bitmap, Machine->gfx[1], sprite[1] + interleaved(c, r),
                                        color, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0);
                            }
                        }
                    },
                    {.backwards = true});
}

void galspnbl_screen_draw(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    const int scroll[] = {board.scroll_x};
    // The opaque copy comes first and serves as the background, so nothing clears the screen
    // beforehand.
    copybitmap_scroll(bitmap, generic_bitmap, scroll, {}, clip, DRAW_OPAQUE);
    galspnbl_sprite_pass(bitmap, 0);
    for (u32 i = 0; i < text_tiles; ++i) {
        const u16 color = text_colors[i];
        // A set bit 3 hides the cell. Cell 70, if shown, is column 6 of row 1 and lands at x 96
        // plus the scroll, y 8; its pen 0 lets the bitmap and the first sprite pass show through.
        if (bit(color, 3)) continue;
        drawgfx(bitmap, Machine->gfx[0], text_codes[i], bits(color, 4, 4), false, false,
                int(i % 64) * 16 + board.scroll_x, int(i / 64) * 8, clip, DRAW_PEN, 0);
    }
    galspnbl_sprite_pass(bitmap, 1);
}

// --- The board ----------------------------------------------------------------------------------

void galspnbl_scroll_w(u32, u16 data, u16 mem_mask) {
    // A register value of 4 puts the picture at its resting place; 0 moves it 4 pixels right and
    // 0xff moves it 251 left. A write to the high byte alone leaves the scroll as it was.
    if (accessing_low_byte(mem_mask)) board.scroll_x = 4 - int(data & 0xff);
}

void galspnbl_snd_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The latch is filled before the NMI is pulsed, so that the handler finds the new command at
    // 0xfc20 and not the one before.
    sound_latch_w(0, u8(data));
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

void galspnbl_opl_irq(int state) {
    // The line follows the chip's own state, staying asserted until the YM3812 drops it, unlike
    // the pulse used for commands.
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u16> galspnbl_map[] = {
    {0x000000, 0x3fffff, HANDLER_ROM,      HANDLER_ROM},
    {0x700000, 0x703fff, HANDLER_RAM,      HANDLER_RAM},
    {0x708000, 0x70ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x800000, 0x803fff, HANDLER_RAM,      HANDLER_RAM},
    {0x808000, 0x80ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x880000, 0x880fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x8ff400, 0x8fffff, {},               HANDLER_NOP},
    {0x900000, 0x900fff, HANDLER_RAM,      {HANDLER_RAM, &text_colors}},
    {0x901000, 0x903fff, {},               HANDLER_NOP},
    {0x904000, 0x904fff, HANDLER_RAM,      {HANDLER_RAM, &text_codes}},
    {0x905000, 0x907fff, {},               HANDLER_NOP},
    {0x980000, 0x9bffff, HANDLER_RAM,      {galspnbl_bitmap_w, &bitmap_ram}},
    {0xa00000, 0xa00fff, {},               HANDLER_NOP},
    {0xa01000, 0xa017ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0xa01800, 0xa027ff, {},               HANDLER_NOP},
    {0xa80000, 0xa80001, in_port_0_word_r, {}},
    {0xa80010, 0xa80011, in_port_1_word_r, galspnbl_snd_cmd_w},
    {0xa80020, 0xa80021, in_port_2_word_r, HANDLER_NOP},
    {0xa80030, 0xa80031, in_port_3_word_r, HANDLER_NOP},
    {0xa80040, 0xa80041, in_port_4_word_r, {}},
    {0xa80050, 0xa80051, {},               galspnbl_scroll_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xf810, 0xf810, {},                  YM3812_select_0_w},
    {0xf811, 0xf811, {},                  YM3812_data_0_w},
    {0xfc00, 0xfc00, HANDLER_NOP,         HANDLER_NOP},
    {0xfc20, 0xfc20, sound_latch_r,       {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Four bits a pixel; of each pair of pixels one half of the region holds two, the other the next.
constexpr u32 half = REGION_FRACTION(1, 2);
// Bit offsets for eight pixels: byte 0 of the first half holds pixels 0 and 1, byte 0 of the
// second half pixels 2 and 3, then byte 1 of each likewise. A row therefore takes 16 bits in each
// half, which is the layouts' step from row to row.
constexpr BitOffsets eight_across{0, 4, half, half + 4, 8, 12, half + 8, half + 12};

// A text tile is two 8 x 8 blocks side by side, the right one 128 bits after the left.
constexpr GraphicsLayout text_layout{.width = 16,
                                     .height = 8,
                                     .total = half,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = eight_across.repeated(2, 128),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 256};

constexpr GraphicsLayout sprite_layout{.width = 8,
                                       .height = 8,
                                       .total = half,
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = eight_across,
                                       .y_offset = steps(0, 8, 16),
                                       .element_increment = 128};

// The order is what drawgfx relies on: gfx[0] is text, gfx[1] sprites. Text colour 3 begins at pen
// 0x200 + 3 * 16 = 0x230; sprites use pens 0-0xff.
constexpr GraphicsDecodeEntry galspnbl_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0x200, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr YM3812Interface galspnbl_ym3812{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {100}, .irq_handler = {galspnbl_opl_irq}};

constexpr OKIM6295Interface galspnbl_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_galspnbl_board(MachineDescription& md) {
    // The CPUs are numbered in the order they are added, so the sound CPU must come second to
    // match sound_cpu.
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(galspnbl_map)
        .vblank_irq(gen_irq3_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {0, 511, 16, 239});
    md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    md.gfx_decode_list = galspnbl_graphics;
    // 0x400 pens from RAM and 0x8000 fixed ones add up to 0x8400.
    mdesc_set_palette(md, 0x8400, 0x400, galspnbl_palette_init);
    mdesc_set_video(md, galspnbl_video_start, galspnbl_screen_draw);
    mdesc_add_sound(md, "", galspnbl_ym3812);
    mdesc_add_sound(md, "", galspnbl_okim6295);
}

// --- Inputs -------------------------------------------------------------------------------------

// The flippers' buttons: Hot Pinball has button 2 on bit 4 of port 1 and button 4 on bit 5, Gals
// Pinball the other way round.
template <u32 Bit4, u32 Bit5>
constexpr auto galspnbl_ports =
    join(port(active_low(0x000f, IPT_UNKNOWN), active_low(0x0010, IPT_BUTTON1),
              active_low(0x0020, IPT_BUTTON3), active_low(0xffc0, IPT_UNKNOWN)),
         port(active_low(0x000f, IPT_UNKNOWN), active_low(0x0010, Bit4), active_low(0x0020, Bit5),
              active_low(0xffc0, IPT_UNKNOWN)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x0004, IPT_START1), active_low(0xfff8, IPT_UNKNOWN)),
         port(unknown_switches<0x001f>(), on_when_low(0x0020, "Slide Show"),
              dip(0x0040, "Demo Sounds", {{0x0040, "Off"}, {0x0000, "On", is_default}}),
              unknown_switches<0xff80>()),
         port(unknown_switches<0xffff>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto galspnbl_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x400000), rom_interleaved(0x000000, 0x80000, {"", ""}),
         rom_interleaved(0x100000, 0x80000, {"", ""}), rom_interleaved(0x200000, 0x80000, {"", ""}),
         rom_interleaved(0x300000, 0x80000, {"", ""}), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_region_series(REGION_TYPE_GFX1, 0x80000, {"", ""}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x40000, {"", ""}, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// The two games share the board and the ROM layout and differ in which way round the flipper
// buttons are wired.
constexpr GameRecord games[] = {
    {"hotpinbl", "", "1995", "Hot Pinball", "Comad & New Japan System", construct_galspnbl_board,
     galspnbl_ports<IPT_BUTTON2, IPT_BUTTON4>, galspnbl_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL},
    {"galspnbl", "", "1996", "Gals Pinball", "Comad", construct_galspnbl_board,
     galspnbl_ports<IPT_BUTTON4, IPT_BUTTON2>, galspnbl_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// A const object has internal linkage by default; extern lets other source files refer to the
// table.
extern const GameTable galspnbl_games{games};

}  // namespace vesk
