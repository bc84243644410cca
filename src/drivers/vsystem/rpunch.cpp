// V-System's Rabbit Punch and Super Volleyball board: a 68000 with two 8x8 tile layers stored
// column by column, 16x32 sprites in two groups around the front layer, a 4-bit bitmap on top
// (Rabbit Punch only), and a CRT controller whose register 11 times the 68000's interrupt; a Z80
// with a YM2151 and a uPD7759 whose 128 KB window is filled by copying one of two ROM banks.
#include "audio/fm/ym2151.h"
#include "audio/speech/upd7759.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Index of the second CPU that rpunch_machine adds; the interrupt calls below depend on that
// order.
constexpr int sound_cpu = 1;
// One word holds four 4-bit pixels, so a row is 512 pixels wide in memory, of which 304 are drawn.
constexpr u32 bitmap_row_words = 128;
constexpr u32 bitmap_rows = 224;
constexpr u32 shown_words = 76;  // words 1 to 76 of a row
// The sum of 76 words of 0xffff, 4980660. No word can be larger, so a row reaches this sum exactly
// when all its shown words are 0xffff, and comparing sums is a full test for a blank row.
constexpr int blank_row = int(shown_words * 0xffff);
constexpr u32 sample_window = 0x20000;

MappedRam<u16> bitmap_ram;
MappedRam<u16> sprite_ram;
MappedRam<u16> tile_ram;  // layer 0, then layer 1

struct {
    u16 flags = 0;
    int scroll[4] = {};  // layer 0 y, layer 0 x, layer 1 y, layer 1 x
    u8 gins = 0;         // sprites from here on are not drawn
    u8 bins = 0;         // sprites from here on lie in front of layer 1
    u8 crtc_index = 0;
    u8 sound_busy = 0;
    u8 sound_data = 0;
    u8 ym_line = 0;
    u8 upd_bank = 0;
} board;

// What the game's init says of the board.
struct {
    bool has_bitmap = true;
    // Counted in palette entries; draw_sprites divides by 16 to get a colour set, so it has to be
    // a multiple of 16.
    u32 sprite_base = 768;
} setup;

// Each entry equals the sum of words 1 to 76 of its bitmap row. rpunch_bitmap_w keeps this true
// write by write; whatever else changes the RAM has to be followed by sum_rows.
int row_sums[bitmap_rows] = {};
Tilemap* layers[2] = {};
Timer* raster_timer = nullptr;

// Flag register: bitmap colour bank (bits 0-3), the layers' and sprites' colour banks (4, 5, 6),
// the layers' code banks (10, 11).
void rpunch_tile_info_of(int layer, u32 index) {
    // Each layer owns 0x1000 words, one for each of its 64 by 64 tiles.
    const u16 w = tile_ram[u32(layer) * 0x1000 + index % 0x1000];
    // With the code bank on, bit 12 of the word is ignored: 0x3123 gives tile 0x2123, where
    // without the bank it gives 0x1123.
    const u32 code = bit(board.flags, 10 + layer) ? (w & 0xfffu) + 0x2000 : w & 0x1fffu;
    // The top three bits choose one of eight colour sets and the flag adds eight: 0xa000 gives set
    // 5, or 13 with the bank on.
    tile_info_set(layer, code, (w >> 13) + 8u * bit(board.flags, 4 + layer));
}

// The tilemap callback receives a tile index and nothing else, so the layer is built into the
// function as a template argument.
template <int Layer>
void rpunch_tile_info(u32 index) {
    rpunch_tile_info_of(Layer, index);
}

// --- The bitmap, with a sum for each row so that blank rows cost nothing ------------------------

void sum_rows() {
    for (u32 row = 0; row < bitmap_rows; ++row) {
        int sum = 0;
        // Word 0 of a row is never drawn and therefore not counted; the column test in
        // rpunch_bitmap_w has to leave out the same word.
        for (u32 word = 1; word <= shown_words; ++word)
            sum += bitmap_ram[row * bitmap_row_words + word];
        row_sums[row] = sum;
    }
}

void rpunch_bitmap_w(u32 offset, u16 data, u16 mem_mask) {
    if (!setup.has_bitmap) return;
    u16& word = bitmap_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    const u32 at = offset % bitmap_ram.count();
    // Offset 261 is row 2, column 5. The RAM holds 256 rows, so rows 224 to 255 can be written but
    // have no sum.
    const u32 row = at / bitmap_row_words, column = at % bitmap_row_words;
    if (word != before && row < bitmap_rows && column >= 1 && column <= shown_words) {
        // Adding the difference spares a new sum over the row. Both words are promoted to int, so
        // a smaller new value lowers the sum correctly: 0xffff to 0x00ff takes off 65280.
        row_sums[row] += word - before;
    }
}

