// Home Data's tile-blitter boards: a 6809 whose picture is made only of layers of 8x8 tiles with
// 256 colours a tile. The maps lie in video RAM, filled by the CPU or by a blitter that unpacks a
// run-length stream from a data ROM into a window of one layer; two pages of maps exist, one shown
// while the other is drawn. The microcontroller that runs the sound and reads the inputs is not
// emulated: its answers to the CPU follow the game's command byte and, on Reikai Doushi, the
// CPU's program counter.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/psg/sn76496.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> video_ram;  // 0x0000-0x3fff
MappedRam<u8> vreg;       // 16 registers: 1 bit 7 flips, 14 the blitter's ROM bank, 15 starts it
MappedRam<u8> port_ram;   // what the CPU last wrote to the microcontroller's ports

// Reikai Doushi has two pages of four layers; Mahjong Kojinkyouju one of two.
Tilemap* layers[2][4];

struct {
    u8 visible_page = 0;
    u8 flipscreen = 0;  // 0, or 3 for both axes
    u8 gfxbank[2] = {};
    u8 bank_select = 0;  // which gfxbank byte Reikai Doushi writes next
    u8 blitter_param[4] = {};
    u8 param_index = 0;
    u8 blitter_bank = 0;
    u8 command = 0;
    u8 io_counter = 0;
    u8 dip_latch = 0;
    u8 dip_select = 0;
} board;

void machine_start_homedata() {
    start_state("homedata", board, board.visible_page, board.flipscreen, board.gfxbank,
                board.bank_select, board.blitter_param, board.param_index, board.blitter_bank,
                board.command, board.io_counter, board.dip_latch, board.dip_select);
}

// --- Colours ------------------------------------------------------------------------------------

constexpr u8 five_bit(u32 c) { return u8(c << 3 | c >> 2); }

// One colour a big-endian word of the PROM pair; bit 0 is not used.
template <Rgb (*Decode)(u32)>
void homedata_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 0x8000 && 2 * i + 1 < prom.size(); ++i) {
        palette_set_color(i, Decode(u32(prom[2 * i]) << 8 | prom[2 * i + 1]));
    }
}

// Each gun's fifth bit lies apart from its other four.
Rgb reikaids_color(u32 word) {
    return {five_bit(bits(word, 8, 4) << 1 | bit(word, 2)),
            five_bit(bits(word, 12, 4) << 1 | bit(word, 3)),
            five_bit(bits(word, 4, 4) << 1 | bit(word, 1))};
}

Rgb mjkojink_color(u32 word) {
    return {five_bit(bits(word, 6, 5)), five_bit(bits(word, 11, 5)), five_bit(bits(word, 1, 5))};
}

constexpr auto& reikaids_palette_init = homedata_palette_init<reikaids_color>;
constexpr auto& mjkojink_palette_init = homedata_palette_init<mjkojink_color>;

// --- Reikai Doushi's layers ----------------------------------------------------------------------

// Page p lies at 0x2000 p: attributes, then codes 0x1000 on, four bytes a cell, one a layer.
u32 reikaids_address(u32 page, u32 half, u32 cell, u32 layer) {
    return 0x2000 * page + 0x1000 * half + 4 * cell + layer;
}

// The tile set of each layer, and how the bank bytes extend its tile numbers.
u32 reikaids_bank(int layer) {
    switch (layer) {
    case 0: return board.gfxbank[1] >> 3;
    case 1: return (board.gfxbank[0] & 0x78u) >> 3;
    case 2: return board.gfxbank[1] & 7u;
    default: return board.gfxbank[0] & 7u;
    }
}

template <int Page, int Layer>
void reikaids_tile(u32 index) {
    const u8 attribute = video_ram[reikaids_address(Page, 0, index, Layer)];
    const u8 code = video_ram[reikaids_address(Page, 1, index, Layer)];
    const u32 colour = attribute >> 2 & 0x1fu;
    const u32 tile = ((attribute & 3u) << 8 | code) + (reikaids_bank(Layer) << 10);
    tile_info_set(3 - Layer, tile, colour, board.flipscreen ^ (bit(attribute, 7) ? 1 : 0));
    tile_info.priority = Layer == 2 ? 0 : colour != 0;
}

