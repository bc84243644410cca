// The video display processor of Sega's C2 board: 64 KB of video RAM holding 8x8 patterns of four
// bits, the name tables of two scrolling planes and of a window that stands in for plane A on a
// band of lines, and a linked list of up to 80 sprites; 128 bytes of vertical scroll RAM; DMA from
// the 68000's bus, fills and copies. It has no colours of its own: each pixel is a pen into the
// board's 2,048 colours, of which the board picks the quarter and the planes' and sprites' bases.
//
// The picture is built a line at a time, and lazily: before anything that changes the picture,
// the lines that the beam has passed are drawn with what stood until then, so that the program's
// raster effects (scrolls, colour banks) land on their own lines.
#include "drivers/sega/segac2_video.h"

#include "core/bus.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int visible_lines = 224;
constexpr int cache_width = 336;  // 8 guard entries on either side of the 320 visible pixels
constexpr int first_visible = 8;
constexpr int last_visible = 327;
constexpr int max_sprites = 80;
constexpr u32 vram_mask = 0xffff;

// Pens 0x000-0x7ff are the colours, 0x800 + c shadows them and 0x1000 + c highlights them.
constexpr u32 shadow_pens = 0x800;
constexpr u32 highlight_pens = 0x1000;

using Line = std::array<u16, cache_width>;

struct Video {
    std::array<u8, 0x10000> vram{};
    std::array<u8, 128> vsram{};
    std::array<u8, 32> regs{};
    std::array<u16, 2048> paletteram{};

    // The ports.
    u8 vdp_cmdpart = 0;  // a first control word waits for its second
    u8 vdp_code = 0;
    u32 vdp_address = 0;
    u8 vdp_dmafill = 0;  // a fill waits for its data

    // Set by the board.
    u32 vdp_palette_bank = 0;
    u32 vdp_bg_palette_base = 0;
    u32 vdp_sprite_palette_base = 0x100;
    u8 vdp_display_enabled = 1;

    // Where the frame stands.
    int vdp_last_line = 0;  // lines above this one are drawn
    u8 vdp_in_vblank = 1;

    // Decoded from the registers; a loaded state decodes them afresh.
    u32 vdp_scrolla_base = 0;
    u32 vdp_window_base = 0;
    u32 vdp_scrollb_base = 0;
    u32 vdp_sprite_base = 0;
    u32 vdp_background_colour = 0;
    u32 vdp_vscrollmode = 0;
    u32 vdp_hscrollmask = 0;
    u32 vdp_hscrollsize = 4;
    u32 vdp_hscroll_base = 0;
    u32 scrollwidth = 32;
    u32 scrollheight = 32;
    u32 vdp_window_down = 0;
    u32 vdp_window_line = 0;

    Timer* frame_start_timer = nullptr;
} video;

std::array<Line, visible_lines> vdp_line_cache{};

// Of each pen below a shadowing or highlighting sprite pixel, by whether it shadows (bit 11): a
// plane's colour turns dark or bright, and a sprite's (bit 8) shows its own colour instead.
constexpr auto vdp_transparency_lookup = [] {
    std::array<u16, 4096> lookup{};
    for (u32 v = 0; v < lookup.size(); ++v) {
        u32 t = v & 0x7ff;
        if (!bit(v, 8)) t |= bit(v, 11) ? shadow_pens : highlight_pens;
        lookup[v] = u16(t);
    }
    return lookup;
}();

// --- Memory -------------------------------------------------------------------------------------

u16 vram_word(u32 address) {
    return u16(video.vram[address & 0xfffe] << 8 | video.vram[(address & vram_mask) | 1]);
}

u16 vsram_word(u32 address) {
    return u16(video.vsram[address & 0x7e] << 8 | video.vsram[(address | 1) & 0x7f]);
}

