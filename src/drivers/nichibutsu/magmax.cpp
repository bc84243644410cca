// The Mag Max board: a 68000, and a Z80 with three AY-3-8910. Its road is read from ROM pixel by
// pixel, in perspective above ground and flat below, under 64 sprites and a layer of text.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/scrollers.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// The road's ROMs: how far perspective moves each pixel, the map of cells, and the cells' pixels.
constexpr u32 road_map = 0x4000;
// The perspective shifts fill 0 to 0x3fff and the map 0x4000 to 0x7fff, which leaves the upper 32
// KB to the cells' pixels.
constexpr u32 road_pixels = 0x8000;

// A sprite's colours are 16 plus a nibble from the fourth PROM, so this is the nibble 15. It is
// compared with the colour after the look-up, not with the sprite's pixel, which has just 16
// values.
constexpr u32 clear_sprite_color = 31;

MappedRam<u16> magmax_scroll_x;
MappedRam<u16> magmax_scroll_y;

// What two PROMs say about a strip of the road, 64 pixels wide.
struct RoadStrip {
    u16 map_page = 0;
    u16 pixel_bank = 0;
    u8 first_pen = 0;
};

struct {
    u16 vreg = 0;
    RoadStrip strips[256];

    bool flipped() const { return bit(vreg, 2); }
    bool road_on() const { return !bit(vreg, 6); }
} video;

constexpr GraphicsDecodeEntry magmax_graphics[] = {
    {REGION_TYPE_GFX1, 0, &scroller::character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &scroller::sprite_layout, 16, 16},
};

// Characters use the first 16 colours as they are, and sprites find theirs in 16 rows of 16
// entries, which makes 272. The road has no entries here: it goes straight to the pens.
void magmax_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    for (u16 pen = 0; pen < 16; ++pen) colortable[pen] = pen;
    colortable_from_nibbles(colortable.subspan(16), prom.subspan(scroller::fourth_prom), 16);
}

// `generic_bitmap` takes the road's pixels that lie in front of the sprites.
bool magmax_video_start() {
    start_state("magmax_video", video, video.vreg);
    const u8* const proms = region_base(REGION_TYPE_USER2);
    for (u32 i = 0; i < 256; ++i) {
        // The first PROM gives the upper nibble, the second the lower. With 0xb and 0x3 the entry
        // is 0xb3: page 0x1300, bank 0x4000 and first pen 80. Bit 4 counts twice, as the top bit
        // of the page and as the bank.
        const u8 entry = u8(proms[i] * 16 + proms[256 + i]);
        video.strips[i] = {u16(bits(entry, 0, 5) << 8), u16(bit(entry, 4) << 14),
                           u8(bits(entry, 5, 3) << 4)};
    }
    return plain_bitmap_video_start();
}

void magmax_vreg_w(u32, u16 data, u16 mem_mask) { combine_data(video.vreg, data, mem_mask); }

// The ROM holds the left half of a line; the right half is its mirror image.
u32 perspective_shift(std::span<const u8> rom, u32 road_y, u32 x) {
    const u32 shifts = road_y / 2 * 128;
    // The left half moves by 0 to -255 and the right half by as much the other way. With a byte of
    // 200, x = 10 moves by -55 and x = 245 by 55. Negative shifts wrap as unsigned, which does not
    // matter because the caller uses only the low 14 bits of the sum.
    return x < 128 ? wrapped(rom, shifts + x) - 255 : 255 - wrapped(rom, shifts + 255 - x);
}

void draw_road_line(Bitmap* bitmap, int y) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_USER1);
    const u32 road_y = low_byte(magmax_scroll_y[0]) + y;
    const bool underground = bit(road_y, 8);
    // A page of the map has 32 rows of 8 cells, and a cell is 8 lines high, so the line with its
    // low three bits cleared is already the offset of its row. Underground has the second 8 KB.
    const u32 map_row = road_map + (underground << 13 | (road_y & 0xf8));
    const u32 pixel_row = road_pixels + (underground << 13 | road_y % 8 << 2);
    const u32 first_color = underground ? 160 : 32;
    const u32 scroll = magmax_scroll_x[0];
    const bool flip = video.flipped();

    u8 line[256];
    for (u32 x = 0; x < 256; ++x) {
        // A `road_x` of 4660 is 72 * 64 + 52: strip 72, cell 6 within it and pixel 4 of that cell,
        // which is the low nibble of the third byte in the row. The road repeats after 256 strips,
        // or 16384 pixels.
        const u32 road_x = scroll + x + (underground ? 0 : perspective_shift(rom, road_y, x));
        const RoadStrip& strip = video.strips[bits(road_x, 6, 8)];
        const u8 cell = wrapped(rom, map_row + (strip.map_page | bits(road_x, 3, 3)));
        const u8 pair =
            wrapped(rom, pixel_row + (strip.pixel_bank | cell << 5 | bits(road_x, 1, 2)));
        const u32 pixel = bits(pair, bit(road_x, 0) ? 4 : 0, 4);

        // Underground, the last two rows of colours would lie beyond the PROMs. They wrap.
        const u8 color = u8(first_color + strip.first_pen + pixel);
        line[flip ? 255 - x : x] = color;
        // Pixels 12 to 15 cover the sprites. They are placed here without the flip, because the
        // copy at the end of the update turns the whole bitmap over.
        if (underground && pixel >= 12) generic_bitmap->put_pixel(int(x), y, Machine->pens[color]);
    }
    bitmap_draw_row8(bitmap, 0, flip ? 255 - y : y, line, Machine->pens);
}

