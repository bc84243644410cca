// The Bally/Sente board: a 6809 that runs cartridges of up to 384 KB in banks of 24 KB, a
// 256 x 240 bitmap of 4-bit pixels whose 256 colours come from one of four palette banks chosen
// line by line, and 40 sprites of 8 x 16 whose pixels pick their colour together with the bitmap
// pixel under them. An ADC reads the analog controls; the sound board is balsente_audio.cpp's.
// Shrike Avenger adds a 68000 board that shares 16 words with the 6809.
#include "drivers/midway/balsente.h"

#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"

namespace vesk {

// --- What the board shares with Gridlee's -------------------------------------------------------

Poly17 make_poly17() {
    // Both tables have 0x20000 entries but the loop fills 0x1ffff, so the last one stays 0 and a
    // 17-bit mask is enough to index either. From x = 0 the states run 0, 0x18000, 0x18060, whose
    // values are 0x00, 0x00 and 0x0c.
    Poly17 tables{std::vector<u8>(0x20000), std::vector<u8>(0x20000)};
    u32 x = 0;
    for (u32 i = 0; i < 0x1ffff; ++i) {
        tables.bit[i] = x & 1;
        tables.value[i] = u8(x >> 3);
        x = ((x << 7) + (x >> 10) + 0x18000) & 0x1ffff;
    }
    return tables;
}

u8 poly17_random(const Poly17& tables) {
    // The running CPU's cycle count picks the entry, 12.5 entries a cycle: cycle 100 reads entry
    // 1250. There is no generator state to save, and two reads at the same count return the same
    // byte.
    const u32 cycles = cpu_gettotalcycles();
    return tables.value[(cycles * 12 + cycles / 2) & 0x1ffff];
}

// One timer serves the whole queue: it runs for the byte at the head, and each later byte stores
// its gap after the one before it. With a delay of 50 us and sends at 0, 20 and 30 us, the timer
// is armed for 50 and the gaps are 20 and 10, so the bytes arrive at 50, 70 and 80 us.
void delayed_send(DelayedBytes& line, Timer* timer, double delay, u8 byte) {
    constexpr u16 capacity = DelayedBytes::capacity;
    if (line.count == 0 || !timer_enabled(timer)) {
        // Bytes still queued while the timer is stopped would have nothing to bring them out, so
        // the queue starts again with this byte.
        line.count = 0;
        timer_arm(timer, delay);
    } else if (line.count >= capacity) {
        // A full queue drops the new byte and leaves the ones already waiting as they are.
        return;
    } else {
        // This adds up the time until the last queued byte arrives. The sum starts at n = 1
        // because the timer itself stands for the head's wait, and the head's own gap is not read.
        double last = timer_remaining(timer);
        for (u16 n = 1; n < line.count; ++n) last += line.gaps[(line.head + n) % capacity];
        line.gaps[(line.head + line.count) % capacity] = std::max(0.0, delay - last);
    }
    line.bytes[(line.head + line.count) % capacity] = byte;
    ++line.count;
}

// Called when the timer fires: it takes the head byte out and arms the timer again for the next,
// if one waits. Without that the rest of the queue would stay where it is.
std::optional<u8> delayed_arrival(DelayedBytes& line, Timer* timer, double delay) {
    constexpr u16 capacity = DelayedBytes::capacity;
    // The count is part of the saved state, so it is held to the capacity before it is used.
    line.count = std::min(line.count, capacity);
    if (line.count == 0) return std::nullopt;
    const u8 byte = line.bytes[line.head % capacity];
    line.head = u8((line.head + 1) % capacity);
    if (--line.count > 0) {
        // The head has already moved on, so this is the gap of the byte now first. A gap outside 0
        // to delay, or one that is not a number, is replaced by the full delay.
        const double gap = line.gaps[line.head];
        timer_arm(timer, gap >= 0 && gap <= delay ? gap : delay);
    }
    return byte;
}

namespace {

// One set of timers for the program: a second call of scanline_irq_timer replaces the timers and
// the callback of the first.
struct ScanlineIrq {
    Timer* chain = nullptr;
    Timer* off = nullptr;
    void (*on_scanline)(int scanline) = nullptr;
} scanline_irq;

void balsente_irq_off(int) { cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_CLEAR); }

void irq_on_scanline(int scanline) {
    const int next = scanline == 256 ? 64 : scanline + 64;
    timer_arm(scanline_irq.chain, cpu_time_until_scanline(next), next);
    cpu_set_irq_line(0, M6809_IRQ_LINE, LINE_ASSERT);
    // The line is dropped by its own timer after nine tenths of a scanline, whether or not the CPU
    // has taken the interrupt.
    timer_arm(scanline_irq.off, 0.9 * cpu_scanline_period());
    if (scanline_irq.on_scanline) scanline_irq.on_scanline(scanline);
}

}  // namespace

