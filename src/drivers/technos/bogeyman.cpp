// Technos's Bogey Manor: one 6502 that also drives two AY-8910s through a latch and a strobe
// register, as on Mysterious Stones; a fixed background of 16x16 tiles kept drawn in a bitmap,
// 16x16 sprites that may come in pairs, and an 8x8 text layer whose colour follows from the code.
// 16 colours come from palette RAM and 256 from two PROMs.
#include "cpu/m6502/m6502.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_6502.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// The 6502 writes three kinds of picture memory: background cells, sprite entries and text.
// Background writes only set dirty flags; at the frame update the flagged cells are redrawn in a
// kept bitmap, which is copied to the screen before the sprites and then the text go on top.
// Sprites take their colours from the 16 in palette RAM, while background and text use those from
// the PROMs. Sound goes out in two steps, first a byte into the latch and then a write to the
// control register that acts on it.
constexpr u32 background_cells = 256;  // 16 to a row; their attributes follow

MappedRam<u8> bogeyman_videoram;

// Both bytes are part of the saved state, since a strobe depends on what was written before it.
struct {
    u8 bogeyman_ay_latch = 0;
    u8 bogeyman_ay_control = 0;
} board;

void bogeyman_machine_start() {
    start_state("bogeyman", board, board.bogeyman_ay_latch, board.bogeyman_ay_control);
}

// Nothing is sent to the sound chips here; the byte waits for the next control write, so the latch
// has to be written first.
void bogeyman_ay_latch_w(u32, u8 data) { board.bogeyman_ay_latch = data; }

void bogeyman_ay_control_w(u32, u8 data) {
    // The helper gets the stored control byte beside the new one, along with the latched data.
    technos_ay_strobe_w(board.bogeyman_ay_control, data, board.bogeyman_ay_latch);
}

// --- Colours ------------------------------------------------------------------------------------

// The RAM holds each colour inverted.
void bogeyman_paletteram_w(u32 offset, u8 data) { paletteram_BBGGGRRR_w(offset, u8(~data)); }

// Green takes its low bit from the first PROM and its two high bits from the second.
void bogeyman_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Both PROMs are read below, 256 bytes each; with less than that the colours are left unset
    // rather than read past the end.
    if (prom.size() < 0x200) return;
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = prom[i];
        const u8 b = prom[i + 0x100];
        // Colours 0-15 belong to palette RAM, so the PROM colours start at 16. With a = 0x08 and b
        // = 0x05, green is 1 + 2 = 3 and blue is 1.
        palette_set_color(16 + i, three_bit_gun(a), three_bit_gun(bit(a, 3) | (b & 3) << 1),
                          two_bit_gun(b >> 2));
    }
}

// --- Video --------------------------------------------------------------------------------------

u8 bogeyman_videoram_r(u32 offset) { return bogeyman_videoram[offset]; }

void bogeyman_videoram_w(u32 offset, u8 data) {
    bogeyman_videoram[offset] = data;
    // Codes and attributes have separate flags, 256 apart like the bytes themselves. The remainder
    // keeps the index inside the flag array.
    videoram_dirty[offset % videoram_dirty.size()] = 1;
}

// Sized for the 16 by 16 cells of 16 pixels that draw_background fills.
bool bogeyman_video_start() { return start_character_bitmap(256, 256); }

// A cell is drawn again when its code or its attribute has been written.
void draw_background(bool all) {
    for (u32 i = 0; i < background_cells; ++i) {
        // Both flags are taken and cleared before either is tested. In a short-circuited test a
        // dirty code would leave the attribute's flag set, and the cell would be drawn again next
        // time.
        const bool code_dirty = std::exchange(videoram_dirty[i], 0);
        const bool attribute_dirty = std::exchange(videoram_dirty[i + background_cells], 0);
        if (!code_dirty && !attribute_dirty && !all) continue;
        const u8 code = bogeyman_videoram[i];
        const u8 attributes = bogeyman_videoram[i + background_cells];
        // Nine bits choose the tile: the top two the graphics set, the low seven the tile in it.
        // Code 0x85 with attribute bit 0 set is 0x185, which is tile 5 of set 3 + 3 = 6.
        const u32 v = code | (attributes & 1u) << 8;
        // Opaque and without a clip, because the bitmap outlives the frame and each cell must
        // fully replace what it held.
        drawgfx(generic_bitmap, Machine->gfx[3 + (v >> 7)], code & 0x7fu, (attributes >> 1) & 7u,
                false, false, 16 * int(i & 15), 16 * int(i >> 4), nullptr, DRAW_OPAQUE);
    }
}

