// Century's CVS: a board that takes its games on cartridges. Two Signetics 2650s, one for the game
// and one for the sound; a screen of 8 x 8 characters whose upper codes can be defined in RAM;
// three S2636 sprite chips; a line of bullets, a star field and a collision register; a DAC, a
// four-bit DAC and a TMS5110 speaking from a ROM.
//
// The game CPU's FLAG output chooses between two things at several addresses: video RAM or
// colour RAM, bullets or palette, the sprite chips or the character RAM.
#include "audio/pcm/dac.h"
#include "audio/speech/tms5110.h"
#include "core/bus.h"
#include "cpu/s2650/s2650.h"
#include "devices/s2636.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs a cartridge board whose picture and collision register are worked out together. The CPU's
// doors write into the video struct and mark tiles or RAM characters as changed; video_update_cvs
// then redraws those tiles, copies them scrolled and adds bullets, sprites and stars, setting
// collision bits on the way. The collision map in Maps is filled as tiles are drawn, so it follows
// the tile bitmap. Sound commands pass through a latch to the second CPU, and some also start the
// speech chip, which pulls its bits from a ROM by callback. video_start_cvs must succeed before
// anything is drawn, since it makes the maps.
constexpr int tiles = 0x400;
// 128 characters of eight bytes, one byte a row.
constexpr int ram_plane_size = 0x400;
// Room for 256 characters of eight bytes, though only the upper half of each plane is RAM.
constexpr int plane_stride = 0x800;       // the element's planes lie this far apart
// Code 128 times eight bytes.
constexpr u32 ram_characters_at = 0x400;  // in each plane of the element's source
// Its position in cvs_graphics.
constexpr int character_ram_element = 1;
constexpr int max_stars = 250;
constexpr int screen_size = 256;

// A RAM character goes from clean to changed on a write, to decoded when a tile showing it is
// drawn, and back to clean at the end of that pass. The middle step lets the other tiles with the
// same code redraw too, without decoding it again.
enum CharacterState : u8 { clean, changed, decoded };

struct Star {
    int x = 0;
    int y = 0;
};

struct {
    std::array<u8, tiles> videoram{};
    std::array<u8, tiles> colorram{};
    // The RAM characters, laid out as the element reads them: three planes, codes 128-255 in
    // the upper half of each.
    std::array<u8, 3 * plane_stride> character_source{};
    // Only entries 128-255 are used, since every bank limit is 0x7f or higher.
    std::array<u8, 256> character_state{};
    // One flag a cell, set by a change in either its code or its colour. It is not saved; loading
    // a state redraws everything instead.
    std::array<u8, tiles> tile_dirty{};
    // Indexed by screen line; 0 means that the line has no bullet.
    std::array<u8, 256> bullets{};
    std::array<u8, 256> palette_ram{};  // the inverted bytes, as the colours take them
    u8 scroll = 0;
    u8 collisions = 0;
    bool stars_on = false;
    // Counts vblanks, whether or not the stars are shown.
    u32 star_scroll = 0;
    u8 character_bank = 0;
    // 0, 0x100, 0x200 or 0x300: the quarter of each character plane that the CPU's 256-byte
    // windows reach.
    u32 page = 0;
    u32 speech_address = 0;
    u8 speech_bit = 0;
    u8 four_bit_dac = 0;
    bool full_redraw = true;
} video;

std::array<S2636, 3> chips{S2636({-26, 3}), S2636({-26, 3}), S2636({-26, 3})};

// What the work maps hold from frame to frame; made once in the run.
struct Maps {
    // Kept in the unscrolled coordinates of generic_bitmap; background_at applies the scroll when
    // it is asked.
    std::array<u8, screen_size * screen_size> background{};  // 1 where a tile collides
    std::array<Star, max_stars> stars{};
    int star_count = 0;
};
// Null until video_start_cvs has succeeded; the drawing code uses it without a test.
Maps* maps = nullptr;

// Asked anew at each access, so one address can reach different memories from one instruction to
// the next.
bool flag() { return s2650_get_flag(); }

// Above this code the characters come from RAM.
constexpr u8 bank_limits[4] = {0xdf, 0xbf, 0xff, 0x7f};
// Bank 0 takes codes 0xe0-0xff from RAM, bank 1 takes 0xc0-0xff, bank 2 none, and bank 3 all from
// 0x80 on.
u8 bank_limit() { return bank_limits[video.character_bank & 3]; }

void mark_all_tiles() { video.tile_dirty.fill(1); }

// --- The CPU's doors ----------------------------------------------------------------------------

