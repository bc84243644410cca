// Konami's boards of 1987 with a single K007121 and an HD6309: one scrolling playfield, a fixed
// strip of five tile columns at the left edge, and the K007121's sprites.
// - MX5000 / Flak Attack: a Z80 plays a YM2151 and a K007232; the I/O sits behind an LS138.
// - Fast Lane: no sound CPU; the HD6309 drives two K007232s itself and has a K051733, and the
//   playfield scrolls by the row.
// - Labyrinth Runner: no sound CPU; two YM2203s, which read switches on their ports, and a
//   K051733.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/k007232.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k007121.h"
#include "drivers/konami/k051733.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/konami_sound.h"

namespace vesk {
namespace {

// Each tilemap has 2 KB: attributes, then codes.
MappedRam<u8> playfield_ram;
// The Fast Lane and Labyrinth Runner maps attach this. MX5000 leaves it alone and keeps its strip
// in the second 2 KB of playfield_ram.
MappedRam<u8> strip_ram;
MappedRam<u8> sprite_ram;
MappedRam<u8> register_ram;  // Fast Lane's, with the row scrolls at 0x20

struct {
    bool irq_enable = false;  // MX5000's
} board;

// start_layers fills in both pointers. The RAM write handlers mark tiles through them, and the
// tile callbacks read the RAM back when a marked tile is next needed.
Tilemap* playfield = nullptr;
Tilemap* strip = nullptr;

// --- What the three boards share ----------------------------------------------------------------

u32 playfield_code(u8 attribute, u8 code) {
    // The attribute picks a bank of 256 tiles through the K007121's registers, so the result
    // depends on more than the two RAM bytes. With bank 3 and code 0x12 it is 3 * 256 + 18 = 786.
    return code + 256 * K007121_playfield_bank(0, attribute);
}

// Tiles land in the odd palettes of palette_init_labyrunr. Attribute 5 with register 6 at 0x10
// gives 5 + 16 + 32 = 53; at 16 pens a colour that is table entry 848, inside palette 3
// (768-1023). The highest result is 7 + 16 + 96 = 119, within the 128 colours decoded.
u32 layer_color(u8 attribute) {
    return (attribute & 7u) + 16 + 2 * (K007121_register(0, 6) & 0x30u);
}

// Restored memory does not pass through the write handlers that mark single tiles, so after a load
// each cached tile has to be built again.
void post_load() { tilemap_dirty_all(ALL_TILEMAPS); }

// Both layers are 32 by 32 tiles stored by rows, so tile index = row * 32 + column, 0 to 0x3ff.
// The callbacks use that index directly as the offset of the attribute byte, with the code byte
// 0x400 above it.
bool start_layers(tile_info_callback playfield_tile, tile_info_callback strip_tile) {
    K007121_vh_start();
    playfield = tilemap_new(playfield_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    strip = tilemap_new(strip_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    // The calls below use both pointers, so a failed allocation has to leave here; the false
    // result goes back through the game's video start function.
    if (!playfield || !strip) return false;
    K007121_mirror_within_visible_area(playfield);
    K007121_mirror_within_visible_area(strip);
    ss_register_postload_func(post_load);
    return true;
}

// The playfield right of x 40 under the sprites, then the strip at the left; register 7's flip
// turns both layers with the sprites.
void draw_board(Bitmap* bitmap, const Rectangle* clip, int sprite_color) {
    // The caller must have set the playfield's horizontal scroll already, because the three games
    // work it out differently. Flip and vertical scroll are common to them and are set here, ahead
    // of the first render.
    K007121_set_layer_flip(playfield, 0);
    K007121_set_layer_flip(strip, 0);
    const K007121StripClips clips = K007121_strip_clips(0, *clip);
    tilemap_set_col_yscroll(playfield, 0, K007121_register(0, 2));
    tilemap_render(bitmap, &clips.playfield, playfield);
    K007121_sprites_draw(0, bitmap, clip, sprite_ram.span(), sprite_color, 40, 0, -1);
    // Drawn last and opaque: sprites are clipped to the whole area, not to the playfield, so the
    // strip has to cover whatever part of them reaches the left edge.
    tilemap_render(bitmap, &clips.strip, strip);
}

// Layer is a reference to the pointer variable, not its value. That lets the constant memory maps
// name this handler before the tilemaps exist; the pointer is read at each write.
template <MappedRam<u8>& Ram, Tilemap*& Layer>
void layer_ram_w(u32 offset, u8 data) {
    // Games often rewrite the same value, and an unchanged byte needs no tile rebuilt.
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    // Attribute and code of one tile lie 0x400 apart, so the mask brings both to the same index:
    // offsets 0x123 and 0x523 each mark tile 0x123.
    tilemap_dirty_tile(Layer, offset & 0x3ff);
}

// Of the frame's `Calls` interrupts, counted from its first: an IRQ at the first while register
// 7's bit 1 allows it, an NMI at each odd-numbered one (the last, at vertical blank, among them)
// while its bit 0 does.
template <int Calls>
void k007121_interrupt() {
    // cpu_getiloops counts down to 0, so this turns it into a count up from 0. With 8 calls, a
    // remaining count of 7 gives call 0 and a remaining count of 0 gives call 7.
    const int call = Calls - 1 - cpu_getiloops();
    const u8 control = K007121_register(0, 7);
    if (call == 0) {
        // A held line stays raised until the CPU takes the interrupt, so an IRQ that arrives while
        // the CPU masks it is not lost.
        if (bit(control, 1)) cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_HOLD);
    } else if (call % 2 == 1 && bit(control, 0)) {
        // Call 0 is even, so the IRQ and an NMI never fall on the same call. Eight calls give up
        // to four NMIs a frame, at 1, 3, 5 and 7; sixteen give up to eight.
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// The last number is how many colours are decoded, and it must agree with the lookup table's size:
// 1024 colours of 16 pens are the 16384 entries that construct_fastlane asks for.
constexpr GraphicsDecodeEntry k007121_graphics_1024[] = {
    {REGION_TYPE_GFX1, 0, &konami8_paired_nibble_char_layout, 0, 1024},
};
// 128 colours of 16 pens use 2048 entries, exactly those that palette_init_labyrunr fills.
constexpr GraphicsDecodeEntry k007121_graphics_128[] = {
    {REGION_TYPE_GFX1, 0, &konami8_paired_nibble_char_layout, 0, 128},
};
// 32 colours of 16 pens cover the 512 palette entries. MX5000's tiles add 16 to their colour and
// so take the upper 256.
constexpr GraphicsDecodeEntry k007121_graphics_32[] = {
    {REGION_TYPE_GFX1, 0, &konami8_paired_nibble_char_layout, 0, 32},
};

// The visible area is 280 by 224: five strip columns (40 pixels) and thirty playfield columns
// (240).
void construct_k007121_board(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 296, 256, {0, 279, 16, 239});
}

// --- MX5000 / Flak Attack -----------------------------------------------------------------------

bool playfield_still() { return K007121_register(0, 0) == 0 && K007121_register(0, 2) == 0; }

// Code 0 of colour 0x0d stands for a clear tile while the playfield does not scroll.
void flkatck_playfield_tile(u32 i) {
    const u8 a = playfield_ram[i];
    // The whole attribute byte is compared, so 0x2d, the same colour with the flip bit set, is
    // treated as an ordinary tile. The code byte plays no part in the test.
    const bool blank = a == 0x0d && playfield_still();
    // A blank tile takes its code without the bank, so code 0 becomes tile 0 whatever bank the
    // registers select. Otherwise the bank is added as usual.
    const u32 code = blank ? playfield_ram[i + 0x400] : playfield_code(a, playfield_ram[i + 0x400]);
    tile_info_set(0, code, (a & 0x0fu) + 16, bit(a, 5) ? TILEINFO_FLIP_Y : 0);
}

// The strip's bytes follow the playfield's in the same RAM. No bank is added, so the strip can
// show tiles 0-255 only.
void flkatck_strip_tile(u32 i) {
    const u8 a = playfield_ram[0x800 + i];
    tile_info_set(0, playfield_ram[0xc00 + i], (a & 0x0fu) + 16);
}

bool video_start_flkatck() { return start_layers(flkatck_playfield_tile, flkatck_strip_tile); }

void video_update_flkatck(Bitmap* bitmap, const Rectangle* clip) {
    // The 40 pixels are the strip's width. With the register at 0 the scroll is -40, which puts
    // the playfield's column 0 at x 40, just right of the strip.
    tilemap_set_row_xscroll(playfield, 0, K007121_register(0, 0) - 40);
    draw_board(bitmap, clip, 0);
}

// The playfield's 2 KB, then the strip's; the sprites from 0x1000.
void flkatck_k007121_w(u32 offset, u8 data) {
    if (playfield_ram[offset] == data) return;
    playfield_ram[offset] = data;
    // Bit 11 tells the two 2 KB halves apart, and the mask then drops both it and the
    // attribute/code bit: offsets 0x805 and 0xc05 both mark strip tile 5.
    tilemap_dirty_tile(bit(offset, 11) ? strip : playfield, offset & 0x3ff);
}

// A scroll that starts or stops changes which tiles stand for clear ones.
void flkatck_K007121_regs_w(u32 offset, u8 data) {
    // flkatck_interrupt tests this copy of the bit, not the chip's register.
    if (offset == 7) board.irq_enable = bit(data, 1);
    // This has to be sampled before the register write, since playfield_still reads the registers;
    // taken afterwards it would always match and no change would be noticed.
    const bool was_still = playfield_still();
    K007121_ctrl_w(0, offset, data);
    // Going from one non-zero scroll to another leaves the blank tiles as they are, so the full
    // rebuild is kept for the moments when stillness begins or ends.
    if (playfield_still() != was_still) tilemap_dirty_all(playfield);
}

void flkatck_interrupt() {
    if (board.irq_enable) cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_HOLD);
}

// The LS138 decodes address bits 2-4.
u8 flkatck_ls138_r(u32 offset) {
    const bool odd = bit(offset, 0);
    switch (bits(offset, 2, 3)) {
    // Offsets 0 and 1 read ports 4 and 5, the two players; offsets 2 and 3 read ports 2 and 3, the
    // last switches and the system port.
    case 0: return u8(input_port_read(bit(offset, 1) ? 2 + odd : 4 + odd));
    // The order is reversed here: offset 6 reads port 1 and offset 7 reads port 0. Offsets 4 and 5
    // read 0.
    case 1: return bit(offset, 1) ? u8(input_port_read(1 - odd)) : 0;
    default: return 0;
    }
}

// Banks 0-2 of 8 KB of ROM from 0x10000, which writes do not reach; number 3 leaves the bank as
// it was.
void flkatck_ls138_w(u32 offset, u8 data) {
    switch (bits(offset, 2, 3)) {
    case 4:
        coin_counter_update(0, bit(data, 3));
        coin_counter_update(1, bit(data, 4));
        // A value of 2 in the low bits maps 0x14000. The counters above are updated from the same
        // byte even when the bank stays put.
        if ((data & 3) != 3) bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 3u) * 0x2000);
        break;
    // The latch and the interrupt are separate writes, at 0x414 and 0x418. The program must fill
    // the latch first, so that the Z80 finds the new byte when the interrupt makes it look.
    case 5: sound_latch_w(0, data); break;
    // 0xff is the vector byte; a Z80 in interrupt mode 0 executes it as RST 38h, the same address
    // that mode 1 jumps to.
    case 6: cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); break;
    case 7: watchdog_kick_w(0, data); break;
    default: break;
    }
}

