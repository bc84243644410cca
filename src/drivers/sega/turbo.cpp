// Sega's Turbo: a Z80 board that builds each scan line in hardware. Three sprite slots are drawn
// into the line buffer before the line starts, five more once the road generator reaches the
// horizon; the road comes from comparing ROM values against the horizontal position; and PROMs
// mix sprites, road, characters and the back colour into the pen. Four 8255s carry the outputs,
// the sound triggers and the wheel; an 8279 keeps the LED digits of the score panel. Sound is
// recordings.
#include "drivers/sega/turbo.h"

#include <cmath>

#include "audio/pcm/samples.h"
#include "core/regions.h"
#include "devices/ppi8255.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

using namespace sega;

struct {
    u8 opa = 0, opb = 0, opc = 0;  // road and line selection
    u8 ipa = 0, ipb = 0, ipc = 0;  // road selectors and back colours of each half
    u8 fbpla = 0, fbcol = 0;       // mixer and colour bank
    u8 collision = 0;
    u8 accel = 0, bsel = 0, speed = 0;
    bool drew_frame = false;
} board;

MappedRam<u8> position_ram;

// The road ROM and the PROMs, copied where the renderer's indices reach them without a check.
struct {
    std::array<u16, 32> back_colors{};
    std::array<u8, 0x8000> road{};
    std::array<u8, 0x1000> prom{};
} video;

void turbo_start() {
    start_state("turbo", board, board.opa, board.opb, board.opc, board.ipa, board.ipb, board.ipc,
                board.fbpla, board.fbcol, board.collision, board.accel, board.bsel, board.speed);
    turbo_leds_start();
}

// --- Outputs and inputs -------------------------------------------------------------------------

void turbo_opa(u32, u8 data) { board.opa = data; }
void turbo_opb(u32, u8 data) { board.opb = data; }
void turbo_opc(u32, u8 data) { board.opc = data; }
void turbo_ipa(u32, u8 data) { board.ipa = data; }
void turbo_ipb(u32, u8 data) { board.ipb = data; }
void turbo_ipc(u32, u8 data) { board.ipc = data; }

void turbo_colors_w(u32, u8 data) {
    board.fbpla = data & 15;
    board.fbcol = (data >> 4) & 7;
}

u8 turbo_8279_r(u32 offset) {
    if (!bit(offset, 0)) return u8(input_port_read(1));
    error_log_printf("read 0xfc%02x\n", offset);
    return 0x10;
}

u8 turbo_collision_r(u32) { return u8(input_port_read(3) | (board.collision & 15)); }
void turbo_collision_clear_w(u32, u8) { board.collision = 0; }

void turbo_coin_and_lamp_w(u32 offset, u8 data) {
    if ((offset & 7) == 3) board_led_set(0, bit(data, 0));
}

// --- Sound --------------------------------------------------------------------------------------

constexpr int engine_channel = 6;
constexpr int ambulance_channel = 7;

// The engine idles unless the gear box says it is off, and rises with the accelerator.
void engine_update() {
    if (board.bsel == 3) return sample_stop(engine_channel);
    if (!sample_playing(engine_channel)) sample_start(engine_channel, 7, true);
    sample_set_freq(engine_channel,
                    int(std::lround(44100 + 44100 * (board.accel & 0x3f) * 0.19047619047619047)));
}

void turbo_sound_a_w(u32, u8 data) {
    for (int n = 0; n < 4; ++n) {
        if (!bit(data, 1 + n)) sample_start(0, n, false);
    }
    if (!bit(data, 6)) sample_start(1, 4, false);
    if (!bit(data, 7)) sample_start(2, 5, false);
    engine_update();
}

void turbo_sound_b_w(u32, u8 data) {
    board.accel = data & 0x3f;
    engine_update();
    if (!bit(data, 6)) {
        if (!sample_playing(ambulance_channel)) {
            sample_start(ambulance_channel, 8, false);
        } else {
            error_log_printf("ambu didnt start\n");
        }
    } else {
        sample_stop(ambulance_channel);
    }
    if (!bit(data, 7)) sample_start(3, 6, false);
}

void turbo_sound_c_w(u32, u8 data) {
    board.speed = data >> 4;
    board.bsel = (data >> 2) & 3;
    engine_update();
}

constexpr const char* turbo_sample_names[] = {
    "*turbo", "01.wav", "02.wav",       "03.wav",   "04.wav",
    "05.wav", "06.wav", "skidding.wav", "idle.wav", "ambulanc.wav",
};

constexpr SamplesInterface turbo_samples{8, 25, turbo_sample_names};

