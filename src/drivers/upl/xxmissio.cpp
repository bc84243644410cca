// UPL's XX Mission board (1986): two Z80s sharing video, sprite, palette and work RAM, who signal
// each other through a status register and interrupt each other through it. The screen is 512
// pixels wide and made of 16 x 8 tiles: a background that scrolls sideways, drawn into a bitmap
// as its tiles change, 32 x 16 sprites and a fixed foreground. The scroll registers sit on the
// second YM2203's ports, the switches on the first's; the sub CPU has a banked ROM window.
#include "audio/fm/ym2203.h"
#include "drivers/common/maps.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// Each frame runs from the two CPUs' writes to a full redraw of the layers. Writes to the
// background, the flip bit and the upper palette mark what is stale in dirty or board.redraw;
// xxmissio_update then brings generic_bitmap up to date, copies it scrolled, and lays sprites and
// foreground over it. The main CPU's map binds spriteram, paletteram and work_ram, and the sub
// CPU's map reaches the same memory through handlers. The CPUs hand work over through
// board.status, whose flags are changed by status writes and by the vertical blank interrupts.
constexpr int cpu_clock = 3'000'000;
constexpr Rectangle visible_area{0, 511, 32, 223};

// Both tile maps hold 32 columns by 32 rows, so a tile's code is at 32 * row + column and its
// attribute 0x400 further on. The scroll values count steps of two pixels.
struct {
    std::array<u8, 0x800> background{};  // codes, then attributes
    std::array<u8, 0x800> foreground{};  // the same
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 flip = 0;
    u8 redraw = 0;
    u8 status = 0;
} board;

// Which background tiles the bitmap lacks; after a load, all of them.
std::array<u8, 0x400> dirty;
MappedRam<u8> work_ram;

// The dirty marks are not among the fields given to start_state, so after a load they say nothing
// about the restored background.
void after_load() { dirty.fill(1); }

bool xxmissio_video_start() {
    start_state("xxmissio", board, board.background, board.foreground, board.scroll_x,
                board.scroll_y, board.flip, board.redraw, board.status);
    dirty.fill(1);
    ss_register_postload_func(after_load);
    return plain_bitmap_video_start();
}

// --- The CPUs' link -----------------------------------------------------------------------------

constexpr u8 link_vector = 0x10;

// Bit 1 is the vertical blank; bits 2-5 the flags that the two programs raise and clear.
u8 xxmissio_status_r(u32) {
    // Bit 1 is set first and then masked by port 4, which reads it as 0 during the blank; the 0xfd
    // keeps the other bits out of reach of the port. Status 0x28 reads as 0x28 in the blank and as
    // 0x2a outside it.
    board.status = u8((board.status | 0x02) & (input_port_read(4) | 0xfd));
    return board.status;
}

// The written value is a command, not the new status. 0x40 answers the sub CPU: it drops bit 3,
// which the sub raised, and interrupts it. 0x80 raises bit 2 for the sub to drop, and 0x00 raises
// bit 5, which stands until this CPU's next vertical blank interrupt.
void xxmissio_main_status_w(u32, u8 data) {
    switch (data) {
    case 0x40:
        board.status &= ~0x08;
        cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, link_vector);
        break;
    case 0x00: board.status |= 0x20; break;
    case 0x80: board.status |= 0x04; break;
    default: break;
    }
}

// The mirror of the main CPU's commands: here 0x80 is the answer that drops bit 2 and interrupts
// the main CPU, 0x40 raises bit 3, and 0x00 raises bit 4 until the sub CPU's own next timed
// interrupt.
void xxmissio_sub_status_w(u32, u8 data) {
    switch (data) {
    case 0x40: board.status |= 0x08; break;
    case 0x00: board.status |= 0x10; break;
    case 0x80:
        board.status &= ~0x04;
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, link_vector);
        break;
    default: break;
    }
}

