// Data East's Vapor Trail board: a 68000 with two playfield generators that drive a text layer and
// three of 16 x 16 tiles, whose order a priority register chooses, and the sprites of the first
// 68000 boards, split round the middle layer by their colour; and the HuC6280 sound board.
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/dec0_video.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Turns what the 68000 writes into tile RAM, scroll registers and two priority words into a
// picture once a frame. Each tile RAM's write handler is tied to that RAM and to the layer it
// feeds, and video_start_vaportra creates those layers. video_update_vaportra reads the scrolls,
// the flip and the order afresh, lays the layers bottom first and passes over the buffered sprite
// list twice on the way. The address map, inputs, ROM regions and game records at the end bind
// these parts into machines.
MappedRam<u16> text_ram;
MappedRam<u16> pf1_ram;
MappedRam<u16> pf2_ram;
MappedRam<u16> pf3_ram;

// Block 0 (at 240000) carries pf1's and pf3's scrolls; block 1 (at 2c0000) the text's and pf2's,
// and the flip.
constexpr int block_0 = 0;
constexpr int block_1 = 1;

// Both words start at zero. That gives the order pf3, pf1, pf2 and, as no colour is below a split
// of 0, puts the sprites under pf2.
struct {
    std::array<u16, 2> priority{};  // word 0: the layer order; word 1: the sprites' colour split
} video;

// Null until video_start_vaportra sets them. The write handlers below are bound to these
// variables, not to their values, so they find layers made later.
Tilemap* text_layer = nullptr;
Tilemap* pf1_layer = nullptr;
Tilemap* pf2_layer = nullptr;
Tilemap* pf3_layer = nullptr;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout vaportra_charlayout =
    deco16_two_byte_layout(8, 4096, {8, 0, 0x200008, 0x200000});
// Offsets count bits: 0x400000 is 0x80000 bytes, half of GFX2, so two planes come from each half.
// A 16 x 16 tile takes 64 bytes of a half and 4096 tiles take 0x40000, which leaves room in each
// half for a second set.
constexpr GraphicsLayout vaportra_tilelayout =
    deco16_two_byte_layout(16, 4096, {0x400008, 0x400000, 8, 0});
// Cuts the text's own ROM, GFX1, into 16 x 16 tiles. Half of that region is 0x40000 bytes, which
// 4096 tiles fill.
constexpr GraphicsLayout vaportra_tilelayout2 =
    deco16_two_byte_layout(16, 4096, {8, 0, 0x200008, 0x200000});
// The 8192 tiles are just what the sprites' code mask of 0x1fff can reach.
constexpr GraphicsLayout vaportra_spritelayout =
    deco16_two_byte_layout(16, 8192, {8, 0, 0x400008, 0x400000});

// The order of the rows counts, since tile callbacks and sprite drawing name a set by its index: 0
// the text, 1 to 3 pf1 to pf3, 4 the sprites. With 16 colours of 16 pens a set, the bases 0, 256,
// 512, 768 and 1024 do not overlap. pf3's tiles start 0x40000 bytes into GFX2, just past pf1's.
constexpr GraphicsDecodeEntry vaportra_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &vaportra_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &vaportra_tilelayout, 768, 16},
    {REGION_TYPE_GFX1, 0, &vaportra_tilelayout2, 512, 16},
    {REGION_TYPE_GFX2, 0x40000, &vaportra_tilelayout, 1024, 16},
    {REGION_TYPE_GFX3, 0, &vaportra_spritelayout, 256, 16},
};

constexpr auto& vaportra_text_w = wide_tile_ram_w<text_ram, text_layer>;
constexpr auto& vaportra_pf1_w = wide_tile_ram_w<pf1_ram, pf1_layer>;
constexpr auto& vaportra_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;
constexpr auto& vaportra_pf3_w = wide_tile_ram_w<pf3_ram, pf3_layer>;

