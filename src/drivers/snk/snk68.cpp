// SNK's 68000 boards of 1988-1989: P.O.W., Street Smart, Search and Rescue and Ikari III. The
// picture is an 8x8 character layer over sprites of 16x16 tiles kept in vertical strips: a strip
// of 32 tiles has one position, in a 0x80-byte column of the sprite RAM. P.O.W. keeps a character
// in two words with a 14-bit tile code; the later boards in one word with a 15-bit code and a
// limit, and Search and Rescue and Ikari III have 12-position rotary joysticks. The sound is the
// Z80, YM3812 and uPD7759 of snk68_audio.
#include "cpu/m68000/m68000.h"
#include "drivers/snk/snk68_audio.h"

namespace vesk {
namespace {

// Drawing reads only the first 0x2000 words: strip positions in words 0 to 0x7ff, then three
// tables of tiles from 0x800, 0x1000 and 0x1800. Each table is cut into the same columns as the
// positions, so one column offset serves both.
MappedRam<u16> sprite_ram;
// Two words for each of the 32 by 32 cells, which makes 0x800 words. The cell number times two is
// the index of a cell's first word.
MappedRam<u16> character_ram;

// Set by snk68_video_control_w on both memory maps, but read only by searchar_draw_sprites;
// pow_draw_sprites has a separate attribute bit for each axis.
struct {
    bool sprite_flip_axis = false;  // attribute bit 15 flips x, not y
} video;

// Null until snk68_video_start has made the layer, so that must come before the character writes
// and picture updates that use it.
Tilemap* character_layer = nullptr;

// --- Inputs -------------------------------------------------------------------------------------

u16 pow_players_r(u32, u16) { return u16(input_port_read(1) << 8 | input_port_read(0)); }

// The players' ports pass through the board's own device at 0x080006, which is not known: as it
// stands before the program sets it, the ports come through unchanged, on both lanes.
u16 searchar_inputs_r(u32 offset, u16) {
    // The range holds three words, so the offset picks port 0, 1 or 2: player 1, player 2, then
    // the coins.
    const u8 value = u8(input_port_read(int(offset % 3)));
    return u16(value << 8 | value);
}

// A 12-position dial: one of twelve lines is pulled low, the first eight at 0x0c0000 or 0x0c8000
// and the last four of both players at 0x0d0000.
u16 dial_lines(int port) { return u16(~(1u << rotary_position(input_port_read(port), 12))); }

u16 snk68_rotary_p1_r(u32, u16) { return u16((dial_lines(5) & 0xff) << 8); }
u16 snk68_rotary_p2_r(u32, u16) { return u16((dial_lines(6) & 0xff) << 8); }
u16 snk68_rotary_high_r(u32, u16) {
    return u16((dial_lines(5) >> 8 & 0x0f) << 8 | (dial_lines(6) >> 8 & 0x0f) << 12);
}

// The port number is a template argument because a map row takes a plain function with no room for
// one. The switches arrive in the high byte and the low byte reads zero.
template <int Port>
u16 switches_r(u32, u16) {
    return u16(input_port_read(Port) << 8);
}

u16 snk68_fixed_r(u32, u16) { return 0x0100; }

// --- The 68000's writes -------------------------------------------------------------------------

void snk68_sound_command_w(u32, u16 data, u16) { snk68_sound_command(high_byte(data)); }

// The register sits on the low byte, so a write to the high byte alone must leave both settings as
// they are. Data 0x0c flips the screen and turns the sprites' flip to x; 0x00 undoes both.
void snk68_video_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    screen_flip_set(bit(data, 3));
    video.sprite_flip_axis = bit(data, 2);
}

// The even words of a strip hold a colour in the low byte: the high byte always reads all ones.
void pow_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    // The ones are put in before the merge, so the mask still decides which byte changes: a full
    // write of 0x0012 stores 0xff12, while a write to the low byte alone leaves the high byte
    // untouched. Odd words are stored as given, as they carry the code and flips or the position
    // bits.
    if (offset % 2 == 0) data |= 0xff00;
    combine_data(sprite_ram[offset], data, mem_mask);
}

