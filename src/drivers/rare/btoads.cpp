// Battle Toads (Rare, 1994): a TMS34020 whose picture is mixed, line by line, from two scrolling
// planes of 8-bit pixels and a double-buffered foreground. There is no sprite list: the game draws
// its sprites a row at a time through the processor's shift-register transfers, which the board
// turns into a scaling row renderer between the sprite data and the foreground being drawn. A Z80
// plays the BSMT2000's samples and talks to the main CPU through two one-byte mailboxes.
#include <algorithm>
#include <array>
#include <vector>

#include "audio/pcm/bsmt2000.h"
#include "core/nvram.h"
#include "core/screen.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

constexpr u32 background_words = 0x40000;  // 256 rows of 256 words; bits 8-9 of the index unused
constexpr u32 background_index_mask = 0x3fcff;
constexpr u32 foreground_bytes = 0x80000;  // pixels in the first half, 1,024 bytes a row
constexpr u32 foreground_pitch = 1024;
constexpr u32 foreground_run_bytes = 512;  // what a transfer of a foreground row moves
constexpr u32 sprite_source_bytes = 1024;  // and of a row of sprite data

// The two low bits of the screen control: who stands in front of whom. Modes 0 and 2 are alike.
enum ScreenMode : u8 {
    FOREGROUND_FIRST,
    LOW_FOREGROUND_FIRST,  // foreground pixels of 0x80 and up stand behind bg0
    FOREGROUND_FIRST_ALSO,
    HIGH_BG1_FIRST,  // bg1 pixels of 0x80 and up stand in front of everything
};

struct {
    std::array<u16, 16> sprite_scale{};  // word 0 the source's step, word 8 the destination's
    std::array<u16, 8> sprite_control{};
    u8 screen_control = 0;
    u8 xscroll0 = 0;
    u8 yscroll0 = 0;
    u8 xscroll1 = 0;
    u8 yscroll1 = 0;
    u16 misc_control = 0;
    bool display_is_fg0 = false;  // and so the other buffer is drawn into
    u16 sprite_source_offs = 0;
    u8 sprite_dest_buffer = 0;  // the buffer and row that the renderer writes into
    u32 sprite_dest_row = 0;
    u16 sprite_dest_offs = 0;
    u8 palette_index = 0;
    u8 palette_byte = 0;
    std::array<u8, 3> palette_data{};
    u8 main_to_sound_data = 0;
    bool main_to_sound_ready = false;
    u8 sound_to_main_data = 0;
    bool sound_to_main_ready = false;
    u8 sound_int_state = 0;
} board;

std::vector<u16> vram_bg[2];
std::vector<u8> vram_fg[2];
MappedRam<u16> main_ram;
MappedRam<u16> vram_fg_data;
MappedRam<u16> program_rom;

u32 pc() { return activecpu_get_reg(REG_PC); }

std::vector<u8>& display_buffer() { return vram_fg[board.display_is_fg0 ? 0 : 1]; }
std::vector<u8>& draw_buffer() { return vram_fg[board.display_is_fg0 ? 1 : 0]; }

// Mid-frame changes reach only the lines below the beam.
void render_to_beam() { screen_update_partial(cpu_current_scanline() - 1); }

// --- The main CPU's registers -------------------------------------------------------------------

void sprite_scale_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.sprite_scale, offset), data, mem_mask);
}

void sprite_control_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.sprite_control, offset), data, mem_mask);
}

void btoads_display_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    render_to_beam();
    board.display_is_fg0 = bit(data, 15);
    board.screen_control = u8(data >> 8);
}

template <int Plane>
void btoads_scroll_w(u32, u16 data, u16 mem_mask) {
    render_to_beam();
    u8& x = Plane == 0 ? board.xscroll0 : board.xscroll1;
    u8& y = Plane == 0 ? board.yscroll0 : board.yscroll1;
    if (accessing_high_byte(mem_mask)) y = u8(data >> 8);
    if (accessing_low_byte(mem_mask)) x = u8(data);
}

constexpr auto& btoads_scroll0_w = btoads_scroll_w<0>;
constexpr auto& btoads_scroll1_w = btoads_scroll_w<1>;

// An index, then red, green and blue of 6 bits each; the index moves on after each colour.
void btoads_paletteram_w(u32 offset, u16 data, u16) {
    switch (offset) {
    case 0:
        board.palette_index = u8(data);
        board.palette_byte = 0;
        break;
    case 2: {
        board.palette_data[board.palette_byte % 3] = u8(data);
        if (++board.palette_byte < 3) break;
        const auto gun = [](u8 v) { return u8((v << 2 | v >> 4) & 0xff); };
        palette_set_color(board.palette_index, gun(board.palette_data[0]),
                          gun(board.palette_data[1]), gun(board.palette_data[2]));
        ++board.palette_index;
        board.palette_byte = 0;
        break;
    }
    case 4: error_log_printf("btoads_paletteram_w(4) = %04X\n", data); break;
    default: break;
    }
}