template <int Page>
bool reikaids_page_start() {
    constexpr u32 pen = TILEMAP_TYPE_PEN;
    Tilemap** page = layers[Page];
    page[0] = tilemap_new(reikaids_tile<Page, 0>, tilemap_map_rows, pen, 8, 8, 32, 32);
    page[1] = tilemap_new(reikaids_tile<Page, 1>, tilemap_map_rows, pen, 8, 8, 32, 32);
    page[2] =
        tilemap_new(reikaids_tile<Page, 2>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    page[3] = tilemap_new(reikaids_tile<Page, 3>, tilemap_map_rows, pen, 8, 8, 32, 32);
    for (Tilemap* layer : {page[0], page[1], page[2], page[3]}) {
        if (!layer) return false;
        if (layer != page[2]) tilemap_set_clear_pen(layer, 0xff);
    }
    return true;
}

bool reikaids_video_start() { return reikaids_page_start<0>() && reikaids_page_start<1>(); }

void reikaids_videoram_w(u32 offset, u8 data) {
    u8& byte = video_ram[offset];
    if (byte == data) return;
    byte = data;
    tilemap_dirty_tile(layers[offset >> 13 & 1][offset & 3], offset >> 2 & 0x3ff);
}

// --- Mahjong Kojinkyouju's layers ----------------------------------------------------------------

// Layer 0 at 0x0000 and layer 1 at 0x1000, two bytes a cell: attribute, then code.
template <int Layer>
void mjkojink_tile(u32 index) {
    const u8 attribute = video_ram[0x1000 * Layer + 2 * index];
    const u8 code = video_ram[0x1000 * Layer + 2 * index + 1];
    const u32 colour = attribute >> 3;
    const u32 bank = Layer == 0 ? board.gfxbank[1] & 0x0fu : board.gfxbank[1] >> 4;
    tile_info_set(Layer, ((attribute & 7u) << 8 | code) + (bank << 11), colour, board.flipscreen);
    tile_info.priority = Layer == 0 ? 0 : colour != 0;
}

// Both pages show the same bytes; only the first page's layers are drawn.
bool mjkojink_video_start() {
    layers[0][0] =
        tilemap_new(mjkojink_tile<0>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    layers[0][1] = tilemap_new(mjkojink_tile<1>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!layers[0][0] || !layers[0][1]) return false;
    tilemap_set_clear_pen(layers[0][1], 0xff);
    return true;
}

// Above the two layers lies plain RAM, which the blitter also reaches.
void mjkojink_videoram_w(u32 offset, u8 data) {
    u8& byte = video_ram[offset];
    if (byte == data) return;
    byte = data;
    if (offset < 0x2000) tilemap_dirty_tile(layers[0][offset >> 12 & 1], offset >> 1 & 0x7ff);
}

// --- The blitter
// ----------------------------------------------------------------------------------

// The last four parameter bytes, oldest first: the destination, then the source.
struct BlitParameters {
    u16 dest;
    u16 source;
};

BlitParameters blit_parameters() {
    u8 p[4];
    for (u32 i = 0; i < 4; ++i) p[i] = board.blitter_param[(board.param_index + i) & 3];
    return {u16(p[0] << 8 | p[1]), u16(p[2] << 8 | p[3])};
}

constexpr int signed_bits(u32 value, int low, int count) {
    const int field = int(bits(value, low, count));
    return field >= 1 << (count - 1) ? field - (1 << count) : field;
}

// The stream: an op byte and a value, then by the op a skip of cells, or a run of cells that take
// the value, each a further byte, the value counted up, or the value again. Op 0 ends the stream;
// the data ROM is read round, and a stream without an end stops after a budget of bytes.
template <typename Put>
void run_stream(u32 start, u32 skip_base, Put put) {
    const std::span<const u8> data = region_bytes(REGION_TYPE_USER1);
    if (data.empty()) return;
    StepBudget budget{0x10000};
    u32 at = start;
    const auto next = [&]() { return wrapped(data, at++); };
    u32 n = 0;
    while (budget.take(2)) {
        const u8 op = next();
        if (op == 0) break;
        u8 value = next();
        if ((op & 0xc0) == 0x80) {
            n += skip_base - (op & (skip_base - 1));
            continue;
        }
        const u32 count = 0x40 - (op & 0x3fu);
        for (u32 k = 0; k < count; ++k) {
            if (k > 0) {
                if (op < 0x40) {
                    if (!budget.take()) return;
                    value = next();
                } else if (op < 0x80) {
                    ++value;
                }
            }
            put(n++, value);
        }
    }
}

void reikaids_blitter_start() {
    const auto [dest, source] = blit_parameters();
    const u32 layer = dest & 3;
    const int x = signed_bits(dest, 2, 6);
    const int y = signed_bits(dest, 8, 6);
    const u32 half = bit(dest, 14);
    const bool flip = bit(dest, 15);
    error_log_printf("[blit %02x %04x]\n", vreg[14], source);
    const u32 page = board.visible_page == 0 ? 1 : 0;  // the page not shown is drawn
    run_stream((vreg[14] & 3u) * 0x10000 + source, 0x80, [&](u32 n, u8 value) {
        const int row = y + int(n / 64);
        int column = x + int(n % 64);
        if (flip) {
            column = 31 - column;
            if (half == 0) value |= 0x80;
        }
        if (row < 0 || row >= 32 || column < 0 || column >= 32) return;
        const u32 cell = u32(row * 32 + column);
        u8& byte = video_ram[reikaids_address(page, half, cell, layer)];
        if (byte == value) return;
        byte = value;
        tilemap_dirty_tile(layers[page][layer], cell);
    });
}

void mjkojink_blitter_start() {
    const auto [dest, source] = blit_parameters();
    const u32 byte_of_cell = dest & 1;
    const int x = signed_bits(dest, 1, 7);
    const int y = signed_bits(dest, 8, 6);
    const u32 half = bit(dest, 14);
    error_log_printf("[blit %02x %04x]->%d\n", board.blitter_bank, source, board.visible_page);
    const u32 target = 0x1000 * half + byte_of_cell + (board.visible_page == 0 ? 0x2000 : 0);
    run_stream((board.blitter_bank >> 4) * 0x8000u + source, 0x40, [&](u32 n, u8 value) {
        const int row = y + int(n / 64);
        const int column = x + int(n % 64);
        if (row < 0 || row >= 32 || column < 0 || column >= 64) return;
        const u32 address = target + u32(row * 64 + column) * 2;
        u8& byte = video_ram[address];
        if (byte == value) return;
        byte = value;
        if (address < 0x2000) tilemap_dirty_tile(layers[0][address >> 12], (address & 0xfff) >> 1);
    });
}

// --- Registers
// -------------------------------------------------------------------------------------

u8 homedata_vreg_r(u32 offset) { return vreg[offset]; }

template <void (*Blit)()>
void vreg_w(u32 offset, u8 data) {
    vreg[offset] = data;
    if ((offset & 0x0f) == 15) Blit();
}

constexpr auto& reikaids_vreg_w = vreg_w<reikaids_blitter_start>;
constexpr auto& mjkojink_vreg_w = vreg_w<mjkojink_blitter_start>;

void homedata_blitter_param_w(u32, u8 data) {
    board.blitter_param[board.param_index & 3] = data;
    board.param_index = (board.param_index + 1) & 3;
}

void homedata_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, data > 6 ? 0xc000 : 0x10000 + data * 0x4000u);
}

