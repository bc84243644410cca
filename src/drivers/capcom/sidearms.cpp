// Capcom's Side Arms board: a Z80 with a banked program on a wide screen, a background of 32x32
// tiles read from a map ROM, sprites in slots of 32 bytes, a layer of 8x8 characters on top, and a
// sound Z80 woken by its two YM2203s. Colours are 12-bit values in two halves of palette RAM.
// Turtle Ship and Dyger move the RAMs about, and read their switches a bit from each port.
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> characters;
// It runs parallel to the character RAM: one index picks a cell's byte in both.
MappedRam<u8> colours;  // of the characters
Tilemap* character_layer;

// The write handlers below fill these fields and the drawing code reads them when a frame is made.
// Both layer switches start off, so until layers_w is called a frame holds just the characters
// over pen 0.
struct {
    u8 scroll_x[2]{};
    u8 scroll_y[2]{};
    u8 stored[2]{};  // written by the program, never drawn
    bool flipped = false;
    bool sprites_on = false;
    bool background_on = false;
} video;

// The palette's RAM is shared out: background, sprites, then characters.
constexpr GraphicsDecodeEntry sidearms_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x300, 64},
    {REGION_TYPE_GFX2, 0, &tile32_4_layout, 0x000, 32},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x200, 16},
};

// The colour byte does two jobs: its low six bits pick one of 64 colours, and its top two become
// bits 8 and 9 of the code. Character 0x12 with colour byte 0x85 gives tile 0x212 in colour 5.
void character_tile(u32 index) {
    const u8 colour = colours[index];
    tile_info_set(0, characters[index] + ((colour & 0xc0u) << 2), colour & 0x3f);
}

bool sidearms_video_start() {
    start_state("sidearms_video", video, video.scroll_x, video.scroll_y, video.stored,
                video.flipped, video.sprites_on, video.background_on);
    // 64 x 32 cells make 2048, which is the 0x800 bytes of each of the two RAMs in the maps and
    // the 0x7ff mask of their writers. A change to one size has to be made in all of them.
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!character_layer) return false;
    // Pen 3 of a character is see-through, so the background and the sprites show around the text.
    tilemap_set_clear_pen(character_layer, 3);
    return true;
}

// Both writers are tied to the same layer, because a cell's look depends on its byte in either
// RAM.
constexpr auto& characters_w = tile_ram_w<characters, character_layer, 0, 0x7ff>;
constexpr auto& colours_w = tile_ram_w<colours, character_layer, 0, 0x7ff>;

// A window of 13 x 9 tiles of the map ROM, whose origin moves in steps of a tile.
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    if (map.empty()) return;
    const u32 scroll_x = make_word(video.scroll_x[1], video.scroll_x[0]);
    const u32 scroll_y = make_word(video.scroll_y[1], video.scroll_y[0]);
    // A map row is 0x100 bytes, 128 tiles of two bytes, and the 64 is the screen's first visible
    // column. Scrolls of 100 and 70 give column 164 >> 5 = 5 and row 70 >> 5 = 2, so origin is
    // 0x20a, with left at 60 and top at -6.
    const u32 origin = (scroll_y >> 5) * 0x100 + ((scroll_x + 64) >> 5) * 2;
    const int left = 64 - int((scroll_x + 64) & 0x1f);
    const int top = -int(scroll_y & 0x1f);
    // The visible 384 x 224 pixels need one tile more than 12 across, and nine down, once the
    // window starts part of the way into a tile. At worst left is 33, and 13 tiles still reach
    // column 448.
    for (u32 row = 0; row < 9; ++row) {
        for (u32 col = 0; col < 13; ++col) {
            const u32 j = origin + 0x100 * row + 2 * col;
            // The map ROM holds eight tiles of a column one after another, so the address bits are
            // moved: the column goes to bits 4 to 10 and the low three bits of the row to bits 1
            // to 3. 0x20a becomes 0x54, the tile below it 0x56 and the tile to its right 0x64. The
            // masks also drop what lies above 64 KB.
            const u32 at = ((j & 0xfe) << 3) | (j & 0xf801) | ((j & 0x700) >> 7);
            const u8 low = wrapped(map, at);
            // The high byte holds bit 8 of the code, the two flips, then five bits of colour. With
            // a low byte of 0x10, 0x2b means tile 0x110, flipped in x only, in colour 5.
            const u8 high = wrapped(map, at + 1);
            drawgfx(bitmap, Machine->gfx[1], (high << 8 | low) & 0x1ffu, high >> 3, bit(high, 1),
                    bit(high, 2), left + 32 * int(col), top + 32 * int(row), clip, DRAW_OPAQUE, 0);
        }
    }
}

