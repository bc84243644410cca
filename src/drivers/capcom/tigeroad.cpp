// Capcom's Tiger Road board: a 68000, a background of 32x32 tiles read from a map ROM whose marked
// tiles show their upper pens over the sprites, sprites from a RAM copied at each frame's end,
// 8x8 characters on top, and a sound Z80 woken by its two YM2203s. Colours are 16-bit words of
// palette RAM. The Japanese Tiger Road adds a third Z80 that plays samples through an MSM5205.
#include "cpu/m68000/m68000.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

using namespace capcom8;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> characters;
// Null until tigeroad_video_start makes it; the background has no such layer, as draw_background
// draws it tile by tile.
Tilemap* character_layer;

// scroll[0] is horizontal and scroll[1] vertical; background_bank is 0 or 1, taken from a single
// bit.
struct {
    u16 scroll[2]{};
    bool flipped = false;
    u32 background_bank = 0;
} video;

// The palette's RAM is shared out: background, sprites, then characters.
constexpr GraphicsDecodeEntry tigeroad_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0x200, 16},
    {REGION_TYPE_GFX2, 0, &tile32_4_layout, 0x000, 16},
    {REGION_TYPE_GFX3, 0, &sprite16_layout, 0x100, 16},
};

// The upper byte supplies three more code bits, out of order: its bits 6 and 7 become bits 8 and
// 9, and its bit 5 becomes bit 10. For 0xf541 the code is 0x41 + 0x300 + 0x400 = 0x741, in colour
// 5, flipped vertically.
void character_tile(u32 index) {
    const u16 word = characters[index];
    const u32 a = word >> 8;
    tile_info_set(0, (word & 0xffu) + ((a & 0xc0) << 2) + ((a & 0x20) << 5), a & 0x0f,
                  tile_flips(false, bit(a, 4)));
}

bool tigeroad_video_start() {
    start_state("tigeroad_video", video, video.scroll, video.flipped, video.background_bank);
    character_layer = tilemap_new(character_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!character_layer) return false;
    // Pen 3 is left undrawn, so the sprites and background show through the characters.
    tilemap_set_clear_pen(character_layer, 3);
    return true;
}

// One word a tile: the 0x800 bytes at 0xfec000 are the 1024 tiles of the 32 x 32 layer.
constexpr auto& characters_w = wide_tile_ram_w<characters, character_layer>;

