// Technos's WWF WrestleFest: a 68000 for four players, a Z80 with a YM2151 and a banked OKIM6295,
// an 8x8 text layer over two 16x16 backgrounds whose order a priority register picks, and
// buffered sprites drawn as vertical strips.
#include "drivers/technos/wwfwfest.h"

#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "drivers/technos/ddragon_video.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Must match the order in construct_wwfwfest, where the Z80 is added second.
constexpr int sound_cpu = 1;

// Its 4096 words serve 64 x 32 tiles. Only the low byte of a word is used when drawing, and
// wwfwfest_fg0_ram_w takes care that byte writes end up there.
MappedRam<u16> fg0_ram;  // two words a tile, one byte in each
MappedRam<u16> bg0_ram;  // two words a tile
// The window has 2048 words but the layer only 32 x 32 tiles, so the picture is drawn from the
// first 1024.
MappedRam<u16> bg1_ram;  // one word a tile

// The scrolls are stored as written, two x and y pairs. Which background a pair belongs to is
// settled only when a frame is drawn, from the value pri has then.
struct {
    std::array<u16, 4> scroll{};
    u16 pri = 0;
} video;

Tilemap* text = nullptr;
Tilemap* bg0 = nullptr;
Tilemap* bg1 = nullptr;

// Level 3 on the frame's last call, level 2 on the other.
void wwfwfest_interrupt() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 3 : 2, LINE_HOLD); }

// The switches ride in the upper bytes of the players' words.
u16 wwfwfest_inputs_r(u32 offset, u16) {
    // Widened to 32 bits so that a port can be shifted into the upper byte before the result is
    // cut to a word.
    const auto in = [](int n) { return u32(input_port_read(n)); };
    switch (offset & 3) {
    // The mask clears bits 12 and 13 of the coin port's byte, and the top two switches of port 7
    // take their place: 0x80 there appears as 0x2000. The other cases work alike, each clearing
    // just the bits it then fills.
    case 0: return u16(((in(0) | in(4) << 8) & 0xcfff) | (in(7) & 0xc0) << 6);
    case 1: return u16((in(1) & 0xc0ff) | (in(7) & 0x3f) << 8);
    case 2: return u16((in(2) & 0xc0ff) | (in(6) & 0x3f) << 8);
    // Port 5 supplies the upper byte, so its blank bit 0x04 is read as 0x0400, while bits 8 and 9
    // carry the top two switches of port 6.
    default: return u16(((in(3) | in(5) << 8) & 0xfcff) | (in(6) & 0xc0) << 2);
    }
}

// The NMI is pulsed once for each command, so repeated equal commands still reach the sound
// program.
constexpr SoundCommand wwfwfest_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void wwfwfest_sound_cmd_w(u32, u16 data, u16) { command_w<wwfwfest_command>(0, u8(data)); }
void wwfwfest_flip_w(u32, u16 data, u16) { screen_flip_set(bit(data, 0)); }
// The whole word is kept and later compared with whole values, so a stray bit in the upper byte
// would match no layer order.
void wwfwfest_pri_w(u32, u16 data, u16 mem_mask) { combine_data(video.pri, data, mem_mask); }

void wwfwfest_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // The window is four words long, one for each register; a byte write changes half of one.
    combine_data(wrapped(video.scroll, offset), data, mem_mask);
}

// The window spans 0x8000 words, and a quarter of them count, which makes 8192. The last word,
// 0x7fff, maps to entry 0x1fff, the highest.
constexpr u32 palette_entries = 8192;

// Only the first 16 words of every 64 in the window are colours.
u32 palette_entry(u32 offset) { return (offset & 0x0f) | ((offset & 0x7fc0) >> 2); }

// Reads must fold the offset just as writes do, or the program would not get back what it stored.
// Bits 4 and 5 are ignored: words 0x45 and 0x55 both reach entry 0x15.
u16 wwfwfest_palette_r(u32 offset, u16) { return paletteram16[palette_entry(offset)]; }

void wwfwfest_palette_w(u32 offset, u16 data, u16 mem_mask) {
    // The shared handler is given the folded offset, so paletteram16 is packed without gaps and
    // its index is the colour number itself.
    paletteram16_xxxxBBBBGGGGRRRR_w(palette_entry(offset), data, mem_mask);
}

// --- Video --------------------------------------------------------------------------------------

void text_tile(u32 index) {
    // The code's low byte comes first here and the attribute second. Words 0x34 and 0x52 give tile
    // 0x234 in colour 5.
    const u16 high = fg0_ram[2 * index + 1];
    tile_info_set(0, (fg0_ram[2 * index] & 0xffu) | u32(high & 0x0f) << 8, (high >> 4) & 0x0f);
}