u8 cvs_video_color_r(u32 offset) {
    return wrapped(flag() ? video.videoram : video.colorram, offset);
}

void cvs_video_color_w(u32 offset, u8 data) {
    auto& ram = flag() ? video.videoram : video.colorram;
    const u32 tile = offset % tiles;
    // Programs may rewrite the same contents freely; only a real change costs a redraw.
    if (ram[tile] == data) return;
    ram[tile] = data;
    video.tile_dirty[tile] = 1;
}

// Red through two bits, green and blue through three, from the inverted byte.
void set_palette_color(u32 color, u8 data) {
    // The lines are active low: a byte of 0x00 gives white and 0xff gives black.
    const u8 value = ~data;
    // The three weights add up to 0xff, as do the two of red, so a gun with all its bits on is at
    // full level.
    constexpr u8 three[3] = {0x21, 0x47, 0x97};
    const auto gun = [&](int first) {
        int level = 0;
        for (int n = 0; n < 3; ++n) level += bit(value, first + n) * three[n];
        return u8(level);
    };
    palette_set_color(color, u8(0x55 * bit(value, 0) + 0xaa * bit(value, 1)), gun(2), gun(5));
}

u8 cvs_bullet_palette_r(u32 offset) {
    const u8 index = u8(offset);
    // The palette bytes are stored inverted and must be turned back here for the program to read
    // what it wrote.
    return flag() ? u8(~video.palette_ram[index]) : video.bullets[index];
}

void cvs_bullet_palette_w(u32 offset, u8 data) {
    const u8 index = u8(offset);
    if (!flag()) {
        video.bullets[index] = data;
        return;
    }
    // Each byte reads back as written; the colours take only the low four lines.
    video.palette_ram[index] = u8(~data);
    // The 256 addresses share 16 colours, and the last write wins: 0x03 and 0x13 both set colour
    // 3.
    set_palette_color(index & 15, data);
}

// Turns a plane and a window offset into a byte of the element's source. Plane 1, offset 0x10 and
// page 0x100 give byte 0x110 of the plane's RAM, at 0x800 + 0x400 + 0x110 = 0xd10. The result is a
// reference, so the write handler can compare and store through it.
u8& character_ram(int plane, u32 offset) {
    const u32 byte = (offset + video.page) % ram_plane_size;
    return video.character_source[size_t(plane) * plane_stride + ram_characters_at + byte];
}

// The chip's number is also the plane's: the same window shows sprite chip 0 or character plane 0,
// as FLAG chooses.
template <int Chip>
u8 cvs_s2636_r(u32 offset) {
    return flag() ? character_ram(Chip, offset) : chips[Chip].read(offset);
}

template <int Chip>
void cvs_s2636_w(u32 offset, u8 data) {
    if (!flag()) {
        chips[Chip].write(offset, data);
        return;
    }
    u8& byte = character_ram(Chip, offset);
    if (byte == data) return;
    byte = data;
    // Eight bytes make a character, so RAM byte 0x110 belongs to code 128 + 34 = 162. A write to
    // any plane marks the whole character, as the three are decoded together.
    video.character_state[128 + ((offset + video.page) % ram_plane_size) / 8] = changed;
}

// These names count from 1 and the template from 0.
constexpr auto& cvs_s2636_1_r = cvs_s2636_r<0>;
constexpr auto& cvs_s2636_2_r = cvs_s2636_r<1>;
constexpr auto& cvs_s2636_3_r = cvs_s2636_r<2>;
constexpr auto& cvs_s2636_1_w = cvs_s2636_w<0>;
constexpr auto& cvs_s2636_2_w = cvs_s2636_w<1>;
constexpr auto& cvs_s2636_3_w = cvs_s2636_w<2>;

// 0x1400-0x1fff appear again above each of the other ROM pages.
u8 cvs_mirror_r(u32 offset) { return mem_read<u8>(0x1400 + offset % 0xc00); }
// The access goes back through the memory map, so the handlers at 0x1400-0x1fff and their FLAG
// choice apply here as well: a write to 0x5800 arrives at 0x1800.
void cvs_mirror_w(u32 offset, u8 data) { mem_write<u8>(0x1400 + offset % 0xc00, data); }

