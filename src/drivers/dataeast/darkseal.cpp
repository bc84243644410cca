// Data East's Dark Seal board: a 68000 with two playfield generators, of which it shows three
// layers (text, a transparent and an opaque one of 16 x 16 tiles, the opaque one scrolled line
// by line), buffered sprites and a split palette of 2,048 colours; and the HuC6280 sound board.
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u16> text_ram;
MappedRam<u16> pf2_ram;
MappedRam<u16> pf3_ram;  // 4,096 words, the second half also reached through a window of its own
MappedRam<u16> pf3_rowscroll;

Tilemap* text_layer;
Tilemap* pf2_layer;
Tilemap* pf3_layer;

// Block A carries pf3's scroll and the flip, block B the text's and pf2's scrolls.
constexpr int block_a = 0;
constexpr int block_b = 1;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout darkseal_charlayout =
    column_pair_layout(8, 4096, 4, {0, 0x80000, 0x40000, 0xc0000});
constexpr GraphicsLayout darkseal_tilelayout =
    deco16_two_byte_layout(16, 4096, {8, 0, 0x200008, 0x200000});
constexpr GraphicsLayout darkseal_spritelayout =
    deco16_two_byte_layout(16, 8192, {8, 0, 0x400008, 0x400000});

constexpr GraphicsDecodeEntry darkseal_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &darkseal_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &darkseal_tilelayout, 768, 16},
    {REGION_TYPE_GFX3, 0, &darkseal_tilelayout, 1024, 16},
    {REGION_TYPE_GFX4, 0, &darkseal_spritelayout, 256, 32},
};

constexpr auto& darkseal_text_w = wide_tile_ram_w<text_ram, text_layer>;
constexpr auto& darkseal_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;
constexpr auto& darkseal_pf3_w = wide_tile_ram_w<pf3_ram, pf3_layer>;

void darkseal_pf3_upper_w(u32 offset, u16 data, u16 mem_mask) {
    darkseal_pf3_w(offset + 0x800, data, mem_mask);
}

bool video_start_darkseal() {
    playfield_controls_start();
    pf3_layer = tilemap_new(deco16_plain_tile<pf3_ram, 2>, deco16_scan_tall_pages,
                            TILEMAP_TYPE_OPAQUE, 16, 16, 64, 64);
    pf2_layer = tilemap_new(deco16_plain_tile<pf2_ram, 1>, deco16_scan_tall_pages, TILEMAP_TYPE_PEN,
                            16, 16, 64, 64);
    text_layer = tilemap_new(deco16_plain_tile<text_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8,
                             8, 64, 64);
    if (!pf3_layer || !pf2_layer || !text_layer) return false;
    tilemap_set_clear_pen(pf2_layer, 0);
    tilemap_set_clear_pen(text_layer, 0);
    return true;
}

// Buffered, with 13-bit codes and five bits of colour.
void darkseal_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flip) {
    const SpriteFormat format{.gfx_set = 3, .code_mask = 0x1fff};
    deco16_draw_sprites(bitmap, clip, std::span(buffered_spriteram16, spriteram_size / 2), format,
                        flip,
                        [](auto entry) -> SpriteColor { return sprite_color_bits(entry, 5); });
}

void video_update_darkseal(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& a = playfield_controls[block_a];
    const PlayfieldControl& b = playfield_controls[block_b];
    const bool flip = !control_flip_bit(a);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);

    apply_playfield_scroll(text_layer, {.x = b[3], .y = b[4]});
    apply_playfield_scroll(pf2_layer, {.x = b[1], .y = b[2]});
    // Whatever the count code, a scroll for each of the layer's 512 lines, from word 64 on.
    PlayfieldScroll pf3 = second_playfield(a);
    pf3.columns = false;
    pf3.row_code = 0;
    apply_playfield_scroll(pf3_layer, pf3, {.ram = pf3_rowscroll, .row_base = 64});

    tilemap_render(bitmap, clip, pf3_layer);
    tilemap_render(bitmap, clip, pf2_layer);
    darkseal_drawsprites(bitmap, clip, flip);
    tilemap_render(bitmap, clip, text_layer);
}

