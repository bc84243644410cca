// Gottlieb's (later Mylstar's) game board: an 8088 at 5 MHz, 32 x 30 characters of 8 x 8 pixels
// from ROM or from a character RAM, 16 x 16 sprites over or under them, a palette RAM of 16
// colours, and one of the two sound boards of gottlieb_audio.cpp. Two games drive a laserdisc
// player through a command port and read back its frame number and the audio data it decodes; the
// player is a frame counter and a buffer of that data.
#include "cpu/i86/i86.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/gottlieb/gottlieb_audio.h"

namespace vesk {
namespace {

constexpr int main_clock = 5'000'000;
// The map gives character RAM 0x1000 bytes, and a character of 8 x 8 pixels at 4 bits takes 32,
// hence 128.
constexpr int characters_in_ram = 128;
constexpr int laserdisc_frames = 100'000;  // the player shows five decimal digits

// Everything the handlers share between writes, interrupts and drawing. Each field but
// character_dirty is listed again in machine_start_gottlieb for saved states, so a new field needs
// an entry there too.
struct {
    u8 palette[0x20] = {};
    // One flag a character code. It has 256 entries because ROM sets have that many codes, though
    // only the first 128 can be set by writes to character RAM.
    u8 character_dirty[0x100] = {};
    bool background_priority = false;
    bool flip_x = false;
    bool flip_y = false;
    u8 sprite_bank = 0;
    // The previous byte written, kept so that gottlieb_video_outputs_w can see bit 5 fall.
    u8 last_video_outputs = 0;
    u8 track_origin[2] = {};
    u8 joystick_select = 0;

    // The laserdisc player.
    i32 frame = 1;
    bool playing = false;
    bool field = false;
    // Counted in calls of laserdisc_frame, not in disc frames; 0 means no search is under way.
    i32 search_countdown = 0;
    bool ready = false;
    bool audio_data = true;
    u8 last_command = 0;
    // Chooses what the third status address returns: the player's status when true, the next audio
    // byte when false.
    bool read_status = true;
    // Index of the next byte in the audio region. It is signed because a frame search sets it to
    // -1, which reads as idle.
    i64 audio_position = 0;
    // Set when the program switches to the audio data; the next audio read uses it up by stepping
    // one byte further.
    bool advance = false;
    // Counts the non-zero bytes only; its parity tells the first of a pair from its repeat.
    u32 command_writes = 0;
} board;

MappedRam<u8> characterram;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 4,
                                          .plane_offset = {0, 1, 2, 3},
                                          .x_offset = steps(0, 8, 4),
                                          .y_offset = steps(0, 8, 32),
                                          .element_increment = 256};

// Has to describe the bytes as the program writes them, since draw_background decodes characterram
// with it directly.
constexpr GraphicsLayout ram_character_layout = with_total(character_layout, characters_in_ram);

// Each plane fills a quarter of the region, one bit a pixel. In a region of 0x8000 bytes a quarter
// is 0x2000, and at 32 bytes a sprite that makes 256 sprites.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(0, 4), REGION_FRACTION(1, 4), REGION_FRACTION(2, 4),
                     REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256};

constexpr GraphicsDecodeEntry rom_character_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 1},
};

// Decoded from the program's region only to make the set; the characters come from their RAM.
constexpr GraphicsDecodeEntry ram_character_graphics[] = {
    {REGION_TYPE_CPU1, 0x4000, &ram_character_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 1},
};

// Four resistors a gun.
constexpr u8 weighted(u8 v) {
    // The weights add up to exactly 0xff, so the sum cannot overflow the byte. A value of 5 sets
    // bits 0 and 2 and gives 0x10 + 0x46 = 0x56.
    return u8(0x10 * bit(v, 0) + 0x21 * bit(v, 1) + 0x46 * bit(v, 2) + 0x88 * bit(v, 3));
}

// A colour is two bytes: the even one holds green in its high nibble and blue in its low, the odd
// one red in its low nibble. Bytes 0xf0, 0x0f give full red and green and no blue, which is
// yellow.
void set_color(u32 color) {
    const u8 b0 = wrapped(board.palette, color * 2);
    const u8 b1 = wrapped(board.palette, color * 2 + 1);
    palette_set_color(color & 0x0f, weighted(b1 & 0x0f), weighted(b0 >> 4), weighted(b0 & 0x0f));
}