constexpr Ppi8255Interface turbo_ppi{
    .count = 4,
    .port_a_read = {nullptr, nullptr, nullptr, in_port_4_r},
    .port_b_read = {nullptr, nullptr, nullptr, in_port_2_r},
    .port_a_write = {turbo_opa, turbo_ipa, turbo_sound_a_w},
    .port_b_write = {turbo_opb, turbo_ipb, turbo_sound_b_w},
    .port_c_write = {turbo_opc, turbo_ipc, turbo_sound_c_w, turbo_colors_w},
};

void machine_init_turbo() {
    ppi8255_config(turbo_ppi);
    turbo_leds_reset();
}

// --- Video --------------------------------------------------------------------------------------

// Colour i comes from PROM byte i ^ 0x70; the last six are the LEDs' black, red, yellow and green.
void palette_init_turbo(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 512 && i < prom.size(); ++i) {
        palette_set_color(i ^ 0x70, color_from_BBGGGRRR(prom[i]));
    }
    constexpr Rgb leds[] = {{0, 0, 0},     {255, 0, 0}, {0, 0, 0},
                            {255, 255, 0}, {0, 0, 0},   {0, 255, 0}};
    for (u32 i = 0; i < 6; ++i) palette_set_color(512 + i, leds[i]);
}

// A pen's three bits go each to its plane's lane of the pixel word, 16 bits apart, where the
// mixer takes them; 4 to 7 end a row.
constexpr SpritePens turbo_pens = [] {
    SpritePens pens{.shift = 1, .offset_mask = 0x7fff};
    for (u32 p = 0; p < 16; ++p) {
        pens.value[p] =
            (p & 0x0c) == 4 ? end_marker : (p & 1) | u64(bit(p, 1)) << 16 | u64(bit(p, 2)) << 32;
        pens.priority[p] = u8(bit(p, 3));
    }
    return pens;
}();

u8 road(u32 offset) { return video.road[offset & 0x7fff]; }
u8 prom(u32 offset) { return video.prom[offset & 0xfff]; }

void copy_wrapped(std::span<u8> to, int region) {
    const std::span<const u8> from{region_base(region), region_length(region)};
    for (size_t i = 0; i < to.size(); ++i) to[i] = from.empty() ? 0 : wrapped(from, u32(i));
}

// The mixer's output pen: M's low five bits S choose for each of bits 4 to 6 of the pen one bit of
// a word made of that bit's sprite plane (S of 0 to 7), its foreground bit (8), its field of the
// back colour (9 to 13) and a constant 1 (14). The three words lie side by side, 16 bits apart.
u64 back_spread(u32 back) {
    const auto word = [&](int field) { return u64((back >> (5 * field)) & 0x1f) << 9 | 1 << 14; };
    return word(0) | word(1) << 16 | word(2) << 32;
}

u64 fore_spread(u32 fore) {
    return u64(fore & 1) << 8 | u64(bit(fore, 1)) << 24 | u64(bit(fore, 2)) << 40;
}

// `words` holds the back colour's and the foreground's parts.
u32 mix(u32 m, u64 words, u64 pixel) {
    const u32 s = m & 31;
    // Past bit 14 of its word S picks nothing: masked rather than branched on, since noise or a
    // busy screen leaves the branch unpredictable.
    const u64 keep = u64{0} - u64{s < 15};
    const u64 chosen = ((words | pixel) >> s) & keep;
    return (m & 0x7f) | u32(chosen & 1) << 4 | u32((chosen >> 11) & 0x20) |
           u32((chosen >> 26) & 0x40);
}

bool video_start_turbo() {
    if (!turbo_sprites.start(turbo_pens)) return false;
    copy_wrapped(video.road, REGION_TYPE_GFX3);
    copy_wrapped(video.prom, REGION_TYPE_PROMS);
    for (u32 k = 0; k < 32; ++k) {
        video.back_colors[k] = u16(prom(0xb00 + k) | prom(0xb20 + k) << 8);
    }
    board.drew_frame = false;
    return true;
}

// The road's edges on one line for one selector: an edge lies left of x where its ROM value plus x
// carries out of eight bits. Bit 3 of the road index first, bit 0 last.
struct RoadEdges {
    std::array<u32, 4> from{};  // the first x at which each bit is set

    RoadEdges(u32 selector, u32 line) {
        constexpr u32 tables[] = {0x3000, 0x2000, 0x1000, 0x0000};
        for (int n = 0; n < 4; ++n) {
            const u32 half = n < 2 ? selector >> 4 : selector & 15;
            from[n] = 256 - road(tables[n] + half * 256 + line);
        }
    }

