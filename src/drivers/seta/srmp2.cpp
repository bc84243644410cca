// Seta's mahjong boards: the sprite chip of the 68000 boards without its tile layers, a mahjong
// panel read through a scanning register, an AY-3-8910 that reads the switches, an MSM5205 fed
// from ROM a nibble at a time, and battery-backed RAM. Super Real Mahjong Part 3 has a Z80 in
// place of the 68000, and the sprite chip's RAM on three byte-wide chips.
#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/mahjong.h"
#include "drivers/seta/seta_sprites.h"
#include "drivers/seta/seta_video.h"

namespace vesk {
namespace {

// Three machines are built here from one set of handlers. Writes reach the handlers through each
// machine's map and change the shared state in board, which the key reads, the voice and the
// picture then use. A voice write looks up the sample and releases the MSM5205, whose clock
// callback then feeds itself from ROM until the end address is met. Each frame is filled with one
// pen and the sprite code words are turned into tiles by small functions, which is where the
// boards' graphics and colour banks come in. The bank must be written before the sample number,
// since the start fixes the addresses.
struct {
    // Modes 0 and 1 read alike in srmp2_keys_r; only 2 makes a difference there.
    u8 key_mode = 0;  // 2: the next read is of the special keys
    // Counts 64 KB banks of the sample ROM. It is used only when a sample starts, so changing it
    // does not move one that is playing.
    u32 adpcm_bank = 0;
    // An address in the whole sample ROM, bank included, not an offset within the bank.
    u32 adpcm_pos = 0;  // 0: idle
    // The byte at this address is not played: the voice stops when adpcm_pos reaches it.
    u32 adpcm_end = 0;
    // An int, so that -1 lies outside the byte values 0 to 255.
    int adpcm_byte = -1;  // -1: no half-used byte
    bool color_bank = false;
    // From 0 to 3; banked_code adds one to it, as codes with bit 13 clear already reach the first
    // 0x2000 tiles.
    u32 gfx_bank = 0;
} board;

void srmp2_start() {
    // The fields of board are listed by hand, so one added to the struct has to be added to this
    // list as well.
    start_state("srmp2", board, board.key_mode, board.adpcm_bank, board.adpcm_pos, board.adpcm_end,
                board.adpcm_byte, board.color_bank, board.gfx_bank);
}

// The banks and the voice's position are left as they are; just the key mode has to start from a
// known value.
void srmp2_reset() { board.key_mode = 0; }

// --- The mahjong keys ---------------------------------------------------------------------------

constexpr int first_key_row = 3;  // ports 3 to 6, then the special keys of port 7
// This is first_key_row + 4, the row right after the four that pressed_key scans.
constexpr int special_keys = 7;

// The number of the first pressed key (row x 8 + bit), or of the last; -1 when none is.
int pressed_key(bool last) {
    // Stays -1 if the scan finds nothing, which the callers turn into all ones.
    int found = -1;
    for (int row = 0; row < 4; ++row) {
        const u32 keys = input_port_read(first_key_row + row);
        for (int b = 0; b < 8; ++b) {
            // The keys are active low: a set bit is a key that is up.
            if (bit(keys, b)) continue;
            // Bit 2 low on port 4 is row 1, so the key's number is 1 x 8 + 2 = 10.
            found = row * 8 + b;
            // With several keys down the first caller wants the lowest number; for the last one
            // the scan runs on and overwrites what it found.
            if (!last) return found;
        }
    }
    return found;
}

// Gives the program a key number rather than a row of bits, except in mode 2, when the special
// keys' port is returned whole. Reading does not change the mode, so it holds until a mode write
// or a reset.
u16 srmp2_keys_r(u32, u16 mem_mask) {
    // An access to the high byte alone sees no key.
    if (!accessing_low_byte(mem_mask)) return 0xffff;
    if (board.key_mode == 2) return input_port_read(special_keys);
    const int key = pressed_key(false);
    // Key 0 reads as 0, so no key needs a value that is not a key number: 0xffff.
    return key < 0 ? 0xffff : u16(key);
}

// The two mode ports answer zero in different ways: here it selects mode 0, at the other port mode
// 2, the special keys. A nonzero word at either port leaves mode 2.
void srmp2_key_mode_a_w(u32, u16 data, u16) { board.key_mode = data != 0 ? 1 : 0; }
void srmp2_key_mode_b_w(u32, u16 data, u16) { board.key_mode = data != 0 ? 0 : 2; }

// The program reads the keys at two places of its code, the last pressed at one and the special
// keys at the other; anywhere else the port reads all ones.
u8 srmp3_input_r(u32) {
    // The choice rests on the program counter and not on key_mode, so it fits only a program whose
    // reads leave the counter at these very addresses.
    const u32 pc = activecpu_get_pc_byte();
    error_log_printf("PC:%04X          srmp3_input_r\n", pc);
    if (pc == 0x8903 || pc == 0x7805) {
        const int key = pressed_key(true);
        // Key numbers end at 31, so 0xff cannot be mistaken for one.
        return key < 0 ? 0xff : u8(key);
    }
    if (pc == 0x8926 || pc == 0x7822) return u8(input_port_read(special_keys));
    return 0xff;
}

void srmp3_input_1_w(u32, u8 data) {
    error_log_printf("PC:%04X DATA:%02X  srmp3_input_1_w\n", activecpu_get_pc_byte(), data);
    board.key_mode = 0;
}

void srmp3_input_2_w(u32, u8 data) {
    error_log_printf("PC:%04X DATA:%02X  srmp3_input_2_w\n", activecpu_get_pc_byte(), data);
    board.key_mode = 1;
}

// --- The voice ----------------------------------------------------------------------------------

// Each 64 KB bank opens with a table of 4-byte entries: the start's and the end's address bits
// 8-15 within the bank.
void adpcm_start(u32 sample) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND1);
    // Without samples the position stays as it was, and the chip is not released.
    if (rom.empty()) return;
    const u32 bank = board.adpcm_bank << 16;
    // The mask keeps the table index inside the bank: the highest entry is at 4 x 0x3fff = 0xfffc.
    // Sample 3 of bank 1 has its entry at 0x1000c.
    const u32 entry = bank + 4 * (sample & 0x3fff);
    // The shift binds before the or: a start byte of 0x12 in bank 1 gives 0x11200.
    board.adpcm_pos = bank | u32(wrapped(rom, entry)) << 8;
    // An end byte of 0x20 gives 0x1fff within the bank. An end byte of 0 wraps to 0xffff, so such
    // a sample runs to the end of its bank; without the mask the borrow would spoil the bank bits.
    board.adpcm_end = bank | (((u32(wrapped(rom, entry + 1)) << 8) - 1) & 0xffff);
    // Drops what is left of a sample that was cut short. Otherwise its low nibble would be played
    // first and the new sample's first byte skipped.
    board.adpcm_byte = -1;
    // Releasing the chip comes last, when the position and end are both set; from here
    // srmp2_adpcm_vclk supplies the data.
    MSM5205_reset_w(0, false);
}