void vaportra_priority_w(u32 offset, u16 data, u16 mem_mask) {
    // The mask lets a byte write change its own half of the word alone. No layer needs telling, as
    // the words are read again at the next update.
    combine_data(wrapped(video.priority, offset), data, mem_mask);
}

bool video_start_vaportra() {
    playfield_controls_start();
    start_state("vaportra_video", video, video.priority);
    // At a word a tile, 64 x 64 tiles fill the 0x2000 bytes mapped for the text; the 64 x 32
    // layers need half of theirs.
    text_layer = tilemap_new(deco16_plain_tile<text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8,
                             8, 64, 64);
    pf1_layer = tilemap_new(deco16_plain_tile<pf1_ram, 1>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    pf2_layer = tilemap_new(deco16_plain_tile<pf2_ram, 2>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    pf3_layer = tilemap_new(deco16_plain_tile<pf3_ram, 3>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    if (!text_layer || !pf1_layer || !pf2_layer || !pf3_layer) return false;
    tilemap_set_clear_pen(text_layer, 0);
    for (Tilemap* layer : {pf1_layer, pf2_layer, pf3_layer}) tilemap_set_clear_pen(layer, 0);
    return true;
}

// The three tile layers from the bottom up, by pf number, for each of the four orders.
constexpr std::array<std::array<int, 3>, 4> layer_orders = {{
    {3, 1, 2},
    {1, 3, 2},
    {3, 2, 1},
    {1, 2, 3},
}};

void video_update_vaportra(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& b0 = playfield_controls[block_0];
    const PlayfieldControl& b1 = playfield_controls[block_1];
    // The bit works upside down: clear means a flipped screen. The sprites get the same value
    // through their list settings, so they turn with the layers.
    const bool flip = !control_flip_bit(b1);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    apply_playfield_scroll(text_layer, {.x = b1[1], .y = b1[2]});
    apply_playfield_scroll(pf1_layer, {.x = b0[1], .y = b0[2]});
    apply_playfield_scroll(pf2_layer, {.x = b1[3], .y = b1[4]});
    apply_playfield_scroll(pf3_layer, {.x = b0[3], .y = b0[4]});

    // Only the low two bits choose, so the index stays within the four rows. A value of 5 gives
    // row 1: pf1, then pf3, then pf2.
    const auto& order = layer_orders[video.priority[0] & 3];
    const auto layer = [](int pf) { return pf == 1 ? pf1_layer : pf == 2 ? pf2_layer : pf3_layer; };
    const std::span<const u16> list(buffered_spriteram16, spriteram_size / 2);
    const Dec0SpriteList sprites{.gfx_set = 4, .code_mask = 0x1fff, .flipped = flip};
    // With a split of 8, colours 8 and up go under the uppermost of the three tile layers and 0 to
    // 7 over it.
    const u16 split = video.priority[1];
    // The lowest layer is drawn with its pen 0 as well, so it covers what the bitmap held before;
    // nothing here clears it.
    tilemap_render(bitmap, clip, layer(order[0]), TILEMAP_IGNORE_TRANSPARENCY);
    tilemap_render(bitmap, clip, layer(order[1]));
    // The two passes use opposite tests on the same split, so a sprite is drawn in one of them and
    // not in both.
    dec0_draw_sprite_list(bitmap, clip, list, sprites, [=](u32 color) { return color >= split; });
    tilemap_render(bitmap, clip, layer(order[2]));
    dec0_draw_sprite_list(bitmap, clip, list, sprites, [=](u32 color) { return color < split; });
    tilemap_render(bitmap, clip, text_layer);
}

// --- The board ----------------------------------------------------------------------------------

u16 vaportra_control_r(u32 offset, u16) {
    // Offsets count words, so 0, 1 and 2 are addresses 100000, 100002 and 100004. The row in the
    // map runs on to 10000f, and those further words end in the logged default.
    const auto port = [](int n) { return u16(input_port_read(n) & 0xff); };
    switch (offset) {
    case 0: return u16(port(0) | port(1) << 8);
    case 1: return port(2);
    case 2: return u16(port(4) | port(3) << 8);  // the second bank in the low byte
    default: error_log_printf("Unknown control read at %d\n", offset); return 0xffff;
    }
}

// Only the low byte of the word is passed on as the command; the mask is not looked at.
void vaportra_sound_w(u32, u16 data, u16) { command_w<deco16_pulsed_sound_command>(0, u8(data)); }

// clang-format off
constexpr MapRow<u16> vaportra_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x100000, 0x10000f, vaportra_control_r, {}},
    {0x100000, 0x100003, {},                 vaportra_priority_w},
    {0x100006, 0x100007, {},                 vaportra_sound_w},
    {0x200000, 0x201fff, HANDLER_RAM,        {vaportra_pf1_w, &pf1_ram}},
    {0x202000, 0x203fff, HANDLER_RAM,        {vaportra_pf3_w, &pf3_ram}},
    {0x240000, 0x24000f, {},                 playfield_control_w<block_0>},
    {0x280000, 0x281fff, HANDLER_RAM,        {vaportra_text_w, &text_ram}},
    {0x282000, 0x283fff, HANDLER_RAM,        {vaportra_pf2_w, &pf2_ram}},
    {0x2c0000, 0x2c000f, {},                 playfield_control_w<block_1>},
    {0x300000, 0x3009ff, {},                 {deco16_palette_rg_w, &paletteram16}},
    {0x300000, 0x300fff, HANDLER_RAM,        {}},
    {0x304000, 0x3049ff, {},                 {deco16_palette_b_w, &paletteram16_2}},
    {0x304000, 0x304fff, HANDLER_RAM,        {}},
    {0x308000, 0x308001, HANDLER_NOP,        HANDLER_NOP},
    {0x30c000, 0x30c001, {},                 spriteram16_buffer_w},
    {0xff8000, 0xff87ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xffc000, 0xffffff, HANDLER_RAM,        HANDLER_RAM},
};
// clang-format on

void construct_vaportra(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(vaportra_map)
        .vblank_irq(gen_irq6_hold);
    add_deco16_sound_board<deco16_standard_sound>(md);
    mdesc_set_timing(md, 58, 529);
    // Sprites are drawn from the buffered copy, which the program brings up to date by writing to
    // 30c000.
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = vaportra_gfxdecodeinfo;
    // Matches the 0xa00 bytes that each of the two palette handlers covers: 1280 words.
    mdesc_set_palette(md, 1280);
    mdesc_set_video(md, video_start_vaportra, video_update_vaportra);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto input_ports_vaportra = join(
    deco16_player(1), deco16_player(2), deco16_coin_port,
    port(deco16_coin_switches, service_mode(0x80)),
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}}),
         dip(0x0c, "Difficulty",
             {{0x08, "Easy"}, {0x0c, "Normal", is_default}, {0x04, "Hard"}, {0x00, "Hardest"}}),
         unknown_switches<0x30>(),
         dip(0x40, "Allow Continue", {{0x00, "No"}, {0x40, "Yes", is_default}}),
         dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}})));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto vaportra_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x20000));

constexpr GameRecord vaportra{"vaportra",
                              "",
                              "1989",
                              "Vapor Trail - Hyper Offence Formation (World revision 1)",
                              "Data East Corporation",
                              construct_vaportra,
                              input_ports_vaportra,
                              vaportra_roms,
                              ORIENT_ROT270};

// A clone takes over what it does not override, so kuhga keeps the manufacturer as well as the
// machine, inputs and ROM layout.
constexpr GameRecord games[] = {
    vaportra,
    clone_of(vaportra, "vaportru", "Vapor Trail - Hyper Offence Formation (US)",
             {.manufacturer = "Data East USA"}),
    clone_of(vaportra, "kuhga", "Kuhga - Operation Code 'Vapor Trail' (Japan revision 3)"),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable vaportra_games{games};

}  // namespace vesk