// Creates the timers but starts nothing. The caller keeps the returned timer and hands it to
// scanline_irq_arm at each reset.
Timer* scanline_irq_timer(std::string_view module, void (*on_scanline)(int scanline)) {
    scanline_irq.on_scanline = on_scanline;
    scanline_irq.off = board_timer(module, "balsente_irq_off", balsente_irq_off);
    scanline_irq.chain = board_timer(module, "irq", irq_on_scanline);
    return scanline_irq.chain;
}

void scanline_irq_arm(Timer* timer) { timer_arm(timer, cpu_time_until_scanline(0), 0); }

namespace {

constexpr u32 cartridge = 0x10000;  // where the banks begin in the program's region
constexpr u32 bank_size = 0x6000;

// What differs from game to game.
struct Cartridge {
    // Bits 0-5 stand for banks 0-5, and bit 7 swaps the two halves of each 16 KB of the cartridge.
    // 0xbf therefore asks for the swap and for six banks with their own middle.
    u8 expand = 0;     // which banks have their own middle 8 KB
    // Other values are the left shift applied to the signed control before it is split into sign
    // and size.
    u8 adc_shift = 0;  // 32: the ADC reads the control as it is
    bool shooter = false;
    bool copies_16k = false;  // the Trivial Pursuit cartridges repeat a 16 KB block
};

// Each field here is also listed in the start_state call of machine_start_balsente; a field added
// here has to be added there to be part of the saved state.
struct {
    u8 analog[4] = {};
    u8 adc_value = 0;
    u8 palette_bank = 0;
    u8 scanline_palette[256] = {};
    u8 last_scanline = 0;
    // Set just before the screen update's call of update_palette_banks and cleared by it, so that
    // the call can tell a whole frame gone by from no line gone by.
    bool frame_seen = false;
    u8 shooter_x = 0;
    u8 shooter_y = 0;
    u8 nstocker_bits = 0;
    u8 expand_bits = 0;
    u8 expand_color0 = 0;
    u8 expand_color1 = 0;
    u16 shrike_shared[16] = {};
    DelayedBytes adc_conversions;  // the channels being converted
} board;

// The handlers are plain functions that cannot see the template argument, so
// machine_start_balsente copies the game's settings here.
Cartridge game;
Poly17 random_tables;
Timer* irq_timer = nullptr;
Timer* adc_timer = nullptr;
MappedRam<u8> sprite_ram;
MappedRam<u8> palette_ram;
MappedRam<u8> video_ram;
// One byte a pixel, 256 to a line, derived from the video RAM. It is not in the saved state, so
// all writes to the video RAM have to go through balsente_videoram_w to keep the two alike.
u8 balsente_expanded_vram[0x10000];

// --- Banks --------------------------------------------------------------------------------------

void select_banks(u32 low, u32 high) {
    // Both arguments are offsets into the program's region: bank 1 is the 8 KB window at 0xa000,
    // bank 2 the 16 KB window at 0xc000.
    bank_select(1, REGION_TYPE_CPU1, low);
    bank_select(2, REGION_TYPE_CPU1, high);
}

void balsente_rombank_w(u32, u8 data) {
    // Bits 4-6 hold the bank. Data 0x50 is bank 5, whose windows begin at 0x2e000 and 0x30000.
    const u32 n = bits(data, 4, 3);
    select_banks(cartridge + n * bank_size, cartridge + 0x2000 + n * bank_size);
}

void balsente_rombank2_w(u32, u8 data) {
    u32 n = data & 7;
    // Bit 7 reaches the second cartridge block, eight banks further on: data 0x83 is bank 11, at
    // 0x52000. The length test keeps a region with one block from being indexed past its end.
    if (bit(data, 7) && region_length(REGION_TYPE_CPU1) > 0x40000) n += 8;
    // 0x36000 is the upper 16 KB of bank 6, which has no middle of its own. Bit 5 thus puts the
    // shared 16 KB at 0xc000 whatever bank is at 0xa000.
    select_banks(cartridge + n * bank_size,
                 bit(data, 5) ? 0x36000 : cartridge + 0x2000 + n * bank_size);
}

// The cartridge is rearranged into banks: each holds 8 KB at 0xa000, and 16 KB at 0xc000 of which
// the first half is the bank's own where the game's flags say so, else shared.
void balsente_rom_expand(u8 flags) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // The banks are written over the very bytes they are made from, so each block's 128 KB is
    // first copied aside. For the same reason this must run just once on a loaded region.
    std::vector<u8> temp(0x20000);
    // Each block takes 0x30000 bytes, eight banks of 0x6000. A region of 0x40000 holds one block,
    // and one of 0x70000 holds two.
    for (u32 block = cartridge; block + 0x30000 <= rom.size(); block += 0x30000) {
        for (u32 piece = 0; piece < 0x20000; piece += 0x2000) {
            const u32 to = bit(flags, 7) ? piece ^ 0x2000 : piece;
            std::copy_n(rom.begin() + block + piece, 0x2000, temp.begin() + to);
        }
        for (u32 n = 0; n < 8; ++n) {
            u8* const bank = rom.data() + block + n * bank_size;
            // The own middles of banks 0-5 fill 0x10000-0x1bfff of the cartridge, bank 3's being
            // at 0x16000. Next comes the shared piece at 0x1c000, so banks 6 and 7 have to use
            // that one.
            const u32 middle = n < 6 && bit(flags, n) ? 0x10000 + n * 0x2000 : 0x1c000;
            std::copy_n(temp.begin() + n * 0x2000, 0x2000, bank);
            std::copy_n(temp.begin() + middle, 0x2000, bank + 0x2000);
            // The cartridge's last 8 KB appear at 0xe000 in each bank, so the 6809's vectors there
            // stay in place when the program switches banks.
            std::copy_n(temp.begin() + 0x1e000, 0x2000, bank + 0x4000);
        }
    }
}

