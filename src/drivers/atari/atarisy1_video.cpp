// Atari System 1's video: a 64 x 64 playfield of 8 x 8 tiles, eight banks of 64 linked motion
// objects, and a 64 x 32 text layer. The cartridge's graphics ROMs come in banks of 4, 5 or 6 bits
// a pixel, and two PROMs tell for each group of 256 tiles which bank holds it, how deep it is,
// where in the bank it starts and which colours it takes: the element sets are built from them.
//
// A motion object whose second word is 0xffff is no picture but a marker: the main CPU's scanline
// interrupt comes when the beam reaches it. Objects of the priority class mix their colours with
// the playfield's beneath them, through a third quarter of the palette.
#include <array>

#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/atari/atarisy1.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u16 marker = 0xffff;
constexpr int objects_per_bank = 64;
constexpr u32 words_per_bank = 256;
constexpr u32 translucent_colors = 0x300;
constexpr u32 playfield_colors = 0x200;

// Where each bank of graphics ROM begins in its region.
constexpr u32 bank_offsets[8] = {0, 0, 0x30000, 0x60000, 0x90000, 0xc0000, 0xe0000, 0x100000};

enum class Overrender : u8 { pens, window, translucent };

struct {
    int next_timer_scanline = -1;
    u16 priority_pens = 0;

    Overrender mode = Overrender::pens;
    Bitmap* destination = nullptr;  // while a translucent object's playfield goes to the scratch
    Bitmap* scratch = nullptr;      // the playfield's raw pens under that object
    Timer* scanline_timer = nullptr;
    Timer* interrupt_off_timer = nullptr;
} video;

// --- The scanline interrupt ---------------------------------------------------------------------

// The first marker that the beam meets after `scanline`, else the first of the next frame; -1
// without any. The active bank's list is followed from object 0 until an object comes again.
int next_marker(int scanline) {
    if (!atarimo_0_spriteram.base) return -1;
    const u32 bank = u32(atarimo_get_bank(0) & 7) * words_per_bank;
    std::array<bool, objects_per_bank> visited{};
    int ahead = -1;
    int behind = -1;
    for (u32 object = 0; !visited[object];) {
        visited[object] = true;
        const u16 word0 = atarimo_0_spriteram[bank + object];
        const u16 word1 = atarimo_0_spriteram[bank + 0x40 + object];
        if (word1 == marker) {
            const int y = int((255u - 8u * ((word0 & 15u) + 1u) - (word0 >> 5)) & 0x1ffu);
            int& best = y > scanline ? ahead : behind;
            if (best < 0 || y < best) best = y;
        }
        object = atarimo_0_spriteram[bank + 0xc0 + object] & 0x3f;
    }
    return ahead >= 0 ? ahead : behind;
}

void update_scanline_timer(int scanline) {
    const int best = next_marker(scanline);
    if (best == video.next_timer_scanline) return;
    video.next_timer_scanline = best;
    if (best < 0) {
        timer_set_enabled(video.scanline_timer, false);
    } else {
        timer_arm(video.scanline_timer, cpu_time_until_scanline(best), best);
    }
}

void scanline_interrupt_fired(int scanline) {
    atarisvc_scanline_int_raise();
    timer_arm(video.interrupt_off_timer, cpu_scanline_period());
    video.next_timer_scanline = -1;
    update_scanline_timer(scanline);
}

void scanline_interrupt_off(int) { atarisvc_scanline_int_ack_w(0, 0, 0); }

// --- Element sets from the PROMs ----------------------------------------------------------------

struct GroupTables {
    std::array<u16, 256> playfield{};
    std::array<u16, 256> objects{};
};

int bits_per_pixel(u8 prom2) {
    if (!bit(prom2, 4)) return 4;
    return bit(prom2, 5) ? 6 : 5;
}

// 0 where the group has no bank.
int bank_of(u8 prom1, u8 prom2) {
    for (int k = 0; k < 4; ++k) {
        if (!bit(prom1, 4 + k)) return 1 + k;
    }
    if (!bit(prom2, 6)) return 5;
    if (bit(prom2, 7)) return 0;
    return bit(prom2, 3) ? 6 : 7;
}

// The set of that depth and bank, made on first use; 0 where the bank lies beyond the ROMs, -1
// when no slot is left.
int element_set(int depth, int bank, std::array<std::array<int, 8>, 3>& made) {
    if (bank == 0) return 0;
    int& slot = made[size_t(depth - 4)][size_t(bank)];
    if (slot) return slot;
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    const u32 offset = bank_offsets[bank];
    if (offset >= rom.size()) return 0;
    slot = gfx_first_free_slot();
    if (slot < 0) {
        error_log_printf("atarisy1: no element set is left for bank %d\n", bank);
        return -1;
    }
    GraphicsLayout layout{.width = 8,
                          .height = 8,
                          .total = 4096,
                          .planes = u16(depth),
                          .plane_offset = {},
                          .x_offset = steps(0, 8),
                          .y_offset = steps(0, 8, 8),
                          .element_increment = 64};
    for (int plane = 0; plane < depth; ++plane) {
        layout.plane_offset[size_t(plane)] = u32(depth - 1 - plane) * 0x40000;
    }
    GfxPtr gfx = gfx_element_create(rom.subspan(offset), layout);
    if (!gfx) return -1;
    gfx_set_colors(*gfx, 256, 48 >> (depth - 4));
    if (!gfx_install(slot, std::move(gfx))) return -1;
    return slot;
}

