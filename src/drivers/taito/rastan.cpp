// Taito's 1987 68000 boards with a PC080SN for the two layers and a PC090OJ for the sprites, and a
// sound Z80 behind a TC0140SYT with a YM2151: Rastan, with Rastan's sample player; Rainbow
// Islands; and Operation Wolf, with its light gun, two sample channels and a third Z80 whose RAM
// the 68000 reads. Jumping, a bootleg of Rainbow Islands, keeps the PC080SN but has sprites of its
// own in plain RAM, and a sound Z80 with two YM2203 that a latch interrupts.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/taito/pc080sn.h"
#include "drivers/taito/pc090oj.h"
#include "drivers/taito/taito_board.h"

namespace vesk {
namespace {

// Emulates a family of 68000 boards by tying CPU address maps, drawing, sound, inputs and ROM
// layouts into machine descriptions. CPU accesses pass through the maps to handlers, which keep
// their state in a few RAM areas the maps bind and in one registered struct; the video functions
// read both once a frame. Each machine is built in layers: a shared constructor fills in defaults,
// and a game's own constructor then replaces some of them, so the overrides must come after the
// shared call. Input ports are found by their position in each port list, and graphics sets by
// their position in each decode list, so those orders are part of the wiring. A table of games at
// the end, with clones derived from parent records, is what the rest of the program sees.
MappedRam<u8> link_ram;          // the third CPU's RAM
// Bound by Jumping's map at 0x440000-0x4407ff: 0x800 bytes, or 128 sprites of eight words. On the
// other boards nothing binds it, so its base must be tested before use.
MappedRam<u16> jumping_sprites;  // Jumping's sprite list
// Bound by Rastan's map alone, for rastan_idle_r; the other maps have RAM at the same address but
// do not bind it here.
MappedRam<u16> main_ram;

// One struct serves every game, and rastan_state_start registers all of it whichever game runs. A
// new field must be added to that call too, or it will be missing from saved states.
struct {
    // By register: 0 and 1 hold the start, low byte first, 2 and 3 the end, and a write to 4
    // starts the channel.
    u8 adpcm[2][8] = {};  // Operation Wolf's two sample channels' registers
    // Used for the crosshair alone; the program's own reads go to the live ports through
    // opwolf_gun_r.
    u8 gun_x = 0;         // the gun's place at the end of the last frame
    u8 gun_y = 0;
    u16 jumping_sprite_ctrl = 0;  // bits 5-7: the sprites' colour bank
} board;

// A game's aim: Operation Wolf's bootleg reads its gun further left and lower.
struct GunOffsets {
    int x = 0;
    int y = 0;
};

void rastan_state_start() {
    start_state("rastan", board, board.adpcm, board.gun_x, board.gun_y, board.jumping_sprite_ctrl);
}

// Jumping skips this and registers rastan_state_start directly, since it does not use the Taito
// sound board.
void rastan_start() {
    taito_board_start();
    rastan_state_start();
}

// --- Handlers -----------------------------------------------------------------------------------

// Bits 5-7 are the sprites' colour bank; Rastan's board also has its coins here.
void pc090oj_colour_bank_w(u32 offset, u16 data, u16) {
    if (offset == 0) pc090oj_set_control((data >> 5) & 7);
}

// The coin bits run opposite to the coin numbers: bits 0 and 2 belong to coin 1, bits 1 and 3 to
// coin 0. The lockouts are active low. For example 0x6b selects colour bank 3, releases both
// lockouts, sets counter 0 and clears counter 1.
void rastan_spritectrl_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset != 0) return;
    pc090oj_colour_bank_w(offset, data, mem_mask);
    coin_lockout_set(1, !bit(data, 0));
    coin_lockout_set(0, !bit(data, 1));
    coin_counter_update(1, bit(data, 2));
    coin_counter_update(0, bit(data, 3));
}

// Rastan's bank select is the YM2151's port bit 0, inverted.
void rastan_sound_bank_w(u32, u8 data) { taito_sound_bank_select(1, (data ^ 1) & 1); }
// A named reference lets the handler be given to rastan_ym2151 as a template argument. Operation
// Wolf uses it as well as Rainbow Islands.
constexpr auto& rainbow_sound_bank_w = taito_sound_bank_w<1, 3>;

template <GunOffsets Gun>
u16 opwolf_gun_r(u32 offset, u16) {
    // The sums are not cut to a byte. With both ports at 0x80, the default offsets give 0x95 and
    // 0x5c, and the bootleg's give 0x93 and 0x6d. A y port of 0x10 with the default offsets goes
    // below zero and reads as 0xffec.
    if (offset == 0) return u16(input_port_read(5) + Gun.x + 0x15);
    if (offset == 1) return u16(input_port_read(6) + Gun.y - 0x24);
    return 0xff;
}

