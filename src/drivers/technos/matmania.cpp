// Technos's Mat Mania and Mania Challenge: a 6502 with two pages of 16x16 background tiles, each
// kept in a tall bitmap and shown one at a time with a vertical scroll, an 8x8 text layer and
// 16x16 sprites. Mat Mania's sound is a 6502 with two AY-3-8910 and a DAC; Mania Challenge has a
// 6809 with a YM3526 and the DAC, and a 68705 that talks to the 6502 through a pair of latches.
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6805/m6805.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_6502.h"
#include "drivers/technos/technos_inputs.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Must match the order of the mdesc_add_cpu calls: both machines add the sound CPU second, after
// the main CPU.
constexpr int sound_cpu = 1;
// 16 columns of 32 cells; each page has this many code bytes and as many colour bytes.
constexpr int page_cells = 0x200;

// The two background pages: codes, then colours.
MappedRam<u8> page_codes[2];
// Colour bytes also carry the upper code bits, so a write here can change which tile is shown.
MappedRam<u8> page_colors[2];
MappedRam<u8> text_codes;
MappedRam<u8> text_colors;
// 0x60 bytes, mapped for writing alone: 24 sprites of 4 bytes.
MappedRam<u8> sprite_ram;
MappedRam<u8> palette_ram;  // red, green and blue banks of 16 bytes for colours 64-79

// The 68705's ports A, B and C, each indexed by port.
enum Port { port_a, port_b, port_c };

// The main CPU's video registers and the link to the 68705. A direction of 0, the initial value,
// makes all eight pins of a port inputs.
struct {
    u8 pageselect = 0;  // nonzero shows page 1
    u8 scroll = 0;      // the shown page's vertical scroll
    std::array<u8, 3> port_input{};
    std::array<u8, 3> port_output{};
    std::array<u8, 3> port_direction{};  // a set bit drives the pin from the output latch
    u8 from_main = 0;
    u8 from_mcu = 0;
    bool main_sent = false;  // a byte waits in the latch
    bool mcu_sent = false;
} board;

// The pages are drawn into their bitmaps cell by cell, as their RAM changes.
struct {
    // Created by the video start. What they hold can be rebuilt from page RAM by marking the cells
    // dirty, so they are not part of the state given to start_state.
    Bitmap* pages[2]{};
    std::array<std::array<bool, page_cells>, 2> dirty{};
} video;

// --- Colours ------------------------------------------------------------------------------------

// Colours 0-63: red and green from the first PROMs' nibbles, blue from the second pair.
void matmania_palette_init(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    // The bounds cut the loop short if the palette or PROM data is too small. A byte of 0x5a gives
    // red 10 and green 5; blue is the low nibble of the byte 0x40 further on.
    for (u32 i = 0; i < 64 && 3 * i + 2 < palette.size() && i + 0x40 < prom.size(); ++i) {
        const Rgb rgb = color_from_nibbles(prom[i] & 0x0f, prom[i] >> 4, prom[i + 0x40] & 0x0f);
        palette[3 * i] = rgb.red;
        palette[3 * i + 1] = rgb.green;
        palette[3 * i + 2] = rgb.blue;
    }
}

void matmania_paletteram_w(u32 offset, u8 data) {
    palette_ram[offset] = data;
    // Offset 0x23 is colour 3 of the blue bank: bytes 0x03, 0x13 and 0x23 are combined into colour
    // 67. A write to any bank rebuilds the colour from all three, so it shows mixed values until
    // the last of them is written.
    const u32 c = offset & 0x0f;
    palette_set_color(
        64 + c, color_from_nibbles(palette_ram[c], palette_ram[c | 0x10], palette_ram[c | 0x20]));
}

// --- Video --------------------------------------------------------------------------------------

template <int Page>
void page_ram_w(MappedRam<u8>& ram, u32 offset, u8 data) {
    u8& byte = ram[offset];
    // Rewriting the same value costs no redraw. This relies on the bitmap already matching the RAM
    // or the cell being marked, which all_dirty ensures at the start.
    if (byte == data) return;
    byte = data;
    // Codes and colours share one flag per cell, since a change of either means drawing the cell
    // again.
    video.dirty[Page][offset % page_cells] = true;
}

// The page is a template argument because a map row takes a plain handler of offset and data, with
// no room to say which page was hit.
template <int Page>
void page_code_w(u32 offset, u8 data) {
    page_ram_w<Page>(page_codes[Page], offset, data);
}
template <int Page>
void page_color_w(u32 offset, u8 data) {
    page_ram_w<Page>(page_colors[Page], offset, data);
}

