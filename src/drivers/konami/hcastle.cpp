// Konami's Haunted Castle board (1988): a KONAMI CPU with two K007121s, each driving a 64 x 32
// playfield and a sprite list that its register 3 copies into a buffer, and a Z80 that plays a
// K007232, a YM3812 and a K051649. A graphics bank register chooses the tile banks of the second
// playfield and of the first chip's sprites, and whether the first playfield lies over the
// sprites.
#include "audio/fm/ym3812.h"
#include "audio/pcm/k007232.h"
#include "audio/psg/k051649.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k007121.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/konami_sound.h"

namespace vesk {
namespace {

// Emulates two video chips and a sound board around one main CPU. Writes to playfield RAM mark
// single tiles dirty, and writes to chip registers go to the K007121 state, with register 3 also
// taking a copy of a sprite list. Once a frame video_update_hcastle reads the registers and
// graphics bank back, settles the tile bases, and draws from the tilemaps and the copied lists.
// Sound commands pass through the latch, and a separate write raises the Z80's interrupt. The
// video struct is the state that the write handlers and the drawing share.
constexpr u32 sprite_list_bytes = 0x800;

// The rows of hcastle_map bind these to CPU addresses, 0x1000 bytes for each playfield and sprite
// RAM and two for the speed-up word. Some are also template arguments by reference, so they must
// stay variables with static storage.
MappedRam<u8> pf1_ram;
MappedRam<u8> pf2_ram;
MappedRam<u8> sprites_0;
MappedRam<u8> sprites_1;
MappedRam<u8> speedup_word;

// In gfx_bank, bit 0 moves chip 0's sprites up by 0x4000, bit 1 picks the upper pair of tile bases
// for the second playfield, and bit 2 puts the first playfield under the sprites.
struct {
    u8 gfx_bank = 0;
    u32 tile_base[2]{};  // 0, 0x2000, 0x4000 or 0x6000
    u8 buffer[2][sprite_list_bytes]{};
} video;

// Indexed by chip number, which pf_tile also uses as the graphics set. The pointers stay out of
// the saved state because video start makes the layers anew.
Tilemap* pf_layer[2]{};

// --- Video --------------------------------------------------------------------------------------

// Each 2 KB half holds 32 x 32 tiles: attributes, then codes.
u32 scan_halves(u32 col, u32 row, u32, u32) {
    // Column 33, row 2 gives 1 + 0x40 + 0x800 = 0x841. Bit 0x400 of the result is always clear,
    // which lets pf_tile add 0x400 to reach the code byte.
    return (col & 0x1f) + ((row & 0x1f) << 5) + ((col & 0x20) << 6);
}

// The tilemap calls this for tiles marked dirty. It adds tile_base, so a change of base has to
// dirty the whole layer, which set_tile_base does.
template <int Chip, MappedRam<u8>& Ram>
void pf_tile(u32 index) {
    const u8 a = Ram[index];
    // Code byte 0x12 with attribute bank 3 and base 0x2000 gives tile 0x2312.
    const u32 code =
        Ram[index + 0x400] + 256 * K007121_attribute_bank(Chip, a) + video.tile_base[Chip];
    // Attribute 5 with register 6 at 0x20 gives 5 + 16 + 64 = 85. The highest result, 7 + 16 + 96
    // = 119, stays inside the graphics set's 128 codes.
    tile_info_set(Chip, code, (a & 7u) + 16 + 2 * (K007121_register(Chip, 6) & 0x30u));
}

// A code byte changes the tile of the attribute 0x400 before it.
template <MappedRam<u8>& Ram, int Chip>
void hcastle_pf_video_w(u32 offset, u8 data) {
    // Rewriting the same byte costs no redraw.
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    // Drops bit 0x400 and keeps the half and the cell, so attribute 0x805 and code 0xc05 both
    // dirty index 0x805, numbered as scan_halves numbers it.
    tilemap_dirty_tile(pf_layer[Chip], (offset & 0x800) | (offset & 0x3ff));
}

// Loading a state fills the playfield RAM without passing through hcastle_pf_video_w, so the
// changed tiles would otherwise not be marked.
void post_load() { tilemap_dirty_all(ALL_TILEMAPS); }

// The second playfield is opaque because it is drawn first and has to cover the frame; the first
// lets pen 0 show what lies below. If either layer could not be made, the start fails before the
// layer is used.
bool video_start_hcastle() {
    K007121_vh_start();
    start_state("hcastle", video, video.gfx_bank, video.tile_base, video.buffer);
    pf_layer[0] = tilemap_new(pf_tile<0, pf1_ram>, scan_halves, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    pf_layer[1] = tilemap_new(pf_tile<1, pf2_ram>, scan_halves, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!pf_layer[0] || !pf_layer[1]) return false;
    tilemap_set_clear_pen(pf_layer[0], 0);
    ss_register_postload_func(post_load);
    return true;
}

// Dirties the layer when the new base differs from the stored one, so it can run every frame for
// the cost of a comparison.
void set_tile_base(int chip, u32 base) {
    if (std::exchange(video.tile_base[chip], base) != base) tilemap_dirty_all(pf_layer[chip]);
}

// Both tile bases must be settled before the layers are rendered, since pf_tile reads them when
// dirty tiles are fetched.
void video_update_hcastle(Bitmap* bitmap, const Rectangle* clip) {
    set_tile_base(0, bit(K007121_register(0, 3), 0) ? 0x2000 : 0);
    const bool upper = bit(video.gfx_bank, 1);
    // The bank's bit 1 adds 0x4000 and the register's bit 0 adds 0x2000, so with both set the
    // second playfield starts at 0x6000.
    set_tile_base(
        1, bit(K007121_register(1, 3), 0) ? (upper ? 0x6000 : 0x2000) : (upper ? 0x4000 : 0));
    for (int chip = 0; chip < 2; ++chip) {
        Tilemap* const layer = pf_layer[chip];
        tilemap_set_flip_flags(layer, K007121_flipped(chip) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
        // Register 1 is the high byte: 0x34 and 0x01 scroll by 0x134, or 308 pixels.
        tilemap_set_row_xscroll(layer, 0,
                                K007121_register(chip, 0) | K007121_register(chip, 1) << 8);
        tilemap_set_col_yscroll(layer, 0, K007121_register(chip, 2));
    }
    // Draws chip 1's list after chip 0's. Bits 4 and 5 of register 6 start the colours at 0, 32,
    // 64 or 96, which is 16 below the same chip's playfield colours.
    const auto sprites = [&] {
        K007121_sprites_draw(0, bitmap, clip, video.buffer[0], 2 * (K007121_register(0, 6) & 0x30),
                             0, (video.gfx_bank & 1u) << 14, -1);
        K007121_sprites_draw(1, bitmap, clip, video.buffer[1], 2 * (K007121_register(1, 6) & 0x30),
                             0, 0, -1);
    };
    tilemap_render(bitmap, clip, pf_layer[1]);
    if (bit(video.gfx_bank, 2)) {
        tilemap_render(bitmap, clip, pf_layer[0]);
        sprites();
    } else {
        sprites();
        tilemap_render(bitmap, clip, pf_layer[0]);
    }
}

// Register 3 takes the half of the sprite RAM that its bit 3 names; 7 flips the playfield.
template <int Chip, MappedRam<u8>& Sprites>
void hcastle_pf_control_w(u32 offset, u8 data) {
    if (offset == 3) {
        // Bit 3 set copies bytes 0 to 0x7ff, clear copies 0x800 to 0xfff, the end of the mapped
        // RAM. The program can then rebuild its list without disturbing what is drawn.
        const u32 from = bit(data, 3) ? 0 : sprite_list_bytes;
        for (u32 i = 0; i < sprite_list_bytes; ++i) video.buffer[Chip][i] = Sprites[from + i];
    }
    // Register 3 is passed on too, because video_update_hcastle reads its bit 0 back.
    K007121_ctrl_w(Chip, offset, data);
}

// --- The board ----------------------------------------------------------------------------------

// 8 KB banks from 0x10000; the register names 32 of them where the ROMs hold 16, and a number
// past them wraps round as the missing address line would make it.
void hcastle_bankswitch_w(u32, u8 data) {
    // The 0x20000 bytes from 0x10000 make the 16 banks, so number 0x13 selects bank 3, at 0x16000.
    bank_select_numbered(1, REGION_TYPE_CPU1, 0x10000, 0x2000, data & 0x1fu);
}

// The data written does not matter, as the command byte travels through the latch. The line is
// held until the Z80 takes the interrupt, and 0xff is the opcode of RST 38h, which interrupt mode
// 0 would execute.
void hcastle_soundirq_w(u32, u8) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

void hcastle_coin_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 6));
    coin_counter_update(1, bit(data, 7));
}

u8 hcastle_gfxbank_r(u32) { return video.gfx_bank; }
// Needs no dirtying here: the next video update compares the resulting tile base with the old one.
void hcastle_gfxbank_w(u32, u8 data) { video.gfx_bank = data; }

// The program idles while the word at 0x18dc points at two bytes of 0xff.
u8 hcastle_speedup_r(u32) {
    // The word is big-endian, so bytes 0x1a and 0x40 point at 0x1a40.
    const u32 address = speedup_word[0] << 8 | speedup_word[1];
    const std::span<const u8> there = memory_host_bytes(0, address);
    // The pointer is whatever the program stored, so the size is tested before the two bytes are
    // read. The RAM byte is returned either way; spinning changes just how long the CPU runs.
    if (there.size() >= 2 && there[0] == 0xff && there[1] == 0xff) cpu_spinuntil_int();
    return speedup_word[0];
}

void hcastle_sound_bank_w(u32, u8 data) {
    // Data 0x09 gives the chip's two channels the banks at 0x20000 and 0x40000. Four such banks
    // span the 0x80000 bytes of samples.
    K007232_set_bank(0, (data & 3u) * 0x20000, bits(data, 2, 2) * 0x20000u);
}

void hcastle_volume_callback(int data) { konami_k007232_split_volume(0, data); }

// clang-format off
constexpr MapRow<u8> hcastle_map[] = {
    {0x0000, 0x0007, {},                hcastle_pf_control_w<0, sprites_0>},
    {0x0020, 0x003f, HANDLER_RAM,       HANDLER_RAM},
    {0x0200, 0x0207, {},                hcastle_pf_control_w<1, sprites_1>},
    {0x0220, 0x023f, HANDLER_RAM,       HANDLER_RAM},
    {0x0400, 0x0400, {},                hcastle_bankswitch_w},
    {0x0404, 0x0404, {},                sound_latch_w},
    {0x0408, 0x0408, {},                hcastle_soundirq_w},
    {0x040c, 0x040c, {},                watchdog_kick_w},
    {0x0410, 0x0410, in_port_0_r,       hcastle_coin_w},
    {0x0411, 0x0411, in_port_1_r,       {}},
    {0x0412, 0x0412, in_port_2_r,       {}},
    {0x0413, 0x0413, in_port_5_r,       {}},
    {0x0414, 0x0414, in_port_4_r,       {}},
    {0x0415, 0x0415, in_port_3_r,       {}},
    {0x0418, 0x0418, hcastle_gfxbank_r, hcastle_gfxbank_w},
    {0x0600, 0x06ff, HANDLER_RAM,       {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x18dc, 0x18dc, hcastle_speedup_r, {}},
    {0x18dc, 0x18dd, {},                {HANDLER_RAM, &speedup_word}},
    {0x0700, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2fff, HANDLER_RAM,       {hcastle_pf_video_w<pf1_ram, 0>, &pf1_ram}},
    {0x3000, 0x3fff, HANDLER_RAM,       {HANDLER_RAM, &sprites_0}},
    {0x4000, 0x4fff, HANDLER_RAM,       {hcastle_pf_video_w<pf2_ram, 1>, &pf2_ram}},
    {0x5000, 0x5fff, HANDLER_RAM,       {HANDLER_RAM, &sprites_1}},
    {0x6000, 0x7fff, HANDLER_BANK1,     HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// The Z80 drives the three sound chips itself. The K051649's block from 0x9800 is cut into four
// rows, one for each kind of register.
constexpr MapRow<u8> hcastle_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9800, 0x987f, {},                K051649_waveform_w},
    {0x9880, 0x9889, {},                K051649_frequency_w},
    {0x988a, 0x988e, {},                K051649_volume_w},
    {0x988f, 0x988f, {},                K051649_keyonoff_w},
    {0xa000, 0xa000, YM3812_status_0_r, YM3812_select_0_w},
    {0xa001, 0xa001, {},                YM3812_data_0_w},
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xc000, 0xc000, {},                hcastle_sound_bank_w},
    {0xd000, 0xd000, sound_latch_r,     {}},
};
// clang-format on

constexpr GraphicsDecodeEntry hcastle_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_paired_nibble_char_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &konami8_paired_nibble_char_layout, 2048, 128},
};

