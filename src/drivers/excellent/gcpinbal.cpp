// Excellent System's pinball board: a 68000 with two scrolling layers of 16x16 tiles and one of
// 8x8 characters, and a list of 16x16 sprites chained in rows or columns that hide behind the
// layers by priority. A block of 256 control bytes holds the scrolls and layer controls and reads
// the inputs. The sound hardware behind its two sample ROMs is not known, and the game is silent.
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;

// --- Video --------------------------------------------------------------------------------------

// Backgrounds 0 and 1 in two words a cell, tile then attribute; then the characters, a word each.
MappedRam<u16> tilemap_ram;
// The mapped 4 KB hold 256 entries.
MappedRam<u16> sprite_ram;  // eight words an entry, of which the low bytes count
// Indexed by word, as in the enum below: word 0x44 is at CPU address 0xd80088. Writes only store
// here; the video update picks the values up when it draws.
MappedRam<u16> ioc_ram;
Tilemap* layers[3];

// Word offsets, not bytes. A background has 32 x 32 cells of two words, 0x800 in all, and the
// characters fill the 64 x 64 words from 0x1000 to 0x1fff.
constexpr u32 background_1 = 0x0800;
constexpr u32 foreground = 0x1000;

// The control block's words.
enum Ioc : u32 {
    scrolls = 0x0a,          // x and y of backgrounds 0 and 1 and the foreground
    sprite_priority = 0x34,  // bit 15 or 11: sprites in front of background 1
    dip_switches = 0x40,
    buttons_word = 0x42,
    coins_word = 0x43,
    layer_control = 0x44,  // bits 10 and 11: the tile banks of backgrounds 0 and 1
};

// Each bank is 0 or 0x1000, ready to be added to a tile number. These are copies of the control
// bits, kept so that set_tilebank can tell when one has changed.
struct {
    u16 bg0_tilebank = 0;
    u16 bg1_tilebank = 0;
} video;

// First is the layer's first word, Tiles its base in the shared tile set and Colours its base
// colour code. Background 1 with its bank on turns tile 0x123 into 0x3123. The largest sum is
// 0x3fff, the last of the 16384 tiles.
template <u32 First, u32 Tiles, u32 Colours>
void background_tile(u32 index) {
    const u16 tile = tilemap_ram[First + 2 * index];
    const u16 attribute = tilemap_ram[First + 2 * index + 1];
    const u16 bank = First == 0 ? video.bg0_tilebank : video.bg1_tilebank;
    tile_info_set(1, ((tile & 0x0fffu) + Tiles + bank) % 16384, (attribute & 0x1fu) + Colours,
                  tile_flips(bit(attribute, 8), bit(attribute, 9)));
}

// The top four bits pick one of the colours 0x70-0x7f: word 0x3041 is character 0x041 in colour
// 0x73.
void foreground_tile(u32 index) {
    const u16 word = tilemap_ram[foreground + index];
    tile_info_set(2, word & 0x0fffu, 0x70u + (word >> 12));
}

// The order of the layers is relied on elsewhere: the tilemap writes, the bank switches and the
// scroll loop all take 0 and 1 as the backgrounds and 2 as the characters. A layer that can't be
// made fails the start.
bool gcpinbal_video_start() {
    start_state("gcpinbal", video, video.bg0_tilebank, video.bg1_tilebank);
    constexpr u32 pen = TILEMAP_TYPE_PEN;
    layers[0] = tilemap_new(background_tile<0, 0, 0>, tilemap_map_rows, pen, 16, 16, 32, 32);
    layers[1] = tilemap_new(background_tile<background_1, 0x2000, 0x30>, tilemap_map_rows, pen, 16,
                            16, 32, 32);
    layers[2] = tilemap_new(foreground_tile, tilemap_map_rows, pen, 8, 8, 64, 64);
    for (Tilemap* layer : layers) {
        if (!layer) return false;
        tilemap_set_clear_pen(layer, 0);
        tilemap_set_xscroll_offset(layer, 0, 0);
        tilemap_set_yscroll_offset(layer, 0, 0);
    }
    return true;
}

u16 gcpinbal_tilemaps_word_r(u32 offset, u16) { return tilemap_ram[offset]; }

