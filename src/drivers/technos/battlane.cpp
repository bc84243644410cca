// Technos's Battle Lane Vol. 5: two 6809s that run from one memory map and share all of its RAM,
// a YM3526, a scrolling 512 x 512 background of 16x16 tiles, sprites, and a 256 x 256 bitmap of
// three planes laid over everything, written a byte of eight pixels at a time.
#include "audio/fm/ym3812.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_video.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Both 6809s reach the same handlers through one map, so a write from either CPU changes the same
// tile, sprite and bitmap memory and the same four registers. Tile writes mark cells for the
// tilemap, while bitmap writes become pens at once, under the plane mask then in force. The frame
// update sets the scroll, then draws the tilemap, the sprites and the bitmap in that order. Video
// start clears the memories and creates the tilemap that tile writes and the update rely on. The
// init step fills a gap in the main CPU's ROM from the sub CPU's region.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
// Also the line stride of char_bitmap, so a change here must go with the offset arithmetic in
// battlane_bitmap_w.
constexpr int bitmap_size = 256;

// Both CPUs see the same RAM, so it is the board's rather than either CPU's.
std::array<u8, 0x1000> shared_ram;
std::array<u8, 0x800> tile_ram;  // codes, then attributes from 0x400
std::array<u8, 0x100> sprite_ram;
// Bytes as last written, kept for the CPUs to read back; the picture itself comes from
// char_bitmap. 0x2000 bytes of eight pixels make that bitmap's 65536.
std::array<u8, 0x2000> bitmap_ram;
std::array<u8, bitmap_size * bitmap_size> char_bitmap;  // a 3-bit pen a pixel

// The scroll bytes hold the low eight bits only; placing the background takes all four registers.
struct {
    u8 video_ctrl = 0;
    u8 cpu_control = 0;
    u8 scroll_x = 0;
    u8 scroll_y = 0;
} board;

Tilemap* tiles = nullptr;

// video_ctrl: bit 0 is x-scroll bit 8; bits 1-3, inverted, the planes a bitmap write sets or
// clears; bit 7, inverted, the low bit of every blue gun as its colour is written.
// cpu_control: bit 0 is y-scroll bit 8; bits 1 and 2, active low, hold the sub and main CPUs' IRQ;
// bit 3, active low, lets the vblank through as NMI.

template <auto& Ram>
u8 ram_r(u32 offset) {
    return wrapped(Ram, offset);
}

template <auto& Ram>
void ram_w(u32 offset, u8 data) {
    wrapped(Ram, offset) = data;
}

void battlane_tile_ram_w(u32 offset, u8 data) {
    u8& byte = wrapped(tile_ram, offset);
    // An unchanged byte leaves the cell as the tilemap already has it.
    if (byte == data) return;
    byte = data;
    // A code and its attribute belong to one cell: offsets 0x005 and 0x405 both mark cell 5.
    tilemap_dirty_tile(tiles, offset & 0x3ff);
}

// Takes effect in two ways: the scroll bit at the next frame update, the plane and blue bits only
// for bitmap and colour writes that come later.
void battlane_video_ctrl_w(u32, u8 data) { board.video_ctrl = data; }
void battlane_scroll_x_w(u32, u8 data) { board.scroll_x = data; }
void battlane_scroll_y_w(u32, u8 data) { board.scroll_y = data; }

void battlane_cpu_control_w(u32, u8 data) {
    board.cpu_control = data;
    // Both lines are set again at each write. Data of 0x04 clears the main CPU's IRQ and holds the
    // sub CPU's.
    cpu_set_irq_line(main_cpu, 0, bit(data, 2) ? LINE_CLEAR : LINE_HOLD);
    cpu_set_irq_line(sub_cpu, 0, bit(data, 1) ? LINE_CLEAR : LINE_HOLD);
}

// Hangs on the main CPU's vblank alone but pulses both CPUs, which is why the sub CPU is given no
// interrupt of its own.
void battlane_interrupt() {
    if (bit(board.cpu_control, 3)) return;
    cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
}

