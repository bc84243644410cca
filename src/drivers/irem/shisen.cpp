// The Sichuan II board: a Z80 tile-matching game with one 64 x 32 screen of characters, whose
// program and character bank are switched together, and the M72's Z80 sound system.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/irem/m72_audio.h"

namespace vesk {
namespace {

MappedRam<u8> shisen_videoram;  // two bytes a cell: the code, then its top bits and colour
MappedRam<u8> shisen_palette;   // red, green and blue planes of 256 bytes
// Set by video_start_shisen; the video RAM and bank handlers pass it on without a test, so it must
// exist before the main CPU's first write to either.
Tilemap* screen_layer;

struct {
    u8 gfxbank = 0;  // the characters' bits 12-14
} board;

void machine_start_shisen() {
    m72_audio_start();
    start_state("shisen", board, board.gfxbank);
}

// The three parts make a 15-bit code, up to 0x7fff, which just covers the 32768 characters of the
// layout. With bank 2, code byte 0x41 and attributes 0x35, the cell shows character 0x2541 in
// colour 3.
void cell(u32 index) {
    const u8 attributes = shisen_videoram[2 * index + 1];
    tile_info_set(
        0, u32(board.gfxbank & 7) << 12 | (attributes & 0x0fu) << 8 | shisen_videoram[2 * index],
        attributes >> 4);
}

// 64 x 32 cells of 8 x 8 fill the 512 x 256 screen exactly, so no scroll is set. A null tilemap is
// reported as a failed start.
bool video_start_shisen() {
    screen_layer = tilemap_new(cell, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    return screen_layer != nullptr;
}

void video_update_shisen(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, screen_layer);
}

// A byte written with its old value leaves the cell alone. Otherwise either byte of the pair
// dirties the same cell: offsets 0x82 and 0x83 both give cell 0x41, row 1, column 1.
void shisen_videoram_w(u32 offset, u8 data) {
    if (shisen_videoram[offset] == data) return;
    shisen_videoram[offset] = data;
    tilemap_dirty_tile(screen_layer, offset >> 1);
}

// Five bits of each plane.
void shisen_paletteram_w(u32 offset, u8 data) {
    // Stored before the levels are worked out, since they are read back from this RAM and one of
    // them is the byte just written.
    shisen_palette[offset] = data;
    // The low byte of the offset picks the colour and the rest the plane, so 0x234 is the blue of
    // colour 0x34.
    const u32 color = offset & 0xff;
    const auto level = [&](u32 plane) {
        const u8 v = shisen_palette[plane + color] & 0x1f;
        // Repeating the top bits at the bottom spreads five bits over the full range: 0x1f becomes
        // 0xff, 0x10 becomes 0x84 and 0 stays 0.
        return u8(v << 3 | v >> 2);
    };
    palette_set_color(color, level(0), level(0x100), level(0x200));
}

// One 4-bit coinage switch, read by the program in either of two meanings as the coin mode says.
u8 shisen_dsw1_r(u32) {
    const u8 coinage = input_port_read(5);
    // With the switches at 0x3a, mode 1 (bit set) gives 0xa0, the cast dropping what is shifted
    // past bit 7, and mode 2 gives 0x30.
    const u8 nibble = bit(input_port_read(4), 2) ? u8(coinage << 4) : u8(coinage & 0xf0);
    return u8(input_port_read(3) | nibble);
}

void shisen_coinctrl_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 2));
    // The mask leaves out the two counter bits, so 0x01, 0x03, 0x05 and 0x07 pass silently and any
    // other value is logged.
    if ((data & 0xf9) != 1) error_log_printf("coin ctrl = %02x\n", data);
}

// Bits 0-2 choose the 16 KB seen at 0x8000 and bits 3-5 the character bank. 0x1a maps the program
// from 0x18000 and takes characters from 0x3000 up. Bank 7 starts at 0x2c000 and ends with the
// region; bits 6 and 7 are only logged.
void shisen_bankswitch_w(u32, u8 data) {
    if (data >= 64) error_log_printf("bank switch %02x\n", data);
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 7u));
    const u8 gfxbank = (data >> 3) & 7;
    if (gfxbank != board.gfxbank) {
        board.gfxbank = gfxbank;
        // The bank is part of each cell's code, so a change makes the whole map stale. The test
        // above spares that work when only the program bank moves.
        tilemap_dirty_all(screen_layer);
    }
}

