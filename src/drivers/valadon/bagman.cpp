// Valadon's Bagman board: a Z80 with a layer of 32 x 32 characters, eight sprites kept in the first
// bytes of the colour RAM, an AY-8910 that also reads the control panel, and on Bagman and Super
// Bagman a TMS5110 that speaks from a ROM, bit by bit, as six latch bits steer it.
#include "audio/psg/ay8910.h"
#include "audio/speech/tms5110.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 sprite_bytes = 32;  // at the start of the colour RAM

// The blue gun weighs more than the usual network's.
constexpr ResistorWeights blue_gun{{0x4f, 0xa8}};

MappedRam<u8> bagman_video_enable;  // 0 blanks the screen

struct {
    bool bagman_flip[2] = {};    // x, y
    bool bagman_latch[6] = {};   // what steers the speech
    u16 bagman_speech_addr = 0;  // 12 bits
} board;

void bagman_machine_start() {
    start_state("bagman", board, board.bagman_flip, board.bagman_latch, board.bagman_speech_addr);
}

void bagman_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 64; ++i) palette_set_color(i, color_from_BBGGGRRR(prom[i], blue_gun));
}

// --- Video ---------------------------------------------------------------------------------------

// Attribute bit 4 takes the characters from the second ROMs, where the board has them.
const GraphicsElement* characters_of(u8 attributes) {
    return bit(attributes, 4) && Machine->gfx[2] != nullptr ? Machine->gfx[2] : Machine->gfx[0];
}

void draw_cell(u32 index) {
    const bool flip_x = board.bagman_flip[0], flip_y = board.bagman_flip[1];
    const u32 column = index % 32, row = index / 32;
    const u8 attributes = colorram[index];
    drawgfx(generic_bitmap, characters_of(attributes),
            videoram[index] + bit(attributes, 5) * 0x100u, attributes & 0x0fu, flip_x, flip_y,
            8 * int(flip_x ? 31 - column : column), 8 * int(flip_y ? 31 - row : row), nullptr,
            DRAW_OPAQUE, 0);
}

// The last entry goes down first, so that entry 0 is on top.
void draw_sprites(Bitmap* bitmap) {
    const auto draw = [&](auto sprite) {
        if (sprite[2] == 0 || sprite[3] == 0) return;
        bool flip_x = bit(sprite[0], 6), flip_y = bit(sprite[0], 7);
        int x = sprite[3], y = 240 - sprite[2];
        if (board.bagman_flip[0]) {
            x = 241 - sprite[3];
            flip_x = !flip_x;
        }
        if (board.bagman_flip[1]) {
            y = sprite[2];
            flip_y = !flip_y;
        }
        drawgfx(bitmap, Machine->gfx[1], (sprite[0] & 0x3fu) + bit(sprite[1], 5) * 0x40u,
                sprite[1] & 0x1fu, flip_x, flip_y, x, y + 1, &Machine->visible_area, DRAW_PEN, 0);
    };
    walk_sprites<4>(std::span(colorram, sprite_bytes), draw, {.backwards = true});
}

void bagman_video_update(Bitmap* bitmap, const Rectangle*) {
    if (bagman_video_enable[0] == 0) {
        bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
        return;
    }
    redraw_dirty_characters(draw_cell);
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    draw_sprites(bitmap);
}

// --- The speech ----------------------------------------------------------------------------------

void pulse_pdc() {
    tms5110_PDC_w(0, 0);
    tms5110_PDC_w(0, 1);
    tms5110_PDC_w(0, 0);
}

// Latch 3 starts the speech and stops it.
void bagman_latch_w(u32 offset, u8 data) {
    bool& latch = wrapped(board.bagman_latch, offset);
    const bool was = latch;
    latch = bit(data, 0);
    if (offset != 3 || latch == was) return;
    board.bagman_speech_addr = 0;
    if (latch) {
        tms5110_CTL_w(0, 10);
        pulse_pdc();
    } else {
        tms5110_CTL_w(0, 0);
        for (int n = 0; n < 3; ++n) pulse_pdc();
    }
}

// Latches 4 and 5 let each half of the ROM onto the bus; latches 0-2 choose the bit.
int bagman_speech_bit() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND1);
    const u32 address = board.bagman_speech_addr & 0xfffu;
    u8 byte = 0;
    if (!board.bagman_latch[4]) byte = wrapped(rom, address);
    if (!board.bagman_latch[5]) byte |= wrapped(rom, address + 0x1000);
    board.bagman_speech_addr = u16((address + 1) & 0xfff);
    const u32 selected =
        4u * board.bagman_latch[0] + 2u * board.bagman_latch[1] + board.bagman_latch[2];
    return bit(byte, 7 - selected);
}

// --- The board -----------------------------------------------------------------------------------

