// What the Namco 6809 boards of 1982-1986 share: Super Pac-Man, Phozon, Mappy and its family,
// Grobda and Gaplus. A main 6809 runs the game, a sound 6809 plays eight voices of wave-table
// sound, and some boards add a third CPU. The main CPU starts, halts and resets the others
// through latches that take their value from the address, not the data.
//
// The controls come through custom I/O chips that the CPU sees as windows of 16 four-bit
// registers: it writes a mode at offset 8 and parameters, and reads the answers from the same
// addresses. What a chip answers differs from game to game, so each game's file has its readers;
// this file has the credit bookkeeping that they share.
#pragma once

#include <optional>

#include "audio/psg/namco.h"
#include "drivers/driver.h"
#include "drivers/namco/namco_controls.h"

namespace vesk {

inline constexpr NamcoInterface mappy_namco_interface{
    .samplerate = 24'000, .voices = 8, .volume = 100, .region = REGION_TYPE_SOUND1};

inline constexpr u32 MAPPY_IO_MODE = 8;  // the offset of a chip's mode in its window

inline u8 input_byte(int port) { return u8(input_port_read(port)); }
inline u8 low_nibble(int port) { return u8(input_port_read(port) & 0x0f); }
inline u8 high_nibble(int port) { return u8((input_port_read(port) >> 4) & 0x0f); }

// --- Credits ------------------------------------------------------------------------------------

// Coins per credit and credits per coin of each setting of the coinage switches.
struct MappyCoinage {
    u8 coins_per_credit[8];
    u8 credits_per_coin[8];

    u32 coins(u32 setting) const { return coins_per_credit[setting % 8]; }
    u32 credits(u32 setting) const { return credits_per_coin[setting % 8]; }
};

// The chips' bookkeeping. The coin scheme counts coins and shows the credits they buy; the credit
// scheme counts the coins of each slot toward a credit.
struct MappyCredits {
    u32 count = 0;  // coins, or credits
    u32 slot_coins[2]{};
    u8 coin_seen = 0;   // what the coin offset last returned, for its rising edges
    u8 start_seen = 0;  // likewise for the starts
    bool coin_latch[2]{};
    bool start_latch[2]{};

    void clear() {
        count = 0;
        slot_coins[0] = slot_coins[1] = 0;
        coin_latch[0] = coin_latch[1] = start_latch[0] = start_latch[1] = false;
    }
};

extern MappyCredits mappy_credits;

struct MappyLatches {
    bool irq_enabled[3]{};
    bool io_enabled = false;  // Dig Dug II's and Druaga's chips answer only while it is set
};

extern MappyLatches mappy_latches;

// Registers the bookkeeping and the latches in saved states; for the machine start.
void mappy_class_start();

inline bool rising(u8 value, u8 before, int n) { return bit(value, n) && !bit(before, n); }

// The coin offset of the coin scheme: a rising edge of bit 0 is a coin.
u8 mappy_coin(u8 value);

// The start offset of the coin scheme: a rising edge of bit 0 buys one credit's coins and of bit 1
// two credits'. A start that finds too few coins returns its bit cleared, unless `keep_bits`.
u8 mappy_start(u8 value, u32 coins_per_credit, bool keep_bits = false);

// The credits that the coins buy.
u32 mappy_shown_credits(const MappyCoinage& coinage, u32 setting);

// The credit scheme: bits 0 and 1 are the two slots, each with its own table and setting.
u8 mappy_slot_coins(u8 value, const MappyCoinage& slot1, u32 setting1, const MappyCoinage& slot2,
                    u32 setting2, bool cap);

// The same, with one table for both slots and the credits held below 100.
inline u8 mappy_slot_coins(u8 value, const MappyCoinage& coinage, u32 setting1, u32 setting2) {
    return mappy_slot_coins(value, coinage, setting1, coinage, setting2, true);
}
u8 mappy_slot_start(u8 value);

// The ports of the boards whose chips count credits per slot (Phozon, Grobda, Gaplus): two banks
// of switches, the starts in bits 0-1 and the coins in bits 4-5, both sticks, then the buttons.
enum CreditBoardPort { SWITCHES_A, SWITCHES_B, STARTS_AND_COINS, STICKS, FIRE };

// The credits' tens, then their units.
u8 credit_digit(u32 which);

// What Phozon's and Grobda's first chip reads in its credit mode (3) at offsets 0 to 5: the coins,
// the starts, the digits, the first stick and the first fire buttons. Empty at other offsets.
std::optional<u8> credit_mode_r(u32 offset, const MappyCoinage& coinage);

// The same chips in their switch mode (1).
std::optional<u8> switch_mode_r(u32 offset);

// --- The CPU latches ----------------------------------------------------------------------------

// A two-address latch: the even address means 0 and the odd one 1.
template <int Cpu>
void mappy_irq_enable_w(u32 offset, u8) {
    mappy_latches.irq_enabled[Cpu] = bit(offset, 0);
}

// A CPU's VBLANK interrupt, while its latch enables it.
template <int Cpu>
void mappy_interrupt() {
    if (mappy_latches.irq_enabled[Cpu]) cpu_set_irq_line(Cpu, 0, LINE_HOLD);
}

// Halts the CPU on the even address and lets it go on the odd one.
template <int Cpu>
void mappy_cpu_enable_w(u32 offset, u8) {
    cpu_drive_halt_line(Cpu, bit(offset, 0) ? LINE_CLEAR : LINE_ASSERT);
}

template <int Cpu>
void mappy_reset_cpu_w(u32, u8) {
    cpu_drive_reset_line(Cpu, LINE_PULSE);
}

// --- The sound CPU ------------------------------------------------------------------------------

// The RAM that the main CPU and the sound CPU share: 0x4040 on the main CPU, 0x0040 on the other.
extern MappedRam<u8> mappy_shared;

// The two-CPU boards' sound CPU: the voices' registers, the shared RAM, its latches and program.
// clang-format off
inline constexpr MapRow<u8> mappy_sound_map[] = {
    {0x0000, 0x003f, HANDLER_RAM,                {namco_8byte_sound_w, &namco_sound_registers}},
    {0x0040, 0x03ff, shared_ram_r<mappy_shared>, shared_ram_w<mappy_shared>},
    {0x2000, 0x2001, {},                         mappy_irq_enable_w<1>},
    {0x2006, 0x2007, {},                         namco_sound_enable_by_address_w},
    {0xe000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

// The 36 x 28 characters of the Galaga-class boards: x and y in cells.
struct MappyCell {
    int x;
    int y;
};
MappyCell galaga_class_cell(u32 offset, bool flip);

// Where a board keeps its three sprite arrays, and how it places them.
struct MappySprites {
    u32 codes_at;   // code, colour
    u32 places_at;  // y, x
    u32 flags_at;   // flips and size, then x bit 8 and disable
    int top = 224;  // the y of a sprite whose y byte is 0
    u32 color_mask = 0xff;
    int left = 40;            // the x byte of a sprite at the left edge
    bool disable_bit = true;  // or a y byte of `hidden_y` hides it
    int hidden_y = -1;
};

// Calls `draw(code, color, flipx, flipy, x, y)` for each 16 x 16 part of each sprite that is on.
// A flipped screen turns each sprite where it stands.
template <typename Draw>
void walk_mappy_sprites(const MappedRam<u8>& ram, const MappySprites& at, Draw draw,
                        bool flip = screen_flipped_x != 0) {
    for (u32 offset = 0; offset < 0x80; offset += 2) {
        const u8 high = ram[at.flags_at + offset + 1];
        if (at.disable_bit ? bit(high, 1) : ram[at.places_at + offset] == at.hidden_y) continue;
        const u8 flags = ram[at.flags_at + offset];
        u32 code = ram[at.codes_at + offset];
        const u32 color = ram[at.codes_at + offset + 1] & at.color_mask;
        const int sx = ram[at.places_at + offset + 1] + 256 * bit(high, 0) - at.left;
        const int sy = at.top - ram[at.places_at + offset];
        const bool flipx = bit(flags, 0) != flip, flipy = bit(flags, 1) != flip;
        const int wide = bit(flags, 2), tall = bit(flags, 3);
        code &= ~u32(wide | tall << 1);
        for (int row = 0; row <= tall; ++row) {
            for (int column = 0; column <= wide; ++column) {
                const u32 part = (flipx ? wide - column : column) + 2 * (flipy ? tall - row : row);
                // The y byte is eight bits and the line count runs on round its 256 lines: a
                // part placed above the top by more than its height shows its upper rows at the
                // bottom.
                const int y = sy - 16 * (tall - row);
                for (const int at : {y, y + 256}) {
                    draw(code + part, color, flipx, flipy, sx + 16 * column, at);
                }
            }
        }
    }
}

// The 32 colours of a PROM in the order of its bytes.
void mappy_prom_palette(std::span<const u8> prom);

// The screen, the timing and the eight voices of every Mappy-class board.
void mappy_class_screen_and_sound(MachineDescription& md);

// The boards of two 6809s: the main CPU and the sound CPU, each with its interrupt latch.
void construct_mappy_class(MachineDescription& md, int clock, const AddressMap& main,
                           const AddressMap& sound);

}  // namespace vesk
