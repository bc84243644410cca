// Konami's Moo Mesa and Bucky O'Hare boards, 1992: a 68000 with the K054157's tile layers (four on
// Moo Mesa, three used on Bucky O'Hare), the K053246/K053247 sprites and the K053251 that orders
// and colours them, its settings in a serial EEPROM; a Z80 with a YM2151 and a K054539. Bucky
// O'Hare adds the K054000's collision tests, more work RAM and twice the colours.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k054539.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054000.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Two related boards share one set of chip glue, and templates and callbacks cover where they
// differ. At each video update the K053251 is asked for colour bases and priorities, the tile
// layers are sorted and drawn with one priority bit each, and the sprites follow, their callback
// comparing against the order just stored in `board`. Main CPU accesses to sprite memory are split
// between the K053247 and plain RAM. The Bucky O'Hare machine is built as a Moo Mesa machine first
// and then has its map, start, screen, palette and video replaced.
constexpr int sound_cpu = 1;

struct {
    u16 control2 = 0;
    // 0x8000 words match the 64 KB window that both maps give to sprite memory. The words that
    // belong to the chip have a place here too, but the handlers never use it.
    std::array<u16, 0x8000> sprite_ram{};  // what of it the K053247 does not take

    // Set by draw_layers before the sprites are drawn, as the callbacks add it to each sprite's
    // colour.
    int sprite_colorbase = 0;
    // The bases with which the tiles were last built; set_layer_colorbase compares against them to
    // find a change.
    std::array<int, 4> layer_colorbase{};
    K053251Layers<4> moo_layers{};  // the order of this frame
    K053251Layers<3> bucky_layers{};
} board;

void machine_start_moo() {
    // The colour bases and layer orders are left out of this list because draw_layers works them
    // out from the K053251 at each update.
    start_state("moo", board, board.control2, board.sprite_ram);
    tmnt_board_start();
}

void machine_start_bucky() {
    machine_start_moo();
    K054000_start();
}

// --- Video --------------------------------------------------------------------------------------

void moo_tile_callback(K054157Tile& tile) { k054157_banked_tile(tile, board.layer_colorbase); }

// The upper colour bits are really a priority, so they have to be read before the second line
// overwrites the colour. For a colour of 0xa3 the priority is 0xa0 >> 3 = 20 and the colour is 3
// on top of the sprite base.
void moo_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0xe0) >> 3), board.moo_layers);
    sprite.color = u32(board.sprite_colorbase) | (sprite.color & 0x1f);
}

// One more priority bit than on Moo Mesa: 0x1e0 >> 3 reaches 60, where the other mask stops at 28.
// The comparison is with the three-layer order, so this callback belongs with draw_layers<3>.
void bucky_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0x1e0) >> 3), board.bucky_layers);
    sprite.color = u32(board.sprite_colorbase) | (sprite.color & 0x1f);
}

constexpr int moo_scroll_offsets[16] = {};

// The sprite callback is a template argument because it is the one thing that differs between the
// two games here. The && stops at the first failure, so the sprite chip is not started when the
// tile chip fails.
template <KonamiSpriteCallback Sprites>
bool video_start() {
    K053251_vh_start();
    return K054157_vh_start(REGION_TYPE_GFX1, false, moo_scroll_offsets, 0, 1, 2, 3,
                            moo_tile_callback) &&
           K053247_vh_start(REGION_TYPE_GFX2, -52, 24, 0, 1, 2, 3, Sprites);
}

void set_layer_colorbase(int layer, int base) {
    int& held = board.layer_colorbase[size_t(layer)];
    // An unchanged base leaves the tiles alone. A changed one makes them stale, since
    // moo_tile_callback used the old base, and the layer has to be marked for rebuilding.
    if (held == base) return;
    held = base;
    K054157_mark_layer_dirty(layer);
}

