// Tecmo's 8-bit board of 1986-1988 (Rygar, Silkworm, Gemini Wing): a Z80 with a banked ROM window,
// a text layer of 8x8 characters over two scrolling layers of 16x16 tiles, sprites of 8x8 tiles
// in blocks up to 64 pixels square with four priorities against the layers; and a sound Z80 with
// a YM3812 and an MSM5205 that plays 4-bit samples straight out of a sample ROM.
//
// The games differ in where the video RAMs lie, in the background tiles' code bits (Gemini Wing)
// and in how wide a sprite's code is.
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_bank.h"
#include "drivers/tehkan/tecmo_sprites.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// Two places depend on this: tile_info, where Gemini Wing stands apart, and tecmo_draw_sprites,
// where Rygar does.
enum class Variant { rygar, silkworm, gemini };

struct {
    Variant variant = Variant::rygar;  // set by the game's init, before the video starts
} game;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> text_ram;        // codes, then attributes 0x400 on
// The map gives each scrolling layer 0x400 bytes: 0x200 codes and 0x200 attributes for 32 x 16
// tiles.
MappedRam<u8> foreground_ram;  // codes, then attributes 0x200 on
MappedRam<u8> background_ram;
// 0x800 bytes at eight a sprite make 256 entries.
MappedRam<u8> sprite_ram;
Tilemap* text_layer;
Tilemap* foreground_layer;
Tilemap* background_layer;

// The write handlers just store into these registers, and video_update_tecmo applies them once for
// the whole picture. A change made between two updates therefore shows from the next one on.
struct {
    u8 foreground_scroll[3] = {};  // x low, x high, y
    u8 background_scroll[3] = {};
} video;

// The order gives the set numbers named below, and it is not that of the regions: GFX2, the
// sprites, comes last. With 256 pens to a group, sprites have 0-255, text 256-511, the foreground
// 512-767 and the background 768-1023.
constexpr GraphicsDecodeEntry tecmo_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &tecmo_char_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tecmo_tile_layout, 768, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_char_blocks[0], 0, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_char_blocks[1], 0, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_char_blocks[2], 0, 16},
    {REGION_TYPE_GFX2, 0, &tecmo_char_blocks[3], 0, 16},
};

// These must follow the order of the decode list above; text is set 0, and sprite_set is the first
// of four block sizes.
constexpr int foreground_set = 1;
constexpr int background_set = 2;
constexpr int sprite_set = 3;

void tecmo_get_tx_tile_info(u32 index) {
    const u8 attribute = text_ram[index + 0x400];
    // Attribute 0x23 adds 0x300 to the code and gives colour 2. The ten-bit code reaches 1024
    // characters, which is what the 0x8000 bytes of GFX1 hold.
    tile_info_set(0, text_ram[index] + ((attribute & 3u) << 8), attribute >> 4);
}

// Rygar and Silkworm: code bits 8-10 in the attribute's low bits, colour above them. Gemini Wing
// has the two the other way round.
template <MappedRam<u8>& Ram, int Set>
void tile_info(u32 index) {
    const u8 attribute = Ram[index + 0x200];
    // Attribute 0x35 shows the difference: Gemini Wing adds 0x300 to the code and uses colour 5,
    // the other two add 0x500 and use colour 3. The variant is read again for every tile fetched,
    // so it has to be right before the first render.
    if (game.variant == Variant::gemini) {
        tile_info_set(Set, Ram[index] + ((attribute & 0x70u) << 4), attribute & 15);
    } else {
        tile_info_set(Set, Ram[index] + ((attribute & 7u) << 8), attribute >> 4);
    }
}

