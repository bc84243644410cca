// Tecmo's Super Pinball Action board: a 68000 with a screen 512 pixels wide, made of a background
// and a foreground map of 16x8 tiles drawn whole each frame, and Tecmo's sprite blocks in two
// groups between them; and a Z80 with a YM3812 and an OKIM6295.
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tecmo_sprites.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// The map gives this 0x1000 bytes, which at eight words a sprite makes 256 entries.
MappedRam<u16> sprite_ram;
MappedRam<u16> foreground_ram;  // attributes, then codes 0x2000 words on
// Laid out like the foreground, since draw_map reads both in the same way: 0x4000 words, half
// attributes and half codes.
MappedRam<u16> background_ram;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout foreground_layout = tecmo_split_layout(16, 8);

// The background's planes run the other way, and so do the pixels of each half-row's pairs.
constexpr GraphicsLayout background_layout = [] {
    // Each tile's pixels are shared between the two halves of the region; the offsets with this
    // added come from the second half.
    constexpr u32 half = REGION_FRACTION(1, 2);
    // Whatever is not set below, such as the size and the row offsets, stays as in the
    // foreground's layout.
    GraphicsLayout layout = foreground_layout;
    layout.plane_offset = {3, 2, 1, 0};
    // The first eight offsets come to half + 4, half, 4, 0, half + 12, half + 8, 12, 8: sixteen
    // bits from either half of the region. The right half of the tile starts 128 bits on, past
    // eight such rows of the left half.
    layout.x_offset = BitOffsets{half + 4, half, 4, 0}.repeated(2, 8).repeated(2, 128);
    return layout;
}();

// The place in this list is the set number: 0 and 1 go to draw_map, 2 and up are the sprite
// blocks. Sixteen colours of sixteen pens take 256 entries, so sprites use 2048-2303, the
// foreground 2560-2815 and the background 2816-3071.
constexpr GraphicsDecodeEntry spbactn_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 2560, 16},
    {REGION_TYPE_GFX2, 0, &background_layout, 2816, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_split_blocks[0], 2048, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_split_blocks[1], 2048, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_split_blocks[2], 2048, 16},
    {REGION_TYPE_GFX3, 0, &tecmo_split_blocks[3], 2048, 16},
};

// The first of the four block entries in the list above; if those move, this has to follow.
constexpr int sprite_set = 2;

// 64 columns of 16 pixels are 1024 across, twice the width of the screen. With no scrolling,
// columns 32-63 stay out of sight.
constexpr int map_columns = 64;
constexpr int tile_width = 16;
constexpr int tile_height = 8;

// The map's 64 x 128 tiles do not scroll: only those under the clip are drawn.
void draw_map(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u16>& ram, int set,
              DrawMode mode) {
    // The count is in words: 0x4000 of them hold 0x2000 codes, and 0x2000 / 64 makes 128 rows.
    const int rows = int(ram.count() / 2 / map_columns);
    const int first_row = std::max(0, clip->min_y / tile_height);
    const int last_row = std::min(rows - 1, clip->max_y / tile_height);
    const int last_column = std::min(map_columns - 1, clip->max_x / tile_width);
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = std::max(0, clip->min_x / tile_width); column <= last_column; ++column) {
            // One index serves both halves of the RAM: row 2, column 3 is tile 131, with its
            // attribute in word 0x83 and its code in word 0x2083.
            const u32 tile = u32(row * map_columns + column);
            // Bits 4-7 of the attribute are the colour, so 0x0070 gives 7. These tiles are drawn
            // without flips.
            drawgfx(bitmap, Machine->gfx[set], ram[tile + 0x2000], ram[tile] >> 4 & 15u, false,
                    false, column * tile_width, row * tile_height, clip, mode, 0);
        }
    }
}