// Forces both pages to be drawn in full at the next update.
void all_dirty() {
    for (auto& page : video.dirty) page.fill(true);
}

bool matmania_video_start() {
    for (Bitmap*& page : video.pages) {
        // 256 x 512 pixels: 16 columns of 16-pixel tiles across and 32 rows down, exactly one
        // page.
        page =
            tracked_bitmap_create(Machine->mdesc->screen_width, 2 * Machine->mdesc->screen_height);
        if (!page) return false;
    }
    // The new bitmaps hold nothing of the page RAM yet, so each cell has to be drawn once.
    all_dirty();
    return true;
}

// Mat Mania takes a ninth code bit from colour bit 3, Mania Challenge two from bits 0-1.
enum class PageCode { matmania, maniach };

// Brings one page's bitmap up to date by drawing the cells marked since the last call. The game's
// code format is fixed at compile time.
template <PageCode Code>
void draw_page(int page) {
    const GraphicsElement* gfx = Machine->gfx[1];
    for (int n = page_cells - 1; n >= 0; --n) {
        if (!video.dirty[page][n]) continue;
        video.dirty[page][n] = false;
        const u8 color = page_colors[page][u32(n)];
        // Colour byte 0x28 gives Mat Mania code 256 + the code byte, in colour 2. For Mania
        // Challenge, 0x12 gives code 0x200 + the code byte, in colour 1.
        const u32 code = Code == PageCode::matmania
                             ? page_codes[page][u32(n)] + 256u * bit(color, 3)
                             : page_codes[page][u32(n)] | u32(color & 3) << 8;
        // Cells run down each column, starting with the rightmost: cell 0x25 lands at x = 16 * 14
        // = 224, y = 16 * 5 = 80. Rows 16-31, the lower half of the page, are drawn upside down.
        // There is no clip, because the page is later scrolled and parts outside the screen now
        // may come into view.
        drawgfx(video.pages[page], gfx, code, (color >> 4) & 3, false, (n & 31) > 15,
                16 * (15 - (n >> 5)), 16 * (n & 31), nullptr, DRAW_OPAQUE, 0);
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[2];
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        const u8 attributes = sprite[0];
        // Bit 0 of the first byte switches the sprite on; an entry of zeros draws nothing.
        if (!bit(attributes, 0)) return;
        // The attribute's upper four bits extend the code: 0x31 with code byte 0x20 gives 0x320.
        // The vertical position wraps at 256, so a byte of 0xf8 gives -8 and then 248. The
        // horizontal one does not wrap: 0xff gives -16, wholly off the left edge.
        technos_draw_sprite_tile(bitmap, gfx, sprite[1] + (u32(attributes & 0xf0) << 4),
                                 bit(attributes, 3), bit(attributes, 2), bit(attributes, 1),
                                 239 - sprite[3], (240 - sprite[2]) & 0xff, clip);
    });
}

// The text is redrawn in full at each update, which is why its RAM needs no write handler or dirty
// flags.
void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[0];
    for (int n = int(text_codes.count()) - 1; n >= 0; --n) {
        const u8 color = text_colors[u32(n)];
        // Same order as the pages, in 8-pixel cells: cell 0x21 is the second column from the
        // right, second row, at x = 240, y = 8. Colour byte 0x13 gives codes from 0x300 in colour
        // 1.
        drawgfx(bitmap, gfx, text_codes[u32(n)] | u32(color & 7) << 8, (color >> 4) & 3, false,
                false, 8 * (31 - (n >> 5)), 8 * (n & 31), clip, DRAW_PEN, 0);
    }
}

template <PageCode Code>
void matmania_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) all_dirty();  // after a state load, or new graphics
    // The hidden page is kept up to date too, so a change of pageselect needs no redraw of its
    // own. This must come before the copy below, which shows whatever the bitmap holds.
    draw_page<Code>(0);
    draw_page<Code>(1);
    // A single vertical scroll for the whole width, passed negated: register value 0x10 becomes
    // -16. The copy is opaque and covers the last frame, so sprites and text have to follow it.
    const int scroll = -board.scroll;
    copybitmap_scroll(bitmap, video.pages[board.pageselect ? 1 : 0], {}, std::span(&scroll, 1),
                      clip, DRAW_OPAQUE);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- The main CPU's registers -------------------------------------------------------------------

