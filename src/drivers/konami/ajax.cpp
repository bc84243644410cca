// Konami's Ajax board: a KONAMI CPU that runs the game and the K051960 sprites, a 6809 that runs
// the K052109 tiles and the K051316 rotating layer, the 8 KB of RAM they share, and a Z80 with a
// YM2151 and two K007232s. An LS138 spreads the KONAMI CPU's controls over one small block.
#include "audio/fm/ym2151.h"
#include "cpu/konami/konami.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// The KONAMI CPU steers the other two processors through one decoded block: a write there can
// raise the 6809's FIRQ, raise the Z80's IRQ, fill the sound latch or change the layer order. The
// 6809 answers through its own control byte, which can shut the FIRQ gate and which picks its
// program bank. Both meet in the shared RAM, which the two maps place at the same addresses. What
// these writes leave in `board` is read once a frame by the video update, which draws the layers
// back to front with a priority tag each and lets the sprite callback's mask decide what hides a
// sprite.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;
constexpr int main_clock = 3'000'000;
constexpr int sound_clock = 3'579'545;

// Matches the length of both program windows, 0x6000-0x7fff on the main CPU and 0x8000-0x9fff on
// the sub CPU.
constexpr u32 bank_size = 0x2000;

// Written by the two CPUs' control handlers and read by the video update and the FIRQ trigger, so
// it forms the link between them.
struct {
    bool firq_enable = true;  // the sub CPU's
    bool layer_priority = false;
    u8 sub_control = 0;  // the sub CPU's 0x1800, whose wrap bit the K051316 keeps
} board;

// The main CPU's map row binds this to its plain RAM at 0x2000, while the sub CPU reaches the same
// bytes through handlers at 0x2000.
MappedRam<u8> shared_ram;

// A field added to `board` that must outlive a saved state has to be named here as well.
void machine_start_ajax() {
    start_state("ajax", board, board.firq_enable, board.layer_priority, board.sub_control);
}

// A reset opens the gate again, so the main CPU can raise the FIRQ before the sub CPU has written
// its control byte.
void machine_init_ajax() { board.firq_enable = true; }

// One of the 8 KB banks that lie in the region from `first` on; a number past them wraps round.
void select_bank(int bank, int region, u32 first, u32 number) {
    // The floor of one keeps the modulus below from being zero when less than a whole bank lies
    // past `first`. For the sub CPU, 0x22000 - 0x10000 leaves 0x12000 bytes, or nine banks.
    const u32 banks = std::max<u32>(1, u32(region_bytes(region).size() - first) / bank_size);
    // With nine banks, number 11 becomes 2 and selects 0x10000 + 2 * 0x2000 = 0x14000.
    bank_select(bank, region, first + number % banks * bank_size);
}

// --- Video --------------------------------------------------------------------------------------

constexpr int layer_colorbase[3] = {64, 0, 32};
// Sprites take colours 16 to 31, which fall between the tile layers' ranges 0-15 and 32-47.
constexpr int sprite_colorbase = 16;
constexpr int zoom_colorbase = 6;

// The attribute byte is split in two: its low nibble extends the code, its high nibble is the
// colour within the layer's sixteen. On layer 0, code 0x21 with attribute 0x53 and bank 0 gives
// code 0x321 and colour 64 + 5 = 69.
void ajax_tile_callback(K052109Tile& tile) {
    // Has to come before the next line, which overwrites the attribute that this one still reads.
    tile.code |= (tile.color & 0x0f) << 8 | u32(tile.bank) << 12;
    tile.color = u32(layer_colorbase[tile.layer]) + ((tile.color & 0xf0) >> 4);
}

// Which layers hide the sprite: all but the front one, or also layer A; then the K051316 and
// layer B as the colour's bits say.
void ajax_sprite_callback(KonamiSprite& sprite) {
    // Bit n of the mask hides the sprite wherever the priority map holds n. The map's values are
    // sums of the layers' tags 1, 2, 4 and 8, so 0xff00 stands for each value with tag 8 in it,
    // and 0xfff0 for those with tag 4 or 8.
    u32 mask = bit(sprite.color, 4) ? 0xfff0 : 0xff00;
    // 0xcccc marks the values that contain tag 2, and 0xaaaa below those that contain tag 1. This
    // bit works the other way round from the other two: clear, it hides the sprite. Attribute 0x10
    // thus gives 0xfff0 | 0xcccc = 0xfffc.
    if (!bit(sprite.color, 6)) mask |= 0xcccc;
    if (bit(sprite.color, 5)) mask |= 0xaaaa;
    sprite.priority = mask;
    // Comes last because the tests above need the attribute's upper bits, which are lost here.
    sprite.color = sprite_colorbase + (sprite.color & 0x0f);
}

