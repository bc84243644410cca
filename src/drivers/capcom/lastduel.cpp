// Capcom's Last Duel board: a 68000 on a wide screen, an opaque background and a foreground of
// 16x16 tiles whose pen groups cover the sprites, sprites from a RAM copied at each frame's end,
// 8x8 characters on top, and a sound Z80 woken by its two YM2203s. Colours are 16-bit words of
// palette RAM with an intensity. Mad Gear moves everything about, lays its layers out by columns,
// puts some sprites behind the foreground, and adds an OKIM6295 on a banked sound program.
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> characters;
// Both games share these names: each game's map ties them to its own addresses, and the tile
// callbacks must be built with the Columns value that matches the layout found there.
MappedRam<u16> foreground;
MappedRam<u16> background;
Tilemap* character_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

// Offsets are in words, so with Last Duel's map a write to 0xfc8004 lands in scroll[2], the
// background's y. The values wait here until scroll_layers hands them over at the next update.
struct {
    u16 scroll[4]{};  // foreground y and x, background y and x
} video;

// The palette's RAM is shared out: background, foreground, sprites, then characters.
constexpr GraphicsDecodeEntry lastduel_graphics[] = {
    {REGION_TYPE_GFX1, 0, &sprite16_layout, 0x200, 16},
    {REGION_TYPE_GFX2, 0, &char_layout, 0x300, 16},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 0x000, 16},
    {REGION_TYPE_GFX4, 0, &tile16_4_layout, 0x100, 16},
};

// One word holds a whole character: code in bits 0 to 10, a flip in bit 11, colour in bits 12 to
// 15. Thus 0x3841 is character 0x041 in colour 3, flipped.
void character_tile(u32 index) {
    const u16 word = characters[index];
    tile_info_set(1, word & 0x7ffu, word >> 12, tile_flips(false, bit(word, 11)));
}

// The common form for both memory layouts, so that the two tile callbacks need not know where an
// attribute word came from.
struct Tile {
    u32 code;
    u16 attributes;
};

// Last Duel's entries are two words; Mad Gear's attributes follow the codes 0x800 words on.
template <bool Columns>
Tile tile_at(const MappedRam<u16>& ram, u32 index) {
    // Mad Gear's 64 by 32 layer has 0x800 tiles, so the codes fill exactly the words before the
    // attributes: tile 5 is words 5 and 0x805.
    if (Columns) return {ram[index] & 0x1fffu, ram[index + 0x800]};
    // Here code and attributes sit side by side: tile 5 is words 10 and 11.
    return {ram[2 * index] & 0x1fffu, ram[2 * index + 1]};
}

template <bool Columns>
void background_tile(u32 index) {
    const auto [code, attributes] = tile_at<Columns>(background, index);
    tile_info_set(2, code, attributes & 0x0f, tile_flips(bit(attributes, 5), bit(attributes, 6)));
}

// The flips are in the same bits for both games, but the bit that chooses the split group is not:
// bit 4 in Mad Gear, bit 7 in Last Duel. That group selects one of the two mask pairs set in
// lastduel_video_start.
template <bool Columns>
void foreground_tile(u32 index) {
    const auto [code, attributes] = tile_at<Columns>(foreground, index);
    tile_info_set(3, code, attributes & 0x0f,
                  tile_flips(bit(attributes, 5), bit(attributes, 6)) |
                      TILEINFO_SPLIT(bit(attributes, Columns ? 4 : 7)));
}

