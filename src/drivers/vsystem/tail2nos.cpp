// V-System's Tail to Nose board: a 68000 whose road is a K051316 rotate/zoom layer drawn from
// character RAM that the program writes as it runs, with 16x32 sprites over it and an 8x8 tile
// layer in front; a Z80 with a YM2608 whose port B switches the Z80's upper ROM bank.
#include "audio/fm/ym2608.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/vsystem/vsystem_sprites.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Carries the program's writes to the screen: handlers store words and mark what changed,
// tail2nos_vupdate brings the decoded characters up to date, and the layers are then drawn back to
// front. The dirty marks and the bank, palette and enable in `video` are shared by handlers and
// drawing. tail2nos_vstart has to run before a tile or control write can mark the front layer,
// since it makes the tilemap. Sound runs apart: a command byte goes through the latch with an NMI
// pulse, and the YM2608 drives the Z80's interrupt line and ROM bank.
constexpr int sound_cpu = 1;
// 1024 characters of 128 bytes are the 0x20000 bytes of REGION_TYPE_GFX3, which the main CPU sees
// at 0x400000 to 0x41ffff.
constexpr int characters = 1024;
constexpr u32 character_bytes = 128;

// tail2nos_map binds both: 0x800 words of tiles, one for each cell of the 64 x 32 front layer, and
// 0x180 words of sprites, which make 96 entries of four.
MappedRam<u16> tile_ram;
MappedRam<u16> sprite_ram;

// Only the first three fields go into a saved state. The two dirty fields describe the decoded
// graphics, so they are set afresh after a load.
struct {
    u8 tile_bank = 0;     // 0, 1 or 2
    u8 tile_palette = 3;  // 3 or 7
    bool video_on = false;
    // A summary of char_dirty, so that a frame without character writes skips the scan of 1024
    // flags. Whoever sets a flag there must set this too.
    bool chars_changed = true;
    bool char_dirty[characters] = {};
} video;

Tilemap* front = nullptr;

// --- The sound board ----------------------------------------------------------------------------

constexpr SoundCommand tail2nos_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// The upper 64 KB of the sound ROM is two halves of 32 KB, and bit 0 picks the one that the Z80
// sees at 0x8000.
void tail2nos_sound_bank_w(u32, u8 data) {
    bank_select(3, REGION_TYPE_CPU2, bit(data, 0) ? 0x18000 : 0x10000);
}

void tail2nos_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// Banks 1 and 2 cover their whole regions and are set only here; bank 3 goes back to the half that
// a clear port bit selects.
void tail2nos_reset() {
    bank_select(1, REGION_TYPE_USER1, 0);
    bank_select(2, REGION_TYPE_USER2, 0);
    bank_select(3, REGION_TYPE_CPU2, 0x10000);
}

// --- The front layer and the control register ---------------------------------------------------

void tail2nos_tile_info(u32 index) {
    // The low 13 bits are the tile within the bank, the top three the colour within the palette.
    // With bank 2 and palette 3, word 0x6005 is tile 0x4005 in colour 3 * 16 + 3 = 51.
    const u16 word = tile_ram[index];
    tile_info_set(0, video.tile_bank * 0x2000u + (word & 0x1fff),
                  video.tile_palette * 16u + (word >> 13));
}

// The tile is marked only if the merged word differs, so rewriting the same screen costs no
// redraw. The offset is the tile's index, since the layer is mapped by rows.
void tail2nos_tile_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = tile_ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(front, offset % tile_ram.count());
}

// The control bits are all in the low byte, so a write to the high byte alone is ignored. 0x31
// gives bank 1, palette 7 and video on.
void tail2nos_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // Bit 2 wins over bit 0: with both set the bank is 2.
    const u8 bank = bit(data, 2) ? 2 : u8(bit(data, 0));
    const u8 palette = bit(data, 5) ? 7 : 3;
    // Bank and palette enter every tile through tail2nos_tile_info, so a change of either marks
    // the whole layer. The enable needs no mark, as tail2nos_vupdate tests it each frame.
    if (bank != video.tile_bank || palette != video.tile_palette) tilemap_dirty_all(front);
    video.tile_bank = bank;
    video.tile_palette = palette;
    video.video_on = bit(data, 4);
}

// --- The road's characters, which the program draws into RAM ------------------------------------

// Kept as the board's words lie, low byte first, which the layout's pixel order follows.
std::span<u8> char_ram() { return region_bytes(REGION_TYPE_GFX3); }

u16 tail2nos_char_r(u32 offset, u16) {
    const std::span<u8> ram = char_ram();
    const u32 at = 2 * offset % u32(ram.size());
    return make_word(ram[at + 1], ram[at]);
}