// The slots are walked from the last to the first, so where sprites overlap the lower slot is
// drawn later and ends on top. Just the first four bytes of a slot are used.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = video.flipped;
    walk_sprites<32>(std::span<const u8>(spriteram, spriteram_size),
                     [&](std::span<const u8, 32> entry) {
                         // Bits 0 to 3 are the colour, bit 4 adds 256 to x and bits 5 to 7 are the
                         // top of the code. A first byte of 0x34 with attributes 0x52 is tile
                         // 0x234 in colour 2, moved 256 to the right.
                         const u8 attributes = entry[1];
                         int x = entry[3] + (bit(attributes, 4) ? 256 : 0);
                         int y = entry[2];
                         if (flip) {
                             // A 16-pixel sprite is mirrored within 512 x 256, hence 512 - 16 and
                             // 256 - 16: x = 100 becomes 396. A slot has no flip bits, so the
                             // screen's flip alone turns the picture.
                             x = 496 - x;
                             y = 240 - y;
                         }
                         drawgfx(bitmap, Machine->gfx[2], entry[0] + ((attributes & 0xe0u) << 3),
                                 attributes & 0x0f, flip, flip, x, y, clip, DRAW_PEN, 15);
                     },
                     {.backwards = true});
}

// The layers go from back to front. The background is opaque and needs no clearing first; when it
// is off, the fill takes its place, or the last frame would show through. The characters have no
// switch of their own.
void sidearms_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (video.background_on) {
        draw_background(bitmap, clip);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    if (video.sprites_on) draw_sprites(bitmap, clip);
    tilemap_set_flip_flags(character_layer, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// The low four bits choose the bank and the rest are ignored. Bank 0 starts at 0x10000 and bank 15
// at 0x4c000, which ends exactly at the region's 0x50000.
void bank_w(u32, u8 data) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0fu) * 0x4000); }

void control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    video.flipped = bit(data, 7);
}

void stored_w(u32 offset, u8 data) { wrapped(video.stored, offset) = data; }
// The two bytes of a scroll are kept apart and joined only in draw_background, so the program may
// write them in either order.
void scroll_x_w(u32 offset, u8 data) { wrapped(video.scroll_x, offset) = data; }
void scroll_y_w(u32 offset, u8 data) { wrapped(video.scroll_y, offset) = data; }

void layers_w(u32, u8 data) {
    video.sprites_on = bit(data, 0);
    video.background_on = bit(data, 1);
}

// Turtle Ship and Dyger read their eight ports a bit at a time: bit i of byte n is bit n of port i.
u8 port_bits_r(u32 offset) {
    u8 value = 0;
    for (int port = 0; port < 8; ++port) {
        // With offset 3, a port 2 that has bit 3 set adds 0x04 to the result.
        value |= u8(bit(input_port_read(port), offset & 7) << port);
    }
    return value;
}

// The control registers, at 0xc800 on Side Arms and 0xe800 on the others.
template <u32 Base>
constexpr MapRow<u8> register_rows[] = {
    {Base + 0x0, Base + 0x0, {}, command_w<sound_command>},
    {Base + 0x1, Base + 0x1, {}, bank_w},
    {Base + 0x2, Base + 0x2, {}, watchdog_kick_w},
    {Base + 0x4, Base + 0x4, {}, control_w},
    {Base + 0x5, Base + 0x6, {}, stored_w},
    {Base + 0x8, Base + 0x9, {}, scroll_x_w},
    {Base + 0xa, Base + 0xb, {}, scroll_y_w},
    {Base + 0xc, Base + 0xc, {}, layers_w},
};

// clang-format off
constexpr MapRow<u8> sidearms_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xc3ff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_lo_w, &paletteram}},
    {0xc400, 0xc7ff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_hi_w, &paletteram_2}},
    {0xc800, 0xc800, in_port_0_r,   {}},
    {0xc801, 0xc801, in_port_1_r,   {}},
    {0xc802, 0xc802, in_port_2_r,   {}},
    {0xc803, 0xc803, in_port_3_r,   {}},
    {0xc804, 0xc804, in_port_4_r,   {}},
    {0xc805, 0xc805, in_port_5_r,   {}},
    {0xd000, 0xd7ff, HANDLER_RAM,   {characters_w, &characters}},
    {0xd800, 0xdfff, HANDLER_RAM,   {colours_w, &colours}},
    {0xe000, 0xefff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
};