// An entry whose y is zero is not drawn. The y runs upwards, so it is subtracted unless the screen
// is flipped. A sprite's own flip cancels out against the screen's.
void draw_sprite(Bitmap* bitmap, scroller::Sprite sprite) {
    if (sprite.y == 0) return;
    const bool flip = video.flipped();
    drawgfx(bitmap, Machine->gfx[1], scroller::banked_sprite_code(sprite.code, video.vreg),
            sprite.attributes >> 4, bit(sprite.attributes, 2) != flip,
            bit(sprite.attributes, 3) != flip, flip ? 239 - sprite.x : sprite.x,
            flip ? sprite.y : 239 - sprite.y, &Machine->visible_area, DRAW_COLOR,
            clear_sprite_color);
}

void draw_text(Bitmap* bitmap) {
    const bool flip = video.flipped();
    for (int offset = 0; offset < 1024; ++offset) {
        const u8 code = low_byte(videoram16[offset]);
        if (code == 0) continue;
        // Counting from the other end turns over both row and column: offset 33, which is column 1
        // of row 1, lands at column 30 of row 30.
        const int cell = flip ? 1023 - offset : offset;
        drawgfx(bitmap, Machine->gfx[0], code, 0, flip, flip, cell % 32 * 8, cell / 32 * 8,
                &Machine->visible_area, DRAW_PEN, 15);
    }
}

void magmax_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    if (video.road_on()) {
        // The front pixels of the last frame have to go, and 0 is the value that the copy below
        // leaves out.
        bitmap_fill(generic_bitmap, 0, &area);
        for (int y = area.min_y; y <= area.max_y; ++y) draw_road_line(bitmap, y);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &area);
    }
    scroller::for_each_sprite(spriteram16,
                              [bitmap](scroller::Sprite sprite) { draw_sprite(bitmap, sprite); });
    // With the road off, `generic_bitmap` has not been cleared and may still hold the front pixels
    // of an earlier frame, so it must not be copied.
    if (video.road_on()) {
        copybitmap(bitmap, generic_bitmap, video.flipped(), video.flipped(), 0, 0, &area, DRAW_PEN,
                   0);
    }
    draw_text(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int audio_clock = 2'500'000;
constexpr int first_tempo_line = 64;

// The sound's tempo is a flip-flop that the beam sets twice a frame, and that the Z80 clears.
struct {
    bool tempo_enabled = false;
    bool tempo = false;
    Timer* tempo_timer = nullptr;
} board;

constexpr SoundCommand magmax_command{.cpu = 1, .state = LINE_ASSERT};

void magmax_tempo_cb(int scanline) {
    if (board.tempo_enabled) board.tempo = true;
    const int next = (scanline + 128) % 256;
    timer_arm(board.tempo_timer, cpu_time_until_scanline(next), next);
}

void magmax_start() {
    start_state("magmax", board, board.tempo_enabled, board.tempo);
    board.tempo_timer = board_timer("magmax", "tempo", magmax_tempo_cb);
}

void machine_init_magmax() {
    timer_arm(board.tempo_timer, cpu_time_until_scanline(first_tempo_line), first_tempo_line);
}

// A latch of 0x25 with the tempo set reads as 0x4b; bit 7 of the latch is lost. The read leaves
// the flip-flop as it was.
u8 magmax_sound_r(u32) { return u8(sound_latch_read(magmax_command.latch) << 1 | board.tempo); }

// What port A drives is not emulated.
void magmax_ay_portA_w(u32, u8) {}

// Bit 0 low clears the flip-flop and also holds it clear, so the sound program has to write it low
// and then high again before it can see the next beat.
void magmax_ay_portB_w(u32, u8 data) {
    board.tempo_enabled = bit(data, 0);
    if (!board.tempo_enabled) board.tempo = false;
}

// clang-format off
constexpr MapRow<u16> main_map[] = {
    {0x00000, 0x13fff, HANDLER_ROM,      HANDLER_ROM},
    {0x18000, 0x18fff, HANDLER_RAM,      HANDLER_RAM},
    {0x20000, 0x207ff, HANDLER_RAM,      {HANDLER_RAM, &videoram16, &videoram_size}},
    {0x28000, 0x281ff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x30000, 0x30001, in_port_0_word_r, {}},
    {0x30002, 0x30003, in_port_1_word_r, {}},
    {0x30004, 0x30005, in_port_2_word_r, {}},
    {0x30006, 0x30007, in_port_3_word_r, {}},
    {0x30010, 0x30011, {},               magmax_vreg_w},
    {0x30012, 0x30013, {},               {HANDLER_RAM, &magmax_scroll_x}},
    {0x30014, 0x30015, {},               {HANDLER_RAM, &magmax_scroll_y}},
    {0x3001c, 0x3001d, {},               lsb_w<command_w<magmax_command>>},
    {0x3001e, 0x3001f, {},               HANDLER_NOP},
};

constexpr MapRow<u8> audio_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,                           HANDLER_ROM},
    {0x4000, 0x4000, acknowledge_command_r<magmax_command>, {}},
    {0x6000, 0x67ff, HANDLER_RAM,                           HANDLER_RAM},
};

