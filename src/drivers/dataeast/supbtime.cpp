// Data East's Super Burger Time board, also China Town's: a 68000 with one playfield generator
// whose text layer and 16 x 16 layer lie over a background colour on a 320-pixel screen, sprites
// straight from their RAM and a packed palette; and the reduced sound board, a HuC6280 with a
// YM2151 and one OKI M6295.
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Both tile RAMs are 4,096 words. The text's 64 x 64 map uses them all, the other layer's 64 x 32
// map half of them.
MappedRam<u16> text_ram;
MappedRam<u16> pf2_ram;
// Super Burger Time's map alone ties this to memory. China Town's leaves it unset, so code shared
// by the two must not read it there.
MappedRam<u16> text_rowscroll;

Tilemap* text_layer;
Tilemap* pf2_layer;

// --- Video --------------------------------------------------------------------------------------

constexpr std::array<u32, MAX_GFX_PLANES> tile_planes{0x200008, 0x200000, 8, 0};

// The planes come in pairs from the two halves of GFX1, 0x200000 bits or 0x40000 bytes apart. A
// character takes 16 bytes in each half, so 4,096 of them use the first 0x10000 bytes of both.
constexpr GraphicsLayout supbtime_charlayout = deco16_two_byte_layout(8, 4096, tile_planes);
// Cut from the same ROM as the characters: 4,096 tiles of 128 bytes take all 0x80000 bytes.
constexpr GraphicsLayout supbtime_tilelayout = deco16_two_byte_layout(16, 4096, tile_planes);
// The halves come in the opposite order to the tiles': the first two planes are from the first
// half. 8,192 sprites of 128 bytes fill the 0x100000 bytes of GFX2.
constexpr GraphicsLayout supbtime_spritelayout =
    deco16_two_byte_layout(16, 8192, {8, 0, 0x400008, 0x400000});

// With 16 colours a set, the sprites take colours 0-255, the text 256-511 and the 16 x 16 layer
// 512-767. The background colour, 768, is the first one after them.
constexpr GraphicsDecodeEntry supbtime_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &supbtime_charlayout, 256, 16},
    {REGION_TYPE_GFX1, 0, &supbtime_tilelayout, 512, 16},
    {REGION_TYPE_GFX2, 0, &supbtime_spritelayout, 0, 16},
};

constexpr auto& supbtime_text_w = wide_tile_ram_w<text_ram, text_layer>;
constexpr auto& supbtime_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;

// Both layers have a clear pen, since the background colour must show through the two of them. The
// null check stands before the pens are set.
bool video_start_supbtime() {
    playfield_controls_start();
    text_layer = tilemap_new(deco16_plain_tile<text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8,
                             8, 64, 64);
    pf2_layer = tilemap_new(deco16_plain_tile<pf2_ram, 1>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    if (!text_layer || !pf2_layer) return false;
    tilemap_set_clear_pen(text_layer, 0);
    tilemap_set_clear_pen(pf2_layer, 0);
    return true;
}

// Sprites straight from their RAM, with 14-bit codes and five bits of colour.
void supbtime_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flip) {
    // Set 2 is the sprites' place in supbtime_gfxdecodeinfo and has to follow any change of order
    // there.
    const SpriteFormat format{.gfx_set = 2, .code_mask = 0x3fff, .screen_width = 320};
    // The size is in bytes and the span counts words: 0x800 bytes give 1,024 words.
    deco16_draw_sprites(bitmap, clip, std::span(spriteram16, spriteram_size / 2), format, flip,
                        [](auto entry) -> SpriteColor { return sprite_color_bits(entry, 5); });
}

// pf2's x scroll is the block's less one, or plus one when flipped, on China Town.
template <bool ChinaTown>
void update(Bitmap* bitmap, const Rectangle* clip) {
    // The block is written through playfield_control_w<0> at 0x300000. Words 1 and 2 scroll the
    // text, words 3 and 4 the other layer.
    const PlayfieldControl& block = playfield_controls[0];
    const bool flip = control_flip_bit(block);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);

    u16 text_x = block[1];
    // With word 6 at 0xc0, as the title sets it, the text takes word 4 of its row table too.
    if (!ChinaTown && block[6] == 0xc0) text_x = u16(text_x + text_rowscroll[4]);
    apply_playfield_scroll(text_layer, {.x = text_x, .y = block[2]});
    // The cast wraps as well: a scroll of 0 becomes 0xffff unflipped and 1 flipped.
    const u16 pf2_x = ChinaTown ? u16(block[3] + (flip ? 1 : -1)) : block[3];
    apply_playfield_scroll(pf2_layer, {.x = pf2_x, .y = block[4]});

    // Neither layer is opaque, so without this fill the pixels clear in both would keep what the
    // bitmap held before.
    bitmap_fill(bitmap, 768, clip);
    tilemap_render(bitmap, clip, pf2_layer);
    // Drawn between the two layers: sprites cover pf2 and the text covers the sprites.
    supbtime_drawsprites(bitmap, clip, flip);
    tilemap_render(bitmap, clip, text_layer);
}

// The two games share one body, and the choice between them is made when the template is compiled.
constexpr auto& video_update_supbtime = update<false>;
constexpr auto& video_update_chinatwn = update<true>;

// --- The board ----------------------------------------------------------------------------------