// Rastan's program waits for its interrupt polling this word of its RAM.
u16 rastan_idle_r(u32, u16) {
    // This handler stands in front of real RAM, so it must return the stored word. The index is
    // 0x10dc10 less the RAM's start at 0x10c000, halved because main_ram counts words.
    const u16 word = main_ram[0x1c10 / 2];
    // The program counter test keeps ordinary reads of the word from stopping the CPU. If a set
    // has its waiting loop at another address, it still runs correctly but spends the time
    // polling.
    if (activecpu_get_reg(REG_PC) == 0x3b088) cpu_spinuntil_int();
    return word;
}

// The link RAM is bytes while the offset counts 68000 words, so each byte takes a whole word:
// 0x0ff002 here is the byte that the Z80 has at 0xc001. The upper half reads as zero.
u16 opwolf_link_r(u32 offset, u16) { return link_ram[offset]; }
void opwolf_link_w(u32 offset, u16 data, u16) { link_ram[offset] = low_byte(data); }

// A write to register 4 plays the channel from its start to its end, both in 16-byte steps. The
// program can name a start past the sample ROM or an end before the start: such a sample is cut
// at the ROM's end, or not played.
template <int Channel>
void opwolf_adpcm_w(u32 offset, u8 data) {
    // With registers 0x34, 0x12, 0x00, 0x13 the start is 0x1234 * 16 = 0x12340 and the end 0x1300
    // * 16 = 0x13000. That is 0xcc0 bytes, or 0x1980 samples.
    u8* const r = board.adpcm[Channel];
    r[offset & 7] = data;
    if ((offset & 7) != 4) return;
    const u32 length = region_length(REGION_TYPE_SOUND1);
    const u32 start = (r[0] + r[1] * 256u) * 16;
    // Since the end is never past the ROM, the one test below also rejects a start past it, and
    // keeps the unsigned subtraction from wrapping.
    const u32 end = std::min((r[2] + r[3] * 256u) * 16, length);
    if (start >= end) return;
    // ADPCM packs two 4-bit samples in a byte, hence the doubling: the length is in samples, not
    // bytes.
    ADPCM_trigger(Channel, start, int(2 * (end - start)));
}

void jumping_spritectrl_w(u32 offset, u16 data, u16) {
    if (offset == 0) board.jumping_sprite_ctrl = data;
}

// Jumping's sound CPU has no other interrupt than the command's, which the low byte carries.
constexpr SoundCommand jumping_command{.cpu = 1};
// The 68000 writes a word and the latch takes its low byte. The sound map reads the latch named by
// the same jumping_command, so both ends follow if that constant changes.
constexpr auto& jumping_sound_w = lsb_w<command_w<jumping_command>>;

// Writes that the sound program makes and nothing on the board takes.
template <char Page>
void opwolf_sound_log_w(u32 offset, u8 data) {
    error_log_printf("CPU #1         %c00%i-data=%2x   pc=%4x\n", Page, int(offset), data,
                     activecpu_get_pc_byte());
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> video_rows[] = {
    {0xc00000, 0xc0ffff, pc080sn_ram_r<0>, pc080sn_ram_w<0>},
    {0xc20000, 0xc20003, {},               pc080sn_yscroll_w<0>},
    {0xc40000, 0xc40003, {},               pc080sn_xscroll_w<0>},
    {0xc50000, 0xc50007, {},               pc080sn_ctrl_w<0>},
    {0xd00000, 0xd03fff, pc090oj_ram_r,    pc090oj_ram_w},
    {0x3c0000, 0x3c0001, {},               HANDLER_NOP},
};

// The entry at 0x10dc10 lies inside the RAM range and stands ahead of it. It has a read handler
// only, because writes to that word belong to the RAM.
constexpr MapRow<u16> rastan_rows[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x10dc10, 0x10dc11, rastan_idle_r,    {}},
    {0x10c000, 0x10ffff, HANDLER_RAM,      {HANDLER_RAM, &main_ram}},
    {0x200000, 0x200fff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x350008, 0x350009, {},               HANDLER_NOP},
    {0x380000, 0x380001, {},               rastan_spritectrl_w},
    {0x390000, 0x390001, in_port_0_word_r, {}},
    {0x390002, 0x390003, in_port_1_word_r, {}},
    {0x390006, 0x390007, in_port_2_word_r, {}},
    {0x390008, 0x390009, in_port_3_word_r, {}},
    {0x39000a, 0x39000b, in_port_4_word_r, {}},
};
// The TC0140SYT is on the low byte of the bus here and for Rainbow Islands; Operation Wolf has it
// on the high byte at the same address.
constexpr auto rastan_map = join_maps(rastan_rows, tc0140syt_lsb_at<0x3e0000>, video_rows);