// irq_enable is set by a write to register 7 and nothing else here rebuilds it, so it has to be
// part of the saved state.
void machine_start_flkatck() { start_state("flkatck", board, board.irq_enable); }

// The first channel plays from the lower 128 KB of the 256 KB sample ROM and the second from the
// upper. No write handler changes this later, so it is set at reset.
void machine_init_flkatck() { K007232_set_bank(0, 0, 0x20000); }

void flkatck_volume_callback(int data) { konami_k007232_split_volume(0, data); }

// clang-format off
constexpr MapRow<u8> flkatck_map[] = {
    {0x0000, 0x0007, {},              flkatck_K007121_regs_w},
    {0x0400, 0x041f, flkatck_ls138_r, flkatck_ls138_w},
    {0x0800, 0x0bff, HANDLER_RAM,     {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0x1000, 0x1fff, HANDLER_RAM,     HANDLER_RAM},
    {0x2000, 0x2fff, HANDLER_RAM,     {flkatck_k007121_w, &playfield_ram}},
    {0x3000, 0x3fff, HANDLER_RAM,     {HANDLER_RAM, &sprite_ram}},
    {0x4000, 0x5fff, HANDLER_BANK1,   HANDLER_ROM},
    {0x6000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

// The latch at 0xa000 is the Z80's one source of commands from the HD6309; the two CPUs share no
// RAM.
constexpr MapRow<u8> flkatck_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9001, HANDLER_RAM,       HANDLER_RAM},
    {0x9004, 0x9004, HANDLER_RAM,       {}},
    {0x9006, 0x9006, {},                HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xc000, 0xc000, YM2151_status_0_r, YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
};
// clang-format on

constexpr YM2151Interface flkatck_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(100, 100)}};
constexpr K007232Interface flkatck_k007232{.num_chips = 1,
                                           .bank = {REGION_TYPE_SOUND1},
                                           .volume = {level_pair(50, 50)},
                                           .portwritehandler = {flkatck_volume_callback}};

