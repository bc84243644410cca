// The video of Seta's 68000 boards. The sprite chip keeps each sprite's Y in one RAM and its code
// and attribute words in a second RAM of two halves, one drawn while the program fills the other.
// The tile sprites are columns of 32 tiles, two wide, that the chip lays out from their own code
// and attribute words; the tile layers are two banks of 64 x 32 tiles each.
#include "drivers/seta/seta_video.h"

#include "audio/pcm/x1010.h"
#include "drivers/common/layouts.h"
#include "drivers/seta/seta_sprites.h"

namespace vesk {

// Turns the boards' video RAM and control words into frames, and carries out the coin outputs and
// sample banking that share the video registers. seta_video_start creates the tilemaps and has to
// run before the other routines use them. Writes to tile RAM mark single tiles dirty, and the
// tilemaps fetch those again through seta_tile_info. A frame update sets flip and scroll first and
// then draws layers and sprites in the order the registers ask for. The sprite buffer copy belongs
// after the frame, and the colour table routines at the end serve the 6-bit layers.
MappedRam<u16> seta_sprite_ram;
MappedRam<u16> seta_sprite_code;
MappedRam<u16> seta_vram_a;
MappedRam<u16> seta_vram_b;
MappedRam<u16> seta_layer_ctrl_a;
MappedRam<u16> seta_layer_ctrl_b;
MappedRam<u16> seta_video_regs;

namespace {

// A word index, so the program finds it at byte 0x602 of the sprite RAM.
constexpr u32 control_2 = 0x301;
constexpr int no_buffering_bit = 5;
constexpr int buffer_select_bit = 6;

// Words of each half of the sprite code RAM.
constexpr u32 code_half = 0x1000;
// Just the first 0x800 of a half's 0x1000 words are carried over at the end of a frame.
constexpr u32 buffered_words = 0x800;

constexpr u32 bank_words = 0x1000;  // of a layer's tile RAM
// A bank holds 0x800 tile codes, one for each cell of 64 x 32, and then 0x800 colour words in the
// same order.
constexpr u32 colour_words = 0x800;
constexpr int bank_1_bit = 3;

constexpr u32 sample_window = 0xc0000;
constexpr u32 sample_bank_size = 0x40000;

struct {
    u32 tiles_offset = 0;
    int sample_bank = -1;  // as last selected, which a reset forgets on some boards
    int window_bank = -1;  // what the window holds: a bank that the region lacks leaves it so
} video;

SetaLayers layers{};
Tilemap* tilemaps[4]{};  // layer A banks 0 and 1, layer B banks 0 and 1

u16 sprite_word(u32 n) { return seta_sprite_ram[n]; }

int screen_height() { return Machine->mdesc->screen_height; }

bool flipped() { return seta_sprites_flipped(SetaSpriteRam{}); }

// The half is looked up once so that both passes draw from the same one. Tile sprites go first and
// end up beneath the ordinary sprites.
void draw_all_sprites(Bitmap* bitmap) {
    const SetaSpriteRam ram = seta_drawn_sprite_ram();
    seta_draw_tile_sprites(bitmap, ram, {}, seta_sprite_tile);
    seta_draw_sprites(bitmap, ram, {}, seta_sprite_tile);
}

// --- Layers -------------------------------------------------------------------------------------

template <int Layer, int Bank>
void seta_tile_info(u32 index) {
    const MappedRam<u16>& ram = Layer == 0 ? seta_vram_a : seta_vram_b;
    const u32 at = Bank * bank_words + index;
    const u16 code = ram[at];
    // Graphics set 0 is the sprites', hence Layer + 1. Code 0xc123 is tile 0x123 with both flips,
    // or tile 0x4123 while tiles_offset is 0x4000.
    tile_info_set(Layer + 1, bits(code, 0, 14) + video.tiles_offset, ram[at + colour_words] & 0x1f,
                  tile_flips(bit(code, 15), bit(code, 14)));
}

template <int Layer>
void vram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = (Layer == 0 ? seta_vram_a : seta_vram_b)[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Programs may rewrite the same values; leaving here spares the tile a needless redraw.
    if (word == before) return;
    const u32 bank = bit(offset, 12);
    // A code and its colour word lead to the same tile: offsets 0x1005 and 0x1805 both dirty tile
    // 5 of bank 1.
    tilemap_dirty_tile(tilemaps[2 * Layer + bank], offset % colour_words);
}

// Sets the layer's scroll and shows the bank its control word chooses.
void scroll_layer(int layer, bool flip) {
    const MappedRam<u16>& ctrl = layer == 0 ? seta_layer_ctrl_a : seta_layer_ctrl_b;
    int x = ctrl[0];
    int y = ctrl[1];
    const bool bank_1 = bit(ctrl[2], bank_1_bit);
    // A flipped screen scrolls from the opposite corner: a scroll of (10, 0) becomes (-412,
    // -screen height).
    if (flip) {
        x = -402 - x;
        y = y - screen_height();
    }
    // Exactly one bank is left enabled, which is why draw_layer can render both without asking
    // which is chosen. Both get the scroll.
    for (int bank = 0; bank < 2; ++bank) {
        Tilemap* const tilemap = tilemaps[2 * layer + bank];
        tilemap_enable(tilemap, bank_1 == (bank == 1));
        tilemap_set_row_xscroll(tilemap, 0, x);
        tilemap_set_col_yscroll(tilemap, 0, y);
    }
}

void draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags) {
    tilemap_render(bitmap, clip, tilemaps[2 * layer], flags);
    tilemap_render(bitmap, clip, tilemaps[2 * layer + 1], flags);
}

// --- The control registers ----------------------------------------------------------------------

bool coin_lockout_wired = true;

// Banks 0 to 2 lie at the start of the region, 3 to 7 from 0x100000 on; each is copied into the
// last quarter of the chip's first megabyte, which holds 0s until the first. A region of no more
// than that megabyte has no banks. False for a bank that the region lacks.
bool fill_sample_window(int bank) {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    // Being larger than 0x100000 also guarantees that the window, 0xc0000 to 0xfffff, lies inside
    // the region.
    if (samples.size() <= 0x100000) return false;
    const std::span<u8> window = samples.subspan(sample_window, sample_bank_size);
    if (bank < 0) {
        std::ranges::fill(window, 0);
        return true;
    }
    // The step after bank 2 jumps over the window itself: bank 2 starts at 0x80000, bank 3 at
    // 0x100000 and bank 7 at 0x200000.
    const u64 source = u64(bank) * sample_bank_size + (bank > 2 ? sample_bank_size : 0);
    // Tested before copying, so a missing bank leaves the window as it was.
    if (source + sample_bank_size > samples.size()) return false;
    std::copy_n(samples.begin() + std::ptrdiff_t(source), sample_bank_size, window.begin());
    return true;
}

void select_sample_bank(u8 data) {
    const int bank = bits(data, 3, 3);
    if (bank == video.sample_bank) return;
    // Recorded even if the copy then fails, so repeated writes of a missing bank log one error,
    // not many. window_bank moves on success alone, because refill_sample_window needs the bank
    // that was really copied.
    video.sample_bank = bank;
    if (fill_sample_window(bank)) {
        video.window_bank = bank;
    } else {
        error_log_printf("PC %06X - Invalid samples bank %02X !\n", activecpu_get_pc_byte(), bank);
    }
}

// The window is the sound region's own memory, which no state holds.
void refill_sample_window() { fill_sample_window(video.window_bank); }

// The register is stored under the mask in any case, but a write to the high byte alone has no
// further effect. Register 1 serves two purposes: bits 3-5 pick the sample bank here, and bits 0-1
// are read back by seta_video_update_layers as the drawing order.
void video_reg_w(u32 reg, u16 data, u16 mem_mask) {
    combine_data(seta_video_regs[reg], data, mem_mask);
    if (!accessing_low_byte(mem_mask)) return;
    if (reg == 0) {
        seta_coin_outputs(u8(data & 0x0f));
        x1010_enable(bit(data, 5));
    } else if (reg == 1) {
        select_sample_bank(u8(data));
    }
}

constexpr u32 tile_size = 512;  // bits
constexpr u32 packed_size = 1024;
// Four pixels of a row share a byte, two planes to a byte, and the blocks run from right to left:
// the leftmost four pixels are in the last block, at bit 192. Rows 8-15 repeat this from bit 256.
constexpr auto split_x = steps(192, 4) + steps(128, 4) + steps(64, 4) + steps(0, 4);
constexpr auto split_y = steps(0, 8, 8) + steps(256, 8, 8);
// The same right-to-left blocks, but with four planes in 16 bits, so blocks and rows are twice as
// far apart.
constexpr auto packed_x = steps(384, 4) + steps(256, 4) + steps(128, 4) + steps(0, 4);
constexpr auto packed_y = steps(0, 8, 16) + steps(512, 8, 16);

}  // namespace

