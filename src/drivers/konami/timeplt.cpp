// Konami's Time Pilot, Pooyan and Roc'n Rope boards, each with the Time Pilot sound board. Time
// Pilot's Z80 has one character layer whose tiles of one class pass before the sprites, and its
// sprites are drawn line by line from copies of sprite RAM taken as the beam reaches each line.
// Pooyan (a Z80) and Roc'n Rope (a 6809 whose interrupt vectors lie in writable memory) keep their
// characters drawn in a bitmap and put 16x16 sprites over it.
#include "cpu/m6809/m6809.h"
#include "drivers/common/characters.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/timeplt_audio.h"

namespace vesk {
namespace {

// --- Time Pilot video ---------------------------------------------------------------------------

constexpr u32 timeplt_sprite_bytes = 0x30;
// Both the number of interrupts in a frame and the number of sprite copies. An eight-bit line
// number therefore cannot run past the arrays.
constexpr int lines = 256;

// These four get their memory from the rows of timeplt_map that name them.
MappedRam<u8> timeplt_videoram;
MappedRam<u8> timeplt_colorram;
MappedRam<u8> sprites;    // x, code
MappedRam<u8> sprites_2;  // attribute, y
// Made in video_start_timeplt; the write handlers below and the video update work on it.
Tilemap* timeplt_layer;

struct {
    u8 scanline = 0;
    // Each line's copy of the two sprite RAMs, as the program left them when the beam got there.
    u8 line_sprites[lines][timeplt_sprite_bytes] = {};
    u8 line_sprites_2[lines][timeplt_sprite_bytes] = {};
} timeplt_video;

// Five resistors for each gun, the lowest bit on the smallest.
constexpr ResistorWeights timeplt_gun{{25, 36, 53, 64, 77}};

// The first two blocks of 32 bytes form 15-bit colours, with the high byte in the first block: red
// in bits 1-5, green in 6-10, blue in 11-15. Bytes 0x07 and 0xc0 give green 0x1c + 3 = 31 and
// nothing else, which is full green, as the five weights add up to 255.
void palette_init_timeplt(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // With fewer than 64 bytes the loop would read past the PROM, so the colours are left as they
    // are.
    if (prom.size() < 64) return;
    for (u32 i = 0; i < 32; ++i) {
        const u32 p0 = prom[i];
        const u32 p1 = prom[32 + i];
        palette_set_color(
            i, {timeplt_gun(p1 >> 1), timeplt_gun(p1 >> 6 | p0 << 2), timeplt_gun(p0 >> 3)});
    }
    // The lookup tables follow the colours at byte 64. The places given here must agree with
    // timeplt_graphics: 32 character colours of 4 entries from 0, then 64 sprite colours from 128.
    konami8_lookup(
        colortable, prom, 64,
        {.sprites_at = 128, .sprite_count = 256, .characters_at = 0, .character_count = 128});
}

// Bit 5 of the attribute is the code's ninth bit, and bits 6 and 7 flip the tile. Code byte 0x12
// with attribute 0x35 is tile 0x112 in colour 0x15, with no flip.
void timeplt_tile(u32 index) {
    const u8 attr = timeplt_colorram[index];
    tile_info_set(0, timeplt_videoram[index] + ((attr & 0x20u) << 3), attr & 0x1f,
                  tile_flips(bit(attr, 6), bit(attr, 7)));
    // Bit 4 serves twice, as the top bit of the colour and as the class. Tiles of class 1 are the
    // ones drawn again after the sprites.
    tile_info.priority = bit(attr, 4);
}

bool video_start_timeplt() {
    start_state("timeplt", timeplt_video, timeplt_video.scanline, timeplt_video.line_sprites,
                timeplt_video.line_sprites_2);
    // 32 by 32 tiles of 8 by 8 pixels, one for each of the 0x400 bytes in either RAM.
    timeplt_layer = tilemap_new(timeplt_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return timeplt_layer != nullptr;
}

// Both RAMs use the same index for a cell, so a write to either one concerns the same tile of the
// layer.
constexpr auto& timeplt_videoram_w = tile_ram_w<timeplt_videoram, timeplt_layer, 0, 0x3ff>;
constexpr auto& timeplt_colorram_w = tile_ram_w<timeplt_colorram, timeplt_layer, 0, 0x3ff>;

void timeplt_interrupt() {
    const u8 line = u8(255 - cpu_getiloops());
    // This is the value that the program reads back at 0xc000.
    timeplt_video.scanline = line;
    // Copies both RAMs on each line, so the program can move a sprite's entry while the frame is
    // drawn and have the same entry show at two heights.
    for (u32 i = 0; i < timeplt_sprite_bytes; ++i) {
        timeplt_video.line_sprites[line][i] = sprites[i];
        timeplt_video.line_sprites_2[line][i] = sprites_2[i];
    }
    // The program gets one NMI a frame, at the last line; on the other lines this function just
    // takes its copies.
    if (line == 255) gen_nmi_pulse();
}

u8 timeplt_scanline_r(u32) { return timeplt_video.scanline; }

// The flip is on while bit 0 is 0.
void timeplt_flipscreen_w(u32, u8 data) { screen_flip_set(!bit(data, 0)); }

// The counters are two addresses apart: offset 0 (0xc30a) is counter 0 and offset 2 (0xc30c) is
// counter 1.
void timeplt_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset >> 1, bit(data, 0)); }

// Draws the characters first, then the sprites one line at a time from that line's copies, and
// last the tiles that pass before the sprites.
void video_update_timeplt(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, timeplt_layer, 0);
    tilemap_render(bitmap, clip, timeplt_layer, 1);
    // y picks a row of the copies, so it is held to 0-255 even if the clip reaches further.
    const int first = std::max(clip->min_y, 0);
    const int last = std::min(clip->max_y, lines - 1);
    for (int y = first; y <= last; ++y) {
        const u8* copy = timeplt_video.line_sprites[y];
        const u8* copy_2 = timeplt_video.line_sprites_2[y];
        // A clip one line high: each call below adds a single line of the sprite, the one that
        // this copy is good for.
        const Rectangle line{clip->min_x, clip->max_x, y, y};
        // Goes from the last pair to the first, so a sprite nearer the start of the RAM covers the
        // later ones.
        for (int i = int(timeplt_sprite_bytes) - 2; i >= 0; i -= 2) {
            const int top = 241 - copy_2[i + 1];
            if (y < top || y >= top + 16) continue;
            // The x counter has eight bits: a sprite that runs past the right edge goes on at the
            // left.
            for (const int x : {int(copy[i]), copy[i] - 256}) {
                // Bit 6 is inverted, so a 0 there flips the sprite in x, while bit 7 flips it in y
                // when set. Pen 0 is transparent.
                drawgfx(bitmap, Machine->gfx[1], copy[i + 1], copy_2[i] & 0x3f, !bit(copy_2[i], 6),
                        bit(copy_2[i], 7), x, top, &line, DRAW_PEN, 0);
            }
        }
    }
    // Repeats class 1 over the finished sprites. The layer is opaque, so these tiles hide a sprite
    // over their whole 8 by 8 square.
    tilemap_render(bitmap, clip, timeplt_layer, 1);
}

