// Gaplus and Galaga 3: the Namco 6809 board with a sub 6809, three custom I/O chips (the third
// also starts the sample of the capture), two sets of characters, 64 sprites from three banks,
// and a star field of three sets that each move at a speed of their own.
#include "audio/pcm/samples.h"
#include "drivers/namco/mappy_board.h"

namespace vesk {
namespace {

// Both CPUs' writes come in through gaplus_sharedram_w, and the draw functions read the
// characters, their colours and the three sprite tables straight from here.
MappedRam<u8> ram;  // 0x0000 to 0x1fff, which the sub CPU shares
MappedRam<u8> sound_shared;
MappedRam<u8> io1;
MappedRam<u8> io2;
// Each of the three chips' RAM keeps what the main CPU last wrote. The byte at MAPPY_IO_MODE
// decides which offsets the read handlers answer from inputs or fixed values; the other offsets
// read back as RAM.
MappedRam<u8> io3;
MappedRam<u8> star_control;  // on, then the speed codes of the three sets

// --- The custom I/O chips -----------------------------------------------------------------------

constexpr MappyCoinage gaplus_coinage{{1, 1, 2, 3}, {1, 2, 1, 1}};

// The Coin A setting is bits 0 and 1 of the first switch port and Coin B bits 6 and 7: switches of
// 0x81 give 1 and 2.
u8 coins() {
    return mappy_slot_coins(high_nibble(STARTS_AND_COINS), gaplus_coinage,
                            input_byte(SWITCHES_A) & 3, (input_byte(SWITCHES_A) >> 6) & 3);
}

u8 starts() { return mappy_slot_start(input_byte(STARTS_AND_COINS) & 3); }

// What both sets' first chip reads from offset 4 on in their credit mode.
u8 sticks_and_fire(u32 offset) {
    // Each fire pair has the press pulse in its low bit and the held button above it, as fire()
    // lays them out. A FIRE byte of 0x08, player 2 holding, reads as 0 at offset 5 and as 2 at
    // offset 7.
    switch (offset) {
    case 4: return low_nibble(STICKS);
    case 5: return input_byte(FIRE) & 3;
    case 6: return high_nibble(STICKS);
    case 7: return (input_byte(FIRE) >> 2) & 3;
    default: return io1[offset];
    }
}

u8 gaplus_customio_r_1(u32 offset) {
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 3) {
        if (offset == 0) return coins();
        if (offset == 1) return starts();
        if (offset == 2 || offset == 3) return credit_digit(offset - 2);
        return sticks_and_fire(offset);
    }
    if (mode == 5 && offset <= 1) return 0x0f;
    if (mode == 1) {
        switch (offset) {
        case 4: return input_byte(STARTS_AND_COINS) & 3;
        case 5: return low_nibble(STICKS);
        case 6: return high_nibble(STICKS);
        case 7: return low_nibble(FIRE);
        default: break;
        }
    }
    return io1[offset];
}

u8 gaplus_customio_r_2(u32 offset) {
    const u8 mode = io2[MAPPY_IO_MODE];
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode == 1) {
        switch (offset) {
        case 0: return low_nibble(SWITCHES_A);
        case 1: return input_byte(SWITCHES_B) >> 5;
        case 2: return low_nibble(SWITCHES_B);
        case 3: return input_byte(SWITCHES_A) >> 6;
        default: break;
        }
    }
    return io2[offset];
}

// The third chip's answers, with `first` at offset 0 outside mode 2.
u8 third_chip(u32 offset, u8 first, bool first_in_mode_2) {
    if (io3[MAPPY_IO_MODE] == 2) {
        if (offset == 2) return 0x0f;
        if (offset == 0 && first_in_mode_2) return first;
        return io3[offset];
    }
    switch (offset) {
    case 0: return first;
    case 1: return 0x0f;
    case 2: return 0x0e;
    case 3: return 1;
    default: return io3[offset];
    }
}

u8 gaplus_customio_r_3(u32 offset) {
    return third_chip(offset, (input_byte(SWITCHES_A) >> 3) & 4, false);
}