// Both words of a cell must mark the same tile, hence the shift: offsets 0x40 and 0x41 both give
// cell 0x20. The remainder keeps the cell number inside the layer whatever the offset.
void snk68_fg_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(character_ram[offset], data, mem_mask);
    tilemap_dirty_tile(character_layer, (offset % character_ram.count()) >> 1);
}

// --- Characters ---------------------------------------------------------------------------------

void pow_character_info(u32 cell) {
    // The low byte of the first word is the low part of the tile number, and bits 4 to 7 of the
    // second become its bits 8 to 11. Words 0x0041 and 0x0023 give tile 0x241 in colour 3.
    const u16 code = character_ram[2 * cell], attributes = character_ram[2 * cell + 1];
    tile_info_set(0, (code & 0xffu) | (attributes & 0xf0u) << 4, attributes & 0x0fu);
}

// Cells are still two words apart, but only the first word counts: 0x3123 is tile 0x123 in colour
// 3. A write to the second word marks the tile for redrawing without changing it.
void searchar_character_info(u32 cell) {
    const u16 word = character_ram[2 * cell];
    tile_info_set(0, word & 0xfffu, word >> 12);
}

// One word shows a tile that its code does not name.
void ikari3_character_info(u32 cell) {
    // Read in the usual way this word would be tile 0x0ff in colour 8. The test is on the whole
    // word, so the same tile in another colour is drawn as it stands.
    if (character_ram[2 * cell] == 0x80ff) {
        tile_info_set(0, 0x2ca, 7);
    } else {
        searchar_character_info(cell);
    }
}

// The boards differ only in how a cell is decoded, so the decoder is the template argument and the
// rest is shared. The 32 by 32 cells of 8 pixels cover 256 by 256. Pen 0 is made clear because the
// layer is drawn last and would otherwise hide the sprites. A layer that can't be made fails the
// start.
template <tile_info_callback Info>
bool snk68_video_start() {
    start_state("snk68", video, video.sprite_flip_axis);
    character_layer = tilemap_new(Info, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!character_layer) return false;
    tilemap_set_clear_pen(character_layer, 0);
    return true;
}

constexpr auto pow_video_start = snk68_video_start<pow_character_info>;
constexpr auto searchar_video_start = snk68_video_start<searchar_character_info>;
constexpr auto ikari3_video_start = snk68_video_start<ikari3_character_info>;

// --- Sprite strips ------------------------------------------------------------------------------

// Where a strip starts: a 9-bit signed x and a y counted up from the bottom.
struct StripStart {
    // From -256 to 255 on an upright screen. On a flipped one, 240 - x gives -15 to 496.
    int x;
    int y;
};

// The low five bits of the first word are x bits 4 to 8 and the top four bits of the second are x
// bits 0 to 3. The low nine bits of the second word, taken as signed, are negated to give y. Words
// 0x0005 and 0x31f0 give x = 0x53 = 83, and y = 256 - ((496 + 256) & 511) = 16. Higher bits of the
// first word drop out, so the ones that pow_spriteram_w puts there do no harm.
StripStart strip_start(u16 high, u16 low) {
    int x = int((high << 4 | low >> 12) & 0x1ffu);
    if (x >= 256) x -= 512;
    int y = 256 - int(((low & 0x1ffu) + 256) & 0x1ffu);
    // The mirror is about 240, not 256, because a position is the top left corner of a 16-pixel
    // tile: one at 0 must land at 240. The x flip stands for both axes, here and in the drawing
    // loops.
    if (screen_flipped_x) {
        x = 240 - x;
        y = 240 - y;
    }
    return {x, y};
}

// The next tile of a strip lies 16 pixels on, wrapping round 512 lines.
int next_in_strip(int y) {
    // A flipped strip runs up the screen, so the step is negative: from -250 it goes to -266,
    // which wraps to 246.
    if (screen_flipped_x) {
        y -= 16;
        return y < -256 ? y + 512 : y;
    }
    // The wrap comes just past 256 so that a tile coming in at the top has a small negative y and
    // shows in part. From 248 the next is 264, which becomes -248. Thirty-two steps of 16 make
    // 512, so a strip covers the whole height once.
    y += 16;
    return y > 256 ? y - 512 : y;
}

// Sixteen columns of 0x40 words fill 0x400, which is why the callers draw each set of strips in
// two halves, from 0 and from 0x400.
constexpr u32 columns = 16;
constexpr u32 tiles_in_strip = 32;
// Must stay twice tiles_in_strip, as each tile takes two words: colour, then code and flips.
constexpr u32 column_words = 0x40;