// Dropping bit 5 here lets a program that wrote 0x00 see, by polling the status, that a blank has
// come since.
void xxmissio_main_irq() {
    board.status &= ~0x20;
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

// This runs twice a frame, so bit 4 lasts at most about half a frame.
void xxmissio_sub_irq() {
    board.status &= ~0x10;
    cpu_set_irq_line(1, 0, LINE_HOLD);
}

// The sub CPU sees the work RAM with its two 4K halves swapped.
u8 xxmissio_shared_r(u32 offset) { return work_ram[offset ^ 0x1000]; }
// Must swap exactly as the read does. A write by the sub CPU at 0xe010 goes to offset 0x1010,
// which the main CPU sees at 0xf010.
void xxmissio_shared_w(u32 offset, u8 data) { work_ram[offset ^ 0x1000] = data; }

// Banks are 16K, the size of the window at 0x4000: data 3 selects the ROM from 0xc000.
void xxmissio_bank_w(u32, u8 data) { bank_select(1, REGION_TYPE_USER1, (data & 7u) * 0x4000); }

// --- Video registers and RAM --------------------------------------------------------------------

void xxmissio_scroll_x_w(u32, u8 data) { board.scroll_x = data; }
void xxmissio_scroll_y_w(u32, u8 data) { board.scroll_y = data; }

// A flip moves and turns all the background tiles, so the whole bitmap goes stale; writing the
// same value again returns early and costs no redraw.
void xxmissio_flip_w(u32, u8 data) {
    if (bit(data, 0) == board.flip) return;
    board.flip = bit(data, 0);
    board.redraw = 1;
}

u8 xxmissio_fg_r(u32 offset) { return board.foreground[offset & 0x7ff]; }
void xxmissio_fg_w(u32 offset, u8 data) { board.foreground[offset & 0x7ff] = data; }

// The CPUs address the background from its scroll: the column that comes into view next.
u32 scrolled_column(u32 offset) { return (offset + (board.scroll_x >> 3)) & 0x1f; }

// Only the column is moved, and it wraps within its row; the row bits and the code or attribute
// half stay as addressed. With scroll_x at 0x28 the shift is 5 columns, so offset 0x7e reads 0x63.
u8 xxmissio_bg_r(u32 offset) {
    return board.background[(offset & 0x7e0) | scrolled_column(offset)];
}

void xxmissio_bg_w(u32 offset, u8 data) {
    board.background[(offset & 0x7e0) | scrolled_column(offset)] = data;
    // The narrower mask drops bit 10, so a write to a tile's code and one to its attribute mark
    // the same entry.
    dirty[(offset & 0x3e0) | scrolled_column(offset)] = 1;
}

void xxmissio_palette_w(u32 offset, u8 data) {
    if (paletteram[offset] == data) return;
    paletteram_BBGGRRII_w(offset, data);
    // Colours from 512 up belong to the background, whose tiles are kept in the bitmap. Sprites
    // and foreground use lower ones and are drawn anew every frame, so they need no mark.
    if (offset >= 0x200) board.redraw = 1;
}

// --- Drawing ------------------------------------------------------------------------------------

void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = board.flip != 0;
    if (board.redraw) dirty.fill(1);
    for (u32 row = 0; row < 32; ++row) {
        for (u32 column = 0; column < 32; ++column) {
            // Row and column are places on the screen. Flipped, the map is read from its end, so
            // the top left cell takes tile 0x3ff.
            const u32 index = flip ? 0x3ff - (32 * row + column) : 32 * row + column;
            if (!dirty[index]) continue;
            dirty[index] = 0;
            const u8 attribute = board.background[0x400 + index];
            // Attribute bits 6 and 7 become code bits 8 and 9: 0xc0 adds 0x300, which reaches all
            // 1024 tiles of the region.
            drawgfx(generic_bitmap, Machine->gfx[2],
                    board.background[index] + (attribute & 0xc0u) * 4, attribute & 0x0fu, flip,
                    flip, int(16 * column), int(8 * row), &visible_area, DRAW_OPAQUE, 0);
        }
    }
    // A step of scroll is two pixels, so eight steps make one 16-pixel tile, in accord with the
    // shift by 3 in scrolled_column. At scroll_x 10 the picture is placed at -8 upright and at 22
    // flipped.
    const int scroll_x = flip ? 2 * board.scroll_x + 2 : 12 - 2 * board.scroll_x;
    const int scroll_y = flip ? board.scroll_y : -board.scroll_y;
    copybitmap_scroll(bitmap, generic_bitmap, std::span(&scroll_x, 1), std::span(&scroll_y, 1),
                      clip, DRAW_OPAQUE);
    // Cleared only after the loop has used it; left set, it would redraw all 1024 tiles every
    // frame.
    board.redraw = 0;
}

