// The 8x4-tile video of Video System's Z80 boards. Each layer's page holds three 4 KB planes of
// tile bytes, one byte of each plane for each of its 64 x 64 tiles; layer A is opaque, layer B
// lies in front with pen 15 clear. The control register picks the page and the palette page that
// the CPU sees, flips the screen and gives the scrolls their ninth bits.
//
// Register 11 of the CRT controller sets the raster interrupt: one a frame, or two for a value
// above 0x80, from the line after the visible area on.
#include "drivers/vsystem/fromance_video.h"

#include "drivers/common/sprites.h"
#include "drivers/vsystem/vsystem_sprites.h"

namespace vesk {

MappedRam<u8> pipedrm_sprite_ram;

namespace {

constexpr u32 page_bytes = 0x3000;
constexpr u32 plane_bytes = 0x1000;
constexpr u32 color_page_bytes = 0x800;
constexpr int video_cpu_interrupted = 1;

struct {
    u8 page[2][page_bytes] = {};
    u8 color_ram[2 * color_page_bytes] = {};
    u8 control = 0;
    u8 flip = 0;
    u8 page_select = 0;
    u8 color_page = 0;
    int scroll_x[2] = {};  // layer A, layer B
    int scroll_y[2] = {};
    u8 crtc_index = 0;
    u8 crtc_regs[16] = {};
} video;

int last_flip = -1;  // what the tilemaps were told
Tilemap* layers[2] = {};
Timer* raster_timer = nullptr;

struct Planes {
    u8 p0;
    u8 p1;
    u8 p2;
};

template <int Layer>
Planes planes_of(u32 index) {
    const u8* const page = video.page[Layer];
    const u32 tile = index % plane_bytes;
    return {page[tile], page[tile + plane_bytes], page[tile + 2 * plane_bytes]};
}

template <int Layer>
void fromance_tile_info(u32 index) {
    const Planes p = planes_of<Layer>(index);
    tile_info_set(Layer, u32(bit(p.p0, 7)) << 16 | u32(p.p1) << 8 | p.p2, p.p0 & 0x7fu);
}

template <int Layer>
void nekkyoku_tile_info(u32 index) {
    const Planes p = planes_of<Layer>(index);
    tile_info_set(Layer, u32(p.p0) << 8 | p.p1, p.p2 & 0x3fu);
}

// The Z80 has one maskable line, which its acknowledge releases.
void fromance_raster_irq(int param) {
    cpu_set_irq_line(video_cpu_interrupted, 0, LINE_HOLD);
    // Once or twice a frame, whatever a loaded state says.
    if (param) {
        const int per_frame = param == 2 ? 2 : 1;
        const double period = 1.0 / (per_frame * Machine->mdesc->frame_rate);
        timer_arm(raster_timer, period, per_frame, period);
    }
}

void tell_tilemaps_flip() {
    if (video.flip == last_flip) return;
    last_flip = video.flip;
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

// A state brings back pages and a flip that the tilemaps have not seen.
void after_state_load() {
    video.flip &= 1;
    video.page_select &= 1;
    video.color_page &= 1;
    last_flip = -1;
    tell_tilemaps_flip();
    tilemap_dirty_all(ALL_TILEMAPS);
}

bool start(tile_info_callback a, tile_info_callback b) {
    start_state("fromance_video", video, video.page, video.color_ram, video.control, video.flip,
                video.page_select, video.color_page, video.scroll_x, video.scroll_y,
                video.crtc_index, video.crtc_regs);
    ss_register_postload_func(after_state_load);
    last_flip = -1;
    layers[0] = tilemap_new(a, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 4, 64, 64);
    layers[1] = tilemap_new(b, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 4, 64, 64);
    if (!layers[0] || !layers[1]) return false;
    tilemap_set_clear_pen(layers[1], 15);
    raster_timer = board_timer("fromance_video", "raster", fromance_raster_irq);
    return raster_timer != nullptr;
}

void scroll_layers(int a_x, int a_y, int b_x, int b_y) {
    tilemap_set_row_xscroll(layers[0], 0, a_x);
    tilemap_set_col_yscroll(layers[0], 0, a_y);
    tilemap_set_row_xscroll(layers[1], 0, b_x);
    tilemap_set_col_yscroll(layers[1], 0, b_y);
}

// Eight bytes an entry, in words low byte first.
void pipedrm_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool priority) {
    const Rectangle& visible = Machine->visible_area;
    walk_sprites<8>(pipedrm_sprite_ram.span(), [&](auto bytes) {
        std::array<u16, 4> entry{};
        for (u32 i = 0; i < 4; ++i) entry[i] = make_word(bytes[2 * i + 1], bytes[2 * i]);
        const VsystemSprite sprite = vsystem_sprite(entry);
        if (!sprite.enabled || sprite.in_front != priority) return;
        int sx = sprite.x - 13;
        if (sx > visible.max_x) sx = sprite.x - 525;
        int sy = sprite.y - 6;
        if (sy > visible.max_y) sy = sprite.y - 518;
        draw_vsystem_block(bitmap, Machine->gfx[2], sprite, sprite.tile & 0xfffu, sx, sy, clip);
    });
}

}  // namespace

bool fromance_vstart() { return start(fromance_tile_info<0>, fromance_tile_info<1>); }
bool nekkyoku_vstart() { return start(nekkyoku_tile_info<0>, nekkyoku_tile_info<1>); }

void fromance_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    scroll_layers(video.scroll_x[0], video.scroll_y[0], video.scroll_x[1], video.scroll_y[1]);
    tilemap_render(bitmap, clip, layers[0], 0, 0);
    tilemap_render(bitmap, clip, layers[1], 0, 0);
}

