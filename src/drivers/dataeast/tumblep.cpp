// Data East's Tumble Pop board: a 68000 with one playfield generator, whose front layer the game
// switches between 8 x 8 and 16 x 16 tiles over an opaque layer of 16 x 16, sprites above both
// and a packed palette; and the reduced sound board. The bootleg sets have no sound CPU: their
// 68000 plays the OKI M6295 itself.
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco16_ports.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u16> pf1_ram;  // shown by both front layers
// Like the front layers' RAM, this is 0x1000 bytes: the 2,048 words of a 64 x 32 map.
MappedRam<u16> pf2_ram;

// The small and large front layers both exist all the time, so the game's switch of tile size
// needs nothing rebuilt; update just picks which to draw.
Tilemap* pf1_small;
Tilemap* pf1_large;
Tilemap* pf2_layer;

// --- Video --------------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
// Offsets given as a fraction of the region let the same planes serve GFX1 and the larger GFX2.
constexpr std::array<u32, MAX_GFX_PLANES> tile_planes{half + 8, half, 8, 0};

// The count is a fraction too. A character takes 16 bytes in each half, so the 0x40000 bytes of
// half of GFX1 give 16,384 characters.
constexpr GraphicsLayout tumblep_charlayout = deco16_two_byte_layout(8, half, tile_planes);
// At 64 bytes in each half, this one layout gives 4,096 tiles from GFX1 and 8,192 sprites from
// GFX2.
constexpr GraphicsLayout tumblep_tilelayout = deco16_two_byte_layout(16, half, tile_planes);

// Entries 1 and 2 decode the same tiles with different colours: 512 up for the back layer, 256 up
// for the large front layer, which so shares the colours of the small one. The entry numbers are
// used in video_start_tumblep and tumblep_drawsprites.
constexpr GraphicsDecodeEntry tumblep_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &tumblep_charlayout, 256, 16},
    {REGION_TYPE_GFX1, 0, &tumblep_tilelayout, 512, 16},
    {REGION_TYPE_GFX1, 0, &tumblep_tilelayout, 256, 16},
    {REGION_TYPE_GFX2, 0, &tumblep_tilelayout, 0, 16},
};

constexpr auto& tumblep_pf2_w = wide_tile_ram_w<pf2_ram, pf2_layer>;

// The front RAM needs a handler of its own because one word belongs to two tilemaps, and both must
// be told of a change. Otherwise the layer not on show would have stale tiles when the game
// switched to it.
void tumblep_pf1_w(u32 offset, u16 data, u16 mem_mask) {
    // The old word has to be copied before the merge, which overwrites it in place.
    const u16 before = pf1_ram[offset];
    combine_data(pf1_ram[offset], data, mem_mask);
    // A write that leaves the word the same, such as 0x12 over a byte already 0x12, causes no
    // redrawing.
    if (pf1_ram[offset] == before) return;
    // One offset serves both layers, as both maps are 64 x 32 over the same words.
    tilemap_dirty_tile(pf1_small, offset);
    tilemap_dirty_tile(pf1_large, offset);
}

bool video_start_tumblep() {
    playfield_controls_start();
    // The same 2,048 words make 512 x 256 pixels here and 1,024 x 512 in the large layer.
    pf1_small = tilemap_new(deco16_plain_tile<pf1_ram, 0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8,
                            64, 32);
    pf1_large = tilemap_new(deco16_plain_tile<pf1_ram, 2>, deco16_scan_pages, TILEMAP_TYPE_PEN, 16,
                            16, 64, 32);
    // Opaque, so it gets no clear pen below and update needs no background fill.
    pf2_layer = tilemap_new(deco16_plain_tile<pf2_ram, 1>, deco16_scan_pages, TILEMAP_TYPE_OPAQUE,
                            16, 16, 64, 32);
    // Any one failure fails the start, and the pens are set only once the three tilemaps are known
    // to exist.
    if (!pf1_small || !pf1_large || !pf2_layer) return false;
    tilemap_set_clear_pen(pf1_small, 0);
    tilemap_set_clear_pen(pf1_large, 0);
    return true;
}

// The x offsets of the two layers, unflipped and flipped, which differ on the bootleg's board.
struct ScrollOffsets {
    // The defaults are those of Data East's own board. The struct is used as a template argument,
    // so its members must stay public and of types allowed there, as these ints are.
    int pf1 = -1;
    int pf1_flipped = 1;
    int pf2 = -1;
    int pf2_flipped = 1;
};

