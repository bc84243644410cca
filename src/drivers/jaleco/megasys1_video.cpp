// The Mega System 1 video. Each layer is a grid of 256x256-pixel pages whose arrangement and tile
// size follow its mode register; its tilemap is made when the mode is first written, and one is
// kept for each mode the program has used. Sprites are drawn last, hidden behind the layers that
// the draw order puts above their level; the order itself comes from the priority PROM, through a
// table worked out once when the palette is made.
#include "drivers/jaleco/megasys1_video.h"

namespace vesk {

MappedRam<u16> megasys1_videoctl_ram;
std::array<MappedRam<u16>, 3> megasys1_layer_ram;
MappedRam<u16> megasys1_object_ram;
MappedRam<u16> megasys1_work_ram;
Megasys1Video megasys1_video;

namespace {

constexpr int sound_cpu = 1;
constexpr u32 no_order = 0xfffff;       // a priority code whose order could not be worked out
constexpr u32 default_order = 0x04132;  // layer 0, sprites of level 1, layer 1, level 0, layer 2
constexpr u32 z_board_order = 0x0314f;  // layer 0, sprites, layer 1

Megasys1VideoTraits traits;

// One draw order per priority code, built with the palette and kept for the run.
std::array<u32, 16> megasys1_priority_table;

// A tilemap for each layer and each mode's arrangement, made when first needed.
constexpr int arrangements = 8;
std::array<std::array<Tilemap*, arrangements>, 3> megasys1_layer_tilemap{};
int applied_flip = -1;  // the flip the megasys1_layer_tilemap were last told; -1 to tell them again

constexpr int arrangement_of(u16 mode) { return (mode & 3) | (bit(mode, 4) << 2); }
constexpr bool small_tiles(u16 mode) { return bit(mode, 4); }

u32 program_counter() { return activecpu_get_reg(REG_PC); }

// --- Tilemaps -----------------------------------------------------------------------------------

// The pages of a layer, across and down.
struct Pages {
    u32 megasys1_pages_x;
    u32 megasys1_pages_y;
};

constexpr Pages pages_of(u16 mode) {
    Pages pages{16u >> (mode & 3), 0};
    pages.megasys1_pages_y = 32 / pages.megasys1_pages_x;
    // The layer's RAM holds a quarter as many pages of 8x8 tiles.
    if (small_tiles(mode)) {
        if (pages.megasys1_pages_y > 4) {
            pages.megasys1_pages_y /= 4;
        } else {
            pages.megasys1_pages_x /= 2;
            pages.megasys1_pages_y /= 2;
        }
    }
    return pages;
}

// Each page is 32x32 cells stored column by column; pages follow each other left to right, then
// top to bottom.
u32 scan_8x8(u32 col, u32 row, u32 num_cols, u32) {
    return col * 32 + (row / 32) * (num_cols / 32) * 1024 + row % 32;
}

// Four 8x8 cells to a 16x16 tile, in the order top left, bottom left, top right, bottom right.
u32 scan_16x16(u32 col, u32 row, u32 num_cols, u32) {
    const u32 tile = (col / 2) * 16 + (row / 32) * (num_cols / 32) * 256 + (row / 2) % 16;
    return 4 * tile + row % 2 + 2 * (col % 2);
}

u32 tile_color(u16 word) { return u32(word) >> (16 - traits.megasys1_color_bits); }

template <int Layer>
void tile_8x8(u32 index) {
    const u16 word = megasys1_layer_ram[Layer][index];
    tile_info_set(Layer, (word & 0xfffu) * traits.megasys1_code_factor_8x8[Layer],
                  tile_color(word));
}

template <int Layer>
void tile_16x16(u32 index) {
    const u16 word = megasys1_layer_ram[Layer][index / 4];
    tile_info_set(Layer, (word & 0xfffu) * traits.megasys1_code_factor_16x16[Layer] + index % 4,
                  tile_color(word));
}

constexpr tile_info_callback small_tile_callbacks[] = {tile_8x8<0>, tile_8x8<1>, tile_8x8<2>};
constexpr tile_info_callback large_tile_callbacks[] = {tile_16x16<0>, tile_16x16<1>, tile_16x16<2>};

Tilemap* current_tilemap(int layer) {
    const Megasys1Video& v = megasys1_video;
    if (!v.layer_built[layer]) return nullptr;
    return megasys1_layer_tilemap[layer][arrangement_of(v.megasys1_layer_mode[layer])];
}

// Makes the tilemap of the layer's present mode if it has none yet. A kept one is redrawn whole,
// for its tiles may have changed while another mode was shown.
void select_tilemap(int layer) {
    const u16 mode = megasys1_video.megasys1_layer_mode[layer];
    Tilemap*& slot = megasys1_layer_tilemap[layer][arrangement_of(mode)];
    if (slot) {
        tilemap_dirty_all(slot);
        return;
    }
    const Pages pages = pages_of(mode);
    const bool small = small_tiles(mode);
    slot = tilemap_new(small ? small_tile_callbacks[layer] : large_tile_callbacks[layer],
                       small ? scan_8x8 : scan_16x16, TILEMAP_TYPE_PEN, 8, 8,
                       int(pages.megasys1_pages_x * 32), int(pages.megasys1_pages_y * 32));
    if (slot) tilemap_set_clear_pen(slot, 15);
    applied_flip = -1;
}

void after_state_load() {
    for (int layer = 0; layer < 3; ++layer) {
        if (megasys1_video.layer_built[layer]) select_tilemap(layer);
    }
    applied_flip = -1;
}

template <int Layer>
void layer_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = megasys1_layer_ram[Layer][offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    Tilemap* const tilemap = current_tilemap(Layer);
    if (word == before || !tilemap) return;
    if (small_tiles(megasys1_video.megasys1_layer_mode[Layer])) {
        tilemap_dirty_tile(tilemap, offset);
    } else {
        for (u32 quarter = 0; quarter < 4; ++quarter)
            tilemap_dirty_tile(tilemap, offset * 4 + quarter);
    }
}

}  // namespace

void megasys1_layer_ram0_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<0>(offset, data, mem_mask);
}
void megasys1_layer_ram1_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<1>(offset, data, mem_mask);
}
void megasys1_layer_ram2_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<2>(offset, data, mem_mask);
}

