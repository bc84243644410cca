// Taito's Samurai Nihon-ichi board and its relatives: a Z80 with a background of tiles, a text
// layer scrolled by column and 32 x 32 sprites, and two or three small Z80s that each take a
// command byte and play a DAC. The AY-8910 sits on the main CPU's ports, or on Mission 660's third
// sound CPU. VS Gong Fight has one layer and one sound CPU that carries the AY-8910 and a DAC.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "core/input_code.h"
#include "core/run_options.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The low eight bits of each text cell's code, 32 cells to a row. The CPU's writes go through
// tsamurai_fg_videoram_w, since the layer redraws just the cells marked dirty.
MappedRam<u8> text_ram;
MappedRam<u8> column_ram;  // for each text column: its y scroll, then its colour
// Two bytes for each background cell, the low part of its code and then its attributes, so the 2
// KB hold 32 x 32 cells.
MappedRam<u8> tsamurai_bg_videoram;

// The registers the CPUs write, plus the debug counter. Each field is also named in
// tsamurai_machine_start, so one added here has to be added there too.
struct {
    u8 bgcolor = 0;
    u8 textbank1 = 0;
    u8 textbank2 = 0;
    bool nmi_enabled = false;
    u8 sound_command[3]{};
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 vsgongf_color = 0;
    bool vsgongf_sound_nmi_enabled = false;
    u8 color_presses = 0;  // of the colour key, while debugging
} board;

// VS Gong Fight creates no background, so this stays null there; its memory map has no handler
// that reaches it.
Tilemap* background = nullptr;
Tilemap* text_layer = nullptr;

void tsamurai_machine_start() {
    start_state("tsamurai", board, board.bgcolor, board.textbank1, board.textbank2,
                board.nmi_enabled, board.sound_command, board.scroll_x, board.scroll_y,
                board.vsgongf_color, board.vsgongf_sound_nmi_enabled, board.color_presses);
}

// --- The board ----------------------------------------------------------------------------------

void tsamurai_interrupt() {
    // A pulse leaves nothing to clear afterwards. While the enable is off the VBLANK passes
    // without an NMI, and none is kept for later.
    if (board.nmi_enabled) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

void nmi_enable_w(u32, u8 data) { board.nmi_enabled = data != 0; }

// Sound CPU n (1 to 3) takes command n, and an interrupt for it.
template <int N>
void sound_command_w(u32, u8 data) {
    // The command is stored before the interrupt is raised, so the handler finds the new value. N
    // is the CPU's index, with the main CPU at 0, hence N - 1 for the array. There is one slot per
    // CPU: a second command written before the first is read replaces it.
    board.sound_command[N - 1] = data;
    cpu_set_irq_line(N, 0, LINE_HOLD);
}

// Reading leaves the command in place, so a sound CPU may read it again.
template <int N>
u8 sound_command_r(u32) {
    return board.sound_command[N - 1];
}

inline constexpr auto& sound_command1_w = sound_command_w<1>;
inline constexpr auto& sound_command2_w = sound_command_w<2>;
inline constexpr auto& sound_command3_w = sound_command_w<3>;

// The offset counts from the start of the mapped range and picks the counter: on tsamurai_map
// 0xfc03 is counter 0 and 0xfc04 is counter 1. Only bit 0 of the data matters.
void tsamurai_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, data & 1); }

// The command arrives on the same NMI line that vsgongf_sound_interrupt pulses, so the sound
// program's one NMI handler serves both. The enable flag gates the periodic pulse alone.
constexpr SoundCommand vsgongf_sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
inline constexpr auto& vsgongf_sound_command_w = command_w<vsgongf_sound_command>;

void vsgongf_sound_nmi_enable_w(u32, u8 data) { board.vsgongf_sound_nmi_enabled = data != 0; }