bool build_group_tables(GroupTables& tables) {
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    if (proms.size() < 0x400) return false;
    std::array<std::array<int, 8>, 3> made{};
    for (u32 row = 0; row < 512; ++row) {
        const u8 prom1 = proms[row];
        const u8 prom2 = proms[0x200 + row];
        const int depth = bits_per_pixel(prom2);
        const int set = element_set(depth, bank_of(prom1, prom2), made);
        if (set < 0) return false;
        const u32 offset = prom1 & 0x0fu;
        if (row < 256) {
            const u32 color = ((~prom2 & 0x0fu) >> (depth - 4)) << 12;
            tables.playfield[row] = set == 0 ? 0x0100 : u16(u32(set) << 8 | offset | color);
        } else {
            const u32 color = ((~prom2 & 0x07u) >> (depth - 4)) << 12;
            tables.objects[row - 256] = u16(u32(set) << 8 | offset | color);
        }
    }
    return true;
}

u32 element_count(u32 set) {
    const GraphicsElement* const gfx = set < Machine->gfx.size() ? Machine->gfx[set] : nullptr;
    return gfx ? gfx->element_count : 0;
}

// Each lookup entry takes its set, colour and group of 256 tiles from its row of the tables.
void rewrite_lookups(const GroupTables& tables) {
    const std::span<u32> playfield = ataripf_get_lookup(0);
    for (u32 i = 0; i < playfield.size(); ++i) {
        const u32 row = tables.playfield[(i & 0x7f) | ((i >> 1) & 0x80)];
        const u32 count = element_count(bits(row, 8, 4));
        const u32 code = count ? ((row & 0xff) << 8) % count : 0;
        playfield[i] =
            bits(row, 8, 3) << 29 | (playfield[i] & 1u << 24) | (row >> 12) << 16 | (code & 0xff00);
    }
    const std::span<u16> codes = atarimo_get_code_lookup(0);
    for (u32 i = 0; i < codes.size(); ++i) {
        codes[i] = u16((i & 0xff) | (tables.objects[(i >> 8) & 0xff] & 0xff) << 8);
    }
    const std::span<u8> colors = atarimo_get_color_lookup(0);
    for (u32 i = 0; i < colors.size(); ++i) colors[i] = u8(tables.objects[i & 0xff] >> 12);
    const std::span<u8> sets = atarimo_get_gfx_lookup(0);
    for (u32 i = 0; i < sets.size(); ++i) sets[i] = u8(bits(tables.objects[i & 0xff], 8, 4));
}

// --- Descriptions -------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc atarisy1_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 1,
                                                .ymult = 64,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .tile_mask = 0x17fff,
                                                .hflip_mask = 0x8000};

constexpr AtariMotionObjectDesc atarisy1_motion_objects{.gfx_index = 0,
                                                        .banks = 8,
                                                        .linked = 1,
                                                        .split = 1,
                                                        .update_interval = 8,
                                                        .palette_base = 0x100,
                                                        .max_colors = 0x100,
                                                        .link = mo_word(3, 0x003f),
                                                        .gfx = mo_word(1, 0xff00),
                                                        .code = mo_word(1, 0xffff),
                                                        .color = mo_word(1, 0xff00),
                                                        .x = mo_word(2, 0x3fe0),
                                                        .y = mo_word(0, 0x3fe0),
                                                        .height = mo_word(0, 0x000f),
                                                        .hflip = mo_word(0, 0x8000),
                                                        .priority = mo_word(2, 0x8000),
                                                        .special = mo_word(1, 0xffff),
                                                        .special_value = marker};

constexpr AtariAlphaDesc atarisy1_alpha{.gfx_index = 0,
                                        .cols = 64,
                                        .rows = 32,
                                        .palette_base = 0,
                                        .max_colors = 0x100,
                                        .tile_mask = 0x03ff,
                                        .color_mask = 0x1c00,
                                        .opaque_mask = 0x2000};

// --- Priorities ---------------------------------------------------------------------------------

// Over a translucent object's clip: its pen 1 shows the playfield, and its pens from 2 on the
// translucent colour of that pen and the playfield's pen beneath it.
void mix_translucent(const AtariPfOverrenderData& data) {
    if (!video.destination || !video.scratch || !priority_map) return;
    const bool window = bit(data.mo_pens_used, 1);
    for (int y = data.clip_min_y; y <= data.clip_max_y; ++y) {
        for (int x = data.clip_min_x; x <= data.clip_max_x; ++x) {
            const u32 pen = priority_map->get_pixel(x, y) & 0xff;
            const u32 beneath = video.scratch->get_pixel(x, y) & 0xff;
            if (pen >= 2) {
                const u32 mixed = (pen | beneath << 4) & 0xff;
                video.destination->put_pixel(x, y, Machine->pens[translucent_colors + mixed]);
            } else if (pen == 1 && window) {
                video.destination->put_pixel(x, y, Machine->pens[playfield_colors + beneath]);
            }
        }
    }
}

