// Tehkan's Pinball Action board: a Z80 with a background of 8x8 characters kept in a bitmap of its
// own, a foreground of 8x8 characters, 16x16 and 32x32 sprites, and a register that shakes all of
// them sideways; and the three-AY sound board of Solomon's Key, here with vectored interrupts.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tehkan_sound.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> background_codes;
// Bits 0 to 3 pick the colour, bits 4 to 6 become bits 8 to 10 of the character code, and bit 7
// flips the cell top to bottom.
MappedRam<u8> background_attributes;
// One flag for each background cell, set by a changed write to its code or attribute and cleared
// when draw_background has passed it.
std::span<u8> background_dirty;
// Holds the background without the shake. The shake is added when the bitmap is copied to the
// screen, so shaking the table redraws no cells.
Bitmap* background_bitmap;

struct {
    u8 flipscreen = 0;
    u8 shake = 3;  // as written; the picture moves 3 - shake pixels right
} video;

constexpr GraphicsLayout foreground_layout = planar_layout(8, 3);
constexpr GraphicsLayout background_layout = planar_layout(8, 4);
// 128 sprites at 32 bytes a plane take 0x1000 bytes, which is the offset where the large sprites
// start in the same region.
constexpr GraphicsLayout small_sprite_layout = with_total(planar_layout(16, 3), 128);

// The order here gives the numbers used with Machine->gfx: 0 foreground, 1 background, 2 small
// sprites, 3 large ones. Foreground and sprites share colours 0 to 127 as 16 sets of 8; the
// background has 128 to 255 as 8 sets of 16.
constexpr GraphicsDecodeEntry pbaction_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &background_layout, 128, 8},
    {REGION_TYPE_GFX3, 0, &small_sprite_layout, 0, 16},
    {REGION_TYPE_GFX3, 0x1000, &tehkan_large_sprite_layout, 0, 16},
};

// The result is signed: a register of 3 gives 0, 0 gives 3 to the right, and 10 gives -7, which is
// 7 to the left.
int shake() { return 3 - video.shake; }

// Codes and attributes go through the same handler because they share one dirty array: a change to
// either means the same cell must be drawn again.
template <MappedRam<u8>& Ram>
void background_w(u32 offset, u8 data) {
    // Writing the value already there leaves the cell's flag alone, so a program that rewrites its
    // screen costs no drawing.
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    wrapped(background_dirty, offset) = 1;
}

constexpr auto& pbaction_videoram2_w = background_w<background_codes>;
constexpr auto& pbaction_colorram2_w = background_w<background_attributes>;

// The cells lie in the background bitmap already turned, so a change of flip must be noticed and
// make draw_background redraw them all. The shake below needs no such notice, as it is applied
// afresh at each update.
void pbaction_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flipscreen, u8(data & 1)); }
void pbaction_scroll_w(u32, u8 data) { video.shake = data; }

bool video_start_pbaction() {
    start_state("pbaction", video, video.flipscreen, video.shake);
    if (!video_start_generic()) return false;
    // The size comes from the mapped RAM, so the memory map must be in place before this runs.
    background_dirty = tracked_array<u8>(background_codes.count());
    // The new bitmap holds no picture yet; with all the flags set, the first update draws the
    // whole of it.
    std::ranges::fill(background_dirty, 1);
    background_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return !background_dirty.empty() && background_bitmap;
}

