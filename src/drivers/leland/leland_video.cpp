// The Leland video: a 64 KB video RAM that holds, in each 256-byte row, 320 pixels of 4 bits and
// the next samples of the two onboard DACs; both Z80s reach it through port pairs with an address
// that steps by itself. Under it lies a background of 8 x 8 tiles that the master scrolls, and each
// foreground pixel picks which bank of colours the background pixel under it is seen in.
#include <cstring>
#include <vector>

#include "drivers/driver.h"
#include "drivers/leland/leland.h"

namespace vesk::leland {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int ROWS = 256;            // of video RAM; the last 16 only feed the DACs
constexpr u32 FIRST_SPARE = 0xf000;  // from here on a row is never on the screen
constexpr int DAC_BYTE = 160;        // of a row: DAC 0's sample, then DAC 1's

struct {
    u8 vram[0x10000]{};
    u8 tiles[0x10000]{};  // the Ataxx boards' tile map
    u16 address[2]{};     // the master's and the slave's
    u8 latch[2][2]{};     // each CPU's even and odd byte, for the paired writes
    u16 scroll_x = 0;
    u16 scroll_y = 0;
    u8 gfx_bank = 0;
    u16 rendered = 0;   // the rows of this frame already drawn into the foreground
    u8 dac_enable = 3;  // a DAC is fed while its bit is 0
} video;

// The foreground as the beam has drawn it so far: rows written after the beam passed show next
// frame. Saved with the state, since those rows' video RAM may already hold the next frame's.
u8 foreground[HEIGHT][WIDTH];

Timer* frame_start_timer = nullptr;

// --- The foreground and the DAC feed ------------------------------------------------------------

void render_up_to(int scanline) {
    const int end = std::clamp(scanline, 0, ROWS);
    const int dac_end = end >= HEIGHT ? ROWS : end;
    for (int row = video.rendered; row < std::min(end, HEIGHT); ++row) {
        const u8* bytes = &video.vram[row * 256];
        for (int x = 0; x < WIDTH / 2; ++x) {
            foreground[row][2 * x] = bytes[x] >> 4;
            foreground[row][2 * x + 1] = bytes[x] & 0x0f;
        }
    }
    for (int row = video.rendered; row < dac_end; ++row) {
        for (int dac = 0; dac < 2; ++dac) {
            if (!bit(video.dac_enable, dac))
                onboard_dac_w(dac, video.vram[row * 256 + DAC_BYTE + dac]);
        }
    }
    // Rows fed once: a later write in the same VBLANK does not feed the spare rows again.
    video.rendered = u16(std::max<int>(video.rendered, dac_end));
}

void frame_start_cb(int) {
    video.rendered = 0;
    video.dac_enable = 3;
}

// --- The port pairs -----------------------------------------------------------------------------

enum Function : u32 { PAIR_EVEN_LATCHED = 1, PAIR_ODD_LATCHED = 2, BYTE = 3, ODD = 5, EVEN = 6 };

struct Access {
    u32 function;
    bool increment;
};

constexpr Access decode(PortOrder order, u32 offset) {
    if (order == PortOrder::ataxx) return {(offset >> 1) & 7, bit(offset, 0)};
    return {offset & 7, bit(offset, 3)};
}

// A byte stepped through: even and odd alternate, and the pair advances after the odd one.
void step_byte(u16& address, bool increment) {
    if (increment && (address & 1)) address = u16(address + 2);
    address ^= 1;
}

void step_pair(u16& address, bool increment) {
    if (increment) address = u16(address + 2);
}

// A transparent store keeps the old nibble wherever the new one is 0.
void store(u32 at, u8 data, bool transparent) {
    u8& byte = video.vram[at & 0xffff];
    if (transparent) {
        if ((data & 0xf0) == 0) data |= byte & 0xf0;
        if ((data & 0x0f) == 0) data |= byte & 0x0f;
    }
    byte = data;
}

u8 video_read(int cpu, Access access, u32 offset) {
    u16& address = video.address[cpu];
    switch (access.function) {
    case BYTE: {
        const u8 data = video.vram[address];
        step_byte(address, access.increment);
        return data;
    }
    case ODD: {
        const u8 data = video.vram[address | 1];
        step_pair(address, access.increment);
        return data;
    }
    case EVEN: {
        const u8 data = video.vram[address & ~1u];
        step_pair(address, access.increment);
        return data;
    }
    default:
        error_log_printf("CPU #%d %04x Warning: Unknown video port %02x read (address=%04x)\n", cpu,
                         unsigned(activecpu_get_reg(REG_PC)), unsigned(offset), unsigned(address));
        return 0;
    }
}

void video_write(int cpu, Access access, u32 offset, u8 data, bool transparent) {
    u16& address = video.address[cpu];
    // Rows the beam has passed keep what it saw.
    if (address < FIRST_SPARE) {
        const int scanline = cpu_current_scanline();
        if (address >> 8 < scanline) render_up_to(scanline);
    }
    u8(&latch)[2] = video.latch[cpu];
    const u32 even = address & ~1u;
    const u32 odd = address | 1u;
    switch (access.function) {
    case PAIR_EVEN_LATCHED:
        video.vram[even] = latch[0];
        video.vram[odd] = data;
        step_pair(address, access.increment);
        break;
    case PAIR_ODD_LATCHED:
        video.vram[even] = data;
        video.vram[odd] = latch[1];
        step_pair(address, access.increment);
        break;
    case BYTE:
        store(address, data, transparent);
        step_byte(address, access.increment);
        break;
    case ODD:
        latch[1] = data;
        store(odd, data, transparent);
        step_pair(address, access.increment);
        break;
    case EVEN:
        latch[0] = data;
        store(even, data, transparent);
        step_pair(address, access.increment);
        break;
    default:
        error_log_printf(
            "CPU #%d %04x Warning: Unknown video port %02x write (address=%04x value=%02x)\n", cpu,
            unsigned(activecpu_get_reg(REG_PC)), unsigned(offset), unsigned(address), data);
        break;
    }
}

// The master's writes into the spare rows wait for the next scheduling point.
template <PortOrder Order>
void deferred_master_write_cb(int param) {
    const u32 offset = u32(param) >> 8;
    video_write(MASTER_CPU, decode(Order, offset), offset, u8(param), false);
}

// --- The background -----------------------------------------------------------------------------

// The tiles, a plane in each third (sixth) of region GFX1, one byte a row of a tile, the first
// plane the pens' highest bit; expanded once a run to a byte a pixel, for the composition.
struct {
    std::vector<u8> pixels;  // 64 a tile
    u32 count = 0;
} tiles;

void expand_tiles(int planes) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    const u32 plane_size = u32(rom.size() / u32(planes));
    tiles.count = plane_size / 8;
    tiles.pixels.assign(size_t{tiles.count} * 64, 0);
    for (u32 tile = 0; tile < tiles.count; ++tile) {
        for (u32 y = 0; y < 8; ++y) {
            u8* row = &tiles.pixels[tile * 64 + y * 8];
            for (int plane = 0; plane < planes; ++plane) {
                const u8 byte = rom[u32(plane) * plane_size + tile * 8 + y];
                for (int x = 0; x < 8; ++x) {
                    row[x] |= u8(((byte >> (7 - x)) & 1) << (planes - 1 - plane));
                }
            }
        }
    }
}

