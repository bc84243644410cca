// Seibu's Empire City / Street Fight board: a Z80 whose two playfields of 16 x 16 tiles are maps
// held in ROM, which the program only scrolls, with a text layer in RAM and 128 sprites over them;
// it also feeds an MSM5205 from a sample ROM. A sound Z80 drives two YM2203s.
#include <algorithm>
#include <utility>

#include "audio/fm/ym2203.h"
#include "audio/pcm/msm5205.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Latches what the main Z80 writes and builds picture and sound from it. The latch RAM holds
// scrolls, layer enables and the flip bit, which `stfight_video_update` reads when it draws
// background, foreground, sprites and text in that order, with the priority map tying sprites to
// the foreground. Sound commands reach the second Z80 through one byte, without an interrupt.
// Samples run by themselves once started: the MSM5205's clock callback fetches nibbles from ROM
// until the end address. `board` keeps what these handlers share between calls, and the colour
// table and graphics sets must agree on where each kind's pens start.
constexpr u32 text_clear = 256;  // the colour after the palette, which the text layer leaves out

// Nine bytes: 0 and 1 are the foreground's x, 2 and 3 its y, 4 and 5 the background's x, 6 and 8
// its y. Byte 7, in the middle of the last pair, is the control byte.
MappedRam<u8> stfight_latch_ram;  // scrolls, then the control byte
MappedRam<u8> stfight_text_ram, stfight_text_attr_ram, stfight_sprite_ram;
Tilemap* background;
Tilemap* foreground;
Tilemap* text;

struct {
    // Added to a sprite's code byte, so it picks one of four pages of 256 sprites.
    u16 stfight_sprite_base = 0;
    u8 stfight_sound_cmd = 0;  // bit 7: not yet read
    u8 stfight_coin_value = 0;
    bool stfight_coin_pending = false;
    // The sample plays from this address up to, but not including, the end address; when the two
    // are equal nothing is left to play.
    u16 stfight_adpcm_addr = 0;
    u16 stfight_adpcm_end = 0;
    // False while the high nibble of the current byte is due, true while the low one is.
    bool stfight_adpcm_nibble = false;
} board;

void stfight_machine_start() {
    // The fields are listed one by one, so a field added to `board` needs its entry here as well.
    start_state("stfight", board, board.stfight_sprite_base, board.stfight_sound_cmd,
                board.stfight_coin_value, board.stfight_coin_pending, board.stfight_adpcm_addr,
                board.stfight_adpcm_end, board.stfight_adpcm_nibble);
}

// The program has no register for this bank: reset points it at the 16 KB loaded at 0x10000, and
// no other handler here moves it.
void stfight_machine_reset() { bank_select(1, REGION_TYPE_CPU1, 0x10000); }

// --- Colours -------------------------------------------------------------------------------------

// Each kind of graphics looks its pens up in PROMs of its own: two bits of bank, a nibble of pen.
void stfight_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The palette RAM covers colours 0 to 255, so the program cannot change this one, and no other
    // pen of the table leads to it.
    palette_set_color(text_clear, 4, 4, 4);
    // The bases keep the kinds in separate blocks of 64 colours: background 0x00, foreground 0x40,
    // sprites 0x80, text 0xc0. With base 0x40, a bank of 2 and a pen of 5 the result is 0x40 |
    // 0x20 | 5 = 0x65.
    const auto lookup = [&](u32 base, u32 bank_prom, u32 pen_prom, u32 i) {
        return u16(base | (prom[bank_prom + i] & 3u) << 4 | (prom[pen_prom + i] & 0x0fu));
    };
    for (u32 i = 0; i < 64; ++i) {
        const u32 pen = prom[i] & 0x0fu;
        // A PROM value of 15 marks the pen as clear by sending it to colour 256; the others land
        // in 0xc0 to 0xce.
        colortable[i] = u16(pen == 15 ? text_clear : 0xc0 | pen);
    }
    // The three starts, 64, 320 and 576, are the ones `stfight_graphics` gives for foreground,
    // background and sprites. The last table ends at 832, the colour table's size.
    for (u32 i = 0; i < 256; ++i) {
        colortable[64 + i] = lookup(0x40, 0x100, 0x200, i);
        colortable[320 + i] = lookup(0x00, 0x300, 0x400, i);
        colortable[576 + i] = lookup(0x80, 0x500, 0x600, i);
    }
}

// --- Video ---------------------------------------------------------------------------------------

