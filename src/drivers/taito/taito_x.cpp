// Taito's X system, 1988 to 1992: a 68000 at 8 MHz whose whole picture is 16x16 sprites, a
// background of sixteen scrolling columns of 32 sprites and 512 free sprites, kept in two RAMs
// (the y positions and scrolls in one, the codes, x positions and colours in two banks of the
// other), and a sound Z80 behind a TC0140SYT with a YM2610 or a YM2151.
#include "drivers/taito/taito_board.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// The first 0x200 words hold the free sprites' y bytes, the column scrolls fill 0x200 to 0x2ff,
// and the controls run from 0x300 to 0x303. Both sizes that the maps give this RAM, 0x400 and
// 0x800 words, cover that range.
MappedRam<u16> taitox_spriteylow;  // y bytes, column scrolls and the controls
// Within a bank, words 0 to 0x1ff are the free sprites' codes and 0x200 on their x positions and
// colours; 0x400 on are the columns' codes and 0x600 on their colours. The two banks of 0x1000
// words fill the 0x4000 bytes mapped at 0xe00000.
MappedRam<u16> taitox_spritecode;  // two banks of codes, x positions and colours

// Keeps an element number within the decoded graphics, so it must match their size: 0x200000 bytes
// at 128 a sprite make 0x4000 elements, hence 0x3fff. The video start of a game sets it.
u32 taitox_tile_mask = 0x3fff;

// The controls in `taitox_spriteylow`, as words.
constexpr u32 column_scrolls = 0x200;  // y, then x 4 words on, 16 words a column
// Bit 6 of this word turns the picture upside down, and bit 6 of the next one picks the sprite
// bank.
constexpr u32 flip_word = 0x300;
constexpr u32 bank_word = 0x301;
constexpr u32 column_high_bits = 0x302;  // columns 0-7, then 8-15 in the next word
constexpr u32 bank_words = 0x1000;

// --- Inputs -------------------------------------------------------------------------------------

// The switches, a nibble a word.
u16 taitox_dsw_r(u32 offset, u16) {
    // Two words share a port, the low nibble first: with port 1 at 0xa5, offset 2 gives 5 and
    // offset 3 gives 0x0a. The mapped range spans eight words, so offsets 4 to 7 end in the log
    // and read 0.
    if (offset < 4) return u16(input_port_read(int(offset / 2)) >> (offset & 1) * 4 & 0x0f);
    error_log_printf("taitox unknown dsw read offset: %04x\n", offset);
    return 0;
}

u16 taitox_input_r(u32 offset, u16) {
    // Offsets 0 to 2 are ports 2 to 4, the two players and the coins, so this relies on the order
    // in which `taitox_ports` joins them.
    if (offset < 3) return input_port_read(2 + int(offset));
    error_log_printf("taitox unknown input read offset: %04x\n", offset);
    return 0;
}

// The one word handled is at 0x900008. Bits 0 and 1 drive the coin counters as they stand, while
// bits 2 and 3 are inverted: a 0 there locks the slot.
void taitox_input_w(u32 offset, u16 data, u16) {
    if (offset != 4) {
        error_log_printf("taitox unknown input write %04x to offset %04x\n", data, offset);
        return;
    }
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 3));
}

// --- Video --------------------------------------------------------------------------------------

template <u32 TileMask>
bool taitox_video_start() {
    taitox_tile_mask = TileMask;
    return true;
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, u16 code, u32 colour, int x, int y,
                 bool flipped) {
    // The mask is applied before the test, so a code that has nothing but flip bits, such as
    // 0xc000, also counts as blank and is skipped.
    const u32 element = code & taitox_tile_mask;
    if (element == 0) return;
    // Comparing a flip bit with `flipped` is an exclusive or: on a turned screen an unflipped
    // sprite is drawn flipped both ways, and a flipped one upright.
    drawgfx(bitmap, Machine->gfx[0], element, colour, bit(code, 15) != flipped,
            bit(code, 14) != flipped, x, y, clip, DRAW_PEN, 0);
}