void construct_flkatck(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)
        ->memory(flkatck_map)
        .vblank_irq(flkatck_interrupt);
    // The order of these calls numbers the CPUs. The audio CPU must come second, because
    // flkatck_ls138_w raises its interrupt on CPU 1.
    mdesc_add_cpu(md, "audio", CPU_Z80, 3'579'545)->memory(flkatck_sound_map);
    construct_k007121_board(md);
    // The CPUs take turns ten times a frame, so the Z80 can answer a sound command well before the
    // frame ends. The two single-CPU boards have no need of this.
    md.slices_per_frame = 10;
    md.machine_start_fn = machine_start_flkatck;
    md.machine_reset_fn = machine_init_flkatck;
    md.gfx_decode_list = k007121_graphics_32;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, video_start_flkatck, video_update_flkatck);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym2151", flkatck_ym2151);
    mdesc_add_sound(md, "k007232", flkatck_k007232);
}

// --- Fast Lane ----------------------------------------------------------------------------------

void fastlane_playfield_tile(u32 i) {
    const u8 a = playfield_ram[i];
    // The attribute's low four bits choose a lookup table, and the added 1 chooses palette bank 1.
    // Attribute 3 gives colour 193: table 3, palette entries 16-31.
    tile_info_set(0, playfield_code(a, playfield_ram[i + 0x400]), 64 * (a & 0x0fu) + 1);
}