void draw_bitmap(Bitmap* bitmap, const Rectangle* clip) {
    // Sixteen banks of 16 colours, entries 512 to 767, between the colours of the tile layers and
    // Rabbit Punch's sprites.
    const u32 first_pen = 512 + 16 * (board.flags & 15u);
    // subspan with a start beyond the end is undefined, hence the limit to the palette's size.
    const std::span<const u32> pens =
        Machine->pens.subspan(std::min<size_t>(first_pen, Machine->pens.size()));
    std::array<u8, 4 * shown_words> pixels{};
    for (int y = std::max(clip->min_y, 0); y <= std::min(clip->max_y, int(bitmap_rows) - 1); ++y) {
        // Pixels of value 15 are not drawn, so leaving out a row of 0xffff words gives the same
        // picture.
        if (row_sums[y] == blank_row) continue;
        for (u32 word = 0; word < shown_words; ++word) {
            const u16 value = bitmap_ram[u32(y) * bitmap_row_words + 1 + word];
            // The leftmost pixel is in the top four bits: 0x12f4 unpacks to 1, 2, 15, 4.
            for (u32 n = 0; n < 4; ++n) pixels[4 * word + n] = u8(value >> (12 - 4 * n) & 15);
        }
        bitmap_draw_row8(bitmap, 0, y, pixels, pens, 15);
    }
}

// --- Sprites and layers -------------------------------------------------------------------------

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 first, u32 last) {
    // Draws entries first to last - 1, so equal bounds draw nothing. An entry takes four words: y,
    // attributes, x and one that is not read here.
    for (u32 n = first; n < last; ++n) {
        const u16 attributes = sprite_ram[4 * n + 1];
        const u32 code = attributes & 0x7ffu;
        if (code == 0 || code >= 0x600) continue;
        int x = (sprite_ram[4 * n + 2] & 0x1ff) + 8;
        // Positions wrap at 512, which lets a sprite slide in from the left: a stored 500 becomes
        // 508, is past 303 and ends up at -4.
        if (x > 303) x = (sprite_ram[4 * n + 2] & 0x1ff) - 504;
        int y = 513 - (sprite_ram[4 * n] & 0x1ff);
        if (y > 223) y = 1 - (sprite_ram[4 * n] & 0x1ff);
        // With a base of 768 the sets run from 48 to 63, the last of the 64 decoded; with 128 they
        // run from 8 to 23.
        const u32 color = setup.sprite_base / 16 + (attributes >> 13) + 8u * bit(board.flags, 6);
        drawgfx(bitmap, Machine->gfx[2], code, color, bit(attributes, 12), bit(attributes, 11), x,
                y, clip, DRAW_PEN, 15);
    }
}

// The first call comes at the scanline chosen in rpunch_crtc_data_w. From then on the timer runs
// at an even period, 1/60 s for param 1 and 1/120 s for param 2.
void rpunch_raster_irq(int param) {
    cpu_set_irq_line(0, 1, LINE_HOLD);
    // Once or twice a frame, whatever a loaded state says.
    if (param) {
        const int per_frame = param == 2 ? 2 : 1;
        const double period = 1.0 / (per_frame * Machine->mdesc->frame_rate);
        timer_arm(raster_timer, period, per_frame, period);
    }
}

// Loading a state replaces RAM and flags without going through the write handlers, so the cached
// tiles and the row sums have to be rebuilt from them.
void after_state_load() {
    tilemap_dirty_all(ALL_TILEMAPS);
    sum_rows();
}

