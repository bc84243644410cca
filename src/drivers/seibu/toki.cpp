// Tad's Toki board: a 68000 with two 16x16 playfields whose x scroll may change from one line to
// the next, an 8x8 text layer, sprites buffered at the end of each frame, and the Seibu sound board
// with its Z80 as the second CPU. The bootleg has another map, its own sound board (a Z80 with a
// YM3812, feeding an MSM5205 a byte for every two samples), planar graphics ROMs with their tiles'
// quarters shuffled, and another sprite list.
#include <vector>

#include "audio/pcm/msm5205.h"
#include "cpu/m68000/m68000.h"
#include "drivers/common/sprites.h"
#include "drivers/seibu/seibu_sound.h"
#include "drivers/seibu/seibu_tiles.h"

namespace vesk {
namespace {

// Draws two playfields, sprites and text for two boards that keep the same tile RAM but differ in
// scrolling, sprite list and sound. On the Tad board, scroll writes are logged by beam line during
// the frame, `toki_video_update` replays the log as row scrolls, and `toki_video_eof` then clears
// it for the next frame. The bootleg reads four plain scroll words instead and feeds its MSM5205
// by NMI. Both share the tilemaps, the buffered sprite RAM and the order of graphics sets, which
// is why `tokib_rom_arrange` first puts the bootleg's ROMs in order.
constexpr int sound_cpu = 1;
// Scrolls have nine bits, at most 0x1ff, so this value cannot be mistaken for one.
constexpr u16 unchanged = 0xffff;  // a line whose scroll is that of the line above

MappedRam<u16> toki_back1_ram;
MappedRam<u16> toki_back2_ram;
MappedRam<u16> toki_text_ram;
MappedRam<u16> toki_scroll_ram;

Tilemap* back1_layer = nullptr;
Tilemap* back2_layer = nullptr;
Tilemap* text_layer = nullptr;

struct {
    // One entry for each beam line: the x scroll written while the beam was on it, or `unchanged`.
    std::array<u16, 256> toki_line_xscroll1{};
    std::array<u16, 256> toki_line_xscroll2{};
    u8 adpcm_byte = 0;  // the bootleg's: what is left of the byte for the MSM5205
    // Flips between 0 and 1 with each nibble sent; turning to 1 asks for a new byte.
    int adpcm_toggle = 0;
} board;

void toki_start() {
    seibu_sound_start();
    start_state("toki", board, board.toki_line_xscroll1, board.toki_line_xscroll2, board.adpcm_byte,
                board.adpcm_toggle);
}

// --- Scrolls ------------------------------------------------------------------------------------

// Nine bits from a pair of the Tad board's registers.
u16 scroll_pair(u32 k) {
    const u16 high = toki_scroll_ram[k], low = toki_scroll_ram[k + 1];
    // The first word's bit 4 is the scroll's bit 8, the second word's low seven bits are bits 1 to
    // 7, and its bit 7 is bit 0. Words 0x10 and 0x83 give 0x100 | 0x06 | 1 = 0x107.
    return u16((high & 0x10) << 4 | (low & 0x7f) << 1 | (low >> 7 & 1));
}

// Word indices into the scroll RAM; a pair is the word named and the one after it.
constexpr u32 x1_pair = 5, y1_pair = 13, x2_pair = 21, y2_pair = 29, control_word = 40;

// A write to either x register takes effect from the line the beam is on. The flip takes effect
// at once, so that the frame being drawn turns its visible area with its layers.
void toki_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // The RAM must be updated first, as the flip and `scroll_pair` below read the new value back
    // from it.
    combine_data(toki_scroll_ram[offset], data, mem_mask);
    if (offset == control_word) screen_flip_set(!bit(toki_scroll_ram[control_word], 15));
    // The remainder keeps the index within the 256 entries whatever line is reported.
    const u32 line = u32(cpu_current_scanline()) % 256;
    if (offset == x1_pair || offset == x1_pair + 1)
        board.toki_line_xscroll1[line] = scroll_pair(x1_pair);
    // Either word of a pair logs the whole scroll, so between the two writes the entry mixes new
    // and old bits. When both fall on the same line, the second write replaces that mixture.
    if (offset == x2_pair || offset == x2_pair + 1)
        board.toki_line_xscroll2[line] = scroll_pair(x2_pair);
}

void toki_video_eof() {
    board.toki_line_xscroll1.fill(unchanged);
    board.toki_line_xscroll2.fill(unchanged);
    board.toki_line_xscroll1[0] = scroll_pair(x1_pair);
    board.toki_line_xscroll2[0] = scroll_pair(x2_pair);
    spriteram_buffer_eof();
}

// Each screen line sets the scroll of the layer's line that shows on it.
void apply_line_scrolls(Tilemap* layer, const std::array<u16, 256>& lines, int yscroll) {
    int x = 0;
    for (int line = 0; line < 256; ++line) {
        if (lines[line] != unchanged) x = lines[line];
        tilemap_set_row_xscroll(layer, (line + yscroll) & 0x1ff, x);
    }
}

// --- Video --------------------------------------------------------------------------------------

bool toki_video_start() {
    // The numbers 0, 2 and 3 are graphics sets; set 1 holds the sprites. The text layer is 256
    // pixels square and the playfields 512.
    text_layer =
        tilemap_new(seibu_tile<toki_text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    back1_layer = tilemap_new(seibu_tile<toki_back1_ram, 2>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16,
                              16, 32, 32);
    back2_layer = tilemap_new(seibu_tile<toki_back2_ram, 3>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16,
                              16, 32, 32);
    // Tested before the clear pens are set, so a failed allocation ends here and no null layer is
    // passed on.
    if (!text_layer || !back1_layer || !back2_layer) return false;
    for (Tilemap* layer : {text_layer, back1_layer, back2_layer}) tilemap_set_clear_pen(layer, 15);
    return true;
}

void draw_playfields(Bitmap* bitmap, const Rectangle* clip, bool first_behind) {
    Tilemap* const back = first_behind ? back1_layer : back2_layer;
    Tilemap* const front = first_behind ? back2_layer : back1_layer;
    // The rear playfield is drawn with its clear pen showing, so it covers the whole clip. That is
    // why neither update function fills the bitmap first.
    tilemap_render(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY);
    tilemap_render(bitmap, clip, front);
}

std::span<const u16> buffered_sprites() {
    // The size is kept in bytes, so it is halved for words. Without a buffer the span is empty and
    // the sprite loops draw nothing.
    return {buffered_spriteram16, buffered_spriteram16 ? spriteram_size / 2 : 0};
}

// Nine bits, those past 256 left of or above the screen.
int signed_position(u32 value) { return value > 256 ? int(value) - 512 : int(value); }

void toki_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(buffered_sprites(),
                    [&](auto sprite) {
                        // Either mark means an empty entry; the walk goes on with the next one, as
                        // neither ends the list.
                        if (sprite[0] == 0xffff || sprite[2] == 0xf000) return;
                        // The first word's two low nibbles are offsets in steps of 16 pixels, the
                        // upper for x and the lower for y, so a large figure's parts can share one
                        // position. With words 0x0021, -, 0x01f0, 0x0040, x is 0x20 + 0x1f0 =
                        // 0x210, which wraps to 16, and y is 0x10 + 0x40 = 80.
                        int x = signed_position(((sprite[0] & 0xf0u) + sprite[2]) & 0x1ff);
                        int y = signed_position(((sprite[0] & 0x0fu) * 16 + sprite[3]) & 0x1ff);
                        bool flip_x = bit(sprite[0], 8), flip_y = false;
                        if (flipped) {
                            // 240 is 256 less the sprite's 16 pixels. The sprite words hold no
                            // vertical flip, so it is on just when the screen is flipped.
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                            flip_y = true;
                        }
                        // Bit 15 of the x word is the code's bit 12, which reaches the upper half
                        // of the 8192 sprites. The mask on x has already dropped it from the
                        // position.
                        const u32 code = (sprite[2] & 0x8000u) >> 3 | (sprite[1] & 0xfffu);
                        drawgfx(bitmap, gfx, code, sprite[1] >> 12, flip_x, flip_y, x, y, clip,
                                DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void toki_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const int y1 = scroll_pair(y1_pair), y2 = scroll_pair(y2_pair);
    // The y scroll applies to the whole frame, with the value the registers hold at drawing time;
    // only x is logged by line.
    tilemap_set_col_yscroll(back1_layer, 0, y1);
    tilemap_set_col_yscroll(back2_layer, 0, y2);
    // The layers need one scroll for each of their 512 lines before `apply_line_scrolls` can set
    // rows past the first.
    tilemap_set_scroll_row_count(back1_layer, 512);
    tilemap_set_scroll_row_count(back2_layer, 512);
    apply_line_scrolls(back1_layer, board.toki_line_xscroll1, y1);
    apply_line_scrolls(back2_layer, board.toki_line_xscroll2, y2);

    const u16 control = toki_scroll_ram[control_word];
    // The flip bit works inverted: a clear bit 15 turns the screen. It must be set before the
    // sprites are drawn, since they mirror themselves by it.
    screen_flip_set(!bit(control, 15));
    // Bit 8 set puts the first playfield at the back. Sprites go over both playfields, and text
    // over everything.
    draw_playfields(bitmap, clip, bit(control, 8));
    toki_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer);
}

// --- The bootleg's video ------------------------------------------------------------------------

void tokib_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const std::span<const u16> list = buffered_sprites();
    // Entries are four words, and the bound stops before an incomplete one at the end.
    for (size_t entry = 0; entry + 4 <= list.size(); entry += 4) {
        const std::span<const u16, 4> sprite{&list[entry], 4};
        // Unlike the Tad board's marks, this one ends the list, while a zero third word skips a
        // single entry. The list is drawn forwards, so later entries lie on top.
        if (sprite[0] == 0xf100) break;
        if (sprite[2] == 0) continue;
        const u32 line = sprite[0] & 0x1ffu;
        const int y = line > 256 ? 751 - int(line) : 239 - int(line);
        drawgfx(bitmap, gfx, sprite[1] & 0x1fffu, sprite[2] >> 12, bit(sprite[1], 14), false,
                signed_position(sprite[3] & 0x1ffu), y, clip, DRAW_PEN, 15);
    }
}

void tokib_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // This board scrolls each playfield as a whole, so one row scroll is enough.
    for (Tilemap* layer : {back1_layer, back2_layer}) tilemap_set_scroll_row_count(layer, 1);
    tilemap_set_col_yscroll(back1_layer, 0, toki_scroll_ram[0] + 1);
    tilemap_set_row_xscroll(back1_layer, 0, toki_scroll_ram[1] - 259);
    tilemap_set_col_yscroll(back2_layer, 0, toki_scroll_ram[2] + 1);
    tilemap_set_row_xscroll(back2_layer, 0, toki_scroll_ram[3] - 257);
    // The fourth word holds both the second playfield's x scroll and, in bit 13, the drawing
    // order. The bit adds 8192 to the scroll, sixteen times the layer's width of 512, so it does
    // not move the picture.
    draw_playfields(bitmap, clip, bit(toki_scroll_ram[3], 13));
    tokib_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer);
}

