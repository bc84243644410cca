// Jaleco's Exerion board of 1983: a Z80 that runs the game, draws characters and sprites and plays
// two AY-3-8910s, and a second Z80 that does nothing but feed the background generator. That has no
// tiles: each line is mixed from four one-line strips, picked, placed and windowed per line by
// registers that the second CPU rewrites as the beam goes down, and merged by a priority PROM.
#include <vector>

#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- State --------------------------------------------------------------------------------------

constexpr int screen_lines = 256;
constexpr u32 register_count = 16;  // of which the background CPU writes 0 to 12
constexpr u32 layers = 4;
constexpr u32 strip_pixels = 256;

struct {
    bool flipped = false;
    u8 char_palette = 0;
    u8 char_bank = 0;
    u8 sprite_palette = 0;
    u8 bg_regs[register_count]{};
    u8 bg_lines[screen_lines][register_count]{};  // the registers as each line latched them
    u8 bg_last_line = 0;
} video;

// Each layer's strips, a word a pixel: bits 2L and 2L + 1 the pixel of layer L, and bit 8 + L set
// where it is opaque.
std::span<u16> bg_strips;

// --- The background generator -------------------------------------------------------------------

// Copies the registers into every line from the last one latched down to the beam's.
void latch_lines() {
    const int target = std::min(cpu_current_scanline(), screen_lines - 1);
    while (video.bg_last_line != target) {
        ++video.bg_last_line;
        std::ranges::copy(video.bg_regs, video.bg_lines[video.bg_last_line]);
    }
}

void exerion_bg_reg_w(u32 offset, u8 data) {
    latch_lines();
    wrapped(video.bg_regs, offset) = data;
}

// Four pixels a byte: pixel k is bit k + 4 over bit k. The second half of every strip is clear.
void decode_strips() {
    const std::span<const u8> source = region_bytes(REGION_TYPE_GFX3);
    for (u32 layer = 0; layer < layers; ++layer) {
        for (u32 strip = 0; strip < 256; ++strip) {
            u16* const out = &bg_strips[(layer * 256 + strip) * strip_pixels];
            for (u32 byte = 0; byte < 32; ++byte) {
                const u8 b = wrapped(source, layer * 0x2000 + strip * 32 + byte);
                for (u32 k = 0; k < 4; ++k) {
                    const u32 pixel = bit(b, k + 4) * 2u + bit(b, k);
                    out[byte * 4 + k] = pixel ? u16(pixel << (2 * layer) | 1u << (8 + layer)) : 0;
                }
            }
        }
    }
}

// A layer's place in its strip and its window's counts. Counting up, the window moves on as the
// count reaches a boundary of 32 pixels; counting down, as it leaves one.
struct LayerCounter {
    const u16* strip;
    i64 position;
    u32 start;
    u32 stop;

    // So many steps at once.
    void skip(int steps, bool flipped) {
        const i64 from = position;
        position += flipped ? -steps : steps;
        const u32 boundaries =
            u32(flipped ? (from >> 5) - (position >> 5) : (position >> 5) - (from >> 5));
        start += boundaries;
        stop += boundaries;
    }

    // ORs the layer's pixels into a line, in runs between the window's steps.
    void draw(std::span<u16> line, bool flipped) {
        size_t i = 0;
        size_t run = flipped ? size_t(position & 0x1f) + 1 : 32 - size_t(position & 0x1f);
        while (i < line.size()) {
            const size_t end = std::min(line.size(), i + run);
            if (bit(start ^ stop, 4)) {
                for (size_t x = i; x < end; ++x) {
                    const i64 at = flipped ? position - i64(x) : position + i64(x);
                    line[x] |= strip[at & 0xff];
                }
            }
            ++start;
            ++stop;
            i = end;
            run = 32;
        }
    }
};

void draw_background_line(Bitmap* bitmap, const Rectangle& clip, int y) {
    const u8* const row = video.bg_lines[y];
    std::array<u16, 512> words{};
    const std::span<u16> line =
        std::span(words).first(size_t(std::clamp(clip.max_x - clip.min_x + 1, 0, 512)));
    for (u32 layer = 0; layer < layers; ++layer) {
        LayerCounter counter{&bg_strips[(layer * 256 + row[2 * layer + 1]) * strip_pixels],
                             row[2 * layer], row[8 + layer] & 0x0fu, u32(row[8 + layer] >> 4)};
        // Screen x 32 is the first pixel with the latched counts.
        if (clip.min_x > 32) counter.skip(clip.min_x - 32, video.flipped);
        counter.draw(line, video.flipped);
    }

    const u8* const mix = region_base(REGION_TYPE_PROMS) + 0x320 + (row[12] & 0x0fu) * 16;
    std::array<u8, 512> pixels;
    for (size_t i = 0; i < line.size(); ++i) {
        const u32 word = line[i];
        const u32 winner = mix[word >> 8] & 3u;
        pixels[i] = u8(winner * 4 + (word >> (2 * winner) & 3));
    }
    const std::span<const u32> pens = Machine->colortable_pens.subspan(512 + (row[12] >> 4) * 16u);
    bitmap_draw_row8(bitmap, clip.min_x, y, std::span<const u8>(pixels).first(line.size()), pens);
}

