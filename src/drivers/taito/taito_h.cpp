// Taito's H system: a 68000 with the TC0080VCO, which holds two zoomable backgrounds, a text layer
// and the sprite tables, a TC0220IOC, and a Z80 behind the TC0140SYT with a YM2610. The sprites
// are chains of 16x16 tiles, four to a row, from the chip's chain tables, zoomed as a whole.
#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0080vco.h"
#include "drivers/taito/tc0220ioc.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// Describes three boards to the emulator core and draws their picture. Each game record names a
// construct_taitoh instance, which copies one constexpr Board (address map, interrupt, visible
// area, colours, graphics, video and sound) into the machine description. While running, the main
// CPU writes the TC0080VCO's RAM through its map, and the board's video update reads that RAM back
// each time it draws. Such an update calls start_frame, draws layers and sprites from back to
// front, then calls end_frame, which turns the finished picture if the screen is flipped. Order
// matters there, since later drawing covers earlier drawing.
MappedRam<u16> work_ram;

// --- Sprites ------------------------------------------------------------------------------------

constexpr u32 chain_codes = 0x0000;  // in words of the TC0080VCO's RAM
constexpr u32 chain_attributes = 0x8000;
// The 128 entries of four words fill 0x10200 to 0x103ff, ending right below the scroll registers.
constexpr u32 sprite_table = 0x10200;
constexpr u32 scroll_registers = 0x10400;

// A zoom value as the scale of each tile (16.16) and the distance between neighbouring tiles.
struct Zoom {
    int scale;
    // In whole pixels, while scale is a fraction; a tile can therefore come out wider than the
    // step and overlap its neighbour.
    int step;
};
// Two linear pieces that meet at full size: 62 and 63 both give scale 0x10000 and step 16. Below
// that, 0 gives 18 << 11 = 0x9000, a 9-pixel tile every 8 pixels; above it, 127 gives 32 << 12 =
// 0x20000, a 32-pixel tile every 32. Between whole steps only the scale grows: 66 gives 19 pixels
// with step 16, then 67 gives 17 pixels with step 17. The scaled width never falls below the step,
// so no gaps open between tiles.
constexpr Zoom zoom_of(int z) {
    if (z > 62) return {(z - ((z - 63) >> 2) * 3 - 47) << 12, ((z - 63) >> 2) + 16};
    return {(z - ((z + 2) >> 3) * 6 + 18) << 11, ((z + 2) >> 3) + 8};
}

// Recordbreaker's y zoom, from the low seven bits of the entry's third word.
constexpr u8 recordbr_y_zoom[128] = {
    0,   1,   1,   2,   2,   3,   4,   5,   6,   6,   7,   8,   9,   10, 10, 11,  11,  12,  12,
    13,  14,  14,  15,  16,  16,  17,  18,  19,  20,  21,  22,  22,  23, 24, 25,  26,  27,  28,
    29,  30,  31,  32,  33,  34,  36,  37,  38,  39,  40,  42,  43,  44, 46, 48,  49,  50,  52,
    54,  55,  56,  58,  60,  62,  63,  64,  65,  66,  66,  67,  67,  68, 68, 69,  69,  70,  70,
    71,  71,  72,  73,  74,  74,  75,  75,  76,  77,  78,  79,  79,  80, 81, 81,  82,  83,  84,
    85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98, 99, 100, 102, 103, 104,
    106, 107, 108, 110, 111, 113, 114, 116, 118, 120, 128, 123, 125, 127};

// Moves bit 9 up to the sign bit, and the arithmetic shift back copies it down: 0x1ff stays 511,
// 0x200 becomes -512 and 0x3ff becomes -1. The left shift is done unsigned so that it cannot
// overflow a signed int.
int signed_10(u16 v) { return int(u32(v & 0x3ff) << 22) >> 22; }

// Used only as a template argument, so the per-game choices below are settled at compile time.
enum class Game { syvalion, recordbr, dleague };