void fastlane_strip_tile(u32 i) {
    const u8 a = strip_ram[i];
    // Without the 1 the strip uses palette bank 0, entries 0-15, through the same sixteen tables
    // as the playfield.
    tile_info_set(0, playfield_code(a, strip_ram[i + 0x400]), 64 * (a & 0x0fu));
}

bool video_start_fastlane() {
    if (!start_layers(fastlane_playfield_tile, fastlane_strip_tile)) return false;
    // 32 groups over 256 lines make one scroll value for each row of tiles. It must follow
    // start_layers, which creates the tilemap.
    tilemap_set_scroll_row_count(playfield, 32);
    return true;
}

void video_update_fastlane(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 row = 0; row < 32; ++row) {
        // Register 0 moves all rows together and each row's byte adds to it: a register of 0x10
        // and a byte of 8 give 24 - 40 = -16.
        tilemap_set_row_xscroll(playfield, int(row),
                                K007121_register(0, 0) + register_ram[0x20 + row] - 40);
    }
    draw_board(bitmap, clip, 0);
}

// Registers 0-7 are the K007121's; the rest of the 96 bytes are RAM.
void fastlane_k007121_regs_w(u32 offset, u8 data) {
    if (offset < 8) {
        // These eight bytes go to the chip and not into register_ram, although the map reads the
        // whole range from register_ram.
        K007121_ctrl_w(0, offset, data);
    } else {
        register_ram[offset] = data;
    }
}