// --- Controls -----------------------------------------------------------------------------------

void balsente_latch_analog() {
    // Ports 4-7 are sampled once a frame, and conversions work from this copy; a control moved in
    // mid-frame is seen at the next latch.
    for (int i = 0; i < 4; ++i) board.analog[i] = input_port_read(4 + i);
}

void balsente_adc_finished(int channel) {
    if (game.adc_shift == 32) {
        board.adc_value = board.analog[channel & 3];
        return;
    }
    // Channels go in pairs, one pair a control: the even one gives the sign as 0xff or 0, the odd
    // one the size. With a shift of 1, a control at -5 becomes -10 and then -18, so the pair reads
    // 0xff and 18.
    int v = i8(board.analog[(channel >> 1) & 3]) * (1 << game.adc_shift);
    // The 8 is added away from zero, so a centred control still reads 0 and the smallest movement
    // reads more than 8.
    v = v < 0 ? v - 8 : v > 0 ? v + 8 : 0;
    // The limit lets the size fit the byte: -100 with a shift of 2 comes to -408 and reads as 255.
    v = std::clamp(v, -255, 255);
    board.adc_value = (channel & 1) ? u8(std::abs(v)) : (v < 0 ? 0xff : 0);
}

constexpr double adc_conversion = 50e-6;

void balsente_adc_converted(int) {
    // The call also arms the timer for the next waiting channel; an empty queue leaves the last
    // result standing.
    const std::optional<u8> channel =
        delayed_arrival(board.adc_conversions, adc_timer, adc_conversion);
    if (channel) balsente_adc_finished(*channel);
}

// Each select starts a conversion of its own, which ends 50 us later.
void balsente_adc_select_w(u32 offset, u8) {
    // The channel is in the address and the data is ignored. Until the conversion ends, the data
    // port returns the result before it.
    delayed_send(board.adc_conversions, adc_timer, adc_conversion, u8(offset & 7));
}

u8 balsente_adc_data_r(u32) { return board.adc_value; }
u8 balsente_random_r(u32) { return poly17_random(random_tables); }

void nvrecall_w(u32 offset, u8 data) {
    // Four addresses share one line, so offsets 0x1c-0x1f of each 32 are the ones logged. The
    // write has no other effect.
    if ((offset / 4) % 8 == 7) error_log_printf("nvrecall_w=%d\n", bit(data, 7));
}

