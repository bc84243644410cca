// The special-chip blitter of the Williams boards: it copies or fills a rectangle of bytes, two
// pixels each, anywhere in the main CPU's address space, skipping pixels of colour 0, keeping
// either pixel of the destination, or shifting the data right by one pixel on the way.
#include "drivers/williams/williams_blitter.h"

#include "core/bus.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

WilliamsVideo& video = williams_video;
WilliamsVideoSetup& setup = williams_video_setup;

enum Control : u8 {
    SOURCE_COLUMNS = 0x01,
    DESTINATION_COLUMNS = 0x02,
    TRANSPARENT = 0x08,
    SOLID = 0x10,
    SHIFT = 0x20,
    KEEP_ODD = 0x40,
    KEEP_EVEN = 0x80,
};

// The clip family writes nothing from here up while clipping is on.
constexpr u32 clip_address = 0x7400;

u8 swap_nibbles(u8 value) { return u8(value << 4 | value >> 4); }

// Below this, the destination is the video RAM itself; above, whatever the CPU's map has there.
u32 video_window_end() {
    switch (setup.family) {
    case BLITTER_REMAP: return 0x9700;
    case BLITTER_WILLIAMS2: return williams2_palette_paged() ? 0 : 0x9000;
    default: return 0x9800;
    }
}

u8 read_source(u16 address) {
    const u8 data = mem_read<u8>(address);
    return setup.family == BLITTER_REMAP ? wrapped(setup.remap, video.remap_row)[data] : data;
}

// A set bit of `keep` keeps the destination's bit.
void write_destination(u16 address, u8 data, u8 keep) {
    if (keep == 0xff) return;
    if (setup.family == BLITTER_CLIP && video.clip_enabled && address >= clip_address) return;
    if (setup.family == BLITTER_WILLIAMS2 && video.blit_inhibit && address >= 0x9000 &&
        address < 0xc000)
        return;
    if (address < video_window_end()) {
        u8& byte = wrapped(video.videoram, address);
        byte = u8((byte & keep) | (data & ~keep));
    } else {
        mem_write<u8>(address, u8((mem_read<u8>(address) & keep) | (data & ~keep)));
    }
}

struct Pixels {
    bool transparent;
    bool solid;
    u8 color;

    void put(u16 address, u8 source, u8 keep) const {
        if (transparent) {
            if (source == 0) return;
            if (!(source & 0xf0)) keep |= 0xf0;
            if (!(source & 0x0f)) keep |= 0x0f;
        }
        write_destination(address, solid ? color : source, keep);
    }
};

// A row shifted right by one pixel takes one byte more: the first keeps its even pixel, the
// extra one its odd pixel.
void shifted_row(u16 source, u16 destination, int width, u16 source_step, u16 destination_step,
                 const Pixels& pixels, u8 keep) {
    const Pixels swapped{pixels.transparent, pixels.solid, swap_nibbles(pixels.color)};
    u8 previous = 0;
    for (int column = 0; column <= width; ++column) {
        const u8 current = column < width ? read_source(source) : 0;
        u8 k = swap_nibbles(keep);
        if (column == 0) k |= 0xf0;
        if (column == width) k |= 0x0f;
        swapped.put(destination, u8(previous << 4 | current >> 4), k);
        previous = current & 0x0f;
        source = u16(source + source_step);
        destination = u16(destination + destination_step);
    }
}

void blit(u16 source, u16 destination, int width, int height, u8 control) {
    const Pixels pixels{(control & TRANSPARENT) != 0, (control & SOLID) != 0, video.blitter[1]};
    const u8 keep = u8((control & KEEP_EVEN ? 0xf0 : 0) | (control & KEEP_ODD ? 0x0f : 0));
    const u16 source_step = control & SOURCE_COLUMNS ? 256 : 1;
    const u16 destination_step = control & DESTINATION_COLUMNS ? 256 : 1;
    for (int row = 0; row < height; ++row) {
        if (control & SHIFT) {
            shifted_row(source, destination, width, source_step, destination_step, pixels, keep);
        } else {
            u16 s = source, d = destination;
            for (int column = 0; column < width; ++column) {
                pixels.put(d, read_source(s), keep);
                s = u16(s + source_step);
                d = u16(d + destination_step);
            }
        }
        source = u16(source + (control & SOURCE_COLUMNS ? 1 : width));
        destination = control & DESTINATION_COLUMNS
                          ? u16((destination & 0xff00) | ((destination + 1) & 0xff))
                          : u16(destination + width);
    }
}

}  // namespace

void williams_blitter_start(WilliamsBlitterFamily family) { setup.family = family; }

// A write to register 0 starts the chip with what the others hold. A blit that writes over the
// chip's own registers only stores there: the chip is busy with the blit it runs.
void williams_blitter_w(u32 offset, u8 data) {
    u8* const regs = video.blitter;
    regs[offset & 7] = data;
    if ((offset & 7) != 0 || setup.busy) return;

    const u8 x = setup.blitter.xor_value;
    const auto size = [x](u8 reg) {
        const int value = reg ^ x;
        return value == 0 ? 1 : value == 255 ? 256 : value;
    };
    const u16 source = u16(regs[2] << 8 | regs[3]);
    const u16 destination = u16(regs[4] << 8 | regs[5]);
    setup.busy = true;
    blit(source, destination, size(regs[6]), size(regs[7]), data);
    setup.busy = false;

    error_log_printf("---------- Blit %02X--------------PC: %04X\n", data,
                     activecpu_get_reg(REG_PC));
    error_log_printf("Source : %02X %02X\n", regs[2], regs[3]);
    error_log_printf("Dest   : %02X %02X\n", regs[4], regs[5]);
    error_log_printf("W H    : %02X %02X (%d,%d)\n", regs[6], regs[7], regs[6] ^ 4, regs[7] ^ 4);
    error_log_printf("Mask   : %02X\n", regs[1]);
}

}  // namespace vesk
