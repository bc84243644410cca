// The Seta sprite chip and its tile layers on a flipped screen. The chip's flip bit turns each
// sprite's Y and both its flip bits, and the layers' flip turns their tiles, but a flipped sprite
// keeps its X and the layers keep their scroll registers: the program writes the mirrored X of
// every sprite and the scrolls of the flipped layers itself. With those writes, every register and
// RAM otherwise in noise, the flipped screen shows the upright picture turned half round. The same
// holds of the tile-sprite columns when the program mirrors each column's X and Y and exchanges
// the two tiles of each of its rows. The mahjong boards place their sprites with Y offsets of
// their own, and Super Real Mahjong Part 3 keeps the chip's RAM on three byte-wide chips; Oishii
// Puzzle's layers flip while the chip's flip bit is clear, so its program writes the layers'
// upright scrolls with the flipped sprites. On the boards whose code RAM is double-buffered the
// program writes its sprites' X into the half not drawn and, once the frame's end has copied it,
// the Y bytes and the flip: the flipped frame is then whole.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "drivers/seta/seta_video.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 control_1 = 0x300;
constexpr u32 control_2 = 0x301;
constexpr u32 flip_bit = 0x40;
constexpr u32 sprite_attributes = 0x200;
constexpr u32 column_data = 0x200;  // Y at 16c, X at 16c + 4; 0x302 and 0x303 hold X's bit 8
constexpr u32 column_words = 0x104;
constexpr u32 column_tiles = 0x400;  // codes, then attributes at 0x600
constexpr u32 column_tile_words = 0x400;

// How a board's sprite chip places its sprites and columns, and where its RAM lies: the 68000
// boards' Y RAM and code RAM of two halves, or, on Super Real Mahjong Part 3, three byte-wide RAMs
// on the Z80's bus (Y and controls at 0xb000, the code words' low bytes at 0xc000 and their high
// bytes at 0xe000).
struct Chip {
    int sprite_y = 6, sprite_y_flipped = 6;
    bool flipped_y_counts_hidden_rows = true;
    int column_base = 7, column_base_flipped = 9, column_flipped_from = 0x110;
    bool layers_flip_with_sprites = true;  // Oishii Puzzle's layers flip while its sprites don't
    bool z80_rams = false;
    // The program writes its code words into the half the chip does not draw, and the frame's end
    // copies them over the drawn one before it writes the Y bytes and the flip.
    bool through_the_buffer = false;
};
constexpr Chip seta_chip{};
constexpr Chip srmp2_chip{
    .sprite_y = 7, .sprite_y_flipped = 5, .flipped_y_counts_hidden_rows = false};
constexpr Chip srmp3_chip{.flipped_y_counts_hidden_rows = false,
                          .column_base = -1,
                          .column_base_flipped = -1,
                          .column_flipped_from = 0x10e,
                          .z80_rams = true};
constexpr Chip oisipuzl_chip{.layers_flip_with_sprites = false};
constexpr Chip buffered_chip{.through_the_buffer = true};

constexpr u32 srmp3_sprite_ram = 0xb000, srmp3_code_low = 0xc000, srmp3_code_high = 0xe000;

u8 chip_byte(BoardRig& b, const Chip& chip, u32 n) {
    return chip.z80_rams ? b.read(srmp3_sprite_ram + n) : u8(seta_sprite_ram[n]);
}
void set_chip_byte(BoardRig& b, const Chip& chip, u32 n, u8 value) {
    if (chip.z80_rams) {
        b.write(srmp3_sprite_ram + n, value);
    } else {
        seta_sprite_ram[n] = u16((seta_sprite_ram[n] & 0xff00) | value);
    }
}

// The half of the code RAM that the chip draws (Super Real Mahjong Part 3 has one).
u32 drawn_half(const Chip& chip) { return chip.z80_rams ? 0 : seta_drawn_sprite_ram().half; }

