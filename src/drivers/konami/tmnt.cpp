// Konami's first 68000 boards of the TMNT family, 1989-1990: Missing in Action, Teenage Mutant
// Ninja Turtles and Punk Shot. A 68000 with the K052109's three tile layers and the K051960's
// sprites; a Z80 with a YM2151 and a K007232 (TMNT adds a uPD7759 and its title music, a ROM of
// floating-point samples played as one recording), or, on Punk Shot, a K053260 through whose
// registers the two CPUs talk, and a K053251 that orders the layers.
#include "audio/pcm/samples.h"
#include "audio/speech/upd7759.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {
namespace {

// Describes three related machines and the handlers their address maps call. construct_board lays
// down what they share, then each machine's own construct function adds maps, chips and video
// start, and replaces shared settings where it differs. Main CPU writes end up in `board`, which
// remembers interrupt edges for the sound CPU and the priority that video_update_mia reads on each
// draw. The init functions rearrange the graphics ROMs in place, and the port lists must keep the
// order that the maps' port numbers expect.
constexpr int sound_cpu = 1;
constexpr int sound_clock = 3'579'545;

// One struct serves all three machines, so Punk Shot registers fields it never writes. A new field
// must also be passed to start_state in machine_start_tmnt, or it is left out of the registered
// state.
struct {
    // Masked but not shifted, so it holds 0 or 0x08. It starts at 0, so a first write with the bit
    // clear is not taken for a fall.
    u8 last_0a0000 = 0;  // bit 3 of the last write
    u8 last_0a0020 = 0;  // bit 2
    // Bit 2 of the word written to 0c0000 arrives here as bit 0, the only bit the drawing tests.
    u8 priority_flag = 0;
    // The whole byte last written to 9000 on the TMNT sound CPU, kept so that a read there returns
    // it.
    u8 soundlatch_shadow = 0;
} board;

void machine_start_tmnt() {
    start_state("tmnt", board, board.last_0a0000, board.last_0a0020, board.priority_flag,
                board.soundlatch_shadow);
    tmnt_board_start(sound_cpu);
}

// --- Video --------------------------------------------------------------------------------------

void mia_tile_callback(K052109Tile& tile) {
    // Copied first because tile.color is replaced below, while flip, code and color are all
    // derived from the incoming attribute.
    const u32 color = tile.color;
    if (bit(color, 2)) tile.flags |= TILEINFO_FLIP_X;
    const int base = wrapped(tmnt_video.layer_colorbase, u32(tile.layer));
    if (tile.layer == 0) {
        // Layer 0 takes one extra code bit and two color bits that land apart: an attribute of
        // 0x90 gives 4 + 8, so color 12 above the base. The possible offsets are 0, 4, 8 and 12.
        tile.code |= (color & 1) << 8;
        tile.color = u32(base) + ((color & 0x80) >> 5) + ((color & 0x10) >> 1);
    } else {
        // Three sources fill code bits 8 and up without overlap: with attribute 0x19 and bank 1
        // they add 0x100, 0x600 and 0x800, together 0xf00.
        tile.code |= (color & 1) << 8 | (color & 0x18) << 6 | u32(tile.bank) << 11;
        // The top three attribute bits give 0 to 7, so layer 1, with base 32, uses colors 32 to 39
        // and layer 2, with base 40, uses 40 to 47.
        tile.color = u32(base) + ((color & 0xe0) >> 5);
    }
}

void mia_sprite_callback(KonamiSprite& sprite) {
    // The low four bits select one of sixteen colors; with the base of 16 that video_start_mia
    // sets, the result is 16 to 31.
    sprite.color = u32(tmnt_video.sprite_colorbase) + (sprite.color & 0x0f);
}

void tmnt_sprite_callback(KonamiSprite& sprite) {
    // Attribute bit 4 becomes code bit 13, adding 0x2000. It has to be taken before the next line
    // masks the attribute down to its low four bits.
    sprite.code |= (sprite.color & 0x10) << 9;
    sprite.color = u32(tmnt_video.sprite_colorbase) + (sprite.color & 0x0f);
}

void punkshot_sprite_callback(KonamiSprite& sprite) {
    // The priority mask is worked out first, since tmnt_sprite_callback overwrites the attribute
    // it is derived from.
    sprite.priority = tmnt_sprite_priority_mask(sprite.color);
    tmnt_sprite_callback(sprite);
}

template <K052109TileCallback Tiles, KonamiSpriteCallback Sprites>
bool video_start_mia() {
    // The ranges do not overlap: layer 0 starts at 0, the sprites take 16 to 31, and layers 1 and
    // 2 follow from 32 and 40. Changing a base means checking the offsets the callbacks add to it.
    tmnt_video = {.layer_colorbase = {0, 32, 40}, .sprite_colorbase = 16};
    // The sprite chip is started only if the tile chip's start succeeded; a failure of either
    // makes the whole start fail.
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, Tiles) &&
           K051960_vh_start(REGION_TYPE_GFX2, 3, 2, 1, 0, Sprites);
}