// A sprite with bit 4 of its attributes is two tiles, the code above and the next one below.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[0];
        if (!bit(attributes, 0)) return;
        const bool pair = bit(attributes, 4);
        const int x = sprite[3];
        // The wrap to 0-255 comes before the 16 is taken off, so a pair may start above the
        // screen. A byte of 240 gives 0 for a single sprite; for a pair it gives -16, with the
        // lower tile at 0.
        const int y = ((240 - sprite[2]) & 0xff) - (pair ? 16 : 0);
        // Attribute bit 6 is the ninth bit of the code, reaching all 512 sprite tiles.
        const u32 code = sprite[1] + 256u * bit(attributes, 6);
        const u32 color = bit(attributes, 3);
        // Active low: a clear bit flips the sprite across. There is no flip down.
        const bool flip_x = !bit(attributes, 2);
        technos_draw_sprite_tile(bitmap, Machine->gfx[2], code, color, flip_x, false, x, y, clip);
        if (pair) {
            // Takes the same colour and flip as the upper tile, so the two always match.
            technos_draw_sprite_tile(bitmap, Machine->gfx[2], code + 1, color, flip_x, false, x,
                                     y + 16, clip);
        }
    });
}

// Which text is drawn in the second colour: ranges of the codes.
constexpr bool in_second_color(u32 code) {
    // Both ends of a range are included.
    const auto within = [code](u32 low, u32 high) { return code >= low && code <= high; };
    // The upper 512 codes have a single range and return here. Code 600 is in the second colour;
    // 520 is not.
    if (code >= 512) return within(528, 894);
    return within(2, 53) || within(267, 346) || within(376, 454) || within(480, 498);
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 1024; ++n) {
        // Ten bits: the byte at n and the low two bits of the one 0x400 further on.
        const u32 code = videoram[n] | (videoram[n + 0x400] & 3u) << 8;
        // Code 0 is a blank cell and is skipped, leaving the picture below as it is.
        if (code == 0) continue;
        // Bit 9 chooses between the two text sets. Code 600 is character 88 of set 1. The bool
        // from in_second_color serves as the colour number, 0 for pens 16-23 and 1 for 24-31.
        drawgfx(bitmap, Machine->gfx[bit(code, 9)], code & 0x1ff, in_second_color(code), false,
                false, 8 * int(n & 31), 8 * int(n >> 5), clip, DRAW_PEN, 0);
    }
}

