// Taito's Bubble Bobble and Tokio boards: a main Z80 and a second one sharing 6 KB of RAM, a third
// Z80 for the YM2203 (and on Bubble Bobble a YM3526) reached through a latch and an NMI that the
// sound program can hold off, and on the original Bubble Bobble sets a 68705 that reads the
// controls, owns 1 KB of RAM it shares with the main CPU and raises that CPU's interrupt.
//
// There are no tilemaps: the picture is all "objects", each a pair of columns of tiles whose codes
// lie in video RAM in an order that a PROM lays down.
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/sound_latch.h"
#include "cpu/m6805/m6805.h"
#include "drivers/driver.h"
#include "video/orientation.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int second_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int mcu_cpu = 3;

// The 68705's two ports, each with its output latch and direction register (bits set drive).
struct McuPort {
    u8 out = 0;
    u8 in = 0;
    u8 ddr = 0;

    u8 read() const { return u8((out & ddr) | (in & ~ddr)); }
};

struct {
    bool video_enable = false;
    bool flip = false;
    bool sound_nmi_enable = false;
    bool pending_nmi = false;
    McuPort port_a;
    McuPort port_b;
    u16 mcu_address = 0;  // twelve bits, latched a byte and a nibble at a time
    u8 mcu_latch = 0;     // what the MCU last fetched from the main side
} board;

MappedRam<u8> shared_ram;      // the main and second CPUs'
MappedRam<u8> mcu_shared_ram;  // the main CPU's and the MCU's
MappedRam<u8> video_ram;       // tile codes from 0, the object list from 0x1d00

constexpr u32 object_list = 0x1d00;

void bublbobl_machine_start() {
    start_state("bublbobl", board, board.video_enable, board.flip, board.sound_nmi_enable,
                board.pending_nmi, board.port_a.out, board.port_a.in, board.port_a.ddr,
                board.port_b.out, board.port_b.in, board.port_b.ddr, board.mcu_address,
                board.mcu_latch);
}

// Tokio's picture is always on.
void tokio_machine_start() {
    bublbobl_machine_start();
    board.video_enable = true;
}

u8 shared_r(u32 offset) { return shared_ram[offset]; }
void shared_w(u32 offset, u8 data) { shared_ram[offset] = data; }

// --- The main CPU's controls --------------------------------------------------------------------

void bublbobl_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + ((data ^ 4) & 7) * 0x4000);
    board.video_enable = bit(data, 6);
    board.flip = bit(data, 7);
}

void tokio_bankswitch_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7) * 0x4000);
}

void tokio_videoctrl_w(u32, u8 data) { board.flip = bit(data, 7); }

void bublbobl_nmitrigger_w(u32, u8) { cpu_set_irq_line(second_cpu, NMI_LINE, LINE_PULSE); }

// --- The sound handshake ------------------------------------------------------------------------

void bublbobl_nmi_callback(int) {
    if (board.sound_nmi_enable) {
        cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    } else {
        board.pending_nmi = true;
    }
}

void bublbobl_sound_command_w(u32, u8 data) {
    sound_latch_write(1, data);
    timer_fire_once(0, 0, bublbobl_nmi_callback);
}

void bublbobl_sound_nmi_enable_w(u32, u8) {
    board.sound_nmi_enable = true;
    if (board.pending_nmi) {
        cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
        board.pending_nmi = false;
    }
}

void bublbobl_sound_nmi_disable_w(u32, u8) { board.sound_nmi_enable = false; }

// --- The 68705 ----------------------------------------------------------------------------------

// Asserted on the first of its two interrupts a frame, cleared on the second.
void bublbobl_mcu_interrupt() {
    cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, cpu_getiloops() == 0 ? LINE_ASSERT : LINE_CLEAR);
}

u8 bublbobl_68705_portA_r(u32) { return board.port_a.read(); }
void bublbobl_68705_portA_w(u32, u8 data) { board.port_a.out = data; }
void bublbobl_68705_ddrA_w(u32, u8 data) { board.port_a.ddr = data; }
u8 bublbobl_68705_portB_r(u32) { return board.port_b.read(); }
void bublbobl_68705_ddrB_w(u32, u8 data) { board.port_b.ddr = data; }