bool video_start_punkshot() {
    // Clears every base, so the fixed layout of video_start_mia does not apply to Punk Shot.
    tmnt_video = {};
    K053251_vh_start();
    return k052109_k051960_start<tmnt_tile_callback, punkshot_sprite_callback>();
}

// Bit 0 of the priority latch puts the sprites behind layer 1; on MIA nothing writes it.
void video_update_mia(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // Layer 2 is the backmost and is drawn opaque, so it covers whatever the bitmap held before.
    // The layers above it are drawn with transparency.
    K052109_tilemap_draw(bitmap, clip, 2, TILEMAP_IGNORE_TRANSPARENCY, 0);
    const bool sprites_behind = bit(board.priority_flag, 0);
    // With the bit set the order is 2, sprites, 1, 0; with it clear it is 2, 1, sprites, 0. The
    // sprites are drawn once either way, and layer 0 stays in front of them.
    if (sprites_behind) K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
    if (!sprites_behind) K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
}

void video_update_punkshot(Bitmap* bitmap, const Rectangle* clip) {
    tmnt_k053251_layers(tmnt_usual_inputs);
    K052109_tilemap_update();
    tmnt_draw_sorted_layers(bitmap, clip, TILEMAP_IGNORE_TRANSPARENCY);
    // One pass after all the layers is enough here: each sprite carries the priority mask from
    // punkshot_sprite_callback, which settles its place against them.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// --- The main CPU's latches ---------------------------------------------------------------------

// The sound CPU's IRQ on each fall of a bit, its vector 0xff.
void sound_irq_on_fall(u8& last, u8 now) {
    // Both values are already masked to the one bit. Writing it as 1, 0, 0 interrupts once, at the
    // first 0. On the Z80's bus 0xff is the opcode RST 38h, so interrupt modes 0 and 1 both end up
    // at address 0x38.
    if (last && !now) cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    // `last` refers to a field of `board`, so this is what arms the next fall; it has to come
    // after the test.
    last = now;
}

void tmnt_0a0000_w(u32, u16 data, u16 mem_mask) {
    // A byte write to the upper half of the word must change nothing. Its low bits are not data
    // the game sent, and taking them could move the coin counters or look like a fall of bit 3.
    if (!accessing_low_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // A write of 0x28 followed by 0x20 interrupts the sound CPU and leaves the main CPU's own
    // interrupts, under bit 5, enabled throughout.
    sound_irq_on_fall(board.last_0a0000, u8(data & 0x08));
    cpu_set_interrupt_enable(0, bit(data, 5));
    K052109_set_RMRD_line(bit(data, 7));
}

void punkshot_0a0020_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 0));
    // Punk Shot signals with bit 2, and its bit 3 is the RMRD line, whereas on the other two
    // machines bit 3 signals and bit 7 is RMRD. The fall is tracked in a field of its own.
    sound_irq_on_fall(board.last_0a0020, u8(data & 0x04));
    K052109_set_RMRD_line(bit(data, 3));
}

void tmnt_priority_w(u32, u16 data, u16 mem_mask) {
    // Writing 0x04 sets bit 0 of the flag and so sends the sprites behind layer 1 in
    // video_update_mia.
    if (accessing_low_byte(mem_mask)) board.priority_flag = bits(data, 2, 2);
}

// What the game reads here is not meant to be constant.
u16 punkshot_random_r(u32, u16) { return u16(machine_noise.next()); }

// --- The sound CPU's latch ----------------------------------------------------------------------

// Bit 1 holds the uPD7759 in reset while clear; bit 2 plays the title music.
void tmnt_sound_reset_w(u32, u8 data) {
    UPD7759_reset_w(0, bit(data, 1));
    if (bit(data, 2)) {
        // The register also controls the uPD7759, so it may be written again with bit 2 still set.
        // Without this test each such write would restart the music from its beginning; once the
        // recording has ended, the next one does start it again.
        if (!sample_playing(0)) sample_start(0, 0, false);
    } else {
        // Clearing the bit ends the music at once. Setting it later begins from the start, as no
        // position is kept.
        sample_stop(0);
    }
    board.soundlatch_shadow = data;
}