// --- Pooyan and Roc'n Rope video ----------------------------------------------------------------

struct {
    bool flip = false;
} pooyan_video_state;

MappedRam<u8> pooyan_sprites;    // 240 - x, code
MappedRam<u8> pooyan_sprites_2;  // attribute, y

// Passes the flip to the saved state, then leaves the character bitmap to the generic start, whose
// result decides whether the video starts.
bool video_start_pooyan() {
    start_state("pooyan", pooyan_video_state, pooyan_video_state.flip);
    return video_start_generic();
}

// Goes through vh_set_attribute, not a plain assignment: the characters stay in a bitmap at places
// that depend on the flip, so a change has to bring on a redraw of all of them.
void pooyan_flipscreen_w(u32, u8 data) { vh_set_attribute(&pooyan_video_state.flip, bit(data, 0)); }
// The opposite sense of Pooyan's register: here a 0 in bit 0 turns the flip on.
void rocnrope_flipscreen_w(u32, u8 data) {
    vh_set_attribute(&pooyan_video_state.flip, !bit(data, 0));
}

// Where a board keeps the bits of its characters' attribute byte.
struct CharacterBits {
    u8 bank;  // the ninth bit of the code
    // A bit number, while bank is a mask: 7 here means 0x80.
    int flip_y;
};

inline constexpr CharacterBits pooyan_characters{.bank = 0x20, .flip_y = 7};
// Roc'n Rope has Pooyan's two bits the other way round. Bit 6, the x flip, is the same on both
// boards and so is not listed.
inline constexpr CharacterBits rocnrope_characters{.bank = 0x80, .flip_y = 5};

