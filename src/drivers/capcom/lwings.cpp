// Capcom's Legendary Wings board and its kin: a Z80 with a banked program, a background of 16x16
// tiles, sprites from a RAM that the board copies at each frame's end, 8x8 characters on top, and
// a sound Z80 with two YM2203s. Colours are 12-bit values in two halves of palette RAM. Section Z
// is the same board; Trojan and Avengers split their background into halves that sprites pass
// between, add a second background whose pictures come from a map ROM, and a third Z80 that plays
// samples through an MSM5205.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;  // codes, then attributes 0x400 on
MappedRam<u8> background;  // likewise
Tilemap* character_layer;
Tilemap* background_layer;
Tilemap* picture_layer;  // Trojan's second background

// Every field is also named in register_state's call to start_state, so a field added here has to
// be added to that list as well.
struct {
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
    u8 picture_scroll = 0;
    u8 picture = 0;
    bool interrupts_on = false;
    u8 sample_byte = 0;  // what Avengers' main CPU leaves for its sample board
} board;

// The palette's RAM is shared out: backgrounds, sprites, then characters.
constexpr GraphicsDecodeEntry lwings_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x200, 16},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 0x000, 8},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x180, 8},
};

// The Trojan board shares its 1024 colours out otherwise: the picture layer, the background,
// sprites, then characters.
constexpr GraphicsDecodeEntry trojan_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x300, 16},
    {REGION_TYPE_GFX2, 0, &tile16_4_layout, 0x100, 8},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x280, 8},
    {REGION_TYPE_GFX4, 0, &tile16_4_layout, 0x000, 8},
};

// Attribute bits 5 to 7 become code bits 8 to 10, which gives 2048 tiles. Code byte 0x12 with
// attribute 0xa0 gives 0x12 + 0x500 = 0x512.
u32 background_code(u32 index) {
    return background[index] + ((background[index + 0x400] & 0xe0u) << 3);
}

// Bits 0 to 2 are the colour, bit 3 flips X and bit 4 flips Y. split_background_tile reads bits 3
// and 4 otherwise, so the two callbacks can't stand in for each other.
void lwings_background_tile(u32 index) {
    const u8 attributes = background[index + 0x400];
    tile_info_set(1, background_code(index), attributes & 0x07,
                  tile_flips(bit(attributes, 3), bit(attributes, 4)));
}

// Avengers' colour lines to the background are crossed.
template <bool Avengers>
void split_background_tile(u32 index) {
    // The table inverts bits 1 and 2 of the colour and leaves bit 0 alone, the same as an XOR with
    // 6: 0 becomes 6, 3 becomes 5.
    constexpr u8 avengers_colours[] = {6, 7, 4, 5, 2, 3, 0, 1};
    const u8 attributes = background[index + 0x400];
    const u32 colour = Avengers ? avengers_colours[attributes & 7] : attributes & 7u;
    // Bit 4 is the horizontal flip here and there is no vertical one. Bit 3 picks which of the two
    // split groups, whose masks trojan_video_start sets, the tile belongs to.
    tile_info_set(1, background_code(index), colour,
                  tile_flips(bit(attributes, 4), false) | TILEINFO_SPLIT(bit(attributes, 3)));
}

// Each picture is a window of 32 x 16 tiles in the map ROM.
void picture_tile(u32 index) {
    // The map is read while the game runs, each time a tile is rebuilt, which is why its region in
    // trojan_roms isn't marked for disposal like the graphics around it.
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    if (map.empty()) return;
    // A map row is 2048 bytes, or 1024 tiles of two bytes. One step of the picture number moves 32
    // bytes, or 16 tiles, so neighbouring pictures share half their window. Picture 3, index 37
    // (row 1, column 5) reads at 96 + 2048 + 10 = 2154. High picture numbers run past the 0x8000
    // bytes of the map, hence the wrapped reads.
    const u32 at = 32u * board.picture + ((index / 32) << 11) + 2 * (index % 32);
    const u8 attributes = wrapped(map, at + 1);
    // Attribute bit 7 is the ninth bit of the code, for 512 tiles. Bits 4 and 5 are the flips.
    tile_info_set(3, wrapped(map, at) + ((attributes & 0x80u) << 1), attributes & 0x07,
                  tile_flips(bit(attributes, 4), bit(attributes, 5)));
}

void register_state() {
    start_state("lwings", board, board.scroll_x, board.scroll_y, board.picture_scroll,
                board.picture, board.interrupts_on, board.sample_byte);
    screen_flip_set(true);  // the control latch starts at 0, which flips the screen
}