u16 code_word(BoardRig& b, const Chip& chip, u32 k) {
    if (!chip.z80_rams) return seta_sprite_code[drawn_half(chip) + k];
    return u16(b.read(srmp3_code_high + k) << 8 | b.read(srmp3_code_low + k));
}
void set_code_word(BoardRig& b, const Chip& chip, u32 k, u16 word) {
    if (!chip.z80_rams) {
        const u32 undrawn = 0x1000;  // the other half
        seta_sprite_code[(drawn_half(chip) ^ (chip.through_the_buffer ? undrawn : 0)) + k] = word;
        return;
    }
    b.write(srmp3_code_low + k, u8(word));
    b.write(srmp3_code_high + k, u8(word >> 8));
}

int screen_height() { return Machine->mdesc->screen_height; }

// The frame's end copies the sprite list to its buffer; the tile-sprite columns are switched off.
void settle(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
    seta_sprite_ram[control_2] &= u16(~0x0f);
    seta_sprite_ram[control_1] &= u16(~flip_bit);
}

// What the program writes for each orientation: the sprites' X and Y and the layers' scrolls,
// mirrored across the visible area for the flipped screen. `x_offset` is the layers' upright x
// scroll offset (flipped it is 0). On Oishii Puzzle the chip's flip bit flips the sprites and
// sets the layers upright, so the program writes the layers' upright scrolls with it.
std::function<void(BoardRig&, bool)> program_flip(int layers, int x_offset,
                                                  const Chip& chip = seta_chip) {
    struct Upright {
        std::vector<u16> attributes, ys, scrolls, columns, column_tiles;
    };
    auto upright = std::make_shared<Upright>();
    return [=](BoardRig& b, bool flipped) {
        const Rectangle& v = Machine->visible_area;
        const int height = screen_height();
        const int width = Machine->mdesc->screen_width;
        MappedRam<u16>* ctrls[2] = {&seta_layer_ctrl_a, &seta_layer_ctrl_b};
        if (!flipped) {
            upright->attributes.assign(512, 0);
            upright->ys.assign(512, 0);
            upright->scrolls.assign(4, 0);
            for (u32 i = 0; i < 512; ++i) {
                upright->attributes[i] = code_word(b, chip, sprite_attributes + i);
                upright->ys[i] = chip_byte(b, chip, i);
            }
            for (int l = 0; l < layers; ++l) {
                upright->scrolls[2 * l] = (*ctrls[l])[0];
                upright->scrolls[2 * l + 1] = (*ctrls[l])[1];
            }
            upright->columns.assign(column_words, 0);
            for (u32 n = 0; n < column_words; ++n) {
                upright->columns[n] = chip_byte(b, chip, column_data + n);
            }
            upright->column_tiles.assign(column_tile_words, 0);
            for (u32 k = 0; k < column_tile_words; ++k) {
                upright->column_tiles[k] = code_word(b, chip, column_tiles + k);
            }
            set_chip_byte(b, chip, control_1, u8(chip_byte(b, chip, control_1) & ~flip_bit));
            return;
        }
        const int hidden = chip.flipped_y_counts_hidden_rows ? height - 1 - v.max_y : 0;
        for (u32 i = 0; i < 512; ++i) {
            const u16 a = upright->attributes[i];
            const int x = (a + 16) & 0x1ff;
            const int mirror_x = v.min_x + v.max_x - 15 - x;
            set_code_word(b, chip, sprite_attributes + i,
                          u16((a & ~0x1ff) | ((mirror_x - 16) & 0x1ff)));
            const int top = height - ((upright->ys[i] + chip.sprite_y) & 0xff);
            const int mirror_top = v.min_y + v.max_y - 15 - top;
            set_chip_byte(b, chip, i, u8(hidden + mirror_top + chip.sprite_y_flipped));
        }
        for (int l = 0; l < layers; ++l) {
            const int x = upright->scrolls[2 * l];
            const int y = upright->scrolls[2 * l + 1];
            // Upright and flipped x scrolls that show one picture turned add up to this, so the
            // same sum takes the program either way; the flipped y is the upright one moved down.
            (*ctrls[l])[0] = u16(width - 402 - v.min_x - v.max_x + 1023 + x_offset - x);
            const int y_moved = v.min_y + v.max_y + 1;
            (*ctrls[l])[1] = u16(chip.layers_flip_with_sprites ? y + y_moved : y - y_moved);
        }
        // The columns: each one's X and Y mirrored, and the two tiles of each of its rows
        // exchanged, as the chip lays a row out left to right in either orientation.
        const auto& c0 = upright->columns;
        const u32 upper = u32(c0[0x103] & 0xff) << 8 | (c0[0x102] & 0xff);
        u32 mirrored_upper = 0;
        const int column_y_moved = v.min_y + v.max_y - 15 + chip.column_base -
                                   chip.column_base_flipped - 0xf0 + chip.column_flipped_from;
        for (u32 c = 0; c < 16; ++c) {
            const int x = (c0[4 + 16 * c] & 0xff) + 16 + (bit(upper, c) ? 256 : 0);
            const int mirror_x = (v.min_x + v.max_x - 31 - x - 16) & 0x1ff;
            set_chip_byte(b, chip, column_data + 4 + 16 * c, u8(mirror_x));
            mirrored_upper |= u32(mirror_x >> 8) << c;
            set_chip_byte(b, chip, column_data + 16 * c, u8(c0[16 * c] + column_y_moved));
        }
        set_chip_byte(b, chip, 0x302, u8(mirrored_upper));
        set_chip_byte(b, chip, 0x303, u8(mirrored_upper >> 8));
        for (u32 k = 0; k < column_tile_words; ++k) {
            set_code_word(b, chip, column_tiles + k, upright->column_tiles[k ^ 1]);
        }
        if (chip.through_the_buffer) Machine->mdesc->video_eof_fn();
        set_chip_byte(b, chip, control_1, u8(chip_byte(b, chip, control_1) | flip_bit));
    };
}