void gottlieb_paletteram_w(u32 offset, u8 data) {
    wrapped(board.palette, offset) = data;
    // Either byte of the pair rebuilds the whole colour, so between two writes the colour is made
    // of one new byte and one old.
    set_color(offset >> 1);
}

void gottlieb_characterram_w(u32 offset, u8 data) {
    // A program that rewrites the same pattern costs no decoding and no redrawing.
    if (characterram[offset] == data) return;
    characterram[offset] = data;
    // 32 bytes a character: offset 0x47 belongs to character 2. Decoding waits for
    // draw_background, so many writes to one character in a frame decode it once.
    wrapped(board.character_dirty, offset >> 5) = 1;
}

void gottlieb_video_outputs_w(u32, u8 data) {
    board.background_priority = bit(data, 0);
    const bool flip_x = bit(data, 1);
    const bool flip_y = bit(data, 2);
    // The background bitmap keeps its cells from frame to frame, and a flip moves every one of
    // them. The comparison must come before the new flips are stored.
    if (flip_x != board.flip_x || flip_y != board.flip_y) std::ranges::fill(videoram_dirty, 1);
    board.flip_x = flip_x;
    board.flip_y = flip_y;
    board.sprite_bank = bit(data, 4);
    // Fires on the fall of bit 5 only: 0x20 followed by 0x00 knocks once, and further zeros do
    // nothing.
    if (bit(board.last_video_outputs, 5) && !bit(data, 5)) gottlieb_knocker();
    board.last_video_outputs = data;
}

// Here the sprite bank is on bit 1, which is the horizontal flip in gottlieb_video_outputs_w.
// Neither flip is touched, so both stay false in the games that use this handler.
void usvsthem_video_outputs_w(u32, u8 data) {
    board.background_priority = bit(data, 0);
    board.sprite_bank = bit(data, 1);
}

// Bits 5 to 7 light the LEDs, then the whole byte goes on to the common handler, which still looks
// at bit 5 for the knocker.
void reactor_output_w(u32 offset, u8 data) {
    board_led_set(0, bit(data, 5));
    board_led_set(1, bit(data, 6));
    board_led_set(2, bit(data, 7));
    gottlieb_video_outputs_w(offset, data);
}

void stooges_output_w(u32 offset, u8 data) {
    // 0x20 selects 1 and 0x40 selects 2; stooges_joy_r turns the number into a stick. The other
    // bits keep their common meaning.
    board.joystick_select = bits(data, 5, 2);
    gottlieb_video_outputs_w(offset, data);
}

// The decoded characters and the drawn cells are rebuilt from RAM after a load. The colours come
// back with the palette's own state, as the run that saved it had them, colours the program never
// set too.
void redraw_everything() {
    // character_dirty is not in the saved state, and the decoded characters and the background
    // bitmap are only derived from RAM, so both sets of flags are raised and the next frame
    // rebuilds them.
    std::ranges::fill(board.character_dirty, 1);
    std::ranges::fill(videoram_dirty, 1);
}

// Whether the characters come from their RAM: set at video start, for the run.
bool character_ram = false;

// The parameter is fixed when the machine is described: use_character_ram picks the true form,
// construct_main_board the false one.
template <bool CharacterRam>
bool gottlieb_video_start() {
    character_ram = CharacterRam;
    if (!video_start_generic()) return false;
    std::ranges::fill(board.character_dirty, 0);
    return true;
}

// Works in three steps whose order matters: decode the changed characters, redraw the cells that
// changed or that show a changed character, then clear the character flags. Clearing them earlier
// would leave old patterns on screen in cells whose code did not change.
void draw_background() {
    GraphicsElement* const characters = Machine->gfx[0];
    if (character_ram) {
        for (u32 code = 0; code < characters_in_ram; ++code) {
            if (board.character_dirty[code]) {
                gfx_decode_element(characters, code, characterram.span(), ram_character_layout);
            }
        }
    }
    // 32 columns by 32 rows at most. The test comes before the decrement, so the unsigned counter
    // reaches cell 0 and stops, and an empty video RAM runs no pass at all.
    for (u32 cell = std::min<u32>(videoram_size, 0x400); cell-- > 0;) {
        // A code past the set shows the character that many places back, as drawing wraps it.
        const u32 code = videoram[cell] % characters->element_count;
        // The flag is looked up by the wrapped code. With 128 characters in RAM, code 200 shows
        // character 72, so a write to character 72 must redraw that cell as well.
        if (!videoram_dirty[cell] && !board.character_dirty[code]) continue;
        videoram_dirty[cell] = 0;
        int x = int(cell & 31);
        int y = int(cell >> 5);
        if (board.flip_x) x = 31 - x;
        // 30 rows are visible, so row 0 goes to row 29. Rows 30 and 31 become -1 and -2, which the
        // clip to the visible area drops.
        if (board.flip_y) y = 29 - y;
        // Drawn into generic_bitmap, which lasts between frames; gottlieb_video_update copies it
        // to the screen.
        drawgfx(generic_bitmap, characters, code, 0, board.flip_x, board.flip_y, 8 * x, 8 * y,
                &Machine->visible_area, DRAW_OPAQUE);
    }
    std::ranges::fill(board.character_dirty, 0);
}