// The four bytes of a pattern row, the leftmost pixel in the high nibble.
u32 pattern_row(u32 address) {
    u32 row = 0;
    for (u32 byte = 0; byte < 4; ++byte) row = row << 8 | video.vram[(address + byte) & vram_mask];
    return row;
}

// --- The lazy picture ---------------------------------------------------------------------------

void render_line(int n);

void update_to(int line) {
    if (osd_frame_skipped()) return;
    line = std::clamp(line, 0, visible_lines);
    for (int n = video.vdp_last_line; n < line; ++n) render_line(n);
    video.vdp_last_line = std::max(video.vdp_last_line, line);
}

// What the program changes in the picture takes effect from the beam's line on.
void update_before_change() {
    if (!video.vdp_in_vblank) update_to(cpu_current_scanline());
}

void vdp_frame_start(int) {
    video.vdp_last_line = 0;
    video.vdp_in_vblank = 0;
}

// --- Registers ----------------------------------------------------------------------------------

constexpr u32 plane_cells[4] = {32, 64, 128, 128};
constexpr u32 hscroll_masks[4] = {0, 7, 0xff8, 0xfff};

void decode_register(u32 reg) {
    const u32 value = video.regs[reg];
    switch (reg) {
    case 2: video.vdp_scrolla_base = (value & 0x38) << 10; break;
    case 3: video.vdp_window_base = (value & 0x3e) << 10; break;
    case 4: video.vdp_scrollb_base = (value & 7) << 13; break;
    case 5: video.vdp_sprite_base = (value & 0x7e) << 9; break;
    case 7: video.vdp_background_colour = value & 0x0f; break;
    case 11:
        video.vdp_vscrollmode = bit(value, 2);
        video.vdp_hscrollmask = hscroll_masks[value & 3];
        video.vdp_hscrollsize =
            video.vdp_hscrollmask < visible_lines ? video.vdp_hscrollmask * 4 + 4 : 896;
        break;
    case 13: video.vdp_hscroll_base = (value & 0x3f) << 10; break;
    case 16:
        video.scrollwidth = plane_cells[value & 3];
        video.scrollheight = plane_cells[bits(value, 4, 2)];
        break;
    case 18:
        video.vdp_window_down = value & 0x80;
        video.vdp_window_line = (value & 0x1f) * 8;
        break;
    default: break;
    }
}

constexpr bool shapes_the_picture(u32 reg) {
    switch (reg) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 11:
    case 13:
    case 16:
    case 17:
    case 18: return true;
    default: return false;
    }
}

void vdp_register_w(u32 reg, u8 value) {
    video.regs[reg] = value;
    if (shapes_the_picture(reg)) update_before_change();
    // The 240-line and 256-pixel modes are not built.
    if (reg == 1 && bit(value, 3)) ui_popup_message("Video height = 240!");
    if (reg == 12 && !bit(value, 0)) ui_popup_message("Video width = 256!");
    decode_register(reg);
}

// --- The ports ----------------------------------------------------------------------------------

u32 dma_length() {
    const u32 length = u32(video.regs[20]) << 8 | video.regs[19];
    return length ? length : 0xffff;
}

void vdp_data_w(u16 data);

void dma_from_68000() {
    u32 source =
        video.regs[21] * 2u + video.regs[22] * 0x200u + (video.regs[23] & 0x7fu) * 0x20000u;
    for (u32 words = dma_length(); words != 0; --words) {
        vdp_data_w(mem_read<u16>(source & 0xfffffe));
        source += 2;
    }
}

void dma_fill(u16 data) {
    video.vram[video.vdp_address & vram_mask] = u8(data);
    for (u32 bytes = dma_length(); bytes != 0; --bytes) {
        video.vram[(video.vdp_address ^ 1) & vram_mask] = u8(data >> 8);
        video.vdp_address += video.regs[15];
    }
}