    // Bits 0-3 of the road index for x from `first` up to `end`: each set from its edge on.
    void fill(std::span<u8, 256> bits, int first, int end) const {
        std::array<std::pair<u32, u8>, 4> edges{
            {{from[0], 8}, {from[1], 4}, {from[2], 2}, {from[3], 1}}};
        std::ranges::sort(edges);
        u8 value = 0;
        int x = first;
        for (const auto& [edge, bit_value] : edges) {
            const int until = std::min(int(edge), end);
            if (until > x) {
                std::fill(bits.begin() + x, bits.begin() + until, value);
                x = until;
            }
            value |= bit_value;
        }
        if (end > x) std::fill(bits.begin() + x, bits.begin() + end, value);
    }
};

// One line of the playfield: the road, the far sprites when the road reaches the horizon, the
// collisions and, when `Drawing`, the mixed pens.
template <bool Drawing>
u32 render_line(int y, LineBuffer& line, std::span<u16, 256> pens,
                const std::array<u8, 256>& selects, u32 mixer, u32 bank, u32 back_colors) {
    u32 selected = (board.opa + u32(y)) & 0xff;
    if (!bit(board.opc, 7)) selected ^= 0xff;
    line = {};
    turbo_sprites.draw_line(line, y, 0x07, 0);
    bool far_sprites = false;
    // The right half, from `split` on, has a selector of its own.
    const int split = std::clamp(256 - int(board.opb), 0, 256);
    std::array<u8, 256> road_index{};
    RoadEdges(board.ipa, selected).fill(road_index, 0, split);
    RoadEdges(board.ipb, selected).fill(road_index, split, 256);
    const u64 backs[] = {back_spread(video.back_colors[back_colors + (board.ipc & 15u)]),
                         back_spread(video.back_colors[back_colors + (board.ipc >> 4u)])};
    u32 collision = 0;  // a bit for each address of the collision PROM that the line reached
    for (int x0 = 8; x0 < 256; x0 += 8) {
        u32 road_bits = road(0x4000 + (board.opc & 0x3f) * 32u + u32(x0 / 8));
        // The character row above the screen's first reads the end of video RAM.
        const u32 cell = u32((y / 8) * 32 + x0 / 8 - 33);
        const u8 code = videoram[cell % videoram_size];
        const u16 row = turbo_sprites.char_row(code, y & 7);
        // For each of the character's four pens: its foreground colour's bits as the mixer
        // takes them, and its part of the mixer PROM's address.
        const u32 code_bits = (code & 0xfcu) | 0xa00;
        u64 fore_words[4];
        u32 fore_address[4];
        for (u32 pen = 0; pen < 4; ++pen) {
            const u8 f = prom(code_bits | pen);
            fore_words[pen] = fore_spread(f);
            fore_address[pen] = mixer + (bit(code, 7) * 16u | bit(f, 3) * 32u);
        }
        for (int x = x0; x < x0 + 8; ++x, road_bits <<= 1) {
            const u32 index = bit(road_bits, 7) << 4 | road_index[x];
            const u8 v = prom(0xb40 + index);
            if (!far_sprites && bit(v, 5)) {
                turbo_sprites.draw_line(line, y, 0xf8, x + 2);
                far_sprites = true;
            }
            const u8 priority = line.priority[x];
            collision |= 1u << ((priority & 7u) | ((v & 0x30u) >> 1));
            if constexpr (Drawing) {
                const u32 pen = char_pixel(row, x - x0);
                const u8 m = prom(fore_address[pen] + (selects[priority] | (v & 7u) * 64));
                const u64 words = backs[x >= split ? 1 : 0] | fore_words[pen];
                pens[x] = u16(bank + mix(m, words, line.pixels[x]));
            }
        }
    }
    return collision;
}

void turbo_render(Bitmap* bitmap, const Rectangle* clip, int y_offset) {
    turbo_sprites.prepare(std::span(spriteram, spriteram_size), position_ram.span());
    // What the mixer makes of each priority byte, for this frame's mixer PROM bank.
    std::array<u8, 256> selects{};
    for (u32 priority = 0; priority < 256; ++priority) {
        selects[priority] = u8((prom(0x200 + (board.fbpla & 7u) * 128 + (priority >> 1)) & 7u) |
                               (priority & 1u) * 8);
    }
    const u32 mixer = 0x600 + (board.fbpla & 8u) * 64;
    const u32 bank = u32(bits(board.fbcol, 1, 2)) * 128;
    const u32 back_colors = (board.fbcol & 1) * 16u;
    u32 collision = 0;
    LineBuffer line;
    std::array<u16, 256> pens{};
    for (int y = 4; y < 220; ++y) {
        if (!bitmap) {
            collision |= render_line<false>(y, line, pens, selects, mixer, bank, back_colors);
            continue;
        }
        collision |= render_line<true>(y, line, pens, selects, mixer, bank, back_colors);
        const int row_y = y + y_offset;
        if (row_y >= clip->min_y && row_y <= clip->max_y) {
            bitmap_draw_row16(bitmap, 8, row_y, std::span(pens).subspan(8), Machine->pens);
        }
    }
    for (u32 address = 0; address < 32; ++address) {
        if (bit(collision, address)) board.collision |= prom(0xb60 + address);
    }
}

