// UPL's two-Z80 boards of 1984-85, Ninjakun and Raiders5. Both CPUs share the video, sprite,
// palette and work RAM. The background is a 32 x 32 layer that the CPUs address relative to its
// scroll, so that the program always writes the column and row that are about to come into view;
// a fixed foreground lies over 16 x 16 sprites, and two AY-3-8910s make the sound.
//
// The palette RAM holds the characters' 512 colours. The sprites have none of their own: every
// sprite colour code shares pens 0 and 2-15 with the first 16 foreground colours, and pen 1 of
// code n is foreground colour n, so a write to one of those 16 entries also sets the sprite
// colours that mirror it.
#include "audio/psg/ay8910.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/sprites.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/upl/paired_nibbles.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// Drives both Z80s, and on Ninjakun the two sound chips as well.
constexpr int cpu_clock = 3'000'000;
// The first 0x200 pens belong to the foreground and background characters, 256 each; the 16 sprite
// codes of 16 pens follow them.
constexpr u32 sprite_colors = 0x200;
// The 192 visible lines are character rows 4 to 27, the same rows that draw_foreground_over
// visits.
constexpr Rectangle visible_area{0, 255, 32, 223};

// --- What the two boards share ------------------------------------------------------------------

// The palette RAM is 0x200 bytes: the mirrored sprite colours are set in the palette alone, never
// stored past the RAM's end.
void ninjakun_palette_w(u32 offset, u8 data) {
    // Keeps the offset inside the 0x200 bytes, one byte for one colour.
    offset &= 0x1ff;
    paletteram_BBGGRRII_w(offset, data);
    if (offset >= 16) return;
    // The colour is read back after the write above has converted the byte, so the order of the
    // two matters.
    const Rgb color = palette_get_color(offset);
    // Entry 5, for example, is pen 5 of all 16 codes: 0x205, 0x215 and so on up to 0x2f5. Entry 1
    // is left out, because pen 1 does not follow it in every code but differs from code to code.
    if (offset != 1) {
        for (u32 code = 0; code < 16; ++code)
            palette_set_color(sprite_colors + offset + 16 * code, color);
    }
    // Pen 1 of the code with the entry's own number: entry 5 sets 0x200 + 1 + 0x50 = 0x251. This
    // holds for entry 1 too, which sets 0x211.
    palette_set_color(sprite_colors + 1 + 16 * offset, color);
}

// Where a CPU's offset into the scrolled background lands in the layer's RAM: codes below 0x400,
// attributes above.
u32 scrolled_tile(u32 offset, u8 scroll_x, u8 scroll_y) {
    // The coarse scroll is added within the row and wraps at 32, so it cannot spill into the next
    // row: a scroll of 0x18 is three columns, and offset 0x1e then lands in column (3 + 30) & 31 =
    // 1.
    const u32 column = ((scroll_x >> 3) + offset) & 0x1f;
    // Eight pixels of scroll are one row of 32 cells, hence the mask and the * 4. With scroll
    // 0x10, offset 0x3e5 gives 0x425, and the mask wraps that to 0x020, row 1.
    const u32 row = (offset + (scroll_y & 0xf8u) * 4) & 0x3e0;
    return column + row;
}

// Bit 0x400, which chooses codes or attributes, is kept out of the arithmetic. A tile's code and
// attribute are thus moved alike and stay a pair.
u32 scrolled_offset(u32 offset, u8 scroll_x, u8 scroll_y) {
    return (offset & 0x400) + scrolled_tile(offset, scroll_x, scroll_y);
}

// The sprites: 32 bytes apart, the first drawn first. One that starts past x 240 runs off the
// right edge and comes in again at the left.
struct SpriteDraw {
    // Which entry of the board's graphics list to draw from: Ninjakun has one sprite set, Raiders5
    // has two.
    int element;
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
};

// Draws the sprite where it stands and, if it crosses a side edge, a second time 256 pixels away.
// Only x wraps; y is passed on as it is.
void draw_wrapping_sprite(Bitmap* bitmap, const Rectangle* clip, const SpriteDraw& s) {
    const GraphicsElement* gfx = Machine->gfx[s.element];
    drawgfx(bitmap, gfx, s.code, s.color, s.flip_x, s.flip_y, s.x, s.y, clip, DRAW_PEN, 0);
    // Flipped, a sprite across the edge stands at the left and comes in again at the right.
    if (s.x > 240 || s.x < 0) {
        // A 16-pixel sprite at 240 ends at 255 and still fits. At 250 the second copy goes to -6
        // and shows the columns that ran off. A flipped position lies between -15 and 240, so
        // there the second copy is at x + 256: -5 gives 251.
        drawgfx(bitmap, gfx, s.code, s.color, s.flip_x, s.flip_y, s.x > 240 ? s.x - 256 : s.x + 256,
                s.y, clip, DRAW_PEN, 0);
    }
}

