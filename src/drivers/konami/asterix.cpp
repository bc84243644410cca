// Konami's Asterix board, 1992: a 68000 with the K054157's four tile layers, the K053244/K053245
// sprites whose codes take their upper bits from a bank register, the K053251 that orders and
// colours them, its settings in a serial EEPROM; a Z80 with a YM2151 and a K053260, through whose
// registers the two CPUs talk. Tile layer 2 lies above the sprites.
#include "audio/fm/ym2151.h"
#include "audio/pcm/k053260.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/konami_mixer_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Writes from the 68000 leave a control byte and a sprite bank word in `board`, and the frame's
// drawing turns these and the chips' registers into tables for the tile and sprite callbacks. The
// callbacks do no more than look things up, so the tables must be ready before the layers are
// updated and the sprites drawn. To reach the Z80, the 68000 writes K053260 registers and then
// raises an IRQ; the Z80 paces itself with an NMI that it arms through a timer.
constexpr int sound_cpu = 1;

// Only `control` and `spritebank` go into a saved state. The sprite banks are worked out again
// after a load, and the tile banks, colour bases and layer order are set anew in each frame.
struct {
    u8 control = 0;
    u16 spritebank = 0;
    // Null until the machine starts; the sound CPU's write that arms the NMI relies on it being
    // set.
    Timer* nmi_timer = nullptr;

    std::array<u32, 4> spritebanks{};
    std::array<u32, 4> tilebanks{};
    int sprite_colorbase = 0;
    std::array<int, 4> layer_colorbase{};
    K053251Layers<3> layers{};  // the order of this frame
} board;

// The line stays asserted after this, until the sound CPU's next write to 0xfc00 clears it.
void sound_nmi(int) { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_ASSERT); }

// Each 3-bit field of the bank word, moved to bits 12-14 of a sprite code.
void set_spritebanks() {
    // Bank word 0x00d1 holds the fields 1, 2, 3 and 0 from the bottom up, which become 0x1000,
    // 0x2000, 0x3000 and 0.
    for (size_t i = 0; i < board.spritebanks.size(); ++i) {
        board.spritebanks[i] = u32(board.spritebank >> (3 * i) & 7) << 12;
    }
    // The chip itself is given just the lowest field.
    K053244_bankselect(board.spritebank & 7);
}

void machine_start_asterix() {
    start_state("asterix", board, board.control, board.spritebank);
    tmnt_board_start();
    board.nmi_timer = board_timer("asterix", "sound nmi", sound_nmi);
    // A load restores the bank word but not the four values made from it, so they are rebuilt
    // here; otherwise sprites would use the old banks until the next write.
    ss_register_postload_func(set_spritebanks);
}

// --- Video --------------------------------------------------------------------------------------

void asterix_tile_callback(K054157Tile& tile) {
    // The 16-bit word packs the tile in bits 0-9, one of four banks in 10-11, the flip in 12 and
    // the colour in 13-15. Word 0xb405 means tile 5 of bank 1, flipped, colour 5; if that bank's
    // entry is 0xc00, the code becomes 0xc05.
    const u32 code = tile.code;
    tile.flags = bit(code, 12) ? TILEINFO_FLIP_X : 0;
    tile.color = (bits(code, 13, 3) + u32(board.layer_colorbase[size_t(tile.layer)])) & 0x7f;
    tile.code = (code & 0x3ff) | board.tilebanks[bits(code, 10, 2)];
}

// Attribute bits 5-7 form the priority that is weighed against the sorted layers, and bits 0-4 the
// colour: 0xa5 gives priority 0x28 and colour 5. Priority is read first, as the next line drops
// those bits. Of the code, bits 12-13 choose a bank, so 0x2345 with 0x3000 in entry 2 becomes
// 0x3345.
void asterix_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = k053251_sprite_mask(int((sprite.color & 0xe0) >> 2), board.layers);
    sprite.color = u32(board.sprite_colorbase) | (sprite.color & 0x1f);
    sprite.code = (sprite.code & 0xfff) | board.spritebanks[bits(sprite.code, 12, 2)];
}

constexpr int asterix_scroll_offsets[16] = {-89, 0, -89, 0, -89, 0, -89, 0,
                                            -89, 0, -89, 0, -89, 0, -89, 0};

// The K053251's start gives no result to test, so it stands apart; the two others decide between
// them whether the video starts.
bool video_start_asterix() {
    K053251_vh_start();
    return K054157_vh_start(REGION_TYPE_GFX1, false, asterix_scroll_offsets, 0, 1, 2, 3,
                            asterix_tile_callback) &&
           K053245_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, asterix_sprite_callback);
}

