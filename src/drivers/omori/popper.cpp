// Omori's Popper board: a Z80 with a 33-column layer of 8x8 two-bit tiles, each split into its pen
// 0 and its pens 1 to 3 so that either part stands before or behind the 16x16 sprites, two more
// columns shown in a fixed band at the side, and PROM colours; a second Z80 that shares RAM with
// it plays two AY-3-8910s.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs the board from construct_popper, which joins the memory maps, timing, palette, video calls
// and sound chips of two Z80s. The main CPU's writes to the code and attribute RAMs mark cells
// dirty in a pair of tilemaps, which read those RAMs back when a tile is next needed. Each screen
// update draws the back halves of the tilemaps, then the sprites, then the front halves, so a
// cell's attribute decides what hides a sprite. The CPUs exchange data through shared RAM, and the
// main one signals the other by reading an address that pulses its NMI.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

// Each cell has a code and an attribute: bits 0-3 the colour of pens 1-3, bits 4-6 that of pen 0
// less 8, bit 7 in front of the sprites. The main layer's 33 x 32 cells and the side layer's
// 2 x 32 lie column by column.
MappedRam<u8> main_codes;
MappedRam<u8> main_attributes;
MappedRam<u8> side_codes;
MappedRam<u8> side_attributes;
// Mapped at 0xd800 to 0xdfff for both CPUs: the main map binds it here, and the sound map reaches
// the same bytes through its shared_ram handlers.
MappedRam<u8> shared_ram;

// Both tilemaps of a pair are built from the same code and attribute RAM, so a change to a cell
// must dirty both. They are set by popper_video_start and must exist before a handler or the
// update uses them.
Tilemap* main_pens123;
Tilemap* main_pen0;
Tilemap* side_pens123;
Tilemap* side_pen0;

struct {
    u8 flipscreen = 0;
    u8 gfx_bank = 0;
    u8 e002 = 0;  // written by the program, used by nothing that is known
} video;

// The two blue weights add up to 0xff, so both blue bits set give full blue. A PROM of under 64
// bytes leaves the remaining colours unset instead of being read past its end.
void popper_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    constexpr ResistorWeights blue_gun{{0x97, 0x68}};
    for (u32 i = 0; i < std::min<size_t>(64, prom.size()); ++i) {
        palette_set_color(i, color_from_BBGGGRRR(prom[i], blue_gun));
    }
}

// Code 0x12 in bank 1 is tile 0x112. The bank is part of the number of each cell in both layers,
// which is why a bank change must dirty them all.
u32 cell_code(const MappedRam<u8>& codes, u32 index) {
    return codes[index] + 256u * video.gfx_bank;
}

template <MappedRam<u8>& Codes, MappedRam<u8>& Attributes>
void pens123_tile(u32 index) {
    // Attribute 0xb5 gives pens 1-3 colour 5 and puts them in split group 1, the front one. Its
    // pen 0 is left to the other tilemap.
    const u8 attribute = Attributes[index];
    tile_info_set(0, cell_code(Codes, index), attribute & 0x0fu, TILEINFO_SPLIT(bit(attribute, 7)));
}

// A tile whose pen 0 has no colour of its own stays behind with it.
template <MappedRam<u8>& Codes, MappedRam<u8>& Attributes>
void pen0_tile(u32 index) {
    const u8 attribute = Attributes[index];
    const u32 colour = attribute >> 4 & 7u;
    // For attribute 0xb5 the pen 0 colour is 8 + 3 = 11, in front. For 0x85 it is colour 8 and
    // group 0, so sprites show through pen 0 while pens 1-3 still cover them.
    tile_info_set(0, cell_code(Codes, index), 8 + colour,
                  TILEINFO_SPLIT(colour != 0 && bit(attribute, 7)));
}

// A set mask bit makes that pen clear in that half.
void split_masks(Tilemap* pens123, Tilemap* pen0) {
    // The first mask is for the front half and the second for the back. Group 0 clears all pens in
    // front and only pen 0 behind; group 1 is the reverse. The masks of the pen 0 tilemap
    // complement these, so each pixel of a cell is drawn by just one of the two tilemaps, in just
    // one half.
    tilemap_set_split_masks(pens123, 0, 0x0f, 0x01);
    tilemap_set_split_masks(pens123, 1, 0x01, 0x0f);
    tilemap_set_split_masks(pen0, 0, 0x0f, 0x0e);
    tilemap_set_split_masks(pen0, 1, 0x0e, 0x0f);
}