constexpr MapRow<u8> audio_io[] = {
    {0x00, 0x00, {},             AY8910_select_0_w},
    {0x01, 0x01, {},             AY8910_data_0_w},
    {0x02, 0x02, {},             AY8910_select_1_w},
    {0x03, 0x03, {},             AY8910_data_1_w},
    {0x04, 0x04, {},             AY8910_select_2_w},
    {0x05, 0x05, {},             AY8910_data_2_w},
    {0x06, 0x06, magmax_sound_r, {}},
};
// clang-format on

constexpr AY8910Interface magmax_ay8910{
    .num = 3,
    .baseclock = audio_clock / 2,
    .mixing_level = {35, 35, 35},
    .portAwrite = {magmax_ay_portA_w},
    .portBwrite = {magmax_ay_portB_w},
};

void construct_magmax(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M68000, 8'000'000)->memory(main_map).vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "", CPU_Z80 | CPU_FLAG_AUDIO, audio_clock)->memory(audio_map).ports(audio_io);
    md.machine_start_fn = magmax_start;
    md.machine_reset_fn = machine_init_magmax;

    scroller::add_screen(md);
    md.gfx_decode_list = magmax_graphics;
    mdesc_set_palette(md, 256, 272, magmax_palette_init);
    mdesc_set_video(md, magmax_video_start, magmax_video_update);

    mdesc_add_sound(md, "", magmax_ay8910);
}

// --- The game -----------------------------------------------------------------------------------

// clang-format off
constexpr auto magmax_ports = join(
    scroller::two_button_players,
    scroller::system_port,
    port(dip(0x0003, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "6"}}),
         dip(0x000c, "Bonus Life", {{0x0c, "30000 every", is_default}, {0x04, "70000 every"},
                                    {0x08, "50000 every"}, {0x00, "90000 every"}}),
         scroller::sounds_and_cabinet, unknown_switches<0x00c0>(),
         dip_field(0x0300, "Coin A", scroller::coin_a), dip_field(0x0c00, "Coin B", scroller::coin_b),
         dip_field(0x1000, "Difficulty", scroller::easy_or_hard), on_when_low(0x2000, "Flip Screen"),
         unknown_switches<0xc000>()));

// The characters and sprites are marked for disposal, but the road's ROMs in USER1 are not, since
// each frame with the road on reads them again.
constexpr auto magmax_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x14000),
    rom_interleaved(0x00000, 0x4000, {"6.3d", "1.3b"}),
    rom_interleaved(0x08000, 0x4000, {"7.5d", "2.5b"}),
    rom_interleaved(0x10000, 0x2000, {"8.6d", "3.6b"}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x2000, {"15.17b", "16.18b"}),
    rom_image(REGION_TYPE_GFX1, "23.15g", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"17.3e", "18.5e", "19.6e"}),
    rom_series(0x8000, 0x2000, {"20.3g", "21.5g", "22.6g"}),
    rom_region(REGION_TYPE_USER1, 0x10000),
    rom_interleaved(0x0000, 0x2000, {"5.20b", "4.18b"}),
    rom_series(road_map, 0x2000, {"9.18d", "10.20d"}),
    rom_series(road_pixels, 0x2000, {"11.15f", "12.17f", "13.18f", "14.20f"}),
    rom_region(REGION_TYPE_USER2, 0x200),
    rom_series(0x000, 0x100, {"mag_b.14d", "mag_c.15d"}),
    rom_region(REGION_TYPE_PROMS, 0x500),
    rom_series(0x000, 0x100, {"mag_e.10f", "mag_d.10e", "mag_a.10d", "mag_g.2e", "mag_f.13b"}));

constexpr GameRecord games[] = {
    {"magmax", "", "1985", "Mag Max", "Nichibutsu",
     construct_magmax, magmax_ports, magmax_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable magmax_games{games};

}  // namespace vesk