// Reading a port from 0x10 on selects the character bank and the page of character RAM.
u8 cvs_character_bank_r(u32 offset) {
    // The handler's offset counts from port 0x10, the start of its row. Bits 4-5 of the port are
    // the bank and bits 6-7 the page: port 0xb0 selects bank 3 and page 0x200.
    const u32 port = offset + 0x10;
    const u8 bank = u8((port >> 4) & 3);
    // A new bank moves the limit between ROM and RAM characters, so a tile can change its look
    // with no write to its cell. The page only moves the CPU's window and needs no redraw.
    if (bank != video.character_bank) mark_all_tiles();
    video.character_bank = bank;
    video.page = (port << 2) & 0x300;
    return 0;
}

// Reading leaves the bits set; they gather over frames until cvs_collision_clear_r is read.
u8 cvs_collision_r(u32) { return video.collisions; }

u8 cvs_collision_clear_r(u32) {
    video.collisions = 0;
    return 0;
}

// Stored inverted: a written 0xff means no scroll.
void cvs_scroll_w(u32, u8 data) { video.scroll = u8(~data); }

void cvs_data_port_w(u32, u8 data) {
    error_log_printf("%4x : Data Port = %2x\n", unsigned(activecpu_get_reg(REG_PREVIOUSPC)), data);
    if (bit(data, 1)) error_log_printf("       SHADE BRIGHTER TO RIGHT\n");
    if (bit(data, 2)) error_log_printf("       SCREEN ROTATE\n");
    if (bit(data, 3)) error_log_printf("       SHADE BRIGHTER TO LEFT\n");
    if (bit(data, 6)) error_log_printf("       SHADE BRIGHTER TO BOTTOM\n");
    if (bit(data, 7)) error_log_printf("       SHADE BRIGHTER TO TOP\n");
    // Of the byte's lines, bit 0 and the two lamp bits take effect; the others are only logged.
    video.stars_on = bit(data, 0);
    board_led_set(0, bit(data, 4));
    board_led_set(1, bit(data, 5));
}

// --- Sound --------------------------------------------------------------------------------------

constexpr SoundCommand cvs_command{.cpu = 1, .line = S2650_LINE_IRQ};

// One full low-high-low strobe for each count. The chip takes the command standing on its CTL
// lines from the strobe, so callers must set CTL first.
void speech_pulse(int count = 1) {
    for (int n = 0; n < count; ++n) {
        tms5110_PDC_w(0, 0);
        tms5110_PDC_w(0, 1);
        tms5110_PDC_w(0, 0);
    }
}

void cvs_sound_command_w(u32, u8 data) {
    const unsigned pc = unsigned(activecpu_get_reg(REG_PREVIOUSPC));
    error_log_printf("%4x : Sound Port = %2x\n", pc, data);
    // Only a command with bit 7 set interrupts the sound CPU; the others wait to be read.
    if (bit(data, 7)) {
        command_w<cvs_command>(0, data);
    } else {
        sound_latch_write(cvs_command.latch, data);
    }
    // The command has already reached the latch at this point, so one with bit 6 set still goes to
    // the sound CPU and merely leaves the speech alone.
    if (tms5110_status_r() || bit(data, 6)) return;
    if (data == 0x3f) {
        // Silence: the reset command, strobed three times.
        tms5110_CTL_w(0, 0);
        speech_pulse(3);
        video.speech_address = 0;
        return;
    }
    // Each phrase number stands for a step of 128 bytes: 5 starts at 0x280. Large numbers pass the
    // end of a 0x800-byte ROM and are wrapped in cvs_speech_rom_bit.
    video.speech_address = u32(data & 0x3f) * 128;
    video.speech_bit = 0;
    error_log_printf("%4x : Speech = %4x\n", pc, video.speech_address);
    // The address is set before the strobe, because the chip fetches through the callback once it
    // starts.
    tms5110_CTL_w(0, 10);
    speech_pulse();
}

// Called by the speech chip for each bit it wants. It hands out the byte's lowest bit first and
// moves on to the next byte after the eighth.
int cvs_speech_rom_bit() {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    // An empty region would otherwise make the remainder below divide by zero.
    if (rom.empty()) return 0;
    // Bringing both positions into range before the read covers a phrase number past the ROM, a
    // run over its end and whatever a loaded state holds.
    video.speech_address %= rom.size();
    video.speech_bit &= 7;
    const int value = bit(rom[video.speech_address], video.speech_bit);
    if (++video.speech_bit > 7) {
        video.speech_bit = 0;
        ++video.speech_address;
    }
    return value;
}

void cvs_4bit_dac_w(u32 offset, u8 data) {
    // The four addresses each set one of bits 4-7 from the top data bit and keep the rest: 0x80
    // written at offset 2 sets 0x40.
    const int place = int(offset & 3) + 4;
    video.four_bit_dac = u8((video.four_bit_dac & ~(1 << place)) | bit(data, 7) << place);
    DAC_level_w(1, video.four_bit_dac);
}

