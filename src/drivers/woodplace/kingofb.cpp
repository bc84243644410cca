// Woodplace's King of Boxer boards: four Z80s. The main CPU runs the game and reaches two 2 KB
// RAMs that lie in the spaces of a video CPU, which builds a background of 16 x 16 tiles and a
// text layer of 8 x 8, and of a sprite CPU, which builds the sprite list; it interrupts both by
// writes. A sound Z80 plays an AY-8910 and a DAC. The Ring King board has the same parts at other
// addresses, other graphics layouts and another sprite entry.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "drivers/common/characters.h"
#include "drivers/common/guest.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int kingofb_clock = 4'000'000;
// These are the positions at which construct_board adds the CPUs after the main one, which is 0.
// The interrupt handlers below name their target by them, so the order there and the numbers here
// must change together.
constexpr int video_cpu = 1, sprite_cpu = 2;

// The maps of the video and sprite CPUs bind these two, and the main CPU reaches the same bytes
// through its read and write handlers.
MappedRam<u8> shared_ram;   // in the video CPU's space
MappedRam<u8> shared_ram2;  // in the sprite CPU's space
MappedRam<u8> text_codes;
MappedRam<u8> text_attributes;
// 1 KB, read as 256 entries of four bytes. The two boards order the bytes of an entry differently,
// so the update functions and not this type fix their meaning.
MappedRam<u8> sprites;

// What the main CPU's writes leave for the interrupt and drawing code. Both games use this one
// state.
struct {
    // False at the start, so the three game CPUs get no NMI until the main program sets bit 5.
    bool nmi_enable = false;
    // 0 to 3. It adds 8 to a colour number per step, so background and sprites change together
    // while the text keeps its colours.
    u8 palette_bank = 0;
    u8 scroll_y = 0;
} board;

// Both games start here, so Ring King's state too is kept under the name "kingofb". The result is
// that of the generic start, which a failure passes on.
bool kingofb_video_start() {
    start_state("kingofb", board, board.nmi_enable, board.palette_bank, board.scroll_y);
    return video_start_generic();
}

// --- The main CPU -------------------------------------------------------------------------------

// For the main, video and sprite CPUs each.
void kingofb_interrupt() {
    // A Z80 cannot mask its NMI itself, so the gate has to stand here, outside the CPU.
    if (board.nmi_enable) generate_interrupt(NMI_LINE, LINE_PULSE);
}

// The offset counts from the start of the main CPU's window, so on King of Boxer its 0xe805 is the
// byte the video CPU sees at 0xa005.
u8 kingofb_sharedram_r(u32 offset) { return shared_ram[offset]; }
void kingofb_sharedram_w(u32 offset, u8 data) { shared_ram[offset] = data; }
u8 kingofb_sharedram2_r(u32 offset) { return shared_ram2[offset]; }
void kingofb_sharedram2_w(u32 offset, u8 data) { shared_ram2[offset] = data; }

// Offsets 0-5 are the six ports in the order in which the input lists declare them: two switch
// banks, two players, coins and starts, then the third buttons. Moving a port in a list moves it
// for the program.
u8 kingofb_inputs_r(u32 offset) { return u8(input_port_read(offset % 6)); }

// Bit 5 lets the three game CPUs have their NMIs; bits 3-4 pick the background's palette bank.
void kingofb_f800_w(u32, u8 data) {
    // For example 0x28 has bit 5 set and 01 in bits 3-4: NMIs on, bank 1.
    board.nmi_enable = bit(data, 5);
    // The bank is part of the colour of tiles already drawn in generic_bitmap, which are redrawn
    // only when dirty. A plain store would leave them in the old bank's colours.
    vh_set_attribute(&board.palette_bank, u8(bits(data, 3, 2)));
}

// The scroll is applied as the finished background is copied to the screen, so a change needs no
// tile redrawn.
void kingofb_scroll_w(u32, u8 data) { board.scroll_y = data; }

void kingofb_video_interrupt_w(u32, u8) {
    // The written value is ignored; the write itself is the signal. The line is held rather than
    // pulsed, so a CPU with interrupts disabled still finds the request later. In the Z80's
    // interrupt mode 0 the vector 0xff is the opcode RST 38h.
    cpu_set_irq_line_with_vector(video_cpu, 0, LINE_HOLD, 0xff);
}

void kingofb_sprite_interrupt_w(u32, u8) {
    cpu_set_irq_line_with_vector(sprite_cpu, 0, LINE_HOLD, 0xff);
}