// Banks of 16 KB from 0x10000, and the second K007232's half of its samples.
void fastlane_bankswitch_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // Bits 2 and 3 form the bank number, 0 to 3: data 0x0c selects 3 and maps 0x1c000.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + bits(data, 2, 2) * 0x4000u);
    const u32 samples = bit(data, 4) * 0x40000u;
    // Both channels of the second chip move together between the two 256 KB halves of its 512 KB
    // of samples. The first chip's bank is not touched.
    K007232_set_bank(1, samples, samples);
}

// Address line 0 reaches the K007232s inverted.
template <int Chip>
u8 fastlane_K007232_read_r(u32 offset) {
    // CPU address 0x0d00 reaches register 1 and 0x0d01 register 0. The flipped offsets stay within
    // 0-13, because 12 and 13 swap with each other.
    return K007232_read_reg(offset ^ 1, Chip);
}
template <int Chip>
void fastlane_K007232_write_w(u32 offset, u8 data) {
    K007232_write_reg(offset ^ 1, data, Chip);
}

// The sound chip's callback receives just the data byte, so the chip number is fixed in the
// template argument, one instance for each chip.
template <int Chip>
void fastlane_volume_callback(int data) {
    konami_k007232_split_volume(Chip, data);
}

// Colour code k takes palette bank k & 63 through lookup table k >> 6.
void palette_init_fastlane(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // Undersized spans would be read or written out of bounds below; in that case the table is
    // left as it was.
    if (prom.size() < 0x100 || colortable.size() < 16384) return;
    for (u32 t = 0; t < 16; ++t) {
        for (u32 j = 0; j < 1024; ++j) {
            // The upper bits of j keep the palette bank and the PROM replaces the pen. For table 2
            // and j = 0x35, entry 2101 becomes 0x30 plus the low four bits of PROM byte 0x25.
            colortable[t * 1024 + j] = u16((j & 0x3f0) | (prom[16 * t + (j & 0x0f)] & 0x0fu));
        }
    }
}