// A square wave at three times the frame rate.
u8 cvs_sound_sense_r(u32) { return (cpu_scale_by_frame_fraction(6) & 1) ? 0x80 : 0x00; }

void cvs_vblank_irq() {
    ++video.star_scroll;
    // The pulse carries vector 3 to the game CPU; the sound CPU gets no vblank interrupt.
    cpu_set_irq_line_with_vector(0, S2650_LINE_IRQ, LINE_PULSE, 3);
}

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 256,
    .planes = 3,
    .plane_offset = {0, 0x800 * 8, 2 * 0x800 * 8},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// Element 0 holds the ROM characters, element 1 those in RAM. The second row gives element 1 its
// size and first contents; codes 128-255 are later decoded over from character_source.
constexpr GraphicsDecodeEntry cvs_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 259},
    {REGION_TYPE_CPU1, 0x7c00, &character_layout, 0, 259},
};

void palette_init_cvs(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // A missing PROM reads as zeros and a short one repeats, so the table is filled either way.
    const auto prom_byte = [&](size_t i) { return prom.empty() ? u8(0) : prom[i % prom.size()]; };
    for (size_t code = 0; code < 256; ++code) {
        for (size_t pen = 0; pen < 8; ++pen) {
            const u8 byte = prom_byte(code + 256 * pen);
            // The PROM's three bits come out in reverse order: a byte of 0x01 gives colour 4, and
            // 0x06 gives 3. Characters therefore reach only colours 0-7.
            table[8 * code + pen] = u16(bit(byte, 2) | bit(byte, 1) << 1 | bit(byte, 0) << 2);
        }
    }
    // Colour codes 256-258 map each pen to 1 or 0 by the same three tests that draw_tiles uses for
    // collisions.
    for (u16 p = 0; p < 8; ++p) {
        table[2048 + p] = bit(p, 2);
        table[2056 + p] = bit(p, 1);
        table[2064 + p] = bit(p, 1) || bit(p, 2);
    }
    // Eight pairs follow the 259 codes of eight pens, from entry 2072: colour 0 and one of colours
    // 8-15.
    for (u16 c = 0; c < 8; ++c) {
        table[2072 + 2 * c] = 0;
        table[2073 + 2 * c] = 8 + c;
    }
}

// A 17-bit shift register, run over a 512 x 256 field, says where the stars are.
void find_stars() {
    // Zero is a usable start because the fed-back bit is 1 when the two taps are equal; the first
    // step already gives 1.
    u32 generator = 0;
    maps->star_count = 0;
    for (int y = 255; y >= 0; --y) {
        for (int x = 511; x >= 0; --x) {
            generator <<= 1;
            // After the shift, bit 17 is the bit that just left the register.
            if (!bit(generator, 17) != bit(generator, 5)) generator |= 1;
            // The register must step at every position, star or not, or all the later stars would
            // move.
            const bool star =
                !bit(generator, 16) && (generator & 0xfe) == 0xfe && (generator & 0x3000) == 0;
            if (star && maps->star_count < max_stars)
                maps->stars[size_t(maps->star_count++)] = {x, y};
        }
    }
}

// What was decoded from the character RAM, and drawn from it, is no part of a state: the RAM's
// characters are decoded again from the loaded bytes, and every tile is drawn again.
void cvs_video_after_load() {
    GraphicsElement* const ram_characters = Machine->gfx[character_ram_element];
    // Every RAM code is decoded whatever its saved state says, because the element still holds the
    // characters from before the load.
    for (u32 code = 128; code < 256; ++code) {
        gfx_decode_element(ram_characters, code, video.character_source, character_layout);
    }
    video.full_redraw = true;
}

// Registers the saved state, makes the maps and finds the stars. It returns false if the maps or
// the bitmap can't be had, and `maps` is set only after both are there.
bool video_start_cvs() {
    start_state("cvs", video, video.videoram, video.colorram, video.character_source,
                video.character_state, video.bullets, video.palette_ram, video.scroll,
                video.collisions, video.stars_on, video.star_scroll, video.character_bank,
                video.page, video.speech_address, video.speech_bit, video.four_bit_dac);
    for (size_t chip = 0; chip < chips.size(); ++chip) {
        // The chips live in a global array, so they are made afresh before their registers are
        // handed to the state.
        chips[chip] = S2636({-26, 3});
        const std::span<u8> registers = chips[chip].registers();
        state_save_add_items("s2636", int(chip), "registers", registers.data(), registers.size());
    }
    const std::span<Maps> made = tracked_array<Maps>(1);
    if (made.empty() || !plain_bitmap_video_start()) return false;
    maps = made.data();
    ss_register_postload_func(cvs_video_after_load);
    // Needs `maps`, which it fills.
    find_stars();
    // The first eight colours stay black until the program writes its palette.
    for (int p = 0; p < 8; ++p) palette_set_color(u32(p), 0, 0, 0);
    return true;
}

