// Atari's Liberator board: a 6502 with a 256 x 256 bitmap of 3-bit pixels, four to a byte of RAM
// or one at a time through a bit-mode port, and a rotating planet drawn by the hardware under the
// bitmap's empty pixels. The planet's hardware reads two maps from ROM; here they are turned once,
// at start, into runs of colour along each line for each of 256 longitudes. Two POKEYs, a
// trackball and the EAROM.
#include <vector>

#include "audio/psg/pokey.h"
#include "devices/earom.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int planet_lines = 128;
constexpr int planet_top = 64;  // the planet's first line on the screen
// A map has 128 lines of 32 segments, 0x1000 bytes, so segment s of line n is at n * 32 + s with
// no gap between lines.
constexpr int segments = 32;

// How wide the globe is on each of its lines.
constexpr u8 line_widths[planet_lines] = {
    37,  58,  74,  85,  95,  106, 117, 122, 128, 138, 143, 149, 154, 160, 165, 170, 176, 181, 181,
    186, 192, 192, 197, 202, 202, 207, 207, 213, 213, 218, 218, 223, 223, 229, 229, 229, 234, 234,
    234, 239, 239, 239, 239, 245, 245, 245, 245, 250, 250, 250, 250, 250, 250, 250, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 250, 250,
    250, 250, 250, 250, 250, 245, 245, 245, 245, 239, 239, 239, 239, 234, 234, 234, 229, 229, 229,
    223, 223, 218, 218, 213, 213, 207, 207, 202, 202, 197, 192, 192, 186, 181, 181, 176, 170, 165,
    160, 154, 149, 143, 138, 128, 122, 117, 106, 95,  85,  74,  58,  37,
};

// Where a segment's edge lies across the globe, by its place on the circle.
constexpr u8 edge_positions[256] = {
    0,   0,   0,   0,   0,   0,   1,   1,   1,   1,   1,   2,   2,   2,   2,   3,   3,   3,   4,
    4,   5,   5,   5,   6,   6,   7,   7,   8,   8,   9,   9,   10,  10,  11,  11,  12,  12,  13,
    14,  14,  15,  16,  16,  17,  18,  18,  19,  20,  21,  21,  22,  23,  24,  25,  25,  26,  27,
    28,  29,  30,  31,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,
    46,  47,  48,  49,  50,  51,  52,  53,  55,  56,  57,  58,  59,  60,  61,  62,  64,  65,  66,
    67,  68,  69,  70,  72,  73,  74,  75,  76,  78,  79,  80,  81,  82,  84,  85,  86,  87,  88,
    90,  91,  92,  93,  95,  96,  97,  98,  99,  101, 102, 103, 104, 106, 107, 108, 109, 111, 112,
    113, 114, 115, 117, 118, 119, 120, 121, 123, 124, 125, 126, 127, 129, 130, 131, 132, 133, 134,
    135, 137, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
    156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 168, 169, 170, 171, 172, 173,
    174, 174, 175, 176, 177, 178, 178, 179, 180, 181, 181, 182, 183, 183, 184, 185, 185, 186, 187,
    187, 188, 188, 189, 189, 190, 190, 191, 191, 192, 192, 193, 193, 194, 194, 194, 195, 195, 196,
    196, 196, 197, 197, 197, 197, 198, 198, 198, 198, 198, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 255, 255, 255, 255, 255,
};

MappedRam<u8> video_ram;    // also the bit-mode registers: x at 0, y at 1
// Sixteen bytes, which match the planet's 128 lines taken eight at a time.
MappedRam<u8> planet_base;  // a colour mask for each eight lines of the planet
// Indexes planet_tables directly; a byte cannot exceed its 256 entries.
MappedRam<u8> longitude;
MappedRam<u8> control;  // the trackball, not the coin switches, at port 0
// Bit 4 alone is used, to pick one of the two planets.
MappedRam<u8> planet_select;

// One byte for each pixel, whichever way it was written. Zero means empty, and it is this array,
// not video_ram, that decides where the planet shows through.
struct {
    std::array<u8, 256 * 256> pixels;  // bits 5-7
} board;

// For each planet and longitude, each line in turn: the number of runs, the first x, and each
// run's colour and length.
std::vector<u8> planet_tables[2][256];

// Both coordinates wrap at 256, so no caller can reach outside the array. The three pixel bits
// pick one of pens 16-23: a pixel of 0xa0 is 5 and takes pen 21.
void plot(u32 x, u32 y) {
    const u8 pixel = board.pixels[(y & 0xff) * 256 + (x & 0xff)];
    generic_bitmap->put_pixel(int(x & 0xff), int(y & 0xff), Machine->pens[16 + (pixel >> 5)]);
}