// clang-format off
constexpr MapRow<u8> fastlane_map[] = {
    {0x0000, 0x005f, HANDLER_RAM,                 {fastlane_k007121_regs_w, &register_ram}},
    {0x0800, 0x0800, in_port_2_r,                 {}},
    {0x0801, 0x0801, in_port_5_r,                 {}},
    {0x0802, 0x0802, in_port_4_r,                 {}},
    {0x0803, 0x0803, in_port_3_r,                 {}},
    {0x0900, 0x0900, in_port_0_r,                 {}},
    {0x0901, 0x0901, in_port_1_r,                 {}},
    {0x0b00, 0x0b00, {},                          watchdog_kick_w},
    {0x0c00, 0x0c00, {},                          fastlane_bankswitch_w},
    {0x0d00, 0x0d0d, fastlane_K007232_read_r<0>,  fastlane_K007232_write_w<0>},
    {0x0e00, 0x0e0d, fastlane_K007232_read_r<1>,  fastlane_K007232_write_w<1>},
    {0x0f00, 0x0f1f, K051733_r,                   K051733_w},
    {0x1000, 0x17ff, HANDLER_RAM,                 {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x1800, 0x1fff, HANDLER_RAM,                 HANDLER_RAM},
    {0x2000, 0x27ff, HANDLER_RAM,                 {layer_ram_w<playfield_ram, playfield>, &playfield_ram}},
    {0x2800, 0x2fff, HANDLER_RAM,                 {layer_ram_w<strip_ram, strip>, &strip_ram}},
    {0x3000, 0x3fff, HANDLER_RAM,                 {HANDLER_RAM, &sprite_ram}},
    {0x4000, 0x7fff, HANDLER_BANK1,               HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,                 HANDLER_ROM},
};
// clang-format on

constexpr K007232Interface fastlane_k007232{
    .num_chips = 2,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .volume = {level_pair(50, 50), stereo_levels(50, 50)},
    .portwritehandler = {fastlane_volume_callback<0>, fastlane_volume_callback<1>}};

void machine_start_k051733() { K051733_start(); }

void construct_fastlane(MachineDescription& md) {
    // Sixteen calls a frame must match the template argument, since k007121_interrupt works out
    // its position from it.
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)
        ->memory(fastlane_map)
        .vblank_irq(k007121_interrupt<16>, 16);
    construct_k007121_board(md);
    md.machine_start_fn = machine_start_k051733;
    md.gfx_decode_list = k007121_graphics_1024;
    // The 2 KB of palette RAM at 0x1000 holds 1024 two-byte colours; the 16384 entries are sixteen
    // tables of 1024.
    mdesc_set_palette(md, 1024, 16384, palette_init_fastlane);
    mdesc_set_video(md, video_start_fastlane, video_update_fastlane);
    mdesc_add_sound(md, "k007232", fastlane_k007232);
}

// --- Labyrinth Runner ---------------------------------------------------------------------------

template <MappedRam<u8>& Ram>
void labyrunr_tile(u32 i) {
    const u8 a = Ram[i];
    tile_info_set(0, playfield_code(a, Ram[i + 0x400]), layer_color(a));
}

bool video_start_labyrunr() {
    return start_layers(labyrunr_tile<playfield_ram>, labyrunr_tile<strip_ram>);
}

void video_update_labyrunr(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(playfield, 0, K007121_register(0, 0) - 40);
    // The base is 0, 32, 64 or 96, which at 16 pens a colour starts an even palette of the lookup
    // table. layer_color adds 16 to the same amount, so the tiles use the odd palette that
    // follows.
    draw_board(bitmap, clip, 2 * (K007121_register(0, 6) & 0x30));
}

// 16 KB banks from 0x10000: the register names eight where the ROMs hold six, and a number past
// them wraps round them.
void labyrunr_bankswitch_w(u32, u8 data) {
    // Bits 5-7 have no use in this handler, so a game that sets one is reported on screen and the
    // write then carries on as normal.
    if (data & 0xe0) ui_popup_message("bankswitch %02x", data);
    // The six banks fill 0x10000-0x27fff, so numbers 6 and 7 select banks 0 and 1.
    bank_select_numbered(1, REGION_TYPE_CPU1, 0x10000, 0x4000, data & 7u);
    coin_counter_update(0, bit(data, 3));
    coin_counter_update(1, bit(data, 4));
}

// The odd palettes are the tiles' own; the even ones take the sprites' pens through the PROM, a
// pen that looks up 0 staying clear.
void palette_init_labyrunr(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x100 || colortable.size() < 2048) return;
    for (u32 p = 0; p < 8; ++p) {
        for (u32 j = 0; j < 256; ++j) {
            const u32 t = prom[j] & 0x0fu;
            // With p = 3 and j = 0x25 the entry is 0x35: the pen passes straight through. With p =
            // 2 and a PROM value of 5 it is 37, while a PROM value of 0 gives entry 0 in place of
            // 32.
            colortable[p * 256 + j] = u16(p % 2 ? p << 4 | (j & 0x0f) : t ? 16 * p + t : 0);
        }
    }
}