// Brings the bitmap and the collision map up to date in one pass over the cells.
void draw_tiles() {
    if (vh_attribute_changed() || video.full_redraw) mark_all_tiles();
    video.full_redraw = false;
    GraphicsElement* ram_characters = Machine->gfx[character_ram_element];
    for (int tile = tiles - 1; tile >= 0; --tile) {
        const u8 code = video.videoram[size_t(tile)];
        const u8 attribute = video.colorram[size_t(tile)];
        const bool from_ram = code > bank_limit();
        // A tile is drawn if its cell changed, or if its RAM character did, even when an earlier
        // tile of this pass has already decoded it.
        if (!video.tile_dirty[size_t(tile)] &&
            !(from_ram && video.character_state[code] != clean)) {
            continue;
        }
        // Decoding waits until a tile needs the character; one that no tile shows stays marked as
        // changed.
        if (from_ram && video.character_state[code] == changed) {
            gfx_decode_element(ram_characters, code, video.character_source, character_layout);
            video.character_state[code] = decoded;
        }
        const GraphicsElement* gfx = from_ram ? ram_characters : Machine->gfx[0];
        const int x = 8 * (tile % 32);
        const int y = 8 * (tile / 32);
        drawgfx(generic_bitmap, gfx, code, attribute, false, false, x, y, nullptr, DRAW_OPAQUE, 0);

        // What the collision detector sees of this tile.
        int kind = -1;
        // The attribute decides which pens collide. Bit 7 set: pens 2-7. Otherwise, low bits 11:
        // pens 4-7; bit 0 clear: pens 2, 3, 6 and 7.
        if (bit(attribute, 7))
            kind = 2;
        else if ((attribute & 3) == 3)
            kind = 0;
        else if (!bit(attribute, 0))
            kind = 1;
        if (kind < 0) continue;
        // These are the element's raw pens, before the colour table, so a palette change doesn't
        // alter collisions. The RAM character must be decoded by now.
        const u8* pixels = gfx->element_pixels.data() + size_t(code) * size_t(gfx->element_stride);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const u8 p = pixels[row * gfx->row_stride + column];
                const bool hit = kind == 0 ? bit(p, 2) : kind == 1 ? bit(p, 1) : (p & 6) != 0;
                maps->background[size_t(y + row) * screen_size + size_t(x + column)] = hit;
            }
        }
    }
    // The flags are cleared only after the whole loop, since several tiles may depend on one
    // character's state.
    for (u8& flag_byte : video.tile_dirty) flag_byte = 0;
    for (u8& state : video.character_state) {
        if (state == decoded) state = clean;
    }
}

// Columns 1-5 of 32 pixels scroll together; the outer ones stay.
int column_scroll(int x) {
    // Pixels 32-191 are in bands 1-5: x = 191 scrolls and x = 192 does not.
    const int band = x / 32;
    return band >= 1 && band <= 5 ? video.scroll : 0;
}

void scroll_playfield(Bitmap* bitmap) {
    std::array<int, 8> scrolls{};
    // Uses the same column_scroll as background_at, which keeps the picture and the collision map
    // in step.
    for (int band = 0; band < 8; ++band) scrolls[size_t(band)] = column_scroll(band * 32);
    copybitmap_scroll(bitmap, generic_bitmap, {}, scrolls, &Machine->visible_area, DRAW_OPAQUE);
}

// What the collision detector sees of the playfield at a place on the screen, scrolled as shown.
bool background_at(int x, int y) {
    const int source = (y - column_scroll(x & 0xff)) & 0xff;
    return maps->background[size_t(source) * screen_size + size_t(x & 0xff)];
}

