// SunA's Z80 boards of 1988 to 1992: a main Z80 with a banked program, a sound Z80 with FM and PSG
// chips fed through two latches, and on the later boards a third Z80 that plays 4-bit samples
// through four DACs. There is no tile layer: every picture is drawn from one sprite RAM, whose
// columns of tile words double as the pictures of the multi-tile sprites listed at its end. The
// "text" boards add a list of text strips; the later ("text dimension 0") boards bank their sprite
// RAM and palette.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/suna/suna_tiles.h"

namespace vesk {
namespace {

// --- The board's latches ------------------------------------------------------------------------

struct {
    u8 palette[0x400]{};   // two banks of 512 bytes (text dimension 0)
    u8 sprites[0x4000]{};  // two banks of 8 KB (text dimension 0)
    u8 rom_bank = 0;       // the last value written to the bank register
    u8 sprite_bank = 0;
    u8 palette_bank = 0;
    u8 sprite_bank_latch = 0;  // Star Fighter's, until the bank register takes it
    bool nmi_enable = false;   // Hard Head 2's
} board;

// How many lines of text each entry of the text list draws; 0 on the boards without one.
int text_dim = 0;

MappedRam<u8> sprite_ram;    // the text boards' own RAM at 0xe000
MappedRam<u8> input_select;  // Hard Head's

void log_unknown(const char* what, u8 data) {
    error_log_printf("CPU #0 - PC %04X: unknown %s bits: %02X\n", activecpu_get_pc_byte(), what,
                     data);
}

// The banked program's pages lie from 0x10000 on. Hard Head's and Rough Ranger's 0x48000 bytes
// hold fourteen of them, and the register counts to sixteen: pages past the ROM come round to the
// first ones, as they would were the chips' address lines all that chose them.
void select_page(u32 page) {
    const u32 pages = (region_length(REGION_TYPE_CPU1) - 0x10000) / 0x4000;
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (pages ? page % pages : 0));
}

void hardhead_bank_w(u32, u8 data) {
    select_page(data & 15);
    if (bit(data, 4)) log_unknown("bank", data);
}

void rranger_ctrl_w(u32, u8 data) {
    select_page((data & 7) + (bit(data, 2) && !bit(data, 4) ? 4 : 0));
    if (bit(data, 3)) log_unknown("bank", data);
    screen_flip_set(bit(data, 5));
    coin_lockout_set(0, bit(data, 6));
    coin_lockout_set(1, bit(data, 7));
}

void suna8_rombank_w(u32, u8 data) {
    if (data >= 16) log_unknown("rom bank", data);
    select_page(data & 15);
    board.rom_bank = data;
}

u8 hardhead_input_r(u32) {
    const u8 select = input_select[0];
    if (select < 4) return input_port_read(select);
    error_log_printf("CPU #0 - PC %04X: Unknown IP read: %02X\n", activecpu_get_pc_byte(), select);
    return 0xff;
}

void hardhead_ctrl_w(u32, u8 data) {
    screen_flip_set(bit(data, 2));
    coin_lockout_set(0, bit(data, 3));
    coin_lockout_set(1, bit(data, 4));
}

void brickzn_ctrl_w(u32, u8 data) {
    if (data > 3) log_unknown("spritebank", data);
    board.sprite_bank = bit(data, 1);
    screen_flip_set(bit(data, 0));
}

void brickzn_palbank_w(u32 offset, u8 data) {
    if (data & ~0x02) log_unknown("palettebank", data);
    board.palette_bank = bit(data, 1);
    sound_latch_w(offset, data);
}

void hardhea2_spritebank_w(u32, u8 data) {
    if (data & ~0x02) log_unknown("spritebank", data);
    board.sprite_bank = bit(data, 1);
}

void starfigh_spritebank_latch_w(u32, u8 data) {
    if (data & ~0x04) log_unknown("spritebank", data);
    board.sprite_bank_latch = bit(data, 2);
}

void starfigh_spritebank_w(u32, u8) { board.sprite_bank = board.sprite_bank_latch; }

void suna8_flip_w(u32, u8 data) {
    if (data > 1) log_unknown("flipscreen", data);
    screen_flip_set(bit(data, 0));
}

void hardhea2_nmi_w(u32, u8 data) {
    if (data > 1) log_unknown("nmi", data);
    board.nmi_enable = bit(data, 0);
}

void suna8_leds_w(u32, u8 data) {
    if (data > 7) {
        error_log_printf("CPU#0  - PC %06X: unknown leds bits: %02X\n", activecpu_get_pc_byte(),
                         data);
    }
    board_led_set(0, bit(data, 0));
    board_led_set(1, bit(data, 1));
    coin_counter_update(0, bit(data, 2));
}

// Star Fighter's and Hard Head 2's: an IRQ at the first of the frame's two calls, and an NMI at
// the second, on the vertical blank (Hard Head 2's only while the program allows it).
template <bool Gated>
void irq_and_nmi() {
    if (cpu_getiloops() != 0) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (!Gated || board.nmi_enable) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

void brickzn_pcm_w(u32 offset, u8 data) { DAC_level_w(int(offset & 3), u8((data & 15) * 17)); }

// Port 0 is also the sound latch's read; the map counts the other ports' offsets from port 1, but
// each port is wired to the DAC of its own number.
void brickzn_pcm_ports_1_to_3_w(u32 offset, u8 data) { brickzn_pcm_w(offset + 1, data); }

// --- The banked RAM of the later boards ---------------------------------------------------------

u8 suna8_banked_palette_r(u32 offset) {
    return wrapped(board.palette, offset + board.palette_bank * 0x200u);
}

// Brick Zone's guns are wired to the word's bits out of order.
void suna8_banked_palette_w(u32 offset, u8 data) {
    const u32 at = (offset + board.palette_bank * 0x200u) % sizeof board.palette;
    board.palette[at] = data;
    const u32 word = board.palette[at & ~1u] << 8 | board.palette[at | 1];
    const auto gun = [word](int b0, int b1, int b2, int b3) {
        return u8(17 *
                  (bit(word, b0) | bit(word, b1) << 1 | bit(word, b2) << 2 | bit(word, b3) << 3));
    };
    palette_set_color(at / 2, gun(12, 11, 14, 15), gun(8, 9, 10, 13), gun(4, 3, 6, 7));
}

u8 suna8_banked_spriteram_r(u32 offset) {
    return wrapped(board.sprites, offset + board.sprite_bank * 0x2000u);
}

void suna8_banked_spriteram_w(u32 offset, u8 data) {
    wrapped(board.sprites, offset + board.sprite_bank * 0x2000u) = data;
}

// --- The picture --------------------------------------------------------------------------------

// A tile word is a code byte and an attribute: bits 0-1 the code's bits 8-9, bits 2-5 the colour,
// bits 6 and 7 the flips.
struct TileWord {
    u8 code;
    u8 attribute;
};

class SpriteRam {
public:
    explicit SpriteRam(std::span<const u8> bytes) : bytes_(bytes) {}

    u8 operator[](u32 address) const { return wrapped(bytes_, address); }
    TileWord word_at(u32 address) const { return {(*this)[address], (*this)[address + 1]}; }

private:
    std::span<const u8> bytes_;
};

SpriteRam shown_sprite_ram() {
    return SpriteRam(text_dim == 0 ? std::span<const u8>(board.sprites) : sprite_ram.span());
}

ShownTiles shown;

void add_tile(TileWord tile, u32 bank, bool flip_x, bool flip_y, int sx, int sy) {
    add_suna_tile(shown, tile.code + (tile.attribute & 3u) * 256 + bank * 1024,
                  bits(tile.attribute, 2, 4), flip_x ^ bit(tile.attribute, 6),
                  flip_y ^ bit(tile.attribute, 7), sx, sy);
}

// How an entry's code and bank byte shape its block of tiles.
struct Block {
    u32 columns, rows;
    u32 source_x, source_y;  // in the columns of tile words
    u32 gfx_bank;            // which 1,024 tile words
    bool flip_x = false, flip_y = false;
    u32 bank;  // the tiles' codes from bit 10 on
    bool chained = false;
};

Block text_board_block(u8 code, u8 b) {
    if (bit(code, 7)) {
        return {.columns = 2,
                .rows = 32,
                .source_x = (code & 0xfu) * 2,
                .source_y = 0,
                .gfx_bank = bits(code, 4, 2),
                .bank = b & 0x3fu,
                .chained = (code & 0xc0) == 0xc0};
    }
    return {.columns = 2,
            .rows = 2,
            .source_x = (code & 0xfu) * 2,
            .source_y = ((code >> 2) & 0x18u) + 6,
            .gfx_bank = bit(code, 4),
            .bank = b & 0x3fu};
}

Block banked_board_block(u8 code, u8 b) {
    const u32 row_pair = ((b & 0x80u) >> 4) + (b & 4u);
    switch (code & 0xc0) {
    case 0xc0:
        return {.columns = 4,
                .rows = 32,
                .source_x = (code & 0xeu) * 2,
                .source_y = 0,
                .gfx_bank = bits(code, 4, 2),
                .flip_x = bit(code, 0),
                .bank = b & 0x1fu,
                .chained = bit(b, 7)};
    case 0x80:
        return {.columns = 2,
                .rows = 32,
                .source_x = (code & 0xfu) * 2,
                .source_y = 0,
                .gfx_bank = bits(code, 4, 2),
                .bank = b & 0x1fu,
                .chained = bit(b, 7)};
    case 0x40:
        return {.columns = 4,
                .rows = 4,
                .source_x = (code & 0xfu) * 2,
                .source_y = 2 * (row_pair + ((~b >> 4) & 2u)),
                .gfx_bank = bits(code, 4, 3),
                .flip_y = bit(b, 4),
                .bank = b & 3u};
    default:
        return {.columns = 2,
                .rows = 2,
                .source_x = (code & 0xfu) * 2,
                .source_y = 2 * (row_pair + ((~b >> 4) & 3u)),
                .gfx_bank = bits(code, 4, 2),
                .bank = b & 3u};
    }
}

// 192 entries of y, code, x and bank byte, each a block of tile columns.
void gather_sprites(const SpriteRam& ram) {
    int last_x = 0;
    for (u32 entry = 0x1d00; entry < 0x2000; entry += 4) {
        const u8 code = ram[entry + 1], b = ram[entry + 3];
        const Block block = text_dim ? text_board_block(code, b) : banked_board_block(code, b);
        int x = ram[entry + 2] - (bit(b, 6) ? 256 : 0);
        const int y = int(256 - 8 * block.rows - ram[entry]) & 0xff;
        if (block.chained) x = last_x + int(8 * block.columns);
        last_x = x;
        if (!suna_columns_shown(shown, x, int(8 * block.columns))) continue;

        for (u32 tx = 0; tx < block.columns; ++tx) {
            const u32 column = block.source_x + (block.flip_x ? block.columns - tx - 1 : tx);
            for (u32 ty = 0; ty < block.rows; ++ty) {
                const u32 row = block.source_y + (block.flip_y ? block.rows - ty - 1 : ty);
                const u32 word = block.gfx_bank * 1024 + (column & 31) * 32 + (row & 31);
                add_tile(ram.word_at(2 * word), block.bank, block.flip_x, block.flip_y,
                         x + int(8 * tx), (y + int(8 * ty)) & 0xff);
            }
        }
    }
}

// 64 entries of strips two tiles wide and `text_dim` tall, half from the top rows of a column of
// tile words and half from its bottom rows.
void gather_text(const SpriteRam& ram) {
    for (u32 entry = 0x1900; entry < 0x1a00; entry += 4) {
        const u8 y = ram[entry], code = ram[entry + 1], b = ram[entry + 3];
        if (!bit(code, 7)) continue;
        const int x = ram[entry + 2] - (bit(b, 6) ? 256 : 0);
        for (int ty = 0; ty < text_dim; ++ty) {
            const u32 row = u32(ty < text_dim / 2 ? ty : ty - text_dim + 32);
            for (u32 tx = 0; tx < 2; ++tx) {
                const u32 address = ((code * 2u + tx) << 6 & 0x7ff) |
                                    ((row * 2 + (y >> 4) * 4u) & 0x3f) | bits(code, 4, 2) << 11;
                // The strip's rows land on the screen's, wrapping as the tile words do.
                add_tile(ram.word_at(address), b & 0x3fu, false, false, x + int(8 * tx),
                         int(8 * (row & 31)) & 0xff);
            }
        }
    }
}

template <int TextDim>
bool suna8_video_start() {
    text_dim = TextDim;
    if constexpr (TextDim == 0) paletteram = board.palette;
    return true;
}

void suna8_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const SpriteRam ram = shown_sprite_ram();
    shown.clear(*clip);
    gather_sprites(ram);
    if (text_dim) gather_text(ram);
    shown.draw(bitmap, Machine->pens[255]);
}

void suna8_start() {
    start_state("suna8", board, board.palette, board.sprites, board.rom_bank, board.sprite_bank,
                board.palette_bank, board.sprite_bank_latch, board.nmi_enable);
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> hardhead_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_NOP},
    {0xc000, 0xd7ff, HANDLER_RAM,      HANDLER_RAM},
    {0xd800, 0xd9ff, HANDLER_RAM,      {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xda00, 0xda00, hardhead_input_r, {HANDLER_RAM, &input_select}},
    {0xda80, 0xda80, sound_latch2_r,   hardhead_bank_w},
    {0xdb00, 0xdb00, {},               sound_latch_w},
    {0xdb80, 0xdb80, {},               hardhead_ctrl_w},
    {0xdc00, 0xdc00, {},               HANDLER_NOP},
    {0xdc80, 0xdc80, {},               HANDLER_NOP},
    {0xdd00, 0xdd00, {},               HANDLER_NOP},
    {0xe000, 0xffff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
};

u8 rranger_watchdog_r(u32 offset) {
    watchdog_kick_r(offset);
    return 0xff;
}

constexpr MapRow<u8> rranger_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,      HANDLER_NOP},
    {0xc000, 0xc000, rranger_watchdog_r, sound_latch_w},
    {0xc002, 0xc002, in_port_0_r,        rranger_ctrl_w},
    {0xc003, 0xc003, in_port_1_r,        {}},
    {0xc004, 0xc004, constant_r<2>,      {}},
    {0xc200, 0xc200, HANDLER_NOP,        HANDLER_NOP},
    {0xc280, 0xc280, in_port_2_r,        HANDLER_NOP},
    {0xc2c0, 0xc2c0, in_port_3_r,        {}},
    {0xc600, 0xc7ff, HANDLER_RAM,        {paletteram_RRRRGGGGBBBBxxxx_be_w, &paletteram}},
    {0xc800, 0xdfff, HANDLER_RAM,        HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
};

constexpr MapRow<u8> banked_sprites_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,              HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,            HANDLER_NOP},
    {0xc800, 0xdfff, HANDLER_RAM,              HANDLER_RAM},
    {0xe000, 0xffff, suna8_banked_spriteram_r, suna8_banked_spriteram_w},
};