// The light gun's position shifted left once a quarter of the frame, as its four sense lines.
void latch_shooter(int scanline) {
    if (!game.shooter) return;
    if (scanline == 64) {
        board.shooter_x = input_port_read(8);
        board.shooter_y = input_port_read(9);
    }
    const int s = std::clamp((scanline - 64) / 64, 0, 3);
    const u8 x = u8(board.shooter_x << s);
    const u8 y = u8(board.shooter_y << s);
    board.nstocker_bits = u8(((x >> 4) & 8) | ((x >> 1) & 4) | ((y >> 6) & 2) | ((y >> 3) & 1));
}

u8 nstocker_port2_r(u32) { return u8((input_port_read(2) & 0xf0) | board.nstocker_bits); }

void spiker_expand_w(u32 offset, u8 data) {
    if (offset == 0) board.expand_bits = data;
    if (offset == 1) board.expand_color0 = data;
    if (offset == 2) board.expand_color1 = data;
}

// Each nibble's bits rotate left by one on every read; its top bit picks the colour of its pixel.
u8 spiker_expand_r(u32) {
    const u8 b = board.expand_bits;
    // For 0x84 this read takes colour 1 on the left and colour 0 on the right, and leaves 0x18 for
    // the next.
    board.expand_bits = u8(((b << 1) & 0xee) | ((b >> 3) & 0x11));
    const u8 left = bit(b, 7) ? board.expand_color1 : board.expand_color0;
    const u8 right = bit(b, 3) ? board.expand_color1 : board.expand_color0;
    // A written colour 0 lasts for one read; later reads use 0 in its place until the program
    // writes it again.
    board.expand_color0 = 0;
    return u8((left & 0xf0) | (right & 0x0f));
}

// Entries 0 and 9 read as constants, whatever either CPU has stored there; the other entries
// return the low byte of the shared word.
u8 shrike_shared_6809_r(u32 offset) {
    const u32 index = offset & 15;
    if (index == 0) return 0;
    if (index == 9) return 0xaa;
    const u8 value = u8(board.shrike_shared[index]);
    error_log_printf("6809 read %02x = %02x\n", index, value);
    return value;
}

void shrike_shared_6809_w(u32 offset, u8 data) {
    const u32 index = offset & 15;
    if (!(index == 10 && data == 0x55)) error_log_printf("6809 wrote %02x = %02x\n", index, data);
    // The 6809 replaces the low byte alone: 0x56 written over 0x1234 leaves 0x1256.
    board.shrike_shared[index] = u16((board.shrike_shared[index] & 0xff00) | data);
}

u16 shrike_io_68k_r(u32 offset, u16) { return board.shrike_shared[offset & 15] & 0xff; }
void shrike_io_68k_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = board.shrike_shared[offset & 15];
    // Bits set in mem_mask keep the old word, and clear bits take the new data.
    word = u16((word & mem_mask) | (data & ~mem_mask));
}

// --- Video --------------------------------------------------------------------------------------

void balsente_videoram_w(u32 offset, u8 data) {
    video_ram[offset] = data;
    const u32 pixel = (offset * 2) & 0xffff;
    balsente_expanded_vram[pixel] = data >> 4;
    balsente_expanded_vram[pixel + 1] = data & 0x0f;
}

void balsente_paletteram_w(u32 offset, u8 data) {
    palette_ram[offset] = data & 0x0f;
    // A colour takes four bytes, red, green and blue in the first three. Any of the four being
    // written sets the colour again, and 0x11 spreads 0-15 over 0-255. Offset 0x405 belongs to
    // colour 0x101, entry 1 of bank 1.
    const u32 base = offset & ~3u;
    const auto gun = [&](u32 n) { return u8(palette_ram[base + n] * 0x11); };
    palette_set_color((offset / 4) & 0x3ff, gun(0), gun(1), gun(2));
}

// The banks of the lines the beam has drawn since the last change.
void update_palette_banks() {
    // A CPU that lags behind the beam's restart sees a line before the first.
    int scanline = cpu_current_scanline();
    if (scanline < 0 || scanline >= 256) scanline = 0;
    // With start and end on the same line the loop below would cover nothing. After a screen
    // update that means a full frame under one bank, so all lines take it.
    if (scanline == board.last_scanline && board.frame_seen) {
        std::ranges::fill(board.scanline_palette, board.palette_bank);
    } else {
        for (u32 line = board.last_scanline; line != u32(scanline); line = (line + 1) & 0xff) {
            board.scanline_palette[line] = board.palette_bank;
        }
        board.last_scanline = u8(scanline);
    }
    board.frame_seen = false;
}