void draw_sprites(Bitmap* bitmap) {
    // Keeps the subtraction below from wrapping around, and makes sure that at least one entry of
    // four bytes is left.
    if (spriteram_size < 12) return;
    // The last 8 bytes are not drawn: of 0x100 bytes, 248 remain, or 62 sprites.
    const std::span<const u8> sprites(spriteram, spriteram_size - 8);
    walk_sprites<4>(sprites, [&](auto sprite) {
        // An entry with both position bytes zero is taken as empty; one of them alone may be zero.
        if (sprite[0] == 0 && sprite[1] == 0) return;
        int x = sprite[1] - 4;
        int y = sprite[0] - 13;
        // Flipped across, a sprite lies at its mirror over the 256 columns, so that one cut by
        // either edge shows its part at the other.
        if (board.flip_x) x = 240 - x;
        if (board.flip_y) y = 228 - y;
        // The code is stored inverted, so 0xff is sprite 0 and 0xfe sprite 1. The cast to u8 is
        // needed because ~ works on int and would give a negative number; the bank then adds 0 or
        // 256. Pen 0 is transparent.
        drawgfx(bitmap, Machine->gfx[1], u8(~sprite[2]) + 256u * board.sprite_bank, 0, board.flip_x,
                board.flip_y, x, y, &Machine->visible_area, DRAW_PEN, 0);
    });
}

// Background priority decides the order of the layers. Normally the background is copied whole and
// the sprites go on top. With priority set, the screen is cleared to pen 0, the sprites are drawn,
// and the background is laid over them without its colour 0, so sprites show only where the
// background has that colour.
void gottlieb_video_update(Bitmap* bitmap, const Rectangle*) {
    // Marks all cells before draw_background runs, since it would otherwise skip those whose codes
    // had not changed.
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    draw_background();
    if (!board.background_priority) {
        copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
    }
    draw_sprites(bitmap);
    if (board.background_priority) {
        copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_COLOR,
                   0);
    }
}

// --- Controls -----------------------------------------------------------------------------------

void gottlieb_track_reset_w(u32, u8) {
    // The value written is ignored: the write itself makes the present positions the new zero for
    // both axes.
    board.track_origin[0] = input_port_read(2);
    board.track_origin[1] = input_port_read(3);
}

template <int Axis>
u8 gottlieb_track_r(u32) {
    // The cast keeps the difference modulo 256, so a counter that passes its end still gives the
    // right movement: origin 0xfa and reading 0x04 give 0x0a, ten steps.
    return u8(input_port_read(2 + Axis) - board.track_origin[Axis]);
}

// Three sticks share one nibble. A select of 1 reads the low half of port 5, 2 its high half, and
// 0 or 3 the stick on port 4. The upper four bits come from port 4 whatever is selected.
u8 stooges_joy_r(u32) {
    const u8 nibble = board.joystick_select == 1   ? input_port_read(5) & 0x0f
                      : board.joystick_select == 2 ? input_port_read(5) >> 4
                                                   : input_port_read(4) & 0x0f;
    return u8(nibble | (input_port_read(4) & 0xf0));
}

// --- The laserdisc player -----------------------------------------------------------------------

std::span<u8> laserdisc_audio() { return region_bytes(REGION_TYPE_SOUND1); }

// Only the last two decimal digits are kept: 47 becomes 0x47. The callers split the frame number
// into pairs first.
u8 bcd(i32 value) { return u8((value / 10 % 10) << 4 | value % 10); }

