// Comad's Zero Zone board: a 68000 with one layer of 8x8 tiles stored column by column, kept drawn
// in a bitmap and redrawn only where it changed; and a Z80 with an OKI M6295 that takes its
// commands by interrupt.
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// Describes one machine to the emulator and supplies the handlers it runs. The 68000's writes to
// tile RAM store a word and flag its tile; the draw function repaints flagged tiles into
// `generic_bitmap`, then copies that to the screen. The handlers share `tile_ram`, which a map row
// publishes, and `videoram_dirty`, which the video start must size before either is used. Sound
// commands leave through the write at 0x084000, and the Z80 picks them up from the latch at
// 0xa000.
constexpr int sound_cpu = 1;
// Matches the map row 0x09ce00-0x09d9ff: 0xc00 bytes are 1536 words, 48 columns of 32.
constexpr u32 tile_count = 48 * 32;

MappedRam<u16> tile_ram;  // a word a tile: bits 0-11 the code, 12-15 the colour

// --- Video --------------------------------------------------------------------------------------

bool zerozone_video_start() {
    // Must come first, since the dirty flags are sized from it. It counts bytes, so there are more
    // flags than tiles.
    videoram_size = tile_ram.size;
    // The write handler and the draw loop index the flags by tile number without a check of their
    // own, so a shorter array has to stop the start here.
    return video_start_generic() && videoram_dirty.size() >= tile_count;
}

void zerozone_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = tile_ram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    // Compared after the merge, so a byte write that leaves the word as it was costs no redraw.
    if (word != old) videoram_dirty[offset] = 1;
}

// Tile i lies in column i / 32 and row i mod 32.
void zerozone_screen_draw(Bitmap* bitmap, const Rectangle*) {
    const bool all = vh_attribute_changed();
    for (u32 i = 0; i < tile_count; ++i) {
        // The exchange stands first so that it runs even when `all` is set; otherwise flags would
        // survive a full redraw and those tiles be drawn again next frame.
        if (!std::exchange(videoram_dirty[i], 0) && !all) continue;
        const u16 word = tile_ram[i];
        // Word 0x3123 at i = 33 draws code 0x123 in colour 3 at x 8, y 8. Opaque drawing lets pen
        // 0 cover what the old tile left.
        drawgfx(generic_bitmap, Machine->gfx[0], word & 0x0fffu, word >> 12, false, false,
                8 * int(i / 32), 8 * int(i % 32), nullptr, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- The board ----------------------------------------------------------------------------------

u16 zerozone_input_r(u32 offset, u16) {
    // Offsets count words, so 4 is address 0x080008. Player 1 fills the low byte of word 1 and
    // player 2 the high byte; words 2, 3, 6 and 7 are logged and read 0.
    switch (offset) {
    case 0: return input_port_read(0);
    case 1: return u16(input_port_read(1) | input_port_read(2) << 8);
    case 4: return u16(input_port_read(4) << 8);
    case 5: return input_port_read(3);
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped memory address %06x\n",
                         activecpu_get_pc_byte(), 0x080000 + 2 * offset);
        return 0;
    }
}

constexpr SoundCommand zerozone_command{.cpu = sound_cpu, .vector = 0xff};

// clang-format off
constexpr MapRow<u16> zerozone_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x08000f, zerozone_input_r, {}},
    {0x084000, 0x084001, {},               msb_w<command_w<zerozone_command>>},
    {0x088000, 0x0881ff, HANDLER_RAM,      {paletteram16_BBBBGGGGRRRRxxxx_w, &paletteram16}},
    {0x09ce00, 0x09d9ff, HANDLER_RAM,      {zerozone_videoram_w, &tile_ram}},
    {0x0c0000, 0x0cffff, HANDLER_RAM,      HANDLER_RAM},
    {0x0f8000, 0x0f87ff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0x9800, 0x9800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xa000, 0xa000, sound_latch_r,       {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout = nibble_layout(8, 8, LeftNibble::high);

constexpr GraphicsDecodeEntry zerozone_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 256},
};

constexpr OKIM6295Interface zerozone_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

void construct_zerozone(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(zerozone_map)
        .vblank_irq(gen_irq1_hold);
    // Has to be the second CPU added, because `sound_cpu` addresses it by index 1.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    // The full size is that of the 48 by 32 tiles; columns 1 to 46 and rows 2 to 29 are visible,
    // 368 by 224 pixels.
    mdesc_set_screen(md, 384, 256, {8, 375, 16, 239});
    md.video_flags = VIDEO_MARKS_DIRTY;
    md.gfx_decode_list = zerozone_graphics;
    // One colour for each word of the palette RAM at 0x088000-0x0881ff.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, zerozone_video_start, zerozone_screen_draw);
    mdesc_add_sound(md, "", zerozone_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // Bit 0x80 has no row and so reads 0, while the named bits read 1 at rest.
    return port(joystick_4way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20, 0x40}));
}

// The order sets the numbers that `zerozone_input_r` reads: 0 coins and starts, 1 and 2 the
// players, 3 and 4 the DIP switches. A port inserted earlier would shift those after it.
constexpr auto zerozone_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_UNKNOWN),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xe0, IPT_UNKNOWN)),
    player(1), player(2),
    port(unknown_settings<0x07>("Coinage"), unknown_switches<0x38>(),
         unknown_settings<0xc0>("Unknown")),
    port(unknown_switches<0x03>(), unknown_settings<0x0c>("Unknown"), unknown_switches<0x70>(),
         service_mode(0x80)));
// clang-format on

constexpr auto zerozone_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_interleaved(0, 0x10000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
                 rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_SOUND1, 0x40000), rom_series(0, 0x20000, {"", ""})));

constexpr GameRecord games[] = {
    {"zerozone", "", "1993", "Zero Zone", "Comad", construct_zerozone, zerozone_ports,
     zerozone_roms, ORIENT_ROT0},
};

}  // namespace

// A const at namespace scope is local to its file by default; `extern` lets other files link to
// the table.
extern const GameTable zerozone_games{games};

}  // namespace vesk
