// SNK's Joyful Road / Munch Mobile board of 1983: a Z80 runs the game and a second Z80 plays two
// AY-3-8910s. The background is a map of 32x32-pixel blocks, each put together from sixteen 8x8
// tiles through a block table in ROM, and scrolls sideways; the 32x32 sprites, each pixel twice as
// wide as it is tall, come from one of two sets; two status columns stand at the screen's edges.
#include "audio/psg/ay8910.h"
#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;

MappedRam<u8> munchmo_sprite_xpos;
MappedRam<u8> munchmo_sprite_tile;
MappedRam<u8> munchmo_sprite_attr;
MappedRam<u8> blocks;  // 16 columns of 16 block numbers
MappedRam<u8> munchmo_status_ram;
MappedRam<u8> munchmo_vreg;  // 6: scroll; 7: bit 7 the scroll's fine step, bit 6 the sprite set

struct {
    u8 palette_bank = 0;  // 0-3
    u8 video_control = 0;
    u8 nmi_enable = 0;
    u8 irq_toggle = 0;
} board;

// The picture drawn so far is not saved: a loaded state draws it all again.
struct {
    Bitmap* background = nullptr;
    std::array<bool, 256> dirty{};
} screen;

void redraw_all_blocks() { screen.dirty.fill(true); }

// --- The board ----------------------------------------------------------------------------------

// Two calls a frame: an IRQ on one, and on the other an NMI while the program allows it.
void munchmo_interrupt() {
    board.irq_toggle ^= 1;
    if (board.irq_toggle) {
        cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
    } else if (board.nmi_enable) {
        cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    }
}

void munchmo_nmi_enable_w(u32, u8 data) { board.nmi_enable = data; }

void munchmo_palette_bank_w(u32, u8 data) {
    if ((data & 3) == board.palette_bank) return;
    board.palette_bank = data & 3;
    redraw_all_blocks();
}

// What the byte does beyond asking for a redraw is not known.
void munchmo_video_control_w(u32, u8 data) {
    if (data == board.video_control) return;
    board.video_control = data;
    redraw_all_blocks();
}

void munchmo_videoram_w(u32 offset, u8 data) {
    u8& block = blocks[offset & 0xff];
    if (block == data) return;
    block = data;
    screen.dirty[offset & 0xff] = true;
}

u8 munchmo_videoram_mirror_r(u32 offset) { return blocks[offset & 0xff]; }

constexpr SoundCommand munchmo_command{.cpu = 1};

// clang-format off
constexpr MapRow<u8> munchmo_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,                         HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,                         HANDLER_RAM},
    {0xa000, 0xa3ff, HANDLER_RAM,                         {HANDLER_RAM, &munchmo_sprite_xpos}},
    {0xa400, 0xa7ff, shared_ram_r<munchmo_sprite_xpos>,   shared_ram_w<munchmo_sprite_xpos>},
    {0xa800, 0xabff, HANDLER_RAM,                         {HANDLER_RAM, &munchmo_sprite_tile}},
    {0xac00, 0xafff, shared_ram_r<munchmo_sprite_tile>,   shared_ram_w<munchmo_sprite_tile>},
    {0xb000, 0xb3ff, HANDLER_RAM,                         {HANDLER_RAM, &munchmo_sprite_attr}},
    {0xb400, 0xb7ff, shared_ram_r<munchmo_sprite_attr>,   shared_ram_w<munchmo_sprite_attr>},
    {0xb800, 0xb8ff, HANDLER_RAM,                         {munchmo_videoram_w, &blocks}},
    {0xb900, 0xb9ff, munchmo_videoram_mirror_r,           munchmo_videoram_w},
    {0xba00, 0xbbff, HANDLER_RAM,                         HANDLER_RAM},
    {0xbc00, 0xbc7f, HANDLER_RAM,                         {HANDLER_RAM, &munchmo_status_ram}},
    {0xbe00, 0xbe00, {},                                  command_w<munchmo_command>},
    {0xbe01, 0xbe01, {},                                  munchmo_palette_bank_w},
    {0xbe02, 0xbe02, in_port_3_r,                         {}},
    {0xbe03, 0xbe03, in_port_4_r,                         {}},
    {0xbe11, 0xbe11, {},                                  HANDLER_RAM},
    {0xbe21, 0xbe21, {},                                  HANDLER_RAM},
    {0xbe31, 0xbe31, {},                                  HANDLER_RAM},
    {0xbe41, 0xbe41, {},                                  munchmo_video_control_w},
    {0xbe61, 0xbe61, {},                                  munchmo_nmi_enable_w},
    {0xbf00, 0xbf07, {},                                  {HANDLER_RAM, &munchmo_vreg}},
    {0xbf01, 0xbf01, in_port_0_r,                         {}},
    {0xbf02, 0xbf02, in_port_1_r,                         {}},
    {0xbf03, 0xbf03, in_port_2_r,                         {}},
};