constexpr bool reaches_shared_ram(u16 address) { return (address & 0x0c00) == 0x0c00; }

// The MCU fetches or stores a byte on the main side: the controls, or the RAM they share.
void mcu_transfer() {
    const u16 address = board.mcu_address;
    if (bit(board.port_b.out, 3)) {
        if (!bit(address, 11)) {
            board.mcu_latch = u8(input_port_read(int(address & 3) + 1));
        } else if (reaches_shared_ram(address)) {
            board.mcu_latch = mcu_shared_ram[address & 0x3ff];
        } else {
            error_log_printf("%04x: 68705 unknown read address %04x\n",
                             unsigned(activecpu_get_reg(REG_PREVIOUSPC)), address);
        }
    } else if (reaches_shared_ram(address)) {
        mcu_shared_ram[address & 0x3ff] = board.port_a.out;
    } else {
        error_log_printf("%04x: 68705 unknown write to address %04x\n",
                         unsigned(activecpu_get_reg(REG_PREVIOUSPC)), address);
    }
}

// Each line acts on its edge, and only while the MCU drives it.
void bublbobl_68705_portB_w(u32, u8 data) {
    const u8 driven = board.port_b.ddr;
    const u8 before = board.port_b.out;
    const auto falls = [&](int n) { return bit(driven, n) && bit(before, n) && !bit(data, n); };
    const auto rises = [&](int n) { return bit(driven, n) && !bit(before, n) && bit(data, n); };
    board.port_b.out = data;

    if (falls(0)) board.port_a.in = board.mcu_latch;
    if (rises(1)) board.mcu_address = u16((board.mcu_address & 0xf00) | board.port_a.out);
    if (rises(2))
        board.mcu_address = u16((board.mcu_address & 0x0ff) | (board.port_a.out & 0x0f) << 8);
    if (falls(4)) mcu_transfer();
    if (falls(5)) {
        mcu_shared_ram[0x7c] = u8(machine_noise.below(6));
        cpu_set_irq_line_with_vector(main_cpu, 0, LINE_HOLD, mcu_shared_ram[0]);
    }
    for (const int n : {6, 7}) {
        if (falls(n)) {
            error_log_printf("%04x: 68705 unknown port B bit %02x\n",
                             unsigned(activecpu_get_reg(REG_PREVIOUSPC)), 1 << n);
        }
    }
}

// --- Video --------------------------------------------------------------------------------------

// One tile of an object, as the list lays it.
struct ObjectTile {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
};

// The objects' tiles: nearly all of them lie wholly inside the visible area, and those are drawn
// here straight from their stored pixels, pen 15 letting what lies under it show; a tile that the
// edge cuts goes to drawgfx.
//
// On noise a frame lays some 11,000 tiles, a dozen deep over each pixel. A pixel shows the last
// tile of the list that is not clear there, so where every colour's pens are known the tiles are
// laid from the last to the first instead, each pixel settled by the first that reaches it, a tile
// cut by the edge as much of it as shows, and a tile over settled pixels only is passed over.
class ObjectTiles {
public:
    explicit ObjectTiles(Bitmap* bitmap)
        : bitmap_(bitmap),
          gfx_(*Machine->gfx[0]),
          clip_(bitmap_physical_area(*bitmap, &Machine->visible_area)),
          fits_(gfx_.width == 8 && gfx_.height == 8 && !gfx_.packed() && gfx_.element_count > 0 &&
                gfx_.total_colors > 0 && gfx_.pen_limit <= 16) {
        // Each colour's pen for each value, the clear pen's 0; a colour that runs off the colour
        // table is left to drawgfx.
        for (u32 color = 0; color < colors; ++color) {
            const size_t first_pen = size_t{color} * u32(gfx_.pens_per_color);
            in_table_[color] = first_pen + 16 <= gfx_.colortable.size();
            if (!in_table_[color]) continue;
            std::copy_n(&gfx_.colortable[first_pen], 16, pens_[color].begin());
            pens_[color][clear_pen] = 0;
        }
        settles_ = fits_ && !clip_.empty() && std::ranges::all_of(in_table_, std::identity());
    }

