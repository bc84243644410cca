// The Galaxian video: the palette from one 32-byte PROM, the characters with their column scroll
// and colour, the sprites and the bullets. The derived boards differ in how they widen the
// character and sprite codes (bank latches, attribute bits, a PROM), in their bullets and in their
// stars and background (galaxian_stars.cpp); each video start chooses one combination.
//
// Coordinates are the board's own, unrotated: x along a 256-pixel line, y down 256 lines. Every
// position is a byte and wraps at 256.
#include "drivers/namco/galaxian_video.h"

#include <string_view>

#include "drivers/common/sprites.h"
#include "drivers/namco/galaxian_stars.h"

namespace vesk {

// Draws each frame in layers, using the combination of drawers and hooks that the board's video
// start has picked. A start hands one constant Variant to start(), which keeps a pointer to it,
// resets the flips, sets the sprite clips and has the star code check its table. This must come
// before the first video_update_galaxian, which follows that pointer without a test. The update
// then reads the RAM areas here and passes each code, colour and position through the hooks on its
// way to drawgfx. The hooks read the latches that the write handlers set, and the palette
// initialisers fill the colours that the drawers pick by number.
MappedRam<u8> galaxian_char_ram;
MappedRam<u8> galaxian_attr_ram;
MappedRam<u8> galaxian_sprite_ram;
MappedRam<u8> galaxian_bullet_ram;

namespace {

using CharHook = void (*)(u32& code, u32 column);
using SpriteEntry = std::span<const u8, 4>;
using SpriteHook = void (*)(u32& code, bool& flip_x, bool& flip_y, SpriteEntry entry);
using ColorHook = void (*)(u32& color);
using PositionHook = void (*)(u8& position);
using BulletDrawer = void (*)(Bitmap* bitmap, u32 offset, int x, int y);

// What a video start chooses; absent parts are null.
struct Variant {
    // Null means no stars: start() then asks for no star table. If the background drawer is null
    // as well, the characters are drawn opaque.
    GalaxianDrawer galaxian_star_drawer = nullptr;
    // Null leaves the bullet RAM undrawn.
    BulletDrawer galaxian_bullet_drawer = nullptr;
    // Runs first in the frame and replaces the plain fill with colour 0.
    GalaxianDrawer galaxian_background_drawer = nullptr;
    // A null hook leaves its value as it was read from RAM.
    CharHook galaxian_char_code_hook = nullptr;
    SpriteHook galaxian_sprite_code_hook = nullptr;
    // Shared by characters and sprites; it gets the colour after masking.
    ColorHook galaxian_color_hook = nullptr;
    // Changes a column's scroll and a sprite's y, not any x position.
    PositionHook galaxian_position_hook = nullptr;
};

// The latches that widen the codes. Every one is masked to its width where it is written.
struct {
    // Bit 2 switches the extension on; bits 0 and 1 then choose the bank. With bit 2 clear the
    // other two have no effect.
    u8 galaxian_gfx_extend = 0;  // three bits
    u8 galaxian_gfx_bank_bit = 0;
    u8 galaxian_gfx_bank_byte = 0;
    // One bit each. Entry 2 switches banking on, entries 0 and 1 add one and two banks, and entry
    // 4 adds four banks while it is 0.
    std::array<u8, 5> galaxian_gfx_banks{};
    u8 galaxian_shell_color = 0;
} video;

// Null until the first start. It points at one of the constants below and owns nothing; the choice
// is not among the values given to start_state, as the video start makes it again.
const Variant* variant = nullptr;

// The normal rectangle, and the one while the screen is flipped in x.
std::array<Rectangle, 2> galaxian_sprite_clip;

// `which` is 0 for the column's scroll and 1 for its colour byte, whose upper bits some hooks use
// as bank bits.
u8 column_byte(u32 column, u32 which) { return galaxian_attr_ram[2 * column + which]; }

// --- Character hooks ----------------------------------------------------------------------------

void char_hook_gfx_extend(u32& code, u32) {
    // Only codes 0x80-0xbf are moved. Their low six bits stay and the latch supplies the rest:
    // with the latch at 5, code 0x85 becomes 0x05 | 0x140 = 0x145. As bit 2 is set here, the
    // result lies in 0x100-0x1ff.
    if (bit(video.galaxian_gfx_extend, 2) && (code & 0xc0) == 0x80)
        code = (code & 0x3f) | video.galaxian_gfx_extend << 6;
}

// Each step of the latch is a full set of 256 characters; the sprite hook moves by 64 for the same
// graphics, since a sprite takes four characters' cells.
void char_hook_bank_byte(u32& code, u32) { code += 256u * video.galaxian_gfx_bank_byte; }

void char_hook_attr_bank(u32& code, u32 column) {
    // The bank is added first, but the extension tests only bits 6 and 7 and rebuilds the code
    // from its low six bits. When it applies, its bank therefore replaces this 0x100: with the
    // latch at 5, 0x185 becomes 0x145.
    if (bit(column_byte(column, 1), 5)) code += 0x100;
    char_hook_gfx_extend(code, column);
}

// The latch is 0 or 1, so all codes move together, by 0 or 256.
void char_hook_bank_bit(u32& code, u32) { code += 0x100u * video.galaxian_gfx_bank_bit; }

void char_hook_high_bank(u32& code, u32) {
    // Codes 0x00-0x7f are common to both banks; only 0x80-0xff move, to 0x180-0x1ff.
    if (bit(code, 7) && video.galaxian_gfx_bank_bit) code += 0x100;
}

void char_hook_prom_bank(u32& code, u32 column) {
    // The bank is fixed for each column by bit 0 of its PROM byte. Columns beyond the PROM's end
    // read 0 and keep the first 256 characters.
    if (bit(galaxian_prom_byte(REGION_TYPE_USER2, column), 0)) code += 0x100;
}

void char_hook_bank_select(u32& code, u32) {
    const auto& banks = video.galaxian_gfx_banks;
    // Codes outside 0x80-0xbf are left alone, and so is every code while entry 2 is 0.
    if ((code & 0xc0) == 0x80 && banks[2]) {
        // The bits add up to a bank of 64 characters. With entries 0 and 2 set and 1 and 4 clear,
        // code 0x85 becomes 0x85 + 0x80 + 0x40 + 0x100 = 0x245. `1 - banks[4]` needs an entry of 0
        // or 1, which the handler's mask provides.
        code += 128 + 64u * banks[0] + 128u * banks[1] + 256u * (1 - banks[4]);
    }
}

// --- Sprite hooks -------------------------------------------------------------------------------

void sprite_hook_gfx_extend(u32& code, bool&, bool&, SpriteEntry) {
    // The character rule at a quarter of the scale: sprite codes 0x20-0x2f cover characters
    // 0x80-0xbf. With the latch at 5, 0x25 becomes 0x05 | 0x50 = 0x55, whose first character,
    // 0x154, is where the character hook sends 0x94.
    if (bit(video.galaxian_gfx_extend, 2) && (code & 0x30) == 0x20)
        code = (code & 0x0f) | video.galaxian_gfx_extend << 4;
}

void sprite_hook_bank_byte(u32& code, bool&, bool&, SpriteEntry) {
    code += 64u * video.galaxian_gfx_bank_byte;
}

void sprite_hook_attr_bank(u32& code, bool& flip_x, bool& flip_y, SpriteEntry entry) {
    // Bit 5 of the colour byte lies outside the colour mask, so it can select a bank without
    // changing the colour. As with the characters, an extension that applies replaces this bank.
    if (bit(entry[2], 5)) code += 0x40;
    sprite_hook_gfx_extend(code, flip_x, flip_y, entry);
}

void sprite_hook_attr_bit4(u32& code, bool&, bool&, SpriteEntry entry) {
    // Bit 4 is outside the colour mask too, so the colour stays as it was.
    if (bit(entry[2], 4)) code += 0x40;
}

void sprite_hook_full_code(u32& code, bool& flip_x, bool& flip_y, SpriteEntry entry) {
    // All eight bits of the byte are code here, giving 256 sprites. Bits 6 and 7 have already been
    // taken as flips by draw_sprites, so both flips are cleared; the screen flip is applied
    // afterwards and still works.
    code = entry[1];
    flip_x = flip_y = false;
}

void sprite_hook_bank_bit(u32& code, bool&, bool&, SpriteEntry) {
    code += 0x40u * video.galaxian_gfx_bank_bit;
}
// Unconditional, unlike the character hook of the same variant: the six-bit codes always land in
// 0x40-0x7f.
void sprite_hook_high_bank(u32& code, bool&, bool&, SpriteEntry) { code += 0x40; }

void sprite_hook_bank_select(u32& code, bool&, bool&, SpriteEntry) {
    const auto& banks = video.galaxian_gfx_banks;
    // The same latches and conditions as for the characters, with each amount divided by four.
    if ((code & 0x30) == 0x20 && banks[2]) {
        // With entries 0 and 2 set and 1 and 4 clear, 0x25 becomes 0x25 + 0x20 + 0x10 + 0x40 =
        // 0x95.
        code += 32 + 16u * banks[0] + 32u * banks[1] + 64u * (1 - banks[4]);
    }
}

// --- Colour and position hooks ------------------------------------------------------------------

void color_hook_bit_rotate(u32& color) { color = (color >> 1 & 3) | (color & 1) << 2; }
// 0x12 becomes 0x21; the cast drops the bits shifted past the byte.
void position_hook_nibble_swap(u8& position) { position = u8(position >> 4 | position << 4); }

// --- Bullets ------------------------------------------------------------------------------------

void plot_bullet(Bitmap* bitmap, int x, int y, u32 color) {
    const Rectangle& area = Machine->visible_area;
    // Only x is tested, because each bullet drawer steps or shifts x after draw_bullets has
    // checked y. A streak crossing the edge loses just the pixels outside.
    if (x >= area.min_x && x <= area.max_x) bitmap->put_pixel(x, y, galaxian_pen(color));
}

// The player's bullet is the last entry, and yellow.
void bullet_draw_streak(Bitmap* bitmap, u32 offset, int x, int y) {
    // Offset 28 is entry 7, the last of the eight in a 32-byte bullet area.
    const u32 color = offset == 28 ? GALAXIAN_YELLOW : GALAXIAN_WHITE;
    // The streak lies to the left of x: for x = 100 it covers 96 to 99.
    for (int i = 1; i <= 4; ++i) plot_bullet(bitmap, x - i, y, color);
}

void bullet_draw_streak_mirrored(Bitmap* bitmap, u32 offset, int x, int y) {
    // With 260 the streak mirrors exactly on a 256-pixel line. For x = 100 it covers 156 to 159,
    // which is 255 minus the plain streak's 99 to 96.
    bullet_draw_streak(bitmap, offset, 260 - x, y);
}

void bullet_draw_streak_yellow(Bitmap* bitmap, u32, int x, int y) {
    for (int i = 1; i <= 4; ++i) plot_bullet(bitmap, x - i, y, GALAXIAN_YELLOW);
}

// A shell is one pixel, placed one column further right while the screen is flipped in x: 95
// instead of 94 for x = 100.
int shell_x(int x) { return x - (screen_flipped_x ? 5 : 6); }

void bullet_draw_shell(Bitmap* bitmap, u32, int x, int y) {
    plot_bullet(bitmap, shell_x(x), y, GALAXIAN_YELLOW);
}

// With Dark Planet's palette, red or blue.
void bullet_draw_shell_selectable(Bitmap* bitmap, u32, int x, int y) {
    // Gives colour 32 or 33. palette_init_darkplnt puts the shell colours there; in a palette with
    // stars these two numbers are star colours.
    plot_bullet(bitmap, shell_x(x), y, GALAXIAN_STAR_COLORS + video.galaxian_shell_color);
}

// --- The variants -------------------------------------------------------------------------------

constexpr Variant plain{};
constexpr Variant base{.galaxian_star_drawer = stars_draw_scrolling,
                       .galaxian_bullet_drawer = bullet_draw_streak};
constexpr Variant gfx_extend{.galaxian_star_drawer = stars_draw_scrolling,
                             .galaxian_bullet_drawer = bullet_draw_streak,
                             .galaxian_char_code_hook = char_hook_gfx_extend,
                             .galaxian_sprite_code_hook = sprite_hook_gfx_extend};
constexpr Variant gfx_bank{.galaxian_star_drawer = stars_draw_scrolling,
                           .galaxian_bullet_drawer = bullet_draw_streak,
                           .galaxian_char_code_hook = char_hook_bank_byte,
                           .galaxian_sprite_code_hook = sprite_hook_bank_byte};
constexpr Variant attr_bank{.galaxian_star_drawer = stars_draw_scrolling,
                            .galaxian_bullet_drawer = bullet_draw_streak,
                            .galaxian_char_code_hook = char_hook_attr_bank,
                            .galaxian_sprite_code_hook = sprite_hook_attr_bank};
constexpr Variant bank_bit{.galaxian_star_drawer = stars_draw_scrolling,
                           .galaxian_bullet_drawer = bullet_draw_streak,
                           .galaxian_char_code_hook = char_hook_bank_bit,
                           .galaxian_sprite_code_hook = sprite_hook_bank_bit};
constexpr Variant bank_bit_mirror{.galaxian_star_drawer = stars_draw_scrolling,
                                  .galaxian_bullet_drawer = bullet_draw_streak_mirrored,
                                  .galaxian_char_code_hook = char_hook_bank_bit,
                                  .galaxian_sprite_code_hook = sprite_hook_bank_bit};
constexpr Variant high_bank{.galaxian_star_drawer = stars_draw_scrolling,
                            .galaxian_bullet_drawer = bullet_draw_streak,
                            .galaxian_char_code_hook = char_hook_high_bank,
                            .galaxian_sprite_code_hook = sprite_hook_high_bank};
constexpr Variant blinking{.galaxian_star_drawer = stars_draw_blinking,
                           .galaxian_bullet_drawer = bullet_draw_shell,
                           .galaxian_background_drawer = background_draw_enable};
constexpr Variant plain_bg{.galaxian_background_drawer = background_draw_rgb};
constexpr Variant scroll_stars{.galaxian_star_drawer = stars_draw_scrolling,
                               .galaxian_bullet_drawer = bullet_draw_streak_yellow};
// Without stars or background the characters stay opaque, and the shells are drawn over them.
constexpr Variant bullets_c{.galaxian_bullet_drawer = bullet_draw_shell_selectable};
constexpr Variant gradient{.galaxian_star_drawer = stars_draw_blinking_left,
                           .galaxian_bullet_drawer = bullet_draw_shell,
                           .galaxian_background_drawer = background_draw_gradient};
constexpr Variant double_gradient{.galaxian_star_drawer = stars_draw_blinking_left,
                                  .galaxian_bullet_drawer = bullet_draw_shell,
                                  .galaxian_background_drawer = background_draw_double_gradient};
constexpr Variant bg_e{.galaxian_background_drawer = background_draw_prom_rgb_columns};
constexpr Variant stars_sprite_hook{.galaxian_star_drawer = stars_draw_blinking,
                                    .galaxian_bullet_drawer = bullet_draw_shell,
                                    .galaxian_background_drawer = background_draw_enable,
                                    .galaxian_sprite_code_hook = sprite_hook_attr_bit4};
// No star drawer, so no star table is asked for; the background alone makes the characters
// transparent.
constexpr Variant stars_b_sprite_hook{.galaxian_bullet_drawer = bullet_draw_shell,
                                      .galaxian_background_drawer = background_draw_enable,
                                      .galaxian_sprite_code_hook = sprite_hook_full_code};
constexpr Variant prom_stars{.galaxian_star_drawer = stars_draw_prom_gated,
                             .galaxian_bullet_drawer = bullet_draw_shell,
                             .galaxian_background_drawer = background_draw_prom_columns,
                             .galaxian_char_code_hook = char_hook_prom_bank};
constexpr Variant river{.galaxian_background_drawer = background_draw_river};
constexpr Variant river_color_position{.galaxian_background_drawer = background_draw_river,
                                       .galaxian_color_hook = color_hook_bit_rotate,
                                       .galaxian_position_hook = position_hook_nibble_swap};
constexpr Variant river_color{.galaxian_background_drawer = background_draw_river,
                              .galaxian_color_hook = color_hook_bit_rotate};
constexpr Variant switched_banks{.galaxian_star_drawer = stars_draw_blinking_scrolling,
                                 .galaxian_bullet_drawer = bullet_draw_shell,
                                 .galaxian_background_drawer = background_draw_enable,
                                 .galaxian_char_code_hook = char_hook_bank_select,
                                 .galaxian_sprite_code_hook = sprite_hook_bank_select};

bool start(const Variant& chosen) {
    // Lists the latches as the saved state of this video. A latch added to the struct has to be
    // added here too, or it will not be saved with the others.
    start_state("galaxian_video", video, video.galaxian_gfx_extend, video.galaxian_gfx_bank_bit,
                video.galaxian_gfx_bank_byte, video.galaxian_gfx_banks, video.galaxian_shell_color);
    // Keeps the address, so `chosen` must outlive the run; the constants above do.
    variant = &chosen;
    screen_flip_x_set(false);
    screen_flip_y_set(false);

    // The two are mirror images: 255 - 17 = 238. Both are set afresh at each start, before the
    // exchange below, so that a second start does not exchange them back.
    galaxian_sprite_clip = {Rectangle{17, 255, 16, 239}, Rectangle{0, 238, 16, 239}};
    if (std::string_view(Machine->game->name) == "newsin7")
        std::swap(galaxian_sprite_clip[0], galaxian_sprite_clip[1]);
    // The result goes back through the video start, so a board with a star drawer but no star
    // table fails to start.
    return galaxian_stars_start(chosen.galaxian_star_drawer != nullptr);
}

// --- Drawing ------------------------------------------------------------------------------------

void draw_characters(Bitmap* bitmap, u32 color_mask) {
    // With neither layer, video_update_galaxian paints nothing beneath the characters, so they
    // must overwrite the last frame themselves. Otherwise pen 0 is left transparent to show what
    // is below.
    const bool opaque = !variant->galaxian_background_drawer && !variant->galaxian_star_drawer;
    const GraphicsElement* const gfx = Machine->gfx[0];
    for (u32 column = 0; column < 32; ++column) {
        u8 scroll = column_byte(column, 0);
        // Masked before the hook, which expects a bare colour; the bank bits in the upper part are
        // read from RAM again by the hooks that need them.
        u32 color = column_byte(column, 1) & color_mask;
        if (variant->galaxian_color_hook) variant->galaxian_color_hook(color);
        if (variant->galaxian_position_hook) variant->galaxian_position_hook(scroll);
        // Flipped, column 0 goes to x = 248 and column 31 to 0, so the unsigned subtraction does
        // not pass below zero.
        const int sx = int(screen_flipped_x ? 248 - 8 * column : 8 * column);
        for (u32 row = 0; row < 32; ++row) {
            u8 sy = u8(8 * row - scroll);
            if (screen_flipped_y) sy = u8(248 - sy);
            u32 code = galaxian_char_ram[32 * row + column];
            // The hook gets the column as numbered in RAM, not its place on a flipped screen, so
            // attribute and PROM banks stay with their column.
            if (variant->galaxian_char_code_hook) variant->galaxian_char_code_hook(code, column);
            drawgfx(bitmap, gfx, code, color, screen_flipped_x, screen_flipped_y, sx, sy, nullptr,
                    opaque ? DRAW_OPAQUE : DRAW_PEN, 0);
        }
    }
}

void draw_bullets(Bitmap* bitmap) {
    const Rectangle& area = Machine->visible_area;
    walk_sprites<4>(galaxian_bullet_ram.span(), [&](auto entry, u32 number) {
        int y = 255 - entry[1];
        const int x = 255 - entry[3];
        if (y < area.min_y || y > area.max_y) return;
        // Only y is mirrored here; x goes on as it was read, and the drawers that depend on the
        // flip adjust it themselves.
        if (screen_flipped_y) y = 255 - y;
        // The drawer is known to exist, since video_update_galaxian tests for it before calling.
        // It gets the entry's byte offset, so entry 7 arrives as 28.
        variant->galaxian_bullet_drawer(bitmap, 4 * number, x, y);
    });
}

// From the last entry down, so that entry 0 is on top.
void draw_sprites(Bitmap* bitmap, u32 color_mask) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const auto draw = [&](SpriteEntry entry, u32 number) {
        // The cast wraps the added pixel: a stored 255 becomes column 0.
        int sx = u8(entry[3] + 1);
        u8 sy = entry[0];
        bool flip_x = bit(entry[1], 6);
        bool flip_y = bit(entry[1], 7);
        u32 code = entry[1] & 0x3f;
        u32 color = entry[2] & color_mask;
        // Runs before the screen flip, so a hook that clears the sprite's own flips does not
        // cancel the screen's.
        if (variant->galaxian_sprite_code_hook)
            variant->galaxian_sprite_code_hook(code, flip_x, flip_y, entry);
        if (variant->galaxian_color_hook) variant->galaxian_color_hook(color);
        // Has to see the byte as stored, before it is turned into a line.
        if (variant->galaxian_position_hook) variant->galaxian_position_hook(sy);

        if (screen_flipped_x) {
            // Mirrors the left edge of a 16-pixel sprite: 256 - 16 = 240, so a sprite at 40 moves
            // to 200.
            sx = u8(240 - sx);
            flip_x = !flip_x;
        }
        if (screen_flipped_y) {
            flip_y = !flip_y;
        } else {
            sy = u8(240 - sy);
        }
        // The first three entries are read a line late.
        if (number < 3) sy = u8(sy + 1);
        // The eight-bit x counter runs on past column 255 to column 0, so a sprite across the
        // right edge shows its other columns at the left: the usual clip hides them there, New
        // Sinbad 7's exchanged clip shows them, and flipped in x they are the part on screen.
        for (const int x : {sx, sx - 256}) {
            drawgfx(bitmap, gfx, code, color, flip_x, flip_y, x, sy,
                    &galaxian_sprite_clip[screen_flipped_x ? 1 : 0], DRAW_PEN, 0);
        }
    };
    walk_sprites<4>(std::span<const u8>(galaxian_sprite_ram.span()), draw, {.backwards = true});
}

}  // namespace