// 32 bytes a sprite, the first drawn first. One past x 480 comes in again at the left.
void draw_sprites(Bitmap* bitmap) {
    const bool flip = board.flip != 0;
    const GraphicsElement* gfx = Machine->gfx[1];
    for (size_t offset = 0; offset + 32 <= size_t(spriteram_size); offset += 32) {
        const u8* const sprite = spriteram + offset;
        const u8 attribute = sprite[3];
        // Attribute bit 6 adds 0x100, giving the 512 codes of sprite_layout.
        const u32 code = sprite[0] + (attribute & 0x40u) * 4;
        const bool flip_x = bit(attribute, 4) != flip;
        const bool flip_y = bit(attribute, 5) != flip;
        // Flipped, at the mirror of its upright place across the 512-pixel line.
        const int x = flip ? (488 - 2 * sprite[1]) & 0x1ff : (2 * sprite[1] - 8) & 0x1ff;
        // 240 is 256 less the sprite's 16 lines.
        const int y = flip ? 240 - sprite[2] : sprite[2];
        drawgfx(bitmap, gfx, code, attribute & 7u, flip_x, flip_y, x, y, &visible_area, DRAW_PEN,
                0);
        // A 32-pixel sprite beyond 480 crosses the right edge. With sprite[1] at 0 upright, x is
        // 504: the first draw shows 8 pixels, and this one at -8 shows the other 24.
        if (x > 480) {
            drawgfx(bitmap, gfx, code, attribute & 7u, flip_x, flip_y, x - 512, y, &visible_area,
                    DRAW_PEN, 0);
        }
    }
}

void draw_foreground(Bitmap* bitmap) {
    const bool flip = board.flip != 0;
    for (int row = 4; row < 28; ++row) {
        for (int column = 0; column < 32; ++column) {
            const size_t index = size_t(row * 32 + column);
            const int x = flip ? 496 - 16 * column : 16 * column;
            const int y = flip ? 248 - 8 * row : 8 * row;
            drawgfx(bitmap, Machine->gfx[0], board.foreground[index],
                    board.foreground[0x400 + index] & 7u, flip, flip, x, y, &visible_area, DRAW_PEN,
                    0);
        }
    }
}

// The order sets the priority: the background is opaque and would cover anything drawn before it.
void xxmissio_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(bitmap, clip);
    draw_sprites(bitmap);
    draw_foreground(bitmap);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> common_rows[] = {
    {0x8000, 0x8000, YM2203_status_0_r, YM2203_select_0_w},
    {0x8001, 0x8001, YM2203_data_0_r,   YM2203_data_0_w},
    {0x8002, 0x8002, YM2203_status_1_r, YM2203_select_1_w},
    {0x8003, 0x8003, YM2203_data_1_r,   YM2203_data_1_w},
    {0xa000, 0xa000, in_port_0_r,       {}},
    {0xa001, 0xa001, in_port_1_r,       {}},
    {0xa003, 0xa003, {},                xxmissio_flip_w},
    {0xc000, 0xc7ff, xxmissio_fg_r,     xxmissio_fg_w},
    {0xc800, 0xcfff, xxmissio_bg_r,     xxmissio_bg_w},
};

// The rows that name a pointer bind the RAM here, and the sub CPU's handlers depend on that.
constexpr auto main_map = amend_map(common_rows, {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xa002, 0xa002, xxmissio_status_r, xxmissio_main_status_w},
    {0xd000, 0xd7ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xdaff, paletteram_r,      {xxmissio_palette_w, &paletteram}},
    {0xe000, 0xffff, HANDLER_RAM,       {HANDLER_RAM, &work_ram}},
});

constexpr auto sub_map = amend_map(common_rows, {
    {0x0000, 0x3fff, HANDLER_ROM,                     HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1,                   HANDLER_ROM},
    {0x8006, 0x8006, {},                              xxmissio_bank_w},
    {0xa002, 0xa002, xxmissio_status_r,               xxmissio_sub_status_w},
    {0xd000, 0xd7ff, shared_ram_r<spriteram, 0x7ff>,  shared_ram_w<spriteram, 0x7ff>},
    {0xd800, 0xdaff, paletteram_r,                    xxmissio_palette_w},
    {0xe000, 0xffff, xxmissio_shared_r,               xxmissio_shared_w},
});
// clang-format on

// Four bits a pixel, a nibble each, row after row.
constexpr GraphicsLayout char_layout{.width = 16,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(0, 16, 4),
                                     .y_offset = steps(0, 8, 64),
                                     .element_increment = 512};

// A sprite is four consecutive characters of 512 bits: top left, top right, bottom left, bottom
// right. Sprite n thus covers characters 4n to 4n + 3 of the same region.
constexpr GraphicsLayout sprite_layout{.width = 32,
                                       .height = 16,
                                       .total = 512,
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = steps(0, 16, 4) + steps(512, 16, 4),
                                       .y_offset = steps(0, 8, 64) + steps(1024, 8, 64),
                                       .element_increment = 2048};

