// Libble Rabble and Toypop: the Namco 6809 board with a 68000 beside the main and sound CPUs. The
// 68000 paints a 288 x 224 picture of four-bit pixels under the characters and the Mappy-style
// sprites; the main CPU starts and stops it and shares 2 KB of RAM with it.
#include "drivers/namco/mappy_board.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

MappedRam<u8> ram;         // 0x0000 to 0x7fff of the main CPU
MappedRam<u8> io;          // the custom I/O chips' 64-byte window
// toypop_m68000_sharedram_r and toypop_m68000_sharedram_w give the 68000 the same bytes at
// 0x100000.
MappedRam<u8> m68k_block;  // 0x2800 to 0x2fff
MappedRam<u16> image;      // the 68000's picture: two pixels a word, in bits 8-11 and 0-3

// The main CPU sets the palette bank; the 68000 sets the flip and its own interrupt enable. The
// video code reads the first two when it draws, so a change shows at the next update.
struct {
    u8 palette_bank = 0;
    bool flip = false;
    bool m68k_irq_enabled = false;
} board;

// --- The custom I/O chips -----------------------------------------------------------------------

// Toypop keeps its own credits; the chips hand over the controls and the switches.
u8 toypop_customio_r(u32 offset) {
    // The program writes the window as plain RAM, and byte 8 of it chooses the mode. In mode 5
    // these offsets give fixed answers; in the other modes the controls appear. Offsets not listed
    // read back what was last written.
    if (io[8] == 5) {
        switch (offset) {
        case 0x02: return 0x0f;
        case 0x06: return 0x0c;
        case 0x10:
        case 0x20: return 6;
        case 0x11:
        case 0x21: return 9;
        default: return io[offset];
        }
    }
    // Each port is split into two four-bit halves: port 0 gives the coins at 0x04 and the first
    // player's stick at 0x05, and port 1 gives the second stick at 0x06 and the buttons and starts
    // at 0x07.
    switch (offset) {
    case 0x04: return low_nibble(0);
    case 0x05: return high_nibble(0);
    case 0x06: return low_nibble(1);
    case 0x07: return high_nibble(1);
    case 0x10: return low_nibble(2);
    case 0x11: return high_nibble(2);
    case 0x12: return low_nibble(3);
    case 0x13: return high_nibble(3);
    default: return io[offset];
    }
}

// The lists have eight entries, one for each value of the three Coin A switches. Slot 2 has four
// for its two Coin B switches. A shorter list would be read past its end.
constexpr MappyCoinage liblrabl_slot1{{1, 2, 1, 3, 1, 2, 1, 3}, {1, 1, 3, 1, 2, 3, 6, 2}};
constexpr MappyCoinage liblrabl_slot2{{1, 1, 1, 2}, {1, 7, 5, 1}};

u8 liblrabl_customio_r(u32 offset) {
    // Byte 0x18 chooses the mode here: 7 gives fixed answers, 1 runs the coins and controls, and
    // any other value leaves the window as plain RAM.
    const u8 mode = io[0x18];
    if (mode == 7) {
        switch (offset) {
        case 0x02: return 0x0f;
        case 0x06: return 0x0c;
        case 0x12: return 0x0e;
        case 0x27: return 6;
        default: return io[offset];
        }
    }
    if (mode != 1) return io[offset];
    switch (offset) {
    case 0x00:
        // The switch bits are shifted down to make an index: 0xa0 in port 1 gives entry 5 of slot
        // 1, and 0x10 in port 0 gives entry 2 of slot 2.
        return mappy_slot_coins(low_nibble(3), liblrabl_slot1, (input_byte(1) & 0xe0) >> 5,
                                liblrabl_slot2, (input_byte(0) & 0x18) >> 3, false);
    case 0x01: return mappy_slot_start(high_nibble(3));
    case 0x02:
    case 0x03: return credit_digit(offset - 2);
    // Each player has two sticks, one in each half of a port. The right ones answer at 0x04 and
    // 0x06, the left ones at 0x22 and 0x24.
    case 0x04: return high_nibble(4);
    case 0x06: return high_nibble(5);
    case 0x10: return high_nibble(1);
    case 0x11: return low_nibble(0);
    case 0x12: return high_nibble(0);
    case 0x13: return low_nibble(1);
    case 0x22: return low_nibble(4);
    case 0x24: return low_nibble(5);
    case 0x27: return low_nibble(2);
    default: return io[offset];
    }
}