// The foreground rows 4-27 that lie over the sprites; `raised` says which of them do. `element` is
// the board's set of 8 x 8 foreground characters.
template <typename Cell>
void draw_foreground_over(Bitmap* bitmap, const Rectangle* clip, int element, bool flip,
                          Cell cell) {
    // Rows 4 to 27 are the visible ones either way up: flipped, row 4 is drawn at y 216 and row 27
    // at y 32.
    for (int row = 4; row < 28; ++row) {
        for (int column = 0; column < 32; ++column) {
            // The board's function decodes one cell from its own RAM layout; the names here take
            // the fields in the order in which Cell declares them.
            const auto [raised, code, color] = cell(u32(row * 32 + column));
            if (!raised) continue;
            // The mirrored place of an 8-pixel cell on 256 pixels is 256 - 8 - x, so column 0 goes
            // to 248.
            const int x = flip ? 248 - 8 * column : 8 * column;
            const int y = flip ? 248 - 8 * row : 8 * row;
            // Pen 0 is left out, so the sprites show through the gaps in a character.
            drawgfx(bitmap, Machine->gfx[element], code, color, flip, flip, x, y, clip, DRAW_PEN,
                    0);
        }
    }
}

// What a board's cell function hands to draw_foreground_over. The fields are filled and unpacked
// by position, so a new order would have to be followed there as well.
struct Cell {
    bool raised;
    u32 code;
    u32 color;
};

// Two Z80s at 3 MHz: the main one interrupted once a frame, the sub CPU four times. Returns the
// main CPU's slot.
template <const auto& MainMap, const auto& SubMap>
auto* construct_board(MachineDescription& md, int slices_per_frame) {
    // The main CPU is added first and the sub CPU second; the order fixes their numbers.
    auto* main = mdesc_add_cpu(md, "", CPU_Z80, cpu_clock);
    main->memory(MainMap).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "", CPU_Z80, cpu_clock)->memory(SubMap).vblank_irq(gen_irq0_hold, 4);
    // The CPUs work on the same RAM, so how finely their turns alternate within a frame is left to
    // the board.
    md.slices_per_frame = slices_per_frame;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, visible_area);
    // 512 colours from the palette RAM and the 256 sprite pens derived from them.
    mdesc_set_palette(md, 768, 0);
    // Handed back for a board that adds to the main CPU, as Raiders5 does with its I/O ports.
    return main;
}

// Both games use these switches at the same three bits of their last port.
constexpr auto coinage = dip(0x07, "Coinage",
                             {{0x04, "4 Coins/1 Credit"},
                              {0x05, "3 Coins/1 Credit"},
                              {0x00, "4 Coins/2 Credits"},
                              {0x06, "2 Coins/1 Credit"},
                              {0x01, "3 Coins/2 Credits"},
                              {0x02, "2 Coins/2 Credits"},
                              {0x07, "1 Coin/1 Credit", is_default},
                              {0x03, "1 Coin/2 Credits"}});

constexpr auto high_score_names =
    dip(0x08, "High Score Names", {{0x08, "8 Letters", is_default}, {0x00, "3 Letters"}});

// --- Ninjakun -----------------------------------------------------------------------------------

struct {
    std::array<u8, 0x1000> video_ram{};  // fg codes, fg attributes, bg codes, bg attributes
    // Written by the two CPUs through different functions and read by both in one place, mixed
    // with an input port.
    u8 io_control = 0;                   // bits 2 and 3: the two CPUs' handshake
    // A chip's select and data writes arrive separately, so the selected register has to be
    // remembered: entry 0 is the first chip's selection, entry 2 the second's.
    std::array<u8, 4> ay_shadow{};       // the last bytes written at 0x8000-0x8003
    u8 flip = 0;
    u8 scroll_x = 0;
    u8 scroll_y = 0;
} ninjakun;

// Mapped straight into the main CPU's space; the sub CPU reaches it through the ninjakun_shared
// functions.
MappedRam<u8> ninjakun_work;
Tilemap* ninjakun_fg;
Tilemap* ninjakun_bg;

// Brings the background tilemap in line with the scroll and flip registers. It has to run after a
// change to any of them, since the 7-pixel correction in x applies to the unflipped picture alone.
void ninjakun_apply_scroll() {
    const int x = ninjakun.flip ? ninjakun.scroll_x : ninjakun.scroll_x - 7;
    tilemap_set_row_xscroll(ninjakun_bg, 0, x);
    tilemap_set_col_yscroll(ninjakun_bg, 0, ninjakun.scroll_y);
}

// The port's one declared switch is the vblank bit, 0x02, so the handshake bits 0x04 and 0x08 can
// be merged in without a clash.
u8 ninjakun_io_r(u32) { return u8(input_port_read(2) | ninjakun.io_control); }

