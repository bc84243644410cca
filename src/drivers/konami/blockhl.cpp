// Konami's Block Hole board (1989): a KONAMI CPU whose line instructions choose the program bank
// and lay the palette RAM over 2 KB of work RAM, the K052109 tiles and K051960 sprites, and a Z80
// with a YM2151.
#include "audio/fm/ym2151.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Most of the board's control runs through the KONAMI CPU's line instruction, which calls
// `blockhl_banking` instead of writing to an address. That call sets the program bank and decides
// whether the window at 0x5800 shows the palette or plain RAM, and the window's two handlers and
// the vertical blank interrupt then follow what it stored. The reset must have installed the
// callback and the palette pointer before the program uses either. Depth is made by drawing:
// sprites go down in two passes between the three tile layers, with no priority map.
constexpr u32 banked_bytes = 0x800;

// `ram` holds what the program sees in the window while the palette is not selected; it keeps its
// contents while the palette lies over it.
struct {
    u8 rom_bank = 0;  // 0 to 3
    bool palette_selected = false;
    u8 ram[banked_bytes]{};
} board;

// The palette lies in the program's region, past the banks.
void machine_start_blockhl() {
    start_state("blockhl", board, board.rom_bank, board.palette_selected, board.ram);
    // Saved apart from `board`, because these 0x800 bytes belong to the region and not to the
    // struct.
    state_save_add_u8("blockhl", 0, "palette", region_base(REGION_TYPE_CPU1) + 0x18000, 0x800);
}

void blockhl_banking(int lines) {
    board.rom_bank = u8(bits(lines, 0, 2));
    // Two bits reach banks 0 to 3, and the last ends at 0x18000, just where the palette begins.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + board.rom_bank * 0x2000u);
    coin_counter_update(0, bit(lines, 3));
    coin_counter_update(1, bit(lines, 4));
    // The sense is inverted: bit 5 clear brings in the palette, set brings back the work RAM.
    board.palette_selected = !bit(lines, 5);
    K052109_set_RMRD_line(bit(lines, 6));
    // Reports the lines when bit 7 is clear or bit 2 is set; by then the other bits have already
    // taken effect.
    if ((lines & 0x84) != 0x80)
        error_log_printf("%04x: setlines %02x\n", activecpu_get_pc_byte(), lines);
}

void machine_init_blockhl() {
    konami_line_control_callback = blockhl_banking;
    // No row of the map binds the palette, as it shares its window with the work RAM, so the
    // pointer is set by hand.
    paletteram = region_base(REGION_TYPE_CPU1) + 0x18000;
}

// The program takes its interrupt only while it runs from the first bank.
void blockhl_interrupt() {
    // A blank that falls while another bank is in place is skipped, not put off.
    if (K052109_is_IRQ_enabled() && board.rom_bank == 0) generate_interrupt(0, LINE_HOLD);
}

u8 blockhl_bankedram_r(u32 offset) {
    // The mapped window is itself 0x800 bytes long, so this changes no offset that comes from the
    // map; it keeps the index inside the array for other callers.
    offset %= banked_bytes;
    return board.palette_selected ? paletteram[offset] : board.ram[offset];
}

void blockhl_bankedram_w(u32 offset, u8 data) {
    offset %= banked_bytes;
    if (board.palette_selected) {
        // Palette writes go through the palette handler, so that the colour on screen changes
        // along with the byte.
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset, data);
    } else {
        board.ram[offset] = data;
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 layer_colors[3] = {0, 16, 32};  // F, A, B

// Attribute bits 0-3 extend the code and bits 5-7 give one of eight colours within the layer. On
// layer 1, attribute 0x6c adds 0xc00 to the code and gives colour 16 + 3 = 19.
void blockhl_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x0f) << 8;
    tile.color = layer_colors[tile.layer % 3] + ((tile.color & 0xe0) >> 5);
}

// Priority here is a pass number, 0 or 1, that the video update selects by; it is not a mask.
// Attribute 0x15 gives pass 1 and colour 48 + 5 = 53.
void blockhl_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bit(sprite.color, 4);
    sprite.color = 48 + (sprite.color & 0x0f);
}