u8 gaplusa_customio_r_1(u32 offset) {
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 4) {
        if (offset <= 1) return credit_digit(offset);
        if (offset == 2) return coins();
        if (offset == 3) return starts();
        return sticks_and_fire(offset);
    }
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode == 1) {
        switch (offset) {
        case 0: return input_byte(STARTS_AND_COINS) & 3;
        case 1: return low_nibble(STICKS);
        case 2: return high_nibble(STICKS);
        case 3: return low_nibble(FIRE);
        default: break;
        }
    }
    return io1[offset];
}

// Gaplus set 2's and Galaga 3's second chip, which reads the switches in mode 4.
template <u8 SecondBankMask>
u8 switches_chip(u32 offset) {
    const u8 mode = io2[MAPPY_IO_MODE];
    if (mode == 5 && offset <= 1) return 0x0f;
    if (mode == 4) {
        switch (offset) {
        case 1: return low_nibble(SWITCHES_A);
        case 2: return input_byte(SWITCHES_B) >> 5;
        // Galaga 3's mask leaves out bit 3 of this port, which galaga3_customio_r_3 reports
        // through the third chip; Gaplus set 2 reads it here.
        case 4: return input_byte(SWITCHES_B) & SecondBankMask;
        case 7: return input_byte(SWITCHES_A) >> 6;
        default: break;
        }
    }
    return io2[offset];
}

constexpr auto& gaplusa_customio_r_2 = switches_chip<0x0f>;
constexpr auto& galaga3_customio_r_2 = switches_chip<0x07>;

u8 galaga3_customio_r_1(u32 offset) {
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode == 1) {
        switch (offset) {
        case 0: return high_nibble(STARTS_AND_COINS);
        case 1: return low_nibble(STICKS);
        case 2: return high_nibble(STICKS);
        case 3: return low_nibble(STARTS_AND_COINS);
        default: break;
        }
    }
    return io1[offset];
}

u8 galaga3_customio_r_3(u32 offset) {
    // Bit 3 of the second switch port clears bit 3 of the answer, and bit 5 of the first, moved
    // down to bit 2, clears bit 2. Both off give 0xff, both on give 0xf3.
    const u8 v = u8(~(input_byte(SWITCHES_B) & 8) ^ ((input_byte(SWITCHES_A) & 0x20) >> 3));
    return third_chip(offset, v, true);
}

void gaplus_customio_3_w(u32 offset, u8 data) {
    io3[offset] = data;
    if (offset == 9 && data > 0x0e) sample_start(0, 0, false);
}

// --- The star field -----------------------------------------------------------------------------

constexpr int field_width = 288;
constexpr int field_height = 224;
constexpr size_t max_stars = 250;

// The colour is a pen number from 1 to 63, as build_stars drops 0. The set is 0, 1 or 2 and picks
// one of the speed bytes after star_control[0].
struct GaplusStar {
    u8 color = 0;
    u8 set = 0;
};

// The stars' colours and sets never change; where they stand goes into saved states.
struct {
    std::array<GaplusStar, max_stars> stars{};
    size_t count = 0;
} field;

struct {
    float x[max_stars]{};
    float y[max_stars]{};
} places;

// Over two pixels of each line, from the right, as on Galaga's board.
void build_stars() {
    // The register starts from 0 on each call, so the same stars come out in the same order. That
    // keeps the places in a loaded state matched with colours and sets that were built afresh.
    field.count = 0;
    u32 shift = 0;
    u8 set = 0;
    for (int y = 0; y < field_height; ++y) {
        for (int x = 2 * field_width - 1; x >= 0; --x) {
            // Equal taps feed in a 1, which lets the register leave its start at 0; seventeen ones
            // is the value it could not leave.
            const u32 feedback = bit(shift, 16) == bit(shift, 4);
            shift = (shift << 1 | feedback) & 0x1ffff;
            // The colour is bits 8 to 13 inverted. A star needs bit 16 clear and the low eight
            // bits set: 0x021ff passes with colour 0x1e, while 0x03fff would have colour 0 and is
            // passed over.
            const u8 color = u8(~(shift >> 8) & 0x3f);
            if (bit(shift, 16) || (shift & 0xff) != 0xff || color == 0) continue;
            if (field.count == max_stars) continue;
            places.x[field.count] = float(x);
            places.y[field.count] = float(y);
            field.stars[field.count++] = {color, set};
            // The set moves on only with a star that was kept, so stars 0, 3 and 6 are in set 0
            // and the sets differ in size by one star at most.
            set = set == 2 ? 0 : set + 1;
        }
    }
}