// Runs three times a frame, as construct_vsgongf asks, which at 60 frames a second makes up to 180
// NMIs.
void vsgongf_sound_interrupt() {
    if (board.vsgongf_sound_nmi_enabled) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

// --- Video --------------------------------------------------------------------------------------

void background_tile(u32 index) {
    // The code has 11 bits: the low byte, then attribute bits 6 and 7 as bits 8 and 9, then
    // attribute bit 5 as bit 10. With a low byte of 0x12 and attributes 0xe3 the code is 0x12 +
    // 0x300 + 0x400 = 0x712, in colour 3. The highest code, 0x7ff, is the last of the layout's
    // 2048 tiles.
    const u8 attributes = tsamurai_bg_videoram[2 * index + 1];
    const u32 code =
        tsamurai_bg_videoram[2 * index] | u32(attributes >> 6) << 8 | u32(attributes & 0x20) << 5;
    tile_info_set(0, code, attributes & 0x1f);
}

void text_tile(u32 index) {
    // Each bank register gives one bit, so codes run to 1023, the last tile of text_layout. The
    // colour is the odd byte of the cell's column: cell 37 is in column 5 and takes
    // column_ram[11].
    const u32 code =
        text_ram[index] | u32(board.textbank1 & 1) << 8 | u32(board.textbank2 & 1) << 9;
    tile_info_set(1, code, column_ram[2 * (index % 32) + 1] & 0x1f);
}

// Here any non-zero bank value selects the upper 256 tiles, where text_tile looks at bit 0 alone.
// This board maps no column_ram, so one register colours the whole layer.
void vsgongf_tile(u32 index) {
    tile_info_set(1, text_ram[index] | (board.textbank1 ? 256u : 0u), board.vsgongf_color & 0x1f);
}

void tsamurai_fg_videoram_w(u32 offset, u8 data) {
    // Programs may rewrite the same value often; leaving early saves redrawing a cell that has not
    // changed.
    if (text_ram[offset] == data) return;
    text_ram[offset] = data;
    tilemap_dirty_tile(text_layer, offset);
}

// A column's colour covers the whole column.
void tsamurai_fg_colorram_w(u32 offset, u8 data) {
    if (column_ram[offset] == data) return;
    column_ram[offset] = data;
    // Even bytes are scroll values, which tsamurai_vh_update reads afresh each frame, so no tile
    // needs redrawing for them.
    if (!bit(offset, 0)) return;
    // Offset 11, for example, is the colour of column 5 and marks cells 5, 37, 69 and so on to
    // 997.
    for (u32 row = 0; row < 32; ++row) tilemap_dirty_tile(text_layer, row * 32 + (offset / 2) % 32);
}

void tsamurai_bg_videoram_w(u32 offset, u8 data) {
    if (tsamurai_bg_videoram[offset] == data) return;
    tsamurai_bg_videoram[offset] = data;
    // Both bytes of a pair belong to one cell, so offsets 10 and 11 each mark cell 5.
    tilemap_dirty_tile(background, offset / 2);
}

// The register is a template argument, so one body serves both banks. A bank bit enters the code
// of every text cell, so a change marks the whole layer; the comparison has to come before the
// store.
template <u8 decltype(board)::*Bank>
void textbank_w(u32, u8 data) {
    if (board.*Bank != data) tilemap_dirty_all(text_layer);
    board.*Bank = data;
}

inline constexpr auto& tsamurai_textbank1_w = textbank_w<&decltype(board)::textbank1>;
inline constexpr auto& tsamurai_textbank2_w = textbank_w<&decltype(board)::textbank2>;

// This and the two scroll registers are read when a frame is drawn and no cached tile depends on
// them, so a plain store is enough.
void tsamurai_bgcolor_w(u32, u8 data) { board.bgcolor = data; }
void tsamurai_scrolly_w(u32, u8 data) { board.scroll_y = data; }
void tsamurai_scrollx_w(u32, u8 data) { board.scroll_x = data; }
void flip_screen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void vsgongf_color_w(u32, u8 data) {
    // The colour is built into each cached tile by vsgongf_tile, so a new one makes them all
    // stale.
    if (board.vsgongf_color != data) tilemap_dirty_all(text_layer);
    board.vsgongf_color = data;
}

bool tsamurai_vh_start() {
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !text_layer) return false;
    // Pen 0 of the text is see-through, which lets the sprites and background show between the
    // characters.
    tilemap_set_clear_pen(text_layer, 0);
    // One scroll value per text column; tsamurai_vh_update fills all 32.
    tilemap_set_scroll_col_count(text_layer, 32);
    return true;
}

bool vsgongf_vh_start() {
    // The layer is opaque because nothing lies beneath it: vsgongf_vh_update does not clear the
    // bitmap first.
    text_layer = tilemap_new(vsgongf_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return text_layer != nullptr;
}

void draw_sprites(Bitmap* bitmap) {
    const bool flipped = screen_flipped_x != 0;
    // Each entry is four bytes: y, code with the vertical flip in bit 7, colour, x. The list is
    // drawn from its end, so where sprites overlap the earlier entry lies on top.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        // A flipped screen inverts the sprite's own vertical flip. Entries have no
                        // horizontal flip bit, so that flip follows the screen alone.
                        const bool flip_y = bit(sprite[1], 7) != flipped;
                        // Flipping mirrors a 32-pixel sprite in a 256-pixel screen, so the two
                        // positions add up to 224. An x byte of 100 gives 84 normally and 140 when
                        // flipped; y follows the same rule.
                        const int x = flipped ? 240 - sprite[3] : sprite[3] - 16;
                        const int y = flipped ? sprite[0] - 16 : 240 - sprite[0];
                        drawgfx(bitmap, Machine->gfx[2], sprite[1] & 0x7f, sprite[2] & 0x1f,
                                flipped, flip_y, x, y, &Machine->visible_area, DRAW_PEN, 0);
                    },
                    {.count = 32, .backwards = true});
}

