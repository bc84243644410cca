// Data East's Act-Fancer board, also Trio The Punch's: a HuC6280 with one playfield of 16 x 16
// tiles, sprites of columns of one to eight tiles from a buffered copy of sprite RAM and a layer
// of 8 x 8 text, and a 6502 with a YM2203, a YM3812 and an OKI M6295. Act-Fancer's playfield takes
// one of two shapes; Trio The Punch's can scroll row by row.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "cpu/h6280/h6280.h"
#include "cpu/m6502/m6502.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Two bytes make one tile, so the tile index is half the byte offset.
MappedRam<u8> actfancr_pf1_data;  // little-endian words
MappedRam<u8> actfancr_pf2_data;
// One word for each of 32 rows. Trio The Punch's map alone gives it an address, so
// video_update_actfancr must not read it.
MappedRam<u8> actfancr_pf1_rowscroll_data;
// The main CPU's work RAM at 0x1f0000, held by name so that cycle_r can look at bytes 0x26 and
// 0x27.
MappedRam<u8> actfancr_ram;

// Act-Fancer's shape of 256 x 16 tiles, or Trio The Punch's single one of 32 x 32.
Tilemap* actfancr_pf1_tilemap;
// Act-Fancer's other shape, 128 x 32 tiles over the same RAM. Null in Trio The Punch, which
// actfancr_pf1_data_w has to test for.
Tilemap* actfancr_pf1_alt_tilemap;

struct {
    // Byte 6 picks the shape in Act-Fancer, and bytes 0x10 to 0x13 hold the two scroll words.
    std::array<u8, 32> control_1{};  // the playfield's registers
    // Byte 0 reaches beyond the text: bit 7 turns the whole screen, and in Trio The Punch bit 2
    // switches on the playfield's row scroll.
    std::array<u8, 32> control_2{};  // the text layer's
} video;

struct {
    // The number of the input that triothep_control_r returns next.
    u8 triothep_control_select = 0;
} board;

// The index counts words, not bytes: index 3 joins bytes 6 and 7, and bytes 0x34, 0x12 give
// 0x1234.
u16 word_at(const MappedRam<u8>& ram, u32 index) {
    return u16(ram[2 * index] | ram[2 * index + 1] << 8);
}

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout actfancr_charlayout =
    column_pair_layout(8, 4096, 4, {0x40000, 0xc0000, 0, 0x80000});
// The plane offsets count bits. 3072 tiles of 32 bytes a plane take 0x18000 bytes, or 0xc0000
// bits, which is one pair of sprite ROMs in board_roms.
constexpr GraphicsLayout actfancr_spritelayout =
    column_pair_layout(16, 3072, 4, {0, 0xc0000, 0x180000, 0x240000});
// A plane is 2048 x 32 = 0x10000 bytes, or 0x80000 bits, so the four planes fill the region of
// 0x40000 bytes.
constexpr GraphicsLayout actfancr_tilelayout =
    column_pair_layout(16, 2048, 4, {0, 0x80000, 0x100000, 0x180000});

// The parameters are the first palette entries of the sprites and of the tiles. Each set has 16
// colours of 16 pens, 256 entries, so with the text at 0 the three sets fill the palette of 768.
// The order of the rows matters: drawing code picks a set by its index, 0 for text, 1 for sprites
// and 2 for tiles.
template <int SpriteColors, int TileColors>
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &actfancr_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &actfancr_spritelayout, SpriteColors, 16},
    {REGION_TYPE_GFX3, 0, &actfancr_tilelayout, TileColors, 16},
};

// The two games share the layouts and differ in which half of the upper 512 entries goes to
// sprites and which to tiles.
constexpr auto& actfancr_gfxdecodeinfo = graphics<512, 256>;
constexpr auto& triothep_gfxdecodeinfo = graphics<256, 512>;