// The command's digit comes on bits 4 to 1, least significant first.
constexpr u8 command_digit(u8 data) {
    // 0x2c has bits 3 and 2 set, which weigh 2 and 4, so its digit is 6.
    return u8(bit(data, 4) | bit(data, 3) << 1 | bit(data, 2) << 2 | bit(data, 1) << 3);
}

void gottlieb_laserdisc_command_w(u32, u8 data) {
    // Zeros are dropped before they are counted, so they cannot upset the pairing of the bytes
    // that follow.
    if (data == 0) return;
    // The first byte of a pair acts and the second is dropped. A byte rejected by the next test
    // has already been counted, so its repeat is dropped too.
    if (board.command_writes++ % 2 != 0) return;  // each byte comes twice
    if ((data & 0xe0) != 0x20) {
        error_log_printf("error: laserdisc command %02x\n", data);
        return;
    }
    const u8 digit = command_digit(data);
    // Bit 0 becomes bit 4 of the command: 0x3a gives command 11, while 0x39 gives digit 3 with bit
    // 0 set, or 19.
    const u8 command = u8(digit | bit(data, 0) << 4);
    error_log_printf("laserdisc command %02x -> %02x\n", data, command);
    // After command 11, bytes with bit 0 set are digits of the frame wanted. They return before
    // last_command is changed, so any number of digits may follow; the first byte with bit 0 clear
    // is a command again.
    if (board.last_command == 11 && bit(data, 0)) {
        // Each digit pushes the number one place left and the remainder drops the oldest, so five
        // digits replace the old frame completely. From 123, the digits 0, 2, 3, 3, 2 lead through
        // 1230, 12302, 23023 and 30233 to 2332.
        board.frame = (board.frame * 10 + digit) % laserdisc_frames;
        // The old audio position no longer fits the frame. Reads are idle at -1, until playing
        // reaches the start of a block and sets the position afresh.
        board.audio_position = -1;
        return;
    }
    switch (command) {
    case 4:
        board.playing = false;
        ++board.frame;
        break;
    case 5:
        board.playing = true;
        board.ready = true;
        break;
    // The search starts its countdown at once, before the digits arrive; laserdisc_frame raises
    // ready when it runs out. The disc stays stopped on the new frame until command 5.
    case 11:
        board.playing = false;
        board.ready = false;
        board.search_countdown = 60;
        break;
    case 15:
        board.playing = false;
        board.ready = false;
        break;
    default: break;
    }
    board.last_command = command;
}

void gottlieb_laserdisc_mpx_w(u32, u8 data) {
    board.read_status = bit(data, 0);
    // Only a write with bit 0 clear asks for the step; going back to the status leaves a pending
    // one in place.
    if (!board.read_status) board.advance = true;
}

// Past the end of the disc's audio, or without it, the data reads as an idle line.
u8 laserdisc_audio_r() {
    // The step is taken once for each switch to the audio data. From -1 it leads straight to byte
    // 0; without it the first read would return 0xff and the second byte 0.
    if (std::exchange(board.advance, false)) ++board.audio_position;
    const std::span<u8> audio = laserdisc_audio();
    if (audio.empty()) {
        error_log_printf("audiobuffer is null !!\n");
        return 0xff;
    }
    // The position moves on even when it lies outside the data, so reads from -1 arrive at byte 0
    // by themselves.
    const i64 position = board.audio_position++;
    if (position < 0 || position >= i64(audio.size())) return 0xff;
    const u8 data = audio[size_t(position)];
    error_log_printf("audio bufread: %02x\n", data);
    return data;
}

// Gives the frame number in pairs of BCD digits. Frame 23456 reads as 0x56 at offset 0 and 0x34 at
// offset 1, and its leading 2 is in the low bits of the status at offset 2.
u8 gottlieb_laserdisc_status_r(u32 offset) {
    switch (offset) {
    case 0: error_log_printf("LSB frame read: %d\n", board.frame); return bcd(board.frame % 100);
    case 1:
        error_log_printf("MSB frame read: %d\n", board.frame);
        return bcd(board.frame / 100 % 100);
    default:
        if (!board.read_status) return laserdisc_audio_r();
        // Bits 0 to 2 hold the ten-thousands digit, bit 3 says that a block of audio data starts,
        // bit 4 is always set and bit 5 is ready. Frame 23456, ready and without audio data, gives
        // 0x32.
        return u8((board.frame / 10000 & 7) | board.audio_data << 3 | 0x10 | board.ready << 5);
    }
}