// Columns settles the scan order, the layer's height, the place of the attributes and the split
// masks together; these must agree with the game's memory map. A failed allocation returns false
// before any layer is configured.
template <bool Columns>
bool lastduel_video_start() {
    start_state("lastduel_video", video, video.scroll);
    const auto mapper = Columns ? tilemap_map_cols : tilemap_map_rows;
    const int rows = Columns ? 32 : 64;
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    // The background is opaque because it is drawn first and nothing else clears the bitmap
    // beneath it.
    background_layer =
        tilemap_new(background_tile<Columns>, mapper, TILEMAP_TYPE_OPAQUE, 16, 16, 64, rows);
    foreground_layer =
        tilemap_new(foreground_tile<Columns>, mapper, TILEMAP_TYPE_SPLIT, 16, 16, 64, rows);
    if (!character_layer || !background_layer || !foreground_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    // Each pair lists the pens left out of the front half, then those left out of the back half.
    // Group 0 has 0xffff in front, so its tiles stay wholly behind. In Mad Gear's group 1, 0x80ff
    // leaves pens 8 to 14 in front and 0xff00 leaves pens 0 to 7 at the back; pen 15 is in
    // neither, so it is transparent.
    if (Columns) {
        tilemap_set_split_masks(foreground_layer, 0, 0xffff, 0x8000);
        tilemap_set_split_masks(foreground_layer, 1, 0x80ff, 0xff00);
    } else {
        // The same scheme with pen 0 transparent: in group 1, 0xf07f keeps pens 7 to 11 in front,
        // and 0x0f81 keeps pens 1 to 6 and 12 to 15 at the back.
        tilemap_set_split_masks(foreground_layer, 0, 0xffff, 0x0001);
        tilemap_set_split_masks(foreground_layer, 1, 0xf07f, 0x0f81);
    }
    return true;
}

constexpr auto& characters_w = wide_tile_ram_w<characters, character_layer>;
// The 1 halves the word offset, since a tile takes two words: offsets 10 and 11 both concern tile
// 5.
constexpr auto& lastduel_foreground_w = wide_tile_ram_w<foreground, foreground_layer, 1>;
constexpr auto& lastduel_background_w = wide_tile_ram_w<background, background_layer, 1>;
// No shift here, but a mask, so that a code and its attributes lead to the same tile: 0x005 and
// 0x805 both give 5.
constexpr auto& madgear_foreground_w = wide_tile_ram_w<foreground, foreground_layer, 0, 0x7ff>;
constexpr auto& madgear_background_w = wide_tile_ram_w<background, background_layer, 0, 0x7ff>;

void scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // Merging under the mask lets a byte write change half of a register and leave the other half
    // as it was.
    combine_data(wrapped(video.scroll, offset), data, mem_mask);
}

enum class Sprites { all, behind, in_front };  // Mad Gear's bit 4 puts a sprite behind

// FlipYBit is 6 for Last Duel and 7 for Mad Gear. The list is read from the buffered copy, not
// from the RAM that the program is writing.
template <int FlipYBit, Sprites Which>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    // The size is in bytes, hence the halving: 0x800 bytes are 0x400 words, or 256 sprites of four
    // words. Walking backwards draws the first entry last, so it lies on top of later ones.
    walk_sprites<4>(
        std::span<const u16>(buffered_spriteram16, spriteram_size / 2),
        [&](std::span<const u16, 4> entry) {
            const u16 attributes = entry[1];
            // With behind, a sprite whose bit 4 is clear is skipped; with in_front, one whose bit
            // is set. The two passes therefore share out the list with no sprite drawn twice.
            if (Which != Sprites::all && bit(attributes, 4) != (Which == Sprites::behind)) {
                return;
            }
            // Nine bits of y, where values above 0x100 stand for places above the top edge: 0x1f8
            // becomes -8, so a sprite can slide in from there.
            const int y = entry[2] & 0x1ff;
            // 496 is the 512 pixels of the screen's width less the sprite's 16, so on a flipped
            // screen x 100 becomes 396.
            const auto [x, y_on_screen, flip_x, flip_y] =
                turned({entry[3] & 0x1ff, y > 0x100 ? y - 512 : y, bit(attributes, 5),
                        bit(attributes, FlipYBit)},
                       flip, 496);
            drawgfx(bitmap, Machine->gfx[0], entry[0], attributes & 0x0f, flip_x, flip_y, x,
                    y_on_screen, clip, DRAW_PEN, 15);
        },
        {.backwards = true});
}

// Both updates call this before rendering, so the layers use the current registers. The characters
// take the flip with the rest but have no scroll.
void scroll_layers() {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_col_yscroll(foreground_layer, 0, video.scroll[0]);
    tilemap_set_row_xscroll(foreground_layer, 0, video.scroll[1]);
    tilemap_set_col_yscroll(background_layer, 0, video.scroll[2]);
    tilemap_set_row_xscroll(background_layer, 0, video.scroll[3]);
}

// The order is the priority: the sprites go between the foreground's two halves, so that only its
// front pens cover them.
void lastduel_video_update(Bitmap* bitmap, const Rectangle* clip) {
    scroll_layers();
    tilemap_render(bitmap, clip, background_layer);
    tilemap_render(bitmap, clip, foreground_layer, TILEMAP_BACK);
    draw_sprites<6, Sprites::all>(bitmap, clip);
    tilemap_render(bitmap, clip, foreground_layer, TILEMAP_FRONT);
    tilemap_render(bitmap, clip, character_layer);
}