void video_update_blockhl(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // The rear layer is drawn with its transparent pixels too, so it covers the clip area and the
    // bitmap needs no clearing first.
    K052109_tilemap_draw(bitmap, clip, 2, TILEMAP_IGNORE_TRANSPARENCY, 0);
    // Sprites of priority 1 go under layers 1 and 0; those of priority 0, drawn after layer 1, go
    // under layer 0 alone.
    K051960_sprites_draw(bitmap, clip, 1, 1);
    K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> blockhl_map[] = {
    {0x1f84, 0x1f84, {},                  sound_latch_w},
    {0x1f88, 0x1f88, {},                  sound_irq_trigger_w},
    {0x1f8c, 0x1f8c, {},                  watchdog_kick_w},
    {0x1f94, 0x1f94, in_port_4_r,         {}},
    {0x1f95, 0x1f95, in_port_0_r,         {}},
    {0x1f96, 0x1f96, in_port_1_r,         {}},
    {0x1f97, 0x1f97, in_port_2_r,         {}},
    {0x1f98, 0x1f98, in_port_3_r,         {}},
    {0x0000, 0x3fff, K052109_051960_r,    K052109_051960_w},
    {0x4000, 0x57ff, HANDLER_RAM,         HANDLER_RAM},
    {0x5800, 0x5fff, blockhl_bankedram_r, blockhl_bankedram_w},
    {0x6000, 0x7fff, HANDLER_BANK1,       HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Writes to 0xe00c and 0xe00d are accepted and have no effect.
constexpr MapRow<u8> blockhl_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xe00c, 0xe00d, {},                HANDLER_NOP},
};
// clang-format on

constexpr YM2151Interface blockhl_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(60, 60)}};

void construct_blockhl(MachineDescription& md) {
    // In this CPU's map the rows for the latch, watchdog and inputs come before the wide row at
    // 0x0000-0x3fff that also spans their addresses, so their order matters.
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)
        ->memory(blockhl_map)
        .vblank_irq(blockhl_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(blockhl_sound_map);
    md.machine_start_fn = machine_start_blockhl;
    md.machine_reset_fn = machine_init_blockhl;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // The window's 0x800 bytes at two per colour make 1024 entries.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, k052109_k051960_start<blockhl_tile_callback, blockhl_sprite_callback>,
                    video_update_blockhl);
    mdesc_add_sound(md, "ym", blockhl_ym2151);
}

// Both graphics regions are put in the chips' order in place, once the ROMs are loaded.
void init_blockhl() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto blockhl_player(int player, u32 start) {
    // The two players' ports differ just in the start button on bit 7, so the caller passes it in.
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, start));
}

// The order fixes the port numbers that the map reads: players in 0 and 1, coinage in 2 and the
// other switches in 3 at 0x1f95-0x1f98, then the coins and service in 4 at 0x1f94. The difficulty
// values count within their field, so 2 stands for 0x40 under the mask 0x60.
constexpr auto blockhl_ports = join(
    blockhl_player(1, IPT_START1), blockhl_player(2, IPT_START2), konami_coinage_free_play_port,
    port(dip(0x01, "Lives", {{0x01, "1", is_default}, {0x00, "2"}}), unknown_switches<0x1e>(),
         dip_field(
             0x60, "Difficulty",
             {{3, "Easy"}, {2, "Normal", is_default}, {1, "Difficult"}, {0, "Very Difficult"}}),
         konami_demo_sounds),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_UNUSED), on_when_low(0x10, "Flip Screen"), unknown_switches<0x20>(),
         service_mode(0x40), unknown_switches<0x80>()));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000, the banks from 0x10000; the palette RAM lies past them.
constexpr auto blockhl_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x18800), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x20000),
         rom_image(REGION_TYPE_GFX2, "", 0x20000), rom_image(REGION_TYPE_PROMS, "", 0x100)));

constexpr GameRecord blockhl{
    "blockhl",     "",           "1989",      "Block Hole", "Konami", construct_blockhl,
    blockhl_ports, blockhl_roms, ORIENT_ROT0, init_blockhl};

// `quarth` takes its machine, ports and ROM layout from `blockhl`.
constexpr GameRecord games[] = {
    blockhl,
    clone_of(blockhl, "quarth", "Quarth (Japan)"),
};

}  // namespace

extern const GameTable blockhl_games{games};

}  // namespace vesk