constexpr MapRow<u16> rainbow_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x10c000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x201000, 0x203fff, HANDLER_RAM,      HANDLER_RAM},
    {0x390000, 0x390001, in_port_0_word_r, {}},
    {0x3a0000, 0x3a0001, {},               pc090oj_colour_bank_w},
    {0x3b0000, 0x3b0001, in_port_1_word_r, {}},
};
constexpr auto rainbow_map = join_maps(rainbow_rows, tc0140syt_lsb_at<0x3e0000>, video_rows);

// A template because the gun's offsets are compiled into its read handler, which gives the bootleg
// a map of its own. The word at 0x380000 has two unrelated uses: reads give the switches of port
// 2, writes set the sprites' colour bank.
template <GunOffsets Gun>
constexpr MapRow<u16> opwolf_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x0f0008, 0x0f0009, in_port_0_word_r,  {}},
    {0x0f000a, 0x0f000b, in_port_1_word_r,  {}},
    {0x0ff000, 0x0fffff, opwolf_link_r,     opwolf_link_w},
    {0x100000, 0x107fff, HANDLER_RAM,       HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,       {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0x380000, 0x380001, in_port_2_word_r,  pc090oj_colour_bank_w},
    {0x380002, 0x380003, in_port_3_word_r,  {}},
    {0x3a0000, 0x3a0003, opwolf_gun_r<Gun>, {}},
    {0xc10000, 0xc1ffff, HANDLER_RAM,       HANDLER_RAM},
};
template <GunOffsets Gun>
constexpr auto opwolf_map = join_maps(opwolf_rows<Gun>, tc0140syt_msb_at<0x3e0000>, video_rows);

// Does not join video_rows, because the y scroll is at 0x430000 here and writes to the usual
// 0xc20000 are dropped. There is no PC090OJ either; the sprite list is the plain RAM at 0x440000.
constexpr MapRow<u16> jumping_map[] = {
    {0x000000, 0x09ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x10c000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x200fff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x201000, 0x203fff, HANDLER_RAM,      HANDLER_RAM},
    {0x3a0000, 0x3a0001, {},               jumping_spritectrl_w},
    {0x400000, 0x400001, in_port_0_word_r, {}},
    {0x400002, 0x400003, in_port_1_word_r, {}},
    {0x400006, 0x400007, {},               jumping_sound_w},
    {0x401000, 0x401001, in_port_2_word_r, {}},
    {0x401002, 0x401003, in_port_3_word_r, {}},
    {0x430000, 0x430003, {},               pc080sn_yscroll_w<0>},
    {0x440000, 0x4407ff, HANDLER_RAM,      {HANDLER_RAM, &jumping_sprites}},
    {0x800000, 0x80ffff, {},               HANDLER_NOP},
    {0xc00000, 0xc0ffff, pc080sn_ram_r<0>, pc080sn_ram_w<0>},
    {0xc20000, 0xc20003, {},               HANDLER_NOP},
    {0xc40000, 0xc40003, {},               pc080sn_xscroll_w<0>},
};

// The ROM at 0xc000 is filled by the last rom_continue of this CPU's region in jumping_roms;
// without that piece the range would hold no program.
constexpr MapRow<u8> jumping_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,          HANDLER_RAM},
    {0xb000, 0xb000, YM2203_status_0_r,    YM2203_select_0_w},
    {0xb001, 0xb001, YM2203_data_0_r,      YM2203_data_0_w},
    {0xb400, 0xb400, YM2203_status_1_r,    YM2203_select_1_w},
    {0xb401, 0xb401, YM2203_data_1_r,      YM2203_data_1_w},
    {0xb800, 0xb800, numbered_latch_r<jumping_command.latch>, {}},
    {0xc000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> opwolf_adpcm_rows[] = {
    {0xb000, 0xb006, {}, opwolf_adpcm_w<0>},
    {0xc000, 0xc006, {}, opwolf_adpcm_w<1>},
    {0xd000, 0xd000, {}, opwolf_sound_log_w<'d'>},
    {0xe000, 0xe000, {}, opwolf_sound_log_w<'e'>},
};
// The base rows are the same ones construct_board installs, so the sample channels are an addition
// and the YM2151 and bank handling stay shared.
constexpr auto opwolf_sound_map = join_maps(taito_ym2151_sound_rows, opwolf_adpcm_rows);

// Coin port 0 is read here at two addresses and by the 68000 at 0x0f0008. The RAM at 0xc000 is the
// CPU's working memory and also its link to the 68000, so binding link_ram is what makes
// opwolf_link_r work.
constexpr MapRow<u8> opwolf_link_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,  HANDLER_ROM},
    {0x8800, 0x8800, in_port_0_r,  {}},
    {0x9000, 0x9000, {},           HANDLER_NOP},
    {0x9800, 0x9800, in_port_0_r,  {}},
    {0xa000, 0xa000, {},           HANDLER_NOP},
    {0xc000, 0xcfff, HANDLER_RAM,  {HANDLER_RAM, &link_ram}},
};
// clang-format on