void battlane_ym3526_irq(int state) {
    // Only the main CPU hears the sound chip, on FIRQ; the line follows the chip's state up and
    // down.
    cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, line_state(state != 0));
}

void battlane_palette_w(u32 offset, u8 data) {
    // Colours are stored inverted: after this, bits 0-2 are red, 3-5 green and 6-7 the upper two
    // bits of blue. Data of 0x3f gives no red or green and a blue of 6, or 7 when video_ctrl bit 7
    // is clear.
    const u8 v = u8(~data);
    const u32 low_blue = bit(~board.video_ctrl, 7);
    palette_set_color(offset & 0x3f, {three_bit_gun(v), three_bit_gun(v >> 3),
                                      three_bit_gun(low_blue | bits(v, 6, 2) << 1)});
}

// Byte o is the eight pixels from x = (o >> 8) x 8 on, at y = o & 0xff.
void battlane_bitmap_w(u32 offset, u8 data) {
    // Keeps offset >> 8 below 32, so the last byte of a line starts at x = 248 and its eight
    // pixels stay in the bitmap.
    offset &= 0x1fff;
    u32 mask = bits(~board.video_ctrl, 1, 3);
    // With all three plane bits set no plane would be left to write, so that case means every
    // plane, just as all three clear does. A video_ctrl of 0x0c gives a mask of 1.
    if (mask == 0) mask = 7;
    u8* const row = &char_bitmap[(offset & 0xff) * bitmap_size + (offset >> 8) * 8];
    // Bit 0 is the leftmost pixel. Planes outside the mask keep their bits: under mask 5, a pixel
    // of 2 becomes 7 for a set bit and stays 2 for a clear one.
    for (int i = 0; i < 8; ++i) row[i] = u8(bit(data, i) ? row[i] | mask : row[i] & ~mask);
    bitmap_ram[offset] = data;
}

void init_battlane() {
    const std::span<const u8> sub = region_bytes(REGION_TYPE_CPU2);
    const std::span<u8> main = region_bytes(REGION_TYPE_CPU1);
    // The main program is loaded from 0x8000 up, yet the shared map has ROM from 0x4000. The first
    // 16K of the sub CPU's ROM fills that space; at those low addresses the sub CPU itself sees
    // RAM and registers.
    std::copy_n(sub.begin(), 0x4000, main.begin() + 0x4000);
}

// --- Video --------------------------------------------------------------------------------------

// Every tile is drawn flipped across.
void battlane_tile(u32 index) {
    // Bit 0 picks one of the two tile sets and bits 1-2 the colour. An attribute of 0x05 means
    // graphics 2 in colour 2, which is pens 48-55.
    const u8 attribute = tile_ram[index + 0x400];
    tile_info_set(1 + (attribute & 1), tile_ram[index], (attribute >> 1) & 3,
                  tile_flips(true, false));
}

bool battlane_video_start() {
    // char_bitmap is saved besides bitmap_ram because it can't be rebuilt from it: the plane mask
    // of each past write is not kept.
    start_state("battlane", board, board.video_ctrl, board.cpu_control, board.scroll_x,
                board.scroll_y, shared_ram, tile_ram, sprite_ram, bitmap_ram, char_bitmap);
    shared_ram.fill(0);
    bitmap_ram.fill(0);
    sprite_ram.fill(0);
    char_bitmap.fill(0);
    tile_ram.fill(0xff);
    tiles = tilemap_new(battlane_tile, technos_quadrant_scan, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    return tiles != nullptr;
}

// Entries of 4 bytes: y, attribute, x, code.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[0];
    walk_sprites<4>(std::span<const u8>(sprite_ram), [&](auto sprite) {
        const u8 attributes = sprite[1];
        // Bit 0 shows the sprite; entries without it are skipped.
        if (!bit(attributes, 0)) return;
        // Attribute 0xa1 with code byte 0x34 gives 0x200 + 0x100 + 0x34 = 0x334.
        const u32 code = sprite[3] + 0x200u * bit(attributes, 7) + 0x100u * bit(attributes, 5);
        const u32 color = bit(attributes, 3);
        // Both flip bits are active low, so a clear bit flips.
        const bool flip_x = !bit(attributes, 2);
        const bool flip_y = !bit(attributes, 1);
        // Positions count back from the far edge: 0 puts the sprite at 240, in the last 16 pixels
        // of the 256.
        const int x = 240 - sprite[2];
        const int y = 240 - sprite[0];
        drawgfx(bitmap, gfx, code, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0);
        // Bit 4 adds the next code as a second tile, above the first, or below it when flipped
        // down, so that a tall figure turns over as a whole.
        if (bit(attributes, 4)) {
            drawgfx(bitmap, gfx, code + 1, color, flip_x, flip_y, x, flip_y ? y + 16 : y - 16, clip,
                    DRAW_PEN, 0);
        }
    });
}

