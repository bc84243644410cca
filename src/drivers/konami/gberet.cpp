// Konami's Green Beret and Mr. Goemon: a Z80 that drives an SN76496 itself, a 64 x 32 character
// layer scrolled row by row whose tiles of one class stand in front of the sprites but for their
// transparent colour, and 16x16 sprites from one of two lists, which can reach 256 pixels to the
// left. Mr. Goemon adds a banked ROM window; a bootleg of Green Beret has scroll registers and a
// sprite list of its own.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> gberet_videoram;
MappedRam<u8> gberet_colorram;
MappedRam<u8> gberet_scrollram;
MappedRam<u8> gberet_spritebank;
MappedRam<u8> sprites;          // code, attribute, x, y
MappedRam<u8> sprites_2;        // the same, for the other list
MappedRam<u8> bootleg_sprites;  // code, y, x, attribute
Tilemap* layer;

struct {
    bool nmi_enable = false;
    bool flip = false;
    u16 bootleg_scroll = 0;
} board;

// Tiles of class 0 cover the sprites.
void gberet_tile(u32 index) {
    const u8 attr = gberet_colorram[index];
    tile_info_set(0, ((attr & 0x40u) << 2) + gberet_videoram[index], attr & 15,
                  tile_flips(bit(attr, 4), bit(attr, 5)));
    tile_info.priority = bit(attr, 7);
}

bool video_start_gberet() {
    start_state("gberet", board, board.nmi_enable, board.flip, board.bootleg_scroll);
    layer = tilemap_new(gberet_tile, tilemap_map_rows, TILEMAP_TYPE_COLOR, 8, 8, 64, 32);
    if (!layer) return false;
    tilemap_set_clear_pen(layer, 0x10);
    tilemap_set_scroll_row_count(layer, 32);
    return true;
}

constexpr auto& gberet_videoram_w = tile_ram_w<gberet_videoram, layer>;
constexpr auto& gberet_colorram_w = tile_ram_w<gberet_colorram, layer>;

// The low bytes of the rows' scrolls, then their high bytes; the frame takes them as they stand.
void gberet_scrolls() {
    for (u32 row = 0; row < 32; ++row) {
        tilemap_set_row_xscroll(layer, int(row),
                                gberet_scrollram[row] | gberet_scrollram[row | 0x20] << 8);
    }
}

// One value for the rows of the playfield, its ninth bit in the register's address.
void gberetb_scroll_w(u32 offset, u8 data) {
    board.bootleg_scroll = u16((offset != 0) << 8 | data);
}

void gberetb_scrolls() {
    for (int row = 6; row <= 28; ++row) {
        tilemap_set_row_xscroll(layer, row, board.bootleg_scroll + 56);
    }
}

void gberet_control_w(u32, u8 data) {
    board.nmi_enable = bit(data, 0);
    board.flip = bit(data, 3);
}

// Attribute bit 7 puts the sprite 256 pixels to the left.
void draw_sprite(Bitmap* bitmap, const Rectangle* clip, u8 code, u8 attr, u8 x, int y) {
    const KonamiPlace at =
        konami8_turned({x - (bit(attr, 7) ? 256 : 0), y, bit(attr, 4), bit(attr, 5)}, board.flip);
    drawgfx(bitmap, Machine->gfx[1], code + ((attr & 0x40u) << 2), attr & 15, at.flip_x, at.flip_y,
            at.x, at.y, clip, DRAW_COLOR, 0);
}

template <auto Scrolls, auto DrawSprites>
void video_update_gberet(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(layer, board.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    Scrolls();
    tilemap_render(bitmap, clip, layer, TILEMAP_IGNORE_TRANSPARENCY | 0);
    tilemap_render(bitmap, clip, layer, TILEMAP_IGNORE_TRANSPARENCY | 1);
    DrawSprites(bitmap, clip);
    tilemap_render(bitmap, clip, layer, 0);
}

// An entry whose y is 0 is not drawn.
void gberet_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const MappedRam<u8>& list = bit(gberet_spritebank[0], 3) ? sprites_2 : sprites;
    walk_sprites<4>(list.span(), [&](auto sprite) {
        if (sprite[3] == 0) return;
        draw_sprite(bitmap, clip, sprite[0], sprite[1], sprite[2], sprite[3]);
    });
}