Tilemap* megasys1_layer(int layer) { return current_tilemap(layer); }

void megasys1_layer_setup(int layer, u16 mode) {
    Megasys1Video& v = megasys1_video;
    if (v.layer_built[layer] && mode == v.megasys1_layer_mode[layer] && current_tilemap(layer))
        return;
    v.megasys1_layer_mode[layer] = mode;
    v.layer_built[layer] = true;
    select_tilemap(layer);
}

void megasys1_log_register(u32 byte_offset, u16 data, const char* more) {
    error_log_printf("CPU #0 PC %06X : Warning, vreg %04X <- %04X%s\n", program_counter(),
                     byte_offset, unsigned(data), more);
}

void megasys1_layer_register_w(int layer, int which, u16 data, u32 byte_offset) {
    Megasys1Video& v = megasys1_video;
    switch (which) {
    case 0: v.megasys1_scroll_x[layer] = data; break;
    case 1: v.megasys1_scroll_y[layer] = data; break;
    default:
        megasys1_layer_setup(layer, data);
        if (!current_tilemap(layer))
            megasys1_log_register(byte_offset, data, " NO MEMORY FOR SCREEN");
        break;
    }
}

void megasys1_set_layer_scrolls() {
    for (int layer = 0; layer < 3; ++layer) {
        Tilemap* const tilemap = current_tilemap(layer);
        if (!tilemap) continue;
        tilemap_set_row_xscroll(tilemap, 0, megasys1_video.megasys1_scroll_x[layer]);
        tilemap_set_col_yscroll(tilemap, 0, megasys1_video.megasys1_scroll_y[layer]);
    }
}

bool megasys1_start_video_for(const Megasys1VideoTraits& video_traits) {
    Megasys1Video& v = megasys1_video;
    start_state("megasys1_video", v, v.megasys1_scroll_x, v.megasys1_scroll_y,
                v.megasys1_layer_mode, v.layer_built, v.megasys1_active_layers,
                v.megasys1_sprite_flag, v.megasys1_sprite_bank, v.megasys1_screen_flag);
    traits = video_traits;
    megasys1_layer_tilemap = {};
    applied_flip = -1;
    ss_register_postload_func(after_state_load);
    return true;
}

u16 megasys1_sprite_word(u32 index) { return megasys1_work_ram[traits.sprite_table / 2 + index]; }

// --- Control registers --------------------------------------------------------------------------

