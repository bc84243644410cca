// Technos's WWF Superstars: a 68000 interrupted twice a frame by the line counter, a Z80 with a
// YM2151 and an OKIM6295, and the Double Dragon tile formats in word-wide RAM: an opaque 16x16
// background, an 8x8 text layer, and sprites of one or two 16x16 tiles between them.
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
#include "video/tilemap.h"

namespace vesk {
namespace {

// CPU numbers follow the order of the mdesc_add_cpu calls in construct_wwfsstar: main is 0, sound
// is 1. Swapping those calls would send the command NMI and the YM2151 interrupt to the wrong
// processor.
constexpr int sound_cpu = 1;
// Passed to vblank_irq as the number of calls a frame, so cpu_getiloops runs from 261 down to 0.
// The cases in wwfsstar_interrupt are counted against this total: changing it moves both
// interrupts and the end of the blank.
constexpr int lines = 262;  // steps of the line counter a frame

// The 4 KB window is 2048 words, exactly two for each of the layer's 32 x 32 tiles; background_ram
// is sized the same way.
MappedRam<u16> text_ram;        // two words a tile
MappedRam<u16> background_ram;  // two words a tile
MappedRam<u16> sprite_ram;      // entries of five words

// What the program and the picture share besides RAM. The interrupt function sets vblank and port
// 2 reads it; the program writes the scrolls, which reach the background only when
// wwfsstar_video_update runs.
struct {
    int vblank = 0;
    u16 scroll_x = 0;
    u16 scroll_y = 0;
} board;

Tilemap* background = nullptr;
Tilemap* text = nullptr;

// The counter counts down: level 6 comes on its 12th step, level 5 and the end of the blank on
// its 22nd, and the blank starts again on the last.
void wwfsstar_interrupt() {
    // With 262 calls, 250 is the 12th (261 - 250 + 1) and 240 the 22nd. The blank set at 0
    // therefore lasts into the next frame, so level 6 arrives with the flag still 1.
    switch (cpu_getiloops()) {
    case 0: board.vblank = 1; break;
    case 240:
        // Cleared before level 5 is raised, so that the handler it starts already reads the blank
        // as over.
        board.vblank = 0;
        cpu_set_irq_line(0, 5, LINE_HOLD);
        break;
    case 250: cpu_set_irq_line(0, 6, LINE_HOLD); break;
    default: break;
    }
}

// The mask drops the port's own bit 0 and the board's flag takes its place: a port value of 0xff
// outside the blank reads as 0xfe. The flag must stay 0 or 1, or it would spill into the coin
// bits.
u16 wwfsstar_port2_r(u32, u16) { return u16((input_port_read(2) & 0xfe) | board.vblank); }

void wwfsstar_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // Offsets count words, so bit 0 alone picks the register. The mask lets a byte write change
    // one half of a scroll and leave the other as it was.
    combine_data(offset & 1 ? board.scroll_y : board.scroll_x, data, mem_mask);
}

constexpr SoundCommand wwfsstar_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// Commands are one byte: the upper half of the word is dropped.
void wwfsstar_sound_cmd_w(u32, u16 data, u16) { command_w<wwfsstar_command>(0, u8(data)); }
void wwfsstar_flip_w(u32, u16 data, u16) { screen_flip_set(bit(data, 0)); }
void wwfsstar_ym2151_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- Video --------------------------------------------------------------------------------------

void text_tile(u32 index) {
    // The attribute word comes first, the code's low byte in the word after it. Attribute 0x35
    // with code 0x12 gives tile 0x512 in colour 3.
    const u16 attribute = text_ram[2 * index];
    tile_info_set(0, u32(attribute & 0x0f) << 8 | (text_ram[2 * index + 1] & 0xff),
                  (attribute >> 4) & 0x0f);
}

void background_tile(u32 index) {
    // Laid out like the text words, but colour has three bits, matching the eight sets decoded for
    // this layer, and bit 7 is a flip. Attribute 0xb4 with code 0x07 gives tile 0x407 in colour 3,
    // flipped.
    const u16 attribute = background_ram[2 * index];
    tile_info_set(2, u32(attribute & 0x0f) << 8 | (background_ram[2 * index + 1] & 0xff),
                  (attribute >> 4) & 7, tile_flips(bit(attribute, 7), false));
}

// Layer is a reference to the pointer variable, not its value, because the tilemaps do not exist
// until wwfsstar_video_start has run.
template <MappedRam<u16>& Ram, Tilemap*& Layer>
void tile_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    // Copied first because combine_data changes the word in place through the reference; without
    // the copy there would be nothing to compare with.
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Halving the offset makes both words of a pair mark the same tile: offsets 0x20 and 0x21 both
    // give tile 0x10. A write that changes nothing costs no redraw.
    if (word != before) tilemap_dirty_tile(Layer, (offset & 0x7ff) >> 1);
}