// Sprites with bit 4 set are drawn between the foreground's halves; the others follow the front
// half and are covered by the characters alone.
void madgear_video_update(Bitmap* bitmap, const Rectangle* clip) {
    scroll_layers();
    tilemap_render(bitmap, clip, background_layer);
    tilemap_render(bitmap, clip, foreground_layer, TILEMAP_BACK);
    draw_sprites<7, Sprites::behind>(bitmap, clip);
    tilemap_render(bitmap, clip, foreground_layer, TILEMAP_FRONT);
    draw_sprites<7, Sprites::in_front>(bitmap, clip);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// Interrupts during the frame on one level, and at the vertical blank on another.
template <int During, int AtBlank>
void lastduel_interrupt() {
    // With three calls a frame, one raises AtBlank and two raise During: levels 2 and 4 for Last
    // Duel, 5 and 6 for Mad Gear. The line is held until the processor takes the interrupt.
    cpu_set_irq_line(0, cpu_getiloops() == 0 ? AtBlank : During, LINE_HOLD);
}

// A slot is locked while its bit is low.
void control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    coin_lockout_set(0, !bit(data, 4));
    coin_lockout_set(1, !bit(data, 5));
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 7));
}

// clang-format off
constexpr MapRow<u16> control_rows[] = {
    {0xfc4000, 0xfc4001, in_port_0_word_r, lsb_w<control_w>},
    {0xfc4002, 0xfc4003, in_port_1_word_r, lsb_w<command_w<sound_command>>},
    {0xfc4004, 0xfc4005, in_port_2_word_r, {}},
    {0xfc4006, 0xfc4007, in_port_3_word_r, {}},
};

// Only what differs between the games is listed here and in madgear_rows; control_rows is joined
// to both. The sprite RAM's row also sets spriteram_size, which draw_sprites depends on.
constexpr MapRow<u16> lastduel_rows[] = {
    {0x000000, 0x05ffff, HANDLER_ROM, HANDLER_NOP},
    {0xfc0000, 0xfc0003, {},          HANDLER_NOP},
    {0xfc0800, 0xfc0fff, HANDLER_RAM, {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xfc8000, 0xfc8007, {},          scroll_w},
    {0xfcc000, 0xfcdfff, HANDLER_RAM, {characters_w, &characters}},
    {0xfd0000, 0xfd3fff, HANDLER_RAM, {lastduel_foreground_w, &foreground}},
    {0xfd4000, 0xfd7fff, HANDLER_RAM, {lastduel_background_w, &background}},
    {0xfd8000, 0xfd87ff, HANDLER_RAM, {paletteram16_RRRRGGGGBBBBIIII_w, &paletteram16}},
    {0xfe0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
};

// Some addresses change their meaning: 0xfc8000 is a scroll register in Last Duel but character
// RAM here.
constexpr MapRow<u16> madgear_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_NOP},
    {0xfc1800, 0xfc1fff, HANDLER_RAM, {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xfc8000, 0xfc9fff, HANDLER_RAM, {characters_w, &characters}},
    {0xfcc000, 0xfcc7ff, HANDLER_RAM, {paletteram16_RRRRGGGGBBBBIIII_w, &paletteram16}},
    {0xfd0000, 0xfd0007, {},          scroll_w},
    {0xfd4000, 0xfd7fff, HANDLER_RAM, {madgear_foreground_w, &foreground}},
    {0xfd8000, 0xfdffff, HANDLER_RAM, {madgear_background_w, &background}},
    {0xff0000, 0xffffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> lastduel_sound_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM,       HANDLER_NOP},
    {0xe000, 0xe7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xe800, 0xe800, YM2203_status_0_r, YM2203_select_0_w},
    {0xe801, 0xe801, {},                YM2203_data_0_w},
    {0xf000, 0xf000, YM2203_status_1_r, YM2203_select_1_w},
    {0xf001, 0xf001, {},                YM2203_data_1_w},
    {0xf800, 0xf800, sound_latch_r,     {}},
};
// clang-format on

void sound_bank_w(u32, u8 data) {
    // Only bit 0 counts: 0 selects 0x10000 and 1 selects 0x14000. The 3 must match HANDLER_BANK3
    // in madgear_sound_map.
    bank_select(3, REGION_TYPE_CPU2, 0x10000 + (data & 1u) * 0x4000);
}

// clang-format off
constexpr MapRow<u8> madgear_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_NOP},
    {0x8000, 0xcfff, HANDLER_BANK3,       HANDLER_NOP},
    {0xd000, 0xd7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf000, 0xf000, YM2203_status_0_r,   YM2203_select_0_w},
    {0xf001, 0xf001, {},                  YM2203_data_0_w},
    {0xf002, 0xf002, YM2203_status_1_r,   YM2203_select_1_w},
    {0xf003, 0xf003, {},                  YM2203_data_1_w},
    {0xf004, 0xf004, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xf006, 0xf006, sound_latch_r,       {}},
    {0xf00a, 0xf00a, {},                  sound_bank_w},
};
// clang-format on