// clang-format off
constexpr MapRow<u8> labyrunr_map[] = {
    {0x0000, 0x0007, {},                K007121_ctrl_0_w},
    {0x0020, 0x005f, HANDLER_RAM,       HANDLER_RAM},
    {0x0800, 0x0800, YM2203_data_0_r,   YM2203_data_0_w},
    {0x0801, 0x0801, YM2203_status_0_r, YM2203_select_0_w},
    {0x0900, 0x0900, YM2203_data_1_r,   YM2203_data_1_w},
    {0x0901, 0x0901, YM2203_status_1_r, YM2203_select_1_w},
    {0x0a00, 0x0a00, in_port_5_r,       {}},
    {0x0a01, 0x0a01, in_port_4_r,       {}},
    {0x0b00, 0x0b00, in_port_3_r,       {}},
    {0x0c00, 0x0c00, {},                labyrunr_bankswitch_w},
    {0x0d00, 0x0d1f, K051733_r,         K051733_w},
    {0x0e00, 0x0e00, {},                watchdog_kick_w},
    {0x1000, 0x10ff, HANDLER_RAM,       {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x1800, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2fff, HANDLER_RAM,       {HANDLER_RAM, &sprite_ram}},
    {0x3000, 0x37ff, HANDLER_RAM,       {layer_ram_w<playfield_ram, playfield>, &playfield_ram}},
    {0x3800, 0x3fff, HANDLER_RAM,       {layer_ram_w<strip_ram, strip>, &strip_ram}},
    {0x4000, 0x7fff, HANDLER_BANK1,     HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface labyrunr_ym2203{
    .num = 2,
    .baseclock = 3'000'000,
    .mixing_level = {level_pair(40, 80), level_pair(40, 80)},
    .portAread = {in_port_0_r},
    .portBread = {in_port_1_r, in_port_2_r},
};

void construct_labyrunr(MachineDescription& md) {
    // Eight calls here and in the template argument; the two numbers have to change together.
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)
        ->memory(labyrunr_map)
        .vblank_irq(k007121_interrupt<8>, 8);
    construct_k007121_board(md);
    md.machine_start_fn = machine_start_k051733;
    md.gfx_decode_list = k007121_graphics_128;
    // The 256 bytes of palette RAM hold 128 colours, the eight palettes of 16 that the lookup
    // table refers to.
    mdesc_set_palette(md, 128, 4096, palette_init_labyrunr);
    mdesc_set_video(md, video_start_labyrunr, video_update_labyrunr);
    mdesc_add_sound(md, "ym2203", labyrunr_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto four_lives(const char* const (&lives)[4], u16 default_value) {
    // Each game passes its own texts and the switch value that is its default; the comparisons
    // mark the matching entry. The texts run from switch value 3 down to 0.
    return dip(0x03, "Lives",
               {{0x03, lives[0], default_value == 0x03},
                {0x02, lives[1], default_value == 0x02},
                {0x01, lives[2], default_value == 0x01},
                {0x00, lives[3], default_value == 0x00}});
}

// Each list is read against that falling order. The defaults, 0x01 here and 0x02 for the other
// two, all come out as "3".
constexpr const char* flkatck_lives[4] = {"1", "2", "3", "5"};
constexpr const char* fastlane_lives[4] = {"2", "3", "4", "7"};
constexpr const char* labyrunr_lives[4] = {"2", "3", "5", "7"};

// clang-format off
constexpr auto flkatck_ports = join(
    konami_coinage_no_zero,
    port(four_lives(flkatck_lives, 0x01), cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life", {{0x18, "30000 70000"}, {0x10, "40000 80000", is_default},
                                  {0x08, "30000"}, {0x00, "40000"}}),
         dip(0x60, "Difficulty", {{0x60, "Easy"}, {0x40, "Normal", is_default},
                                  {0x20, "Difficult"}, {0x00, "Very difficult"}}),
         konami_demo_sounds),
    port(konami_flip_controls_service, unknown_settings<0x08>("Unknown"),
         active_low(0xf0, IPT_UNUSED)),
    konami_system_port,
    konami_player(1),
    konami_player(2));

// The order of the ports is their number: the in_port_N_r handlers in the map count from the
// coinage switches at 0 to player 2 at 5.
constexpr auto fastlane_ports = join(
    konami_coinage_no_zero,
    port(four_lives(fastlane_lives, 0x02), unknown_settings<0x04>("Unknown"),
         dip(0x18, "Bonus Life", {{0x18, "20000 100000", is_default}, {0x10, "30000 150000"},
                                  {0x08, "20000"}, {0x00, "30000"}}),
         unknown_switches<0xe0>()),
    port(on_when_low(0x01, "Flip Screen"), unknown_settings<0x02>("Unknown"), service_mode(0x04),
         unknown_settings<0x08>("Unknown"), active_low(0xf0, IPT_UNUSED)),
    konami_system_port,
    konami_player(1),
    konami_player(2));

// The start buttons sit in bit 7 of the players' own ports, which is why the port with the coins
// has none.
constexpr auto labyrunr_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0x40, IPT_UNUSED), active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

// Ports 0 to 2, the switches, are reached through the YM2203s' port reads; ports 3 to 5 are read
// directly at 0x0b00, 0x0a01 and 0x0a00.
constexpr auto labyrunr_ports = join(
    konami_coinage_no_zero,
    port(four_lives(labyrunr_lives, 0x02), cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life", {{0x18, "30000 70000", is_default}, {0x10, "40000 80000"},
                                  {0x08, "40000"}, {0x00, "50000"}}),
         dip(0x60, "Difficulty", {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Hard"},
                                  {0x00, "Hardest"}}),
         konami_demo_sounds),
    port(konami_flip_controls_service,
         dip(0x08, "Continues", {{0x08, "3", is_default}, {0x00, "5"}}),
         active_low(0xf0, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
         active_low(0x04, IPT_SERVICE1), active_low(0xf8, IPT_UNUSED)),
    labyrunr_player(1),
    labyrunr_player(2));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto flkatck_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load("", 0x6000, 0xa000),
         rom_load("", 0x10000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000)));