// Both video starts end with this. Pen 3 is left clear so that the background and the sprites show
// between the letters. A null layer has to be caught before the pen is set on it.
bool open_characters() {
    character_layer =
        tilemap_new(text_tile<characters>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!character_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    return true;
}

bool lwings_video_start() {
    register_state();
    // Cells are numbered down the columns, not along the rows as in the character layer. The 32 x
    // 32 cells match the 0x400 codes and 0x400 attributes of the background RAM.
    background_layer =
        tilemap_new(lwings_background_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    return background_layer && open_characters();
}

template <bool Avengers>
bool trojan_video_start() {
    register_state();
    background_layer = tilemap_new(split_background_tile<Avengers>, tilemap_map_cols,
                                   TILEMAP_TYPE_SPLIT, 16, 16, 32, 32);
    picture_layer =
        tilemap_new(picture_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 16);
    if (!background_layer || !picture_layer || !open_characters()) return false;
    // A set bit makes that pen transparent, in the front half for the first mask and in the back
    // half for the second. Group 0 has nothing in front, so its tiles lie wholly behind the
    // sprites. Pen 0 is clear in both halves and lets the picture layer through.
    tilemap_set_split_masks(background_layer, 0, 0xffff, 0x0001);
    // Group 1 is cut by pen: 7 to 11 are drawn in front of the sprites, 1 to 6 and 12 to 15 behind
    // them. Apart from pen 0 the two masks are complements, so a pen is drawn in exactly one half.
    tilemap_set_split_masks(background_layer, 1, 0xf07f, 0x0f81);
    return true;
}

// The mask folds the attribute half onto the code half, so writes at 0x012 and 0x412 both mark
// cell 0x12 for redrawing.
constexpr auto& characters_w = tile_ram_w<characters, character_layer, 0, 0x3ff>;
constexpr auto& background_w = tile_ram_w<background, background_layer, 0, 0x3ff>;

// Offset 0 is the low byte and offset 1 the high byte. scroll_background joins them only when a
// frame is drawn.
void scroll_x_w(u32 offset, u8 data) { wrapped(board.scroll_x, offset) = data; }
void scroll_y_w(u32 offset, u8 data) { wrapped(board.scroll_y, offset) = data; }
void picture_scroll_w(u32, u8 data) { board.picture_scroll = data; }

// picture_tile depends on this number, so a change makes every tile of the layer stale. Writes of
// the same value return early to spare a full rebuild.
void picture_w(u32, u8 data) {
    if (board.picture == data) return;
    board.picture = data;
    tilemap_dirty_all(picture_layer);
}

struct Sprite {
    u32 code;
    u32 colour;
    bool flip_x;
    bool flip_y;
};

// Attribute 0x95 gives code bits 0x200, colour 2, no X flip and a Y flip. Its bit 0 isn't used
// here: draw_sprites takes it as the sign of X.
Sprite lwings_sprite(std::span<const u8, 4> entry) {
    const u8 attributes = entry[1];
    return {entry[0] | ((attributes & 0xc0u) << 2), bits(attributes, 3, 3), bit(attributes, 1),
            bit(attributes, 2)};
}

template <bool Avengers>
Sprite trojan_sprite(std::span<const u8, 4> entry) {
    const u8 attributes = entry[1];
    // The three high code bits aren't in order: attribute bit 5 becomes 0x200, bit 6 becomes 0x100
    // and bit 7 becomes 0x400.
    const u32 code = entry[0] | ((attributes & 0x20u) << 4) | ((attributes & 0x40u) << 2) |
                     ((attributes & 0x80u) << 3);
    // One attribute bit serves for flipping. On Trojan it flips X and each sprite is drawn with Y
    // flipped. On Avengers X is never flipped, and Y is flipped while the bit is clear.
    const bool flip_x = Avengers ? false : bit(attributes, 4);
    const bool flip_y = Avengers ? !bit(attributes, 4) : true;
    return {code, bits(attributes, 1, 3), flip_x, flip_y};
}

// A sprite at 0 in either direction is an empty slot.
template <Sprite (*Decode)(std::span<const u8, 4>)>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    // The buffered copy is read, not the RAM that the CPU may already be filling for the next
    // frame. Walking backwards draws the first entry last, so lower entries lie on top.
    walk_sprites<4>(std::span<const u8>(buffered_spriteram, spriteram_size),
                    [&](std::span<const u8, 4> entry) {
                        // Bit 0 moves the sprite 256 pixels left so that it can slide in over the
                        // left edge: 0xf8 with the bit set is -8.
                        const int x = entry[3] - (bit(entry[1], 0) ? 256 : 0);
                        const int y = entry[2];
                        if (x == 0 || y == 0) return;
                        const auto [code, colour, flip_x, flip_y] = Decode(entry);
                        const SpritePlace place = turned({x, y, flip_x, flip_y}, flip);
                        drawgfx(bitmap, Machine->gfx[2], code, colour, place.flip_x, place.flip_y,
                                place.x, place.y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

// Both video updates call this before they draw. The flip reaches the character and picture layers
// too. Scroll bytes 0x34 and 0x01 make 0x134.
void scroll_background() {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background_layer, 0, make_word(board.scroll_x[1], board.scroll_x[0]));
    tilemap_set_col_yscroll(background_layer, 0, make_word(board.scroll_y[1], board.scroll_y[0]));
}

// The opaque background covers the whole clip, so the bitmap needs no clearing first.
void lwings_video_update(Bitmap* bitmap, const Rectangle* clip) {
    scroll_background();
    tilemap_render(bitmap, clip, background_layer);
    draw_sprites<lwings_sprite>(bitmap, clip);
    tilemap_render(bitmap, clip, character_layer);
}

// The opaque picture layer goes down first because the background above it has holes at pen 0. The
// sprites have to come between the two background halves for the split masks to have any effect.
template <bool Avengers>
void trojan_video_update(Bitmap* bitmap, const Rectangle* clip) {
    scroll_background();
    tilemap_set_row_xscroll(picture_layer, 0, board.picture_scroll);
    tilemap_render(bitmap, clip, picture_layer);
    tilemap_render(bitmap, clip, background_layer, TILEMAP_BACK);
    draw_sprites<trojan_sprite<Avengers>>(bitmap, clip);
    tilemap_render(bitmap, clip, background_layer, TILEMAP_FRONT);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// RST 10h, while the control register lets it through.
void lwings_interrupt() {
    // A blank that comes while the bit is clear is dropped, not kept for later.
    if (board.interrupts_on) cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xd7);
}

// A pulse on NMI in the middle of the frame, the IRQ at the vertical blank.
void avengers_interrupt() {
    // With two calls a frame the count is 1 at one and 0 at the other. interrupts_on isn't
    // consulted, so control bit 3 doesn't hold back either interrupt here.
    if (cpu_getiloops() != 0) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
}

// The screen is flipped while bit 0 is low.
void control_w(u32, u8 data) {
    screen_flip_set(!bit(data, 0));
    // Bits 1 and 2 choose one of four 16 KB banks. Data 0x0d gives 4 * 0x2000 = 0x8000, so the
    // bank at 0x18000, with the screen upright and interrupts on.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 6u) * 0x2000);
    board.interrupts_on = bit(data, 3);
    coin_counter_update(1, bit(data, 6));
    coin_counter_update(0, bit(data, 7));
}

// A plain mailbox: a second write before the sample CPU polls its port replaces the first.
void sample_byte_w(u32, u8 data) { board.sample_byte = data; }
u8 sample_byte_r(u32) { return board.sample_byte; }

// clang-format off
constexpr MapRow<u8> lwings_board_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xddff, HANDLER_RAM,   HANDLER_RAM},
    {0xde00, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xe7ff, HANDLER_RAM,   {characters_w, &characters}},
    {0xe800, 0xefff, HANDLER_RAM,   {background_w, &background}},
    {0xf000, 0xf3ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_split_hi_w, &paletteram_2}},
    {0xf400, 0xf7ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_split_lo_w, &paletteram}},
    {0xf808, 0xf808, in_port_0_r,   {}},
    {0xf809, 0xf809, in_port_1_r,   {}},
    {0xf80a, 0xf80a, in_port_2_r,   {}},
    {0xf80b, 0xf80b, in_port_3_r,   {}},
    {0xf80c, 0xf80c, in_port_4_r,   command_w<sound_command>},
    {0xf80d, 0xf80d, {},            watchdog_kick_w},
    {0xf80e, 0xf80e, {},            control_w},
};