// Brings the character bitmap up to date, copies it to the screen and draws the sprites over the
// copy. The attribute bits and the sprite order are template arguments, so each board gets a
// function of its own.
template <CharacterBits C, bool SpritesBackwards>
void video_update_pooyan(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters([](u32 offset) {
        const u8 attr = colorram[offset];
        // On Pooyan, code byte 0x41 with attribute 0x20 is character 0x141.
        const u32 code = videoram[offset] + (attr & C.bank ? 0x100u : 0u);
        // 32 characters to a row: offset 33 is column 1, row 1.
        int column = int(offset % 32);
        int row = int(offset / 32);
        bool flip_x = bit(attr, 6);
        bool flip_y = bit(attr, C.flip_y);
        // A flipped screen needs both changes, the mirrored cell and the mirrored character.
        // Offset 33 moves to column 30, row 30, at pixel 240, 240.
        if (pooyan_video_state.flip) {
            column = 31 - column;
            row = 31 - row;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // Opaque, so the new character wipes out the old one in its cell with no clearing first.
        drawgfx(generic_bitmap, Machine->gfx[0], code, attr & 15, flip_x, flip_y, 8 * column,
                8 * row, nullptr, DRAW_OPAQUE);
    });
    // The sprites are drawn on the screen's copy and not in the kept bitmap, so nothing has to be
    // erased when they move.
    copy_generic_bitmap(bitmap, clip);

    // Two bytes a sprite, with the size taken from the mapped row: 0x30 bytes make 24 sprites on
    // Pooyan and 0x40 make 32 on Roc'n Rope.
    const u32 count = pooyan_sprites.size / 2;
    for (u32 n = 0; n < count; ++n) {
        // Later sprites cover earlier ones. Going backwards over 32 sprites starts at byte 62 and
        // ends at 0, which leaves the first entry on top.
        const u32 i = 2 * (SpritesBackwards ? count - 1 - n : n);
        const u8 attr = pooyan_sprites_2[i];
        // The place counts from the right with an eight-bit counter: a sprite that runs past the
        // left edge goes on at the right.
        for (const int x : {240 - pooyan_sprites[i], 496 - pooyan_sprites[i]}) {
            // Here the y flip is the inverted bit, 7, and y is the top line as it stands.
            // DRAW_COLOR compares the colour after the lookup table, so different pens of a sprite
            // can be transparent depending on its colour set.
            drawgfx(bitmap, Machine->gfx[1], pooyan_sprites[i + 1], attr & 15, bit(attr, 6),
                    !bit(attr, 7), x, pooyan_sprites_2[i + 1], clip, DRAW_COLOR, 0);
        }
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> timeplt_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,        HANDLER_ROM},
    {0xa000, 0xa3ff, HANDLER_RAM,        {timeplt_colorram_w, &timeplt_colorram}},
    {0xa400, 0xa7ff, HANDLER_RAM,        {timeplt_videoram_w, &timeplt_videoram}},
    {0xa800, 0xafff, HANDLER_RAM,        HANDLER_RAM},
    {0xb010, 0xb03f, HANDLER_RAM,        {HANDLER_RAM, &sprites}},
    {0xb410, 0xb43f, HANDLER_RAM,        {HANDLER_RAM, &sprites_2}},
    {0xa000, 0xbfff, HANDLER_RAM,        HANDLER_RAM},
    {0xc000, 0xc000, timeplt_scanline_r, timeplt_sound_latch_w},
    {0xc200, 0xc200, in_port_4_r,        watchdog_kick_w},
    {0xc300, 0xc300, in_port_0_r,        interrupt_enable_w},
    {0xc302, 0xc302, {},                 timeplt_flipscreen_w},
    {0xc304, 0xc304, {},                 konami_sound_irq_trigger_w},
    {0xc30a, 0xc30c, {},                 timeplt_coin_counter_w},
    {0xc320, 0xc320, in_port_1_r,        {}},
    {0xc340, 0xc340, in_port_2_r,        {}},
    {0xc360, 0xc360, in_port_3_r,        {}},
};

// The row for the character codes also fills in videoram_size. The two sprite rows cover 0x30
// bytes each, which is where video_update_pooyan gets its count.
constexpr MapRow<u8> pooyan_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8800, 0x8fff, HANDLER_RAM, HANDLER_RAM},
    {0x9010, 0x903f, HANDLER_RAM, {HANDLER_RAM, &pooyan_sprites}},
    {0x9410, 0x943f, HANDLER_RAM, {HANDLER_RAM, &pooyan_sprites_2}},
    {0xa000, 0xa000, in_port_4_r, HANDLER_NOP},
    {0xa080, 0xa080, in_port_0_r, {}},
    {0xa0a0, 0xa0a0, in_port_1_r, {}},
    {0xa0c0, 0xa0c0, in_port_2_r, {}},
    {0xa0e0, 0xa0e0, in_port_3_r, {}},
    {0xa100, 0xa100, {},          timeplt_sound_latch_w},
    {0xa180, 0xa180, {},          interrupt_enable_w},
    {0xa181, 0xa181, {},          konami_sound_irq_trigger_w},
    {0xa187, 0xa187, {},          pooyan_flipscreen_w},
};

