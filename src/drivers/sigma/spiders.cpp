// Sigma's Spiders board: a 6809 whose first 48 KB of RAM are three bit planes of video memory,
// each of two pages. The picture is read from the start address programmed into the MC6845, for
// as many bytes as its displayed width and height give: forwards, or on a flipped screen
// backwards with every byte's bits reversed. Four 6821 PIAs carry the controls, the interrupts,
// the flip, a reader of a 64 KB graphics ROM addressed a nibble at a time, and the command port
// of a 6802 sound CPU, whose sound is not known.
#include "devices/mc6845.h"
#include "devices/pia6821.h"
#include "drivers/common/bit_order.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "drivers/sigma/sigma_palette.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

constexpr u32 plane_bytes = 0x4000;

struct {
    u8 flip = 0;
    u16 rom_address = 0;
    bool rom_read_mode = false;
    u8 nibble_select = 0;
    u8 nibble = 0;
} board;

// The last three plane bytes drawn at each address, so that only changes are drawn again.
std::span<u32> byte_cache;

// Where the last frame's walk began, how long it was and which way it ran: the cache holds what
// an address drew at the place that walk gave it, so a walk that puts the addresses elsewhere
// draws them all again. The page flag moves the walk by 0x2000, which the cache does not see.
struct Walk {
    u32 first = ~0u;
    u32 length = 0;
    bool flipped = false;
    bool operator==(const Walk&) const = default;
} drawn_walk;

// --- Video --------------------------------------------------------------------------------------

void forget_drawn_bytes() { std::ranges::fill(std::as_writable_bytes(byte_cache), std::byte{1}); }

bool spiders_video_open() {
    byte_cache = tracked_array<u32>(0x2000);
    if (byte_cache.empty() || !plain_bitmap_video_start()) return false;
    forget_drawn_bytes();
    drawn_walk = {};
    return true;
}

// Byte i of the walk is row i / 32, pixels 8 (i % 32) to that + 7, the leftmost in bit 0. The
// walk is as long as the controller says, but stops at the screen's last row.
void spiders_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    // After a state has been loaded, all of it is drawn again, and what the walk does not reach
    // is black.
    if (vh_attribute_changed()) {
        forget_drawn_bytes();
        bitmap_fill(generic_bitmap, Machine->pens[0]);
    }
    const u8* ram = region_base(REGION_TYPE_CPU1);
    const bool flipped = board.flip != 0;
    const u32 length = u32(mc6845.horizontal_displayed) * mc6845.vertical_displayed * 8;
    u32 address = mc6845.start_address;
    u32 step = 1;
    if (flipped) {
        address += length - 1;
        if ((address & 0xff) == 0x80) address -= 0x80;
        step = 0x3fff;  // one back
    }
    address &= 0xfbff;
    if (mc6845.page_flag) address += 0x2000;
    address &= 0x3fff;
    const Walk walk{address & 0x1fff, length, flipped};
    if (std::exchange(drawn_walk, walk) != walk) forget_drawn_bytes();
    const u32 shown = std::min(length, u32(32 * generic_bitmap->height));
    for (u32 i = 0; i < shown; ++i, address = (address + step) & 0x3fff) {
        u8 planes[3] = {ram[address], ram[plane_bytes + address], ram[2 * plane_bytes + address]};
        if (flipped) {
            for (u8& plane : planes) plane = reversed_byte(plane);
        }
        const u32 triple = planes[0] | planes[1] << 8 | planes[2] << 16;
        if (std::exchange(byte_cache[address & 0x1fff], triple) == triple) continue;
        const int x = 8 * int(i % 32);
        const int y = int(i / 32);
        for (unsigned j = 0; j < 8; ++j) {
            const u32 pen = bit(planes[0], j) | bit(planes[1], j) << 1 | bit(planes[2], j) << 2;
            generic_bitmap->put_pixel(x + int(j), y, Machine->pens[pen]);
        }
    }
    copy_generic_bitmap(bitmap, clip);
}

// --- The PIAs -----------------------------------------------------------------------------------

void spiders_irq(int state) { cpu_set_irq_line(main_cpu, 0, line_state(state != 0)); }

void spiders_pia3_irq_a(int state) { error_log_printf("PIA3 irqA %d\n", state); }
void spiders_pia3_irq_b(int state) { error_log_printf("PIA3 irqB %d\n", state); }

void spiders_flip_w(u32, u8 data) { board.flip = data; }

// Bit 7 chooses reading; otherwise bits 4-5 pick which nibble of the address the inverted low
// nibble becomes, as the next read of port A takes it in.
void spiders_gfx_rom_ctrl_w(u32, u8 data) {
    board.rom_read_mode = bit(data, 7);
    board.nibble_select = bits(data, 4, 2);
    board.nibble = ~data & 0x0f;
}

// The address counts on past the end of the ROM and wraps round it. The latch holds a 2-bit
// select and a nibble, whatever a loaded state holds.
u8 spiders_gfx_rom_r(u32) {
    if (board.rom_read_mode) {
        const u32 length = region_length(REGION_TYPE_GFX1);
        const u8 data = length ? region_base(REGION_TYPE_GFX1)[board.rom_address % length] : 0;
        ++board.rom_address;
        return data;
    }
    const unsigned shift = 4 * (board.nibble_select & 3u);
    board.rom_address =
        u16((board.rom_address & ~(0xfu << shift)) | (board.nibble & 0xfu) << shift);
    return 0;
}