void liberatr_videoram_w(u32 offset, u8 data) {
    offset &= 0x3fff;
    video_ram[offset] = data;
    const u32 y = offset >> 6;
    const u32 x = (offset & 0x3f) * 4;
    for (u32 n = 0; n < 4; ++n) {
        board.pixels[y * 256 + x + n] = data & 0xe0;
        plot(x + n, y);
    }
}

// With x 5 and y 2 the index is 517; two byte registers reach 65535 at most, the array's last
// entry. The low five bits read as 0 because both writers mask them off.
u8 liberatr_bitmode_r(u32) { return board.pixels[video_ram[1] * 256u + video_ram[0]]; }

// Changes the one pixel and leaves video_ram alone, so a later read of the RAM byte that covers
// this pixel still gives what was last stored there.
void liberatr_bitmode_w(u32, u8 data) {
    board.pixels[video_ram[1] * 256u + video_ram[0]] = data & 0xe0;
    plot(video_ram[0], video_ram[1]);
}

// The pen for each of the eight offsets: bit 2 of the offset becomes the lowest bit of the pen and
// the other two move up. Offset 6 therefore sets pen 21, the one that plot uses for a pixel of
// 0xa0.
constexpr u8 bitmap_colors[8] = {16, 18, 20, 22, 17, 19, 21, 23};

// A gun of level 0 is off altogether.
u8 gun(u32 level) { return level == 0 ? 0 : u8(level * 36 + 3); }

// The byte is active low, so 0xff turns all three guns off.
void liberatr_colorram_w(u32 offset, u8 data) {
    const u8 u = ~data;
    // Bit 4 of the offset chooses the bitmap's colours, where bit 3 is ignored and offsets
    // 0x18-0x1f repeat 0x10-0x17. Without it the offset is inverted: offset 5 sets planet colour
    // 10.
    const u32 color = bit(offset, 4) ? bitmap_colors[offset & 7] : (offset & 0x0f) ^ 0x0f;
    // The first two guns have three bits each. The third has only bits 6 and 7, which land in the
    // upper two places of its level, so it takes 0, 2, 4 or 6 and ends at 219 where the others
    // reach 255.
    palette_set_color(color, gun((u >> 3) & 7), gun(u & 7), gun((u >> 5) & 6));
}

// With the trackball selected, port 5 fills the high four bits and port 4 the low four: 3 and 0x0a
// read as 0x3a.
u8 liberatr_input_port_0_r(u32) {
    if (!control[0]) return u8(input_port_read(0));
    return u8((input_port_read(5) << 4) | (input_port_read(4) & 0x0f));
}

// Bit 4 is active low: a 0 there lights the lamp.
void liberatr_led_w(u32 offset, u8 data) { board_led_set(int(offset & 1), !bit(data, 4)); }
// The two counters are crossed: offset 0 drives counter 1 and offset 1 drives counter 0.
void liberatr_coin_counter_w(u32 offset, u8 data) {
    coin_counter_update(int((offset & 1) ^ 1), data);
}

// --- The planet ---------------------------------------------------------------------------------

struct Run {
    u8 color;
    // Where the run ends, counted from the left of the line in half pixels. It is a position, not
    // a length; the lengths are worked out when the table is written.
    int edge;
};