void balsente_palette_select_w(u32, u8 data) {
    if ((data & 3) != board.palette_bank) {
        // The lines already drawn belong to the old bank, so they must be recorded before the bank
        // changes.
        update_palette_banks();
        board.palette_bank = data & 3;
    }
    error_log_printf("balsente_palette_select_w(%d) scanline=%d\n", data & 3,
                     cpu_current_scanline());
}

std::span<const u32> line_pens(int line) {
    return Machine->pens.subspan(size_t(board.scanline_palette[line & 0xff] & 3) * 256, 256);
}

void balsente_draw_sprite(Bitmap* bitmap, const Rectangle& clip, std::span<const u8> entry) {
    const std::span<const u8> images = region_bytes(REGION_TYPE_GFX1);
    // An image is 64 bytes, 16 rows of 4. A region too small for one is left undrawn, which also
    // keeps the remainders below from dividing by zero.
    if (images.size() < 64) return;
    const u32 image = entry[1] | u32(entry[0] & 7) << 8;
    const bool flip_x = bit(entry[0], 6);
    const bool flip_y = bit(entry[0], 7);
    const size_t source = (size_t(image) << 6) % images.size();
    int y = entry[2] + 17;
    for (int row = 0; row < 16; ++row, y = (y + 1) & 0xff) {
        if (y < std::max(16, clip.min_y) || y > std::min(240, clip.max_y)) continue;
        const size_t line = source + size_t(flip_y ? 15 - row : row) * 4;
        u8 pixels[8] = {};
        for (int byte = 0; byte < 4; ++byte) {
            // A mirrored sprite needs both its bytes taken from the far end and the two nibbles of
            // each byte exchanged.
            const u8 data = images[(line + size_t(flip_x ? 3 - byte : byte)) % images.size()];
            const u8 left = flip_x ? data & 0x0f : data >> 4;
            const u8 right = flip_x ? data >> 4 : data & 0x0f;
            const int x = entry[3] + 2 * byte;
            // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts
            // past the right edge shows at the left.
            const auto mixed = [&](u8 p, int px) -> u8 {
                px &= 0xff;
                if (p == 0 || px < clip.min_x || px > clip.max_x) return 0;
                // The sprite pixel is the high nibble and the bitmap pixel the low one: 3 over 0xa
                // gives pen 0x3a. The result is at least 0x10, so 0 is free to mean transparent.
                // The low nibble comes from the bitmap and not from a sprite drawn earlier, so
                // overlapping sprites do not mix with each other.
                return u8(p << 4 | balsente_expanded_vram[(y * 256 + px) & 0xffff]);
            };
            pixels[2 * byte] = mixed(left, x);
            pixels[2 * byte + 1] = mixed(right, x + 1);
        }
        // The second copy supplies the wrapped part: a sprite at 252 has its last four columns at
        // 0-3, drawn from -4.
        for (const int at : {int(entry[3]), entry[3] - 256}) {
            bitmap_draw_row8(bitmap, at, y, pixels, line_pens(y), 0);
        }
    }
}

// The expanded pixels are made again from the video RAM after a load.
void expand_video_ram() {
    for (u32 offset = 0; offset < video_ram.count(); ++offset) {
        // Storing each byte over itself leaves the video RAM as it was and makes its two pixels
        // anew.
        balsente_videoram_w(offset, video_ram[offset]);
    }
}

bool video_start_balsente() {
    std::ranges::fill(balsente_expanded_vram, 0);
    ss_register_postload_func(expand_video_ram);
    return plain_bitmap_video_start();
}

