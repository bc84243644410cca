/*
 * Runs a display list from vector memory as soon as the CPU writes to the go address, and turns it
 * into beam positions for the monitor in 16.16 fixed point. `vg_start` has to come first: it picks
 * the generator, maps the two banks that `vector_word` reads and registers the saved state. A go
 * builds a fresh digital or analog runner, which fetches and executes words until it halts or
 * reaches the instruction limit. The cycles it adds up set a timer, and the generator reports busy
 * until that fires or a reset clears the flag. The colour table stands apart from the runs.
 */
#include "video/vector_generator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include "base/bits.h"
#include "base/log.h"
#include "base/noise.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "core/save_state.h"
#include "core/timer.h"
#include "video/artwork.h"

namespace vesk {
namespace {

constexpr u32 BANK_SIZE = 0x2000;
constexpr u32 PAGED_ROM_START = 0x18000;  // in the first CPU's region
constexpr double DVG_CYCLE_TIME = 4.5e-6;
constexpr double AVG_CYCLE_TIME = 1.5e-6;

// The real generators run a circular list until they are reset. Ours gives up well beyond the
// longest list that the monitor could hold.
constexpr int MAX_INSTRUCTIONS = 0x8000;

constexpr u32 WHITE = 0xffffff;
constexpr u32 CYAN = 0x44ffff;

// Outlives the single runs: a runner starts afresh at each go, while the banks, the ROM page and
// the busy flag carry over.
struct Generator {
    VgType type = VgType::digital;
    // Windows of 0x2000 bytes on the word addresses: words 0 to 0xfff fall in the first and 0x1000
    // to 0x1fff in the second, so the 12-bit digital generator reaches only the first. Either may
    // be shorter or empty.
    std::array<std::span<const u8>, 2> banks;
    Rectangle bounds;
    Timer* busy_timer = nullptr;
    bool busy = false;
    u8 rom_page = 0;  // a list that reads the paged ROM before its first STAT reads this one

    bool has_paged_rom() const { return type == VgType::major_havoc || type == VgType::alpha_one; }
};

Generator vg;
// Each is 0xRRGGBB. A status word can name only entries 0 to 15; the sparkle picks from the upper
// 16.
std::array<u32, 32> vg_colors;

// An offset past the end gives an empty span, since `subspan` must not start beyond the end.
std::span<const u8> bytes_from(std::span<const u8> bytes, size_t offset) {
    return bytes.subspan(std::min(offset, bytes.size()));
}

// The vector ROM follows the vector RAM in the CPU's region, and the generator reads both.
std::span<const u8> vector_memory() {
    const u8* start = vectorram ? vectorram : reinterpret_cast<const u8*>(vectorram16);
    if (!start) return {};
    // `std::less` orders pointers into unrelated blocks, which a bare `<` does not promise.
    constexpr std::less<const u8*> before;
    for (const MemoryRegion& region : Machine->regions) {
        if (!region.base) continue;
        const u8* end = region.base + region.capacity;
        if (!before(start, region.base) && before(start, end)) return {start, end};
    }
    // Memory that lies in no region is bounded by its declared size.
    return {start, vectorram_size};
}

// Page 3, for example, starts at 0x18000 + 3 * 0x2000 = 0x1e000. The span follows from the page
// number, so the two must change together.
void select_rom_page(u32 page) {
    vg.rom_page = u8(page % 4);
    vg.banks[1] =
        bytes_from(region_backing(REGION_TYPE_CPU1), PAGED_ROM_START + vg.rom_page * BANK_SIZE);
}

// Word 0x1234 is byte 0x2468, which is offset 0x468 of bank 1. A word that does not fit in its
// bank reads as 0. The address must be below 0x2000, which the runners' masks ensure.
u16 vector_word(u32 address) {
    const std::span<const u8> bank = vg.banks[2 * address / BANK_SIZE];
    const u32 offset = 2 * address % BANK_SIZE;
    if (offset + 2 > bank.size()) return 0;
    return vg.type == VgType::star_wars ? load_be<u16>(&bank[offset]) : load_le<u16>(&bank[offset]);
}

// A z of 15 gives 240, or 180 with translucency.
int scaled_intensity(u32 z) { return int(z) * (run_options.translucency ? 12 : 16); }

u32 vg_sparkle_color() { return vg_colors[16 + machine_noise.below(16)]; }

// What the two generators share: program counter, return stack and beam.
class ListRunner {
protected:
    explicit ListRunner(unsigned address_bits) : address_mask_(low_mask(address_bits)) {}