// Where in the map ROM a cell of each playfield lies: 128 columns of 256 rows.
u32 foreground_cell(u32 c, u32 r, u32, u32) {
    // The ROM is cut into screens of 16 x 16 cells, eight screens to a row. Column 0x12, row 0x21
    // gives 0x02 + 0x10 + 0x100 + 0x1000 = 0x1112. The four terms fill separate bits, 15 in all,
    // so no two cells share an entry.
    return (c & 0x0f) + ((r & 0x0f) << 4) + ((c & 0x70) << 4) + ((r & 0xf0) << 7);
}

u32 background_cell(u32 c, u32 r, u32, u32) {
    // Even and odd columns lie 4 KB apart, because column bit 0 becomes address bit 12, and the
    // row's upper bits are spread over bits 10, 11, 13 and 14. Column 3, row 0x10 gives 1 + 0x800
    // + 0x1000 = 0x1801. Here too the terms do not overlap.
    return ((c & 0x0e) >> 1) + ((r & 0x0f) << 3) + ((c & 0x70) << 3) + ((r & 0x80) << 3) +
           ((r & 0x10) << 7) + ((c & 1) << 12) + ((r & 0x60) << 8);
}

// The code byte, and its attributes 32 KB on.
std::pair<u8, u8> map_entry(int region, u32 cell) {
    const std::span<u8> map = region_bytes(region);
    return {wrapped(map, cell), wrapped(map, cell + 0x8000)};
}

void foreground_tile(u32 cell) {
    const auto [code, attributes] = map_entry(REGION_TYPE_GFX5, cell);
    // Bits 5 and 7 of the attributes extend the code to ten bits, for the set's 1024 tiles: code
    // 0x12 with attributes 0xa3 is tile 0x312 in colour 3.
    tile_info_set(1, code | bit(attributes, 5) << 8 | bit(attributes, 7) << 9, attributes & 7u);
}

void background_tile(u32 cell) {
    const auto [code, attributes] = map_entry(REGION_TYPE_GFX6, cell);
    // Bit 5 chooses between sets 2 and 3, which decode the same ROM from starts 0x20 bytes apart;
    // bit 7 is the code's ninth bit.
    tile_info_set(2 + bit(attributes, 5), code | bit(attributes, 7) << 8, attributes & 7u);
}

void text_tile(u32 cell) {
    const u8 attributes = stfight_text_attr_ram[cell];
    tile_info_set(0, stfight_text_ram[cell] | bit(attributes, 7) << 8, attributes & 0x0fu,
                  tile_flips(bit(attributes, 5), bit(attributes, 6)));
}

// Code and attributes lie in separate RAMs, but a change to either alters the drawn tile, so both
// handlers name the text layer.
constexpr auto& stfight_text_char_w = tile_ram_w<stfight_text_ram, text>;
constexpr auto& stfight_text_attr_w = tile_ram_w<stfight_text_attr_ram, text>;

bool stfight_video_start() {
    background =
        tilemap_new(background_tile, background_cell, TILEMAP_TYPE_OPAQUE, 16, 16, 128, 256);
    foreground = tilemap_new(foreground_tile, foreground_cell, TILEMAP_TYPE_PEN, 16, 16, 128, 256);
    text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 32, 32);
    if (!background || !foreground || !text) return false;
    // The two clear values are of different kinds. The foreground's 15 is a tile's own pen, before
    // the colour table; the text's 256 is a colour after it, which is why that layer has the COLOR
    // type. Text tiles have two planes, so their own pens end at 3.
    tilemap_set_clear_pen(foreground, 15);
    tilemap_set_clear_pen(text, text_clear);
    return true;
}

u8 control() { return stfight_latch_ram[7]; }
// Low byte 0x34 and high byte 0x01 make 0x134, a scroll of 308. The two indices are given apart
// because the background's y pair is not adjacent.
int latch_pair(u32 low, u32 high) { return stfight_latch_ram[high] << 8 | stfight_latch_ram[low]; }