// The steps of each speed code.
void move_star(float& x, float& y, u8 code) {
    switch (code) {
    case 0x85: x += 1.0f; break;
    case 0x86: x += 0.5f; break;
    case 0x06: x += 2.0f; break;
    case 0x80: x -= 0.5f; break;
    case 0x81: x -= 2.0f; break;
    case 0x82: x -= 1.0f; break;
    case 0x9f: y += 1.0f; break;
    case 0xaf: y += 0.5f; break;
    default: break;
    }
    // A loaded state may hold any number: the stars come back into the field.
    if (!(x >= 0 && x < 2 * field_width)) x = x < 0 ? x + 2 * field_width : x - 2 * field_width;
    // Catches what one wrap cannot mend: a value more than a field away, or NaN, which fails both
    // comparisons and so lands on 0. An ordinary step is settled above, where 575 plus 2 becomes
    // 1.
    if (!(x >= 0 && x < 2 * field_width)) x = 0;
    if (!(y >= 0 && y < field_height)) y = y < 0 ? y + field_height : y - field_height;
    if (!(y >= 0 && y < field_height)) y = 0;
}

void gaplus_starfield_update() {
    // A clear bit 0 stops the stars as well as hiding them in draw_stars, so they go on from the
    // same places when it is set again.
    if (!bit(star_control[0], 0)) return;
    for (size_t star = 0; star < field.count; ++star) {
        move_star(places.x[star], places.y[star], star_control[1 + field.stars[star].set]);
    }
}