// Pages of 16 x 16 tiles side by side.
u32 actfancr_scan(u32 c, u32 r, u32, u32) {
    // A page holds 256 tiles and the column's high four bits number the page: column 0x23, row 5
    // gives 3 + 0x50 + 0x200 = 0x253. Sixteen pages make 4096 words, all of the 0x2000 bytes that
    // Act-Fancer maps.
    return (c & 0x0f) + ((r & 0x0f) << 4) + ((c & 0xf0) << 4);
}
// Here a page is 32 rows high and holds 512 tiles, so the same word lands elsewhere: index 0x110
// is column 16, row 1 in actfancr_scan but column 0, row 17 here.
u32 actfancr_scan2(u32 c, u32 r, u32, u32) {
    return (c & 0x0f) + ((r & 0x1f) << 4) + ((c & 0x70) << 5);
}
// Two pages of 512 tiles: column 0x13, row 2 gives 3 + 0x20 + 0x200 = 0x223. The 1024 words match
// the 0x800 bytes in triothep_map.
u32 triothep_scan(u32 c, u32 r, u32, u32) {
    return (c & 0x0f) + ((r & 0x1f) << 4) + ((c & 0x10) << 5);
}

// The index is the one that the scan function returned, a position in RAM. A word of 0x3045 is
// tile 0x45 in colour 3.
void actfancr_get_tile_info(u32 index) {
    const u16 word = word_at(actfancr_pf1_data, index);
    tile_info_set(2, word & 0xfff, word >> 12);
}

void register_video_state() { start_state("video", video, video.control_1, video.control_2); }

// Both shapes are built at the start, so the program can change between them from frame to frame.
// A failure to make either one fails the start.
bool video_start_actfancr() {
    register_video_state();
    actfancr_pf1_tilemap =
        tilemap_new(actfancr_get_tile_info, actfancr_scan, TILEMAP_TYPE_OPAQUE, 16, 16, 256, 16);
    actfancr_pf1_alt_tilemap =
        tilemap_new(actfancr_get_tile_info, actfancr_scan2, TILEMAP_TYPE_OPAQUE, 16, 16, 128, 32);
    return actfancr_pf1_tilemap && actfancr_pf1_alt_tilemap;
}

bool video_start_triothep() {
    register_video_state();
    // The pointer is a global and could still hold a tilemap from an earlier Act-Fancer run, which
    // the write handler would then mark.
    actfancr_pf1_alt_tilemap = nullptr;
    actfancr_pf1_tilemap =
        tilemap_new(actfancr_get_tile_info, triothep_scan, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    return actfancr_pf1_tilemap != nullptr;
}

void actfancr_pf1_data_w(u32 offset, u8 data) {
    actfancr_pf1_data[offset] = data;
    // Either byte of a word changes its tile: offsets 0x24a and 0x24b both mark tile 0x125.
    tilemap_dirty_tile(actfancr_pf1_tilemap, offset >> 1);
    // The hidden shape is marked too, since a later change of control_1[6] can show it without
    // another write to this RAM.
    if (actfancr_pf1_alt_tilemap) tilemap_dirty_tile(actfancr_pf1_alt_tilemap, offset >> 1);
}

u8 actfancr_pf1_data_r(u32 offset) { return actfancr_pf1_data[offset]; }
u8 actfancr_pf2_data_r(u32 offset) { return actfancr_pf2_data[offset]; }
// Nothing needs marking here, because draw_text reads the RAM afresh.
void actfancr_pf2_data_w(u32 offset, u8 data) { actfancr_pf2_data[offset] = data; }

// The map passes offsets 0 to 0x1f, as many as the array has bytes.
void actfancr_pf1_control_w(u32 offset, u8 data) { wrapped(video.control_1, offset) = data; }
void actfancr_pf2_control_w(u32 offset, u8 data) { wrapped(video.control_2, offset) = data; }

// One bit turns the playfield, the sprites and the text together, so each of them asks here.
bool flipped() { return bit(video.control_2[0], 7); }

// Eight bytes a sprite, three little-endian words: enable, flips, height and y; the code; the
// colour, a flash bit and x. Later entries lie on top.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const bool flip_screen = flipped();
    // A sprite with the flash bit is skipped on odd frames, so it shows every other frame.
    const bool odd_frame = cpu_frame_number() & 1;
    // The source is the buffered copy, not the RAM that the program is writing. A write to
    // 0x110000 goes to spriteram_buffer_w.
    walk_sprites<8>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        const u16 w0 = u16(sprite[0] | sprite[1] << 8);
        const u16 w1 = u16(sprite[2] | sprite[3] << 8);
        const u16 w2 = u16(sprite[4] | sprite[5] << 8);
        if (!bit(w0, 15)) return;
        if (bit(w2, 11) && odd_frame) return;
        // Nine bits with a sign: 0x1f0 becomes 496 - 512 = -16, which lets a sprite slide in over
        // an edge.
        const int y = (w0 & 0x1ff) - (bit(w0, 8) ? 512 : 0);
        const int x = (w2 & 0x1ff) - (bit(w2, 8) ? 512 : 0);
        // One less than the number of tiles: field values 0 to 3 give 0, 1, 3 and 7. That serves
        // both as the last index and as a mask for the code.
        const int n = (1 << bits(w0, 11, 2)) - 1;
        // A column starts at a multiple of its height: code 0x123 with four tiles starts at 0x120.
        const u32 base = (w1 & 0xfff) & ~u32(n);
        const bool flip_y = bit(w0, 14);
        const bool flip_x = bit(w0, 13);
        for (int k = 0; k <= n; ++k) {
            // Turning a column over reverses the order of its tiles as well as each tile, or the
            // picture would come apart at the joins.
            const u32 element = base + u32(flip_y ? n - k : k);
            if (flip_screen) {
                // Each coordinate is 240 less the one for the unturned screen, and both tile flips
                // are inverted.
                drawgfx(bitmap, gfx, element, w2 >> 12, !flip_x, !flip_y, x, y + 16 * n - 16 * k,
                        clip, DRAW_PEN, 0);
            } else {
                // x counts from the right and y from the bottom, and y places the lowest tile.
                // With y = 0x20 and two tiles, the upper one is drawn at 240 - 32 - 16 = 192 and
                // the lower one at 208.
                drawgfx(bitmap, gfx, element, w2 >> 12, flip_x, flip_y, 240 - x,
                        240 - y - 16 * n + 16 * k, clip, DRAW_PEN, 0);
            }
        }
    });
}