void video_update_asterix(Bitmap* bitmap, const Rectangle* clip) {
    // Refreshed before the tilemaps are updated, because the tile callback adds these banks to
    // each code.
    for (size_t i = 0; i < board.tilebanks.size(); ++i) {
        board.tilebanks[i] = u32(K054157_get_lookup(int(i))) << 10;
    }
    // The mixer's input for each tile layer, by layer number. Input CI1 is missing because it
    // belongs to the sprites.
    constexpr std::array<int, 4> color_inputs = {K053251_CI0, K053251_CI2, K053251_CI3,
                                                 K053251_CI4};
    for (size_t layer = 0; layer < color_inputs.size(); ++layer) {
        const int base = K053251_get_palette_index(color_inputs[layer]);
        // Tiles already looked up carry the old colour base, so a layer whose base has changed is
        // marked for a new look-up; one whose base is the same is spared the work.
        if (board.layer_colorbase[layer] == base) continue;
        board.layer_colorbase[layer] = base;
        K054157_mark_layer_dirty(int(layer));
    }
    board.sprite_colorbase = K053251_get_palette_index(K053251_CI1);
    // Calls the tile callback, so the banks, the colour bases and the dirty marks have to be
    // settled by now.
    K054157_tilemap_update();

    // Tile layers behind the sorted places 0, 1 and 2. They must keep step with the inputs CI0,
    // CI2 and CI4 in the sort that follows.
    constexpr std::array<int, 3> layers = {0, 1, 3};
    // Stored in `board` because the sprite callback compares each sprite's priority with these
    // layers later in the frame.
    board.layers = K053251_sort_layers(std::array{K053251_get_priority(K053251_CI0),
                                                  K053251_get_priority(K053251_CI2),
                                                  K053251_get_priority(K053251_CI4)});
    const auto& order = board.layers.order;

    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, 0, clip);
    // `order` holds places in `layers`, the rearmost first. An order of 2, 0, 1 draws tile layers
    // 3, 0 and 1 and tags them 1, 2 and 4, so a tag tells the depth and not the layer.
    for (size_t i = 0; i < order.size(); ++i) {
        K054157_tilemap_draw(bitmap, clip, layers[size_t(order[i])], 0, 1u << i);
    }
    // A shadow darkens what lies under it but not the sprites drawn after it, which lie behind.
    shadow_priority_unmark = true;
    K053245_sprites_draw(bitmap, clip);
    // Drawn after the sprites, so it covers them without a mask, and its tag of 0 leaves the
    // priority map as it was.
    K054157_tilemap_draw(bitmap, clip, 2, 0, 0);
}

// --- The main CPU's ports -----------------------------------------------------------------------

void asterix_eeprom_w(u32, u16 data, u16 mem_mask) {
    // The control bits lie in the low byte; a write to the high byte alone must not disturb the
    // EEPROM's lines.
    if (!accessing_low_byte(mem_mask)) return;
    board.control = u8(data);
    eeprom_lines(bit(data, 0), bit(data, 1), bit(data, 2));
    K054157_set_tile_bank(bit(data, 5));
}

u16 asterix_eeprom_r(u32, u16) {
    // The EEPROM's bit is ORed in at bit 8. The port declares 0x0300 as active high and unused, so
    // it reads 0 there and the bit comes through unchanged.
    return u16(eeprom_service_masked(eeprom_read_bit() << 8 | input_port_read(1), 0x400));
}

// The offset counts words, so 0x380200 and 0x380202 read the chip's registers 2 and 3.
u16 asterix_sound_r(u32 offset, u16) { return K053260_read(0, offset + 2); }

// The value written does not matter; the write itself is the signal.
void asterix_sound_irq_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); }

void asterix_spritebank_w(u32, u16 data, u16 mem_mask) {
    // Merging under the mask lets a byte write change half of the word and keep the other half,
    // and the banks are then made from the full word.
    combine_data(board.spritebank, data, mem_mask);
    set_spritebanks();
}

// The 68000 gets its level 5 interrupt at vertical blank only while the K054157 has it enabled.
void asterix_interrupt() {
    if (K054157_is_IRQ_enabled()) generate_interrupt(5, LINE_HOLD);
}

// --- The sound CPU ------------------------------------------------------------------------------