// --- The sound CPU ------------------------------------------------------------------------------

// The sound CPU waits for its next interrupt by polling this byte of the shared RAM until it is
// no longer 0: once it reads 0 there, nothing runs until the interrupt.
constexpr u32 sound_idle_at = 0x61;
// The address lies in the sound program. A program that polled from another address would still
// run correctly, but the wait would not be skipped.
constexpr u32 sound_idle_pc = 0xe4df;

// The test of the program counter keeps other reads of this byte from stopping the CPU. The value
// is returned either way, so the program sees what plain RAM would give.
u8 toypop_sound_sharedram_r(u32) {
    const u8 value = mappy_shared[sound_idle_at];
    if (value == 0 && activecpu_get_reg(REG_PREVIOUSPC) == sound_idle_pc) cpu_spinuntil_int();
    return value;
}

// --- The CPU latches ----------------------------------------------------------------------------

template <int Cpu, bool On>
void irq_enable_w(u32, u8) {
    // The address alone decides; the data is ignored. Switching off also lowers the line, or a
    // request raised before the write could still be taken after it.
    mappy_latches.irq_enabled[Cpu] = On;
    if (!On) cpu_set_irq_line(Cpu, 0, LINE_CLEAR);
}

// CPU 1 is the sound CPU and CPU 2 the 68000. The main program stops one by asserting its line and
// lets it go by clearing it.
template <int Cpu, int State>
void reset_line_w(u32, u8) {
    cpu_drive_reset_line(Cpu, State);
}

// The bank comes from the address: a write to 0xa000 chooses 0 and one to 0xa001 chooses 1,
// whatever the data.
void toypop_palettebank_w(u32 offset, u8) { board.palette_bank = offset & 1; }

// A loaded state may hold any byte.
u32 palette_bank() { return board.palette_bank & 1u; }

// The same pattern as irq_enable_w, but for level 6 of the 68000, which switches its own
// interrupt.
template <bool On>
void m68k_irq_enable_w(u32, u16, u16) {
    board.m68k_irq_enabled = On;
    if (!On) cpu_set_irq_line(2, 6, LINE_CLEAR);
}

// Runs at the 68000's vertical blank. The line is held until the CPU takes the interrupt, so a
// short masked stretch does not lose it.
void toypop_m68000_interrupt() {
    if (board.m68k_irq_enabled) cpu_set_irq_line(2, 6, LINE_HOLD);
}

// The 68000 sees the shared RAM a byte to a word, on the low lane.
u16 toypop_m68000_sharedram_r(u32 offset, u16) { return m68k_block[offset]; }
// A write to the high byte alone changes nothing. The word at 0x100002 is offset 1, which the main
// CPU sees as 0x2801.
void toypop_m68000_sharedram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) m68k_block[offset] = u8(data);
}

// The address carries the value: 0x18fffc sets the picture upright and 0x18fffe turns it.
void toypop_flipscreen_w(u32 offset, u16, u16) { board.flip = offset & 1; }

// Four pixels of the picture in a word: those of two image words.
u16 toypop_merged_background_r(u32 offset, u16) {
    // Image words 0x0a0b and 0x0c0d read as 0xabcd, the leftmost pixel on top.
    const u16 w0 = image[2 * offset], w1 = image[2 * offset + 1];
    return u16((w0 & 0xf00) << 4 | (w0 & 0x0f) << 8 | (w1 & 0xf00) >> 4 | (w1 & 0x0f));
}