// The order of drawing sets the priority: the fill, then the columns, then the free sprites over
// them.
void taitox_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u32 bank = bit(low_byte(taitox_spriteylow[bank_word]), 6) ? bank_words : 0;
    // The two low bytes land in bits 8 to 23, so column n finds its ninth x bit at 8 + n. Column
    // 10, for example, uses bit 18, which is bit 2 of word 0x303.
    const u32 high_bits = u32(low_byte(taitox_spriteylow[column_high_bits])) << 8 |
                          u32(low_byte(taitox_spriteylow[column_high_bits + 1])) << 16;
    const bool flipped = bit(taitox_spriteylow[flip_word], 6);
    bitmap_fill(bitmap, Machine->pens[0x1f0], clip);

    for (u32 column = 0; column < 16; ++column) {
        const u32 scroll_y = taitox_spriteylow[column_scrolls + 16 * column];
        const u32 scroll_x = taitox_spriteylow[column_scrolls + 16 * column + 4] |
                             (bit(high_bits, 8 + column) ? 0x100u : 0u);
        for (u32 k = 0; k < 32; ++k) {
            const u32 i = 32 * column + k;
            // A column is two sprites wide and sixteen high, with odd k in the right half. Adding
            // 16 puts scroll 0 at the first visible pixel, and the mask wraps at 512: a scroll of
            // 0x1f0 gives x 0 for k = 0 and 16 for k = 1.
            const int x = int(((k & 1) * 16 + scroll_x + 16) & 0x1ff);
            // Two entries share a line, so bit 0 of k is dropped and each pair moves 16 pixels.
            // The subtraction may wrap below zero, which does no harm as the result is cut to
            // eight bits.
            const u32 d = scroll_y - (k & 0x1e) * 8;
            // With scroll 0, the first pair is at y 9 and the next at 25, going down; flipped,
            // they are at 249 and 233, going up.
            const int y = int((flipped ? d - 7 : 0x109 - d) & 0xff);
            draw_sprite(bitmap, clip, taitox_spritecode[bank + 0x400 + i],
                        taitox_spritecode[bank + 0x600 + i] >> 11, x, y, flipped);
        }
    }

    // Running from 511 down to 0 draws sprite 0 last, so lower numbers lie on top. The decrement
    // sits in the test because an unsigned counter can't go below zero to end the loop.
    for (u32 i = 512; i-- > 0;) {
        const u32 y_byte = low_byte(taitox_spriteylow[i]);
        // The stored y counts upwards: 0x20 gives 218 on an upright screen and 42 on a flipped
        // one.
        const int y = int((flipped ? y_byte + 10 : u32(-6) - y_byte) & 0xff);
        // One word carries both values, x in bits 0 to 8 and the colour in bits 11 to 15: 0x2810
        // is colour 5 at x 32, after the 16 added below.
        const u16 place = taitox_spritecode[bank + 0x200 + i];
        const int x = int((place + 16u) & 0x1ff);
        draw_sprite(bitmap, clip, taitox_spritecode[bank + i], place >> 11, x, y, flipped);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <u32 RomEnd, u32 YEnd>
constexpr MapRow<u16> taitox_rows[] = {
    {0x000000, RomEnd,   HANDLER_ROM,    HANDLER_ROM},
    {0x300000, 0x300001, {},             HANDLER_NOP},
    {0x400000, 0x400001, {},             HANDLER_NOP},
    {0x500000, 0x50000f, taitox_dsw_r,   {}},
    {0x600000, 0x600001, {},             HANDLER_NOP},
    {0xb00000, 0xb00fff, HANDLER_RAM,    {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xd00000, YEnd,     HANDLER_RAM,    {HANDLER_RAM, &taitox_spriteylow}},
    {0xe00000, 0xe03fff, HANDLER_RAM,    {HANDLER_RAM, &taitox_spritecode}},
    {0xf00000, 0xf03fff, HANDLER_RAM,    HANDLER_RAM},
};
// Joined into the Gigandes and Twin Hawk maps but not into Superman's.
constexpr MapRow<u16> input_rows[] = {{0x900000, 0x90000f, taitox_input_r, taitox_input_w}};

constexpr auto superman_map = join_maps(taitox_rows<0x7ffff, 0xd007ff>, tc0140syt_lsb_at<0x800000>);
constexpr auto gigandes_map =
    join_maps(taitox_rows<0x7ffff, 0xd007ff>, input_rows, tc0140syt_lsb_at<0x800000>);
// Twin Hawk has half the program space and twice the y RAM of the others; the drawing still reads
// no further than word 0x303.
constexpr auto twinhawk_map =
    join_maps(taitox_rows<0x3ffff, 0xd00fff>, input_rows, tc0140syt_lsb_at<0x800000>);

constexpr auto& taitox_sound_bank_w = taito_sound_bank_w<2, 3>;
constexpr auto& ym2610_sound_map = taito_ym2610_sound_map<HANDLER_BANK2, taitox_sound_bank_w>;

// The Z80 sees a fixed 16K and, from 0x4000, a 16K window on bank 2, which the write at 0xf200
// switches.
constexpr MapRow<u8> ym2151_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK2,          HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,            HANDLER_RAM},
    {0xe000, 0xe000, HANDLER_NOP,            YM2151_select_0_w},
    {0xe001, 0xe001, YM2151_status_0_r,      YM2151_data_0_w},
    {0xe200, 0xe200, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xe201, 0xe201, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xe400, 0xe403, {},                     HANDLER_NOP},
    {0xea00, 0xea00, HANDLER_NOP,            {}},
    {0xee00, 0xee00, {},                     HANDLER_NOP},
    {0xf000, 0xf000, {},                     HANDLER_NOP},
    {0xf200, 0xf200, {},                     taitox_sound_bank_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout taitox_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2), 8, 0},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 128, 129, 130, 131, 132, 133, 134, 135},
    .y_offset = {0, 16, 32, 48, 64, 80, 96, 112, 256, 272, 288, 304, 320, 336, 352, 368},
    .element_increment = 512};