void tsamurai_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // The even bytes of column_ram are the scrolls.
    for (int column = 0; column < 32; ++column)
        tilemap_set_col_yscroll(text_layer, column, column_ram[2 * u32(column)]);
    // The background moves as a whole, so it has a single row scroll and a single column scroll.
    tilemap_set_scroll_row_count(background, 1);
    tilemap_set_row_xscroll(background, 0, board.scroll_x);
    tilemap_set_scroll_col_count(background, 1);
    tilemap_set_col_yscroll(background, 0, board.scroll_y);

    bitmap_fill(bitmap, Machine->pens[board.bgcolor], clip);
    tilemap_render(bitmap, clip, background);
    // Sprites go between the two layers: over the background and under the text.
    draw_sprites(bitmap);
    tilemap_render(bitmap, clip, text_layer);
}

// While debugging, each press of Q gives the layer the next of its colours.
void vsgongf_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    if (run_options.debug && input_code_pressed_once(KEY_Q)) {
        // The first press gives colour 1. The count wraps after 255, and vsgongf_tile uses its low
        // five bits, so the colours repeat every 32 presses. The choice lasts until the program
        // next writes the colour register.
        board.vsgongf_color = ++board.color_presses;
        tilemap_dirty_all(text_layer);
    }
    tilemap_render(bitmap, clip, text_layer);
    draw_sprites(bitmap);
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> tsamurai_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM, {tsamurai_fg_videoram_w, &text_ram}},
    {0xe400, 0xe43f, HANDLER_RAM, {tsamurai_fg_colorram_w, &column_ram}},
    {0xe440, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
    {0xe800, 0xefff, HANDLER_RAM, {tsamurai_bg_videoram_w, &tsamurai_bg_videoram}},
    {0xf000, 0xf3ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf400, 0xf400, {},          HANDLER_NOP},
    {0xf401, 0xf401, {},          sound_command1_w},
    {0xf402, 0xf402, {},          sound_command2_w},
    {0xf800, 0xf800, in_port_0_r, {}},
    {0xf801, 0xf801, in_port_1_r, tsamurai_bgcolor_w},
    {0xf802, 0xf802, in_port_2_r, tsamurai_scrolly_w},
    {0xf803, 0xf803, {},          tsamurai_scrollx_w},
    {0xf804, 0xf804, in_port_3_r, {}},
    {0xf805, 0xf805, in_port_4_r, {}},
    {0xfc00, 0xfc00, {},          flip_screen_w},
    {0xfc01, 0xfc01, {},          nmi_enable_w},
    {0xfc02, 0xfc02, {},          tsamurai_textbank1_w},
    {0xfc03, 0xfc04, {},          tsamurai_coin_counter_w},
};

// The sound latches run the other way round here: 0xf401 commands CPU 3 and 0xf403 CPU 1. The
// second text bank is mapped on this board alone; elsewhere it stays 0.
constexpr auto m660_map = amend_map(tsamurai_map, {
    {0xf401, 0xf401, {}, sound_command3_w},
    {0xf402, 0xf402, {}, sound_command2_w},
    {0xf403, 0xf403, {}, sound_command1_w},
    {0xfc07, 0xfc07, {}, tsamurai_textbank2_w},
});

// Port 0 chooses the AY-8910 register that a write to port 1 then fills, so the select has to come
// first.
constexpr MapRow<u8> tsamurai_io[] = {
    {0x00, 0x00, {}, AY8910_select_0_w},
    {0x01, 0x01, {}, AY8910_data_0_w},
};

// N ties a CPU to both its command and its DAC, so it must equal the CPU's index in the machine:
// CPU 1 plays DAC 0 and CPU 2 plays DAC 1.
template <int N>
constexpr MapRow<u8> tsamurai_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,        HANDLER_ROM},
    {0x6000, 0x6000, sound_command_r<N>, {}},
    {0x6001, 0x6001, {},                 HANDLER_NOP},
    {0x6002, 0x6002, {},                 N == 1 ? DAC_data_0_w : DAC_data_1_w},
    {0x7f00, 0x7fff, HANDLER_RAM,        HANDLER_RAM},
};