// King of Boxer's 0xf803 does two things in one write: it interrupts the sprite CPU, and its data
// becomes the scroll. Ring King has an address for each, 0xd801 and 0xe800.
void kingofb_scroll_interrupt_w(u32 offset, u8 data) {
    kingofb_sprite_interrupt_w(offset, data);
    board.scroll_y = data;
}

// The sound CPU is the fourth one added, hence 3. Its program reads the latch through port A of
// the AY-8910.
constexpr SoundCommand kingofb_command{.cpu = 3, .vector = 0xff};

// --- The picture --------------------------------------------------------------------------------

constexpr ResistorWeights gun{{0x10, 0x21, 0x45, 0x89}};

// Pens 256-263 are the primaries, which the text's eight colours show in their pen 1.
void primaries_and_text_colors(std::span<u16> colortable) {
    // Bits 2, 1 and 0 of k are red, green and blue: k = 5 makes pen 261 red and blue at full,
    // magenta.
    for (u32 k = 0; k < 8; ++k) {
        palette_set_color(256 + k, bit(k, 2) ? 0xff : 0, bit(k, 1) ? 0xff : 0,
                          bit(k, 0) ? 0xff : 0);
    }
    // Entries 0-255 map to themselves for the tiles. The text's follow in pairs: the even one is
    // pen 0, which draw_text leaves transparent, the odd one a primary. Entry 267 is colour 5, pen
    // 1, and gives 256 + 11 / 2 = 261.
    for (u32 i = 0; i < colortable.size(); ++i) {
        colortable[i] = u16(i < 256 ? i : (i & 1) ? 256 + (i - 256) / 2 : 0);
    }
}

void kingofb_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // A PROM region too short for the reads below leaves the palette and the colour table
    // untouched, the text's colours included.
    if (prom.size() < 0x300) return;
    for (u32 n = 0; n < 256; ++n) {
        // Red, green and blue are three runs of 256 bytes with four bits in use. The weights of
        // gun add up to 0xff, so 15 is full brightness, and 5 gives 0x10 + 0x45 = 0x55.
        palette_set_color(n, gun(prom[n]), gun(prom[n + 256]), gun(prom[n + 512]));
    }
    primaries_and_text_colors(colortable);
}

void ringking_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x200) return;
    for (u32 n = 0; n < 256; ++n) {
        // Red and green share a byte, red in the high nibble, and blue is in the second 256 bytes.
        // A first byte of 0x5a gives red 0x55 and green 0x21 + 0x89 = 0xaa.
        palette_set_color(n, gun(prom[n] >> 4), gun(prom[n]), gun(prom[n + 256]));
    }
    primaries_and_text_colors(colortable);
}

// The colour PROM as the King of Boxer palette reads it.
void ringkin3_init() {
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    if (prom.size() < 0x200) return;
    // The second 256 bytes hold red in the high nibble and green in the low one. Green is already
    // where kingofb_palette_init looks for it, so only red is copied down: 0xf3 gives red 15 and
    // leaves green 3. This must run before the palette is built. The source bytes are not changed,
    // so a second run gives the same result.
    for (u32 n = 0; n < 256; ++n) prom[n] = prom[n + 256] >> 4;
}

// Cells run up the columns from the bottom.
void draw_background(bool ring_king) {
    // Draws into generic_bitmap, which outlasts the frame, so only tiles whose code or attribute
    // was written, or all after a bank change, need drawing again.
    redraw_dirty_characters([&](u32 i) {
        const u8 attribute = colorram[i];
        // Attribute bits 0-1 extend the code: 2 with a video RAM byte of 0x34 is tile 0x234. On
        // Ring King cells 0-15, the leftmost column, take tile 0 but still their own colour.
        const u32 code = (ring_king && i < 16) ? 0 : u32(attribute & 3) << 8 | videoram[i];
        // King of Boxer's background shares the sprites' two graphics sets, chosen by bit 2; Ring
        // King has a set of its own, entry 4.
        const int set = ring_king ? 4 : 2 + bit(attribute, 2);
        // The colour is at most 7 + 8 * 3 = 31, the last of the 32 the sets declare. Cell 17 lies
        // at x = 16, y = 16 * (15 - 1) = 224.
        drawgfx(generic_bitmap, Machine->gfx[set], code,
                bits(attribute, 4, 3) + 8u * board.palette_bank, false, false, int(16 * (i / 16)),
                int(16 * (15 - i % 16)), nullptr, DRAW_OPAQUE);
    });
}