bool video_start_tecmo() {
    start_state("tecmo", video, video.foreground_scroll, video.background_scroll);
    // 32 x 16 tiles of 16 pixels make a layer 512 x 256, twice as wide as the text layer, which is
    // why x needs a second scroll byte and y does not.
    background_layer = tilemap_new(tile_info<background_ram, background_set>, tilemap_map_rows,
                                   TILEMAP_TYPE_PEN, 16, 16, 32, 16);
    foreground_layer = tilemap_new(tile_info<foreground_ram, foreground_set>, tilemap_map_rows,
                                   TILEMAP_TYPE_PEN, 16, 16, 32, 16);
    text_layer =
        tilemap_new(tecmo_get_tx_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // Checked before the loop, which would otherwise set pens on a tilemap that was not created.
    if (!background_layer || !foreground_layer || !text_layer) return false;
    // Even the background has a clear pen, so where no layer has a solid pixel the colour filled
    // in by video_update_tecmo shows.
    for (Tilemap* layer : {background_layer, foreground_layer, text_layer}) {
        tilemap_set_clear_pen(layer, 0);
    }
    // The offsets lie 48 pixels outside either edge of a 256-pixel picture: -48, and 256 + 48 =
    // 304. The text layer does not scroll and gets none.
    tilemap_set_xscroll_offset(background_layer, -48, 304);
    tilemap_set_xscroll_offset(foreground_layer, -48, 304);
    return true;
}

// A write to either half of a layer's RAM reaches the tile whose code shares its index.
constexpr auto& tecmo_txvideoram_w = tile_ram_w<text_ram, text_layer, 0, 0x3ff>;
// The scrolling layers have half as many tiles as the text layer, hence the smaller mask: offsets
// 0x005 and 0x205 both lead to tile 5.
constexpr auto& tecmo_fgvideoram_w = tile_ram_w<foreground_ram, foreground_layer, 0, 0x1ff>;
constexpr auto& tecmo_bgvideoram_w = tile_ram_w<background_ram, background_layer, 0, 0x1ff>;

// The map gives this three addresses, f800-f802, so the offset picks x low, x high or y.
void tecmo_fgscroll_w(u32 offset, u8 data) { wrapped(video.foreground_scroll, offset) = data; }
void tecmo_bgscroll_w(u32 offset, u8 data) { wrapped(video.background_scroll, offset) = data; }

// Row 0 and column 0 stand for the whole layer, which moves as one piece.
void apply_scroll(Tilemap* layer, const u8 (&scroll)[3]) {
    // Bytes 0x34 and 0x01 give 0x134, or 308 pixels.
    tilemap_set_row_xscroll(layer, 0, scroll[0] + 256 * scroll[1]);
    tilemap_set_col_yscroll(layer, 0, scroll[2]);
}

// Eight bytes a sprite: flips, enable and the code's high bits; the code's low byte; the size;
// colour, position high bits and priority; y; x. Entry 0 lies on top, so the list is drawn from
// it on, each sprite behind those already drawn.
void tecmo_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    walk_sprites<8>(sprite_ram.span(), [&](auto entry) {
        // Entries without bit 2 are skipped, but the walk goes on: a disabled entry does not end
        // the list.
        if (!bit(entry[0], 2)) return;
        // 1, 2, 4 or 8 tiles of 8 pixels a side.
        const int size = 1 << (entry[2] & 3);
        // Rygar has four high bits, 4-7, for a twelve-bit code; the others have five, 3-7, for
        // thirteen. A first byte of 0x5c adds 0x500 in Rygar and 0xb00 in the others. That fits
        // the sprite ROMs: 0x20000 bytes are 4096 tiles, 0x40000 are 8192.
        const u32 high =
            game.variant == Variant::rygar ? (entry[0] & 0xf0u) << 4 : (entry[0] & 0xf8u) << 5;
        // A block starts at a multiple of its tile count, so the low code bits are dropped: size 4
        // has 16 tiles, and code 0x127 becomes 0x120. Bits 4 and 5 of the fourth byte take 256
        // from x and y, so an x byte of 240 with bit 4 set means -16.
        TecmoSprite sprite{.code = (entry[1] + high) & ~u32(size * size - 1),
                           .color = entry[3] & 15u,
                           .flip_x = bit(entry[0], 0),
                           .flip_y = bit(entry[0], 1),
                           .x = entry[5] - ((entry[3] & 0x10) << 4),
                           .y = entry[4] - ((entry[3] & 0x20) << 3),
                           .columns = size,
                           .rows = size};
        // The mirrored corner depends on the size: a 16-pixel sprite at x 40 goes to 256 - 16 - 40
        // = 200. This has to come after the high position bits are applied, as x may be negative
        // by then.
        if (flip) {
            sprite.x = 256 - 8 * size - sprite.x;
            sprite.y = 256 - 8 * size - sprite.y;
            sprite.flip_x = !sprite.flip_x;
            sprite.flip_y = !sprite.flip_y;
        }
        // The top two bits of the fourth byte choose one of four masks, which are matched against
        // the marks the layers left in priority_map.
        draw_tecmo_sprite(bitmap, sprite_set, sprite, clip, tecmo_priority_mask(entry[3] >> 6));
    });
}