// The program and its banks, the tiles, sixteen lookup tables of sixteen entries, and the two
// K007232s' samples.
constexpr auto fastlane_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x21000), rom_load("", 0x8000, 0x8000),
    rom_load("", 0x10000, 0x10000), rom_image(REGION_TYPE_GFX1, "", 0x80000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x100), rom_image(REGION_TYPE_SOUND1, "", 0x20000),
    rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// The 0x18000 bytes loaded at 0x10000 are the six 16 KB banks. There is no sample region, as the
// YM2203s synthesise their sound.
constexpr auto labyrunr_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("", 0x8000, 0x8000),
    rom_load("", 0x10000, 0x18000), rom_image(REGION_TYPE_GFX1, "", 0x40000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "", 0x100)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord mx5000{"mx5000", "", "1987", "MX5000", "Konami",
    construct_flkatck, flkatck_ports, flkatck_roms, ORIENT_ROT0};
// This is a named record because the games table uses it twice, as an entry and as the parent of
// its clone.
constexpr GameRecord tricktrp{"tricktrp", "", "1987", "Trick Trap (World?)", "Konami",
    construct_labyrunr, labyrunr_ports, labyrunr_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    mx5000,
    clone_of(mx5000, "flkatck", "Flak Attack (Japan)"),
    {"fastlane", "", "1987", "Fast Lane", "Konami",
     construct_fastlane, fastlane_ports, fastlane_roms, ORIENT_ROT0},
    tricktrp,
    clone_of(tricktrp, "labyrunr", "Labyrinth Runner (Japan)"),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable flkatck_games{games};

}  // namespace vesk