// The bootleg's entries are code, y, x and attribute.
void gberetb_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(bootleg_sprites.span(),
                    [&](auto sprite) {
                        if (sprite[1] == 0) return;
                        draw_sprite(bitmap, clip, sprite[0], sprite[3], sprite[2], 240 - sprite[1]);
                    },
                    {.backwards = true});
}

// --- The board ----------------------------------------------------------------------------------

// The vblank's IRQ at the last of the frame's calls, and an NMI at every other one.
void gberet_interrupt() {
    const int loops = cpu_getiloops();
    if (loops == 0) cpu_set_irq_line(0, 0, LINE_HOLD);
    if (loops % 2 == 1 && board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

void gberet_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// Three lines choose one of eight banks of 2 KB.
void mrgoemon_bankswitch_w(u32 offset, u8 data) {
    gberet_coin_counter_w(offset, data);
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data >> 5) * 0x800);
}

void machine_init_mrgoemon() { bank_select(1, REGION_TYPE_CPU1, 0x10000); }

// clang-format off
constexpr MapRow<u8> gberet_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, {gberet_colorram_w, &gberet_colorram}},
    {0xc800, 0xcfff, HANDLER_RAM, {gberet_videoram_w, &gberet_videoram}},
    {0xd000, 0xd0bf, HANDLER_RAM, {HANDLER_RAM, &sprites_2}},
    {0xd100, 0xd1bf, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0xe000, 0xe03f, HANDLER_RAM, {HANDLER_RAM, &gberet_scrollram}},
    {0xc000, 0xe03f, HANDLER_RAM, HANDLER_RAM},
    {0xe043, 0xe043, {},          {HANDLER_RAM, &gberet_spritebank}},
    {0xe044, 0xe044, {},          gberet_control_w},
    {0xf000, 0xf000, {},          gberet_coin_counter_w},
    {0xf200, 0xf200, in_port_4_r, HANDLER_NOP},
    {0xf400, 0xf400, in_port_5_r, SN76496_command_0_w},
    {0xf600, 0xf600, in_port_3_r, {}},
    {0xf601, 0xf601, in_port_1_r, {}},
    {0xf602, 0xf602, in_port_0_r, {}},
    {0xf603, 0xf603, in_port_2_r, {}},
    {0xf800, 0xf800, HANDLER_NOP, {}},
};

constexpr auto mrgoemon_map = amend_map(gberet_map, {
    {0xf000, 0xf000, {},            mrgoemon_bankswitch_w},
    {0xf800, 0xffff, HANDLER_BANK1, HANDLER_ROM},
});

constexpr auto gberetb_map = amend_map(gberet_map, {
    {0xd000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe03f, HANDLER_RAM, HANDLER_RAM},
    {0xe043, 0xe043, {},          HANDLER_NOP},
    {0xe900, 0xe9ff, {},          {HANDLER_RAM, &bootleg_sprites}},
    {0xf000, 0xf000, {},          HANDLER_NOP},
    {0xf200, 0xf200, in_port_4_r, HANDLER_NOP},
    {0xf800, 0xf800, HANDLER_NOP, HANDLER_NOP},
    {0xf900, 0xf901, {},          gberetb_scroll_w},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// The bootleg's characters hold their pixels from the seventh.
constexpr GraphicsLayout gberetb_char_layout = [] {
    GraphicsLayout layout = konami8_nibble_char_layout;
    layout.x_offset = steps(24, 2, 4) + steps(0, 6, 4);
    return layout;
}();

constexpr GraphicsDecodeEntry gberet_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_quarters_layout, 256, 16},
};

constexpr GraphicsDecodeEntry gberetb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &gberetb_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_quarters_sprite_layout, 256, 16},
};

void palette_init_gberet(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256});
}

constexpr SN76496Interface gberet_sn76496_interface{
    .num = 1, .baseclock = {1'536'000}, .mixing_level = {100}};