    // The tiles in the list's order, the last on top.
    void draw(std::span<const ObjectTile> list) {
        if (!settles_) {
            for (const ObjectTile& tile : list) draw(tile);
            return;
        }
        settled_.assign(size_t(clip_.width()) * size_t(clip_.height()), 0);
        with_pixel_type(bitmap_->depth, [&]<typename Pixel>(Pixel) {
            for (auto tile = list.rbegin(); tile != list.rend(); ++tile) settle<Pixel>(*tile);
        });
    }

private:
    static constexpr u8 clear_pen = 15;

    void draw(const ObjectTile& tile) const {
        if (fits_ && with_pixel_type(bitmap_->depth, [&]<typename Pixel>(Pixel) {
                return draw_whole<Pixel>(tile);
            })) {
            return;
        }
        drawgfx(bitmap_, &gfx_, tile.code, tile.color, tile.flip_x, tile.flip_y, tile.x, tile.y,
                &Machine->visible_area, DRAW_PEN, clear_pen);
    }

    std::optional<u32> color_of(const ObjectTile& tile) const {
        const u32 color = tile.color % u32(gfx_.total_colors);
        if (color >= colors || !in_table_[color]) return {};
        return color;
    }

    bool shows_nothing(u32 code) const {
        const bool all_clear =
            !gfx_.pens_used.empty() && (gfx_.pens_used[code] & ~(1u << clear_pen)) == 0;
        return all_clear || gfx_.pixels_of(code).empty();
    }

    // The stored pixel that lands on the first corner of `area`, a part of where the tile is
    // placed, and the steps to the pixels beside and below it, along the bitmap's own axes.
    struct Reach {
        const u8* source;
        std::ptrdiff_t step_x;
        std::ptrdiff_t step_y;
    };

    Reach reach_of(const ObjectTile& tile, u32 code, const Placement& placed,
                   const Rectangle& area) const {
        // The screen's flips and the tile's.
        const u32 orientation = Machine->orientation;
        const bool turned = orientation & ORIENT_SWAP_XY;
        const bool mirror_x =
            (turned ? tile.flip_y : tile.flip_x) != bool(orientation & ORIENT_FLIP_X);
        const bool mirror_y =
            (turned ? tile.flip_x : tile.flip_y) != bool(orientation & ORIENT_FLIP_Y);
        const std::ptrdiff_t across = gfx_.swapped() ? gfx_.row_stride : 1;
        const std::ptrdiff_t down = gfx_.swapped() ? 1 : gfx_.row_stride;
        const std::ptrdiff_t step_x = mirror_x ? -across : across;
        const std::ptrdiff_t step_y = mirror_y ? -down : down;
        const u8* const corner =
            gfx_.pixels_of(code).data() + (mirror_x ? 7 * across : 0) + (mirror_y ? 7 * down : 0);
        return {corner + (area.min_x - placed.x) * step_x + (area.min_y - placed.y) * step_y,
                step_x, step_y};
    }

    Placement placement_of(const ObjectTile& tile) const {
        return place(*bitmap_, Machine->orientation, {tile.x, tile.y}, 8, 8);
    }

    template <typename Pixel>
    bool draw_whole(const ObjectTile& tile) const {
        const Placement placed = placement_of(tile);
        const Rectangle area = placed.within(clip_);
        if (area.width() != 8 || area.height() != 8) return false;
        const std::optional<u32> color = color_of(tile);
        if (!color) return false;
        const u32 code = tile.code % gfx_.element_count;
        if (shows_nothing(code)) return true;
        mark_dirty_area(area);

        // The bits of the pixel under it that each value keeps: all of them for the clear pen.
        static constexpr auto kept = [] {
            std::array<u32, 16> bits{};
            bits[clear_pen] = ~0u;
            return bits;
        }();
        const std::array<u32, 16>& pens = pens_[*color];
        const Reach reach = reach_of(tile, code, placed, area);
        const u8* source = reach.source;
        for (int row = 0; row < 8; ++row, source += reach.step_y) {
            Pixel* const to = bitmap_->row<Pixel>(area.min_y + row) + area.min_x;
            for (int column = 0; column < 8; ++column) {
                const u8 value = source[column * reach.step_x];
                to[column] = Pixel((to[column] & kept[value]) | pens[value]);
            }
        }
        return true;
    }