void dma_copy() {
    u32 source = u32(video.regs[22]) << 8 | video.regs[21];
    for (u32 bytes = dma_length(); bytes != 0; --bytes) {
        video.vram[video.vdp_address & vram_mask] = video.vram[source & vram_mask];
        ++source;
        video.vdp_address += video.regs[15];
    }
}

void vdp_control_w(u16 data) {
    if (!video.vdp_cmdpart) {
        if ((data & 0xc000) == 0x8000) {
            vdp_register_w(bits(data, 8, 5), u8(data));
            return;
        }
        video.vdp_code = u8((video.vdp_code & 0x3c) | data >> 14);
        video.vdp_address = (video.vdp_address & 0xc000) | (data & 0x3fff);
        video.vdp_cmdpart = 1;
        return;
    }
    video.vdp_code = u8((video.vdp_code & 0x03) | (data >> 2 & 0x3c));
    video.vdp_address = (video.vdp_address & 0x3fff) | (data & 3u) << 14;
    video.vdp_cmdpart = 0;
    if (!bit(video.vdp_code, 5) || !bit(video.regs[1], 4)) return;
    switch (bits(video.regs[23], 6, 2)) {
    case 0:
    case 1: dma_from_68000(); break;
    case 2: video.vdp_dmafill = 1; break;
    default: dma_copy(); break;
    }
}

bool in_hscroll_table(u32 address) {
    const u32 offset = (address & vram_mask) - video.vdp_hscroll_base;
    return (address & vram_mask) >= video.vdp_hscroll_base && offset < video.vdp_hscrollsize;
}

void vdp_data_w(u16 data) {
    video.vdp_cmdpart = 0;
    if (video.vdp_dmafill) {
        dma_fill(data);
        video.vdp_dmafill = 0;
        return;
    }
    const u32 address = video.vdp_address;
    if (address & 1) data = u16(data << 8 | data >> 8);
    switch (video.vdp_code & 0x0f) {
    case 1:
        if (in_hscroll_table(address)) update_before_change();
        video.vram[address & 0xfffe] = u8(data >> 8);
        video.vram[(address & vram_mask) | 1] = u8(data);
        break;
    case 5:
        update_before_change();
        video.vsram[address & 0x7e] = u8(data >> 8);
        video.vsram[(address | 1) & 0x7f] = u8(data);
        break;
    default:
        error_log_printf("PC:%06x: VDP illegal write type %02x data %04x\n",
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)), video.vdp_code, data);
        break;
    }
    video.vdp_address += video.regs[15];
}

u16 vdp_data_r() {
    video.vdp_cmdpart = 0;
    u16 value = 0;
    switch (video.vdp_code & 0x0f) {
    case 0: value = vram_word(video.vdp_address); break;
    case 4: value = vsram_word(video.vdp_address); break;
    default:
        error_log_printf("%06x: VDP illegal read type %02x\n",
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)), video.vdp_code);
        return 0;
    }
    video.vdp_address += video.regs[15];
    return value;
}

u16 vdp_control_r() {
    video.vdp_cmdpart = 0;
    const int x = cpu_beam_x_position();
    u16 status = 0x3400;
    if (video.vdp_in_vblank) status |= 0x08;
    if (x < first_visible || x > last_visible) status |= 0x04;
    return status;
}

u16 vdp_hv_counter_r() {
    u32 h = u32(cpu_beam_x_position());
    if (h > 0xe9) h -= 0x56;
    u32 v = u32(cpu_current_scanline());
    if (v > 0xea) v -= 6;
    if (v > 0) v -= 2;
    return u16(v << 8 | h);
}

// --- Drawing a line -----------------------------------------------------------------------------

struct Tile {
    u16 name = 0;  // the name-table word
    u32 row = 0;   // the line of its pattern to draw
    int at = 0;    // the cache entry of its leftmost pixel
};

using TileRow = std::array<Tile, 41>;

