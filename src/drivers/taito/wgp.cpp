// Taito's World Grand Prix board: two 68000s that share a block of RAM, a TC0100SCN for the text
// and the foreground, three background layers of 16x16 tiles (the PIV layers) zoomed and
// scrolled line by line, and sprites assembled from a sprite-map RAM as grids of zoomed chunks. A
// Z80 behind the TC0140SYT plays a YM2610; the second 68000 reads the wheel and pedals.
#include <algorithm>

#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_chips.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

// Runs a racing board with two 68000s that work together through shared RAM. The main CPU fills
// the PIV, sprite and text RAM and controls the second CPU through cpua_ctrl_w, while the second
// reaches the sound latch. wgp_video_update draws the three PIV layers with a priority for each,
// then the sprites against those priorities, then the TC0100SCN's layers on top. The board struct
// holds what a saved state needs, and wiring holds tilemaps and timers that are made again at each
// start. This constant is the second 68000's place in the order in which construct_wgp adds the
// CPUs.
constexpr int second_cpu = 2;
constexpr int piv_layers = 3;

// Bound by the main CPU's map; the second CPU reaches the same words through handlers.
MappedRam<u16> shared_ram;
MappedRam<u16> sprite_map;  // per sprite, sixteen pairs of a tile code and its attributes
// 4096 words. Entries of eight words start at 0, and the index table takes the last 512 words from
// 0xe00, the space that entries 0x1c0 and up would fill.
MappedRam<u16> sprite_ram;

struct {
    // Kept as last written, so that the second CPU's lines can be set again after a reset or a
    // load.
    u16 cpua_ctrl = 0xff;
    u16 rotate_port = 0;
    u16 rotate_ctrl[8] = {};  // the rotation hardware's words, which nothing here uses
    // Words 0-2 are the layers' x scroll, 3-5 their y scroll, 6 chooses the order of the upper two
    // layers and 8-10 hold the y zoom. The rest are stored only.
    u16 piv_ctrl[16] = {};
    // In words: tile codes of the three layers from 0, 0x1000 each; zoom and colour of each row
    // from 0x3400, 0x400 a layer; row scroll from 0x4000 and tile attributes from 0x8000, both
    // 0x1000 apart.
    u16 piv_ram[0xb000] = {};
} board;

struct {
    Tilemap* piv[piv_layers] = {};
    int piv_xoffs = 0;
    int piv_yoffs = 0;
    Timer* adc_timer = nullptr;
    Timer* sub_irq6 = nullptr;
} wiring;

// The register alone does not hold or release the CPU, so whatever restores the register must call
// this too.
void apply_cpua_ctrl() { taito_cpu_control_apply(second_cpu, board.cpua_ctrl); }

// The end of an A/D conversion, which the main CPU gets as IRQ 6.
void adc_done(int) { cpu_set_irq_line(0, 6, LINE_HOLD); }
void sub_irq6(int) { cpu_set_irq_line(second_cpu, 6, LINE_HOLD); }

void wgp_start() {
    taito_board_start();
    start_state("wgp", board, board.cpua_ctrl, board.rotate_port, board.rotate_ctrl, board.piv_ctrl,
                board.piv_ram);
    // The board object outlives a game, so the value left by an earlier run has to be replaced.
    board.cpua_ctrl = 0xff;
    wiring.adc_timer = board_timer("wgp", "adc", adc_done);
    wiring.sub_irq6 = board_timer("wgp", "second irq", sub_irq6);
    ss_register_postload_func(apply_cpua_ctrl);
}

void wgp_reset() { apply_cpua_ctrl(); }