// --- The bootleg's sound ------------------------------------------------------------------------

constexpr SoundCommand tokib_command{.cpu = sound_cpu};

// The command is the low byte of the word; the Z80 picks it up from the sound latch at 0xf800.
void tokib_soundcommand_w(u32, u16 data, u16) { command_w<tokib_command>(0, u8(data)); }

void tokib_adpcm_control_w(u32, u8 data) {
    // Bit 0 shows the 16 KB at 0x10000 or 0x14000 of the Z80's region; bit 3 holds the MSM5205 in
    // reset.
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + 0x4000 * bit(data, 0));
    MSM5205_reset_w(0, bit(data, 3));
}

void tokib_adpcm_data_w(u32, u8 data) { board.adpcm_byte = data; }

// Two samples from each byte, low nibble first; the Z80 is asked for the next after the second.
void tokib_adpcm_vclk(int) {
    // If the Z80 writes 0xa5 after an NMI, the next clock sends 5 and turns the toggle to 0, and
    // the one after sends 0xa, turns it to 1 and raises the NMI again. Shifting the byte means the
    // low nibble is the right one both times; when the next byte comes late, zeros are sent.
    MSM5205_nibble_w(0, board.adpcm_byte & 0x0f);
    board.adpcm_byte >>= 4;
    board.adpcm_toggle ^= 1;
    if (board.adpcm_toggle) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

u16 tokib_ffff_r(u32, u16) { return 0xffff; }

// The inverted sprite ROMs, and the playfield ROMs' 2 KB quarters put back in place: in each
// 128 KB block, quarter q of 8 KB group g belongs at base[q] + 2 KB x g.
void tokib_rom_arrange() {
    // This has to be done once, and before the graphics are decoded: a second run would undo the
    // inversion and shuffle the quarters again.
    for (u8& byte : region_bytes(REGION_TYPE_GFX2)) byte = u8(~byte);
    constexpr u32 block = 0x20000, group = 0x2000, quarter = 0x800;
    // Quarter 1 of group 3 moves from 0x6800 to 0x10000 + 0x1800 = 0x11800. Afterwards each 32 KB
    // of the block holds one corner of the 4096 tiles: upper left, upper right, lower left, lower
    // right, which is where `tokib_tile_layout` looks for them.
    constexpr u32 base[] = {0x00000, 0x10000, 0x08000, 0x18000};
    std::vector<u8> scratch(block);
    for (const int region : {REGION_TYPE_GFX3, REGION_TYPE_GFX4}) {
        const std::span<u8> rom = region_bytes(region);
        for (size_t start = 0; start + block <= rom.size(); start += block) {
            // The block is copied out first, because the quarters' new places overlap ones not yet
            // moved.
            std::copy_n(rom.begin() + long(start), block, scratch.begin());
            for (u32 g = 0; g < block / group; ++g) {
                for (u32 q = 0; q < 4; ++q) {
                    std::copy_n(scratch.begin() + g * group + q * quarter, quarter,
                                rom.begin() + long(start + base[q] + quarter * g));
                }
            }
        }
    }
}

constexpr auto& toki_back1_layer_w = wide_tile_ram_w<toki_back1_ram, back1_layer>;
constexpr auto& toki_back2_layer_w = wide_tile_ram_w<toki_back2_ram, back2_layer>;
constexpr auto& toki_text_layer_w = wide_tile_ram_w<toki_text_ram, text_layer>;

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> layer_rows[] = {
    {0x6e000, 0x6e7ff, HANDLER_RAM, {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x6e800, 0x6efff, HANDLER_RAM, {toki_back1_layer_w, &toki_back1_ram}},
    {0x6f000, 0x6f7ff, HANDLER_RAM, {toki_back2_layer_w, &toki_back2_ram}},
    {0x6f800, 0x6ffff, HANDLER_RAM, {toki_text_layer_w, &toki_text_ram}},
};

// The sprite RAM's 0x800 bytes make 256 entries of four words. The 68000 reads ports 1 to 3, as
// port 0 belongs to the sound board's Z80.
constexpr MapRow<u16> tad_rows[] = {
    {0x00000, 0x5ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x60000, 0x6d7ff, HANDLER_RAM,       HANDLER_RAM},
    {0x6d800, 0x6dfff, HANDLER_RAM,       {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x80000, 0x8000d, seibu_main_word_r, seibu_main_word_w},
    {0xa0000, 0xa005f, {},                {toki_scroll_w, &toki_scroll_ram}},
    {0xc0000, 0xc0001, in_port_1_word_r,  {}},
    {0xc0002, 0xc0003, in_port_2_word_r,  {}},
    {0xc0004, 0xc0005, in_port_3_word_r,  {}},
};

// Ports start at 0 here, because the 68000 reads the coins itself. The sprite RAM's 0x638 bytes
// make 199 entries, and the four scroll words are those `tokib_video_update` reads.
constexpr MapRow<u16> bootleg_rows[] = {
    {0x00000, 0x5ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x60000, 0x6dfff, HANDLER_RAM,          HANDLER_RAM},
    {0x71000, 0x71001, {},                   HANDLER_NOP},
    {0x71804, 0x71807, {},                   HANDLER_NOP},
    {0x7180e, 0x71e45, HANDLER_RAM,          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x72000, 0x72001, watchdog_kick16_r,    {}},
    {0x75000, 0x75001, {},                   tokib_soundcommand_w},
    {0x75004, 0x7500b, HANDLER_RAM,          {HANDLER_RAM, &toki_scroll_ram}},
    {0xc0000, 0xc0001, in_port_0_word_r,     {}},
    {0xc0002, 0xc0003, in_port_1_word_r,     {}},
    {0xc0004, 0xc0005, in_port_2_word_r,     {}},
    {0xc000e, 0xc000f, tokib_ffff_r,         {}},
};

// Palette and tile RAM lie at the same addresses on both boards, so the two maps share those rows
// and their handlers.
constexpr auto toki_map = join_maps(tad_rows, layer_rows);
constexpr auto tokib_map = join_maps(bootleg_rows, layer_rows);

// The YM3812's two write addresses appear twice, at 0xec00 and at 0xec08; its status is read at
// the first alone.
constexpr MapRow<u8> tokib_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,     HANDLER_ROM},
    {0xe000, 0xe000, {},                tokib_adpcm_control_w},
    {0xe400, 0xe400, {},                tokib_adpcm_data_w},
    {0xec00, 0xec00, YM3812_status_0_r, YM3812_select_0_w},
    {0xec01, 0xec01, {},                YM3812_data_0_w},
    {0xec08, 0xec08, {},                YM3812_select_0_w},
    {0xec09, 0xec09, {},                YM3812_data_0_w},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r,     {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry toki_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seibu_text_layout<4096, UpperPlanes::second_half>, 256, 16},
    {REGION_TYPE_GFX2, 0, &seibu_tile_layout<8192>, 0, 16},
    {REGION_TYPE_GFX3, 0, &seibu_tile_layout<4096>, 512, 16},
    {REGION_TYPE_GFX4, 0, &seibu_tile_layout<4096>, 768, 16},
};

// The four planes are separate 32 KB parts of the ROM, with a tile's eight rows in eight
// successive bytes of each.
constexpr GraphicsLayout tokib_text_layout{.width = 8,
                                           .height = 8,
                                           .total = 4096,
                                           .planes = 4,
                                           .plane_offset = {0xc0000, 0x80000, 0x40000, 0},
                                           .x_offset = steps(0, 8),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 64};

// Each plane is 256 KB. A sprite takes 32 bytes of it, the left half's 16 rows followed by the
// right half's.
constexpr GraphicsLayout tokib_sprite_layout{.width = 16,
                                             .height = 16,
                                             .total = 8192,
                                             .planes = 4,
                                             .plane_offset = {0x600000, 0x400000, 0x200000, 0},
                                             .x_offset = steps(0, 8) + steps(128, 8),
                                             .y_offset = steps(0, 16, 8),
                                             .element_increment = 256};

// Each tile's left and right halves, and its upper and lower, lie in other quarters of the ROMs.
constexpr GraphicsLayout tokib_tile_layout{.width = 16,
                                           .height = 16,
                                           .total = 4096,
                                           .planes = 4,
                                           .plane_offset = {0x300000, 0x200000, 0x100000, 0},
                                           .x_offset = steps(0, 8) + steps(0x40000, 8),
                                           .y_offset = steps(0, 8, 8) + steps(0x80000, 8, 8),
                                           .element_increment = 64};

// Sets and colour bases match `toki_graphics`, so the same tile callbacks serve both boards:
// sprites at colour 0, text at 256, the playfields at 512 and 768.
constexpr GraphicsDecodeEntry tokib_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tokib_text_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &tokib_sprite_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tokib_tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tokib_tile_layout, 768, 16},
};