void bg0_tile(u32 index) {
    // The attribute word leads, with colour in its low four bits and the flips in bits 6 and 7.
    // The code has a word to itself, cut to the 12 bits that tile_layout's 4096 tiles allow.
    const u16 attribute = bg0_ram[2 * index];
    tile_info_set(2, bg0_ram[2 * index + 1] & 0xfffu, attribute & 0x0f,
                  tile_flips(bit(attribute, 6), bit(attribute, 7)));
}

void bg1_tile(u32 index) {
    // One word holds everything, which leaves no room for flips: 0x7123 is tile 0x123 in colour 7.
    const u16 word = bg1_ram[index];
    tile_info_set(3, word & 0xfffu, word >> 12);
}

// A byte write stores its byte as the word's low byte, from whichever lane it came.
void wwfwfest_fg0_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = fg0_ram[offset];
    const u16 before = word;
    // A zero mask means that both bytes were written, and the word is stored as it came.
    if (mem_mask == 0) {
        word = data;
    } else {
        // The other byte becomes zero instead of keeping its old value, so combine_data will not
        // do here. A byte 0x41 written on the upper lane arrives as 0x4100 and is stored as
        // 0x0041, where text_tile looks for it.
        word = accessing_high_byte(mem_mask) ? u16(data >> 8) : u16(data & 0xff);
    }
    if (word != before) tilemap_dirty_tile(text, (offset & 0xfff) >> 1);
}

void wwfwfest_bg0_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = bg0_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Two words make a tile, hence the shift; in the other background one word does, and
    // wwfwfest_bg1_ram_w marks the tile without it.
    if (word != before) tilemap_dirty_tile(bg0, (offset & 0x7ff) >> 1);
}

void wwfwfest_bg1_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = bg1_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(bg1, offset & 0x3ff);
}

}  // namespace