    // Gives the cycles that the list took.
    template <typename Step>
    int run_list(Step step) {
        // The old list is given up here, so a run that should keep the picture has to return
        // earlier.
        vector_new_list();
        for (int n = 0; n < MAX_INSTRUCTIONS; ++n) {
            step(fetch());
            if (halted_) return cycles_;
        }
        // A list that loops over tiny moves adds few cycles, so the time is raised to at least one
        // cycle for each instruction run.
        return std::max(cycles_, MAX_INSTRUCTIONS);
    }

    // The counter moves on before the word is executed, so the second word of a long vector is
    // simply the next fetch, and a call saves the address after itself.
    u16 fetch() {
        const u16 word = vector_word(pc_);
        jump(pc_ + 1);
        return word;
    }

    // The mask also strips the opcode: the digital JMPL 0xe123 goes to 0x123. A counter that runs
    // off the end wraps to 0.
    void jump(u32 address) { pc_ = address & address_mask_; }

    void call(u32 address) {
        stack_[depth_++] = pc_;
        jump(address);
        // Stops once the eighth entry is filled, so no later push can write past the array. A list
        // can thus use seven nested calls.
        if (depth_ == stack_.size()) {
            error_log_printf("\n*** Vector generator stack overflow! ***\n");
            halt();
        }
    }

    void leave() {
        if (depth_ > 0) return jump(stack_[--depth_]);
        error_log_printf("\n*** Vector generator stack underflow! ***\n");
        halt();
    }

    void halt() { halted_ = true; }

    // The generators count y upward.
    void move_beam(int dx, int dy) {
        // Unsigned sums wrap where signed ones would overflow.
        x_ += u32(dx);
        y_ -= u32(dy);
    }

    u32 x_ = 0;  // 16.16 fixed point
    u32 y_ = 0;
    int cycles_ = 1;

private:
    u32 address_mask_;
    u32 pc_ = 0;
    std::array<u32, 8> stack_{};
    size_t depth_ = 0;
    bool halted_ = false;
};

// Draws in one colour, entry 1. A vector's scale is its own plus the global one from the last
// LABS.
class DigitalGenerator : ListRunner {
public:
    DigitalGenerator() : ListRunner(12) {}

    int run() {
        return run_list([this](u16 word) { execute(word); });
    }

private:
    // The opcodes below LABS are long vectors, and give the scale.
    enum Opcode { LABS = 0xa, HALT, JSRL, RTSL, JMPL, SVEC };

    // Vectors here have a sign bit beside the magnitude, not two's complement: 0x401 is -1.
    static int with_sign(u32 magnitude, bool negative) {
        return negative ? -int(magnitude) : int(magnitude);
    }

    void execute(u16 word) {
        switch (word >> 12) {
        case LABS: return load_position(word, fetch());
        case HALT: return halt();
        case JSRL: return call(word);
        case RTSL: return leave();
        case JMPL: return jump(word);
        case SVEC: return short_vector(word);
        default: return long_vector(word, fetch());
        }
    }

    // The first word holds y and the second x, as in long vectors, but in two's complement. y is
    // taken from the bottom of the area, so a larger value lies higher.
    void load_position(u16 first, u16 second) {
        x_ = u32(sign_extend(second, 12) - vg.bounds.min_x) << 16;
        y_ = u32(vg.bounds.max_y - sign_extend(first, 12)) << 16;
        global_scale_ = second >> 12;
    }