// The main CPU raises bit 2 with 0x80 and takes down bit 3, the sub CPU's flag, with 0x40. Other
// bytes leave both as they are.
void ninjakun_io_main_w(u32, u8 data) {
    if (data == 0x80) ninjakun.io_control |= 0x04;
    if (data == 0x40) ninjakun.io_control &= ~0x08;
}

// The mirror image of the main CPU's side: 0x40 raises bit 3 and 0x80 acknowledges bit 2. Each
// side can set its own flag and clear the other's, never the reverse.
void ninjakun_io_sub_w(u32, u8 data) {
    if (data == 0x40) ninjakun.io_control |= 0x08;
    if (data == 0x80) ninjakun.io_control &= ~0x04;
}

// Addresses 0 and 1 are select and data of the first chip, 2 and 3 those of the second. Both CPUs
// come through here and share the remembered selections.
void ninjakun_ay_w(u32 offset, u8 data) {
    offset &= 3;
    // Stored before the switch, so that a later data write finds the register chosen by the select
    // write.
    ninjakun.ay_shadow[offset] = data;
    switch (offset) {
    case 0: AY8910_write(0, 0, data); break;
    case 1: AY8910_write(0, 1, data); break;
    case 2: AY8910_write(1, 0, data); break;
    default:
        // Registers 14 and 15 of an AY-3-8910 are its two I/O ports. On the second chip they carry
        // the scroll, so such bytes are caught here and do not go on to the sound emulation.
        if (ninjakun.ay_shadow[2] == 14) {
            ninjakun.scroll_x = data;
        } else if (ninjakun.ay_shadow[2] == 15) {
            ninjakun.scroll_y = data;
        } else {
            AY8910_write(1, 1, data);
        }
        // A new scroll moves the picture, and from then on it also moves the cells that background
        // addresses refer to.
        ninjakun_apply_scroll();
    }
}

// The switches hang on the first AY's ports; the board answers for them itself.
u8 ninjakun_ay_r(u32 offset) {
    switch (offset & 3) {
    case 0: return AY8910_read(0);
    case 1:
        // With register 14 or 15 selected on the first chip, the data read returns one of the two
        // DIP switch banks, ports 3 and 4.
        if (ninjakun.ay_shadow[0] == 14) return u8(input_port_read(3));
        if (ninjakun.ay_shadow[0] == 15) return u8(input_port_read(4));
        return ninjakun.ay_shadow[1];
    case 2: return AY8910_read(1);
    default: return ninjakun.ay_shadow[3];
    }
}

u8 ninjakun_fg_r(u32 offset) { return ninjakun.video_ram[offset & 0x7ff]; }

// Codes lie below 0x400 and attributes above, and either one changes the look of the same tile:
// offset 0x405 marks tile 5.
void ninjakun_fg_w(u32 offset, u8 data) {
    offset &= 0x7ff;
    ninjakun.video_ram[offset] = data;
    tilemap_dirty_tile(ninjakun_fg, offset & 0x3ff);
}

// Goes by the scroll at the moment of the access, so one CPU address means different cells over
// time. With scroll x at 8 and y at 0, offset 0 leads to 0x801.
u32 ninjakun_bg_offset(u32 offset) {
    return 0x800 + scrolled_offset(offset & 0x7ff, ninjakun.scroll_x, ninjakun.scroll_y);
}

u8 ninjakun_bg_r(u32 offset) { return ninjakun.video_ram[ninjakun_bg_offset(offset)]; }

// The tile to mark is the one at the translated place, not at the CPU's offset. Offsets 0x800 and
// 0xc00 drop out of the index under the mask, so 0xc21 marks tile 0x21.
void ninjakun_bg_w(u32 offset, u8 data) {
    const u32 at = ninjakun_bg_offset(offset);
    ninjakun.video_ram[at] = data;
    tilemap_dirty_tile(ninjakun_bg, at & 0x3ff);
}

// Any nonzero byte flips both axes. The scroll is applied again because its correction depends on
// the flip; the tilemaps get the flags at the next update.
void ninjakun_flip_w(u32, u8 data) {
    ninjakun.flip = data ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    ninjakun_apply_scroll();
}

// The sub CPU sees the work RAM with its two halves swapped, and the main CPU's ROM above its own.
u8 ninjakun_shared_r(u32 offset) { return ninjakun_work[offset ^ 0x400]; }
// The exclusive-or is its own inverse, so read and write agree: the sub CPU's 0xe000 is the main
// CPU's 0xe400, and its 0xe400 the main CPU's 0xe000.
void ninjakun_shared_w(u32 offset, u8 data) { ninjakun_work[offset ^ 0x400] = data; }
// The window starts at 0x2000 in the sub CPU's map, and adding 0x2000 here makes both CPUs see the
// same byte at the same address.
u8 ninjakun_main_rom_r(u32 offset) {
    return region_bytes(REGION_TYPE_CPU1)[(0x2000 + offset) & 0xffff];
}

