// The Wiping board: two Z80 that share RAM, 36 x 28 characters laid out like Pac-Man's, 64 sprites,
// and eight voices of wave-table sound.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/namco/pacman_video.h"
#include "drivers/nichibutsu/paired_planes.h"
#include "drivers/nichibutsu/wiping_audio.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 clear_sprite_color = 31;

// Written through wiping_flipscreen_w and read by both draw_character and draw_sprite.
struct {
    bool flip_screen = false;
} video;

constexpr GraphicsLayout character_layout = paired_plane_layout(8, 2);
constexpr GraphicsLayout sprite_layout = paired_plane_layout(16, 2);

// With four pens to a colour, the characters' 64 colours take table entries 0 to 255 and the
// sprites' take 256 to 511. wiping_palette_init splits the table at the same place.
constexpr GraphicsDecodeEntry wiping_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 64},
};

// A pixel reaches its lookup PROM inverted. Sprites have the upper 16 colours.
void wiping_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The first 32 bytes of the PROM region are the colours themselves; the 512 bytes after them
    // are the lookup for characters and then for sprites.
    for (u32 i = 0; i < 32; ++i) palette_set_color(i, color_from_BBGGGRRR(prom[i], full_blue_gun));
    for (u32 pen = 0; pen < 512; ++pen) {
        // The inversion is done here once, so that the drawing code can use pixels as decoded. The
        // XOR swaps entries within a group of four, and so the whole table is still filled: the
        // byte for pen 5 goes to entry 6. For a sprite, a low nibble of 0x0f gives 0x1f, which is
        // clear_sprite_color.
        colortable[pen ^ 3] = (pen < 256 ? 0x00 : 0x10) | bits(prom[32 + pen], 0, 4);
    }
}

// The generic start comes last because its result tells whether the bitmap that holds the
// characters could be made.
bool wiping_video_start() {
    start_state("wiping", video, video.flip_screen);
    return video_start_generic();
}

// A plain assignment would not do: the characters in generic_bitmap were drawn for the old
// orientation and have to be drawn again when the bit changes.
void wiping_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.flip_screen, bit(data, 0)); }

// Takes the bitmap as a parameter because it has two uses: filling generic_bitmap with changed
// characters, and putting some characters on the screen over the sprites.
void draw_character(Bitmap* bitmap, u32 offset) {
    const bool flip = video.flip_screen;
    PacmanCell cell = pacman_cell(offset);
    // Turning the screen round mirrors the cell within 36 x 28, so column 2 of row 5 becomes
    // column 33 of row 22. The character itself is flipped both ways in the call below.
    if (flip) cell = {35 - cell.column, 27 - cell.row};
    drawgfx(bitmap, Machine->gfx[0], videoram[offset], bits(colorram[offset], 0, 6), flip, flip,
            cell.column * 8, cell.row * 8, &Machine->visible_area, DRAW_OPAQUE);
}

// A sprite has two bytes in each of three tables.
constexpr u32 sprite_table = 0x80;

// The tables lie 0x80 bytes apart, which leaves room for 64 sprites. Sprite 3 has its look at
// 0x06, its high bits at 0x86 and its position at 0x106.
void draw_sprite(Bitmap* bitmap, std::span<const u8, 2> look, u32 number) {
    const u8* const high_bits = &spriteram[sprite_table + 2 * number];
    const u8* const position = &spriteram[2 * sprite_table + 2 * number];
    const bool flip = video.flip_screen;
    const u32 code = bit(high_bits[0], 0) << 6 | bits(look[0], 0, 6);
    // Nine bits of position, less 40: a low byte of 0x28 alone is the left edge, and the high bit
    // with a low byte of 0 gives 216.
    const int x = make_word(bit(high_bits[1], 0), position[1]) - 40;
    // The two forms mirror each other on a screen 224 lines high with sprites of 16. A position of
    // 100 gives y 124 normally and 84 when flipped, and 124 + 84 = 224 - 16.
    const int y = flip ? position[0] - 16 : 224 - position[0];
    // The comparison with flip inverts the sprite's own flip bits on a turned screen. Transparency
    // goes by the colour found in the table, not by the pen, so which pens are clear can differ
    // from one sprite colour to the next.
    drawgfx(bitmap, Machine->gfx[1], code, bits(look[1], 0, 6), bit(look[0], 7) != flip,
            bit(look[0], 6) != flip, x, y, &Machine->visible_area, DRAW_COLOR, clear_sprite_color);
}

void wiping_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters([](u32 offset) { draw_character(generic_bitmap, offset); });
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    // The span covers the first table alone; draw_sprite finds the other two by the sprite's
    // number.
    walk_sprites<2>(std::span<const u8>(spriteram, sprite_table),
                    [bitmap](auto look, u32 number) { draw_sprite(bitmap, look, number); });

    // Characters with bit 7 of their colour set are drawn a second time, now over the sprites.
    // They are opaque, so they hide a sprite across their whole 8 x 8 cell.
    for (u32 offset = 0; offset < videoram_size; ++offset) {
        const bool over_sprites = bit(colorram[offset], 7);
        if (over_sprites) draw_character(bitmap, offset);
    }
}

// --- The board ----------------------------------------------------------------------------------

constexpr int wiping_clock = 3'072'000;

MappedRam<u8> wiping_sharedram1;
MappedRam<u8> wiping_sharedram2;

// A 0 in bit 0 holds the second CPU in reset, and a 1 lets it run.
void wiping_subcpu_reset_w(u32, u8 data) { cpu_drive_reset_line(1, line_state(!bit(data, 0))); }

