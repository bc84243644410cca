// Boards that bank their OKI M6295's samples by copying a block of the sample ROM into a fixed
// window of the chip's space, where another board would move the chip's base.
//
//     copy_sample_bank(REGION_TYPE_SOUND1, 0x40000 + bank * 0x10000, 0x10000, 0x30000);
//
// The window is the sample region's own memory, which no saved state holds. A board keeps in its
// state which bank each block of the window holds, and copies them again after a load; a block
// that still holds what the ROMs put there gets those bytes back from a `WindowAsLoaded`.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/regions.h"
#include "core/save_state.h"

namespace vesk {

// A block that would run past the region's end is not copied, since its addresses reach no ROM;
// the result says whether it was.
inline bool copy_sample_bank(int region, u64 from, u32 size, u32 window) {
    const std::span<u8> samples = region_bytes(region);
    if (from + size > samples.size() || u64{window} + size > samples.size()) return false;
    std::copy_n(samples.begin() + std::ptrdiff_t(from), size, samples.begin() + window);
    return true;
}

// The bytes that the ROMs put in a window, taken before the run's first copy over them.
class WindowAsLoaded {
public:
    // At machine start, before anything is copied in this run.
    void start(int region, u32 window, u32 size) {
        region_ = region;
        window_ = window;
        size_ = size;
        loaded_.clear();
    }

    // Before every copy into the window.
    void keep() {
        if (!loaded_.empty()) return;
        const std::span<const u8> samples = region_bytes(region_);
        if (window_ >= samples.size()) return;
        const auto from =
            samples.subspan(window_, std::min<size_t>(size_, samples.size() - window_));
        loaded_.assign(from.begin(), from.end());
    }

    // Puts the ROMs' bytes back in `size` bytes of the window from `offset` on. Before the run's
    // first copy they are there still.
    void restore(u32 offset, u32 size) const {
        if (offset >= loaded_.size()) return;
        const std::span<u8> samples = region_bytes(region_);
        const size_t length = std::min<size_t>(size, loaded_.size() - offset);
        if (window_ + offset + length > samples.size()) return;
        std::copy_n(loaded_.begin() + std::ptrdiff_t(offset), length,
                    samples.begin() + std::ptrdiff_t(window_ + offset));
    }

private:
    int region_ = 0;
    u32 window_ = 0;
    u32 size_ = 0;
    std::vector<u8> loaded_;
};

// A window of `size` bytes that bank n fills from `banks + n * size` of the region, on a board
// whose state keeps the bank the window holds, -1 for what the ROMs put there. A bank past the
// region copies nothing, whatever a loaded state holds.
//
//     window.start(REGION_TYPE_SOUND1, 0x40000, 0x30000, 0x10000);  // at machine start
//     if (window.fill(bank)) board.window_bank = bank;                 // at the bank write
//     window.fill(board.window_bank);                                  // after a load
class BankedWindow {
public:
    void start(int region, u32 banks, u32 window, u32 size) {
        region_ = region;
        banks_ = banks;
        window_ = window;
        size_ = size;
        as_loaded_.start(region, window, size);
    }

    // False for a bank that the region lacks, which leaves the window as it was.
    bool fill(int bank) {
        if (bank < 0) {
            as_loaded_.restore(0, size_);
            return true;
        }
        as_loaded_.keep();
        return copy_sample_bank(region_, banks_ + u64(bank) * size_, size_, window_);
    }

private:
    int region_ = 0;
    u32 banks_ = 0;
    u32 window_ = 0;
    u32 size_ = 0;
    WindowAsLoaded as_loaded_;
};

// A chip's 256 KB as four slots of 64 KB, each filled from a bank beyond them, and the phrase
// table at the start, whose 256 bytes for each slot come with that slot's bank. Which slot wrote
// the table last is not told by the banks, so its 1 KB goes into saved states as it stands; the
// rest of each slot is filled again from the bank that the state names:
//
//     slots[chip].start("example", chip, REGION_TYPE_SOUND1 + chip);
//     slots[chip].keep();  // before each copy into a slot
//     slots[chip].filled(slot, from);  // after it
//     slots[chip].refill();  // after a load
//
// or, for a board of two chips, `start_slotted_windows<slots>("example")` in place of the first
// and the last.
class SlottedWindow {
public:
    static constexpr u32 slot_size = 0x10000;
    static constexpr u32 table_size = 0x400;

    void start(std::string_view module, int instance, int region) {
        region_ = region;
        from_ = {-1, -1, -1, -1};
        as_loaded_.start(region, 0, 4 * slot_size);
        const std::span<u8> samples = region_bytes(region);
        state_save_add(module, instance, "banks", from_);
        if (samples.size() >= table_size)
            state_save_add_u8(module, instance, "table", samples.data(), table_size);
    }

    void keep() { as_loaded_.keep(); }
    void filled(u32 slot, u32 from) { from_[slot % 4] = i32(from); }

    void refill() const {
        const std::span<u8> samples = region_bytes(region_);
        for (u32 slot = 0; slot < 4; ++slot) {
            const u32 skip = slot == 0 ? table_size : 0;
            const u32 to = slot * slot_size + skip;
            if (from_[slot] < 0) {
                as_loaded_.restore(to, slot_size - skip);
                continue;
            }
            const u64 from = u64(from_[slot]) + skip;
            if (from + slot_size - skip > samples.size() || to + slot_size - skip > samples.size())
                continue;
            std::copy_n(samples.begin() + std::ptrdiff_t(from), slot_size - skip,
                        samples.begin() + std::ptrdiff_t(to));
        }
    }

private:
    int region_ = 0;
    std::array<i32, 4> from_{-1, -1, -1, -1};
    WindowAsLoaded as_loaded_;
};

// Starts the windows of a board's two chips, in the sound regions from REGION_TYPE_SOUND1 on, and
// has each filled again after every load.
template <std::array<SlottedWindow, 2>& Chips>
void start_slotted_windows(std::string_view module) {
    for (int chip = 0; chip < 2; ++chip) {
        Chips[size_t(chip)].start(module, chip, REGION_TYPE_SOUND1 + chip);
    }
    ss_register_postload_func([] {
        for (const SlottedWindow& slots : Chips) slots.refill();
    });
}

}  // namespace vesk