// --- Video --------------------------------------------------------------------------------------

bool rastan_video_start() {
    pc090oj_start({});
    return pc080sn_start({});
}

// The priority map is cleared before the layers are drawn with priorities 1 and 2, and the sprites
// come last so that both are in place. The back layer ignores transparency and so covers the whole
// clip, which is why the bitmap itself needs no clearing. Rastan passes 0 for its sprites and the
// others pass 1.
template <int SpritePriority>
void rastan_video_update(Bitmap* bitmap, const Rectangle* clip) {
    pc080sn_update();
    bitmap_fill(priority_map, 0, clip);
    pc080sn_draw_layer(bitmap, clip, 0, 0, TILEMAP_IGNORE_TRANSPARENCY, 1);
    pc080sn_draw_layer(bitmap, clip, 0, 1, 0, 2);
    pc090oj_draw(bitmap, clip, SpritePriority);
}

void opwolf_video_update(Bitmap* bitmap, const Rectangle* clip) {
    rastan_video_update<1>(bitmap, clip);
    // Drawn after everything else so that nothing covers it, and shown only while the switch in
    // port 4 is on.
    if (bit(input_port_read(4), 0)) bitmap_draw_crosshair(bitmap, board.gun_x, board.gun_y, clip);
}

bool jumping_video_start() {
    if (!pc080sn_start({.y_invert = true})) return false;
    // Pen 15 is the clear one for the front layer, as it is for Jumping's sprites.
    pc080sn_set_transparent_pen(0, 1, 15);
    return true;
}