u16 supbtime_controls_r(u32 offset, u16) {
    const auto port = [](int n) { return input_port_read(n); };
    // Offsets count words from 0x180000: offset 1 is 0x180002, with the two DIP switch ports, and
    // offset 4 is 0x180008, with the coins. Offsets 5 and 6 read as 0 without a log line; 2, 3 and
    // 7 are logged and read as all ones.
    switch (offset) {
    case 0: return u16(port(0) | port(1) << 8);
    case 1: return u16(port(3) | port(4) << 8);
    case 4: return port(2);
    case 5:
    case 6: return 0;
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped control address %06x\n",
                         activecpu_get_pc_byte(), 0x180000 + 2 * offset);
        return 0xffff;
    }
}

// Takes the low byte whatever the offset and mask, so 0x0142 sends 0x42.
void supbtime_sound_w(u32, u16 data, u16) { command_w<deco16_sound_command>(0, u8(data)); }

// clang-format off
constexpr MapRow<u16> playfield_rows[] = {
    {0x120000, 0x1207ff, HANDLER_RAM,         {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x140000, 0x1407ff, HANDLER_RAM,         {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x180000, 0x18000f, supbtime_controls_r, {}},
    {0x18000a, 0x18000d, {},                  HANDLER_NOP},
    {0x300000, 0x30000f, {},                  playfield_control_w<0>},
    {0x320000, 0x321fff, HANDLER_RAM,         {supbtime_text_w, &text_ram}},
    {0x322000, 0x323fff, HANDLER_RAM,         {supbtime_pf2_w, &pf2_ram}},
};

// Holds the rows that differ between the games, put before the shared playfield_rows. HANDLER_NOP
// rows accept writes and drop them.
constexpr auto supbtime_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM, HANDLER_RAM},
    {0x104000, 0x11ffff, {},          HANDLER_NOP},
    {0x120800, 0x13ffff, {},          HANDLER_NOP},
    {0x1a0000, 0x1a0001, {},          supbtime_sound_w},
    {0x340000, 0x3401ff, HANDLER_RAM, {HANDLER_RAM, &text_rowscroll}},
    {0x340400, 0x3405ff, {},          HANDLER_NOP},
    {0x342000, 0x3421ff, {},          HANDLER_NOP},
    {0x342400, 0x3425ff, {},          HANDLER_NOP},
}), playfield_rows);

// Work RAM and the sound port lie the other way round from Super Burger Time: the port is at
// 0x100000 and the RAM at 0x1a0000. That is why neither is in the shared rows.
constexpr auto chinatwn_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x100001, {},          supbtime_sound_w},
    {0x1a0000, 0x1a3fff, HANDLER_RAM, HANDLER_RAM},
    {0x340000, 0x3401ff, HANDLER_RAM, {}},
}), playfield_rows);
// clang-format on

void construct_supbtime(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'000'000)
        ->memory(supbtime_map)
        .vblank_irq(gen_irq6_hold);
    // Added after the 68000, which therefore stays CPU 0, the number used in the log line above.
    add_deco16_sound_board<deco16_reduced_sound>(md);
    mdesc_set_timing(md, 58, 529);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = supbtime_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_supbtime, video_update_supbtime);
}

// The common board has to be built first: the CPU must exist before it can be found by name, and
// construct_supbtime would otherwise put back its own map and update. The decoding, video start
// and sound board are kept as they are.
void construct_chinatwn(MachineDescription& md) {
    construct_supbtime(md);
    mdesc_find_cpu(md, "main")->memory(chinatwn_map);
    md.video_update_fn = video_update_chinatwn;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto difficulty =
    dip(0x30, "Difficulty",
        {{0x10, "Easy"}, {0x30, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}});
constexpr auto demo_sounds = dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}});
// Ports 0, 1 and 2 of both games. Each input list adds two more, which become 3 and 4, the numbers
// supbtime_controls_r puts into one word.
constexpr auto players = join(deco16_player(1), deco16_player(2), deco16_coin_port);

// The fields of the last port, 0xc0, 0x30, 0x0c, 0x02 and 0x01, cover its eight bits once.
constexpr auto input_ports_supbtime =
    join(players,
         port(deco16_reversed_coin_switches,
              dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}})),
         port(dip(0xc0, "Lives", {{0x80, "1"}, {0x00, "2"}, {0xc0, "3", is_default}, {0x40, "4"}}),
              difficulty, dip(0x0c, "Unused", {{0x0c, "Off", is_default}, {0x00, "On"}}),
              dip(0x02, "Allow Continue", {{0x00, "No"}, {0x02, "Yes", is_default}}), demo_sounds));

// The bits that chose the lives now choose the time. The unknown 0x0e takes the place of the
// unused pair and the continue switch, so the port still adds up to 0xff.
constexpr auto input_ports_chinatwn =
    join(players, port(deco16_reversed_coin_switches, unknown_switches<0x01>()),
         port(dip(0xc0, "Time",
                  {{0x00, "1500"}, {0x80, "2000"}, {0xc0, "2500", is_default}, {0x40, "3000"}}),
              difficulty, unknown_switches<0x0e>(), demo_sounds));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto supbtime_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000));

constexpr const char* data_east = "Data East Corporation";

// Kept as a named record so that clone_of can copy it for the Japanese set.
constexpr GameRecord supbtime{"supbtime",
                              "",
                              "1990",
                              "Super Burger Time (World)",
                              data_east,
                              construct_supbtime,
                              input_ports_supbtime,
                              supbtime_roms,
                              ORIENT_ROT0};

// China Town is a game of its own and not a clone, but uses the same ROM list because its regions
// have the same sizes.
constexpr GameRecord games[] = {
    supbtime,
    clone_of(supbtime, "supbtimj", "Super Burger Time (Japan)"),
    {"chinatwn", "", "1991", "China Town (Japan)", data_east, construct_chinatwn,
     input_ports_chinatwn, supbtime_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable supbtime_games{games};

}  // namespace vesk