void video_update_tecmo(Bitmap* bitmap, const Rectangle* clip) {
    apply_scroll(foreground_layer, video.foreground_scroll);
    apply_scroll(background_layer, video.background_scroll);
    // The marks of the last frame must go first, or sprites would be hidden by layers that have
    // since moved.
    bitmap_fill(priority_map, 0, clip);
    // Entry 256 is the first pen of the text layer's colours.
    bitmap_fill(bitmap, Machine->pens[256], clip);
    // The layers go from back to front, and their last arguments, 1, 2 and 4, are separate bits,
    // so that a sprite's priority mask can tell the layers apart.
    tilemap_render(bitmap, clip, background_layer, 0, 1);
    tilemap_render(bitmap, clip, foreground_layer, 0, 2);
    tilemap_render(bitmap, clip, text_layer, 0, 4);
    // Sprites come last because they need the marks of all three layers.
    tecmo_draw_sprites(bitmap, clip);
}

// --- Sound --------------------------------------------------------------------------------------

struct {
    u32 position = 0;  // byte addresses in the sample ROM
    u32 end = 0;
    // An int, because any byte from 0 to 255 can be a sample and -1 has to lie outside that range.
    int pending = -1;  // the byte whose low nibble goes next, or -1
} adpcm;

// The sample player's state has its own entry, apart from the scroll registers that
// video_start_tecmo hands over.
void machine_start_tecmo() {
    start_state("tecmo_adpcm", adpcm, adpcm.position, adpcm.end, adpcm.pending);
}

// The byte is a 256-byte page: 0x12 starts at 0x1200. Releasing the reset sets the chip going,
// after which it asks for data through tecmo_adpcm_int. That compares against the end as it stands
// at the time, so the end has to be in place by then.
void tecmo_adpcm_start_w(u32, u8 data) {
    adpcm.position = data * 256u;
    MSM5205_reset_w(0, false);
}

// The page named is still played, so the end is the start of the next one: 0x1f gives 0x2000. The
// sum is wider than a byte, so 0xff gives 0x10000 and does not wrap to 0.
void tecmo_adpcm_end_w(u32, u8 data) { adpcm.end = (data + 1u) * 256u; }

// Four bits become a percentage: 15 gives 100 and 8 gives 53. Multiplying before dividing keeps
// the steps that whole-number division would otherwise lose.
void tecmo_adpcm_vol_w(u32, u8 data) { MSM5205_set_volume(0, (data & 15) * 100 / 15); }

// Two nibbles a byte, the high one first; the sample ends at its end address or the ROM's.
void tecmo_adpcm_int(int) {
    // The MSM5205 asks for one nibble a call, so a byte lasts two calls. For 0xa7 the first call
    // sends 10 and keeps the byte, and this branch sends 7 on the next. It comes ahead of the end
    // test, so the last byte of a sample is played in full.
    if (adpcm.pending >= 0) {
        MSM5205_nibble_w(0, adpcm.pending & 15);
        adpcm.pending = -1;
        return;
    }
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    // The second test is needed because the registers can name addresses up to 0x10000, while
    // Rygar's sample ROM has 0x4000 bytes.
    if (adpcm.position >= adpcm.end || adpcm.position >= samples.size()) {
        // Holds the chip in reset until tecmo_adpcm_start_w lets it go again.
        MSM5205_reset_w(0, true);
        return;
    }
    // The position moves on here, once for every two nibbles.
    adpcm.pending = samples[adpcm.position++];
    MSM5205_nibble_w(0, adpcm.pending >> 4);
}

