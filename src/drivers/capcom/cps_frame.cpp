// The CPS video's objects, star fields and frame. CPS-1 objects are a list of 256 copied from
// graphics RAM at each end of frame, drawn between the layers in the order of the layer control
// register; CPS-2 objects live in two RAMs of their own, swapped by a bank bit, and each carries a
// priority index that is weighed against a priority nibble of each tile layer. Both lists end at
// a marker that the program need not write, so they also end with their RAM.
#include "drivers/capcom/cps_video_state.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {
namespace {

CpsVideo& video = cps_video;
CpsDrawing& drawing = cps_drawing;

constexpr u32 cps1_objects = 256;
constexpr u32 cps2_objects = 1024;
constexpr u32 background_color = 0xfff;

u16 reg(u32 byte_offset) { return video.registers[(byte_offset / 2) & 0x7f]; }

// --- The object lists ---------------------------------------------------------------------------

std::span<const u16> cps1_find_object_end() {
    u32 count = 0;
    while (count < cps1_objects && video.object_buffer[4 * count + 3] != 0xff00) ++count;
    return std::span(video.object_buffer).first(4 * count);
}

std::span<const u16> cps2_find_object_end() {
    const std::array<u16, 0x1000>& ram = video.object_ram[video.draw_bank & 1];
    u32 count = 0;
    while (count < cps2_objects && !bit(ram[4 * count + 1], 15) && ram[4 * count + 3] < 0xff00) {
        ++count;
    }
    return std::span(ram).first(4 * count);
}

u32 cps1_object_code(u32 code) {
    switch (drawing.config->code_fixup) {
    case CodeFixup::forgottn: return code + 0x4000;
    case CodeFixup::ghouls: return code > 0xfff ? code + 0x4000 : code;
    case CodeFixup::wonders3: return code > 0x29ff ? code + 0x4000 : code;
    default: return code;
    }
}

struct Object {
    int x;
    int y;
    u32 code;
    u16 attributes;
    int position_mask;
    u32 priority_mask;
    bool row_wraps;  // an unflipped block takes its columns from one row of 16 codes
};

// A list of blocks could ask for 256 x 256 tiles in a frame, and the layer control could have the
// list drawn four times, far more than the object hardware can show; a frame draws this many
// tiles at most: twice the CPS-1 list's entries, and on CPS-2 also one for each of its own.
constexpr u32 object_tiles_per_frame(int generation) {
    return 2 * cps1_objects + (generation == 2 ? cps2_objects : 0);
}
StepBudget object_budget{0};

// A single tile, or a block of up to 16 x 16 tiles that keep the object's flips.
void draw_object(Bitmap* bitmap, const Rectangle* clip, const Object& object) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const u16 attr = object.attributes;
    const bool flip_x = bit(attr, 5);
    const bool flip_y = bit(attr, 6);
    const int columns = attr < 0x100 ? 1 : bits(attr, 8, 4) + 1;
    const int rows = attr < 0x100 ? 1 : (attr >> 12) + 1;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns && object_budget.take(); ++i) {
            const u32 column = u32(flip_x ? columns - 1 - i : i);
            const u32 row = u32(flip_y ? rows - 1 - j : j);
            u32 code = object.code + column + 16 * row;
            if (object.row_wraps && !flip_x && !flip_y) {
                code = (object.code & ~0xfu) + ((object.code + column) & 0xf) + 16 * row;
            }
            int sx = (object.x + 16 * i) & object.position_mask;
            int sy = (object.y + 16 * j) & object.position_mask;
            bool fx = flip_x;
            bool fy = flip_y;
            if (screen_flipped_x) {
                sx = 495 - sx;
                sy = 239 - sy;
                fx = !fx;
                fy = !fy;
            }
            const bool outside = sx + 15 < clip->min_x || sx > clip->max_x ||
                                 sy + 15 < clip->min_y || sy > clip->max_y;
            if (outside) continue;
            pdrawgfx(bitmap, gfx, code, attr & 0x1f, fx, fy, sx, sy, clip, DRAW_PEN, 15,
                     object.priority_mask);
        }
    }
}