// Three attribute bits extend the code and the fourth picks colour 6 or 7: code 0x34 with
// attribute 0x0d becomes code 0x534 and colour 7.
void ajax_zoom_callback(u32& code, u32& color, u32&) {
    code |= (color & 0x07) << 8;
    color = zoom_colorbase + bit(color, 3);
}

// The chain stops at the first chip that fails to start, and its false becomes the result.
bool video_start_ajax() {
    return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, ajax_tile_callback) &&
           K051960_vh_start(REGION_TYPE_GFX2, 0, 1, 2, 3, ajax_sprite_callback) &&
           K051316_vh_start_chip0(REGION_TYPE_GFX3, 7, TILEMAP_TYPE_PEN, 0, ajax_zoom_callback);
}

void video_update_ajax(Bitmap* bitmap, const Rectangle* clip) {
    // Taken from the saved control byte each frame, so the wrap also follows a state that has just
    // been loaded, with no new write from the sub CPU.
    K051316_set_wrap(0, bit(board.sub_control, 5));
    K052109_tilemap_update();
    // The layers' tags add up in this map, so last frame's must go before the first layer is
    // drawn.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, palette_black_pen(), clip);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 1);
    // The flag swaps which of the two middle layers lies on top. Each keeps its own tag, 4 or 2,
    // in either order, so the sprite masks need not know about the swap.
    if (board.layer_priority) {
        K051316_zoom_draw(0, bitmap, clip, 0, 4);
        K052109_tilemap_draw(bitmap, clip, 1, 0, 2);
    } else {
        K052109_tilemap_draw(bitmap, clip, 1, 0, 2);
        K051316_zoom_draw(0, bitmap, clip, 0, 4);
    }
    K052109_tilemap_draw(bitmap, clip, 0, 0, 8);
    // Sprites come last because their masks are tested against the finished priority map. Both
    // bounds are -1, so one pass draws them without sorting by a priority number.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// --- The main CPU's decoder ---------------------------------------------------------------------

void ajax_interrupt() {
    // At vertical blank the main CPU is interrupted only if the program has enabled it in the
    // K051960.
    if (K051960_is_IRQ_enabled()) cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
}

// Offset bits 6-8 pick one of eight blocks of 64 addresses, so 0x100 falls in block 4 and 0x1c0 in
// block 7.
u8 ajax_ls138_f10_r(u32 offset) {
    switch (bits(offset, 6, 3)) {
    case 0: return u8(machine_noise.below(256));
    case 4: return u8(input_port_read(5));
    // Offsets 0x180 and 0x181 read ports 3 and 4, while 0x182 and 0x183 read ports 0 and 1.
    case 6: return u8(input_port_read(bit(offset, 1) ? offset & 1 : 3 + (offset & 1)));
    case 7: return u8(input_port_read(2));
    default:
        error_log_printf("%04x: (ls138_f10) read from an unknown address %02x\n",
                         activecpu_get_pc_byte(), offset);
        return 0;
    }
}

// Five bits set eight LEDs, three of them driving a pair. Each write sets the full row: 0x44 turns
// on 2, 3, 5 and 6 and turns off 0, 1, 4 and 7.
void ajax_leds_w(u8 data) {
    board_led_set(0, bit(data, 5));
    board_led_set(1, bit(data, 1));
    for (const int led : {2, 5}) board_led_set(led, bit(data, 2));
    for (const int led : {3, 6}) board_led_set(led, bit(data, 6));
    for (const int led : {4, 7}) board_led_set(led, bit(data, 7));
}

void ajax_ls138_f10_w(u32 offset, u8 data) {
    switch (bits(offset, 6, 3)) {
    case 0:
        // Offset 0 is the FIRQ trigger, and the rest of the block, 0x01 to 0x3f, kicks the
        // watchdog.
        if (offset != 0) {
            // A trigger that comes while the sub CPU has its gate shut is dropped, not kept for
            // later.
            watchdog_kick_w(offset, data);
        } else if (board.firq_enable) {
            cpu_set_irq_line(sub_cpu, M6809_FIRQ_LINE, LINE_HOLD);
        }
        break;
    case 1: cpu_set_irq_line(sound_cpu, 0, LINE_HOLD); break;
    case 2: sound_latch_w(offset, data); break;
    case 3:
        coin_counter_update(0, bit(data, 5));
        coin_counter_update(1, bit(data, 6));
        board.layer_priority = bit(data, 3);
        // Bit 7 picks the lower start, 0x10000, when set. Value 0x03 gives 0x18000 + 3 * 0x2000 =
        // 0x1e000, and the highest bank, 7 with bit 7 clear, ends at 0x28000, exactly the region's
        // size, so no wrap is needed here.
        bank_select(2, REGION_TYPE_CPU1,
                    (bit(data, 7) ? 0x10000 : 0x18000) + (data & 7) * bank_size);
        break;
    case 5: ajax_leds_w(data); break;
    default:
        error_log_printf("%04x: (ls138_f10) write %02x to an unknown address %02x\n",
                         activecpu_get_pc_byte(), data, offset);
    }
}

// --- The sub CPU's control ----------------------------------------------------------------------

// The region holds nine banks from 0x10000; the program's four bits reach sixteen.
void ajax_bankswitch_2_w(u32, u8 data) {
    // Kept whole because the video update reads the wrap bit from it again. Value 0x3b turns the
    // wrap on, opens the FIRQ gate and asks for bank 11, which `select_bank` wraps to 2.
    board.sub_control = data;
    K052109_set_RMRD_line(bit(data, 6));
    K051316_set_wrap(0, bit(data, 5));
    board.firq_enable = bit(data, 4);
    select_bank(1, REGION_TYPE_CPU2, 0x10000, data & 0x0f);
}

// --- The sound CPU's controls -------------------------------------------------------------------

void ajax_bankswitch_w(u32, u8 data) {
    // The first chip's region holds two banks of 0x20000, so one bit per channel is enough; the
    // second's holds four and needs two bits. Value 0x36 gives 0x20000 and 0 on the first chip,
    // 0x60000 and 0x20000 on the second.
    K007232_set_bank(0, bit(data, 1) * 0x20000, bit(data, 0) * 0x20000);
    K007232_set_bank(1, bits(data, 4, 2) * 0x20000, bits(data, 2, 2) * 0x20000);
}

// Multiplying a nibble by 0x11 spreads 0-15 over 0-255, and halving brings it to 0-127. Value 0xa4
// gives 0x22 from the low nibble and 0x55 from the high one.
void ajax_k007232_volume_1(int data) {
    K007232_set_volume(1, 1, u8(((data & 0x0f) * 0x11) >> 1), u8(((data >> 4) * 0x11) / 2));
}

// Channel 0 of the second chip has its own address, 0xb80c, and one level for both sides, so its
// high nibble is ignored.
void ajax_k007232_ch0_volume_w(u32, u8 data) {
    const u8 level = u8(((data & 0x0f) * 0x11) >> 1);
    K007232_set_volume(1, 0, level, level);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> ajax_map[] = {
    {0x0000, 0x01c0, ajax_ls138_f10_r, ajax_ls138_f10_w},
    {0x0800, 0x0807, K051937_r,        K051937_w},
    {0x0c00, 0x0fff, K051960_r,        K051960_w},
    {0x1000, 0x1fff, HANDLER_RAM,      {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x2000, 0x3fff, HANDLER_RAM,      {HANDLER_RAM, &shared_ram}},
    {0x4000, 0x5fff, HANDLER_RAM,      HANDLER_RAM},
    {0x6000, 0x7fff, HANDLER_BANK2,    HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

// Program window 1 belongs to this CPU and window 2 to the main one; the bank handlers rely on
// these numbers.
constexpr MapRow<u8> ajax_map_2[] = {
    {0x0000, 0x07ff, K051316_ram_0_r,          K051316_ram_0_w},
    {0x0800, 0x080f, {},                       K051316_reg_0_w},
    {0x1000, 0x17ff, K051316_rom_0_r,          {}},
    {0x1800, 0x1800, {},                       ajax_bankswitch_2_w},
    {0x2000, 0x3fff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0x4000, 0x7fff, K052109_r,                K052109_w},
    {0x8000, 0x9fff, HANDLER_BANK1,            HANDLER_ROM},
    {0xa000, 0xffff, HANDLER_ROM,              HANDLER_ROM},
};

constexpr MapRow<u8> ajax_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, {},                ajax_bankswitch_w},
    {0xa000, 0xa00d, K007232_read_0_r,  K007232_write_0_w},
    {0xb000, 0xb00d, K007232_read_1_r,  K007232_write_1_w},
    {0xb80c, 0xb80c, {},                ajax_k007232_ch0_volume_w},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xe000, 0xe000, sound_latch_r,     {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr YM2151Interface ym2151_interface{
    .num = 1, .baseclock = sound_clock, .mixing_level = {stereo_levels(100, 100)}};

// The order of the chips here fixes the chip numbers that the bank and volume handlers pass.
constexpr K007232Interface k007232_interface{
    .num_chips = 2,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .volume = {level_pair(20, 20), stereo_levels(50, 50)},
    .portwritehandler = {k007232_volume_callback<0>, ajax_k007232_volume_1}};

void construct_ajax(MachineDescription& md) {
    // The three CPUs must be added in this order, since `main_cpu`, `sub_cpu` and `sound_cpu` are
    // their indexes.
    mdesc_add_cpu(md, "main", CPU_KONAMI, main_clock)->memory(ajax_map).vblank_irq(ajax_interrupt);
    mdesc_add_cpu(md, "sub", CPU_M6809, main_clock)->memory(ajax_map_2);
    mdesc_add_cpu(md, "sound", CPU_Z80, sound_clock)->memory(ajax_sound_map);
    md.machine_start_fn = machine_start_ajax;
    md.machine_reset_fn = machine_init_ajax;

    mdesc_set_timing(md, 60, 0);
    // Splitting the frame into ten turns lets each CPU see what the others wrote well before the
    // frame is over.
    md.slices_per_frame = 10;
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // The palette RAM's 4 KB at two bytes a colour make 2048 entries.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_ajax, video_update_ajax);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", ym2151_interface);
    mdesc_add_sound(md, "k007232", k007232_interface);
}

// The tile and sprite ROMs are rearranged in place; the K051316's region stays as loaded.
void init_ajax() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto ajax_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, IPT_UNUSED));
}

// The order of the ports is fixed by the numbers that `ajax_ls138_f10_r` reads: switches in 0 to
// 2, the system port in 3 and the players in 4 and 5.
constexpr auto ajax_ports =
    join(konami_coinage_no_zero,
         port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              cabinet(0x04, 0x00),
              dip(0x18, "Bonus Life",
                  {{0x18, "30000 150000"},
                   {0x10, "50000 200000", is_default},
                   {0x08, "30000"},
                   {0x00, "50000"}}),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy"},
                   {0x40, "Normal", is_default},
                   {0x20, "Difficult"},
                   {0x00, "Very difficult"}}),
              on_when_low(0x80, "Demo Sounds", is_default)),
         port(konami_flip_controls_service,
              dip(0x08, "Control in 3D Stages", {{0x08, "Normal", is_default}, {0x00, "Inverted"}}),
              active_low(0xf0, IPT_UNUSED)),
         konami_system_port, ajax_player(1), ajax_player(2));