// clang-format off
constexpr MapRow<u8> shisen_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc800, 0xcaff, HANDLER_RAM, {shisen_paletteram_w, &shisen_palette}},
    {0xd000, 0xdfff, HANDLER_RAM, {shisen_videoram_w, &shisen_videoram}},
    {0xe000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Port 5 has no address of its own here: the program sees its switches only through shisen_dsw1_r.
constexpr MapRow<u8> shisen_ports[] = {
    {0x00, 0x00, shisen_dsw1_r, shisen_coinctrl_w},
    {0x01, 0x01, in_port_4_r, m72_sound_command_w},
    {0x02, 0x02, in_port_0_r, shisen_bankswitch_w},
    {0x03, 0x03, in_port_1_r, {}},
    {0x04, 0x04, in_port_2_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0xfd00, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Address 0x80 has two roles: a read takes the sound latch, while a write goes with 0x81 to the
// sample address.
constexpr MapRow<u8> sound_ports[] = {
    {0x00, 0x00, {}, YM2151_select_0_w},
    {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x80, 0x80, sound_latch_r, {}},
    {0x80, 0x81, {}, m72_sample_addr_shift2_w},
    {0x82, 0x82, {}, m72_sample_w},
    {0x83, 0x83, {}, m72_sound_irq_ack_w},
    {0x84, 0x84, m72_sample_r, {}},
};
// clang-format on

// Four planes: the two nibbles of a byte in each half of the region.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 32768,
                                          .planes = 4,
                                          .plane_offset = {0, 4, 0x400000, 0x400004},
                                          .x_offset = steps(0, 4) + steps(64, 4),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 128};

// The 16 colours of 16 pens use up the 256 palette entries, and match the four colour bits that
// cell takes from the attributes.
constexpr GraphicsDecodeEntry shisen_graphics[] = {{REGION_TYPE_GFX1, 0, &character_layout, 0, 16}};

constexpr YM2151Interface shisen_ym2151{
    .num = 1,
    .baseclock = 3'579'545,
    .mixing_level = {stereo_levels(100, 100)},
    .irq_handler = {m72_ym2151_irq_handler},
};

constexpr DACInterface shisen_dac{.num = 1, .mixing_level = {50}};

void construct_shisen(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(shisen_map)
        .ports(shisen_ports)
        .vblank_irq(gen_irq0_hold);
    // 128 NMIs a frame at 55 frames a second come to 7040 a second, so a change to the frame rate
    // alters this rate too.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'645)
        ->memory(sound_map)
        .ports(sound_ports)
        .vblank_irq(gen_nmi_pulse, 128);
    md.machine_start_fn = machine_start_shisen;
    md.machine_reset_fn = m72_init_sound;

    mdesc_set_timing(md, 55, 0);
    md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    mdesc_set_screen(md, 512, 256, {0, 511, 0, 255});
    md.gfx_decode_list = shisen_graphics;
    // No initial colours are given; they come from the program's writes to the palette RAM.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_shisen, video_update_shisen);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", shisen_ym2151);
    mdesc_add_sound(md, "dac", shisen_dac);
}

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNKNOWN));
}

// The order fixes the port numbers: shisen_dsw1_r counts on the timer and difficulty switches
// being port 3, the coin mode port 4 and the coinage port 5.
constexpr auto shisen_inputs = join(
    player(1), player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_COIN3), active_low(0xe0, IPT_UNKNOWN)),
    port(dip(0x03, "Timer", {{0x03, "1", is_default}, {0x02, "2"}, {0x01, "3"}, {0x00, "4"}}),
         dip(0x0c, "Difficulty", {{0x0c, "1", is_default}, {0x08, "2"}, {0x04, "3"},
                                  {0x00, "4"}}),
         active_high(0xf0, IPT_UNUSED)),
    port(on_when_low(0x01, "Unknown", is_default), on_when_low(0x02, "Demo Sounds", is_default),
         dip(0x04, "Coin Mode", {{0x04, "Mode 1", is_default}, {0x00, "Mode 2"}}),
         on_when_high(0x08, "Naughty Pics", is_default),
         dip(0x10, "Gal Select", {{0x10, "Yes", is_default}, {0x00, "No"}}),
         with_flags(on_when_low(0x20, "Stop Mode"), IPF_CHEAT_ONLY),
         dip(0x40, "Max Players", {{0x40, "2", is_default}, {0x00, "1"}}), service_mode(0x80)),
    port(unknown_settings<0x0f>("Coinage Mode 1"), unknown_settings<0x30>("Coin A  Mode 2"),
         unknown_settings<0xc0>("Coin B  Mode 2")));
// clang-format on

// The program's first 64 KB show again where the banks begin.
constexpr auto shisen_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("cpu1-1.bin", 0, 0x10000),
                 rom_reload(0x10000, 0x10000), rom_load("cpu1-2.bin", 0x20000, 0x10000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x4000),
                 unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_SOUND1, 0x40000)));

constexpr GameRecord sichuan2{"sichuan2",    "",
                              "1989",        "Sichuan II (hack?) (set 1)",
                              "Tamtex",      construct_shisen,
                              shisen_inputs, shisen_roms,
                              ORIENT_ROT0};

constexpr GameRecord games[] = {
    sichuan2,
    clone_of(sichuan2, "sichuana", "Sichuan II (hack ?) (set 2)"),
    clone_of(sichuan2, "shisen", "Shisensho - Joshiryo-Hen (Japan)"),
};

}  // namespace

// A const object is local to its source file by default; extern lets other files link to the
// table.
extern const GameTable shisen_games{games};

}  // namespace vesk