// Only a word that really changes marks its cell for redrawing, so the old value is kept until the
// masked write is done. Either word of a background cell dirties the same tile.
void gcpinbal_tilemaps_word_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = tilemap_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    const u32 index = offset & 0x1fff;
    if (index < background_1) {
        tilemap_dirty_tile(layers[0], index >> 1);
    } else if (index < foreground) {
        // The mask takes off the layer's base: offset 0x0805 becomes 5, the attribute of cell 2.
        tilemap_dirty_tile(layers[1], (index & 0x7ff) >> 1);
    } else {
        tilemap_dirty_tile(layers[2], index - foreground);
    }
}

// The bank is added when a tile is looked up, so a switch makes every tile of the layer stale.
// Leaving early when nothing changed matters because this is called for both backgrounds on each
// video update.
void set_tilebank(u16& bank, bool high, Tilemap* layer) {
    const u16 wanted = high ? 0x1000 : 0;
    if (bank == wanted) return;
    bank = wanted;
    tilemap_dirty_all(layer);
}

// Where entries overlap, the higher one stays in front: the list is drawn from its last entry.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const u16 priority = ioc_ram[sprite_priority];
    // Bit n of the mask hides a sprite pixel where the priority map holds n. The layers mark the
    // map with 1, 2 and 4, so 0xfc hides sprites behind background 1 and the characters (values 2
    // to 7), and 0xf0 behind the characters alone (4 to 7).
    const u32 mask = bit(priority, 15) || bit(priority, 11) ? 0xf0 : 0xfc;
    walk_sprites<8>(sprite_ram.span(),
                    [&](auto sprite) {
                        const auto low = [&](int word) { return u32(sprite[word] & 0xff); };
                        const u32 control = low(4);
                        // Bit 7 of the control byte switches the entry off.
                        if (bit(control, 7)) return;
                        // Each coordinate is a signed 16-bit number split over two words, low byte
                        // first: 0xf0 then 0xff is -16, which lets a sprite hang over the left or
                        // top edge.
                        int x = i16(low(1) << 8 | low(0));
                        int y = i16(low(3) << 8 | low(2));
                        u32 tile = (low(6) & 0x3f) << 8 | low(5);
                        const u32 colour = 0x60 | (low(7) & 0x0f);
                        // The count is of further tiles, so an entry draws one to eight, with tile
                        // numbers that follow on.
                        const u32 more = control & 7;
                        const bool vertical = bit(control, 3);
                        const bool flip_y = bit(control, 4);
                        // A flipped column has its tiles in reverse order as well, so it starts at
                        // the bottom and climbs. With y at 100 and two further tiles, they are
                        // drawn at 132, 116 and 100.
                        if (vertical && flip_y) y += 16 * int(more);
                        for (u32 n = 0; n <= more; ++n) {
                            pdrawgfx(bitmap, Machine->gfx[0], tile++, colour, false, flip_y, x, y,
                                     clip, DRAW_PEN, 0, mask);
                            if (!vertical) {
                                x += 16;
                            } else {
                                y += flip_y ? -16 : 16;
                            }
                        }
                    },
                    {.backwards = true});
}

// The banks and scrolls are set before any layer is rendered, so that tiles dirtied by a bank
// switch are looked up again in this same frame. Sprites come last because they test the
// priorities that the layers leave.
void gcpinbal_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u16 control = ioc_ram[layer_control];
    set_tilebank(video.bg0_tilebank, bit(control, 10), layers[0]);
    set_tilebank(video.bg1_tilebank, bit(control, 11), layers[1]);
    for (u32 i = 0; i < 3; ++i) {
        // Pass 0 takes words 0x0a and 0x0b, pass 1 0x0c and 0x0d, and pass 2 0x0e and 0x0f.
        tilemap_set_row_xscroll(layers[i], 0, ioc_ram[scrolls + 2 * i]);
        tilemap_set_col_yscroll(layers[i], 0, ioc_ram[scrolls + 2 * i + 1]);
    }
    // Marks left from the previous frame would hide sprites in the wrong places.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    // Background 0 is drawn solid, its pen 0 included, though it was made with a clear pen like
    // the others.
    tilemap_render(bitmap, clip, layers[0], TILEMAP_IGNORE_TRANSPARENCY, 1);
    tilemap_render(bitmap, clip, layers[1], 0, 2);
    tilemap_render(bitmap, clip, layers[2], 0, 4);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