void matmania_pageselect_w(u32, u8 data) { board.pageselect = data; }
// Eight bits, so the offset reaches 255 lines into the 512-line page.
void matmania_scroll_w(u32, u8 data) { board.scroll = data; }

constexpr SoundCommand matmania_command{.cpu = sound_cpu, .line = 0, .state = LINE_HOLD};

void maniach_ym3526_irq(int state) {
    cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, line_state(state != 0));
}

// --- Mania Challenge's microcontroller link -----------------------------------------------------

void maniach_mcu_data_w(u32, u8 data) {
    // The latch holds one byte: a second write before the 68705 has taken the first replaces it.
    // The status register's bit 1 tells the main CPU when there is room.
    board.from_main = data;
    board.main_sent = true;
}

u8 maniach_mcu_data_r(u32) {
    // Reading marks the reply as taken, which the 68705 sees on port C. The byte itself stays, so
    // a second read returns it again.
    board.mcu_sent = false;
    return board.from_mcu;
}

// Both bits are active low. With both latches empty it reads 3; a byte the 68705 has not taken yet
// clears bit 1, and a reply waiting for the main CPU clears bit 0.
u8 maniach_mcu_status_r(u32) { return u8((board.mcu_sent ? 0 : 1) | (board.main_sent ? 0 : 2)); }

u8 port_read(int p) {
    const u8 direction = board.port_direction[size_t(p)];
    // Output pins read back the latch, input pins the outside value. Direction 0x0f, latch 0xa5
    // and input 0x3c give 0x05 | 0x30 = 0x35.
    return u8((board.port_output[size_t(p)] & direction) |
              (board.port_input[size_t(p)] & ~direction));
}

// Ports A and B read whatever was last put in port_input; for port A that is the byte taken by the
// B1 strobe.
template <int P>
u8 maniach_68705_port_r(u32) {
    return port_read(P);
}

// Port C's inputs are the two latches' flags.
template <>
u8 maniach_68705_port_r<port_c>(u32) {
    // Worked out at the read, so the flags are current. Bit 0 is high when a main CPU byte waits,
    // and bit 1 is high when the last reply has been taken: 2 when idle, 3 once the main CPU has
    // written.
    board.port_input[port_c] = u8((board.main_sent ? 1 : 0) | (board.mcu_sent ? 0 : 2));
    return port_read(port_c);
}

template <int P>
void maniach_68705_port_w(u32, u8 data) {
    // For ports A and C a write changes the latch and nothing more. A reply on port A reaches the
    // main CPU when B2 rises, so the 68705 must write port A before it strobes.
    board.port_output[P] = data;
}

// A falling edge on B1 takes the main CPU's byte onto port A; a rising edge on B2 posts port A's
// latch to the main CPU.
template <>
void maniach_68705_port_w<port_b>(u32, u8 data) {
    // Pins set as inputs cause no strobe. With direction 0x06, going from 0x02 to 0x00 takes a
    // byte, and going from 0x00 to 0x04 posts one.
    const u8 direction = board.port_direction[port_b];
    const u8 before = board.port_output[port_b];
    if (bit(direction, 1) && !bit(data, 1) && bit(before, 1)) {
        board.port_input[port_a] = board.from_main;
        // Frees the latch for the main CPU, which sees status bit 1 go high again.
        board.main_sent = false;
    }
    if (bit(direction, 2) && bit(data, 2) && !bit(before, 2)) {
        board.from_mcu = board.port_output[port_a];
        board.mcu_sent = true;
    }
    // Stored last, since the edge tests above compare the new value with the old one.
    board.port_output[port_b] = data;
}

template <int P>
void maniach_68705_ddr_w(u32, u8 data) {
    // Changing the direction never strobes a latch, even if it turns a pin into an output; edges
    // are looked for in port B writes alone.
    board.port_direction[P] = data;
}

