#include "core/memory_card.h"

#include "base/text.h"
#include "core/files.h"
#include "core/game_record.h"

namespace vesk {
namespace {

FileHandle open_card(int number, FileAccess access) {
    return osd_fopen("", string_printf("MEMCARD.%03d", number), FT_MEMCARD, access);
}

bool write_card(int number, std::span<const u8> bytes) {
    FileHandle file = open_card(number, FOR_WRITING);
    if (!file) return false;
    osd_fwrite(*file, bytes);
    return osd_fclose(std::move(file));
}

}  // namespace

bool is_neogeo_game(const GameRecord& game) {
    for (const GameRecord* record = game.parent(); record; record = record->parent()) {
        if (std::string_view(record->name) == "neogeo") return true;
    }
    return false;
}

void neogeo_memcard_clear() {
    neogeo_memcard_data = {};
    neogeo_memcard_inserted = neogeo_memcard_manager_request = false;
    neogeo_memcard_number = 0;
}

bool neogeo_memcard_load(int number) {
    const FileHandle file = open_card(number, FOR_READING);
    if (file) osd_fread(*file, neogeo_memcard_data);
    return file != nullptr;
}

void neogeo_memcard_save() {
    if (neogeo_memcard_number != NO_MEMCARD) write_card(neogeo_memcard_number, neogeo_memcard_data);
}

void neogeo_memcard_eject() {
    neogeo_memcard_save();
    neogeo_memcard_data = {};
    neogeo_memcard_inserted = false;
    neogeo_memcard_number = NO_MEMCARD;
}

bool neogeo_memcard_create(int number) {
    static constexpr decltype(neogeo_memcard_data) blank{};
    return !open_card(number, FOR_READING) && write_card(number, blank);
}

}  // namespace vesk
