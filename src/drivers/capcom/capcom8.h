// What Capcom's 8-bit boards share: the graphics layouts of their characters, tiles and sprites,
// colours from three 4-bit PROMs through lookup PROMs, and the usual panel of two players with two
// buttons each and two banks of switches.
#pragma once

#include "audio/fm/ym2203.h"
#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"

namespace vesk::capcom8 {

inline constexpr u32 half = REGION_FRACTION(1, 2);

// 8x8 in two bits, the two planes in the halves of each byte.
inline constexpr GraphicsLayout char_layout{.width = 8,
                                            .height = 8,
                                            .total = WHOLE_REGION,
                                            .planes = 2,
                                            .plane_offset = {4, 0},
                                            .x_offset = steps(0, 4) + steps(8, 4),
                                            .y_offset = steps(0, 8, 16),
                                            .element_increment = 128};

// 16x16 in three bits, a plane in each third of the region.
inline constexpr GraphicsLayout tile16_3_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {0, REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// 16x16 in four bits, two planes in each half of the region.
inline constexpr GraphicsLayout tile16_4_layout{
    .width = 16,
    .height = 16,
    .total = half,
    .planes = 4,
    .plane_offset = {half + 4, half, 4, 0},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(256, 4) + steps(264, 4),
    .y_offset = steps(0, 16, 16),
    .element_increment = 512};

// 32x32 in four bits, two planes in each half of the region, in four columns of 8 pixels.
inline constexpr GraphicsLayout tile32_4_layout{
    .width = 32,
    .height = 32,
    .total = half,
    .planes = 4,
    .plane_offset = {half + 4, half, 4, 0},
    .x_offset = (steps(0, 4) + steps(8, 4)).repeated(4, 512),
    .y_offset = steps(0, 32, 16),
    .element_increment = 2048};

// 16x16 in four bits, a plane in each quarter of the region: the sprites of the palette-RAM boards.
inline constexpr GraphicsLayout sprite16_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// 8x8 in four bits, two planes in each half of the region.
inline constexpr GraphicsLayout char4_layout{.width = 8,
                                             .height = 8,
                                             .total = half,
                                             .planes = 4,
                                             .plane_offset = {half + 4, half, 4, 0},
                                             .x_offset = steps(0, 4) + steps(8, 4),
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// A background of 32x32 tiles read from a map ROM whose columns of 8 entries of two bytes (code,
// then attributes) run from right to left; 9 columns of the window are seen.
struct RomBackground {
    int gfx_set = 1;
    u32 map_start = 0;  // in the map ROM's region
    int rows = 9;       // of the window
    bool scrolls_y = true;
    bool code_bit_8 = true;  // in bit 0 of the attributes
    bool mirrored = false;   // with the flipped screen
};

void draw_rom_background(Bitmap* bitmap, const Rectangle* clip, int map_region,
                         const RomBackground& layout, u16 scroll_x, u8 scroll_y,
                         DrawMode mode = DRAW_OPAQUE);

// Port 0 is the system port, ports 1 and 2 the players, ports 3 and 4 the switches.
constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

inline constexpr auto standard_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x3c, IPT_UNUSED),
         active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    player(1), player(2), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The main CPU's two interrupts a frame: RST 08h in the middle, RST 10h at the vertical blank.
inline void two_rst_interrupts() {
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() != 0 ? 0xcf : 0xd7);
}

// A row of the colour table in which a 4-bit lookup PROM picks among 16 colours from `first` on.
inline void lookup_row(std::span<u16> colortable, u32 at, std::span<const u8> prom, u32 from,
                       u16 first, u32 count = 256) {
    if (at + count > colortable.size() || from + count > prom.size()) return;
    colortable_from_nibbles(colortable.subspan(at, count), prom.subspan(from, count), first);
}

// A player's stick and two buttons in a byte of a 16-bit port, from bit `shift` on.
constexpr auto player_in_byte(int number, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(number,
                      {.up = at(0x08), .down = at(0x04), .left = at(0x02), .right = at(0x01)}),
        buttons(number, {at(0x10), at(0x20)}), active_low(at(0xc0), IPT_UNUSED));
}

// Where a 16x16 sprite lands: a flipped screen moves it to (far_x - x, 240 - y) and turns it.
struct SpritePlace {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

constexpr SpritePlace turned(SpritePlace place, bool flipped, int far_x = 240) {
    if (!flipped) return place;
    return {far_x - place.x, 240 - place.y, !place.flip_x, !place.flip_y};
}

// The text layer of 32 x 32 characters: codes, then attributes 0x400 on.
template <auto& Ram>
void text_tile(u32 index) {
    const u8 attributes = Ram[index + 0x400];
    tile_info_set(0, Ram[index] + ((attributes & 0xc0u) << 2), attributes & 0x0f,
                  tile_flips(bit(attributes, 4), bit(attributes, 5)));
}

// The main CPU's five input ports, at the same place on every board.
// clang-format off
inline constexpr MapRow<u8> input_rows[] = {
    {0xc000, 0xc000, in_port_0_r, {}},
    {0xc001, 0xc001, in_port_1_r, {}},
    {0xc002, 0xc002, in_port_2_r, {}},
    {0xc003, 0xc003, in_port_3_r, {}},
    {0xc004, 0xc004, in_port_4_r, {}},
};
// clang-format on

// Characters, background tiles of three bits and sprites, each through its own stretch of the
// colour table: the background's holds four palette banks.
inline constexpr GraphicsDecodeEntry banked_background_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile16_3_layout, 256, 128},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 1280, 16},
};