void tecmo_irqhandler(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

constexpr YM3812Interface tecmo_ym3812_interface{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {80}, .irq_handler = {tecmo_irqhandler}};

// 384 kHz divided by 48 is 8000 nibbles a second, or 4000 bytes, so a 256-byte page lasts 64
// milliseconds.
constexpr MSM5205Interface tecmo_msm5205_interface{.num = 1,
                                                   .baseclock = 384'000,
                                                   .vclk_callback = {tecmo_adpcm_int},
                                                   .select = {MSM5205_SELECT_48_4BIT},
                                                   .mixing_level = {80}};

// --- The board ----------------------------------------------------------------------------------

void tecmo_bankswitch_w(u32, u8 data) { tecmo_bank_select(1, REGION_TYPE_CPU1, data); }

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// The sound Z80 reads the byte back at c000 in both sound maps. Writes to that same address do
// something else: they start a sample.
constexpr auto& tecmo_sound_command_w = command_w<sound_command>;

void tecmo_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> board_rows[] = {
    {0xf000, 0xf7ff, HANDLER_BANK1, HANDLER_ROM},
    {0xf800, 0xf800, in_port_0_r,   {}},
    {0xf801, 0xf801, in_port_1_r,   {}},
    {0xf802, 0xf802, in_port_2_r,   {}},
    {0xf803, 0xf803, in_port_3_r,   {}},
    {0xf804, 0xf804, in_port_4_r,   {}},
    {0xf805, 0xf805, in_port_5_r,   {}},
    {0xf806, 0xf806, in_port_6_r,   {}},
    {0xf807, 0xf807, in_port_7_r,   {}},
    {0xf808, 0xf808, in_port_8_r,   {}},
    {0xf809, 0xf809, in_port_9_r,   {}},
    {0xf80f, 0xf80f, in_port_10_r,  {}},
    {0xf800, 0xf802, {},            tecmo_fgscroll_w},
    {0xf803, 0xf805, {},            tecmo_bgscroll_w},
    {0xf806, 0xf806, {},            tecmo_sound_command_w},
    {0xf807, 0xf807, {},            tecmo_flipscreen_w},
    {0xf808, 0xf808, {},            tecmo_bankswitch_w},
};

// The games' own rows come first and the shared board_rows are added to them. In those, reads and
// writes of one address are unrelated: f800 reads port 0 but writes the foreground's scroll.
constexpr auto rygar_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM, {tecmo_txvideoram_w, &text_ram}},
    {0xd800, 0xdbff, HANDLER_RAM, {tecmo_fgvideoram_w, &foreground_ram}},
    {0xdc00, 0xdfff, HANDLER_RAM, {tecmo_bgvideoram_w, &background_ram}},
    {0xe000, 0xe7ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xe800, 0xefff, HANDLER_RAM, {paletteram_xxxxBBBBRRRRGGGG_be_w, &paletteram}},
    {0xf80b, 0xf80b, {},          watchdog_kick_w},
}), board_rows);

// Palette and sprite RAM change places.
constexpr auto gemini_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM, {tecmo_txvideoram_w, &text_ram}},
    {0xd800, 0xdbff, HANDLER_RAM, {tecmo_fgvideoram_w, &foreground_ram}},
    {0xdc00, 0xdfff, HANDLER_RAM, {tecmo_bgvideoram_w, &background_ram}},
    {0xe000, 0xe7ff, HANDLER_RAM, {paletteram_xxxxBBBBRRRRGGGG_be_w, &paletteram}},
    {0xe800, 0xefff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xf80b, 0xf80b, {},          watchdog_kick_w},
}), board_rows);

// The layers move down to c000, and the watchdog is not wired.
constexpr auto silkworm_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM, {tecmo_bgvideoram_w, &background_ram}},
    {0xc400, 0xc7ff, HANDLER_RAM, {tecmo_fgvideoram_w, &foreground_ram}},
    {0xc800, 0xcfff, HANDLER_RAM, {tecmo_txvideoram_w, &text_ram}},
    {0xd000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe7ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xe800, 0xefff, HANDLER_RAM, {paletteram_xxxxBBBBRRRRGGGG_be_w, &paletteram}},
    {0xf809, 0xf809, {},          HANDLER_NOP},
    {0xf80b, 0xf80b, {},          HANDLER_NOP},
}), board_rows);