// A write during playback replaces the running sample at once, with no wait for its end.
void srmp2_adpcm_start_w(u32, u16 data, u16) { adpcm_start(data); }
void srmp3_adpcm_start_w(u32, u8 data) { adpcm_start(data); }

// Runs once for each nibble the MSM5205 wants, so a byte takes two calls: the first fetches it and
// plays the high nibble, the second plays the low one and moves on.
void srmp2_adpcm_vclk(int) {
    // Nothing is playing: the chip is held in reset until adpcm_start releases it.
    if (board.adpcm_pos == 0) {
        MSM5205_reset_w(0, true);
        return;
    }
    const std::span<u8> rom = region_bytes(REGION_TYPE_SOUND1);
    // The end is tested only here, at the start of a byte, so a byte once begun is played in full.
    if (board.adpcm_byte == -1) {
        board.adpcm_byte = rom.empty() ? 0 : wrapped(rom, board.adpcm_pos);
        if (board.adpcm_pos < board.adpcm_end) {
            MSM5205_nibble_w(0, board.adpcm_byte >> 4);
        } else {
            // The end is reached: silence the chip and go idle. The byte is left at 0 and not at
            // -1, which is why adpcm_start has to set it again.
            MSM5205_reset_w(0, true);
            board.adpcm_byte = 0;
            board.adpcm_pos = 0;
        }
    } else {
        MSM5205_nibble_w(0, board.adpcm_byte & 0x0f);
        // The position moves only after the low nibble, so it names the byte in use during both
        // calls.
        ++board.adpcm_pos;
        board.adpcm_byte = -1;
    }
}