constexpr MapRow<u8> munchmo_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x2000, sound_latch_r, {}},
    {0x4000, 0x4000, {},            AY8910_data_0_w},
    {0x5000, 0x5000, {},            AY8910_select_0_w},
    {0x6000, 0x6000, {},            AY8910_data_1_w},
    {0x7000, 0x7000, {},            AY8910_select_1_w},
    {0x8000, 0x8000, {},            HANDLER_NOP},
    {0xa000, 0xa000, {},            HANDLER_NOP},
    {0xc000, 0xc000, {},            HANDLER_NOP},
    {0xe000, 0xe7ff, HANDLER_RAM,   HANDLER_RAM},
};
// clang-format on

// --- The video ----------------------------------------------------------------------------------

constexpr ResistorWeights blue_gun{{79, 168}};

void munchmo_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 256 && i < prom.size(); ++i) {
        palette_set_color(i, color_from_BBGGGRRR(prom[i], blue_gun));
    }
}

bool munchmo_video_start() {
    start_state("munchmo", board, board.palette_bank, board.video_control, board.nmi_enable,
                board.irq_toggle);
    screen.background = tracked_bitmap_create(512, 512);
    if (!screen.background) return false;
    redraw_all_blocks();
    ss_register_postload_func(redraw_all_blocks);
    return true;
}

int fine_scroll() { return bit(munchmo_vreg[7], 7); }

// Each block's sixteen tiles come from the block table at the start of the tiles' region.
void draw_background(Bitmap* bitmap) {
    const std::span<u8> table = region_bytes(REGION_TYPE_GFX2);
    const u32 bank = board.palette_bank & 3u;
    for (u32 i = 0; i < 256; ++i) {
        if (!screen.dirty[i]) continue;
        screen.dirty[i] = false;
        const int x = int(i / 16) * 32;
        const int y = int(i % 16) * 32;
        for (u32 row = 0; row < 4; ++row) {
            for (u32 column = 0; column < 4; ++column) {
                const u8 tile = wrapped(table, blocks[i] * 4u + row * 0x400 + column);
                drawgfx(screen.background, Machine->gfx[1], tile, bank, false, false,
                        x + int(column) * 8, y + int(row) * 8, nullptr, DRAW_OPAQUE);
            }
        }
    }
    const int scroll_x[] = {-208 - (2 * munchmo_vreg[6] + fine_scroll())};
    const int scroll_y[] = {0};
    copybitmap_scroll(bitmap, screen.background, scroll_x, scroll_y, &Machine->visible_area,
                      DRAW_OPAQUE);
}

void draw_sprites(Bitmap* bitmap) {
    const GraphicsElement* gfx = Machine->gfx[bit(munchmo_vreg[7], 6) ? 3 : 2];
    const int base_x = -144 - fine_scroll();
    const u32 bank = board.palette_bank & 3u;
    for (u32 i = 0; i < 512; ++i) {
        const u8 tile = munchmo_sprite_tile[i];
        const u8 attr = munchmo_sprite_attr[i];
        if (tile == 0xff || !bit(attr, 7)) continue;
        const int x =
            base_x +
            2 * ((-32 - ((munchmo_sprite_xpos[i] >> 1) | (tile & 0x80)) - munchmo_vreg[6]) & 0xff);
        const int y = int(i / 64) * 32 + bits(attr, 2, 5);
        drawgfx(bitmap, gfx, ~tile & 0x7fu, 4 * bank + 3 - (attr & 3u), false, false, x, y,
                &Machine->visible_area, DRAW_PEN, 7);
    }
}

// Two columns at each edge of the screen, outside the scrolled picture.
void draw_status(Bitmap* bitmap) {
    for (u32 column = 0; column < 4; ++column) {
        const bool right = column < 2;
        const u32 first = 32 * (column & 1) + (right ? 64 : 0);
        const int x = 8 * int(column & 1) + (right ? 304 : 0);
        for (u32 row = 0; row < 32; ++row) {
            drawgfx(bitmap, Machine->gfx[0], munchmo_status_ram[first + row], 0, false, false, x,
                    int(row) * 8, &Machine->visible_area, DRAW_OPAQUE);
        }
    }
}

void munchmo_video_update(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    draw_sprites(bitmap);
    draw_status(bitmap);
}

