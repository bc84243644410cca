// Tad's Cabal board: a 68000 with a 16x16 background, an 8x8 text layer of two bits a pixel, 256
// sprites and two trackballs, and a Z80 with a YM2151. Tad's own sets talk to the Z80 through the
// Seibu sound board's mailbox, though their Z80 never acknowledges and has no bank and no M6295.
// The bootleg has two plain latches and an NMI in its place, and plays samples from two ADPCM
// voices that the Z80 starts from a table at the head of each half of the sample ROM.
#include "audio/pcm/adpcm.h"
#include "cpu/m68000/m68000.h"
#include "drivers/common/sprites.h"
#include "drivers/seibu/seibu_sound.h"

namespace vesk {
namespace {

// The 68000 fills tile, sprite and palette RAM, and each picture is drawn from it as an opaque
// background, then sprites, then text. Sound commands take one of two ways: the Tad map hands them
// to the Seibu mailbox, while the bootleg map keeps them in board's latches, pulses the Z80's NMI
// and lets the Z80 read them back. construct_cabalbl runs construct_cabal first and then swaps
// maps, reset and FM interrupt, so a change to the Tad machine reaches the bootleg too. The
// constant is the Z80's place in the order the CPUs are added.
constexpr int sound_cpu = 1;

// 256 words, one for each cell of the 16x16 map that cabal_video_start makes; the text RAM
// likewise has 1024 words for its 32x32 cells.
MappedRam<u16> cabal_back_ram;
MappedRam<u16> cabal_text_ram;
MappedRam<u16> sprite_ram;

Tilemap* back_layer = nullptr;
Tilemap* text_layer = nullptr;

struct {
    // In the order of input ports 3 to 6: player 1's X and Y, then player 2's X and Y.
    std::array<u16, 4> cabal_track_base{};  // where each trackball axis stood at the last reset
    // The Z80 reads entry 0 at 0x400a and entry 1 at 0x4008.
    std::array<u16, 2> cabalbl_latch{};
} board;

void cabal_start() {
    seibu_sound_start();
    // The fields are named one by one, so a new field of board has to be added here as well. The
    // bootleg keeps this start function, which is why its latches are listed beside the Tad sets'
    // trackball bases.
    start_state("cabal", board, board.cabal_track_base, board.cabalbl_latch);
}

// --- The Tad sets -------------------------------------------------------------------------------

// Requesting the command's interrupt, the 68000 lets the Z80 run first.
void cabal_sound_irq_w(u32, u16 data, u16 mem_mask) {
    // The map gives this handler the single word at 0xe8008, so its own offset is 0; 4 is that
    // word's place in the mailbox, which begins at 0xe8000.
    seibu_main_word_w(4, data, mem_mask);
    // The wait comes after the mailbox write, so that the Z80 already has the request when the
    // 68000 stands aside for 50 microseconds.
    cpu_spin_for_time(50e-6);
}

// A write of any value takes all four axes at once. The ports themselves go on counting; only the
// base that cabal_track_r subtracts is moved.
void cabal_track_reset_w(u32, u16, u16) {
    for (int axis = 0; axis < 4; ++axis) board.cabal_track_base[axis] = input_port_read(3 + axis);
}

// The movement of each axis since the last reset, a byte of two of them in each word.
u16 cabal_track_r(u32 offset, u16) {
    // The difference is cut to 16 bits, so backward movement reads as a two's complement number: a
    // base of 0x0100 and a port at 0x00fd give 0xfffd, or -3.
    const auto moved = [](int axis) {
        return u16(input_port_read(3 + axis) - board.cabal_track_base[axis]);
    };
    const int first = offset & 2 ? 1 : 0;  // player 1's and 2's Y axes in the upper two words
    // Ports of the two players lie two apart, so first and first + 2 are the same axis for player
    // 1 and player 2.
    const u16 a = moved(first), b = moved(first + 2);
    // Even words carry the low bytes and odd words the high bytes, with player 1 in the lower
    // half. If player 1 moved 0xfffd and player 2 0x0012, the even word is 0x12fd and the odd one
    // 0x00ff.
    return offset & 1 ? u16((a >> 8 & 0xff) | (b & 0xff00)) : u16((a & 0xff) | (b & 0xff) << 8);
}

// --- The bootleg --------------------------------------------------------------------------------

void cabalbl_sndcmd_w(u32 offset, u16 data, u16) {
    // The whole word is kept here, but cabalbl_snd_r hands the Z80 only its low byte, so both
    // latches act as eight bits wide.
    if (offset == 0) board.cabalbl_latch[0] = data;
    if (offset == 1) board.cabalbl_latch[1] = data & 0xff;
}

// The value written is dropped: this only rings the bell, and the command itself travels through
// the latches. A pulse needs no acknowledge from the Z80.
void cabalbl_sound_nmi_w(u32, u16, u16) { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

u8 cabalbl_snd_r(u32 offset) {
    switch (offset) {
    // Port 3 is the coin port in the bootleg's list, where the Tad sets have it as port 2. Offsets
    // count from 0x4000.
    case 6: return u8(input_port_read(3));
    case 8: return u8(board.cabalbl_latch[1]);
    case 10: return u8(board.cabalbl_latch[0]);
    default: return 0xff;
    }
}

// The line follows the YM2151's state in both directions, so the interrupt stays up until the chip
// itself lets go.
void cabalbl_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// After a reset the Z80 reads 0xff from both latches until the 68000 sends something. This
// replaces the Seibu reset that construct_cabal installs.
void cabalbl_machine_reset() { board.cabalbl_latch = {0xff, 0xff}; }

// Voice 0 plays from the first 64 KB, voice 1 from the second. Sample n's table entry, at 0x100 +
// 2n, points at a big-endian count of byte pairs, followed by the sample.
void cabalbl_adpcm_w(u32 offset, u8 data) {
    // Bit 7 is no part of the sample number, so 0x83 starts sample 3 just as 0x03 does. Sample 0,
    // written as 0x00 or 0x80, starts nothing, and neither does 0xff, which would otherwise mean
    // sample 127.
    if (offset == 1 || data == 0xff || (data & 0x7f) == 0) return;
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    if (samples.empty()) return;
    // Offset 1 has already gone, so offset 0 is voice 0 and offset 2 voice 1.
    const int voice = offset >= 2 ? 1 : 0;
    const u32 half = 0x10000u * u32(voice);
    // Addresses wrap within the voice's own 64 KB, so a table entry near the end of the first half
    // can't run on into the second.
    const auto byte = [&](u32 at) { return wrapped(samples, half + (at & 0xffff)); };
    const u32 table = 0x100 + 2 * u32(data & 0x7f);
    // The pointer is little-endian, unlike the count it leads to. Writing 3 to offset 2 looks at
    // 0x10106; bytes 00 04 there make start 0x0400. If 0x10400 holds 01 00, the count is 256, the
    // length passed on is 512, and the sample begins at 0x10402.
    const u32 start = byte(table) | byte(table + 1) << 8;
    const int length = (byte(start) << 8 | byte(start + 1)) * 2;
    ADPCM_trigger(voice, half + ((start + 2) & 0xffff), length);
}

// --- Video --------------------------------------------------------------------------------------

void back_tile(u32 index) {
    // The low twelve bits choose one of 4096 tiles and the top four one of 16 colours: 0x3045 is
    // tile 0x045 in colour 3.
    tile_info_set(1, cabal_back_ram[index] & 0xfffu, cabal_back_ram[index] >> 12);
}
void text_tile(u32 index) {
    // A text tile has only four pens, so the word spends ten bits on the tile and six on the
    // colour.
    tile_info_set(0, cabal_text_ram[index] & 0x3ffu, cabal_text_ram[index] >> 10);
}

bool cabal_video_start() {
    back_layer = tilemap_new(back_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 16, 16);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // A failed layer stops the start here, before either pointer is used.
    if (!back_layer || !text_layer) return false;
    tilemap_set_clear_pen(back_layer, 15);
    // Pen 3 is the last of a two-bit tile's four pens, as 15 is of a four-bit tile's sixteen.
    tilemap_set_clear_pen(text_layer, 3);
    return true;
}

void cabal_flip_w(u32, u16 data, u16 mem_mask) {
    // A clear bit in mem_mask marks a bit that is being written. The flip bit lies in the low
    // byte, so a write to the high byte alone must leave the screen as it is.
    if ((mem_mask & 0x00ff) == 0) screen_flip_set(bit(data, 5));
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[2];
    const bool flipped = screen_flipped_x != 0;
    // Four words make an entry, and the 0x800 bytes of sprite RAM hold 256 of them. Walking
    // backwards draws entry 0 last, so it covers the later ones.
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        if (!bit(sprite[0], 8)) return;
                        int x = sprite[2] & 0x1ff;
                        // Nine bits of X wrap so that a sprite can slide in from the left: 0x1f8
                        // is 504 and becomes -8. 256 itself is left alone, just past the right
                        // edge.
                        if (x > 256) x -= 512;
                        int y = sprite[0] & 0xff;
                        bool flip_x = bit(sprite[2], 10), flip_y = false;
                        if (flipped) {
                            // 240 is the 256-pixel screen less the sprite's 16, so the mirrored
                            // corner is again the top left one: x = 0 goes to 240.
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                            // The entry has no vertical flip of its own, so a plain assignment is
                            // enough where flip_x has to be inverted.
                            flip_y = true;
                        }
                        drawgfx(bitmap, gfx, sprite[1] & 0xfffu, bits(sprite[2], 11, 4), flip_x,
                                flip_y, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

void cabal_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The background is drawn with pen 15 solid, so it covers the whole clip area and no fill is
    // needed. It has to come first, or it would hide the sprites.
    tilemap_render(bitmap, clip, back_layer, TILEMAP_IGNORE_TRANSPARENCY);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer);
}

// The RAM named here must be the one its map row publishes, because the layer's tile callback
// reads that RAM.
constexpr auto& cabal_text_layer_w = wide_tile_ram_w<cabal_text_ram, text_layer>;
constexpr auto& cabal_back_layer_w = wide_tile_ram_w<cabal_back_ram, back_layer>;

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> common_rows[] = {
    {0x00000, 0x3ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x40000, 0x437ff, HANDLER_RAM,      HANDLER_RAM},
    {0x43800, 0x43fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x44000, 0x4ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x60000, 0x607ff, HANDLER_RAM,      {cabal_text_layer_w, &cabal_text_ram}},
    {0x80000, 0x801ff, HANDLER_RAM,      {cabal_back_layer_w, &cabal_back_ram}},
    {0x80200, 0x803ff, HANDLER_RAM,      HANDLER_RAM},
    {0xa0000, 0xa0001, in_port_0_word_r, {}},
    {0xc0040, 0xc0041, {},               HANDLER_NOP},
    {0xc0080, 0xc0081, {},               cabal_flip_w},
    {0xe0000, 0xe07ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
};

// The single word at 0xe8008 also lies inside the mailbox's range below it; its row stands first
// so that the interrupt request gets its own handler.
constexpr MapRow<u16> tad_rows[] = {
    {0xa0008, 0xa000f, cabal_track_r,     {}},
    {0xa0010, 0xa0011, in_port_1_word_r,  {}},
    {0xc0000, 0xc0001, {},                cabal_track_reset_w},
    {0xe8008, 0xe8009, {},                cabal_sound_irq_w},
    {0xe8000, 0xe800d, seibu_main_word_r, seibu_main_word_w},
};

// The inputs move as well: joysticks are read at 0xa0008 and buttons at 0xa0010. The word read at
// 0xe8004 is the latch that the Z80 writes at 0x400c.
constexpr MapRow<u16> bootleg_rows[] = {
    {0xa0008, 0xa0009, in_port_1_word_r,     {}},
    {0xa0010, 0xa0011, in_port_2_word_r,     {}},
    {0xe8000, 0xe8003, {},                   cabalbl_sndcmd_w},
    {0xe8004, 0xe8005, sound_latch2_word_r,  {}},
    {0xe8008, 0xe8009, {},                   cabalbl_sound_nmi_w},
};

// The board's own rows go ahead of the shared ones.
constexpr auto cabal_map = join_maps(tad_rows, common_rows);
constexpr auto cabalbl_map = join_maps(bootleg_rows, common_rows);

// The Seibu sound board's handlers, without the acknowledge, the bank and the M6295.
constexpr MapRow<u8> cabal_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,       HANDLER_ROM},
    {0x2000, 0x27ff, HANDLER_RAM,       HANDLER_RAM},
    {0x4001, 0x4001, {},                seibu_irq_clear_w},
    {0x4002, 0x4002, {},                HANDLER_NOP},
    {0x4003, 0x4003, {},                seibu_rst18_ack_w},
    {0x4008, 0x4008, {},                YM2151_select_0_w},
    {0x4009, 0x4009, YM2151_status_0_r, YM2151_data_0_w},
    {0x4010, 0x4011, seibu_main_data_r, {}},
    {0x4012, 0x4012, seibu_ack_state_r, {}},
    {0x4013, 0x4013, in_port_2_r,       {}},
    {0x4018, 0x4019, {},                seibu_reply_w},
    {0x401b, 0x401b, {},                seibu_coin_w},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

constexpr MapRow<u8> cabalbl_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,       HANDLER_ROM},
    {0x2000, 0x2fff, HANDLER_RAM,       HANDLER_RAM},
    {0x4000, 0x400d, cabalbl_snd_r,     {}},
    {0x4000, 0x4002, {},                cabalbl_adpcm_w},
    {0x400c, 0x400c, {},                sound_latch2_w},
    {0x400e, 0x400e, {},                YM2151_select_0_w},
    {0x400f, 0x400f, YM2151_status_0_r, YM2151_data_0_w},
    {0x6000, 0x6000, {},                HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

constexpr u32 second_half = REGION_FRACTION(1, 2);

// Each byte holds four pixels, one plane in each nibble with the leftmost pixel in the nibble's
// highest bit, so a row takes two bytes and a tile sixteen. The 0x4000-byte region makes 1024
// tiles, as many as text_tile's ten bits can name.
constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

// Two planes come from each half of the region. The left eight pixels of all sixteen rows are
// stored first, in 256 bits, and the right eight follow, hence the jump to 259. At 64 bytes a
// tile, a half of 0x40000 bytes gives 4096 tiles.
constexpr GraphicsLayout back_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, second_half, second_half + 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(259, 4, -1) + steps(267, 4, -1),
    .y_offset = steps(0, 16, 16),
    .element_increment = 512};

// The rows are stored from the bottom up.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 4, second_half, second_half + 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1) + steps(19, 4, -1) + steps(27, 4, -1),
    .y_offset = steps(480, 16, -32),
    .element_increment = 512};

// The last two numbers are the first palette colour and the count of colour codes. Sprites use 256
// to 511 and the background 512 to 767; text_tile's six colour bits keep the text within 0 to 255.
constexpr GraphicsDecodeEntry cabal_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &back_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 256, 16},
};