// Eight words a sprite, drawn from the last to the first so that the first is in front: word 0
// the code, 1 the y, 2 the x, 3 the flips, 4 the colour within the bank.
void jumping_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    // Covers a graphics set that was not decoded and a list that no map has bound; either way
    // there is nothing to draw.
    if (!gfx || !jumping_sprites.base) return;
    // Moves bits 5-7 down to 4-6, just above the sprite's own four colour bits. A control word of
    // 0x60 and a colour of 5 give 0x35. The highest result, 0x7f, still fits the 128 colours of
    // the decode entry.
    const u32 bank = (board.jumping_sprite_ctrl & 0xe0) >> 1;
    walk_sprites<8>(jumping_sprites.span(),
                    [&](std::span<u16, 8> w) {
                        // The code is a whole word but the layout has 5120 sprites. The return
                        // leaves this sprite out and the walk goes on with the next.
                        if (w[0] >= gfx->element_count) return;
                        // A nine-bit position offset by 0x38: 0x38 is the left edge, and 0x30
                        // gives 504, which the next line turns into -8 so that the sprite slides
                        // in from the left.
                        int x = int((w[2] - 0x38u) & 0x1ff);
                        if (x > 400) x -= 512;
                        int y = int(((w[1] - 0xfff1u) ^ 0xffffu) & 0x1ff);
                        if (y > 400) y -= 512;
                        drawgfx(bitmap, gfx, w[0], (w[4] & 15) | bank, bit(w[3], 6), bit(w[3], 7),
                                x, y + 1, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void jumping_video_update(Bitmap* bitmap, const Rectangle* clip) {
    pc080sn_update();
    // The front layer gets this fixed scroll every frame, set after the chip's update and before
    // the layer is drawn.
    pc080sn_set_scroll(0, 1, 16, 0);
    bitmap_fill(priority_map, 0, clip);
    pc080sn_draw_layer(bitmap, clip, 0, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
    // Drawn between the layers, so the front layer covers the sprites. Order alone decides this
    // here: both layers are drawn with priority 0 and the sprites do not consult the priority map.
    jumping_draw_sprites(bitmap, clip);
    pc080sn_draw_layer(bitmap, clip, 0, 1, 0, 0);
}

void opwolf_eof() {
    // Taken at the end of a frame, so the crosshair of the next frame shows where the gun was
    // then.
    board.gun_x = low_byte(input_port_read(5));
    board.gun_y = low_byte(input_port_read(6));
}

// Operation Wolf's bootleg lays its pixels out in plain order.
constexpr GraphicsLayout opwolfb_sprite_layout{.width = 16,
                                               .height = 16,
                                               .total = WHOLE_REGION,
                                               .planes = 4,
                                               .plane_offset = {0, 1, 2, 3},
                                               .x_offset = steps(0, 16, 4),
                                               .y_offset = steps(0, 16, 64),
                                               .element_increment = 1024};
// A tile is 32 bytes, eight rows of eight 4-bit pixels, so the 0x80000 region holds 16384.
constexpr GraphicsLayout opwolfb_tile_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 4,
                                             .plane_offset = {0, 1, 2, 3},
                                             .x_offset = steps(0, 8, 4),
                                             .y_offset = steps(0, 8, 32),
                                             .element_increment = 256};

// Jumping's sprites lie in four planes one after another, each sprite's two halves 128 bits
// apart; its tiles likewise in four planes.
constexpr GraphicsLayout jumping_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 5120,
    .planes = 4,
    .plane_offset = {3932160, 2621440, 1310720, 0},
    .x_offset = BitOffsets{0, 1, 2, 3, 4, 5, 6, 7, 128, 129, 130, 131, 132, 133, 134, 135},
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};
// Each plane is 16384 tiles of 64 bits, or 128 KB, which is two of the eight files loaded by
// jumping_roms. A change to either the total or the file sizes moves the plane offsets.
constexpr GraphicsLayout jumping_tile_layout{.width = 8,
                                             .height = 8,
                                             .total = 16384,
                                             .planes = 4,
                                             .plane_offset = {0, 1048576, 2097152, 3145728},
                                             .x_offset = steps(0, 8, 1),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

// Rastan's pixels pair up across the two halves of each region.
constexpr u32 half = REGION_FRACTION(1, 2);
// A row takes two pixels from the first half, then two from the second: 0, 4, half, half + 4, then
// 8, 12, half + 8 and so on. A sprite thus uses 64 bytes of each half, and 4096 of them fill the
// 0x40000 bytes that a half has.
constexpr GraphicsLayout rastan_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 4096,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{0, 4, half, half + 4}.repeated(4, 8),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};
// The same pairing with two groups a row: 16 bytes a tile in each half, so 16384 tiles fill it.
constexpr GraphicsLayout rastan_tile_layout{
    .width = 8,
    .height = 8,
    .total = 16384,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{0, 4, half, half + 4}.repeated(2, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Sprites come first and tiles second in this list and the ones below. Each set has 128 colours of
// 16 pens, which matches the 2048 words of palette RAM.
constexpr GraphicsDecodeEntry rastan_graphics[] = {
    {REGION_TYPE_GFX2, 0, &rastan_sprite_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &rastan_tile_layout, 0, 128},
};
constexpr GraphicsDecodeEntry rainbow_graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_sprite_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 128},
};
// jumping_draw_sprites takes its graphics from set 0, so the sprites must stay the first entry.
constexpr GraphicsDecodeEntry jumping_graphics[] = {
    {REGION_TYPE_GFX2, 0, &jumping_sprite_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &jumping_tile_layout, 0, 128},
};
constexpr GraphicsDecodeEntry opwolf_graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};
constexpr GraphicsDecodeEntry opwolfb_graphics[] = {
    {REGION_TYPE_GFX2, 0, &opwolfb_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &opwolfb_tile_layout, 0, 256},
};

// --- Machines -----------------------------------------------------------------------------------

template <WriteFunction<u8> BankSwitch>
constexpr YM2151Interface rastan_ym2151{
    .num = 1,
    .baseclock = 4'000'000,
    .mixing_level = {stereo_levels(50, 50)},
    .irq_handler = {taito_sound_irq},
    .port_write = {BankSwitch},
};

constexpr ADPCMInterface rastan_adpcm{
    .num = 1, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {60}};
constexpr ADPCMInterface opwolf_adpcm{
    .num = 2, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {60, 60}};

// No interrupt handler is given, in keeping with a sound CPU that is interrupted by the command
// latch alone.
constexpr YM2203Interface jumping_ym2203{
    .num = 2, .baseclock = 3'579'545, .mixing_level = {level_pair(30, 30), level_pair(30, 30)}};

// What Jumping keeps of the board: the 68000, a sound Z80, the screen and the palette.
void construct_frame(MachineDescription& md, const AddressMap& map, const AddressMap& sound_map,
                     int clock, void (*vblank)()) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(vblank);
    mdesc_add_cpu(md, "sound", CPU_Z80, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns ten times a frame, so a command or shared byte written by one reaches
    // the other within the frame.
    md.slices_per_frame = 10;
    // Of 256 lines, 8 to 247 are visible, which makes a picture of 320 by 240.
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    mdesc_set_palette(md, 8192);
}

// Sets the common defaults for the boards with the real Taito chips. It adds no graphics list and
// no sound chip, so each caller must supply both.
void construct_board(MachineDescription& md, const AddressMap& map, int clock, void (*vblank)()) {
    construct_frame(md, map, taito_ym2151_sound_rows, clock, vblank);
    md.machine_start_fn = rastan_start;
    mdesc_set_video(md, rastan_video_start, rastan_video_update<1>);
    md.video_eof_fn = pc090oj_frame_end;
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_rastan(MachineDescription& md) {
    construct_board(md, rastan_map, 8'000'000, gen_irq5_hold);
    // Replaces the sound map that construct_board installed with the variant for Rastan's board.
    // The CPU is looked up by its tag, so this must follow the call that adds it.
    mdesc_find_cpu(md, "sound")->memory(taito_ym2151_sound_map);
    md.gfx_decode_list = rastan_graphics;
    md.video_update_fn = rastan_video_update<0>;
    mdesc_add_sound(md, "", rastan_ym2151<rastan_sound_bank_w>);
    mdesc_add_sound(md, "adpcm", rastan_adpcm);
}

void construct_rainbow(MachineDescription& md) {
    construct_board(md, rainbow_map, 8'000'000, gen_irq4_hold);
    md.gfx_decode_list = rainbow_graphics;
    mdesc_add_sound(md, "", rastan_ym2151<rainbow_sound_bank_w>);
}

// Starts from construct_frame instead of construct_board, and so gets no PC090OJ frame end, no
// YM2151 and no stereo flag. Machine start, video and sound therefore all have to be set here.
void construct_jumping(MachineDescription& md) {
    construct_frame(md, jumping_map, jumping_sound_map, 8'000'000, gen_irq4_hold);
    md.machine_start_fn = rastan_state_start;
    md.gfx_decode_list = jumping_graphics;
    mdesc_set_video(md, jumping_video_start, jumping_video_update);
    mdesc_add_sound(md, "", jumping_ym2203);
}

// The World set and the bootleg differ in the gun's offsets and the graphics layouts; the rest of
// the machine is shared. The update and end-of-frame functions replace those of construct_board,
// pc090oj_frame_end included, so they must be set after it.
template <GunOffsets Gun, const auto& Graphics>
void construct_opwolf(MachineDescription& md) {
    construct_board(md, opwolf_map<Gun>, 12'000'000, gen_irq5_hold);
    mdesc_find_cpu(md, "sound")->memory(opwolf_sound_map);
    // Added third, which pairs it with the program in REGION_TYPE_CPU3. It has its own interrupt
    // each frame, apart from the 68000's.
    mdesc_add_cpu(md, "link", CPU_Z80, 4'000'000)
        ->memory(opwolf_link_map)
        .vblank_irq(gen_irq0_hold);
    md.gfx_decode_list = Graphics;
    md.video_update_fn = opwolf_video_update;
    md.video_eof_fn = opwolf_eof;
    mdesc_add_sound(md, "", rastan_ym2151<rainbow_sound_bank_w>);
    mdesc_add_sound(md, "adpcm", opwolf_adpcm);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

constexpr auto switches = port(unknown_switches<0xff>());

// The order gives the port numbers that the map reads: players at 0 and 1, system inputs at 2,
// switches at 3 and 4. The coins are active high, unlike the rest of their port.
constexpr auto rastan_ports = join(
    player(1), player(2),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_UNKNOWN), active_low(0x04, IPT_TILT),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_high(0x20, IPT_COIN1),
         active_high(0x40, IPT_COIN2), active_low(0x80, IPT_UNKNOWN)),
    switches, switches);

// The map reads ports 0 and 1, the switches; the four ports after them are not wired to any
// address.
constexpr auto rainbow_ports = join(
    switches, switches,
    port(active_low(0x1f, IPT_UNKNOWN), active_low(0x20, IPT_START2), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_SERVICE1)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_low(0xfc, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_TILT), active_low(0x0e, IPT_UNKNOWN),
         active_low(0x10, IPT_STICK_LEFT | ipf_player(1)),
         active_low(0x20, IPT_STICK_RIGHT | ipf_player(1)),
         active_low(0x40, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x80, IPT_BUTTON2 | ipf_player(1))),
    port(active_low(0x07, IPT_UNKNOWN), active_low(0x08, IPT_STICK_LEFT | ipf_player(2)),
         active_low(0x10, IPT_STICK_RIGHT | ipf_player(2)),
         active_low(0x20, IPT_BUTTON1 | ipf_player(2)),
         active_low(0x40, IPT_BUTTON2 | ipf_player(2)), active_low(0x80, IPT_UNKNOWN)));

