// Sky Diver: a two-player 6800 board with a character playfield, four sprites (two of them twice
// as wide for the higher codes), and eight lamps under the picture that spell the game's title.
// The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Turns the program's writes into a picture and its reads into switch states. construct_skydiver
// ties the memory map, the interrupt, the graphics and the palette together, and skydiver_map
// sends accesses to handlers or plain memory. The handlers leave their results in board:
// draw_title shows the lamps, and the NMI flag decides whether skydiver_interrupt does anything.
// Once a frame skydiver_video_update layers playfield, title and sprites, in that order, with
// colours picked as pairs from the table that skydiver_init_palette fills.
constexpr char title[] = "SKYDIVER";
constexpr size_t lamp_count = 8;

struct {
    std::array<bool, lamp_count> lamps{};  // in the order of the title's letters
    // Starts off, so skydiver_interrupt stays silent until the program writes to 0x100d.
    bool nmi_enabled = false;
} board;

// start_state is handed the members one by one beside the whole struct, so a field added to board
// belongs in this list too.
void skydiver_start_machine() { start_state("skydiver", board, board.lamps, board.nmi_enabled); }

// Each port is read as pairs of switches in bits 6-7.
template <int Port>
u8 input_pairs_r(u32 offset) {
    return switch_pair_high(input_port_read(Port), offset);
}

// The address carries the value: a write to 0x100c turns the NMI off and one to 0x100d turns it
// on, whatever the data.
void skydiver_nmi_enable_w(u32 offset, u8) { board.nmi_enabled = bit(offset, 0); }

void skydiver_width_w(u32, u8 data) { error_log_printf("width: %02x\n", data); }

// Asked for eight times a frame by construct_skydiver, which at 60 frames a second makes up to 480
// NMIs a second.
void skydiver_interrupt() {
    if (board.nmi_enabled) generate_interrupt(NMI_LINE, LINE_PULSE);
}

// Even addresses put a lamp out, odd ones light it; the data does not matter.
template <size_t First>
void lamps_w(u32 offset, u8) {
    // Two addresses serve one lamp. A write to 0x2005 has offset 3 and First 4, so it reaches lamp
    // 4 + 1 = 5, the V, and lights it because the offset is odd.
    board.lamps[(First + offset / 2) % lamp_count] = bit(offset, 0);
}

inline constexpr auto& skydiver_input_0_r = input_pairs_r<0>;
inline constexpr auto& skydiver_input_1_r = input_pairs_r<1>;
inline constexpr auto& skydiver_input_2_r = input_pairs_r<2>;
inline constexpr auto& skydiver_input_3_r = input_pairs_r<3>;
// The argument is the index in title of the window's first letter. The three windows cover lamps
// 0-1, 2-3 and 4-7, so together they reach all eight without overlap.
inline constexpr auto& skydiver_lamps_sk_w = lamps_w<0>;
inline constexpr auto& skydiver_lamps_yd_w = lamps_w<2>;
inline constexpr auto& skydiver_lamps_iver_w = lamps_w<4>;

// --- Video --------------------------------------------------------------------------------------

void skydiver_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xbf, 0xbf, 0xff);
    palette_set_color(2, 0x7f, 0x7f, 0xff);
    // Two entries make one colour: first the background, then the ink. Characters use pairs 0-3
    // and sprites pairs 0-1. Pair 4 is black on black for an unlit lamp, and pair 5 is black with
    // the light colour for a lit one.
    constexpr u16 colors[] = {2, 1, 2, 0, 1, 2, 0, 2, 0, 0, 0, 1};
    std::ranges::copy(colors, table.begin());
}