u8 tmnt_sound_reset_r(u32) { return board.soundlatch_shadow; }

// --- The title music ----------------------------------------------------------------------------

// A word of the title-music ROM: a 10-bit mantissa and a 3-bit exponent, of which 3 stands for
// no shift and anything below it for silence.
i16 tmnt_music_sample(u16 word) {
    const int exponent = word >> 13;
    // Leaves exponents 3 to 7, so the shift below is 0 to 4 and never negative.
    if (exponent < 3) return 0;
    // The mantissa sits in bits 3 to 12 in offset form: taking 0x200 away turns 0 to 0x3ff into
    // -512 to 511. Bits 0 to 2 of the word are ignored.
    const int mantissa = int((word >> 3) & 0x3ff) - 0x200;
    // The shift is done unsigned so that a negative mantissa keeps its two's complement bits. Word
    // 0xfff8 has exponent 7 and mantissa 511, giving 511 << 4 = 8176; the lowest result is -8192,
    // so 16 bits always hold it.
    return i16(u16(u32(mantissa) << (exponent - 3)));
}

// As many words as the 0x80000 bytes of TMNT's third sound region hold; at music_rate they last
// about 13 seconds.
constexpr u32 music_words = 0x40000;
constexpr int music_rate = 20'000;

bool tmnt_decode_sample(const SoundSlot&) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND3);
    GameSample music{.smpfreq = music_rate, .resolution = 16};
    // A smaller region gives a shorter recording instead of a read past its end. An odd last byte
    // is dropped, and an empty region gives an empty recording.
    music.data.resize(std::min<size_t>(music_words, rom.size() / 2));
    for (size_t i = 0; i < music.data.size(); ++i) {
        // The ROM stores each word low byte first, so the bytes f8 ff make 0xfff8.
        music.data[i] = tmnt_music_sample(make_word(rom[2 * i + 1], rom[2 * i]));
    }
    GameSamples recordings;
    recordings.samples.emplace_back(std::move(music));
    // The recording is the only one in the set, hence number 0, which tmnt_sound_reset_w starts.
    sample_set_recordings(std::move(recordings));
    return true;
}

// --- Graphics ROMs ------------------------------------------------------------------------------

// In each group of four bytes, new byte j takes as its bit k the old bit j + 4k (bit n of the
// group is bit n % 8 of byte n / 8).
void transpose_groups(std::span<u8> rom) {
    // Stops before an incomplete group, so one to three leftover bytes stay as they are and an
    // empty region is left alone.
    for (size_t at = 0; at + 4 <= rom.size(); at += 4) {
        // The group is copied because each new byte draws on all four old ones, and the first
        // write would already destroy some of their bits.
        const u8 old[4] = {rom[at], rom[at + 1], rom[at + 2], rom[at + 3]};
        for (u32 j = 0; j < 4; ++j) {
            u8 value = 0;
            for (u32 k = 0; k < 8; ++k) {
                // For j = 1 and k = 2, n is 9: bit 1 of old byte 1 becomes bit 2 of new byte 1. A
                // group of 11 11 11 11 turns into ff 00 00 00, as every set bit has j = 0.
                const u32 n = j + 4 * k;
                value |= u8(bit(old[n / 8], n % 8) << k);
            }
            rom[at + j] = value;
        }
    }
}

// Unit a of the sprite ROM takes the four bytes of unit `source(a)`.
template <typename Source>
void reorder_sprite_units(Source source) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    // A full copy is needed, since the source of a later unit may already have been overwritten.
    const std::vector<u8> copy(rom.begin(), rom.end());
    const u32 units = u32(rom.size() / 4);
    for (u32 a = 0; a < units; ++a) {
        // The remainder keeps the source inside the region if the ROM is smaller than the address
        // masks assume. With an empty region the loop does not run, so there is no division by
        // zero.
        const u32 from = source(a) % units;
        std::copy_n(copy.begin() + 4 * from, 4, rom.begin() + 4 * a);
    }
}

// The steps MIA and TMNT share; the reordering of sprite units follows in each machine's init. The
// transposition never crosses a four-byte group, and the reordering moves such groups whole.
void prepare_tmnt_graphics() {
    init_gfx_deinterleave();
    transpose_groups(region_bytes(REGION_TYPE_GFX1));
    transpose_groups(region_bytes(REGION_TYPE_GFX2));
}