// The map reads ports 2 and 3 at 0x401000 and 0x401002, so the two switch ports must stay in front
// of them.
constexpr auto jumping_ports = join(
    switches, switches,
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x0c, IPT_UNKNOWN),
         active_low(0x10, IPT_START1), active_low(0x20, IPT_START2), active_low(0xc0, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_BUTTON1 | ipf_player(1)),
         active_low(0x04, IPT_BUTTON2 | ipf_player(1)), active_low(0x38, IPT_UNKNOWN),
         active_low(0x40, IPT_STICK_RIGHT | ipf_player(1)),
         active_low(0x80, IPT_STICK_LEFT | ipf_player(1))));

constexpr auto gun(u32 type) {
    return port(analog(0xff, type, {.sensitivity = 25, .key_delta = 15}));
}

// Ports 4, 5 and 6 are read by number in the video, gun and end-of-frame code. An extra port
// placed before them would shift the crosshair switch and both gun axes.
constexpr auto opwolf_ports =
    join(port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
              active_high(0xfc, IPT_UNKNOWN)),
         port(active_low(0x01, IPT_BUTTON1), active_low(0x02, IPT_BUTTON2),
              active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_TILT),
              active_low(0x10, IPT_START1), active_low(0xe0, IPT_UNKNOWN)),
         switches, switches, port(on_when_high(0x01, "Show Gun Target")), gun(IPT_AD_STICK_X),
         gun(IPT_AD_STICK_Y));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto gfx(int region, u32 length, u32 files) {
    // Room for the region's row and up to eight files, the number Jumping's tiles use.
    RomRows<9> rows;
    rows.append(rom_region(region, length, REGIONFLAG_DISPOSE));
    // Splits the region evenly: 0x80000 in 4 files loads 0x20000 bytes at 0, 0x20000, 0x40000 and
    // 0x60000. The length must divide exactly, or the end would stay unfilled.
    for (u32 i = 0; i < files; ++i) rows.append(rom_load("", i * (length / files), length / files));
    return rows;
}