    void long_vector(u16 first, u16 second) {
        draw(with_sign(bits(second, 0, 10), bit(second, 10)),
             with_sign(bits(first, 0, 10), bit(first, 10)), first >> 12, second >> 12);
    }

    // Lengths count in steps of 256 and the scale runs from 2 to 5. A length field of 1 at scale
    // 2, with no global scale, moves 256 >> 7 = 2 units.
    void short_vector(u16 word) {
        draw(with_sign(bits(word, 0, 2) << 8, bit(word, 2)),
             with_sign(bits(word, 8, 2) << 8, bit(word, 10)), 2 + bit(word, 11) + 2 * bit(word, 3),
             bits(word, 4, 4));
    }

    void draw(int dx, int dy, u32 own_scale, u32 z) {
        // The sum wraps at 16, so a global scale of 15 acts as -1: 5 + 15 gives 4. At 9 a vector
        // has its full length and each step below halves it; 10 to 15 become -1, a shift by 10.
        int scale = int((own_scale + global_scale_) & 15);
        if (scale > 9) scale = -1;
        move_beam(dx << 16 >> (9 - scale), dy << 16 >> (9 - scale));
        cycles_ += scale;
        vector_append_point(int(x_), int(y_), vg_colors[1], scaled_intensity(z));
    }

    u32 global_scale_ = 0;
};

// Colour, intensity and scale hold from one status or scale word to the next, and start over with
// each list.
class AnalogGenerator : ListRunner {
public:
    AnalogGenerator() : ListRunner(13) {}

    int run() {
        // Giving 1 before any new list is begun makes `vg_go_w` neither count the run nor turn
        // busy.
        if (vector_word(0) == 0 && vector_word(1) == 0) {
            error_log_printf("VGO with zeroed vector memory\n");
            return 1;
        }
        if (vg.has_paged_rom() && vector_word(0) == IDLE_LIST) return 1;
        center_beam();
        return run_list([this](u16 word) { execute(word); });
    }

private:
    enum Opcode { VCTR, HALT, SVEC, STAT_OR_SCAL, CNTR, JSRL, RTSL, JMPL };

    // The paged boards start this list between frames; it must not blank the picture.
    static constexpr u16 IDLE_LIST = 0xafe2;

    void execute(u16 word) {
        const u32 target = bits(word, 0, 13);
        switch (word >> 13) {
        case VCTR: return long_vector(word, fetch());
        case HALT: return halt();
        case SVEC: return short_vector(word);
        case STAT_OR_SCAL: return bit(word, 12) ? set_scale(word) : set_status(word);
        // Intensity 0 lists the move without a line, so the next vector starts from the centre.
        case CNTR: center_beam(); return vector_append_point(int(x_), int(y_), 0, 0);
        // A target of 0 ends the list instead of starting it over from its first word.
        case JSRL: return target == 0 ? halt() : call(target);
        case RTSL: return leave();
        case JMPL: return target == 0 ? halt() : jump(target);
        }
    }

    void center_beam() {
        x_ = u32((vg.bounds.min_x + vg.bounds.max_x) / 2) << 16;
        y_ = u32((vg.bounds.min_y + vg.bounds.max_y) / 2) << 16;
    }

    // Quantum has 12 bits of length and four of z; the others have 13 and three, doubled to the
    // even values 0 to 14.
    void long_vector(u16 first, u16 second) {
        if (vg.type == VgType::quantum) {
            draw(sign_extend(second, 12), sign_extend(first, 12), second >> 12);
        } else {
            draw(sign_extend(second, 13), sign_extend(first, 13), bits(second, 13, 3) * 2);
        }
    }

    void short_vector(u16 word) {
        if (vg.type == VgType::quantum) return;
        // Five signed bits, doubled, give -32 to 30 units before scaling.
        draw(sign_extend(word, 5) * 2, sign_extend(word >> 8, 5) * 2, bits(word, 5, 3) * 2);
    }

