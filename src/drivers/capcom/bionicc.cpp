// Capcom's Bionic Commando board: a 68000, a layer of 8x8 tiles, a layer of 16x16 tiles whose pen
// groups lie in front of the sprites and whose marked tiles lie beneath everything, sprites from
// a RAM copied at each frame's end, characters on top, and a sound Z80 with a YM2151. Colours are
// 16-bit words of palette RAM with an intensity.
#include "audio/fm/ym2151.h"
#include "cpu/m68000/m68000.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using capcom8::char4_layout;
using capcom8::char_layout;
using capcom8::player_in_byte;
using capcom8::sprite16_layout;
using capcom8::tile16_4_layout;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> characters;  // codes, then attributes 0x400 on
// Tile n sits at words 2n and 2n+1, and only the low byte of the code word is used.
MappedRam<u16> fine_tiles;  // two words a tile: code, attributes
// Laid out like the fine tiles, so both layers share tile_code.
MappedRam<u16> coarse_tiles;
Tilemap* character_layer;
Tilemap* fine_layer;    // of 8x8 tiles
Tilemap* coarse_layer;  // of 16x16 tiles

// The write handlers fill these and bionicc_video_update reads them. The fields are listed one by
// one in the start_state call, so a new field has to be named there too.
struct {
    u16 scroll[4]{};  // coarse x and y, fine x and y
    u16 control = 0;
    u16 sound_word = 0;
} board;

// The palette's RAM is shared out: the two tile layers, sprites, then characters.
constexpr GraphicsDecodeEntry bionicc_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x300, 64},
    {REGION_TYPE_GFX2, 0, &char4_layout, 0x000, 4},
    {REGION_TYPE_GFX3, 0, &tile16_4_layout, 0x100, 4},
    {REGION_TYPE_GFX4, 0, &sprite16_layout, 0x200, 16},
};

// The ten-bit code takes its top two bits from attribute bits 6 and 7. Code 0x12 with attributes
// 0x45 gives tile 0x112 in colour 5.
void character_tile(u32 index) {
    const u16 attributes = characters[index + 0x400];
    tile_info_set(0, (characters[index] & 0xffu) + ((attributes & 0xc0u) << 2), attributes & 0x3f);
}

// Builds an eleven-bit code for either tile layer: low byte 0x34 with attributes 0x0a gives 0x234,
// because only the lowest three attribute bits count.
u32 tile_code(u16 low, u16 attributes) { return (attributes & 7u) << 8 | (low & 0xffu); }

// Attribute bits 3 and 4 choose one of the four colours that the graphics table gives this set.
void fine_tile(u32 index) {
    const u16 attributes = fine_tiles[2 * index + 1];
    tile_info_set(1, tile_code(fine_tiles[2 * index], attributes), bits(attributes, 3, 2),
                  tile_flips(bit(attributes, 7), bit(attributes, 6)));
}

// A tile with both flip bits set is neither flipped nor split: it goes beneath the 8x8 layer.
void coarse_tile(u32 index) {
    const u16 attributes = coarse_tiles[2 * index + 1];
    // Attributes 0xc0 give 3 here and mark the tile, while 0x40 or 0x80 alone is an ordinary flip.
    const bool beneath = bits(attributes, 6, 2) == 3;
    tile_info_set(2, tile_code(coarse_tiles[2 * index], attributes), bits(attributes, 3, 2),
                  beneath ? 0
                          : tile_flips(bit(attributes, 7), bit(attributes, 6)) |
                                TILEINFO_SPLIT(bit(attributes, 5)));
    // Priority 1 is what the first render pass in bionicc_video_update asks for. It is written in
    // both cases, so the value never depends on the tile decoded before.
    tile_info.priority = beneath ? 1 : 0;
}