// Attribute bit 4 clear raises the cell above the sprites. Bit 5 adds 0x20 * 8 = 256 to the code,
// and the low four bits are the colour.
Cell ninjakun_fg_cell(u32 index) {
    const u8 attribute = ninjakun.video_ram[0x400 + index];
    return {!bit(attribute, 4), ninjakun.video_ram[index] + (attribute & 0x20u) * 8,
            attribute & 0x0fu};
}

// Leaves the raised mark aside: the tilemap draws every cell beneath the sprites, and
// draw_foreground_over repeats the raised ones on top.
void ninjakun_fg_tile_info(u32 index) {
    const Cell cell = ninjakun_fg_cell(index);
    tile_info_set(0, cell.code, cell.color);
}

// Attribute bits 6 and 7 become code bits 8 and 9: 0xc0 * 4 = 0x300, enough for 1024 characters.
void ninjakun_bg_tile_info(u32 index) {
    const u8 attribute = ninjakun.video_ram[0xc00 + index];
    tile_info_set(1, ninjakun.video_ram[0x800 + index] + (attribute & 0xc0u) * 4,
                  attribute & 0x0fu);
}

// The tilemaps hold drawn tiles, flip and scroll of their own, which a load does not change; they
// are brought up to date from the restored registers and RAM.
void ninjakun_after_load() {
    tilemap_dirty_all(ALL_TILEMAPS);
    tilemap_set_flip_flags(ALL_TILEMAPS, ninjakun.flip);
    ninjakun_apply_scroll();
}

bool ninjakun_video_start() {
    start_state("ninjakun", ninjakun, ninjakun.video_ram, ninjakun.io_control, ninjakun.ay_shadow,
                ninjakun.flip, ninjakun.scroll_x, ninjakun.scroll_y);
    ss_register_postload_func(ninjakun_after_load);
    ninjakun_fg =
        tilemap_new(ninjakun_fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    ninjakun_bg =
        tilemap_new(ninjakun_bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    // Without both tilemaps the start fails, so the write handlers and the update can use them
    // untested.
    if (!ninjakun_fg || !ninjakun_bg) return false;
    // Pen 0 of the foreground lets the background through; the background itself is opaque and
    // needs no such pen.
    tilemap_set_clear_pen(ninjakun_fg, 0);
    // Even with the registers at zero the unflipped layer stands at -7, so the correction has to
    // be in place before the first frame.
    ninjakun_apply_scroll();
    return true;
}

// The bytes of an entry are code, x, y and attribute. The colour is the attribute's low half, with
// the flips in bits 4 and 5.
void ninjakun_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = ninjakun.flip != 0;
    walk_sprites<32>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attribute = sprite[3];
        SpriteDraw s{2,         sprite[0], attribute & 0x0fu, bit(attribute, 4), bit(attribute, 5),
                     sprite[1], sprite[2]};
        // With the screen flipped, a 16-pixel sprite moves to 256 - 16 - x and its own flips are
        // reversed. An x of 250 becomes -10, which draw_wrapping_sprite handles as a sprite over
        // the left edge.
        if (flip) {
            s.x = 240 - s.x;
            s.y = 240 - s.y;
            s.flip_x = !s.flip_x;
            s.flip_y = !s.flip_y;
        }
        draw_wrapping_sprite(bitmap, clip, s);
    });
}

// Composes the frame from back to front: the opaque background wipes the old picture, so it must
// be first, and the raised characters go over the sprites at the end.
void ninjakun_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, ninjakun.flip);
    tilemap_render(bitmap, clip, ninjakun_bg);
    tilemap_render(bitmap, clip, ninjakun_fg);
    ninjakun_draw_sprites(bitmap, clip);
    draw_foreground_over(bitmap, clip, 0, ninjakun.flip != 0, ninjakun_fg_cell);
}

// clang-format off
constexpr MapRow<u8> ninjakun_main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x8003, ninjakun_ay_r,    ninjakun_ay_w},
    {0xa000, 0xa000, in_port_0_r,      {}},
    {0xa001, 0xa001, in_port_1_r,      {}},
    {0xa002, 0xa002, ninjakun_io_r,    ninjakun_io_main_w},
    {0xa003, 0xa003, {},               ninjakun_flip_w},
    {0xc000, 0xc7ff, ninjakun_fg_r,    ninjakun_fg_w},
    {0xc800, 0xcfff, ninjakun_bg_r,    ninjakun_bg_w},
    {0xd000, 0xd7ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xd9ff, paletteram_r,     {ninjakun_palette_w, &paletteram}},
    {0xe000, 0xe7ff, HANDLER_RAM,      {HANDLER_RAM, &ninjakun_work}},
};