void video_update_balsente(Bitmap* bitmap, const Rectangle* clip) {
    // This must come before the call, which reads the flag and clears it.
    board.frame_seen = true;
    update_palette_banks();
    // Pen 1024 lies beyond the 1024 colours that palette RAM can reach, so the program cannot
    // change it.
    if (Machine->pens.size() > 1024) palette_set_color(1024, 255, 255, 255);
    for (int line = 0; line < 240; ++line) {
        bitmap_draw_row8(bitmap, 0, line,
                         std::span<const u8>(balsente_expanded_vram + line * 256, 256),
                         line_pens(line));
    }
    const Rectangle area = clip ? *clip : Machine->visible_area;
    for (u32 i = 0; i < 40; ++i) {
        // The list begins at 0xe0 and wraps: eight entries up to 0xfc, then 0x00-0x7c. Later
        // entries are drawn over earlier ones.
        const u32 offset = (0xe0 + 4 * i) & 0xff;
        const u8 entry[4] = {sprite_ram[offset], sprite_ram[offset + 1], sprite_ram[offset + 2],
                             sprite_ram[offset + 3]};
        balsente_draw_sprite(bitmap, area, entry);
    }
    if (game.shooter) bitmap_draw_crosshair(bitmap, board.shooter_x, board.shooter_y - 10, &area);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> balsente_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         {HANDLER_RAM, &sprite_ram}},
    {0x0800, 0x7fff, HANDLER_RAM,         {balsente_videoram_w, &video_ram}},
    {0x8000, 0x8fff, HANDLER_RAM,         {balsente_paletteram_w, &palette_ram}},
    {0x9000, 0x9007, {},                  balsente_adc_select_w},
    {0x9400, 0x9401, balsente_adc_data_r, {}},
    {0x9800, 0x987f, {},                  nvrecall_w},
    {0x9880, 0x989f, {},                  HANDLER_NOP},
    {0x98a0, 0x98bf, {},                  balsente_rombank_w},
    {0x98c0, 0x98df, {},                  balsente_palette_select_w},
    {0x98e0, 0x98ff, {},                  watchdog_kick_w},
    {0x9900, 0x9900, in_port_0_r,         {}},
    {0x9901, 0x9901, in_port_1_r,         {}},
    {0x9902, 0x9902, in_port_2_r,         {}},
    {0x9903, 0x9903, in_port_3_r,         HANDLER_NOP},
    {0x9a00, 0x9a03, balsente_random_r,   {}},
    {0x9a04, 0x9a05, balsente_acia_r,     balsente_acia_w},
    {0x9b00, 0x9cff, HANDLER_RAM,         {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xa000, 0xbfff, HANDLER_BANK1,       HANDLER_NOP},
    {0xc000, 0xffff, HANDLER_BANK2,       HANDLER_NOP},
};

// The later cartridges' second bank port.
constexpr auto bank2_map = amend_map(balsente_map, {{0x9f00, 0x9f00, {}, balsente_rombank2_w}});

// Port 2 is replaced because its low four bits carry the gun's sense lines; the high four remain
// switches.
constexpr auto nstocker_map = amend_map(bank2_map, {{0x9902, 0x9902, nstocker_port2_r, {}}});

constexpr auto spiker_map = amend_map(bank2_map, {
    {0x9f80, 0x9f8f, spiker_expand_r, spiker_expand_w},
});

constexpr auto shrike_map = amend_map(balsente_map, {
    {0x9e00, 0x9e0f, shrike_shared_6809_r, shrike_shared_6809_w},
    {0x9e10, 0x9fff, HANDLER_RAM,          HANDLER_RAM},
});

// The 32 bytes at 0x010000 are the 16 shared words, the same ones the 6809 sees as bytes at
// 0x9e00.
constexpr MapRow<u16> shrike_68k_map[] = {
    {0x000000, 0x003fff, HANDLER_ROM,     HANDLER_ROM},
    {0x010000, 0x01001f, shrike_io_68k_r, shrike_io_68k_w},
    {0x018000, 0x018fff, HANDLER_RAM,     HANDLER_RAM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

template <Cartridge Game>
void machine_start_balsente() {
    start_state("balsente", board, board.analog, board.adc_value, board.palette_bank,
                board.scanline_palette, board.last_scanline, board.frame_seen, board.shooter_x,
                board.shooter_y, board.nstocker_bits, board.expand_bits, board.expand_color0,
                board.expand_color1, board.shrike_shared, board.adc_conversions.bytes,
                board.adc_conversions.gaps, board.adc_conversions.head,
                board.adc_conversions.count);
    adc_timer = board_timer("balsente", "adc", balsente_adc_converted);
    game = Game;
    random_tables = make_poly17();
    // The timer is only created here; the reset function arms it, and latch_shooter does nothing
    // in games without the gun.
    irq_timer = scanline_irq_timer("balsente", latch_shooter);
    balsente_sound_start();
}

void machine_init_balsente() {
    balsente_sound_reset();
    // Bank 0 is set at each reset, before the program can fetch from the banked windows.
    balsente_rombank_w(0, 0);
    scanline_irq_arm(irq_timer);
}

// The cartridge is laid out in banks once, after loading.
template <Cartridge Game>
void init_balsente() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    if (Game.copies_16k && rom.size() >= 0x2c000) {
        // The 16 KB at 0x28000 are repeated over the 32 KB before them, so banks 0, 2 and 4 get
        // one middle and banks 1, 3 and 5 the other. It has to precede the expansion, which
        // overwrites these bytes.
        std::copy_n(rom.begin() + 0x28000, 0x4000, rom.begin() + 0x20000);
        std::copy_n(rom.begin() + 0x28000, 0x4000, rom.begin() + 0x24000);
    }
    balsente_rom_expand(Game.expand);
}

template <Cartridge Game, const auto& Map = balsente_map>
void construct_balsente(MachineDescription& md) {
    // The vertical blank slot only latches the controls. The 6809's interrupts come from the
    // scanline timers.
    mdesc_add_cpu(md, "", CPU_M6809, 1'250'000)->memory(Map).vblank_irq(balsente_latch_analog);
    balsente_sound_add(md);
    md.machine_start_fn = machine_start_balsente<Game>;
    md.machine_reset_fn = machine_init_balsente;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_balsente, video_update_balsente);
}

