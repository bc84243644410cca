// Taito's Forty-Love board: a Z80 with one ROM bank, the sound board of fortyl_audio.cpp, and on
// Forty-Love a 68705 on the main CPU's link. The picture is a scrolling layer of tiles and two
// sprite lists over a pixel RAM of two planes, double-buffered, that the program draws into with
// the help of a barrel shifter: it writes one bank while the other is shown.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/taito/fortyl_audio.h"
#include "drivers/taito/taito_68705.h"
#include "drivers/taito/taito_sound_nmi.h"

namespace vesk {
namespace {

constexpr int mcu_cpu = 2;
constexpr u32 pixram_size = 0x4000;  // a bank: plane 0, then plane 1, a bit a pixel
constexpr int fortyl_xoffset = 128;  // where the pixel RAM's and the sprites' column 0 is shown

MappedRam<u8> tile_ram;           // 64 x 32 tile codes
MappedRam<u8> fortyl_video_ctrl;  // byte 1 scrolls the layer vertically
MappedRam<u8> row_ram;  // for each tile row: attributes, then the low byte of its x scroll
MappedRam<u8> sprites_1;
MappedRam<u8> sprites_2;

struct {
    u8 pixram[2][pixram_size]{};
    bool pixram_sel = false;  // the bank the CPU reaches; the other is shown
    bool fortyl_flipscreen = false;
    u8 pix1 = 0;
    u8 pix2[2]{};
} board;

// The colours of pixel values 0 to 3.
constexpr u32 fortyl_pix_color[4] = {0x000, 0x1e3, 0x16c, 0x1ec};

Bitmap* pixram_bitmap[2]{};
Tilemap* layer = nullptr;

void fortyl_machine_start() {
    start_state("fortyl", board, board.pixram, board.pixram_sel, board.fortyl_flipscreen,
                board.pix1, board.pix2);
    fortyl_sound_start();
}

void fortyl_mcu_machine_start() {
    fortyl_machine_start();
    taito_68705_start(mcu_cpu);
}

// --- The board ----------------------------------------------------------------------------------

void fortyl_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 1) * 0x2000);
}

// The barrel shifter: two bytes in, and the eight bits that the shift amount picks out.
void fortyl_pixram_shift_w(u32, u8 data) { board.pix1 = data; }

void fortyl_pixram_data_w(u32, u8 data) {
    board.pix2[0] = board.pix2[1];
    board.pix2[1] = data;
}

u8 fortyl_pixram_shift_r(u32) {
    const u32 shift = board.pix1 & 7;
    return u8(((board.pix2[1] << (shift + 8)) | (board.pix2[0] << shift)) >> 8);
}

// --- The pixel RAM ------------------------------------------------------------------------------

void plot_byte(int bank, u32 offset) {
    const u8* const ram = board.pixram[bank];
    const u32 at = offset & 0x1fff;
    const int x = int(at & 0x1f) * 8;
    const int y = int(at >> 5) & 0xff;
    for (int i = 0; i < 8; ++i) {
        const u32 value = u32(bit(ram[at], i)) << 1 | u32(bit(ram[at + 0x2000], i));
        pixram_bitmap[bank]->put_pixel(x + i, y, Machine->pens[fortyl_pix_color[value]]);
    }
}

void redraw_pixram(int bank) {
    for (u32 offset = 0; offset < 0x2000; ++offset) plot_byte(bank, offset);
}

u8 fortyl_pixram_r(u32 offset) { return board.pixram[board.pixram_sel][offset % pixram_size]; }

void fortyl_pixram_w(u32 offset, u8 data) {
    board.pixram[board.pixram_sel][offset % pixram_size] = data;
    plot_byte(board.pixram_sel, offset);
}

void fortyl_pixram_sel_w(u32, u8 data) {
    board.pixram_sel = bit(data, 2);
    if (bit(data, 0) == board.fortyl_flipscreen) return;
    board.fortyl_flipscreen = bit(data, 0);
    screen_flip_set(board.fortyl_flipscreen);
    redraw_pixram(board.pixram_sel);
}

// --- The tile layer -----------------------------------------------------------------------------

void fortyl_tile(u32 index) {
    u32 code = tile_ram[index];
    const u8 attributes = row_ram[(index / 64) * 2];
    if (bit(attributes, 5) && code >= 192)
        code = (code & 0x3f) | u32(attributes & 0x18) << 3 | 0x100;
    code |= u32(attributes & 0x40) << 3;
    tile_info_set(0, code, attributes & 7);
}