// Sprites straight from their RAM, drawn wherever they lie: the list's 256 entries, whose window
// on the bootleg's board reaches a few words further.
void tumblep_drawsprites(Bitmap* bitmap, const Rectangle* clip, bool flip) {
    const SpriteFormat format{
        .gfx_set = 3, .code_mask = 0x3fff, .screen_width = 320, .skip_past_edge = false};
    // The cap keeps the extra words out: the bootleg's 0x808 bytes are 0x404 words and are cut to
    // 0x400, while the other board's 0x800 bytes are exactly 0x400. At four words an entry that is
    // 256 sprites. The explicit size_t is needed because std::min wants both arguments of one
    // type.
    const std::span list(spriteram16, std::min<size_t>(spriteram_size / 2, 0x400));
    // Four bits of colour choose among the 16 sets of the sprites' entry.
    deco16_draw_sprites(bitmap, clip, list, format, flip,
                        [](auto entry) -> SpriteColor { return sprite_color_bits(entry, 4); });
}

// The sprites lie above every layer.
template <ScrollOffsets Offsets>
void update(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& block = playfield_controls[0];
    const bool flip = control_flip_bit(block);
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);

    // The offset is signed and the result wraps at 16 bits: with the bootleg's -5, a scroll of 3
    // becomes 0xfffe.
    const u16 pf1_x = u16(block[1] + (flip ? Offsets.pf1_flipped : Offsets.pf1));
    // Both front layers follow the scroll, whichever of them is drawn below.
    for (Tilemap* layer : {pf1_small, pf1_large}) {
        apply_playfield_scroll(layer, {.x = pf1_x, .y = block[2]});
    }
    apply_playfield_scroll(
        pf2_layer,
        {.x = u16(block[3] + (flip ? Offsets.pf2_flipped : Offsets.pf2)), .y = block[4]});

    // The opaque back layer must come first, since it covers whatever is in the clip.
    tilemap_render(bitmap, clip, pf2_layer);
    // Bit 7 of word 6 set selects the 8 x 8 tiles, and clear the 16 x 16. The bit is read once an
    // update, so one picture has one tile size.
    tilemap_render(bitmap, clip, bit(block[6], 7) ? pf1_small : pf1_large);
    tumblep_drawsprites(bitmap, clip, flip);
}

constexpr auto& video_update_tumblep = update<ScrollOffsets{}>;
// Only the front layer's offsets change; those of pf2 keep the defaults of -1 and 1.
constexpr auto& video_update_tumblepb = update<ScrollOffsets{.pf1 = -5, .pf1_flipped = -3}>;

// --- The board ----------------------------------------------------------------------------------

u16 tumblep_controls_r(u32 offset, u16) {
    const auto port = [](int n) { return input_port_read(n); };
    // Offsets count words from 0x180000. The first player goes in the low byte and the second in
    // the high, so 0xef and 0xff read as 0xffef. Offsets 2, 3 and 7 read as all ones, with nothing
    // logged.
    switch (offset) {
    case 0: return u16(port(0) | port(1) << 8);
    case 1: return u16(port(3) | port(4) << 8);
    case 4: return port(2);
    case 5:
    case 6: return 0;
    default: return 0xffff;
    }
}

// Serves Data East's board only. The low byte goes to the sound board as a command.
void tumblep_sound_w(u32, u16 data, u16) { command_w<deco16_sound_command>(0, u8(data)); }

// On the bootleg the same address, 0x100000, leads straight to the OKI: the low byte goes to the
// chip with no latch or sound CPU between.
void tumblepb_oki_w(u32, u16 data, u16) { OKIM6295_data_0_w(0, u8(data)); }
// Reads give a fixed value and do not ask the chip.
u16 tumblepb_oki_r(u32, u16) { return 0xffff; }

// clang-format off
constexpr MapRow<u16> board_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x120000, 0x123fff, HANDLER_RAM,        HANDLER_RAM},
    {0x140000, 0x1407ff, HANDLER_RAM,        {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x180000, 0x18000f, tumblep_controls_r, {}},
    {0x18000c, 0x18000d, {},                 HANDLER_NOP},
    {0x300000, 0x30000f, {},                 playfield_control_w<0>},
    {0x320000, 0x320fff, HANDLER_RAM,        {tumblep_pf1_w, &pf1_ram}},
    {0x322000, 0x322fff, HANDLER_RAM,        {tumblep_pf2_w, &pf2_ram}},
    {0x340000, 0x3401ff, {},                 HANDLER_NOP},
    {0x340400, 0x34047f, {},                 HANDLER_NOP},
    {0x342000, 0x3421ff, {},                 HANDLER_NOP},
    {0x342400, 0x34247f, {},                 HANDLER_NOP},
};

// What the two boards do not share: the sound port and the place of the sprite RAM. The size of
// the sprite window is stored in spriteram_size, which tumblep_drawsprites relies on.
constexpr auto tumblep_map = join_maps(std::to_array<MapRow<u16>>({
    {0x100000, 0x100001, {},          tumblep_sound_w},
    {0x1a0000, 0x1a07ff, HANDLER_RAM, {HANDLER_RAM, &spriteram16, &spriteram_size}},
}), board_rows);