// Bit 3 lets the sound CPU run; bit 4 draws sprites as shadows.
void drive_sound_reset() {
    cpu_drive_reset_line(sound_cpu, bit(board.misc_control, 3) ? LINE_CLEAR : LINE_ASSERT);
}

void btoads_misc_control_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.misc_control, data, mem_mask);
    drive_sound_reset();
}

// --- Video RAM ----------------------------------------------------------------------------------

template <int Plane>
u16 background_r(u32 offset, u16) {
    return vram_bg[Plane][offset & background_index_mask];
}

template <int Plane>
void background_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(vram_bg[Plane][offset & background_index_mask], data, mem_mask);
}

// Pixel n of a foreground buffer is the low byte of the word n.
template <bool Display>
u16 foreground_r(u32 offset, u16) {
    return wrapped(std::span(Display ? display_buffer() : draw_buffer()), offset);
}

template <bool Display>
void foreground_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask))
        wrapped(std::span(Display ? display_buffer() : draw_buffer()), offset) = u8(data);
}

// --- The mailboxes ------------------------------------------------------------------------------

void btoads_delayed_sound_w(int data) {
    board.main_to_sound_data = u8(data);
    board.main_to_sound_ready = true;
    cpu_fire_int_trigger(sound_cpu);
    timer_fire_once(50e-6, 0, nullptr);  // the CPUs take turns sooner for a while
}

void btoads_main_sound_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) timer_fire_once(0, data & 0xff, btoads_delayed_sound_w);
}

u16 btoads_main_sound_r(u32, u16) {
    board.sound_to_main_ready = false;
    return board.sound_to_main_data;
}

// The service switch, with the two mailboxes' flags in bits 0 and 7.
u16 btoads_special_port_4_r(u32, u16) {
    u16 result = input_port_read(4) & 0xff7e;
    if (board.sound_to_main_ready) result |= 0x01;
    if (board.main_to_sound_ready) result |= 0x80;
    return result;
}

// The game's idle loop polls this word until its next frame's interrupt.
u16 btoads_main_speedup_r(u32, u16) {
    const u16 value = main_ram[0x4482 / 2];
    if (value == 0 && pc() == 0xffd51a50) cpu_spinuntil_int();
    return value;
}

u8 btoads_sound_data_r(u32) {
    board.main_to_sound_ready = false;
    return board.main_to_sound_data;
}

void btoads_sound_data_w(u32, u8 data) {
    board.sound_to_main_data = data;
    board.sound_to_main_ready = true;
}

// The sound CPU waits here for a command; the main CPU's write wakes it.
u8 btoads_sound_data_ready_r(u32) {
    if (!board.main_to_sound_ready && pc() == 0x0d50) cpu_spinuntil_int();
    return board.main_to_sound_ready ? 0x00 : 0x80;
}

u8 btoads_sound_ready_to_send_r(u32) { return board.sound_to_main_ready ? 0x00 : 0x80; }

void btoads_sound_int_state_w(u32, u8 data) {
    if (!bit(board.sound_int_state, 7) && bit(data, 7)) cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
    board.sound_int_state = data;
}

void btoads_sound_interrupt() {
    if (!bit(board.sound_int_state, 7)) return;
    cpu_set_irq_line(sound_cpu, 0, LINE_ASSERT);
    board.sound_int_state = 0;
}

// The register is the port's upper byte; its lower byte and the data make the value.
void btoads_bsmt2000_port_w(u32 port, u8 data) {
    BSMT2000_reg_write(0, port >> 8, u16((port & 0xff) << 8 | data), 0);
}

u8 always_0x80_r(u32) { return 0x80; }

// --- Sprites ------------------------------------------------------------------------------------