// The bits of `a` that land at result bits 0 to 7, lowest first.
u32 gather_bits(u32 a, const std::array<u8, 10>& from, int count) {
    u32 result = 0;
    // Entry i names the bit of `a` that becomes result bit i. Only the first `count` entries are
    // read: an array with eight values is filled up with zeros, which would otherwise copy bit 0
    // into bits 8 and 9.
    for (int i = 0; i < count; ++i) result |= bit(a, from[size_t(i)]) << i;
    return result;
}

void init_mia() {
    prepare_tmnt_graphics();
    // Units from 0x3c000 up, the last sixteenth of the 0x40000, use `top` and the others `rest`.
    // Unit 1 takes unit 8, while unit 0x3c001 takes 0x3c004. Both tables are permutations of bits
    // 0 to 7 and the bits above are kept, so no unit is lost or used twice.
    reorder_sprite_units([](u32 a) {
        constexpr std::array<u8, 10> top{3, 5, 0, 1, 2, 4, 6, 7};
        constexpr std::array<u8, 10> rest{3, 5, 7, 0, 1, 2, 4, 6};
        return (a & 0x3ff00) | gather_bits(a, (a & 0x3c000) == 0x3c000 ? top : rest, 8);
    });
}

// Which address bit lands at each of the ten lowest, for each entry the PROM gives.
constexpr std::array<std::array<u8, 10>, 8> tmnt_unit_bits = {{
    {3, 0, 1, 2, 4, 5, 6, 7, 8, 9},
    {3, 0, 1, 2, 4, 6, 5, 7, 8, 9},
    {3, 5, 0, 1, 2, 4, 6, 7, 8, 9},
    {3, 5, 0, 1, 2, 4, 6, 7, 8, 9},
    {3, 5, 0, 1, 2, 4, 6, 8, 7, 9},
    {3, 5, 7, 0, 1, 2, 4, 6, 8, 9},
    {3, 5, 7, 0, 1, 2, 4, 6, 8, 9},
    {3, 5, 7, 9, 0, 1, 2, 4, 6, 8},
}};

void init_tmnt() {
    prepare_tmnt_graphics();
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    reorder_sprite_units([prom](u32 a) {
        // One PROM byte governs 0x800 units, and only the first 0x100 bytes are consulted. The
        // mask keeps the entry within the eight rows of the table; an empty PROM region falls back
        // to row 0.
        const u32 entry = prom.empty() ? 0 : wrapped(prom, (a >> 11) & 0xff) & 7u;
        // Bits 10 to 18 pass through and the ten below are permuted. If the PROM gives entry 7 for
        // unit 0x801, bit 0 moves to bit 4 and the source is unit 0x810.
        return (a & 0x7fc00) | gather_bits(a, tmnt_unit_bits[entry], 10);
    });
}

// --- Maps ---------------------------------------------------------------------------------------

void tmnt_soundlatch_w(u32, u16 data, u16 mem_mask) {
    // This only supplies the command byte; the interrupt that announces it comes from the fall of
    // bit 3 in tmnt_0a0000_w.
    if (accessing_low_byte(mem_mask)) sound_latch_write(1, low_byte(data));
}

// clang-format off
constexpr MapRow<u16> mia_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,         HANDLER_RAM},
    {0x060000, 0x063fff, HANDLER_RAM,         HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,         {tmnt_paletteram_word_w, &paletteram16}},
    {0x0a0000, 0x0a0001, in_port_0_word_r,    tmnt_0a0000_w},
    {0x0a0002, 0x0a0003, in_port_1_word_r,    {}},
    {0x0a0004, 0x0a0005, in_port_2_word_r,    {}},
    {0x0a0008, 0x0a0009, {},                  tmnt_soundlatch_w},
    {0x0a0010, 0x0a0011, in_port_3_word_r,    watchdog_kick16_w},
    {0x0a0012, 0x0a0013, in_port_4_word_r,    {}},
    {0x0a0018, 0x0a0019, in_port_5_word_r,    {}},
    {0x100000, 0x107fff, tmnt_K052109_word_r, tmnt_K052109_word_w},
    {0x140000, 0x140007, K051937_word_r,      K051937_word_w},
    {0x140400, 0x1407ff, K051960_word_r,      K051960_word_w},
};