// The sprites move to 0x160000, and the range that holds them on the other board is plain RAM
// here.
constexpr auto tumblepb_map = join_maps(std::to_array<MapRow<u16>>({
    {0x100000, 0x100001, tumblepb_oki_r, tumblepb_oki_w},
    {0x160000, 0x160807, HANDLER_RAM,    {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x1a0000, 0x1a07ff, HANDLER_RAM,    HANDLER_RAM},
}), board_rows);
// clang-format on

// The bootleg's character ROM holds each 32-byte run after its partner, and its halves the other
// way round.
void init_tumblepb() {
    // The span is the region itself, so the bytes are rearranged in place. This has to be done
    // before the graphics are decoded, as the layouts expect the order of Data East's ROMs.
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
    // The bound keeps i + 32 inside the region, and the last run of 32 still meets its partner.
    for (size_t i = 0; i + 32 < rom.size(); ++i) {
        // Bytes whose bit 5 is clear are swapped with those 32 further on: 5 with 37. When i
        // reaches 37 the bit is set and it is passed over; without the test the pair would be
        // swapped back.
        if (!bit(u32(i), 5)) std::swap(rom[i], rom[i + 32]);
    }
    // With a region of 0x80000 bytes, byte 0 changes places with byte 0x40000.
    const size_t half_size = rom.size() / 2;
    std::swap_ranges(rom.begin(), rom.begin() + half_size, rom.begin() + half_size);
}

constexpr OKIM6295Interface tumblepb_okim6295{
    .num = 1, .frequency = {7757}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {70}};

// Sets up what both boards have in common and leaves the sound to the callers. The map and update
// set here are those of Data East's board, which the bootleg then replaces.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'000'000)
        ->memory(tumblep_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_set_timing(md, 58, 529);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    md.gfx_decode_list = tumblep_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_tumblep, video_update_tumblep);
}

void construct_tumblep(MachineDescription& md) {
    construct_board(md);
    // Comes after the common part so that the 68000 is the first CPU added.
    add_deco16_sound_board<deco16_reduced_sound>(md);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_tumblepb(MachineDescription& md) {
    construct_board(md);
    // The CPU can be found only after construct_board has added it, and the new map and update
    // must come later than the ones they replace.
    mdesc_find_cpu(md, "main")->memory(tumblepb_map);
    md.video_update_fn = video_update_tumblepb;
    mdesc_add_sound(md, "oki", tumblepb_okim6295);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto input_ports_tumblep = join(
    deco16_player(1), deco16_player(2), deco16_coin_port,
    port(deco16_reversed_coin_switches,
         dip(0x01, "Unused", {{0x01, "Off", is_default}, {0x00, "On"}})),
    port(dip(0xc0, "Lives", {{0x80, "1"}, {0x00, "2"}, {0xc0, "3", is_default}, {0x40, "4"}}),
         dip(0x30, "Difficulty",
             {{0x10, "Easy"}, {0x30, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         dip(0x0c, "Unused", {{0x0c, "Off", is_default}, {0x00, "On"}}),
         dip(0x02, "Allow Continue", {{0x00, "No"}, {0x02, "Yes", is_default}}),
         dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}})));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto tumblep_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000));

// Starts from the ordinary list, drops the sound CPU's program and gives the OKI's samples 0x80000
// bytes in place of 0x20000.
constexpr auto tumblepb_roms = with_regions(without_region(tumblep_roms, REGION_TYPE_CPU2),
                                            unnamed_image(REGION_TYPE_SOUND1, 0x80000));

constexpr GameRecord tumblep{"tumblep",
                             "",
                             "1991",
                             "Tumble Pop (World)",
                             "Data East Corporation",
                             construct_tumblep,
                             input_ports_tumblep,
                             tumblep_roms,
                             ORIENT_ROT0};

// Lists what the bootlegs change; the inputs are not named and so remain those of tumblep. The
// flags are given whole, which is why the orientation is repeated beside the sound flag.
constexpr auto bootleg = CloneChanges{.manufacturer = "bootleg",
                                      .construct_fn = construct_tumblepb,
                                      .rom_list = tumblepb_roms,
                                      .flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND,
                                      .init_fn = init_tumblepb};

// The Japanese set differs in name alone, while the two bootleg sets share one group of changes,
// including the rearranging of the character ROM.
constexpr GameRecord games[] = {
    tumblep,
    clone_of(tumblep, "tumblepj", "Tumble Pop (Japan)"),
    clone_of(tumblep, "tumblepb", "Tumble Pop (bootleg set 1)", bootleg),
    clone_of(tumblep, "tumblep2", "Tumble Pop (bootleg set 2)", bootleg),
};

}  // namespace

extern const GameTable tumblep_games{games};

}  // namespace vesk