// The score panel above the playfield: the LED digits, the tachometer's bars and the gear
// lever's letters.
void turbo_draw_leds(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle panel = clip->intersect({clip->min_x, clip->max_x, clip->min_y, 68});
    if (panel.empty()) return;
    bitmap_fill(bitmap, Machine->pens[512], &panel);
    const u8* digits = turbo_leds.digits;
    const GraphicsElement* const numbers = Machine->gfx[0];
    for (int i = 0; i < 5; ++i) {
        drawgfx(bitmap, numbers, digits[31 - i], 0, false, false, 112, 16 + 8 * i, &panel,
                DRAW_OPAQUE, 0);
    }
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < 5; ++i) {
            drawgfx(bitmap, numbers, digits[5 * g + 6 - i], 0, false, false, 160 + 16 * g,
                    16 + 8 * i, &panel, DRAW_OPAQUE, 0);
        }
    }
    constexpr u32 tach_colors[] = {2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 22; ++i) {
        const Rectangle bar = panel.intersect({40, 41 + i / 3, panel.min_y, panel.max_y});
        if (bar.empty()) continue;
        drawgfx(bitmap, Machine->gfx[1], board.speed < i / 2 ? 1 : 0, tach_colors[i / 2], false,
                false, 40, 2 * i + 8, &bar, DRAW_OPAQUE, 0);
    }
    const bool high_gear = bit(input_port_read(0), 2);
    drawgfx(bitmap, Machine->gfx[2], high_gear ? 0x48 : 0x4c, 0, false, false, 16, 24, &panel,
            DRAW_OPAQUE, 0);
    drawgfx(bitmap, Machine->gfx[2], high_gear ? 0x49 : 0x4f, 0, false, false, 16, 32, &panel,
            DRAW_OPAQUE, 0);
}

void video_update_turbo(Bitmap* bitmap, const Rectangle* clip) {
    turbo_render(bitmap, clip, 64);
    turbo_draw_leds(bitmap, clip);
    board.drew_frame = true;
}

// Collisions count on a frame that is not shown.
void video_eof_turbo() {
    if (!board.drew_frame) turbo_render(nullptr, nullptr, 0);
    board.drew_frame = false;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> turbo_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,          HANDLER_ROM},
    {0xa000, 0xa0ff, {},                   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa800, 0xa807, {},                   turbo_coin_and_lamp_w},
    {0xb000, 0xb1ff, HANDLER_RAM,          {HANDLER_RAM, &position_ram}},
    {0xb800, 0xb800, {},                   HANDLER_NOP},
    {0xe000, 0xe7ff, HANDLER_RAM,          {HANDLER_RAM, &videoram, &videoram_size}},
    {0xe800, 0xe800, {},                   turbo_collision_clear_w},
    {0xf000, 0xf7ff, HANDLER_RAM,          HANDLER_RAM},
    {0xf800, 0xf803, ppi8255_chip0_r,      ppi8255_chip0_w},
    {0xf900, 0xf903, ppi8255_chip1_r,      ppi8255_chip1_w},
    {0xfa00, 0xfa03, ppi8255_chip2_r,      ppi8255_chip2_w},
    {0xfb00, 0xfb03, ppi8255_chip3_r,      ppi8255_chip3_w},
    {0xfc00, 0xfcff, turbo_8279_r,         turbo_8279_w},
    {0xfd00, 0xfdff, in_port_0_r,          {}},
    {0xfe00, 0xfeff, turbo_collision_r,    {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout turbo_numlayout{.width = 10,
                                         .height = 8,
                                         .total = 16,
                                         .planes = 1,
                                         .plane_offset = {0},
                                         .x_offset = steps(72, 10, -8),
                                         .y_offset = steps(0, 8),
                                         .element_increment = 80};

constexpr GraphicsLayout turbo_tachlayout{.width = 16,
                                          .height = 1,
                                          .total = 2,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = steps(0, 16, 0),
                                          .y_offset = {0},
                                          .element_increment = 8};

constexpr GraphicsLayout turbo_charlayout = planar_layout(8, 2, TopPlane::last);

constexpr GraphicsDecodeEntry turbo_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX4, 0, &turbo_numlayout, 512, 1},
    {REGION_TYPE_GFX4, 0x100, &turbo_tachlayout, 512, 3},
    {REGION_TYPE_GFX2, 0, &turbo_charlayout, 512, 3},
};