void construct_shrike(MachineDescription& md) {
    construct_balsente<Cartridge{.adc_shift = 32}, shrike_map>(md);
    mdesc_add_cpu(md, "", CPU_M68000, 8'000'000)->memory(shrike_68k_map);
    // More slices a frame make the two CPUs take turns more often, as they talk through the shared
    // words.
    md.slices_per_frame = 100;
    // The extra pen is the white one that the video update sets when there are more than 1024.
    mdesc_set_palette(md, 1025);
}

// --- Inputs -------------------------------------------------------------------------------------

// Stocker's, and for the other games the same lines with their switches unknown.
constexpr auto stocker_ports = join(
    port(unknown_settings<0x03>("Coinage", 0), unknown_settings<0x1c>("Bonus Coins", 0),
         unknown_settings<0x20>("Left Coin Mech", 0), unknown_settings<0xc0>("Right Coin Mech", 0)),
    port(unknown_switches<0x3f>(), unknown_settings<0x40>("End of Game", 0),
         unknown_settings<0x80>("Demo Sounds", 0)),
    port(unknown_switches<0x3f>(), active_low(0x40, IPT_COIN1), service_mode(0x80)),
    port(active_low(0x01, IPT_START1), buttons(1, {0x02}), unknown_switches<0x3c>(),
         active_low(0x40, IPT_COIN2), active_high(0x80, IPT_VBLANK)),
    port(active_high(0xff, IPT_UNUSED)), port(active_high(0xff, IPT_UNUSED)),
    port(active_high(0xff, IPT_UNUSED)),
    port(analog(0xff, IPT_DIAL | IPF_SELF_CENTER | ipf_player(1),
                {.sensitivity = 100, .key_delta = 20})));

// The two ports follow Stocker's eight and so become 8 and 9, the numbers that latch_shooter
// reads.
constexpr auto nstocker_ports =
    join(stocker_ports,
         port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .max = 0xff, .sensitivity = 50})),
         port(analog(0xff, IPT_AD_STICK_Y, {.rest = 0x80, .max = 0xff, .sensitivity = 50})));

// --- ROMs ---------------------------------------------------------------------------------------
//
// Where each cartridge chip lies is not known: one file holds a cartridge's 128 KB as it plugs
// in, and a larger one two.

constexpr auto sound_rom =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("sentesnd", 0x0000, 0x2000));

// The image fills 0x20000 of the 0x30000 bytes after the cartridge's start; the rest is room for
// the expanded banks.
constexpr auto balsente_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), cartridge, 0x20000), sound_rom,
         unnamed_image(REGION_TYPE_GFX1, 0x10000));

// The second image starts a whole expanded block after the first, where bank 8 begins.
constexpr auto large_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x70000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), cartridge, 0x20000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), cartridge + 0x30000, 0x20000), sound_rom,
         unnamed_image(REGION_TYPE_GFX1, 0x10000));

constexpr auto shrike_roms = join(rom_region(REGION_TYPE_CPU1, 0x40000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU1), cartridge, 0x20000),
                                  sound_rom, rom_region(REGION_TYPE_CPU3, 0x4000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x4000),
                                  unnamed_image(REGION_TYPE_GFX1, 0x20000));