void draw_text(Bitmap* bitmap, const Rectangle& visible) {
    // All 1024 cells are drawn again each frame, so the text RAM needs no dirty marks. Cells do
    // not overlap, so the order does not show.
    for (u32 i = 1024; i-- > 0;) {
        const u8 attribute = text_attributes[i];
        // Attribute 0x2b reads as bit 0, code + 256; bit 1, the second character set; bits 3-5,
        // colour 5. Cell 33 lies at x = 8, y = 8 * 30 = 240.
        drawgfx(bitmap, Machine->gfx[bit(attribute, 1)],
                u32(bit(attribute, 0)) << 8 | text_codes[i], bits(attribute, 3, 3), false, false,
                int(8 * (i / 32)), int(8 * (31 - i % 32)), &visible, DRAW_PEN, 0);
    }
}

// The x counts the board's 256 columns: a sprite across one side shows at both.
void draw_sprite(Bitmap* bitmap, u8 attribute, u8 low_code, int x, int y, bool flip_y) {
    // At x = 250 the first copy shows the sprite's left 6 columns at the right edge, and the
    // second, at -6, the other 10 at the left edge. For x up to 240 the second copy falls wholly
    // outside.
    for (const int at : {x, x - 256}) {
        // The attribute is laid out as in King of Boxer's background, but bit 7 is the flip. The
        // caller decodes that bit, since the boards give it opposite senses.
        drawgfx(bitmap, Machine->gfx[2 + bit(attribute, 2)], u32(attribute & 3) << 8 | low_code,
                bits(attribute, 4, 3) + 8u * board.palette_bank, false, flip_y, at, y, nullptr,
                DRAW_PEN, 0);
    }
}

// The background moves down by the scroll, and wraps.
void draw_scrolled_background(Bitmap* bitmap, const Rectangle& visible) {
    // A single entry moves the whole width as one. With a scroll of 8, row 0 shows at 8 and row
    // 250 at 2.
    const int column_scroll[] = {board.scroll_y};
    copybitmap_scroll(bitmap, generic_bitmap, {}, column_scroll, &visible, DRAW_OPAQUE);
}

// Sprite entries: y, x, code, attribute; the first entry on top.
void kingofb_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    // The cached background must be brought up to date before it is copied. The opaque copy then
    // covers the last frame, so sprites and text have to follow it.
    draw_background(false);
    draw_scrolled_background(bitmap, visible);
    walk_sprites<4>(sprites.span(),
                    [&](auto s) { draw_sprite(bitmap, s[3], s[2], s[1], s[0], bit(s[3], 7)); },
                    {.backwards = true});
    draw_text(bitmap, visible);
}

// Sprite entries: y, attribute, x, code; the last entry on top. The background's first column
// always shows tile 0.
void ringking_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    draw_background(true);
    draw_scrolled_background(bitmap, visible);
    // Here a clear bit 7 flips the sprite, the reverse of King of Boxer.
    walk_sprites<4>(sprites.span(),
                    [&](auto s) { draw_sprite(bitmap, s[1], s[3], s[2], s[0], !bit(s[1], 7)); });
    draw_text(bitmap, visible);
}

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout kingofb_text{.width = 8,
                                      .height = 8,
                                      .total = 512,
                                      .planes = 1,
                                      .plane_offset = {0},
                                      .x_offset = steps(0, 8),
                                      .y_offset = steps(0, 8, 8),
                                      .element_increment = 64};

// The left half of each tile lies in the last quarter of the region.
constexpr GraphicsLayout kingofb_tiles(u32 total, u32 plane) {
    // The argument plane is the length of one plane in bits. The three planes of the right halves
    // come first, and those of the left halves start at 3 * plane. Half a row is one byte, so 16
    // rows take 128 bits.
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 3,
            .plane_offset = {2 * plane, plane, 0},
            .x_offset = steps(3 * plane, 8) + steps(0, 8),
            .y_offset = steps(0, 16, 8),
            .element_increment = 128};
}

// 1024 tiles of 128 bits make 0x20000 bits, and six such runs fill the 0x18000 bytes of the
// region. A new total needs a new plane length.
constexpr GraphicsLayout kingofb_sprites = kingofb_tiles(1024, 0x20000);
constexpr GraphicsLayout kingofb_big_sprites = kingofb_tiles(512, 0x10000);