// Stage 0: an object of the priority class shows the playfield through its pen 1 (a window) or
// mixes with it (translucent); any other object lets the playfield's colour 0 cover it in the pens
// the priority register names.
int atarisy1_overrender_cb(AtariPfOverrenderData& data, int stage) {
    switch (stage) {
    case 0:
        if (data.mo_priority) {
            if ((data.mo_pens_used & ~3u) == 0) {
                data.draw_mode = DRAW_OPAQUE;
                data.transparent = 0;
                data.priority_mask = int(0xfffffffd);
                video.mode = Overrender::window;
                return 2;
            }
            // A band after the first finds the record already turned to the scratch.
            if (data.bitmap != video.scratch) video.destination = data.bitmap;
            data.bitmap = video.scratch;
            data.draw_mode = DRAW_OPAQUE_RAW;
            data.transparent = 0;
            data.priority_mask = 0;
            video.mode = Overrender::translucent;
            return 1;
        }
        if (video.priority_pens == 0) return 0;
        data.draw_mode = DRAW_PENS;
        data.transparent = ~int(video.priority_pens);
        data.priority_mask = 1;
        video.mode = Overrender::pens;
        return 1;
    case 1:
        if (video.mode == Overrender::pens) return data.pf_color == 0;
        data.pf_color *= 8;
        return 1;
    case 2:
        if (video.mode == Overrender::translucent) mix_translucent(data);
        return 0;
    default: return 0;
    }
}

u16 merged(u16 word, u16 data, u16 mem_mask) {
    combine_data(word, data, mem_mask);
    return word;
}

}  // namespace

bool atarisy1_video_start() {
    start_state("atarisy1_video", video, video.next_timer_scanline, video.priority_pens);
    video.scratch =
        tracked_bitmap_create_depth(Machine->mdesc->screen_width, Machine->mdesc->screen_height, 8);
    if (!video.scratch) return false;
    GroupTables tables;
    if (!build_group_tables(tables)) return false;
    if (!ataripf_init(0, atarisy1_playfield) || !atarimo_init(0, atarisy1_motion_objects) ||
        !atarian_init(0, atarisy1_alpha)) {
        return false;
    }
    rewrite_lookups(tables);
    atarimo_set_yscroll(0, 256, 0);
    video.scanline_timer = board_timer("atarisy1_video", "scanline", scanline_interrupt_fired);
    video.interrupt_off_timer =
        board_timer("atarisy1_video", "interrupt_off", scanline_interrupt_off);
    return true;
}

void atarisy1_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, atarisy1_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

void atarisy1_xscroll_w(u32, u16 data, u16 mem_mask) {
    const u16 xscroll = merged(u16(ataripf_get_xscroll(0)), data, mem_mask) & 0x1ff;
    ataripf_set_xscroll(0, xscroll, cpu_current_scanline() + 1);
}

// The playfield's rows count from the line where the scroll was written.
void atarisy1_yscroll_w(u32, u16 data, u16 mem_mask) {
    const int next = cpu_current_scanline() + 1;
    const u16 value = merged(u16(ataripf_get_yscroll(0)), data, mem_mask);
    const u32 adjusted = next <= Machine->visible_area.max_y ? u32(value - next) : value;
    ataripf_set_yscroll(0, int(adjusted & 0x1ff), next);
}

void atarisy1_priority_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.priority_pens, data, mem_mask);
}

// A marker placed, moved or taken away in the active bank moves the scanline interrupt.
void atarisy1_spriteram_w(u32 offset, u16 data, u16 mem_mask) {
    if (!atarimo_0_spriteram.base) return;
    const u16 previous = atarimo_0_spriteram[offset];
    atarimo_0_spriteram_w(offset, data, mem_mask);
    const u16 word = atarimo_0_spriteram[offset];
    if (word == previous) return;
    const u32 index = offset % atarimo_0_spriteram.count();
    if (index / words_per_bank != u32(atarimo_get_bank(0) & 7)) return;
    const u32 which = (index >> 6) & 3;
    const u32 word1 = (index & ~0xc0u) | 0x40;
    const bool moved = which == 0 && atarimo_0_spriteram[word1] == marker;
    const bool marked = which == 1 && (previous == marker || word == marker);
    if (moved || marked) update_scanline_timer(cpu_current_scanline());
}

void atarisy1_set_video_banks(u16 bankselect, int scanline) {
    atarimo_set_bank(0, bits(bankselect, 3, 3), scanline + 1);
    update_scanline_timer(scanline);
    ataripf_set_bank(0, (bankselect & 4) << 14, scanline + 1);
}

}  // namespace vesk