// The bitmap's pixels of a value other than 0 are pens of their own over everything.
void draw_char_bitmap(Bitmap* bitmap, const Rectangle* clip) {
    const int first = std::max(clip->min_x, 0);
    const int last = std::min(clip->max_x, bitmap_size - 1);
    // Without this an empty span would turn into a huge unsigned length below.
    if (first > last) return;
    for (int y = std::max(clip->min_y, 0); y <= std::min(clip->max_y, bitmap_size - 1); ++y) {
        const std::span<const u8> row(&char_bitmap[u32(y * bitmap_size + first)],
                                      u32(last - first + 1));
        // Pens 1-7 go straight to the palette, so the bitmap shares its colours with sprites of
        // colour 0.
        bitmap_draw_row8(bitmap, first, y, row, Machine->pens, 0);
    }
}

void battlane_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The ninth bit adds 256: a scroll_x of 0x10 with video_ctrl bit 0 set scrolls by 272.
    tilemap_set_row_xscroll(tiles, 0, bit(board.video_ctrl, 0) * 256 + board.scroll_x);
    tilemap_set_col_yscroll(tiles, 0, bit(board.cpu_control, 0) * 256 + board.scroll_y);
    tilemap_render(bitmap, clip, tiles, 0, 0);
    draw_sprites(bitmap, clip);
    draw_char_bitmap(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> battlane_map[] = {
    {0x0000, 0x0fff, ram_r<shared_ram>, ram_w<shared_ram>},
    {0x1000, 0x17ff, ram_r<tile_ram>,   battlane_tile_ram_w},
    {0x1800, 0x18ff, ram_r<sprite_ram>, ram_w<sprite_ram>},
    {0x1c00, 0x1c00, in_port_0_r,             battlane_video_ctrl_w},
    {0x1c01, 0x1c01, in_port_1_r,             battlane_scroll_x_w},
    {0x1c02, 0x1c02, in_port_2_r,             battlane_scroll_y_w},
    {0x1c03, 0x1c03, in_port_3_r,             battlane_cpu_control_w},
    {0x1c04, 0x1c04, YM3812_status_0_r,       YM3812_select_0_w},
    {0x1c05, 0x1c05, {},                      YM3812_data_0_w},
    {0x1e00, 0x1e3f, {},                      battlane_palette_w},
    {0x2000, 0x3fff, ram_r<bitmap_ram>, battlane_bitmap_w},
    {0x4000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(120, 16, -8),  // the bottom row first
    .element_increment = 256};

// Four pixels come from each byte, and the four bytes of a row are read last to first. A tile
// takes 64 bytes, so 256 of them span 0x4000.
constexpr GraphicsLayout tile_layout(std::array<u32, 3> planes) {
    return {.width = 16,
            .height = 16,
            .total = 256,
            .planes = 3,
            .plane_offset = {planes[0], planes[1], planes[2]},
            .x_offset = steps(24, 4) + steps(16, 4) + steps(8, 4) + steps(0, 4),
            .y_offset = steps(0, 16, 32),
            .element_increment = 512};
}

// The two sets take two planes each from their own half of the first ROM and share the bytes of
// the second, one nibble each, for the remaining plane.
constexpr GraphicsLayout tile_layout_1 = tile_layout({0x40004, 4, 0});
constexpr GraphicsLayout tile_layout_2 = tile_layout({0x40000, 0x20004, 0x20000});

// The order matters: battlane_tile picks entry 1 or 2 by number and draw_sprites takes entry 0.
constexpr GraphicsDecodeEntry battlane_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 2},
    {REGION_TYPE_GFX2, 0, &tile_layout_1, 32, 4},
    {REGION_TYPE_GFX2, 0, &tile_layout_2, 32, 4},
};