// The second 68000's IRQ 4 at VBLANK, and its IRQ 6 a frame's worth of cycles later.
void wgp_cpub_interrupt() {
    // Raises the line on the CPU whose VBLANK handler is running, here the second 68000. The timer
    // callback has no such CPU and names it outright.
    generate_interrupt(4, LINE_HOLD);
    // 199,500 cycles at 12 MHz are 16.625 ms, and a frame at 60 Hz is 200,000 cycles, so IRQ 6
    // comes about 500 cycles before the next VBLANK and the timer has run out before it is armed
    // again.
    timer_arm(wiring.sub_irq6, 199'500 / cpu_cycles_per_second(0));
}

void cpua_ctrl_w(u32, u16 data, u16 mem_mask) {
    // Keeps the value that the helper returns for apply_cpua_ctrl to use later.
    board.cpua_ctrl = taito_cpu_control_w(second_cpu, data, mem_mask);
}

// --- Controls -----------------------------------------------------------------------------------

u16 adinput_r(u32 offset, u16) {
    const u32 buttons = input_port_read(5);
    u32 steer = 0x40;
    // The switch in bit 4 chooses between digital and analogue steering. In digital mode the first
    // of bits 0-3 that is set wins, so left beats right, and with none held the wheel stays at its
    // centre, 0x40.
    if (bit(buttons, 4)) {
        if (bit(buttons, 0)) {
            steer = 0x80;
        } else if (bit(buttons, 1)) {
            steer = 0;
        } else if (bit(buttons, 2)) {
            steer = 0x60;
        } else if (bit(buttons, 3)) {
            steer = 0x20;
        }
    } else {
        // Halves the paddle's 0-0xff to 0-0x7f, so its rest value 0x80 lands on the same centre,
        // 0x40.
        steer = (input_port_read(6) & 0xff) >> 1;
    }
    switch (offset) {
    // The two buttons are read as analogue channels, each with one value for pressed and one for
    // released.
    case 0: return bit(buttons, 6) ? 0xff : 0;
    case 1: return u16(steer);
    case 2: return 0xc0;
    case 3: return 0xbf;
    case 4: return bit(buttons, 7) ? 0xcf : 0xff;
    case 5: return u16(input_port_read(7) & 0xff);
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped a/d input offset %06x\n",
                         activecpu_get_pc_byte(), offset);
        return 0xff;
    }
}

// A write to any channel starts the conversion, and IRQ 6 follows after 10,000 cycles, about 833
// microseconds at 12 MHz. adinput_r does not depend on it and returns the controls as they are
// when read.
void adinput_w(u32, u16, u16) { timer_arm(wiring.adc_timer, 10'000 / cpu_cycles_per_second(0)); }

void rotate_port_w(u32 offset, u16 data, u16) {
    // Word 1 selects and word 0 stores, so the select has to come first: 5 written to 0x600002 and
    // then data to 0x600000 ends up in rotate_ctrl[5].
    if (offset == 1) board.rotate_port = data & 7;
    if (offset == 0) board.rotate_ctrl[board.rotate_port & 7] = data;
}

u16 lan_status_r(u32, u16) {
    error_log_printf("CPU #2 PC %06x: warning - read lan status\n", activecpu_get_pc_byte());
    return 0x400;
}

// --- The PIV layers -----------------------------------------------------------------------------

constexpr u32 piv_words = 0xb000;

// A tilemap callback is given only the tile's index, so the layer is a template argument and each
// layer gets a function of its own.
template <int Layer>
void piv_tile_info(u32 index) {
    // Layer 1's tile 5 has its code at word 0x1005 and its attributes at 0x9005: a colour in bits
    // 0-5 and the flips in bits 6 and 7.
    const u16 code = board.piv_ram[Layer * 0x1000 + index];
    const u16 attributes = board.piv_ram[0x8000 + Layer * 0x1000 + index];
    tile_info_set(2, code & 0x3fff, attributes & 0x3f,
                  tile_flips(bit(attributes, 6), bit(attributes, 7)));
}

u16 pivram_r(u32 offset, u16) { return board.piv_ram[offset % piv_words]; }

void pivram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= piv_words;
    const u16 old = board.piv_ram[offset];
    combine_data(board.piv_ram[offset], data, mem_mask);
    // Programs often store the same value again; skipping those writes spares the tile from being
    // drawn anew.
    if (board.piv_ram[offset] == old) return;
    if (offset < 0x3000) {
        // Bits 12 and up give the layer and the low twelve the tile, so word 0x2005 dirties tile 5
        // of layer 2. The words from 0x3000 to 0x7fff need no marking, because piv_draw reads its
        // row data afresh for each line.
        tilemap_dirty_tile(wiring.piv[offset >> 12], offset & 0xfff);
    } else if (offset >= 0x8000 && offset < 0xb000) {
        tilemap_dirty_tile(wiring.piv[(offset - 0x8000) >> 12], offset & 0xfff);
    }
}

u16 piv_ctrl_r(u32 offset, u16) { return board.piv_ctrl[offset & 15]; }
void piv_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(board.piv_ctrl[offset & 15], data, mem_mask);
}