// The port numbers are positions in tmnt_ports and differ from MIA's: the added port at 0a0006
// moves the switches at 0a0010 from port 3 to port 4. That address reads switches but kicks the
// watchdog when written.
constexpr MapRow<u16> tmnt_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,         HANDLER_ROM},
    {0x060000, 0x063fff, HANDLER_RAM,         HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,         {tmnt_paletteram_word_w, &paletteram16}},
    {0x0a0000, 0x0a0001, in_port_0_word_r,    tmnt_0a0000_w},
    {0x0a0002, 0x0a0003, in_port_1_word_r,    {}},
    {0x0a0004, 0x0a0005, in_port_2_word_r,    {}},
    {0x0a0006, 0x0a0007, in_port_3_word_r,    {}},
    {0x0a0008, 0x0a0009, {},                  tmnt_soundlatch_w},
    {0x0a0010, 0x0a0011, in_port_4_word_r,    watchdog_kick16_w},
    {0x0a0012, 0x0a0013, in_port_5_word_r,    {}},
    {0x0a0014, 0x0a0015, in_port_6_word_r,    {}},
    {0x0a0018, 0x0a0019, in_port_7_word_r,    {}},
    {0x0c0000, 0x0c0001, {},                  tmnt_priority_w},
    {0x100000, 0x107fff, tmnt_K052109_word_r, tmnt_K052109_word_w},
    {0x140000, 0x140007, K051937_word_r,      K051937_word_w},
    {0x140400, 0x1407ff, K051960_word_r,      K051960_word_w},
};

// Ports 2 and 3 are crossed on purpose of the list order: 0a0004 reads players 3 and 4, 0a0006
// players 1 and 2. The sound chip's address has two rows because reads span four bytes and writes
// two.
constexpr MapRow<u16> punkshot_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x080000, 0x083fff, HANDLER_RAM,             HANDLER_RAM},
    {0x090000, 0x090fff, HANDLER_RAM,             {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x0a0000, 0x0a0001, in_port_0_word_r,        {}},
    {0x0a0002, 0x0a0003, in_port_1_word_r,        {}},
    {0x0a0004, 0x0a0005, in_port_3_word_r,        {}},
    {0x0a0006, 0x0a0007, in_port_2_word_r,        {}},
    {0x0a0020, 0x0a0021, {},                      punkshot_0a0020_w},
    {0x0a0040, 0x0a0043, punkshot_sound_r,        {}},
    {0x0a0040, 0x0a0041, {},                      K053260_0_lsb_w},
    {0x0a0060, 0x0a007f, {},                      lsb_w<K053251_w>},
    {0x0a0080, 0x0a0081, {},                      watchdog_kick16_w},
    {0x100000, 0x107fff, punkshot_K052109_word_r, punkshot_K052109_word_w},
    {0x110000, 0x110007, K051937_word_r,          K051937_word_w},
    {0x110400, 0x1107ff, K051960_word_r,          K051960_word_w},
    {0xfffffc, 0xffffff, punkshot_random_r,       {}},
};

// Also the base of tmnt_sound_map, so a change here reaches both machines.
constexpr MapRow<u8> mia_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
};

// The added rows use addresses that the MIA map leaves free.
constexpr auto tmnt_sound_map = amend_map(mia_sound_map, {
    {0x9000, 0x9000, tmnt_sound_reset_r, tmnt_sound_reset_w},
    {0xd000, 0xd000, {},                 UPD7759_port_0_w},
    {0xe000, 0xe000, {},                 UPD7759_start_0_w},
    {0xf000, 0xf000, UPD7759_busy_0_r,   {}},
});

