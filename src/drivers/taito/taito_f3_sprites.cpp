// The F3's sprites. Each frame the board walks the copy of sprite RAM taken at the end of the last:
// 16-byte entries that are sprites, control entries (the screen's flip, a move to the second bank),
// jumps, and position commands that set a global and a sub-global offset. Sprites chain into
// blocks that share a zoom and step across and down by its size. The records are drawn from the
// last to the first, so the first entries end up on top, each of its four priority groups masked
// by the playfields that stand above it.
#include <array>
#include <utility>

#include "drivers/driver.h"
#include "drivers/taito/taito_f3.h"

namespace vesk {

namespace {

constexpr u32 entries = 0x1000;  // in 64 KB of sprite RAM
constexpr u32 second_bank = 0x800;
constexpr u32 entries_a_bank = 1024;
constexpr size_t list_capacity = 1024;

struct Record {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
    int scale_x;
    int scale_y;
    u32 priority_mask;
};

// The eight words of an entry, w0 first.
struct Entry {
    std::array<u16, 8> w;
};

Entry entry_at(std::span<const u32> ram, u32 index) {
    Entry entry{};
    const u32 first = (index % entries) * 4;
    for (u32 i = 0; i < 4; ++i) {
        const u32 word = ram[first + i];
        entry.w[2 * i] = u16(word >> 16);
        entry.w[2 * i + 1] = u16(word);
    }
    return entry;
}

int signed12(u16 word) { return int(u32(word & 0xfff) ^ 0x800) - 0x800; }

// Games 11, 20 and 23 chain blocks by the entry's own continuation bits.
bool marks_blocks_by_position() { return f3_game_id == 11 || f3_game_id == 20 || f3_game_id == 23; }

struct Walk {
    int global_x = 0, global_y = 0;
    int sub_x = 0, sub_y = 0;
    bool continues = false;  // the previous sprite entry had w4 bit 11
    int x_step = 16, y_step = 16;
    int x = 0, y = 0;
    int block_x = 0, block_y = 0;  // where the block started, or the last explicit position
    u32 block_color = 0;
    u16 block_zoom = 0;
};

void apply_position_command(Walk& walk, const Entry& e) {
    const u32 command = e.w[2] >> 12;
    const int x = signed12(e.w[2]);
    const int y = signed12(e.w[3]);
    if (command == 0xa || command == 0xb) {
        walk.sub_x = x;
        walk.sub_y = y;
    }
    if (command == 0x5 || command == 0xb) {
        walk.global_x = x;
        walk.global_y = y;
    }
}

// An explicit position, with the offsets that w2's top bits choose.
std::pair<int, int> placed(const Walk& walk, const Entry& e) {
    int x = signed12(e.w[2]);
    int y = signed12(e.w[3]);
    if (!bit(e.w[2], 15)) {
        x += walk.sub_x;
        y += walk.sub_y;
        if (!bit(e.w[2], 14)) {
            x += walk.global_x;
            y += walk.global_y;
        }
    }
    return {x, y};
}

// Where a sprite of a block goes along one axis: `moves` says the coordinate follows the last
// sprite, `step` one block step further.
int continued(bool moves, bool step, int last, int start, int stride) {
    if (!moves) return start;
    return step ? last + stride : last;
}

u32 sprite_color(Walk& walk, const Entry& e, bool in_block) {
    if (!in_block) {
        walk.block_color = e.w[4] & 0xff;
        return walk.block_color;
    }
    return bit(e.w[4], 10) ? walk.block_color : u32(e.w[4] & 0xff);
}

void position(Walk& walk, const Entry& e, bool in_block) {
    const u16 w4 = e.w[4];
    if (!in_block) {
        std::tie(walk.x, walk.y) = placed(walk, e);
        walk.block_x = walk.x;
        walk.block_y = walk.y;
        walk.block_zoom = e.w[1];
        return;
    }
    if (marks_blocks_by_position()) {
        // An axis that does not follow the block takes the remembered place, or a new one.
        const auto [own_x, own_y] = placed(walk, e);
        const bool remembered = bit(w4, 10);
        if (bit(w4, 14)) {
            walk.x = bit(w4, 15) ? walk.x + walk.x_step : walk.x;
        } else {
            if (!remembered) walk.block_x = own_x;
            walk.x = walk.block_x;
        }
        if (bit(w4, 12)) {
            walk.y = bit(w4, 13) ? walk.y + walk.y_step : walk.y;
        } else {
            if (!remembered) walk.block_y = own_y;
            walk.y = walk.block_y;
        }
        return;
    }
    walk.x = continued(bit(w4, 14), bit(w4, 15), walk.x, walk.block_x, walk.x_step);
    walk.y = continued(bit(w4, 12), bit(w4, 13), walk.y, walk.block_y, walk.y_step);
}

int zoom_step(u32 zoom) { return zoom ? int(272 - zoom) >> 4 : 16; }
int zoom_scale(u32 zoom) { return zoom ? int(0x10f80 - zoom * 256) : SCALE_ONE; }

struct SpriteList {
    std::array<Record, list_capacity> records;
    size_t size = 0;
};

// A cycle of jumps would revisit entries for ever: the walk ends after one pass's worth of them.
bool walk_list(SpriteList& list, const F3SpriteMasks& masks, bool flipped) {
    const std::span<const u32> ram = f3_buffered_spriteram();
    Walk walk;
    u32 end = entries_a_bank;
    StepBudget budget{entries};
    for (u32 index = 0; index < end && list.size < list_capacity && budget.take(); ++index) {
        const Entry e = entry_at(ram, index);
        if (bit(e.w[3], 15)) {
            flipped = bit(e.w[5], 13);
            if (bit(e.w[5], 0)) {
                index |= second_bank;
                end |= second_bank;
            }
            continue;
        }
        if (bit(e.w[6], 15)) {
            index = (index & second_bank) | (e.w[6] & 0x3ff);
            continue;
        }
        apply_position_command(walk, e);

        const bool in_block = marks_blocks_by_position() ? (e.w[4] & 0xf000) != 0 : walk.continues;
        const u32 color = sprite_color(walk, e, in_block);
        position(walk, e, in_block);
        walk.continues = bit(e.w[4], 11);
        const u32 zoom_x = walk.block_zoom & 0xff;
        const u32 zoom_y = walk.block_zoom >> 8;
        walk.x_step = zoom_step(zoom_x);
        walk.y_step = zoom_step(zoom_y);

        const u32 code = e.w[0] | u32(e.w[5] & 1) << 16;
        if (code == 0) continue;
        Record& r = list.records[list.size++];
        r = {.code = code,
             .color = color,
             .flip_x = bit(e.w[4], 8),
             .flip_y = bit(e.w[4], 9),
             .x = walk.x,
             .y = walk.y,
             .scale_x = zoom_scale(zoom_x),
             .scale_y = zoom_scale(zoom_y),
             .priority_mask = masks.group[color >> 6 & 3]};
        if (flipped) {
            r.x = 496 - r.x;
            r.y = 240 - r.y;
            r.flip_x = !r.flip_x;
            r.flip_y = !r.flip_y;
        }
    }
    return flipped;
}

SpriteList list;

}  // namespace

bool f3_sprites_flip(bool flipped) {
    list.size = 0;
    return walk_list(list, {}, flipped);
}

void f3_draw_sprites(Bitmap* bitmap, const Rectangle* clip, const F3SpriteMasks& masks,
                     bool flipped) {
    list.size = 0;
    walk_list(list, masks, flipped);
    const GraphicsElement* const sprites = Machine->gfx[1];
    if (!sprites) return;
    for (size_t i = list.size; i-- > 0;) {
        const Record& r = list.records[i];
        pdrawgfxzoom_mask(bitmap, sprites, r.code, r.color, r.flip_x, r.flip_y, r.x, r.y, clip,
                          DRAW_PEN, 0, r.scale_x, r.scale_y, r.priority_mask);
    }
}

}  // namespace vesk