// Offsets are in words from here on: the board's own tables give them in bytes.
void pow_draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 group, u32 start) {
    // strip_start has already mirrored the positions; each tile's own flips must be inverted as
    // well, which the comparisons with this value do.
    const bool flipped = screen_flipped_x;
    for (u32 column = 0; column < columns; ++column) {
        const u32 at = start + column * column_words;
        // Each group has its own pair of position words in the column: 2 and 3, 4 and 5, or 6 and
        // 7.
        const auto [x, first_y] =
            strip_start(sprite_ram[at + 2 * group + 2] & 0xffu, sprite_ram[at + 2 * group + 3]);
        int y = first_y;
        for (u32 n = 0; n < tiles_in_strip; ++n, y = next_in_strip(y)) {
            // Group g has its tiles in the table at 0x800 * (g + 1). For group 1, start 0x400 and
            // column 2, at is 0x480: the position is in words 0x484 and 0x485, and tile 5 is in
            // words 0x148a and 0x148b.
            const u32 entry = 0x800 * (group + 1) + at + 2 * n;
            const u32 color = sprite_ram[entry] & 0x7fu;
            const u16 attributes = sprite_ram[entry + 1];
            // Colour 0 marks an empty place. The loop header still moves y on, so the tiles after
            // it keep their places.
            if (color == 0) continue;
            // Fourteen bits of code reach exactly the 16384 tiles of pow_sprite_layout. Pen 0 of a
            // tile is left undrawn, so strips further back show through.
            drawgfx(bitmap, Machine->gfx[1], attributes & 0x3fffu, color,
                    bit(attributes, 14) != flipped, bit(attributes, 15) != flipped, x, y, clip,
                    DRAW_PEN, 0);
        }
    }
}

// The walk is that of pow_draw_sprites, but the caller gives the word offsets of the position pair
// and the tile table, and these must belong together: 2 with 0x800, 4 with 0x1000, 6 with 0x1800.
void searchar_draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 position, u32 tiles,
                           u32 start) {
    const bool flipped = screen_flipped_x;
    for (u32 column = 0; column < columns; ++column) {
        const u32 at = start + column * column_words;
        const auto [x, first_y] =
            strip_start(sprite_ram[at + position], sprite_ram[at + position + 1]);
        int y = first_y;
        for (u32 n = 0; n < tiles_in_strip; ++n, y = next_in_strip(y)) {
            const u32 entry = tiles + at + 2 * n;
            const u32 color = sprite_ram[entry] & 0x7fu;
            const u16 attributes = sprite_ram[entry + 1];
            // This test comes before the one on the code, so an empty place never ends the strip,
            // whatever its second word holds.
            if (color == 0) continue;
            const u32 code = attributes & 0x7fffu;
            // The limit is the last of the 24576 tiles in searchar_sprite_layout. The break leaves
            // only this column; the next one starts afresh.
            if (code > 0x5fff) break;  // past the last tile: the rest of the strip is not shown
            const bool flip = bit(attributes, 15);
            // One attribute bit serves both axes, so a tile can't be flipped both ways by its own
            // data. With the bit set, the axis on x and the screen flipped, the x flip cancels out
            // and the y flip comes from the screen alone.
            const bool flip_x = video.sprite_flip_axis && flip;
            const bool flip_y = !video.sprite_flip_axis && flip;
            drawgfx(bitmap, Machine->gfx[1], code, color, flip_x != flipped, flip_y != flipped, x,
                    y, clip, DRAW_PEN, 0);
        }
    }
}

// The last of the 2048 colours set up in construct_pow, and also pen 15 of sprite colour 127.
constexpr u32 background_pen = 2047;

void pow_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The fill has to come first: sprites and characters leave their pen 0 undrawn, so old pixels
    // would stay in the gaps.
    bitmap_fill(bitmap, Machine->pens[background_pen], clip);
    // Back to front. The two halves of group 0 are split: the first lies between groups 1 and 2,
    // the second over all other sprites.
    constexpr std::pair<u32, u32> order[] = {{1, 0}, {1, 0x400}, {0, 0},
                                             {2, 0}, {2, 0x400}, {0, 0x400}};
    for (const auto& [group, start] : order) pow_draw_sprites(bitmap, clip, group, start);
    tilemap_render(bitmap, clip, character_layer);
}

