// What the core needs of the layers above it, which define these.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"

namespace vesk {

struct Bitmap;
class OsdFile;

// ui/: shows a message over the picture for two seconds, or for as long as it is told.
[[gnu::format(printf, 1, 2)]] void ui_popup_message(const char* format, ...);
[[gnu::format(printf, 2, 3)]] void ui_popup_message_timed(int seconds, const char* format, ...);

// ui/: one line of text, white on black. The position counts from the corner of the UI's area.
void ui_draw_text(Bitmap* bitmap, std::string_view text, int x, int y);

// ui/: one character of the UI's font in its first colour, at a place in the bitmap's own
// coordinates, for a board whose text is drawn in that font. Nothing while there is no font.
void ui_draw_character(Bitmap* bitmap, u32 code, int x, int y);

// ui/: the part of the screen bitmap that is shown, and so the UI's area. The bounds are inclusive.
void ui_set_visible_area(int min_x, int min_y, int max_x, int max_y);

// ui/: high scores follow the machine's resets and frames. Saving is false when the file could not
// be written.
void hiscore_init(const char* game_name);
void hiscore_arm();
void hiscore_poll_load();
[[nodiscard]] bool hiscore_save();

// audio/
void sound_system_reset();

// video/: after the board's reset step every tilemap fetches its tiles afresh, since that step may
// clear or fill video memory behind the layers' backs.
void tilemap_machine_reset();

// audio/: the 32 bytes of mixing levels in a game's settings. Loading precedes the sound's start.
void mixer_load_levels(OsdFile& file);
void mixer_save_levels(OsdFile& file);

// devices/: the serial EEPROM's contents, which cheats may patch.
std::span<u8> eeprom_get_data();

// app/: false while input is recorded or played back, and once a cheat has been used.
bool highscores_allowed();

}  // namespace vesk