constexpr YM3812Interface tokib_ym3812{.num = 1, .baseclock = 3'600'000, .mixing_level = {60}};

// 384 kHz divided by 96 gives 4000 nibbles a second, hence 2000 NMIs for the Z80.
constexpr MSM5205Interface tokib_msm5205{.num = 1,
                                         .baseclock = 384'000,
                                         .vclk_callback = {tokib_adpcm_vclk},
                                         .select = {MSM5205_SELECT_96_4BIT},
                                         .mixing_level = {60}};

// --- The machines -------------------------------------------------------------------------------

void construct_toki(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(toki_map).vblank_irq(gen_irq1_hold);
    // Added after the 68000, so that the Z80 is CPU 1, the number `seibu_sound_init_cpu1` stands
    // for.
    seibu_sound_add(md);
    md.machine_start_fn = toki_start;
    md.machine_reset_fn = seibu_sound_init_cpu1;

    mdesc_set_timing(md, 60, 0);
    // The sprite functions read the buffered copy, so they depend on this flag.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = toki_graphics;
    // 1024 colours are four sets of 16 colours with 16 pens each, the same count as the words in
    // palette RAM.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, toki_video_start, toki_video_update);
    md.video_eof_fn = toki_video_eof;
}

void construct_tokib(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(tokib_map).vblank_irq(gen_irq6_hold);
    // This CPU must stay second: `sound_cpu` is 1, and both the command and the MSM5205's NMI go
    // to that number.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(tokib_sound_map);
    md.machine_start_fn = toki_start;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = tokib_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, toki_video_start, tokib_video_update);
    md.video_eof_fn = toki_video_eof;

    mdesc_add_sound(md, "fm", tokib_ym3812);
    mdesc_add_sound(md, "msm", tokib_msm5205);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u16 shift) {
    // Player 1 takes the low byte and player 2 the high one, so the second player's first button
    // is 0x10 << 8 = 0x1000. The shifts are done in int, and the casts bring the masks back to 16
    // bits.
    return join(joystick_8way(n, {.up = u16(0x01 << shift), .down = u16(0x02 << shift),
                                  .left = u16(0x04 << shift), .right = u16(0x08 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift)}),
                active_low(u16(0xc0 << shift), IPT_UNUSED));
}