void searchar_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[background_pen], clip);
    struct Strips {
        u32 position, tiles, start;
    };
    // Back to front, in the terms of pow_draw_sprites groups 1, 2 and 0. Here both halves of a
    // group are drawn together, so the whole of group 0 is in front.
    constexpr Strips order[] = {{4, 0x1000, 0},     {4, 0x1000, 0x400}, {6, 0x1800, 0},
                                {6, 0x1800, 0x400}, {2, 0x800, 0},      {2, 0x800, 0x400}};
    for (const Strips& strips : order) {
        searchar_draw_sprites(bitmap, clip, strips.position, strips.tiles, strips.start);
    }
    // Last, so that characters cover every sprite.
    tilemap_render(bitmap, clip, character_layer);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> pow_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,      HANDLER_RAM},
    {0x080000, 0x080001, pow_players_r,    snk68_sound_command_w},
    {0x0c0000, 0x0c0001, in_port_2_word_r, snk68_video_control_w},
    {0x0e0000, 0x0e0001, HANDLER_NOP,      {}},
    {0x0e8000, 0x0e8001, HANDLER_NOP,      {}},
    {0x0f0000, 0x0f0001, switches_r<3>,    {}},
    {0x0f0008, 0x0f0009, switches_r<4>,    HANDLER_NOP},
    {0x100000, 0x100fff, HANDLER_RAM,      {snk68_fg_videoram_w, &character_ram}},
    {0x200000, 0x207fff, HANDLER_RAM,      {pow_spriteram_w, &sprite_ram}},
    {0x400000, 0x400fff, HANDLER_RAM,      {paletteram16_xRGBRRRRGGGGBBBB_w, &paletteram16}},
};

// Sprite RAM and character RAM have changed places against pow_map, while their handlers stay the
// same. The word at 0x080000 has separate rows for reading and writing because the inputs span
// three words and the sound command one.
constexpr MapRow<u16> searchar_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,         HANDLER_RAM},
    {0x080000, 0x080005, searchar_inputs_r,   {}},
    {0x080000, 0x080001, {},                  snk68_sound_command_w},
    {0x080006, 0x080007, {},                  HANDLER_NOP},  // the unknown device
    {0x0c0000, 0x0c0001, snk68_rotary_p1_r,   snk68_video_control_w},
    {0x0c8000, 0x0c8001, snk68_rotary_p2_r,   {}},
    {0x0d0000, 0x0d0001, snk68_rotary_high_r, {}},
    {0x0e0000, 0x0e0001, HANDLER_NOP,         {}},
    {0x0e8000, 0x0e8001, HANDLER_NOP,         {}},
    {0x0f0000, 0x0f0001, switches_r<3>,       HANDLER_NOP},
    {0x0f0008, 0x0f0009, switches_r<4>,       {}},
    {0x0f8000, 0x0f8001, snk68_fixed_r,       {}},
    {0x100000, 0x107fff, HANDLER_RAM,         {pow_spriteram_w, &sprite_ram}},
    {0x200000, 0x200fff, HANDLER_RAM,         {snk68_fg_videoram_w, &character_ram}},
    {0x201000, 0x201fff, {},                  snk68_fg_videoram_w},
    {0x300000, 0x33ffff, HANDLER_BANK1,       {}},
    {0x400000, 0x400fff, HANDLER_RAM,         {paletteram16_xRGBRRRRGGGGBBBB_w, &paletteram16}},
};
// clang-format on

void init_searchar() { bank_select(1, REGION_TYPE_USER1, 0); }

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 2048,
                                          .planes = 4,
                                          .plane_offset = {0, 4, 0x40000, 0x40004},
                                          .x_offset = steps(67, 4, -1) + steps(3, 4, -1),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 128};

// Each plane is a run of its own: 16384 tiles of 256 bits make 0x400000 bits, the distance between
// planes. The left eight pixels of a tile come from its second 16 bytes, hence the x offsets from
// 128 up before those from 0.
constexpr GraphicsLayout pow_sprite_layout{.width = 16,
                                           .height = 16,
                                           .total = 16384,
                                           .planes = 4,
                                           .plane_offset = {0, 0x400000, 0x800000, 0xc00000},
                                           .x_offset = steps(135, 8, -1) + steps(7, 8, -1),
                                           .y_offset = steps(0, 16, 8),
                                           .element_increment = 256};