// The shift register's bytes as the 16-bit words that it holds, low byte first.
void bytes_to_shiftreg(std::span<const u8> bytes, std::span<u16> shiftreg) {
    const size_t words = std::min(shiftreg.size(), bytes.size() / 2);
    for (size_t i = 0; i < words; ++i) shiftreg[i] = u16(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

void bytes_from_shiftreg(std::span<u8> bytes, std::span<const u16> shiftreg) {
    const size_t words = std::min(shiftreg.size(), bytes.size() / 2);
    for (size_t i = 0; i < words; ++i) {
        bytes[2 * i] = u8(shiftreg[i]);
        bytes[2 * i + 1] = u8(shiftreg[i] >> 8);
    }
}

// A run of 512 or 1,024 bytes from `offset`, within the buffer.
std::span<u8> run_of(std::vector<u8>& buffer, u32 offset, u32 length) {
    return std::span(buffer).subspan(std::min<size_t>(offset, buffer.size() - length), length);
}

std::span<u8> sprite_data_bytes(u32 offset) {
    const std::span<u16> words = vram_fg_data.span();
    const std::span<u8> bytes{reinterpret_cast<u8*>(words.data()), words.size_bytes()};
    return bytes.subspan(std::min<size_t>(offset, bytes.size() - sprite_source_bytes),
                         sprite_source_bytes);
}

// Four 4-bit pixels a word, stepped through in 1/256ths of a pixel at both ends; a source step
// of 0 stops once the row has taken as many steps as the finest step could.
void btoads_render_sprite_row(std::span<const u16> source) {
    const u16 c = board.sprite_control[0];
    const u32 flip = bit(c, 10) ? 0xffff : 0;
    const u32 count = (~c & 0x1ff) + 2;
    const u8 colour = u8((~c >> 8) & 0xf0);
    const bool shadow = bit(board.misc_control, 4);
    const u16 source_step = u16(256 - board.sprite_scale[0]);
    const u16 dest_step = u16(256 - board.sprite_scale[8]);
    u8* const row = vram_fg[board.sprite_dest_buffer % 2].data() + board.sprite_dest_row;
    u32 s = u32(board.sprite_source_offs) * 256;
    const u32 end = s + count * 256;
    u32 d = u32(board.sprite_dest_offs) * 256;
    for (StepBudget steps{count * 256}; s < end && steps.take(); s += source_step, d += dest_step) {
        const u16 w = source[(s >> 10) & 0x1ff];
        if (w == 0) continue;
        const u8 p = (w >> (((s ^ flip) >> 6) & 0xc)) & 0xf;
        if (p != 0) row[(d >> 8) & 0x1ff] = shadow ? colour : u8(colour | p);
    }
    board.sprite_source_offs = u16(board.sprite_source_offs + count);
    board.sprite_dest_offs = u16(d >> 8);
}

// Bit 30 of the address does not matter; bits 26-29 choose what the transfer reaches.
void btoads_to_shiftreg(u32 address, std::span<u16> shiftreg) {
    const u32 a = address & ~0x40000000u;
    switch (a >> 26) {
    case 0x28:  // the display buffer
        bytes_to_shiftreg(run_of(display_buffer(), (a & 0x3fffff) / 16, foreground_run_bytes),
                          shiftreg);
        break;
    case 0x29:  // the draw buffer: where the next sprite row goes
        board.sprite_dest_buffer = board.display_is_fg0 ? 1 : 0;
        board.sprite_dest_row = (a & 0x3fc000) / 16;
        board.sprite_dest_offs = u16(a & 0x3ff);
        break;
    case 0x2a:  // sprite data
        bytes_to_shiftreg(sprite_data_bytes((a & 0x7fc000) / 8), shiftreg);
        board.sprite_source_offs = u16((a & 0x3fff) / 8);
        break;
    default: error_log_printf("%08X:btoads_to_shiftreg(%08X)\n", pc(), address); break;
    }
}

void btoads_from_shiftreg(u32 address, std::span<u16> shiftreg) {
    const u32 a = address & ~0x40000000u;
    switch (a >> 26) {
    case 0x28:
        bytes_from_shiftreg(run_of(display_buffer(), (a & 0x3fc000) / 16, foreground_run_bytes),
                            shiftreg);
        break;
    case 0x29: break;
    case 0x2a: bytes_from_shiftreg(sprite_data_bytes((a & 0x7fc000) / 8), shiftreg); break;
    case 0x2b: btoads_render_sprite_row(shiftreg); break;
    default: error_log_printf("%08X:btoads_from_shiftreg(%08X)\n", pc(), address); break;
    }
}

// --- The picture --------------------------------------------------------------------------------

// One half of a pair: the foreground byte F over the two planes' pixels, as the mode has it.
u8 mix(u8 mode, u8 f, u8 b0, u8 b1) {
    switch (mode) {
    case LOW_FOREGROUND_FIRST:
        if (f != 0 && f < 0x80) return f;
        if (b0 != 0) return b0;
        if (bit(b1, 7)) return b1;
        return f != 0 ? f : b1;
    case HIGH_BG1_FIRST:
        if (bit(b1, 7)) return b1;
        if (bit(f, 7)) return f;
        if (b1 != 0) return b1;
        return f != 0 ? f : b0;
    default:
        if (f != 0) return f;
        return b1 != 0 ? b1 : b0;
    }
}

void btoads_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u8 mode = board.screen_control & 3;
    const int min_x = std::max(clip->min_x, 0);
    const int max_x = std::min(clip->max_x, 511);
    if (max_x < min_x) return;
    std::array<u8, 512> line;
    for (int y = std::max(clip->min_y, 0); y <= std::min(clip->max_y, 255); ++y) {
        const u16* const bg0 = &vram_bg[0][u32((y + board.yscroll0) & 0xff) << 10];
        const u16* const bg1 = &vram_bg[1][u32((y + board.yscroll1) & 0xff) << 10];
        const u8* const fg = &display_buffer()[u32(y) * foreground_pitch];
        for (u32 i = 0; i < 256; ++i) {
            const u16 b0 = bg0[(i + board.xscroll0) & 0xff];
            const u16 b1 = bg1[(i + board.xscroll1) & 0xff];
            line[2 * i] = mix(mode, fg[i], u8(b0), u8(b1));
            line[2 * i + 1] = mix(mode, fg[i], u8(b0 >> 8), u8(b1 >> 8));
        }
        bitmap_draw_row8(bitmap, min_x, y,
                         std::span(line).subspan(size_t(min_x), size_t(max_x - min_x + 1)),
                         Machine->pens);
    }
}

bool btoads_video_start() {
    for (auto& plane : vram_bg) plane.assign(background_words, 0);
    for (auto& buffer : vram_fg) buffer.assign(foreground_bytes, 0);
    state_save_add_u16("btoads", 0, "bg0", vram_bg[0].data(), background_words);
    state_save_add_u16("btoads", 0, "bg1", vram_bg[1].data(), background_words);
    state_save_add_u8("btoads", 0, "fg0", vram_fg[0].data(), foreground_bytes);
    state_save_add_u8("btoads", 0, "fg1", vram_fg[1].data(), foreground_bytes);
    return true;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> main_map[] = {
    {0x00000000, 0x0007ffff, HANDLER_RAM,              {HANDLER_RAM, &main_ram}},
    {0x04000000, 0x0400000f, in_port_0_word_r,         {}},
    {0x04000010, 0x0400001f, in_port_1_word_r,         {}},
    {0x04000000, 0x0400001f, {},                       sprite_scale_w},
    {0x04000020, 0x0400002f, in_port_2_word_r,         sprite_control_w},
    {0x04000030, 0x0400003f, in_port_3_word_r,         btoads_display_control_w},
    {0x04000040, 0x0400004f, btoads_special_port_4_r,  btoads_scroll0_w},
    {0x04000050, 0x0400005f, in_port_5_word_r,         btoads_scroll1_w},
    {0x04000060, 0x0400006f, in_port_6_word_r,         btoads_paletteram_w},
    {0x04000070, 0x0400007f, btoads_main_sound_r,      btoads_main_sound_w},
    {0x04000080, 0x0400008f, {},                       btoads_misc_control_w},
    {0x08000000, 0x08000001, {},                       HANDLER_NOP},
    {0x0c000000, 0x0c007fff, HANDLER_RAM,              {HANDLER_RAM, &generic_nvram<u16>, &generic_nvram_length}},
    {0x14000000, 0x1407ffff, foreground_r<true>,       foreground_w<true>},
    {0x14800000, 0x1487ffff, foreground_r<false>,      foreground_w<false>},
    {0x15000000, 0x150fffff, HANDLER_RAM,              {HANDLER_RAM, &vram_fg_data}},
    {0x15100000, 0x151fffff, {},                       HANDLER_NOP},
    {0x16000000, 0x1607ffff, background_r<0>,          background_w<0>},
    {0x16800000, 0x1687ffff, background_r<1>,          background_w<1>},
    {0x18000000, 0x1800007f, tms34020_io_register_r,   tms34020_io_register_w},
    {0x1f800000, 0x1fffffff, HANDLER_ROM,              {HANDLER_ROM, &program_rom}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> sound_ports[] = {
    {0x0000, 0x7fff, {},                           btoads_bsmt2000_port_w},
    {0x8000, 0x8000, btoads_sound_data_r,          btoads_sound_data_w},
    {0x8002, 0x8002, {},                           btoads_sound_int_state_w},
    {0x8004, 0x8004, btoads_sound_data_ready_r,    {}},
    {0x8005, 0x8005, btoads_sound_ready_to_send_r, {}},
    {0x8006, 0x8006, always_0x80_r,                {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

void btoads_init() {
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<u16> rom = program_rom.span();
    std::copy_n(program.begin(), std::min(program.size(), rom.size_bytes()),
                reinterpret_cast<u8*>(rom.data()));
    install_mem_read16_handler(main_cpu, 0x4482, 0x4483, btoads_main_speedup_r);
}

void btoads_machine_start() {
    start_state("btoads", board, board.sprite_scale, board.sprite_control, board.screen_control,
                board.xscroll0, board.yscroll0, board.xscroll1, board.yscroll1, board.misc_control,
                board.display_is_fg0, board.sprite_source_offs, board.sprite_dest_buffer,
                board.sprite_dest_row, board.sprite_dest_offs, board.palette_index,
                board.palette_byte, board.palette_data, board.main_to_sound_data,
                board.main_to_sound_ready, board.sound_to_main_data, board.sound_to_main_ready,
                board.sound_int_state);
    // A loaded state's renderer row stays within its buffer.
    ss_register_postload_func([] {
        board.sprite_dest_row =
            std::min(board.sprite_dest_row, foreground_bytes - foreground_pitch);
    });
}

constexpr Tms34010Config btoads_tms_config{.to_shiftreg = btoads_to_shiftreg,
                                           .from_shiftreg = btoads_from_shiftreg};

constexpr BSMT2000Interface btoads_bsmt2000{.num = 1,
                                            .baseclock = {24'000'000},
                                            .voices = {12},
                                            .region = {REGION_TYPE_SOUND1},
                                            .mixing_level = {100}};

void btoads_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_TMS34020, 10'000'000)
        ->memory(main_map)
        .configuration(&btoads_tms_config);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 4'000'000)
        ->memory(sound_map)
        .ports(sound_ports)
        .timed_irq(btoads_sound_interrupt, 183);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 256, {0, 511, 0, 223});
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, btoads_video_start, btoads_video_update);
    md.machine_start_fn = btoads_machine_start;
    // The latch starts at 0, and a reset leaves it: the sound CPU stands in reset until the
    // program sets bit 3.
    md.machine_reset_fn = drive_sound_reset;
    md.nvram_fn = generic_nvram16_handler_ff;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "bsmt", btoads_bsmt2000);
}

// --- Inputs -------------------------------------------------------------------------------------

template <int Player>
constexpr auto player_controls =
    port(joystick_8way(Player, {.up = 0x01, .down = 0x04, .left = 0x08, .right = 0x02}),
         buttons(Player, {0x10, 0x20}),
         active_low(0x40, (Player == 1   ? IPT_COIN1
                           : Player == 2 ? IPT_COIN2
                                         : IPT_COIN3) |
                              ipf_impulse(2)),
         active_low(0x80, Player == 1   ? IPT_START1
                          : Player == 2 ? IPT_START2
                                        : IPT_START3),
         active_low(0xff00, IPT_UNUSED));

constexpr auto no_inputs = port(active_low(0xffff, IPT_UNUSED));

constexpr auto btoads_ports =
    join(player_controls<1>, player_controls<2>, player_controls<3>, no_inputs,
         port(service_mode(0x0002), active_low(0xfffd, IPT_UNUSED)),
         port(unknown_settings<0x01>("Demo Sounds"), unknown_settings<0x02>("Stereo"),
              unknown_settings<0x04>("Common Coin Mech"), unknown_settings<0x08>("Three Players"),
              unknown_settings<0x10>("Free Play"), unknown_settings<0x20>("Blood Free Mode"),
              unknown_settings<0x40>("Credit Retention"), unknown_switches<0x80>()),
         no_inputs);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto btoads_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000), rom_region(REGION_TYPE_CPU2, 0x10000),
    unnamed_series<1>(REGION_TYPE_CPU2, 0, 0x8000),
    rom_region(REGION_TYPE_USER1, 0x800000, REGIONFLAG_DISPOSE),
    rom_interleaved(
        0, 0x400000,
        {unknown_file_name(REGION_TYPE_USER1, 1), unknown_file_name(REGION_TYPE_USER1, 2)}, 2),
    rom_region(REGION_TYPE_SOUND1, 0x200000), unnamed_series<1>(REGION_TYPE_SOUND1, 0, 0x200000));

constexpr GameRecord games[] = {
    {"btoads", "", "1994", "Battle Toads", "Rare", btoads_machine, btoads_ports, btoads_roms,
     ORIENT_ROT0, btoads_init},
};

}  // namespace

extern const GameTable btoads_games{games};

}  // namespace vesk