// Video, palette and sound addresses lead to the same functions as on the main CPU, so the two
// share their state. The sprite and work RAM are mapped by the main map and reached from here
// through handlers; the handshake write is the side that differs.
constexpr MapRow<u8> ninjakun_sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                  HANDLER_ROM},
    {0x2000, 0x7fff, ninjakun_main_rom_r,          {}},
    {0x8000, 0x8003, ninjakun_ay_r,                ninjakun_ay_w},
    {0xa000, 0xa000, in_port_0_r,                  {}},
    {0xa001, 0xa001, in_port_1_r,                  {}},
    {0xa002, 0xa002, ninjakun_io_r,                ninjakun_io_sub_w},
    {0xa003, 0xa003, {},                           ninjakun_flip_w},
    {0xc000, 0xc7ff, ninjakun_fg_r,                ninjakun_fg_w},
    {0xc800, 0xcfff, ninjakun_bg_r,                ninjakun_bg_w},
    {0xd000, 0xd7ff, shared_ram_r<spriteram, 0x7ff>, shared_ram_w<spriteram, 0x7ff>},
    {0xd800, 0xd9ff, paletteram_r,                 ninjakun_palette_w},
    {0xe000, 0xe7ff, ninjakun_shared_r,            ninjakun_shared_w},
};
// clang-format on

constexpr GraphicsLayout nibble_char_layout = nibble_layout(8, 8, LeftNibble::high);
// Four 8 x 8 blocks make a sprite: top left, top right at bit 256, then the lower pair from bit
// 512. A sprite takes 1024 bits, or 128 bytes, as much as four characters, so sprite 3 is made of
// the data of characters 12 to 15.
constexpr GraphicsLayout nibble_sprite_layout{.width = 16,
                                              .height = 16,
                                              .total = 256,
                                              .planes = 4,
                                              .plane_offset = {0, 1, 2, 3},
                                              .x_offset = steps(0, 8, 4) + steps(256, 8, 4),
                                              .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
                                              .element_increment = 1024};

// Elements 0, 1 and 2 are foreground, background and sprites, the numbers the drawing code uses.
// Foreground and sprites are decoded from the same region with different layouts and colours.
constexpr GraphicsDecodeEntry ninjakun_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &nibble_char_layout, 256, 16},
    {REGION_TYPE_GFX1, 0, &nibble_sprite_layout, sprite_colors, 16},
};

constexpr AY8910Interface ninjakun_ay8910{
    .num = 2, .baseclock = cpu_clock, .mixing_level = {50, 50}};

// The CPUs wait on each other through the handshake bits and the shared RAM, so a frame is cut
// into 100 turns.
void ninjakun_machine(MachineDescription& md) {
    construct_board<ninjakun_main_map, ninjakun_sub_map>(md, 100);
    md.gfx_decode_list = ninjakun_graphics;
    mdesc_set_video(md, ninjakun_video_start, ninjakun_update);
    mdesc_add_sound(md, "", ninjakun_ay8910);
}

// clang-format off
constexpr auto ninjakun_player(int player) {
    // Both players' switches sit at the same bits, apart from the kind of start button. Bits 0x40
    // and 0x80 are left to the caller.
    return join(joystick_4way(player, {.left = 0x01, .right = 0x02}), buttons(player, {0x08, 0x04}),
                active_low(0x10, IPT_UNKNOWN), active_low(0x20, player == 1 ? IPT_START1 : IPT_START2));
}

// The position gives the number that the code reads: 0 and 1 are the players, 2 holds the vblank
// bit that ninjakun_io_r merges with the handshake, and 3 and 4 are the DIP switches read through
// the first sound chip.
constexpr auto ninjakun_ports = join(
    port(ninjakun_player(1), active_high(0xc0, IPT_UNKNOWN)),
    port(ninjakun_player(2), service_mode(0x40, Active::high), active_high(0x80, IPT_COIN1)),
    port(active_low(0x02, IPT_VBLANK)),
    port(cabinet(0x01, 0x00),
         dip(0x06, "Lives", {{0x02, "2"}, {0x04, "3", is_default}, {0x06, "4"}, {0x00, "5"}}),
         dip(0x08, "First Bonus", {{0x08, "30000", is_default}, {0x00, "40000"}}),
         dip(0x30, "Second Bonus", {{0x00, "No Bonus"}, {0x10, "Every 30000"},
                                    {0x30, "Every 50000", is_default}, {0x20, "Every 70000"}}),
         dip(0x40, "Demo Sounds", {{0x00, "On", is_default}, {0x40, "Off"}}),
         dip(0x80, "Difficulty", {{0x80, "Normal", is_default}, {0x00, "Hard"}})),
    port(coinage, high_score_names,
         dip(0x10, "Allow Continue", {{0x10, "No", is_default}, {0x00, "Yes"}}),
         unknown_switches<0x20>(),
         on_when_low(0x40, "Free Play"),
         on_when_low(0x80, "Endless Game (If Free Play)")));