// The eight pens of a row of a tile, leftmost first; a region without tiles shows pen 0.
const u8* tile_row(u32 code, u32 y) {
    static constexpr u8 blank[8]{};
    if (tiles.count == 0) return blank;
    return &tiles.pixels[(code % tiles.count) * 64 + (y & 7) * 8];
}

// Composes the clip's rows: the background pen, and over it the foreground's choice of bank.
template <typename CodeAt>
void compose(Bitmap* bitmap, const Rectangle* clip, CodeAt code_at) {
    render_up_to(clip->max_y + 1);
    const std::span<const u32> pens = Machine->pens;
    const u32 fine_x = video.scroll_x & 7;
    const u32 fine_y = video.scroll_y & 7;
    const int first = std::max(clip->min_x, 0);
    const int last = std::min(clip->max_x, WIDTH - 1);
    if (first > last) return;
    u16 out[WIDTH];
    for (int y = std::max(clip->min_y, 0); y <= std::min(clip->max_y, HEIGHT - 1); ++y) {
        const u32 sy = u32(y) + fine_y;
        const u32 row = (video.scroll_y >> 3) + (sy >> 3);
        const u8* const front = foreground[y];
        u32 column = (video.scroll_x >> 3) + ((u32(first) + fine_x) >> 3);
        u32 within = (u32(first) + fine_x) & 7;
        for (int x = first; x <= last; ++column, within = 0) {
            u8 color = 0;
            const u8* const back = tile_row(code_at(column, row, color), sy);
            // A whole tile's row at once, through copies that the compiler keeps in registers.
            if (within == 0 && x + 7 <= last) {
                u8 pen[8];
                u8 bank[8];
                std::memcpy(pen, back, 8);
                std::memcpy(bank, front + x, 8);
                u16 pixels[8];
                for (int i = 0; i < 8; ++i) pixels[i] = u16(pen[i] | color | bank[i] << 6);
                std::memcpy(&out[x - first], pixels, sizeof pixels);
                x += 8;
                continue;
            }
            for (; within < 8 && x <= last; ++within, ++x) {
                out[x - first] = u16(back[within] | color | front[x] << 6);
            }
        }
        bitmap_draw_row16(bitmap, first, y, std::span<const u16>(out, size_t(last - first + 1)),
                          pens);
    }
}

// --- Start, frame end and update ----------------------------------------------------------------