// Planes come in pairs, byte beside byte, so a line steps by 16 bits and a tile takes 512. The
// second pair starts at 0xc00000 bits, halfway through the 0x300000-byte region.
constexpr GraphicsLayout searchar_sprite_layout{.width = 16,
                                                .height = 16,
                                                .total = 24576,
                                                .planes = 4,
                                                .plane_offset = {0, 8, 0xc00000, 0xc00008},
                                                .x_offset = steps(263, 8, -1) + steps(7, 8, -1),
                                                .y_offset = steps(0, 16, 16),
                                                .element_increment = 512};

// Tiles are built as in pow_sprite_layout, but 20480 of them make a plane of 0x500000 bits. The
// planes don't lie in order: the first is the third run of the region, the second and third are
// the first two runs.
constexpr GraphicsLayout ikari3_sprite_layout = [] {
    GraphicsLayout layout = pow_sprite_layout;
    layout.total = 20480;
    layout.plane_offset = {0xa00000, 0, 0x500000, 0xf00000};
    return layout;
}();

// The order is fixed by the users: tile_info_set takes entry 0 for characters and the sprite loops
// take Machine->gfx[1]. The 128 sprite colours match the seven colour bits that those loops keep.
constexpr GraphicsDecodeEntry pow_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &pow_sprite_layout, 0, 128},
};

// Sixteen character colours are enough here, as the colour is the top four bits of a word.
constexpr GraphicsDecodeEntry searchar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &searchar_sprite_layout, 0, 128},
};

constexpr GraphicsDecodeEntry ikari3_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &ikari3_sprite_layout, 0, 128},
};

// --- The machines -------------------------------------------------------------------------------

constexpr UPD7759Interface snk68_upd7759{
    .num = 1, .volume = {50}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};

// The base for the other boards, which call it and then replace what differs. A change here
// reaches them all unless they override it.
void construct_pow(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(AddressMap(pow_map, 24))
        .vblank_irq(gen_irq1_hold);
    // Must follow the main CPU: snk68_audio sends its interrupts to CPU 1, which is the Z80 only
    // if it is added second.
    add_snk68_sound(md, snk68_upd7759);
    mdesc_set_timing(md, 60, 0);
    // Of the 256 lines, 16 to 239 are visible, which is 224.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pow_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, pow_video_start, pow_video_update);
}

// A mixture: the memory map and two-word characters of P.O.W. with the graphics and sprite strips
// of the later boards. The video start is left alone for that reason.
void construct_streetsm(MachineDescription& md) {
    construct_pow(md);
    md.gfx_decode_list = searchar_graphics;
    md.video_update_fn = searchar_video_update;
}

void construct_searchar(MachineDescription& md) {
    construct_pow(md);
    // Looks up the CPU that construct_pow added and replaces its map and clock; its vertical blank
    // interrupt stays.
    mdesc_find_cpu(md, "main")->memory(AddressMap(searchar_map, 24)).clock = 12'000'000;
    md.gfx_decode_list = searchar_graphics;
    mdesc_set_video(md, searchar_video_start, searchar_video_update);
}

