// Sunsoft's Shanghai III board: a 68000 whose whole picture is drawn by a blitter. The program
// writes a list of commands into its work RAM and starts the blitter, which draws 16 x 16
// graphics (single objects, zoomed, or windows onto tile maps kept in the same RAM) into a
// picture that the screen shows until it is drawn over. Shanghai III plays an AY-8910 and an
// OKI M6295 from the 68000; the later games add a Z80 with a YM3438.
#include "drivers/sunsoft/shangha3.h"

#include "audio/fm/ym2612.h"
#include "audio/pcm/okim6295.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

struct {
    u16 list_base = 0;  // where the blitter's list starts, in units of 16 bytes
} board;

bool shadows_enabled = false;  // Shanghai III's pen 14 darkens what lies under it

MappedRam<u16> work_ram;   // the list and the tile maps
Bitmap* canvas = nullptr;  // what the blitter has drawn, kept from frame to frame

void shangha3_start() { start_state("shangha3", board, board.list_base); }

void shangha3_list_base_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.list_base, data, mem_mask);
}

// The other values seen on the board's seven low bits are not known.
void shangha3_flip_w(u32, u8 data) {
    screen_flip_set(bit(data, 7));
    if ((data & 0x7f) != 0x7e) ui_popup_message("flipscreen_w %02x", data);
}

// A slot is locked while its bit is low.
void shangha3_coin_w(u32, u8 data) {
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 2));
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

void heberpop_coin_bank_w(u32, u8 data) {
    OKIM6295_set_rom_bank(0, bit(data, 3) ? 0x40000 : 0);
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 2));
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

constexpr SoundCommand heberpop_command{.cpu = 1, .vector = 0xff};

void heberpop_ym_irq(int state) { cpu_set_irq_line(1, NMI_LINE, state ? LINE_ASSERT : LINE_CLEAR); }

// The 68000 reads the graphics ROM straight, high byte first.
u16 heberpop_gfx_rom_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (rom.empty()) return 0;
    return make_word(wrapped(rom, 2 * offset), wrapped(rom, 2 * offset + 1));
}

// --- The blitter --------------------------------------------------------------------------------

// The pixels one start of the blitter may draw, some twenty screens' worth: a list of noise asks
// for hundreds of millions.
constexpr u32 pixels_per_start = 0x200000;

// A command of the list: sixteen words.
struct Command {
    u32 code;
    int sx, sy;
    bool flip_x, flip_y;
    bool fine_pitch;  // tile maps of 8-pixel steps
    bool tile_map;
    u32 color;
    int size_x, size_y;  // of the window, less one
    u32 source_x, source_y;
    u32 zoom_x, zoom_y;  // 0x100 is 1:1
};

Command command_at(u32 word) {
    const auto at = [word](u32 n) -> u16 { return work_ram[word + n]; };
    const auto signed_position = [](u16 value, int last) {
        const int position = int(bits(value, 4, 9));
        return position > last ? position - 512 : position;
    };
    return {.code = at(1),
            .sx = signed_position(at(2), 383),
            .sy = signed_position(at(3), 255),
            .flip_x = bit(at(4), 0),
            .flip_y = bit(at(4), 1),
            .fine_pitch = bit(at(4), 2),
            .tile_map = bit(at(4), 3),
            .color = at(5) & 0x7fu,
            .size_x = at(6),
            .size_y = at(7),
            .source_x = u32(at(8) >> 4),
            .source_y = u32(at(9) >> 4),
            .zoom_x = at(10),
            .zoom_y = at(13)};
}