// --- Games --------------------------------------------------------------------------------------

constexpr auto sente = "Bally/Sente";

// The same settings must reach both the construct and the init function. A clone with other
// settings has to replace both, as the second Mini Golf set does.
template <Cartridge Game, const auto& Map = balsente_map>
constexpr GameRecord cartridge_game(const char* name, const char* year, const char* description,
                                    const char* maker = sente,
                                    std::span<const InputPortDef> ports = stocker_ports,
                                    RomList roms = balsente_roms) {
    return {name,  "",   year,        description,        maker, construct_balsente<Game, Map>,
            ports, roms, ORIENT_ROT0, init_balsente<Game>};
}

constexpr Cartridge trivia{.expand = 0x3f, .copies_16k = true};

constexpr GameRecord minigolf = cartridge_game<Cartridge{.expand = 0x3f, .adc_shift = 2}>(
    "minigolf", "1985", "Mini Golf (set 1)");
constexpr GameRecord rescraid =
    cartridge_game<Cartridge{.expand = 0x3f}>("rescraid", "1987", "Rescue Raider", "Bally/Midway");

// clang-format off
constexpr GameRecord games[] = {
    cartridge_game<Cartridge{}>("sentetst", "1984", "Sente Diagnostic Cartridge"),
    cartridge_game<Cartridge{}>("cshift", "1984", "Chicken Shift"),
    cartridge_game<Cartridge{.adc_shift = 1}>("gghost", "1984", "Goalie Ghost"),
    cartridge_game<Cartridge{}>("hattrick", "1984", "Hat Trick"),
    cartridge_game<Cartridge{}>("otwalls", "1984", "Off the Wall (Sente)"),
    cartridge_game<Cartridge{.adc_shift = 1}>("snakepit", "1984", "Snake Pit"),
    cartridge_game<Cartridge{.adc_shift = 1}>("snakjack", "1984", "Snacks'n Jaxson"),
    cartridge_game<Cartridge{}>("stocker", "1984", "Stocker"),
    cartridge_game<Cartridge{}>("triviag1", "1984", "Trivial Pursuit (Genus I)"),
    cartridge_game<trivia>("triviag2", "1984", "Trivial Pursuit (Genus II)"),
    cartridge_game<trivia>("triviasp", "1984", "Trivial Pursuit (All Star Sports Edition)"),
    cartridge_game<trivia>("triviayp", "1984", "Trivial Pursuit (Young Players Edition)"),
    cartridge_game<trivia>("triviabb", "1984", "Trivial Pursuit (Baby Boomer Edition)"),
    cartridge_game<Cartridge{.adc_shift = 1}>("gimeabrk", "1985", "Gimme A Break"),
    minigolf,
    clone_of(minigolf, "minigol2", "Mini Golf (set 2)",
             {.construct_fn = construct_balsente<Cartridge{.expand = 0x0c, .adc_shift = 2}>,
              .init_fn = init_balsente<Cartridge{.expand = 0x0c, .adc_shift = 2}>}),
    cartridge_game<Cartridge{}>("toggle", "1985", "Toggle (prototype)"),
    cartridge_game<Cartridge{.expand = 0xbf}, bank2_map>("nametune", "1986", "Name That Tune",
                                                          sente, stocker_ports, large_roms),
    cartridge_game<Cartridge{.expand = 0xbf, .adc_shift = 1, .shooter = true}, nstocker_map>(
        "nstocker", "1986", "Night Stocker", sente, nstocker_ports, large_roms),
    cartridge_game<Cartridge{.expand = 0x80}, bank2_map>("sfootbal", "1986", "Street Football",
                                                         sente, stocker_ports, large_roms),
    cartridge_game<Cartridge{.expand = 0x80, .adc_shift = 1}, spiker_map>(
        "spiker", "1986", "Spiker", sente, stocker_ports, large_roms),
    cartridge_game<Cartridge{.expand = 0x8c, .adc_shift = 32}, bank2_map>(
        "stompin", "1986", "Stompin'", sente, stocker_ports, large_roms),
    rescraid,
    clone_of(rescraid, "rescrdsa", "Rescue Raider (Stand-Alone)"),
    {"shrike", "", "1987", "Shrike Avenger (prototype)", sente,
     construct_shrike, stocker_ports, shrike_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     init_balsente<Cartridge{.adc_shift = 32}>},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable balsente_games{games};

}  // namespace vesk