// The address picks one bit of every port.
u8 wiping_port_r(u32 offset) {
    u8 result = 0;
    // Turns the ports on their side: bit n of the result comes from port n. Offset 4 thus gives
    // the two players' buttons in bits 0 and 1 and the second start button in bit 6.
    for (int port = 0; port < 8; ++port) result |= bit(input_port_read(port), offset) << port;
    return result;
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM,   {generic_colorram_w, &colorram}},
    {0x8800, 0x8bff, HANDLER_RAM,   {HANDLER_RAM, &spriteram}},
    {0x9000, 0x93ff, HANDLER_RAM,   {HANDLER_RAM, &wiping_sharedram1}},
    {0x9800, 0x9bff, HANDLER_RAM,   {HANDLER_RAM, &wiping_sharedram2}},
    {0xa000, 0xa000, {},            interrupt_enable_w},
    {0xa002, 0xa002, {},            wiping_flipscreen_w},
    {0xa003, 0xa003, {},            wiping_subcpu_reset_w},
    {0xa800, 0xa807, wiping_port_r, {}},
    {0xb000, 0xb7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xb800, 0xb800, {},            watchdog_kick_w},
};

// The second CPU reaches the shared memory through handlers, while main_map owns both blocks.
// Sound registers are write-only here, and offset 0x2000, where wiping_sound_w starts samples, is
// address 0x6000.
constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                     HANDLER_ROM},
    {0x4000, 0x7fff, {},                              {wiping_sound_w, &wiping_soundregs}},
    {0x9000, 0x93ff, shared_ram_r<wiping_sharedram1>, shared_ram_w<wiping_sharedram1>},
    {0x9800, 0x9bff, shared_ram_r<wiping_sharedram2>, shared_ram_w<wiping_sharedram2>},
    {0xa001, 0xa001, {},                              interrupt_enable_w},
};
// clang-format on

void construct_wiping(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, wiping_clock)->memory(main_map).vblank_irq(gen_irq0_hold);
    // Added second, which makes it the CPU 1 that wiping_subcpu_reset_w drives. Its 120 interrupts
    // a second are two for each frame.
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, wiping_clock)
        ->memory(audio_map)
        .timed_irq(gen_irq0_hold, 120);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = wiping_graphics;
    mdesc_set_palette(md, 32, 512, wiping_palette_init);
    mdesc_set_video(md, wiping_video_start, wiping_video_update);

    mdesc_add_sound(md, "", wiping_sound);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto wiping_player(int player) {
    return port(
        joystick_4way(player, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}, Active::high),
        buttons(player, {0x10}, Active::high));
}

// Only the order of the lives' settings is known: "2", "3" (the default), "4", "5".
constexpr auto wiping_ports = join(
    wiping_player(1),
    wiping_player(2),
    port(), port(), port(), port(),
    port(active_low(0x02, IPT_COIN1), active_low(0x05, IPT_COIN2), active_high(0x08, IPT_START1),
         active_high(0x10, IPT_START2), cabinet(0x20, 0x20), service_mode(0x40, Active::high),
         dip(0x80, "Bonus Life", {{0x00, "30000 70000", is_default}, {0x80, "50000 150000"}})),
    port(dip(0x07, "Coin B", {{0x01, "1 Coin/1 Credit", is_default}, {0x02, "1 Coin/2 Credits"},
                              {0x03, "1 Coin/3 Credits"}, {0x04, "1 Coin/4 Credits"},
                              {0x05, "1 Coin/5 Credits"}, {0x06, "1 Coin/6 Credits"},
                              {0x07, "1 Coin/7 Credits"}}),
         dip(0x38, "Coin A", {{0x38, "7 Coins/1 Credit"}, {0x30, "6 Coins/1 Credit"},
                              {0x28, "5 Coins/1 Credit"}, {0x20, "4 Coins/1 Credit"},
                              {0x18, "3 Coins/1 Credit"}, {0x10, "2 Coins/1 Credit"},
                              {0x08, "1 Coin/1 Credit", is_default}, {0x00, "Free Play"}}),
         unknown_settings<0xc0>("Lives", 0x40)));

// The PROM region has to keep this order, since wiping_palette_init reads colours at 0, the
// characters' lookup at 0x20 and the sprites' at 0x120. The sound code takes its samples from
// REGION_TYPE_SOUND1.
constexpr auto wiping_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x2000, {"1", "2", "3"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("4", 0x0000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "8", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "7", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x220),
    rom_load("wip-g13.bin", 0x000, 0x020),
    rom_series(0x020, 0x100, {"wip-f4.bin", "wip-e11.bin"}),
    rom_region(REGION_TYPE_SOUND1, 0x4000),
    rom_series(0x0000, 0x2000, {"rugr5c8", "rugr6c9"}),
    rom_region(REGION_TYPE_SOUND2, 0x200),
    rom_series(0x000, 0x100, {"wip-e8.bin", "wip-e9.bin"}));

constexpr auto board_roms = unnamed(wiping_roms);

constexpr GameRecord wiping{"wiping", "", "1982", "Wiping", "Nichibutsu",
    construct_wiping, wiping_ports, wiping_roms, ORIENT_ROT90};

// The clone replaces the year and the ROM list and takes the board, the ports and the orientation
// from its parent.
constexpr GameRecord games[] = {
    wiping,
    clone_of(wiping, "rugrats", "Rug Rats", {.year = "1983", .rom_list = board_roms}),
};
// clang-format on

}  // namespace

extern const GameTable wiping_games{games};

}  // namespace vesk