u16 gcpinbal_ioc_r(u32 offset, u16) {
    // The three input words give the live ports, whatever was last written there. Other words
    // return what was stored, with a line in the log.
    switch (offset & 0x7f) {
    case dip_switches: return input_port_read(0);
    case buttons_word: return input_port_read(1);
    case coins_word: return input_port_read(2);
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped ioc offset %06x\n",
                         activecpu_get_pc_byte(), offset);
        return ioc_ram[offset];
    }
}

// Nothing acts at the moment of writing. New scrolls, banks and priorities take effect at the next
// video update.
void gcpinbal_ioc_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(ioc_ram[offset], data, mem_mask);
    error_log_printf("CPU #0 PC %06x: warning - write ioc offset %06x with %04x\n",
                     activecpu_get_pc_byte(), offset, data);
}

// Each frame brings level 4 at once, then level 1 500 cycles later and level 3 after 1000.
struct {
    Timer* level_1 = nullptr;
    Timer* level_3 = nullptr;
} timers;

// Serves as the callback of both timers: the number each is armed with arrives here as the
// interrupt level.
void raise_level(int level) { cpu_set_irq_line(main_cpu, level, LINE_HOLD); }

void machine_start_gcpinbal() {
    timers.level_1 = board_timer("gcpinbal", "level 1", raise_level);
    timers.level_3 = board_timer("gcpinbal", "level 3", raise_level);
}

void gcpinbal_interrupt() {
    const double cycle = cpu_seconds_per_cycle(main_cpu);
    timer_arm(timers.level_1, 500 * cycle, 1, 0);
    timer_arm(timers.level_3, 1000 * cycle, 3, 0);
    cpu_set_irq_line(main_cpu, 4, LINE_HOLD);
}

// clang-format off
constexpr MapRow<u16> gcpinbal_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,              HANDLER_ROM},
    {0xc00000, 0xc03fff, gcpinbal_tilemaps_word_r, {gcpinbal_tilemaps_word_w, &tilemap_ram}},
    {0xc80000, 0xc80fff, HANDLER_RAM,              {HANDLER_RAM, &sprite_ram}},
    {0xd00000, 0xd00fff, paletteram16_r,           {paletteram16_RRRRGGGGBBBBRGBx_w, &paletteram16}},
    {0xd80000, 0xd800ff, gcpinbal_ioc_r,           {gcpinbal_ioc_w, &ioc_ram}},
    {0xff0000, 0xffffff, HANDLER_RAM,              HANDLER_RAM},
};
// clang-format on

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = WHOLE_REGION,
                                       .planes = 4,
                                       .plane_offset = {48, 16, 32, 0},
                                       .x_offset = steps(8, 8) + steps(0, 8),
                                       .y_offset = steps(0, 16, 64),
                                       .element_increment = 1024};

// Four bits a pixel, with the two bytes of each 16-bit group swapped: the first two pixels come
// from the second byte, high nibble first, and the next two from the first byte.
constexpr GraphicsLayout background_layout{.width = 16,
                                           .height = 16,
                                           .total = WHOLE_REGION,
                                           .planes = 4,
                                           .plane_offset = {0, 1, 2, 3},
                                           .x_offset = BitOffsets{8, 12, 0, 4}.repeated(4, 16),
                                           .y_offset = steps(0, 16, 64),
                                           .element_increment = 1024};

// Packed like the backgrounds but with four bytes a row, so a character takes 32 bytes and the
// region's 0x20000 hold 4096, as many as 12 bits can name.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = WHOLE_REGION,
                                          .planes = 4,
                                          .plane_offset = {0, 1, 2, 3},
                                          .x_offset = BitOffsets{8, 12, 0, 4}.repeated(2, 16),
                                          .y_offset = steps(0, 8, 32),
                                          .element_increment = 256};

// The position in this list is the set number used when drawing: sprites take gfx[0], the
// background callbacks pass 1 and the character callback 2.
constexpr GraphicsDecodeEntry gcpinbal_graphics[] = {
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &background_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &character_layout, 0, 256},
};