void matmania_machine_start() {
    // A field added to board has to be added to this list as well.
    start_state("matmania", board, board.pageselect, board.scroll, board.port_input,
                board.port_output, board.port_direction, board.from_main, board.from_mcu,
                board.main_sent, board.mcu_sent);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> video_rows[] = {
    {0x0000, 0x077f, HANDLER_RAM, HANDLER_RAM},
    {0x0780, 0x07df, {},          {HANDLER_RAM, &sprite_ram}},
    {0x1000, 0x13ff, HANDLER_RAM, {HANDLER_RAM, &text_codes}},
    {0x1400, 0x17ff, HANDLER_RAM, {HANDLER_RAM, &text_colors}},
    {0x2000, 0x21ff, HANDLER_RAM, {page_code_w<0>, &page_codes[0]}},
    {0x2200, 0x23ff, HANDLER_RAM, {page_color_w<0>, &page_colors[0]}},
    {0x2400, 0x25ff, HANDLER_RAM, {page_code_w<1>, &page_codes[1]}},
    {0x2600, 0x27ff, HANDLER_RAM, {page_color_w<1>, &page_colors[1]}},
    {0x3000, 0x3000, in_port_0_r, matmania_pageselect_w},
    {0x3010, 0x3010, in_port_1_r, command_w<matmania_command>},
    {0x3020, 0x3020, in_port_2_r, matmania_scroll_w},
    {0x3030, 0x3030, in_port_3_r, {}},
};

// The row at 0x3030 supplies just the write side; reads there still come from the input port in
// video_rows.
constexpr MapRow<u8> maniach_rows[] = {
    {0x3030, 0x3030, {},                   HANDLER_NOP},
    {0x3040, 0x3040, maniach_mcu_data_r,   maniach_mcu_data_w},
    {0x3041, 0x3041, maniach_mcu_status_r, {}},
};

// Common to both games. The palette's 0x30 bytes are the three banks of 16 that
// matmania_paletteram_w combines.
constexpr MapRow<u8> program_rows[] = {
    {0x3050, 0x307f, {},          {matmania_paletteram_w, &palette_ram}},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr auto matmania_map = join_maps(video_rows, program_rows);
// The same map as Mat Mania's with the microcontroller latches added between the video registers
// and the palette.
constexpr auto maniach_map = join_maps(video_rows, maniach_rows, program_rows);

// On both AY-3-8910s the data port sits at the lower address and the register select above it, the
// reverse of the YM3526 in the other sound map.
constexpr MapRow<u8> matmania_sound_map[] = {
    {0x0000, 0x01ff, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x2000, {},            AY8910_data_0_w},
    {0x2001, 0x2001, {},            AY8910_select_0_w},
    {0x2002, 0x2002, {},            AY8910_data_1_w},
    {0x2003, 0x2003, {},            AY8910_select_1_w},
    {0x2004, 0x2004, {},            DAC_signed_data_0_w},
    {0x2007, 0x2007, sound_latch_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The YM3526 is driven through the YM3812 handlers. The ROM starts at 0x4000 here, not 0x8000, to
// hold three 16 KB images.
constexpr MapRow<u8> maniach_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x2000, {},            YM3812_select_0_w},
    {0x2001, 0x2001, {},            YM3812_data_0_w},
    {0x2002, 0x2002, {},            DAC_signed_data_0_w},
    {0x2004, 0x2004, sound_latch_r, {}},
    {0x4000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The direction registers at 4-6 can be written but not read. The ROM image's first 0x80 bytes are
// hidden behind the ports and RAM.
constexpr MapRow<u8> maniach_mcu_map[] = {
    {0x0000, 0x0000, maniach_68705_port_r<port_a>, maniach_68705_port_w<port_a>},
    {0x0001, 0x0001, maniach_68705_port_r<port_b>, maniach_68705_port_w<port_b>},
    {0x0002, 0x0002, maniach_68705_port_r<port_c>, maniach_68705_port_w<port_c>},
    {0x0004, 0x0004, {},                           maniach_68705_ddr_w<port_a>},
    {0x0005, 0x0005, {},                           maniach_68705_ddr_w<port_b>},
    {0x0006, 0x0006, {},                           maniach_68705_ddr_w<port_c>},
    {0x0010, 0x007f, HANDLER_RAM,                  HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,                  HANDLER_ROM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 3,
                                     .plane_offset = {0x20000, 0x10000, 0},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// Plane offsets are in bits. The left eight pixels of a row come from the tile's second 16 bytes
// and the right eight from the first, so a tile takes 32 bytes in each plane.
constexpr GraphicsLayout tile_layout(u32 total, std::array<u32, 3> planes) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 3,
            .plane_offset = {planes[0], planes[1], planes[2]},
            .x_offset = steps(128, 8) + steps(0, 8),
            .y_offset = steps(0, 16, 8),
            .element_increment = 256};
}

// 512 tiles of 256 bits make a plane of 0x20000 bits, or 0x4000 bytes; three planes fill the
// 0xc000-byte region. Changing a total means changing the plane offsets and the region size with
// it.
constexpr GraphicsLayout matmania_tiles = tile_layout(512, {0x40000, 0x20000, 0});
constexpr GraphicsLayout matmania_sprites = tile_layout(3584, {0x1c0000, 0xe0000, 0});
constexpr GraphicsLayout maniach_tiles = tile_layout(1024, {0x80000, 0x40000, 0});
// The planes are in the opposite order to Mat Mania's sprites, with the same size: 3584 * 32 bytes
// = 0x1c000 for each.
constexpr GraphicsLayout maniach_sprites = tile_layout(3584, {0, 0xe0000, 0x1c0000});

// Three planes give 8 colours a code: text uses 0-31, tiles 32-63, and sprites 64-79, the colours
// held in palette RAM. The drawing code relies on this order of the sets.
constexpr GraphicsDecodeEntry matmania_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 4},
    {REGION_TYPE_GFX2, 0, &matmania_tiles, 32, 4},
    {REGION_TYPE_GFX3, 0, &matmania_sprites, 64, 2},
};

// The colour ranges must stay as in matmania_graphics, because both games share the palette setup
// and its RAM handler.
constexpr GraphicsDecodeEntry maniach_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 4},
    {REGION_TYPE_GFX2, 0, &maniach_tiles, 32, 4},
    {REGION_TYPE_GFX3, 0, &maniach_sprites, 64, 2},
};