bool popper_video_start() {
    start_state("video", video, video.flipscreen, video.gfx_bank, video.e002);
    constexpr u32 split = TILEMAP_TYPE_SPLIT;
    main_pens123 = tilemap_new(pens123_tile<main_codes, main_attributes>, tilemap_map_cols, split,
                               8, 8, 33, 32);
    main_pen0 =
        tilemap_new(pen0_tile<main_codes, main_attributes>, tilemap_map_cols, split, 8, 8, 33, 32);
    side_pens123 = tilemap_new(pens123_tile<side_codes, side_attributes>, tilemap_map_cols, split,
                               8, 8, 2, 32);
    side_pen0 =
        tilemap_new(pen0_tile<side_codes, side_attributes>, tilemap_map_cols, split, 8, 8, 2, 32);
    // The masks below are set through these pointers, so a failed allocation has to stop the start
    // here.
    if (!main_pens123 || !main_pen0 || !side_pens123 || !side_pen0) return false;
    split_masks(main_pens123, main_pen0);
    split_masks(side_pens123, side_pen0);
    return true;
}

template <MappedRam<u8>& Ram, Tilemap*& Pens123, Tilemap*& Pen0>
void layer_ram_w(u32 offset, u8 data) {
    // A write of the value already there costs no redraw. Otherwise the RAM offset serves directly
    // as the tile index, because the RAM and the tilemaps both run down the columns: offset 32 is
    // the top cell of the second column.
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    tilemap_dirty_tile(Pens123, offset);
    tilemap_dirty_tile(Pen0, offset);
}

constexpr auto& popper_videoram_w = layer_ram_w<main_codes, main_pens123, main_pen0>;
constexpr auto& popper_attribram_w = layer_ram_w<main_attributes, main_pens123, main_pen0>;
constexpr auto& popper_ol_videoram_w = layer_ram_w<side_codes, side_pens123, side_pen0>;
constexpr auto& popper_ol_attribram_w = layer_ram_w<side_attributes, side_pens123, side_pen0>;

void popper_flipscreen_w(u32, u8 data) {
    video.flipscreen = data;
    tilemap_set_flip_flags(ALL_TILEMAPS, data ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

void popper_gfx_bank_w(u32, u8 data) {
    if (data == video.gfx_bank) return;
    video.gfx_bank = data;
    // The RAM itself is unchanged by a bank switch, so nothing else would tell the tilemaps that
    // their tiles are stale.
    tilemap_dirty_all(ALL_TILEMAPS);
}

void popper_e002_w(u32, u8 data) { video.e002 = data; }

// Sprite RAM is 16 bands of 32 entries; an entry counts only when its y lies in its band's
// sixteen lines. The last entry is never drawn.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = video.flipscreen != 0;
    // An entry is four bytes: y, tile, attribute, x. The 2 KB of sprite RAM hold 512 of them.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite, u32 number) {
                        const u8 tile = sprite[1];
                        const u8 y = sprite[0];
                        const u32 band = number / 32;
                        if (tile == 0 || ((flip ? y + 2 : y) & 0xf0u) != (15 - band) * 16) return;
                        const u8 attribute = sprite[2];
                        bool flip_x = bit(attribute, 6);
                        bool flip_y = bit(attribute, 7);
                        int sx = sprite[3];
                        // Signed, since a y above 240 starts the sprite above the screen: 250
                        // gives -10.
                        int sy = 240 - y;
                        if (flip) {
                            sx = 248 - sx;
                            sy = y + 2;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        drawgfx(bitmap, Machine->gfx[1], tile, attribute & 0x0fu, flip_x, flip_y,
                                sx, sy, clip, DRAW_PEN, 0);
                    },
                    {.count = 511});
}

void render_layers(Bitmap* bitmap, const Rectangle* clip, const Rectangle* side, u32 half) {
    tilemap_render(bitmap, clip, main_pens123, half);
    tilemap_render(bitmap, clip, main_pen0, half);
    if (side == nullptr) return;
    // Drawn after the main layer, so that within the same half the side columns cover it.
    tilemap_render(bitmap, side, side_pens123, half);
    tilemap_render(bitmap, side, side_pen0, half);
}