    int intensity(u32 z) const {
        if (vg.type == VgType::star_wars) {
            // A z of 14 under a status of 255 gives 3570 / 8 = 446, cut to 255.
            return std::min(int(z * status_z_) / (run_options.translucency ? 12 : 8), 255);
        }
        // A z of 0 is kept apart, since 0 ^ 0x15 would light the dark moves.
        if (vg.type == VgType::alpha_one) return scaled_intensity(z == 0 ? 0 : z ^ 0x15);
        // 2 means the last status word's intensity; where z is doubled, that is a field of 1.
        return scaled_intensity(z == 2 ? status_z_ : z);
    }

    void draw(int dx, int dy, u32 z) {
        dx *= flip_x_ ? -scale_ : scale_;
        dy *= scale_;
        move_beam(dx, dy);
        // Time goes by the longer axis in whole units, so a vector shorter than one unit takes
        // none.
        cycles_ += std::max(std::abs(dx), std::abs(dy)) >> 16;
        if (sparkle_) {
            vector_append_point_callback(int(x_), int(y_), vg_sparkle_color, intensity(z));
        } else {
            vector_append_point(int(x_), int(y_), vg_colors[color_], intensity(z));
        }
    }

    void set_status(u16 word) {
        const bool wide_z = vg.type == VgType::star_wars;
        color_ = wide_z ? bits(word, 8, 3) : bits(word, 0, 4);
        status_z_ = wide_z ? bits(word, 0, 8) : bits(word, 4, 4);
        // The sparkle is on while bit 11 is clear here, but while it is set on the paged boards.
        if (vg.type == VgType::tempest) sparkle_ = !bit(word, 11);
        if (vg.has_paged_rom()) {
            sparkle_ = bit(word, 11);
            flip_x_ = bit(word, 10);
            select_rom_page(bits(word, 8, 2));
        }
        // Colour 0 keeps the landscape out of the radar's band.
        if (vg.type == VgType::battle_zone) clip_above(color_ != 0 ? vg.bounds.min_y : 80);
    }

    void set_scale(u16 word) {
        // A 16.16 factor: a low byte of 0 gives 0xff00, just under 1, and the next three bits say
        // how often to halve it. Halved once it is 0x7f80, so a vector of 100 moves about 49.8
        // units.
        scale_ = int(bits(~word, 0, 8) << 8 >> bits(word, 8, 3));
        if (vg.has_paged_rom() && bit(word, 11)) {
            error_log_printf("CLIP %d\n", 1 << 11);
            // Starts true, so a list's first toggle opens the whole area and the second confines
            // it.
            window_ = !window_;
            const int window_top = vg.type == VgType::major_havoc ? 72 : 131;
            clip_above(window_ ? window_top : vg.bounds.min_y);
        }
    }

    static void clip_above(int top) {
        vector_append_clip(vg.bounds.min_x << 16, top << 16, vg.bounds.max_x << 16,
                           vg.bounds.max_y << 16);
    }

