// Nintendo's Mario Bros. board: a Z80 with one vertically scrolled layer of 8x8 characters and
// 16x16 sprites of three planes, and an 8039 that plays a DAC; what the board makes with analogue
// circuits (the steps, the coin, the ice) is played from recorded samples. The bootleg Masao has
// a Z80 and an AY-3-8910 in place of the 8039.
#include "audio/pcm/dac.h"
#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Written by the main CPU through its row in the map and read once a frame by video_update_mario;
// nothing here has to react to the write, since the picture is shifted as a whole when it is
// copied.
MappedRam<u8> scroll;  // the byte at 0x7d00

// Both fields hold 0 or 1, because their write handlers keep bit 0 of the data. The drawing code
// multiplies them by a bank's size, so a larger value would reach past the graphics and the colour
// codes.
struct {
    u8 gfx_bank = 0;
    u8 palette_bank = 0;
} video;

// What the 8039 reads of the main board, and the last byte written to each trigger.
struct {
    // The main CPU changes bits 0 to 2 one at a time through mario_sound_p1_bit_w, while the 8039
    // can replace the whole byte through its own port. The upper four bits start high.
    u8 p1 = 0xf0;
    u8 p2 = 0;
    u8 t0 = 0;
    u8 t1 = 0;
    u8 run = 0;
    u8 luigi_run = 0;
    // One byte for each address from 0x7f00 to 0x7f07, so that a write to one trigger does not
    // disturb the comparison for another.
    u8 triggers[8] = {};
    u8 masao_last = 0;
} sound;

void machine_start_mario() {
    start_state("mario_sound", sound, sound.p1, sound.p2, sound.t0, sound.t1, sound.run,
                sound.luigi_run, sound.triggers, sound.masao_last);
}

bool video_start_mario() {
    start_state("mario_video", video, video.gfx_bank, video.palette_bank);
    return video_start_generic();
}

// --- Colours ------------------------------------------------------------------------------------

void palette_init_mario(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // The loop stops at the shorter of palette and PROM. With 256 colours and a PROM region of
    // 0x200 bytes, the first half of the region is what gets read.
    const u32 colors = std::min<u32>(u32(Machine->mdesc->total_colors), u32(prom.size()));
    for (u32 i = 0; i < colors; ++i) {
        const u8 v = prom[i];
        // The bits are inverted: a set bit takes light away. The weights 0x21, 0x47 and 0x97 add
        // up to 255, as do three steps of 0x55 for blue, so 0x00 gives white and 0xff black. For
        // example, 0xe0 clears red and leaves green and blue at 255.
        palette_set_color(i, u8(255 - (0x21 * bit(v, 5) + 0x47 * bit(v, 6) + 0x97 * bit(v, 7))),
                          u8(255 - (0x21 * bit(v, 2) + 0x47 * bit(v, 3) + 0x97 * bit(v, 4))),
                          u8(255 - 0x55 * (v & 3)));
    }
    // Character codes 0-7 take four of each group of eight colours from 64 on, 8-15 from 192.
    for (u32 code = 0; code < 16; ++code) {
        // Code 3 begins at 64 + 24 = 88 and uses colours 88 to 91; code 8 begins at 192, and code
        // 15 at 248. The upper four colours of each group of eight are left out, as characters
        // have two planes.
        const u32 first = code < 8 ? 64 + 8 * code : 192 + 8 * (code - 8);
        for (u32 pen = 0; pen < 4 && code * 4 + pen < table.size(); ++pen) {
            table[code * 4 + pen] = u16(first + pen);
        }
    }
    // The sprites' part of the table begins at entry 64 and maps straight through: 32 codes of
    // eight pens reach colours 0 to 255. With the 64 character entries before it, that makes the
    // 320 entries asked for in construct_board.
    for (u32 i = 0; i < 256 && 64 + i < table.size(); ++i) table[64 + i] = u16(i);
}

// --- Video --------------------------------------------------------------------------------------

void mario_gfxbank_w(u32, u8 data) { vh_set_attribute(&video.gfx_bank, u8(bit(data, 0))); }
// The bank counts for both layers: it adds 8 to a character's colour code and 16 to a sprite's.
void mario_palettebank_w(u32, u8 data) { vh_set_attribute(&video.palette_bank, u8(bit(data, 0))); }