void construct_turbo(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 5'000'000)->memory(turbo_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = turbo_start;
    md.machine_reset_fn = machine_init_turbo;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags = video_aspect(104, 105);
    mdesc_set_screen(md, 256, 280, {8, 255, 0, 279});
    md.gfx_decode_list = turbo_gfxdecodeinfo;
    mdesc_set_palette(md, 518, 0, palette_init_turbo);
    mdesc_set_video(md, video_start_turbo, video_update_turbo);
    md.video_eof_fn = video_eof_turbo;
    mdesc_add_sound(md, "samples", turbo_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr DipSetting turbo_coinage[] = {
    {6, "4 Coins/1 Credit"},
    {5, "3 Coins/1 Credit"},
    {4, "2 Coins/1 Credit"},
    {7, "1 Coin/1 Credit", is_default},
    {1, "1 Coin/2 Credits"},
    {2, "1 Coin/3 Credits"},
    {3, "1 Coin/6 Credits"},
};

constexpr auto turbo_ports = join(
    port(active_low(0x01, IPT_BUTTON2), active_low(0x02, IPT_BUTTON1),
         active_low(0x04, IPT_BUTTON3 | IPF_TOGGLE), active_low(0x08, IPT_START1),
         service_mode(0x10), active_low(0x20, IPT_SERVICE1), active_low(0x40, IPT_COIN2),
         active_low(0x80, IPT_COIN1)),
    port(dip(0x03, "Car On Extended Play", {{0x03, "1", is_default}, {0x02, "2"}, {0x01, "3"},
                                            {0x00, "4"}}),
         dip(0x04, "Game Time", {{0x00, "Fixed (55 sec)"}, {0x04, "Adjustable", is_default}}),
         dip(0x08, "Difficulty", {{0x00, "Easy", is_default}, {0x08, "Hard"}}),
         dip(0x10, "Game Mode", {{0x10, "No Collisions (cheat)"}, {0x00, "Normal", is_default}}),
         dip(0x20, "Initial Entry", {{0x20, "Off"}, {0x00, "On", is_default}}),
         unknown_switches<0xc0>()),
    port(dip(0x03, "Game Time", {{0x00, "60 seconds"}, {0x01, "70 seconds"}, {0x02, "80 seconds"},
                                 {0x03, "90 seconds", is_default}}),
         dip_field(0x1c, "Coin B", turbo_coinage), dip_field(0xe0, "Coin A", turbo_coinage)),
    port(active_low(0x30, IPT_UNKNOWN),
         dip(0x40, "Tachometer", {{0x40, "Analog (Meter)", is_default}, {0x00, "Digital (led)"}}),
         dip(0x80, "Sound System", {{0x80, "Upright", is_default}, {0x00, "Cockpit"}})),
    port(analog(0xff, IPT_DIAL | IPF_SELF_CENTER, {.sensitivity = 10, .key_delta = 30})));
// clang-format on

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto turbo_graphics =
    join(unnamed_image(REGION_TYPE_GFX1, 0x4000), unnamed_image(REGION_TYPE_GFX2, 0x1000),
         unnamed_image(REGION_TYPE_GFX3, 0x4800), rom_region(REGION_TYPE_GFX4, 0x200),
         unnamed_image(REGION_TYPE_PROMS, 0x1000));

constexpr auto turbo_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x6000), turbo_graphics);

// The encrypted sets' program, decrypted.
constexpr auto turbo_plain_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                       rom_load("cpu1-plain.bin", 0, 0x6000), turbo_graphics);

constexpr GameRecord turbo{"turbo",     "",         "1981",
                           "Turbo",     "Sega",     construct_turbo,
                           turbo_ports, turbo_roms, ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL,
                           init_turbo};

constexpr GameRecord games[] = {
    turbo,
    clone_of(turbo, "turboa", "Turbo (encrypted set 1)", {.rom_list = turbo_plain_roms}),
    clone_of(turbo, "turbob", "Turbo (encrypted set 2)", {.rom_list = turbo_plain_roms}),
};

}  // namespace

extern const GameTable turbo_games{games};

}  // namespace vesk