// Eight words a sprite: flips, enable, group and blink; the code; size and colour; y; x. The first
// entry is drawn last, on top.
void spbactn_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool group) {
    const bool odd_frame = bit(cpu_frame_number(), 0);
    walk_sprites<8>(
        sprite_ram.span(),
        [&](auto entry) {
            const u16 control = entry[0];
            // Control 0x0064 is an enabled sprite (bit 2) of the upper group (bit 5) that blinks
            // (bit 6): it is drawn when group is true and the frame is odd. The list is walked
            // twice a frame, so an entry refused here for its group is taken up by the other call.
            if (!bit(control, 2) || bit(control, 5) != group || (bit(control, 6) && !odd_frame)) {
                return;
            }
            // The block is 1, 2, 4 or 8 tiles a side, the same both ways. A third word of 0x0032
            // gives size 4 and colour 3.
            const int size = 1 << (entry[2] & 3);
            // The signed cast turns an x of 0xfff0 into -16, so that a sprite can slide in over
            // the left edge.
            draw_tecmo_sprite(bitmap, sprite_set,
                              {.code = entry[1],
                               .color = entry[2] >> 4 & 15u,
                               .flip_x = bit(control, 0),
                               .flip_y = bit(control, 1),
                               // Places from 0x8000 on lie left of and above the screen,
                               // as on the later Tecmo boards' sprites.
                               .x = i16(entry[4]),
                               .y = i16(entry[3]),
                               .columns = size,
                               .rows = size},
                              clip);
        },
        {.backwards = true});
}

// Both maps are read afresh from RAM here, so writes to video RAM need no handler to mark changed
// tiles and the memory map uses plain HANDLER_RAM for them.
void video_update_spbactn(Bitmap* bitmap, const Rectangle* clip) {
    // Drawn opaque, this covers what the last frame left in the bitmap, so there is no fill.
    draw_map(bitmap, clip, background_ram, 1, DRAW_OPAQUE);
    spbactn_draw_sprites(bitmap, clip, false);
    // The clear pen lets the first sprite group and the background show through; the second group
    // then goes over the result.
    draw_map(bitmap, clip, foreground_ram, 0, DRAW_PEN);
    spbactn_draw_sprites(bitmap, clip, true);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};

void spbactn_irqhandler(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// clang-format off
constexpr MapRow<u16> spbactn_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,      HANDLER_RAM},
    {0x050000, 0x050fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x060000, 0x067fff, HANDLER_RAM,      {HANDLER_RAM, &foreground_ram}},
    {0x070000, 0x077fff, HANDLER_RAM,      {HANDLER_RAM, &background_ram}},
    {0x080000, 0x0827ff, HANDLER_RAM,      {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x090000, 0x090001, in_port_0_word_r, HANDLER_NOP},
    {0x090010, 0x090011, in_port_1_word_r, lsb_w<command_w<sound_command>>},
    {0x090020, 0x090021, in_port_2_word_r, {}},
    {0x090030, 0x090031, in_port_4_word_r, HANDLER_NOP},
    {0x090040, 0x090041, in_port_3_word_r, {}},
    // Video registers whose working is not known.
    {0x090080, 0x0900f1, {},               HANDLER_NOP},
    {0x0a0000, 0x0a0011, {},               HANDLER_NOP},
    {0x0a0100, 0x0a0111, {},               HANDLER_NOP},
    {0x0a0200, 0x0a0207, {},               HANDLER_NOP},
};

// The Z80 sees the first 0xf000 bytes of its 64K image; RAM and the chips take the addresses
// above. Reading f800 gives the OKIM6295's status, writing it sends a command, and the main CPU's
// byte is fetched at fc20.
constexpr MapRow<u8> spbactn_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,         HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,         HANDLER_RAM},
    {0xf800, 0xf800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0xf810, 0xf810, {},                  YM3812_select_0_w},
    {0xf811, 0xf811, {},                  YM3812_data_0_w},
    {0xfc00, 0xfc00, HANDLER_NOP,         HANDLER_NOP},
    {0xfc20, 0xfc20, sound_latch_r,       {}},
};
// clang-format on

constexpr YM3812Interface spbactn_ym3812_interface{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {100}, .irq_handler = {spbactn_irqhandler}};