// A lookup PROM picks the colour, a second one its group of 16.
inline void grouped_lookup(std::span<u16> colortable, u32 at, std::span<const u8> prom, u32 from,
                           u32 group_mask, u16 first) {
    for (u32 i = 0; i < 256 && at + i < colortable.size() && from + 256 + i < prom.size(); ++i) {
        colortable[at + i] =
            u16(first + (prom[from + i] & 0x0f) + 16 * (prom[from + 256 + i] & group_mask));
    }
}

// The sound board of two AY-3-8910s, whose Z80 polls the command latch.
// clang-format off
inline constexpr MapRow<u8> two_ay_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_NOP},
    {0x4000, 0x47ff, HANDLER_RAM,   HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r, {}},
    {0x8000, 0x8000, {},            AY8910_select_0_w},
    {0x8001, 0x8001, {},            AY8910_data_0_w},
    {0xc000, 0xc000, {},            AY8910_select_1_w},
    {0xc001, 0xc001, {},            AY8910_data_1_w},
};
// clang-format on

inline constexpr AY8910Interface two_ay8910{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {25, 25}};

inline void add_two_ay_sound(MachineDescription& md, int irqs_per_frame) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(two_ay_sound_map)
        .vblank_irq(gen_irq0_hold, irqs_per_frame);
    mdesc_add_sound(md, "", two_ay8910);
}

// The sound board of two YM2203s.
// clang-format off
inline constexpr MapRow<u8> two_ym2203_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xc800, 0xc800, sound_latch_r,     {}},
    {0xc800, 0xdfff, {},                HANDLER_NOP},
    {0xe000, 0xe000, YM2203_status_0_r, YM2203_select_0_w},
    {0xe001, 0xe001, {},                YM2203_data_0_w},
    {0xe002, 0xe002, YM2203_status_1_r, YM2203_select_1_w},
    {0xe003, 0xe003, {},                YM2203_data_1_w},
};
// clang-format on

inline void add_two_ym2203_sound(MachineDescription& md, const YM2203Interface& chips) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(two_ym2203_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", chips);
}

// 60 frames a second on a screen of 256 x 256, of which 224 lines are seen.
inline void set_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

// The main board of the PROM-colour games: a Z80, its graphics, and 256 colours reached through a
// colour table of the board's own length.
struct PromBoard {
    AddressMap map;
    int clock = 4'000'000;
    void (*interrupt)() = gen_irq0_hold;
    int interrupts_per_frame = 1;
    std::span<const GraphicsDecodeEntry> graphics;
    int color_table_length = 0;
    decltype(MachineDescription::palette_init_fn) palette_init = nullptr;
    bool (*video_start)() = nullptr;
    decltype(MachineDescription::video_update_fn) video_update = nullptr;
};

inline void construct_prom_board(MachineDescription& md, const PromBoard& board) {
    mdesc_add_cpu(md, "main", CPU_Z80, board.clock)
        ->memory(board.map)
        .vblank_irq(board.interrupt, board.interrupts_per_frame);
    set_screen(md);
    md.gfx_decode_list = board.graphics;
    mdesc_set_palette(md, 256, board.color_table_length, board.palette_init);
    mdesc_set_video(md, board.video_start, board.video_update);
}

// The YM2203s' interrupt output drives the sound Z80's line 0 on the later boards.
inline void sound_cpu_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// The sample board's port to an MSM5205: bit 7 holds the chip in reset, the byte is latched as
// its data, and the write itself ticks the chip's clock.
template <int Chip>
void adpcm_w(u32, u8 data) {
    MSM5205_reset_w(Chip, bit(data, 7));
    MSM5205_nibble_w(Chip, data);
    MSM5205_vclk_w(Chip, true);
    MSM5205_vclk_w(Chip, false);
}

// A third Z80 that plays 4-bit samples through MSM5205s clocked by its own writes.
inline void add_sample_board(MachineDescription& md, const AddressMap& memory,
                             const AddressMap& ports, int irqs_per_second,
                             const MSM5205Interface& chips) {
    mdesc_add_cpu(md, "samples", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)
        ->memory(memory)
        .ports(ports)
        .timed_irq(gen_irq0_hold, irqs_per_second);
    mdesc_add_sound(md, "adpcm", chips);
}

// clang-format off
inline constexpr MapRow<u8> sample_board_map[] = {
    {0x0000, 0xffff, HANDLER_ROM, HANDLER_NOP},
};
// clang-format on

}  // namespace vesk::capcom8
