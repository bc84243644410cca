// Konami's GI Joe board, 1992: a 68000 with the K054157's four tile layers, the K053246/K053247
// sprites, the K053251 that orders and colours them, its settings in a serial EEPROM; a Z80 with a
// K054539 whose timer interrupts it. Tile layer 0 lies above the sprites.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k054539.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Each frame takes its colours and layer order afresh from the K053251, draws three tile layers
// from back to front while marking the priority map, and then lets the sprites be masked by those
// marks. The sprite callback depends on the order stored in `board`, so sorting has to come before
// the sprites are drawn. The main CPU's control word drives the EEPROM's lines and the sprite
// chip, and one of its bits also enables an interrupt. The two CPUs talk through sound latches,
// with one interrupt raised by the main CPU and another by the K054539.
constexpr int sound_cpu = 1;

// Only control2 is saved. The other fields are worked out again from the K053251 in each video
// update.
struct {
    u8 control2 = 0;

    int sprite_colorbase = 0;
    // Also remembers the last frame's bases, so that a change can be noticed.
    std::array<int, 4> layer_colorbase{};
    K053251Layers<3> layers{};  // the order of this frame
} board;

void machine_start_gijoe() {
    start_state("gijoe", board, board.control2);
    tmnt_board_start();
}

// --- Video --------------------------------------------------------------------------------------

void gijoe_tile_callback(K054157Tile& tile) { k054157_banked_tile(tile, board.layer_colorbase); }

// The top three bits become an even priority from 0 to 14, which is weighed against this frame's
// layers. A raw colour of 0xa5 gives priority 10 and colour 5 on top of the sprites' base.
void gijoe_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0xe0) >> 4), board.layers);
    // The base is joined by OR, which equals adding only while its low five bits are clear.
    sprite.color = u32(board.sprite_colorbase) | (sprite.color & 0x1f);
}

constexpr int gijoe_scroll_offsets[16] = {-92, 0, -92, 0, -92, 0, -92, 0,
                                          -92, 0, -92, 0, -92, 0, -92, 0};

// The K053251 is started on its own; the result is true only if both the tile and the sprite chip
// start, and a failure of the first skips the second.
bool video_start_gijoe() {
    K053251_vh_start();
    return K054157_vh_start(REGION_TYPE_GFX1, false, gijoe_scroll_offsets, 0, 1, 2, 3,
                            gijoe_tile_callback) &&
           K053247_vh_start(REGION_TYPE_GFX2, 48, 23, 0, 1, 2, 3, gijoe_sprite_callback);
}