namespace {

// Where each board type puts its registers, in bytes from the start of the block.
struct RegisterPlaces {
    u32 active_layers;
    std::array<u32, 3> layer;  // scroll x; scroll y and mode follow; 0 where the board has none
    u32 sprite_flag;
    u32 sprite_bank;  // 0 where the board has none
    u32 screen_flag;
    bool sound_reset;   // whether the screen register holds the sound CPU in reset
    u32 sound_command;  // 0 where the board has none
    int command_line;
};

constexpr RegisterPlaces a_registers{.active_layers = 0x000,
                                     .layer = {0x200, 0x208, 0x008},
                                     .sprite_flag = 0x100,
                                     .sprite_bank = 0,
                                     .screen_flag = 0x300,
                                     .sound_reset = true,
                                     .sound_command = 0x308,
                                     .command_line = 4};

constexpr RegisterPlaces c_registers{.active_layers = 0x2208,
                                     .layer = {0x2000, 0x2008, 0x2100},
                                     .sprite_flag = 0x2200,
                                     .sprite_bank = 0x2108,
                                     .screen_flag = 0x2308,
                                     .sound_reset = true,
                                     .sound_command = 0x8000,
                                     .command_line = 2};

constexpr RegisterPlaces d_registers{.active_layers = 0x2208,
                                     .layer = {0x2000, 0x2008, 0},
                                     .sprite_flag = 0x2200,
                                     .sprite_bank = 0x2108,
                                     .screen_flag = 0x2308,
                                     .sound_reset = false,
                                     .sound_command = 0,
                                     .command_line = 0};

template <const RegisterPlaces& R>
void videoctl_w(u32 offset, u16 data, u16 mem_mask) {
    u16& stored = megasys1_videoctl_ram[offset];
    combine_data(stored, data, mem_mask);
    const u16 word = stored;
    const u32 at = offset * 2;
    Megasys1Video& v = megasys1_video;

    for (int layer = 0; layer < 3; ++layer) {
        const u32 first = R.layer[layer];
        if (first != 0 && at >= first && at <= first + 4 && (at - first) % 2 == 0) {
            megasys1_layer_register_w(layer, int(at - first) / 2, word, at);
            return;
        }
    }
    if (at == R.active_layers) {
        v.megasys1_active_layers = word;
    } else if (at == R.sprite_flag) {
        v.megasys1_sprite_flag = word;
    } else if (R.sprite_bank != 0 && at == R.sprite_bank) {
        v.megasys1_sprite_bank = word;
    } else if (at == R.screen_flag) {
        v.megasys1_screen_flag = word;
        if (R.sound_reset) cpu_drive_reset_line(sound_cpu, bit(word, 4) ? LINE_ASSERT : LINE_CLEAR);
    } else if (R.sound_command != 0 && at == R.sound_command) {
        sound_latch_write_word(1, word, 0);
        // On the older board the sound CPU is a Z80, whose one interrupt input is line 0: the
        // command is held there, so that the Z80's acknowledge releases it as the 68000's
        // releases line 4 on the other boards. Held on any other line it would stay asserted.
        const int line = traits.megasys1_z_board ? 0 : R.command_line;
        cpu_set_irq_line(sound_cpu, line, LINE_HOLD);
    } else {
        megasys1_log_register(at, word);
    }
}

}  // namespace

void megasys1_videoctl_a_w(u32 offset, u16 data, u16 mem_mask) {
    videoctl_w<a_registers>(offset, data, mem_mask);
}
void megasys1_videoctl_c_w(u32 offset, u16 data, u16 mem_mask) {
    videoctl_w<c_registers>(offset, data, mem_mask);
}
void megasys1_videoctl_d_w(u32 offset, u16 data, u16 mem_mask) {
    videoctl_w<d_registers>(offset, data, mem_mask);
}

// --- The priority table -------------------------------------------------------------------------