constexpr OKIM6295Interface spbactn_okim6295_interface{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

// The order of the processors matters: sound_command and spbactn_irqhandler both address the sound
// Z80 as number 1.
void construct_spbactn(MachineDescription& md) {
    // In this processor's map the last two ports are crossed: 0x090030 reads port 4, the
    // difficulty switches, and 0x090040 reads port 3, the coinage.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(spbactn_map)
        .vblank_irq(gen_irq3_hold);
    // This processor gets no vblank interrupt; its interrupts are the YM3812's and the command
    // NMI.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(spbactn_sound_map);
    mdesc_set_timing(md, 60, 0);
    // The visible area is given by its first and last columns and lines, both included: 512
    // columns and 224 lines.
    mdesc_set_screen(md, 512, 256, {0, 511, 16, 239});
    md.gfx_decode_list = spbactn_gfxdecodeinfo;
    // 5120 colours of one word fill the 0x2800 bytes of palette RAM at 0x080000.
    mdesc_set_palette(md, 5120);
    // There is no video start function to set, because this board creates no tilemaps.
    md.video_update_fn = video_update_spbactn;
    mdesc_add_sound(md, "fm", spbactn_ym3812_interface);
    mdesc_add_sound(md, "oki", spbactn_okim6295_interface);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr DipSetting coinage[] = {{2, "4 Coins/1 Credit"},
                                  {3, "3 Coins/1 Credit"},
                                  {4, "2 Coins/1 Credit"},
                                  {1, "2 Coins/1 Credit 3/2"},
                                  {7, "1 Coin/1 Credit", is_default},
                                  {5, "1 Coin/1 Credit 2/3"},
                                  {6, "1 Coin/2 Credits"},
                                  {0, "1 Coin/1 Credit 5/6"}};

// clang-format off
constexpr auto input_ports_spbactn = join(
    port(active_low(0xffcf, IPT_UNUSED), buttons(1, {0x10}),
         active_low(0x20, IPT_BUTTON3 | ipf_player(1))),
    port(active_low(0xffdf, IPT_UNUSED), active_low(0x20, IPT_BUTTON2 | ipf_player(1))),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0xfff8, IPT_UNUSED)),
    port(dip_field(0x07, "Coin A", coinage), dip_field(0x38, "Coin B", coinage),
         dip(0xc0, "Lives", {{0x00, "2"}, {0xc0, "3", is_default}, {0x80, "4"}, {0x40, "5"}}),
         active_low(0xff00, IPT_UNUSED)),
    port(dip(0x03, "Difficulty", {{0x02, "Easy"}, {0x03, "Normal", is_default}, {0x01, "Hard"},
                                  {0x00, "Very Hard"}}),
         dip(0x0c, "Bonus Life", {{0x04, "100k and 500k"}, {0x0c, "200k and 800k", is_default},
                                  {0x08, "200k"}, {0x00, "None"}}),
         dip(0x10, "Hit Difficulty", {{0x10, "Normal", is_default}, {0x00, "Difficult"}}),
         dip(0x20, "Display Instructions", {{0x20, "No"}, {0x00, "Yes", is_default}}),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         dip(0x80, "Match", {{0x80, "1/20", is_default}, {0x00, "1/40"}}),
         active_low(0xff00, IPT_UNUSED)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto spbactn_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x10000), rom_image(REGION_TYPE_SOUND1, "", 0x20000),
         rom_image(REGION_TYPE_GFX1, "", 0x80000), rom_image(REGION_TYPE_GFX2, "", 0x80000),
         rom_image(REGION_TYPE_GFX3, "", 0x80000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"spbactn", "", "1991", "Super Pinball Action (Japan)", "Tecmo", construct_spbactn,
     input_ports_spbactn, spbactn_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_VIDEO},
};
// clang-format on

}  // namespace

// Needs extern and a place outside the unnamed namespace, or the const table could not be linked
// to from other files.
extern const GameTable spbactn_games{games};

}  // namespace vesk
