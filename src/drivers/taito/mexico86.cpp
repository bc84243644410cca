// Taito's board of KiKi KaiKai and Kick and Run: a main Z80, a second Z80 that plays the YM2203 and
// shares 10 KB of RAM with it, and a 68705 that owns a 256-byte window of the main CPU's memory,
// reads the controls for it and raises its interrupt. The picture is all objects, each a strip of
// tiles in video RAM that an entry of the object list places.
#include "audio/fm/ym2203.h"
#include "cpu/m6805/m6805.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Connects three CPUs through shared memory and draws the objects they leave there. The main and
// second CPUs see the same shared RAM at different addresses, while the 68705 reaches its window
// byte by byte, by moving the lines of port B. The main CPU gets no vertical blank interrupt of
// its own: the 68705 raises it and supplies the vector from the window's first byte. Drawing keeps
// no cache, so each update reads the object list and tiles afresh. The games share the machine and
// differ in a TileFormat, passed as a template argument, and in their inputs.
constexpr int main_cpu = 0;
constexpr int second_cpu = 1;
constexpr int mcu_cpu = 2;

// A port with a direction bit for each pin: 1 reads back the output latch, 0 reads the input. With
// out 0xf0, in 0x0f and ddr 0xc0, read gives 0xcf.
struct McuPort {
    u8 out = 0;
    u8 in = 0;
    u8 ddr = 0;

    u8 read() const { return u8((out & ddr) | (in & ~ddr)); }
};

// address and latch stand between the 68705 and its window: address holds the byte selected
// through port A, and latch holds what was fetched until port A takes it in. A field added here
// must also be listed in mexico86_machine_start to be kept in saved states.
struct {
    bool charbank = false;
    McuPort port_a;
    McuPort port_b;
    u8 address = 0;
    u8 latch = 0;
} board;

MappedRam<u8> shared_ram;  // video RAM from 0, the object list from 0x1500
// Byte 0 doubles as the vector of the main CPU's interrupt. An eight-bit address covers the 256
// bytes exactly, so indexing by board.address needs no check.
MappedRam<u8> mcu_ram;

void mexico86_machine_start() {
    start_state("mexico86", board, board.charbank, board.port_a.out, board.port_a.in,
                board.port_a.ddr, board.port_b.out, board.port_b.in, board.port_b.ddr,
                board.address, board.latch);
}

// The second CPU's 0x8000 is the main CPU's 0xc000, so the object list lies at 0x9500 for one and
// at 0xd500 for the other.
u8 mexico86_shared_r(u32 offset) { return shared_ram[offset]; }
void mexico86_shared_w(u32 offset, u8 data) { shared_ram[offset] = data; }

// The region holds six banks; the program's two other values leave the bank where it was.
void mexico86_bankswitch_w(u32, u8 data) {
    const u32 bank = data & 7u;
    // Bank 5 ends at 0x28000, the end of the region; 6 and 7 would select memory beyond it.
    if (bank > 5) {
        ui_popup_message("Switching to invalid bank!");
    } else {
        bank_select(1, REGION_TYPE_CPU1, 0x10000 + bank * 0x4000);
    }
    // Taken from the same byte as the bank, and updated even when the bank number is refused.
    board.charbank = bit(data, 5);
}

void mexico86_f008_w(u32, u8 data) {
    // A zero bit holds its CPU in reset: writing 0 stops both, 4 lets the second CPU run alone,
    // and 6 lets both run.
    cpu_drive_reset_line(second_cpu, bit(data, 2) ? LINE_CLEAR : LINE_ASSERT);
    cpu_drive_reset_line(mcu_cpu, bit(data, 1) ? LINE_CLEAR : LINE_ASSERT);
}

// --- The 68705 ----------------------------------------------------------------------------------

void mexico86_mcu_interrupt() {
    // Runs twice a frame: one call raises the line and the other drops it, so that the 68705 sees
    // a new edge in each frame.
    cpu_set_irq_line(mcu_cpu, M6805_LINE_IRQ, cpu_getiloops() == 0 ? LINE_ASSERT : LINE_CLEAR);
}