// --- Sprites and characters ---------------------------------------------------------------------

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const u8* entry) {
    const u8 flags = entry[0];
    const u8 code = entry[2];
    const bool large = bit(flags, 4);
    const bool doubled = bit(flags, 3);
    const int size = large ? 32 : 16;
    const GraphicsElement* const gfx = Machine->gfx[large ? 2 : 1];
    const u32 color =
        ((flags >> 1) & 3u) | ((code >> 5) & 4u) | (code & 8u) | u32(video.sprite_palette) << 4;
    bool flip_x = bit(flags, 7);
    bool flip_y = bit(flags, 6);
    int x = entry[3] * 2 + 72;
    int y = 255 - entry[1];
    if (video.flipped) {
        x = 512 - x - size;
        y = 256 - y - size - (doubled ? size : 0);
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    if (!doubled) {
        drawgfx(bitmap, gfx, code, color, flip_x, flip_y, x, y, clip, DRAW_COLOR, 16);
        return;
    }
    const u32 upper = flip_y ? code | 0x10u : code & ~0x10u;
    const u32 lower = flip_y ? code & ~0x10u : code | 0x10u;
    drawgfx(bitmap, gfx, upper, color, flip_x, flip_y, x, y, clip, DRAW_COLOR, 16);
    drawgfx(bitmap, gfx, lower, color, flip_x, flip_y, x, y + size, clip, DRAW_COLOR, 16);
}

// A large sprite takes two entries.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 offset = 0; offset + 4 <= spriteram_size;
         offset += bit(spriteram[offset], 4) ? 8 : 4) {
        draw_sprite(bitmap, clip, &spriteram[offset]);
    }
}

void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    for (int row = 2; row <= 29; ++row) {
        for (int col = 12; col <= 51; ++col) {
            const u8 b = videoram[u32(row * 64 + col) % videoram_size];
            const u32 code = b + video.char_bank * 256u;
            const u32 color = (b >> 4) + video.char_palette * 16u;
            const int x = video.flipped ? 504 - col * 8 : col * 8;
            const int y = video.flipped ? 248 - row * 8 : row * 8;
            drawgfx(bitmap, Machine->gfx[0], code, color, video.flipped, video.flipped, x, y, clip,
                    DRAW_PEN, 0);
        }
    }
}

bool exerion_video_start() {
    start_state("exerion", video, video.flipped, video.char_palette, video.char_bank,
                video.sprite_palette, video.bg_regs, video.bg_lines, video.bg_last_line);
    bg_strips = tracked_array<u16>(layers * 256 * strip_pixels);
    if (bg_strips.empty()) return false;
    decode_strips();
    return video_start_generic();
}

void exerion_video_update(Bitmap* bitmap, const Rectangle* clip) {
    latch_lines();
    for (int y = clip->min_y; y <= clip->max_y; ++y) draw_background_line(bitmap, *clip, y);
    draw_sprites(bitmap, clip);
    draw_characters(bitmap, clip);
}

// --- Colours ------------------------------------------------------------------------------------

// The lookup PROMs' address lines are wired in another order than the colour codes' bits.
constexpr u32 remap(u32 i) { return (i & 0xc0) | (i & 3) << 4 | (i >> 2 & 0x0f); }

void exerion_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(32));
    for (u32 i = 0; i < 256; ++i) {
        colortable[i] = u16(0x10 | (prom[0x020 + remap(i)] & 0x0f));
        colortable[256 + i] = u16(0x10 | (prom[0x120 + remap(i)] & 0x0f));
        colortable[512 + i] = u16(prom[0x220 + i] & 0x0f);
    }
}

// --- The board ----------------------------------------------------------------------------------

u8 exerion_player_r(u32) { return u8(input_port_read(video.flipped ? 1 : 0)); }

u8 exerion_status_r(u32) {
    const u8 status = u8(input_port_read(3));
    return cpu_current_scanline() > Machine->visible_area.max_y ? status | 1 : status;
}

void exerion_control_w(u32, u8 data) {
    video.flipped = bit(data, 0);
    video.char_palette = bits(data, 1, 2);
    video.char_bank = bit(data, 3);
    video.sprite_palette = bits(data, 6, 2);
}

u8 exerion_beam_r(u32) {
    if (cpu_current_scanline() >= 240) return 2;
    return cpu_beam_x_position() >= 448 ? 0 : 1;
}

