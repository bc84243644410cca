// Chuo's Time Limit board: a Z80 with a background of 64 x 32 tiles that scrolls as a whole, 64
// sprites of 16 x 16 and a fixed layer of characters over everything. The sound board is The Pit's,
// a Z80 with two AY-8910s, which the main CPU can reset.
#include <algorithm>
#include <utility>

#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Builds each frame from three layers and passes sound commands to a second Z80. Tile writes mark
// bg_dirty; once a frame draw_background brings generic_bitmap up to date, timelimt_video_update
// copies it scrolled, then lays the sprites and the front characters over it. The board struct
// carries the scroll and the NMI switch from the write handlers to the drawing and the vblank
// interrupt. timelimt_video_start has to make the dirty bytes and the bitmap before the first tile
// write or frame. The constant here is the sound CPU's place in the order in which
// construct_timelimt adds the two.
constexpr int sound_cpu = 1;

// Time Limit's blue gun weighs more than the usual network's.
constexpr ResistorWeights blue_gun{{0x4f, 0xa8}};

// `videoram` holds the 32 x 32 characters in front, drawn afresh each frame.
MappedRam<u8> timelimt_bg_videoram;  // 64 x 32 tiles, redrawn where they change
// One flag for each background tile, not zero while the bitmap is out of date; tile and flag share
// an index.
std::span<u8> bg_dirty;

struct {
    // Written in two parts, the low eight bits and bit 8, so a frame drawn between the two writes
    // shows a mixture.
    u16 timelimt_scrollx = 0;  // 9 bits
    u8 timelimt_scrolly = 0;
    bool timelimt_nmi_enabled = false;
} board;

bool timelimt_video_start() {
    start_state("timelimt", board, board.timelimt_scrollx, board.timelimt_scrolly,
                board.timelimt_nmi_enabled);
    // The flags take their count from the mapped RAM, and all start set so that the first frame
    // draws the whole 512 x 256 bitmap, 64 x 32 tiles of 8 pixels.
    bg_dirty = tracked_array<u8>(timelimt_bg_videoram.count());
    std::ranges::fill(bg_dirty, 1);
    generic_bitmap = tracked_bitmap_create(512, 256);
    return !bg_dirty.empty() && generic_bitmap != nullptr;
}

void timelimt_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 64; ++i) palette_set_color(i, color_from_BBGGGRRR(prom[i], blue_gun));
}

// --- Video --------------------------------------------------------------------------------------

// A row of 64 tiles after another.
void draw_background(bool all) {
    for (u32 index = 0; index < bg_dirty.size(); ++index) {
        // The exchange stands first so that a full redraw clears the flags as well; with the test
        // of `all` in front, the same tiles would be drawn again a frame later.
        if (!std::exchange(bg_dirty[index], 0) && !all) continue;
        drawgfx(generic_bitmap, Machine->gfx[1], timelimt_bg_videoram[index], 0, false, false,
                8 * int(index % 64), 8 * int(index / 64), nullptr, DRAW_OPAQUE, 0);
    }
}

void draw_sprites(Bitmap* bitmap) {
    const auto draw = [&](auto sprite) {
        // Bits 7 and 6 of byte 2 go into the code crossed over: with 0x05 in byte 1, 0x80 in byte
        // 2 gives code 0x45 and 0x40 gives 0x85.
        const u32 code = (sprite[1] & 0x3fu) | bit(sprite[2], 7) << 6 | bit(sprite[2], 6) << 7;
        drawgfx(bitmap, Machine->gfx[2], code, sprite[2] & 7u, bit(sprite[1], 6), bit(sprite[1], 7),
                sprite[3], 240 - sprite[0], &Machine->visible_area, DRAW_PEN, 0);
    };
    // Walked from the end, so an earlier entry is drawn later and covers the ones after it.
    walk_sprites<4>(std::span(spriteram, spriteram_size), draw, {.backwards = true});
}

void timelimt_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    // The bitmap must be current before it is copied; a changed video attribute makes every tile
    // count as changed.
    draw_background(vh_attribute_changed());
    // The offsets are negative because a growing scroll value moves the picture left and up.
    const int row_scroll[] = {-int(board.timelimt_scrollx & 0x1ff)};
    const int column_scroll[] = {-int(board.timelimt_scrolly)};
    copybitmap_scroll(bitmap, generic_bitmap, row_scroll, column_scroll, clip, DRAW_OPAQUE);
    draw_sprites(bitmap);
    // Drawn last and with pen 0 left out, so the characters cover the sprites and let them show
    // through their empty parts.
    for (u32 index = 0; index < videoram_size; ++index) {
        drawgfx(bitmap, Machine->gfx[0], videoram[index], 0, false, false, 8 * int(index % 32),
                8 * int(index / 32), clip, DRAW_PEN, 0);
    }
}

// --- The board ----------------------------------------------------------------------------------