// The map is 128 x 128 tiles in blocks of 8 x 8. Tiles with bit 4 of their attributes show pens
// 0 to 8 beneath the sprites, in the first pass, and pens 9 to 15 over them, in the second.
template <int Pass>
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    // Without a map there is nothing to index, so both passes draw nothing.
    if (map.empty()) return;
    // Twelve bits cover the whole map, 128 tiles of 32 pixels being 4096.
    const u32 sx = video.scroll[0] & 0xfffu;
    const u32 sy = video.scroll[1] & 0xfffu;
    // Rows go from the bottom of the screen up, the map row rising as y falls. With sy a multiple
    // of 32, y runs from 224 to 0 in eight rows; with a remainder of 5 it runs from 229 to -27 in
    // nine. The casts keep the arithmetic signed, since y goes below zero.
    for (u32 k = 0; 224 + int(sy & 0x1f) - 32 * int(k) > -32; ++k) {
        const u32 row = ((sy >> 5) + k) & 0x7f;
        // Eight columns when sx is a multiple of 32, otherwise nine, the first partly off the left
        // edge.
        for (u32 j = 0; 32 * int(j) - int(sx & 0x1f) < 256; ++j) {
            const u32 col = ((sx >> 5) + j) & 0x7f;
            // A tile takes 2 bytes, a block 0x80 and a row of sixteen blocks 0x800. Row 10, column
            // 19 is at 0x800 + 0x100 + 0x20 + 6 = 0x926.
            const u32 at = (row >> 3) * 0x800 + (col >> 3) * 0x80 + (row & 7) * 16 + (col & 7) * 2;
            const u8 attributes = wrapped(map, at + 1);
            const bool split = bit(attributes, 4);
            // Unmarked tiles were drawn whole in the first pass; drawing them again would cover
            // the sprites.
            if (Pass == 1 && !split) continue;
            int x = 32 * int(j) - int(sx & 0x1f);
            int y = 224 + int(sy & 0x1f) - 32 * int(k);
            bool flip_x = bit(attributes, 5);
            const bool flip_y = video.flipped;
            // 224 is 256 less the tile's 32 pixels, so a tile at 0 moves to 224. The map has a bit
            // for sideways flips only, hence flip_y follows the screen alone.
            if (video.flipped) {
                x = 224 - x;
                y = 224 - y;
                flip_x = !flip_x;
            }
            // Attribute bits 6 and 7 become code bits 8 and 9, and the bank bit 10: byte 0x12 with
            // attributes 0x80 in bank 1 is tile 0x612.
            const u32 code =
                wrapped(map, at) + ((attributes & 0xc0u) << 2) + 0x400 * video.background_bank;
            // A set bit leaves that pen out. The two masks are complements, so each pen of a
            // marked tile is drawn in exactly one pass.
            const u32 pens = Pass == 0 ? 0xfe00 : 0x01ff;
            drawgfx(bitmap, Machine->gfx[1], code, attributes & 0x0f, flip_x, flip_y, x, y, clip,
                    split ? DRAW_PENS : DRAW_OPAQUE, split ? pens : 0);
        }
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = video.flipped;
    // Nine-bit positions wrap to negative above 0x100: 0x100 stays 256, 0x101 becomes -255 and
    // 0x1ff becomes -1, which lets sprites slide in from the edge.
    const auto signed_9 = [](u16 value) {
        const int v = value & 0x1ff;
        return v > 0x100 ? v - 512 : v;
    };
    // spriteram_size counts bytes, so it is halved for words. An entry is code, attributes, y, x;
    // the backwards walk leaves earlier entries on top.
    walk_sprites<4>(
        std::span<const u16>(buffered_spriteram16, spriteram_size / 2),
        [&](std::span<const u16, 4> entry) {
            // Code 0xfff marks an empty entry; the return skips that one and the walk goes on.
            if (entry[0] == 0xfff) return;
            const auto [x, y, flip_x, flip_y] = turned(
                {signed_9(entry[3]), signed_9(entry[2]), bit(entry[1], 1), bit(entry[1], 0)}, flip);
            // The hardware's y counts upwards, so it is subtracted from 240, after turned has
            // dealt with the flipped screen.
            drawgfx(bitmap, Machine->gfx[2], entry[0], bits(entry[1], 2, 4), flip_x, flip_y, x,
                    240 - y, clip, DRAW_PEN, 15);
        },
        {.backwards = true});
}

// The order makes the layering: the sprites must fall between the two background passes. Only the
// character layer needs flip flags, as the other two read video.flipped themselves.
void tigeroad_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background<0>(bitmap, clip);
    draw_sprites(bitmap, clip);
    draw_background<1>(bitmap, clip);
    tilemap_set_flip_flags(character_layer, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, character_layer);
}

// --- The board ----------------------------------------------------------------------------------

// Only a write of the high byte reaches the register.
void control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    const u8 h = high_byte(data);
    video.flipped = bit(h, 1);
    // Nothing needs marking for redraw, because draw_background works out every code afresh each
    // frame.
    video.background_bank = bit(h, 2);
    coin_counter_update(0, bit(h, 6));
    coin_counter_update(1, bit(h, 7));
}

// The offset counts words, x then y. Merging under the mask lets a byte write change one half and
// keep the other.
void scroll_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.scroll, offset), data, mem_mask);
}

constexpr SoundCommand sound_command{};
// A latch of its own, so samples don't overwrite sound commands: the sound Z80 writes it at port
// 0x7f and the sample CPU reads it through numbered_latch_r<2>.
constexpr SoundCommand sample_command{.latch = 2};

// The boards that have it take the sound command at 0xfe4002, from the high byte.
void init_sound_command() {
    // Added over the fixed map at start-up because the boards differ: f1dream's record names no
    // such function, so its writes there send no command.
    install_mem_write16_handler(0, 0xfe4002, 0xfe4003, msb_w<command_w<sound_command>>);
}

// clang-format off
constexpr MapRow<u16> tigeroad_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_NOP},
    {0xfe0800, 0xfe0cff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xfe0d00, 0xfe1807, HANDLER_RAM,      HANDLER_RAM},
    {0xfe4000, 0xfe4001, in_port_0_word_r, control_w},
    {0xfe4002, 0xfe4003, in_port_1_word_r, {}},
    {0xfe4004, 0xfe4005, in_port_2_word_r, {}},
    {0xfe8000, 0xfe8003, {},               scroll_w},
    {0xfe800e, 0xfe800f, {},               HANDLER_RAM},
    {0xfec000, 0xfec7ff, HANDLER_RAM,      {characters_w, &characters}},
    {0xff8200, 0xff867f, HANDLER_RAM,      {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0xffc000, 0xffffff, HANDLER_RAM,      HANDLER_RAM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_NOP},
    {0x8000, 0x8000, YM2203_status_0_r, YM2203_select_0_w},
    {0x8001, 0x8001, {},                YM2203_data_0_w},
    {0xa000, 0xa000, YM2203_status_1_r, YM2203_select_1_w},
    {0xa001, 0xa001, {},                YM2203_data_1_w},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r,     {}},
};