constexpr int ym2151_clock = 3'579'580;

constexpr YM2151Interface cabal_ym2151{.num = 1,
                                       .baseclock = ym2151_clock,
                                       .mixing_level = {stereo_levels(80, 80)},
                                       .irq_handler = {seibu_fm_irq}};

// It differs from the Tad sets' chip only in the interrupt, which goes straight to the Z80's line
// instead of through the Seibu board.
constexpr YM2151Interface cabalbl_ym2151{.num = 1,
                                         .baseclock = ym2151_clock,
                                         .mixing_level = {stereo_levels(80, 80)},
                                         .irq_handler = {cabalbl_ym_irq}};

constexpr ADPCMInterface cabalbl_adpcm{
    .num = 2, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {40, 40}};

// --- The machines -------------------------------------------------------------------------------

void construct_cabal(MachineDescription& md) {
    // The 68000 must be added before the Z80, as both sound_cpu and seibu_sound_init_cpu1 count on
    // the Z80 being CPU 1.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(cabal_map).vblank_irq(gen_irq1_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(cabal_sound_map);
    md.machine_start_fn = cabal_start;
    md.machine_reset_fn = seibu_sound_init_cpu1;

    mdesc_set_timing(md, 60, 2500);
    // Of the 256 lines, 16 to 239 are shown, which makes 224.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = cabal_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, cabal_video_start, cabal_video_update);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "fm", cabal_ym2151);
}