// A window onto one of the tile maps of work RAM, unzoomed tiles spaced by the zoom.
void draw_tile_map(const Command& c, const Rectangle& window, StepBudget& budget) {
    const int step = c.fine_pitch ? 8 : 16;
    const int fine_x = int(c.source_x & 15), fine_y = int(c.source_y & 15);
    const int scale = c.fine_pitch ? 2 : 1;
    const int rows = scale * ((c.size_y + 15) / 16 + 1),
              columns = scale * ((c.size_x + 15) / 16 + 1);
    const u32 first_column = c.source_x / u32(step), first_row = c.source_y / u32(step);
    for (int y = 0; y < rows; ++y) {
        const int dy = int(512 - c.zoom_y) * step * y / 256 - fine_y;
        const int py = c.flip_y ? c.sy + c.size_y - (dy + 15) : c.sy + dy;
        for (int x = 0; x < columns; ++x) {
            const int dx = int(512 - c.zoom_x) * step * x / 256 - fine_x;
            const int px = c.flip_x ? c.sx + c.size_x - (dx + 15) : c.sx + dx;
            const u32 column = (first_column + u32(x)) & 255, row = first_row + u32(y);
            const u32 word = c.fine_pitch ? 32 * column + (row & 31)
                                          : (row & 15) + 16 * column + 4096 * ((row >> 4) & 1);
            if (!budget.take(16 * 16)) return;
            const u16 tile = work_ram[word];
            drawgfx(canvas, Machine->gfx[0], (tile & 0xfffu) | (c.code & 0xf000),
                    (tile >> 12) | (c.color & 0x70), c.flip_x, c.flip_y, px, py, &window, DRAW_PEN,
                    15);
        }
    }
}

// Single objects side by side, zoomed; a zoom of 0 or 1 stretches the first pixels over the
// whole window.
void draw_objects(const Command& c, const Rectangle& window, StepBudget& budget) {
    const DrawMode mode = shadows_enabled ? DRAW_PEN_TABLE : DRAW_PEN;
    const u32 area = u32(window.width()) * u32(window.height());
    if (c.zoom_x <= 1 && c.zoom_y <= 1) {
        if (!budget.take(area)) return;
        drawgfxzoom(canvas, Machine->gfx[0], c.code, c.color, c.flip_x, c.flip_y, c.sx, c.sy,
                    &window, mode, 15, 0x1000000, 0x1000000);
        return;
    }
    u32 code = c.code;
    for (int n = 0, x = c.sx; n < (c.size_x + 15) / 16; ++n, x += 16) {
        if (!budget.take(std::min(area, 32u * 32u))) return;
        drawgfxzoom(canvas, Machine->gfx[0], code, c.color, c.flip_x, c.flip_y, x, c.sy, &window,
                    mode, 15, int(512 - c.zoom_x) * 256, int(512 - c.zoom_y) * 256);
        code = (code & 0xf) == 15 ? (code + 0x100) & 0xfff0 : code + 1;
    }
}

// The list runs from its base to the end of work RAM: it has no end marker.
void shangha3_blit_start_w(u32, u16, u16) {
    if (!canvas || work_ram.count() == 0) return;
    const Rectangle bounds = bitmap_logical_bounds(*canvas);
    StepBudget budget{pixels_per_start};
    for (u32 word = 8u * board.list_base; word + 16 <= work_ram.count(); word += 16) {
        const Command c = command_at(word);
        if ((c.size_x == 0 && c.size_y == 0) || c.size_x > 511 || c.size_y > 255 ||
            c.zoom_x > 0x1ef || c.zoom_y > 0x1ef) {
            continue;
        }
        const Rectangle window = bounds.intersect({c.sx, c.sx + c.size_x, c.sy, c.sy + c.size_y});
        if (window.empty()) continue;
        if (c.tile_map) {
            draw_tile_map(c, window, budget);
        } else {
            draw_objects(c, window, budget);
        }
        if (budget.spent()) return;
    }
}

// --- The picture --------------------------------------------------------------------------------