// Which of the two passes an entry is drawn in: before the second background or after it.
template <Game G>
bool in_second_pass(u32 entry, const u16* w) {
    // Entries 0 to 107 go over the second background, 108 to 127 under it.
    if constexpr (G == Game::recordbr) return entry < 108;
    if constexpr (G == Game::dleague) {
        const int zoom = bits(w[2], 8, 7);
        // An entry qualifies by itself when it is at full size or larger and has bit 12 of its
        // first word set. Bit 15 of the scroll register word moves all entries to the second pass
        // at once, whatever their zoom.
        return (zoom > 62 && bit(w[0], 12)) || bit(tc0080vco_word(scroll_registers + 2), 15);
    }
    // Syvalion draws one pass only, with second_pass false, so this answer lets all its entries
    // through.
    return false;
}

// Draws the entries that belong to the given pass. in_second_pass gives one answer per entry, so
// calling this once with false and once with true draws no entry twice and leaves none out for its
// pass.
template <Game G>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool second_pass) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx) return;
    // Runs from entry 127 down to 0, so within a pass a lower-numbered entry covers a higher one.
    // Testing before the decrement lets the unsigned counter stop after 0.
    for (u32 entry = 128; entry-- > 0;) {
        u16 w[4];
        for (u32 i = 0; i < 4; ++i) w[i] = tc0080vco_word(sprite_table + 4 * entry + i);
        const u32 chain = w[3] & 0x1fff;
        // Chain 0 marks an entry with nothing to draw.
        if (chain == 0 || in_second_pass<G>(entry, w) != second_pass) continue;
        const Zoom zoom_x = zoom_of(bits(w[2], 8, 7));
        // Only Recordbreaker zooms the two axes apart. The mask keeps the index within the table's
        // 128 values; an index of 127 yields 127, for instance, and so a vertical step of 32.
        const Zoom zoom_y = G == Game::recordbr ? zoom_of(recordbr_y_zoom[w[2] & 0x7f]) : zoom_x;
        int x = signed_10(w[1]), y = signed_10(w[0]);
        const int step_x = zoom_x.step, step_y = zoom_y.step;
        x += 1;
        y += 2;
        const u32 size = bits(w[0], 10, 2);
        // Sizes 2 and 3 both mean four rows. The width is always four tiles, so a sprite has 4, 8
        // or 16.
        const int rows = size == 0 ? 1 : size == 1 ? 2 : 4;
        u32 tile = chain * 4;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 4; ++column, ++tile) {
                // A skipped tile still uses up its place, because the loop header advances column
                // and tile together. Chain 1023 with two rows skips 4092 to 4095, then draws 4096
                // to 4099 in the second row, one step_y lower.
                if (tile <= 4095) continue;  // the first 4096 entries are no tiles
                const u16 code = tc0080vco_word(chain_codes + tile);
                const u16 attributes = tc0080vco_word(chain_attributes + tile);
                drawgfxzoom(bitmap, gfx, code & 0x7fff, attributes & 0x1f, bit(attributes, 6),
                            bit(attributes, 7), x + column * step_x, y + row * step_y, clip,
                            DRAW_PEN, 0, zoom_x.scale, zoom_y.scale);
            }
        }
    }
}

// --- Video --------------------------------------------------------------------------------------

template <bool HasText>
bool taitoh_video_start() {
    return tc0080vco_start(
        {.gfxnum = 0, .has_tx = HasText, .bg_xoffs = 1, .bg_yoffs = 1, .bg_flip_yoffs = -2});
}