// No vblank interrupt drives this program; it runs on the YM3812's interrupt and the command NMI.
constexpr MapRow<u8> rygar_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0x8000, {},            YM3812_select_0_w},
    {0x8001, 0x8001, {},            YM3812_data_0_w},
    {0xc000, 0xc000, sound_latch_r, tecmo_adpcm_start_w},
    {0xd000, 0xd000, {},            tecmo_adpcm_end_w},
    {0xe000, 0xe000, {},            tecmo_adpcm_vol_w},
    {0xf000, 0xf000, {},            HANDLER_NOP},
};

// The short row at 2000-207f stands ahead of the wide ROM row that also covers it, and lets writes
// through there. Keep the two in this order.
constexpr MapRow<u8> gemini_sound_map[] = {
    {0x2000, 0x207f, HANDLER_ROM,   HANDLER_RAM},
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,   HANDLER_RAM},
    {0xa000, 0xa000, {},            YM3812_select_0_w},
    {0xa001, 0xa001, {},            YM3812_data_0_w},
    {0xc000, 0xc000, sound_latch_r, tecmo_adpcm_start_w},
    {0xc400, 0xc400, {},            tecmo_adpcm_end_w},
    {0xc800, 0xc800, {},            tecmo_adpcm_vol_w},
    {0xcc00, 0xcc00, {},            HANDLER_NOP},
};
// clang-format on

