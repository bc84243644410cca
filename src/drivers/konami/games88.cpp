// Konami's '88 Games board: a KONAMI CPU whose line-control instruction banks its program by
// copying ROM into its low 8 KB, where the palette RAM may also lie; the K052109 tiles, the
// K051960 sprites and a K051316 rotating layer of 4 bits a pixel; 2 KB of battery-backed RAM for
// the world records; and a Z80 with a YM2151 and two uPD7759s for speech.
#include "audio/fm/ym2151.h"
#include "audio/speech/upd7759.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Line-control instructions reach games88_banking, which refills the low program window, moves the
// palette in or out of it and sets flags in `board`. The register handlers read such flags to
// route the CPU's accesses, and the frame's drawing reads one to choose the order of the layers.
// Machine start registers the state for saving; reset installs the banking callback and points
// paletteram at the palette. The video chips' callbacks turn raw attributes into codes, colours
// and priorities. The sound CPU chooses a speech chip first and then feeds it.
constexpr int main_clock = 3'000'000;
constexpr int sound_clock = 3'579'545;

// Half of a bank, and also the whole palette: 2048 colours of two bytes are 0x1000 bytes, so the
// two can trade places.
constexpr u32 window_bytes = 0x1000;
constexpr u32 palette_home = 0x20000;  // where the palette lies while the window shows ROM

// The whole struct is saved with the machine's state. A field added here must also be passed to
// start_state, or loading would leave it as it was.
struct {
    std::array<u8, 0x800> banked_ram{};  // behind 0x3800 while the video bank is on
    bool videobank = false;
    // Chooses between the K051316's ROM and RAM for reads at 0x3800, and counts only while the
    // video bank is off.
    bool zoom_rom_read = false;
    bool layer_priority = false;
    bool palette_in_window = false;  // at 0x1000, in place of the bank's second half
    u8 speech_chip = 0;
    u8 cheat_step = 0;
} board;

u8* program() { return region_base(REGION_TYPE_CPU1); }

// Works the pointer out from the flag alone and moves no bytes, so it serves at reset, after a
// load and in the middle of a move.
void place_palette() {
    paletteram = program() + (board.palette_in_window ? window_bytes : palette_home);
}

void machine_start_88games() {
    start_state("games88", board, board.banked_ram, board.videobank, board.zoom_rom_read,
                board.layer_priority, board.palette_in_window, board.speech_chip, board.cheat_step);
    // The window and the palette's home are written by copies, past the map's RAM.
    state_save_add_items("games88", 0, "window", program(), 2 * window_bytes);
    // Saved even while the palette lies in the window, since the list of saved ranges is fixed and
    // can't follow the flag.
    state_save_add_items("games88", 0, "palette", program() + palette_home, window_bytes);
    // paletteram is an address in this run's memory, so it isn't saved but worked out again once
    // palette_in_window has been loaded.
    ss_register_postload_func(place_palette);
}

// --- Banking ------------------------------------------------------------------------------------

void move_palette(bool into_window) {
    // With bit 3 unchanged the palette is already in place, and the copy would run from a range
    // onto itself.
    if (board.palette_in_window == into_window) return;
    // The old place has to be noted before place_palette changes the pointer.
    u8* const from = paletteram;
    board.palette_in_window = into_window;
    place_palette();
    std::copy_n(from, window_bytes, paletteram);
}

// Bits 0-2 pick an 8 KB bank, whose first half goes to 0x0000 and, with bit 3 clear, its second
// half to 0x1000 in the palette's place.
void games88_banking(int lines) {
    error_log_printf("%04x: bank select %02x\n", activecpu_get_pc_byte(), lines);
    // The eight banks fill 0x10000 to 0x1ffff, just below the palette's home. Lines of 0x13 give
    // bank 3 at 0x16000; bit 3 is clear, so both halves are copied, and bit 4 turns the video bank
    // on.
    const u32 bank = 0x10000 + (u32(lines) & 7) * 0x2000;
    // The bytes are copied and not mapped, so whatever the program wrote to 0x0000-0x0fff is lost
    // at the next bank select.
    std::copy_n(program() + bank, window_bytes, program());
    if (bit(lines, 3)) {
        // The bank's second half isn't copied in this case, as it would overwrite the colours just
        // brought in.
        move_palette(true);
    } else {
        // The palette must leave before the ROM is copied over it, or its colours would be lost.
        move_palette(false);
        std::copy_n(program() + bank + window_bytes, window_bytes, program() + window_bytes);
    }
    board.videobank = bit(lines, 4);
    K052109_set_RMRD_line(bit(lines, 5));
    board.layer_priority = bit(lines, 7);
}

void machine_init_88games() {
    konami_line_control_callback = games88_banking;
    // move_palette copies from paletteram, so the pointer must be set before the first bank
    // select. The flag itself isn't reset here.
    place_palette();
}

// --- Video --------------------------------------------------------------------------------------