// Defined between two unnamed namespaces because the header declares it: inside one it would be a
// different function, and callers elsewhere would not link.
bool wwfwfest_video_start() {
    start_state("wwfwfest", video, video.scroll, video.pri);
    // The palette is read back through its window, which the memory's own state does not hold.
    state_save_add_items("wwfwfest", 0, "palette", paletteram16, palette_entries);
    text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    bg1 = tilemap_new(bg1_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    bg0 = tilemap_new(bg0_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    if (!text || !bg1 || !bg0) return false;
    // All three layers treat pen 0 as clear, since either background may end up on top. The one at
    // the bottom is drawn with its clear pixels filled instead.
    for (Tilemap* layer : {text, bg1, bg0}) tilemap_set_clear_pen(layer, 0);
    return true;
}

namespace {

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const bool flipped = screen_flipped_x != 0;
    // Sprites come from the buffered copy and not from the RAM that the program is writing. The
    // size is in bytes, so it is halved: 0x2000 bytes make 4096 words, or 512 entries of eight.
    const std::span<const u16> ram(buffered_spriteram16, spriteram_size / 2);
    walk_sprites<8>(ram, [&](auto sprite) {
        const u16 attributes = sprite[1];
        if (!bit(attributes, 0)) return;
        int x = (sprite[5] & 0xff) | (bit(attributes, 2) << 8);
        // Large values are places left of the screen: 0x1f8 becomes -8. 0x1f0 itself can stay 496,
        // because at -16 the 16-pixel tile would be out of sight as well.
        if (x > 0x1f0) x -= 512;
        // Nine bits counted from the bottom, modulo 512: a stored 0x40 gives 0xc0 - 16 = 176.
        // Unlike y, x is stored in screen direction and needs no such turn.
        int y = ((0x100 - ((sprite[0] & 0xff) | (bit(attributes, 1) << 8))) & 0x1ff) - 16;
        const u32 code = (sprite[2] & 0xffu) | (sprite[3] & 0xffu) << 8;
        const u32 color = sprite[4] & 0x0f;
        bool flip_x = bit(attributes, 4);
        bool flip_y = bit(attributes, 3);
        // Three bits give the tiles beyond the first, so a strip is one to eight high.
        const int h = (attributes >> 5) & 7;
        // 0x130 is 320 - 16 and 0xf0 is 256 - 16. A tile at x = 100 to 115 goes to 204 to 219, its
        // mirror on a 320-pixel line.
        if (flipped) {
            flip_x = !flip_x;
            flip_y = !flip_y;
            y = 0xf0 - y;
            x = 0x130 - x;
        }
        // y is the strip's lowest tile, and unflipped codes climb from it: with y = 100 and h = 2
        // they go to 100, 84 and 68. On a flipped screen the base is 140 and flip_y is already
        // inverted, which gives 140, 156 and 172, the mirrors of those places.
        for (int i = 0; i <= h; ++i) {
            int sy;
            if (!flipped) {
                sy = flip_y ? y - 16 * h + 16 * i : y - 16 * i;
            } else {
                sy = flip_y ? y + 16 * i : y + 16 * h - 16 * i;
            }
            drawgfx(bitmap, gfx, code + u32(i), color, flip_x, flip_y, x, sy, clip, DRAW_PEN, 0);
        }
    });
}

// The priority register orders the layers, and says which background takes which scrolls.
void wwfwfest_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Here first means the owner of the first scroll pair, not the first drawn. At each of the
    // three values handled below it is the upper of the two backgrounds, so the program keeps the
    // front layer's scroll in the same registers.
    Tilemap* const first = video.pri == 0x78 ? bg0 : bg1;
    Tilemap* const second = video.pri == 0x78 ? bg1 : bg0;
    tilemap_set_row_xscroll(first, 0, video.scroll[0]);
    tilemap_set_col_yscroll(first, 0, video.scroll[1]);
    tilemap_set_row_xscroll(second, 0, video.scroll[2]);
    tilemap_set_col_yscroll(second, 0, video.scroll[3]);
    switch (video.pri) {
    case 0x7b:
        // Ignoring transparency makes the bottom layer paint its clear pixels too; otherwise the
        // previous frame would show through them.
        tilemap_render(bitmap, clip, bg0, TILEMAP_IGNORE_TRANSPARENCY, 0);
        tilemap_render(bitmap, clip, bg1, 0, 0);
        draw_sprites(bitmap, clip);
        break;
    // The one order in which sprites pass behind a background: bg1 is drawn after them.
    case 0x7c:
        tilemap_render(bitmap, clip, bg0, TILEMAP_IGNORE_TRANSPARENCY, 0);
        draw_sprites(bitmap, clip);
        tilemap_render(bitmap, clip, bg1, 0, 0);
        break;
    case 0x78:
        tilemap_render(bitmap, clip, bg1, TILEMAP_IGNORE_TRANSPARENCY, 0);
        tilemap_render(bitmap, clip, bg0, 0, 0);
        draw_sprites(bitmap, clip);
        break;
    default: return;  // the screen keeps the last frame
    }
    // Text goes over everything, but only after a known priority. The default case returns before
    // this line, so until the program has written one of the three values no text appears either.
    tilemap_render(bitmap, clip, text, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> wwfwfest_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,        {wwfwfest_bg0_ram_w, &bg0_ram}},
    {0x082000, 0x082fff, HANDLER_RAM,        {wwfwfest_bg1_ram_w, &bg1_ram}},
    {0x0c0000, 0x0c1fff, HANDLER_RAM,        {wwfwfest_fg0_ram_w, &fg0_ram}},
    {0x0c2000, 0x0c3fff, HANDLER_RAM,        {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x100000, 0x100007, {},                 wwfwfest_scroll_w},
    {0x10000a, 0x10000b, {},                 wwfwfest_flip_w},
    {0x140000, 0x140003, {},                 HANDLER_NOP},
    {0x14000c, 0x14000d, {},                 wwfwfest_sound_cmd_w},
    {0x140010, 0x140011, {},                 wwfwfest_pri_w},
    {0x140020, 0x140027, wwfwfest_inputs_r,  {}},
    {0x180000, 0x18ffff, wwfwfest_palette_r, {wwfwfest_palette_w, &paletteram16}},
    {0x1c0000, 0x1c3fff, HANDLER_RAM,        HANDLER_RAM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

// Each bit plane fills a quarter of the region. A tile takes 32 bytes in each plane, 16 for its
// left half and 16 for its right, so a quarter of 0x200000 bytes holds 65536 tiles, the full range
// of the 16-bit sprite code.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// Offsets are in bits: 0x200000 is 0x40000 bytes, the start of the second ROM's half. Each half
// gives two planes, interleaved byte by byte, at 64 bytes a tile, and 4096 tiles fill it.
constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = 4096,
                                     .planes = 4,
                                     .plane_offset = {8, 0, 0x200008, 0x200000},
                                     .x_offset = steps(0, 8) + steps(256, 8),
                                     .y_offset = steps(0, 16, 16),
                                     .element_increment = 512};

// Sets 2 and 3 decode the same tiles and differ only in palette base, 4096 for bg0 and 3072 for
// bg1. The row order has to match the set numbers in the tile callbacks and draw_sprites.
constexpr GraphicsDecodeEntry wwfwfest_graphics[] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 1024, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 4096, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 3072, 16},
};

constexpr YM2151Interface wwfwfest_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(45, 45)},
    .irq_handler = {technos_68000_ym2151_irq},
};