bool bionicc_video_start() {
    start_state("bionicc", board, board.scroll, board.control, board.sound_word);
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    fine_layer = tilemap_new(fine_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    coarse_layer = tilemap_new(coarse_tile, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 16, 16, 64, 64);
    // The calls below use all three layers, so the start fails if even one could not be made.
    if (!character_layer || !fine_layer || !coarse_layer) return false;
    tilemap_set_clear_pen(character_layer, 3);
    tilemap_set_clear_pen(fine_layer, 15);
    // A set bit makes that pen transparent in the front half (first mask) or the back half
    // (second). Group 0 has nothing in front, and pen 15 shows in neither half.
    tilemap_set_split_masks(coarse_layer, 0, 0xffff, 0x8000);
    // Group 1, chosen by attribute bit 5, puts pens 1 to 5 in front of the sprites: 0xffc1 leaves
    // just those bits clear, and 0x803e removes the same pens from the back half.
    tilemap_set_split_masks(coarse_layer, 1, 0xffc1, 0x803e);
    return true;
}

// Codes and attributes lie 0x400 words apart, so the mask 0x3ff brings both to one tile: word
// 0x412 belongs to tile 0x12, as does word 0x012.
constexpr auto& characters_w = wide_tile_ram_w<characters, character_layer, 0, 0x3ff>;
// The 1 fits two words a tile: words 2n and 2n+1 both belong to tile n.
constexpr auto& fine_tiles_w = wide_tile_ram_w<fine_tiles, fine_layer, 1>;
constexpr auto& coarse_tiles_w = wide_tile_ram_w<coarse_tiles, coarse_layer, 1>;

// The 68000 can write single bytes, so the data is merged under the mask and the other half of the
// register survives.
void scroll_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.scroll, offset), data, mem_mask);
}

// The board's palette lines move the intensity's low three bits up by one.
void bionicc_palette_w(u32 offset, u16 data, u16 mem_mask) {
    // The merged word is used, not the data, so a byte write still yields a whole colour. 0xabc7
    // becomes 0xabce, and bit 3 of the word is dropped.
    const u16 word = paletteram16_merge(offset, data, mem_mask);
    palette_set_RRRRGGGGBBBBIIII(offset, u16((word & 0xfff0) | ((word & 7) << 1)));
}

// Index of the sprites' entry in bionicc_graphics; the two have to change together.
constexpr int sprite_set = 3;

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    // spriteram_size counts bytes and the span counts words, hence the halving: 0x500 bytes make
    // 640 words, or 160 sprites of four words. Walking backwards lets earlier entries cover later
    // ones.
    walk_sprites<4>(std::span<const u16>(buffered_spriteram16, spriteram_size / 2),
                    [&](std::span<const u16, 4> entry) {
                        const u32 code = entry[0] & 0x7ffu;
                        // Code 0x7ff, tested after the upper bits are masked off, marks an entry
                        // that is not drawn.
                        if (code == 0x7ff) return;
                        int y = entry[2];
                        // Large values stand for places above the top edge: 0x1f8 becomes -8, so a
                        // sprite can slide in from there.
                        if (y > 0x1f0) y -= 512;
                        int x = entry[3];
                        bool flip_x = bit(entry[1], 1);
                        // On a turned screen a 16-pixel sprite at 0 goes to 240, that is 256 - 16,
                        // and its own horizontal flip is inverted.
                        if (flip) {
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                        }
                        // Colour is attribute bits 2 to 5. The entry has no vertical flip of its
                        // own, so only the screen's is passed.
                        drawgfx(bitmap, Machine->gfx[sprite_set], code, bits(entry[1], 2, 4),
                                flip_x, flip, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

// Draws from back to front, and the order of the calls alone decides what covers what. The 16x16
// layer is rendered three times to fit around the 8x8 layer and the sprites.
void bionicc_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(coarse_layer, 0, board.scroll[0]);
    tilemap_set_col_yscroll(coarse_layer, 0, board.scroll[1]);
    tilemap_set_row_xscroll(fine_layer, 0, board.scroll[2]);
    tilemap_set_col_yscroll(fine_layer, 0, board.scroll[3]);
    // The control word starts at 0, so both tile layers stay hidden until the program sets bits 12
    // and 13. Sprites and characters have no such switch.
    tilemap_enable(coarse_layer, bit(board.control, 12));
    tilemap_enable(fine_layer, bit(board.control, 13));

    // The layers above have transparent pens, so without this fill the last frame would show
    // through them.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, coarse_layer, TILEMAP_BACK | 1);
    tilemap_render(bitmap, clip, fine_layer);
    tilemap_render(bitmap, clip, coarse_layer, TILEMAP_BACK);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, coarse_layer, TILEMAP_FRONT);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{};

// Seven interrupts on level 4 through the frame, level 2 at the vertical blank.
void bionicc_interrupt() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 2 : 4, LINE_HOLD); }