    // Lays the tile's pixels that are not clear where no tile after it has shown. On noise most
    // of its rows lie where every pixel has been settled already.
    template <typename Pixel>
    void settle(const ObjectTile& tile) {
        const Placement placed = placement_of(tile);
        const Rectangle area = placed.within(clip_);
        if (area.empty()) return;
        const u32 code = tile.code % gfx_.element_count;
        if (shows_nothing(code)) return;
        mark_dirty_area(area);

        const std::array<u32, 16>& pens = pens_[*color_of(tile)];
        const Reach reach = reach_of(tile, code, placed, area);
        const size_t stride = size_t(clip_.width());
        u8* marks =
            &settled_[size_t(area.min_y - clip_.min_y) * stride + size_t(area.min_x - clip_.min_x)];
        const u8* source = reach.source;
        const int width = area.width();
        for (int y = area.min_y; y <= area.max_y; ++y, source += reach.step_y, marks += stride) {
            Pixel* const to = bitmap_->row<Pixel>(y) + area.min_x;
            const auto lay = [&](int column) {
                const u8 value = source[column * reach.step_x];
                if (value == clear_pen) return;
                to[column] = Pixel(pens[value]);
                marks[column] = 1;
            };
            if (width != 8) {
                for (int column = 0; column < width; ++column) {
                    if (!marks[column]) lay(column);
                }
                continue;
            }
            // A whole row's marks as one word, a bit for each pixel still open.
            u64 row;
            std::memcpy(&row, marks, sizeof row);
            for (u64 open = ~row & 0x0101010101010101; open != 0; open &= open - 1) {
                lay(std::countr_zero(open) / 8);
            }
        }
    }

    static constexpr u32 colors = 16;  // as many as the attribute's four bits choose

    Bitmap* bitmap_;
    const GraphicsElement& gfx_;
    Rectangle clip_;  // physical
    bool fits_;
    bool settles_ = false;
    std::array<std::array<u32, 16>, colors> pens_{};
    std::array<bool, colors> in_table_{};
    std::vector<u8> settled_;  // a byte for each pixel of the clip, set once a tile has shown there
};

// Each object is a strip of 32 rows of two tiles, which the PROM line of its kind lays out two
// rows to an entry: bit 3 leaves the rows out, bit 2 clear puts the strip back at the object's own
// x, and bits 0-1 choose which group of codes the rows take.
void bublbobl_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    bitmap_fill(bitmap, Machine->pens[255], &visible);
    if (!board.video_enable) return;

    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    static std::vector<ObjectTile> list;
    list.clear();
    int sx = 0;
    for (u32 entry = object_list; entry < video_ram.count(); entry += 4) {
        const u8 o0 = video_ram[entry];
        const u8 gfx_num = video_ram[entry + 1];
        const u8 o2 = video_ram[entry + 2];
        const u8 gfx_attr = video_ram[entry + 3];
        if ((o0 | gfx_num | o2 | gfx_attr) == 0) continue;

        const u32 prom_line = 0x80 + ((gfx_num & 0xe0) >> 1);
        const u32 strip = (gfx_num & 0x1f) * 0x80 + ((gfx_num & 0xa0) == 0xa0 ? 0x1000 : 0);
        for (int yc = 0; yc < 32; ++yc) {
            const u8 p = prom[prom_line + u32(yc / 2)];
            if (bit(p, 3)) continue;
            if (!bit(p, 2)) sx = o2 - (bit(gfx_attr, 6) ? 256 : 0);
            for (int xc = 0; xc < 2; ++xc) {
                const u32 goffs = u32(xc) * 0x40 + strip + u32(yc & 7) * 2 + (p & 3) * 0x10;
                const u8 tile = video_ram[goffs];
                const u8 attr = video_ram[goffs + 1];
                const u32 code = tile + ((attr & 3) << 8) + ((gfx_attr & 0x0f) << 10);
                bool flip_x = bit(attr, 6);
                bool flip_y = bit(attr, 7);
                int x = sx + xc * 8;
                int y = (yc * 8 - o0) & 0xff;
                if (board.flip) {
                    x = 248 - x;
                    y = 248 - y;
                    flip_x = !flip_x;
                    flip_y = !flip_y;
                }
                list.push_back({code, u32(attr & 0x3c) >> 2, flip_x, flip_y, x, y});
            }
        }
        sx += 16;
    }
    ObjectTiles(bitmap).draw(list);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bublbobl_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &video_ram}},
    {0xe000, 0xf7ff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
    {0xf800, 0xf9ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xfa00, 0xfa00, {},            bublbobl_sound_command_w},
    {0xfa80, 0xfa80, {},            watchdog_kick_w},
    {0xfb00, 0xfb00, {},            bublbobl_nmitrigger_w},
    {0xfb40, 0xfb40, {},            bublbobl_bankswitch_w},
    {0xfc00, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &mcu_shared_ram}},
};