void cps1_draw_objects(Bitmap* bitmap, const Rectangle* clip) {
    const u32 tiles = Machine->gfx[1]->element_count;
    walk_sprites<4>(cps1_find_object_end(), [&](auto entry) {
        const u32 code = cps1_object_code(entry[2]);
        if (code >= tiles) return;
        draw_object(bitmap, clip, {entry[0], entry[1], code, entry[3], 0x1ff, 0x02, false});
    });
}

void cps2_draw_objects(Bitmap* bitmap, const Rectangle* clip, const std::array<u32, 8>& masks) {
    const MappedRam<u16>& regs = cps2_object_registers;
    const int x_offset = regs.base ? regs[4] : 0;
    const int y_offset = regs.base ? regs[5] : 0;
    walk_sprites<4>(
        cps2_find_object_end(),
        [&](auto entry) {
            const u16 attr = entry[3];
            const bool relative = bit(attr, 7);
            const int x = entry[0] + (relative ? x_offset : 0) + 64 - x_offset;
            const int y = entry[1] + (relative ? y_offset : 0);
            const u32 code = entry[2] + (u32(entry[1] & 0x6000) << 3);
            draw_object(bitmap, clip, {x, y, code, attr, 0x3ff, masks[entry[0] >> 13], true});
        },
        {.backwards = true});
}

// --- The star fields ----------------------------------------------------------------------------

void draw_star_field(Bitmap* bitmap, const Rectangle* clip, u32 byte, u32 scroll_register,
                     u32 color_base) {
    const std::span<const u8> stars = region_bytes(REGION_TYPE_GFX2);
    const int scroll_x = reg(scroll_register);
    const int scroll_y = reg(scroll_register + 2);
    const u32 twinkle = u32(cpu_frame_number() / 16) & 0xf;
    for (u32 star = 0; star < 4096 && 8 * star + byte < stars.size(); ++star) {
        const u8 c = stars[8 * star + byte];
        if (c == 0x0f) continue;
        int sx = (int(star / 256) * 32 + (c & 0x1f) - scroll_x) & 0x1ff;
        int sy = (int(star) - scroll_y) & 0xff;
        if (screen_flipped_x) {
            sx = 511 - sx;
            sy = 255 - sy;
        }
        if (sx < clip->min_x || sx > clip->max_x || sy < clip->min_y || sy > clip->max_y) continue;
        bitmap->put_pixel(sx, sy, Machine->pens[color_base + ((c & 0xe0u) >> 1) + twinkle]);
    }
}

void cps_draw_stars(Bitmap* bitmap, const Rectangle* clip) {
    if (drawing.stars_a_on) draw_star_field(bitmap, clip, 4, 0x1c, 0xa00);
    if (drawing.stars_b_on) draw_star_field(bitmap, clip, 0, 0x18, 0x800);
}

// --- The frame ----------------------------------------------------------------------------------

void set_scrolls() {
    const auto scroll = [](int layer, int x, int y) {
        tilemap_set_row_xscroll(drawing.layers[layer], 0, x);
        tilemap_set_col_yscroll(drawing.layers[layer], 0, y);
    };
    scroll(0, reg(0x0c), reg(0x0e));
    scroll(2, reg(0x14), reg(0x16));

    Tilemap* const scroll2 = drawing.layers[1];
    const int x = reg(0x10);
    const int y = reg(0x12);
    tilemap_set_col_yscroll(scroll2, 0, y);
    if (!bit(reg(0x22), 0)) {
        tilemap_set_scroll_row_count(scroll2, 1);
        tilemap_set_row_xscroll(scroll2, 0, x);
        return;
    }
    tilemap_set_scroll_row_count(scroll2, 1024);
    const u32 start = reg(0x20);
    for (u32 i = 0; i < 256; ++i) {
        const u16 shift = cps_video_ram[drawing.row_scroll_base + ((start + i) & 0x3ff)];
        tilemap_set_row_xscroll(scroll2, int((i + u32(y)) & 0x3ff), x + shift);
    }
}