// --- Palettes -----------------------------------------------------------------------------------

namespace {

// Red and green through 1 kilohm, 470 and 220 ohm; blue through 470 and 220 ohm.
u8 weighted(u8 byte, int first, bool two_bits) {
    // The weights fit a byte: three bits sum to 0x21 + 0x47 + 0x97 = 0xff and two to 0x4f + 0xa8 =
    // 0xf7. PROM byte 0xc5 gives red 0xb8, green 0 and blue 0xf7. Blue starts at bit 6, so there
    // is no third bit for it to read.
    const int b0 = bit(byte, first), b1 = bit(byte, first + 1);
    if (two_bits) return u8(0x4f * b0 + 0xa8 * b1);
    return u8(0x21 * b0 + 0x47 * b1 + 0x97 * bit(byte, first + 2));
}

void prom_colors(std::span<u8> palette, std::span<const u8> prom) {
    // A PROM shorter than 32 bytes leaves the remaining colours untouched.
    for (u32 i = 0; i < 32 && i < prom.size(); ++i) {
        galaxian_set_color(palette, i, weighted(prom[i], 0, false), weighted(prom[i], 3, false),
                           weighted(prom[i], 6, true));
    }
}

void background_steps(std::span<u8> palette, u8 red, u8 green, u8 blue) {
    // The colour's index is the state of three switches: bit 0 red, bit 1 green, bit 2 blue. Index
    // 5 is red with blue, and index 0 is black.
    for (u32 i = 0; i < 8; ++i) {
        galaxian_set_color(palette, GALAXIAN_BACKGROUND + i, bit(i, 0) ? red : 0,
                           bit(i, 1) ? green : 0, bit(i, 2) ? blue : 0);
    }
}

}  // namespace