// Every second field of a playing disc is a new frame; the disc's audio data starts on frame 53 x
// 44 and comes in blocks of 0x400 bytes a 53 frames.
void laserdisc_frame() {
    // A countdown comes before playing: while it runs, the frame number stands still even if
    // command 5 has set playing.
    if (board.search_countdown > 0) {
        if (--board.search_countdown == 0) board.ready = true;
    } else if (board.playing) {
        board.field = !board.field;
        if (!board.field) {
            board.frame = (board.frame + 1) % laserdisc_frames;
            error_log_printf("current frame : %d\n", board.frame);
            // 53 x 44 is 2332, the first frame to set a position, at byte 0; frame 2385 starts the
            // next block at 0x400. audio_data stays true only until the next new frame.
            if (board.frame % 53 == 0 && board.frame / 53 >= 44) {
                board.audio_position = i64(board.frame / 53 - 44) * 0x400;
                board.audio_data = true;
            } else {
                board.audio_data = false;
            }
        }
    }
}

// Runs at each vertical blank for all the games of this board. Where no command handler is mapped,
// playing stays false and the player does nothing.
void gottlieb_interrupt() {
    laserdisc_frame();
    cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// --- The machine --------------------------------------------------------------------------------

void machine_init_gottlieb() {
    // Puts the upper half of the program region at 0xf8000. The 8088 starts at 0xffff0 after a
    // reset, which thus reads offset 0xfff0 of the region.
    bank_select(1, REGION_TYPE_CPU1, 0x8000);
    bank_select(2, REGION_TYPE_CPU1, 0);
}

template <GottliebSamples Samples>
void machine_start_gottlieb() {
    // Covers all of board except character_dirty, which redraw_everything sets after a load.
    start_state("gottlieb", board, board.palette, board.background_priority, board.flip_x,
                board.flip_y, board.sprite_bank, board.last_video_outputs, board.track_origin,
                board.joystick_select, board.frame, board.playing, board.field,
                board.search_countdown, board.ready, board.audio_data, board.last_command,
                board.read_status, board.audio_position, board.advance, board.command_writes);
    ss_register_postload_func(redraw_everything);
    gottlieb_sound_start(Samples);
}

// clang-format off
constexpr MapRow<u8> gottlieb_map[] = {
    {0x00000, 0x00fff, HANDLER_RAM,                 {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x01000, 0x02fff, HANDLER_RAM,                 HANDLER_RAM},
    {0x03000, 0x030ff, {},                          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x03800, 0x03bff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x03c00, 0x03fff, {},                          generic_videoram_w},
    {0x04000, 0x04fff, HANDLER_RAM,                 {gottlieb_characterram_w, &characterram}},
    {0x05000, 0x0501f, {},                          gottlieb_paletteram_w},
    {0x05800, 0x05800, in_port_0_r,                 watchdog_kick_w},
    {0x05801, 0x05801, in_port_1_r,                 gottlieb_track_reset_w},
    {0x05802, 0x05802, gottlieb_track_r<0>,         gottlieb_sh_w},
    {0x05803, 0x05803, gottlieb_track_r<1>,         gottlieb_video_outputs_w},
    {0x05804, 0x05804, in_port_4_r,                 {}},
    {0x05805, 0x05807, gottlieb_laserdisc_status_r, {}},
    {0x06000, 0x0ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0xe3800, 0xe3bff, {},                          generic_videoram_w},
    {0xe3c00, 0xe3fff, {},                          generic_videoram_w},
    {0xe4000, 0xe4fff, {},                          gottlieb_characterram_w},
    {0xe5000, 0xe501f, {},                          gottlieb_paletteram_w},
    {0xe5800, 0xe5800, in_port_0_r,                 watchdog_kick_w},
    {0xe5801, 0xe5801, in_port_1_r,                 gottlieb_track_reset_w},
    {0xe5802, 0xe5802, gottlieb_track_r<0>,         gottlieb_sh_w},
    {0xe5803, 0xe5803, gottlieb_track_r<1>,         gottlieb_video_outputs_w},
    {0xe5804, 0xe5804, in_port_4_r,                 {}},
    {0xe5805, 0xe5807, gottlieb_laserdisc_status_r, {}},
    {0xe0000, 0xe37ff, HANDLER_BANK2,               HANDLER_BANK2},
    {0xe0000, 0xeffff, HANDLER_BANK2,               {}},
    {0xf8000, 0xfffff, HANDLER_BANK1,               HANDLER_ROM},
};

// Both games of construct_mach3 use this map. Each register is replaced twice, because the base
// map repeats it at 0xe5800.
constexpr auto laserdisc_map = amend_map(gottlieb_map, {
    {0x05803, 0x05803, {}, usvsthem_video_outputs_w},
    {0x05805, 0x05805, {}, gottlieb_laserdisc_command_w},
    {0x05806, 0x05806, {}, gottlieb_laserdisc_mpx_w},
    {0xe5803, 0xe5803, {}, usvsthem_video_outputs_w},
    {0xe5805, 0xe5805, {}, gottlieb_laserdisc_command_w},
    {0xe5806, 0xe5806, {}, gottlieb_laserdisc_mpx_w},
});

// The range from 0x2000 becomes ROM, filled by the first file of stooges_roms, and the repeats
// from 0xe0000 are taken away.
constexpr auto stooges_map = amend_map(gottlieb_map, {
    {0x02000, 0x02fff, HANDLER_ROM,      {}},
    {0x05803, 0x05803, {},               stooges_output_w},
    {0x05804, 0x05804, stooges_joy_r,    {}},
    {0xe0000, 0xeffff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
});

// The registers lie at 0x7000 in place of 0x5800, and there are no laserdisc addresses and no
// repeats at 0xe0000. No row sets generic_nvram_base, which is why construct_reactor asks for no
// battery.
constexpr MapRow<u8> reactor_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x2000, 0x20ff, {},                  {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x33ff, HANDLER_RAM,         {generic_videoram_w, &videoram, &videoram_size}},
    {0x3400, 0x37ff, {},                  generic_videoram_w},
    {0x4000, 0x4fff, HANDLER_RAM,         {gottlieb_characterram_w, &characterram}},
    {0x6000, 0x601f, {},                  gottlieb_paletteram_w},
    {0x7000, 0x7000, in_port_0_r,         watchdog_kick_w},
    {0x7001, 0x7001, in_port_1_r,         gottlieb_track_reset_w},
    {0x7002, 0x7002, gottlieb_track_r<0>, gottlieb_sh_w},
    {0x7003, 0x7003, gottlieb_track_r<1>, reactor_output_w},
    {0x7004, 0x7004, in_port_4_r,         {}},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
    {0xf8000, 0xfffff, HANDLER_BANK1,     HANDLER_ROM},
};
// clang-format on

// The board without its sound.
template <GottliebSamples Samples>
void construct_main_board(MachineDescription& md, const AddressMap& map, bool battery = true) {
    mdesc_add_cpu(md, "main", CPU_I86, main_clock)->memory(map).vblank_irq(gottlieb_interrupt);
    md.machine_start_fn = machine_start_gottlieb<Samples>;
    md.machine_reset_fn = machine_init_gottlieb;
    if (battery) md.nvram_fn = generic_nvram_handler_ff;
    mdesc_set_timing(md, 61, 1018);
    // 240 visible lines are the 30 rows of characters.
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 239});
    md.gfx_decode_list = rom_character_graphics;
    mdesc_set_palette(md, 16);
    mdesc_set_video(md, gottlieb_video_start<false>, gottlieb_video_update);
}