constexpr OKIM6295Interface wwfwfest_okim6295{
    .num = 1, .frequency = {7759}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {90}};

void construct_wwfwfest(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(wwfwfest_map)
        .vblank_irq(wwfwfest_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(technos_68000_sound_map);
    mdesc_set_timing(md, 60, 2500);
    // The flag and the function on the next line belong together: the copy at the end of the frame
    // is what brings spriteram16 to the buffer that draw_sprites reads.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = wwfwfest_graphics;
    mdesc_set_palette(md, palette_entries, 0);
    mdesc_set_video(md, wwfwfest_video_start, wwfwfest_video_update);
    mdesc_add_sound(md, "ym", wwfwfest_ym2151);
    mdesc_add_sound(md, "oki", wwfwfest_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// A price that is one coin, as the switch is left, or the price of a start.
constexpr auto price(u16 mask, const char* name) {
    // The switch bit set is the default, so the choice's value is the mask itself, such as 0x04
    // for the buy-in.
    return dip(mask, name, {{mask, "1 Coin", is_default}, {0x00, "As start price"}});
}

// clang-format off
constexpr auto player(int n, u32 start) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}), active_low(0x40, IPT_UNUSED), active_low(0x80, start));
}

// wwfwfest_inputs_r depends on this order: players 0 to 3, coins 4, blank 5, switches 6 and 7.
// Bits marked unknown in ports 4 and 5 partly coincide with places where it puts switches.
constexpr auto wwfwfest_ports = join(
    player(1, IPT_START1), player(2, IPT_START2), player(3, IPT_START3), player(4, IPT_START4),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_SERVICE1), active_low(0xfc, IPT_UNKNOWN)),
    port(active_low(0x03, IPT_UNKNOWN), active_low(0x04, IPT_VBLANK), active_low(0xf8, IPT_UNKNOWN)),
    port(unknown_settings<0x03>("Coin A", 0x03), price(0x04, "Buy In Price"),
         price(0x08, "Regain Power Price"), price(0x10, "Continue Price"),
         on_when_low(0x20, "Demo Sounds", is_default),
         on_when_low(0x40, "Flip Screen"), on_when_low(0x80, "FBI Logo", is_default)),
    port(unknown_settings<0x03>("Difficulty", 0x03), unknown_settings<0x0c>("Players", 0x0c),
         unknown_settings<0x10>("Unknown", 0x10), unknown_settings<0x60>("Health For Winning", 0x60),
         unknown_settings<0x80>("Championship Match", 0x80)));
// clang-format on

constexpr auto wwfwfest_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x80000),
         rom_interleaved(0, 0x40000, {"31a14-2.18", "31a13-2.19"}),
         rom_image(REGION_TYPE_CPU2, "31a11-2.42", 0x10000),
         rom_image(REGION_TYPE_SOUND1, "wf_73a.rom", 0x80000),
         rom_image(REGION_TYPE_GFX1, "31a12-0.33", 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x800000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x100000,
                    {"wf_09.rom", "wf_08.rom", "wf_11.rom", "wf_10.rom", "wf_12.rom", "wf_13.rom",
                     "wf_15.rom", "wf_14.rom"}),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         rom_load("wf_01.rom", 0x40000, 0x40000), rom_load("wf_02.rom", 0, 0x40000));

// Names the main CPU's region alone; graphics and sound stay as wwfwfest_roms lists them.
constexpr auto wwfwfsta_roms =
    with_regions(wwfwfest_roms, rom_region(REGION_TYPE_CPU1, 0x80000),
                 rom_interleaved(0, 0x40000, {"wf_18.rom", "wf_19.rom"}));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord wwfwfest{"wwfwfest",      "",
                              "1991",          "WWF WrestleFest (US)",
                              "Technos Japan", construct_wwfwfest,
                              wwfwfest_ports,  wwfwfest_roms,
                              ORIENT_ROT0};

// The parent is a record of its own, not written in place, because both clones are built from it.
constexpr GameRecord games[] = {
    wwfwfest,
    clone_of(wwfwfest, "wwfwfsta", "WWF WrestleFest (US Tecmo)",
             {.manufacturer = "Technos Japan (Tecmo license)", .rom_list = wwfwfsta_roms}),
    clone_of(wwfwfest, "wwfwfstj", "WWF WrestleFest (Japan)"),
};

}  // namespace

// Without extern the const table would be visible in this source file only.
extern const GameTable wwfwfest_games{games};

}  // namespace vesk