// Each half of the region gives two planes, as alternating bytes. A tile takes 16 x 16 x 2 = 512
// bits in each half.
const GraphicsLayout seta_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2) + 0, 8, 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = tile_size};

const GraphicsLayout seta_layer_4bit_split{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4},
    .x_offset = split_x,
    .y_offset = split_y,
    .element_increment = tile_size};

const GraphicsLayout seta_layer_4bit_packed{.width = 16,
                                            .height = 16,
                                            .total = WHOLE_REGION,
                                            .planes = 4,
                                            .plane_offset = {8, 12, 0, 4},
                                            .x_offset = packed_x,
                                            .y_offset = packed_y,
                                            .element_increment = packed_size};

// Two planes come from each third. A region of 0x600000 bytes gives 0x200000 / 64 = 0x8000 tiles,
// twice what a 14-bit code reaches, so tiles_offset has to supply the rest.
const GraphicsLayout seta_layer_6bit_thirds{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 3),
    .planes = 6,
    .plane_offset = {0, 4, REGION_FRACTION(1, 3) + 0, REGION_FRACTION(1, 3) + 4,
                     REGION_FRACTION(2, 3) + 0, REGION_FRACTION(2, 3) + 4},
    .x_offset = split_x,
    .y_offset = split_y,
    .element_increment = tile_size};