namespace {

// Games whose priority PROM is not at hand: a row serves the game and its clones.
struct HandPriorities {
    const char* game;
    std::array<u32, 16> orders;
};

constexpr u32 x = no_order;

// clang-format off
constexpr HandPriorities megasys1_hand_priorities[] = {
    {"64street", {x, 0x03142, x, 0x04132, x, 0x04132, x, x, x, x, x, x, x, x, x, x}},
    {"astyanax", {0x04132, 0x03142, x, x, x, x, x, x, x, x, x, x, x, x, x, x}},
    {"bigstrik", {x, 0x03142, x, 0x04132, x, 0x04132, x, x, x, x, x, x, x, x, x, x}},
    {"chimerab", {0x14032, 0x04132, 0x14032, 0x04132, x, x, x, x, x, x, 0x01324, x, x, x, x, x}},
    {"hachoo",   {0x24130, 0x01423, x, 0x02413, 0x04132, x, 0x24130, 0x13240, 0x24103, x, x, x,
                  x, x, x, x}},
    {"iganinju", {0x04132, x, x, 0x01423, x, x, x, x, x, x, x, x, x, x, x, x}},
    {"kickoff",  {0x04132, 0x02413, 0x03142, x, x, x, x, x, x, x, x, x, x, x, x, x}},
    {"tshingen", {0x04132, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x}},
};
// clang-format on

const HandPriorities* hand_priorities_of_running_game() {
    const std::string_view name = Machine->game->name;
    const std::string_view parent = Machine->game->parent_name;
    for (const HandPriorities& row : megasys1_hand_priorities) {
        if (name == row.game || parent == row.game) return &row;
    }
    return nullptr;
}

constexpr u32 opaque_all = 15;  // layers 0-2 and the sprites

// The order of the four, front first into the higher entries, for one split of one code. The
// PROM says which of them is in front for each set of opaque ones.
u32 split_order(std::span<const u8> prom, u32 code, u32 split) {
    const auto entry = [&](u32 opaque) { return prom[code * 32 + opaque * 2 + split]; };
    u32 order = no_order;
    u32 opaque = opaque_all;
    while (opaque != 0) {
        const u32 front = entry(opaque) & 3;
        const u32 front_bit = 1u << front;
        // A PROM that names one already placed would send this round for ever.
        if (!(opaque & front_bit)) return no_order;
        bool not_opaque = false, drawn = false, seen_through = false;
        for (u32 i = 0; i < 16; ++i) {
            const u32 subset = i & opaque;
            if (subset == 0) continue;
            const u8 byte = entry(subset);
            if (subset & front_bit) {
                not_opaque |= byte != front;
            } else if (byte == front) {
                drawn = true;
            } else {
                seen_through = true;
            }
        }
        order = ((order << 4) | front) & 0xffff3;
        opaque &= ~front_bit;
        if (not_opaque) {
            error_log_printf(
                "WARNING, pri $%X split %d - layer %d's opaque pens not totally "
                "opaque\n",
                code, split, front);
            return no_order;
        }
        if (drawn && seen_through) {
            error_log_printf(
                "WARNING, pri $%X split %d - layer %d's transparent pens aren't "
                "always transparent nor always opaque\n",
                code, split, front);
            return no_order;
        }
        if (drawn) opaque = 0;  // what lies behind is hidden anyway
    }
    return order;
}

// The two splits' orders, backmost entry lowest, as one order of five in which the sprites of
// level 0 stand for split 0's sprites and those of level 1 for split 1's.
u32 merged_order(u32 code, u32 split0, u32 split1) {
    u32 result = no_order;
    const auto append = [&](u32 entry) { result = result << 4 | entry; };
    for (int count = 5; count > 0;) {
        const u32 a = split0 & 15, b = split1 & 15;
        if (a == 3 && b == 3) {
            append(4);
            append(3);
            split0 >>= 4;
            split1 >>= 4;
            count -= 2;
        } else if (a == 3) {
            append(3);
            split0 >>= 4;
            --count;
        } else if (b == 3) {
            append(4);
            split1 >>= 4;
            --count;
        } else if (a == b) {
            append(a);
            split0 >>= 4;
            split1 >>= 4;
            --count;
        } else {
            error_log_printf(
                "WARNING, pri $%X - 'sprite splitting' does not simply split "
                "sprites\n",
                code);
            return no_order;
        }
    }
    return result & 0xfffff;
}

}  // namespace

void megasys1_build_priorities(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    if (const HandPriorities* row = hand_priorities_of_running_game()) {
        megasys1_priority_table = row->orders;
        error_log_printf("WARNING: using an hand-crafted priorities scheme\n");
        return;
    }
    if (prom.size() < 16 * 32) {
        megasys1_priority_table.fill(no_order);
        return;
    }
    for (u32 code = 0; code < 16; ++code) {
        megasys1_priority_table[code] =
            merged_order(code, split_order(prom, code, 0), split_order(prom, code, 1));
    }
}

// --- Drawing ------------------------------------------------------------------------------------

