// Metro's 68000 boards and those of other makers with the same video controller (metro_video.cpp).
// Beside it each board has an eight-source interrupt controller, a blitter that unpacks run-length
// programs from the graphics ROM into a tile layer, and a window through which the 68000 reads the
// graphics ROM. The sound CPU that most boards carry is not emulated: its program is loaded, but
// nothing runs it, and the sound status port answers with a random bit.
#include "drivers/common/switches.h"
#include "drivers/metro/metro_video.h"

namespace vesk {
namespace {

constexpr int sources = 8;
constexpr u32 blit_budget = 0x40000;  // layer words a single blit may write: four whole layers

struct Board {
    std::array<u8, sources> requests{};
    int irq_line = 2;
    int blitter_source = 2;
    u16 sound_status = 0;
    Timer* blit_done = nullptr;
    Timer* karatour_irq5_clear = nullptr;
};

Board board;

MappedRam<u16> irq_enable;
MappedRam<u16> blitter;
MappedRam<u16> rom_bank;

// --- Interrupts ---------------------------------------------------------------------------------

u16 request_bits() {
    u16 value = 0;
    for (int n = 0; n < sources; ++n) value |= u16(board.requests[n] ? 1 << n : 0);
    return value;
}

void metro_irq_refresh() {
    const bool pending = (request_bits() & ~irq_enable[0] & 0xff) != 0;
    cpu_set_irq_line(0, board.irq_line, pending ? LINE_ASSERT : LINE_CLEAR);
}

void raise(std::initializer_list<int> numbers) {
    for (const int n : numbers) wrapped(board.requests, u32(n)) = 1;
    metro_irq_refresh();
}

u16 metro_irq_pending_r(u32, u16) { return request_bits(); }

void metro_irq_ack_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        const u16 cleared = data & ~irq_enable[0];
        for (int n = 0; n < sources; ++n) {
            if (bit(cleared, n)) board.requests[n] = 0;
        }
    }
    metro_irq_refresh();
}

void metro_irq_gen_standard() {
    if (cpu_getiloops() == 0) {
        raise({0});
    } else {
        raise({4});
    }
}

void metro_karatour_irq5_clear(int) { board.requests[5] = 0; }

void metro_irq_gen_karatour() {
    if (cpu_getiloops() == 0) {
        timer_arm(board.karatour_irq5_clear, 2500e-6);
        raise({0, 5});
    } else {
        raise({4});
    }
}

void metro_irq_gen_bangball() { raise({0, 4}); }

void metro_blit_done(int) { raise({board.blitter_source}); }

// --- The blitter --------------------------------------------------------------------------------

// Reads the program as the ROM holds it: the init complemented the region in memory.
struct ProgramReader {
    std::span<const u8> rom;
    u32 source;
    u8 next() {
        source %= u32(rom.size());
        return u8(~rom[source++]);
    }
};

struct Destination {
    int layer;
    bool low_lane;
    u32 column, row;
    u32 start_column;

    void write(u8 value) {
        const u16 data = low_lane ? value : u16(value << 8);
        metro_layer_ram_write(layer, row << 8 | column, data, low_lane ? 0xff00 : 0x00ff);
        column = (column + 1) & 0xff;
    }
    void skip(u32 n) {
        const u32 at = ((row << 8 | column) + n) & 0xffff;
        row = at >> 8;
        column = at & 0xff;
    }
    void new_line() {
        row = (row + 1) & 0xff;
        column = start_column;
    }
};

void run_blit() {
    const u32 layer = u32(blitter[0]) << 16 | blitter[1];
    const u32 source = u32(blitter[2]) << 16 | blitter[3];
    const u32 place = u32(blitter[4]) << 16 | blitter[5];
    if (layer < 1 || layer > 3) {
        error_log_printf("CPU #0 PC %06X : Blitter unknown destination: %08X\n",
                         activecpu_get_pc_byte(), layer);
        return;
    }
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (rom.empty()) return;
    ProgramReader program{rom, source};
    Destination to{.layer = int(layer - 1),
                   .low_lane = bit(place, 7),
                   .column = bits(place, 8, 8),
                   .row = bits(place, 16, 8),
                   .start_column = bits(place, 8, 8)};

    // A program without its end byte would run round the region for ever.
    for (StepBudget budget{blit_budget}; budget.take();) {
        const u8 op = program.next();
        if (op == 0) {
            timer_arm(board.blit_done, 500e-6);
            return;
        }
        const u32 n = 64 - (op & 0x3f);
        if (!budget.take(n)) break;
        switch (op >> 6) {
        case 0:
            for (u32 i = 0; i < n; ++i) to.write(program.next());
            break;
        case 1: {
            const u8 first = program.next();
            for (u32 i = 0; i < n; ++i) to.write(u8(first + i));
            break;
        }
        case 2: {
            const u8 value = program.next();
            for (u32 i = 0; i < n; ++i) to.write(value);
            break;
        }
        default:
            if (op == 0xc0) {
                to.new_line();
            } else {
                to.skip(n);
            }
        }
    }
    error_log_printf("Blitter program without an end\n");
}

