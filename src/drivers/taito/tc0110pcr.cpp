// The TC0110PCR and the TC0360PRI.
#include "drivers/taito/tc0110pcr.h"

#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/common/guest.h"
#include "drivers/taito/taito_chips.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Turns words written through a latch and a data port into palette colours, and holds sixteen
// priority bytes for the video code to read back. A handler fixes the chip, the colour form and
// the latch's unit as template arguments, then `Tc0110pcr::write` stores the raw word and decodes
// it into that chip's stretch of the palette. A data access uses whatever the latch last held, so
// the address must be written first. The priority registers are separate state, with no link to
// the palette chips.
constexpr u32 colors_per_chip = 0x1000;

enum class ColorFormat : u8 { rgb555, bgr555, rgb444 };

// Repeats the top three bits at the bottom, so that the range ends at full white: 0x1f gives 0xff,
// 0x10 gives 0x84 and 0 stays 0.
u8 five_bits(u32 value) {
    const u32 v = value & 0x1f;
    return u8(v << 3 | v >> 2);
}

// The same word means different colours by form: 0x001f is full red as rgb555 and full blue as
// bgr555. In rgb444 the factor 17 spreads 0 to 15 over 0 to 255, and the top four bits are
// ignored.
Rgb decode(u16 word, ColorFormat format) {
    switch (format) {
    case ColorFormat::bgr555: return {five_bits(word >> 10), five_bits(word >> 5), five_bits(word)};
    case ColorFormat::rgb444:
        return {u8(bits(word, 0, 4) * 17), u8(bits(word, 4, 4) * 17), u8(bits(word, 8, 4) * 17)};
    case ColorFormat::rgb555: break;
    }
    return {five_bits(word), five_bits(word >> 5), five_bits(word >> 10)};
}

class Tc0110pcr {
public:
    Tc0110pcr(u32 number, const char* name) : number_(number), name_(name) {}

    void start() {
        // The number keeps the three chips' entries in a saved state apart.
        const std::string module = "TC0110PCR-" + std::to_string(number_);
        start_state(module, state_, state_.ram);
    }

    u16 read(u32 offset) {
        // Gives back the raw word, not the decoded colour. The latch stays where it is, so a
        // second read returns the same entry.
        if (offset == 1) return state_.ram[state_.latch];
        error_log_printf("PC %06x: warning - read %sTC0110PCR address %02x\n",
                         activecpu_get_pc_byte(), name_, offset);
        return 0xff;
    }

    // The latch counts bytes (`byte_address`) or colours.
    void write(u32 offset, u16 data, ColorFormat format, bool byte_address) {
        if (offset == 0) {
            const u32 limit = byte_address ? 0x2000 : 0x1000;
            if (data >= limit) {
                error_log_printf("Write to %sTC0110PCR palette index > 0x%x\n", name_, limit - 1);
            }
            // An index past the end is logged and then wrapped, so the latch stays inside `ram`.
            // As a byte address, 0x0006 and 0x0007 both select colour 3, and 0x2002 wraps to
            // colour 1.
            state_.latch = (byte_address ? data >> 1 : data) & (colors_per_chip - 1);
        } else if (offset == 1) {
            state_.ram[state_.latch] = data;
            set(state_.latch, format);
        } else {
            error_log_printf("PC %06x: warning - write %04x to %sTC0110PCR address %02x\n",
                             activecpu_get_pc_byte(), data, name_, offset);
        }
    }

private:
    void set(u32 index, ColorFormat format) {
        index &= colors_per_chip - 1;
        // Chip 1's entry 5 becomes palette colour 0x1005. The form comes with the write and isn't
        // kept beside the word.
        palette_set_color(number_ * colors_per_chip + index, decode(state_.ram[index], format));
    }

    u32 number_;
    // Goes straight before the chip's name in log lines, hence the trailing space in "second " and
    // the empty name of the first.
    const char* name_;
    struct {
        u16 ram[colors_per_chip] = {};
        u32 latch = 0;  // not saved: the game sets it before each access
    } state_;
};