bool wwfsstar_video_start() {
    // Each field of board is listed by hand, so a field added to the struct has to be added here
    // too.
    start_state("wwfsstar", board, board.vblank, board.scroll_x, board.scroll_y);
    text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    background =
        tilemap_new(background_tile, technos_quadrant_scan, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    // Either layer missing fails the start, which is why the update function can use both pointers
    // without a test.
    if (!text || !background) return false;
    // Only the text needs a clear pen. The background is opaque and covers the whole clip, so no
    // step has to wipe the bitmap first.
    tilemap_set_clear_pen(text, 0);
    return true;
}

// The 1 KB holds 102 whole entries; the six bytes a 103rd would need lie past its end, so the
// walk stops at the last whole one.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<5>(sprite_ram.span(), [&](auto sprite) {
        const u16 attributes = sprite[1];
        // Bit 0 of the second word switches the entry on; the others are skipped before any
        // position is worked out.
        if (!bit(attributes, 0)) return;
        // Nine bits count upwards from the bottom of the picture, modulo 512. A stored 0x40 gives
        // 0xc0 - 16 = 176, 0x100 gives -16, just above the top edge, and 0x140 wraps to 432, below
        // the picture. x follows the same rule, growing as the stored value falls.
        int y = ((0x100 - ((sprite[0] & 0xff) | (bit(attributes, 2) << 8))) & 0x1ff) - 16;
        int x = ((0x100 - ((sprite[4] & 0xff) | (bit(attributes, 3) << 8))) & 0x1ff) - 16;
        // Six bits of the third word extend the code to 14 bits, and the two above them are the
        // flips: 0x85 and 0x20 give tile 0x520 with flip_x set.
        const u32 code = (sprite[3] & 0xffu) | u32(sprite[2] & 0x3f) << 8;
        const u32 color = (attributes >> 4) & 0x0f;
        bool flip_x = bit(sprite[2], 7);
        bool flip_y = bit(sprite[2], 6);
        const int h = bit(attributes, 1);
        // Mirroring uses 240, that is 256 less the tile's 16, since x and y name the top left
        // corner: a tile at 176 to 191 moves to 64 to 79.
        if (flipped) {
            flip_x = !flip_x;
            flip_y = !flip_y;
            y = 240 - y;
            x = 240 - x;
        }
        // y is the place of a pair's lower tile. With y = 176 and no flips, code goes to 160 and
        // code + 1 to 176; a vertical flip swaps them. On a flipped screen y is 64 and flip_y is
        // already inverted, so code lands at 80 and code + 1 at 64, the mirrors of the upright
        // places.
        for (int i = 0; i <= h; ++i) {
            int sy;
            if (!flipped) {
                sy = flip_y ? y - 16 * i : y - 16 * h + 16 * i;
            } else {
                sy = flip_y ? y + 16 * h - 16 * i : y + 16 * i;
            }
            drawgfx(bitmap, gfx, code + u32(i), color, flip_x, flip_y, x, sy, clip, DRAW_PEN, 0);
        }
    });
}

// The order of the three draws is the layering, and the scrolls have to be set before the
// background is rendered. The text layer is given no scroll.
void wwfsstar_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_col_yscroll(background, 0, board.scroll_y);
    tilemap_set_row_xscroll(background, 0, board.scroll_x);
    tilemap_render(bitmap, clip, background, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> wwfsstar_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,      {tile_ram_w<text_ram, text>, &text_ram}},
    {0x0c0000, 0x0c0fff, HANDLER_RAM,      {tile_ram_w<background_ram, background>, &background_ram}},
    {0x100000, 0x1003ff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x140000, 0x140fff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x180000, 0x180001, in_port_3_word_r, HANDLER_NOP},
    {0x180002, 0x180003, in_port_4_word_r, HANDLER_NOP},
    {0x180004, 0x180005, in_port_0_word_r, {}},
    {0x180006, 0x180007, in_port_1_word_r, {}},
    {0x180004, 0x180007, {},               wwfsstar_scroll_w},  // one row: word 0 x, word 1 y
    {0x180008, 0x180009, wwfsstar_port2_r, wwfsstar_sound_cmd_w},
    {0x18000a, 0x18000b, {},               wwfsstar_flip_w},
    {0x1c0000, 0x1c3fff, HANDLER_RAM,      HANDLER_RAM},
};

// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

