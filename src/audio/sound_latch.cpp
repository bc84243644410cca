#include "audio/sound_latch.h"

#include "audio/chip_state.h"
#include "base/bits.h"
#include "base/log.h"
#include "core/timer.h"

namespace vesk {
namespace {

struct Latch {
    u16 value = 0;
    u16 shadow = 0;  // what the word writes have put together
    bool read = false;
};

struct {
    std::array<Latch, 4> latches;
    u16 cleared_value = 0;
} state;

Latch& latch_numbered(int number) { return state.latches[(number - 1) & 3]; }

// The timer's parameter holds the latch's number above the value.
void sound_latch_deliver(int param) {
    const int number = int(bits(param, 16, 8));
    const u16 value = u16(param);
    Latch& latch = latch_numbered(number);
    if (!latch.read && latch.value != value) {
        constexpr const char* names[] = {"", " 2", " 3", " 4"};
        error_log_printf(
            "Warning: sound latch%s written before being read. Previous: %02x, new: %02x\n",
            names[(number - 1) & 3], latch.value, value);
    }
    latch.value = value;
    latch.read = false;
}

void post(int number, u16 value) {
    timer_fire_once(0, int(make_dword(u16(number), value)), sound_latch_deliver);
}

}  // namespace

u16 sound_latch_read(int number) {
    Latch& latch = latch_numbered(number);
    latch.read = true;
    return latch.value;
}

void sound_latch_write(int number, u8 data) { post(number, data); }

void sound_latch_write_word(int number, u16 data, u16 mem_mask) {
    u16& shadow = latch_numbered(number).shadow;
    combine_data(shadow, data, mem_mask);
    post(number, shadow);
}

void sound_latch_clear(int number) { latch_numbered(number).value = state.cleared_value; }

void sound_latch_set_cleared_value(int value) { state.cleared_value = u16(value); }

// A command that is on its way as the state is saved has not landed, and is lost.
void sound_latches_register_state() {
    for (int number = 1; Latch & latch : state.latches) {
        const ChipState save{"soundlatch", number++};
        save("value", latch.value);
        save("shadow", latch.shadow);
        save("read", latch.read);
    }
}

void sound_latches_forget() { state = {}; }

}  // namespace vesk