void metro_blit_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(blitter[offset], data, mem_mask);
    if (offset == 6) run_blit();
}

u16 metro_gfx_rom_window_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    const u64 position = (u64{rom_bank[0]} << 16) + 2 * u64{offset};
    if (position + 1 >= rom.size()) return 0xffff;
    return u16(u8(~rom[position]) << 8 | u8(~rom[position + 1]));
}

// --- Inputs, sound status and coins -------------------------------------------------------------

u16 metro_sound_status_r(u32, u16) { return u16(machine_noise.below(2)); }

void metro_sound_status_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.sound_status = ~data & 1;
    if (data & 0xfffe) {
        error_log_printf("CPU #0 PC %06X : unknown bits of soundstatus written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

void metro_coin_lock_w(u32, u16 data, u16) {
    if (data & 0xfffc) {
        error_log_printf("CPU #0 PC %06X : unknown bits of coin lockout written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

void metro_coin_lock_wide_w(u32, u16 data, u16) {
    if (data & 0xfffe) {
        error_log_printf("CPU #0 PC %06X : unknown bits of coin lockout written: %04X\n",
                         activecpu_get_pc_byte(), data);
    }
}

// One address line among A1 to A16 is low, and picks the switch: A1-A8 read a switch of each
// bank, A9-A16 one of the first bank's upper half.
u16 metro_balcube_dip_r(u32 offset, u16) {
    const u32 low_lines = ~(2 * offset) & 0x1fffe;
    if (std::popcount(low_lines) == 1) {
        const int k = std::countr_zero(low_lines);
        const u16 bank_a = input_port_read(2);
        const u16 bank_b = input_port_read(3);
        const u16 b6 = u16(bit(bank_a, k - 1) << 6);
        const u16 b7 = k <= 8 ? u16(bit(bank_b, k - 1) << 7) : 0;
        return b6 | b7;
    }
    error_log_printf("CPU #0 PC %06X : unknown dsw address read: %04X\n", activecpu_get_pc_byte(),
                     offset);
    return 0xffff;
}

// --- The maps -----------------------------------------------------------------------------------

// The older register layout: video registers at +0x78800 or at +0x79700.
template <u32 B, u32 VideoRegisters = 0x78800>
constexpr MapRow<u16> older_controller[] = {
    {B + 0x00000, B + 0x1ffff, HANDLER_RAM, {metro_layer0_ram_w, &metro_vram.layers[0]}},
    {B + 0x20000, B + 0x3ffff, HANDLER_RAM, {metro_layer1_ram_w, &metro_vram.layers[1]}},
    {B + 0x40000, B + 0x5ffff, HANDLER_RAM, {metro_layer2_ram_w, &metro_vram.layers[2]}},
    {B + 0x60000, B + 0x6ffff, metro_gfx_rom_window_r, {}},
    {B + 0x70000, B + 0x73fff, HANDLER_RAM, {metro_palette_word_w, &paletteram16}},
    {B + 0x74000, B + 0x74fff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.sprites}},
    {B + 0x75000, B + 0x77fff, HANDLER_RAM, HANDLER_RAM},
    {B + 0x78000, B + 0x787ff, HANDLER_RAM, {HANDLER_RAM, &metro_vram.tiles}},
    {B + VideoRegisters,
     B + VideoRegisters + 0x13,
     HANDLER_RAM,
     {HANDLER_RAM, &metro_vram.registers}},
    {B + 0x78840, B + 0x7884d, HANDLER_RAM, {metro_blit_w, &blitter}},
    {B + 0x78860, B + 0x7886b, HANDLER_RAM, {metro_layer_origin_w, &metro_vram.window}},
    {B + 0x78870, B + 0x7887b, HANDLER_RAM, {HANDLER_RAM, &metro_vram.scroll}},
    {B + 0x78880, B + 0x78881, {}, HANDLER_NOP},
    {B + 0x78890, B + 0x78891, {}, HANDLER_NOP},
    {B + 0x788a2, B + 0x788a3, metro_irq_pending_r, metro_irq_ack_w},
    {B + 0x788a4, B + 0x788a5, HANDLER_RAM, {HANDLER_RAM, &irq_enable}},
    {B + 0x788a8, B + 0x788a9, {}, HANDLER_NOP},
    {B + 0x788aa, B + 0x788ab, HANDLER_RAM, {HANDLER_RAM, &rom_bank}},
    {B + 0x788ac, B + 0x788ad, HANDLER_RAM, {HANDLER_RAM, &metro_vram.screen_control}},
    {B + 0x78000, B + 0x79fff, HANDLER_RAM, HANDLER_RAM},
};

template <u32 Base>
constexpr MapRow<u16> io_k[] = {
    {Base + 0x0, Base + 0x1, metro_sound_status_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x3, in_port_0_word_r, metro_coin_lock_w},
    {Base + 0x4, Base + 0x5, in_port_1_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_2_word_r, {}},
    {Base + 0xa, Base + 0xb, in_port_3_word_r, {}},
    {Base + 0xc, Base + 0xd, in_port_4_word_r, {}},
};

template <u32 Base>
constexpr MapRow<u16> io_6[] = {
    {Base + 0x0, Base + 0x1, metro_sound_status_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x3, HANDLER_NOP, metro_coin_lock_w},
    {Base + 0x4, Base + 0x5, in_port_0_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_1_word_r, {}},
    {Base + 0x8, Base + 0x9, in_port_2_word_r, {}},
    {Base + 0xa, Base + 0xb, in_port_3_word_r, {}},
    {Base + 0xc, Base + 0xd, in_port_4_word_r, {}},
    {Base + 0xe, Base + 0xf, in_port_5_word_r, {}},
};

template <u32 Base>
constexpr MapRow<u16> io_4[] = {
    {Base + 0x0, Base + 0x1, in_port_0_word_r, metro_sound_status_w},
    {Base + 0x2, Base + 0x9, {}, metro_coin_lock_wide_w},
    {Base + 0x2, Base + 0x3, in_port_1_word_r, {}},
    {Base + 0x4, Base + 0x5, in_port_2_word_r, {}},
    {Base + 0x6, Base + 0x7, in_port_3_word_r, {}},
};

template <u32 RomEnd, u32 RamStart, u32 RamEnd>
constexpr MapRow<u16> memory[] = {
    {0x000000, RomEnd, HANDLER_ROM, HANDLER_ROM},
    {RamStart, RamEnd, HANDLER_RAM, HANDLER_RAM},
};

// The Karate Tournament board reaches its layers only through the views and the blitter.
constexpr MapRow<u16> karatour_views[] = {
    {0x875000, 0x875fff, metro_layer_view_r<0>, metro_layer_view_w<0>},
    {0x876000, 0x876fff, metro_layer_view_r<1>, metro_layer_view_w<1>},
    {0x877000, 0x877fff, metro_layer_view_r<2>, metro_layer_view_w<2>},
    {0x800000, 0x85ffff, {}, HANDLER_NOP},
};

constexpr auto karatour_map = join_maps(memory<0x07ffff, 0xffc000, 0xffffff>, karatour_views,
                                        older_controller<0x800000>, io_k<0x400000>);
constexpr auto pangpoms_map =
    join_maps(memory<0x03ffff, 0xc00000, 0xc0ffff>, older_controller<0x400000>, io_6<0x800000>);
constexpr auto skyalert_map =
    join_maps(memory<0x03ffff, 0xc00000, 0xc0ffff>, older_controller<0x800000>, io_6<0x400000>);
constexpr auto poitto_map =
    join_maps(memory<0x03ffff, 0x400000, 0x40ffff>, older_controller<0xc00000>, io_4<0x800000>);
constexpr auto lastfort_map =
    join_maps(memory<0x03ffff, 0x400000, 0x40ffff>, older_controller<0x800000>, io_6<0xc00000>);
constexpr auto dharma_map = join_maps(memory<0x03ffff, 0x400000, 0x40ffff>,
                                      older_controller<0x800000, 0x79700>, io_4<0xc00000>);
constexpr auto toride2g_map = join_maps(memory<0x07ffff, 0x400000, 0x4cffff>,
                                        older_controller<0xc00000, 0x79700>, io_4<0x800000>);
constexpr auto daitorid_map = join_maps(memory<0x03ffff, 0x800000, 0x80ffff>,
                                        older_controller<0x400000, 0x79700>, io_4<0xc00000>);
constexpr auto pururun_map = join_maps(memory<0x03ffff, 0x800000, 0x80ffff>,
                                       older_controller<0xc00000, 0x79700>, io_4<0x400000>);

// Bal Cube and Bang Bang Ball: a sound chip on the bus that is not emulated, and the switches
// read through the address lines.
template <u32 Sound, u32 Dips, u32 Inputs>
constexpr MapRow<u16> balcube_io[] = {
    {Sound, Sound + 0xb, HANDLER_NOP, HANDLER_NOP},
    {Dips, Dips + 0x1ffff, metro_balcube_dip_r, {}},
    {Inputs + 0x0, Inputs + 0x1, in_port_0_word_r, {}},
    {Inputs + 0x2, Inputs + 0x9, {}, metro_coin_lock_wide_w},
    {Inputs + 0x2, Inputs + 0x3, in_port_1_word_r, {}},
    {Inputs + 0x6, Inputs + 0x7, HANDLER_NOP, {}},
};

constexpr auto balcube_map =
    join_maps(memory<0x07ffff, 0xf00000, 0xf0ffff>, older_controller<0x600000, 0x79700>,
              balcube_io<0x300000, 0x400000, 0x500000>);
constexpr MapRow<u16> bangball_ram[] = {{0xf10000, 0xf10fff, HANDLER_RAM, HANDLER_RAM}};
constexpr auto bangball_map =
    join_maps(memory<0x07ffff, 0xf00000, 0xf0ffff>, bangball_ram,
              older_controller<0xe00000, 0x79700>, balcube_io<0xb00000, 0xc00000, 0xd00000>);

// --- Graphics -----------------------------------------------------------------------------------

// The graphics ROM read in place, elements numbered in 32-byte units whatever their size.
constexpr GraphicsLayout raw_layout(u16 size, u16 planes) {
    return {.width = size,
            .height = size,
            .total = REGION_FRACTION(1, 1),
            .planes = planes,
            .plane_offset = {GFX_RAW_LAYOUT},
            .x_offset = {0},
            .y_offset = {u32(size) * planes},
            .element_increment = 32 * 8};
}

constexpr GraphicsLayout layout_8x8x4 = raw_layout(8, 4);
constexpr GraphicsLayout layout_8x8x8 = raw_layout(8, 8);

constexpr GraphicsDecodeEntry graphics_4bit[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
};
constexpr GraphicsDecodeEntry graphics_8bit[] = {
    {REGION_TYPE_GFX1, 0, &layout_8x8x4, 0, 512},
    {REGION_TYPE_GFX1, 0, &layout_8x8x8, 0, 32},
};

// --- The machines -------------------------------------------------------------------------------

void metro_start() {
    start_state("metro", board, board.requests, board.sound_status);
    board.blit_done = board_timer("metro", "blit_done", metro_blit_done);
    board.karatour_irq5_clear = board_timer("metro", "irq5_clear", metro_karatour_irq5_clear);
}

struct BoardShape {
    int clock = 12'000'000;
    int width = 360;
    int height = 224;
    int interrupts = 10;
    bool eight_bit = false;
};

template <BoardShape S, const auto& Map, void (*Irq)()>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, S.clock)->memory(Map).vblank_irq(Irq, S.interrupts);
    md.machine_start_fn = metro_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, S.width, S.height, {0, S.width - 1, 0, S.height - 1});
    md.gfx_decode_list = S.eight_bit ? std::span<const GraphicsDecodeEntry>(graphics_8bit)
                                     : std::span<const GraphicsDecodeEntry>(graphics_4bit);
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, S.eight_bit ? metro_video_start_8bit : metro_video_start_4bit,
                    metro_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

constexpr BoardShape wide{};
constexpr BoardShape narrow{.width = 320};
constexpr BoardShape fast_8bit{.clock = 16'000'000, .width = 320, .eight_bit = true};

constexpr BoardShape karatour_shape{.width = 320, .height = 240};
constexpr BoardShape bangball_shape{
    .clock = 16'000'000, .width = 320, .interrupts = 1, .eight_bit = true};

constexpr auto construct_karatour = construct<karatour_shape, karatour_map, metro_irq_gen_karatour>;
constexpr auto construct_pangpoms = construct<wide, pangpoms_map, metro_irq_gen_standard>;
constexpr auto construct_skyalert = construct<wide, skyalert_map, metro_irq_gen_standard>;
constexpr auto construct_poitto = construct<wide, poitto_map, metro_irq_gen_standard>;
constexpr auto construct_lastfort = construct<wide, lastfort_map, metro_irq_gen_standard>;
constexpr auto construct_dharma = construct<narrow, dharma_map, metro_irq_gen_standard>;
constexpr auto construct_toride2g = construct<narrow, toride2g_map, metro_irq_gen_standard>;
constexpr auto construct_pururun = construct<narrow, pururun_map, metro_irq_gen_standard>;
constexpr auto construct_daitorid = construct<fast_8bit, daitorid_map, metro_irq_gen_standard>;
constexpr auto construct_balcube = construct<fast_8bit, balcube_map, metro_irq_gen_standard>;
constexpr auto construct_bangball = construct<bangball_shape, bangball_map, metro_irq_gen_bangball>;

// --- The games' start ---------------------------------------------------------------------------

// The graphics are stored inverted, so that pen 0, the clear one, reads as 0 after this.
void metro_init_common() {
    for (u8& byte : region_bytes(REGION_TYPE_GFX1)) byte = u8(~byte);
    for (u8& byte : region_bytes(REGION_TYPE_GFX3)) byte = u8(~byte);
    board.requests = {};
    board.irq_line = 2;
    board.blitter_source = 2;
}

void metro_init_karatour() {
    const std::span<u8> ram = region_bytes(REGION_TYPE_USER1);
    for (u32 layer = 0; layer < 3; ++layer) {
        metro_vram.layers[layer] = {reinterpret_cast<u16*>(ram.data() + layer * 0x20000), 0x20000};
    }
    metro_init_common();
}

void metro_init_balcube() {
    for (u8& byte : region_bytes(REGION_TYPE_GFX1)) {
        byte = u8(((byte * 0x0802u & 0x22110u) | (byte * 0x8020u & 0x88440u)) * 0x10101u >> 16);
    }
    metro_init_common();
    board.irq_line = 1;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
constexpr StickBits high_stick{.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800};

constexpr auto coin_system =
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_TILT), active_low(0xffc0, IPT_UNKNOWN));

constexpr auto player_port(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x10, 0x20}),
                active_low(0xffc0, IPT_UNKNOWN));
}