// Byte i places sprite i across, byte 8 + 2i down, and byte 9 + 2i is its attribute.
void draw_sprites(Bitmap* bitmap, const Rectangle& visible) {
    const std::span<const u8> sprites(spriteram, spriteram_size);
    // Counts down so that sprite 0 is drawn last and lies on top of the others.
    for (u32 i = 4; i-- > 0;) {
        const u8 attributes = sprites[9 + 2 * i];
        // Bits 5-6 of the attribute move down to bits 3-4 above the low three. Attribute 0x45
        // gives 0x10 | 5 = 21, which is past 15 and so takes the wide pictures.
        const u32 code = u32((attributes & 0x60) >> 2 | (attributes & 7));
        // The colour is the sprite's number modulo 2: sprites 0 and 2 are light, 1 and 3 black.
        // Pen 0 is left out, so the picture beneath shows around them.
        drawgfx(bitmap, Machine->gfx[code < 16 ? 1 : 2], code, i & 1, bit(attributes, 4),
                bit(attributes, 3), 0xe8 - sprites[i], 0xf0 - sprites[8 + 2 * i], &visible,
                DRAW_PEN, 0);
    }
}

// An unlit lamp is black on black.
void draw_title(Bitmap* bitmap, const Rectangle& visible) {
    for (u32 i = 0; i < lamp_count; ++i) {
        // Video RAM holds 0x380 characters, which is 28 rows or 224 lines, so the title takes the
        // eight visible lines just below, 224-231. Adding 4 to the lamp picks pair 4 or 5.
        drawgfx(bitmap, Machine->gfx[0], u32(title[i]), u32(board.lamps[i]) + 4, false, false,
                8 * int(i), 224, &visible, DRAW_OPAQUE);
    }
}

void skydiver_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    // Characters go into generic_bitmap, which keeps them between frames, so just the changed ones
    // are drawn again.
    redraw_dirty_characters([&](u32 offset) {
        const u8 code = videoram[offset];
        // The low six bits choose one of 64 pictures and the top two the colour pair: code 0xc5 is
        // picture 5 in pair 3.
        drawgfx(generic_bitmap, Machine->gfx[0], code & 0x3f, code >> 6, false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, &visible, DRAW_OPAQUE);
    });
    // The copy has to come first, as it covers the whole visible area and would wipe out the title
    // and the sprites.
    copy_generic_bitmap(bitmap, &visible);
    draw_title(bitmap, visible);
    draw_sprites(bitmap, visible);
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> skydiver_map[] = {
    {0x0010, 0x001f, {},                    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0000, 0x00ff, HANDLER_RAM,           HANDLER_RAM},
    {0x0400, 0x077f, HANDLER_RAM,           {generic_videoram_w, &videoram, &videoram_size}},
    {0x0800, 0x0803, {},                    skydiver_lamps_sk_w},
    {0x0808, 0x080b, {},                    skydiver_lamps_yd_w},
    {0x100c, 0x100d, {},                    skydiver_nmi_enable_w},
    {0x100e, 0x100f, {},                    skydiver_width_w},
    {0x1800, 0x1803, skydiver_input_0_r,   {}},
    {0x1804, 0x1807, skydiver_input_1_r,   {}},
    {0x1808, 0x180b, skydiver_input_2_r,   {}},
    {0x1810, 0x1811, skydiver_input_3_r,   {}},
    {0x2000, 0x2000, watchdog_kick_r,       {}},
    {0x2002, 0x2009, {},                    skydiver_lamps_iver_w},
    {0x2800, 0x3fff, HANDLER_ROM,           HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_ROM,           {}},
    {0xf800, 0xffff, HANDLER_ROM,           {}},
};
// clang-format on

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 4, -1) + steps(15, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

// A row takes four pixels from each half of the region, twice.
constexpr BitOffsets sprite_row = steps(4, 4) + steps(0x2004, 4) + steps(12, 4) + steps(0x200c, 4);

// The second half of each row's bits lies 0x2000 bits, or 0x400 bytes, further on, in the other
// ROM. One picture takes 32 bytes of each ROM, so 32 pictures use up both.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 32,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = sprite_row,
    .y_offset = steps(0, 16, 16),
    .element_increment = 256,
};