// --- The board ----------------------------------------------------------------------------------

u16 darkseal_control_r(u32 offset, u16) {
    const auto port = [](int n) { return input_port_read(n); };
    switch (offset) {
    case 0: return u16(port(3) | port(4) << 8);
    case 1: return u16(port(0) | port(1) << 8);
    case 2: return port(2);
    default: return 0xffff;
    }
}

void darkseal_control_w(u32 offset, u16 data, u16) {
    switch (offset) {
    case 3: spriteram16_buffer_w(); break;
    case 4: command_w<deco16_sound_command>(0, u8(data)); break;
    default: break;
    }
}

// clang-format off
constexpr MapRow<u16> darkseal_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,        HANDLER_RAM},
    {0x120000, 0x1207ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x140000, 0x140fff, HANDLER_RAM,        {deco16_palette_rg_w, &paletteram16}},
    {0x141000, 0x141fff, HANDLER_RAM,        {deco16_palette_b_w, &paletteram16_2}},
    {0x180000, 0x18000f, darkseal_control_r, darkseal_control_w},
    {0x200000, 0x200fff, {},                 darkseal_pf3_upper_w},
    {0x202000, 0x203fff, {},                 {darkseal_pf3_w, &pf3_ram}},
    {0x220000, 0x220fff, HANDLER_RAM,        HANDLER_RAM},
    {0x222000, 0x222fff, HANDLER_RAM,        {HANDLER_RAM, &pf3_rowscroll}},
    {0x240000, 0x24000f, {},                 playfield_control_w<block_a>},
    {0x260000, 0x261fff, {},                 {darkseal_pf2_w, &pf2_ram}},
    {0x262000, 0x263fff, {},                 {darkseal_text_w, &text_ram}},
    {0x2a0000, 0x2a000f, {},                 playfield_control_w<block_b>},
};
// clang-format on

void construct_darkseal(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(darkseal_map)
        .vblank_irq(gen_irq6_hold);
    add_deco16_sound_board<deco16_standard_sound>(md);
    mdesc_set_timing(md, 58, 529);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = darkseal_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_darkseal, video_update_darkseal);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto input_ports_darkseal = join(
    deco16_player(1), deco16_player(2), deco16_coin_port,
    port(deco16_coin_switches, dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(dip(0x03, "Lives", {{0x00, "1"}, {0x01, "2"}, {0x03, "3", is_default}, {0x02, "4"}}),
         dip(0x0c, "Difficulty",
             {{0x08, "Easy"}, {0x0c, "Normal", is_default}, {0x04, "Hard"}, {0x00, "Hardest"}}),
         dip(0x30, "Energy", {{0x00, "2"}, {0x10, "2.5"}, {0x30, "3", is_default}, {0x20, "4"}}),
         dip(0x40, "Allow Continue", {{0x00, "No"}, {0x40, "Yes", is_default}}),
         dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}})));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto darkseal_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX4, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x20000));

constexpr const char* data_east = "Data East Corporation";

constexpr GameRecord darkseal{"darkseal",
                              "",
                              "1990",
                              "Dark Seal (World revision 3)",
                              data_east,
                              construct_darkseal,
                              input_ports_darkseal,
                              darkseal_roms,
                              ORIENT_ROT0};

constexpr GameRecord games[] = {
    darkseal,
    clone_of(darkseal, "darksea1", "Dark Seal (World revision 1)"),
    clone_of(darkseal, "darkseaj", "Dark Seal (Japan)"),
    clone_of(darkseal, "gatedoom", "Gate of Doom (US revision 4)"),
    clone_of(darkseal, "gatedom1", "Gate of Doom (US revision 1)"),
};

}  // namespace

extern const GameTable darkseal_games{games};

}  // namespace vesk