void construct_cabalbl(MachineDescription& md) {
    // This has to run first: the lines below look up the CPUs and the FM chip by the names it gave
    // them.
    construct_cabal(md);
    mdesc_find_cpu(md, "main")->memory(cabalbl_map);
    mdesc_find_cpu(md, "sound")->memory(cabalbl_sound_map);
    // cabalbl_sound_nmi_w doesn't make the 68000 wait as cabal_sound_irq_w does, so these ten
    // turns a frame govern how closely the two CPUs keep step.
    md.slices_per_frame = 10;
    md.machine_reset_fn = cabalbl_machine_reset;
    mdesc_replace_sound(md, "fm", cabalbl_ym2151);
    mdesc_add_sound(md, "adpcm", cabalbl_adpcm);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr AnalogRange trackball{.sensitivity = 100, .key_delta = 30};

// clang-format off
// The switches' names are known, but not their bits or values: "Coinage", "Coin Mode", "Invert
// Buttons", "Flip Screen", "Trackball", "Lives" (of whose settings "121" is for cheats),
// "Bonus Life", "Difficulty", "Unknown" and "Demo Sounds".
constexpr auto cabal_switches = port(unknown_switches<0xffff>());

// The order is the port number. The coins must stay port 2, which the Z80 reads at 0x4013, and the
// four axes ports 3 to 6, which the trackball handlers count from 3.
constexpr auto cabal_ports = join(
    cabal_switches,
    port(buttons(1, {0x0001, 0x0002}), buttons(2, {0x0004, 0x0008}),
         active_low(0x0ff0, IPT_UNUSED), active_low(0x1000, IPT_SERVICE1),
         active_low(0x2000, IPT_UNUSED), active_low(0x4000, IPT_START2),
         active_low(0x8000, IPT_START1)),
    seibu_coins,
    port(analog(0x0fff, IPT_TRACK_X | ipf_player(1), trackball)),
    port(analog(0x0fff, IPT_TRACK_Y | ipf_player(1) | IPF_REVERSE, trackball)),
    port(analog(0x0fff, IPT_TRACK_X | ipf_player(2), trackball)),
    port(analog(0x0fff, IPT_TRACK_Y | ipf_player(2), trackball)));

// Joysticks are port 1, buttons port 2 and coins port 3, the number that cabalbl_snd_r asks for.
constexpr auto cabalbl_ports = join(
    cabal_switches,
    port(active_low(0x00ff, IPT_UNUSED),
         joystick_8way(1, {.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800}),
         joystick_8way(2, {.up = 0x1000, .down = 0x2000, .left = 0x4000, .right = 0x8000})),
    port(buttons(1, {0x01, 0x02, 0x04}), buttons(2, {0x08, 0x10, 0x20}),
         active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    seibu_coins);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The 68000's program is a pair of chips, the even bytes and the odd.
constexpr auto cabal_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), unnamed_byte_pair(REGION_TYPE_CPU1, 0, 0x40000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2-1.bin", 0x0000, 0x2000),
         rom_load("cpu2-2.bin", 0x8000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE));

// The added 0x20000 bytes are the two 64 KB halves that cabalbl_adpcm_w gives to its voices.
constexpr auto cabalbl_roms = join(cabal_roms, unnamed_image(REGION_TYPE_SOUND1, 0x20000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord cabal{"cabal",
                           "",
                           "1988",
                           "Cabal (US set 1)",
                           "Tad (Fabtek license)",
                           construct_cabal,
                           cabal_ports,
                           cabal_roms,
                           ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND};

// The second US set takes everything but its name and title from the parent, while the bootleg
// brings its own machine, inputs and ROMs.
constexpr GameRecord games[] = {
    cabal,
    clone_of(cabal, "cabal2", "Cabal (US set 2)"),
    clone_of(cabal, "cabalbl", "Cabal (bootleg)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_cabalbl,
              .input_port_list = cabalbl_ports,
              .rom_list = cabalbl_roms}),
};

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable cabal_games{games};

}  // namespace vesk