// The drawing code picks entries by position: 0-1 for text by attribute bit 1, 2-3 for tiles by
// bit 2. Tiles use table entries 0-255, 32 colours of 8 pens, and text the 16 from 256.
constexpr GraphicsDecodeEntry kingofb_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &kingofb_text, 256, 8},
    {REGION_TYPE_GFX1, 0x1000, &kingofb_text, 256, 8},
    {REGION_TYPE_GFX2, 0, &kingofb_sprites, 0, 32},
    {REGION_TYPE_GFX3, 0, &kingofb_big_sprites, 0, 32},
};

// Two sets of characters in the nibbles of one ROM, the rows from the bottom.
constexpr GraphicsLayout ringking_text(u32 first_bit) {
    // The right four pixels of a character lie 0x8000 bits, 4 KB, after the left four. The
    // argument is the first bit read, going down: 7 reads bits 7 to 4, and 3 reads bits 3 to 0 of
    // the same bytes.
    return {.width = 8,
            .height = 8,
            .total = 512,
            .planes = 1,
            .plane_offset = {0},
            .x_offset = steps(first_bit, 4, -1) + steps(0x8000 + first_bit, 4, -1),
            .y_offset = steps(56, 8, -8),
            .element_increment = 64};
}

constexpr GraphicsLayout ringking_text_high = ringking_text(7);
constexpr GraphicsLayout ringking_text_low = ringking_text(3);

// Unlike King of Boxer's, both halves of a tile lie together: 16 bytes of left half, then 16 of
// right, from bit 128. The pixels run from bit 7 down to 0.
constexpr GraphicsLayout ringking_tiles(u32 total, u32 plane) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 3,
            .plane_offset = {0, plane, 2 * plane},
            .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
            .y_offset = steps(0, 16, 8),
            .element_increment = 256};
}

constexpr GraphicsLayout ringking_sprites = ringking_tiles(1024, 0x40000);
constexpr GraphicsLayout ringking_big_sprites = ringking_tiles(512, 0x20000);

// Two planes share the nibbles of a byte and the third starts 16 KB on. A nibble holds four
// pixels, so a row of 16 gathers four bytes: two from the first 8 KB and two from the second. Rows
// are stored bottom first.
constexpr GraphicsLayout ringking_background{
    .width = 16,
    .height = 16,
    .total = 256,
    .planes = 3,
    .plane_offset = {0x20004, 0, 4},
    .x_offset = steps(131, 4, -1) + steps(0x10003, 4, -1) + steps(3, 4, -1) + steps(0x10083, 4, -1),
    .y_offset = steps(120, 16, -8),
    .element_increment = 256};

// The first four entries keep King of Boxer's order, because draw_text and draw_sprite serve both
// boards; the background's own set comes after them.
constexpr GraphicsDecodeEntry ringking_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ringking_text_high, 256, 8},
    {REGION_TYPE_GFX1, 0, &ringking_text_low, 256, 8},
    {REGION_TYPE_GFX2, 0, &ringking_sprites, 0, 32},
    {REGION_TYPE_GFX3, 0, &ringking_big_sprites, 0, 32},
    {REGION_TYPE_GFX4, 0, &ringking_background, 0, 32},
};

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> kingofb_main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM,          HANDLER_RAM},
    {0xe000, 0xe7ff, kingofb_sharedram2_r, kingofb_sharedram2_w},
    {0xe800, 0xefff, kingofb_sharedram_r,  kingofb_sharedram_w},
    {0xf000, 0xf7ff, HANDLER_RAM,          HANDLER_RAM},
    {0xf800, 0xf800, {},                   kingofb_f800_w},
    {0xf801, 0xf801, {},                   HANDLER_NOP},
    {0xf802, 0xf802, {},                   kingofb_scroll_w},
    {0xf803, 0xf803, {},                   kingofb_scroll_interrupt_w},
    {0xf804, 0xf804, {},                   kingofb_video_interrupt_w},
    {0xf807, 0xf807, {},                   command_w<kingofb_command>},
    {0xfc00, 0xfc05, kingofb_inputs_r,     {}},
};

// Background codes and attributes are written through the generic handlers, which mark the cell
// dirty; with plain RAM there the cached picture would go stale. The text RAMs need no such
// handler.
constexpr MapRow<u8> kingofb_video_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0xc000, 0xc0ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xc400, 0xc4ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xc800, 0xcbff, HANDLER_RAM, {HANDLER_RAM, &text_codes}},
    {0xcc00, 0xcfff, HANDLER_RAM, {HANDLER_RAM, &text_attributes}},
};