void construct_gcpinbal(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)
        ->memory(gcpinbal_map)
        .vblank_irq(gcpinbal_interrupt);
    mdesc_set_timing(md, 60, 0);
    // This has to be set for the interrupt handler to work, as it arms the timers that are created
    // there.
    md.machine_start_fn = machine_start_gcpinbal;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = gcpinbal_graphics;
    // The highest colour code in use is 0x7f, whose last pen is 2047, and that is also the last of
    // the 2048 words of palette RAM.
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, gcpinbal_video_start, gcpinbal_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto button(u16 mask, int number) {
    return active_low(mask, u32(IPT_BUTTON1 + number - 1) | ipf_player(1));
}

// clang-format off
constexpr auto gcpinbal_ports = join(
    port(on_when_low(0x0001, "Unknown"),
         dip(0x0002, "Continuous fire", {{0x0002, "Normal", is_default}, {0x0000, "Fast"}}),
         service_mode(0x0004),
         on_when_high(0x0008, "Demo Sounds", is_default),
         dip(0x0030, "Coin A", {{0x0010, "2 Coins/1 Credit"}, {0x0030, "1 Coin/1 Credit", is_default},
                                {0x0000, "2 Coins/3 Credits"}, {0x0020, "1 Coin/2 Credits"}}),
         dip(0x00c0, "Coin B", {{0x0040, "2 Coins/1 Credit"}, {0x00c0, "1 Coin/1 Credit", is_default},
                                {0x0000, "2 Coins/3 Credits"}, {0x0080, "1 Coin/2 Credits"}}),
         dip(0x0300, "Difficulty", {{0x0200, "Easy"}, {0x0300, "Medium", is_default},
                                    {0x0100, "Hard"}, {0x0000, "Hardest"}}),
         dip(0x0c00, "Bonus Life", {{0x0000, "?K, ?K"}, {0x0400, "?K, ?K"}, {0x0800, "?K, ?K"},
                                    {0x0c00, "?K, ?K", is_default}}),
         dip(0x3000, "Lives", {{0x3000, "3", is_default}, {0x2000, "4"}, {0x1000, "5"},
                               {0x0000, "6"}}),
         on_when_low(0x4000, "Unknown"), on_when_low(0x8000, "Unknown")),
    port(active_low(0x0007, IPT_UNKNOWN), button(0x0008, 8), button(0x0010, 2),
         button(0x0020, 6), button(0x0040, 7), active_low(0x0080, IPT_START2),
         active_low(0x0700, IPT_UNKNOWN), button(0x0800, 3), button(0x1000, 1),
         button(0x2000, 5), button(0x4000, 4), active_low(0x8000, IPT_START1)),
    port(active_low(0x00ff, IPT_UNKNOWN), active_low(0x0100, IPT_COIN1),
         active_low(0x0200, IPT_COIN2), active_low(0x0400, IPT_UNKNOWN),
         active_low(0x0800, IPT_SERVICE1), active_low(0xf000, IPT_UNKNOWN)));

// Swaps the bytes of each pair on loading, since the 68000 expects the high byte of a word first.
constexpr RomLayout low_byte_first{.group = 2, .reverse = true};

constexpr auto gcpinbal_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x200000),
    rom_load("u43.2", 0x000000, 0x80000, low_byte_first),
    rom_load("u45.3", 0x100000, 0x80000, low_byte_first),
    rom_load("u46.4", 0x180000, 0x80000, low_byte_first),
    rom_region_series(REGION_TYPE_GFX1, 0x200000, {"u1", "u6"}, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "u10.1", 0x20000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "u13", 0x200000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "u55", 0x80000),
    rom_image(REGION_TYPE_SOUND2, "u56", 0x200000));
// clang-format on

constexpr GameRecord games[] = {
    {"gcpinbal", "", "1994", "Grand Cross", "Excellent System", construct_gcpinbal, gcpinbal_ports,
     gcpinbal_roms, ORIENT_ROT270 | GAMEFLAG_NO_SOUND},
};

}  // namespace

extern const GameTable gcpinbal_games{games};

}  // namespace vesk