u8 mexico86_68705_portA_r(u32) { return board.port_a.read(); }
// Writing port A changes just the latch; the value goes further when a line of port B picks it up
// as an address or as data.
void mexico86_68705_portA_w(u32, u8 data) { board.port_a.out = data; }
void mexico86_68705_ddrA_w(u32, u8 data) { board.port_a.ddr = data; }
u8 mexico86_68705_portB_r(u32) { return board.port_b.read(); }
void mexico86_68705_ddrB_w(u32, u8 data) { board.port_b.ddr = data; }

// Each line acts on its edge, and only while the MCU drives it.
void mexico86_68705_portB_w(u32, u8 data) {
    const u8 driven = board.port_b.ddr;
    const u8 before = board.port_b.out;
    const auto falls = [&](int n) { return bit(driven, n) && bit(before, n) && !bit(data, n); };
    const auto rises = [&](int n) { return bit(driven, n) && !bit(before, n) && bit(data, n); };

    if (falls(0)) board.port_a.in = board.latch;
    if (rises(1)) board.address = board.port_a.out;
    if (falls(3)) {
        if (!bit(data, 4)) {
            mcu_ram[board.address] = board.port_a.out;
        } else if (!bit(data, 2)) {
            // The lowest address bit picks the player: an even address reads input port 1, an odd
            // one port 2.
            board.latch = u8(input_port_read((board.address & 1) + 1));
        } else {
            board.latch = mcu_ram[board.address];
        }
    }
    // A pulse: a main CPU that has its interrupts off at that moment misses it.
    if (rises(5)) cpu_set_irq_line_with_vector(main_cpu, 0, LINE_PULSE, mcu_ram[0]);
    for (const int n : {6, 7}) {
        if (falls(n)) {
            error_log_printf("%04x: 68705 unknown port B bit %02x\n",
                             unsigned(activecpu_get_reg(REG_PREVIOUSPC)), 1 << n);
        }
    }
    // Undriven bits are remembered as well, so a later edge is measured from the last value
    // written and not from what the pin showed.
    board.port_b.out = data;
}

// --- Video --------------------------------------------------------------------------------------

// What the two boards make of a tile's two bytes.
struct TileFormat {
    u32 (*code)(u8 t0, u8 t1);
    u32 (*color)(u8 o3, u8 t1);
    bool flips;
};

// With t0 0x34 and t1 0x95 the code is 0x34 + 0x500 + 0x800 = 0xd34 and the colour 2, or 10 if bit
// 1 of o3 is set. Bit 6 of t1 is left over for the flip.
constexpr TileFormat kicknrun_tiles{
    .code = [](u8 t0, u8 t1) { return u32(t0 + ((t1 & 7) << 8) + ((t1 & 0x80) << 4)); },
    .color = [](u8 o3, u8 t1) { return u32(((o3 & 2) << 2) | ((t1 & 0x38) >> 3)); },
    .flips = true};

// Here t1 is divided into five code bits and three colour bits: 0x34 and 0x65 give code 0x534 in
// colour 3. No bit remains for a flip, and o3 is ignored.
constexpr TileFormat kikikai_tiles{
    .code = [](u8 t0, u8 t1) { return u32(t0 + ((t1 & 0x1f) << 8)); },
    .color = [](u8, u8 t1) { return u32(t1 >> 5); },
    .flips = false};

// The ends are exclusive: four bytes an entry make 192 objects in the main list and 16 in the
// extra one.
constexpr u32 object_ram = 0x1500;
constexpr u32 object_ram_end = 0x1800;
constexpr u32 extra_objects = 0x1980;
constexpr u32 extra_objects_end = 0x19c0;