void construct_rygar(MachineDescription& md) {
    // The main processor is added first and the sound one second, which makes the latter the
    // number 1 that sound_command and tecmo_irqhandler use.
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(rygar_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(rygar_sound_map);
    md.machine_start_fn = machine_start_tecmo;
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = tecmo_gfxdecodeinfo;
    // 1024 colours of two bytes fill the 0x800 bytes of palette RAM in each main map.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_tecmo, video_update_tecmo);
    mdesc_add_sound(md, "fm", tecmo_ym3812_interface);
    mdesc_add_sound(md, "adpcm", tecmo_msm5205_interface);
}

void construct_gemini(MachineDescription& md) {
    // This has to run first: it adds the processors that mdesc_find_cpu then looks up by name to
    // give them other maps.
    construct_rygar(md);
    mdesc_find_cpu(md, "main")->memory(gemini_map);
    mdesc_find_cpu(md, "sound")->memory(gemini_sound_map);
}

void construct_silkworm(MachineDescription& md) {
    // Silkworm keeps Gemini Wing's sound map and replaces the main one. Its tile attributes still
    // read as Rygar's, since that hangs on the variant and not on the constructor.
    construct_gemini(md);
    mdesc_find_cpu(md, "main")->memory(silkworm_map);
}

// The constructors do not touch the variant, so a game's record must name the init that belongs
// with its constructor.
void init_rygar() { game.variant = Variant::rygar; }
void init_silkworm() { game.variant = Variant::silkworm; }
void init_gemini() { game.variant = Variant::gemini; }

// --- Inputs: a nibble at each address, active high ----------------------------------------------

constexpr auto stick(int player, StickBits bits) {
    return joystick_8way(player, bits, Active::high);
}

// The two differ in which of left and right has bit 0. Rygar uses one for each player; the other
// two games use this one for both.
constexpr StickBits left_first{.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02};
constexpr StickBits right_first{.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01};

// The values count from 0 within the field, wherever its mask lies, so one list serves both 0x03
// and 0x0c: value 2 is 0x02 for coin A and 0x08 for coin B.
constexpr DipSetting rygar_coinage[] = {{0, "1 Coin/1 Credit", is_default},
                                        {1, "2 Coins/1 Credit"},
                                        {2, "1 Coin/2 Credits"},
                                        {3, "1 Coin/3 Credits"}};

constexpr DipSetting lives[] = {{3, "2"}, {0, "3", is_default}, {1, "4"}, {2, "5"}};

// The masks are parameters because the order differs: Rygar has the second player's start and coin
// on the lower bit of each pair, the others the first player's.
constexpr auto coins_and_starts(u16 start1, u16 start2, u16 coin1, u16 coin2) {
    return port(active_high(start1, IPT_START1), active_high(start2, IPT_START2),
                active_high(coin1, IPT_COIN1), active_high(coin2, IPT_COIN2));
}

// Keeps a place in the port list. Ports are numbered by position, and board_rows reads eleven of
// them, so leaving one out would move those after it.
constexpr auto no_inputs = port(active_high(0xff, IPT_UNUSED));

// clang-format off
constexpr auto input_ports_rygar = join(
    port(stick(1, left_first)),
    port(buttons(1, {0x01, 0x02}, Active::high), active_high(0x04, IPT_SERVICE1)),
    port(stick(2, right_first)),
    port(buttons(2, {0x01, 0x02}, Active::high)),
    coins_and_starts(0x02, 0x01, 0x08, 0x04),
    no_inputs,
    port(dip_field(0x03, "Coin A", rygar_coinage), dip_field(0x0c, "Coin B", rygar_coinage)),
    port(dip_field(0x03, "Lives", lives),
         dip(0x04, "Cabinet", {{0x04, "Upright", is_default}, {0x00, "Cocktail"}}),
         unknown_switches<0x08>(Active::high)),
    port(dip(0x03, "Bonus Life", {{0, "50000 200000 500000", is_default},
                                  {1, "100000 300000 600000"}, {2, "200000 500000"},
                                  {3, "100000"}}),
         unknown_switches<0x0c>(Active::high)),
    port(dip(0x03, "Difficulty", {{0, "Easy", is_default}, {1, "Normal"}, {2, "Hard"},
                                  {3, "Hardest"}}),
         dip(0x04, "2P Can Start Anytime", {{0, "No", is_default}, {4, "Yes"}}),
         dip(0x08, "Allow Continue", {{0, "No"}, {8, "Yes", is_default}})),
    no_inputs);

// Three bits wide, so each coin slot takes a nibble port of its own, with bit 3 left for another
// switch.
constexpr DipSetting gemini_coinage[] = {
    {6, "2 Coins/1 Credit"}, {0, "1 Coin/1 Credit", is_default}, {7, "2 Coins/3 Credits"},
    {1, "1 Coin/2 Credits"}, {2, "1 Coin/3 Credits"}, {3, "1 Coin/4 Credits"},
    {4, "1 Coin/5 Credits"}, {5, "1 Coin/6 Credits"}};

// Coins and starts are port 5 here, read at f805; Rygar has them in port 4, at f804. The first
// button is on bit 1, where Rygar has it on bit 0.
constexpr auto input_ports_gemini = join(
    port(stick(1, left_first)),
    port(buttons(1, {0x02, 0x01}, Active::high)),
    port(stick(2, left_first)),
    port(buttons(2, {0x02, 0x01}, Active::high)),
    no_inputs,
    coins_and_starts(0x01, 0x02, 0x04, 0x08),
    port(dip_field(0x07, "Coin A", gemini_coinage),
         dip(0x08, "Final Round Continuation", {{0, "Round 6", is_default}, {8, "Round 7"}})),
    port(dip_field(0x07, "Coin B", gemini_coinage),
         dip(0x08, "Buy in During Final Round", {{0, "No", is_default}, {8, "Yes"}})),
    port(dip_field(0x03, "Lives", lives),
         dip(0x0c, "Difficulty", {{0, "Easy", is_default}, {4, "Normal"}, {8, "Hard"},
                                  {12, "Hardest"}})),
    port(dip(0x07, "Bonus Life", {{0, "50000 200000", is_default}, {1, "50000 300000"},
                                  {2, "100000 500000"}, {3, "50000"}, {4, "100000"},
                                  {5, "200000"}, {6, "300000"}, {7, "None"}}),
         dip(0x08, "Demo Sounds", {{8, "Off"}, {0, "On", is_default}})),
    no_inputs);

// Coins and starts are the last port, number 10, which is read at f80f and not next to the others.
constexpr auto input_ports_silkworm = join(
    port(stick(1, left_first)),
    port(buttons(1, {0x02, 0x01, 0x04}, Active::high)),
    port(stick(2, left_first)),
    port(buttons(2, {0x02, 0x01, 0x04}, Active::high)),
    no_inputs,
    no_inputs,
    port(dip_field(0x03, "Coin A", rygar_coinage), dip_field(0x0c, "Coin B", rygar_coinage)),
    port(dip_field(0x03, "Lives", lives), unknown_switches<0x04>(Active::high),
         dip(0x08, "Demo Sounds", {{0, "Off"}, {8, "On", is_default}})),
    port(dip(0x07, "Bonus Life", {{0, "50000 200000 500000", is_default},
                                  {1, "100000 300000 800000"}, {2, "50000 200000"},
                                  {3, "100000 300000"}, {4, "50000"}, {5, "100000"},
                                  {6, "200000"}, {7, "None"}}),
         unknown_switches<0x08>(Active::high)),
    port(dip(0x07, "Difficulty", {{0, "0", is_default}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
                                  {5, "5"}}),
         dip(0x08, "Allow Continue", {{8, "No"}, {0, "Yes", is_default}})),
    coins_and_starts(0x01, 0x02, 0x04, 0x08));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto graphics_roms(u32 length) {
    // The text region is the same size in each game; the length covers sprites and both tile
    // layers. 0x20000 bytes hold 4096 sprite tiles of 32 bytes or 1024 layer tiles of 128.
    return join(rom_image(REGION_TYPE_GFX1, "", 0x8000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX2, "", length, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX3, "", length, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX4, "", length, REGIONFLAG_DISPOSE));
}

// The 32K loaded from 0x10000 on is out of the Z80's direct reach. It is seen through the 2K
// window at f000, which makes sixteen banks.
constexpr auto rygar_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("", 0x00000, 0x8000),
                 rom_load("", 0x08000, 0x4000), rom_load("", 0x10000, 0x8000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x4000),
                 graphics_roms(0x20000), rom_image(REGION_TYPE_SOUND1, "", 0x4000)));