void draw_stars(Bitmap* bitmap) {
    if (!bit(star_control[0], 0)) return;
    for (size_t star = 0; star < field.count; ++star) {
        // Adding a half and cutting to int rounds to the nearest pixel. The field is twice as wide
        // as the screen, so stars at 287.5 and beyond stay out of sight until they drift in. The
        // range test is the only clipping, as put_pixel gets no rectangle.
        const float fx = places.x[star] + 0.5f, fy = places.y[star] + 0.5f;
        if (!(fx >= 0 && fx < field_width && fy >= 0 && fy < field_height)) continue;
        bitmap->put_pixel(int(fx), int(fy), Machine->pens[field.stars[star].color]);
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0400;
// Each of the three tables holds 64 pairs of bytes, and one offset in all of them is one sprite:
// code and colour, then y and x, then the attributes and a byte with the ninth bit of x and the
// hide bit.
constexpr u32 sprite_codes_at = 0x0f80;
constexpr u32 sprite_places_at = 0x1780;
constexpr u32 sprite_flags_at = 0x1f80;
constexpr u32 flip_at = 0x102c;

void palette_init_gaplus(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    // The OR keeps the characters in the last 16 palette entries: a PROM byte of 3 becomes 0xf3.
    for (u32 i = 0; i < 256; ++i) colortable[i] = prom[0x300 + i] | 0xf0;
    for (u32 i = 0; i < 512; ++i) {
        // One nibble comes from each PROM: 0x05 in the first and 0x0a in the second make 0xa5.
        colortable[256 + i] = u16((prom[0x400 + i] & 0x0f) | (prom[0x600 + i] & 0x0f) << 4);
    }
}

bool video_start_gaplus() {
    start_state("gaplus_stars", places, places.x, places.y);
    build_stars();
    return true;
}

// The RAM that both CPUs share, in which one byte flips the screen.
void gaplus_sharedram_w(u32 offset, u8 data) {
    ram[offset] = data;
    // Any value but 0 flips, and either CPU can do it, since both maps lead here.
    if (offset == flip_at) screen_flip_set(data != 0);
}

void draw_characters(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < 0x400; ++offset) {
        const u8 color = ram[colors_at + offset];
        const MappyCell cell = galaga_class_cell(offset, flip);
        // Bit 7 of the colour byte picks the character set and the low six bits the colour: 0x85
        // is set 1 in colour 5. Pen 0 is left undrawn, which lets the stars through.
        drawgfx(bitmap, Machine->gfx[bit(color, 7)], ram[offset], color & 0x3f, flip, flip,
                8 * cell.x, 8 * cell.y, clip, DRAW_PEN, 0);
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < 0x80; offset += 2) {
        const u8 high = ram[sprite_flags_at + offset + 1];
        if (bit(high, 1)) continue;
        const u8 attr = ram[sprite_flags_at + offset];
        u32 code = ram[sprite_codes_at + offset] + 256 * bit(attr, 6);
        // Three banks of 128 make 0x180 codes; a higher one would index gfx past the last sprite
        // bank.
        if (code >= 0x180) continue;
        const u32 color = ram[sprite_codes_at + offset + 1] & 0x3f;
        const int sx = ram[sprite_places_at + offset + 1] + 256 * bit(high, 0) - 71;
        const int yt = 224 - ram[sprite_places_at + offset];
        const bool flipx = bit(attr, 0) != flip, flipy = bit(attr, 1) != flip;
        const GraphicsElement* gfx = Machine->gfx[2 + code / 128];
        // The y byte is eight bits and the line count runs on round its 256 lines: a part placed
        // above the top by more than its height shows its upper rows at the bottom.
        const auto part = [&](u32 c, int x, int y) {
            for (const int at : {y, y + 256}) {
                drawgfx(bitmap, gfx, c, color, flipx, flipy, x, at, clip, DRAW_COLOR, 0xff);
            }
        };
        // Bit 5 is set here as in a tall sprite, so this test has to come first, and without the
        // continue the sprite would be drawn a second time from two different elements.
        if ((attr & 0xa8) == 0xa0) {  // stretched: the same element twice
            part(code, sx, yt - 24);
            part(code, sx, yt - 8);
            continue;
        }
        const int wide = bit(attr, 3), tall = bit(attr, 5);
        // Larger sprites start at an aligned code: wide clears bit 0, tall clears bit 1. With
        // both, 0x17 becomes 0x14 and the parts are 0x14 to 0x17, so they cannot leave the bank
        // chosen above.
        code &= ~u32(wide | tall << 1);
        const int top = tall ? yt - 24 : yt - 8;
        for (int row = 0; row <= tall; ++row) {
            for (int column = 0; column <= wide; ++column) {
                // A flip has to swap the elements as well as mirror each one: on a wide sprite
                // with flipx, the left column adds 1 and the right adds 0.
                const u32 add = (flipx ? wide - column : column) + 2 * (flipy ? tall - row : row);
                part(code + add, sx + 16 * column, top + 16 * row);
            }
        }
    }
}

void video_update_gaplus(Bitmap* bitmap, const Rectangle* clip) {
    // The order of these calls is the priority: sprites cover characters, and characters cover
    // stars.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_stars(bitmap);
    draw_characters(bitmap, clip);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

void gaplus_interrupt_1() {
    // The stars move with the main CPU's vblank, not with the drawing, so a frame that is not
    // drawn does not slow them. This interrupt tests no enable flag.
    gaplus_starfield_update();
    cpu_set_irq_line(0, 0, LINE_HOLD);
}

void machine_start_gaplus() { mappy_class_start(); }

void enable_and_clear() {
    // The indices are CPU numbers, 1 for sub and 2 for sound. This runs at machine reset and again
    // at each write to 0x8c00.
    mappy_latches.irq_enabled[1] = mappy_latches.irq_enabled[2] = true;
    mappy_credits.count = 0;
}

void machine_init_gaplus() { enable_and_clear(); }

void gaplus_reset_2_w(u32, u8) {
    cpu_drive_reset_line(1, LINE_PULSE);
    cpu_drive_reset_line(2, LINE_PULSE);
    enable_and_clear();
}

void gaplus_interrupt_3_on_w(u32, u8) { mappy_latches.irq_enabled[2] = true; }
void gaplus_interrupt_3_off_w(u32, u8) { mappy_latches.irq_enabled[2] = false; }

// clang-format off
template <auto Chip1, auto Chip2, auto Chip3>
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,         {gaplus_sharedram_w, &ram}},
    {0x6040, 0x63ff, HANDLER_RAM,         {HANDLER_RAM, &sound_shared}},
    {0x6800, 0x680f, Chip1,               {HANDLER_RAM, &io1}},
    {0x6810, 0x681f, Chip2,               {HANDLER_RAM, &io2}},
    {0x6820, 0x682f, Chip3,               {gaplus_customio_3_w, &io3}},
    {0x7820, 0x782f, HANDLER_RAM,         HANDLER_RAM},
    {0x7c00, 0x7c01, HANDLER_NOP,         {}},
    {0x8c00, 0x8c00, {},                  gaplus_reset_2_w},
    {0xa000, 0xa003, {},                  {HANDLER_RAM, &star_control}},
    {0xa000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Writes share the main CPU's handler; plain RAM writes here would store a flip from the sub CPU
// without turning the screen.
constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, shared_ram_r<ram>,  gaplus_sharedram_w},
    {0x6080, 0x6081, {},                 mappy_irq_enable_w<1>},
    {0xa000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

// The bytes at 0x0040 are those the main CPU has at 0x6040. Both ranges index sound_shared by
// offset, so their starts and lengths have to change together.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x003f, HANDLER_RAM,                {namco_8byte_sound_w, &namco_sound_registers}},
    {0x0040, 0x03ff, shared_ram_r<sound_shared>, shared_ram_w<sound_shared>},
    {0x3000, 0x3000, {},                         watchdog_kick_w},
    {0x4000, 0x4000, {},                         gaplus_interrupt_3_on_w},
    {0x6000, 0x6000, {},                         gaplus_interrupt_3_off_w},
    {0xe000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};
// clang-format on

// Two bits a pixel in the high or low half of each nibble: a character set in each.
template <u32 FirstPlane>
constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 256,
    .planes = 2,
    .plane_offset = {FirstPlane, FirstPlane + 2},
    .x_offset = {128, 129, 192, 193, 0, 1, 64, 65},
    .y_offset = steps(0, 8, 8),
    .element_increment = 256,
};

constexpr GraphicsLayout sprite_bank(std::array<u32, MAX_GFX_PLANES> planes) {
    return {.width = 16,
            .height = 16,
            .total = 128,
            .planes = 3,
            .plane_offset = planes,
            .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
            .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
            .element_increment = 512};
}

// Banks 1 and 2 share the first 0x2000 bytes, each taking its first plane from a different nibble.
// The offsets are in bits, so 0x10000 is 0x2000 bytes on and 0x20000 is 0x4000.
constexpr GraphicsLayout sprite_bank_1 = sprite_bank({0, 0x10000, 0x10004});
constexpr GraphicsLayout sprite_bank_2 = sprite_bank({4, 0x20000, 0x20004});
constexpr GraphicsLayout sprite_bank_3 = sprite_bank({0x10000, 0, 4});

// The draw code relies on this order: entries 0 and 1 are chosen by bit 7 of the colour byte, 2 to
// 4 by the sprite code over 128. Sprite colours start at 256, behind 64 character colours of 4
// pens.
constexpr GraphicsDecodeEntry gaplus_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout<4>, 0, 64},
    {REGION_TYPE_GFX1, 0, &character_layout<0>, 0, 64},
    {REGION_TYPE_GFX2, 0x0000, &sprite_bank_1, 256, 64},
    {REGION_TYPE_GFX2, 0x0000, &sprite_bank_2, 256, 64},
    {REGION_TYPE_GFX2, 0x6000, &sprite_bank_3, 256, 64},
};

