// Zilec's Blue Print board: a Z80 with a character layer of 8x8 tiles in 32 scrolled columns,
// whose characters of high priority come again over the 8x16 sprites, and a sound Z80 with two
// AY-8910s that also reads the DIP switches and hands one byte of them back to the main CPU.
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "drivers/common/characters.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 sprite_colors = 512;  // the sprites' one code of eight pens

MappedRam<u8> scroll_ram;  // a byte for each column

struct {
    bool flipped = false;
    u8 character_bank = 0;
    u8 dipsw = 0;  // the byte the sound CPU leaves for the main one
    u8 coins = 0;
} board;

void blueprnt_machine_start() {
    start_state("blueprnt", board, board.flipped, board.character_bank, board.dipsw, board.coins);
}

// --- Colours ------------------------------------------------------------------------------------

// Each gun is on or off; bit 3 dims those that are on.
void blueprnt_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 16; ++i) {
        const u8 on = bit(i, 3) ? 0xbf : 0xff;
        palette_set_color(i, bit(i, 0) ? on : 0, bit(i, 2) ? on : 0, bit(i, 1) ? on : 0);
    }
    for (u32 code = 0; code < 128; ++code) {
        const u16 bright = bit(code, 6) ? 8 : 0;
        u16* pens = &colortable[4 * code];
        pens[0] = bright;
        pens[1] = (code & 7) | bright;
        pens[2] = ((code >> 3) & 7) | bright;
        pens[3] = ((code | (code >> 3)) & 7) | bright;
    }
    for (u16 pen = 0; pen < 8; ++pen) colortable[sprite_colors + pen] = pen;
}

// --- Video --------------------------------------------------------------------------------------

struct Cell {
    int x;
    int y;
};

// Characters run in columns of 32 from the right; a flipped screen turns the whole layer round.
Cell cell_of(u32 index) {
    const int column = int(index / 32), row = int(index % 32);
    return board.flipped ? Cell{8 * column, 8 * (31 - row)} : Cell{8 * (31 - column), 8 * row};
}

void draw_character(Bitmap* bitmap, u32 index, int x, int y, const Rectangle* clip, DrawMode mode) {
    drawgfx(bitmap, Machine->gfx[0], videoram[index] + 256u * board.character_bank,
            colorram[index] & 0x7fu, board.flipped, board.flipped, x, y, clip, mode, 0);
}

void draw_cell(u32 index) {
    const Cell cell = cell_of(index);
    draw_character(generic_bitmap, index, cell.x, cell.y, nullptr, DRAW_OPAQUE);
}

// Unflipped, column j scrolls by the byte of column 30 - j; flipped, by that of column j + 1.
// The byte that lies one past either end of the scroll RAM reads 0.
std::array<int, 32> column_scrolls() {
    std::array<int, 32> scrolls{};
    for (int j = 0; j < 32; ++j) {
        const int source = board.flipped ? j + 1 : 30 - j;
        const int value = source >= 0 && source < 32 ? scroll_ram[u32(source)] : 0;
        scrolls[size_t(j)] = board.flipped ? value : -value;
    }
    return scrolls;
}

// The flip y of each sprite is the top bit of the previous entry's byte 2. Entry 0's would lie two
// bytes before sprite RAM, where nothing answers: it reads 0.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const std::span sprites(spriteram, spriteram_size);
    walk_sprites<4>(sprites, [&](auto sprite, size_t entry) {
        bool flip_x = bit(sprite[2], 6);
        bool flip_y = entry > 0 && bit(sprites[4 * entry - 2], 7);
        int x = sprite[3];
        int y = 240 - sprite[0];
        if (board.flipped) {
            x = 248 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // The eight-bit column counter runs on past column 255 to column 0: what a sprite puts
        // past one side edge shows at the other.
        const int at = x + 2;
        for (const int column : {at, at < 128 ? at + 256 : at - 256}) {
            drawgfx(bitmap, Machine->gfx[1], sprite[1], 0, flip_x, flip_y, column, y - 1, clip,
                    DRAW_PEN, 0);
        }
    });
}

void blueprnt_screen_draw(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    redraw_dirty_characters(draw_cell);
    const std::array<int, 32> scrolls = column_scrolls();
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, clip, DRAW_OPAQUE);
    draw_sprites(bitmap, clip);

    for (u32 index = videoram_size; index-- > 0;) {
        if (!bit(colorram[index], 7)) continue;
        const Cell cell = cell_of(index);
        draw_character(bitmap, index, cell.x, (scrolls[size_t(cell.x / 8)] + cell.y) & 0xff, clip,
                       DRAW_PEN);
    }
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand blueprnt_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void blueprnt_flipscreen_w(u32, u8 data) {
    vh_set_attribute(&board.flipped, !bit(data, 1));
    vh_set_attribute(&board.character_bank, u8(bit(data, 2)));
}

void blueprnt_coin_w(u32, u8 data) {
    if (data == board.coins) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    board.coins = data;
}