void palette_init_galaxian(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    prom_colors(palette, prom);
    // Fills the star colours and makes the timers, which may happen once only; the initialisers
    // that build on this one must therefore call it a single time.
    galaxian_stars_init(palette);
    galaxian_set_color(palette, GALAXIAN_YELLOW, 0xef, 0xef, 0x00);
    galaxian_set_color(palette, GALAXIAN_WHITE, 0xef, 0xef, 0xef);
}

void palette_init_galaxian_blue_bg(std::span<u8> palette, std::span<u16> table,
                                   std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    galaxian_set_color(palette, GALAXIAN_BACKGROUND, 0, 0, 0x56);
}

void palette_init_moonwar(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_galaxian_blue_bg(palette, table, prom);
    // Comes after the common palette so as to replace its yellow; the yellow bullets then show
    // this paler tone.
    galaxian_set_color(palette, GALAXIAN_YELLOW, 0xef, 0xef, 0x97);
}

void palette_init_galaxian_deep_blue_bg(std::span<u8> palette, std::span<u16> table,
                                        std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    galaxian_set_color(palette, GALAXIAN_BACKGROUND, 0, 0, 0x47);
}

void palette_init_amidar(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    background_steps(palette, 0x55, 0x47, 0x55);
}

void palette_init_stratgyx(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    background_steps(palette, 0x7c, 0x3c, 0x47);
}