constexpr const char* gaplus_sample_names[] = {"*galaga", "bang.wav"};
constexpr SamplesInterface gaplus_samples{1, 80, gaplus_sample_names};

constexpr int GAPLUS_CLOCK = 1'536'000;

template <auto Chip1, auto Chip2, auto Chip3>
void construct(MachineDescription& md) {
    // The order of these three calls numbers the CPUs 0, 1 and 2, which the interrupt, reset and
    // enable code counts on.
    mdesc_add_cpu(md, "main", CPU_M6809, GAPLUS_CLOCK)
        ->memory(main_map<Chip1, Chip2, Chip3>)
        .vblank_irq(gaplus_interrupt_1);
    mdesc_add_cpu(md, "sub", CPU_M6809, GAPLUS_CLOCK)
        ->memory(sub_map)
        .vblank_irq(mappy_interrupt<1>);
    mdesc_add_cpu(md, "sound", CPU_M6809, GAPLUS_CLOCK)
        ->memory(sound_map)
        .vblank_irq(mappy_interrupt<2>);
    mappy_class_screen_and_sound(md);
    md.machine_start_fn = machine_start_gaplus;
    md.machine_reset_fn = machine_init_gaplus;
    md.gfx_decode_list = gaplus_graphics;
    mdesc_set_palette(md, 256, 768, palette_init_gaplus);
    mdesc_set_video(md, video_start_gaplus, video_update_gaplus);
    mdesc_add_sound(md, "samples", gaplus_samples);
}