// Changes the graphics set and the video start together: the first gives 128 characters, the
// second makes draw_background decode them from RAM. Call it after construct_main_board, which
// sets both fields for ROM characters and would undo it.
void use_character_ram(MachineDescription& md) {
    md.gfx_decode_list = ram_character_graphics;
    md.video_start_fn = gottlieb_video_start<true>;
}

template <GottliebSamples Samples = GottliebSamples::none>
void construct_gottlieb(MachineDescription& md) {
    // Samples is given both here, for the start of the sound, and to gottlieb_samples_add below;
    // the two must name the same set.
    construct_main_board<Samples>(md, gottlieb_map);
    gottlieb_sound_board1_add(md);
    gottlieb_samples_add(md, Samples);
}

constexpr auto construct_qbert = construct_gottlieb<GottliebSamples::qbert>;

void construct_krull(MachineDescription& md) {
    construct_gottlieb(md);
    use_character_ram(md);
}

// Its own map, with no battery behind the RAM.
void construct_reactor(MachineDescription& md) {
    construct_main_board<GottliebSamples::reactor>(md, reactor_map, false);
    use_character_ram(md);
    gottlieb_sound_board1_add(md);
    gottlieb_samples_add(md, GottliebSamples::reactor);
}

// The second sound board.
void construct_screwloo(MachineDescription& md) {
    construct_main_board<GottliebSamples::none>(md, gottlieb_map);
    gottlieb_sound_board2_add(md);
}