// The first half holds four packed planes and the second the other two. The second half keeps the
// 16-bit spacing, of which only the first 8 bits are read.
const GraphicsLayout seta_layer_6bit_halves{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 4, 8, 12, 0, 4},
    .x_offset = packed_x,
    .y_offset = packed_y,
    .element_increment = packed_size};

template <SetaLayers L>
bool seta_video_start() {
    start_state("seta_video", video, video.tiles_offset, video.sample_bank, video.window_bank);
    ss_register_postload_func(refill_sample_window);
    layers = L;
    // Cleared before any are created, since later loops visit all four and take null to mean that
    // the layer is absent.
    std::ranges::fill(tilemaps, nullptr);
    constexpr tile_info_callback infos[4] = {seta_tile_info<0, 0>, seta_tile_info<0, 1>,
                                             seta_tile_info<1, 0>, seta_tile_info<1, 1>};
    for (int n = 0; n < 2 * L.count; ++n) {
        tilemaps[n] = tilemap_new(infos[n], tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 32);
        if (!tilemaps[n]) return false;
        tilemap_set_clear_pen(tilemaps[n], 0);
        tilemap_set_xscroll_offset(tilemaps[n], L.x_offset, 0);
    }
    return true;
}

// The template's body is visible in this file alone, so a board with another set of layers needs
// its own line here to link.
template bool seta_video_start<SetaLayers{}>();
template bool seta_video_start<SetaLayers{.count = 1}>();
template bool seta_video_start<SetaLayers{.count = 1, .x_offset = -2}>();
template bool seta_video_start<SetaLayers{.count = 2, .x_offset = -1}>();
template bool seta_video_start<SetaLayers{.count = 2, .x_offset = -2}>();
template bool seta_video_start<SetaLayers{.count = 2, .x_offset = -2, .flip_inverted = true}>();

void seta_vram_a_w(u32 offset, u16 data, u16 mem_mask) { vram_w<0>(offset, data, mem_mask); }
void seta_vram_b_w(u32 offset, u16 data, u16 mem_mask) { vram_w<1>(offset, data, mem_mask); }

void seta_video_regs_w(u32 offset, u16 data, u16 mem_mask) { video_reg_w(offset, data, mem_mask); }

// For boards with registers 1 and 2 exchanged. The value is stored under the usual number, so the
// drawing order is still found in seta_video_regs[1].
void seta_video_regs_swapped_w(u32 offset, u16 data, u16 mem_mask) {
    video_reg_w(offset == 1 ? 2 : offset == 2 ? 1 : offset, data, mem_mask);
}

SetaSpriteRam seta_drawn_sprite_ram() {
    const u16 control = sprite_word(control_2);
    // With buffering on, this is the half that seta_sprite_buffer_eof copies into: 0 if the select
    // bit is set, 0x1000 if clear. With it off the choice reverses, and the half that would have
    // been the source is drawn directly.
    return {bit(control, no_buffering_bit) == bit(control, buffer_select_bit) ? code_half : 0};
}

// Makes the next bank write copy again even if it names the same bank. The window keeps its
// contents until then.
void seta_sample_bank_reset() { video.sample_bank = -1; }

void seta_set_tiles_offset(u32 offset) {
    // Tile numbers include the offset, so a change makes all cached tiles stale; an equal value
    // returns early and costs nothing.
    if (std::exchange(video.tiles_offset, offset) == offset) return;
    for (Tilemap* tilemap : tilemaps) {
        if (tilemap) tilemap_dirty_all(tilemap);
    }
}

void seta_set_coin_lockout_wired(bool wired) { coin_lockout_wired = wired; }

// Bits 4-7 are ignored, so callers may pass a byte that has other uses for them. The lockouts are
// active low: 0x00 locks both coin slots and 0x0c frees both.
void seta_coin_outputs(u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    if (!coin_lockout_wired) return;
    coin_lockout_set(0, !bit(data, 2));
    coin_lockout_set(1, !bit(data, 3));
}