constexpr MapRow<u8> punkshot_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, {},                YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r, YM2151_data_0_w},
    {0xfa00, 0xfa00, {},                tmnt_sound_arm_nmi_w},
    {0xfc00, 0xfc2f, K053260_0_r,       K053260_0_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr K007232Interface tmnt_k007232_interface{.num_chips = 1,
                                                  .bank = {REGION_TYPE_SOUND1},
                                                  .volume = {level_pair(20, 20)},
                                                  .portwritehandler = {k007232_volume_callback<0>}};

// The sound CPU gives this chip its data at d000, starts it at e000 and polls it at f000; bit 1 of
// 9000 must be set to release it from reset.
constexpr UPD7759Interface tmnt_upd7759_interface{
    .num = 1, .volume = {60}, .region = {REGION_TYPE_SOUND2}, .mode = UPD7759_MODE_STANDALONE};

// A single channel is enough, as tmnt_sound_reset_w uses channel 0 alone.
constexpr SamplesInterface tmnt_samples_interface{.channels = 1, .volume = 25};

// Present for its start function, which decodes the title music; no other callback is set.
constexpr CustomSoundInterface tmnt_custom_interface{.start = tmnt_decode_sample};

// Has to run before the rest of each construct function, which looks up the CPUs by the names
// given here and, on Punk Shot, overrides the palette size and video update.
void construct_board(MachineDescription& md, int main_clock, Rectangle visible) {
    // The order of the two CPUs matters: sound_cpu is index 1 and cpu_set_interrupt_enable
    // addresses the main CPU as 0. Swapped, the sound interrupts would go to the 68000.
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock);
    md.machine_start_fn = machine_start_tmnt;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, visible);
    // The palette RAM is 0x1000 bytes, which makes four bytes per color here.
    mdesc_set_palette(md, 1024);
    md.video_update_fn = video_update_mia;

    mdesc_add_sound(md, "ym", tmnt_ym2151_interface);
}

void construct_mia(MachineDescription& md) {
    construct_board(md, 8'000'000, {112, 399, 16, 239});
    mdesc_find_cpu(md, "main")->memory(AddressMap(mia_map, 24)).vblank_irq(gen_irq5_hold);
    mdesc_find_cpu(md, "sound")->memory(mia_sound_map);
    md.video_start_fn = video_start_mia<mia_tile_callback, mia_sprite_callback>;
    mdesc_add_sound(md, "k007232", tmnt_k007232_interface);
}

void construct_tmnt(MachineDescription& md) {
    // The visible area runs from 104 to 407, so 304 pixels wide, against 288 on MIA and Punk Shot.
    // All three show 224 lines.
    construct_board(md, 8'000'000, {104, 407, 16, 239});
    mdesc_find_cpu(md, "main")->memory(AddressMap(tmnt_map, 24)).vblank_irq(gen_irq5_hold);
    mdesc_find_cpu(md, "sound")->memory(tmnt_sound_map);
    md.video_start_fn = video_start_mia<tmnt_tile_callback, tmnt_sprite_callback>;
    mdesc_add_sound(md, "k007232", tmnt_k007232_interface);
    mdesc_add_sound(md, "upd", tmnt_upd7759_interface);
    mdesc_add_sound(md, "samples", tmnt_samples_interface);
    // tmnt_decode_sample, run through this entry, hands its recording to the sample player added
    // just above.
    mdesc_add_sound(md, "custom", tmnt_custom_interface);
}

void construct_punkshot(MachineDescription& md) {
    construct_board(md, 12'000'000, {112, 399, 16, 239});
    mdesc_find_cpu(md, "main")->memory(AddressMap(punkshot_map, 24)).vblank_irq(punkshot_interrupt);
    mdesc_find_cpu(md, "sound")->memory(punkshot_sound_map);
    // Replaces the 1024 set by construct_board: the palette RAM is as large, but a color takes one
    // 16-bit word.
    mdesc_set_palette(md, 2048);
    // Replaces video_update_mia as well, so board.priority_flag has no effect on Punk Shot.
    mdesc_set_video(md, video_start_punkshot, video_update_punkshot);
    mdesc_add_sound(md, "k053260", punkshot_k053260_interface);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto mia_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
              active_low(0x40, IPT_SERVICE1), active_low(0xa4, IPT_UNUSED)),
         port(tmnt_player(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNUSED)),
         port(tmnt_player(2, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNUSED)),
         konami_coinage_known_port("Free Play"),
         port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              unknown_switches<0x04>(),
              dip(0x18, "Bonus Life",
                  {{0x18, "30000 80000", is_default},
                   {0x10, "50000 100000"},
                   {0x08, "50000"},
                   {0x00, "100000"}}),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy"},
                   {0x40, "Normal", is_default},
                   {0x20, "Difficult"},
                   {0x00, "Very Difficult"}}),
              on_when_low(0x80, "Demo Sounds", is_default)),
         port(on_when_low(0x01, "Flip Screen"), on_when_low(0x02, "Character Test"),
              service_mode(0x04), unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)));

constexpr auto tmnt_difficulty = dip(
    0x60, "Difficulty",
    {{0x60, "Easy"}, {0x40, "Normal", is_default}, {0x20, "Difficult"}, {0x00, "Very Difficult"}});