// The y scrolls go to the layers crossed, and there is no x scroll.
void pipedrm_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    scroll_layers(0, video.scroll_y[1], 0, video.scroll_y[0]);
    tilemap_render(bitmap, clip, layers[0], 0, 0);
    tilemap_render(bitmap, clip, layers[1], 0, 0);
    pipedrm_draw_sprites(bitmap, clip, false);
    pipedrm_draw_sprites(bitmap, clip, true);
}

u8 fromance_page_r(u32 offset) { return video.page[video.page_select & 1][offset % page_bytes]; }

void fromance_page_w(u32 offset, u8 data) {
    const u32 layer = video.page_select & 1;
    video.page[layer][offset % page_bytes] = data;
    tilemap_dirty_tile(layers[layer], offset % plane_bytes);
}

u8 fromance_color_r(u32 offset) {
    return video.color_ram[(video.color_page & 1) * color_page_bytes + offset % color_page_bytes];
}

void fromance_color_w(u32 offset, u8 data) {
    const u32 at = (video.color_page & 1) * color_page_bytes + offset % color_page_bytes;
    video.color_ram[at] = data;
    const u32 even = at & ~1u;
    palette_set_packed(even / 2, make_word(video.color_ram[even + 1], video.color_ram[even]),
                       "xRRRRRGGGGGBBBBB");
}

void fromance_control_w(u32, u8 data) {
    video.control = data;
    video.flip = bit(data, 0);
    video.page_select = !bit(data, 1);
    video.color_page = bit(data, 6);
    tell_tilemaps_flip();
}

// Each register's ninth bit comes from the control register, and the picture's place depends on
// the flip.
void fromance_scroll_w(u32 offset, u8 data) {
    struct Target {
        int* scroll;
        int ninth_bit;
        int upright;
        int flipped;
    };
    const Target targets[4] = {{&video.scroll_x[1], 3, 0x1f7, 0x159},
                               {&video.scroll_y[1], 2, 0xfa, 0x10},
                               {&video.scroll_x[0], 5, 0x1f7, 0x159},
                               {&video.scroll_y[0], 4, 0xfa, 0x10}};
    const Target& target = targets[offset & 3];
    const int value = data | bit(video.control, target.ninth_bit) << 8;
    *target.scroll = value - (video.flip ? target.flipped : target.upright);
}

void fromance_crtc_index_w(u32, u8 data) { video.crtc_index = data; }

// The register file has sixteen entries: a write to a higher number has nowhere to go.
void fromance_crtc_data_w(u32, u8 data) {
    const u8 index = video.crtc_index;
    if (index >= std::size(video.crtc_regs)) {
        error_log_printf("CRTC register %02X = %02X ignored\n", index, data);
        return;
    }
    video.crtc_regs[index] = data;
    if (index != 11) {
        error_log_printf("CRTC register %02X = %02X\n", index, data);
        return;
    }
    timer_arm(raster_timer, cpu_time_until_scanline(Machine->visible_area.max_y + 1),
              data <= 0x80 ? 1 : 2);
}

}  // namespace vesk