// Draws each line's bullet, four pixels wide, and sets collision bit 3 on touching a sprite and
// bit 7 on touching the playfield. It asks the sprite chips and the collision map, not the screen,
// so the sprites may be drawn afterwards.
void draw_bullets(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    for (int y = std::max(8, visible.min_y); y <= std::min(255, visible.max_y); ++y) {
        const u8 bullet = video.bullets[size_t(y)];
        if (!bullet) continue;
        for (int i = 0; i < 4; ++i) {
            // A larger byte lies further left: 1 covers x = 244-247, and 246 leaves only 0-2 on
            // the screen.
            const int x = 248 - i - bullet;
            if (x < 0) continue;
            const bool on_sprite =
                chips[0].pixel(x, y) || chips[1].pixel(x, y) || chips[2].pixel(x, y);
            if (!bit(video.collisions, 3) && on_sprite) video.collisions |= 0x08;
            // A bit already set stays set until the program clears it, so the lookup can be
            // skipped.
            if (!bit(video.collisions, 7) && background_at(x, y)) video.collisions |= 0x80;
            bitmap->put_pixel(x, y, Machine->pens[7]);
        }
    }
}

void compose_sprites(Bitmap* bitmap) {
    for (int y = 255; y >= 8; --y) {
        // Lines on which none of the chips has anything are passed over before the pixel loop.
        if (!chips[0].row_used(y) && !chips[1].row_used(y) && !chips[2].row_used(y)) continue;
        for (int x = 0; x < 248; ++x) {
            const u8 s1 = chips[0].pixel(x, y);
            const u8 s2 = chips[1].pixel(x, y);
            const u8 s3 = chips[2].pixel(x, y);
            if (!(s1 | s2 | s3)) continue;
            // Where chips overlap, their pixel values are combined by OR into one colour: 9 and 10
            // show as 11.
            bitmap->put_pixel(x, y, Machine->pens[(s1 | s2 | s3) & 15]);
            // Bits 0-2 stand for the pairs of chips that touch; bits 4-6 below stand for each chip
            // against the playfield.
            if (s1 && s2) video.collisions |= 0x01;
            if (s2 && s3) video.collisions |= 0x02;
            if (s3 && s1) video.collisions |= 0x04;
            if (background_at(x, y)) {
                if (bit(s1, 3)) video.collisions |= 0x10;
                if (bit(s2, 3)) video.collisions |= 0x20;
                if (bit(s3, 3)) video.collisions |= 0x40;
            }
        }
    }
}

void draw_stars(Bitmap* bitmap) {
    const Rectangle& visible = Machine->visible_area;
    const u32 black = Machine->pens[0];
    for (int n = 0; n < maps->star_count; ++n) {
        const Star& star = maps->stars[size_t(n)];
        // A star moves along a line of 512 steps and then on to the next: x = 510, y = 10 after 4
        // frames gives v = 514, shown at x = 1, y = 11. Two steps make one pixel. The counter may
        // overflow without a jump, as 2 to the 32nd is a multiple of the 512 x 256 field.
        const u32 v = u32(star.x) + video.star_scroll;
        int x = int((v % 512) / 2);
        int y = int((u32(star.y) + v / 512) % 256);
        // Hidden where the line's lowest bit equals bit 4 of x, so a moving star goes on and off
        // every 16 pixels. The test uses the place before flipping.
        if (y < visible.min_y || y > visible.max_y || bit(y, 0) == bit(x, 4)) continue;
        if (screen_flipped_x) x = 255 - x;
        if (screen_flipped_y) y = 255 - y;
        // Only black pixels take a star, which puts the stars behind everything and requires them
        // to be drawn last.
        if (bitmap->get_pixel(x, y) == black) bitmap->put_pixel(x, y, Machine->pens[7]);
    }
}