// Here each plane fills a quarter of the region, where the layout above interleaves two planes by
// bytes in each half. A sprite takes 32 bytes a plane, so quarters of 0x20000 bytes hold 0x1000
// sprites.
constexpr GraphicsLayout ballbros_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71},
    .y_offset = {0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184},
    .element_increment = 256};

constexpr GraphicsDecodeEntry taitox_graphics[] = {
    {REGION_TYPE_GFX1, 0, &taitox_sprite_layout, 0, 256}};
constexpr GraphicsDecodeEntry ballbros_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ballbros_sprite_layout, 0, 256}};

// --- Machines -----------------------------------------------------------------------------------

template <int Samples>
constexpr YM2610Interface taitox_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {Samples},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

constexpr YM2151Interface twinhawk_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {stereo_levels(45, 45)},
    .irq_handler = {taito_sound_irq},
};

// Sets up what the games share and leaves the sound chip to the callers, which may then overwrite
// fields set here. The vertical blank handler is a parameter since Superman takes interrupt 6 and
// the others 2.
void construct_taitox(MachineDescription& md, const AddressMap& map, void (*vblank)()) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(map).vblank_irq(vblank);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(ym2610_sound_map);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = taito_board_start;
    mdesc_set_screen(md, 416, 256, {16, 399, 16, 255});
    md.gfx_decode_list = taitox_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, taitox_video_start<0x3fff>, taitox_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_superman(MachineDescription& md) {
    construct_taitox(md, superman_map, gen_irq6_hold);
    // With no second sample region loaded for Superman, the ADPCM-A and delta-T parts both read
    // the first; Gigandes gives ADPCM-A its own.
    mdesc_add_sound(md, "", taitox_ym2610<REGION_TYPE_SOUND1>);
}

void construct_gigandes(MachineDescription& md) {
    construct_taitox(md, gigandes_map, gen_irq2_hold);
    mdesc_add_sound(md, "", taitox_ym2610<REGION_TYPE_SOUND2>);
}

// The changes must follow the call, which would otherwise put back the shared values. Layout and
// mask go together: this layout yields 0x1000 elements, and 0x0fff keeps codes inside them.
void construct_ballbros(MachineDescription& md) {
    construct_gigandes(md);
    md.gfx_decode_list = ballbros_graphics;
    md.video_start_fn = taitox_video_start<0x0fff>;
}

void construct_twinhawk(MachineDescription& md) {
    construct_taitox(md, twinhawk_map, gen_irq2_hold);
    // Gives the sound CPU already added another map, in place of the YM2610 one that
    // `construct_taitox` set.
    mdesc_find_cpu(md, "sound")->memory(ym2151_sound_map);
    md.initial_visible_area = {16, 399, 24, 247};
    mdesc_add_sound(md, "", twinhawk_ym2151);
}

// --- Games --------------------------------------------------------------------------------------