// Each write arms one NMI, five microseconds on.
void asterix_sound_arm_nmi_w(u32, u8) {
    // The Z80 takes an NMI on an edge, so the line must drop before the timer can raise it again.
    // Without this the first NMI would be the last.
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_CLEAR);
    timer_arm(board.nmi_timer, 0.000005);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> asterix_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,               HANDLER_ROM},
    {0x100000, 0x107fff, HANDLER_RAM,               HANDLER_RAM},
    {0x180000, 0x1807ff, K053245_word_r,            K053245_word_w},
    {0x180800, 0x180fff, HANDLER_RAM,               HANDLER_RAM},
    {0x200000, 0x20000f, K053244_word_r,            K053244_word_w},
    {0x280000, 0x280fff, HANDLER_RAM,               {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x300000, 0x30001f, lsb_r<K053244_r>,          lsb_w<K053244_w>},
    {0x380000, 0x380001, in_port_0_word_r,          {}},
    {0x380002, 0x380003, asterix_eeprom_r,          {}},
    {0x380100, 0x380101, {},                        asterix_eeprom_w},
    {0x380200, 0x380203, asterix_sound_r,           {}},
    {0x380200, 0x380201, {},                        K053260_0_lsb_w},
    {0x380300, 0x380301, {},                        asterix_sound_irq_w},
    {0x380400, 0x380401, {},                        asterix_spritebank_w},
    {0x380500, 0x38051f, {},                        lsb_w<K053251_w>},
    {0x380600, 0x380601, HANDLER_NOP,               HANDLER_NOP},
    {0x380700, 0x380707, {},                        K054157_b_word_w},
    {0x400000, 0x400fff, K054157_ram_half_word_r,   K054157_ram_half_word_w},
    {0x420000, 0x421fff, K054157_rom_word_r,        {}},
    {0x440000, 0x44003f, {},                        K054157_reg_word_w},
};

// The K053260's registers at 0xfa00 are this CPU's end of the exchange with the 68000, which reads
// two of them at 0x380200.
constexpr MapRow<u8> asterix_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf801, 0xf801, YM2151_status_0_r, YM2151_data_0_w},
    {0xfa00, 0xfa2f, K053260_0_r,       K053260_0_w},
    {0xfc00, 0xfc00, {},                asterix_sound_arm_nmi_w},
    {0xfe00, 0xfe00, {},                YM2151_select_0_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface asterix_eeprom{
    7, 8, "111000", "111100", "1100100000000", "1100000000000", "1100110000000"};

constexpr YM2151Interface asterix_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(50, 50)}};

constexpr K053260Interface asterix_k053260{
    .num = 1, .clock = {3'579'545}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {{70, 70}}};

void construct_asterix(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(asterix_map)
        .vblank_irq(asterix_interrupt);
    // Added second, which makes it index 1, the value of `sound_cpu`.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'000'000)->memory(asterix_sound_map);
    md.machine_start_fn = machine_start_asterix;
    // The EEPROM's contents are loaded and saved through this handler, so the settings last from
    // one run to the next.
    md.nvram_fn = tmnt_eeprom_nvram_handler<asterix_eeprom, 10>;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // The palette RAM at 0x280000 is 4 KB, or 2048 words of one colour each.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_asterix, video_update_asterix);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", asterix_ym2151);
    mdesc_add_sound(md, "k053260", asterix_k053260);
}

// Rearranges the tile and sprite ROMs in place; the sound samples need no such step.
void init_asterix() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto asterix_player(int player) {
    // Bit 0x40 is left open, because the two ports that use this fill it differently: a third coin
    // on the first, nothing on the second. The start button follows the player number, and a
    // player other than 1 gets the second one.
    return join(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(player, {0x10, 0x20}),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

// Bit 8 of the second port carries the EEPROM's data.
constexpr auto asterix_ports =
    join(port(asterix_player(1), active_low(0x40, IPT_COIN3), active_low(0x0100, IPT_COIN1),
              active_low(0x0200, IPT_COIN2), active_low(0x0400, IPT_COIN4),
              active_low(0xf800, IPT_UNUSED)),
         port(asterix_player(2), active_low(0x40, IPT_UNUSED), active_high(0x0300, IPT_UNUSED),
              service_switch(0x0400), active_low(0xf800, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto asterix_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0xc0000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x100000), rom_image(REGION_TYPE_GFX2, "", 0x400000),
         rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord asterix{"asterix",     "",
                             "1992",        "Asterix (World ver. EAD)",
                             "Konami",      construct_asterix,
                             asterix_ports, asterix_roms,
                             ORIENT_ROT0,   init_asterix};

// The clones differ from the parent in name and title alone and share its ports, ROM layout and
// init function.
constexpr GameRecord games[] = {
    asterix,
    clone_of(asterix, "astrxeac", "Asterix (World ver. EAC)"),
    clone_of(asterix, "astrxeaa", "Asterix (World ver. EAA)"),
};

}  // namespace

extern const GameTable asterix_games{games};

}  // namespace vesk