constexpr u32 pattern_of(u16 name) { return name & 0x7ffu; }
constexpr bool flipped_x(u16 name) { return bit(name, 11); }
constexpr bool flipped_y(u16 name) { return bit(name, 12); }
constexpr u32 palette_line(u16 name) { return bits(name, 13, 2) * 16; }
constexpr bool high_priority(u16 name) { return bit(name, 15); }

// Slot 0 is plane A's, slot 2 plane B's: in the scroll tables their words come in that order.
size_t fetch_plane(int n, u32 slot, u32 base, TileRow& tiles) {
    const u32 hscroll =
        vram_word(video.vdp_hscroll_base + (u32(n) & video.vdp_hscrollmask) * 4 + slot);
    const u32 pos = 1024 - (hscroll & 0x3ff);
    for (u32 i = 0; i < tiles.size(); ++i) {
        const u32 column = ((pos >> 3) + i) & (video.scrollwidth - 1);
        const u32 vslot = video.vdp_vscrollmode ? slot + (std::min(i, 39u) >> 1) * 4 : slot;
        const u16 v = vsram_word(vslot);
        const u32 y = u32(n) + ((v >> 8 & 7u) << 8 | (v & 0xffu));
        const u32 row = (y >> 3) & (video.scrollheight - 1);
        tiles[i] = {vram_word(base + (row * video.scrollwidth + column) * 2), y & 7,
                    8 - int(pos & 7) + int(i) * 8};
    }
    return tiles.size();
}

// The window has no scroll; its name table is 64 cells wide and it covers 40 of them.
size_t fetch_window(int n, TileRow& tiles) {
    const u32 row = u32(n) >> 3;
    for (u32 i = 0; i < 40; ++i) {
        tiles[i] = {vram_word(video.vdp_window_base + (row * 64 + i) * 2), u32(n) & 7,
                    first_visible + int(i) * 8};
    }
    return 40;
}

void draw_tiles(const TileRow& tiles, size_t count, bool priority, Line& line) {
    for (size_t i = 0; i < count; ++i) {
        const Tile& tile = tiles[i];
        if (high_priority(tile.name) != priority) continue;
        const u32 r = flipped_y(tile.name) ? 7 - tile.row : tile.row;
        const u32 pixels = pattern_row(pattern_of(tile.name) * 32 + r * 4);
        if (pixels == 0) continue;
        const u32 base =
            palette_line(tile.name) + video.vdp_bg_palette_base + video.vdp_palette_bank;
        for (u32 x = 0; x < 8; ++x) {
            const u32 value = pixels >> (flipped_x(tile.name) ? x * 4 : 28 - x * 4) & 0x0f;
            if (value) line[size_t(tile.at + int(x))] = u16(base + value);
        }
    }
}

struct Sprite {
    int top = 0;
    u32 height = 1;  // in cells
    u32 width = 1;
    u16 name = 0;
    u32 x = 0;
};

// The entries in list order, those of each priority apart.
struct SpriteLists {
    std::array<Sprite, max_sprites> low{};
    std::array<Sprite, max_sprites> high{};
    size_t lows = 0;
    size_t highs = 0;
};

void gather_sprites(SpriteLists& lists) {
    u32 link = 0;
    for (int count = 0; count < max_sprites; ++count) {
        const u32 at = video.vdp_sprite_base + link * 8;
        const auto byte = [&](u32 offset) { return u32(video.vram[(at + offset) & vram_mask]); };
        const Sprite sprite{.top = int((byte(0) & 1) << 8 | byte(1)) - 128,
                            .height = (byte(2) & 3) + 1,
                            .width = bits(byte(2), 2, 2) + 1,
                            .name = vram_word(at + 4),
                            .x = (byte(6) & 1) << 8 | byte(7)};
        if (high_priority(sprite.name)) {
            lists.high[lists.highs++] = sprite;
        } else {
            lists.low[lists.lows++] = sprite;
        }
        link = byte(3) & 0x7f;
        if (link == 0) break;
    }
}