// The switches' names are known, but not their bits or values: "Coinage", "Joysticks",
// "Cabinet", "Flip Screen", "Lives", "Bonus Life", "Difficulty", "Allow Continue" and
// "Demo Sounds".
constexpr auto switches = port(unknown_switches<0xffff>());
constexpr auto joysticks = port(player(1, 0), player(2, 8));
constexpr auto system = port(active_low(0x0003, IPT_UNUSED), active_low(0x0004, IPT_SERVICE1),
                             active_low(0x0008, IPT_START1), active_low(0x0010, IPT_START2),
                             active_low(0xffe0, IPT_UNUSED));

// The order is the port number. The coins come first here because `seibu_sound_map_ym3812` reads
// port 0 for them; the 68000's map counts on switches, joysticks and system as 1, 2 and 3.
constexpr auto toki_ports = join(seibu_coins, switches, joysticks, system);
// The coins are port 2 here, read by the 68000 at 0xc0004.
constexpr auto tokib_ports = join(switches, joysticks, seibu_coins);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto toki_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x60000), seibu_sound_roms(REGION_TYPE_CPU2),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

// The bootleg's Z80 has its program at 0 and two 16 KB banks from 0x10000.
constexpr auto tokib_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x60000), rom_region(REGION_TYPE_CPU2, 0x18000),
         rom_load("cpu2-1.bin", 0x0000, 0x8000), rom_load("cpu2-2.bin", 0x10000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x80000, REGIONFLAG_DISPOSE));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord toki{"toki",         "",         "1989",    "Toki (World set 1)", "Tad",
                          construct_toki, toki_ports, toki_roms, ORIENT_ROT0};

// The bootleg replaces the machine, inputs and ROM list, and it alone needs an init function, to
// rearrange its graphics ROMs.
constexpr GameRecord games[] = {
    toki,
    clone_of(toki, "tokia", "Toki (World set 2)"),
    clone_of(toki, "tokij", "JuJu Densetsu (Japan)"),
    clone_of(toki, "tokiu", "Toki (US)", {.manufacturer = "Tad (Fabtek license)"}),
    // Of its three ports none holds a start button, so no game can be begun.
    clone_of(toki, "tokib", "Toki (bootleg)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_tokib,
              .input_port_list = tokib_ports,
              .rom_list = tokib_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
              .init_fn = tokib_rom_arrange}),
};

}  // namespace

// Without extern a const object would stay local to this source file.
extern const GameTable toki_games{games};

}  // namespace vesk