constexpr K007232Interface hcastle_k007232{.num_chips = 1,
                                           .bank = {REGION_TYPE_SOUND1},
                                           .volume = {level_pair(44, 50)},
                                           .portwritehandler = {hcastle_volume_callback}};
constexpr YM3812Interface hcastle_ym3812{.num = 1, .baseclock = 3'579'545, .mixing_level = {35}};
constexpr K051649Interface hcastle_k051649{.master_clock = 1'789'772, .volume = 45};

// The order of the CPUs matters, since handlers address them by number: 0 in hcastle_speedup_r, 1
// in hcastle_soundirq_w. The Z80 is given no vertical blank interrupt.
void construct_hcastle(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_KONAMI, 3'000'000)->memory(hcastle_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(hcastle_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = hcastle_graphics;
    // The 4096 lookup entries are 128 codes of 16 pens for each of the two graphics sets, which is
    // why the second set starts at 2048.
    mdesc_set_palette(md, 128, 4096, palette_init_K007121_pair);
    mdesc_set_video(md, video_start_hcastle, video_update_hcastle);
    mdesc_add_sound(md, "k007232", hcastle_k007232);
    mdesc_add_sound(md, "ym3812", hcastle_ym3812);
    mdesc_add_sound(md, "k051649", hcastle_k051649);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto hcastle_ports = join(
    konami_service_port,
    konami_player(1),
    konami_player(2),
    port(on_when_low(0x01, "Unused SW 1-0"), on_when_low(0x02, "Unused SW 1-1"),
         cabinet(0x04, 0x00),
         dip(0x18, "Difficulty", {{0x18, "Easy"}, {0x10, "Normal", is_default}, {0x08, "Hard"},
                                  {0x00, "Hardest"}}),
         dip(0x60, "Damage", {{0x60, "Small"}, {0x40, "Normal", is_default}, {0x20, "Big"},
                              {0x00, "Biggest"}}),
         konami_demo_sounds),
    konami_coinage_no_zero,
    port(konami_flip_controls_service,
         dip(0x08, "Allow Continue", {{0x08, "Yes", is_default}, {0x00, "No"}}),
         active_low(0xf0, IPT_UNUSED)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program and its banks, the sound program, the two chips' tiles, the lookup PROMs and
// the K007232's samples.
constexpr auto hcastle_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("", 0x8000, 0x8000),
    rom_load("", 0x10000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0x0000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x100000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x500), rom_series(0x000, 0x100, {"", "", "", "", ""}),
    rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord hcastle{"hcastle", "", "1988", "Haunted Castle (version M)", "Konami",
    construct_hcastle, hcastle_ports, hcastle_roms, ORIENT_ROT0};

// The clones override nothing but name and title, so they share the parent's machine, ports and
// ROM layout.
constexpr GameRecord games[] = {
    hcastle,
    clone_of(hcastle, "hcastleo", "Haunted Castle (version K)"),
    clone_of(hcastle, "hcastlej", "Akuma-Jou Dracula (Japan version P)"),
    clone_of(hcastle, "hcastljo", "Akuma-Jou Dracula (Japan version N)"),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other translation units.
extern const GameTable hcastle_games{games};

}  // namespace vesk