// Drawn from RAM each frame; a word of 0 leaves its cell empty.
void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = flipped();
    // The decrement happens in the test, so i runs from 1023 to 0 without the unsigned index
    // passing below zero. Only the first 0x800 bytes are shown, though Trio The Punch maps 0x2000.
    for (u32 i = 1024; i-- > 0;) {
        const u16 word = word_at(actfancr_pf2_data, i);
        // The test is on the whole word: 0x1000 is still drawn, as character 0 in colour 1.
        if (word == 0) continue;
        const int column = int(i % 32);
        const int row = int(i / 32);
        // On a turned screen the cell is mirrored as well as its picture: column 0 moves to 31, at
        // x = 248.
        drawgfx(bitmap, Machine->gfx[0], word & 0xfff, word >> 12, flip, flip,
                8 * (flip ? 31 - column : column), 8 * (flip ? 31 - row : row), clip, DRAW_PEN, 0);
    }
}

// Low byte first: 0x34 in register 0x10 and 0x01 in 0x11 scroll by 0x134.
int scroll_x() { return video.control_1[0x10] | video.control_1[0x11] << 8; }
int scroll_y() { return video.control_1[0x12] | video.control_1[0x13] << 8; }

// Runs before the playfield is rendered, so that a change of the flip bit takes effect in the same
// frame.
void set_flip() {
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

void video_update_actfancr(Bitmap* bitmap, const Rectangle* clip) {
    set_flip();
    // Both shapes get the scroll, so whichever one is chosen below is in place.
    for (Tilemap* layer : {actfancr_pf1_tilemap, actfancr_pf1_alt_tilemap}) {
        tilemap_set_row_xscroll(layer, 0, scroll_x());
        tilemap_set_col_yscroll(layer, 0, scroll_y());
    }
    // Just the value 1 selects the 128 x 32 shape; any other value shows the 256 x 16 one.
    const bool alternative = video.control_1[6] == 1;
    // The playfield is opaque and covers what the bitmap held, so it has to come first, with
    // sprites over it and text over both.
    tilemap_render(bitmap, clip, alternative ? actfancr_pf1_alt_tilemap : actfancr_pf1_tilemap);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

void video_update_triothep(Bitmap* bitmap, const Rectangle* clip) {
    set_flip();
    Tilemap* const layer = actfancr_pf1_tilemap;
    // The row scroll is enabled by a register of the text layer, not by one of the playfield's
    // own.
    if (bit(video.control_2[0], 2)) {
        // 32 scroll rows over 32 rows of tiles, so each moves a strip of 16 pixels. The count is
        // set before the rows it makes room for.
        tilemap_set_scroll_row_count(layer, 32);
        for (u32 row = 0; row < 32; ++row) {
            // A row's word adds to the scroll of the whole layer: 0x10 in the RAM and 0x100 in the
            // registers give 0x110.
            tilemap_set_row_xscroll(layer, int(row),
                                    word_at(actfancr_pf1_rowscroll_data, row) + scroll_x());
        }
    } else {
        // Sets the count back to one, or rows from an earlier frame with row scroll would keep
        // their own positions.
        tilemap_set_scroll_row_count(layer, 1);
        tilemap_set_row_xscroll(layer, 0, scroll_x());
    }
    tilemap_set_col_yscroll(layer, 0, scroll_y());
    tilemap_render(bitmap, clip, layer);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

u8 actfancr_input_r(u32 offset) {
    // Both players and then the two switch banks. Port 2, with the coins and the blanking bit, has
    // its own address and is left out.
    constexpr int ports[] = {0, 1, 3, 4};
    return offset < 4 ? u8(input_port_read(ports[offset])) : 0xff;
}

u8 actfancr_system_r(u32) { return u8(input_port_read(2)); }

void triothep_control_select_w(u32, u8 data) { board.triothep_control_select = data; }

u8 triothep_control_r(u32) {
    // The system port comes last in the select order: 4 reads port 2, while 2 and 3 read the
    // switch banks, ports 3 and 4.
    constexpr int ports[] = {0, 1, 3, 4, 2};
    const u32 select = board.triothep_control_select;
    // A select of 5 or more reads as 0xff, without going past the end of the array.
    return select < 5 ? u8(input_port_read(ports[select])) : 0xff;
}

// A write by the main CPU pulses the audio CPU's NMI, and the audio program finds the command at
// 0x3000.
constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& actfancr_sound_w = command_w<sound_command>;

void actfancr_irqhandler(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

// The program's idle loop polls this byte; at that loop the CPU sleeps until its interrupt.
template <u32 IdleLoop>
u8 cycle_r(u32 offset) {
    // The handler covers two addresses, but the idle loop's byte is the first. The second is plain
    // RAM.
    if (offset == 1) return actfancr_ram[0x27];
    const u8 value = actfancr_ram[0x26];
    // Both conditions are needed: other code that reads the byte must get its real value, and a
    // value that has already arrived must not put the CPU to sleep.
    if (value == 0 && activecpu_get_reg(REG_PC) == IdleLoop) {
        cpu_spinuntil_int();
        // The read returns 1 although the RAM still holds 0.
        return 1;
    }
    return value;
}

template <u32 IdleLoop>
void init_idle_loop() {
    // Covers two bytes of work RAM for reads alone. Writes still reach actfancr_ram through the
    // map, and cycle_r reads them there.
    install_mem_read_handler(0, 0x1f0026, 0x1f0027, cycle_r<IdleLoop>);
}

// The address must be that of the loop in the given program. With another address cycle_r would
// just return the RAM and the CPU would keep polling.
constexpr auto& init_actfancr = init_idle_loop<0xe29a>;
constexpr auto& init_actfancj = init_idle_loop<0xe2b1>;

void machine_start_actfancr() { start_state("actfancr", board, board.triothep_control_select); }

// clang-format off
constexpr MapRow<u8> actfancr_map[] = {
    {0x000000, 0x02ffff, HANDLER_ROM,         HANDLER_NOP},
    {0x060000, 0x06001f, {},                  actfancr_pf1_control_w},
    {0x062000, 0x063fff, actfancr_pf1_data_r, {actfancr_pf1_data_w, &actfancr_pf1_data}},
    {0x070000, 0x07001f, {},                  actfancr_pf2_control_w},
    {0x072000, 0x0727ff, actfancr_pf2_data_r, {actfancr_pf2_data_w, &actfancr_pf2_data}},
    {0x100000, 0x1007ff, HANDLER_RAM,         {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x110000, 0x110001, {},                  spriteram_buffer_w},
    {0x120000, 0x1205ff, paletteram_r,        {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0x130000, 0x130003, actfancr_input_r,    {}},
    {0x140000, 0x140001, actfancr_system_r,   {}},
    {0x150000, 0x150001, {},                  actfancr_sound_w},
    {0x1f0000, 0x1f3fff, HANDLER_RAM,         {HANDLER_RAM, &actfancr_ram}},
};

// Compared with Act-Fancer, the text layer moves to 0x04xxxx, the playfield has a quarter of the
// RAM, and the row scroll gains its own. The inputs share one address pair: a write to 0x1ff000
// selects and a read there returns the selected port.
constexpr MapRow<u8> triothep_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,         HANDLER_NOP},
    {0x040000, 0x04001f, {},                  actfancr_pf2_control_w},
    {0x044000, 0x045fff, actfancr_pf2_data_r, {actfancr_pf2_data_w, &actfancr_pf2_data}},
    {0x046400, 0x0467ff, {},                  HANDLER_NOP},
    {0x060000, 0x06001f, {},                  actfancr_pf1_control_w},
    {0x064000, 0x0647ff, actfancr_pf1_data_r, {actfancr_pf1_data_w, &actfancr_pf1_data}},
    {0x066400, 0x0667ff, {},                  {HANDLER_RAM, &actfancr_pf1_rowscroll_data}},
    {0x100000, 0x100001, {},                  actfancr_sound_w},
    {0x110000, 0x110001, {},                  spriteram_buffer_w},
    {0x120000, 0x1207ff, HANDLER_RAM,         {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x130000, 0x1305ff, paletteram_r,        {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0x140000, 0x140001, HANDLER_NOP,         {}},
    {0x1f0000, 0x1f3fff, HANDLER_RAM,         {HANDLER_RAM, &actfancr_ram}},
    {0x1ff000, 0x1ff001, triothep_control_r,  triothep_control_select_w},
    {0x1ff402, 0x1ff403, {},                  h6280_irq_status_w},
};

// The ROM fills 0x4000 to 0xffff, which includes the 6502's vectors at the top. board_roms loads
// it at the same offset.
constexpr MapRow<u8> actfancr_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0800, {},                  YM2203_select_0_w},
    {0x0801, 0x0801, {},                  YM2203_data_0_w},
    {0x1000, 0x1000, {},                  YM3812_select_0_w},
    {0x1001, 0x1001, {},                  YM3812_data_0_w},
    {0x3000, 0x3000, sound_latch_r,       {}},
    {0x3800, 0x3800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x4000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface actfancr_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(90, 50)}};
// The one sound chip here with an interrupt handler, so IRQs on the audio CPU come from it, and
// NMIs from the main CPU.
constexpr YM3812Interface actfancr_ym3812_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {45}, .irq_handler = {actfancr_irqhandler}};
constexpr OKIM6295Interface actfancr_okim6295_interface{
    .num = 1, .frequency = {7759}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {85}};

void construct_actfancr(MachineDescription& md) {
    // The interrupt at each vertical blank is also what wakes the CPU after cycle_r has put it to
    // sleep.
    mdesc_add_cpu(md, "main", CPU_H6280, 7'159'066)->memory(actfancr_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(actfancr_sound_map);
    md.machine_start_fn = machine_start_actfancr;
    mdesc_set_timing(md, 60, 529);
    // draw_sprites needs the buffering flag, as it reads buffered_spriteram.
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END | VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = actfancr_gfxdecodeinfo;
    // 768 colours of two bytes each, the 0x600 bytes of palette RAM in both maps.
    mdesc_set_palette(md, 768, 0);
    mdesc_set_video(md, video_start_actfancr, video_update_actfancr);
    mdesc_add_sound(md, "", actfancr_ym2203_interface);
    mdesc_add_sound(md, "opl", actfancr_ym3812_interface);
    mdesc_add_sound(md, "oki", actfancr_okim6295_interface);
}

void construct_triothep(MachineDescription& md) {
    // Comes first, because the lines below replace parts of a complete description and look up the
    // CPU named "main".
    construct_actfancr(md);
    mdesc_find_cpu(md, "main")->memory(triothep_map);
    md.gfx_decode_list = triothep_gfxdecodeinfo;
    mdesc_set_video(md, video_start_triothep, video_update_triothep);
}

// --- Inputs -------------------------------------------------------------------------------------

template <u16 Button3>
constexpr auto player(int number, u32 start) {
    // With Button3 at 0, bit 6 stays in the port as an unused input.
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20}),
                active_low(0x40, Button3 ? IPT_BUTTON3 | ipf_player(number) : IPT_UNUSED),
                active_low(0x80, start));
}

// The blanking bit is active high, unlike the inputs beside it. This must remain the third port,
// since the handlers read it as number 2.
constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x78, IPT_UNKNOWN), active_high(0x80, IPT_VBLANK));