// A cell's place and flips on the screen, as the flip turns it.
struct Cell {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

// Offset 33 is column 1, row 1, so it lands at 8, 8; with the screen flipped it lands at 240, 240.
// The flip also inverts the cell's own flips, so a cell that is already flipped comes out
// unflipped.
Cell cell_at(u32 offset, bool flip_x, bool flip_y) {
    const bool flip = video.flipscreen != 0;
    const int column = int(offset % 32);
    const int row = int(offset / 32);
    return {8 * (flip ? 31 - column : column), 8 * (flip ? 31 - row : row), flip_x != flip,
            flip_y != flip};
}

void draw_background(bool all) {
    for (u32 offset = 0; offset < background_dirty.size(); ++offset) {
        // The exchange must stand first in the condition. With `all` tested first, a full redraw
        // would leave the flags set and the same cells would be drawn again at the next update.
        if (!std::exchange(background_dirty[offset], 0) && !all) continue;
        const u8 attribute = background_attributes[offset];
        const Cell cell = cell_at(offset, false, bit(attribute, 7));
        // Code 0x12 with attribute 0x35 draws character 0x312 in colour 5. Drawing is opaque, so
        // the cell's former picture is fully replaced.
        drawgfx(background_bitmap, Machine->gfx[1],
                background_codes[offset] + ((attribute & 0x70u) << 4), attribute & 15u, cell.flip_x,
                cell.flip_y, cell.x, cell.y, nullptr, DRAW_OPAQUE);
    }
}

// Four bytes a sprite: size and code; flips and colour; y; x. A large sprite takes two entries,
// and the one after it is not drawn. The first entry is drawn last, on top.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = video.flipscreen != 0;
    const std::span<const u8> ram(spriteram, spriteram_size);
    // `number` is the entry's place in sprite RAM, not its turn in the walk, which is why it can
    // be used to look at the entry before.
    walk_sprites<4>(ram,
                    [&](auto sprite, u32 number) {
                        // Entry 0 has nothing before it, so it skips the test. The test reads the
                        // size bit alone, even of an entry that was itself passed over: of a run
                        // of entries with bit 7 set, the first is drawn.
                        if (number > 0 && bit(ram[4 * (number - 1)], 7)) return;
                        const bool large = bit(sprite[0], 7);
                        int x = sprite[3];
                        int y = (large ? 225 : 241) - sprite[2];
                        bool flip_x = bit(sprite[1], 6);
                        bool flip_y = bit(sprite[1], 7);
                        if (flip) {
                            // Mirrors the sprite in 256 columns: its left edge becomes 256 less
                            // its width less x.
                            x = (large ? 224 : 240) - sprite[3];
                            y = sprite[2];
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // The eight-bit x counter runs on past column 255 to column 0, as it
                        // does for the foreground: what a sprite puts past one side shows at the
                        // other.
                        const int place = (x + shake()) & 0xff;
                        // A small sprite at 250 is drawn at 250 and at -6: six columns show at the
                        // right edge and the other ten at columns 0 to 9.
                        for (const int at : {place, place - 256}) {
                            drawgfx(bitmap, Machine->gfx[large ? 3 : 2], sprite[0], sprite[1] & 15u,
                                    flip_x, flip_y, at, y, clip, DRAW_PEN, 0);
                        }
                    },
                    {.backwards = true});
}

// Each cell twice, so that one pushed past the right edge comes back at the left.
void draw_foreground(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        // The foreground is drawn whole at each update, so the flags that the generic write
        // handlers set are cleared without being tested.
        videoram_dirty[offset] = 0;
        const u8 attribute = colorram[offset];
        const Cell cell = cell_at(offset, bit(attribute, 6), bit(attribute, 7));
        // With a shake of 3, column 31 moves from 248 to 251. The copies at 251 and -5 put five of
        // its columns at the right edge and three at the left.
        const int x = (cell.x + shake()) & 0xff;
        for (const int place : {x, x - 256}) {
            // Attribute bits 4 and 5 become bits 8 and 9 of the code. Pen 0 is left out, so
            // sprites and background show through.
            drawgfx(bitmap, Machine->gfx[0], videoram[offset] + ((attribute & 0x30u) << 4),
                    attribute & 15u, cell.flip_x, cell.flip_y, place, cell.y, clip, DRAW_PEN, 0);
        }
    }
}

// The order sets the priority: the opaque background covers the old frame, sprites go over it, and
// the foreground goes over the sprites.
void video_update_pbaction(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(vh_attribute_changed());
    // A single entry scrolls the whole bitmap sideways as one piece; the empty list after it means
    // no vertical scroll.
    const int scroll[] = {shake()};
    copybitmap_scroll(bitmap, background_bitmap, scroll, {}, clip, DRAW_OPAQUE);
    draw_sprites(bitmap, clip);
    draw_foreground(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .vector = 0x00};
constexpr auto& pbaction_sh_command_w = command_w<sound_command>;

void pbaction_sound_interrupt() { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0x02); }