// --- Controls -----------------------------------------------------------------------------------

// Coin counter 0 and the lockout of slot 0, the same on every board.
void coin_outputs(u32 data) {
    coin_counter_update(0, bit(data, 0));
    // Inverted: the slot is locked out while bit 4 is 0.
    coin_lockout_set(0, !bit(data, 4));
}

void srmp2_control_w(u32, u16 data, u16) {
    coin_outputs(data);
    // One bit is enough here: this board's samples are 0x20000 bytes, two banks of 64 KB.
    board.adpcm_bank = bit(data, 5);
    // Moves all the sprites at once to the upper 32 of the 64 colours.
    board.color_bank = bit(data, 7);
}

void mjyuugi_coin_w(u32, u16 data, u16) { coin_outputs(data); }

// Four bits reach the sixteen 64 KB banks of the 1 MB of samples, and bits 4 and 5 choose the
// sprites' tile bank.
void mjyuugi_bank_w(u32, u16 data, u16) {
    board.adpcm_bank = bits(data, 0, 4);
    board.gfx_bank = bits(data, 4, 2);
}

void srmp3_control_w(u32, u8 data) {
    coin_outputs(data);
    // The graphics bank is in the top two bits here, and the sample bank has a port of its own,
    // srmp3_bank_w.
    board.gfx_bank = bits(data, 6, 2);
}

void srmp3_bank_w(u32, u8 data) {
    // Bits 5 to 7 cover the eight 64 KB banks of the 0x80000 bytes of samples.
    board.adpcm_bank = bits(data, 5, 3);
    // Selects the 8 KB seen at 0x8000. Values 4 to 15 give 0x10000 to 0x26000 in steps of 0x2000,
    // the part of the program loaded from 0x10000 up, whose last page ends with the region at
    // 0x28000. Low bits of zero show its first page.
    bank_select(1, REGION_TYPE_CPU1,
                (data & 0x1f) == 0 ? 0x10000 : 0x8000 + (data & 0x0f) * 0x2000);
}

u16 one_r(u32, u16) { return 1; }

// --- Video --------------------------------------------------------------------------------------

constexpr u32 background_pen = 0x1f0;

// Colour i from the word of PROM bytes i (high) and i + colours (low), xRRRRRGGGGGBBBBB.
void prom_colors(std::span<const u8> prom, u32 colors) {
    // Widens 5 bits to 8 by repeating the top bits at the bottom, so that 0x1f gives the full 0xff
    // and 0 stays 0; 0x10 gives 0x84.
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    // The second test stops the loop before the low byte would be read past the PROMs' end, so an
    // empty region sets no colours.
    for (u32 i = 0; i < colors && i + colors < prom.size(); ++i) {
        const u32 word = u32(prom[i]) << 8 | prom[i + colors];
        palette_set_color(i, gun(bits(word, 10, 5)), gun(bits(word, 5, 5)), gun(bits(word, 0, 5)));
    }
}

void srmp2_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    prom_colors(prom, 0x400);
    // Reverses the sixteen pens within each colour: entry 0x10 takes palette colour 0x1f, and 0x1f
    // takes 0x10. The sprites are therefore drawn with pen 15 transparent in srmp2_video_update.
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i ^ 0x0f);
}

void srmp3_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The 0x400 bytes of PROM hold 0x200 colours. This machine has no colour table, so pens are
    // used as they are.
    prom_colors(prom, 0x200);
}

// The code word's bit 13 moves its 13 bits to one of the banks above the first.
u32 banked_code(u16 code) {
    // With graphics bank 2, code 0x2005 becomes 5 + (3 << 13) = 0x6005, while 0x0005 stays 5
    // whatever the bank. Bits 14 and 15 are left out, as the callers use them for flipping.
    return bits(code, 0, 13) + (bit(code, 13) ? (board.gfx_bank + 1) << 13 : 0);
}

