// Ramtek's M79 Ambush: an 8080 and a one-bit frame buffer of 32 bytes by 224 lines, whose writes
// pass through a mask register that clears chosen bits. Two Gray-coded gun paddles aim; the
// sound is not emulated.
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    u8 mask = 0;
} board;

void machine_start_m79amb() { start_state("m79amb", board, board.mask); }

constexpr u32 bytes_per_line = 32;

// The highest bit is leftmost.
void plot_byte(u32 offset, u8 value) {
    const int x = int(offset % bytes_per_line) * 8;
    const int y = int(offset / bytes_per_line);
    for (int k = 0; k < 8; ++k) {
        generic_bitmap->put_pixel(x + k, y, Machine->pens[bit(value, 7 - k)]);
    }
}

void ramtek_videoram_w(u32 offset, u8 data) {
    const u8 value = data & ~board.mask;
    if (videoram[offset] == value) return;
    videoram[offset] = value;
    plot_byte(offset, value);
}

void ramtek_mask_w(u32, u8 data) { board.mask = data; }

void m79amb_sound_w(u32, u8) {}

u8 gray(u8 n) { return n ^ (n >> 1); }

template <int Port>
u8 m79amb_gun_r(u32) {
    const u8 value = u8(input_port_read(Port));
    return u8((value & 0xe0) | (~gray(value & 0x1f) & 0x1f));
}

constexpr auto& m79amb_8004_r = m79amb_gun_r<2>;
constexpr auto& m79amb_8005_r = m79amb_gun_r<3>;

void m79amb_interrupt() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xcf); }

void palette_init_m79amb(std::span<u8>, std::span<u16>, std::span<const u8>) {
    constexpr Rgb colors[] = {{0, 0, 0},      {255, 255, 255}, {255, 32, 32}, {32, 255, 32},
                              {255, 255, 32}, {32, 255, 255},  {255, 32, 255}};
    for (u32 color = 0; color < std::size(colors); ++color) palette_set_color(color, colors[color]);
}

// A loaded state, or a new palette, needs the whole frame buffer again.
void video_update_m79amb(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset) plot_byte(offset, videoram[offset]);
    }
    plain_bitmap_video_update(bitmap, clip);
}

// The program ROM is stored inverted.
void init_m79amb() {
    for (u8& byte : region_bytes(REGION_TYPE_CPU1).first(0x2000)) byte = ~byte;
}

// clang-format off
constexpr MapRow<u8> m79amb_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,     HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4400, 0x5fff, HANDLER_RAM,     {ramtek_videoram_w, &videoram, &videoram_size}},
    {0x6000, 0x63ff, HANDLER_RAM,     HANDLER_RAM},
    {0x8000, 0x8000, in_port_0_r,     m79amb_sound_w},
    {0x8001, 0x8001, {},              ramtek_mask_w},
    {0x8002, 0x8002, in_port_1_r,     {}},
    {0x8002, 0x8003, {},              m79amb_sound_w},
    {0x8004, 0x8004, m79amb_8004_r, {}},
    {0x8005, 0x8005, m79amb_8005_r, {}},
    {0xc000, 0xc07f, HANDLER_RAM,     HANDLER_RAM},
    {0xc200, 0xc27f, HANDLER_RAM,     HANDLER_RAM},
};
// clang-format on

void construct_m79amb(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8080, 1'996'800)->memory(m79amb_map).vblank_irq(m79amb_interrupt);
    md.machine_start_fn = machine_start_m79amb;

    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    mdesc_set_palette(md, 7, 0, palette_init_m79amb);
    mdesc_set_video(md, plain_bitmap_video_start, video_update_m79amb);
}

constexpr auto gun(int player) {
    return analog(0x1f, IPT_PADDLE | ipf_player(player),
                  {.rest = 0x10, .min = 0, .max = 0x1f, .sensitivity = 50, .key_delta = 10});
}

// What the bits of the first two ports are for is not known: with no coin or start, the game
// cannot be played.
constexpr auto m79amb_ports =
    join(port(active_low(0xff, IPT_UNKNOWN)), port(active_low(0xff, IPT_UNKNOWN)),
         port(gun(1), active_low(0xe0, IPT_UNKNOWN)), port(gun(2), active_low(0xe0, IPT_UNKNOWN)));

constexpr auto m79amb_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x2000));

constexpr GameRecord games[] = {
    {"m79amb", "", "1977", "M79 Ambush", "Ramtek", construct_m79amb, m79amb_ports, m79amb_roms,
     ORIENT_ROT0 | GAMEFLAG_NOT_WORKING, init_m79amb},
};

}  // namespace

extern const GameTable m79amb_games{games};

}  // namespace vesk