void palette_init_galaxian_gradient_bg(std::span<u8> palette, std::span<u16> table,
                                       std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    // Green rises at half the rate of blue. The last step, 127, gives blue 254, still within a
    // byte, and the ramp takes colours 98 to 225.
    for (u32 i = 0; i < 128; ++i)
        galaxian_set_color(palette, GALAXIAN_BACKGROUND + i, 0, u8(i), u8(2 * i));
}

void palette_init_minefld(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_galaxian_gradient_bg(palette, table, prom);
    // A second ramp directly after the first, as 98 + 128 = 226. Its last step is red 190, green
    // 95, blue 63, and it ends at colour 353.
    for (u32 i = 0; i < 128; ++i)
        galaxian_set_color(palette, 226 + i, u8(i * 3 / 2), u8(i * 3 / 4), u8(i / 2));
}

void palette_init_mariner(std::span<u8> palette, std::span<u16> table, std::span<const u8> prom) {
    palette_init_galaxian(palette, table, prom);
    for (u32 i = 0; i < 16; ++i) {
        // Four weighted bits that sum to 255; index 5 gives 14 + 67 = 81.
        const u32 blue = 14 * bit(i, 0) + 31 * bit(i, 1) + 67 * bit(i, 2) + 143 * bit(i, 3);
        galaxian_set_color(palette, GALAXIAN_BACKGROUND + i, 0, 0, u8(blue));
    }
}