void fortyl_videoram_w(u32 offset, u8 data) { tile_ram_w<tile_ram, layer>(offset, data); }

void fortyl_colorram_w(u32 offset, u8 data) {
    if (row_ram[offset] == data) return;
    row_ram[offset] = data;
    const u32 row = (offset / 2) % 32;
    for (u32 column = 0; column < 64; ++column) tilemap_dirty_tile(layer, row * 64 + column);
}

void set_row_scrolls() {
    for (u32 row = 0; row < 32; ++row) {
        int x = (bit(row_ram[row * 2], 7) * 256 + row_ram[row * 2 + 1] + 81 -
                 (board.fortyl_flipscreen ? 0 : 161)) &
                0x1ff;
        if (x >= 256) x -= 512;
        tilemap_set_row_xscroll(layer, int(row), x);
    }
}

bool fortyl_vh_start() {
    for (Bitmap*& bitmap : pixram_bitmap) bitmap = tracked_bitmap_create(256, 256);
    layer = tilemap_new(fortyl_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!pixram_bitmap[0] || !pixram_bitmap[1] || !layer) return false;
    tilemap_set_clear_pen(layer, 0);
    tilemap_set_scroll_row_count(layer, 32);
    return true;
}

void draw_sprite_list(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& list) {
    walk_sprites<4>(list.span(), [&](auto sprite) {
        int x = sprite[3];
        int y = sprite[0] + 1;
        if (board.fortyl_flipscreen) {
            x = 240 - x;
        } else {
            y = 242 - y;
        }
        const u32 code = (sprite[1] & 0x3f) + u32(sprite[2] & 0x18) * 8;
        const u32 color = (sprite[2] & 0xe0) ? machine_noise.below(16) : (sprite[2] & 7) + 8u;
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side of the 256 columns shows at the other.
        for (const int at : {x, board.fortyl_flipscreen ? x + 256 : x - 256}) {
            drawgfx(bitmap, Machine->gfx[1], code, color,
                    bit(sprite[1], 6) != board.fortyl_flipscreen,
                    bit(sprite[1], 7) != board.fortyl_flipscreen, fortyl_xoffset + at, y, clip,
                    DRAW_PEN, 0);
        }
    });
}

void fortyl_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {  // a flip, or a loaded state
        redraw_pixram(0);
        redraw_pixram(1);
        tilemap_dirty_all(layer);
    }
    copybitmap(bitmap, pixram_bitmap[!board.pixram_sel], !board.fortyl_flipscreen,
               !board.fortyl_flipscreen, fortyl_xoffset, 0, clip, DRAW_OPAQUE);

    set_row_scrolls();
    tilemap_set_yscroll_offset(layer, 1 - fortyl_video_ctrl[1], -1 - fortyl_video_ctrl[1]);
    tilemap_render(bitmap, clip, layer);

    draw_sprite_list(bitmap, clip, sprites_1);
    draw_sprite_list(bitmap, clip, sprites_2);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> video_block[] = {
    {0x9000, 0x97ff, HANDLER_RAM, {fortyl_videoram_w, &tile_ram}},
    {0x9800, 0x983f, HANDLER_RAM, {HANDLER_RAM, &fortyl_video_ctrl}},
    {0x9840, 0x987f, HANDLER_RAM, {HANDLER_RAM, &sprites_1}},
    {0x9880, 0x98bf, HANDLER_RAM, {fortyl_colorram_w, &row_ram}},
    {0x98c0, 0x98ff, HANDLER_RAM, {HANDLER_RAM, &sprites_2}},
};

// clang-format on

// The rows of a map, `distance` further on.
template <size_t N>
constexpr std::array<MapRow<u8>, N> moved(const MapRow<u8> (&map)[N], u32 distance) {
    std::array<MapRow<u8>, N> rows;
    for (size_t i = 0; i < N; ++i) {
        rows[i] = map[i];
        rows[i].start += distance;
        rows[i].end += distance;
    }
    return rows;
}