constexpr MapRow<u8> boblbobl_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &video_ram}},
    {0xe000, 0xf7ff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
    {0xf800, 0xf9ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xfa00, 0xfa00, {},            bublbobl_sound_command_w},
    {0xfa80, 0xfa80, {},            HANDLER_NOP},
    {0xfb00, 0xfb00, {},            bublbobl_nmitrigger_w},
    {0xfb40, 0xfb40, {},            bublbobl_bankswitch_w},
    {0xfc00, 0xfcff, HANDLER_RAM,   {HANDLER_RAM, &mcu_shared_ram}},
    {0xff00, 0xff00, in_port_0_r,   {}},
    {0xff01, 0xff01, in_port_1_r,   {}},
    {0xff02, 0xff02, in_port_2_r,   {}},
    {0xff03, 0xff03, in_port_3_r,   {}},
};

constexpr MapRow<u8> tokio_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &video_ram}},
    {0xe000, 0xf7ff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
    {0xf800, 0xf9ff, HANDLER_RAM,   {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xfa03, 0xfa03, in_port_0_r,   {}},
    {0xfa04, 0xfa04, in_port_1_r,   {}},
    {0xfa05, 0xfa05, in_port_2_r,   {}},
    {0xfa06, 0xfa06, in_port_3_r,   {}},
    {0xfa07, 0xfa07, in_port_4_r,   {}},
    {0xfa80, 0xfa80, {},            tokio_bankswitch_w},
    {0xfb00, 0xfb00, {},            tokio_videoctrl_w},
    {0xfb80, 0xfb80, {},            bublbobl_nmitrigger_w},
    {0xfc00, 0xfc00, {},            bublbobl_sound_command_w},
};

constexpr MapRow<u8> bublbobl_second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xf7ff, shared_r,    shared_w},
};

constexpr MapRow<u8> tokio_second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x97ff, shared_r,    shared_w},
};