void draw_sprite(const Sprite& sprite, int n, Line& line) {
    const int rows = int(sprite.height) * 8;
    if (n < sprite.top || n >= sprite.top + rows) return;
    const int e = int(sprite.x) - 120;
    if (e + int(sprite.width) * 8 <= 7 || sprite.x >= 448) return;
    int r = n - sprite.top;
    if (flipped_y(sprite.name)) r = rows - 1 - r;
    const u32 l =
        palette_line(sprite.name) + video.vdp_sprite_palette_base + video.vdp_palette_bank;
    const bool shadowing = bit(video.regs[12], 3) && (l & 0x30) == 0x30;
    const bool flip = flipped_x(sprite.name);
    for (u32 c = 0; c < sprite.width; ++c) {
        const int start = e + int(c) * 8;
        if (start > last_visible) break;
        const u32 cell = flip ? sprite.width - 1 - c : c;
        const u32 pattern = pattern_of(sprite.name) + cell * sprite.height;
        const u32 pixels = pattern_row(pattern * 32 + u32(r) * 4);
        if (pixels == 0) continue;
        for (u32 x = 0; x < 8; ++x) {
            const int at = start + int(x);
            const u32 value = pixels >> (flip ? x * 4 : 28 - x * 4) & 0x0f;
            if (value == 0 || at < 0) continue;
            u16& pen = line[size_t(at)];
            if (shadowing && value >= 14) {
                pen = vdp_transparency_lookup[(value == 15 ? 0x800u : 0u) | (pen & 0x7ffu)];
            } else {
                pen = u16(l + value);
            }
        }
    }
}

// The first sprite of a list ends up in front.
void draw_sprites(const std::array<Sprite, max_sprites>& list, size_t count, int n, Line& line) {
    for (size_t i = count; i-- > 0;) draw_sprite(list[i], n, line);
}

void render_line(int n) {
    Line& line = vdp_line_cache[size_t(n)];
    std::fill(line.begin() + first_visible, line.begin() + last_visible + 1,
              u16(video.vdp_background_colour + video.vdp_palette_bank));
    if (!bit(video.regs[1], 6) || !video.vdp_display_enabled) return;

    SpriteLists sprites;
    gather_sprites(sprites);
    TileRow plane_b;
    const size_t b_count = fetch_plane(n, 2, video.vdp_scrollb_base, plane_b);
    const bool window =
        video.vdp_window_down ? u32(n) >= video.vdp_window_line : u32(n) < video.vdp_window_line;
    TileRow plane_a;
    const size_t a_count =
        window ? fetch_window(n, plane_a) : fetch_plane(n, 0, video.vdp_scrolla_base, plane_a);

    for (const bool priority : {false, true}) {
        draw_tiles(plane_b, b_count, priority, line);
        draw_tiles(plane_a, a_count, priority, line);
        if (priority) {
            draw_sprites(sprites.high, sprites.highs, n, line);
        } else {
            draw_sprites(sprites.low, sprites.lows, n, line);
        }
    }
}

// --- State --------------------------------------------------------------------------------------

constexpr u8 initial_registers[24] = {0x04, 0x44, 0x30, 0x3c, 0x07, 0x6c, 0x00, 0x00,
                                      0x00, 0x00, 0xff, 0x00, 0x01, 0x37, 0x00, 0x02,
                                      0x01, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x80};

// The board sets these to one of a few values; a loaded state could hold any other. The lines
// drawn before it was loaded show the past, so the whole frame is drawn again.
void vdp_postload() {
    for (u32 reg = 0; reg < video.regs.size(); ++reg) decode_register(reg);
    video.vdp_palette_bank &= 0x600;
    video.vdp_bg_palette_base &= 0xc0;
    video.vdp_sprite_palette_base = 0x100 | (video.vdp_sprite_palette_base & 0xc0);
    video.vdp_last_line = 0;
}

}  // namespace

// --- Interfaces ---------------------------------------------------------------------------------