void board_base(MachineDescription& md, const AddressMap& map, int fps) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(map)
        .vblank_irq(gberet_interrupt, 16 * 60 / fps);
    mdesc_set_timing(md, fps, 0);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = gberet_graphics;
    mdesc_set_palette(md, 32, 512, palette_init_gberet);
    mdesc_set_video(md, video_start_gberet, video_update_gberet<gberet_scrolls, gberet_sprites>);
    mdesc_add_sound(md, "sn76496", gberet_sn76496_interface);
}

// Thirty frames a second, with 32 interrupts in each.
void construct_gberet(MachineDescription& md) { board_base(md, gberet_map, 30); }

void construct_gberetb(MachineDescription& md) {
    board_base(md, gberetb_map, 60);
    md.gfx_decode_list = gberetb_graphics;
    md.video_update_fn = video_update_gberet<gberetb_scrolls, gberetb_sprites>;
}

void construct_mrgoemon(MachineDescription& md) {
    board_base(md, mrgoemon_map, 60);
    md.machine_reset_fn = machine_init_mrgoemon;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto gberet_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

constexpr auto gberet_system =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED));

constexpr auto gberet_coinage =
    port(konami_coinage_known(0x0f, "Coin A", "Free Play"), konami_coinage_known(0xf0, "Coin B"));

constexpr auto gberet_switches(const char* const (&bonus)[4]) {
    return port(
        dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
        cabinet(0x04, 0x00),
        dip(0x18, "Bonus Life",
            {{0x18, bonus[0], is_default}, {0x10, bonus[1]}, {0x08, bonus[2]}, {0x00, bonus[3]}}),
        dip(0x60, "Difficulty",
            {{0x60, "Easy", is_default}, {0x40, "Medium"}, {0x20, "Hard"}, {0x00, "Hardest"}}),
        konami_demo_sounds);
}

constexpr auto flip_and_controls =
    join(dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}}),
         dip(0x02, "Controls", {{0x02, "Single", is_default}, {0x00, "Dual"}}));

constexpr const char* gberet_bonus[4] = {"30000 70000", "40000 80000", "50000 100000",
                                         "50000 200000"};
constexpr const char* mrgoemon_bonus[4] = {"20000 and every 60000", "30000 and every 70000",
                                           "40000 and every 80000", "50000 and every 90000"};

constexpr auto gberet_port_5 =
    port(flip_and_controls, unknown_settings<0x04>("Unknown"), unknown_settings<0x08>("Unknown"),
         active_low(0xf0, IPT_UNUSED));

constexpr auto gberet_ports = join(gberet_system, gberet_player(1), gberet_player(2),
                                   gberet_coinage, gberet_switches(gberet_bonus), gberet_port_5);

// The bootleg has no coinage switches: the second player's controls are wired where the others
// read them, as well as to their own port.
constexpr auto gberetb_ports = join(gberet_system, gberet_player(1), gberet_player(2),
                                    gberet_player(2), gberet_switches(gberet_bonus), gberet_port_5);

constexpr auto mrgoemon_ports =
    join(gberet_system, gberet_player(1), gberet_player(2), gberet_coinage,
         gberet_switches(mrgoemon_bonus),
         port(flip_and_controls, service_mode(0x04), unknown_settings<0x08>("Unknown"),
              active_low(0xf0, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto gberet_graphics_roms =
    join(rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE), konami8_proms);

constexpr auto gberet_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                          rom_load("", 0x0000, 0xc000), gberet_graphics_roms));

// The eight banks of the window at f800 follow the fixed program.
constexpr auto mrgoemon_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x14000), rom_load("", 0x0000, 0xc000),
                 rom_load("", 0x10000, 0x4000), gberet_graphics_roms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord gberet{"gberet", "", "1985", "Green Beret", "Konami",
    construct_gberet, gberet_ports, gberet_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    gberet,
    clone_of(gberet, "rushatck", "Rush'n Attack"),
    clone_of(gberet, "gberetb", "Green Beret (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_gberetb,
              .input_port_list = gberetb_ports}),
    {"mrgoemon", "", "1986", "Mr. Goemon (Japan)", "Konami",
     construct_mrgoemon, mrgoemon_ports, mrgoemon_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable gberet_games{games};

}  // namespace vesk