constexpr MapRow<u8> bublbobl_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,        HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r,  YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,    YM2203_data_0_w},
    {0xa000, 0xa000, YM3812_status_0_r,  YM3812_select_0_w},
    {0xa001, 0xa001, {},                 YM3812_data_0_w},
    {0xb000, 0xb000, numbered_latch_r<1>, {}},
    {0xb001, 0xb001, {},                 bublbobl_sound_nmi_enable_w},
    {0xb002, 0xb002, {},                 bublbobl_sound_nmi_disable_w},
    {0xe000, 0xefff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> tokio_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,        HANDLER_RAM},
    {0x9000, 0x9000, numbered_latch_r<1>, {}},
    {0xa000, 0xa000, {},                 bublbobl_sound_nmi_disable_w},
    {0xa800, 0xa800, {},                 bublbobl_sound_nmi_enable_w},
    {0xb000, 0xb000, YM2203_status_0_r,  YM2203_select_0_w},
    {0xb001, 0xb001, YM2203_data_0_r,    YM2203_data_0_w},
    {0xe000, 0xefff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> bublbobl_mcu_map[] = {
    {0x0000, 0x0000, bublbobl_68705_portA_r, bublbobl_68705_portA_w},
    {0x0001, 0x0001, bublbobl_68705_portB_r, bublbobl_68705_portB_w},
    {0x0002, 0x0002, in_port_0_r,            {}},
    {0x0004, 0x0004, {},                     bublbobl_68705_ddrA_w},
    {0x0005, 0x0005, {},                     bublbobl_68705_ddrB_w},
    {0x0010, 0x007f, HANDLER_RAM,            HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

// 8 x 8, two planes in each half of the region, each row a 16-bit word of both.
constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = 16384,
                                     .planes = 4,
                                     .plane_offset = {0, 4, 0x200000, 0x200004},
                                     .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr GraphicsDecodeEntry bublbobl_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
};

void bublbobl_ym2203_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

constexpr YM2203Interface bublbobl_ym2203{.num = 1,
                                          .baseclock = 3'000'000,
                                          .mixing_level = {level_pair(25, 25)},
                                          .irq_handler = {bublbobl_ym2203_irq}};
constexpr YM3526Interface bublbobl_ym3526{.num = 1, .baseclock = 3'000'000, .mixing_level = {25}};
constexpr YM2203Interface tokio_ym2203{.num = 1,
                                       .baseclock = 3'000'000,
                                       .mixing_level = {level_pair(20, 100)},
                                       .irq_handler = {bublbobl_ym2203_irq}};

void construct_board(MachineDescription& md, std::span<const MapRow<u8>> second_map,
                     std::span<const MapRow<u8>> sound_map) {
    mdesc_add_cpu(md, "second", CPU_Z80, 6'000'000)->memory(second_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)->memory(sound_map);
    md.machine_start_fn = bublbobl_machine_start;

    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = bublbobl_graphics;
    mdesc_set_palette(md, 256, 0, nullptr);
    mdesc_set_video(md, nullptr, bublbobl_video_update);
}

void construct_bublbobl(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(bublbobl_map);
    construct_board(md, bublbobl_second_map, bublbobl_sound_map);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 2'000'000)
        ->memory(bublbobl_mcu_map)
        .vblank_irq(bublbobl_mcu_interrupt, 2);
    mdesc_add_sound(md, "ym2203", bublbobl_ym2203);
    mdesc_add_sound(md, "ym3526", bublbobl_ym3526);
}

void construct_boblbobl(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(boblbobl_map).vblank_irq(gen_irq0_hold);
    construct_board(md, bublbobl_second_map, bublbobl_sound_map);
    mdesc_add_sound(md, "ym2203", bublbobl_ym2203);
    mdesc_add_sound(md, "ym3526", bublbobl_ym3526);
}

void construct_tokio(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(tokio_map).vblank_irq(gen_irq0_hold);
    construct_board(md, tokio_second_map, tokio_sound_map);
    md.machine_start_fn = tokio_machine_start;
    mdesc_add_sound(md, "ym2203", tokio_ym2203);
}

// The first bank shows at 0x8000 before the program picks one.
void init_bublbobl() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    std::copy_n(rom.begin() + 0x10000, 0x4000, rom.begin() + 0x8000);
}

// The bootleggers' program waits on the MCU in four places; these calls are taken out.
void init_boblbobl() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (const u32 at : {0x1da71u, 0x1e4afu, 0x1e55du, 0x1f561u})
        std::fill_n(rom.begin() + at, 3, 0);
    init_bublbobl();
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// clang-format off
constexpr auto player_controls(int player) {
    return port(joystick_8way(player, {.left = 0x01, .right = 0x02}), buttons(player, {0x20, 0x10}),
                active_low(0x40, player == 1 ? IPT_START1 : IPT_START2));
}