// The side layer shows in the first 16 columns, or with the screen flipped in the last 16.
void popper_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Set again on each update, so the tilemaps follow video.flipscreen even if it changed by a
    // way other than popper_flipscreen_w.
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flipscreen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    Rectangle side = Machine->visible_area;
    if (video.flipscreen) {
        side.min_x = side.max_x - 15;
    } else {
        side.max_x = side.min_x + 15;
    }
    // The band is cut to the area being redrawn. With a clip that starts at x = 32, the unflipped
    // band becomes 32 to 15, which is empty, and the null pointer made from it below skips the
    // side layer.
    side.min_x = std::max(side.min_x, clip->min_x);
    side.max_x = std::min(side.max_x, clip->max_x);
    side.min_y = std::max(side.min_y, clip->min_y);
    side.max_y = std::min(side.max_y, clip->max_y);
    const Rectangle* const side_clip =
        side.min_x <= side.max_x && side.min_y <= side.max_y ? &side : nullptr;
    render_layers(bitmap, clip, side_clip, TILEMAP_BACK);
    draw_sprites(bitmap, clip);
    render_layers(bitmap, clip, side_clip, TILEMAP_FRONT);
}

// --- The board ----------------------------------------------------------------------------------

// Each address gives a player's controls in bits 0-3, or none, and one bit of each DIP bank.
u8 popper_input_ports_r(u32 offset) {
    struct Read {
        int controls;   // the port, or -1
        int first_bit;  // of the first bank, shown at `first_at`
        int first_at;
        int second_bit;  // of the second bank, shown at `second_at`
        int second_at;
    };
    // Each of the eight switches of either bank appears exactly once across the eight addresses,
    // so the program must read them all to gather both banks.
    static constexpr Read reads[8] = {
        {0, 1, 6, 0, 4},  {1, 0, 6, 1, 4},  {2, 3, 6, 2, 4},  {3, 2, 6, 3, 4},
        {-1, 5, 7, 4, 5}, {-1, 4, 7, 5, 5}, {-1, 7, 7, 6, 5}, {-1, 6, 7, 7, 5},
    };
    const Read& read = reads[offset & 7];
    u32 value = read.controls >= 0 ? input_port_read(read.controls) & 0x0fu : 0;
    // With the first bank at 0x18, bit 3 shows as 0x40 at address 2 and bit 4 as 0x80 at address
    // 5.
    value |= u32(bit(input_port_read(4), read.first_bit)) << read.first_at;
    value |= u32(bit(input_port_read(5), read.second_bit)) << read.second_at;
    return u8(value);
}

// The read is the signal and the returned 0 carries nothing, so each read of 0xe400 interrupts the
// sound CPU once.
u8 popper_soundcpu_nmi_r(u32) {
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    return 0;
}

// clang-format off
constexpr MapRow<u8> popper_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,           HANDLER_ROM},
    {0xc000, 0xc1bf, HANDLER_RAM,           HANDLER_RAM},
    {0xc1c0, 0xc1ff, HANDLER_RAM,           {popper_ol_videoram_w, &side_codes}},
    {0xc200, 0xc61f, HANDLER_RAM,           {popper_videoram_w, &main_codes}},
    {0xc620, 0xc9bf, HANDLER_RAM,           HANDLER_RAM},
    {0xc9c0, 0xc9ff, HANDLER_RAM,           {popper_ol_attribram_w, &side_attributes}},
    {0xca00, 0xce1f, HANDLER_RAM,           {popper_attribram_w, &main_attributes}},
    {0xce20, 0xcfff, HANDLER_RAM,           HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,           {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd800, 0xdfff, HANDLER_RAM,           {HANDLER_RAM, &shared_ram}},
    {0xe000, 0xe007, popper_input_ports_r,  {}},
    {0xe000, 0xe000, {},                    interrupt_enable_w},
    {0xe001, 0xe001, {},                    popper_flipscreen_w},
    {0xe002, 0xe002, {},                    popper_e002_w},
    {0xe003, 0xe003, {},                    popper_gfx_bank_w},
    {0xe004, 0xe007, {},                    HANDLER_NOP},
    {0xe400, 0xe400, popper_soundcpu_nmi_r, {}},
    {0xf800, 0xf800, constant_r<0>,         {}},
    {0xfc00, 0xfc00, constant_r<0>,         {}},
    {0xffff, 0xffff, constant_r<0>,         {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0x8000, {},                            AY8910_select_0_w},
    {0x8001, 0x8001, {},                            AY8910_data_0_w},
    {0x8002, 0x8003, constant_r<0>,                 {}},
    {0x8002, 0x8002, {},                            HANDLER_NOP},
    {0xa000, 0xa000, {},                            AY8910_select_1_w},
    {0xa001, 0xa001, {},                            AY8910_data_1_w},
    {0xa002, 0xa002, constant_r<0>,                 HANDLER_NOP},
    {0xd800, 0xdfff, shared_ram_r<shared_ram>,      shared_ram_w<shared_ram>},
};
// clang-format on

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(8, 4) + steps(0, 4),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// The two planes lie in separate halves of the region. At 32 bytes a plane, 0x2000 bytes give 256
// sprites, one for each value of the tile byte.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = REGION_FRACTION(1, 2),
                                       .planes = 2,
                                       .plane_offset = {0, REGION_FRACTION(1, 2)},
                                       .x_offset = steps(8, 8) + steps(0, 8),
                                       .y_offset = steps(0, 16, 16),
                                       .element_increment = 256};