constexpr auto brickzn_map = amend_map(banked_sprites_map, {
    {0xc040, 0xc040, {},                     suna8_rombank_w},
    {0xc060, 0xc060, {},                     brickzn_ctrl_w},
    {0xc0a0, 0xc0a0, {},                     brickzn_palbank_w},
    {0xc0c0, 0xc0c0, {},                     HANDLER_NOP},
    {0xc100, 0xc100, in_port_0_r,            {}},
    {0xc101, 0xc101, in_port_1_r,            {}},
    {0xc102, 0xc102, in_port_2_r,            {}},
    {0xc103, 0xc103, in_port_3_r,            {}},
    {0xc108, 0xc108, in_port_4_r,            {}},
    {0xc10c, 0xc10c, in_port_5_r,            {}},
    {0xc140, 0xc140, constant_r<0xff>,       {}},
    {0xc600, 0xc7ff, suna8_banked_palette_r, suna8_banked_palette_w},
});

constexpr MapRow<u8> later_board_controls[] = {
    {0xc000, 0xc000, in_port_0_r, {}},
    {0xc001, 0xc001, in_port_1_r, {}},
    {0xc002, 0xc002, in_port_2_r, {}},
    {0xc003, 0xc003, in_port_3_r, {}},
    {0xc280, 0xc280, {},          suna8_rombank_w},
    {0xc300, 0xc300, {},          suna8_flip_w},
    {0xc400, 0xc400, {},          suna8_leds_w},
    {0xc500, 0xc500, {},          sound_latch_w},
};