// Layers 0 to N - 1 with the priorities of these K053251 inputs; layer 0's colours are fixed.
template <size_t N>
void draw_layers(Bitmap* bitmap, const Rectangle* clip, const std::array<int, N>& inputs) {
    // Layers write their bits into this map and the sprites are tested against it, so bits left
    // from the last frame would hide sprites in the wrong places.
    bitmap_fill(priority_map, 0, nullptr);
    // Shows wherever no layer and no sprite puts a pixel.
    bitmap_fill(bitmap, palette_black_pen(), &Machine->visible_area);
    board.sprite_colorbase = K053251_get_palette_index(K053251_CI0);
    set_layer_colorbase(0, 0x70);
    for (size_t layer = 1; layer < N; ++layer) {
        // The colour base is looked up by layer + 1, not through `inputs`, which serves the
        // priorities alone. A change to one lookup does not change the other.
        set_layer_colorbase(int(layer), K053251_get_palette_index(int(layer) + 1));
    }
    // Has to follow the colour bases, which may have marked layers dirty, and come before the
    // layers are drawn.
    K054157_tilemap_update();

    std::array<int, N> priority{};
    for (size_t layer = 0; layer < N; ++layer)
        priority[layer] = K053251_get_priority(inputs[layer]);
    // Picks the member whose size fits N. The lambda returns a reference, so the sorted order
    // lands in `board`, where the sprite callback of the same game reads it; a copy would leave
    // the callback with an old order.
    K053251Layers<N>& layers = []() -> K053251Layers<N>& {
        if constexpr (N == 4)
            return board.moo_layers;
        else
            return board.bucky_layers;
    }();
    layers = K053251_sort_layers(priority);
    // The bit stands for the place in the order and not for the layer's number. With the order 2,
    // 0, 3, 1, layer 2 marks its pixels with 0x01 and layer 1 marks its own with 0x08.
    for (size_t i = 0; i < N; ++i) K054157_tilemap_draw(bitmap, clip, layers.order[i], 0, 1u << i);
    // Last, because the priority map must hold the marks of all the layers by then.
    K053247_sprites_draw(bitmap, clip);
}

void video_update_moo(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers<4>(bitmap, clip, {K053251_CI0, K053251_CI2, K053251_CI3, K053251_CI4});
}

void video_update_bucky(Bitmap* bitmap, const Rectangle* clip) {
    draw_layers<3>(bitmap, clip, {K053251_CI0, K053251_CI2, K053251_CI4});
}

// --- The main CPU's ports -----------------------------------------------------------------------

// Of each 128 words, the K053247 answers at the first eight; the rest is plain RAM.
u16 moo_spriteram_r(u32 offset, u16 mem_mask) {
    offset %= board.sprite_ram.size();
    // Bits 3 to 6 of the word offset must be clear for the chip. The block number then closes up
    // to the eight words: offset 0x185 is word 5 of block 3 and becomes chip word 0x18 + 5 = 0x1d.
    if ((offset & 0x78) == 0)
        return K053247_word_r((offset & 7) | ((offset & 0x7f80) >> 4), mem_mask);
    return board.sprite_ram[offset];
}

// Must split the window exactly as moo_spriteram_r does, or a word would be written to one place
// and read from another. The mask goes along on both paths, so a byte write leaves the other half
// of the word.
void moo_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= board.sprite_ram.size();
    if ((offset & 0x78) == 0) {
        K053247_word_w((offset & 7) | ((offset & 0x7f80) >> 4), data, mem_mask);
    } else {
        combine_data(board.sprite_ram[offset], data, mem_mask);
    }
}

void moo_control2_w(u32, u16 data, u16) {
    // The word is stored whole, whatever the mask, and moo_control2_r gives it back, so the
    // program can change one bit and keep the rest.
    board.control2 = data;
    eeprom_lines(bit(data, 0), bit(data, 1), bit(data, 2));
    K053246_set_OBJCHA_line(bit(data, 8));
}

u16 moo_control2_r(u32, u16) { return board.control2; }

// Players 1 and 3 share this word, with player 3 in the high byte; ports 0 and 1 hold coins and
// switches, so player 1 starts at port 2.
u16 moo_players13_r(u32, u16) { return u16(input_port_read(4) << 8 | (input_port_read(2) & 0xff)); }

u16 moo_players24_r(u32, u16) { return u16(input_port_read(5) << 8 | (input_port_read(3) & 0xff)); }

void moo_sound_irq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

u16 moo_sound_status_r(u32, u16) {
    const u16 status = sound_latch_read(3) & 0xff;
    // Only the answer 0x0e is changed on its way to the 68000; other values pass as the sound
    // program left them.
    return status == 0x0e ? 0x0f : status;
}