// The values are those of the two-bit field before it is shifted into place, so one list serves
// Coin A in bits 0 and 1 and Coin B in bits 2 and 3.
constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

constexpr auto first_bank(const char* bit4) {
    return port(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage),
                dip(0x10, bit4, {{0x00, "Off"}, {0x10, "On", is_default}}),
                dip(0x20, "Demo Sounds", {{0x00, "Off"}, {0x20, "On", is_default}}),
                dip(0x40, "Flip Screen", {{0x40, "Off", is_default}, {0x00, "On"}}),
                cabinet(0x80, 0x00));
}

// The last setting is offered only with cheats on.
constexpr auto actfancr_lives = with_cheat_setting(
    dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "100"}}), 0x00);

// The order of the parts sets the port numbers, 0 to 4, that the input handlers use: two players,
// system, two switch banks.
constexpr auto input_ports_actfancr = join(
    player<0>(1, IPT_START1), player<0>(2, IPT_START2), system_port, first_bank("Unused"),
    port(actfancr_lives,
         dip(0x0c, "Difficulty",
             {{0x04, "Easy"}, {0x0c, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         unknown_switches<0x10>(),
         dip(0x20, "Bonus Life", {{0x20, "800000", is_default}, {0x00, "None"}}),
         dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}), unknown_switches<0x80>()));

// Same order of ports as Act-Fancer, with a third button for each player.
constexpr auto input_ports_triothep = join(
    player<1>(1, IPT_START1), player<1>(2, IPT_START2), system_port, first_bank("Unknown"),
    port(dip(0x03, "Lives", {{0x00, "8"}, {0x01, "10"}, {0x03, "12", is_default}, {0x02, "14"}}),
         dip(0x0c, "Difficulty (Time)",
             {{0x08, "Easy (130)"},
              {0x0c, "Normal (100)", is_default},
              {0x04, "Hard (70)"},
              {0x00, "Hardest (60)"}}),
         dip(0x10, "Bonus Lives", {{0x00, "2"}, {0x10, "3", is_default}}),
         unknown_switches<0xe0>()));

// --- ROMs and games -----------------------------------------------------------------------------

template <u32 Program>
constexpr auto board_roms() {
    // The sprite ROMs come in pairs of 0x10000 and 0x8000 bytes, one pair to a bit plane, so the
    // planes start at 0x00000, 0x18000, 0x30000 and 0x48000.
    return unnamed(
        join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_load("", 0, Program),
             rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x4000, 0xc000),
             rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
             rom_region(REGION_TYPE_GFX2, 0x60000, REGIONFLAG_DISPOSE),
             rom_load("", 0x00000, 0x10000), rom_load("", 0x10000, 0x08000),
             rom_load("", 0x18000, 0x10000), rom_load("", 0x28000, 0x08000),
             rom_load("", 0x30000, 0x10000), rom_load("", 0x40000, 0x08000),
             rom_load("", 0x48000, 0x10000), rom_load("", 0x58000, 0x08000),
             rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
             rom_region(REGION_TYPE_SOUND1, 0x10000), rom_load("", 0, 0x10000)));
}