constexpr auto hardhea2_map = join_maps(later_board_controls, std::to_array<MapRow<u8>>({
    {0xc080, 0xc080, constant_r<0xff>, {}},
    {0xc200, 0xc200, {},               hardhea2_spritebank_w},
    {0xc380, 0xc380, {},               hardhea2_nmi_w},
    {0xc480, 0xc480, {},               HANDLER_NOP},
    {0xc600, 0xc7ff, paletteram_r,     paletteram_RRRRGGGGBBBBxxxx_be_w},
}), banked_sprites_map);

constexpr auto starfigh_map = join_maps(later_board_controls, std::to_array<MapRow<u8>>({
    {0xc200, 0xc200, {},                     starfigh_spritebank_w},
    {0xc380, 0xc3ff, {},                     starfigh_spritebank_latch_w},
    {0xc600, 0xc7ff, suna8_banked_palette_r, paletteram_RRRRGGGGBBBBxxxx_be_w},
}), banked_sprites_map);

// Hard Head's and Star Fighter's sound board.
constexpr MapRow<u8> ym3812_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0xa000, 0xa000, {},                 YM3812_select_0_w},
    {0xa001, 0xa001, {},                 YM3812_data_0_w},
    {0xa002, 0xa002, {},                 AY8910_select_0_w},
    {0xa003, 0xa003, {},                 AY8910_data_0_w},
    {0xc000, 0xc7ff, HANDLER_RAM,        HANDLER_RAM},
    {0xc800, 0xc800, YM3812_status_0_r,  {}},
    {0xd000, 0xd000, {},                 sound_latch2_w},
    {0xd800, 0xd800, sound_latch_r,      {}},
};