void set_gfxbank(u32 which, u8 data) {
    if (board.gfxbank[which] == data) return;
    board.gfxbank[which] = data;
    tilemap_dirty_all(ALL_TILEMAPS);
}

void reikaids_gfxbank_w(u32, u8 data) {
    error_log_printf("[setbank %02x]\n", data);
    set_gfxbank(board.bank_select & 1, data);
    board.bank_select ^= 1;
}

void mjkojink_gfxbank_w(u32, u8 data) {
    error_log_printf("gfxbank:=%02x\n", data);
    set_gfxbank(1, data);
}

void mjkojink_blitter_bank_w(u32, u8 data) { board.blitter_bank = data; }

void update_flipscreen() {
    const u8 flip = bit(vreg[1], 7) ? 3 : 0;
    if (flip == board.flipscreen) return;
    board.flipscreen = flip;
    tilemap_dirty_all(ALL_TILEMAPS);
}

void reikaids_video_update(Bitmap* bitmap, const Rectangle* clip) {
    update_flipscreen();
    Tilemap** page = layers[board.visible_page & 1];
    tilemap_render(bitmap, clip, page[2], 0);
    for (const int layer : {0, 3, 1}) tilemap_render(bitmap, clip, page[layer], 1);
}

// Its blits thus always go to the maps that are shown.
void mjkojink_video_update(Bitmap* bitmap, const Rectangle* clip) {
    update_flipscreen();
    board.visible_page = 0;
    tilemap_render(bitmap, clip, layers[0][0], 0);
    tilemap_render(bitmap, clip, layers[0][1], 1);
    board.visible_page = 1;
}