bool rpunch_vstart() {
    layers[0] =
        tilemap_new(rpunch_tile_info<0>, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 64);
    layers[1] = tilemap_new(rpunch_tile_info<1>, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
    if (!layers[0] || !layers[1]) return false;
    // Pen 15 of layer 1 lets layer 0 and the first sprite group show through.
    tilemap_set_clear_pen(layers[1], 15);
    if (setup.has_bitmap) std::ranges::fill(bitmap_ram.span(), 0xffff);
    // Matches the 0xffff fill above; if one of the two changed alone, rows would be skipped or
    // drawn wrongly.
    std::ranges::fill(row_sums, blank_row);
    ss_register_postload_func(after_state_load);
    raster_timer = board_timer("rpunch", "raster", rpunch_raster_irq);
    return raster_timer != nullptr;
}

void rpunch_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    for (int layer = 0; layer < 2; ++layer) {
        tilemap_set_col_yscroll(layers[layer], 0, board.scroll[2 * layer]);
        tilemap_set_row_xscroll(layers[layer], 0, board.scroll[2 * layer + 1]);
    }
    const u32 last = board.gins & 0x3fu;
    // Holding first at or below last keeps both groups within the drawn sprites. With bins 5 and
    // gins 12, sprites 0 to 4 go behind layer 1 and 5 to 11 in front; with bins 32 and gins 16,
    // all 16 go behind.
    const u32 first = std::min(last, board.bins & 0x3fu);
    tilemap_render(bitmap, clip, layers[0], 0, 0);
    draw_sprites(bitmap, clip, 0, first);
    tilemap_render(bitmap, clip, layers[1], 0, 0);
    draw_sprites(bitmap, clip, first, last);
    if (setup.has_bitmap) draw_bitmap(bitmap, clip);
}

void rpunch_tile_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = tile_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    const u32 at = offset % tile_ram.count();
    // Bit 12 of the word index is the layer and the rest the tile: 0x1005 is tile 5 of layer 1. An
    // unchanged word leaves the cached tile alone.
    if (word != before) tilemap_dirty_tile(layers[at >> 12 & 1], at & 0xfff);
}

void rpunch_flags_w(u32, u16 data, u16 mem_mask) {
    const u16 before = board.flags;
    combine_data(board.flags, data, mem_mask);
    const u16 changed = before ^ board.flags;
    // Bits 4 and 10 are layer 0's colour and code bank, bits 5 and 11 below are layer 1's. The
    // sprite and bitmap bits are read afresh at each drawing, so they need no redraw here.
    if (changed & 0x0410) tilemap_dirty_all(layers[0]);
    if (changed & 0x0820) tilemap_dirty_all(layers[1]);
}

// Only a whole word moves a layer.
void rpunch_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // A mask of 0 means that no bit is held back, that is, a full word write. Nine bits cover the
    // 512 pixels after which a layer repeats.
    if (mem_mask == 0) board.scroll[offset & 3] = data & 0x1ff;
}

// Selects the register that the next write to rpunch_crtc_data_w addresses; it stays selected
// until written again.
void rpunch_crtc_index_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.crtc_index = low_byte(data);
}

// Register 11 sets the interrupt: twice a frame for 0xc0, else once.
void rpunch_crtc_data_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u8 value = low_byte(data);
    if (board.crtc_index != 11) {
        error_log_printf("CRTC register %02X = %02X\n", board.crtc_index, value);
        return;
    }
    // The timer is aimed at the first line below the visible area, 216, and the parameter tells
    // rpunch_raster_irq how often to repeat.
    timer_arm(raster_timer, cpu_time_until_scanline(Machine->visible_area.max_y + 1),
              value == 0xc0 ? 2 : 1);
}

// The word at 0xc0010 sets gins and the one at 0xc0012 bins. Six bits limit either to 63.
void rpunch_sprite_count_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u8 count = data & 0x3f;
    if (offset & 1) {
        board.bins = count;
        error_log_printf("BINS = %02X\n", count);
    } else {
        board.gins = count;
        error_log_printf("GINS = %02X\n", count);
    }
}

// Player 1 is read at 0xc0018 and player 2 at 0xc001a, each with the coin port mixed in. The OR
// works because inputs are active high and the coin port's bits lie above the players' six.
u16 rpunch_inputs_r(u32 offset, u16) {
    return input_port_read(int(offset & 1)) | input_port_read(2);
}

// --- Sound --------------------------------------------------------------------------------------

void update_sound_irq() {
    cpu_set_irq_line(sound_cpu, 0, line_state(board.ym_line || board.sound_busy));
}

void rpunch_cmd_deliver(int param) {
    board.sound_busy = 1;
    board.sound_data = u8(param);
    cpu_set_irq_line(sound_cpu, 0, LINE_ASSERT);
}

// Delivery waits for the timer callback, which sets busy flag, data and interrupt together.
// High-byte writes are ignored.
void rpunch_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) timer_fire_once(0, low_byte(data), rpunch_cmd_deliver);
}

// Reading is the acknowledgement. The busy flag has to be cleared before the line is recomputed,
// or the interrupt would stay asserted; the line also stays up while the YM2151 still asks for
// service.
u8 rpunch_soundcmd_r(u32) {
    board.sound_busy = 0;
    update_sound_irq();
    return board.sound_data;
}