// Red and blue only, and no stars; the shells are red or blue.
void palette_init_darkplnt(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    // Blue comes from bits 3 to 5, which the other palettes use for green; bits 6 and 7 are not
    // read. Byte 0x38 is therefore full blue here.
    for (u32 i = 0; i < 32 && i < prom.size(); ++i) {
        galaxian_set_color(palette, i, weighted(prom[i], 0, false), 0, weighted(prom[i], 3, false));
    }
    // These take the first two star colours, which are free because this palette does not call
    // galaxian_stars_init. bullet_draw_shell_selectable picks between them.
    galaxian_set_color(palette, 32, 0xef, 0, 0);
    galaxian_set_color(palette, 33, 0, 0, 0xef);
}

// --- Video starts -------------------------------------------------------------------------------

bool video_start_galaxian_plain() { return start(plain); }
bool video_start_galaxian_base() { return start(base); }
bool video_start_galaxian_gfx_extend() { return start(gfx_extend); }
bool video_start_galaxian_gfx_bank() { return start(gfx_bank); }
bool video_start_galaxian_attr_bank() { return start(attr_bank); }
bool video_start_galaxian_bank_bit() { return start(bank_bit); }
bool video_start_galaxian_bank_bit_mirror() { return start(bank_bit_mirror); }
bool video_start_galaxian_high_bank() { return start(high_bank); }
bool video_start_galaxian_stars() { return start(blinking); }
bool video_start_galaxian_plain_bg() { return start(plain_bg); }
bool video_start_galaxian_scroll_stars() { return start(scroll_stars); }
bool video_start_galaxian_bullets_c() { return start(bullets_c); }
bool video_start_galaxian_gradient() { return start(gradient); }
bool video_start_galaxian_double_gradient() { return start(double_gradient); }
bool video_start_galaxian_bg_e() { return start(bg_e); }
bool video_start_galaxian_stars_sprite_hook() { return start(stars_sprite_hook); }
bool video_start_galaxian_stars_b_sprite_hook() { return start(stars_b_sprite_hook); }
bool video_start_galaxian_prom_stars() { return start(prom_stars); }
bool video_start_galaxian_river() { return start(river); }
bool video_start_galaxian_bg_d_char_color_hooks() { return start(river_color_position); }
bool video_start_galaxian_bg_d_char_hook() { return start(river_color); }
bool video_start_galaxian_bank_select() { return start(switched_banks); }

