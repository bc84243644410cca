// Taito's Volfied board, 1989: a 68000 at 8 MHz that draws into two pages of 512 x 256 pixels of
// 16 bits through a mask of the bits it may change, a PC090OJ's sprites over the page shown, and
// a sound Z80 behind a TC0140SYT with a YM2203.
#include <algorithm>
#include <vector>

#include "audio/fm/ym2203.h"
#include "drivers/taito/pc090oj.h"
#include "drivers/taito/taito_board.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// Emulates a board whose picture is a plain bitmap that the 68000 paints pixel by pixel. Writes go
// through volfied_video_mask into one of two pages and mark their line dirty; volfied_video_update
// turns the dirty lines of the shown page into pens in picture, copies the visible part to the
// screen and draws the sprites over it. Changing the page or loading a state marks every line,
// because picture holds one page only. The sound Z80 also reads the switches, through the ports of
// its YM2203.
constexpr u32 line_words = 512;
constexpr u32 lines = 256;
constexpr u32 page_words = line_words * lines;
// 2 x 512 x 256 is 262,144 words or 0x80000 bytes, just the range that the map gives to
// 0x400000-0x47ffff.
constexpr u32 video_ram_words = 2 * page_words;

u16 volfied_video_ctrl = 0;  // bit 0: the page shown
// It starts at 0, so writes to the video RAM change nothing until the program has set it.
u16 volfied_video_mask = 0;  // the bits a write may change

// Too large for the state struct.
std::vector<u16> volfied_video_ram;
// These are pen numbers and not final colours. The update looks them up in Machine->pens when it
// copies a row, so a palette change needs no line to be converted again.
std::vector<u16> picture;  // the pens of the page shown, line by line
// One flag for each screen line, shared by both pages.
std::vector<bool> line_dirty;

void mark_all_dirty() { line_dirty.assign(lines, true); }

// --- The 68000's side ---------------------------------------------------------------------------

u16 volfied_video_ram_r(u32 offset, u16) { return volfied_video_ram[offset % video_ram_words]; }

// Only the bits of the mask change, and only on the written lanes.
void volfied_video_ram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= video_ram_words;
    line_dirty[(offset >> 9) & 0xff] = true;
    u16& word = volfied_video_ram[offset];
    // A set bit in mem_mask means a lane that is not written. With the word 0x1234, a video mask
    // of 0x00ff, data 0xabcd and both lanes written, 0x1200 is kept and 0x00cd comes in, giving
    // 0x12cd.
    word = u16((word & (~volfied_video_mask | mem_mask)) | (data & volfied_video_mask & ~mem_mask));
}

// A constant: the register that volfied_video_ctrl_w keeps is not readable.
u16 volfied_video_ctrl_r(u32, u16) { return 0x60; }

void volfied_video_ctrl_w(u32, u16 data, u16 mem_mask) {
    const u16 old = volfied_video_ctrl;
    combine_data(volfied_video_ctrl, data, mem_mask);
    // Only a real change of bit 0, which lies in the low byte, makes picture stale. A program that
    // writes the same page again does not pay for a full conversion.
    if (accessing_low_byte(mem_mask) && bit(old ^ volfied_video_ctrl, 0)) mark_all_dirty();
}

void volfied_video_mask_w(u32, u16 data, u16 mem_mask) {
    combine_data(volfied_video_mask, data, mem_mask);
}

// Bits 2-5 of the data become a number from 0 to 15: a write of 0x3c passes 15.
void volfied_sprite_ctrl_w(u32, u16 data, u16) { pc090oj_set_control(u16((data >> 2) & 15)); }

// --- Video --------------------------------------------------------------------------------------