constexpr auto dip_bank = port(unknown_switches<0xffff>());
constexpr auto spare = port(active_low(0xffff, IPT_UNKNOWN));

// The switches' names are known, not their bits:
//   karatour  Lives, Unknown, Bonus Life, Free Play, Allow Continue, Demo Sounds; Coin A, Coin B,
//             Flip Screen, Service Mode
//   ladykill  Lives, Difficulty, Nudity, Service Mode, Allow Continue, Demo Sounds; Coin A,
//             Coin B, Flip Screen, Unused (moegonta: Unused in place of Nudity)
//   pangpoms  Coin A, Coin B, Flip Screen, Service Mode; Time Speed, Lives, Bonus Life,
//             Allow Continue, Demo Sounds (skyalert: Unknown in place of Time Speed)
//   lastfort  Coin A, Coin B, Flip Screen, Service Mode; Difficulty, Unknown, Unknown,
//             2 Players Game, Allow Continue, Demo Sounds, Unknown (lastfero: Tiles last)
//   the boards with sixteen switches in one port: Coin A, Coin B, Flip Screen, Service Mode,
//             then each game's own (Difficulty, Lives, Allow Continue, Demo Sounds, ...)
constexpr auto karatour_ports =
    join(player_port(2), coin_system, dip_bank, dip_bank, player_port(1));