// The main program fills 0x0000 to 0x7fff and the sub CPU has 0x2000 bytes of its own. The main
// region has to stay in memory, since ninjakun_main_rom_r reads from it while the game runs.
constexpr auto ninjakun_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x2000, {"ninja-1.7a", "ninja-2.7b", "ninja-3.7d", "ninja-4.7e"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("ninja-5.7h", 0x0000, 0x2000),
    rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x0000, 0x2000, {"ninja-6.7n", "ninja-7.7p"}),
    rom_interleaved(0x4000, 0x2000, {"ninja-8.7s", "ninja-9.7t"}),
    rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
    rom_interleaved(0x0000, 0x2000, {"ninja-10.2c", "ninja-11.2d"}),
    rom_interleaved(0x4000, 0x2000, {"ninja-12.4c", "ninja-13.4d"}));
// clang-format on

// --- Raiders5 -----------------------------------------------------------------------------------

struct {
    std::array<u8, 0x800> background{};  // codes, then attributes
    std::array<u8, 0x800> foreground{};  // the same
    u8 scroll_x = 0;
    u8 scroll_y = 0;
    u8 flip = 0;
} raiders5;

// Mapped by the main CPU at 0xe000 and reached by the sub CPU at 0xa000.
MappedRam<u8> raiders5_work;

// The background is drawn into the generic bitmap afresh every frame, so there is nothing to
// rebuild after a load and no function is registered for it.
bool raiders5_video_start() {
    start_state("raiders5", raiders5, raiders5.background, raiders5.foreground, raiders5.scroll_x,
                raiders5.scroll_y, raiders5.flip);
    return plain_bitmap_video_start();
}

// Takes effect twice over: in the next picture, and at once in the cells that background addresses
// lead to.
void raiders5_scroll_x_w(u32, u8 data) { raiders5.scroll_x = data; }
void raiders5_scroll_y_w(u32, u8 data) { raiders5.scroll_y = data; }
// Only the lowest bit counts here, while Ninjakun flips on any nonzero byte.
void raiders5_flip_w(u32, u8 data) { raiders5.flip = data & 1; }

u8 raiders5_fg_r(u32 offset) { return raiders5.foreground[offset & 0x7ff]; }
// A plain store, since the characters are drawn from this RAM every frame.
void raiders5_fg_w(u32 offset, u8 data) { raiders5.foreground[offset & 0x7ff] = data; }

// The same translation as on Ninjakun, but without a base to add, because this layer has an array
// to itself.
u32 raiders5_bg_offset(u32 offset) {
    return scrolled_offset(offset & 0x7ff, raiders5.scroll_x, raiders5.scroll_y);
}

u8 raiders5_bg_r(u32 offset) { return raiders5.background[raiders5_bg_offset(offset)]; }
void raiders5_bg_w(u32 offset, u8 data) { raiders5.background[raiders5_bg_offset(offset)] = data; }

// Both CPUs see the work RAM in the same order, without the swapped halves of Ninjakun.
u8 raiders5_shared_r(u32 offset) { return raiders5_work[offset]; }
void raiders5_shared_w(u32 offset, u8 data) { raiders5_work[offset] = data; }

// Draws all 1024 characters into the generic bitmap at fixed places and then copies it, shifted,
// to the screen. Flipping is done by reading the cells backwards and flipping each character.
void raiders5_draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = raiders5.flip != 0;
    for (u32 row = 0; row < 32; ++row) {
        for (u32 column = 0; column < 32; ++column) {
            // The last cell comes first when flipped: row 0, column 0 takes cell 0x3ff.
            const u32 index = flip ? 0x3ff - (32 * row + column) : 32 * row + column;
            const u8 attribute = raiders5.background[0x400 + index];
            // Attribute bit 1 chooses between the two background sets, elements 3 and 4, bit 0
            // adds 256 to the code and the high four bits are the colour. Opaque drawing replaces
            // the last frame's characters.
            drawgfx(generic_bitmap, Machine->gfx[3 + bit(attribute, 1)],
                    raiders5.background[index] + bit(attribute, 0) * 256u, attribute >> 4u, flip,
                    flip, int(8 * column), int(8 * row), nullptr, DRAW_OPAQUE, 0);
        }
    }
    // Carries the same 7-pixel correction as Ninjakun's, with the sign turned round, as this is a
    // shift of the picture and not a position in it.
    const int scroll_x = flip ? raiders5.scroll_x : 7 - raiders5.scroll_x;
    const int scroll_y = flip ? raiders5.scroll_y : -raiders5.scroll_y;
    copybitmap_scroll(bitmap, generic_bitmap, std::span(&scroll_x, 1), std::span(&scroll_y, 1),
                      clip, DRAW_OPAQUE);
}