// One line of the planet at one longitude, from the maps' high and low bytes.
void add_planet_line(std::vector<u8>& table, const u8* high, const u8* low, u32 longitude_, int n) {
    const u32 width = line_widths[n];
    bool visible[segments];
    int edges[segments];
    u8 colors[segments];
    for (int s = 0; s < segments; ++s) {
        const u8 h = high[n * segments + s];
        const u32 b = bit(h, 7);
        // The sum is at most 1 + 255 + 255 = 511, so bit 8 is the carry out of the low byte.
        // Raising the longitude by one moves every segment one step round the circle, and the
        // carry tells which of them count as visible.
        const u32 v = (b + low[n * segments + s] + longitude_) & 0xffff;
        visible[s] = bit(v, 8);
        // Bit 7 puts the edge at the far end, past everything in the table. Otherwise seven bits
        // are doubled and a half step added only when the map's top bit and the carry are both 0,
        // so the index stays within 0-255. A low byte of 0xf0 at longitude 0x20 sums to 0x110:
        // visible, index 0x20, position 10.
        const u32 x = bit(v, 7) ? 255 : edge_positions[(v & 0x7f) * 2 + (b ? 0 : !visible[s])];
        edges[s] = int((x * width + 0x80) >> 8);
        colors[s] = h & 0x0f;
    }
    // The last segment is the fallback, so the search need not test it, and start is a valid index
    // even when no segment is visible.
    int start = segments - 1;
    for (int s = 0; s < segments - 1; ++s) {
        if (visible[s]) {
            start = s;
            break;
        }
    }
    // Three quarters of the width, rounded up to an even number, is the line's full length in half
    // pixels. Width 255 gives 191, then 192, which is 96 pixels on the screen.
    int half = int(width * 3) >> 2;
    if (half % 2) ++half;

    // Runs of one colour from the first visible segment round, until one ends beyond the middle.
    std::vector<Run> runs;
    // Counts segments over both loops, so that going round past segment 31 to 0 can't visit one
    // twice. The inner loop takes at least one segment on each pass, so there is at least one run
    // and at most 32.
    int walked = 0;
    int last_edge = 0;
    while (walked < segments && runs.size() < 32 && last_edge <= half) {
        const u8 color = colors[(start + walked) % segments];
        int edge = 0;
        while (walked < segments && colors[(start + walked) % segments] == color) {
            // Neighbours of one colour merge and the last one's edge stands for all: colours 3, 3,
            // 5 with edges 10, 20, 40 make the runs {3, 20} and {5, 40}.
            edge = edges[(start + walked) % segments];
            ++walked;
        }
        runs.push_back({color, std::min(edge, half)});
        // The unclamped edge is kept for the loop's test. The clamped one never exceeds half, so
        // with it the walk would go on to the last segment.
        last_edge = edge;
    }

    // A line is stored as its run count, its first x, then a colour and a length for each run.
    // Nothing separates the lines, so draw_planet must read exactly this layout.
    table.push_back(u8(runs.size()));
    // Centres the line on x 128: a half of 192 starts at 80 and its 96 pixels end at 175.
    table.push_back(u8(128 - ((half + 2) >> 2)));
    int previous = 0;
    for (const Run& run : runs) {
        // Each end is rounded and the lengths are taken between rounded ends, so errors don't add
        // up along the line. Edges 5 and 10 end at 3 and 5, giving lengths 3 and 2.
        const int end = (run.edge + 1) >> 1;
        table.push_back(run.color);
        table.push_back(u8(end - previous));
        previous = end;
    }
}

// Reads the maps up to offset 0x3fff without a check of its own; video_start_liberatr tests the
// region's size first.
void build_planet_tables() {
    const std::span<const u8> maps = region_bytes(REGION_TYPE_GFX1);
    for (int planet = 0; planet < 2; ++planet) {
        const u8* const high = maps.data() + (planet == 0 ? 0x2000 : 0x0000);
        const u8* const low = maps.data() + (planet == 0 ? 0x3000 : 0x1000);
        for (u32 l = 0; l < 256; ++l) {
            std::vector<u8>& table = planet_tables[planet][l];
            // A second start would otherwise append to the old lines, and drawing, which reads
            // from the front, would never reach the new ones.
            table.clear();
            for (int n = 0; n < planet_lines; ++n) add_planet_line(table, high, low, l, n);
        }
    }
}

// Under the bitmap's empty pixels; colours 12-15 take each band's mask.
void draw_planet(Bitmap* bitmap, const Rectangle* clip) {
    const std::vector<u8>& table = planet_tables[(planet_select[0] >> 4) & 1][longitude[0]];
    // Runs through the whole table. A line's place depends on the counts before it, so even lines
    // outside the clip must be read through.
    size_t at = 0;
    for (int n = 0; n < planet_lines; ++n) {
        const u8 mask = planet_base[u32(n) >> 3];
        const u32 count = table[at++];
        int x = table[at++];
        const int y = n + planet_top;
        for (u32 run = 0; run < count; ++run) {
            u8 color = table[at++];
            const int length = table[at++];
            // The mask is inverted just as the offset is in liberatr_colorram_w, so a mask of 5
            // shows planet colour 10, the one written at offset 5.
            if ((color & 0x0c) == 0x0c) color = (mask ^ 0x0f) & 0x0f;
            const int from = std::max(x, clip->min_x);
            const int to = std::min(x + length - 1, clip->max_x);
            // Moves on by the full length, not the clipped one, and before the line test, so that
            // the next run starts in its right place.
            x += length;
            if (y < clip->min_y || y > clip->max_y) continue;
            for (int px = from; px <= to; ++px) {
                if (board.pixels[size_t(y) * 256 + size_t(px & 0xff)] != 0) continue;
                bitmap->put_pixel(px, y, Machine->pens[color]);
            }
        }
    }
}

// A loaded state restores the pixels but not generic_bitmap, so this asks the next update to plot
// them all again.
void liberatr_postload() { vh_set_attribute(); }