// Must run before the sprites, which leave it showing wherever nothing is drawn or a pen is
// transparent.
void fill_background(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[background_pen], clip);
}

// Draws the sprites alone, without the columns of tile sprites that the other two machines put
// behind them.
void srmp2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_background(bitmap, clip);
    const auto tile_of = [](u16 code, u16 attribute) {
        // Fourteen code bits reach 0x4000 tiles, which at 128 bytes each are the 2 MB of sprite
        // ROM. The attribute's top five bits give colours 0 to 31, and the colour bank adds 32.
        return SetaSpriteTile{.code = bits(code, 0, 14),
                              .color = u32(attribute >> 11) | (board.color_bank ? 0x20u : 0u),
                              .flip_x = bit(code, 15),
                              .flip_y = bit(code, 14)};
    };
    // Transparent pen 15 goes together with the reversed colour table; changing one without the
    // other shows the sprites' background.
    seta_draw_sprites(
        bitmap, seta_drawn_sprite_ram(),
        {.y_offset = 7, .y_offset_flipped = 5, .flip_counts_hidden_rows = false, .transparent = 15},
        tile_of);
}

void mjyuugi_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_background(bitmap, clip);
    // The half is chosen once, so the background and the sprites of a frame come from the same
    // one.
    const SetaSpriteRam ram = seta_drawn_sprite_ram();
    // The tile sprites go first, as the sprites of the second call have to lie over them.
    seta_draw_tile_sprites(bitmap, ram, {.start_offset = false}, [](u16 code, u16 attribute) {
        // Attribute bit 9 is a fifteenth code bit, which reaches all 0x8000 tiles of the 4 MB of
        // sprite ROM.
        return SetaSpriteTile{.code = bits(code, 0, 14) + (bit(attribute, 9) ? 0x4000u : 0u),
                              .color = u32(attribute >> 11),
                              .flip_x = bit(code, 15),
                              .flip_y = bit(code, 14)};
    });
    seta_draw_sprites(bitmap, ram, {.last = 509}, [](u16 code, u16 attribute) {
        // Bit 13 means something else for sprites than for the background: here it selects the
        // written bank, there it is a plain code bit.
        return SetaSpriteTile{.code = banked_code(code),
                              .color = u32(attribute >> 11),
                              .flip_x = bit(code, 15),
                              .flip_y = bit(code, 14)};
    });
}

// Super Real Mahjong Part 3's sprite chip: Y and controls in one RAM, the code words' low and high
// bytes in two more.
MappedRam<u8> srmp3_sprite_ram;
// The same index in the two code RAMs gives the two bytes of one word, so the program's addresses
// 0xc000 + i and 0xe000 + i belong together.
MappedRam<u8> srmp3_code_low;
MappedRam<u8> srmp3_code_high;

// Offers the same byte and word calls as SetaSpriteRam, so the shared drawing functions work on
// either. It keeps no state and has no half to choose: indices count from the start of the RAMs.
struct Srmp3SpriteRam {
    u8 byte(u32 n) const { return srmp3_sprite_ram[n]; }
    // High byte 0x20 and low byte 0x05 at one index make the code word 0x2005.
    u16 word(u32 i) const { return u16(srmp3_code_high[i] << 8 | srmp3_code_low[i]); }
};