// Twice Rygar's banked ROM: 64K from 0x10000 on, or 32 banks of 2K.
constexpr auto gemini_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x00000, 0x8000),
                 rom_load("", 0x08000, 0x4000), rom_load("", 0x10000, 0x10000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
                 graphics_roms(0x40000), rom_image(REGION_TYPE_SOUND1, "", 0x8000)));

// Gemini Wing's set with a CPU2 region of its own. The sound map shows the first 0x8000 bytes of
// it, which is what is loaded here.
constexpr auto silkworm_roms = with_regions(gemini_roms, rom_region(REGION_TYPE_CPU2, 0x20000),
                                            rom_load("cpu2.bin", 0, 0x8000));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord rygar{"rygar", "", "1986", "Rygar (US set 1)", "Tecmo",
    construct_rygar, input_ports_rygar, rygar_roms, ORIENT_ROT0, init_rygar};
// Kept as a constant of its own, like rygar, because clone_of needs the record as a parent.
constexpr GameRecord silkworm{"silkworm", "", "1988", "Silkworm (set 1)", "Tecmo",
    construct_silkworm, input_ports_silkworm, silkworm_roms, ORIENT_ROT0, init_silkworm};

// A clone is made from its parent's record with another name and title, so a change to the
// parent's constructor, inputs or init reaches its clones too.
constexpr GameRecord games[] = {
    rygar,
    clone_of(rygar, "rygar2", "Rygar (US set 2)"),
    clone_of(rygar, "rygarj", "Argus no Senshi (Japan)"),
    {"gemini", "", "1987", "Gemini Wing", "Tecmo", construct_gemini, input_ports_gemini,
     gemini_roms, ORIENT_ROT90, init_gemini},
    silkworm,
    clone_of(silkworm, "silkwrm2", "Silkworm (set 2)"),
};
// clang-format on

}  // namespace

// Declared extern because a const object would otherwise stay private to this file.
extern const GameTable tecmo_games{games};

}  // namespace vesk