constexpr int layer_colorbase[3] = {64, 0, 16};
// Each user has sixteen colours: layer 1 from 0, layer 2 from 16, sprites from 32, the rotating
// layer from 48 and layer 0 from 64, so none overlap.
constexpr int sprite_colorbase = 32;
constexpr int zoom_colorbase = 48;

// The code must be built before the colour is replaced, as both come from the same byte. On layer
// 0, code 0x12 with colour 0x35 and bank 2 becomes code 0x2512 and colour 64 + 3 = 67.
void games88_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x0f) << 8 | u32(tile.bank) << 12;
    tile.color = u32(layer_colorbase[tile.layer]) + ((tile.color & 0xf0) >> 4);
}

// Bit 5 becomes the priority that the drawing selects by. A raw colour of 0x2a gives priority 1
// and colour 32 + 10 = 42.
void games88_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bit(sprite.color, 5);
    sprite.color = sprite_colorbase + (sprite.color & 0x0f);
}

// The colour is replaced last because the flip and the code are read from it. A raw 0xd3 flips the
// tile, adds 0x300 to the code and gives colour 48 + 2 + 8 = 58.
void games88_zoom_callback(u32& code, u32& color, u32& flags) {
    flags = bit(color, 6) ? TILEINFO_FLIP_X : 0;
    code |= (color & 0x07) << 8;
    color = zoom_colorbase + ((color & 0x38) >> 3) + ((color & 0x80) >> 4);
}

bool video_start_88games() {
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, games88_tile_callback) &&
           K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, games88_sprite_callback) &&
           K051316_vh_start_chip0(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_PEN, 0, games88_zoom_callback);
}

void video_update_88games(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // Both orders run from back to front. Sprites of priority 1 lie just above the back layer in
    // the first, but under layer 0 alone in the second.
    if (board.layer_priority) {
        // The back layer is drawn without transparency, so it covers what the last frame left and
        // the bitmap needs no clearing.
        K052109_tilemap_draw(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
        K051960_sprites_draw(bitmap, clip, 1, 1);
        K052109_tilemap_draw(bitmap, clip, 2, 0, 0);
        K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
        K051960_sprites_draw(bitmap, clip, 0, 0);
        K051316_zoom_draw(0, bitmap, clip, 0, 0);
    } else {
        K052109_tilemap_draw(bitmap, clip, 2, TILEMAP_IGNORE_TRANSPARENCY, 0);
        K051316_zoom_draw(0, bitmap, clip, 0, 0);
        K051960_sprites_draw(bitmap, clip, 0, 0);
        K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
        K051960_sprites_draw(bitmap, clip, 1, 1);
        K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
    }
}

// --- The main CPU's registers --------------------------------------------------------------------

u8 games88_bankedram_r(u32 offset) {
    if (board.videobank) return board.banked_ram[offset % board.banked_ram.size()];
    // Only reads are switched to the ROM; a write with the video bank off goes to the chip's RAM
    // in either case.
    return board.zoom_rom_read ? K051316_rom_0_r(offset) : K051316_ram_0_r(offset);
}

void games88_bankedram_w(u32 offset, u8 data) {
    if (board.videobank) {
        board.banked_ram[offset % board.banked_ram.size()] = data;
    } else {
        K051316_ram_0_w(offset, data);
    }
}

void games88_5f84_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board.zoom_rom_read = bit(data, 2);
    // Bits 3-7 do nothing here but bring up the message.
    if (data & 0xf8) ui_popup_message("5f84 = %02x", data);
}

// While the cheat's button is held, each read of the buttons steps through four patterns.
u8 games88_cheat_r(u32) {
    // Every mask keeps bits 1, 3, 5 and 7, so those inputs pass through unchanged. Bits 0 and 4,
    // then 2 and 6, are the first and third buttons of players 1 and 2; with all inputs at rest
    // the reads give 0xee, 0xff, 0xbb and 0xaa in turn.
    constexpr u8 masks[4] = {0xee, 0xff, 0xbb, 0xaa};
    u8 value = u8(input_port_read(1));
    // The cheat's button is active low, so a clear bit means it is held. On release the step stays
    // where it was.
    if (!bit(input_port_read(0), 3)) {
        value = (value | 0x55) & masks[board.cheat_step % 4];
        board.cheat_step = (board.cheat_step + 1) % 4;
    }
    return value;
}

// --- The sound CPU's registers -------------------------------------------------------------------

void games88_speech_control_w(u32, u8 data) {
    // Stored first, since the two calls below act on the chip just chosen, and kept for the
    // message bytes that follow.
    board.speech_chip = bit(data, 2);
    UPD7759_reset_w(board.speech_chip, bit(data, 1));
    UPD7759_start_w(board.speech_chip, !bit(data, 0));
}