bool start(int planes) {
    start_state("leland_video", video, video.vram, video.tiles, video.address, video.latch,
                video.scroll_x, video.scroll_y, video.gfx_bank, video.rendered, video.dac_enable);
    std::memset(foreground, 0, sizeof foreground);
    state_save_add_u8("leland_video", 0, "foreground", &foreground[0][0], sizeof foreground);
    // A loaded state may hold any byte: a pen is 4 bits.
    ss_register_postload_func([] {
        for (auto& row : foreground) {
            for (u8& pen : row) pen &= 0x0f;
        }
    });
    frame_start_timer = timer_new(frame_start_cb);
    timer_save_schedule(frame_start_timer, "leland_video", "frame_start");
    expand_tiles(planes);
    return true;
}

}  // namespace

bool video_start() { return start(3); }
bool ataxx_video_start() { return start(6); }

void video_eof() {
    render_up_to(HEIGHT);
    timer_arm(frame_start_timer, cpu_time_until_scanline(0));
}

void video_update(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    const u32 bank = video.gfx_bank;
    compose(bitmap, clip, [&](u32 column, u32 row, u8& color) {
        const u32 at =
            (column & 0xff) | ((row << 8) & 0x1f00) | (bit(bank, 3) << 13) | ((row << 9) & 0x1c000);
        const u32 code =
            (map.empty() ? 0 : wrapped(map, at)) | ((row << 2) & 0x300) | (bits(bank, 4, 2) << 10);
        color = u8((code >> 2) & 0x38);
        return code;
    });
}

void ataxx_video_update(Bitmap* bitmap, const Rectangle* clip) {
    compose(bitmap, clip, [](u32 column, u32 row, u8& color) {
        const u32 at = ((row & 0x40) << 9) | ((row & 0x3f) << 8) | (column & 0xff);
        color = 0;
        return ((u32(video.tiles[(at + 0x4000) & 0xffff]) << 8) & 0x7fff) | video.tiles[at];
    });
}

// --- Ports --------------------------------------------------------------------------------------

// The low byte sets address bits 1-8, the high byte bits 9-15; the slave reaches only below
// 0x8000 of them.
template <int Cpu>
void video_address_w(u32 offset, u8 data) {
    u16& address = video.address[Cpu];
    if (!bit(offset, 0)) {
        address = u16((address & 0xfe00) | u32(data) << 1);
    } else {
        address = u16((address & 0x01fe) | u32(Cpu == SLAVE_CPU ? data & 0x7f : data) << 9);
    }
}

template <int Cpu, PortOrder Order>
u8 video_port_r(u32 offset) {
    return video_read(Cpu, decode(Order, offset & 0x1f), offset & 0x1f);
}

template <int Cpu, PortOrder Order>
void video_port_w(u32 offset, u8 data) {
    offset &= 0x1f;
    if (Cpu == MASTER_CPU && video.address[MASTER_CPU] >= FIRST_SPARE) {
        timer_fire_once(0, int(offset << 8 | data), deferred_master_write_cb<Order>);
        return;
    }
    video_write(Cpu, decode(Order, offset), offset, data, Cpu == SLAVE_CPU && bit(offset, 4));
}

template void video_address_w<MASTER_CPU>(u32, u8);
template void video_address_w<SLAVE_CPU>(u32, u8);
template u8 video_port_r<MASTER_CPU, PortOrder::leland>(u32);
template u8 video_port_r<SLAVE_CPU, PortOrder::leland>(u32);
template u8 video_port_r<MASTER_CPU, PortOrder::ataxx>(u32);
template u8 video_port_r<SLAVE_CPU, PortOrder::ataxx>(u32);
template void video_port_w<MASTER_CPU, PortOrder::leland>(u32, u8);
template void video_port_w<SLAVE_CPU, PortOrder::leland>(u32, u8);
template void video_port_w<MASTER_CPU, PortOrder::ataxx>(u32, u8);
template void video_port_w<SLAVE_CPU, PortOrder::ataxx>(u32, u8);

// A change mid-frame first draws the screen down to the master's last interrupt.
void scroll_w(u32 offset, u8 data) {
    u16& scroll = bit(offset, 1) ? video.scroll_y : video.scroll_x;
    const u16 value =
        bit(offset, 0) ? u16((scroll & 0x00ff) | data << 8) : u16((scroll & 0xff00) | data);
    if (value == scroll) return;
    screen_update_partial(last_interrupt_scanline());
    scroll = value;
}

void gfx_bank_w(u8 data) {
    if (data == video.gfx_bank) return;
    screen_update_partial(last_interrupt_scanline());
    video.gfx_bank = data;
}

void dac_enable_and(u8 bits) { video.dac_enable &= bits; }

// The scanline counter stops at 255 through VBLANK.
u8 current_scanline_r(u32) { return u8(std::min(cpu_current_scanline(), 255)); }

u8* tile_ram() { return video.tiles; }

}  // namespace vesk::leland