void exerion_coin_nmi() {
    if (bit(input_port_read(4), 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> exerion_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,      HANDLER_ROM},
    {0x6000, 0x67ff, HANDLER_RAM,      HANDLER_RAM},
    {0x8000, 0x87ff, HANDLER_RAM,      {generic_videoram_w, &videoram, &videoram_size}},
    {0x8800, 0x887f, HANDLER_RAM,      {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8880, 0x8bff, HANDLER_RAM,      HANDLER_RAM},
    {0xa000, 0xa000, exerion_player_r, {}},
    {0xa800, 0xa800, in_port_2_r,      {}},
    {0xb000, 0xb000, exerion_status_r, {}},
    {0xc000, 0xc000, {},               exerion_control_w},
    {0xc800, 0xc800, {},               sound_latch_w},
    {0xd000, 0xd000, {},               AY8910_select_0_w},
    {0xd001, 0xd001, {},               AY8910_data_0_w},
    {0xd800, 0xd800, {},               AY8910_select_1_w},
    {0xd801, 0xd801, {},               AY8910_data_1_w},
    {0xd802, 0xd802, AY8910_data_1_r,  {}},
};

constexpr MapRow<u8> exerion_bg_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,    HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,    HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,  {}},
    {0x8000, 0x800c, {},             exerion_bg_reg_w},
    {0xa000, 0xa000, exerion_beam_r, {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = REGION_FRACTION(1, 1),
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 1),
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(19, 4, -1) + steps(27, 4, -1),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

// The same data with each pixel doubled both ways.
constexpr GraphicsLayout doubled(const GraphicsLayout& layout) {
    GraphicsLayout big = layout;
    big.width = u16(layout.width * 2);
    big.height = u16(layout.height * 2);
    for (u32 i = 0; i < big.width; ++i) big.x_offset[i] = layout.x_offset[i / 2];
    for (u32 i = 0; i < big.height; ++i) big.y_offset[i] = layout.y_offset[i / 2];
    return big;
}

constexpr GraphicsLayout large_sprite_layout = doubled(sprite_layout);

constexpr GraphicsDecodeEntry exerion_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 64},
    {REGION_TYPE_GFX2, 0, &large_sprite_layout, 256, 64},
};

// --- The machine --------------------------------------------------------------------------------

constexpr int cpu_clock = 3'333'333;

constexpr AY8910Interface exerion_ay8910{
    .num = 2, .baseclock = 1'666'666, .mixing_level = {30, 30}};

void construct_exerion(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)->memory(exerion_map).vblank_irq(exerion_coin_nmi);
    mdesc_add_cpu(md, "background", CPU_Z80, cpu_clock)->memory(exerion_bg_map);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {0x60, 0x19f, 16, 239});
    md.gfx_decode_list = exerion_graphics;
    mdesc_set_palette(md, 32, 768, exerion_palette_init);
    mdesc_set_video(md, exerion_video_start, exerion_video_update);

    mdesc_add_sound(md, "ay", exerion_ay8910);
}

// --- The graphics ROMs' wiring ------------------------------------------------------------------

template <typename Permutation>
void permute_region(int region, u32 size, Permutation to) {
    const std::span<u8> rom = region_bytes(region);
    if (rom.size() != size) return;
    const std::vector<u8> scratch(rom.begin(), rom.end());
    for (u32 i = 0; i < size; ++i) rom[to(i)] = scratch[i];
}

void exerion_setup() {
    permute_region(REGION_TYPE_GFX1, 0x2000, [](u32 i) {
        return (i & 0x1f00) | (i << 3 & 0xf0) | (i >> 4 & 0x0e) | (i & 1);
    });
    permute_region(REGION_TYPE_GFX2, 0x4000, [](u32 i) {
        return (i * 2 & 0x3c00) | (i >> 4 & 0x200) | (i * 16 & 0x1c0) | (i >> 3 & 0x3c) | (i & 3);
    });
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}),
                buttons(player, {0x20, 0x10}), active_low(0x40, IPT_START1),
                active_low(0x80, IPT_START2));
}

// clang-format off
constexpr auto exerion_ports = join(
    player_port(1), player_port(2),
    port(unknown_settings<0x07>("Lives"), unknown_settings<0x18>("Bonus Life"),
         unknown_switches<0x20>(), unknown_settings<0x40>("Difficulty"),
         unknown_settings<0x80>("Cabinet")),
    port(active_high(0x01, IPT_UNUSED), unknown_switches<0x02>(),
         unknown_settings<0x0c>("Coinage")),
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(1))));
// clang-format on

// Five PROMs: the colours, the lookups of the characters, the sprites and the background, and
// the background's mixing.
constexpr auto exerion_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<3>(REGION_TYPE_CPU1, 0, 0x2000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x2000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x4000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x8000), unnamed_series<4>(REGION_TYPE_GFX3, 0, 0x2000),
         rom_region(REGION_TYPE_PROMS, 0x420),
         rom_load(unknown_file_name(REGION_TYPE_PROMS, 1), 0, 0x20),
         unnamed_series<4>(REGION_TYPE_PROMS, 0x20, 0x100, 2));

constexpr GameRecord exerion{
    "exerion",     "",           "1983",       "Exerion",    "Jaleco", construct_exerion,
    exerion_ports, exerion_roms, ORIENT_ROT90, exerion_setup};

constexpr GameRecord games[] = {
    exerion,
    clone_of(exerion, "exeriont", "Exerion (Taito)",
             {.manufacturer = "Jaleco (Taito America license)"}),
    clone_of(exerion, "exerionb", "Exerion (bootleg)"),
};

}  // namespace

extern const GameTable exerion_games{games};

}  // namespace vesk