// Each frame shows what the other half held at the end of the one before.
void seta_sprite_buffer_eof() {
    const u16 control = sprite_word(control_2);
    if (bit(control, no_buffering_bit)) return;
    const u32 from = bit(control, buffer_select_bit) ? code_half : 0;
    const u32 to = code_half - from;
    for (u32 i = 0; i < buffered_words; ++i) seta_sprite_code[to + i] = seta_sprite_code[from + i];
}

void seta_video_update_layers(Bitmap* bitmap, const Rectangle* clip) {
    // Boards with flip_inverted set treat the sprite chip's flip bit the other way round for their
    // layers.
    const bool flip = flipped() != layers.flip_inverted;
    for (Tilemap* tilemap : tilemaps) {
        if (tilemap) tilemap_set_flip_flags(tilemap, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    }
    for (int layer = 0; layer < layers.count; ++layer) scroll_layer(layer, flip);

    const bool has_b = layers.count == 2;
    // Bit 0 puts layer B at the bottom and bit 1 puts the sprites between the layers: 0 draws A,
    // B, sprites; 1 draws B, A, sprites; 2 draws A, sprites, B; 3 draws B, sprites, A. With one
    // layer the order is fixed at 0, and the absent B is skipped.
    const u16 order = has_b ? seta_video_regs[1] : 0;
    bitmap_fill(bitmap, Machine->pens[0], clip);
    const int under = bit(order, 0) ? 1 : 0;  // the layer drawn opaque
    const int over = 1 - under;
    draw_layer(bitmap, clip, under, TILEMAP_IGNORE_TRANSPARENCY);
    const bool over_shown = over == 0 || has_b;
    if (bit(order, 1)) {
        draw_all_sprites(bitmap);
        if (over_shown) draw_layer(bitmap, clip, over, 0);
    } else {
        if (over_shown) draw_layer(bitmap, clip, over, 0);
        draw_all_sprites(bitmap);
    }
}

void seta_video_update_sprites_only(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_all_sprites(bitmap);
}

// --- Colour tables of the 6-bit layers: 32 colour codes of 64 pens from `first` on --------------

namespace {

template <typename Entry>
void fill_6bit_codes(std::span<u16> colortable, u32 first, Entry entry) {
    for (u32 c = 0; c < 32; ++c) {
        for (u32 j = 0; j < 64; ++j) {
            // The 32 codes cover 0x800 entries, so from 0x200 they end at 0x9ff. Entries beyond a
            // shorter table are dropped.
            if (const u32 at = first + 64 * c + j; at < colortable.size())
                colortable[at] = u16(entry(c, j));
        }
    }
}

void fill_identity(std::span<u16> colortable) {
    // At least 1, as the remainder below would otherwise divide by zero.
    const u32 colors = u32(std::max(Machine->mdesc->total_colors, 1));
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i % colors);
}

}  // namespace

void seta_palette_init_blandia(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    // The plain mapping goes first, because the 6-bit codes then overwrite their part of it. The
    // other palette routines depend on the same order.
    fill_identity(colortable);
    // The colour code plays no part in either table. Here the upper two bits of the pen are
    // dropped as well: pen 37 gives 0x205.
    fill_6bit_codes(colortable, 0x200, [](u32, u32 j) { return 0x200 + j % 16; });
    fill_6bit_codes(colortable, 0xa00, [](u32, u32 j) { return 0x400 + j; });
}

void seta_palette_init_gundhara(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    fill_identity(colortable);
    // Four neighbouring codes share 64 colours: code 5, pen 3 gives 0x400 + 64 + 3 = 0x443.
    fill_6bit_codes(colortable, 0x200,
                    [](u32 c, u32 j) { return 0x400 + (64 * (c / 4) + j) % 512; });
    fill_6bit_codes(colortable, 0xa00,
                    [](u32 c, u32 j) { return 0x200 + (64 * (c / 4) + j) % 512; });
}

void seta_palette_init_jjsquawk(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    fill_identity(colortable);
    // Codes advance by 16 colours and so overlap, wrapping within 512: code 31, pen 63 is 559,
    // which becomes 47 and gives 0x42f.
    fill_6bit_codes(colortable, 0x200, [](u32 c, u32 j) { return 0x400 + (16 * c + j) % 512; });
    fill_6bit_codes(colortable, 0xa00, [](u32 c, u32 j) { return 0x200 + (16 * c + j) % 512; });
}

void seta_palette_init_usclssic(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    fill_identity(colortable);
    // Codes 16-31 repeat 0-15: code 17, pen 5 gives 21. The highest result is 240 + 63 = 303.
    fill_6bit_codes(colortable, 0x200, [](u32 c, u32 j) { return (16 * (c % 16) + j) % 512; });
}

void seta_palette_init_zingzip(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    fill_identity(colortable);
    fill_6bit_codes(colortable, 0x400, [](u32 c, u32 j) { return 0x400 + (16 * c + j) % 512; });
}

}  // namespace vesk