// The 6809 fetches its interrupt vectors from here, which the program writes: they are RAM in the
// ROM's place, and a state holds them.
constexpr u32 rocnrope_vectors = 0xfff2;
// Six vectors of two bytes, 0xfff2-0xfffd. The reset vector at 0xfffe is not among them and stays
// as the ROM has it.
constexpr size_t rocnrope_vector_bytes = 12;

// 0x8182 is offset 0 and lands on 0xfff2; 0x818d is offset 11 and lands on 0xfffd. A write past
// the end of a short region is dropped.
void rocnrope_interrupt_vector_w(u32 offset, u8 data) {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    if (rocnrope_vectors + offset < program.size()) program[rocnrope_vectors + offset] = data;
}

// Reads and writes above 0x6000 have separate rows, since the registers lie over the ROM. The last
// row takes the remaining writes and must stay behind the registers, or it would claim their
// addresses. The sprite RAMs come in the opposite order to Pooyan's, with the attributes first.
constexpr MapRow<u8> rocnrope_map[] = {
    {0x3000, 0x3000, in_port_4_r, {}},
    {0x3080, 0x3080, in_port_0_r, {}},
    {0x3081, 0x3081, in_port_1_r, {}},
    {0x3082, 0x3082, in_port_2_r, {}},
    {0x3083, 0x3083, in_port_3_r, {}},
    {0x3100, 0x3100, in_port_5_r, {}},
    {0x4000, 0x403f, HANDLER_RAM, {HANDLER_RAM, &pooyan_sprites_2}},
    {0x4400, 0x443f, HANDLER_RAM, {HANDLER_RAM, &pooyan_sprites}},
    {0x4800, 0x4bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x4c00, 0x4fff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0x5fff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0xffff, HANDLER_ROM, {}},
    {0x8000, 0x8000, {},          watchdog_kick_w},
    {0x8080, 0x8080, {},          rocnrope_flipscreen_w},
    {0x8081, 0x8081, {},          konami_sound_irq_trigger_w},
    {0x8082, 0x8084, {},          HANDLER_NOP},
    {0x8087, 0x8087, {},          interrupt_enable_w},
    {0x8100, 0x8100, {},          timeplt_sound_latch_w},
    {0x8182, 0x818d, {},          rocnrope_interrupt_vector_w},
    {0x6000, 0xffff, {},          HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry timeplt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &konami8_sprite_layout, 128, 64},
};

// Four bits a pixel, so 16 entries a colour: the characters fill 0-255 of the table and the
// sprites 256-511, the same split as in pooyan_colours.
constexpr GraphicsDecodeEntry pooyan_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char4_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 256, 16},
};

constexpr Konami8Colours pooyan_colours{
    .sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256};

void palette_init_pooyan(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8(colortable, prom, pooyan_colours);
}

// Its characters take palette entries 0-15, as its sprites do.
void palette_init_rocnrope(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // A copy, because the constant is shared with Pooyan and just one field differs.
    Konami8Colours colours = pooyan_colours;
    colours.character_palette = 0;
    palette_init_konami8(colortable, prom, colours);
}

void machine_start() { timeplt_sound_start(); }