// The program sizes match the maps: 0x30000 ends at 0x02ffff, and 0x40000 at 0x03ffff.
constexpr auto actfancr_roms = board_roms<0x30000>();
constexpr auto triothep_roms = board_roms<0x40000>();

constexpr const char* data_east = "Data East Corporation";

constexpr GameRecord actfancr{"actfancr",
                              "",
                              "1989",
                              "Act-Fancer Cybernetick Hyper Weapon (World revision 2)",
                              data_east,
                              construct_actfancr,
                              input_ports_actfancr,
                              actfancr_roms,
                              ORIENT_ROT0,
                              init_actfancr};

// The Japanese Act-Fancer names its own init function because its idle loop is at another address.
// Trio The Punch has none, so its work RAM is read directly.
constexpr GameRecord games[] = {
    actfancr,
    clone_of(actfancr, "actfanc1", "Act-Fancer Cybernetick Hyper Weapon (World revision 1)"),
    clone_of(actfancr, "actfancj", "Act-Fancer Cybernetick Hyper Weapon (Japan revision 1)",
             {.init_fn = init_actfancj}),
    {"triothep", "", "1989", "Trio The Punch - Never Forget Me... (Japan)", data_east,
     construct_triothep, input_ports_triothep, triothep_roms, ORIENT_ROT0},
};

}  // namespace

// A const object at namespace scope is private to its source file unless it is declared extern.
extern const GameTable actfancr_games{games};

}  // namespace vesk