void bagman_flip_w(u32 offset, u8 data) {
    vh_set_attribute(&wrapped(board.bagman_flip, offset), bit(data, 0));
}
void bagman_coin_counter_w(u32, u8 data) { coin_counter_update(0, bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> bagman_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x67ff, HANDLER_RAM, HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x9800, 0x9bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x9c00, 0x9fff, {},          HANDLER_NOP},
    {0xa000, 0xa000, {},          interrupt_enable_w},
    {0xa001, 0xa002, {},          bagman_flip_w},
    {0xa003, 0xa003, {},          {HANDLER_RAM, &bagman_video_enable}},
    {0xa004, 0xa004, {},          bagman_coin_counter_w},
    {0xa800, 0xa805, {},          bagman_latch_w},
    {0xb000, 0xb000, in_port_2_r, {}},
    {0xb800, 0xb800, HANDLER_NOP, {}},
    {0xc000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> pickin_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x7000, 0x77ff, HANDLER_RAM, HANDLER_RAM},
    {0x8800, 0x8bff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x9800, 0x9bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x9c00, 0x9fff, {},          HANDLER_NOP},
    {0xa000, 0xa000, {},          interrupt_enable_w},
    {0xa001, 0xa002, {},          bagman_flip_w},
    {0xa003, 0xa003, {},          {HANDLER_RAM, &bagman_video_enable}},
    {0xa004, 0xa004, {},          bagman_coin_counter_w},
    {0xa800, 0xa800, in_port_2_r, {}},
    {0xb800, 0xb800, HANDLER_NOP, {}},
};

constexpr MapRow<u8> bagman_io[] = {
    {0x08, 0x08, {},              AY8910_select_0_w},
    {0x09, 0x09, {},              AY8910_data_0_w},
    {0x0c, 0x0c, AY8910_data_0_r, {}},
};
// clang-format on

// --- The machines --------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout = planar_layout(8, 2);
constexpr GraphicsLayout sprite_layout = planar_layout(16, 2);

constexpr GraphicsDecodeEntry bagman_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &character_layout, 0, 16},
};

constexpr GraphicsDecodeEntry pickin_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

constexpr AY8910Interface bagman_ay8910{
    .num = 1,
    .baseclock = 1'500'000,
    .mixing_level = {10},
    .portAread = {in_port_0_r},
    .portBread = {in_port_1_r},
};

constexpr TMS5110Interface bagman_tms5110{
    .baseclock = 640'000, .mixing_level = 100, .M0_callback = bagman_speech_bit};

void construct_pickin(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(pickin_map)
        .ports(bagman_io)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = bagman_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pickin_graphics;
    mdesc_set_palette(md, 64, 0, bagman_palette_init);
    mdesc_set_video(md, video_start_generic, bagman_video_update);
    mdesc_add_sound(md, "", bagman_ay8910);
}

void construct_bagman(MachineDescription& md) {
    construct_pickin(md);
    mdesc_find_cpu(md, "main")->memory(bagman_map);
    md.gfx_decode_list = bagman_graphics;
    mdesc_add_sound(md, "speech", bagman_tms5110);
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return join(joystick_4way(n, {.up = 0x20, .down = 0x40, .left = 0x08, .right = 0x10}),
                buttons(n, {0x80}));
}

// The switches' names are known, but not their bits:
//   Bagman     Lives, Coinage, Difficulty, Language (Demo Sounds on the first Stern set),
//              Bonus Life, Cabinet
//   Pickin'    Coinage, Lives, Free Play, two Unknown, Language, Cabinet
// clang-format off
constexpr auto bagman_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         player(1)),
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN4), active_low(0x04, IPT_START2),
         player(2)),
    port(unknown_switches<0xff>()));
// clang-format on

// --- ROMs ----------------------------------------------------------------------------------------

constexpr auto pickin_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0x6000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x40));

// The program also fills the top 16 KB; the speech ROM holds two halves of 4 KB.
constexpr auto bagman_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x0000, 0x6000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0xc000, 0x4000),
         unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x40), unnamed_image(REGION_TYPE_SOUND1, 0x2000));

// --- The games -----------------------------------------------------------------------------------

constexpr auto valadon = "Valadon Automation";
constexpr auto stern = "Valadon Automation (Stern license)";

constexpr GameRecord bagman{"bagman",         "",           "1982",      "Bagman",     valadon,
                            construct_bagman, bagman_ports, bagman_roms, ORIENT_ROT270};
constexpr GameRecord sbagman{"sbagman",        "",           "1984",      "Super Bagman", valadon,
                             construct_bagman, bagman_ports, bagman_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    bagman,
    clone_of(bagman, "bagnard", "Le Bagnard"),
    clone_of(bagman, "bagmans", "Bagman (Stern set 1)", {.manufacturer = stern}),
    clone_of(bagman, "bagmans2", "Bagman (Stern set 2)", {.manufacturer = stern}),
    sbagman,
    clone_of(sbagman, "sbagmans", "Super Bagman (Stern)", {.manufacturer = stern}),
    {"pickin", "", "1983", "Pickin'", valadon, construct_pickin, bagman_ports, pickin_roms,
     ORIENT_ROT270},
};

}  // namespace

extern const GameTable bagman_games{games};

}  // namespace vesk