// Up, down, left, right, three buttons (Superman's two) and start, active low.
constexpr auto taitox_stick(int player) {
    return joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08});
}
constexpr u32 start_of(int player) { return player == 1 ? IPT_START1 : IPT_START2; }
constexpr auto taitox_player(int player) {
    return join(taitox_stick(player), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, start_of(player)));
}
// Bit 0x40, the third button elsewhere, is declared unknown so that it still idles high.
constexpr auto superman_player(int player) {
    return join(taitox_stick(player), buttons(player, {0x10, 0x20}), active_low(0x40, IPT_UNKNOWN),
                active_low(0x80, start_of(player)));
}

constexpr auto taitox_coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0xf0, IPT_UNKNOWN));

// These must be joined first, since `taitox_dsw_r` reads ports 0 and 1.
constexpr auto taitox_switches =
    join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

constexpr auto taitox_ports =
    join(taitox_switches, port(taitox_player(1)), port(taitox_player(2)), taitox_coins);

// Superman's controls lie after two empty ports. No row of its map reads them: the part of the
// board that does is not known, and the game carries the protection flag.
constexpr auto superman_ports =
    join(taitox_switches, port(active_low(0xff, IPT_UNKNOWN)), port(active_low(0xff, IPT_UNKNOWN)),
         port(superman_player(1)), port(superman_player(2)), taitox_coins);

// Sizes are in bytes, and a sample size of 0 leaves that region out. The rows must fit in the 24
// reserved.
constexpr auto taitox_roms(u32 program, u32 sound_banks, u32 graphics, u32 samples1, u32 samples2) {
    RomRows<24> rows;
    for (const RomModule& row : taito_program(program, 0x40000)) rows.append(row);
    for (const RomModule& row : taito_sound_program(sound_banks)) rows.append(row);
    rows.append(rom_region(REGION_TYPE_GFX1, graphics, REGIONFLAG_DISPOSE));
    // Four equal parts are loaded end to end. For 0x80000 bytes they start at 0, 0x20000, 0x40000
    // and 0x60000, the quarters that `ballbros_sprite_layout` takes its planes from.
    for (u32 at = 0; at < graphics; at += graphics / 4) rows.append(rom_load("", at, graphics / 4));
    if (samples1) {
        for (const RomModule& row : rom_image(REGION_TYPE_SOUND1, "", samples1)) rows.append(row);
    }
    if (samples2) {
        for (const RomModule& row : rom_image(REGION_TYPE_SOUND2, "", samples2)) rows.append(row);
    }
    return rows;
}

constexpr auto superman_roms = unnamed(taitox_roms(0x80000, 3, 0x200000, 0x80000, 0));
constexpr auto twinhawk_roms = unnamed(taitox_roms(0x40000, 1, 0x200000, 0, 0));
constexpr auto gigandes_roms = unnamed(taitox_roms(0x80000, 3, 0x200000, 0x80000, 0x80000));
constexpr auto ballbros_roms = unnamed(taitox_roms(0x40000, 3, 0x80000, 0x80000, 0x80000));

constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito = "Taito Corporation";

constexpr GameRecord superman{"superman",
                              "",
                              "1988",
                              "Superman",
                              taito,
                              construct_superman,
                              superman_ports,
                              superman_roms,
                              ORIENT_ROT0 | GAMEFLAG_PROTECTION};
constexpr GameRecord twinhawk{
    "twinhawk",         "",           "1989",        "Twin Hawk (World)", taito_japan,
    construct_twinhawk, taitox_ports, twinhawk_roms, ORIENT_ROT270};
constexpr GameRecord gigandes{
    "gigandes",         "",           "1989",        "Gigandes", "East Technology",
    construct_gigandes, taitox_ports, gigandes_roms, ORIENT_ROT0};
constexpr GameRecord ballbros{
    "ballbros",         "",           "1992",        "Balloon Brothers", "East Technology",
    construct_ballbros, taitox_ports, ballbros_roms, ORIENT_ROT0};

// A clone names its parent's record and lists just what differs, so a change to `twinhawk` can
// reach both of its clones.
constexpr GameRecord games[] = {
    superman,
    twinhawk,
    clone_of(twinhawk, "twinhwku", "Twin Hawk (US)", {.manufacturer = "Taito America Corporation"}),
    clone_of(twinhawk, "daisenpu", "Daisenpu (Japan)", {.manufacturer = taito}),
    gigandes,
    ballbros,
};

}  // namespace

// A const at namespace scope is private to its file by default; `extern` makes the table visible
// to the linker, while `games` stays local.
extern const GameTable taito_x_games{games};

}  // namespace vesk