// Characters are kept in generic_bitmap between frames and redrawn there when dirty. The frame is
// then built from a scrolled copy of that bitmap, with the sprites on top, so the copy has to come
// before the sprites or it would cover them.
void video_update_mario(Bitmap* bitmap, const Rectangle* clip) {
    redraw_dirty_characters([&](u32 offset) {
        const u8 code = videoram[offset];
        // The top three bits of the code also choose the colour. Code 0xa3 with both banks at 1
        // draws character 256 + 163 = 419 in colour 8 + 5 = 13. Videoram is read in rows of 32, so
        // offset 33 lands at x 8, y 8.
        drawgfx(generic_bitmap, Machine->gfx[0], video.gfx_bank * 256u + code,
                video.palette_bank * 8u + (code >> 5), false, false, int(offset % 32) * 8,
                int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
    });
    // The whole picture moves up and down, 17 lines above the scroll byte.
    const int column_scroll[] = {-int(scroll[0]) - 17};
    // The column list has a single entry, so one offset holds for the full width; the empty list
    // leaves the rows unshifted.
    copybitmap_scroll(bitmap, generic_bitmap, {}, column_scroll, clip, DRAW_OPAQUE);
    // Four bytes a sprite: vertical position, then flips and colour, then code, then horizontal
    // position.
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        if (sprite[0] == 0) return;
        // The vertical byte counts upwards from the bottom, so 0x80 puts the sprite's top at 248 -
        // 128 = 120. Bits 7 and 6 of the second byte are the flips and its low four bits the
        // colour; pen 0 is transparent.
        drawgfx(bitmap, Machine->gfx[1], sprite[2], video.palette_bank * 16u + (sprite[1] & 0x0f),
                bit(sprite[1], 7), bit(sprite[1], 6), sprite[3] - 8, 248 - sprite[0], clip,
                DRAW_PEN, 0);
    });
}

// --- Sound --------------------------------------------------------------------------------------

// A trigger acts when what is written changes to something other than zero.
bool changed_on(u8& last, u8 data) {
    // The old value has to be compared before it is overwritten, and the new one is kept even if
    // nothing fires, so that a zero arms the trigger again. The writes 1, 1 fire once, 1, 0, 1
    // twice, and 1, 2 also twice.
    const bool changed = last != data;
    last = data;
    return changed && data != 0;
}

// The steps start again only once the last have ended.
void mario_run_sample_w(u32, u8 data) {
    // changed_on stands first so that the byte is kept even while the sample plays. A trigger that
    // arrives during playback is therefore dropped, not queued, and the value has to change again
    // before the steps restart.
    if (changed_on(sound.run, data) && !sample_playing(0)) sample_start(0, 3, false);
}

void mario_luigirun_sample_w(u32, u8 data) {
    // Luigi's steps have their own channel and their own last byte, so they can sound together
    // with Mario's.
    if (changed_on(sound.luigi_run, data) && !sample_playing(1)) sample_start(1, 4, false);
}

// At 0x7f02 the ice, at 0x7f06 the coin, at 0x7f07 the skid; the others only keep the byte.
void mario_sample_w(u32 offset, u8 data) {
    // The byte is recorded for each address of the range, including those that have no sample.
    if (!changed_on(wrapped(sound.triggers, offset), data)) return;
    // The three cases are the addresses without a row of their own in mario_map. They share
    // channel 2 and, unlike the steps, start without asking whether it is busy.
    switch (offset & 7) {
    case 2: sample_start(2, 0, false); break;
    case 6: sample_start(2, 1, false); break;
    case 7: sample_start(2, 2, false); break;
    default: break;
    }
}

// The line follows the level written: any non-zero byte holds the 8039's interrupt, and it stays
// held until the main CPU writes zero.
void mario_sound_irq_w(u32, u8 data) { cpu_set_irq_line(1, 0, data ? LINE_ASSERT : LINE_CLEAR); }
// The byte is kept whole, not cut down to bit 0, and mario_sound_t0_r hands it to the 8039 as it
// is.
void mario_sound_t0_w(u32, u8 data) { sound.t0 = data; }

template <int Bit>
void mario_sound_p1_bit_w(u32, u8 data) {
    // Clears the chosen bit, then puts bit 0 of the data in its place. With p1 at 0xf0, writing 1
    // through the handler for bit 1 gives 0xf2, and the other bits are untouched.
    sound.p1 = u8((sound.p1 & ~(1 << Bit)) | bit(data, 0) << Bit);
}

// Masao's sound CPU is interrupted when a 1 is followed by a 0.
void masao_sound_irq_w(u32, u8 data) {
    // The test is for exactly 1 followed by 0; a 3 followed by 0 does nothing. The vector 0xff is
    // the opcode of RST 38h, which a Z80 in interrupt mode 0 executes from the bus.
    if (sound.masao_last == 1 && data == 0) cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff);
    // Kept after the test, which needs the previous byte.
    sound.masao_last = data;
}

