// The credit bookkeeping of the Namco 6809 boards' custom I/O chips, and what the boards share.
#include "drivers/namco/mappy_board.h"

#include "drivers/namco/galaga_stars.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {

// Turns port readings into the chips' answers and keeps the credit count behind them in one shared
// object. The coin scheme stores raw coins and charges a start in coins, while the credit scheme
// converts coins to credits as they arrive. Both find new presses by comparing a reading with the
// last one, so reading a coin or start offset can change the count.
MappyCredits mappy_credits;
MappyLatches mappy_latches;
MappedRam<u8> mappy_shared;

void mappy_class_start() {
    MappyCredits& c = mappy_credits;
    start_state("mappy_credits", c, c.count, c.slot_coins, c.coin_seen, c.start_seen, c.coin_latch,
                c.start_latch);
    start_state("mappy_latches", mappy_latches, mappy_latches.irq_enabled,
                mappy_latches.io_enabled);
}

u8 mappy_coin(u8 value) {
    MappyCredits& c = mappy_credits;
    if (rising(value, c.coin_seen, 0)) ++c.count;
    c.coin_seen = value;
    return value;
}

u8 mappy_start(u8 value, u32 coins_per_credit, bool keep_bits) {
    MappyCredits& c = mappy_credits;
    for (int n = 0; n < 2; ++n) {
        if (!rising(value, c.start_seen, n)) continue;
        const u32 cost = coins_per_credit * u32(n + 1);
        if (c.count >= cost) {
            c.count -= cost;
        } else if (!keep_bits) {
            value &= u8(~(1u << n));
        }
    }
    // A refused bit is already cleared here, so a start still held down counts as a fresh edge on
    // the next read and succeeds once enough coins are in. With `keep_bits` the bit stays set and
    // the button must be released first.
    c.start_seen = value;
    return value;
}

u32 mappy_shown_credits(const MappyCoinage& coinage, u32 setting) {
    // The floor of 1 prevents a division by zero. At 2 coins for 1 credit, 5 coins show 2 credits.
    const u32 coins = std::max<u32>(coinage.coins(setting), 1);
    return mappy_credits.count * coinage.credits(setting) / coins;
}

u8 mappy_slot_coins(u8 value, const MappyCoinage& slot1, u32 setting1, const MappyCoinage& slot2,
                    u32 setting2, bool cap) {
    MappyCredits& c = mappy_credits;
    const MappyCoinage* tables[2] = {&slot1, &slot2};
    const u32 settings[2] = {setting1, setting2};
    for (int slot = 0; slot < 2; ++slot) {
        if (!rising(value, c.coin_seen, slot)) continue;
        const u32 needed = tables[slot]->coins(settings[slot]);
        // At 2 coins for 1 credit, the first coin leaves 1 here and stops; the second reaches 2,
        // returns the slot to 0 and adds the credit.
        if (++c.slot_coins[slot] < needed) continue;
        c.slot_coins[slot] -= needed;
        c.count += tables[slot]->credits(settings[slot]);
        if (cap) c.count = std::min<u32>(c.count, 99);
    }
    c.coin_seen = value;
    return value;
}

u8 mappy_slot_start(u8 value) {
    MappyCredits& c = mappy_credits;
    for (int n = 0; n < 2; ++n) {
        if (!rising(value, c.start_seen, n)) continue;
        const u32 cost = u32(n + 1);
        if (c.count >= cost) {
            c.count -= cost;
        } else {
            value &= u8(~(1u << n));
        }
    }
    c.start_seen = value;
    return value;
}

u8 credit_digit(u32 which) {
    // The tens wrap at 16 to fit a nibble: a count of 120 gives 12 and 160 gives 0. Up to 99 they
    // stay a decimal digit.
    return u8(which == 0 ? mappy_credits.count / 10 % 16 : mappy_credits.count % 10);
}

std::optional<u8> credit_mode_r(u32 offset, const MappyCoinage& coinage) {
    const u8 switches = input_byte(SWITCHES_A);
    switch (offset) {
    case 0:
        // With the switches at 0xa3, slot 1 uses setting 3 and slot 2 setting 5.
        return mappy_slot_coins(high_nibble(STARTS_AND_COINS) & 3, coinage, switches & 7,
                                (switches >> 5) & 7);
    case 1: return mappy_slot_start(input_byte(STARTS_AND_COINS) & 3);
    case 2:
    case 3: return credit_digit(offset - 2);
    case 4: return low_nibble(STICKS);
    case 5: return input_byte(FIRE) & 3;
    default: return std::nullopt;
    }
}

std::optional<u8> switch_mode_r(u32 offset) {
    switch (offset) {
    case 4: return input_byte(STARTS_AND_COINS) & 3;
    case 5: return low_nibble(STICKS);
    case 7: return input_byte(FIRE) & 3;
    default: return std::nullopt;
    }
}

MappyCell galaga_class_cell(u32 offset, bool flip) {
    const PacmanCell cell = pacman_cell(offset);
    // Flipped, cell (0, 0) lands on (35, 27), the opposite corner.
    return flip ? MappyCell{35 - cell.column, 27 - cell.row} : MappyCell{cell.column, cell.row};
}

void mappy_prom_palette(std::span<const u8> prom) { palette_set_BBGGGRRR(prom.first(32)); }

void construct_mappy_class(MachineDescription& md, int clock, const AddressMap& main,
                           const AddressMap& sound) {
    // The template number selects both the latch and the CPU to interrupt, so it must agree with
    // the CPU's own number.
    mdesc_add_cpu(md, "main", CPU_M6809, clock)->memory(main).vblank_irq(mappy_interrupt<0>);
    mdesc_add_cpu(md, "sound", CPU_M6809, clock)->memory(sound).vblank_irq(mappy_interrupt<1>);
    mappy_class_screen_and_sound(md);
}

void mappy_class_screen_and_sound(MachineDescription& md) {
    md.slices_per_frame = 100;
    mdesc_set_timing(md, 60.606060f, 0);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    mdesc_add_sound(md, "", mappy_namco_interface);
}

}  // namespace vesk