// IRQ 5 in the picture while the sprite chip lets it, IRQ 4 at the vertical blank.
void moo_interrupt() {
    // Runs twice a frame, as construct_moo asks; count 0 is the call at the blank. With one call a
    // frame, level 5 would never come.
    if (cpu_getiloops() == 0) {
        generate_interrupt(4, LINE_HOLD);
    } else if (K053246_is_IRQ_enabled()) {
        generate_interrupt(5, LINE_HOLD);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> moo_board_rows[] = {
    {0x0c0000, 0x0c003f, {},                  K054157_reg_word_w},
    {0x0c2000, 0x0c2007, {},                  K053246_word_w},
    {0x0c4000, 0x0c4001, K053246_word_r,      {}},
    {0x0ca000, 0x0ca01f, {},                  HANDLER_NOP},
    {0x0cc000, 0x0cc01f, {},                  lsb_w<K053251_w>},
    {0x0d0000, 0x0d001f, {},                  HANDLER_NOP},
    {0x0d4000, 0x0d4001, {},                  moo_sound_irq_w},
    {0x0d600c, 0x0d600d, {},                  answered_command_w<3>},
    {0x0d600e, 0x0d600f, {},                  sound_latch2_word_w},
    {0x0d6014, 0x0d6015, moo_sound_status_r,  {}},
    {0x0d8000, 0x0d8007, {},                  K054157_b_word_w},
    {0x0da000, 0x0da001, moo_players13_r,     {}},
    {0x0da002, 0x0da003, moo_players24_r,     {}},
    {0x0dc000, 0x0dc001, in_port_0_word_r,    {}},
    {0x0dc002, 0x0dc003, eeprom_and_port1_r,        {}},
    {0x0de000, 0x0de001, moo_control2_r,      moo_control2_w},
};

// The palette window of 8 KB holds 2048 colours at two words each, the number given to
// mdesc_set_palette. On Bucky O'Hare the window is 16 KB for 4096.
constexpr auto moo_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x07ffff, HANDLER_ROM,         HANDLER_ROM},
}), moo_board_rows, std::to_array<MapRow<u16>>({
    {0x100000, 0x17ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x180000, 0x18ffff, HANDLER_RAM,         HANDLER_RAM},
    {0x190000, 0x19ffff, moo_spriteram_r,     moo_spriteram_w},
    {0x1a0000, 0x1a1fff, K054157_ram_word_r,  K054157_ram_word_w},
    {0x1b0000, 0x1b1fff, K054157_rom_word_r,  {}},
    {0x1c0000, 0x1c1fff, HANDLER_RAM,         {paletteram16_xrgb_pair_w, &paletteram16}},
}));

// The rows for the K054000 fall into a gap of the shared board rows, between 0x0d001f and
// 0x0d4000. Addresses that differ from Moo Mesa are listed around those rows, so a change in
// moo_board_rows touches both games.
constexpr auto bucky_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x07ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM,         HANDLER_RAM},
    {0x090000, 0x09ffff, moo_spriteram_r,     moo_spriteram_w},
    {0x0a0000, 0x0affff, HANDLER_RAM,         HANDLER_RAM},
    {0x0d2000, 0x0d20ff, lsb_r<K054000_r>,    lsb_w<K054000_w>},
}), moo_board_rows, std::to_array<MapRow<u16>>({
    {0x180000, 0x181fff, K054157_ram_word_r,  K054157_ram_word_w},
    {0x182000, 0x187fff, HANDLER_RAM,         HANDLER_RAM},
    {0x190000, 0x191fff, K054157_rom_word_r,  {}},
    {0x1b0000, 0x1b3fff, HANDLER_RAM,         {paletteram16_xrgb_pair_w, &paletteram16}},
    {0x200000, 0x23ffff, HANDLER_ROM,         HANDLER_ROM},
}));

// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface moo_eeprom{
    7, 8, "011000", "011100", "0100100000000", "0100000000000", "0100110000000"};

constexpr YM2151Interface moo_ym2151{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(50, 50)}};