// Part of the common board, though only construct_toramich adds the CPU that reads what is written
// here.
constexpr MapRow<u8> sound_ports[] = {
    {0x7f, 0x7f, {}, command_w<sample_command>},
};

constexpr MapRow<u8> sample_ports[] = {
    {0x00, 0x00, numbered_latch_r<2>, {}},
    {0x01, 0x01, {},                  adpcm_w<0>},
};
// clang-format on

constexpr YM2203Interface tigeroad_ym2203{.num = 2,
                                          .baseclock = 3'579'545,
                                          .mixing_level = {level_pair(25, 25), level_pair(25, 25)},
                                          .irq_handler = {sound_cpu_irq}};

// In slave mode the chip doesn't time its own samples; the sample CPU paces them by its writes to
// port 1.
constexpr MSM5205Interface sample_chip{
    .num = 1, .baseclock = 384'000, .select = {MSM5205_SELECT_SLAVE_4BIT}, .mixing_level = {100}};

void construct_tigeroad(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(tigeroad_map)
        .vblank_irq(gen_irq2_hold);
    // No frame interrupt is set here: the sound CPU's interrupts come from the YM2203s through
    // sound_cpu_irq.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .ports(sound_ports);
    mdesc_add_sound(md, "", tigeroad_ym2203);

    set_screen(md);
    // draw_sprites reads the buffered copy, so both the flag and the copy at the frame's end are
    // needed for it to see any sprites.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    md.video_eof_fn = spriteram_buffer_eof;
    md.gfx_decode_list = tigeroad_graphics;
    // The characters' 16 colours of 4 pens from 0x200 end at 576, which is also the number of
    // words in the palette RAM at 0xff8200.
    mdesc_set_palette(md, 576);
    mdesc_set_video(md, tigeroad_video_start, tigeroad_video_update);
}

// Builds the common board first, then adds the sample CPU, whose program is the CPU3 region in
// toramich_roms.
void construct_toramich(MachineDescription& md) {
    construct_tigeroad(md);
    add_sample_board(md, sample_board_map, sample_ports, 4000, sample_chip);
}

// --- The games ----------------------------------------------------------------------------------

// Port 0: the players; port 1: the system bits; port 2: the switches.
constexpr auto tigeroad_ports =
    join(port(player_in_byte(2, 0), player_in_byte(1, 8)),
         port(active_low(0x00ff, IPT_UNUSED), active_low(0x0100, IPT_START1),
              active_low(0x0200, IPT_START2), active_low(0x3c00, IPT_UNUSED),
              active_low(0x4000, IPT_COIN2), active_low(0x8000, IPT_COIN1)),
         port(unknown_switches<0xffff>()));

// The map in GFX4 isn't marked for disposal like the other graphics, because draw_background reads
// it while the game runs.
constexpr auto tigeroad_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x100000),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_GFX4, 0x8000), rom_load("", 0, 0x8000)));

constexpr auto toramich_roms = unnamed(
    with_regions(tigeroad_roms, rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0x10000)));

constexpr GameRecord tigeroad{"tigeroad",
                              "",
                              "????",
                              "tigeroad",
                              "Capcom",
                              construct_tigeroad,
                              tigeroad_ports,
                              tigeroad_roms,
                              GAMEFLAG_NO_COCKTAIL,
                              init_sound_command};

constexpr GameRecord f1dream{"f1dream",
                             "",
                             "????",
                             "f1dream",
                             "Capcom",
                             construct_tigeroad,
                             tigeroad_ports,
                             tigeroad_roms,
                             GAMEFLAG_NO_COCKTAIL};

// The overrides carry the differences: toramich swaps in its own construction and ROMs, and
// f1dreamb adds the sound command's handler.
constexpr GameRecord games[] = {
    tigeroad,
    clone_of(tigeroad, "toramich", "toramich",
             {.construct_fn = construct_toramich, .rom_list = toramich_roms}),
    f1dream,
    clone_of(f1dream, "f1dreamb", "f1dreamb", {.init_fn = init_sound_command}),
};

}  // namespace

extern const GameTable tigeroad_games{games};

}  // namespace vesk