// Does the common start, then adds the vectors to the saved state: without them a loaded state
// could send an interrupt to the wrong routine.
void machine_start_rocnrope() {
    machine_start();
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    // The vectors end at 0xfffe. A region that stops short of that has no room for them, and
    // nothing is registered.
    if (program.size() < rocnrope_vectors + rocnrope_vector_bytes) return;
    state_save_add_u8("rocnrope", 0, "vectors", &program[rocnrope_vectors], rocnrope_vector_bytes);
}

// The common part of the three machines. It sets the start function, so a machine that needs
// another has to set it after this call.
void board(MachineDescription& md) {
    timeplt_sound_add(md);
    md.machine_start_fn = machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

void construct_timeplt(MachineDescription& md) {
    // 256 interrupts in each of 60 frames a second are 15360 a second, which leaves the Z80 200
    // cycles a line.
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(timeplt_map)
        .vblank_irq(timeplt_interrupt, lines);
    board(md);
    md.gfx_decode_list = timeplt_graphics;
    // The lookup table has 128 entries for the characters and 256 for the sprites, 384 in all.
    mdesc_set_palette(md, 32, 384, palette_init_timeplt);
    mdesc_set_video(md, video_start_timeplt, video_update_timeplt);
}

// Sets what Pooyan and Roc'n Rope have in common; the palette and drawing functions come in as
// template arguments.
template <auto PaletteInit, auto VideoUpdate>
void pooyan_video(MachineDescription& md) {
    board(md);
    md.gfx_decode_list = pooyan_graphics;
    mdesc_set_palette(md, 32, 512, PaletteInit);
    mdesc_set_video(md, video_start_pooyan, VideoUpdate);
}

void construct_pooyan(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(pooyan_map).vblank_irq(gen_nmi_pulse);
    // false draws the sprites from the first, so on this board a later entry covers an earlier
    // one.
    pooyan_video<palette_init_pooyan, video_update_pooyan<pooyan_characters, false>>(md);
}

// Pooyan's video with a 6809, which draws its sprites from the last.
void construct_rocnrope(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'048'000)->memory(rocnrope_map).vblank_irq(gen_irq0_hold);
    pooyan_video<palette_init_rocnrope, video_update_pooyan<rocnrope_characters, true>>(md);
    // Has to follow pooyan_video, which calls board and would put the plain start function back.
    md.machine_start_fn = machine_start_rocnrope;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto coinage_port(const char* coin_b_zero) {
    return konami_coinage_port("Free Play", coin_b_zero);
}

// One button, with the three bits above it unused. Time Pilot and Power Surge share this port.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10}),
                active_low(0xe0, IPT_UNUSED));
}

// Port numbers follow this order: system 0, players 1 and 2, coinage 3, game switches 4.
// timeplt_map reads the last of them at 0xc200, away from the others.
constexpr auto timeplt_ports =
    join(konami_system_port, player_port(1), player_port(2), coinage_port("Free Play"),
         port(konami_lives_to_255, cabinet(0x04, 0x00),
              dip(0x08, "Bonus", {{0x08, "10000 50000", is_default}, {0x00, "20000 60000"}}),
              konami_eight_difficulties, konami_demo_sounds));

// Pooyan's gondola only goes up and down.
constexpr auto pooyan_player(int player) {
    return port(active_low(0x03, IPT_UNUSED), joystick_4way(player, {.up = 0x04, .down = 0x08}),
                buttons(player, {0x10}), active_low(0xe0, IPT_UNUSED));
}

constexpr auto pooyan_ports = join(
    konami_system_port, pooyan_player(1), pooyan_player(2), coinage_port("Attract Mode - No Play"),
    port(konami_lives_to_255, cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "50000 80000", is_default}, {0x00, "30000 70000"}}),
         dip(0x70, "Difficulty",
             {{0x70, "Easiest", is_default},
              {0x60, "Easier"},
              {0x50, "Easy"},
              {0x40, "Normal"},
              {0x30, "Medium"},
              {0x20, "Difficult"},
              {0x10, "Hard"},
              {0x00, "Hardest"}}),
         konami_demo_sounds));