constexpr auto pangpoms_ports =
    join(coin_system, player_port(1), player_port(2), dip_bank, dip_bank, spare);

// One port for both players, the second on the upper byte; the system port's bits 6 and 7 are
// active high.
constexpr auto both_players_ports = join(
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(2)), active_low(0x02, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x20, IPT_TILT), active_high(0xc0, IPT_UNKNOWN)),
    port(joystick_8way(1, stick), buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNKNOWN),
         joystick_8way(2, high_stick), buttons(2, {0x1000, 0x2000, 0x4000}),
         active_low(0x8000, IPT_UNKNOWN)),
    dip_bank, spare);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto sound_program = rom_image(REGION_TYPE_CPU2, "", 0x20000);

constexpr auto graphics(u32 length) {
    return join(rom_region(REGION_TYPE_GFX1, length),
                rom_interleaved(0, length / 4, {"", "", "", ""}, 2));
}

constexpr auto samples = rom_image(REGION_TYPE_SOUND1, "", 0x40000);

constexpr auto board_roms(u32 program_length) {
    return unnamed(join(program(program_length), sound_program, graphics(0x200000), samples));
}

constexpr auto roms_256k = board_roms(0x40000);
constexpr auto roms_512k = board_roms(0x80000);
constexpr auto karatour_roms = join(roms_512k, rom_region(REGION_TYPE_USER1, 0x60000));