void video_update_galaxian(Bitmap* bitmap, const Rectangle*) {
    // With four pens to a colour, eight colours use up the 32 PROM entries; otherwise two bits are
    // kept. The characters' layout decides for the sprites too, so both sets need the same number
    // of pens.
    const u32 color_mask = Machine->gfx[0]->pens_per_color == 4 ? 7 : 3;
    if (variant->galaxian_background_drawer) {
        variant->galaxian_background_drawer(bitmap);
    } else if (variant->galaxian_star_drawer) {
        // Stars over no background need a cleared screen: the characters are transparent, so the
        // last frame's stars and bullets would show through.
        bitmap_fill(bitmap, galaxian_pen(0), &Machine->visible_area);
    }
    // Switching the stars off skips only this layer. The fill above and the transparent characters
    // stay, which leaves plain colour 0 behind them.
    if (variant->galaxian_star_drawer && galaxian_stars_on()) variant->galaxian_star_drawer(bitmap);

    // The order sets the priority: bullets cover characters, and sprites cover both.
    draw_characters(bitmap, color_mask);
    if (variant->galaxian_bullet_drawer) draw_bullets(bitmap);
    draw_sprites(bitmap, color_mask);
}

// --- Handlers -----------------------------------------------------------------------------------

void galaxian_videoram_w(u32 offset, u8 data) { galaxian_char_ram[offset] = data; }
u8 galaxian_videoram_r(u32 offset) { return galaxian_char_ram[offset]; }