constexpr MapRow<u8> turtship_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_NOP},
    {0xc000, 0xcfff, HANDLER_RAM,   HANDLER_RAM},
    {0xd000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe000, 0xe3ff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_lo_w, &paletteram}},
    {0xe400, 0xe7ff, HANDLER_RAM,   {paletteram_xxxxBBBBRRRRGGGG_split_hi_w, &paletteram_2}},
    {0xe800, 0xe807, port_bits_r,   {}},
    {0xf000, 0xf7ff, HANDLER_RAM,   {characters_w, &characters}},
    {0xf800, 0xffff, HANDLER_RAM,   {colours_w, &colours}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xd000, 0xd000, sound_latch_r,     {}},
    {0xf000, 0xf000, YM2203_status_0_r, YM2203_select_0_w},
    {0xf001, 0xf001, {},                YM2203_data_0_w},
    {0xf002, 0xf002, YM2203_status_1_r, YM2203_select_1_w},
    {0xf003, 0xf003, {},                YM2203_data_1_w},
};
// clang-format on

constexpr auto sidearms_map = join_maps(register_rows<0xc800>, sidearms_rows);
// The addresses from 0xe800 serve twice: the register rows name only writers there, and the port
// rows only readers.
constexpr auto turtship_map = join_maps(register_rows<0xe800>, turtship_rows);

// The sound CPU is given no vblank interrupt below, so its regular timing comes from the chips
// through this handler.
constexpr YM2203Interface sidearms_ym2203{.num = 2,
                                          .baseclock = 4'000'000,
                                          .mixing_level = {level_pair(25, 15), level_pair(25, 15)},
                                          .irq_handler = {sound_cpu_irq}};

void construct_sidearms(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(sidearms_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_add_sound(md, "", sidearms_ym2203);

    mdesc_set_timing(md, 60, 2500);
    // The visible area starts at column 64, which draw_background counts on when it adds 64 to the
    // scroll.
    mdesc_set_screen(md, 512, 256, {64, 447, 16, 239});
    md.gfx_decode_list = sidearms_graphics;
    // 1024 colours match the 0x400 bytes in each half of palette RAM, one byte of a colour in
    // each.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, sidearms_video_start, sidearms_video_update);
}

// The shared set-up has to run first, since it adds the CPU called "main" that is then looked up.
// Only that CPU's map is replaced; sound, video and timing stay the same.
void construct_turtship(MachineDescription& md) {
    construct_sidearms(md);
    mdesc_find_cpu(md, "main")->memory(turtship_map);
}

// --- The games ----------------------------------------------------------------------------------

// Port 5 is a third bank of switches; Turtle Ship's board has eight ports in all.
constexpr auto sidearms_ports = join(standard_ports, port(unknown_switches<0xff>()));
// port_bits_r goes through ports 0 to 7 on every read, so all eight must exist here.
constexpr auto turtship_ports =
    join(sidearms_ports, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The program's fixed half and sixteen banks of 16 KB from 0x10000 on; the background's map last.
constexpr auto sidearms_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x50000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x40000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
    rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
    rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
    rom_region(REGION_TYPE_GFX4, 0x10000), rom_load("", 0, 0x10000)));

constexpr GameRecord sidearms{"sidearms",
                              "",
                              "????",
                              "sidearms",
                              "Capcom",
                              construct_sidearms,
                              sidearms_ports,
                              sidearms_roms,
                              GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NO_COCKTAIL};

// It is a named record because the table below uses it twice, as an entry and as the parent of a
// clone.
constexpr GameRecord dyger{"dyger",
                           "",
                           "????",
                           "dyger",
                           "Capcom",
                           construct_turtship,
                           turtship_ports,
                           sidearms_roms,
                           ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    sidearms,
    clone_of(sidearms, "sidearmr", "sidearmr"),
    clone_of(sidearms, "sidearjp", "sidearjp"),
    {"turtship", "", "????", "turtship", "Capcom", construct_turtship, turtship_ports,
     sidearms_roms, GAMEFLAG_NO_COCKTAIL},
    dyger,
    clone_of(dyger, "dygera", "dygera"),
};

}  // namespace

// A const at namespace scope is private to its file by default; extern lets other files link to
// the table.
extern const GameTable sidearms_games{games};

}  // namespace vesk