void srmp3_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_background(bitmap, clip);
    const Srmp3SpriteRam ram;
    seta_draw_tile_sprites(
        bitmap, ram,
        {.start_offset = false, .y_base = -1, .y_base_flipped = -1, .flipped_from = 0x10e},
        [](u16 code, u16 attribute) {
            // The background keeps to the first 0x2000 tiles: code bit 13 is dropped, and the
            // graphics bank has no say.
            return SetaSpriteTile{.code = bits(code, 0, 13),
                                  .color = u32(attribute >> 11),
                                  .flip_x = bit(code, 15),
                                  .flip_y = bit(code, 14)};
        });
    // Only the sprites go through banked_code, so a bank write changes them and leaves the
    // background alone.
    seta_draw_sprites(bitmap, ram, {.flip_counts_hidden_rows = false}, [](u16 code, u16 attribute) {
        return SetaSpriteTile{.code = banked_code(code),
                              .color = u32(attribute >> 11),
                              .flip_x = bit(code, 15),
                              .flip_y = bit(code, 14)};
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> srmp2_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x0c0000, 0x0c3fff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x140000, 0x143fff, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_code}},
    {0x180000, 0x180607, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_ram}},
    {0x180608, 0x180609, {},                    HANDLER_RAM},
    {0x900000, 0x900001, in_port_0_word_r,      HANDLER_NOP},
    {0xa00000, 0xa00001, srmp2_keys_r,          srmp2_key_mode_a_w},
    {0xa00002, 0xa00003, one_r,                 srmp2_key_mode_b_w},
    {0xb00000, 0xb00001, one_r,                 srmp2_adpcm_start_w},
    {0xb00002, 0xb00003, one_r,                 {}},
    {0x800000, 0x800001, {},                    srmp2_control_w},
    {0xf00000, 0xf00001, AY8910_data_0_lsb_r,   AY8910_select_0_lsb_w},
    {0xf00002, 0xf00003, {},                    AY8910_data_0_lsb_w},
    {0x1c0000, 0x1c0001, {},                    HANDLER_NOP},
    {0xc00000, 0xc00001, {},                    HANDLER_NOP},
    {0xd00000, 0xd00001, {},                    HANDLER_NOP},
    {0xe00000, 0xe00001, {},                    HANDLER_NOP},
};

// Colours come from palette RAM here and not from PROMs: 0x400 bytes are the 0x200 colours that
// construct_mjyuugi asks for. The keys, the voice and the AY-3-8910 use the same handlers as
// srmp2_map, at other addresses.
constexpr MapRow<u16> mjyuugi_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x100001, in_port_0_word_r,      mjyuugi_coin_w},
    {0x100010, 0x100011, HANDLER_NOP,           mjyuugi_bank_w},
    {0x200000, 0x200001, HANDLER_NOP,           {}},
    {0x300000, 0x300001, HANDLER_NOP,           {}},
    {0x800000, 0x800001, HANDLER_NOP,           {}},
    {0x500000, 0x500001, in_port_8_word_r,      {}},
    {0x500010, 0x500011, in_port_9_word_r,      {}},
    {0x700000, 0x7003ff, HANDLER_RAM,           {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x900000, 0x900001, srmp2_keys_r,          srmp2_key_mode_a_w},
    {0x900002, 0x900003, one_r,                 srmp2_key_mode_b_w},
    {0xa00000, 0xa00001, one_r,                 srmp2_adpcm_start_w},
    {0xa00002, 0xa00003, one_r,                 {}},
    {0xb00000, 0xb00001, AY8910_data_0_lsb_r,   AY8910_select_0_lsb_w},
    {0xb00002, 0xb00003, {},                    AY8910_data_0_lsb_w},
    {0xc00000, 0xc00001, {},                    HANDLER_NOP},
    {0xd00000, 0xd00609, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_ram}},
    {0xd02000, 0xd023ff, HANDLER_RAM,           HANDLER_RAM},
    {0xe00000, 0xe03fff, HANDLER_RAM,           {HANDLER_RAM, &seta_sprite_code}},
    {0xffc000, 0xffffff, HANDLER_RAM,           {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
};

// The window at 0x8000 shows the page srmp3_bank_w selects. The sprite chip's three RAMs are
// published here, and Srmp3SpriteRam depends on those pointers.
constexpr MapRow<u8> srmp3_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1, HANDLER_ROM},
    {0xa000, 0xa7ff, HANDLER_RAM,   {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xa800, 0xa800, {},            HANDLER_NOP},
    {0xb000, 0xb303, HANDLER_RAM,   {HANDLER_RAM, &srmp3_sprite_ram}},
    {0xb800, 0xb800, {},            HANDLER_NOP},
    {0xc000, 0xdfff, HANDLER_RAM,   {HANDLER_RAM, &srmp3_code_low}},
    {0xe000, 0xffff, HANDLER_RAM,   {HANDLER_RAM, &srmp3_code_high}},
};