// The third CPU has no DAC, so its write handler at 0xc002 is empty; it plays the AY-8910 through
// its ports instead.
template <int N>
constexpr MapRow<u8> m660_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,        HANDLER_RAM},
    {0xc000, 0xc000, sound_command_r<N>, {}},
    {0xc002, 0xc002, {},                 N == 1 ? DAC_data_0_w : N == 2 ? DAC_data_1_w : WriteFunction<u8>{}},
};

// The sprite list's 32 entries run on from 0xe400 into the RAM after the first 16; the last entry
// has no RAM behind it, so it never shows.
constexpr MapRow<u8> vsgongf_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xa003, 0xa003, HANDLER_RAM, HANDLER_RAM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM, {tsamurai_fg_videoram_w, &text_ram}},
    {0xe400, 0xe47b, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe800, 0xe800, {},          vsgongf_sound_command_w},
    {0xec00, 0xec06, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xf000, {},          vsgongf_color_w},
    {0xf800, 0xf800, in_port_0_r, {}},
    {0xf801, 0xf801, in_port_1_r, {}},
    {0xf802, 0xf802, in_port_2_r, {}},
    {0xf804, 0xf804, in_port_3_r, {}},
    {0xf805, 0xf805, in_port_4_r, {}},
    {0xfc01, 0xfc01, {},          nmi_enable_w},
    {0xfc02, 0xfc03, {},          tsamurai_coin_counter_w},
    {0xfc04, 0xfc04, {},          tsamurai_textbank1_w},
    {0xf400, 0xf400, HANDLER_RAM, HANDLER_RAM},
    {0xf800, 0xf803, {},          HANDLER_RAM},
    {0xfc00, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Address 0x8000 has two unrelated uses: reading fetches the command, writing switches the
// periodic NMI on or off.
constexpr MapRow<u8> vsgongf_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x63ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0x8000, sound_latch_r, vsgongf_sound_nmi_enable_w},
    {0xa000, 0xa000, {},            DAC_data_0_w},
};
// clang-format on

// Three planes, each a share of the region; a sprite is 4 x 4 cells of 8 x 8.
constexpr GraphicsLayout background_layout{.width = 8,
                                           .height = 8,
                                           .total = 2048,
                                           .planes = 3,
                                           .plane_offset = {0x40000, 0x20000, 0},
                                           .x_offset = steps(0, 8),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 64};

// Offsets are in bits. A plane is 1024 tiles of 64 bits, 0x10000 bits or 0x2000 bytes, so three
// planes fill the 0x6000-byte region exactly.
constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 3,
                                     .plane_offset = {0x20000, 0x10000, 0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// Cells are stored left to right, then down: a step of 8 pixels across adds 64 bits and one of 8
// down adds 256. Pixel x 9, y 10 is therefore bit 65 + 272 = 337 of its sprite in each plane.
constexpr GraphicsLayout sprite_layout{
    .width = 32,
    .height = 32,
    .total = 128,
    .planes = 3,
    .plane_offset = {0x40000, 0x20000, 0},
    .x_offset = steps(0, 8) + steps(64, 8) + steps(128, 8) + steps(192, 8),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8) + steps(512, 8, 8) + steps(768, 8, 8),
    .element_increment = 1024};

// The order is fixed by its users: background_tile names set 0, the text callbacks set 1 and
// draw_sprites set 2. Three planes make 8 pens, so 32 colours span all 256 palette entries, which
// the three sets share.
constexpr GraphicsDecodeEntry tsamurai_graphics[] = {
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &text_layout, 0, 32},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 32},
};

constexpr AY8910Interface tsamurai_ay8910{.num = 1, .baseclock = 2'000'000, .mixing_level = {10}};
constexpr DACInterface tsamurai_dac{.num = 2, .mixing_level = {20, 20}};
constexpr DACInterface vsgongf_dac{.num = 1, .mixing_level = {20}};

// The setup common to the three machines. Of the 256 lines, 240 are visible, from 8 to 247.
void construct_screen(MachineDescription& md) {
    md.machine_start_fn = tsamurai_machine_start;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = tsamurai_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, tsamurai_vh_start, tsamurai_vh_update);
}

// The order in which CPUs are added gives their indexes, and sound_command_w and the interrupt
// functions rely on it: main is 0 and the sound CPUs follow from 1.
void construct_tsamurai(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(tsamurai_map)
        .ports(tsamurai_io)
        .vblank_irq(tsamurai_interrupt);
    mdesc_add_cpu(md, "sound1", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)->memory(tsamurai_sound_map<1>);
    mdesc_add_cpu(md, "sound2", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)->memory(tsamurai_sound_map<2>);
    construct_screen(md);
    mdesc_add_sound(md, "ay8910", tsamurai_ay8910);
    mdesc_add_sound(md, "dac", tsamurai_dac);
}

