// Tecfri's Speed Ball: a main Z80 and a sound Z80 that share 1 KB of RAM, a background of 16x16
// tiles redrawn only where it changed, a layer of 8x8 characters drawn over it every frame,
// sprites whose code byte the board wires in reverse bit order, and a YM3812. The monitor stands
// on its side, so both layers are laid out column by column from the right.
#include "drivers/common/bit_order.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tecfri/tecfri.h"

namespace vesk {
namespace {

MappedRam<u8> shared_ram;
MappedRam<u8> background_ram;  // 256 tiles of two bytes
MappedRam<u8> foreground_ram;  // 1024 characters of two bytes

struct {
    Bitmap* background = nullptr;
    std::span<u8> background_dirty;  // one a tile
} video;

void speedbal_bg_w(u32 offset, u8 data) {
    background_ram[offset] = data;
    video.background_dirty[(offset / 2) % video.background_dirty.size()] = 1;
}

// Byte 0 is the code's low byte; byte 1 holds the colour and code bits 8-9.
struct TilePair {
    u32 code;
    u32 color;
};
TilePair tile_pair(MappedRam<u8>& ram, u32 tile) {
    const u8 attributes = ram[2 * tile + 1];
    return {ram[2 * tile] | bits(attributes, 4, 2) << 8, attributes & 0x0fu};
}

bool speedbal_video_open() {
    video.background =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    video.background_dirty = tracked_array<u8>(256);
    if (!video.background || video.background_dirty.empty()) return false;
    std::ranges::fill(video.background_dirty, 1);
    return true;
}

// The background is kept drawn; after a state is loaded all of it is drawn again.
void speedbal_bg_draw(Bitmap* bitmap, const Rectangle& area) {
    const bool all = vh_attribute_changed();
    for (u32 tile = 0; tile < 256; ++tile) {
        if (!std::exchange(video.background_dirty[tile], 0) && !all) continue;
        const auto [code, color] = tile_pair(background_ram, tile);
        drawgfx(video.background, Machine->gfx[1], code, color, false, false,
                16 * int(15 - tile / 16), 16 * int(tile % 16), nullptr, DRAW_OPAQUE);
    }
    copybitmap(bitmap, video.background, false, false, 0, 0, &area, DRAW_OPAQUE);
}

void speedbal_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    speedbal_bg_draw(bitmap, area);
    for (u32 tile = 0; tile < 1024; ++tile) {
        const auto [code, color] = tile_pair(foreground_ram, tile);
        drawgfx(bitmap, Machine->gfx[0], code, color, false, false, 8 * int(31 - tile / 32),
                8 * int(tile % 32), &area, DRAW_PEN, 0);
    }
    // y, code with its bits reversed, colour and a bit that clear adds 256 to the code, x.
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u32 code = reversed_byte(sprite[1]) + (bit(sprite[2], 6) ? 0u : 256u);
        drawgfx(bitmap, Machine->gfx[2], code, sprite[2] & 0x0fu, false, false, 243 - sprite[3],
                239 - sprite[0], &area, DRAW_PEN, 0);
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xdbff, HANDLER_ROM, HANDLER_ROM},
    {0xdc00, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0xe000, 0xe1ff, HANDLER_RAM, {speedbal_bg_w, &background_ram}},
    {0xe800, 0xefff, HANDLER_RAM, {HANDLER_RAM, &foreground_ram}},
    {0xf000, 0xf5ff, HANDLER_RAM, {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xf600, 0xfeff, HANDLER_RAM, HANDLER_RAM},
    {0xff00, 0xffff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};

constexpr MapRow<u8> main_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x10, 0x10, in_port_1_r, {}},
    {0x20, 0x20, in_port_2_r, {}},
    {0x30, 0x30, in_port_3_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,              HANDLER_ROM},
    {0xdc00, 0xdfff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0xf000, 0xffff, HANDLER_RAM,              HANDLER_RAM},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, YM3812_status_0_r, YM3812_select_0_w},
    {0x01, 0x01, {},                YM3812_data_0_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 1024,
                                          .planes = 4,
                                          .plane_offset = {half + 4, half, 4, 0},
                                          .x_offset = steps(11, 4, -1) + steps(3, 4, -1),
                                          .y_offset = steps(0, 8, 16),
                                          .element_increment = 128};

// Two pixels a byte; the bytes of a row run from the right, the sprites' pixels too.
constexpr GraphicsLayout background_layout{
    .width = 16,
    .height = 16,
    .total = 1024,
    .planes = 4,
    .plane_offset = {0, 2, 4, 6},
    .x_offset = BitOffsets{0, 1} + BitOffsets{56, 57, 48, 49, 40, 41, 32, 33, 24, 25, 16, 17, 8, 9},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 512,
                                       .planes = 4,
                                       .plane_offset = {0, 2, 4, 6},
                                       .x_offset = BitOffsets{57, 56}.repeated(8, -8),
                                       .y_offset = steps(0, 16, 64),
                                       .element_increment = 1024};

constexpr GraphicsDecodeEntry speedbal_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0x100, 16},
    {REGION_TYPE_GFX2, 0, &background_layout, 0x200, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 16},
};

// --- The machine --------------------------------------------------------------------------------

void speedbal_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80, 2'660'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold, 8);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = speedbal_graphics;
    mdesc_set_palette(md, 0x300);
    mdesc_set_video(md, speedbal_video_open, speedbal_screen_draw);
    mdesc_add_sound(md, "", tecfri_ym3812);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return buttons(n, {0x01, 0x02, 0x08, 0x04});  // buttons 1, 2, 4 and 3
}

// The switches are known by name and width, not by their values.
constexpr auto speedbal_ports = join(
    port(unknown_settings<0x07>("Bonus Life"), unknown_switches<0x08>(),
         unknown_settings<0x30>("Difficulty 1"), unknown_settings<0xc0>("Difficulty 2")),
    port(unknown_settings<0x03>("Coin B"), unknown_settings<0x0c>("Coin A"),
         unknown_settings<0x30>("Lives"), unknown_settings<0x40>("Cabinet"),
         unknown_settings<0x80>("Demo Sounds")),
    port(player(1), active_low(0x10, IPT_START2), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(player(2), active_low(0x10, IPT_TILT), active_high(0xe0, IPT_UNKNOWN)));
// clang-format on

// The sprites' ROMs hold every byte complemented.
constexpr auto speedbal_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x8000, {"", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
                 rom_image(REGION_TYPE_GFX1, "", 0x8000, REGIONFLAG_DISPOSE),
                 rom_region_series(REGION_TYPE_GFX2, 0x20000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
                 rom_region_series(REGION_TYPE_GFX3, 0x10000, {"", ""},
                                   REGIONFLAG_DISPOSE | REGIONFLAG_INVERT)));

constexpr GameRecord games[] = {
    {"speedbal", "", "1987", "Speed Ball", "Tecfri", speedbal_board, speedbal_ports, speedbal_roms,
     ORIENT_ROT270},
};

}  // namespace

extern const GameTable speedbal_games{games};

}  // namespace vesk