    // Vectors before the first scale word have no length.
    int scale_ = 0;
    u32 color_ = 0;
    u32 status_z_ = 0;
    bool sparkle_ = false;
    bool flip_x_ = false;
    bool window_ = true;
};

// A gun's two inputs, each lit while its bit is clear.
u32 strong(u32 data, unsigned n) { return bit(data, n) ? 0 : 0xee; }
// Together with `strong` this makes 0xff at most, so a gun's sum never carries into the next one.
u32 weak(u32 data, unsigned n) { return bit(data, n) ? 0 : 0x11; }

void set_color(u32 index, u32 red, u32 green, u32 blue) {
    vg_colors[index % vg_colors.size()] = red << 16 | green << 8 | blue;
}

}  // namespace

bool vg_start(VgType type) {
    if (vectorram_size == 0) {
        error_log_printf("Error: vectorram_size not initialized\n");
        return false;
    }
    // Relies on the enum's order, with `digital` first and `plain_analog` last.
    if (type < VgType::digital || type > VgType::plain_analog) {
        error_log_printf("Error: unknown Atari Vector Game Type\n");
        return false;
    }
    const std::span<const u8> memory = vector_memory();
    vg = {.type = type,
          .banks = {memory, bytes_from(memory, BANK_SIZE)},
          .bounds = Machine->visible_area,
          .busy_timer = timer_new([](int) { vg.busy = false; })};
    state_save_add("vector_generator", 0, "busy", vg.busy);
    state_save_add("vector_generator", 0, "colors",
                   vg_colors);  // a game writes its colour RAM seldom
    timer_save_schedule(vg.busy_timer, "vector_generator", "busy");
    if (vg.has_paged_rom()) {
        select_rom_page(0);
        state_save_add("vector_generator", 0, "rom page", vg.rom_page);
        // A saved state holds only the page number, so the span has to be worked out again after
        // loading.
        ss_register_postload_func([] { select_rom_page(vg.rom_page); });
    }
    // Matches the 16.16 beam of both runners.
    vector_set_fraction_bits(16);
    if (!vector_video_start()) return false;
    vector_add_color_callback(vg_sparkle_color);
    return true;
}

void vg_forget() {
    vg = {};
    vg_colors = {};
}

// The list is finished on return, but the generator stays busy for its time: 1000 analog cycles
// last 1.5 ms. A go while busy is ignored.
void vg_go_w(u32, u8) {
    if (vg.busy) return;
    const bool digital = vg.type == VgType::digital;
    const int cycles = digital ? DigitalGenerator().run() : AnalogGenerator().run();
    // This also holds for an analog list that ran but had no vector of a whole unit.
    if (!digital && cycles < 2) return;
    ++vector_update_count;
    vg.busy = true;
    timer_arm(vg.busy_timer, cycles * (digital ? DVG_CYCLE_TIME : AVG_CYCLE_TIME));
}

void vg_go_word_w(u32, u16, u16) { vg_go_w(0, 0); }
// The lines already listed stay, and the next go is accepted at once.
void vg_reset_w(u32, u8) { vg.busy = false; }
void vg_reset_word_w(u32, u16, u16) { vg_reset_w(0, 0); }
u8 vg_done_r(u32) { return !vg.busy; }

// Writing 0 lights every input and gives 0xffeeee; 0x07 leaves only bit 3 clear and gives
// 0xee0000.
void vg_colorram_w(u32 offset, u8 data) {
    set_color(offset, weak(data, 2) + strong(data, 3), strong(data, 1), strong(data, 0));
}

// 0x0c has just the two red bits clear and gives 0xff0000.
void vg_colorram2_w(u32 offset, u8 data) {
    set_color(offset, weak(data, 0) + strong(data, 1), strong(data, 3), strong(data, 2));
}

void vg_colorram16_w(u32 offset, u16 data, u16 mem_mask) {
    // The colour is in the low byte, so a write to the high byte alone must change nothing.
    if (!accessing_low_byte(mem_mask)) return;
    set_color(offset & 15, strong(data, 3), weak(data, 0) + strong(data, 1), strong(data, 2));
}

void vg_palette_white(std::span<u8>, std::span<u16>, std::span<const u8>) { vg_colors.fill(WHITE); }
void vg_palette_cyan(std::span<u8>, std::span<u16>, std::span<const u8>) { vg_colors.fill(CYAN); }

void vg_palette_rgb(std::span<u8>, std::span<u16>, std::span<const u8>) {
    // Entry 4 is red and entry 7 white, and the pattern repeats every 8 entries.
    for (u32 i = 0; i < vg_colors.size(); ++i) {
        set_color(i, 0xff * bit(i, 2), 0xff * bit(i, 1), 0xff * bit(i, 0));
    }
}

void vg_palette_white_backdrop(std::span<u8>, std::span<u16>, std::span<const u8>) {
    artwork_load_backdrop("bzone.png", 0);
    vg_colors.fill(WHITE);
}

void vg_palette_cyan_backdrop(std::span<u8>, std::span<u16>, std::span<const u8>) {
    artwork_load_backdrop("astdelux.png", 0);
    vg_colors.fill(CYAN);
}

}  // namespace vesk