// The x scroll that control words 0-2 hold, in a form of their own.
int piv_scroll_x(int layer) {
    // The negated word counts single pixels in bits 0-3 and steps of 16 from bit 5 up; bit 4 is
    // left out. A control word of 0xffdb negates to 0x0025, which becomes 0x10 + 5, or 21 pixels.
    const u16 n = u16(0 - board.piv_ctrl[layer]);
    return int((n & 0xffe0) >> 1 | (n & 0xf));
}

// A line's horizontal step from its zoom byte: 0x7f is none, and either side of it a step of
// 1/256 for each count.
constexpr int piv_x_step(u32 zoom) {
    // The step is in 1/65536 of a source pixel for each screen pixel. 0x3f gives 0x14000, so 1.25
    // pixels are passed and the line shrinks; 0xff gives 0x8000, half a pixel, and the line
    // doubles in width.
    if (zoom < 0x7f) return int(0x10000 + (0x7f - zoom) * 0x100);
    if (zoom >= 0x80) return int(0x10000 - ((zoom - 0x7f) & 0xff) * 0x100);
    return 0x10000;
}

// Draws one layer row by row: the screen line picks a source row through the y zoom and scroll,
// and that row's words in piv_ram then give its colour, x step and x scroll. Each pixel drawn
// leaves the given priority in priority_map for the sprites to be tested against.
void piv_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags, u8 priority) {
    Tilemap* const tilemap = wiring.piv[layer];
    if (!tilemap) return;
    const Bitmap* const pixels = tilemap_refresh(tilemap);
    const Bitmap* const solid = tilemap_flagmap(tilemap);
    // Rows and columns wrap with 0x3ff below, so a smaller pixmap would be read past its edge.
    if (!pixels || !solid || pixels->width < 1024 || pixels->height < 1024) return;
    const bool opaque = flags & TILEMAP_IGNORE_TRANSPARENCY;
    // On an upright 16-bit screen, straight into its rows.
    const bool upright = Machine->orientation == 0 && bitmap->depth == 16 && clip->min_x >= 0 &&
                         clip->min_y >= 0 &&
                         clip->max_x < std::min(bitmap->width, priority_map->width) &&
                         clip->max_y < std::min(bitmap->height, priority_map->height);
    // Here a count is worth 0x200, twice that of the x step. Zoom bytes above 0x7f wrap the
    // unsigned subtraction, and the sum wraps back: 0xbf gives 0x8000, each source row twice, and
    // 0xff gives 0, one row all the way down.
    const u32 zoom_y = 0x10000 + (0x7f - u32(board.piv_ctrl[8 + layer] & 0xff)) * 0x200;
    // Counts from the clip's top line and not from 0, so a frame drawn in several bands takes the
    // same source rows as one drawn whole.
    u32 source_y =
        (u32(board.piv_ctrl[3 + layer]) << 16) + u32(clip->min_y + wiring.piv_yoffs) * zoom_y;
    for (int y = clip->min_y; y <= clip->max_y; ++y, source_y += zoom_y) {
        const u32 row = source_y >> 16 & 0x3ff;
        // Indexed by the source row, not by the screen line, so zoom, colour and scroll move with
        // the picture.
        const u16 line = board.piv_ram[0x3400 + layer * 0x400 + row];
        // Bits 8-11 are doubled and joined with bits 13-15, then multiplied by 16 pens. The word
        // 0x237f gives 6 | 0x20 = 38, so 608 is added to each pen of the row.
        const u32 colour = ((u32(line >> 8 & 15) * 2) | (line >> 8 & 0xe0)) * 16;
        const u32 step = u32(piv_x_step(line & 0xff));
        const u16 scroll = board.piv_ram[0x4000 + layer * 0x1000 + row];
        // The row's scroll leaves out bit 4 as piv_scroll_x does: 0x0025 moves the row by 21
        // pixels. The sum can be negative, so it is cast to u32 before the shift; the mask with
        // 0x3ff then wraps it round the layer.
        u32 x = u32(piv_scroll_x(layer) + wiring.piv_xoffs -
                    int((scroll & 0xf) | (scroll >> 1 & 0x3f0)))
                << 16;
        const u16* const source = pixels->row<u16>(int(row));
        const u8* const front = solid->row<u8>(int(row));
        // The quick path writes rows directly and so needs the bounds tested above. The loop below
        // goes through put_pixel and also serves turned screens and other depths.
        if (upright) {
            taito_zoomed_line(bitmap->row<u16>(y) + clip->min_x,
                              priority_map->row<u8>(y) + clip->min_x, source, front, clip->width(),
                              x, step, u16(colour), priority, opaque);
            continue;
        }
        for (int sx = clip->min_x; sx <= clip->max_x; ++sx, x += step) {
            const u32 column = x >> 16 & 0x3ff;
            // A clear pixel leaves the priority map alone too, so there a sprite is still tested
            // against the layer underneath.
            if (!opaque && !(front[column] & TILE_PIXEL_FRONT)) continue;
            bitmap->put_pixel(sx, y, taito_layer_pen(*bitmap, source[column] + colour));
            // Replaces the lower layer's value and does not add to it, so each pixel ends with the
            // priority of the topmost layer drawn there.
            priority_map->put_pixel(sx, y, priority);
        }
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// Which chunk of the grid each map pair is: 2 x 2 blocks, themselves in a 2 x 2 order.
constexpr int small_columns[4] = {0, 1, 0, 1}, small_rows[4] = {0, 0, 1, 1};
// Pair 6, for instance, is column 2 of row 1: the third pair of the upper right block.
constexpr int large_columns[16] = {0, 1, 0, 1, 2, 3, 2, 3, 0, 1, 0, 1, 2, 3, 2, 3};
constexpr int large_rows[16] = {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3};

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const GraphicsElement* gfx,
                 std::span<const u16> entry) {
    // This pair of words marks an entry that is not to be drawn.
    if (entry[4] == 0xfff6 && entry[5] == 0) return;
    // The side of the whole square in pixels, 1 to 512.
    const int z = (entry[3] & 0x1ff) + 1;
    const int x = entry[0];  // from the left edge as it stands: only y wraps round
    // y is corrected by size around 64: an entry of 100 gives 96 at size 64, 88 at size 32 and 112
    // at size 128. The cast to i16 lets a sprite near 0xffff start above the screen.
    const int y = i16(u16(entry[1] - (64 - z) / 4 - 4));
    // The base can lie past the end of the map RAM, whose index then wraps round it.
    const u32 map = u32(entry[2] & 0x3fff) * 2;
    // These are the codes of pairs 5 and 6, which a 2 x 2 sprite has no use for. When both lie in
    // 1-8 the sprite counts as small and only its first four pairs are drawn.
    const u16 tile5 = sprite_map[map + 10], tile6 = sprite_map[map + 12];
    const bool small = tile5 >= 1 && tile5 <= 8 && tile6 >= 1 && tile6 <= 8;
    const int side = small ? 2 : 4;
    const int* const columns = small ? small_columns : large_columns;
    const int* const rows = small ? small_rows : large_rows;
    // Tests the whole square first, so a sprite off the screen costs none of its up to 16 chunks.
    if (chunks_hidden(bitmap, clip, {x, x + z - 1, y, y + z - 1})) return;
    for (int k = 0; k < side * side; ++k) {
        const ChunkSpan across = chunk_span(x, z, columns[k], side);
        const ChunkSpan down = chunk_span(y, z, rows[k], side);
        if (!chunk_reaches(clip, across, down)) continue;
        const u16 code = sprite_map[map + 2 * u32(k)];
        const u16 attributes = sprite_map[map + 2 * u32(k) + 1];
        // A length of 16 shifted by 12 is 0x10000, natural size, so a full sprite is unzoomed at z
        // = 64 and a small one at z = 32. With attribute bit 5 the mask 0xfffc hides the chunk
        // behind priorities 2 and 4, the two upper PIV layers, but not behind 1; otherwise it
        // covers all three.
        pdrawgfxzoom(bitmap, gfx, code, attributes & 15, false, false, across.start, down.start,
                     clip, DRAW_PEN, 0, across.length << 12, down.length << 12,
                     bit(attributes, 5) ? 0xfffc : 0);
    }
}

// The index table at word 0xe00 names the entries, the last drawn first.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    // The RAM bases are null until the memory map has been set up.
    if (!gfx || !sprite_ram.base || !sprite_map.base) return;
    for (u32 i = 512; i-- > 0;) {
        const u16 index = sprite_ram[0xe00 + i];
        // Zero marks a free place in the table, so entry 0 can never be shown. Free places may lie
        // anywhere, hence the loop goes on and does not stop.
        if (index == 0) continue;
        const u32 at = u32(index & 0x1ff) * 8;
        u16 entry[8];
        for (u32 w = 0; w < 8; ++w) entry[w] = sprite_ram[at + w];
        draw_sprite(bitmap, clip, gfx, entry);
    }
}