void bogeyman_video_update(Bitmap* bitmap, const Rectangle*) {
    // The clip passed in is ignored and the whole visible area is drawn each time.
    const Rectangle* clip = &Machine->visible_area;
    // The kept bitmap must be brought up to date before it is copied. The copy then covers the
    // sprites and text of the frame before.
    draw_background(vh_attribute_changed());
    copy_generic_bitmap(bitmap, clip);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bogeyman_map[] = {
    {0x0000, 0x17ff, HANDLER_RAM,         HANDLER_RAM},
    {0x1800, 0x1fff, HANDLER_RAM,         {HANDLER_RAM, &videoram, &videoram_size}},
    {0x2000, 0x21ff, bogeyman_videoram_r, {bogeyman_videoram_w, &bogeyman_videoram}},
    {0x2800, 0x2bff, HANDLER_RAM,         {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x300f, {},                  {bogeyman_paletteram_w, &paletteram}},
    {0x3800, 0x3800, in_port_0_r,         bogeyman_ay_control_w},
    {0x3801, 0x3801, in_port_1_r,         bogeyman_ay_latch_w},
    {0x3802, 0x3802, in_port_2_r,         {}},
    {0x3803, 0x3803, in_port_3_r,         HANDLER_NOP},
    {0x4000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// The text and the background take two of their planes from the nibbles of one byte, the left
// four pixels of each row 0x2000 bytes on from the right four.
constexpr auto nibbles = steps(0x10003, 4, -1) + steps(3, 4, -1);

// 512 characters of 8 bytes take 0x1000 bytes in each half, so both text sets fit side by side in
// the 0x2000 between left and right pixels.
constexpr GraphicsLayout text_layout(std::array<u32, MAX_GFX_PLANES> planes) {
    return {.width = 8,
            .height = 8,
            .total = 512,
            .planes = 3,
            .plane_offset = planes,
            .x_offset = nibbles,
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

// The second eight pixels across lie 0x40 bits, or 8 bytes, after the first, and the lower eight
// rows 16 bytes after the upper. A tile spans 32 bytes in each half.
constexpr GraphicsLayout tile_layout(std::array<u32, MAX_GFX_PLANES> planes) {
    return {.width = 16,
            .height = 16,
            .total = 128,
            .planes = 3,
            .plane_offset = planes,
            .x_offset = nibbles + steps(0x10043, 4, -1) + steps(0x43, 4, -1),
            .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
            .element_increment = 256};
}

// Offsets are in bits. The two sets share the bytes at 0x8000, one nibble each, for one plane; the
// other two planes of the second set start 0x1000 bytes after those of the first.
constexpr std::array<u32, MAX_GFX_PLANES> first_planes{0x40004, 0, 4};
constexpr std::array<u32, MAX_GFX_PLANES> second_planes{0x40000, 0x8000, 0x8004};

constexpr GraphicsLayout text_layout_1 = text_layout(first_planes);
constexpr GraphicsLayout text_layout_2 = text_layout(second_planes);
constexpr GraphicsLayout tile_layout_1 = tile_layout(first_planes);
constexpr GraphicsLayout tile_layout_2 = tile_layout(second_planes);
// The planes are 0x20000 bits apart, which is 0x4000 bytes, or one sprite ROM each.
constexpr GraphicsLayout sprite_layout = three_plane_layout(16, 512, 0x20000);

// The drawing code picks entries by number: 0-1 are text, 2 the sprites and 3-6 the background in
// the order of its top two code bits. Sprites start at colour 0, in palette RAM; the others start
// at 16 or above, among the PROM colours.
constexpr GraphicsDecodeEntry bogeyman_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout_1, 16, 32},
    {REGION_TYPE_GFX1, 0, &text_layout_2, 16, 32},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 2},
    {REGION_TYPE_GFX3, 0, &tile_layout_1, 144, 8},
    {REGION_TYPE_GFX3, 0, &tile_layout_2, 144, 8},
    {REGION_TYPE_GFX3, 0x4000, &tile_layout_1, 144, 8},
    {REGION_TYPE_GFX3, 0x4000, &tile_layout_2, 144, 8},
};

constexpr AY8910Interface bogeyman_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};

void construct_bogeyman(MachineDescription& md) {
    // The 16 is the number of IRQs in each frame.
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)
        ->memory(bogeyman_map)
        .vblank_irq(gen_irq0_hold, 16);
    md.machine_start_fn = bogeyman_machine_start;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = bogeyman_graphics;
    // 16 colours from RAM and 256 from the PROMs make 272.
    mdesc_set_palette(md, 272, 272, bogeyman_palette_init);
    mdesc_set_video(md, bogeyman_video_start, bogeyman_video_update);
    mdesc_add_sound(md, "ay", bogeyman_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // Both players share this bit layout; the top two bits of each port are added where it is
    // used.
    return join(buttons(n, {0x01, 0x02}),
                joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x10, .right = 0x20}));
}

// The four ports match the reads at 0x3800-0x3803. Vblank is on the top bit of the second one and
// is active high, unlike the buttons.
constexpr auto bogeyman_ports = join(
    port(player(1), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(player(2), active_low(0x40, IPT_UNKNOWN), active_high(0x80, IPT_VBLANK)),
    port(unknown_settings<0x03>("Coin A"), unknown_settings<0x0c>("Coin B"),
         on_when_low(0x10, "Demo Sounds", is_default), cabinet(0x20, 0x20), service_mode(0x40),
         unknown_settings<0x80>("Allow Continue")),
    port(unknown_settings<0x01>("Lives"), unknown_settings<0x02>("Bonus Life"),
         unknown_settings<0x0c>("Difficulty"), unknown_switches<0x10>(),
         active_low(0x20, IPT_COIN1), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN3)));
// clang-format on

constexpr auto bogeyman_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x58000),
         rom_series(0x4000, 0x4000, {"j20.c14", "j10.c15", "j00.c17"}),
         rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE), rom_load("j70.h15", 0, 0x4000),
         rom_load("j60.c17", 0x8000, 0x1000), rom_continue(0xa000, 0x1000),
         rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x4000, {"j30.c9", "j40.c7", "j50.c5"}),
         rom_region(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x4000, {"j90.h12", "j80.h13"}), rom_load("ja0.h10", 0x8000, 0x1000),
         rom_continue(0xa000, 0x1000), rom_continue(0xc000, 0x1000), rom_continue(0xe000, 0x1000),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_series(0, 0x100, {"82s129.5k", "82s129.6k"}));

// A single set, so its record stands in the table directly with no clones.
constexpr GameRecord games[] = {
    {"bogeyman", "", "1985?", "Bogey Manor", "Technos Japan", construct_bogeyman, bogeyman_ports,
     bogeyman_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

extern const GameTable bogeyman_games{games};

}  // namespace vesk
