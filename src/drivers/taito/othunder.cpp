// Taito's Operation Thunderbolt board: a 68000 with a TC0100SCN, a TC0110PCR, a TC0220IOC whose
// fourth register is a serial EEPROM's, and sprites built from a sprite-map ROM as grids of zoomed
// chunks; a Z80 behind the TC0140SYT plays a YM2610. Two light guns are analog ports, and the
// crosshairs follow the calibration that the game keeps in its RAM.
#include "drivers/taito/taito_board.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0110pcr.h"

namespace vesk {
namespace {

// The 68000's own RAM, published by its map row so that the crosshair code can read the game's
// calibration from it.
MappedRam<u16> work_ram;
// 0x600 bytes, or 192 entries of four words.
MappedRam<u16> sprite_ram;

struct {
    // Null until othunder_start creates it; lightgun_w arms it for 10,000 cycles of the main CPU,
    // about 0.83 ms at 12 MHz.
    Timer* gun_timer = nullptr;
} board;

// Level 6 ranks above the vertical blank's level 5 on a 68000, so it can break into that handler.
// LINE_HOLD keeps the line up until the CPU takes the interrupt.
void gun_interrupt(int) { cpu_set_irq_line(0, 6, LINE_HOLD); }

void othunder_start() {
    taito_board_start();
    board.gun_timer = board_timer("othunder", "gun", gun_interrupt);
}

// Words 0 to 3 are ports 5 to 8: X and Y of the first gun, then of the second. Those numbers rest
// on the order of the ports list below.
u16 lightgun_r(u32 offset, u16) { return offset < 4 ? u16(input_port_read(int(offset) + 5)) : 0; }

// A write starts the guns' converter, which interrupts when it is done.
void lightgun_w(u32, u16, u16) { timer_arm(board.gun_timer, 10'000 / cpu_cycles_per_second(0)); }

// --- Sprites ------------------------------------------------------------------------------------

// Four chunks across and eight down, from the first entry of sprite RAM to the last, each under
// those drawn before it, so that the first ends on top. A sprite wholly behind those drawn before
// shows nothing.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, int y_offset) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!sprite_ram.base || !gfx) return;
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    // Indexed by bit 15 of word 1. 0xfc also hides the sprite under codes 2 and 3, the upper
    // background; 0xf0 lets it show there.
    constexpr u32 primasks[2] = {0xf0, 0xfc};
    const std::span<const u16> ram = sprite_ram.span();
    // Both masks hide the sprites under codes 4 to 7, which the text layer marks.
    ChunkPainter painter(bitmap, clip, primasks[0] & primasks[1]);
    for (size_t entry = 0; entry < ram.size() / 4; ++entry) {
        const u16* const w = &ram[4 * entry];
        // Thirteen bits reach 8192 maps of 32 words, which is exactly the 0x80000 bytes of the
        // USER1 region.
        const u32 number = w[3] & 0x1fff;
        // Map 0 stands for an empty entry; the entries after it still count.
        if (number == 0) continue;
        // Sizes in pixels, 1 to 128. Four chunks of 16 by eight of 8 make 64 x 64, so a field of
        // 63 draws at natural size and 127 at double.
        const int zx = (w[2] & 0x7f) + 1, zy = (w[0] >> 9) + 1;
        const bool flip_x = bit(w[1], 14), flip_y = bit(w[3], 15);
        int x = w[1] & 0x1ff, y = y_offset + (w[0] & 0x1ff);
        // Nine-bit places past 320 lie left of or above the screen: 511 becomes -1 in x. In y the
        // offset is added first, so 511 + 3 = 514 becomes 2.
        if (x > 320) x -= 512;
        if (y > 320) y -= 512;
        const bool hidden = painter.hidden({x, x + zx - 1, y, y + zy - 1});
        // With the error log on, a hidden sprite still goes through the loop below so that its
        // missing chunks are counted; it is not drawn.
        if (hidden && !error_log_enabled()) continue;
        const ChunkGrid chunks(x, y, zx, zy, 4, 8);
        std::array<u32, 32> codes;
        u32 invalid = 0;
        // k runs along the rows of the screen grid, and a flip changes which map word fills a
        // place. Map 5 starts at word 160: flipped in x its first chunk is word 163, flipped both
        // ways word 191. The pixels within each chunk are flipped by draw_grid, so both halves are
        // needed.
        for (int k = 0; k < 32; ++k) {
            const int px = k & 3, py = k >> 2;
            const u32 at = number * 32 + u32(flip_y ? 7 - py : py) * 4 + u32(flip_x ? 3 - px : px);
            const u16 code = sprite_map_word(map, at);
            // 0xffff in the map means no chunk at this place: it is counted for the log and handed
            // on as a gap.
            if (code == 0xffff) ++invalid;
            codes[size_t(k)] = code == 0xffff ? ChunkPainter::no_chunk : code;
        }
        if (!hidden) {
            painter.draw_grid(gfx, codes, chunks, bits(w[2], 8, 8), flip_x, flip_y,
                              primasks[bit(w[1], 15)]);
        }
        log_invalid_chunks(number, invalid);
    }
}

// --- Video --------------------------------------------------------------------------------------

bool othunder_video_start() {
    // gfxnum is 1 because the tiles are the second entry of graphics; the sprites' chunks are the
    // first.
    if (!tc0100scn_start({.gfxnum = 1, .x_offset = 4})) return false;
    return !tc0110pcr_present() || tc0110pcr_start();
}

// The calibration of each gun's axes in work RAM, X then Y.
constexpr GunAxis gun_axes[4] = {
    {0x2848 / 2, 0xa046 / 2, 0xa028 / 2, 0xa056 / 2, 0xa058 / 2, 0xa04e / 2, 0xa050 / 2},
    {0x284a / 2, 0xa048 / 2, 0xa030 / 2, 0xa05a / 2, 0xa05c / 2, 0xa052 / 2, 0xa054 / 2},
    {0x284c / 2, 0xa04a / 2, 0xa038 / 2, 0xa066 / 2, 0xa068 / 2, 0xa05e / 2, 0xa060 / 2},
    {0x284e / 2, 0xa04c / 2, 0xa040 / 2, 0xa06a / 2, 0xa06c / 2, 0xa062 / 2, 0xa064 / 2},
};

void othunder_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tc0100scn_update();
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    // Cleared before the layers write their codes, which the sprites drawn after them are tested
    // against.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tc0100scn_draw_layer(bitmap, clip, 0, lower, TILEMAP_IGNORE_TRANSPARENCY, 1);
    tc0100scn_draw_layer(bitmap, clip, 0, lower ^ 1, 0, 2);
    tc0100scn_draw_layer(bitmap, clip, 0, 2, 0, 4);
    draw_sprites(bitmap, clip, 3);
    // Port 9 is the "Show Gun Target" switch; with it off the frame is finished here.
    if (!bit(input_port_read(9), 0)) return;
    for (int gun = 0; gun < 2; ++gun) {
        // gun_axes holds X and Y in turn, so gun 1 uses entries 2 and 3. 320 and 240 are the
        // visible width and height, 160 and 120 their halves.
        const int x = taito_gun_position(work_ram, gun_axes[2 * gun], 160, 320);
        const int y = taito_gun_position(work_ram, gun_axes[2 * gun + 1], 120, 240);
        bitmap_draw_crosshair(bitmap, x, y + 2, clip);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> main_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x090000, 0x09000f, taito_ioc_eeprom_r, taito_ioc_eeprom_w},
    {0x100000, 0x100007, tc0110pcr_data_r,   tc0110pcr_indexed_bgr_w},
    {0x400000, 0x4005ff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x500000, 0x500007, lightgun_r,         lightgun_w},
    {0x600000, 0x600003, {},                 HANDLER_NOP},
};
// clang-format on
constexpr auto main_map =
    join_maps(main_rows, tc0100scn_at<0, 0x200000>, tc0140syt_lsb_at<0x300000>);

// A reference, so the shared table is used under a short name and not copied.
constexpr auto& sound_map = taito_ym2610_sound_map<HANDLER_BANK10, taito_sound_bank_w<10, 7>>;

// --- Machine ------------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x8_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};

// The 68000 must be added first: gun_interrupt and lightgun_w address it as CPU 0.
void construct_othunder(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(main_map).vblank_irq(gen_irq5_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = othunder_start;
    md.nvram_fn = eeprom_nvram_handler<taito_gun_eeprom>;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, othunder_video_start, othunder_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", taito_ym2610<>);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());

// One axis of one gun as a full eight-bit analog port; the player is merged into the type.
constexpr auto gun(u32 type, int player) {
    return port(analog(0xff, type | ipf_player(player), {.sensitivity = 25, .key_delta = 15}));
}

// The order matters, since the code reads ports by number: the guns must stay at 5 to 8 and the
// crosshair switch at 9.
constexpr auto ports = join(
    switches, switches,
    port(active_low(0x03, IPT_UNKNOWN), active_low(0x04, IPT_COIN2), active_low(0x08, IPT_COIN1),
         active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_UNKNOWN),
         active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(active_low(0xff, IPT_UNUSED)),
    port(active_low(0x01, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x02, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x04, IPT_BUTTON2 | ipf_player(1)),
         active_low(0x08, IPT_BUTTON2 | ipf_player(2)), active_low(0xf0, IPT_UNKNOWN)),
    gun(IPT_AD_STICK_X, 1), gun(IPT_AD_STICK_Y, 1), gun(IPT_AD_STICK_X, 2), gun(IPT_AD_STICK_Y, 2),
    port(on_when_high(0x01, "Show Gun Target")));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto othunder_roms = unnamed(
    join(taito_program(0x80000, 0x40000), taito_sound_program(3),
         rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x80000, {"", "", "", ""}), rom_image(REGION_TYPE_USER1, "", 0x80000),
         rom_image(REGION_TYPE_SOUND1, "", 0x80000), rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord othunder{"othunder",
                              "",
                              "1988",
                              "Operation Thunderbolt (World)",
                              "Taito Corporation Japan",
                              construct_othunder,
                              ports,
                              othunder_roms,
                              ORIENT_FLIP_X};

// The US set differs from its parent only in names and manufacturer; it shares the constructor,
// ports and ROM list.
constexpr GameRecord games[] = {
    othunder,
    clone_of(othunder, "othundu", "Operation Thunderbolt (US)",
             {.manufacturer = "Taito America Corporation"}),
};

}  // namespace

// extern gives the const table a name that other files can link to.
extern const GameTable othunder_games{games};

}  // namespace vesk