// Writes here set the scroll while reads of the same four addresses still return the input ports.
constexpr auto lwings_map = amend_map(lwings_board_map, {
    {0xf808, 0xf809, {}, scroll_x_w},
    {0xf80a, 0xf80b, {}, scroll_y_w},
});

constexpr auto trojan_map = amend_map(lwings_board_map, {
    {0xf800, 0xf801, {}, scroll_x_w},
    {0xf802, 0xf803, {}, scroll_y_w},
    {0xf804, 0xf804, {}, picture_scroll_w},
    {0xf805, 0xf805, {}, picture_w},
});

// The write at 0xf80d takes the place of the watchdog kick in the base map.
constexpr auto avengers_map = amend_map(trojan_map, {
    {0xf80d, 0xf80d, {}, sample_byte_w},
});

constexpr auto sound_map = amend_map(two_ym2203_sound_map, {
    {0xe006, 0xe006, HANDLER_RAM, HANDLER_RAM},
});

// Trojan's sample CPU reads the same latch as the sound CPU. Avengers' reads the separate byte
// from sample_byte_w.
constexpr MapRow<u8> trojan_sample_ports[] = {
    {0x00, 0x00, sound_latch_r, {}},
    {0x01, 0x01, {},            adpcm_w<0>},
};

constexpr MapRow<u8> avengers_sample_ports[] = {
    {0x00, 0x00, sample_byte_r, {}},
    {0x01, 0x01, {},            adpcm_w<0>},
};
// clang-format on