// The same with the sprite code RAM double-buffered (control 2's bit 5 clear), the frame's end
// leaving both halves alike.
void settle_buffered(BoardRig& b) {
    seta_sprite_ram[control_2] &= u16(~0x20);
    settle(b);
}

// The same with the tile-sprite columns that the noise chose.
void settle_with_columns(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
    seta_sprite_ram[control_1] &= u16(~flip_bit);
}

// The columns with Y bytes of 0 and 1, whose mirrored Y falls below 0 on a screen 240 lines tall.
void settle_with_low_columns(BoardRig& b) {
    settle_with_columns(b);
    for (u32 c = 0; c < 16; ++c) seta_sprite_ram[column_data + 16 * c] = u16(c & 1);
}

// Super Real Mahjong Part 3's controls, on the Z80's bus: the flip cleared, and the columns
// switched off or left as the noise chose them.
void settle_srmp3(BoardRig& b) {
    b.write(srmp3_sprite_ram + control_1, u8(b.read(srmp3_sprite_ram + control_1) & ~flip_bit));
    b.write(srmp3_sprite_ram + control_2, u8(b.read(srmp3_sprite_ram + control_2) & ~0x0f));
}
void settle_srmp3_with_columns(BoardRig& b) {
    b.write(srmp3_sprite_ram + control_1, u8(b.read(srmp3_sprite_ram + control_1) & ~flip_bit));
    b.write(srmp3_sprite_ram + control_2, 1);  // all 16 columns
}

class SetaHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(SetaHalfTurn, TheProgramsFlippedPlacesTurnThePictureHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep seta_sweeps[] = {
    {"Dragon Unit", "drgnunit", 1, settle, program_flip(1, -2)},
    {"Rezon", "rezon", 2, settle, program_flip(2, -1)},
    {"Blandia", "blandia", 3, settle, program_flip(2, -1)},
    {"J. J. Squawkers", "jjsquawk", 4, settle, program_flip(2, -1)},
    {"Extreme Downhill", "extdwnhl", 5, settle, program_flip(2, -2)},
    {"Mobile Suit Gundam", "msgundam", 6, settle, program_flip(2, -1)},
    {"Ultraman Club", "umanclub", 7, settle, program_flip(0, 0)},
    {"Thunder & Lightning", "thunderl", 8, settle, program_flip(0, 0)},
    {"Gundhara", "gundhara", 9, settle, program_flip(2, -1)},
    {"Strike Gunner S.T.G", "stg", 10, settle, program_flip(1, -2)},
    {"Quiz Kokology 2", "qzkklgy2", 11, settle, program_flip(1, 0)},
    {"War of Aero", "wrofaero", 12, settle, program_flip(2, -1)},
    {"Eight Forces", "eightfrc", 13, settle, program_flip(2, -1)},
    {"Zing Zing Zip", "zingzip", 14, settle, program_flip(2, -1)},
    {"Sokonuke Taisen Game", "sokonuke", 15, settle, program_flip(2, -2)},
    {"Athena no Hatena?", "atehate", 16, settle, program_flip(0, 0)},
    {"Block Carnival", "blockcar", 17, settle, program_flip(0, 0)},
    {"Krazy Bowl", "krzybowl", 18, settle, program_flip(0, 0)},
    {"Pro Mahjong Kiwame", "kiwame", 19, settle, program_flip(0, 0)},
    {"Wit's", "wits", 20, settle, program_flip(0, 0)},
    {"Thundercade", "tndrcade", 21, settle, program_flip(0, 0)},
    {"Twin Eagle", "twineagl", 22, settle, program_flip(1, 0)},
    {"DownTown", "downtown", 23, settle, program_flip(1, 0)},
    {"Arbalester", "arbalest", 24, settle, program_flip(1, 0)},
    {"Meta Fox", "metafox", 25, settle, program_flip(1, 0)},
    {"Caliber 50", "calibr50", 26, settle, program_flip(1, -2)},
    {"U.S. Classic", "usclssic", 27, settle, program_flip(1, 0)},
    {"Thundercade, columns", "tndrcade", 28, settle_with_columns, program_flip(0, 0)},
    {"Twin Eagle, columns", "twineagl", 29, settle_with_columns, program_flip(1, 0)},
    {"Blandia, columns", "blandia", 30, settle_with_columns, program_flip(2, -1)},
    {"Blandia, low columns", "blandia", 31, settle_with_low_columns, program_flip(2, -1)},
    {"Thunder & Lightning, low columns", "thunderl", 32, settle_with_low_columns,
     program_flip(0, 0)},
    {"Oishii Puzzle", "oisipuzl", 33, settle, program_flip(2, -2, oisipuzl_chip)},
    {"Oishii Puzzle, columns", "oisipuzl", 34, settle_with_columns,
     program_flip(2, -2, oisipuzl_chip)},
    {"Super Real Mahjong Part 2", "srmp2", 35, settle, program_flip(0, 0, srmp2_chip)},
    {"Mahjong Yuugi", "mjyuugi", 36, settle, program_flip(0, 0)},
    {"Mahjong Yuugi, columns", "mjyuugi", 37, settle_with_columns, program_flip(0, 0)},
    {"Mahjong Pon Chin Kan, low columns", "ponchin", 38, settle_with_low_columns,
     program_flip(0, 0)},
    {"Super Real Mahjong Part 3", "srmp3", 39, settle_srmp3, program_flip(0, 0, srmp3_chip)},
    {"Super Real Mahjong Part 3, columns", "srmp3", 40, settle_srmp3_with_columns,
     program_flip(0, 0, srmp3_chip)},
    {"Dragon Unit, through the buffer", "drgnunit", 41, settle_buffered,
     program_flip(1, -2, buffered_chip)},
    {"Blandia, through the buffer", "blandia", 42, settle_buffered,
     program_flip(2, -1, buffered_chip)},
    {"Mobile Suit Gundam, through the buffer", "msgundam", 43, settle_buffered,
     program_flip(2, -1, buffered_chip)},
};

INSTANTIATE_TEST_SUITE_P(Boards, SetaHalfTurn, testing::ValuesIn(seta_sweeps));

}  // namespace
}  // namespace vesk