constexpr auto lastduel_map = join_maps(control_rows, lastduel_rows);
constexpr auto madgear_map = join_maps(control_rows, madgear_rows);

// The sound processor is given no interrupt by the frame, so the chips' own interrupt, passed on
// by this handler, is what drives it. Mad Gear inherits this.
constexpr YM2203Interface lastduel_ym2203{.num = 2,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {level_pair(40, 40), level_pair(40, 40)},
                                          .irq_handler = {sound_cpu_irq}};

// The samples come from REGION_TYPE_SOUND1, which only madgear_roms provides.
constexpr OKIM6295Interface madgear_okim6295{
    .num = 1, .frequency = {7759}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {98}};

// construct_madgear starts from this machine and looks the processors up as "main" and "sound", so
// those names must stay. The 68000 is added first because lastduel_interrupt addresses processor
// 0.
void construct_lastduel(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(lastduel_map)
        .vblank_irq(lastduel_interrupt<4, 2>, 3);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(lastduel_sound_map);
    mdesc_add_sound(md, "", lastduel_ym2203);

    mdesc_set_timing(md, 60, 0);
    // The visible part is columns 64 to 447 and rows 8 to 247, which makes 384 by 240.
    mdesc_set_screen(md, 512, 256, {64, 447, 8, 247});
    // The flag and the end-of-frame copy belong together: they supply the buffer that draw_sprites
    // reads. Six bits a gun leave room for the colours' intensity.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED | VIDEO_NEEDS_6BITS_PER_GUN;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = lastduel_graphics;
    // One entry for each word of the 0x800 bytes of palette RAM.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, lastduel_video_start<false>, lastduel_video_update);
}

// The processors' maps, the main interrupt levels and the video functions are replaced, and the
// OKIM6295 joins the YM2203s. Screen, palette, graphics list and sprite buffering remain Last
// Duel's.
void construct_madgear(MachineDescription& md) {
    construct_lastduel(md);
    mdesc_find_cpu(md, "main")->memory(madgear_map).vblank_irq(lastduel_interrupt<6, 5>, 3);
    mdesc_find_cpu(md, "sound")->memory(madgear_sound_map);
    mdesc_add_sound(md, "oki", madgear_okim6295);
    mdesc_set_video(md, lastduel_video_start<true>, madgear_video_update);
}

// --- The games ----------------------------------------------------------------------------------

// Port 0: the players; port 1: the system bits; ports 2 and 3: the switches.
constexpr auto lastduel_ports =
    join(port(player_in_byte(1, 0), player_in_byte(2, 8)),
         port(active_low(0x0001, IPT_START1), active_low(0x0002, IPT_START2),
              active_low(0x003c, IPT_UNUSED), active_low(0x0040, IPT_COIN1),
              active_low(0x0080, IPT_COIN2), active_low(0xff00, IPT_UNUSED)),
         port(unknown_switches<0xffff>()), port(unknown_switches<0xffff>()));

// The graphics regions follow the order of lastduel_graphics: sprites, characters, background,
// foreground. They can be disposed of once decoded, while the program regions stay for the
// processors to read.
constexpr auto lastduel_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x60000), rom_load("", 0, 0x60000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0xe000),
         rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX4, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000)));

// The sound program's two banks from 0x10000 on, and the OKIM6295's samples.
constexpr auto madgear_roms = unnamed(with_regions(
    lastduel_roms, rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000),
    rom_region(REGION_TYPE_CPU2, 0x18000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x8000),
    rom_region(REGION_TYPE_SOUND1, 0x40000), rom_load("", 0, 0x40000)));

constexpr GameRecord lastduel{
    "lastduel",    "",           "????", "lastduel", "Capcom", construct_lastduel, lastduel_ports,
    lastduel_roms, ORIENT_ROT270};

constexpr GameRecord madgear{"madgear",      "",           "????",
                             "madgear",      "Capcom",     construct_madgear,
                             lastduel_ports, madgear_roms, ORIENT_ROT270};

// A clone takes its machine from its parent, so ledstorm runs on Mad Gear's board and not on Last
// Duel's.
constexpr GameRecord games[] = {
    lastduel,
    clone_of(lastduel, "lstduela", "lstduela"),
    clone_of(lastduel, "lstduelb", "lstduelb"),
    madgear,
    clone_of(madgear, "madgearj", "madgearj"),
    clone_of(madgear, "ledstorm", "ledstorm"),
};

}  // namespace

extern const GameTable lastduel_games{games};

}  // namespace vesk