constexpr K054539Interface moo_k054539{
    .num = 1, .clock = 48'000, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{100, 100}}};

// Gives the Z80's banked window a known bank at each reset.
void machine_init_moo() { z80_program_bank_w<2>(0, 0); }

void construct_moo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(moo_map).vblank_irq(moo_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'000'000)->memory(k054539_sound_map);
    md.machine_start_fn = machine_start_moo;
    md.machine_reset_fn = machine_init_moo;
    md.nvram_fn = tmnt_eeprom_nvram_handler<moo_eeprom, 10>;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 512, 256, {36, 415, 16, 239});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start<moo_sprite_callback>, video_update_moo);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", moo_ym2151);
    mdesc_add_sound(md, "k054539", moo_k054539);
}

void construct_bucky(MachineDescription& md) {
    // Has to come first, since the lines below replace parts of what it sets. The CPUs, the
    // interrupt, the EEPROM and the sound remain as Moo Mesa has them.
    construct_moo(md);
    mdesc_find_cpu(md, "main")->memory(bucky_map);
    md.machine_start_fn = machine_start_bucky;
    mdesc_set_screen(md, 512, 256, {38, 421, 16, 239});
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, video_start<bucky_sprite_callback>, video_update_bucky);
}

// Puts the graphics data into the order the tile and sprite chips expect. It works on the loaded
// regions themselves, so a second run would shuffle them again.
void init_moo() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_4(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto moo_player(int player) {
    constexpr u32 starts[] = {IPT_START1, IPT_START2, IPT_START3, IPT_START4};
    // The starts are indexed from 0 and the players from 1, so `player` must be 1 to 4; another
    // value fails to compile, as the ports are constant expressions.
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10, 0x20, 0x40}), active_low(0x80, starts[player - 1]));
}

// Bits 0 and 1 of the second port carry the EEPROM's data.
constexpr auto moo_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1),
              active_low(0x20, IPT_SERVICE2), active_low(0x40, IPT_SERVICE3),
              active_low(0x80, IPT_SERVICE4)),
         port(active_high(0x03, IPT_UNUSED), active_low(0x04, IPT_UNUSED), service_switch(0x08),
              dip(0x10, "Stereo/Mono", {{0x00, "Mono"}, {0x10, "Stereo", is_default}}),
              dip(0x20, "Coin Mechanism", {{0x20, "Common", is_default}, {0x00, "Independant"}}),
              dip(0xc0, "Number of Players", {{0xc0, "2"}, {0x40, "3"}, {0x80, "4", is_default}})),
         moo_player(1), moo_player(2), moo_player(3), moo_player(4));

// --- ROMs ---------------------------------------------------------------------------------------

// The Z80's program again from 0x10000, where its banks lie.
constexpr auto moo_sound_program = join(rom_region(REGION_TYPE_CPU2, 0x50000),
                                        rom_load("", 0, 0x40000), rom_reload(0x10000, 0x40000));

// The second half of the program is loaded at 0x100000, where moo_map has its second ROM row. The
// space between belongs to RAM and chips on the 68000's side.
constexpr auto moo_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x180000), rom_load("", 0, 0x80000),
    rom_load("", 0x100000, 0x80000), moo_sound_program, rom_image(REGION_TYPE_GFX1, "", 0x200000),
    rom_image(REGION_TYPE_GFX2, "", 0x800000), rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

// Here the second part lies at 0x200000 and ends at 0x23ffff, as in bucky_map.
constexpr auto bucky_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x240000), rom_load("", 0, 0x80000),
    rom_load("", 0x200000, 0x40000), moo_sound_program, rom_image(REGION_TYPE_GFX1, "", 0x200000),
    rom_image(REGION_TYPE_GFX2, "", 0x800000), rom_image(REGION_TYPE_SOUND1, "", 0x400000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord bucky{"bucky",     "",
                           "1992",      "Bucky O'Hare (World version EA)",
                           "Konami",    construct_bucky,
                           moo_ports,   bucky_roms,
                           ORIENT_ROT0, init_moo};

constexpr GameRecord games[] = {
    {"moo", "", "1992", "Wild West C.O.W.boys of Moo Mesa (US)", "Konami", construct_moo, moo_ports,
     moo_roms, ORIENT_ROT0, init_moo},
    bucky,
    clone_of(bucky, "buckyua", "Bucky O'Hare (US version UA)"),
};

}  // namespace

// A const at namespace scope is private to its source file by default; `extern` lets the rest of
// the program refer to the table.
extern const GameTable moo_games{games};

}  // namespace vesk