constexpr MapRow<u8> ym3812_sound_ports[] = {
    {0x01, 0x01, HANDLER_NOP,   {}},
};

constexpr MapRow<u8> rranger_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0xa000, 0xa000, {},            YM2203_select_0_w},
    {0xa001, 0xa001, {},            YM2203_data_0_w},
    {0xa002, 0xa002, {},            YM2203_select_1_w},
    {0xa003, 0xa003, {},            YM2203_data_1_w},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xd000, 0xd000, {},            sound_latch2_w},
    {0xd800, 0xd800, sound_latch_r, {}},
};

// Brick Zone's and Hard Head 2's: the sound CPU hands the samples to a third Z80.
constexpr MapRow<u8> pcm_board_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc000, {},            YM3812_select_0_w},
    {0xc001, 0xc001, {},            YM3812_data_0_w},
    {0xc002, 0xc002, {},            AY8910_select_0_w},
    {0xc003, 0xc003, {},            AY8910_data_0_w},
    {0xe000, 0xe7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xf000, {},            sound_latch2_w},
    {0xf800, 0xf800, sound_latch_r, {}},
};

constexpr MapRow<u8> pcm_map[] = {
    {0x0000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> pcm_ports[] = {
    {0x00, 0x00, sound_latch2_r, brickzn_pcm_w},
    {0x01, 0x03, {},             brickzn_pcm_ports_1_to_3_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &suna_tile_layout, 0, 16},
};

constexpr YM3812Interface hardhead_ym3812{.num = 1, .baseclock = 4'000'000, .mixing_level = {50}};
constexpr AY8910Interface hardhead_ay8910{.num = 1, .baseclock = 4'000'000, .mixing_level = {50}};

constexpr YM2203Interface rranger_ym2203{
    .num = 2, .baseclock = 4'000'000, .mixing_level = {level_pair(50, 50), level_pair(50, 50)}};

void pcm_board_sound_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

constexpr YM3812Interface pcm_board_ym3812{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {33}, .irq_handler = {pcm_board_sound_irq}};
constexpr AY8910Interface pcm_board_ay8910{.num = 1, .baseclock = 4'000'000, .mixing_level = {33}};
constexpr DACInterface pcm_board_dacs{
    .num = 4,
    .mixing_level = {mixer_level(17, MIXER_PAN_LEFT), mixer_level(17, MIXER_PAN_RIGHT),
                     mixer_level(17, MIXER_PAN_LEFT), mixer_level(17, MIXER_PAN_RIGHT)}};

template <const auto& Map>
void construct_board(MachineDescription& md, bool (*video_start)()) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(Map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = suna8_start;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start, suna8_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void add_ym3812_sound(MachineDescription& md) {
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(ym3812_sound_map)
        .ports(ym3812_sound_ports)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", hardhead_ym3812);
    mdesc_add_sound(md, "", hardhead_ay8910);
}

void construct_hardhead(MachineDescription& md) {
    construct_board<hardhead_map>(md, suna8_video_start<12>);
    add_ym3812_sound(md);
}

void construct_rranger(MachineDescription& md) {
    construct_board<rranger_map>(md, suna8_video_start<8>);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(rranger_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_sound(md, "", rranger_ym2203);
}

void construct_starfigh(MachineDescription& md) {
    construct_board<starfigh_map>(md, suna8_video_start<0>);
    md.cpus[0].vblank_irq(irq_and_nmi<false>, 2);
    add_ym3812_sound(md);
}

// The sound CPU is woken by its YM3812; the PCM CPU runs free.
template <const auto& Map>
void construct_pcm_board(MachineDescription& md) {
    construct_board<Map>(md, suna8_video_start<0>);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(pcm_board_sound_map);
    mdesc_add_cpu(md, "pcm", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(pcm_map).ports(pcm_ports);
    mdesc_add_sound(md, "", pcm_board_ym3812);
    mdesc_add_sound(md, "", pcm_board_ay8910);
    mdesc_add_sound(md, "", pcm_board_dacs);
}

void construct_brickzn(MachineDescription& md) {
    construct_pcm_board<brickzn_map>(md);
    md.total_colors = 512;
}

void construct_hardhea2(MachineDescription& md) {
    construct_pcm_board<hardhea2_map>(md);
    md.cpus[0].vblank_irq(irq_and_nmi<true>, 2);
}

// --- Inputs -------------------------------------------------------------------------------------

// The players' bits other than the start and the coin are laid out in the order of their kind.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_START1 + u32(player - 1)),
                active_low(0x80, (IPT_COIN1 + u32(player - 1)) | ipf_impulse(1)));
}

// Where on the two banks each switch lies is not known. Hard Head's are "Demo Sounds", "Bonus
// Life", "Coinage", "Invulnerability", "Flip Screen", "Cabinet", "Play Together", "Lives" and
// "Difficulty"; Rough Ranger's "Coinage", "Bonus Life", "Difficulty", "Flip Screen", "Cabinet",
// "Play Together", "Allow Continue", "Lives", "Demo Sounds" and "Invulnerability"; the later
// boards' "Coinage", "Difficulty", "Service Mode", "Demo Sounds", "Flip Screen", "Cabinet", "Play
// Together", "Bonus Life" and "Lives".
constexpr auto suna8_ports = join(player_port(1), player_port(2), port(unknown_switches<0xff>()),
                                  port(unknown_switches<0xff>()));

// Brick Zone reads two more ports, whose bits are not known.
constexpr auto brickzn_ports = join(suna8_ports, port(), port());

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program, then the banked pages from 0x10000 on; GFX1 is stored inverted.
constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_load("cpu1-1.bin", 0, 0x8000),
                rom_load("cpu1-2.bin", 0x10000, length - 0x10000));
}

// The sound CPU's 64 KB, of which the ROM fills the start.
constexpr auto sound_program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, length));
}