constexpr AY8910Interface matmania_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};
// Used by both machines.
constexpr DACInterface matmania_dac{.num = 1, .mixing_level = {40}};
constexpr YM3526Interface maniach_ym3526{
    .num = 1, .baseclock = 3'600'000, .mixing_level = {60}, .irq_handler = {maniach_ym3526_irq}};

void construct_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    // 64 colours from the PROMs, set once, and 16 that the main CPU changes through palette RAM.
    mdesc_set_palette(md, 80, 0, matmania_palette_init);
    md.machine_start_fn = matmania_machine_start;
}

void construct_matmania(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)->memory(matmania_map).vblank_irq(gen_irq0_hold);
    // The order of these calls gives the CPUs their numbers; sound_cpu depends on this one being
    // second.
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 1'200'000)
        ->memory(matmania_sound_map)
        .vblank_irq(gen_nmi_pulse, 15);
    md.slices_per_frame = 10;
    construct_screen(md);
    md.gfx_decode_list = matmania_graphics;
    mdesc_set_video(md, matmania_video_start, matmania_video_update<PageCode::matmania>);
    mdesc_add_sound(md, "ay", matmania_ay8910);
    mdesc_add_sound(md, "dac", matmania_dac);
}

void construct_maniach(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)->memory(maniach_map).vblank_irq(gen_irq0_hold);
    // No vblank interrupt here: the 6809 is driven by the command line and the YM3526's interrupt.
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 1'500'000)->memory(maniach_sound_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 500'000)->memory(maniach_mcu_map);
    // Ten times as many slices as Mat Mania, because the main CPU and the 68705 hand bytes over
    // through flags. At 60 frames a second a slice is about 250 cycles of the main CPU, so a flag
    // set by one is soon seen by the other.
    md.slices_per_frame = 100;
    construct_screen(md);
    md.gfx_decode_list = maniach_graphics;
    mdesc_set_video(md, matmania_video_start, matmania_video_update<PageCode::maniach>);
    mdesc_add_sound(md, "ym", maniach_ym3526);
    mdesc_add_sound(md, "dac", matmania_dac);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto matmania_ports = join(
    port(technos_player(1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(technos_player(2), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(unknown_settings<0x03>("Difficulty", 0x03), unknown_switches<0xfc>()),
    port(unknown_settings<0x03>("Coin A", 0x03), unknown_settings<0x0c>("Coin B", 0x0c),
         on_when_low(0x10, "Demo Sounds", is_default), cabinet(0x20, 0x20), service_mode(0x40),
         active_high(0x80, IPT_VBLANK)));
// clang-format on

template <size_t N>
constexpr auto program(const char* const (&names)[N]) {
    // Three 16 KB images starting at 0x4000 end exactly at 0x10000, so the last one holds the
    // 6502's vectors.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x4000, 0x4000, names));
}

// Two 16 KB images fill 0x8000-0xffff, the ROM range of matmania_sound_map.
constexpr auto matmania_sound_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_series(0x8000, 0x4000, {"k4-0", "k5-0"}));

// 21 files of 0x4000 bytes, seven to a plane. Their order decides which plane and which tile codes
// each one supplies.
constexpr auto matmania_sprites_roms = rom_region_series(
    REGION_TYPE_GFX3, 0x54000, {"k6-00", "k7-00", "k8-00", "k9-00", "ka-00", "kb-00", "kc-00",
                                "kd-00", "ke-00", "kf-00", "kg-00", "kh-00", "ki-00", "kj-00",
                                "kk-00", "kl-00", "km-00", "kn-00", "ko-00", "kp-00", "kq-00"},
    REGIONFLAG_DISPOSE);

// The first two PROMs hold red and green for colours 0-31 and 32-63, and the last two blue, at the
// 0x40 distance that matmania_palette_init reads.
constexpr auto matmania_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x80),
         rom_series(0, 0x20, {"matmania.1", "matmania.5", "matmania.2", "matmania.16"}));

constexpr auto matmania_roms = join(
    program({"k0-03", "k1-03", "k2-03"}), matmania_sound_roms,
    rom_region_series(REGION_TYPE_GFX1, 0x6000, {"ku-02", "kv-02", "kw-02"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0xc000, {"kt-02", "ks-02", "kr-02"}, REGIONFLAG_DISPOSE),
    matmania_sprites_roms, matmania_proms);

// Differs from Mat Mania in the program, the text and two of the three tile images; the sound,
// sprites and PROMs are shared.
constexpr auto excthour_roms =
    join(program({"e29", "e28", "e27"}), matmania_sound_roms,
         rom_region_series(REGION_TYPE_GFX1, 0x6000, {"e30", "e31", "e32"}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0xc000, {"e5", "ks-02", "e3"}, REGIONFLAG_DISPOSE),
         matmania_sprites_roms, matmania_proms);

// What both Mania Challenge sets have in common; they differ in the three program images alone.
constexpr auto maniach_rest =
    join(rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_series(0x4000, 0x4000, {"mc-m50.bin", "mc-m40.bin", "mc-m30.bin"}),
         rom_image(REGION_TYPE_CPU3, "01", 0x800),
         rom_region_series(REGION_TYPE_GFX1, 0x6000, {"mc-m60.bin", "mc-m70.bin", "mc-m80.bin"},
                           REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x18000, {"mc-m01.bin", "mc-m10.bin", "mc-m20.bin"},
                           REGIONFLAG_DISPOSE),
         rom_region_series(
             REGION_TYPE_GFX3, 0x54000,
             {"mc-mc0.bin", "mc-md0.bin", "mc-me0.bin", "mc-mf0.bin", "mc-mg0.bin", "mc-mh0.bin",
              "mc-mi0.bin", "mc-mj0.bin", "mc-mk0.bin", "mc-ml0.bin", "mc-mm0.bin", "mc-mn0.bin",
              "mc-mo0.bin", "mc-mp0.bin", "mc-mq0.bin", "mc-mr0.bin", "mc-ms0.bin", "mc-mt0.bin",
              "mc-mu0.bin", "mc-mv0.bin", "mc-mw0.bin"},
             REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x80),
         rom_series(0, 0x20, {"prom.2", "prom.16", "prom.3", "prom.17"}));

constexpr auto maniach_roms =
    join(program({"mc-mb2.bin", "mc-ma2.bin", "mc-m92.bin"}), maniach_rest);
constexpr auto maniach2_roms = join(program({"ic40-mb1", "ic41-ma1", "ic42-m91"}), maniach_rest);

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito_america = "Technos (Taito America license)";

constexpr GameRecord matmania{"matmania",     "",
                              "1985",         "Mat Mania",
                              taito_america,  construct_matmania,
                              matmania_ports, matmania_roms,
                              ORIENT_ROT270};

// Takes Mat Mania's input ports unchanged, as both maps read them at the same addresses.
constexpr GameRecord maniach{"maniach",      "",
                             "1986",         "Mania Challenge (set 1)",
                             taito_america,  construct_maniach,
                             matmania_ports, maniach_roms,
                             ORIENT_ROT270};

// A clone names just the fields that differ from its parent, so a change to matmania or maniach
// carries over to its clone.
constexpr GameRecord games[] = {
    matmania,
    clone_of(matmania, "excthour", "Exciting Hour",
             {.manufacturer = "Technos (Taito license)", .rom_list = excthour_roms}),
    maniach,
    clone_of(maniach, "maniach2", "Mania Challenge (set 2)", {.rom_list = maniach2_roms}),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern lets other
// files link to the table.
extern const GameTable matmania_games{games};

}  // namespace vesk