// --- Video --------------------------------------------------------------------------------------

template <int TextX, int TextY>
bool wgp_video_start() {
    // 64 x 64 tiles of 16 pixels make the 1024 x 1024 that piv_draw requires, and 4096 tiles match
    // the 0x1000 words a layer has in piv_ram.
    wiring.piv[0] =
        tilemap_new(piv_tile_info<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    wiring.piv[1] =
        tilemap_new(piv_tile_info<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    wiring.piv[2] =
        tilemap_new(piv_tile_info<2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    if (!wiring.piv[0] || !wiring.piv[1] || !wiring.piv[2]) return false;
    // Pen 0 of every layer lets what lies under it show: the layers above the first are drawn
    // over it, and the sprites behind them over their clear pixels.
    for (Tilemap* layer : wiring.piv) tilemap_set_clear_pen(layer, 0);
    if (!tc0100scn_start({.gfxnum = 1, .x_offset = TextX, .y_offset = TextY})) return false;
    wiring.piv_xoffs = 32;
    wiring.piv_yoffs = 16;
    tc0100scn_set_colour_bases(128, 192, 64);
    // A load puts piv_ram back without passing through pivram_w, so no tile would know that it has
    // changed.
    ss_register_postload_func([] { tilemap_dirty_all(ALL_TILEMAPS); });
    return true;
}

void wgp_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tc0100scn_update();
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    // The bottom layer is drawn opaque, so its pen 0 covers the fill beneath. It gets priority 1,
    // which no sprite mask here tests.
    piv_draw(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 1);
    // One exact value of control word 6 swaps the upper two layers. The priorities 2 and 4 belong
    // to the drawing position, so they stay in order either way.
    const bool swapped = board.piv_ctrl[6] == 0x2d;
    piv_draw(bitmap, clip, swapped ? 2 : 1, 0, 2);
    piv_draw(bitmap, clip, swapped ? 1 : 2, 0, 4);
    // Needs the priorities of all three PIV layers, so it must follow them; the TC0100SCN's layers
    // come after it and lie over the sprites.
    draw_sprites(bitmap, clip);
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    tc0100scn_draw_layer(bitmap, clip, 0, lower, 0, 0);
    tc0100scn_draw_layer(bitmap, clip, 0, lower ^ 1, 0, 0);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto& shared_r = shared_wide_ram_r<shared_ram>;
constexpr auto& shared_w = shared_wide_ram_w<shared_ram>;

// clang-format off
constexpr MapRow<u16> main_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,            HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,            HANDLER_RAM},
    {0x140000, 0x143fff, HANDLER_RAM,            {HANDLER_RAM, &shared_ram}},
    {0x180000, 0x18000f, tc0220ioc_reg16_msb_r,  tc0220ioc_reg16_msb_w},
    {0x1c0000, 0x1c0001, {},                     cpua_ctrl_w},
    {0x200000, 0x20000f, adinput_r,              adinput_w},
    {0x400000, 0x40bfff, HANDLER_RAM,            {HANDLER_RAM, &sprite_map}},
    {0x40c000, 0x40dfff, HANDLER_RAM,            {HANDLER_RAM, &sprite_ram}},
    {0x40fff0, 0x40fff1, {},                     HANDLER_NOP},
    {0x500000, 0x501fff, HANDLER_RAM,            HANDLER_RAM},
    {0x502000, 0x517fff, pivram_r,               pivram_w},
    {0x520000, 0x52001f, piv_ctrl_r,             piv_ctrl_w},
    {0x600000, 0x600003, {},                     rotate_port_w},
    {0x700000, 0x701fff, HANDLER_RAM,            {paletteram16_RRRRGGGGBBBBxxxx_w, &paletteram16}},
};
// A table of its own that main_map joins to the rows above; the template argument 0 is the chip
// number that the drawing calls use as well.
constexpr MapRow<u16> tc0100scn_rows[] = {
    {0x300000, 0x30ffff, tc0100scn_ram_r<0>,     tc0100scn_ram_w<0>},
    {0x320000, 0x32000f, tc0100scn_ctrl_r<0>,    tc0100scn_ctrl_w<0>},
};
constexpr auto main_map = join_maps(main_rows, tc0100scn_rows);

// The shared RAM sits at the same address as on the main CPU. It goes through handlers here
// because the main map's row already owns the memory.
constexpr MapRow<u16> sub_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,            HANDLER_RAM},
    {0x140000, 0x143fff, shared_r,               shared_w},
    {0x380000, 0x380001, lan_status_r,           {}},
};
// clang-format on
constexpr auto sub_map = join_maps(sub_rows, tc0140syt_lsb_at<0x200000>);

