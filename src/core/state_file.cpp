#include "core/files.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/state_image.h"

namespace vesk {
namespace {

FileHandle open_slot(char slot, FileAccess access) {
    return osd_fopen(Machine->game->name, {&slot, 1}, FT_STATE, access);
}

}  // namespace

void state_file_save(char slot) {
    FileHandle file = open_slot(slot, FOR_WRITING);
    if (file) osd_fwrite(*file, state_image_save());
    if (!file || !osd_fclose(std::move(file))) ui_popup_message("Error: The state was not saved");
}

// The prompt has already said "Load from position": a slot with no state must not look loaded.
void state_file_load(char slot) {
    const FileHandle file = open_slot(slot, FOR_READING);
    if (!file) return ui_popup_message("Error: No state in position %c", slot);
    (void)state_image_load(osd_fread_all(*file));
}

}  // namespace vesk