constexpr YM3526Interface battlane_ym3526{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {100}, .irq_handler = {battlane_ym3526_irq}};

void construct_battlane(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'250'000)
        ->memory(battlane_map)
        .vblank_irq(battlane_interrupt);
    mdesc_add_cpu(md, "sub", CPU_M6809, 1'250'000)->memory(battlane_map);
    mdesc_set_timing(md, 60, 2500);
    // The CPUs talk through shared RAM, so they are run in short turns within a frame.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = battlane_graphics;
    mdesc_set_palette(md, 64, 0);
    mdesc_set_video(md, battlane_video_start, battlane_video_update);
    mdesc_add_sound(md, "ym", battlane_ym3526);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto battlane_ports = join(
    port(buttons(1, {0x01, 0x02}),
         joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x10, .right = 0x20}),
         active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(active_low(0x7f, IPT_UNUSED), active_low(0x80, IPT_VBLANK)),
    port(unknown_settings<0x03>("Coin B", 0x03), unknown_settings<0x0c>("Coin A", 0x0c),
         on_when_low(0x10, "Demo Sounds", is_default), cabinet(0x20, 0x20),
         unknown_settings<0xc0>("Difficulty", 0xc0)),
    port(unknown_settings<0x03>("Lives", 0x03), unknown_settings<0x0c>("Bonus Life", 0x0c),
         active_low(0x10, IPT_UNKNOWN), active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN3)));
// clang-format on

constexpr auto battlane_rest =
    join(rom_region_series(REGION_TYPE_GFX1, 0x18000, {"da05", "da04", "da03"}, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE), rom_load("da06", 0, 0x8000),
         rom_load("da07", 0x8000, 0x4000), rom_region(REGION_TYPE_PROMS, 0x40),
         rom_series(0, 0x20, {"82s123.7h", "82s123.9n"}));

// The sub CPU's ROM is loaded at 0, where init_battlane expects to find the half it copies.
constexpr auto programs(const char* main, const char* sub) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(main, 0x8000, 0x8000),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(sub, 0, 0x8000),
                rom_load("da02-2", 0x8000, 0x8000));
}

constexpr auto battlane_roms = join(programs("da01-5", "da00-5"), battlane_rest);
constexpr auto battlan2_roms = join(programs("da01-3", "da00-3"), battlane_rest);
constexpr auto battlan3_roms = join(programs("bl_05.rom", "bl_04.rom"), battlane_rest);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord battlane{"battlane",
                              "",
                              "1986",
                              "Battle Lane Vol. 5 (set 1)",
                              "Technos (Taito license)",
                              construct_battlane,
                              battlane_ports,
                              battlane_roms,
                              ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL,
                              init_battlane};

// The clones differ from the parent only in their program ROMs.
constexpr GameRecord games[] = {
    battlane,
    clone_of(battlane, "battlan2", "Battle Lane Vol. 5 (set 2)", {.rom_list = battlan2_roms}),
    clone_of(battlane, "battlan3", "Battle Lane Vol. 5 (set 3)", {.rom_list = battlan3_roms}),
};

}  // namespace

extern const GameTable battlane_games{games};

}  // namespace vesk