void construct_m660(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(m660_map).vblank_irq(tsamurai_interrupt);
    mdesc_add_cpu(md, "sound1", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)->memory(m660_sound_map<1>);
    mdesc_add_cpu(md, "sound2", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)->memory(m660_sound_map<2>);
    // This CPU gets an NMI each frame with no enable to gate it, apart from the interrupt its
    // commands raise.
    mdesc_add_cpu(md, "sound3", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(m660_sound_map<3>)
        .ports(tsamurai_io)
        .vblank_irq(gen_nmi_pulse);
    construct_screen(md);
    mdesc_add_sound(md, "ay8910", tsamurai_ay8910);
    mdesc_add_sound(md, "dac", tsamurai_dac);
}

void construct_vsgongf(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(vsgongf_map)
        .vblank_irq(tsamurai_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(vsgongf_sound_map)
        .ports(tsamurai_io)
        .vblank_irq(vsgongf_sound_interrupt, 3);
    construct_screen(md);
    // This has to follow construct_screen, which installs the two-layer video functions that it
    // replaces.
    mdesc_set_video(md, vsgongf_vh_start, vsgongf_vh_update);
    mdesc_add_sound(md, "ay8910", tsamurai_ay8910);
    mdesc_add_sound(md, "dac", vsgongf_dac);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto tsamurai_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
              active_low(0x10, IPT_SERVICE1), active_low(0xe0, IPT_UNUSED)),
         player(1), player(2), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The tile and sprite regions each hold three equal planes, as the layouts expect. The three
// 256-byte PROMs supply the colour components of the 256 palette entries.
constexpr auto graphics_roms =
    join(unnamed_image(REGION_TYPE_GFX1, 0xc000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0xc000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x300), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

// The region spans the Z80's full 64 KB address space, however short the program loaded at its
// start.
constexpr auto program(int region, u32 length) {
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, length));
}

constexpr auto tsamurai_roms =
    join(program(REGION_TYPE_CPU1, 0xc000), program(REGION_TYPE_CPU2, 0x4000),
         program(REGION_TYPE_CPU3, 0x4000), graphics_roms);

// The fourth CPU region belongs to the third sound CPU. Each sound program is 0x8000 bytes, the
// ROM range of m660_sound_map.
constexpr auto m660_roms =
    join(program(REGION_TYPE_CPU1, 0xc000), program(REGION_TYPE_CPU2, 0x8000),
         program(REGION_TYPE_CPU3, 0x8000), program(REGION_TYPE_CPU4, 0x8000), graphics_roms);

constexpr auto vsgongf_roms =
    join(program(REGION_TYPE_CPU1, 0x8000), program(REGION_TYPE_CPU2, 0x4000), graphics_roms);

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord tsamurai{"tsamurai",     "",
                              "198?",         "Samurai Nihon-ichi",
                              taito,          construct_tsamurai,
                              tsamurai_ports, tsamurai_roms,
                              ORIENT_ROT90};

constexpr GameRecord m660{"m660",         "",        "198?",
                          "Mission 660",  taito,     construct_m660,
                          tsamurai_ports, m660_roms, ORIENT_ROT90};

// A clone takes from its parent whatever it does not override, such as the bootleg's manufacturer.
// Nunchaku and Yamagchi use the same machine, inputs and ROM layout as Samurai Nihon-ichi but are
// listed as games of their own.
constexpr GameRecord games[] = {
    tsamurai,
    clone_of(tsamurai, "tsamura2", "Samurai Nihon-ichi (set 2)"),
    {"nunchaku", "", "198?", "Nunchaku", taito, construct_tsamurai, tsamurai_ports, tsamurai_roms,
     ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
    {"yamagchi", "", "198?", "Yamagchi", taito, construct_tsamurai, tsamurai_ports, tsamurai_roms,
     ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
    m660,
    clone_of(m660, "m660j", "Mission 660 (set 2)"),
    clone_of(m660, "m660b", "Mission 660 (bootleg)", {.manufacturer = "bootleg"}),
    clone_of(m660, "alphaxz", "Alphax Z"),
    {"vsgongf", "", "198?", "VS Gong Fight", taito, construct_vsgongf, tsamurai_ports, vsgongf_roms,
     ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable tsamurai_games{games};

}  // namespace vesk
