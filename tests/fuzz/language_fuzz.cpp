// Reads a language file, and lays out the start-up screens and a menu in that language.
#include "core/files.h"
#include "support/test_machine.h"
#include "ui/info_text.h"
#include "ui/ui_draw.h"
#include "ui/ui_font.h"
#include "ui/ui_menu.h"
#include "ui/ui_text.h"
#include "video/bitmap.h"

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    TestMachine machine;
    machine.game.flags = GAMEFLAG_PROTECTION;
    Machine->ui_area = {0, 0, 160, 128};
    const BitmapPtr screen = bitmap_create(160, 128);
    if (!ui_font_build()) return 0;

    // The temporary handle lives until the end of this statement, so the file stays open
    // throughout the call.
    ui_text_init(osd_fopen_memory(std::span(data, size)).get());
    // The texts are built after ui_text_init(), since they are looked up in the language just
    // read.
    for (const std::string& text : {disclaimer_text(), warnings_text(), game_info_text()}) {
        int scroll = 2;
        // One item has a label alone, the other a label from the language file and the text as its
        // second part.
        const MenuItem items[] = {{text}, {ui_string_lookup(UI_STR_ON), text}};
        ui_message_window_draw(screen.get(), text);
        ui_scroll_text_draw(screen.get(), scroll, 20, 3, wrap_text(text, 20));
        ui_menu_draw(screen.get(), items, 1);
    }
    ui_text_exit();
    ui_font_free();
    return 0;
}