// Any set bit flips, so 0x02 flips here but not through the bit 0 handlers.
void galaxian_flip_screen_x_w(u32, u8 data) { screen_flip_x_set(data != 0); }
void galaxian_flip_screen_y_w(u32, u8 data) { screen_flip_y_set(data != 0); }
void galaxian_flip_screen_x_bit0_w(u32, u8 data) { screen_flip_x_set(bit(data, 0)); }
void galaxian_flip_screen_y_bit0_w(u32, u8 data) { screen_flip_y_set(bit(data, 0)); }
// For boards whose line is active low: writing 0 flips the screen.
void galaxian_flip_screen_x_inv_w(u32, u8 data) { screen_flip_x_set(!bit(data, 0)); }
void galaxian_flip_screen_y_inv_w(u32, u8 data) { screen_flip_y_set(!bit(data, 0)); }

void galaxian_gfx_extend_w(u32 offset, u8 data) {
    // Each offset drives one latch bit, and any nonzero data sets it. The remainder keeps the mask
    // within three bits, so the hooks can shift the latch without masking it.
    const u8 mask = u8(1 << (offset % 3));
    video.galaxian_gfx_extend =
        u8(data ? video.galaxian_gfx_extend | mask : video.galaxian_gfx_extend & ~mask);
}

// Lines 0 and 1 are crossed on this board.
void galaxian_gfx_extend_swapped_w(u32 offset, u8 data) {
    // Offset 0 drives bit 1 and offset 1 drives bit 0; the enable on bit 2 stays in place.
    constexpr u32 crossed[] = {1, 0, 2};
    galaxian_gfx_extend_w(crossed[offset % 3], data);
}

void galaxian_gfx_bank_byte_w(u32, u8 data) {
    // Stored whole, as the bank hooks multiply by the full byte.
    vh_set_attribute(&video.galaxian_gfx_bank_byte, data);
}
void galaxian_gfx_bank_bit_w(u32, u8 data) {
    vh_set_attribute(&video.galaxian_gfx_bank_bit, u8(data & 1));
}
void galaxian_gfx_banks_w(u32 offset, u8 data) {
    // The remainder keeps the index inside the five entries, and the mask keeps each at 0 or 1 as
    // the bank sums require.
    vh_set_attribute(&video.galaxian_gfx_banks[offset % video.galaxian_gfx_banks.size()],
                     u8(data & 1));
}
// One bit, so the shell's colour stays at 32 or 33.
void galaxian_shell_color_w(u32, u8 data) { video.galaxian_shell_color = data & 1; }

void hunchbks_vblank_irq() { cpu_set_irq_line_with_vector(0, 0, LINE_PULSE, 3); }

}  // namespace vesk
