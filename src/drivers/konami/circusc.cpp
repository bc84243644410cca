// Konami's Circus Charlie: a 6809 with a 32 x 32 character layer whose columns 10-31 scroll up and
// down together while the left ten stay, tiles that can stand in front of the sprites, and two
// sprite lists that a register chooses between. The sound board is a Z80 with two SN76496 and an
// 8-bit DAC, which it paces by a timer read from its own cycle count.
#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> circusc_videoram;
// The rows of circusc_map that name these objects bind them to their RAM, so the video code reads
// the bytes that the CPU writes.
MappedRam<u8> circusc_colorram;
MappedRam<u8> circusc_scroll;
MappedRam<u8> circusc_spritebank;
MappedRam<u8> sprites;    // the list that bit 0 of the bank chooses when set
MappedRam<u8> sprites_2;  // and when clear
// Null until video_start_circusc has run. The write handlers below name this variable itself, so
// they see the layer once it is created.
Tilemap* layer;

// The same index serves both RAMs. Bit 5 of the attribute, shifted left by 3, is worth 256: code
// byte 0x12 with attribute 0x75 gives tile 0x112, color 5, a horizontal flip and class 1.
void circusc_tile(u32 index) {
    const u8 attr = circusc_colorram[index];
    tile_info_set(0, circusc_videoram[index] + ((attr & 0x20u) << 3), attr & 15,
                  tile_flips(bit(attr, 6), bit(attr, 7)));
    tile_info.priority = bit(attr, 4);
}

bool video_start_circusc() {
    layer = tilemap_new(circusc_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!layer) return false;
    // One scroll value for each of the 32 columns is what allows the left ten to stay still.
    tilemap_set_scroll_col_count(layer, 32);
    return true;
}

// circusc_tile reads both RAMs, so writes to either must reach the layer. Through plain RAM
// handlers, a tile already drawn could stay on screen unchanged.
constexpr auto& circusc_videoram_w = tile_ram_w<circusc_videoram, layer>;
constexpr auto& circusc_colorram_w = tile_ram_w<circusc_colorram, layer>;

void circusc_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }
// The row covers 0x0003-0x0004, so the offset, 0 or 1, is the number of the counter.
void circusc_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

// The tiles of class 1 lie behind the sprites, those of class 0 in front of them.
void video_update_circusc(Bitmap* bitmap, const Rectangle* clip) {
    // The scroll register is plain RAM with no handler of its own, so its current value is applied
    // to the columns at each frame.
    for (int column = 0; column < 32; ++column) {
        tilemap_set_col_yscroll(layer, column, column < 10 ? 0 : circusc_scroll[0]);
    }
    tilemap_render(bitmap, clip, layer, 1);

    // Each list is 0x100 bytes, or 64 sprites of four bytes: code, attribute, x and y. The choice
    // is made once a frame, so a single list supplies the whole picture.
    const MappedRam<u8>& list = bit(circusc_spritebank[0], 0) ? sprites : sprites_2;
    const bool flipped = screen_flipped_x;
    walk_sprites<4>(list.span(), [&](auto sprite) {
        const u8 attr = sprite[1];
        const KonamiPlace at =
            konami8_turned({sprite[2], sprite[3], bit(attr, 6), bit(attr, 7)}, flipped);
        // The x counter has eight bits: a sprite that runs past one side edge goes on at the
        // other, 256 pixels across (to the right when the screen is flipped).
        for (const int x : {at.x, at.x + (flipped ? 256 : -256)}) {
            // Each sprite is drawn twice and the clip drops what falls outside. At x = 250 the
            // second copy lies at -6 and shows the part that ran off the right edge. Transparency
            // goes by the color looked up, not the raw pixel value, so several pixel values can be
            // transparent within one color set.
            drawgfx(bitmap, Machine->gfx[1], sprite[0] + ((attr & 0x20u) << 3), attr & 15,
                    at.flip_x, at.flip_y, x, at.y, clip, DRAW_COLOR, 0);
        }
    });
    tilemap_render(bitmap, clip, layer, 0);
}

// --- Sound --------------------------------------------------------------------------------------

constexpr int sound_cpu = 1;

void circusc_sh_irqtrigger_w(u32, u8) {
    // The line stays raised until the Z80 accepts the interrupt. In interrupt mode 0 the vector
    // 0xff is the instruction RST 38h, which leads to the same address as mode 1.
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
}

// Sixteen steps, each of 582.5 cycles.
u8 circusc_sh_timer_r(u32) { return u8(4 * u64{cpu_gettotalcycles()} / 2330 & 0x0f); }