constexpr auto tiles(u32 length) {
    return rom_image(REGION_TYPE_GFX1, "gfx1.bin", length, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT);
}

// The samples' ROM of the first boards, which nothing plays.
constexpr auto first_board_roms = join(program(0x48000), sound_program(0x8000), tiles(0x40000),
                                       rom_image(REGION_TYPE_SOUND1, "sound1.bin", 0x8000));

constexpr auto starfigh_roms = join(program(0xa0000), sound_program(0x8000), tiles(0x80000));

constexpr auto pcm_board_roms =
    join(program(0xa0000), sound_program(0xc000), rom_image(REGION_TYPE_CPU3, "cpu3.bin", 0x10000),
         tiles(0x80000));

constexpr GameRecord rranger{"rranger",
                             "",
                             "1988",
                             "Rough Ranger (v2.0, Sharp Image license)",
                             "SunA",
                             construct_rranger,
                             suna8_ports,
                             first_board_roms,
                             ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord hardhead{"hardhead",
                              "",
                              "1988",
                              "Hard Head",
                              "SunA",
                              construct_hardhead,
                              suna8_ports,
                              first_board_roms,
                              ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND};

constexpr GameRecord brickzn{"brickzn",
                             "",
                             "1992",
                             "Brick Zone (v5.0)",
                             "SunA",
                             construct_brickzn,
                             brickzn_ports,
                             pcm_board_roms,
                             ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};

constexpr GameRecord games[] = {
    rranger,
    hardhead,
    clone_of(hardhead, "hardhedb", "Hard Head (Bootleg)"),
    clone_of(rranger, "sranger", "Super Ranger (v2.0)", {.flags = GAMEFLAG_NOT_WORKING}),
    clone_of(rranger, "srangerb", "Super Ranger (NIWA Bootleg)", {.flags = GAMEFLAG_NOT_WORKING}),
    clone_of(rranger, "srangerw", "Super Ranger (WDK License)", {.flags = GAMEFLAG_NOT_WORKING}),
    {"starfigh", "", "1990", "Star Fighter (v1)", "SunA", construct_starfigh, suna8_ports,
     starfigh_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING},
    {"hardhea2", "", "1991", "Hard Head 2 (v2.0)", "SunA", construct_hardhea2, suna8_ports,
     pcm_board_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    brickzn,
    clone_of(brickzn, "brickzn3", "Brick Zone (v3.0)"),
};

}  // namespace

extern const GameTable suna8_games{games};

}  // namespace vesk