// Merges the written bytes into the word, stores it back low byte first, and marks the character
// that holds it. Word offset 0x41 is byte 0x82, which lies in character 1.
void tail2nos_char_w(u32 offset, u16 data, u16 mem_mask) {
    const std::span<u8> ram = char_ram();
    const u32 at = 2 * offset % u32(ram.size());
    u16 word = make_word(ram[at + 1], ram[at]);
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // An unchanged word leaves the marks alone, which spares a decode and the redraw of every
    // tilemap.
    if (word == before) return;
    ram[at] = low_byte(word);
    ram[at + 1] = high_byte(word);
    video.chars_changed = true;
    video.char_dirty[at / character_bytes % characters] = true;
}

// Extends the layer's tile code with two colour bits and takes the colour from the next three bits
// but one. Code 0x12 with colour 0x2a becomes code 0x212, colour 32 + 5 = 37. The code must be
// worked out first, because the second line overwrites the colour it reads.
void tail2nos_zoom_tile(u32& code, u32& color, u32&) {
    code += (color & 3) << 8;
    color = 32 + (color >> 3 & 7);
}

// A loaded state brings back RAM that the graphics have not seen.
void all_characters_changed() {
    video.chars_changed = true;
    std::ranges::fill(video.char_dirty, true);
}

// A character is 16 rows of 64 bits, 1024 bits in all. Pixel 0 starts at bit 8, in the second byte
// of a pair, which is where tail2nos_char_w puts a word's high byte.
constexpr GraphicsLayout tail2nos_char_layout{
    .width = 16,
    .height = 16,
    .total = characters,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{8, 12, 0, 4, 24, 28, 16, 20}.repeated(2, 32),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

bool tail2nos_vstart() {
    start_state("tail2nos", video, video.tile_bank, video.tile_palette, video.video_on);
    // Marks everything before the first frame, so that each character is decoded from RAM at least
    // once.
    all_characters_changed();
    front = tilemap_new(tail2nos_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!front) return false;
    // Pen 15 lets the road and the sprites show through the front layer.
    tilemap_set_clear_pen(front, 15);
    if (!K051316_vh_start_chip0(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_OPAQUE, 0, tail2nos_zoom_tile)) {
        return false;
    }
    K051316_set_wrap(0, true);
    K051316_set_xy_offset(0, -89, -14);
    const std::span<u8> ram = char_ram();
    // The characters are RAM kept in a graphics region, so their bytes are added to the state by
    // hand; the postload function then has them decoded again.
    state_save_add_u8("tail2nos", 0, "characters", ram.data(), ram.size());
    ss_register_postload_func(all_characters_changed);
    return true;
}

// Decodes the marked characters and clears their marks. The work waits for the frame, so a
// character written 64 words at a time is decoded once and not 64 times.
void redecode_characters() {
    if (!video.chars_changed) return;
    video.chars_changed = false;
    for (u32 n = 0; n < characters; ++n) {
        if (!video.char_dirty[n]) continue;
        gfx_decode_element(Machine->gfx[2], n, char_ram(), tail2nos_char_layout);
        video.char_dirty[n] = false;
    }
    // The road's tiles may show any of the new pixels, and nothing here records which tile uses
    // which character, so every tilemap is marked.
    tilemap_dirty_all(ALL_TILEMAPS);
}

// Four words each: y, x (signed), then code, flips and colour.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        const u16 attributes = sprite[2];
        const int x = i16(sprite[1]) + 3;
        // The height is stored negated and folded into a signed range. 0xff38 gives 0xc8, drawn at
        // 201; 0x0010 gives 0xfff0, which is over 0x7fff and so becomes -16, drawn at -15.
        int t = 0x10000 - sprite[0];
        if (t > 0x7fff) t = -int(sprite[0]);
        drawgfx(bitmap, Machine->gfx[1], attributes & 0x7ffu, 40 + (attributes >> 13),
                bit(attributes, 12), bit(attributes, 11), x, t + 1, clip, DRAW_PEN, 15);
    });
}

// Characters are decoded even while the video is off, so the marks do not pile up. The order of
// the three layers is their priority: road, sprites, front.
void tail2nos_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    redecode_characters();
    if (!video.video_on) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    K051316_draw_chip0(bitmap, clip, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, front, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

void tail2nos_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) command_w<tail2nos_command>(0, low_byte(data));
}

// clang-format off
constexpr MapRow<u16> tail2nos_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                  HANDLER_ROM},
    {0x200000, 0x27ffff, HANDLER_BANK1,                HANDLER_NOP},
    {0x2c0000, 0x2dffff, HANDLER_BANK2,                HANDLER_NOP},
    {0x400000, 0x41ffff, tail2nos_char_r,              tail2nos_char_w},
    {0x500000, 0x500fff, lsb_r<K051316_ram_0_r>,       lsb_w<K051316_ram_0_w>},
    {0x510000, 0x51001f, {},                           lsb_w<K051316_reg_0_w>},
    {0xff8000, 0xffbfff, HANDLER_RAM,                  HANDLER_RAM},
    {0xffc000, 0xffc2ff, HANDLER_RAM,                  {HANDLER_RAM, &sprite_ram}},
    {0xffc300, 0xffcfff, HANDLER_RAM,                  HANDLER_RAM},
    {0xffd000, 0xffdfff, HANDLER_RAM,                  {tail2nos_tile_w, &tile_ram}},
    {0xffe000, 0xffefff, HANDLER_RAM,                  {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xfff000, 0xfff001, in_port_0_word_r,             tail2nos_control_w},
    {0xfff004, 0xfff005, in_port_1_word_r,             {}},
    {0xfff008, 0xfff009, {},                           tail2nos_soundcmd_w},
};