// The disc's audio data is not to be had: without it the games run silent there.
void machine_start_laserdisc() {
    machine_start_gottlieb<GottliebSamples::none>();
    // Only logs. The game still runs, and laserdisc_audio_r returns 0xff for every read.
    if (laserdisc_audio().empty()) {
        error_log_printf("laserdisc: no audio data, so the disc's sound is silent\n");
    }
}

void construct_mach3(MachineDescription& md) {
    construct_screwloo(md);
    // Finds the CPU by the name that construct_main_board gave it, so the two strings must stay
    // the same.
    mdesc_find_cpu(md, "main")->memory(laserdisc_map);
    md.machine_start_fn = machine_start_laserdisc;
}

void construct_3stooges(MachineDescription& md) {
    construct_screwloo(md);
    mdesc_find_cpu(md, "main")->memory(stooges_map);
    use_character_ram(md);
}

// --- Inputs: active high ------------------------------------------------------------------------

constexpr auto coin_port = port(
    active_high(0x01, IPT_START1), active_high(0x02, IPT_START2), active_high(0x04, IPT_COIN1),
    active_high(0x08, IPT_COIN2), unknown_switches<0x30>(Active::high),
    service_mode(0x40, Active::high), active_high(0x80, IPT_SERVICE1, "Select in Service Mode"));
// Holds the place of a port that a game lacks. The handlers read ports by number, so the dial or
// trackball must stay on 2 and 3 and the controls on 4.
constexpr auto unused_port = port(active_high(0xff, IPT_UNUSED));

constexpr StickBits gottlieb_stick{.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01};
// The same order as gottlieb_stick, four bits higher. stooges_joy_r relies on this when it shifts
// the high nibble down and returns it as an ordinary stick.
constexpr StickBits second_stick{.up = 0x40, .down = 0x80, .left = 0x20, .right = 0x10};

constexpr auto qbert_ports = join(
    port(off_on(Active::high, 0x01, "Demo Sounds"), on_when_high(0x02, "Kicker", true),
         cabinet(0x04, 0x00), with_flags(on_when_high(0x08, "Auto Round Advance"), IPF_CHEAT_ONLY),
         on_when_high(0x10, "Free Play"), unknown_settings<0x20>("SW5", 0),
         unknown_settings<0x40>("SW7", 0), unknown_settings<0x80>("SW8", 0)),
    coin_port, unused_port, unused_port,
    port(joystick_4way(1, gottlieb_stick, Active::high),
         joystick_4way(2, second_stick, Active::high)));

// The other games' switches are not known bit by bit.
constexpr auto switches = port(unknown_switches<0xff>(Active::high));

constexpr auto joystick_ports =
    join(switches, coin_port, unused_port, unused_port,
         port(joystick_8way(1, gottlieb_stick, Active::high),
              buttons(1, {0x10, 0x20}, Active::high), unknown_switches<0xc0>(Active::high)));

constexpr auto twin_stick_ports = join(switches, coin_port, unused_port, unused_port,
                                       port(joystick_8way(1, gottlieb_stick, Active::high),
                                            joystick_8way(2, second_stick, Active::high)));

constexpr auto dial_ports = join(
    switches, coin_port, port(analog(0xff, IPT_DIAL, {.sensitivity = 50, .key_delta = 10})),
    unused_port,
    port(buttons(1, {0x01, 0x02, 0x04, 0x08}, Active::high), unknown_switches<0xf0>(Active::high)));

// X must be port 2 and Y port 3, as gottlieb_track_r<0> and <1> read them.
constexpr auto trackball_ports = join(
    switches, coin_port, port(analog(0xff, IPT_TRACK_X, {.sensitivity = 100, .key_delta = 10})),
    port(analog(0xff, IPT_TRACK_Y, {.sensitivity = 100, .key_delta = 10})),
    port(buttons(1, {0x01, 0x02, 0x04}, Active::high), unknown_switches<0xf8>(Active::high)));