constexpr YM2203Interface lwings_ym2203{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {level_pair(20, 10), level_pair(20, 10)}};

// As a slave the chip has no sample clock of its own, so the pace comes from the sample CPU's
// writes to port 1.
constexpr MSM5205Interface sample_chip{
    .num = 1, .baseclock = 384'000, .select = {MSM5205_SELECT_SLAVE_4BIT}, .mixing_level = {50}};

// The other two machines start from this one and then replace parts, so a change here reaches all
// the games in the table.
void construct_lwings(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(lwings_map).vblank_irq(lwings_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", lwings_ym2203);

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    // These two lines belong together: the end-of-frame function fills the buffer that
    // draw_sprites reads.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = lwings_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, lwings_video_start, lwings_video_update);
}

// The base must be built first, since the main CPU is looked up by name. It keeps lwings_interrupt
// and with it the control register's gate.
void construct_trojan(MachineDescription& md) {
    construct_lwings(md);
    mdesc_find_cpu(md, "main")->memory(trojan_map);
    add_sample_board(md, sample_board_map, trojan_sample_ports, 4000, sample_chip);
    md.gfx_decode_list = trojan_graphics;
    mdesc_set_video(md, trojan_video_start<false>, trojan_video_update<false>);
}

void construct_avengers(MachineDescription& md) {
    construct_lwings(md);
    // The count of 2 is what lets avengers_interrupt tell its two moments apart.
    mdesc_find_cpu(md, "main")->memory(avengers_map).vblank_irq(avengers_interrupt, 2);
    add_sample_board(md, sample_board_map, avengers_sample_ports, 4000, sample_chip);
    md.gfx_decode_list = trojan_graphics;
    mdesc_set_video(md, trojan_video_start<true>, trojan_video_update<true>);
}

// --- The games ----------------------------------------------------------------------------------

// The program's fixed half and its four banks from 0x10000 on.
constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x10000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
    rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000));

// At 128 bytes a sprite, 0x20000 bytes hold the 1024 codes that lwings_sprite can form. The Trojan
// set has twice that for its 11-bit codes.
constexpr auto lwings_roms =
    unnamed(join(board_roms, rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
                 rom_load("", 0, 0x20000)));

// The sample board's program, the second background's tiles and its map.
constexpr auto trojan_roms = unnamed(
    join(board_roms, rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x40000), rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX4, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX5, 0x8000), rom_load("", 0, 0x8000)));

constexpr GameRecord sectionz{"sectionz",     "",          "????",
                              "sectionz",     "Capcom",    construct_lwings,
                              standard_ports, lwings_roms, ORIENT_ROT0};

constexpr GameRecord lwings{"lwings",       "",          "????",
                            "lwings",       "Capcom",    construct_lwings,
                            standard_ports, lwings_roms, ORIENT_ROT90};

constexpr GameRecord trojan{"trojan",       "",          "????",
                            "trojan",       "Capcom",    construct_trojan,
                            standard_ports, trojan_roms, ORIENT_ROT0};

constexpr GameRecord avengers{"avengers",     "",          "????",
                              "avengers",     "Capcom",    construct_avengers,
                              standard_ports, trojan_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    sectionz,
    clone_of(sectionz, "sctionza", "sctionza"),
    lwings,
    clone_of(lwings, "lwings2", "lwings2"),
    clone_of(lwings, "lwingsjp", "lwingsjp"),
    trojan,
    clone_of(trojan, "trojanr", "trojanr"),
    clone_of(trojan, "trojanj", "trojanj"),
    avengers,
    clone_of(avengers, "avenger2", "avenger2"),
    clone_of(avengers, "buraiken", "buraiken"),
};

}  // namespace

// A const at namespace scope is local to its file by default, so extern is needed for other files
// to link to the table.
extern const GameTable lwings_games{games};

}  // namespace vesk