// The switches are active low: with both lives switches off the port reads 0x03, the default of
// one life. The four masks 0x03, 0x1c, 0x60 and 0x80 fill the byte exactly.
constexpr auto tmnt_lives_and_more =
    port(dip(0x03, "Lives", {{0x03, "1", is_default}, {0x02, "2"}, {0x01, "3"}, {0x00, "5"}}),
         unknown_switches<0x1c>(), tmnt_difficulty, on_when_low(0x80, "Demo Sounds", is_default));

constexpr auto tmnt_third_bank =
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED));

// The order is fixed by tmnt_map: coins are port 0, players 1 to 3 ports 1 to 3, the switch banks
// 4, 5 and 7. Player 4 sits between the banks as port 6.
constexpr auto tmnt_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE2), active_low(0x40, IPT_SERVICE3),
         active_low(0x80, IPT_SERVICE4)),
    port(tmnt_player(1, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(tmnt_player(2, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(tmnt_player(3, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(konami_coinage_known(0x0f, "Coinage", "5 Coins/1 Credit"), active_low(0xf0, IPT_UNUSED)),
    tmnt_lives_and_more, port(tmnt_player(4, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    tmnt_third_bank);

// Runs on the same map as the four-player list, so it needs the same eight positions. The ports of
// players 3 and 4 stay as unused ones that read high; dropping them would shift the switch banks
// to the wrong addresses.
constexpr auto tmnt2p_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE2), active_low(0xcc, IPT_UNUSED)),
    port(tmnt_player(1, {0x10, 0x20}), active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_START1)),
    port(tmnt_player(2, {0x10, 0x20}), active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_START2)),
    port(active_low(0xff, IPT_UNUSED)), konami_coinage_known_port("Free Play"), tmnt_lives_and_more,
    port(active_low(0xff, IPT_UNUSED)), tmnt_third_bank);

constexpr auto punkshot_difficulty =
    dip(0x6000, "Difficulty",
        {{0x6000, "Easy", is_default}, {0x4000, "Medium"}, {0x2000, "Hard"}, {0x0000, "Hardest"}});

// The two Punk Shot lists differ only in these labels. Element 0 belongs to both switches off and
// is the default, so the four-player list starts at 30 energy and the two-player list at 40.
constexpr auto punkshot_switches(const char* const (&energy)[4], const char* const (&period)[4]) {
    return port(konami_coinage_known(0x000f, "Coinage", "5 Coins/1 Credit"),
                dip(0x0010, "Continue", {{0x0010, "Normal", is_default}, {0x0000, "1 Coin"}}),
                unknown_switches<0x00e0>(),
                dip(0x0300, "Energy",
                    {{0x0300, energy[0], is_default},
                     {0x0200, energy[1]},
                     {0x0100, energy[2]},
                     {0x0000, energy[3]}}),
                dip(0x0c00, "Period Length",
                    {{0x0c00, period[0], is_default},
                     {0x0800, period[1]},
                     {0x0400, period[2]},
                     {0x0000, period[3]}}),
                unknown_switches<0x1000>(), punkshot_difficulty,
                on_when_low(0x8000, "Demo Sounds", is_default));
}

// A group of fields and not a port: it fills bits 12 to 15 and is placed inside the coin port of
// both lists.
constexpr auto punkshot_flip_service =
    join(on_when_low(0x1000, "Flip Screen"), unknown_switches<0x2000>(), service_mode(0x4000),
         on_when_low(0x8000, "Freeze"));

// Puts two players into one 16-bit port, the second shifted up by 8 bits, so a button at 0x10
// appears at 0x1000 for player first + 1.
constexpr auto punkshot_player_pair(int first) {
    return port(tmnt_player(first, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED),
                tmnt_player(first + 1, {0x10, 0x20}, 8), active_low(0xc000, IPT_UNUSED));
}

// Players 1 and 2 are port 2 and players 3 and 4 port 3, an order punkshot_map relies on.
constexpr auto punkshot_ports = join(
    punkshot_switches({"30", "40", "50", "60"},
                      {"2 Minutes", "3 Minutes", "4 Minutes", "5 Minutes"}),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE2), active_low(0x40, IPT_SERVICE3),
         active_low(0x80, IPT_SERVICE4), active_low(0x0f00, IPT_UNUSED), punkshot_flip_service),
    punkshot_player_pair(1), punkshot_player_pair(3));