// --- The microcontroller, as far as the games ask it
// -----------------------------------------------

void reikaids_command_w(u32, u8 data) {
    if (data == 0xea) board.dip_select = 0;
    board.command = data;
    board.io_counter = 0;
    if (data == 0x80) {
        board.dip_latch = u8(~input_port_read(3 + (board.dip_select & 1)));
        board.dip_select ^= 1;
    }
}

void mjkojink_command_w(u32, u8 data) {
    board.command = data;
    if (data == 0x56) board.io_counter = 0;  // "V"
}

// The switches go out two bits at a time between fixed bytes.
u8 reikaids_dip_answer() {
    const u32 c = board.io_counter++;
    if (c % 3 == 0) return 1;
    if (c % 3 == 1) return 0;
    const u32 step = c / 3;
    if (step == 0 || step == 10 || step == 11) return 2;
    if (step >= 2 && step <= 9) return u8(2 * bit(board.dip_latch, int(step - 2)));
    return 0;
}

u8 reikaids_7803_r() {
    const u32 pc = activecpu_get_pc_byte();
    switch (pc) {
    case 0x9385:
    case 0x938c:
    case 0x9395:
    case 0x939e: return u8(input_port_read(2));
    case 0x93ee: return u8(board.visible_page << 3);
    case 0x9cfc:
    case 0x9d26:
    case 0x9d50: return 1;
    case 0x9d12:
    case 0x9d3c:
    case 0x9d66: return 0;
    case 0xc2a0:
        if (cpu_getiloops() != 0) return 0;
        board.visible_page ^= 1;
        return 4;
    default: break;
    }
    switch (board.command) {
    case 0xdc: return u8(input_port_read(2));
    case 0x80: return reikaids_dip_answer();
    case 0xea: {
        const u8 c = board.io_counter;
        board.io_counter = u8(c + 1);
        return c & 1;
    }
    default:
        error_log_printf("unknown read from 0x7803; pc=0x%04x\n", pc);
        return u8(input_port_read(2));
    }
}

u8 reikaids_io_r(u32 offset) {
    switch (offset & 3) {
    case 0: return port_ram[0];
    case 1: return u8(input_port_read(0));
    case 2: return u8(input_port_read(1));
    default: return reikaids_7803_r();
    }
}

u8 mjkojink_io_r(u32 offset) {
    if ((offset & 3) == 0) return port_ram[0];
    if ((offset & 3) != 1) return 0;
    const u32 pc = activecpu_get_pc_byte();
    if (pc == 0xed13) return u8(board.visible_page << 7);
    if (pc == 0xf90d) {
        error_log_printf("iloop:%d\n", cpu_getiloops());
        if (cpu_getiloops() != 15) return 64;
        board.visible_page = 1;
        return 0;
    }
    error_log_printf("unknown read from 7801; pc=0x%04x\n", pc);
    return 0;
}