// clang-format off
constexpr MapRow<u8> controls[] = {
    {0x8801, 0x8801, buggychl_mcu_status_r, fortyl_pixram_shift_w},
    {0x8802, 0x8802, {},                    fortyl_bankswitch_w},
    {0x8803, 0x8803, fortyl_pixram_shift_r, fortyl_pixram_data_w},
    {0x8804, 0x8804, fortyl_snd_data_r,     taito_sound_command_w},
    {0x8805, 0x8805, fortyl_snd_flag_r,     {}},
    {0x8807, 0x8807, HANDLER_NOP,           {}},
    {0x8808, 0x8808, in_port_2_r,           {}},
    {0x8809, 0x8809, in_port_4_r,           {}},
    {0x880a, 0x880a, in_port_3_r,           {}},
    {0x880b, 0x880b, in_port_5_r,           {}},
    {0x880c, 0x880c, in_port_0_r,           fortyl_pixram_sel_w},
    {0x880d, 0x880d, in_port_1_r,           HANDLER_NOP},
};

constexpr MapRow<u8> fortyl_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,     HANDLER_RAM},
    {0x8800, 0x8800, buggychl_mcu_r,  buggychl_mcu_w},
    {0xa000, 0xbfff, HANDLER_BANK1,   HANDLER_ROM},
    {0xc000, 0xffff, fortyl_pixram_r, fortyl_pixram_w},
};

constexpr auto fortyl_map = join_maps(controls, video_block, fortyl_rows);

// The same controls and video 0x2000 further on, without the 68705; the second sprite list is
// only half as long.
constexpr MapRow<u8> undoukai_rows[] = {
    {0xa805, 0xa805, {},              HANDLER_NOP},
    {0xa807, 0xa807, {},              HANDLER_NOP},
    {0xb000, 0xb7ff, HANDLER_RAM,     {fortyl_videoram_w, &tile_ram}},
    {0xb800, 0xb83f, HANDLER_RAM,     {HANDLER_RAM, &fortyl_video_ctrl}},
    {0xb840, 0xb87f, HANDLER_RAM,     {HANDLER_RAM, &sprites_1}},
    {0xb880, 0xb8bf, HANDLER_RAM,     {fortyl_colorram_w, &row_ram}},
    {0xb8c0, 0xb8df, HANDLER_RAM,     HANDLER_RAM},
    {0xb8e0, 0xb8ff, HANDLER_RAM,     {HANDLER_RAM, &sprites_2}},
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1,   HANDLER_ROM},
    {0xa000, 0xa7ff, HANDLER_RAM,     HANDLER_RAM},
    {0xc000, 0xffff, fortyl_pixram_r, fortyl_pixram_w},
};

constexpr auto undoukai_map =
    join_maps(undoukai_rows, moved(controls, 0x2000));
// clang-format on

// Two planes in each half of a region, each row a 16-bit word of both.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 4,
                                     .plane_offset = {0x20000, 0x20004, 0, 4},
                                     .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(131, 4, -1) + steps(139, 4, -1),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

constexpr GraphicsDecodeEntry fortyl_graphics[] = {
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
};

void construct_undoukai(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(undoukai_map).vblank_irq(gen_irq0_hold);
    construct_fortyl_sound(md);
    md.machine_start_fn = fortyl_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, {128, 383, 16, 239});
    md.gfx_decode_list = fortyl_graphics;
    mdesc_set_palette(md, 1024, 0, palette_init_rgb_proms);
    mdesc_set_video(md, fortyl_vh_start, fortyl_vh_update);
}

void construct_fortyl(MachineDescription& md) {
    construct_undoukai(md);
    mdesc_find_cpu(md, "main")->memory(fortyl_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 3'072'000)->memory(taito_68705_map);
    md.machine_start_fn = fortyl_mcu_machine_start;
    md.slices_per_frame = 100;
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(number, {0x10, 0x20, 0x40, 0x80}));
}

// What the switches do is not known.
constexpr auto fortyl_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNUSED)),
    player(1), player(2));

template <typename Mcu>
constexpr auto board_roms(const Mcu& mcu) {
    return join(rom_region(REGION_TYPE_CPU1, 0x14000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x4000),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0xc000), mcu,
                unnamed_image(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_PROMS, 0xc00),
                unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x400));
}

constexpr auto fortyl_roms = board_roms(unnamed_image(REGION_TYPE_CPU3, 0x800));
constexpr auto undoukai_roms = board_roms(RomRows<0>{});

constexpr GameRecord games[] = {
    {"40love", "", "198?", "Forty-Love", "Taito Corporation", construct_fortyl, fortyl_ports,
     fortyl_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO},
    {"undoukai", "", "198?", "The Undoukai", "Taito Corporation", construct_undoukai, fortyl_ports,
     undoukai_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable fortyl_games{games};

}  // namespace vesk