u16 rpunch_sound_busy_r(u32, u16) { return board.sound_busy; }

void rpunch_ym_irq(int state) {
    board.ym_line = state != 0;
    update_sound_irq();
}

// The uPD7759 plays from the region's first 128 KB, into which the bank is copied.
void copy_sample_bank(u32 bank) {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    // Bank 0 comes from 0x20000 and bank 1 from 0x40000, past the window itself, so source and
    // destination never overlap.
    const u32 from = sample_window + (bank & 1) * sample_window;
    if (samples.size() < from + sample_window) return;
    std::copy_n(samples.begin() + from, sample_window, samples.begin());
}

void rpunch_upd_bank_w(u32, u8 data) {
    // Copying 128 KB is costly, so it happens on a real change of bank. Bit 7 goes to the chip's
    // reset line on every write.
    if (bit(data, 0) != board.upd_bank) {
        board.upd_bank = bit(data, 0);
        copy_sample_bank(board.upd_bank);
    }
    UPD7759_reset_w(0, bit(data, 7));
}

void rpunch_upd_data_w(u32, u8 data) {
    // The byte has to be in place before the start line moves. Taking the line to 0 and back to 1
    // gives each write its own pulse, since the previous one left it at 1.
    UPD7759_port_w(0, data);
    UPD7759_start_w(0, 0);
    UPD7759_start_w(0, 1);
}

// The window's contents are not among the saved fields, so they are copied again from the bank
// number after a load.
void sample_bank_loaded() { copy_sample_bank(board.upd_bank & 1); }

void rpunch_machine_start() {
    start_state("rpunch", board, board.flags, board.scroll, board.gins, board.bins,
                board.crtc_index, board.sound_busy, board.sound_data, board.ym_line,
                board.upd_bank);
    ss_register_postload_func(sample_bank_loaded);
}

void rpunch_reset() {
    // The copy is unconditional: upd_bank starts at 0, so a first write selecting bank 0 would
    // count as no change and leave the window unfilled.
    copy_sample_bank(0);
    board.upd_bank = 0;
}

void rpunch_init() { setup = {.has_bitmap = true, .sprite_base = 768}; }
// Without the bitmap, writes to its RAM are dropped and nothing is drawn from it. Sprites use
// palette entries 128 to 383, which overlap those of the tile layers.
void svolley_init() { setup = {.has_bitmap = false, .sprite_base = 128}; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> rpunch_map[] = {
    {0x00000, 0x3ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x40000, 0x4ffff, HANDLER_RAM,         {rpunch_bitmap_w, &bitmap_ram}},
    {0x60000, 0x60fff, HANDLER_RAM,         {HANDLER_RAM, &sprite_ram}},
    {0x80000, 0x83fff, HANDLER_RAM,         {rpunch_tile_w, &tile_ram}},
    {0xa0000, 0xa07ff, HANDLER_RAM,         {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xc0000, 0xc0007, {},                  rpunch_scroll_w},
    {0xc0008, 0xc0009, {},                  rpunch_crtc_data_w},
    {0xc000c, 0xc000d, {},                  rpunch_flags_w},
    {0xc000e, 0xc000f, {},                  rpunch_soundcmd_w},
    {0xc0010, 0xc0013, {},                  rpunch_sprite_count_w},
    {0xc0018, 0xc001b, rpunch_inputs_r,     {}},
    {0xc001c, 0xc001d, in_port_3_word_r,    {}},
    {0xc001e, 0xc001f, rpunch_sound_busy_r, {}},
    {0xc0028, 0xc0029, {},                  rpunch_crtc_index_w},
    {0xfc000, 0xfffff, HANDLER_RAM,         HANDLER_RAM},
};

constexpr MapRow<u8> rpunch_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf000, YM2151_status_0_r, YM2151_select_0_w},
    {0xf001, 0xf001, {},                YM2151_data_0_w},
    {0xf200, 0xf200, rpunch_soundcmd_r, {}},
    {0xf400, 0xf400, {},                rpunch_upd_bank_w},
    {0xf600, 0xf600, {},                rpunch_upd_data_w},
    {0xf800, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout rpunch_tile_layout = nibble_layout(8, 8, LeftNibble::low);

// A row is 64 bits, four groups of four pixels, and within a group the leftmost pixel sits in the
// highest offset. The 32 rows make 2048 bits, 256 bytes a sprite.
constexpr GraphicsLayout rpunch_sprite_layout{.width = 16,
                                              .height = 32,
                                              .total = WHOLE_REGION,
                                              .planes = 4,
                                              .plane_offset = {0, 1, 2, 3},
                                              .x_offset = BitOffsets{12, 8, 4, 0}.repeated(4, 16),
                                              .y_offset = steps(0, 32, 64),
                                              .element_increment = 2048};

// Layer 0 uses entries 0 to 255 and layer 1 256 to 511. Sprites are decoded over all 1024, because
// their base is chosen at run time by setup.sprite_base.
constexpr GraphicsDecodeEntry rpunch_graphics[] = {
    {REGION_TYPE_GFX1, 0, &rpunch_tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &rpunch_tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &rpunch_sprite_layout, 0, 64},
};

constexpr YM2151Interface rpunch_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {stereo_levels(50, 50)},
    .irq_handler = {rpunch_ym_irq},
};

constexpr UPD7759Interface rpunch_upd7759{
    .num = 1, .volume = {50}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};

void rpunch_machine(MachineDescription& md) {
    // No vertical blank interrupt is attached here: the 68000 gets its interrupt from
    // raster_timer, once the program has written CRTC register 11.
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(AddressMap(rpunch_map, 20));
    mdesc_add_cpu(md, "sound", CPU_Z80, 4'000'000)->memory(rpunch_sound_map);
    md.machine_start_fn = rpunch_machine_start;
    md.machine_reset_fn = rpunch_reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 304, 224, {8, 295, 0, 215});
    md.gfx_decode_list = rpunch_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, rpunch_vstart, rpunch_vupdate);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", rpunch_ym2151);
    mdesc_add_sound(md, "upd", rpunch_upd7759);
}