void spiders_snd_cmd_w(u32, u8 data) {
    sound_latch_w(0, data);
    cpu_set_irq_line(sound_cpu, 0, line_state(bit(data, 7)));
}

constexpr Pia6821Interface pia0_intf{
    .in_a = in_port_0_r, .in_b = in_port_1_r, .irq_a = spiders_irq, .irq_b = spiders_irq};
constexpr Pia6821Interface pia1_intf{.in_a = spiders_gfx_rom_r,
                                     .in_ca1 = in_port_5_r,
                                     .out_b = spiders_gfx_rom_ctrl_w,
                                     .out_cb2 = spiders_flip_w,
                                     .irq_a = spiders_irq,
                                     .irq_b = spiders_irq};
constexpr Pia6821Interface pia2_intf{
    .out_b = spiders_snd_cmd_w, .irq_a = spiders_irq, .irq_b = spiders_irq};
constexpr Pia6821Interface pia3_intf{.irq_a = spiders_pia3_irq_a, .irq_b = spiders_pia3_irq_b};

void spiders_reset() {
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, pia0_intf);
    pia6821_configure(1, PIA_ALTERNATE_ORDERING, pia1_intf);
    pia6821_configure(2, PIA_STANDARD_ORDERING, pia2_intf);
    pia6821_configure(3, PIA_STANDARD_ORDERING, pia3_intf);
    pia6821_reset_all();
}

void spiders_timed_interrupt() {
    const u32 coins = input_port_read(0);
    pia6821_set_ca1(0, coins & 1);
    pia6821_set_ca2(0, coins & 2);
    pia6821_set_cb1(0, input_port_read(6) != 0);
}

void spiders_start() {
    mc6845_start();
    start_state("spiders", board, board.flip, board.rom_address, board.rom_read_mode,
                board.nibble_select, board.nibble);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0xbfff, HANDLER_RAM,   HANDLER_RAM},
    {0xc000, 0xc000, {},            mc6845_select_w},
    {0xc001, 0xc001, mc6845_data_r, mc6845_data_w},
    {0xc044, 0xc047, pia6821_r<0>,  pia6821_w<0>},
    {0xc048, 0xc04b, pia6821_r<1>,  pia6821_w<1>},
    {0xc050, 0xc053, pia6821_r<2>,  pia6821_w<2>},
    {0xc060, 0xc060, in_port_2_r,   {}},
    {0xc080, 0xc080, in_port_3_r,   {}},
    {0xc0a0, 0xc0a0, in_port_4_r,   {}},
    {0xc100, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,   HANDLER_RAM},
    {0x0080, 0x0080, sound_latch_r, {}},
    {0xf800, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

void spiders_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'800'000)
        ->memory(main_map)
        .timed_irq(spiders_timed_interrupt, 25);
    mdesc_add_cpu(md, "sound", CPU_M6802 | CPU_FLAG_AUDIO, 750'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = spiders_start;
    md.machine_reset_fn = spiders_reset;
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_palette(md, 8, 0, nyny_palette_init);
    mdesc_set_video(md, spiders_video_open, spiders_screen_draw);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
// The switches are known by name and width, not by their bits and values.
constexpr auto spiders_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_SERVICE1),
         service_switch(0x04, Active::high), active_high(0x08, IPT_BUTTON1),
         active_high(0x20, IPT_START1), active_high(0x40, IPT_START2)),
    port(active_high(0x04, IPT_STICK_LEFT), active_high(0x08, IPT_STICK_RIGHT)),
    port(unknown_settings<0x07>("Coinage")),
    port(unknown_settings<0x03>("Play mode"), unknown_settings<0x0c>("Spiders to complete belt"),
         unknown_settings<0x10>("Spare Guns"), unknown_settings<0x60>("Score for bonus gun"),
         unknown_settings<0x80>("Giant Spiders")),
    port(unknown_settings<0x01>("Flip Screen"), unknown_settings<0x02>("Cabinet"),
         unknown_settings<0x1c>("Vertical Adjust"), unknown_settings<0xe0>("Horizontal Adjust")),
    port(active_high(0xff, IPT_VBLANK)),
    port(active_low(0xff, IPT_SERVICE2, "PS1 (Crosshatch)")));
// clang-format on

constexpr auto spiders_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0xc000, 0x1000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf800, 0x800),
    rom_region(REGION_TYPE_GFX1, 0x10000), rom_series(0, 0x1000, {"", "", "", "", "", "", ""})));

constexpr GameRecord spiders{"spiders",
                             "",
                             "1981",
                             "Spiders (set 1)",
                             "Sigma Ent. Inc.",
                             spiders_board,
                             spiders_ports,
                             spiders_roms,
                             ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NO_SOUND};

constexpr GameRecord games[] = {
    spiders,
    clone_of(spiders, "spiders2", "Spiders (set 2)"),
};

}  // namespace

extern const GameTable spiders_games{games};

}  // namespace vesk