// The flip turns the picture as the blitter drew it, whole: a row of objects, an object cut by a
// window shorter than itself, a zoomed one and one stretched over its window all stand turned
// where the upright screen shows them, which moving each window to its mirror cannot give.
void shangha3_video_update(Bitmap* bitmap, const Rectangle* clip) {
    copybitmap(bitmap, canvas, screen_flipped_x != 0, screen_flipped_y != 0, 0, 0, clip,
               DRAW_OPAQUE);
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> shangha3_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x100000, 0x100fff, HANDLER_RAM,              {paletteram16_RRRRRGGGGGBBBBBx_w, &paletteram16}},
    {0x200000, 0x200001, in_port_0_word_r,         {}},
    {0x200002, 0x200003, in_port_1_word_r,         {}},
    {0x200008, 0x200009, {},                       shangha3_blit_start_w},
    {0x20000a, 0x20000b, {},                       HANDLER_NOP},
    {0x20000c, 0x20000d, {},                       msb_w<shangha3_coin_w>},
    {0x20001e, 0x20001f, AY8910_data_0_lsb_r,      {}},
    {0x20002e, 0x20002f, {},                       AY8910_data_0_lsb_w},
    {0x20003e, 0x20003f, {},                       AY8910_select_0_lsb_w},
    {0x20006e, 0x20006f, OKIM6295_status_0_lsb_r,  OKIM6295_data_0_lsb_w},
    {0x300000, 0x30ffff, HANDLER_RAM,              {HANDLER_RAM, &work_ram}},
    {0x340000, 0x340001, {},                       lsb_w<shangha3_flip_w>},
    {0x360000, 0x360001, {},                       shangha3_list_base_w},
};

// The later boards: their controls at `Io`, their palette at `Palette`.
template <u32 Io, u32 Palette>
constexpr MapRow<u16> heberpop_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {Palette, Palette + 0xfff, HANDLER_RAM,  {paletteram16_RRRRRGGGGGBBBBBx_w, &paletteram16}},
    {Io + 0x0, Io + 0x1, in_port_0_word_r,   {}},
    {Io + 0x2, Io + 0x3, in_port_1_word_r,   {}},
    {Io + 0x4, Io + 0x5, in_port_2_word_r,   {}},
    {Io + 0x8, Io + 0x9, {},                 shangha3_blit_start_w},
    {Io + 0xa, Io + 0xb, {},                 HANDLER_NOP},
    {Io + 0xc, Io + 0xd, {},                 lsb_w<heberpop_coin_bank_w>},
    {Io + 0xe, Io + 0xf, {},                 lsb_w<command_w<heberpop_command>>},
    {0x300000, 0x30ffff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x340000, 0x340001, {},                 lsb_w<shangha3_flip_w>},
    {0x360000, 0x360001, {},                 shangha3_list_base_w},
    {0x800000, 0xb7ffff, heberpop_gfx_rom_r, {}},
};

constexpr MapRow<u8> heberpop_sound_map[] = {
    {0x0000, 0xf7ff, HANDLER_ROM, HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> heberpop_sound_ports[] = {
    {0x00, 0x00, YM2612_status_a_0_r, YM2612_select_a_0_w},
    {0x01, 0x01, {},                  YM2612_data_a_0_w},
    {0x02, 0x02, {},                  YM2612_select_b_0_w},
    {0x03, 0x03, {},                  YM2612_data_b_0_w},
    {0x80, 0x80, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xc0, 0xc0, sound_latch_r,       {}},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

// Sixteen pixels a row of two nibbles a byte, the right one first.
constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = BitOffsets{4, 0}.repeated(8, 8),
                                     .y_offset = steps(0, 16, 64),
                                     .element_increment = 1024};

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
};

constexpr AY8910Interface shangha3_ay8910{.num = 1,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {30},
                                          .portAread = {in_port_3_r},
                                          .portBread = {in_port_2_r}};

constexpr OKIM6295Interface shangha3_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

constexpr YM3438Interface heberpop_ym3438{
    .num = 1, .baseclock = 8'000'000, .mixing_level = {40}, .irq_handler = {heberpop_ym_irq}};

template <const auto& Map>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(Map).vblank_irq(gen_irq4_hold);
    md.machine_start_fn = shangha3_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 384, 256, {0, 383, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, shangha3_video_start, shangha3_video_update);
}

void construct_shangha3(MachineDescription& md) {
    construct_board<shangha3_map>(md);
    mdesc_add_sound(md, "", shangha3_ay8910);
    mdesc_add_sound(md, "", shangha3_okim6295);
}

template <u32 Io, u32 Palette>
void construct_heberpop(MachineDescription& md) {
    construct_board<heberpop_map<Io, Palette>>(md);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 6'000'000)
        ->memory(heberpop_sound_map)
        .ports(heberpop_sound_ports);
    mdesc_add_sound(md, "", heberpop_ym3438);
    mdesc_add_sound(md, "", shangha3_okim6295);
}