// The order gives the gfx indices used in drawing: 0 foreground, 1 sprites, 2 background. The
// background's colour base of 512 must agree with the 0x200 test in xxmissio_palette_w.
constexpr GraphicsDecodeEntry xxmissio_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 256, 8},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &char_layout, 512, 16},
};

constexpr int ym_level = level_pair(15, 40);
// List entries go by chip, so the empty first entries leave the first chip's ports without a write
// handler.
constexpr YM2203Interface xxmissio_ym2203{.num = 2,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {ym_level, ym_level},
                                          .portAread = {in_port_2_r},
                                          .portBread = {in_port_3_r},
                                          .portAwrite = {{}, xxmissio_scroll_x_w},
                                          .portBwrite = {{}, xxmissio_scroll_y_w}};

void xxmissio_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, cpu_clock)->memory(main_map).vblank_irq(xxmissio_main_irq);
    mdesc_add_cpu(md, "", CPU_Z80, cpu_clock)->memory(sub_map).vblank_irq(xxmissio_sub_irq, 2);
    // At 3 MHz and 60 frames a second a slice is about 500 cycles, which bounds how long one CPU
    // waits to see the other's status flags change.
    md.slices_per_frame = 100;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, visible_area);
    md.gfx_decode_list = xxmissio_graphics;
    mdesc_set_palette(md, 768, 0);
    mdesc_set_video(md, xxmissio_video_start, xxmissio_update);
    mdesc_add_sound(md, "", xxmissio_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int number) {
    return join(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20}),
                active_low(0x40, number == 1 ? IPT_START1 : IPT_START2));
}

// The order is fixed by the readers: ports 0 and 1 are mapped at 0xa000 and 0xa001, 2 and 3 are
// read through the first YM2203, and 4 supplies the blank bit to xxmissio_status_r.
constexpr auto xxmissio_ports = join(
    port(player(1), active_low(0x80, IPT_UNKNOWN)),
    port(player(2), active_low(0x80, IPT_COIN1)),
    port(dip(0x03, "Coinage", {{0x00, "3 Coins/1 Credit"}, {0x02, "2 Coins/1 Credit"},
                               {0x03, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"}}),
         on_when_low(0x04, "Flip Screen"),
         dip(0x08, "Demo Sounds", {{0x00, "On", is_default}, {0x08, "Off"}}),
         on_when_low(0x10, "Unknown 1-5"),
         cabinet(0x20, 0x00),
         with_flags(on_when_low(0x40, "Endless Game"), IPF_CHEAT_ONLY),
         service_mode(0x80)),
    port(dip(0x03, "Lives", {{0x01, "2"}, {0x03, "3", is_default}, {0x02, "4"}, {0x00, "5"}}),
         dip(0x04, "First Bonus", {{0x04, "30000", is_default}, {0x00, "40000"}}),
         dip(0x18, "Bonus Every", {{0x18, "50000"}, {0x08, "70000", is_default}, {0x10, "90000"},
                                   {0x00, "None"}}),
         on_when_low(0x20, "Unknown 2-6"),
         on_when_low(0x40, "Unknown 2-7"),
         on_when_low(0x80, "Unknown 2-8")),
    port(active_low(0x02, IPT_VBLANK)));

// The USER1 region holds six 16K banks, two to a file. In GFX1 the second interleaved pair, from
// 0x10000, holds sprite codes 0x100 and up.
constexpr auto xxmissio_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("xx1.4l", 0x0000, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("xx2.4b", 0x0000, 0x4000),
    rom_region(REGION_TYPE_USER1, 0x18000),
    rom_series(0x00000, 0x8000, {"xx3.6a", "xx4.6b", "xx5.6d"}),
    rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x00000, 0x8000, {"xx8.8f", "xx6.8j"}),
    rom_interleaved(0x10000, 0x8000, {"xx9.8e", "xx7.8h"}),
    rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x00000, 0x8000, {"xx10.4c", "xx11.4b"}));

constexpr GameRecord games[] = {
    {"xxmissio", "", "1986", "XX Mission", "UPL", xxmissio_machine, xxmissio_ports,
     xxmissio_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// A const at namespace scope is local to its file by default; extern makes the table visible to
// others.
extern const GameTable xxmissio_games{games};

}  // namespace vesk