void toypop_merged_background_w(u32 offset, u16 data, u16 mem_mask) {
    // The high byte holds the first two pixels and belongs to the even image word. Writing 0xabcd
    // stores 0x0a0b there and 0x0c0d in the next. Since each byte has a word of its own, a byte
    // write leaves the other two pixels alone.
    if (accessing_high_byte(mem_mask))
        image[2 * offset] = u16((data & 0xf00) >> 8 | (data & 0xf000) >> 4);
    if (accessing_low_byte(mem_mask))
        image[2 * offset + 1] = u16((data & 0x0f) | (data & 0xf0) << 4);
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0400;
// The three tables are offsets into ram, 0x800 apart, so they move with nothing but the RAM's own
// mapping.
constexpr MappySprites sprites{.codes_at = 0x0f80,
                               .places_at = 0x1780,
                               .flags_at = 0x1f80,
                               .top = 217,
                               .left = 71,
                               .disable_bit = false,
                               .hidden_y = 0xe9};

void palette_init_toypop(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    // Three blocks of 256 entries: the characters in bank 0, the characters in bank 1, and the
    // sprites. A character PROM byte of 0x05 becomes colour 0x75 in the first block and 0xf5 in
    // the second. The sprite bytes are used as they are, so the bank does not touch them.
    for (u32 i = 0; i < 256; ++i) {
        colortable[i] = prom[0x300 + i] | 0x70;
        colortable[256 + i] = prom[0x300 + i] | 0xf0;
        colortable[512 + i] = prom[0x500 + i];
    }
}

// Nothing needs setting up, because each update draws straight onto the frame and keeps no picture
// of its own.
bool toypop_video_start() { return true; }

// The picture takes its 16 colours from 0x60 in bank 0 and from 0xe0 in bank 1, just below the
// characters' 16.
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const u32 base = 0x60 + 0x80 * palette_bank();
    u32 pens[16];
    for (u32 pixel = 0; pixel < 16; ++pixel) pens[pixel] = Machine->pens[base + pixel];
    for (int y = clip->min_y; y <= std::min(clip->max_y, 223); ++y) {
        u8 row[288];
        for (u32 w = 0; w < 144; ++w) {
            const u32 n = u32(y) * 144 + w;
            // Flipped, the words are read backwards from the last, and the two pixels in each
            // change places as well. Both are needed for a half turn: the top left pixel is then
            // the second one of word 0x7eff.
            const u16 word = board.flip ? image[0x7eff - n] : image[0x100 + n];
            const u8 first = u8((word >> 8) & 0x0f), second = u8(word & 0x0f);
            row[2 * w] = board.flip ? second : first;
            row[2 * w + 1] = board.flip ? first : second;
        }
        bitmap_draw_row8(bitmap, 0, y, row, pens);
    }
}

void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = board.flip;
    // The RAM covers 36 columns by 28 rows in three parts. Offsets below 0x40 are the two right
    // columns, at x 272 and 280; 0x40 to 0x3bf are the middle 32 columns, row by row; the rest are
    // the two left columns, at x 0 and 8. Offset 2 lands at (272, 0), offset 0x40 at (16, 0) and
    // 0x3fd at (8, 216). The side columns also hold cells that fall above or below the screen,
    // which the clip removes.
    for (u32 offs = 0x3fd; offs >= 2; --offs) {
        int x, y = int(offs & 31) * 8 - 16;
        if (offs < 0x40) {
            x = int(offs >> 5) * 8 + 272;
        } else if (offs < 0x3c0) {
            x = int(offs & 31) * 8 + 16;
            y = int(offs >> 5) * 8 - 16;
        } else {
            x = int(offs >> 5) * 8 - 240;
        }
        // A cell is 8 pixels wide, so 280 and 216 are the last positions: (0, 0) goes to (280,
        // 216). Each character must be turned too, which drawgfx does with the same flag.
        if (flip) {
            x = 280 - x;
            y = 216 - y;
        }
        // The colour byte lies 0x400 above the code. Adding 64 codes of four pens moves on by 256
        // table entries, to the block for bank 1. Pen 0 is left out so that the 68000's picture
        // shows through.
        drawgfx(bitmap, Machine->gfx[0], ram[offs], ram[colors_at + offs] + 64 * palette_bank(),
                flip, flip, x, y, clip, DRAW_PEN, 0);
    }
}