void video_update_cvs(Bitmap* bitmap, const Rectangle*) {
    draw_tiles();
    scroll_playfield(bitmap);
    // The chips must be updated before the bullets, because both the bullets and the sprites ask
    // them for pixels.
    for (S2636& chip : chips) chip.update(Machine->visible_area);
    draw_bullets(bitmap);
    compose_sprites(bitmap);
    if (video.stars_on) draw_stars(bitmap);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> cvs_map[] = {
    {0x0000, 0x13ff, HANDLER_ROM,          HANDLER_ROM},
    {0x1400, 0x14ff, cvs_bullet_palette_r, cvs_bullet_palette_w},
    {0x1500, 0x15ff, cvs_s2636_3_r,        cvs_s2636_3_w},
    {0x1600, 0x16ff, cvs_s2636_2_r,        cvs_s2636_2_w},
    {0x1700, 0x17ff, cvs_s2636_1_r,        cvs_s2636_1_w},
    {0x1800, 0x1bff, cvs_video_color_r,    cvs_video_color_w},
    {0x1c00, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
    {0x2000, 0x33ff, HANDLER_ROM,          HANDLER_ROM},
    {0x3400, 0x3fff, cvs_mirror_r,         cvs_mirror_w},
    {0x4000, 0x53ff, HANDLER_ROM,          HANDLER_ROM},
    {0x5400, 0x5fff, cvs_mirror_r,         cvs_mirror_w},
    {0x6000, 0x73ff, HANDLER_ROM,          HANDLER_ROM},
    {0x7400, 0x7fff, cvs_mirror_r,         cvs_mirror_w},
};

// A write to any port from 0x00 to 0xff sets the scroll; reads are decoded port by port.
constexpr MapRow<u8> cvs_io[] = {
    {0x00, 0x00, in_port_0_r,             cvs_scroll_w},
    {0x01, 0xff, {},                      cvs_scroll_w},
    {0x02, 0x02, in_port_1_r,             {}},
    {0x03, 0x03, in_port_2_r,             {}},
    {0x04, 0x04, in_port_3_r,             {}},
    {0x06, 0x06, in_port_4_r,             {}},
    {0x07, 0x07, in_port_5_r,             {}},
    {0x10, 0xff, cvs_character_bank_r,    {}},
    {S2650_IO_CONTROL, S2650_IO_CONTROL, cvs_collision_r,       cvs_sound_command_w},
    {S2650_IO_DATA,    S2650_IO_DATA,    cvs_collision_clear_r, cvs_data_port_w},
    {S2650_IO_SENSE,   S2650_IO_SENSE,   in_port_6_r,           {}},
};

// Commands are read at 0x1800, and each of the four addresses from 0x1880 drives one bit of the
// small DAC.
constexpr MapRow<u8> cvs_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,   HANDLER_ROM},
    {0x1000, 0x107f, HANDLER_RAM,   HANDLER_RAM},
    {0x1800, 0x1800, sound_latch_r, {}},
    {0x1840, 0x1840, {},            DAC_data_0_w},
    {0x1880, 0x1883, {},            cvs_4bit_dac_w},
    {0x1884, 0x1887, {},            HANDLER_NOP},
};