// Start buttons take bits 8 and 9, unused in the four-player list, and the unused mask shrinks to
// 0x0cec to make room. The last port remains as a filler because the map still reads port 3.
constexpr auto punksht2_ports = join(
    punkshot_switches({"40", "50", "60", "70"},
                      {"3 Minutes", "4 Minutes", "5 Minutes", "6 Minutes"}),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x0cec, IPT_UNUSED), punkshot_flip_service),
    punkshot_player_pair(1), port(active_low(0xffff, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// The 68000's program as it reads it, and the Z80's 32 KB at the foot of its region.
constexpr auto programs(u32 main_length) {
    // main_length should agree with the ROM row of the machine's map: 0x40000 ends at 03ffff,
    // 0x60000 at 05ffff.
    return join(unnamed_image(REGION_TYPE_CPU1, main_length), rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000));
}

// init_tmnt reads its entries from the first 0x100 bytes of this region; init_mia does not use it.
constexpr auto two_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x200), unnamed_series<2>(REGION_TYPE_PROMS, 0, 0x100));

// The sprite region of 0x100000 bytes makes 0x40000 units, the range that the masks in init_mia
// cover.
constexpr auto mia_roms = join(programs(0x40000), unnamed_image(REGION_TYPE_GFX1, 0x40000),
                               unnamed_image(REGION_TYPE_GFX2, 0x100000), two_proms,
                               unnamed_image(REGION_TYPE_SOUND1, 0x20000));

// Here the sprite region makes 0x80000 units, matching the 19 address bits init_tmnt handles.
constexpr auto tmnt_roms =
    join(programs(0x60000), unnamed_image(REGION_TYPE_GFX1, 0x100000),
         unnamed_image(REGION_TYPE_GFX2, 0x200000), two_proms,
         unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x20000),
         unnamed_image(REGION_TYPE_SOUND3, 0x80000));

constexpr auto punkshot_roms =
    join(programs(0x40000), unnamed_image(REGION_TYPE_GFX1, 0x80000),
         unnamed_image(REGION_TYPE_GFX2, 0x200000), unnamed_image(REGION_TYPE_SOUND1, 0x80000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord mia{"mia",       "",
                         "1989",      "Missing in Action (version T)",
                         "Konami",    construct_mia,
                         mia_ports,   mia_roms,
                         ORIENT_ROT0, init_mia};
constexpr GameRecord tmnt{"tmnt",      "",
                          "1989",      "Teenage Mutant Ninja Turtles (World 4 Players)",
                          "Konami",    construct_tmnt,
                          tmnt_ports,  tmnt_roms,
                          ORIENT_ROT0, init_tmnt};
// Its init is the deinterleave alone: the graphics are neither transposed nor reordered, and no
// PROM region is declared.
constexpr GameRecord punkshot{"punkshot",     "",
                              "1990",         "Punk Shot (US 4 Players)",
                              "Konami",       construct_punkshot,
                              punkshot_ports, punkshot_roms,
                              ORIENT_ROT0,    init_gfx_deinterleave};

// A clone states only what differs from its parent. The two-player sets swap the port list but
// keep the parent's construct function, and with it the map, so their lists must match it position
// by position.
constexpr GameRecord games[] = {
    mia,
    clone_of(mia, "mia2", "Missing in Action (version S)"),
    tmnt,
    clone_of(tmnt, "tmntu", "Teenage Mutant Ninja Turtles (US 4 Players)"),
    clone_of(tmnt, "tmht", "Teenage Mutant Hero Turtles (UK 4 Players)"),
    clone_of(tmnt, "tmntj", "Teenage Mutant Ninja Turtles (Japan 4 Players)", {.year = "1990"}),
    clone_of(tmnt, "tmht2p", "Teenage Mutant Hero Turtles (UK 2 Players)",
             {.input_port_list = tmnt2p_ports}),
    clone_of(tmnt, "tmnt2pj", "Teenage Mutant Ninja Turtles (Japan 2 Players)",
             {.year = "1990", .input_port_list = tmnt2p_ports}),
    clone_of(tmnt, "tmnt2po", "Teenage Mutant Ninja Turtles (Oceania 2 Players)",
             {.input_port_list = tmnt2p_ports}),
    punkshot,
    clone_of(punkshot, "punksht2", "Punk Shot (US 2 Players)", {.input_port_list = punksht2_ports}),
    clone_of(punkshot, "punkshtj", "Punk Shot (Japan 2 Players)",
             {.input_port_list = punksht2_ports}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; `extern` on the definition
// lets other source files refer to the table.
extern const GameTable tmnt_games{games};

}  // namespace vesk