// sx is passed by reference because an object may continue from the one before it, even across the
// two lists.
template <const TileFormat& F>
void draw_objects(Bitmap* bitmap, u32 from, u32 to, int& sx) {
    const Rectangle& visible = Machine->visible_area;
    // The bank adds 4096 to the tile code, and applies to all objects of the frame alike.
    const u32 charbank = board.charbank ? 1u << 12 : 0;
    for (u32 entry = from; entry < to; entry += 4) {
        const u8 o0 = shared_ram[entry];
        const u8 gfx_num = shared_ram[entry + 1];
        const u8 o2 = shared_ram[entry + 2];
        const u8 o3 = shared_ram[entry + 3];
        // An empty entry leaves sx alone, so a chain of joined objects can run across it.
        if ((o0 | gfx_num | o2 | o3) == 0) continue;
        // From 0xc0 up, an object ignores its own x and stands 16 pixels right of the previous
        // one: after an x of 0x30, two such entries lie at 0x40 and 0x50.
        if (gfx_num < 0xc0) {
            sx = o2;
        } else {
            sx += 16;
        }
        // An object is two tiles wide, and either 32 tiles tall, the full 256 lines, or two.
        const bool tall = bit(gfx_num, 7);
        // A column of 32 tiles takes 0x40 bytes, so an object's pair of columns takes 0x80. A
        // small object picks one of four places within the pair: 0x25 gives 0x280 | 0x10 | 0x0c =
        // 0x29c, with its right half at 0x2dc.
        const u32 base = tall ? (gfx_num & 0x3fu) * 0x80
                              : ((gfx_num & 0x1fu) * 0x80) | ((gfx_num & 0x60u) >> 1) | 0x0c;
        const int height = tall ? 32 : 2;
        for (u32 xc = 0; xc < 2; ++xc) {
            int sy = (tall ? 16 : 0) - o0 - 16;
            for (int yc = 0; yc < height; ++yc, sy += 8) {
                const u32 goffs = base + xc * 0x40 + u32(yc) * 2;
                const u8 t0 = shared_ram[goffs];
                const u8 t1 = shared_ram[goffs + 1];
                // The eight-bit x runs on past column 255 to column 0: a tile across the side
                // edges shows its columns at both.
                const int x = int((u32(sx) + xc * 8) & 0xff);
                for (const int at : {x, x - 256}) {
                    drawgfx(bitmap, Machine->gfx[0], F.code(t0, t1) + charbank, F.color(o3, t1),
                            F.flips && bit(t1, 6), false, at, sy & 0xff, &visible, DRAW_PEN, 15);
                }
            }
        }
    }
}

template <const TileFormat& F>
void mexico86_video_update(Bitmap* bitmap, const Rectangle*) {
    // Pen 15 of a tile is transparent and nothing else paints the background, so the frame must be
    // cleared first.
    bitmap_fill(bitmap, Machine->pens[255], &Machine->visible_area);
    // Gives a starting point should the first object be a continuation. It must not be reset
    // between the two lists, as the extra list may go on from the main one.
    int sx = 0;
    draw_objects<F>(bitmap, object_ram, object_ram_end, sx);
    draw_objects<F>(bitmap, extra_objects, extra_objects_end, sx);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xe7ff, HANDLER_RAM,   {HANDLER_RAM, &shared_ram}},
    {0xe800, 0xe8ff, HANDLER_RAM,   {HANDLER_RAM, &mcu_ram}},
    {0xe900, 0xefff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xf000, {},            mexico86_bankswitch_w},
    {0xf008, 0xf008, {},            mexico86_f008_w},
    {0xf010, 0xf010, in_port_5_r,   {}},
    {0xf018, 0xf018, {},            HANDLER_NOP},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> second_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0xa7ff, mexico86_shared_r, mexico86_shared_w},
    {0xa800, 0xbfff, HANDLER_RAM,       HANDLER_RAM},
    {0xc000, 0xc000, YM2203_status_0_r, YM2203_select_0_w},
    {0xc001, 0xc001, YM2203_data_0_r,   YM2203_data_0_w},
};

// The coins come straight in at port C, whereas the players' controls are fetched through port B
// and the latch.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x0000, mexico86_68705_portA_r, mexico86_68705_portA_w},
    {0x0001, 0x0001, mexico86_68705_portB_r, mexico86_68705_portB_w},
    {0x0002, 0x0002, in_port_0_r,            {}},
    {0x0004, 0x0004, {},                     mexico86_68705_ddrA_w},
    {0x0005, 0x0005, {},                     mexico86_68705_ddrB_w},
    {0x000a, 0x000a, {},                     HANDLER_NOP},
    {0x0010, 0x007f, HANDLER_RAM,            HANDLER_RAM},
    {0x0080, 0x07ff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// 8 x 8, two planes in each half of the region, each row a 16-bit word of both.
constexpr GraphicsLayout char_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

constexpr GraphicsDecodeEntry mexico86_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
};