// A row's position is the set number used elsewhere: 0 in text_tile, 1 in draw_sprites, 2 in
// background_tile. The last two numbers are the first palette entry and the count of colours.
constexpr GraphicsDecodeEntry wwfsstar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &technos_tile_layout, 256, 8},
};

// The chip shares sound_clock with the Z80, so changing that constant shifts both the music's
// pitch and the speed of the program that plays it.
constexpr YM2151Interface wwfsstar_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(45, 45)},
    .irq_handler = {wwfsstar_ym2151_irq},
};

constexpr OKIM6295Interface wwfsstar_okim6295{
    .num = 1, .frequency = {8500}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};

void construct_wwfsstar(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(wwfsstar_map)
        .vblank_irq(wwfsstar_interrupt, lines);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(technos_sound_map);
    // The blank that the program polls comes from board.vblank and not from this timing, as
    // wwfsstar_port2_r discards the port's own bit.
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = wwfsstar_graphics;
    mdesc_set_palette(md, 384, 0);
    mdesc_set_video(md, wwfsstar_video_start, wwfsstar_video_update);
    mdesc_add_sound(md, "ym", wwfsstar_ym2151);
    mdesc_add_sound(md, "oki", wwfsstar_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // Fills bits 0 to 5 only. The caller adds 0x40 and 0x80, which differ between the two players.
    return join(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

// The order here sets the port numbers: the players are 0 and 1, coins 2, switches 3 and 4. The
// map and wwfsstar_port2_r rely on it, so a port put in the middle would shift those after it.
constexpr auto wwfsstar_ports = join(
    port(player(1), active_low(0x40, IPT_UNUSED),
         active_low(0x80, IPT_START1, "Button A (1P VS CPU - Power Up)")),
    port(player(2), active_low(0x40, IPT_START3, "Button C (1P/2P VS CPU)"),
         active_low(0x80, IPT_START2, "Button B (1P VS 2P - Buy-in)")),
    port(active_high(0x01, IPT_VBLANK), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_SERVICE1), active_low(0xf0, IPT_UNUSED)),
    port(unknown_settings<0x07>("Coin A", 0x07), unknown_settings<0x38>("Coin B", 0x38),
         off_on(Active::low, 0x40, "Unused SW 0-6"), on_when_low(0x80, "Flip Screen")),
    port(unknown_settings<0x03>("Difficulty", 0x03), on_when_low(0x04, "Demo Sounds", is_default),
         unknown_settings<0x08>("Super Techniques", 0x08), unknown_settings<0x30>("Time", 0x30),
         off_on(Active::low, 0x40, "Unused SW 1-6"),
         unknown_settings<0x80>("Health For Winning", 0x80)));
// clang-format on

constexpr auto wwfsstar_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0, 0x20000, {"24ac-04.34", "24ad-04.35"}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("b.12", 0, 0x8000),
    rom_region(REGION_TYPE_SOUND1, 0x40000), rom_load("24a9.46", 0, 0x20000),
    rom_load("wwfs03.bin", 0x20000, 0x10000), rom_load("wwfs05.bin", 0x30000, 0x10000),
    rom_image(REGION_TYPE_GFX1, "24a4-0.58", 0x20000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
    rom_series(0, 0x10000,
               {"wwfs39.bin", "wwfs38.bin", "wwfs37.bin", "wwfs36.bin", "wwfs43.bin", "wwfs42.bin",
                "wwfs41.bin", "wwfs40.bin", "wwfs19.bin", "wwfs18.bin", "wwfs17.bin", "wwfs16.bin",
                "wwfs15.bin", "wwfs14.bin", "wwfs13.bin", "wwfs12.bin", "wwfs27.bin", "wwfs26.bin",
                "wwfs25.bin", "wwfs24.bin", "wwfs23.bin", "wwfs22.bin", "wwfs21.bin", "wwfs20.bin",
                "wwfs35.bin", "wwfs34.bin", "wwfs33.bin", "wwfs32.bin", "wwfs31.bin", "wwfs30.bin",
                "wwfs29.bin", "wwfs28.bin"}),
    rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
    rom_series(0, 0x10000,
               {"wwfs51.bin", "wwfs50.bin", "wwfs49.bin", "wwfs48.bin", "wwfs47.bin", "wwfs46.bin",
                "wwfs45.bin", "wwfs44.bin"}));

constexpr GameRecord games[] = {
    {"wwfsstar", "", "1989", "WWF Superstars (US)", "Technos Japan", construct_wwfsstar,
     wwfsstar_ports, wwfsstar_roms, ORIENT_ROT0},
};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern; without the
// word no other file could link to the table.
extern const GameTable wwfsstar_games{games};

}  // namespace vesk