// The key matrix: a marker, a row of keys, a blank, for each of three rows in turn.
u8 mjkojink_vreg_r(u32 offset) {
    if ((offset & 0x0f) != 2) return vreg[offset];
    if (board.io_counter / 3 > 2) board.io_counter = 0;
    const u32 c = board.io_counter++;
    switch (c % 3) {
    case 0: return 0x80;
    case 1: return u8(input_port_read(int(c / 3)));
    default: return 0;
    }
}

// --- The machines
// ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> reikaids_map[] = {
    {0x0000, 0x3fff, HANDLER_RAM,     {reikaids_videoram_w, &video_ram}},
    {0x4000, 0x6fff, HANDLER_RAM,     HANDLER_RAM},
    {0x7800, 0x7803, reikaids_io_r,   {HANDLER_RAM, &port_ram}},
    {0x7ff0, 0x7fff, homedata_vreg_r, {reikaids_vreg_w, &vreg}},
    {0x8000, 0xbfff, HANDLER_BANK1,   {}},
    {0x8000, 0x8000, {},              homedata_bankswitch_w},
    {0x8002, 0x8002, {},              reikaids_command_w},
    {0x8005, 0x8005, {},              reikaids_gfxbank_w},
    {0x8006, 0x8006, {},              homedata_blitter_param_w},
    {0x8000, 0xffff, {},              HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_ROM,     {}},
};

constexpr MapRow<u8> mjkojink_map[] = {
    {0x0000, 0x3fff, HANDLER_RAM,     {mjkojink_videoram_w, &video_ram}},
    {0x4000, 0x6fff, HANDLER_RAM,     HANDLER_RAM},
    {0x7800, 0x7803, mjkojink_io_r,   {HANDLER_RAM, &port_ram}},
    {0x7ff0, 0x7fff, mjkojink_vreg_r, {mjkojink_vreg_w, &vreg}},
    {0x8000, 0xbfff, HANDLER_BANK1,   {}},
    {0x8000, 0x8000, {},              homedata_bankswitch_w},
    {0x8002, 0x8002, {},              mjkojink_command_w},
    {0x8005, 0x8005, {},              mjkojink_blitter_bank_w},
    {0x8006, 0x8006, {},              homedata_blitter_param_w},
    {0x8007, 0x8007, {},              mjkojink_gfxbank_w},
    {0x8000, 0xffff, {},              HANDLER_ROM},
    {0xc000, 0xffff, HANDLER_ROM,     {}},
};
// clang-format on

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 8,
                                     .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                     .x_offset = steps(0, 8, 8),
                                     .y_offset = steps(0, 8, 64),
                                     .element_increment = 512};

constexpr GraphicsDecodeEntry reikaids_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &tile_layout, 8192, 32},
    {REGION_TYPE_GFX3, 0, &tile_layout, 16384, 32},
    {REGION_TYPE_GFX4, 0, &tile_layout, 24576, 32},
};

constexpr GraphicsDecodeEntry mjkojink_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layout, 16384, 64},
};

// No handler reaches the sound chips: the microcontroller that drove them is not emulated.
constexpr YM2203Interface reikaids_ym2203{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {level_pair(50, 50)}};
constexpr Y8950Interface reikaids_y8950{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {50}, .delta_t_region = {REGION_TYPE_SOUND1}};
constexpr SN76496Interface mjkojink_sn76496{
    .num = 1, .baseclock = {2'000'000}, .mixing_level = {100}};

void construct_board(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M6809, 4'000'000)->memory(map).vblank_irq(gen_irq1_hold, 16);
    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = machine_start_homedata;
}

void construct_reikaids(MachineDescription& md) {
    construct_board(md, reikaids_map);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = reikaids_graphics;
    mdesc_set_palette(md, 0x8000, 0x8000, reikaids_palette_init);
    mdesc_set_video(md, reikaids_video_start, reikaids_video_update);
    mdesc_add_sound(md, "", reikaids_ym2203);
    mdesc_add_sound(md, "", reikaids_y8950);
}