// The switches are read through the sound chip's two I/O ports, hence by the second CPU. No
// interrupt handler is set, since that CPU is interrupted by the vertical blank.
constexpr YM2203Interface mexico86_ym2203{.num = 1,
                                          .baseclock = 3'000'000,
                                          .mixing_level = {level_pair(40, 40)},
                                          .portAread = {in_port_3_r},
                                          .portBread = {in_port_4_r}};

template <const TileFormat& F>
void construct_mexico86(MachineDescription& md) {
    // The CPUs must be added in this order to match main_cpu, second_cpu and mcu_cpu.
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(main_map);
    mdesc_add_cpu(md, "second", CPU_Z80, 6'000'000)->memory(second_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 2'000'000)
        ->memory(mcu_map)
        .vblank_irq(mexico86_mcu_interrupt, 2);
    md.machine_start_fn = mexico86_machine_start;
    mdesc_set_timing(md, 60, 2500);
    // The CPUs wait on one another through memory within a frame, so they are run in many short
    // turns.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = mexico86_graphics;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    // There are no tilemaps to create, so no start function is given.
    mdesc_set_video(md, nullptr, mexico86_video_update<F>);
    mdesc_add_sound(md, "", mexico86_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    // Bits 6 and 7 are left open here; each game fills them in with amend_port.
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}));
}

constexpr auto coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0xfc, IPT_UNUSED));

// What the switches do is not known.
constexpr auto switch_banks = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// Bit 0 is the one input that differs between the games, a service coin or a third coin slot.
constexpr auto cabinet_port(u32 first) {
    return port(active_low(0x01, first), active_low(0x04, IPT_TILT), active_low(0x08, IPT_START1),
                active_low(0x10, IPT_START2), active_low(0xe2, IPT_UNUSED));
}

// The handlers read ports by number, so the order is fixed: 0 coins, 1 and 2 players, 3 and 4
// switches, 5 cabinet.
constexpr auto kicknrun_ports =
    join(coins, amend_port(player(1), 0, active_low(0x40, IPT_UNUSED), service_switch(0x80)),
         amend_port(player(2), 0, active_low(0xc0, IPT_UNUSED)), switch_banks,
         cabinet_port(IPT_SERVICE1));

constexpr auto kikikai_ports = join(coins, amend_port(player(1), 0, active_low(0xc0, IPT_UNUSED)),
                                    amend_port(player(2), 0, active_low(0xc0, IPT_UNUSED)),
                                    switch_banks, cabinet_port(IPT_COIN3));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto mexico86_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x28000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000), rom_continue(0x20000, 0x8000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x10000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000),
    unnamed_image(REGION_TYPE_CPU3, 0x800),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    unnamed_series<4>(REGION_TYPE_GFX1, 0, 0x10000), rom_region(REGION_TYPE_PROMS, 0x300),
    unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord kicknrun{"kicknrun",     "",
                              "1986",         "Kick and Run",
                              taito,          construct_mexico86<kicknrun_tiles>,
                              kicknrun_ports, mexico86_roms,
                              ORIENT_ROT0};

// kicknrun has a record of its own because the clone is made from it: mexico86 inherits its tile
// format, inputs and ROM list, and changes just the names and the manufacturer.
constexpr GameRecord games[] = {
    {"kikikai", "", "1986", "KiKi KaiKai", taito, construct_mexico86<kikikai_tiles>, kikikai_ports,
     mexico86_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING},
    kicknrun,
    clone_of(kicknrun, "mexico86", "Mexico 86 (bootleg of Kick and Run)",
             {.manufacturer = "bootleg"}),
};

}  // namespace

extern const GameTable mexico86_games{games};

}  // namespace vesk