constexpr auto lastfort_roms =
    unnamed(join(program(0x40000), sound_program, rom_region(REGION_TYPE_GFX1, 0x200000),
                 rom_interleaved(0, 0x40000, {"", "", "", "", "", "", "", ""}), samples));

constexpr auto balcube_roms = unnamed(join(program(0x80000), graphics(0x200000), samples,
                                           rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;

// clang-format off
constexpr GameRecord pangpoms{"pangpoms", "", "1992", "Pang Poms", "Metro",
    construct_pangpoms, pangpoms_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common};
constexpr GameRecord ladykill{"ladykill", "", "1993?", "Lady Killer", "Yanyaka (Mitchell license)",
    construct_karatour, karatour_ports, karatour_roms, ORIENT_ROT90 | no_sound,
    metro_init_karatour};
constexpr GameRecord lastfort{"lastfort", "", "1994", "Last Fortress - Toride", "Metro",
    construct_lastfort, pangpoms_ports, lastfort_roms, ORIENT_ROT0 | no_sound, metro_init_common};

constexpr GameRecord games[] = {
    {"karatour", "", "1992", "The Karate Tournament", "Mitchell",
     construct_karatour, karatour_ports, karatour_roms, ORIENT_ROT0 | no_sound,
     metro_init_karatour},
    pangpoms,
    clone_of(pangpoms, "pangpomm", "Pang Poms (Mitchell)",
             {.manufacturer = "Metro (Mitchell license)"}),
    {"skyalert", "", "1992", "Sky Alert", "Metro",
     construct_skyalert, pangpoms_ports, roms_256k, ORIENT_ROT270 | no_sound, metro_init_common},
    ladykill,
    clone_of(ladykill, "moegonta", "Moeyo Gonta!! (Japan)", {.manufacturer = "Yanyaka"}),
    {"poitto", "", "1993", "Poitto!", "Metro / Able Corp.",
     construct_poitto, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"dharma", "", "1994", "Dharma Doujou", "Metro",
     construct_dharma, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    lastfort,
    clone_of(lastfort, "lastfero", "Last Fortress - Toride (Erotic)"),
    {"toride2g", "", "1994", "Toride II Adauchi Gaiden", "Metro",
     construct_toride2g, both_players_ports, roms_512k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"daitorid", "", "1995", "Dai Toride", "Metro",
     construct_daitorid, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"pururun", "", "1995", "Pururun", "Metro / Banpresto",
     construct_pururun, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"puzzli", "", "1995", "Puzzli", "Metro / Banpresto",
     construct_daitorid, both_players_ports, roms_256k, ORIENT_ROT0 | no_sound, metro_init_common},
    {"balcube", "", "1996", "Bal Cube", "Metro",
     construct_balcube, both_players_ports, balcube_roms, ORIENT_ROT0 | no_sound,
     metro_init_balcube},
    {"bangball", "", "1996", "Bang Bang Ball (v1.05)", "Banpresto / Goodhouse",
     construct_bangball, both_players_ports, balcube_roms, ORIENT_ROT0 | no_sound,
     metro_init_balcube},
};
// clang-format on

}  // namespace

extern const GameTable metro_games{games};

}  // namespace vesk