void blueprnt_dipsw_w(u32, u8 data) { board.dipsw = data; }
u8 blueprnt_dipsw_r(u32) { return board.dipsw; }

// clang-format off
constexpr MapRow<u8> blueprnt_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,        HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,        {generic_videoram_w, &videoram, &videoram_size}},
    {0x9400, 0x97ff, generic_videoram_r, {}},
    {0xa000, 0xa01f, HANDLER_RAM,        {HANDLER_RAM, &scroll_ram}},
    {0xb000, 0xb0ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc000, 0xc000, in_port_0_r,        blueprnt_coin_w},
    {0xc001, 0xc001, in_port_1_r,        {}},
    {0xc003, 0xc003, blueprnt_dipsw_r,   {}},
    {0xd000, 0xd000, {},                 command_w<blueprnt_command>},
    {0xe000, 0xe000, watchdog_kick_r,    blueprnt_flipscreen_w},
    {0xf000, 0xf3ff, HANDLER_RAM,        {generic_colorram_w, &colorram}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,      HANDLER_ROM},
    {0x2000, 0x2fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,      HANDLER_RAM},
    {0x6000, 0x6000, {},               AY8910_select_0_w},
    {0x6001, 0x6001, {},               AY8910_data_0_w},
    {0x6002, 0x6002, AY8910_data_0_r,  {}},
    {0x8000, 0x8000, {},               AY8910_select_1_w},
    {0x8001, 0x8001, {},               AY8910_data_1_w},
    {0x8002, 0x8002, AY8910_data_1_r,  {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout = planar_layout(8, 2, TopPlane::last);

constexpr GraphicsLayout sprite_layout{
    .width = 8,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 128};

constexpr GraphicsDecodeEntry blueprnt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout, sprite_colors, 1},
};

constexpr AY8910Interface blueprnt_ay8910{
    .num = 2,
    .baseclock = 1'250'000,
    .mixing_level = {25, 25},
    .portAread = {nullptr, in_port_2_r},
    .portBread = {numbered_latch_r<1>, in_port_3_r},
    .portAwrite = {blueprnt_dipsw_w, nullptr},
};

void construct_blueprnt(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 2'500'000)->memory(blueprnt_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80, 2'500'000)->memory(sound_map).vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = blueprnt_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = blueprnt_graphics;
    mdesc_set_palette(md, 16, sprite_colors + 8, blueprnt_palette_init);
    mdesc_set_video(md, video_start_generic, blueprnt_screen_draw);
    mdesc_add_sound(md, "", blueprnt_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(buttons(n, {0x08}, Active::high),
                joystick_8way(n, {.up = 0x40, .down = 0x80, .left = 0x10, .right = 0x20},
                              Active::high));
}

constexpr auto blueprnt_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_START1), active_high(0x04, IPT_TILT),
         player(1)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_START2),
         service_mode(0x04, Active::high), player(2)),
    // Which bits the coinage takes is not known.
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_settings<0x03>("Lives", 0), unknown_switches<0x04>(Active::high),
         unknown_settings<0x08>("Cabinet", 0), unknown_settings<0x30>("Difficulty", 0),
         unknown_switches<0xc0>(Active::high)));

constexpr auto saturn_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_START1),
         active_high(0x04, IPT_BUTTON2 | ipf_player(1)), player(1)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_START2),
         active_high(0x04, IPT_BUTTON2 | ipf_player(2)), player(2)),
    port(unknown_switches<0x01>(Active::high), unknown_settings<0x02>("Cabinet", 0),
         unknown_switches<0x3c>(Active::high), unknown_settings<0xc0>("Lives", 0)),
    port(unknown_switches<0x01>(Active::high), unknown_settings<0x02>("Coinage", 0),
         unknown_settings<0x04>("Demo Sounds", 0), unknown_switches<0xf8>(Active::high)));
// clang-format on

// Five or six program ROMs of 4 KB; the sound CPU's two lie 8 KB apart.
template <int ProgramRoms>
constexpr auto board_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                 unnamed_series<ProgramRoms>(REGION_TYPE_CPU1, 0, 0x1000),
                                 rom_region(REGION_TYPE_CPU2, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0, 0x1000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0x2000, 0x1000),
                                 unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_GFX2, 0x3000, REGIONFLAG_DISPOSE));

constexpr GameRecord blueprnt{"blueprnt",
                              "",
                              "1982",
                              "Blue Print (Midway)",
                              "[Zilec] Bally Midway",
                              construct_blueprnt,
                              blueprnt_ports,
                              board_roms<5>,
                              ORIENT_ROT270};

constexpr GameRecord games[] = {
    blueprnt,
    clone_of(blueprnt, "blueprnj", "Blue Print (Jaleco)", {.manufacturer = "[Zilec] Jaleco"}),
    {"saturn", "", "1983", "Saturn", "[Zilec] Jaleco", construct_blueprnt, saturn_ports,
     board_roms<6>, ORIENT_ROT270},
};

}  // namespace

extern const GameTable blueprnt_games{games};

}  // namespace vesk