bool volfied_video_start() {
    volfied_video_ctrl = 0;
    volfied_video_mask = 0;
    state_save_add("volfied", 0, "video_ctrl", volfied_video_ctrl);
    state_save_add("volfied", 0, "video_mask", volfied_video_mask);
    // The RAM must have its full size before it is registered below, since the state code is
    // handed a pointer to its data; resizing the vector later would leave that pointer dangling.
    volfied_video_ram.assign(video_ram_words, 0);
    state_save_add_items("volfied", 0, "video_ram", volfied_video_ram.data(),
                         volfied_video_ram.size());
    picture.assign(page_words, 0);
    mark_all_dirty();
    // picture is not saved, so after a load it has to be built again from the restored video RAM.
    ss_register_postload_func(mark_all_dirty);
    pc090oj_start({});
    return true;
}

// Bits 6-8 of a pixel's word are the upper bits of its pen; with bit 15 clear the lower four are
// its low bits, with bit 15 set it takes the pens from 0x800 on, where bit 13 clear adds bits
// 9-12.
u16 pen_of(u16 w) {
    // With bit 15 clear, 0x01c5 gives 0x700 from bits 6-8 and 5 from the low bits: pen 0x705. With
    // bit 15 set and bit 13 clear, 0x8a40 gives 0x100, 0x800 and 5: pen 0x905. The highest result
    // is 0xf0f, below the sprites' pens, which start at 4096.
    const u16 upper = u16((w << 2) & 0x700);
    if (!bit(w, 15)) return u16(upper | (w & 0x0f));
    return u16(upper | 0x800 | (bit(w, 13) ? 0 : (w >> 9) & 0x0f));
}

void volfied_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(priority_map, 0, clip);
    // The second page begins 131,072 words after the first.
    const u32 page = bit(volfied_video_ctrl, 0) ? page_words : 0;
    for (u32 y = 0; y < lines; ++y) {
        // Lines are converted over their full 512 pixels, whatever the clip, so a cleared flag is
        // right for any later clip.
        if (!line_dirty[y]) continue;
        for (u32 x = 0; x < line_words; ++x) {
            picture[y * line_words + x] = pen_of(volfied_video_ram[page + y * line_words + x]);
        }
        line_dirty[y] = false;
    }
    // A null clip stands for the whole visible area.
    const Rectangle& area = clip ? *clip : Machine->visible_area;
    // The bounds are limited to the picture, as the subspan below must stay inside one row. The
    // usual clip of 0 to 319 takes 320 pens from each row.
    const int left = std::max(area.min_x, 0);
    const int right = std::min(area.max_x, int(line_words) - 1);
    // An empty width would make the subspan's length zero or, cast to size_t, huge. Nothing could
    // be seen in that case, so the sprites are left out as well.
    if (left > right) return;
    for (int y = std::max(area.min_y, 0); y <= std::min(area.max_y, int(lines) - 1); ++y) {
        bitmap_draw_row16(bitmap, left, y,
                          std::span(picture).subspan(size_t(y) * line_words + size_t(left),
                                                     size_t(right - left + 1)),
                          Machine->pens);
    }
    // Last, so that the sprites lie over the bitmap.
    pc090oj_draw(bitmap, clip, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> volfied_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x080000, 0x0fffff, HANDLER_ROM,          HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,          HANDLER_RAM},
    {0x200000, 0x203fff, pc090oj_ram_r,        pc090oj_ram_w},
    {0x400000, 0x47ffff, volfied_video_ram_r,  volfied_video_ram_w},
    {0x500000, 0x503fff, HANDLER_RAM,          {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x600000, 0x600001, {},                   volfied_video_mask_w},
    {0x700000, 0x700001, {},                   volfied_sprite_ctrl_w},
    {0xd00000, 0xd00001, volfied_video_ctrl_r, volfied_video_ctrl_w},
};
constexpr auto volfied_map = join_maps(volfied_rows, tc0140syt_lsb_at<0xe00000>);

// The latch shared with the 68000 takes its port number at 0x8800 and its data at 0x8801.
constexpr MapRow<u8> volfied_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,            HANDLER_RAM},
    {0x8800, 0x8800, {},                     tc0140syt_slave_port_w},
    {0x8801, 0x8801, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0x9000, 0x9000, YM2203_status_0_r,      YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,        YM2203_data_0_w},
    {0x9800, 0x9800, {},                     HANDLER_NOP},
};
// clang-format on