void raiders5_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = raiders5.flip != 0;
    walk_sprites<32>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attribute = sprite[3];
        // Byte 0 holds the flips in its lowest two bits and the code above them. With 0x0d and
        // attribute 0x53 the sprite is code 3 + 64 = 67 of element 1 in colour 5, flipped in x.
        SpriteDraw s{bit(attribute, 1),
                     u32(sprite[0] >> 2) | bit(attribute, 0) * 64u,
                     u32(attribute >> 4),
                     bit(sprite[0], 0) != flip,
                     bit(sprite[0], 1) != flip,
                     sprite[1],
                     sprite[2]};
        // Only the position is left to mirror: the comparison with the screen flip has already
        // reversed the sprite's own flips.
        if (flip) {
            s.x = 240 - s.x;
            s.y = 240 - s.y;
        }
        draw_wrapping_sprite(bitmap, clip, s);
    });
}

// Every cell counts as raised, so one pass over the sprites draws the whole foreground and no
// tilemap is needed. The attribute's high half is the colour.
Cell raiders5_fg_cell(u32 index) {
    return {true, raiders5.foreground[index], u32(raiders5.foreground[0x400 + index] >> 4)};
}

// From back to front: the background copy is opaque and would cover anything drawn before it.
void raiders5_update(Bitmap* bitmap, const Rectangle* clip) {
    raiders5_draw_background(bitmap, clip);
    raiders5_draw_sprites(bitmap, clip);
    draw_foreground_over(bitmap, clip, 2, raiders5.flip != 0, raiders5_fg_cell);
}

// clang-format off
constexpr MapRow<u8> raiders5_main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8800, 0x8fff, raiders5_fg_r,   raiders5_fg_w},
    {0x9000, 0x97ff, raiders5_bg_r,   raiders5_bg_w},
    {0xa000, 0xa000, {},              raiders5_scroll_x_w},
    {0xa001, 0xa001, {},              raiders5_scroll_y_w},
    {0xa002, 0xa002, {},              raiders5_flip_w},
    {0xc000, 0xc000, {},              AY8910_select_0_w},
    {0xc001, 0xc001, AY8910_data_0_r, AY8910_data_0_w},
    {0xc002, 0xc002, {},              AY8910_select_1_w},
    {0xc003, 0xc003, AY8910_data_1_r, AY8910_data_1_w},
    {0xd000, 0xd1ff, paletteram_r,    {ninjakun_palette_w, &paletteram}},
    {0xe000, 0xe7ff, HANDLER_RAM,     {HANDLER_RAM, &raiders5_work}},
};

constexpr MapRow<u8> raiders5_main_io[] = {
    {0x00, 0x00, HANDLER_NOP, {}},
};

// Scroll, flip and both sound chips answer here as well, at other addresses, so either CPU can
// change them. The video and palette RAM have no rows in this map.
constexpr MapRow<u8> raiders5_sub_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x8000, {},                AY8910_select_0_w},
    {0x8001, 0x8001, AY8910_data_0_r,   AY8910_data_0_w},
    {0x8002, 0x8002, {},                AY8910_select_1_w},
    {0x8003, 0x8003, AY8910_data_1_r,   AY8910_data_1_w},
    {0x9000, 0x9000, HANDLER_NOP,       {}},
    {0xa000, 0xa7ff, raiders5_shared_r, raiders5_shared_w},
    {0xc000, 0xc000, HANDLER_NOP,       {}},
    {0xc800, 0xc800, HANDLER_NOP,       {}},
    {0xd000, 0xd000, HANDLER_NOP,       {}},
    {0xe000, 0xe000, {},                raiders5_scroll_x_w},
    {0xe001, 0xe001, {},                raiders5_scroll_y_w},
    {0xe002, 0xe002, {},                raiders5_flip_w},
};
// clang-format on

// Each pair of pixels alternates between two halves of the ROM 0x2000 bytes apart.
constexpr GraphicsLayout raiders5_char_layout = paired_nibble_layout(8, 0x2000 * 8, 512);
// 128 sprites of 128 bytes make 0x4000 bytes, one ROM, with its halves 0x2000 apart; the same ROM
// read as characters gives 512.
constexpr GraphicsLayout raiders5_sprite_layout = paired_nibble_layout(16, 0x2000 * 8, 128);

// Elements 0 and 1 are the sprite sets, 2 the foreground, 3 and 4 the background sets. The first
// ROM serves as sprites and foreground, the second as sprites and background, each with the
// colours of its use.
constexpr GraphicsDecodeEntry raiders5_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &raiders5_sprite_layout, sprite_colors, 16},
    {REGION_TYPE_GFX1, 0x4000, &raiders5_sprite_layout, sprite_colors, 16},
    {REGION_TYPE_GFX1, 0x0000, &raiders5_char_layout, 0, 16},
    {REGION_TYPE_GFX1, 0x8000, &raiders5_char_layout, 256, 16},
    {REGION_TYPE_GFX1, 0x4000, &raiders5_char_layout, 256, 16},
};