// The order matters: the tilemaps use set 0 and draw_sprites uses set 1. Both take 16 colours of
// four pens from the same 64 palette entries.
constexpr GraphicsDecodeEntry popper_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr AY8910Interface popper_ay8910{.num = 2, .baseclock = 1'536'000, .mixing_level = {25, 25}};

void construct_popper(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(popper_map).vblank_irq(gen_nmi_pulse);
    // Must stay the second CPU added, as sound_cpu is index 1. Its interrupt comes four times a
    // frame, or 240 times a second.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'536'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns 30 times a frame, about 1,700 main cycles each time, which bounds how
    // late one sees what the other wrote to shared RAM.
    md.slices_per_frame = 30;
    // The width is the main layer's 33 columns of 8 pixels. Of its 32 rows the top two and bottom
    // two are outside the visible area.
    mdesc_set_screen(md, 264, 256, {0, 263, 16, 239});
    md.gfx_decode_list = popper_graphics;
    mdesc_set_palette(md, 64, 0, popper_palette_init);
    mdesc_set_video(md, popper_video_start, popper_video_update);
    mdesc_add_sound(md, "", popper_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto stick(int n) {
    // The four directions must stay in bits 0-3, the only ones popper_input_ports_r passes on from
    // a control port.
    return joystick_4way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high);
}

// clang-format off
constexpr auto popper_ports = join(
    port(buttons(1, {0x01}, Active::high), active_high(0x02, IPT_START1),
         active_high(0x04, IPT_COIN1), active_high(0x08, IPT_SERVICE1)),
    port(stick(1)),
    port(buttons(2, {0x01}, Active::high), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_COIN2)),
    port(stick(2)),
    port(dip(0x03, "Coin A", {{0x02, "3 Coins/1 Credit"}, {0x01, "2 Coins/1 Credit"},
                              {0x00, "1 Coin/1 Credit", is_default}, {0x03, "1 Coin/2 Credits"}}),
         dip(0x0c, "Coin B", {{0x00, "1 Coin/3 Credits"}, {0x04, "1 Coin/4 Credits"},
                              {0x08, "1 Coin/5 Credits", is_default}, {0x0c, "1 Coin/6 Credits"}}),
         dip(0x30, "Lives", {{0x00, "2"}, {0x10, "3", is_default}, {0x20, "4"}, {0x30, "5"}}),
         dip(0xc0, "Bonus Life", {{0x00, "20k, then every 70k", is_default},
                                  {0x40, "30k, then every 70k"}, {0x80, "40k, then every 70k"},
                                  {0xc0, "50k, then every 70k"}})),
    port(on_when_high(0x01, "Demo Sounds", is_default), on_when_high(0x02, "Allow Continue"),
         on_when_high(0x04, "Free Play"),
         with_flags(on_when_high(0x08, "Pass (unlimited lives)"), IPF_CHEAT_ONLY),
         on_when_high(0x10, "Flip Screen"), cabinet(0x20, 0x20),
         with_flags(on_when_high(0x40, "Clear (current level)"), IPF_CHEAT_ONLY),
         on_when_high(0x80, "Stop")));

// The sizes fit the code above: three program ROMs fill 0x0000 to 0x5fff, the tile ROM holds 512
// tiles of 16 bytes, or two banks, and the PROMs give 64 colours.
constexpr auto popper_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0, 0x2000, {"p1", "p2", "p3"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("p0", 0, 0x1000),
    rom_image(REGION_TYPE_GFX1, "p4", 0x2000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x4000, {"p5", "p6"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_PROMS, 0x40, {"p.m3", "p.m4"}));
// clang-format on

constexpr GameRecord games[] = {
    {"popper", "", "1983", "Popper", "Omori Electric Co., Ltd.", construct_popper, popper_ports,
     popper_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS},
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes this
// one visible to the rest of the program.
extern const GameTable popper_games{games};

}  // namespace vesk