constexpr auto& sound_map = taito_ym2610_sound_map<HANDLER_BANK10, taito_sound_bank_w<10, 7>>;

// --- Machine ------------------------------------------------------------------------------------

constexpr GraphicsLayout piv_tile_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {28, 24, 60, 56, 20, 16, 52, 48, 12, 8, 44, 40, 4, 0, 36, 32},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Positions in this list are used as numbers elsewhere: 0 by draw_sprites, 1 by the TC0100SCN and
// 2 by piv_tile_info. Each entry's 256 colours of 16 pens span the whole palette of 4096.
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX3, 0, &taito_scp_tile_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &piv_tile_layout, 0, 256},
};

// The games differ in how often the CPUs take turns in a frame and in the text's offset; both are
// template arguments because a game record can hold only a plain function.
template <int Slices, int TextX, int TextY>
void construct_wgp(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(main_map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    // Added third, which makes it CPU 2; another order would send cpua_ctrl_w and sub_irq6 to the
    // wrong processor.
    mdesc_add_cpu(md, "sub", CPU_M68000, 12'000'000)
        ->memory(sub_map)
        .vblank_irq(wgp_cpub_interrupt);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = Slices;
    md.machine_start_fn = wgp_start;
    md.machine_reset_fn = wgp_reset;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, wgp_video_start<TextX, TextY>, wgp_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", taito_ym2610<>);
}

// The second program waits at two places for hardware that is not there.
void init_wgp2() {
    // CPU3 is the region of the second 68000's program.
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU3);
    for (const u32 at : {0x8008u, 0x8010u}) {
        // Clears a 16-bit word at each place. Both bytes become 0, so the byte order in which the
        // region is held does not matter.
        if (at + 1 < program.size()) program[at] = program[at + 1] = 0;
    }
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());