constexpr MapRow<u8> cvs_sound_io[] = {
    {S2650_IO_SENSE, S2650_IO_SENSE, cvs_sound_sense_r, {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr DACInterface cvs_dac{.num = 2, .mixing_level = {100, 0}};
// The chip has no ROM of its own here: each bit it needs comes from cvs_speech_rom_bit.
constexpr TMS5110Interface cvs_tms5110{
    .baseclock = 640'000, .mixing_level = 100, .M0_callback = cvs_speech_rom_bit};

// What the cartridges share, as the record that holds their common ROMs has it; that record is
// never run. The games add the characters.
void construct_cvs_bios(MachineDescription& md) {
    // The order of the CPUs matters: cvs_vblank_irq drives CPU 0, and cvs_command names CPU 1 as
    // the sound CPU.
    mdesc_add_cpu(md, "main", CPU_S2650, 894'886)
        ->memory(cvs_map)
        .ports(cvs_io)
        .vblank_irq(cvs_vblank_irq);
    // It has no vblank interrupt; it is interrupted by commands with bit 7 set and can time itself
    // by the SENSE input.
    mdesc_add_cpu(md, "audio", CPU_S2650 | CPU_FLAG_AUDIO, 298'295)
        ->memory(cvs_sound_map)
        .ports(cvs_sound_io);

    mdesc_set_timing(md, 60, 1000);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 255});
    // Sixteen colours behind a table of 4096 entries, of which palette_init_cvs fills the first
    // 2088.
    mdesc_set_palette(md, 16, 4096, palette_init_cvs);
    mdesc_set_video(md, video_start_cvs, video_update_cvs);

    mdesc_add_sound(md, "dac", cvs_dac);
    mdesc_add_sound(md, "tms", cvs_tms5110);
}

// The graphics are added only here because the shared record has no character ROM region to
// decode.
void construct_cvs(MachineDescription& md) {
    construct_cvs_bios(md);
    md.gfx_decode_list = cvs_graphics;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto cvs_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN1), buttons(2, {0x10}), buttons(1, {0x20}),
         active_low(0xc0, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_BUTTON2 | ipf_player(2)), active_low(0x02, IPT_BUTTON2),
         joystick_8way(1, {.left = 0x20, .right = 0x10}), active_low(0xcc, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN2), active_low(0xfe, IPT_UNKNOWN)),
    port(joystick_8way(1, {.up = 0x10, .down = 0x20}), active_low(0xcf, IPT_UNKNOWN)),
    port(dip(0x01, "Colour", {{0x00, "option 1", is_default}, {0x01, "option 2"}}),
         dip(0x02, "Cabinet", {{0x02, "Upright", is_default}, {0x00, "Cocktail"}}),
         dip(0x0c, "Bonus", {{0x00, "10k only", is_default}, {0x04, "20k only"},
                             {0x08, "30k and every 40k"}, {0x0c, "40k and every 80k"}}),
         dip(0x10, "Registration Length", {{0x00, "3", is_default}, {0x10, "10"}}),
         dip(0x20, "Registration", {{0x20, "Off", is_default}, {0x00, "On"}}),
         active_low(0xc0, IPT_UNKNOWN)),
    port(dip(0x03, "Coins for 1 Play", {{0x00, "1", is_default}, {0x01, "2"}, {0x02, "3"},
                                        {0x03, "4"}}),
         dip(0x0c, "Plays for 1 Coin", {{0x0c, "2", is_default}, {0x08, "3"}, {0x04, "4"},
                                        {0x00, "5"}}),
         dip(0x10, "Lives", {{0x00, "3", is_default}, {0x10, "5"}}),
         dip(0x20, "Meter Pulses", {{0x00, "2", is_default}, {0x20, "5"}}),
         active_low(0xc0, IPT_UNKNOWN)),
    port(active_high(0x80, IPT_VBLANK), active_low(0x7f, IPT_UNKNOWN)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each program file is four 1 KB pieces, one in each of the 2650's pages.
constexpr auto program_file(int number) {
    // File 2 starts at 0x0400 and continues at 0x2400, 0x4400 and 0x6400. Five files fill the
    // first 0x1400 bytes of each page, just the ranges that cvs_map gives to ROM.
    const u32 at = u32(number - 1) * 0x400;
    return join(rom_load(unknown_file_name(REGION_TYPE_CPU1, number), at, 0x400),
                rom_continue(at + 0x2000, 0x400), rom_continue(at + 0x4000, 0x400),
                rom_continue(at + 0x6000, 0x400));
}

// 256 colour codes times eight pens, one byte each, as palette_init_cvs reads them.
constexpr auto bios_roms = unnamed_image(REGION_TYPE_PROMS, 0x800);

// The character ROM is three planes of 0x800 bytes, matching character_layout.
constexpr auto cvs_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), program_file(1), program_file(2), program_file(3),
         program_file(4), program_file(5), unnamed_image(REGION_TYPE_CPU2, 0x1000),
         unnamed_image(REGION_TYPE_GFX1, 0x1800, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x800), bios_roms);

constexpr u32 cvs_flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND;
constexpr auto century = "Century Electronics";

// clang-format off
constexpr GameRecord games[] = {
    {"cvs", "", "1981", "CVS Bios", century,
     construct_cvs_bios, cvs_ports, bios_roms, cvs_flags | GAMEFLAG_NOT_A_GAME},
    {"cosmos", "cvs", "1981", "Cosmos", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"darkwar", "cvs", "1981", "Dark Warrior", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"spacefrt", "cvs", "1981", "Space Fortress", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"8ball", "cvs", "1982", "Video Eight Ball", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"8ball1", "8ball", "1982", "Video Eight Ball (Rev.1)", century,
     construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"logger", "cvs", "1982", "Logger", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"dazzler", "cvs", "1982", "Dazzler", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"wallst", "cvs", "1982", "Wall Street", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"radarzon", "cvs", "1982", "Radar Zone", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"radarzn1", "radarzon", "1982", "Radar Zone (Rev.1)", century,
     construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"radarznt", "radarzon", "1982", "Radar Zone (Tuni)",
     "Century Electronics (Tuni Electro Service Inc)", construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"outline", "radarzon", "1982", "Outline", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"goldbug", "cvs", "1982", "Gold Bug", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"heartatk", "cvs", "1983", "Heart Attack", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"hunchbak", "cvs", "1983", "Hunchback", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"superbik", "cvs", "1983", "Superbike", century, construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"hero", "cvs", "1983", "Hero", "Seatongrove Ltd", construct_cvs, cvs_ports, cvs_roms, cvs_flags},
    {"huncholy", "cvs", "1984", "Hunchback Olympic", "Seatongrove Ltd",
     construct_cvs, cvs_ports, cvs_roms, cvs_flags},
};
// clang-format on

}  // namespace

// Declared extern because a const object at namespace scope would otherwise be private to this
// source file.
extern const GameTable cvs_games{games};

}  // namespace vesk