// --- ROMs ---------------------------------------------------------------------------------------

// Each program's fixed part and its banks from 0x10000.
constexpr auto ajax_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x28000), rom_load("cpu1.bin", 0x8000, 0x20000),
         rom_region(REGION_TYPE_CPU2, 0x22000), rom_load("cpu2.bin", 0xa000, 0x18000),
         unnamed_image(REGION_TYPE_CPU3, 0x10000), unnamed_image(REGION_TYPE_GFX1, 0x80000),
         unnamed_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_GFX3, 0x80000),
         unnamed_image(REGION_TYPE_PROMS, 0x200), unnamed_image(REGION_TYPE_SOUND1, 0x40000),
         unnamed_image(REGION_TYPE_SOUND2, 0x80000));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord ajax{"ajax",         "",         "1987",    "Ajax",       "Konami",
                          construct_ajax, ajax_ports, ajax_roms, ORIENT_ROT90, init_ajax};

constexpr GameRecord games[] = {
    ajax,
    clone_of(ajax, "typhoon", "Typhoon"),
    clone_of(ajax, "ajaxj", "Ajax (Japan)"),
};

}  // namespace

// `extern` is needed because a const object at namespace scope would otherwise be private to this
// file.
extern const GameTable ajax_games{games};

}  // namespace vesk