// The controls and switches are read through the chips' I/O ports: the first chip has input ports
// 0 and 1 on A and B, the second has 2 and 3.
constexpr AY8910Interface raiders5_ay8910{.num = 2,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {25, 25},
                                          .portAread = {in_port_0_r, in_port_2_r},
                                          .portBread = {in_port_1_r, in_port_3_r}};

void raiders5_machine(MachineDescription& md) {
    // The turns are finer than on Ninjakun, 400 a frame. The returned CPU slot takes the I/O map,
    // which belongs to the main CPU alone.
    construct_board<raiders5_main_map, raiders5_sub_map>(md, 400)->ports(raiders5_main_io);
    md.gfx_decode_list = raiders5_graphics;
    mdesc_set_video(md, raiders5_video_start, raiders5_update);
    mdesc_add_sound(md, "", raiders5_ay8910);
}

// clang-format off
constexpr auto raiders5_player(int player) {
    return join(joystick_4way(player, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10}),
                active_low(0x20, player == 1 ? IPT_START1 : IPT_START2));
}

// The order has to match the port functions given to the sound chips: two players first, then the
// two banks of DIP switches.
constexpr auto raiders5_ports = join(
    port(raiders5_player(1), active_low(0x40, IPT_UNKNOWN), active_low(0x80, IPT_VBLANK)),
    port(raiders5_player(2), service_mode(0x40), active_low(0x80, IPT_COIN1 | ipf_impulse(5))),
    port(cabinet(0x01, 0x00),
         dip(0x06, "Lives", {{0x00, "2"}, {0x06, "3", is_default}, {0x04, "4"}, {0x02, "5"}}),
         dip(0x08, "1st Bonus", {{0x08, "30000", is_default}, {0x00, "40000"}}),
         dip(0x30, "2nd Bonus", {{0x30, "Every(?) 50000", is_default}, {0x20, "Every(?) 70000"},
                                 {0x10, "Every(?) 90000"}, {0x00, "None"}}),
         dip(0x40, "Exercise", {{0x40, "On", is_default}, {0x00, "Off"}}),
         dip(0x80, "Difficulty", {{0x80, "Normal", is_default}, {0x00, "Hard"}})),
    port(coinage, high_score_names,
         dip(0x10, "Allow Continue", {{0x10, "Yes", is_default}, {0x00, "No"}}),
         on_when_low(0x20, "Unknown 2-6"),
         on_when_low(0x40, "Free Play"),
         on_when_low(0x80, "Endless Game (If Free Play)")));

// The sub CPU's ROM is loaded twice, once as its own program and once at 0x4000 of the main CPU's
// space, so the main CPU can read it too. The names are template arguments and so must be named
// arrays; a string literal is not allowed there.
template <const char* Program, const char* Sub>
constexpr auto raiders5_program = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load(Program, 0x0000, 0x4000),
    rom_load(Sub, 0x4000, 0x4000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load(Sub, 0x0000, 0x4000));

// Three ROMs fill the first 0xc000 bytes, at the offsets the graphics list decodes from. Both sets
// of the game use them.
constexpr auto raiders5_graphics_roms = join(
    rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    rom_load("raiders3.11f", 0x0000, 0x4000),
    rom_load("raiders4.11g", 0x4000, 0x4000),
    rom_load("raiders5.11n", 0x8000, 0x4000));
// clang-format on

constexpr char raiders5_1[] = "raiders5.1";
constexpr char raiders5_2[] = "raiders5.2";
constexpr char raidrs5t_1[] = "raiders1.4c";
constexpr char raidrs5t_2[] = "raiders2.4d";

constexpr auto raiders5_roms =
    join(raiders5_program<raiders5_1, raiders5_2>, raiders5_graphics_roms);
constexpr auto raidrs5t_roms =
    join(raiders5_program<raidrs5t_1, raidrs5t_2>, raiders5_graphics_roms);

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord raiders5_record{
    "raiders5",    "",         "1985", "Raiders5", "UPL", raiders5_machine, raiders5_ports,
    raiders5_roms, ORIENT_ROT0};

// Raiders5 has a record of its own above the table because its clone is built from it.
constexpr GameRecord games[] = {
    {"ninjakun", "", "1984", "Ninjakun Majou no Bouken", "[UPL] (Taito license)", ninjakun_machine,
     ninjakun_ports, ninjakun_roms, ORIENT_ROT0},
    raiders5_record,
    clone_of(raiders5_record, "raidrs5t", "Raiders5 (Japan)",
             {.manufacturer = "UPL (Taito license)", .rom_list = raidrs5t_roms}),
};

}  // namespace

// The extern gives the table external linkage, which a const at namespace scope would not have by
// itself.
extern const GameTable ninjakun_games{games};

}  // namespace vesk