// RAM at 0x7800 hides the last 2 KB of the 32 KB loaded at 0, so fixed code ends at 0x77ff.
constexpr MapRow<u8> tail2nos_sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK3, HANDLER_NOP},
};

constexpr MapRow<u8> tail2nos_sound_io[] = {
    {0x07, 0x07, sound_latch_r,        HANDLER_NOP},
    {0x08, 0x08, YM2608_status_a_0_r,  YM2608_select_a_0_w},
    {0x09, 0x09, YM2608_data_0_r,      YM2608_data_a_0_w},
    {0x0a, 0x0a, YM2608_status_b_0_r,  YM2608_select_b_0_w},
    {0x0b, 0x0b, {},                   YM2608_data_b_0_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout tail2nos_tile_layout = nibble_layout(8, 8, LeftNibble::low);

// A sprite is 32 rows of 32 bits in each half of the region, so 128 bytes come from each half.
constexpr GraphicsLayout tail2nos_sprite_layout = vsystem_halves_layout(vsystem_nibble_pairs, 32);

// The order fixes the numbers used when drawing: gfx[0] for the front tiles, gfx[1] for the
// sprites. The 128 colour sets of 16 cover all 2048 pens.
constexpr GraphicsDecodeEntry tail2nos_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tail2nos_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &tail2nos_sprite_layout, 0, 128},
};

constexpr YM2608Interface tail2nos_ym2608{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .portBwrite = {tail2nos_sound_bank_w},
    .irq_handler = {tail2nos_ym_irq},
    .adpcm_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(50, 50)},
};

void construct_tail2nos(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(tail2nos_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(tail2nos_sound_map)
        .ports(tail2nos_sound_io);
    mdesc_set_timing(md, 60, 0);
    md.machine_reset_fn = tail2nos_reset;
    mdesc_set_screen(md, 512, 256, {0, 319, 8, 247});
    md.gfx_decode_list = tail2nos_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, tail2nos_vstart, tail2nos_vupdate);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", tail2nos_ym2608);
}

// --- Inputs: active low -------------------------------------------------------------------------

// The switches are "Coin A", "Coin B", "Difficulty" (Easy, Normal, Hard, Super), "Demo Sounds",
// "Service Mode", "Game Mode" (Single, Multiple), "Flip Screen", "Control Panel" (Standard,
// Original) and "Country" (Domestic, Overseas), on bits that are not known.
// clang-format off
constexpr auto tail2nos_ports = join(
    port(active_low(0x0003, IPT_UNUSED), joystick_8way(1, {.left = 0x04, .right = 0x08}),
         active_low(0x10, IPT_BUTTON2 | ipf_player(1)), active_low(0x20, IPT_BUTTON1 | ipf_player(1)),
         active_low(0xc0, IPT_UNUSED),
         active_low(0x0100, IPT_COIN1), active_low(0x0200, IPT_COIN2),
         active_low(0x0400, IPT_START1), active_low(0x0800, IPT_START2),
         with_key(active_low(0x1000, IPT_SERVICE_SWITCH, "Test Advance"), KEY_F1),
         active_low(0x2000, IPT_UNUSED), active_low(0x4000, IPT_SERVICE1),
         active_low(0x8000, IPT_UNUSED)),
    port(unknown_switches<0xffff>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto tail2nos_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_USER1, "", 0x80000), rom_region(REGION_TYPE_USER2, 0x20000),
         rom_interleaved(0, 0x10000, {"", ""}), rom_region(REGION_TYPE_CPU2, 0x20000),
         rom_load("", 0x0000, 0x8000), rom_load("", 0x10000, 0x10000),
         rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x40000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x20000), rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord tail2nos{"tail2nos",
                              "",
                              "1989",
                              "Tail to Nose - Great Championship",
                              "V-System Co.",
                              construct_tail2nos,
                              tail2nos_ports,
                              tail2nos_roms,
                              ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL};

// clang-format off
constexpr GameRecord games[] = {
    tail2nos,
    clone_of(tail2nos, "sformula", "Super Formula (Japan)"),
};
// clang-format on

}  // namespace

// Stands outside the unnamed namespace and is declared extern, because a const object would
// otherwise be visible in this source file alone.
extern const GameTable tail2nos_games{games};

}  // namespace vesk
