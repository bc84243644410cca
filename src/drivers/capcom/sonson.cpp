// Capcom's Son Son board: two 6809s, the second with two AY-3-8910s and woken by a fast interrupt
// from the first; a character layer whose upper rows scroll and lower ones stay, and 24 sprites.
// Its 32 colours come from two PROMs, reached through lookup PROMs.
#include "cpu/m6809/m6809.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// The CPU's index, set by the order of the mdesc_add_cpu calls in construct_sonson: main is 0,
// sound is 1. Swapping those calls would send the trigger's interrupt to the wrong CPU.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> video_ram;
// One byte a tile, in step with video_ram: the lower two bits extend the code and the upper six
// are the colour.
MappedRam<u8> colour_ram;
Tilemap* character_layer;

// What the main CPU last wrote: the scroll waits here for the next drawn frame, and the trigger is
// kept to tell a rise from a repeat.
struct {
    u8 scroll = 0;
    u8 last_trigger = 0;
} board;

// Three bit planes in the thirds of the region, the most significant in the last.
constexpr GraphicsLayout sprite_layout = [] {
    // Everything but the planes' places comes from the shared layout, so a change there reaches
    // these sprites too.
    GraphicsLayout layout = tile16_3_layout;
    layout.plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0};
    return layout;
}();

// The entries fill the lookup table exactly: 64 colours of 4 pens take 0 to 255, and 32 colours of
// 8 pens take 256 to 511, the 512 that construct_sonson asks for.
constexpr GraphicsDecodeEntry sonson_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 32},
};

// Red in one PROM, green and blue in the halves of the other.
void sonson_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // The second test stops the loop at the end of a short or empty PROM region, leaving the
    // remaining colours unset.
    for (u32 color = 0; color < 32 && color + 32 < prom.size(); ++color) {
        // With 0x03 at color + 32 and 0xa5 at color, red is 3, green 10 and blue 5.
        palette_set_color(color, color_from_nibbles(prom[color + 32] & 0x0f, prom[color] >> 4,
                                                    prom[color] & 0x0f));
    }
    // The lookups follow the 64 bytes of colours: characters at 64, sprites at 320, ending at 576,
    // which is the 0x240 bytes the region holds.
    lookup_row(colortable, 0, prom, 64, 0);
    lookup_row(colortable, 256, prom, 320, 0x10);
}

// Joins the two RAMs' bytes. Colour byte 0x16 with code byte 0x34 gives tile 0x234 in colour 5.
void character_tile(u32 index) {
    const u8 colour = colour_ram[index];
    tile_info_set(0, u32(colour & 3) << 8 | video_ram[index], colour >> 2);
}

bool sonson_video_start() {
    character_layer =
        tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!character_layer) return false;
    // One scroll value for each row of 8 pixels, which sonson_video_update relies on to hold some
    // rows still.
    tilemap_set_scroll_row_count(character_layer, 32);
    return true;
}

// Both RAMs hold 0x400 bytes for the 32 x 32 tiles, so an offset is the tile's index. Both
// handlers name the same layer, since character_tile reads both bytes.
constexpr auto& sonson_video_w = tile_ram_w<video_ram, character_layer, 0, 0x3ff>;
constexpr auto& sonson_colour_w = tile_ram_w<colour_ram, character_layer, 0, 0x3ff>;

void sonson_scroll_w(u32, u8 data) { board.scroll = data; }

