/*
 * Adapts the CPUs' bus accesses, interrupts and serial lines to chips that several boards have in
 * common. `tmnt_video` carries the colour bases and the layer order, `board` the sound NMI's timer
 * and the EEPROM's read count. On boards with a K053251, tmnt_k053251_layers() has to run first in
 * a frame, since the tile callback, tmnt_draw_sorted_layers() and the sprite mask read what it
 * leaves in `tmnt_video`. tmnt_board_start() has to precede tmnt_sound_arm_nmi_w(), which arms the
 * timer created there.
 */
#include "drivers/konami/tmnt_board.h"

#include "drivers/driver.h"
#include "drivers/konami/k053251.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {

TmntVideo tmnt_video;

namespace {

struct {
    int sound_cpu = 1;
    Timer* sound_nmi = nullptr;
    int init_eeprom_count = 0;
} board;

// Drops bit 11 and closes the gap it leaves: words 0x1005 and 0x1805 both give 0x805. The result
// stays below 0x2000, so adding 0x2000 for a low byte never lands on a high byte's offset.
constexpr u32 fold_k052109(u32 offset) { return (offset & 0x3000) >> 1 | (offset & 0x7ff); }

void sound_nmi_cb(int) { cpu_set_irq_line(board.sound_cpu, NMI_LINE, LINE_ASSERT); }

}  // namespace

// --- The K052109 --------------------------------------------------------------------------------

u16 tmnt_K052109_word_r(u32 offset, u16 mem_mask) {
    return K052109_word_r(fold_k052109(offset), mem_mask);
}

void tmnt_K052109_word_w(u32 offset, u16 data, u16 mem_mask) {
    K052109_word_w(fold_k052109(offset), data, mem_mask);
}

void punkshot_K052109_word_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 folded = fold_k052109(offset);
    if (accessing_high_byte(mem_mask)) {
        K052109_w(folded, high_byte(data));
    } else if (accessing_low_byte(mem_mask)) {
        K052109_w(folded + 0x2000, low_byte(data));
    }
}

// --- Colours and layers -------------------------------------------------------------------------

void tmnt_tile_callback(K052109Tile& tile) {
    const u32 color = tile.color;
    // Colour byte 0x5d with bank 0 adds 0x1d00 to the code and leaves colour 2 above the layer's
    // base.
    tile.code |=
        (color & 0x03) << 8 | (color & 0x10) << 6 | (color & 0x0c) << 9 | u32(tile.bank) << 13;
    tile.color = u32(wrapped(tmnt_video.layer_colorbase, u32(tile.layer))) + ((color & 0xe0) >> 5);
}

void tmnt_k053251_layers(const TmntLayerInputs& inputs) {
    tmnt_video.bg_colorbase = K053251_get_palette_index(K053251_CI0);
    tmnt_video.sprite_colorbase = K053251_get_palette_index(K053251_CI1);
    std::array<int, 3> layerpri{};
    for (int layer = 0; layer < 3; ++layer) {
        tmnt_video.layer_colorbase[layer] = K053251_get_palette_index(inputs.colors[layer]);
        layerpri[layer] = K053251_get_priority(inputs.priorities[layer]);
    }
    // The loop has just rewritten this base, so the offset does not pile up from frame to frame.
    tmnt_video.layer_colorbase[1] += inputs.layer1_offset;
    tmnt_video.layers = K053251_sort_layers(layerpri);
}

void tmnt_draw_sorted_layers(Bitmap* bitmap, const Rectangle* clip, u32 back_flags) {
    bitmap_fill(priority_map, 0, clip);
    constexpr u32 priorities[3] = {1, 2, 4};
    for (int n = 0; n < 3; ++n) {
        K052109_tilemap_draw(bitmap, clip, tmnt_video.layers.order[n], n == 0 ? back_flags : 0,
                             priorities[n]);
    }
}

u32 tmnt_sprite_priority_mask(u32 color) {
    // Colour bits 5-6 become priority bits 3-4 beside a fixed 0x20: colour 0x40 gives priority
    // 0x30.
    return k053251_sprite_mask(int(0x20 | (color & 0x60) >> 2), tmnt_video.layers);
}

void tmnt_paletteram_word_w(u32 offset, u16 data, u16 mem_mask) {
    // Merged first, so that a write to either word rebuilds the colour from both: words 4 and 5
    // make colour 2.
    paletteram16_merge(offset, data, mem_mask);
    const u16 high = paletteram16[offset & ~1u], low = paletteram16[offset | 1];
    palette_set_packed(offset / 2, make_word(low_byte(high), low_byte(low)), "xBBBBBGGGGGRRRRR");
}

// --- Sound --------------------------------------------------------------------------------------

void tmnt_board_start(int sound_cpu) {
    start_state("tmnt_board", board, board.init_eeprom_count);
    board.sound_cpu = sound_cpu;
    board.sound_nmi = board_timer("tmnt_board", "sound nmi", sound_nmi_cb);
}

void tmnt_sound_arm_nmi_w(u32, u8) {
    // The Z80 takes an NMI on the line's edge, so the line has to drop before sound_nmi_cb() can
    // raise another.
    cpu_set_irq_line(board.sound_cpu, NMI_LINE, LINE_CLEAR);
    timer_arm(board.sound_nmi, 50e-6);
}

u16 punkshot_sound_r(u32 offset, u16) {
    if (Machine->audio_sample_rate == 0) return 0x80;
    return K053260_read(0, 2 + (offset & 1));
}

void punkshot_interrupt() {
    if (K052109_is_IRQ_enabled()) cpu_set_irq_line(0, 4, LINE_HOLD);
}

void lgtnfght_interrupt() {
    if (K052109_is_IRQ_enabled()) cpu_set_irq_line(0, 5, LINE_HOLD);
}

void init_gfx_deinterleave() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- The EEPROM ---------------------------------------------------------------------------------

void tmnt_eeprom_start(const EepromInterface& interface, OsdFile* file, int reads) {
    eeprom_init(interface);
    if (file) {
        eeprom_load(*file);
        board.init_eeprom_count = 0;
    } else {
        board.init_eeprom_count = reads;
    }
}

bool tmnt_eeprom_setup_read() {
    if (board.init_eeprom_count <= 0) return false;
    --board.init_eeprom_count;
    return true;
}

void tmnt_eeprom_lines_w(u8 data) {
    // The clock goes last, so that a rising edge finds this write's data bit and chip select
    // already in place.
    eeprom_write_bit(bit(data, 0));
    eeprom_set_reset_line(!bit(data, 1));
    eeprom_set_clock_line(bit(data, 2) ? LINE_ASSERT : LINE_CLEAR);
}

}  // namespace vesk