u8 mario_sound_p1_r(u32) { return sound.p1; }
u8 mario_sound_p2_r(u32) { return sound.p2; }
// Replaces all eight bits, including the three that the main CPU sets; the next read of the port
// returns this byte with whatever the main CPU has changed since.
void mario_sound_p1_w(u32, u8 data) { sound.p1 = data; }
void mario_sound_p2_w(u32, u8 data) { sound.p2 = data; }
u8 mario_sound_t0_r(u32) { return sound.t0; }
u8 mario_sound_t1_r(u32) { return sound.t1; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mario_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x68ff, HANDLER_RAM, HANDLER_RAM},
    {0x6900, 0x6a7f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x6a80, 0x6fff, HANDLER_RAM, HANDLER_RAM},
    {0x7000, 0x73ff, {},          HANDLER_NOP},
    {0x7400, 0x77ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x7c00, 0x7c00, in_port_0_r, mario_run_sample_w},
    {0x7c80, 0x7c80, in_port_1_r, mario_luigirun_sample_w},
    {0x7d00, 0x7d00, {},          {HANDLER_RAM, &scroll}},
    {0x7e00, 0x7e00, {},          numbered_latch_w<1>},
    {0x7e80, 0x7e80, {},          mario_gfxbank_w},
    {0x7e83, 0x7e83, {},          mario_palettebank_w},
    {0x7e84, 0x7e84, {},          interrupt_enable_w},
    {0x7f00, 0x7f00, {},          mario_sound_irq_w},
    {0x7f01, 0x7f01, {},          mario_sound_t0_w},
    {0x7f03, 0x7f03, {},          mario_sound_p1_bit_w<0>},
    {0x7f04, 0x7f04, {},          mario_sound_p1_bit_w<1>},
    {0x7f05, 0x7f05, {},          mario_sound_p1_bit_w<2>},
    {0x7f00, 0x7f07, {},          mario_sample_w},
    {0x7f80, 0x7f80, in_port_2_r, {}},
    {0xf000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Masao has neither the samples nor the 8039's port bits, so those writes are unmapped while the
// two input ports at 0x7c00 and 0x7c80 stay readable. The command latch at 0x7e00 is inherited and
// reaches the sound CPU through the AY-3-8910.
constexpr auto masao_map = amend_map(mario_map, {
    {0x7c00, 0x7c00, in_port_0_r, HANDLER_UNMAPPED},
    {0x7c80, 0x7c80, in_port_1_r, HANDLER_UNMAPPED},
    {0x7f00, 0x7f00, {},          masao_sound_irq_w},
    {0x7f01, 0x7f07, {},          HANDLER_UNMAPPED},
});

// Writes to port 0 are accepted and dropped, so they do not count as unmapped.
constexpr MapRow<u8> mario_io[] = {
    {0x00, 0x00, {}, HANDLER_NOP},
};

// Program memory alone: the 8039's working RAM is inside the chip and needs no row here.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
};

// The command at any external address, and the DAC's samples written to any.
constexpr MapRow<u8> sound_io[] = {
    {0x00,          0xff,          numbered_latch_r<1>, DAC_data_0_w},
    {MCS48_PORT_P1, MCS48_PORT_P1, mario_sound_p1_r,    mario_sound_p1_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, mario_sound_p2_r,    mario_sound_p2_w},
    {MCS48_PORT_T0, MCS48_PORT_T0, mario_sound_t0_r,    {}},
    {MCS48_PORT_T1, MCS48_PORT_T1, mario_sound_t1_r,    {}},
};

// The AY-3-8910 takes its register number at 0x6000 and its data at 0x4000, so a select has to
// come before the data it is meant for.
constexpr MapRow<u8> masao_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,      HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,      HANDLER_RAM},
    {0x4000, 0x4000, AY8910_data_0_r,  AY8910_data_0_w},
    {0x6000, 0x6000, {},               AY8910_select_0_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 512,
                                          .planes = 2,
                                          .plane_offset = {512 * 64, 0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// Three planes, a third of the region each; a sprite's right half lies 4 KB after its left.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 256,
                                       .planes = 3,
                                       .plane_offset = {131072, 65536, 0},
                                       .x_offset = steps(0, 8) + steps(32768, 8),
                                       .y_offset = steps(0, 16, 8),
                                       .element_increment = 128};

// Sixteen character colours of four pens fill table entries 0 to 63; 32 sprite colours of eight
// pens follow from 64. These offsets have to agree with palette_init_mario.
constexpr GraphicsDecodeEntry mario_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 64, 32},
};