constexpr auto rastan_roms = unnamed(
    join(taito_program(0x60000, 0x20000), taito_sound_program(3), gfx(REGION_TYPE_GFX1, 0x80000, 4),
         gfx(REGION_TYPE_GFX2, 0x80000, 4), rom_image(REGION_TYPE_SOUND1, "", 0x10000)));

// The sprites fill 0xa0000 bytes, not the usual 0x80000: one file loaded straight, then a pair of
// 64 KB files interleaved byte by byte.
constexpr auto rainbow_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0x00000, 0x10000, {"", ""}),
         rom_interleaved(0x20000, 0x10000, {"", ""}), rom_interleaved(0x40000, 0x20000, {"", ""}),
         taito_sound_program(3), gfx(REGION_TYPE_GFX1, 0x80000, 1),
         rom_region(REGION_TYPE_GFX2, 0xa0000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_interleaved(0x80000, 0x10000, {"", ""})));

// The bootleg's graphics planes lie one after another, each of two 64 KB ROMs and a 32 KB one.
constexpr auto jumping_sprite_roms() {
    // One row for the region and three files for each of four planes make 13.
    RomRows<13> rows;
    rows.append(rom_region(REGION_TYPE_GFX2, 0xa0000, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT));
    // The step of 0x28000 bytes is 1310720 bits, the distance between planes in
    // jumping_sprite_layout, and also the sum of the three files. These numbers have to change
    // together.
    for (u32 plane = 0; plane < 0xa0000; plane += 0x28000) {
        rows.append(rom_load("", plane, 0x10000));
        rows.append(rom_load("", plane + 0x10000, 0x10000));
        rows.append(rom_load("", plane + 0x20000, 0x8000));
    }
    return rows;
}

// The file at 0x80001 fills alternate bytes up to 0x9ffff, the end of the mapped ROM. The sound
// file is split in three: its first 32 KB at 0, the next 16 KB at 0x10000, outside the Z80's
// address space, and the last 16 KB at 0xc000, where the sound map has ROM.
constexpr auto jumping_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0xa0000), rom_interleaved(0x00000, 0x10000, {"", ""}),
         rom_interleaved(0x20000, 0x10000, {"", ""}), rom_interleaved(0x40000, 0x20000, {"", ""}),
         rom_load("", 0x80001, 0x10000, every_other_byte), rom_region(REGION_TYPE_CPU2, 0x14000),
         rom_load("", 0, 0x8000), rom_continue(0x10000, 0x4000), rom_continue(0xc000, 0x4000),
         gfx(REGION_TYPE_GFX1, 0x80000, 8), jumping_sprite_roms()));

