// Kyugo's two-Z80 boards of 1984 to 1987. The main Z80 runs the game and draws: a scrolling layer
// of 8 x 8 tiles, a fixed layer of text, and 24 columns of 16 stacked 16 x 16 sprites, whose
// bytes lie in the unseen parts of the text RAM. The sub Z80 reads the controls and plays two
// AY-3-8910s; 2 KB of RAM lie between them.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 4'608'000;
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;

MappedRam<u8> fgram;  // 64 x 32 text cells; sprite codes and x positions too
MappedRam<u8> spriteram_1;
MappedRam<u8> spriteram_2;  // only the low 4 bits are there

struct {
    u8 shared[0x800] = {};
    u8 scroll_x_low = 0;
    u8 scroll_y = 0;
    bool scroll_x_high = false;
    u8 fg_color_bank = 0;
    u8 bg_palette_bank = 0;
    bool flipped = false;
    bool nmi_enabled = false;
} board;

void mark_all_dirty() { std::ranges::fill(videoram_dirty, 1); }

void machine_start_kyugo() {
    start_state("kyugo", board, board.shared, board.scroll_x_low, board.scroll_y,
                board.scroll_x_high, board.fg_color_bank, board.bg_palette_bank, board.flipped,
                board.nmi_enabled);
    ss_register_postload_func(mark_all_dirty);
}

// The sub CPU waits in reset until the main CPU lets it go.
void machine_reset_kyugo() { cpu_drive_reset_line(sub_cpu, LINE_ASSERT); }

// --- The main CPU --------------------------------------------------------------------------------

u8 shared_r(u32 offset) { return wrapped(board.shared, offset); }
void shared_w(u32 offset, u8 data) { wrapped(board.shared, offset) = data; }

u8 spriteram_2_r(u32 offset) { return spriteram_2[offset] | 0xf0; }

void scroll_x_low_w(u32, u8 data) { board.scroll_x_low = data; }
void scroll_y_w(u32, u8 data) { board.scroll_y = data; }

// Bit 0: the ninth bit of the x scroll; bit 5: the text's colours; bit 6: the tiles' palette.
void video_control_w(u32, u8 data) {
    board.scroll_x_high = bit(data, 0);
    board.fg_color_bank = bit(data, 5);
    if (board.bg_palette_bank != bit(data, 6)) {
        board.bg_palette_bank = bit(data, 6);
        mark_all_dirty();
    }
    if (data & 0x9e) ui_popup_message("%02x", data);
}

void nmi_enable_w(u32, u8 data) { board.nmi_enabled = bit(data, 0); }

void flipscreen_w(u32, u8 data) {
    if (board.flipped == bit(data, 0)) return;
    board.flipped = bit(data, 0);
    mark_all_dirty();
}

void sub_reset_w(u32, u8 data) {
    cpu_drive_reset_line(sub_cpu, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

void kyugo_interrupt() {
    if (board.nmi_enabled) cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
}

template <u32 Shared>
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8800, 0x8fff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x9000, 0x97ff, HANDLER_RAM, {HANDLER_RAM, &fgram}},
    {0x9800, 0x9fff, spriteram_2_r, {HANDLER_RAM, &spriteram_2}},
    {0xa000, 0xa7ff, HANDLER_RAM, {HANDLER_RAM, &spriteram_1}},
    {0xa800, 0xa800, {}, scroll_x_low_w},
    {0xb000, 0xb000, {}, video_control_w},
    {0xb800, 0xb800, {}, scroll_y_w},
    {Shared, Shared + 0x7ff, shared_r, shared_w},
    {0xf800, 0xffff, shared_r, shared_w},
};

constexpr auto gyrodine_map = amend_map(main_map<0xf000>, {{0xe000, 0xe000, {}, watchdog_kick_w}});

template <u32 Base>
constexpr MapRow<u8> main_io[] = {
    {Base, Base, {}, nmi_enable_w},
    {Base + 1, Base + 1, {}, flipscreen_w},
    {Base + 2, Base + 2, {}, sub_reset_w},
};

// --- The sub CPU ---------------------------------------------------------------------------------

// The ROM's end, the shared RAM, and where the three ports of controls read.
template <u32 RomEnd, u32 Shared, u32 In2, u32 In3, u32 In4>
constexpr MapRow<u8> sub_map[] = {
    {0x0000, RomEnd, HANDLER_ROM, HANDLER_ROM},
    {Shared, Shared + 0x7ff, shared_r, shared_w},
    {In2, In2, in_port_2_r, {}},
    {In3, In3, in_port_3_r, {}},
    {In4, In4, in_port_4_r, {}},
};