// Sample numbers count from the entry after the starred one: ice is 0, coin 1, skid 2, run 3 and
// luigirun 4. The sample_start calls depend on this order.
constexpr const char* mario_sample_names[] = {"*mario",   "ice.wav", "coin.wav",
                                              "skid.wav", "run.wav", "luigirun.wav"};

constexpr DACInterface mario_dac{.num = 1, .mixing_level = {100}};
// Three channels: Mario's steps on 0, Luigi's on 1, and the ice, coin and skid on 2.
constexpr SamplesInterface mario_samples{3, 25, mario_sample_names};
// The sound program fetches the main CPU's command by reading the chip's port A, which returns
// latch 1, the one written at 0x7e00.
constexpr AY8910Interface masao_ay8910{
    .num = 1, .baseclock = 2'386'333, .mixing_level = {50}, .portAread = {numbered_latch_r<1>}};

// The board without its sound.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)
        ->memory(mario_map)
        .ports(mario_io)
        .vblank_irq(gen_nmi_pulse);
    md.machine_start_fn = machine_start_mario;

    mdesc_set_timing(md, 60, 0);
    // Of 256 lines the 224 from 16 to 239 are visible.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = mario_graphics;
    mdesc_set_palette(md, 256, 320, palette_init_mario);
    mdesc_set_video(md, video_start_mario, video_update_mario);
}

// The board comes first, then the 8039 as the second CPU; mario_sound_irq_w addresses it by its
// index, 1.
void construct_mario(MachineDescription& md) {
    construct_board(md);
    mdesc_add_cpu(md, "audio", CPU_I8039 | CPU_FLAG_AUDIO, 730'000)
        ->memory(sound_map)
        .ports(sound_io);
    mdesc_add_sound(md, "dac", mario_dac);
    mdesc_add_sound(md, "samples", mario_samples);
}

void construct_masao(MachineDescription& md) {
    construct_board(md);
    // The main CPU is found by the name construct_board gave it, so the board has to be built
    // first and the two names kept the same.
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->clock = 4'000'000;
    main->memory(masao_map);
    // Again the second CPU, as masao_sound_irq_w drives the line of CPU 1.
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 1'536'000)->memory(masao_sound_map);
    mdesc_add_sound(md, "ay8910", masao_ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto controls = join(
    port(joystick_4way(1, {.left = 0x02, .right = 0x01}, Active::high),
         buttons(1, {0x10}, Active::high), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2), service_mode(0x80, Active::high)),
    port(joystick_4way(2, {.left = 0x02, .right = 0x01}, Active::high),
         buttons(2, {0x10}, Active::high), active_high(0x20, IPT_COIN2),
         active_high(0x40, IPT_COIN1)));

// The third port is the one read at 0x7f80. The switches of one setting share a mask, and the
// values in each list cover its four combinations.
constexpr auto mario_ports = join(controls, port(
    dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
    dip(0x0c, "Coinage", {{0x04, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                          {0x08, "1 Coin/2 Credits"}, {0x0c, "1 Coin/3 Credits"}}),
    dip(0x30, "Bonus Life", {{0x00, "20000", is_default}, {0x10, "30000"}, {0x20, "40000"},
                             {0x30, "None"}}),
    dip(0xc0, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Medium"}, {0x80, "Hard"},
                             {0xc0, "Hardest"}})));

// Which of the Japanese set's switches does what is not known.
constexpr auto mariojp_ports = join(controls, port(unknown_switches<0xff>(Active::high)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names and sizes are not known: a file for each stretch of each region.
constexpr auto mario_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x0000, 0x6000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0xf000, 0x1000),
                                 unnamed_image(REGION_TYPE_CPU2, 0x1000),
                                 unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_GFX2, 0x6000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_PROMS, 0x200));

constexpr GameRecord mario{
    "mario",         "",          "1983",     "Mario Bros. (US)", "Nintendo of America",
    construct_mario, mario_ports, mario_roms, ORIENT_ROT180};

// Each clone names just what differs from the US set: mariojp its maker and switches, masao its
// maker and the function that builds its machine.
constexpr GameRecord games[] = {
    mario,
    clone_of(mario, "mariojp", "Mario Bros. (Japan)",
             {.manufacturer = "Nintendo", .input_port_list = mariojp_ports}),
    clone_of(mario, "masao", "Masao", {.manufacturer = "bootleg", .construct_fn = construct_masao}),
};

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to other files.
extern const GameTable mario_games{games};

}  // namespace vesk