bool video_start_liberatr() {
    // Only the pixels are saved here; the planet tables come from ROM and are the same after each
    // start.
    start_state("liberatr", board, board.pixels);
    if (region_length(REGION_TYPE_GFX1) < 0x4000) return false;
    build_planet_tables();
    ss_register_postload_func(liberatr_postload);
    vh_set_attribute();  // the empty bitmap shows colour 16
    return plain_bitmap_video_start();
}

void video_update_liberatr(Bitmap* bitmap, const Rectangle* clip) {
    // Between full repaints, the write handlers keep generic_bitmap up to date one pixel at a
    // time.
    if (vh_attribute_changed()) {
        const Rectangle& area = Machine->visible_area;
        for (int y = area.min_y; y <= area.max_y; ++y) {
            for (int x = area.min_x; x <= area.max_x; ++x) plot(u32(x), u32(y));
        }
    }
    // The copy must come first and be opaque: it wipes out last frame's planet. The planet goes
    // only into the output bitmap, so generic_bitmap never holds any of it.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    draw_planet(bitmap, clip);
}

// --- The two sets' maps -------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> liberatr_map[] = {
    {0x0002, 0x0002, liberatr_bitmode_r,      liberatr_bitmode_w},
    {0x0000, 0x3fff, HANDLER_RAM,             {liberatr_videoram_w, &video_ram}},
    {0x4000, 0x403f, atari_vg_earom_r,        {}},
    {0x5000, 0x5000, liberatr_input_port_0_r, {}},
    {0x5001, 0x5001, in_port_1_r,             {}},
    {0x6000, 0x600f, {},                      {HANDLER_RAM, &planet_base}},
    {0x6200, 0x621f, {},                      liberatr_colorram_w},
    {0x6400, 0x6400, {},                      HANDLER_NOP},
    {0x6600, 0x6600, {},                      atari_vg_earom_ctrl_w},
    {0x6800, 0x6800, {},                      {HANDLER_RAM, &longitude}},
    {0x6a00, 0x6a00, {},                      watchdog_kick_w},
    {0x6c00, 0x6c01, {},                      liberatr_led_w},
    {0x6c04, 0x6c04, {},                      {HANDLER_RAM, &control}},
    {0x6c05, 0x6c06, {},                      liberatr_coin_counter_w},
    {0x6c07, 0x6c07, {},                      {HANDLER_RAM, &planet_select}},
    {0x6e00, 0x6e3f, {},                      atari_vg_earom_w},
    {0x7000, 0x701f, POKEY_1_r,               POKEY_1_w},
    {0x7800, 0x781f, POKEY_0_r,               POKEY_0_w},
    {0x8000, 0xefff, HANDLER_ROM,             HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};

// The same handlers as set 1 at other addresses. Here reads and writes share some of them: 0x4000
// reads the inputs but writes the first planet mask, and 0x4800 reads the EAROM but writes the
// longitude. The empty side of such a row has to stay empty.
constexpr MapRow<u8> liberat2_map[] = {
    {0x0002, 0x0002, liberatr_bitmode_r,      liberatr_bitmode_w},
    {0x0000, 0x3fff, HANDLER_RAM,             {liberatr_videoram_w, &video_ram}},
    {0x4800, 0x483f, atari_vg_earom_r,        {}},
    {0x4000, 0x4000, liberatr_input_port_0_r, {}},
    {0x4001, 0x4001, in_port_1_r,             {}},
    {0x4000, 0x400f, {},                      {HANDLER_RAM, &planet_base}},
    {0x4200, 0x421f, {},                      liberatr_colorram_w},
    {0x4400, 0x4400, {},                      HANDLER_NOP},
    {0x4600, 0x4600, {},                      atari_vg_earom_ctrl_w},
    {0x4800, 0x4800, {},                      {HANDLER_RAM, &longitude}},
    {0x4a00, 0x4a00, {},                      watchdog_kick_w},
    {0x4c00, 0x4c01, {},                      liberatr_led_w},
    {0x4c04, 0x4c04, {},                      {HANDLER_RAM, &control}},
    {0x4c05, 0x4c06, {},                      liberatr_coin_counter_w},
    {0x4c07, 0x4c07, {},                      {HANDLER_RAM, &planet_select}},
    {0x4e00, 0x4e3f, {},                      atari_vg_earom_w},
    {0x5000, 0x501f, POKEY_1_r,               POKEY_1_w},
    {0x5800, 0x581f, POKEY_0_r,               POKEY_0_w},
    {0x6000, 0xbfff, HANDLER_ROM,             HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

constexpr POKEYInterface liberatr_pokeys{.num = 2,
                                         .baseclock = 1'789'790,
                                         .mixing_level = {50, 50},
                                         .allpot_r = {in_port_3_r, in_port_2_r}};

void liberatr_machine_start() { atari_vg_earom_start(); }

void construct_liberatr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'250'000)
        ->memory(liberatr_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = liberatr_machine_start;
    md.nvram_fn = atari_vg_earom_handler;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 13, 244});
    // Colours 0-15 belong to the planet and 16-23 to the bitmap.
    mdesc_set_palette(md, 32);
    mdesc_set_video(md, video_start_liberatr, video_update_liberatr);
    mdesc_add_sound(md, "", liberatr_pokeys);
}