namespace {

bool flipped() { return bit(megasys1_video.megasys1_screen_flag, 0); }

struct Placement {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

// Positions are 9 bits, those past 255 on the left or top; the flipped screen mirrors them.
Placement place(u32 x, u32 y, u16 attributes) {
    const auto signed9 = [](u32 v) { return int(v & 0x1ff) - (int(v & 0x1ff) > 255 ? 512 : 0); };
    Placement p{signed9(x), signed9(y), bit(attributes, 6), bit(attributes, 7)};
    if (flipped()) p = {240 - p.x, 240 - p.y, !p.flip_x, !p.flip_y};
    return p;
}

// Hidden where a layer above level 1 (attribute bit 3 set) or above level 0 has been drawn.
u32 priority_mask(u16 attributes) { return bit(attributes, 3) ? 0x0c : 0x0a; }

void megasys1_draw_objects(Bitmap* bitmap, const Rectangle* clip) {
    const Megasys1Video& v = megasys1_video;
    const GraphicsElement* gfx = Machine->gfx[3];
    const u32 color_mask = bit(v.megasys1_sprite_flag, 8) ? 7 : 15;
    for (int entry = 255; entry >= 0; --entry) {
        for (u32 block = 0; block < 4; ++block) {
            const u32 object = block * 0x400 + u32(entry) * 4;
            const u32 sprite = (megasys1_object_ram[object] & 0x7fu) * 8;
            const u16 attributes = megasys1_sprite_word(sprite + 4);
            if (bits(attributes, 6, 2) != block) continue;
            const Placement p = place(
                megasys1_sprite_word(sprite + 5) + megasys1_object_ram[object + 1],
                megasys1_sprite_word(sprite + 6) + megasys1_object_ram[object + 2], attributes);
            const u32 code =
                ((megasys1_sprite_word(sprite + 7) + megasys1_object_ram[object + 3]) & 0xfff) +
                ((v.megasys1_sprite_bank & 1u) << 12);
            pdrawgfx(bitmap, gfx, code, attributes & color_mask, p.flip_x, p.flip_y, p.x, p.y, clip,
                     DRAW_PEN, 15, priority_mask(attributes));
        }
    }
}

// The older board lists its sprites in the sprite table alone.
void draw_z_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[2];
    for (int entry = 127; entry >= 0; --entry) {
        const u32 sprite = u32(entry) * 8;
        const u16 attributes = megasys1_sprite_word(sprite + 4);
        const Placement p =
            place(megasys1_sprite_word(sprite + 5), megasys1_sprite_word(sprite + 6), attributes);
        pdrawgfx(bitmap, gfx, megasys1_sprite_word(sprite + 7), attributes & 15, p.flip_x, p.flip_y,
                 p.x, p.y, clip, DRAW_PEN, 15, priority_mask(attributes));
    }
}

u32 entry_of(u32 order, int place) { return (order >> (4 * (4 - place))) & 15; }

}  // namespace

void megasys1_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    const Megasys1Video& v = megasys1_video;
    u32 order = z_board_order;
    u32 enable = 0x0b;
    if (!traits.megasys1_z_board) {
        order = megasys1_priority_table[bits(v.megasys1_active_layers, 8, 4)];
        if (order == no_order) order = default_order;
        u32 used = 0;
        for (int place = 0; place < 5; ++place) used |= 1u << entry_of(order, place);
        enable = (v.megasys1_active_layers & used) | 1u << entry_of(order, 0);
    }

    const int flip = flipped() ? int(TILEMAP_FLIPX | TILEMAP_FLIPY) : 0;
    if (flip != applied_flip) {
        tilemap_set_flip_flags(ALL_TILEMAPS, u32(flip));
        applied_flip = flip;
    }
    for (int layer = 0; layer < 3; ++layer) {
        if (Tilemap* tilemap = current_tilemap(layer)) tilemap_enable(tilemap, bit(enable, layer));
    }
    megasys1_set_layer_scrolls();
    bitmap_fill(priority_map, 0, clip);

    bool opaque_pending = true;
    u32 priority = 0;
    const bool split = bit(v.megasys1_sprite_flag, 8);
    for (int place = 0; place < 5; ++place) {
        const u32 entry = entry_of(order, place);
        if (entry <= 2) {
            Tilemap* const tilemap = current_tilemap(int(entry));
            if (!tilemap || !bit(enable, int(entry))) continue;
            tilemap_render(bitmap, clip, tilemap, opaque_pending ? TILEMAP_IGNORE_TRANSPARENCY : 0,
                           priority);
            opaque_pending = false;
        } else if (entry <= 4) {
            if (opaque_pending) {
                bitmap_fill(bitmap, Machine->pens[0], clip);
                opaque_pending = false;
            }
            if (split) {
                priority |= 1u << (entry - 3);
            } else if (entry == 3) {
                priority |= 3;
            }
        }
    }
    // An order with neither a layer nor sprites leaves nothing of the last frame.
    if (opaque_pending) bitmap_fill(bitmap, Machine->pens[0], clip);
    if (!bit(enable, 3)) return;
    if (traits.megasys1_z_board) {
        draw_z_sprites(bitmap, clip);
    } else {
        megasys1_draw_objects(bitmap, clip);
    }
}

}  // namespace vesk