void start_frame(Bitmap* bitmap, const Rectangle* clip) {
    tc0080vco_update();
    // Gives the clip area a defined colour before any layer is drawn into it.
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

// The layers and the sprites are drawn upright; a flipped screen shows the picture turned half
// round within the visible area, every layer and sprite with it.
void end_frame(Bitmap* bitmap) {
    // An upright screen is already finished, so the pixel work below is done only when flipped.
    if (!tc0080vco_flipped()) return;
    const Rectangle& area = Machine->physical_visible_area;
    // The lambda's argument serves only for its type, which gives the row pointers the pixel size
    // of this bitmap's depth.
    with_pixel_type(bitmap->depth, [&](auto pixel) {
        using Pixel = decltype(pixel);
        // Works inwards from both edges, exchanging two rows at a time so that no second bitmap is
        // needed. With rows 32 to 271 the last pair is 151 and 152, and the loop ends when top
        // passes bottom.
        for (int top = area.min_y, bottom = area.max_y; top <= bottom; ++top, --bottom) {
            Pixel* const upper = bitmap->row<Pixel>(top);
            Pixel* const lower = bitmap->row<Pixel>(bottom);
            // With an odd number of rows the middle one is its own partner. The swap loop would
            // exchange each of its pixels twice and leave it unchanged, so it is reversed once
            // instead.
            if (top == bottom) {
                std::reverse(upper + area.min_x, upper + area.max_x + 1);
                break;
            }
            for (int x = area.min_x; x <= area.max_x; ++x) {
                // Mirrors the column as well as the row: with columns 16 to 335, column 16 above
                // trades with column 335 below.
                std::swap(upper[x], lower[area.min_x + area.max_x - x]);
            }
        }
    });
    mark_dirty_area(area);
}

void syvalion_video_update(Bitmap* bitmap, const Rectangle* clip) {
    start_frame(bitmap, clip);
    tc0080vco_draw_layer(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
    tc0080vco_draw_layer(bitmap, clip, 1, 0, 0);
    // This single pass comes after both backgrounds, so the sprites cover both and only the text
    // layer lies over them.
    draw_sprites<Game::syvalion>(bitmap, clip, false);
    tc0080vco_draw_layer(bitmap, clip, 2, 0, 0);
    end_frame(bitmap);
}

// Wraps the second background between the two sprite passes. An entry of the second pass thus
// covers one of the first, whatever their numbers in the table.
template <Game G>
void two_pass_video_update(Bitmap* bitmap, const Rectangle* clip) {
    start_frame(bitmap, clip);
    tc0080vco_draw_layer(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
    draw_sprites<G>(bitmap, clip, false);
    tc0080vco_draw_layer(bitmap, clip, 1, 0, 0);
    draw_sprites<G>(bitmap, clip, true);
    tc0080vco_draw_layer(bitmap, clip, 2, 0, 0);
    end_frame(bitmap);
}

// --- Controls -----------------------------------------------------------------------------------

// The analog controls as bytes, each followed by its sign.
u16 syvalion_input_r(u32, u16) {
    const u8 reg = tc0220ioc_select_r(0);
    if (reg < 8 || reg > 15) return tc0220ioc_data_r(0);
    // Registers 8 and 9 read port 7, 10 and 11 port 6, 12 and 13 port 5, 14 and 15 port 4. This
    // ties the code to the order of syvalion_ports, where the four axes come last; a port inserted
    // before them would shift the mapping.
    const u32 value = input_port_read(7 - (reg - 8) / 2) & 0xff;
    // The odd register of a pair supplies the high byte of a signed 16-bit value. A control at
    // 0x90 reads as 0x90 and then 0xff, together 0xff90 or -112.
    if (bit(reg, 0)) return bit(value, 7) ? 0xff : 0;
    return u16(value);
}

// Returns the work RAM word at the same offset, so a read at 0x110000 sees what was written at
// 0x100000. Its map row names no write handler.
u16 mirror_r(u32 offset, u16) { return work_ram[offset]; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <u32 RomLast>
constexpr MapRow<u16> common_rows[] = {
    {0x000000, RomLast,  HANDLER_ROM,     HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,     {HANDLER_RAM, &work_ram}},
    {0x110000, 0x11ffff, mirror_r,        {}},
    {0x400000, 0x420fff, tc0080vco_ram_r, tc0080vco_ram_w},
    {0x500800, 0x500fff, HANDLER_RAM,     {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
};
// The I/O chip sits behind a select register and a data register here. Only the data read varies,
// which is how Syvalion slips in its analog registers.
template <ReadFunction<u16> Data>
constexpr MapRow<u16> ioc_pair_rows[] = {
    {0x200000, 0x200001, Data,                 tc0220ioc_data16_w},
    {0x200002, 0x200003, tc0220ioc_select16_r, tc0220ioc_select16_w},
};
// Here the I/O registers are addressed directly, as eight words, with no select step. Writes to
// 0x600000 are accepted and dropped.
constexpr MapRow<u16> dleague_rows[] = {
    {0x200000, 0x20000f, tc0220ioc_reg16_r, tc0220ioc_reg16_w},
    {0x600000, 0x600001, {},                HANDLER_NOP},
};
// clang-format on

constexpr auto syvalion_map =
    join_maps(common_rows<0x7ffff>, ioc_pair_rows<syvalion_input_r>, tc0140syt_lsb_at<0x300000>);
constexpr auto recordbr_map =
    join_maps(common_rows<0x7ffff>, ioc_pair_rows<tc0220ioc_data16_r>, tc0140syt_lsb_at<0x300000>);
// The program area ends at 0x5ffff, matching the 0x60000 bytes of dleague_roms; the other two maps
// end at 0x7ffff for 0x80000 bytes.
constexpr auto dleague_map =
    join_maps(common_rows<0x5ffff>, dleague_rows, tc0140syt_lsb_at<0x300000>);

constexpr auto& sound_map = taito_ym2610_sound_map<HANDLER_BANK1, taito_sound_bank_w<1, 3>>;

// --- Machines -----------------------------------------------------------------------------------

// Four columns of each tile in each quarter of the region.
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {4, 0, 12, 8, REGION_FRACTION(1, 4) + 4, REGION_FRACTION(1, 4) + 0,
                 REGION_FRACTION(1, 4) + 12, REGION_FRACTION(1, 4) + 8, REGION_FRACTION(2, 4) + 4,
                 REGION_FRACTION(2, 4) + 0, REGION_FRACTION(2, 4) + 12, REGION_FRACTION(2, 4) + 8,
                 REGION_FRACTION(3, 4) + 4, REGION_FRACTION(3, 4) + 0, REGION_FRACTION(3, 4) + 12,
                 REGION_FRACTION(3, 4) + 8},
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

// A character takes 128 bits, so 256 of them fill 32768 bits, or 0x1000 bytes. Two planes lie in
// the first half of the 0x2000-byte region and two at the same places in the second, hence the
// offsets 32768 and 32776.
constexpr GraphicsLayout dleague_text_layout{.width = 8,
                                             .height = 8,
                                             .total = 256,
                                             .planes = 4,
                                             .plane_offset = {32776, 32768, 8, 0},
                                             .x_offset = steps(0, 8),
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// Must stay first in either list, because draw_sprites takes gfx[0] and the video chip is started
// with gfxnum 0. A quarter of the 0x400000-byte region holds 0x100000 / 32 = 32768 tiles, just
// what the sprite code mask 0x7fff can reach.
constexpr GraphicsDecodeEntry graphics[] = {{REGION_TYPE_GFX1, 0, &tile_layout, 0, 512}};
// The text colours start at 512, behind those of the tiles, and the default palette of 528 leaves
// room for 16 of them.
constexpr GraphicsDecodeEntry dleague_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 512},
    {REGION_TYPE_GFX2, 0, &dleague_text_layout, 512, 16},
};

template <int DeltaT, int AdpcmA>
constexpr YM2610Interface taitoh_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {DeltaT},
    .adpcm_a_region = {AdpcmA},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

using VideoUpdate = void (*)(Bitmap*, const Rectangle*);

// The defaults hold what the boards share, and a board names only what differs. map and update
// have no default and would be null if left out; construct_taitoh dereferences map. Designated
// initialisers must follow the order of the fields.
struct Board {
    const AddressMap* map;
    void (*irq)() = gen_irq2_hold;
    Rectangle visible = {16, 335, 32, 271};
    int colours = 528;
    // The qualified name is needed because a plain graphics here would mean the member itself.
    std::span<const GraphicsDecodeEntry> graphics = vesk::graphics;
    bool (*start)() = taitoh_video_start<false>;
    VideoUpdate update;
    const YM2610Interface* ym2610 = &taitoh_ym2610<REGION_TYPE_SOUND1, REGION_TYPE_SOUND2>;
};

// Taking the board as a template argument makes each instance a plain function that a game record
// can point to, with no state to pass along. The board must therefore be a constant with static
// storage.
template <const Board& B>
void construct_taitoh(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(*B.map).vblank_irq(B.irq);
    mdesc_add_cpu(md, "sound", CPU_Z80, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    md.machine_start_fn = taito_board_start;
    mdesc_set_screen(md, 1024, 1024, B.visible);
    md.gfx_decode_list = B.graphics;
    mdesc_set_palette(md, B.colours);
    mdesc_set_video(md, B.start, B.update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", *B.ym2610);
}

// The address maps are named objects because a constexpr Board can only hold the address of
// something with static storage.
constexpr AddressMap syvalion_address_map{syvalion_map};
constexpr AddressMap recordbr_address_map{recordbr_map};
constexpr AddressMap dleague_address_map{dleague_map};

constexpr Board syvalion_board{.map = &syvalion_address_map,
                               .visible = {0, 511, 48, 447},
                               .start = taitoh_video_start<true>,
                               .update = syvalion_video_update};
constexpr Board recordbr_board{
    .map = &recordbr_address_map, .colours = 512, .update = two_pass_video_update<Game::recordbr>};
// Both ADPCM regions name the first sound region, the only one that dleague_roms provides.
constexpr Board dleague_board{.map = &dleague_address_map,
                              .irq = gen_irq1_hold,
                              .graphics = dleague_graphics,
                              .update = two_pass_video_update<Game::dleague>,
                              .ym2610 = &taitoh_ym2610<REGION_TYPE_SOUND1, REGION_TYPE_SOUND1>};

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());

// The 0xff mask makes the control a full byte, whose bit 7 syvalion_input_r takes as the sign.
constexpr auto axis(u32 type, int player) {
    return port(analog(0xff, type | ipf_player(player), {.sensitivity = 30, .key_delta = 15}));
}

// The analog controls of both players, read through the sign-extending registers.
constexpr auto syvalion_ports =
    join(switches, switches, taito_system,
         port(active_low(0x01, IPT_BUTTON1 | ipf_player(1)),
              active_low(0x02, IPT_BUTTON2 | ipf_player(1)),
              active_low(0x04, IPT_BUTTON1 | ipf_player(2)),
              active_low(0x08, IPT_BUTTON2 | ipf_player(2)), active_low(0xf0, IPT_UNKNOWN)),
         axis(IPT_AD_STICK_X, 1), axis(IPT_AD_STICK_Y, 1), axis(IPT_AD_STICK_X, 2),
         axis(IPT_AD_STICK_Y, 2));

template <u32 Program>
constexpr auto taitoh_roms = unnamed(
    join(taito_program(Program, Program / 2), taito_sound_program(3),
         rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x80000), rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

constexpr auto dleague_roms =
    unnamed(join(taito_program(0x60000, 0x20000), taito_sound_program(3),
                 rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"syvalion", "", "1988", "Syvalion (Japan)", "Taito Corporation",
     construct_taitoh<syvalion_board>, syvalion_ports, taitoh_roms<0x80000>, ORIENT_ROT0},
    {"recordbr", "", "1988", "Recordbreaker (World)", "Taito Corporation Japan",
     construct_taitoh<recordbr_board>, taito_io_ports, taitoh_roms<0x80000>, ORIENT_ROT0},
    {"dleague", "", "1990", "Dynamite League (Japan)", "Taito Corporation",
     construct_taitoh<dleague_board>, taito_io_ports, dleague_roms, ORIENT_ROT0},
};

}  // namespace

// A const at namespace scope is local to its source file by default; extern gives the table
// external linkage.
extern const GameTable taito_h_games{games};

}  // namespace vesk
