#include "core/memory_card.h"

#include "base/log.h"
#include "base/text.h"
#include "core/files.h"
#include "core/game_record.h"

namespace vesk {
namespace {

using CardImage = decltype(neogeo_memcard_data);

// The card in the slot as its file held it, so that a card that this run did not change is never
// written: another copy of the program may have changed the file meanwhile.
CardImage card_as_read{};
bool card_file_kept = false;  // the file was not a card's 2 KB, and is not written over

std::string card_name(int number) { return string_printf("MEMCARD.%03d", number); }

FileHandle open_card(int number, FileAccess access) {
    return osd_fopen("", card_name(number), FT_MEMCARD, access);
}

bool write_card(int number, std::span<const u8> bytes) {
    FileHandle file = open_card(number, FOR_WRITING);
    if (!file) return false;
    osd_fwrite(*file, bytes);
    return osd_fclose(std::move(file));
}

// Whether the card's file is still as it was read.
bool file_unchanged(int number) {
    const FileHandle file = open_card(number, FOR_READING);
    if (!file) return false;
    CardImage image{};
    return osd_fsize(*file) == image.size() && osd_fread(*file, image) == image.size() &&
           image == card_as_read;
}

}  // namespace

bool is_neogeo_game(const GameRecord& game) {
    for (const GameRecord* record = game.parent(); record; record = record->parent()) {
        if (std::string_view(record->name) == "neogeo") return true;
    }
    return false;
}

void neogeo_memcard_clear() {
    neogeo_memcard_data = card_as_read = {};
    neogeo_memcard_inserted = neogeo_memcard_manager_request = card_file_kept = false;
    neogeo_memcard_number = NO_MEMCARD;
}

bool neogeo_memcard_load(int number) {
    const FileHandle file = open_card(number, FOR_READING);
    if (!file) return false;
    osd_fread(*file, neogeo_memcard_data);
    card_as_read = neogeo_memcard_data;
    card_file_kept = !osd_fread_as_it_stands(*file);
    if (card_file_kept) {
        error_log_printf("%s holds %llu bytes, where a card has %zu: it is left as it is\n",
                         card_name(number).c_str(),
                         static_cast<unsigned long long>(osd_fsize(*file)),
                         neogeo_memcard_data.size());
    }
    return true;
}

void neogeo_memcard_save() {
    if (!neogeo_memcard_inserted || neogeo_memcard_number == NO_MEMCARD || card_file_kept ||
        neogeo_memcard_data == card_as_read) {
        return;
    }
    if (!file_unchanged(neogeo_memcard_number)) {
        error_log_printf("%s changed while the card was in the slot: this run's card replaces it\n",
                         card_name(neogeo_memcard_number).c_str());
    }
    if (write_card(neogeo_memcard_number, neogeo_memcard_data)) card_as_read = neogeo_memcard_data;
}

void neogeo_memcard_eject() {
    if (neogeo_memcard_number == NO_MEMCARD) return;
    neogeo_memcard_save();
    neogeo_memcard_data = card_as_read = {};
    neogeo_memcard_inserted = card_file_kept = false;
    neogeo_memcard_number = NO_MEMCARD;
}

bool neogeo_memcard_create(int number) {
    static constexpr CardImage blank{};
    return !open_card(number, FOR_READING) && write_card(number, blank);
}

}  // namespace vesk