// What each switch does is known by name only: the bits are not.
constexpr auto bublbobl_switches =
    join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

constexpr auto bublbobl_ports = join(
    port(active_low(0x01, IPT_TILT), active_low(0x02, IPT_SERVICE1), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNUSED)),
    bublbobl_switches,
    amend_port(player_controls(1), 0, active_low(0x8c, IPT_UNUSED)),
    amend_port(player_controls(2), 0, active_low(0x8c, IPT_UNUSED)));

constexpr auto boblbobl_ports = join(
    bublbobl_switches,
    amend_port(player_controls(1), 0, active_low(0x04, IPT_COIN2), active_low(0x08, IPT_COIN1),
               active_low(0x80, IPT_UNUSED)),
    amend_port(player_controls(2), 0, active_low(0x04, IPT_TILT), active_low(0x08, IPT_SERVICE1),
               active_low(0x80, IPT_UNUSED)));

constexpr auto tokio_player(int player) {
    return port(joystick_8way(player, {.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02}),
                buttons(player, {0x20, 0x10}),
                active_low(0x40, player == 1 ? IPT_START1 : IPT_START2),
                active_low(0x80, IPT_UNUSED));
}

constexpr auto tokio_ports = join(
    bublbobl_switches,
    port(active_low(0x01, IPT_TILT), active_low(0x02, IPT_SERVICE1), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNUSED)),
    tokio_player(1), tokio_player(2));

// The graphics are two halves of two planes each; Bubble Bobble fills six chips of each.
template <typename Banked, typename Graphics>
constexpr auto board_roms(const Banked& banked, const Graphics& graphics) {
    return join(rom_region(REGION_TYPE_CPU1, 0x30000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000), banked,
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000),
                rom_region(REGION_TYPE_CPU3, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x8000),
                rom_region(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
                graphics, unnamed_image(REGION_TYPE_PROMS, 0x100));
}
// clang-format on

constexpr auto bublbobl_graphics_roms =
    join(unnamed_series<6>(REGION_TYPE_GFX1, 0, 0x8000, 1),
         unnamed_series<6>(REGION_TYPE_GFX1, 0x40000, 0x8000, 7));

constexpr auto bublbobl_roms =
    join(board_roms(rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x10000),
                    bublbobl_graphics_roms),
         unnamed_image(REGION_TYPE_CPU4, 0x800));

constexpr auto boblbobl_roms =
    board_roms(unnamed_series<2>(REGION_TYPE_CPU1, 0x10000, 0x8000, 2), bublbobl_graphics_roms);

constexpr auto tokio_roms = board_roms(unnamed_series<4>(REGION_TYPE_CPU1, 0x10000, 0x8000, 2),
                                       unnamed_series<16>(REGION_TYPE_GFX1, 0, 0x8000, 1));

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord bublbobl{"bublbobl",     "",
                              "1986",         "Bubble Bobble",
                              taito,          construct_bublbobl,
                              bublbobl_ports, bublbobl_roms,
                              ORIENT_ROT0,    init_bublbobl};

constexpr GameRecord boblbobl{
    "boblbobl",  "bublbobl",         "1986",         "Bubble Bobble (bootleg, set 1)",
    "bootleg",   construct_boblbobl, boblbobl_ports, boblbobl_roms,
    ORIENT_ROT0, init_boblbobl};

constexpr GameRecord tokio{"tokio",     "",         "1986",
                           "Tokio",     taito,      construct_tokio,
                           tokio_ports, tokio_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};

constexpr GameRecord games[] = {
    bublbobl,
    clone_of(bublbobl, "bublbobr", "Bubble Bobble (set 2)"),
    clone_of(bublbobl, "bubbobr1", "Bubble Bobble (set 3)"),
    boblbobl,
    clone_of(boblbobl, "sboblbob", "Bubble Bobble (bootleg, set 2)"),
    tokio,
    clone_of(tokio, "tokiob", "Tokio (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT90}),
};

}  // namespace

extern const GameTable bublbobl_games{games};

}  // namespace vesk