constexpr auto srdmissn_sub_map = amend_map(sub_map<0x7fff, 0x8000, 0xf400, 0xf401, 0xf402>,
                                            {{0x8800, 0x8fff, HANDLER_RAM, HANDLER_RAM}});

template <u32 First, u32 Second>
constexpr MapRow<u8> sub_io[] = {
    {First, First, {}, AY8910_select_0_w},         {First + 1, First + 1, {}, AY8910_data_0_w},
    {First + 2, First + 2, AY8910_data_0_r, {}},   {Second, Second, {}, AY8910_select_1_w},
    {Second + 1, Second + 1, {}, AY8910_data_1_w},
};

// --- Video ---------------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 256,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(0, 4) + steps(64, 4),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 128};

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 1024,
                                       .planes = 3,
                                       .plane_offset = {0, 262144, 524288},
                                       .x_offset = steps(0, 8) + steps(64, 8),
                                       .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
                                       .element_increment = 256};

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 3,
                                     .plane_offset = {0, 65536, 131072},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

constexpr GraphicsDecodeEntry kyugo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 32},
    {REGION_TYPE_GFX3, 0, &tile_layout, 0, 32},
};

void draw_background() {
    for (u32 offset = 0; offset < videoram_dirty.size() && offset < videoram_size; ++offset) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        const u8 attribute = colorram[offset];
        int x = int(offset & 63), y = int(offset >> 6);
        bool flip_x = bit(attribute, 2), flip_y = bit(attribute, 3);
        if (board.flipped) {
            x = 63 - x;
            y = 31 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        drawgfx(generic_bitmap, Machine->gfx[2], videoram[offset] + 256u * (attribute & 3),
                u32(board.bg_palette_bank) << 4 | attribute >> 4, flip_x, flip_y, 8 * x, 8 * y,
                nullptr, DRAW_OPAQUE);
    }
}

// A column of sprites takes its codes and its x from the text RAM, its y and colour from the first
// sprite RAM, and the rest of each code from the second.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 24; ++n) {
        const u32 offs = 2 * (n % 12) + 64 * (n / 12) + 0x28;
        int sx = fgram[offs + 1] + 256 * (spriteram_2[offs + 1] & 1);
        if (sx > 320) sx -= 512;
        int sy = 255 - spriteram_1[offs];
        if (board.flipped) sy = 240 - sy;
        const u32 color = spriteram_1[offs + 1] & 0x1f;
        for (u32 k = 0; k < 16; ++k) {
            const u8 a = spriteram_2[offs + 128 * k];
            const u32 code = fgram[offs + 128 * k] + 512u * bit(a, 0) + 256u * bit(a, 1);
            const bool flip_x = bit(a, 3) != board.flipped;
            const bool flip_y = bit(a, 2) != board.flipped;
            // The line counter is eight bits: the 16 blocks fill its 256 lines, and a block
            // past the last line comes in at the top. Lines 240-255 and 0-15 lie outside the
            // picture, so a block across the wrap shows nothing at either end.
            const int y = (board.flipped ? sy - 16 * int(k) : sy + 16 * int(k)) & 0xff;
            drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, sx, y, clip, DRAW_PEN, 0);
        }
    }
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (u32 offset = 0; offset < fgram.count(); ++offset) {
        const u8 code = fgram[offset];
        const u8 group = prom.empty() ? 0 : wrapped(prom, 0x300 + code / 8u);
        const int x = int(offset & 63), y = int(offset >> 6);
        const int sx = board.flipped ? (35 - x) * 8 : x * 8;
        const int sy = board.flipped ? (31 - y) * 8 : y * 8;
        drawgfx(bitmap, Machine->gfx[0], code, board.fg_color_bank + 2u * group, board.flipped,
                board.flipped, sx, sy, clip, DRAW_PEN, 0);
    }
}

constexpr int shown_columns = 288;

void kyugo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background();
    // Flipped, the bitmap holds each cell at its mirror across its 512 x 256 pixels, and the
    // scrolls turn with it: mirrored across the 288 columns and the lines 16-239 that the screen
    // shows, the picture moves the other way as they grow.
    const int scroll = board.scroll_x_low + 256 * board.scroll_x_high;
    const int scroll_x = board.flipped ? scroll + 32 + shown_columns - 512 : -scroll - 32;
    const int scroll_y = board.flipped ? board.scroll_y : -board.scroll_y;
    copybitmap_scroll(bitmap, generic_bitmap, std::span(&scroll_x, 1), std::span(&scroll_y, 1),
                      clip, DRAW_OPAQUE);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- Machines ------------------------------------------------------------------------------------