// --- Graphics -----------------------------------------------------------------------------------

// Each offset twice: a pixel as wide as two.
constexpr BitOffsets doubled(u32 first, int count, int step) {
    BitOffsets offsets{};
    for (int i = 0; i < count; ++i) {
        const u32 offset = first + u32(i * step);
        offsets = offsets + BitOffsets{offset, offset};
    }
    return offsets;
}

constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 4,
                                     .plane_offset = {0, 8, 0x8000, 0x8008},
                                     .x_offset = steps(7, 8, -1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 4,
                                     .plane_offset = {8, 12, 0, 4},
                                     .x_offset = doubled(0, 4, 1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr GraphicsLayout sprite_layout{.width = 32,
                                       .height = 32,
                                       .total = 128,
                                       .planes = 3,
                                       .plane_offset = {0x20000, 0x10000, 0},
                                       .x_offset = doubled(7, 8, -1) + doubled(0x8007, 8, -1),
                                       .y_offset = steps(0, 32, 8),
                                       .element_increment = 256};

// One bit a pixel, seen in all three planes.
constexpr GraphicsLayout mono_sprite_layout{.width = 32,
                                            .height = 32,
                                            .total = 128,
                                            .planes = 3,
                                            .plane_offset = {0, 0, 0},
                                            .x_offset = sprite_layout.x_offset,
                                            .y_offset = sprite_layout.y_offset,
                                            .element_increment = 256};

constexpr GraphicsDecodeEntry munchmo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 4},
    {REGION_TYPE_GFX2, 0x1000, &tile_layout, 64, 4},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 128, 16},
    {REGION_TYPE_GFX4, 0, &mono_sprite_layout, 128, 16},
};

// --- The machine --------------------------------------------------------------------------------

constexpr int cpu_clock = 3'750'000;

constexpr AY8910Interface munchmo_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {50, 50}};

void construct_munchmo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)
        ->memory(munchmo_map)
        .vblank_irq(munchmo_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, cpu_clock)
        ->memory(munchmo_sound_map)
        .vblank_irq(gen_nmi_pulse);

    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 320, 256, {0, 319, 0, 239});
    md.gfx_decode_list = munchmo_graphics;
    mdesc_set_palette(md, 256, 0, munchmo_palette_init);
    mdesc_set_video(md, munchmo_video_start, munchmo_video_update);

    mdesc_add_sound(md, "ay", munchmo_ay8910);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto munchmo_player(int player) {
    return port(left_joystick(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                right_joystick(player, {.left = 0x10, .right = 0x20}),
                active_low(0xc0, IPT_UNKNOWN));
}

// The switches' bits are known, and their settings' names, but not which value is which.
constexpr auto munchmo_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_UNKNOWN), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xe0, IPT_UNKNOWN)),
    munchmo_player(1), munchmo_player(2),
    port(unknown_switches<0x01>(), unknown_settings<0x1e>("Coinage"),
         unknown_settings<0xe0>("Bonus Life")),
    port(unknown_settings<0x03>("Second Bonus Life"), unknown_settings<0x0c>("Lives"),
         unknown_settings<0x10>("Freeze"), unknown_switches<0x20>(), cabinet(0x40, 0x40),
         unknown_switches<0x80>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto joyfulr_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x0000, 0x2000, {"m1j.10e", "m2j.10d"}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("mu.2j", 0x0000, 0x2000),
    rom_region_series(REGION_TYPE_GFX1, 0x2000, {"s1.10a", "s2.10b"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x2000, {"b1.2c", "b2.2b"}),
    rom_region_series(REGION_TYPE_GFX3, 0x6000, {"f1j.1g", "f2j.3g", "f3j.5g"}, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX4, "h", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "a2001.clr", 0x100));

// Munch Mobile's own program and sprite files are not known by name.
constexpr auto mnchmobl_roms =
    with_regions(joyfulr_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                 unnamed_series<2>(REGION_TYPE_CPU1, 0x0000, 0x2000),
                 rom_region(REGION_TYPE_GFX3, 0x6000, REGIONFLAG_DISPOSE),
                 unnamed_series<3>(REGION_TYPE_GFX3, 0x0000, 0x2000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord joyfulr{"joyfulr",          "",           "1983",
                             "Joyful Road (US)", "SNK",        construct_munchmo,
                             munchmo_ports,      joyfulr_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    joyfulr,
    clone_of(joyfulr, "mnchmobl", "Munch Mobile (Japan)",
             {.manufacturer = "SNK (Centuri license)", .rom_list = mnchmobl_roms}),
};

}  // namespace

extern const GameTable munchmo_games{games};

}  // namespace vesk