void init_shangha3() { shadows_enabled = true; }
void init_heberpop() { shadows_enabled = false; }

// --- Inputs -------------------------------------------------------------------------------------

// Right, left, down, up and the buttons of each player, in a byte each.
constexpr auto player(int number, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return joystick_8way(number,
                         {.up = at(0x08), .down = at(0x04), .left = at(0x02), .right = at(0x01)});
}

constexpr auto two_buttons(int number, int shift) {
    return buttons(number, {u16(0x10 << shift), u16(0x20 << shift)});
}

constexpr auto three_buttons(int number, int shift) {
    return buttons(number, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)});
}

constexpr auto two_button_players =
    join(player(1, 0), two_buttons(1, 0), player(2, 8), two_buttons(2, 8));
constexpr auto three_button_players =
    join(player(1, 0), three_buttons(1, 0), player(2, 8), three_buttons(2, 8));

constexpr auto system_port =
    join(active_low(0x01, IPT_COIN1 | ipf_impulse(1)), active_low(0x02, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         service_switch(0x20));

// Where the switches lie is not known. Shanghai III's (read through the AY-8910's ports) are
// "Difficulty", "Base Time", "Additional Time", "Demo Sounds", "Flip Screen", "Coin A", "Coin B"
// and two unknown; Hebereke no Popoon's "Difficulty", "Allow Diagonal Moves", "Demo Sounds", "Coin
// A", "Coin B" and six unknown; Blocken's "Service Mode", "Difficulty", "Game Type", "Players",
// "Demo Sounds", "Flip Screen", "Coin A" and "Coin B". The vertical blank is bit 7 of the system
// port on Shanghai III, bits 7 and 15 of the players' on the others.
constexpr auto shangha3_ports =
    join(port(two_button_players), port(system_port, active_low(0x80, IPT_VBLANK)),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

template <const auto& Players>
constexpr auto heberpop_ports = join(port(Players, active_low(0x8080, IPT_VBLANK)),
                                     port(system_port), port(unknown_switches<0xffff>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length),
                rom_interleaved(0, length / 2, {"cpu1-even.bin", "cpu1-odd.bin"}));
}

constexpr auto shangha3_roms =
    join(program(0x80000), unnamed_image(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x40000));

// The 68000 reads their graphics, which stay loaded.
constexpr auto heberpop_roms =
    join(program(0x100000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x380000), unnamed_image(REGION_TYPE_SOUND1, 0x80000));

constexpr GameRecord games[] = {
    {"shangha3", "", "1993", "Shanghai III (Japan)", "Sunsoft", construct_shangha3, shangha3_ports,
     shangha3_roms, ORIENT_ROT0, init_shangha3},
    {"heberpop", "", "1994", "Hebereke no Popoon (Japan)", "Sunsoft / Atlus",
     construct_heberpop<0x200000, 0x100000>, heberpop_ports<two_button_players>, heberpop_roms,
     ORIENT_ROT0, init_heberpop},
    {"blocken", "", "1994", "Blocken (Japan)", "KID / Visco",
     construct_heberpop<0x100000, 0x200000>, heberpop_ports<three_button_players>, heberpop_roms,
     ORIENT_ROT0, init_heberpop},
};

}  // namespace

// The canvas is part of saved states: the game draws on it only as it changes.
bool shangha3_video_start() {
    canvas = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    if (!canvas) return false;
    state_save_add_bitmap("shangha3", "canvas", canvas);
    if (shadows_enabled) {
        std::fill_n(pen_drawmode_table.begin(), 14, PENMODE_NORMAL);
        pen_drawmode_table[14] = PENMODE_SHADOW;
        pen_drawmode_table[15] = PENMODE_SKIP;
        // The first 128 colours darken to the next 128.
        if (shadow_pen_table) {
            for (u32 i = 0; i < 128; ++i)
                shadow_pen_table[Machine->pens[i]] = u16(Machine->pens[i + 128]);
        }
    }
    return true;
}

extern const GameTable shangha3_games{games};

}  // namespace vesk