void construct_mjkojink(MachineDescription& md) {
    construct_board(md, mjkojink_map);
    mdesc_set_screen(md, 512, 256, {0, 511, 16, 223});
    md.gfx_decode_list = mjkojink_graphics;
    mdesc_set_palette(md, 0x8000, 0x8000, mjkojink_palette_init);
    mdesc_set_video(md, mjkojink_video_start, mjkojink_video_update);
    mdesc_add_sound(md, "", mjkojink_sn76496);
}

// --- Inputs and ROMs
// ---------------------------------------------------------------------------------

// clang-format off
// Where the players' controls lie on their ports is not known: here the stick from bit 0, then
// the buttons and the start. Of the switches the bits are known only for the last two of the
// first bank; the others are "Allow Continue", "Bonus Life", "Lives" and "Time", and in the second
// bank "Difficulty", "Demo Sounds", "Flip Screen", "Cabinet" and "Coinage".
constexpr auto reikaids_player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto reikaids_ports = join(
    reikaids_player(1), reikaids_player(2),
    port(active_high(0x07, IPT_UNKNOWN), active_low(0x08, IPT_UNKNOWN),
         active_low(0x10, IPT_COIN1), active_low(0x20, IPT_SERVICE1),
         active_low(0xc0, IPT_UNKNOWN)),
    port(unknown_switches<0x3f>(Active::high), on_when_high(0x40, "Unknown 2-6"),
         on_when_high(0x80, "Unknown 2-7")),
    port(unknown_switches<0xff>(Active::high)));

constexpr auto mjkojink_ports = join(
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         buttons(1, {0x10, 0x20, 0x40, 0x80})),
    port(unknown_settings<0x01>("DIP1 0x01"), unknown_settings<0x06>("DIP1 0x06"),
         unknown_settings<0x08>("DIP1 0x08"), unknown_settings<0x10>("DIP1 0x10"),
         unknown_settings<0xe0>("Coinage")),
    port(active_high(0x01, IPT_UNKNOWN), on_when_high(0x02, "Flip Screen"),
         active_high(0x1c, IPT_UNKNOWN), active_high(0x20, IPT_COIN1 | ipf_impulse(1)),
         active_high(0x40, IPT_SERVICE1 | ipf_impulse(1)), active_high(0x80, IPT_UNKNOWN)));

// One file for the program: its banks from 0x10000 on, then the fixed part at 0xc000.
constexpr auto program(u32 banked) {
    return join(rom_region(REGION_TYPE_CPU1, 0x2c000), rom_load("", 0x10000, banked),
                rom_continue(0xc000, 0x4000));
}

constexpr auto colour_proms = join(rom_region(REGION_TYPE_PROMS, 0x10000),
                                   rom_interleaved(0, 0x8000, {"", ""}));

constexpr auto reikaids_roms = unnamed(join(
    program(0x1c000),
    rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x80000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x100000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX4, "", 0x200000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "", 0x40000),
    colour_proms,
    rom_image(REGION_TYPE_USER1, "", 0x40000),
    rom_image(REGION_TYPE_USER2, "", 0x100)));

constexpr auto mjkojink_roms = unnamed(join(
    program(0xc000),
    rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
    rom_interleaved(0, 0x80000, {"", "", "", ""}),
    rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
    rom_interleaved(0, 0x80000, {"", "", "", ""}),
    rom_image(REGION_TYPE_SOUND1, "", 0x80000),
    colour_proms,
    rom_image(REGION_TYPE_USER1, "", 0x80000)));
// clang-format on

constexpr GameRecord games[] = {
    {"reikaids", "", "1988", "Reikai Doushi (Japan)", "Home Data", construct_reikaids,
     reikaids_ports, reikaids_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
    {"mjkojink", "", "1989", "Mahjong Kojinkyouju (Private Teacher)", "Home Data",
     construct_mjkojink, mjkojink_ports, mjkojink_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
};

}  // namespace

extern const GameTable homedata_games{games};

}  // namespace vesk