constexpr auto construct_gaplus =
    construct<gaplus_customio_r_1, gaplus_customio_r_2, gaplus_customio_r_3>;
constexpr auto construct_gaplusa =
    construct<gaplusa_customio_r_1, gaplusa_customio_r_2, gaplus_customio_r_3>;
constexpr auto construct_galaga3 =
    construct<galaga3_customio_r_1, galaga3_customio_r_2, galaga3_customio_r_3>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto fire(int player, u16 impulse) {
    // The lower bit pulses on a press and the one above stays on while the button is held: fire(2,
    // 0x04) uses 0x04 and 0x08.
    return join(active_high(impulse, IPT_BUTTON1 | ipf_player(player) | ipf_impulse(1)),
                active_high(u16(impulse << 1), IPT_BUTTON1 | ipf_player(player)));
}

constexpr auto gaplus_switches = join(
    port(unknown_settings<0x03>("Coin A", 0), unknown_switches<0x3c>(Active::high),
         unknown_settings<0xc0>("Coin B", 0)),
    port(unknown_switches<0xff>(Active::high)));

constexpr auto sticks =
    port(joystick_8way(1, namco_stick, Active::high), joystick_8way(2, namco_stick_high, Active::high));

// The controls read high when they are on.
constexpr auto gaplus_ports = join(gaplus_switches,
    port(active_high(0x01, IPT_START1 | ipf_impulse(1)), active_high(0x02, IPT_START2 | ipf_impulse(1)),
         active_high(0x10, IPT_COIN1 | ipf_impulse(1)), active_high(0x20, IPT_COIN2 | ipf_impulse(1))),
    sticks, port(fire(1, 0x01), fire(2, 0x04)));

// Fire is in bits 0 and 1 here, where Gaplus has its starts, and galaga3_customio_r_1 passes the
// whole nibble on. It reads no separate fire port.
constexpr auto galaga3_ports = join(gaplus_switches,
    port(active_high(0x01, IPT_BUTTON1 | ipf_player(1)), active_high(0x02, IPT_BUTTON1 | ipf_player(2)),
         active_high(0x04, IPT_START1 | ipf_impulse(1)), active_high(0x08, IPT_START2 | ipf_impulse(1)),
         active_high(0x10, IPT_COIN1 | ipf_impulse(1)), active_high(0x20, IPT_COIN2 | ipf_impulse(1))),
    sticks);

// The fourth small PROM lands at 0x300 and the two larger ones at 0x400 and 0x600, where
// palette_init_gaplus looks for the character and sprite tables.
constexpr auto gaplus_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xa000, 0x2000, {"", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0xa000, 0x2000, {"", "", ""}),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0xa000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"", "", "", "", ""}),
    rom_region(REGION_TYPE_PROMS, 0x800),
    rom_series(0x000, 0x100, {"", "", "", ""}),
    rom_series(0x400, 0x200, {"", ""}),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord gaplus{"gaplus", "", "1984", "Gaplus (set 1)", "Namco",
    construct_gaplus, gaplus_ports, gaplus_roms, ORIENT_ROT90};

constexpr GameRecord games[] = {
    gaplus,
    clone_of(gaplus, "gaplusa", "Gaplus (set 2)", {.construct_fn = construct_gaplusa}),
    clone_of(gaplus, "galaga3", "Galaga 3 (set 1)",
             {.construct_fn = construct_galaga3, .input_port_list = galaga3_ports}),
    clone_of(gaplus, "galaga3a", "Galaga 3 (set 2)",
             {.construct_fn = construct_galaga3, .input_port_list = galaga3_ports}),
    clone_of(gaplus, "galaga3b", "Galaga 3 (set 3)",
             {.construct_fn = construct_galaga3, .input_port_list = galaga3_ports}),
};
// clang-format on

}  // namespace

extern const GameTable gaplus_games{games};

}  // namespace vesk