// clang-format off
constexpr MapRow<u8> circusc_map[] = {
    {0x0000, 0x0000, {},          circusc_flipscreen_w},
    {0x0001, 0x0001, {},          interrupt_enable_w},
    {0x0003, 0x0004, {},          circusc_coin_counter_w},
    {0x0005, 0x0005, {},          {HANDLER_RAM, &circusc_spritebank}},
    {0x0400, 0x0400, {},          watchdog_kick_w},
    {0x0800, 0x0800, {},          sound_latch_w},
    {0x0c00, 0x0c00, {},          circusc_sh_irqtrigger_w},
    {0x1000, 0x1000, in_port_0_r, {}},
    {0x1001, 0x1001, in_port_1_r, {}},
    {0x1002, 0x1002, in_port_2_r, {}},
    {0x1400, 0x1400, in_port_3_r, {}},
    {0x1800, 0x1800, in_port_4_r, {}},
    {0x1c00, 0x1c00, {},          {HANDLER_RAM, &circusc_scroll}},
    {0x3000, 0x33ff, HANDLER_RAM, {circusc_colorram_w, &circusc_colorram}},
    {0x3400, 0x37ff, HANDLER_RAM, {circusc_videoram_w, &circusc_videoram}},
    {0x3800, 0x38ff, HANDLER_RAM, {HANDLER_RAM, &sprites_2}},
    {0x3900, 0x39ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0x2000, 0x3fff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Reads of 0x8000 give the timer. After 1165 cycles it is 4 * 1165 / 2330 = 2, and it returns to 0
// every 9320 cycles, about 384 times a second at this CPU's clock. The 64-bit product in the
// handler keeps the multiplication by 4 from overflowing.
constexpr MapRow<u8> circusc_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,        HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,        HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,      {}},
    {0x8000, 0x8000, circusc_sh_timer_r, {}},
    {0xa000, 0xa000, {},                 HANDLER_NOP},
    {0xa001, 0xa001, {},                 SN76496_command_0_w},
    {0xa002, 0xa002, {},                 SN76496_command_1_w},
    {0xa003, 0xa003, {},                 DAC_data_0_w},
    {0xa004, 0xa004, {},                 HANDLER_NOP},
    {0xa07c, 0xa07c, {},                 HANDLER_NOP},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry circusc_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_sprite_layout, 256, 16},
};

// The two halves of the color table must agree with circusc_graphics: characters use entries 0-255
// and sprites 256-511, each as 16 sets of 16.
void palette_init_circusc(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256});
}

// Both chips run at half the sound CPU's 3,579,545 Hz, rounded down.
constexpr SN76496Interface circusc_sn76496_interface{
    .num = 2, .baseclock = {1'789'772, 1'789'772}, .mixing_level = {100, 100}};

constexpr DACInterface circusc_dac_interface{.num = 1, .mixing_level = {100}};

void construct_circusc(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'048'000)->memory(circusc_map).vblank_irq(gen_irq0_hold);
    // The sound CPU has no periodic interrupt. It is interrupted only by the main CPU's write to
    // 0x0c00, and keeps time between commands by polling its timer.
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(circusc_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = circusc_graphics;
    // The 32 colors are reached through 512 table entries, 256 for the characters and 256 for the
    // sprites.
    mdesc_set_palette(md, 32, 512, palette_init_circusc);
    mdesc_set_video(md, video_start_circusc, video_update_circusc);
    mdesc_add_sound(md, "sn76496", circusc_sn76496_interface);
    mdesc_add_sound(md, "dac", circusc_dac_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto circusc_player(int player) {
    // The mask 0xec is what remains of the byte after left, right and the button, which use 0x13.
    return port(joystick_8way(player, {.left = 0x01, .right = 0x02}), buttons(player, {0x10}),
                active_low(0xec, IPT_UNUSED));
}

// The order gives the port numbers that the map reads: 0-2 at 0x1000-0x1002, the coinage as 3 at
// 0x1400 and the game switches as 4 at 0x1800.
constexpr auto circusc_ports = join(
    konami_service_port, circusc_player(1), circusc_player(2),
    konami_coinage_known_port("Free Play"),
    port(dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "20000 70000", is_default}, {0x00, "30000 80000"}}),
         unknown_settings<0x10>("Unknown"),
         dip(0x60, "Difficulty",
             {{0x60, "Easy"}, {0x40, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         konami_demo_sounds));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto circusc_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x6000, 0xa000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x4000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0xc000, REGIONFLAG_DISPOSE), konami8_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord circusc{"circusc", "", "1984", "Circus Charlie", "Konami",
    construct_circusc, circusc_ports, circusc_roms, ORIENT_ROT90};

constexpr auto centuri = "Konami (Centuri licence)";

// The clones share the parent's machine, ports and ROM layout; the two Centuri sets also replace
// the manufacturer.
constexpr GameRecord games[] = {
    circusc,
    clone_of(circusc, "circusc2", "Circus Charlie (no level select)"),
    clone_of(circusc, "circuscc", "Circus Charlie (Centuri)", {.manufacturer = centuri}),
    clone_of(circusc, "circusce", "Circus Charlie (Centuri, earlier)", {.manufacturer = centuri}),
};
// clang-format on

}  // namespace

// The extern gives this const table external linkage, while games itself stays private to the
// file, so other drivers can use the same name.
extern const GameTable circusc_games{games};

}  // namespace vesk