u16 segac2_vdp_r(u32 offset, u16) {
    switch (offset) {
    case 0:
    case 1: return vdp_data_r();
    case 2:
    case 3: return vdp_control_r();
    case 4:
    case 5:
    case 6:
    case 7: return vdp_hv_counter_r();
    default: return 0;
    }
}

// A byte written stands in both halves of the word.
void segac2_vdp_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask == 0xff00) data = u16((data & 0xff) << 8 | (data & 0xff));
    if (mem_mask == 0x00ff) data = u16((data & 0xff00) | data >> 8);
    if (offset < 2) vdp_data_w(data);
    if (offset == 2 || offset == 3) vdp_control_w(data);
}

bool video_start_segac2() {
    start_state("C2_VDP", video, video.regs, video.vram, video.vsram, video.paletteram,
                video.vdp_cmdpart, video.vdp_code, video.vdp_address, video.vdp_dmafill,
                video.vdp_palette_bank, video.vdp_bg_palette_base, video.vdp_sprite_palette_base,
                video.vdp_display_enabled, video.vdp_in_vblank);
    ss_register_postload_func(vdp_postload);
    video.frame_start_timer = board_timer("C2_VDP", "frame start", vdp_frame_start);
    vdp_line_cache = {};
    for (u32 reg = 0; reg < std::size(initial_registers); ++reg) {
        vdp_register_w(reg, initial_registers[reg]);
    }
    return true;
}

void video_eof_segac2() {
    video.vdp_in_vblank = 1;
    timer_arm(video.frame_start_timer, cpu_time_until_scanline(0));
}

void video_update_segac2(Bitmap* bitmap, const Rectangle*) {
    if (!osd_frame_skipped() && video.vdp_last_line < visible_lines) update_to(visible_lines);
    const std::span<const u32> pens = Machine->pens;
    for (int y = 0; y < visible_lines; ++y) {
        const std::span<const u16> line(vdp_line_cache[size_t(y)]);
        bitmap_draw_row16(bitmap, first_visible, y, line.subspan(first_visible, 320), pens);
    }
}

void segac2_update_to_scanline(int line) { update_to(line); }

void segac2_display_enable(bool enable) {
    update_before_change();
    video.vdp_display_enabled = enable;
}

u8 segac2_vdp_register(int reg) { return video.regs[size_t(reg) & 0x1f]; }

u32 segac2_palette_bank() { return video.vdp_palette_bank; }

void segac2_set_palette_bank(u32 bank) {
    bank &= 0x600;
    if (bank == video.vdp_palette_bank) return;
    update_to(cpu_current_scanline() + 1);
    video.vdp_palette_bank = bank;
}

void segac2_set_palette_bases(u32 background, u32 sprites) {
    background &= 0xc0;
    sprites = 0x100 | (sprites & 0xc0);
    if (background == video.vdp_bg_palette_base && sprites == video.vdp_sprite_palette_base) {
        return;
    }
    update_to(cpu_current_scanline() + 1);
    video.vdp_bg_palette_base = background;
    video.vdp_sprite_palette_base = sprites;
}

u16 segac2_palette_r(u32 offset, u16) {
    return video.paletteram[(offset & 0x1ff) + video.vdp_palette_bank];
}

// Four bits of each gun, and in bits 12 to 14 a fifth, lower one.
void segac2_palette_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 index = (offset & 0x1ff) + video.vdp_palette_bank;
    u16& word = video.paletteram[index];
    combine_data(word, data, mem_mask);
    const u32 w = word;
    const auto widen = [](u32 v) { return u8(v | v >> 5); };
    palette_set_color(index, widen((w & 0x000f) << 4 | (w >> 9 & 0x08)),
                      widen((w & 0x00f0) | (w >> 10 & 0x08)),
                      widen((w >> 4 & 0x00f0) | (w >> 11 & 0x08)));
}

}  // namespace vesk