void construct_ikari3(MachineDescription& md) {
    construct_searchar(md);
    // Puts back the 10 MHz that construct_searchar raised to 12. The map and picture update stay
    // those of Search and Rescue; only the sprite layout and character decoder change.
    mdesc_find_cpu(md, "main")->clock = 10'000'000;
    md.gfx_decode_list = ikari3_graphics;
    md.video_start_fn = ikari3_video_start;
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

constexpr u16 start_bit = 0x80;

// The number of buttons follows from the list passed in. Both players have their start button on
// the same bit, each in a separate port.
template <size_t N>
constexpr auto player(int number, const u16 (&button_bits)[N]) {
    return port(joystick_8way(number, stick), buttons(number, button_bits),
                active_low(start_bit, number == 1 ? IPT_START1 : IPT_START2));
}

// The last mask takes up the bits that the other four leave, so all eight are defined.
constexpr auto coins =
    port(active_low(0x01, IPT_SERVICE1), service_switch(0x02), active_low(0x10, IPT_COIN1),
         active_low(0x20, IPT_COIN2), active_low(0xcc, IPT_UNKNOWN));

// Buttons 1, 3 and 2 from bit 4 up.
constexpr u16 swapped_buttons[] = {0x10, 0x40, 0x20};

// The switches whose bits are known; the others are named in the order the board lists them:
//   P.O.W.            "Lives", "Bonus Occurrence", "Language", "Flip Screen"; then "Service
//                     Mode", "Allow Continue", "Bonus Life", "Game Mode", "Difficulty"
//   Search and Rescue "Lives" on 0x0c, "Coin A & B", "Bonus Occurrence", "Flip Screen"; then as
//                     P.O.W.
//   Street Smart      "Lives" on 0x03, "Coin A & B" (the World and Japanese sets: "Coinage"),
//                     "Bonus Occurrence", "Flip Screen"; then as P.O.W.
//   Ikari III         "Lives", "Coin A & B", "Bonus Occurrence", "Blood", "Flip Screen"; then as
//                     P.O.W.
constexpr auto second_bank = port(unknown_switches<0xff>());

// The place in the join is the port number that the read handlers use: 0 and 1 the players, 2 the
// coins, 3 and 4 the switches. Moving one breaks those handlers.
constexpr auto pow_ports = join(player(1, {0x10, 0x20, 0x40}), player(2, {0x10, 0x20, 0x40}), coins,
                                port(unknown_settings<0x03>("Coin B"),
                                     unknown_settings<0x0c>("Coin A"), unknown_switches<0xf0>()),
                                second_bank);

constexpr auto streetsm_ports =
    join(player(1, swapped_buttons), player(2, swapped_buttons), coins,
         port(unknown_settings<0x03>("Lives"), unknown_switches<0xfc>()), second_bank);

// These have to be joined last, after five other ports, to become ports 5 and 6, which dial_lines
// is asked for.
constexpr auto dials =
    join(port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 25, .key_delta = 10})),
         port(analog(0xff, IPT_DIAL | ipf_player(2), {.sensitivity = 25, .key_delta = 10})));

constexpr auto searchar_ports =
    join(player(1, {0x10, 0x20}), player(2, {0x10, 0x20}), coins,
         port(unknown_switches<0x03>(), unknown_settings<0x0c>("Lives"), unknown_switches<0xf0>()),
         second_bank, dials);

constexpr auto ikari3_ports = join(player(1, swapped_buttons), player(2, swapped_buttons), coins,
                                   port(unknown_switches<0xff>()), second_bank, dials);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(const char* even, const char* odd) {
    // The 68000 is big-endian, so the even file supplies the high byte of each word. Two files of
    // 0x20000 fill the region.
    return join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {even, odd}));
}

// The order of the sprite files is the order of the planes: four in a row make up each quarter of
// the region, as pow_sprite_layout expects.
constexpr auto pow_roms =
    join(program("dg1", "dg2"), rom_image(REGION_TYPE_CPU2, "dg8", 0x10000),
         rom_region_series(REGION_TYPE_GFX1, 0x10000, {"dg9", "dg10"}, REGIONFLAG_DISPOSE),
         rom_region_series(
             REGION_TYPE_GFX2, 0x200000,
             {"snk880.11a", "snk880.12a", "snk880.13a", "snk880.14a", "snk880.15a", "snk880.16a",
              "snk880.17a", "snk880.18a", "snk880.19a", "snk880.20a", "snk880.21a", "snk880.22a",
              "snk880.23a", "snk880.24a", "snk880.25a", "snk880.26a"},
             REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "dg7", 0x10000));