// Each pixel twice as wide.
constexpr BitOffsets each_twice(u32 first) {
    // A step of 0 repeats an offset: each_twice(4) gives 4, 4, 5, 5, 6, 6, 7, 7.
    return steps(first, 2, 0) + steps(first + 1, 2, 0) + steps(first + 2, 2, 0) +
           steps(first + 3, 2, 0);
}

// Cuts the same 32 pictures from the same ROMs as sprite_layout, so a code means the same picture
// in either set.
constexpr GraphicsLayout wide_sprite_layout{
    .width = 32,
    .height = 16,
    .total = 32,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = each_twice(4) + each_twice(0x2004) + each_twice(12) + each_twice(0x200c),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256,
};

// The order matters: draw_sprites and the character drawing pick their set by its index here. Six
// pairs of two entries match the table of 12 that construct_skydiver asks for.
constexpr GraphicsDecodeEntry skydiver_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 6},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 6},
    {REGION_TYPE_GFX2, 0, &wide_sprite_layout, 0, 6},
};

void construct_skydiver(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6800, 750'000)
        ->memory(skydiver_map)
        .vblank_irq(skydiver_interrupt, 8);
    md.machine_start_fn = skydiver_start_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 231});
    md.gfx_decode_list = skydiver_graphics;
    mdesc_set_palette(md, 3, 12, skydiver_init_palette);
    mdesc_set_video(md, video_start_generic, skydiver_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto option_switch(u16 mask, const char* name, InputCode key) {
    return with_key(active_low(mask, IPT_SERVICE_SWITCH, name), key);
}

// clang-format off
constexpr auto skydiver_ports = join(
    port(active_low(0x01, IPT_STICK_LEFT | ipf_player(1)),
         active_low(0x02, IPT_STICK_RIGHT | ipf_player(1)),
         active_low(0x04, IPT_STICK_LEFT | ipf_player(2)),
         active_low(0x08, IPT_STICK_RIGHT | ipf_player(2)),
         buttons(1, {0x10, 0x20}), buttons(2, {0x40, 0x80})),
    port(option_switch(0x01, "(D) OPT SW NEXT TEST", KEY_D),
         option_switch(0x02, "(F) OPT SW", KEY_F), option_switch(0x04, "(E) OPT SW", KEY_E),
         option_switch(0x08, "(H) OPT SW DIAGNOSTICS", KEY_H), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_COIN1 | ipf_impulse(1)), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_COIN2 | ipf_impulse(1))),
    port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
         dip(0x0c, "Coinage", {{0x0c, "2 Coins/1 Credit"}, {0x08, "1 Coin/1 Credit", is_default},
                               {0x04, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x10, "Difficulty", {{0x10, "Easy"}, {0x00, "Hard", is_default}}),
         dip(0x20, "Extended Play", {{0x20, "No"}, {0x00, "Yes", is_default}}),
         dip(0xc0, "Language", {{0x00, "English", is_default}, {0x40, "French"},
                                {0x80, "Spanish"}, {0xc0, "German"}})),
    port(self_test_switch(0x01), active_low(0x02, IPT_VBLANK), active_low(0x04, IPT_TILT),
         active_high(0xf8, IPT_UNUSED)));

// The last program ROM is loaded again at 0xf800 because the 6800 fetches its reset and interrupt
// vectors from the top of memory.
constexpr auto skydiver_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x2800, 0x0800, {"33167-02.f1", "33164-02.e1", "33165-02.d1"}),
    rom_load("33166-02.c1", 0x7800, 0x0800), rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "33163-01.h5", 0x0400, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x0800, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0400, {"33176-01.l5", "33177-01.k5"}));

constexpr GameRecord games[] = {
    {"skydiver", "", "1978", "Sky Diver", "Atari", construct_skydiver, skydiver_ports,
     skydiver_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// Without extern a const object at namespace scope would be private to this file.
extern const GameTable skydiver_games{games};

}  // namespace vesk