// The control, bank, voice and key handlers are reached by port numbers, apart from the memory
// map. The AY-3-8910 is read at a port of its own, 0xe2, and not where it is written.
constexpr MapRow<u8> srmp3_io[] = {
    {0x20, 0x20, {},                    HANDLER_NOP},
    {0x40, 0x40, in_port_0_r,           srmp3_control_w},
    {0x60, 0x60, {},                    srmp3_bank_w},
    {0xa0, 0xa0, {},                    srmp3_adpcm_start_w},
    {0xa1, 0xa1, constant_r<1>,         {}},
    {0xc0, 0xc0, srmp3_input_r,         srmp3_input_1_w},
    {0xc1, 0xc1, constant_r<1>,         srmp3_input_2_w},
    {0xe0, 0xe0, {},                    AY8910_select_0_w},
    {0xe1, 0xe1, {},                    AY8910_data_0_w},
    {0xe2, 0xe2, AY8910_data_0_r,       {}},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry srmp2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 64},
};

// 32 colours of 16 pens fill the 0x200 colours of these boards; srmp2_graphics has 64 for its
// 0x400.
constexpr GraphicsDecodeEntry mjyuugi_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
};

// The switches reach the program only through this chip's ports, and crosswise: port A reads input
// port 2 and port B input port 1.
template <int Clock, int Level>
constexpr AY8910Interface switches_ay{.num = 1,
                                      .baseclock = Clock,
                                      .mixing_level = {Level},
                                      .portAread = {in_port_2_r},
                                      .portBread = {in_port_1_r}};

// 384 kHz divided by 48 is 8000 nibbles a second, so the callback uses up 4000 bytes of ROM a
// second and a full 64 KB bank lasts about 16 seconds.
constexpr MSM5205Interface voice{.num = 1,
                                 .baseclock = 384'000,
                                 .vclk_callback = {srmp2_adpcm_vclk},
                                 .select = {MSM5205_SELECT_48_4BIT},
                                 .mixing_level = {45}};

// Sixteen a frame: the last, at VBLANK, is IRQ 4, the others IRQ 2.
void srmp2_irq() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 4 : 2, LINE_HOLD); }

// What the three machines share: the reset, the battery RAM and the voice.
void construct_board(MachineDescription& md, decltype(MachineDescription::nvram_fn) nvram) {
    md.machine_start_fn = srmp2_start;
    md.machine_reset_fn = srmp2_reset;
    md.nvram_fn = nvram;
    mdesc_set_timing(md, 60, 0);
    // Right for two of the machines; construct_srmp2 puts its own list in place afterwards.
    md.gfx_decode_list = mjyuugi_graphics;
    mdesc_add_sound(md, "voice", voice);
}

void construct_mjyuugi(MachineDescription& md) {
    // Sixteen interrupts a frame at 60 frames make 960 a second, of which 60 are IRQ 4.
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(mjyuugi_map).vblank_irq(srmp2_irq, 16);
    construct_board(md, generic_nvram16_handler_00);
    mdesc_set_screen(md, 400, 240, {16, 399, 0, 239});
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, nullptr, mjyuugi_video_update);
    mdesc_add_sound(md, "ay", switches_ay<1'000'000, 20>);
}

// Starts from the finished Mahjong Yuugi machine and replaces what differs. The processor's clock,
// its interrupts, the battery RAM and the voice are inherited, so a change to construct_mjyuugi
// reaches this machine too.
void construct_srmp2(MachineDescription& md) {
    construct_mjyuugi(md);
    // The processor and the sound chip are found by their names, "main" and "ay", which must stay
    // the same as in construct_mjyuugi.
    mdesc_find_cpu(md, "main")->memory(srmp2_map);
    md.gfx_decode_list = srmp2_graphics;
    mdesc_set_screen(md, 464, 240, {16, 463, 8, 231});
    // The second 0x400 is the colour table that srmp2_palette_init fills with reversed pens.
    mdesc_set_palette(md, 0x400, 0x400, srmp2_palette_init);
    md.video_update_fn = srmp2_video_update;
    mdesc_replace_sound(md, "ay", switches_ay<1'250'000, 40>);
}