// The first three sprite files fill the half that holds planes 0 and 1, the last three the half
// with planes 2 and 3. The USER1 region is as long as the bank window at 0x300000, which
// init_searchar points to it.
constexpr auto searchar_roms = join(
    program("bhw.2", "bhw.3"), rom_image(REGION_TYPE_CPU2, "bh.5", 0x10000),
    rom_region_series(REGION_TYPE_GFX1, 0x10000, {"bh.7", "bh.8"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x300000,
                      {"bh.c1", "bh.c3", "bh.c5", "bh.c2", "bh.c4", "bh.c6"}, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "bh.v1", 0x20000), rom_region(REGION_TYPE_USER1, 0x40000),
    rom_interleaved(0, 0x20000, {"bhw.1", "bhw.4"}));

constexpr auto streetsm_roms = join(
    program("s2-1ver2.14h", "s2-2ver2.14k"), rom_image(REGION_TYPE_CPU2, "s2-5.16c", 0x10000),
    rom_region_series(REGION_TYPE_GFX1, 0x10000, {"s2-9.25l", "s2-10.25m"}, REGIONFLAG_DISPOSE),
    rom_region_series(
        REGION_TYPE_GFX2, 0x300000,
        {"stsmart.900", "stsmart.902", "stsmart.904", "stsmart.901", "stsmart.903", "stsmart.905"},
        REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "s2-6.18d", 0x20000));

// The first version's program is its own; which files it lies in is not known.
constexpr auto streets1_roms = with_regions(streetsm_roms, unnamed(program("", "")));

// Five sprite files make up each plane. The two USER1 files fill only the first 0x20000 bytes of a
// region that keeps the full length of the bank window.
constexpr auto ikari3_roms = join(
    program("ik3-2.bin", "ik3-3.bin"), rom_image(REGION_TYPE_CPU2, "ik3-5.bin", 0x10000),
    rom_region_series(REGION_TYPE_GFX1, 0x10000, {"ik3-7.bin", "ik3-8.bin"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x280000,
                      {"ik3-13.bin", "ik3-12.bin", "ik3-11.bin", "ik3-10.bin", "ik3-9.bin",
                       "ik3-14.bin", "ik3-15.bin", "ik3-16.bin", "ik3-17.bin", "ik3-18.bin",
                       "ik3-23.bin", "ik3-22.bin", "ik3-21.bin", "ik3-20.bin", "ik3-19.bin",
                       "ik3-24.bin", "ik3-25.bin", "ik3-26.bin", "ik3-27.bin", "ik3-28.bin"},
                      REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "ik3-6.bin", 0x20000), rom_region(REGION_TYPE_USER1, 0x40000),
    rom_interleaved(0, 0x10000, {"ik3-1.bin", "ik3-4.bin"}));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord pow{
    "pow",     "",       "1988",     "P.O.W. - Prisoners of War (US)", "SNK", construct_pow,
    pow_ports, pow_roms, ORIENT_ROT0};
// The init function is needed because the map reads 0x300000 through bank 1, which has to be
// pointed at the USER1 region.
constexpr GameRecord searchar{"searchar",
                              "",
                              "1989",
                              "SAR - Search And Rescue (World)",
                              "SNK",
                              construct_searchar,
                              searchar_ports,
                              searchar_roms,
                              ORIENT_ROT90 | GAMEFLAG_PROTECTION,
                              init_searchar};
constexpr GameRecord streetsm{"streetsm",     "",
                              "1989",         "Street Smart (US version 2)",
                              "SNK",          construct_streetsm,
                              streetsm_ports, streetsm_roms,
                              ORIENT_ROT0};

// A clone takes what it doesn't override from its parent. The version 1 sets of Street Smart keep
// the parent's inputs but run on the Search and Rescue machine with another program.
constexpr GameRecord games[] = {
    pow,
    clone_of(pow, "powj", "Datsugoku - Prisoners of War (Japan)"),
    searchar,
    clone_of(searchar, "sercharu", "SAR - Search And Rescue (US)"),
    streetsm,
    clone_of(streetsm, "streets1", "Street Smart (US version 1)",
             {.construct_fn = construct_searchar,
              .rom_list = streets1_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION}),
    clone_of(streetsm, "streetsw", "Street Smart (World version 1)",
             {.construct_fn = construct_searchar,
              .rom_list = streets1_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION}),
    clone_of(streetsm, "streetsj", "Street Smart (Japan version 1)",
             {.construct_fn = construct_searchar,
              .rom_list = streets1_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION}),
    {"ikari3", "", "1989", "Ikari III - The Rescue", "SNK", construct_ikari3, ikari3_ports,
     ikari3_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION, init_searchar},
};

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files link
// to this table, while the records stay hidden in the unnamed namespace.
extern const GameTable snk68_games{games};

}  // namespace vesk