int layer_at(u16 lc, int k) { return bits(lc, 6 + 2 * k, 2); }

// The objects hide under the front pens of the layer right below them.
void cps_mark_layer_front(const Rectangle* clip, int layer) {
    tilemap_render(nullptr, clip, drawing.layers[layer - 1], TILEMAP_FRONT, 1);
}

void draw_generation1(Bitmap* bitmap, const Rectangle* clip, u16 lc) {
    for (int k = 0; k < 4; ++k) {
        const int layer = layer_at(lc, k);
        if (layer != 0) {
            tilemap_render(bitmap, clip, drawing.layers[layer - 1], TILEMAP_BACK, 0);
            continue;
        }
        const int below = k > 0 ? layer_at(lc, k - 1) : 0;
        if (below != 0) cps_mark_layer_front(clip, below);
        cps1_draw_objects(bitmap, clip);
    }
}

void cps_draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 priority) {
    if (layer == 0) return cps1_draw_objects(bitmap, clip);
    tilemap_render(bitmap, clip, drawing.layers[layer - 1], TILEMAP_BACK, priority);
}

void draw_generation2(Bitmap* bitmap, const Rectangle* clip, u16 lc) {
    const auto nibble = [](int layer) { return int(bits(video.priority_control, 4 * layer, 4)); };
    std::array<int, 4> l{layer_at(lc, 0), layer_at(lc, 1), layer_at(lc, 2), layer_at(lc, 3)};
    std::array<int, 3> p{nibble(l[0]), nibble(l[1]), nibble(l[2])};
    for (int k = 0; k < 3; ++k) {
        if (l[k] != 0) continue;
        l[k] = l[k + 1];
        p[k] = nibble(l[k + 1]);
        l[k + 1] = 0;
    }
    std::array<u32, 8> masks{};
    for (int i = 0; i < 8; ++i) {
        masks[i] = (i <= p[0] ? 0xaa : 0) | (i <= p[1] ? 0xcc : 0) | (i <= p[2] ? 0xf0 : 0);
    }
    cps_draw_layer(bitmap, clip, l[0], 1);
    cps_draw_layer(bitmap, clip, l[1], 2);
    cps_draw_layer(bitmap, clip, l[2], 4);
    cps2_draw_objects(bitmap, clip, masks);
}

}  // namespace

void cps_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = bit(reg(0x22), 15);
    screen_flip_set(flipped);
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    const u16 lc = cps_layer_control();

    cps_latch_video_registers();
    cps_palette_update();
    cps_set_tile_group_masks();
    set_scrolls();

    object_budget = StepBudget{object_tiles_per_frame(drawing.generation)};
    bitmap_fill(bitmap, Machine->pens[background_color], clip);
    cps_draw_stars(bitmap, clip);
    bitmap_fill(priority_map, 0, clip);
    if (drawing.generation == 1) {
        draw_generation1(bitmap, clip, lc);
    } else {
        draw_generation2(bitmap, clip, lc);
    }
}

void cps_video_end_of_frame() {
    cps_latch_video_registers();
    if (drawing.generation == 1) {
        for (u32 word = 0; word < video.object_buffer.size(); ++word) {
            video.object_buffer[word] = cps_video_ram[drawing.objects_base + word];
        }
        return;
    }
    if (cps2_object_registers.base) video.priority_control = cps2_object_registers[2];
    video.draw_bank = video.object_bank & 1;
}

// --- The CPS-2 object RAMs ----------------------------------------------------------------------

void cps2_object_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) video.object_bank = data & 1;
}

namespace {

u16& object_word(u32 ram, u32 offset) {
    return video.object_ram[(video.object_bank ^ ram) & 1][offset & 0xfff];
}

}  // namespace

u16 cps2_object_ram_a_r(u32 offset, u16) { return object_word(0, offset); }
void cps2_object_ram_a_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(object_word(0, offset), data, mem_mask);
}
u16 cps2_object_ram_b_r(u32 offset, u16) { return object_word(1, offset); }
void cps2_object_ram_b_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(object_word(1, offset), data, mem_mask);
}

}  // namespace vesk