// The only set with a sixth port: it holds the sticks of players 2 and 3, which stooges_joy_r
// selects between. All three players' buttons are on port 4, in the bits that it passes on
// unselected.
constexpr auto stooges_ports =
    join(switches, coin_port, unused_port, unused_port,
         port(joystick_8way(1, gottlieb_stick, Active::high), buttons(1, {0x10}, Active::high),
              buttons(2, {0x20}, Active::high), buttons(3, {0x40}, Active::high),
              unknown_switches<0x80>(Active::high)),
         port(joystick_8way(2, gottlieb_stick, Active::high),
              joystick_8way(3, second_stick, Active::high)));

// --- ROMs ---------------------------------------------------------------------------------------
//
// Where each chip of a set lies is not known: a region's file holds the whole span its CPU reads.

constexpr auto characters_and_sprites =
    join(unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE));

// The same 0x2000 bytes appear at 0xe000 and again at 0x6000.
constexpr auto first_sound_board =
    join(rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xe000, 0x2000), rom_reload(0x6000, 0x2000));

constexpr auto second_sound_board =
    join(rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0xe000, 0x2000),
         rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3), 0xc000, 0x4000));

// 0xa000 bytes from 0x6000 end exactly at the top of the region, so the last 0x8000 are also what
// bank 1 shows at 0xf8000.
constexpr auto gottlieb_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x6000, 0xa000),
                                    first_sound_board, characters_and_sprites);

// No GFX1 region: these games write their characters to RAM, and only the sprites come from ROM.
constexpr auto ram_character_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x6000, 0xa000), first_sound_board,
         unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE));

// The program starts at 0x8000 here, where reactor_map has its ROM.
constexpr auto reactor_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x8000, 0x8000), first_sound_board,
         unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE));

constexpr auto screwloo_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x6000, 0xa000),
                                    second_sound_board, characters_and_sprites);

constexpr auto stooges_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x2000, 0x1000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x6000, 0xa000), second_sound_board,
         unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord qbert{"qbert",         "",          "1982",        "Q*bert (US)", "Gottlieb",
                           construct_qbert, qbert_ports, gottlieb_roms, ORIENT_ROT270};

// clang-format off
constexpr GameRecord games[] = {
    {"reactor", "", "1982", "Reactor", "Gottlieb",
     construct_reactor, trackball_ports, reactor_roms, ORIENT_ROT0},
    {"mplanets", "", "1983", "Mad Planets", "Gottlieb",
     construct_gottlieb, dial_ports, gottlieb_roms, ORIENT_ROT270},
    qbert,
    clone_of(qbert, "qbertjp", "Q*bert (Japan)", {.manufacturer = "Gottlieb (Konami license)"}),
    {"insector", "", "1982", "Insector (prototype)", "Gottlieb",
     construct_gottlieb, joystick_ports, gottlieb_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
    {"krull", "", "1983", "Krull", "Gottlieb",
     construct_krull, twin_stick_ports, ram_character_roms, ORIENT_ROT270},
    {"sqbert", "", "1983", "Faster, Harder, More Challenging Q*bert (prototype)", "Mylstar",
     construct_qbert, qbert_ports, gottlieb_roms, ORIENT_ROT270},
    {"mach3", "", "1983", "M.A.C.H. 3", "Mylstar",
     construct_mach3, joystick_ports, screwloo_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    {"usvsthem", "", "19??", "Us vs. Them", "Mylstar",
     construct_mach3, joystick_ports, screwloo_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    {"3stooges", "", "1984", "Three Stooges", "Mylstar",
     construct_3stooges, stooges_ports, stooges_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
    {"qbertqub", "", "1983", "Q*bert's Qubes", "Mylstar",
     construct_qbert, qbert_ports, gottlieb_roms, ORIENT_ROT270},
    {"screwloo", "", "1983", "Screw Loose (prototype)", "Mylstar",
     construct_screwloo, joystick_ports, screwloo_roms, ORIENT_ROT0},
    {"curvebal", "", "1984", "Curve Ball", "Mylstar",
     construct_gottlieb, joystick_ports, gottlieb_roms, ORIENT_ROT270},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file by default; extern lets the rest of the
// program link to the table.
extern const GameTable gottlieb_games{games};

}  // namespace vesk