// The order sets the priority: the picture, then the characters, then the sprites on top.
void video_update_toypop(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(bitmap, clip);
    draw_characters(bitmap, clip);
    // The 68000's flip turns the sprites as it turns the rest.
    walk_mappy_sprites(
        ram, sprites,
        [&](u32 code, u32 color, bool fx, bool fy, int x, int y) {
            // A sprite pixel is transparent when its table entry is colour 0xff, whichever pen it
            // came from, so the PROM decides which pens are clear.
            drawgfx(bitmap, Machine->gfx[1], code, color, fx, fy, x, y, clip, DRAW_COLOR, 0xff);
        },
        board.flip);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_toypop() {
    mappy_class_start();
    start_state("toypop", board, board.palette_bank, board.flip, board.m68k_irq_enabled);
}

// After a reset no CPU gets a frame interrupt until its program enables it, and credits do not
// carry over.
void machine_init_toypop() {
    mappy_credits.clear();
    mappy_latches.irq_enabled[0] = mappy_latches.irq_enabled[1] = false;
    board.m68k_irq_enabled = false;
}

// Where each game's chips and sound block lie.
struct ToypopWiring {
    u32 io;
    u32 sound_block;
};

// The two games exchange the places of the chips and the sound RAM. The block starts 0x40 into its
// area because the sound CPU has its sound registers in the first 0x40 bytes, ahead of the shared
// part.
constexpr ToypopWiring toypop_wiring{.io = 0x6000, .sound_block = 0x6840};
constexpr ToypopWiring liblrabl_wiring{.io = 0x6800, .sound_block = 0x6040};

// clang-format off
template <const ToypopWiring& W, auto Chips>
constexpr MapRow<u8> main_map[] = {
    {W.io, W.io + 0x3f,                  Chips,       {HANDLER_RAM, &io}},
    {W.sound_block, W.sound_block + 0x3bf, HANDLER_RAM, {HANDLER_RAM, &mappy_shared}},
    {0x2800, 0x2fff,                     HANDLER_RAM, {HANDLER_RAM, &m68k_block}},
    {0x0000, 0x1fff,                     HANDLER_RAM, {HANDLER_RAM, &ram}},
    {0x7000, 0x7000, {},                 irq_enable_w<0, true>},
    {0x7800, 0x7800, {},                 irq_enable_w<0, false>},
    {0x0000, 0x7fff,                     HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x8000, {},                 reset_line_w<2, LINE_CLEAR>},
    {0x8800, 0x8800, {},                 reset_line_w<2, LINE_ASSERT>},
    {0x9000, 0x9000, {},                 reset_line_w<1, LINE_CLEAR>},
    {0x9800, 0x9800, {},                 reset_line_w<1, LINE_ASSERT>},
    {0xa000, 0xa001, {},                 toypop_palettebank_w},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

// The row for the polled byte, 0x00a1, must stand before the wider shared row that also covers it.
// Here the lower address switches the interrupt off and the higher one on, the reverse of the main
// CPU's pair.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x003f, HANDLER_RAM,                {namco_8byte_sound_w, &namco_sound_registers}},
    {0x0040 + sound_idle_at, 0x0040 + sound_idle_at, toypop_sound_sharedram_r, {}},
    {0x0040, 0x03ff, shared_ram_r<mappy_shared>, shared_ram_w<mappy_shared>},
    {0x2000, 0x2000, {},                         irq_enable_w<1, false>},
    {0x4000, 0x4000, {},                         irq_enable_w<1, true>},
    {0x6000, 0x6000, {},                         HANDLER_NOP},
    {0xe000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// The window at 0x180000 is a second view of the first 64 KB at 0x190000, with twice as many
// pixels to a word. Both reach the same memory, so nothing has to be copied between them.
constexpr MapRow<u16> m68000_map[] = {
    {0x000000, 0x007fff, HANDLER_ROM,                HANDLER_ROM},
    {0x080000, 0x0bffff, HANDLER_RAM,                HANDLER_RAM},
    {0x100000, 0x100fff, toypop_m68000_sharedram_r,  toypop_m68000_sharedram_w},
    {0x180000, 0x187fff, toypop_merged_background_r, toypop_merged_background_w},
    {0x18fffc, 0x18ffff, {},                         toypop_flipscreen_w},
    {0x190000, 0x1dffff, HANDLER_RAM,                {HANDLER_RAM, &image}},
    {0x300000, 0x300001, {},                         m68k_irq_enable_w<true>},
    {0x380000, 0x380001, {},                         m68k_irq_enable_w<false>},
};
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, WHOLE_REGION);
// The number of sprites follows from the size of the region.
constexpr GraphicsLayout sprite_layout = with_total(galaga_sprite_layout, WHOLE_REGION);

// The characters' 128 codes of four pens fill entries 0 to 511, which is why the sprites start at
// 512.
constexpr GraphicsDecodeEntry toypop_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 512, 64},
};