// --- Machine ------------------------------------------------------------------------------------

constexpr GraphicsLayout volfied_sprite_layout{.width = 16,
                                               .height = 16,
                                               .total = WHOLE_REGION,
                                               .planes = 4,
                                               .plane_offset = {0, 1, 2, 3},
                                               .x_offset = steps(0, 16, 4),
                                               .y_offset = steps(0, 16, 64),
                                               .element_increment = 1024};

// 256 colours of 16 pens from 4096 on fill the upper half of the 8192-entry palette and leave the
// lower half to the bitmap.
constexpr GraphicsDecodeEntry volfied_graphics[] = {
    {REGION_TYPE_GFX1, 0, &volfied_sprite_layout, 4096, 256}};

// The chip's two I/O ports are wired to input ports 0 and 1, the switches, which the 68000's map
// has no row for.
constexpr YM2203Interface volfied_ym2203{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {level_pair(mixer_level(15), mixer_level(60))},
    .portAread = {in_port_0_r},
    .portBread = {in_port_1_r},
    .irq_handler = {taito_sound_irq},
};

void construct_volfied(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(volfied_map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(volfied_sound_map);
    mdesc_set_timing(md, 60, 0);
    // Cuts each frame into 20 turns between the CPUs, so that a byte put in the sound latch is
    // seen within the same frame.
    md.slices_per_frame = 20;
    md.machine_start_fn = taito_board_start;
    mdesc_set_screen(md, 512, 256, {0, 319, 8, 247});
    md.gfx_decode_list = volfied_graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, volfied_video_start, volfied_video_update);
    mdesc_add_sound(md, "", volfied_ym2203);
}

// --- Games --------------------------------------------------------------------------------------

// No row of the map reads ports 2 to 5: the part of the board that does is not known, and the
// games carry the protection flag.
constexpr auto volfied_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x1f, IPT_UNKNOWN), active_low(0x20, IPT_START2), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_SERVICE1)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_low(0xfc, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_TILT), active_low(0x02, IPT_UNKNOWN),
         joystick_4way(1, {.up = 0x04, .down = 0x08, .left = 0x10, .right = 0x20}),
         buttons(1, {0x40}), active_low(0x80, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_UNKNOWN),
         joystick_4way(2, {.up = 0x02, .down = 0x04, .left = 0x08, .right = 0x10}),
         buttons(2, {0x20}), active_low(0xc0, IPT_UNKNOWN)));

// The last sprite pair is half the size of the others, so its 0x20000 bytes at 0x80000 are copied
// to 0xa0000, which fills the region to its end at 0xc0000.
constexpr auto volfied_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0x00000, 0x10000, {"", ""}),
         rom_interleaved(0x20000, 0x10000, {"", ""}), rom_interleaved(0x80000, 0x20000, {"", ""}),
         rom_interleaved(0xc0000, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_GFX1, 0xc0000, REGIONFLAG_DISPOSE),
         rom_interleaved(0x00000, 0x20000, {"", ""}), rom_interleaved(0x40000, 0x20000, {"", ""}),
         rom_interleaved(0x80000, 0x10000, {"", ""}),
         rom_copy(REGION_TYPE_GFX1, 0x80000, 0xa0000, 0x20000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000)));

constexpr GameRecord volfied{"volfied",
                             "",
                             "1989",
                             "Volfied (World)",
                             "Taito Corporation Japan",
                             construct_volfied,
                             volfied_ports,
                             volfied_roms,
                             ORIENT_ROT270 | GAMEFLAG_PROTECTION};

// The clones take everything they don't override from the first record, so a change to its ports
// or construct function reaches all three games.
constexpr GameRecord games[] = {
    volfied,
    clone_of(volfied, "volfiedu", "Volfied (US)", {.manufacturer = "Taito America Corporation"}),
    clone_of(volfied, "volfiedj", "Volfied (Japan)", {.manufacturer = "Taito Corporation"}),
};

}  // namespace

extern const GameTable volfied_games{games};

}  // namespace vesk