// --- Inputs: active high ------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

constexpr auto player(int number) {
    return port(joystick_8way(number, stick, Active::high),
                buttons(number, {0x10, 0x20}, Active::high));
}

constexpr auto coins = join(active_high(0x0800, IPT_COIN2), active_high(0x1000, IPT_COIN1),
                            active_high(0x2000, IPT_START1), active_high(0x4000, IPT_START2));

// The switches' bits are not known. Rabio Lepus and Rabbit Punch have "Coin A", "Coin B",
// "Difficulty", "Lives", "Laser" (Manual, Semi-Automatic), "Extended Play", "Demo Sounds",
// "Continues" and "Flip Screen"; Super Volleyball "Coin A", "Coin B", "Game Time", "2P Starting
// Score", "1P Starting Score", "Service Mode", "Demo Sounds" and "Flip Screen".
constexpr auto switches = port(unknown_switches<0xffff>());

// The order gives the port numbers: players 0 and 1, coins 2, switches 3. rpunch_inputs_r and the
// map rely on it.
constexpr auto rpunch_ports =
    join(player(1), player(2), port(coins, service_switch(0x0200, Active::high)), switches);
constexpr auto svolley_ports = join(player(1), player(2), port(coins), switches);

// --- ROMs ---------------------------------------------------------------------------------------

// The sample region's first 128 KB are the window the banks are copied into.
constexpr auto rpunch_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x10000),
         rom_region(REGION_TYPE_GFX1, 0x60000, REGIONFLAG_DISPOSE), rom_fill(0, 0x60000, 0xff),
         rom_load("", 0, 0x40000), rom_image(REGION_TYPE_GFX2, "", 0x40000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
         rom_interleaved(0, 0x40000, {"", ""}), rom_region(REGION_TYPE_SOUND1, 0x60000),
         rom_load("", sample_window, 2 * sample_window)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord rabiolep{
    "rabiolep",     "",           "1987",      "Rabio Lepus (Japan)", "V-System Co.",
    rpunch_machine, rpunch_ports, rpunch_roms, ORIENT_ROT0,           rpunch_init};
// Shares the machine and the ROM layout with Rabio Lepus; the inputs and svolley_init make the
// difference.
constexpr GameRecord svolley{"svolley",      "",
                             "1989",         "Super Volleyball (Japan)",
                             "V-System Co.", rpunch_machine,
                             svolley_ports,  rpunch_roms,
                             ORIENT_ROT0,    svolley_init};

// clang-format off
constexpr GameRecord games[] = {
    rabiolep,
    clone_of(rabiolep, "rpunch", "Rabbit Punch (US)",
             {.manufacturer = "V-System Co. (Bally/Midway/Sente license)"}),
    svolley,
    clone_of(svolley, "svolleyk", "Super Volleyball (Korea)"),
};
// clang-format on

}  // namespace

// extern gives the const table external linkage, which it would not have by default.
extern const GameTable rpunch_games{games};

}  // namespace vesk