constexpr int TOYPOP_CLOCK = 1'536'000;

template <const ToypopWiring& W, auto Chips>
void construct(MachineDescription& md) {
    // The order in which the CPUs are added gives their numbers: main 0, sound 1, 68000 2. The
    // latch, reset and interrupt handlers use those numbers, so the order must stay.
    mdesc_add_cpu(md, "main", CPU_M6809, TOYPOP_CLOCK)
        ->memory(main_map<W, Chips>)
        .vblank_irq(mappy_interrupt<0>);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, TOYPOP_CLOCK)
        ->memory(sound_map)
        .vblank_irq(mappy_interrupt<1>);
    mdesc_add_cpu(md, "sub", CPU_M68000, 6'144'000)
        ->memory(m68000_map)
        .vblank_irq(toypop_m68000_interrupt);
    mappy_class_screen_and_sound(md);
    md.machine_start_fn = machine_start_toypop;
    md.machine_reset_fn = machine_init_toypop;
    md.gfx_decode_list = toypop_graphics;
    // The 768 entries are the three blocks that palette_init_toypop fills.
    mdesc_set_palette(md, 256, 768, palette_init_toypop);
    mdesc_set_video(md, toypop_video_start, video_update_toypop);
}

constexpr auto construct_toypop = construct<toypop_wiring, toypop_customio_r>;
constexpr auto construct_liblrabl = construct<liblrabl_wiring, liblrabl_customio_r>;

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto coins = join(active_high(0x01, IPT_COIN1 | ipf_impulse(1)),
                            active_high(0x02, IPT_COIN2 | ipf_impulse(1)));

// The controls read high when they are on.
constexpr auto toypop_ports = join(
    port(coins, unknown_switches<0x0c>(Active::high),
         joystick_8way(1, namco_stick_high, Active::high)),
    port(joystick_4way(2, namco_stick, Active::high),
         active_high(0x10, IPT_BUTTON1), active_high(0x20, IPT_BUTTON1 | ipf_player(2)),
         active_high(0x40, IPT_START1 | ipf_impulse(1)), active_high(0x80, IPT_START2 | ipf_impulse(1))),
    port(unknown_switches<0xff>(Active::high)), port(unknown_switches<0xff>(Active::high)));

// The order must match liblrabl_customio_r: coins and starts in port 3, the sticks in 4 and 5, and
// the coin switches in the top three bits of port 1 and bits 3 and 4 of port 0.
constexpr auto liblrabl_ports = join(
    port(unknown_switches<0xe7>(Active::high), unknown_settings<0x18>("Coin B", 0)),
    port(unknown_switches<0x1f>(Active::high), unknown_settings<0xe0>("Coin A", 0)),
    port(unknown_switches<0xff>(Active::high)),
    port(coins, active_high(0x10, IPT_START1 | ipf_impulse(1)),
         active_high(0x20, IPT_START2 | ipf_impulse(1))),
    port(left_joystick(1, namco_stick, Active::high), right_joystick(1, namco_stick_high, Active::high)),
    port(left_joystick(2, namco_stick, Active::high), right_joystick(2, namco_stick_high, Active::high)));

// Both games load into the same layout. The 68000's two ROMs supply alternate bytes of its words.
// palette_init_toypop finds the character table at 0x300 of the PROMs and the sprite table at
// 0x500, the second half of the last one.
constexpr auto toypop_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x8000, 0x4000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_region(REGION_TYPE_CPU3, 0x8000),
    rom_interleaved(0x0000, 0x4000, {"", ""}),
    rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x4000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x600),
    rom_series(0x000, 0x100, {"", "", "", ""}),
    rom_load("", 0x400, 0x200),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord games[] = {
    {"liblrabl", "", "1983", "Libble Rabble", "Namco",
     construct_liblrabl, liblrabl_ports, toypop_roms, ORIENT_ROT0},
    {"toypop", "", "1986", "Toypop", "Namco",
     construct_toypop, toypop_ports, toypop_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable toypop_games{games};

}  // namespace vesk