constexpr AY8910Interface kyugo_ay8910{.num = 2,
                                       .baseclock = 1'500'000,
                                       .mixing_level = {30, 30},
                                       .portAread = {in_port_0_r},
                                       .portBread = {in_port_1_r}};

void construct_kyugo(MachineDescription& md, const AddressMap& main, const AddressMap& io,
                     const AddressMap& sub, const AddressMap& sub_ports) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)
        ->memory(main)
        .ports(io)
        .vblank_irq(kyugo_interrupt);
    mdesc_add_cpu(md, "sub", CPU_Z80, cpu_clock)
        ->memory(sub)
        .ports(sub_ports)
        .vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = machine_start_kyugo;
    md.machine_reset_fn = machine_reset_kyugo;
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 512, 256, {0, shown_columns - 1, 16, 239});
    md.gfx_decode_list = kyugo_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, video_start_generic, kyugo_video_update);
    mdesc_add_sound(md, "ay", kyugo_ay8910);
}

void construct_gyrodine(MachineDescription& md) {
    construct_kyugo(md, gyrodine_map, main_io<0x00>,
                    sub_map<0x1fff, 0x4000, 0x8080, 0x8040, 0x8000>, sub_io<0x00, 0xc0>);
}

void construct_sonofphx(MachineDescription& md) {
    construct_kyugo(md, main_map<0xf000>, main_io<0x00>,
                    sub_map<0x7fff, 0xa000, 0xc080, 0xc040, 0xc000>, sub_io<0x00, 0x40>);
}

void construct_flashgal(MachineDescription& md) {
    construct_sonofphx(md);
    mdesc_find_cpu(md, "main")->ports(main_io<0x40>);
}

void construct_srdmissn(MachineDescription& md) {
    construct_kyugo(md, main_map<0xe000>, main_io<0x08>, srdmissn_sub_map, sub_io<0x80, 0x84>);
}

// --- Inputs --------------------------------------------------------------------------------------

// IN0 and IN1 are the switches that the first AY-3-8910 reads; IN2 the coins and starts; IN3 and
// IN4 the players.
constexpr auto kyugo_player(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

constexpr auto kyugo_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0xe0, IPT_UNKNOWN)),
    kyugo_player(1), kyugo_player(2));

// --- ROMs ----------------------------------------------------------------------------------------

constexpr auto kyugo_roms(u32 sub_length) {
    return join(unnamed_image(REGION_TYPE_CPU1, 0x8000),
                unnamed_image(REGION_TYPE_CPU2, sub_length),
                unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX3, 0x6000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_PROMS, 0x320));
}

constexpr auto gyrodine_roms = kyugo_roms(0x2000);
constexpr auto board_roms = kyugo_roms(0x8000);

// clang-format off
constexpr GameRecord games[] = {
    {"gyrodine", "",         "198?", "Gyrodine",             "Kyugo",
     construct_gyrodine, kyugo_ports, gyrodine_roms, ORIENT_ROT90},
    {"sonofphx", "",         "198?", "Son of Phoenix",       "Kyugo",
     construct_sonofphx, kyugo_ports, board_roms,    ORIENT_ROT90},
    {"repulse",  "sonofphx", "198?", "Repulse",              "Kyugo",
     construct_sonofphx, kyugo_ports, board_roms,    ORIENT_ROT90},
    {"99lstwar", "sonofphx", "198?", "99lstwar",             "Kyugo",
     construct_sonofphx, kyugo_ports, board_roms,    ORIENT_ROT90},
    {"99lstwra", "sonofphx", "198?", "99lstwar (99lstwra)",  "Kyugo",
     construct_sonofphx, kyugo_ports, board_roms,    ORIENT_ROT90},
    {"flashgal", "",         "198?", "Flashgal",             "Kyugo",
     construct_flashgal, kyugo_ports, board_roms,    ORIENT_ROT0},
    {"srdmissn", "",         "198?", "Srdmissn",             "Kyugo",
     construct_srdmissn, kyugo_ports, board_roms,    ORIENT_ROT90},
    {"airwolf",  "",         "198?", "Airwolf",              "Kyugo",
     construct_srdmissn, kyugo_ports, board_roms,    ORIENT_ROT0},
    {"skywolf",  "airwolf",  "198?", "Skywolf",              "Kyugo",
     construct_srdmissn, kyugo_ports, board_roms,    ORIENT_ROT0},
    {"skywolf2", "airwolf",  "198?", "Skywolf (skywolf2)",   "Kyugo",
     construct_srdmissn, kyugo_ports, board_roms,    ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable kyugo_games{games};

}  // namespace vesk