// Only a write of the high byte reaches the register.
void control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    // Every bit in use lies in the high byte: 8 turns the screen, 12 and 13 show the layers, 14
    // and 15 drive the coin counters. 0x3000 shows both layers upright.
    combine_data(board.control, data, mem_mask);
    screen_flip_set(bit(data, 8));
    coin_counter_update(0, bit(data, 15));
    coin_counter_update(1, bit(data, 14));
}

// Keeps the whole word for sound_word_r but passes on just its low byte. A write of the high byte
// alone sends the stored low byte once more.
void sound_word_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.sound_word, data, mem_mask);
    command_w<sound_command>(0, low_byte(board.sound_word));
}

u16 sound_word_r(u32, u16) { return board.sound_word; }

// clang-format off
constexpr MapRow<u16> bionicc_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_NOP},
    {0xfe0800, 0xfe0cff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xfe0000, 0xfe3fff, HANDLER_RAM,      HANDLER_RAM},
    {0xfe4000, 0xfe4001, in_port_0_word_r, control_w},
    {0xfe4002, 0xfe4003, in_port_1_word_r, {}},
    {0xfe8010, 0xfe8017, {},               scroll_w},
    {0xfec000, 0xfecfff, HANDLER_RAM,      {characters_w, &characters}},
    {0xff0000, 0xff3fff, HANDLER_RAM,      {coarse_tiles_w, &coarse_tiles}},
    {0xff4000, 0xff7fff, HANDLER_RAM,      {fine_tiles_w, &fine_tiles}},
    {0xff8000, 0xff87ff, HANDLER_RAM,      {bionicc_palette_w, &paletteram16}},
    {0xffc000, 0xfffff7, HANDLER_RAM,      HANDLER_RAM},
    {0xfffff8, 0xfffff9, sound_word_r,     sound_word_w},
};

// The latch at 0xa000 is where the sound program picks up what sound_word_w sent.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0x8000, 0x8000, {},                YM2151_select_0_w},
    {0x8001, 0x8001, YM2151_status_0_r, YM2151_data_0_w},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

constexpr YM2151Interface bionicc_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(60, 60)}};

void construct_bionicc(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(bionicc_map)
        .vblank_irq(bionicc_interrupt, 8);
    // Four NMIs a frame at 60 frames a second give the sound program a steady 240 a second.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .vblank_irq(gen_nmi_pulse, 4);
    mdesc_add_sound(md, "", bionicc_ym2151);
    md.sound_flags = SOUNDFLAG_STEREO;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    // The buffering flag and spriteram_buffer_eof belong together: draw_sprites reads only the
    // buffered copy.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED | VIDEO_NEEDS_6BITS_PER_GUN;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = bionicc_graphics;
    // 0x800 bytes of palette RAM hold 1024 words. The characters' 64 colours of four pens, from
    // 0x300 on, end exactly there.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, bionicc_video_start, bionicc_video_update);
}

// --- The games ----------------------------------------------------------------------------------

// Port 0: the system bits and the switches; port 1: the players.
constexpr auto bionicc_ports =
    join(port(active_low(0x0001, IPT_START1), active_low(0x0002, IPT_START2),
              active_low(0x003c, IPT_UNUSED), active_low(0x0040, IPT_COIN2),
              active_low(0x0080, IPT_COIN1), unknown_switches<0xff00>()),
         port(player_in_byte(2, 0), player_in_byte(1, 8)));

// Each load fills its region except the sound program's, which takes the lower half of the Z80's
// 64 KB.
constexpr auto bionicc_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
         rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_GFX4, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000)));

constexpr GameRecord bionicc{
    "bionicc", "", "????", "bionicc", "Capcom", construct_bionicc, bionicc_ports, bionicc_roms};

constexpr GameRecord games[] = {
    bionicc,
    clone_of(bionicc, "bionicc2", "bionicc2"),
    clone_of(bionicc, "topsecrt", "topsecrt"),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other sources.
extern const GameTable bionicc_games{games};

}  // namespace vesk