// The first slot stays in front where sprites overlap.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = bit(control(), 0);
    const auto draw = [&](auto sprite) {
        // A y of 0 marks an unused slot, so no sprite can be placed on that line.
        if (sprite[2] == 0) return;
        const u8 attributes = sprite[1];
        int x = sprite[3], y = sprite[2];
        // Bit 7 lets a sprite hang over the left edge: x = 250 becomes -6. Below 240 the bit has
        // no effect, as the whole sprite fits on the screen there.
        if (bit(attributes, 7) && x >= 240) x -= 256;
        bool flip_x = bit(attributes, 4), flip_y = false;
        // The position is mirrored within 256 pixels less the sprite's 16, so x = -6 becomes 246.
        // Sprites have no vertical flip bit of their own, so the flipped screen simply turns it
        // on.
        if (flipped) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = true;
        }
        // Bit 5 puts the sprite behind the foreground: mask 2 has bit 1 set, for the priority 1
        // with which that layer is rendered. Pen 15 is clear.
        pdrawgfx(bitmap, Machine->gfx[4], sprite[0] + board.stfight_sprite_base, attributes & 0x0fu,
                 flip_x, flip_y, x, y, clip, DRAW_PEN, 15, bit(attributes, 5) ? 2u : 0u);
    };
    // Slots are 32 bytes long, of which the first four are used; the 4 KB of sprite RAM make 128
    // of them.
    walk_sprites<32>(stfight_sprite_ram.span(), draw);
}

void stfight_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u8 enables = control();
    const u32 flips = bit(enables, 0) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    tilemap_set_flip_flags(ALL_TILEMAPS, flips);
    tilemap_set_row_xscroll(foreground, 0, latch_pair(0, 1));
    tilemap_set_col_yscroll(foreground, 0, latch_pair(2, 3));
    tilemap_set_row_xscroll(background, 0, latch_pair(4, 5));
    tilemap_set_col_yscroll(background, 0, latch_pair(6, 8));

    // The priority map must be emptied before the layers are drawn, or the last frame's foreground
    // and sprites would still hide sprites. The bitmap is filled too, since the background can be
    // switched off and nothing else covers the whole screen.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    if (bit(enables, 5)) tilemap_render(bitmap, clip, background, 0, 0);
    // The last argument, 1, is what the sprites' mask is tested against; the background leaves 0.
    // The foreground therefore has to be rendered before the sprites.
    if (bit(enables, 4)) tilemap_render(bitmap, clip, foreground, 0, 1);
    if (bit(enables, 6)) draw_sprites(bitmap, clip);
    if (bit(enables, 7)) tilemap_render(bitmap, clip, text);
}

// --- The samples ---------------------------------------------------------------------------------

// Where each of the sample ROM's five samples starts, and the last one ends.
constexpr u16 sample_bounds[] = {0x0000, 0x1000, 0x2c00, 0x3c00, 0x5400, 0x7200};
// One less than the bounds, as the last bound is only an end.
constexpr u32 samples = std::size(sample_bounds) - 1;

// Commands past the five samples play nothing.
void stfight_adpcm_control_w(u32, u8 data) {
    if (data < 8) {
        // Sample 1 runs from 0x1000 to 0x2c00. Commands 5 to 7 are cut to 5, where start and end
        // both become 0x7200, so the next clock finds nothing to play and stops the chip.
        const u32 sample = std::min<u32>(data, samples);
        board.stfight_adpcm_addr = sample_bounds[sample];
        board.stfight_adpcm_end = sample_bounds[std::min(sample + 1, samples)];
        board.stfight_adpcm_nibble = false;
    }
    // Values below 8 have bit 3 clear, so choosing a sample also releases the chip from reset.
    // Larger values leave the addresses alone and change only the reset line.
    MSM5205_reset_w(0, bit(data, 3));
}

void stfight_adpcm_vclk(int) {
    // The end is tested before the fetch, so the byte at the end address is not played. Reset then
    // stays on until the next control write with bit 3 clear.
    if (board.stfight_adpcm_addr == board.stfight_adpcm_end) {
        MSM5205_reset_w(0, true);
        return;
    }
    const u8 byte = wrapped(region_bytes(REGION_TYPE_SOUND1), board.stfight_adpcm_addr & 0x7fffu);
    if (!board.stfight_adpcm_nibble) {
        MSM5205_nibble_w(0, byte >> 4);
    } else {
        MSM5205_nibble_w(0, byte & 0x0f);
        // The address moves on after the low nibble, so each byte is fetched twice, high nibble
        // first.
        board.stfight_adpcm_addr = u16((board.stfight_adpcm_addr + 1) & 0x7fff);
    }
    board.stfight_adpcm_nibble = !board.stfight_adpcm_nibble;
}

// --- The board -----------------------------------------------------------------------------------

void stfight_vblank_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7); }  // RST 10h
void stfight_timer_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xcf); }   // RST 08h