void construct_srmp3(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'500'000)
        ->memory(srmp3_map)
        .ports(srmp3_io)
        .vblank_irq(gen_irq0_hold);
    // The Z80 takes the byte-wide battery RAM handler, matching the pointer srmp3_map publishes;
    // the 68000 boards take the 16-bit one.
    construct_board(md, generic_nvram_handler_00);
    mdesc_set_screen(md, 400, 240, {16, 399, 8, 231});
    mdesc_set_palette(md, 0x200, 0, srmp3_palette_init);
    mdesc_set_video(md, nullptr, srmp3_video_update);
    mdesc_add_sound(md, "ay", switches_ay<1'000'000, 20>);
}

// --- Inputs -------------------------------------------------------------------------------------

// Which bits of port 0 carry the coin and the service switch is not known: they take the lowest.
// The panel's five rows are ports 3 to 7: the first four scanned key by key, the fifth read whole.
constexpr auto srmp2_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_SERVICE1),
              active_low(0xfc, IPT_UNKNOWN)),
         port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), mahjong_panel);

// Two more words of switches, whose use is not known.
constexpr auto mjyuugi_ports =
    join(srmp2_ports, port(unknown_switches<0xffff>()), port(unknown_switches<0xffff>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto board_roms(u32 program, u32 sprites, u32 voice) {
    // The program comes as two chips of half the size each, interleaved byte by byte. The samples,
    // unlike the sprites, are not marked for disposal: the voice reads them while the game runs.
    return join(rom_region(REGION_TYPE_CPU1, program), rom_interleaved(0, program / 2, {"", ""}),
                rom_image(REGION_TYPE_GFX1, "", sprites, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_SOUND1, "", voice));
}

// The order of the two PROMs matters: prom_colors takes the high bytes from the first 0x400 and
// the low bytes from the second.
constexpr auto srmp2_roms =
    unnamed(join(board_roms(0x40000, 0x200000, 0x20000), rom_region(REGION_TYPE_PROMS, 0x800),
                 rom_load("", 0, 0x400), rom_load("", 0x400, 0x400)));

// There is no PROM region, as this board's colours are written to palette RAM.
constexpr auto mjyuugi_roms = unnamed(board_roms(0x80000, 0x400000, 0x100000));

// The Z80's first 32 KB, then the rest of the file from 0x10000 for the bank.
constexpr auto srmp3_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("", 0, 0x8000), rom_continue(0x10000, 0x18000),
    rom_image(REGION_TYPE_GFX1, "", 0x400000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "", 0x80000), rom_region(REGION_TYPE_PROMS, 0x400),
    rom_load("", 0, 0x200), rom_load("", 0x200, 0x200)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord mjyuugi{"mjyuugi",     "",
                             "1990",        "Mahjong Yuugi (Japan set 1)",
                             "Visco",       construct_mjyuugi,
                             mjyuugi_ports, mjyuugi_roms,
                             ORIENT_ROT0};
// Shares the machine, the inputs and the ROM layout with Mahjong Yuugi but is a parent of its own,
// named here so that its second set can be made a clone of it.
constexpr GameRecord ponchin{"ponchin",     "",
                             "1991",        "Mahjong Pon Chin Kan (Japan set 1)",
                             "Visco",       construct_mjyuugi,
                             mjyuugi_ports, mjyuugi_roms,
                             ORIENT_ROT0};

// clang-format off
constexpr GameRecord games[] = {
    {"srmp2", "", "1987", "Super Real Mahjong Part 2 (Japan)", "Seta",
     construct_srmp2, srmp2_ports, srmp2_roms, ORIENT_ROT0},
    {"srmp3", "", "1988", "Super Real Mahjong Part 3 (Japan)", "Seta",
     construct_srmp3, srmp2_ports, srmp3_roms, ORIENT_ROT0},
    mjyuugi,
    clone_of(mjyuugi, "mjyuugia", "Mahjong Yuugi (Japan set 2)"),
    ponchin,
    clone_of(ponchin, "ponchina", "Mahjong Pon Chin Kan (Japan set 2)"),
};
// clang-format on

}  // namespace

// A const object is local to its file by default; extern makes the table visible to the rest of
// the program.
extern const GameTable srmp2_games{games};

}  // namespace vesk