// Each number must equal the chip's place here, since `start` and `write` pick by place while the
// palette offset comes from the number.
Tc0110pcr chips[3] = {{0, ""}, {1, "second "}, {2, "third "}};

// The colours themselves go into saved states with the palette, each as it was written: giving
// them again from the words after a load would decode them all in one form.
template <int N>
bool start() {
    chips[N].start();
    return true;
}

template <int N, ColorFormat Format, bool ByteAddress = false>
void write(u32 offset, u16 data, u16) {
    chips[N].write(offset, data, Format, ByteAddress);
}

struct {
    u8 registers[16] = {};
} priority;

void priority_w(u32 offset, u8 data) {
    // The register number wraps at 16, so offset 0x12 writes register 2. Offsets above 9 are
    // stored as well as reported.
    priority.registers[offset & 0x0f] = data;
    if (offset > 9) ui_popup_message("write %02x to unused TC0360PRI reg %x", data, offset);
}

}  // namespace

bool tc0110pcr_start() { return start<0>(); }
bool tc0110pcr_1_start() { return start<1>(); }
bool tc0110pcr_2_start() { return start<2>(); }

u16 tc0110pcr_data_r(u32 offset, u16) { return chips[0].read(offset); }
u16 tc0110pcr_1_data_r(u32 offset, u16) { return chips[1].read(offset); }
u16 tc0110pcr_2_data_r(u32 offset, u16) { return chips[2].read(offset); }

void tc0110pcr_byteaddr_w(u32 offset, u16 data, u16 mem_mask) {
    write<0, ColorFormat::rgb555, true>(offset, data, mem_mask);
}
void tc0110pcr_indexed_w(u32 offset, u16 data, u16 mem_mask) {
    write<0, ColorFormat::rgb555>(offset, data, mem_mask);
}
void tc0110pcr_1_indexed_w(u32 offset, u16 data, u16 mem_mask) {
    write<1, ColorFormat::rgb555>(offset, data, mem_mask);
}
void tc0110pcr_2_indexed_w(u32 offset, u16 data, u16 mem_mask) {
    write<2, ColorFormat::rgb555>(offset, data, mem_mask);
}
void tc0110pcr_indexed_bgr_w(u32 offset, u16 data, u16 mem_mask) {
    write<0, ColorFormat::bgr555>(offset, data, mem_mask);
}
void tc0110pcr_indexed_444_w(u32 offset, u16 data, u16 mem_mask) {
    write<0, ColorFormat::rgb444>(offset, data, mem_mask);
}

void tc0360pri_start() { start_state("TC0360PRI", priority, priority.registers); }
void tc0360pri_reg_w(u32 offset, u8 data) { priority_w(offset, data); }
void tc0360pri_reg16_w(u32 offset, u16 data, u16 mem_mask) {
    // A write that touches only the other byte of the word leaves the register as it was.
    if (accessing_low_byte(mem_mask)) priority_w(offset, low_byte(data));
}
void tc0360pri_reg16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) priority_w(offset, high_byte(data));
}
u8 tc0360pri_register(u32 index) { return wrapped(priority.registers, index); }

bool tc0110pcr_present() {
    // The chip is found by its write handlers, so a new one for the first chip has to join this
    // list.
    return taito_map_writes_through(0, {tc0110pcr_byteaddr_w, tc0110pcr_indexed_w,
                                        tc0110pcr_indexed_bgr_w, tc0110pcr_indexed_444_w});
}
bool tc0110pcr_1_present() { return taito_map_writes_through(0, {tc0110pcr_1_indexed_w}); }
bool tc0110pcr_2_present() { return taito_map_writes_through(0, {tc0110pcr_2_indexed_w}); }
bool tc0360pri_present() {
    return taito_map_writes_through(0, {tc0360pri_reg16_w, tc0360pri_reg16_msb_w});
}

}  // namespace vesk