// adinput_r reads its controls by number: the buttons and the steering switch are port 5, the
// wheel 6 and the pedal 7. An entry put in before them would shift all three.
constexpr auto ports = join(
    switches, switches, port(taito_player(1)), port(taito_player(2)), taito_system,
    port(active_high(0x01, IPT_STICK_LEFT), active_high(0x02, IPT_STICK_RIGHT),
         active_high(0x04, IPT_STICK_UP), active_high(0x08, IPT_STICK_DOWN),
         on_when_high(0x10, "Digital Steering"), active_high(0x20, IPT_UNUSED),
         active_high(0x40, IPT_BUTTON1), active_high(0x80, IPT_BUTTON2)),
    port(analog(0xff, IPT_PADDLE, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(analog(0xff, IPT_PEDAL, {.rest = 0x00, .min = 0x00, .max = 0xff, .sensitivity = 50})));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto wgp_roms = unnamed(
    join(taito_program(0x100000, 0x80000), taito_sound_program(3),
         rom_region(REGION_TYPE_CPU3, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x200000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX3, "", 0x200000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x80000), rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr auto taito = "Taito Corporation";
constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO;

constexpr GameRecord wgp{"wgp",
                         "",
                         "1989",
                         "World Grand Prix (US)",
                         "Taito America Corporation",
                         construct_wgp<250, 0, 0>,
                         ports,
                         wgp_roms,
                         flags};

// The first four games share one construct function. wgp2 has its own, with 200 slices instead of
// 250 and the text moved by 4 and 2, and it alone runs init_wgp2 on its program.
constexpr GameRecord games[] = {
    wgp,
    clone_of(wgp, "wgpj", "World Grand Prix (Japan)", {.manufacturer = taito}),
    clone_of(wgp, "wgpjoy", "World Grand Prix (joystick version set 1, Japan)",
             {.manufacturer = taito}),
    clone_of(wgp, "wgpjoya", "World Grand Prix (joystick version set 2, Japan)",
             {.manufacturer = taito}),
    clone_of(wgp, "wgp2", "World Grand Prix 2 (Japan)",
             {.year = "1990",
              .manufacturer = taito,
              .construct_fn = construct_wgp<200, 4, 2>,
              .init_fn = init_wgp2}),
};

}  // namespace

extern const GameTable wgp_games{games};

}  // namespace vesk