// Has a second button at 0x20, which leaves two unused bits instead of three.
constexpr auto rocnrope_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// One port more than the other boards: the bonus switches are port 5, which rocnrope_map reads at
// 0x3100.
constexpr auto rocnrope_ports =
    join(konami_system_port, rocnrope_player(1), rocnrope_player(2), coinage_port("Disabled"),
         port(konami_lives_to_255, cabinet(0x04, 0x00), konami_sixteen_difficulties(0x78),
              konami_demo_sounds),
         port(dip(0x07, "First Bonus",
                  {{0x07, "20000", is_default},
                   {0x05, "30000"},
                   {0x04, "40000"},
                   {0x03, "50000"},
                   {0x02, "60000"},
                   {0x01, "70000"},
                   {0x00, "80000"}}),
              dip(0x38, "Repeated Bonus",
                  {{0x38, "40000", is_default},
                   {0x18, "50000"},
                   {0x10, "60000"},
                   {0x08, "70000"},
                   {0x00, "80000"}}),
              dip(0x40, "Grant Repeated Bonus", {{0x40, "No"}, {0x00, "Yes", is_default}}),
              unknown_settings<0x80>("Unknown DSW 8")));

// Runs on Time Pilot's map, but the two switch ports trade their roles: port 3 holds the energy
// and lives, and port 4 the coinage.
constexpr auto psurge_ports =
    join(konami_system_port, player_port(1), player_port(2),
         port(unknown_switches<0x47>(),
              dip(0x08, "Initial Energy", {{0x00, "4"}, {0x08, "6", is_default}}),
              dip(0x30, "Lives", {{0x30, "3", is_default}, {0x20, "4"}, {0x10, "5"}, {0x00, "6"}}),
              cabinet(0x80, 0x00)),
         port(dip_field(0x03, "Coin A",
                        {{2, "2 Coins/1 Credit"},
                         {3, "1 Coin/1 Credit", is_default},
                         {1, "1 Coin/3 Credits"},
                         {0, "1 Coin/5 Credits"}}),
              dip_field(0x0c, "Coin B",
                        {{2, "2 Coins/1 Credit"},
                         {3, "1 Coin/1 Credit", is_default},
                         {1, "1 Coin/3 Credits"},
                         {0, "1 Coin/5 Credits"}}),
              on_when_low(0x10, "Infinite Shots"), unknown_switches<0x60>(),
              dip(0x80, "Stop at Junctions", {{0x80, "No"}, {0x00, "Yes", is_default}})));

// --- ROMs ---------------------------------------------------------------------------------------

// The program and graphics chips' sizes are not known: one file a region.
constexpr auto timeplt_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x6000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x1000),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x240), rom_series(0x000, 0x020, {"", ""}),
                 rom_series(0x040, 0x100, {"", ""})));

constexpr auto pooyan_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0x2000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE), konami8_proms));

// The image fills 0x6000-0xffff and so brings first values for the vectors, which the program's
// own writes then replace in the region.
constexpr auto rocnrope_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x6000, 0xa000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord timeplt{"timeplt", "", "1982", "Time Pilot", "Konami",
    construct_timeplt, timeplt_ports, timeplt_roms, ORIENT_ROT90};
constexpr GameRecord pooyan{"pooyan", "", "1982", "Pooyan", "Konami",
    construct_pooyan, pooyan_ports, pooyan_roms, ORIENT_ROT270};
constexpr GameRecord rocnrope{"rocnrope", "", "1983", "Roc'n Rope", "Konami",
    construct_rocnrope, rocnrope_ports, rocnrope_roms, ORIENT_ROT270};

// Each clone_of starts from its parent's record and changes the names and, where given, the
// manufacturer. Power Surge is a full record, as it has its own ports and screen orientation,
// though it shares Time Pilot's machine and ROM layout.
constexpr GameRecord games[] = {
    timeplt,
    clone_of(timeplt, "timepltc", "Time Pilot (Centuri)",
             {.manufacturer = "Konami (Centuri license)"}),
    clone_of(timeplt, "spaceplt", "Space Pilot", {.manufacturer = "bootleg"}),
    {"psurge", "", "1988", "Power Surge", "<unknown>",
     construct_timeplt, psurge_ports, timeplt_roms, ORIENT_ROT270},
    pooyan,
    clone_of(pooyan, "pooyans", "Pooyan (Stern)", {.manufacturer = "[Konami] (Stern license)"}),
    clone_of(pooyan, "pootan", "Pootan", {.manufacturer = "bootleg"}),
    rocnrope,
    clone_of(rocnrope, "rocnropk", "Roc'n Rope (Kosuka)", {.manufacturer = "Konami + Kosuka"}),
};
// clang-format on

}  // namespace

extern const GameTable timeplt_games{games};

}  // namespace vesk