// The byte carries no chip number: it goes to the chip named by the last control write, or to chip
// 0 if there was none.
void games88_speech_msg_w(u32, u8 data) { UPD7759_port_w(board.speech_chip & 1, data); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> games88_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,        HANDLER_RAM},
    {0x1000, 0x1fff, HANDLER_RAM,        paletteram_xBBBBBGGGGGRRRRR_be_w},
    {0x2000, 0x2fff, HANDLER_RAM,        HANDLER_RAM},
    {0x3000, 0x37ff, HANDLER_RAM,        {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x3800, 0x3fff, games88_bankedram_r, games88_bankedram_w},
    {0x5f84, 0x5f84, {},                 games88_5f84_w},
    {0x5f88, 0x5f88, {},                 watchdog_kick_w},
    {0x5f8c, 0x5f8c, {},                 sound_latch_w},
    {0x5f90, 0x5f90, {},                 sound_irq_trigger_w},
    {0x5f94, 0x5f94, in_port_0_r,        {}},
    {0x5f95, 0x5f95, games88_cheat_r,    {}},
    {0x5f96, 0x5f96, in_port_2_r,        {}},
    {0x5f97, 0x5f97, in_port_3_r,        {}},
    {0x5f9b, 0x5f9b, in_port_4_r,        {}},
    {0x5fc0, 0x5fcf, {},                 K051316_reg_0_w},
    {0x4000, 0x7fff, K052109_051960_r,   K052109_051960_w},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> games88_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, {},                games88_speech_msg_w},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xe000, 0xe000, {},                games88_speech_control_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr YM2151Interface ym2151_interface{
    .num = 1, .baseclock = sound_clock, .mixing_level = {stereo_levels(75, 75)}};

// The order of the regions matters: speech_chip 0 plays from SOUND1 and 1 from SOUND2.
constexpr UPD7759Interface upd7759_interface{.num = 2,
                                             .volume = {30, 30},
                                             .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                             .mode = UPD7759_MODE_STANDALONE};

void construct_88games(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, main_clock)
        ->memory(games88_map)
        .vblank_irq(k052109_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(games88_sound_map);
    md.machine_start_fn = machine_start_88games;
    md.machine_reset_fn = machine_init_88games;
    // Works on the base and length that the main map records for 0x3000-0x37ff, so moving that row
    // changes what is kept.
    md.nvram_fn = generic_nvram_handler_00;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    // The visible part is 304 by 224 pixels: 104 to 407 across and 16 to 239 down.
    mdesc_set_screen(md, 512, 256, {104, 407, 16, 239});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_88games, video_update_88games);

    mdesc_add_sound(md, "ym", ym2151_interface);
    mdesc_add_sound(md, "upd", upd7759_interface);
}

// Only the tile and sprite ROMs are reordered; the K051316's GFX3 stays as it was loaded.
void init_88games() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto two_players(int first) {
    // The low four bits belong to `first` and the high four to the next player, so 3 gives players
    // 3 and 4 with their own start buttons.
    return port(buttons(first, {0x01, 0x02, 0x04}),
                active_low(0x08, first == 1 ? IPT_START1 : IPT_START3),
                buttons(first + 1, {0x10, 0x20, 0x40}),
                active_low(0x80, first == 1 ? IPT_START2 : IPT_START4));
}

// The order fixes the port numbers. games88_cheat_r counts on the cheat's button in port 0 and on
// players 1 and 2 in port 1, so a port put in earlier would shift them.
constexpr auto games88_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_BUTTON4 | IPF_CHEAT_ONLY, "Run Like Hell Cheat"),
         on_when_low(0x10, "Flip Screen"),
         dip(0x20, "World Records", {{0x20, "Don't Erase", is_default}, {0x00, "Erase on Reset"}}),
         service_mode(0x40), unknown_switches<0x80>()),
    two_players(1), two_players(3), konami_coinage_no_zero,
    port(unknown_switches<0x1f>(),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         on_when_low(0x80, "Demo Sounds", is_default)));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000 and the banks from 0x10000, then the palette's home.
constexpr auto games88_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x21000), rom_load("cpu1.bin", 0x8000, 0x18000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_GFX1, 0x80000),
         unnamed_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_GFX3, 0x40000),
         unnamed_image(REGION_TYPE_PROMS, 0x100), unnamed_image(REGION_TYPE_SOUND1, 0x20000),
         unnamed_image(REGION_TYPE_SOUND2, 0x20000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord games88{
    "88games",     "",           "1988",      "'88 Games", "Konami", construct_88games,
    games88_ports, games88_roms, ORIENT_ROT0, init_88games};

constexpr GameRecord games[] = {
    games88,
    clone_of(games88, "konami88", "Konami '88"),
    clone_of(games88, "hypsptsp", "Hyper Sports Special (Japan)"),
};

}  // namespace

// A const object has internal linkage by default, so `extern` is needed for other sources to reach
// the table.
extern const GameTable games88_games{games};

}  // namespace vesk