// Takes everything from set 1 and then replaces the memory map, finding the CPU by the name "main"
// given there.
void construct_liberat2(MachineDescription& md) {
    construct_liberatr(md);
    mdesc_find_cpu(md, "main")->memory(liberat2_map);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// clang-format off
constexpr AnalogRange liberatr_trackball{.sensitivity = 30, .key_delta = 10};

// The order is fixed by the readers: liberatr_input_port_0_r takes ports 0, 4 and 5 by number,
// while the DIP switches in ports 2 and 3 are read through the POKEYs, port 3 on the first chip
// and port 2 on the second.
constexpr auto liberatr_ports = join(
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_TILT), active_low(0x30, IPT_UNKNOWN), cabinet(0x40, 0x00),
         service_mode(0x80)),
    port(buttons(2, {0x02, 0x01}), buttons(1, {0x08, 0x04}), active_low(0x10, IPT_UNKNOWN),
         active_low(0x20, IPT_START2), active_low(0x40, IPT_START1),
         active_high(0x80, IPT_VBLANK)),
    port(dip(0x03, "Lives", {{0x00, "4", is_default}, {0x01, "5"}, {0x02, "6"}, {0x03, "8"}}),
         dip(0x0c, "Bonus Life", {{0x00, "15000"}, {0x04, "20000", is_default}, {0x08, "25000"},
                                  {0x0c, "30000"}}),
         dip(0x30, "Difficulty", {{0x10, "Easy"}, {0x00, "Normal", is_default}, {0x20, "Hard"},
                                  {0x30, "???"}}),
         unknown_switches<0xc0>()),
    port(dip(0x03, "Coinage", {{0x03, "2 Coins/1 Credit"}, {0x02, "1 Coin/1 Credit", is_default},
                               {0x01, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                                  {0x0c, "*6"}}),
         dip(0x10, "Left Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}),
         dip(0xe0, "Bonus Coins", {{0x00, "None", is_default}, {0x80, "1 each 5"},
                                   {0x40, "1 each 4 (+Demo)"}, {0xa0, "1 each 3"},
                                   {0x60, "2 each 4 (+Demo)"}, {0x20, "1 each 2"},
                                   {0xc0, "Freeze Mode"}, {0xe0, "Freeze Mode"}})),
    port(analog(0x0f, IPT_TRACK_X, liberatr_trackball)),
    port(analog(0x0f, IPT_TRACK_Y, liberatr_trackball)));
// clang-format on

constexpr auto planet_maps =
    join(rom_region(REGION_TYPE_GFX1, 0x4000),
         rom_series(0, 0x1000, {"136012.110", "136012.107", "136012.108", "136012.109"}));

// Seven 4 KB chips fill 0x8000-0xefff. The last is loaded again at 0xf000, which puts its final
// six bytes at 0xfffa, where the 6502 fetches its vectors.
constexpr auto liberatr_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x8000, 0x1000,
                    {"136012.206", "136012.205", "136012.204", "136012.203", "136012.202",
                     "136012.201", "136012.200"}),
         rom_reload(0xf000, 0x1000), planet_maps);

// Set 2's program chips are not known; its program answers from 0x6000 to 0xbfff, and its vectors
// are taken to be the program's last bytes, seen again at the top, as on set 1.
constexpr auto liberat2_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x6000, 0x6000),
                                    rom_copy(REGION_TYPE_CPU1, 0xbffa, 0xfffa, 6), planet_maps);

constexpr GameRecord liberatr{"liberatr",
                              "",
                              "1982",
                              "Liberator (set 1)",
                              "Atari",
                              construct_liberatr,
                              liberatr_ports,
                              liberatr_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    liberatr,
    clone_of(liberatr, "liberat2", "Liberator (set 2)",
             {.construct_fn = construct_liberat2,
              .rom_list = liberat2_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING}),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern, outside the
// unnamed namespace, lets others link to it.
extern const GameTable liberatr_games{games};

}  // namespace vesk