void timelimt_irq() {
    // The vblank interrupt is dropped, not held back, while the switch is off: turning it on later
    // waits for the next vblank.
    if (board.timelimt_nmi_enabled) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// After a reset no NMI comes until the program writes a byte with bit 0 set to 0xb000.
void timelimt_machine_reset() {
    sound_latch_set_cleared_value(0);
    board.timelimt_nmi_enabled = false;
}

void timelimt_nmi_enable_w(u32, u8 data) { board.timelimt_nmi_enabled = bit(data, 0); }

void timelimt_sound_reset_w(u32, u8 data) {
    // Each write with bit 0 set gives one reset pulse; a write with it clear does nothing, so the
    // sound CPU is never held in reset from here.
    if (bit(data, 0)) cpu_drive_reset_line(sound_cpu, LINE_PULSE);
}

void timelimt_bg_videoram_w(u32 offset, u8 data) {
    // Writing the same byte again costs no redraw.
    if (timelimt_bg_videoram[offset] == data) return;
    timelimt_bg_videoram[offset] = data;
    bg_dirty[offset % bg_dirty.size()] = 1;
}

void timelimt_scroll_x_lsb_w(u32, u8 data) {
    // Each half keeps the other's bits: 0x34 here and 1 in the high part make 0x134, a scroll of
    // 308 pixels.
    board.timelimt_scrollx = u16((board.timelimt_scrollx & 0x100) | data);
}
void timelimt_scroll_x_msb_w(u32, u8 data) {
    board.timelimt_scrollx = u16((board.timelimt_scrollx & 0xff) | bit(data, 0) << 8);
}
void timelimt_scroll_y_w(u32, u8 data) { board.timelimt_scrolly = data; }

// clang-format off
constexpr MapRow<u8> timelimt_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM,         {HANDLER_RAM, &videoram, &videoram_size}},
    {0x9000, 0x97ff, HANDLER_RAM,         {timelimt_bg_videoram_w, &timelimt_bg_videoram}},
    {0x9800, 0x98ff, HANDLER_RAM,         {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa000, 0xa000, in_port_0_r,         {}},
    {0xa800, 0xa800, in_port_1_r,         {}},
    {0xb000, 0xb000, in_port_2_r,         timelimt_nmi_enable_w},
    {0xb003, 0xb003, {},                  timelimt_sound_reset_w},
    {0xb800, 0xb800, HANDLER_NOP,         sound_latch_w},
    {0xc800, 0xc800, {},                  timelimt_scroll_x_lsb_w},
    {0xc801, 0xc801, {},                  timelimt_scroll_x_msb_w},
    {0xc802, 0xc802, {},                  timelimt_scroll_y_w},
    {0xc803, 0xc804, {},                  HANDLER_NOP},
};

// The watchdog is kicked by reading I/O port 0, not through the memory map.
constexpr MapRow<u8> timelimt_io[] = {
    {0x00, 0x00, watchdog_kick_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x3800, 0x3bff, HANDLER_RAM, HANDLER_RAM},
};

// Each chip has a pair of addresses, select at the even one and data at the odd one; reading
// either returns the chip's data.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, {},              numbered_latch_clear_w<1>},
    {0x8c, 0x8c, AY8910_data_0_r, AY8910_select_0_w},
    {0x8d, 0x8d, AY8910_data_0_r, AY8910_data_0_w},
    {0x8e, 0x8e, AY8910_data_1_r, AY8910_select_1_w},
    {0x8f, 0x8f, AY8910_data_1_r, AY8910_data_1_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Three planes of 32 bytes make 96 bytes a sprite, so the 0x6000 bytes of the region hold 256, the
// full reach of draw_sprites' eight-bit code.
constexpr GraphicsLayout sprite_layout = planar_layout(16, 3);

// The drawing code picks these by position: 0 the front characters, 1 the background, 2 the
// sprites. The characters take colours 32-47, the background 0-15, and the sprites' eight sets of
// eight span all 64.
constexpr GraphicsDecodeEntry timelimt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 32, 1},
    {REGION_TYPE_GFX2, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 8},
};

// The sound program reads the latch through port A of the second chip.
constexpr AY8910Interface timelimt_ay8910{
    .num = 2,
    .baseclock = 1'536'000,
    .mixing_level = {25, 25},
    .portAread = {nullptr, sound_latch_r},
};

void construct_timelimt(MachineDescription& md) {
    // The main CPU must be added first: timelimt_irq drives CPU 0 and sound_cpu is 1.
    mdesc_add_cpu(md, "main", CPU_Z80, 5'000'000)
        ->memory(timelimt_map)
        .ports(timelimt_io)
        .vblank_irq(timelimt_irq);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold);
    // The CPUs take turns 50 times a frame, which limits how long a sound command or a reset pulse
    // waits for the other side.
    md.slices_per_frame = 50;
    md.machine_reset_fn = timelimt_machine_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = timelimt_graphics;
    mdesc_set_palette(md, 64, 64, timelimt_palette_init);
    mdesc_set_video(md, timelimt_video_start, timelimt_video_update);
    mdesc_add_sound(md, "", timelimt_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// The switches' names are known, but not their bits: Coinage (three bits), Lives, two Unknown,
// Invincibility.
// clang-format off
constexpr auto timelimt_ports = join(
    port(joystick_4way(1, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}, Active::high),
         buttons(1, {0x10}, Active::high)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
         active_high(0x04, IPT_START1), active_high(0x08, IPT_START2)),
    port(unknown_switches<0xff>(Active::high)));
// clang-format on

constexpr auto timelimt_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x8000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x6000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x40));

constexpr GameRecord games[] = {
    {"timelimt", "", "1983", "Time Limit", "Chuo Co. Ltd", construct_timelimt, timelimt_ports,
     timelimt_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
};

}  // namespace

// A const object at namespace scope is private to its source file unless it is declared extern.
extern const GameTable timelimt_games{games};

}  // namespace vesk