void video_update_gijoe(Bitmap* bitmap, const Rectangle* clip) {
    // Tile layers 0 to 3 take their colours from the K053251's inputs 1 to 4; input 0 is left for
    // the sprites.
    for (size_t layer = 0; layer < board.layer_colorbase.size(); ++layer) {
        const int base = K053251_get_palette_index(int(layer) + 1);
        // Tiles take their colour from the base when they are built, so a layer is rebuilt only
        // when its base has changed.
        if (board.layer_colorbase[layer] == base) continue;
        board.layer_colorbase[layer] = base;
        K054157_mark_layer_dirty(int(layer));
    }
    board.sprite_colorbase = K053251_get_palette_index(K053251_CI0);
    // Must follow the loop above, so that the layers marked dirty are rebuilt with the new bases.
    K054157_tilemap_update();

    // Entry 0 stands for tile layer 1, entry 1 for layer 2 and entry 2 for layer 3. Layer 0 is
    // left out because it is drawn last whatever its priority.
    board.layers = K053251_sort_layers(std::array{K053251_get_priority(K053251_CI2),
                                                  K053251_get_priority(K053251_CI3),
                                                  K053251_get_priority(K053251_CI4)});
    const auto& order = board.layers.order;

    // Marks from the last frame would otherwise hide sprites in the wrong places.
    bitmap_fill(priority_map, 0, clip);
    // No layer here is drawn as opaque, so where all of them are transparent the old picture would
    // show through.
    bitmap_fill(bitmap, 0, clip);
    for (size_t i = 0; i < order.size(); ++i) {
        // The mark tells the place in the order and not the layer's number. With an order of 2, 0,
        // 1, layer 3 is drawn first with mark 1, layer 1 next with mark 2 and layer 2 last with
        // mark 4.
        K054157_tilemap_draw(bitmap, clip, order[i] + 1, 0, 1u << i);
    }
    // Needs both the finished priority map and board.layers, from which the callback makes each
    // sprite's mask.
    K053247_sprites_draw(bitmap, clip);
    K054157_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// --- The main CPU's ports -----------------------------------------------------------------------

void gijoe_control2_w(u32, u16 data, u16 mem_mask) {
    // A write to the high byte alone must change nothing, or it would move the EEPROM's lines with
    // bits the program never sent.
    if (!accessing_low_byte(mem_mask)) return;
    // Kept for two readers: the program, which can read it back, and gijoe_interrupt, which tests
    // bit 5.
    board.control2 = u8(data);
    eeprom_lines(bit(data, 0), bit(data, 1), bit(data, 2));
    K053246_set_OBJCHA_line(bit(data, 6));
}

u16 gijoe_control2_r(u32, u16) { return board.control2; }

u16 gijoe_eeprom_r(u32, u16) {
    // The shift binds before the OR, so the EEPROM's bit lands in bit 8. Port 0 declares that bit
    // active high and unused, so it rests at 0 and doesn't disturb the data. 0x800 is the service
    // switch's bit in the same port.
    return u16(eeprom_service_masked(eeprom_read_bit() << 8 | input_port_read(0), 0x800));
}

// The address alone matters: any write raises the interrupt, whatever its data or mask.
void gijoe_sound_irq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

u16 gijoe_sound_status_r(u32, u16) { return sound_latch_read(2) & 0xff; }

// IRQ 5 at the vertical blank, and IRQ 6 at both interrupts of the frame where bit 5 asks for it.
void gijoe_interrupt() {
    // The K054157's own enable gates both interrupts, so while it is off bit 5 of the control word
    // has no effect.
    if (!K054157_is_IRQ_enabled()) return;
    // The count is 0 at one of the frame's two calls. With bit 5 set a frame therefore brings one
    // IRQ 5 and two IRQ 6, or 120 IRQ 6 a second at 60 frames.
    if (cpu_getiloops() == 0) generate_interrupt(5, LINE_HOLD);
    if (bit(board.control2, 5)) generate_interrupt(6, LINE_HOLD);
}

// Handed to the K054539 as its interrupt callback. The Z80 can't mask an NMI, so the timer gets
// through even while interrupts are disabled.
void gijoe_sound_nmi() { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> gijoe_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x100fff, K053247_word_r,        K053247_word_w},
    {0x110000, 0x110007, {},                    K053246_word_w},
    {0x120000, 0x121fff, K054157_ram_word_r,    K054157_ram_word_w},
    {0x122000, 0x123fff, {},                    K054157_ram_word_w},
    {0x130000, 0x131fff, K054157_rom_word_r,    HANDLER_NOP},
    {0x160000, 0x160007, {},                    K054157_b_word_w},
    {0x170000, 0x170001, {},                    HANDLER_NOP},
    {0x180000, 0x18ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x190000, 0x190fff, HANDLER_RAM,           {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x1a0000, 0x1a001f, {},                    lsb_w<K053251_w>},
    {0x1b0000, 0x1b003f, {},                    K054157_reg_word_w},
    {0x1c000c, 0x1c000d, {},                    answered_command_w<2>},
    {0x1c0014, 0x1c0015, gijoe_sound_status_r,  {}},
    {0x1d0000, 0x1d0001, {},                    gijoe_sound_irq_w},
    {0x1e0000, 0x1e0001, in_port_2_word_r,      {}},
    {0x1e0002, 0x1e0003, in_port_3_word_r,      {}},
    {0x1e4000, 0x1e4001, in_port_1_word_r,      {}},
    {0x1e4002, 0x1e4003, gijoe_eeprom_r,        {}},
    {0x1e8000, 0x1e8001, gijoe_control2_r,      gijoe_control2_w},
    {0x1f0000, 0x1f0001, K053246_word_r,        {}},
};

// The YM2151 is on the board, but no address reaches it.
constexpr MapRow<u8> gijoe_sound_map[] = {
    {0x0000, 0xebff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xfa2f, K054539_0_r,       K054539_0_w},
    {0xfc00, 0xfc00, {},                sound_latch2_w},
    {0xfc02, 0xfc02, sound_latch_r,     {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface gijoe_eeprom{
    7, 8, "011000", "011100", "0100100000000", "0100000000000", "0100110000000"};

constexpr YM2151Interface gijoe_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(50, 50)}};

constexpr K054539Interface gijoe_k054539{.num = 1,
                                         .clock = 48'000,
                                         .region = {REGION_TYPE_SOUND1},
                                         .mixing_level = {{100, 100}},
                                         .irq = {gijoe_sound_nmi}};

void construct_gijoe(MachineDescription& md) {
    // Two calls a frame are what gijoe_interrupt expects; with one, IRQ 6 would come at half its
    // rate.
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(gijoe_map)
        .vblank_irq(gijoe_interrupt, 2);
    // The sound CPU has to be added second, because sound_cpu is its index, 1, in this order.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'000'000)->memory(gijoe_sound_map);
    md.machine_start_fn = machine_start_gijoe;
    md.nvram_fn = tmnt_eeprom_nvram_handler<gijoe_eeprom, 0xaa0>;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_NEEDS_6BITS_PER_GUN;
    // Shows 288 by 224 pixels: 112 to 399 across and 16 to 239 down.
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // 2048 colours of one word each match the 0x1000 bytes of palette RAM at 0x190000.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_gijoe, video_update_gijoe);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", gijoe_ym2151);
    mdesc_add_sound(md, "k054539", gijoe_k054539);
}

// The two regions differ in their interleave, two ways for the tiles and four for the sprites, so
// the calls can't be exchanged.
void init_gijoe() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_4(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto gijoe_player(int player, int shift) {
    // Moves a mask to the player's byte: with a shift of 8, 0x04 becomes 0x0400. The cast is
    // needed because the shift yields an int.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    // Seven bits are used, from 0x01 to 0x40. The eighth bit of each byte is left for the switch
    // that the port adds beside the player.
    return join(
        joystick_8way(player,
                      {.up = at(0x04), .down = at(0x08), .left = at(0x01), .right = at(0x02)}),
        buttons(player, {at(0x10), at(0x20), at(0x40)}));
}

// Bits 8 and 9 of the first port carry the EEPROM's data.
constexpr auto gijoe_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_START3),
         active_low(0x08, IPT_START4), active_low(0x00f0, IPT_UNUSED),
         active_high(0x0300, IPT_UNUSED), active_low(0x0400, IPT_UNUSED), service_switch(0x0800),
         active_low(0xf000, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0x00f0, IPT_UNUSED),
         active_low(0x0100, IPT_SERVICE1), active_low(0x0200, IPT_SERVICE2),
         active_low(0x0400, IPT_SERVICE3), active_low(0x0800, IPT_SERVICE4),
         active_low(0xf000, IPT_UNUSED)),
    port(gijoe_player(1, 0), dip(0x80, "Sound", {{0x00, "Mono"}, {0x80, "Stereo", is_default}}),
         gijoe_player(2, 8),
         dip(0x8000, "Coin mechanism", {{0x8000, "Common", is_default}, {0x0000, "Independant"}})),
    port(gijoe_player(3, 0), dip(0x80, "Players", {{0x00, "2"}, {0x80, "4", is_default}}),
         gijoe_player(4, 8), active_low(0x8000, IPT_UNUSED, "Unused")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto gijoe_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0x100000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x200000), rom_image(REGION_TYPE_GFX2, "", 0x400000),
         rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord gijoe{"gijoe",         "",          "1992",     "GI Joe (World)", "Konami",
                           construct_gijoe, gijoe_ports, gijoe_roms, ORIENT_ROT0,      init_gijoe};

constexpr GameRecord games[] = {
    gijoe,
    clone_of(gijoe, "gijoeu", "GI Joe (US)"),
};

}  // namespace

// Without `extern` a const table would be visible in this source alone.
extern const GameTable gijoe_games{games};

}  // namespace vesk