// Offsets 0 and 1, at 0xc203 and 0xc204, are ports 3 and 4.
u8 stfight_dsw_r(u32 offset) { return u8(~input_port_read(3 + int(offset & 1))); }

u8 stfight_coin_r(u32) {
    // A write is answered once: the next read gives its two low bits inverted, with the upper six
    // clear, and drops the pending flag. A written 1 reads as 2. Reads after that see the coin
    // port itself.
    if (std::exchange(board.stfight_coin_pending, false)) return u8(~board.stfight_coin_value & 3);
    return u8(input_port_read(5));
}

void stfight_coin_w(u32, u8 data) {
    board.stfight_coin_value = data;
    board.stfight_coin_pending = true;
}

// Writing 0x05 stores 0x85; the first read returns 0x85 and leaves 0x05, so the sound program can
// tell a new command from one it has seen. There is no queue: a second write before the read
// replaces the first.
void stfight_sound_cmd_w(u32, u8 data) { board.stfight_sound_cmd = data | 0x80; }
u8 stfight_sound_cmd_r(u32) {
    const u8 command = board.stfight_sound_cmd;
    board.stfight_sound_cmd &= 0x7f;
    return command;
}

void stfight_sprite_bank_w(u32, u8 data) {
    // Bits 0 and 2 become bits 8 and 9 of the sprite code, so data 5 gives a base of 0x300.
    board.stfight_sprite_base = u16(bit(data, 2) << 9 | bit(data, 0) << 8);
}

// Colours are split over two pages of 256 bytes: red and green in the low byte, blue in the high
// one.
constexpr auto& palette_low_w = paletteram_split_lo_w<"xxxxBBBBRRRRGGGG">;
constexpr auto& palette_high_w = paletteram_split_hi_w<"xxxxBBBBRRRRGGGG">;

// clang-format off
constexpr MapRow<u8> stfight_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,        HANDLER_BANK1},
    {0xc000, 0xc0ff, HANDLER_RAM,          {palette_low_w, &paletteram}},
    {0xc100, 0xc1ff, HANDLER_RAM,          {palette_high_w, &paletteram_2}},
    {0xc200, 0xc200, in_port_0_r,          {}},
    {0xc201, 0xc201, in_port_1_r,          {}},
    {0xc202, 0xc202, in_port_2_r,          {}},
    {0xc203, 0xc204, stfight_dsw_r,        {}},
    {0xc205, 0xc205, stfight_coin_r,       {}},
    {0xc500, 0xc500, {},                   stfight_sound_cmd_w},
    {0xc600, 0xc600, {},                   stfight_adpcm_control_w},
    {0xc700, 0xc700, {},                   stfight_coin_w},
    {0xc804, 0xc806, {},                   HANDLER_NOP},
    {0xc807, 0xc807, {},                   stfight_sprite_bank_w},
    {0xd000, 0xd3ff, HANDLER_RAM,          {stfight_text_char_w, &stfight_text_ram}},
    {0xd400, 0xd7ff, HANDLER_RAM,          {stfight_text_attr_w, &stfight_text_attr_ram}},
    {0xd800, 0xd808, HANDLER_RAM,          {HANDLER_RAM, &stfight_latch_ram}},
    {0xe000, 0xefff, HANDLER_RAM,          HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM,          {HANDLER_RAM, &stfight_sprite_ram}},
};

// The command at 0xf000 has to be polled, as its arrival raises no interrupt here.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc000, {},                  YM2203_select_0_w},
    {0xc001, 0xc001, YM2203_data_0_r,     YM2203_data_0_w},
    {0xc800, 0xc800, {},                  YM2203_select_1_w},
    {0xc801, 0xc801, YM2203_data_1_r,     YM2203_data_1_w},
    {0xe800, 0xe800, {},                  HANDLER_NOP},
    {0xf000, 0xf000, stfight_sound_cmd_r, {}},
    {0xf800, 0xffff, HANDLER_RAM,         HANDLER_RAM},
};
// clang-format on

// --- The machine ---------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 512,
                                     .planes = 2,
                                     .plane_offset = {4, 0},
                                     .x_offset = steps(0, 4) + steps(8, 4),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// Two planes come from each 64 KB half of the ROM. A tile takes 64 bytes in each half: 32 for its
// left eight columns, then 32 for its right.
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = 1024,
    .planes = 4,
    .plane_offset = {0x80000, 0x80004, 0, 4},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(256, 4) + steps(264, 4),
    .y_offset = steps(0, 16, 16),
    .element_increment = 512};