// The sound program's first 16 KB, then 48 KB of banks in a region that has room for four.
constexpr auto opwolf_sound_and_link = join(
    rom_region(REGION_TYPE_CPU2, 0x20000), rom_load("", 0, 0x4000), rom_continue(0x10000, 0xc000),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0x8000));

// The sample region's 0x80000 bytes are the limit that opwolf_adpcm_w cuts its samples to.
constexpr auto opwolf_roms = unnamed(
    join(taito_program(0x40000, 0x20000), opwolf_sound_and_link, gfx(REGION_TYPE_GFX1, 0x80000, 1),
         gfx(REGION_TYPE_GFX2, 0x80000, 1), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// Four pairs of 64 KB files, each pair giving 128 KB with the bytes alternating. The offsets are
// fixed, so the length must be at least 0x80000.
constexpr auto pairs(int region, u32 length) {
    return join(
        rom_region(region, length, REGIONFLAG_DISPOSE), rom_interleaved(0x00000, 0x10000, {"", ""}),
        rom_interleaved(0x20000, 0x10000, {"", ""}), rom_interleaved(0x40000, 0x10000, {"", ""}),
        rom_interleaved(0x60000, 0x10000, {"", ""}));
}

constexpr auto opwolfb_roms = unnamed(join(
    taito_program(0x40000, 0x20000),
    join(rom_region(REGION_TYPE_CPU2, 0x20000), rom_load("", 0x10000, 0x4000)),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0x8000),
    pairs(REGION_TYPE_GFX1, 0x80000), pairs(REGION_TYPE_GFX2, 0x80000),
    join(rom_region(REGION_TYPE_SOUND1, 0x80000), rom_interleaved(0x00000, 0x10000, {"", ""}),
         rom_interleaved(0x20000, 0x10000, {"", ""}), rom_interleaved(0x40000, 0x10000, {"", ""}),
         rom_interleaved(0x60000, 0x10000, {"", ""}))));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito = "Taito Corporation";
constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito_america = "Taito America Corporation";

constexpr GameRecord rastan{"rastan",         "",          "1987",
                            "Rastan (World)", taito_japan, construct_rastan,
                            rastan_ports,     rastan_roms, ORIENT_ROT0};
// Its inputs beyond the switches come through a protection chip that is not emulated.
constexpr GameRecord rainbow{"rainbow",
                             "",
                             "1987",
                             "Rainbow Islands (new version)",
                             taito,
                             construct_rainbow,
                             rainbow_ports,
                             rainbow_roms,
                             ORIENT_ROT0 | GAMEFLAG_PROTECTION};
// The empty offsets mean no correction for this set; the bootleg's record below gives its own.
constexpr GameRecord opwolf{"opwolf",     "",
                            "1987",       "Operation Wolf (World)",
                            taito_japan,  construct_opwolf<GunOffsets{}, opwolf_graphics>,
                            opwolf_ports, opwolf_roms,
                            ORIENT_ROT0};

// A clone takes its parent's record and replaces the fields named. Jumping has to give its own
// flags, or it would carry Rainbow Islands' protection flag; the Operation Wolf bootleg names no
// ports and so shares its parent's.
constexpr GameRecord games[] = {
    rastan,
    clone_of(rastan, "rastanu", "Rastan (US set 1)", {.manufacturer = taito_america}),
    clone_of(rastan, "rastanu2", "Rastan (US set 2)", {.manufacturer = taito_america}),
    clone_of(rastan, "rastsaga", "Rastan Saga (Japan)", {.manufacturer = taito}),
    rainbow,
    clone_of(rainbow, "rainbowo", "Rainbow Islands (old version)"),
    clone_of(rainbow, "rainbowe", "Rainbow Islands (Extra)"),
    clone_of(rainbow, "jumping", "Jumping",
             {.manufacturer = "bootleg",
              .construct_fn = construct_jumping,
              .input_port_list = jumping_ports,
              .rom_list = jumping_roms,
              .flags = ORIENT_ROT0}),
    opwolf,
    clone_of(opwolf, "opwolfb", "Operation Bear",
             {.manufacturer = "bootleg",
              .construct_fn = construct_opwolf<GunOffsets{.x = -2, .y = 0x11}, opwolfb_graphics>,
              .rom_list = opwolfb_roms}),
};

}  // namespace

// A const at namespace scope is otherwise private to its source file, so extern is what lets other
// files link to the table.
extern const GameTable rastan_games{games};

}  // namespace vesk