constexpr MapRow<u8> kingofb_sprite_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_RAM, {HANDLER_RAM, &shared_ram2}},
    {0xc000, 0xc3ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0xc400, 0xc43f, HANDLER_RAM, HANDLER_RAM},
};

// A write to 0x8000 reaches nothing.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM, HANDLER_RAM},
};

// With register 14, port A, selected through 0x0c, a read of 0x08 returns the latched sound
// command.
constexpr MapRow<u8> kingofb_sound_io[] = {
    {0x00, 0x00, {},              DAC_data_0_w},
    {0x08, 0x08, AY8910_data_0_r, AY8910_data_0_w},
    {0x0c, 0x0c, {},              AY8910_select_0_w},
};

// The same handlers as on King of Boxer at other addresses, with ROM up to 0xbfff. The handlers
// see offsets only, so they need no change.
constexpr MapRow<u8> ringking_main_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,          HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM,          HANDLER_RAM},
    {0xc800, 0xcfff, kingofb_sharedram2_r, kingofb_sharedram2_w},
    {0xd000, 0xd7ff, kingofb_sharedram_r,  kingofb_sharedram_w},
    {0xd800, 0xd800, {},                   kingofb_f800_w},
    {0xd801, 0xd801, {},                   kingofb_sprite_interrupt_w},
    {0xd802, 0xd802, {},                   kingofb_video_interrupt_w},
    {0xd803, 0xd803, {},                   command_w<kingofb_command>},
    {0xe000, 0xe005, kingofb_inputs_r,     {}},
    {0xe800, 0xe800, {},                   kingofb_scroll_w},
    {0xf000, 0xf7ff, HANDLER_RAM,          HANDLER_RAM},
};

constexpr MapRow<u8> ringking_video_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xc000, 0xc7ff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0xa800, 0xa8ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xac00, 0xacff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xa000, 0xa3ff, HANDLER_RAM, {HANDLER_RAM, &text_codes}},
    {0xa400, 0xa7ff, HANDLER_RAM, {HANDLER_RAM, &text_attributes}},
};

constexpr MapRow<u8> ringking_sprite_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcfff, HANDLER_RAM, {HANDLER_RAM, &shared_ram2}},
    {0xa000, 0xa3ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0xa400, 0xa43f, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> ringking_sound_io[] = {
    {0x00, 0x00, {},              DAC_data_0_w},
    {0x02, 0x02, AY8910_data_0_r, AY8910_data_0_w},
    {0x03, 0x03, {},              AY8910_select_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr AY8910Interface kingofb_ay8910{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {25}, .portAread = {sound_latch_r}};
constexpr DACInterface kingofb_dac{.num = 1, .mixing_level = {25}};

// The maps in which the boards differ; the sound CPU's memory map is common. The spans only refer
// to the tables, which have static storage and so outlive any machine description.
struct Board {
    std::span<const MapRow<u8>> main, video, sprite, sound_io;
};

void construct_board(MachineDescription& md, const Board& maps) {
    // The order gives the CPUs their numbers: main 0, video 1, sprite 2, and the sound CPU below
    // 3.
    for (const auto& [tag, map] : {std::pair{"main", maps.main}, std::pair{"video", maps.video},
                                   std::pair{"sprite", maps.sprite}}) {
        mdesc_add_cpu(md, tag, CPU_Z80, kingofb_clock)->memory(map).vblank_irq(kingofb_interrupt);
    }
    // This NMI comes from a timer and does not depend on board.nmi_enable.
    mdesc_add_cpu(md, "sound", CPU_Z80, kingofb_clock)
        ->memory(sound_map)
        .ports(maps.sound_io)
        .timed_irq(gen_nmi_pulse, 6000);
    // The CPUs work through shared RAM and interrupt each other by writes, so they must run in
    // short turns: 4,000,000 / 60 / 100 is about 667 cycles each.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    // Rows 0-15 and 240-255 are drawn but not shown, which hides the first two and last two text
    // cells of each column.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});

    mdesc_add_sound(md, "ay", kingofb_ay8910);
    mdesc_add_sound(md, "dac", kingofb_dac);
}

void construct_kingofb(MachineDescription& md) {
    construct_board(md,
                    {kingofb_main_map, kingofb_video_map, kingofb_sprite_map, kingofb_sound_io});
    md.gfx_decode_list = kingofb_graphics;
    // 264 pens are 256 from the PROM and 8 primaries; 272 table entries are 32 * 8 for tiles and 8
    // * 2 for text.
    mdesc_set_palette(md, 264, 272, kingofb_palette_init);
    mdesc_set_video(md, kingofb_video_start, kingofb_video_update);
}

void construct_ringking(MachineDescription& md) {
    construct_board(
        md, {ringking_main_map, ringking_video_map, ringking_sprite_map, ringking_sound_io});
    md.gfx_decode_list = ringking_graphics;
    mdesc_set_palette(md, 264, 272, ringking_palette_init);
    mdesc_set_video(md, kingofb_video_start, ringking_video_update);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

constexpr auto player(int n, Active level) {
    // Both games wire the stick and buttons to the same bits; only the active level differs.
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x08, .right = 0x04}, level),
                buttons(n, {0x10, 0x20}, level));
}

// King of Boxer's first switch bank is "Rest Up Points", "Demo Sounds", "Difficulty", "Cabinet",
// one unknown and "Service Mode", the second "Coinage" (three bits), four unknown and "Freeze";
// Ring King's "Replay", "Demo Sounds", "Difficulty(2P)", "Cabinet" and "Service Mode", then
// "Coin A", "Coin B", "Difficulty(1P)", "Boxing Match" ("2 Win,End" or "1 Win,End") and "Freeze".
// On which bits they lie is not known.
// clang-format off
constexpr auto kingofb_ports = join(
    port(unknown_switches<0xff>(Active::high)), port(unknown_switches<0xff>(Active::high)),
    player(1, Active::high), player(2, Active::high),
    port(active_high(0x01, IPT_COIN1), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2)),
    port(input_bit(Active::high, 0x01, IPT_BUTTON3 | ipf_player(1)),
         input_bit(Active::high, 0x02, IPT_BUTTON3 | ipf_player(2))));