// An entry is y, attributes, code, x. The walk runs backwards, so earlier entries are drawn later
// and cover the others.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attributes = sprite[1];
                        // Bit 5 of the attributes becomes bit 8 of the code: 0x20 << 3 is 0x100.
                        const u32 code = sprite[2] + ((attributes & 0x20u) << 3);
                        // The flip bits are active low: a clear bit 6 mirrors the sprite sideways,
                        // a clear bit 7 upside down.
                        drawgfx(bitmap, Machine->gfx[1], code, attributes & 0x1f,
                                !bit(attributes, 6), !bit(attributes, 7), sprite[3], sprite[0],
                                clip, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// The top five rows stand still; the rest scroll.
void sonson_video_update(Bitmap* bitmap, const Rectangle* clip) {
    for (int row = 0; row < 32; ++row) {
        tilemap_set_row_xscroll(character_layer, row, row < 5 ? 0 : int(board.scroll));
    }
    // The layer is opaque and so covers what the last frame left; it must come before the sprites,
    // or it would hide them.
    tilemap_render(bitmap, clip, character_layer);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

void sonson_start() { start_state("sonson", board, board.scroll, board.last_trigger); }

// A 1 written after a 0 wakes the sound CPU.
void sonson_sound_trigger_w(u32, u8 data) {
    // Only the step from exactly 0 to exactly 1 counts: the writes 0, 1, 1, 0, 1 raise two
    // interrupts, and 2 followed by 1 raises none.
    if (board.last_trigger == 0 && data == 1) {
        cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, LINE_HOLD);
    }
    // Stored whether or not the interrupt was raised, so that a 0 arms the trigger again.
    board.last_trigger = data;
}

// clang-format off
constexpr MapRow<u8> sonson_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM, HANDLER_RAM},
    {0x1000, 0x13ff, HANDLER_RAM, {sonson_video_w, &video_ram}},
    {0x1400, 0x17ff, HANDLER_RAM, {sonson_colour_w, &colour_ram}},
    {0x2020, 0x207f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x3000, {},          sonson_scroll_w},
    {0x3002, 0x3002, in_port_0_r, {}},
    {0x3003, 0x3003, in_port_1_r, {}},
    {0x3004, 0x3004, in_port_2_r, {}},
    {0x3005, 0x3005, in_port_3_r, {}},
    {0x3006, 0x3006, in_port_4_r, {}},
    {0x3008, 0x3008, {},          HANDLER_NOP},
    {0x3010, 0x3010, {},          command_w<sound_command>},
    {0x3018, 0x3018, {},          HANDLER_NOP},
    {0x3019, 0x3019, {},          sonson_sound_trigger_w},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_NOP},
};

// The command written at the main CPU's 0x3010 is read here at 0xa000; the trigger at 0x3019
// carries no data of its own.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x2000, {},            AY8910_select_0_w},
    {0x2001, 0x2001, {},            AY8910_data_0_w},
    {0x4000, 0x4000, {},            AY8910_select_1_w},
    {0x4001, 0x4001, {},            AY8910_data_1_w},
    {0xa000, 0xa000, sound_latch_r, {}},
    {0xe000, 0xffff, HANDLER_ROM,   HANDLER_NOP},
};
// clang-format on

constexpr AY8910Interface sonson_ay8910{.num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};

// The sound CPU gets four timed interrupts a frame, 240 a second at 60 frames, besides the FIRQ
// from the trigger.
void construct_sonson(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(sonson_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = sonson_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = sonson_graphics;
    mdesc_set_palette(md, 32, 512, sonson_palette_init);
    mdesc_set_video(md, sonson_video_start, sonson_video_update);
    mdesc_add_sound(md, "", sonson_ay8910);
}

// --- The games ----------------------------------------------------------------------------------

constexpr auto sonson_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x4000, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xe000, 0x2000),
                 rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
                 rom_region(REGION_TYPE_GFX2, 0xc000, REGIONFLAG_DISPOSE), rom_load("", 0, 0xc000),
                 rom_region(REGION_TYPE_PROMS, 0x240), rom_load("", 0, 0x240)));

constexpr GameRecord sonson{"sonson",       "",          "????",
                            "sonson",       "Capcom",    construct_sonson,
                            standard_ports, sonson_roms, ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    sonson,
    clone_of(sonson, "sonsonj", "sonsonj"),
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, which
// lets other files refer to the table.
extern const GameTable sonson_games{games};

}  // namespace vesk