// The right half lies 64 bytes on and tiles are 128 bytes apart, so one set uses every other 32
// bytes; the set that starts at 0x20 takes those between.
constexpr GraphicsLayout background_layout{
    .width = 16,
    .height = 16,
    .total = 512,
    .planes = 4,
    .plane_offset = {0x80004, 0x80000, 4, 0},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(512, 4) + steps(520, 4),
    .y_offset = steps(0, 16, 16),
    .element_increment = 1024};

// The tile callbacks and `draw_sprites` use these entries by position: 0 text, 1 foreground, 2 and
// 3 background, 4 sprites. Reordering them means changing those numbers too.
constexpr GraphicsDecodeEntry stfight_graphics[] = {
    {REGION_TYPE_GFX1, 0x00, &text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x00, &tile_layout, 64, 16},
    {REGION_TYPE_GFX3, 0x00, &background_layout, 320, 16},
    {REGION_TYPE_GFX3, 0x20, &background_layout, 320, 16},
    {REGION_TYPE_GFX4, 0x00, &tile_layout, 576, 16},
};

constexpr YM2203Interface stfight_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(15, 10), level_pair(15, 10)}};

// The 384 kHz clock divided by 48 asks for 8000 nibbles a second, so sample 0, with its 0x1000
// bytes, lasts about a second.
constexpr MSM5205Interface stfight_msm5205{.num = 1,
                                           .baseclock = 384'000,
                                           .vclk_callback = {stfight_adpcm_vclk},
                                           .select = {MSM5205_SELECT_48_4BIT},
                                           .mixing_level = {50}};

void construct_stfight(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)
        ->memory(stfight_map)
        .vblank_irq(stfight_vblank_irq)
        .timed_irq(stfight_timer_irq, 30);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .timed_irq(gen_irq0_hold, 120);
    // The CPUs take turns ten times a frame, which bounds how long a sound command waits before
    // the other Z80 can see it.
    md.slices_per_frame = 10;
    md.machine_start_fn = stfight_machine_start;
    md.machine_reset_fn = stfight_machine_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = stfight_graphics;
    // 257 colours are the 256 in palette RAM and `text_clear`; 832 is 64 text entries and three
    // tables of 256.
    mdesc_set_palette(md, 257, 832, stfight_palette_init);
    mdesc_set_video(md, stfight_video_start, stfight_video_update);
    mdesc_add_sound(md, "", stfight_ym2203);
    mdesc_add_sound(md, "", stfight_msm5205);
}

// --- Inputs and ROMs -----------------------------------------------------------------------------

constexpr auto player(int n) {
    return join(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

// The switches' names are known, but not their bits: Coin A, Coin B, Service Mode, Allow
// Continue, Bullet Colour; Cabinet, Difficulty, Lives, Bonus Life, Demo Sounds. The board reads
// them inverted.
// clang-format off
constexpr auto stfight_ports = join(
    port(player(1)),
    port(player(2)),
    port(active_low(0x08, IPT_START1), active_low(0x10, IPT_START2)),
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2))));
// clang-format on

// The program's bank of 16 KB lies after its 32 KB; the maps hold codes, then attributes.
constexpr auto stfight_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x14000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x00000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x4000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x0000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x02000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX5, 0x10000), unnamed_image(REGION_TYPE_GFX6, 0x10000),
         unnamed_image(REGION_TYPE_PROMS, 0x700), unnamed_image(REGION_TYPE_SOUND1, 0x8000));

constexpr GameRecord empcity{"empcity",        "",
                             "1986",           "Empire City: 1931 (bootleg?)",
                             "Seibu Kaihatsu", construct_stfight,
                             stfight_ports,    stfight_roms,
                             ORIENT_ROT0};

// The clones differ from the parent in their names and, for the Japanese set, in the maker;
// machine, inputs and ROM list are the parent's.
constexpr GameRecord games[] = {
    empcity,
    clone_of(empcity, "empcityj", "Empire City: 1931 (Japan)",
             {.manufacturer = "[Seibu Kaihatsu] (Taito license)"}),
    clone_of(empcity, "stfight", "Street Fight (Germany)"),
};

}  // namespace

// A const object at namespace scope is local to its source file unless declared extern, so the
// word is needed for other files to link to the table.
extern const GameTable stfight_games{games};

}  // namespace vesk