// In the order of King of Boxer's ports but active low, with a tilt, a second coin and the
// vertical blank, which the program can poll in bit 5 of the fifth port.
constexpr auto ringking_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    player(1, Active::low), player(2, Active::low),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_TILT), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x20, IPT_VBLANK)),
    port(input_bit(Active::low, 0x01, IPT_BUTTON3 | ipf_player(1)),
         input_bit(Active::low, 0x02, IPT_BUTTON3 | ipf_player(2)),
         active_low(0x08, IPT_COIN2)));
// clang-format on

constexpr auto common_roms(u32 main_size) {
    // The load sizes match the ROM ranges of the maps: main_size for the main CPU, then 0x4000,
    // 0x2000 and 0xc000.
    return join(rom_region(REGION_TYPE_CPU1, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, main_size),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x4000),
                rom_region(REGION_TYPE_CPU3, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x2000),
                rom_region(REGION_TYPE_CPU4, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU4), 0, 0xc000),
                unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX3, 0xc000, REGIONFLAG_DISPOSE));
}

// The PROMs carry no dispose flag, unlike the graphics, which are not needed once decoded. 0x300
// is the least kingofb_palette_init accepts.
constexpr auto kingofb_roms = join(common_roms(0x8000), unnamed_image(REGION_TYPE_PROMS, 0x300));
constexpr auto ringking_roms =
    join(common_roms(0xc000), unnamed_image(REGION_TYPE_GFX4, 0x8000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x200));

constexpr GameRecord kingofb{"kingofb",        "",
                             "1985",           "King of Boxer (English)",
                             "Woodplace Inc.", construct_kingofb,
                             kingofb_ports,    kingofb_roms,
                             ORIENT_ROT90};

constexpr auto data_east = "Data East USA";

// The third Ring King set names no machine, inputs or ROMs of its own, so it runs on King of
// Boxer's and needs ringkin3_init to rearrange the PROM for that palette.
constexpr GameRecord games[] = {
    kingofb,
    clone_of(kingofb, "ringking", "Ring King (set 1)",
             {.manufacturer = data_east,
              .construct_fn = construct_ringking,
              .input_port_list = ringking_ports,
              .rom_list = ringking_roms}),
    clone_of(kingofb, "ringkin2", "Ring King (set 2)",
             {.manufacturer = data_east,
              .construct_fn = construct_ringking,
              .input_port_list = ringking_ports,
              .rom_list = ringking_roms}),
    clone_of(kingofb, "ringkin3", "Ring King (set 3)",
             {.manufacturer = data_east, .init_fn = ringkin3_init}),
};

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, so the word is
// needed for other files to reach the table.
extern const GameTable kingofb_games{games};

}  // namespace vesk