// clang-format off
constexpr MapRow<u8> pbaction_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd400, 0xd7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xd800, 0xdbff, HANDLER_RAM, {pbaction_videoram2_w, &background_codes}},
    {0xdc00, 0xdfff, HANDLER_RAM, {pbaction_colorram2_w, &background_attributes}},
    {0xe000, 0xe07f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe400, 0xe5ff, HANDLER_RAM, {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0xe600, 0xe600, in_port_0_r, interrupt_enable_w},
    {0xe601, 0xe601, in_port_1_r, {}},
    {0xe602, 0xe602, in_port_2_r, {}},
    {0xe604, 0xe604, in_port_3_r, pbaction_flipscreen_w},
    {0xe605, 0xe605, in_port_4_r, {}},
    {0xe606, 0xe606, HANDLER_NOP, pbaction_scroll_w},
    {0xe800, 0xe800, {},          pbaction_sh_command_w},
};
// clang-format on

constexpr AY8910Interface pbaction_ay8910_interface = tehkan_sound_ay8910(25);

void construct_pbaction(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(pbaction_map).vblank_irq(gen_nmi_pulse);
    // This must be the second CPU added, because sound_command and pbaction_sound_interrupt
    // address it as number 1. Its interrupt comes twice a frame.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, tehkan_sound_clock)
        ->memory(tehkan_sound_map<0x1fff>)
        .ports(tehkan_sound_ports)
        .vblank_irq(pbaction_sound_interrupt, 2);
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = pbaction_gfxdecodeinfo;
    // The palette RAM at e400 to e5ff has 0x200 bytes, two for each of these colours.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_pbaction, video_update_pbaction);
    mdesc_add_sound(md, "", pbaction_ay8910_interface);
}

// --- Inputs: active high ------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(buttons(number, {0x08, 0x10, 0x01, 0x04}, Active::high));
}

// clang-format off
constexpr auto input_ports_pbaction = join(
    player(1), player(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2)),
    port(dip(0x03, "Coin B", {{0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"},
                              {0x02, "1 Coin/3 Credits"}, {0x03, "1 Coin/6 Credits"}}),
         dip(0x0c, "Coin A", {{0x04, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                              {0x08, "1 Coin/2 Credits"}, {0x0c, "1 Coin/3 Credits"}}),
         dip(0x30, "Lives", {{0x30, "2"}, {0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}}),
         cabinet(0x40, 0x40),
         dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}})),
    port(dip(0x07, "Bonus Life", {{0x01, "70K 200K 1000K"}, {0x00, "70K 200K", is_default},
                                  {0x04, "100K 300K 1000K"}, {0x03, "100K 300K"}, {0x02, "100K"},
                                  {0x06, "200K 1000K"}, {0x05, "200K"}, {0x07, "None"}}),
         dip(0x08, "Extra", {{0x00, "Easy", is_default}, {0x08, "Hard"}}),
         dip(0x30, "Difficulty (Flippers)", {{0x00, "Easy", is_default}, {0x10, "Medium"},
                                             {0x20, "Hard"}, {0x30, "Hardest"}}),
         dip(0xc0, "Difficulty (Outlanes)", {{0x00, "Easy", is_default}, {0x40, "Medium"},
                                             {0x80, "Hard"}, {0xc0, "Hardest"}})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto pbaction_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0xa000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0x6000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x6000, REGIONFLAG_DISPOSE)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord pbaction{"pbaction", "", "1985", "Pinball Action (set 1)", "Tehkan",
    construct_pbaction, input_ports_pbaction, pbaction_roms, ORIENT_ROT90};

// The second set takes its machine, inputs and ROM layout from the first.
constexpr GameRecord games[] = {
    pbaction,
    clone_of(pbaction, "pbactio2", "Pinball Action (set 2)"),
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its source file by default; extern lets the rest
// of the program link to the table.
extern const GameTable pbaction_games{games};

}  // namespace vesk
